#pragma once
// The object behind HDC: the selected objects, the drawing state, and the target bitmap with an
// origin and a clip rectangle (window DCs draw onto their top-level window's surface).

#include "platform/Gdi.h"
#include "platform/gdi/GdiObjects.h"

struct HDC__ {
    HBITMAP bitmap = nullptr;
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    bool windowDc = false; // from GetDC/BeginPaint: released by ReleaseDC, never DeleteDC
    int originX = 0;       // device position of logical (0, 0)
    int originY = 0;
    RECT bounds{0, 0, 0, 0}; // device clip of the DC itself (window area)
    bool hasClip = false;
    RECT clip{0, 0, 0, 0}; // logical clip from SelectClipRgn
    int rop2 = R2_COPYPEN;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;

    HDC__();
    // Device rectangle drawing may touch: the bitmap, the DC bounds and the clip.
    RECT DeviceClip() const;
    // Sets one device pixel through the clip with the DC's ROP2 mode.
    void Plot(int dx, int dy, std::uint32_t encoded, const RECT& deviceClip);
};

// Format of a DIB from its header (16 bits: 5-5-5 unless BI_BITFIELDS gives 5-6-5 masks).
PixelFormat FormatOf(const BITMAPINFO* bmi);
// Validates a DIB header: supported depth and compression, sane size.
bool DibHeaderValid(const BITMAPINFOHEADER& h);

namespace Gdi {
// The stock 1×1 bitmap of fresh memory DCs.
HBITMAP StockBitmap();
// Switches the fast paths of block transfers (same format), fills and gradients on (the default)
// or off; with them off every pixel goes through the general read, convert and write path. Tests
// compare the two.
void SetBlitFastPaths(bool on);
bool BlitFastPaths();
// Pictures given a mapping of their own (HBITMAP__::kOwnMappingBytes and more) since the start:
// each costs a system call and the faults of its pages, so a frame that is drawn over and over
// should make none.
unsigned long PictureMappings();
} // namespace Gdi
