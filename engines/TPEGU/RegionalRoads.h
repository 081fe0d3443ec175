#pragma once
// The roads of the regions outside the demo city that the traffic summary's tabs list: the capital
// area's arterial roads, Busan's bridges, urban expressways, main roads and tunnels, the national
// expressways and the national routes beside them, and the main roads of the other metropolitan
// cities. The demo map holds none of them: each is a row of places, a section between each two in
// turn, and its traffic is the demo's (engines/common/DemoTraffic.h) on made-up links.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct RegionalRoad {
    int group;                // the road-class key it is listed under (400: the expressways)
    const char16_t* name;
    int speedLimit;           // km/h
    const char16_t* places;   // the places along it, in driving order, separated by '|'
};

// Every regional road, in listing order.
const std::vector<RegionalRoad>& RegionalRoads();

// The places of a road, split.
std::vector<std::u16string> RegionalPlaces(const RegionalRoad& road);
