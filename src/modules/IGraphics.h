#pragma once
// The drawing engine: an 800x480 drawing surface that GDI can also address, fonts and text,
// colours and primitives, and textures. The toolkit, the foundation helpers, the map screen and the
// guidance display draw through it. Operations are named as the system calls them; an engine
// library ("MGDIU.so") creates and releases the object.
//
// Behaviours the callers rely on, kept on purpose:
// - DrawPolyline paints the area of the polygon given by the points (not a line).
// - FillPolygon draws a one-pixel outline of the polygon (not an area).
// - SetTextureParam releases the texture it is given.
// - Colours are red, green, blue and alpha as floats from 0 to 1; text colours are COLORREF.

#include <cstdint>

#include "platform/Gdi.h"
#include "platform/Types.h"

class mFile;

// A texture id; kNoTexture is "none" (creation failed, or no texture held).
using TextureId = std::uint16_t;
inline constexpr TextureId kNoTexture = 0xFFFF;

// Handed to Open: the screen and the typeface of the map labels. Exchanged only with our own
// engine (field order as the device had it, native pointers).
inline constexpr int kGraphicsPathUnits = 260;
struct GraphicsInitRecord {
    DWORD dwValue0;                       // 24
    DWORD dwWidth;                        // 800
    DWORD dwHeight;                       // 480
    DWORD dwValue12;                      // 24
    HWND hWnd;                            // the main window, null when there is none
    const char16_t* pFontPath;            // points at szFontPath
    char16_t szFontFile[kGraphicsPathUnits]; // the font file relative to the Data folder
    char16_t szFontPath[kGraphicsPathUnits]; // "<Data>\<font file>"
};

// A point of the 16-bit point lists that shapes are drawn from.
struct GPoint16 {
    std::int16_t x;
    std::int16_t y;
};

class IGraphics {
public:
    virtual std::uint32_t GetModuleVersion() = 0;

    // ---- Engine ----
    // Opens the engine for the screen of the record with its typeface. Non-zero success; 0 when
    // the font cannot be used.
    virtual DWORD Open(const GraphicsInitRecord* record) = 0;
    virtual void Close() = 0;
    // Takes the typeface of the map labels from another font file (the font option). Non-zero
    // success; the previous typeface stays on failure.
    virtual int ReloadFonts(const char16_t* fontPath) = 0;
    // The device path of the map labels' typeface now in use (null when none was read): the map
    // display takes it on its own ReloadFonts.
    virtual const char16_t* LabelFontPath() { return nullptr; }
    // Lets go of the glyph images kept for texts no longer on the screen (the sizes and faces not
    // in use now): a screen left behind draws its texts again when it comes back.
    virtual void DropUnusedFonts() {}

    // ---- Text ----
    // Font kind 0 or 1 (almost every caller uses 1); sizes in pixels, 13 to 30 in use.
    virtual void SetFont(int fontKind) = 0;
    virtual void SetFontSize(int size) = 0;
    virtual void SetTextColor(COLORREF color) = 0;
    virtual void SetTextOutlineColor(COLORREF color) = 0;
    virtual void SetTextBackColor(COLORREF color) = 0;
    // Draws text inside (left, top, right, bottom) with DrawText format flags: lines break at "\n";
    // DT_CENTER 0x01 and DT_RIGHT 0x02 place each line, DT_WORDBREAK 0x10 also breaks between
    // words that do not fit, DT_SINGLELINE 0x20 keeps one line (with DT_VCENTER or DT_BOTTOM),
    // DT_NOCLIP 0x100 lets the text run past the rectangle. The last two arguments are passed as 0 by every
    // caller. Returns the height drawn.
    virtual int DrawTextInRect(const char16_t* text, int left, int top, int right, int bottom, UINT format,
                               int reserved1, int reserved2) = 0;
    // Width in pixels of the text, or of its first count characters when count >= 0.
    virtual int GetTextWidth(const char16_t* text, int count = -1) = 0;
    // Line height of the current font.
    virtual int GetTextHeight() = 0;
    // Draws one line of text with its top-left corner at (x, y) (labels on the map).
    virtual void DrawTextAt(const char16_t* text, int x, int y) = 0;

