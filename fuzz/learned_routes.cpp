// Feeds arbitrary bytes to the learned-route reader as Korea.gsr, then writes what was read and
// reads it back: the table holds at most 256 records of at most 20 points, and a saved table reads
// back as the same records.

#include "nav/LearnedRoutes.h"
#include "platform/Text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path g_root;

void Setup()
{
    char pattern[] = "/dev/shm/fuzz_gsr_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr)
        std::abort();
    g_root = made;
    std::atexit([] { std::filesystem::remove_all(g_root); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (g_root.empty())
        Setup();
    const std::filesystem::path host = g_root / "Korea.gsr";
    if (FILE* f = std::fopen(host.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    const std::u16string path = Utf8ToUtf16(host.string());
    static LearnedRouteStore store; // 66 KB: kept off the stack
    CLearnedRoutes& table = store.routes;
    store.count = 0;
    table.Load(path.c_str());
    if (table.Count() < 0 || table.Count() > kLearnedMaxRecords)
        std::abort();
    for (int i = 0; i < table.Count(); ++i)
        if (store.table[i].PointCount() > kLearnedMaxPoints)
            std::abort();
    const int count = table.Count();
    if (table.Save(path.c_str()) != 1)
        std::abort();
    static LearnedRouteStore back;
    back.count = 0;
    if (back.routes.Load(path.c_str()) != count)
        std::abort();
    for (int i = 0; i < count; ++i) {
        BYTE a[kLearnedRecordSize], b[kLearnedRecordSize];
        EncodeLearnedRecord(store.table[i], a);
        EncodeLearnedRecord(back.table[i], b);
        if (std::memcmp(a, b, kLearnedRecordSize) != 0)
            std::abort();
    }
    std::filesystem::remove(g_root / "Korea_err.gsr");
    return 0;
}
