#pragma once
// The result rows the search engine fills. Rows are exchanged with our own engine in memory; their
// fields keep the engine's byte positions (checked below). They sit here, below the engine
// interfaces, because the place-record fillers of this folder read them.

#include "platform/Types.h"

#include <cstddef>
#include <cstdint>

// A row of the POI and around searches. Callers give room for the whole 192 bytes.
struct PoiSearchRecord {
    char16_t szName[32];      // 0, may fill all 32 units without a terminator
    DWORD dwCategory;         // 64
    DWORD dwFlags;            // 68
    LONG lon;                 // 72
    LONG lat;                 // 76
    DWORD dwAddrCode;         // 80, administrative address code
    DWORD dwDistance;         // 84, metres
    char16_t szAddr[20];      // 88, may fill all 20 units
    WORD wTelArea;            // 128
    WORD wTelExchange;        // 130: bits 14..15 the exchange width class, 0..13 the number
    WORD wTelLine;            // 132
    WORD wMainLot;            // 134
    WORD wSubLot;             // 136, 0 none
    BYTE byAddrKind;          // 138: 0 lot number, 1 mountain lot, other: text only
    BYTE byAttr139;
    BYTE byAttr140;
    BYTE reserved141[2];
    BYTE byAttr143;
    BYTE byAttr144;
    BYTE byAttr145;
    BYTE reserved146;
    BYTE byAttr147;
    BYTE reserved148[32];
    DWORD dwDetailIndex;      // 180
    BYTE reserved184[4];
    BYTE byAttr188;
    BYTE byAttr189;
    BYTE byAttr190;
    BYTE reserved191;
};
static_assert(sizeof(PoiSearchRecord) == 192);
static_assert(offsetof(PoiSearchRecord, szAddr) == 88);
static_assert(offsetof(PoiSearchRecord, wTelArea) == 128);
static_assert(offsetof(PoiSearchRecord, byAddrKind) == 138);
static_assert(offsetof(PoiSearchRecord, byAttr143) == 143);
static_assert(offsetof(PoiSearchRecord, byAttr147) == 147);
static_assert(offsetof(PoiSearchRecord, dwDetailIndex) == 180);
static_assert(offsetof(PoiSearchRecord, byAttr188) == 188);

// A row of the telephone search, 135 bytes. Buffers for it are sized by this type (not by a
// rounded 136).
#pragma pack(push, 1)
struct TelRecord {
    char16_t szName[32];      // 0
    WORD wExchange;           // 64
    WORD wLine;               // 66
    DWORD dwDistance;         // 68
    LONG lon;                 // 72
    LONG lat;                 // 76
    DWORD dwCategory;         // 80
    DWORD dwAddrCode;         // 84
    char16_t szAddr[20];      // 88
    WORD wMainLot;            // 128
    WORD wSubLot;             // 130
    BYTE byAddrKind;          // 132
    BYTE reserved133;
    BYTE byRecord;            // 134
};
#pragma pack(pop)
static_assert(sizeof(TelRecord) == 135);
static_assert(offsetof(TelRecord, szAddr) == 88);
static_assert(offsetof(TelRecord, byRecord) == 134);

// A fuel station of the search engine's fuel-price database, 114 bytes, byte-packed: prices in
// won (0 = not sold), the price date, the distance from the search centre and the phone.
#pragma pack(push, 1)
struct OilStationRecord {
    char16_t szName[32];      // 0
    WORD wPrice[5];           // 64: premium gasoline, gasoline, diesel, kerosene, LPG
    LONG lon;                 // 74
    LONG lat;                 // 78
    BYTE byDate[4];           // 82
    DWORD dwDistance;         // 86, metres
    DWORD dwBrand;            // 90, the brand's category code
    std::int16_t nTelArea;    // 94
    WORD wTelExchange;        // 96
    WORD wTelLine;            // 98
    BYTE reserved100;
    BYTE byServices;          // 101, service flags 8, 4, 2, 1
    BYTE reserved102[12];
};
#pragma pack(pop)
static_assert(sizeof(OilStationRecord) == 114);
static_assert(offsetof(OilStationRecord, lon) == 74);
static_assert(offsetof(OilStationRecord, byDate) == 82);
static_assert(offsetof(OilStationRecord, dwDistance) == 86);
static_assert(offsetof(OilStationRecord, nTelArea) == 94);
static_assert(offsetof(OilStationRecord, wTelLine) == 98);
static_assert(offsetof(OilStationRecord, dwBrand) == 90);
static_assert(offsetof(OilStationRecord, byServices) == 101);
