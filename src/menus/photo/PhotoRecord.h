#pragma once
// PhotoRecord: one photo of MyPhoto (or, while the folders are compared, one thumbnail of
// MyPhoto\thumb). Kept in memory only; a new record is all zeros and records are copied whole.

#include "platform/Clock.h"

#include <cstdint>

struct PhotoRecord {
    static constexpr int kNameUnits = 64;

    char16_t name[kNameUnits];   // file name without folder, NUL-terminated
    FILETIME time;               // last-write time of the file
    std::int32_t lon;            // 1/360000 degree, Bessel; 0 when none
    std::int32_t lat;            // likewise
    std::uint8_t hasPosition;    // 1 when the file carries a position
    std::uint8_t thumb;          // 1 for a thumbnail file (only while the folders are compared)
    std::uint32_t check;         // non-zero when the user has ticked the photo
};
