#include "mug/MugBmp.h"

#include <cstring>
#include <memory>
#include <vector>

#include "base/BmpFile.h"
#include "base/DebugLog.h"
#include "base/PictureHeader.h"
#include "base/mFile.h"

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
