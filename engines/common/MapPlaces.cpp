#include "MapPlaces.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdint>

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
    // A country's places are read once, a run of records at a time through the file (not its
    // view, DemoFile::Read): nothing of the file stays resident.
    const DemoFile::Section* section = file.Find("POI_");
    const std::uint32_t count = file.Count("POI_", sizeof(DemoPoi));
    constexpr std::uint32_t kRun = 4096;
    std::vector<std::uint8_t> run;
    for (std::uint32_t first = 0; first < count; first += kRun) {
        const std::uint32_t n = std::min(kRun, count - first);
        run.resize(std::size_t{n} * section->recordSize);
        file.Read(section->offset + std::size_t{first} * section->recordSize, run.data(), run.size());
        for (std::uint32_t i = 0; i < n; ++i) {
            DemoPoi p;
            std::memcpy(&p, run.data() + std::size_t{i} * section->recordSize, sizeof p);
            if (p.lon >= west && p.lon <= east && p.lat >= south && p.lat <= north)
                places.push_back(p);
        }
    }
    places.shrink_to_fit();
    if (categories)
        *categories = DemoTable<DemoCategory>(file, "CATE");
    return true;
}
