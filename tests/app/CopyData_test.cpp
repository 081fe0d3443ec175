// The copy-data protocol of other programs: framing and record checks, the guards of every kind
// of request, the replies and pushed records byte for byte, over a frame that records what it
// posts, sends and broadcasts instead of reaching other windows.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/FrameNavHost.h"
#include "app/CopyDataTable.h"
#include "app/FrameFixture.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "nav/CGps.h"
#include "nav/CRouteSearch.h"
#include "platform/DevicePath.h"
#include "platform/Registry.h"
#include "platform/WindowTable.h"
#include "support/FakeDebugConsole.h"
#include "support/IsolatedRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

namespace {

struct Sent {
    HWND to;
    DWORD code;
    std::vector<BYTE> bytes;
    HWND from;
};

class CopyDataFrame : public CMainFrame {
public:
    CopyDataFrame()
    {
        // A running map screen after the start notice: every guard holds.
        m_bSplash = 0;
        m_nStartupPhase = 2;
        m_bNoticeDone = 1;
        m_nStartupCount = -1;
        m_bModulesReady = 1;
        m_nMapLevel = 5;
    }
    BOOL IsMsgBoxVisible() override { return m_msgBox; }
    BOOL IsWaitPopupVisible() override { return FALSE; }
    void PostCommand(int command, LPARAM data) override { commands.push_back({command, data}); }
    void Broadcast(int event, int value) override { broadcasts.push_back({event, value}); }
    void CopyDataPost(HWND to, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (to)
            posts.push_back({message, static_cast<LPARAM>(wParam), lParam});
    }
    LRESULT CopyDataSend(HWND to, DWORD code, const void* data, DWORD size, HWND from) override
    {
        const auto* p = static_cast<const BYTE*>(data);
        sent.push_back({to, code, std::vector<BYTE>(p, p + size), from});
        return 1;
    }

    // Sends one request as another program would.
    LRESULT Request(DWORD code, const void* data = nullptr, DWORD size = 0, HWND sender = kPeer)
    {
        COPYDATASTRUCT cds{code, size, const_cast<void*>(data)};
        return OnCopyData(reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&cds));
    }
    LRESULT RequestU32(DWORD code, DWORD value, HWND sender = kPeer)
    {
        BYTE record[4];
        PutLE32(record, value);
        return Request(code, record, 4, sender);
    }
    bool Changed() const { return !commands.empty() || !broadcasts.empty() || !posts.empty() || !sent.empty(); }

    // The sending program's window, as the window layer names a sender of another process (a
    // receiver whose handle names no window is dropped as gone).
    static inline HWND const kPeer = win::WindowTable::Instance().AddRemote(0x7FFF5150, 0x5150, nullptr);
    BOOL m_msgBox = FALSE;
    std::vector<std::pair<int, LPARAM>> commands;
    std::vector<std::pair<int, int>> broadcasts;
    struct Post {
        UINT message;
        LPARAM wParam;
        LPARAM lParam;
        bool operator==(const Post&) const = default;
    };
    std::vector<Post> posts;
    std::vector<Sent> sent;
};

// The engine fakes the protocol reaches, loaded behind g_Modules.
class ProtocolEngines : public FakeEngineSet {
public:
    ProtocolEngines() : FakeEngineSet(g_Modules)
    {
        g_Modules.LoadModules(MODULE_DAL | MODULE_DISP | MODULE_RG | MODULE_MS | MODULE_VOICE | MODULE_TPEG);
    }
};

class CopyDataTest : public ::testing::Test {
protected:
    CopyDataTest() { std::memcpy(m_saved.data(), g_Profile.Image(), m_saved.size()); }
    ~CopyDataTest() override
    {
        g_Profile.EndGuideVoiceMute(); // a mute is the run's: none outlives the test
        std::memcpy(g_Profile.Image(), m_saved.data(), m_saved.size());
    }

    IsolatedRuntime m_runtime;
    ProtocolEngines m_engines;
    std::array<BYTE, kProfileFileSize> m_saved{};
};

TEST(CopyDataTableTest, RowsAreTheProtocolsRequests)
{
    std::size_t count = 0;
    const CopyDataEntry* rows = CopyDataEntries(&count);
    std::set<DWORD> codes;
    for (std::size_t i = 0; i < count; ++i) {
        codes.insert(rows[i].code);
        EXPECT_NE(rows[i].handler, nullptr) << rows[i].code;
        EXPECT_EQ(FindCopyDataEntry(rows[i].code), &rows[i]);
    }
    // Everything from 1030 to 1102 except the codes the protocol leaves unused, and the rest.
    std::set<DWORD> expected;
    for (DWORD c = 1030; c <= 1102; ++c)
        if (c != 1031 && c != 1032 && c != 1033 && c != 1034 && c != 1071 && c != 1088 && c != 1090 &&
            c != 1095 && c != 1100)
            expected.insert(c);
    for (DWORD c : {1180u, 1183u, 1188u, 1195u, 1196u, 1198u, 1199u, 1200u, 1201u, 1208u, 1209u, 2030u, 2033u})
        expected.insert(c);
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(FindCopyDataEntry(1031), nullptr);
    for (DWORD c : {0u, 1u, 11u, 15u, 20u, 22u, 24u})
        EXPECT_TRUE(IsTpegCopyData(c));
    EXPECT_FALSE(IsTpegCopyData(2));
}

// Every request with a well-formed record, on the running map screen: accepted, except those whose
// own condition does not hold there (listed with the reason).
TEST_F(CopyDataTest, EveryRequestRunsOnTheRunningMap)
{
    RegistryUseMemory();
    const std::set<DWORD> refused = {
        WM_USER_GET_SPEED,           // the first fix has not come
        WM_USER_MENU_BACK,           // no menu is shown
        WM_USER_GUIDE_VOICE_ON,      // the guidance voice is on
        WM_USER_GUIDE_VOICE_RESTORE, // the same
        WM_USER_GET_ROUTE_DISTTIME,  // no route
        WM_USER_GET_DEVICE_ID,       // no identifier in the registry
        WM_USER_FORCE_DAYNIGHT,      // the style asked for is the one shown
    };
    m_engines.disp.Script("SetCenter", 1); // the display takes the positions shown
    std::size_t count = 0;
    const CopyDataEntry* rows = CopyDataEntries(&count);
    for (std::size_t i = 0; i < count; ++i) {
        const CopyDataEntry& row = rows[i];
        if (row.code == WM_USER_GPS_SET_PORT)
            continue; // starts the serial reader: tested end to end
        CopyDataFrame frame;
        frame.GuideVoiceByte() = 1;
        std::vector<BYTE> record(std::max<DWORD>(row.size, 8), 0);
        if (row.code == WM_USER_GPS_DATA)
            record.assign({'$', 'G', 'P', 0});
        const LRESULT result = row.code == WM_USER_POLICE_COMMAND || row.record != CopyDataRecord::None
                                   ? frame.Request(row.code, record.data(), static_cast<DWORD>(record.size()))
                                   : frame.Request(row.code);
        EXPECT_EQ(result, refused.count(row.code) ? 0 : 1) << row.code << " " << row.name;
    }
    // The fed text had no line end: the receiver keeps it for the next feed, whose first sentence
    // it would spoil. The line is ended here.
    const BYTE lineEnd[] = {'\r', '\n', 0};
    g_Gps.FeedGpsData(lineEnd, sizeof lineEnd);
}

