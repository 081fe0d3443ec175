#include "nav/CNavi.h"

#include "fakes/FakeEngineSet.h"
#include "modules/CModules.h"
#include "nav/FakeNavHost.h"
#include "platform/Window.h"
#include "support/FakeDebugConsole.h"
#include "support/IsolatedRuntime.h"
#include "support/RecordingWindow.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

NaviThreadMsg GpsRecord(std::int32_t lon, std::int32_t lat, std::int16_t speed, BYTE valid, std::int16_t hdop = 10,
                        std::int16_t heading = 900)
{
    GpsFix f{};
    f.lon = lon;
    f.lat = lat;
    f.speed = speed;
    f.valid = valid;
    f.hdop = hdop;
    f.heading = heading;
    f.satUsed = 6;
    NaviThreadMsg m{};
    m.type = THREADMSG_GPS;
    std::memcpy(m.payload, &f, sizeof f);
    return m;
}

std::int16_t SpeedOf(const NaviThreadMsg& m)
{
    GpsFix f;
    std::memcpy(&f, m.payload, sizeof f);
    return f.speed;
}

TEST(NaviQueue, AFullQueueDropsItsOldestTogetherWithTheNewRecord)
{
    VirtualClock clock;
    UsePrivateRuntimeDir();
    FakeDebugConsole console;
    CNavi navi;
    for (std::int16_t s = 1; s <= 3; ++s)
        navi.PosUpdate(GpsRecord(1, 1, s, 1), 0);
    EXPECT_EQ(navi.QueueCount(), 3);
    navi.PosUpdate(GpsRecord(1, 1, 4, 1), 0);
    ASSERT_EQ(navi.QueueCount(), 2);
    NaviThreadMsg head{};
    navi.m_NaviThread.queue.RemoveHead(&head);
    EXPECT_EQ(SpeedOf(head), 2);
    navi.m_NaviThread.queue.RemoveHead(&head);
    EXPECT_EQ(SpeedOf(head), 3);
    EXPECT_TRUE(console.WaitFor(u"CNavi:PosUpdate m_NaviThread.queue.RemoveHead, process delayed(2)", 2000));

    // Simulated positions go only into an empty queue.
    navi.PosUpdate(GpsRecord(1, 1, 5, 1), 1);
    EXPECT_EQ(navi.QueueCount(), 1);
    navi.PosUpdate(GpsRecord(1, 1, 6, 1), 1);
    EXPECT_EQ(navi.QueueCount(), 1);
    EXPECT_TRUE(console.WaitFor(u"CNavi:PosUpdate simul process delayed", 2000));
    navi.PosUpdate(GpsRecord(1, 1, 7, 1), 0);
    EXPECT_EQ(navi.QueueCount(), 2);
    EXPECT_EQ(navi.IsQueueEmpty(), 0);
}

TEST(NaviSnapshots, TheRingOfEightWrapsAndAnInvalidElementGivesNone)
{
    CNavi navi;
    BYTE block[CRGData::kBlockSize];
    EXPECT_FALSE(navi.CopyCurRGData(block));
    std::vector<BYTE> record(CRGData::kRecordSize, 0);
    std::memcpy(record.data() + 1, "RG DATA", 7);
    for (int i = 0; i < 8; ++i)
        navi.PublishRGData(record.data());
    EXPECT_EQ(navi.CurRGIndex(), 7);
    EXPECT_TRUE(navi.CopyCurRGData(block));
    record[3] = 'X';
    navi.PublishRGData(record.data());
    EXPECT_EQ(navi.CurRGIndex(), 0);
    EXPECT_FALSE(navi.CopyCurRGData(block));
}

class NaviThreadTest : public ::testing::Test {
protected:
    NaviThreadTest()
    {
        EXPECT_EQ(g_Modules.LoadModules(MODULE_DAL | MODULE_DISP | MODULE_MM | MODULE_RG | MODULE_RMAN), 1u);
        navi.SetGuidanceStep([](CNavi&) { ++s_steps; });
        s_steps = 0;
    }
    ~NaviThreadTest() override { navi.Stop(); }
    void RunRecords(const std::vector<NaviThreadMsg>& records)
    {
        navi.StartThread();
        for (const NaviThreadMsg& m : records) {
            int before = host.Count(NavEvent::MapRefresh);
            navi.PosUpdate(m, 0);
            ASSERT_TRUE(host.WaitFor(NavEvent::MapRefresh, before + 1, 2000));
        }
        navi.Stop();
    }

    static inline std::atomic<int> s_steps{0};
    FakeNavHost host;
    FakeEngineSet engines{g_Modules};
    CNavi navi;
};

