#pragma once
// Drawing with the device's GDI names, constants and semantics: device contexts onto windows and
// memory bitmaps, DIB sections, blits, shapes with ROP2 modes, text from a Korean TrueType font,
// edges, gradients, image lists, rectangle and region helpers. Pixel-exact, no anti-aliasing.
//
// Handles are pointers to objects of this layer. Every bitmap, pen, brush, font and region handle
// converts to HGDIOBJ; SelectObject answers the object that was selected before (cast it back as
// the device's code does). Stock objects are never freed by DeleteObject.
//
// Colours are COLORREF (0x00BBGGRR). Pixels are kept in the bitmap's own format; ROP2 modes and
// DrawFocusRect combine the stored pixel values, so drawing the same XOR shape twice restores every
// pixel exactly in every format.

#include "platform/Types.h"
#include "platform/gdi/GdiObjects.h"

// ---- Objects ----
using HGDIOBJ = HGDIOBJ__*;
using HBITMAP = HBITMAP__*;
using HPEN = HPEN__*;
using HBRUSH = HBRUSH__*;
using HFONT = HFONT__*;
using HRGN = HRGN__*;
struct HIMAGELIST__;
using HIMAGELIST = HIMAGELIST__*;

// ---- Bitmaps ----
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // negative: top-down rows
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// With BI_BITFIELDS, bmiColors holds three DWORD masks (red, green, blue); with 8 bits per pixel it
// holds the palette (biClrUsed entries, 256 when 0).
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
};

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;

// The device's row stride of a DIB: rows padded to 32 bits.
constexpr LONG DibStride(LONG width, int bitCount)
{
    return ((width * bitCount + 31) / 32) * 4;
}

// 8, 16 (5-5-5 by default, 5-6-5 with BI_BITFIELDS masks 0xF800/0x07E0/0x001F), 24 or 32 bits per
// pixel. The pixel memory is owned by the bitmap; *bits receives it. Rows are bottom-up unless the
// height is negative. Answers null for other depths, empty or oversized pictures.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
// A top-down bitmap of the device's format (32 bits per pixel), cleared to black.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// A top-down bitmap of the given depth (1 plane), initialised from bits when given (rows padded
// to 16 bits as on the device; 32-bit rows need no padding).
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits);
// This layer's own: CreateDIBSection and CreateCompatibleBitmap for pictures the caller writes
// whole at once (every byte of *bits, or a FillRect or BitBlt over the whole bitmap) before anything
// reads them. The pixels are left unset instead of cleared.
HBITMAP CreateDIBSectionUncleared(const BITMAPINFO* bmi, UINT usage, void** bits);
HBITMAP CreateCompatibleBitmapUncleared(int width, int height);
// BITMAP (or DIBSECTION for a DIB section) of a bitmap; answers the bytes written, 0 on failure.
int GetObject(HGDIOBJ obj, int size, LPVOID out);

// ---- Device contexts ----
// A memory DC holding a 1×1 stock bitmap until a bitmap is selected. hdc may be null.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// Selects a bitmap (memory DCs only), pen, brush or font and answers the one it replaces; a
// region becomes the clip region (answers a non-null value). Null on failure.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
BOOL DeleteObject(HGDIOBJ obj);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
constexpr UINT OBJ_PEN = 1;
constexpr UINT OBJ_BRUSH = 2;
constexpr UINT OBJ_FONT = 6;
constexpr UINT OBJ_BITMAP = 7;

// Stock objects
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
HGDIOBJ GetStockObject(int index);

// ---- Pixels and blits ----
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

COLORREF GetPixel(HDC hdc, int x, int y);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
// Nearest-pixel scaling. When the signs of the two widths (heights) differ the picture is mirrored;
// a negative extent covers x + width + 1 .. x.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                int widthSrc, int heightSrc, DWORD rop);
// Source y counts from the bottom row for bottom-up DIBs. Answers the number of rows copied.
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int xSrc, int ySrc, int widthSrc,
                  int heightSrc, const void* bits, const BITMAPINFO* bmi, UINT usage, DWORD rop);
// bits holds lines rows starting at scan line startScan; for bottom-up DIBs scan lines and ySrc
// count from the bottom. Answers the number of rows set.
int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT lines, const void* bits, const BITMAPINFO* bmi,
                      UINT usage);
// Copies with scaling, leaving the destination where the source pixel has the key colour (compared
// in the source's own pixel format).
BOOL TransparentImage(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                      int widthSrc, int heightSrc, COLORREF transparent);
BOOL TransparentImage(HDC dst, int x, int y, int width, int height, HBITMAP src, int xSrc,
                      int ySrc, int widthSrc, int heightSrc, COLORREF transparent);

using COLOR16 = USHORT;
struct TRIVERTEX {
    LONG x;
    LONG y;
    COLOR16 Red;
    COLOR16 Green;
    COLOR16 Blue;
    COLOR16 Alpha;
};
struct GRADIENT_RECT {
    ULONG UpperLeft;
    ULONG LowerRight;
};
constexpr ULONG GRADIENT_FILL_RECT_H = 0;
constexpr ULONG GRADIENT_FILL_RECT_V = 1;
BOOL GradientFill(HDC hdc, TRIVERTEX* vertices, ULONG vertexCount, void* mesh, ULONG meshCount,
                  ULONG mode);

// ---- Pens, brushes and shapes ----
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_NULL = 5;
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);

