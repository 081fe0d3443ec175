// Pixel access and block transfers: BitBlt, StretchBlt, the DIB transfers and the keyed copy.
#include "platform/gdi/DeviceContext.h"
#include "platform/PixelRows.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

static_assert(std::endian::native == std::endian::little, "pixels are loaded as little-endian words");

enum class Mode { Copy, Invert, Keyed };

bool fastPaths = true;

// Index into a source extent of `from` pixels for index i of `to` destination pixels: the pixel
// under the centre of the destination pixel (nearest-pixel scaling).
int SourceIndex(int i, int from, int to)
{
    return from == to ? i : static_cast<int>((2ll * i + 1) * from / (2ll * to));
}

bool SharesMemory(const HBITMAP__& a, const HBITMAP__& b)
{
    const auto begin = [](const HBITMAP__& m) { return reinterpret_cast<std::uintptr_t>(m.bits); };
    const auto end = [&](const HBITMAP__& m) { return begin(m) + static_cast<std::uintptr_t>(m.stride) * m.height; };
    return begin(a) < end(b) && begin(b) < end(a);
}

// A stored pixel as a little-endian word; 24-bit ones are put together from their bytes.
template <int Bytes>
using Word = std::conditional_t<Bytes == 1, std::uint8_t, std::conditional_t<Bytes == 2, std::uint16_t, std::uint32_t>>;

template <int Bytes>
Word<Bytes> Load(const std::uint8_t* p)
{
    if constexpr (Bytes == 3) {
        return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
    } else {
        Word<Bytes> v;
        std::memcpy(&v, p, Bytes);
        return v;
    }
}

template <int Bytes>
void Store(std::uint8_t* p, Word<Bytes> v)
{
    std::memcpy(p, &v, Bytes);
}

// The value a source pixel v leaves at d (key and mask are of the pixel format, so fit a Word).
template <int Bytes, Mode M>
Word<Bytes> Apply(Word<Bytes> v, const std::uint8_t* d, std::uint32_t key, std::uint32_t mask)
{
    if constexpr (M == Mode::Keyed) {
        const Word<Bytes> old = Load<Bytes>(d);
        return v == static_cast<Word<Bytes>>(key) ? old : v;
    }
    if constexpr (M == Mode::Invert)
        return static_cast<Word<Bytes>>(v ^ mask);
    return v;
}

// One destination row span of n pixels from d onwards, in the same pixel format as the source.
// Source pixel k is at s + offsets[k], or at s + k * Bytes when offsets is null. A keyed pixel
// stores the destination's own value again, which keeps the loops free of branches (and lets the
// contiguous one run in vector registers).
template <int Bytes, Mode M>
void Span(std::uint8_t* __restrict d, const std::uint8_t* __restrict s, const int* offsets, int n,
          std::uint32_t key, std::uint32_t mask)
{
    if (offsets) {
        for (int k = 0; k < n; ++k)
            Store<Bytes>(d + k * Bytes, Apply<Bytes, M>(Load<Bytes>(s + offsets[k]), d + k * Bytes, key, mask));
    } else if constexpr (M == Mode::Copy) {
        std::memcpy(d, s, static_cast<std::size_t>(n) * Bytes);
    } else if constexpr (M == Mode::Keyed && Bytes == 3) {
        PixelRows::KeyedCopy24(d, s, n, key);
    } else {
        for (int k = 0; k < n; ++k)
            Store<Bytes>(d + k * Bytes, Apply<Bytes, M>(Load<Bytes>(s + k * Bytes), d + k * Bytes, key, mask));
    }
}

using SpanFn = void (*)(std::uint8_t*, const std::uint8_t*, const int*, int, std::uint32_t, std::uint32_t);

template <int Bytes>
SpanFn SpanFor(Mode mode)
{
    switch (mode) {
    case Mode::Copy:
        return Span<Bytes, Mode::Copy>;
    case Mode::Invert:
        return Span<Bytes, Mode::Invert>;
    case Mode::Keyed:
        break;
    }
    return Span<Bytes, Mode::Keyed>;
}

SpanFn SpanFor(int bytesPerPixel, Mode mode)
{
    switch (bytesPerPixel) {
    case 1:
        return SpanFor<1>(mode);
    case 2:
        return SpanFor<2>(mode);
    case 3:
        return SpanFor<3>(mode);
    default:
        return SpanFor<4>(mode);
    }
}

