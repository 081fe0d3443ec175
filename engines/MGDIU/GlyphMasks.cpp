#include "GlyphMasks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A glyph's position rounded as Cairo rounds it for its image compositor: halves go up.
int Round(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

// Room around a glyph's ink for anti-aliasing and hinting, which may reach past the extents.
constexpr int kPad = 4;

} // namespace

GlyphMasks::~GlyphMasks()
{
    Clear();
}

void GlyphMasks::Clear()
{
    m_masks.clear();
    for (cairo_scaled_font_t* font : m_fonts)
        cairo_scaled_font_destroy(font);
    m_fonts.clear();
}

// Cairo draws the glyph alone at a whole-pixel origin into a cleared plane: its image lands where
// it lands for any position, shifted by the rounded position.
const GlyphMasks::Mask& GlyphMasks::Get(cairo_scaled_font_t* font, unsigned long index)
{
    const auto key = std::make_pair(font, index);
    if (auto it = m_masks.find(key); it != m_masks.end())
        return it->second;
    if (m_masks.size() >= kMaxGlyphs)
        Clear();
    if (std::find(m_fonts.begin(), m_fonts.end(), font) == m_fonts.end())
        m_fonts.push_back(cairo_scaled_font_reference(font));
    cairo_glyph_t glyph{index, 0, 0};
    cairo_text_extents_t ink;
    cairo_scaled_font_glyph_extents(font, &glyph, 1, &ink);
    Mask mask;
    const int originX = static_cast<int>(std::ceil(-ink.x_bearing)) + kPad;
    const int originY = static_cast<int>(std::ceil(-ink.y_bearing)) + kPad;
    mask.width = static_cast<int>(std::ceil(ink.width)) + 2 * kPad + 1;
    mask.height = static_cast<int>(std::ceil(ink.height)) + 2 * kPad + 1;
    mask.left = -originX;
    mask.top = -originY;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, mask.width, mask.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_scaled_font(cr, font);
    glyph.x = originX;
    glyph.y = originY;
    cairo_show_glyphs(cr, &glyph, 1);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Kept: the rows and columns that hold any coverage (none for a space).
    int x0 = mask.width, x1 = 0, y0 = mask.height, y1 = 0;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (data[y * stride + x]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y + 1);
            }
    if (x0 >= x1) {
        x0 = x1 = y0 = y1 = 0;
    }
    mask.left += x0;
    mask.top += y0;
    // Rows of whole 16-byte steps: the columns past the glyph add nothing.
    mask.width = (x1 - x0 + 15) & ~15;
    mask.height = y1 - y0;
    mask.coverage.assign(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height), 0);
    for (int y = 0; y < mask.height; ++y)
        std::memcpy(mask.coverage.data() + static_cast<std::size_t>(y) * mask.width, data + (y0 + y) * stride + x0,
                    static_cast<std::size_t>(x1 - x0));
    cairo_surface_destroy(surface);
    return m_masks.emplace(key, std::move(mask)).first->second;
}

void GlyphMasks::Add(cairo_scaled_font_t* font, const cairo_glyph_t* glyphs, int count, std::uint8_t* plane,
                     int width, int height, int stride)
{
    for (int i = 0; i < count; ++i) {
        const Mask& m = Get(font, glyphs[i].index);
        const int left = Round(glyphs[i].x) + m.left, top = Round(glyphs[i].y) + m.top;
        const int x0 = std::max(left, 0), x1 = std::min(left + m.width, width);
        const int y0 = std::max(top, 0), y1 = std::min(top + m.height, height);
        for (int y = y0; y < y1; ++y) {
            std::uint8_t* out = plane + static_cast<std::ptrdiff_t>(y) * stride;
            const std::uint8_t* in = m.coverage.data() + static_cast<std::size_t>(y - top) * m.width - left;
            int x = x0;
#if defined(__SSE2__)
            for (; x + 16 <= x1; x += 16) {
                const __m128i sum = _mm_adds_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x)),
                                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), sum);
            }
#endif
            for (; x < x1; ++x)
                out[x] = static_cast<std::uint8_t>(std::min(255, out[x] + in[x]));
        }
    }
}
