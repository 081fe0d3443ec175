#include "GdiCanvas.h"
#include "RandomDib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

namespace {

constexpr COLORREF kBack = RGB(255, 255, 255);

using Rows = std::vector<std::string>;

// Draws with a red 1-pixel pen and a blue brush on a white 6×5 canvas.
TEST(GdiShapes, OutlinesAndFills)
{
    struct Case {
        const char* name;
        void (*draw)(HDC);
        Rows expect;
    };
    const Case cases[] = {
        {"rectangle: right and bottom exclusive",
         [](HDC dc) { Rectangle(dc, 1, 1, 5, 4); },
         {"......", ".####.", ".####.", ".####.", "......"}},
        {"fill rect",
         [](HDC dc) {
             RECT r{2, 1, 4, 3};
             FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
         },
         {"......", "..##..", "..##..", "......", "......"}},
        {"polyline leaves out the last point",
         [](HDC dc) {
             const POINT p[] = {{0, 0}, {4, 0}, {4, 3}};
             Polyline(dc, p, 3);
         },
         {"#####.", "....#.", "....#.", "......", "......"}},
        {"diagonal",
         [](HDC dc) {
             const POINT p[] = {{0, 0}, {4, 4}};
             Polyline(dc, p, 2);
         },
         {"#.....", ".#....", "..#...", "...#..", "......"}},
        {"polygon is closed and filled",
         [](HDC dc) {
             const POINT p[] = {{1, 0}, {4, 0}, {4, 3}, {1, 3}};
             Polygon(dc, p, 4);
         },
         {".####.", ".####.", ".####.", ".####.", "......"}},
        {"hollow brush and null pen draw nothing",
         [](HDC dc) {
             SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
             SelectObject(dc, GetStockObject(NULL_PEN));
             Rectangle(dc, 0, 0, 6, 5);
         },
         {"......", "......", "......", "......", "......"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GdiCanvas canvas(6, 5);
        canvas.Fill(kBack);
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
        HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
        HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
        HGDIOBJ oldBrush = SelectObject(canvas.dc, brush);
        c.draw(canvas.dc);
        EXPECT_EQ(canvas.Map(kBack), c.expect);
        SelectObject(canvas.dc, oldPen);
        SelectObject(canvas.dc, oldBrush);
        EXPECT_TRUE(DeleteObject(pen));
        EXPECT_TRUE(DeleteObject(brush));
    }
}

TEST(GdiShapes, RectangleUsesPenOutsideAndBrushInside)
{
    GdiCanvas c(4, 4);
    c.Fill(kBack);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ op = SelectObject(c.dc, pen), ob = SelectObject(c.dc, brush);
    Rectangle(c.dc, 0, 0, 4, 4);
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 3, 3), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 1, 2), RGB(0, 0, 255));
    SelectObject(c.dc, op);
    SelectObject(c.dc, ob);
    DeleteObject(pen);
    DeleteObject(brush);
}

// Every XOR-like mode and the focus rectangle undo themselves exactly, in every format.
TEST(GdiShapes, XorModesAndFocusRectRestoreEveryPixel)
{
    struct Format {
        int bpp;
        bool rgb565;
    };
    for (Format f : {Format{16, false}, Format{16, true}, Format{24, false}, Format{32, false}}) {
        for (int mode : {R2_NOT, R2_XORPEN, R2_NOTXORPEN, 0 /* focus rectangle */}) {
            SCOPED_TRACE(testing::Message() << f.bpp << " bpp, mode " << mode);
            GdiCanvas c(9, 7, f.bpp, true, f.rgb565);
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 9; ++x)
                    SetPixel(c.dc, x, y, RGB(x * 29, y * 37, (x * y * 13) & 255));
            const std::vector<COLORREF> before = c.Pixels();
            HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 100, 50));
            HGDIOBJ op = SelectObject(c.dc, pen);
            SelectObject(c.dc, GetStockObject(HOLLOW_BRUSH));
            const RECT r{1, 1, 8, 6};
            const POINT tri[] = {{0, 0}, {8, 3}, {2, 6}};
            auto draw = [&] {
                if (mode == 0) {
                    DrawFocusRect(c.dc, &r);
                } else {
                    Rectangle(c.dc, 1, 1, 8, 6);
                    Polygon(c.dc, tri, 3);
                }
            };
            if (mode)
                SetROP2(c.dc, mode);
            draw();
            EXPECT_NE(c.Pixels(), before);
            draw();
            EXPECT_EQ(c.Pixels(), before);
            SetROP2(c.dc, R2_COPYPEN);
            SelectObject(c.dc, op);
            DeleteObject(pen);
        }
    }
}

TEST(GdiShapes, FocusRectIsDotted)
{
    GdiCanvas c(6, 4);
    c.Fill(kBack);
    const RECT r{0, 0, 6, 4};
    DrawFocusRect(c.dc, &r);
    EXPECT_EQ(c.Map(kBack), (Rows{"#.#.#.", "....." "#", "#....." , ".#.#.#"}));
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(0, 0, 0));
}

