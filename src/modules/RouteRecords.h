#pragma once
// The records the route control exchanges with the route planner, the route manager and the
// guidance engine, and the ones it keeps for itself (route points, projections, learned routes).
// Positions are (lon, lat) in 1/360000 degree.
//
// Layouts are fixed: every field sits at the byte the engines and the files expect, checked by
// static_assert. Records without natural padding get explicit reserved fields, always zero, so
// that a whole record may be zero-initialised and compared field by field.
//
// One difference from the 32-bit layout: the route manager writes a native address (the route's
// link list) into RouteRecord at 8200, which takes 8 bytes here. The 4 reserved bytes after the
// interchange ids give way to it, so the fields from 8208 to 8255 sit 4 bytes later, everything
// from 8256 on sits where it always did and the record keeps its 8452 bytes. The address is kept as
// bytes (the record is only 4-aligned) and read and written through LinkList/SetLinkList.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/Types.h"

// ---- Route types (the low half of a request word, and RouteRecord::dwType) ----
enum : DWORD {
    ROUTE_TYPE_RECOMMENDED = 1,
    ROUTE_TYPE_HIGHWAY = 2,
    ROUTE_TYPE_FREE = 3,
    ROUTE_TYPE_SHORTEST = 4,
    ROUTE_TYPE_MY = 5,
    ROUTE_TYPE_RECOMMENDED2 = 6,
    ROUTE_TYPE_TRAFFIC = 7,
    ROUTE_TYPE_DETOUR = 8,
    ROUTE_TYPE_ONLINE = 9,
    ROUTE_TYPE_REROUTE = 23,
};

// High halves of a request word.
inline constexpr DWORD ROUTE_REQ_TWO_ROUTES = 6;   // the type asked plus a type-6 alternative
inline constexpr DWORD ROUTE_REQ_USER_TIME = 20;   // the departure time was chosen by the user
// Added to the reply when the goal lies in a time-restricted zone.
inline constexpr DWORD ROUTE_REPLY_GOAL_RESTRICTED = 0x10000;

// Route request kinds of the main window (m_nRouteRequest) that route control tells apart.
enum : int {
    ROUTE_REQ_DETOUR = 8,
    ROUTE_REQ_LOADED_ROUTE = 103,
    ROUTE_REQ_REROUTE = 23,
    ROUTE_REQ_AVOID_SECTIONS = 104,
    ROUTE_REQ_HIPASS = 107,
};

// Result codes of a search besides the planner's own.
inline constexpr int ROUTE_RESULT_REGISTER_FAILED = -2;
inline constexpr int ROUTE_RESULT_ABORTED = static_cast<int>(0x80000000u);
inline constexpr int ROUTE_RESULT_TOO_LONG = -10000001;

// The default option words.
inline constexpr DWORD kRouteOptionWord1 = 0x8C924924;
inline constexpr DWORD kRouteOptionWord2 = 0x10C;

#pragma pack(push, 1)

// Options of a search: word 1 preferences, traffic weight, timed restrictions, incidents, detour
// kind (bits 29-31); word 2 the kind word (reorder bit 1, bit 2, kind bits 3-5, toll 6-7, road 8-9,
// two further fields 10-11 and 12-13, avoid motorways 14, avoid toll gates 15, avoid hi-pass-only 16).
struct RouteOption {
    DWORD dwWord1;
    DWORD dwWord2;

    bool operator==(const RouteOption&) const = default;
    DWORD Kind() const { return (dwWord2 >> 3) & 7; }
    DWORD DetourKind() const { return dwWord1 >> 29; }
    void SetDetourKind(DWORD k) { dwWord1 = (dwWord1 & 0x1FFFFFFF) | ((k & 7) << 29); }
};
static_assert(sizeof(RouteOption) == 8);

// The car's state handed to the planner.
struct RoutePosRecord {
    LONG lon;
    LONG lat;
    WORD wSpeed;     // tenths of km/h
    WORD wHeading;   // whole degrees
    DWORD dwTime;    // bits 2-7 minute, 8-12 hour, 13-17 day, 18-21 month, 22-31 year - 2000
    DWORD dwWeekday; // one bit among 10-17
};
static_assert(sizeof(RoutePosRecord) == 20);

