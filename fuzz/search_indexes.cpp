// Feeds arbitrary bytes to the search stand-in's index readers as the sections of Korea.gpx (a
// consistent container is made of them, so that the readers, not the container's check, see the
// bytes): byte 0 sets the number of places, the rest is cut into the index's sections by the
// 16-bit lengths that lead each. Every look-up runs: names and addresses by keywords with initials
// and several words (a lone initial from the initials' bitmaps, initials alone from the names as
// lone initials see them), digits, categories and grid cells, and the map's places of the grid
// cells of a box. The readers must stay inside the sections
// and give only places of the file.
// The bytes after those sections are cut the same way into the sections of Korea.gax, the address
// levels' index, over as many address items (a tree of three provinces, each item below the one
// a third of its index): an index the reader takes must give every parent's children exactly as
// a scan of the items' parents does.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DemoFile.h"
#include "DemoRecords.h"
#include "AddressIndex.h"
#include "DemoSearchIndex.h"
#include "DemoSearchRecords.h"
#include "MapPlaces.h"
#include "NameMatcher.h"
#include "PlaceIndex.h"
#include "TextIndex.h"

namespace {

constexpr const char* kSections[] = {"NTXT", "NBEG", "NSUF", "NDOC", "ATXT", "ABEG", "ASUF", "ADOC",
                                     "CATP", "CATD", "GRDP", "GRDD", "NTOP", "ATOP", "NINI", "AINI",
                                     "ISUF", "IDOC", "ITOP"};

std::uint32_t RecordSize(const char* id)
{
    if (std::strcmp(id + 1, "TXT") == 0)
        return 2;
    if (std::strcmp(id + 1, "TOP") == 0)
        return sizeof(DemoIndexTop);
    if (std::strcmp(id + 1, "INI") == 0)
        return 8;
    return std::strcmp(id, "CATD") == 0 || std::strcmp(id, "GRDD") == 0 ? sizeof(DemoIndexRun) : 4;
}

void CheckRecords(const std::vector<std::uint32_t>& found, std::uint32_t places)
{
    for (std::size_t i = 0; i < found.size(); ++i)
        if (found[i] >= places || (i && found[i] <= found[i - 1]))
            std::abort(); // a place outside the file, or out of order
}

// The container the writer makes, parsed as a file of the kind (it must parse).
DemoFile Parsed(const DemoWriter& w, const char* kind)
{
    DemoFile file;
    if (file.Parse(w.Finish(), kind) != DEMO_OK)
        std::abort();
    return file;
}

// A data file of the kind with one section of the records.
template <typename T>
DemoFile DataFile(const char* kind, const char* id, const std::vector<T>& records)
{
    DemoWriter w(kind, 1);
    w.Add(id, records);
    return Parsed(w, kind);
}

// An index of the kind whose HEAD names the data file and its records.
DemoWriter IndexWriter(const char* kind, const DemoFile& data, std::uint32_t records)
{
    DemoWriter w(kind, 1);
    DemoIndexHead head{records, 0};
    std::memcpy(&head.dataCrc, data.Data() + 24, 4);
    w.Add("HEAD", sizeof head, &head, 1);
    return w;
}

// Appends a section of the record size cut from the bytes at at (led by its 16-bit length).
void AddCut(DemoWriter& w, const char* id, std::uint32_t record, const std::uint8_t* data, std::size_t size,
            std::size_t& at)
{
    std::size_t length = 0;
    if (at + 2 <= size) {
        length = std::min<std::size_t>(data[at] | data[at + 1] << 8, size - at - 2);
        at += 2;
    }
    w.Add(id, record, data + at, static_cast<std::uint32_t>(length / record));
    at += length;
}

void FuzzAddressLevels(const std::uint8_t* data, std::size_t size, std::size_t at, std::uint32_t count)
{
    std::vector<DemoAddressItem> items(count);
    for (std::uint32_t i = 0; i < count; ++i)
        items[i].parent = i < 3 ? 0xFFFFFFFF : i / 3;
    const DemoFile gad = DataFile("GAD1", "ALVL", items);
    DemoWriter w = IndexWriter("GAX1", gad, count);
    AddCut(w, "LVLP", 4, data, size, at);
    AddCut(w, "LVLD", sizeof(DemoIndexRun), data, size, at);
    AddressIndex index;
    if (!index.Use(Parsed(w, "GAX1"), gad, "ALVL"))
        return;
    for (std::uint32_t parent : {0xFFFFFFFFu, 0u, 1u, count / 3, count - 1, count, 0xFFFFFFFEu}) {
        std::vector<std::uint32_t> found, scanned;
        for (std::uint32_t i = 0; i < count; ++i)
            if (items[i].parent == parent)
                scanned.push_back(i);
        if (!index.Children(parent, found) || found != scanned)
            std::abort(); // a taken index that does not give the scan's children
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint32_t places = data[0] % 64 + 1;
    const DemoFile gpi = DataFile("GPI1", "POI_", std::vector<DemoPoi>(places));
    DemoWriter w = IndexWriter("GPX1", gpi, places);
    std::size_t at = 1;
    for (const char* id : kSections)
        AddCut(w, id, RecordSize(id), data, size, at);
    FuzzAddressLevels(data, size, at, places);
    const DemoFile gpx = Parsed(w, "GPX1");
    // The map's places through the grid cells: places of the file, ascending, each once.
    for (const std::int64_t half : {std::int64_t{1} << 13, std::int64_t{1} << 20, std::int64_t{1} << 40}) {
        std::vector<std::uint32_t> cells;
        if (PlacesOfCells(gpx, gpi, -half, -half, half, half, cells))
            CheckRecords(cells, places);
        else if (!cells.empty())
            std::abort();
    }
    PlaceIndex index;
    if (!index.Use(gpx, gpi))
        return 0;
    for (const char16_t* keyword : {u"ㄱ", u"ㄱㄴ", u"가ㄴ다", u"역 ㅅ", u"ㅎ ㅅ", u"ㅎㅅㅇ", u"ㄱㄴ 가", u"a", u"\u1100\u1102",
                                    u"\u1112"}) {
        const std::vector<NameMatcher> words = KeywordWords(keyword);
        CheckRecords(RecordsWithEveryWord(words, {&index.Names()}, SIZE_MAX), places);
        CheckRecords(RecordsWithEveryWord(words, {&index.Names(), &index.Addresses()}, SIZE_MAX), places);
        if (CountWithEveryWord(words, {&index.Names()}, 3) > 3)
            std::abort();
    }
    for (const char16_t* digits : {u"1", u"82", u"0"})
        for (const TextIndex::Range& r : index.Names().FindExact(digits))
            for (std::uint32_t e = r.first; e < r.end; ++e) {
                std::uint32_t position, record;
                if (index.Names().Entry(e, &position, &record) && record >= places)
                    std::abort();
            }
    RecordSet set(places);
    for (std::uint32_t code : {0u, 40101u, 0xFFFFFFFFu})
        index.AddCategory(code, set);
    index.AddCells(0, 0, 1 << 13, 1 << 13, set);
    index.AddCells(-100000, -100000, 100000, 100000, set);
    if (set.Count() > places)
        std::abort();
    return 0;
}
