// The start-up screen as the user sees it: the start-up scene "INITMUG" of the built basic6.mug
// with "LOADING..." and the orange bar, and the splash picture with its green bar. The bar's step
// numbering is fixed here by the drawn pixels at a few steps.
#include "support/BuildPaths.h"
#include "app/CMainFrame.h"
#include "base/Profile.h"
#include "base/mFile.h"
#include "mug/MugStage.h"
#include "platform/Display.h"
#include "platform/Gdi.h"
#include "platform/Window.h"
#include "support/IsolatedRuntime.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr COLORREF kOrange = RGB(0xD2, 0xA7, 0x00);
const std::string kReference = std::string(NAV_TEST_DATA_DIR) + "/startup/initmug_step10.png";

class StartupScreenTest : public ::testing::Test {
protected:
    StartupScreenTest() : m_scope(m_dir / "Quorvanel_PeLu")
    {
        fs::create_directories(m_dir / "Data");
        // The screen file (some 200 MB) is read only: a link to the build's, not a copy per test.
        fs::create_symlink(fs::path(NAV_BINARY_DIR) / "Data" / "basic6.mug", m_dir / "Data" / "basic6.mug");
        g_Profile.Init();
        m_display = Display::CreateHeadless();
        m_frame = new CMainFrame();
        EXPECT_TRUE(m_frame->CreateEx(0, WS_POPUP | WS_CLIPCHILDREN, RECT{0, 0, 800, 480}, nullptr));
        m_hwnd = m_frame->m_hWnd;
        m_display->SetMainWindow(m_hwnd);
        ShowWindow(m_hwnd, SW_SHOW);
        MSG msg;
        while (PeekMessage(&msg, m_hwnd, WM_USER_COMMAND, WM_USER_COMMAND, PM_REMOVE)) {
        } // the start-up command is not run: the test shows the screen step by step
    }
    ~StartupScreenTest() override
    {
        if (m_frame->m_pMugFile) {
            mFile::Close(m_frame->m_pMugFile);
            m_frame->m_pMugFile = nullptr;
        }
        g_MugStage.ReleaseAll();
        if (IsWindow(m_hwnd))
            DestroyWindow(m_hwnd);
    }
    // The start-up scene as the start-up command shows it without splash.bmp.
    void ShowInitScene()
    {
        m_frame->InitMug();
        g_MugStage.SetGroupVisible(u"INITMUG", 0, TRUE);
    }
    void Show(int step)
    {
        m_frame->ShowInitProgress(step);
        InvalidateRect(m_hwnd, nullptr, FALSE);
        UpdateWindow(m_hwnd);
    }
    COLORREF Pixel(int x, int y)
    {
        HDC dc = GetDC(nullptr);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(nullptr, dc);
        return c;
    }

    IsolatedRuntime m_runtime;
    TempDir m_dir;
    ProgramFolderScope m_scope;
    std::unique_ptr<Display> m_display;
    CMainFrame* m_frame = nullptr;
    HWND m_hwnd = nullptr;
};

TEST_F(StartupScreenTest, InitSceneBarGrowsOneTwentyThirdPlusOnePixelAStep)
{
    ShowInitScene();
    RECT bar{};
    ASSERT_TRUE(g_MugStage.GetObjectRect(u"INITMUG", 0, 3, &bar));
    ASSERT_EQ(bar.right - bar.left, 460); // a step is 460 / 23 + 1 = 21 pixels
    struct Case {
        int step;
        int right; // first column past the bar
    };
    const Case cases[] = {{0, 170}, {1, 191}, {5, 275}, {21, 611}, {22, 630}, {23, 630}};
    for (const Case& c : cases) {
        Show(c.step);
        EXPECT_EQ(m_frame->m_rcProgress.right, c.right) << c.step;
        EXPECT_EQ(m_frame->m_rcProgress.bottom - m_frame->m_rcProgress.top, 3);
        if (c.right > bar.left) {
            EXPECT_EQ(Pixel(bar.left, bar.top + 1), kOrange) << c.step;
            EXPECT_EQ(Pixel(c.right - 1, bar.top + 2), kOrange) << c.step;
        }
        EXPECT_NE(Pixel(c.right, bar.top + 1), kOrange) << c.step;
    }
}

