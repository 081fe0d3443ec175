#include "platform/gdi/DeviceContext.h"

#include <algorithm>

namespace {

// Stock objects are not counted: every device context of every thread holds them, and they are
// never deleted (a count shared by the threads' contexts was a data race).
void Hold(HGDIOBJ obj)
{
    if (obj && !obj->stock)
        ++obj->selectedIn;
}

void Drop(HGDIOBJ obj)
{
    if (obj && !obj->stock && obj->selectedIn > 0)
        --obj->selectedIn;
}

} // namespace

HDC__::HDC__()
{
    pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    Hold(pen);
    Hold(brush);
    Hold(font);
}

RECT HDC__::DeviceClip() const
{
    RECT r{0, 0, 0, 0};
    if (!bitmap)
        return r;
    r = RECT{0, 0, bitmap->width, bitmap->height};
    if (windowDc) {
        r.left = std::max(r.left, bounds.left);
        r.top = std::max(r.top, bounds.top);
        r.right = std::min(r.right, bounds.right);
        r.bottom = std::min(r.bottom, bounds.bottom);
    }
    if (hasClip) {
        r.left = std::max(r.left, clip.left + originX);
        r.top = std::max(r.top, clip.top + originY);
        r.right = std::min(r.right, clip.right + originX);
        r.bottom = std::min(r.bottom, clip.bottom + originY);
    }
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

void HDC__::Plot(int dx, int dy, std::uint32_t encoded, const RECT& c)
{
    if (dx < c.left || dy < c.top || dx >= c.right || dy >= c.bottom)
        return;
    const std::uint32_t mask = bitmap->ValueMask();
    const std::uint32_t old = bitmap->Read(dx, dy);
    std::uint32_t v;
    switch (rop2) {
    case R2_NOT:
        v = old ^ mask;
        break;
    case R2_XORPEN:
        v = old ^ (encoded & mask);
        break;
    case R2_NOTXORPEN:
        v = old ^ (encoded & mask) ^ mask;
        break;
    case R2_BLACK:
        v = bitmap->Encode(RGB(0, 0, 0));
        break;
    case R2_WHITE:
        v = bitmap->Encode(RGB(255, 255, 255));
        break;
    default:
        v = encoded;
        break;
    }
    bitmap->Write(dx, dy, v);
}

HBITMAP Gdi::StockBitmap()
{
    static HBITMAP bmp = [] {
        auto* b = new HBITMAP__;
        b->Allocate(1, 1, 32, true, PixelFormat::Rgb32);
        b->stock = true;
        return b;
    }();
    return bmp;
}

HDC CreateCompatibleDC(HDC)
{
    auto* dc = new HDC__;
    dc->bitmap = Gdi::StockBitmap();
    Hold(dc->bitmap);
    return dc;
}

BOOL DeleteDC(HDC hdc)
{
    if (!hdc || hdc->windowDc)
        return FALSE;
    Drop(hdc->bitmap);
    Drop(hdc->pen);
    Drop(hdc->brush);
    Drop(hdc->font);
    delete hdc;
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj)
{
    if (!hdc || !obj)
        return nullptr;
    auto swap = [&](auto& slot, auto* next) -> HGDIOBJ {
        HGDIOBJ prev = slot;
        Hold(next);
        Drop(prev);
        slot = next;
        return prev;
    };
    if (auto* b = dynamic_cast<HBITMAP>(obj)) {
        // A bitmap lives in one memory DC at a time; window DCs keep their surface.
        if (hdc->windowDc || (b->selectedIn > 0 && b != hdc->bitmap))
            return nullptr;
        return swap(hdc->bitmap, b);
    }
    if (auto* p = dynamic_cast<HPEN>(obj))
        return swap(hdc->pen, p);
    if (auto* br = dynamic_cast<HBRUSH>(obj))
        return swap(hdc->brush, br);
    if (auto* f = dynamic_cast<HFONT>(obj))
        return swap(hdc->font, f);
    if (auto* r = dynamic_cast<HRGN>(obj)) {
        const int kind = SelectClipRgn(hdc, r);
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(kind));
    }
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    if (!hdc)
        return nullptr;
    switch (type) {
    case OBJ_PEN:
        return hdc->pen;
    case OBJ_BRUSH:
        return hdc->brush;
    case OBJ_FONT:
        return hdc->font;
    case OBJ_BITMAP:
        return hdc->bitmap;
    default:
        return nullptr;
    }
}

int SelectClipRgn(HDC hdc, HRGN rgn)
{
    if (!hdc)
        return ERROR;
    if (!rgn) {
        hdc->hasClip = false;
        return SIMPLEREGION;
    }
    hdc->hasClip = true;
    hdc->clip = rgn->box;
    return IsRectEmpty(&rgn->box) ? NULLREGION : SIMPLEREGION;
}

int SetROP2(HDC hdc, int mode)
{
    if (!hdc || mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    const int prev = hdc->rop2;
    hdc->rop2 = mode;
    return prev;
}

int GetROP2(HDC hdc)
{
    return hdc ? hdc->rop2 : 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    if (!hdc)
        return CLR_INVALID;
    const COLORREF prev = hdc->textColor;
    hdc->textColor = color & 0xFFFFFF;
    return prev;
}

COLORREF GetTextColor(HDC hdc)
{
    return hdc ? hdc->textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    if (!hdc)
        return CLR_INVALID;
    const COLORREF prev = hdc->bkColor;
    hdc->bkColor = color & 0xFFFFFF;
    return prev;
}

int SetBkMode(HDC hdc, int mode)
{
    if (!hdc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    const int prev = hdc->bkMode;
    hdc->bkMode = mode;
    return prev;
}
