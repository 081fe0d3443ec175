#include "DemoFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <cerrno>
#include <thread>

#include "DemoCheckedFiles.h"
#include "DemoPageCache.h"
#include "DemoTables.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "platform/HostFile.h"
#include "platform/Text.h"

// An opened file: its descriptor (closed with the last copy), its path for the log and whether it
// was found cut.
struct DemoFile::Opened {
    int fd = -1;
    std::string path;
    std::vector<std::uint8_t> head; // the header and section table
    std::atomic<bool> cut{false};
    ~Opened()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

DemoError DemoFile::Parse(std::vector<std::uint8_t> bytes, const char* kind)
{
    auto owner = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    return Check(owner->data(), owner->size(), kind, owner, -1);
}

namespace {

DemoFileIdentity IdentityOf(const struct stat& st, const char* kind)
{
    DemoFileIdentity identity;
    identity.device = st.st_dev;
    identity.inode = st.st_ino;
    identity.size = static_cast<std::uint64_t>(st.st_size);
    identity.modifiedNs = std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    identity.changedNs = std::int64_t{st.st_ctim.tv_sec} * 1000000000 + st.st_ctim.tv_nsec;
    std::memcpy(identity.kind, kind, sizeof identity.kind);
    return identity;
}

// A buffer of its own mapping, given back whole when it goes. Taken from the heap, the megabyte a
// check reads through stayed resident after it: freed on a thread of its own (the second half of
// a large file), it was left at the top of that thread's arena, which the allocator gives back
// only past its trim threshold of megabytes (2 MiB of the navigator's peak at a million places).
class CheckBuffer {
public:
    explicit CheckBuffer(std::size_t size) : m_size(size)
    {
        if (size == 0)
            return;
        void* data = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_data = data == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(data);
    }
    ~CheckBuffer()
    {
        if (m_data)
            ::munmap(m_data, m_size);
    }
    CheckBuffer(const CheckBuffer&) = delete;
    CheckBuffer& operator=(const CheckBuffer&) = delete;
    std::uint8_t* data() const { return m_data; }
    std::size_t size() const { return m_data ? m_size : 0; }

private:
    std::size_t m_size;
    std::uint8_t* m_data = nullptr;
};

// The CRC of the file's bytes [offset, end), read through a buffer of a megabyte: a check of a
// large mapped file brings none of its pages into the process. false when it cannot be read.
bool ReadPartCrc(int fd, std::size_t offset, std::size_t end, std::uint32_t* crc)
{
    constexpr std::size_t kChunk = 1 << 20;
    const CheckBuffer buffer(std::min(kChunk, end > offset ? end - offset : 0));
    if (offset < end && buffer.size() == 0)
        return false;
    std::uint32_t c = 0;
    while (offset < end) {
        const ssize_t n = ::pread(fd, buffer.data(), std::min(buffer.size(), end - offset), static_cast<off_t>(offset));
        if (n <= 0)
            return false;
        c = DemoCrc32Update(c, buffer.data(), static_cast<std::size_t>(n));
        offset += static_cast<std::size_t>(n);
    }
    *crc = c;
    return true;
}

// The CRC of the file's bytes from offset to size. A large file (a country's places and their
// index: hundreds of megabytes, checked on every start) is read in two halves on two threads
// and their CRCs combined.
bool ReadCrc(int fd, std::size_t offset, std::size_t size, std::uint32_t* crc)
{
    constexpr std::size_t kHalved = 32 << 20;
    if (size < offset || size - offset < kHalved)
        return ReadPartCrc(fd, offset, size, crc);
    const std::size_t middle = offset + (size - offset) / 2;
    std::uint32_t second = 0;
    bool secondRead = false;
    std::thread other([&] { secondRead = ReadPartCrc(fd, middle, size, &second); });
    std::uint32_t first = 0;
    const bool firstRead = ReadPartCrc(fd, offset, middle, &first);
    other.join();
    if (!firstRead || !secondRead)
        return false;
    *crc = DemoCrc32Combine(first, second, size - middle);
    return true;
}

// The line of a file found shorter than the size its header gives, when it is opened or while it
// is open (a read that came short, Whole): from then on it is read as missing.
void LogCut(const std::string& path, long long now, long long whole, bool whileOpen)
{
    DebugLog(u"DemoFile: %s was cut to %lld of its %lld bytes%s: it is read as missing\n", Utf8ToUtf16(path).c_str(),
             now, whole, whileOpen ? u" while open" : u"");
}

// A file that is there but refused when it is opened (cut, damaged, of another kind) is said in
// the log: its readers take it for a missing one.
void LogRefused(const std::string& path, const std::vector<std::uint8_t>& head, std::size_t size, DemoError why)
{
    const bool sized = head.size() >= 24 && std::memcmp(head.data(), "KNVD", 4) == 0;
    if (sized && GetLE32(head.data() + 20) > size)
        LogCut(path, static_cast<long long>(size), GetLE32(head.data() + 20), false);
    else if (size < kDemoHeaderSize)
        DebugLog(u"DemoFile: %s was cut to %lld bytes, short of its header: it is read as missing\n",
                 Utf8ToUtf16(path).c_str(), static_cast<long long>(size));
    else
        DebugLog(u"DemoFile: %s refused (%d): it is read as missing\n", Utf8ToUtf16(path).c_str(),
                 static_cast<int>(why));
}

} // namespace

void DemoNoteOffTheEarth(const char* id)
{
    DebugLog(u"DemoFile: section %s holds a position off the earth: it is read as missing\n",
             Utf8ToUtf16(std::string(id, strnlen(id, 4))).c_str());
}

DemoError DemoFile::Check(const std::uint8_t* b, std::size_t size, const char* kind, std::shared_ptr<const void> owner,
                          int fd)
{
    m_owner.reset();
    m_opened.reset();
    m_mapped = false;
    m_fd = -1;
    m_serial = 0;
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
    std::uint32_t crc = GetLE32(b + 24);
    if (fd == -1)
        crc = DemoCrc32(b + kDemoHeaderSize, size - kDemoHeaderSize);
    else if (fd >= 0 && !ReadCrc(fd, kDemoHeaderSize, size, &crc))
        return DEMO_MISSING;
    if (GetLE32(b + 24) != crc)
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
    auto opened = std::make_shared<Opened>();
    // Not blocking: a FIFO under the name is refused below instead of waiting for a writer.
    opened->fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (opened->fd < 0) {
        Parse({}, kind);
        return DEMO_MISSING;
    }
    opened->path = hostPath;
    struct stat st{};
    if (::fstat(opened->fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Parse({}, kind);
        return DEMO_MISSING;
    }
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    // The header and the section table (at most 64 sections); Check reads nothing else of them.
    opened->head.resize(std::min<std::size_t>(size, kDemoHeaderSize + kDemoMaxSections * kDemoSectionEntrySize));
    std::size_t got = 0;
    while (got < opened->head.size()) {
        const ssize_t r = ::pread(opened->fd, opened->head.data() + got, opened->head.size() - got, static_cast<off_t>(got));
        if (r <= 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    if (got < opened->head.size()) {
        Parse({}, kind);
        return DEMO_MISSING;
    }
    // The check reads the file through a small buffer. A large file another engine of the process
    // has checked as it is now is not read again.
    const DemoFileIdentity identity = IdentityOf(st, kind);
    const bool remembered = size >= kCheckedOnce;
    const bool known = remembered && DemoCheckedFiles::Known(identity);
    const DemoError result = Check(opened->head.data(), size, kind, opened, known ? -2 : opened->fd);
    if (result == DEMO_OK && remembered && !known)
        DemoCheckedFiles::Add(identity);
    if (result != DEMO_OK)
        LogRefused(opened->path, opened->head, size, result);
    m_mapped = result == DEMO_OK;
    if (m_mapped) {
        m_opened = std::move(opened);
        m_fd = m_opened->fd;
        m_data = nullptr;
        m_serial = DemoPageCache::Instance().NewFile();
    }
    return result;
}

bool DemoFile::Identity(const char* kind, DemoFileIdentity* out) const
{
    struct stat st{};
    if (!m_mapped || Cut() || ::fstat(m_fd, &st) != 0)
        return false;
    *out = IdentityOf(st, kind);
    return true;
}

bool DemoFile::Cut() const
{
    return m_opened && m_opened->cut.load(std::memory_order_relaxed);
}

void DemoFile::NoteCut() const
{
    if (!m_opened || m_opened->cut.exchange(true))
        return;
    struct stat st{};
    const long long now = ::fstat(m_fd, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
    LogCut(m_opened->path, now, static_cast<long long>(m_size), true);
}

bool DemoFile::Whole() const
{
    if (!m_mapped)
        return true;
    if (Cut())
        return false;
    struct stat st{};
    if (::fstat(m_fd, &st) == 0 && static_cast<std::size_t>(st.st_size) >= m_size)
        return true;
    NoteCut();
    return false;
}

void DemoFile::Read(std::size_t offset, void* out, std::size_t n) const
{
    if (n == 0)
        return;
    if (m_mapped) {
        if (Cut() || !DemoPageCache::Instance().Read(m_fd, m_serial, m_size, offset, out, n)) {
            std::memset(out, 0, n);
            NoteCut();
        }
        return;
    }
    const std::size_t have = offset < m_size ? std::min(n, m_size - offset) : 0;
    if (have)
        std::memcpy(out, m_data + offset, have);
    std::memset(static_cast<std::uint8_t*>(out) + have, 0, n - have);
}

void DemoFile::ReadOnce(std::size_t offset, void* out, std::size_t n) const
{
    if (n == 0)
        return;
    if (!m_mapped) {
        Read(offset, out, n);
        return;
    }
    auto* to = static_cast<std::uint8_t*>(out);
    const std::size_t wanted = offset < m_size ? std::min(n, m_size - offset) : 0;
    std::size_t got = 0;
    while (!Cut() && got < wanted) {
        const ssize_t r = ::pread(m_fd, to + got, wanted - got, static_cast<off_t>(offset + got));
        if (r <= 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    if (got < wanted) {
        got = 0;
        NoteCut();
    }
    std::memset(to + got, 0, n - got);
}

std::uint32_t DemoFile::Record32(const char* id, std::uint32_t index, std::size_t at) const
{
    const Section* s = Find(id);
    if (!s || index >= s->count || at + 4 > s->recordSize)
        return 0;
    return Read32(s->offset + std::size_t{index} * s->recordSize + at);
}

std::uint32_t DemoFile::Read32(std::size_t offset) const
{
    std::uint8_t b[4];
    Read(offset, b, 4);
    return GetLE32(b);
}

DemoError DemoFile::Load(const std::string& hostPath, const char* kind, std::size_t maxBytes)
{
    std::vector<std::uint8_t> bytes;
    const int error = ReadRegularFile(hostPath, bytes, maxBytes);
    if (error == 0)
        return Parse(std::move(bytes), kind);
    Parse({}, kind);
    if (error == ENOENT || error == ENOTDIR)
        return DEMO_MISSING;
    if (error == EFBIG) {
        DebugLog(u"DemoFile: %s is larger than the %llu bytes it may have: refused\n", Utf8ToUtf16(hostPath).c_str(),
                 static_cast<unsigned long long>(maxBytes));
        return DEMO_TOO_LARGE;
    }
    DebugLog(u"DemoFile: %s cannot be read (%s): it is read as missing\n", Utf8ToUtf16(hostPath).c_str(),
             Utf8ToUtf16(std::strerror(error)).c_str());
    return DEMO_UNREADABLE;
}

const DemoFile::Section* DemoFile::Find(const char* id) const
{
    if (Cut())
        return nullptr;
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
    const Section* s = m_mapped ? nullptr : Find(id);
    if (!s || index >= s->count)
        return nullptr;
    return m_data + s->offset + std::size_t{index} * s->recordSize;
}

bool DemoFile::CopyRecord(const char* id, std::uint32_t index, void* out, std::size_t n) const
{
    const Section* s = Find(id);
    if (!s || index >= s->count) {
        std::memset(out, 0, n);
        return false;
    }
    const std::size_t have = std::min<std::size_t>(n, s->recordSize);
    Read(s->offset + std::size_t{index} * s->recordSize, out, have);
    std::memset(static_cast<std::uint8_t*>(out) + have, 0, n - have);
    return !Cut();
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
