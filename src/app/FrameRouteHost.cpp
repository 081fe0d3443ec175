#include "app/FrameRouteHost.h"

#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <mutex>
#include <string>

namespace {

// The failure the route-file reader left for the UI thread to show. The reader never writes the
// shared box: another box may be up meanwhile.
struct RouteFileFailure {
    std::mutex mutex;
    std::u16string text;
    std::u16string title;
};

RouteFileFailure& LastRouteFileFailure()
{
    static RouteFileFailure failure;
    return failure;
}

} // namespace

HWND FrameRouteHost::MainWindow()
{
    return m_frame.m_hWnd;
}

int FrameRouteHost::RouteRequestKind()
{
    return m_frame.m_nRouteRequest;
}

DWORD FrameRouteHost::RouteRequestWord()
{
    return m_frame.m_nRouteReqWord;
}

int FrameRouteHost::GetRouteRequestKind()
{
    return m_frame.GetRouteRequestKind();
}

int FrameRouteHost::ReorderWaypoints()
{
    return static_cast<int>(m_frame.m_bReorderWaypoints);
}

void FrameRouteHost::SetRouteSearchBusy(DWORD busy)
{
    m_frame.m_bRouteBusy = busy;
}

RouteLinkList FrameRouteHost::FirstLinkList()
{
    return {m_frame.m_pRouteLinks, m_frame.m_nRouteLinkCount, m_frame.m_nRouteLinkKind};
}

RouteLinkList FrameRouteHost::SecondLinkList()
{
    return {m_frame.m_pRouteLinks2, m_frame.m_nRouteLinkCount2, 0};
}

void FrameRouteHost::DropRequestLists()
{
    m_frame.FreeRouteLinkList();
    m_frame.FreeRouteIdList();
    m_frame.m_nRouteLinkCount = 0;
    m_frame.m_nRouteReqWord &= 0xFFFF;
}

void FrameRouteHost::EndSearchLists()
{
    m_frame.FreeRouteIdList();
    m_frame.m_nRouteLinkKind = 0;
    m_frame.FreeRouteLinkList2();
    m_frame.m_nRouteLinkCount2 = 0;
}

void FrameRouteHost::ResetRouteLinkList()
{
    m_frame.ResetRouteLinkList();
}

void FrameRouteHost::AddFailedRequest(BYTE request)
{
    PostMessage(m_frame.m_hWnd, WM_USER_WORKER_RESULT, WR_ROUTE_REQUEST_FAILED, request);
}

void FrameRouteHost::PlaySoundCueDirect(int cue)
{
    m_frame.PlaySoundCueDirect(cue);
}

DWORD FrameRouteHost::TrafficNow()
{
    return m_frame.m_bTrafficNow;
}

void FrameRouteHost::TrafficCalendarText(char16_t* text12)
{
    // A calendar that shows the live time departs at the time the clock shows now, not at the time
    // it was made or last opened (before the receiver gave a time it held 00:00); the map's calendar
    // panel may be in the middle of a change, which stays as it is.
    // The solar date and time as "%d%02d%02d%02d%02d" (12 digits from the year 1000 on).
    char16_t text[32] = {};
    m_frame.TrafficCalendarTime().FormatDate(text, 32, 1, 0);
    u16ncpy(text12, 13, text, 12);
}

void FrameRouteHost::CloseTrafficPanel()
{
    if (!g_MugStage.IsGroupVisible(u"MapMenu", 21))
        return;
    g_MugStage.SetGroupVisible(u"MapMenu", 21, FALSE);
    m_frame.SetTrafficLayer(0, 1);
}

int FrameRouteHost::HoldsMap()
{
    return static_cast<int>(m_frame.m_bHoldMap);
}

void FrameRouteHost::SetOverviewRoute(const LONG* points, DWORD count)
{
    m_frame.SetOverviewRoute(points, count);
}

POINT FrameRouteHost::MapPosition()
{
    return m_frame.m_ptMapPos;
}

void FrameRouteHost::SetMapLevel(int level)
{
    m_frame.SetMapLevel(level, 0);
}

int FrameRouteHost::GetNaviState()
{
    return m_frame.GetNaviState();
}

void FrameRouteHost::SetMapPosition(LONG lon, LONG lat)
{
    m_frame.m_ptMapPos = {lon, lat};
}

void FrameRouteHost::SetCarSync(int on)
{
    m_frame.SetCarSync(on);
}

void FrameRouteHost::StartMapReturnCountdown()
{
    m_frame.StartMapReturnCountdown();
}

void FrameRouteHost::OnRouteSet()
{
    m_frame.OnRouteSet();
}

void FrameRouteHost::OnRouteCleared()
{
    m_frame.OnRouteCleared();
}

void FrameRouteHost::ArmPeriodicResearch()
{
    m_frame.OnCmdArmPeriodicResearch(0, 0);
}

// The box belongs to the UI thread: asked from another thread (the route-search thread moving the
// goal to a course point), no box is shown and the answer is "none".
static_assert(IRouteHost::kNotAsked == MSGBOX_NOT_ASKED);

int FrameRouteHost::MessageBox(const char16_t* text, const char16_t* title, int b1, int b2, int timeoutMs)
{
    if (!g_pMsgBox || GetWindowThreadProcessId(m_frame.m_hWnd, nullptr) != GetCurrentThreadId())
        return -1;
    return MsgBoxDoModal(g_pMsgBox, text, title, b1, b2, timeoutMs > 0 ? static_cast<DWORD>(timeoutMs) : 0);
}

void FrameRouteHost::CloseMenus()
{
    if (m_frame.m_pCurMenu)
        m_frame.CloseMenus();
}

// Only kept here (the reader thread); the result handler on the UI thread shows it.
void FrameRouteHost::SetRouteFileFailure(const char16_t* text, const char16_t* title)
{
    RouteFileFailure& failure = LastRouteFileFailure();
    std::lock_guard<std::mutex> lock(failure.mutex);
    failure.text = text ? text : u"";
    failure.title = title ? title : u"";
}

void ShowRouteFileFailure()
{
    std::u16string text, title;
    {
        RouteFileFailure& failure = LastRouteFileFailure();
        std::lock_guard<std::mutex> lock(failure.mutex);
        text = failure.text;
        title = failure.title;
    }
    if (g_pMsgBox)
        MsgBoxDoModal(g_pMsgBox, text.c_str(), title.c_str(), MSGBOX_BTN_CONFIRM, 0);
}

void FrameRouteHost::SetPendingRouteName(const char16_t* name)
{
    m_frame.SetPendingRouteName(name);
}
