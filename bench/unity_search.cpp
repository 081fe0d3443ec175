// The unified search over the demo data through the search engine, as its screens call it:
// - the preview count of every prefix of ten demo names, typed and as initial consonants (the
//   count the keyword screen asks for after each typing pause); goal 2 ms a key;
// - a search as the results screen's entry runs it: the six tabs' engine calls (names, the
//   fallback when nothing is found, keywords, the telephone result, the theme places, the
//   registered points), the distance order and the first page of five rows read through the
//   cursor; goal 50 ms;
// - a page turn: a seek and five rows; goal 2 ms.
// - the telephone keypad's next-digit counts of every prefix of ten numbers; goal 2 ms a key;
// - an around search (the places within 2 km of a position); goal 30 ms and never slower than the
//   plain scan of every place;
// - the worst keys, one by one (lone initials, a word beside a lone initial, digits, a key that
//   finds nothing, the longest keyword), each beside the plain scan of the same key; goal 2 ms;
// - the opening of the engines (the program's start-up modules and the telephone books) and the
//   first key typed after it; goals 1 s and 2 ms, beside zlib's crc32 of the same files read the
//   same way (each file the engines check, once), and the same key typed again (its cost with every
//   page it reads held: the first key reads some thirty pages of the indexes that no opening reads);
// - the program's resident memory after a search (first: the engines opened, a name typed, its
//   results, a number typed, an around search) and again after every bench, and its peak over the
//   whole run (VmHWM); goal 64 MB at every moment, with the sizes of the search files and of their
//   indexes.
// Beside them, in the same run, plain scans of the same data (every name matched, every number
// searched, every place measured: what the engine did before its indexes; each gives the pages it
// passed back as it goes, as a device of 64 MB must) and a memcpy of the rows a page reads. NAV_BENCH_SCALE=1000000 runs them over a million places (mkdemo --scale;
// making the set takes about a minute); unset, over the demo's own.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DemoFile.h"
#include "DemoRecords.h"
#include "DemoSearchRecords.h"
#include "NameMatcher.h"
#include "PlaceDistance.h"

#include "base/Profile.h"
#include "modules/CModules.h"
#include "modules/ISearch.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "support/BenchRoot.h"
#include "support/MemcpyReference.h"
#include "support/WorkCounts.h"

namespace {

const std::vector<std::u16string> kNames = {u"용산역",   u"삼각지역", u"효창공원앞역", u"공덕역",   u"한강공원",
                                            u"강남식당", u"가나다마트", u"고내약국",   u"효곡카페", u"용산역 국수집"};

std::filesystem::path& Root()
{
    static std::filesystem::path root;
    return root;
}

// The device root and the settings, made once.
void MakeRoot()
{
    static const bool made = [] {
        Root() = bench::MakeDemoRoot("bench_unity", bench::BenchScale());
        RegistryUseMemory();
        bench::ResetSettings(2);
        return true;
    }();
    (void)made;
}

bool OpenEngines()
{
    static const bool open = [] {
        MakeRoot();
        g_Modules.ReadTrafficMode();
        if (g_Modules.LoadModules(MODULE_STARTUP) != 1 || g_Modules.InitModules(MODULE_STARTUP, 0) != 1)
            return false;
        ISearch* s = g_Modules.Search();
        g_Modules.m_hTelDb = s ? s->OpenTelDb((std::u16string(g_Profile.DataFolder()) + u"\\Tel").c_str()) : 0;
        return s != nullptr;
    }();
    return open;
}

// Opens the engines once; false (and the bench skipped) when they do not open.
bool OpenOrSkip(benchmark::State& state)
{
    if (OpenEngines())
        return true;
    state.SkipWithError("the engines did not open");
    return false;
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

// A line of /proc/self/status in MB ("VmHWM", "VmRSS", ...), 0 when missing.
double StatusMb(const char* field)
{
    long kb = 0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const std::size_t n = std::strlen(field);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, field, n) == 0 && line[n] == ':')
                std::sscanf(line + n + 1, "%ld", &kb);
        std::fclose(f);
    }
    return kb / 1024.0;
}

