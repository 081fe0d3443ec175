// WM_PAINT of the main window: which of the ten cases paints, in their order, and the start notice
// with its pictures taking turns from run to run (read back from the window's pixels and from the
// saved settings file).
#include "app/CMainFrame.h"
#include "base/CResImage.h"
#include "base/JpegGlue.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/MapSceneFixture.h"
#include "modules/CModules.h"
#include "platform/Display.h"
#include "platform/Gdi.h"
#include "platform/Window.h"
#include "support/IsolatedRuntime.h"
#include "support/ProgramFolderScope.h"
#include "support/ResContainerWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The three notice pictures: 400 x 480 in one colour each.
constexpr COLORREF kPictures[3] = {RGB(200, 40, 40), RGB(40, 200, 40), RGB(40, 40, 200)};

std::vector<std::uint8_t> Jpeg(COLORREF colour)
{
    constexpr int kW = 400, kH = 480;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(kW) * kH * 3);
    for (std::size_t i = 0; i < bits.size(); i += 3) {
        bits[i] = GetBValue(colour);
        bits[i + 1] = GetGValue(colour);
        bits[i + 2] = GetRValue(colour);
    }
    BITMAPINFOHEADER header{40, kW, kH, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::size_t size = 0;
    std::uint8_t* jpeg = JpegEncodeDib(&header, bits.data(), &size, 95);
    std::vector<std::uint8_t> out(jpeg, jpeg + size);
    std::free(jpeg);
    return out;
}

// Full copies of the drawing surface to the window.
std::size_t SurfaceCopies(const FakeGraphics& g)
{
    const auto& calls = g.calls();
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), "StretchImage(0,0,800,480,0xCC0020)"));
}

bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 12 && std::abs(GetGValue(a) - GetGValue(b)) <= 12 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 12;
}

// A menu screen that notes each paint in a shared log.
class PaintedMenu : public IMenuScreen {
public:
    PaintedMenu(int id, std::vector<int>* log) : m_id(id), m_log(log) {}
    void SetOwner(HWND) override {}
    void Release() override {}
    void Enter(LPARAM) override {}
    void OnReturn(LPARAM) override {}
    void Leave() override {}
    void Paint(HDC) override { m_log->push_back(m_id); }
    int GetMenuId() override { return m_id; }
    LRESULT OnWidgetEvent(int, LPARAM, int) override { return -1; }
    void Redraw() override {}

private:
    int m_id;
    std::vector<int>* m_log;
};

