#include "mug/MugListPaging.h"

#include <algorithm>
#include <cstdint>

DWORD MugListPaging::ThumbOffset(DWORD pages, DWORD trackLength, DWORD thumbLength, DWORD page)
{
    if (page <= 1 || pages <= 1 || trackLength <= thumbLength)
        return 0;
    const std::uint64_t room = trackLength - thumbLength;
    if (page >= pages)
        return static_cast<DWORD>(room);
    return static_cast<DWORD>(room * 100000 / (pages - 1) * (page - 1) / 100000);
}

DWORD MugListPaging::PageAtTrackOffset(DWORD pages, DWORD trackLength, DWORD d)
{
    if (pages <= 1)
        return 1;
    const DWORD tenth = trackLength / 10;
    if (tenth == 0)
        return 1;
    const DWORD band = d / tenth;
    if (band < 1)
        return 1;
    if (band >= 9)
        return pages;
    const std::uint64_t perPage = static_cast<std::uint64_t>(trackLength) * 100000 / pages;
    if (perPage == 0)
        return 1;
    return static_cast<DWORD>(std::min<std::uint64_t>(static_cast<std::uint64_t>(d) * 100000 / perPage + 1, pages));
}

DWORD MugListPaging::PageAtThumbOffset(DWORD pages, DWORD trackLength, DWORD thumbLength, DWORD offset)
{
    if (pages <= 1 || trackLength <= thumbLength)
        return 1;
    const DWORD room = trackLength - thumbLength;
    const DWORD tenth = room / 10;
    if (tenth == 0)
        return 1;
    const DWORD band = offset / tenth;
    if (band < 1)
        return 1;
    if (band >= 9)
        return pages;
    const std::uint64_t s = static_cast<std::uint64_t>(room) * 100000 / (pages - 1);
    if (s == 0)
        return 1;
    return static_cast<DWORD>(
        std::min<std::uint64_t>((static_cast<std::uint64_t>(offset) * 100000 + s / 2) / s + 1, pages));
}
