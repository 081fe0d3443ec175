#include "GdiCanvas.h"
#include "RandomDib.h"
#include "platform/gdi/DeviceContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

namespace {

constexpr COLORREF kKey = RGB(255, 0, 153);
constexpr COLORREF A = RGB(10, 0, 0), B = RGB(20, 0, 0), C = RGB(30, 0, 0), D = RGB(40, 0, 0);

// A 4×1 source: A B C D.
void FillSource(GdiCanvas& s)
{
    const COLORREF c[] = {A, B, C, D};
    for (int x = 0; x < 4; ++x)
        SetPixel(s.dc, x, 0, c[x]);
}

TEST(GdiBlit, CopyInvertMirrorAndStretch)
{
    const COLORREF W = RGB(255, 255, 255);
    struct Case {
        const char* name;
        int x, w, xs, ws; // destination x and width, source x and width (all rows: 1)
        DWORD rop;
        bool stretch;
        std::vector<COLORREF> expect; // 8 destination pixels
    };
    const Case cases[] = {
        {"copy", 2, 3, 1, 3, SRCCOPY, false, {W, W, B, C, D, W, W, W}},
        {"clipped left", -1, 4, 0, 4, SRCCOPY, false, {B, C, D, W, W, W, W, W}},
        {"source beyond its edge", 0, 4, 2, 4, SRCCOPY, false, {C, D, W, W, W, W, W, W}},
        {"invert", 0, 1, 0, 1, NOTSRCCOPY, false, {RGB(245, 255, 255), W, W, W, W, W, W, W}},
        {"double width", 0, 8, 0, 4, SRCCOPY, true, {A, A, B, B, C, C, D, D}},
        {"half width", 0, 2, 0, 4, SRCCOPY, true, {B, D, W, W, W, W, W, W}},
        // A negative destination width mirrors into x + w + 1 .. x.
        {"mirror", 3, -4, 0, 4, SRCCOPY, true, {D, C, B, A, W, W, W, W}},
        {"mirror by source", 0, 4, 3, -4, SRCCOPY, true, {D, C, B, A, W, W, W, W}},
        {"both negative: no mirror", 3, -4, 3, -4, SRCCOPY, true, {A, B, C, D, W, W, W, W}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GdiCanvas src(4, 1), dst(8, 1);
        FillSource(src);
        dst.Fill(W);
        const BOOL ok = c.stretch ? StretchBlt(dst.dc, c.x, 0, c.w, 1, src.dc, c.xs, 0, c.ws, 1, c.rop)
                                  : BitBlt(dst.dc, c.x, 0, c.w, 1, src.dc, c.xs, 0, c.rop);
        EXPECT_TRUE(ok);
        EXPECT_EQ(dst.Pixels(), c.expect);
    }
}

TEST(GdiBlit, CopiesBetweenFormatsAndRowOrders)
{
    struct Format {
        int bpp;
        bool topDown;
        bool rgb565;
    };
    const Format formats[] = {{16, true, false}, {16, false, true}, {24, false, false},
                              {24, true, false}, {32, false, false}};
    // Colours exact in every format (multiples of 8, and of 4 for the green of 5-6-5).
    const COLORREF colors[] = {RGB(0, 0, 0), RGB(248, 0, 8), RGB(16, 248, 0), RGB(8, 16, 248)};
    for (const Format& from : formats)
        for (const Format& to : formats) {
            SCOPED_TRACE(testing::Message() << from.bpp << "/" << from.topDown << " -> " << to.bpp
                                            << "/" << to.topDown);
            GdiCanvas src(3, 3, from.bpp, from.topDown, from.rgb565);
            GdiCanvas dst(3, 3, to.bpp, to.topDown, to.rgb565);
            for (int i = 0; i < 9; ++i)
                SetPixel(src.dc, i % 3, i / 3, colors[i % 4]);
            ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 3, 3, src.dc, 0, 0, SRCCOPY));
            EXPECT_EQ(dst.Pixels(), src.Pixels());
        }
}

