#pragma once
// The toolkit's pictures: the BMP file images kept in basic6.mug (decoded by base/BmpFile), their
// conversion to the device format, and the size of BMP and TGA images for textures.
//
// BMP file image, little-endian:
//   file header (14)   "BM" u16, bfSize u32, reserved u32, bfOffBits u32
//   info header (40)   biSize, biWidth, biHeight, biPlanes u16, biBitCount u16, biCompression,
//                      biSizeImage, two resolutions, biClrUsed, biClrImportant
//   colour table       bfOffBits - 54 bytes (at most 256 entries of 4 bytes)
//   pixels             from bfOffBits: biSizeImage bytes, or bfSize - bfOffBits when that is 0
//
// The pixel count is rounded as the toolkit always did (a count that is not a multiple of 4 copies
// two bytes fewer) and is never taken beyond the bytes present or the section's own size.

#include <cstdint>

#include "platform/Gdi.h"

class mFile;

class MugBmp {
public:
    // A DIB section of the picture in data, or null when the image is malformed or unsupported.
    static HBITMAP Decode(const std::uint8_t* data, std::uint32_t size);
    // Reads size bytes at position of the file and decodes them; null when the seek or the read
    // fails or the image is malformed.
    static HBITMAP Load(mFile* file, std::uint32_t position, std::uint32_t size);
    // The picture converted to the device's own format (32 bits a pixel), so that copies onto the
    // screen and the drawing surface need no conversion; the given bitmap is deleted. The given
    // bitmap itself when the conversion cannot be made.
    static HBITMAP ToDeviceFormat(HBITMAP bitmap);
    // ToDeviceFormat(Load(file, position, size)) with the same pixels, but a 24-bit picture whose
    // pixels are all there is read band by band through a small buffer straight into the device
    // bitmap: no copy of the whole file image and no DIB section in between (every fresh page a
    // large picture touches costs more than converting it).
    static HBITMAP LoadForDevice(mFile* file, std::uint32_t position, std::uint32_t size);
    // Width and height of the BMP or TGA file image at position (for textures, whose size the
    // drawing interface does not tell). false when the header cannot be read.
    static bool PictureSize(mFile* file, std::uint32_t position, std::uint32_t size, int* width, int* height);
};
