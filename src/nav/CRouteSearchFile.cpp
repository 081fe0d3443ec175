// Route files: "<UserData>\\Route\\<name>.rp", written and read through the route planner, and
// ".tbt" files of turn-by-turn routes, which are only copied. Route selection saves every chosen
// route as the recent route "최근경로"; the route menus save under a typed name and open saved
// files on a reader thread, so the screen stays alive while a file is read.
//
// Decisions:
// - A name that would leave the Route folder (a path separator, or the name "." or "..") or make
//   a path longer than 259 units is refused: nothing is written. "A..B" is a name like any other.
// - A file is read and checked (CheckRouteFile) before anything of the route being guided is
//   cleared: a damaged file leaves the route, the points and the guidance as they were.
// - One load at a time: a load asked for while the reader thread of another still runs is refused
//   with a log line; a finished reader's handle is closed before the next one starts.
#include "nav/CRouteSearch.h"

#include "nav/NavMessages.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "nav/IRouteHost.h"
#include "platform/FileSystem.h"
#include "platform/Sync.h"
#include "platform/Text.h"
#include "platform/Thread.h"
#include "platform/Window.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <cstring>

namespace {

constexpr const char16_t* kRecentRoute = u"최근경로";
constexpr std::size_t kPathUnits = 260;

bool SafeName(const char16_t* name)
{
    return name && *name && !u16chr(name, u'\\') && !u16chr(name, u'/') && u16cmp(name, u".") != 0 &&
           u16cmp(name, u"..") != 0;
}

// "<UserData>\\Route\\<name><ext>", or empty when the name is refused.
std::u16string RoutePath(const char16_t* name, const char16_t* ext)
{
    if (!SafeName(name))
        return {};
    std::u16string path = u16format(u"%s\\Route\\%s%s", g_Profile.UserDataFolder(), name, ext);
    return path.size() < kPathUnits ? path : std::u16string{};
}

// A route file that cannot be used: the log names it with the reader's result (-1 unreadable: no
// file, a folder, a FIFO, a device; -2 too large or damaged; 0 another kind or no route engine),
// and the main window shows the failure box.
void RouteFileRefused(const char16_t* path, int result)
{
    DebugLog(u"{RouteSearch} route file refused (%d): %s\n", result, path ? path : u"");
    RouteHost::Get().SetRouteFileFailure(u"경로파일을 읽는데\n실패하였습니다.", u"경로 읽기");
}

}  // namespace

