#include "nav/GuideRoute.h"

#include <atomic>

namespace {
std::atomic<IGuideRoute*> g_pRoute{nullptr};
} // namespace

namespace GuideRoute {

void Set(IGuideRoute* route) { g_pRoute.store(route); }
IGuideRoute* Get() { return g_pRoute.load(); }

} // namespace GuideRoute
