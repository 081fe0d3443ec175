#include "MapPlaces.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "DemoTables.h"
#include "EngineModule.h"

bool LoadMapPlaces(const char16_t* devicePath, const std::vector<DemoNode>& nodes, std::vector<DemoPoi>& places,
                   std::vector<DemoCategory>* categories)
{
    DemoFile file;
    if (EngineMap(file, devicePath, "GPI1") != DEMO_OK)
        return false;
    std::int64_t west = INT64_MIN, east = INT64_MAX, south = INT64_MIN, north = INT64_MAX;
    if (!nodes.empty()) {
        const auto [w, e] = std::minmax_element(nodes.begin(), nodes.end(), [](auto& a, auto& b) { return a.lon < b.lon; });
        const auto [s, n] = std::minmax_element(nodes.begin(), nodes.end(), [](auto& a, auto& b) { return a.lat < b.lat; });
        west = std::int64_t{w->lon} - kMapPlaceMargin;
        east = std::int64_t{e->lon} + kMapPlaceMargin;
        south = std::int64_t{s->lat} - kMapPlaceMargin;
        north = std::int64_t{n->lat} + kMapPlaceMargin;
    }
    places.clear();
    const std::uint32_t count = file.Count("POI_", sizeof(DemoPoi));
    for (std::uint32_t i = 0; i < count; ++i) {
        // A country's places are read once, a few megabytes at a time: their pages go back as the
        // scan passes them.
        if (i % 32768 == 32767)
            file.ReleasePages();
        DemoPoi p;
        std::memcpy(&p, file.Record("POI_", i), sizeof p);
        if (p.lon >= west && p.lon <= east && p.lat >= south && p.lat <= north)
            places.push_back(p);
    }
    if (categories)
        *categories = DemoTable<DemoCategory>(file, "CATE");
    return true;
}