// The menu requests of other programs enter their menus as the root with their parameter: the
// point list learns from 1064 that a program waits for the names. 1188 only asks the photo menu to
// compare its folders again, without a reply.
TEST_F(CopyDataTest, MenuRequestsEnterTheirMenusAndThePhotoCheckIsForgotten)
{
    static std::vector<std::string>* calls = nullptr;
    std::vector<std::string> log;
    calls = &log;
    CopyDataFrame frame;
    frame.m_nTrafficMode = 2;
    frame.CreateMenus([](int id) -> IMenuScreen* { return new RecordingMenu(id, calls); });
    g_pFrame = &frame;
    const std::pair<DWORD, std::string> cases[] = {
        {WM_USER_MENU_AROUND, "Enter 4 0"},         {WM_USER_MENU_SEARCH, "Enter 1 0"},
        {WM_USER_MENU_SETUP, "Enter 37 0"},         {WM_USER_MENU_GPS, "Enter 43 0"},
        {WM_USER_MENU_RECENT, "Enter 3 0"},         {WM_USER_MENU_POINTS, "Enter 16 1064"},
        {WM_USER_MENU_UNITY_SEARCH, "Enter 13 0"}, {WM_USER_MENU_ADDRESS, "Enter 6 0"},
        {WM_USER_MENU_ADDRESS2, "Enter 6 0"},
    };
    for (const auto& [code, entered] : cases) {
        log.clear();
        EXPECT_EQ(frame.Request(code), 1) << code;
        ASSERT_FALSE(log.empty()) << code;
        EXPECT_EQ(log.back(), entered) << code;
        EXPECT_EQ(frame.m_nMenuDepth, 0) << code;
    }

    frame.commands.clear();
    frame.broadcasts.clear();
    frame.m_bPhotoCheckDone = 1;
    frame.m_nPhotoCount = 7;
    EXPECT_EQ(frame.Request(WM_USER_PHOTO_CHECK), 1);
    EXPECT_EQ(frame.m_bPhotoCheckDone, 0u);
    EXPECT_EQ(frame.m_nPhotoCount, 7u) << "the photos with thumbnails stay counted";
    EXPECT_FALSE(frame.Changed()) << "no reply, post or broadcast";

    g_pFrame = nullptr;
    frame.m_pCurMenu = nullptr;
    for (IMenuScreen*& menu : frame.m_pMenuTable) {
        delete menu;
        menu = nullptr;
    }
}

// A request's guards: refused requests return 0 and change nothing; accepted ones act.
struct GuardCase {
    const char* what;
    DWORD code;
    DWORD value;      // the u32 record, when the row takes one
    bool withRecord;
    void (*state)(CopyDataFrame&);
    bool accepted;
};

void PrintTo(const GuardCase& c, std::ostream* os)
{
    *os << c.what;
}

class GuardTest : public CopyDataTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(GuardTest, RefusedRequestsChangeNothing)
{
    const GuardCase& c = GetParam();
    CopyDataFrame frame;
    c.state(frame);
    const LRESULT result = c.withRecord ? frame.RequestU32(c.code, c.value) : frame.Request(c.code);
    EXPECT_EQ(result, c.accepted ? 1 : 0);
    if (!c.accepted) {
        EXPECT_FALSE(frame.Changed());
    }
}

void Plain(CopyDataFrame&) {}
void MsgBox(CopyDataFrame& f) { f.m_msgBox = TRUE; }
void NoticeShown(CopyDataFrame& f)
{
    f.m_bNoticeDone = 0;
    f.m_nStartupCount = 4;
}
void NoticeGone(CopyDataFrame& f)
{
    f.m_bNoticeDone = 0;
    f.m_nStartupCount = -1;
}
void Dragging(CopyDataFrame& f) { f.m_bMapDragged = 1; }
void MenuShown(CopyDataFrame& f) { f.m_nScreenState = 1; }
void Overview(CopyDataFrame& f) { f.m_bOverView = 1; }
void OverviewSearch(CopyDataFrame& f) { f.m_bOverViewSearch = 1; }
void InitScreen(CopyDataFrame& f) { f.m_bSplash = 1; }
void Simulating(CopyDataFrame& f) { f.m_bSimulationStart = 1; }
void Searching(CopyDataFrame& f) { f.m_bRouteBusy = 1; }
void Destroying(CopyDataFrame& f) { f.m_bDestroy = 1; }

