// The address search's engine work over the demo data, as its screen calls it:
// - the largest demo level (the provinces) listed under each initial filter: the filter, the
//   count and every item read through the cursor; goal 5 ms a filter;
// - a number search under a 동: the index file opened, the search and its first page of six
//   rows; goal 5 ms.
// - a level step as the screen walks down: a province entered by its number, its districts read,
//   the first district entered and its towns read, and back up; with the levels' index (Korea.gax)
//   and, beside it in the same run, through a handle over a copy of Korea.gad without one (the
//   plain scan of every item's parent the walk made before the index); goal 5 ms a step.
// Beside them, the same-run limit: a memcpy of the records a level list reads.
// NAV_BENCH_SCALE=1000000 runs them over the address items of a million places (mkdemo --scale:
// the districts and towns of the places' codes, some 21,000 items); unset, over the demo's own.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/Profile.h"
#include "modules/CModules.h"
#include "modules/ISearch.h"
#include "platform/Registry.h"
#include "support/BenchRoot.h"
#include "support/MemcpyReference.h"

namespace {

constexpr DWORD kProvinceCodes[17] = {11, 26, 27, 28, 29, 30, 31, 36, 41, 42, 43, 44, 45, 46, 47, 48, 50};

// The handle over a copy of Korea.gad without its index: its levels are scanned.
DWORD& ScannedDb()
{
    static DWORD db = 0;
    return db;
}

bool OpenEngines()
{
    static const bool open = [] {
        const std::filesystem::path root = bench::MakeDemoRoot("bench_address", bench::BenchScale());
        std::error_code error;
        std::filesystem::copy_file(root / "Data" / "Korea.gad", root / "Data" / "KoreaScan.gad", error);
        RegistryUseMemory();
        bench::ResetSettings(2);
        g_Modules.ReadTrafficMode();
        if (g_Modules.LoadModules(MODULE_STARTUP) != 1 || g_Modules.InitModules(MODULE_STARTUP, 0) != 1)
            return false;
        ISearch* s = g_Modules.Search();
        g_Modules.m_hAddressIndexDb =
            s ? s->OpenAddressIndexDb((std::u16string(g_Profile.DataFolder()) + u"\\Address").c_str()) : 0;
        const std::u16string scanned = std::u16string(g_Profile.DataFolder()) + u"\\KoreaScan.gad";
        ScannedDb() = s && !error ? s->OpenAddressDb(scanned.c_str()) : 0;
        return s && g_Modules.m_hAddressDb && g_Modules.m_hAddressIndexDb && ScannedDb();
    }();
    return open;
}

void BM_LevelUnderEachInitialFilter(benchmark::State& state)
{
    if (!OpenEngines()) {
        state.SkipWithError("the engines did not open");
        return;
    }
    ISearch* s = g_Modules.Search();
    const DWORD db = g_Modules.m_hAddressDb;
    s->AddrGoRoot(db);
    s->AddrEnterByIndex(db, 0);
    BYTE filter = 0;
    for (auto _ : state) {
        s->AddrSetInitialFilter(db, filter);
        filter = static_cast<BYTE>((filter + 1) % kAddrInitials);
        const DWORD n = s->AddrGetLevelCount(db) & 0xFFFF;
        for (DWORD i = 0; i < n; ++i) {
            AdminLevelRecord r{};
            r.byArea = 1;
            s->AddrReadItem(db, &r);
            benchmark::DoNotOptimize(r);
            if (!s->AddrMoveNext(db))
                break;
        }
    }
    state.SetLabel("goal 5 ms a filter");
}
BENCHMARK(BM_LevelUnderEachInitialFilter)->Unit(benchmark::kMicrosecond);

void BM_NumberSearchAndFirstPage(benchmark::State& state)
{
    if (!OpenEngines()) {
        state.SkipWithError("the engines did not open");
        return;
    }
    ISearch* s = g_Modules.Search();
    const DWORD db = g_Modules.m_hAddressDb, index = g_Modules.m_hAddressIndexDb;
    s->AddrGoRoot(db);
    s->AddrEnterByIndex(db, 0);
    s->AddrEnterByNumber(db, 11);
    s->AddrEnterByNumber(db, 170);
    s->AddrEnterByIndex(db, 0);
    const DWORD key = s->AddrGetLevelKey(db);
    WORD main = 1;
    for (auto _ : state) {
        s->AddrOpenIndexFile(index, key >> 24);
        BYTE status = 0;
        const int n = s->AddrSearchNumber(index, key, 1, main, 0xFFFF, &status);
        main = static_cast<WORD>(main % 20 + 1);
        s->AddrSeekNumberResult(index, 0);
        for (int i = 0; i < n && i < 6; ++i) {
            AddressNumberRecord r{};
            s->AddrGetNumberResult(index, &r);
            benchmark::DoNotOptimize(r);
            if (!s->AddrNextNumberResult(index))
                break;
        }
    }
    state.SetLabel("goal 5 ms");
}
BENCHMARK(BM_NumberSearchAndFirstPage)->Unit(benchmark::kMicrosecond);

// Reads the current level through the cursor; its count.
DWORD ReadLevel(ISearch* s, DWORD db)
{
    const DWORD n = s->AddrGetLevelCount(db) & 0xFFFF;
    for (DWORD i = 0; i < n; ++i) {
        AdminLevelRecord r{};
        s->AddrReadItem(db, &r);
        benchmark::DoNotOptimize(r);
        if (!s->AddrMoveNext(db))
            break;
    }
    return n;
}

void LevelSteps(benchmark::State& state, DWORD db)
{
    if (!OpenEngines()) {
        state.SkipWithError("the engines did not open");
        return;
    }
    ISearch* s = g_Modules.Search();
    s->AddrGoRoot(db);
    s->AddrEnterByIndex(db, 0);
    std::size_t province = 0;
    DWORD rows = 0;
    for (auto _ : state) {
        if (s->AddrEnterByNumber(db, kProvinceCodes[province])) {
            rows += ReadLevel(s, db);
            if (s->AddrEnterByIndex(db, 0)) {
                rows += ReadLevel(s, db);
                s->AddrGoUp(db);
            }
            s->AddrGoUp(db);
        }
        province = (province + 1) % std::size(kProvinceCodes);
    }
    state.counters["rows a step"] =
        benchmark::Counter(static_cast<double>(rows) / static_cast<double>(state.iterations()));
    state.SetLabel("goal 5 ms a step");
}

void BM_LevelStepIndexed(benchmark::State& state) { LevelSteps(state, OpenEngines() ? g_Modules.m_hAddressDb : 0); }
BENCHMARK(BM_LevelStepIndexed)->Unit(benchmark::kMicrosecond);

void BM_LevelStepScanned(benchmark::State& state) { LevelSteps(state, OpenEngines() ? ScannedDb() : 0); }
BENCHMARK(BM_LevelStepScanned)->Unit(benchmark::kMicrosecond);

void BM_MemcpyLevelRecords(benchmark::State& state) { bench::RunMemcpy(state, 17 * sizeof(AdminLevelRecord)); }
BENCHMARK(BM_MemcpyLevelRecords);

} // namespace
