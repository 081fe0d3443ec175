#pragma once
// CNavi (g_Navi): the navigation thread. Every position of the car reaches it as a NaviThreadMsg
// in its queue: GPS fixes from the reader and from other programs, simulated positions from
// simulated driving. The queue holds at most three records under the queue lock: a simulated
// record is dropped while anything waits, a full queue drops its oldest record together with the
// new one, and after each handled record the thread drops a backlog of three or more whole.
//
// It also keeps the ring of eight guidance snapshots that the guidance step fills and the
// guidance viewers copy out.

#include "base/CWorkerThread.h"
#include "base/Geometry.h"
#include "nav/CPushSender.h"
#include "nav/CRGData.h"
#include "nav/GuideRecords.h"
#include "modules/GpsTypes.h"
#include "platform/Sync.h"
#include "platform/Types.h"

#include <atomic>
#include <cstdint>

inline constexpr std::int32_t kDefaultCarLon = 45728150;
inline constexpr std::int32_t kDefaultCarLat = 13504650;
inline constexpr int kRGDataRing = 8;
// Shape points of one link held by simulated driving.
inline constexpr int kDriveMaxPoints = 1024;

class CNavi;
struct GuideHostState;
// The guidance step (route guidance of the navigation thread) run for a position that passes the
// guidance gate; installed by the guidance side, none by default.
using GuidanceStep = void (*)(CNavi& navi);

class CNavi {
public:
    CNavi();
    virtual ~CNavi();
    CNavi(const CNavi&) = delete;
    CNavi& operator=(const CNavi&) = delete;

    // Start-up, once the engines are open: the car position from the map display (or the
    // default), the car mark placed there, the map following the car.
    void Init();
    void StartThread();
    // Empties the queue, sets the stop flag and waits for the thread (30 polls, then terminated).
    void Stop();
    void SetGuidanceStep(GuidanceStep step) { m_pfnGuidanceStep = step; }

    // Queues one record (see the class comment for the drop rules).
    void PosUpdate(const NaviThreadMsg& msg, int simulated);
    int IsQueueEmpty();
    int QueueCount();

    // A copy of the data block of the current snapshot, taken under the snapshot's lock (a reset
    // on another thread clears the block in place); false when there is none or it is not valid.
    bool CopyCurRGData(BYTE* out);
    // Publishing a guidance step: the next element of the ring is cleared and the record decoded
    // into it, then the index moves on to it (7 wraps to 0). Returns that element.
    CRGData& PublishRGData(const BYTE* record, std::size_t size = CRGData::kRecordSize);
    CRGData& RGData(int index) { return m_RGData[index]; }
    int CurRGIndex() const { return m_nCurRGData.load(); }

    // ---- Guidance (CNaviGuidance.cpp) ----
    // The guidance step for one handled position (navigation thread).
    void RGExec();
    // Prepares the engines for the active route: start 0 prepares the route for guidance, start 1
    // starts guidance on it (turnByTurn: the route belongs to a turn-by-turn file). 1 done, -2
    // failure (the routes are dropped), kRGPrepareAborted while the program exits.
    int RGPrepare(int start, int turnByTurn);
    static constexpr int kRGPrepareAborted = static_cast<int>(0x80000000u);
    // Drops the guidance state when the route is cancelled (any thread).
    void ResetGuidance();
    void UpdateNextWaypoint();
    void NotifyAdminChange();
    void SendRgInfo();
    void SendNaviInfo();
    void SendPosRecord();
    // Lowers the start gate by one (the end of the start-up, the first-fix count-down).
    void LowerStartGate();
    // A copy of the current position record as the navigation thread last finished it (any thread):
    // where a re-route starts from.
    NaviPosRecord GetCurrentPosition();
    // Hands a copy of the current position record to the other threads (GetCurrentPosition): the
    // navigation thread once the record is matched.
    void PublishCurrentPosition();
    // Sets the pane cursors to -1 (the map screen asks the guidance step to decide the pane again);
    // plain atomic stores, any thread.
    void ResetPaneCursors();
    // Waits until every pushed record was sent (tests).
    bool WaitPushIdle(DWORD ms) { return m_Push.WaitIdle(ms); }

    // ---- Simulated driving (CNaviDrive.cpp) ----
    // Puts the virtual car on the start projection of the active route. 1 ready, 0 not possible.
    int DriveInit();
    // Advances the virtual car by mm along the route. 1 moved, 0 the route ends.
    int DriveAdvance(DWORD mm);
    // The record of the current virtual position.
    void GetDrivePoint(NaviPosRecord* record);
    // Places the car at metres along the route and shows it (direct: on the map only).
    void DriveSeek(DWORD metres, int direct);
    // Clears the simulated point (the simulation stopped).
    void ClearDrivePoint();
    // Distance driven along the route by simulated driving, millimetres.
    DWORD DrivenDistance() const { return m_Drive.routeDriven; }
    bool IsDriveReady() const { return m_Drive.ready; }

    CWorkerThread m_NaviThread;
    GpsFix m_LastFix{};
    // The car position: written by the navigation thread, read by the window's thread.
    std::atomic<std::int32_t> m_nCarLon{kDefaultCarLon};
    std::atomic<std::int32_t> m_nCarLat{kDefaultCarLat};
    DWORD m_dwCarHeadingSpeed = 0;
    NaviPosRecord m_CurPos{};
    NaviPosRecord m_PrevPos{};
    CRGData m_RGData[kRGDataRing];
    std::atomic<int> m_nCurRGData{-1};
    // The speed an estimate carries the car on at while the fix is lost (0 after a fix at 5.0 km/h
    // or less), and what it was judged by: the last speed taken (-1: none yet), that fix's time of
    // day and arrival tick, the fixes refused since and the speed of the last of them.
    std::int16_t m_nLastSpeed = 0;
    int m_nValidSpeed = -1;
    std::int32_t m_nValidTime = 0;
    DWORD m_dwValidTick = 0;
    int m_nRefused = 0;
    int m_nRefusedSpeed = 0;
    BYTE m_nRoadCodeA = 0;         // road codes of the map matcher's last answer
    BYTE m_nRoadCodeB = 0;
    DWORD m_dwMarkValue[2] = {};   // the car mark's values from the last snapshot that had them
    // The guidance step of every position that passes the gate (RGExec; tests may replace it).
    GuidanceStep m_pfnGuidanceStep = [](CNavi& navi) { navi.RGExec(); };
    std::atomic<DWORD> m_bStop{0};
    CRITICAL_SECTION m_csQueue;

