#include "TextIndex.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "DemoPageCache.h"
#include "DemoSearchIndex.h"
#include "base/ByteOrder.h"

void RecordSet::AddAll()
{
    std::fill(m_words.begin(), m_words.end(), ~std::uint64_t{0});
    if (m_records % 64 && !m_words.empty())
        m_words.back() = (std::uint64_t{1} << (m_records % 64)) - 1;
}

void RecordSet::Keep(const RecordSet& other)
{
    for (std::size_t w = 0; w < m_words.size(); ++w)
        m_words[w] &= w < other.m_words.size() ? other.m_words[w] : 0;
}

void RecordSet::AddBits(const std::uint8_t* words)
{
    for (std::size_t w = 0; w < m_words.size(); ++w) {
        std::uint64_t bits;
        std::memcpy(&bits, words + w * 8, 8);
        m_words[w] |= bits;
    }
    if (m_records % 64 && !m_words.empty())
        m_words.back() &= (std::uint64_t{1} << (m_records % 64)) - 1;
}

std::size_t RecordSet::Count() const
{
    std::size_t n = 0;
    for (std::uint64_t w : m_words)
        n += static_cast<std::size_t>(std::popcount(w));
    return n;
}

namespace {

// The section of the letter and tail ("NSUF") with records of the size, or null.
const DemoFile::Section* IndexSection(const DemoFile& file, char letter, const char* tail, std::uint32_t size)
{
    const char id[5] = {letter, tail[0], tail[1], tail[2], 0};
    const DemoFile::Section* s = file.Find(id);
    return s && s->recordSize == size ? s : nullptr;
}

} // namespace

bool TextIndex::Open(const DemoFile& file, char letter, std::uint32_t records, char view)
{
    *this = TextIndex{};
    const DemoFile::Section* text = IndexSection(file, letter, "TXT", 2);
    const DemoFile::Section* begin = IndexSection(file, letter, "BEG", 4);
    if (!text || !begin || begin->count != std::uint64_t{records} + 1)
        return false;
    m_file = file;
    m_text = text->offset;
    m_begin = begin->offset;
    m_units = text->count;
    m_records = records;
    if (!OpenSuffixes(letter)) {
        *this = TextIndex{};
        return false;
    }
    m_open = true;
    const DemoFile::Section* initials = IndexSection(file, letter, "INI", 8);
    if (initials && initials->count == std::uint64_t{kDemoIndexInitials} * ((std::uint64_t{records} + 63) / 64))
        m_initials = initials->offset;
    if (view) {
        // The same texts as lone initials see them: this index's text, the view's own array.
        auto seen = std::make_shared<TextIndex>(*this);
        seen->m_initials = 0;
        seen->m_initialsView = true;
        if (seen->OpenSuffixes(view))
            m_view = std::move(seen);
    }
    return true;
}

