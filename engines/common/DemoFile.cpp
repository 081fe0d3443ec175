#include "DemoFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/ByteOrder.h"

namespace {

std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}

}  // namespace

std::uint32_t DemoCrc32(const std::uint8_t* data, std::size_t size)
{
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

DemoError DemoFile::Parse(std::vector<std::uint8_t> bytes, const char* kind)
{
    auto owner = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    return Check(owner->data(), owner->size(), kind, owner);
}

DemoError DemoFile::Check(const std::uint8_t* b, std::size_t size, const char* kind, std::shared_ptr<const void> owner)
{
    m_owner.reset();
    m_mapped = false;
    m_data = nullptr;
    m_size = 0;
    m_sections.clear();
    m_dataVersion = 0;
    if (size < kDemoHeaderSize)
        return DEMO_TOO_SHORT;
    if (std::memcmp(b, "KNVD", 4) != 0)
        return DEMO_BAD_MAGIC;
    if (std::memcmp(b + 4, kind, 4) != 0)
        return DEMO_WRONG_KIND;
    const std::uint32_t count = GetLE32(b + 16);
    if (count > kDemoMaxSections || size < kDemoHeaderSize + std::size_t{count} * kDemoSectionEntrySize)
        return DEMO_TOO_SHORT;
    if (GetLE32(b + 20) != size)
        return DEMO_BAD_SIZE;
    if (GetLE32(b + 24) != DemoCrc32(b + kDemoHeaderSize, size - kDemoHeaderSize))
        return DEMO_BAD_CRC;
    const std::uint64_t tableEnd = kDemoHeaderSize + std::uint64_t{count} * kDemoSectionEntrySize;
    std::vector<Section> sections;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* e = b + kDemoHeaderSize + i * kDemoSectionEntrySize;
        Section s{};
        std::memcpy(s.id, e, 4);
        s.offset = GetLE32(e + 4);
        s.count = GetLE32(e + 8);
        s.recordSize = GetLE32(e + 12);
        // 64-bit arithmetic: count × size of two u32 values cannot wrap.
        const std::uint64_t end = std::uint64_t{s.offset} + std::uint64_t{s.count} * s.recordSize;
        if (s.offset < tableEnd || end > size || (s.count && s.recordSize == 0))
            return DEMO_BAD_SECTION;
        sections.push_back(s);
    }
    m_dataVersion = GetLE32(b + 12);
    m_sections = std::move(sections);
    m_owner = std::move(owner);
    m_data = b;
    m_size = size;
    return DEMO_OK;
}

DemoError DemoFile::Map(const std::string& hostPath, const char* kind)
{
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return DEMO_MISSING;
    struct stat st{};
    const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const std::size_t size = sized ? static_cast<std::size_t>(st.st_size) : 0;
    // An empty file cannot be mapped: it is refused as Parse refuses it.
    void* view = size ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    ::close(fd);
    if (!sized)
        return DEMO_MISSING;
    if (view == MAP_FAILED)
        return Parse({}, kind);
    std::shared_ptr<const void> owner(view, [size](const void* v) { ::munmap(const_cast<void*>(v), size); });
    // Pages one at a time (with the system's few neighbours), never a huge page of 2 MB for a
    // record of a hundred bytes.
    ::madvise(view, size, MADV_NOHUGEPAGE);
    const DemoError result = Check(static_cast<const std::uint8_t*>(view), size, kind, owner);
    m_mapped = result == DEMO_OK;
    // The check read every page: they go back to the page cache, and a reader brings in its own.
    ::madvise(view, size, MADV_DONTNEED);
    return result;
}

void DemoFile::ReleasePages() const
{
    // Pages are mapped in blocks around each one read: a search of a large file leaves megabytes
    // mapped that it read a few bytes of.
    if (m_mapped && m_size)
        ::madvise(const_cast<std::uint8_t*>(m_data), m_size, MADV_DONTNEED);
}

DemoError DemoFile::Load(const std::string& hostPath, const char* kind)
{
    std::ifstream in(hostPath, std::ios::binary);
    if (!in)
        return DEMO_MISSING;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return Parse(std::move(bytes), kind);
}

const DemoFile::Section* DemoFile::Find(const char* id) const
{
    for (const Section& s : m_sections)
        if (std::memcmp(s.id, id, 4) == 0)
            return &s;
    return nullptr;
}

std::uint32_t DemoFile::Count(const char* id, std::uint32_t minRecordSize) const
{
    const Section* s = Find(id);
    return s && s->recordSize >= minRecordSize ? s->count : 0;
}

const std::uint8_t* DemoFile::Record(const char* id, std::uint32_t index) const
{
    const Section* s = Find(id);
    if (!s || index >= s->count)
        return nullptr;
    return m_data + s->offset + std::size_t{index} * s->recordSize;
}

DemoWriter::DemoWriter(const char* kind, std::uint32_t dataVersion) : m_dataVersion(dataVersion)
{
    std::memcpy(m_kind, kind, 4);
}

void DemoWriter::Add(const char* id, std::uint32_t recordSize, const void* data, std::uint32_t count)
{
    Pending p{};
    std::memcpy(p.id, id, 4);
    p.recordSize = recordSize;
    p.count = count;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    p.data.assign(bytes, bytes + std::size_t{recordSize} * count);
    m_sections.push_back(std::move(p));
}

std::vector<std::uint8_t> DemoWriter::Finish() const
{
    const std::uint32_t count = static_cast<std::uint32_t>(m_sections.size());
    std::uint32_t offset = kDemoHeaderSize + count * kDemoSectionEntrySize;
    std::vector<std::uint8_t> out(offset, 0);
    std::memcpy(out.data(), "KNVD", 4);
    std::memcpy(out.data() + 4, m_kind, 4);
    PutLE32(out.data() + 8, kDemoFormatVersion);
    PutLE32(out.data() + 12, m_dataVersion);
    PutLE32(out.data() + 16, count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const Pending& p = m_sections[i];
        std::uint8_t* e = out.data() + kDemoHeaderSize + i * kDemoSectionEntrySize;
        std::memcpy(e, p.id, 4);
        PutLE32(e + 4, offset);
        PutLE32(e + 8, p.count);
        PutLE32(e + 12, p.recordSize);
        offset += static_cast<std::uint32_t>(p.data.size());
    }
    for (const Pending& p : m_sections)
        out.insert(out.end(), p.data.begin(), p.data.end());
    PutLE32(out.data() + 20, static_cast<std::uint32_t>(out.size()));
    PutLE32(out.data() + 24, DemoCrc32(out.data() + kDemoHeaderSize, out.size() - kDemoHeaderSize));
    return out;
}
