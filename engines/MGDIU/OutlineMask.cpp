#include "OutlineMask.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// a × b / 255 for 8-bit fractions, rounded as the compositing of the pixels is.
// Sixteen bits hold every step (255 × 255 + 128 + 254 < 65536), so it runs in 16-bit lanes.
inline std::uint8_t Mul(std::uint8_t a, std::uint8_t b)
{
    const std::uint16_t t = static_cast<std::uint16_t>(a * b + 0x80);
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>((t >> 8) + t) >> 8);
}

// colour × m + pixel × (255 - m), divided by 255 once, for each byte of a pixel: two bytes at a
// time in 16-bit fields (the sum fits 16 bits). An opaque colour drawn over the pixel through
// coverage m.
inline std::uint32_t Blend(std::uint32_t color, std::uint32_t pixel, std::uint32_t m)
{
    std::uint32_t lo = (color & 0x00FF00FF) * m + (pixel & 0x00FF00FF) * (255 - m) + 0x00800080;
    lo = ((lo + ((lo >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    std::uint32_t hi = ((color >> 8) & 0x00FF00FF) * m + ((pixel >> 8) & 0x00FF00FF) * (255 - m) + 0x00800080;
    hi = (hi + ((hi >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    return lo | hi;
}

#if defined(__SSE2__)
// Blend on eight 16-bit lanes.
inline __m128i Blend16(__m128i color, __m128i pixel, __m128i m, __m128i full)
{
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(color, m), _mm_mullo_epi16(pixel, _mm_sub_epi16(full, m)));
    const __m128i t = _mm_add_epi16(sum, _mm_set1_epi16(0x80));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four pixels at once: two pixels per register in 16-bit lanes, the coverages spread over the
// four bytes of their pixel. A colour drawn through no coverage leaves the pixel, through full
// coverage it is the colour itself: those blends are left out (inside the strokes, the outline's
// solid ring around them, the outline's edge beside no text).
inline void Over4(std::uint8_t* out, std::uint32_t outlineCoverage, std::uint32_t textCoverage, __m128i outline,
                  __m128i text)
{
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const auto spread = [&](std::uint32_t coverage, __m128i& low, __m128i& high) {
        __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(coverage)), zero);
        c = _mm_unpacklo_epi16(c, c);
        low = _mm_unpacklo_epi32(c, c);
        high = _mm_unpackhi_epi32(c, c);
    };
    __m128i lo, hi;
    if (textCoverage == 0xFFFFFFFFu) {
        lo = hi = text;
    } else {
        if (outlineCoverage == 0xFFFFFFFFu) {
            lo = hi = outline;
        } else {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
            lo = _mm_unpacklo_epi8(p, zero);
            hi = _mm_unpackhi_epi8(p, zero);
            if (outlineCoverage != 0) {
                __m128i cl, ch;
                spread(outlineCoverage, cl, ch);
                lo = Blend16(outline, lo, cl, full);
                hi = Blend16(outline, hi, ch, full);
            }
        }
        if (textCoverage != 0) {
            __m128i tl, th;
            spread(textCoverage, tl, th);
            lo = Blend16(text, lo, tl, full);
            hi = Blend16(text, hi, th, full);
        }
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(lo, hi));
}
#endif

}  // namespace

bool OutlineMask::Reset(int width, int height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    bool moved = false;
    if (m_width > m_stride || m_height > m_capacityHeight) {
        // Room for a long line of large text, so that the storage rarely moves.
        m_stride = (std::max(m_width, std::max(m_stride, 512)) + 3) & ~3;
        m_capacityHeight = std::max(m_height, std::max(m_capacityHeight, 96));
        const std::size_t bytes = static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(m_capacityHeight);
        m_text.assign(bytes, 0);
        m_outline.resize(bytes);
        m_sides.resize(bytes);
        m_rows.resize(bytes);
        moved = true;
    }
    for (int y = 0; y < m_height; ++y)
        std::memset(m_text.data() + static_cast<std::size_t>(y) * m_stride, 0, static_cast<std::size_t>(m_width));
    return moved;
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
    if (w < 3 || h < 3) {
        for (int y = 0; y < h; ++y)
            std::memset(m_outline.data() + static_cast<std::size_t>(y) * stride, 0, static_cast<std::size_t>(w));
        return;
    }
    // The border gets no outline; the rest is written below.
    std::memset(m_outline.data(), 0, static_cast<std::size_t>(w));
    std::memset(m_outline.data() + static_cast<std::size_t>(h - 1) * stride, 0, static_cast<std::size_t>(w));
    for (int y = 1; y < h - 1; ++y) {
        m_outline[static_cast<std::size_t>(y) * stride] = 0;
        m_outline[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(w - 1)] = 0;
    }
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
        int x = x0;
#if defined(__SSE2__)
        const __m128i outline4 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(outline)), _mm_setzero_si128());
        const __m128i text4 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(text)), _mm_setzero_si128());
        for (; x + 4 <= x1; x += 4) {
            std::uint32_t oc, tc;
            std::memcpy(&oc, c + (x - left), 4);
            std::memcpy(&tc, a + (x - left), 4);
            if ((oc | tc) != 0)
                Over4(out + 4 * x, oc, tc, outline4, text4);
        }
#endif
        for (; x < x1; ++x) {
            const std::uint32_t oc = c[x - left], tc = a[x - left];
            if ((oc | tc) == 0)
                continue;
            std::uint32_t p;
            std::memcpy(&p, out + 4 * x, 4);
            p = Blend(text, Blend(outline, p, oc), tc);
            std::memcpy(out + 4 * x, &p, 4);
        }
    }
}