// One route point handed to the planner (arrays of 24: start, waypoints, goal).
struct RoutePlanPoint {
    DWORD dwLinkKey[3];         // 0
    LONG lon;                   // 12
    LONG lat;                   // 16
    BYTE reserved20[32];        // 20
    DWORD dwFlags;              // 52: side bits 16-17, automatic 13, direct-to-goal 18-21, highway 22-23
    RouteOption option;         // 56
    BYTE byCourseCount;         // 64 (goal only)
    BYTE reserved65[3];         // 65
    LONG course[15][2];         // 68 (goal only)
    LONG selected[2];           // 188 (goal only, written by the planner)

    void InitFromLink(DWORD key1, DWORD key2, DWORD key3, DWORD sideBits, LONG lonIn, LONG latIn);
    void InitAt(LONG lonIn, LONG latIn);
};
static_assert(sizeof(RoutePlanPoint) == 196);
static_assert(offsetof(RoutePlanPoint, dwFlags) == 52);
static_assert(offsetof(RoutePlanPoint, course) == 68);
static_assert(offsetof(RoutePlanPoint, selected) == 188);

inline constexpr DWORD kPlanPointFlags = 0x00D20000;

inline void RoutePlanPoint::InitAt(LONG lonIn, LONG latIn)
{
    std::memset(this, 0, sizeof *this);
    lon = lonIn;
    lat = latIn;
    dwFlags = kPlanPointFlags;
    option = {kRouteOptionWord1, kRouteOptionWord2};
}

inline void RoutePlanPoint::InitFromLink(DWORD key1, DWORD key2, DWORD key3, DWORD sideBits, LONG lonIn, LONG latIn)
{
    InitAt(lonIn, latIn);
    dwLinkKey[0] = key1;
    dwLinkKey[1] = key2;
    dwLinkKey[2] = key3;
    dwFlags = (dwFlags & ~0x30000u) | ((sideBits & 3) << 16);
}

// One route point handed to the route manager at registration.
struct RouteMgrPoint {
    LONG lon;        // 0: mark position
    LONG lat;
    DWORD dwValue;   // 8: the point-table value
    LONG projLon;    // 12: written by the route manager
    LONG projLat;
    WORD wShapeIndex; // 20: written by the route manager
};
static_assert(sizeof(RouteMgrPoint) == 22);

// The departure-time and learned-route records of Korea.gsr.
struct LearnedRouteHeader {
    DWORD dwMagic;   // 42
    DWORD dwReserved;
    DWORD dwCount;
};
static_assert(sizeof(LearnedRouteHeader) == 12);

struct LearnedRoutePoint {
    LONG lon;
    LONG lat;
    DWORD dwFlags; // bit 0: the re-route there left the route by choice
};

struct LearnedRouteRecord {
    DWORD dwTime;                  // 0: time word
    BYTE byCountClass;             // 4: bits 0-4 point count, 5-7 time class
    BYTE reserved5[3];
    LearnedRoutePoint point[20];   // 8: start, goal, deviation points
    BYTE bySaved;                  // 248: bit 0 saved
    BYTE reserved249[3];
    RouteOption option;            // 252

    int PointCount() const { return byCountClass & 0x1F; }
    void SetPointCount(int n) { byCountClass = static_cast<BYTE>((byCountClass & 0xE0) | (n & 0x1F)); }
    int TimeClass() const { return byCountClass >> 5; }
    void SetTimeClass(int c) { byCountClass = static_cast<BYTE>((byCountClass & 0x1F) | ((c & 7) << 5)); }
};
static_assert(sizeof(LearnedRouteRecord) == 260);

#pragma pack(pop)

// A route point (start, goal or waypoint). Natural alignment; the two gaps are explicit fields.
struct RoutePoint {
    LONG markLon;
    LONG markLat;
    LONG searchLon;
    LONG searchLat;
    DWORD dwLinkKey[3];
    BYTE byHighway;   // 1: the user said the point is on a (city) highway
    BYTE bySide;      // two bits handed to the planner with the link key
    BYTE byValid;
    BYTE byOrigin;    // start: 1 explicit, 0 implicit
    BYTE byAutomatic; // waypoint: 1 from a learned or loaded route
    BYTE reserved33;
    char16_t szName[50];
    char16_t szAddr[50];
    WORD reserved234;
    DWORD dwCategory;
    DWORD dwFlags;
    DWORD dwAddrCode;

