// Runs arbitrary 160-byte detail records (count bytes up to 255 included), fees, limits and
// facility codes through the prompt texts of a tapped highway row: the texts must stay within
// their room, hold no 0 unit before their end, and come in whole seven-unit codes.

#include "guidance/HighwayCue.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
void CheckText(const char16_t* text, std::size_t cap, int length)
{
    std::size_t n = 0;
    while (n < cap && text[n])
        ++n;
    if (n >= cap || n % HighwayCue::kCodeUnits != 0 || (length >= 0 && static_cast<std::size_t>(length) != n))
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(HighwayItemDetail) + 10)
        return 0;
    HighwayItemDetail detail;
    std::memcpy(&detail, data, sizeof detail);
    const std::uint8_t* rest = data + sizeof detail;
    DWORD fee;
    DWORD limit;
    WORD code;
    std::memcpy(&fee, rest, 4);
    std::memcpy(&limit, rest + 4, 4);
    std::memcpy(&code, rest + 8, 2);
    // A room taken from the input too: texts that do not fit must come out empty.
    const std::size_t cap = size > sizeof detail + 10 ? rest[10] % 96 : 96;

    char16_t text[96];
    const int fees = HighwayCue::BuildFeeCue(detail, fee % 200001, text, cap);
    if (cap > 0)
        CheckText(text, cap, fees ? -1 : 0);
    const int length = HighwayCue::BuildPositionCue(detail, text, cap, limit);
    if (cap > 0)
        CheckText(text, cap, length);
    char16_t full[HighwayCue::kPositionCueUnits];
    CheckText(full, std::size(full), HighwayCue::BuildPositionCue(detail, full, std::size(full), limit));
    if (HighwayCue::BuildFeeCue(detail, fee % 100001, full, HighwayCue::kFeeCueUnits) != (fee % 100001 != 0))
        std::abort();
    for (int list = 0; list < 2; ++list)
        if (HighwayCue::ListCount(detail, list) > HighwayCue::kListEntries)
            std::abort();
    const int index = HighwayCue::GetFacilityIndex(code);
    if (index != HighwayCue::kNoFacility && (index < 0 || index > 15))
        std::abort();
    HighwayCue::GetFacilityCueName(index);
    HighwayCue::GetStationBrandName(code);
    return 0;
}
