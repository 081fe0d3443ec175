#pragma once
// The records of the positioning side: the current fix and the satellite table of the GPS reader,
// the navigation thread's queue record and the position record it exchanges with the map-matching
// engine. GpsFix crosses to other processes (copy-data code 1030) and is byte-packed; the offsets
// are checked below.

#include "platform/Types.h"

#include <cstddef>
#include <cstdint>

struct GpsFix {
    std::int32_t lon;       // 1/360000 degree, Bessel datum
    std::int32_t lat;       // same unit
    std::int16_t heading;   // tenths of a degree, north 0, clockwise
    std::int16_t speed;     // tenths of km/h
    std::int32_t date;      // UTC date as the decimal number ddmmyy
    std::int32_t time;      // UTC time as hhmmss * 1000 + milliseconds
    std::uint8_t satUsed;   // satellites used (GGA)
    std::uint8_t satInView; // satellites in view (GSV)
    std::int16_t pdop;      // PDOP * 10 (GSA)
    std::int16_t hdop;      // HDOP * 10 (GSA)
    std::int16_t vdop;      // VDOP * 10 (GSA)
    std::uint8_t fixType;   // 0 none, 1 two-dimensional, 2 three-dimensional (GSA)
    std::uint8_t valid;     // 1 when the last RMC reported a valid fix
    std::uint8_t drStatus;  // dead-reckoning status (GGA extension)
    std::uint8_t reserved;  // 0
};
static_assert(sizeof(GpsFix) == 32);
static_assert(offsetof(GpsFix, heading) == 8 && offsetof(GpsFix, speed) == 10);
static_assert(offsetof(GpsFix, date) == 12 && offsetof(GpsFix, time) == 16);
static_assert(offsetof(GpsFix, satUsed) == 20 && offsetof(GpsFix, satInView) == 21);
static_assert(offsetof(GpsFix, pdop) == 22 && offsetof(GpsFix, hdop) == 24 && offsetof(GpsFix, vdop) == 26);
static_assert(offsetof(GpsFix, fixType) == 28 && offsetof(GpsFix, valid) == 29);
static_assert(offsetof(GpsFix, drStatus) == 30 && offsetof(GpsFix, reserved) == 31);

// What a car can do, in the units of the records: no car drives faster than kCarTopSpeed, nor
// changes its speed by more than kCarSpeedChange in a second (about 1.4 g). A reading beyond
// either is the receiver's fault, not the car's.
constexpr int kCarTopSpeed = 3000;   // tenths of km/h: 300 km/h
constexpr int kCarSpeedChange = 500; // tenths of km/h in a second

// Milliseconds from one fix's time of day (hhmmss * 1000 + milliseconds) to a later one's; a day
// is added across midnight. -1 when either time is no time of day.
inline int FixTimeStepMs(std::int32_t from, std::int32_t to)
{
    auto ms = [](std::int32_t t) -> int {
        const int s = t / 1000;
        const int h = s / 10000, m = s / 100 % 100, sec = s % 100;
        if (t < 0 || h > 23 || m > 59 || sec > 60)
            return -1;
        return ((h * 60 + m) * 60 + sec) * 1000 + t % 1000;
    };
    const int a = ms(from), b = ms(to);
    if (a < 0 || b < 0)
        return -1;
    return b >= a ? b - a : b + 86400000 - a;
}

// The change of speed (tenths of km/h) a car could make in `ms` milliseconds: kCarSpeedChange for
// every second, and for at least one (receivers of several fixes a second smooth their speed over
// about that long).
inline int CarSpeedChangeIn(int ms)
{
    const long long allowed = static_cast<long long>(kCarSpeedChange) * (ms < 1000 ? 1000 : ms) / 1000;
    return allowed > kCarTopSpeed ? kCarTopSpeed : static_cast<int>(allowed);
}

struct GpsSatellite {
    std::uint16_t prn;       // satellite number
    std::uint16_t elevation; // degrees
    std::uint16_t azimuth;   // degrees
    std::uint16_t snr;       // dB-Hz
};
static_assert(sizeof(GpsSatellite) == 8);

inline constexpr int kGpsSatellites = 32;

// The position record the map-matching engine reads and writes; the bytes not named belong to
// the engine and are passed through unchanged.
struct NaviPosRecord {
    std::int32_t lon;
    std::int32_t lat;
    std::int16_t heading; // tenths of a degree
    std::int16_t speed;   // tenths of km/h
    std::uint8_t zero12[4];
    std::uint16_t linkId[4];
    std::uint32_t linkId2;
    std::uint16_t simDist1;
    std::uint16_t simDist2;
    std::uint8_t simValue32;
    std::uint8_t engine33;
    std::uint8_t simValue34;
    std::uint8_t onLink; // 1 when the position lies on a road link
    std::uint8_t simMark; // 'd' in simulated records
    std::uint8_t engine37[3];
    std::uint8_t linkData[16];
    std::uint8_t linkData2[8];
    std::uint16_t linkValue;
    std::uint8_t roadKind; // the values 1 and 8 are tested by the navigation thread
    std::uint8_t linkValue2;
    std::uint8_t engine68[4];
};
static_assert(sizeof(NaviPosRecord) == 72);
static_assert(offsetof(NaviPosRecord, linkId) == 16 && offsetof(NaviPosRecord, linkId2) == 24);
static_assert(offsetof(NaviPosRecord, simDist1) == 28 && offsetof(NaviPosRecord, simValue32) == 32);
static_assert(offsetof(NaviPosRecord, simValue34) == 34 && offsetof(NaviPosRecord, onLink) == 35);
static_assert(offsetof(NaviPosRecord, simMark) == 36 && offsetof(NaviPosRecord, linkData) == 40);
static_assert(offsetof(NaviPosRecord, linkData2) == 56 && offsetof(NaviPosRecord, linkValue) == 64);
static_assert(offsetof(NaviPosRecord, roadKind) == 66 && offsetof(NaviPosRecord, linkValue2) == 67);

// Types of NaviThreadMsg.
inline constexpr DWORD THREADMSG_EXIT = 1;
inline constexpr DWORD THREADMSG_GPS = 2;
inline constexpr DWORD THREADMSG_SETPOS = 4;
inline constexpr DWORD THREADMSG_SETPOS_PREV = 6;

// A record of the navigation thread's queue, copied by value.
struct NaviThreadMsg {
    DWORD type;
    DWORD unused;
    // THREADMSG_GPS: a GpsFix in the first 32 bytes; THREADMSG_SETPOS(_PREV): a NaviPosRecord.
    BYTE payload[72];
};
static_assert(sizeof(NaviThreadMsg) == 80);