INSTANTIATE_TEST_SUITE_P(
    Requests, GuardTest,
    ::testing::Values(
        GuardCase{"zoom in", 1041, 0, false, Plain, true},
        GuardCase{"zoom in under the message box", 1041, 0, false, MsgBox, false},
        GuardCase{"return to map before the notice closed", 1043, 0, false, NoticeShown, false},
        GuardCase{"return to map while dragging", 1043, 0, false, Dragging, false},
        GuardCase{"return to map", 1043, 0, false, Plain, true},
        GuardCase{"camera registration over a menu", 1045, 0, false, MenuShown, false},
        GuardCase{"menu search while a search from the whole-route view waits", 1052, 0, false, OverviewSearch, false},
        GuardCase{"menu search before the notice closed", 1052, 0, false, NoticeShown, false},
        GuardCase{"exit request on the start-up scene", 1035, 1, true, InitScreen, false},
        GuardCase{"direct search in the whole-route view", 1047, 0, false, Overview, false},
        GuardCase{"route overview in simulated driving", 1063, 0, false, Simulating, false},
        GuardCase{"cancel route while a search runs", 1060, 0, false, Searching, false},
        GuardCase{"zoom by over a menu", 1089, 1, true, MenuShown, false},
        GuardCase{"zoom by in the whole-route view", 1089, 1, true, Overview, false},
        GuardCase{"menu back on the map", 1055, 0, false, Plain, false},
        GuardCase{"menu back over a menu", 1055, 0, false, MenuShown, true},
        GuardCase{"screen state while the notice runs", 1068, 0, false, NoticeShown, false},
        GuardCase{"screen state with the notice's count-down off", 1068, 0, false, NoticeGone, true},
        GuardCase{"day/night over a menu", 1200, 1, true, MenuShown, false},
        GuardCase{"GPS port before the notice closed", 1195, 5, true, NoticeShown, false},
        GuardCase{"anything once shutdown began", 1041, 0, false, Destroying, false},
        GuardCase{"a code from 1024 without a row", 1031, 0, false, Plain, false},
        GuardCase{"a code below 1024", 900, 0, false, Plain, false}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(CopyDataTest, RecordsShorterThanTheirLayoutAreRefusedWithALogLine)
{
    FakeDebugConsole console;
    CopyDataFrame frame;
    const BYTE three[3] = {1, 2, 3};
    EXPECT_EQ(frame.Request(WM_SET_VOLUME, three, 3), 0);
    EXPECT_EQ(frame.Request(WM_SET_VOLUME, nullptr, 4), 0);
    EXPECT_EQ(frame.Request(WM_USER_SHOW_POS, three, 3), 0);
    EXPECT_EQ(frame.Request(WM_EXTERNAL_GPS_POSITION, three, 3), 0);
    EXPECT_EQ(frame.Request(WM_USER_EXIT_REQUEST, three, 2), 0);
    EXPECT_EQ(frame.Request(WM_USER_VOLUME_LEVEL), 0);
    EXPECT_FALSE(frame.Changed());
    EXPECT_TRUE(console.WaitFor(u"[OnCopyData] 1039 refused: record of 3 bytes, needs 4", 2000));
    EXPECT_TRUE(console.WaitFor(u"[OnCopyData] 1039 refused: record of 0 bytes, needs 4", 2000));
    // The exit request's record is optional: none at all means "exit".
    EXPECT_EQ(frame.Request(WM_USER_EXIT_REQUEST), 1);
    EXPECT_EQ(frame.commands, (std::vector<std::pair<int, LPARAM>>{{CMD_EXIT_PROGRAM, 301}}));
}

TEST_F(CopyDataTest, ExitRequestModesAndVolumeLevels)
{
    const std::pair<DWORD, LPARAM> exits[] = {{1, 0}, {2, 200}, {7, 301}, {0, 301}};
    for (const auto& [mode, code] : exits) {
        CopyDataFrame frame;
        EXPECT_EQ(frame.RequestU32(WM_USER_EXIT_REQUEST, mode), 1);
        EXPECT_EQ(frame.commands, (std::vector<std::pair<int, LPARAM>>{{CMD_EXIT_PROGRAM, code}})) << mode;
    }
    // volume x 5 / 65535, clamped to 0..65535 first.
    const std::pair<DWORD, BYTE> volumes[] = {{65535, 5}, {13106, 0}, {13107, 1}, {0, 0}, {0xFFFFFFFF, 5}};
    for (const auto& [volume, level] : volumes) {
        CopyDataFrame frame;
        g_Profile.Byte(PS_FUNCTION, FUNCTION_VOLUME_LEVEL) = 9;
        EXPECT_EQ(frame.RequestU32(WM_SET_VOLUME, volume), 1);
        EXPECT_EQ(g_Profile.Byte(PS_FUNCTION, FUNCTION_VOLUME_LEVEL), level) << volume;
    }
    // A level above 5 is not stored; before the engines are open the change waits for them.
    CopyDataFrame frame;
    frame.m_bModulesReady = 0;
    g_Profile.Byte(PS_FUNCTION, FUNCTION_VOLUME_LEVEL) = 2;
    EXPECT_EQ(frame.RequestU32(WM_USER_VOLUME_LEVEL, 6), 1);
    EXPECT_EQ(g_Profile.Byte(PS_FUNCTION, FUNCTION_VOLUME_LEVEL), 2);
    EXPECT_EQ(frame.m_bPendingSoftVolume, 1);
}

TEST_F(CopyDataTest, ZoomByClampsToTheMapLevels)
{
    const std::array<std::tuple<int, std::int32_t, int>, 4> cases = {
        {{3, -20, 1}, {3, 20, 10}, {5, 2, 7}, {5, static_cast<std::int32_t>(0x80000000), 1}}};
    for (const auto& [from, step, to] : cases) {
        CopyDataFrame frame;
        frame.SetMapLevel(from, 0);
        EXPECT_EQ(frame.RequestU32(WM_USER_ZOOM_BY, static_cast<DWORD>(step)), 1);
        EXPECT_EQ(frame.GetMapLevel(), to) << from << " " << step;
    }
}

// The car-position request (1044) moves the map to the car, a position shown for another program
// (1070 in system units, 1066 in WGS84) moves it there, also out of the whole-route view, which
// closes. Over the route choice or the view a route search opened the map stays, and so does it
// when the display refuses a position: the answer says whether the map moved. The car is followed
// again once the views close.
TEST_F(CopyDataTest, PositionRequestsAnswerWhetherTheMapMoved)
{
    const struct {
        const char* what;
        BYTE overview, overviewSearch;
        int displayAnswer;
        LRESULT carAnswer, showAnswer;
        BYTE overviewAfter;
    } cases[] = {
        {"the map", 0, 0, 1, 1, 1, 0},
        {"the whole-route view", 1, 0, 1, 1, 1, 0},
        {"the route choice", 2, 0, 1, 0, 0, 2},
        {"the view a route search opened", 1, 1, 1, 0, 0, 1},
        {"a position the display refuses", 0, 0, 0, 1, 0, 0},
    };
    const struct {
        DWORD code;
        std::int32_t lon, lat; // the position shown (none for the car's)
    } requests[] = {{WM_USER_CAR_POSITION, 0, 0},
                    {WM_USER_SHOW_POS, 45697537, 13509106},
                    {WM_USER_SHOW_WGS84_POS, 1269354, 375280}};
    for (const auto& request : requests) {
        const bool car = request.code == WM_USER_CAR_POSITION;
        BYTE record[8];
        PutLE32(record, static_cast<DWORD>(request.lon));
        PutLE32(record + 4, static_cast<DWORD>(request.lat));
        for (const auto& c : cases) {
            CopyDataFrame frame;
            frame.m_bOverView = c.overview;
            frame.m_bOverViewSearch = c.overviewSearch;
            frame.m_bCarSync = 0;
            m_engines.disp.Script("SetCenter", c.displayAnswer);
            m_engines.disp.ClearCalls();
            const LRESULT answer = car ? frame.Request(request.code) : frame.Request(request.code, record, 8);
            EXPECT_EQ(answer, car ? c.carAnswer : c.showAnswer) << request.code << " " << c.what;
            EXPECT_EQ(frame.m_bOverView, c.overviewAfter) << request.code << " " << c.what;
            if (car) {
                EXPECT_EQ(frame.m_bCarSync, 1u) << c.what;
            } else {
                const bool asked = !m_engines.disp.CallsOf("SetCenter").empty();
                EXPECT_EQ(asked, c.overview != 2 && !c.overviewSearch) << request.code << " " << c.what;
            }
        }
    }
}

// A position off the globe (beyond 180 degrees of longitude or 90 of latitude, in the request's
// own units) is refused with a log line: the display is not asked, no waypoint is added, no menu
// closes, and the answer is that nothing was done.
TEST_F(CopyDataTest, PositionsOffTheGlobeAreRefused)
{
    FakeDebugConsole console;
    const struct {
        DWORD code;
        std::int32_t lon, lat;
        bool shown;
    } cases[] = {
        {WM_USER_ADD_WAYPOINT, 180 * 360000, -90 * 360000, true},
        {WM_USER_ADD_WAYPOINT, 180 * 360000 + 1, 13509106, false},
        {WM_USER_ADD_WAYPOINT, 45697537, INT32_MIN, false},
        {WM_USER_SHOW_POS, 180 * 360000, -90 * 360000, true},
        {WM_USER_SHOW_POS, 180 * 360000 + 1, 13509106, false},
        {WM_USER_SHOW_POS, 45697537, -90 * 360000 - 1, false},
        {WM_USER_SHOW_POS, INT32_MIN, 13509106, false},
        {WM_USER_SHOW_WGS84_POS, -1800000, 900000, true},
        {WM_USER_SHOW_WGS84_POS, 1800001, 375280, false},
        {WM_USER_SHOW_WGS84_POS, 1269354, INT32_MAX, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.lon) + " " + std::to_string(c.lat));
        BYTE record[8];
        PutLE32(record, static_cast<DWORD>(c.lon));
        PutLE32(record + 4, static_cast<DWORD>(c.lat));
        CopyDataFrame frame;
        m_engines.disp.Script("SetCenter", 1);
        m_engines.disp.ClearCalls();
        if (c.code == WM_USER_ADD_WAYPOINT) {
            // Over a menu: an accepted waypoint closes it, a refused one leaves it.
            RecordingMenu menu(1, nullptr);
            frame.m_pCurMenu = &menu;
            g_RP.ClearWaypoints();
            EXPECT_EQ(frame.Request(c.code, record, 8), c.shown ? 1 : 0);
            frame.m_pCurMenu = nullptr;
            LonLat added{};
            EXPECT_EQ(g_RP.GetWaypointPos(0, &added) != 0, c.shown);
            if (c.shown) {
                EXPECT_EQ(added.lon, c.lon);
            }
            EXPECT_EQ(frame.Changed(), c.shown);
            g_RP.ClearWaypoints();
        } else {
            EXPECT_EQ(frame.Request(c.code, record, 8), c.shown ? 1 : 0);
            EXPECT_EQ(m_engines.disp.CallsOf("SetCenter").empty(), !c.shown);
        }
        if (!c.shown) {
            const std::string code = std::to_string(c.code);
            EXPECT_TRUE(console.WaitFor(u"[OnCopyData] " + std::u16string(code.begin(), code.end()) +
                                            u" refused: position outside the world",
                                        2000));
        }
    }
}

TEST_F(CopyDataTest, SplitScreenRequests)
{
    {   // While the start notice counts down the mode waits for it.
        CopyDataFrame frame;
        frame.m_nStartupCount = 3;
        frame.m_bNoticeDone = 0;
        EXPECT_EQ(frame.Request(WM_USER_PIP_MODE_2), 1);
        EXPECT_EQ(frame.m_nPipRequest, 1);
        EXPECT_TRUE(frame.commands.empty());
    }
    {   // The whole-route view refuses it, and the sender is told.
        CopyDataFrame frame;
        frame.m_bOverView = 1;
        EXPECT_EQ(frame.Request(WM_USER_PIP_MODE_1), 0);
        EXPECT_EQ(frame.broadcasts, (std::vector<std::pair<int, int>>{{BM_NOTIFY_PIP_MODE, -1}}));
        EXPECT_TRUE(frame.commands.empty());
    }
    {   // A menu screen refuses it too.
        CopyDataFrame frame;
        frame.m_nScreenState = 1;
        EXPECT_EQ(frame.Request(WM_USER_PIP_MODE_OFF), 0);
        EXPECT_EQ(frame.broadcasts, (std::vector<std::pair<int, int>>{{BM_NOTIFY_PIP_MODE, -1}}));
    }
    {   // On the map the layout command is posted with the mode (1099 is mode 63).
        CopyDataFrame frame;
        EXPECT_EQ(frame.Request(WM_USER_PIP_MODE_OTHER), 1);
        EXPECT_EQ(frame.commands, (std::vector<std::pair<int, LPARAM>>{{CMD_PIP_MODE, 63}}));
    }
}

std::vector<BYTE> PoliceList(int announced, int records)
{
    std::vector<BYTE> list(2 + 49 * static_cast<std::size_t>(records), 0);
    PutLE16(list.data(), static_cast<WORD>(announced));
    for (int i = 0; i < records; ++i) {
        BYTE* r = list.data() + 2 + 49 * i;
        PutLE32(r, 100 + i);
        r[4] = static_cast<BYTE>(i % 3);
        PutLE32(r + 7, 45700000 + i);
        PutLE32(r + 11, 13500000);
        r[17] = 'A';
    }
    return list;
}

TEST_F(CopyDataTest, PoliceListsAreCheckedAgainstTheirCountAndSize)
{
    CopyDataFrame frame;
    std::vector<BYTE> fifty = PoliceList(50, 50);
    EXPECT_EQ(frame.Request(WM_USER_POLICE_COMMAND, fifty.data(), static_cast<DWORD>(fifty.size())), 1);
    ASSERT_EQ(frame.m_nPoliceMarkers, 50);
    // The records are byte-packed: their fields are copied out before they are compared.
    const std::uint32_t id = frame.m_pPoliceMarkers[49].id;
    const std::int32_t lon = frame.m_pPoliceMarkers[49].lon;
    const int kind = frame.m_pPoliceMarkers[2].kind;
    const char16_t label = frame.m_pPoliceMarkers[0].label[0];
    EXPECT_EQ(id, 149u);
    EXPECT_EQ(lon, 45700049);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(label, u'A');
    EXPECT_EQ(frame.m_bPoliceUpdating, 0u);

    // 51 markers: every marker is dropped and the markers stay hidden until a good list.
    std::vector<BYTE> over = PoliceList(51, 51);
    EXPECT_EQ(frame.Request(WM_USER_POLICE_COMMAND, over.data(), static_cast<DWORD>(over.size())), 0);
    EXPECT_EQ(frame.m_nPoliceMarkers, 0);
    EXPECT_EQ(frame.m_pPoliceMarkers, nullptr);
    EXPECT_EQ(frame.m_bPoliceUpdating, 1u);

    // A count that the data does not hold is refused the same way, never read past the data.
    std::vector<BYTE> good = PoliceList(2, 2);
    EXPECT_EQ(frame.Request(WM_USER_POLICE_COMMAND, good.data(), static_cast<DWORD>(good.size())), 1);
    std::vector<BYTE> shortList = PoliceList(3, 2);
    EXPECT_EQ(frame.Request(WM_USER_POLICE_COMMAND, shortList.data(), static_cast<DWORD>(shortList.size())), 0);
    EXPECT_EQ(frame.m_nPoliceMarkers, 0);
    EXPECT_EQ(frame.m_bPoliceUpdating, 1u);
    EXPECT_EQ(frame.Request(WM_USER_POLICE_COMMAND, shortList.data(), 1), 0);

    // No data: nothing changes.
    EXPECT_EQ(frame.Request(WM_USER_POLICE_COMMAND, good.data(), static_cast<DWORD>(good.size())), 1);
    EXPECT_EQ(frame.Request(WM_USER_POLICE_COMMAND), 0);
    EXPECT_EQ(frame.m_nPoliceMarkers, 2);
}

TEST_F(CopyDataTest, PostedRepliesGoToTheSenderOnly)
{
    CopyDataFrame frame;
    frame.m_ptMapCursor = POINT{45700000, 13500000};
    frame.m_nScreenState = 0;
    g_Profile.Byte(PS_SCREEN, 53) = 1;
    m_engines.disp.Script("GetCursorPos", 1);
    EXPECT_EQ(frame.Request(WM_USER_GET_CURSOR_POS), 1);
    EXPECT_EQ(frame.Request(WM_USER_GET_SCREEN_STATE), 1);
    EXPECT_EQ(frame.Request(WM_USER_GET_GUIDE_LAYOUT), 1);
    EXPECT_EQ(frame.Request(WM_USER_GET_DAYNIGHT), 1);
    EXPECT_EQ(frame.Request(WM_USER_GET_ROUTE_STATE), 1);
    EXPECT_EQ(frame.posts, (std::vector<CopyDataFrame::Post>{{1184, 45700000, 13500000},
                                                             {1176, 0, 0},
                                                             {1203, 1, 0},
                                                             {1202, 0, 0},
                                                             {1205, 0, 0}}));
    // Without a sender window nothing is posted.
    frame.posts.clear();
    EXPECT_EQ(frame.Request(WM_USER_GET_CURSOR_POS, nullptr, 0, nullptr), 1);
    EXPECT_TRUE(frame.posts.empty());
}

TEST_F(CopyDataTest, TotalDistanceAndSpeedWaitForTheFirstFix)
{
    CopyDataFrame frame;
    g_Profile.SetOdometerBase(1234);
    frame.m_nFirstFixCountdown = 2;
    frame.m_nCarSpeed = 57;
    EXPECT_EQ(frame.Request(WM_USER_GET_TOTDIST), 1);
    EXPECT_EQ(frame.posts, (std::vector<CopyDataFrame::Post>{{WM_USER_TOTDIST_REPLY, 1234, 0}}));
    EXPECT_EQ(frame.Request(WM_USER_GET_SPEED), 0);
    // After the first fix a total needs a guidance snapshot; with none there is no reply.
    frame.posts.clear();
    frame.m_nFirstFixCountdown = 0;
    EXPECT_EQ(frame.Request(WM_USER_GET_TOTDIST), 0);
    EXPECT_TRUE(frame.posts.empty());
    EXPECT_EQ(frame.Request(WM_USER_GET_SPEED), 1);
    EXPECT_EQ(frame.broadcasts, (std::vector<std::pair<int, int>>{{BM_NOTIFY_SPEED, 57}}));
    g_Profile.SetOdometerBase(0);
}

TEST_F(CopyDataTest, CopyDataRepliesHaveTheirFixedSizes)
{
    CopyDataFrame frame;
    g_RP.ClearAll(0);
    // No route: an empty 100-byte name, from the main window.
    EXPECT_EQ(frame.Request(WM_USER_GET_START_NAME), 1);
    ASSERT_EQ(frame.sent.size(), 1u);
    EXPECT_EQ(frame.sent[0].code, WM_USER_START_NAME_REPLY);
    EXPECT_EQ(frame.sent[0].bytes, std::vector<BYTE>(100, 0));
    EXPECT_EQ(frame.sent[0].to, CopyDataFrame::kPeer);
    // No route type: no distance and time.
    EXPECT_EQ(frame.Request(WM_USER_GET_ROUTE_DISTTIME), 0);

    // The district of a position, or "행정계" without one; this reply names no sender.
    BYTE position[8];
    PutLE32(position, 45700000);
    PutLE32(position + 4, 13500000);
    m_engines.dal.Script("GetAdminCode", 11140);
    EXPECT_EQ(frame.Request(WM_USER_GET_ADMIN_NAME, position, 8), 1);
    m_engines.dal.Script("GetAdminCode", 0);
    EXPECT_EQ(frame.Request(WM_USER_GET_ADMIN_NAME, position, 8), 1);
    ASSERT_EQ(frame.sent.size(), 3u);
    for (int i : {1, 2}) {
        EXPECT_EQ(frame.sent[i].code, WM_USER_ADMIN_NAME_REPLY);
        EXPECT_EQ(frame.sent[i].bytes.size(), 100u);
        EXPECT_EQ(frame.sent[i].from, nullptr);
    }
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(frame.sent[1].bytes.data())), u"서울특별시 중구 명동");
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(frame.sent[2].bytes.data())), u"행정계");
}

