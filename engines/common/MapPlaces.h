#pragma once
// The places of Korea.gpi the map's stand-ins (map data, map display) keep: those within the map's
// extent, the box of its nodes widened by kMapPlaceMargin, in the file's order. The file is mapped
// and only those places are copied: a search set of a whole country (mkdemo --scale) keeps its
// other places off the map and out of memory. With the search index beside the places (Korea.gpx,
// checked once per process with the search stand-in: DemoCheckedFiles.h) only the places of the
// grid cells the box touches are read; without it every place is. Every place of the demo data
// lies within the city.

#include <cstdint>
#include <memory>
#include <vector>

#include "DemoFile.h"
#include "DemoRecords.h"

// A place as the map's stand-ins keep it: what they draw and answer of it, 76 bytes where the
// file's record takes 152 (a country's set keeps some 34,000 places near the map: 2.5 MB instead
// of 4.9, one copy for the two stand-ins: SharedMapPlaces).
struct MapPlace {
    std::int32_t lon;
    std::int32_t lat;
    std::uint32_t category;
    char16_t name[32];
};
static_assert(sizeof(MapPlace) == 76);

// About 5 km (1/360000 degree units).
inline constexpr std::int32_t kMapPlaceMargin = 18000;

// The places of the grid cells that the box (units, inclusive) touches, from the search index of
// the places (Korea.gpx: DemoSearchIndex.h), ascending (the places' own order), each once. false
// (out empty) when the index is not one of these places (its HEAD) or lacks the grid sections, or
// for a box of more than 65536 cells. The index is a parser's input: every run read from it is
// checked against its sections and the places.
bool PlacesOfCells(const DemoFile& index, const DemoFile& places, std::int64_t west, std::int64_t south,
                   std::int64_t east, std::int64_t north, std::vector<std::uint32_t>& out);

// Maps Korea.gpi at devicePath; false when it is missing or refused. places: those near the nodes
// (all of them without nodes); categories: the "CATE" records when asked for.
bool LoadMapPlaces(const char16_t* devicePath, const std::vector<DemoNode>& nodes, std::vector<MapPlace>& places,
                   std::vector<DemoCategory>* categories = nullptr);
// The same places, shared with the other stand-ins of the process that read them from the same
// file for the same box (DemoSharedTables.h): the map-data and map-display stand-ins keep one
// copy (2.4 MB at a million places). Null when the file is missing or refused.
std::shared_ptr<const std::vector<MapPlace>> SharedMapPlaces(const char16_t* devicePath, const std::vector<DemoNode>& nodes,
                                                             std::vector<DemoCategory>* categories = nullptr);
