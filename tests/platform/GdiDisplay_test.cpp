#include "platform/Display.h"
#include "platform/Gdi.h"
#include "platform/display/KeyMap.h"
#include "support/RecordingWindow.h"
#include "support/TempDir.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

TEST(GdiDisplay, WindowDcsDrawOnTheTopLevelSurface)
{
    auto display = Display::CreateHeadless();
    RecordingWindow main;
    display->SetMainWindow(main.hwnd);
    RecordingWindow child(WS_CHILD | WS_VISIBLE, main.hwnd);
    MoveWindow(child.hwnd, 100, 50, 20, 10, FALSE);

    HBITMAP surface = GdiWindowSurface(main.hwnd);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(GdiWindowSurface(child.hwnd), surface);
    BITMAP bm{};
    ASSERT_TRUE(GetObject(surface, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 800);
    EXPECT_EQ(bm.bmHeight, 480);

    const unsigned generation = GdiSurfaceGeneration();
    HDC dc = GetDC(child.hwnd);
    ASSERT_NE(dc, nullptr);
    RECT all{-100, -100, 900, 900};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, red); // clipped to the child
    EXPECT_FALSE(DeleteDC(dc)) << "window DCs are released, not deleted";
    ReleaseDC(child.hwnd, dc);
    EXPECT_NE(GdiSurfaceGeneration(), generation);

    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetPixel(screen, 100, 50), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(screen, 119, 59), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(screen, 120, 59), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(screen, 99, 50), RGB(0, 0, 0));
    ReleaseDC(nullptr, screen);
    DeleteObject(red);
}

// A display back-end lends its own picture of the screen (the SDL window's): the main window then
// draws straight into it, with what it showed before, child windows too; a picture of another size
// is refused; when the loan ends the surface keeps what was drawn in a picture of its own, and a
// main window made while the loan runs draws in the lent picture from its first DC.
TEST(GdiDisplay, TheScreenDrawsInLentPixelsUntilTheLoanEnds)
{
    constexpr int kStride = 800 * 4 + 64; // rows padded, as a back-end's may be
    const auto pixel = [&](const std::vector<std::uint8_t>& lent, int x, int y) {
        std::uint32_t v;
        std::memcpy(&v, lent.data() + y * kStride + x * 4, 4);
        return v & 0xFFFFFF;
    };
    const auto fill = [](HWND hwnd, RECT r, COLORREF colour) {
        HDC dc = GetDC(hwnd);
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &r, brush);
        ReleaseDC(hwnd, dc);
        DeleteObject(brush);
    };
    const auto screenPixel = [](int x, int y) {
        HDC screen = GetDC(nullptr);
        const COLORREF c = GetPixel(screen, x, y);
        ReleaseDC(nullptr, screen);
        return c;
    };
    auto display = Display::CreateHeadless();
    {
        RecordingWindow main;
        display->SetMainWindow(main.hwnd);
        fill(main.hwnd, RECT{10, 10, 20, 20}, RGB(255, 0, 0));
        std::vector<std::uint8_t> lent(static_cast<std::size_t>(kStride) * 480, 0xAB);
        EXPECT_FALSE(GdiLendScreenPixels(lent.data(), kStride, 640, 480)) << "not the screen's size";
        EXPECT_FALSE(GdiScreenInLentPixels());
        ASSERT_TRUE(GdiLendScreenPixels(lent.data(), kStride, 800, 480));
        EXPECT_TRUE(GdiScreenInLentPixels());
        EXPECT_EQ(pixel(lent, 10, 10), 0xFF0000u) << "what the screen showed, copied in";
        EXPECT_EQ(pixel(lent, 9, 10), 0u);

        RecordingWindow child(WS_CHILD | WS_VISIBLE, main.hwnd);
        MoveWindow(child.hwnd, 100, 50, 20, 10, FALSE);
        fill(child.hwnd, RECT{0, 0, 5, 5}, RGB(0, 0, 255));
        EXPECT_EQ(pixel(lent, 100, 50), 0x0000FFu) << "the child drawn in the lent picture";
        EXPECT_EQ(screenPixel(100, 50), RGB(0, 0, 255));

        ASSERT_TRUE(GdiEndScreenLoan());
        EXPECT_FALSE(GdiScreenInLentPixels());
        std::fill(lent.begin(), lent.end(), 0);
        EXPECT_EQ(screenPixel(100, 50), RGB(0, 0, 255)) << "kept in the surface's own picture";
        EXPECT_EQ(screenPixel(10, 10), RGB(255, 0, 0));
    }
    {
        std::vector<std::uint8_t> lent(static_cast<std::size_t>(kStride) * 480, 0xAB);
        ASSERT_TRUE(GdiLendScreenPixels(lent.data(), kStride, 800, 480));
        RecordingWindow main;
        display->SetMainWindow(main.hwnd);
        fill(main.hwnd, RECT{0, 0, 800, 480}, RGB(0, 255, 0));
        EXPECT_TRUE(GdiScreenInLentPixels());
        EXPECT_EQ(pixel(lent, 799, 479), 0x00FF00u);
        ASSERT_TRUE(GdiEndScreenLoan());
        EXPECT_EQ(screenPixel(799, 479), RGB(0, 255, 0));
    }
    display->SetMainWindow(nullptr);
}

