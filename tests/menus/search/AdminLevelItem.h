#pragma once
// One item of an administrative level as the search engine's fake serves it to the address search
// and the region filter: its name (also its short name), its two code halves, an area item.

#include "base/AddressRecords.h"
#include "platform/Text.h"

#include <iterator>

inline AdminLevelRecord AdminLevelItem(const char16_t* name, std::uint32_t upper, std::uint32_t lower)
{
    AdminLevelRecord r{};
    u16cpy(r.szName, std::size(r.szName), name);
    u16cpy(r.szSecondName, std::size(r.szSecondName), name);
    r.dwUpper = upper;
    r.dwLower = lower;
    r.lon10 = 4570000;
    r.lat10 = 1351000;
    r.byArea = 1;
    return r;
}
