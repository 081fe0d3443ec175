// Listing a group of 2000 user points as the point list does: each point the engine hands out is
// deep-copied into a record of the list's own (its memo and picture blocks with it) and appended
// to the list with its name; the list is then freed. Beside it, a memcpy of the records' bytes and
// blocks. Goal: under 20 ms for the 2000 points.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/ByteOrder.h"
#include "base/SearchRecords.h"
#include "menus/point/UserPointCopy.h"
#include "mug/controls/CCtrlList.h"
#include "support/MemcpyReference.h"

namespace {

constexpr int kPoints = 2000;
constexpr std::size_t kMemoUnits = 40, kPictureBytes = 2048;

// The points as the engine hands them out, each with a memo and a small picture.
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
            const std::u16string name = u"등록지점" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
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

void ListWithDeepCopies(benchmark::State& state)
{
    const Source source;
    CCtrlList list(47, 4, nullptr);
    for (auto _ : state) {
        for (const SearchItemRecord& from : source.records) {
            auto* record = new SearchItemRecord;
            InitSearchItem(record);
            userpoint::CopyUserPointRecord(record, &from);
            list.AddItem(userpoint::NameOf(*record).c_str(), reinterpret_cast<DWORD_PTR>(record));
        }
        for (int i = 0; i < list.GetItemCount(); ++i) {
            auto* record = reinterpret_cast<SearchItemRecord*>(list.GetItemData(i));
            ClearSearchItem(record);
            delete record;
        }
        list.ResetContent();
    }
    state.SetLabel("2000 points listed and freed; goal under 20 ms");
}
BENCHMARK(ListWithDeepCopies)->Unit(benchmark::kMillisecond);

void MemcpyOfTheRecords(benchmark::State& state)
{
    bench::RunMemcpy(state, kPoints * (sizeof(SearchItemRecord) + (kMemoUnits + 1) * 2 + kPictureBytes));
}
BENCHMARK(MemcpyOfTheRecords)->Unit(benchmark::kMillisecond);

} // namespace
