#include "PlaceIndex.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "DemoRecords.h"
#include "DemoSearchIndex.h"
#include "EngineModule.h"
#include "base/ByteOrder.h"

bool PlaceIndex::Open(const char16_t* devicePath, const DemoFile& places)
{
    *this = PlaceIndex{};
    DemoFile file;
    return EngineMap(file, devicePath, "GPX1") == DEMO_OK && Use(std::move(file), places);
}

bool PlaceIndex::Use(DemoFile file, const DemoFile& places)
{
    *this = PlaceIndex{};
    if (file.Count("HEAD", sizeof(DemoIndexHead)) != 1)
        return false;
    DemoIndexHead head;
    file.CopyRecord("HEAD", 0, &head, sizeof head);
    const std::uint32_t count = places.Count("POI_", sizeof(DemoPoi));
    if (head.records != count || places.Size() < 28 || head.dataCrc != places.Read32(24))
        return false;
    m_file = std::move(file);
    m_places = count;
    if (!m_names.Open(m_file, 'N', count, 'I') || !m_addresses.Open(m_file, 'A', count)) {
        *this = PlaceIndex{};
        return false;
    }
    m_names.Warm();
    return true;
}

void PlaceIndex::AddRun(const char* runs, const char* listed, std::uint32_t key, RecordSet& set) const
{
    const DemoFile::Section* r = m_file.Find(runs);
    const DemoFile::Section* l = m_file.Find(listed);
    if (!r || !l || r->recordSize < sizeof(DemoIndexRun) || l->recordSize < 4)
        return;
    const auto at = [&](std::uint32_t i) { return std::size_t{r->offset} + std::size_t{i} * r->recordSize; };
    std::uint32_t a = 0, b = r->count;
    while (a < b) {
        const std::uint32_t m = a + (b - a) / 2;
        if (m_file.Read32(at(m)) < key)
            a = m + 1;
        else
            b = m;
    }
    if (a == r->count)
        return;
    DemoIndexRun run;
    m_file.Read(at(a), &run, sizeof run);
    if (run.key != key)
        return;
    // The run's entries are read at once: one cell's or one category's places lie side by side.
    const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t{run.first} + run.count, l->count);
    if (end <= run.first)
        return;
    std::vector<std::uint8_t> entries(static_cast<std::size_t>(end - run.first) * l->recordSize);
    m_file.Read(std::size_t{l->offset} + std::size_t{run.first} * l->recordSize, entries.data(), entries.size());
    for (std::size_t i = 0; i < entries.size(); i += l->recordSize)
        set.Add(GetLE32(entries.data() + i));
}

void PlaceIndex::AddCategory(std::uint32_t code, RecordSet& set) const
{
    AddRun("CATD", "CATP", code, set);
}

bool PlaceIndex::AddCells(std::int32_t west, std::int32_t south, std::int32_t east, std::int32_t north,
                          RecordSet& set) const
{
    const std::uint32_t x0 = DemoGridColumn(west), x1 = DemoGridColumn(east);
    const std::uint32_t y0 = DemoGridColumn(south), y1 = DemoGridColumn(north);
    if (x1 < x0 || y1 < y0 || std::uint64_t{x1 - x0 + 1} * (y1 - y0 + 1) > kMaxCells)
        return false;
    for (std::uint32_t y = y0; y <= y1; ++y)
        for (std::uint32_t x = x0; x <= x1; ++x)
            AddRun("GRDD", "GRDP", y << 16 | x, set);
    return true;
}
