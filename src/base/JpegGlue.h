#pragma once
// Glue around the JPEG codec (release 6b interface): decoding JPEG pictures held in memory into
// device-independent bitmaps and encoding bitmaps into JPEG in memory. Library errors never end
// the process: they jump back to the calling operation, which returns null.
//
// Buffers returned here belong to the caller and are freed with std::free. Each call has its own
// library state, so calls on different threads do not interfere.

#include <cstddef>
#include <cstdint>

#include "platform/Gdi.h"

struct jpeg_common_struct;
struct jpeg_compress_struct;
struct jpeg_decompress_struct;

// Pass as the size limit of JpegDecodeDib for "no limit of the caller's own"; the fixed cap of
// every picture still applies.
inline constexpr std::int64_t kJpegNoLimit = -1;

// The library's error exit: reports the message and jumps back to the calling operation.
[[noreturn]] void JpegErrorExit(jpeg_common_struct* cinfo);

// Installs the memory destination: the stream is collected in a growing buffer that is handed
// out through *outBuffer and *outSize when compression finishes. Both are set to null and 0 here.
void JpegSetMemDest(jpeg_compress_struct* cinfo, std::uint8_t** outBuffer, std::size_t* outSize);

// Installs the memory source reading data[0..size). A stream that ends early is closed with an
// end-of-image marker, so it decodes as a damaged picture and is never read past its end.
void JpegSetMemSrc(jpeg_decompress_struct* cinfo, const std::uint8_t* data, std::size_t size);

// Encodes a 24- or 32-bit DIB (bottom-up for a positive height, top-down for a negative one)
// into a new JPEG stream; its size goes to *outSize. quality above 100 keeps the library's
// default quality. Null on failure.
std::uint8_t* JpegEncodeDib(const BITMAPINFOHEADER* header, const std::uint8_t* bits, std::size_t* outSize,
                            int quality);

// Decodes a JPEG stream into a new pixel buffer of bitCount 16 (5-5-5), 24 or 32 bits per pixel,
// rows top-down or bottom-up, and fills header. A picture whose image size exceeds limit (unless
// limit is kJpegNoLimit) is refused before any pixel memory is taken. Null on failure.
std::uint8_t* JpegDecodeDib(const std::uint8_t* data, std::size_t size, BITMAPINFOHEADER* header, int bitCount,
                            bool topDown, std::int64_t limit);
