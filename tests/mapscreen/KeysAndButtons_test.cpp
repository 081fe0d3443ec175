// The hardware keys, the map buttons, the route menu, the bottom bar and the held zoom repeat of the
// map screen, over recording engine fakes and a uniform map scene.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "base/ByteOrder.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "nav/CNavi.h"
#include "nav/CRouteSearch.h"
#include "support/IsolatedRuntime.h"
#include "support/ProfileSandbox.h"
#include "support/RecordingWindow.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char16_t* kMap = u"MapMenu";

MugFileDesc Scenes()
{
    MugFileDesc file;
    file.scenes = {MugGridScene(kMap, 30, 45)};
    return file;
}

// A menu that records the keys it is given.
class KeyMenu : public IMenuScreen {
public:
    void SetOwner(HWND) override {}
    void Release() override {}
    void Enter(LPARAM) override {}
    void OnReturn(LPARAM) override {}
    void Leave() override {}
    void Paint(HDC) override {}
    int GetMenuId() override { return 16; }
    LRESULT OnWidgetEvent(int, LPARAM, int) override { return -1; }
    void Redraw() override {}
    int OnKeyDown(int key) override
    {
        keys.push_back(key);
        return -1;
    }
    std::vector<int> keys;
};

class KeysAndButtonsTest : public ::testing::Test {
protected:
    KeysAndButtonsTest() : fakes(g_Modules)
    {
        g_Modules.LoadModules(MODULE_DISP | MODULE_VOICE | MODULE_RG | MODULE_TPEG);
        EXPECT_EQ(g_MugStage.LoadMug(mug.Open(Scenes())), 1);
        g_MugStage.ShowScene(kMap);
        frame.m_hWnd = window.hwnd;
        frame.m_nStartupPhase = 2;
        frame.m_bDisclaimerAccepted = 1;
        frame.m_dwLastKeyTick = GetTickCount() - 1000;
        g_RP.m_nActiveRoute = kNoRoute;
        listener.SetHook([this](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
            if (m == GetBroadcastMessage())
                events.push_back({static_cast<int>(w), static_cast<int>(l)});
            return std::nullopt;
        });
    }
    ~KeysAndButtonsTest() override
    {
        frame.m_hWnd = nullptr;
        g_MugStage.ReleaseAll();
        g_Modules.UnloadModules(MODULE_ALL);
    }
    void Key(int key) { frame.OnKeyDown(static_cast<WPARAM>(static_cast<LONG_PTR>(key)), 0); }
    int Scrolls() const { return static_cast<int>(fakes.disp.CallsOf("ScrollBy").size()); }
    std::vector<std::pair<int, int>> Broadcasts()
    {
        WindowTesting::PumpUntilIdle();
        auto out = events;
        events.clear();
        return out;
    }

    IsolatedRuntime runtime;
    VirtualClock clock;
    ProfileSandbox sandbox;
    FakeEngineSet fakes;
    MugTestFile mug;
    RecordingWindow window{0, nullptr, u"frame"};
    RecordingWindow listener{WS_VISIBLE, nullptr, u"listener"};
    std::vector<std::pair<int, int>> events;
    CMainFrame frame;
};

