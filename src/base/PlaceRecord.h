#pragma once
// The one form in which a place travels through the program: a search-result row, the place of the
// map-preview panel, the record handed with the commands that set a goal or waypoint, and the place
// given to route control. Exchanged as a flat 300-byte record (little-endian, byte-packed, texts
// zero-terminated UTF-16):
//   0 i32 lon, 4 i32 lat (both 0: empty)   8 name [50]   108 address text [50]
//   208 u32 distance (m)   212 u32 administrative address code   216 i32 direction sector 0..35
//   or -1   220 u32 category (50102: highway rest or entry point)   224 u32 flags (bit 16, the
//   flag value 16 of the screens: second icon of the category)   228 telephone text [24]
//   276 u8 telephone-record byte   277 3 zero   280 u32 row index   284 8 source attribute bytes
//   292 u32 detail-record index   296 u8 recent-record kind   297 zero   298 u8 plain-point flag
//   299 u8 recent-entry kind (1 start, 2 goal, 3 waypoint as route control writes them, 4
//   searched place, 5 telephone result, 0 other)

#include "platform/Types.h"

#include <cstddef>

struct PlaceRecord {
    static constexpr std::size_t SIZE = 300;
    static constexpr int NAME_UNITS = 50;
    static constexpr int ADDR_UNITS = 50;
    static constexpr int TEL_UNITS = 24;
    static constexpr DWORD CATEGORY_HIGHWAY_POINT = 50102;
    static constexpr DWORD FLAG_SECOND_ICON = 1u << 16;

    LONG lon;
    LONG lat;
    char16_t szName[NAME_UNITS];
    char16_t szAddr[ADDR_UNITS];
    DWORD dwDistance;
    DWORD dwAddrCode;
    LONG nDirection;
    DWORD dwCategory;
    DWORD dwFlags;
    char16_t szTel[TEL_UNITS];
    BYTE byTelRecord;
    BYTE reserved277[3];
    DWORD dwRowIndex;
    BYTE byAttr[8];
    DWORD dwDetailIndex;
    BYTE byRecentKind;
    BYTE reserved297;
    BYTE byPlainPoint;
    BYTE byRecentEntryKind;

    bool IsEmpty() const { return lon == 0 && lat == 0; }

    // Writes the record as its 300 exchanged bytes.
    void ToBytes(BYTE* out) const;
    // Reads a record from 300 bytes; texts that lack a terminator are cut to stay terminated.
    static PlaceRecord FromBytes(const BYTE* in);
};

static_assert(sizeof(PlaceRecord) == PlaceRecord::SIZE);
static_assert(offsetof(PlaceRecord, szName) == 8);
static_assert(offsetof(PlaceRecord, szAddr) == 108);
static_assert(offsetof(PlaceRecord, dwDistance) == 208);
static_assert(offsetof(PlaceRecord, dwAddrCode) == 212);
static_assert(offsetof(PlaceRecord, nDirection) == 216);
static_assert(offsetof(PlaceRecord, dwCategory) == 220);
static_assert(offsetof(PlaceRecord, dwFlags) == 224);
static_assert(offsetof(PlaceRecord, szTel) == 228);
static_assert(offsetof(PlaceRecord, byTelRecord) == 276);
static_assert(offsetof(PlaceRecord, dwRowIndex) == 280);
static_assert(offsetof(PlaceRecord, byAttr) == 284);
static_assert(offsetof(PlaceRecord, dwDetailIndex) == 292);
static_assert(offsetof(PlaceRecord, byRecentKind) == 296);
static_assert(offsetof(PlaceRecord, byPlainPoint) == 298);
static_assert(offsetof(PlaceRecord, byRecentEntryKind) == 299);
