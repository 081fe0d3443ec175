#pragma once
// CRouteSearch (g_RP): route control. It holds the start, the goal and the waypoints the user
// chose, up to three route alternatives planned by the route planner, the route-search thread
// (the RP thread) that plans them, the learned routes and the drive-course points. Screens set
// points and ask for searches; the RP thread runs each queued search, registers its routes with
// the route manager and the display and posts the result to the window that asked; the result
// handler then selects one alternative, which becomes the route that guidance follows.
//
// Files by concern: CRouteSearch.cpp (object, start-up), CRouteSearchPoints.cpp (route points),
// CRouteSearchOptions.cpp (options, planner points, departure time), CRouteSearchThread.cpp (the
// RP thread and its requests), CRouteSearchExec.cpp (search, detour, registration),
// CRouteSearchSelect.cpp (selection, clearing, summaries), CRouteSearchLearn.cpp (learned-route
// records), CRouteSearchFile.cpp (route files).
//
// Locks: m_csQueue guards the RP thread's queue; m_csPoints (recursive) guards the points, the
// route records, their projections and point tables and the learned-route table, and is held by
// every point operation and by a search around each read or write of them.

#include "base/CWorkerThread.h"
#include "base/Geometry.h"
#include "base/PlaceRecord.h"
#include "modules/RouteRecords.h"
#include "nav/CViewArea.h"
#include "nav/LearnedRoutes.h"
#include "platform/Gdi.h"
#include "platform/Sync.h"
#include "platform/Types.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kMaxWaypoints = 20;
inline constexpr int kMaxUserWaypoints = 5;
inline constexpr int kMaxCoursePoints = 15;
inline constexpr int kMaxLearnedRoutes = 256;
inline constexpr int kPlanPoints = 24;
inline constexpr BYTE kNoRoute = 255;

class CRouteSearch {
public:
    CRouteSearch();
    virtual ~CRouteSearch();
    CRouteSearch(const CRouteSearch&) = delete;
    CRouteSearch& operator=(const CRouteSearch&) = delete;

    // ---- Object ----
    void Init();
    // Makes route control the route that guidance and simulated driving follow.
    void InstallGuideRoute();
    void SetExiting(DWORD value) { m_bExiting = value; }

    // ---- Route points ----
    void SetStartPos(const LonLat* p, BYTE origin);
    void SetStartFromPlace(const PlaceRecord* place, BYTE origin);
    void SetStartFromPoint(const RoutePoint* src, BYTE origin);
    void RestoreStart();
    void ClearStart();
    RoutePoint* GetStart() { return &m_ptStart; }
    int GetStartPos(LonLat* out);
    void SetGoalPos(const LonLat* p, DWORD ask, BYTE answer);
    void SetGoalFromPlace(const PlaceRecord* place, DWORD ask, BYTE answer);
    void RPSetGoalFromStruct(const RoutePoint* src);
    int SetGoalName(const char16_t* name);
    void ClearGoal();
    RoutePoint* GetGoal() { return &m_ptGoal; }
    int GetGoalPos(LonLat* out);
    int AddWaypointPos(const LonLat* p, DWORD ask, BYTE answer, BYTE automatic);
    int AddWaypointFromPlace(const PlaceRecord* place);
    int SetWaypointFromPoint(int n, const RoutePoint* src);
    int DeleteWaypoint(int n);
    void ClearWaypoints();
    RoutePoint* GetWaypoint(int n) { return n >= 0 && n < kMaxWaypoints ? &m_ptWaypoint[n] : nullptr; }
    int GetWaypointPos(int n, LonLat* out);
    void ClearAll(DWORD learn);
    const RoutePointProj* GetStartProj();
    const RoutePointProj* GetWaypointProj(int n);
    const RoutePointProj* GetGoalProj();
    void SetCoursePoints(const PlaceRecord* places, int count);

    // ---- Options, planner points, departure time ----
    void FillRouteOption(DWORD type, RouteOption* io);
    static DWORD GetOptionRouteType(const RouteOption& option);
    int BuildRoutePoints(RoutePlanPoint* points, DWORD word1, DWORD word2, int kind);
    int FillPositionRecord(RoutePosRecord* out, LONG defLon, LONG defLat);
    void PrepareTrafficTime(DWORD request);

