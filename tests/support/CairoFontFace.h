#pragma once
// A Cairo font face over a font file, for tests that draw with Cairo and FreeType themselves. The
// FreeType face (with a library of its own) goes when Cairo lets go of the font face, not when the
// test ends: Cairo keeps font faces in its caches after their last user and finds them again by the
// FreeType face's address, so a face freed at once would leave a later test's face, opened at the
// same address, drawing with the glyphs cached for this one. Header only: the programs that use it
// link Cairo and FreeType.

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

class CairoFontFace {
public:
    explicit CairoFontFace(const char* path)
    {
        auto* font = new Font;
        if (FT_Init_FreeType(&font->library) != 0 || FT_New_Face(font->library, path, 0, &font->face) != 0) {
            Release(font);
            return;
        }
        m_face = cairo_ft_font_face_create_for_ft_face(font->face, 0);
        if (cairo_font_face_set_user_data(m_face, &kKey, font, Release) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(m_face);
            m_face = nullptr;
            Release(font);
        }
    }
    ~CairoFontFace()
    {
        if (m_face)
            cairo_font_face_destroy(m_face);
    }
    CairoFontFace(const CairoFontFace&) = delete;
    CairoFontFace& operator=(const CairoFontFace&) = delete;

    // Null when the file could not be read.
    cairo_font_face_t* get() const { return m_face; }

private:
    struct Font {
        FT_Library library = nullptr;
        FT_Face face = nullptr;
    };
    static void Release(void* data)
    {
        auto* font = static_cast<Font*>(data);
        if (font->face)
            FT_Done_Face(font->face);
        if (font->library)
            FT_Done_FreeType(font->library);
        delete font;
    }
    static inline const cairo_user_data_key_t kKey{};

    cairo_font_face_t* m_face = nullptr;
};
