#include "platform/Display.h"

#include "platform/Gdi.h"
#include "platform/Window.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/display/PngWriter.h"
#include "platform/display/SdlDisplay.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace {

// The main window the termination signals close (the last one set), and the pipe the signal
// handler writes to: a handler may only write, the watching thread does the posting.
std::atomic<HWND> g_closeTarget{nullptr};
int g_signalPipe[2] = {-1, -1};

void OnTerminationSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

void WatchTerminationSignals()
{
    for (;;) {
        char byte = 0;
        const ssize_t n = ::read(g_signalPipe[0], &byte, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        const HWND target = g_closeTarget.load();
        if (!target || !PostMessage(target, WM_CLOSE, 0, 0)) {
            // Nothing can end the program through its own shutdown: end it as the signal would.
            std::fprintf(stderr, "terminated before the main window existed\n");
            std::_Exit(128 + SIGTERM);
        }
    }
}

bool WantSdl()
{
    const char* choice = std::getenv("NAV_DISPLAY");
    if (choice && std::strcmp(choice, "headless") == 0)
        return false;
    if (choice && std::strcmp(choice, "sdl") == 0)
        return true;
    if (choice && *choice)
        std::fprintf(stderr, "NAV_DISPLAY=%s is not sdl or headless; choosing by the display\n", choice);
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

} // namespace

std::unique_ptr<Display> Display::Create()
{
    GdiInstallWindowDcProvider();
    if (WantSdl()) {
        auto sdl = std::make_unique<SdlDisplay>();
        std::string error;
        if (sdl->Open(&error))
            return sdl;
        std::fprintf(stderr, "no display window (%s); running headless\n", error.c_str());
    }
    return std::make_unique<HeadlessDisplay>();
}

std::unique_ptr<Display> Display::CreateHeadless()
{
    GdiInstallWindowDcProvider();
    return std::make_unique<HeadlessDisplay>();
}

void Display::CloseOnTerminationSignals()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (::pipe(g_signalPipe) != 0) {
            std::perror("termination signals");
            return;
        }
        struct sigaction action {};
        action.sa_handler = &OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        // The first signal asks for the program's own end; the handler is reset on entry, so a
        // second one ends the process at once when that end hangs.
        action.sa_flags = SA_RESETHAND | SA_RESTART;
        sigaction(SIGINT, &action, nullptr);
        sigaction(SIGTERM, &action, nullptr);
        std::thread(&WatchTerminationSignals).detach();
    });
}

void Display::SetMainWindow(HWND hwnd)
{
    main_ = hwnd;
    g_closeTarget = hwnd;
    GdiSetMainWindow(hwnd);
}

bool Display::SaveScreenshot(const std::string& path, std::string* error) const
{
    return PngWriter::Write(path, GdiWindowSurface(main_), error);
}
