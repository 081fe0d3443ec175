#include "base/JpegGlue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace jpeg_glue_test {

namespace {

struct FreeDeleter {
    void operator()(std::uint8_t* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<std::uint8_t, FreeDeleter>;

int Stride(int width, int bitCount) { return ((width * bitCount + 7) / 8 + 3) & ~3; }

// A smooth test picture: red grows to the right, green downwards, blue is constant.
struct Picture {
    BITMAPINFOHEADER header{};
    std::vector<std::uint8_t> bits;
};
Picture MakePicture(int width, int height, int bitCount, bool topDown)
{
    Picture p;
    p.header = {40, width, topDown ? -height : height, 1, static_cast<WORD>(bitCount), BI_RGB, 0, 0, 0, 0, 0};
    const int stride = Stride(width, bitCount);
    p.bits.assign(static_cast<std::size_t>(stride * height), 0);
    for (int y = 0; y < height; ++y) {
        const int row = topDown ? y : height - 1 - y;
        for (int x = 0; x < width; ++x) {
            std::uint8_t* px = &p.bits[static_cast<std::size_t>(row * stride + x * bitCount / 8)];
            px[0] = 80;
            px[1] = static_cast<std::uint8_t>(y * 255 / (height - 1));
            px[2] = static_cast<std::uint8_t>(x * 255 / (width - 1));
        }
    }
    return p;
}

struct Rgb {
    int r, g, b;
};
Rgb PixelAt(const std::uint8_t* bits, const BITMAPINFOHEADER& h, int x, int y)
{
    const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    const int row = h.biHeight < 0 ? y : height - 1 - y;
    const std::uint8_t* p = bits + row * Stride(h.biWidth, h.biBitCount) + x * (h.biBitCount / 8);
    if (h.biBitCount == 16) {
        const int v = p[0] | (p[1] << 8);
        return {(v >> 7) & 0xF8, (v >> 2) & 0xF8, (v << 3) & 0xF8};
    }
    return {p[2], p[1], p[0]};
}

std::vector<std::uint8_t> Encode(const Picture& p, int quality)
{
    std::size_t size = 0;
    Buffer out(JpegEncodeDib(&p.header, p.bits.data(), &size, quality));
    if (!out)
        return {};
    return std::vector<std::uint8_t>(out.get(), out.get() + size);
}

}  // namespace

// A 100 x 50 picture survives encoding and decoding in every output format and row order within
// the tolerance of the codec (and of the 5-bit channels at 16 bits).
TEST(JpegGlue, RoundTripInEveryFormat)
{
    const std::vector<std::uint8_t> jpeg = Encode(MakePicture(100, 50, 24, false), 95);
    ASSERT_GT(jpeg.size(), 100u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    for (int bitCount : {16, 24, 32}) {
        for (bool topDown : {true, false}) {
            SCOPED_TRACE(testing::Message() << bitCount << (topDown ? " top-down" : " bottom-up"));
            BITMAPINFOHEADER h{};
            Buffer bits(JpegDecodeDib(jpeg.data(), jpeg.size(), &h, bitCount, topDown, kJpegNoLimit));
            ASSERT_NE(bits, nullptr);
            EXPECT_EQ(h.biSize, 40u);
            EXPECT_EQ(h.biWidth, 100);
            EXPECT_EQ(h.biHeight, topDown ? -50 : 50);
            EXPECT_EQ(h.biBitCount, bitCount);
            EXPECT_EQ(h.biSizeImage, static_cast<DWORD>(Stride(100, bitCount) * 50));
            const int tolerance = bitCount == 16 ? 14 : 8;
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < 100; ++x) {
                    const Rgb p = PixelAt(bits.get(), h, x, y);
                    ASSERT_NEAR(p.r, x * 255 / 99, tolerance) << x << "," << y;
                    ASSERT_NEAR(p.g, y * 255 / 49, tolerance) << x << "," << y;
                    ASSERT_NEAR(p.b, 80, tolerance) << x << "," << y;
                    if (bitCount == 32) {
                        ASSERT_EQ(bits.get()[(topDown ? y : 49 - y) * 400 + x * 4 + 3], 0);
                    }
                }
        }
    }
}

// The encoder reads the picture's top row first whatever the row order and pixel size.
TEST(JpegGlue, EncoderReadsEveryLayoutAlike)
{
    const std::vector<std::uint8_t> reference = Encode(MakePicture(33, 17, 24, false), 80);
    ASSERT_FALSE(reference.empty());
    EXPECT_EQ(Encode(MakePicture(33, 17, 24, true), 80), reference);
    EXPECT_EQ(Encode(MakePicture(33, 17, 32, false), 80), reference);
    EXPECT_EQ(Encode(MakePicture(33, 17, 32, true), 80), reference);
    // A quality above 100 keeps the library's default quality (75).
    EXPECT_EQ(Encode(MakePicture(33, 17, 24, false), 150), Encode(MakePicture(33, 17, 24, false), 75));
    EXPECT_NE(Encode(MakePicture(33, 17, 24, false), 150), reference);
    // Only 24- and 32-bit pictures are encoded.
    EXPECT_TRUE(Encode(MakePicture(33, 17, 16, false), 80).empty());
    EXPECT_TRUE(Encode(MakePicture(33, 17, 8, false), 80).empty());
}

TEST(JpegGlue, SizeLimit)
{
    const std::vector<std::uint8_t> jpeg = Encode(MakePicture(100, 50, 24, false), 75);
    BITMAPINFOHEADER h{};
    EXPECT_EQ(Buffer(JpegDecodeDib(jpeg.data(), jpeg.size(), &h, 24, false, 10000)), nullptr);
    EXPECT_EQ(Buffer(JpegDecodeDib(jpeg.data(), jpeg.size(), &h, 24, false, 14999)), nullptr);
    EXPECT_NE(Buffer(JpegDecodeDib(jpeg.data(), jpeg.size(), &h, 24, false, 15000)), nullptr);
    EXPECT_NE(Buffer(JpegDecodeDib(jpeg.data(), jpeg.size(), &h, 16, false, 10000)), nullptr);
}

// Damaged streams come back as null or as a picture, never as a crash or a read past the end
// (the sanitizer build checks the reads).
TEST(JpegGlue, DamagedStreams)
{
    const std::vector<std::uint8_t> jpeg = Encode(MakePicture(64, 64, 24, false), 75);
    BITMAPINFOHEADER h{};
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{20}, std::size_t{200},
                            jpeg.size() / 2, jpeg.size() - 2}) {
        SCOPED_TRACE(cut);
        // An exact-size copy so that any read beyond cut is caught.
        std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[cut + 1]);
        std::copy(jpeg.begin(), jpeg.begin() + static_cast<long>(cut), copy.get());
        Buffer bits(JpegDecodeDib(copy.get(), cut, &h, 24, true, kJpegNoLimit));
        if (cut <= 200) {
            EXPECT_EQ(bits, nullptr);
        } else if (bits) {
            EXPECT_EQ(h.biWidth, 64);
        }
    }
    const std::vector<std::uint8_t> garbage(500, 0x5A);
    EXPECT_EQ(Buffer(JpegDecodeDib(garbage.data(), garbage.size(), &h, 24, true, kJpegNoLimit)), nullptr);
    EXPECT_EQ(Buffer(JpegDecodeDib(jpeg.data(), jpeg.size(), &h, 8, true, kJpegNoLimit)), nullptr);
}

} // namespace jpeg_glue_test