// Every transfer between pictures of one format gives the same bytes with the fast paths as
// through the per-pixel path: random rectangles partly outside either picture, scaled, mirrored,
// clipped, between both row orders, with a key colour planted in the source.
TEST(GdiBlit, FastPathsMatchThePerPixelPath)
{
    struct Format {
        int bpp;
        bool rgb565;
    };
    const Format formats[] = {{8, false}, {16, false}, {16, true}, {24, false}, {32, false}};
    struct Args {
        int x, y, w, h, xs, ys, ws, hs;
        COLORREF key;
    };
    using Op = std::function<int(const RandomDib& dst, const RandomDib& src, const Args& a)>;
    const std::pair<const char*, Op> ops[] = {
        {"BitBlt", [](auto& d, auto& s, auto& a) { return BitBlt(d.dc, a.x, a.y, std::abs(a.w), std::abs(a.h), s.dc, a.xs, a.ys, SRCCOPY); }},
        {"BitBlt inverted", [](auto& d, auto& s, auto& a) { return BitBlt(d.dc, a.x, a.y, std::abs(a.w), std::abs(a.h), s.dc, a.xs, a.ys, NOTSRCCOPY); }},
        {"StretchBlt", [](auto& d, auto& s, auto& a) { return StretchBlt(d.dc, a.x, a.y, a.w, a.h, s.dc, a.xs, a.ys, a.ws, a.hs, SRCCOPY); }},
        {"StretchBlt inverted", [](auto& d, auto& s, auto& a) { return StretchBlt(d.dc, a.x, a.y, a.w, a.h, s.dc, a.xs, a.ys, a.ws, a.hs, NOTSRCCOPY); }},
        {"TransparentImage unscaled", [](auto& d, auto& s, auto& a) {
             return TransparentImage(d.dc, a.x, a.y, std::abs(a.w), std::abs(a.h), s.dc, a.xs, a.ys, std::abs(a.w), std::abs(a.h), a.key); }},
        {"TransparentImage scaled", [](auto& d, auto& s, auto& a) {
             return TransparentImage(d.dc, a.x, a.y, std::abs(a.w), std::abs(a.h), s.bmp, a.xs, a.ys, std::abs(a.ws), std::abs(a.hs), a.key); }},
        {"StretchDIBits", [](auto& d, auto& s, auto& a) {
             return StretchDIBits(d.dc, a.x, a.y, a.w, a.h, a.xs, a.ys, a.ws, std::abs(a.hs), s.bits, s.Info(), DIB_RGB_COLORS, SRCCOPY); }},
        {"SetDIBitsToDevice", [](auto& d, auto& s, auto& a) {
             return SetDIBitsToDevice(d.dc, a.x, a.y, static_cast<DWORD>(std::abs(a.w)), static_cast<DWORD>(std::abs(a.h)), a.xs, a.ys, 0,
                                      static_cast<UINT>(std::abs(s.info.h.biHeight)), s.bits, s.Info(), DIB_RGB_COLORS); }},
    };
    std::mt19937 rng(20261212);
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const auto extent = [&](int most) { return between(1, most) * (between(0, 3) == 0 ? -1 : 1); };
    for (const Format& f : formats)
        for (int order = 0; order < 4; ++order)
            for (const auto& [name, op] : ops)
                for (int round = 0; round < 12; ++round) {
                    SCOPED_TRACE(testing::Message() << f.bpp << (f.rgb565 ? " 5-6-5" : "") << " order " << order << ", "
                                                    << name << ", round " << round);
                    RandomDib src(f.bpp, f.rgb565, order & 1, between(1, 23), between(1, 9), rng);
                    RandomDib dst(f.bpp, f.rgb565, order & 2, between(1, 29), between(1, 11), rng);
                    const int sw = src.info.h.biWidth, sh = std::abs(src.info.h.biHeight);
                    const int dw = dst.info.h.biWidth, dh = std::abs(dst.info.h.biHeight);
                    // The key is one of the source's colours, planted in about a third of its pixels;
                    // in 32 bits some of them get a fourth byte and no longer match.
                    const Args a{between(-6, dw), between(-6, dh), extent(dw + 8), extent(dh + 8), between(-6, sw),
                                 between(-6, sh), extent(sw + 8), extent(sh + 8), GetPixel(src.dc, 0, 0)};
                    for (int y = 0; y < sh; ++y)
                        for (int x = 0; x < sw; ++x)
                            if (between(0, 2) == 0) {
                                SetPixel(src.dc, x, y, a.key);
                                const int row = src.info.h.biHeight < 0 ? y : sh - 1 - y;
                                if (f.bpp == 32 && between(0, 3) == 0)
                                    src.bits[static_cast<std::size_t>(row) * DibStride(sw, 32) + 4 * x + 3] = 1;
                            }
                    if (between(0, 1)) {
                        HRGN clip = CreateRectRgn(between(-2, dw), between(-2, dh), between(0, dw + 2), between(0, dh + 2));
                        SelectClipRgn(dst.dc, clip);
                        DeleteObject(clip);
                    }
                    const std::vector<BYTE> before(dst.bits, dst.bits + dst.bytes);
                    const int fastResult = op(dst, src, a);
                    const std::vector<BYTE> fast(dst.bits, dst.bits + dst.bytes);
                    std::memcpy(dst.bits, before.data(), before.size());
                    FastPathsOff off;
                    EXPECT_EQ(op(dst, src, a), fastResult);
                    ASSERT_EQ(std::vector<BYTE>(dst.bits, dst.bits + dst.bytes), fast);
                }
}