TEST_F(CopyDataTest, AddressIsThePoiFoundThereOrTheDistrict)
{
    CopyDataFrame frame;
    g_Modules.m_hPoiDb = 7;
    BYTE position[8];
    PutLE32(position, 45700000);
    PutLE32(position + 4, 13500000);
    m_engines.ms.Script("PoiSearchAround", 1);
    m_engines.ms.Script("PoiGetItem", 1);
    EXPECT_EQ(frame.Request(WM_USER_GET_ADDRESS, position, 8), 1);
    EXPECT_EQ(m_engines.ms.CallsOf("PoiSearchAround"),
              (std::vector<std::string>{"Ms.PoiSearchAround(7,45700000,13500000,100,1,1)"}));
    m_engines.ms.Script("PoiSearchAround", 0);
    m_engines.dal.Script("GetAdminCode", 11140);
    EXPECT_EQ(frame.Request(WM_USER_GET_ADDRESS, position, 8), 1);
    ASSERT_EQ(frame.sent.size(), 2u);
    EXPECT_EQ(frame.sent[0].code, WM_USER_ADDRESS_REPLY);
    EXPECT_EQ(frame.sent[0].bytes.size(), 64u);
    EXPECT_EQ(frame.sent[1].bytes.size(), 100u);
    // The district without its province; outside every district "행정계".
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(frame.sent[1].bytes.data())), u"중구 명동");
    m_engines.dal.Script("GetAdminName", 0);
    EXPECT_EQ(frame.Request(WM_USER_GET_ADDRESS, position, 8), 1);
    ASSERT_EQ(frame.sent.size(), 3u);
    EXPECT_EQ(frame.sent[2].bytes.size(), 100u);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(frame.sent[2].bytes.data())), u"행정계");
    g_Modules.m_hPoiDb = 0;
}

