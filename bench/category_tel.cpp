// The category and telephone searches' engine work over the demo data, as their screens call it:
// - the next-digit count for every key after every four-digit prefix of the demo numbers of 서울
//   (the count of one key typed); goal 2 ms a key;
// - a page of the category name index: the filter, the seek and twelve entries read; goal 2 ms;
// - a page of category results: the search of the fuel category in the demo province and its first
//   six rows; goal 2 ms.
// Beside them, the same-run limit: a memcpy of the records a page reads.
#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

#include "base/Profile.h"
#include "modules/CModules.h"
#include "modules/ISearch.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "support/BenchRoot.h"
#include "support/MemcpyReference.h"

namespace {

constexpr BYTE kSeoul = 9;

bool OpenEngines()
{
    static const bool open = [] {
        bench::MakeDemoRoot("bench_category_tel");
        RegistryUseMemory();
        bench::ResetSettings(2);
        g_Modules.ReadTrafficMode();
        if (g_Modules.LoadModules(MODULE_STARTUP) != 1 || g_Modules.InitModules(MODULE_STARTUP, 0) != 1)
            return false;
        ISearch* s = g_Modules.Search();
        g_Modules.m_hTelDb = s ? s->OpenTelDb((std::u16string(g_Profile.DataFolder()) + u"\\Tel").c_str()) : 0;
        return s && g_Modules.m_hTelDb && g_Modules.m_hPoiDb;
    }();
    return open;
}

// The four-digit prefixes of the province's numbers.
std::vector<std::u16string> Prefixes(ISearch* s, DWORD tel)
{
    std::set<std::u16string> out;
    for (char16_t d = u'1'; d <= u'9'; ++d) {
        const std::u16string first(1, d);
        char16_t scratch[64] = {};
        if (s->TelCountShortNumber(tel, first.c_str(), scratch) <= 0 || !s->TelSeek(tel, 0))
            continue;
        do {
            TelRecord r{};
            if (!s->TelGetRecord(tel, &r))
                break;
            std::u16string line = std::u16string(4, u'0') + Utf8ToUtf16(std::to_string(r.wLine));
            const std::u16string digits = Utf8ToUtf16(std::to_string(r.wExchange)) + line.substr(line.size() - 4);
            out.insert(digits.substr(0, 4));
        } while (s->TelMoveNext(tel));
    }
    return {out.begin(), out.end()};
}

void BM_NextDigitCountPerKey(benchmark::State& state)
{
    if (!OpenEngines()) {
        state.SkipWithError("the engines did not open");
        return;
    }
    ISearch* s = g_Modules.Search();
    const DWORD tel = g_Modules.m_hTelDb;
    s->TelSetProvince(tel, kSeoul);
    const std::vector<std::u16string> prefixes = Prefixes(s, tel);
    if (prefixes.empty()) {
        state.SkipWithError("no demo numbers");
        return;
    }
    std::size_t at = 0;
    int key = 0;
    for (auto _ : state) {
        const std::u16string digits = prefixes[at] + static_cast<char16_t>(u'0' + key);
        char16_t scratch[64] = {};
        benchmark::DoNotOptimize(s->TelCountShortNumber(tel, digits.c_str(), scratch));
        if (++key == 10) {
            key = 0;
            at = (at + 1) % prefixes.size();
        }
    }
    state.SetLabel("goal 2 ms a key");
}
BENCHMARK(BM_NextDigitCountPerKey)->Unit(benchmark::kMicrosecond);

void BM_NameIndexPage(benchmark::State& state)
{
    if (!OpenEngines()) {
        state.SkipWithError("the engines did not open");
        return;
    }
    ISearch* s = g_Modules.Search();
    const DWORD poi = g_Modules.m_hPoiDb;
    for (auto _ : state) {
        const int n = s->PoiSetCategoryInitialFilter(poi, 0);
        s->PoiSeekIndexedCategory(poi, n > 12 ? 12 : 0);
        for (int row = 0; row < 12; ++row) {
            PoiCategoryEntry e{};
            if (!s->PoiReadIndexedCategory(poi, &e))
                break;
            benchmark::DoNotOptimize(e);
            if (!s->PoiNextIndexedCategory(poi))
                break;
        }
    }
    state.SetLabel("goal 2 ms");
}
BENCHMARK(BM_NameIndexPage)->Unit(benchmark::kMicrosecond);

void BM_CategoryResultPage(benchmark::State& state)
{
    if (!OpenEngines()) {
        state.SkipWithError("the engines did not open");
        return;
    }
    ISearch* s = g_Modules.Search();
    const DWORD poi = g_Modules.m_hPoiDb;
    for (auto _ : state) {
        const int n = s->PoiSearchCategoryInArea(poi, 50301, 11000000);
        s->PoiSeek(poi, 0, 0);
        for (int row = 0; row < n && row < 6; ++row) {
            PoiSearchRecord r{};
            r.byAddrKind = 2;
            s->PoiGetItem(poi, &r, 0);
            benchmark::DoNotOptimize(r);
            if (!s->PoiMoveNext(poi, 0))
                break;
        }
    }
    state.SetLabel("goal 2 ms");
}
BENCHMARK(BM_CategoryResultPage)->Unit(benchmark::kMicrosecond);

void BM_MemcpyResultPage(benchmark::State& state) { bench::RunMemcpy(state, 6 * sizeof(PoiSearchRecord)); }
BENCHMARK(BM_MemcpyResultPage);

} // namespace
