#include "guidance/RGDataViewer.h"

#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "guidance/GuideSettings.h"
#include "modules/CModules.h"
#include "nav/CRGData.h"
#include "nav/GuideRoute.h"

namespace {

int ActiveRoute()
{
    IGuideRoute* route = GuideRoute::Get();
    return route ? route->ActiveRoute() : 255;
}

// Groups 5, 6, 7 and 27 (popups and panels over the map) are all hidden.
bool NothingOverTheList()
{
    return !guide::GroupVisible(5) && !guide::GroupVisible(6) && !guide::GroupVisible(7) && !guide::GroupVisible(27);
}

// Clears the running flag on every way out of an update.
struct Running {
    explicit Running(int& flag) : m_flag(flag) { m_flag = 1; }
    ~Running() { m_flag = 0; }
    int& m_flag;
};

} // namespace

RGDataViewer::RGDataViewer()
{
    m_block[rgblock::TURN_CODE] = 255;
    m_bDistanceBase = guide::DistanceBase();
}

void RGDataViewer::Init()
{
    KeepSavedRects();
    StorePanelRects();
    g_MugStage.SetGroupAllVisible(guide::kScene, 11, 0);
    g_MugStage.SetObjectResBitmap(guide::kScene, 0, 14, u"rg_image_4_num");
    g_MugStage.SetObjectResBitmap(guide::kScene, 0, 20, u"rg_image_4_num");
    g_MugStage.SetObjectResBitmap(guide::kScene, 0, 18, u"rg_image_7_num");
    g_MugStage.SetObjectResBitmap(guide::kScene, 0, 17, u"rg_image_7_time");
    for (int o : {4, 11, 18})
        g_MugStage.SetObjectResBitmap(guide::kScene, 3, o, u"rg_image_tbt_1_s");
    g_MugStage.SetObjectResBitmap(guide::kScene, 3, 25, u"rg_image_tbt_1");
    for (int o : {3, 10, 17})
        g_MugStage.SetObjectResBitmap(guide::kScene, 3, o, u"rg_image_tbt_2_s");
    g_MugStage.SetObjectResBitmap(guide::kScene, 3, 24, u"rg_image_tbt_2");
    // The distance texts of the panel are drawn with the guidance digit strips.
    g_MugStage.SetObjectResBitmap(guide::kScene, 11, 4, u"guide_num");
    g_MugStage.SetObjectResBitmap(guide::kScene, 11, 20, u"guide_num");
    g_MugStage.SetObjectResBitmap(guide::kScene, 11, 12, u"guide_s_num");
    const RECT list = guide::Rect(3, 0);
    m_nListX = 800 - (list.right - list.left);
    const RECT bar = guide::Rect(1, 4);
    m_fBarHeight = static_cast<float>(bar.bottom - bar.top);
    m_bUpdating = m_bListUpdating = m_bListToggling = 0;
    if (g_pFrame)
        g_pFrame->m_bGoalNameShown = 0;
}

void RGDataViewer::KeepSavedRects()
{
    for (int i = 0; i < 4; ++i)
        m_rcSaved[i] = guide::Rect(11, 2 + i);
}

void RGDataViewer::StorePanelRects()
{
    m_rcDirection = guide::Rect(11, 22);
    m_rcName = guide::Rect(11, 8);
    m_rcListPanel = guide::Rect(3, 46);
}

void RGDataViewer::Reset()
{
    m_nLastStatus = m_nLastBigIcon = m_nLastSmallIcon = m_nLastSecondIcon = 255;
    m_nPanelState = RGPANEL_HIDDEN;
    m_nLastAlert = 255;
    for (int i = 0; i < 2; ++i) {
        m_nDirectionKey[i] = m_nNameKey[i] = m_nAlertKey[i] = m_nAlertSectionKey[i] = m_nListPosKey[i] = -1;
        m_nListKey[i] = 0;
    }
    m_bListMode = 0;
    m_nListRows = 0;
    m_anAlertFlags[0] = m_anAlertFlags[1] = m_anAlertFlags[2] = 0;
    m_nAlertTime = -1;
    m_bAlertShown = 0;
    m_bDistanceBase = guide::DistanceBase();
}

void RGDataViewer::ClearPanel()
{
    g_MugStage.SetGroupAllVisible(guide::kScene, 11, 0);
    guide::ShowRange(0, 10, 22, false);
    Reset();
}

void RGDataViewer::ClearRGData()
{
    std::memset(m_block, 0, sizeof m_block);
    m_block[rgblock::TURN_CODE] = 255;
    if (g_pFrame) {
        g_pFrame->HideTbtList(0);
        g_pFrame->m_nTbtListState = 0;
    }
    if (IMapDisplay* display = g_Modules.Display()) {
        display->ClearMark(0, 1, 0, 0);
        display->ClearMark(0, 2, 0, 0);
    }
    m_nUpdatePending = 0;
    if (g_pFrame)
        g_pFrame->m_bTbtListDirty = 1;
    UpdateAlertMark();
    ClearPanel();
}

