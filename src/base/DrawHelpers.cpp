#include "base/DrawHelpers.h"

#include "platform/Clock.h"
#include "platform/Window.h"

BOOL DrawTransparentBitmap(HBITMAP bitmap, HDC target, int x, int y, int width, int height, int xSrc, int ySrc,
                           int widthSrc, int heightSrc, COLORREF transparent)
{
    HDC memory = CreateCompatibleDC(target);
    HGDIOBJ old = SelectObject(memory, bitmap);
    TransparentImage(target, x, y, width, height, memory, xSrc, ySrc, widthSrc, heightSrc, transparent);
    SelectObject(memory, old);
    return DeleteDC(memory);
}

BOOL DrawTransparentBitmapAuto(HBITMAP bitmap, HDC target, int x, int y, int width, int height, int xSrc, int ySrc,
                               int widthSrc, int heightSrc)
{
    HDC memory = CreateCompatibleDC(target);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const COLORREF key = GetPixel(memory, 0, 0);
    TransparentImage(target, x, y, width, height, memory, xSrc, ySrc, widthSrc, heightSrc, key);
    SelectObject(memory, old);
    return DeleteDC(memory);
}

void DrawFrameRect(HDC hdc, const RECT* rect, COLORREF fill, COLORREF penColor, int penWidth, BOOL hollow)
{
    if (!rect)
        return;
    HPEN pen = CreatePen(PS_SOLID, penWidth, penColor);
    HBRUSH brush = hollow ? nullptr : CreateSolidBrush(fill);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    HGDIOBJ oldBrush = SelectObject(hdc, hollow ? GetStockObject(HOLLOW_BRUSH) : brush);
    Rectangle(hdc, rect->left, rect->top, rect->right, rect->bottom);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    if (brush)
        DeleteObject(brush);
    DeleteObject(pen);
}

void ZoomRectAnimation(HWND, const RECT* start, const RECT* end, DWORD delayMs)
{
    if (!start || !end)
        return;
    HDC hdc = GetDC(nullptr);
    if (!hdc)
        return;
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    const int oldRop = SetROP2(hdc, R2_NOT);
    auto lerp = [](LONG a, LONG b, double t) { return static_cast<LONG>(a + (b - a) * t); };
    for (int k = 0; k < 10; ++k) {
        const double t = k * 0.1;
        const LONG l = lerp(start->left, end->left, t), tp = lerp(start->top, end->top, t);
        const LONG r = lerp(start->right, end->right, t), b = lerp(start->bottom, end->bottom, t);
        const POINT outline[5] = {{l, tp}, {r, tp}, {r, b}, {l, b}, {l, tp}};
        Polyline(hdc, outline, 5);
        Sleep(delayMs);
        Polyline(hdc, outline, 5);
    }
    SetROP2(hdc, oldRop);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
    ReleaseDC(nullptr, hdc);
}
