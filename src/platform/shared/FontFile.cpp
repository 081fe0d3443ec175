#include "platform/shared/FontFile.h"

#include "platform/shared/FontGuard.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Range {
    const unsigned char* begin;
    std::size_t size;
};

// Guards the list and the life of every mapping in it: a mapping is made and entered, or removed
// and unmapped, under it, and the drop holds it while it discards. Both are made once and never
// destroyed: a font file that outlives the statics' destruction at exit (one held by another
// static object, or by a thread still drawing) still finds them when it is let go.
std::mutex& Lock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

std::vector<Range>& Ranges()
{
    static auto* ranges = new std::vector<Range>;
    return *ranges;
}

} // namespace

FontFile::FontFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY); // a FIFO: refused below
    if (fd < 0)
        return;
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        const auto size = static_cast<std::size_t>(st.st_size);
        std::lock_guard lock(Lock());
        void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (at != MAP_FAILED) {
            data_ = static_cast<const unsigned char*>(at);
            size_ = size;
            Ranges().push_back({data_, size_});
            // A file cut while it is mapped reads as zeros instead of ending the program.
            FontGuard::Watch(data_, size_, path.c_str());
        }
    }
    ::close(fd);
}

FontFile::~FontFile()
{
    Release();
}

FontFile::FontFile(FontFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0))
{
}

FontFile& FontFile::operator=(FontFile&& other) noexcept
{
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void FontFile::Release()
{
    if (!data_)
        return;
    std::lock_guard lock(Lock());
    auto& ranges = Ranges();
    ranges.erase(std::remove_if(ranges.begin(), ranges.end(), [&](const Range& r) { return r.begin == data_; }),
                 ranges.end());
    FontGuard::Forget(data_);
    ::munmap(const_cast<unsigned char*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
}

std::uint64_t FontFile::DropPages()
{
    std::lock_guard lock(Lock());
    std::uint64_t bytes = 0;
    // A private mapping that is never written: its pages are the file's own and come back from it
    // unchanged.
    for (const Range& r : Ranges())
        if (::madvise(const_cast<unsigned char*>(r.begin), r.size, MADV_DONTNEED) == 0)
            bytes += r.size;
    return bytes;
}

std::size_t FontFile::Mapped()
{
    std::lock_guard lock(Lock());
    return Ranges().size();
}
