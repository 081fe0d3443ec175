// The command hub, one table per command family: each row runs one command through the dispatcher
// on a frame in a given state and checks, in order, what it asked of the engines together with the
// broadcasts, posted commands and route requests it made; a row may also check the profile, the
// frame's state, the map scene and the message box.
#include "app/Broadcast.h"
#include "app/CopyDataRecords.h"
#include "app/FrameFixture.h"
#include "base/AdCheckFile.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "menus/base/CMsgBoxWnd.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/CRouteSearch.h"
#include "nav/IRouteHost.h"
#include "modules/GpsTypes.h"
#include "nav/NmeaTestUtil.h"
#include "support/FakeDebugConsole.h"
#include "support/IsolatedRuntime.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char16_t* kMap = u"MapMenu";

// The frame's own effects join the engines' log, so that their order shows.
class HubFrame : public CMainFrame {
public:
    void Broadcast(int event, int value) override { Log("Broadcast(" + std::to_string(event) + "," + std::to_string(value) + ")"); }
    void PostCommand(int command, LPARAM data) override
    {
        Log("Post(" + std::to_string(command) + "," + std::to_string(data) + ")");
    }
    void RequestRouteSearch(WPARAM kind, bool post) override
    {
        Log(std::string(post ? "PostRoute(" : "Route(") + std::to_string(kind) + ")");
    }
    void Log(const std::string& line)
    {
        if (log)
            log->push_back(line);
    }
    std::vector<std::string>* log = nullptr;
};

// A menu screen of a given id with a map-preview panel.
class PreviewMenu : public MenuBase {
public:
    explicit PreviewMenu(int id) { m_nMenuId = id; m_pMapPreview = &preview; }
    void Paint(HDC) override { ++paints; }
    void OnScanDone(LPARAM result) override { scanResult = result; }
    void ClearListPreview() override { ++listPreviewCleared; }
    CMenuMapPreview preview;
    int paints = 0;
    int listPreviewCleared = 0;
    LPARAM scanResult = -1;
};

class CommandHub : public ::testing::Test {
public:
    CommandHub() : m_scope(m_dir / "Quorvanel_PeLu"), fakes(g_Modules)
    {
        g_Profile.Init();
        ProfileDefaults(g_Profile);
        g_Modules.LoadModules(MODULE_DAL | MODULE_DISP | MODULE_RG | MODULE_TPEG | MODULE_VOICE | MODULE_MS |
                              MODULE_MGDI);
        frame.log = &fakes.log;
        frame.m_nTrafficMode = kTrafficModeNone; // rows that need the traffic engine switch it on
        g_RP.ClearAll(0);
        g_pMsgBox = &box;
        // The map scene: groups 0..26 of 40 objects each.
        MugSceneDesc scene;
        scene.name = kMap;
        for (BYTE g = 0; g <= 26; ++g) {
            std::vector<MugObjectDesc> objects;
            for (BYTE o = 0; o < 40; ++o)
                objects.push_back(MugButton(u"btn", o, o, g, o + 10, g + 10));
            scene.groups.push_back(MugGroupOf(u"group", g, objects));
        }
        MugFileDesc desc;
        desc.scenes.push_back(scene);
        EXPECT_EQ(g_MugStage.LoadMug(file.Open(desc)), 1);
        g_MugStage.SetOwner(&owner);
        g_MugStage.ShowScene(kMap);
        for (BYTE g = 0; g <= 26; ++g)
            g_MugStage.SetGroupAllVisible(kMap, g, TRUE);
    }
    ~CommandHub() override
    {
        g_pMsgBox = nullptr;
        g_MugStage.ReleaseAll();
        g_MugStage.SetOwner(nullptr);
        g_RP.ClearAll(0);
        g_Modules.m_nRtmState = g_Modules.m_nNwsState = g_Modules.m_nOilState = 0;
        g_Modules.m_byBSType = 0;
        g_Navi.m_nStartGate = m_nStartGate; // the first fix lowered it
        g_Navi.m_nCurRGData = -1;
    }

    struct Row {
        const char* what;
        WORD code;
        LPARAM lParam;
        std::function<void(CommandHub&)> before; // the state before (may be empty)
        std::vector<std::string> calls;          // engine calls and the frame's effects, in order
        std::function<void(CommandHub&)> after;  // further checks (may be empty)
    };

    void Run(const std::vector<Row>& rows)
    {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            if (row.before)
                row.before(*this);
            fakes.log.clear();
            box.m_strText.clear();
            box.m_strTitle.clear();
            frame.OnUserCommand(MakeCommand(row.code), row.lParam);
            EXPECT_EQ(fakes.Without(kOthers), row.calls);
            if (row.after)
                row.after(*this);
        }
    }

    // Calls that other parts make on their own behalf: the map-menu steps' category names and map
    // level, route control's point marks and road look-ups, the map view's layout and car placement.
    inline static const std::vector<std::string> kOthers = {
        "Load:", "Release:", "Ms.PoiGetCategoryName(", "Disp.GetLevel(", "Disp.SetRoutePointMark(",
        "Disp.SetCursorPos(", "Dal.FindNearestLink(", "Dal.GetAdminCode(", "Dal.GetAdminName(", "Disp.GetViewRect(",
        "Disp.SetViewRect(", "Disp.GetCarPosition(", "Disp.SetCarAnchor(", "Disp.SetCarSync(",
        "Disp.SetCarOffset(", "Disp.IsOptionOn("};

    static bool Visible(int group, int object) { return g_MugStage.IsObjectVisible(kMap, group, object) != 0; }
    static bool Selected(int group, int object)
    {
        MugObject* o = g_MugStage.GetObject(kMap, group, object);
        return o && (o->GetFlags() & MUG_FLAG_SELECTED);
    }
    static std::u16string Text(int group, int object)
    {
        char16_t text[64] = {};
        g_MugStage.GetObjectText(kMap, group, object, text, 64);
        return text;
    }
    static LPARAM Address(const void* record) { return reinterpret_cast<LPARAM>(record); }
    // The along-route place of interest is set with these values and shown on the map.
    void ExpectPlaceOfInterest(DWORD kind, DWORD category, LONG lon, LONG lat)
    {
        const auto& p = frame.m_aOnRouteSearch;
        EXPECT_EQ(p.set, 1u);
        EXPECT_EQ(p.kind, kind);
        EXPECT_EQ(p.category, category);
        EXPECT_EQ(p.lon, lon);
        EXPECT_EQ(p.lat, lat);
        EXPECT_TRUE(Visible(0, 27));
    }

    IsolatedRuntime runtime;
    TempDir m_dir;
    ProgramFolderScope m_scope;
    FakeEngineSet fakes;
    int m_nStartGate = g_Navi.m_nStartGate.load();
    FakeMugOwner owner;
    MugTestFile file;
    CMsgBoxWnd box;
    HubFrame frame;
    PreviewMenu photo{MENUID_DIDAZAZ};
    PreviewMenu theme{MENUID_SEARCH_THEME};
    PreviewMenu around{MENUID_SEARCH_AROUND};
    PreviewMenu recent{MENUID_SEARCH_RECENT};
    PreviewMenu unity{MENUID_SEARCH_UNITY};
    PreviewMenu mainMenu{MENUID_MAIN};
};

