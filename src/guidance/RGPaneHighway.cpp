// The pane's highway pictures: the list refresh and summary (through HighwayList), the list
// commands, the pages of the large list and the panel states that show and hide the pane objects.
#include "guidance/RGPaneViewer.h"

#include <cstring>

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "nav/CRGData.h"
#include "nav/CRouteSearch.h"

namespace {
constexpr const char16_t* kHighwayScene = u"MapMenu";
constexpr int kPaneObjects = 9;          // group 1 objects 0-8: the frame and the junction picture
constexpr DWORD kMiscLargeHighway = 40;  // Misc section: u32, the large highway layout
constexpr DWORD kNoRestAreasMs = 3000;

bool HighwayModeBlock(const BYTE* block)
{
    return (block[paneblock::KIND] & 0x7F) == 11 && block[paneblock::HIGHWAY_MODE] != 0;
}

void HideListMarks()
{
    g_MugStage.SetObjectVisible(kHighwayScene, 2, 84, FALSE);
    g_MugStage.SetObjectVisible(kHighwayScene, 2, 85, FALSE);
}

std::u16string GoalText()
{
    const RoutePoint* goal = g_RP.GetGoal();
    if (!goal)
        return {};
    const char16_t* text = goal->szName[0] ? goal->szName : goal->szAddr;
    std::size_t n = 0;
    while (n < std::size(goal->szName) && text[n])
        ++n;
    return std::u16string(text, n);
}
}  // namespace

void RGPaneViewer::InitHighwayHooks()
{
    m_fnSimulating = [] { return g_pFrame && g_pFrame->m_bSimulationStart != 0; };
    m_fnSimulationPaused = [] {
        return g_pFrame && g_pFrame->m_bSimulationStart != 0 && g_pFrame->m_nSimStepCount == -1;
    };
    m_fnClock = [](BYTE* hour, BYTE* minute) {
        SYSTEMTIME st{};
        g_Gps.GetLocalTime(&st);
        *hour = static_cast<BYTE>(st.wHour);
        *minute = static_cast<BYTE>(st.wMinute);
    };
    m_fnGoalText = [] { return GoalText(); };
    m_fnCanDrawGuidePane = [] { return g_pFrame && g_pFrame->CanDrawGuidePane() == 1; };
    m_fnMessage = [](const char16_t* text, DWORD ms) {
        if (!g_pMsgBox)
            return;
        MsgBoxDoModal(g_pMsgBox, text, nullptr, MSGBOX_BTN_CONFIRM, 0, ms);
    };
    LoadHighwaySettings();
}

void RGPaneViewer::LoadHighwaySettings()
{
    m_bLargeHighway = g_Profile.GetI32(PS_MISC, kMiscLargeHighway) == 1 ? 1 : 0;
}

bool RGPaneViewer::IsHighwayModeBlock() const
{
    return HighwayModeBlock(m_RGBlock);
}

// ---- List state ----

void RGPaneViewer::UpdateHighwaySummary(const CRGData* snapshot)
{
    if (m_hw.Count() == 0)
        return;
    BYTE block[kBlockSize];
    if (snapshot) {
        // A copy of its own: the worker may be reading the pane's block.
        if (!const_cast<CRGData*>(snapshot)->CopyOut(block))
            return;
        if (!IsBusy())
            std::memcpy(m_RGBlock, block, sizeof block);
    } else {
        std::memcpy(block, m_RGBlock, sizeof block);
    }
    if (block[HighwayList::kCountAt] == 0)
        return;
    HighwayList::Clock clock;
    clock.simulating = m_fnSimulating && m_fnSimulating();
    if (m_fnClock)
        m_fnClock(&clock.hour, &clock.minute);
    const std::u16string goal = m_fnGoalText ? m_fnGoalText() : std::u16string();
    const int before = m_hw.PassCursor();
    m_hw.UpdateSummary(g_Modules.RouteGuide(), block, clock, goal.c_str());
    const int after = m_hw.PassCursor();
    // The page moved to the item just reached: drawn before its column.
    if (after != before)
        DrawHighwayPage();
    HighwayEntry passed{};
    if (after != before && after > 0 && m_hw.Entry(after - 1, &passed)) {
        if (passed.byHour != HighwayList::kNotPassed)
            DebugLog(u"{RGPaneView} highway item %d passed at %02d:%02d\n", after - 1, passed.byHour, passed.byMinute);
        else
            DebugLog(u"{RGPaneView} highway item %d passed (simulated)\n", after - 1);
    }
    DrawPassingTimes();
}

bool RGPaneViewer::HasHighwayItemsAhead()
{
    return m_RGBlock[HighwayList::kCurrentAt] < m_RGBlock[HighwayList::kCountAt];
}

