#include "platform/PixelRows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct SimdScope {
    explicit SimdScope(bool on) : was(PixelRows::SimdActive()) { PixelRows::SetSimd(on); }
    ~SimdScope() { PixelRows::SetSimd(was); }
    bool was;
};

// The vector and the portable forms give the bytes of the plain per-pixel loops, for every length
// around the vector widths, at unaligned offsets, with keyed pixels alone, in runs and everywhere.
TEST(PixelRows, KernelsMatchThePerPixelLoops)
{
    std::mt19937 rng(3636);
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const auto random = [&](std::size_t n) {
        Bytes b(n);
        for (auto& v : b)
            v = static_cast<std::uint8_t>(rng());
        return b;
    };
    for (bool simd : {true, false}) {
        SimdScope scope(simd);
        for (int count = 0; count <= 80; ++count)
            for (int round = 0; round < 6; ++round) {
                SCOPED_TRACE(testing::Message() << (simd ? "vector" : "portable") << ", " << count << " pixels, round " << round);
                const int at = between(0, 5);
                // Keyed copy: no pixel keyed, all, about a third one by one, or runs of 1 to 20.
                const std::uint32_t key = rng() & 0xFFFFFF;
                Bytes src = random(static_cast<std::size_t>(count) * 3 + at);
                bool keyed = false;
                int run = 0;
                for (int k = 0; k < count; ++k) {
                    if (round >= 3 && run-- == 0) {
                        keyed = !keyed;
                        run = between(1, 20);
                    }
                    const bool keyHere = round == 1 || (round == 2 && between(0, 2) == 0) || (round >= 3 && keyed);
                    if (keyHere)
                        for (int i = 0; i < 3; ++i)
                            src[static_cast<std::size_t>(at + k * 3 + i)] = static_cast<std::uint8_t>(key >> (8 * i));
                }
                const Bytes dst = random(src.size() + 4);
                Bytes expect = dst, got = dst;
                for (int k = 0; k < count; ++k) {
                    const std::uint8_t* s = &src[static_cast<std::size_t>(at + k * 3)];
                    if ((s[0] | (s[1] << 8) | (s[2] << 16)) != static_cast<int>(key))
                        std::memcpy(&expect[static_cast<std::size_t>(at + k * 3)], s, 3);
                }
                PixelRows::KeyedCopy24(got.data() + at, src.data() + at, count, key);
                ASSERT_EQ(got, expect) << "keyed copy";

                // 32 to 24 bits.
                const Bytes wide = random(static_cast<std::size_t>(count) * 4 + at);
                expect = dst;
                got = dst;
                for (int k = 0; k < count; ++k)
                    std::memcpy(&expect[static_cast<std::size_t>(at + k * 3)], &wide[static_cast<std::size_t>(at + k * 4)], 3);
                PixelRows::Rgb32ToRgb24(got.data() + at, wide.data() + at, count);
                ASSERT_EQ(got, expect) << "32 to 24 bits";

                // 24 to 32 bits: the fourth byte 0.
                const Bytes narrow = random(static_cast<std::size_t>(count) * 3 + at);
                Bytes wideDst = random(static_cast<std::size_t>(count) * 4 + at + 4);
                Bytes wideWant = wideDst;
                for (int k = 0; k < count; ++k) {
                    std::memcpy(&wideWant[static_cast<std::size_t>(at + k * 4)], &narrow[static_cast<std::size_t>(at + k * 3)], 3);
                    wideWant[static_cast<std::size_t>(at + k * 4 + 3)] = 0;
                }
                PixelRows::Rgb24ToRgb32(wideDst.data() + at, narrow.data() + at, count);
                ASSERT_EQ(wideDst, wideWant) << "24 to 32 bits";

                // Fills of every pixel size.
                for (int bpp = 1; bpp <= 4; ++bpp) {
                    const std::uint32_t value = rng();
                    Bytes row = random(static_cast<std::size_t>(count) * 4 + 8);
                    Bytes want = row;
                    for (int k = 0; k < count; ++k)
                        for (int i = 0; i < bpp; ++i)
                            want[static_cast<std::size_t>(at + k * bpp + i)] = static_cast<std::uint8_t>(value >> (8 * i));
                    PixelRows::Fill(row.data() + at, count, bpp, value);
                    ASSERT_EQ(row, want) << "fill of " << bpp << " bytes";
                }
            }
    }
}

} // namespace
