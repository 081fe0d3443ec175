#include "support/BuildPaths.h"
#include "base/mGIF.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace mgif_test {

namespace {

using Bytes = std::vector<std::uint8_t>;

struct FreeDeleter {
    void operator()(std::uint8_t* p) const { std::free(p); }
};
using Pixels = std::unique_ptr<std::uint8_t, FreeDeleter>;

Bytes ReadFile(const std::string& name)
{
    std::ifstream in(std::string(NAV_TEST_DATA_DIR) + "/gif/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Pixels Decode(const Bytes& data, BITMAPINFOHEADER* header, int bitCount = 24, bool topDown = true)
{
    return Pixels(mGIF::Decode(data.data(), data.size(), header, bitCount, topDown));
}

// The parts of a GIF: the header with its global colour table, and each image from its separator
// to the end of its data (extension blocks are left out).
struct GifParts {
    Bytes header;
    std::vector<Bytes> images;
};
GifParts Split(const Bytes& gif)
{
    GifParts parts;
    std::size_t p = 13;
    if (gif[10] & 0x80)
        p += 3u << ((gif[10] & 7) + 1);
    parts.header.assign(gif.begin(), gif.begin() + static_cast<long>(p));
    auto skipBlocks = [&] {
        while (gif[p] != 0)
            p += gif[p] + 1u;
        ++p;
    };
    while (p < gif.size() && gif[p] != 0x3B) {
        if (gif[p] == 0x21) {
            p += 2;
            skipBlocks();
            continue;
        }
        const std::size_t start = p;
        const std::uint8_t flags = gif[p + 9];
        p += 10;
        if (flags & 0x80)
            p += 3u << ((flags & 7) + 1);
        ++p;  // minimum code size
        skipBlocks();
        parts.images.emplace_back(gif.begin() + static_cast<long>(start), gif.begin() + static_cast<long>(p));
    }
    return parts;
}

// The pixel (r, g, b) at column x of picture row y (0 = top) of a decoded buffer.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
Rgb PixelAt(const std::uint8_t* bits, const BITMAPINFOHEADER& h, int x, int y)
{
    const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    const int stride = ((h.biWidth * h.biBitCount + 7) / 8 + 3) & ~3;
    const int row = h.biHeight < 0 ? y : height - 1 - y;
    const std::uint8_t* p = bits + row * stride + x * (h.biBitCount / 8);
    if (h.biBitCount == 16) {
        const int v = p[0] | (p[1] << 8);
        return {(v >> 8) & 0xF8, (v >> 3) & 0xFC, (v << 3) & 0xF8};
    }
    return {p[2], p[1], p[0]};
}

// A GIF writer for small fixtures: every pixel is sent as its own root code, with the code width
// the decoder will expect; clearEvery > 0 sends a clear code before every clearEvery-th pixel.
struct GifBuilder {
    static std::vector<std::uint8_t> BlackAndWhite()
    {
        std::vector<std::uint8_t> p(6, 0);
        p[3] = p[4] = p[5] = 255;
        return p;
    }

    int width = 1, height = 1;
    std::vector<std::uint8_t> palette = BlackAndWhite();  // 2 entries
    Bytes beforeImage;                                             // extension blocks

    static void PutCodes(Bytes& out, const std::vector<int>& codes, const std::vector<int>& sizes)
    {
        Bytes stream;
        std::uint32_t acc = 0;
        int bits = 0;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            acc |= static_cast<std::uint32_t>(codes[i]) << bits;
            bits += sizes[i];
            while (bits >= 8) {
                stream.push_back(static_cast<std::uint8_t>(acc & 0xFF));
                acc >>= 8;
                bits -= 8;
            }
        }
        if (bits > 0)
            stream.push_back(static_cast<std::uint8_t>(acc & 0xFF));
        for (std::size_t i = 0; i < stream.size(); i += 255) {
            const std::size_t n = std::min<std::size_t>(255, stream.size() - i);
            out.push_back(static_cast<std::uint8_t>(n));
            out.insert(out.end(), stream.begin() + static_cast<long>(i), stream.begin() + static_cast<long>(i + n));
        }
        out.push_back(0);
    }

    // LZW data for pixels: code sizes follow the decoder's table growth.
    static void PutImageData(Bytes& out, int minCodeSize, const std::vector<int>& pixels, int clearEvery,
                             std::vector<int> extraCodes = {})
    {
        const int clear = 1 << minCodeSize;
        std::vector<int> codes, sizes;
        int size = minCodeSize + 1, freeCode = clear + 2;
        bool first = true;
        auto emit = [&](int code) {
            codes.push_back(code);
            sizes.push_back(size);
            if (code == clear) {
                size = minCodeSize + 1;
                freeCode = clear + 2;
                first = true;
                return;
            }
            if (!first && freeCode < 4096) {
                ++freeCode;
                if (freeCode == (1 << size) && size < 12)
                    ++size;
            }
            first = false;
        };
        emit(clear);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            if (clearEvery > 0 && i > 0 && i % static_cast<std::size_t>(clearEvery) == 0)
                emit(clear);
            emit(pixels[i]);
        }
        for (int c : extraCodes)
            emit(c);
        emit(clear + 1);
        out.push_back(static_cast<std::uint8_t>(minCodeSize));
        PutCodes(out, codes, sizes);
    }

    static void PutU16(Bytes& out, int v)
    {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }

    static void PutDescriptor(Bytes& out, int left, int top, int w, int h, bool interlaced)
    {
        out.push_back(0x2C);
        PutU16(out, left);
        PutU16(out, top);
        PutU16(out, w);
        PutU16(out, h);
        out.push_back(interlaced ? 0x40 : 0x00);
    }

    Bytes Header() const
    {
        Bytes out{'G', 'I', 'F', '8', '9', 'a'};
        PutU16(out, width);
        PutU16(out, height);
        int bitsMinus1 = 0;
        while ((2 << bitsMinus1) * 3 < static_cast<int>(palette.size()))
            ++bitsMinus1;
        out.push_back(static_cast<std::uint8_t>(0x80 | bitsMinus1));
        out.push_back(0);
        out.push_back(0);
        out.insert(out.end(), palette.begin(), palette.end());
        out.resize(13 + (3u << (bitsMinus1 + 1)), 0);
        out.insert(out.end(), beforeImage.begin(), beforeImage.end());
        return out;
    }

    // One full-screen image of the given indices.
    Bytes Build(const std::vector<int>& pixels, bool interlaced = false, int minCodeSize = 2, int clearEvery = 2) const
    {
        Bytes out = Header();
        PutDescriptor(out, 0, 0, width, height, interlaced);
        PutImageData(out, minCodeSize, pixels, clearEvery);
        out.push_back(0x3B);
        return out;
    }
};

const Bytes kCommentWithSeparator{0x21, 0xFE, 0x03, 0x2C, 0x2C, 0x2C, 0x00};

}  // namespace