bool RGPaneViewer::HasRestAreasAhead(int n)
{
    return HighwayList::CountRestAreasAhead(g_Modules.RouteGuide(), m_RGBlock) > n;
}

void RGPaneViewer::RefreshHighwayItems()
{
    if (m_hw.Refresh(g_Modules.RouteGuide(), m_RGBlock, false)) {
        DebugLog(u"{RGPaneView} highway list: %d items\n", m_hw.Count());
        HideListMarks();
    }
}

void RGPaneViewer::ClearHighwayItems()
{
    m_hw.Clear();
    m_nHwSelectedRow = -1;
    HideListMarks();
}

void RGPaneViewer::ResetHighwayView()
{
    m_bHighwayListOpen = 0;
    m_hw.ResetView();
    m_nHwSelectedRow = -1;
    HideListMarks();
}

// Worker step of mode 1: the list is read again when it changed, and the passed-position marks of
// the old list are hidden (the stage's object operations take its lock).
void RGPaneViewer::PrepareHighwayInfo()
{
    m_nHwSelectedRow = -1;
    RefreshHighwayItems();
    ChooseStripGroup();
}

// Worker step of mode 4: always a new list.
void RGPaneViewer::PrepareHighwayMode()
{
    m_hw.Refresh(g_Modules.RouteGuide(), m_RGBlock, true);
    DebugLog(u"{RGPaneView} highway list: %d items\n", m_hw.Count());
    m_hw.ClearLine(1);
    HideListMarks();
    m_nHwSelectedRow = -1;
    ChooseStripGroup();
}

void RGPaneViewer::HighwayListCommand(int command)
{
    const HighwayCommandResult r = m_hw.Command(command, g_Modules.RouteGuide(), m_RGBlock, m_nHwRowCount);
    if (r == HWCMD_NO_REST_AREAS) {
        if (m_fnMessage)
            m_fnMessage(u"휴게소 정보가 없습니다.", kNoRestAreasMs);
        return;
    }
    m_nListFlags = m_hw.AllItemsView() ? 1 : 0;
    if (command == 3) {
        m_nHwSelectedRow = -1;
        m_nHwRestReference = 0;
        g_MugStage.SetObjectImageIndex(kHighwayScene, 1, 18, 3);
    } else if (command == 4) {
        m_nHwSelectedRow = -1;
        g_MugStage.SetObjectImageIndex(kHighwayScene, 1, 18, 0);
    }
    if (IsHighwayModeBlock())
        DrawHighwayMode(nullptr);
    else
        DrawHighwayInfo();
}

void RGPaneViewer::OpenHighwayPanel(int open)
{
    DebugLog(u"{RGPaneView} highway list open %d\n", open == 1 ? 1 : 0);
    if (open == 1) {
        m_hw.Command(1, nullptr, m_RGBlock, m_nHwRowCount);
        SetPanelState(4);
    } else {
        m_bHighwayListOpen = 0;
        SetPanelState(1);
    }
}

// ---- Large layout and pages ----

void RGPaneViewer::ToggleHighwayListView()
{
    m_bLargeHighway = m_bLargeHighway ? 0 : 1;
    g_Profile.SetU32(PS_MISC, kMiscLargeHighway, static_cast<std::uint32_t>(m_bLargeHighway));
    ProfileSave(g_Profile, PROFILE_SAVE_MISC);
    DebugLog(u"{RGPaneView} highway list %s\n", m_bLargeHighway ? u"large" : u"small");
    SetPanelState(1);
    if (m_bLargeHighway) {
        LayoutHighwayRows();
        DrawHighwayPage();
        if (m_fnSimulationPaused && m_fnSimulationPaused())
            DrawPassingTimes();
    } else {
        if (IsHighwayModeBlock())
            DrawHighwayMode(nullptr);
        else
            DrawHighwayInfo();
        m_nHwListGroup = 1;
        m_nHwListObject = 10;
        PutLineAHome();
    }
    m_nHwSelectedRow = -1;
}

void RGPaneViewer::RedrawPage()
{
    if (g_pFrame) {
        InvalidateRect(g_pFrame->m_hWnd, nullptr, FALSE);
        UpdateWindow(g_pFrame->m_hWnd);
    }
    DrawHighwayPage();
    DrawPassingTimes();
}

void RGPaneViewer::HighwayPageDown()
{
    if (m_bLargeHighway && m_hw.PageDown())
        RedrawPage();
}

void RGPaneViewer::HighwayPageUp()
{
    if (m_bLargeHighway && m_hw.PageUp())
        RedrawPage();
}

void RGPaneViewer::HighwayPageToCurrent()
{
    if (!m_bLargeHighway)
        return;
    m_hw.PageToCurrent();
    RedrawPage();
}

// ---- Panel states ----

