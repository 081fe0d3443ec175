#pragma once
// The places of Korea.gpi ("POI_") read in place from the open file, one record copied at a time
// (through the page cache of a mapped file, DemoFile::Read): the searches never copy the whole
// table, and a search of a country's places keeps only the cache's pages resident.

#include <cstddef>

#include "DemoFile.h"
#include "DemoRecords.h"

class PoiTable {
public:
    PoiTable() = default;
    explicit PoiTable(const DemoFile* file)
    {
        const DemoFile::Section* s = file ? file->Find("POI_") : nullptr;
        if (s && s->recordSize >= sizeof(DemoPoi)) {
            m_file = file;
            m_offset = s->offset;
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
        m_file->Read(m_offset + i * m_stride, &p, sizeof p);
        return p;
    }

private:
    const DemoFile* m_file = nullptr;
    std::size_t m_offset = 0;
    std::size_t m_stride = 0;
    std::size_t m_count = 0;
};
