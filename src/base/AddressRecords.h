#pragma once
// The records of the address search that the search engine fills or takes: an item of an
// administrative level, a lot or building number, a name-search result and an address-history
// entry. Byte-packed; texts are zero-terminated UTF-16 arrays.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One item of an administrative level (148 bytes).
struct AdminLevelRecord {
    char16_t szName[32];       // 0
    char16_t szSecondName[32]; // 64, the name sent to a remote controller
    std::int32_t lon10;        // 128, longitude / 10 (x 10 gives 1/360000 degree)
    std::int32_t lat10;        // 132
    std::uint32_t dwUpper;     // 136, province * 1000 + city or district
    std::uint32_t dwLower;     // 140, town * 100 + village
    std::uint8_t byArea;       // 144, 1 area item, 0 road-list item
    std::uint8_t reserved[3];
};
static_assert(sizeof(AdminLevelRecord) == 148);
static_assert(offsetof(AdminLevelRecord, dwUpper) == 136 && offsetof(AdminLevelRecord, byArea) == 144);

// One number result (a lot, or a building of a road). Callers zero it whole before each read.
struct AddressNumberRecord {
    std::uint32_t reserved0;  // 0
    std::int32_t lon10;       // 4, longitude / 10
    std::int32_t lat10;       // 8
    std::uint16_t wMain;      // 12
    std::uint16_t wSub;       // 14, 0 none
    char16_t szBuilding[32];  // 16, road-name scheme
    std::uint8_t byKind;      // 80, lots: 1 general, otherwise mountain
    std::uint8_t reserved[3];
};
static_assert(sizeof(AddressNumberRecord) == 84);
static_assert(offsetof(AddressNumberRecord, byKind) == 80);

// One name-search result (80 bytes).
struct AddressNameRecord {
    std::uint32_t dwLevelKey;  // 0, the key of its number search
    std::uint32_t dwAreaCode;  // 4, 8-digit administrative code
    std::int32_t lon;          // 8, 1/360000 degree
    std::int32_t lat;          // 12
    char16_t szName[32];       // 16
};
static_assert(sizeof(AddressNameRecord) == 80);

// One entry of the address history (85 bytes).
struct AddressHistoryRecord {
    char16_t szName[32];      // 0
    std::int32_t lon;         // 64
    std::int32_t lat;         // 68
    std::uint32_t dwLevelKey; // 72
    std::uint32_t dwUpper;    // 76
    std::uint32_t dwLower;    // 80
    std::uint8_t byScheme;    // 84, 0 lot numbers, 1 road names
};
static_assert(sizeof(AddressHistoryRecord) == 85);

#pragma pack(pop)

// Number search kinds and answers.
enum : int { ADDR_NUMBER_GENERAL = 1, ADDR_NUMBER_MOUNTAIN = 2 };
enum : std::uint8_t {
    ADDR_STATUS_NONE = 0,    // no number under the key
    ADDR_STATUS_EXACT = 1,   // the number itself
    ADDR_STATUS_NEAREST = 2, // no exact match: the nearest numbers
    ADDR_STATUS_NO_KEY = 3,  // the key does not belong to the open index file
};
// The 16 entries of an initial-consonant table: the first halfword the consonant (0 for entry 0,
// every item), the second the items under it.
inline constexpr int kAddrInitials = 16;
// The apartments' POI category.
inline constexpr std::uint32_t ADDR_APARTMENT_CATEGORY = 60501;
