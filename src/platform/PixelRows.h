#pragma once
// Row kernels of the drawing layer: filling a run of pixels with one value, the 24-bit keyed copy
// and the conversions between 32-bit and 24-bit pixels. Each runs in vector registers where the processor has them
// (SSE4.1 on x86-64, chosen at run time) and has a portable word-wise form elsewhere; both give the
// same bytes as the plain per-pixel loop.

#include <cstdint>

namespace PixelRows {

// Writes `count` pixels of `bytesPerPixel` (1 to 4) bytes, each the little-endian low bytes of
// `value`, from `row` onwards.
void Fill(std::uint8_t* row, int count, int bytesPerPixel, std::uint32_t value);

// Copies `count` 3-byte pixels from `src` to `dst`, leaving the destination pixel where the source
// pixel equals `key` (a 24-bit value: blue in the low byte). The ranges must not overlap.
void KeyedCopy24(std::uint8_t* dst, const std::uint8_t* src, int count, std::uint32_t key);

// Converts `count` 4-byte pixels (blue, green, red, unused) into 3-byte pixels (blue, green, red).
// The ranges must not overlap.
void Rgb32ToRgb24(std::uint8_t* dst, const std::uint8_t* src, int count);

// Converts `count` 3-byte pixels into 4-byte pixels (blue, green, red, 0). The ranges must not
// overlap.
void Rgb24ToRgb32(std::uint8_t* dst, const std::uint8_t* src, int count);

// Whether the vector forms are in use; tests switch them off to check the portable forms.
bool SimdActive();
void SetSimd(bool on);

} // namespace PixelRows