TEST_F(CopyDataTest, DeviceIdComesFromTheRegistry)
{
    RegistryUseMemory();
    CopyDataFrame frame;
    EXPECT_EQ(frame.Request(WM_USER_GET_DEVICE_ID), 0) << "no key: no reply";
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"SOFTWARE\\DIZERE\\PRODUCT", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &key, &disposition),
              ERROR_SUCCESS);
    const std::u16string id = u"PL-0042";
    ASSERT_EQ(RegSetValueEx(key, u"DEVICEID", 0, REG_SZ, reinterpret_cast<const BYTE*>(id.c_str()),
                            static_cast<DWORD>((id.size() + 1) * 2)),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(frame.Request(WM_USER_GET_DEVICE_ID), 1);
    ASSERT_EQ(frame.sent.size(), 1u);
    std::vector<BYTE> expected(512, 0);
    std::memcpy(expected.data(), id.data(), id.size() * 2);
    EXPECT_EQ(frame.sent[0].bytes, expected);
    RegistryUseMemory();
}

// A receiver's program ends without unregistering: once the window layer finds its window gone,
// the receiver is dropped from every registration it held, and nothing more is pushed to it.
TEST_F(CopyDataTest, AReceiverWhoseWindowIsGoneIsDropped)
{
    CopyDataFrame frame;
    const HWND gone = win::WindowTable::Instance().AddRemote(0x7FFF5151, 0x77, nullptr);
    EXPECT_EQ(frame.Request(WM_USER_REGISTER_POS_RECEIVER, nullptr, 0, gone), 1);
    EXPECT_EQ(frame.Request(WM_USER_RG_INFO, nullptr, 0, gone), 1);
    EXPECT_EQ(frame.Request(WM_USER_NAVI_INFO), 1);
    FrameNavHost host(frame);
    EXPECT_EQ(host.PushReceiver(kPosRecordRegistration), gone);
    EXPECT_TRUE(win::WindowTable::Instance().RemoveRemote(0x7FFF5151, 0x77));
    EXPECT_EQ(host.PushReceiver(kPosRecordRegistration), nullptr);
    EXPECT_EQ(host.PushReceiver(WM_USER_RG_INFO), nullptr);
    EXPECT_EQ(host.PushReceiver(WM_USER_NAVI_INFO), CopyDataFrame::kPeer) << "another receiver stays";
}

