#pragma once
// The map-matching engine stand-in (MmU.so): snaps fixes to the demo roads of the map-data engine
// and dead-reckons along the matched road while there is no valid fix.
//
// GetRoadInfo: the links within 40 m of the fix are weighed by their distance plus half a metre
// per degree between the fix's heading and the link's direction (either direction of a two-way
// link, the drawn one of a one-way link; heading ignored below 3 km/h). The link of the last
// match is kept while it weighs at most 5 m more than the best (so a crossing or parallel roads do
// not make the car jump). The current record becomes the matched position (the nearest point of
// the link, the link's direction, the fix's speed, the link's key, on link, road kind 1: a road the
// car may be kept on while the fix is lost); the record before it becomes the previous record.
// Road codes A and B are 0. With no link near, the current record is the fix, off any link, road
// kind 0.
//
// SetRoute: the guided route's links (the route manager's 112-byte entries, the map link key at
// 0, entries of length 0 skipped) weigh 5 m less, so that beside a crossing the car stays on its
// route; SetRoute(0, 0, 0) drops the route and every link weighs alike again.
//
// A standing car keeps its link and heading. A slow fix (below 3 km/h) says nothing of the way the
// car faces (a receiver keeps or guesses its course at a standstill), and a standing receiver's fix
// wanders around the car: once a valid fix is slow, the car stands, and while it stands the link
// it was matched on is kept whenever it is within reach (the fix's nearest point on it), in the
// direction matched before. It moves off, matched by its fix's place and course like any moving
// car, as soon as its fixes show it moving:
// - kMoveOffFixes fixes in a row at kSlow or more, each one on from the fix before along its own
//   course by about its speed for the time between them (a wandering fix jumps metres in any
//   direction whatever speed and course it reports);
// - a fix at kSlow or more farther from where the car stopped (the mean of the stand's first
//   kAnchorFixes slow fixes, which does not follow the car) than kSpreadMetres and twice the
//   farthest its slow fixes have wandered from there;
// - a fix at kCreep or more.
// A fix of the last two kinds whose course would turn the car by more than 45 degrees moves it
// only when the next fix moves it too (a lone reading does not turn a standing car).
// A lost fix does not end a stand: the estimate handed back while the fix is lost (valid 0) keeps
// the car standing, where it stopped and how far its fixes wandered, and only breaks a run of
// fixes that went on along their course.
//
// MatchPosition: the current record moved along its heading at its speed for the time given;
// the estimate is written to the fix (position, heading, speed) and kept in the record. A standing
// car is held where it stands at speed 0, whatever speed its last wandering fix reported. 0 when the
// record holds no position yet. An estimate is bounded: from the last measured position (a valid
// fix handed to GetRoadInfo) it goes on for at most kEstimateMs and kEstimateMetres; past either
// bound the car is held where the estimate left it (written to the fix) and 0 is returned: no
// position is estimated any more until a valid fix comes.

#include "EngineModule.h"
#include "modules/IMapData.h"
#include "modules/GpsTypes.h"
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

    // The bounds of an estimate from the last measured position: a short tunnel (1.5 km at
    // 90 km/h takes a minute) is driven through.
    static constexpr DWORD kEstimateMs = 60000;
    static constexpr double kEstimateMetres = 1500;
    // A standing car (see above): fixes below kSlow (tenths of km/h) say nothing of its heading.
    static constexpr int kSlow = 30;
    static constexpr int kCreep = 100;
    static constexpr int kMoveOffFixes = 3;
    static constexpr int kAnchorFixes = 3;
    static constexpr double kSpreadMetres = 40;

private:
    bool OnRoute(const MapLinkKey& key);
    // Whether the car stands at this fix (see above); keeps the standing state.
    bool Standing(const GpsFix& fix);

    bool m_bOpen = false;
    IMapData* m_pMapData = nullptr;
    MapLinkKey m_lastKey{};
    bool m_bHaveLast = false;
    double m_lastBearing = 0;        // degrees: the direction of the last match
    bool m_bStanding = false;        // the car stands (see Standing)
    int m_nAnchor = 0;               // fixes in the mean of where the car stopped
    double m_anchorLon = 0, m_anchorLat = 0;
    double m_spread = 0;             // metres: the farthest a slow fix of the stand lay from there
    int m_nMoving = 0;               // fixes in a row that would move a standing car and turn it
    int m_nProgress = 0;             // fixes in a row that went on along their course
    GpsFix m_prevFix{};              // the valid fix before, with m_bHavePrev
    bool m_bHavePrev = false;
    DWORD m_estimatedMs = 0;         // the estimate since the last measured position
    double m_estimatedMetres = 0;
    std::map<int, int> m_options;
    // The route's links by (parcel, link); set from route control's thread, read on the
    // navigation thread.
    std::mutex m_routeLock;
    std::set<std::pair<DWORD, DWORD>> m_route;
};