    // ---- Colour and shapes ----
    virtual void SetColor(float red, float green, float blue, float alpha) = 0;
    // The colour of the program's own shapes (label boxes, leader lines): the same colour SetColor
    // sets.
    virtual void SetDrawColor(float red, float green, float blue, float alpha) = 0;
    // Sets the drawing colour together with the alpha that later fills and textures use.
    virtual void SetTextureAlpha(float red, float green, float blue, float alpha) = 0;
    virtual void SetLineWidth(float width) = 0;
    // filled != 0 fills the rectangle; 0 draws its outline in the line width.
    virtual void FillRect(int left, int top, int right, int bottom, int filled) = 0;
    // An ellipse of width x height centred on (x, y) in the current colour; mode 5 fills it (the
    // other arguments are passed as 0, 0, 1.0, 1.0 by every caller).
    virtual void DrawEllipse(int x, int y, int width, int height, int reserved1, int reserved2, float scaleX,
                             float scaleY, int mode) = 0;
    // An ellipse of width x height centred on (x, y) in the current colour, filled, approximated by
    // that many segments (a circle of 8 segments is an octagon).
    virtual void DrawEllipse(int x, int y, int width, int height, int segments) = 0;
    // Separate line segments in the current colour and line width: points 0-1, 2-3, ... (an odd
    // last point is ignored).
    virtual void DrawLines(const GPoint16* points, int count) = 0;
    // Paints the polygon's area in the current colour.
    virtual void DrawPolyline(const GPoint16* points, int count) = 0;
    // Draws a one-pixel outline of the polygon.
    virtual void FillPolygon(const GPoint16* points, int count) = 0;
    // Draws the closed outline in the current line width.
    virtual void DrawPolygon(const GPoint16* points, int count) = 0;
    // Draws the open line through the points in the current colour and line width (flags 1:
    // round joins).
    virtual void DrawPolylineEx(const GPoint16* points, int count, int flags) = 0;
    // Draws the open line through the points in the current colour and line width (the outlines
    // of the junction view's areas).
    virtual void DrawPolylineWidth(const GPoint16* points, int count) = 0;
    // Fills the polygon's area in the current colour (areas, arrowheads and markers of the
    // junction view).
    virtual void FillQuad(const GPoint16* points, int count) = 0;
    // Limits later drawing to (left, top, right, bottom) and gives the clip it replaces in
    // previous (the whole surface when there was none); called with that rectangle again to put
    // it back.
    virtual void DrawRoutePreview(RECT* previous, int left, int top, int right, int bottom) = 0;
    // Limits later drawing to the rectangle; null lifts the limit.
    virtual void SetClipRect(const RECT* rect) = 0;
    // 0 normal drawing; 1 while the map is dragged (DrawDragImage shows the map drawn before the
    // drag, shifted).
    virtual void SetDrawMode(int mode) = 0;
    // Draws the surface as it was when the drag began, shifted by (dx, dy); the uncovered band is
    // filled in the current colour.
    virtual void DrawDragImage(int dx, int dy) = 0;

