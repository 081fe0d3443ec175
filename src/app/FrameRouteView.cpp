#include "app/FrameRouteView.h"

#include "nav/CRouteSearch.h"

namespace {

// Route control's state (g_RP): the selected alternative, the first one's route type, the
// searching flag and the start with its projection on the active route.
FrameRouteView RouteControl()
{
    FrameRouteView v;
    v.selectedRoute = g_RP.m_nPrevRoute;
    v.firstRouteType = static_cast<BYTE>(g_RP.m_RouteRecord[0].dwType);
    v.searching = g_RP.m_bSearching != 0;
    v.startValid = g_RP.GetStartPos(&v.start) == 1;
    v.startImplicit = g_RP.GetStart()->byOrigin == 0;
    if (const RoutePointProj* projection = g_RP.GetStartProj())
        v.startProjection = LonLat{projection->lon, projection->lat};
    return v;
}

FrameRouteReader g_reader = &RouteControl;

} // namespace

void SetFrameRouteReader(FrameRouteReader reader)
{
    g_reader = reader ? reader : &RouteControl;
}

FrameRouteView RouteView()
{
    return g_reader();
}
