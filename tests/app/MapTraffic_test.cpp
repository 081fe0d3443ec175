// Traffic on the map: what a fetch keeps, the selections that outlive the next fetch, the ticker's
// look-ups, the incident icons by map level and kind, the touch on the selected incident, the
// count-downs armed from the settings, the missing-data message and the police markers.
#include "app/CMainFrame.h"
#include "app/FrameRouteView.h"
#include "app/FrameFixture.h"
#include "base/ByteOrder.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "nav/CNavi.h"
#include "app/PopupWindows.h"
#include "menus/base/CMsgBoxWnd.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class MapTrafficTest : public ::testing::Test {
protected:
    MapTrafficTest() : fakes(g_Modules)
    {
        g_Modules.LoadModules(MODULE_DAL | MODULE_DISP | MODULE_RG | MODULE_TPEG | MODULE_VOICE);
        g_Modules.m_nTpegMode = 2;
        frame.m_nTrafficMode = 2;
        // One pixel a map unit around (1000, 1000) at the screen's centre.
        fakes.disp.project = [](const LonLat& p, POINT* pt) {
            *pt = POINT{400 + (p.lon - 1000), 240 - (p.lat - 1000)};
            return pt->x >= 0 && pt->x < 800 && pt->y >= 0 && pt->y < 480 ? 1 : 0;
        };
        fakes.disp.area = RECT{600, 760, 1400, 1240};
    }
    ~MapTrafficTest() override
    {
        // The guidance snapshot a test published is taken back: the next test finds no guidance.
        if (const int current = g_Navi.CurRGIndex(); current >= 0)
            g_Navi.RGData(current).Reset();
        g_Navi.m_nCurRGData = -1;
        g_Modules.UnloadModules(MODULE_ALL);
        SetFrameRouteReader(nullptr);
    }
    RtmRecord Record(std::uint8_t kind, std::int32_t lon, std::int32_t lat, const char16_t* text)
    {
        RtmRecord r{};
        r.kind = kind;
        r.lon = lon;
        r.lat = lat;
        r.message = text;
        r.title = u"사고";
        r.linkCount = 2;
        r.links = links;
        return r;
    }

    // The settings the tests change are given back.
    struct SavedProfile {
        std::vector<BYTE> image{g_Profile.Image(), g_Profile.Image() + kProfileFileSize};
        ~SavedProfile() { std::memcpy(g_Profile.Image(), image.data(), image.size()); }
    } saved;
    FakeEngineSet fakes;
    CMainFrame frame;
    std::uint32_t links[2] = {100004, 100005};
};