    // ---- Surface ----
    // A device context onto the drawing surface (GDI may draw on it); give it back with
    // ReleaseSurfaceDC. backBufferBits, when not null, receives the surface as an 800x480 24-bit
    // bottom-up DIB (row stride 2400 bytes): this closes a drawing pass on the back buffer.
    virtual HDC GetSurfaceDC() = 0;
    virtual void ReleaseSurfaceDC(void* backBufferBits, HDC hdc) = 0;
    // The device context of the drawing surface for GDI drawing between the engine's own calls;
    // nothing to give back (the engine keeps it).
    virtual HDC GetDrawDC() = 0;
    // Selects where later drawing goes; (0, 0) is the screen surface, the only target there is.
    virtual void SetTarget(int target, int reserved) = 0;
    // Stretches the source rectangle (xSrc, ySrc, srcWidth, srcHeight) of a device-independent
    // picture (bits with bitCount bits per pixel, 16, 24 or 32; the header gives its size and row
    // order, a negative height being top-down) into (x, y, width, height) of the surface. flags: 0
    // or 1, both a plain copy.
    virtual void DrawBitmapEx(const void* bits, int bitCount, const BITMAPINFOHEADER* header, int x, int y, int width,
                              int height, int xSrc, int ySrc, int srcWidth, int srcHeight, int flags) = 0;
    // Copies the rectangle (x, y, width, height) of the surface to the same rectangle of hdc.
    virtual BOOL StretchImage(HDC hdc, int x, int y, int width, int height, DWORD rop) = 0;
    // Copies the rectangle (x, y, width, height) of the surface onto the same rectangle of hdc,
    // leaving out pixels of the key colour 0xFF0099 (the map below shows through).
    virtual BOOL BlitToDC(HDC hdc, int x, int y, int width, int height) = 0;
    // Copies (xSrc, ySrc, widthSrc, heightSrc) of src onto the surface at (x, y, width, height),
    // leaving out pixels of the key colour. flags: 0.
    virtual BOOL BlitImage(int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int widthSrc,
                           int heightSrc, COLORREF key, int flags) = 0;
    // Copies src onto the surface with a raster operation (SRCCOPY, NOTSRCCOPY).
    virtual BOOL BlitImageRop(int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) = 0;
    // Copies (xSrc, ySrc, width, height) of src onto the surface at (x, y) with a raster operation;
    // flags: 0 (no key colour is left out).
    virtual BOOL BlitImageKeyed(int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop,
                                int flags) = 0;
    // The surface as a device-independent picture, for SetDIBitsToDevice: its header (32 bits,
    // top-down), its pixels and its size. The pixels stay the engine's.
    virtual const BITMAPINFO* GetSurfaceBitmapInfo() = 0;
    virtual const void* GetSurfaceBits() = 0;
    virtual int GetSurfaceWidth() = 0;
    virtual int GetSurfaceHeight() = 0;

    // ---- Textures ----
    // From a TGA or BMP picture at the current position of an open file.
    virtual TextureId CreateTextureFromFile(mFile* file) = 0;
    // From a TGA or BMP picture in memory.
    virtual TextureId CreateTextureFromMemory(const std::uint8_t* data, std::uint32_t size) = 0;
    // From the surface's (0, 0, width, height) with the text drawn into rect over it in the current
    // text settings (scrolling texts): one line, centred in rect's height. param: the caller's
    // text format flags (its horizontal placement).
    virtual TextureId CreateTextureFromBitmap(const char16_t* text, const RECT* rect, int width, int height,
                                              int param) = 0;
    // Draws (xSrc, ySrc, width, height) of the texture at (x, y) on the surface.
    virtual void DrawTexture(TextureId texture, int x, int y, int xSrc, int ySrc, int width, int height) = 0;
    // The width and height of the texture. 1 known, 0 (both 0) for an unknown id.
    virtual int GetTextureSize(TextureId texture, int* width, int* height) = 0;
    // Shows the columns srcLeft..srcRight of the texture in the rectangle (left, top, right, bottom).
    virtual void UpdateTextureRect(TextureId texture, int srcLeft, int srcRight, int left, int top, int right,
                                   int bottom) = 0;
    // Releases the texture (the toolkit relies on this to free its scrolling-text textures).
    virtual void SetTextureParam(TextureId texture) = 0;
    virtual void ReleaseTexture(TextureId texture) = 0;

protected:
    ~IGraphics() = default;
};
