#include "DemoOutput.h"

#include <cstdlib>

#include "base/JpegGlue.h"

std::vector<std::uint8_t> PaintJpeg(int w, int h, const std::function<void(int x, int y, std::uint8_t rgb[3])>& paint,
                                    int quality)
{
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t{3}; // rows of whole words
    std::vector<std::uint8_t> bits(stride * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t rgb[3] = {};
            paint(x, y, rgb);
            std::uint8_t* p = &bits[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3];
            p[0] = rgb[2]; // blue, green, red
            p[1] = rgb[1];
            p[2] = rgb[0];
        }
    BITMAPINFOHEADER header{40, w, -h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::size_t size = 0;
    std::uint8_t* jpeg = JpegEncodeDib(&header, bits.data(), &size, quality);
    if (!jpeg)
        return {};
    std::vector<std::uint8_t> out(jpeg, jpeg + size);
    std::free(jpeg);
    return out;
}

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}
