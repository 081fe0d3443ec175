// SetTimer and KillTimer. The timers live in the owner thread's queue, which makes up WM_TIMER
// when one is due.
#include "platform/Window.h"

#include "platform/Clock.h"
#include "platform/WindowInternal.h"

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc)
{
    DWORD now = GetTickCount();
    if (!hwnd)
        return win::MessageQueue::Current()->SetTimer(nullptr, nullptr, id, elapseMs, proc, now);
    auto w = win::Lookup(hwnd);
    if (!w)
        return 0;
    return w->queue->SetTimer(hwnd, w.get(), id, elapseMs, proc, now);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    if (!hwnd)
        return win::MessageQueue::Current()->KillTimer(nullptr, id) ? TRUE : FALSE;
    auto w = win::Lookup(hwnd);
    return w && w->queue->KillTimer(hwnd, id) ? TRUE : FALSE;
}