// Geometry of a transfer in device pixels. A negative extent runs from its origin leftwards
// (upwards); differing signs mirror.
struct Geometry {
    int dx0, dy0, w, h;  // destination origin and extents
    int xs, ys, ws, hs;  // source origin and extents
    RECT clip;           // destination device clip
};

// The column maps of SameFormatTransfer, reused by each thread's transfers; a map wider than any
// screen is let go after its transfer.
struct ColumnMaps {
    static constexpr std::size_t kKeptColumns = 4096;
    std::vector<int> cols, offsets;
    void Release()
    {
        if (cols.capacity() > kKeptColumns)
            std::vector<int>().swap(cols);
        if (offsets.capacity() > kKeptColumns)
            std::vector<int>().swap(offsets);
    }
};

ColumnMaps& ThreadColumnMaps()
{
    thread_local ColumnMaps maps;
    return maps;
}

// Moves raw pixel values between two bitmaps of one format in separate memory. Destination
// columns are walked left to right through a map of source offsets, clipped once for all rows;
// when the map is the identity each row is one contiguous span.
void SameFormatTransfer(HBITMAP__& out, const HBITMAP__& src, const Geometry& g, Mode mode,
                        std::uint32_t key)
{
    const int aw = std::abs(g.w), ah = std::abs(g.h), asw = std::abs(g.ws), ash = std::abs(g.hs);
    const int bpp = out.BytesPerPixel();
    const int left = g.w > 0 ? g.dx0 : g.dx0 - aw + 1; // leftmost destination column
    // Source column under destination column left + k. The maps are kept per thread: a frame makes
    // thousands of transfers, and fresh buffers for each would churn the heap between the frame's
    // long-lived blocks.
    ColumnMaps& maps = ThreadColumnMaps();
    std::vector<int>& cols = maps.cols;
    std::vector<int>& offsets = maps.offsets;
    struct ReleaseAtEnd {
        ColumnMaps& maps;
        ~ReleaseAtEnd() { maps.Release(); }
    } releaseAtEnd{maps};
    cols.resize(static_cast<std::size_t>(aw));
    for (int k = 0; k < aw; ++k) {
        const int s = SourceIndex(g.w > 0 ? k : aw - 1 - k, asw, aw);
        cols[static_cast<std::size_t>(k)] = g.ws > 0 ? g.xs + s : g.xs - s;
    }
    // Columns inside the clip; the map is monotonic, so those with a source column are one run.
    int lo = std::max(0, static_cast<int>(g.clip.left) - left);
    int hi = std::min(aw, static_cast<int>(g.clip.right) - left);
    const auto inSource = [&](int k) { return cols[static_cast<std::size_t>(k)] >= 0 && cols[static_cast<std::size_t>(k)] < src.width; };
    while (lo < hi && !inSource(lo))
        ++lo;
    while (hi > lo && !inSource(hi - 1))
        --hi;
    if (lo >= hi)
        return;
    const int first = cols[static_cast<std::size_t>(lo)];
    bool identity = true;
    offsets.resize(static_cast<std::size_t>(hi - lo));
    for (int k = lo; k < hi; ++k) {
        const int c = cols[static_cast<std::size_t>(k)];
        identity = identity && c == first + (k - lo);
        offsets[static_cast<std::size_t>(k - lo)] = (c - first) * bpp;
    }
    const SpanFn span = SpanFor(bpp, mode);
    const std::size_t dstByte = static_cast<std::size_t>(left + lo) * bpp;
    const std::size_t srcByte = static_cast<std::size_t>(first) * bpp;
    const std::uint32_t mask = out.ValueMask();
    for (int j = 0; j < ah; ++j) {
        const int drow = g.h > 0 ? g.dy0 + j : g.dy0 - j;
        if (drow < g.clip.top || drow >= g.clip.bottom)
            continue;
        const int s = SourceIndex(j, ash, ah);
        const int srow = g.hs > 0 ? g.ys + s : g.ys - s;
        if (srow < 0 || srow >= src.height)
            continue;
        span(out.Row(drow) + dstByte, src.Row(srow) + srcByte, identity ? nullptr : offsets.data(),
             hi - lo, key, mask);
    }
}

