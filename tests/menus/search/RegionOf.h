#pragma once
// A region filter's record as the search screens receive and keep it: three administrative codes
// (province, district, sub-district) and their names.

#include "base/RegionRecord.h"
#include "platform/Text.h"

#include <cstdint>

namespace testregions {

inline RegionRecord Region(std::uint32_t c0, std::uint32_t c1, std::uint32_t c2, const char16_t* n0,
                           const char16_t* n1, const char16_t* n2)
{
    RegionRecord r{};
    r.dwCode[0] = c0;
    r.dwCode[1] = c1;
    r.dwCode[2] = c2;
    u16cpy(r.szName[0], RegionRecord::kNameUnits, n0);
    u16cpy(r.szName[1], RegionRecord::kNameUnits, n1);
    u16cpy(r.szName[2], RegionRecord::kNameUnits, n2);
    return r;
}

} // namespace testregions
