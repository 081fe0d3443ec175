// The palette's fast path (colours remembered in a table) against the plain per-pixel pass: every
// brightness and saturation step, over a map picture by day and by night and over random pixels.
#include "ViewEffects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kW = 160, kH = 96, kStride = kW * 4;

// A map-like picture: runs of a few land, road and water colours with anti-aliased edges between
// them, plus the top byte some surfaces carry.
std::vector<std::uint8_t> MapPicture(bool night, std::uint32_t seed)
{
    const std::uint32_t day[] = {0xF2EFE9, 0xFFFFFF, 0xAAD3DF, 0xC8E6C8, 0x3366CC, 0x202020};
    const std::uint32_t dark[] = {0x1C2836, 0x3A4A5C, 0x0E2A3C, 0x1E3A2A, 0x4C8CFF, 0xE0E0E0};
    const std::uint32_t* colours = night ? dark : day;
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kStride) * kH);
    auto* px = reinterpret_cast<std::uint32_t*>(bytes.data());
    for (int i = 0; i < kW * kH;) {
        const std::uint32_t c = colours[rng() % 6];
        const int run = 1 + static_cast<int>(rng() % 40);
        for (int k = 0; k < run && i < kW * kH; ++k, ++i)
            px[i] = c;
        if (i < kW * kH)
            px[i++] = ((c & 0xFEFEFE) / 2 + (colours[rng() % 6] & 0xFEFEFE) / 2) | (rng() % 4 == 0 ? 0xFF000000u : 0);
    }
    return bytes;
}

std::vector<std::uint8_t> RandomPicture(std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kStride) * kH);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(rng());
    return bytes;
}

TEST(ViewEffects, ThePaletteTableGivesThePixelsOfThePerPixelPass)
{
    const RECT whole{0, 0, kW, kH};
    const RECT inner{7, 5, kW - 11, kH - 3}; // pixels outside the view stay as they were
    for (int picture = 0; picture < 3; ++picture) {
        for (int b = -6; b <= 6; ++b) {
            for (int s = -6; s <= 6; ++s) {
                const std::vector<std::uint8_t> source = picture == 2 ? RandomPicture(static_cast<std::uint32_t>(b * 31 + s))
                                                                      : MapPicture(picture == 1, static_cast<std::uint32_t>(b * 13 + s));
                for (const RECT& view : {whole, inner}) {
                    std::vector<std::uint8_t> fast = source, plain = source;
                    ViewEffects::Palette(fast.data(), kStride, view, b, s);
                    ViewEffects::PalettePerPixel(plain.data(), kStride, view, b, s);
                    ASSERT_EQ(std::memcmp(fast.data(), plain.data(), fast.size()), 0)
                        << "picture " << picture << " brightness " << b << " saturation " << s;
                }
            }
        }
    }
    // The neutral steps leave the picture alone.
    std::vector<std::uint8_t> same = MapPicture(false, 1);
    const std::vector<std::uint8_t> before = same;
    ViewEffects::Palette(same.data(), kStride, whole, 0, 0);
    EXPECT_EQ(same, before);
}

} // namespace
