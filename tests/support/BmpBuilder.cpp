#include "support/BmpBuilder.h"

void PatchU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::vector<std::uint8_t> MakeBmp(const BmpSpec& spec)
{
    const std::size_t table = 14 + spec.headerBytes;
    const std::size_t offBits = table + spec.palette.size() * 4;
    std::vector<std::uint8_t> b(offBits, 0);
    for (std::size_t i = 54; i < table; ++i)
        b[i] = 0xEE;
    b[0] = 'B';
    b[1] = 'M';
    PatchU32(b, 2, static_cast<std::uint32_t>(offBits + spec.pixels.size()));
    PatchU32(b, 10, static_cast<std::uint32_t>(offBits));
    PatchU32(b, 14, spec.headerBytes);
    PatchU32(b, 18, static_cast<std::uint32_t>(spec.width));
    PatchU32(b, 22, static_cast<std::uint32_t>(spec.height));
    b[26] = 1;
    b[28] = static_cast<std::uint8_t>(spec.bitCount);
    for (std::size_t i = 0; i < spec.palette.size(); ++i) {
        const std::uint32_t c = spec.palette[i];
        b[table + i * 4] = static_cast<std::uint8_t>(c);
        b[table + i * 4 + 1] = static_cast<std::uint8_t>(c >> 8);
        b[table + i * 4 + 2] = static_cast<std::uint8_t>(c >> 16);
    }
    b.insert(b.end(), spec.pixels.begin(), spec.pixels.end());
    return b;
}