class MapPaint : public testing::Test {
protected:
    MapPaint() : m_scope(m_dir.path() / "App"), m_fakes(g_Modules), m_scene(MapSceneSource::Basic6)
    {
        fs::create_directories(m_dir.path() / "Data");
        fs::create_directories(m_dir.path() / "UserData");
        g_Profile.Init();
        ProfileDefaults(g_Profile);
        g_Modules.LoadModules(MODULE_DAL | MODULE_DISP | MODULE_MGDI);
        m_res = std::make_unique<CResImage>();
        m_res->SetDataFolder(g_Profile.DataFolder()); // as the start-up gives it
        m_resWas = g_pResImage; // a frame's of an earlier test, given back at the end
        g_pResImage = m_res.get();
        m_display = Display::CreateHeadless();
        m_frame = new CMainFrame();
        EXPECT_TRUE(m_frame->CreateEx(0, WS_POPUP, RECT{0, 0, 800, 480}, nullptr));
        m_hwnd = m_frame->m_hWnd;
        m_display->SetMainWindow(m_hwnd);
        ShowWindow(m_hwnd, SW_SHOW);
        MSG msg;
        while (PeekMessage(&msg, m_hwnd, WM_USER_COMMAND, WM_USER_COMMAND, PM_REMOVE)) {
        } // the start-up command is not run
        // The drawing surface and the back buffer, as the start-up makes them.
        HDC window = GetDC(m_hwnd);
        m_surface = CreateCompatibleDC(window);
        m_surfaceBitmap = CreateCompatibleBitmap(window, 800, 480);
        m_oldSurface = SelectObject(m_surface, m_surfaceBitmap);
        m_fakes.mgdi.surface = m_surface;
        MugStage::SetDrawInterface(&m_fakes.mgdi);
        m_frame->m_dcDBuf = CreateCompatibleDC(window);
        m_frame->m_bmiDBuf = BITMAPINFOHEADER{40, 800, 480, 1, 24, BI_RGB, 800 * 480 * 3, 0, 0, 0, 0};
        BITMAPINFO info{};
        info.bmiHeader = m_frame->m_bmiDBuf;
        m_frame->m_hDibBitmap = CreateDIBSection(window, &info, DIB_RGB_COLORS, &m_frame->m_pDibBits, nullptr, 0);
        m_frame->m_hOldBitmap = static_cast<HBITMAP>(SelectObject(m_frame->m_dcDBuf, m_frame->m_hDibBitmap));
        ReleaseDC(m_hwnd, window);
        g_MugStage.ShowScene(u"MapMenu");
        m_frame->m_bSplash = 0;
        m_frame->m_nStartupPhase = 2;
    }
    ~MapPaint() override
    {
        for (IMenuScreen*& m : m_frame->m_pMenuTable)
            m = nullptr;
        m_frame->m_pCurMenu = nullptr;
        SelectObject(m_frame->m_dcDBuf, m_frame->m_hOldBitmap);
        DeleteObject(m_frame->m_hDibBitmap);
        DeleteDC(m_frame->m_dcDBuf);
        m_frame->m_dcDBuf = nullptr;
        m_frame->m_hDibBitmap = nullptr;
        m_frame->m_pDibBits = nullptr;
        g_pResImage = nullptr; // the shutdown deletes the one it finds
        if (IsWindow(m_hwnd))
            DestroyWindow(m_hwnd);
        SelectObject(m_surface, m_oldSurface);
        DeleteObject(m_surfaceBitmap);
        DeleteDC(m_surface);
        MugStage::SetDrawInterface(nullptr);
        g_Modules.m_bMapOpen = 0;
        g_Modules.UnloadModules(MODULE_ALL);
        g_pResImage = m_resWas;
    }
    void Paint()
    {
        InvalidateRect(m_hwnd, nullptr, FALSE);
        UpdateWindow(m_hwnd);
    }
    static COLORREF Pixel(int x, int y)
    {
        HDC dc = GetDC(nullptr);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(nullptr, dc);
        return c;
    }
    void WritePictures(const std::vector<std::vector<std::uint8_t>>& pictures)
    {
        std::vector<ResContainerEntry> entries;
        for (std::size_t i = 0; i < pictures.size(); ++i)
            entries.push_back({static_cast<std::uint32_t>(i), 0, pictures[i]});
        WriteBytes((m_dir.path() / "Data" / "Korea6.gib").string(), MakeResContainer(true, entries));
    }
    // The rotation index as the settings file holds it.
    BYTE SavedRotation()
    {
        CProfile saved;
        saved.Init();
        ProfileLoad(saved);
        return saved.Byte(PS_MISC, 69);
    }
    // A new run's frame state for the notice screen.
    void NewRun()
    {
        m_frame->m_nDisclaimerImage = -1;
        m_frame->m_bDisclaimer = 1;
        m_frame->m_bDisclaimerImageDrawn = 0;
    }

    IsolatedRuntime m_runtime;
    TempDir m_dir;
    ProgramFolderScope m_scope;
    FakeEngineSet m_fakes;
    MapSceneOnStage m_scene;
    std::unique_ptr<CResImage> m_res;
    CResImage* m_resWas = nullptr;
    std::unique_ptr<Display> m_display;
    CMainFrame* m_frame = nullptr;
    HWND m_hwnd = nullptr;
    HDC m_surface = nullptr;
    HBITMAP m_surfaceBitmap = nullptr;
    HGDIOBJ m_oldSurface = nullptr;
};

