#include "guidance/JctPictureFile.h"

#include "base/ByteOrder.h"
#include "base/mFile.h"

namespace jctpicture {

bool ReadEntry(mFile* file, DWORD id, DWORD* offset, DWORD* size)
{
    if (!file || id == 0 || !offset || !size)
        return false;
    const std::uint64_t fileSize = mFile::GetSize(file);
    const std::uint64_t entry = 4 + (static_cast<std::uint64_t>(id) - 1) * 12;
    if (entry + 12 > fileSize)
        return false;
    std::uint8_t raw[12];
    if (!mFile::Seek(file, static_cast<DWORD>(entry)) || mFile::Read(file, raw, sizeof raw) != sizeof raw)
        return false;
    const DWORD at = GetLE32(raw + 4), bytes = GetLE32(raw + 8);
    if (bytes == 0 || bytes > kMaxPictureBytes || static_cast<std::uint64_t>(at) + bytes > fileSize)
        return false;
    *offset = at;
    *size = bytes;
    return true;
}

bool ReadPicture(mFile* file, DWORD id, std::vector<std::uint8_t>* out)
{
    DWORD offset = 0, size = 0;
    if (!out || !ReadEntry(file, id, &offset, &size))
        return false;
    out->resize(size);
    if (!mFile::Seek(file, offset) || mFile::Read(file, out->data(), size) != size) {
        out->clear();
        return false;
    }
    return true;
}

} // namespace jctpicture
