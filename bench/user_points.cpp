// Listing a group of 2000 user points as the point list does: each point the engine hands out (its
// fields, as the store's list gives them) becomes a record of the list's own with its name as the
// item's text; the list is emptied and its records' blocks freed before the next listing. The
// points' memo and picture stay with the store until a row is touched. Beside it, a memcpy of the
// records' bytes and blocks. Goal: under 20 ms for the 2000 points, refilled (the screen's storage
// reused) and listed once on a fresh screen (the storage given back each time, as Leave does).
// The heap runs under the program's own policy (HeapTrim), trims included.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/ByteOrder.h"
#include "base/SearchRecords.h"
#include "menus/point/PointListItems.h"
#include "menus/point/UserPointCopy.h"
#include "mug/controls/CCtrlList.h"
#include "platform/HeapTrim.h"
#include "support/MemcpyReference.h"

namespace {

constexpr int kPoints = 2000;
constexpr std::size_t kMemoUnits = 40, kPictureBytes = 2048;

// The points as the store keeps them, each with a memo, a small picture and a name longer than a
// string keeps inline.
struct Source {
    Source()
    {
        records.resize(kPoints);
        for (int i = 0; i < kPoints; ++i) {
            SearchItemRecord& r = records[static_cast<std::size_t>(i)];
            InitSearchItem(&r);
            PutLE32(r.bytes, static_cast<std::uint32_t>(i + 1));
            r.bytes[12] = static_cast<std::uint8_t>(3 + i % 16);
            r.bytes[35] = kMemoUnits;
            PutLE32(r.bytes + 36, kPictureBytes);
            std::u16string name = u"등록지점 식당 ";
            for (char c : std::to_string(i))
                name += static_cast<char16_t>(c);
            userpoint::SetName(&r, name.c_str());
            auto* memo = static_cast<char16_t*>(std::calloc(kMemoUnits + 1, 2));
            std::fill(memo, memo + kMemoUnits, u'메');
            SetSearchItemBuffer(&r, 0, memo);
            SetSearchItemBuffer(&r, 1, std::calloc(kPictureBytes, 1));
        }
    }
    ~Source()
    {
        for (SearchItemRecord& r : records)
            ClearSearchItem(&r);
    }
    std::vector<SearchItemRecord> records;
};

// One listing: each point into a scratch record as the engine's list hands it out, then the list's.
void List(const Source& source, PointListItems& items, CCtrlList& list)
{
    items.Reserve(list, source.records.size());
    for (const SearchItemRecord& from : source.records) {
        SearchItemRecord scratch;
        InitSearchItem(&scratch);
        std::memcpy(scratch.bytes, from.bytes, sizeof scratch.bytes);
        benchmark::DoNotOptimize(items.Add(list, scratch));
        ClearSearchItem(&scratch);
    }
}

// Argument 0: the list refilled, its storage reused (a return to the screen); 1: listed on a fresh
// screen, the storage given back after each listing (Enter, then Leave).
void ListAGroup(benchmark::State& state)
{
    HeapTrim::Configure();
    const bool fresh = state.range(0) != 0;
    const Source source;
    CCtrlList list(47, 4, nullptr);
    PointListItems items;
    for (auto _ : state) {
        items.Clear(list);
        List(source, items, list);
        if (fresh)
            items.Release(list);
    }
    items.Release(list);
    state.SetLabel(fresh ? "2000 points listed on a fresh screen; goal under 20 ms"
                         : "2000 points listed again; goal under 20 ms");
}
BENCHMARK(ListAGroup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void MemcpyOfTheRecords(benchmark::State& state)
{
    bench::RunMemcpy(state, kPoints * (sizeof(SearchItemRecord) + (kMemoUnits + 1) * 2 + kPictureBytes));
}
BENCHMARK(MemcpyOfTheRecords)->Unit(benchmark::kMillisecond);

} // namespace
