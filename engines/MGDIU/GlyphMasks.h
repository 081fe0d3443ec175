#pragma once
// The coverage of a line's glyphs added into an 8-bit plane, as Cairo adds it (cairo_show_glyphs
// with CAIRO_OPERATOR_ADD on an A8 image of the plane): each glyph's image, put at its position
// rounded to whole pixels, added with saturation. Each glyph's image is made once per font by
// Cairo itself and kept, so a label costs its additions only.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <cairo.h>

class GlyphMasks {
public:
    GlyphMasks() = default;
    ~GlyphMasks();
    GlyphMasks(const GlyphMasks&) = delete;
    GlyphMasks& operator=(const GlyphMasks&) = delete;

    // Adds glyphs of font (positions in the plane's pixels) into plane: width × height bytes,
    // rows stride apart; what falls outside is left out.
    void Add(cairo_scaled_font_t* font, const cairo_glyph_t* glyphs, int count, std::uint8_t* plane, int width,
             int height, int stride);

    // Lets go of every image and font (before the fonts' faces are freed).
    void Clear();

    // Glyph images kept at most, over all fonts; past it they are all let go and made again.
    static constexpr std::size_t kMaxGlyphs = 2048;

private:
    struct Mask {
        int left = 0, top = 0; // the image's corner against the glyph's rounded position
        int width = 0, height = 0;
        std::vector<std::uint8_t> coverage;
    };
    const Mask& Get(cairo_scaled_font_t* font, unsigned long index);

    std::map<std::pair<cairo_scaled_font_t*, unsigned long>, Mask> m_masks;
    std::vector<cairo_scaled_font_t*> m_fonts; // each held (referenced) while its images are kept
};
