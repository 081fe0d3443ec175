// Opening and closing the engine, the typeface of the map labels, the open line and the clip.
#include "GraphicsEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "platform/DevicePath.h"

DWORD GraphicsEngine::Open(const GraphicsInitRecord* record)
{
    std::lock_guard lock(m_lock);
    if (!record || record->dwWidth != kWidth || record->dwHeight != kHeight)
        return 0;
    const char16_t* path = record->pFontPath ? record->pFontPath : record->szFontPath;
    return LoadLabelFace(path) ? 1 : 0;
}

void GraphicsEngine::Close()
{
    std::lock_guard lock(m_lock);
    DropLabelFace();
    if (m_dragImage) {
        cairo_surface_destroy(m_dragImage);
        m_dragImage = nullptr;
    }
}

int GraphicsEngine::ReloadFonts(const char16_t* fontPath)
{
    std::lock_guard lock(m_lock);
    return LoadLabelFace(fontPath);
}

// A font file the engine cannot read leaves the face it had.
int GraphicsEngine::LoadLabelFace(const char16_t* fontPath)
{
    if (!fontPath || !fontPath[0])
        return 0;
    FT_Face face = nullptr;
    FontFile file(ToHostPath(fontPath));
    if (!file || FT_New_Memory_Face(static_cast<FT_Library>(m_ftLibrary), file.Data(),
                                    static_cast<FT_Long>(file.Size()), 0, &face) != 0)
        return 0;
    DropLabelFace();
    m_labelFace = face;
    m_labelFile = std::move(file);
    m_labelPath = fontPath;
    return 1;
}

const char16_t* GraphicsEngine::LabelFontPath()
{
    std::lock_guard lock(m_lock);
    return m_labelFace ? m_labelPath.c_str() : nullptr;
}

// The outlined texts' glyph images first: they hold their fonts, which then go with the others.
void GraphicsEngine::DropUnusedFonts()
{
    std::lock_guard lock(m_lock);
    m_glyphMasks.Clear();
    CairoFontFace::DropUnusedFonts();
}

void GraphicsEngine::DropLabelFace()
{
    if (m_labelFace)
        FT_Done_Face(static_cast<FT_Face>(m_labelFace));
    m_labelFace = nullptr;
    m_labelFile = FontFile();
    m_labelPath.clear();
}

void GraphicsEngine::DrawPolylineEx(const GPoint16* points, int count, int flags)
{
    StrokeLine(points, count, (flags & 1) != 0);
}

void GraphicsEngine::DrawRoutePreview(RECT* previous, int left, int top, int right, int bottom)
{
    std::lock_guard lock(m_lock);
    if (previous)
        *previous = m_clip;
    m_clip = {std::max(left, 0), std::max(top, 0), std::min(right, kWidth), std::min(bottom, kHeight)};
    ApplyClip();
}

void GraphicsEngine::ApplyClip()
{
    cairo_reset_clip(m_cr);
    const int width = std::max(0, static_cast<int>(m_clip.right - m_clip.left));
    const int height = std::max(0, static_cast<int>(m_clip.bottom - m_clip.top));
    cairo_rectangle(m_cr, m_clip.left, m_clip.top, width, height);
    cairo_clip(m_cr);
}

void GraphicsEngine::SetClipRect(const RECT* rect)
{
    std::lock_guard lock(m_lock);
    if (rect)
        m_clip = {std::max(rect->left, 0), std::max(rect->top, 0), std::min(rect->right, kWidth),
                  std::min(rect->bottom, kHeight)};
    else
        m_clip = {0, 0, kWidth, kHeight};
    ApplyClip();
}

void GraphicsEngine::SetDrawMode(int mode)
{
    std::lock_guard lock(m_lock);
    if (m_dragImage) {
        cairo_surface_destroy(m_dragImage);
        m_dragImage = nullptr;
    }
    if (mode != 1)
        return;
    cairo_surface_flush(m_surface);
    m_dragImage = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(m_dragImage);
    cairo_set_source_surface(cr, m_surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
}

void GraphicsEngine::DrawDragImage(int dx, int dy)
{
    std::lock_guard lock(m_lock);
    if (!m_dragImage)
        return;
    ApplyColor();
    cairo_paint(m_cr);
    cairo_set_source_surface(m_cr, m_dragImage, dx, dy);
    cairo_paint(m_cr);
    ApplyColor();
}

BOOL GraphicsEngine::BlitToDC(HDC hdc, int x, int y, int width, int height)
{
    std::lock_guard lock(m_lock);
    if (!hdc)
        return FALSE;
    BeforeGdi();
    // Cairo fills the unused byte of each pixel; the keyed copy compares whole pixels, so the byte
    // is cleared in the rectangle first (Cairo ignores it).
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + width, kWidth), bottom = std::min(y + height, kHeight);
    unsigned char* data = cairo_image_surface_get_data(m_surface);
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column)
            data[(row * kWidth + column) * 4 + 3] = 0;
    const BOOL done = TransparentImage(hdc, x, y, width, height, m_dc, x, y, width, height, RGB(0x99, 0x00, 0xFF));
    AfterGdi();
    return done;
}

void GraphicsEngine::DrawTextAt(const char16_t* text, int x, int y)
{
    std::lock_guard lock(m_lock);
    if (!text || !*text)
        return;
    DrawTextOn(m_cr, text, x, y, kWidth, kHeight, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
    ApplyColor();
}

void GraphicsEngine::DrawEllipse(int x, int y, int width, int height, int segments)
{
    std::lock_guard lock(m_lock);
    if (width <= 0 || height <= 0 || segments < 3)
        return;
    ApplyColor();
    cairo_new_path(m_cr);
    for (int i = 0; i < segments; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / segments;
        cairo_line_to(m_cr, x + width / 2.0 * std::cos(a), y + height / 2.0 * std::sin(a));
    }
    cairo_close_path(m_cr);
    cairo_fill(m_cr);
}

void GraphicsEngine::DrawLines(const GPoint16* points, int count)
{
    std::lock_guard lock(m_lock);
    if (!points || count < 2)
        return;
    ApplyColor();
    cairo_set_line_width(m_cr, m_lineWidth);
    cairo_new_path(m_cr);
    for (int i = 0; i + 1 < count; i += 2) {
        cairo_move_to(m_cr, points[i].x + 0.5, points[i].y + 0.5);
        cairo_line_to(m_cr, points[i + 1].x + 0.5, points[i + 1].y + 0.5);
    }
    cairo_stroke(m_cr);
}

HDC GraphicsEngine::GetDrawDC()
{
    std::lock_guard lock(m_lock);
    // Cairo draws straight into the shared pixels and keeps no copy of them, so GDI may draw
    // between the engine's calls once Cairo's pending work is out.
    BeforeGdi();
    AfterGdi();
    return m_dc;
}

void GraphicsEngine::SetTarget(int, int)
{
    // The screen surface is the only target.
}

void GraphicsEngine::DrawBitmapEx(const void* bits, int bitCount, const BITMAPINFOHEADER* header, int x, int y,
                                  int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight, int)
{
    std::lock_guard lock(m_lock);
    if (!bits || !header || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return;
    if (bitCount != 16 && bitCount != 24 && bitCount != 32)
        return;
    BITMAPINFO info{};
    info.bmiHeader = *header;
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biBitCount = static_cast<WORD>(bitCount);
    info.bmiHeader.biCompression = BI_RGB;
    BeforeGdi();
    StretchDIBits(m_dc, x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, bits, &info, DIB_RGB_COLORS, SRCCOPY);
    AfterGdi();
}