TEST(GdiShapes, EdgesRaisedAndSunken)
{
    struct Case {
        UINT edge;
        COLORREF topLeftOuter, bottomRightOuter, topLeftInner, bottomRightInner;
    };
    const Case cases[] = {
        {EDGE_RAISED, EDGE_COLOR_LIGHT, EDGE_COLOR_DKSHADOW, EDGE_COLOR_HILIGHT, EDGE_COLOR_SHADOW},
        {EDGE_SUNKEN, EDGE_COLOR_SHADOW, EDGE_COLOR_HILIGHT, EDGE_COLOR_DKSHADOW, EDGE_COLOR_LIGHT},
    };
    for (const Case& e : cases) {
        GdiCanvas c(6, 6);
        c.Fill(RGB(1, 2, 3));
        RECT r{0, 0, 6, 6};
        ASSERT_TRUE(DrawEdge(c.dc, &r, e.edge, BF_RECT));
        EXPECT_EQ(GetPixel(c.dc, 0, 2), e.topLeftOuter);
        EXPECT_EQ(GetPixel(c.dc, 2, 0), e.topLeftOuter);
        EXPECT_EQ(GetPixel(c.dc, 5, 2), e.bottomRightOuter);
        EXPECT_EQ(GetPixel(c.dc, 2, 5), e.bottomRightOuter);
        EXPECT_EQ(GetPixel(c.dc, 1, 2), e.topLeftInner);
        EXPECT_EQ(GetPixel(c.dc, 4, 2), e.bottomRightInner);
        EXPECT_EQ(GetPixel(c.dc, 2, 2), RGB(1, 2, 3)) << "the middle is left alone";
    }
}

TEST(GdiShapes, HorizontalGradientUsesSixteenBitChannels)
{
    GdiCanvas c(4, 2);
    TRIVERTEX v[2] = {{0, 0, 0x0000, 0x8000, 0xFF00, 0}, {4, 2, 0xFF00, 0x8000, 0x0000, 0}};
    GRADIENT_RECT g{0, 1};
    ASSERT_TRUE(GradientFill(c.dc, v, 2, &g, 1, GRADIENT_FILL_RECT_H));
    const COLORREF row[] = {RGB(0, 128, 255), RGB(63, 128, 191), RGB(127, 128, 127), RGB(191, 128, 63)};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(GetPixel(c.dc, x, y), row[x]) << x << "," << y;
    GRADIENT_RECT bad{0, 2};
    EXPECT_FALSE(GradientFill(c.dc, v, 2, &bad, 1, GRADIENT_FILL_RECT_H));
}

// Fills, edges and gradients write whole rows in every format; the bytes are those of the per-pixel
// path for random rectangles partly outside the picture, clip regions, DC origins and colours.
TEST(GdiShapes, RowFillsMatchThePerPixelPath)
{
    struct Format {
        int bpp;
        bool rgb565;
    };
    const Format formats[] = {{8, false}, {16, false}, {16, true}, {24, false}, {32, false}};
    std::mt19937 rng(36);
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const auto color = [&] { return static_cast<COLORREF>(rng() & 0xFFFFFF); };
    const auto vertex = [&](int w, int h) {
        return TRIVERTEX{between(-8, w + 8), between(-8, h + 8), static_cast<COLOR16>(rng()), static_cast<COLOR16>(rng()),
                         static_cast<COLOR16>(rng()), 0};
    };
    using Op = std::function<void(HDC dc, int w, int h)>;
    const std::pair<const char*, Op> ops[] = {
        {"FillRect", [&](HDC dc, int w, int h) {
             const RECT r{between(-8, w), between(-8, h), between(-2, w + 8), between(-2, h + 8)};
             HBRUSH brush = CreateSolidBrush(color());
             FillRect(dc, &r, brush);
             DeleteObject(brush);
         }},
        {"DrawEdge", [&](HDC dc, int w, int h) {
             RECT r{between(-4, w), between(-4, h), between(0, w + 4), between(0, h + 4)};
             const UINT edges[] = {EDGE_RAISED, EDGE_SUNKEN, BDR_RAISEDOUTER, BDR_SUNKENINNER};
             DrawEdge(dc, &r, edges[between(0, 3)], static_cast<UINT>(between(0, 15)));
         }},
        {"GradientFill horizontal", [&](HDC dc, int w, int h) {
             TRIVERTEX v[4] = {vertex(w, h), vertex(w, h), vertex(w, h), vertex(w, h)};
             GRADIENT_RECT mesh[2] = {{0, 1}, {3, 2}};
             GradientFill(dc, v, 4, mesh, static_cast<ULONG>(between(1, 2)), GRADIENT_FILL_RECT_H);
         }},
        {"GradientFill vertical", [&](HDC dc, int w, int h) {
             TRIVERTEX v[4] = {vertex(w, h), vertex(w, h), vertex(w, h), vertex(w, h)};
             GRADIENT_RECT mesh[2] = {{1, 0}, {2, 3}};
             GradientFill(dc, v, 4, mesh, static_cast<ULONG>(between(1, 2)), GRADIENT_FILL_RECT_V);
         }},
    };
    for (const Format& f : formats)
        for (const auto& [name, op] : ops)
            for (int round = 0; round < 40; ++round) {
                SCOPED_TRACE(testing::Message() << f.bpp << (f.rgb565 ? " 5-6-5" : "") << ", " << name << ", round " << round);
                RandomDib dst(f.bpp, f.rgb565, round & 1, between(1, 70), between(1, 9), rng);
                const int w = dst.info.h.biWidth, h = std::abs(dst.info.h.biHeight);
                dst.dc->originX = between(-3, 3);
                dst.dc->originY = between(-3, 3);
                if (between(0, 1)) {
                    HRGN clip = CreateRectRgn(between(-2, w), between(-2, h), between(0, w + 2), between(0, h + 2));
                    SelectClipRgn(dst.dc, clip);
                    DeleteObject(clip);
                }
                const std::vector<BYTE> before(dst.bits, dst.bits + dst.bytes);
                const std::mt19937 saved = rng;
                op(dst.dc, w, h);
                const std::vector<BYTE> fast(dst.bits, dst.bits + dst.bytes);
                std::memcpy(dst.bits, before.data(), before.size());
                rng = saved;
                FastPathsOff off;
                op(dst.dc, w, h);
                ASSERT_EQ(std::vector<BYTE>(dst.bits, dst.bits + dst.bytes), fast);
            }
}

