#pragma once
// Row and image sizes of the device-independent bitmaps that the picture decoders produce.
// Every size derived from file data is computed in 64 bits and checked against one fixed cap
// before anything is allocated, even when a caller asks for "no limit".

#include <cstdint>

#include "platform/Gdi.h"

namespace dib {

// The largest pixel buffer any picture of the system may need: 64 MiB (a full 800x480 screen at
// 32 bits is 1.5 MiB; the container pictures and photos are far smaller).
inline constexpr std::uint64_t kMaxImageBytes = 64ull << 20;

// Bytes per row: whole bytes of the pixels, rounded up to a multiple of 4.
constexpr std::uint64_t Stride(std::uint64_t width, unsigned bitCount)
{
    return ((width * bitCount + 7) / 8 + 3) & ~std::uint64_t{3};
}

constexpr std::uint64_t ImageBytes(std::uint64_t width, std::uint64_t height, unsigned bitCount)
{
    return Stride(width, bitCount) * height;
}

// True when a picture of that size may be allocated at all.
constexpr bool FitsCap(std::uint64_t width, std::uint64_t height, unsigned bitCount)
{
    return width > 0 && height > 0 && ImageBytes(width, height, bitCount) <= kMaxImageBytes;
}

// The info header of a decoded picture: size 40, one plane, BI_RGB, the height negated for rows
// stored top-down, and the image size of its rows. Sizes are those FitsCap has accepted.
inline BITMAPINFOHEADER InfoHeader(std::uint64_t width, std::uint64_t height, unsigned bitCount, bool topDown)
{
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = static_cast<LONG>(width);
    header.biHeight = topDown ? -static_cast<LONG>(height) : static_cast<LONG>(height);
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitCount);
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(ImageBytes(width, height, bitCount));
    return header;
}

}  // namespace dib