bool TextIndex::OpenSuffixes(char letter)
{
    const DemoFile::Section* suffix = IndexSection(m_file, letter, "SUF", 4);
    const DemoFile::Section* doc = IndexSection(m_file, letter, "DOC", 4);
    if (!suffix || !doc || suffix->count != doc->count || suffix->count > m_units)
        return false;
    m_suffix = suffix->offset;
    m_doc = doc->offset;
    m_entries = suffix->count;
    m_top = 0;
    const DemoFile::Section* top = IndexSection(m_file, letter, "TOP", sizeof(DemoIndexTop));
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
    const char16_t unit = static_cast<char16_t>(p[0] | p[1] << 8);
    return m_initialsView ? NameMatcher::InitialView(unit) : unit;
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

void TextIndex::Warm() const
{
    if (!m_open)
        return;
    if (m_top) {
        const std::size_t bytes = (std::size_t{m_entries} + kDemoIndexTopStep - 1) / kDemoIndexTopStep * sizeof(DemoIndexTop);
        std::uint8_t page[DemoPageCache::kPageSize];
        // A page at a time: larger reads go past the cache.
        for (std::size_t at = 0; at < bytes; at += sizeof page)
            m_file.Read(m_top + at, page, std::min(sizeof page, bytes - at));
    }
    if (m_view)
        m_view->Warm();
}

bool TextIndex::AddInitial(char16_t initial, RecordSet& set) const
{
    if (!m_open || !m_initials || initial < 0x1100 || initial >= 0x1100 + kDemoIndexInitials ||
        set.Records() != m_records)
        return false;
    const std::size_t words = (std::size_t{m_records} + 63) / 64;
    std::vector<std::uint8_t> bits(words * 8);
    m_file.Read(m_initials + (initial - 0x1100) * words * 8, bits.data(), bits.size());
    set.AddBits(bits.data());
    return true;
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

// The records where the word with the fewest hits occurs (any of the texts), narrowed by the words
// of one lone initial, and the other words' order; the first word's hits are taken from the
// indexes, a lone initial's from the bitmaps of the texts, the others are tested on the texts.
struct Candidates {
    RecordSet set;
    std::vector<std::size_t> others;
};

// The records where the lone initial occurs in any of the texts; false without every text's bitmaps.
bool InitialRecords(char16_t initial, const std::vector<const TextIndex*>& texts, RecordSet& set)
{
    for (const TextIndex* t : texts)
        if (!t->AddInitial(initial, set))
            return false;
    return true;
}

// A word's hits in one text: the ranges of the index (the text's own or its initials view) that
// holds them.
struct Hits {
    const TextIndex* index;
    std::vector<TextIndex::Range> ranges;
};

// Where a word of several units, each a lone initial, is looked up in the initials view of each
// text; the text's own array splits its ranges at every syllable an initial matches.
bool ByView(const NameMatcher& w, const std::vector<const TextIndex*>& texts)
{
    return w.Pattern().size() > 1 && NameMatcher::AllInitials(w.Pattern()) &&
           std::all_of(texts.begin(), texts.end(), [](const TextIndex* t) { return t->InitialsView(); });
}

// A word the texts' own arrays answer only by splitting their ranges (a lone initial among
// other units) costs more than testing a few candidates' texts.
bool Splits(const NameMatcher& w)
{
    return std::any_of(w.Pattern().begin(), w.Pattern().end(), [](char16_t p) { return TextIndex::LoneInitial({&p, 1}); });
}

std::uint64_t SpanOf(const std::vector<Hits>& hits)
{
    std::uint64_t n = 0;
    for (const Hits& h : hits)
        n += Span(h.ranges);
    return n;
}

// Another word's hits are taken from the index up to this many times the candidates.
constexpr std::uint64_t kIndexOverTexts = 32;

// Candidates up to this many are tested on their texts rather than narrowed by a word that splits.
constexpr std::uint64_t kTestedCandidates = 2048;

Candidates Gather(const std::vector<NameMatcher>& words, const std::vector<const TextIndex*>& texts)
{
    const std::uint32_t records = texts.empty() ? 0 : texts.front()->Records();
    Candidates c{RecordSet(records), {}};
    const bool bitmaps = std::all_of(texts.begin(), texts.end(), [](const TextIndex* t) { return t->HasInitials(); });
    const auto byBitmap = [&](const NameMatcher& w) { return bitmaps && TextIndex::LoneInitial(w.Pattern()); };
    // Words that narrow without splitting first, so that a word found nowhere ends the search and
    // a few candidates spare the words that split their lookups.
    std::vector<std::size_t> order;
    for (std::size_t w = 0; w < words.size(); ++w)
        if (!words[w].Pattern().empty() && !byBitmap(words[w]))
            order.push_back(w);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const auto cost = [&](std::size_t w) { return ByView(words[w], texts) ? 1 : Splits(words[w]) ? 2 : 0; };
        return cost(a) < cost(b);
    });
    std::size_t best = words.size();
    std::uint64_t bestSpan = std::numeric_limits<std::uint64_t>::max();
    std::vector<std::vector<Hits>> found(words.size());
    std::vector<bool> tested(words.size(), false);
    for (std::size_t w : order) {
        const bool view = ByView(words[w], texts);
        if (bestSpan <= kTestedCandidates && !view && Splits(words[w])) {
            tested[w] = true;
            continue;
        }
        std::uint64_t span = 0;
        for (const TextIndex* t : texts) {
            const TextIndex* index = view ? t->InitialsView() : t;
            found[w].push_back({index, view ? index->FindExact(words[w].Pattern()) : index->Find(words[w].Pattern())});
            span += Span(found[w].back().ranges);
        }
        if (span < bestSpan) {
            bestSpan = span;
            best = w;
        }
        if (span == 0)
            return c; // a word found nowhere: no record holds every word
    }
    if (best < words.size()) {
        for (const Hits& h : found[best])
            h.index->AddRecords(h.ranges, c.set);
    } else {
        c.set.AddAll(); // every word is empty or a lone initial
    }
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (w == best || words[w].Pattern().empty())
            continue;
        if (byBitmap(words[w])) {
            RecordSet initial(records);
            InitialRecords(words[w].Pattern()[0], texts, initial);
            c.set.Keep(initial);
        } else if (tested[w] || found[w].empty() || SpanOf(found[w]) > kIndexOverTexts * bestSpan) {
            c.others.push_back(w);
        } else {
            // Its records from the index (a run of entries read costs some forty times less than
            // a candidate's text): no text read.
            RecordSet hits(records);
            for (const Hits& h : found[w])
                h.index->AddRecords(h.ranges, hits);
            c.set.Keep(hits);
        }
    }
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
