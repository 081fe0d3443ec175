// Route selection, clearing and the texts of the route choice and summary screens. UI thread.
#include "nav/CRouteSearch.h"

#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/KstTime.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "nav/NavMessages.h"
#include "modules/CModules.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/IRouteHost.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

BYTE& RouteOptRef(DWORD offset)
{
    return g_Profile.Byte(PS_ROUTEOPT, offset);
}

void SaveRouteOptBlock()
{
    ProfileSave(g_Profile, PROFILE_SAVE_ROUTEOPT);
}

constexpr const char16_t* kTypeNames[] = {u"추천", u"고속", u"무료", u"최단", u"MY", u"추천2", u"교통", u"우회", u"온라인"};

} // namespace

void CRouteSearch::SetActiveRoute(DWORD i)
{
    if (i == 0xFFFFFFFF) {
        m_nActiveRoute = kNoRoute;
        return;
    }
    if (i >= 3)
        return;
    m_nActiveRoute = static_cast<BYTE>(i);
    const DWORD id = m_RouteRecord[i].wRouteId;
    if (IMapDisplay* disp = g_Modules.Display()) {
        for (DWORD k = 0; k < 3; ++k)
            disp->ShowRoute(k, 0);
        disp->ShowRoute(id, 1);
    }
    if (IRouteManager* rman = g_Modules.RouteManager())
        rman->SetActiveRoute(id);
}

