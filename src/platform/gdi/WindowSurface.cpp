// Window device contexts: every top-level window draws on its own screen-sized 32-bit surface; a
// child window's DC is the same surface offset to the child and clipped to it. GetDC(nullptr)
// gives the whole surface of the main window (the screen).
#include "platform/Window.h"
#include "platform/gdi/DeviceContext.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace {

std::mutex g_surfaceMutex;
std::map<HWND, std::unique_ptr<HBITMAP__>> g_surfaces;
HWND g_mainWindow = nullptr;
std::unique_ptr<HBITMAP__> g_screen; // the screen before a main window exists
std::atomic<unsigned> g_generation{0};

HWND TopLevel(HWND hwnd)
{
    for (HWND p = GetParent(hwnd); p; p = GetParent(hwnd = p)) {
    }
    return hwnd;
}

HBITMAP NewSurface()
{
    return CreateCompatibleBitmap(nullptr, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

// Surfaces of destroyed windows are freed once nothing draws on them.
void PruneLocked()
{
    for (auto it = g_surfaces.begin(); it != g_surfaces.end();) {
        if (!IsWindow(it->first) && it->second->selectedIn == 0) {
            it = g_surfaces.erase(it);
        } else {
            ++it;
        }
    }
}

HBITMAP SurfaceLocked(HWND top)
{
    if (!top) {
        if (g_mainWindow && IsWindow(g_mainWindow)) {
            top = g_mainWindow;
        } else {
            if (!g_screen)
                g_screen.reset(NewSurface());
            return g_screen.get();
        }
    }
    std::unique_ptr<HBITMAP__>& s = g_surfaces[top];
    if (!s)
        s.reset(NewSurface());
    return s.get();
}

HDC GetWindowDc(HWND hwnd)
{
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    std::lock_guard lock(g_surfaceMutex);
    PruneLocked();
    const HWND top = hwnd ? TopLevel(hwnd) : nullptr;
    HBITMAP surface = SurfaceLocked(top);
    if (!surface)
        return nullptr;
    auto* dc = new HDC__;
    dc->bitmap = surface;
    ++surface->selectedIn;
    dc->windowDc = true;
    RECT area{0, 0, surface->width, surface->height};
    if (hwnd && hwnd != top) {
        RECT mine, outer;
        GetWindowRect(hwnd, &mine);
        GetWindowRect(top, &outer);
        OffsetRect(&mine, -outer.left, -outer.top);
        area = mine;
    }
    dc->originX = area.left;
    dc->originY = area.top;
    dc->bounds = area;
    return dc;
}

void ReleaseWindowDc(HWND, HDC hdc)
{
    if (!hdc || !hdc->windowDc)
        return;
    {
        std::lock_guard lock(g_surfaceMutex);
        --hdc->bitmap->selectedIn;
        hdc->windowDc = false;
        hdc->bitmap = nullptr;
    }
    DeleteDC(hdc);
    ++g_generation;
}

} // namespace

void GdiInstallWindowDcProvider()
{
    SetWindowDcProvider(&GetWindowDc, &ReleaseWindowDc);
}

void GdiSetMainWindow(HWND hwnd)
{
    std::lock_guard lock(g_surfaceMutex);
    g_mainWindow = hwnd;
}

HBITMAP GdiWindowSurface(HWND hwnd)
{
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    std::lock_guard lock(g_surfaceMutex);
    return SurfaceLocked(hwnd ? TopLevel(hwnd) : nullptr);
}

unsigned GdiSurfaceGeneration()
{
    return g_generation;
}