TEST_F(MapTrafficTest, FetchKeepsTheArrayAndMarksButNotInModeOneOrWithoutData)
{
    RtmRecord records[2] = {Record(1, 1000, 1000, u"a"), Record(2, 1100, 1000, u"b")};
    fakes.tpeg.rtm = records;
    fakes.tpeg.rtmCount = 2;
    frame.m_nTrafficMode = 1;
    EXPECT_EQ(frame.GetRefreshRtmData(), 0);
    EXPECT_TRUE(fakes.tpeg.CallsOf("GetRtmData").empty()) << "mode 1 fetches nothing";

    frame.m_nTrafficMode = 2;
    ASSERT_EQ(frame.GetRefreshRtmData(), 1);
    int count = 0;
    EXPECT_EQ(frame.GetRtmData(&count), records);
    EXPECT_EQ(count, 2);
    ASSERT_NE(frame.m_pRtmMarks, nullptr);
    EXPECT_EQ(frame.m_pRtmMarks[1][0], -1);
    EXPECT_EQ(frame.m_pRtmMarks[1][1], 0);

    fakes.tpeg.rtm = nullptr;
    EXPECT_EQ(frame.GetRefreshRtmData(), 0);
    EXPECT_EQ(frame.m_nRtmCount, 0);
    EXPECT_EQ(frame.m_pRtmMarks, nullptr);
    frame.m_nTrafficMode = kTrafficModeNone;
    count = 7;
    EXPECT_EQ(frame.GetRtmData(&count), nullptr);
    EXPECT_EQ(count, 0) << "mode 99 answers no records and says so in the count";
    count = 7;
    EXPECT_EQ(frame.GetNwsData(&count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(MapTrafficTest, TickerLookUpsStayInsideTheArray)
{
    RtmRecord records[2] = {Record(1, 1000, 1000, u"a"), Record(3, 1100, 1000, u"b")};
    NwsRecord news[1] = {{6, 0, u"제목", u"본문", nullptr}};
    const struct {
        bool arrays;
        int index;
        int rtm, nws; // results
    } kRows[] = {
        {false, 1, -1, -1}, {true, 0, -1, -1}, {true, 1, 0, 0}, {true, 2, 1, -1}, {true, 3, -1, -1}, {true, -4, -1, -1},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.index);
        frame.m_pRtmRecords = row.arrays ? records : nullptr;
        frame.m_nRtmCount = row.arrays ? 2 : 0;
        frame.m_pNwsRecords = row.arrays ? news : nullptr;
        frame.m_nNwsCount = row.arrays ? 1 : 0;
        frame.m_nTickerIndex = row.index;
        RtmRecord r{};
        r.kind = 77;
        NwsRecord n{};
        n.category = 77;
        EXPECT_EQ(frame.GetSearchTickerRtmRecord(&r), row.rtm);
        EXPECT_EQ(frame.GetSearchTickerNwsRecord(&n), row.nws);
        EXPECT_EQ(r.kind, row.rtm < 0 ? 77 : records[row.rtm].kind) << "nothing copied outside the array";
        EXPECT_EQ(n.category, row.nws < 0 ? 77 : news[row.nws].category);
    }
}

// The record on the route ahead is found by the snapshot's traffic position and stays readable
// after the engine's array and texts are gone.
TEST_F(MapTrafficTest, OnRouteRecordIsADeepCopyThatOutlivesTheNextFetch)
{
    std::u16string text = u"강변북로 사고";
    std::uint32_t engineLinks[2] = {100004, 100005};
    RtmRecord records[2] = {Record(2, 900, 900, u"x"), Record(1, 1000, 1000, text.c_str())};
    records[1].links = engineLinks;
    frame.m_pRtmRecords = records;
    frame.m_nRtmCount = 2;
    // A snapshot whose traffic position is (1000, 1000) and current link 100005.
    BYTE record[CRGData::kRecordSize] = {};
    std::memcpy(record + 1, "RG DATA", 7);
    record[23] = 2; // two items
    BYTE* p = record + 24;
    const auto put = [&](BYTE tag, std::initializer_list<BYTE> value) {
        *p++ = tag;
        *p++ = static_cast<BYTE>(value.size() + 1);
        for (BYTE b : value)
            *p++ = b;
    };
    put(57, {1, 0, 0, 0, 0, 0xE8, 0x03, 0, 0, 0xE8, 0x03, 0, 0, 0, 0, 0, 0});
    put(3, {0, 0, 0, 0, 0, 0, 0, 0, 0xA5, 0x86, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    g_Navi.PublishRGData(record);
    ASSERT_TRUE(g_Navi.RGData(g_Navi.CurRGIndex()).IsValid());
    ASSERT_EQ(frame.GetGuideRtmData(), 1);
    EXPECT_EQ(frame.m_nRtmOnRouteIndex, 1);
    // The engine's texts and links change with the next fetch: the copy keeps its own.
    text = u"----------------------------------------";
    engineLinks[1] = 0;
    frame.m_nCurSearchDetailByRtm = 1;
    RtmRecord out{};
    EXPECT_EQ(frame.GetSearchRtmRecord(&out), 1);
    EXPECT_EQ(std::u16string(out.message), u"강변북로 사고");
    ASSERT_EQ(out.linkCount, 2);
    EXPECT_EQ(out.links[1], 100005u);
    EXPECT_EQ(frame.IsCurLinkInRtmList(), 1);
    frame.m_nCurSearchDetailByRtm = 0;
    EXPECT_EQ(frame.GetSearchRtmRecord(&out), -1);
}

TEST_F(MapTrafficTest, IncidentIconsFromLevelSixForDrawnKindsInsideTheArea)
{
    RtmRecord records[4] = {Record(1, 1000, 1000, u"a"), Record(0, 1010, 1000, u"not drawn"),
                            Record(9, 1020, 1000, u"other"), Record(2, 5000, 5000, u"outside")};
    frame.m_pRtmRecords = records;
    frame.m_nRtmCount = 4;
    g_Modules.m_nRtmState = 1;
    HDC dc = CreateCompatibleDC(nullptr);
    fakes.disp.Script("GetLevel", 5);
    frame.DrawRtmIcons(dc);
    EXPECT_TRUE(fakes.disp.CallsOf("MapToScreen").empty()) << "nothing below level 6";
    fakes.disp.Script("GetLevel", 6);
    frame.DrawRtmIcons(dc);
    EXPECT_EQ(fakes.disp.CallsOf("MapToScreen").size(), 2u) << "kinds 1 and 9 inside the area";
    DeleteDC(dc);
}

TEST_F(MapTrafficTest, TouchOnTheSelectedIncidentWithinItsIcon)
{
    frame.m_rtmMapSelected = Record(1, 1000, 1000, u"a"); // on the screen at (400, 240)
    const struct {
        int x, y;
        int hit;
    } kRows[] = {{400, 215, 1}, {421, 215, 1}, {422, 215, 0}, {379, 215, 1}, {400, 240, 1}, {400, 241, 0}, {400, 190, 1},
                 {400, 189, 0}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(testing::Message() << row.x << "," << row.y);
        frame.m_nCurSearchDetailByRtm = 0;
        EXPECT_EQ(frame.PtInRtmInMapSelected(row.x, row.y), row.hit);
        EXPECT_EQ(frame.m_nCurSearchDetailByRtm, row.hit ? 2 : 0);
    }
}

TEST_F(MapTrafficTest, CountDownsFromTheSettings)
{
    BYTE* voice = g_Profile.VoiceBlock(static_cast<int>(g_Profile.GetU32(PS_GUIDE, GUIDE_MODE)));
    voice[VOICE_TRAFFIC_REPORT] = 5;
    frame.InitTimerRefreshRtmOnRoute();
    EXPECT_EQ(frame.m_nRtmOnRouteCount, 300);
    voice[VOICE_TRAFFIC_REPORT] = 0;
    frame.InitTimerRefreshRtmOnRoute();
    EXPECT_EQ(frame.m_nRtmOnRouteCount, -1);

    SetFrameRouteReader([] {
        FrameRouteView v;
        v.selectedRoute = 0;
        v.firstRouteType = 7;
        return v;
    });
    g_Profile.Section(PS_ROUTEOPT)[6] = 18;
    frame.m_bGuidanceOn = 1;
    frame.m_bTrafficNow = 1;
    frame.ArmPeriodicResearch();
    EXPECT_EQ(frame.m_nTrafficResearchCount, 900);
    frame.m_bTrafficNow = 0; // modes 2 and 3 need traffic now
    frame.ArmPeriodicResearch();
    EXPECT_EQ(frame.m_nTrafficResearchCount, -1);

    // The traffic report on the route: only with a route and readable traffic messages.
    frame.m_bRtmAccessBusy = 0;
    EXPECT_EQ(frame.RtmRouteResearchOnRoute(), 1);
    EXPECT_EQ(fakes.rg.CallsOf("SetRTMInfo"), std::vector<std::string>{"Rg.SetRTMInfo(1)"});
    frame.m_bRtmAccessBusy = 1;
    EXPECT_EQ(frame.RtmRouteResearchOnRoute(), 0);
    SetFrameRouteReader(nullptr);
    frame.m_bRtmAccessBusy = 0;
    EXPECT_EQ(frame.RtmRouteResearchOnRoute(), 0) << "no route";
}

TEST_F(MapTrafficTest, PoliceMarkersAreHitWithinTheirIcon)
{
    PoliceMarkerRecord markers[2];
    markers[0].lon = 1000;
    markers[0].lat = 1000;
    markers[1].lon = 1100;
    markers[1].lat = 1000;
    frame.m_pPoliceMarkers = markers;
    frame.m_nPoliceMarkers = 2;
    frame.m_nMenuImage = 3;
    fakes.disp.Script("GetLevel", 5);
    EXPECT_EQ(frame.HitTestPoliceMarker(525, 215), 1);
    EXPECT_EQ(frame.m_nSelPoliceMarker, 1);
    EXPECT_EQ(frame.IsPoliceMarkerHit(526, 215), 0);
    EXPECT_EQ(frame.IsPoliceMarkerHit(400, 215), 0) << "only the marker last hit counts";
    fakes.disp.Script("GetLevel", 4);
    EXPECT_EQ(frame.HitTestPoliceMarker(400, 215), 0);
    frame.m_pPoliceMarkers = nullptr;
    frame.m_nPoliceMarkers = 0;
}

// The warning before an incident on the route: the prompt pair of the snapshot's traffic kind,
// not over a busy voice, and nothing at all without a route.
TEST_F(MapTrafficTest, AheadCueByTheTrafficKindOfTheSnapshot)
{
    const auto publish = [](BYTE kind) {
        BYTE record[CRGData::kRecordSize] = {};
        std::memcpy(record + 1, "RG DATA", 7);
        record[23] = 1;
        const BYTE item[] = {57, 18, kind, 0, 0, 0, 0, 0xE8, 0x03, 0, 0, 0xE8, 0x03, 0, 0, 0, 0, 0, 0};
        std::memcpy(record + 24, item, sizeof item);
        g_Navi.PublishRGData(record);
    };
    EXPECT_EQ(frame.PlayRtmAheadCue(), 0) << "no route";
    SetFrameRouteReader([] {
        FrameRouteView v;
        v.selectedRoute = 0;
        return v;
    });
    const struct {
        BYTE kind;
        const char* prompt;
    } kRows[] = {{1, "CT00064CT00067"}, {2, "CT00065CT00067"}, {3, "CT00066CT00067"}, {9, "CT00070CT00067"}};
    for (const auto& row : kRows) {
        fakes.voice.ClearCalls();
        publish(row.kind);
        EXPECT_EQ(frame.PlayRtmAheadCue(), 1);
        EXPECT_EQ(fakes.voice.CallsOf("PlayPrompt"), std::vector<std::string>{std::string("Voice.PlayPrompt(") + row.prompt + ")"});
    }
    fakes.voice.ClearCalls();
    fakes.voice.Script("IsBusy", 1);
    EXPECT_EQ(frame.PlayRtmAheadCue(), 1);
    EXPECT_TRUE(fakes.voice.CallsOf("PlayPrompt").empty()) << "not over a busy voice";
    g_Navi.RGData(g_Navi.CurRGIndex()).Reset();
}

// A traffic screen without its data says so in the message box titled "TPEG" and is not opened.
TEST_F(MapTrafficTest, TrafficScreenWithoutDataShowsItsMessage)
{
    IsolatedRuntime runtime;
    RecordingWindow parent;
    CMsgBoxWnd* box = MsgBoxCreate(parent.hwnd, 1248);
    ASSERT_NE(box, nullptr);
    CMsgBoxWnd* was = g_pMsgBox;
    g_pMsgBox = box;
    const struct {
        int id;
        int rtm, nws;
        int hasData; // the engine's answer
        int result;
        const char16_t* text;
    } kRows[] = {
        {300, 0, 0, 0, 0, u"유고 데이터가 없습니다."}, {300, 2, 0, 0, 1, u""},
        {301, 2, 0, 0, 0, u"뉴스 데이터가 없습니다."},  {310, 0, 0, 0, 0, u"추천맛집 데이터가 없습니다."},
        {311, 0, 0, 1, 1, u""},                         {999, 0, 0, 0, 1, u""},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.id);
        box->m_strText.clear();
        box->m_strTitle.clear();
        frame.m_nRtmCount = row.rtm;
        frame.m_nNwsCount = row.nws;
        fakes.tpeg.Script("HasData", row.hasData);
        EXPECT_EQ(frame.CheckTpegData(row.id), row.result);
        EXPECT_EQ(box->m_strText, row.text);
        EXPECT_EQ(box->m_strTitle, row.result ? u"" : u"TPEG");
    }
    frame.m_nRtmCount = 0;
    frame.m_nNwsCount = 0;
    g_pMsgBox = was;
    MsgBoxDestroy(box);
}

} // namespace
