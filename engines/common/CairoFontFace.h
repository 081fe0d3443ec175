#pragma once
// A Cairo font face over a font file, made over a FreeType face with a FreeType library of its own.
// The FreeType face lives as long as Cairo holds the font face, not as long as this object: Cairo
// keeps font faces in its caches after their last user and finds them again by the FreeType face's
// address, so a face freed any earlier would leave Cairo drawing with a freed face, or handing the
// glyphs it cached for this one to a face opened later at the same address.

#include <cairo.h>

class CairoFontFace {
public:
    CairoFontFace() = default;
    // Over the font file at path (on the host); null when the file cannot be read.
    explicit CairoFontFace(const char* path);
    ~CairoFontFace();
    CairoFontFace(CairoFontFace&& other) noexcept;
    CairoFontFace& operator=(CairoFontFace&& other) noexcept;
    CairoFontFace(const CairoFontFace&) = delete;
    CairoFontFace& operator=(const CairoFontFace&) = delete;

    // This object's reference, or null; whoever keeps the font face longer takes a reference of
    // its own.
    cairo_font_face_t* get() const { return m_face; }

    // Frees the scaled fonts that Cairo keeps after their last user, with every glyph image drawn
    // in each, and the font faces only they still held. Cairo keeps the last 256 such fonts (and
    // the one made last) in case they are asked for again and has no call to let go of them: a
    // screen's texts at a dozen sizes in two faces left some 3 MB of glyph images behind. They go
    // when that many other fonts are let go after them, so this makes and lets go of as many fonts
    // of a face that draws nothing (their few kilobytes each are what stays, whatever was drawn).
    // The fonts in use keep their glyphs. Any thread; about 2 ms.
    static void DropUnusedFonts();

private:
    cairo_font_face_t* m_face = nullptr;
};
