#pragma once
// The pages of the large mapped demo files (a country's places, their indexes, telephone books) as
// the searches read them: copied with pread into a cache of a few megabytes instead of being read
// through the file's view. The system maps a view's pages in blocks of 64 kB (or 2 MB) around each
// one read, and a search reads a few bytes of hundreds of pages: through the view the process kept
// hundreds of megabytes resident, or paid a page fault of some 10 µs per page again after giving
// them back. Here a page read once costs one copy from the page cache, and the memory stays what
// the cache holds, whatever is searched.
//
// One cache per library (each engine stand-in links its own copy), shared by its files and
// guarded by a lock: readers may be on any thread.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

class DemoPageCache {
public:
    static constexpr std::size_t kPageSize = 4096;
    // 1024 pages: 4 MB, all made resident by Prepare, else each page once it is used (and kept for
    // the library's life: its engine stand-in stays loaded). Every engine library that reads an
    // opened file has a cache of its own.
    static constexpr std::size_t kPages = 1024;
    // Reads of at least this many bytes go straight to the file: a run of an index read once
    // would only push out the pages the next searches read again.
    static constexpr std::size_t kDirectRead = 64 * 1024;

    static DemoPageCache& Instance();
    // Makes the cache's memory now (when the large files are opened), not on the first search.
    void Prepare();
    // A number for a newly opened file, never given out again: the pages of a closed file are not
    // read for another one opened with the same descriptor.
    std::uint64_t NewFile();
    // Copies n bytes at offset of the file (descriptor fd, number file, size bytes) to out; bytes
    // past the end of the file, or that cannot be read, are zero. false when some of the file's
    // size bytes could not be read (the file was cut, or the device failed).
    bool Read(int fd, std::uint64_t file, std::size_t size, std::size_t offset, void* out, std::size_t n);

private:
    void Allocate(bool resident);
    // The slot holding the page, or kPages.
    std::size_t Find(std::uint64_t key) const;
    // The slot a page not held goes to: an empty one of its set, else the one read longest ago,
    // but never one of the first `taken` slots of `run` (pages of the same read).
    std::size_t Victim(std::uint64_t key, const std::size_t* run, std::size_t taken) const;
    // Reads the pages first..first+count-1 (none held) into the given slots with one call (one
    // preadv; a short read is finished page by page). A page of which less could be read than the
    // size says there is gets zeros for the rest, is not kept, and makes whole false.
    void Fill(int fd, std::uint64_t file, std::size_t size, std::uint64_t first, const std::size_t* slots,
              std::size_t count, bool& whole);
    static std::uint64_t Key(std::uint64_t file, std::uint64_t page) { return (file << 40 | page) + 1; }

    // Sixteen slots a page may take (a set picked by a hash of its key), the one read longest ago
    // giving way: the tables the search engine reads in when a file is opened (some 470 pages at a
    // million places) stay whole until the first searches; with two slots a page a tenth of them
    // had given way to one another before the first key was typed, and it read them again.
    static constexpr std::size_t kWays = 16;
    static constexpr std::size_t kSets = kPages / kWays;
    // The pages of one read, at most: a read below kDirectRead spans at most 17 pages.
    static constexpr std::size_t kRunPages = kDirectRead / kPageSize + 1;

    std::mutex m_lock;
    std::uint64_t m_files = 0;
    std::vector<std::uint64_t> m_keys;   // per slot: Key(file, page), 0 empty
    std::vector<std::uint32_t> m_used;   // per slot: m_clock when last read
    std::uint32_t m_clock = 0;
    std::uint8_t* m_data = nullptr;
};
