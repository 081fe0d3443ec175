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

struct DemoFileIdentity;

// Reasons a file is refused (the stand-ins return them as their open error numbers).
enum DemoError : int {
    DEMO_OK = 0,
    DEMO_MISSING = 2,      // there is no such file
    DEMO_UNREADABLE = 3,   // something is there that cannot be read: a folder, a FIFO, a device, a read error
    DEMO_TOO_SHORT = 20,   // shorter than its header or section table
    DEMO_BAD_MAGIC = 21,
    DEMO_WRONG_KIND = 22,
    DEMO_BAD_SIZE = 23,    // the size field differs from the file's length
    DEMO_BAD_CRC = 24,
    DEMO_BAD_SECTION = 25, // a section lies outside the file or has no room for its records
    DEMO_BAD_RECORD = 26,  // a record's contents are out of range (checked by each engine)
    DEMO_TOO_LARGE = 27,   // a regular file larger than its reader takes
};

inline constexpr std::uint32_t kDemoHeaderSize = 32;
inline constexpr std::uint32_t kDemoSectionEntrySize = 16;
inline constexpr std::uint32_t kDemoMaxSections = 64;
inline constexpr std::uint32_t kDemoFormatVersion = 1;

// The bound of a user's store whose one section holds at most records records of recordSize
// bytes, plus extra bytes (pictures): twice its largest contents (a list written by an older
// version may have been longer), its header and a full section table. A store beyond it is
// refused as damaged instead of being read whole.
constexpr std::size_t DemoStoreBound(std::size_t records, std::size_t recordSize, std::size_t extra = 0)
{
    return kDemoHeaderSize + kDemoMaxSections * kDemoSectionEntrySize + 2 * (records * recordSize + extra);
}

// The CRC-32 of the bytes (zlib's crc32 of them); Update continues a CRC over more bytes
// (DemoCrc32Update(0, ...) is DemoCrc32).
std::uint32_t DemoCrc32(const std::uint8_t* data, std::size_t size);
std::uint32_t DemoCrc32Update(std::uint32_t crc, const std::uint8_t* data, std::size_t size);
// The CRC of two parts one after the other from the CRC of each (zlib's crc32_combine).
std::uint32_t DemoCrc32Combine(std::uint32_t first, std::uint32_t second, std::size_t secondSize);

// A parsed demo file: owns its bytes, or reads them from the host file as they are asked for
// (Map). Copies share the bytes.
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
    // Reads the host file and parses it: only a regular file of at most maxBytes (a store names
    // the bound fit for what it holds), read without blocking and without throwing. Anything else
    // is logged with its path: DEMO_UNREADABLE (a folder, a FIFO, a device, a read error) or
    // DEMO_TOO_LARGE; no file at all is DEMO_MISSING, and not logged.
    DemoError Load(const std::string& hostPath, const char* kind, std::size_t maxBytes = kLoadLimit);
    // What Load takes by default: the largest data file read whole is far below it, and the device
    // has 64 MB in all.
    static constexpr std::size_t kLoadLimit = 32u << 20;
    // Opens the host file and checks it as Parse does, reading it through a small buffer; it stays
    // open, and its records are read from it as they are asked for (Read, CopyRecord, DemoTable):
    // only what the page cache holds is resident. A file of kCheckedOnce bytes or more is read for
    // its check once per process while it stays as it was (DemoCheckedFiles.h): its header and
    // sections are checked on every open. For the large files that are read record by record
    // (places, their indexes, telephone numbers). Nothing reads the file through a view of memory:
    // a file cut while it is open is found by a read that comes short (or by Whole), logged, and
    // from then on read as missing (no section, every byte zero); it is never a fault of the
    // process. A file that is there but refused here (cut before it was opened, damaged) is logged
    // with its path too; a missing one is not.
    DemoError Map(const std::string& hostPath, const char* kind);
    static constexpr std::size_t kCheckedOnce = 4 << 20;

    std::uint32_t DataVersion() const { return m_dataVersion; }
    // The section with the id, or null (always null for a file that was cut).
    const Section* Find(const char* id) const;
    // Number of records of the section that have at least minRecordSize bytes each; 0 when the
    // section is missing or its records are smaller.
    std::uint32_t Count(const char* id, std::uint32_t minRecordSize) const;
    // Record i of the section (i below Count) of a file that was read (Parse, Load); the caller
    // copies what it needs. Null for an opened file (Map), whose records are copied (CopyRecord).
    const std::uint8_t* Record(const char* id, std::uint32_t index) const;
    // Copies the first n bytes of record i of the section to out (bytes past the record are zero);
    // false (out all zero) when the section has no such record or the file was cut. For any file.
    bool CopyRecord(const char* id, std::uint32_t index, void* out, std::size_t n) const;
    // The little-endian u32 at byte at of record i of the section; 0 when there is none.
    std::uint32_t Record32(const char* id, std::uint32_t index, std::size_t at = 0) const;
    // Copies n bytes at offset to out (bytes past the end are zero). An opened file is read through
    // the library's page cache (DemoPageCache.h): what the large files' readers keep resident is
    // that cache. For the readers of a few bytes of many records (the places, their indexes, the
    // telephone books).
    void Read(std::size_t offset, void* out, std::size_t n) const;
    // The same straight from the file, past the page cache: for what is read once.
    void ReadOnce(std::size_t offset, void* out, std::size_t n) const;
    // The little-endian u32 at offset.
    std::uint32_t Read32(std::size_t offset) const;
    // Whether an opened file still has the size it was checked with; one that became shorter is
    // logged and from then on read as missing. true for a file that was read.
    bool Whole() const;
    // An opened file became shorter while it was open (found by Whole or by a read).
    bool Cut() const;
    // The identity of an opened file (opened as kind) as it is now, as DemoCheckedFiles knows
    // files; false for a file that was read, that was cut or that cannot be asked.
    bool Identity(const char* kind, DemoFileIdentity* out) const;
    // The file is read from the host file as it is asked for (Map), not held.
    bool Mapped() const { return m_mapped; }
    // The bytes of a file that was read (Size of them); null for an opened one (Map).
    const std::uint8_t* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }

private:
    struct Opened;
    // Checks the bytes in place (their CRC read from fd when it is not negative, taken from the
    // bytes at -1, not taken at -2: checked before); on success keeps owner as their keeper. With
    // fd not -1 only the header and the section table need be in b.
    DemoError Check(const std::uint8_t* b, std::size_t size, const char* kind, std::shared_ptr<const void> owner,
                    int fd);
    // The file was found shorter than its size: logged once, read as missing from now on.
    void NoteCut() const;

    std::shared_ptr<const void> m_owner;
    std::shared_ptr<Opened> m_opened; // of an opened file: its descriptor, path and state
    bool m_mapped = false;
    int m_fd = -1;              // of an opened file, open while m_opened lives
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
