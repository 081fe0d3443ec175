#include "fakes/FakeGraphics.h"

#include "platform/Gdi.h"

#include <cstdarg>
#include <cstdio>

namespace {

std::string Utf8(const char16_t* text, int count = -1)
{
    std::string out;
    if (!text)
        return "(null)";
    for (int i = 0; text[i] && (count < 0 || i < count); ++i) {
        const char32_t c = text[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* fmt, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    return buffer;
}

std::string Points(const GPoint16* points, int count)
{
    std::string out;
    for (int i = 0; points && i < count; ++i)
        out += Format("%s%d:%d", i ? " " : "", points[i].x, points[i].y);
    return out;
}

}  // namespace

std::vector<std::string> FakeGraphics::CallsOf(const std::string& name) const
{
    std::vector<std::string> out;
    for (const std::string& c : m_calls)
        if (c.compare(0, name.size() + 1, name + "(") == 0)
            out.push_back(c);
    return out;
}

void FakeGraphics::SetFont(int kind)
{
    fontKind = kind;
    if (metrics)
        metrics->SetFont(kind);
    Record(Format("SetFont(%d)", kind));
}

void FakeGraphics::SetFontSize(int size)
{
    fontSize = size;
    if (metrics)
        metrics->SetFontSize(size);
    Record(Format("SetFontSize(%d)", size));
}

void FakeGraphics::SetTextColor(COLORREF c)
{
    textColor = c;
    Record(Format("SetTextColor(0x%06X)", c));
}

void FakeGraphics::SetTextOutlineColor(COLORREF c)
{
    outlineColor = c;
    Record(Format("SetTextOutlineColor(0x%06X)", c));
}

void FakeGraphics::SetTextBackColor(COLORREF c)
{
    backColor = c;
    Record(Format("SetTextBackColor(0x%06X)", c));
}

int FakeGraphics::DrawTextInRect(const char16_t* text, int left, int top, int right, int bottom, UINT format, int,
                                 int)
{
    Record(Format("DrawTextInRect(%s,%d,%d,%d,%d,0x%X)", Utf8(text).c_str(), left, top, right, bottom, format));
    return kTextHeight;
}

int FakeGraphics::GetTextWidth(const char16_t* text, int count)
{
    if (metrics)
        return metrics->GetTextWidth(text, count);
    int n = 0;
    while (text && text[n] && (count < 0 || n < count))
        ++n;
    return n * kCharWidth;
}

void FakeGraphics::SetColor(float r, float g, float b, float a)
{
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
    Record(Format("SetColor(%.2f,%.2f,%.2f,%.2f)", r, g, b, a));
}

void FakeGraphics::SetTextureAlpha(float r, float g, float b, float a)
{
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
    Record(Format("SetTextureAlpha(%.2f,%.2f,%.2f,%.2f)", r, g, b, a));
}

void FakeGraphics::SetLineWidth(float width)
{
    lineWidth = width;
    Record(Format("SetLineWidth(%.2f)", width));
}

void FakeGraphics::DrawEllipse(int x, int y, int width, int height, int, int, float, float, int mode)
{
    Record(Format("DrawEllipse(%d,%d,%d,%d,%d)", x, y, width, height, mode));
}

void FakeGraphics::FillRect(int left, int top, int right, int bottom, int filled)
{
    Record(Format("FillRect(%d,%d,%d,%d,%d)", left, top, right, bottom, filled));
}

void FakeGraphics::DrawPolyline(const GPoint16* points, int count)
{
    Record("DrawPolyline(" + Points(points, count) + ")");
}

void FakeGraphics::FillPolygon(const GPoint16* points, int count)
{
    Record("FillPolygon(" + Points(points, count) + ")");
}

void FakeGraphics::DrawPolygon(const GPoint16* points, int count)
{
    Record("DrawPolygon(" + Points(points, count) + ")");
}

HDC FakeGraphics::GetSurfaceDC()
{
    Record("GetSurfaceDC()");
    return surface;
}

void FakeGraphics::ReleaseSurfaceDC(void* bits, HDC)
{
    Record(Format("ReleaseSurfaceDC(%s)", bits ? "bits" : "null"));
}

BOOL FakeGraphics::StretchImage(HDC hdc, int x, int y, int width, int height, DWORD rop)
{
    Record(Format("StretchImage(%d,%d,%d,%d,0x%X)", x, y, width, height, rop));
    if (surface && hdc)
        BitBlt(hdc, x, y, width, height, surface, x, y, rop);
    return TRUE;
}

BOOL FakeGraphics::BlitImage(int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int widthSrc,
                             int heightSrc, COLORREF key, int flags)
{
    Record(Format("BlitImage(%d,%d,%d,%d,%d,%d,%d,%d,0x%06X,%d)", x, y, width, height, xSrc, ySrc, widthSrc,
                  heightSrc, key, flags));
    if (surface && src)
        TransparentImage(surface, x, y, width, height, src, xSrc, ySrc, widthSrc, heightSrc, key);
    return TRUE;
}

BOOL FakeGraphics::BlitImageRop(int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop)
{
    Record(Format("BlitImageRop(%d,%d,%d,%d,%d,%d,0x%X)", x, y, width, height, xSrc, ySrc, rop));
    if (surface && src)
        BitBlt(surface, x, y, width, height, src, xSrc, ySrc, rop);
    return TRUE;
}

TextureId FakeGraphics::NextTexture()
{
    return failTextures ? kNoTexture : m_nextTexture++;
}

TextureId FakeGraphics::CreateTextureFromFile(mFile*)
{
    const TextureId id = NextTexture();
    Record(Format("CreateTextureFromFile()=%u", id));
    return id;
}

TextureId FakeGraphics::CreateTextureFromMemory(const std::uint8_t*, std::uint32_t size)
{
    const TextureId id = NextTexture();
    Record(Format("CreateTextureFromMemory(%u)=%u", size, id));
    return id;
}

TextureId FakeGraphics::CreateTextureFromBitmap(const char16_t* text, const RECT* rect, int width, int height,
                                                int param)
{
    const TextureId id = NextTexture();
    const RECT r = rect ? *rect : RECT{};
    Record(Format("CreateTextureFromBitmap(%s,%d,%d,%d,%d,%d,%d,%d)=%u", Utf8(text).c_str(), r.left, r.top,
                  r.right, r.bottom, width, height, param, id));
    return id;
}

void FakeGraphics::DrawTexture(TextureId texture, int x, int y, int xSrc, int ySrc, int width, int height)
{
    Record(Format("DrawTexture(%u,%d,%d,%d,%d,%d,%d)", texture, x, y, xSrc, ySrc, width, height));
}

void FakeGraphics::UpdateTextureRect(TextureId texture, int srcLeft, int srcRight, int left, int top, int right,
                                     int bottom)
{
    Record(Format("UpdateTextureRect(%u,%d,%d,%d,%d,%d,%d)", texture, srcLeft, srcRight, left, top, right, bottom));
}

void FakeGraphics::SetTextureParam(TextureId texture)
{
    releasedTextures.insert(texture);
    Record(Format("SetTextureParam(%u)", texture));
}

void FakeGraphics::ReleaseTexture(TextureId texture)
{
    releasedTextures.insert(texture);
    Record(Format("ReleaseTexture(%u)", texture));
}

DWORD FakeGraphics::Open(const GraphicsInitRecord* record)
{
    if (record)
        openRecord = *record;
    Record(Format("Open(%s)", record ? Utf8(record->pFontPath).c_str() : "null"));
    return openResult;
}

void FakeGraphics::Close()
{
    Record("Close()");
}

int FakeGraphics::ReloadFonts(const char16_t* fontPath)
{
    Record("ReloadFonts(" + Utf8(fontPath) + ")");
    return reloadFontsResult;
}

void FakeGraphics::DrawPolylineEx(const GPoint16* points, int count, int flags)
{
    Record(Format("DrawPolylineEx(%s,%d)", Points(points, count).c_str(), flags));
}

void FakeGraphics::DrawRoutePreview(RECT* previous, int left, int top, int right, int bottom)
{
    if (previous)
        *previous = clip;
    clip = {left, top, right, bottom};
    Record(Format("DrawRoutePreview(%d,%d,%d,%d)", left, top, right, bottom));
}

void FakeGraphics::DrawTextAt(const char16_t* text, int x, int y)
{
    Record(Format("DrawTextAt(%s,%d,%d)", Utf8(text).c_str(), x, y));
}

void FakeGraphics::SetClipRect(const RECT* rect)
{
    clip = rect ? *rect : RECT{0, 0, 800, 480};
    Record(rect ? Format("SetClipRect(%d,%d,%d,%d)", rect->left, rect->top, rect->right, rect->bottom)
                : std::string("SetClipRect(null)"));
}

void FakeGraphics::SetDrawMode(int mode)
{
    Record(Format("SetDrawMode(%d)", mode));
}

void FakeGraphics::DrawDragImage(int dx, int dy)
{
    Record(Format("DrawDragImage(%d,%d)", dx, dy));
}

BOOL FakeGraphics::BlitToDC(HDC hdc, int x, int y, int width, int height)
{
    Record(Format("BlitToDC(%d,%d,%d,%d)", x, y, width, height));
    return TRUE;
}

void FakeGraphics::SetDrawColor(float r, float g, float b, float a)
{
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
    Record(Format("SetDrawColor(%.3f,%.3f,%.3f,%.2f)", r, g, b, a));
}

void FakeGraphics::DrawEllipse(int x, int y, int width, int height, int segments)
{
    Record(Format("DrawEllipse(%d,%d,%d,%d,%d)", x, y, width, height, segments));
}

void FakeGraphics::DrawLines(const GPoint16* points, int count)
{
    Record(Format("DrawLines(%s)", Points(points, count).c_str()));
}

HDC FakeGraphics::GetDrawDC()
{
    Record("GetDrawDC()");
    return nullptr;
}

void FakeGraphics::SetTarget(int target, int reserved)
{
    Record(Format("SetTarget(%d,%d)", target, reserved));
}

void FakeGraphics::DrawBitmapEx(const void*, int bitCount, const BITMAPINFOHEADER* header, int x, int y, int width,
                                int height, int xSrc, int ySrc, int srcWidth, int srcHeight, int flags)
{
    Record(Format("DrawBitmapEx(%d,%dx%d,%d,%d,%d,%d,%d,%d,%d,%d,%d)", bitCount, header ? header->biWidth : 0,
                  header ? header->biHeight : 0, x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, flags));
}

void FakeGraphics::DrawPolylineWidth(const GPoint16* points, int count)
{
    Record(Format("DrawPolylineWidth(%s)", Points(points, count).c_str()));
}

void FakeGraphics::FillQuad(const GPoint16* points, int count)
{
    Record(Format("FillQuad(%s)", Points(points, count).c_str()));
}

BOOL FakeGraphics::BlitImageKeyed(int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop,
                                  int flags)
{
    Record(Format("BlitImageKeyed(%d,%d,%d,%d,%d,%d,0x%X,%d)", x, y, width, height, xSrc, ySrc, rop, flags));
    if (surface && src)
        BitBlt(surface, x, y, width, height, src, xSrc, ySrc, rop);
    return TRUE;
}

const BITMAPINFO* FakeGraphics::GetSurfaceBitmapInfo()
{
    Record("GetSurfaceBitmapInfo()");
    return surfaceBits ? &surfaceInfo : nullptr;
}

const void* FakeGraphics::GetSurfaceBits()
{
    Record("GetSurfaceBits()");
    return surfaceBits;
}

int FakeGraphics::GetSurfaceWidth()
{
    return surfaceBits ? surfaceInfo.bmiHeader.biWidth : 0;
}

int FakeGraphics::GetSurfaceHeight()
{
    const LONG h = surfaceInfo.bmiHeader.biHeight;
    return surfaceBits ? (h < 0 ? -h : h) : 0;
}

int FakeGraphics::GetTextureSize(TextureId texture, int* width, int* height)
{
    Record(Format("GetTextureSize(%u)", texture));
    const bool known = texture != kNoTexture && texture < m_nextTexture && !releasedTextures.count(texture);
    if (width)
        *width = known ? textureWidth : 0;
    if (height)
        *height = known ? textureHeight : 0;
    return known ? 1 : 0;
}
