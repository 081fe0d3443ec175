// Window device contexts: every top-level window draws on its own screen-sized 32-bit surface; a
// child window's DC is the same surface offset to the child and clipped to it. GetDC(nullptr)
// gives the whole surface of the main window (the screen).
#include "platform/Window.h"
#include "platform/gdi/DeviceContext.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

std::mutex g_surfaceMutex;
std::map<HWND, std::unique_ptr<HBITMAP__>> g_surfaces;
HWND g_mainWindow = nullptr;
std::unique_ptr<HBITMAP__> g_screen; // the screen before a main window exists
std::atomic<unsigned> g_generation{0};
// Pixels the display back-end lends for the screen (its window's own picture, which the display
// server reads): the main window's surface draws straight into them instead of into a picture of
// its own that each present would copy.
struct LentPixels {
    std::uint8_t* bits = nullptr;
    int stride = 0, width = 0, height = 0;
} g_lent;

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

// Moves the surface's picture into the lent pixels when they fit it (a screen-sized 32-bit picture).
void AdoptLentLocked(HBITMAP s)
{
    if (!s || !g_lent.bits || s->bits == g_lent.bits || s->bitCount != 32 || s->width != g_lent.width ||
        s->height != g_lent.height || g_lent.stride < s->width * 4)
        return;
    for (int y = 0; y < s->height; ++y)
        std::memcpy(g_lent.bits + static_cast<std::ptrdiff_t>(y) * g_lent.stride, s->Row(y),
                    static_cast<std::size_t>(s->width) * 4);
    s->storage.reset();
    s->bits = g_lent.bits;
    s->stride = g_lent.stride;
    s->topDown = true;
}

// Gives a surface drawing in the lent pixels a picture of its own again, with what they show; false
// when there is no memory for it (the surface then goes on drawing in the lent pixels).
bool ReturnLentLocked(HBITMAP s)
{
    if (!s || !g_lent.bits || s->bits != g_lent.bits)
        return true;
    HBITMAP__ own;
    if (!own.Allocate(s->width, s->height, 32, true, s->format, false))
        return false;
    for (int y = 0; y < s->height; ++y)
        std::memcpy(own.Row(y), s->Row(y), static_cast<std::size_t>(s->width) * 4);
    s->storage = std::move(own.storage);
    s->bits = own.bits;
    s->stride = own.stride;
    return true;
}

HBITMAP MainSurfaceLocked()
{
    const auto it = g_mainWindow ? g_surfaces.find(g_mainWindow) : g_surfaces.end();
    return it == g_surfaces.end() ? nullptr : it->second.get();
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
    if (!s) {
        s.reset(NewSurface());
        if (top == g_mainWindow)
            AdoptLentLocked(s.get());
    }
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
    if (hwnd == g_mainWindow || !ReturnLentLocked(MainSurfaceLocked()))
        return;
    g_mainWindow = hwnd;
    AdoptLentLocked(MainSurfaceLocked());
}

bool GdiLendScreenPixels(void* bits, int stride, int width, int height)
{
    std::lock_guard lock(g_surfaceMutex);
    if (!bits || width != GetSystemMetrics(SM_CXSCREEN) || height != GetSystemMetrics(SM_CYSCREEN) ||
        stride < width * 4 || !ReturnLentLocked(MainSurfaceLocked()))
        return false;
    g_lent = LentPixels{static_cast<std::uint8_t*>(bits), stride, width, height};
    AdoptLentLocked(MainSurfaceLocked());
    return true;
}

bool GdiEndScreenLoan()
{
    std::lock_guard lock(g_surfaceMutex);
    // A DC onto the surface drawing in the lent pixels (a thread painting the screen, such as the
    // shutdown picture's painter left running) may be in the middle of a drawing call that goes on
    // writing there after the surface got its own picture: the pixels stay lent until it is let go.
    // No DC onto it can be made meanwhile: that takes this lock.
    const HBITMAP main = MainSurfaceLocked();
    if (main && g_lent.bits && main->bits == g_lent.bits && main->selectedIn > 0)
        return false;
    if (!ReturnLentLocked(main))
        return false;
    g_lent = LentPixels{};
    return true;
}

bool GdiScreenInLentPixels()
{
    std::lock_guard lock(g_surfaceMutex);
    const HBITMAP main = MainSurfaceLocked();
    return main && g_lent.bits && main->bits == g_lent.bits;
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
