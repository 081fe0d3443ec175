#include "Texture.h"

#include "base/ByteOrder.h"
#include "base/PictureHeader.h"

// Layouts read here (little-endian):
//   BMP  "BM", u32 file size @2, u32 pixel offset @10; info header @14: u32 size, i32 width,
//        i32 height (negative: top-down), u16 planes, u16 bit count @28, u32 compression @30
//        (0 only), u32 colours used @46; palette of 4-byte entries after the info header
//   TGA  u8 id length @0, u8 colour-map type @1 (0 only), u8 image type @2 (2 raw, 10 RLE),
//        u16 width @12, u16 height @14, u8 bits @16 (24 or 32), u8 descriptor @17 (bit 5 top-down);
//        pixels after the 18-byte header and the id; RLE packets: u8 count-1 | 0x80 repeat

namespace {

constexpr int kMaxSide = 4096;
// The user interface's key colour is the colour value 0xFF0099 as the screens pass it to the
// keyed copies: red 0x99, green 0, blue 0xFF. Pictures are drawn with that colour, so textures made
// from them take it as transparent too.
constexpr std::uint32_t kKey = 0xFF0099;

void Put(cairo_surface_t* s, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
    if ((static_cast<std::uint32_t>(b) << 16 | g << 8 | r) == kKey)
        a = 0;
    const auto pm = [a](std::uint8_t c) { return static_cast<std::uint32_t>(c * a / 255); };
    row[x] = static_cast<std::uint32_t>(a) << 24 | pm(r) << 16 | pm(g) << 8 | pm(b);
}

cairo_surface_t* NewSurface(int w, int h)
{
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_surface_flush(s);
    return s;
}

}  // namespace

cairo_surface_t* Texture::Load(const std::uint8_t* data, std::size_t size)
{
    if (!data || size < 18)
        return nullptr;
    cairo_surface_t* s = (data[0] == 'B' && data[1] == 'M') ? LoadBmp(data, size) : LoadTga(data, size);
    if (s)
        cairo_surface_mark_dirty(s);
    return s;
}

std::uint64_t Texture::PictureBytes(const std::uint8_t* head, std::size_t size)
{
    if (size >= 6 && head[0] == 'B' && head[1] == 'M')
        return GetLE32(head + 2);
    if (size >= 18 && head[2] == 2) {
        const std::uint64_t bytes = static_cast<std::uint64_t>(GetLE16(head + 12)) * GetLE16(head + 14) * (head[16] / 8);
        return 18 + head[0] + bytes;
    }
    return 0;
}

std::uint64_t Texture::MaxPictureBytes(const std::uint8_t* head, std::size_t size)
{
    if (size >= 18 && head[2] == 10) {
        // At worst every pixel is a packet of its own: one count byte and the pixel.
        const std::uint64_t pixels = static_cast<std::uint64_t>(GetLE16(head + 12)) * GetLE16(head + 14);
        return 18 + head[0] + pixels * (head[16] / 8 + 1);
    }
    return 0;
}

cairo_surface_t* Texture::LoadBmp(const std::uint8_t* data, std::size_t size)
{
    if (size < 54)
        return nullptr;
    const std::uint32_t offset = GetLE32(data + 10);
    const std::uint32_t infoSize = GetLE32(data + 14);
    const std::uint32_t bits = GetLE16(data + 28);
    PictureHeader picture;
    if (GetLE32(data + 30) != 0 || (bits != 8 && bits != 24 && bits != 32) || !PictureHeader::Read(data, size, &picture))
        return nullptr;
    const int width = picture.width;
    const int height = picture.height;
    const bool topDown = picture.topDown;
    cairo_surface_t* s = NewSurface(width, height);
    if (!s)
        return nullptr;
    const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
    const std::uint64_t paletteAt = 14ull + infoSize;
    std::uint32_t colours = GetLE32(data + 46);
    if (colours == 0 || colours > 256)
        colours = 256;
    if (offset > size || stride * height > size - offset ||
        (bits == 8 && (paletteAt > size || (size - paletteAt) / 4 < colours))) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = data + offset + stride * static_cast<std::uint64_t>(topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            if (bits == 8) {
                const std::uint32_t index = row[x];
                const std::uint8_t* c = index < colours ? data + paletteAt + index * 4 : nullptr;
                Put(s, x, y, c ? c[2] : 0, c ? c[1] : 0, c ? c[0] : 0, 255);
            } else {
                const std::uint8_t* p = row + static_cast<std::size_t>(x) * (bits / 8);
                Put(s, x, y, p[2], p[1], p[0], 255);
            }
        }
    }
    return s;
}

cairo_surface_t* Texture::LoadTga(const std::uint8_t* data, std::size_t size)
{
    const int type = data[2];
    const int bits = data[16];
    if (data[1] != 0 || (type != 2 && type != 10) || (bits != 24 && bits != 32))
        return nullptr;
    PictureHeader picture;
    if (!PictureHeader::Read(data, size, &picture))
        return nullptr;
    const int width = picture.width;
    const int height = picture.height;
    const bool topDown = picture.topDown;
    const int bpp = bits / 8;
    cairo_surface_t* s = NewSurface(width, height);
    if (!s)
        return nullptr;
    std::size_t pos = 18 + static_cast<std::size_t>(data[0]);
    const std::uint64_t total = static_cast<std::uint64_t>(width) * height;
    std::uint64_t done = 0;
    auto put = [&](const std::uint8_t* p) {
        const int x = static_cast<int>(done % width);
        const int row = static_cast<int>(done / width);
        Put(s, x, topDown ? row : height - 1 - row, p[2], p[1], p[0], bpp == 4 ? p[3] : 255);
        ++done;
    };
    while (done < total) {
        if (type == 2) {
            if (pos > size || size - pos < static_cast<std::size_t>(bpp))
                break;
            put(data + pos);
            pos += bpp;
            continue;
        }
        if (pos >= size)
            break;
        const int header = data[pos++];
        const int count = (header & 0x7F) + 1;
        if (header & 0x80) {
            if (size - pos < static_cast<std::size_t>(bpp))
                break;
            for (int i = 0; i < count && done < total; ++i)
                put(data + pos);
            pos += bpp;
        } else {
            for (int i = 0; i < count && done < total; ++i) {
                if (size - pos < static_cast<std::size_t>(bpp)) {
                    done = total + 1;  // damaged
                    break;
                }
                put(data + pos);
                pos += bpp;
            }
        }
    }
    if (done != total) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}
