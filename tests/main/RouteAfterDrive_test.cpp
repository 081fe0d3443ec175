// A route asked for after the demo drive (--drive) has ended starts where the car stands, not back
// at the start the drive was given: the start's name is the address of the car's place.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

using namespace std::chrono_literals;

namespace {

using namespace navrun;

// East along 용산로6길 and left onto 백범로: a short drive of the demo city.
const std::string kDrive = "45697537,13509106,45700352,13510566";
// A goal west of the drive's start, so that a route from either place goes there.
constexpr const char* kGoalLon = "45696000";
constexpr const char* kGoalLat = "13509106";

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

} // namespace
