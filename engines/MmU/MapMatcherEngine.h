#pragma once
// The map-matching engine stand-in (MmU.so): snaps fixes to the demo roads of the map-data engine
// and dead-reckons along the matched road while there is no valid fix.
//
// GetRoadInfo: the links within 40 m of the fix are weighed by their distance plus half a metre
// per degree between the fix's heading and the link's direction (either direction of a two-way
// link, the drawn one of a one-way link; heading ignored below 3 km/h). The link of the last
// match is kept while it weighs at most 5 m more than the best (so a crossing or parallel roads do
// not make the car jump). The current record becomes the matched position (the nearest point of
// the link, the link's direction, the fix's speed, the link's key, on link, its road class as the
// road kind); the record before it becomes the previous record. Road codes A and B are 0. With
// no link near, the current record is the fix, off any link.
//
// SetRoute: the guided route's links (the route manager's 112-byte entries, the map link key at
// 0, entries of length 0 skipped) weigh 5 m less, so that beside a crossing the car stays on its
// route; SetRoute(0, 0, 0) drops the route and every link weighs alike again.
//
// MatchPosition: the current record moved along its heading at its speed for the time given;
// the estimate is written to the fix (position, heading, speed) and kept in the record. 0 when the
// record holds no position yet.

#include "EngineModule.h"
#include "modules/IMapData.h"
#include "modules/IMapMatcher.h"
#include <map>
#include <mutex>
#include <set>
#include <utility>

class MapMatcherEngine final : public IMapMatcher {
public:
    DWORD GetModuleVersion() override { return 0x00070100; }
    DWORD Open(ModuleIfPair* mapData, ModuleIfPair* routeManager, DWORD gpsDataType, DWORD reserved) override;
    void Close() override;
    void SetOption(int id, int value) override;
    int MatchPosition(NaviPosRecord* current, void* fix, DWORD elapsedMs) override;
    DWORD GetRoadInfo(const void* fix, int reserved, NaviPosRecord* current, NaviPosRecord* previous) override;
    void SetRoute(DWORD linkCount, const void* links, int turnByTurn) override;

private:
    bool OnRoute(const MapLinkKey& key);

    bool m_bOpen = false;
    IMapData* m_pMapData = nullptr;
    MapLinkKey m_lastKey{};
    bool m_bHaveLast = false;
    std::map<int, int> m_options;
    // The route's links by (parcel, link); set from route control's thread, read on the
    // navigation thread.
    std::mutex m_routeLock;
    std::set<std::pair<DWORD, DWORD>> m_route;
};
