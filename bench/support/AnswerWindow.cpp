#include "AnswerWindow.h"

#include <unistd.h>

#include "platform/Window.h"

namespace bench {

namespace {

LRESULT AnswerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COPYDATA)
        return static_cast<LRESULT>(reinterpret_cast<const COPYDATASTRUCT*>(lParam)->cbData);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

void ServeAnsweringWindow(int readyFd, const char16_t* className, const char16_t* title)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = AnswerProc;
    wc.lpszClassName = className;
    RegisterClass(&wc);
    HWND hwnd = CreateWindowEx(0, className, title, WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    const char ok = hwnd && IsWindowRegisteredForOtherProcesses(hwnd) ? 1 : 0;
    (void)!::write(readyFd, &ok, 1);
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0) > 0)
        DispatchMessage(&m);
    ::_exit(0);
}

} // namespace bench
