// Pens, brushes and shapes: FillRect, Rectangle, Polyline, Polygon, DrawFocusRect, DrawEdge and
// GradientFill. Shapes drawn with a pen or a brush combine through the DC's ROP2 mode; every
// pixel of one call is touched once, so an XOR shape drawn twice leaves the picture as it was.
#include "platform/gdi/DeviceContext.h"
#include "platform/PixelRows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Pixel {
    int x;
    int y;
    bool operator<(const Pixel& o) const { return y != o.y ? y < o.y : x < o.x; }
    bool operator==(const Pixel& o) const { return x == o.x && y == o.y; }
};

// Logical pixels of one shape part, plotted once each.
class PixelSet {
public:
    void Add(int x, int y) { pixels_.push_back(Pixel{x, y}); }
    void AddSpan(int x0, int x1, int y)
    {
        for (int x = x0; x < x1; ++x)
            Add(x, y);
    }
    void Plot(HDC hdc, COLORREF color)
    {
        std::sort(pixels_.begin(), pixels_.end());
        pixels_.erase(std::unique(pixels_.begin(), pixels_.end()), pixels_.end());
        const RECT clip = hdc->DeviceClip();
        const std::uint32_t v = hdc->bitmap->Encode(color);
        for (const Pixel& p : pixels_)
            hdc->Plot(p.x + hdc->originX, p.y + hdc->originY, v, clip);
        pixels_.clear();
    }

private:
    std::vector<Pixel> pixels_;
};

bool Drawable(HDC hdc)
{
    return hdc && hdc->bitmap;
}

