// Guidance display commands: the navigation thread's guidance step posts them so that the map
// screen follows the guidance: a new snapshot (115), the guidance pane and highway pane coming
// and going (134-137), the lane strip (125, 126), the traffic summary (141, 142), the guidance
// picture (173, 174) and the map level that shows the route start (123). Each reaches the guidance
// viewers and the map screen's objects of "MapMenu"; the guidance-panel restore runs when the menus
// give the screen back to the map.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "base/CResImage.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "guidance/LaneInfoViewer.h"
#include "guidance/RGDataViewer.h"
#include "guidance/RGPaneViewer.h"
#include "mapscreen/ActiveMenu.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CNavi.h"
#include "nav/GuideRoute.h"

#include <cstring>

namespace {

constexpr const char16_t* kGuideCmdScene = u"MapMenu";

// Values of the current snapshot the commands decide by.
struct SnapshotFacts {
    bool valid = false;
    BYTE state = 0;
    DWORD distance = 0;     // metres to the next guidance point
    BYTE junction = 0;      // highway facilities or a junction ahead
    BYTE highwayCount = 0;
    BYTE highwayIndex = 0;
    BYTE nextType = 255;    // the next manoeuvre's code (26, 27, 28 and 103 are highway types)
    WORD picture = 0;       // the guidance picture
    DWORD remaining = 0;    // metres to the goal
};

SnapshotFacts Facts()
{
    SnapshotFacts f;
    const int i = g_Navi.CurRGIndex();
    if (i < 0)
        return f;
    BYTE block[CRGData::kBlockSize];
    if (!g_Navi.RGData(i).CopyOut(block))
        return f;
    f.valid = true;
    f.state = block[CRGData::RG_EVENT_KIND];
    std::memcpy(&f.distance, block + CRGData::RG_NEXT_DISTANCE, 4);
    f.junction = block[16];
    f.highwayCount = block[2260];
    f.highwayIndex = block[2261];
    f.nextType = block[1590];
    std::memcpy(&f.picture, block + 2420, 2);
    std::memcpy(&f.remaining, block + CRGData::RG_REMAIN_DISTANCE, 4);
    return f;
}

constexpr BYTE kJunctionViewState = 11; // the guidance state of a junction view

bool HighwayType(BYTE t) { return t == 26 || t == 27 || t == 28 || t == 103; }
bool HighwayType26to28(BYTE t) { return t >= 26 && t <= 28; }

int GuideCmdMode() { return g_Profile.GuideMode(); }
// Guide-set bytes by their place in the profile file.
BYTE GuideCmdTurnListByte() { return g_Profile.FileByte(237 + 100 * GuideCmdMode()); }
BYTE TrafficPopupByte() { return g_Profile.FileByte(236 + 100 * GuideCmdMode()); }
BYTE LaneScreenByte() { return g_Profile.FileByte(449 + 40 * GuideCmdMode()); }
BYTE RestAreaDetailByte() { return g_Profile.FileByte(451 + 40 * GuideCmdMode()); }

int PrevRoute()
{
    IGuideRoute* route = GuideRoute::Get();
    return route ? route->SelectedRoute() : 255;
}
bool RouteSearching()
{
    IGuideRoute* route = GuideRoute::Get();
    return route && route->IsSearching();
}
bool GuideCmdHasRoute()
{
    IGuideRoute* route = GuideRoute::Get();
    return route && route->RouteCount() != 0;
}

void GuideCmdShowObject(int group, int object, bool show)
{
    g_MugStage.SetObjectVisible(kGuideCmdScene, group, object, show);
}

} // namespace

void CMainFrame::RestoreGuidePanels()
{
    // The whole-route view keeps the turn panel down (guidance leaves it alone there too): a menu
    // closed over the view does not put it back over the view's fields.
    if (!GuideCmdHasRoute() || !m_pRGDataViewer || m_bOverView)
        return;
    m_pRGDataViewer->Reset();
    const BYTE t = GuideCmdTurnListByte();
    if (!m_bPaneClosedByUser && !m_bPaneClosedByUser2) {
        if ((t ? m_bTbtListWanted : m_bHighwayMode.load()) == 0)
            m_pRGDataViewer->UpdateTurnPanel(0);
    }
    if (!m_bTbtList || t == 0) {
        if (!m_bHighwayPaneMode && !m_bHighwayMode)
            m_pRGDataViewer->UpdateTurnPanel(0);
    } else {
        m_pRGDataViewer->UpdateTbtList();
    }
}

