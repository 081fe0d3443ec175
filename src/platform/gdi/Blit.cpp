// Pixel access and block transfers: BitBlt, StretchBlt, the DIB transfers and the keyed copy.
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

enum class Mode { Copy, Invert, Keyed };

// Copies the source rectangle (xs, ys, ws, hs) of src onto the logical rectangle (x, y, w, h) of
// dst with nearest-pixel scaling. A negative extent runs from its origin leftwards (upwards);
// differing signs mirror. Pixels outside the source or the destination's clip are skipped.
bool Transfer(HDC dst, int x, int y, int w, int h, const HBITMAP__& src, int xs, int ys, int ws,
              int hs, Mode mode, COLORREF key)
{
    if (!dst || !dst->bitmap || w == 0 || h == 0 || ws == 0 || hs == 0)
        return false;
    HBITMAP__& out = *dst->bitmap;
    const RECT clip = dst->DeviceClip();
    const int aw = std::abs(w), ah = std::abs(h), asw = std::abs(ws), ash = std::abs(hs);
    const int dx0 = x + dst->originX, dy0 = y + dst->originY;
    const bool sameFormat = src.format == out.format &&
                            (src.format != PixelFormat::Pal8 ||
                             std::memcmp(src.palette, out.palette, sizeof src.palette) == 0);
    const std::uint32_t mask = out.ValueMask();
    const std::uint32_t keyValue = src.Encode(key);

    // Fast path: same format, same size, both extents positive, plain copy.
    if (mode == Mode::Copy && sameFormat && w == ws && h == hs && w > 0 && h > 0) {
        int left = std::max({dx0, static_cast<int>(clip.left), dx0 - xs});
        int right = std::min({dx0 + w, static_cast<int>(clip.right), dx0 - xs + src.width});
        int top = std::max({dy0, static_cast<int>(clip.top), dy0 - ys});
        int bottom = std::min({dy0 + h, static_cast<int>(clip.bottom), dy0 - ys + src.height});
        if (left >= right || top >= bottom)
            return true;
        const int bpp = out.BytesPerPixel();
        const std::size_t bytes = static_cast<std::size_t>(right - left) * bpp;
        // Within one bitmap, a copy downwards runs from the last row so that no row is read after
        // it was overwritten.
        const bool upwards = &src == &out && dy0 > ys;
        for (int k = 0; k < bottom - top; ++k) {
            const int row = upwards ? bottom - 1 - k : top + k;
            const std::uint8_t* s = src.Row(row - dy0 + ys) + static_cast<std::size_t>(left - dx0 + xs) * bpp;
            std::memmove(out.Row(row) + static_cast<std::size_t>(left) * bpp, s, bytes);
        }
        return true;
    }

    // Source column of each destination column (or -1 outside the source).
    std::vector<int> srcCol(static_cast<std::size_t>(aw));
    for (int i = 0; i < aw; ++i) {
        const int s = static_cast<int>((2ll * i + 1) * asw / (2ll * aw));
        const int col = ws > 0 ? xs + s : xs - s;
        srcCol[static_cast<std::size_t>(i)] = col >= 0 && col < src.width ? col : -1;
    }
    for (int j = 0; j < ah; ++j) {
        const int dyRow = h > 0 ? dy0 + j : dy0 - j;
        if (dyRow < clip.top || dyRow >= clip.bottom)
            continue;
        const int s = static_cast<int>((2ll * j + 1) * ash / (2ll * ah));
        const int srow = hs > 0 ? ys + s : ys - s;
        if (srow < 0 || srow >= src.height)
            continue;
        for (int i = 0; i < aw; ++i) {
            const int dxCol = w > 0 ? dx0 + i : dx0 - i;
            const int scol = srcCol[static_cast<std::size_t>(i)];
            if (scol < 0 || dxCol < clip.left || dxCol >= clip.right)
                continue;
            std::uint32_t v = src.Read(scol, srow);
            if (mode == Mode::Keyed && v == keyValue)
                continue;
            if (!sameFormat)
                v = out.Encode(src.Decode(v));
            if (mode == Mode::Invert)
                v ^= mask;
            out.Write(dxCol, dyRow, v);
        }
    }
    return true;
}

Mode ModeOf(DWORD rop)
{
    return rop == NOTSRCCOPY ? Mode::Invert : Mode::Copy;
}

bool RopSupported(DWORD rop)
{
    return rop == SRCCOPY || rop == NOTSRCCOPY;
}

// A bitmap view onto caller-owned DIB bits (rows of the header's width and depth).
bool MakeView(const BITMAPINFO* bmi, const void* bits, int rows, bool topDown, UINT usage,
              HBITMAP__& view)
{
    if (!bmi || !bits || !DibHeaderValid(bmi->bmiHeader) || rows <= 0)
        return false;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    view.width = h.biWidth;
    view.height = rows;
    view.bitCount = h.biBitCount;
    view.stride = DibStride(h.biWidth, h.biBitCount);
    view.topDown = topDown;
    view.format = FormatOf(bmi);
    view.bits = static_cast<std::uint8_t*>(const_cast<void*>(bits));
    if (h.biBitCount == 8 && usage == DIB_RGB_COLORS) {
        const DWORD used = h.biClrUsed == 0 || h.biClrUsed > 256 ? 256 : h.biClrUsed;
        std::memcpy(view.palette, bmi->bmiColors, used * sizeof(RGBQUAD));
    }
    return true;
}

} // namespace

