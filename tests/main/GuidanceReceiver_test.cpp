// Guidance when the receiver misbehaves, end to end: the real navigator, headless on a temporary
// device tree, guided from nmea-replay playing receiver logs written for each case
// (tests/data/nmea, see its README) onto row 6 of the demo city. The fixes are paced: each is
// written once the navigation thread has taken the one before, so the car's place is the log's,
// whatever the machine's speed. A stray fix far from the route arrives nowhere, and a goal chosen
// before the first fix is not reached where the car is not; a standing car is not driven on
// through a fix outage; the goal passed at speed is announced while another notice plays; driving
// the wrong way is off the route; a waypoint's arrival is said, then the goal's; a standing
// receiver's guessed course does not turn the car round; a sixth waypoint refused by a box while a
// search is posted behind it stops neither the guidance nor the search.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

using namespace navrun;

constexpr const char* kRow = "13509106"; // the latitude of the demo city's row 6

class GuidanceReceiver : public PacedNavigatorRun {
protected:
    GuidanceReceiver() { StartOnTheMap(m_tree); }

    // Starts the replay of tests/data/nmea/NAME (paced, four times as fast as taken at most) and the
    // navigator, and taps the start notice away. False when the notice never came.
    bool StartWith(const std::string& name)
    {
        m_replay = Replay(ReadAll(std::string(NAV_TEST_DATA_DIR) + "/nmea/" + name), 4, {"--paced"});
        m_navigator = Start();
        return m_navigator->running() && TapTheNoticeAway(*m_navigator);
    }
    // The first fix handled by the main window (guidance runs from then on).
    bool FirstFix() { return Feed(40, "CMD_NAVI_POS_UPDATE : first fix"); }
    // A route to (lon, row 6), chosen by another program, once it is selected.
    bool RouteTo(const std::string& lon)
    {
        return Peer({"cmd", "set-destination", "--lon", lon, "--lat", kRow}) == "result=1\n" && Await("RouteSelect type");
    }
};

const std::string kArrival = "{Voice} 음성안내: 목적지에 도착했습니다";

// A single fix 5 km east of the street while the car is guided along it: the goal is the route's
// nearest point there, but nothing arrives and the route stays; four such fixes running are off
// the route.
TEST_F(GuidanceReceiver, AStrayFarFixArrivesNowhere)
{
    ASSERT_TRUE(StartWith("stray-far-fixes.log"));
    ASSERT_TRUE(FirstFix());
    ASSERT_TRUE(RouteTo("45701000")) << "the route east along the street";
    // Standing, eight fixes east, the stray fix, eight fixes on the street again.
    ASSERT_TRUE(Feed(27));
    EXPECT_EQ(Count(kArrival), 0) << "arrived at the stray fix";
    EXPECT_EQ(Count("[Navi] 경로이탈"), 0);
    EXPECT_EQ(Peer({"query", "route-state"}), "route-state routes=1\n") << "the route was dropped";
    // Four far fixes running: off the route.
    ASSERT_TRUE(Feed(31, "[Navi] 경로이탈")) << "no off-route event";
    EXPECT_EQ(Count(kArrival), 0);
    Exit(*m_navigator);
}

// A goal chosen before the receiver's first sentence is planned from the map's place; the car,
// when its fixes come, stands elsewhere, far from that route: the goal is not reached there, the
// car is off the route, and the route is planned again from where it stands.
TEST_F(GuidanceReceiver, AGoalChosenBeforeTheFirstFixIsPlannedAgainFromTheCar)
{
    ASSERT_TRUE(StartWith("stand-then-outage.log"));
    ASSERT_TRUE(Await("[GPS] port[COM5:]"));
    m_portOpen = true;
    ASSERT_TRUE(RouteTo("45701739")) << "the route before the first fix";
    ASSERT_TRUE(FirstFix());
    ASSERT_TRUE(Feed(16, "[Navi] 경로이탈")) << "no off-route event";
    ASSERT_TRUE(Await("RouteSelect type")) << "the route planned again";
    EXPECT_EQ(Count(kArrival), 0) << "arrived where the car is not";
    Exit(*m_navigator);
}