TEST_F(KeysAndButtonsTest, KeysAreAcceptedOnlyWhileTheProgramRunsAndNotFasterThan200Ms)
{
    struct Case {
        const char* what;
        void (*setup)(CMainFrame&);
        int scrolls;
    };
    const Case cases[] = {
        {"running", [](CMainFrame&) {}, 1},
        {"start-up not finished", [](CMainFrame& f) { f.m_nStartupPhase = 1; }, 0},
        {"shutting down", [](CMainFrame& f) { f.m_bDestroy = 1; }, 0},
        {"notice up, count-down running", [](CMainFrame& f) {
             f.m_bDisclaimerAccepted = 0;
             f.m_nStartupCount = 5;
         }, 0},
        {"199 ms after the last key", [](CMainFrame& f) { f.m_dwLastKeyTick = GetTickCount() - 199; }, 0},
        {"200 ms after the last key", [](CMainFrame& f) { f.m_dwLastKeyTick = GetTickCount() - 200; }, 1},
        {"the tick count wrapped", [](CMainFrame& f) { f.m_dwLastKeyTick = 0xFFFFFF00u; }, 1},
        {"a menu over a menu (state 5): the map's keys", [](CMainFrame& f) { f.m_nScreenState = 5; }, 1},
    };
    for (const Case& c : cases) {
        frame.m_nStartupPhase = 2;
        frame.m_bDestroy = 0;
        frame.m_bDisclaimerAccepted = 1;
        frame.m_nStartupCount = -1;
        frame.m_nScreenState = 0;
        frame.m_dwLastKeyTick = GetTickCount() - 1000;
        c.setup(frame);
        fakes.disp.ClearCalls();
        Key(37);
        EXPECT_EQ(Scrolls(), c.scrolls) << c.what;
    }
    frame.m_bDestroy = 0;
    frame.m_nStartupPhase = 2;
}

// Two keys pressed 410 ms apart that both waited in the queue while the frame was held are both
// taken: the guard counts from when each key was pressed, not from when the frame got to it.
TEST_F(KeysAndButtonsTest, TwoKeysQueuedBehindAHeldFrameAreBothTaken)
{
    window.SetHook([this](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_KEYDOWN)
            return frame.OnKeyDown(w, l);
        return std::nullopt;
    });
    fakes.disp.ClearCalls();
    WindowInput::Key(window.hwnd, WM_KEYDOWN, 37);
    clock.Advance(410);
    WindowInput::Key(window.hwnd, WM_KEYDOWN, 37);
    clock.Advance(300);
    WindowTesting::PumpUntilIdle();
    window.SetHook(nullptr);
    EXPECT_EQ(Scrolls(), 2);
}

TEST_F(KeysAndButtonsTest, EnterEndsTheNoticeAndAFullScreenMenuTakesTheKeys)
{
    frame.m_bDisclaimer = 1;
    frame.m_bDisclaimerAccepted = 0;
    frame.m_nStartupCount = 7;
    Key(37);
    EXPECT_EQ(Scrolls(), 0) << "other keys wait for the notice";
    Key(13);
    EXPECT_EQ(frame.m_bDisclaimer, 0u);
    EXPECT_EQ(frame.m_bDisclaimerAccepted, 1u);
    EXPECT_EQ(frame.m_nStartupCount, 0) << "the next tick ends the notice";

    KeyMenu menu;
    frame.m_pCurMenu = &menu;
    frame.m_nScreenState = 1;
    clock.Advance(300);
    Key(-1);
    EXPECT_EQ(menu.keys, std::vector<int>{-1});
    EXPECT_TRUE(fakes.disp.CallsOf("ZoomStep").empty()) << "the map's table does not run";
    frame.m_pCurMenu = nullptr;
}

TEST_F(KeysAndButtonsTest, TheKeyTableZoomsScrollsAndStepsTheVolume)
{
    struct Case {
        int key;
        const char* call; // the display call the key makes
        std::string args;
    };
    const Case cases[] = {
        {-1, "ZoomStep", "Disp.ZoomStep(0,1,0)"},     {-2, "ZoomStep", "Disp.ZoomStep(0,-1,0)"},
        {37, "ScrollBy", "Disp.ScrollBy(0,-160,0,0)"}, {38, "ScrollBy", "Disp.ScrollBy(0,0,-160,0)"},
        {39, "ScrollBy", "Disp.ScrollBy(0,160,0,0)"},  {40, "ScrollBy", "Disp.ScrollBy(0,0,160,0)"},
    };
    for (const Case& c : cases) {
        fakes.disp.ClearCalls();
        clock.Advance(200);
        Key(c.key);
        const auto calls = fakes.disp.CallsOf(c.call);
        ASSERT_EQ(calls.size(), 1u) << c.key;
        EXPECT_EQ(calls[0], c.args);
    }
    EXPECT_EQ(frame.m_bCarSync, 0u) << "a scrolled map no longer follows the car";

    BYTE& level = g_Profile.Byte(PS_FUNCTION, FUNCTION_VOLUME_LEVEL);
    struct Volume {
        int before, key, after;
    };
    for (const Volume v : {Volume{5, -6, 5}, Volume{0, -7, 0}, Volume{2, -6, 3}, Volume{2, -7, 1}}) {
        level = static_cast<BYTE>(v.before);
        clock.Advance(200);
        Key(v.key);
        EXPECT_EQ(level, v.after) << v.before << " " << v.key;
    }
}

