// A tapped row of the highway lists spoken through the voice engine: the brands and services of a
// rest area (with its picture over the map), the fee of a toll gate, the positions of the other
// facilities.
#include "guidance/RGPaneViewer.h"

#include "app/CMainFrame.h"
#include "base/CResImage.h"
#include "base/DebugLog.h"
#include "guidance/HighwayCue.h"
#include "modules/CModules.h"

namespace {
constexpr BYTE kAnnounceKindRestArea = 2;
constexpr BYTE kAnnounceKindTollGate = 3;
constexpr BYTE kFirstOtherKind = 10;  // kinds from here on are not spoken
constexpr WORD kNoPicture = 0xFFFF;
constexpr int kFinalRow = 4;
constexpr int kLastItemRow = 255;  // the final item of the list
constexpr int kSmallRows = 5;

bool FinalKind(BYTE kind)
{
    return kind >= 4 && kind <= 6;
}

// The detail record of an item; an empty record when the engine has none.
HighwayItemDetail Detail(IRouteGuide* rg, DWORD id)
{
    HighwayItemDetail d{};
    if (!rg || !rg->GetHighwayItemDetail(id, &d))
        d = HighwayItemDetail{};
    return d;
}
}  // namespace

void RGPaneViewer::InitAnnounceHooks()
{
    m_fnNaviPaneMode = [] { return g_pFrame && (g_pFrame->m_bRgPaneMode || g_pFrame->m_bHighwayPaneMode); };
    m_fnShowRestAreaPicture = [](WORD picture) {
        if (!g_pResImage || !g_pResImage->DecodeGsaImage(picture, 0))
            return false;
        if (g_pFrame) {
            g_pFrame->UpdateMapMenu(38);
            g_pFrame->RedrawScreen(FALSE);
        }
        return true;
    };
    m_fnAnimationSuspended = [] { return g_pFrame && g_pFrame->m_bAutoScrolling != 0; };
    m_fnStripWindow = [] { return g_pFrame ? g_pFrame->m_hWnd : nullptr; };
}

// Rows of the large list name entries of the pane's copy (page rows, or rows from the item just
// passed while the list is open); otherwise the small list's row copies. While the navigation
// thread has its pane mode on, the large layout takes the small list's rows too, as long as that
// list was drawn: a large list shown alone names its own entries. An index before the list or at
// its end names nothing.
bool RGPaneViewer::PickHighwayItem(int row, HighwayItem* item)
{
    const bool naviPane = m_fnNaviPaneMode && m_fnNaviPaneMode();
    bool smallRows = false;
    for (int index : m_anHwRowIndex)
        smallRows = smallRows || index >= 0;
    if (m_bLargeHighway && (!naviPane || !smallRows)) {
        const int count = m_hw.Count();
        if (row == kLastItemRow) {
            if (m_bHighwayListOpen) {
                *item = HighwayItem{};
                return true;
            }
            IRouteGuide* rg = g_Modules.RouteGuide();
            const int items = m_RGBlock[HighwayList::kCountAt];
            if (!rg || items == 0)
                return false;
            HighwayItem probe{};
            const int index = items >= 2 && rg->GetHighwayItem(&probe, static_cast<BYTE>(items - 2)) &&
                                      FinalKind(probe.byKind)
                                  ? items - 2
                                  : items - 1;
            return rg->GetHighwayItem(item, static_cast<BYTE>(index)) != 0;
        }
        int first = 0;
        int last = 0;
        m_hw.Page(&first, &last);
        if (row < 0 || first + row > count)
            return false;
        const int cursor = m_hw.PassCursor();
        int index = first + row;
        if (m_bHighwayListOpen) {
            if (cursor < 0)
                return false;
            index = cursor + row;
            if (row == kFinalRow && cursor + kFinalRow != count - 1) {
                HighwayEntry before{};
                index = count >= 2 && m_hw.Entry(count - 2, &before) && FinalKind(before.item.byKind) ? count - 2
                                                                                                        : count - 1;
            }
        }
        HighwayEntry e{};
        if (!m_hw.Entry(index, &e))
            return false;
        *item = e.item;
        return true;
    }
    if (row < 0 || row >= kSmallRows || m_anHwRowIndex[row] < 0)
        return false;
    *item = m_HwRows[row];
    return true;
}

void RGPaneViewer::SelectHighwayItem(int row)
{
    DebugLog(u"%d \n", row);
    HighwayItem item{};
    if (PickHighwayItem(row, &item))
        AnnounceHighwayItem(item);
}

int RGPaneViewer::AnnounceHighwayItem(const HighwayItem& item)
{
    IVoiceGuide* voice = g_Modules.Voice();
    IRouteGuide* rg = g_Modules.RouteGuide();
    // A tap while a prompt plays is not queued.
    if (!voice || voice->IsPromptPlaying())
        return 0;
    int result = 0;
    if (item.byKind == kAnnounceKindRestArea) {
        if (item.wPicture != kNoPicture && m_fnShowRestAreaPicture)
            m_fnShowRestAreaPicture(item.wPicture);
        bool played = false;
        for (WORD code : item.wFacility) {
            if (code == 0)
                break;
            if (const char16_t* prompt = HighwayCue::GetFacilityCueName(HighwayCue::GetFacilityIndex(code))) {
                result = voice->PlayPrompt(prompt);
                played = true;
            }
        }
        if (played)
            result = voice->PlayPrompt(u"EC00323");
    } else if (item.byKind == kAnnounceKindTollGate) {
        const HighwayItemDetail detail = Detail(rg, item.dwId);
        char16_t text[HighwayCue::kFeeCueUnits];
        if (HighwayCue::BuildFeeCue(detail, item.dwToll, text, std::size(text)) == 1)
            result = voice->PlayPrompt(text);
    } else if (item.byKind < kFirstOtherKind) {
        const int limit = voice->GetHighwayPrompt(0);
        if (limit != 0) {
            const HighwayItemDetail detail = Detail(rg, item.dwId);
            char16_t text[HighwayCue::kPositionCueUnits];
            if (HighwayCue::BuildPositionCue(detail, text, std::size(text), static_cast<DWORD>(limit)) > 0)
                result = voice->PlayPrompt(text);
        }
    }
    return result;
}
