#include "MapPlaces.h"

#include <algorithm>
#include <iterator>
#include <climits>
#include <cstring>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DemoSearchIndex.h"
#include "DemoSharedTables.h"
#include "DemoTables.h"
#include "EngineModule.h"
#include "base/ByteOrder.h"

namespace {

// The places of the grid cells that the box touches, from the index beside the places (Korea.gpx
// for Korea.gpi), as PlacesOfCells; false without a usable index.
bool PlacesOfCells(const char16_t* placesPath, const DemoFile& places, std::int64_t west, std::int64_t south,
                   std::int64_t east, std::int64_t north, std::vector<std::uint32_t>& out)
{
    std::u16string path = placesPath;
    const std::size_t dot = path.find_last_of(u'.');
    if (dot == std::u16string::npos || path.find(u'\\', dot) != std::u16string::npos)
        return false;
    path.replace(dot, std::u16string::npos, u".gpx");
    DemoFile index;
    return EngineMap(index, path.c_str(), "GPX1") == DEMO_OK && PlacesOfCells(index, places, west, south, east, north, out);
}

} // namespace

bool PlacesOfCells(const DemoFile& index, const DemoFile& places, std::int64_t west, std::int64_t south,
                   std::int64_t east, std::int64_t north, std::vector<std::uint32_t>& out)
{
    out.clear();
    const std::uint32_t count = places.Count("POI_", sizeof(DemoPoi));
    if (index.Count("HEAD", sizeof(DemoIndexHead)) != 1)
        return false;
    DemoIndexHead head;
    index.CopyRecord("HEAD", 0, &head, sizeof head);
    const DemoFile::Section* runs = index.Find("GRDD");
    const DemoFile::Section* listed = index.Find("GRDP");
    if (head.records != count || places.Size() < 28 || head.dataCrc != places.Read32(24) || !runs ||
        !listed || runs->recordSize != sizeof(DemoIndexRun) || listed->recordSize != 4)
        return false;
    const auto units = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    const std::uint32_t x0 = DemoGridColumn(units(west)), x1 = DemoGridColumn(units(east));
    const std::uint32_t y0 = DemoGridColumn(units(south)), y1 = DemoGridColumn(units(north));
    if (x1 < x0 || y1 < y0 || std::uint64_t{x1 - x0 + 1} * (y1 - y0 + 1) > (1u << 16))
        return false;
    std::vector<DemoIndexRun> table(runs->count);
    index.ReadOnce(runs->offset, table.data(), table.size() * sizeof(DemoIndexRun));
    for (std::uint32_t y = y0; y <= y1; ++y) {
        // The row's cells are neighbouring keys: their runs follow one another.
        const auto first = std::lower_bound(table.begin(), table.end(), y << 16 | x0,
                                            [](const DemoIndexRun& r, std::uint32_t key) { return r.key < key; });
        for (auto r = first; r != table.end() && r->key <= (y << 16 | x1); ++r) {
            const std::uint64_t end = std::uint64_t{r->first} + r->count;
            if (end > listed->count)
                continue;
            std::vector<std::uint32_t> entries(r->count);
            index.ReadOnce(listed->offset + std::size_t{r->first} * 4, entries.data(), entries.size() * 4);
            for (std::uint32_t e : entries)
                if (e < count)
                    out.push_back(e);
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

namespace {

struct PlaceBox {
    std::int64_t west = INT64_MIN, east = INT64_MAX, south = INT64_MIN, north = INT64_MAX;
};

// The box of the nodes widened by the margin; every place without nodes.
PlaceBox BoxOf(const std::vector<DemoNode>& nodes)
{
    PlaceBox box;
    if (!nodes.empty()) {
        const auto [w, e] = std::minmax_element(nodes.begin(), nodes.end(), [](auto& a, auto& b) { return a.lon < b.lon; });
        const auto [s, n] = std::minmax_element(nodes.begin(), nodes.end(), [](auto& a, auto& b) { return a.lat < b.lat; });
        box.west = std::int64_t{w->lon} - kMapPlaceMargin;
        box.east = std::int64_t{e->lon} + kMapPlaceMargin;
        box.south = std::int64_t{s->lat} - kMapPlaceMargin;
        box.north = std::int64_t{n->lat} + kMapPlaceMargin;
    }
    return box;
}

// The places of the opened file within the box (LoadMapPlaces).
void ReadMapPlaces(const char16_t* devicePath, const DemoFile& file, bool byNodes, const PlaceBox& box,
                   std::vector<MapPlace>& places)
{
    const std::int64_t west = box.west, east = box.east, south = box.south, north = box.north;
    places.clear();
    const DemoFile::Section* section = file.Find("POI_");
    const std::uint32_t count = file.Count("POI_", sizeof(DemoPoi));
    const auto inBox = [&](const DemoPoi& p) { return p.lon >= west && p.lon <= east && p.lat >= south && p.lat <= north; };
    // The places of the runs of neighbours among the indexes (ascending), read a run at a time.
    const auto readPlaces = [&](const std::vector<std::uint32_t>& indexes) {
        std::vector<std::uint8_t> run;
        for (std::size_t k = 0; k < indexes.size();) {
            std::size_t n = 1;
            while (k + n < indexes.size() && n < 4096 && indexes[k + n] == indexes[k] + n)
                ++n;
            run.resize(n * section->recordSize);
            file.ReadOnce(section->offset + std::size_t{indexes[k]} * section->recordSize, run.data(), run.size());
            for (std::size_t j = 0; j < n; ++j) {
                DemoPoi p;
                std::memcpy(&p, run.data() + j * section->recordSize, sizeof p);
                if (inBox(p)) {
                    MapPlace& kept = places.emplace_back(MapPlace{p.lon, p.lat, p.category, {}});
                    std::copy(std::begin(p.name), std::end(p.name), kept.name);
                }
            }
            k += n;
        }
    };
    std::vector<std::uint32_t> candidates;
    if (byNodes && PlacesOfCells(devicePath, file, west, south, east, north, candidates)) {
        // Through the index's grid cells: only the places near the map are read (most of them
        // kept: room for all of them at once).
        places.reserve(candidates.size());
        readPlaces(candidates);
    } else {
        // A country's places are read once, a run of records at a time through the file (not its
        // view): nothing of the file stays resident.
        for (std::uint32_t first = 0; first < count; first += 4096) {
            candidates.clear();
            for (std::uint32_t i = first; i < count && i < first + 4096; ++i)
                candidates.push_back(i);
            readPlaces(candidates);
        }
    }
    places.shrink_to_fit();
}

} // namespace

bool LoadMapPlaces(const char16_t* devicePath, const std::vector<DemoNode>& nodes, std::vector<MapPlace>& places,
                   std::vector<DemoCategory>* categories)
{
    DemoFile file;
    if (EngineMap(file, devicePath, "GPI1") != DEMO_OK)
        return false;
    ReadMapPlaces(devicePath, file, !nodes.empty(), BoxOf(nodes), places);
    if (categories)
        *categories = DemoTable<DemoCategory>(file, "CATE");
    return true;
}

std::shared_ptr<const std::vector<MapPlace>> SharedMapPlaces(const char16_t* devicePath, const std::vector<DemoNode>& nodes,
                                                             std::vector<DemoCategory>* categories)
{
    DemoFile file;
    if (EngineMap(file, devicePath, "GPI1") != DEMO_OK)
        return nullptr;
    if (categories)
        *categories = DemoTable<DemoCategory>(file, "CATE");
    const PlaceBox box = BoxOf(nodes);
    DemoFileIdentity identity;
    const bool known = file.Identity("GPI1", &identity);
    const std::string what = "MapPlaces " + std::to_string(box.west) + " " + std::to_string(box.south) + " " +
                             std::to_string(box.east) + " " + std::to_string(box.north);
    if (known)
        if (auto held = DemoSharedTables::Find(identity, what))
            return std::static_pointer_cast<const std::vector<MapPlace>>(held);
    auto places = std::make_shared<std::vector<MapPlace>>();
    ReadMapPlaces(devicePath, file, !nodes.empty(), box, *places);
    std::shared_ptr<const std::vector<MapPlace>> made = std::move(places);
    if (!known)
        return made;
    return std::static_pointer_cast<const std::vector<MapPlace>>(DemoSharedTables::Lend(identity, what, made));
}
