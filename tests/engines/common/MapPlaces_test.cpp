// The places the map's stand-ins keep: read through the grid cells of the search index beside
// them, they are the places a scan of every place keeps, in the same order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/BuildPaths.h"
#include "DemoTables.h"
#include "MapPlaces.h"
#include "platform/Text.h"
#include "support/TempDir.h"

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace map_places_test {

namespace {

TEST(MapPlaces, GridCellsOfTheIndexGiveTheScansPlaces)
{
    TempDir dir;
    ASSERT_EQ(std::system((std::string(NAV_MKDEMO) + " '" + dir.str() + "' --scale 20000 > /dev/null").c_str()), 0);
    DemoFile map;
    ASSERT_EQ(map.Load((dir.path() / "Korea.gma").string(), "GMA1"), DEMO_OK);
    const std::vector<DemoNode> nodes = DemoTable<DemoNode>(map, "NODE");
    const std::u16string places = Utf8ToUtf16((dir.path() / "Korea.gpi").string());
    std::vector<MapPlace> indexed, scanned;
    std::vector<DemoCategory> categories;
    ASSERT_TRUE(LoadMapPlaces(places.c_str(), nodes, indexed, &categories));
    EXPECT_FALSE(categories.empty());
    std::filesystem::remove(dir.path() / "Korea.gpx");
    ASSERT_TRUE(LoadMapPlaces(places.c_str(), nodes, scanned));
    // The map's neighbourhood holds some of the country's places, not all.
    EXPECT_GT(scanned.size(), 100u);
    EXPECT_LT(scanned.size(), 20000u);
    ASSERT_EQ(indexed.size(), scanned.size());
    for (std::size_t i = 0; i < scanned.size(); ++i)
        ASSERT_EQ(std::memcmp(&indexed[i], &scanned[i], sizeof(MapPlace)), 0) << "place " << i;
}

// The map-data and map-display stand-ins read the same places for the same map: the process keeps
// one copy while either holds it. Another box, or the file written again, is another table.
TEST(MapPlaces, SharedPlacesAreOneCopyOfTheSameFileAndBox)
{
    TempDir dir;
    ASSERT_EQ(std::system((std::string(NAV_MKDEMO) + " '" + dir.str() + "' --scale 20000 > /dev/null").c_str()), 0);
    DemoFile map;
    ASSERT_EQ(map.Load((dir.path() / "Korea.gma").string(), "GMA1"), DEMO_OK);
    const std::vector<DemoNode> nodes = DemoTable<DemoNode>(map, "NODE");
    ASSERT_GT(nodes.size(), 2u);
    const std::u16string places = Utf8ToUtf16((dir.path() / "Korea.gpi").string());
    std::vector<MapPlace> loaded;
    ASSERT_TRUE(LoadMapPlaces(places.c_str(), nodes, loaded));

    std::vector<DemoCategory> categories;
    const auto first = SharedMapPlaces(places.c_str(), nodes, &categories);
    const auto second = SharedMapPlaces(places.c_str(), nodes);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first.get(), second.get()) << "one copy for the two stand-ins";
    EXPECT_FALSE(categories.empty()) << "the categories come with the shared places too";
    ASSERT_EQ(first->size(), loaded.size());
    EXPECT_EQ(std::memcmp(first->data(), loaded.data(), loaded.size() * sizeof(MapPlace)), 0);

    const std::vector<DemoNode> fewer(nodes.begin(), nodes.begin() + 2);
    const auto nearer = SharedMapPlaces(places.c_str(), fewer);
    ASSERT_TRUE(nearer);
    EXPECT_NE(nearer.get(), first.get()) << "another box is another table";

    // Written again (a copy put in its place: a new file), the places are read anew.
    const std::filesystem::path gpi = dir.path() / "Korea.gpi";
    std::filesystem::copy_file(gpi, dir.path() / "copy.gpi");
    std::filesystem::rename(dir.path() / "copy.gpi", gpi);
    const auto rewritten = SharedMapPlaces(places.c_str(), nodes);
    ASSERT_TRUE(rewritten);
    EXPECT_NE(rewritten.get(), first.get());
    EXPECT_EQ(rewritten->size(), loaded.size());

    std::filesystem::remove(gpi);
    EXPECT_EQ(SharedMapPlaces(places.c_str(), nodes), nullptr) << "no file, no places";
}

} // namespace

} // namespace map_places_test
