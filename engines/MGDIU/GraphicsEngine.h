#pragma once
// The drawing engine stand-in: an 800x480 surface held in a 32-bit top-down DIB section, so that
// GDI draws on it through GetSurfaceDC while Cairo draws anti-aliased shapes and text (FreeType,
// NanumGothic) on the same pixels. Textures are Cairo image surfaces made from TGA and BMP
// pictures. Calls are serialised by one lock, as engines are called from several threads.

#include <cairo.h>

#include <map>
#include <mutex>
#include <string>

#include "CairoFontFace.h"
#include "GlyphMasks.h"
#include "OutlineMask.h"
#include "modules/IGraphics.h"
#include "platform/shared/FontFile.h"

class GraphicsEngine final : public IGraphics {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 480;

    // Null (with the reason in error) when the surface or the font cannot be made.
    static GraphicsEngine* Create(std::string* error);
    ~GraphicsEngine();

    std::uint32_t GetModuleVersion() override { return 0x00060001; }

    DWORD Open(const GraphicsInitRecord* record) override;
    void Close() override;
    int ReloadFonts(const char16_t* fontPath) override;
    const char16_t* LabelFontPath() override;
    void DropUnusedFonts() override;

    void SetFont(int fontKind) override;
    void SetFontSize(int size) override;
    void SetTextColor(COLORREF color) override;
    void SetTextOutlineColor(COLORREF color) override;
    void SetTextBackColor(COLORREF color) override;
    int DrawTextInRect(const char16_t* text, int left, int top, int right, int bottom, UINT format, int reserved1,
                       int reserved2) override;
    int GetTextWidth(const char16_t* text, int count = -1) override;
    int GetTextHeight() override;
    void DrawTextAt(const char16_t* text, int x, int y) override;

    void SetColor(float red, float green, float blue, float alpha) override;
    void SetDrawColor(float red, float green, float blue, float alpha) override { SetColor(red, green, blue, alpha); }
    void SetTextureAlpha(float red, float green, float blue, float alpha) override;
    void SetLineWidth(float width) override;
    void FillRect(int left, int top, int right, int bottom, int filled) override;
    void DrawEllipse(int x, int y, int width, int height, int reserved1, int reserved2, float scaleX, float scaleY,
                     int mode) override;
    void DrawEllipse(int x, int y, int width, int height, int segments) override;
    void DrawLines(const GPoint16* points, int count) override;
    void DrawPolyline(const GPoint16* points, int count) override;
    void FillPolygon(const GPoint16* points, int count) override;
    void DrawPolygon(const GPoint16* points, int count) override;
    void DrawPolylineEx(const GPoint16* points, int count, int flags) override;
    void DrawPolylineWidth(const GPoint16* points, int count) override;
    void FillQuad(const GPoint16* points, int count) override;
    void DrawRoutePreview(RECT* previous, int left, int top, int right, int bottom) override;
    void SetClipRect(const RECT* rect) override;
    void SetDrawMode(int mode) override;
    void DrawDragImage(int dx, int dy) override;
    BOOL BlitToDC(HDC hdc, int x, int y, int width, int height) override;

    HDC GetSurfaceDC() override;
    HDC GetDrawDC() override;
    void SetTarget(int target, int reserved) override;
    void DrawBitmapEx(const void* bits, int bitCount, const BITMAPINFOHEADER* header, int x, int y, int width,
                      int height, int xSrc, int ySrc, int srcWidth, int srcHeight, int flags) override;
    void ReleaseSurfaceDC(void* backBufferBits, HDC hdc) override;
    BOOL StretchImage(HDC hdc, int x, int y, int width, int height, DWORD rop) override;
    BOOL BlitImage(int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int widthSrc, int heightSrc,
                   COLORREF key, int flags) override;
    BOOL BlitImageRop(int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) override;
    BOOL BlitImageKeyed(int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop,
                        int flags) override;
    const BITMAPINFO* GetSurfaceBitmapInfo() override;
    const void* GetSurfaceBits() override;
    int GetSurfaceWidth() override { return kWidth; }
    int GetSurfaceHeight() override { return kHeight; }

    TextureId CreateTextureFromFile(mFile* file) override;
    TextureId CreateTextureFromMemory(const std::uint8_t* data, std::uint32_t size) override;
    TextureId CreateTextureFromBitmap(const char16_t* text, const RECT* rect, int width, int height,
                                      int param) override;
    void DrawTexture(TextureId texture, int x, int y, int xSrc, int ySrc, int width, int height) override;
    int GetTextureSize(TextureId texture, int* width, int* height) override;
    void UpdateTextureRect(TextureId texture, int srcLeft, int srcRight, int left, int top, int right,
                           int bottom) override;
    void SetTextureParam(TextureId texture) override;
    void ReleaseTexture(TextureId texture) override;

private:
    GraphicsEngine() = default;
    void ApplyFont();
    int LoadLabelFace(const char16_t* fontPath);
    void DropLabelFace();
    void ApplyColor();
    int TextWidthUtf8(const std::string& text);
    void DrawTextOn(cairo_t* cr, const char16_t* text, int left, int top, int right, int bottom, UINT format);
    void DrawOutlinedLine(cairo_t* cr, const std::string& utf8, double x, double baseline);
    // The shapes several calls draw: a filled polygon, a closed outline, an open line.
    void FillArea(const GPoint16* points, int count);
    void StrokeOutline(const GPoint16* points, int count, double width);
    void StrokeLine(const GPoint16* points, int count, bool roundJoins);
    TextureId Store(cairo_surface_t* surface);
    // Cairo and GDI share the pixels: Cairo's pending work is flushed before GDI touches them and
    // Cairo is told afterwards.
    void BeforeGdi() { cairo_surface_flush(m_surface); }
    void AfterGdi() { cairo_surface_mark_dirty(m_surface); }

    std::recursive_mutex m_lock;
    HBITMAP m_dib = nullptr;
    void* m_bits = nullptr;
    BITMAPINFO m_info{};
    HDC m_dc = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    CairoFontFace m_faces[2];     // the regular and the bold face
    void* m_ftLibrary = nullptr; // the label face's

    int m_fontKind = 1;
    int m_fontSize = 16;
    COLORREF m_textColor = 0xFFFFFF;
    COLORREF m_outlineColor = 0xFFFFFF;
    COLORREF m_backColor = 0;
    double m_color[4] = {0, 0, 0, 1};
    double m_lineWidth = 1.0;

    // The typeface of the map labels given by Open and ReloadFonts (a FreeType face), and the
    // drawing clip (the whole surface when none was set).
    void* m_labelFace = nullptr;
    FontFile m_labelFile; // what the label face reads from
    std::u16string m_labelPath; // its device path
    RECT m_clip = {0, 0, kWidth, kHeight};
    void ApplyClip();
    // The surface when the drag began (SetDrawMode(1)), null otherwise.
    cairo_surface_t* m_dragImage = nullptr;

    // Outlined text: the coverage planes, and the glyph images added into the first.
    OutlineMask m_outlineMask;
    GlyphMasks m_glyphMasks;
    std::map<TextureId, cairo_surface_t*> m_textures;
    TextureId m_nextTexture = 1;
};