constexpr double kMemoryLimitMb = 64;

// The peak of the program's resident memory so far, beside its limit.
void CountPeak(benchmark::State& state)
{
    state.counters["VmHWM_MB"] = StatusMb("VmHWM");
    state.counters["limit_MB"] = kMemoryLimitMb;
}

// The records of a section of an opened file one by one (f(record bytes)), read a run of them at a
// time straight from the file: the plain scans keep what a device of 64 MB can hold.
template <class F>
void ScanRecords(const DemoFile& file, const char* id, std::uint32_t count, F f)
{
    const DemoFile::Section* s = file.Find(id);
    if (!s)
        return;
    constexpr std::uint32_t kStep = 16384;
    std::vector<std::uint8_t> run;
    for (std::uint32_t i = 0; i < count; i += kStep) {
        const std::uint32_t n = std::min(kStep, count - i);
        run.resize(std::size_t{n} * s->recordSize);
        file.ReadOnce(s->offset + std::size_t{i} * s->recordSize, run.data(), run.size());
        for (std::uint32_t k = 0; k < n; ++k)
            f(run.data() + std::size_t{k} * s->recordSize);
    }
}

// The places and Seoul's telephone numbers as the scans read them: the files mapped once.
struct ScannedData {
    DemoFile gpi, tel;
    std::uint32_t places = 0, numbers = 0;
};

const ScannedData& Scanned()
{
    static const ScannedData data = [] {
        ScannedData d;
        if (d.gpi.Map((Root() / "Data" / "Korea.gpi").string(), "GPI1") == DEMO_OK)
            d.places = d.gpi.Count("POI_", sizeof(DemoPoi));
        if (d.tel.Map((Root() / "Data" / "Tel" / "09.tel").string(), "TEL1") == DEMO_OK)
            d.numbers = d.tel.Count("TELR", sizeof(DemoTelRow));
        return d;
    }();
    return data;
}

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

// The program's resident memory after a search (the first benchmark: the engines opened, a name
// typed key by key, its results, a telephone number typed, an around search), with the bytes of
// the search files and of their indexes.
std::uintmax_t FolderBytes(const std::filesystem::path& folder, const char* extension)
{
    std::uintmax_t n = 0;
    std::error_code error;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder, error))
        if (e.is_regular_file() && e.path().extension() == extension)
            n += e.file_size();
    return n;
}

void MeasureResident(benchmark::State& state)
{
    long rss = 0, anon = 0, file = 0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            std::sscanf(line, "VmRSS: %ld kB", &rss);
            std::sscanf(line, "RssAnon: %ld kB", &anon);
            std::sscanf(line, "RssFile: %ld kB", &file);
        }
        std::fclose(f);
    }
    const std::filesystem::path data = Root() / "Data";
    constexpr double kMb = 1024.0 * 1024.0;
    state.counters["RSS_MB"] = rss / 1024.0;
    state.counters["RSS_anon_MB"] = anon / 1024.0;
    state.counters["RSS_file_MB"] = file / 1024.0;
    state.counters["places_MB"] = FolderBytes(data, ".gpi") / kMb;
    state.counters["place_index_MB"] = FolderBytes(data, ".gpx") / kMb;
    state.counters["tel_MB"] = FolderBytes(data / "Tel", ".tel") / kMb;
    state.counters["tel_index_MB"] = FolderBytes(data / "Tel", ".tlx") / kMb;
    CountPeak(state);
    state.SetLabel("goal RSS 64 MB at every moment (VmHWM)");
}