PlaceRecord Place(LONG lon, LONG lat)
{
    PlaceRecord p{};
    p.lon = lon;
    p.lat = lat;
    return p;
}

// Map-screen commands: map actions, places and points, the split screen, search markers.
TEST_F(CommandHub, MapScreenCommands)
{
    static PlaceRecord place = Place(45700000, 13500000);
    static PlaceRecord other = Place(45710000, 13510000);
    static BYTE course[300] = {};
    static BYTE station[114] = {'S', 0, 'K', 0};
    theme.preview.m_Place = Place(45720000, 13520000);
    // The drive course in the place buffer: variant A of 2 points, variant B empty.
    const LONG points[] = {45730000, 13530000, 45740000, 13540000};
    course[0] = 2;
    std::memcpy(&course[2], points, sizeof points);

    Run({
        {"106 map browse from the map: on, sub-mode 3", CMD_MAP_ACTION, 100, nullptr,
         {"Ms.PoiCloseResult(0)", "Ms.OpenAroundDb(\\Storage Card\\Data\\Korea.gth)", "Ms.PoiGetById(0)",
          "Ms.AroundGetById(105)", "Ms.PoiResetFilter(0)", "Ms.PoiCloseResult(0)", "Ms.PoiClearCategories(0)",
          "Ms.PoiAddCategory(0,50301)", "Ms.PoiAddCategory(0,50302)", "Ms.PoiAddCategory(0,50303)",
          "Ms.PoiAddCategory(0,50304)", "Ms.PoiAddCategory(0,50305)", "Ms.PoiAddCategory(0,50306)",
          "Ms.PoiAddCategory(0,50307)", "Ms.PoiAddCategory(0,50308)", "Ms.PoiAddCategory(0,50309)",
          "Ms.PoiAddCategory(0,50310)", "Ms.PoiAddCategory(0,50311)", "Ms.PoiAddCategory(0,50319)",
          "Ms.PoiAddCategory(0,50320)", "Ms.PoiSearchOnRoute(0,0,0,null,0,500)", "Ms.PoiGetCount(0,0)"},
         [](CommandHub& t) {
             EXPECT_EQ(t.frame.m_bMapBrowse, 1u);
             EXPECT_EQ(t.frame.m_nMapBrowseSub, 3);
         }},
        {"106 map browse while browsing keeps the sub-mode", CMD_MAP_ACTION, 101, nullptr, {},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_nMapBrowseSub, 3); }},
        {"106 map browse sub-mode 0", CMD_MAP_ACTION, 101, [](CommandHub& t) { t.frame.m_bMapBrowse = 0; },
         {"Ms.PoiGetById(0)", "Ms.AroundGetById(105)", "Ms.PoiResetFilter(0)", "Ms.PoiGetById(0)",
          "Disp.GetMapArea(0,ptr)", "Ms.PoiCountInRect(0,ptr)"},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_nMapBrowseSub, 0); }},
        {"106 whole route and detour run the route buttons", CMD_MAP_ACTION, 102, nullptr, {}, nullptr},
        {"106 route search without route nor fix", CMD_MAP_ACTION, 103, nullptr, {"Route(100)"}, nullptr},
        {"106 200 is the route search too", CMD_MAP_ACTION, 200, nullptr, {"Route(100)"}, nullptr},
        {"106 detour", CMD_MAP_ACTION, 104, nullptr, {}, nullptr},
        {"106 simulated driving", CMD_MAP_ACTION, 105, nullptr, {}, nullptr},
        {"106 close the shortcut panel (closed already)", CMD_MAP_ACTION, 109, nullptr, {}, nullptr},
        {"106 route cancel forgets the traffic route", CMD_MAP_ACTION, 106,
         [](CommandHub&) { g_RP.m_bTrafficRoute = 1; },
         {"Disp.ClearMark(0,2,0,0)", "Disp.ClearMark(0,1,0,0)", "Disp.ClearMark(0,2,0,0)", "Disp.SetTurnMark(0,0,0,65535)",
          "Rg.ClearRoute()", "Disp.RemoveRoute(0)", "Disp.RemoveRoute(1)", "Disp.RemoveRoute(2)", "Rg.SetViewMode(1)"},
         [](CommandHub&) { EXPECT_EQ(g_RP.m_bTrafficRoute, 0u); }},
        {"106 avoid the ticked sections", CMD_MAP_ACTION, 108, nullptr, {"Route(104)"}, nullptr},
        {"106 no redraw", CMD_MAP_ACTION, 10, nullptr, {}, nullptr},
        {"106 above 200 does nothing", CMD_MAP_ACTION, 201, nullptr, {}, nullptr},
        {"106 drive course: the only variant, no question", CMD_MAP_ACTION, 110,
         [](CommandHub& t) { std::memcpy(&t.frame.m_ptSelected, course, sizeof course); },
         {"Disp.GetCursorPos(0,ptr)", "Route(105)"},
         [](CommandHub& t) {
             LonLat goal{}, waypoint{};
             ASSERT_TRUE(g_RP.GetGoalPos(&goal));
             EXPECT_EQ(goal.lon, 45740000);
             ASSERT_TRUE(g_RP.GetWaypointPos(0, &waypoint));
             EXPECT_EQ(waypoint.lon, 45730000);
             EXPECT_TRUE(t.box.m_strText.empty());
         }},
        {"106 drive course with no point does nothing", CMD_MAP_ACTION, 110,
         [](CommandHub& t) { t.frame.m_ptSelected = PlaceRecord{}; }, {}, nullptr},
        {"107 a new place is centred and the point popup opens", CMD_MAP_GOTO_POINT, Address(&place),
         [](CommandHub& t) { t.fakes.disp.Script("SetCenter", 1); }, {"Disp.SetCenter(0,45700000,13500000,0)"},
         [](CommandHub& t) {
             EXPECT_EQ(t.frame.m_ptSelected.lon, 45700000);
             EXPECT_EQ(t.frame.m_bPointShown, 1u);
         }},
        {"107 the same place again is not centred again", CMD_MAP_GOTO_POINT, Address(&place), nullptr, {}, nullptr},
        {"107 a refused centring keeps the map", CMD_MAP_GOTO_POINT, Address(&other),
         [](CommandHub& t) { t.fakes.disp.Script("SetCenter", 0); }, {"Disp.SetCenter(0,45710000,13510000,0)"},
         nullptr},
        {"133 shows the place and hides the route label", CMD_MAP_GOTO_POINT_EX, Address(&place),
         [](CommandHub& t) { t.fakes.disp.Script("SetCenter", 1); }, {"Disp.SetCenter(0,45700000,13500000,0)"},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_bHideRouteLabel, 1u); }},
        {"178 shows the route label again", CMD_178, 0, nullptr, {},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_bHideRouteLabel, 0u); }},
        {"108 shows a place flat and unrotated with 3D buildings off", CMD_MAP_SHOW_PLACE, Address(&other),
         [](CommandHub& t) { t.frame.m_nSearchKind = 2; },
         {"Disp.SetCenter(0,45710000,13510000,0)", "Disp.SetRotation(0,0,0)", "Disp.SetNightMode(0,0)",
          "Disp.Set3DView(0,0)", "Disp.SetDrawOption(0,8,0)", "Broadcast(1021,0)"},
         [](CommandHub& t) {
             EXPECT_TRUE(Selected(15, 13));
             EXPECT_FALSE(Selected(15, 11));
             EXPECT_FALSE(Visible(4, 2));
             EXPECT_EQ(t.frame.m_bSuppress3DBuilding, 1u);
         }},
        {"109 reloads the user points", CMD_RELOAD_USER_POINTS, 0, nullptr, {}, nullptr},
        {"130 registers the car position (no registration menu: nothing)", CMD_REGISTER_CURRENT_POINT, 0, nullptr, {},
         nullptr},
        {"131 another program's camera during simulated driving is refused", CMD_REGISTER_USER_CAMERA, 1,
         [](CommandHub& t) { t.frame.m_bSimulationStart = 1; }, {},
         [](CommandHub& t) {
             EXPECT_EQ(t.box.m_strText, u"모의주행 중에는\n등록하실 수 없습니다.");
             EXPECT_EQ(t.box.m_strTitle, u"사용자 카메라");
             t.frame.m_bSimulationStart = 0;
         }},
        {"131 the map's own camera button: without a fix no popup", CMD_REGISTER_USER_CAMERA, 0, nullptr,
         {"Ms.UserPointOpenList(0,0)", "Ms.UserPointListCount(0)", "Ms.UserPointListClose(0)"},
         [](CommandHub& t) { EXPECT_EQ(t.box.m_strText, u"GPS 수신 중에만\n등록하실 수 있습니다."); }},
        {"139 2 on the full map only refreshes and broadcasts", CMD_PIP_MODE, 2, nullptr, {"Broadcast(1010,2)"},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_nScreenState, 0); }},
        {"139 0 splits into layout 1", CMD_PIP_MODE, 0,
         [](CommandHub& t) {
             t.frame.m_rcSplitTurnPanel[0][0] = RECT{400, 10, 500, 60};
             g_Profile.FileByte(89) = 1;
         },
         {"Broadcast(1010,0)"},
         [](CommandHub& t) {
             EXPECT_EQ(t.frame.m_nScreenState, 3);
             RECT r{};
             g_MugStage.GetObjectRect(kMap, 11, 4, &r);
             EXPECT_EQ(r.left, 400);
             EXPECT_EQ(r.bottom, 60);
             // Not laid out yet: only mirrored with the panel's other pictures and texts.
             g_MugStage.GetObjectRect(kMap, 11, 5, &r);
             EXPECT_EQ(r.left, 800 - 15);
             g_MugStage.GetObjectRect(kMap, 11, 18, &r);
             EXPECT_EQ(r.right, 800 - 18);
             g_MugStage.GetObjectRect(kMap, 11, 6, &r); // not one of them
             EXPECT_EQ(r.left, 6);
         }},
        {"139 1 switches to layout 2", CMD_PIP_MODE, 1, nullptr, {"Broadcast(1010,1)"},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_nScreenState, 4); }},
        {"139 2 gives the screen back and the turn panel its place", CMD_PIP_MODE, 2, nullptr,
         {"Disp.SetDrawOption(0,11,1)", "Broadcast(1010,2)"},
         [](CommandHub& t) {
             EXPECT_EQ(t.frame.m_nScreenState, 0);
             EXPECT_EQ(t.frame.m_bPipButtons, 1u);
             RECT r{}, home{};
             g_MugStage.GetObjectRect(kMap, 11, 4, &r);
             g_MugStage.GetObjectRect(kMap, 23, 10, &home);
             EXPECT_EQ(r.left, home.left);
             EXPECT_EQ(r.top, home.top);
         }},
        {"157 keeps the fuel station and marks it", CMD_SHOW_SEARCH_MARKERS, Address(station), nullptr, {},
         [](CommandHub& t) {
             EXPECT_EQ(t.frame.m_bFuelMarkerShown, 1u);
             EXPECT_EQ(std::memcmp(t.frame.m_KeptOilStation, station, sizeof station), 0);
         }},
        {"166 hands the scan result to the photo menu", CMD_PHOTO_SCAN_DONE, 7,
         [](CommandHub& t) { t.frame.m_pCurMenu = &t.photo; }, {},
         [](CommandHub& t) {
             EXPECT_EQ(t.photo.scanResult, 7);
             t.frame.m_pCurMenu = nullptr;
         }},
        {"167 resets the search and shows the car's place", CMD_167, 0, nullptr,
         {"Ms.PoiGetById(0)", "Ms.AroundGetById(105)", "Ms.PoiResetFilter(0)", "Ms.GetPlaceInfo(105,ptr,0,ptr,ptr,1)",
          "Disp.MapToScreen(0,ptr,ptr)"},
         nullptr},
        {"168 1 forgets the results", CMD_CLEAR_SEARCH_MARKERS, 1, nullptr, {"Ms.PoiCloseResult(0)"}, nullptr},
        {"169 shows the car's place", CMD_169, 0, nullptr,
         {"Ms.GetPlaceInfo(105,ptr,0,ptr,ptr,1)", "Disp.MapToScreen(0,ptr,ptr)"}, nullptr},
        {"170 list preview on", CMD_LIST_FLAG_SET, 0, nullptr, {},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_bListPreview, 1u); }},
        {"171 list preview off", CMD_LIST_FLAG_CLEAR, 0, nullptr, {},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_bListPreview, 0u); }},
        {"171 over the unified search resets its list preview", CMD_LIST_FLAG_CLEAR, 0,
         [](CommandHub& t) {
             t.frame.m_bListPreview = 1;
             t.frame.m_pCurMenu = &t.unity;
         },
         {},
         [](CommandHub& t) {
             EXPECT_EQ(t.frame.m_bListPreview, 0u);
             EXPECT_EQ(t.unity.listPreviewCleared, 1);
             t.frame.m_pCurMenu = nullptr;
         }},
        {"171 over another menu leaves it alone", CMD_LIST_FLAG_CLEAR, 0,
         [](CommandHub& t) { t.frame.m_pCurMenu = &t.photo; }, {},
         [](CommandHub& t) {
             EXPECT_EQ(t.photo.listPreviewCleared, 0);
             t.frame.m_pCurMenu = nullptr;
         }},
        {"184 in traffic mode 2 without fuel prices nothing is refreshed", CMD_SEARCH_MARKER_SELECT, 146,
         [](CommandHub& t) {
             t.frame.m_nTrafficMode = 2;
             t.frame.m_nSearchMode = 1;
             t.frame.m_nSearchMarkerSel = 0;
             t.frame.m_bSearchOnMap = 0; // the quick panel is the map browse of the rows above
         },
         {}, [](CommandHub& t) { EXPECT_EQ(t.frame.m_bSearchOnMap, 0u); }},
        {"184 with fuel prices the chosen result is shown", CMD_SEARCH_MARKER_SELECT, 146,
         [](CommandHub& t) { t.frame.m_bFuelPriceService = 1; }, {"Ms.GetPlaceInfo(105,ptr,0,ptr,ptr,0)"},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_bSearchOnMap, 1u); }},
        {"187 other values do nothing", CMD_MAP_LAYOUT_46_47, 5, nullptr, {}, nullptr},
        {"198 centres the preview map on the place and paints the menu", CMD_PREVIEW_PLACE, 0,
         [](CommandHub& t) {
             t.frame.m_pCurMenu = &t.theme;
             t.fakes.disp.Script("SetCenter", 1);
         },
         {"Disp.SetCenter(2,45720000,13520000,16)"},
         [](CommandHub& t) {
             EXPECT_EQ(t.theme.paints, 1);
             EXPECT_EQ(t.frame.m_ptPreview.x, 45720000);
             t.frame.m_pCurMenu = nullptr;
         }},
        {"198 without a menu does nothing", CMD_PREVIEW_PLACE, 0, nullptr, {}, nullptr},
    });
}