int CRouteSearch::RouteSelect(DWORD saveRecent, DWORD speak)
{
    IRouteHost& host = RouteHost::Get();
    IMapDisplay* disp = g_Modules.Display();
    IRouteManager* rman = g_Modules.RouteManager();
    host.CloseTrafficPanel();
    {
        PointGuard guard(*this);
        for (int k = 0; k < 3; ++k) {
            if (k == m_nActiveRoute || m_RouteRecord[k].wRouteId == kRouteFree)
                continue;
            const DWORD id = m_RouteRecord[k].wRouteId;
            if (disp)
                disp->RemoveRoute(id);
            if (rman)
                rman->DeleteRoute(id);
            if (m_RouteRecord[k].byTurnByTurn && disp)
                disp->ShowRoutes(1, 0);
        }
        if (m_nActiveRoute > 2) {
            DebugLog(u"{RouteSearch} RouteSelect m_nActiveRoute is Wrong _%d\n", m_nActiveRoute.load());
            return 0;
        }
        const BYTE* frame =
            rman ? static_cast<const BYTE*>(rman->GetShapeFrame(m_RouteRecord[m_nActiveRoute].wRouteId)) : nullptr;
        if (!frame) {
            DebugLog(u"{RouteSearch} RouteSelect GetShapeFrame is NULL\n");
            return 0;
        }
        DWORD count = 0;
        const LONG* points = nullptr;
        std::memcpy(&count, frame + 6, sizeof count);
        std::memcpy(&points, frame + 48, sizeof points);
        m_nRouteShapeCount = count;
        m_pRouteShape = count ? points : nullptr;
        if (disp)
            disp->SetRouteShape(m_RouteRecord[m_nActiveRoute].wRouteId);
        m_bRouteRestricted = (m_RouteRecord[m_nActiveRoute].dwFlags & ROUTE_FLAG_GOAL_RESTRICTED) ? 1 : 0;
        if ((m_nLearnMarker == 2 || m_nLearnMarker == 3) && saveRecent && m_nActiveRoute == 0)
            m_nLearnMarker = 0;
        const int a = m_nActiveRoute;
        if (a != 0) {
            if (host.RouteRequestKind() == ROUTE_REQ_DETOUR)
                host.DropRequestLists();
            if (m_RouteRecord[a].dwType == ROUTE_TYPE_DETOUR)
                m_RouteRecord[a].dwType = m_RouteRecord[0].dwType;
            m_RouteRecord[0] = m_RouteRecord[a];
            m_StartProj[0] = m_StartProj[a];
            m_GoalProj[0] = m_GoalProj[a];
            for (int j = 0; j < kMaxWaypoints; ++j)
                m_WaypointProj[0][j] = m_WaypointProj[a][j];
            m_PointTable[0] = m_PointTable[a];
            m_PointTable[a] = {};
            m_nActiveRoute = 0;
        }
        m_nPrevRoute = m_nActiveRoute.load();
        m_RouteRecord[1].Empty();
        m_RouteRecord[2].Empty();
        m_nRouteCount = 1;
    }
    g_Navi.RGPrepare(1, m_RouteRecord[0].byTurnByTurn);
    if (m_pRouteShape && m_nRouteShapeCount)
        host.SetOverviewRoute(m_pRouteShape, m_nRouteShapeCount);
    {
        PointGuard guard(*this);
        if (m_nPrevRoute < 3) {
            m_CurOption = m_RouteRecord[m_nPrevRoute].option;
            m_bTrafficRoute = m_RouteRecord[m_nPrevRoute].dwType == ROUTE_TYPE_TRAFFIC ? 1 : 0;
        }
    }
    if (const BYTE level = g_Profile.Byte(PS_FUNCTION, FUNCTION_ROUTE_LEVEL))
        host.SetMapLevel(level);
    if (host.GetNaviState() < 3 && host.HoldsMap() == 0) {
        if (disp)
            disp->SetCenter(0, m_ptStart.markLon, m_ptStart.markLat, 0);
        host.SetMapPosition(m_ptStart.markLon, m_ptStart.markLat);
        host.SetCarSync(0);
        host.StartMapReturnCountdown();
    } else {
        host.SetCarSync(1);
    }
    if (saveRecent)
        SaveRouteFile(u"최근경로");
    if (m_RouteRecord[0].byTurnByTurn)
        PostMessage(host.MainWindow(), WM_USER_COMMAND, CMD_ARM_PERIODIC_RESEARCH, 0);
    const int kind = host.RouteRequestKind();
    if (speak && kind != 23 && kind != 9 && kind != 25) {
        IRouteGuide* rg = g_Modules.RouteGuide();
        IVoiceGuide* voice = g_Modules.Voice();
        BYTE buffer[1024] = {};
        const int n = rg ? rg->GetRouteSummaryText(buffer, static_cast<int>(speak)) : 0;
        if (n > 2 && voice)
            voice->PlayRouteSummary(buffer + 2, n > static_cast<int>(sizeof buffer) ? static_cast<int>(sizeof buffer) - 2
                                                                                   : n - 2);
    }
    if (saveRecent)
        SaveRecentPlaces();
    host.OnRouteSet();
    std::memset(m_GuideStartRecord, 0, sizeof m_GuideStartRecord);
    if (IRouteGuide* rg = g_Modules.RouteGuide())
        rg->SetActiveRoute(m_GuideStartRecord);
    // The engine's first five words are the waypoints' distances along the route: the
    // route-progress strip shows them as the total while it heads to a waypoint.
    std::fill(std::begin(m_adwWaypointDistance), std::end(m_adwWaypointDistance), 0u);
    for (std::size_t i = 0; i < sizeof m_GuideStartRecord / 4; ++i)
        m_adwWaypointDistance[i] = GetLE32(m_GuideStartRecord + 4 * i);
    host.ArmPeriodicResearch();
    host.SetRouteSearchBusy(0);
    return 1;
}