TEST_F(NaviThreadTest, AValidFixPlacesTheCarAndTellsTheWindowACopy)
{
    RunRecords({GpsRecord(45720767, 13498996, 300, 1)});
    auto pos = host.Of(NavEvent::NaviPosUpdate);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0].fix.lon, 45720767);
    EXPECT_NE(reinterpret_cast<const GpsFix*>(pos[0].arg), &navi.m_LastFix);
    EXPECT_EQ(host.deadReckoned, std::vector<int>{0});
    EXPECT_EQ(navi.m_nCarLon.load(), 45720767);
    EXPECT_EQ(engines.dal.CallsOf("GetParcelKey").size(), 1u);
    EXPECT_EQ(engines.mm.CallsOf("GetRoadInfo").size(), 1u);
    EXPECT_EQ(engines.disp.CallsOf("SetCarPosition"),
              std::vector<std::string>{"Disp.SetCarPosition(0,45720767,13498996,90,0,-1,11)"});
    ASSERT_EQ(host.viewAreas.size(), 1u);
    EXPECT_EQ(host.viewAreas[0].heading, 90);
    EXPECT_EQ(s_steps, 1);
}

TEST_F(NaviThreadTest, AnInvalidFixIsDeadReckonedWithTheLastGoodSpeed)
{
    RunRecords({GpsRecord(45720767, 13498996, 300, 1), GpsRecord(45720767, 13498996, 20, 0)});
    auto matches = engines.mm.CallsOf("MatchPosition");
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(navi.m_CurPos.speed, 300);
    EXPECT_EQ(host.deadReckoned, (std::vector<int>{0, 1}));
    // The fake engine estimates nothing: the car sits at 0,0, outside the country, so no mark is
    // placed for it, but the map is refreshed all the same.
    EXPECT_EQ(engines.disp.CallsOf("SetCarPosition").size(), 1u);
    EXPECT_EQ(host.Count(NavEvent::MapRefresh), 2);
    EXPECT_EQ(host.Of(NavEvent::NaviPosUpdate)[1].fix.lon, 0);
}

// A valid fix's own speed goes to the main window up to a car's top speed; what an outage carries
// on is the speed taken: a speed no car drives (9999 knots reads as 3276.7 km/h) is not taken at
// all, a change no car makes in the time since the fix before moves it by what a car could
// change, a stop makes it 0. The source's time standing (another program's time 0) counts the
// fixes' arrival instead, and a run of fixes that agree is taken.
TEST_F(NaviThreadTest, AnOutageCarriesOnlyASpeedACarReachedAndNeverAfterAStop)
{
    auto at = [](std::int16_t speed, BYTE valid, std::int32_t time) {
        NaviThreadMsg m = GpsRecord(45720767, 13498996, speed, valid);
        GpsFix f;
        std::memcpy(&f, m.payload, sizeof f);
        f.time = time;
        std::memcpy(m.payload, &f, sizeof f);
        return m;
    };
    const struct {
        const char* what;
        std::vector<std::pair<std::int16_t, std::int32_t>> fixes; // speed, time of day; then the fix is lost
        std::int16_t told;    // the main window's speed of the last valid fix
        std::int16_t carried; // the speed the outage carries on
        DWORD arrival = 0;    // milliseconds between the fixes' arrivals
    } kRows[] = {
        {"3276.7 km/h a second after 90", {{900, 30021000}, {32767, 30022000}}, 900, 900},
        {"250 km/h a second after 90", {{900, 30021000}, {2500, 30022000}}, 2500, 1400},
        {"120 km/h a second after 90", {{900, 30021000}, {1200, 30022000}}, 1200, 1200},
        {"standing a second after 90 km/h", {{900, 30021000}, {0, 30022000}}, 0, 0},
        {"a hard brake 100 to 0 in 3 s", {{1000, 30021000}, {670, 30022000}, {330, 30023000}, {0, 30024000}}, 0, 0},
        {"30 km/h twice after 100, time 0", {{1000, 0}, {300, 0}, {300, 0}}, 300, 300},
        {"30 then 0 after 100, time 0", {{1000, 0}, {300, 0}, {0, 0}}, 0, 0},
        {"123.4 km/h after 45, time 0", {{450, 0}, {450, 0}, {1234, 0}}, 1234, 950},
        {"a clock that stands: 90, 20, 20", {{900, 30021000}, {200, 30021000}, {200, 30021000}}, 200, 200},
        // A time that goes back (a receiver restarting, a stale or out-of-order fix) is no step of
        // nearly a day: the fixes' arrival counts, as when the time stands.
        {"250 km/h after 100, a second back in time, arriving 1 s later", {{1000, 120005000}, {2500, 120004000}}, 2500, 1500, 1000},
        {"250 km/h after 100, 23:59:59 then 00:00:00, arriving 10 s later", {{1000, 235959000}, {2500, 0}}, 2500, 1500, 10000},
        {"250 km/h after 100, a standing time, arriving 3 s later", {{1000, 120005000}, {2500, 120005000}}, 2500, 2500, 3000},
    };
    VirtualClock clock; // the fixes' arrival moves only as a row says
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        CNavi fresh;
        fresh.SetGuidanceStep([](CNavi&) {});
        fresh.StartThread();
        std::vector<NaviThreadMsg> records;
        for (const auto& [speed, time] : row.fixes)
            records.push_back(at(speed, 1, time));
        records.push_back(at(0, 0, row.fixes.back().second + 1000));
        for (const NaviThreadMsg& m : records) {
            if (&m != &records.front())
                clock.Advance(row.arrival);
            const int before = host.Count(NavEvent::MapRefresh);
            fresh.PosUpdate(m, 0);
            ASSERT_TRUE(host.WaitFor(NavEvent::MapRefresh, before + 1, 2000));
        }
        fresh.Stop();
        EXPECT_EQ(fresh.m_CurPos.speed, row.carried);
        const auto told = host.Of(NavEvent::NaviPosUpdate);
        ASSERT_GE(told.size(), 2u);
        EXPECT_EQ(told[told.size() - 2].fix.speed, row.told) << "the main window's speed";
    }
}

