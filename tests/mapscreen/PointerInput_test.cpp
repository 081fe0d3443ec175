// Pointer input on the map screen: the press guard across the tick wrap, the notice screen, the
// open message box, the stage taking the press, the markers before the map, tap versus pan at 6
// and 7 px, and route-point moves answered by the (scripted) message box.
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "mapscreen/ActiveMenu.h"
#include "menus/base/CMsgBoxWnd.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "nav/CRouteSearch.h"
#include "support/FakeDebugConsole.h"
#include "support/IsolatedRuntime.h"
#include "support/ProfileSandbox.h"
#include "support/RecordingWindow.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

LPARAM At(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

// "MapMenu" with one stage object at (100, 100)-(200, 150) in group 4.
MugFileDesc MapScene()
{
    MugSceneDesc scene;
    scene.name = u"MapMenu";
    std::vector<MugGroupDesc> groups;
    for (BYTE g = 0; g < 5; ++g)
        groups.push_back(MugGroupOf(u"g", g, {}));
    groups[4].objects = {MugImage(u"button", 0, 100, 100, 200, 150)};
    scene.groups = groups;
    MugFileDesc file;
    file.scenes = {scene};
    return file;
}

class PointerInputTest : public ::testing::Test {
protected:
    PointerInputTest() : clock(100000), fakes(g_Modules)
    {
        g_Modules.LoadModules(MODULE_DISP | MODULE_VOICE | MODULE_MGDI);
        fakes.disp.project = [](const LonLat& p, POINT* pt) {
            *pt = POINT{p.lon, p.lat};
            return 1;
        };
        fakes.disp.unproject = [](int x, int y, LonLat* p) {
            *p = LonLat{x, y};
            return 1;
        };
        fakes.disp.carMark = RECT{380, 260, 420, 220}; // left, lower edge, right, upper edge
        fakes.disp.Script("HitTest", 0);
        MugStage::SetDrawInterface(&fakes.mgdi);
        EXPECT_EQ(g_MugStage.LoadMug(mug.Open(MapScene())), 1);
        g_MugStage.ShowScene(u"MapMenu");
        g_MugStage.SetGroupVisible(u"MapMenu", 4, TRUE);
        g_pMsgBox = MsgBoxCreate(parent.hwnd, 1248);
        frame.m_nStartupPhase = 2;
        frame.m_bSplash = 0;
        frame.m_bDisclaimer = 0;
        frame.m_nTrafficMode = 99;
        g_Profile.Byte(PS_FUNCTION, 3) = 1; // click sound 200
        g_RP.m_nActiveRoute = kNoRoute; // no route: a moved mark is asked about, not re-routed
    }
    ~PointerInputTest() override
    {
        int none = 0;
        MsgBoxScriptAnswers(&none, 0);
        MsgBoxDestroy(g_pMsgBox);
        g_pMsgBox = nullptr;
        g_RP.ClearAll(0);
        g_RP.m_nActiveRoute = kNoRoute;
        g_MugStage.ReleaseAll();
        MugStage::SetDrawInterface(nullptr);
        g_Modules.UnloadModules(MODULE_ALL);
    }
    void Press(int x, int y) { frame.OnLButtonDown(1, At(x, y)); }
    void Release(int x, int y) { frame.OnLButtonUp(0, At(x, y)); }
    void Tap(int x, int y, int rx, int ry)
    {
        Press(x, y);
        Release(rx, ry);
        clock.Advance(400);
    }
    // The frame's press and release handlers as a window's: the messages posted to it are
    // handled as the main window handles them, each with the time it was made.
    RecordingWindow::Hook FrameInput()
    {
        return [this](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
            if (m == WM_LBUTTONDOWN)
                return frame.OnLButtonDown(w, l);
            if (m == WM_LBUTTONUP)
                return frame.OnLButtonUp(w, l);
            return std::nullopt;
        };
    }
    int Calls(const std::string& op) const { return static_cast<int>(fakes.disp.CallsOf(op).size()); }

    IsolatedRuntime runtime;
    VirtualClock clock;
    ProfileSandbox sandbox;
    FakeEngineSet fakes;
    MugTestFile mug;
    RecordingWindow parent{WS_VISIBLE, nullptr, u"main"};
    CMainFrame frame;
};

TEST_F(PointerInputTest, PressGuardOf300MsOnUnsignedTicksAcrossTheWrap)
{
    struct Case {
        DWORD last, now;
        bool ignored;
    };
    const Case cases[] = {
        {1000, 1299, true},
        {1000, 1300, false},
        {0xFFFFFF00u, 0x00000010u, true},  // 272 ms across the wrap
        {0xFFFFFF00u, 0x0000002Cu, false}, // 300 ms across the wrap
    };
    for (const Case& c : cases) {
        Clock::SetVirtual(c.now, VirtualClock::kDefaultUtcMillis);
        frame.m_dwLastPressTick = c.last;
        frame.m_ptLastPress = POINT{402, 298}; // made there: a second press within the guard bounces
        frame.m_bMapPress = 0;
        Press(400, 300);
        EXPECT_EQ(frame.m_bIgnorePress != 0, c.ignored) << c.last << " -> " << c.now;
        EXPECT_EQ(frame.m_bMapPress != 0, !c.ignored);
        Release(400, 300);
        EXPECT_EQ(frame.m_bMapPress, 0u);
    }
    // Before the start-up sequence has ended every press is ignored.
    clock.Advance(1000);
    frame.m_nStartupPhase = 1;
    Press(400, 300);
    EXPECT_EQ(frame.m_bIgnorePress, 1u);
}

// Taps that waited in the queue while the frame was held by slow work are judged by when and where
// they were made, not by when the frame got to them: two taps 410 ms apart at one place, both queued
// behind a 300 ms hold, are both taken (the first one's release drops only the stale move after
// it, not the next tap); a second press 120 ms after the first near its place is a bounce and goes
// with its release; one as quick elsewhere on the screen is another tap.
TEST_F(PointerInputTest, TapsQueuedBehindAHeldFrameAreJudgedByWhenAndWhereTheyWereMade)
{
    RecordingWindow screen(WS_VISIBLE, nullptr, u"screen", FrameInput());
    FakeDebugConsole console;
    fakes.disp.Script("SetCenter", 1);
    frame.m_nGpsLevel = 2;
    struct Case {
        const char* what;
        DWORD gap;
        int x, y; // the second tap
        int taken;
    };
    const Case cases[] = {
        {"a hand's pace later at the same place", 410, 300, 300, 2},
        {"a bounce", 120, 303, 302, 1},
        {"as quick, elsewhere", 120, 500, 200, 2},
    };
    for (const Case& c : cases) {
        fakes.disp.ClearCalls();
        screen.Clear();
        console.Clear();
        frame.m_bCarSync = 1;
        const auto post = [&](UINT m, int x, int y) {
            PostMessage(screen.hwnd, m, m == WM_LBUTTONUP ? 0 : MK_LBUTTON, At(x, y));
        };
        post(WM_LBUTTONDOWN, 300, 300);
        post(WM_LBUTTONUP, 300, 300);
        post(WM_MOUSEMOVE, 330, 300); // stale: after the release
        clock.Advance(c.gap);
        post(WM_LBUTTONDOWN, c.x, c.y);
        post(WM_MOUSEMOVE, c.x + 2, c.y); // the second finger's own move
        post(WM_LBUTTONUP, c.x, c.y);
        clock.Advance(300); // the frame is held meanwhile
        WindowTesting::PumpUntilIdle();
        EXPECT_EQ(Calls("SetCenter"), c.taken) << c.what;
        EXPECT_EQ(frame.m_ptMapCursor.x, c.taken == 2 ? c.x : 300) << c.what;
        EXPECT_EQ(frame.m_bMapPress, 0u) << c.what;
        const auto moves = screen.Of(WM_MOUSEMOVE);
        ASSERT_EQ(moves.size(), 1u) << c.what << ": the stale move goes, the second tap's stays";
        EXPECT_EQ(moves[0].lParam, At(c.x + 2, c.y)) << c.what;
        EXPECT_EQ(console.WaitFor(u"{Pointer} press (303, 302) dropped: 120 ms after the last one there", c.taken == 1 ? 5000 : 0),
                  c.taken == 1)
            << c.what << ": a dropped press is logged";
        clock.Advance(1000);
    }
}

// A press is long by when it was made and let go: held 1.5 s on the map while the frame was held
// by slow work (the long-press timer never ticked), it is still a long press, which does not centre
// the map; let go sooner than the long press's 600 ms, it is a tap. A press held with the frame
// free is long by the timer's own ticks, as before.
TEST_F(PointerInputTest, APressHeldWhileTheFrameWasHeldIsLongByItsOwnTimes)
{
    RecordingWindow screen(WS_VISIBLE, nullptr, u"screen", FrameInput());
    fakes.disp.Script("SetCenter", 1);
    frame.m_hWnd = screen.hwnd; // the long-press timer is the window's, killed by the release
    g_pFrame = &frame;          // its ticks reach the frame
    struct Case {
        const char* what;
        DWORD held;
        bool frameFree; // the frame handles the press at once and the timer ticks
        bool tap;
    };
    const Case cases[] = {
        {"1.5 s, frame held", 1500, false, false},
        {"600 ms, frame held", 600, false, false},
        {"590 ms, frame held", 590, false, true},
        {"a quick tap, frame held", 80, false, true},
        {"1.5 s, frame free", 1400, true, false},
        {"a quick tap, frame free", 80, true, true},
    };
    for (const Case& c : cases) {
        fakes.disp.ClearCalls();
        frame.m_bCarSync = 1;
        PostMessage(screen.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(300, 300));
        if (c.frameFree) {
            WindowTesting::PumpUntilIdle();
            for (DWORD t = 0; t < c.held; t += 200) {
                clock.Advance(200);
                WindowTesting::PumpUntilIdle();
            }
        } else {
            clock.Advance(c.held);
        }
        PostMessage(screen.hwnd, WM_LBUTTONUP, 0, At(300, 300));
        clock.Advance(300); // the frame is held meanwhile
        WindowTesting::PumpUntilIdle();
        EXPECT_EQ(Calls("SetCenter"), c.tap ? 1 : 0) << c.what;
        EXPECT_EQ(g_bLongPress, 0u) << c.what << ": the release ends the long press";
        EXPECT_EQ(frame.m_bMapPress, 0u) << c.what;
        clock.Advance(1000);
    }
    g_pFrame = nullptr;
    frame.m_hWnd = nullptr;
}

// The stage's own guard (100 ms between two presses of one button) counts from when each press was
// made too: two taps on a button 410 ms apart, both queued behind a held frame, are both pressed.
int g_buttonPresses = 0;
void CountPress(const char16_t*, int, int, WORD, WORD, WORD)
{
    ++g_buttonPresses;
}

TEST_F(PointerInputTest, TwoTapsOnAButtonQueuedBehindAHeldFrameAreBothPressed)
{
    RecordingWindow screen(WS_VISIBLE, nullptr, u"screen", FrameInput());
    g_buttonPresses = 0;
    g_MugStage.m_pfnPress = &CountPress;
    for (int tap = 0; tap < 2; ++tap) {
        PostMessage(screen.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(150, 120));
        PostMessage(screen.hwnd, WM_LBUTTONUP, 0, At(150, 120));
        clock.Advance(410);
    }
    WindowTesting::PumpUntilIdle();
    g_MugStage.m_pfnPress = nullptr;
    EXPECT_EQ(g_buttonPresses, 2);
}

TEST_F(PointerInputTest, NoticeScreenCornerTapsAndTheTapThatEndsIt)
{
    frame.m_bDisclaimer = 1;
    frame.m_nStartupCount = 5;
    for (int i = 0; i < 3; ++i)
        Tap(10, 10, 40, 40);
    EXPECT_EQ(frame.m_nCornerTaps, 3);
    EXPECT_EQ(frame.m_bDisclaimerAccepted, 1u);
    EXPECT_EQ(frame.m_nStartupCount, 5) << "a corner release does not end the notice";
    Tap(10, 10, 41, 10);
    EXPECT_EQ(frame.m_nCornerTaps, 3) << "x 41 is outside the corner";
    EXPECT_EQ(frame.m_nStartupCount, 0) << "the next tick ends the notice";
    EXPECT_EQ(fakes.voice.CallsOf("PlayEffect"), std::vector<std::string>{"Voice.PlayEffect(200)"});
    EXPECT_EQ(frame.m_bMapPress, 0u);
}

TEST_F(PointerInputTest, OpenBoxStageObjectsAndMarkersComeBeforeTheMap)
{
    struct Case {
        const char* name;
        int x, y;
        bool boxOpen;
        bool carShown;
        bool mapPress;
    };
    const Case cases[] = {
        {"the map", 300, 300, false, false, true},
        {"the message box is open", 300, 300, true, false, false},
        {"a stage object takes the press", 150, 120, false, false, false},
        {"the car mark", 400, 240, false, true, false},
        {"beside the car mark", 300, 300, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowWindow(g_pMsgBox->m_hWnd, c.boxOpen ? SW_SHOW : SW_HIDE);
        fakes.disp.Script("HitTest", c.carShown ? 1 : 0);
        Press(c.x, c.y);
        EXPECT_EQ(frame.m_bMapPress != 0, c.mapPress);
        EXPECT_EQ(frame.m_bCarMarkPressed != 0, c.carShown && !c.mapPress);
        frame.m_bMapPress = 0;
        frame.m_bCarMarkPressed = 0;
        clock.Advance(400);
    }
    ShowWindow(g_pMsgBox->m_hWnd, SW_HIDE);
}

// The car mark's rectangle comes from the display as left, lower edge, right, upper edge, edges
// included; the open shortcut bar and a menu's live map leave the mark alone.
TEST_F(PointerInputTest, CarMarkHitByTheDisplaysRectangleUnlessTheBarIsOpen)
{
    ASSERT_NE(frame.m_pActiveMenu, nullptr);
    fakes.disp.Script("HitTest", 1);
    struct Case {
        const char* name;
        int x, y;
        bool barOpen, menuMap;
        bool hit;
    };
    const Case cases[] = {
        {"the middle", 400, 240, false, false, true},
        {"the upper left corner", 380, 220, false, false, true},
        {"the lower right corner", 420, 260, false, false, true},
        {"right of it", 421, 240, false, false, false},
        {"above it", 400, 219, false, false, false},
        {"below it", 400, 261, false, false, false},
        {"the shortcut bar is open", 400, 240, true, false, false},
        {"a menu shows the map", 400, 240, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.m_pActiveMenu->m_bActiveMenuOpen = c.barOpen ? 1 : 0;
        frame.m_bMenuMapView = c.menuMap ? 1 : 0;
        EXPECT_EQ(frame.IsCarMarkHit(c.x, c.y, 1), c.hit ? 1 : 0);
        EXPECT_EQ(frame.IsCarMarkHit(c.x, c.y, 0), c.hit ? 1 : 0) << "the release confirms the press";
        EXPECT_EQ(frame.m_bCarMarkPressed, 0u);
    }
    frame.m_pActiveMenu->m_bActiveMenuOpen = 0;
    frame.m_bMenuMapView = 0;
}

// A release on a marker is the marker's: the RTM icon before the car mark, the car mark before the
// map; without a fix during simulated driving the car mark's tap only tells so.
TEST_F(PointerInputTest, ReleaseOnAMarkerIsTheMarkersNotTheMaps)
{
    fakes.disp.Script("SetCenter", 1);
    frame.m_nTrafficMode = 0;
    frame.m_rtmMapSelected.lon = 300;
    frame.m_rtmMapSelected.lat = 225; // its icon stands 25 px above: around (300, 200)
    struct Case {
        const char* name;
        int x, y;
        bool carShown;
        const char16_t* box;  // the car mark's notice
        bool mapTap;
    };
    const Case cases[] = {
        {"the RTM icon", 300, 200, false, u"", false},
        {"the RTM icon with the car shown", 300, 200, true, u"", false},
        {"the car mark", 400, 240, true, u"모의주행 중에는\n지원되지 않는 기능입니다.", false},
        {"the bare map", 600, 400, true, u"", true},
    };
    frame.m_bSimulationStart = 1;
    frame.m_nGpsLevel = 6;
    const int no = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.disp.ClearCalls();
        fakes.voice.ClearCalls();
        g_pMsgBox->m_strText.clear();
        MsgBoxScriptAnswers(&no, 1);
        fakes.disp.Script("HitTest", c.carShown ? 1 : 0);
        Tap(c.x, c.y, c.x, c.y);
        EXPECT_EQ(g_pMsgBox->m_strText, c.box);
        EXPECT_EQ(Calls("SetCenter"), c.mapTap ? 1 : 0);
        EXPECT_EQ(fakes.voice.CallsOf("PlayEffect").empty(), c.mapTap) << "a marker clicks";
    }
    frame.m_bSimulationStart = 0;
    MsgBoxScriptAnswers(nullptr, 0);
}

TEST_F(PointerInputTest, ReleaseWithin6PxIsATapAnd7PxPans)
{
    fakes.disp.Script("SetCenter", 1);
    frame.m_nGpsLevel = 2; // a fix: the free map returns to the car
    struct Case {
        int dx, dy;
        bool tap;
    };
    const Case cases[] = {{0, 0, true}, {6, -6, true}, {-6, 6, true}, {7, 0, false}, {0, -7, false}, {40, 30, false}};
    for (const Case& c : cases) {
        fakes.disp.ClearCalls();
        frame.m_bCarSync = 1;
        Tap(300, 300, 300 + c.dx, 300 + c.dy);
        EXPECT_EQ(Calls("SetCenter"), c.tap ? 1 : 0) << c.dx << "," << c.dy;
        EXPECT_EQ(Calls("ScrollBy"), c.tap ? 0 : 1) << c.dx << "," << c.dy;
        if (!c.tap) {
            EXPECT_EQ(fakes.disp.CallsOf("ScrollBy")[0],
                      "Disp.ScrollBy(0," + std::to_string(c.dx) + "," + std::to_string(c.dy) + ",0)")
                << "the map follows the finger";
        } else {
            EXPECT_EQ(frame.m_ptMapCursor.x, 300 + c.dx) << "the tapped point becomes the cursor";
        }
        EXPECT_EQ(frame.m_bCarSync, 0u) << "the map is free";
        EXPECT_NE(frame.m_nMapReturnCount, -1) << "and returns to the car later";
    }
}

TEST_F(PointerInputTest, RoutePointMovesAskAndMoveOnYes)
{
    frame.m_nMapLevel = 8;
    fakes.disp.level = 8;
    const LonLat start{100, 300}, goal{600, 300};
    g_RP.SetStartPos(&start, 1);
    g_RP.SetGoalPos(&goal, 0, 0);
    struct Case {
        const char* name;
        LonLat mark;      // the mark grabbed (its point on the screen)
        POINT drop;
        int answer;
        const char16_t* question;
        bool goalMoved, startMoved;
    };
    const Case cases[] = {
        {"goal, no", goal, {650, 350}, 2, u"목적지를 이동하시겠습니까?", false, false},
        {"goal, yes", goal, {650, 350}, 1, u"목적지를 이동하시겠습니까?", true, false},
        {"start, yes", start, {150, 350}, 1, u"출발지를 이동하시겠습니까?", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LonLat goalBefore{}, startBefore{};
        g_RP.GetGoalPos(&goalBefore);
        g_RP.GetStartPos(&startBefore);
        MsgBoxScriptAnswers(&c.answer, 1);
        g_pMsgBox->m_strText.clear();
        Tap(c.mark.lon, c.mark.lat - 10, c.drop.x, c.drop.y);
        EXPECT_EQ(g_pMsgBox->m_strText, c.question);
        LonLat goalAfter{}, startAfter{};
        g_RP.GetGoalPos(&goalAfter);
        g_RP.GetStartPos(&startAfter);
        EXPECT_EQ(goalAfter.lon != goalBefore.lon, c.goalMoved);
        EXPECT_EQ(startAfter.lon != startBefore.lon, c.startMoved);
        if (c.goalMoved) {
            EXPECT_EQ(goalAfter.lon, c.drop.x);
        }
        EXPECT_EQ(frame.m_bRoutePointDrag, 0u);
        EXPECT_EQ(frame.m_bMapPress, 0u) << "a grabbed mark is no map press";
    }
    // At level 5 and below the marks cannot be grabbed: the press is a map press.
    fakes.disp.level = 5;
    frame.m_nMapLevel = 5;
    LonLat g{};
    g_RP.GetGoalPos(&g);
    Press(g.lon, g.lat - 10);
    EXPECT_EQ(frame.m_bRoutePointDrag, 0u);
    EXPECT_EQ(frame.m_bMapPress, 1u);
}

TEST_F(PointerInputTest, HeldWaypointIsSelectedThenDeletedByItsBadge)
{
    fakes.disp.level = 8;
    frame.m_nMapLevel = 8;
    const LonLat way{400, 300};
    g_RP.AddWaypointPos(&way, 0, 0, 0);
    Tap(400, 290, 415, 310); // within 20 x 30 px: select
    EXPECT_EQ(frame.m_nWaypointMarkState, 1);
    EXPECT_EQ(fakes.disp.CallsOf("SetRoutePointMark").back(), "Disp.SetRoutePointMark(2,400,300,1,0)");
    Tap(400, 290, 415, 240); // the delete badge: x - (400 + 15) below 17, y from 226 to 259
    EXPECT_EQ(frame.m_nWaypointMarkState, 0);
    EXPECT_EQ(g_RP.GetWaypointPos(0, nullptr), 0) << "the waypoint is gone";
}

} // namespace
