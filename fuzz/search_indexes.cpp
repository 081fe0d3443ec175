// Feeds arbitrary bytes to the search stand-in's index readers as the sections of Korea.gpx (a
// consistent container is made of them, so that the readers, not the container's check, see the
// bytes): byte 0 sets the number of places, the rest is cut into the index's sections by the
// 16-bit lengths that lead each. Every look-up runs: names and addresses by keywords with initials
// and several words, digits, categories and grid cells. The readers must stay inside the sections
// and give only places of the file.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DemoFile.h"
#include "DemoRecords.h"
#include "DemoSearchIndex.h"
#include "NameMatcher.h"
#include "PlaceIndex.h"
#include "TextIndex.h"

namespace {

constexpr const char* kSections[] = {"NTXT", "NBEG", "NSUF", "NDOC", "ATXT", "ABEG", "ASUF",
                                     "ADOC", "CATP", "CATD", "GRDP", "GRDD", "NTOP", "ATOP"};

std::uint32_t RecordSize(const char* id)
{
    if (std::strcmp(id + 1, "TXT") == 0)
        return 2;
    if (std::strcmp(id + 1, "TOP") == 0)
        return sizeof(DemoIndexTop);
    return std::strcmp(id, "CATD") == 0 || std::strcmp(id, "GRDD") == 0 ? sizeof(DemoIndexRun) : 4;
}

void CheckRecords(const std::vector<std::uint32_t>& found, std::uint32_t places)
{
    for (std::size_t i = 0; i < found.size(); ++i)
        if (found[i] >= places || (i && found[i] <= found[i - 1]))
            std::abort(); // a place outside the file, or out of order
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint32_t places = data[0] % 64 + 1;
    std::vector<DemoPoi> pois(places);
    DemoWriter gpiWriter("GPI1", 1);
    gpiWriter.Add("POI_", pois);
    DemoFile gpi;
    if (gpi.Parse(gpiWriter.Finish(), "GPI1") != DEMO_OK)
        std::abort();
    DemoWriter w("GPX1", 1);
    DemoIndexHead head{places, 0};
    std::memcpy(&head.dataCrc, gpi.Data() + 24, 4);
    w.Add("HEAD", sizeof head, &head, 1);
    std::size_t at = 1;
    for (const char* id : kSections) {
        std::size_t length = 0;
        if (at + 2 <= size) {
            length = std::min<std::size_t>(data[at] | data[at + 1] << 8, size - at - 2);
            at += 2;
        }
        const std::uint32_t record = RecordSize(id);
        w.Add(id, record, data + at, static_cast<std::uint32_t>(length / record));
        at += length;
    }
    DemoFile file;
    if (file.Parse(w.Finish(), "GPX1") != DEMO_OK)
        std::abort();
    PlaceIndex index;
    if (!index.Use(file, gpi))
        return 0;
    for (const char16_t* keyword : {u"ㄱ", u"ㄱㄴ", u"가ㄴ다", u"역 ㅅ", u"a", u"\u1100\u1102"}) {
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
