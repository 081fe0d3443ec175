// Update regions, WM_PAINT and the window device contexts. The update region is kept as its
// bounding rectangle: painting a little more than needed is harmless, painting less is not.
#include "platform/Window.h"

#include "platform/WindowInternal.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<WindowDcGetter> g_getDc{nullptr};
std::atomic<WindowDcReleaser> g_releaseDc{nullptr};

bool IsEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

RECT Intersect(const RECT& a, const RECT& b)
{
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

RECT Union(const RECT& a, const RECT& b)
{
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

bool Contains(const RECT& outer, const RECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Removes v from u when what is left is still one rectangle; otherwise keeps u.
RECT Subtract(const RECT& u, const RECT& v)
{
    if (Contains(v, u))
        return RECT{};
    RECT r = u;
    bool spansWidth = v.left <= u.left && v.right >= u.right;
    bool spansHeight = v.top <= u.top && v.bottom >= u.bottom;
    if (spansWidth && v.top <= u.top && v.bottom > u.top)
        r.top = v.bottom;
    else if (spansWidth && v.bottom >= u.bottom && v.top < u.bottom)
        r.bottom = v.top;
    else if (spansHeight && v.left <= u.left && v.right > u.left)
        r.left = v.right;
    else if (spansHeight && v.right >= u.right && v.left < u.right)
        r.right = v.left;
    return r;
}

RECT ClientOf(const win::WindowObject& w)
{
    return RECT{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
}

} // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase)
{
    auto w = win::Lookup(hwnd);
    if (!w)
        return FALSE;
    {
        std::lock_guard lock(w->queue->mutex);
        RECT client = ClientOf(*w);
        RECT r = rc ? Intersect(*rc, client) : client;
        if (IsEmpty(r))
            return TRUE;
        w->update = w->invalid ? Union(w->update, r) : r;
        w->invalid = true;
        w->erase = w->erase || erase != FALSE;
    }
    w->queue->Wake();
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rc)
{
    auto w = win::Lookup(hwnd);
    if (!w)
        return FALSE;
    std::lock_guard lock(w->queue->mutex);
    if (w->invalid) {
        w->update = rc ? Subtract(w->update, *rc) : RECT{};
        if (IsEmpty(w->update)) {
            w->invalid = false;
            w->erase = false;
            w->update = RECT{};
        }
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rc, BOOL)
{
    auto w = win::Lookup(hwnd);
    if (!w)
        return FALSE;
    std::lock_guard lock(w->queue->mutex);
    if (rc)
        *rc = w->invalid ? w->update : RECT{};
    return w->invalid ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd)
{
    auto w = win::Lookup(hwnd);
    if (!w)
        return FALSE;
    bool paint;
    {
        std::lock_guard lock(w->queue->mutex);
        paint = w->invalid && (w->style & WS_VISIBLE);
    }
    if (paint)
        win::SendLocal(w, WM_PAINT, 0, 0, -1, nullptr, nullptr);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    auto w = win::Lookup(hwnd);
    if (!w || !ps)
        return nullptr;
    bool erase;
    {
        std::lock_guard lock(w->queue->mutex);
        ps->rcPaint = w->invalid ? w->update : RECT{};
        erase = w->invalid && w->erase;
        w->invalid = false;
        w->erase = false;
        w->update = RECT{};
    }
    ps->hdc = GetDC(hwnd);
    ps->fErase = FALSE;
    // The background is erased by WM_ERASEBKGND; when nobody erased it, fErase tells the painter.
    if (erase)
        ps->fErase = win::SendLocal(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0, -1, nullptr,
                                    nullptr) == 0;
    return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (ps && ps->hdc)
        ReleaseDC(hwnd, ps->hdc);
    return TRUE;
}

void SetWindowDcProvider(WindowDcGetter get, WindowDcReleaser release)
{
    g_getDc = get;
    g_releaseDc = release;
}

HDC GetDC(HWND hwnd)
{
    WindowDcGetter get = g_getDc;
    return get ? get(hwnd) : nullptr;
}

int ReleaseDC(HWND hwnd, HDC hdc)
{
    WindowDcReleaser release = g_releaseDc;
    if (!release || !hdc)
        return 0;
    release(hwnd, hdc);
    return 1;
}