constexpr int R2_BLACK = 1;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_COPYPEN = 13;
constexpr int R2_WHITE = 16;
int SetROP2(HDC hdc, int mode); // answers the previous mode, 0 on failure
int GetROP2(HDC hdc);

int FillRect(HDC hdc, const RECT* rc, HBRUSH brush);
// Outline with the pen on the rectangle's edge (right and bottom exclusive), inside with the brush.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
// Segments without their last point, as on the device.
BOOL Polyline(HDC hdc, const POINT* points, int count);
// Inside with the brush (alternate filling), outline with the pen, closed.
BOOL Polygon(HDC hdc, const POINT* points, int count);
// A dotted rectangle drawn by inverting pixels: drawing it twice restores the picture.
BOOL DrawFocusRect(HDC hdc, const RECT* rc);

constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
// The system's 3-D colours used by DrawEdge.
constexpr COLORREF EDGE_COLOR_HILIGHT = RGB(255, 255, 255);
constexpr COLORREF EDGE_COLOR_LIGHT = RGB(192, 192, 192);
constexpr COLORREF EDGE_COLOR_SHADOW = RGB(128, 128, 128);
constexpr COLORREF EDGE_COLOR_DKSHADOW = RGB(0, 0, 0);
BOOL DrawEdge(HDC hdc, RECT* rc, UINT edge, UINT flags);

// ---- Text ----
constexpr int LF_FACESIZE = 32;
struct LOGFONT {
    LONG lfHeight; // negative: character height in pixels; positive: cell height
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char16_t lfFaceName[LF_FACESIZE];
};
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
HFONT CreateFontIndirect(const LOGFONT* lf);

struct TEXTMETRIC {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
};
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm);

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
int SetBkMode(HDC hdc, int mode);

constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004; // only with DT_SINGLELINE
constexpr UINT DT_BOTTOM = 0x0008;  // only with DT_SINGLELINE
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;
// count -1: up to the terminator. Answers the height of the text (0 on failure). With DT_CALCRECT
// nothing is drawn and rc receives the text's extent. Without DT_WORDBREAK a line is never broken
// except at line breaks; with it a line breaks at spaces, and a word wider than the rectangle
// breaks between characters.
int DrawText(HDC hdc, LPCTSTR text, int count, RECT* rc, UINT format);

constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
// Text with its cell's top-left at (x, y). dx (per-character advances) may be null.
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCTSTR text, UINT count,
                const int* dx);
BOOL GetTextExtentPoint32(HDC hdc, LPCTSTR text, int count, SIZE* size);

// Loads the font: path null or empty finds NanumGothic at the Debian path, else through fontconfig.
// Answers false with a readable error (into error, cap bytes) when no font could be loaded; text
// calls then draw nothing and measure 0. Text calls load the default font on first use; start-up
// calls this to report a missing font clearly.
bool GdiLoadFont(const char* path, char* error, std::size_t cap);

// ---- Image lists ----
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;
// Images of cx × cy; with ILC_MASK the key colour of each added strip (ImageList_AddMasked) is
// transparent under ILD_TRANSPARENT.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// Adds the images of a strip (width a multiple of cx). Answers the index of the first, -1 on error.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dst, int x, int y, UINT style);

// ---- Rectangles and regions ----
BOOL SetRect(RECT* rc, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rc);
BOOL CopyRect(RECT* dst, const RECT* src);
BOOL OffsetRect(RECT* rc, int dx, int dy);
BOOL InflateRect(RECT* rc, int dx, int dy);
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* rc, POINT pt);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL IsRectEmpty(const RECT* rc);

constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
HRGN CreateRectRgn(int left, int top, int right, int bottom);
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
int GetRgnBox(HRGN rgn, RECT* rc);
BOOL PtInRegion(HRGN rgn, int x, int y);
// Clips drawing on the DC to the region (copied); a null region removes the clip.
int SelectClipRgn(HDC hdc, HRGN rgn);

// ---- Window surfaces (display back-ends) ----
// Installs the window layer's DC provider: GetDC/BeginPaint of a window give a DC onto the surface of
// its top-level window (created on first use, screen-sized, 32 bits per pixel), offset and clipped
// to the window. Called once at start-up by the display back-end; tests may call it too.
void GdiInstallWindowDcProvider();
// The window whose surface is the screen: GetDC(nullptr) draws on it, the display shows it.
void GdiSetMainWindow(HWND hwnd);
// The surface of a window's top-level window (created when missing); null: the screen. Owned by the
// layer until the window is destroyed.
HBITMAP GdiWindowSurface(HWND hwnd);
// A counter raised whenever a DC onto a window surface is released: back-ends present on change.
unsigned GdiSurfaceGeneration();
// The display back-end's own picture of the screen (32 bits a pixel, X8R8G8B8 rows stride bytes
// apart, the screen's size), lent to the layer: the main window's surface draws in it from then on
// (what it showed is copied in), so that presenting copies nothing. False when it does not fit (the
// surfaces keep their own pictures).
bool GdiLendScreenPixels(void* bits, int stride, int width, int height);
// Ends the loan before the back-end's picture goes: the surface gets a picture of its own again,
// with what the lent one showed. False while a DC onto the screen is out (something may still draw
// in the lent picture) or when there was no memory for it: the lent picture is then still drawn on
// and must stay.
bool GdiEndScreenLoan();
// Whether the main window's surface draws in the lent pixels now.
bool GdiScreenInLentPixels();
