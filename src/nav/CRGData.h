#pragma once
// CRGData: one guidance snapshot, the decoded copy of the route-guidance engine's "RG DATA"
// record, as a fixed 2916-byte block whose byte offsets the guidance viewers read. The navigation
// thread decodes into it under its lock; the viewers copy it out under the same lock.
//
// The record: bytes 1..7 "RG DATA", byte 23 the item count n, then n items from byte 24, each a
// tag byte, a length byte L (counting itself and the value) and L - 1 value bytes. The decoder
// never reads past the record's buffer or an item's value: an item too short for its layout, or
// a tag the table does not list, is stepped over; every count and length is clamped to the room
// the block has for it; the walk stops where the buffer ends.

#include "platform/Sync.h"
#include "platform/Types.h"

#include <cstddef>

class CRGData {
public:
    static constexpr std::size_t kBlockSize = 2916;
    static constexpr std::size_t kRecordSize = 1024; // the buffer the engine fills

    // Offsets of the block read outside the guidance viewers.
    static constexpr std::size_t RG_EVENT_KIND = 2;     // u8, the guidance state
    static constexpr std::size_t RG_OFF_ROUTE = 3;      // u8, 1 when the state item's top bit is set
    static constexpr std::size_t RG_CAR_POS = 8;        // i32 longitude, i32 latitude
    static constexpr std::size_t RG_NEXT_DISTANCE = 20; // u32 metres to the next guidance point
    static constexpr std::size_t RG_ROUTE_LINK = 2264;  // u32, the car's link along the route, -1 none
    static constexpr std::size_t RG_MARK_VALUE = 2268;  // u32, then u32 at 2272
    static constexpr std::size_t RG_SIMULATED = 2422;   // u8, 1 for simulated positions
    static constexpr std::size_t RG_SUMMARY_PICTURE = 2640;
    // What the guidance engine reports of the route left: minutes (u16), metres (u32), the name of
    // the road driven on (a text prefixed by its length in bytes).
    static constexpr std::size_t RG_REMAIN_MINUTES = 2276;
    static constexpr std::size_t RG_REMAIN_DISTANCE = 2280;
    static constexpr std::size_t RG_ROAD_NAME = 2286;
    // The place identifier of the car's position (u32, 0 none; tag 59) and the metres to the
    // route POI of interest (u32, -1 passed or none; tag 61, whose absence leaves 0).
    static constexpr std::size_t RG_CAR_PLACE_ID = 2412;
    static constexpr std::size_t RG_TARGET_DISTANCE = 2424;

    CRGData();
    ~CRGData();
    CRGData(const CRGData&) = delete;
    CRGData& operator=(const CRGData&) = delete;

    // Decodes a record of size bytes (the engine's buffer is kRecordSize). Returns 1 decoded (valid
    // := 1), 0 when the record is not an "RG DATA" record (valid stays 0).
    int Parse(const BYTE* record, std::size_t size = kRecordSize);
    // Under the lock: when valid, copies the block to dest and returns 1; else 0, dest untouched.
    int CopyOut(BYTE* dest);
    // Invalid and all zero (offset 1590 is 255), under the lock.
    void Reset();
    // Overwrites bytes of the block under the lock (the guidance step's own values after the decode).
    void Write(std::size_t offset, const void* src, std::size_t size);

    // The block without the lock: for the navigation thread, which is the only writer.
    const BYTE* Data() const { return m_data; }
    BYTE* Data() { return m_data; }
    bool IsValid() const { return m_bValid != 0; }

private:
    void Clear();
    void StoreItem(BYTE tag, const BYTE* value, std::size_t length, BYTE rawLength);

    BYTE m_bValid = 0;
    BYTE m_data[kBlockSize];
    CRITICAL_SECTION m_cs;
};