TEST_F(NaviThreadTest, TheGuidanceGateWeighsPrecisionAndRoadCodes)
{
    struct Case {
        const char* name;
        std::int16_t hdop;
        DWORD roadCodes;
        bool highway;
        int steps;
    };
    const Case cases[] = {
        {"precise", 10, 0, false, 1},
        {"poor precision", 70, 0, false, 0},
        {"road code A 2", 10, 2, false, 0},
        {"road code A 2 on the highway", 10, 2, true, 1},
        {"road code B 2 on the highway", 10, 0x0202, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNavi fresh;
        fresh.SetGuidanceStep([](CNavi&) { ++s_steps; });
        s_steps = 0;
        host.Clear();
        host.highway = c.highway;
        engines.mm.Script("GetRoadInfo", c.roadCodes);
        fresh.StartThread();
        fresh.PosUpdate(GpsRecord(45720767, 13498996, 300, 1, c.hdop), 0);
        ASSERT_TRUE(host.WaitFor(NavEvent::MapRefresh, 1, 2000));
        fresh.Stop();
        EXPECT_EQ(s_steps, c.steps);
    }
}

TEST_F(NaviThreadTest, ABusyThreadDropsItsBacklogAndStopEmptiesTheQueue)
{
    std::atomic<bool> release{false};
    std::atomic<bool> holding{false};
    host.onPost = [&](NavEvent e) {
        if (e == NavEvent::NaviPosUpdate && !holding.exchange(true))
            while (!release)
                std::this_thread::sleep_for(1ms);
    };
    navi.StartThread();
    navi.PosUpdate(GpsRecord(45720767, 13498996, 300, 1), 0);
    while (!holding)
        std::this_thread::sleep_for(1ms);
    // Two more wait behind the one in hand: three queued when it is done.
    for (int i = 0; i < 2; ++i)
        navi.PosUpdate(GpsRecord(45720767, 13498996, 300, 1), 0);
    release = true;
    ASSERT_TRUE(host.WaitFor(NavEvent::MapRefresh, 1, 2000));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(host.Count(NavEvent::NaviPosUpdate), 1); // the two behind it were dropped
    EXPECT_EQ(navi.QueueCount(), 0);

    host.holdMap = true;
    host.onPost = nullptr;
    navi.Stop();
    navi.PosUpdate(GpsRecord(1, 1, 1, 1), 0);
    navi.PosUpdate(GpsRecord(1, 1, 1, 1), 0);
    navi.StartThread();
    navi.Stop();
    EXPECT_EQ(navi.QueueCount(), 0);
    EXPECT_EQ(navi.m_NaviThread.m_hThread, nullptr);
}

TEST(NaviHost, EventsArePostedAsTheMainWindowsMessages)
{
    IsolatedRuntime runtime;
    RecordingWindow frame;
    struct Host : FakeNavHost {
        HWND frame = nullptr;
        void Post(NavEvent e, LPARAM arg) override { INavHost::Post(e, arg); }
        HWND MainWindow() override { return frame; }
    } host;
    host.frame = frame.hwnd;
    GpsFix fix{};
    NavHost::Post(NavEvent::NaviPosUpdate, reinterpret_cast<LPARAM>(&fix));
    NavHost::Post(NavEvent::GpsFix, reinterpret_cast<LPARAM>(&fix));
    NavHost::Post(NavEvent::MapRefresh);
    NavHost::Post(NavEvent::ShowClock);
    NavHost::Post(NavEvent::GpsNoSignal);
    WindowTesting::PumpUntilIdle();
    auto log = frame.Log();
    std::vector<std::tuple<UINT, WPARAM, LPARAM>> got;
    for (auto& r : log)
        if (r.message >= WM_USER)
            got.emplace_back(r.message, r.wParam, r.lParam);
    const std::vector<std::tuple<UINT, WPARAM, LPARAM>> want = {
        {0x401, 119, reinterpret_cast<LPARAM>(&fix)}, {0x403, 501, reinterpret_cast<LPARAM>(&fix)},
        {0x404, 0, 1}, {0x401, 111, 11}, {0x401, 138, 0}};
    EXPECT_EQ(got, want);
}

} // namespace
