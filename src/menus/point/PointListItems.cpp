#include "menus/point/PointListItems.h"

#include <cstring>

#include "menus/point/UserPointCopy.h"
#include "mug/controls/CCtrlList.h"

PointListItems::~PointListItems()
{
    for (std::size_t i = 0; i < m_count; ++i)
        ClearSearchItem(&m_chunks[i / kChunk][i % kChunk]);
}

SearchItemRecord* PointListItems::Add(CCtrlList& list, const SearchItemRecord& from)
{
    if (m_count / kChunk == m_chunks.size())
        m_chunks.push_back(std::make_unique<SearchItemRecord[]>(kChunk));
    SearchItemRecord* record = &m_chunks[m_count / kChunk][m_count % kChunk];
    ++m_count;
    std::memcpy(record->bytes, from.bytes, sizeof record->bytes);
    for (int b = 0; b < 3; ++b)
        SetSearchItemBuffer(record, b, nullptr);
    // The name field may fill its 32 units: the text takes 31 and ends there.
    char16_t name[userpoint::kNameUnits] = {};
    std::memcpy(name, record->bytes + 44, sizeof name - sizeof name[0]);
    list.AddItem(name, reinterpret_cast<DWORD_PTR>(record));
    return record;
}

void PointListItems::Reserve(CCtrlList& list, std::size_t count)
{
    list.ReserveItems(static_cast<std::size_t>(list.GetItemCount()) + count);
    m_chunks.reserve((m_count + count + kChunk - 1) / kChunk);
}

void PointListItems::Clear(CCtrlList& list)
{
    list.ResetContentKeepingRoom();
    for (std::size_t i = 0; i < m_count; ++i)
        ClearSearchItem(&m_chunks[i / kChunk][i % kChunk]);
    m_count = 0;
}

void PointListItems::Release(CCtrlList& list)
{
    Clear(list);
    list.ResetContent();
    m_chunks.clear();
    m_chunks.shrink_to_fit();
}