// The opening of the engines as the program starts them, with the telephone book searched first,
// once: the first in the program (the large files are checked once per process, so a second
// opening would not read them again); the first key typed after it, beside their goals.
void BM_OpenEngines(benchmark::State& state)
{
    MakeRoot();
    double firstKeyMs = 0, againMs = 0;
    for (auto _ : state) {
        CModules m;
        m.ReadTrafficMode();
        if (m.LoadModules(MODULE_STARTUP) != 1 || m.InitModules(MODULE_STARTUP, 0) != 1 || !m.Search()) {
            state.SkipWithError("the engines did not open");
            return;
        }
        ISearch* s = m.Search();
        const DWORD tel = s->OpenTelDb((std::u16string(g_Profile.DataFolder()) + u"\\Tel").c_str());
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(s->PoiSearchKeyword(m.m_hPoiDb, 0, kNames[0].substr(0, 1).c_str(), 0) +
                                 s->TelSearchKeyword(tel, kNames[0].substr(0, 1).c_str()));
        firstKeyMs = std::max(firstKeyMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // The same key again, every page it reads held now: what it costs warm, in the same run.
        const auto again = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(s->PoiSearchKeyword(m.m_hPoiDb, 0, kNames[0].substr(0, 1).c_str(), 0) +
                                 s->TelSearchKeyword(tel, kNames[0].substr(0, 1).c_str()));
        againMs = std::max(againMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - again).count());
        s->CloseTelDb(tel);
        m.CloseModules(MODULE_STARTUP);
        m.UnloadModules(MODULE_ALL);
        state.ResumeTiming();
    }
    state.counters["first_key_ms"] = firstKeyMs;
    state.counters["same_key_again_ms"] = againMs;
    state.counters["limit_first_key_ms"] = 2;
    state.counters["limit_open_ms"] = 1000;
    CountPeak(state);
    state.SetLabel("goals: open 1 s, first key 2 ms");
}
BENCHMARK(BM_OpenEngines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The same-run reference: each demo file of the set read once through a buffer of a megabyte and
// its CRC taken by zlib's crc32 (the opening checks each file it opens once; this reads more: the
// telephone books of the provinces not yet searched).
void BM_ZlibCrcOfTheFiles(benchmark::State& state)
{
    MakeRoot();
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& e : std::filesystem::recursive_directory_iterator(Root() / "Data", error)) {
        char magic[4] = {};
        if (e.is_regular_file() && std::ifstream(e.path(), std::ios::binary).read(magic, 4) &&
            std::memcmp(magic, "KNVD", 4) == 0)
            files.push_back(e.path());
    }
    std::vector<unsigned char> buffer(1 << 20);
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& path : files) {
            std::ifstream in(path, std::ios::binary);
            uLong crc = crc32(0, nullptr, 0);
            while (in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size())) ||
                   in.gcount() > 0) {
                crc = crc32(crc, buffer.data(), static_cast<uInt>(in.gcount()));
                bytes += static_cast<std::uintmax_t>(in.gcount());
            }
            benchmark::DoNotOptimize(crc);
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["MB"] = bytes / (1024.0 * 1024.0);
    state.SetLabel("zlib crc32 of the same files");
}
BENCHMARK(BM_ZlibCrcOfTheFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ResidentAfterSearch(benchmark::State& state)
{
    if (!OpenOrSkip(state))
        return;
    ISearch* s = g_Modules.Search();
    const DWORD poi = g_Modules.m_hPoiDb, tel = g_Modules.m_hTelDb;
    for (auto _ : state) {
        const std::u16string& name = kNames[0];
        for (std::size_t n = 1; n <= name.size(); ++n)
            benchmark::DoNotOptimize(s->PoiSearchKeyword(poi, 0, name.substr(0, n).c_str(), 0) +
                                     s->TelSearchKeyword(tel, name.substr(0, n).c_str()));
        benchmark::DoNotOptimize(s->PoiUnitySearch(poi, 0, name.c_str()));
        benchmark::DoNotOptimize(ReadPage(s, 0));
        s->TelSetCategory(tel, 9);
        char16_t scratch[8] = {};
        for (const char16_t* digits : {u"7", u"71", u"715"})
            benchmark::DoNotOptimize(s->TelCountShortNumber(tel, digits, scratch));
        benchmark::DoNotOptimize(s->PoiSearchAround(poi, 45703412, 13510565, 2000, 1, 0));
    }
    MeasureResident(state);
}
BENCHMARK(BM_ResidentAfterSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PreviewCountPerKey(benchmark::State& state)
{
    if (!OpenOrSkip(state))
        return;
    ISearch* s = g_Modules.Search();
    const std::vector<std::u16string> keys = Prefixes();
    auto key = [&](std::size_t i) {
        const std::u16string& k = keys[i % keys.size()];
        benchmark::DoNotOptimize(s->PoiSearchKeyword(g_Modules.m_hPoiDb, 0, k.c_str(), 0) +
                                 s->TelSearchKeyword(g_Modules.m_hTelDb, k.c_str()));
    };
    // Every key once, counted (support/WorkCounts.h).
    bench::CountWork(state, "BM_PreviewCountPerKey", static_cast<int>(keys.size()), key);
    std::size_t i = 0;
    for (auto _ : state)
        key(i++);
    state.SetLabel("goal 2 ms a key");
}
BENCHMARK(BM_PreviewCountPerKey)->Unit(benchmark::kMicrosecond);


// The places and numbers whose names hold every word, as the engine matched them before its
// indexes.
int ScanNames(const std::vector<NameMatcher>& words)
{
    const ScannedData& d = Scanned();
    int n = 0;
    ScanRecords(d.gpi, "POI_", d.places, [&](const std::uint8_t* r) {
        DemoPoi poi;
        std::memcpy(&poi, r, sizeof poi);
        n += AllWordsIn(words, poi.name) ? 1 : 0;
    });
    ScanRecords(d.tel, "TELR", d.numbers, [&](const std::uint8_t* r) {
        DemoTelRow row;
        std::memcpy(&row, r, sizeof row);
        char16_t name[std::size(row.name)];
        std::memcpy(name, row.name, sizeof name);
        n += AllWordsIn(words, name) ? 1 : 0;
    });
    return n;
}

// The same-run limit of a key: every place's name and every number's name matched as the engine
// matched them before its indexes.
void BM_PreviewCountPerKeyScan(benchmark::State& state)
{
    if (!OpenOrSkip(state))
        return;
    const std::vector<std::u16string> keys = Prefixes();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::vector<NameMatcher> words = KeywordWords(keys[i++ % keys.size()].c_str());
        benchmark::DoNotOptimize(ScanNames(words));
    }
    CountPeak(state);
    state.SetLabel("plain scan of the same names");
}
BENCHMARK(BM_PreviewCountPerKeyScan)->Unit(benchmark::kMillisecond);

// The keys that cost the indexes most: lone initials (each matches most names), initials only,
// a word beside a lone initial, digits, keys that find nothing, and keywords of the longest the
// keyword screen takes (20 units).
const struct {
    const char16_t* key;
    const char* what;
} kWorstKeys[] = {
    {u"ㅇ", "lone initial"},
    {u"ㄱ", "lone initial"},
    {u"ㅅ", "lone initial"},
    {u"ㅇㅇ", "initials"},
    {u"카페 ㅇ", "word and lone initial"},
    {u"ㅇ 식당", "lone initial and word"},
    {u"ㄱ ㅇ", "two lone initials"},
    {u"1", "digit"},
    {u"12", "digits"},
    {u"뷁", "no match"},
    {u"카페 뷁", "word and no match"},
    {u"효창공원앞역 국수집 용산역 ㄱㄴㄷㄹㅁ", "longest keyword, words"},
    {u"가나다마트용산역국수집효창공원앞역카페점", "longest keyword, one word"},
};

std::string Utf8(const char16_t* text)
{
    std::string out;
    for (const char16_t* p = text; *p; ++p) {
        const char32_t c = *p;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void BM_WorstKey(benchmark::State& state)
{
    if (!OpenOrSkip(state))
        return;
    ISearch* s = g_Modules.Search();
    const auto& k = kWorstKeys[state.range(0)];
    int n = 0;
    for (auto _ : state) {
        n = s->PoiSearchKeyword(g_Modules.m_hPoiDb, 0, k.key, 0) + s->TelSearchKeyword(g_Modules.m_hTelDb, k.key);
        benchmark::DoNotOptimize(n);
    }
    state.counters["found"] = n;
    state.counters["limit_ms"] = 2;
    state.SetLabel("\"" + Utf8(k.key) + "\" " + k.what + "; goal 2 ms");
}
BENCHMARK(BM_WorstKey)->DenseRange(0, std::size(kWorstKeys) - 1)->Unit(benchmark::kMicrosecond);

// The same-run limit of each: the plain scan of the same key.
void BM_WorstKeyScan(benchmark::State& state)
{
    if (!OpenOrSkip(state))
        return;
    const auto& k = kWorstKeys[state.range(0)];
    const std::vector<NameMatcher> words = KeywordWords(k.key);
    int n = 0;
    for (auto _ : state) {
        n = ScanNames(words);
        benchmark::DoNotOptimize(n);
    }
    state.counters["found"] = n;
    CountPeak(state);
    state.SetLabel("\"" + Utf8(k.key) + "\" plain scan of the same names");
}
BENCHMARK(BM_WorstKeyScan)->DenseRange(0, std::size(kWorstKeys) - 1)->Unit(benchmark::kMillisecond);

// Every prefix of ten of Seoul's numbers as typed on the keypad (exchange, then four line digits).
std::vector<std::u16string> DigitPrefixes()
{
    const ScannedData& d = Scanned();
    std::vector<std::u16string> out;
    for (std::uint32_t k = 0; k < 10 && d.numbers; ++k) {
        DemoTelRow row;
        d.tel.CopyRecord("TELR", static_cast<std::uint32_t>(std::uint64_t{k} * 7919 % d.numbers), &row, sizeof row);
        char number[16];
        std::snprintf(number, sizeof number, "%u%04u", unsigned{row.exchange}, unsigned{row.line});
        for (std::size_t n = 1; number[n - 1]; ++n)
            out.push_back(std::u16string(number, number + n));
    }
    return out;
}

void BM_TelNextDigit(benchmark::State& state)
{
    if (!OpenOrSkip(state))
        return;
    ISearch* s = g_Modules.Search();
    const DWORD tel = g_Modules.m_hTelDb;
    s->TelSetCategory(tel, 9);
    const std::vector<std::u16string> keys = DigitPrefixes();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::u16string& k = keys[i++ % keys.size()];
        char16_t scratch[8] = {};
        // A short number is a prefix; a longer one may stand anywhere.
        benchmark::DoNotOptimize(k.size() <= 4 ? s->TelCountShortNumber(tel, k.c_str(), scratch)
                                               : s->TelCountNumber(tel, k.c_str(), scratch));
    }
    state.SetLabel("goal 2 ms a key");
}
BENCHMARK(BM_TelNextDigit)->Unit(benchmark::kMicrosecond);

// The same-run limit: every number formatted and searched for the digits, its next digit noted.
void BM_TelNextDigitScan(benchmark::State& state)
{
    if (!OpenOrSkip(state))
        return;
    const ScannedData& d = Scanned();
    const std::vector<std::u16string> keys = DigitPrefixes();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::u16string& k = keys[i++ % keys.size()];
        int found = 0, next = 0;
        ScanRecords(d.tel, "TELR", d.numbers, [&](const std::uint8_t* r) {
            DemoTelRow row;
            std::memcpy(&row, r, sizeof row);
            char16_t number[16];
            u16snprintf(number, std::size(number), u"%u%04u", row.exchange, row.line);
            const std::u16string n = number;
            const std::size_t at = n.find(k);
            if (at != std::u16string::npos && (k.size() > 4 || at == 0)) {
                ++found;
                next |= at + k.size() < n.size() ? 1 << (n[at + k.size()] - u'0') : 0;
            }
        });
        benchmark::DoNotOptimize(found + next);
    }
    CountPeak(state);
    state.SetLabel("plain scan of the same numbers");
}
BENCHMARK(BM_TelNextDigitScan)->Unit(benchmark::kMillisecond);

// Positions of the around search: the demo city and places of the set.
std::vector<std::pair<LONG, LONG>> AroundCentres()
{
    const ScannedData& d = Scanned();
    std::vector<std::pair<LONG, LONG>> out = {{45703412, 13510565}};
    for (std::uint32_t k = 1; k < 8 && d.places; ++k) {
        DemoPoi poi;
        d.gpi.CopyRecord("POI_", static_cast<std::uint32_t>(std::uint64_t{k} * 104729 % d.places), &poi, sizeof poi);
        out.push_back({poi.lon, poi.lat});
    }
    return out;
}

constexpr DWORD kAroundRadius = 2000;

void BM_AroundSearch(benchmark::State& state)
{
    if (!OpenOrSkip(state))
        return;
    ISearch* s = g_Modules.Search();
    const auto centres = AroundCentres();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [lon, lat] = centres[i++ % centres.size()];
        benchmark::DoNotOptimize(s->PoiSearchAround(g_Modules.m_hPoiDb, lon, lat, kAroundRadius, 1, 0));
    }
    CountPeak(state);
    state.SetLabel("goal 30 ms, and at most the plain scan's time");
}
BENCHMARK(BM_AroundSearch)->Unit(benchmark::kMicrosecond);