    // ---- The RP thread and its requests ----
    void StartThread();
    int RequestSearch(HWND reply, DWORD request);
    int RequestDetour(HWND reply);
    // Waits for the route-file reader, then stops the RP thread (its queue dropped).
    void Stop();

    // ---- Search, detour, registration ----
    int SearchDetour();
    int RegisterRoute(RouteRecord* record, int index, RoutePlanPoint* points);
    BYTE FindFreeRouteId();

    // ---- Selection, clearing, summaries ----
    void SetActiveRoute(DWORD index);
    int RouteSelect(DWORD saveRecent, DWORD speak);
    void ClearRoutes(int code);
    int GetRoutesBounds(LONG* bounds);
    int GetRouteSummary(int i, char16_t* length, char16_t* length2, char16_t* time, char16_t* summary1,
                        char16_t* summary2, char16_t* toll, char16_t* entry, char16_t* exit);
    DWORD RouteGetType(DWORD i);
    // What the screens show of route slot i (0-2), read under the route-point lock: the
    // route-search thread publishes a slot whole under it while the window's thread draws.
    struct RouteFigures {
        WORD routeId = kRouteFree;
        DWORD type = 0;
        DWORD time = 0;
        DWORD value8440 = 0;
        RouteOption option{};
    };
    RouteFigures GetRouteFigures(DWORD i);
    static void GetRouteTypeName(DWORD type, char16_t* text);
    int AskAvoidHipass();
    void SaveRecentPlaces();

    // ---- Learned-route records ----
    void LoadLearnedRoutes();
    // The end of a trip. Takes the route-point lock itself around each step and asks the driver
    // without it: the caller must not hold it.
    void AskLearnRoute(DWORD learn);
    void DropLearningRecord();
    // The user ended the guidance: the re-route word (m_nLearnMarker) of the last search goes, so
    // that the next trip's search may follow a learned route again.
    void ClearRerouteWord();
    int GetDepartureTimeWord(DWORD* word);
    static int GetTimeClass(DWORD word);
    static int IsSameRouteKind(DWORD a, DWORD b);
    // Starts a record at index m_nLearnedCount (zeroed; when all are used the oldest is set aside
    // for it, CLearnedRoutes::StartRecord) and returns it.
    LearnedRouteRecord& StartLearnedRecord();
    void RemoveLearnedRecord(int index);
    // Merges the record in progress with the older ones and writes Korea.gsr (then the prompts).
    // Like AskLearnRoute, asks without the route-point lock: the caller must not hold it.
    void SaveSMRT();
    // Writes Korea.gsr without the listed records (ascending indices); the table is not changed:
    // the caller loads the file again. 1 written.
    int RewriteLearnedRoutes(const BYTE* indices, int n);
    LearnedRouteRecord* GetLearnedRoutes(DWORD* count);
    // "<UserData>\\Korea.gsr".
    static std::u16string LearnedRoutesPath();

    // ---- Route files (CRouteSearchFile.cpp) ----
    // 1 when "<UserData>\\Route\\<name>.rp" (".tbt" for a turn-by-turn route) exists; 0 for
    // "최근경로" always.
    int RouteFileExists(const char16_t* name);
    int SaveRouteFile(const char16_t* name);
    // Opens a route file on a reader thread of its own; the result reaches the main window as
    // WR_ROUTE_FILE_DONE. 0 when a load is running already (the new one is refused).
    int LoadRouteFileAsync(const char16_t* path);
    // 1 read and registered, -1 the points read and a new search asked for, 0 failure.
    int LoadRouteFile(const char16_t* path);
    // Reads the route file into scratch records, touching nothing of the route control: true
    // when it is a ".rp" file the planner reads with 2 to 24 points. A file that is not sets the
    // failure text of the message box, as a failed load does.
    bool CheckRouteFile(const char16_t* path);
    // Waits for the reader thread of the last load (shutdown; Stop calls it).
    void JoinRouteFileThread();

