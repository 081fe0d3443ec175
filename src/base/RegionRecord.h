#pragma once
// A chosen region (252 bytes, byte-packed): the administrative codes of its three levels (province,
// city or district, town; 8-digit codes, 0 = the level is not chosen) followed by their names. A
// level that is not chosen has the code 0 and the name "전체" or an empty name.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct RegionRecord {
    static constexpr int kLevels = 3;
    static constexpr int kNameUnits = 40;
    std::uint32_t dwCode[kLevels];
    char16_t szName[kLevels][kNameUnits];
};
#pragma pack(pop)
static_assert(sizeof(RegionRecord) == 252);
static_assert(offsetof(RegionRecord, szName) == 12);