// Every reference picture decodes byte for byte to its raw RGB. The .rgb files hold the screen
// after every frame, converted with the colour table of the last frame. The animated pictures carry
// extension blocks between their frames, which the decoder refuses as a whole; they are compared as
// the same frames without those blocks, and a last frame with its own colour table as a picture
// with that table as the global one.
TEST(mGIF, ReferencePicturesMatchTheirRgb)
{
    enum Kind { Still, Frames, LastFrameOwnTable };
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {
        {"porsche", Still}, {"solid2", Still},  {"treescap", Still}, {"treescap-interlaced", Still},
        {"gifgrid", Still}, {"x-trans", Still}, {"fire", Frames},    {"welcome2", LastFrameOwnTable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes gif = ReadFile(std::string(c.name) + ".gif");
        const Bytes rgb = ReadFile(std::string(c.name) + ".rgb");
        ASSERT_FALSE(gif.empty());
        BITMAPINFOHEADER h{};
        if (c.kind != Still) {
            EXPECT_EQ(Decode(gif, &h), nullptr);
            const GifParts parts = Split(gif);
            gif = parts.header;
            if (c.kind == Frames) {
                for (const Bytes& image : parts.images)
                    gif.insert(gif.end(), image.begin(), image.end());
            } else {
                const Bytes& last = parts.images.back();
                ASSERT_TRUE(last[9] & 0x80);
                ASSERT_EQ(last[9] & 7, gif[10] & 7);
                std::copy(last.begin() + 10, last.begin() + 10 + (3 << ((last[9] & 7) + 1)), gif.begin() + 13);
                gif.insert(gif.end(), last.begin(), last.end());
            }
            gif.push_back(0x3B);
        }
        Pixels bits = Decode(gif, &h);
        ASSERT_NE(bits, nullptr);
        const int w = h.biWidth, height = -h.biHeight;
        ASSERT_EQ(rgb.size(), static_cast<std::size_t>(w * height * 3));
        EXPECT_EQ(h.biSizeImage, static_cast<DWORD>(((w * 3 + 3) & ~3) * height));
        Bytes got;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb p = PixelAt(bits.get(), h, x, y);
                got.insert(got.end(), {static_cast<std::uint8_t>(p.r), static_cast<std::uint8_t>(p.g),
                                       static_cast<std::uint8_t>(p.b)});
            }
        EXPECT_TRUE(got == rgb);
    }
}

