#include "platform/HeapTrim.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include <malloc.h>
#include <sys/mman.h>

namespace {

std::atomic<bool> g_configured{false};
std::atomic<std::int64_t> g_lastTrimMs{0};

std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Whether the mapped file is a typeface (its name ends in one of the font files' extensions).
bool IsFontFile(const char* path)
{
    const std::size_t n = std::strlen(path);
    for (const char* extension : {".ttf", ".ttc", ".otf", ".gft"})
        if (n > 4 && ::strcasecmp(path + n - 4, extension) == 0)
            return true;
    return false;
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
    std::FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps)
        return 0;
    std::uint64_t bytes = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long begin = 0, end = 0;
        char perms[5] = {};
        int pathAt = 0;
        if (std::sscanf(line, "%lx-%lx %4s %*s %*s %*s %n", &begin, &end, perms, &pathAt) < 3 || pathAt <= 0)
            continue;
        char* path = line + pathAt;
        path[std::strcspn(path, "\n")] = '\0';
        // Only a private mapping that can be neither written nor run: its pages are the file's own
        // and come back from it unchanged. (A library's read-only data after its relocations is a
        // written copy and must stay: a library's name never ends as a font's does.)
        if (std::strcmp(perms, "r--p") != 0 || *path != '/' || !IsFontFile(path) || end <= begin)
            continue;
        if (::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) == 0)
            bytes += end - begin;
    }
    std::fclose(maps);
    return bytes;
}
