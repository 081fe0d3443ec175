#pragma once
// The records of the theme search that the search engine fills and the screens and the map read
// (byte-packed, texts zero-terminated UTF-16, positions in 1/360000 degree):
//   ThemeListRecord (76): a theme category, festival or course entry: 0 name [32], 64 u32 code,
//     68 and 72 two u32 words of the engine's.
//   ThemeItemRecord (142): an item of an open theme file: 0 u16 (unused), 2 u16 (unused), 4 u16
//     administrative code, 6 i32 lon, 10 i32 lat (both unaligned), 14 name [64].
//   ThemeDetailRecord: 0 name [64], 128 second text [64], 256 third text [30], 316 2 bytes unused,
//     318 i32 lon, 322 i32 lat (unaligned), 326 the owned text buffer (native pointer).
//   DriveCourseRecord (98): the drive course the map plans through: two variants of up to six
//     points; the last point of a variant is its goal, the others its waypoints in order.
// A theme file entry of the file lists has the layout of PlaceRecord (name at 8, date text at 108,
// the creation FILETIME's high and low words at 220 and 224).

#include "base/Geometry.h"
#include "platform/Types.h"

#include <cstddef>

#pragma pack(push, 1)
struct ThemeListRecord {
    static constexpr int NAME_UNITS = 32;
    char16_t szName[NAME_UNITS];
    DWORD dwCode;
    DWORD dwWord68;
    DWORD dwWord72;
};

struct ThemeItemRecord {
    static constexpr int NAME_UNITS = 64;
    WORD wUnused0;
    WORD wUnused2;
    WORD wAdminCode;
    LONG lon;
    LONG lat;
    char16_t szName[NAME_UNITS];
};

struct ThemeDetailRecord {
    static constexpr int NAME_UNITS = 64;
    static constexpr int SECOND_UNITS = 64;
    static constexpr int THIRD_UNITS = 30;
    char16_t szName[NAME_UNITS];
    char16_t szSecond[SECOND_UNITS];
    char16_t szThird[THIRD_UNITS];
    BYTE reserved316[2];
    LONG lon;
    LONG lat;
    char16_t* pText; // owned: freed with delete[]
};

struct DriveCourseRecord {
    static constexpr int POINTS = 6;
    BYTE countA;
    BYTE countB;
    LonLat pointsA[POINTS];
    LonLat pointsB[POINTS];
};
#pragma pack(pop)

static_assert(sizeof(ThemeListRecord) == 76);
static_assert(sizeof(ThemeItemRecord) == 142);
static_assert(offsetof(ThemeItemRecord, lon) == 6 && offsetof(ThemeItemRecord, szName) == 14);
static_assert(offsetof(ThemeDetailRecord, szSecond) == 128 && offsetof(ThemeDetailRecord, szThird) == 256);
static_assert(offsetof(ThemeDetailRecord, lon) == 318 && offsetof(ThemeDetailRecord, pText) == 326);
static_assert(sizeof(ThemeDetailRecord) == 326 + sizeof(void*));
static_assert(sizeof(DriveCourseRecord) == 98);