void CRouteSearch::ClearRoutes(int c)
{
    IRouteHost& host = RouteHost::Get();
    IMapDisplay* disp = g_Modules.Display();
    IRouteManager* rman = g_Modules.RouteManager();
    IRouteGuide* rg = g_Modules.RouteGuide();
    {
        PointGuard guard(*this);
        if (m_bLearnedInUse && c == ROUTE_TYPE_REROUTE && m_nLearnedInUse < m_nLearnedCount) {
            const LearnedRouteRecord used = m_LearnedRoute[m_nLearnedInUse];
            LearnedRouteRecord& r = StartLearnedRecord();
            r.point[0] = used.point[0];
            r.option = used.option;
            r.point[1] = {m_ptGoal.markLon, m_ptGoal.markLat, 0};
            int points = 2;
            GetDepartureTimeWord(&r.dwTime);
            for (int i = 0; i < m_nWaypointCount && 2 + i < 20; ++i) {
                if (rg && rg->IsGuiding(i) != 0 && points < 20) {
                    r.point[points] = used.point[2 + i];
                    ++points;
                }
            }
            r.SetPointCount(points);
            m_nWaypointCount = 0;
        }
    }
    if (c != 2) {
        const int kind = host.RouteRequestKind();
        if (c == 1 || (kind != ROUTE_REQ_AVOID_SECTIONS && kind != ROUTE_REQ_REROUTE))
            host.DropRequestLists();
        g_Navi.ResetGuidance();
        if (rg)
            rg->ClearRoute();
        if (IMapMatcher* mm = g_Modules.MapMatcher())
            mm->SetRoute(0, nullptr, 0);
    }
    {
        PointGuard guard(*this);
        m_nRouteCount = 0;
        m_nPrevRoute = m_nActiveRoute = kNoRoute;
        m_bRouteRestricted = 0;
        for (int k = 0; k < 3; ++k) {
            m_PointTable[k] = {};
            m_StartProj[k] = {};
            m_GoalProj[k] = {};
            for (RoutePointProj& p : m_WaypointProj[k])
                p = {};
        }
        for (DWORD k = 0; k < 3; ++k) {
            if (m_RouteRecord[k].byTurnByTurn && disp)
                disp->ShowRoutes(0, 1);
            if (disp)
                disp->RemoveRoute(k);
            if (rman)
                rman->DeleteRoute(k);
        }
        EmptyRecords();
    }
    const std::u16string recent = u16format(u"%s\\Route\\최근경로.rp", g_Profile.UserDataFolder());
    WIN32_FIND_DATA found{};
    const HANDLE find = FindFirstFile(recent.c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        FindClose(find);
        DeleteFile(recent.c_str());
    }
    if (c != 23 && c != 24 && c != 25 && c != 26 && c != 107) {
        RouteOptRef(ROUTEOPT_HIPASS) = 0;
        SaveRouteOptBlock();
    }
    host.OnRouteCleared();
    m_pRouteShape = nullptr;
    m_nRouteShapeCount = 0;
}

int CRouteSearch::GetRoutesBounds(LONG* out)
{
    PointGuard guard(*this);
    if (m_nRouteCount == 0 || !out)
        return 0;
    out[0] = out[1] = out[2] = out[3] = 0;
    for (const RouteRecord& r : m_RouteRecord) {
        if (r.wRouteId == kRouteFree || r.bounds[0] == 0)
            continue;
        if (out[0] == 0 || r.bounds[0] < out[0])
            out[0] = r.bounds[0];
        if (out[1] == 0 || r.bounds[1] < out[1])
            out[1] = r.bounds[1];
        if (out[2] == 0 || r.bounds[2] > out[2])
            out[2] = r.bounds[2];
        if (out[3] == 0 || r.bounds[3] > out[3])
            out[3] = r.bounds[3];
    }
    return 1;
}

// Each text is written into a buffer of at least 64 units.
int CRouteSearch::GetRouteSummary(int i, char16_t* length, char16_t* length2, char16_t* time, char16_t* summary1,
                                  char16_t* summary2, char16_t* toll, char16_t* entry, char16_t* exit)
{
    PointGuard guard(*this);
    if (i < 0 || i >= m_nRouteCount || i >= 3)
        return 0;
    constexpr std::size_t kUnits = 64;
    const RouteRecord& r = m_RouteRecord[i];
    if (length) {
        if (r.dwLength / 1000 < 1000)
            u16snprintf(length, kUnits, u"%0.2fkm", r.dwLength * 0.001);
        else
            u16snprintf(length, kUnits, u"%dkm", static_cast<int>(r.dwLength / 1000));
    }
    if (length2)
        u16snprintf(length2, kUnits, u"%0.2fkm", r.dwLength2 * 0.001);
    if (time) {
        const DWORD v = r.dwTime;
        if (v / 60 == 0)
            u16snprintf(time, kUnits, u"00:%02d", static_cast<int>(v));
        else
            u16snprintf(time, kUnits, u"%02d:%02d", static_cast<int>(v / 60), static_cast<int>(v % 60));
    }
    if (summary1)
        u16ncpy(summary1, kUnits, r.szSummary1, 40);
    if (summary2)
        u16ncpy(summary2, kUnits, r.szSummary2, 40);
    if (toll) {
        const DWORD t = r.dwToll;
        if (t / 1000 != 0)
            u16snprintf(toll, kUnits, u"%d,%03d원", static_cast<int>(t / 1000), static_cast<int>(t % 1000));
        else
            u16snprintf(toll, kUnits, u"%d원", static_cast<int>(t));
    }
    IHighwayData* hw = g_Modules.HighwayData();
    auto icText = [&](WORD id, char16_t* out) {
        if (!out || id == 65535 || !hw)
            return;
        char16_t name[kIcNameUnits] = {};
        if (hw->GetIcName(id, name) == 1) {
            name[kIcNameUnits - 1] = 0;
            u16snprintf(out, kUnits, u"%s IC", name);
        }
    };
    icText(r.wEntryIc, entry);
    icText(r.wExitIc, exit);
    return 1;
}

