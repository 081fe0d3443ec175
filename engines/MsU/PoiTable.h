#pragma once
// The places of Korea.gpi ("POI_") read in place from the open file, one record copied at a time:
// the searches never copy the whole table.

#include <cstddef>
#include <cstring>

#include "DemoFile.h"
#include "DemoRecords.h"

class PoiTable {
public:
    PoiTable() = default;
    explicit PoiTable(const DemoFile* file)
    {
        const DemoFile::Section* s = file ? file->Find("POI_") : nullptr;
        if (s && s->recordSize >= sizeof(DemoPoi)) {
            m_base = file->Data() + s->offset;
            m_stride = s->recordSize;
            m_count = s->count;
        }
    }
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    // Place i (below size()).
    DemoPoi operator[](std::size_t i) const
    {
        DemoPoi p;
        std::memcpy(&p, m_base + i * m_stride, sizeof p);
        return p;
    }

private:
    const std::uint8_t* m_base = nullptr;
    std::size_t m_stride = 0;
    std::size_t m_count = 0;
};
