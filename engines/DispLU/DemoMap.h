#pragma once
// The demo map as the display draws it: nodes, links with their names and classes, districts,
// land areas and places, read from Korea.gma and Korea.gpi of the Data folder.

#include <memory>
#include <string>
#include <vector>

#include "DemoRecords.h"
#include "MapPlaces.h"

struct DemoMap {
    std::vector<DemoNode> nodes;
    std::vector<DemoLink> links;
    std::vector<DemoName> names;
    std::vector<DemoAdmin> districts;
    std::vector<DemoLand> land;
    std::shared_ptr<const std::vector<MapPlace>> places; // shared with the map data (SharedMapPlaces)
    std::vector<DemoCategory> categories;

    // Reads the files of the Data folder (a device path); false when Korea.gma is missing or
    // corrupt (the places are optional).
    bool Load(const std::u16string& dataFolder);
    bool Empty() const { return links.empty(); }
    // The places near the map (none when Korea.gpi is missing or refused).
    const std::vector<MapPlace>& Places() const
    {
        static const std::vector<MapPlace> none;
        return places ? *places : none;
    }
};
