#pragma once
// HighwayCue: the facility vocabularies of the highway list (icon frame, prompt code and station
// brand of a facility code) and the prompt texts the pane hands the voice engine for a tapped row:
// the fee of a toll gate and the positions of a facility's detail record.
//
// A prompt text is a run of seven-unit codes played one after the other: recorded prompts
// ("EC00323"), number prompts ("NM   32") and position tokens ('N', 'D' and five numbers, no unit
// of which is 0, so that the text stays one string).

#include <cstddef>
#include <cstdint>

#include "modules/IRouteGuide.h"
#include "platform/Types.h"

class HighwayCue {
public:
    static constexpr int kNoFacility = 255;
    static constexpr std::size_t kCodeUnits = 7;
    // Entries of each position list of a detail record.
    static constexpr int kListEntries = 4;
    // Room (with the terminator) of the longest fee text: a token, "EC00120", "NM00051", five digit
    // prompts and "EC00115".
    static constexpr std::size_t kFeeCueUnits = 9 * kCodeUnits + 1;
    // Room of the longest position text: eight tokens, "EC00225" and "EC00227".
    static constexpr std::size_t kPositionCueUnits = 10 * kCodeUnits + 1;
    static constexpr DWORD kMaxFee = 100000;

    // Facility index (icon frame) of a facility code; kNoFacility for codes outside the table.
    static int GetFacilityIndex(WORD code);
    // Prompt code of a facility index; null when the index has none.
    static const char16_t* GetFacilityCueName(int index);
    // Brand text of a station facility code; null when the code names no brand.
    static const char16_t* GetStationBrandName(WORD code);

    // The position token of (x, y): 'N', 'D', x / 1000000, (x / 1000) mod 1000, x mod 1000,
    // y / 10000, y mod 10000; a unit that would be 0 is written 0xFFFF.
    static void PositionToken(std::int64_t x, std::int64_t y, char16_t out[kCodeUnits]);

    // The fee text of a toll gate into out (cap units): its position token when the record has one,
    // "EC00120", the digit prompts, "EC00115". 1 when built; 0 for a fee of 0 or above 100000 won or
    // when cap is too small (out is then empty).
    static int BuildFeeCue(const HighwayItemDetail& detail, DWORD fee, char16_t* out, std::size_t cap);
    // The position tokens of both lists of the record whose first value is at most limit, followed
    // by "EC00225" "EC00227"; the length of the text (0: nothing to say, or cap too small).
    static int BuildPositionCue(const HighwayItemDetail& detail, char16_t* out, std::size_t cap, DWORD limit);

    // ---- Fields of a detail record ----
    static std::int32_t Longitude(const HighwayItemDetail& d);
    static std::int32_t Latitude(const HighwayItemDetail& d);
    // Entries of list 0 (count at byte 80) or 1 (byte 156), at most kListEntries.
    static int ListCount(const HighwayItemDetail& d, int list);
    // Values 1 and 2 of entry i of a list (i below ListCount).
    static DWORD ListValue(const HighwayItemDetail& d, int list, int value, int i);
};
