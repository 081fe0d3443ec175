#include "TelBook.h"

#include <cstddef>
#include <cstring>

#include "DemoSearchIndex.h"
#include "EngineModule.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "platform/Text.h"

void TelBook::Open(const std::u16string& folder, int province)
{
    *this = TelBook{};
    char16_t path[300];
    u16snprintf(path, std::size(path), u"%s\\%02d.tel", folder.c_str(), province);
    if (EngineMap(m_file, path, "TEL1") != DEMO_OK)
        return;
    if (const DemoFile::Section* s = m_file.Find("TELR"); s && s->recordSize >= sizeof(DemoTelRow)) {
        m_rows = s->offset;
        m_count = s->count;
        m_stride = s->recordSize;
    }
    u16snprintf(path, std::size(path), u"%s\\%02d.tlx", folder.c_str(), province);
    // The numbers' index lies beside them; without a usable one (missing, unreadable, damaged,
    // another province's or of other data) the numbers are scanned.
    const auto refused = [&] {
        m_digits = TextIndex{};
        m_names = TextIndex{};
        DebugLog(u"MsU: no usable index %s for the telephone numbers (missing, damaged or of other data): they are "
                 u"scanned\n",
                 path);
    };
    if (EngineMap(m_index, path, "TLX2") != DEMO_OK || m_index.Count("HEAD", sizeof(DemoIndexHead)) != 1) {
        refused();
        return;
    }
    DemoIndexHead head;
    m_index.CopyRecord("HEAD", 0, &head, sizeof head);
    if (head.records != m_count || head.dataCrc != m_file.Read32(24) || !m_digits.Open(m_index, 'D', m_count) ||
        !m_names.Open(m_index, 'N', m_count, 'I')) {
        refused();
        return;
    }
    m_digits.Warm();
    m_names.Warm();
}

DemoTelRow TelBook::Row(std::uint32_t i) const
{
    DemoTelRow row;
    m_file.Read(m_rows + std::size_t{i} * m_stride, &row, sizeof row);
    return row;
}

bool TelBook::ReadRun(std::uint32_t first, std::size_t n, std::vector<std::uint8_t>& run) const
{
    if (first >= m_count || n > m_count - first)
        return false;
    run.resize(n * m_stride);
    m_file.Read(m_rows + std::size_t{first} * m_stride, run.data(), run.size());
    return true;
}

std::uint32_t TelBook::AdminCode(std::uint32_t i) const
{
    return m_file.Read32(m_rows + std::size_t{i} * m_stride + offsetof(DemoTelRow, adminCode));
}