TEST_F(MapPaint, FirstMatchingCasePaints)
{
    ASSERT_TRUE(m_scene.Loaded());
    std::vector<int> painted;
    PaintedMenu parent(3, &painted), current(7, &painted);
    HBITMAP shutdown = nullptr;
    {
        HDC window = GetDC(m_hwnd);
        shutdown = CreateCompatibleBitmap(window, 800, 480);
        HDC memory = CreateCompatibleDC(window);
        HGDIOBJ old = SelectObject(memory, shutdown);
        RECT all{0, 0, 800, 480};
        HBRUSH brush = CreateSolidBrush(RGB(250, 0, 250));
        FillRect(memory, &all, brush);
        DeleteObject(brush);
        SelectObject(memory, old);
        DeleteDC(memory);
        ReleaseDC(m_hwnd, window);
    }
    const struct {
        const char* what;
        std::function<void(CMainFrame&)> given;
        bool mapDrawn;
        int noticeCopies; // full copies of the drawing surface
        std::vector<int> menus;
        COLORREF pixel; // at 10, 10; CLR_INVALID: not checked
    } kRows[] = {
        {"shutdown with the map open shows the kept screen",
         [&](CMainFrame& f) {
             g_Modules.m_bMapOpen = 1;
             f.m_bDestroy = 1;
             f.m_hShutdownScreen = shutdown;
             f.m_bDisclaimer = 1;
         },
         false, 0, {}, RGB(250, 0, 250)},
        {"shutdown before the map opened falls through", [](CMainFrame& f) { f.m_bDestroy = 1; }, true, 0, {},
         CLR_INVALID},
        {"the splash before anything else",
         [](CMainFrame& f) {
             f.m_bSplashPaint = 1;
             f.m_bDisclaimer = 1;
         },
         false, 0, {}, CLR_INVALID},
        {"the notice once the start-up has finished", [](CMainFrame& f) { f.m_bDisclaimer = 1; }, false, 1, {},
         CLR_INVALID},
        {"the notice during the start-up draws nothing",
         [](CMainFrame& f) {
             f.m_bDisclaimer = 1;
             f.m_nStartupPhase = 1;
         },
         false, 0, {}, CLR_INVALID},
        {"split screen draws the map strip", [](CMainFrame& f) { f.m_nScreenState = 3; }, true, 0, {}, CLR_INVALID},
        {"a menu over the map only redraws the map",
         [&](CMainFrame& f) {
             f.m_nScreenState = 5;
             f.m_nMenuDepth = 0;
             f.m_pCurMenu = &current;
         },
         true, 0, {}, CLR_INVALID},
        {"a menu over a menu paints the parent, then the menu",
         [&](CMainFrame& f) {
             f.m_nScreenState = 5;
             f.m_nMenuDepth = 1;
             f.m_nMenuStack[0] = 3;
             f.m_nMenuStack[1] = 7;
             f.m_pMenuTable[3] = &parent;
             f.m_pMenuTable[7] = &current;
             f.m_pCurMenu = &current;
         },
         false, 0, {3, 7}, CLR_INVALID},
        {"a menu screen with the map preview is drawn by the menu-screen paint",
         [&](CMainFrame& f) {
             f.m_nScreenState = 1;
             f.m_bMenuMapView = 1;
             f.m_pCurMenu = &current;
         },
         true, 0, {}, CLR_INVALID},
        {"the map screen", nullptr, true, 0, {}, CLR_INVALID},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        CMainFrame& f = *m_frame;
        f.m_bDestroy = 0;
        f.m_hShutdownScreen = nullptr;
        f.m_bSplash = f.m_bSplashPaint = f.m_bDisclaimer = 0;
        f.m_nStartupPhase = 2;
        f.m_nScreenState = 0;
        f.m_nMenuDepth = 0;
        f.m_pCurMenu = nullptr;
        f.m_bMenuMapView = 0;
        f.m_dwMenuShowTick = 1234;
        g_Modules.m_bMapOpen = 0;
        painted.clear();
        m_fakes.disp.ClearCalls();
        m_fakes.mgdi.ClearCalls();
        if (row.given)
            row.given(f);
        Paint();
        EXPECT_EQ(!m_fakes.disp.CallsOf("DrawMap").empty(), row.mapDrawn);
        EXPECT_EQ(SurfaceCopies(m_fakes.mgdi),
                  static_cast<std::size_t>(row.noticeCopies));
        EXPECT_EQ(painted, row.menus);
        if (row.pixel != CLR_INVALID) {
            EXPECT_EQ(Pixel(10, 10), row.pixel);
        }
        EXPECT_EQ(f.m_dwMenuShowTick, 0u);
    }
    m_frame->m_hShutdownScreen = nullptr;
    m_frame->m_bDestroy = 0;
    DeleteObject(shutdown);
}

