// A route asked for after the demo drive (--drive) has ended starts where the car stands, not back
// at the start the drive was given: the start's name is the address of the car's place. With a
// receiver reporting the car standing at the drive's start, the map's position (what searches
// measure from) is the car's at once, and a route planned after the drive is guided from the
// receiver's fixes as one planned before it would be.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace std::chrono_literals;

namespace {

using namespace navrun;

// East along 용산로6길 and left onto 백범로: a short drive of the demo city.
const std::string kDrive = "45697537,13509106,45700352,13510566";
// From the same start about 90 m east to the next crossing and left, about 180 m north: a drive of
// a few seconds. Its route turns, so that a step of it (the turn next) is never taken for one of a
// route to the goal below (the goal next).
const std::string kShortDrive = "45697537,13509106,45697904,13509700";
// A goal west of the drive's start, so that a route from either place goes there.
constexpr const char* kGoalLon = "45696000";
constexpr const char* kGoalLat = "13509106";

// The car standing at the drive's start (WGS84 37.528076, 126.935475), one fix a second.
std::string StandingAtTheDrivesStart(int seconds)
{
    return StandingStillAt(37.528076, 126.935475, seconds);
}

class RouteAfterDrive : public NavigatorRun {
protected:
    RouteAfterDrive() { StartOnTheMap(m_tree); }
};

// The text of a navpeer name reply (start-name, address).
std::string Text(const std::string& reply)
{
    const auto at = reply.find("text=");
    return at == std::string::npos ? std::string() : reply.substr(at);
}

// The text between the quotes of a reply's text="..." (empty when there is none).
std::string Quoted(const std::string& reply)
{
    const auto open = reply.find("text=\"");
    const auto close = open == std::string::npos ? open : reply.rfind('"');
    return open == std::string::npos || close <= open + 5 ? std::string() : reply.substr(open + 6, close - open - 6);
}

TEST_F(RouteAfterDrive, ARouteAfterTheDriveStartsAtTheCar)
{
    auto navigator = Start({"--drive", kDrive});
    ASSERT_TRUE(TapTheNoticeAway(*navigator)) << "the start notice never showed";
    ASSERT_TRUE(LogShows(*navigator, "drive: the drive has ended", 150s));
    const std::string drivenStart = Text(Peer({"query", "address", "--lon", "45697537", "--lat", "13509106"}));

    // Where the car stands (the map follows it) and its address.
    long lon = 0, lat = 0;
    const std::string position = Peer({"query", "map-position"});
    ASSERT_EQ(std::sscanf(position.c_str(), "map-position lon=%ld lat=%ld", &lon, &lat), 2) << position;
    const std::string carAddress =
        Text(Peer({"query", "address", "--lon", std::to_string(lon), "--lat", std::to_string(lat)}));
    ASSERT_FALSE(carAddress.empty());

    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", kGoalLon, "--lat", kGoalLat}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type", 60s)) << "the new route";
    // The start, a point without a name, carries its address with the short province before the
    // district the address query answers ("서울 마포구 대흥동" for "마포구 대흥동").
    const std::string start = Quoted(Peer({"query", "start-name"}));
    const std::string car = Quoted(carAddress);
    ASSERT_FALSE(car.empty()) << carAddress;
    EXPECT_TRUE(start.size() > car.size() && start.compare(start.size() - car.size(), car.size(), car) == 0 &&
                start[start.size() - car.size() - 1] == ' ')
        << start << " for the car at " << car << "; the drive started at " << drivenStart;
    EXPECT_NE(start.find(' '), std::string::npos);
    EXPECT_EQ(start.find(Quoted(drivenStart)), std::string::npos) << "the car has left the drive's start";
    Exit(*navigator);
}

// The route planned once the drive has ended is guided from the receiver: the guidance steps of the
// standing car reach the turn panel ("{RGDataViewer} 안내 상태"), and the goal's notice is spoken.
// The last simulated position used to stay the navigation thread's record, marked simulated, and
// every step of the receiver's fixes stopped there: nothing was shown or spoken until a restart.
TEST_F(RouteAfterDrive, ARouteAfterTheDriveIsGuidedFromTheReceiver)
{
    auto replay = Replay(StandingAtTheDrivesStart(10), 4, {"--loop"});
    auto navigator = Start({"--drive", kShortDrive});
    ASSERT_TRUE(TapTheNoticeAway(*navigator)) << "the start notice never showed";
    ASSERT_TRUE(LogShows(*navigator, "drive: the drive has ended", 150s));
    // At once the map's position, which the searches measure their distances from, is the car's
    // at the receiver's place, not the drive's goal (about 1 km away) where the drive left it.
    long lon = 0, lat = 0;
    const std::string position = Peer({"query", "map-position"});
    ASSERT_EQ(std::sscanf(position.c_str(), "map-position lon=%ld lat=%ld", &lon, &lat), 2) << position;
    EXPECT_LE(std::labs(lon - 45697537) + std::labs(lat - 13509106), 40) << position;
    EXPECT_EQ(Peer({"cmd", "set-destination", "--lon", kGoalLon, "--lat", kGoalLat}), "result=1\n");
    // The goal lies about 380 m west of the car, the route's only manoeuvre (the goal, 104). The
    // navigation thread speaks while the main window selects the route and shows the step: the
    // lines come in any order (the notice may come before the route's selection is logged).
    bool selected = false, shown = false, spoken = false;
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (!(selected && shown && spoken) && std::chrono::steady_clock::now() < end) {
        const auto line = navigator->ReadLine(1s);
        selected = selected || (line && line->find("RouteSelect type") != std::string::npos);
        shown = shown || (line && line->find("{RGDataViewer} 안내 상태 0, 다음 안내 104 (") != std::string::npos);
        spoken = spoken || (line && line->find("{Voice} 음성안내: 400미터 앞에 목적지가 있습니다") != std::string::npos);
    }
    ASSERT_TRUE(selected) << "the new route";
    EXPECT_TRUE(shown) << "no guidance step of the new route reached the turn panel";
    EXPECT_TRUE(spoken) << "the goal's notice";
    Exit(*navigator);
}

} // namespace
