#pragma once
// The route-guidance engine ("RgU.so"): manoeuvres, voice items, highway facilities, guidance
// options, speed cameras and simulated driving. The navigation thread calls ComputeGuidance,
// the Prepare family and ResetRoute under the module-call lock of g_Modules; every other call is
// made without a lock.
//
// Callers and what they rely on:
// - Module initialisation: SetGuideOption(32, ...) before Open when TPEG is used,
//   SetGuideOption(55, ...), Open (result not looked at), EnableTraffic() unless the traffic mode
//   is 1, GetDataVersion (three bytes: year - 2000, month, count); then the main window pushes
//   every guidance setting with SetGuideOption(id, value).
// - Navigation thread: Update(0, GPS local time); ComputeGuidance fills the 1024-byte "RG DATA"
//   record and two picture ids (65535 = none); IsGuideEvent; PrepareRoute (turn-by-turn routes),
//   PrepareRouteEx (-1 failure, else a guidance handle kept in the route record), PrepareWaypoints,
//   BeginPrepare(handle), ResetRoute, IsGuiding(waypoint index) (non-zero once the waypoint is passed).
// - Route control: SetActiveRoute(a zeroed 20-byte start record), ClearRoute, the route summary
//   readers (GetRouteDistance ... GetRouteValue) after a route was prepared, GetRouteSummaryText.
// - Commands: StopGuidance(0 or 3), StartSimulation, GetNextTurn, SetRoutePois, SetRTMInfo(1),
//   OnTrafficSummary, ResetTotalDistance, camera data (BuildCameraFile, ReloadCameras,
//   ApplyCameras).
// - Route summary: GetSectionCount, then GetSectionInfo into that many zeroed records; the
//   departure table: GetTravelTime after each ITpeg::SetTrafficTime of a departure.
// - Point menus: SetUserCameras(point id & 0xFFFF, lon, lat) after a user point was deleted.
// The navigation records (NaviPosRecord, 72 bytes) are declared in modules/GpsTypes.h; the
// navigation thread fills them.

#include <cstdint>

#include "modules/ModuleIfPair.h"
#include "platform/Types.h"

struct NaviPosRecord;

// Size of the buffer ComputeGuidance fills (the caller clears it first).
inline constexpr int kRgDataSize = 1024;
// The five words GetNextTurn fills.
struct NextTurnRecord {
    DWORD dwWord[5];
};

// The record GetRemaining fills: the remaining minutes to the next waypoint (or the goal) first.
struct RemainingRecord {
    DWORD dwMinutes;
    DWORD dwWord[4];
};
// The record GetTripStats fills: driving minutes, the number of route points and each waypoint's
// distance along the route in metres.
struct TripStatsRecord {
    DWORD dwMinutes;
    DWORD dwPointCount;
    DWORD dwWaypointMetres[5];
    DWORD dwReserved[3];
};
// One row of the turn list (GetTbtList), 152 bytes; its fields are read by the turn list.
struct TbtListRow {
    BYTE bytes[152];
};
static_assert(sizeof(TbtListRow) == 152);
// A facility ahead on the highway (GetHighwayItem), 88 bytes, byte positions as the engine writes.
#pragma pack(push, 1)
struct HighwayItem {
    char16_t szName[20];      // 0, zero-terminated
    WORD wFacility[10];       // 40, the first 0 ends the list
    WORD wReserved60[2];      // 60
    DWORD dwToll;             // 64, won, toll gates only
    WORD wDistance;           // 68, units of 100 m from the vehicle
    BYTE byKind;              // 70: 2 rest area, 3 toll gate, 4..6 final-item kinds, 1 and 7..9 other
    BYTE byReserved71;
    WORD wPicture;            // 72, rest-area picture, 0xFFFF none
    WORD wReserved74;
    DWORD dwId;               // 76, passed back for section speeds and details
    DWORD dwMinutes;          // 80, driving time to the item
    BYTE bySpeed;             // 84, section speed km/h (the pane's row copies)
    BYTE byReserved85[3];
};
#pragma pack(pop)
static_assert(sizeof(HighwayItem) == 88);
// The detail record of a highway item (GetHighwayItemDetail), 160 bytes.
struct HighwayItemDetail {
    BYTE bytes[160];
};
static_assert(sizeof(HighwayItemDetail) == 160);
// Size of the buffer SetActiveRoute fills; its first five words are the waypoints' distances
// along the route in metres (the first 20 bytes are zeroed by the caller).
inline constexpr int kActiveRouteRecordSize = 80;
// Size of each of the two buffers GetGuideVoice fills (voice codes and their parameters).
inline constexpr int kGuideVoiceBufferSize = 256;

