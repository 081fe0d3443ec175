#pragma once
// Fill a PlaceRecord from the search engine's rows, with the Korean address and telephone texts
// shown in the result lists. Texts taken from the engine rows are read within their fields (they
// need no terminator); every text written is cut to its field and terminated.
//
// Address text from (kind, text, main lot, sub lot):
//   kind 0: "[%s %d-%d]", or "[%s %d]" without a sub lot
//   kind 1 (mountain lot): "[%s (산)%d-%d]", or "[%s (산)%d]"
//   other kinds: "[%s]" when the text is not empty, else the field is left as it was

#include "base/PlaceRecord.h"

struct PoiSearchRecord;
struct TelRecord;

// Telephone prefixes by index 0..26; PHONE_PREFIX_NONE (and any index past the table) means none.
constexpr int PHONE_PREFIX_COUNT = 27;
constexpr int PHONE_PREFIX_NONE = 16383;
const char16_t* GetPhonePrefix(int index);

// Name, address, telephone text, position, codes and attribute bytes of a POI row. Fields it does
// not set (direction sector, row index, recent-entry kind) keep what the caller put there.
void FormatPoiRecord(PlaceRecord* place, const PoiSearchRecord* poi);
// Rewrites only the telephone text from the row's area word through the prefix table.
void FormatPoiPhone(PlaceRecord* place, const PoiSearchRecord* poi);
// Fills a place from a telephone row. A telephone text already in the place is taken as the area
// prefix. Unless nameOnly, the name becomes "<telephone> : <name>" (the Ex form puts "<label>) "
// before it), cut to the name field.
void FormatTelRecord(PlaceRecord* place, const TelRecord* tel, BOOL nameOnly);
void FormatTelRecordEx(PlaceRecord* place, const TelRecord* tel, BOOL nameOnly, const char16_t* label);