TEST_F(KeysAndButtonsTest, MapButtonsShowHideAndTheFunctionButtonLowersTheWindow)
{
    frame.m_bMapButtons = 1;
    frame.m_nScreenState = 3;
    frame.OnMapButton(8);
    EXPECT_EQ(frame.m_bMapButtons, 1u) << "split screen keeps the buttons";
    frame.m_nScreenState = 0;
    frame.OnMapButton(8);
    EXPECT_EQ(frame.m_bMapButtons, 0u);
    frame.OnMapButton(15);
    EXPECT_EQ(frame.m_bMapButtons, 1u);
    EXPECT_EQ(Broadcasts(), (std::vector<std::pair<int, int>>{{BM_NOTIFY_MAP_BUTTONS, 0}, {BM_NOTIFY_MAP_BUTTONS, 1}}));

    frame.m_nMapButtonsCount = 3;
    frame.m_nFunctionButtonMode = 1;
    g_bLongPress = 1;
    frame.OnMapButton(12);
    EXPECT_EQ(GetLastZOrderRequest(window.hwnd), HWND_BOTTOM) << "the device's own menu shows";
    EXPECT_EQ(frame.m_nMapButtonsCount, 20);
    EXPECT_EQ(g_bLongPress, 0u);
    EXPECT_EQ(Broadcasts(), (std::vector<std::pair<int, int>>{{BM_NOTIFY_1008, 0}}));

    // The view angle steps within 0..4 and is saved ten seconds later.
    BYTE& angle = g_Profile.Byte(PS_SCREEN, 45);
    angle = 4;
    frame.OnMapButton(27);
    EXPECT_EQ(angle, 4);
    frame.OnMapButton(28);
    EXPECT_EQ(angle, 3);
    EXPECT_EQ(frame.m_nBirdViewSaveCount, 10);
}

TEST_F(KeysAndButtonsTest, RouteMenuNeedsARouteAndWantsAtMostThreeTypesInTheChoice)
{
    fakes.rg.ClearCalls();
    frame.m_bMapCovered = 1;
    for (int object = 14; object <= 19; ++object)
        frame.OnRouteButton(object, 0);
    EXPECT_TRUE(fakes.rg.CallsOf("ClearRoute").empty()) << "without a route only the message";
    EXPECT_EQ(frame.m_bMapCovered, 1u);

    frame.m_bOverView = 2;
    frame.m_nRouteAutoSelectCount = 5;
    for (int& wanted : frame.m_anRouteTypeWanted)
        wanted = 0;
    frame.m_nRouteTypeCount = 0;
    for (int object : {6, 7, 8, 9})
        frame.OnRouteButton(object, object - 6);
    EXPECT_EQ(frame.m_nRouteTypeCount, 3) << "a fourth type cannot become wanted";
    EXPECT_EQ(frame.m_anRouteTypeWanted[3], 0);
    EXPECT_EQ(frame.m_nRouteAutoSelectCount, -1);
    EXPECT_EQ(frame.m_bCustomRouteTypes, 1u);
    frame.m_bOverView = 0;
}