TEST_F(MapPaint, BrowseModesArrangeTheRouteLabelBeforeTheMap)
{
    ASSERT_TRUE(m_scene.Loaded());
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        g_MugStage.SetObjectVisible(u"MapMenu", 4, 10, mode == 1);
        m_frame->m_nMapBrowseMode = mode;
        Paint();
        // Mode 1 runs the route-dropped step (4:10 hidden), mode 2 the route-taken step (shown).
        EXPECT_EQ(g_MugStage.IsObjectVisible(u"MapMenu", 4, 10) != 0, mode == 2);
    }
}

TEST_F(MapPaint, PlainNoticeWithoutThePictureSwitch)
{
    ASSERT_TRUE(m_scene.Loaded());
    WritePictures({Jpeg(kPictures[0])});
    g_Profile.Byte(PS_FUNCTION, 15) = 0;
    m_frame->m_bDisclaimer = 1;
    Paint();
    // "bg_agree_full" over the whole screen; no picture chosen, the rotation untouched.
    EXPECT_FALSE(Near(Pixel(600, 100), kPictures[0]));
    EXPECT_EQ(m_frame->m_nDisclaimerImage, -1);
    EXPECT_EQ(m_frame->m_bDisclaimerImageDrawn, 0u);
    EXPECT_EQ(g_Profile.Byte(PS_MISC, 69), 0);
}

TEST_F(MapPaint, NoticePicturesTakeTurnsFromRunToRun)
{
    ASSERT_TRUE(m_scene.Loaded());
    WritePictures({Jpeg(kPictures[0]), Jpeg(kPictures[1]), Jpeg(kPictures[2])});
    g_Profile.Byte(PS_FUNCTION, 15) = 1;
    const struct {
        int stored;
        int shown;
        int next;
    } kRuns[] = {{0, 0, 1}, {1, 1, 2}, {2, 2, 0}, {0, 0, 1}, {7, 0, 1}};
    for (const auto& run : kRuns) {
        SCOPED_TRACE(run.stored);
        g_Profile.Byte(PS_MISC, 69) = static_cast<BYTE>(run.stored);
        NewRun();
        Paint();
        EXPECT_EQ(m_frame->m_nDisclaimerImage, run.shown);
        EXPECT_EQ(m_frame->m_bDisclaimerImageDrawn, 1u);
        EXPECT_EQ(SavedRotation(), run.next);
        // The picture fills the right half from x = 400; "bg_agree" is left of it.
        EXPECT_TRUE(Near(Pixel(400, 100), kPictures[run.shown])) << std::hex << Pixel(400, 100);
        EXPECT_TRUE(Near(Pixel(799, 470), kPictures[run.shown]));
        EXPECT_FALSE(Near(Pixel(399, 100), kPictures[run.shown]));
        // A later paint of the same run shows the same picture and leaves the rotation.
        Paint();
        EXPECT_TRUE(Near(Pixel(600, 240), kPictures[run.shown]));
        EXPECT_EQ(g_Profile.Byte(PS_MISC, 69), run.next);
    }
}