    // ---- Heading-rotated view area (CViewArea) ----
    void BuildTrigTables() { m_View.BuildTrigTables(); }
    void SetViewArea(int left, int top, int right, int bottom) { m_View.SetViewArea(left, top, right, bottom); }
    void UpdateViewArea(LONG lon, LONG lat, int heading) { m_View.UpdateViewArea(lon, lat, heading); }
    int ProjectPointToView(LONG lon, LONG lat, POINT* out) const { return m_View.ProjectPointToView(lon, lat, out); }
    // Draws the route ahead in the overview widget's rectangle less inset (UI thread).
    void ProjectPointsToView(const RECT* rect, int inset);

    // ---- Locks ----
    void LockPoints() { EnterCriticalSection(&m_csPoints); }
    void UnlockPoints() { LeaveCriticalSection(&m_csPoints); }
    // Lockable (std::unique_lock) by the route-point lock.
    void lock() { LockPoints(); }
    void unlock() { UnlockPoints(); }
    class PointGuard {
    public:
        explicit PointGuard(CRouteSearch& rp) : m_rp(rp) { m_rp.LockPoints(); }
        ~PointGuard() { m_rp.UnlockPoints(); }
        PointGuard(const PointGuard&) = delete;
        PointGuard& operator=(const PointGuard&) = delete;

    private:
        CRouteSearch& m_rp;
    };

    // ---- Members ----
    // Flags read on other threads than the one that writes them.
    std::atomic<DWORD> m_bSearching{0};
    CWorkerThread m_RPThread;
    RouteRecord m_RouteRecord[3];
    RoutePoint m_ptStart{};
    RoutePoint m_ptGoal{};
    RoutePoint m_ptWaypoint[kMaxWaypoints]{};
    RoutePoint m_ptSavedStart{};
    RoutePointProj m_StartProj[3]{};
    RoutePointProj m_GoalProj[3]{};
    RoutePointProj m_WaypointProj[3][kMaxWaypoints]{};
    RoutePointTable m_PointTable[3]{};
    // The counts and the chosen alternatives are written under m_csPoints and also read, word by
    // word, by the navigation thread and the window's thread without it: atomic words.
    std::atomic<WORD> m_nWaypointCount{0};
    // The route-progress strip: no waypoint figures while set, else each waypoint's distance
    // along the route in metres as its total.
    DWORD m_bNoWaypointFigures = 0;
    DWORD m_adwWaypointDistance[kMaxWaypoints] = {};
    std::atomic<WORD> m_nRouteCount{0};
    std::atomic<BYTE> m_nActiveRoute{kNoRoute};
    std::atomic<BYTE> m_nPrevRoute{kNoRoute};
    BYTE m_bDetourRunning = kNoRoute;
    std::atomic<DWORD> m_bExiting{0};
    RouteOption m_CurOption{kRouteOptionWord1, kRouteOptionWord2};
    // Cleared by the window's thread (a route of its own, another program's request) while a
    // re-route on the route-search thread reads it: an atomic word.
    std::atomic<DWORD> m_bTrafficRoute{0};
    std::atomic<DWORD> m_bBusy{0};
    std::atomic<DWORD> m_bStop{0};
    // Taken from the settings by each search on the route-search thread and by a new goal on the
    // window's thread: an atomic word.
    std::atomic<DWORD> m_bDirectToGoal{0};
    char16_t m_szFileStartName[50]{};
    char16_t m_szFileGoalName[50]{};
    char16_t m_szTrafficTime[13]{};
    SYSTEMTIME m_TrafficTime{};
    // The link the traffic engine's times start from: found by each search on the route-search
    // thread, read by the route summary's departure times on the window's thread: an atomic word.
    std::atomic<DWORD> m_nTrafficLink{0};
    DWORD m_bUserTrafficTime = 0;
    DWORD m_bHighwayGoal = 0;
    LearnedRouteHeader m_LearnedHeader{};
    LearnedRouteRecord m_LearnedRoute[kMaxLearnedRoutes]{};
    // 0..256: a whole table fits (the file stores 32 bits).
    DWORD m_nLearnedCount = 0;
    // The oldest record while a trip's record takes its place in a full table.
    LearnedAside m_LearnedAside;
    BYTE m_nLearnedInUse = 0;
    std::atomic<DWORD> m_bLearnedInUse{0};
    BYTE m_nLearnMarker = 0;
    DWORD m_bGoalRestricted = 0;
    // Kept from the guided route's flags (its goal lies in a time-restricted zone): while set the
    // guidance does not show alert 105.
    DWORD m_bRouteRestricted = 0;
    // Reset at Init; while non-zero the highway-mode picture of the guidance pane is not drawn.
    WORD m_nHighwayModeHold = 0;
    BYTE m_GuideStartRecord[20]{};
    LONG m_ptCourse[kMaxCoursePoints][2]{};
    WORD m_nCourseCount = 0;
    const LONG* m_pRouteShape = nullptr;
    DWORD m_nRouteShapeCount = 0;
    CViewArea m_View;
    HANDLE m_hRouteFileThread = nullptr;
    char16_t m_szRouteFile[260]{};
    // What the route-file reader hands the traffic engine, taken on the window's thread before the
    // reader starts (PrepareRouteFileTraffic): the departure time ("" none) and the map position.
    char16_t m_szRouteFileTime[13]{};
    POINT m_ptRouteFileMap{};

