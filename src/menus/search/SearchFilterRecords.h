#pragma once
// The records the filters of the search screens hand back: a region chosen by the region filter
// (also the three my-zone records of the profile) and a business category chosen by the
// business-category filter. Byte-packed: they travel as the lParam of a menu's return and are
// stored in the profile as they are.

#include "base/RegionRecord.h"
#include "platform/Types.h"

#include <cstddef>

#pragma pack(push, 1)
// A region (base/RegionRecord.h): a level named "전체" does not narrow; a record whose level-0
// code is -1 is not defined.

// A business category in up to three levels; a level not chosen has an empty name.
struct GenreFilterRecord {
    DWORD dwCode[3];        // 0
    DWORD dwRow[3];         // 12, the filter's list rows (not read by the results)
    char16_t szName[3][40]; // 24, 104, 184
};
static_assert(sizeof(GenreFilterRecord) == 264);
static_assert(offsetof(GenreFilterRecord, szName) == 24);
#pragma pack(pop)