// Copies the source rectangle (xs, ys, ws, hs) of src onto the logical rectangle (x, y, w, h) of
// dst with nearest-pixel scaling. A negative extent runs from its origin leftwards (upwards);
// differing signs mirror. Pixels outside the source or the destination's clip are skipped.
// Where a plain copy of w x h pixels from (xs, ys) of src to (dx0, dy0) lands: within the clip and
// the source (empty when it lands nowhere).
RECT CopyRect(int dx0, int dy0, int w, int h, int xs, int ys, const RECT& clip, const HBITMAP__& src)
{
    return RECT{std::max({dx0, static_cast<int>(clip.left), dx0 - xs}), std::max({dy0, static_cast<int>(clip.top), dy0 - ys}),
                std::min({dx0 + w, static_cast<int>(clip.right), dx0 - xs + src.width}),
                std::min({dy0 + h, static_cast<int>(clip.bottom), dy0 - ys + src.height})};
}

bool Transfer(HDC dst, int x, int y, int w, int h, const HBITMAP__& src, int xs, int ys, int ws,
              int hs, Mode mode, COLORREF key)
{
    if (!dst || !dst->bitmap || w == 0 || h == 0 || ws == 0 || hs == 0)
        return false;
    HBITMAP__& out = *dst->bitmap;
    const RECT clip = dst->DeviceClip();
    const int aw = std::abs(w), ah = std::abs(h), asw = std::abs(ws), ash = std::abs(hs);
    const int dx0 = x + dst->originX, dy0 = y + dst->originY;
    const bool sameFormat = src.format == out.format &&
                            (src.format != PixelFormat::Pal8 ||
                             std::memcmp(src.palette, out.palette, sizeof src.palette) == 0);
    const std::uint32_t mask = out.ValueMask();
    const std::uint32_t keyValue = src.Encode(key);

    // Plain copy of one size and direction: row by row, also within one bitmap.
    if (fastPaths && mode == Mode::Copy && sameFormat && w == ws && h == hs && w > 0 && h > 0) {
        const auto [left, top, right, bottom] = CopyRect(dx0, dy0, w, h, xs, ys, clip, src);
        if (left >= right || top >= bottom)
            return true;
        const int bpp = out.BytesPerPixel();
        const std::size_t bytes = static_cast<std::size_t>(right - left) * bpp;
        // Within one bitmap, a copy downwards runs from the last row so that no row is read after
        // it was overwritten.
        const bool upwards = &src == &out && dy0 > ys;
        for (int k = 0; k < bottom - top; ++k) {
            const int row = upwards ? bottom - 1 - k : top + k;
            const std::uint8_t* s = src.Row(row - dy0 + ys) + static_cast<std::size_t>(left - dx0 + xs) * bpp;
            std::memmove(out.Row(row) + static_cast<std::size_t>(left) * bpp, s, bytes);
        }
        return true;
    }
    // Plain copy between 24-bit and 32-bit pictures (the back buffer and the drawing surface) through
    // the conversion kernels, and of a palette picture into either (the toolkit's 8-bit pictures
    // made device bitmaps) through the palette's values in the destination's format: row by row.
    const bool converting = (src.format == PixelFormat::Rgb24 && out.format == PixelFormat::Rgb32) ||
                            (src.format == PixelFormat::Rgb32 && out.format == PixelFormat::Rgb24);
    const bool fromPalette = src.format == PixelFormat::Pal8 &&
                             (out.format == PixelFormat::Rgb24 || out.format == PixelFormat::Rgb32);
    if (fastPaths && mode == Mode::Copy && (converting || fromPalette) && w == ws && h == hs && w > 0 && h > 0 &&
        !SharesMemory(src, out)) {
        const auto [left, top, right, bottom] = CopyRect(dx0, dy0, w, h, xs, ys, clip, src);
        if (left >= right || top >= bottom)
            return true;
        std::uint32_t values[256] = {};
        for (std::uint32_t i = 0; fromPalette && i < 256; ++i)
            values[i] = out.Encode(src.Decode(i));
        const int sbpp = src.BytesPerPixel();
        const int dbpp = out.BytesPerPixel();
        const int n = right - left;
        for (int row = top; row < bottom; ++row) {
            const std::uint8_t* s = src.Row(row - dy0 + ys) + static_cast<std::size_t>(left - dx0 + xs) * sbpp;
            std::uint8_t* d = out.Row(row) + static_cast<std::size_t>(left) * dbpp;
            if (converting && dbpp == 4)
                PixelRows::Rgb24ToRgb32(d, s, n);
            else if (converting)
                PixelRows::Rgb32ToRgb24(d, s, n);
            else if (dbpp == 4)
                for (int i = 0; i < n; ++i)
                    Store<4>(d + 4 * i, values[s[i]]);
            else
                for (int i = 0; i < n; ++i)
                    Store<3>(d + 3 * i, values[s[i]]);
        }
        return true;
    }
    if (fastPaths && sameFormat && !SharesMemory(src, out)) {
        SameFormatTransfer(out, src, Geometry{dx0, dy0, w, h, xs, ys, ws, hs, clip}, mode, keyValue);
        return true;
    }

    // Source column of each destination column (or -1 outside the source).
    std::vector<int> srcCol(static_cast<std::size_t>(aw));
    for (int i = 0; i < aw; ++i) {
        const int s = SourceIndex(i, asw, aw);
        const int col = ws > 0 ? xs + s : xs - s;
        srcCol[static_cast<std::size_t>(i)] = col >= 0 && col < src.width ? col : -1;
    }
    for (int j = 0; j < ah; ++j) {
        const int dyRow = h > 0 ? dy0 + j : dy0 - j;
        if (dyRow < clip.top || dyRow >= clip.bottom)
            continue;
        const int s = SourceIndex(j, ash, ah);
        const int srow = hs > 0 ? ys + s : ys - s;
        if (srow < 0 || srow >= src.height)
            continue;
        for (int i = 0; i < aw; ++i) {
            const int dxCol = w > 0 ? dx0 + i : dx0 - i;
            const int scol = srcCol[static_cast<std::size_t>(i)];
            if (scol < 0 || dxCol < clip.left || dxCol >= clip.right)
                continue;
            std::uint32_t v = src.Read(scol, srow);
            if (mode == Mode::Keyed && v == keyValue)
                continue;
            if (!sameFormat)
                v = out.Encode(src.Decode(v));
            if (mode == Mode::Invert)
                v ^= mask;
            out.Write(dxCol, dyRow, v);
        }
    }
    return true;
}

