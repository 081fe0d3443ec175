#include "platform/Display.h"

#include "platform/Gdi.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/display/PngWriter.h"
#include "platform/display/SdlDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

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

void Display::SetMainWindow(HWND hwnd)
{
    main_ = hwnd;
    GdiSetMainWindow(hwnd);
}

bool Display::SaveScreenshot(const std::string& path, std::string* error) const
{
    return PngWriter::Write(path, GdiWindowSurface(main_), error);
}
