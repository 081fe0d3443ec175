#pragma once
// PointListItems: the records behind the point list's items. Records are kept in blocks of
// kChunk that stay where they are while the list holds them and serve the next listing again, so
// listing a group allocates nothing per point but the item's text.
//
// A record holds the point's fields as the store hands them out, and owns its blocks: the memo,
// picture and third block are not copied into it when the group is listed (the rows show only
// their sizes); they are read when the point's row is touched (CMenuManPoint::LoadPointExtras)
// and freed with the record. No two records share a block.

#include <cstddef>
#include <memory>
#include <vector>

#include "base/SearchRecords.h"

class CCtrlList;

class PointListItems {
public:
    PointListItems() = default;
    PointListItems(const PointListItems&) = delete;
    PointListItems& operator=(const PointListItems&) = delete;
    ~PointListItems();

    // Appends a point to the list: a record with the fields of `from` (no blocks) becomes the
    // item's data and its name (at most 31 units) the item's text. The record stays valid until
    // Clear or Release.
    SearchItemRecord* Add(CCtrlList& list, const SearchItemRecord& from);
    // Makes room in the list and the storage for count more points (the count the engine gave).
    void Reserve(CCtrlList& list, std::size_t count);
    // Empties the list and frees every record's blocks; the records' storage serves the next
    // listing.
    void Clear(CCtrlList& list);
    // As Clear, and the storage is given back (the screen is left).
    void Release(CCtrlList& list);

private:
    static constexpr std::size_t kChunk = 256;
    std::vector<std::unique_ptr<SearchItemRecord[]>> m_chunks;
    std::size_t m_count = 0;
};