Mode ModeOf(DWORD rop)
{
    return rop == NOTSRCCOPY ? Mode::Invert : Mode::Copy;
}

bool RopSupported(DWORD rop)
{
    return rop == SRCCOPY || rop == NOTSRCCOPY;
}

// A bitmap view onto caller-owned DIB bits (rows of the header's width and depth).
bool MakeView(const BITMAPINFO* bmi, const void* bits, int rows, bool topDown, UINT usage,
              HBITMAP__& view)
{
    if (!bmi || !bits || !DibHeaderValid(bmi->bmiHeader) || rows <= 0)
        return false;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    view.width = h.biWidth;
    view.height = rows;
    view.bitCount = h.biBitCount;
    view.stride = DibStride(h.biWidth, h.biBitCount);
    view.topDown = topDown;
    view.format = FormatOf(bmi);
    view.bits = static_cast<std::uint8_t*>(const_cast<void*>(bits));
    if (h.biBitCount == 8 && usage == DIB_RGB_COLORS) {
        const DWORD used = h.biClrUsed == 0 || h.biClrUsed > 256 ? 256 : h.biClrUsed;
        std::memcpy(view.palette, bmi->bmiColors, used * sizeof(RGBQUAD));
    }
    return true;
}

} // namespace

void Gdi::SetBlitFastPaths(bool on)
{
    fastPaths = on;
}

bool Gdi::BlitFastPaths()
{
    return fastPaths;
}

namespace {

// The bitmap position of a point of the DC; false when the DC has no bitmap or the point lies
// outside its clip.
bool PixelAt(HDC hdc, int x, int y, int& dx, int& dy)
{
    if (!hdc || !hdc->bitmap)
        return false;
    const RECT c = hdc->DeviceClip();
    dx = x + hdc->originX;
    dy = y + hdc->originY;
    return dx >= c.left && dy >= c.top && dx < c.right && dy < c.bottom;
}

} // namespace

