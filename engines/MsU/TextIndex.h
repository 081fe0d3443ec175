#pragma once
// A text index of a search index file (DemoSearchIndex.h): the folded text of every record and the
// suffix array over them, read in place from the mapped file (through its page cache). A word (NameMatcher) is looked up
// by narrowing the suffix array unit by unit: a lone initial of the word takes the ranges of every
// unit it matches (NameMatcher::UnitRanges), so "ㄱㄴ" finds "강남" as the scan does.
//
// The file is a parser's input: every position, record and range read from it is checked before
// it is used, so a damaged index (CRC intact) gives wrong hits, never a read outside its sections.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "DemoFile.h"
#include "NameMatcher.h"

// A set of records as one bit each, walked in record order.
class RecordSet {
public:
    explicit RecordSet(std::uint32_t records) : m_words((records + 63) / 64, 0), m_records(records) {}
    void Add(std::uint32_t r)
    {
        if (r < m_records)
            m_words[r >> 6] |= std::uint64_t{1} << (r & 63);
    }
    void AddAll();
    // Keeps the members that are also in other (of as many records).
    void Keep(const RecordSet& other);
    // Adds the records of a bitmap of as many records, little-endian u64 words as the indexes
    // keep them (bits past the records are ignored).
    void AddBits(const std::uint8_t* words);
    std::uint32_t Records() const { return m_records; }
    std::size_t Count() const;
    // Calls f(record) for each member in record order while f answers true.
    template <class F>
    void ForEach(F f) const
    {
        for (std::size_t w = 0; w < m_words.size(); ++w)
            for (std::uint64_t bits = m_words[w]; bits; bits &= bits - 1)
                if (!f(static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits)))))
                    return;
    }

private:
    std::vector<std::uint64_t> m_words;
    std::uint32_t m_records;
};

class TextIndex {
public:
    // A range [first, end) of the suffix array.
    struct Range {
        std::uint32_t first, end;
    };

    // Takes the sections of letter over the file (which shares its bytes with the index); false
    // when one is missing or their sizes disagree with each other or with the records. With view,
    // the suffix array of that letter over the same texts as lone initials see them is taken as
    // InitialsView when the file has it.
    bool Open(const DemoFile& file, char letter, std::uint32_t records, char view = 0);
    // The index of the same texts with every unit as a lone initial sees it
    // (NameMatcher::InitialView), whose Find of a pattern of lone initials is one range per
    // match instead of one per syllable met; null without one. Its records are this index's.
    const TextIndex* InitialsView() const { return m_view.get(); }
    bool IsOpen() const { return m_open; }

    // The suffix-array ranges whose suffixes begin with text the pattern (folded, initials as
    // U+1100..) matches; none for an empty pattern.
    std::vector<Range> Find(std::u16string_view pattern) const;
    // The same for plain units (digits): each pattern unit matches itself only.
    std::vector<Range> FindExact(std::u16string_view pattern) const;
    // A pattern of one lone initial (U+1100..U+1112), which the index answers from its bitmap.
    static bool LoneInitial(std::u16string_view pattern)
    {
        return pattern.size() == 1 && pattern[0] >= 0x1100 && pattern[0] <= 0x1112;
    }
    // Adds the records whose text holds a unit the lone initial matches; false (nothing added)
    // without the bitmaps of the initials.
    bool AddInitial(char16_t initial, RecordSet& set) const;
    bool HasInitials() const { return m_initials != 0; }
    // Reads the table of first units (XTOP, and its initials view's) into the page cache: every
    // look-up begins there, and the first key typed then costs what any other does.
    void Warm() const;
    // Adds the records of the ranges to the set.
    void AddRecords(const std::vector<Range>& ranges, RecordSet& set) const;
    // Record r's folded text (empty for a record outside the index).
    std::u16string_view Text(std::uint32_t r) const;
    // The suffix-array entry i: its position in the text and its record; false when out of range.
    bool Entry(std::uint32_t i, std::uint32_t* position, std::uint32_t* record) const;
    // Where record r's text begins (none past the records: the largest u32).
    std::uint32_t Begin(std::uint32_t r) const { return r < m_records ? Read32(m_begin, r) : 0xFFFFFFFFu; }
    // The unit at a text position, 0 outside the text.
    char16_t Unit(std::uint64_t position) const;
    std::uint32_t Records() const { return m_records; }

private:
    // Unit k of the suffix at entry i (0 past the text).
    char16_t UnitAt(std::uint32_t i, std::uint32_t k) const;
    std::uint32_t Read32(std::size_t base, std::uint32_t i) const;
    // The first entry of [a, b) whose unit k is at least unit (above it with upper), b for none;
    // the entries are ordered by their unit k. The top table narrows a long range first.
    std::uint32_t Bound(std::uint32_t a, std::uint32_t b, std::uint32_t k, char16_t unit, bool upper) const;
    // Narrows the ranges at depth k to the units [lo, hi]; split: one range per unit met.
    void Narrow(const std::vector<Range>& in, std::uint32_t k, const char16_t* lo, const char16_t* hi, int spans,
                bool split, std::vector<Range>& out) const;

    // The file (a copy sharing its bytes) and its sections' offsets, read through DemoFile::Read.
    DemoFile m_file;
    bool m_open = false;
    std::size_t m_text = 0, m_begin = 0, m_suffix = 0, m_doc = 0;
    std::size_t m_top = 0;      // "XTOP", or 0
    std::size_t m_initials = 0; // "XINI", or 0
    std::uint32_t m_units = 0, m_entries = 0, m_records = 0;
    bool m_initialsView = false;             // the units are read as lone initials see them
    std::shared_ptr<const TextIndex> m_view; // InitialsView

    // Takes letter's SUF, DOC and TOP over the text already taken.
    bool OpenSuffixes(char letter);
};

// The records in whose texts (any of the indexes, each word in one of them) every word occurs, in
// record order, at most limit of them; the scan's NameMatcher test, answered from the indexes.
std::vector<std::uint32_t> RecordsWithEveryWord(const std::vector<NameMatcher>& words,
                                                const std::vector<const TextIndex*>& texts, std::size_t limit);
// Their number, at most limit.
std::size_t CountWithEveryWord(const std::vector<NameMatcher>& words, const std::vector<const TextIndex*>& texts,
                               std::size_t limit);
