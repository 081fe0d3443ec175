// The suffix arrays are sorted by libdivsufsort over the texts' units as big-endian byte pairs
// (the byte order then is the unit order); the suffixes at odd bytes and at the 0 units that end
// the texts are dropped. The texts are folded by the search stand-in's own NameMatcher::Fold.
#include "SearchIndexes.h"

#include <divsufsort.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "DemoFile.h"
#include "DemoSearchIndex.h"
#include "NameMatcher.h"
#include "base/ByteOrder.h"

namespace {

template <std::size_t N>
std::u16string Field(const char16_t (&text)[N])
{
    std::size_t n = 0;
    while (n < N && text[n])
        ++n;
    return std::u16string(text, n);
}

void AddHead(DemoWriter& w, std::size_t records, const std::vector<std::uint8_t>& indexed)
{
    DemoIndexHead head{static_cast<std::uint32_t>(records), indexed.size() >= 28 ? GetLE32(indexed.data() + 24) : 0};
    w.Add("HEAD", sizeof head, &head, 1);
}

// The four sections of a text index of letter over the texts, one per record.
void AddTextIndex(DemoWriter& w, char letter, const std::vector<std::u16string>& texts)
{
    std::vector<char16_t> text;
    std::vector<std::uint32_t> begin;
    for (const std::u16string& t : texts) {
        begin.push_back(static_cast<std::uint32_t>(text.size()));
        text.insert(text.end(), t.begin(), t.end());
        text.push_back(0);
    }
    begin.push_back(static_cast<std::uint32_t>(text.size()));
    std::vector<sauchar_t> bytes(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<sauchar_t>(text[i] >> 8);
        bytes[2 * i + 1] = static_cast<sauchar_t>(text[i] & 0xFF);
    }
    std::vector<saidx_t> order(bytes.size());
    if (!bytes.empty() && divsufsort(bytes.data(), order.data(), static_cast<saidx_t>(bytes.size())) != 0) {
        std::fprintf(stderr, "mkdemo: the suffix array of %c could not be sorted\n", letter);
        order.clear();
    }
    std::vector<std::uint32_t> suffix, doc;
    for (saidx_t p : order) {
        if (p % 2 || text[static_cast<std::size_t>(p / 2)] == 0)
            continue;
        const std::uint32_t at = static_cast<std::uint32_t>(p / 2);
        suffix.push_back(at);
        doc.push_back(static_cast<std::uint32_t>(std::upper_bound(begin.begin(), begin.end(), at) - begin.begin() - 1));
    }
    const auto id = [&](const char* tail) { return std::string(1, letter) + tail; };
    w.Add(id("TXT").c_str(), 2, text.data(), static_cast<std::uint32_t>(text.size()));
    w.Add(id("BEG").c_str(), begin);
    w.Add(id("SUF").c_str(), suffix);
    w.Add(id("DOC").c_str(), doc);
    std::vector<DemoIndexTop> top;
    for (std::size_t i = 0; i < suffix.size(); i += kDemoIndexTopStep) {
        DemoIndexTop t{};
        for (std::uint32_t k = 0; k < kDemoIndexTopUnits && suffix[i] + k < text.size() && text[suffix[i] + k]; ++k)
            t.units[k] = text[suffix[i] + k];
        top.push_back(t);
    }
    w.Add(id("TOP").c_str(), top);
}

// The entries ordered by key, then by place, and a run per key.
void AddRuns(DemoWriter& w, const char* listed, const char* runs, const std::vector<std::uint32_t>& keys)
{
    std::vector<std::uint32_t> places(keys.size());
    for (std::uint32_t i = 0; i < places.size(); ++i)
        places[i] = i;
    std::stable_sort(places.begin(), places.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    std::vector<DemoIndexRun> list;
    for (std::uint32_t i = 0; i < places.size(); ++i)
        if (list.empty() || list.back().key != keys[places[i]])
            list.push_back({keys[places[i]], i, 1});
        else
            ++list.back().count;
    w.Add(listed, places);
    w.Add(runs, list);
}

} // namespace

std::vector<std::uint8_t> PlaceIndexFile(const std::vector<DemoPoi>& pois, const std::vector<std::uint8_t>& gpi)
{
    DemoWriter w("GPX1", kDemoDataVersion);
    AddHead(w, pois.size(), gpi);
    std::vector<std::u16string> names, addresses;
    std::vector<std::uint32_t> categories, cells;
    for (const DemoPoi& p : pois) {
        names.push_back(NameMatcher::Fold(Field(p.name)));
        addresses.push_back(NameMatcher::Fold(Field(p.address)));
        categories.push_back(p.category);
        cells.push_back(DemoGridCell(p.lon, p.lat));
    }
    AddTextIndex(w, 'N', names);
    AddTextIndex(w, 'A', addresses);
    AddRuns(w, "CATP", "CATD", categories);
    AddRuns(w, "GRDP", "GRDD", cells);
    return w.Finish();
}

std::vector<std::uint8_t> TelIndexFile(const std::vector<DemoTelRow>& rows, const std::vector<std::uint8_t>& tel)
{
    DemoWriter w("TLX1", kDemoDataVersion);
    AddHead(w, rows.size(), tel);
    std::vector<std::u16string> digits, names;
    for (const DemoTelRow& r : rows) {
        char number[16];
        std::snprintf(number, sizeof number, "%u%04u", unsigned{r.exchange}, unsigned{r.line});
        digits.push_back(std::u16string(number, number + std::strlen(number)));
        char16_t name[std::size(DemoTelRow{}.name)];
        std::memcpy(name, r.name, sizeof name); // byte-packed rows
        names.push_back(NameMatcher::Fold(Field(name)));
    }
    AddTextIndex(w, 'D', digits);
    AddTextIndex(w, 'N', names);
    return w.Finish();
}

std::vector<std::uint8_t> AddressIndexFile(const std::vector<DemoAddressItem>& items,
                                           const std::vector<std::uint8_t>& gad)
{
    DemoWriter w("GAX1", kDemoDataVersion);
    AddHead(w, items.size(), gad);
    std::vector<std::uint32_t> parents;
    parents.reserve(items.size());
    for (const DemoAddressItem& a : items)
        parents.push_back(a.parent);
    AddRuns(w, "LVLP", "LVLD", parents);
    return w.Finish();
}
