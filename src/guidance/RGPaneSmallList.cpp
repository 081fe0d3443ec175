// The small highway list of MapMenu group 1: up to four facilities ahead and the final item, with
// distance, driving time or toll fee. Everything is drawn by setting stage objects; the stage
// paints them.
#include "guidance/RGPaneViewer.h"

#include <cstring>
#include <string>

#include "guidance/GuideSettings.h"
#include "guidance/HighwayCue.h"

#include "modules/CModules.h"
#include "nav/CRouteSearch.h"
#include "mug/MugStage.h"
#include "nav/CRGData.h"
#include "platform/Text.h"

namespace {
constexpr const char16_t* kSmallListScene = u"MapMenu";
constexpr int kRowBase[4] = {23, 31, 39, 47};  // b = 23 + column offset (0, 8, 16, 24)

void Text(int group, int object, const char16_t* text)
{
    g_MugStage.SetObjectText(kSmallListScene, group, object, text);
}

void Range(int group, int first, int last, BOOL visible)
{
    g_MugStage.SetObjectRangeVisible(kSmallListScene, group, first, last, visible);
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
        g_MugStage.SetObjectImageIndex(kSmallListScene, 1, b + 5 + icon, static_cast<BYTE>(index));
        g_MugStage.SetObjectVisible(kSmallListScene, 1, b + 5 + icon, TRUE);
        ++icon;
    }
}

// The row's third column: the fee of a toll gate (rows 1 to 3), else the driving time.
void FeeOrTime(const HighwayItem& it, int row, DWORD minutes, char16_t* out, std::size_t cap)
{
    if (row >= 1 && it.byKind == 3 && it.dwToll != 0)
        HighwayList::FormatFee(out, cap, u"", it.dwToll);
    else
        HighwayList::FormatMinutes(out, cap, minutes);
}

void KmText(WORD distance, char16_t* out, std::size_t cap)
{
    char16_t number[32];
    HighwayList::FormatDistance(number, std::size(number), distance);
    u16snprintf(out, cap, u"%skm", number);
}

// Distance and driving time of an item less those of an item before it (never below 0).
WORD DistanceAfter(const HighwayItem& it, const HighwayItem& before)
{
    return it.wDistance > before.wDistance ? static_cast<WORD>(it.wDistance - before.wDistance) : 0;
}
DWORD MinutesAfter(const HighwayItem& it, const HighwayItem& before)
{
    return it.dwMinutes > before.dwMinutes ? it.dwMinutes - before.dwMinutes : 0;
}

// A name of a detail record: 20 UTF-16 units from byte `at`, ending at the first 0.
std::u16string DetailName(const HighwayItemDetail& d, std::size_t at)
{
    char16_t name[21]{};
    std::memcpy(name, d.bytes + at, 40);
    return name;
}

bool SmallListSameName(const char16_t* a, const char16_t* b)
{
    for (int i = 0; i < 20; ++i) {
        if (a[i] != b[i])
            return false;
        if (a[i] == 0)
            return true;
    }
    return true;
}
}  // namespace

void RGPaneViewer::DrawHighwayInfoMode()
{
    if (!m_bLargeHighway)
        DrawHighwayInfo();
    UpdateHighwaySummary(nullptr);
    // The kept item 0 is forgotten: highway mode rebuilds its rows when it comes back.
    m_nHighwayPictureId = 0;
}

void RGPaneViewer::DrawHighwayInfo()
{
    DrawSmallList(false);
}

void RGPaneViewer::DrawHighwayMode(const CRGData* snapshot)
{
    // Route control can hold the picture back; without items there is nothing to draw.
    if (g_RP.m_nHighwayModeHold != 0)
        return;
    const auto copyIn = [&] {
        BYTE block[kBlockSize];
        if (!const_cast<CRGData*>(snapshot)->CopyOut(block))
            return false;
        if (!IsBusy())
            std::memcpy(m_RGBlock, block, sizeof block);
        return true;
    };
    if (snapshot && !copyIn())
        return;
    if (m_RGBlock[HighwayList::kCountAt] == 0)
        return;
    m_nHwListGroup = 1;
    m_nHwListObject = 10;
    DrawSmallList(true);
    if (snapshot && copyIn())
        m_hw.UpdateHighwayModeSummary(g_Modules.RouteGuide(), m_RGBlock);
}

