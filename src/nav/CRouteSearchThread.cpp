// The route-search (RP) thread and its requests. The UI thread queues searches; the thread takes
// what the queue holds when it wakes (and whatever is added meanwhile) as one batch, bracketed by
// command 156 with 1 before and 0 after, and posts one result per record to the window that asked.
//
// Stopping: the shutdown waits for the thread while serving the messages sent to it, and the
// closing 156 is posted instead of sent once a stop is pending, so the thread never waits for a
// UI thread that waits for it. The thread is never terminated: one still busy after the bounded
// wait is left to finish its record (registration stops at the exiting flag) and end by itself.
#include "nav/CRouteSearch.h"

#include "nav/NavMessages.h"
#include "base/DebugHold.h"
#include "base/DebugLog.h"
#include "nav/IRouteHost.h"
#include "platform/Clock.h"
#include "platform/Sync.h"
#include "platform/Thread.h"
#include "platform/Window.h"

#include <cstring>

namespace {

HWND MainWindow()
{
    return RouteHost::Get().MainWindow();
}

} // namespace

void CRouteSearch::StartThread()
{
    m_bStop = 0;
    m_RPThread.m_hThread = CreateThread(nullptr, 0, &CRouteSearch::RPThreadProc, this, 0, nullptr);
}

void CRouteSearch::Enqueue(DWORD command, HWND reply, DWORD request)
{
    RPThreadMsg msg{};
    msg.dwCommand = command;
    msg.hReply = reply;
    msg.dwRequest = request;
    EnterCriticalSection(&m_csQueue);
    m_RPThread.queue.AddTail(msg);
    LeaveCriticalSection(&m_csQueue);
    SetEvent(m_RPThread.m_hEvent);
    Sleep(0);
}

int CRouteSearch::RequestSearch(HWND reply, DWORD request)
{
    if ((request & 0xFFFF) == ROUTE_TYPE_ONLINE) {
        PostMessage(MainWindow(), WM_USER_ROUTE_BYPASS, 200, static_cast<LPARAM>(request >> 16));
        return 1;
    }
    Enqueue(RPCMD_SEARCH, reply, request);
    return 1;
}

int CRouteSearch::RequestDetour(HWND reply)
{
    Enqueue(RPCMD_DETOUR, reply, ROUTE_TYPE_DETOUR);
    return 1;
}

void CRouteSearch::Stop()
{
    // The route-file reader first: it may still ask for a search (which the emptied queue then
    // drops), and nothing of route control or the engines may go away under it.
    JoinRouteFileThread();
    if (!m_RPThread.m_hThread)
        return;
    EnterCriticalSection(&m_csQueue);
    m_RPThread.queue.RemoveAll();
    LeaveCriticalSection(&m_csQueue);
    m_bStop = 1;
    SetEvent(m_RPThread.m_hEvent);
    constexpr int kPolls = 30;
    for (int poll = 0; poll < kPolls; ++poll) {
        DWORD code = 0;
        if (GetExitCodeThread(m_RPThread.m_hThread, &code) && code != STILL_ACTIVE) {
            DebugLog(u"___Thread 정상종료");
            CloseHandle(m_RPThread.m_hThread);
            m_RPThread.m_hThread = nullptr;
            return;
        }
        // Serves what the thread sends meanwhile (its 156 of a batch that began before the stop).
        MSG msg{};
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        Sleep(100);
    }
    DebugLog(u"___Thread 비정상종료");
    CloseHandle(m_RPThread.m_hThread);
    m_RPThread.m_hThread = nullptr;
}

DWORD CRouteSearch::RPThreadProc(LPVOID param)
{
    return static_cast<CRouteSearch*>(param)->RunThread();
}

DWORD CRouteSearch::RunThread()
{
    IRouteHost& host = RouteHost::Get();
    for (;;) {
        if (WaitForSingleObject(m_RPThread.m_hEvent, INFINITE) != WAIT_OBJECT_0)
            return 0;
        if (m_bStop)
            return 0;
        const DWORD begin = GetTickCount();
        SendMessage(MainWindow(), WM_USER_COMMAND, CMD_TPEG_SET_PARSE_STATUS, 1);
        for (;;) {
            RPThreadMsg msg{};
            EnterCriticalSection(&m_csQueue);
            const bool got = m_RPThread.queue.RemoveHead(&msg);
            LeaveCriticalSection(&m_csQueue);
            if (!got)
                break;
            m_bBusy = 1;
            switch (msg.dwCommand) {
            case RPCMD_EXIT:
                m_bBusy = 0;
                return 0;
            case RPCMD_SEARCH:
            case RPCMD_DETOUR: {
                const bool detour = msg.dwCommand == RPCMD_DETOUR;
                Broadcast(kNotifyRouteSearchBegin, 0);
                // The wait popup stays up for a screenshot when a test asks for it.
                DebugHold("route-search");
                const int r = detour ? SearchDetour() : RPExecSync(this, msg.dwRequest);
                Broadcast(kNotifyRouteSearchEnd, 0);
                if (r > 0) {
                    if (!detour && m_bGoalRestricted)
                        msg.dwRequest += ROUTE_REPLY_GOAL_RESTRICTED;
                    PostMessage(msg.hReply, WM_USER_WORKER_RESULT, WR_ROUTE_SEARCH_DONE,
                                static_cast<LPARAM>(msg.dwRequest));
                } else {
                    // The failed request is noted first: posted in order, the list is complete when
                    // the result arrives.
                    host.AddFailedRequest(static_cast<BYTE>(msg.dwRequest & 0xFF));
                    PostMessage(msg.hReply, WM_USER_WORKER_RESULT, WR_ROUTE_SEARCH_DONE, static_cast<LPARAM>(r));
                }
                if (!detour)
                    m_bGoalRestricted = 0;
                break;
            }
            default:
                break;
            }
            m_bBusy = 0;
        }
        if (m_bStop)
            PostMessage(MainWindow(), WM_USER_COMMAND, CMD_TPEG_SET_PARSE_STATUS, 0);
        else
            SendMessage(MainWindow(), WM_USER_COMMAND, CMD_TPEG_SET_PARSE_STATUS, 0);
        DebugLog(u"### 경로탐색 시간 체크(%d)\n", static_cast<int>(GetTickCount() - begin));
    }
}
