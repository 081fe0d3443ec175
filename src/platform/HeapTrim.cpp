#include "platform/HeapTrim.h"
#include "platform/shared/FontFile.h"

#include <atomic>
#include <chrono>

#include <malloc.h>

namespace {

std::atomic<bool> g_configured{false};
std::atomic<std::int64_t> g_lastTrimMs{0};

std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

void HeapTrim::Configure()
{
    if (g_configured.exchange(true))
        return;
    // A fixed threshold: glibc otherwise raises it to the size of each large block freed, and a
    // freed frame buffer then sends every later buffer up to its size into the arena.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    mallopt(M_TRIM_THRESHOLD, kTrimBytes);
    g_lastTrimMs.store(NowMs());
}

bool HeapTrim::Due()
{
    return NowMs() - g_lastTrimMs.load() >= static_cast<std::int64_t>(kPeriodMs);
}

bool HeapTrim::AtCalmMoment()
{
    const std::int64_t now = NowMs();
    std::int64_t last = g_lastTrimMs.load();
    if (now - last < static_cast<std::int64_t>(kPeriodMs))
        return false;
    if (!g_lastTrimMs.compare_exchange_strong(last, now))
        return false; // another thread trims now
    malloc_trim(0);
    DropFontPages();
    return true;
}

std::uint64_t HeapTrim::DropFontPages()
{
    return FontFile::DropPages();
}
