// The unified search over the demo data through the search engine, as its screens call it:
// - the preview count of every prefix of ten demo names, typed and as initial consonants (the
//   count the keyword screen asks for after each typing pause); goal 2 ms a key;
// - a search as the results screen's entry runs it: the six tabs' engine calls (names, the
//   fallback when nothing is found, keywords, the telephone result, the theme places, the
//   registered points), the distance order and the first page of five rows read through the
//   cursor; goal 50 ms;
// - a page turn: a seek and five rows; goal 2 ms.
// Beside them, the same-run limit: a memcpy of the rows a page reads.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/Profile.h"
#include "modules/CModules.h"
#include "modules/ISearch.h"
#include "platform/Registry.h"
#include "support/BenchRoot.h"
#include "support/MemcpyReference.h"

namespace {

const std::vector<std::u16string> kNames = {u"용산역",   u"삼각지역", u"효창공원앞역", u"공덕역",   u"한강공원",
                                            u"강남식당", u"가나다마트", u"고내약국",   u"효곡카페", u"용산역 국수집"};

bool OpenEngines()
{
    static const bool open = [] {
        bench::MakeDemoRoot("bench_unity");
        RegistryUseMemory();
        bench::ResetSettings(2);
        g_Modules.ReadTrafficMode();
        if (g_Modules.LoadModules(MODULE_STARTUP) != 1 || g_Modules.InitModules(MODULE_STARTUP, 0) != 1)
            return false;
        ISearch* s = g_Modules.Search();
        g_Modules.m_hTelDb = s ? s->OpenTelDb((std::u16string(g_Profile.DataFolder()) + u"\\Tel").c_str()) : 0;
        return s != nullptr;
    }();
    return open;
}

// The initial consonant (U+1100..) of each syllable.
std::u16string Initials(const std::u16string& name)
{
    std::u16string out;
    for (char16_t c : name)
        out += c >= 0xAC00 && c <= 0xD7A3 ? static_cast<char16_t>(0x1100 + (c - 0xAC00) / 588) : c;
    return out;
}

// Every prefix of every name, typed and as initials: what the count is asked for.
std::vector<std::u16string> Prefixes()
{
    std::vector<std::u16string> out;
    for (const std::u16string& name : kNames)
        for (const std::u16string& word : {name, Initials(name)})
            for (std::size_t n = 1; n <= word.size(); ++n)
                out.push_back(word.substr(0, n));
    return out;
}

void BM_PreviewCountPerKey(benchmark::State& state)
{
    if (!OpenEngines()) {
        state.SkipWithError("the engines did not open");
        return;
    }
    ISearch* s = g_Modules.Search();
    const std::vector<std::u16string> keys = Prefixes();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::u16string& k = keys[i++ % keys.size()];
        benchmark::DoNotOptimize(s->PoiSearchKeyword(g_Modules.m_hPoiDb, 0, k.c_str(), 0) +
                                 s->TelSearchKeyword(g_Modules.m_hTelDb, k.c_str()));
    }
    state.SetLabel("goal 2 ms a key");
}
BENCHMARK(BM_PreviewCountPerKey)->Unit(benchmark::kMillisecond);

// The first page of set 0 read through the cursor from index top.
int ReadPage(ISearch* s, int top)
{
    int rows = 0;
    if (!s->PoiSeek(g_Modules.m_hPoiDb, top, 0))
        return 0;
    do {
        PoiSearchRecord r{};
        r.byAddrKind = 2;
        if (!s->PoiGetItem(g_Modules.m_hPoiDb, &r, 0))
            break;
        ++rows;
    } while (rows < 5 && s->PoiMoveNext(g_Modules.m_hPoiDb, 0));
    return rows;
}

void BM_ResultsEnterSixTabsAndFirstPage(benchmark::State& state)
{
    if (!OpenEngines()) {
        state.SkipWithError("the engines did not open");
        return;
    }
    ISearch* s = g_Modules.Search();
    const DWORD poi = g_Modules.m_hPoiDb;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::u16string& k = kNames[i++ % kNames.size()];
        s->PoiCancelSearch(poi);
        s->PoiClearCategories(poi);
        if (s->PoiUnitySearch(poi, 0, k.c_str()) == 0)
            s->PoiUnityGetCount(poi, k.c_str());
        s->PoiSortByDistanceAt(poi, 45703412, 13510565, 0);
        s->PoiClearCategories(poi);
        s->PoiUnityGetTotal(poi, k.c_str());
        s->PoiSortByDistanceAt(poi, 45703412, 13510565, 2);
        // The telephone tab through its cursor, the theme tab, the registered points.
        const DWORD tel = g_Modules.m_hTelDb, around = g_Modules.m_hAroundDb, user = g_Modules.m_hUserData;
        s->TelUnityFirst(tel);
        s->TelUnityNext(tel);
        s->TelUnityGetCount(tel, k.c_str());
        s->TelSetPosition(tel, 45703412, 13510565);
        benchmark::DoNotOptimize(s->TelBeginSearch(tel));
        if (around) {
            s->AroundReset(around);
            s->AroundUnityGetTotal(around, 0, k.c_str());
            s->AroundSortByDistanceAt(around, 45703412, 13510565);
            benchmark::DoNotOptimize(s->AroundSetPageSize(around, 0));
        }
        if (user && s->UserPointSearchName(user, k.c_str(), 1)) {
            benchmark::DoNotOptimize(s->UserPointListCount(user));
            s->UserPointListClose(user);
        }
        benchmark::DoNotOptimize(ReadPage(s, 0));
    }
    state.SetLabel("goal 50 ms");
}
BENCHMARK(BM_ResultsEnterSixTabsAndFirstPage)->Unit(benchmark::kMillisecond);

void BM_PageTurn(benchmark::State& state)
{
    if (!OpenEngines()) {
        state.SkipWithError("the engines did not open");
        return;
    }
    ISearch* s = g_Modules.Search();
    const int count = s->PoiUnitySearch(g_Modules.m_hPoiDb, 1, u"동"); // every place of a 동 address
    if (count < 10) {
        state.SkipWithError("too few rows to page");
        return;
    }
    int top = 0;
    for (auto _ : state) {
        top = (top + 5) % (count - count % 5);
        benchmark::DoNotOptimize(ReadPage(s, top));
    }
    state.SetLabel("goal 2 ms");
}
BENCHMARK(BM_PageTurn)->Unit(benchmark::kMicrosecond);

// The same-run limit: the bytes of a page's five rows copied.
void BM_MemcpyPageRows(benchmark::State& state) { bench::RunMemcpy(state, 5 * sizeof(PoiSearchRecord)); }
BENCHMARK(BM_MemcpyPageRows);

} // namespace
