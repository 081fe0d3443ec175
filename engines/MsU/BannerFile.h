#pragma once
// The banners of Korea6.gav: the advertising pictures the keyword screen shows. Little-endian:
//   0 u32 0   4 u32 count   8 u32 0 x3           (20-byte head)
//   20 count entries of 12 bytes: u32 banner id, u32 offset of the picture, u32 its size
//   the pictures (JPEG) at their offsets
// An entry whose picture does not lie inside the file, or that is empty, is left out; a file too
// short for its head or its entries gives no banner.

#include <cstddef>
#include <cstdint>
#include <vector>

struct BannerImage {
    std::uint32_t id;
    std::vector<std::uint8_t> jpeg;
};

// The banners of the file's bytes, in file order.
std::vector<BannerImage> ParseBannerFile(const std::uint8_t* data, std::size_t size);
