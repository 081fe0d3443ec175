#pragma once
// The map-data engine ("DalU.so"): the map database Korea.gma with its parcels, links,
// administrative districts and data cache. Every other engine that reads the map is handed this
// engine's ModuleIfPair when it is opened.
//
// Callers and what they rely on:
// - Module initialisation: Open, GetDataVersion; start-up: SetCacheLimit(0x300000, 0x300000).
// - Navigation thread: GetParcelKey (level 7), GetCacheUsage, ClearCacheAll(1), LoadNearParcels and
//   ReleaseNearParcels around each new parcel.
// - Route search: SetSearchLock(1) at the start of a search and (0) at every end; FindNearLinks,
//   GetLinkAttributes and GetLinkInfo to find the traffic link near the start; ClearCacheAll(1)
//   around each planner call.
// - Menus and the map screen: ClearCacheAll(1) when a menu opens.
// - Address look-ups: GetAdminCode and GetAdminName (position -> district code -> name);
//   FindNearestLink(7, position, 500000, link, 0x8001) and GetLinkAttributes for "near a
//   highway" (road class byte 36: 0 highway, 1 city highway).
// - Junction views: GetScaleRecord (level 7) and GetMapUnits, FindNearestLink(7, junction, 1000,
//   link, 0x8008) and GetLink for the approach, BeginAreaQuery (kind 0x24) and its walk,
//   GetPoisInRadius (kind 3), GetLinkShape, GetNextLink and GetLinkAttributes.
// - Photo and traffic menus: GetCoordinateInfo, the map's bounds, before a photo's or an
//   incident's position is shown on the map (a position outside them is refused).
// Units: positions in 1/360000 degree (Bessel); radii in the engine's own unit (millimetres).

#include <cstdint>

#include "base/Geometry.h"
#include "platform/Types.h"

// The 12 bytes that name a link; records about a link start with them.
struct MapLinkKey {
    DWORD dwParcel;  // parcel id
    DWORD dwLink;    // link index inside the parcel
    DWORD dwExtra;   // engine's own (direction bits, version)
};
static_assert(sizeof(MapLinkKey) == 12);

// One link found near a position (FindNearestLink, and the 24-byte entries of FindNearLinks).
struct MapLink {
    MapLinkKey key;    // 0
    LonLat nearest;    // 12, nearest point of the link to the position
    DWORD dwDistance;  // 20, distance to it in metres
};
static_assert(sizeof(MapLink) == 24);

// The attribute record of a link: the caller copies the key in, GetLinkAttributes fills the rest.
struct MapLinkAttributes {
    MapLinkKey key;        // 0, given
    LonLat start;          // 12
    LonLat end;            // 20
    DWORD dwLength;        // 28, metres
    BYTE byFlags;          // 32: bit 0 one-way (start to end only)
    BYTE byLanes;          // 33
    BYTE bySpeedLimit;     // 34, km/h, 0 none
    BYTE byFacility;       // 35: 0 none, 1 interchange, 2 rest area, 3 tollgate, 4 junction
    BYTE byRoadClass;      // 36: 0 highway, 1 city highway, 2 national, 3 provincial, 4 city, 5 local
    BYTE reserved37[3];
    DWORD dwRoadNameId;    // 40
    char16_t szRoadName[24]; // 44
};
static_assert(sizeof(MapLinkAttributes) == 92);

// The 8-byte key of a map parcel.
struct MapParcelKey {
    DWORD dwLevel;
    DWORD dwParcel;
};

// An area in map coordinates: left/right are longitudes, top/bottom latitudes (top > bottom).
struct MapArea {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// The scale record of a map level at a position (GetScaleRecord). The x and y scales are two
// words of the scale block: a word with its high bit set holds the scale in its low 15 bits, any
// other word the scale / 100. Optional blocks before the scale block are announced by flags:
// 0x8000 two words, 0x1000 one word, 0x800 one word; 0x400 says a scale block is present.
struct MapScaleRecord {
    WORD wFlags;
    WORD wWords[8];
};
static_assert(sizeof(MapScaleRecord) == 18);

// A link's geometry (GetLink): its two end points and, for each end, the direction in which the
// link leaves that end, in units of 2 degrees (0 north, clockwise, 0..179).
struct MapLinkRecord {
    MapLinkKey key;
    LonLat start;
    LonLat end;
    BYTE byStartDir;
    BYTE byEndDir;
    BYTE byRoadClass;
    BYTE reserved;
};
static_assert(sizeof(MapLinkRecord) == 32);

// An area feature (NextAreaFeature): its outline and, when the engine has them, one value per
// edge (edge i runs from point i to point i + 1; an edge whose value differs from the one before
// is a shore or a border). The points and values stay the engine's until ReleaseAreaFeature and
// FreeEdgeFlags.
struct MapAreaFeature {
    int nKind;
    int nPointCount;
    const LonLat* pPoints;
    BYTE* pEdgeFlags; // null: no edge values
};

// A point of interest found around a position (GetPoisInRadius), 48 bytes.
struct MapPoiRecord {
    LonLat pos;          // 0
    DWORD dwKind;        // 8: icon kind (frame + 1 of the mark strip); 999 a label without icon
    char16_t szLabel[18]; // 12
};
static_assert(sizeof(MapPoiRecord) == 48);

// The map's bounds (GetCoordinateInfo): the least and greatest longitude and latitude the data
// covers, in 1/360000 degree.
struct MapCoordinateInfo {
    LONG minLon;
    LONG minLat;
    LONG maxLon;
    LONG maxLat;
};
static_assert(sizeof(MapCoordinateInfo) == 16);

// The text capacity GetAdminName writes (units, with the terminator).
inline constexpr int kAdminNameUnits = 50;

class IMapData {
public:
    virtual DWORD GetModuleVersion() = 0;

