#pragma once
// An 800x480 drawing surface of the benchmarks: a DIB section of the given depth selected into a
// memory context of its own, its pages written once (a fresh section is a mapping of its own: its
// first touch, hundreds of page faults, belongs to no measured frame).

#include <cstring>

#include "platform/Gdi.h"

namespace bench {

struct Surface {
    static constexpr int kWidth = 800, kHeight = 480;
    HDC dc = nullptr;
    HBITMAP bmp = nullptr;
    HGDIOBJ old = nullptr;
    void* bits = nullptr;

    // topDown: the first row in memory is the top one (a negative height), as the drawing engine's
    // surfaces are; otherwise the rows run bottom-up, as the frame's back buffer does.
    explicit Surface(int bpp, bool topDown = true)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = topDown ? -kHeight : kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = static_cast<WORD>(bpp);
        dc = CreateCompatibleDC(nullptr);
        bmp = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, bmp);
        if (bits)
            std::memset(bits, 0, static_cast<std::size_t>((kWidth * bpp / 8 + 3) / 4 * 4) * kHeight);
    }
    ~Surface()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bmp);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

} // namespace bench
