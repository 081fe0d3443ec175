// The main window as the positioning side's host.
#include "app/FrameNavHost.h"

#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/CopyDataRecords.h"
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

HWND FrameNavHost::MainWindow()
{
    return m_frame.m_hWnd;
}

void FrameNavHost::SetGpsTime(const SYSTEMTIME&)
{
}

void FrameNavHost::GetRouteEndNames(std::u16string* start, std::u16string* goal)
{
    start->clear();
    goal->clear();
}

bool FrameNavHost::GetAdminLastName(std::u16string*)
{
    return false;
}

void FrameNavHost::ShowMessage(const char16_t*)
{
}

void FrameNavHost::SetDeadReckoned(int matched)
{
    m_frame.m_bDeadReckoned = matched ? 1 : 0;
}

void FrameNavHost::SetCarSync(int on)
{
    m_frame.m_bCarSync = on ? 1 : 0;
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
    s.camConvertBusy = m_frame.m_bCamConvertBusy != 0;
    s.overView = m_frame.m_bOverView != 0;
    s.highwayMode = m_frame.m_bHighwayMode != 0;
    s.highwayPaneMode = m_frame.m_bHighwayPaneMode != 0;
    s.rgPaneRequested = m_frame.m_bRgPaneRequested != 0;
    s.carSync = m_frame.m_bCarSync != 0;
    s.interacting = m_frame.m_bDragging != 0 || m_frame.m_nScreenState != 0;
    s.tpegSummaryAllowed = m_frame.m_bTpegSumAllowed != 0;
    s.mapScreen = m_frame.m_nScreenState == 0;
    s.popupVisible = m_frame.IsMsgBoxVisible() || m_frame.IsWaitPopupVisible();
    return s;
}

bool FrameNavHost::TakeSkipOneStep()
{
    if (!m_frame.m_bSkipRgStep)
        return false;
    m_frame.m_bSkipRgStep = 0;
    return true;
}

bool FrameNavHost::CanAutoReroute()
{
    return m_frame.m_bDragging == 0;
}

DWORD FrameNavHost::CarSpeed()
{
    return m_frame.m_nCarSpeed;
}

HWND FrameNavHost::PushReceiver(DWORD code)
{
    switch (code) {
    case kPushRgInfo:
        return m_frame.m_hRgInfoReceiver.load();
    case kPushNaviInfo:
        return m_frame.m_hNaviInfoReceiver.load();
    case kPosRecordRegistration:
        return m_frame.m_hPosReceiver.load();
    default:
        return nullptr;
    }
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
