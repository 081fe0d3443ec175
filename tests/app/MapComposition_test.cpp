// The map screen's composition: the display's map in the back buffer, the stage over it, the
// drawing surface handed back, and the window given the result in one copy; while dragged only the
// drag group is drawn over the shifted map.
#include "app/CMainFrame.h"
#include "app/FrameFixture.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "platform/Display.h"
#include "platform/Gdi.h"
#include "platform/Window.h"
#include "support/IsolatedRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr COLORREF kMapColour = RGB(0x20, 0x60, 0xC0);
constexpr COLORREF kStageColour = RGB(0xF0, 0x10, 0x10);
// A test double of the drawing engine has no surface: the back buffer is the canvas, and the
// real engine's pixels are checked end to end (tests/main).

// A map scene whose group 0 holds one filled button at (100, 100)-(200, 150).
MugFileDesc MapScene()
{
    MugObjectDesc button = MugButton(u"btn_test", 0, 100, 100, 200, 150);
    button.filled = 1;
    button.behavior = 4; // a rectangle, drawn through the drawing engine
    button.fillColor = kStageColour;
    button.borderColor = kStageColour;
    // Object 3 is the stamp of the user points (hidden until one is drawn).
    std::vector<MugObjectDesc> objects = {button};
    for (BYTE n = 1; n <= 3; ++n) {
        MugObjectDesc stamp = MugButton(u"icon_point", n, 0, 0, 20, 20);
        stamp.behavior = 0;
        objects.push_back(stamp);
    }
    MugSceneDesc scene;
    scene.name = u"MapMenu";
    scene.groups = {MugGroupOf(u"grp0", 0, objects)};
    MugFileDesc file;
    file.scenes = {scene};
    return file;
}

class MapCompositionTest : public ::testing::Test {
protected:
    MapCompositionTest() : fakes(g_Modules)
    {
        g_Modules.LoadModules(MODULE_DISP | MODULE_MGDI);
        fakes.disp.fillDib = 0x00C06020; // 0x00BBGGRR of kMapColour
        display = Display::CreateHeadless();
        EXPECT_TRUE(frame->CreateEx(0, WS_POPUP, RECT{0, 0, 800, 480}, nullptr));
        display->SetMainWindow(frame->m_hWnd);
        ShowWindow(frame->m_hWnd, SW_SHOW);
        MSG msg;
        while (PeekMessage(&msg, frame->m_hWnd, WM_USER_COMMAND, WM_USER_COMMAND, PM_REMOVE)) {
        }
        // The back buffer as the start-up makes it.
        HDC windowDc = GetDC(frame->m_hWnd);
        frame->m_dcDBuf = CreateCompatibleDC(windowDc);
        frame->m_bmiDBuf = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 800, 480, 1, 24, BI_RGB, 800 * 480 * 3};
        BITMAPINFO info{};
        info.bmiHeader = frame->m_bmiDBuf;
        frame->m_hDibBitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &frame->m_pDibBits, nullptr, 0);
        frame->m_hOldBitmap = static_cast<HBITMAP>(SelectObject(frame->m_dcDBuf, frame->m_hDibBitmap));
        ReleaseDC(frame->m_hWnd, windowDc);
        MugStage::SetDrawInterface(&fakes.mgdi);
        EXPECT_EQ(g_MugStage.LoadMug(mug.Open(MapScene())), 1);
        EXPECT_EQ(g_MugStage.ShowScene(u"MapMenu"), 1);
        g_MugStage.SetGroupVisible(u"MapMenu", 0, TRUE);
        g_MugStage.SetObjectVisible(u"MapMenu", 0, 0, TRUE);
        frame->m_nStartupPhase = 2;
        frame->m_bSplash = 0;
        frame->m_bDisclaimer = 0;
    }
    ~MapCompositionTest() override
    {
        g_MugStage.ReleaseAll();
        MugStage::SetDrawInterface(nullptr);
        SelectObject(frame->m_dcDBuf, frame->m_hOldBitmap);
        DeleteObject(frame->m_hDibBitmap);
        DeleteDC(frame->m_dcDBuf);
        frame->m_dcDBuf = nullptr;
        frame->m_pDibBits = nullptr;
        if (IsWindow(frame->m_hWnd))
            DestroyWindow(frame->m_hWnd);
        g_Modules.UnloadModules(MODULE_ALL);
    }
    static COLORREF Screen(int x, int y)
    {
        HDC dc = GetDC(nullptr);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(nullptr, dc);
        return c;
    }
    COLORREF Back(int x, int y) const { return GetPixel(frame->m_dcDBuf, x, y); }
    long Index(const std::string& line) const
    {
        const auto it = std::find(fakes.log.begin(), fakes.log.end(), line);
        return it == fakes.log.end() ? -1 : it - fakes.log.begin();
    }

    IsolatedRuntime runtime;
    FakeEngineSet fakes;
    MugTestFile mug;
    std::unique_ptr<Display> display;
    CMainFrame* frame = new CMainFrame(); // deleted with its window
};

