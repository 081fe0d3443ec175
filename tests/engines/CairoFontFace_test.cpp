// The fonts a screen's texts were drawn with, once nothing uses them: Cairo keeps them (with every
// glyph image and the face under them) until DropUnusedFonts lets go of them; a font still in use
// keeps its face and its glyphs.

#include <gtest/gtest.h>

#include <cstddef>

#include <cairo.h>

#include "CairoFontFace.h"
#include "support/HeapInUse.h"

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cairo_font_face_test {

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
const cairo_user_data_key_t kWatchKey{};

using navtest::HeapInUse;

// A screen's texts: every Hangul syllable that begins with ㄱ, at the sizes the screens use.
void DrawTexts(cairo_font_face_t* face)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 800, 64);
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, face);
    for (int size = 13; size <= 30; ++size) {
        cairo_set_font_size(cr, size);
        for (char16_t first = u'가'; first < u'가' + 21 * 28; first += 28) {
            char utf8[3 * 28 + 1] = {};
            int n = 0;
            for (char16_t c = first; c < first + 28; ++c) {
                utf8[n++] = static_cast<char>(0xE0 | (c >> 12));
                utf8[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                utf8[n++] = static_cast<char>(0x80 | (c & 0x3F));
            }
            cairo_move_to(cr, 0, 40);
            cairo_show_text(cr, utf8);
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST(CairoFontFace, FontsNoLongerUsedAreLetGoWithTheirGlyphsAndFace)
{
    CairoFontFace::DropUnusedFonts(); // what earlier tests left, and the blank fonts of the first drop
    const std::size_t before = HeapInUse();
    bool released = false;
    {
        CairoFontFace face(kFont);
        ASSERT_NE(face.get(), nullptr) << kFont << " (Debian package fonts-nanum)";
        ASSERT_EQ(cairo_font_face_set_user_data(face.get(), &kWatchKey, &released,
                                                [](void* flag) { *static_cast<bool*>(flag) = true; }),
                  CAIRO_STATUS_SUCCESS);
        DrawTexts(face.get());
        // A font still in use: the face's last user after the drop.
        cairo_matrix_t scale, identity;
        cairo_matrix_init_scale(&scale, 20, 20);
        cairo_matrix_init_identity(&identity);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_scaled_font_t* inUse = cairo_scaled_font_create(face.get(), &scale, &identity, options);
        cairo_font_options_destroy(options);
        face = CairoFontFace{};

        const std::size_t drawn = HeapInUse();
        ASSERT_GT(drawn, before + (1 << 20)) << "the glyph images of the texts drawn";
        EXPECT_FALSE(released) << "Cairo keeps the fonts let go of, and their face";

        CairoFontFace::DropUnusedFonts();
        EXPECT_FALSE(released) << "the font in use keeps its face";
        EXPECT_EQ(cairo_scaled_font_status(inUse), CAIRO_STATUS_SUCCESS);
        const std::size_t dropped = HeapInUse();
        EXPECT_LT(dropped, before + (drawn - before) / 4)
            << "the glyph images go back: " << before << " before, " << drawn << " drawn, " << dropped << " after";

        cairo_scaled_font_destroy(inUse);
    }
    CairoFontFace::DropUnusedFonts();
    EXPECT_TRUE(released) << "the face goes with its last font";
}

} // namespace

} // namespace cairo_font_face_test