COLORREF GetPixel(HDC hdc, int x, int y)
{
    if (!hdc || !hdc->bitmap)
        return CLR_INVALID;
    const RECT c = hdc->DeviceClip();
    const int dx = x + hdc->originX, dy = y + hdc->originY;
    if (dx < c.left || dy < c.top || dx >= c.right || dy >= c.bottom)
        return CLR_INVALID;
    return hdc->bitmap->Decode(hdc->bitmap->Read(dx, dy));
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    if (!hdc || !hdc->bitmap)
        return CLR_INVALID;
    const RECT c = hdc->DeviceClip();
    const int dx = x + hdc->originX, dy = y + hdc->originY;
    if (dx < c.left || dy < c.top || dx >= c.right || dy >= c.bottom)
        return CLR_INVALID;
    const std::uint32_t v = hdc->bitmap->Encode(color);
    hdc->bitmap->Write(dx, dy, v);
    return hdc->bitmap->Decode(v);
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop)
{
    if (!src || !src->bitmap || !RopSupported(rop) || width < 0 || height < 0)
        return FALSE;
    if (width == 0 || height == 0)
        return dst != nullptr;
    return Transfer(dst, x, y, width, height, *src->bitmap, xSrc + src->originX, ySrc + src->originY,
                    width, height, ModeOf(rop), 0);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                int widthSrc, int heightSrc, DWORD rop)
{
    if (!src || !src->bitmap || !RopSupported(rop))
        return FALSE;
    return Transfer(dst, x, y, width, height, *src->bitmap, xSrc + src->originX, ySrc + src->originY,
                    widthSrc, heightSrc, ModeOf(rop), 0);
}

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int xSrc, int ySrc, int widthSrc,
                  int heightSrc, const void* bits, const BITMAPINFO* bmi, UINT usage, DWORD rop)
{
    if (!bmi || !RopSupported(rop) || heightSrc <= 0)
        return 0;
    const LONG bh = bmi->bmiHeader.biHeight;
    const bool topDown = bh < 0;
    const int rows = topDown ? -bh : bh;
    HBITMAP__ view;
    if (!MakeView(bmi, bits, rows, topDown, usage, view))
        return 0;
    // Bottom-up pictures count the source y from their bottom row.
    const int top = topDown ? ySrc : rows - ySrc - heightSrc;
    if (!Transfer(hdc, x, y, width, height, view, xSrc, top, widthSrc, heightSrc, ModeOf(rop), 0))
        return 0;
    return heightSrc;
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT lines, const void* bits, const BITMAPINFO* bmi,
                      UINT usage)
{
    if (!hdc || !bmi || lines == 0 || width > 32768 || height > 32768 || startScan > 32768 ||
        lines > 32768)
        return 0;
    const bool topDown = bmi->bmiHeader.biHeight < 0;
    HBITMAP__ view;
    if (!MakeView(bmi, bits, static_cast<int>(lines), topDown, usage, view))
        return 0;
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    const int first = static_cast<int>(startScan), count = static_cast<int>(lines);
    // Scan lines of the source rectangle present in this band.
    const int lo = std::max(ySrc, first);
    const int hi = std::min(ySrc + h, first + count);
    if (lo >= hi || w == 0)
        return count;
    int viewTop, destTop;
    if (topDown) {
        viewTop = lo - first;
        destTop = y + (lo - ySrc);
    } else {
        viewTop = count - 1 - (hi - 1 - first);
        destTop = y + (ySrc + h - hi);
    }
    Transfer(hdc, x, destTop, w, hi - lo, view, xSrc, viewTop, w, hi - lo, Mode::Copy, 0);
    return count;
}

BOOL TransparentImage(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                      int widthSrc, int heightSrc, COLORREF transparent)
{
    if (!src || !src->bitmap || width <= 0 || height <= 0 || widthSrc <= 0 || heightSrc <= 0)
        return FALSE;
    return Transfer(dst, x, y, width, height, *src->bitmap, xSrc + src->originX,
                    ySrc + src->originY, widthSrc, heightSrc, Mode::Keyed, transparent & 0xFFFFFF);
}

BOOL TransparentImage(HDC dst, int x, int y, int width, int height, HBITMAP src, int xSrc,
                      int ySrc, int widthSrc, int heightSrc, COLORREF transparent)
{
    if (!src || width <= 0 || height <= 0 || widthSrc <= 0 || heightSrc <= 0)
        return FALSE;
    return Transfer(dst, x, y, width, height, *src, xSrc, ySrc, widthSrc, heightSrc, Mode::Keyed,
                    transparent & 0xFFFFFF);
}
