// Opening and closing the engine, the typeface of the map labels, the open line and the clip.
#include "GraphicsEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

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
    const std::string host = ToHostPath(fontPath);
    if (FT_New_Face(static_cast<FT_Library>(m_ftLibrary), host.c_str(), 0, &face) != 0)
        return 0;
    DropLabelFace();
    m_labelFace = face;
    return 1;
}

void GraphicsEngine::DropLabelFace()
{
    if (m_labelFace)
        FT_Done_Face(static_cast<FT_Face>(m_labelFace));
    m_labelFace = nullptr;
}

void GraphicsEngine::DrawPolylineEx(const GPoint16* points, int count, int flags)
{
    std::lock_guard lock(m_lock);
    if (!points || count < 2)
        return;
    ApplyColor();
    cairo_set_line_width(m_cr, m_lineWidth);
    cairo_set_line_join(m_cr, (flags & 1) ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    cairo_new_path(m_cr);
    for (int i = 0; i < count; ++i)
        cairo_line_to(m_cr, points[i].x + 0.5, points[i].y + 0.5);
    cairo_stroke(m_cr);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
}

void GraphicsEngine::DrawRoutePreview(RECT* previous, int left, int top, int right, int bottom)
{
    std::lock_guard lock(m_lock);
    if (previous)
        *previous = m_clip;
    m_clip = {std::max(left, 0), std::max(top, 0), std::min(right, kWidth), std::min(bottom, kHeight)};
    cairo_reset_clip(m_cr);
    if (m_clip.right > m_clip.left && m_clip.bottom > m_clip.top) {
        cairo_rectangle(m_cr, m_clip.left, m_clip.top, m_clip.right - m_clip.left, m_clip.bottom - m_clip.top);
        cairo_clip(m_cr);
    } else {
        cairo_rectangle(m_cr, 0, 0, 0, 0);
        cairo_clip(m_cr);
    }
}
