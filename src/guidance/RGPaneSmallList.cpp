// The small highway list of MapMenu group 1: up to four facilities ahead and the final item, with
// distance, driving time or toll fee. Everything is drawn by setting stage objects; the stage
// paints them.
#include "guidance/RGPaneViewer.h"

#include <cstring>

#include "guidance/HighwayCue.h"

#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CRGData.h"
#include "platform/Text.h"

namespace {
constexpr const char16_t* kScene = u"MapMenu";
constexpr int kRowBase[4] = {23, 31, 39, 47};  // b = 23 + column offset (0, 8, 16, 24)

void Text(int group, int object, const char16_t* text)
{
    g_MugStage.SetObjectText(kScene, group, object, text);
}

void Range(int group, int first, int last, BOOL visible)
{
    g_MugStage.SetObjectRangeVisible(kScene, group, first, last, visible);
}

// A rest area's row: up to three facility icons (objects b + 5 to b + 7), each in the frame of the
// facility index of its next code that has an icon (indices 3 to 15); the codes end at the first 0.
void FacilityIcons(const HighwayItem& it, int b)
{
    int icon = 0;
    for (std::size_t c = 0; c < std::size(it.wFacility) && it.wFacility[c] != 0 && icon < 3; ++c) {
        const int index = HighwayCue::GetFacilityIndex(it.wFacility[c]);
        if (index < 3 || index > 15)
            continue;
        g_MugStage.SetObjectImageIndex(kScene, 1, b + 5 + icon, static_cast<BYTE>(index));
        g_MugStage.SetObjectVisible(kScene, 1, b + 5 + icon, TRUE);
        ++icon;
    }
}

// The row's third column: the fee of a toll gate (rows 1 to 3), else the driving time.
void FeeOrTime(const HighwayItem& it, int row, char16_t* out, std::size_t cap)
{
    if (row >= 1 && it.byKind == 3 && it.dwToll != 0)
        HighwayList::FormatFee(out, cap, u"", it.dwToll);
    else
        HighwayList::FormatMinutes(out, cap, it.dwMinutes);
}
}  // namespace

void RGPaneViewer::DrawHighwayInfoMode()
{
    if (!m_bLargeHighway)
        DrawHighwayInfo();
    UpdateHighwaySummary(nullptr);
}

void RGPaneViewer::DrawHighwayInfo()
{
    DrawSmallList(false);
}

void RGPaneViewer::DrawHighwayMode(const CRGData* snapshot)
{
    if (snapshot) {
        BYTE block[kBlockSize];
        if (!const_cast<CRGData*>(snapshot)->CopyOut(block))
            return;
        if (!IsBusy())
            std::memcpy(m_RGBlock, block, sizeof block);
    }
    DrawSmallList(true);
}

