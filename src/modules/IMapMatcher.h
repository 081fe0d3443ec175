#pragma once
// The map-matching engine ("MmU.so"): puts GPS fixes on the road links and estimates the
// position without a fix. Called from the navigation thread only (and SetRoute from the route
// control).
//
// Callers and what they rely on:
// - Module initialisation: Open(map-data pair, route-store pair, GPS data type, 0) non-zero
//   success, then SetOption(18, 0).
// - Navigation thread: MatchPosition(current record, last fix out, elapsed ms) estimates the
//   position into the fix without a valid fix (0 = no estimate); GetRoadInfo(fix, 0, current,
//   previous) updates both records and returns road codes A (bits 0..7) and B (bits 8..15).
// - Route control: SetRoute(link count, link list, turn-by-turn) when guidance starts,
//   SetRoute(0, 0, 0) when routes are cleared.
// NaviPosRecord (72 bytes) and the fix record (GpsFix) are declared in modules/GpsTypes.h, beside
// the interfaces that take them; the navigation thread fills them.

#include "modules/ModuleIfPair.h"
#include "platform/Types.h"

struct NaviPosRecord;

class IMapMatcher {
public:
    virtual DWORD GetModuleVersion() = 0;

    virtual DWORD Open(ModuleIfPair* mapData, ModuleIfPair* routeManager, DWORD gpsDataType, DWORD reserved) = 0;
    virtual void Close() = 0;
    virtual void SetOption(int id, int value) = 0;
    // Estimates the position into fix (longitude, latitude, heading-speed word) from the current
    // record and the time since the last fix. Non-zero when an estimate was made.
    virtual int MatchPosition(NaviPosRecord* current, void* fix, DWORD elapsedMs) = 0;
    // Road codes of the fix: A in bits 0..7, B in bits 8..15; updates current and previous.
    virtual DWORD GetRoadInfo(const void* fix, int reserved, NaviPosRecord* current, NaviPosRecord* previous) = 0;
    virtual void SetRoute(DWORD linkCount, const void* links, int turnByTurn) = 0;

protected:
    ~IMapMatcher() = default;
};