TEST(GdiBlit, OverlappingCopyWithinOneBitmap)
{
    GdiCanvas c(1, 4);
    for (int y = 0; y < 4; ++y)
        SetPixel(c.dc, 0, y, RGB(y, 0, 0));
    BitBlt(c.dc, 0, 1, 1, 3, c.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(c.Pixels(), (std::vector<COLORREF>{RGB(0, 0, 0), RGB(0, 0, 0), RGB(1, 0, 0), RGB(2, 0, 0)}));
}

TEST(GdiBlit, TransparentImageKeepsKeyedPixelsAndScales)
{
    const COLORREF W = RGB(255, 255, 255);
    // Source A key C key; in 16 bits the key is compared after conversion to the source format.
    for (int bpp : {16, 24, 32}) {
        SCOPED_TRACE(bpp);
        GdiCanvas src(4, 1, bpp), dst(8, 2);
        SetPixel(src.dc, 0, 0, RGB(8, 0, 0));
        SetPixel(src.dc, 1, 0, kKey);
        SetPixel(src.dc, 2, 0, RGB(32, 0, 0));
        SetPixel(src.dc, 3, 0, kKey);
        dst.Fill(W);
        // Destination twice as wide and tall as the source.
        ASSERT_TRUE(TransparentImage(dst.dc, 0, 0, 8, 2, src.dc, 0, 0, 4, 1, kKey));
        const std::vector<COLORREF> row{RGB(8, 0, 0), RGB(8, 0, 0), W, W, RGB(32, 0, 0), RGB(32, 0, 0), W, W};
        std::vector<COLORREF> both = row;
        both.insert(both.end(), row.begin(), row.end());
        EXPECT_EQ(dst.Pixels(), both);
    }
    GdiCanvas src(4, 1), dst(2, 1);
    FillSource(src);
    EXPECT_FALSE(TransparentImage(dst.dc, 0, 0, 0, 1, src.dc, 0, 0, 4, 1, kKey));
    EXPECT_TRUE(TransparentImage(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, 4, 1, kKey));
    EXPECT_EQ(dst.Pixels(), (std::vector<COLORREF>{B, D}));
}

struct Dib24 {
    BITMAPINFO info{};
    std::vector<BYTE> bits;
    // A 2-wide picture of the given rows; row r (counted in memory order) has red = r + 1.
    Dib24(int rows, bool topDown)
    {
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 2;
        info.bmiHeader.biHeight = topDown ? -rows : rows;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        bits.assign(static_cast<std::size_t>(DibStride(2, 24)) * rows, 0);
        for (int r = 0; r < rows; ++r)
            bits[static_cast<std::size_t>(r) * DibStride(2, 24) + 2] = static_cast<BYTE>(r + 1);
    }
};

std::vector<int> Column0Reds(const GdiCanvas& c)
{
    std::vector<int> out;
    for (int y = 0; y < c.height; ++y)
        out.push_back(GetRValue(GetPixel(c.dc, 0, y)));
    return out;
}

TEST(GdiBlit, StretchDIBitsCountsSourceRowsFromTheBottom)
{
    // Bottom-up: memory row 0 is the bottom line. Source y 1, height 2 = memory rows 1 and 2,
    // appearing top-down as 3, 2.
    Dib24 up(4, false);
    GdiCanvas c(2, 2);
    EXPECT_EQ(StretchDIBits(c.dc, 0, 0, 2, 2, 0, 1, 2, 2, up.bits.data(), &up.info, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(Column0Reds(c), (std::vector<int>{3, 2}));
    Dib24 down(4, true);
    StretchDIBits(c.dc, 0, 0, 2, 2, 0, 1, 2, 2, down.bits.data(), &down.info, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(Column0Reds(c), (std::vector<int>{2, 3}));
}

TEST(GdiBlit, SetDIBitsToDeviceCopiesBandsCountedFromTheBottom)
{
    struct Case {
        const char* name;
        int ySrc, height;
        UINT startScan, lines;
        std::vector<int> expect; // red of column 0 of the 4 destination rows (0 = untouched)
    };
    // The full picture has 4 scan lines; the buffer holds `lines` of them from startScan, each
    // marked with its position in the buffer + 1.
    const Case cases[] = {
        {"whole picture", 0, 4, 0, 4, {4, 3, 2, 1}},
        {"lower band", 0, 4, 0, 2, {0, 0, 2, 1}},
        {"upper band", 0, 4, 2, 2, {2, 1, 0, 0}},
        {"source rectangle above the band", 2, 2, 0, 2, {0, 0, 0, 0}},
        {"source rectangle in the band", 2, 2, 2, 2, {2, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dib24 band(static_cast<int>(c.lines), false);
        band.info.bmiHeader.biHeight = 4;
        GdiCanvas dst(2, 4);
        EXPECT_EQ(SetDIBitsToDevice(dst.dc, 0, 0, 2, static_cast<DWORD>(c.height), 0, c.ySrc,
                                    c.startScan, c.lines, band.bits.data(), &band.info, DIB_RGB_COLORS),
                  static_cast<int>(c.lines));
        EXPECT_EQ(Column0Reds(dst), c.expect);
    }
}

TEST(GdiBlit, GetAndSetPixelOutsideTheBitmap)
{
    GdiCanvas c(2, 2);
    const POINT outside[] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}};
    for (POINT p : outside) {
        EXPECT_EQ(GetPixel(c.dc, p.x, p.y), CLR_INVALID);
        EXPECT_EQ(SetPixel(c.dc, p.x, p.y, RGB(1, 2, 3)), CLR_INVALID);
    }
    EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
    EXPECT_FALSE(BitBlt(c.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

} // namespace

// Plain copies between 24-bit and 32-bit pictures (the back buffer and the drawing surface), and
// from 8-bit palette pictures into both (the toolkit's pictures made device bitmaps), give the
// same bytes with their row conversion as through the per-pixel path: random rectangles partly
// outside either picture, clipped, between both row orders.
TEST(GdiBlit, ConvertingCopiesMatchThePerPixelPath)
{
    std::mt19937 rng(20261213);
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (const auto& [from, to] : {std::pair{24, 32}, std::pair{32, 24}, std::pair{8, 32}, std::pair{8, 24}})
        for (int order = 0; order < 4; ++order)
            for (int round = 0; round < 24; ++round) {
                SCOPED_TRACE(testing::Message() << from << " to " << to << ", order " << order << ", round " << round);
                RandomDib src(from, false, order & 1, between(1, 23), between(1, 9), rng);
                RandomDib dst(to, false, order & 2, between(1, 29), between(1, 11), rng);
                const int sw = src.info.h.biWidth, sh = std::abs(src.info.h.biHeight);
                const int dw = dst.info.h.biWidth, dh = std::abs(dst.info.h.biHeight);
                const int x = between(-6, dw), y = between(-6, dh), w = between(1, dw + 8), h = between(1, dh + 8);
                const int xs = between(-6, sw), ys = between(-6, sh);
                if (between(0, 1)) {
                    HRGN clip = CreateRectRgn(between(-2, dw), between(-2, dh), between(0, dw + 2), between(0, dh + 2));
                    SelectClipRgn(dst.dc, clip);
                    DeleteObject(clip);
                }
                const bool viaDib = between(0, 1) == 1;
                const auto op = [&] {
                    return viaDib ? SetDIBitsToDevice(dst.dc, x, y, static_cast<DWORD>(w), static_cast<DWORD>(h), xs, ys, 0,
                                                      static_cast<UINT>(sh), src.bits, src.Info(), DIB_RGB_COLORS)
                                  : BitBlt(dst.dc, x, y, w, h, src.dc, xs, ys, SRCCOPY);
                };
                const std::vector<BYTE> before(dst.bits, dst.bits + dst.bytes);
                const int fastResult = op();
                const std::vector<BYTE> fast(dst.bits, dst.bits + dst.bytes);
                std::memcpy(dst.bits, before.data(), before.size());
                FastPathsOff off;
                EXPECT_EQ(op(), fastResult);
                ASSERT_EQ(std::vector<BYTE>(dst.bits, dst.bits + dst.bytes), fast);
            }
}