// The car drives east at 90 km/h, stands 20 s, and the receiver loses its fix for 60 s (status V)
// while the car still stands 1.15 km before the goal: it is not driven on (no notice of the goal,
// the estimated positions where it stands).
TEST_F(GuidanceReceiver, AStandingCarIsNotDrivenOnThroughAnOutage)
{
    constexpr long kStandsAt = 45697047;
    ASSERT_TRUE(StartWith("stand-then-outage.log"));
    ASSERT_TRUE(FirstFix());
    ASSERT_TRUE(RouteTo("45701739"));
    const std::size_t from = m_lines.size();
    // To the place where it stands: 10 + 12 + 20 fixes.
    ASSERT_TRUE(Feed(42));
    // The outage and the 5 fixes after it, at the replay's pace; the navigator has taken them all
    // when its GPS level comes back after the outage.
    for (int i = 0; i < 65; ++i)
        ASSERT_TRUE(m_replay->WriteLine("fix"));
    ASSERT_TRUE(Await("CMD_NAVI_POS_UPDATE : no fix")) << "the outage";
    const std::size_t outage = m_lines.size();
    ASSERT_TRUE(Await("CMD_NAVI_POS_UPDATE : GPS level")) << "the fixes after the outage";
    EXPECT_EQ(Count("{Voice} 음성안내: ", from) - Count("{Voice} 음성안내: GPS", from), 0)
        << "a notice while the car stood";
    int estimates = 0;
    for (std::size_t i = outage; i < m_lines.size(); ++i) {
        const auto at = m_lines[i].find("{Navi} fix ");
        if (at == std::string::npos)
            continue;
        ++estimates;
        EXPECT_LE(std::labs(std::atol(m_lines[i].c_str() + at + 11) - kStandsAt), 20) << m_lines[i];
    }
    EXPECT_GT(estimates, 0);
    Exit(*m_navigator);
}

// East toward the goal until its near notice, then turned round and west along the route: off the
// route.
TEST_F(GuidanceReceiver, DrivingTheWrongWayIsOffTheRoute)
{
    ASSERT_TRUE(StartWith("wrong-way.log"));
    ASSERT_TRUE(FirstFix());
    ASSERT_TRUE(RouteTo("45698906"));
    ASSERT_TRUE(Feed(60, "{Voice} 음성안내: 300미터 앞에 목적지가 있습니다")) << "the goal's near notice";
    const std::size_t near = m_lines.size();
    ASSERT_TRUE(Feed(90, "[Navi] 경로이탈")) << "no off-route event driving back";
    EXPECT_EQ(Count(kArrival, near), 0);
    Exit(*m_navigator);
}

// The goal passed at 90 km/h by a 5 Hz receiver while the goal's notice still plays: the arrival
// is said all the same (behind the notice). The voice plays in real time here (the sound
// library's silent device), as on the head unit. The receiver comes back from a moment without
// lock 20 m before the goal: the goal's notice is said there, and the car reaches the goal a few
// fixes (a fraction of a second) later.
TEST_F(GuidanceReceiver, TheGoalPassedAtSpeedIsAnnouncedWhileANoticePlays)
{
    m_env.push_back("NAV_AUDIO=sdl");
    m_env.push_back("SDL_AUDIODRIVER=dummy");
    ASSERT_TRUE(StartWith("five-hertz-at-speed.log"));
    ASSERT_TRUE(FirstFix());
    ASSERT_TRUE(RouteTo("45697455")) << "the goal 400 m east";
    // Standing until the log moves off (the prompts of the first fix and the route said by then),
    // then on to the goal.
    ASSERT_TRUE(Feed(40));
    ASSERT_TRUE(Feed(85, "{Voice} 음성안내: 100미터 앞에 목적지가 있습니다")) << "the goal's notice";
    EXPECT_TRUE(Feed(85, kArrival)) << "the arrival was not said";
    Exit(*m_navigator);
}

// A waypoint added before the goal: the route request asks whether to keep it, the driver says
// yes, and the route through it is driven: the waypoint's arrival is said, then the goal's.
TEST_F(GuidanceReceiver, AWaypointRouteIsDrivenToTheWaypointThenTheGoal)
{
    ASSERT_TRUE(StartWith("drive-east-1500m.log"));
    ASSERT_TRUE(FirstFix());
    EXPECT_EQ(Peer({"cmd", "add-waypoint", "--lon", "45697292", "--lat", kRow}), "result=1\n");
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", "45700964", "--lat", kRow}), "result=1\n");
    ASSERT_TRUE(Await("{MsgBox} 경유지를 포함하시겠습니까?"));
    Tap(320, 317); // 예
    ASSERT_TRUE(Await("RouteSelect type"));
    ASSERT_TRUE(Feed(85, kArrival)) << "the goal's arrival";
    int waypoint = -1, goal = -1;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (waypoint < 0 && Has(m_lines[i], "{Voice} 음성안내: 경유지에 도착했습니다"))
            waypoint = static_cast<int>(i);
        if (goal < 0 && Has(m_lines[i], kArrival))
            goal = static_cast<int>(i);
    }
    EXPECT_GE(waypoint, 0) << "the waypoint's arrival";
    EXPECT_LT(waypoint, goal);
    Exit(*m_navigator);
}

