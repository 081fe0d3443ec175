#include "AddressIndex.h"

#include <cstddef>
#include <cstring>

#include "DemoSearchIndex.h"
#include "DemoSearchRecords.h"
#include "EngineModule.h"
#include "base/ByteOrder.h"

namespace {

constexpr std::uint32_t kParentOffset = offsetof(DemoAddressItem, parent);

} // namespace

bool AddressIndex::Open(const char16_t* devicePath, const DemoFile& data, const char* section)
{
    *this = AddressIndex{};
    DemoFile file;
    return EngineMap(file, devicePath, "GAX1") == DEMO_OK && Use(std::move(file), data, section);
}

bool AddressIndex::Use(DemoFile index, const DemoFile& data, const char* section)
{
    *this = AddressIndex{};
    if (index.Count("HEAD", sizeof(DemoIndexHead)) != 1 || data.Size() < 28)
        return false;
    DemoIndexHead head;
    index.CopyRecord("HEAD", 0, &head, sizeof head);
    const std::uint32_t items = data.Count(section, sizeof(DemoAddressItem));
    if (head.records != items || head.dataCrc != data.Read32(24) || index.Count("LVLP", 4) != items)
        return false;
    // The runs: keys rising, each beginning where the one before ended, together every entry; the
    // entries of a run rising, each an item of the file whose parent is the run's key. The entries
    // are then the items, each once under its parent, and a look-up gives what a scan would.
    const std::uint32_t runs = index.Count("LVLD", sizeof(DemoIndexRun));
    std::uint64_t next = 0;
    for (std::uint32_t r = 0; r < runs; ++r) {
        DemoIndexRun run;
        index.CopyRecord("LVLD", r, &run, sizeof run);
        if (run.first != next || run.count == 0 || run.count > items - next ||
            (r > 0 && run.key <= index.Record32("LVLD", r - 1)))
            return false;
        for (std::uint32_t e = run.first; e < run.first + run.count; ++e) {
            const std::uint32_t item = index.Record32("LVLP", e);
            if (item >= items || (e > run.first && item <= index.Record32("LVLP", e - 1)) ||
                data.Record32(section, item, kParentOffset) != run.key)
                return false;
        }
        next += run.count;
    }
    if (next != items)
        return false;
    m_file = std::move(index);
    m_data = data;
    m_section = section;
    m_items = items;
    return true;
}

bool AddressIndex::Children(std::uint32_t parent, std::vector<std::uint32_t>& out) const
{
    out.clear();
    if (!IsOpen())
        return false;
    const std::uint32_t n = m_file.Count("LVLD", sizeof(DemoIndexRun));
    std::uint32_t a = 0, b = n;
    while (a < b) {
        const std::uint32_t m = a + (b - a) / 2;
        if (m_file.Record32("LVLD", m) < parent)
            a = m + 1;
        else
            b = m;
    }
    if (a == n)
        return true;
    DemoIndexRun run;
    m_file.CopyRecord("LVLD", a, &run, sizeof run);
    if (run.key != parent)
        return true;
    if (std::uint64_t{run.first} + run.count > m_file.Count("LVLP", 4))
        return false;
    out.reserve(run.count);
    for (std::uint32_t e = run.first; e < run.first + run.count; ++e) {
        const std::uint32_t item = m_file.Record32("LVLP", e);
        if (item >= m_items || (!out.empty() && item <= out.back()) ||
            m_data.Record32(m_section, item, kParentOffset) != parent) {
            out.clear();
            return false;
        }
        out.push_back(item);
    }
    return true;
}