// Option changes: the byte of the current guidance mode reaches the guidance engine, display
// options the map display and the map scene.
TEST_F(CommandHub, OptionCommands)
{
    const auto set = [](DWORD offset, BYTE value) {
        return [offset, value](CommandHub&) { g_Profile.FileByte(offset) = value; };
    };
    Run({
        {"110 1 names the summary popup's switching", CMD_OPTION_GUIDE_CHANGED, 1,
         [](CommandHub& t) {
             t.frame.m_nTrafficMode = 2;
             t.frame.m_bNowDrawTpegSum = 1;
             g_Profile.FileByte(684) = 1;
             g_Profile.FileByte(336) = 1;
         },
         {}, [](CommandHub&) { EXPECT_EQ(Text(26, 2), u"수동전환"); }},
        {"110 3 off hides the lane widget", CMD_OPTION_GUIDE_CHANGED, 3, set(489, 0), {"Disp.SetDrawOption(0,21,0)"},
         [](CommandHub&) { EXPECT_FALSE(Visible(4, 24)); }},
        {"110 6 mode 1 reads 40 bytes on", CMD_OPTION_GUIDE_CHANGED, 6, set(487, 1), {"Rg.SetGuideOption(6,1)"},
         nullptr},
        {"110 20 mode 1 reads 100 bytes on", CMD_OPTION_GUIDE_CHANGED, 20, set(333, 2), {"Rg.SetGuideOption(20,2)"},
         nullptr},
        {"110 45 far distance in metres, then the count", CMD_OPTION_GUIDE_CHANGED, 45,
         [](CommandHub&) {
             for (DWORD off : {404u, 405u, 406u, 407u})
                 g_Profile.FileByte(off) = 0;
             g_Profile.FileByte(406) = 7;
             g_Profile.FileByte(407) = 9;
         },
         {"Rg.SetGuideOption(45,700)", "Rg.SetGuideOption(26,1)"}, nullptr},
        {"110 49 tour mode is passed and counted", CMD_OPTION_GUIDE_CHANGED, 49, set(338, 1),
         {"Rg.SetGuideOption(49,1)"}, nullptr},
        {"110 72 the advertising entry is passed and counted", CMD_OPTION_GUIDE_CHANGED, 72, set(498, 0),
         {"Rg.SetGuideOption(72,0)"}, nullptr},
        {"110 10 mobile camera 'by day' in the day", CMD_OPTION_GUIDE_CHANGED, 10, set(409, 1),
         {"Rg.SetGuideOption(10,1)"}, nullptr},
        // A value the page never offers (a damaged file) is not taken for "by day": nothing is
        // sent, as at start-up.
        {"110 10 an unknown mobile-camera value sends nothing", CMD_OPTION_GUIDE_CHANGED, 10, set(409, 7), {},
         nullptr},
        {"110 2 volumes", CMD_OPTION_GUIDE_CHANGED, 2, nullptr, {"Voice.SetVolumes(60,100,100,100)"}, nullptr},
        {"110 48 turn list", CMD_OPTION_GUIDE_CHANGED, 48, nullptr, {"Rg.SetGuideOption(48,0)"}, nullptr},
        {"110 55 without traffic does nothing", CMD_OPTION_GUIDE_CHANGED, 55,
         [](CommandHub& t) { t.frame.m_nTrafficMode = kTrafficModeNone; }, {}, nullptr},
        {"110 4 has no action", CMD_OPTION_GUIDE_CHANGED, 4, nullptr, {}, nullptr},
        {"111 4 U-turns", CMD_OPTION_DISPLAY_CHANGED, 4, set(85, 3), {"Disp.SetDrawOption(0,4,1)"}, nullptr},
        {"111 7 traffic is not drawn without the traffic engine", CMD_OPTION_DISPLAY_CHANGED, 7, nullptr, {},
         nullptr},
        {"111 11 clock off hides the clock", CMD_OPTION_DISPLAY_CHANGED, 11, set(92, 0), {},
         [](CommandHub&) {
             EXPECT_FALSE(Visible(17, 0));
             EXPECT_FALSE(Visible(17, 11));
             EXPECT_TRUE(Visible(17, 12));
         }},
        // The clock shows only a time the receiver gave: once the signal was lost (the time
        // forgotten, though the system clock was set earlier) turning it on shows nothing yet.
        {"111 11 clock on without a known time stays hidden", CMD_OPTION_DISPLAY_CHANGED, 11,
         [](CommandHub&) {
             g_Profile.FileByte(92) = 1;
             g_Gps.m_bClockSet = 1;
             g_Gps.InvalidateLocalTime();
         },
         {},
         [](CommandHub&) {
             EXPECT_FALSE(Visible(17, 0));
             EXPECT_FALSE(Visible(17, 11));
         }},
        {"111 11 clock on with the receiver's time shows it", CMD_OPTION_DISPLAY_CHANGED, 11,
         [](CommandHub&) {
             g_Gps.m_bClockSet = 1;
             const std::string rmc = Nmea("GPRMC,031500.000,A,3730.0000,N,12700.0000,E,10.0,90.0,150324,,") + "\r\n";
             g_Gps.FeedGpsData(reinterpret_cast<const BYTE*>(rmc.data()), static_cast<DWORD>(rmc.size()));
         },
         {},
         [](CommandHub&) {
             EXPECT_TRUE(Visible(17, 0));
             EXPECT_TRUE(Visible(17, 11));
             g_Gps.InvalidateLocalTime();
             g_Gps.m_bClockSet = 0;
             g_Navi.m_NaviThread.queue.RemoveAll();
         }},
        {"111 15 the second font", CMD_OPTION_DISPLAY_CHANGED, 15, set(98, 1),
         {"MGDI.ReloadFonts(" + Utf16ToUtf8(g_Profile.DataFolder()) + "\\font\\Fesf.gft)", "Disp.ApplyFonts(0)",
          "Disp.ReloadFonts(0)"},
         nullptr},
        {"111 16 news off hides the ticker while a service is on", CMD_OPTION_DISPLAY_CHANGED, 16,
         [](CommandHub& t) {
             t.frame.m_nTrafficMode = 2;
             g_Modules.m_nNwsState = 1;
             g_Profile.FileByte(101) = 0;
         },
         {}, [](CommandHub&) { EXPECT_FALSE(g_MugStage.IsGroupVisible(kMap, 24)); }},
        {"111 17 speedometer off", CMD_OPTION_DISPLAY_CHANGED, 17, set(91, 0), {},
         [](CommandHub&) { EXPECT_FALSE(Visible(0, 8)); }},
        {"111 21 label colour", CMD_OPTION_DISPLAY_CHANGED, 21, set(103, 4), {"Disp.SetDrawOption(0,25,4)"},
         nullptr},
        {"111 1 a day colour by day", CMD_OPTION_DISPLAY_CHANGED, 1, set(77, 0),
         {"Disp.SetNightMode(0,0)", "Disp.LoadThemeStyle(" + Utf16ToUtf8(g_Profile.DataFolder()) + "\\ThemeStyle_basic.bin)",
          "Disp.SetPalette(" + std::to_string(g_Profile.GetFileU32(44)) + "," + std::to_string(g_Profile.GetFileU32(60)) + ")"},
         nullptr},
        {"111 1 a day colour out of range takes the default", CMD_OPTION_DISPLAY_CHANGED, 1, set(77, 9),
         {"Disp.SetNightMode(0,0)", "Disp.LoadThemeStyle(" + Utf16ToUtf8(g_Profile.DataFolder()) + "\\ThemeStyle_basic.bin)",
          "Disp.SetPalette(" + std::to_string(g_Profile.GetFileU32(44)) + "," + std::to_string(g_Profile.GetFileU32(60)) + ")"},
         nullptr},
        {"111 20 has no action", CMD_OPTION_DISPLAY_CHANGED, 20, nullptr, {}, nullptr},
        {"111 18 route colour", CMD_OPTION_DISPLAY_CHANGED, 18, set(79, 2), {"Disp.SetDrawOption(0,24,2)"}, nullptr},
        {"111 2 night", CMD_OPTION_DISPLAY_CHANGED, 2, set(78, 2),
         {"Broadcast(1059,2)", "Disp.SetNightMode(0,1)",
          "Disp.LoadThemeStyle(" + Utf16ToUtf8(g_Profile.DataFolder()) + "\\ThemeStyle_night.bin)",
          "Disp.SetNightMode(0,1)", "Disp.SetPalette(" + std::to_string(g_Profile.GetFileU32(56)) + "," + std::to_string(g_Profile.GetFileU32(72)) + ")"},
         nullptr},
        {"113 0 arms the traffic re-route", CMD_OPTION_ROUTE_CHANGED, 0, nullptr, {"Post(121,0)"}, nullptr},
        {"113 1 does nothing", CMD_OPTION_ROUTE_CHANGED, 1, nullptr, {}, nullptr},
        {"114 0 starts the return to the car", CMD_OPTION_ETC_CHANGED, 0, nullptr, {}, nullptr},
        {"114 1 toggles the capture program", CMD_OPTION_ETC_CHANGED, 1, set(736, 0), {}, nullptr},
        {"114 2 does nothing", CMD_OPTION_ETC_CHANGED, 2, nullptr, {}, nullptr},
        {"121 arms the periodic re-route", CMD_ARM_PERIODIC_RESEARCH, 0, nullptr, {}, nullptr},
        {"188 manual day/night leaves the style", CMD_UPDATE_DAY_NIGHT, 0, set(78, 1), {}, nullptr},
        {"188 automatic: night turns to day with the day's child-zone byte and palette", CMD_UPDATE_DAY_NIGHT, 0,
         [](CommandHub& t) {
             g_Profile.FileByte(78) = 0;
             g_Profile.FileByte(684) = 0;
             g_Profile.FileByte(369) = 0;
             g_Profile.FileByte(530) = 3;
             g_Profile.FileByte(77) = 1;
             t.frame.m_bThemeNight = t.frame.m_bDisplayNight = 1;
         },
         {"Disp.SetNightMode(0,0)",
          "Disp.LoadThemeStyle(" + Utf16ToUtf8(g_Profile.DataFolder()) + "\\ThemeStyle_mono.bin)",
          "Disp.SetNightMode(0,0)", "Rg.SetGuideOption(12,3)",
          "Disp.SetPalette(" + std::to_string(g_Profile.GetFileU32(48)) + "," + std::to_string(g_Profile.GetFileU32(64)) +
              ")"},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_bThemeNight, 0u); }},
        {"200 capture off and no capture window: nothing", CMD_TOGGLE_CAPTURE_PROGRAM, 0, set(736, 0), {},
         nullptr},
    });
}