// Back from the menus at a junction view: the guidance pane is prepared again for it.
void CMainFrame::PrepareJunctionPane()
{
    const SnapshotFacts f = Facts();
    const int i = g_Navi.CurRGIndex();
    if (GuideCmdHasRoute() && f.valid && f.state == kJunctionViewState && f.junction && m_pRGPaneViewer && i >= 0)
        PrepareRGPane(m_pRGPaneViewer, &g_Navi.RGData(i));
}

// The guidance viewers forget the snapshot: the turn viewer's data, the pane viewer, the lane
// viewer's copy and the lane strip.
void CMainFrame::ClearGuideViewers()
{
    if (m_pRGDataViewer)
        m_pRGDataViewer->ClearRGData();
    if (m_pRGPaneViewer)
        m_pRGPaneViewer->Reset();
    if (m_pLaneInfoViewer)
        m_pLaneInfoViewer->Clear();
    GuideCmdShowObject(4, 24, false);
}

void CMainFrame::OnCmdRgUpdate(WORD, LPARAM lParam)
{
    const CRGData* snapshot = reinterpret_cast<const CRGData*>(lParam);
    if (lParam == 0) {
        ClearGuideViewers();
        return;
    }
    if (m_pRGDataViewer)
        UpdateRGData(m_pRGDataViewer, snapshot);
    const int prevRoute = PrevRoute();
    if (!m_bRgPaneMode) {
        if (m_bHighwayPaneMode || m_bPaneClosedByUser) {
            if (m_bHighwayMode && m_bCarSync) {
                UpdateGuidePaneLayout(1, 0);
                if (m_pRGPaneViewer)
                    m_pRGPaneViewer->UpdatePane(snapshot);
            } else if (prevRoute != 255 && !RouteSearching() && m_pRGPaneViewer) {
                m_pRGPaneViewer->UpdateHighwaySummary(snapshot);
            }
        }
    } else {
        if (prevRoute == 255 && m_bHighwayPaneMode) {
            m_bHighwayPaneMode = 0;
            m_bRgPane = 0;
        }
        if (m_bRgPaneRequested) {
            if (!m_bRgPane)
                UpdateGuidePaneLayout(0, g_Navi.m_nPaneCursor[4] == 1 ? 1 : 0);
            if (m_bCarSync && m_pRGPaneViewer)
                m_pRGPaneViewer->UpdatePane(snapshot);
        }
        if (prevRoute != 255 && m_pRGPaneViewer)
            m_pRGPaneViewer->UpdateHighwaySummary(snapshot);
    }
    const SnapshotFacts f = Facts();
    // The debug log follows the guidance: a line when the next manoeuvre or the remaining hundred
    // metres change.
    if (f.valid && (f.nextType != m_nLoggedTurn || static_cast<int>(f.remaining / 100) != m_nLoggedRemain)) {
        m_nLoggedTurn = f.nextType;
        m_nLoggedRemain = static_cast<int>(f.remaining / 100);
        DebugLog(u"{RGDataViewer} 안내 상태 %d, 다음 안내 %d (%dm), 남은 거리 %dm\n", f.state, f.nextType,
                 static_cast<int>(f.distance), static_cast<int>(f.remaining));
    }
    if (f.junction == 0 && !m_bHighwayPaneMode)
        GuideCmdShowObject(4, 16, false);
    PostBroadcast(BM_NOTIFY_RG_UPDATE, static_cast<LPARAM>(f.distance));
    // The distance widget near a turn, while no simulated driving runs.
    if (!m_bSimulationStart && f.valid && f.state < 3) {
        if (!m_bRemainDistShown) {
            if (f.distance >= 1 && f.distance <= 700) {
                GuideCmdShowObject(4, 11, true);
                m_bRemainDistShown = 1;
            }
        } else if (f.distance > 700) {
            GuideCmdShowObject(4, 11, false);
            m_bRemainDistShown = 0;
        }
    }
}

void CMainFrame::OnCmdFitMapToRoute(WORD, LPARAM lParam)
{
    m_bFitMapToRoute = lParam != 0 ? 1 : 0;
    FitMapLevelToRoute();
}

void CMainFrame::OnCmdLaneInfoClear(WORD, LPARAM)
{
    ClearLaneInfo();
}

void CMainFrame::OnCmdLaneInfoUpdate(WORD, LPARAM lParam)
{
    m_bLanePresent = 1;
    m_bLaneDrawn = 0;
    if (m_pLaneInfoViewer)
        m_pLaneInfoViewer->Update(reinterpret_cast<const CRGData*>(lParam));
    m_bLaneDrawn = 1;
    if (LaneScreenByte())
        GuideCmdShowObject(4, 24, true);
}

