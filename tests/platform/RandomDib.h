#pragma once
// A DIB section of random bytes for the fast-path tests, and a scope that switches the drawing
// layer's fast paths off.

#include "platform/Gdi.h"
#include "platform/gdi/DeviceContext.h"

#include <cstring>
#include <random>

// A DIB section of any depth and row order holding random bytes, with a palette of distinct
// colours for 8 bits.
struct RandomDib {
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD colors[256];
    } info{};
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = nullptr;
    HGDIOBJ old = nullptr;
    BYTE* bits = nullptr;
    std::size_t bytes = 0;

    RandomDib(int bpp, bool rgb565, bool topDown, int w, int h, std::mt19937& rng)
    {
        info.h.biSize = sizeof(BITMAPINFOHEADER);
        info.h.biWidth = w;
        info.h.biHeight = topDown ? -h : h;
        info.h.biPlanes = 1;
        info.h.biBitCount = static_cast<WORD>(bpp);
        info.h.biCompression = rgb565 ? BI_BITFIELDS : BI_RGB;
        const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
        if (rgb565)
            std::memcpy(info.colors, masks, sizeof masks);
        else
            for (int i = 0; i < 256; ++i)
                info.colors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7), 0};
        void* p = nullptr;
        bmp = CreateDIBSection(dc, Info(), DIB_RGB_COLORS, &p, nullptr, 0);
        old = SelectObject(dc, bmp);
        bits = static_cast<BYTE*>(p);
        bytes = static_cast<std::size_t>(DibStride(w, bpp)) * h;
        for (std::size_t i = 0; i < bytes; ++i)
            bits[i] = static_cast<BYTE>(rng());
    }
    ~RandomDib()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bmp);
    }
    RandomDib(const RandomDib&) = delete;
    RandomDib& operator=(const RandomDib&) = delete;
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&info); }
};

struct FastPathsOff {
    FastPathsOff() { Gdi::SetBlitFastPaths(false); }
    ~FastPathsOff() { Gdi::SetBlitFastPaths(true); }
};

