#pragma once
// Small GDI drawing steps the screens share: keyed blits of bitmaps, a framed rectangle and the
// zoom-rectangle animation of popups. UI thread only.

#include "platform/Gdi.h"

// Selects bitmap into a memory DC compatible with target and copies it with TransparentImage;
// answers the result of DeleteDC.
BOOL DrawTransparentBitmap(HBITMAP bitmap, HDC target, int x, int y, int width, int height, int xSrc, int ySrc,
                           int widthSrc, int heightSrc, COLORREF transparent);
// The same with the colour of the bitmap's pixel (0, 0) as the key.
BOOL DrawTransparentBitmapAuto(HBITMAP bitmap, HDC target, int x, int y, int width, int height, int xSrc, int ySrc,
                               int widthSrc, int heightSrc);
// Rectangle with a solid pen and either a solid brush of fill or, when hollow, the hollow brush.
void DrawFrameRect(HDC hdc, const RECT* rect, COLORREF fill, COLORREF pen, int penWidth, BOOL hollow);
// Ten inverted outlines from start towards end (t = 0, 0.1, .. 0.9), each drawn, held for delayMs
// and erased, on the screen DC. hwnd is not used.
void ZoomRectAnimation(HWND hwnd, const RECT* start, const RECT* end, DWORD delayMs);
