#pragma once
// The texts of the traffic places screen, kept apart from the screen so that any bytes the engine
// hands can be fed through them: the detail text joined from an entry's detail record, the lines of
// its detail page, and the place record a listed entry becomes.
//
// The engine hands texts A and B of a detail with their lengths in units and need not terminate
// them: they are read by those lengths (up to a terminator met earlier), never past them, and the
// fixed fields of the record are read within their sizes.

#include "base/PlaceRecord.h"
#include "modules/ISearch.h"

#include <string>

namespace tpegpoi {

// "A\nB" when text A has characters, else B alone.
std::u16string DetailText(const TpegPoiDetail& detail);
// The detail page's lines: the first and second text lines and the detail text, one per line;
// empty when all three are empty.
std::u16string PageText(const TpegPoiDetail& detail, const std::u16string& detailText);
// The place of a listed entry: its name and the address text (both cut to the record's 49 units
// and the terminator), its position, and its icon word in the direction field.
PlaceRecord PlaceOf(const TpegPoiRecord& entry, const char16_t* address);

} // namespace tpegpoi