void RGPaneViewer::SetPanelState(int state)
{
    const bool highwayMode = IsHighwayModeBlock();
    switch (state) {
    case 0:
    case 2:
    case 3:
        // The junction view and the photographs: the frame and picture objects of group 1, nothing
        // of the lists after them. A photograph of kind 1 has its own frame (objects 6-8).
        g_MugStage.SetGroupVisible(kHighwayScene, 1, TRUE);
        if (state == 3) {
            g_MugStage.SetObjectRangeVisible(kHighwayScene, 1, 6, 8, TRUE);
            g_MugStage.SetObjectRangeVisible(kHighwayScene, 1, 0, 5, FALSE);
        } else {
            g_MugStage.SetObjectRangeVisible(kHighwayScene, 1, 0, 2, TRUE);
            g_MugStage.SetObjectRangeVisible(kHighwayScene, 1, 6, 8, FALSE);
        }
        g_MugStage.SetObjectRangeVisible(kHighwayScene, 1, kPaneObjects, 79, FALSE);
        break;
    case 1:
        if (m_bLargeHighway && !highwayMode) {
            int first = 0;
            int last = 0;
            m_hw.Page(&first, &last);
            const int count = m_hw.Count();
            g_MugStage.SetObjectRangeVisible(kHighwayScene, 2, 0, 100, FALSE);
            g_MugStage.SetGroupVisible(kHighwayScene, 2, TRUE);
            g_MugStage.SetObjectRangeVisible(kHighwayScene, 2, 36, 50, TRUE);
            g_MugStage.SetObjectImageIndex(kHighwayScene, 2, 37, 0);
            g_MugStage.SetObjectVisible(kHighwayScene, 2, 38, FALSE);
            for (int o : {83, 29, 36})
                g_MugStage.SetObjectVisible(kHighwayScene, 2, o, TRUE);
            for (int o : {85, 22, 86, 0, 1})
                g_MugStage.SetObjectVisible(kHighwayScene, 2, o, FALSE);
            for (int k = 0; k < HighwayList::kPageItems && first + k < count; ++k) {
                g_MugStage.SetObjectRangeVisible(kHighwayScene, 2, 51 + 4 * k, 54 + 4 * k, TRUE);
                g_MugStage.SetObjectVisible(kHighwayScene, 2, 47 - k, TRUE);
                g_MugStage.SetObjectVisible(kHighwayScene, 2, 93 + k, TRUE);
            }
            if (first + HighwayList::kPageItems < count) {
                g_MugStage.SetObjectRangeVisible(kHighwayScene, 2, 87, 89, TRUE);
                g_MugStage.SetObjectVisible(kHighwayScene, 2, 39, TRUE);
            }
            g_MugStage.SetGroupVisible(kHighwayScene, 1, FALSE);
        } else {
            g_MugStage.SetGroupVisible(kHighwayScene, 1, TRUE);
            g_MugStage.SetObjectRangeVisible(kHighwayScene, 1, 0, 8, FALSE);
            g_MugStage.SetObjectRangeVisible(kHighwayScene, 1, 16, 18, TRUE);
            g_MugStage.SetObjectEnable(kHighwayScene, 1, 17, TRUE);
            g_MugStage.SetObjectVisible(kHighwayScene, 1, 9, TRUE);
            g_MugStage.SetObjectImageIndex(kHighwayScene, 1, 17, 3);
            g_MugStage.SetObjectVisible(kHighwayScene, 1, 60, TRUE);
            g_MugStage.SetObjectVisible(kHighwayScene, 1, 61, FALSE);
            if (highwayMode)
                g_MugStage.SetObjectEnable(kHighwayScene, 1, 17, FALSE);
            g_MugStage.SetGroupVisible(kHighwayScene, 2, FALSE);
        }
        if (g_pFrame)
            g_pFrame->m_bHighwayListLayout = 1;
        break;
    case 4:
        g_MugStage.SetObjectVisible(kHighwayScene, 2, 20, FALSE);
        if (highwayMode || !m_bLargeHighway) {
            g_MugStage.SetGroupVisible(kHighwayScene, 1, FALSE);
            g_MugStage.SetObjectRangeVisible(kHighwayScene, 1, 0, 74, FALSE);
        }
        g_MugStage.SetGroupVisible(kHighwayScene, 2, TRUE);
        g_MugStage.SetObjectRangeVisible(kHighwayScene, 2, 29, 100, FALSE);
        g_MugStage.SetObjectVisible(kHighwayScene, 2, 0, TRUE);
        g_MugStage.SetObjectRangeVisible(kHighwayScene, 2, 22, 23, TRUE);
        m_bHighwayListOpen = 1;
        break;
    case 10:
        g_MugStage.SetGroupAllVisible(kHighwayScene, 1, FALSE);
        g_MugStage.SetGroupAllVisible(kHighwayScene, 2, FALSE);
        break;
    default:
        break;
    }
}