// Route, destination and program commands.
// A new guide mode hands the engine the whole guide set of that mode, the lane draw option first.
TEST_F(CommandHub, GuideModeChangeHandsTheWholeGuideSetToTheEngine)
{
    fakes.log.clear();
    frame.OnUserCommand(MakeCommand(CMD_OPTION_GUIDE_CHANGED), 54);
    const std::vector<std::string> calls = fakes.Without(kOthers);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().rfind("Disp.SetDrawOption(0,21,", 0), 0u) << calls.front();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.rfind("Rg.SetGuideOption(", 0) == 0; }),
              56);
}

TEST_F(CommandHub, RouteCommands)
{
    static PlaceRecord goal = Place(45700000, 13500000);
    static POINT far{47520001, 14000000};
    static DirectSearchRequest outside{WM_USER_DIRECT_SEARCH_POS, 8, &far};
    static DirectSearchRequest unknown{1234, 0, nullptr};
    static POINT inArea{45700352, 13510566};
    static DirectSearchRequest inside{WM_USER_DIRECT_SEARCH_POS, 8, &inArea};
    Run({
        {"204 without a menu is dropped", CMD_SET_DESTINATION, Address(&goal), nullptr, {}, nullptr},
        {"204 from a search menu: recent entry, goal, route, preview hidden", CMD_SET_DESTINATION, Address(&goal),
         [](CommandHub& t) {
             t.frame.m_pCurMenu = &t.around;
             t.around.preview.m_nState = 1;
             g_Modules.m_hRecentDb = 5;
         },
         // Hiding the preview gives the map its drawing options back.
         {"Ms.RecentAdd(5,,45700000,13500000,0,0,0,,0,0)", "Route(102)", "Disp.SetDrawOption(0,27,1)",
          "Disp.SetDrawOption(0,7,1)", "Disp.SetDrawOption(0,8,1)", "Disp.SetDrawOption(0,3,1)",
          "Disp.SetDrawOption(0,4,1)", "Disp.SetRotation(0,1,0)", "Disp.SetNightMode(0,0)", "Disp.Set3DView(0,0)"},
         [](CommandHub& t) {
             LonLat pos{};
             ASSERT_TRUE(g_RP.GetGoalPos(&pos));
             EXPECT_EQ(pos.lon, 45700000);
             EXPECT_EQ(t.around.preview.m_nState, 0);
             t.frame.m_pCurMenu = nullptr;
         }},
        {"204 from the recent list adds no recent entry", CMD_SET_DESTINATION, Address(&goal),
         [](CommandHub& t) { t.frame.m_pCurMenu = &t.recent; },
         {"Route(102)", "Disp.SetRotation(0,1,0)", "Disp.SetNightMode(0,0)", "Disp.Set3DView(0,0)"},
         [](CommandHub& t) {
             t.frame.m_pCurMenu = nullptr;
             g_Modules.m_hRecentDb = 0;
         }},
        {"205 1072 outside the maps is refused", CMD_DIRECT_ROUTE_SEARCH, Address(&outside), nullptr, {},
         [](CommandHub& t) { EXPECT_EQ(t.box.m_strText, u"해당 경위도 좌표는 탐색을 할 수 없습니다."); }},
        {"205 another code does nothing", CMD_DIRECT_ROUTE_SEARCH, Address(&unknown), nullptr, {}, nullptr},
        {"205 1072 in the area makes the position the goal and routes there", CMD_DIRECT_ROUTE_SEARCH,
         Address(&inside), nullptr, {"PostRoute(102)"},
         [](CommandHub& t) {
             const RoutePoint* goal = g_RP.GetGoal();
             EXPECT_TRUE(goal->byValid);
             EXPECT_EQ(goal->markLon, 45700352);
             EXPECT_EQ(goal->markLat, 13510566);
             g_RP.ClearGoal();
         }},
        {"145 3 is no registered place", CMD_GOTO_HOME_FAVORITE, 3, nullptr, {}, nullptr},
        {"140 easy route without a goal asks for one and places no start", CMD_EASY_ROUTE, 1, nullptr, {},
         [](CommandHub& t) {
             EXPECT_EQ(t.box.m_strText, u"목적지를 선택하여 주십시오.");
             EXPECT_EQ(t.box.m_strTitle, u"경로 탐색");
             EXPECT_FALSE(g_RP.GetStart()->byValid);
         }},
        {"140 easy route: the old route ends before the search from the cursor, whose start is not fixed",
         CMD_EASY_ROUTE, 1,
         [](CommandHub&) {
             const LonLat goal{45700352, 13510566};
             g_RP.SetGoalPos(&goal, 0, 0);
         },
         {"Disp.ClearMark(0,2,0,0)", "Disp.GetCursorPos(0,ptr)", "Rg.ClearRoute()", "Disp.RemoveRoute(0)",
          "Disp.RemoveRoute(1)", "Disp.RemoveRoute(2)"},
         [](CommandHub&) {
             EXPECT_TRUE(g_RP.GetStart()->byValid);
             EXPECT_EQ(g_RP.GetStart()->byOrigin, 0) << "a start the next search may drop";
             g_RP.ClearAll(0);
         }},
        {"118 ends guidance (the arrival panel looks for a partner place), forgets the traffic route and keeps the "
         "map's place",
         CMD_ROUTE_CLEAR, 0,
         [](CommandHub&) {
             g_RP.m_bTrafficRoute = 1;
             g_RP.m_nRouteCount = 1;
             g_Modules.m_hAroundDb = 105;
         },
         {"Disp.GetCursorPos(0,ptr)", "Ms.AroundSearch(105,0,0,1000,1,1,3)", "Ms.AroundSetPageSize(105,3)",
          "Ms.AroundSearch(105,0,0,2500,1,1,3)", "Ms.AroundSetPageSize(105,3)", "Rg.GetTripStats(ptr,0)",
          "Disp.ClearMark(0,2,0,0)", "Disp.ClearMark(0,1,0,0)", "Disp.ClearMark(0,2,0,0)",
          "Disp.SetTurnMark(0,0,0,65535)", "Rg.ClearRoute()", "Disp.RemoveRoute(0)", "Disp.RemoveRoute(1)",
          "Disp.RemoveRoute(2)", "Rg.SetViewMode(1)", "Disp.GetCursorPos(0,ptr)"},
         [](CommandHub&) {
             EXPECT_EQ(g_RP.m_bTrafficRoute, 0u);
             EXPECT_EQ(g_RP.m_nRouteCount, 0);
         }},
        {"118 again with no route left (two fixes at the goal before the first was handled) ends nothing: no "
         "second arrival panel, partner place or learning step",
         CMD_ROUTE_CLEAR, 0, [](CommandHub&) { g_RP.m_bTrafficRoute = 1; }, {},
         [](CommandHub&) {
             EXPECT_EQ(g_RP.m_bTrafficRoute, 1u);
             g_RP.m_bTrafficRoute = 0;
             g_Modules.m_hAroundDb = 0;
         }},
        {"124 a name leaving the route folder is refused", CMD_OPEN_ROUTE_FILE, Address(u"..\\Pelu_config2.bin"),
         [](CommandHub& t) { t.frame.m_bBusy = 1; }, {},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_bBusy, 0u); }},
        {"128 another card removed: the program's root is still there", CMD_DEVICEREMOVAL, 0, nullptr, {},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_bDestroy, 0u); }},
        {"122 0 answered by the time-out keeps running; the map's popup closes first", CMD_EXIT_PROGRAM, 0,
         [](CommandHub& t) { t.frame.m_nScreenState = 0; }, {},
         [](CommandHub& t) {
             EXPECT_FALSE(g_MugStage.IsGroupVisible(kMap, 20));
             EXPECT_EQ(t.box.m_strText, u"프로그램을 종료하시겠습니까?");
             EXPECT_EQ(t.frame.m_bDestroy, 0u);
         }},
        {"122 101 during a route search waits for it", CMD_EXIT_PROGRAM, 101,
         [](CommandHub&) { g_RP.m_bBusy = 1; }, {},
         [](CommandHub& t) {
             EXPECT_EQ(t.frame.m_bExitAfterSearch, 1u);
             EXPECT_EQ(t.frame.m_bDestroy, 0u);
             g_RP.m_bBusy = 0;
             g_RP.SetExiting(0);
         }},
    });
}

