// Frame services: the map level after a route search, the automatic zoom rules, the point
// registration record, the text tables sent to another program, the route choice's auto-select
// and the alert-distance count.
#include "app/CMainFrame.h"
#include "app/FrameFixture.h"
#include "app/FrameRouteView.h"
#include "base/ByteOrder.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "modules/RouteRecords.h"
#include "nav/CNavi.h"
#include "platform/Clock.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

std::vector<std::string>* g_log = nullptr;
std::map<int, RecordingMenu*>* g_made = nullptr;

IMenuScreen* MakeMenu(int id)
{
    auto* menu = new RecordingMenu(id, g_log);
    (*g_made)[id] = menu;
    return menu;
}

// A guidance snapshot with a guidance state (kind) and the distance to the next guidance point.
void PublishSnapshot(BYTE kind, std::uint32_t metres)
{
    BYTE record[CRGData::kRecordSize] = {};
    std::memcpy(record + 1, "RG DATA", 7);
    record[23] = 2;
    BYTE* p = record + 24;
    *p++ = 1, *p++ = 2, *p++ = kind;
    *p++ = 4, *p++ = 9;
    PutLE32(p, metres);
    g_Navi.PublishRGData(record);
}

class FrameServicesTest : public ::testing::Test {
protected:
    FrameServicesTest() : fakes(g_Modules)
    {
        g_Modules.LoadModules(MODULE_DAL | MODULE_DISP | MODULE_RG);
        g_log = &log;
        g_made = &made;
    }
    ~FrameServicesTest() override
    {
        // The guidance snapshot a test published is taken back: the next test finds no guidance.
        if (const int current = g_Navi.CurRGIndex(); current >= 0)
            g_Navi.RGData(current).Reset();
        g_Navi.m_nCurRGData = -1;
        std::memcpy(g_Profile.Image(), saved.data(), saved.size());
        g_Modules.UnloadModules(MODULE_ALL);
        SetFrameRouteReader(nullptr);
        for (auto& [id, menu] : made)
            delete menu;
        g_log = nullptr;
        g_made = nullptr;
    }

    std::vector<BYTE> saved{g_Profile.Image(), g_Profile.Image() + kProfileFileSize};
    IsolatedRuntime runtime;
    FakeEngineSet fakes;
    std::vector<std::string> log;
    std::map<int, RecordingMenu*> made;
    CMainFrame frame;
};

TEST(FrameServices, RouteLevelByDistanceToTheStart)
{
    const struct {
        std::int32_t metres;
        int level;
    } kRows[] = {{0, 9},       {448, 9},     {449, 8},     {936, 8},     {937, 7},     {1000, 7},   {1526, 6},
                 {1825, 6},    {1826, 5},    {1976, 4},    {2785, 4},    {2786, 3},    {17396, 2},  {36869, 2},
                 {36870, 1},   {40000, 1}};
    for (const auto& row : kRows)
        EXPECT_EQ(CMainFrame::RouteLevelForDistance(row.metres), row.level) << row.metres;
}

TEST_F(FrameServicesTest, LevelAfterASearchIsCappedByTheSetting)
{
    // 0.3 m a unit of latitude (100 x isqrt(9 dLat^2) millimetres): the start north of the car.
    static std::int32_t s_startLat;
    SetFrameRouteReader([] {
        FrameRouteView v;
        v.startValid = true;
        v.start = LonLat{0, s_startLat};
        return v;
    });
    frame.m_bFitMapToRoute = 1;
    frame.m_ptMapCursor = POINT{0, 0};
    const struct {
        std::int32_t dLat;
        BYTE setting;
        int level;
    } kRows[] = {{3334, 0, 7}, {133334, 0, 1}, {3334, 8, 7}, {1000, 8, 8}, {1000, 0, 9}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.dLat);
        s_startLat = row.dLat;
        g_Profile.Section(PS_FUNCTION)[6] = row.setting;
        frame.m_nMapLevel = 0;
        frame.FitMapLevelToRoute();
        EXPECT_EQ(frame.m_nMapLevel, row.level);
    }
    EXPECT_FALSE(fakes.disp.CallsOf("SetCarOffset").empty());
}