void RGDataViewer::SetUpdatePending(int value)
{
    m_nUpdatePending = value;
    if (g_pFrame)
        g_pFrame->m_bTbtListDirty = 1;
}

void RGDataViewer::SetOverlayImage(int imageId)
{
    m_nOverlayImage = imageId;
}

int RGDataViewer::DrawOverlayImage(HDC dc, int left, int top, int right, int bottom)
{
    ITpeg* tpeg = g_Modules.Tpeg();
    IGraphics* g = g_Modules.Graphics();
    if (!tpeg || !g || m_nOverlayImage == 0 || (g_pFrame && g_pFrame->m_nTrafficMode == 99))
        return 0;
    HDC memory = CreateCompatibleDC(dc);
    if (!memory)
        return 0;
    if (tpeg->GetSummaryImage(m_nOverlayImage, memory) == 1) {
        g->BlitImageRop(left, top, right - left, bottom - top, memory, 0, 0, SRCCOPY);
        tpeg->GetSummaryImage(-1, memory);
    }
    DeleteDC(memory);
    return 1;
}

void UpdateRGData(RGDataViewer* viewer, const CRGData* snapshot)
{
    if (!viewer)
        return;
    if (viewer->m_bUpdating) {
        DebugLog(u"Previous RG is Updating...\n");
        return;
    }
    Running running(viewer->m_bUpdating);
    CMainFrame* frame = g_pFrame;
    if (!snapshot || !const_cast<CRGData*>(snapshot)->CopyOut(viewer->Block())) {
        g_MugStage.SetGroupAllVisible(guide::kScene, 11, 0);
        viewer->Reset();
        return;
    }
    const BYTE* b = viewer->Block();
    const bool simulating = frame && frame->m_bSimulationStart;
    if (frame && frame->m_bSkipRgUpdate == 1 && !simulating) {
        frame->m_bSkipRgUpdate = 0;
        return;
    }
    if (b[rgblock::SIMULATED] && !simulating) {
        DebugLog(u"[__Obsolete RGDataViewer Update By Simulation\n");
        return;
    }
    const BYTE code = b[rgblock::TURN_CODE];
    if (IMapDisplay* display = g_Modules.Display()) {
        if (code == 255 || code == 103)
            display->ClearMark(0, 1, 0, 0);
        else
            display->ClearMark(0, 1, rgblock::Read<LONG>(b, rgblock::TURN_POS),
                               rgblock::Read<LONG>(b, rgblock::TURN_POS + 4));
    }
    const BYTE status = b[rgblock::STATUS];
    const BYTE screen = frame ? frame->m_nScreenState.load() : 0;
    if ((frame && frame->m_bOverView) || (screen != 0 && screen != 3 && screen != 4) || status == 7)
        return;
    const bool route = ActiveRoute() != 255;
    const bool carSync = frame ? frame->m_bCarSync != 0 : true;
    auto hideList = [&](int button) {
        if (frame)
            frame->HideTbtList(button);
    };
    if (status == 11) {
        hideList(0);
        viewer->UpdateAlertPanel();
        if (!route) {
            viewer->UpdateTurnPanel(0);
        } else if (!guide::TbtMode()) {
            hideList(0);
            viewer->ClearRGData();
            viewer->UpdateTurnPanel(0);
        } else {
            viewer->UpdateTurnPanel(0);
            if (!viewer->m_bListMode) {
                viewer->Reset();
                guide::ShowRange(11, 0, 24, false);
            }
            if (NothingOverTheList() && carSync)
                viewer->UpdateTbtList();
        }
    } else {
        if (!route)
            return;
        const bool listMode = guide::TbtMode() && rgblock::Read<DWORD>(b, rgblock::JUNCTION_VIEW) == 0 &&
                              rgblock::Read<DWORD>(b, rgblock::PICTURE) == 0 && screen != 3;
        if (listMode) {
            viewer->UpdateTurnPanel(0);
            if (!viewer->m_bListMode) {
                viewer->Reset();
                guide::ShowRange(11, 0, 24, false);
            }
            if (NothingOverTheList())
                viewer->UpdateTbtList();
            viewer->m_bListMode = 1;
        } else {
            const bool listShown = frame && frame->m_bTbtList && !frame->m_bTbtListInPane;
            if (viewer->m_bListMode) {
                viewer->Reset();
                if (listShown)
                    hideList(1);
            }
            if (screen == 0 && status == 2 && frame && frame->m_bHighwayView && carSync && frame->m_bRgPaneMode &&
                frame->m_bRgPane) {
                viewer->m_nPanelState = RGPANEL_HIDDEN;
            } else {
                if (listShown && guide::GroupVisible(3) && guide::TbtMode())
                    hideList(1);
                viewer->UpdateTurnPanel(0);
            }
            if (frame && ((screen != 3 && frame->m_bTbtListInPane) || frame->m_bTbtMode))
                viewer->UpdateTbtList();
            viewer->m_bListMode = 0;
        }
        viewer->m_nLastStatus = status;
        viewer->UpdateAlertPanel();
    }
    if (!frame || frame->m_nTrafficMode != 99)
        viewer->UpdateTrafficEvents();
}