int CRouteSearch::RouteFileExists(const char16_t* name)
{
    if (name && u16cmp(name, kRecentRoute) == 0)
        return 0;
    const std::u16string path = RoutePath(name, m_RouteRecord[0].byTurnByTurn ? u".tbt" : u".rp");
    return !path.empty() && GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

int CRouteSearch::SaveRouteFile(const char16_t* name)
{
    if (m_nActiveRoute >= 3) {
        DebugLog(u"{RouteSearch} SaveRouteFile: no active route\n");
        return 0;
    }
    if (m_RouteRecord[0].byTurnByTurn) {
        if (!name || u16cmp(name, kRecentRoute) == 0)
            return 0;
        const std::u16string from = RoutePath(kRecentRoute, u".tbt");
        const std::u16string to = RoutePath(name, u".tbt");
        return !to.empty() && CopyFile(from.c_str(), to.c_str(), TRUE) ? 1 : 0;
    }
    const std::u16string path = RoutePath(name, u".rp");
    IRoutePlanner* rp = g_Modules.RoutePlanner();
    if (path.empty() || !rp) {
        DebugLog(u"{RouteSearch} SaveRouteFile: name refused\n");
        return 0;
    }
    PointGuard guard(*this);
    RoutePlanPoint points[kPlanPoints];
    for (RoutePlanPoint& p : points)
        p.InitAt(0, 0);
    const RouteOption option = m_RouteRecord[0].option;
    const int n = BuildRoutePoints(points, option.dwWord1, option.dwWord2, 99);
    const RouteRecord& active = m_RouteRecord[m_nActiveRoute];
    const int saved = rp->SaveRoute(path.c_str(), points, &m_PointTable[0], n, &active, active.linkData,
                                    active.dwLinkCount, m_ptStart.szName, m_ptGoal.szName,
                                    static_cast<int>(active.dwType));
    if (m_bLearnedInUse && m_nLearnedInUse < m_nLearnedCount) {
        // The learned route's deviation points were added as automatic waypoints for the file.
        const int automatic = m_LearnedRoute[m_nLearnedInUse].PointCount() - 2;
        m_nWaypointCount = static_cast<WORD>(automatic < m_nWaypointCount ? m_nWaypointCount - automatic : 0);
    }
    return saved >= 1 ? 1 : 0;
}

int CRouteSearch::LoadRouteFileAsync(const char16_t* path)
{
    if (m_hRouteFileThread) {
        if (WaitForSingleObject(m_hRouteFileThread, 0) == WAIT_TIMEOUT) {
            DebugLog(u"{RouteSearch} a route file is being read: the load of another is refused\n");
            return 0;
        }
        CloseHandle(m_hRouteFileThread);
        m_hRouteFileThread = nullptr;
    }
    IRouteHost& host = RouteHost::Get();
    Broadcast(kNotifyRouteSearchBegin, 0);
    if (HWND main = host.MainWindow()) {
        InvalidateRect(main, nullptr, FALSE);
        UpdateWindow(main);
    }
    u16cpy(m_szRouteFile, kPathUnits, path ? path : u"");
    // The departure time and the map position come from the window's state, which its thread goes
    // on changing while the reader runs: taken here, before the reader starts.
    PrepareRouteFileTraffic();
    m_hRouteFileThread = CreateThread(nullptr, 0, RouteFileThreadProc, this, 0, nullptr);
    if (!m_hRouteFileThread) {
        DebugLog(u"CreateThread Error <RouteFileThreadProc> \n");
        return 0;
    }
    SetThreadPriority(m_hRouteFileThread, THREAD_PRIORITY_NORMAL);
    return 1;
}

// The reader may be waiting for the main window to take its new-search request: a caller on that
// window's thread keeps serving what is sent to it while it waits (at most 30 s, then the handle is
// let go).
void CRouteSearch::JoinRouteFileThread()
{
    if (!m_hRouteFileThread)
        return;
    for (int i = 0; i < 1500 && WaitForSingleObject(m_hRouteFileThread, 20) == WAIT_TIMEOUT; ++i) {
        MSG msg;
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }
    CloseHandle(m_hRouteFileThread);
    m_hRouteFileThread = nullptr;
}

DWORD CRouteSearch::RouteFileThreadProc(LPVOID param)
{
    auto* rp = static_cast<CRouteSearch*>(param);
    const int r = rp->ReadRouteFile(rp->m_szRouteFile);
    PostMessage(RouteHost::Get().MainWindow(), WM_USER_WORKER_RESULT, WR_ROUTE_FILE_DONE, static_cast<LPARAM>(r));
    return 0;
}

bool CRouteSearch::CheckRouteFile(const char16_t* path)
{
    IRoutePlanner* planner = g_Modules.RoutePlanner();
    const char16_t* dot = path ? u16rchr(path, u'.') : nullptr;
    bool good = dot && u16iequal(dot + 1, u"rp") && planner;
    int result = 0;
    if (good) {
        auto record = std::make_unique<RouteRecord>();
        auto table = std::make_unique<RoutePointTable>();
        RoutePlanPoint points[kPlanPoints];
        for (RoutePlanPoint& p : points)
            p.InitAt(0, 0);
        char16_t start[50] = {}, goal[50] = {};
        int count = 0;
        DWORD value = 0, links = 0;
        BYTE flag = 0;
        const int s = planner->LoadRoute(path, points, table.get(), &count, &value, record.get(), record->linkData,
                                         &links, start, 50, goal, 50, &flag);
        good = (s >= 0 || s == -99) && count >= 2 && count <= kPlanPoints;
        result = good || s < 0 ? s : -2;
    }
    if (!good)
        RouteFileRefused(path, result);
    return good;
}

void CRouteSearch::PrepareRouteFileTraffic()
{
    m_szRouteFileTime[0] = 0;
    if (!TrafficModeHasTraffic(g_Modules.TrafficMode()))
        return;
    PrepareTrafficTime(0xFFFFFFFF);
    u16cpy(m_szRouteFileTime, 13, m_szTrafficTime);
    m_ptRouteFileMap = RouteHost::Get().MapPosition();
}

int CRouteSearch::LoadRouteFile(const char16_t* path)
{
    PrepareRouteFileTraffic();
    return ReadRouteFile(path);
}

int CRouteSearch::ReadRouteFile(const char16_t* path)
{
    IRouteHost& host = RouteHost::Get();
    IMapData* dal = g_Modules.MapData();
    IRoutePlanner* planner = g_Modules.RoutePlanner();
    auto unlock = [dal] {
        if (dal)
            dal->SetSearchLock(0);
    };
    if (dal)
        dal->SetSearchLock(1);

    if (m_szRouteFileTime[0] != 0) {
        if (ITpeg* tpeg = g_Modules.Tpeg()) {
            char text[32];
            Utf16ToUtf8(text, sizeof text, m_szRouteFileTime);
            tpeg->SetTrafficTime(0, text, m_ptRouteFileMap.x, m_ptRouteFileMap.y);
        }
    }

    // Only ".rp" files are read here (in any case); turn-by-turn files are not.
    const char16_t* dot = path ? u16rchr(path, u'.') : nullptr;
    if (!dot || !u16iequal(dot + 1, u"rp") || !planner) {
        RouteFileRefused(path, 0);
        unlock();
        return 0;
    }

    m_bSearching = 1;
    host.SetRouteSearchBusy(1);
    // Slot 0 and the points are route control's shared state: written under the route-point lock
    // (the lock is released before the main window is asked for a new search, which takes it).
    std::unique_lock<CRouteSearch> pointsLock(*this);
    RoutePlanPoint points[kPlanPoints];
    for (RoutePlanPoint& p : points)
        p.InitAt(0, 0);
    m_szFileStartName[0] = 0;
    m_szFileGoalName[0] = 0;
    int count = 0;
    BYTE flag = 0;
    RouteRecord& slot = m_RouteRecord[0];
    const int s = planner->LoadRoute(path, points, &m_PointTable[0], &count, &slot.dwValue8440, &slot, slot.linkData,
                                     &slot.dwLinkCount, m_szFileStartName, 50, m_szFileGoalName, 50, &flag);
    if ((s < 0 && s != -99) || count < 2 || count > kPlanPoints) {
        pointsLock.unlock();
        RouteFileRefused(path, s < 0 ? s : -2);
        m_bSearching = 0;
        host.SetRouteSearchBusy(0);
        unlock();
        return 0;
    }

    const RoutePlanPoint& first = points[0];
    const RoutePlanPoint& last = points[count - 1];
    {
        const LonLat start{first.lon, first.lat};
        SetStartPos(&start, 1);
        u16cpy(m_ptStart.szName, 50, m_szFileStartName);
        const LonLat goal{last.lon, last.lat};
        SetGoalPos(&goal, 0, static_cast<BYTE>((last.dwFlags >> 22) & 1));
        u16cpy(m_ptGoal.szName, 50, m_szFileGoalName);
        slot.startPos[0] = first.lon;
        slot.startPos[1] = first.lat;
        for (int i = 1; i + 1 < count; ++i) {
            const RoutePlanPoint& w = points[i];
            const BYTE automatic = static_cast<BYTE>((w.dwFlags >> 13) & 1);
            if (automatic)
                m_bLearnedInUse = 1;
            const LonLat at{w.lon, w.lat};
            AddWaypointPos(&at, 0, static_cast<BYTE>((w.dwFlags >> 22) & 1), automatic);
        }
        ProjectionsFromTable(0, count);
        slot.option = first.option;
        slot.dwType = GetOptionRouteType(first.option);
        slot.wRouteId = FindFreeRouteId();

        // Learned routes: a file without waypoints starts a trip's record; one whose waypoints
        // came from a learned route finds that route again.
        if (count == 2) {
            LearnedRouteRecord& r = StartLearnedRecord();
            r.point[0] = {m_ptStart.markLon, m_ptStart.markLat, 0};
            r.point[1] = {m_ptGoal.markLon, m_ptGoal.markLat, 0};
            r.SetPointCount(2);
            r.option = slot.option;
            GetDepartureTimeWord(&r.dwTime);
        } else if ((points[1].dwFlags & (1u << 13)) && m_nLearnedCount > 0) {
            for (int i = static_cast<int>(m_nLearnedCount) - 1; i >= 0; --i) {
                const LearnedRouteRecord& r = m_LearnedRoute[i];
                if (!(r.bySaved & 1) || r.PointCount() <= 2 || r.PointCount() != count)
                    continue;
                if (std::llabs(std::int64_t{r.point[0].lon} - m_ptStart.markLon) >= 1000 ||
                    std::llabs(std::int64_t{r.point[0].lat} - m_ptStart.markLat) >= 1000 ||
                    std::llabs(std::int64_t{r.point[1].lon} - m_ptGoal.markLon) >= 200 ||
                    std::llabs(std::int64_t{r.point[1].lat} - m_ptGoal.markLat) >= 200 ||
                    !IsSameRouteKind(r.option.dwWord2, slot.option.dwWord2))
                    continue;
                bool same = true;
                for (int k = 2; k < r.PointCount() && same; ++k)
                    same = r.point[k].lon == points[k - 1].lon || r.point[k].lat == points[k - 1].lat;
                if (!same)
                    continue;
                m_bLearnedInUse = 1;
                if (m_nRouteCount < 3)
                    m_RouteRecord[m_nRouteCount].dwFlags |= ROUTE_FLAG_LEARNED;
                m_nLearnedInUse = static_cast<BYTE>(i);
                break;
            }
        }
    }

    pointsLock.unlock();
    if (s != -99) {
        const int r = RegisterRoute(&slot, 0, points);
        m_bSearching = 0;
        if (r == ROUTE_RESULT_ABORTED) {
            RouteHost::Get().SetRouteFileFailure(u"경로파일을 읽는데 실패하였습니다.", u"경로 읽기");
            unlock();
            return 0;
        }
        if (r != -2) {
            unlock();
            return 1;
        }
    }

    // A new search through the points, saved under the file's name once found.
    std::u16string name = path;
    if (const std::size_t slash = name.rfind(u'\\'); slash != std::u16string::npos)
        name.erase(0, slash + 1);
    if (const std::size_t cut = name.find(u'.'); cut != std::u16string::npos)
        name.erase(cut);
    host.SetPendingRouteName(name.c_str());
    SendMessage(host.MainWindow(), WM_USER_ROUTE_SEARCH, ROUTE_REQ_LOADED_ROUTE, static_cast<LPARAM>(slot.dwType));
    unlock();
    return -1;
}