// One section of the route as the route summary lists it (GetSectionInfo), 436 bytes. Kinds (low
// five bits of byKind; the high three bits carry a waypoint's number from 0):
enum : BYTE {
    SECTION_POINT = 0,          // a point on the way (a tollgate): the name alone
    SECTION_START = 1,
    SECTION_GOAL = 2,
    SECTION_HIGHWAY = 3,        // between two named points (interchanges, a tollgate)
    SECTION_CITY_HIGHWAY = 4,
    SECTION_NATIONAL = 5,
    SECTION_PROVINCIAL = 6,
    SECTION_ENTRY = 7,          // onto the highway at an interchange: from the road left to the highway
    SECTION_EXIT = 8,           // off the highway at an interchange
    SECTION_WAYPOINT = 9,
    SECTION_CITY_ROAD = 10,     // minor roads (listed only when all are shown): the other name
    SECTION_LOCAL_ROAD = 11,
};
#pragma pack(push, 1)
struct RouteSectionRecord {
    char16_t szName[50];      // 0: the road, interchange, start, goal or waypoint name
    DWORD dwLength;           // 100: metres
    BYTE reserved104[8];
    LONG lon;                 // 112: where the section begins
    LONG lat;                 // 116
    char16_t szFrom[50];      // 120: the named point it begins at (the road left, for 7 and 8)
    BYTE byFromFlag;          // 220: 1 when the section begins at szFrom
    BYTE reserved221;
    char16_t szTo[50];        // 222: the named point it ends at (the road taken, for 7 and 8)
    BYTE byToFlag;            // 322: 1 when the section ends at szTo
    BYTE reserved323;
    char16_t szOther[50];     // 324: the name a minor road is listed by
    BYTE reserved424;
    BYTE byKind;              // 425: SECTION_* | waypoint number << 5
    BYTE reserved426[2];
    BYTE byAvoid;             // 428: 1 = avoid (the summary screen writes it)
    BYTE reserved429[7];
};
#pragma pack(pop)
static_assert(sizeof(RouteSectionRecord) == 436);
// The leg boundaries GetSectionInfo fills: the index of the record that ends each leg (a
// waypoint's, the goal's for the last leg), -1 for legs the route does not have.
inline constexpr int kRouteLegSlots = 6;

// Result codes of BuildCameraFile.
enum : int {
    CAMERA_FILE_BUILT = 1,      // the new file was built
    CAMERA_FILE_INVALID = 2,    // the camera data are invalid
    CAMERA_FILE_NOTHING = 5,    // nothing usable: the source file and the new file are removed
};

class IRouteGuide {
public:
    virtual DWORD GetModuleVersion() = 0;