// A tick of a route type leaves the route menu open: the bottom bar (group 9), which the menu hid,
// stays hidden (it lay over the menu's last row, the route commands).
TEST_F(KeysAndButtonsTest, ATickedRouteTypeLeavesTheBottomBarUnderTheRouteMenuHidden)
{
    frame.m_bOverView = 0;
    frame.UpdateMapMenu(13);
    ASSERT_TRUE(g_MugStage.IsGroupVisible(kMap, 6));
    ASSERT_FALSE(g_MugStage.IsGroupVisible(kMap, 9));
    for (int object : {21, 24, 21}) {
        SCOPED_TRACE(object);
        frame.OnRouteButton(object, 0);
        EXPECT_TRUE(g_MugStage.IsGroupVisible(kMap, 6)) << "the route menu stays";
        EXPECT_FALSE(g_MugStage.IsGroupVisible(kMap, 9)) << "the bottom bar over its last row";
    }
    frame.UpdateMapMenu(14);
}

// A tick beside a chosen route only marks its type in the shown set: nothing is searched. The next
// route-type button plans the marked types beside its own (request 100 or 101 with its option). In the
// route choice a tick marks the wanted set and arms the automatic choice.
TEST_F(KeysAndButtonsTest, ATickOutsideTheChoiceOnlyMarksTheTypeUntilARouteTypeIsAskedFor)
{
    g_RP.m_nActiveRoute = 0;
    g_RP.m_RouteRecord[0].dwType = 1;
    frame.m_bOverView = 0;
    for (int i = 0; i < 7; ++i)
        frame.m_anRouteTypeShown[i] = frame.m_anRouteTypeWanted[i] = 0;
    frame.m_nRouteTypeShownCount = frame.m_nRouteTypeCount = 0;
    window.Clear();
    for (int object : {24, 22}) // 최단, 고속
        frame.OnRouteButton(object, 0);
    WindowTesting::PumpUntilIdle();
    EXPECT_TRUE(window.Of(WM_USER_ROUTE_SEARCH).empty()) << "a tick asks for no search";
    EXPECT_EQ(frame.m_anRouteTypeShown[3], 1);
    EXPECT_EQ(frame.m_anRouteTypeShown[1], 1);
    EXPECT_EQ(frame.m_nRouteTypeShownCount, 2);
    EXPECT_EQ(frame.m_nRouteTypeCount, 0) << "the wanted set is not touched";

    frame.OnRouteButton(6, 1); // 추천
    const auto asked = window.Of(WM_USER_ROUTE_SEARCH);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].wParam, frame.GetNaviState() == -1 ? 100u : 101u);
    EXPECT_EQ(asked[0].lParam, 1);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(frame.m_anRouteTypeWanted[i], i == 0 || i == 1 || i == 3 ? 1 : 0) << i;

    window.Clear();
    frame.m_bOverView = 2;
    frame.OnRouteButton(27, 0); // 교통
    WindowTesting::PumpUntilIdle();
    EXPECT_TRUE(window.Of(WM_USER_ROUTE_SEARCH).empty());
    EXPECT_EQ(frame.m_anRouteTypeWanted[6], 1) << "in the choice the wanted set";
    EXPECT_EQ(frame.m_anRouteTypeShown[6], 0);
    frame.m_bOverView = 0;
    frame.m_nRouteAutoSelectCount = -1;
    g_RP.m_nActiveRoute = kNoRoute;
    g_RP.m_RouteRecord[0].dwType = 0;
}

// Outside the route choice a route-type button (value: the route option 1..7) asks for the shown
// types plus its own; the last option is the seventh flag, not one past the table.
TEST_F(KeysAndButtonsTest, ARouteTypeButtonAddsItsOptionToTheShownTypes)
{
    struct Case {
        int object, option, shown;
        int wantedFlag;
        DWORD isNew;
    } const cases[] = {
        {12, 7, -1, 6, 1}, // "교통", not shown: added as the seventh
        {6, 1, 0, 0, 0},   // "추천", already shown
        {9, 4, 1, 3, 1},   // "최단" beside a shown "고속"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        frame.m_bOverView = 0;
        for (int i = 0; i < 7; ++i)
            frame.m_anRouteTypeShown[i] = frame.m_anRouteTypeWanted[i] = 0;
        if (c.shown >= 0)
            frame.m_anRouteTypeShown[c.shown] = 1;
        frame.m_bRouteTypeNew = 7;
        frame.OnRouteButton(c.object, c.option);
        EXPECT_EQ(frame.m_bRouteTypeNew, c.isNew);
        EXPECT_EQ(frame.m_bCustomRouteTypes, 1u);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(frame.m_anRouteTypeWanted[i], i == c.wantedFlag || i == c.shown ? 1 : 0) << i;
    }
}