TEST_F(StartupScreenTest, InitSceneMatchesItsReferencePicture)
{
    ShowInitScene();
    Show(10);
    const std::string shot = (m_dir / "startup.png").string();
    std::string error;
    ASSERT_TRUE(m_display->SaveScreenshot(shot, &error)) << error;
    if (std::getenv("NAV_WRITE_REFERENCE"))
        fs::copy_file(shot, kReference, fs::copy_options::overwrite_existing);

    auto read = [](const std::string& path, std::vector<png_byte>& rgb) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str()))
            return false;
        image.format = PNG_FORMAT_RGB;
        rgb.resize(PNG_IMAGE_SIZE(image));
        return image.width == 800 && image.height == 480 &&
               png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
    };
    std::vector<png_byte> got, want;
    ASSERT_TRUE(read(shot, got));
    ASSERT_TRUE(read(kReference, want)) << kReference;
    // Exact everywhere but in the text rectangles, where a font's version may move a pixel.
    auto inText = [](int x, int y) {
        return (x >= 260 && x < 541 && y >= 300 && y < 331) || (x >= 200 && x < 600 && y >= 300 && y < 331);
    };
    int differing = 0, textDiffering = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * 800 + x) * 3;
            if (got[i] != want[i] || got[i + 1] != want[i + 1] || got[i + 2] != want[i + 2])
                ++(inText(x, y) ? textDiffering : differing);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_LT(textDiffering, 400);
    // "LOADING..." is written in grey into (260, 308)-(541, 323).
    int grey = 0;
    for (int y = 308; y < 323; ++y)
        for (int x = 260; x < 541; ++x)
            grey += Pixel(x, y) == RGB(0x70, 0x70, 0x70);
    EXPECT_GT(grey, 20);
}

TEST_F(StartupScreenTest, SplashPictureIsStretchedAndItsBarIsAGreenGradientFromX5)
{
    // A 100 x 60 splash picture of one colour, stretched over the screen.
    fs::create_directories(m_dir / "UserData");
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 100, 60);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT all{0, 0, 100, 60};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 200));
    FillRect(dc, &all, blue);
    DeleteObject(blue);
    SelectObject(dc, old);
    DeleteDC(dc);
    m_frame->m_bmpSplash = bmp;
    GetObject(bmp, sizeof m_frame->m_bmSplash, &m_frame->m_bmSplash);
    m_frame->m_bSplashLoaded = 1;
    m_frame->m_bSplash = 0;

    Show(2); // the bar runs from x 5 to 37 + 33 x 2 = 103
    EXPECT_EQ(m_frame->m_rcProgress.left, 5);
    EXPECT_EQ(m_frame->m_rcProgress.right, 103);
    EXPECT_EQ(Pixel(799, 0), RGB(0, 0, 200));
    EXPECT_EQ(Pixel(0, 459), RGB(0, 0, 200));
    EXPECT_EQ(Pixel(5, 465), RGB(0, 0, 0));       // black at the left
    EXPECT_GT(GetGValue(Pixel(101, 465)), 0xF0);   // green at the right
    EXPECT_EQ(GetRValue(Pixel(101, 465)), 0);
    EXPECT_EQ(Pixel(103, 465), RGB(0, 0, 200));    // the picture after the bar
    EXPECT_EQ(m_frame->m_bmpSplash, nullptr) << "the picture is drawn once and freed";
    Show(3); // later paints renew only the bar over what the screen shows
    EXPECT_EQ(Pixel(400, 100), RGB(0, 0, 200));
    EXPECT_GT(GetGValue(Pixel(134, 465)), 0xF0);
}

} // namespace