// Position, GPS and traffic-data commands.
TEST_F(CommandHub, PositionAndTrafficCommands)
{
    static GpsFix moving{};
    moving.valid = 1;
    moving.speed = 500;
    moving.lon = 45700000;
    moving.lat = 13500000;
    moving.hdop = 10;
    static GpsFix lost{};
    Run({
        {"119 the fourth fix after the start-up is the first fix", CMD_NAVI_POS_UPDATE, Address(&moving),
         [](CommandHub& t) {
             t.frame.m_nFirstFixCountdown = 1;
             t.frame.m_bSplash = 0;
             t.frame.m_nGpsLevelShown = 5;
             g_Profile.FileByte(95) = 0;
             g_Profile.FileByte(684) = 0;
             g_Profile.FileByte(369) = 1; // mobile cameras by day
             g_Profile.FileByte(78) = 1;  // a fixed day style
             t.frame.m_pCurMenu = &t.mainMenu;
             t.frame.m_nPointPopupCount = 5;
         },
         {"Disp.SetCarIcon(0,2)", "Disp.IsOverview(0)", "Broadcast(1000,0)", "Voice.PlayPrompt(CT00035)",
          "Rg.SetGuideOption(10,1)", "Disp.SetCarIcon(0,2)", "Disp.GetCursorPos(0,ptr)"},
         [](CommandHub& t) {
             EXPECT_EQ(t.frame.m_nGpsLevel, 4);
             EXPECT_EQ(t.frame.m_nCarSpeed, 50u);
             EXPECT_EQ(t.frame.m_nPointPopupCount, -1) << "over the main menu the popup does not count down";
             t.frame.m_pCurMenu = nullptr;
         }},
        {"119 no fix: level 5 and the no-fix car icon", CMD_NAVI_POS_UPDATE, Address(&lost), nullptr,
         {"Disp.SetCarIcon(0,1)"}, [](CommandHub& t) { EXPECT_EQ(t.frame.m_nGpsLevel, 5); }},
        {"119 no fix twice refreshes once", CMD_NAVI_POS_UPDATE, Address(&lost), nullptr, {}, nullptr},
        {"138 signal lost hides the clock", CMD_GPS_NO_SIGNAL, 0, [](CommandHub&) { g_Profile.FileByte(92) = 1; },
         {"Disp.SetCarIcon(0,0)"},
         [](CommandHub& t) {
             EXPECT_EQ(t.frame.m_nGpsLevel, 6);
             EXPECT_FALSE(Visible(17, 5));
         }},
        {"138 twice changes nothing more", CMD_GPS_NO_SIGNAL, 0, nullptr, {}, nullptr},
        {"183 no receiver on the port: nothing", CMD_GPS_RESET, 300, nullptr, {}, nullptr},
        {"203 opens the month's statistics with a start record and keeps the trip's start", CMD_GPS_TIME_SET, 0,
         [](CommandHub&) {
             const std::string rmc = Nmea("GPRMC,031500.000,A,3730.0000,N,12700.0000,E,10.0,90.0,150324,,") + "\r\n";
             g_Gps.FeedGpsData(reinterpret_cast<const BYTE*>(rmc.data()), static_cast<DWORD>(rmc.size()));
         },
         {},
         [](CommandHub& t) {
             EXPECT_EQ(t.frame.m_stTripStart.wYear, 2024);
             EXPECT_EQ(t.frame.m_stTripStart.wHour, 12) << "local time";
             g_Gps.InvalidateLocalTime();
             g_Navi.m_NaviThread.queue.RemoveAll();
         }},
        {"203 a later time keeps the first start", CMD_GPS_TIME_SET, 0, nullptr, {},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_stTripStart.wYear, 2024); }},
        {"212 restarts the reader", CMD_GPS_RESTART, 0, nullptr, {}, [](CommandHub&) { g_Gps.Stop(); }},
        {"213 restarts the navigation thread", CMD_NAVI_RESTART, 0, [](CommandHub&) { g_Navi.m_bStop = 1; }, {},
         [](CommandHub&) {
             EXPECT_EQ(g_Navi.m_bStop.load(), 0u);
             g_Navi.Stop();
         }},
        {"143 without traffic it is dropped", CMD_RECEIVE_CAM_DATA_COMPLETE, 0,
         [](CommandHub& t) { t.frame.m_nTrafficMode = kTrafficModeNone; }, {}, nullptr},
        {"154 the time label in every mode", CMD_TPEG_TIME_REFRESH, 100, nullptr, {}, nullptr},
        {"149 summary in every mode, the guidance engine told", CMD_TPEG_CTTSUM_UPDATED, 77, nullptr,
         {"Rg.OnTrafficSummary()"}, [](CommandHub& t) { EXPECT_EQ(t.frame.m_dwSumTime, 77u); }},
        {"149 with another broadcast type the engine is not told", CMD_TPEG_CTTSUM_UPDATED, 78,
         [](CommandHub&) { g_Modules.m_byBSType = 1; }, {}, nullptr},
        {"208 resets the summary", CMD_TPEG_RESET_CTTSUM, 0, nullptr, {"Rg.EnableTraffic()"},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_bCttSum, 0u); }},
        {"206 the first link data arms the re-route", CMD_TPEG_CTTL3_UPDATED, 5, nullptr,
         {"Post(121,0)", "Disp.RefreshTraffic(0)"}, [](CommandHub& t) { EXPECT_EQ(t.frame.m_bCttl3, 1u); }},
        {"206 later ones do not", CMD_TPEG_CTTL3_UPDATED, 6, nullptr, {"Disp.RefreshTraffic(0)"}, nullptr},
        {"207 resets the link data", CMD_TPEG_RESET_CTTL3, 0, nullptr, {"Disp.RefreshTraffic(0)"},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_bCttl3, 0u); }},
        {"155 without the fuel-price service nothing", CMD_TPEG_EVENT_10008, 0, nullptr, {},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_bFuelPriceService, 0u); }},
        {"155 with it the flag is set", CMD_TPEG_EVENT_10008, 0, [](CommandHub&) { g_Modules.m_nOilState = 1; }, {},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_bFuelPriceService, 1u); }},
        {"155 the traffic buttons shown stay, the fuel button among them", CMD_TPEG_EVENT_10008, 0,
         [](CommandHub& t) {
             t.frame.m_nTrafficMode = 2;
             t.frame.m_bQuickButtons = 1;
         },
         {},
         [](CommandHub&) {
             EXPECT_TRUE(Visible(4, 36)) << "the time machine";
             EXPECT_TRUE(Visible(4, 37)) << "fuel prices";
             EXPECT_FALSE(Visible(4, 38)) << "the button that shows them";
         }},
        {"155 hidden ones stay hidden", CMD_TPEG_EVENT_10008, 0, [](CommandHub& t) { t.frame.m_bQuickButtons = 0; }, {},
         [](CommandHub&) {
             EXPECT_FALSE(Visible(4, 36));
             EXPECT_TRUE(Visible(4, 38));
         }},
        {"147 traffic messages pending", CMD_TPEG_RTM_UPDATED, 1234,
         [](CommandHub& t) { t.frame.m_nTrafficMode = 2; }, {},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_dwRtmTime, 1234u); }},
        {"150 refused access is retried later", CMD_REFRESH_RTM, 1,
         [](CommandHub& t) { t.fakes.tpeg.Script("SetRtmAccess", 0); }, {"Tpeg.SetRtmAccess(0,ptr)"},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_bRtmDeferred, 1u); }},
        {"147 the next update fetches again", CMD_TPEG_RTM_UPDATED, 1235, nullptr, {"Post(150,1)"}, nullptr},
        {"148 news pending", CMD_TPEG_NWS_UPDATED, 99, nullptr, {},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_dwNwsTime, 99u); }},
        {"151 refused news access", CMD_REFRESH_NWS, 1, [](CommandHub& t) { t.fakes.tpeg.Script("SetNwsAccess", 0); },
         {"Tpeg.SetNwsAccess(0)"}, [](CommandHub& t) { EXPECT_EQ(t.frame.m_bNwsDeferred, 1u); }},
        {"152 the on-route messages unless simulating", CMD_GET_GUIDE_RTM_ON_ROUTE, 0, nullptr, {}, nullptr},
        {"153 2 is no reset", CMD_CLEAR_RTM_GUIDE_ON_ROUTE, 2, nullptr, {}, nullptr},
        {"156 1 before a search batch drops the parcels", CMD_TPEG_SET_PARSE_STATUS, 1, nullptr,
         {"Tpeg.SetParseStatus(0)", "Disp.ClearDispParcel(0)", "Disp.DestroyInstant()"}, nullptr},
        {"156 0 after it", CMD_TPEG_SET_PARSE_STATUS, 0, nullptr, {"Tpeg.SetParseStatus(1)"}, nullptr},
        {"201 disk full", CMD_DISK_FULL, 0, nullptr, {},
         [](CommandHub& t) { EXPECT_EQ(t.box.m_strText, u"저장공간이 부족합니다.\n 5 MB의 여유공간이 필요합니다."); }},
        {"144 camera update failed", CMD_CAM_DATA_UPDATE_RESULT, 0, nullptr, {},
         [](CommandHub& t) { EXPECT_EQ(t.box.m_strText, u"카메라 데이터 업데이트에\n실패하였습니다."); }},
        {"143 camera data received", CMD_RECEIVE_CAM_DATA_COMPLETE, 0, nullptr, {"Voice.PlayPrompt(CT00040)"},
         nullptr},
    });
}