// The same-run limit: every place measured from the position.
void BM_AroundSearchScan(benchmark::State& state)
{
    if (!OpenOrSkip(state))
        return;
    const ScannedData& d = Scanned();
    const auto centres = AroundCentres();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [lon, lat] = centres[i++ % centres.size()];
        int n = 0;
        ScanRecords(d.gpi, "POI_", d.places, [&](const std::uint8_t* r) {
            DemoPoi poi;
            std::memcpy(&poi, r, sizeof poi);
            n += PlaceMetres(poi.lon, poi.lat, lon, lat) <= kAroundRadius ? 1 : 0;
        });
        benchmark::DoNotOptimize(n);
    }
    CountPeak(state);
    state.SetLabel("plain scan of the same places");
}
BENCHMARK(BM_AroundSearchScan)->Unit(benchmark::kMillisecond);

void BM_ResultsEnterSixTabsAndFirstPage(benchmark::State& state)
{
    if (!OpenOrSkip(state))
        return;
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
    if (!OpenOrSkip(state))
        return;
    ISearch* s = g_Modules.Search();
    // Every place of a 동 address in the demo; a kind of place among a million.
    const int count = bench::BenchScale() ? s->PoiUnitySearch(g_Modules.m_hPoiDb, 0, u"김밥")
                                          : s->PoiUnitySearch(g_Modules.m_hPoiDb, 1, u"동");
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

// The same after every search above: the pages of the search files they read stay mapped up to
// the engine's budget (engines/MsU/README.md).
void BM_ResidentAfterEverySearch(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
    MeasureResident(state);
}
BENCHMARK(BM_ResidentAfterEverySearch)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same-run limit: the bytes of a page's five rows copied.
void BM_MemcpyPageRows(benchmark::State& state) { bench::RunMemcpy(state, 5 * sizeof(PoiSearchRecord)); }
BENCHMARK(BM_MemcpyPageRows);

} // namespace