    // Opens the guidance data: Korea.ggi, Korea.gsb, Korea.gtg, Korea.gea, 0, 2, the GPS data
    // type, the map-data, search pairs, the user-point database handle, the highway-data,
    // route-store pairs, the TPEG pair (null in traffic mode 99), 0.
    virtual DWORD Open(const char16_t* ggi, const char16_t* gsb, const char16_t* gtg, const char16_t* gea,
                       DWORD reserved1, DWORD mode, DWORD gpsDataType, ModuleIfPair* mapData, ModuleIfPair* search,
                       DWORD userPointDb, ModuleIfPair* highwayData, ModuleIfPair* routeManager, ModuleIfPair* tpeg,
                       DWORD reserved2) = 0;
    virtual void Close() = 0;
    // The three data-version bytes of the camera data; the result is the data's kind (0 counted
    // updates, 1 dated updates, other kinds are not shown).
    virtual int GetDataVersion(BYTE version[3]) = 0;
    // A guidance option: id and value (the guidance option menu's items; 10 mobile cameras,
    // 12 child zones, 32 traffic kind, 54 guide mode, 55 traffic guidance).
    virtual void SetGuideOption(int id, int value) = 0;
    virtual void EnableTraffic() = 0;

    // ---- Navigation thread ----
    virtual void Update(int reserved, const SYSTEMTIME* localTime) = 0;
    // Guidance for the current and previous positions into rgData (kRgDataSize bytes, cleared by
    // the caller); pictureA and pictureB receive junction picture ids (preset to 65535).
    virtual int ComputeGuidance(NaviPosRecord* current, NaviPosRecord* previous, int reserved, BYTE* rgData,
                                WORD* pictureA, WORD* pictureB) = 0;
    virtual int IsGuideEvent() = 0;
    // Turn-by-turn route between two projections (start, goal, start, goal, 1). Non-zero success.
    virtual int PrepareRoute(const void* startProj, const void* goalProj, const void* startProj2,
                             const void* goalProj2, int mode) = 0;
    // A planned route: start and goal points, projections, the link list and count, the hold value
    // (900 for a learned route), the Map-section view-value pair, the planner value. -1 failure,
    // else a guidance handle.
    virtual int PrepareRouteEx(const void* startPoint, const void* goalPoint, const void* projections,
                               const void* links, DWORD linkCount, DWORD holdValue, const DWORD viewValues[2],
                               DWORD plannerValue) = 0;
    virtual void PrepareWaypoints(LONG lon, LONG lat, const void* projection, const char16_t* name) = 0;
    virtual void BeginPrepare(int handle) = 0;
    virtual void ResetRoute() = 0;
    // Non-zero once the waypoint of that index is passed (0 while it lies ahead).
    virtual int IsGuiding(int waypoint) = 0;

    // ---- Route control ----
    // Hands the selected route to guidance. record: kActiveRouteRecordSize bytes, the first 20
    // zeroed by the caller; the engine writes the waypoints' distances into its first five words.
    virtual void SetActiveRoute(BYTE* record) = 0;
    virtual void ClearRoute() = 0;
    virtual DWORD GetRouteDistance() = 0;
    virtual DWORD GetRouteTime() = 0;
    virtual DWORD GetRouteToll() = 0;
    // Entry and exit interchange ids of the prepared route (65535 none).
    virtual DWORD GetRouteCountA() = 0;
    virtual DWORD GetRouteCountB() = 0;
    // The route's two summary texts, 64 units each.
    virtual void GetRouteEndNames(char16_t* text1, char16_t* text2) = 0;
    virtual DWORD GetRouteValue() = 0;
    // Spoken summary of the route into buffer; returns its length in bytes (0 none).
    virtual int GetRouteSummaryText(BYTE* buffer, int value) = 0;

    // ---- Commands ----
    virtual void StopGuidance(int mode) = 0;
    virtual void StartSimulation(DWORD word1, DWORD word2) = 0;
    virtual int GetNextTurn(NextTurnRecord* record) = 0;
    virtual void SetRoutePois(const void* options) = 0;
    virtual void SetRTMInfo(int on) = 0;
    virtual void OnTrafficSummary() = 0;
    virtual void ResetTotalDistance() = 0;
    // Builds Korea_TPEG.ggi from the camera data; result codes above.
    virtual int BuildCameraFile(const char16_t* sourcePath, const char16_t* tpegPath, const char16_t* ggiPath,
                                const void* cameraData, DWORD count, const char16_t* outPath) = 0;
    virtual void ReloadCameras() = 0;
    virtual void ApplyCameras() = 0;
    // A user camera (a point of the group "사용자카메라") was deleted: the camera of that point id
    // (its low 16 bits) at that position is no longer announced.
    virtual void SetUserCameras(DWORD pointId, LONG lon, LONG lat) = 0;

