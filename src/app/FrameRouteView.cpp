#include "app/FrameRouteView.h"

namespace {

// Route control itself until a test installs a reader of its own.
FrameRouteReader g_reader = &RouteControlView;

} // namespace

void SetFrameRouteReader(FrameRouteReader reader)
{
    g_reader = reader ? reader : &RouteControlView;
}

FrameRouteView RouteView()
{
    return g_reader();
}
