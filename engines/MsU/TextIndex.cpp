#include "TextIndex.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "DemoSearchIndex.h"
#include "base/ByteOrder.h"

void RecordSet::AddAll()
{
    std::fill(m_words.begin(), m_words.end(), ~std::uint64_t{0});
    if (m_records % 64 && !m_words.empty())
        m_words.back() = (std::uint64_t{1} << (m_records % 64)) - 1;
}

std::size_t RecordSet::Count() const
{
    std::size_t n = 0;
    for (std::uint64_t w : m_words)
        n += static_cast<std::size_t>(std::popcount(w));
    return n;
}

bool TextIndex::Open(const DemoFile& file, char letter, std::uint32_t records)
{
    *this = TextIndex{};
    const auto section = [&](const char* tail, std::uint32_t size) {
        const char id[5] = {letter, tail[0], tail[1], tail[2], 0};
        const DemoFile::Section* s = file.Find(id);
        return s && s->recordSize == size ? s : nullptr;
    };
    const DemoFile::Section* text = section("TXT", 2);
    const DemoFile::Section* begin = section("BEG", 4);
    const DemoFile::Section* suffix = section("SUF", 4);
    const DemoFile::Section* doc = section("DOC", 4);
    if (!text || !begin || !suffix || !doc || begin->count != std::uint64_t{records} + 1 ||
        suffix->count != doc->count || suffix->count > text->count)
        return false;
    m_file = file;
    m_open = true;
    m_text = text->offset;
    m_begin = begin->offset;
    m_suffix = suffix->offset;
    m_doc = doc->offset;
    m_units = text->count;
    m_entries = suffix->count;
    m_records = records;
    const DemoFile::Section* top = section("TOP", sizeof(DemoIndexTop));
    if (top && top->count == (std::uint64_t{m_entries} + kDemoIndexTopStep - 1) / kDemoIndexTopStep)
        m_top = top->offset;
    return true;
}

std::uint32_t TextIndex::Read32(std::size_t base, std::uint32_t i) const
{
    return m_file.Read32(base + std::size_t{i} * 4);
}

char16_t TextIndex::Unit(std::uint64_t position) const
{
    if (position >= m_units)
        return 0;
    std::uint8_t p[2];
    m_file.Read(m_text + position * 2, p, 2);
    return static_cast<char16_t>(p[0] | p[1] << 8);
}

char16_t TextIndex::UnitAt(std::uint32_t i, std::uint32_t k) const
{
    return Unit(std::uint64_t{Read32(m_suffix, i)} + k);
}

bool TextIndex::Entry(std::uint32_t i, std::uint32_t* position, std::uint32_t* record) const
{
    if (i >= m_entries)
        return false;
    *position = Read32(m_suffix, i);
    *record = Read32(m_doc, i);
    return *position < m_units && *record < m_records;
}

std::u16string_view TextIndex::Text(std::uint32_t r) const
{
    if (!m_open || r >= m_records)
        return {};
    const std::uint32_t from = Read32(m_begin, r);
    const std::uint32_t to = Read32(m_begin, r + 1);
    // The record's units, without the 0 that ends them.
    if (from >= to || to > m_units)
        return {};
    // Units are little-endian in the file, as on the host; the section may be unaligned, so
    // the view is over a copy kept per thread.
    thread_local std::u16string copy;
    copy.resize(to - from - 1);
    m_file.Read(m_text + std::size_t{from} * 2, copy.data(), copy.size() * 2);
    return copy;
}

std::uint32_t TextIndex::Bound(std::uint32_t a, std::uint32_t b, std::uint32_t k, char16_t unit, bool upper) const
{
    const auto passes = [&](char16_t u) { return upper ? u > unit : u >= unit; };
    if (m_top && k < kDemoIndexTopUnits && b - a > 2 * kDemoIndexTopStep) {
        // The sampled entries within [a, b): the first that passes bounds the search from above,
        // the one before it from below.
        std::uint32_t lo = (a + kDemoIndexTopStep - 1) / kDemoIndexTopStep, hi = (b - 1) / kDemoIndexTopStep + 1;
        const std::uint32_t first = lo;
        while (lo < hi) {
            const std::uint32_t m = lo + (hi - lo) / 2;
            std::uint8_t t[2];
            m_file.Read(m_top + std::size_t{m} * sizeof(DemoIndexTop) + k * 2, t, 2);
            if (passes(static_cast<char16_t>(t[0] | t[1] << 8)))
                hi = m;
            else
                lo = m + 1;
        }
        const std::uint32_t sampleEnd = (b - 1) / kDemoIndexTopStep + 1;
        if (lo > first)
            a = (lo - 1) * kDemoIndexTopStep + 1;
        if (lo < sampleEnd)
            b = lo * kDemoIndexTopStep + 1;
    }
    while (a < b) {
        const std::uint32_t m = a + (b - a) / 2;
        if (passes(UnitAt(m, k)))
            b = m;
        else
            a = m + 1;
    }
    return a;
}

