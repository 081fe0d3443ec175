// The navigation thread of CNavi: for each queued position it keeps the map parcels around the car
// loaded, matches the position through the map-matching engine (or lets it dead-reckon an
// invalid fix), tells the main window where the car is, feeds the traffic engine, runs the
// guidance step when the position is good enough, places the car mark and asks for a redraw.

#include "base/DebugLog.h"
#include "base/KstTime.h"
#include "base/RegConfig.h"
#include "modules/CModules.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/INavHost.h"
#include "platform/Clock.h"
#include "platform/LastError.h"
#include "platform/Thread.h"

#include <cstdlib>
#include <cstring>

struct CNavi::ThreadState {
    MapParcelKey key{};            // the parcel the car is in (zero at start)
    void* nearParcels[9] = {};     // handles of loaded near parcels; the first one is used
    DWORD lastGpsTick = 0;
    bool haveTick = false;
};

namespace {

bool OnLink(const NaviPosRecord& r) { return r.onLink != 0; }
bool RoadKindAllowsLink(const NaviPosRecord& r) { return r.roadKind == 1 || r.roadKind == 8; }
bool Dialect() { return g_RegConfig.GPS_DATA_TYPE != 0 && g_RegConfig.NMEA_FORMAT_TYPE == 1; }
DWORD HeadingSpeed(const GpsFix& f)
{
    return static_cast<std::uint16_t>(f.heading) | (static_cast<DWORD>(static_cast<std::uint16_t>(f.speed)) << 16);
}

// One line per matched position: where the fix was and where the car was put, the fix's time of
// day, and whether the position is the map matcher's estimate rather than a measured one.
void LogMatch(const GpsFix& fix, const NaviPosRecord& pos, bool estimated)
{
    const char16_t* how = estimated ? u" estimated" : u"";
    if (!OnLink(pos)) {
        DebugLog(u"{Navi} fix %d,%d off the roads at %d%s\n", static_cast<int>(fix.lon), static_cast<int>(fix.lat),
                 static_cast<int>(fix.time), how);
        return;
    }
    MapLinkKey key{};
    std::memcpy(&key, reinterpret_cast<const BYTE*>(&pos) + 16, sizeof key);
    DebugLog(u"{Navi} fix %d,%d matched %d,%d link %d heading %d at %d%s\n", static_cast<int>(fix.lon),
             static_cast<int>(fix.lat), static_cast<int>(pos.lon), static_cast<int>(pos.lat),
             static_cast<int>(key.dwLink), pos.heading / 10, static_cast<int>(fix.time), how);
}

} // namespace

void CNavi::Init()
{
    LonLat pos{kDefaultCarLon, kDefaultCarLat};
    IMapDisplay* disp = g_Modules.Display();
    if (!disp || disp->GetCarPosition(0, &pos) != 1)
        pos = LonLat{kDefaultCarLon, kDefaultCarLat};
    m_nCarLon = pos.lon;
    m_nCarLat = pos.lat;
    if (disp)
        disp->SetCarPosition(0, m_nCarLon, m_nCarLat, 0, 0, -1, 9);
    if (INavHost* host = NavHost::Get())
        host->SetCarSync(1);
}

void CNavi::StartThread()
{
    m_NaviThread.m_hThread = CreateThread(nullptr, 0, &CNavi::NaviThreadProc, this, 0, nullptr);
}

void CNavi::Stop()
{
    if (m_NaviThread.m_hThread == nullptr)
        return;
    DebugLog(u"m_NaviThread.queue.RemoveAll\n");
    EnterCriticalSection(&m_csQueue);
    m_NaviThread.queue.RemoveAll();
    LeaveCriticalSection(&m_csQueue);
    m_bStop = 1;
    SetEvent(m_NaviThread.m_hEvent); // the thread sees the flag now rather than at its next time-out
    StopThread(&m_NaviThread.m_hThread);
}

DWORD CNavi::NaviThreadProc(LPVOID param) { return static_cast<CNavi*>(param)->Run(); }

NaviPosRecord CNavi::GetCurrentPosition()
{
    EnterCriticalSection(&m_csPosCopy);
    const NaviPosRecord copy = m_PosForOthers;
    LeaveCriticalSection(&m_csPosCopy);
    return copy;
}

void CNavi::PublishCurrentPosition()
{
    EnterCriticalSection(&m_csPosCopy);
    m_PosForOthers = m_CurPos;
    LeaveCriticalSection(&m_csPosCopy);
}

