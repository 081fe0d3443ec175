#pragma once
// The records of the user-data files (the UserData folder: points, histories, received entries
// kept by the user). tools/mkdemo/README.md describes each file. Byte-packed, little-endian; texts
// are zero-terminated UTF-16 of fixed size.

#include <cstdint>

#pragma pack(push, 1)

// ---- MyPoint\<group>.mgf ("UPG1"): one group of user points ----
// "UPNT": a point: the first 108 bytes of the user-point record the search engine hands out.
struct DemoPointRecord {
    std::uint32_t id;          // unique within the group, from 1
    std::int32_t lon;
    std::int32_t lat;
    std::uint8_t symbol;       // 0 "우리집", 1 "회사", 2 "관심지", 3.. a symbol icon, 38 a user camera
    std::uint8_t initial;      // 255
    std::uint8_t heading;      // 14..17: distance of an around search, or a camera's heading / 2 (14)
    std::uint8_t limit;        //   and speed limit in km/h (15)
    std::uint16_t reserved16;
    std::uint16_t telArea;     // 0xFFFF no phone, 0 no area
    std::uint16_t telPrefix;   // low 14 bits; the top two the format kind (3: four digits)
    std::uint16_t telNumber;
    std::uint8_t reserved24[11];
    std::uint8_t memoLength;   // characters (35)
    std::uint32_t pictureSize; // bytes (36)
    std::uint32_t thirdSize;   // bytes (40)
    char16_t name[32];         // 44
};
static_assert(sizeof(DemoPointRecord) == 108);

// ---- SOI.bin: favourite traffic sections (not a container) ----
// 16-byte head {u32 1, u32 date yymmdd, u32 count, u32 0}, then count records.
struct DemoSoiRecord {
    std::uint32_t section;     // traffic section id
    char16_t name[50];
};
static_assert(sizeof(DemoSoiRecord) == 104);

// ---- InputHistory.bin ("INH1"): keywords typed in the unified search ----
// "INPH": newest first; the first 100 bytes are what the engine hands out.
struct DemoInputHistory {
    char16_t keyword[48];
    std::uint8_t found;        // 1 when the search found something
    std::uint8_t reserved[3];
    std::uint32_t seconds;     // since 1970
};
static_assert(sizeof(DemoInputHistory) == 104);

// ---- AdminHistory.bin ("ADH1"): addresses chosen in the address search ----
// "ADMH": newest first, the 85-byte address history record and the time it was chosen.
struct DemoAdminHistory {
    char16_t name[32];         // the joined step names
    std::int32_t lon;
    std::int32_t lat;
    std::uint32_t levelKey;    // key of the number search
    std::uint32_t upper;       // five-digit halves of the ten-digit code
    std::uint32_t lower;
    std::uint8_t scheme;       // 0 lot numbers, 1 road names
    std::uint8_t reserved[3];
    std::uint32_t seconds;
};
static_assert(sizeof(DemoAdminHistory) == 92);

// ---- TPEG\TPEGPOI.bin ("TPP1") and UTPEGPOI.bin ("UTP1"): received points of interest ----
// "TPOI": an entry of the broadcast (or of the user's own box); "JPEG": the pictures one after
// another (record size 1), an entry's picture at picture offset with picture size bytes.
struct DemoTpegPoi {
    std::uint32_t id;
    std::uint8_t category;     // 1 restaurant, 2 travel, 3 expert column (no position)
    std::uint8_t reserved[3];
    std::int32_t lon;
    std::int32_t lat;
    std::uint32_t icon;
    char16_t name[64];
    char16_t line1[64];
    char16_t line2[30];
    char16_t text[200];        // the long text
    std::uint32_t pictureOffset;
    std::uint32_t pictureSize; // 0 none
};
static_assert(sizeof(DemoTpegPoi) == 744);

#pragma pack(pop)

#pragma pack(push, 1)
// ---- RecentData.bin ("RCN1"): recent places ----
// "RECN": newest first.
struct DemoRecent {
    std::int32_t lon;
    std::int32_t lat;
    std::uint32_t category;
    std::uint32_t adminCode;
    std::uint8_t kind;         // 1 start, 2 goal, 3 waypoint, 4 searched place, 5 telephone result
    std::uint8_t reserved[3];
    std::uint32_t seconds;     // since 1970
    std::uint32_t flags;
    char16_t phone[24];
    char16_t name[64];
};
static_assert(sizeof(DemoRecent) == 204);
#pragma pack(pop)
