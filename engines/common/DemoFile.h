#pragma once
// The container of every demo data file the engine stand-ins read (tools/mkdemo writes them; the
// layout is documented in tools/mkdemo/README.md). A file is a header, a table of sections and the
// sections' fixed-size records:
//
//   offset  size  field
//   0       4     magic "KNVD"
//   4       4     kind, the file's own four letters ("GMA1" for Korea.gma, ...)
//   8       4     u32 format version (1)
//   12      4     u32 data version (yyyymmdd)
//   16      4     u32 section count (at most 64)
//   20      4     u32 file size in bytes
//   24      4     u32 CRC-32 of every byte after the header
//   28      4     u32 reserved, 0
//   32      16×n  sections: char[4] id, u32 offset, u32 record count, u32 record size
//
// Numbers are little-endian. A reader refuses a file whose magic, kind, size or CRC is wrong, or
// whose sections overlap the header or reach past the end; the records of a section are then
// safe to read by index.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Reasons a file is refused (the stand-ins return them as their open error numbers).
enum DemoError : int {
    DEMO_OK = 0,
    DEMO_MISSING = 2,      // the file cannot be read
    DEMO_TOO_SHORT = 20,   // shorter than its header or section table
    DEMO_BAD_MAGIC = 21,
    DEMO_WRONG_KIND = 22,
    DEMO_BAD_SIZE = 23,    // the size field differs from the file's length
    DEMO_BAD_CRC = 24,
    DEMO_BAD_SECTION = 25, // a section lies outside the file or has no room for its records
    DEMO_BAD_RECORD = 26,  // a record's contents are out of range (checked by each engine)
};

inline constexpr std::uint32_t kDemoHeaderSize = 32;
inline constexpr std::uint32_t kDemoSectionEntrySize = 16;
inline constexpr std::uint32_t kDemoMaxSections = 64;
inline constexpr std::uint32_t kDemoFormatVersion = 1;

// The CRC-32 of the bytes (zlib's crc32 of them); Update continues a CRC over more bytes
// (DemoCrc32Update(0, ...) is DemoCrc32).
std::uint32_t DemoCrc32(const std::uint8_t* data, std::size_t size);
std::uint32_t DemoCrc32Update(std::uint32_t crc, const std::uint8_t* data, std::size_t size);
// The CRC of two parts one after the other from the CRC of each (zlib's crc32_combine).
std::uint32_t DemoCrc32Combine(std::uint32_t first, std::uint32_t second, std::size_t secondSize);

// A parsed demo file: owns its bytes, or a read-only view of the host file (Map). Copies share
// the bytes.
class DemoFile {
public:
    struct Section {
        char id[5];
        std::uint32_t offset;
        std::uint32_t count;
        std::uint32_t recordSize;
    };

    // Parses bytes as a file of the given kind; DEMO_OK or the reason it is refused.
    DemoError Parse(std::vector<std::uint8_t> bytes, const char* kind);
    // Reads the host file and parses it.
    DemoError Load(const std::string& hostPath, const char* kind);
    // Maps the host file read-only and checks it as Parse does, reading it through a small
    // buffer: only the records a reader touches later are resident. A file of kCheckedOnce
    // bytes or more is read for its check once per process while it stays as it was
    // (DemoCheckedFiles.h): its header and sections are checked on every map. For the large files that are read record by record (places, their
    // indexes, telephone numbers); the file must not change while it is mapped.
    DemoError Map(const std::string& hostPath, const char* kind);
    static constexpr std::size_t kCheckedOnce = 4 << 20;

    std::uint32_t DataVersion() const { return m_dataVersion; }
    // The section with the id, or null.
    const Section* Find(const char* id) const;
    // Number of records of the section that have at least minRecordSize bytes each; 0 when the
    // section is missing or its records are smaller.
    std::uint32_t Count(const char* id, std::uint32_t minRecordSize) const;
    // Record i of the section (i below Count); the caller copies what it needs.
    const std::uint8_t* Record(const char* id, std::uint32_t index) const;
    // Copies n bytes at offset to out (bytes past the end are zero). A mapped file is read through
    // the library's page cache (DemoPageCache.h), never through its view: what the large files'
    // readers keep resident is that cache. For the readers of a few bytes of many records
    // (the places, their indexes, the telephone books).
    void Read(std::size_t offset, void* out, std::size_t n) const;
    // The same straight from the file, past the page cache: for what is read once.
    void ReadOnce(std::size_t offset, void* out, std::size_t n) const;
    // The little-endian u32 at offset.
    std::uint32_t Read32(std::size_t offset) const;
    // A mapped file gives back the pages its readers brought in (they stay in the page cache and
    // come back on the next read); nothing for a file that was read.
    void ReleasePages() const;
    // The bytes are a view of the host file (Map), not a copy.
    bool Mapped() const { return m_mapped; }
    // The file's bytes (Size of them).
    const std::uint8_t* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }

private:
    // Checks the bytes in place (their CRC read from fd when it is not negative, taken from the
    // bytes at -1, not taken at -2: checked before); on success keeps owner as their keeper.
    DemoError Check(const std::uint8_t* b, std::size_t size, const char* kind, std::shared_ptr<const void> owner,
                    int fd);

    std::shared_ptr<const void> m_owner;
    bool m_mapped = false;
    int m_fd = -1;              // of a mapped file, open while m_owner lives
    std::uint64_t m_serial = 0; // its number in the page cache
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    std::vector<Section> m_sections;
    std::uint32_t m_dataVersion = 0;
};

// Builds a demo file section by section (tools/mkdemo, tests and fuzz seeds).
class DemoWriter {
public:
    DemoWriter(const char* kind, std::uint32_t dataVersion);
    // Appends a section of count records of recordSize bytes (data holds count × recordSize).
    void Add(const char* id, std::uint32_t recordSize, const void* data, std::uint32_t count);
    template <typename T>
    void Add(const char* id, const std::vector<T>& records)
    {
        Add(id, sizeof(T), records.data(), static_cast<std::uint32_t>(records.size()));
    }
    std::vector<std::uint8_t> Finish() const;

private:
    struct Pending {
        char id[4];
        std::uint32_t recordSize;
        std::uint32_t count;
        std::vector<std::uint8_t> data;
    };
    char m_kind[4];
    std::uint32_t m_dataVersion;
    std::vector<Pending> m_sections;
};
