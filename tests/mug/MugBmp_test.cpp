// BMP file images into DIB sections: pixels, palettes, the rounding of the pixel count and the
// bounds that protect against malformed headers.
#include "mug/MugBmp.h"

#include <gtest/gtest.h>

#include "mug/TestBmp.h"

namespace {

COLORREF PixelOf(HBITMAP bitmap, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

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

} // namespace
