// The road from a place shown in a menu to a route: a small menu over fixture scenes is entered
// through the main window's menu command, opens its map-preview panel on a place (the preview map
// is centred on it), and hands the place on with CMD_SET_DESTINATION; the main window makes it the
// goal, adds the recent entry, leaves the menus and asks route control for the search. The same
// road through the panel's own "go" button.
#include "app/FrameFixture.h"
#include "app/FrameMessages.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "nav/CRouteSearch.h"
#include "platform/Clock.h"
#include "support/IsolatedRuntime.h"
#include "support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace preview_to_route_test {

namespace {

constexpr const char16_t* kCommon = u"MENU_COMMON_CONTROL";
constexpr int kMenuId = MENUID_SEARCH_AROUND;

PlaceRecord Restaurant()
{
    PlaceRecord p{};
    p.lon = 45701234;
    p.lat = 13512345;
    u16cpy(p.szName, PlaceRecord::NAME_UNITS, u"한강식당");
    u16cpy(p.szTel, PlaceRecord::TEL_UNITS, u"02) 555-0101");
    p.dwAddrCode = 1114010100;
    return p;
}

// MapMenu, the overlay scene with the preview panel (group 3: frames 4..7 on the right half) and
// the menu's own scene with its list and its "go" button (group 1 object 0, user values 0, 1).
MugFileDesc Scenes()
{
    const MugSceneDesc map = MugGridScene(u"MapMenu", 30, 30);
    MugSceneDesc common{kCommon, 0, {}};
    for (BYTE g = 0; g <= 5; ++g) {
        std::vector<MugObjectDesc> objects;
        for (BYTE o = 0; o <= 22; ++o) {
            const bool frame = g == 3 && o >= 4 && o <= 7;
            const WORD x = static_cast<WORD>(34 * o);
            objects.push_back(frame ? MugButton(u"o", o, 400, 60, 800, 480) : MugButton(u"o", o, x, 10, x + 30, 40));
        }
        common.groups.push_back(MugGroupOf(u"g", g, objects));
    }
    MugSceneDesc menu{u"MENU_TEST_PLACES", 0,
                      {MugGroupOf(u"list", 0, {MugButton(u"row", 0, 0, 60, 400, 100)}),
                       MugGroupOf(u"buttons", 1, {MugButton(u"go", 0, 0, 420, 100, 470)})}};
    MugFileDesc file;
    file.scenes = {map, common, menu};
    return file;
}

// A list menu of one place: entering shows the place on the preview; its "go" button hands the
// place to the main window as the destination.
class PlacesMenu : public MenuBase {
public:
    PlacesMenu()
    {
        m_nMenuId = kMenuId;
        u16cpy(m_szScene, 32, u"MENU_TEST_PLACES");
        m_pMapPreview = &m_MapPreview;
    }
    void Enter(LPARAM param) override
    {
        MenuBase::Enter(param);
        m_MapPreview.Show(u"주변검색", 0, 0);
        const PlaceRecord place = Restaurant();
        m_MapPreview.SetPlace(&place);
        m_MapPreview.ShowInfo();
    }
    int WidgetEvent(int index, int param, int kind) override
    {
        MenuBase::WidgetEvent(index, param, kind);
        if (index == 1)
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SET_DESTINATION),
                        reinterpret_cast<LPARAM>(&m_MapPreview.m_Place));
        return 0;
    }
    bool RefusesPreviewGoal() override { return course; }
    bool course = false; // the place shown is a course result
};

PlacesMenu* g_menu = nullptr;

IMenuScreen* MakeMenu(int id)
{
    if (id != kMenuId)
        return nullptr;
    g_menu = new PlacesMenu;
    return g_menu;
}

