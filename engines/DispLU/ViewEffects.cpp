#include "ViewEffects.h"

#include <algorithm>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ViewEffects {

void Perspective(std::uint8_t* pixels, int stride, const RECT& view, int birdAngle, std::uint32_t land,
                 std::uint32_t sky)
{
    const int w = view.right - view.left;
    const int h = view.bottom - view.top;
    if (w <= 0 || h < 8)
        return;
    const int angle = std::clamp(birdAngle, 0, 4);
    // Rows of sky over the horizon, and how much narrower the ground is at the horizon than at
    // the bottom row (1 - k).
    const int skyRows = h * (10 + 3 * angle) / 100;
    const double k = 0.45 + 0.08 * angle;
    std::vector<std::uint32_t> source(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&source[static_cast<std::size_t>(y) * w], pixels + (view.top + y) * stride + view.left * 4,
                    static_cast<std::size_t>(w) * 4);
    const double cx = w / 2.0;
    const int groundRows = h - skyRows;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + (view.top + y) * stride + view.left * 4);
        if (y < skyRows) {
            std::fill(row, row + w, sky);
            continue;
        }
        // u runs 0 at the horizon to 1 at the bottom; the ground row seen there is u / s(u) of
        // the way down the flat picture, s(u) being the row's width against the bottom row's.
        const double u = groundRows > 1 ? static_cast<double>(y - skyRows) / (groundRows - 1) : 1.0;
        const double s = (1.0 - k) + k * u;
        const int sy = std::clamp(static_cast<int>(u / s * (h - 1) + 0.5), 0, h - 1);
        const std::uint32_t* src = &source[static_cast<std::size_t>(sy) * w];
        for (int x = 0; x < w; ++x) {
            const double fx = cx + (x + 0.5 - cx) / s;
            const int sx = static_cast<int>(fx < 0 ? -1 : fx);
            row[x] = sx >= 0 && sx < w ? src[sx] : land;
        }
    }
}

namespace {

// One pixel through the palette: gain percent of its distance from its grey kept, add on every
// channel.
std::uint32_t Adjust(std::uint32_t c, int gain, int add)
{
    const int ch[3] = {static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                       static_cast<int>(c & 0xFF)};
    const int grey = (ch[0] + ch[1] + ch[2]) / 3;
    std::uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
        const int v = std::clamp(grey + (ch[i] - grey) * gain / 100 + add, 0, 255);
        out = (out << 8) | static_cast<std::uint32_t>(v);
    }
    return out;
}

// Replaces the pixels of colour from, starting at x, by to up to the first of another colour (or
// end); returns where that run ends.
int ReplaceRun(std::uint32_t* row, int x, int end, std::uint32_t from, std::uint32_t to)
{
#ifdef __SSE2__
    const __m128i match = _mm_set1_epi32(static_cast<int>(from));
    const __m128i put = _mm_set1_epi32(static_cast<int>(to));
    for (; x + 4 <= end; x += 4) {
        auto* at = reinterpret_cast<__m128i*>(row + x);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_loadu_si128(at), match)) != 0xFFFF)
            break;
        _mm_storeu_si128(at, put);
    }
#endif
    for (; x < end && row[x] == from; ++x)
        row[x] = to;
    return x;
}

bool Steps(int brightness, int saturation, int* gain, int* add)
{
    const int b = std::clamp(brightness, -5, 5);
    const int s = std::clamp(saturation, -5, 5);
    *add = 12 * b;
    *gain = 100 + 15 * s;
    return b != 0 || s != 0;
}

} // namespace

void PalettePerPixel(std::uint8_t* pixels, int stride, const RECT& view, int brightness, int saturation)
{
    int gain = 0, add = 0;
    if (!Steps(brightness, saturation, &gain, &add))
        return;
    for (int y = view.top; y < view.bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * stride);
        for (int x = view.left; x < view.right; ++x)
            row[x] = Adjust(row[x], gain, add);
    }
}

void Palette(std::uint8_t* pixels, int stride, const RECT& view, int brightness, int saturation)
{
    int gain = 0, add = 0;
    if (!Steps(brightness, saturation, &gain, &add))
        return;
    // A map picture holds few colours, most in long runs: each is worked out once and found again
    // in a small table by its value (a colour the table does not hold replaces its slot).
    constexpr int kSlotBits = 12;
    struct Slot {
        std::uint32_t in;
        std::uint32_t out;
    };
    std::vector<Slot> table(std::size_t{1} << kSlotBits, Slot{0, Adjust(0, gain, add)});
    // The colour of the pixel before: inside a run the table is not asked at all, and the run is
    // found four pixels at a time.
    Slot last = table[0];
    for (int y = view.top; y < view.bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * stride);
        int x = view.left;
        while (x < view.right) {
            const std::uint32_t c = row[x];
            if (c != last.in) {
                Slot& slot = table[(c * 2654435761u) >> (32 - kSlotBits)];
                if (slot.in != c)
                    slot = Slot{c, Adjust(c, gain, add)};
                last = slot;
            }
            row[x++] = last.out;
            x = ReplaceRun(row, x, view.right, last.in, last.out);
        }
    }
}

} // namespace ViewEffects
