// The point popup's actions on the selected point and on the bare map cursor, the stepping through
// a course of places, and the buttons of the map-preview panel (click sounds, the preview's zoom,
// goals with their recent entries).
#include "app/FrameFixture.h"
#include "app/FrameMessages.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "nav/CRouteSearch.h"
#include "support/IsolatedRuntime.h"
#include "support/ProfileSandbox.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace point_popup_test {

namespace {

constexpr const char16_t* kMap = u"MapMenu";
constexpr const char16_t* kCommon = u"MENU_COMMON_CONTROL";
constexpr LonLat kCursor{45700000, 13510000};

MugFileDesc Scenes()
{
    MugFileDesc file;
    file.scenes = {MugGridScene(kMap, 30, 30), MugGridScene(kCommon, 5, 23)};
    return file;
}

PlaceRecord Place(LONG lon, LONG lat, const char16_t* name, const char16_t* tel = u"")
{
    PlaceRecord p{};
    p.lon = lon;
    p.lat = lat;
    u16cpy(p.szName, PlaceRecord::NAME_UNITS, name);
    u16cpy(p.szTel, PlaceRecord::TEL_UNITS, tel);
    return p;
}

// A search menu with a course of places and a selected row.
class CourseMenu : public RecordingMenu {
public:
    CourseMenu(int id) : RecordingMenu(id, nullptr) {}
    const PlaceRecord* GetCoursePlaces() override { return course.data(); }
    const char16_t* GetSelectedItemName() override { return item.empty() ? nullptr : item.c_str(); }
    void TouchRecentOrder() override { ++touched; }
    std::vector<PlaceRecord> course;
    std::u16string item = u"맛집코스";
    int touched = 0;
};

// A search menu showing its place on the live map beside the preview panel (400, 60 to the
// screen's corner), with an information panel over its map at (400, 60)-(500, 160).
class MapMenu : public CourseMenu {
public:
    using CourseMenu::CourseMenu;
    const PlaceRecord* PreviewPlace() override { return &place; }
    bool IsPreviewInfoShown() override { return infoShown; }
    RECT MapRect() override { return RECT{400, 60, 800, 480}; }
    bool HitTestInfoPanel(int x, int y) override { return x >= 400 && x < 500 && y >= 60 && y < 160; }
    bool IsCourseDetailShown() override { return courseDetail; }
    PlaceRecord place{};
    bool infoShown = true;
    bool courseDetail = true;
};

class PointPopupTest : public ::testing::Test {
protected:
    PointPopupTest()
    {
        g_Modules.LoadModules(MODULE_DAL | MODULE_DISP | MODULE_RG | MODULE_VOICE | MODULE_MS);
        g_Modules.m_hRecentDb = 7;
        EXPECT_EQ(g_MugStage.LoadMug(mug.Open(Scenes())), 1);
        g_MugStage.ShowScene(kMap);
        g_MugStage.SetOverlayScene(kCommon);
        fakes.disp.carPos = kCursor; // the map's displayed position
        fakes.disp.Script("GetCarPosition", 1);
        frame.m_hWnd = window.hwnd;  // what the frame sends itself is recorded
        frame.m_nStartupPhase = 2;
        g_pFrame = &frame;
    }
    ~PointPopupTest() override
    {
        frame.m_pCurMenu = nullptr;
        frame.m_hWnd = nullptr;
        g_pFrame = nullptr;
        g_RP.ClearAll(0);
        g_RP.SetCoursePoints(nullptr, 0);
        g_MugStage.ReleaseAll();
        g_Modules.m_hRecentDb = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    // Route searches the frame sent itself (their kinds) and the commands it posted.
    std::vector<WPARAM> Searches()
    {
        std::vector<WPARAM> out;
        for (const Received& r : window.Of(WM_USER_ROUTE_SEARCH))
            out.push_back(r.wParam);
        return out;
    }
    std::vector<RanCommand> Posted()
    {
        MSG msg;
        while (PeekMessage(&msg, window.hwnd, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        std::vector<RanCommand> out;
        for (const Received& r : window.Of(WM_USER_COMMAND))
            out.push_back({CommandCode(r.wParam), CommandArg(r.wParam), r.lParam});
        return out;
    }
    std::u16string Text(const char16_t* scene, int group, int object)
    {
        char16_t text[64] = {};
        g_MugStage.GetObjectText(scene, group, object, text, 64);
        return text;
    }
    void OpenPopupOn(const PlaceRecord& selected)
    {
        frame.m_ptSelected = selected;
        frame.ShowPointPopup(0);
        ASSERT_EQ(frame.m_bPointPopup, 1u);
    }

    IsolatedRuntime runtime;
    ProfileSandbox sandbox;
    FakeEngineSet fakes{g_Modules};
    MugTestFile mug;
    RecordingWindow window;
    RecordingFrame frame{false};
};

TEST_F(PointPopupTest, ActionsTakeTheSelectedPointAtTheCursorElseTheBareCursor)
{
    const PlaceRecord here = Place(kCursor.lon, kCursor.lat, u"서울역", u"02) 123-4567");
    const PlaceRecord elsewhere = Place(kCursor.lon + 500, kCursor.lat, u"남대문");
    struct Case {
        const char* what;
        int object;
        PlaceRecord selected;
        bool withGoal;
        std::u16string goalName; // of the goal after the action ("-" no goal check)
        std::vector<WPARAM> searches;
        bool covered;
        bool acted;
    } cases[] = {
        {"go with the place here", 1, here, false, u"서울역", {102}, false, false},
        {"go with the place elsewhere", 1, elsewhere, false, u"", {102}, false, false},
        {"goal", 2, here, false, u"서울역", {}, true, true},
        {"waypoint with a goal", 3, here, true, u"-", {}, true, true},
        {"start without a goal", 4, elsewhere, false, u"-", {}, false, true},
        {"close", 12, here, false, u"-", {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_RP.ClearAll(0);
        frame.m_bMapCovered = 0;
        frame.m_bPopupActed = 0;
        window.Clear();
        if (c.withGoal) {
            const LonLat goal{kCursor.lon, kCursor.lat + 900};
            g_RP.SetGoalPos(&goal, 0, 0);
        }
        OpenPopupOn(c.selected);
        frame.OnPointPopupCommand(c.object);
        EXPECT_EQ(frame.m_bPointPopup, 0u);
        EXPECT_TRUE(frame.m_ptSelected.IsEmpty()) << "the selection is forgotten";
        EXPECT_EQ(Searches(), c.searches);
        EXPECT_EQ(frame.m_bMapCovered != 0, c.covered);
        EXPECT_EQ(frame.m_bPopupActed != 0, c.acted);
        LonLat goal{};
        if (c.goalName != u"-") {
            ASSERT_TRUE(g_RP.GetGoalPos(&goal));
            EXPECT_EQ(goal.lon, kCursor.lon);
            EXPECT_EQ(std::u16string(g_RP.GetGoal()->szName), c.goalName);
        }
        if (c.object == 3) {
            EXPECT_EQ(g_RP.m_nWaypointCount, 1);
        }
        if (c.object == 4) {
            LonLat start{};
            ASSERT_TRUE(g_RP.GetStartPos(&start));
            EXPECT_EQ(start.lon, kCursor.lon) << "the bare cursor, not the place elsewhere";
        }
    }
}

TEST_F(PointPopupTest, BackToTheMenuReturnsIntoItAndTheRouteEditorGetsItsGoal)
{
    CourseMenu menu(21);
    menu.SetOwner(window.hwnd);
    frame.m_pCurMenu = &menu;
    OpenPopupOn(Place(kCursor.lon, kCursor.lat, u"시청"));
    EXPECT_EQ(g_MugStage.IsObjectVisible(kMap, 5, 11), 1) << "the way back shows over a menu";
    EXPECT_EQ(Text(kMap, 5, 8), u"시청");
    frame.OnPointPopupCommand(11);
    EXPECT_EQ(frame.m_nScreenState, 1);
    EXPECT_EQ(Posted(), (std::vector<RanCommand>{{CMD_MENU_BACK, 1, 0}}));

    // Browsing for the route editor: the goal goes back into the menu, the map stays uncovered.
    window.Clear();
    frame.m_nScreenState = 0;
    frame.m_nMapBrowseMode = 1;
    OpenPopupOn(Place(kCursor.lon, kCursor.lat, u"시청"));
    frame.OnPointPopupCommand(2);
    EXPECT_EQ(frame.m_bMapCovered, 0u);
    EXPECT_EQ(frame.m_nScreenState, 1);
    EXPECT_EQ(frame.m_nMapBrowseMode, 0);
    EXPECT_EQ(Posted(), (std::vector<RanCommand>{{CMD_MENU_BACK, 1, 1}}));
    ASSERT_TRUE(g_RP.GetGoalPos(nullptr));
}

TEST_F(PointPopupTest, CourseSteppingWrapsAtBothEndsAndLeavesTheMenusCourseAlone)
{
    CourseMenu menu(14);
    const std::u16string longName(44, u'가');
    menu.course = {Place(45700100, 13510100, u"첫집", u"031) 555-1234"), Place(45700200, 13510200, u"둘집"),
                   Place(45700300, 13510300, longName.c_str())};
    const std::vector<PlaceRecord> before = menu.course;
    frame.m_pCurMenu = &menu;
    frame.m_nCourseCount = 3;
    struct Step {
        int command;
        int index;
        std::u16string name;
    } steps[] = {
        {15, 2, u"맛집코스 [" + longName.substr(0, 46 - 4) + u"]"}, // previous from the first: the last, cut
        {16, 0, u"맛집코스 [첫집]"},                                 // next from the last: the first
        {16, 1, u"맛집코스 [둘집]"},
        {15, 0, u"맛집코스 [첫집]"},
    };
    frame.m_nCourseIndex = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.command);
        fakes.disp.Script("SetCenter", 1);
        frame.StepCoursePoint(s.command);
        EXPECT_EQ(frame.m_nCourseIndex, s.index);
        EXPECT_EQ(std::u16string(frame.m_ptSelected.szName), s.name);
        EXPECT_EQ(Text(kMap, 5, 8), s.name);
        EXPECT_EQ(frame.m_ptSelected.lon, menu.course[s.index].lon);
        EXPECT_EQ(frame.m_ptMapCursor.x, menu.course[s.index].lon) << "the map moved to the place";
    }
    EXPECT_EQ(Text(kMap, 5, 10), u"031) 555-1234");
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(std::u16string(menu.course[i].szName), std::u16string(before[i].szName)) << "course record " << i;

    // One place: both directions stay on it.
    frame.m_nCourseCount = 1;
    frame.StepCoursePoint(16);
    EXPECT_EQ(frame.m_nCourseIndex, 0);

    // Driving the course hands the places to route control and searches to the cursor.
    window.Clear();
    frame.m_nCourseCount = 3;
    frame.StepCoursePoint(17);
    EXPECT_EQ(g_RP.m_nCourseCount, 3);
    EXPECT_EQ(frame.m_nCourseCount, 0);
    EXPECT_EQ(Searches(), (std::vector<WPARAM>{102}));
}

TEST(CourseName, ItemAndPlaceWithinFiftyUnits)
{
    struct Case {
        std::size_t itemLength, placeLength;
        std::u16string expected; // in terms of 'I' (item) and 'P' (place) characters
    } cases[] = {
        {10, 20, std::u16string(10, u'I') + u" [" + std::u16string(20, u'P') + u"]"},
        {10, 36, std::u16string(10, u'I') + u" [" + std::u16string(36, u'P') + u"]"}, // 49: fits
        {10, 37, std::u16string(10, u'I') + u" [" + std::u16string(36, u'P') + u"]"}, // cut to 46 - 10
        {46, 5, std::u16string(46, u'I') + u" [" + u"]"},                              // no room left
        {47, 5, std::u16string(47, u'I')},                                             // the item alone
        {49, 5, std::u16string(49, u'I')},
    };
    for (const Case& c : cases) {
        const std::u16string item(c.itemLength, u'I'), place(c.placeLength, u'P');
        char16_t out[PlaceRecord::NAME_UNITS] = {};
        CMainFrame::ComposeCourseName(item.c_str(), place.c_str(), out);
        EXPECT_EQ(std::u16string(out), c.expected) << c.itemLength << "+" << c.placeLength;
    }
}

TEST_F(PointPopupTest, PreviewButtonsSoundZoomAndSetTheGoalWithARecentEntry)
{
    CourseMenu menu(10); // the telephone results
    menu.SetOwner(window.hwnd);
    frame.m_pCurMenu = &menu;
    g_Profile.Byte(PS_FUNCTION, 3) = 1; // click sounds
    // No sound for objects 4 to 6; 227 and 228 for the zoom buttons.
    fakes.disp.level = 10;
    for (int object : {4, 5, 6, 10}) {
        fakes.voice.ClearCalls();
        fakes.disp.ClearCalls();
        window.Clear();
        frame.OnMapPreviewCommand(object, 0, 0);
        const auto effects = fakes.voice.CallsOf("PlayEffect");
        if (object == 10) {
            ASSERT_EQ(effects.size(), 1u);
            EXPECT_NE(effects[0].find("227"), std::string::npos) << effects[0];
            EXPECT_TRUE(fakes.disp.CallsOf("ZoomStep").empty()) << "level 10: no zoom";
            EXPECT_TRUE(window.Of(WM_PAINT).empty());
        } else {
            EXPECT_TRUE(effects.empty()) << object;
        }
    }
    fakes.disp.level = 1;
    fakes.disp.ClearCalls();
    frame.OnMapPreviewCommand(12, 0, 0);
    EXPECT_TRUE(fakes.disp.CallsOf("ZoomStep").empty()) << "level 1: no zoom out";
    fakes.disp.level = 5;
    frame.OnMapPreviewCommand(10, 0, 0);
    EXPECT_EQ(fakes.disp.CallsOf("ZoomStep"), (std::vector<std::string>{"Disp.ZoomStep(2,1,1)"}));
    char16_t label[32] = {};
    CMainFrame::GetScaleLabel(6, label);
    EXPECT_EQ(Text(kCommon, 3, 11), label);
    EXPECT_EQ(menu.m_MapPreview.m_nPreviewLevel, 0) << "the menu shows no panel of its own";

    // Goal only: the shown place (the menu map's cursor is on it) with the "name : phone" entry.
    frame.m_ptSelected = Place(45701000, 13511000, u"중국집", u"02) 777-8888");
    frame.m_ptMenuMapCursor = POINT{45701000, 13511000};
    fakes.ms.ClearCalls();
    frame.OnMapPreviewCommand(15, 0, 0);
    EXPECT_EQ(frame.m_bMenuGoalChosen, 1u);
    EXPECT_EQ(std::u16string(g_RP.GetGoal()->szName), u"중국집");
    const auto recent = fakes.ms.CallsOf("RecentAdd");
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_NE(recent[0].find("중국집 : 02) 777-8888"), std::string::npos) << recent[0];

    // From the recent-search menu only the order is refreshed.
    CourseMenu recentMenu(3);
    frame.m_pCurMenu = &recentMenu;
    fakes.ms.ClearCalls();
    frame.OnMapPreviewCommand(16, 0, 0);
    EXPECT_TRUE(fakes.ms.CallsOf("RecentAdd").empty());
    EXPECT_EQ(recentMenu.touched, 1);
}

// The course or theme name goes in front of the place's name, only while the unified or theme
// search shows a course's detail, within the name's 50 units.
TEST_F(PointPopupTest, CourseNameGoesInFrontOfThePlacesName)
{
    const std::u16string long47(47, u'코');
    const std::u16string name40(40, u'집');
    struct Case {
        const char* what;
        int menu;
        bool detail;
        std::u16string course;
        std::u16string place;
        std::u16string expected;
    };
    const Case cases[] = {
        {"unified search", MENUID_SEARCH_UNITY, true, u"맛집코스", u"한강식당", u"맛집코스 [한강식당]"},
        {"theme search", MENUID_SEARCH_THEME, true, u"맛집코스", u"한강식당", u"맛집코스 [한강식당]"},
        {"no course detail shown", MENUID_SEARCH_UNITY, false, u"맛집코스", u"한강식당", u"한강식당"},
        {"another menu", MENUID_SEARCH_AROUND, true, u"맛집코스", u"한강식당", u"한강식당"},
        {"no selected row", MENUID_SEARCH_UNITY, true, u"", u"한강식당", u"한강식당"},
        {"a course name of 47 characters", MENUID_SEARCH_UNITY, true, long47, u"한강식당", long47},
        {"a long place name gives way", MENUID_SEARCH_UNITY, true, std::u16string(20, u'길'), name40,
         std::u16string(20, u'길') + u" [" + name40.substr(0, 26) + u"]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapMenu menu(c.menu);
        menu.courseDetail = c.detail;
        menu.item = c.course;
        frame.m_pCurMenu = &menu;
        frame.m_ptSelected = Place(45701000, 13511000, c.place.c_str());
        frame.ComposeSearchPointName();
        EXPECT_EQ(std::u16string(frame.m_ptSelected.szName), c.expected);
        EXPECT_LT(std::u16string(frame.m_ptSelected.szName).size(), 50u);
        EXPECT_EQ(frame.m_ptSelected.lon, 45701000) << "only the name changes";
        frame.m_pCurMenu = nullptr;
    }
}

// Presses on a menu's live map go to the map while its preview shows the place: inside the map's
// rectangle (not on the theme search's information panel), or anywhere once the press went there.
TEST_F(PointPopupTest, MenuMapHitInsideTheMapOfAPreviewShowingItsPlace)
{
    struct Case {
        const char* what;
        int menu;
        int screenState;
        bool infoShown;
        BYTE pressTarget;
        int x, y;
        int hit;
    };
    const Case cases[] = {
        {"the live map", MENUID_SEARCH_AROUND, 1, true, 0, 600, 300, 1},
        {"the map's corner", MENUID_SEARCH_AROUND, 1, true, 0, 400, 60, 1},
        {"left of the map", MENUID_SEARCH_AROUND, 1, true, 0, 399, 300, 0},
        {"the map screen", MENUID_SEARCH_AROUND, 0, true, 0, 600, 300, 0},
        {"no place information", MENUID_SEARCH_AROUND, 1, false, 0, 600, 300, 0},
        {"a press that went to the map", MENUID_SEARCH_AROUND, 1, true, 2, 100, 300, 1},
        {"the theme search's information panel", MENUID_SEARCH_THEME, 1, true, 0, 450, 100, 0},
        {"the theme search's map", MENUID_SEARCH_THEME, 1, true, 0, 600, 300, 1},
        {"another menu's map there", MENUID_SEARCH_AROUND, 1, true, 0, 450, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapMenu menu(c.menu);
        menu.infoShown = c.infoShown;
        frame.m_pCurMenu = &menu;
        frame.m_nScreenState = c.screenState;
        frame.m_nPressTarget = c.pressTarget;
        EXPECT_EQ(frame.IsMenuMapHit(c.x, c.y), c.hit);
    }
    frame.m_pCurMenu = nullptr;
    EXPECT_EQ(frame.IsMenuMapHit(600, 300), 0) << "no menu";
    frame.m_nScreenState = 0;
    frame.m_nPressTarget = 0;
}

// The pin (3:9, 20 x 40 here) stands with its foot on the menu's place when that lies strictly
// inside the menu's map; the route summary and the route editor get none.
TEST_F(PointPopupTest, MenuMapPinStandsOnThePlaceInsideTheMap)
{
    fakes.disp.project = [](const LonLat& p, POINT* pt) {
        *pt = POINT{p.lon, p.lat};
        return p.lon >= 0 ? 1 : 0;
    };
    struct Case {
        const char* what;
        int menu;
        DWORD menuMap;
        LONG lon, lat;
        bool shownBefore;
        bool shown;
        int centreX, centreY;
    };
    const Case cases[] = {
        {"inside the map", MENUID_SEARCH_AROUND, 1, 600, 300, false, true, 600, 280},
        {"its head above the map", MENUID_SEARCH_AROUND, 1, 600, 80, true, false, 0, 0},
        {"on the map's left edge", MENUID_SEARCH_AROUND, 1, 400, 300, true, false, 0, 0},
        {"off the display's view", MENUID_SEARCH_AROUND, 1, -5, 300, true, false, 0, 0},
        {"the route summary", MENUID_ROUTE_SUMMARY, 1, 600, 300, true, true, 0, 0},
        {"the route editor", MENUID_ROUTE_EDIT, 1, 600, 300, false, false, 0, 0},
        {"no live map", MENUID_SEARCH_AROUND, 0, 600, 300, false, false, 0, 0},
        {"no place", MENUID_SEARCH_AROUND, 1, 0, 0, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapMenu menu(c.menu);
        menu.place = Place(c.lon, c.lat, u"한강식당");
        frame.m_pCurMenu = &menu;
        frame.m_bMenuMapView = c.menuMap;
        g_MugStage.SetObjectRect(kCommon, 3, 9, 0, 0, 20, 40);
        g_MugStage.SetObjectVisible(kCommon, 3, 9, c.shownBefore ? TRUE : FALSE);
        frame.DrawMenuMapPin();
        EXPECT_EQ(g_MugStage.IsObjectVisible(kCommon, 3, 9) != 0, c.shown);
        RECT pin{};
        g_MugStage.GetObjectRect(kCommon, 3, 9, &pin);
        if (c.centreX) {
            EXPECT_EQ((pin.left + pin.right) / 2, c.centreX);
            EXPECT_EQ((pin.top + pin.bottom) / 2, c.centreY);
            EXPECT_EQ(pin.bottom - pin.top, 40);
        }
    }
    frame.m_pCurMenu = nullptr;
    frame.m_bMenuMapView = 0;
}

} // namespace

} // namespace point_popup_test
