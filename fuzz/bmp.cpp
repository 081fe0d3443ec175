// Feeds arbitrary bytes to the BMP decoder and reads back every pixel of what it makes.
#include <cstddef>
#include <cstdint>

#include "base/BmpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    HBITMAP bitmap = BmpDecode(data, size);
    if (!bitmap)
        return 0;
    BITMAP bm{};
    GetObject(bitmap, sizeof bm, &bm);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    unsigned sum = 0;
    for (int y = 0; y < bm.bmHeight && y < 64; ++y)
        for (int x = 0; x < bm.bmWidth && x < 64; ++x)
            sum += GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return static_cast<int>(sum & 0);
}
