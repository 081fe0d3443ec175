// A place another program has the map show (copy data 1070, show-position) is the map's position
// from then on: the map-position query (1058) answers it, as the searches measure from it. Back on
// the car (1044, car-position) the map follows the car again and its position is the car's, until
// the next place is shown.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>

using namespace std::chrono_literals;

namespace shown_place_test {

using namespace navrun;

class ShownPlace : public NavigatorRun {
protected:
    ShownPlace() { StartOnTheMap(m_tree); }
};

TEST_F(ShownPlace, APlaceShownByAnotherProgramIsTheMapsPositionUntilTheMapIsBackOnTheCar)
{
    auto navigator = Start();
    ASSERT_TRUE(TapTheNoticeAway(*navigator)) << "the start notice never showed";
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    // The map follows the car, standing where the settings keep it: the map's position is the car's.
    const std::string car = Peer({"query", "map-position"});
    ASSERT_EQ(car.rfind("map-position lon=", 0), 0u) << car;

    // Two places of the demo city (neither where the car stands), each shown while the map follows
    // the car.
    for (const auto& [lon, lat] : {std::pair{"45700000", "13511000"}, std::pair{"45696680", "13505214"}}) {
        SCOPED_TRACE(lon);
        const std::string shown = std::string("map-position lon=") + lon + " lat=" + lat + "\n";
        ASSERT_NE(shown, car);
        EXPECT_EQ(Peer({"cmd", "show-position", "--lon", lon, "--lat", lat}), "result=1\n");
        EXPECT_EQ(Peer({"query", "map-position"}), shown) << "the place shown, not the car's";
        EXPECT_EQ(Peer({"query", "map-position"}), shown) << "asked again";
        EXPECT_EQ(Peer({"cmd", "car-position"}), "result=1\n");
        EXPECT_EQ(Peer({"query", "map-position"}), car) << "the map follows the car again";
    }
    Exit(*navigator);
}

} // namespace shown_place_test