// The same picture in every output format and row order.
TEST(mGIF, OutputFormatsAndRowOrder)
{
    const Bytes gif = ReadFile("treescap-interlaced.gif");
    BITMAPINFOHEADER ref{};
    Pixels reference = Decode(gif, &ref, 24, true);
    ASSERT_NE(reference, nullptr);
    for (int bitCount : {16, 24, 32}) {
        for (bool topDown : {true, false}) {
            SCOPED_TRACE(testing::Message() << bitCount << (topDown ? " top-down" : " bottom-up"));
            BITMAPINFOHEADER h{};
            Pixels bits = Decode(gif, &h, bitCount, topDown);
            ASSERT_NE(bits, nullptr);
            EXPECT_EQ(h.biSize, 40u);
            EXPECT_EQ(h.biPlanes, 1);
            EXPECT_EQ(h.biBitCount, bitCount);
            EXPECT_EQ(h.biHeight, topDown ? -40 : 40);
            EXPECT_EQ(h.biSizeImage, static_cast<DWORD>(((40 * bitCount / 8 + 3) & ~3) * 40));
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) {
                    Rgb want = PixelAt(reference.get(), ref, x, y);
                    if (bitCount == 16)
                        want = {want.r & 0xF8, want.g & 0xFC, want.b & 0xF8};
                    ASSERT_EQ(PixelAt(bits.get(), h, x, y), want) << x << "," << y;
                    if (bitCount == 32) {
                        const int row = topDown ? y : 39 - y;
                        ASSERT_EQ(bits.get()[row * 160 + x * 4 + 3], 0);
                    }
                }
        }
    }
}

TEST(mGIF, GeometryOfASmallPicture)
{
    GifBuilder b;
    b.width = 10;
    b.height = 10;
    const Bytes gif = b.Build(std::vector<int>(100, 1));
    for (bool topDown : {true, false}) {
        BITMAPINFOHEADER h{};
        Pixels bits = Decode(gif, &h, 24, topDown);
        ASSERT_NE(bits, nullptr);
        EXPECT_EQ(h.biWidth, 10);
        EXPECT_EQ(h.biHeight, topDown ? -10 : 10);
        EXPECT_EQ(h.biSizeImage, 320u);
        EXPECT_EQ(PixelAt(bits.get(), h, 9, 9), (Rgb{255, 255, 255}));
    }
}

// Interlaced rows arrive in pass order: in a 3-row picture rows 0, 2 and then 1.
TEST(mGIF, InterlacedRowsOfAShortPicture)
{
    GifBuilder b;
    b.width = 1;
    b.height = 3;
    b.palette = {10, 0, 0, 20, 0, 0, 30, 0, 0, 40, 0, 0};
    BITMAPINFOHEADER h{};
    Pixels bits = Decode(b.Build({0, 1, 2}, true), &h);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(PixelAt(bits.get(), h, 0, 0).r, 10);
    EXPECT_EQ(PixelAt(bits.get(), h, 0, 2).r, 20);
    EXPECT_EQ(PixelAt(bits.get(), h, 0, 1).r, 30);
}

