#include "app/FrameRouteView.h"

namespace {

FrameRouteView NoRoute()
{
    return FrameRouteView{};
}

FrameRouteReader g_reader = &NoRoute;

} // namespace

void SetFrameRouteReader(FrameRouteReader reader)
{
    g_reader = reader ? reader : &NoRoute;
}

FrameRouteView RouteView()
{
    return g_reader();
}