// The whole-route view entered after a search hides the traffic time (group 21) in traffic modes
// 1 to 3 only, and the traffic button with it.
TEST_F(KeysAndButtonsTest, TheWholeRouteViewAfterASearchHidesTheTrafficTimeInTrafficModes)
{
    struct Case {
        int mode, fromSearch;
        bool hidden;
    } const cases[] = {{1, 1, true}, {3, 1, true}, {2, 0, false}, {0, 1, false}, {99, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.fromSearch);
        g_Modules.m_nTpegMode = c.mode;
        g_MugStage.SetGroupVisible(kMap, 21, TRUE);
        frame.m_bTrafficButton = 1;
        frame.SetMapStateOverView(1, c.fromSearch);
        EXPECT_EQ(g_MugStage.IsGroupVisible(kMap, 21) == 0, c.hidden);
        EXPECT_EQ(frame.m_bTrafficButton == 0, c.hidden);
        frame.SetMapStateOverView(0, 0);
    }
    g_Modules.m_nTpegMode = 0;
}

// A failed search is asked again, once the car left the road, with the option the user asked for
// last (the settings' first option only when no search ran yet).
TEST_F(KeysAndButtonsTest, TheRetryAfterAFailedSearchAsksForTheLastSearchsOption)
{
    struct Case {
        DWORD last;
        BYTE profileFirst;
        LPARAM asked;
    } const cases[] = {{4, 1, 4}, {2, 3, 2}, {0, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        frame.m_nLastRouteOption = c.last;
        g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_TYPE1) = c.profileFirst;
        frame.m_nRouteFailRoad.linkId = 77;
        g_Navi.m_CurPos.linkId2 = 78;
        frame.m_nRouteRetryCount = 0;
        frame.TickRouteRetry();
        MSG msg{};
        ASSERT_TRUE(PeekMessage(&msg, window.hwnd, WM_USER_ROUTE_SEARCH, WM_USER_ROUTE_SEARCH, PM_REMOVE));
        EXPECT_EQ(msg.wParam, static_cast<WPARAM>(ROUTE_REQ_REROUTE));
        EXPECT_EQ(msg.lParam, c.asked);
    }
    g_Navi.m_CurPos.linkId2 = 0;
}

TEST_F(KeysAndButtonsTest, AHeldZoomButtonRepeatsUpToTheLastLevelOnly)
{
    fakes.disp.level = 9;
    frame.m_bButtonRepeat = 0;
    const WPARAM zoomIn = 5 | 4 << 16;
    frame.OnMugRepeat(zoomIn, 0);
    EXPECT_EQ(fakes.disp.level, 10);
    EXPECT_EQ(frame.m_bButtonRepeat, 1u);
    fakes.disp.ClearCalls();
    frame.OnMugRepeat(zoomIn, 0);
    EXPECT_TRUE(fakes.disp.CallsOf("ZoomStep").empty()) << "nothing past level 10";
    fakes.disp.level = 1;
    frame.OnMugRepeat(6 | 6 << 16, 0); // the route menu's wider button
    EXPECT_TRUE(fakes.disp.CallsOf("ZoomStep").empty()) << "nothing past level 1";
    frame.OnMugRepeat(28 | 6 << 16, 0);
    EXPECT_EQ(fakes.disp.level, 2);

    // Pending map refreshes are dropped between the steps.
    PostMessage(window.hwnd, WM_USER_MAP_REFRESH, 0, 0);
    PostMessage(window.hwnd, WM_USER_MAP_REFRESH, 1, 0);
    frame.OnMugRepeat(zoomIn, 0);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, window.hwnd, WM_USER_MAP_REFRESH, WM_USER_MAP_REFRESH, PM_NOREMOVE));
    // Group 12 never repeats.
    fakes.disp.ClearCalls();
    frame.OnMugRepeat(5 | 12 << 16, 0);
    EXPECT_TRUE(fakes.disp.CallsOf("ZoomStep").empty());
}

