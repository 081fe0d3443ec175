#include "base/GpsTimeSource.h"

#include <atomic>

namespace {
std::atomic<IGpsTimeSource*> g_source{nullptr};
}

void GpsTime::SetSource(IGpsTimeSource* source) { g_source.store(source); }

void GpsTime::GetLocalTime(SYSTEMTIME* st)
{
    *st = SYSTEMTIME{};
    if (IGpsTimeSource* source = g_source.load()) {
        source->GetLocalTime(st);
    }
}
