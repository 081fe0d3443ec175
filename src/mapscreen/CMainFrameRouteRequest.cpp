// Route requests and their results on the main window. A request settles its route options, the
// start point and the waypoints, refuses a request without a goal or with a straight chain longer
// than 700 km (before anything of the current route is touched, so a refused request leaves the
// route, its guidance and the recent-route file as they were), then drops the old guidance and
// queues one to three searches on route control. Each result lowers the count of outstanding
// searches; the first alternative is selected at once or the route choice opens once the batch
// is complete, and failures are reported.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/FrameRouteHost.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "guidance/RGDataViewer.h"
#include "guidance/RGPaneViewer.h"
#include "mapscreen/LivingMapConst.h"
#include "mapscreen/MapWidgets.h"
#include "mapscreen/RouteRequestRules.h"
#include "mapscreen/RouteSelectLog.h"
#include "modules/CModules.h"
#include "modules/RouteAvoidLink.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr DWORD kScreenDropSearchOnRoute = 68;
constexpr DWORD kAvoidEntrySize = 20;
constexpr DWORD kFailureBoxMs = 10000;

int Notice(const char16_t* text, const char16_t* title, DWORD timeoutMs)
{
    if (!g_pMsgBox)
        return -1;
    return MsgBoxDoModal(g_pMsgBox, text, title, 3, 0, timeoutMs);
}

int Ask(const char16_t* text, const char16_t* title, int second)
{
    if (!g_pMsgBox)
        return -1;
    return MsgBoxDoModal(g_pMsgBox, text, title, 1, second);
}

BYTE RouteOpt(DWORD i) { return g_Profile.Byte(PS_ROUTEOPT, i); }

bool HasFix(int gpsLevel) { return gpsLevel < 5; }

// The avoid request's first link list: a copy of the count entries the guidance engine built
// (modules/RouteAvoidLink.h), which route control hands the planner; none empties it.
void KeepAvoidedLinks(CMainFrame& f, const void* links, int count)
{
    f.FreeRouteLinkList();
    f.m_nRouteLinkKind = 0;
    if (!links || count <= 0)
        return;
    const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(RouteAvoidLink);
    f.m_pRouteLinks = std::malloc(bytes);
    if (!f.m_pRouteLinks)
        return;
    std::memcpy(f.m_pRouteLinks, links, bytes);
    f.m_nRouteLinkCount = static_cast<DWORD>(count);
    f.m_nRouteLinkKind = ROUTE_REQ_AVOID_SECTIONS;
}

// The car's place as a route point when map matching holds it on a road.
bool MatchedStart(RoutePoint* out)
{
    const NaviPosRecord pos = g_Navi.GetCurrentPosition();
    if (!pos.onLink)
        return false;
    *out = RoutePoint{};
    out->markLon = out->searchLon = pos.lon;
    out->markLat = out->searchLat = pos.lat;
    out->dwLinkKey[0] = pos.linkId[0] | static_cast<DWORD>(pos.linkId[1]) << 16;
    out->dwLinkKey[1] = pos.linkId[2] | static_cast<DWORD>(pos.linkId[3]) << 16;
    out->dwLinkKey[2] = pos.linkId2;
    out->bySide = static_cast<BYTE>((pos.heading / 10) & 3);
    out->byValid = 1;
    out->byOrigin = 0;
    return true;
}

bool RawGpsStart(LonLat* out)
{
    const GpsFix fix = g_Gps.GetFix();
    if (!fix.valid)
        return false;
    *out = {fix.lon, fix.lat};
    return true;
}

bool DriveCourseRuns() { return g_RP.m_nCourseCount > 0; }

// The guidance cannot lead from where the car is: no current snapshot, or one that reports
// state 9, or state 11 with its byte 30 clear.
bool GuidanceLostTheCar()
{
    constexpr std::size_t kRgStateDetail = 30;
    BYTE block[CRGData::kBlockSize];
    const int cur = g_Navi.CurRGIndex();
    if (cur < 0 || cur >= kRGDataRing || g_Navi.RGData(cur).CopyOut(block) != 1)
        return true;
    const BYTE state = block[CRGData::RG_EVENT_KIND];
    return state == 9 || (state == 11 && block[kRgStateDetail] == 0);
}

