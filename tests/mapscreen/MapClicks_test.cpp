// Clicks on stage objects routed by scene and group, the sound cues with their guards and
// broadcasts, the status read-outs and the wait-popup kinds.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/base/CWaitPopupWnd.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "nav/CRouteSearch.h"
#include "support/IsolatedRuntime.h"
#include "support/ProfileSandbox.h"
#include "support/RecordingWindow.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace map_clicks_test {

namespace {

constexpr const char16_t* kMap = u"MapMenu";

// "MapMenu" groups 0..30 with 30 image objects each, and the overlay scene's wait popup.
MugFileDesc Scenes()
{
    MugFileDesc file;
    file.scenes = {MugGridScene(kMap, 30, 30), MugGridScene(u"MENU_COMMON_CONTROL", 5, 7)};
    return file;
}

class MapClicksTest : public ::testing::Test {
protected:
    MapClicksTest() : fakes(g_Modules)
    {
        g_Modules.LoadModules(MODULE_DISP | MODULE_VOICE | MODULE_RG | MODULE_MS);
        EXPECT_EQ(g_MugStage.LoadMug(mug.Open(Scenes())), 1);
        g_MugStage.ShowScene(kMap);
        g_MugStage.SetOverlayScene(u"MENU_COMMON_CONTROL");
        g_Profile.Byte(PS_FUNCTION, 3) = 1;
        frame.m_nStartupPhase = 2;
        listener.SetHook([this](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
            if (m == GetBroadcastMessage())
                events.push_back({static_cast<int>(w), static_cast<int>(l)});
            return std::nullopt;
        });
    }
    ~MapClicksTest() override
    {
        g_MugStage.ReleaseAll();
        g_Modules.UnloadModules(MODULE_ALL);
    }
    void ClearCalls()
    {
        fakes.disp.ClearCalls();
        fakes.voice.ClearCalls();
        fakes.rg.ClearCalls();
    }
    std::vector<std::string> Effects() const { return fakes.voice.CallsOf("PlayEffect"); }
    std::vector<std::pair<int, int>> Broadcasts()
    {
        WindowTesting::PumpUntilIdle();
        auto out = events;
        events.clear();
        return out;
    }
    int Frame(int group, int object) { return g_MugStage.GetObject(kMap, group, object)->GetImageIndex(); }
    std::u16string Text(int group, int object)
    {
        char16_t text[64] = {};
        g_MugStage.GetObjectText(kMap, group, object, text, 64);
        return text;
    }

