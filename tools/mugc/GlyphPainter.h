#pragma once
// Draws text and icons into 24-bit pictures through FreeType: captions in the design's typeface
// (Nanum Gothic Bold from fonts-nanum) and icons from the Material Design icon font
// (fonts-material-design-icons-iconfont), both anti-aliased onto the face below them. Fonts are
// opened once per process and kept.

#include <cstdint>
#include <string>

#include "platform/Types.h"

// A 24-bit picture in memory: rows of blue, green, red bytes, row y at bits + y * stride (a
// negative stride walks a bottom-up picture).
struct GlyphSurface {
    std::uint8_t* bits = nullptr;
    long stride = 0;
    int width = 0;
    int height = 0;
};

// The pixels a run of glyphs covers, relative to the pen's start on the baseline (y grows down).
struct InkBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

class GlyphPainter {
public:
    // The caption typeface and the icon font.
    static GlyphPainter& Caption();
    static GlyphPainter& Icons();

    explicit GlyphPainter(std::string fontFile);
    ~GlyphPainter();
    GlyphPainter(const GlyphPainter&) = delete;
    GlyphPainter& operator=(const GlyphPainter&) = delete;

    // false with a message when the font cannot be opened or lacks a glyph of the text.
    bool Measure(const std::u32string& text, int pixelSize, InkBox* ink, std::string* error);
    // Draws the text with its ink box's top-left corner at (x, y), blended into the surface in
    // colour; pixels outside the surface are dropped.
    bool Draw(GlyphSurface& surface, const std::u32string& text, int pixelSize, int x, int y, COLORREF colour,
              std::string* error);

private:
    bool Open(std::string* error);
    template <typename Visit> bool Walk(const std::u32string& text, int pixelSize, Visit visit, std::string* error);

    std::string m_file;
    void* m_library = nullptr;
    void* m_face = nullptr;
};