void RGPaneViewer::DrawSmallList(bool highwayMode)
{
    IRouteGuide* rg = g_Modules.RouteGuide();
    const int count = m_RGBlock[HighwayList::kCountAt];
    if (!rg || count == 0)
        return;
    m_nHwListGroup = 1;
    m_nHwListObject = 10;
    const int current = m_RGBlock[HighwayList::kCurrentAt];
    if (current != m_nHwSeenCurrent) {
        if (m_nHwSeenCurrent != -1 && m_hw.Offset() > 0)
            m_hw.Command(2, rg, m_RGBlock, m_nHwRowCount);
        m_nHwSeenCurrent = current;
    }
    const bool allItems = m_hw.AllItemsView();
    if (!allItems && HighwayList::CountRestAreasAhead(rg, m_RGBlock) == 0) {
        m_hw.Command(4, rg, m_RGBlock, m_nHwRowCount);
        m_nListFlags = 1;
        g_MugStage.SetObjectImageIndex(kScene, 1, 18, 0);
    }
    const int offset = m_hw.Offset();

    // Final item: the entry before the last when that one is of kinds 4 to 6.
    int finalIndex = count - 1;
    HighwayItem probe{};
    if (count >= 2 && rg->GetHighwayItem(&probe, static_cast<BYTE>(count - 2)) && probe.byKind >= 4 &&
        probe.byKind <= 6)
        finalIndex = count - 2;
    std::memset(m_HwRows, 0, sizeof m_HwRows);
    for (int& r : m_anHwRowIndex)
        r = -1;
    m_bHwFinalHidden = 0;
    if (!highwayMode && rg->GetHighwayItem(&m_HwRows[4], static_cast<BYTE>(finalIndex)))
        m_anHwRowIndex[4] = finalIndex;

    // The first row's look: the list's start, or a row further on.
    g_MugStage.SetObjectResBitmap(kScene, 1, 23, offset == 0 ? u"bg_highway_frame_first" : u"bg_highway_frame_first0");

    // Rows from the current item on (all items), or the rest areas after the skipped ones.
    int rows = 0;
    int skipped = 0;
    const bool restView = !m_hw.AllItemsView();
    for (int i = restView ? current : current + offset; i < count && rows < 4; ++i) {
        HighwayItem it{};
        if (!rg->GetHighwayItem(&it, static_cast<BYTE>(i)))
            continue;
        if (restView && (it.byKind != 2 || skipped++ < offset))
            continue;
        m_HwRows[rows] = it;
        m_anHwRowIndex[rows] = i;
        if (!highwayMode && i == finalIndex)
            m_bHwFinalHidden = 1;
        ++rows;
    }
    m_nHwRowCount = rows;
    m_nHwSelectedRow = current + offset;

    // Scroll buttons.
    g_MugStage.SetObjectEnable(kScene, 1, 21, offset != 0);
    g_MugStage.SetObjectEnable(kScene, 1, 22, offset != 0);
    g_MugStage.SetObjectEnable(kScene, 1, 20, restView ? HighwayList::CountRestAreasAhead(rg, m_RGBlock) > offset + 4
                                                     : count - current - offset >= 5);

    // Visibility by row count.
    g_MugStage.SetObjectVisible(kScene, 1, 73, TRUE);
    Range(1, 62, 67, TRUE);
    Range(1, 75, 79, FALSE);
    if (rows == 0) {
        Range(1, 23, 79, FALSE);
    } else {
        Range(1, 20, 22, TRUE);
        Range(1, 23, 23 + 8 * rows - 1 - (rows == 1 ? 3 : 0), TRUE);
        Range(1, 68, 67 + rows, TRUE);
        if (rows < 4) {
            Range(1, 23 + 8 * rows, 59, FALSE);
            Range(1, 68 + rows, 71, FALSE);
        }
        if (highwayMode) {
            g_MugStage.SetObjectVisible(kScene, 1, 72, FALSE);
            if (rows == 4)
                Range(1, 55, 59, FALSE);
        }
    }
    for (int b : kRowBase)
        Range(1, b + 5, b + 7, FALSE);

    char16_t text[64];
    char16_t km[64];
    for (int k = 0; k < rows; ++k) {
        const HighwayItem& it = m_HwRows[k];
        const int b = kRowBase[k];
        g_MugStage.SetObjectImageIndex(kScene, 1, 68 + k, static_cast<BYTE>(HighwayList::IconFrame(it.byKind)));
        g_MugStage.SetObjectVisible(kScene, 1, 75 + k, it.byKind >= 4 && it.byKind <= 9);
        char16_t nameText[21]{};
        std::memcpy(nameText, it.szName, sizeof it.szName);
        Text(1, b + 1, nameText);
        HighwayList::FormatDistance(text, std::size(text), it.wDistance);
        u16snprintf(km, std::size(km), u"%skm", text);
        Text(1, b + 3, km);
        FeeOrTime(it, k, text, std::size(text));
        Text(1, b + 2, text);
        if (it.byKind == 2) {
            g_MugStage.SetObjectVisible(kScene, 1, b + 4, FALSE);
            FacilityIcons(it, b);
        } else if (it.byKind == 3 && it.dwToll != 0) {
            HighwayList::FormatFee(text, std::size(text), u"[요금] ", it.dwToll);
            Text(1, b + 4, text);
            g_MugStage.SetObjectVisible(kScene, 1, b + 4, TRUE);
        } else {
            g_MugStage.SetObjectVisible(kScene, 1, b + 4, FALSE);
        }
        if (highwayMode) {
            Text(2, 24 + k, nameText);
            Text(2, 3 * (k + 3), km);
        }
    }

    // Section colours, on the road of the small list (objects 63-67) and of the rows beside the
    // large list (group 2 objects 2-6).
    const auto colour = [](int slot, int frame) {
        g_MugStage.SetObjectImageIndex(kScene, 1, 63 + slot, static_cast<BYTE>(frame));
        g_MugStage.SetObjectImageIndex(kScene, 2, 2 + slot, static_cast<BYTE>(frame));
    };
    const auto section = [&](DWORD from, DWORD to, BYTE* speed) {
        BYTE roadClass = 0;
        *speed = HighwayList::SectionSpeed(m_fnCanDrawGuidePane, rg, from, to, &roadClass);
        return HighwayList::CongestionFrame(roadClass, *speed);
    };
    if (highwayMode)
        for (int k = 0; k < 5; ++k)
            colour(k, 0);
    for (int k = 0; k < rows; ++k)
        colour(k, section(k == 0 ? 0 : m_HwRows[k - 1].dwId, m_HwRows[k].dwId, &m_HwRows[k].bySpeed));
    if (!highwayMode) {
        if (!restView)
            for (int k = rows; k < 4; ++k)
                colour(k, 0);
        // The final item's section runs from the fourth row (none: identifier 0).
        colour(4, m_bHwFinalHidden || m_anHwRowIndex[4] < 0
                      ? 0
                      : section(m_HwRows[3].dwId, m_HwRows[4].dwId, &m_HwRows[4].bySpeed));
        if (restView) {
            // One section from the last rest area shown to the entry before the last.
            HighwayItem beforeLast{};
            BYTE speed = 0;
            const int frame = count >= 2 && rg->GetHighwayItem(&beforeLast, static_cast<BYTE>(count - 2))
                                  ? section(rows > 0 ? m_HwRows[rows - 1].dwId : 0, beforeLast.dwId, &speed)
                                  : 0;
            for (int k = rows; k <= 4; ++k)
                colour(k, frame);
        }
    }

    // Final-item row (information picture).
    if (!highwayMode) {
        if (m_bHwFinalHidden || m_anHwRowIndex[4] < 0) {
            Range(1, 55, 59, FALSE);
            g_MugStage.SetObjectVisible(kScene, 1, 72, FALSE);
        } else {
            const HighwayItem& it = m_HwRows[4];
            g_MugStage.SetObjectImageIndex(kScene, 1, 72, static_cast<BYTE>(HighwayList::IconFrame(it.byKind)));
            g_MugStage.SetObjectVisible(kScene, 1, 79, it.byKind >= 4 && it.byKind <= 9);
            Range(1, 55, 59, TRUE);
            g_MugStage.SetObjectVisible(kScene, 1, 72, TRUE);
            char16_t nameText[21]{};
            std::memcpy(nameText, it.szName, sizeof it.szName);
            Text(1, 56, nameText);
            HighwayList::FormatDistance(text, std::size(text), it.wDistance);
            u16snprintf(km, std::size(km), u"%skm", text);
            Text(1, 58, km);
            HighwayList::FormatMinutes(text, std::size(text), it.dwMinutes);
            Text(1, 57, text);
            if (it.byKind == 3 && it.dwToll != 0)
                HighwayList::FormatFee(text, std::size(text), u"", it.dwToll);
            else
                text[0] = 0;
            Text(1, 59, text);
        }
    }
}
