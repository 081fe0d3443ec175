// The address search's engine work over the demo data, as its screen calls it:
// - the largest demo level (the provinces) listed under each initial filter: the filter, the
//   count and every item read through the cursor; goal 5 ms a filter;
// - a number search under a 동: the index file opened, the search and its first page of six
//   rows; goal 5 ms.
// Beside them, the same-run limit: a memcpy of the records a level list reads.
#include <benchmark/benchmark.h>

#include <string>

#include "base/Profile.h"
#include "modules/CModules.h"
#include "modules/ISearch.h"
#include "platform/Registry.h"
#include "support/BenchRoot.h"
#include "support/MemcpyReference.h"

namespace {

bool OpenEngines()
{
    static const bool open = [] {
        bench::MakeDemoRoot("bench_address");
        RegistryUseMemory();
        bench::ResetSettings(2);
        g_Modules.ReadTrafficMode();
        if (g_Modules.LoadModules(MODULE_STARTUP) != 1 || g_Modules.InitModules(MODULE_STARTUP, 0) != 1)
            return false;
        ISearch* s = g_Modules.Search();
        g_Modules.m_hAddressIndexDb =
            s ? s->OpenAddressIndexDb((std::u16string(g_Profile.DataFolder()) + u"\\Address").c_str()) : 0;
        return s && g_Modules.m_hAddressDb && g_Modules.m_hAddressIndexDb;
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

void BM_MemcpyLevelRecords(benchmark::State& state) { bench::RunMemcpy(state, 17 * sizeof(AdminLevelRecord)); }
BENCHMARK(BM_MemcpyLevelRecords);

} // namespace
