#pragma once
// BMP file images (14-byte file header, 40-byte info header, colour table, pixels) made into DIB
// sections: the pictures of basic6.mug, the program's bitmap resources and bitmap files such as the
// splash picture. Every size taken from the data is checked before it is used.

#include <cstddef>
#include <cstdint>

#include "platform/Gdi.h"

class mFile;

// Largest BMP file image read into memory, and largest pixel area a section may get (bytes).
inline constexpr std::uint32_t kMaxBmpFileBytes = 32u << 20;
inline constexpr std::uint64_t kMaxBmpPixelBytes = 32ull << 20;

// Decodes a BMP file image. The info header is copied into a BITMAPINFO with room for 256 colours,
// followed by the colour table (the bytes from 54 up to the pixel offset); the pixel bytes are
// biSizeImage, or the file size field minus the pixel offset when biSizeImage is 0, two fewer when
// that count is not a multiple of 4, and never more than the data holds or the section takes.
// Null when the image is damaged: shorter than its headers, a pixel offset below 54 or beyond the
// data, a colour table of more than 256 entries, or a picture the section cannot hold.
HBITMAP BmpDecode(const std::uint8_t* data, std::size_t size);

// Reads size bytes at the absolute position of file and decodes them; null when the seek or the
// read fails or size is 0 or above kMaxBmpFileBytes.
HBITMAP BmpReadAt(mFile* file, DWORD position, DWORD size);

// Reads a whole BMP file (device path); null when it cannot be opened, read or decoded.
HBITMAP BmpLoadFile(const char16_t* path);