TEST_F(MapPaint, NoticeWithoutUsablePictureIsThePlainOne)
{
    ASSERT_TRUE(m_scene.Loaded());
    g_Profile.Byte(PS_FUNCTION, 15) = 1;
    const struct {
        const char* what;
        std::function<void()> given;
    } kRows[] = {
        {"no picture file", [] {}},
        {"a picture that does not decode", [this] { WritePictures({{0xFF, 0xD8, 0x00, 0x01, 0x02}}); }},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        fs::remove(m_dir.path() / "Data" / "Korea6.gib");
        row.given();
        g_Profile.Byte(PS_MISC, 69) = 2;
        NewRun();
        m_fakes.mgdi.ClearCalls();
        Paint();
        EXPECT_EQ(SurfaceCopies(m_fakes.mgdi), 1u);
        EXPECT_EQ(m_frame->m_bDisclaimerImageDrawn, 0u);
        EXPECT_EQ(SavedRotation(), 0); // still advanced (and wrapped) on the first paint
    }
}

} // namespace

// The map's names are laid out clear of the panels and keys drawn over the map: each map drawing
// first tells the display the rectangles of those shown (the safety-alert panel over the map, the
// map keys), never those of a hidden object nor of a popup.
TEST_F(MapPaint, TheDisplayIsToldWhatThePanelsCover)
{
    ASSERT_TRUE(m_scene.Loaded());
    const auto rectOf = [](int g, int o) {
        RECT r{};
        EXPECT_TRUE(g_MugStage.GetObjectRect(u"MapMenu", g, o, &r));
        return r;
    };
    const auto told = [this](const RECT& r) {
        return std::any_of(m_fakes.disp.covered.begin(), m_fakes.disp.covered.end(), [&](const RECT& c) {
            return c.left == r.left && c.top == r.top && c.right == r.right && c.bottom == r.bottom;
        });
    };
    g_MugStage.SetGroupVisible(u"MapMenu", 0, TRUE);
    g_MugStage.SetObjectRangeVisible(u"MapMenu", 0, 0, 39, FALSE);
    g_MugStage.SetObjectRangeVisible(u"MapMenu", 0, 11, 15, TRUE); // the alert panel with its camera
    g_MugStage.SetGroupVisible(u"MapMenu", 4, TRUE);
    g_MugStage.SetObjectRangeVisible(u"MapMenu", 4, 0, 43, FALSE);
    g_MugStage.SetObjectVisible(u"MapMenu", 4, 5, TRUE); // a zoom key
    g_MugStage.SetObjectVisible(u"MapMenu", 4, 23, TRUE); // shown, but lays nothing over the map
    g_MugStage.SetGroupVisible(u"MapMenu", 5, TRUE);     // the point popup
    m_frame->m_nScreenState = 0;
    m_frame->RedrawMap(1);
    EXPECT_TRUE(told(rectOf(0, 11)));
    EXPECT_TRUE(told(rectOf(0, 12)));
    EXPECT_TRUE(told(rectOf(4, 5)));
    EXPECT_FALSE(told(rectOf(0, 10))); // hidden
    EXPECT_FALSE(told(rectOf(4, 6)));  // hidden
    EXPECT_FALSE(told(rectOf(4, 23))) << "the names under an object that draws nothing are read";
    for (int o = 0; o < g_MugStage.GetObjectCount(u"MapMenu", 5); ++o) {
        if (g_MugStage.IsObjectVisible(u"MapMenu", 5, o)) {
            EXPECT_FALSE(told(rectOf(5, o))) << "point popup object " << o;
        }
    }
    // Hidden again, the panel no longer keeps the map's names away.
    g_MugStage.SetObjectRangeVisible(u"MapMenu", 0, 11, 15, FALSE);
    m_frame->RedrawMap(1);
    EXPECT_FALSE(told(rectOf(0, 11)));
    EXPECT_TRUE(told(rectOf(4, 5)));
    // A menu showing the live map in its own rectangle: the map screen's keys are not over it.
    m_frame->m_nScreenState = 1;
    m_frame->ComposeMapFrame(0);
    EXPECT_TRUE(m_fakes.disp.covered.empty());
    m_frame->m_nScreenState = 0;
}