class PreviewToRouteTest : public ::testing::Test {
protected:
    PreviewToRouteTest()
    {
        g_Profile.Init();
        ProfileDefaults(g_Profile);
        g_Modules.LoadModules(MODULE_DAL | MODULE_DISP | MODULE_RG | MODULE_VOICE | MODULE_MS);
        g_Modules.m_hRecentDb = 3;
        EXPECT_EQ(g_MugStage.LoadMug(mug.Open(Scenes())), 1);
        g_MugStage.SetOverlayScene(kCommon);
        g_MugStage.ShowScene(u"MapMenu");
        frame = new RecordingFrame(false);
        EXPECT_TRUE(frame->CreateEx(0, WS_POPUP, RECT{0, 0, 800, 480}, nullptr));
        // The start-up command is left on the queue unrun: it would load the real program.
        MSG msg;
        while (PeekMessage(&msg, frame->m_hWnd, WM_USER_COMMAND, WM_USER_COMMAND, PM_REMOVE)) {
        }
        g_pFrame = frame;
        frame->m_nStartupPhase = 2;
        frame->m_nTrafficMode = kTrafficModeNone;
        frame->CreateMenus(MakeMenu);
        g_menu->SetOwner(frame->m_hWnd);
        fakes.disp.Script("SetCenter", 1);
        // The trip starts where the user put its start (there is no car position here).
        const LonLat start{45697904, 13509106};
        g_RP.SetStartPos(&start, 1);
    }
    ~PreviewToRouteTest() override
    {
        RPThreadMsg m{};
        while (g_RP.m_RPThread.queue.RemoveHead(&m)) {
        }
        g_RP.ClearAll(0);
        if (IsWindow(frame->m_hWnd))
            DestroyWindow(frame->m_hWnd); // deletes the menus and the frame
        g_menu = nullptr;
        g_pFrame = nullptr;
        g_MugStage.ReleaseAll();
        g_Modules.m_hRecentDb = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    void Pump()
    {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    std::vector<DWORD> QueuedSearches()
    {
        std::vector<DWORD> out;
        RPThreadMsg m{};
        while (g_RP.m_RPThread.queue.RemoveHead(&m))
            out.push_back(m.dwRequest);
        return out;
    }
    // Enters the menu from the map and checks that its preview shows the place.
    void EnterAndPreview()
    {
        PostMessage(frame->m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, kMenuId), 0);
        Pump();
        ASSERT_EQ(frame->m_pCurMenu, g_menu);
        EXPECT_EQ(g_menu->m_MapPreview.m_nState, 2) << "the place's information is shown";
        EXPECT_EQ(frame->m_bMenuMapView, 1u);
        EXPECT_EQ(fakes.disp.CallsOf("SetCenter").back(), "Disp.SetCenter(2,45701234,13512345,16)")
            << "the preview map (view 2) is centred on the place";
        EXPECT_EQ(fakes.disp.CallsOf("SetViewRect").front(), "Disp.SetViewRect(2,400,60,400,420)");
        EXPECT_EQ(frame->m_ptSelected.lon, 45701234);
        const RECT map = g_menu->MapRect();
        EXPECT_EQ(map.left, 400);
        EXPECT_EQ(map.top, 60);
        EXPECT_EQ(map.right, 800);
        EXPECT_EQ(map.bottom, 480);
    }
    void ExpectRouteToTheRestaurant()
    {
        LonLat goal{};
        ASSERT_TRUE(g_RP.GetGoalPos(&goal));
        EXPECT_EQ(goal.lon, 45701234);
        EXPECT_EQ(goal.lat, 13512345);
        EXPECT_EQ(std::u16string(g_RP.GetGoal()->szName), u"한강식당");
        EXPECT_EQ(QueuedSearches().size(), 1u) << "route control was asked for the search";
        EXPECT_EQ(frame->m_bRouteBusy, 1u);
        EXPECT_EQ(frame->m_pCurMenu, nullptr) << "back on the map";
        EXPECT_EQ(g_menu->m_MapPreview.m_nState, 0) << "the preview is closed";
        EXPECT_EQ(frame->m_bMenuMapView, 0u);
        EXPECT_EQ(g_menu->MapRect().right, 0) << "no live map once the preview is closed";
        const auto recent = fakes.ms.CallsOf("RecentAdd");
        ASSERT_EQ(recent.size(), 1u);
        EXPECT_NE(recent[0].find("한강식당"), std::string::npos) << recent[0];
    }

    IsolatedRuntime runtime;
    ProfileSandbox sandbox;
    FakeEngineSet fakes{g_Modules};
    MugTestFile mug;
    RecordingFrame* frame = nullptr;
};

TEST_F(PreviewToRouteTest, TheMenusPlaceHandedOnWith204IsRoutedTo)
{
    EnterAndPreview();
    // The menu's "go" button: the stage's click on its object (user values 0 and 1).
    PostMessage(frame->m_hWnd, WM_MUG_MENU_CLICK, 0 | (1 << 16), 0);
    Pump();
    ASSERT_EQ(frame->m_ran.size() >= 1, true);
    bool destination = false;
    for (const RanCommand& c : frame->m_ran)
        destination = destination || c.code == CMD_SET_DESTINATION;
    EXPECT_TRUE(destination);
    ExpectRouteToTheRestaurant();
}

TEST_F(PreviewToRouteTest, ThePanelsGoButtonRoutesToTheShownPlace)
{
    EnterAndPreview();
    // Object 14 of the panel, as the stage's click on the overlay scene is routed.
    frame->RouteMapClick(kCommon, 3, 14, 0, 0);
    Pump();
    ExpectRouteToTheRestaurant();
}

// A course result shown on the panel is refused by each of its goal buttons: no goal, no search,
// the menu stays.
TEST_F(PreviewToRouteTest, ThePanelsGoalButtonsRefuseACourse)
{
    EnterAndPreview();
    g_menu->course = true;
    for (int object : {14, 15, 22}) {
        SCOPED_TRACE(object);
        frame->RouteMapClick(kCommon, 3, object, 0, 0);
        Pump();
        EXPECT_FALSE(g_RP.GetGoalPos(nullptr));
        EXPECT_TRUE(QueuedSearches().empty());
        EXPECT_EQ(frame->m_pCurMenu, g_menu);
    }
}

// The live map beside the panel takes taps: a tap moves the preview map (view 2) and the menu map's
// cursor there and leaves the main map alone, a drag scrolls the preview, and the panel's goal
// button then takes the spot under the cursor.
TEST_F(PreviewToRouteTest, TapsOnThePreviewMapMoveItsCursorWhichThePanelsGoalTakes)
{
    EnterAndPreview();
    fakes.disp.unproject = [](int x, int y, LonLat* p) {
        *p = LonLat{45700000 + x, 13510000 + y};
        return 1;
    };
    // The menu has been painted and the start notice is long gone.
    frame->m_bDisclaimer = 0;
    const auto press = [&](int x, int y) {
        frame->m_bPaintPending = 0;
        frame->m_dwLastPressTick = GetTickCount() - 1000;
        frame->OnLButtonDown(1, MAKELPARAM(x, y));
    };
    fakes.disp.ClearCalls();
    press(600, 300);
    EXPECT_EQ(frame->m_bMapPress, 1u) << "the live map takes the press";
    frame->OnLButtonUp(0, MAKELPARAM(600, 300));
    EXPECT_EQ(frame->m_ptMenuMapCursor.x, 45700600);
    EXPECT_EQ(frame->m_ptMenuMapCursor.y, 13510300);
    EXPECT_EQ(fakes.disp.CallsOf("SetCenter"), std::vector<std::string>{"Disp.SetCenter(2,45700600,13510300,0)"})
        << "the preview moves, the main map stays";
    EXPECT_EQ(frame->m_nPressTarget, 0);

    // A drag that ends over the panel still scrolls the preview.
    fakes.disp.Script("ScrollBy", 1);
    fakes.disp.Script("GetCarPosition", 1);
    fakes.disp.carPos = LonLat{45700640, 13510330};
    press(600, 300);
    frame->OnLButtonUp(0, MAKELPARAM(300, 330));
    EXPECT_EQ(fakes.disp.CallsOf("ScrollBy"), std::vector<std::string>{"Disp.ScrollBy(2,-300,30,0)"});
    EXPECT_EQ(frame->m_ptMenuMapCursor.x, 45700640);

    // The panel's goal: the cursor is off the shown place, so the spot under it is the goal.
    frame->RouteMapClick(kCommon, 3, 15, 0, 0);
    Pump();
    LonLat goal{};
    ASSERT_TRUE(g_RP.GetGoalPos(&goal));
    EXPECT_EQ(goal.lon, 45700640);
    EXPECT_EQ(goal.lat, 13510330);
}

} // namespace

} // namespace preview_to_route_test