void CMainFrame::OnCmdGuideExitHighwayMode(WORD, LPARAM)
{
    DebugLog(u"<RGExec>CMD_GUIDE_EXIT_HIGHWAY_MODE___Start\n");
    const SnapshotFacts f = Facts();
    const int prevRoute = PrevRoute();
    const bool itemsAhead = m_pRGPaneViewer && m_pRGPaneViewer->HasHighwayItemsAhead();
    if ((f.junction || itemsAhead) && GuideCmdTurnListByte() == 0 && f.highwayCount > 1 && prevRoute != 255 &&
        !m_bGuideImageShown) {
        GuideCmdShowObject(4, 16, true);
        m_bHighwayMode = 0;
    } else {
        GuideCmdShowObject(4, 16, false);
    }
    m_bHighwayPaneMode = 0;
    HideRgPane(1);
    KillTimer(m_hWnd, 4);
    if (HighwayType(f.nextType) || (f.nextType == 255 && prevRoute == 255)) {
        if (m_pRGPaneViewer) {
            m_pRGPaneViewer->ResetHighwayView();
            m_pRGPaneViewer->ClearHighwayItems();
        }
        GuideCmdShowObject(4, 16, false);
        m_bHighwayView = 0;
    }
}

void CMainFrame::OnCmdGuideEnterRgPaneMode(WORD, LPARAM lParam)
{
    DebugLog(u"<RGExec>CMD_GUIDE_ENTER_RGPANE_MODE___Start\n");
    if (m_bPaneClosedByUser || m_bPaneClosedByUser2)
        return;
    m_bRgPaneRequested = 1;
    const int prevRoute = PrevRoute();
    const BYTE t = GuideCmdTurnListByte();
    if (t && prevRoute != 255 && !m_bRgPaneMode) {
        GuideCmdShowObject(4, 43, true);
        m_nTbtButtonState = 0;
        m_bTbtButtonOnPane = m_bTbtListWanted == 0 ? 1 : 0;
    }
    const SnapshotFacts f = Facts();
    if ((f.junction || f.highwayIndex < f.highwayCount) && t == 0 && prevRoute != 255 &&
        !HighwayType26to28(f.nextType) && f.highwayCount > 1 && f.highwayCount - f.highwayIndex > 1 &&
        f.highwayIndex != 0 && !m_bPaneClosedByUser) {
        GuideCmdShowObject(4, 16, true);
        m_bHighwayMode = 0;
    }
    if (m_bRgPaneRequested && m_bCarSync && m_pRGPaneViewer) {
        if (PrepareRGPane(m_pRGPaneViewer, reinterpret_cast<const CRGData*>(lParam)) == 0)
            g_Navi.ResetPaneCursors();
    }
    m_bRgPaneMode = 1;
}

void CMainFrame::OnCmdGuideEnterHighwayPaneMode(WORD, LPARAM lParam)
{
    DebugLog(u"<RGExec>CMD_GUIDE_ENTER_HIGHWAY_PANE_MODE___Start\n");
    const int prevRoute = PrevRoute();
    if ((!m_bHighwayPaneBlock && prevRoute != 255) || (prevRoute == 255 && m_bHighwayMode)) {
        GuideCmdShowObject(4, 16, false);
        m_bHighwayMode = 1;
    } else {
        m_bHighwayMode = 0;
    }
    m_bHighwayView = 1;
    m_bPaneClosedByUser = 0;
    if (m_bRgPaneMode)
        OnCmdGuideExitRgPaneMode(0, 2);
    if (m_bSimulationStart && prevRoute != 255 && m_pRGPaneViewer && m_pRGPaneViewer->HasWorker()) {
        m_pRGPaneViewer->Reset();
        m_pRGPaneViewer->CloseThreadHandle();
        DebugLog(u"{MainFrame} RGPane Thread Stop\n");
    }
    if (!m_bHighwayMode)
        GuideCmdShowObject(4, 16, true);
    else if (m_bCarSync && m_pRGPaneViewer)
        PrepareRGPane(m_pRGPaneViewer, reinterpret_cast<const CRGData*>(lParam));
    m_bHighwayPaneMode = 1;
}

