// The route-control object: construction, start-up and the small services its other files share.
#include "nav/CRouteSearch.h"

#include "base/Profile.h"
#include "modules/CModules.h"
#include "nav/IRouteHost.h"
#include "platform/Gdi.h"
#include "platform/Window.h"

#include <cmath>
#include <numbers>

CRouteSearch g_RP;

CRouteSearch::CRouteSearch()
{
    InitializeCriticalSection(&m_csQueue);
    InitializeCriticalSection(&m_csPoints);
    EmptyRecords();
}

CRouteSearch::~CRouteSearch()
{
    EnterCriticalSection(&m_csQueue);
    m_RPThread.queue.RemoveAll();
    LeaveCriticalSection(&m_csQueue);
    DeleteCriticalSection(&m_csPoints);
    DeleteCriticalSection(&m_csQueue);
}

void CRouteSearch::EmptyRecords()
{
    for (RouteRecord& r : m_RouteRecord)
        r.Empty();
}

void CRouteSearch::Init()
{
    PointGuard guard(*this);
    EmptyRecords();
    for (RoutePointTable& t : m_PointTable)
        t = {};
    m_nWaypointCount = 0;
    m_nRouteCount = 0;
    m_nActiveRoute = kNoRoute;
    m_nPrevRoute = kNoRoute;
    m_bDetourRunning = kNoRoute;
    m_bExiting = 0;
    m_bTrafficRoute = 0;
    m_bRouteRestricted = 0;
    m_nHighwayModeHold = 0;
    m_bSearching = 0;
    m_pRouteShape = nullptr;
    m_nRouteShapeCount = 0;
    m_View.m_nCarLon = 0;
    m_View.m_nCarLat = 0;
    m_bDirectToGoal = g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_DIRECT_TO_GOAL);
    LoadLearnedRoutes();
    InstallGuideRoute();
    BuildTrigTables();
}

void CRouteSearch::Broadcast(int event, int value)
{
    if (IModulesHost* host = g_Modules.Host())
        host->Broadcast(event, value);
}