// Guidance display commands: the lane strip and the guidance viewers.
TEST_F(CommandHub, GuideDisplayCommands)
{
    Run({
        {"125 takes the lane strip off the map", CMD_LANE_INFO_CLEAR, 0,
         [](CommandHub& t) {
             t.frame.m_bLanePresent = 1;
             t.frame.m_bLaneDrawn = 1;
             g_MugStage.SetObjectVisible(kMap, 4, 24, TRUE);
         },
         {"Disp.ClearMark(0,2,0,0)"},
         [](CommandHub& t) {
             EXPECT_EQ(t.frame.m_bLanePresent, 0u);
             EXPECT_EQ(t.frame.m_bLaneDrawn, 0u);
             EXPECT_FALSE(Visible(4, 24));
         }},
    });
}

// Opening a route file that reads ends with the guidance viewers cleared and the lane strip
// hidden; a damaged one (the planner cannot read it, or too few points) is refused before
// anything is cleared: the route's goal and the lane strip stay, and the user is told.
TEST_F(CommandHub, OpeningARouteFileClearsTheLaneStripOnlyWhenTheFileReads)
{
    g_Modules.LoadModules(MODULE_RP);
    FakeDebugConsole console;
    RouteHost::Set(frame.m_pRouteHost.get()); // the reader hands its failure to the frame
    const LonLat goal{45800000, 13600000};
    struct Case {
        const char* what;
        int answer, points;
        bool opened;
    };
    for (const Case& c : {Case{"unreadable", -2, 0, false}, Case{"one point", -99, 1, false},
                          Case{"points to search again", -99, 2, true}}) {
        SCOPED_TRACE(c.what);
        g_RP.SetGoalPos(&goal, 0, 0);
        g_MugStage.SetObjectVisible(kMap, 4, 24, TRUE);
        console.Clear();
        fakes.rp.Queue("LoadRoute", c.answer);
        if (c.opened)
            fakes.rp.Queue("LoadRoute", -2); // the reader's own load, after the check, fails here
        fakes.rp.loadedPoints = c.points;
        fakes.rp.ClearCalls();
        box.m_strText.clear();
        frame.OnUserCommand(MakeCommand(CMD_OPEN_ROUTE_FILE), Address(u"trip.rp"));
        g_RP.JoinRouteFileThread();
        LonLat at{};
        EXPECT_EQ(g_RP.GetGoalPos(&at), !c.opened) << "the goal of the route being guided";
        EXPECT_EQ(Visible(4, 24), !c.opened);
        EXPECT_EQ(fakes.rp.CallsOf("LoadRoute").size(), c.opened ? 2u : 1u) << "read by the check, then by the reader";
        if (!c.opened) {
            EXPECT_TRUE(console.WaitFor(u"CMD_OPEN_ROUTE_FILE : damaged", 5000));
            EXPECT_EQ(box.m_strText, u"경로파일을 읽는데\n실패하였습니다.") << "the failure the check left, shown";
        }
    }
    RouteHost::Set(nullptr);
}

