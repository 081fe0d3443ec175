#include "DemoPageCache.h"

#include <sys/mman.h>
#include <sys/uio.h>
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
    m_used.assign(kPages, 0);
}

namespace {

std::size_t SetOf(std::uint64_t key, std::size_t sets)
{
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) % sets;
}

} // namespace

std::size_t DemoPageCache::Find(std::uint64_t key) const
{
    const std::size_t base = SetOf(key, kSets) * kWays;
    for (std::size_t k = base; k < base + kWays; ++k)
        if (m_keys[k] == key)
            return k;
    return kPages;
}

std::size_t DemoPageCache::Victim(std::uint64_t key, const std::size_t* run, std::size_t taken) const
{
    const std::size_t base = SetOf(key, kSets) * kWays;
    std::size_t best = kPages;
    for (std::size_t k = base; k < base + kWays; ++k) {
        if (std::find(run, run + taken, k) != run + taken)
            continue;
        if (m_keys[k] == 0)
            return k;
        // The clock's distance back to the slot's last read: the largest is the oldest, across a wrap.
        if (best == kPages || m_clock - m_used[k] > m_clock - m_used[best])
            best = k;
    }
    return best;
}

void DemoPageCache::Fill(int fd, std::uint64_t file, std::size_t size, std::uint64_t first, const std::size_t* slots,
                         std::size_t count, bool& whole)
{
    iovec parts[kRunPages];
    for (std::size_t i = 0; i < count; ++i)
        parts[i] = {m_data + slots[i] * kPageSize, kPageSize};
    const std::size_t from = static_cast<std::size_t>(first) * kPageSize;
    const ssize_t r = ::preadv(fd, parts, static_cast<int>(count), static_cast<off_t>(from));
    std::size_t read = r > 0 ? static_cast<std::size_t>(r) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* data = m_data + slots[i] * kPageSize;
        const std::size_t at = from + i * kPageSize;
        const std::size_t want = at < size ? std::min(kPageSize, size - at) : 0;
        std::size_t got = std::min(want, read > i * kPageSize ? read - i * kPageSize : 0);
        while (got < want) {
            const ssize_t more = ::pread(fd, data + got, want - got, static_cast<off_t>(at + got));
            if (more <= 0)
                break;
            got += static_cast<std::size_t>(more);
        }
        std::memset(data + got, 0, kPageSize - got);
        m_used[slots[i]] = ++m_clock;
        if (got < want) {
            whole = false;
            m_keys[slots[i]] = 0;
        } else {
            m_keys[slots[i]] = Key(file, first + i);
        }
    }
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
    Allocate(false);
    const std::uint64_t last = (offset + n - 1) / kPageSize;
    std::uint64_t page = offset / kPageSize;
    while (page <= last) {
        // The pages held are copied; a run of pages not held is read with one call first.
        std::size_t run[kRunPages];
        std::size_t count = 0;
        for (std::uint64_t p = page; p <= last && count < kRunPages && Find(Key(file, p)) == kPages; ++p) {
            const std::size_t slot = Victim(Key(file, p), run, count);
            if (slot == kPages)
                break;
            run[count++] = slot;
        }
        if (count)
            Fill(fd, file, size, page, run, count, whole);
        const std::size_t pages = count ? count : 1;
        for (std::size_t i = 0; i < pages; ++i, ++page) {
            std::size_t slot = count ? run[i] : Find(Key(file, page));
            if (!count)
                m_used[slot] = ++m_clock;
            const std::size_t at = static_cast<std::size_t>(page) * kPageSize;
            const std::size_t within = offset > at ? offset - at : 0;
            const std::size_t take = std::min(offset + n, at + kPageSize) - (at + within);
            std::memcpy(to, m_data + slot * kPageSize + within, take);
            to += take;
        }
    }
    return whole;
}

