#include "platform/gdi/DeviceContext.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace {

// A picture the caller writes whole at once gets its pages in one request when it is this large:
// taking them one fault at a time costs more than writing them.
constexpr std::size_t kPrefaultBytes = 256 * 1024;

void Prefault(std::uint8_t* p, std::size_t bytes)
{
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(p) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(page - 1);
    // Older kernels refuse the request: the pages then come as they are written.
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

std::atomic<unsigned long> g_pictureMappings{0};

// A mapping of its own for a picture of bytes (zeroed by the system); null when refused.
std::uint8_t* MapPicture(std::size_t bytes)
{
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    g_pictureMappings.fetch_add(1, std::memory_order_relaxed);
    return static_cast<std::uint8_t*>(p);
}

} // namespace

unsigned long Gdi::PictureMappings()
{
    return g_pictureMappings.load(std::memory_order_relaxed);
}

void HBITMAP__::FreeBytes::operator()(std::uint8_t* p) const
{
    if (mapped != 0)
        ::munmap(p, mapped);
    else
        std::free(p);
}

bool HBITMAP__::Allocate(int w, int h, int bpp, bool isTopDown, PixelFormat fmt, bool clear)
{
    if (w <= 0 || h <= 0 || w > 32768 || h > 32768)
        return false;
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(w) * bpp + 31) / 32 * 4;
    const std::uint64_t total = rowBytes * static_cast<std::uint64_t>(h);
    if (total > kMaxBytes)
        return false;
    const auto bytes = static_cast<std::size_t>(total);
    std::uint8_t* own = bytes >= kOwnMappingBytes ? MapPicture(bytes) : nullptr;
    if (own)
        storage = std::unique_ptr<std::uint8_t[], FreeBytes>(own, FreeBytes{bytes});
    else
        storage = std::unique_ptr<std::uint8_t[], FreeBytes>(
            static_cast<std::uint8_t*>(clear ? std::calloc(bytes, 1) : std::malloc(bytes)), FreeBytes{});
    if (!storage)
        return false;
    if (!clear && bytes >= kPrefaultBytes)
        Prefault(storage.get(), bytes);
    bits = storage.get();
    width = w;
    height = h;
    bitCount = bpp;
    stride = static_cast<int>(rowBytes);
    topDown = isTopDown;
    format = fmt;
    return true;
}

std::uint32_t HBITMAP__::Read(int x, int y) const
{
    const std::uint8_t* p = Row(y);
    switch (format) {
    case PixelFormat::Pal8:
        return p[x];
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565:
        p += x * 2;
        return p[0] | (p[1] << 8);
    case PixelFormat::Rgb24:
        p += x * 3;
        return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
    case PixelFormat::Rgb32:
        p += x * 4;
        return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16) |
               (static_cast<std::uint32_t>(p[3]) << 24);
    }
    return 0;
}

void HBITMAP__::Write(int x, int y, std::uint32_t v)
{
    std::uint8_t* p = Row(y);
    switch (format) {
    case PixelFormat::Pal8:
        p[x] = static_cast<std::uint8_t>(v);
        break;
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565:
        p += x * 2;
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v >> 8);
        break;
    case PixelFormat::Rgb24:
        p += x * 3;
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v >> 8);
        p[2] = static_cast<std::uint8_t>(v >> 16);
        break;
    case PixelFormat::Rgb32:
        p += x * 4;
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v >> 8);
        p[2] = static_cast<std::uint8_t>(v >> 16);
        p[3] = static_cast<std::uint8_t>(v >> 24);
        break;
    }
}

// Stored pixels are B, G, R in memory (0x00RRGGBB as a little-endian value), as in DIBs.
std::uint32_t HBITMAP__::Encode(COLORREF c) const
{
    const std::uint32_t r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    switch (format) {
    case PixelFormat::Pal8: {
        // Nearest palette entry.
        int best = 0;
        std::uint32_t bestDist = ~0u;
        for (int i = 0; i < 256; ++i) {
            const int dr = palette[i].rgbRed - static_cast<int>(r);
            const int dg = palette[i].rgbGreen - static_cast<int>(g);
            const int db = palette[i].rgbBlue - static_cast<int>(b);
            const std::uint32_t d = static_cast<std::uint32_t>(dr * dr + dg * dg + db * db);
            if (d < bestDist) {
                bestDist = d;
                best = i;
                if (d == 0)
                    break;
            }
        }
        return static_cast<std::uint32_t>(best);
    }
    case PixelFormat::Rgb555:
        return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    case PixelFormat::Rgb565:
        return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    case PixelFormat::Rgb24:
    case PixelFormat::Rgb32:
        return (r << 16) | (g << 8) | b;
    }
    return 0;
}

// 16-bit channels widen by shifting, leaving the low bits clear as the device does.
COLORREF HBITMAP__::Decode(std::uint32_t v) const
{
    switch (format) {
    case PixelFormat::Pal8: {
        const RGBQUAD& q = palette[v & 0xFF];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    case PixelFormat::Rgb555: {
        const std::uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
        return RGB(static_cast<BYTE>(r << 3), static_cast<BYTE>(g << 3), static_cast<BYTE>(b << 3));
    }
    case PixelFormat::Rgb565: {
        const std::uint32_t r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
        return RGB(static_cast<BYTE>(r << 3), static_cast<BYTE>(g << 2), static_cast<BYTE>(b << 3));
    }
    case PixelFormat::Rgb24:
    case PixelFormat::Rgb32:
        return RGB(static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v));
    }
    return 0;
}

std::uint32_t HBITMAP__::ValueMask() const
{
    switch (format) {
    case PixelFormat::Pal8:
        return 0xFF;
    case PixelFormat::Rgb555:
        return 0x7FFF;
    case PixelFormat::Rgb565:
        return 0xFFFF;
    case PixelFormat::Rgb24:
    case PixelFormat::Rgb32:
        return 0xFFFFFF;
    }
    return 0;
}

PixelFormat FormatOf(const BITMAPINFO* bmi)
{
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    switch (h.biBitCount) {
    case 8:
        return PixelFormat::Pal8;
    case 16:
        if (h.biCompression == BI_BITFIELDS) {
            DWORD masks[3];
            std::memcpy(masks, bmi->bmiColors, sizeof masks);
            if (masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F)
                return PixelFormat::Rgb565;
        }
        return PixelFormat::Rgb555;
    case 24:
        return PixelFormat::Rgb24;
    default:
        return PixelFormat::Rgb32;
    }
}

bool DibHeaderValid(const BITMAPINFOHEADER& h)
{
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 32768 || h.biHeight > 32768 ||
        h.biHeight < -32768)
        return false;
    if (h.biBitCount != 8 && h.biBitCount != 16 && h.biBitCount != 24 && h.biBitCount != 32)
        return false;
    if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)
        return false;
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(h.biWidth) * h.biBitCount + 31) / 32 * 4;
    const std::uint64_t rows = static_cast<std::uint64_t>(h.biHeight < 0 ? -static_cast<std::int64_t>(h.biHeight) : h.biHeight);
    return rowBytes * rows <= HBITMAP__::kMaxBytes;
}
