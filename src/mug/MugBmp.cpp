#include "mug/MugBmp.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "base/BmpFile.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/PictureHeader.h"
#include "base/mFile.h"

namespace {

constexpr std::uint32_t kHeadBytes = 54;
// A band of rows read at once: below the size the C heap maps on its own, so that it reuses
// memory already touched.
constexpr std::uint64_t kBandBytes = 48 * 1024;

// The device bitmap of an uncompressed 24-bit picture with a 40-byte header, no colour table and
// every pixel present, converted band by band; null for any other picture or when a read fails.
HBITMAP LoadTrueColourBands(mFile* file, std::uint32_t position, std::uint32_t size)
{
    if (!file || size < kHeadBytes || size > kMaxBmpFileBytes)
        return nullptr;
    const DWORD fileSize = mFile::GetSize(file);
    if (position > fileSize || size > fileSize - position || !mFile::Seek(file, position))
        return nullptr;
    std::uint8_t head[kHeadBytes];
    if (mFile::Read(file, head, kHeadBytes) != kHeadBytes)
        return nullptr;
    const std::uint32_t declaredSize = GetLE32(head + 2);
    const std::uint32_t pixelOffset = GetLE32(head + 10);
    const std::uint32_t headerBytes = GetLE32(head + 14);
    const auto width = static_cast<std::int32_t>(GetLE32(head + 18));
    const auto signedHeight = static_cast<std::int32_t>(GetLE32(head + 22));
    const std::uint32_t bitCount = GetLE16(head + 28);
    const std::uint32_t compression = GetLE32(head + 30);
    const std::uint32_t sizeImage = GetLE32(head + 34);
    if (pixelOffset != kHeadBytes || headerBytes != 40 || bitCount != 24 || compression != 0 || width <= 0 ||
        signedHeight == 0 || signedHeight == INT32_MIN)
        return nullptr;
    const bool bottomUp = signedHeight > 0;
    const std::int64_t height = bottomUp ? signedHeight : -static_cast<std::int64_t>(signedHeight);
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * 24 + 31) / 32 * 4;
    const std::uint64_t sectionBytes = stride * static_cast<std::uint64_t>(height);
    if (sectionBytes > kMaxBmpPixelBytes)
        return nullptr;
    // The pixel count as the whole-image decoder reckons it: only a picture it copies whole.
    std::int64_t count = sizeImage != 0 ? static_cast<std::int64_t>(sizeImage)
                                        : static_cast<std::int64_t>(declaredSize) - pixelOffset;
    if (count % 4 != 0)
        count -= 2;
    if (count < static_cast<std::int64_t>(sectionBytes) || size - pixelOffset < sectionBytes)
        return nullptr;

    const int rows = static_cast<int>(std::clamp<std::uint64_t>(kBandBytes / stride, 1, static_cast<std::uint64_t>(height)));
    BITMAPINFO info{};
    info.bmiHeader = {40, width, bottomUp ? rows : -rows, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP band = CreateDIBSectionUncleared(&info, DIB_RGB_COLORS, &bits);
    if (!band || !bits) {
        if (band)
            DeleteObject(band);
        return nullptr;
    }
    HBITMAP device = CreateCompatibleBitmapUncleared(width, static_cast<int>(height));
    if (!device) {
        DeleteObject(band);
        return nullptr;
    }
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFrom = SelectObject(from, band);
    HGDIOBJ oldTo = SelectObject(to, device);
    bool whole = true;
    // Rows in file order; a bottom-up file starts with the lowest row, and the band, bottom-up
    // too, shows the rows read at its foot.
    for (std::int64_t done = 0; done < height && whole;) {
        const int n = static_cast<int>(std::min<std::int64_t>(rows, height - done));
        const auto bytes = static_cast<DWORD>(stride * static_cast<std::uint64_t>(n));
        if (mFile::Read(file, bits, bytes) != bytes) {
            whole = false;
            break;
        }
        if (bottomUp)
            BitBlt(to, 0, static_cast<int>(height - done - n), width, n, from, 0, rows - n, SRCCOPY);
        else
            BitBlt(to, 0, static_cast<int>(done), width, n, from, 0, 0, SRCCOPY);
        done += n;
    }
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    DeleteObject(band);
    if (!whole) {
        DeleteObject(device);
        return nullptr;
    }
    return device;
}

} // namespace

HBITMAP MugBmp::Decode(const std::uint8_t* data, std::uint32_t size)
{
    HBITMAP bitmap = BmpDecode(data, size);
    if (!bitmap && data)
        DebugLog(u"{MugStage} BMP rejected: %u bytes\n", size);
    return bitmap;
}

HBITMAP MugBmp::Load(mFile* file, std::uint32_t position, std::uint32_t size)
{
    return BmpReadAt(file, position, size);
}

HBITMAP MugBmp::LoadForDevice(mFile* file, std::uint32_t position, std::uint32_t size)
{
    if (HBITMAP bitmap = LoadTrueColourBands(file, position, size))
        return bitmap;
    return ToDeviceFormat(Load(file, position, size));
}

bool MugBmp::PictureSize(mFile* file, std::uint32_t position, std::uint32_t size, int* width, int* height)
{
    std::uint8_t head[PictureHeader::kBytes] = {};
    PictureHeader picture;
    if (!file || size < sizeof head || !mFile::Seek(file, position) ||
        mFile::Read(file, head, sizeof head) != sizeof head || !PictureHeader::Read(head, sizeof head, &picture))
        return false;
    *width = picture.width;
    *height = picture.height;
    return *width > 0 && *height > 0;
}

HBITMAP MugBmp::ToDeviceFormat(HBITMAP bitmap)
{
    BITMAP bm{};
    if (!bitmap || !GetObject(bitmap, sizeof bm, &bm) || bm.bmBitsPixel == 32)
        return bitmap;
    const int height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    // Written whole by the copy below.
    HBITMAP device = CreateCompatibleBitmapUncleared(bm.bmWidth, height);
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
