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
#include "nav/CRGData.h"
#include "nav/GpsTypes.h"
#include "platform/Sync.h"
#include "platform/Types.h"

#include <atomic>
#include <cstdint>

inline constexpr std::int32_t kDefaultCarLon = 45728150;
inline constexpr std::int32_t kDefaultCarLat = 13504650;
inline constexpr int kRGDataRing = 8;

class CNavi;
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

    // The data block of the current snapshot when it is valid, else null (navigation thread).
    const BYTE* GetCurRGData();
    // Publishing a guidance step: the index moves on (7 wraps to 0), the element is cleared and
    // the record decoded into it. Returns that element.
    CRGData& PublishRGData(const BYTE* record, std::size_t size = CRGData::kRecordSize);
    CRGData& RGData(int index) { return m_RGData[index]; }
    // Drops the guidance state when the route is cancelled: the current snapshot becomes invalid
    // and empty.
    void ResetGuidance();
    int CurRGIndex() const { return m_nCurRGData.load(); }

    CWorkerThread m_NaviThread;
    GpsFix m_LastFix{};
    std::int32_t m_nCarLon = kDefaultCarLon;
    std::int32_t m_nCarLat = kDefaultCarLat;
    DWORD m_dwCarHeadingSpeed = 0;
    NaviPosRecord m_CurPos{};
    NaviPosRecord m_PrevPos{};
    CRGData m_RGData[kRGDataRing];
    std::atomic<int> m_nCurRGData{-1};
    std::int16_t m_nLastSpeed = 0; // speed of the last fix faster than 5.0 km/h
    BYTE m_nRoadCodeA = 0;         // road codes of the map matcher's last answer
    BYTE m_nRoadCodeB = 0;
    DWORD m_dwMarkValue[2] = {};   // the car mark's values from the last snapshot that had them
    GuidanceStep m_pfnGuidanceStep = nullptr;
    std::atomic<DWORD> m_bStop{0};
    CRITICAL_SECTION m_csQueue;

private:
    struct ThreadState; // the locals that live as long as the thread
    static DWORD NaviThreadProc(LPVOID param);
    DWORD Run();
    void HandleRecord(const NaviThreadMsg& msg, ThreadState& ts);
    void ReleaseParcels(ThreadState& ts);
    void FeedTraffic();
    void PlaceCarMark();
    // Positions handed to the main window are copies: one is overwritten 15 records later.
    const GpsFix* CopyForWindow(const GpsFix& fix);
    static constexpr int kPosCopies = 16;
    GpsFix m_PosCopies[kPosCopies]{};
    int m_nPosCopy = 0;
};

extern CNavi g_Navi;

// Prepares the guidance engine for the active route alternative of route control: with start 0
// the route just registered (its summary values can then be read), with start 1 the selected
// route (turnByTurn: it belongs to a ".tbt" route file). 1 done, -2 failure, 0x80000000 aborted
// while the program exits.
int RGPrepare(CNavi* navi, int start, int turnByTurn);
