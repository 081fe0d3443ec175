// The route summary's departure-time table: for five departures a time slice apart, from the
// departure chosen for the traffic-aware search or from the present time, the traffic engine is
// told the departure and the route-guidance engine gives the travel time; the fastest departure is
// marked. Nothing of it exists without traffic data (traffic mode 99).
#include "menus/route/CMenuRouteSummary.h"

#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "base/KstTime.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"

#include <cstdio>
#include <iterator>

namespace {

constexpr int kDeparturesTrafficModeNone99 = 99;
constexpr int kFirstCell = 12, kLastCell = 26;
constexpr int kFirstSlice = 5;
constexpr DWORD kSlices[4] = {900, 1800, 3600, 7200};
constexpr DWORD kNoFastest = 50000000;

int Mode()
{
    return g_pFrame ? g_pFrame->m_nTrafficMode : kDeparturesTrafficModeNone99;
}

} // namespace

std::int64_t CMenuRouteSummary::DepartureBase()
{
    SYSTEMTIME st = g_RP.m_TrafficTime;
    if (st.wYear != 0) {
        if (st.wYear < 2000)
            st.wYear = 2000;
    } else {
        g_Gps.GetLocalTime(&st);
        if (st.wYear < 2000) {
            st.wYear = 2007;
            st.wMonth = 1;
            st.wDay = 1;
        }
    }
    st.wSecond = 0;
    st.wMilliseconds = 0;
    return SystemTimeToSeconds(st);
}

// The engine's minutes are not trusted to fit: the text is written bounded, cut if need be.
void CMenuRouteSummary::TravelText(DWORD minutes, char16_t* out, std::size_t units)
{
    if (!out || units == 0)
        return;
    out[0] = 0;
    if (minutes == 0)
        return;
    if (minutes < 60) {
        u16snprintf(out, units, u"%d분", static_cast<int>(minutes));
        return;
    }
    const DWORD h = minutes / 60, r = minutes % 60;
    if (r == 0)
        u16snprintf(out, units, u"%u시간", static_cast<unsigned>(h));
    else
        u16snprintf(out, units, u"%u시간%02u분", static_cast<unsigned>(h), static_cast<unsigned>(r));
}

void CMenuRouteSummary::SetDepartureRow(int k)
{
    g_MugStage.SetObjectText(m_szScene, kDepartureGroup, kFirstCell + 3 * k, m_szDepart[k]);
    g_MugStage.SetObjectText(m_szScene, kDepartureGroup, kFirstCell + 3 * k + 1, m_szTravel[k]);
    g_MugStage.SetObjectText(m_szScene, kDepartureGroup, kFirstCell + 3 * k + 2, m_szArrive[k]);
}

void CMenuRouteSummary::ComputeDepartures()
{
    const std::int64_t base = DepartureBase();
    for (int k = 0; k < kDepartures; ++k) {
        m_szDepart[k][0] = m_szTravel[k][0] = m_szArrive[k][0] = 0;
        m_adwTravel[k] = 0;
    }
    const int mode = Mode();
    const CRouteSearch::RouteFigures route = g_RP.GetRouteFigures(0);
    LonLat start{};
    const bool haveStart = g_RP.GetStartPos(&start) != 0;
    ITpeg* tpeg = g_Modules.Tpeg();
    IRouteGuide* guide = g_Modules.RouteGuide();
    for (int k = 0; k < kDepartures; ++k) {
        const std::int64_t t = base + static_cast<std::int64_t>(k) * m_nSlice;
        KstTm tm{};
        SecondsToKstTm(&tm, static_cast<std::uint32_t>(t));
        u16snprintf(m_szDepart[k], std::size(m_szDepart[k]), u"%02d:%02d", tm.hour, tm.minute);
        char when[16] = {};
        std::snprintf(when, sizeof when, "%04d%02d%02d%02d%02d", tm.year, tm.month, tm.day, tm.hour, tm.minute);
        if (haveStart && tpeg)
            tpeg->SetTrafficTime(g_RP.m_nTrafficLink, when, start.lon, start.lat);
        DWORD minutes = 0;
        if (k == 0 && (mode == 2 || mode == 3) && g_RP.m_bUserTrafficTime == 1)
            minutes = route.time;
        else if (guide)
            minutes = guide->GetTravelTime(route.type, route.value8440);
        TravelText(minutes, m_szTravel[k], std::size(m_szTravel[k]));
        KstTm at{};
        SecondsToKstTm(&at, static_cast<std::uint32_t>(t + static_cast<std::int64_t>(minutes) * 60));
        u16snprintf(m_szArrive[k], std::size(m_szArrive[k]), u"%02d:%02d", at.hour, at.minute);
        m_adwTravel[k] = minutes;
        DebugLog(u"{MenuRouteSummary} departure %s %s %s\n", m_szDepart[k], m_szTravel[k], m_szArrive[k]);
    }
}

void CMenuRouteSummary::ShowDepartureTable(int show)
{
    if (Mode() == kDeparturesTrafficModeNone99)
        return;
    if (!show) {
        g_MugStage.SetObjectRangeSelect(m_szScene, kDepartureGroup, kFirstCell, kLastCell, FALSE);
        for (int object = kFirstCell; object <= kLastCell; ++object)
            g_MugStage.SetObjectText(m_szScene, kDepartureGroup, object, u"");
        g_MugStage.SetGroupVisible(m_szScene, kDepartureGroup, FALSE);
        g_MugStage.SetGroupExclusive(m_szScene, kDepartureGroup, FALSE);
        g_MugStage.SetFocusObject(nullptr, -1, -1);
        return;
    }
    g_MugStage.SetGroupVisible(m_szScene, kDepartureGroup, TRUE);
    g_MugStage.SetGroupExclusive(m_szScene, kDepartureGroup, TRUE);
    g_MugStage.SetFocusObject(m_szScene, kDepartureGroup, 0);
    if (m_bRecompute) {
        m_bRecompute = 0;
        ComputeDepartures();
    }
    for (int k = 0; k < kDepartures; ++k)
        SetDepartureRow(k);
    for (int i = 0; i < 4; ++i)
        g_MugStage.SetObjectEnable(m_szScene, kDepartureGroup, kFirstSlice + i, m_nSlice == kSlices[i] ? FALSE : TRUE);
    g_MugStage.SetObjectRangeSelect(m_szScene, kDepartureGroup, kFirstCell, kLastCell, FALSE);
    DWORD best = kNoFastest;
    int fastest = -1;
    for (int k = 0; k < kDepartures; ++k)
        if (m_adwTravel[k] < best) {
            best = m_adwTravel[k];
            fastest = k;
        }
    if (fastest >= 0)
        g_MugStage.SetObjectRangeSelect(m_szScene, kDepartureGroup, kFirstCell + 3 * fastest,
                                        kFirstCell + 3 * fastest + 2, TRUE);
}
