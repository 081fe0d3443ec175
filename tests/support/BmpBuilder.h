#pragma once
// Builds BMP file images for tests and fuzz seeds: file header, info header (40 bytes unless
// given; the extra bytes of a longer one are filled with 0xEE), colour table, then the pixel rows as given (bottom-up rows, already padded by the caller).

#include <cstddef>
#include <cstdint>
#include <vector>

struct BmpSpec {
    int width = 1;
    int height = 1;  // negative: top-down
    int bitCount = 24;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB entries, written as B, G, R, 0
    std::vector<std::uint8_t> pixels;
    std::uint32_t headerBytes = 40;
};

std::vector<std::uint8_t> MakeBmp(const BmpSpec& spec);
// Overwrites the little-endian u32 at byte offset at.
void PatchU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);