TEST_F(CopyDataTest, ReceiversAreRegisteredByTheSendersWindow)
{
    CopyDataFrame frame;
    EXPECT_EQ(frame.Request(WM_USER_REGISTER_LISTENER), 1);
    EXPECT_EQ(frame.GpsTextReceiver(), CopyDataFrame::kPeer);
    EXPECT_EQ(frame.Request(WM_USER_REGISTER_LISTENER, nullptr, 0, nullptr), 1);
    EXPECT_EQ(frame.GpsTextReceiver(), nullptr) << "without a sender window the pushes stop";
    frame.Request(WM_USER_REGISTER_LISTENER);
    frame.Request(WM_USER_UNREGISTER_LISTENER);
    EXPECT_EQ(frame.GpsTextReceiver(), nullptr);
    frame.Request(WM_USER_REGISTER_POS_RECEIVER);
    frame.Request(WM_USER_REGISTER_POS_RECEIVER, nullptr, 0, nullptr);
    EXPECT_EQ(frame.PosReceiver(), CopyDataFrame::kPeer) << "kept without a sender window";
    frame.Request(WM_USER_RG_INFO);
    frame.Request(WM_USER_NAVI_INFO);
    frame.Request(WM_USER_REGISTER_LISTENER);
    // The navigation side finds the receivers through the frame's navigation host.
    FrameNavHost host(frame);
    EXPECT_EQ(host.PushReceiver(WM_USER_RG_INFO), CopyDataFrame::kPeer);
    EXPECT_EQ(host.PushReceiver(WM_USER_NAVI_INFO), CopyDataFrame::kPeer);
    EXPECT_EQ(host.PushReceiver(kPosRecordRegistration), CopyDataFrame::kPeer);
    EXPECT_EQ(host.GpsListener(), CopyDataFrame::kPeer);
    frame.Request(WM_USER_RG_INFO, nullptr, 0, nullptr);
    EXPECT_EQ(host.PushReceiver(WM_USER_RG_INFO), nullptr);

    // The user-point names go out at once: u32 32, u32 n, n names of 32 units.
    UserPointItem home{3, u"우리집", 45700000, 13500000};
    UserPointItem office{4, u"회사", 45710000, 13510000};
    frame.m_lstUserPoint = {&home, &office};
    EXPECT_EQ(frame.Request(WM_USER_GET_MYPOINT_NAMES), 1);
    frame.m_lstUserPoint.clear();
    ASSERT_EQ(frame.sent.size(), 1u);
    const Sent& names = frame.sent[0];
    EXPECT_EQ(names.code, WM_USER_MYPOINT_NAMES);
    ASSERT_EQ(names.bytes.size(), 8u + 64 * 2);
    EXPECT_EQ(GetLE32(names.bytes.data()), 32u);
    EXPECT_EQ(GetLE32(names.bytes.data() + 4), 2u);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(names.bytes.data() + 8)), u"우리집");
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(names.bytes.data() + 8 + 64)), u"회사");
}