TEST(GdiShapes, ImageListDrawsTransparently)
{
    GdiCanvas strip(4, 1);
    SetPixel(strip.dc, 0, 0, RGB(1, 0, 0));
    SetPixel(strip.dc, 1, 0, RGB(255, 0, 153));
    SetPixel(strip.dc, 2, 0, RGB(255, 0, 153));
    SetPixel(strip.dc, 3, 0, RGB(2, 0, 0));
    HIMAGELIST list = ImageList_Create(2, 1, ILC_COLOR32 | ILC_MASK, 2, 2);
    ASSERT_EQ(ImageList_AddMasked(list, strip.bmp, RGB(255, 0, 153)), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    GdiCanvas dst(2, 1);
    dst.Fill(kBack);
    ASSERT_TRUE(ImageList_Draw(list, 1, dst.dc, 0, 0, ILD_TRANSPARENT));
    EXPECT_EQ(dst.Pixels(), (std::vector<COLORREF>{kBack, RGB(2, 0, 0)}));
    ASSERT_TRUE(ImageList_Draw(list, 0, dst.dc, 0, 0, ILD_NORMAL));
    EXPECT_EQ(dst.Pixels(), (std::vector<COLORREF>{RGB(1, 0, 0), RGB(255, 0, 153)}));
    EXPECT_FALSE(ImageList_Draw(list, 2, dst.dc, 0, 0, ILD_TRANSPARENT));
    ImageList_Destroy(list);
}

TEST(GdiShapes, ClipRegionLimitsDrawing)
{
    GdiCanvas c(4, 1);
    c.Fill(kBack);
    HRGN rgn = CreateRectRgn(1, 0, 3, 1);
    SelectClipRgn(c.dc, rgn);
    RECT all{0, 0, 4, 1};
    FillRect(c.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetPixel(c.dc, 0, 0), CLR_INVALID) << "outside the clip";
    SelectClipRgn(c.dc, nullptr);
    EXPECT_EQ(c.Map(kBack), (Rows{".##."}));
    EXPECT_TRUE(PtInRegion(rgn, 2, 0));
    EXPECT_FALSE(PtInRegion(rgn, 3, 0));
    EXPECT_TRUE(SetRectRgn(rgn, 0, 0, 1, 1));
    RECT box;
    EXPECT_EQ(GetRgnBox(rgn, &box), SIMPLEREGION);
    EXPECT_TRUE(EqualRect(&box, &all) == FALSE && box.right == 1);
    DeleteObject(rgn);
}

TEST(GdiShapes, RectangleHelpers)
{
    RECT a{0, 0, 10, 10}, b{5, 5, 15, 15}, out;
    EXPECT_TRUE(IntersectRect(&out, &a, &b));
    EXPECT_EQ(out.left, 5);
    EXPECT_EQ(out.right, 10);
    RECT far{20, 20, 30, 30};
    EXPECT_FALSE(IntersectRect(&out, &a, &far));
    EXPECT_TRUE(IsRectEmpty(&out));
    EXPECT_TRUE(UnionRect(&out, &a, &b));
    EXPECT_EQ(out.right, 15);
    EXPECT_TRUE(PtInRect(&a, POINT{0, 0}));
    EXPECT_FALSE(PtInRect(&a, POINT{10, 5})) << "right edge is outside";
    OffsetRect(&a, 2, 3);
    InflateRect(&a, 1, 1);
    RECT expect{1, 2, 13, 14};
    EXPECT_TRUE(EqualRect(&a, &expect));
    SetRect(&a, 4, 4, 4, 9);
    EXPECT_TRUE(IsRectEmpty(&a));
}

} // namespace