TEST_F(FrameServicesTest, SpeedZoomChoosesOnTheEleventhTickOutsideTheBand)
{
    frame.m_nCarSpeed = 50;
    for (int tick = 1; tick <= 10; ++tick)
        EXPECT_EQ(frame.AutoZoomBySpeed(), 0) << tick;
    EXPECT_EQ(frame.AutoZoomBySpeed(), 1);
    frame.m_nSpeedBandLow = 40;
    frame.m_nSpeedBandHigh = 60;
    EXPECT_EQ(frame.AutoZoomBySpeed(), 0);
    EXPECT_EQ(frame.m_nSpeedOutTicks, 0);
}

TEST_F(FrameServicesTest, TurnZoomOnTheFourthTickAndTheLevelBackAfterTheTurn)
{
    fakes.disp.level = 6; // the display keeps what it is given
    PublishSnapshot(5, 350);
    for (int tick = 1; tick <= 3; ++tick)
        EXPECT_EQ(frame.AutoZoomNearTurn(), 0) << tick;
    EXPECT_EQ(frame.AutoZoomNearTurn(), 1);
    EXPECT_EQ(frame.m_bTurnZoom, 1u);
    PublishSnapshot(5, 0);
    frame.m_nMapLevel = 0;
    EXPECT_EQ(frame.AutoZoomNearTurn(), 0);
    EXPECT_EQ(frame.m_nMapLevel, 6) << "the level before the turn comes back";
    EXPECT_EQ(frame.m_bTurnZoom, 0u);
    // Kinds 29..48 never zoom.
    PublishSnapshot(30, 350);
    for (int tick = 1; tick <= 5; ++tick)
        EXPECT_EQ(frame.AutoZoomNearTurn(), 0);
    g_Navi.RGData(g_Navi.CurRGIndex()).Reset();
}

TEST_F(FrameServicesTest, PointRegistrationRecordNamesThePoint)
{
    frame.m_nTrafficMode = 2;
    frame.CreateMenus(MakeMenu);
    auto enteredName = [&](std::int32_t* lon = nullptr) {
        const std::string& line = log.back();
        EXPECT_EQ(line.rfind("Enter 20 ", 0), 0u) << line;
        auto* item = reinterpret_cast<SearchItemRecord*>(std::stoll(line.substr(9)));
        std::u16string name(reinterpret_cast<const char16_t*>(item->bytes + 44));
        EXPECT_EQ(item->bytes[12], 3);
        if (lon)
            *lon = static_cast<std::int32_t>(GetLE32(item->bytes + 4));
        delete item; // the menu would take it over
        return name;
    };
    PlaceRecord place{};
    place.lon = 45703412;
    place.lat = 13510565;
    std::u16string text = u"  한강 주유소 ";
    std::memcpy(place.szName, text.c_str(), text.size() * 2);
    frame.OpenRegPoint(1, &place);
    std::int32_t lon = 0;
    EXPECT_EQ(enteredName(&lon), u"한강주유소");
    EXPECT_EQ(lon, 45703412);

    // No place: the district of the map centre and the local month, day, hour and minute.
    Clock::UseVirtual(true);
    Clock::SetVirtual(0, 1772514300000); // 2026-03-03 05:05 UTC, 14:05 in Korea
    fakes.dal.Script("GetAdminCode", 1117054000);
    fakes.dal.adminName = u"서울특별시 용산구 한강로동";
    frame.OpenRegPoint(1, nullptr);
    EXPECT_EQ(enteredName(), u"한강로동03031405");
    // A long district name is cut to the record's 32-unit field.
    fakes.dal.adminName = u"서울특별시 용산구 가나다라마바사아자차카타파하가나다라마바사아자차카타파하";
    frame.OpenRegPoint(1, nullptr);
    EXPECT_EQ(enteredName().size(), 31u);
    fakes.dal.Script("GetAdminName", 0); // no district there
    frame.OpenRegPoint(1, nullptr);
    EXPECT_EQ(enteredName(), u"등록지점03031405");
    Clock::UseVirtual(false);
}