// Extension blocks before the first image are walked by their lengths, so a comment holding
// separator bytes is no image; an extension between two images refuses the picture.
TEST(mGIF, ExtensionBlocks)
{
    GifBuilder b;
    b.width = 2;
    b.height = 1;
    b.beforeImage = kCommentWithSeparator;
    BITMAPINFOHEADER h{};
    Pixels bits = Decode(b.Build({1, 0}), &h);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(PixelAt(bits.get(), h, 0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(bits.get(), h, 1, 0), (Rgb{0, 0, 0}));

    b.beforeImage.clear();
    Bytes twoImages = b.Header();
    GifBuilder::PutDescriptor(twoImages, 0, 0, 2, 1, false);
    GifBuilder::PutImageData(twoImages, 2, {1, 1}, 2);
    Bytes withExtension = twoImages;
    GifBuilder::PutDescriptor(twoImages, 1, 0, 1, 1, false);
    GifBuilder::PutImageData(twoImages, 2, {0}, 2);
    twoImages.push_back(0x3B);
    bits = Decode(twoImages, &h);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(PixelAt(bits.get(), h, 0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(bits.get(), h, 1, 0), (Rgb{0, 0, 0}));  // second image drawn on the first

    withExtension.insert(withExtension.end(), kCommentWithSeparator.begin(), kCommentWithSeparator.end());
    GifBuilder::PutDescriptor(withExtension, 1, 0, 1, 1, false);
    GifBuilder::PutImageData(withExtension, 2, {0}, 2);
    withExtension.push_back(0x3B);
    EXPECT_EQ(Decode(withExtension, &h), nullptr);
}

// A stream that fills the table to 4096 entries without a clear code keeps decoding with 12-bit
// codes and adds nothing more.
TEST(mGIF, FullTableWithoutClear)
{
    GifBuilder b;
    b.width = 100;
    b.height = 50;
    std::vector<int> pixels(5000);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<int>(i * 7 % 4);
    BITMAPINFOHEADER h{};
    b.palette = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
    Pixels bits = Decode(b.Build(pixels, false, 2, 0), &h);
    ASSERT_NE(bits, nullptr);
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(PixelAt(bits.get(), h, i % 100, i / 100).r, pixels[static_cast<std::size_t>(i)]) << i;
}

// Damaged or hostile pictures give null or stay inside their bounds.
TEST(mGIF, DamagedInput)
{
    GifBuilder b;
    b.width = 4;
    b.height = 2;
    const Bytes good = b.Build({0, 1, 0, 1, 1, 0, 1, 0});
    BITMAPINFOHEADER h{};
    ASSERT_NE(Decode(good, &h), nullptr);

    Bytes badSignature = good;
    badSignature[4] = '8';
    EXPECT_EQ(Decode(badSignature, &h), nullptr);
    EXPECT_EQ(Decode(good, &h, 8), nullptr);  // unsupported output format

    // Cut before the image data begins: there is no picture.
    const std::size_t dataStart = b.Header().size() + 10 + 1;
    for (std::size_t cut = 0; cut < dataStart; ++cut) {
        const Bytes truncated(good.begin(), good.begin() + static_cast<long>(cut));
        EXPECT_EQ(Decode(truncated, &h), nullptr) << cut;
    }

    // A code beyond the next free table entry.
    Bytes badCode = b.Header();
    GifBuilder::PutDescriptor(badCode, 0, 0, 4, 2, false);
    GifBuilder::PutImageData(badCode, 2, {0, 1}, 0, {7, 15});  // 7 may repeat a string; 15 is far beyond
    badCode.push_back(0x3B);
    EXPECT_EQ(Decode(badCode, &h), nullptr);

    // A code that repeats the previous string right after a clear has nothing to repeat.
    Bytes kwkwkAfterClear = b.Header();
    GifBuilder::PutDescriptor(kwkwkAfterClear, 0, 0, 4, 2, false);
    GifBuilder::PutImageData(kwkwkAfterClear, 2, {}, 0, {6});
    kwkwkAfterClear.push_back(0x3B);
    EXPECT_EQ(Decode(kwkwkAfterClear, &h), nullptr);

    // A screen too large for any picture of the system.
    GifBuilder huge;
    huge.width = 65535;
    huge.height = 65535;
    EXPECT_EQ(Decode(huge.Build({0}), &h), nullptr);
}

// Image data that ends before the last row (the file cut anywhere in it, or an early end code)
// gives the picture as far as it was decoded, part of a row included; the rest stays as it was.
TEST(mGIF, DataEndingEarlyShowsWhatWasDecoded)
{
    GifBuilder b;
    b.width = 4;
    b.height = 2;
    b.palette = {255, 0, 0, 0, 255, 0};  // red, green: neither is the untouched black
    const std::vector<int> indices{0, 1, 0, 1, 1, 0, 1, 0};
    const Rgb colours[2] = {{255, 0, 0}, {0, 255, 0}};
    // How many pixels, in row order, hold their colour; every pixel after them must be untouched.
    auto decodedPrefix = [&](const Bytes& gif) {
        BITMAPINFOHEADER h{};
        Pixels bits = Decode(gif, &h);
        if (!bits)
            return -1;
        int k = 0;
        while (k < 8 && PixelAt(bits.get(), h, k % 4, k / 4) == colours[indices[static_cast<std::size_t>(k)]])
            ++k;
        for (int i = k; i < 8; ++i)
            if (!(PixelAt(bits.get(), h, i % 4, i / 4) == Rgb{0, 0, 0}))
                return -2;
        return k;
    };

    const Bytes good = b.Build(indices);
    EXPECT_EQ(decodedPrefix(good), 8);
    int last = 0;
    for (std::size_t cut = b.Header().size() + 11; cut < good.size(); ++cut) {
        const int k = decodedPrefix(Bytes(good.begin(), good.begin() + static_cast<long>(cut)));
        ASSERT_GE(k, last) << cut;
        last = k;
    }
    EXPECT_GT(last, 4);  // the cut just before the terminator shows the second row's start at least

    // An end code after three pixels: the first three, part of the first row, are shown.
    EXPECT_EQ(decodedPrefix(b.Build({0, 1, 0})), 3);
    // The same when the last row is interlaced.
    b.height = 3;
    Bytes interlaced = b.Header();
    GifBuilder::PutDescriptor(interlaced, 0, 0, 4, 3, true);
    GifBuilder::PutImageData(interlaced, 2, {0, 1, 0, 1, 1, 1, 1, 1}, 2);
    interlaced.push_back(0x3B);
    BITMAPINFOHEADER h{};
    Pixels bits = Decode(interlaced, &h);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(PixelAt(bits.get(), h, 3, 0), (Rgb{0, 255, 0}));  // pass 1: row 0
    EXPECT_EQ(PixelAt(bits.get(), h, 3, 2), (Rgb{0, 255, 0}));  // pass 3: row 2
    EXPECT_EQ(PixelAt(bits.get(), h, 0, 1), (Rgb{0, 0, 0}));    // row 1 was never reached
}

// Indices beyond the colour table come out black; image pixels beyond the screen are dropped.
TEST(mGIF, IndicesAndRectanglesOutOfRange)
{
    GifBuilder b;
    b.width = 3;
    b.height = 2;
    b.palette = {200, 100, 50};  // one entry (the table holds two, the second black)
    b.palette.resize(3);
    Bytes gif = b.Header();
    gif[10] = 0x80;  // a table of 2 entries: index 2 and 3 are beyond it
    GifBuilder::PutDescriptor(gif, 1, 1, 4, 4, false);
    GifBuilder::PutImageData(gif, 2, {0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2);
    gif.push_back(0x3B);
    BITMAPINFOHEADER h{};
    Pixels bits = Decode(gif, &h);
    ASSERT_NE(bits, nullptr);
    const Rgb black{0, 0, 0}, colour{200, 100, 50};
    const Rgb want[2][3] = {{black, black, black}, {black, colour, black}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(PixelAt(bits.get(), h, x, y), want[y][x]) << x << "," << y;
}

} // namespace mgif_test