TEST_F(MapCompositionTest, MapThenStageThenSurfaceThenOneCopyToTheWindow)
{
    // The display engine reports a new picture, so the overlays and the stage go over it again.
    fakes.disp.Script("DrawMap", 1);
    InvalidateRect(frame->m_hWnd, nullptr, FALSE);
    UpdateWindow(frame->m_hWnd);
    // The map in the back buffer and, by one copy, on the screen.
    EXPECT_EQ(Back(50, 50), kMapColour);
    EXPECT_EQ(Screen(50, 50), kMapColour);
    EXPECT_EQ(Screen(799, 479), kMapColour);
    // The layers in order: the map, the surface taken, the stage's rectangle drawn on it, the
    // surface handed back.
    const long map = Index("Disp.DrawMap(0,ptr)");
    const long surface = Index("MGDI.GetSurfaceDC()");
    const long stage = Index("MGDI.FillRect(100,100,200,150,1)");
    const long released = Index("MGDI.ReleaseSurfaceDC(null)");
    ASSERT_NE(map, -1);
    ASSERT_NE(stage, -1);
    ASSERT_NE(released, -1);
    EXPECT_LT(map, surface);
    EXPECT_LT(surface, stage);
    EXPECT_LT(stage, released);
    // One composition a paint: the map drawn once.
    EXPECT_EQ(fakes.disp.CallsOf("DrawMap").size(), 1u);
}

TEST_F(MapCompositionTest, NothingIsComposedUnderTheStartNoticeOrAMenu)
{
    frame->m_bDisclaimer = 1;
    InvalidateRect(frame->m_hWnd, nullptr, FALSE);
    UpdateWindow(frame->m_hWnd);
    frame->DrawMapScreen(1);
    EXPECT_TRUE(fakes.disp.CallsOf("DrawMap").empty());
    frame->m_bDisclaimer = 0;
    frame->m_nScreenState = 1;
    InvalidateRect(frame->m_hWnd, nullptr, FALSE);
    UpdateWindow(frame->m_hWnd);
    EXPECT_TRUE(fakes.disp.CallsOf("DrawMap").empty());
}

TEST_F(MapCompositionTest, DragStartsBeyondFiftyPixelsAndFollowsThePointer)
{
    SendMessage(frame->m_hWnd, WM_LBUTTONDOWN, 1, (240 << 16) | 400);
    ASSERT_EQ(frame->m_bMapPress, 1u);
    SendMessage(frame->m_hWnd, WM_MOUSEMOVE, 1, (240 << 16) | 350);
    EXPECT_EQ(frame->m_bMapDragged, 0u) << "50 pixels do not start a drag";
    SendMessage(frame->m_hWnd, WM_MOUSEMOVE, 1, (240 << 16) | 349);
    EXPECT_EQ(frame->m_bMapDragged, 1u) << "51 do";
    EXPECT_EQ(fakes.disp.CallsOf("GetDragState").size(), 1u);
    EXPECT_NE(Index("MGDI.SetDrawMode(1)"), -1);
    EXPECT_NE(Index("MGDI.DrawDragImage(-51,0)"), -1);
    fakes.disp.ClearCalls();
    SendMessage(frame->m_hWnd, WM_LBUTTONUP, 1, (240 << 16) | 349);
    EXPECT_EQ(frame->m_bMapDragged, 0u);
    EXPECT_EQ(frame->m_bCarSync, 0u) << "the map stays where it was put";
    EXPECT_EQ(fakes.disp.CallsOf("DrawMap").size(), 1u) << "drawn whole again";
}

// User points from map level 5, inside the view, with their icon (19 for icons 30 and above).
TEST_F(MapCompositionTest, UserPointsFromLevelFiveWithTheirIcons)
{
    fakes.disp.area = RECT{0, 0, 1000, 1000};
    fakes.disp.project = [](const LonLat& p, POINT* pt) {
        *pt = POINT{p.lon / 2, p.lat / 2};
        return 1;
    };
    UserPointItem inside{35, u"집", 200, 300};
    UserPointItem outside{4, u"회사", 5000, 300};
    frame->m_lstUserPoint = {&inside, &outside};
    HDC memdc = CreateCompatibleDC(frame->m_dcDBuf);
    fakes.disp.Script("GetLevel", 4);
    frame->DrawUserPoints(frame->m_dcDBuf, memdc, fakes.disp.area);
    EXPECT_TRUE(fakes.disp.CallsOf("MapToScreen").empty()) << "not at level 4";
    fakes.disp.Script("GetLevel", 5);
    frame->DrawUserPoints(frame->m_dcDBuf, memdc, fakes.disp.area);
    EXPECT_EQ(fakes.disp.CallsOf("MapToScreen").size(), 1u) << "the point inside the view";
    MugObject* stamp = g_MugStage.GetObject(u"MapMenu", 0, 3);
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->GetImageIndex(), 19);
    RECT r{};
    g_MugStage.GetObjectRect(u"MapMenu", 0, 3, &r);
    EXPECT_EQ((r.left + r.right) / 2, 100);
    EXPECT_EQ((r.top + r.bottom) / 2, 150) << "centred on the point";
    EXPECT_FALSE(stamp->IsVisible()) << "only a stamp";
    DeleteDC(memdc);
    frame->m_lstUserPoint.clear();
}

} // namespace
