#pragma once
// The section lists of the traffic summary, made from the demo road network (Korea.gma, and the
// interchange names of Korea.ghw beside it). A road-class key lists either the highway's sections
// (between its interchanges), or roads that have sub-sections (negative ids, -(1000 + the road's
// name index)), whose lists are their sections between the roads crossing them. A leaf section's
// id is 100000 + the index of its first link; a key with a summary picture lists that picture's id
// first (the section of the whole picture). Every key of the summary's tabs lists some of the demo
// city's roads (the other regions' keys stand in for it); 505 lists one section alone.
// Names are in the device code page (CP949), as the summary screen reads them.

#include <cstdint>
#include <string>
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

    // The links of a section id, one row per leaf section it covers (a leaf: one row; a road or a
    // picture: its sections), in driving order; empty for an unknown id.
    std::vector<std::vector<std::uint32_t>> Rows(int sectionId) const;

    // Text in CP949 into a field of cap bytes, cut before a character that does not fit.
    static void PutCp949(char* field, std::size_t cap, const std::u16string& text);

private:
    struct Section {
        std::int32_t id;
        std::u16string name;
        std::vector<std::uint32_t> links;
    };
    enum class List { None, Highway, NationalEastWest, NationalNorthSouth, National, Roads, OneSection };
    struct KeyRow {
        int key;
        List list;
        int picture;            // the summary picture's id (the device's broadcast type 1); 0 none
        int otherPicture;       // its id in the other broadcast types
        const char16_t* whole;  // the name of the picture's section
    };
    static const KeyRow* FindKey(int key);
    // The key whose summary picture has that id (in any broadcast type); 0 none.
    static int KeyOfPicture(int picture);
    // The sections of a road (by name index) between the roads crossing it.
    std::vector<Section> RoadSections(std::uint32_t name) const;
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
