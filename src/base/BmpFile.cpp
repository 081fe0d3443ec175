#include "base/BmpFile.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/ByteOrder.h"
#include "base/mFile.h"

// Layout (little-endian):
//   file header  "BM" @0, u32 bfSize @2, u32 reserved @6, u32 bfOffBits @10
//   info header  @14, biSize bytes (40, or longer in the later header versions whose extra fields
//                are not used here): u32 biSize, i32 biWidth, i32 biHeight (negative: top-down),
//                u16 biPlanes, u16 biBitCount, u32 biCompression, u32 biSizeImage, i32 x and y
//                pixels per metre, u32 biClrUsed, u32 biClrImportant
//   colour table @14 + biSize up to bfOffBits, 4-byte entries, at most 256 (with a 40-byte header
//                and BI_BITFIELDS, the three masks; a longer header holds them at @54 itself)
//   pixels       @bfOffBits

namespace {

constexpr std::size_t kHeadersBytes = 54;
constexpr std::size_t kMaxColourTableBytes = 256 * sizeof(RGBQUAD);

// A BITMAPINFO with room for a full colour table.
struct BitmapInfo256 {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

}  // namespace

HBITMAP BmpDecode(const std::uint8_t* data, std::size_t size)
{
    if (!data || size < kHeadersBytes)
        return nullptr;
    const std::uint32_t fileSize = GetLE32(data + 2);
    const std::uint32_t pixelOffset = GetLE32(data + 10);
    if (pixelOffset < kHeadersBytes || pixelOffset > size)
        return nullptr;
    // The colour table follows the info header, whatever its length.
    const std::uint32_t headerBytes = GetLE32(data + 14);
    if (headerBytes < sizeof(BITMAPINFOHEADER) || headerBytes > pixelOffset - 14)
        return nullptr;
    const std::size_t tableStart = 14 + static_cast<std::size_t>(headerBytes);
    const std::size_t tableBytes = pixelOffset - tableStart;
    if (tableBytes > kMaxColourTableBytes)
        return nullptr;

    BitmapInfo256 info{};
    std::memcpy(&info.header, data + 14, sizeof info.header);
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    std::memcpy(info.colours, data + tableStart, tableBytes);
    // A longer header carries the BI_BITFIELDS masks itself, right after its first 40 bytes.
    if (headerBytes >= sizeof(BITMAPINFOHEADER) + 12 && info.header.biCompression == 3 && tableBytes == 0)
        std::memcpy(info.colours, data + kHeadersBytes, 12);

    const std::int64_t width = info.header.biWidth;
    const std::int64_t height = info.header.biHeight < 0 ? -static_cast<std::int64_t>(info.header.biHeight)
                                                         : info.header.biHeight;
    const int bitCount = info.header.biBitCount;
    if (width <= 0 || height <= 0 || bitCount <= 0)
        return nullptr;
    const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount) + 31) / 32) * 4;
    const std::uint64_t sectionBytes = stride * static_cast<std::uint64_t>(height);
    if (sectionBytes > kMaxBmpPixelBytes)
        return nullptr;

    void* bits = nullptr;
    // The pixels are written whole below (what the file lacks is cleared there).
    HBITMAP bitmap = CreateDIBSectionUncleared(reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits);
    if (!bitmap || !bits) {
        if (bitmap)
            DeleteObject(bitmap);
        return nullptr;
    }

    std::int64_t count = info.header.biSizeImage != 0
                             ? static_cast<std::int64_t>(info.header.biSizeImage)
                             : static_cast<std::int64_t>(fileSize) - static_cast<std::int64_t>(pixelOffset);
    if (count % 4 != 0)
        count -= 2;
    // The count comes from the file: only bytes that are there and that the section holds are copied.
    const std::int64_t available = static_cast<std::int64_t>(size - pixelOffset);
    if (count > available)
        count = available;
    if (count > static_cast<std::int64_t>(sectionBytes))
        count = static_cast<std::int64_t>(sectionBytes);
    if (count < 0)
        count = 0;
    std::memcpy(bits, data + pixelOffset, static_cast<std::size_t>(count));
    std::memset(static_cast<std::uint8_t*>(bits) + count, 0, static_cast<std::size_t>(sectionBytes - static_cast<std::uint64_t>(count)));
    return bitmap;
}

HBITMAP BmpReadAt(mFile* file, DWORD position, DWORD size)
{
    if (!file || size == 0 || size > kMaxBmpFileBytes || !mFile::Seek(file, position))
        return nullptr;
    // The size comes from the file: no buffer larger than what remains of it.
    const DWORD fileSize = mFile::GetSize(file);
    if (position > fileSize || size > fileSize - position)
        return nullptr;
    std::vector<std::uint8_t> buffer(size);
    if (mFile::Read(file, buffer.data(), size) != size)
        return nullptr;
    return BmpDecode(buffer.data(), buffer.size());
}

HBITMAP BmpLoadFile(const char16_t* path)
{
    mFile* file = path ? mFile::Open(path, MFILE_READONLY) : nullptr;
    if (!file)
        return nullptr;
    HBITMAP bitmap = BmpReadAt(file, 0, mFile::GetSize(file));
    mFile::Close(file);
    return bitmap;
}