// A restart writes nothing to the storage but still gives the arrival panel's partner entry back
// to the search engine.
TEST_F(CommandHub, ARestartReleasesTheCameraItems)
{
    g_pMsgBox = nullptr; // the fixture's own box is not the program's to destroy
    g_Modules.m_hAroundDb = 105;
    frame.m_hDriveInfoAd = 7;
    frame.m_nDriveInfoAdId = 1234;
    frame.DestroyFrame(200);
    const std::vector<std::string> calls = fakes.ms.CallsOf("AroundCameraOp");
    EXPECT_EQ(calls, std::vector<std::string>{"Ms.AroundCameraOp(105,ptr)"});
    EXPECT_EQ(frame.m_hDriveInfoAd, 0u);
    g_Modules.m_hAroundDb = 0;
}

// Each traffic-data batch of the route-search thread drops the stage's bitmap cache.
TEST_F(CommandHub, ParseStatusDropsTheBitmapCache)
{
    FakeDebugConsole console;
    frame.m_nTrafficMode = 2;
    for (LPARAM status : {1, 0}) {
        SCOPED_TRACE(status);
        console.Clear();
        frame.OnUserCommand(MakeCommand(CMD_TPEG_SET_PARSE_STATUS), status);
        EXPECT_TRUE(console.WaitFor(u">> Mug ClearAllCache-End!!!", 5000));
    }
}