    // Opens the map database. Returns exactly 1 on success, otherwise an error number that the
    // system shows ("...[%d]"). flags: 0.
    virtual int Open(const char16_t* path, DWORD flags) = 0;
    virtual void Close() = 0;
    virtual DWORD GetDataVersion() = 0;

    // ---- Cache ----
    // The two limits of the data cache in bytes.
    virtual void SetCacheLimit(DWORD limit1, DWORD limit2) = 0;
    // Drops every cached parcel (mode 1 is what every caller passes).
    virtual void ClearCacheAll(int mode) = 0;
    // Bytes held by the cache now.
    virtual DWORD GetCacheUsage() = 0;
    // 1 while a route search reads the map, 0 after; the engine keeps the parcels of the search.
    virtual void SetSearchLock(int locked) = 0;

    // ---- Parcels ----
    // The parcel of the given level that holds the position: its key and its area. 1 found, 0 not.
    virtual int GetParcelKey(int level, const LonLat* position, MapArea* area, MapParcelKey* key) = 0;
    // Loads the parcels around the given one; the handle is given back to ReleaseNearParcels.
    // Null when nothing could be loaded.
    virtual void* LoadNearParcels(const MapParcelKey* key, const MapArea* area) = 0;
    virtual void ReleaseNearParcels(void* handle) = 0;

    // ---- Administrative districts ----
    // The code of the district (시/구/동) that holds the position; 0 when none.
    virtual DWORD GetAdminCode(const LonLat* position) = 0;
    // The full name of the district code ("시 구 동") into name (kAdminNameUnits units). 0 when the
    // code names no district (name is then empty), else the length.
    virtual int GetAdminName(DWORD code, char16_t* name) = 0;

    // ---- Links ----
    // The link nearest to the position within radius whose kind matches. kind: 7 every road;
    // flags: 0x8001 (the engine's). 1 found (link filled), 0 none.
    virtual int FindNearestLink(int kind, const LonLat* position, DWORD radius, MapLink* link, DWORD flags) = 0;
    // Links near the position within radius, nearest first, at most maxLinks of them into links.
    // The route search passes (7, start, 100000, a buffer of 1000 entries, 10, 0, 6, 1).
    // Returns the number written.
    virtual int FindNearLinks(int kind, const LonLat* position, DWORD radius, MapLink* links, int maxLinks,
                              int option1, int option2, int option3) = 0;
    // Fills the record whose key the caller set. 1 done, 0 unknown link.
    virtual int GetLinkAttributes(MapLinkAttributes* record) = 0;
    // The traffic link id of the link in one direction (1 forward, 0 backward); 0 none.
    virtual DWORD GetLinkInfo(const MapLinkKey* key, int direction) = 0;
    // The map data's notice text (its rights statement) in the device code page (CP949),
    // zero-terminated; null when the data has none.
    virtual const char* GetMapNoticeText() = 0;
    // The map's bounds into info. 1 filled; 0 when no map is open (info is then zeroed).
    virtual int GetCoordinateInfo(MapCoordinateInfo* info) = 0;

    // ---- Junction views ----
    // The scale record of the level at the position; null when none. Give it back with
    // ReleaseNearParcels.
    virtual const MapScaleRecord* GetScaleRecord(int level, const LonLat* position) = 0;
    // The map units of the level (the denominators of the scales). 1 known, 0 not.
    virtual int GetMapUnits(int level, int* unitX, int* unitY) = 0;
    // The geometry of the link whose key the caller gives. 1 done, 0 unknown link.
    virtual int GetLink(const MapLinkKey* key, MapLinkRecord* record) = 0;
    // The shape of the link from its start to its end, at most maxPoints points. Returns the
    // number of points written, 0 for an unknown link; needed > maxPoints when the buffer is short
    // (nothing is written then).
    virtual int GetLinkShape(const MapLinkKey* key, LonLat* points, int maxPoints, int* needed) = 0;
    // The link that continues the given one beyond its end (forward != 0) or its start; its key
    // and, in forward, whether it is followed from its start (1) or its end (0). 1 found, 0 none.
    virtual int GetNextLink(const MapLinkKey* key, int* forward, MapLinkKey* next) = 0;
    // Area features of the kind (0x24: land use and water) within radius of the position. The
    // query is walked with NextAreaFeature (1 a feature, 0 the end) and closed with EndAreaQuery.
    virtual void* BeginAreaQuery(int level, const LonLat* position, DWORD radius, int kind) = 0;
    virtual int NextAreaFeature(void* query, MapAreaFeature* feature) = 0;
    virtual void ReleaseAreaFeature(void* query, MapAreaFeature* feature) = 0;
    virtual void FreeEdgeFlags(MapAreaFeature* feature) = 0;
    virtual void EndAreaQuery(void* query) = 0;
    // Points of interest of the kind (3: every place) within radius of the position, nearest
    // first, at most maxRecords. Returns the number written.
    virtual int GetPoisInRadius(int level, const LonLat* position, DWORD radius, MapPoiRecord* records,
                                int maxRecords, int kind) = 0;

protected:
    ~IMapData() = default;
};
