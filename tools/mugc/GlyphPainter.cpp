#include "GlyphPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>

GlyphPainter& GlyphPainter::Caption()
{
    static GlyphPainter painter(NAV_CAPTION_FONT);
    return painter;
}

GlyphPainter& GlyphPainter::Icons()
{
    static GlyphPainter painter(NAV_ICON_FONT);
    return painter;
}

GlyphPainter::GlyphPainter(std::string fontFile) : m_file(std::move(fontFile)) {}

GlyphPainter::~GlyphPainter()
{
    if (m_face)
        FT_Done_Face(static_cast<FT_Face>(m_face));
    if (m_library)
        FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

bool GlyphPainter::Open(std::string* error)
{
    if (m_face)
        return true;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, m_file.c_str(), 0, &face) != 0) {
        if (library)
            FT_Done_FreeType(library);
        if (error)
            *error = "cannot open the font " + m_file;
        return false;
    }
    m_library = library;
    m_face = face;
    return true;
}

// Renders each glyph in turn and hands the visitor its bitmap and its top-left pixel relative to
// the pen's start on the baseline.
template <typename Visit>
bool GlyphPainter::Walk(const std::u32string& text, int pixelSize, Visit visit, std::string* error)
{
    if (!Open(error))
        return false;
    auto face = static_cast<FT_Face>(m_face);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        if (error)
            *error = "cannot size the font " + m_file;
        return false;
    }
    long pen = 0;
    for (char32_t c : text) {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        if (index == 0 && c != U' ') {
            if (error)
                *error = "the font " + m_file + " has no glyph U+" + std::to_string(static_cast<unsigned>(c));
            return false;
        }
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
            if (error)
                *error = "cannot render a glyph of " + m_file;
            return false;
        }
        const FT_GlyphSlot g = face->glyph;
        visit(g->bitmap, static_cast<int>(pen) + g->bitmap_left, -g->bitmap_top);
        pen += g->advance.x >> 6;
    }
    return true;
}

bool GlyphPainter::Measure(const std::u32string& text, int pixelSize, InkBox* ink, std::string* error)
{
    InkBox box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    const bool ok = Walk(
        text, pixelSize,
        [&](const FT_Bitmap& b, int x, int y) {
            // The box of the pixels actually inked, not of the bitmap's margins.
            for (unsigned r = 0; r < b.rows; ++r)
                for (unsigned c = 0; c < b.width; ++c)
                    if (b.buffer[r * b.pitch + c] != 0) {
                        box.left = std::min(box.left, x + static_cast<int>(c));
                        box.right = std::max(box.right, x + static_cast<int>(c) + 1);
                        box.top = std::min(box.top, y + static_cast<int>(r));
                        box.bottom = std::max(box.bottom, y + static_cast<int>(r) + 1);
                    }
        },
        error);
    if (!ok)
        return false;
    if (box.left > box.right)
        box = InkBox{};
    *ink = box;
    return true;
}

bool GlyphPainter::Draw(GlyphSurface& s, const std::u32string& text, int pixelSize, int x, int y, COLORREF colour,
                        std::string* error)
{
    InkBox ink;
    if (!Measure(text, pixelSize, &ink, error))
        return false;
    const int ox = x - ink.left, oy = y - ink.top;
    const int cr = GetRValue(colour), cg = GetGValue(colour), cb = GetBValue(colour);
    return Walk(
        text, pixelSize,
        [&](const FT_Bitmap& b, int gx, int gy) {
            for (unsigned r = 0; r < b.rows; ++r) {
                const int py = oy + gy + static_cast<int>(r);
                if (py < 0 || py >= s.height)
                    continue;
                std::uint8_t* row = s.bits + py * s.stride;
                for (unsigned c = 0; c < b.width; ++c) {
                    const int px = ox + gx + static_cast<int>(c);
                    const int a = b.buffer[r * b.pitch + c];
                    if (px < 0 || px >= s.width || a == 0)
                        continue;
                    std::uint8_t* p = row + px * 3;
                    p[0] = static_cast<std::uint8_t>((cb * a + p[0] * (255 - a)) / 255);
                    p[1] = static_cast<std::uint8_t>((cg * a + p[1] * (255 - a)) / 255);
                    p[2] = static_cast<std::uint8_t>((cr * a + p[2] * (255 - a)) / 255);
                }
            }
        },
        error);
}
