#include "JunctionPictures.h"

#include <algorithm>
#include <cstdlib>

#include "GifWriter.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 240;

// Palette of the photographs: 0..63 sky, 64..127 buildings, 128..191 road greys, 192 white,
// 193 yellow, 254 the arrow, 255 magenta (the arrow pictures' transparent colour).
std::vector<std::uint32_t> Palette(bool night)
{
    std::vector<std::uint32_t> p(256, 0);
    const int dim = night ? 3 : 1;
    for (int i = 0; i < 64; ++i) {
        p[i] = (static_cast<std::uint32_t>((90 + i) / dim) << 16) | (static_cast<std::uint32_t>((150 + i) / dim) << 8) |
               static_cast<std::uint32_t>(std::min(255, 220 + i / 2) / dim);
        const std::uint32_t b = static_cast<std::uint32_t>((110 + i) / dim);
        p[64 + i] = (b << 16) | (b << 8) | (b + 10 > 255 ? 255 : b + 10);
        const std::uint32_t r = static_cast<std::uint32_t>((60 + i) / dim);
        p[128 + i] = (r << 16) | (r << 8) | r;
    }
    p[192] = night ? 0xC0C0C0 : 0xFFFFFF;
    p[193] = night ? 0xC0A000 : 0xFFD800;
    p[254] = 0x20E040;
    p[255] = 0xFF00FF;
    return p;
}

// A road scene: sky, a row of buildings, the road running into the distance with its lane marks.
std::vector<std::uint8_t> Photograph(int variant)
{
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t c;
            if (y < 80) {
                c = static_cast<std::uint8_t>(y * 63 / 80);
            } else if (y < 110) {
                const int block = (x + variant * 17) / 23;
                c = static_cast<std::uint8_t>(64 + (block * 13) % 64);
            } else {
                // The road widens towards the viewer; its edges and the centre line are marked.
                const int half = 10 + (y - 110) * 90 / 130;
                const int dx = x - kWidth / 2;
                if (dx < -half || dx > half)
                    c = static_cast<std::uint8_t>(150 + (y % 7));
                else if (std::abs(dx) < 2 && (y / 8) % 2 == 0)
                    c = 193;
                else if (std::abs(std::abs(dx) - half * 2 / 3) < 2 && (y / 10) % 2 == 0)
                    c = 192;
                else
                    c = static_cast<std::uint8_t>(130 + (y - 110) / 8);
            }
            px[static_cast<std::size_t>(y) * kWidth + x] = c;
        }
    return px;
}

// The lane arrow on magenta: a shaft up the lane to take and a head turning into the new road.
std::vector<std::uint8_t> Arrow(bool right)
{
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight, 255);
    auto fill = [&](int x0, int y0, int x1, int y1) {
        for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x)
                px[static_cast<std::size_t>(y) * kWidth + x] = 254;
    };
    const int lane = right ? 130 : 70;
    fill(lane - 8, 130, lane + 8, 230);             // the shaft
    const int dir = right ? 1 : -1;
    fill(std::min(lane, lane + dir * 40), 122, std::max(lane, lane + dir * 40), 138); // the bend
    const int tip = lane + dir * 60;
    for (int i = 0; i < 20; ++i) {                  // the head
        const int x = tip - dir * i;
        fill(std::min(x, x + 1), 130 - i, std::max(x, x + 1), 130 + i);
    }
    return px;
}

}  // namespace

std::vector<DemoJunctionPicture> JunctionPictures(const City& city)
{
    // Two crossings of the grid's national roads (column 5 with row 5, column 10 with row 10):
    // the first with a picture of kind 0, the second of kind 1.
    constexpr int kGrid = 16;
    const struct {
        int column, row;
        std::uint32_t first;
        std::uint8_t kind;
    } kJunctions[] = {{5, 5, 1, 0}, {10, 10, 4, 1}};
    std::vector<DemoJunctionPicture> out;
    for (const auto& j : kJunctions) {
        const std::size_t node = static_cast<std::size_t>(j.row) * kGrid + j.column;
        if (node >= city.nodes.size())
            continue;
        DemoJunctionPicture p{};
        p.lon = city.nodes[node].lon;
        p.lat = city.nodes[node].lat;
        p.day = j.first;
        p.night = j.first + 1;
        p.arrow = j.first + 2;
        p.kind = j.kind;
        out.push_back(p);
    }
    return out;
}

std::vector<std::uint8_t> JunctionPictureFile()
{
    const std::vector<std::vector<std::uint8_t>> pictures = {
        EncodeGif(kWidth, kHeight, Photograph(0), Palette(false)),
        EncodeGif(kWidth, kHeight, Photograph(0), Palette(true)),
        EncodeGif(kWidth, kHeight, Arrow(false), Palette(false)),
        EncodeGif(kWidth, kHeight, Photograph(1), Palette(false)),
        EncodeGif(kWidth, kHeight, Photograph(1), Palette(true)),
        EncodeGif(kWidth, kHeight, Arrow(true), Palette(false)),
    };
    std::vector<std::uint8_t> out(4 + 12 * pictures.size());
    auto put = [&out](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put(0, static_cast<std::uint32_t>(pictures.size()));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        put(4 + 12 * i, static_cast<std::uint32_t>(i + 1));
        put(4 + 12 * i + 4, static_cast<std::uint32_t>(out.size()));
        put(4 + 12 * i + 8, static_cast<std::uint32_t>(pictures[i].size()));
        out.insert(out.end(), pictures[i].begin(), pictures[i].end());
    }
    return out;
}
