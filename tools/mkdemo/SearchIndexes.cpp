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

// The texts one after another, each followed by a 0 unit, and where each begins (one more: the
// units in all).
struct Joined {
    std::vector<char16_t> text;
    std::vector<std::uint32_t> begin;
};

Joined Join(const std::vector<std::u16string>& texts)
{
    Joined j;
    for (const std::u16string& t : texts) {
        j.begin.push_back(static_cast<std::uint32_t>(j.text.size()));
        j.text.insert(j.text.end(), t.begin(), t.end());
        j.text.push_back(0);
    }
    j.begin.push_back(static_cast<std::uint32_t>(j.text.size()));
    return j;
}

// The suffix array of the units (every position but the 0 units), its record per entry and the
// sampled table of first units, as letter's SUF, DOC and TOP sections.
void AddSuffixes(DemoWriter& w, char letter, const std::vector<char16_t>& text, const std::vector<std::uint32_t>& begin)
{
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

// A bitmap of the records per lone initial: the records whose text holds a unit it matches.
void AddInitialBitmaps(DemoWriter& w, char letter, const std::vector<std::u16string>& texts)
{
    const std::size_t words = (texts.size() + 63) / 64;
    std::vector<std::uint64_t> initials(kDemoIndexInitials * words, 0);
    for (std::size_t r = 0; r < texts.size(); ++r)
        for (char16_t u : texts[r])
            if (const char16_t i = NameMatcher::InitialView(u); i >= 0x1100 && i < 0x1100 + kDemoIndexInitials)
                initials[(i - 0x1100) * words + r / 64] |= std::uint64_t{1} << (r % 64);
    w.Add((std::string(1, letter) + "INI").c_str(), initials);
}

// A text index of letter over the texts, one per record (TXT, BEG, SUF, DOC, TOP); for words,
// also the bitmaps of the lone initials (INI), and for names the suffix array of the texts as lone
// initials see them (NameMatcher::InitialView) under the letter view (SUF, DOC, TOP over the same
// TXT).
void AddTextIndex(DemoWriter& w, char letter, const std::vector<std::u16string>& texts, bool bitmaps, char view = 0)
{
    const Joined j = Join(texts);
    w.Add((std::string(1, letter) + "TXT").c_str(), 2, j.text.data(), static_cast<std::uint32_t>(j.text.size()));
    w.Add((std::string(1, letter) + "BEG").c_str(), j.begin);
    AddSuffixes(w, letter, j.text, j.begin);
    if (bitmaps)
        AddInitialBitmaps(w, letter, texts);
    if (!view)
        return;
    std::vector<char16_t> seen(j.text.size());
    std::transform(j.text.begin(), j.text.end(), seen.begin(), [](char16_t u) { return NameMatcher::InitialView(u); });
    AddSuffixes(w, view, seen, j.begin);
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
    AddTextIndex(w, 'N', names, true, 'I');
    AddTextIndex(w, 'A', addresses, true);
    AddRuns(w, "CATP", "CATD", categories);
    AddRuns(w, "GRDP", "GRDD", cells);
    return w.Finish();
}

std::vector<std::uint8_t> TelIndexFile(const std::vector<DemoTelRow>& rows, const std::vector<std::uint8_t>& tel)
{
    DemoWriter w("TLX2", kDemoDataVersion);
    AddHead(w, rows.size(), tel);
    std::vector<std::u16string> digits, names;
    for (const DemoTelRow& r : rows) {
        char number[16];
        std::snprintf(number, sizeof number, "#%u%04u", unsigned{r.exchange}, unsigned{r.line});
        digits.push_back(std::u16string(number, number + std::strlen(number)));
        char16_t name[std::size(DemoTelRow{}.name)];
        std::memcpy(name, r.name, sizeof name); // byte-packed rows
        names.push_back(NameMatcher::Fold(Field(name)));
    }
    AddTextIndex(w, 'D', digits, false);
    AddTextIndex(w, 'N', names, true, 'I');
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
