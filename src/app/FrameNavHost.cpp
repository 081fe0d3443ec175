// The main window as the positioning side's host.
#include "app/FrameNavHost.h"

#include "app/CMainFrame.h"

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
