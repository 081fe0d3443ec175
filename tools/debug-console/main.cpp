// debug-console: the window of class "_DEBUG_CONSOLE_CLASS" titled "Debug Console". Every UTF-16
// line another process sends to it by WM_COPYDATA is printed to standard output as UTF-8, one line
// each. Runs until SIGINT or SIGTERM.

#include "../ToolCommandLine.h"
#include "../navpeer/PeerSignals.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

LRESULT ConsoleProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COPYDATA: {
        const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (cds == nullptr) return FALSE;
        const std::size_t units = cds->lpData ? cds->cbData / 2 : 0;
        std::u16string line(units, u'\0');
        if (units > 0) std::memcpy(line.data(), cds->lpData, units * 2);
        // The sender may include the terminator and a line end; print up to them.
        if (const std::size_t nul = line.find(u'\0'); nul != std::u16string::npos) line.resize(nul);
        while (!line.empty() && (line.back() == u'\n' || line.back() == u'\r')) line.pop_back();
        for (char16_t& c : line)
            if (c == u'\n' || c == u'\r') c = u' ';
        std::fputs((Utf16ToUtf8(line) + "\n").c_str(), stdout);
        std::fflush(stdout);
        return TRUE;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

int main(int argc, char** argv) {
    static const char kUsage[] = "usage: debug-console\n"
                                 "Prints every line sent to the debug console window until SIGINT or SIGTERM.\n";
    if (const auto answered = AnswerHelpOrRefuse("debug-console", kUsage, 2, argc, argv, 1, {})) return *answered;
    if (argc > 1) {
        std::fprintf(stderr, "debug-console: takes no arguments (%s)\n%s", argv[1], kUsage);
        return 2;
    }
    PeerSignals::Install();
    WNDCLASS wc{};
    wc.lpfnWndProc = ConsoleProc;
    wc.lpszClassName = u"_DEBUG_CONSOLE_CLASS";
    if (!RegisterClass(&wc)) {
        std::fprintf(stderr, "debug-console: cannot register the window class\n");
        return 1;
    }
    HWND hwnd = CreateWindowEx(0, u"_DEBUG_CONSOLE_CLASS", u"Debug Console", WS_OVERLAPPED, 0, 0, 0, 0,
                               nullptr, nullptr, nullptr, nullptr);
    if (hwnd == nullptr) {
        std::fprintf(stderr, "debug-console: cannot create the window\n");
        return 1;
    }
    PeerSignals::CloseOnSignal(hwnd);
    std::fprintf(stderr, "debug-console: ready\n");
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
    return 0;
}