// Rows are rebuilt when what they show changed (another first row, the list opened or closed, a
// new current item in the information picture, a new item 0 in highway mode) and otherwise only
// refreshed: the refresh reads the row items again but asks section speeds only now and then.
void RGPaneViewer::DrawSmallList(bool highwayMode)
{
    IRouteGuide* rg = g_Modules.RouteGuide();
    const int count = m_RGBlock[HighwayList::kCountAt];
    if (!rg || count == 0)
        return;
    m_nHwListGroup = 1;
    m_nHwListObject = 10;
    const int current = m_RGBlock[HighwayList::kCurrentAt];
    const int open = m_bHighwayListOpen ? 1 : 0;
    bool currentChanged = false;
    if (current != m_nHwSeenCurrent || (open && open != m_bHwRowsListOpen)) {
        if (m_nHwSeenCurrent != -1 && m_hw.Offset() > 0)
            m_hw.Command(2, rg, m_RGBlock, m_nHwRowCount);
        currentChanged = current != m_nHwSeenCurrent;
        m_nHwSeenCurrent = current;
    }
    const int key = current + m_hw.Offset();
    bool rebuild = key != m_nHwSelectedRow || open != m_bHwRowsListOpen;
    if (highwayMode) {
        HighwayItem first{};
        rebuild = rebuild || !rg->GetHighwayItem(&first, 0) || first.wPicture != m_nHighwayPictureId;
    } else {
        rebuild = rebuild || currentChanged || (m_fnSimulationPaused && m_fnSimulationPaused());
    }
    if (rebuild) {
        RebuildSmallRows(highwayMode);
    } else {
        RefreshSmallRows(highwayMode);
        PlaceVehicleMarker();
    }
}

