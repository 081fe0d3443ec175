// The main window as the positioning side's host.
#include "app/FrameNavHost.h"

#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/CWybApp.h"
#include "app/PopupWindows.h"
#include "base/AdCheckFile.h"
#include "modules/CModules.h"
#include "nav/CNavi.h"
#include "nav/CRouteSearch.h"
#include "nav/GuideRecords.h"
#include "nav/GuideRoute.h"

#include <memory>
#include <mutex>

namespace {

std::mutex g_hostMutex;
std::unique_ptr<FrameNavHost> g_host;
CMainFrame* g_hostFrame = nullptr;

} // namespace

HWND FrameNavHost::GpsListener()
{
    return m_frame.GpsTextReceiver();
}

HWND FrameNavHost::PushReceiver(DWORD code)
{
    switch (code) {
    case WM_USER_RG_INFO: return m_frame.RgInfoReceiver();
    case WM_USER_NAVI_INFO: return m_frame.NaviInfoReceiver();
    case kPosRecordRegistration: return m_frame.PosReceiver();
    default: return nullptr;
    }
}

HWND FrameNavHost::MainWindow()
{
    return m_frame.m_hWnd;
}

void FrameNavHost::SetGpsTime(const SYSTEMTIME& local)
{
    std::lock_guard lock(m_lock);
    m_gpsTime = local;
    m_bGpsTime = true;
}

bool FrameNavHost::GpsTime(SYSTEMTIME* local)
{
    std::lock_guard lock(m_lock);
    if (m_bGpsTime && local)
        *local = m_gpsTime;
    return m_bGpsTime;
}

// The name of each end of the route, or its address text when it has no name; empty for an end
// that is not set.
void FrameNavHost::GetRouteEndNames(std::u16string* start, std::u16string* goal)
{
    auto nameOf = [](const RoutePoint& p) {
        if (!p.byValid)
            return std::u16string();
        return std::u16string(p.szName[0] ? p.szName : p.szAddr);
    };
    CRouteSearch::PointGuard guard(g_RP);
    if (start)
        *start = nameOf(*g_RP.GetStart());
    if (goal)
        *goal = nameOf(*g_RP.GetGoal());
}

bool FrameNavHost::GetAdminLastName(std::u16string* name)
{
    if (!name)
        return false;
    char16_t text[kAdminNameUnits] = {};
    if (!g_Modules.GetAdminLastName(LonLat{g_Navi.m_nCarLon, g_Navi.m_nCarLat}, text, kAdminNameUnits))
        return false;
    *name = text;
    return !name->empty();
}

void FrameNavHost::ShowMessage(const char16_t* text)
{
    if (g_pMsgBox) {
        MsgBoxDoModal(g_pMsgBox, text, nullptr, 3, 0);
    } else {
        AfxMessageBox(text);
    }
}

void FrameNavHost::SetCarSync(int on)
{
    m_frame.SetCarSync(on);
}

bool FrameNavHost::IsHighwayMode()
{
    return m_frame.m_bHighwayMode != 0;
}

bool FrameNavHost::IsSimulating()
{
    return m_frame.m_bSimulationStart != 0;
}

bool FrameNavHost::IsRouteSearching()
{
    IGuideRoute* route = GuideRoute::Get();
    return route && route->IsSearching();
}

GuideHostState FrameNavHost::GuideState()
{
    GuideHostState s;
    s.simulating = m_frame.m_bSimulationStart != 0;
    s.camConvertBusy = m_frame.GetCamCoveterStatus() != 0;
    s.overView = m_frame.m_bOverView != 0;
    s.highwayMode = m_frame.m_bHighwayMode != 0;
    s.highwayPaneMode = m_frame.m_bHighwayPaneMode != 0;
    s.rgPaneRequested = m_frame.m_bRgPaneRequested != 0;
    s.carSync = m_frame.m_bCarSync != 0;
    s.interacting = m_frame.m_bMapDragged != 0 || m_frame.m_nScreenState != 0;
    s.tpegSummaryAllowed = m_frame.m_bTpegSumAllowed != 0;
    s.mapScreen = m_frame.m_nScreenState == 0;
    s.popupVisible = m_frame.IsMsgBoxVisible() || m_frame.IsWaitPopupVisible();
    return s;
}

bool FrameNavHost::TakeSkipOneStep()
{
    return m_frame.m_bSkipRgStep.exchange(0) != 0;
}

bool FrameNavHost::HoldsMapUpdates()
{
    return m_frame.m_bHoldMapUpdates.load() != 0;
}

// The guidance step's advertising statistics go to the month's file as they are (categories 3 and
// 4 take four u16 counters).
void FrameNavHost::CountStatistic(int category, const BYTE* item, int size)
{
    if (!item || size < 8)
        return;
    g_AdCheck.AddRecord(category, item);
}

bool FrameNavHost::CanAutoReroute()
{
    // Photo thumbnails being made hold the re-route off too.
    return m_frame.m_bMapDragged == 0 && m_frame.m_bPhotoBusy == 0;
}

DWORD FrameNavHost::CarSpeed()
{
    return m_frame.m_nCarSpeed.load();
}

void FrameNavHost::ClearGuidePicture()
{
    m_frame.m_bGuideImageShown = 0;
}

void FrameNavHost::Broadcast(WPARAM event, LPARAM value)
{
    PostBroadcast(event, value);
}

void FrameNavHost::ClearHighwayPaneMode()
{
    m_frame.m_bHighwayPaneMode = 0;
}

bool FrameNavHost::CheckJctPictures(int pictureA, int previousA, int pictureB, int previousB)
{
    return m_frame.CheckJctPictures(static_cast<DWORD>(pictureA), static_cast<DWORD>(previousA),
                                    static_cast<DWORD>(pictureB), static_cast<DWORD>(previousB)) == 1;
}

void FrameNavHost::Install(CMainFrame& frame)
{
    std::lock_guard<std::mutex> lock(g_hostMutex);
    NavHost::Set(nullptr);
    g_host = std::make_unique<FrameNavHost>(frame);
    g_hostFrame = &frame;
    NavHost::Set(g_host.get());
}

void FrameNavHost::Remove(CMainFrame& frame)
{
    std::lock_guard<std::mutex> lock(g_hostMutex);
    if (g_hostFrame != &frame)
        return;
    NavHost::Set(nullptr);
    g_host.reset();
    g_hostFrame = nullptr;
}
