// The outline planes and their compositing, which run eight and four pixels at a time, against the
// plain per-pixel formulas: every byte equal, on glyph-like planes (runs of full and empty
// coverage with soft edges) and on noise, for widths that leave every remainder of the vector
// steps, over a background that varies, inside a clip that cuts the planes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "OutlineMask.h"

namespace {

std::uint8_t Mul(int a, int b)
{
    const int t = a * b + 0x80;
    return static_cast<std::uint8_t>(((t >> 8) + t) >> 8);
}

// The outline the plane of coverages t (w × h, rows stride apart) gives: 255 less what the eight
// neighbours let through, grouped as the engine groups the products; nothing on the border.
std::vector<std::uint8_t> PlainOutline(const std::uint8_t* t, int w, int h, int stride)
{
    std::vector<std::uint8_t> out(static_cast<std::size_t>(stride) * h, 0);
    const auto through = [&](int x, int y) { return 255 - t[y * stride + x]; };
    const auto side = [&](int x, int y) { return Mul(through(x - 1, y), through(x + 1, y)); };
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const int above = Mul(side(x, y - 1), through(x, y - 1));
            const int below = Mul(side(x, y + 1), through(x, y + 1));
            out[y * stride + x] = static_cast<std::uint8_t>(255 - Mul(Mul(above, below), side(x, y)));
        }
    return out;
}

// An opaque colour over a pixel through coverage m, byte by byte.
std::uint32_t PlainBlend(std::uint32_t colour, std::uint32_t pixel, int m)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int c = static_cast<int>((colour >> shift) & 0xFF), p = static_cast<int>((pixel >> shift) & 0xFF);
        const int t = c * m + p * (255 - m) + 0x80;
        out |= static_cast<std::uint32_t>(((t >> 8) + t) >> 8) << shift;
    }
    return out;
}

// Coverage as glyphs leave it: mostly empty or full, with soft edges; or noise.
void FillPlane(OutlineMask& mask, std::mt19937& rng, bool noise)
{
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x) {
            std::uint8_t& c = mask.Text()[y * mask.Stride() + x];
            const bool margin = x < 3 || y < 3 || x >= mask.Width() - 3 || y >= mask.Height() - 3;
            const unsigned r = rng();
            c = margin ? 0 : noise ? static_cast<std::uint8_t>(r) : r % 4 == 0 ? 255 : r % 4 == 1 ? static_cast<std::uint8_t>(r >> 8) : 0;
        }
}

TEST(OutlineMask, VectorPassesGiveThePixelsOfThePlainFormulas)
{
    std::mt19937 rng(60);
    constexpr int kScreenW = 160, kScreenH = 60, kStride = kScreenW * 4;
    for (const bool noise : {false, true}) {
        for (int width = 1; width <= 41; ++width) {
            for (const int height : {1, 2, 3, 4, 9, 26}) {
                SCOPED_TRACE(testing::Message() << width << "x" << height << (noise ? " noise" : " glyphs"));
                OutlineMask mask;
                mask.Reset(width, height);
                FillPlane(mask, rng, noise);
                mask.Dilate();
                const std::vector<std::uint8_t> want = PlainOutline(mask.Text(), width, height, mask.Stride());
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        ASSERT_EQ(mask.Outline()[y * mask.Stride() + x], want[y * mask.Stride() + x]) << x << "," << y;

                // Laid at (left, top) over a varying background, inside a clip box that cuts it.
                std::vector<std::uint8_t> fast(static_cast<std::size_t>(kStride) * kScreenH);
                for (std::uint8_t& b : fast)
                    b = static_cast<std::uint8_t>(rng());
                std::vector<std::uint8_t> plain = fast;
                const int left = 5 + width % 7, top = 3, clipLeft = 7, clipTop = 4, clipRight = 150, clipBottom = 50;
                const std::uint32_t outline = 0x102030, text = 0xF0E0D0;
                mask.Composite(fast.data(), kStride, left, top, clipLeft, clipTop, clipRight, clipBottom, outline, text);
                for (int y = std::max(top, clipTop); y < std::min(top + height, clipBottom); ++y)
                    for (int x = std::max(left, clipLeft); x < std::min(left + width, clipRight); ++x) {
                        const int oc = mask.Outline()[(y - top) * mask.Stride() + (x - left)];
                        const int tc = mask.Text()[(y - top) * mask.Stride() + (x - left)];
                        if ((oc | tc) == 0)
                            continue;
                        std::uint32_t p;
                        std::memcpy(&p, &plain[y * kStride + x * 4], 4);
                        p = PlainBlend(text | 0xFF000000, PlainBlend(outline | 0xFF000000, p, oc), tc);
                        std::memcpy(&plain[y * kStride + x * 4], &p, 4);
                    }
                std::size_t first = 0;
                while (first < fast.size() && fast[first] == plain[first])
                    ++first;
                ASSERT_EQ(first, fast.size()) << "first differing pixel " << first % kStride / 4 << ","
                                              << first / kStride;
            }
        }
    }
}

} // namespace