    IsolatedRuntime runtime;
    VirtualClock clock;
    ProfileSandbox sandbox;
    FakeEngineSet fakes;
    MugTestFile mug;
    RecordingWindow listener{WS_VISIBLE, nullptr, u"listener"};
    std::vector<std::pair<int, int>> events;
    CMainFrame frame;
};

TEST_F(MapClicksTest, ClicksAreRoutedBySceneAndGroup)
{
    struct Case {
        const char16_t* scene;
        int group, object, value0, value1;
        int poiLevelSets, clicks, favourite, camSpeed;
    };
    frame.m_nUserCamSpeed = -1;
    fakes.disp.Script("GetPoiLevel", 2);
    const Case cases[] = {
        {kMap, 0, 6, 0, 0, 1, 0, -1, -1},                       // overlay: POI level up
        {kMap, 0, 7, 0, 0, 1, 0, -1, -1},                       // and down
        {kMap, 3, 23, 0, 0, 0, 1, -1, -1},                      // turn list: the click, nothing to speak
        {kMap, 25, 5, 0, 0, 0, 0, -1, 30},                      // user camera 30 km/h
        {kMap, 25, 15, 0, 0, 0, 0, -1, 130},
        {kMap, 25, 16, 0, 0, 0, 0, -1, 0},                      // no limit
        {kMap, 30, 4, 50, 102, 0, 0, 50102, -1},                // favourite category value0 x 1000 + value1
        {kMap, 12, 6, 0, 0, 0, 0, -1, -1},                      // ignored groups
        {kMap, 17, 6, 0, 0, 0, 0, -1, -1},
        {u"MENU_COMMON_CONTROL", 0, 6, 0, 0, 0, 0, -1, -1},     // the overlay scene: only group 3
        {u"MENU_COMMON_CONTROL", 4, 2, 0, 0, 0, 0, -1, -1},
        {u"MENU_SEARCH_MAIN", 0, 6, 0, 0, 0, 0, -1, -1},         // other scenes
    };
    for (const Case& c : cases) {
        ClearCalls();
        frame.m_anFavCategory[0] = frame.m_anFavCategory[1] = frame.m_anFavCategory[2] = -1;
        const int camBefore = frame.m_nUserCamSpeed;
        frame.RouteMapClick(c.scene, c.group, c.object, c.value0, c.value1);
        const std::string where = std::to_string(c.group) + ":" + std::to_string(c.object);
        EXPECT_EQ(static_cast<int>(fakes.disp.CallsOf("SetPoiLevel").size()), c.poiLevelSets) << where;
        EXPECT_EQ(static_cast<int>(Effects().size()), c.clicks) << where;
        EXPECT_EQ(frame.m_anFavCategory[0], c.favourite) << where;
        EXPECT_EQ(frame.m_nUserCamSpeed, c.camSpeed == -1 ? camBefore : c.camSpeed) << where;
    }
    EXPECT_EQ(fakes.disp.CallsOf("SetPoiLevel").size(), 0u);
}

TEST_F(MapClicksTest, UserCameraHeadingStaysBelow360)
{
    const int cases[][2] = {{0, 180}, {179, 359}, {180, 0}, {181, 1}, {359, 179}};
    for (const auto& c : cases)
        EXPECT_EQ(CMainFrame::UserCameraHeading(c[0]), c[1]) << c[0];
}

TEST_F(MapClicksTest, SoundCueGuardsAndBroadcasts)
{
    struct Case {
        const char* name;
        BYTE click;
        int muted;
        DWORD destroy;
        int canPlay;
        DWORD bracket;
        bool direct;
        DWORD id;
        int result;
        std::vector<std::string> effects;
        std::vector<std::pair<int, int>> broadcasts;
    };
    const Case cases[] = {
        {"click setting 2", 2, 0, 0, 1, 0, false, 0, 1, {"Voice.PlayEffect(201)"}, {}},
        {"click setting 0", 0, 0, 0, 1, 0, false, 0, 1, {}, {}},
        {"muted", 1, 1, 0, 1, 0, false, 215, 0, {}, {}},
        {"muted, direct", 1, 1, 0, 1, 0, true, 215, 1, {"Voice.PlayEffect(215)"}, {}},
        {"shutdown", 1, 0, 1, 1, 0, false, 222, 0, {}, {}},
        {"shutdown, direct", 1, 0, 1, 1, 0, true, 222, 1, {"Voice.PlayEffect(222)"}, {}},
        {"shutdown, direct click", 1, 0, 1, 1, 0, true, 0, 1, {}, {}},
        {"no cue", 1, 0, 0, 1, 0, false, 0xFFFFFFFF, 0, {}, {}},
        {"voice busy", 1, 0, 0, 0, 0, false, 225, 0, {}, {}},
        {"bracketed", 1, 0, 0, 1, 1, false, 223, 1, {"Voice.PlayEffect(223)"},
         {{BM_NOTIFY_SOUND_START, 0}, {BM_NOTIFY_SOUND_END, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearCalls();
        g_Profile.Byte(PS_FUNCTION, 3) = c.click;
        frame.m_bSoundMuted = c.muted;
        frame.m_bDestroy = c.destroy;
        frame.m_bSoundBroadcast = c.bracket;
        fakes.voice.Script("CanPlay", c.canPlay);
        const int result = c.direct ? frame.PlaySoundCueDirect(c.id) : frame.PlaySoundCue(c.id);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Effects(), c.effects);
        EXPECT_EQ(Broadcasts(), c.broadcasts);
    }
    frame.m_bDestroy = 0;
}

TEST_F(MapClicksTest, WidgetSoundsByTypeAndState)
{
    const int cases[][3] = {{0, 0, 215}, {0, 1, 221}, {8, 0, 227}, {8, 1, 228}, {1, 0, 200}, {8, 2, 200}};
    for (const auto& c : cases) {
        ClearCalls();
        frame.PlayWidgetSound(c[0], c[1]);
        EXPECT_EQ(Effects(), std::vector<std::string>{"Voice.PlayEffect(" + std::to_string(c[2]) + ")"})
            << c[0] << "," << c[1];
    }
}

TEST_F(MapClicksTest, TurnListTapSpeaksItsRowOnlyWhenTheListHoldsIt)
{
    BYTE record[CRGData::kRecordSize] = {};
    std::memcpy(record + 1, "RG DATA", 7);
    g_Navi.RGData(0).Parse(record);
    g_Navi.m_nCurRGData = 0;
    const WORD start = 10, end = 12; // two rows
    g_Navi.RGData(0).Write(1636, &start, 2);
    g_Navi.RGData(0).Write(1638, &end, 2);
    fakes.rg.Script("GetGuideVoiceEx", 3);
    struct Case {
        int object;
        int guideCalls;
    };
    const Case cases[] = {{23, 1}, {22, 1}, {16, 1}, {15, 0}, {1, 0}};
    for (const Case& c : cases) {
        ClearCalls();
        frame.SpeakTbtRow(c.object);
        EXPECT_EQ(static_cast<int>(fakes.rg.CallsOf("GetGuideVoiceEx").size()), c.guideCalls) << c.object;
    }
    // Row 1 asks for the list items start + 1 and start + 2.
    ClearCalls();
    frame.SpeakTbtRow(22);
    EXPECT_EQ(fakes.rg.CallsOf("GetGuideVoiceEx")[0], "Rg.GetGuideVoiceEx(ptr,ptr,11,12,1)");
    EXPECT_EQ(fakes.voice.CallsOf("PlayGuideSequenceEx").size(), 1u);
    g_Navi.RGData(0).Reset();
    g_Navi.m_nCurRGData = -1;
}

TEST_F(MapClicksTest, ClockDigitsAndSpeedReadOut)
{
    struct Clock {
        WORD hour, minute;
        int h1, h2, pm;
    };
    const Clock clocks[] = {{0, 5, 0, 0, 0}, {12, 30, 1, 2, 1}, {13, 0, 0, 1, 1}, {23, 59, 1, 1, 1}};
    for (const Clock& c : clocks) {
        SYSTEMTIME t{};
        t.wYear = 2024;
        t.wMonth = 3;
        t.wDay = 15;
        t.wDayOfWeek = 5;
        t.wHour = c.hour;
        t.wMinute = c.minute;
        frame.UpdateClockDigits(t);
        EXPECT_EQ(Frame(17, 7), c.h1) << c.hour;
        EXPECT_EQ(Frame(17, 8), c.h2) << c.hour;
        EXPECT_EQ(Frame(17, 6), c.pm) << c.hour;
        EXPECT_EQ(Frame(17, 10) * 10 + Frame(17, 11), c.minute);
        EXPECT_EQ(Frame(17, 1) * 10 + Frame(17, 2), 3);
        EXPECT_EQ(Frame(17, 3) * 10 + Frame(17, 4), 15);
        EXPECT_EQ(Frame(17, 5), 5);
    }
    const std::pair<DWORD, const char16_t*> speeds[] = {{0, u"0"}, {999, u"999"}, {1000, u"l"}};
    for (auto [kmh, text] : speeds) {
        frame.m_nCarSpeed = kmh;
        frame.UpdateSpeedText();
        EXPECT_EQ(Text(0, 8), text) << kmh;
    }
}

TEST_F(MapClicksTest, MapButtonsBroadcastOnlyAChange)
{
    frame.m_bMapButtons = 1;
    frame.ShowMapButtons(1);
    EXPECT_TRUE(Broadcasts().empty());
    frame.ShowMapButtons(0);
    EXPECT_EQ(Broadcasts(), (std::vector<std::pair<int, int>>{{BM_NOTIFY_MAP_BUTTONS, 0}}));
    frame.m_nScreenState = 4;
    frame.ShowMapButtons(1);
    EXPECT_EQ(Broadcasts(), (std::vector<std::pair<int, int>>{{BM_NOTIFY_MAP_BUTTONS, 1}}));
    frame.ShowMapButtons(0);
    EXPECT_TRUE(Broadcasts().empty()) << "the split screen keeps its buttons";
}

TEST_F(MapClicksTest, FunctionButtonCaptions)
{
    struct Case {
        int mode, caption;
        bool shown;
        const char16_t* text;
    };
    const Case cases[] = {{1, 0, true, u"단말\n메뉴"}, {3, 1, true, u"Function"}, {1, 2, true, u"PIP\n모드"},
                          {2, 0, false, u""}, {0, 1, false, u""}};
    for (const Case& c : cases) {
        g_MugStage.SetObjectText(kMap, 4, 12, u"");
        g_MugStage.SetObjectVisible(kMap, 4, 12, TRUE);
        // The registry's menu type and menu image.
        frame.m_nMenuType = static_cast<DWORD>(c.mode);
        frame.m_nMenuImage = static_cast<DWORD>(c.caption);
        frame.UpdateFunctionButton();
        EXPECT_EQ(frame.m_nFunctionButtonMode, c.mode);
        EXPECT_EQ(g_MugStage.IsObjectVisible(kMap, 4, 12) == 1, c.shown) << c.mode;
        EXPECT_EQ(Text(4, 12), c.text) << c.mode;
    }
    frame.m_nMenuType = frame.m_nMenuImage = 0;
}

TEST_F(MapClicksTest, WaitPopupKindsAndDepartureTime)
{
    RecordingWindow main(WS_VISIBLE, nullptr, u"main");
    g_pWaitPopup = WaitPopupCreate(main.hwnd, 1250);
    frame.m_nTrafficMode = 1;
    g_RP.m_TrafficTime = SYSTEMTIME{1999, 12, 5, 31, 23, 45, 0, 0};
    auto text = [] {
        char16_t t[128] = {};
        g_MugStage.GetObjectText(u"MENU_COMMON_CONTROL", 5, 3, t, 128);
        return std::u16string(t);
    };
    struct Case {
        int kind, useTime, trafficMode;
        BYTE clockSet;
        bool visible;
        const char16_t* text;
        int calendar = 0; // 1 the traffic calendar is current, 2 only shown
    };
    const Case cases[] = {
        {2, 0, 1, 0, true, u"경로 탐색 중입니다"},
        {9, 0, 1, 0, true, u"장시간이 소요됩니다.\n잠시 기다려 주십시오.."},
        {10, 0, 1, 0, true, u"장시간이 소요됩니다.\n잠시 기다려 주십시오.."}, // nothing changes
        {0, 0, 1, 0, false, u""},
        {10, 0, 1, 0, false, u""},
        {6, 1, 1, 0, true, u"출발시각: 2000/12/31 23:45\n잠시 기다려 주십시오..."},
        {6, 0, 1, 0, true, u"출발시각: 1999/12/31 23:45\n잠시 기다려 주십시오..."},
        {6, 0, 1, 1, true, u"현재 시각 기준\n잠시 기다려 주십시오..."},
        {6, 1, 99, 0, true, u"잠시 기다려 주십시오..."},
        {6, 1, 1, 0, true, u"잠시 기다려 주십시오...", 1},
        {6, 1, 1, 0, true, u"출발시각: 2000/12/31 23:45\n잠시 기다려 주십시오...", 2},
    };
    for (const Case& c : cases) {
        frame.m_nTrafficMode = c.trafficMode;
        g_Gps.m_bClockSet = c.clockSet;
        frame.m_bCalendarCurrent = c.calendar == 1;
        g_MugStage.SetGroupVisible(u"MapMenu", 21, c.calendar == 2);
        frame.m_bMapPress = 1;
        frame.ShowWaitPopup(c.kind, c.useTime);
        EXPECT_EQ(WaitPopupIsVisible(g_pWaitPopup) != 0, c.visible) << c.kind;
        EXPECT_EQ(text(), c.text) << c.kind;
        EXPECT_EQ(g_pWaitPopup->m_bDepartureTime != 0, c.kind == 6);
        EXPECT_EQ(frame.m_bMapPress != 0, c.kind == 0) << "a held map capture is let go";
    }
    // Through the command the time line follows route control: the user's departure time while
    // it plans for one, the current time otherwise.
    frame.m_nTrafficMode = 1;
    g_Gps.m_bClockSet = 1;
    for (DWORD user : {1u, 0u}) {
        g_RP.m_bUserTrafficTime = user;
        frame.OnUserCommand(MakeCommand(CMD_SHOW_WAIT_POPUP), WAITPOPUP_DEPARTURE_TIME);
        EXPECT_EQ(text(), user ? u"출발시각: 2000/12/31 23:45\n잠시 기다려 주십시오..." : u"현재 시각 기준\n잠시 기다려 주십시오...")
            << user;
    }
    g_RP.m_bUserTrafficTime = 0;
    g_Gps.m_bClockSet = 0;
    frame.m_bCalendarCurrent = 0;
    g_MugStage.SetGroupVisible(u"MapMenu", 21, 0);
    g_RP.m_TrafficTime = SYSTEMTIME{};
    WaitPopupDestroy(g_pWaitPopup);
    g_pWaitPopup = nullptr;
}

// Four seconds before the hour the next hour is announced once: as a spoken number, as the
// recorded signal (after the chime when a prompt may start), as the chime alone while a prompt
// plays, or not at all when the signal is off.
TEST_F(MapClicksTest, HourlyTimeSignal)
{
    struct Case {
        const char* name;
        WORD hour, minute, second;
        BYTE chime;
        int promptPlaying, canPlay;
        bool again; // the same hour was announced just before
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"signal off", 13, 59, 56, 0, 0, 1, false, {}},
        {"spoken hour", 13, 59, 56, 1, 0, 1, false, {"Voice.PlayValue(14,0,3)"}},
        {"midnight spoken as 24", 23, 59, 56, 1, 0, 1, false, {"Voice.PlayValue(24,0,3)"}},
        {"recorded after the chime", 13, 59, 56, 2, 0, 1, false, {"Voice.PlayPrompt(CT00045TM   14)"}},
        {"recorded, midnight is 0", 23, 59, 56, 2, 0, 0, false, {"Voice.PlayPrompt(TM    0)"}},
        {"a prompt plays: the chime", 13, 59, 56, 2, 1, 1, false, {"Voice.PlayPrompt(CT00045)"}},
        {"one second early", 13, 59, 55, 1, 0, 1, false, {}},
        {"already announced", 13, 59, 56, 1, 0, 1, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Profile.VoiceBlock(static_cast<int>(g_Profile.GetU32(PS_GUIDE, GUIDE_MODE)))[VOICE_HOURLY_CHIME] = c.chime;
        fakes.voice.Script("IsPromptPlaying", c.promptPlaying);
        fakes.voice.Script("CanPlay", c.canPlay);
        frame.m_nTimeSignalHour = c.again ? c.hour : -1;
        ClearCalls();
        SYSTEMTIME t{};
        t.wYear = 2024, t.wMonth = 3, t.wDay = 15, t.wHour = c.hour, t.wMinute = c.minute, t.wSecond = c.second;
        frame.PlayTimeSignal(t);
        std::vector<std::string> calls = fakes.voice.CallsOf("PlayValue");
        for (const std::string& p : fakes.voice.CallsOf("PlayPrompt"))
            calls.push_back(p);
        EXPECT_EQ(calls, c.calls);
    }
}

// A confirmed user camera is stored at the map cursor in the group "사용자카메라", facing against
// the car, and the map's user points are read again; a refused store says so in the box.
TEST_F(MapClicksTest, UserCameraIsStoredAndTheUserPointsReadAgain)
{
    RecordingWindow main(WS_VISIBLE, nullptr, u"main");
    g_pMsgBox = MsgBoxCreate(main.hwnd, 1248);
    g_Modules.m_hUserData = 7;
    fakes.disp.Script("GetCursorPos", 1);
    g_Navi.m_CurPos.heading = 900; // east: the camera faces west
    g_Navi.PublishCurrentPosition();
    frame.m_bCarSync = 1;
    const int yes[] = {MSGBOX_YES};
    MsgBoxScriptAnswers(yes, 1);
    frame.OnUserCameraPopup(4, 0, 0); // kind 1
    frame.OnUserCameraPopup(10, 0, 0); // 80 km/h
    frame.OnUserCameraPopup(17, 0, 0);
    ASSERT_EQ(fakes.ms.userPoints.size(), 1u);
    const auto& point = fakes.ms.userPoints[0];
    EXPECT_EQ(point.group, u"사용자카메라");
    EXPECT_EQ(point.item.bytes[12], 80 / 10 + 50);
    EXPECT_EQ(point.item.bytes[14], 270 / 2);
    EXPECT_EQ(point.item.bytes[15], 80);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(point.item.bytes + 44)).substr(0, 3), u"카메라");
    ASSERT_EQ(frame.m_lstUserPoint.size(), 1u);
    EXPECT_EQ(frame.m_lstUserPoint.front()->icon, 58);

    // The engine refuses: the failure is shown, the list stays.
    fakes.ms.Script("UserPointAdd", 0);
    const int answers[] = {MSGBOX_YES, MSGBOX_BTN_CONFIRM};
    MsgBoxScriptAnswers(answers, 2);
    frame.OnUserCameraPopup(17, 0, 0);
    EXPECT_EQ(fakes.ms.userPoints.size(), 1u);
    EXPECT_EQ(frame.m_lstUserPoint.size(), 1u);

    int none = 0;
    MsgBoxScriptAnswers(&none, 0);
    frame.ClearMyPoint();
    g_Navi.m_CurPos = {};
    g_Navi.PublishCurrentPosition();
    g_Modules.m_hUserData = 0;
    MsgBoxDestroy(g_pMsgBox);
    g_pMsgBox = nullptr;
}

} // namespace

namespace {

// The overlay's place buttons (0:26, 0:27) go back to the place last picked on the overview
// mini-map, whatever the map cursor has become since.
TEST_F(MapClicksTest, PlaceButtonsCentreOnTheMiniMapsPick)
{
    fakes.disp.Script("SetCenter", 1);
    for (int object : {26, 27}) {
        frame.m_ptMiniMapPick = POINT{45100000 + object, 13500000};
        frame.m_ptMapCursor = POINT{45700352, 13510566};
        frame.m_bCarSync = 1;
        ClearCalls();
        frame.OnMapOverlayClick(object, 0, 0);
        EXPECT_EQ(fakes.disp.CallsOf("SetCenter"),
                  std::vector<std::string>{"Disp.SetCenter(0," + std::to_string(45100000 + object) + ",13500000,16)"});
        EXPECT_EQ(frame.m_ptMapCursor.x, 45100000 + object);
        EXPECT_EQ(frame.m_bCarSync, 0u) << "the map is free";
    }
}

} // namespace

} // namespace map_clicks_test