// The along-route place of interest: its values kept for the map's marker, the engine record's
// first 16 bytes as the four words, and the map's object 27 of group 0 shown.
TEST_F(CommandHub, OnRouteSearchParamsAreKeptAndShownOnTheMap)
{
    g_MugStage.SetObjectVisible(kMap, 0, 27, FALSE);
    frame.SetOnRouteSearchParams(0, 1, 50301, 45700000, 13500000, 0, 0, 0, 0);
    EXPECT_FALSE(Visible(0, 27)) << "nothing set, nothing shown";
    frame.SetOnRouteSearchParams(1, 2, 50301, 45700001, 13500002, 0x04030201, 0x08070605, 0x0C0B0A09, 0x100F0E0D);
    ExpectPlaceOfInterest(2, 50301, 45700001, 13500002);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(frame.m_aOnRouteSearch.head[i], i + 1) << i;
}

// The quick panel's "set as the place of interest" hands the chosen along-route row through the
// same operation: the row's position and category, the panel's category kind, the object shown.
TEST_F(CommandHub, TheChosenAlongRouteRowBecomesThePlaceOfInterest)
{
    g_MugStage.SetObjectVisible(kMap, 0, 27, FALSE);
    frame.m_pSearchResults = new PoiSearchRecord[2]{};
    frame.m_nSearchCount = 2;
    frame.m_pSearchResults[1].lon = 45700003;
    frame.m_pSearchResults[1].lat = 13500004;
    frame.m_pSearchResults[1].dwCategory = 50108;
    frame.m_nSearchListSel = 1;
    frame.m_nAlongRouteCategory = 3;
    frame.SetRoutePoi(1);
    ExpectPlaceOfInterest(3, 50108, 45700003, 13500004);
    EXPECT_EQ(fakes.rg.CallsOf("SetRoutePois").size(), 1u);
}

// The periodic save of a moving car runs once more than three minutes have passed.
TEST_F(CommandHub, PositionReportSavesAfterThreeMinutesOfDriving)
{
    VirtualClock clock;
    static GpsFix moving{};
    moving.valid = 1;
    moving.speed = 500;
    frame.m_nFirstFixCountdown = 0;
    Run({
        {"180000 ms after the last save: not yet", CMD_NAVI_POS_UPDATE, Address(&moving),
         [](CommandHub& t) { t.frame.m_dwLastSaveTick = GetTickCount() - 180000; }, {"Disp.SetCarIcon(0,2)"},
         [](CommandHub& t) { EXPECT_EQ(GetTickCount() - t.frame.m_dwLastSaveTick, 180000u); }},
        {"180001 ms: saved now", CMD_NAVI_POS_UPDATE, Address(&moving),
         [](CommandHub& t) { t.frame.m_dwLastSaveTick = GetTickCount() - 180001; }, {"Disp.GetCursorPos(0,ptr)"},
         [](CommandHub& t) { EXPECT_EQ(t.frame.m_dwLastSaveTick, GetTickCount()); }},
    });
}

} // namespace