TEST_F(KeysAndButtonsTest, WaypointFlagsStandRightOfTheirPoints)
{
    // The flag point on the screen for every route point; only waypoint 0 is set.
    const LonLat way{45700000, 13500000};
    g_RP.ClearAll(0);
    g_RP.AddWaypointPos(&way, 0, 0, 0);
    fakes.disp.project = [](const LonLat&, POINT* p) {
        *p = POINT{400, 300};
        return 1;
    };
    fakes.disp.level = 8;
    frame.m_nMapLevel = 8;
    struct Case {
        int dx, dy;
        bool hit;
    };
    for (const Case c : {Case{30, -10, true}, Case{32, 0, true}, Case{33, 0, false}, Case{-21, -72, true},
                         Case{-22, -10, false}, Case{0, -73, false}, Case{0, 1, false}}) {
        EXPECT_EQ(frame.HitRoutePointMark(400 + c.dx, 300 + c.dy), c.hit ? 1 : 0) << c.dx << "," << c.dy;
        EXPECT_EQ(frame.m_nDragPoint, c.hit ? 2 : -1);
    }
    g_RP.ClearAll(0);
}

TEST_F(KeysAndButtonsTest, RouteListsLoseTheirCountsWithTheirArrays)
{
    frame.AllocRouteIdList(4);
    ASSERT_NE(frame.m_pRouteIds, nullptr);
    EXPECT_EQ(static_cast<std::uint32_t*>(frame.m_pRouteIds)[3], 0u);
    frame.m_pRouteLinks = std::malloc(40);
    frame.m_nRouteLinkCount = 2;
    frame.m_pRouteLinks2 = std::malloc(20);
    frame.m_nRouteLinkCount2 = 1;
    frame.FreeRouteIdList();
    frame.FreeRouteLinkList();
    frame.FreeRouteLinkList2();
    EXPECT_EQ(frame.m_pRouteIds, nullptr);
    EXPECT_EQ(frame.m_pRouteLinks, nullptr);
    EXPECT_EQ(frame.m_nRouteLinkCount, 0u);
    EXPECT_EQ(frame.m_pRouteLinks2, nullptr);
    EXPECT_EQ(frame.m_nRouteLinkCount2, 0u);
}

TEST_F(KeysAndButtonsTest, TheReturnCountDownNeedsTheCarsPlaceAndTheSetting)
{
    BYTE& setting = g_Profile.Byte(PS_FUNCTION, 1);
    struct Case {
        BYTE setting;
        int gpsLevel;
        DWORD menuMap;
        int count;
    };
    for (const Case c : {Case{3, 2, 0, 30}, Case{0, 2, 0, -1}, Case{3, 6, 0, -1}, Case{3, 2, 1, -1}}) {
        setting = c.setting;
        frame.m_nGpsLevel = c.gpsLevel;
        frame.m_bMenuMapView = c.menuMap;
        frame.m_nMapReturnCount = -1;
        frame.StartMapReturnCountdown();
        EXPECT_EQ(frame.m_nMapReturnCount, c.count) << int(c.setting) << " " << c.gpsLevel << " " << c.menuMap;
    }
    frame.m_bMenuMapView = 0;
}

} // namespace

namespace {

TEST_F(KeysAndButtonsTest, ASplitScreenReleaseLeavesTheSplitWhereverItLands)
{
    for (int state : {3, 4}) {
        frame.m_nScreenState = static_cast<BYTE>(state);
        frame.m_bMapPress = 1;
        window.Clear();
        EXPECT_EQ(frame.StageReleaseInMenu(10, 10), 1);
        EXPECT_EQ(frame.m_bMapPress, 0u);
        WindowTesting::PumpUntilIdle();
        const auto posted = window.Of(WM_USER_COMMAND);
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(CommandCode(posted[0].wParam), CMD_PIP_MODE);
        EXPECT_EQ(posted[0].lParam, 2);
    }
    frame.m_nScreenState = 0;
    EXPECT_EQ(frame.StageReleaseInMenu(10, 10), 0);
}

} // namespace

