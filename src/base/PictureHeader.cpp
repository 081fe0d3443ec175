#include "base/PictureHeader.h"

#include <climits>

#include "base/ByteOrder.h"

// Layouts read here (little-endian):
//   BMP  "BM" @0; info header @14: i32 width @18, i32 height @22 (negative: top-down)
//   TGA  u16 width @12, u16 height @14, u8 descriptor @17 (bit 5: top-down)

bool PictureHeader::Read(const std::uint8_t* head, std::size_t size, PictureHeader* out)
{
    if (!head || size < 18)
        return false;
    PictureHeader h;
    h.bmp = head[0] == 'B' && head[1] == 'M';
    if (h.bmp) {
        if (size < 26)
            return false;
        const auto rawHeight = static_cast<std::int32_t>(GetLE32(head + 22));
        if (rawHeight == INT32_MIN)
            return false;
        h.width = static_cast<std::int32_t>(GetLE32(head + 18));
        h.topDown = rawHeight < 0;
        h.height = h.topDown ? -rawHeight : rawHeight;
    } else {
        h.width = GetLE16(head + 12);
        h.height = GetLE16(head + 14);
        h.topDown = (head[17] & 0x20) != 0;
    }
    *out = h;
    return true;
}
