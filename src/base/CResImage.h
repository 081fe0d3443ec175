#pragma once
// The image service of the main window: the category-to-icon table of the result lists, readers of
// the image containers in the Data folder (Korea.gti, Korea6.gsa, Korea6.gib), one decoded picture
// with its drawing, keyed drawing of the program's bitmap resources and loading of bitmap files.
// UI thread only.
//
// Buffers returned by the readers belong to the caller and are freed with std::free.
//
// DrawImage draws through the drawing engine, an interface of a higher layer: it is defined with
// the engine interfaces (src/modules/CResImageDraw.cpp), so that this header and the rest of the
// class stay at the foundation's level.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Gdi.h"

class IGraphics;
class mFile;

// Largest image the containers may hand out (bytes); entries claiming more are refused.
inline constexpr std::uint32_t kMaxResImageBytes = 16u << 20;

// The key colour the screens pass to DrawResBitmap.
inline constexpr COLORREF kResBitmapKey = 0xFF0099;

// Looks id up in an index of count entries of 12 bytes {u32 id, u32 offset, u32 size} sorted by id
// that starts at the current position of file; a count larger than the rest of the file holds is
// refused. 1 found, 0 not. The file's position is left anywhere.
int GetResImgInfo(mFile* file, std::uint32_t count, std::uint32_t id, std::uint32_t* size, std::uint32_t* offset);
// The same for 16-byte entries {u32 id, u32 extra, u32 offset, u32 size}.
int GetResImgInfo(mFile* file, std::uint32_t count, std::uint32_t id, std::uint32_t* size, std::uint32_t* offset,
                  std::uint32_t* extra);

class CResImage {
public:
    struct CategoryRow {
        std::int32_t code;
        std::int32_t icon;
        std::int32_t secondIcon;  // 0: none
    };

    // Loads the category table from "CategoryIcons.txt" in the program folder.
    CResImage();
    virtual ~CResImage();
    CResImage(const CResImage&) = delete;
    CResImage& operator=(const CResImage&) = delete;

    // Where the containers are found (the Data folder, a device path) and the engine pictures are
    // drawn through. Both are set by the main window once they are known.
    void SetDataFolder(const char16_t* folder) { m_dataFolder = folder ? folder : u""; }
    void SetGraphics(IGraphics* graphics) { m_pGraphics = graphics; }

    // Parses the table file (host path); false when it cannot be read, is no regular file or is
    // larger than kCategoryTableMaxBytes.
    bool LoadCategoryTable(const char* path);
    static constexpr std::size_t kCategoryTableMaxBytes = 1 << 20;
    // Parses table text: rows of "code TAB icon [TAB second]" ended by CR LF.
    void ParseCategoryTable(const char* text, std::size_t size);
    // The icon (second = 0) or the second icon (-1 when the row has none); -1 for an absent code.
    int GetCategoryIcon(int code, int second) const;
    const std::vector<CategoryRow>& CategoryTable() const { return m_categories; }

    // size bytes at offset of path (a device path), or of Korea.gti in the Data folder when path is
    // null. Null when size is 0, too large, or the file cannot be opened or read in full. Virtual:
    // a store of pictures other than the files (the tests') stands in for them.
    virtual std::uint8_t* ReadGtiData(std::uint32_t offset, std::uint32_t size, const char16_t* path);
    // The JPEG bytes of an id from Korea6.gsa, or null.
    std::uint8_t* LoadGsaImage(std::uint32_t id, std::uint32_t* size);
    // The image at the running index of Korea6.gib (an index at or beyond the count is set to 0
    // first); the count and the entry's extra word are returned too.
    std::uint8_t* LoadGibImage(int* index, std::uint32_t* size, std::uint32_t* count, std::uint32_t* extra);

    // Decodes the JPEG of an id into the picture (24 bits, bottom-up). 1 done, 0 not.
    int DecodeGsaImage(std::uint32_t id, int keep);
    // Frees the picture unless force is 0 and it was decoded with keep.
    void FreeImage(int force);
    // Draws the picture stretched into the rectangle of the engine's surface.
    void DrawImage(int left, int top, int right, int bottom);
    // StretchDIBits of raw DIB bits with SRCCOPY; source y counts from the top.
    static void StretchDib(const void* bits, int bitCount, BITMAPINFOHEADER* header, HDC hdc, int x, int y,
                           int width, int height, int xSrc, int ySrc, int widthSrc, int heightSrc);

    // Draws the program's bitmap resource id (low 16 bits) with TransparentImage, keyed by
    // transparent, through memoryDc or a memory DC made here. skip != 0 draws nothing. 1 drawn.
    // A missing resource logs "bmp is NULL %d[%d]\n" and gives 0.
    static int DrawResBitmap(UINT id, HDC hdc, int x, int y, int width, int height, HDC memoryDc, int xSrc, int ySrc,
                             int widthSrc, int heightSrc, COLORREF transparent, int skip);
    // The same for (left, top, right, bottom), with the source as large as the destination.
    static int DrawResBitmapRect(UINT id, HDC hdc, int left, int top, int right, int bottom, HDC memoryDc, int xSrc,
                                 int ySrc, COLORREF transparent, int skip);
    // Loads a BMP file (device path) into *bitmap. 1 loaded; 0 and *bitmap untouched otherwise.
    // The caller owns the bitmap.
    static int LoadBitmapFile(HBITMAP* bitmap, const char16_t* path);

    const std::uint8_t* PictureBits() const { return m_pPictureBits; }
    const BITMAPINFOHEADER& PictureHeader() const { return m_PictureHeader; }

private:
    std::u16string DataPath(const char16_t* fileName) const;
    std::uint8_t* LoadContainerImage(const char16_t* fileName, bool gib, int* index, std::uint32_t id,
                                     std::uint32_t* size, std::uint32_t* count, std::uint32_t* extra);

    std::vector<CategoryRow> m_categories;
    std::uint8_t* m_pPictureBits = nullptr;
    BITMAPINFOHEADER m_PictureHeader{};
    std::uint32_t m_nKeep = 0;
    std::u16string m_dataFolder;
    IGraphics* m_pGraphics = nullptr;
};
