#include "nav/IRouteHost.h"

#include <atomic>

namespace {
IRouteHost g_defaultHost;
std::atomic<IRouteHost*> g_host{nullptr};
} // namespace

void RouteHost::Set(IRouteHost* host)
{
    g_host.store(host);
}

IRouteHost& RouteHost::Get()
{
    IRouteHost* host = g_host.load();
    return host ? *host : g_defaultHost;
}