COLORREF GetPixel(HDC hdc, int x, int y)
{
    int dx, dy;
    if (!PixelAt(hdc, x, y, dx, dy))
        return CLR_INVALID;
    return hdc->bitmap->Decode(hdc->bitmap->Read(dx, dy));
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    int dx, dy;
    if (!PixelAt(hdc, x, y, dx, dy))
        return CLR_INVALID;
    const std::uint32_t v = hdc->bitmap->Encode(color);
    hdc->bitmap->Write(dx, dy, v);
    return hdc->bitmap->Decode(v);
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop)
{
    if (!src || !src->bitmap || !RopSupported(rop) || width < 0 || height < 0)
        return FALSE;
    if (width == 0 || height == 0)
        return dst != nullptr;
    return Transfer(dst, x, y, width, height, *src->bitmap, xSrc + src->originX, ySrc + src->originY,
                    width, height, ModeOf(rop), 0);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                int widthSrc, int heightSrc, DWORD rop)
{
    if (!src || !src->bitmap || !RopSupported(rop))
        return FALSE;
    return Transfer(dst, x, y, width, height, *src->bitmap, xSrc + src->originX, ySrc + src->originY,
                    widthSrc, heightSrc, ModeOf(rop), 0);
}

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int xSrc, int ySrc, int widthSrc,
                  int heightSrc, const void* bits, const BITMAPINFO* bmi, UINT usage, DWORD rop)
{
    if (!bmi || !RopSupported(rop) || heightSrc <= 0)
        return 0;
    const LONG bh = bmi->bmiHeader.biHeight;
    const bool topDown = bh < 0;
    const int rows = topDown ? -bh : bh;
    HBITMAP__ view;
    if (!MakeView(bmi, bits, rows, topDown, usage, view))
        return 0;
    // Bottom-up pictures count the source y from their bottom row.
    const int top = topDown ? ySrc : rows - ySrc - heightSrc;
    if (!Transfer(hdc, x, y, width, height, view, xSrc, top, widthSrc, heightSrc, ModeOf(rop), 0))
        return 0;
    return heightSrc;
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT lines, const void* bits, const BITMAPINFO* bmi,
                      UINT usage)
{
    if (!hdc || !bmi || lines == 0 || width > 32768 || height > 32768 || startScan > 32768 ||
        lines > 32768)
        return 0;
    const bool topDown = bmi->bmiHeader.biHeight < 0;
    HBITMAP__ view;
    if (!MakeView(bmi, bits, static_cast<int>(lines), topDown, usage, view))
        return 0;
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    const int first = static_cast<int>(startScan), count = static_cast<int>(lines);
    // Scan lines of the source rectangle present in this band.
    const int lo = std::max(ySrc, first);
    const int hi = std::min(ySrc + h, first + count);
    if (lo >= hi || w == 0)
        return count;
    int viewTop, destTop;
    if (topDown) {
        viewTop = lo - first;
        destTop = y + (lo - ySrc);
    } else {
        viewTop = count - 1 - (hi - 1 - first);
        destTop = y + (ySrc + h - hi);
    }
    Transfer(hdc, x, destTop, w, hi - lo, view, xSrc, viewTop, w, hi - lo, Mode::Copy, 0);
    return count;
}

BOOL TransparentImage(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                      int widthSrc, int heightSrc, COLORREF transparent)
{
    if (!src || !src->bitmap || width <= 0 || height <= 0 || widthSrc <= 0 || heightSrc <= 0)
        return FALSE;
    return Transfer(dst, x, y, width, height, *src->bitmap, xSrc + src->originX,
                    ySrc + src->originY, widthSrc, heightSrc, Mode::Keyed, transparent & 0xFFFFFF);
}

BOOL TransparentImage(HDC dst, int x, int y, int width, int height, HBITMAP src, int xSrc,
                      int ySrc, int widthSrc, int heightSrc, COLORREF transparent)
{
    if (!src || width <= 0 || height <= 0 || widthSrc <= 0 || heightSrc <= 0)
        return FALSE;
    return Transfer(dst, x, y, width, height, *src, xSrc, ySrc, widthSrc, heightSrc, Mode::Keyed,
                    transparent & 0xFFFFFF);
}