    // Guidance state: written by the guidance step on the navigation thread and reset by
    // preparation and ResetGuidance on other threads, always under m_csGuide.
    std::atomic<int> m_nStartGate{2};  // guidance runs when 0 (or while simulating)
    int m_nLastEventKind = -1;
    // Junction view, picture A, picture B, pane kind of the pane shown last, and 1 when it was a
    // real-picture junction; -1 none.
    // Atomic words: the map screen sets them to -1 from the UI thread without the lock, to make the
    // guidance step decide the pane again.
    std::atomic<int> m_nPaneCursor[5] = {-1, -1, -1, -1, -1};
    // Set to 1 by the map screen: the guidance step decides the pane again at its next cycle and
    // clears it.
    std::atomic<BYTE> m_bPaneRecheck{0};
    std::int32_t m_nLanePoint[2] = {};
    DWORD m_dwLaneValue = 0;
    DWORD m_bRerouteReserved = 0;
    // The next waypoint still to reach (-1: none): the route-progress strip and the map menu read
    // it on the window's thread while the guidance step sets it, so it is an atomic word.
    std::atomic<int> m_nNextWaypoint{-1};
    DWORD m_dwTrafficSummary = 0;
    std::int32_t m_nRtmPos[2] = {};
    DWORD m_dwTouristItem = 0;
    WORD m_wGuideImage = 0;
    BYTE m_bFreeRoadPane = 0;
    DWORD m_dwProvince = 0;
    RgInfoRecord m_RgInfo{};
    NaviInfoRecord m_NaviInfo{};
    CRITICAL_SECTION m_csGuide;

    // Simulated driving state: written on the UI thread (start, step, seek) and by preparation;
    // the navigation thread only receives copies in its queue records.
    struct DriveState {
        bool ready = false;
        int linkIndex = 0;              // current link of the route's link list
        BYTE key[12] = {};              // link key and id of the link being driven
        BYTE direction = 0;             // non-zero: along the link's digitised direction
        BYTE roadKind = 0;
        BYTE linkAttr = 0;
        int pointCount = 0;
        LonLat points[kDriveMaxPoints];
        std::int16_t heights[kDriveMaxPoints];
        int shapeIndex = 0;             // current segment starts at points[shapeIndex]
        bool shifted = false;           // the shape was given an extra first point
        LonLat pos{};                   // the car
        double startPos[2] = {};        // the start position
        double height = 0;
        WORD bearing = 0;               // tenths of a degree
        std::int16_t slope = 0;
        DWORD segDriven = 0, segLength = 0; // mm
        DWORD linkDriven = 0;           // mm driven on the link
        DWORD linkSpeed = 0;            // the link's speed value x 1000
        DWORD firstLinkRest = 0;        // metres left of the first link at the start
        DWORD seek = 0;                 // the last seek distance x 1000
        DWORD routeDriven = 0;          // mm driven along the route
        int goalLink = -1;              // goal projection: link, shape index, position
        int goalShape = 0;
        LonLat goalPos{};
        bool onGoalSeg = false;         // the current segment ends at the goal projection
    };
    DriveState m_Drive;

private:
    struct ThreadState; // the locals that live as long as the thread
    static DWORD NaviThreadProc(LPVOID param);
    DWORD Run();
    void HandleRecord(const NaviThreadMsg& msg, ThreadState& ts);
    void ReleaseParcels(ThreadState& ts);
    void FeedTraffic();
    // Judges a valid fix's speed for the speed an estimate carries on (m_nLastSpeed).
    void RememberSpeed(std::int16_t* speed, std::int32_t time, DWORD now);
    void PlaceCarMark();
    // Positions handed to the main window are copies: one is overwritten 15 records later.
    const GpsFix* CopyForWindow(const GpsFix& fix);
    // Guidance steps (CNaviGuidance.cpp).
    void JunctionPanes(const BYTE* rg, LPARAM element, int k, const GuideHostState& host);
    void FreeRoadPanes(const BYTE* rg, LPARAM element, const GuideHostState& host, bool selected);
    void TrafficSteps(const BYTE* rg, LPARAM element);
    void ClosingPanes(const BYTE* rg, int k, const GuideHostState& host, bool selected);
    void VoiceSteps(const BYTE* rg, bool offRouteSimulated, const GuideHostState& host);
    void ResetGuidanceLocked();
    // Simulated driving steps (CNaviDrive.cpp).
    bool LoadDriveLink(int index, bool join);
    void SegmentValues();
    int DriveInLink(DWORD& d, bool onGoalLink);
    int DriveSetPointByDistance(DWORD metres);
    CPushSender m_Push{u"{Navi}"};
    static constexpr int kPosCopies = 16;
    GpsFix m_PosCopies[kPosCopies]{};
    int m_nPosCopy = 0;
    // The current position record once matched, for other threads (under m_csPosCopy).
    NaviPosRecord m_PosForOthers{};
    CRITICAL_SECTION m_csPosCopy;
};

extern CNavi g_Navi;
