#pragma once
// One province's telephone numbers: Tel\<nn>.tel and its index Tel\<nn>.tlx (DemoSearchIndex.h),
// mapped and checked once, when the province is first searched. Without an index of that file
// the searches scan its rows.

#include <cstdint>
#include <string>
#include <vector>

#include "DemoFile.h"
#include "DemoSearchRecords.h"
#include "TextIndex.h"

class TelBook {
public:
    // Opens the province's files in the folder (a device path); a missing or refused file is an
    // empty book.
    void Open(const std::u16string& folder, int province);
    std::uint32_t Count() const { return m_count; }
    // Row i (below Count).
    DemoTelRow Row(std::uint32_t i) const;
    // The rows of the indexes (ascending, below Count): a run of neighbours is read at once.
    std::vector<DemoTelRow> Rows(const std::vector<std::uint32_t>& indexes) const;
    // The administrative code of row i.
    std::uint32_t AdminCode(std::uint32_t i) const;
    // The indexes of the digits and of the names; null without an index.
    const TextIndex* Digits() const { return m_digits.IsOpen() ? &m_digits : nullptr; }
    const TextIndex* Names() const { return m_names.IsOpen() ? &m_names : nullptr; }
    // Gives back the pages of both files the last search mapped (DemoFile::ReleasePages).
    void ReleasePages() const
    {
        m_file.ReleasePages();
        m_index.ReleasePages();
    }

private:
    DemoFile m_file, m_index;
    std::size_t m_rows = 0; // the offset of "TELR"
    std::uint32_t m_count = 0, m_stride = 0;
    TextIndex m_digits, m_names;
};
