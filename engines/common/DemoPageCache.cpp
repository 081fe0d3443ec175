#include "DemoPageCache.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

DemoPageCache& DemoPageCache::Instance()
{
    static DemoPageCache cache;
    return cache;
}

std::uint64_t DemoPageCache::NewFile()
{
    std::lock_guard lock(m_lock);
    return ++m_files;
}

void DemoPageCache::Prepare()
{
    std::lock_guard lock(m_lock);
    Allocate(true);
}

void DemoPageCache::Allocate(bool resident)
{
    if (m_data)
        return;
    // Prepared (the search engine, whose searches read many pages): made resident in one call, a
    // page fault for each of its pages would cost the first searches some 10 µs a page on the
    // bench machine. Otherwise (every engine library has a cache of its own, and most read a few
    // records of the opened files at their start) a page is resident once it is used.
    void* data = ::mmap(nullptr, kPages * kPageSize, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | (resident ? MAP_POPULATE : 0), -1, 0);
    if (data == MAP_FAILED)
        std::abort();
    m_data = static_cast<std::uint8_t*>(data);
    m_keys.assign(kPages, 0);
    m_recent.assign(kPages / 2, 0);
}

const std::uint8_t* DemoPageCache::Page(int fd, std::uint64_t file, std::size_t size, std::uint64_t page, bool& whole)
{
    Allocate(false);
    const std::uint64_t key = (file << 40 | page) + 1;
    // Two slots a page may take (a pair picked by a hash of the key); the one not read last goes.
    const std::size_t pair = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) % (kPages / 2);
    for (std::size_t k = 0; k < 2; ++k)
        if (m_keys[pair * 2 + k] == key) {
            m_recent[pair] = static_cast<std::uint8_t>(k);
            return m_data + (pair * 2 + k) * kPageSize;
        }
    const std::size_t slot = pair * 2 + (m_recent[pair] ^ 1);
    m_recent[pair] = static_cast<std::uint8_t>(slot & 1);
    std::uint8_t* data = m_data + slot * kPageSize;
    const std::size_t from = static_cast<std::size_t>(page) * kPageSize;
    std::size_t got = 0;
    while (from + got < size && got < kPageSize) {
        const ssize_t r = ::pread(fd, data + got, std::min(kPageSize - got, size - from - got), static_cast<off_t>(from + got));
        if (r <= 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    std::memset(data + got, 0, kPageSize - got);
    if (from + got < size && got < kPageSize) {
        whole = false;
        m_keys[slot] = 0;
        return data;
    }
    m_keys[slot] = key;
    return data;
}

bool DemoPageCache::Read(int fd, std::uint64_t file, std::size_t size, std::size_t offset, void* out, std::size_t n)
{
    auto* to = static_cast<std::uint8_t*>(out);
    if (n == 0)
        return true;
    if (offset >= size || n > size - offset) {
        std::memset(to, 0, n);
        if (offset >= size)
            return true;
        n = size - offset;
    }
    if (n >= kDirectRead) {
        std::size_t got = 0;
        while (got < n) {
            const ssize_t r = ::pread(fd, to + got, n - got, static_cast<off_t>(offset + got));
            if (r <= 0)
                break;
            got += static_cast<std::size_t>(r);
        }
        std::memset(to + got, 0, n - got);
        return got == n;
    }
    bool whole = true;
    std::lock_guard lock(m_lock);
    while (n) {
        const std::uint64_t page = offset / kPageSize;
        const std::size_t within = offset % kPageSize;
        const std::size_t take = std::min(n, kPageSize - within);
        std::memcpy(to, Page(fd, file, size, page, whole) + within, take);
        to += take;
        offset += take;
        n -= take;
    }
    return whole;
}
