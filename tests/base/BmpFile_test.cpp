#include "base/BmpFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/mFile.h"
#include "platform/Text.h"
#include "support/BmpBuilder.h"
#include "support/ResContainerWriter.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// 2 x 2, 24 bits, bottom-up: rows of 6 pixel bytes padded to 8.
Bytes Bmp24()
{
    return MakeBmp({2, 2, 24, {},
                    {/* bottom */ 0, 0, 255, 0, 255, 0, 0, 0, /* top */ 255, 0, 0, 10, 20, 30, 0, 0}});
}

COLORREF PixelOf(HBITMAP bitmap, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

Bytes SectionBytes(HBITMAP bitmap)
{
    DIBSECTION ds{};
    if (GetObject(bitmap, sizeof ds, &ds) == 0 || !ds.dsBm.bmBits)
        return {};
    const auto* p = static_cast<const std::uint8_t*>(ds.dsBm.bmBits);
    return Bytes(p, p + ds.dsBmih.biSizeImage);
}

}  // namespace

TEST(BmpFile, DecodesPixelsAndColourTables)
{
    HBITMAP b = BmpDecode(Bmp24().data(), Bmp24().size());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(PixelOf(b, 0, 1), RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(b, 1, 1), RGB(0, 255, 0));
    EXPECT_EQ(PixelOf(b, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(PixelOf(b, 1, 0), RGB(30, 20, 10));
    DeleteObject(b);

    // 8 bits with a two-entry colour table; a top-down picture.
    const Bytes pal = MakeBmp({2, -1, 8, {0x102030, 0xA0B0C0}, {1, 0, 0, 0}});
    b = BmpDecode(pal.data(), pal.size());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(PixelOf(b, 0, 0), RGB(0xA0, 0xB0, 0xC0));
    EXPECT_EQ(PixelOf(b, 1, 0), RGB(0x10, 0x20, 0x30));
    DeleteObject(b);

    // The longer info headers (108 and 124 bytes): the table follows the header, not byte 54.
    for (std::uint32_t header : {108u, 124u}) {
        BmpSpec spec{2, -1, 8, {0x102030, 0xA0B0C0}, {1, 0, 0, 0}};
        spec.headerBytes = header;
        const Bytes v = MakeBmp(spec);
        b = BmpDecode(v.data(), v.size());
        ASSERT_NE(b, nullptr) << header;
        EXPECT_EQ(PixelOf(b, 0, 0), RGB(0xA0, 0xB0, 0xC0)) << header;
        EXPECT_EQ(PixelOf(b, 1, 0), RGB(0x10, 0x20, 0x30)) << header;
        DeleteObject(b);
    }
}

// Damaged headers are refused before anything is read or allocated from them.
TEST(BmpFile, RefusesDamagedImages)
{
    Bytes bigTable = MakeBmp({1, 1, 8, std::vector<std::uint32_t>(257, 0), {0, 0, 0, 0}});
    const struct {
        const char* name;
        std::size_t at;  // 0: no patch
        std::uint32_t value;
        std::size_t cut;  // bytes kept (0: all)
        Bytes base;
    } cases[] = {
        {"shorter than its headers", 0, 0, 53, Bmp24()},
        {"pixel offset inside the headers", 10, 50, 0, Bmp24()},
        {"pixel offset beyond the data", 10, 71, 0, Bmp24()},
        {"pixel offset far beyond the data", 10, 0xFFFFFFF0, 0, Bmp24()},
        {"colour table of 257 entries", 0, 0, 0, bigTable},
        {"no width", 18, 0, 0, Bmp24()},
        {"a picture larger than the cap", 18, 0x7FFFFFFF, 0, Bmp24()},
        {"an unknown depth", 28, 7, 0, Bmp24()},
        {"an info header shorter than 40 bytes", 14, 12, 0, Bmp24()},
        {"an info header past the pixel offset", 14, 41, 0, Bmp24()},
    };
    for (const auto& c : cases) {
        Bytes bytes = c.base;
        if (c.at)
            PatchU32(bytes, c.at, c.value);
        if (c.cut)
            bytes.resize(c.cut);
        HBITMAP b = BmpDecode(bytes.data(), bytes.size());
        EXPECT_EQ(b, nullptr) << c.name;
        if (b)
            DeleteObject(b);
    }
    EXPECT_EQ(BmpDecode(nullptr, 100), nullptr);
}

// The pixel byte count comes from biSizeImage or from the file size field; a count of 4n + 2 copies
// 4n bytes, and no count copies more than the data holds or the section takes.
TEST(BmpFile, PixelByteCount)
{
    const Bytes full = Bmp24();  // 16 pixel bytes, section of 16
    const struct {
        const char* name;
        std::uint32_t sizeImage, fileSize;
        std::size_t dataKept;  // pixel bytes present in the data
        std::size_t copied;
    } cases[] = {
        {"file size field", 0, 54 + 16, 16, 16},
        {"biSizeImage", 8, 54 + 16, 16, 8},
        {"4n + 2 copies 4n", 0, 54 + 14, 16, 12},
        {"biSizeImage 4n + 2", 10, 54 + 16, 16, 8},
        {"count beyond the data", 0x10000000, 54 + 16, 11, 11},
        {"count beyond the section", 0, 54 + 400, 17, 16},
        {"file size field below the offset", 0, 10, 16, 0},
    };
    for (const auto& c : cases) {
        Bytes bytes = full;
        bytes.push_back(0xEE);  // a byte past the pixels that must never be copied
        PatchU32(bytes, 34, c.sizeImage);
        PatchU32(bytes, 2, c.fileSize);
        bytes.resize(54 + c.dataKept);
        HBITMAP b = BmpDecode(bytes.data(), bytes.size());
        ASSERT_NE(b, nullptr) << c.name;
        const Bytes section = SectionBytes(b);
        ASSERT_EQ(section.size(), 16u) << c.name;
        Bytes want(16, 0);
        std::copy(full.begin() + 54, full.begin() + 54 + static_cast<std::ptrdiff_t>(c.copied), want.begin());
        EXPECT_EQ(section, want) << c.name;
        DeleteObject(b);
    }
}

TEST(BmpFile, ReadsFromFiles)
{
    TempDir dir;
    Bytes mug = {1, 2, 3};
    const Bytes bmp = Bmp24();
    mug.insert(mug.end(), bmp.begin(), bmp.end());
    WriteBytes((dir / "basic6.mug").string(), mug);
    WriteBytes((dir / "splash.bmp").string(), bmp);
    const std::u16string mugPath = Utf8ToUtf16((dir / "basic6.mug").string());
    mFile* file = mFile::Open(mugPath.c_str(), MFILE_READONLY);
    ASSERT_NE(file, nullptr);
    const struct {
        DWORD position, size;
        bool ok;
    } cases[] = {{3, 70, true}, {3, 80, false}, {4, 70, false}, {3, 0, false}, {3, kMaxBmpFileBytes + 1, false}};
    for (const auto& c : cases) {
        HBITMAP b = BmpReadAt(file, c.position, c.size);
        EXPECT_EQ(b != nullptr, c.ok) << c.position << " " << c.size;
        if (b) {
            EXPECT_EQ(PixelOf(b, 1, 0), RGB(30, 20, 10));
            DeleteObject(b);
        }
    }
    mFile::Close(file);
    EXPECT_EQ(BmpReadAt(nullptr, 0, 70), nullptr);

    HBITMAP b = BmpLoadFile(Utf8ToUtf16((dir / "splash.bmp").string()).c_str());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(PixelOf(b, 0, 0), RGB(0, 0, 255));
    DeleteObject(b);
    EXPECT_EQ(BmpLoadFile(Utf8ToUtf16((dir / "none.bmp").string()).c_str()), nullptr);
    EXPECT_EQ(BmpLoadFile(nullptr), nullptr);
}