void TextIndex::Narrow(const std::vector<Range>& in, std::uint32_t k, const char16_t* lo, const char16_t* hi, int spans,
                       bool split, std::vector<Range>& out) const
{
    for (const Range& r : in)
        for (int s = 0; s < spans; ++s) {
            // The entries of r are ordered by their unit k: two searches bound the span.
            const std::uint32_t first = Bound(r.first, r.end, k, lo[s], false);
            const std::uint32_t end = Bound(first, r.end, k, hi[s], true);
            if (first >= end)
                continue;
            if (!split || lo[s] == hi[s]) {
                out.push_back({first, end});
                continue;
            }
            // Deeper units are ordered only among entries of the same unit k: one range per unit.
            for (std::uint32_t at = first; at < end;) {
                const std::uint32_t next = Bound(at + 1, end, k, UnitAt(at, k), true);
                out.push_back({at, next});
                at = next;
            }
        }
}

std::vector<TextIndex::Range> TextIndex::Find(std::u16string_view pattern) const
{
    std::vector<Range> ranges;
    if (!m_open || pattern.empty())
        return ranges;
    ranges.push_back({0, m_entries});
    for (std::uint32_t k = 0; k < pattern.size() && !ranges.empty(); ++k) {
        char16_t lo[3], hi[3];
        const int spans = NameMatcher::UnitRanges(pattern[k], lo, hi);
        std::vector<Range> next;
        Narrow(ranges, k, lo, hi, spans, k + 1 < pattern.size(), next);
        ranges = std::move(next);
    }
    return ranges;
}

std::vector<TextIndex::Range> TextIndex::FindExact(std::u16string_view pattern) const
{
    std::vector<Range> ranges;
    if (!m_open || pattern.empty())
        return ranges;
    ranges.push_back({0, m_entries});
    for (std::uint32_t k = 0; k < pattern.size() && !ranges.empty(); ++k) {
        std::vector<Range> next;
        Narrow(ranges, k, &pattern[k], &pattern[k], 1, false, next);
        ranges = std::move(next);
    }
    return ranges;
}

void TextIndex::AddRecords(const std::vector<Range>& ranges, RecordSet& set) const
{
    // The records of a range are read a run of entries at a time (a lone initial's ranges hold
    // most of the index).
    constexpr std::uint32_t kRun = 16384;
    std::vector<std::uint8_t> run;
    for (const Range& r : ranges)
        for (std::uint32_t i = r.first; i < r.end && i < m_entries;) {
            const std::uint32_t n = std::min({r.end, m_entries, i + kRun}) - i;
            run.resize(std::size_t{n} * 4);
            m_file.Read(m_doc + std::size_t{i} * 4, run.data(), run.size());
            for (std::uint32_t k = 0; k < n; ++k)
                set.Add(GetLE32(run.data() + std::size_t{k} * 4));
            i += n;
        }
}

namespace {

std::uint64_t Span(const std::vector<TextIndex::Range>& ranges)
{
    std::uint64_t n = 0;
    for (const TextIndex::Range& r : ranges)
        n += r.end - r.first;
    return n;
}

// The records where the word with the fewest hits occurs (any of the texts), and the other words'
// order; the first word's hits are taken from the indexes, the others are tested on the texts.
struct Candidates {
    RecordSet set;
    std::vector<std::size_t> others;
};

Candidates Gather(const std::vector<NameMatcher>& words, const std::vector<const TextIndex*>& texts)
{
    const std::uint32_t records = texts.empty() ? 0 : texts.front()->Records();
    Candidates c{RecordSet(records), {}};
    std::size_t best = 0;
    std::uint64_t bestSpan = std::numeric_limits<std::uint64_t>::max();
    std::vector<std::vector<std::vector<TextIndex::Range>>> found(words.size());
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (words[w].Pattern().empty()) {
            found[w].clear(); // an empty word is in every text
            continue;
        }
        std::uint64_t span = 0;
        for (const TextIndex* t : texts) {
            found[w].push_back(t->Find(words[w].Pattern()));
            span += Span(found[w].back());
        }
        if (span < bestSpan) {
            bestSpan = span;
            best = w;
        }
    }
    if (bestSpan == std::numeric_limits<std::uint64_t>::max()) {
        c.set.AddAll(); // every word is empty
        return c;
    }
    for (std::size_t t = 0; t < texts.size(); ++t)
        texts[t]->AddRecords(found[best][t], c.set);
    for (std::size_t w = 0; w < words.size(); ++w)
        if (w != best && !words[w].Pattern().empty())
            c.others.push_back(w);
    return c;
}

template <class F>
void ForEachWithEveryWord(const std::vector<NameMatcher>& words, const std::vector<const TextIndex*>& texts, F f)
{
    if (words.empty() || texts.empty())
        return;
    const Candidates c = Gather(words, texts);
    c.set.ForEach([&](std::uint32_t r) {
        for (std::size_t w : c.others)
            if (std::none_of(texts.begin(), texts.end(),
                             [&](const TextIndex* t) { return words[w].MatchesFolded(t->Text(r)); }))
                return true;
        return f(r);
    });
}

} // namespace

std::vector<std::uint32_t> RecordsWithEveryWord(const std::vector<NameMatcher>& words,
                                                const std::vector<const TextIndex*>& texts, std::size_t limit)
{
    std::vector<std::uint32_t> out;
    if (limit == 0)
        return out;
    ForEachWithEveryWord(words, texts, [&](std::uint32_t r) {
        out.push_back(r);
        return out.size() < limit;
    });
    return out;
}

std::size_t CountWithEveryWord(const std::vector<NameMatcher>& words, const std::vector<const TextIndex*>& texts,
                               std::size_t limit)
{
    std::size_t n = 0;
    if (limit == 0)
        return n;
    ForEachWithEveryWord(words, texts, [&](std::uint32_t) { return ++n < limit; });
    return n;
}