// Five waypoints on the route being guided, and another program asks a sixth: "경유지는 5개까지\n
// 지정하실 수 있습니다." comes up inside its request, and a re-route is posted to the window behind
// it (the request the program posts itself when the car leaves the route), dispatched by the box's
// loop. The navigation thread keeps taking its fixes through the box, the search runs, the box
// closes (by its own time) and the request is answered as refused; the program then ends as asked.
// The box once came up with the route points locked: the search waited in it for the guidance, the
// navigation thread holding that one waited for the points, and the program froze for good. The
// window's loop logs each loop run under a lock, which this run must not show; every wait is
// bounded, so that a freeze fails the test.
TEST_F(GuidanceReceiver, ASixthWaypointIsRefusedWhileGuidanceAndASearchGoOn)
{
    m_deadline = std::chrono::steady_clock::now() + 150s;
    ASSERT_TRUE(StartWith("drive-east-1500m.log"));
    ASSERT_TRUE(FirstFix());
    for (const char* lon : {"45697600", "45698000", "45698400", "45698800", "45699200"})
        ASSERT_EQ(Peer({"cmd", "add-waypoint", "--lon", lon, "--lat", kRow}), "result=1\n") << lon;
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", "45700964", "--lat", kRow}), "result=1\n");
    ASSERT_TRUE(Await("{MsgBox} 경유지를 포함하시겠습니까?"));
    Tap(320, 317); // 예
    ASSERT_TRUE(Await("{MsgBox} 경유지 순서를\\n유지하시겠습니까?"));
    HandPace();
    Tap(320, 317); // 예
    ASSERT_TRUE(Await("RouteSelect type"));
    ASSERT_TRUE(Feed(m_written + 3)) << "guidance along the five waypoints";
    // The sixth, within navpeer's own bound: a frozen navigator answers nothing.
    std::future<std::string> sixth = std::async(std::launch::async, [this] {
        return Peer({"cmd", "add-waypoint", "--lon", "45699600", "--lat", kRow, "--timeout", "30000"});
    });
    ASSERT_TRUE(Await("{MsgBox} 경유지는 5개까지\\n지정하실 수 있습니다.")) << "the sixth waypoint refused";
    const std::size_t shown = m_lines.size();
    EXPECT_EQ(Post(0x402, 23, 0), "posted\n") << "the re-route behind the box";
    ASSERT_TRUE(Feed(m_written + 4)) << "the navigation thread stopped under the box";
    ASSERT_TRUE(Count("경로탐색 SetEvent", shown) > 0 || Await("경로탐색 SetEvent")) << "the search behind the box";
    ASSERT_TRUE(Feed(m_written + 3)) << "guidance after the search";
    ASSERT_EQ(sixth.wait_for(60s), std::future_status::ready);
    EXPECT_EQ(sixth.get(), "result=0\n") << "the sixth waypoint is refused, once the box has closed";
    // The program's own check of each message loop: none ran while its thread held a lock.
    EXPECT_EQ(Count("runs a message loop while its thread holds"), 0) << "a box shown under a lock";
    Exit(*m_navigator);
}

// A receiver standing for 60 s guesses a course of 270 at 2.5 km/h for a few seconds: the car
// matched facing east keeps facing east.
TEST_F(GuidanceReceiver, AStandingReceiverKeepsItsHeading)
{
    ASSERT_TRUE(StartWith("standing-course-guess.log"));
    // All but the log's last fixes: the replay ends once it has written its last, and what the
    // reader has not read of it by then goes with the terminal.
    ASSERT_TRUE(Feed(57));
    std::vector<int> headings;
    for (const std::string& line : m_lines)
        if (const auto at = line.find(" heading "); Has(line, "{Navi} fix ") && at != std::string::npos)
            headings.push_back(std::atoi(line.c_str() + at + 9));
    ASSERT_GE(headings.size(), 57u);
    for (std::size_t i = 0; i < headings.size(); ++i)
        EXPECT_EQ(headings[i], 90) << "fix " << i;
    Exit(*m_navigator);
}

} // namespace