RouteFailRoad CurrentRoad()
{
    const NaviPosRecord pos = g_Navi.GetCurrentPosition();
    return {pos.lon, pos.lat, pos.linkId2, pos.simValue34};
}

LonLat MapCursor()
{
    LonLat p{};
    if (IMapDisplay* disp = g_Modules.Display())
        disp->GetCursorPos(0, &p);
    return p;
}

// 1 when route alternative 1 is held (its figures are read under the points' lock: the batch's
// next search may be writing its alternative on the route-search thread meanwhile).
DWORD SecondRouteHeld() { return g_RP.GetRouteFigures(1).routeId != kRouteFree ? 1 : 0; }

} // namespace

// ---- Request ----

void CMainFrame::SettleRouteStart(int kind, DWORD optionA)
{
    RoutePoint* start = g_RP.GetStart();
    const RouteKindRule rule = RouteKindRuleOf(kind);
    bool drop = false;
    switch (rule.start) {
    case StartRule::Keep:
        break;
    case StartRule::Clear:
        drop = true;
        break;
    case StartRule::ClearUnlessUser:
        drop = start->byOrigin == 0;
        if (kind == 102 && HasFix(m_nGpsLevel) && g_RP.m_ptSavedStart.byValid &&
            g_RP.m_ptSavedStart.markLon == start->markLon && g_RP.m_ptSavedStart.markLat == start->markLat)
            drop = true;
        break;
    case StartRule::ClearWithFix:
        drop = HasFix(m_nGpsLevel);
        break;
    }
    if (drop && start->byValid)
        g_RP.ClearStart();
    if (start->byValid)
        return;
    LonLat p{};
    RoutePoint matched{};
    if ((optionA == ROUTE_TYPE_ONLINE && !HasFix(m_nGpsLevel)) || GetNaviState() < 0) {
        p = MapCursor();
    } else if (MatchedStart(&matched)) {
        g_RP.SetStartFromPoint(&matched, 0);
        return;
    } else if (!RawGpsStart(&p)) {
        p = MapCursor();
    }
    g_RP.SetStartPos(&p, 0);
}

void CMainFrame::SettleRouteWaypoints(int kind, DWORD optionA)
{
    const int count = g_RP.m_nWaypointCount;
    if (count == 0)
        return;
    if (optionA == ROUTE_TYPE_ONLINE) {
        if ((kind == 100 || kind == 101 || kind == 102 || kind == 105 || kind == 106) &&
            Ask(u"경유지를 포함하시겠습니까?\n지나 온 경유지가 포함됩니다.", u"경로탐색", 2) == 2)
            g_RP.ClearWaypoints();
        return;
    }
    // Waypoints already passed on the guided route are dropped (the guidance engine says which
    // are still ahead; without a guided route none was passed).
    int valid = 0, passed = 0;
    IRouteGuide* guide = g_Modules.RouteGuide();
    const bool guided = g_RP.m_nPrevRoute != kNoRoute && !DriveCourseRuns() && guide;
    for (int i = 0; i < count; ++i) {
        if (!g_RP.GetWaypoint(i)->byValid)
            continue;
        ++valid;
        if (guided && passed == valid - 1 && guide->IsGuiding(i) == 0)
            ++passed;
    }
    int deleted = 0;
    for (int pos = 0; pos < count && pos < valid; ++pos) {
        if (pos < passed) {
            g_RP.DeleteWaypoint(pos - deleted);
            ++deleted;
            continue;
        }
        const RoutePoint* w = g_RP.GetWaypoint(pos - deleted);
        if (w && w->byAutomatic) {
            if (kind != ROUTE_REQ_REROUTE)
                g_RP.ClearWaypoints();
            return;
        }
        if ((kind == 100 || kind == 101 || kind == 102 || kind == 106) && m_bOverView != 2) {
            if (Ask(u"경유지를 포함하시겠습니까?", nullptr, 2) == 2) {
                g_RP.ClearWaypoints();
            } else if (g_RP.m_nWaypointCount > 1 &&
                       Ask(u"경유지 순서를\n유지하시겠습니까?", nullptr, 4) == 4) {
                m_bKeepWaypointOrder = 1;
                std::vector<LonLat> chain;
                for (int i = 0; i < g_RP.m_nWaypointCount; ++i) {
                    const RoutePoint* p = g_RP.GetWaypoint(i);
                    if (p && p->byValid)
                        chain.push_back({p->searchLon, p->searchLat});
                }
                DebugLog(u"Dist: %d\n", static_cast<int>(ChainDistance(chain.data(), static_cast<int>(chain.size()))));
            }
            return;
        }
    }
}

