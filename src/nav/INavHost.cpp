#include "nav/INavHost.h"

#include <atomic>

namespace {
std::atomic<INavHost*> g_pHost{nullptr};
} // namespace

namespace NavHost {

void Set(INavHost* host) { g_pHost.store(host); }
INavHost* Get() { return g_pHost.load(); }

void Post(NavEvent event, LPARAM arg)
{
    if (INavHost* host = g_pHost.load())
        host->Post(event, arg);
}

} // namespace NavHost
