// Glyph images kept and added by hand against Cairo adding the same glyphs into an A8 plane: every
// byte equal, for the labels the screens show in both faces and several sizes, at positions
// between pixels (halves too, where rounding decides), where glyphs pile up (saturation) and
// where the plane's edges cut them, and after the kept images were let go.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <cairo.h>

#include "GlyphMasks.h"
#include "CairoFontFace.h"

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace glyph_masks_test {

namespace {

constexpr int kW = 300, kH = 48;

// The plane as Cairo leaves it after adding the glyphs into it.
void CairoAdd(cairo_scaled_font_t* font, const cairo_glyph_t* glyphs, int count, std::vector<std::uint8_t>& plane,
              int stride)
{
    cairo_surface_t* s = cairo_image_surface_create_for_data(plane.data(), CAIRO_FORMAT_A8, kW, kH, stride);
    cairo_t* cr = cairo_create(s);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_scaled_font(cr, font);
    cairo_show_glyphs(cr, glyphs, count);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
}

TEST(GlyphMasks, AddTheCoverageCairoAdds)
{
    const char* const labels[] = {"서울역", "을지로입구", "남대문시장", "여의도공원", "Gangnam Station 2",
                                  "세종대로 사거리", "(광화문 방면)", "A", "1", "출", "도"};
    const double offsets[][2] = {{0, 0}, {0.25, 0.75}, {0.5, 0.5}, {0.49, 0.51}, {-0.5, 2.5}, {0.75, 0.125}};
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, kW);
    GlyphMasks masks;
    for (const char* path : {"/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
                             "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"}) {
        CairoFontFace face(path);
        ASSERT_NE(face.get(), nullptr) << path << " (Debian package fonts-nanum)";
        for (const double size : {10.0, 12.0, 13.0, 16.0, 24.0}) {
            cairo_matrix_t scale, identity;
            cairo_matrix_init_scale(&scale, size, size);
            cairo_matrix_init_identity(&identity);
            cairo_font_options_t* options = cairo_font_options_create();
            cairo_scaled_font_t* font = cairo_scaled_font_create(face.get(), &scale, &identity, options);
            cairo_font_options_destroy(options);
            for (const char* label : labels) {
                for (const auto& [dx, dy] : offsets) {
                    // Across the plane, twice (the second run piles onto the first), and cut by
                    // the plane's left, top and right edges.
                    for (const auto& [x, y] : {std::pair{20.0, 30.0}, std::pair{-6.0, 8.0}, std::pair{kW - 30.0, 44.0}}) {
                        SCOPED_TRACE(testing::Message() << path << " " << size << " " << label << " at " << x + dx
                                                        << "," << y + dy);
                        cairo_glyph_t* glyphs = nullptr;
                        int count = 0;
                        ASSERT_EQ(cairo_scaled_font_text_to_glyphs(font, x + dx, y + dy, label, -1, &glyphs, &count,
                                                                   nullptr, nullptr, nullptr),
                                  CAIRO_STATUS_SUCCESS);
                        std::vector<std::uint8_t> want(static_cast<std::size_t>(stride) * kH, 0), got = want;
                        for (int pass = 0; pass < 2; ++pass) {
                            CairoAdd(font, glyphs, count, want, stride);
                            masks.Add(font, glyphs, count, got.data(), kW, kH, stride);
                        }
                        cairo_glyph_free(glyphs);
                        std::size_t first = 0;
                        while (first < want.size() && want[first] == got[first])
                            ++first;
                        ASSERT_EQ(first, want.size())
                            << "first differing pixel " << first % stride << "," << first / stride;
                    }
                }
            }
            cairo_scaled_font_destroy(font);
        }
        // Let go while the face still lives, as the engine does before freeing its faces.
        masks.Clear();
    }
}

} // namespace

} // namespace glyph_masks_test