std::int64_t CMainFrame::RouteChainDistance()
{
    std::vector<LonLat> chain;
    LonLat p{};
    if (g_RP.GetStartPos(&p))
        chain.push_back(p);
    for (int i = 0; i < g_RP.m_nWaypointCount; ++i)
        if (g_RP.GetWaypoint(i)->byValid && g_RP.GetWaypointPos(i, &p))
            chain.push_back(p);
    if (g_RP.GetGoalPos(&p))
        chain.push_back(p);
    return ChainDistance(chain.data(), static_cast<int>(chain.size()));
}

// The guidance of the old route goes: panes and turn list closed, the point mark and the lane strip
// cleared (the navigation thread forgets its lane point with the old guidance, so a new route
// without lanes would never take the strip down: it stayed with the new route's distance, "0 m"),
// the turn panel emptied.
void CMainFrame::DropRouteGuidance()
{
    m_bRgPaneMode = 0;
    m_bHighwayPaneMode = 0;
    HideRgPane(1);
    HideTbtList(0);
    KillTimer(m_hWnd, 4);
    ClearPointMark();
    if (m_pRGDataViewer)
        m_pRGDataViewer->ClearRGData();
}

LRESULT CMainFrame::OnRouteSearchRequest(WPARAM wParam, LPARAM lParam)
{
    const int kind = static_cast<int>(wParam);
    m_bRouteBusy = 1;
    m_bKeepWaypointOrder = 0;
    StopSimulation();
    SetCarSync(1);
    m_bFitMapToRoute = 0;
    SetMapCovered(0, 0);
    if (g_Profile.Byte(PS_SCREEN, kScreenDropSearchOnRoute))
        ResetSearchState();
    m_nRouteRequest = kind;

    RouteOptionInput in;
    for (int i = 0; i < 3; ++i)
        in.profile[i] = RouteOpt(ROUTEOPT_TYPE1 + static_cast<DWORD>(i));
    {
        // Under the points' lock: a search of an earlier request may still write the records.
        CRouteSearch::PointGuard guard(g_RP);
        const BYTE selected = g_RP.m_nPrevRoute;
        in.currentOption = g_RP.m_RouteRecord[selected != kNoRoute ? selected : 0].dwType & 0xFFFF;
    }
    in.flagged = m_bOverView == 2 ? m_anRouteTypeWanted : m_anRouteTypeShown;
    bool fromProfile = false;
    RouteOptions o = PickRouteOptions(kind, lParam, in, &fromProfile);
    if (fromProfile) {
        std::memset(m_anRouteTypeWanted, 0, sizeof m_anRouteTypeWanted);
        m_nRouteTypeCount = 0;
        for (DWORD t : {o.a, o.b, o.c})
            if (t >= 1 && t <= 7) {
                m_anRouteTypeWanted[t - 1] = 1;
                ++m_nRouteTypeCount;
            }
    }
    if (o.a == 0)
        o.a = ROUTE_TYPE_RECOMMENDED;
    m_nLastRouteOption = o.a;

    if (!g_RP.GetGoal()->byValid) {
        m_bRouteBusy = 0;
        Notice(u"목적지를 선택하여 주십시오.", u"경로 탐색", 0);
        RedrawScreen(FALSE);
        return 0;
    }

    m_bMultiRoute = 0;
    m_nFailedRoutes = 0;
    std::memset(m_abFailedRouteType, 0, sizeof m_abFailedRouteType);
    const bool several = RouteKindRuleOf(kind).severalAlternatives && RouteOpt(kRouteOptAutoSelect) != 1;

    if (kind == ROUTE_REQ_AVOID_SECTIONS) {
        IRouteGuide* guide = g_Modules.RouteGuide();
        const int sections = guide ? guide->BuildAvoidSections(m_pRouteIds, m_nRouteIdCount) : 0;
        const void* links = sections > 0 && guide ? guide->AllocErLinks(sections) : nullptr;
        if (sections > 0 && !links) {
            DebugLog(u"{Container} pErLinks - Out of Memory!! \n");
            m_bRouteBusy = 0;
            return 0;
        }
        KeepAvoidedLinks(*this, links, sections);
    }

    SettleRouteStart(kind, o.a);
    SettleRouteWaypoints(kind, o.a);

    // Both refusals come before anything of the current route is dropped.
    if (kind != ROUTE_REQ_REROUTE && RouteChainDistance() > kMaxStraightChain) {
        m_bRouteBusy = 0;
        DebugLog(u"직선거리가 700km 이상입니다.\n");
        Notice(u"과도한 장거리 경로탐색입니다", u"알림", 0);
        return 0;
    }

    if (kind == ROUTE_REQ_REROUTE) {
        m_bDriveInfoPanel = 0;
        IRouteGuide* guide = g_Modules.RouteGuide();
        if (guide)
            guide->SetRouteRequest(1);
        m_AvoidEntries.clear();
        m_bKeepHighwayOnce = 0;
        if ((m_nRouteSetFlags & 0xFFFF) == 0) {
            if (o.a == ROUTE_TYPE_RECOMMENDED && RouteOpt(ROUTEOPT_LEAVE_BY_CHOICE))
                m_bKeepHighwayOnce = 1;
        } else if (guide) {
            const int n = guide->GetAvoidCount(0, 0);
            if (n > 0) {
                m_AvoidEntries.assign(static_cast<std::size_t>(n) * kAvoidEntrySize, 0);
                guide->SetAvoid(m_AvoidEntries.data(), 0);
            }
        }
    } else if (kind == 102) {
        m_nRouteSetFlags &= 0xFFFF0000u;
    } else if (kind == ROUTE_REQ_AVOID_SECTIONS) {
        DropRouteGuidance();
        m_nRouteSetFlags = (m_nRouteSetFlags & 0xFFFF) | (0x68u << 16);
    }

    if (o.a != ROUTE_TYPE_ONLINE && kind != ROUTE_REQ_AVOID_SECTIONS) {
        DropRouteGuidance();
        g_RP.ClearRoutes(kind);
    }

    const int mode = g_Modules.TrafficMode();
    if (mode >= 1 && mode <= 3)
        g_RP.PrepareTrafficTime(kind == 20 ? (o.a | (ROUTE_REQ_USER_TIME << 16)) : o.a);

    ShowWaitPopup(m_bKeepWaypointOrder && g_RP.m_nWaypointCount > 1 ? WAITPOPUP_LONG_WAIT : WAITPOPUP_DEPARTURE_TIME, 0);
    DebugLog(u"경로탐색 SetEvent\n");
    m_bMultiRoute = several ? 1 : 0;
    DWORD words[3] = {};
    const int n = RouteRequestWords(kind, o, several, words);
    m_nPendingSearches = static_cast<std::int16_t>(n);
    for (int i = 0; i < n; ++i)
        g_RP.RequestSearch(m_hWnd, words[i]);
    DebugLog(u"경로탐색 SetEvent End\n");
    return 1;
}

