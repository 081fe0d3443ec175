#pragma once
// The result of one search of a database handle and the cursor that reads it. Every family of
// the search stand-in keeps its results in one of these per handle (POI handles: one for each of
// the result sets 0 and 2).
//
// A search hands over every row it found (with the index of the place each came from) in the
// search's order; the rows that pass the handle's filter, at most the search's limit, form the
// result, which the count and the cursor read:
//   Seek(index)  cursor on that row (1), or past the end (0) for an index outside the result;
//   Get          the row under the cursor (1), nothing past the end (0);
//   MoveNext     the next row (1), or past the end (0): answers 0 on the last row and after it;
//   Row(index)   a row by its index, without moving the cursor (the map screen's reads).
// A new result (Replace) replaces the old one whole and puts the cursor on its first row. Sorting
// re-orders the held rows (stable: equal keys keep their order) and puts the cursor on the first.
// Row is a search record with lon, lat and dwDistance (metres), and szName (fixed units, not always
// terminated) for SortByName.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "PlaceDistance.h"
#include "base/TextUtil.h"
#include "platform/Text.h"

template <class RowT>
class ResultCursor {
public:
    // Callers read counts as 16 bits: a result never holds more rows.
    static constexpr std::size_t kMaxRows = 0xFFFF;

    // A new search's rows and the source place of each (sources may be shorter: missing ones are
    // 0). All of them form the result until Filter narrows it; at most limit (and kMaxRows) of
    // them are ever in it.
    void Replace(std::vector<RowT> rows, const std::vector<std::uint32_t>& sources, std::size_t limit = kMaxRows)
    {
        // The rows are moved in, not copied: a result of a country's search holds megabytes.
        m_sources.assign(rows.size(), 0);
        std::copy_n(sources.begin(), std::min(sources.size(), rows.size()), m_sources.begin());
        m_shown.assign(rows.size(), 1);
        m_rows = std::move(rows);
        m_limit = std::min(limit, kMaxRows);
        Filter([](const RowT&, std::uint32_t) { return true; });
        m_at = 0;
    }

    // The result becomes the held rows for which keep(row, source) holds, in their order, at
    // most the limit. The cursor goes to the first row when the result changed, else stays.
    template <class Keep>
    void Filter(Keep keep)
    {
        std::vector<std::size_t> view;
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            m_shown[i] = view.size() < m_limit && keep(m_rows[i], m_sources[i]);
            if (m_shown[i])
                view.push_back(i);
        }
        if (view != m_view)
            m_at = 0;
        m_view = std::move(view);
    }

    void Clear()
    {
        // Their memory goes too: a result of a country's search holds megabytes.
        m_rows = {};
        m_sources = {};
        m_shown = {};
        m_view = {};
        m_at = 0;
    }

    int Count() const { return static_cast<int>(m_view.size()); }

    int Seek(int index)
    {
        if (index < 0 || index >= Count()) {
            m_at = m_view.size();
            return 0;
        }
        m_at = static_cast<std::size_t>(index);
        return 1;
    }

    int Get(RowT* out) const
    {
        if (!out || m_at >= m_view.size())
            return 0;
        *out = m_rows[m_view[m_at]];
        return 1;
    }

    int MoveNext()
    {
        if (m_at < m_view.size())
            ++m_at;
        return m_at < m_view.size() ? 1 : 0;
    }

    int Row(int index, RowT* out) const
    {
        if (!out || index < 0 || index >= Count())
            return 0;
        *out = m_rows[m_view[static_cast<std::size_t>(index)]];
        return 1;
    }

    // The source place of a row; 0 (none) for an index outside the result.
    int Source(int index, std::uint32_t* out) const
    {
        if (!out || index < 0 || index >= Count())
            return 0;
        *out = m_sources[m_view[static_cast<std::size_t>(index)]];
        return 1;
    }

    // Every held row's distance becomes its distance in metres from (lon, lat).
    void MeasureFrom(LONG lon, LONG lat)
    {
        for (RowT& r : m_rows)
            r.dwDistance = static_cast<DWORD>(std::lround(PlaceMetres(r.lon, r.lat, lon, lat)));
    }

    // Name order: the names' UTF-16 code units (CompareWideStrings).
    void SortByName()
    {
        SortByNameOf([](const RowT& r) { return std::u16string(r.szName, u16nlen(r.szName, std::size(r.szName))); });
    }

    // The same order of the names nameOf(row) gives, for rows that hold no name of their own.
    template <class NameOf>
    void SortByNameOf(NameOf nameOf)
    {
        std::vector<std::u16string> keys;
        keys.reserve(m_rows.size());
        for (const RowT& r : m_rows)
            keys.push_back(nameOf(r));
        SortBy([&](std::size_t a, std::size_t b) { return CompareWideStrings(keys[a].c_str(), keys[b].c_str()) < 0; });
    }

    // Distance order: the rows' distances, nearest first.
    void SortByDistance()
    {
        SortBy([&](std::size_t a, std::size_t b) { return m_rows[a].dwDistance < m_rows[b].dwDistance; });
    }

    // Any other order: less(row a, row b) on the held rows (stable), cursor on the first row.
    template <class Less>
    void SortRows(Less less)
    {
        SortBy([&](std::size_t a, std::size_t b) { return less(m_rows[a], m_rows[b]); });
    }

private:
    // Re-orders the held rows by less (on their present indexes), keeping which are in the result.
    template <class Less>
    void SortBy(Less less)
    {
        std::vector<std::size_t> order(m_rows.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), less);
        std::vector<RowT> rows;
        std::vector<std::uint32_t> sources;
        std::vector<std::uint8_t> shown;
        rows.reserve(m_rows.size());
        sources.reserve(m_rows.size());
        shown.reserve(m_rows.size());
        for (std::size_t i : order) {
            rows.push_back(m_rows[i]);
            sources.push_back(m_sources[i]);
            shown.push_back(m_shown[i]);
        }
        m_rows = std::move(rows);
        m_sources = std::move(sources);
        m_shown = std::move(shown);
        m_view.clear();
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            if (m_shown[i])
                m_view.push_back(i);
        m_at = 0;
    }

    // Every row the search found, in the result's order, with its source place and whether it is
    // in the result.
    std::vector<RowT> m_rows;
    std::vector<std::uint32_t> m_sources;
    std::vector<std::uint8_t> m_shown;
    std::vector<std::size_t> m_view; // the result: indexes into m_rows
    std::size_t m_at = 0;            // cursor: index into m_view, m_view.size() past the end
    std::size_t m_limit = kMaxRows;
};