TEST_F(CopyDataTest, GuidanceVoiceOffOnAndRestore)
{
    CopyDataFrame frame;
    frame.GuideVoiceByte() = 1;
    EXPECT_EQ(frame.Request(WM_USER_GUIDE_VOICE_ON), 0) << "already on";
    EXPECT_EQ(frame.Request(WM_USER_GUIDE_VOICE_OFF), 1);
    EXPECT_EQ(frame.GuideVoiceByte(), 0);
    EXPECT_EQ(frame.Request(WM_USER_GUIDE_VOICE_OFF), 0) << "already off";
    EXPECT_EQ(frame.Request(WM_USER_GET_GUIDE_VOICE), 1);
    EXPECT_EQ(frame.Request(WM_USER_GUIDE_VOICE_RESTORE), 1);
    EXPECT_EQ(frame.GuideVoiceByte(), 1) << "the kept value";
    EXPECT_EQ(frame.Request(WM_USER_GET_GUIDE_VOICE), 1);
    EXPECT_EQ(frame.broadcasts, (std::vector<std::pair<int, int>>{
                                    {BM_NOTIFY_GUIDE_VOICE, 0}, {BM_NOTIFY_GUIDE_VOICE, 0},
                                    {BM_NOTIFY_GUIDE_VOICE, 1}, {BM_NOTIFY_GUIDE_VOICE, 1}}));
    frame.GuideVoiceByte() = 0;
    EXPECT_EQ(frame.Request(WM_USER_GUIDE_VOICE_ON), 1);
    EXPECT_EQ(frame.GuideVoiceByte(), 2) << "none kept: 2";
}

