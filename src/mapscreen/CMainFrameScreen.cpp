// The main window's map-screen members: the widgets and guidance viewers made and freed with the
// frame, the map display's centre, and the traffic-antenna signal shown by the signal widget.
#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "guidance/LaneInfoViewer.h"
#include "guidance/RGDataViewer.h"
#include "guidance/RGPaneViewer.h"
#include "mapscreen/ActiveMenu.h"
#include "mapscreen/MapWidgets.h"
#include "modules/CModules.h"

#include <cstdint>

namespace {

constexpr int kSignalPresent = 1;
constexpr int kNoSignal = 2;
constexpr int kGuideOptionTrafficKind = 32;

} // namespace

void CMainFrame::CreateScreenMembers()
{
    m_pTpegSignal = new CTpegSignalWidget();
    m_pTrailRing = new CTrailRing();
    m_pMapWidget = new CMapWidget();
    m_pRGDataViewer = new RGDataViewer();
    m_pRGPaneViewer = new RGPaneViewer();
    m_pLaneInfoViewer = new LaneInfoViewer();
    m_pMapTicker = new CMapTicker();
    m_pActiveMenu = new ActiveMenu();
    m_pKoreaMap = new CKoreaMapWidget();
    // No signal until the antenna reports one.
    m_pTpegSignal->SetOptionA(kNoSignal);
    m_pTpegSignal->m_nLastState = kNoSignal;
}

void CMainFrame::DeleteScreenMembers()
{
    delete m_pKoreaMap;
    delete m_pActiveMenu;
    delete m_pMapTicker;
    delete m_pLaneInfoViewer;
    delete m_pRGPaneViewer;
    delete m_pRGDataViewer;
    delete m_pMapWidget;
    delete m_pTrailRing;
    delete m_pTpegSignal;
    m_pKoreaMap = nullptr;
    m_pActiveMenu = nullptr;
    m_pMapTicker = nullptr;
    m_pLaneInfoViewer = nullptr;
    m_pRGPaneViewer = nullptr;
    m_pRGDataViewer = nullptr;
    m_pMapWidget = nullptr;
    m_pTrailRing = nullptr;
    m_pTpegSignal = nullptr;
}

void CMainFrame::ReadMapCentre()
{
    IMapDisplay* display = g_Modules.Display();
    LonLat position{};
    if (display && display->GetCarPosition(0, &position))
        m_ptMapCursor = POINT{position.lon, position.lat};
}

void CMainFrame::WakeTpegSignal()
{
    if (m_pTpegSignal && m_pTpegSignal->GetOptionA() == 2)
        m_pTpegSignal->SetOptionA(1);
}

void CMainFrame::OnAntennaSignal(WPARAM wParam)
{
    // Only on the running map screen with traffic, after the notice, with no quick-start panel.
    if (m_nTrafficMode == kTrafficModeNone || m_bSplash || m_bDestroy || !m_bNoticeDone ||
        m_nQuickStartCount != -1 || !m_pTpegSignal)
        return;
    const int option = m_pTpegSignal->GetOptionA();
    int guideValue = 0;
    if (option == kNoSignal && wParam != 0) {
        m_pTpegSignal->SetOptionA(kSignalPresent);
        guideValue = (m_nTrafficMode == 2 || m_nTrafficMode == 3) && !m_bTrafficNow ? 1 : 2;
    } else if (option != kNoSignal && wParam == 0) {
        m_pTpegSignal->SetOptionA(kNoSignal);
        guideValue = 0;
    } else {
        return;
    }
    // The guidance engine's traffic option follows the antenna.
    IRouteGuide* guide = g_Modules.RouteGuide();
    if (guide)
        guide->SetGuideOption(kGuideOptionTrafficKind, guideValue);
    DebugLog(u"WM_DMBANTLV(%d)(State:%d)(Rg:0x%x)\n", option == kNoSignal ? static_cast<int>(wParam) : 0,
             m_bDestroy, static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(guide)));
}
