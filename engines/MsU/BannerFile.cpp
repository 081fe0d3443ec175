#include "BannerFile.h"

#include "base/ByteOrder.h"

namespace {

constexpr std::size_t kHeadBytes = 20;
constexpr std::size_t kEntryBytes = 12;
// Fields of an entry: id, offset, size.
constexpr std::size_t kIdAt = 0, kOffsetAt = 4, kSizeAt = 8;

} // namespace

std::vector<BannerImage> ParseBannerFile(const std::uint8_t* data, std::size_t size)
{
    std::vector<BannerImage> banners;
    if (!data || size < kHeadBytes)
        return banners;
    const std::uint32_t count = GetLE32(data + 4);
    if (count > (size - kHeadBytes) / kEntryBytes)
        return banners;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* e = data + kHeadBytes + i * kEntryBytes;
        const std::uint64_t offset = GetLE32(e + kOffsetAt);
        const std::uint64_t bytes = GetLE32(e + kSizeAt);
        if (bytes == 0 || offset > size || bytes > size - offset)
            continue;
        banners.push_back({GetLE32(e + kIdAt), std::vector<std::uint8_t>(data + offset, data + offset + bytes)});
    }
    return banners;
}