// Another program's mute holds over whichever guide set is in force: both sets are silent, and the
// settings file keeps both sets' voices. Whatever sets a voice again ends it for both sets: the
// program's unmute or restore gives each set its own voice back, its standard-voice request the
// standard voice to the set in force and the other set its own.
TEST_F(CopyDataTest, AMuteHoldsOverBothGuideSetsUntilAVoiceIsSetAgain)
{
    struct Row {
        int code;
        LRESULT result;
        BYTE inForce, other; // the voices afterwards: of set 1 (in force) and set 0
        int broadcast;       // the GUIDE_VOICE value broadcast, -1 none
    };
    const Row rows[] = {
        {WM_USER_GUIDE_VOICE_ON, 1, 4, 3, 1},
        {WM_USER_GUIDE_VOICE_RESTORE, 1, 4, 3, 1},
        {WM_USER_GUIDE_VOICE_MODE2, 1, 2, 3, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        CopyDataFrame frame;
        g_Profile.Byte(PS_GUIDE, GUIDE_MODE) = 0;
        g_Profile.VoiceBlock(0)[VOICE_TYPE] = 3;
        g_Profile.VoiceBlock(1)[VOICE_TYPE] = 4;
        ASSERT_EQ(frame.Request(WM_USER_GUIDE_VOICE_OFF), 1);
        g_Profile.Byte(PS_GUIDE, GUIDE_MODE) = 1; // the driver switches the guide set meanwhile
        EXPECT_EQ(frame.GuideVoiceByte(), 0) << "the other set is muted as well";
        EXPECT_EQ(frame.Request(WM_USER_GUIDE_VOICE_OFF), 0) << "already muted";
        EXPECT_EQ(g_Profile.VoiceUnderMute(0), 3);
        EXPECT_EQ(g_Profile.VoiceUnderMute(1), 4);
        frame.broadcasts.clear();
        EXPECT_EQ(frame.Request(row.code), row.result);
        EXPECT_EQ(g_Profile.VoiceBlock(1)[VOICE_TYPE], row.inForce);
        EXPECT_EQ(g_Profile.VoiceBlock(0)[VOICE_TYPE], row.other);
        EXPECT_FALSE(g_Profile.GuideVoiceMuted());
        const std::vector<std::pair<int, int>> told =
            row.broadcast < 0 ? std::vector<std::pair<int, int>>{}
                              : std::vector<std::pair<int, int>>{{BM_NOTIFY_GUIDE_VOICE, row.broadcast}};
        EXPECT_EQ(frame.broadcasts, told);
        // Ended: a later unmute finds the voice on and changes nothing.
        EXPECT_EQ(frame.Request(WM_USER_GUIDE_VOICE_ON), 0);
        EXPECT_EQ(g_Profile.VoiceBlock(0)[VOICE_TYPE], row.other);
    }
}

// Another program's mute lasts the run: a clean exit in the middle of it saves the settings with
// the voice the driver chose (the guidance-voice byte at file offset 228 + 100 x mode), and the
// next start has it on, whatever that program asks then.
TEST_F(CopyDataTest, AMuteByAnotherProgramIsNeverSavedAsTheDriversVoice)
{
    // The settings file as it was before the test is put back after it.
    char16_t path[kProfilePathUnits] = {};
    ProfilePath(g_Profile, path, kProfilePathUnits);
    const std::filesystem::path file = ToHostPath(path);
    const auto read = [&file]() -> std::optional<std::string> {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::optional<std::string> before = read();
    struct PutBack {
        std::filesystem::path file;
        const std::optional<std::string>& before;
        ~PutBack()
        {
            std::error_code ec;
            if (before)
                std::ofstream(file, std::ios::binary | std::ios::trunc) << *before;
            else
                std::filesystem::remove(file, ec);
        }
    } putBack{file, before};
    const auto savedVoice = [&]() {
        EXPECT_EQ(ProfileSave(g_Profile, PROFILE_SAVE_ALL), 1);
        const std::optional<std::string> bytes = read();
        const std::size_t at = 228 + 100 * static_cast<std::size_t>(g_Profile.GuideMode());
        return bytes && bytes->size() > at ? static_cast<int>(static_cast<unsigned char>((*bytes)[at])) : -1;
    };

    int saved = -1;
    {
        CopyDataFrame frame;
        frame.GuideVoiceByte() = 1;
        ASSERT_EQ(frame.Request(WM_USER_GUIDE_VOICE_OFF), 1);
        saved = savedVoice();
        EXPECT_EQ(saved, 1) << "the file keeps the driver's voice";
        EXPECT_EQ(frame.GuideVoiceByte(), 0) << "muted for the rest of the run";
    }
    // The next start reads the driver's voice; the other program's restore finds nothing to do.
    g_Profile.EndGuideVoiceMute();
    CopyDataFrame restarted;
    restarted.GuideVoiceByte() = static_cast<BYTE>(saved);
    EXPECT_EQ(restarted.Request(WM_USER_GUIDE_VOICE_RESTORE), 0) << "nothing to restore";
    EXPECT_EQ(restarted.GuideVoiceByte(), 1);

    // Ended by the other program before the exit, then turned off by the driver: saved off.
    ASSERT_EQ(restarted.Request(WM_USER_GUIDE_VOICE_OFF), 1);
    ASSERT_EQ(restarted.Request(WM_USER_GUIDE_VOICE_ON), 1);
    restarted.GuideVoiceByte() = 0;
    EXPECT_EQ(savedVoice(), 0);
}

TEST_F(CopyDataTest, DayNightSettingsAndForcedStyle)
{
    CopyDataFrame frame;
    g_Profile.Byte(PS_SCREEN, 42) = 0;
    EXPECT_EQ(frame.RequestU32(WM_USER_SET_DAYNIGHT, 3), 0) << "no such setting";
    EXPECT_EQ(g_Profile.Byte(PS_SCREEN, 42), 0);
    EXPECT_EQ(frame.RequestU32(WM_USER_SET_DAYNIGHT, 0x102), 1) << "the low byte";
    EXPECT_EQ(g_Profile.Byte(PS_SCREEN, 42), 2);
    EXPECT_EQ(frame.broadcasts, (std::vector<std::pair<int, int>>{{BM_NOTIFY_DAYNIGHT_SETTING, 2}}));
    // Forcing a style needs the automatic setting and a different style.
    EXPECT_EQ(frame.RequestU32(WM_USER_FORCE_DAYNIGHT, 1), 0);
    g_Profile.Byte(PS_SCREEN, 42) = 0;
    frame.m_bDisplayNight = 0;
    EXPECT_EQ(frame.RequestU32(WM_USER_FORCE_DAYNIGHT, 0), 0);
    EXPECT_EQ(frame.RequestU32(WM_USER_FORCE_DAYNIGHT, 1), 1);
}

// Each style change of another program brings the palette (brightness, saturation) of that style,
// as the display options do: the night entry at night, the chosen day palette by day.
TEST_F(CopyDataTest, DayNightRequestsApplyTheStylesPalette)
{
    CopyDataFrame frame;
    g_Profile.SetFileU32(44 + 4 * 1, 31);  // day palette 1
    g_Profile.SetFileU32(60 + 4 * 1, 41);
    g_Profile.SetFileU32(44 + 4 * 3, 13);  // the night entry
    g_Profile.SetFileU32(60 + 4 * 3, 23);
    g_Profile.FileByte(77) = 1;
    const struct {
        const char* what;
        DWORD code;
        DWORD value;
        BYTE setting; // the day/night setting before
        DWORD night;  // the style shown before
        std::string palette;
    } kRows[] = {
        {"1200 night", WM_USER_SET_DAYNIGHT, 2, 0, 0, "Disp.SetPalette(13,23)"},
        {"1200 day", WM_USER_SET_DAYNIGHT, 1, 0, 1, "Disp.SetPalette(31,41)"},
        {"1208 forced night", WM_USER_FORCE_DAYNIGHT, 1, 0, 0, "Disp.SetPalette(13,23)"},
        {"1208 forced day", WM_USER_FORCE_DAYNIGHT, 0, 0, 1, "Disp.SetPalette(31,41)"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        g_Profile.Byte(PS_SCREEN, 42) = row.setting;
        frame.m_bDisplayNight = row.night;
        const std::size_t before = m_engines.disp.CallsOf("SetPalette").size();
        EXPECT_EQ(frame.RequestU32(row.code, row.value), 1);
        const std::vector<std::string> calls = m_engines.disp.CallsOf("SetPalette");
        ASSERT_EQ(calls.size(), before + 1);
        EXPECT_EQ(calls.back(), row.palette);
    }
}

// 1043 returns to the map from a simulation and the whole-route view; 1044 sets the traffic-summary
// button unless the traffic engine is off.
TEST_F(CopyDataTest, ReturnToMapAndToTheCar)
{
    CopyDataFrame frame;
    frame.m_bSimulationStart = 1;
    frame.m_bPointPopup = 1;
    EXPECT_EQ(frame.Request(WM_USER_RETURN_TO_MAP), 1);
    EXPECT_EQ(frame.m_bSimulationStart, 0u) << "simulated driving stopped";
    EXPECT_EQ(frame.m_bPointPopup, 0u);
    const struct {
        int mode;
        DWORD button;
    } kRows[] = {{2, 1}, {kTrafficModeNone, 0}};
    for (const auto& row : kRows) {
        frame.m_nTrafficMode = row.mode;
        frame.m_bTpegSumButton = 0;
        EXPECT_EQ(frame.Request(WM_USER_CAR_POSITION), 1);
        EXPECT_EQ(frame.m_bTpegSumButton, row.button) << row.mode;
    }
}

TEST_F(CopyDataTest, TrafficDataGoesToTheTrafficEngineOnlyWhenItCanTakeIt)
{
    const BYTE block[5] = {1, 2, 3, 4, 5};
    struct Case {
        int mode;
        DWORD noticeDone;
        bool passed;
    };
    for (const Case& c : {Case{2, 1, true}, Case{1, 1, false}, Case{kTrafficModeNone, 1, false}, Case{2, 0, false}}) {
        CopyDataFrame frame;
        frame.m_nTrafficMode = c.mode;
        frame.m_bNoticeDone = c.noticeDone;
        m_engines.tpeg.ClearCalls();
        EXPECT_EQ(frame.Request(CD_TPEG_11, block, 5), c.passed ? 1 : 0) << c.mode;
        EXPECT_EQ(m_engines.tpeg.CallsOf("PushData").size(), c.passed ? 1u : 0u) << c.mode;
    }
}

TEST_F(CopyDataTest, WindowHiddenAndShownOnRequest)
{
    CopyDataFrame frame;
    EXPECT_EQ(frame.Request(WM_USER_HIDE_WINDOW), 1);
    EXPECT_EQ(frame.m_bExtScreen, 1u);
    EXPECT_EQ(frame.Request(WM_USER_SHOW_WINDOW), 1);
    EXPECT_EQ(frame.m_bExtScreen, 0u);
    EXPECT_EQ(frame.Request(WM_USER_BROADCAST_1042), 1);
    EXPECT_EQ(frame.broadcasts, (std::vector<std::pair<int, int>>{
                                    {BM_NOTIFY_WINDOW_HIDDEN, 0}, {BM_NOTIFY_WINDOW_SHOWN, 0}, {BM_NOTIFY_1042, 0}}));
}

TEST_F(CopyDataTest, DirectSearchesArePostedWithTheFramesRecord)
{
    CopyDataFrame frame;
    BYTE position[8];
    PutLE32(position, 45700000);
    PutLE32(position + 4, 13500000);
    EXPECT_EQ(frame.Request(WM_USER_DIRECT_SEARCH_POS, position, 8), 1);
    ASSERT_EQ(frame.commands.size(), 1u);
    EXPECT_EQ(frame.commands[0].first, CMD_DIRECT_ROUTE_SEARCH);
    const auto* request = reinterpret_cast<const DirectSearchRequest*>(frame.commands[0].second);
    EXPECT_EQ(request, &frame.m_DirectSearch);
    EXPECT_EQ(request->code, 1072u);
    EXPECT_EQ(request->value, 8u);
    ASSERT_NE(request->position, nullptr);
    EXPECT_EQ(request->position->x, 45700000);
    EXPECT_EQ(request->position->y, 13500000);
}

} // namespace
