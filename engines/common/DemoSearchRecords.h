#pragma once
// The records of the search data sections added to the demo files (tools/mkdemo/README.md
// describes each section). Byte-packed, little-endian; texts are zero-terminated UTF-16 of fixed
// size.

#include <cstdint>

#pragma pack(push, 1)

// ---- Korea.gpi ("GPI1") ----
// "PDET": the details of a place, one per "POI_" record in the same order.
struct DemoPlaceDetail {
    std::uint32_t poi;
    char16_t hours[32];        // business hours, empty none
    char16_t parkingFee[32];   // parking fee, empty none
    std::uint32_t pictureId;   // picture of Korea6.gsa, 0xFFFFFFFF none
    // The place's attribute bytes as search rows carry them (row bytes 284..289): theme places,
    // course points (255: the place has a picture), business hours present, parking fee present,
    // unused, bus numbers present.
    std::uint8_t attr[6];
    std::uint16_t reserved;
    char16_t busNumbers[24];   // the buses of a bus stop, "400, 421"
};
static_assert(sizeof(DemoPlaceDetail) == 192);

// "CTRE": the category tree: tops (level 1, at most nine), their groups (2) and categories (3).
struct DemoCategoryNode {
    std::uint32_t code;
    std::uint32_t parent;      // code of the parent node, 0 for a top
    std::uint8_t level;        // 1..3
    std::uint8_t shown;        // 1 offered in the category lists, 0 kept for searches only
    std::uint16_t count;       // places of Korea.gpi under the node
    char16_t name[16];
};
static_assert(sizeof(DemoCategoryNode) == 44);

// "CINI": the name index of the tree by initial consonant: the compatibility jamo (U+3131..) of the
// first syllable's initial, then the node; sorted by initial, then by name.
struct DemoCategoryInitial {
    char16_t initial;
    std::uint16_t level;
    std::uint32_t node;        // index in "CTRE"
};
static_assert(sizeof(DemoCategoryInitial) == 8);

// ---- Korea.gad ("GAD1") and Korea.gadn ("GADN"): the address trees ----
// "ALVL" (lot-number scheme) and "RLVL" (road-name scheme): the items of the levels. A province
// (level 1) has upper = province number * 1000, a city or district (2) upper = province * 1000 +
// its number, a town (3) lower = its number * 100, a village (4) lower = town * 100 + its number;
// the ten-digit code is upper * 100000 + lower. Road-list items (road-name scheme, area 0) are
// the roads of a district.
struct DemoAddressItem {
    std::uint32_t upper;
    std::uint32_t lower;
    std::uint32_t parent;      // index of the parent item, 0xFFFFFFFF for a province
    std::uint8_t level;        // 1 province, 2 city or district, 3 town, 4 village or road
    std::uint8_t area;         // 1 area item, 0 road-list item
    std::uint16_t number;      // the number a walk enters it by
    std::int32_t lon;          // centre, 1/360000 degree
    std::int32_t lat;
    std::uint32_t levelKey;    // key of the number search: index file number in the top 8 (lot)
                               // or 5 (road) bits, the item's index below; 0 without numbers
    char16_t name[32];
    char16_t secondName[32];   // the romanised name
};
static_assert(sizeof(DemoAddressItem) == 156);

// ---- Address\Lot<nn>.idx ("AIX1") and Address\Road<nn>.idx ("RIX1"): the number indexes ----
// "NUMS": a lot (lot-number scheme) or building (road-name scheme) of an item with numbers.
struct DemoAddressNumber {
    std::uint32_t levelKey;    // the item's level key
    std::uint16_t main;
    std::uint16_t sub;         // 0 none
    std::uint8_t kind;         // lots: 1 general, 2 mountain (산); buildings 1
    std::uint8_t reserved[3];
    std::int32_t lon;
    std::int32_t lat;
    char16_t building[32];     // road-name scheme: the building's name, may be empty
};
static_assert(sizeof(DemoAddressNumber) == 84);

// ---- Tel\<nn>.tel ("TEL1"): telephone numbers of one province (nn its province number) ----
// "TELR": the rows of a telephone search, as the engine hands them out.
struct DemoTelRow {
    char16_t name[32];
    std::uint16_t exchange;
    std::uint16_t line;
    std::uint32_t distance;    // 0 in the file
    std::int32_t lon;
    std::int32_t lat;
    std::uint32_t category;
    std::uint32_t adminCode;
    char16_t address[20];
    std::uint16_t mainLot;
    std::uint16_t subLot;
    std::uint8_t lotKind;
    std::uint8_t reserved;
    std::uint8_t icon;         // '0'..'2'
};
static_assert(sizeof(DemoTelRow) == 135);
// "NEXT": for every digit prefix of the numbers (exchange and line digits), the keys that may
// follow: byte 0 bit 1 key 0, bit 0 key 1; byte 1 bits 7..0 keys 2..9; and the numbers under it.
struct DemoTelNext {
    char16_t digits[8];
    std::uint8_t keys[2];
    std::uint16_t count;
};
static_assert(sizeof(DemoTelNext) == 20);

// ---- Korea.gth ("GTH1"): the around database ----
// "APLC": a place of the around database: festivals (10200 + month), courses (60100), restaurants
// by kind (40000 + 100 * kind) and the places of the themes.
struct DemoAroundPlace {
    char16_t name[32];
    std::uint32_t category;
    std::int32_t lon;
    std::int32_t lat;
    std::uint32_t adminCode;
    std::uint16_t telArea;
    std::uint16_t telExchange;
    std::uint16_t telLine;
    std::uint8_t attr[6];      // row bytes 284..289, as "PDET"
    std::uint32_t poi;         // the same place in Korea.gpi, 0xFFFFFFFF none
    std::uint32_t month;       // festivals: 1..12, else 0
};
static_assert(sizeof(DemoAroundPlace) == 100);
// "AINF": the detail page of an around place, one per "APLC" record in the same order; photos in
// Korea.gti (the first photoCount entries used).
struct DemoAroundInfo {
    std::uint32_t place;
    char16_t secondLine[64];
    std::uint32_t audioId;     // 0xFFFFFFFF none
    std::uint8_t badgeRate;    // discount in percent (badge 1)
    std::uint8_t badgeKind;    // 1 discount member, 2 recommended festival, 0 none
    std::uint8_t photoCount;   // 0..4
    std::uint8_t reserved;
    std::uint32_t photoOffset[4];
    std::uint32_t photoSize[4];
    char16_t text[200];
};
static_assert(sizeof(DemoAroundInfo) == 572);
// "CPNT": a point of a course (an "APLC" place of category 60100), in driving order.
struct DemoCoursePoint {
    std::uint32_t course;      // "APLC" index
    std::uint32_t order;       // from 1
    std::int32_t lon;
    std::int32_t lat;
    char16_t name[32];
};
static_assert(sizeof(DemoCoursePoint) == 80);
// "ALNK": a place of Korea.gpi linked to an around place (shown beside its detail).
struct DemoAroundLink {
    std::uint32_t place;       // "APLC" index
    std::uint32_t poi;         // Korea.gpi index
};
static_assert(sizeof(DemoAroundLink) == 8);

#pragma pack(pop)
