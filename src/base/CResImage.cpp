#include "base/CResImage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/BmpFile.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/JpegGlue.h"
#include "base/mFile.h"
#include "platform/HostFile.h"
#include "base/ResourceBitmap.h"
#include "platform/DevicePath.h"
#include "platform/LastError.h"
#include "platform/Text.h"

// Container layout (little-endian):
//   Korea6.gsa  u32 @0 (not read), u32 count @4, 12 bytes @8 (not read), index @20 of count
//               entries {u32 id, u32 offset, u32 size}, sorted by id; each image is size bytes of
//               JPEG at offset
//   Korea6.gib  the same head; index @20 of 16-byte entries {u32 id, u32 extra, u32 offset,
//               u32 size}, ids the running numbers 0..count-1
//   Korea.gti   no index: callers give offset and size
//
// The program's bitmap resources are the files Bitmaps\<id>.bmp in the program folder
// (ResourceBitmap.h).

namespace {

constexpr DWORD kCountOffset = 4;
const char* const kCategoryFile = "CategoryIcons.txt";

bool ReadExact(mFile* file, void* buffer, DWORD size)
{
    return mFile::Read(file, buffer, size) == size;
}

// Bisection over an index of count entries of entryBytes at the file's current position; the
// entry found is left in entry. The count is bounded by what the rest of the file can hold.
int FindEntry(mFile* file, std::uint32_t count, std::uint32_t id, DWORD entryBytes, std::uint8_t* entry)
{
    const std::uint64_t start = mFile::Tell(file);
    const std::uint64_t fileSize = mFile::GetSize(file);
    const std::uint64_t room = fileSize > start ? (fileSize - start) / entryBytes : 0;
    if (count == 0 || count > room)
        return 0;
    std::int64_t lo = 0, hi = static_cast<std::int64_t>(count) - 1;
    while (lo <= hi) {
        const std::int64_t mid = (lo + hi) / 2;
        const std::uint64_t at = start + static_cast<std::uint64_t>(mid) * entryBytes;
        if (!mFile::Seek(file, static_cast<DWORD>(at)) || !ReadExact(file, entry, entryBytes))
            return 0;
        const std::uint32_t midId = GetLE32(entry);
        if (midId == id)
            return 1;
        if (midId < id)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return 0;
}

}  // namespace

int GetResImgInfo(mFile* file, std::uint32_t count, std::uint32_t id, std::uint32_t* size, std::uint32_t* offset)
{
    std::uint8_t entry[12];
    if (!FindEntry(file, count, id, sizeof entry, entry))
        return 0;
    *offset = GetLE32(entry + 4);
    *size = GetLE32(entry + 8);
    return 1;
}

int GetResImgInfo(mFile* file, std::uint32_t count, std::uint32_t id, std::uint32_t* size, std::uint32_t* offset,
                  std::uint32_t* extra)
{
    std::uint8_t entry[16];
    if (!FindEntry(file, count, id, sizeof entry, entry))
        return 0;
    *extra = GetLE32(entry + 4);
    *offset = GetLE32(entry + 8);
    *size = GetLE32(entry + 12);
    return 1;
}

CResImage::CResImage()
{
    LoadCategoryTable((GetProgramFolderHost() + "/" + kCategoryFile).c_str());
}

CResImage::~CResImage()
{
    std::free(m_pPictureBits);
}

bool CResImage::LoadCategoryTable(const char* path)
{
    m_categories.clear();
    // A table of a few hundred lines: a regular file of at most kCategoryTableMaxBytes, never a
    // FIFO or a device that would not end.
    std::string text;
    if (!path || ReadRegularFile(path, text, kCategoryTableMaxBytes) != 0)
        return false;
    ParseCategoryTable(text.data(), text.size());
    return true;
}

void CResImage::ParseCategoryTable(const char* text, std::size_t size)
{
    m_categories.clear();
    // Reads a decimal number from p up to a CR, TAB or LF (atoi semantics), moving p.
    auto number = [&](std::size_t& p) {
        std::string digits;
        while (p < size && text[p] != '\r' && text[p] != '\t' && text[p] != '\n')
            digits += text[p++];
        return std::atoi(digits.c_str());
    };
    std::size_t p = 0;
    while (p < size) {
        const std::size_t lineStart = p;
        std::size_t lineEnd = lineStart;
        while (lineEnd < size && text[lineEnd] != '\n')
            ++lineEnd;
        // The code is the number in the five characters at the line start, the icon from the
        // seventh character on.
        if (lineEnd - lineStart >= 7) {
            CategoryRow row{};
            row.code = std::atoi(std::string(text + lineStart, 5).c_str());
            std::size_t q = lineStart + 6;
            row.icon = number(q);
            if (q < size && text[q] == '\t') {
                ++q;
                row.secondIcon = number(q);
            }
            m_categories.push_back(row);
        }
        p = lineEnd + 1;
    }
    // Lookups bisect the table, so it is kept in ascending code order.
    std::stable_sort(m_categories.begin(), m_categories.end(),
                     [](const CategoryRow& a, const CategoryRow& b) { return a.code < b.code; });
}

int CResImage::GetCategoryIcon(int code, int second) const
{
    if (m_categories.empty() || code < m_categories.front().code || code > m_categories.back().code)
        return -1;
    std::int64_t lo = 0, hi = static_cast<std::int64_t>(m_categories.size()) - 1;
    while (lo <= hi) {
        const std::int64_t mid = (lo + hi) / 2;
        const CategoryRow& row = m_categories[static_cast<std::size_t>(mid)];
        if (row.code < code) {
            lo = mid + 1;
        } else if (row.code > code) {
            hi = mid - 1;
        } else {
            if (second == 0)
                return row.icon;
            return row.secondIcon == 0 ? -1 : row.secondIcon;
        }
    }
    return -1;
}

std::u16string CResImage::DataPath(const char16_t* fileName) const
{
    char16_t path[mFile::kPathUnits];
    u16snprintf(path, sizeof path / sizeof path[0], u"%s\\%s", m_dataFolder.c_str(), fileName);
    return path;
}

std::uint8_t* CResImage::ReadGtiData(std::uint32_t offset, std::uint32_t size, const char16_t* path)
{
    if (size == 0 || size > kMaxResImageBytes)
        return nullptr;
    mFile* file = mFile::Open(path ? std::u16string(path).c_str() : DataPath(u"Korea.gti").c_str(), MFILE_READONLY);
    if (!file)
        return nullptr;
    std::uint8_t* buffer = nullptr;
    // The range must lie inside the file: a short read would hand out bytes that are not there.
    if (static_cast<std::uint64_t>(offset) + size <= mFile::GetSize(file) && mFile::Seek(file, offset)) {
        buffer = static_cast<std::uint8_t*>(std::malloc(size));
        if (buffer && !ReadExact(file, buffer, size)) {
            std::free(buffer);
            buffer = nullptr;
        }
    }
    mFile::Close(file);
    return buffer;
}

std::uint8_t* CResImage::LoadContainerImage(const char16_t* fileName, bool gib, int* index, std::uint32_t id,
                                            std::uint32_t* size, std::uint32_t* count, std::uint32_t* extra)
{
    mFile* file = mFile::Open(DataPath(fileName).c_str(), MFILE_READONLY);
    if (!file)
        return nullptr;
    std::uint8_t head[4];
    if (!mFile::Seek(file, kCountOffset) || !ReadExact(file, head, sizeof head) || GetLE32(head) == 0) {
        mFile::Close(file);
        return nullptr;
    }
    const std::uint32_t entries = GetLE32(head);
    if (gib) {
        *count = entries;
        if (*index < 0 || static_cast<std::uint32_t>(*index) >= entries)
            *index = 0;
        id = static_cast<std::uint32_t>(*index);
    }
    std::uint32_t offset = 0, bytes = 0, extraWord = 0;
    int found = mFile::SeekCurrent(file, 12);
    if (found)
        found = gib ? GetResImgInfo(file, entries, id, &bytes, &offset, &extraWord)
                    : GetResImgInfo(file, entries, id, &bytes, &offset);
    if (!found) {
        DebugLog(u"GetResImgInfo실패(%d)\n", static_cast<int>(id));
        mFile::Close(file);
        return nullptr;
    }
    const std::uint64_t fileSize = mFile::GetSize(file);
    if (offset > fileSize || !mFile::Seek(file, offset)) {
        DebugLog(u"Brs File fseek Filed offset : (%d)\n", static_cast<int>(offset));
        mFile::Close(file);
        return nullptr;
    }
    // The size comes from the file: it must lie inside the file and below the cap.
    std::uint8_t* buffer = nullptr;
    if (bytes > 0 && bytes <= kMaxResImageBytes && static_cast<std::uint64_t>(offset) + bytes <= fileSize)
        buffer = static_cast<std::uint8_t*>(std::malloc(bytes));
    if (!buffer || !ReadExact(file, buffer, bytes)) {
        std::free(buffer);
        DebugLog(u"SA Image File fread Filed offset (%d) size : (%d)\n", static_cast<int>(offset),
                 static_cast<int>(bytes));
        mFile::Close(file);
        return nullptr;
    }
    *size = bytes;
    if (extra)
        *extra = extraWord;
    mFile::Close(file);
    return buffer;
}

std::uint8_t* CResImage::LoadGsaImage(std::uint32_t id, std::uint32_t* size)
{
    return LoadContainerImage(u"Korea6.gsa", false, nullptr, id, size, nullptr, nullptr);
}

std::uint8_t* CResImage::LoadGibImage(int* index, std::uint32_t* size, std::uint32_t* count, std::uint32_t* extra)
{
    return LoadContainerImage(u"Korea6.gib", true, index, 0, size, count, extra);
}

int CResImage::DecodeGsaImage(std::uint32_t id, int keep)
{
    std::uint32_t size = 0;
    std::uint8_t* jpeg = LoadGsaImage(id, &size);
    if (!jpeg)
        return 0;
    FreeImage(1);
    m_pPictureBits = JpegDecodeDib(jpeg, size, &m_PictureHeader, 24, false, kJpegNoLimit);
    std::free(jpeg);
    if (!m_pPictureBits)
        return 0;
    m_nKeep = keep ? 1 : 0;
    return 1;
}

void CResImage::FreeImage(int force)
{
    if (!force && m_nKeep)
        return;
    std::free(m_pPictureBits);
    m_pPictureBits = nullptr;
    m_PictureHeader = BITMAPINFOHEADER{};
    m_nKeep = 0;
}

void CResImage::StretchDib(const void* bits, int bitCount, BITMAPINFOHEADER* header, HDC hdc, int x, int y,
                           int width, int height, int xSrc, int ySrc, int widthSrc, int heightSrc)
{
    if (!bits || !header)
        return;
    if (header->biHeight < 0)
        header->biHeight = -header->biHeight;
    BITMAPINFO info{};
    info.bmiHeader = {40, header->biWidth, header->biHeight, 1, static_cast<WORD>(bitCount), BI_RGB, 0, 0, 0, 0, 0};
    StretchDIBits(hdc, x, y, width, height, xSrc, header->biHeight - ySrc - heightSrc, widthSrc, heightSrc, bits, &info,
                  DIB_RGB_COLORS, SRCCOPY);
}

int CResImage::DrawResBitmap(UINT id, HDC hdc, int x, int y, int width, int height, HDC memoryDc, int xSrc, int ySrc,
                             int widthSrc, int heightSrc, COLORREF transparent, int skip)
{
    if (skip)
        return 0;
    HBITMAP bitmap = LoadResourceBitmap(id);
    if (!bitmap) {
        DebugLog(u"bmp is NULL %d[%d]\n", static_cast<int>(id), static_cast<int>(GetLastError()));
        return 0;
    }
    HDC memory = memoryDc ? memoryDc : CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const BOOL drawn =
        TransparentImage(hdc, x, y, width, height, memory, xSrc, ySrc, widthSrc, heightSrc, transparent);
    SelectObject(memory, old);
    if (!memoryDc)
        DeleteDC(memory);
    DeleteObject(bitmap);
    return drawn ? 1 : 0;
}

int CResImage::DrawResBitmapRect(UINT id, HDC hdc, int left, int top, int right, int bottom, HDC memoryDc, int xSrc,
                                 int ySrc, COLORREF transparent, int skip)
{
    const int width = right - left;
    const int height = bottom - top;
    return DrawResBitmap(id, hdc, left, top, width, height, memoryDc, xSrc, ySrc, width, height, transparent, skip);
}

int CResImage::LoadBitmapFile(HBITMAP* bitmap, const char16_t* path)
{
    if (!bitmap)
        return 0;
    HBITMAP loaded = BmpLoadFile(path);
    if (!loaded)
        return 0;
    *bitmap = loaded;
    return 1;
}