    CRITICAL_SECTION m_csQueue;
    CRITICAL_SECTION m_csPoints;

private:
    static DWORD RPThreadProc(LPVOID param);
    static DWORD RouteFileThreadProc(LPVOID param);
    // The departure time (in traffic modes) and the map position for a route file's load (the
    // window's thread).
    void PrepareRouteFileTraffic();
    // LoadRouteFile's reading, once PrepareRouteFileTraffic ran (the reader thread).
    int ReadRouteFile(const char16_t* path);
    // The learned-route table takes the route-point lock through this.
    class PointLock final : public ILearnedTableLock {
    public:
        explicit PointLock(CRouteSearch& rp) : m_rp(rp) {}
        void Lock() override { m_rp.LockPoints(); }
        void Unlock() override { m_rp.UnlockPoints(); }

    private:
        CRouteSearch& m_rp;
    };
    PointLock m_learnedLock{*this};
    CLearnedRoutes Learned() { return CLearnedRoutes(m_LearnedHeader, m_LearnedRoute, m_nLearnedCount, m_LearnedAside, &m_learnedLock); }
    DWORD RunThread();
    void Enqueue(DWORD command, HWND reply, DWORD request);
    void Broadcast(int event, int value);
    // Route-point helpers.
    void Mark(int index, LONG lon, LONG lat);
    void Cursor(LONG lon, LONG lat);
    void AddressOf(RoutePoint& p);
    int AskHighway(LONG lon, LONG lat, const char16_t* title, const char16_t* text);
    void AskGoalHighway();
    int RefuseWaypoint();
    int TakeBackWaypoint(int n, LONG lon, LONG lat, const std::vector<RoutePoint>* replaced);
    // Execution helpers.
    void ProjectionsFromTable(int route, int pointCount);
    void ReselectGoal(RoutePlanPoint* goal);
    void TraceDeviation(const RoutePlanPoint& start, int deviationKind);
    void EmptyRecords();
    friend int RPExecSync(CRouteSearch* rp, DWORD request);
    friend void SetTrafficTime(CRouteSearch* rp, DWORD modeFlag);
};

// One queued search (RP thread): the route-planner call the request word asks for and the
// registration of its routes. Returns the number of routes, or 0 or below (a failure code).
int RPExecSync(CRouteSearch* rp, DWORD request);
// Hands the departure time to the traffic engine before (mode flag non-zero) and after a search.
void SetTrafficTime(CRouteSearch* rp, DWORD modeFlag);

extern CRouteSearch g_RP;

// Broadcast events route control sends (the application's BM_NOTIFY_* numbers, which live above).
inline constexpr int kNotifyRouteSearchBegin = 1006;
inline constexpr int kNotifyRouteSearchEnd = 1007;
inline constexpr int kNotifyStartSet = 1016;
inline constexpr int kNotifyGoalSet = 1017;
