#include "OutlineMask.h"

#include <algorithm>
#include <cstring>

namespace {

// a × b / 255 for 8-bit fractions, rounded as the compositing of the pixels is.
// Sixteen bits hold every step (255 × 255 + 128 + 254 < 65536), so it runs in 16-bit lanes.
inline std::uint8_t Mul(std::uint8_t a, std::uint8_t b)
{
    const std::uint16_t t = static_cast<std::uint16_t>(a * b + 0x80);
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>((t >> 8) + t) >> 8);
}

// Each byte of a pixel times m / 255, two bytes at a time in 16-bit fields, rounded as Mul.
inline std::uint32_t Mul4(std::uint32_t x, std::uint32_t m)
{
    std::uint32_t lo = (x & 0x00FF00FF) * m + 0x00800080;
    lo = ((lo + ((lo >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    std::uint32_t hi = ((x >> 8) & 0x00FF00FF) * m + 0x00800080;
    hi = (hi + ((hi >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    return lo | hi;
}

// An opaque colour over a pixel through coverage m: colour × m + pixel × (1 - m), per byte.
inline std::uint32_t Over(std::uint32_t color, std::uint32_t pixel, std::uint32_t m)
{
    return Mul4(color, m) + Mul4(pixel, 255 - m);
}

}  // namespace

void OutlineMask::Reset(int width, int height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_stride = (m_width + 3) & ~3;
    const std::size_t bytes = static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(m_height);
    if (m_text.size() < bytes) {
        m_text.resize(bytes);
        m_outline.resize(bytes);
        m_sides.resize(bytes);
        m_rows.resize(bytes);
    }
    std::memset(m_text.data(), 0, bytes);
}

// Works on what a pixel lets through (255 - coverage). The eight neighbours of (x, y) let through
// rows[y - 1][x] × rows[y + 1][x] × sides[y][x], where sides is the product of the left and right
// neighbours and rows that product with the pixel itself: four products a pixel, in loops the
// compiler runs in vector registers.
void OutlineMask::Dilate()
{
    const int w = m_width, h = m_height, stride = m_stride;
    if (w == 0 || h == 0)
        return;
    std::memset(m_outline.data(), 0, static_cast<std::size_t>(stride) * static_cast<std::size_t>(h));
    if (w < 3 || h < 3)
        return;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* t = m_text.data() + static_cast<std::size_t>(y) * stride;
        std::uint8_t* sides = m_sides.data() + static_cast<std::size_t>(y) * stride;
        std::uint8_t* rows = m_rows.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 1; x < w - 1; ++x) {
            const std::uint8_t s = Mul(static_cast<std::uint8_t>(255 - t[x - 1]), static_cast<std::uint8_t>(255 - t[x + 1]));
            sides[x] = s;
            rows[x] = Mul(s, static_cast<std::uint8_t>(255 - t[x]));
        }
    }
    for (int y = 1; y < h - 1; ++y) {
        const std::uint8_t* above = m_rows.data() + static_cast<std::size_t>(y - 1) * stride;
        const std::uint8_t* below = m_rows.data() + static_cast<std::size_t>(y + 1) * stride;
        const std::uint8_t* sides = m_sides.data() + static_cast<std::size_t>(y) * stride;
        std::uint8_t* out = m_outline.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 1; x < w - 1; ++x)
            out[x] = static_cast<std::uint8_t>(255 - Mul(Mul(above[x], below[x]), sides[x]));
    }
}

void OutlineMask::Composite(std::uint8_t* pixels, int stride, int left, int top, int clipLeft, int clipTop,
                            int clipRight, int clipBottom, std::uint32_t outlineColor, std::uint32_t textColor) const
{
    const int x0 = std::max(left, clipLeft), x1 = std::min(left + m_width, clipRight);
    const int y0 = std::max(top, clipTop), y1 = std::min(top + m_height, clipBottom);
    const std::uint32_t outline = outlineColor | 0xFF000000, text = textColor | 0xFF000000;
    for (int y = y0; y < y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y - top) * m_stride;
        const std::uint8_t* c = m_outline.data() + row;
        const std::uint8_t* a = m_text.data() + row;
        std::uint8_t* out = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t oc = c[x - left], tc = a[x - left];
            if ((oc | tc) == 0)
                continue;
            std::uint32_t p;
            std::memcpy(&p, out + 4 * x, 4);
            p = Over(text, Over(outline, p, oc), tc);
            std::memcpy(out + 4 * x, &p, 4);
        }
    }
}
