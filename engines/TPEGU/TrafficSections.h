#pragma once
// The section lists of the traffic summary, made from the demo road network (Korea.gma, and the
// interchange names of Korea.ghw beside it). A road-class key lists either the highway's sections
// (between its interchanges), or roads that have sub-sections (negative ids, -(1000 + the road's
// name index)), whose lists are their sections between the roads crossing them. A leaf section's
// id is 100000 + the index of its first link; a key with a summary picture lists that picture's id
// first (the section of the whole picture). Seoul's keys list the demo city's roads; the keys of
// the other regions list their own roads (RegionalRoads.h: sections between their places, ids
// 200000 + road × 100 + section, roads -(60000 + road)); 505 lists one section alone.
// Names are in the device code page (CP949), as the summary screen reads them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DemoFile.h"
#include "DemoRecords.h"
#include "modules/ITpeg.h"

class TrafficSections {
public:
    // Reads the roads of the map and the interchanges of the highway file (may be null). False
    // when the map's links name nodes or names it does not hold (nothing is kept then).
    bool Load(const DemoFile& map, const DemoFile* highway);

    // Builds the list of a key or of a road with sub-sections (its negative id) into nodes, linked
    // in order. False (nodes empty) for a key or id with no list.
    bool Build(int key, std::vector<TrafficRegionNode>& nodes) const;

    // A stretch of road whose traffic is one: its link number for the demo traffic, its length and
    // its speed limit.
    struct Piece {
        std::size_t trafficLink;
        std::uint32_t metres;
        int speedLimit;
    };
    // One row of a summary picture: a leaf section with its pieces.
    struct Row {
        std::u16string name;
        std::vector<Piece> pieces;
    };
    // What the picture of a section id shows: its title and one row per leaf section it covers (a
    // leaf: itself; a road or a picture: its sections), in driving order; no rows for an unknown id.
    // More sections than maxRows make one row per road (its sections joined) unless joinRoads is
    // false; then cut to maxRows.
    struct Picture {
        std::u16string title;
        std::vector<Row> rows;
    };
    Picture Describe(int sectionId, std::size_t maxRows, bool joinRoads = true) const;

    // Text in CP949 into a field of cap bytes, cut before a character that does not fit.
    static void PutCp949(char* field, std::size_t cap, const std::u16string& text);

private:
    struct Section {
        std::int32_t id;
        std::u16string name;
        std::vector<Piece> pieces;
    };
    enum class List {
        None, Highway, NationalEastWest, NationalNorthSouth, National, Roads, OneSection,
        RegionalSections, // the region's roads' sections (after the picture's section)
        RegionalRoads,    // the region's roads, with sub-sections
    };
    struct KeyRow {
        int key;
        List list;
        int picture;            // the summary picture's id listed (the engine's broadcast type 0); 0 none
        int otherPicture;       // its id in broadcast type 1
        const char16_t* whole;  // the name of the picture's section
        int group;              // the regional roads' group (RegionalRoads.h); 0 the demo city's
    };
    static const KeyRow* FindKey(int key);
    // The key whose summary picture has that id (in any broadcast type); 0 none.
    static int KeyOfPicture(int picture);
    // The sections of a road (by name index) between the roads crossing it.
    std::vector<Section> RoadSections(std::uint32_t name) const;
    // The sections of a regional road (by its index in RegionalRoads()).
    static std::vector<Section> RegionalSections(std::size_t road);
    // The list of a key or road id, as (id, name) entries.
    std::vector<std::pair<std::int32_t, std::u16string>> Entries(int key) const;
    // The sections of a leaf id; empty when it is none.
    std::vector<Section> Leaf(int sectionId) const;
    // Roads of a class (by name index, in name order) running east-west, north-south or either.
    std::vector<std::uint32_t> Roads(std::uint8_t roadClass, int direction) const;
    std::u16string Name(std::uint32_t name) const;
    // The name of another road at a node: a national road first, an interchange, else any.
    std::u16string CrossingAt(std::uint32_t node, std::uint32_t name) const;

    std::vector<DemoNode> m_nodes;
    std::vector<DemoLink> m_links;
    std::vector<DemoName> m_names;
    std::vector<DemoFacility> m_facilities;
    std::vector<std::vector<std::uint32_t>> m_nodeLinks;
};