namespace {

// 4:36 opens the traffic calendar on the live time with the traffic layer and hands that time to
// the traffic engine; without SMT data it stays off.
TEST_F(KeysAndButtonsTest, TheTrafficTimeMachineButtonDrivesTheCalendar)
{
    frame.m_nTrafficMode = 0;
    fakes.tpeg.Script("HasSmtData", 0);
    frame.OnMapButton(36);
    EXPECT_EQ(frame.m_bTrafficButton, 0u) << "no SMT data: never on";
    EXPECT_FALSE(g_MugStage.IsGroupVisible(kMap, 21));

    fakes.tpeg.Script("HasSmtData", 1);
    fakes.tpeg.ClearCalls();
    g_MugStage.SetObjectText(kMap, 21, 1, u"");
    frame.m_bCalendarCurrent = 0; // the calendar kept a chosen time
    frame.OnMapButton(36);
    EXPECT_EQ(frame.m_bTrafficButton, 1u);
    EXPECT_TRUE(g_MugStage.IsGroupVisible(kMap, 21));
    EXPECT_FALSE(g_MugStage.IsObjectVisible(kMap, 4, 10));
    char16_t year[16] = {};
    g_MugStage.GetObjectText(kMap, 21, 1, year, 16);
    EXPECT_EQ(std::u16string(year).size(), 4u) << "the year field is filled";
    MugObject* field = g_MugStage.GetObject(kMap, 21, frame.m_WCalendar.GetSelectedField() + 1);
    ASSERT_NE(field, nullptr);
    EXPECT_NE(field->GetFlags() & MUG_FLAG_SELECTED, 0u) << "the chosen field is marked";
    EXPECT_EQ(fakes.tpeg.CallsOf("SetTrafficTime").size(), 1u) << "the chosen time goes to the traffic engine";
    int layer = 0;
    fakes.disp.GetDrawOption(0, 7, &layer);
    EXPECT_EQ(layer, 1);

    frame.OnMapButton(36);
    EXPECT_EQ(frame.m_bTrafficButton, 0u);
    EXPECT_FALSE(g_MugStage.IsGroupVisible(kMap, 21));
    frame.m_nTrafficMode = kTrafficModeNone;
}

// Stopping the guidance by 4:11 or by route-menu 19 clears route control's re-route word, so that
// the next trip may follow a learned route again.
TEST_F(KeysAndButtonsTest, StoppingTheGuidanceClearsTheReRouteWord)
{
    g_RP.m_nLearnMarker = 1;
    frame.OnMapButton(11);
    EXPECT_EQ(g_RP.m_nLearnMarker, 0);
    g_RP.m_nLearnMarker = 1;
    g_RP.m_nActiveRoute = 0;
    frame.OnRouteButton(19, 0);
    EXPECT_EQ(g_RP.m_nLearnMarker, 0);
    g_RP.m_nActiveRoute = kNoRoute;
}

// The last position keeps the display's extra value of the cursor at offset 20 beside the cursor.
TEST_F(KeysAndButtonsTest, TheLastPositionKeepsTheCursorsExtraValue)
{
    fakes.disp.cursorAt = [](int view, LonLat* position, DWORD* extra) {
        *position = LonLat{45700001, 13500002};
        if (extra)
            *extra = 0x01020304;
        return view == 0 ? 1 : 0;
    };
    frame.SaveLastPosition();
    const BYTE* map = g_Profile.Section(PS_MAP);
    EXPECT_EQ(GetLE32(map + 0), 45700001u);
    EXPECT_EQ(GetLE32(map + 4), 13500002u);
    EXPECT_EQ(GetLE32(map + 20), 0x01020304u);
    fakes.disp.cursorAt = nullptr;
}

} // namespace
