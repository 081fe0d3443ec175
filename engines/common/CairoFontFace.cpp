#include "CairoFontFace.h"
#include "platform/shared/FontFile.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <utility>

namespace {

// What the font face's user data holds, freed when Cairo lets go of the font face.
struct FtFont {
    FontFile file; // the face reads from it: let go after the face
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};
const cairo_user_data_key_t kFtFontKey{};

void ReleaseFtFont(void* data)
{
    auto* font = static_cast<FtFont*>(data);
    if (font->face)
        FT_Done_Face(font->face);
    if (font->library)
        FT_Done_FreeType(font->library);
    delete font;
}

} // namespace

CairoFontFace::CairoFontFace(const char* path)
{
    auto* font = new FtFont;
    font->file = FontFile(path);
    if (!font->file || FT_Init_FreeType(&font->library) != 0 ||
        FT_New_Memory_Face(font->library, font->file.Data(), static_cast<FT_Long>(font->file.Size()), 0,
                           &font->face) != 0) {
        ReleaseFtFont(font);
        return;
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(font->face, 0);
    if (cairo_font_face_set_user_data(face, &kFtFontKey, font, ReleaseFtFont) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        ReleaseFtFont(font);
        return;
    }
    m_face = face;
}

CairoFontFace::~CairoFontFace()
{
    if (m_face)
        cairo_font_face_destroy(m_face);
}

CairoFontFace::CairoFontFace(CairoFontFace&& other) noexcept : m_face(std::exchange(other.m_face, nullptr)) {}

CairoFontFace& CairoFontFace::operator=(CairoFontFace&& other) noexcept
{
    if (this != &other) {
        if (m_face)
            cairo_font_face_destroy(m_face);
        m_face = std::exchange(other.m_face, nullptr);
    }
    return *this;
}

void CairoFontFace::DropUnusedFonts()
{
    constexpr int kHeldOver = 256 + 1; // Cairo's fonts held over, and the one made last
    cairo_font_face_t* blank = cairo_user_font_face_create();
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    // A new face each time: the fonts of the last drop's face would be found again, not made.
    for (int size = 1; size <= kHeldOver; ++size) {
        cairo_matrix_t matrix;
        cairo_matrix_init_scale(&matrix, size, size);
        cairo_scaled_font_destroy(cairo_scaled_font_create(blank, &matrix, &identity, options));
    }
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(blank);
}
