#pragma once
// The guidance records pushed to windows of other programs that registered for them (copy-data
// codes 1198, 1209 and 1092 register; the records go out under the codes below). Byte-packed,
// little-endian; the offsets are checked here.

#include "platform/Types.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// WM_USER_RG_INFO (1198): the next manoeuvre as the guidance snapshot gives it.
struct RgInfoRecord {
    std::uint32_t speed;          // car speed, km/h
    std::uint32_t turnDistance;   // metres to the next turn
    char16_t turnName[48];        // turn-point name
    char16_t direction2[48];      // second direction name
    char16_t direction1[48];      // first direction name
    std::uint8_t turnCode;        // 255 none
    std::uint8_t secondTurnCode;  // 255 none
    std::uint8_t zero298[2];
    std::uint32_t secondDistance; // metres to the turn after it (0 without one)
    std::uint8_t alertCode;
    std::uint8_t alertByte;
    std::uint16_t alertDistance;
};
static_assert(sizeof(RgInfoRecord) == 308);
static_assert(offsetof(RgInfoRecord, turnName) == 8 && offsetof(RgInfoRecord, direction2) == 104);
static_assert(offsetof(RgInfoRecord, direction1) == 200 && offsetof(RgInfoRecord, turnCode) == 296);
static_assert(offsetof(RgInfoRecord, secondDistance) == 300 && offsetof(RgInfoRecord, alertDistance) == 306);

// WM_USER_NAVI_INFO (1209): the 1198 record, the distance to the next guidance point, the number of
// route alternatives and the snapshot's word at 28.
struct NaviInfoRecord {
    RgInfoRecord rg;
    std::uint32_t guideDistance;
    std::uint16_t routeCount;
    std::uint8_t zero314[2];
    std::uint32_t value28;
    std::uint8_t zero320[56];
};
static_assert(sizeof(NaviInfoRecord) == 376);
static_assert(offsetof(NaviInfoRecord, guideDistance) == 308 && offsetof(NaviInfoRecord, value28) == 316);

// WM_USER_POS_RECORD (1206): the navigation thread's current position.
struct PosRecord {
    std::int32_t lon;
    std::int32_t lat;
    std::int16_t heading; // whole degrees
    std::int16_t speed;   // km/h
};
static_assert(sizeof(PosRecord) == 12);

#pragma pack(pop)

// Copy-data codes the records are sent with.
inline constexpr ULONG_PTR WM_USER_RG_INFO = 1198;
inline constexpr ULONG_PTR WM_USER_NAVI_INFO = 1209;
inline constexpr ULONG_PTR WM_USER_POS_RECORD = 1206;
// The registration code of the position record's receiver.
inline constexpr DWORD kPosRecordRegistration = 1092;
