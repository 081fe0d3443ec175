// Input injection for the display back-ends and tests, the test pump and the probes of what a
// test left behind.
#include "platform/Window.h"

#include "platform/Clock.h"
#include "platform/TestProbes.h"
#include "platform/WindowInternal.h"

#include <atomic>

namespace {

std::atomic<bool> g_buttonDown{false};

// A disabled window gets no user input, as on the device (a modal box disables its owner).
bool AcceptsInput(HWND hwnd)
{
    return IsWindow(hwnd) && IsWindowEnabled(hwnd);
}

// The most messages PumpUntilIdle handles in one call: a window that never validates itself
// would otherwise be painted forever.
constexpr int kPumpLimit = 1000000;

} // namespace

namespace WindowInput {

void Mouse(HWND hwnd, UINT msg, int x, int y)
{
    Mouse(hwnd, msg, x, y, 0);
}

void Mouse(HWND hwnd, UINT msg, int x, int y, DWORD ageMs)
{
    if (msg == WM_LBUTTONDOWN)
        g_buttonDown = true;
    else if (msg == WM_LBUTTONUP)
        g_buttonDown = false;
    if (!AcceptsInput(hwnd))
        return;
    WPARAM keys = (msg == WM_LBUTTONDOWN || (msg == WM_MOUSEMOVE && g_buttonDown)) ? MK_LBUTTON : 0;
    const LPARAM at = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    if (ageMs == 0) {
        PostMessage(hwnd, msg, keys, at);
        return;
    }
    if (auto w = win::Lookup(hwnd))
        w->queue->Post(MSG{hwnd, msg, keys, at, GetTickCount() - ageMs, {}}, w.get());
}

void Key(HWND hwnd, UINT msg, WPARAM key, LPARAM flags)
{
    Key(hwnd, msg, key, flags, 0);
}

void Key(HWND hwnd, UINT msg, WPARAM key, LPARAM flags, DWORD ageMs)
{
    if (!AcceptsInput(hwnd))
        return;
    if (ageMs == 0) {
        PostMessage(hwnd, msg, key, flags);
        return;
    }
    if (auto w = win::Lookup(hwnd))
        w->queue->Post(MSG{hwnd, msg, key, flags, GetTickCount() - ageMs, {}}, w.get());
}

void Activate(HWND hwnd, WORD state)
{
    if (state != WA_INACTIVE)
        SetForegroundWindow(hwnd);
    PostMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(state, 0), 0);
}

void DeviceChange(HWND hwnd, WPARAM event, LPARAM data)
{
    // Sent, not posted: data may point at a record that lives only during the call.
    SendMessage(hwnd, WM_DEVICECHANGE, event, data);
}

} // namespace WindowInput

namespace WindowTesting {

int PumpUntilIdle()
{
    auto queue = win::MessageQueue::Current();
    int handled = 0;
    MSG msg;
    while (handled < kPumpLimit && queue->Peek(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            queue->PostQuit(static_cast<int>(msg.wParam)); // left for the caller's own loop
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        ++handled;
    }
    return handled;
}

} // namespace WindowTesting

namespace TestProbes {

int Timers()
{
    return win::MessageQueue::Current()->TimerCount();
}

std::vector<UINT_PTR> ThreadTimers()
{
    return win::MessageQueue::Current()->ThreadTimerIds();
}

int Windows()
{
    int live = 0;
    for (const auto& w : win::WindowTable::Instance().Windows()) {
        std::lock_guard lock(w->queue->mutex);
        live += w->destroyed ? 0 : 1;
    }
    return live;
}

} // namespace TestProbes
