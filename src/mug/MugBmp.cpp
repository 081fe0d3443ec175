#include "mug/MugBmp.h"

#include <cstring>
#include <memory>
#include <vector>

#include "base/DebugLog.h"
#include "base/mFile.h"

namespace {

constexpr std::uint32_t kFileHeader = 14;
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kHeaders = kFileHeader + kInfoHeader;
constexpr std::uint32_t kMaxColorTable = 256 * 4;

std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }

// A BITMAPINFO with room for a full palette.
struct BitmapInfo256 {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};

} // namespace

HBITMAP MugBmp::Decode(const std::uint8_t* data, std::uint32_t size)
{
    if (!data || size < kHeaders)
        return nullptr;
    const std::uint32_t fileSize = U32(data + 2);
    const std::uint32_t offBits = U32(data + 10);
    // The colour table lies between the headers and the pixels and must fit the palette.
    if (offBits < kHeaders || offBits - kHeaders > kMaxColorTable || offBits > size) {
        DebugLog(u"{MugStage} BMP rejected: pixels at %u, %u bytes\n", offBits, size);
        return nullptr;
    }
    BitmapInfo256 info;
    std::memset(&info, 0, sizeof info);
    std::memcpy(&info.header, data + kFileHeader, kInfoHeader);
    std::memcpy(info.colors, data + kHeaders, offBits - kHeaders);

    void* bits = nullptr;
    HBITMAP bitmap =
        CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap)
            DeleteObject(bitmap);
        return nullptr;
    }

    std::uint32_t count = info.header.biSizeImage;
    if (count == 0)
        count = fileSize > offBits ? fileSize - offBits : 0;
    if (count % 4 != 0)
        count = count >= 2 ? count - 2 : 0;
    // Never beyond the bytes read nor beyond the section.
    if (count > size - offBits)
        count = size - offBits;
    DIBSECTION ds{};
    if (GetObject(bitmap, sizeof ds, &ds) == 0) {
        DeleteObject(bitmap);
        return nullptr;
    }
    const std::uint64_t room = std::uint64_t(ds.dsBm.bmWidthBytes) * std::uint64_t(ds.dsBm.bmHeight < 0 ? -ds.dsBm.bmHeight : ds.dsBm.bmHeight);
    if (count > room)
        count = static_cast<std::uint32_t>(room);
    std::memcpy(bits, data + offBits, count);
    return bitmap;
}

HBITMAP MugBmp::Load(mFile* file, std::uint32_t position, std::uint32_t size)
{
    if (!file || size == 0)
        return nullptr;
    if (!mFile::Seek(file, position))
        return nullptr;
    // The size comes from the file: no buffer larger than what remains of it.
    const DWORD fileSize = mFile::GetSize(file);
    if (position > fileSize || size > fileSize - position)
        return nullptr;
    std::vector<std::uint8_t> buffer(size);
    if (mFile::Read(file, buffer.data(), size) != size)
        return nullptr;
    return Decode(buffer.data(), size);
}

bool MugBmp::PictureSize(mFile* file, std::uint32_t position, std::uint32_t size, int* width, int* height)
{
    std::uint8_t head[26] = {};
    if (!file || size < sizeof head || !mFile::Seek(file, position) ||
        mFile::Read(file, head, sizeof head) != sizeof head)
        return false;
    if (head[0] == 'B' && head[1] == 'M') {
        const std::int32_t h = static_cast<std::int32_t>(U32(head + 22));
        *width = static_cast<std::int32_t>(U32(head + 18));
        *height = h < 0 ? -h : h;
    } else { // TGA: width and height at 12 and 14
        *width = head[12] | (head[13] << 8);
        *height = head[14] | (head[15] << 8);
    }
    return *width > 0 && *height > 0;
}

HBITMAP MugBmp::ToDeviceFormat(HBITMAP bitmap)
{
    BITMAP bm{};
    if (!bitmap || !GetObject(bitmap, sizeof bm, &bm) || bm.bmBitsPixel == 32)
        return bitmap;
    const int height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    HBITMAP device = CreateCompatibleBitmap(nullptr, bm.bmWidth, height);
    if (!device)
        return bitmap;
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFrom = SelectObject(from, bitmap);
    HGDIOBJ oldTo = SelectObject(to, device);
    BitBlt(to, 0, 0, bm.bmWidth, height, from, 0, 0, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    DeleteObject(bitmap);
    return device;
}
