// Guidance preparation for route control: the registered route handed to the guidance engine
// (its summary values are read right after), the selected route started, the guidance state
// dropped when the route is cancelled. Called on the route-search thread and the UI thread; the
// engine calls are made under the module-call lock that the navigation thread's guidance holds.
#include "nav/CNavi.h"

#include "base/DebugLog.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "nav/CRouteSearch.h"

void CNavi::ResetGuidance()
{
    const int cur = m_nCurRGData.load();
    if (cur >= 0 && cur < kRGDataRing)
        m_RGData[cur].Reset();
}

int RGPrepare(CNavi* navi, int start, int turnByTurn)
{
    CRouteSearch& rp = g_RP;
    if (rp.m_nActiveRoute > 2) {
        DebugLog(u"★★[Critical]★★ RGPrepare::pRoute is not valid anymore");
        return -2;
    }
    RouteRecord& record = rp.m_RouteRecord[rp.m_nActiveRoute];
    IRouteGuide* rg = g_Modules.RouteGuide();
    if (turnByTurn) {
        g_Modules.EnterCallLock();
        const int ok = rg ? rg->PrepareRoute(rp.GetStartProj(), rp.GetGoalProj(), rp.GetStartProj(), rp.GetGoalProj(), 1)
                          : 0;
        if (!ok) {
            g_Modules.LeaveCallLock();
            rp.ClearRoutes(2);
            return -2;
        }
        g_Modules.LeaveCallLock();
    } else if (start) {
        CModules::CallGuard lock(g_Modules);
        if (rg)
            rg->BeginPrepare(static_cast<int>(record.dwGuideHandle));
        record.dwGuideHandle = 0;
    } else {
        if (rp.m_bExiting) {
            DebugLog(u"rp abort 4");
            rp.ClearRoutes(2);
            return static_cast<int>(0x80000000u);
        }
        g_Modules.EnterCallLock();
        const DWORD view[2] = {g_Profile.GetU32(PS_MAP, MAP_VIEW), g_Profile.GetU32(PS_MAP, MAP_VIEW2)};
        const DWORD hold = (record.dwFlags & ROUTE_FLAG_LEARNED) ? 900 : 0;
        const int handle = rg ? rg->PrepareRouteEx(rp.GetStart(), rp.GetGoal(), rp.GetStartProj(), record.LinkList(),
                                                   record.wLinkBufferSize, hold, view, record.dwValue8440)
                              : -1;
        if (handle == -1) {
            rp.ClearRoutes(2);
            g_Modules.LeaveCallLock();
            return -2;
        }
        record.dwGuideHandle = static_cast<DWORD>(handle);
        for (int i = 0; i < rp.m_nWaypointCount && i < kMaxWaypoints; ++i) {
            const RoutePoint& w = rp.m_ptWaypoint[i];
            const char16_t* name = w.szName[0] ? w.szName : (w.szAddr[0] ? w.szAddr : u"(경유지)");
            if (w.markLon != 0 && w.markLat != 0)
                rg->PrepareWaypoints(w.markLon, w.markLat, rp.GetWaypointProj(i), name);
        }
        g_Modules.LeaveCallLock();
    }
    if (!start)
        return 1;
    {
        CModules::CallGuard lock(g_Modules);
        if (rg)
            rg->ResetRoute();
    }
    if (IMapMatcher* mm = g_Modules.MapMatcher())
        mm->SetRoute(record.wLinkBufferSize, record.LinkList(), turnByTurn);
    (void)navi;
    return 1;
}