    // ---- Route summary ----
    // The number of sections GetSectionInfo fills for the selected route (0 without one).
    virtual int GetSectionCount() = 0;
    // The sections of the selected route, at most count of them, into records (zeroed by the
    // caller): the start (named startName), the roads, interchanges and tollgates in driving
    // order with the waypoints between them, the goal (goalName). legEnds receives kRouteLegSlots
    // boundaries, legCount the number of legs (waypoints + 1), minorRoads 1 when some sections
    // are minor roads (kind 10 and above). Returns the number of records filled.
    virtual int GetSectionInfo(RouteSectionRecord* records, WORD count, const char16_t* startName,
                               const char16_t* goalName, int legEnds[kRouteLegSlots], BYTE* legCount,
                               BYTE* minorRoads) = 0;
    // Minutes to drive the selected route leaving at the departure last told to the traffic
    // engine (ITpeg::SetTrafficTime; live traffic when none): the caller passes two words of the
    // route record (its route value and its leg count), which the engine may use. 0 without a
    // route.
    virtual DWORD GetTravelTime(DWORD routeValue, DWORD legCount) = 0;

    // ---- What the map screen and the guidance display read (empty answers are well formed) ----
    // The value last set for a guidance option (0 when never set).
    virtual int GetGuideOption(int id) = 0;
    // Remaining minutes to the next waypoint or the goal in the record's first word; 1 when filled.
    virtual int GetRemaining(RemainingRecord* record) = 0;
    // Toll of the guided route in won: 0 none, 1 a free time band.
    virtual DWORD GetTollInfo() = 0;
    // Trip statistics of the guided drive; 1 when filled.
    virtual int GetTripStats(TripStatsRecord* record, BYTE* averageKmh, BYTE* maximumKmh, DWORD* metres,
                             int reserved) = 0;
    // The voice items of the pending announcement into two kGuideVoiceBufferSize-byte buffers
    // (codes, parameters); the number of items (0 none). The Ex form gives the second phrase.
    virtual int GetGuideVoice(BYTE* codes, BYTE* parameters) = 0;
    virtual int GetGuideVoiceEx(BYTE* codes, BYTE* parameters, int firstItem, int secondItem, int row) = 0;
    // Row index of the turn list; 1 when the row exists.
    virtual int GetTbtList(TbtListRow* row, int index) = 0;
    // The speed in km/h of the stretch from previous (0 at the first) to item (-1: the link key
    // alone), with the road class of the stretch.
    virtual BYTE GetTbtItem(DWORD previous, DWORD item, BYTE* roadClass) = 0;
    // Highway item index ahead; non-zero when it exists.
    virtual int GetHighwayItem(HighwayItem* item, BYTE index) = 0;
    virtual int GetHighwayItemDetail(DWORD id, HighwayItemDetail* detail) = 0;
    // Re-route and avoid searches.
    virtual void SetRouteRequest(int on) = 0;
    virtual int GetAvoidCount(int a, int b) = 0;
    // 20-byte avoid entries.
    virtual void SetAvoid(const void* entries, int reserved) = 0;
    virtual int BuildAvoidSections(void* avoidList, int sectionChoice) = 0;
    // Room for link entries, null when none is to be had (the engine owns it); modules/RouteAvoidLink.h.
    virtual void* AllocErLinks(int entries) = 0;
    virtual void SetViewMode(int mode) = 0;
    virtual void ClearRtmMarks() = 0;
    // The half-hour call during guided driving.
    virtual void HalfHourTick() = 0;

protected:
    ~IRouteGuide() = default;
};
