// BMP file images into DIB sections: pixels, palettes, the rounding of the pixel count and the
// bounds that protect against malformed headers.
#include "mug/MugBmp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/BmpFile.h"
#include "base/mFile.h"
#include "mug/TestBmp.h"
#include "platform/Text.h"
#include "support/BmpBuilder.h"
#include "support/ResContainerWriter.h"
#include "support/TempDir.h"

namespace {

TEST(MugBmp, DecodesTrueColourAndPalettePictures)
{
    auto bmp = MakeBmp24(3, 2, [](int x, int y) { return x == 2 && y == 0 ? RGB(255, 0, 153) : RGB(10, 20, 30); });
    HBITMAP b = MugBmp::Decode(bmp.data(), static_cast<std::uint32_t>(bmp.size()));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(PixelOf(b, 2, 0), RGB(255, 0, 153));
    EXPECT_EQ(PixelOf(b, 0, 1), RGB(10, 20, 30));
    DeleteObject(b);

    // 8 bits per pixel with a two-entry palette: 4x1 pixels 0,1,1,0.
    std::vector<std::uint8_t> pal(54 + 8 + 4, 0);
    pal[0] = 'B';
    pal[1] = 'M';
    PutU32(pal, 2, static_cast<std::uint32_t>(pal.size()));
    PutU32(pal, 10, 62);
    PutU32(pal, 14, 40);
    PutU32(pal, 18, 4);
    PutU32(pal, 22, 1);
    pal[26] = 1;
    pal[28] = 8;
    PutU32(pal, 46, 2);
    pal[54 + 4 + 2] = 0xFF; // entry 1: red (B, G, R, 0)
    pal[63] = 1;
    pal[64] = 1;
    b = MugBmp::Decode(pal.data(), static_cast<std::uint32_t>(pal.size()));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(PixelOf(b, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(b, 1, 0), RGB(255, 0, 0));
    DeleteObject(b);
}

TEST(MugBmp, MalformedHeadersAreRejected)
{
    const auto good = SolidBmp(2, 2, RGB(1, 2, 3));
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        std::size_t size;
    } cases[] = {
        {"pixels inside the headers", 10, 40, good.size()},
        {"colour table beyond 256 entries", 10, 54 + 1028, 54 + 1028 + 16},
        {"pixels beyond the data", 10, 200, good.size()},
        {"shorter than the headers", 0, 'B', 53},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        bytes.resize(std::max(bytes.size(), c.size));
        PutU32(bytes, c.at, c.value);
        if (c.at == 0)
            bytes[1] = 'M';
        EXPECT_EQ(MugBmp::Decode(bytes.data(), static_cast<std::uint32_t>(c.size)), nullptr) << c.what;
    }
}

TEST(MugBmp, PixelCountIsRoundedAndBoundedByDataAndSection)
{
    // 1x2 pixels of 24 bits: rows of 4 bytes. A count of 4n + 2 copies 4n bytes.
    auto bmp = MakeBmp24(1, 2, [](int, int y) { return y == 0 ? RGB(9, 9, 9) : RGB(7, 7, 7); });
    PutU32(bmp, 34, 6);
    HBITMAP b = MugBmp::Decode(bmp.data(), static_cast<std::uint32_t>(bmp.size()));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(PixelOf(b, 0, 1), RGB(7, 7, 7)) << "first row (bottom-up) copied";
    EXPECT_EQ(PixelOf(b, 0, 0), RGB(0, 0, 0)) << "second row left out";
    DeleteObject(b);

    // A count far beyond the data and the section: only what exists is copied.
    PutU32(bmp, 34, 0x7FFFFFF0);
    b = MugBmp::Decode(bmp.data(), static_cast<std::uint32_t>(bmp.size()));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(PixelOf(b, 0, 0), RGB(9, 9, 9));
    DeleteObject(b);
    PutU32(bmp, 34, 0);
    PutU32(bmp, 2, 0xFFFFFFF0); // bfSize says the same
    b = MugBmp::Decode(bmp.data(), static_cast<std::uint32_t>(bmp.size()) - 3);
    ASSERT_NE(b, nullptr);
    DeleteObject(b);
}

// The picture's pixels as a 32-bit top-down DIB holds them after a copy: what the screen gets.
std::vector<std::uint8_t> ScreenBytes(HBITMAP bitmap)
{
    BITMAP bm{};
    if (!GetObject(bitmap, sizeof bm, &bm))
        return {};
    const int height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    BITMAPINFO info{};
    info.bmiHeader = {40, bm.bmWidth, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFrom = SelectObject(from, bitmap);
    HGDIOBJ oldTo = SelectObject(to, copy);
    BitBlt(to, 0, 0, bm.bmWidth, height, from, 0, 0, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    std::vector<std::uint8_t> out(static_cast<const std::uint8_t*>(bits),
                                  static_cast<const std::uint8_t*>(bits) + std::size_t(bm.bmWidth) * height * 4);
    DeleteObject(copy);
    return out;
}

// Rows of 24-bit pixels that differ in every row and column, padded to 4 bytes.
std::vector<std::uint8_t> NoisyRows(int width, int height, int bitCount)
{
    const std::size_t stride = (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
    std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(height < 0 ? -height : height));
    std::uint32_t seed = 12345;
    for (auto& b : rows) {
        seed = seed * 1103515245 + 12345;
        b = static_cast<std::uint8_t>(seed >> 16);
    }
    return rows;
}

TEST(MugBmp, DeviceLoadGivesThePixelsOfTheWholeImagePath)
{
    struct Case {
        const char* what;
        int width, height, bitCount;
        std::uint32_t headerBytes = 40;
        int cut = 0;                // bytes taken off the end of the image
        std::uint32_t sizeImage = 0; // written over biSizeImage when not 0
        std::vector<std::uint32_t> palette = {};
    };
    const Case cases[] = {
        {"bottom-up, rows padded", 3, 2, 24},
        {"bottom-up, several bands and a short last one", 800, 70, 24},
        {"top-down, several bands", 801, -45, 24},
        {"one pixel", 1, 1, 24},
        {"a row wider than a band", 17000, 3, 24},
        {"pixels cut short", 40, 30, 24, 40, 7},
        {"pixel count of 4n + 2", 4, 4, 24, 40, 0, 4 * 12 + 2},
        {"pixel count beyond the data", 4, 4, 24, 40, 0, 0x7FFFFFF0},
        {"palette picture", 5, 3, 8, 40, 0, 0, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}},
        {"32 bits", 5, 3, 32},
        {"longer header", 6, 4, 24, 108},
    };
    TempDir dir;
    for (const Case& c : cases) {
        BmpSpec spec;
        spec.width = c.width;
        spec.height = c.height;
        spec.bitCount = c.bitCount;
        spec.headerBytes = c.headerBytes;
        spec.palette = c.palette;
        spec.pixels = NoisyRows(c.width, c.height, c.bitCount);
        std::vector<std::uint8_t> bmp = MakeBmp(spec);
        if (c.sizeImage)
            PatchU32(bmp, 34, c.sizeImage);
        const auto size = static_cast<std::uint32_t>(bmp.size() - static_cast<std::size_t>(c.cut));
        // Behind other bytes, as in basic6.mug.
        std::vector<std::uint8_t> mug = {7, 7, 7};
        mug.insert(mug.end(), bmp.begin(), bmp.end());
        const std::string path = (dir / "pictures.bin").string();
        WriteBytes(path, mug);
        mFile* file = mFile::Open(Utf8ToUtf16(path).c_str(), MFILE_READONLY);
        ASSERT_NE(file, nullptr) << c.what;
        HBITMAP plain = MugBmp::ToDeviceFormat(MugBmp::Load(file, 3, size));
        HBITMAP fast = MugBmp::LoadForDevice(file, 3, size);
        mFile::Close(file);
        ASSERT_NE(plain, nullptr) << c.what;
        ASSERT_NE(fast, nullptr) << c.what;
        BITMAP a{}, b{};
        GetObject(plain, sizeof a, &a);
        GetObject(fast, sizeof b, &b);
        EXPECT_EQ(b.bmWidth, a.bmWidth) << c.what;
        EXPECT_EQ(b.bmHeight, a.bmHeight) << c.what;
        EXPECT_EQ(b.bmBitsPixel, 32) << c.what;
        EXPECT_TRUE(ScreenBytes(fast) == ScreenBytes(plain)) << c.what;
        DeleteObject(plain);
        DeleteObject(fast);
    }
}

TEST(MugBmp, DeviceLoadRefusesWhatTheWholeImagePathRefuses)
{
    TempDir dir;
    std::vector<std::uint8_t> mug = {7, 7, 7};
    const auto bmp = SolidBmp(4, 4, RGB(1, 2, 3));
    mug.insert(mug.end(), bmp.begin(), bmp.end());
    const std::string path = (dir / "pictures.bin").string();
    WriteBytes(path, mug);
    mFile* file = mFile::Open(Utf8ToUtf16(path).c_str(), MFILE_READONLY);
    ASSERT_NE(file, nullptr);
    const auto size = static_cast<std::uint32_t>(bmp.size());
    const struct {
        const char* what;
        std::uint32_t position, size;
    } cases[] = {
        {"past the end of the file", 4, size},
        {"longer than the file", 3, size + 1},
        {"shorter than the headers", 3, 53},
        {"nothing", 3, 0},
        {"over the largest picture", 3, kMaxBmpFileBytes + 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MugBmp::LoadForDevice(file, c.position, c.size), nullptr) << c.what;
    EXPECT_EQ(MugBmp::LoadForDevice(nullptr, 3, size), nullptr);
    mFile::Close(file);
}

} // namespace
