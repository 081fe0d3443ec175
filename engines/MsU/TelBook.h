#pragma once
// One province's telephone numbers: Tel\<nn>.tel and its index Tel\<nn>.tlx (DemoSearchIndex.h),
// mapped and checked once, when the province is first searched. Without an index of that file
// the searches scan its rows.

#include <cstdint>
#include <cstring>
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
    // 0 once a file was found cut (DemoFile::Whole): the book is read as missing.
    std::uint32_t Count() const { return m_file.Cut() ? 0 : m_count; }
    // Row i (below Count).
    DemoTelRow Row(std::uint32_t i) const;
    // Calls f(row) for the rows of the indexes (below Count; an index past them gives an empty
    // row) in their order: a run of neighbours is read at once.
    template <class F>
    void ForEachRow(const std::vector<std::uint32_t>& indexes, F f) const
    {
        std::vector<std::uint8_t> run;
        for (std::size_t k = 0; k < indexes.size();) {
            std::size_t n = 1;
            while (k + n < indexes.size() && n < kRunRows && indexes[k + n] == indexes[k] + n)
                ++n;
            if (!ReadRun(indexes[k], n, run)) {
                for (std::size_t j = 0; j < n; ++j)
                    f(DemoTelRow{});
            } else {
                for (std::size_t j = 0; j < n; ++j) {
                    DemoTelRow row;
                    std::memcpy(&row, run.data() + j * m_stride, sizeof row);
                    f(row);
                }
            }
            k += n;
        }
    }
    // The administrative code of row i.
    std::uint32_t AdminCode(std::uint32_t i) const;
    // The indexes of the digits and of the names; null without an index.
    const TextIndex* Digits() const { return m_digits.IsOpen() && !Cut() ? &m_digits : nullptr; }
    const TextIndex* Names() const { return m_names.IsOpen() && !Cut() ? &m_names : nullptr; }
    // Whether both files still have their sizes (DemoFile::Whole); a cut one is read as missing.
    bool Whole() const
    {
        const bool file = m_file.Whole(), index = m_index.Whole(); // both asked: each logs its own cut
        return file && index;
    }

private:
    bool Cut() const { return m_file.Cut() || m_index.Cut(); }
    // Rows read at once: some 70 kB, read straight from the file.
    static constexpr std::size_t kRunRows = 512;
    // Rows first..first + n - 1 into run; false when they are not all in the book.
    bool ReadRun(std::uint32_t first, std::size_t n, std::vector<std::uint8_t>& run) const;

    DemoFile m_file, m_index;
    std::size_t m_rows = 0; // the offset of "TELR"
    std::uint32_t m_count = 0, m_stride = 0;
    TextIndex m_digits, m_names;
};