DWORD CRouteSearch::RouteGetType(DWORD i)
{
    if (i >= 3) {
        DebugLog(u"{RouteSearch} RouteGetType Idx is Error _%d\n", static_cast<int>(i));
        return 0;
    }
    PointGuard guard(*this);
    const RouteRecord& r = m_RouteRecord[i];
    return r.dwType == ROUTE_TYPE_ONLINE || r.dwLinkCount != 0 ? r.dwType : 0;
}

CRouteSearch::RouteFigures CRouteSearch::GetRouteFigures(DWORD i)
{
    RouteFigures f;
    if (i >= 3)
        return f;
    PointGuard guard(*this);
    const RouteRecord& r = m_RouteRecord[i];
    f.routeId = r.wRouteId;
    f.type = r.dwType;
    f.time = r.dwTime;
    f.value8440 = r.dwValue8440;
    f.option = r.option;
    return f;
}

void CRouteSearch::GetRouteTypeName(DWORD type, char16_t* text)
{
    if (!text || type < 1 || type > 9)
        return;
    u16cpy(text, 8, kTypeNames[type - 1]);
}

int CRouteSearch::AskAvoidHipass()
{
    if ((m_RouteRecord[0].dwHipass & 0xFF) == 0 || RouteOptRef(ROUTEOPT_HIPASS) != 0)
        return 1;
    IRouteHost& host = RouteHost::Get();
    const int answer = host.MessageBox(u"하이패스 단말기를 장착한 차량만\n이용가능한 전용도로가 있습니다.\n회피 하시겠습니까?",
                                       u"경로탐색", 1, 2, 5000);
    if (answer == 2) {
        RouteOptRef(ROUTEOPT_HIPASS) = 2;
        SaveRouteOptBlock();
        return 1;
    }
    if (m_bSearching == 0) {
        if (IVoiceGuide* voice = g_Modules.Voice())
            voice->PlayPrompt(u"CT00024");
        PostMessage(host.MainWindow(), WM_USER_ROUTE_SEARCH, ROUTE_REQ_HIPASS,
                    static_cast<LPARAM>(m_RouteRecord[0].dwType));
    }
    RouteOptRef(ROUTEOPT_HIPASS) = 1;
    SaveRouteOptBlock();
    return 1;
}

void CRouteSearch::SaveRecentPlaces()
{
    const int kind = RouteHost::Get().RouteRequestKind();
    if (kind == 23 || kind == 9 || kind == 25 || kind == 26 || kind == 8)
        return;
    ISearch* ms = g_Modules.Search();
    if (!ms)
        return;
    // The recent-places database: the module manager's handle when it keeps one open, else opened
    // here for the three entries and closed again.
    DWORD db = g_Modules.m_hRecentDb;
    const bool opened = db == 0;
    if (opened) {
        const std::u16string path = u16format(u"%s\\RecentData.bin", g_Profile.UserDataFolder());
        db = ms->OpenRecentDb(path.c_str());
    }
    if (!db)
        return;
    SYSTEMTIME st{};
    g_Gps.GetLocalTime(&st);
    const DWORD seconds = static_cast<DWORD>(SystemTimeToSeconds(st));
    auto add = [&](const RoutePoint& p, BYTE entryKind) {
        const char16_t* name = p.szName[0] ? p.szName : p.szAddr;
        ms->RecentAdd(db, u"", p.markLon, p.markLat, p.dwCategory, p.dwAddrCode, entryKind, name, seconds, p.dwFlags);
    };
    {
        PointGuard guard(*this);
        add(m_ptStart, 1);
        for (int i = 0; i < m_nWaypointCount && i < kMaxWaypoints; ++i)
            if (!m_ptWaypoint[i].byAutomatic)
                add(m_ptWaypoint[i], 3);
        add(m_ptGoal, 2);
    }
    if (opened)
        ms->CloseRecentDb(db);
}
