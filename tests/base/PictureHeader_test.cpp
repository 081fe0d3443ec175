// Picture sizes read from BMP and TGA headers, including headers too short for their kind and a
// BMP height that cannot be turned positive.
#include "base/PictureHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint8_t> Bmp(std::int32_t width, std::int32_t height)
{
    std::vector<std::uint8_t> h(PictureHeader::kBytes, 0);
    h[0] = 'B';
    h[1] = 'M';
    for (int i = 0; i < 4; ++i) {
        h[18 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (8 * i));
        h[22 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (8 * i));
    }
    return h;
}

std::vector<std::uint8_t> Tga(int width, int height, std::uint8_t descriptor)
{
    std::vector<std::uint8_t> h(18, 0);
    h[2] = 2;
    h[12] = static_cast<std::uint8_t>(width);
    h[13] = static_cast<std::uint8_t>(width >> 8);
    h[14] = static_cast<std::uint8_t>(height);
    h[15] = static_cast<std::uint8_t>(height >> 8);
    h[17] = descriptor;
    return h;
}

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> v, std::size_t size)
{
    v.resize(size);
    return v;
}

TEST(PictureHeader, ReadsSizeAndRowOrder)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> head;
        bool ok;
        bool bmp;
        int width, height;
        bool topDown;
    };
    const Case cases[] = {
        {"bottom-up BMP", Bmp(800, 480), true, true, 800, 480, false},
        {"top-down BMP", Bmp(3, -2), true, true, 3, 2, true},
        {"BMP of negative width", Bmp(-5, 7), true, true, -5, 7, false},
        {"BMP height -2^31", Bmp(1, INT32_MIN), false, true, 0, 0, false},
        {"BMP cut before the height", Cut(Bmp(1, 1), 24), false, true, 0, 0, false},
        {"bottom-up TGA", Tga(300, 2, 0), true, false, 300, 2, false},
        {"top-down TGA", Tga(65535, 1, 0x20), true, false, 65535, 1, true},
        {"TGA cut in its header", std::vector<std::uint8_t>(17, 0), false, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureHeader h;
        ASSERT_EQ(PictureHeader::Read(c.head.data(), c.head.size(), &h), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(h.bmp, c.bmp);
        EXPECT_EQ(h.width, c.width);
        EXPECT_EQ(h.height, c.height);
        EXPECT_EQ(h.topDown, c.topDown);
    }
}

}  // namespace
