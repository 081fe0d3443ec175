#include "NoticePictures.h"

#include "base/JpegGlue.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

constexpr int kNoticeW = 400, kNoticeH = 480;

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb kWhite{255, 255, 255}, kRed{200, 40, 30}, kInk{32, 40, 48}, kRoad{90, 96, 104}, kSky{210, 230, 245},
    kGrass{60, 150, 80}, kScreen{120, 170, 210};

class Canvas {
public:
    explicit Canvas(Rgb ground) : m_bits(static_cast<std::size_t>(kNoticeW) * kNoticeH * 3)
    {
        Fill([](int, int) { return true; }, ground);
    }
    // Paints every pixel the shape holds.
    void Fill(const std::function<bool(int, int)>& inside, Rgb c)
    {
        for (int y = 0; y < kNoticeH; ++y)
            for (int x = 0; x < kNoticeW; ++x)
                if (inside(x, y)) {
                    std::uint8_t* p = &m_bits[(static_cast<std::size_t>(y) * kNoticeW + x) * 3];
                    p[0] = c.b, p[1] = c.g, p[2] = c.r;
                }
    }
    void Rect(int l, int t, int r, int b, Rgb c)
    {
        Fill([=](int x, int y) { return x >= l && x < r && y >= t && y < b; }, c);
    }
    void Disc(double cx, double cy, double radius, Rgb c)
    {
        Fill([=](int x, int y) { return std::hypot(x - cx, y - cy) <= radius; }, c);
    }
    void Ring(double cx, double cy, double outer, double inner, Rgb c)
    {
        Fill([=](int x, int y) {
            const double d = std::hypot(x - cx, y - cy);
            return d <= outer && d >= inner;
        }, c);
    }
    // A band of the given width along the segment (x0, y0)-(x1, y1).
    void Band(double x0, double y0, double x1, double y1, double width, Rgb c)
    {
        const double dx = x1 - x0, dy = y1 - y0, length = std::hypot(dx, dy);
        Fill([=](int x, int y) {
            const double t = ((x - x0) * dx + (y - y0) * dy) / (length * length);
            if (t < 0 || t > 1)
                return false;
            return std::abs((x - x0) * dy - (y - y0) * dx) / length <= width / 2;
        }, c);
    }
    // A seven-segment digit in the box (l, t)-(l + w, t + h) with strokes s thick.
    void Digit(int digit, int l, int t, int w, int h, int s, Rgb c)
    {
        static constexpr std::uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
        const std::uint8_t on = kSegments[digit % 10];
        const int m = t + h / 2;
        if (on & 0x01) Rect(l, t, l + w, t + s, c);                 // top
        if (on & 0x02) Rect(l + w - s, t, l + w, m, c);             // upper right
        if (on & 0x04) Rect(l + w - s, m, l + w, t + h, c);         // lower right
        if (on & 0x08) Rect(l, t + h - s, l + w, t + h, c);         // bottom
        if (on & 0x10) Rect(l, m, l + s, t + h, c);                 // lower left
        if (on & 0x20) Rect(l, t, l + s, m, c);                     // upper left
        if (on & 0x40) Rect(l, m - s / 2, l + w, m + s - s / 2, c); // middle
    }
    std::vector<std::uint8_t>& Bits() { return m_bits; }

private:
    std::vector<std::uint8_t> m_bits; // rows top down, blue green red
};

// No phone while driving: a phone under the red circle and bar of a prohibition sign.
void NoPhone(Canvas& c)
{
    c.Disc(200, 240, 160, kWhite);
    c.Rect(150, 150, 250, 330, kInk);
    c.Rect(160, 168, 240, 296, kScreen);
    c.Disc(200, 313, 8, kWhite);
    c.Ring(200, 240, 150, 124, kRed);
    c.Band(110, 150, 290, 330, 26, kRed);
}

// A safe distance: two cars one behind the other on a road running into the distance.
void SafeDistance(Canvas& c)
{
    c.Rect(24, 24, 376, 456, kSky);
    c.Rect(24, 200, 376, 456, kGrass);
    c.Fill([](int x, int y) {
        if (y < 200 || y >= 456)
            return false;
        const double half = 12 + (y - 200) * 0.62;
        return std::abs(x - 200) <= half;
    }, kRoad);
    for (int y = 210; y < 456; y += 40)
        c.Rect(197, y, 203, std::min(y + 20, 456), kWhite);
    // The car ahead, small, and the driver's car, near, with the gap between them.
    c.Rect(182, 250, 218, 276, kRed);
    c.Rect(186, 244, 214, 252, kInk);
    c.Rect(150, 380, 250, 440, kInk);
    c.Rect(160, 366, 240, 384, kInk);
    c.Rect(158, 420, 178, 430, kWhite);
    c.Rect(222, 420, 242, 430, kWhite);
}

// The speed limit: a white sign in a red ring with its limit, 60.
void SpeedLimit(Canvas& c)
{
    c.Disc(200, 240, 160, kWhite);
    c.Ring(200, 240, 160, 128, kRed);
    c.Digit(6, 118, 180, 72, 120, 16, kInk);
    c.Digit(0, 210, 180, 72, 120, 16, kInk);
}

} // namespace

std::vector<std::uint8_t> NoticePictureFile()
{
    static constexpr Rgb kGrounds[3] = {{200, 60, 40}, {40, 160, 70}, {60, 80, 200}};
    static const std::function<void(Canvas&)> kDraw[3] = {NoPhone, SafeDistance, SpeedLimit};
    std::vector<std::vector<std::uint8_t>> pictures;
    for (int i = 0; i < 3; ++i) {
        Canvas canvas(kGrounds[i]);
        kDraw[i](canvas);
        BITMAPINFOHEADER header{40, kNoticeW, -kNoticeH, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        std::size_t size = 0;
        std::uint8_t* jpeg = JpegEncodeDib(&header, canvas.Bits().data(), &size, 90);
        if (!jpeg)
            return {};
        pictures.emplace_back(jpeg, jpeg + size);
        std::free(jpeg);
    }
    std::vector<std::uint8_t> out(20 + 16 * pictures.size());
    const auto put = [&out](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put(4, static_cast<std::uint32_t>(pictures.size()));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        put(20 + 16 * i, static_cast<std::uint32_t>(i));
        put(20 + 16 * i + 4, 0);
        put(20 + 16 * i + 8, static_cast<std::uint32_t>(out.size()));
        put(20 + 16 * i + 12, static_cast<std::uint32_t>(pictures[i].size()));
        out.insert(out.end(), pictures[i].begin(), pictures[i].end());
    }
    return out;
}