// ---- Results ----

void LogSelectedRoute()
{
    CRouteSearch::PointGuard guard(g_RP);
    const BYTE selected = g_RP.m_nPrevRoute;
    const RouteRecord& r = g_RP.m_RouteRecord[selected < 3 ? selected : 0];
    DebugLog(u"RouteSelect type %d length %d time %d links %d\n", static_cast<int>(r.dwType),
             static_cast<int>(r.dwLength), static_cast<int>(r.dwTime), static_cast<int>(r.wLinkBufferSize));
}

void CMainFrame::SelectFirstRoute()
{
    g_RP.SetActiveRoute(0);
    if (g_RP.RouteSelect(1, 1))
        LogSelectedRoute();
}

void CMainFrame::EndRouteBatch()
{
    ShowWaitPopup(WAITPOPUP_HIDE, 0);
    m_bRouteBusy = 0;
    EndBusy();
}

// A failure that ends the batch: its message and the state it leaves.
void CMainFrame::OnRouteFailure(int r)
{
    m_nPendingSearches = 0;
    if (r == ROUTE_RESULT_TOO_LONG) {
        DebugLog(u"RP 실패 - 과도한 장거리 경로탐색\n");
        m_bDetourPending = 0;
        EndRouteBatch();
        // The follow-route search (the easy route search) ends here too: left on, the next route
        // of any kind was reported as its success.
        if (m_nMapBrowseMode == 2)
            m_nMapBrowseMode = 0;
        Notice(u"경로탐색에 실패하였습니다.\n(과도한 장거리 경로탐색)", u"경로탐색", kFailureBoxMs);
        return;
    }
    if (r == ROUTE_RESULT_ABORTED) {
        DebugLog(u"경로탐색이 중지됨\n");
        return;
    }
    m_nRouteRetryCount = 60;
    m_nRouteFailRoad = CurrentRoad();
    DebugLog(u"RP 실패\n");
    m_bDetourPending = 0;
    EndRouteBatch();
    if (m_nMapBrowseMode == 2)
        m_nMapBrowseMode = 0;
    Notice(u"경로탐색에 실패했습니다.\n다른 도로로 진입하면 잠시 후\n경로를 재탐색 합니다.", u"따라하기", kFailureBoxMs);
}

