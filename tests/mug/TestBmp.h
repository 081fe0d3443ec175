#pragma once
// BMP file images for toolkit tests: 24 bits per pixel, bottom-up rows padded to 4 bytes.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Gdi.h"
#include "platform/Types.h"

inline void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// pixel(x, y) gives the colour of each pixel (y from the top).
inline std::vector<std::uint8_t> MakeBmp24(int width, int height, const std::function<COLORREF(int, int)>& pixel)
{
    const int stride = ((width * 24 + 31) / 32) * 4;
    const std::uint32_t pixels = static_cast<std::uint32_t>(stride * height);
    std::vector<std::uint8_t> b(54 + pixels, 0);
    b[0] = 'B';
    b[1] = 'M';
    PutU32(b, 2, 54 + pixels);
    PutU32(b, 10, 54);
    PutU32(b, 14, 40);
    PutU32(b, 18, static_cast<std::uint32_t>(width));
    PutU32(b, 22, static_cast<std::uint32_t>(height));
    b[26] = 1;
    b[28] = 24;
    PutU32(b, 34, pixels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixel(x, y);
            std::uint8_t* p = &b[54 + static_cast<std::size_t>(height - 1 - y) * stride + 3 * x];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    return b;
}

// The colour of a bitmap's pixel, read through a DC of its own.
inline COLORREF PixelOf(HBITMAP bitmap, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

inline std::vector<std::uint8_t> SolidBmp(int width, int height, COLORREF c)
{
    return MakeBmp24(width, height, [c](int, int) { return c; });
}