void RGPaneViewer::RebuildSmallRows(bool highwayMode)
{
    IRouteGuide* rg = g_Modules.RouteGuide();
    const int count = m_RGBlock[HighwayList::kCountAt];
    const int current = m_RGBlock[HighwayList::kCurrentAt];
    if (highwayMode) {
        Range(2, 19, 20, FALSE);
        g_MugStage.SetObjectVisible(kSmallListScene, 2, 28, FALSE);
        HighwayItem first{};
        if (rg->GetHighwayItem(&first, 0))
            m_nHighwayPictureId = first.wPicture;
    }
    if (!m_hw.AllItemsView() && HighwayList::CountRestAreasAhead(rg, m_RGBlock) == 0) {
        m_hw.Command(4, rg, m_RGBlock, m_nHwRowCount);
        m_nListFlags = 1;
        g_MugStage.SetObjectImageIndex(kSmallListScene, 1, 18, 0);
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
    g_MugStage.SetObjectResBitmap(kSmallListScene, 1, 23,
                                  offset == 0 ? u"bg_highway_frame_first" : u"bg_highway_frame_first0");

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
    m_bHwRowsListOpen = m_bHighwayListOpen ? 1 : 0;
    m_nHighwayRowLimit[0] = 300;
    if (!highwayMode)
        m_nHighwayRowLimit[1] = 300;

    // Scroll buttons: 20 on to later rows, 21 and 22 back.
    const bool moreRestAreas = restView && HighwayList::CountRestAreasAhead(rg, m_RGBlock) > offset + 4;
    bool down = restView ? moreRestAreas : count - current - offset >= 5;
    bool back = offset != 0;
    if (highwayMode) {
        down = restView ? moreRestAreas : offset == 0 && count > 4;
        back = back && (restView || count > 4);
    }
    g_MugStage.SetObjectEnable(kSmallListScene, 1, 20, down);
    g_MugStage.SetObjectEnable(kSmallListScene, 1, 21, back);
    g_MugStage.SetObjectEnable(kSmallListScene, 1, 22, back);

    // Visibility by row count; the rows beside the large list (group 2) go with them.
    g_MugStage.SetObjectVisible(kSmallListScene, 1, 73, TRUE);
    Range(1, 62, 67, TRUE);
    Range(2, 2, 6, TRUE);
    Range(1, 75, 79, FALSE);
    Range(2, 7, 20, FALSE);
    Range(2, 24, 28, FALSE);
    if (rows > 0) {
        Range(2, 7, 6 + 3 * rows, TRUE);
        Range(2, 24, 23 + rows, TRUE);
    }
    if (rows == 0) {
        Range(1, 23, 79, FALSE);
    } else {
        if (rows > 1 || highwayMode)
            Range(1, 20, 22, TRUE);
        Range(1, 23, 23 + 8 * rows - 1 - (rows == 1 ? 3 : 0), TRUE);
        Range(1, 68, 67 + rows, TRUE);
        if (rows < 4) {
            Range(1, 23 + 8 * rows, 59, FALSE);
            Range(1, 68 + rows, 71, FALSE);
        }
        if (highwayMode) {
            g_MugStage.SetObjectVisible(kSmallListScene, 1, 72, FALSE);
            if (rows == 4)
                Range(1, 55, 59, FALSE);
        }
    }
    for (int b : kRowBase)
        Range(1, b + 5, b + 7, FALSE);

    // Every row's detail record is fetched as the row is built.
    for (int k = 0; k < rows; ++k) {
        HighwayItemDetail detail{};
        rg->GetHighwayItemDetail(m_HwRows[k].dwId, &detail);
    }

    char16_t text[64];
    if (m_bHighwayListOpen && rows > 0)
        Range(1, 9, 50, FALSE);
    for (int k = 0; k < rows; ++k) {
        const HighwayItem& it = m_HwRows[k];
        const int b = kRowBase[k];
        const BYTE icon = static_cast<BYTE>(HighwayList::IconFrame(it.byKind));
        g_MugStage.SetObjectImageIndex(kSmallListScene, 2, 3 * k + 8, icon);
        char16_t nameText[21]{};
        std::memcpy(nameText, it.szName, sizeof it.szName);
        if (m_bHighwayListOpen) {
            // Beside the open large list only the narrow rows of group 2 speak.
            Text(2, 24 + k, nameText);
            if (highwayMode) {
                g_MugStage.SetObjectVisible(kSmallListScene, 1, 17, TRUE);
            } else {
                KmText(it.wDistance, text, std::size(text));
                Text(2, 3 * (k + 3), text);
            }
            continue;
        }
        g_MugStage.SetObjectImageIndex(kSmallListScene, 1, 68 + k, icon);
        g_MugStage.SetObjectVisible(kSmallListScene, 1, 75 + k, it.byKind >= 4 && it.byKind <= 9);
        Text(1, b + 1, nameText);
        WriteSmallRowTexts(k, true, highwayMode);
        if (it.byKind == 2) {
            g_MugStage.SetObjectVisible(kSmallListScene, 1, b + 4, FALSE);
            FacilityIcons(it, b);
        } else {
            FormatItemFee(it, text, std::size(text));
            Text(1, b + 4, text);
        }
        if (highwayMode)
            Text(2, 24 + k, nameText);
    }

    DrawSmallSections(highwayMode);

    // Final-item row (information picture).
    if (!highwayMode) {
        if (m_bHwFinalHidden || m_anHwRowIndex[4] < 0) {
            Range(1, 55, 59, FALSE);
            g_MugStage.SetObjectVisible(kSmallListScene, 1, 72, FALSE);
        } else {
            const HighwayItem& it = m_HwRows[4];
            const bool relative = guide::DistanceBase() == 1;
            g_MugStage.SetObjectImageIndex(kSmallListScene, 1, 72, static_cast<BYTE>(HighwayList::IconFrame(it.byKind)));
            g_MugStage.SetObjectVisible(kSmallListScene, 1, 79, it.byKind >= 4 && it.byKind <= 9);
            Range(1, 55, 59, TRUE);
            g_MugStage.SetObjectVisible(kSmallListScene, 1, 72, TRUE);
            g_MugStage.SetObjectVisible(kSmallListScene, 2, 6, TRUE);
            char16_t nameText[21]{};
            std::memcpy(nameText, it.szName, sizeof it.szName);
            Text(1, 56, nameText);
            KmText(relative ? DistanceAfter(it, m_HwRows[3]) : it.wDistance, text, std::size(text));
            Text(1, 58, text);
            Text(2, 20, text);
            Range(2, 19, 20, TRUE);
            HighwayList::FormatMinutes(text, std::size(text), relative ? MinutesAfter(it, m_HwRows[3]) : it.dwMinutes);
            Text(1, 57, text);
            FormatItemFee(it, text, std::size(text));
            Text(1, 59, text);
            if (m_bHighwayListOpen) {
                Range(1, 55, 59, FALSE);
                Text(2, 28, nameText);
            }
        }
    }
}

void RGPaneViewer::FormatItemFee(const HighwayItem& row, char16_t* out, std::size_t cap)
{
    if (cap == 0)
        return;
    out[0] = 0;
    if (row.byKind == 3) {
        if (row.dwToll != 0)
            HighwayList::FormatFee(out, cap, u"", row.dwToll);
        return;
    }
    IRouteGuide* rg = g_Modules.RouteGuide();
    HighwayItemDetail detail{};
    if (!rg || !rg->GetHighwayItemDetail(row.dwId, &detail))
        return;
    const std::u16string first = DetailName(detail, 8);
    const std::u16string second = DetailName(detail, 82);
    if (!first.empty() && first.size() < 31 && !second.empty())
        u16snprintf(out, cap, u"%s,%s", first.c_str(), second.c_str());
    else
        u16cpy(out, cap, first.empty() ? second.c_str() : first.c_str());
}

void RGPaneViewer::WriteSmallRowTexts(int k, bool distance, bool groupTwoDistance)
{
    const HighwayItem& it = m_HwRows[k];
    const int b = kRowBase[k];
    WORD metres = it.wDistance;
    DWORD minutes = it.dwMinutes;
    // Under the relative setting rows 1 to 3 count from the row before, as the engine has it now.
    HighwayItem before{};
    IRouteGuide* rg = g_Modules.RouteGuide();
    if (k >= 1 && guide::DistanceBase() == 1 && rg && m_anHwRowIndex[k - 1] >= 0 &&
        rg->GetHighwayItem(&before, static_cast<BYTE>(m_anHwRowIndex[k - 1]))) {
        metres = DistanceAfter(it, before);
        minutes = MinutesAfter(it, before);
    }
    char16_t text[64];
    if (distance) {
        KmText(metres, text, std::size(text));
        Text(1, b + 3, text);
        if (groupTwoDistance)
            Text(2, 3 * (k + 3), text);
    }
    FeeOrTime(it, k, minutes, text, std::size(text));
    Text(1, b + 2, text);
}

// Section colours, on the road of the small list (objects 63-67) and of the rows beside the
// large list (group 2 objects 2-6).
void RGPaneViewer::DrawSmallSections(bool highwayMode)
{
    IRouteGuide* rg = g_Modules.RouteGuide();
    const int count = m_RGBlock[HighwayList::kCountAt];
    const int rows = m_nHwRowCount;
    const bool restView = !m_hw.AllItemsView();
    const auto colour = [](int slot, int frame) {
        g_MugStage.SetObjectImageIndex(kSmallListScene, 1, 63 + slot, static_cast<BYTE>(frame));
        g_MugStage.SetObjectImageIndex(kSmallListScene, 2, 2 + slot, static_cast<BYTE>(frame));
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
    if (highwayMode)
        return;
    if (!restView)
        for (int k = rows; k < 4; ++k)
            colour(k, 0);
    // The final item's section runs from the fourth row (none: identifier 0).
    colour(4, m_bHwFinalHidden || m_anHwRowIndex[4] < 0 ? 0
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

void RGPaneViewer::RefreshSmallRows(bool highwayMode)
{
    IRouteGuide* rg = g_Modules.RouteGuide();
    const bool due = m_nHighwayRowLimit[0] < 1;
    --m_nHighwayRowLimit[0];
    if (due) {
        DrawSmallSections(highwayMode);
        m_nHighwayRowLimit[0] = 300;
    }
    const bool relative = guide::DistanceBase() == 1;
    for (int k = 0; k < m_nHwRowCount; ++k) {
        const BYTE speed = m_HwRows[k].bySpeed;  // the asked section speed stays with the row
        if (m_anHwRowIndex[k] >= 0 && rg->GetHighwayItem(&m_HwRows[k], static_cast<BYTE>(m_anHwRowIndex[k])))
            m_HwRows[k].bySpeed = speed;
        WriteSmallRowTexts(k, k == 0 || !relative, true);
    }
    if (highwayMode)
        return;

    // The final-item row.
    if (m_bHwFinalHidden || m_anHwRowIndex[4] < 0) {
        Range(2, 19, 20, FALSE);
        g_MugStage.SetObjectVisible(kSmallListScene, 2, 28, FALSE);
        if (m_hw.AllItemsView()) {
            Range(1, 55, 59, FALSE);
            g_MugStage.SetObjectVisible(kSmallListScene, 1, 72, FALSE);
        }
        return;
    }
    HighwayItem& it = m_HwRows[4];
    const BYTE speed = it.bySpeed;
    if (rg->GetHighwayItem(&it, static_cast<BYTE>(m_anHwRowIndex[4])))
        it.bySpeed = speed;
    char16_t text[64];
    if (!relative) {
        KmText(it.wDistance, text, std::size(text));
        Text(2, 20, text);
        Text(1, 58, text);
        g_MugStage.SetObjectVisible(kSmallListScene, 2, 6, TRUE);
        Range(2, 19, 20, TRUE);
    }
    HighwayList::FormatMinutes(text, std::size(text), relative ? MinutesAfter(it, m_HwRows[3]) : it.dwMinutes);
    Text(1, 57, text);
    if (m_bHighwayListOpen) {
        Range(1, 55, 59, FALSE);
        g_MugStage.SetObjectVisible(kSmallListScene, 2, 28, TRUE);
    }
}

// The vehicle marker runs up the road of the small list (object 74) and of the rows beside the
// large list (group 2 object 21): the share of the way to the first row already driven.
void RGPaneViewer::PlaceVehicleMarker()
{
    int p = 0;
    if (m_hw.AllItemsView()) {
        p = m_RGBlock[HighwayList::kSectionPercentAt];
    } else {
        const HighwayItem& first = m_HwRows[0];
        if (m_nHwRestReference == 0 || !SmallListSameName(first.szName, m_szHwRestName)) {
            m_nHwRestReference = first.wDistance;
            std::memcpy(m_szHwRestName, first.szName, sizeof m_szHwRestName);
        }
        if (m_nHwRestReference == 0)
            m_nHwRestReference = 1;
        p = static_cast<BYTE>((m_nHwRestReference - first.wDistance) * 100 / m_nHwRestReference);
    }
    RECT road{};
    RECT marker{};
    g_MugStage.GetObjectRect(kSmallListScene, 1, 74, &road);
    g_MugStage.GetObjectRect(kSmallListScene, 1, 73, &marker);
    const int y = road.bottom + (road.top - road.bottom) * p / 100;
    g_MugStage.SetObjectCenter(kSmallListScene, 1, 73, (marker.left + marker.right) / 2, y);
    RECT strip{};
    g_MugStage.GetObjectRect(kSmallListScene, 2, 21, &strip);
    g_MugStage.SetObjectCenter(kSmallListScene, 2, 23, strip.left, strip.bottom + (strip.top - strip.bottom) * p / 100);
    std::lock_guard lock(m_csLargeList);
    m_nHwMarkerY = y;
}