int CMainFrame::RoutesWanted()
{
    return m_bCustomRouteTypes ? m_nCustomRouteCount[0] + m_nCustomRouteCount[1] : g_Profile.GetRouteCount();
}

void CMainFrame::OnRouteSearchDone(int r)
{
    --m_nPendingSearches;
    const int kind = m_nRouteRequest;
    bool choiceChecked = false;
    if (r > 0) {
        if (kind == ROUTE_REQ_REROUTE || kind == 25 || kind == 26 || kind == ROUTE_REQ_HIPASS) {
            SelectFirstRoute();
            SetCarSync(1);
            if (m_pCurMenu == nullptr) {
                ClosePointPopup(0);
                if (!IsActiveMenuOpen() && m_nSearchMode < 0)
                    UpdateMapMenu(9);
            }
        } else if (kind == ROUTE_REQ_LOADED_ROUTE) {
            SelectFirstRoute();
            if (!m_strPendingRouteName.empty()) {
                g_RP.SaveRouteFile(m_strPendingRouteName.c_str());
                m_strPendingRouteName.clear();
            }
        } else if ((RouteOpt(kRouteOptAutoSelect) == 1 || kind == 102) && kind != ROUTE_REQ_DETOUR &&
                   m_nMapBrowseMode != 2) {
            SelectFirstRoute();
            if (m_bOverView == 0) {
                UpdateMapMenu(9);
            } else if (m_bOverView == 1) {
                FitToAllRoutes();
            }
        } else {
            m_bOverViewAlt = SecondRouteHeld();
            CheckRouteChoice();
            choiceChecked = true;
        }
        if (m_nPendingSearches < 1) {
            g_RP.SetActiveRoute(0);
            ShowWaitPopup(WAITPOPUP_HIDE, 0);
            m_bRouteBusy = 0;
            if (r & ROUTE_REPLY_GOAL_RESTRICTED) {
                Notice(u"목적지 시간제 통제구간으로\n 인근 도로로 안내하였습니다.", nullptr, 0);
                RedrawScreen(FALSE);
            }
            if (m_nTrafficMode != kTrafficModeNone && m_bOilOnMap && m_pCurMenu)
                OnUserCommand(MakeCommand(CMD_MENU_EXIT), 0);
            EndBusy();
        }
        if (m_nMapBrowseMode == 2) {
            m_nMapBrowseMode = 0;
            Notice(u"성공적으로 경로탐색을\n수행하였습니다.", u"따라하기", 0);
            SelectFirstRoute();
            m_nRouteAutoSelectCount = -1;
            RedrawScreen(FALSE);
        }
        if (DriveCourseRuns()) {
            if (IVoiceGuide* voice = g_Modules.Voice()) {
                voice->PlayPrompt(u"CT00006");
                voice->PlayPrompt(u"CT00090");
            }
        }
        if (!choiceChecked)
            g_RP.AskAvoidHipass();
    } else if (!m_bMultiRoute || r == ROUTE_RESULT_ABORTED || m_nFailedRoutes >= RoutesWanted()) {
        OnRouteFailure(r);
    } else {
        m_bDetourPending = 0;
        DebugLog(r == ROUTE_RESULT_TOO_LONG ? u"RP 실패 - 과도한 장거리 경로탐색\n" : u"RP 실패\n");
        if (m_nMapBrowseMode == 2)
            m_nMapBrowseMode = 0;
        CheckRouteChoice();
        m_bOverViewAlt = SecondRouteHeld();
        if (m_nPendingSearches < 1) {
            SelectFirstRoute();
            EndRouteBatch();
        }
    }
    RedrawScreen(FALSE);
    if (m_nSearchKind >= 0 && m_nSearchMode >= 0 && m_nSearchMarkerSel == -1) {
        ShowStatusIcon(3);
        EnableRouteSearchButtons();
    }
}

