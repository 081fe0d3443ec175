#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <cstring>

namespace {

HBITMAP NewDibSection(const BITMAPINFO* bmi, UINT usage, void** bits, bool clear)
{
    if (bits)
        *bits = nullptr;
    if (!bmi || !DibHeaderValid(bmi->bmiHeader))
        return nullptr;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    auto* bmp = new HBITMAP__;
    const bool topDown = h.biHeight < 0;
    const int height = topDown ? -h.biHeight : h.biHeight;
    if (!bmp->Allocate(h.biWidth, height, h.biBitCount, topDown, FormatOf(bmi), clear)) {
        delete bmp;
        return nullptr;
    }
    bmp->dibSection = true;
    if (h.biBitCount == 8 && usage == DIB_RGB_COLORS) {
        const DWORD used = h.biClrUsed == 0 || h.biClrUsed > 256 ? 256 : h.biClrUsed;
        std::memcpy(bmp->palette, bmi->bmiColors, used * sizeof(RGBQUAD));
    }
    if (bits)
        *bits = bmp->bits;
    return bmp;
}

HBITMAP NewCompatibleBitmap(int width, int height, bool clear)
{
    auto* bmp = new HBITMAP__;
    if (!bmp->Allocate(width, height, 32, true, PixelFormat::Rgb32, clear)) {
        delete bmp;
        return nullptr;
    }
    return bmp;
}

} // namespace

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE, DWORD)
{
    return NewDibSection(bmi, usage, bits, true);
}

HBITMAP CreateDIBSectionUncleared(const BITMAPINFO* bmi, UINT usage, void** bits)
{
    return NewDibSection(bmi, usage, bits, false);
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
    return NewCompatibleBitmap(width, height, true);
}

HBITMAP CreateCompatibleBitmapUncleared(int width, int height)
{
    return NewCompatibleBitmap(width, height, false);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits)
{
    if (planes != 1)
        return nullptr;
    auto* bmp = new HBITMAP__;
    const PixelFormat fmt = bitCount == 8    ? PixelFormat::Pal8
                            : bitCount == 16 ? PixelFormat::Rgb555
                            : bitCount == 24 ? PixelFormat::Rgb24
                                             : PixelFormat::Rgb32;
    // Given bits are written whole at once: no clearing first, only the rows' padding is cleared.
    if (!bmp->Allocate(width, height, static_cast<int>(bitCount), true, fmt, bits == nullptr)) {
        delete bmp;
        return nullptr;
    }
    if (bits) {
        // Device-dependent bitmaps take rows padded to 16 bits.
        const std::size_t srcStride = (static_cast<std::size_t>(width) * bitCount + 15) / 16 * 2;
        const std::size_t rowBytes = (static_cast<std::size_t>(width) * bitCount + 7) / 8;
        for (int y = 0; y < height; ++y) {
            std::memcpy(bmp->Row(y), static_cast<const std::uint8_t*>(bits) + y * srcStride, rowBytes);
            std::memset(bmp->Row(y) + rowBytes, 0, static_cast<std::size_t>(bmp->stride) - rowBytes);
        }
    }
    return bmp;
}

int GetObject(HGDIOBJ obj, int size, LPVOID out)
{
    auto* b = dynamic_cast<HBITMAP>(obj);
    if (!b || !out || size < static_cast<int>(sizeof(BITMAP)))
        return 0;
    BITMAP bm{};
    bm.bmType = 0;
    bm.bmWidth = b->width;
    bm.bmHeight = b->height;
    bm.bmWidthBytes = b->stride;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = static_cast<WORD>(b->bitCount);
    bm.bmBits = b->dibSection ? b->bits : nullptr;
    if (b->dibSection && size >= static_cast<int>(sizeof(DIBSECTION))) {
        DIBSECTION ds{};
        ds.dsBm = bm;
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = b->width;
        ds.dsBmih.biHeight = b->topDown ? -b->height : b->height;
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = static_cast<WORD>(b->bitCount);
        ds.dsBmih.biCompression = b->format == PixelFormat::Rgb565 ? BI_BITFIELDS : BI_RGB;
        ds.dsBmih.biSizeImage = static_cast<DWORD>(b->stride * b->height);
        if (b->format == PixelFormat::Rgb565) {
            ds.dsBitfields[0] = 0xF800;
            ds.dsBitfields[1] = 0x07E0;
            ds.dsBitfields[2] = 0x001F;
        } else if (b->format == PixelFormat::Rgb555) {
            ds.dsBitfields[0] = 0x7C00;
            ds.dsBitfields[1] = 0x03E0;
            ds.dsBitfields[2] = 0x001F;
        }
        std::memcpy(out, &ds, sizeof ds);
        return sizeof ds;
    }
    std::memcpy(out, &bm, sizeof bm);
    return sizeof bm;
}

BOOL DeleteObject(HGDIOBJ obj)
{
    if (!obj)
        return FALSE;
    if (obj->stock)
        return TRUE;
    if (obj->selectedIn > 0)
        return FALSE; // still selected into a DC: deleting would leave it dangling
    delete obj;
    return TRUE;
}

HGDIOBJ GetStockObject(int index)
{
    static auto brush = [](COLORREF c, bool hollow) {
        auto* b = new HBRUSH__;
        b->color = c;
        b->hollow = hollow;
        b->stock = true;
        return b;
    };
    static auto pen = [](COLORREF c, int style) {
        auto* p = new HPEN__;
        p->color = c;
        p->style = style;
        p->stock = true;
        return p;
    };
    static HGDIOBJ const objects[] = {
        brush(RGB(255, 255, 255), false), brush(RGB(192, 192, 192), false),
        brush(RGB(128, 128, 128), false), brush(RGB(64, 64, 64), false),
        brush(RGB(0, 0, 0), false),       brush(0, true),
        pen(RGB(255, 255, 255), PS_SOLID), pen(RGB(0, 0, 0), PS_SOLID),
        pen(0, PS_NULL),
    };
    static HFONT const systemFont = [] {
        auto* f = new HFONT__;
        f->height = -16;
        f->stock = true;
        return f;
    }();
    if (index == SYSTEM_FONT)
        return systemFont;
    if (index < 0 || index >= static_cast<int>(std::size(objects)))
        return nullptr;
    return objects[index];
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style != PS_SOLID && style != PS_DASH && style != PS_NULL)
        return nullptr;
    auto* p = new HPEN__;
    p->style = style;
    p->width = std::max(1, width);
    p->color = color & 0xFFFFFF;
    return p;
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto* b = new HBRUSH__;
    b->color = color & 0xFFFFFF;
    return b;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto* r = new HRGN__;
    SetRectRgn(r, left, top, right, bottom);
    return r;
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom)
{
    if (!rgn)
        return FALSE;
    rgn->box = RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                    std::max(top, bottom)};
    return TRUE;
}

int GetRgnBox(HRGN rgn, RECT* rc)
{
    if (!rgn || !rc)
        return ERROR;
    *rc = rgn->box;
    return IsRectEmpty(rc) ? NULLREGION : SIMPLEREGION;
}

BOOL PtInRegion(HRGN rgn, int x, int y)
{
    return rgn && PtInRect(&rgn->box, POINT{x, y});
}
