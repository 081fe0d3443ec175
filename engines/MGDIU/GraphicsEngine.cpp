#include "GraphicsEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Texture.h"
#include "base/mFile.h"
#include "platform/PixelRows.h"
#include "platform/Text.h"

namespace {

// Font kind 0 is the regular face, 1 the bold one (the kind almost every caller uses).
const char* const kFontFiles[2] = {"/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
                                   "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"};

// The text up to its terminator or count units, whichever comes first; with a count the text need
// not be terminated, and nothing at or past the count is read.
std::string Utf8(const char16_t* text, int count)
{
    if (!text)
        return {};
    if (count < 0)
        return Utf16ToUtf8(text);
    int length = 0;
    while (length < count && text[length])
        ++length;
    return Utf16ToUtf8(std::u16string_view(text, static_cast<std::size_t>(length)));
}

void SetSource(cairo_t* cr, COLORREF c)
{
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// A colour as a 32-bit pixel value 0x00RRGGBB.
std::uint32_t Rgb(COLORREF c)
{
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

void PolygonPath(cairo_t* cr, const GPoint16* points, int count, double offset)
{
    cairo_new_path(cr);
    for (int i = 0; i < count; ++i)
        cairo_line_to(cr, points[i].x + offset, points[i].y + offset);
    cairo_close_path(cr);
}

}  // namespace

// The polygon's area in the drawing colour; nothing for fewer than three points.
void GraphicsEngine::FillArea(const GPoint16* points, int count)
{
    std::lock_guard lock(m_lock);
    if (!points || count < 3)
        return;
    ApplyColor();
    PolygonPath(m_cr, points, count, 0);
    cairo_fill(m_cr);
}

// The polygon's outline, through the middle of its pixels; nothing for fewer than two points.
void GraphicsEngine::StrokeOutline(const GPoint16* points, int count, double width)
{
    std::lock_guard lock(m_lock);
    if (!points || count < 2)
        return;
    ApplyColor();
    cairo_set_line_width(m_cr, width);
    PolygonPath(m_cr, points, count, 0.5);
    cairo_stroke(m_cr);
}

// An open line through the points at the line width, its corners joined as asked; the join goes
// back to mitred afterwards.
void GraphicsEngine::StrokeLine(const GPoint16* points, int count, bool roundJoins)
{
    std::lock_guard lock(m_lock);
    if (!points || count < 2)
        return;
    ApplyColor();
    cairo_set_line_width(m_cr, m_lineWidth);
    cairo_set_line_join(m_cr, roundJoins ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    cairo_new_path(m_cr);
    for (int i = 0; i < count; ++i)
        cairo_line_to(m_cr, points[i].x + 0.5, points[i].y + 0.5);
    cairo_stroke(m_cr);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
}

GraphicsEngine* GraphicsEngine::Create(std::string* error)
{
    auto* e = new GraphicsEngine();
    auto fail = [&](const std::string& why) -> GraphicsEngine* {
        if (error)
            *error = why;
        delete e;
        return nullptr;
    };
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return fail("FreeType cannot start");
    e->m_ftLibrary = library;
    for (int i = 0; i < 2; ++i) {
        e->m_faces[i] = CairoFontFace(kFontFiles[i]);
        if (!e->m_faces[i].get())
            return fail(std::string("font missing: ") + kFontFiles[i] + " (Debian package fonts-nanum)");
    }

    BITMAPINFO info{};
    info.bmiHeader = {40, kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    e->m_dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!e->m_dib || !bits)
        return fail("drawing surface cannot be made");
    e->m_bits = bits;
    e->m_info = info;
    e->m_dc = CreateCompatibleDC(nullptr);
    e->m_oldBitmap = SelectObject(e->m_dc, e->m_dib);
    // A 32-bit top-down DIB is laid out as Cairo's RGB24: blue, green, red, unused.
    e->m_surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(bits), CAIRO_FORMAT_RGB24, kWidth,
                                                       kHeight, kWidth * 4);
    e->m_cr = cairo_create(e->m_surface);
    e->ApplyFont();
    return e;
}

GraphicsEngine::~GraphicsEngine()
{
    for (auto& t : m_textures)
        cairo_surface_destroy(t.second);
    m_glyphMasks.Clear();
    if (m_cr)
        cairo_destroy(m_cr);
    if (m_surface)
        cairo_surface_destroy(m_surface);
    if (m_dc) {
        SelectObject(m_dc, m_oldBitmap);
        DeleteDC(m_dc);
    }
    if (m_dib)
        DeleteObject(m_dib);
    DropLabelFace();
    if (m_dragImage)
        cairo_surface_destroy(m_dragImage);
    if (m_ftLibrary)
        FT_Done_FreeType(static_cast<FT_Library>(m_ftLibrary));
}

void GraphicsEngine::ApplyFont()
{
    cairo_set_font_face(m_cr, m_faces[m_fontKind == 0 ? 0 : 1].get());
    cairo_set_font_size(m_cr, m_fontSize);
}

void GraphicsEngine::ApplyColor()
{
    cairo_set_source_rgba(m_cr, m_color[0], m_color[1], m_color[2], m_color[3]);
}

void GraphicsEngine::SetFont(int fontKind)
{
    std::lock_guard lock(m_lock);
    m_fontKind = fontKind;
    ApplyFont();
}

void GraphicsEngine::SetFontSize(int size)
{
    std::lock_guard lock(m_lock);
    m_fontSize = size > 0 ? size : 1;
    ApplyFont();
}

void GraphicsEngine::SetTextColor(COLORREF color)
{
    std::lock_guard lock(m_lock);
    m_textColor = color;
}

void GraphicsEngine::SetTextOutlineColor(COLORREF color)
{
    std::lock_guard lock(m_lock);
    m_outlineColor = color;
}

void GraphicsEngine::SetTextBackColor(COLORREF color)
{
    std::lock_guard lock(m_lock);
    m_backColor = color;
}

int GraphicsEngine::TextWidthUtf8(const std::string& text)
{
    if (text.empty())
        return 0;
    cairo_text_extents_t extents;
    cairo_text_extents(m_cr, text.c_str(), &extents);
    return static_cast<int>(std::lround(extents.x_advance));
}

int GraphicsEngine::GetTextWidth(const char16_t* text, int count)
{
    std::lock_guard lock(m_lock);
    return TextWidthUtf8(Utf8(text, count));
}

int GraphicsEngine::GetTextHeight()
{
    std::lock_guard lock(m_lock);
    cairo_font_extents_t extents;
    cairo_font_extents(m_cr, &extents);
    return static_cast<int>(std::lround(extents.ascent + extents.descent));
}

void GraphicsEngine::DrawTextOn(cairo_t* cr, const char16_t* text, int left, int top, int right, int bottom,
                                UINT format)
{
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    const double lineHeight = std::round(font.ascent + font.descent);
    const int width = right - left;

    // Lines: broken at line breaks, and with DT_WORDBREAK at spaces (or between characters for a
    // word wider than the rectangle).
    std::vector<std::u16string> lines;
    const std::u16string all = text;
    const bool single = (format & DT_SINGLELINE) != 0;
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = single ? all.size() : all.find(u'\n', start);
        if (end == std::u16string::npos)
            end = all.size();
        std::u16string line = all.substr(start, end - start);
        if (!line.empty() && line.back() == u'\r')
            line.pop_back();
        if ((format & DT_WORDBREAK) && !single) {
            while (!line.empty() && TextWidthUtf8(Utf8(line.c_str(), -1)) > width) {
                std::size_t cut = line.size();
                while (cut > 1 && TextWidthUtf8(Utf8(line.c_str(), static_cast<int>(cut))) > width)
                    --cut;
                const std::size_t space = line.rfind(u' ', cut);
                if (space != std::u16string::npos && space > 0 && cut < line.size())
                    cut = space + 1;
                std::u16string head = line.substr(0, cut);
                while (!head.empty() && head.back() == u' ')
                    head.pop_back();
                lines.push_back(head);
                line.erase(0, cut);
            }
        }
        lines.push_back(line);
        if (end >= all.size())
            break;
        start = end + 1;
    }

    double y = top;
    if (single && (format & DT_VCENTER))
        y = top + std::floor((bottom - top - lineHeight) / 2);
    else if (single && (format & DT_BOTTOM))
        y = bottom - lineHeight;

    cairo_save(cr);
    if (!(format & DT_NOCLIP)) {
        cairo_rectangle(cr, left, top, right - left, bottom - top);
        cairo_clip(cr);
    }
    const bool outline = m_outlineColor != m_textColor;
    for (const std::u16string& line : lines) {
        const std::string utf8 = Utf8(line.c_str(), -1);
        const int w = TextWidthUtf8(utf8);
        double x = left;
        if (format & DT_CENTER)
            x = left + std::floor((width - w) / 2.0);
        else if (format & DT_RIGHT)
            x = right - w;
        if (outline) {
            DrawOutlinedLine(cr, utf8, x, y + std::round(font.ascent));
        } else {
            cairo_move_to(cr, x, y + std::round(font.ascent));
            SetSource(cr, m_textColor);
            cairo_show_text(cr, utf8.c_str());
        }
        y += lineHeight;
    }
    cairo_restore(cr);
}

// The outline is the text's coverage moved one pixel in each of the eight directions. The glyphs
// are rendered once into a coverage plane around the line's ink, the outline plane is made from it
// by a one-pixel dilation, and both are laid on the target's pixels in one pass: the outline
// colour, then the text colour, inside the clip (a rectangle on whole pixels, as DrawTextOn sets).
void GraphicsEngine::DrawOutlinedLine(cairo_t* cr, const std::string& utf8, double x, double baseline)
{
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(font, x, baseline, utf8.c_str(), static_cast<int>(utf8.size()), &glyphs,
                                         &count, nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
        return;
    cairo_text_extents_t ink;
    cairo_scaled_font_glyph_extents(font, glyphs, count, &ink);
    if (count == 0 || ink.width <= 0 || ink.height <= 0) {
        cairo_glyph_free(glyphs);
        return;
    }
    // Three pixels of margin: anti-aliasing may reach a pixel past the ink, the outline one more,
    // and the dilation leaves the border alone.
    constexpr int kMargin = 3;
    const int left = static_cast<int>(std::floor(x + ink.x_bearing)) - kMargin;
    const int top = static_cast<int>(std::floor(baseline + ink.y_bearing)) - kMargin;
    const int width = static_cast<int>(std::ceil(ink.width)) + 2 * kMargin + 1;
    const int height = static_cast<int>(std::ceil(ink.height)) + 2 * kMargin + 1;
    for (int i = 0; i < count; ++i) {
        glyphs[i].x -= left;
        glyphs[i].y -= top;
    }
    // Coverage of glyphs adds up, as Cairo adds it into an A8 plane of the storage's extent.
    m_outlineMask.Reset(width, height);
    m_glyphMasks.Add(font, glyphs, count, m_outlineMask.Text(), m_outlineMask.Stride(), m_outlineMask.CapacityHeight(),
                     m_outlineMask.Stride());
    cairo_glyph_free(glyphs);
    m_outlineMask.Dilate();
    // The target is an image surface (the engine's surface or a texture), drawn on directly.
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    unsigned char* pixels = cairo_image_surface_get_data(target);
    const cairo_format_t format = cairo_image_surface_get_format(target);
    if (!pixels || (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32))
        return;
    double cx0, cy0, cx1, cy1;
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    const int clipLeft = std::max(0, static_cast<int>(std::ceil(cx0)));
    const int clipTop = std::max(0, static_cast<int>(std::ceil(cy0)));
    const int clipRight = std::min(cairo_image_surface_get_width(target), static_cast<int>(std::floor(cx1)));
    const int clipBottom = std::min(cairo_image_surface_get_height(target), static_cast<int>(std::floor(cy1)));
    m_outlineMask.Composite(pixels, cairo_image_surface_get_stride(target), left, top,
                            clipLeft, clipTop, clipRight, clipBottom, Rgb(m_outlineColor), Rgb(m_textColor));
    cairo_surface_mark_dirty_rectangle(target, left, top, width, height);
}

int GraphicsEngine::DrawTextInRect(const char16_t* text, int left, int top, int right, int bottom, UINT format, int,
                                   int)
{
    std::lock_guard lock(m_lock);
    if (!text || !*text)
        return 0;
    DrawTextOn(m_cr, text, left, top, right, bottom, format);
    ApplyColor();
    return GetTextHeight();
}

void GraphicsEngine::SetColor(float red, float green, float blue, float alpha)
{
    std::lock_guard lock(m_lock);
    m_color[0] = red;
    m_color[1] = green;
    m_color[2] = blue;
    m_color[3] = alpha;
}

void GraphicsEngine::SetTextureAlpha(float red, float green, float blue, float alpha)
{
    SetColor(red, green, blue, alpha);
}

void GraphicsEngine::SetLineWidth(float width)
{
    std::lock_guard lock(m_lock);
    m_lineWidth = width;
}

void GraphicsEngine::FillRect(int left, int top, int right, int bottom, int filled)
{
    std::lock_guard lock(m_lock);
    ApplyColor();
    if (filled) {
        cairo_rectangle(m_cr, left, top, right - left, bottom - top);
        cairo_fill(m_cr);
    } else {
        cairo_set_line_width(m_cr, m_lineWidth);
        cairo_rectangle(m_cr, left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
        cairo_stroke(m_cr);
    }
}

void GraphicsEngine::DrawEllipse(int x, int y, int width, int height, int, int, float scaleX, float scaleY, int mode)
{
    std::lock_guard lock(m_lock);
    if (width <= 0 || height <= 0)
        return;
    ApplyColor();
    cairo_save(m_cr);
    cairo_translate(m_cr, x, y);
    cairo_scale(m_cr, width * scaleX / 2.0, height * scaleY / 2.0);
    cairo_arc(m_cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
    cairo_restore(m_cr);
    if (mode == 5) {
        cairo_fill(m_cr);
    } else {
        cairo_set_line_width(m_cr, m_lineWidth);
        cairo_stroke(m_cr);
    }
}

void GraphicsEngine::DrawPolyline(const GPoint16* points, int count)
{
    // Paints the area, as the callers rely on.
    FillArea(points, count);
}

void GraphicsEngine::FillPolygon(const GPoint16* points, int count)
{
    // A one-pixel outline, as the callers rely on.
    StrokeOutline(points, count, 1.0);
}

void GraphicsEngine::DrawPolygon(const GPoint16* points, int count)
{
    std::lock_guard lock(m_lock);
    StrokeOutline(points, count, m_lineWidth);
}

HDC GraphicsEngine::GetSurfaceDC()
{
    std::lock_guard lock(m_lock);
    BeforeGdi();
    return m_dc;
}

void GraphicsEngine::ReleaseSurfaceDC(void* backBufferBits, HDC)
{
    std::lock_guard lock(m_lock);
    AfterGdi();
    if (!backBufferBits)
        return;
    cairo_surface_flush(m_surface);
    const unsigned char* src = cairo_image_surface_get_data(m_surface);
    auto* dst = static_cast<std::uint8_t*>(backBufferBits);
    // The back buffer is a 24-bit bottom-up picture; each row is converted whole.
    constexpr int kBackStride = kWidth * 3;
    for (int y = 0; y < kHeight; ++y)
        PixelRows::Rgb32ToRgb24(dst + (kHeight - 1 - y) * kBackStride, src + y * kWidth * 4, kWidth);
}

BOOL GraphicsEngine::StretchImage(HDC hdc, int x, int y, int width, int height, DWORD rop)
{
    std::lock_guard lock(m_lock);
    BeforeGdi();
    return BitBlt(hdc, x, y, width, height, m_dc, x, y, rop);
}

BOOL GraphicsEngine::BlitImage(int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int widthSrc,
                               int heightSrc, COLORREF key, int)
{
    std::lock_guard lock(m_lock);
    BeforeGdi();
    const BOOL done = TransparentImage(m_dc, x, y, width, height, src, xSrc, ySrc, widthSrc, heightSrc, key);
    AfterGdi();
    return done;
}

BOOL GraphicsEngine::BlitImageRop(int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop)
{
    std::lock_guard lock(m_lock);
    BeforeGdi();
    const BOOL done = BitBlt(m_dc, x, y, width, height, src, xSrc, ySrc, rop);
    AfterGdi();
    return done;
}

BOOL GraphicsEngine::BlitImageKeyed(int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop, int)
{
    return BlitImageRop(x, y, width, height, src, xSrc, ySrc, rop);
}

const BITMAPINFO* GraphicsEngine::GetSurfaceBitmapInfo()
{
    return &m_info;
}

const void* GraphicsEngine::GetSurfaceBits()
{
    // Cairo's pending work reaches the pixels before a caller reads them.
    std::lock_guard lock(m_lock);
    cairo_surface_flush(m_surface);
    return m_bits;
}

void GraphicsEngine::FillQuad(const GPoint16* points, int count)
{
    FillArea(points, count);
}

void GraphicsEngine::DrawPolylineWidth(const GPoint16* points, int count)
{
    StrokeLine(points, count, false);
}

int GraphicsEngine::GetTextureSize(TextureId texture, int* width, int* height)
{
    std::lock_guard lock(m_lock);
    auto it = m_textures.find(texture);
    const bool known = it != m_textures.end();
    if (width)
        *width = known ? cairo_image_surface_get_width(it->second) : 0;
    if (height)
        *height = known ? cairo_image_surface_get_height(it->second) : 0;
    return known ? 1 : 0;
}

TextureId GraphicsEngine::Store(cairo_surface_t* surface)
{
    if (!surface)
        return kNoTexture;
    // Ids run from 1 to 0xFFFE, skipping ids still in use.
    for (int tries = 0; tries < 0xFFFE; ++tries) {
        const TextureId id = m_nextTexture;
        m_nextTexture = m_nextTexture >= 0xFFFE ? 1 : static_cast<TextureId>(m_nextTexture + 1);
        if (!m_textures.count(id)) {
            m_textures[id] = surface;
            return id;
        }
    }
    cairo_surface_destroy(surface);
    return kNoTexture;
}

TextureId GraphicsEngine::CreateTextureFromFile(mFile* file)
{
    if (!file)
        return kNoTexture;
    // The picture's length is not given: it follows from its header. A run-length TGA has no
    // fixed length, so at most what its pixels could take is read, never beyond the file.
    std::uint8_t head[18];
    const DWORD start = mFile::Tell(file);
    if (mFile::Read(file, head, sizeof head) != sizeof head)
        return kNoTexture;
    const std::uint64_t size = mFile::GetSize(file);
    const std::uint64_t rest = size - std::min<std::uint64_t>(start, size);
    std::uint64_t bytes = Texture::PictureBytes(head, sizeof head);
    if (bytes == 0)
        bytes = std::min<std::uint64_t>(Texture::MaxPictureBytes(head, sizeof head), rest);
    if (bytes < sizeof head || bytes > rest || bytes > Texture::kMaxFileBytes)
        return kNoTexture;
    std::vector<std::uint8_t> data(static_cast<std::size_t>(bytes));
    std::memcpy(data.data(), head, sizeof head);
    const DWORD more = static_cast<DWORD>(bytes - sizeof head);
    if (more > 0 && mFile::Read(file, data.data() + sizeof head, more) != more)
        return kNoTexture;
    std::lock_guard lock(m_lock);
    return Store(Texture::Load(data.data(), data.size()));
}

TextureId GraphicsEngine::CreateTextureFromMemory(const std::uint8_t* data, std::uint32_t size)
{
    std::lock_guard lock(m_lock);
    return Store(Texture::Load(data, size));
}

TextureId GraphicsEngine::CreateTextureFromBitmap(const char16_t* text, const RECT* rect, int width, int height,
                                                  int param)
{
    std::lock_guard lock(m_lock);
    if (width <= 0 || height <= 0 || width > kWidth || height > kHeight)
        return kNoTexture;
    cairo_surface_t* texture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(texture) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(texture);
        return kNoTexture;
    }
    cairo_t* cr = cairo_create(texture);
    cairo_set_source_surface(cr, m_surface, 0, 0);
    cairo_paint(cr);
    cairo_set_font_face(cr, cairo_get_font_face(m_cr));
    cairo_set_font_size(cr, m_fontSize);
    // A scrolling text's line: one line, centred in the rectangle's height, whatever the flags.
    if (text && rect)
        DrawTextOn(cr, text, rect->left, rect->top, rect->right, rect->bottom,
                   (static_cast<UINT>(param) & ~UINT{DT_WORDBREAK | DT_BOTTOM}) | DT_SINGLELINE | DT_VCENTER);
    cairo_destroy(cr);
    return Store(texture);
}

void GraphicsEngine::DrawTexture(TextureId texture, int x, int y, int xSrc, int ySrc, int width, int height)
{
    std::lock_guard lock(m_lock);
    auto it = m_textures.find(texture);
    if (it == m_textures.end())
        return;
    cairo_save(m_cr);
    cairo_rectangle(m_cr, x, y, width, height);
    cairo_clip(m_cr);
    cairo_set_source_surface(m_cr, it->second, x - xSrc, y - ySrc);
    cairo_paint_with_alpha(m_cr, m_color[3]);
    cairo_restore(m_cr);
}

void GraphicsEngine::UpdateTextureRect(TextureId texture, int srcLeft, int srcRight, int left, int top, int right,
                                       int bottom)
{
    std::lock_guard lock(m_lock);
    auto it = m_textures.find(texture);
    if (it == m_textures.end())
        return;
    const int width = std::min(srcRight - srcLeft, right - left);
    cairo_save(m_cr);
    cairo_rectangle(m_cr, left, top, width, bottom - top);
    cairo_clip(m_cr);
    cairo_set_source_surface(m_cr, it->second, left - srcLeft, top);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
}

void GraphicsEngine::SetTextureParam(TextureId texture)
{
    // Releases the texture: the toolkit frees its scrolling-text textures this way.
    ReleaseTexture(texture);
}

void GraphicsEngine::ReleaseTexture(TextureId texture)
{
    std::lock_guard lock(m_lock);
    auto it = m_textures.find(texture);
    if (it == m_textures.end())
        return;
    cairo_surface_destroy(it->second);
    m_textures.erase(it);
}