// The result bar's along-route buttons (15:2..8): start and goal with a selected route, and one
// per waypoint the route has.
void CMainFrame::EnableRouteSearchButtons()
{
    g_MugStage.SetObjectRangeEnable(kMapMenu, 15, 2, 8, FALSE);
    if (g_RP.m_nPrevRoute == kNoRoute)
        return;
    g_MugStage.SetObjectEnable(kMapMenu, 15, 2, TRUE);
    g_MugStage.SetObjectEnable(kMapMenu, 15, 8, TRUE);
    for (int n = 0; n < kMaxUserWaypoints; ++n)
        if (g_RP.GetWaypoint(n)->byValid)
            g_MugStage.SetObjectEnable(kMapMenu, 15, 3 + n, TRUE);
}

void CMainFrame::OnRouteFileDone(int r)
{
    if (r == 1) {
        if (g_RP.RouteSelect(0, 1))
            LogSelectedRoute();
        // The file's departure time is not this drive's: its date and clock words start empty.
        {
            CRouteSearch::PointGuard guard(g_RP);
            SYSTEMTIME& t = g_RP.m_TrafficTime;
            t.wYear = t.wMonth = t.wDay = t.wHour = t.wMinute = 0;
        }
        g_RP.SaveRouteFile(u"최근경로");
    }
    if (r != -1) {
        ShowWaitPopup(WAITPOPUP_HIDE, 0);
        m_bRouteBusy = 0;
        if (r == 0) {
            ShowRouteFileFailure();
            RedrawScreen(FALSE);
        }
    }
    if (m_bOverView == 0)
        UpdateMapMenu(9);
    PostBroadcast(kNotifyRouteSearchEnd, 0);
    g_RP.AskAvoidHipass();
}