// A line from a to b without its last point; a pen wider than one pixel stamps a square.
void AddLine(PixelSet& set, POINT a, POINT b, int width, int style)
{
    int x = a.x, y = a.y;
    const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    int step = 0;
    while (x != b.x || y != b.y) {
        // Dashes of 6 pixels on, 2 off.
        if (style != PS_DASH || step % 8 < 6) {
            if (width <= 1) {
                set.Add(x, y);
            } else {
                const int lo = -(width / 2);
                for (int oy = lo; oy < lo + width; ++oy)
                    for (int ox = lo; ox < lo + width; ++ox)
                        set.Add(x + ox, y + oy);
            }
        }
        ++step;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

bool PenVisible(HDC hdc)
{
    return hdc->pen && hdc->pen->style != PS_NULL;
}

bool BrushVisible(HDC hdc)
{
    return hdc->brush && !hdc->brush->hollow;
}

// Alternate filling with pixel centres: a pixel is inside when its centre is.
void AddPolygonInside(PixelSet& set, const POINT* pts, int count)
{
    int minY = pts[0].y, maxY = pts[0].y;
    for (int i = 1; i < count; ++i) {
        minY = std::min(minY, static_cast<int>(pts[i].y));
        maxY = std::max(maxY, static_cast<int>(pts[i].y));
    }
    std::vector<double> xs;
    for (int y = minY; y < maxY; ++y) {
        const double yc = y + 0.5;
        xs.clear();
        for (int i = 0; i < count; ++i) {
            const POINT& a = pts[i];
            const POINT& b = pts[(i + 1) % count];
            if ((a.y <= yc && b.y > yc) || (b.y <= yc && a.y > yc))
                xs.push_back(a.x + (yc - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            const int x0 = static_cast<int>(std::ceil(xs[k] - 0.5));
            const int x1 = static_cast<int>(std::ceil(xs[k + 1] - 0.5));
            set.AddSpan(x0, x1, y);
        }
    }
}

// The device rectangle a logical one covers inside the DC's clip (may be empty).
RECT ClippedDeviceRect(HDC hdc, const RECT& logical)
{
    const RECT clip = hdc->DeviceClip();
    return RECT{std::max(static_cast<int>(logical.left) + hdc->originX, static_cast<int>(clip.left)),
                std::max(static_cast<int>(logical.top) + hdc->originY, static_cast<int>(clip.top)),
                std::min(static_cast<int>(logical.right) + hdc->originX, static_cast<int>(clip.right)),
                std::min(static_cast<int>(logical.bottom) + hdc->originY, static_cast<int>(clip.bottom))};
}

// Fills with one stored value, ignoring the ROP2 mode: each row is written with a repeated pattern
// of the pixel (per-pixel writes when the fast paths are off).
void CopyFill(HDC hdc, const RECT& logical, COLORREF color)
{
    const RECT d = ClippedDeviceRect(hdc, logical);
    if (d.left >= d.right || d.top >= d.bottom)
        return;
    HBITMAP__& bmp = *hdc->bitmap;
    const std::uint32_t v = bmp.Encode(color);
    if (!Gdi::BlitFastPaths()) {
        for (int y = d.top; y < d.bottom; ++y)
            for (int x = d.left; x < d.right; ++x)
                bmp.Write(x, y, v);
        return;
    }
    const int bpp = bmp.BytesPerPixel();
    const std::size_t at = static_cast<std::size_t>(d.left) * bpp;
    const std::size_t bytes = static_cast<std::size_t>(d.right - d.left) * bpp;
    const std::uint8_t* first = bmp.Row(d.top) + at;
    PixelRows::Fill(bmp.Row(d.top) + at, d.right - d.left, bpp, v);
    for (int y = d.top + 1; y < d.bottom; ++y)
        std::memcpy(bmp.Row(y) + at, first, bytes);
}

// Colour channel of a gradient at step k of span steps from ca to cb (16-bit channels).
BYTE GradientChannel(COLOR16 ca, COLOR16 cb, long long k, long long span)
{
    const long long c = ca + (static_cast<long long>(cb) - ca) * k / span;
    return static_cast<BYTE>(c >> 8);
}

// A horizontal gradient: the row of colours is encoded once, then copied into every row.
void HorizontalGradient(HDC hdc, const TRIVERTEX& a, const TRIVERTEX& b, int x0, int x1, int y0, int y1)
{
    const RECT d = ClippedDeviceRect(hdc, RECT{x0, y0, x1, y1});
    if (d.left >= d.right || d.top >= d.bottom)
        return;
    HBITMAP__& bmp = *hdc->bitmap;
    const int bpp = bmp.BytesPerPixel();
    const std::size_t bytes = static_cast<std::size_t>(d.right - d.left) * bpp;
    std::uint8_t* first = bmp.Row(d.top) + static_cast<std::size_t>(d.left) * bpp;
    const long long span = x1 - x0;
    COLORREF last = CLR_INVALID;
    std::uint32_t v = 0;
    for (int x = d.left; x < d.right; ++x) {
        const long long k = x - hdc->originX - x0;
        const COLORREF color = RGB(GradientChannel(a.Red, b.Red, k, span), GradientChannel(a.Green, b.Green, k, span),
                                   GradientChannel(a.Blue, b.Blue, k, span));
        if (color != last) {
            v = bmp.Encode(color);
            last = color;
        }
        PixelRows::Fill(first + static_cast<std::size_t>(x - d.left) * bpp, 1, bpp, v);
    }
    for (int y = d.top + 1; y < d.bottom; ++y)
        std::memcpy(bmp.Row(y) + static_cast<std::size_t>(d.left) * bpp, first, bytes);
}

} // namespace

int FillRect(HDC hdc, const RECT* rc, HBRUSH brush)
{
    if (!Drawable(hdc) || !rc || !brush)
        return 0;
    if (!brush->hollow)
        CopyFill(hdc, *rc, brush->color);
    return 1;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    if (!Drawable(hdc))
        return FALSE;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    PixelSet set;
    const bool pen = PenVisible(hdc);
    if (BrushVisible(hdc)) {
        // Without a pen the filled area is one pixel smaller on the right and the bottom.
        const int inset = pen ? 1 : 0;
        for (int y = top + inset; y < bottom - 1; ++y)
            set.AddSpan(left + inset, right - 1, y);
        set.Plot(hdc, hdc->brush->color);
    }
    if (pen && right > left && bottom > top) {
        const POINT corners[] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
        for (int i = 0; i < 4; ++i)
            AddLine(set, corners[i], corners[(i + 1) % 4], hdc->pen->width, hdc->pen->style);
        if (right - left == 1 || bottom - top == 1)
            set.Add(right - 1, bottom - 1);
        set.Plot(hdc, hdc->pen->color);
    }
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count)
{
    if (!Drawable(hdc) || !points || count < 2)
        return FALSE;
    if (!PenVisible(hdc))
        return TRUE;
    PixelSet set;
    for (int i = 0; i + 1 < count; ++i)
        AddLine(set, points[i], points[i + 1], hdc->pen->width, hdc->pen->style);
    set.Plot(hdc, hdc->pen->color);
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count)
{
    if (!Drawable(hdc) || !points || count < 2)
        return FALSE;
    PixelSet set;
    if (BrushVisible(hdc) && count >= 3) {
        AddPolygonInside(set, points, count);
        set.Plot(hdc, hdc->brush->color);
    }
    if (PenVisible(hdc)) {
        for (int i = 0; i < count; ++i)
            AddLine(set, points[i], points[(i + 1) % count], hdc->pen->width, hdc->pen->style);
        set.Plot(hdc, hdc->pen->color);
    }
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rc)
{
    if (!Drawable(hdc) || !rc || IsRectEmpty(rc))
        return FALSE;
    PixelSet set;
    const int l = rc->left, t = rc->top, r = rc->right, b = rc->bottom;
    auto dot = [&](int x, int y) {
        if (((x - l) + (y - t)) % 2 == 0)
            set.Add(x, y);
    };
    for (int x = l; x < r; ++x) {
        dot(x, t);
        dot(x, b - 1);
    }
    for (int y = t; y < b; ++y) {
        dot(l, y);
        dot(r - 1, y);
    }
    // Inverts whatever the ROP2 mode: drawing the same rectangle again restores the picture.
    const int saved = hdc->rop2;
    hdc->rop2 = R2_NOT;
    set.Plot(hdc, 0);
    hdc->rop2 = saved;
    return TRUE;
}

BOOL DrawEdge(HDC hdc, RECT* rc, UINT edge, UINT flags)
{
    if (!Drawable(hdc) || !rc)
        return FALSE;
    struct Ring {
        UINT raised;
        UINT sunken;
        COLORREF raisedTopLeft, raisedBottomRight, sunkenTopLeft, sunkenBottomRight;
    };
    const Ring rings[] = {
        {BDR_RAISEDOUTER, BDR_SUNKENOUTER, EDGE_COLOR_LIGHT, EDGE_COLOR_DKSHADOW, EDGE_COLOR_SHADOW,
         EDGE_COLOR_HILIGHT},
        {BDR_RAISEDINNER, BDR_SUNKENINNER, EDGE_COLOR_HILIGHT, EDGE_COLOR_SHADOW,
         EDGE_COLOR_DKSHADOW, EDGE_COLOR_LIGHT},
    };
    RECT r = *rc;
    for (const Ring& ring : rings) {
        if (r.right <= r.left || r.bottom <= r.top)
            break;
        COLORREF tl, br;
        if (edge & ring.raised) {
            tl = ring.raisedTopLeft;
            br = ring.raisedBottomRight;
        } else if (edge & ring.sunken) {
            tl = ring.sunkenTopLeft;
            br = ring.sunkenBottomRight;
        } else {
            continue;
        }
        // Bottom and right first, then top and left up to the far corners.
        if (flags & BF_BOTTOM)
            CopyFill(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, br);
        if (flags & BF_RIGHT)
            CopyFill(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, br);
        if (flags & BF_TOP)
            CopyFill(hdc, RECT{r.left, r.top, r.right - 1, r.top + 1}, tl);
        if (flags & BF_LEFT)
            CopyFill(hdc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, tl);
        if (flags & BF_LEFT)
            ++r.left;
        if (flags & BF_TOP)
            ++r.top;
        if (flags & BF_RIGHT)
            --r.right;
        if (flags & BF_BOTTOM)
            --r.bottom;
    }
    return TRUE;
}

BOOL GradientFill(HDC hdc, TRIVERTEX* vertices, ULONG vertexCount, void* mesh, ULONG meshCount,
                  ULONG mode)
{
    if (!Drawable(hdc) || !vertices || !mesh ||
        (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V))
        return FALSE;
    const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
    for (ULONG m = 0; m < meshCount; ++m) {
        if (rects[m].UpperLeft >= vertexCount || rects[m].LowerRight >= vertexCount)
            return FALSE;
        TRIVERTEX a = vertices[rects[m].UpperLeft];
        TRIVERTEX b = vertices[rects[m].LowerRight];
        // The colour runs from the vertex on the left (top) to the one on the right (bottom).
        const bool horizontal = mode == GRADIENT_FILL_RECT_H;
        if ((horizontal && a.x > b.x) || (!horizontal && a.y > b.y))
            std::swap(a, b);
        const int x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        const int y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        if (horizontal && Gdi::BlitFastPaths()) {
            HorizontalGradient(hdc, a, b, x0, x1, y0, y1);
            continue;
        }
        // Vertical gradients fill whole rows; without the fast paths horizontal ones fill columns.
        const int from = horizontal ? x0 : y0, to = horizontal ? x1 : y1;
        const long long span = to - from;
        for (int k = from; k < to; ++k) {
            const COLORREF color = RGB(GradientChannel(a.Red, b.Red, k - from, span),
                                       GradientChannel(a.Green, b.Green, k - from, span),
                                       GradientChannel(a.Blue, b.Blue, k - from, span));
            if (horizontal)
                CopyFill(hdc, RECT{k, y0, k + 1, y1}, color);
            else
                CopyFill(hdc, RECT{x0, k, x1, k + 1}, color);
        }
    }
    return TRUE;
}