    // A link key is present when its first u16 is non-zero.
    bool HasLinkKey() const { return (dwLinkKey[0] & 0xFFFF) != 0; }
    bool operator==(const RoutePoint&) const = default;
};
static_assert(sizeof(RoutePoint) == 248);
static_assert(offsetof(RoutePoint, szName) == 34);
static_assert(offsetof(RoutePoint, dwCategory) == 236);

// The projection of a route point on one route alternative.
struct RoutePointProj {
    LONG lon;
    LONG lat;
    DWORD dwValue;
    DWORD dwShapeIndex;
    bool operator==(const RoutePointProj&) const = default;
};
static_assert(sizeof(RoutePointProj) == 16);

// The planner's value per route point: start, 20 waypoints, goal.
struct RoutePointTable {
    DWORD dwValue[22];
};
static_assert(sizeof(RoutePointTable) == 88);

inline constexpr DWORD kRouteLinkDataSize = 8192;
inline constexpr WORD kRouteFree = 255;

#pragma pack(push, 4)
// One route alternative; the engines write into it.
struct RouteRecord {
    DWORD dwHead[2];                  // 0: written by the planner
    BYTE linkData[kRouteLinkDataSize]; // 8: written by the planner
    BYTE linkListAddr[8];             // 8200: the route manager's link list (native address)
    DWORD dwLinkCount;                // 8208: written by the planner; non-zero: the slot holds a route
    WORD wLinkBufferSize;             // 8212: 8192 before registration, then the links registered
    WORD reserved8214;
    LONG bounds[4];                   // 8216: min lon, min lat, max lon, max lat
    DWORD dwLength;                   // 8232: metres
    DWORD dwTime;                     // 8236
    DWORD dwToll;                     // 8240: won
    RouteOption option;               // 8244
    WORD wEntryIc;                    // 8252: 65535 none
    WORD wExitIc;                     // 8254
    DWORD dwLength2;                  // 8256
    char16_t szSummary1[40];          // 8260
    char16_t szSummary2[40];          // 8340
    DWORD dwType;                     // 8420
    LONG startPos[2];                 // 8424
    WORD wRouteId;                    // 8432: 0..2, 255 free
    BYTE byTurnByTurn;                // 8434
    BYTE reserved8435;
    DWORD dwGuideHandle;              // 8436
    DWORD dwValue8440;                // 8440
    DWORD dwFlags;                    // 8444: bit 2 learned route followed, bit 3 goal restricted
    DWORD dwHipass;                   // 8448

    void* LinkList() const
    {
        void* p;
        std::memcpy(&p, linkListAddr, sizeof p);
        return p;
    }
    void SetLinkList(void* p) { std::memcpy(linkListAddr, &p, sizeof p); }
    // Zero-filled with the route id 255.
    void Empty()
    {
        std::memset(this, 0, sizeof *this);
        wRouteId = kRouteFree;
    }
};
#pragma pack(pop)
static_assert(sizeof(void*) <= 8);
static_assert(sizeof(RouteRecord) == 8452);
static_assert(offsetof(RouteRecord, dwLinkCount) == 8208);
static_assert(offsetof(RouteRecord, option) == 8244);
static_assert(offsetof(RouteRecord, dwLength2) == 8256);
static_assert(offsetof(RouteRecord, dwType) == 8420);
static_assert(offsetof(RouteRecord, wRouteId) == 8432);
static_assert(offsetof(RouteRecord, dwValue8440) == 8440);
static_assert(offsetof(RouteRecord, dwHipass) == 8448);

// RouteRecord flags.
inline constexpr DWORD ROUTE_FLAG_LEARNED = 1u << 2;
inline constexpr DWORD ROUTE_FLAG_GOAL_RESTRICTED = 1u << 3;

// The route-search thread's queue record (80 bytes, the worker queue's size).
struct RPThreadMsg {
    DWORD dwCommand;
    DWORD dwUnused;
    HWND hReply;
    DWORD dwRequest;
    BYTE reserved[80 - 12 - sizeof(HWND)];
};
static_assert(sizeof(RPThreadMsg) == 80);

enum : DWORD {
    RPCMD_EXIT = 1,
    RPCMD_SEARCH = 5,
    RPCMD_DETOUR = 7,
};