LRESULT CMainFrame::OnRouteSearchResult(WPARAM wParam, LPARAM lParam)
{
    if (m_bDestroy)
        return 0;
    switch (wParam) {
    case WR_ROUTE_REQUEST_FAILED:
        // Route control names each failed option before its failure result is posted.
        if (m_nFailedRoutes < sizeof m_abFailedRouteType)
            m_abFailedRouteType[m_nFailedRoutes++] = static_cast<BYTE>(lParam);
        break;
    case WR_ROUTE_SEARCH_DONE:
        // An exit asked for while the search ran (exit code 101): the search is over, and whatever
        // it found is of no use any more (route control stopped handing routes over).
        if (m_bExitAfterSearch) {
            DebugLog(u"the route search is over: the program ends\n");
            DestroyFrame(0);
            break;
        }
        OnRouteSearchDone(static_cast<int>(lParam));
        break;
    case WR_ROUTE_FILE_DONE:
        OnRouteFileDone(static_cast<int>(lParam));
        break;
    case WR_GPS_FIX:
        OnGpsFixResult();
        break;
    case WR_PANE_TIMER:
        StartPaneTimer();
        break;
    default:
        break;
    }
    return 0;
}

// ---- Route choice and failures ----

void CMainFrame::CheckRouteChoice()
{
    const int kind = m_nRouteRequest;
    const int have = g_RP.m_nRouteCount + m_nFailedRoutes;
    bool complete;
    if (kind == ROUTE_REQ_DETOUR || kind == 20)
        complete = true;
    else if (m_bOverView == 2)
        complete = have >= m_nRouteTypeCount;
    else if (kind == ROUTE_REQ_AVOID_SECTIONS || kind == 106)
        complete = true;
    else
        complete = have >= RoutesWanted();
    if (!complete)
        return;
    const BYTE autoSelect = RouteOpt(kRouteOptAutoSelect);
    if (autoSelect >= 2)
        m_nRouteAutoSelectCount = autoSelect;
    else if (autoSelect == 0)
        m_nRouteAutoSelectCount = -1;
    if (m_nMapBrowseMode != 2) {
        UpdateMapMenu(25);
        SetMapStateOverView(1, 1);
        if (!m_bRouteChoicePending && kind != ROUTE_REQ_AVOID_SECTIONS) {
            m_bOverView = 2;
            UpdateMapMenu(29);
            // The choice lays its rows and the route menu over the map: the routes are fitted
            // again into what they leave free.
            if (FitRoutesInFreeMap())
                UpdateZoomControls();
        } else {
            SetMapCovered(0, 0);
        }
        ShowRouteFailures();
        m_bMultiRoute = 0;
        m_nFailedRoutes = 0;
        std::memset(m_abFailedRouteType, 0, sizeof m_abFailedRouteType);
    }
    if (m_bDetourPending) {
        m_bDetourPending = 0;
        UpdateMapMenu(18);
    }
}

void CMainFrame::ShowRouteFailures()
{
    if (!m_nFailedRoutes || !m_bMultiRoute)
        return;
    if (m_nPendingSearches < 1) {
        SelectFirstRoute();
        ShowWaitPopup(WAITPOPUP_HIDE, 0);
        EndBusy();
    }
    char16_t list[64] = {};
    for (int i = 0; i < m_nFailedRoutes && i < 3; ++i) {
        char16_t name[16] = {};
        CRouteSearch::GetRouteTypeName(m_abFailedRouteType[i], name);
        char16_t before[64];
        u16snprintf(before, 64, u"%s", list);
        u16snprintf(list, 64, u"%s[%s]", before, name);
    }
    char16_t text[128];
    u16snprintf(text, 128, u"%s 경로탐색에\n실패하였습니다.", list);
    Notice(text, u"경로탐색", kFailureBoxMs);
}

// ---- Detour and re-route ----

LRESULT CMainFrame::OnRouteCancel(WPARAM wParam, LPARAM)
{
    return OnRouteDetour(static_cast<int>(wParam));
}