void CMainFrame::OnCmdGuideExitRgPaneMode(WORD, LPARAM lParam)
{
    m_nTbtButtonState = 0;
    if (!m_bTbtButtonOnPane) {
        GuideCmdShowObject(4, 43, false);
    } else {
        HideTbtList(0);
        GuideCmdShowObject(4, 43, true);
    }
    m_bPaneClosedByUser = 0;
    m_bPaneClosedByUser2 = 0;
    m_bRgPaneMode = 0;
    HideRgPane(lParam == 2 ? 1 : 0);
    const SnapshotFacts f = Facts();
    const int prevRoute = PrevRoute();
    const bool nothingAhead = (f.junction == 0 && f.highwayIndex >= f.highwayCount) || GuideCmdTurnListByte() ||
                              prevRoute == 255 || HighwayType26to28(f.nextType) || f.highwayCount < 2;
    if (nothingAhead) {
        if (g_MugStage.IsObjectVisible(kGuideCmdScene, 4, 16)) {
            GuideCmdShowObject(4, 16, false);
            m_bHighwayMode = 1;
            if (m_pRGPaneViewer)
                m_pRGPaneViewer->ResetHighwayView();
            m_bHighwayView = 0;
        }
    } else if (f.highwayCount - f.highwayIndex > 1 && f.highwayIndex != 0 && !m_bPaneClosedByUser && !m_bHighwayView &&
               !HighwayType26to28(f.nextType)) {
        GuideCmdShowObject(4, 16, true);
        m_bHighwayMode = 0;
    }
}

void CMainFrame::OnCmdGuideEnterTpegSum(WORD, LPARAM lParam)
{
    if (g_Modules.TrafficMode() == kTrafficModeNone)
        return;
    if (m_pRGDataViewer)
        m_pRGDataViewer->SetOverlayImage(static_cast<int>(lParam & 0xFFFF));
    m_bInTpegSum = 1;
    const BYTE popup = TrafficPopupByte();
    if (popup && m_bCarSync) {
        if (g_MugStage.IsGroupVisible(kGuideCmdScene, 8) && g_MugStage.IsGroupVisible(kGuideCmdScene, 11)) {
            g_MugStage.SetGroupVisible(kGuideCmdScene, 26, FALSE);
            GuideCmdShowObject(4, 42, true);
            m_bTpegSumButton = 1;
        } else {
            // Over the shortcut bar's open panel it waits for the panel to close.
            if (m_pActiveMenu && m_pActiveMenu->m_bPanelOpen)
                m_bTpegSumUnderPanel = 1;
            else
                g_MugStage.SetGroupVisible(kGuideCmdScene, 26, TRUE);
            GuideCmdShowObject(4, 42, false);
            m_bTpegSumButton = 0;
        }
        m_bNowDrawTpegSum = 1;
    } else {
        GuideCmdShowObject(4, 42, true);
        m_bTpegSumButton = 1;
    }
    DebugLog(u"CMD_GUIDE_ENTER_TPEG_SUM:TrafficPopUp(%d),m_bCarSync(%d)\n", popup, static_cast<int>(m_bCarSync));
}

void CMainFrame::OnCmdGuideExitTpegSum(WORD, LPARAM)
{
    if (g_Modules.TrafficMode() == kTrafficModeNone)
        return;
    if (m_pRGDataViewer)
        m_pRGDataViewer->SetOverlayImage(0);
    m_bInTpegSum = 0;
    m_bTpegSumButton = 0;
    m_bNowDrawTpegSum = 0;
    m_bTpegSumUnderPanel = 0;
    g_MugStage.SetGroupVisible(kGuideCmdScene, 26, FALSE);
    GuideCmdShowObject(4, 42, false);
}

void CMainFrame::OnCmdShowGuideImage(WORD, LPARAM)
{
    const SnapshotFacts f = Facts();
    if (!f.valid)
        return;
    GuideCmdShowObject(4, 16, false);
    HideTbtList(0);
    if (!g_pResImage || !g_pResImage->DecodeGsaImage(f.picture, 1)) {
        UpdateMapMenu(39);
        GuideCmdShowObject(4, 25, false);
        return;
    }
    m_bGuideImageShown = 1;
    if (RestAreaDetailByte()) {
        if (IVoiceGuide* voice = g_Modules.Voice())
            voice->PlayPrompt(u"GD00540");
        UpdateMapMenu(38);
        GuideCmdShowObject(4, 25, false);
    } else {
        UpdateMapMenu(39);
        GuideCmdShowObject(4, 25, true);
    }
}

void CMainFrame::OnCmdHideGuideImage(WORD, LPARAM)
{
    if (g_pResImage)
        g_pResImage->FreeImage(1);
    m_bGuideImageShown = 0;
    UpdateMapMenu(39);
    GuideCmdShowObject(4, 25, false);
}

void CMainFrame::RefreshTurnPanel(int flag)
{
    if (m_pRGDataViewer)
        m_pRGDataViewer->UpdateTurnPanel(flag);
}

void CMainFrame::OnCmdToggleTbtMode(WORD, LPARAM)
{
    if (m_pRGDataViewer)
        m_pRGDataViewer->ApplyTbtModeToggle();
}