// Draws a scene on the screen, writes it to PNG and decodes the file again.
TEST(GdiDisplay, ScreenshotOfADrawnScene)
{
    auto display = Display::CreateHeadless();
    RecordingWindow main;
    display->SetMainWindow(main.hwnd);
    HDC dc = GetDC(main.hwnd);
    TRIVERTEX v[2] = {{0, 0, 0, 0, 0x8000, 0}, {800, 480, 0xFF00, 0xFF00, 0x8000, 0}};
    GRADIENT_RECT g{0, 1};
    GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_H);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ oldBrush = SelectObject(dc, blue);
    Rectangle(dc, 10, 10, 110, 60);
    SelectObject(dc, oldBrush);
    DeleteObject(blue);
    char error[256];
    if (GdiLoadFont(nullptr, error, sizeof error)) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        RECT r{0, 400, 800, 480};
        DrawText(dc, u"안녕하세요 내비게이션", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    ReleaseDC(main.hwnd, dc);

    TempDir dir;
    const std::string path = (dir / "screen.png").string();
    std::string err;
    ASSERT_TRUE(display->SaveScreenshot(path, &err)) << err;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    image.format = PNG_FORMAT_RGB;
    ASSERT_EQ(image.width, 800u);
    ASSERT_EQ(image.height, 480u);
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
    HDC screen = GetDC(nullptr);
    for (POINT p : {POINT{0, 0}, POINT{20, 20}, POINT{10, 10}, POINT{799, 479}, POINT{400, 200}}) {
        const COLORREF c = GetPixel(screen, p.x, p.y);
        const png_byte* px = &rgb[(static_cast<std::size_t>(p.y) * 800 + p.x) * 3];
        EXPECT_EQ(RGB(px[0], px[1], px[2]), c) << p.x << "," << p.y;
    }
    EXPECT_EQ(GetPixel(screen, 20, 20), RGB(0, 0, 255));
    ReleaseDC(nullptr, screen);
    EXPECT_FALSE(display->SaveScreenshot((dir / "missing/dir/x.png").string(), &err));
    EXPECT_FALSE(err.empty());
}

TEST(GdiDisplay, HostKeysMapToTheHeadUnitCodes)
{
    const LONG_PTR none = 9999;
    struct Case {
        int key;
        int mods;
        LONG_PTR code; // none: no device code
    };
    const Case cases[] = {
        {SDLK_F1, 0, -1},        {SDLK_F12, 0, -12},        {SDLK_F1, 1, -13},
        {SDLK_F12, 1, -24},      {SDLK_F1, 2, -25},         {SDLK_F6, 2, -30},
        {SDLK_F7, 2, none},      {SDLK_LEFT, 0, 37},        {SDLK_UP, 0, 38},
        {SDLK_RIGHT, 0, 39},     {SDLK_DOWN, 0, 40},        {SDLK_RETURN, 0, 13},
        {SDLK_ESCAPE, 0, -3},    {SDLK_KP_PLUS, 0, -1},     {SDLK_PAGEDOWN, 0, -2},
        {'a', 0, 'A'},           {'7', 0, '7'},             {SDLK_LALT, 0, none},
    };
    for (const Case& c : cases) {
        WPARAM code = 0;
        const bool mapped = KeyMap::Translate(c.key, c.mods, &code);
        EXPECT_EQ(mapped, c.code != none) << c.key;
        if (mapped) {
            EXPECT_EQ(static_cast<LONG_PTR>(code), c.code) << c.key << " mods " << c.mods;
        }
    }
}

} // namespace