int CMainFrame::OnRouteDetour(int choice)
{
    if (g_RP.m_nPrevRoute == kNoRoute)
        return 0;
    m_bKeepWaypointOrder = 0;
    m_bRouteBusy = 1;
    g_Navi.ResetGuidance();
    // The lane strip goes with the guidance, as for a new route.
    ClearPointMark();
    if (m_pRGDataViewer)
        m_pRGDataViewer->ClearRGData();
    if (m_pRGPaneViewer)
        m_pRGPaneViewer->Reset();
    HideRgPane(1);
    HideTbtList(0);
    KillTimer(m_hWnd, 4);
    if (IMapMatcher* mm = g_Modules.MapMatcher())
        mm->SetRoute(0, nullptr, 0);
    StopSimulation();
    SetCarSync(1);
    {
        CRouteSearch::PointGuard guard(g_RP);
        g_RP.m_nRouteCount = 1;
        for (DWORD k = 1; k < 3; ++k) {
            if (g_RP.m_RouteRecord[k].wRouteId != kRouteFree) {
                if (IMapDisplay* disp = g_Modules.Display())
                    disp->RemoveRoute(k);
                if (IRouteManager* rman = g_Modules.RouteManager())
                    rman->DeleteRoute(k);
            }
            g_RP.m_RouteRecord[k].Empty();
        }
    }
    const int mode = g_Modules.TrafficMode();
    if (mode >= 1 && mode <= 3)
        g_RP.PrepareTrafficTime(0xFFFFFFFF);
    ShowWaitPopup(WAITPOPUP_DEPARTURE_TIME, 0);
    m_nRouteRequest = ROUTE_REQ_DETOUR;
    static constexpr DWORD kDetourKinds[3] = {1, 3, 5};
    {
        CRouteSearch::PointGuard guard(g_RP);
        g_RP.m_RouteRecord[g_RP.m_nPrevRoute].option.SetDetourKind(choice >= 0 && choice < 3 ? kDetourKinds[choice] : 0);
    }
    m_bDetourPending = 1;
    m_nPendingSearches = 1;
    g_RP.RequestDetour(m_hWnd);
    return 1;
}

int CMainFrame::RerouteFromPosition()
{
    if (g_RP.m_nPrevRoute == kNoRoute)
        return 0;
    m_bRouteBusy = 1;
    bool startSet = false;
    if (HasFix(m_nGpsLevel) && GuidanceLostTheCar()) {
        {
            g_RP.ClearRoutes(ROUTE_REQ_REROUTE);
            g_RP.ClearStart();
            RoutePoint matched{};
            LonLat p{};
            if (MatchedStart(&matched)) {
                g_RP.SetStartFromPoint(&matched, 0);
                startSet = true;
            } else if (RawGpsStart(&p)) {
                g_RP.SetStartPos(&p, 0);
                startSet = true;
            }
        }
    }
    if (!startSet) {
        m_bRouteBusy = 0;
        return 0;
    }
    ShowWaitPopup(WAITPOPUP_DEPARTURE_TIME, 0);
    m_nPendingSearches = 1;
    g_RP.RequestSearch(m_hWnd, ROUTE_TYPE_REROUTE);
    m_nRouteRequest = 102;
    return 1;
}

void CMainFrame::SetPendingRouteName(const char16_t* name)
{
    m_strPendingRouteName = name ? name : u"";
}

// Every fix: the clock digits follow the GPS time. The hourly time signal and the GPS status menu's
// share of the fix come with the voice prompts and the menu that read them.
// ---- Menus ----

void CMainFrame::CloseMenus()
{
    if (m_pCurMenu)
        SendMessage(m_hWnd, WM_USER_COMMAND, CMD_MENU_EXIT, 0);
}

void CMainFrame::ShowMainMenu()
{
    if (IsMsgBoxVisible() || IsWaitPopupVisible() || m_bOverViewSearch)
        return;
    StopSimulation();
    ExitOverview();
    SendMessage(m_hWnd, WM_USER_COMMAND, CMD_MENU_EXIT, MAPACT_NO_REDRAW);
    ShowMenu(MENUID_MAIN, 0, 0);
    ClosePointPopup(0);
    SetMapCovered(0, 0);
    RedrawScreen(FALSE);
}

void CMainFrame::SetOverviewRoute(const LONG* points, DWORD count)
{
    if (!m_pKoreaMap || !points || count == 0)
        return;
    std::vector<POINT> shape(count);
    for (DWORD i = 0; i < count; ++i)
        shape[i] = {points[2 * i], points[2 * i + 1]};
    m_pKoreaMap->SetRoute(shape.data(), static_cast<int>(count));
}
