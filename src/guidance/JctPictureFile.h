#pragma once
// Reviv6.ovo, the container of the junction photographs and their arrows: a 32-bit word, then one
// 12-byte index entry per picture id (ids count from 1: u32 unused, u32 offset, u32 size), and the
// pictures as whole GIF files. Every id, offset and size is checked against the file before it is
// used; any failed seek or read ends the look-up.

#include <cstdint>
#include <vector>

#include "platform/Types.h"

class mFile;

namespace jctpicture {

// The largest picture read (bytes).
inline constexpr DWORD kMaxPictureBytes = 4u << 20;

// The picture's offset and size from its index entry. false for id 0, an entry outside the file,
// a picture outside the file or larger than the cap, or a failed read.
bool ReadEntry(mFile* file, DWORD id, DWORD* offset, DWORD* size);
// The picture's bytes. false as above or when they cannot be read whole.
bool ReadPicture(mFile* file, DWORD id, std::vector<std::uint8_t>* out);

} // namespace jctpicture
