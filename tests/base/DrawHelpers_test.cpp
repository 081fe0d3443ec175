#include "base/DrawHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/Clock.h"
#include "platform/Display.h"
#include "support/RecordingWindow.h"
#include "support/VirtualClock.h"

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace draw_helpers_test {

namespace {

// A small 32-bit memory surface filled with one colour.
struct Canvas {
    Canvas(int w, int h, COLORREF fill) : width(w), height(h)
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, w, h);
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, w, h};
        HBRUSH brush = CreateSolidBrush(fill);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    int width, height;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

// A bitmap of w x h from rows of colours.
HBITMAP MakeBitmap(const std::vector<std::vector<COLORREF>>& rows)
{
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP b = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ old = SelectObject(dc, b);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetPixel(dc, x, y, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
    SelectObject(dc, old);
    DeleteDC(dc);
    return b;
}

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kKey = RGB(255, 0, 153);

}  // namespace

TEST(DrawHelpers, DrawFrameRect)
{
    const struct {
        BOOL hollow;
        int penWidth;
        POINT probe;
        COLORREF want;
    } cases[] = {
        {FALSE, 1, {2, 2}, kBlue},  {FALSE, 1, {7, 5}, kBlue},  {FALSE, 1, {5, 5}, kRed},
        {FALSE, 1, {8, 8}, kWhite}, {FALSE, 1, {1, 1}, kWhite}, {TRUE, 1, {2, 2}, kBlue},
        {TRUE, 1, {5, 5}, kWhite},  {FALSE, 2, {1, 1}, kBlue},  {FALSE, 2, {6, 6}, kBlue},
        {FALSE, 2, {3, 3}, kRed},
    };
    for (const auto& c : cases) {
        Canvas canvas(10, 10, kWhite);
        const HGDIOBJ pen = GetCurrentObject(canvas.dc, OBJ_PEN);
        const HGDIOBJ brush = GetCurrentObject(canvas.dc, OBJ_BRUSH);
        const RECT rect{2, 2, 8, 8};
        DrawFrameRect(canvas.dc, &rect, kRed, kBlue, c.penWidth, c.hollow);
        EXPECT_EQ(GetPixel(canvas.dc, c.probe.x, c.probe.y), c.want)
            << c.hollow << " width " << c.penWidth << " at " << c.probe.x << "," << c.probe.y;
        EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), pen);
        EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_BRUSH), brush);
    }
}

// The key colour is left out; the source may be stretched; the auto form keys on pixel (0, 0).
TEST(DrawHelpers, DrawTransparentBitmap)
{
    HBITMAP source = MakeBitmap({{kKey, kRed}, {kBlue, kKey}});
    {
        Canvas canvas(6, 4, kWhite);
        EXPECT_TRUE(DrawTransparentBitmap(source, canvas.dc, 1, 1, 2, 2, 0, 0, 2, 2, kKey));
        const struct {
            int x, y;
            COLORREF want;
        } cases[] = {{1, 1, kWhite}, {2, 1, kRed}, {1, 2, kBlue}, {2, 2, kWhite}, {0, 0, kWhite}, {3, 1, kWhite}};
        for (const auto& c : cases)
            EXPECT_EQ(GetPixel(canvas.dc, c.x, c.y), c.want) << c.x << "," << c.y;
    }
    {
        Canvas canvas(6, 4, kWhite);
        EXPECT_TRUE(DrawTransparentBitmap(source, canvas.dc, 0, 0, 4, 4, 0, 0, 2, 2, kKey));
        EXPECT_EQ(GetPixel(canvas.dc, 3, 0), kRed);
        EXPECT_EQ(GetPixel(canvas.dc, 2, 1), kRed);
        EXPECT_EQ(GetPixel(canvas.dc, 0, 3), kBlue);
        EXPECT_EQ(GetPixel(canvas.dc, 1, 1), kWhite);
        EXPECT_EQ(GetPixel(canvas.dc, 3, 3), kWhite);
    }
    {
        HBITMAP redKeyed = MakeBitmap({{kRed, kBlue}, {kRed, kKey}});
        Canvas canvas(2, 2, kWhite);
        EXPECT_TRUE(DrawTransparentBitmapAuto(redKeyed, canvas.dc, 0, 0, 2, 2, 0, 0, 2, 2));
        EXPECT_EQ(GetPixel(canvas.dc, 0, 0), kWhite);
        EXPECT_EQ(GetPixel(canvas.dc, 0, 1), kWhite);
        EXPECT_EQ(GetPixel(canvas.dc, 1, 0), kBlue);
        EXPECT_EQ(GetPixel(canvas.dc, 1, 1), kKey);
        DeleteObject(redKeyed);
    }
    DeleteObject(source);
}

// Each of the ten outlines is on the screen while the animation waits and gone afterwards; the
// end rectangle itself is never drawn.
TEST(DrawHelpers, ZoomRectAnimation)
{
    auto display = Display::CreateHeadless();
    RecordingWindow main;
    display->SetMainWindow(main.hwnd);
    const COLORREF background = RGB(10, 20, 30);
    {
        HDC screen = GetDC(nullptr);
        RECT all{0, 0, 800, 480};
        HBRUSH brush = CreateSolidBrush(background);
        FillRect(screen, &all, brush);
        DeleteObject(brush);
        ReleaseDC(nullptr, screen);
    }
    // On every wait: the columns of row 240 that differ from the background.
    struct Seen {
        std::vector<std::vector<int>> rows;
        COLORREF background;
    } seen{{}, background};
    VirtualClock clock;
    const int listener = Clock::AddListener(
        [](void* context) {
            auto* s = static_cast<Seen*>(context);
            HDC screen = GetDC(nullptr);
            std::vector<int> changed;
            for (int x = 0; x < 800; ++x)
                if (GetPixel(screen, x, 240) != s->background)
                    changed.push_back(x);
            ReleaseDC(nullptr, screen);
            s->rows.push_back(changed);
        },
        &seen);
    const RECT start{100, 100, 300, 300};
    const RECT end{0, 0, 800, 480};
    ZoomRectAnimation(nullptr, &start, &end, 5);
    Clock::RemoveListener(listener);

    ASSERT_EQ(seen.rows.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        const int left = 100 - 10 * k;
        const int right = 300 + 50 * k;
        const std::vector<int>& xs = seen.rows[static_cast<std::size_t>(k)];
        ASSERT_FALSE(xs.empty()) << "step " << k;
        // The two vertical edges, each a pen (2 px) wide, around left and right.
        EXPECT_LE(xs.size(), 4u) << "step " << k;
        EXPECT_LE(std::abs(xs.front() - left), 2) << "step " << k;
        EXPECT_LE(std::abs(xs.back() - right), 2) << "step " << k;
        EXPECT_NE(xs.front(), 0) << "the end rectangle is never drawn";
    }
    HDC screen = GetDC(nullptr);
    int changed = 0;
    for (int y = 0; y < 480; y += 3)
        for (int x = 0; x < 800; ++x)
            changed += GetPixel(screen, x, y) != background;
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(changed, 0) << "every outline is erased";
}

} // namespace draw_helpers_test
