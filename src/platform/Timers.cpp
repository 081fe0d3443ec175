// SetTimer and KillTimer. The timers live in the owner thread's queue, which makes up WM_TIMER
// when one is due.
#include "platform/Window.h"

#include "platform/Clock.h"
#include "platform/WindowInternal.h"

using namespace win;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc)
{
    DWORD now = GetTickCount();
    if (!hwnd)
        return MessageQueue::Current()->SetTimer(nullptr, nullptr, id, elapseMs, proc, now);
    auto w = Lookup(hwnd);
    if (!w)
        return 0;
    return w->queue->SetTimer(hwnd, w.get(), id, elapseMs, proc, now);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    if (!hwnd)
        return MessageQueue::Current()->KillTimer(nullptr, id) ? TRUE : FALSE;
    auto w = Lookup(hwnd);
    return w && w->queue->KillTimer(hwnd, id) ? TRUE : FALSE;
}