TEST_F(FrameServicesTest, TextTableIsSentAsRowsColumnsAndCells)
{
    std::vector<std::uint8_t> got;
    ULONG_PTR dwData = 0;
    RecordingWindow receiver(WS_VISIBLE, nullptr, u"receiver", [&](HWND, UINT message, WPARAM, LPARAM lParam)
                                                                   -> std::optional<LRESULT> {
        if (message != WM_COPYDATA)
            return std::nullopt;
        const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        dwData = cds->dwData;
        got.assign(static_cast<const std::uint8_t*>(cds->lpData),
                   static_cast<const std::uint8_t*>(cds->lpData) + cds->cbData);
        return 5;
    });
    frame.m_hTextTableWnd = receiver.hwnd;
    const char16_t cells[] = u"가나다라마바"; // 2 rows x 3 columns of one unit
    EXPECT_EQ(frame.SendTextTable(2026, 2, 3, cells), 5);
    EXPECT_EQ(dwData, 2026u);
    ASSERT_EQ(got.size(), (6u + 4u) * 2u);
    EXPECT_EQ(GetLE32(got.data()), 2u);
    EXPECT_EQ(GetLE32(got.data() + 4), 3u);
    EXPECT_EQ(std::memcmp(got.data() + 8, cells, 12), 0);
}

TEST_F(FrameServicesTest, AutoSelectArmsOnlyForATimedChoice)
{
    const struct {
        BYTE setting;
        int countdown;
    } kRows[] = {{1, -1}, {0, -1}, {30, 30}, {60, 60}};
    for (const auto& row : kRows) {
        g_Profile.Section(PS_ROUTEOPT)[4] = row.setting;
        frame.m_nRouteAutoSelectCount = -1;
        frame.m_bOverView = 2;
        frame.ArmRouteAutoSelect();
        EXPECT_EQ(frame.m_nRouteAutoSelectCount, row.countdown) << int(row.setting);
    }
    frame.m_bOverView = 0;
    // The choice opened from the whole-route view, and the choice after avoiding sections, count
    // as shown too.
    const struct {
        const char* what;
        DWORD pending;
        int request;
        int countdown;
    } kChoice[] = {{"no choice shown", 0, ROUTE_REQ_DETOUR, -1},
                   {"choice from the whole-route view", 1, ROUTE_REQ_DETOUR, 60},
                   {"choice after avoiding sections", 0, ROUTE_REQ_AVOID_SECTIONS, 60}};
    for (const auto& row : kChoice) {
        frame.m_bRouteChoicePending = row.pending;
        frame.m_nRouteRequest = row.request;
        frame.m_nRouteAutoSelectCount = -1;
        frame.ArmRouteAutoSelect();
        EXPECT_EQ(frame.m_nRouteAutoSelectCount, row.countdown) << row.what;
    }
}

TEST_F(FrameServicesTest, AlertDistancesCounted)
{
    BYTE* block = g_Profile.Section(PS_GUIDE) + GUIDE_ALERT + 40;
    const struct {
        BYTE near, middle, far, farHighway;
        int count;
    } kRows[] = {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 1}, {1, 3, 0, 0, 2}, {1, 3, 0, 10, 3}, {0, 0, 5, 10, 1}};
    for (const auto& row : kRows) {
        block[0] = row.near, block[1] = row.middle, block[2] = row.far, block[3] = row.farHighway;
        EXPECT_EQ(CMainFrame::CountAlertDistances(1), row.count);
    }
}

} // namespace