const GpsFix* CNavi::CopyForWindow(const GpsFix& fix)
{
    GpsFix* copy = &m_PosCopies[m_nPosCopy];
    m_nPosCopy = (m_nPosCopy + 1) % kPosCopies;
    *copy = fix;
    return copy;
}

void CNavi::ReleaseParcels(ThreadState& ts)
{
    IMapData* dal = g_Modules.MapData();
    for (void*& h : ts.nearParcels) {
        if (h && dal)
            dal->ReleaseNearParcels(h);
        h = nullptr;
    }
}

DWORD CNavi::Run()
{
    ThreadState ts;
    try {
        while (!m_bStop) {
            DWORD w = WaitForSingleObject(m_NaviThread.m_hEvent, 500);
            if (w == WAIT_TIMEOUT)
                continue;
            if (w != WAIT_OBJECT_0) {
                // The thread cannot wait any more: have the main window start a fresh one.
                DebugLog(u"{Navi} wait failed (%d): restarting the navigation thread\n", static_cast<int>(GetLastError()));
                NavHost::Post(NavEvent::NaviRestart);
                ReleaseParcels(ts);
                return 0;
            }
            for (;;) {
                NaviThreadMsg msg;
                EnterCriticalSection(&m_csQueue);
                bool have = m_NaviThread.queue.GetHead(&msg);
                LeaveCriticalSection(&m_csQueue);
                if (!have || m_bStop)
                    break;
                if (msg.type == THREADMSG_EXIT) {
                    DebugLog(u"Get THREADMSG_EXIT\n");
                    ReleaseParcels(ts);
                    return 0;
                }
                HandleRecord(msg, ts);
                EnterCriticalSection(&m_csQueue);
                if (m_NaviThread.queue.GetCount() >= 3)
                    m_NaviThread.queue.RemoveAll(); // fallen behind: the backlog is dropped
                else
                    m_NaviThread.queue.DropHead();
                LeaveCriticalSection(&m_csQueue);
            }
        }
    } catch (...) {
        DebugLog(u"[Navi] @0@ ThreadProc Exception !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
        NavHost::Post(NavEvent::NaviRestart);
        DebugLog(u"[Navi] @1@ ThreadProc Exception !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
        return 0;
    }
    ReleaseParcels(ts);
    return 0;
}

void CNavi::HandleRecord(const NaviThreadMsg& msg, ThreadState& ts)
{
    INavHost* host = NavHost::Get();
    IMapMatcher* mm = g_Modules.MapMatcher();
    IMapData* dal = g_Modules.MapData();
    int matched = 0;
    int estimate = 0;
    bool logged = false;

    if (msg.type == THREADMSG_SETPOS || msg.type == THREADMSG_SETPOS_PREV) {
        std::memcpy(&m_CurPos, msg.payload, sizeof m_CurPos);
        if (msg.type == THREADMSG_SETPOS_PREV)
            std::memcpy(&m_PrevPos, msg.payload, sizeof m_PrevPos);
        m_nCarLon = m_CurPos.lon;
        m_nCarLat = m_CurPos.lat;
        m_dwCarHeadingSpeed = static_cast<std::uint16_t>(m_CurPos.heading) |
                              (static_cast<DWORD>(static_cast<std::uint16_t>(m_CurPos.speed)) << 16);
    } else if (msg.type == THREADMSG_GPS) {
        DWORD now = GetTickCount();
        DWORD elapsed = ts.haveTick ? now - ts.lastGpsTick : 0;
        ts.lastGpsTick = now;
        ts.haveTick = true;
        std::memcpy(&m_LastFix, msg.payload, sizeof m_LastFix);
        if (m_LastFix.valid)
            RememberSpeed(&m_LastFix.speed, m_LastFix.time, now);
        if (m_LastFix.valid) {
            m_nCarLon = m_LastFix.lon;
            m_nCarLat = m_LastFix.lat;
            m_dwCarHeadingSpeed = HeadingSpeed(m_LastFix);
            estimate = m_LastFix.valid;
        } else {
            m_CurPos.speed = m_nLastSpeed;
            if (RoadKindAllowsLink(m_CurPos))
                m_CurPos.onLink = 1;
            m_LastFix.lon = 0;
            m_LastFix.lat = 0;
            m_LastFix.speed = 0;
            if (mm)
                estimate = mm->MatchPosition(&m_CurPos, &m_LastFix, elapsed);
            m_nCarLon = m_LastFix.lon;
            m_nCarLat = m_LastFix.lat;
            m_dwCarHeadingSpeed = HeadingSpeed(m_LastFix);
            matched = 1;
        }
        if (host)
            host->SetDeadReckoned(matched);
        NavHost::Post(NavEvent::NaviPosUpdate, reinterpret_cast<LPARAM>(CopyForWindow(m_LastFix)));
    }

    // Parcels around the car.
    if (dal) {
        LonLat pos{m_LastFix.lon, m_LastFix.lat};
        MapArea area{};
        MapParcelKey key{};
        dal->GetParcelKey(7, &pos, &area, &key);
        if (std::memcmp(&key, &ts.key, sizeof key) != 0) {
            DebugLog(u"**Enter New Parcel : CacheUsage %d", static_cast<int>(dal->GetCacheUsage()));
            DebugLog(u"@@ ClearCacheAll");
            dal->ClearCacheAll(1);
            ts.key = key;
            if (ts.nearParcels[0]) {
                DebugLog(u"__Release Near Parcel");
                dal->ReleaseNearParcels(ts.nearParcels[0]);
            }
            ts.nearParcels[0] = dal->LoadNearParcels(&key, &area);
        }
    }

    // Road information.
    if (msg.type == THREADMSG_GPS && estimate != 0) {
        bool call = m_LastFix.hdop <= 60 || matched == 1 || (Dialect() && m_LastFix.drStatus == 0);
        if (call && mm) {
            DWORD codes = mm->GetRoadInfo(&m_LastFix, 0, &m_CurPos, &m_PrevPos);
            m_nRoadCodeA = static_cast<BYTE>(codes & 0xFF);
            m_nRoadCodeB = static_cast<BYTE>((codes >> 8) & 0xFF);
            LogMatch(m_LastFix, m_CurPos, matched == 1);
            logged = true;
        }
    } else {
        m_CurPos.onLink = 0;
        m_PrevPos.onLink = 0;
        if (m_LastFix.satUsed == 0 && RoadKindAllowsLink(m_CurPos))
            m_CurPos.onLink = 1;
    }

    // Every GPS record says it was taken, matched or not.
    if (msg.type == THREADMSG_GPS && !logged)
        DebugLog(u"{Navi} no match for the fix %d,%d (valid %d) at %d\n", static_cast<int>(m_LastFix.lon),
                 static_cast<int>(m_LastFix.lat), static_cast<int>(m_LastFix.valid), static_cast<int>(m_LastFix.time));

    PublishCurrentPosition();

    FeedTraffic();

    // Guidance, unless the position is not worth it: neither measured nor on a road, or a position
    // the map matcher no longer estimates (the fix has been lost too long or too far).
    bool skip = (!m_LastFix.valid && !OnLink(m_CurPos) && !OnLink(m_PrevPos) && matched == 0) ||
                (matched == 1 && estimate == 0);
    if (!skip) {
        bool poor = m_LastFix.hdop > 60 && matched == 0 && !(host && host->IsSimulating());
        bool highway = host && host->IsHighwayMode();
        bool run = (!poor && m_nRoadCodeA != 2 && m_nRoadCodeB != 2) ||
                   (!poor && highway && m_nRoadCodeA == 2 && m_nRoadCodeB != 2);
        if (run) {
            IRouteGuide* rg = g_Modules.RouteGuide();
            if (g_Gps.m_bTimePublished && rg) {
                SYSTEMTIME local;
                g_Gps.GetLocalTime(&local);
                CModules::CallGuard lock(g_Modules);
                rg->Update(0, &local);
            }
            if (m_pfnGuidanceStep)
                m_pfnGuidanceStep(*this);
        }
    }

    if (!(host && host->IsRouteSearching()))
        PlaceCarMark();

    if (!(host && host->HoldsMapUpdates()))
        NavHost::Post(NavEvent::MapRefresh);
}

// A valid fix's own speed is the car's: it goes to the main window, the map matcher and the
// guidance as the fix gives it, up to the top speed of a car. A speed beyond that is the source's
// fault (fixes of other programs pass no decoder): the fix goes on at the speed taken before.
//
// What is judged here is only the speed an estimate carries the car on at while the fix is lost.
// A fix at 5 km/h or less makes it 0 at once: a car known to stand is never driven on. A moving
// speed is taken when a car could have reached it from the speed taken before, in the time
// between the two fixes (their times of day, or their arrival when the source's time does not
// move, as another program's time 0 or a receiver whose clock stands, or goes back), widened by a car's change
// in a second for every fix refused since; or when it agrees with the fix refused just before it,
// two fixes of one speed being the car's. A speed refused still moves the remembered one towards
// it by what a car could change, so no estimate carries a speed the fixes have left.
void CNavi::RememberSpeed(std::int16_t* speed, std::int32_t time, DWORD now)
{
    if (*speed < 0 || *speed > kCarTopSpeed) {
        DebugLog(u"{Navi} speed %d not taken\n", static_cast<int>(*speed));
        *speed = static_cast<std::int16_t>(m_nValidSpeed > 0 ? m_nValidSpeed : 0);
        return;
    }
    const int s = *speed;
    int step = FixTimeStepMs(m_nValidTime, time);
    // The source's time stands, is no time of day, or went back (a receiver restarting, a stale or
    // out-of-order fix, read as nearly a day across midnight): the fixes' arrival counts.
    if (step <= 0 || step > 12 * 3600 * 1000)
        step = static_cast<int>(now - m_dwValidTick);
    const int allowed = CarSpeedChangeIn(step) + kCarSpeedChange * m_nRefused;
    const int change = m_nValidSpeed < 0 ? 0 : s - m_nValidSpeed;
    const bool agrees = m_nRefused > 0 && std::abs(s - m_nRefusedSpeed) <= kCarSpeedChange;
    if (s <= 50 || m_nValidSpeed < 0 || std::abs(change) <= allowed || agrees) {
        m_nLastSpeed = static_cast<std::int16_t>(s > 50 ? s : 0);
        m_nValidSpeed = s;
        m_nRefused = 0;
    } else {
        DebugLog(u"{Navi} speed %d not taken\n", s);
        const int bounded = m_nValidSpeed + (change > 0 ? allowed : -allowed);
        m_nLastSpeed = static_cast<std::int16_t>(bounded > 50 ? bounded : 0);
        m_nValidSpeed = bounded;
        m_nRefused += 1;
        m_nRefusedSpeed = s;
    }
    m_nValidTime = time;
    m_dwValidTick = now;
}

void CNavi::FeedTraffic()
{
    ITrafficInfo* traffic = g_Modules.TrafficInfo();
    if (!traffic || m_LastFix.hdop > 60 || m_LastFix.valid != 1)
        return;
    SYSTEMTIME t{};
    if (g_Gps.m_bTimePublished)
        g_Gps.GetLocalTime(&t);
    else
        ::GetLocalTime(&t);
    if (t.wYear < 2000 || t.wYear > 3000)
        return;
    DWORD seconds = static_cast<DWORD>(SystemTimeToSeconds(t));
    IRouteManager* rman = g_Modules.RouteManager();
    if (OnLink(m_CurPos) && rman) {
        RouteLinkInfo link{};
        // The link identification, both parts (bytes 16..27 of the record).
        std::memcpy(link.key, reinterpret_cast<const BYTE*>(&m_CurPos) + 16, sizeof link.key);
        DWORD value = rman->GetLinkInfo(&link);
        DWORD words[18];
        std::memcpy(words, &m_CurPos, sizeof words);
        traffic->UpdateMatched(words, value, seconds);
    } else {
        traffic->Update(m_LastFix.lon, m_LastFix.lat, HeadingSpeed(m_LastFix), seconds);
    }
}

void CNavi::PlaceCarMark()
{
    int kind = 9;
    int value = -1;
    BYTE rg[CRGData::kBlockSize];
    if (CopyCurRGData(rg)) {
        kind = rg[CRGData::RG_EVENT_KIND];
        std::memcpy(&value, rg + CRGData::RG_MARK_VALUE, 4);
        if (kind != 11) {
            // Under the guidance lock, which a reset of the guidance (the window's thread) takes.
            EnterCriticalSection(&m_csGuide);
            std::memcpy(m_dwMarkValue, rg + CRGData::RG_MARK_VALUE, 8);
            LeaveCriticalSection(&m_csGuide);
        }
    }
    IMapDisplay* disp = g_Modules.Display();
    LONG lon, lat;
    int heading;
    if (OnLink(m_PrevPos)) {
        lon = m_PrevPos.lon;
        lat = m_PrevPos.lat;
        heading = m_PrevPos.heading / 10;
    } else if (OnLink(m_CurPos)) {
        lon = m_CurPos.lon;
        lat = m_CurPos.lat;
        heading = m_CurPos.heading / 10;
    } else {
        lon = m_nCarLon;
        lat = m_nCarLat;
        heading = static_cast<int>(m_dwCarHeadingSpeed & 0xFFFF) / 10;
        kind = 11;
        if (lon < 44640000 || lon > 47520000 || lat < 11880000 || lat > 15720000 || heading < 0 || heading > 360)
            return; // outside the country: no mark, no view area
    }
    if (disp)
        disp->SetCarPosition(0, lon, lat, heading, 0, value, kind);
    if (INavHost* host = NavHost::Get())
        host->UpdateViewArea(lon, lat, heading);
}
