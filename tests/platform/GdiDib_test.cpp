#include "platform/Gdi.h"
#include "platform/gdi/GdiObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

struct Info {
    BITMAPINFOHEADER bmiHeader{};
    DWORD colors[256]{};
    BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

Info Header(int w, int h, int bpp, DWORD compression = BI_RGB)
{
    Info i;
    i.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    i.bmiHeader.biWidth = w;
    i.bmiHeader.biHeight = h;
    i.bmiHeader.biPlanes = 1;
    i.bmiHeader.biBitCount = static_cast<WORD>(bpp);
    i.bmiHeader.biCompression = compression;
    return i;
}

// Writes one pixel through a DC and checks which bytes of the DIB memory changed.
TEST(GdiDib, StrideRowOrderAndPixelEncoding)
{
    struct Case {
        int bpp;
        int height; // negative: top-down
        DWORD compression;
        COLORREF color;
        std::vector<BYTE> bytes; // expected bytes of pixel (1, 1)
        COLORREF readBack;
    };
    const Case cases[] = {
        {24, 3, BI_RGB, RGB(10, 20, 30), {30, 20, 10}, RGB(10, 20, 30)},
        {24, -3, BI_RGB, RGB(10, 20, 30), {30, 20, 10}, RGB(10, 20, 30)},
        {32, 3, BI_RGB, RGB(1, 2, 3), {3, 2, 1, 0}, RGB(1, 2, 3)},
        {32, -3, BI_RGB, RGB(1, 2, 3), {3, 2, 1, 0}, RGB(1, 2, 3)},
        // 5-5-5: 0x7C00 is full red.
        {16, 3, BI_RGB, RGB(255, 0, 0), {0x00, 0x7C}, RGB(248, 0, 0)},
        {16, -3, BI_RGB, RGB(0, 255, 8), {0xE1, 0x03}, RGB(0, 248, 8)},
        // 5-6-5 through the masks: 0x07E0 is full green.
        {16, 3, BI_BITFIELDS, RGB(0, 255, 0), {0xE0, 0x07}, RGB(0, 252, 0)},
        {16, -3, BI_BITFIELDS, RGB(255, 0, 255), {0x1F, 0xF8}, RGB(248, 0, 248)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bpp << " bpp, height " << c.height);
        const int w = 5;
        Info info = Header(w, c.height, c.bpp, c.compression);
        if (c.compression == BI_BITFIELDS) {
            info.colors[0] = 0xF800;
            info.colors[1] = 0x07E0;
            info.colors[2] = 0x001F;
        }
        void* bits = nullptr;
        HBITMAP bmp = CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(bmp, nullptr);
        ASSERT_NE(bits, nullptr);
        const int stride = DibStride(w, c.bpp);
        DIBSECTION ds{};
        ASSERT_EQ(GetObject(bmp, sizeof ds, &ds), static_cast<int>(sizeof ds));
        EXPECT_EQ(ds.dsBm.bmWidthBytes, stride);
        EXPECT_EQ(ds.dsBm.bmBits, bits);

        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bmp);
        ASSERT_NE(old, nullptr);
        // Row 1 from the top, column 1; in a bottom-up DIB that is memory row height - 2.
        EXPECT_EQ(SetPixel(dc, 1, 1, c.color), c.readBack);
        const int rows = c.height < 0 ? -c.height : c.height;
        const int memRow = c.height < 0 ? 1 : rows - 2;
        const BYTE* p = static_cast<BYTE*>(bits) + memRow * stride + c.bpp / 8;
        EXPECT_EQ(std::vector<BYTE>(p, p + c.bytes.size()), c.bytes);
        EXPECT_EQ(GetPixel(dc, 1, 1), c.readBack);
        EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
        EXPECT_EQ(GetPixel(dc, w, 0), CLR_INVALID);
        EXPECT_EQ(SelectObject(dc, old), bmp);
        EXPECT_TRUE(DeleteDC(dc));
        EXPECT_TRUE(DeleteObject(bmp));
    }
}

// Pictures written whole at once are made without clearing: what they hold is what was written,
// and the row padding CreateBitmap adds is cleared.
TEST(GdiDib, PicturesWrittenWholeAtOnce)
{
    // 3 × 2 at 24 bits: the given rows are padded to 16 bits (10 bytes), the picture's to 32 (12).
    const std::uint8_t rows[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0xEE};
    HBITMAP b = CreateBitmap(3, 2, 1, 24, rows);
    ASSERT_NE(b, nullptr);
    const std::uint8_t want[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(b->bits, b->bits + 24), std::vector<std::uint8_t>(want, want + 24));
    DeleteObject(b);

    Info info = Header(5, -3, 32);
    void* bits = nullptr;
    b = CreateDIBSectionUncleared(info.get(), DIB_RGB_COLORS, &bits);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(bits, b->bits);
    EXPECT_TRUE(b->dibSection && b->topDown && b->width == 5 && b->height == 3 && b->stride == 20);
    DeleteObject(b);
    EXPECT_EQ(CreateDIBSectionUncleared(Header(0, 1, 32).get(), DIB_RGB_COLORS, &bits), nullptr);
    EXPECT_EQ(bits, nullptr);

    b = CreateCompatibleBitmapUncleared(4, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->bitCount == 32 && b->topDown && b->width == 4 && b->height == 2);
    DeleteObject(b);
    EXPECT_EQ(CreateCompatibleBitmapUncleared(0, 2), nullptr);
}

// Whether every page of [p, p + bytes) is mapped in the process (mincore answers ENOMEM for a range
// holding a page that is not). The maps file's ranges cannot tell: the kernel joins a new mapping
// to a neighbour of the same rights, so where one begins depends on what was mapped before.
bool Mapped(const void* p, std::size_t bytes)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(p) & ~(page - 1);
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(p) + bytes;
    std::vector<unsigned char> resident((to - from + page - 1) / page);
    return mincore(reinterpret_cast<void*>(from), to - from, resident.data()) == 0;
}

bool PageAligned(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p) % static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)) == 0;
}

// A picture of 64 KiB or more is a mapping of its own, cleared or not, and goes back to the
// system whole when deleted (the heap's arena keeps no hole of it); a smaller one comes from the
// heap. Both read as cleared when asked so.
TEST(GdiDib, LargePicturesAreMappedOnTheirOwnAndGoBackWhenDeleted)
{
    const struct {
        int w, h;
        bool cleared, own;
    } kCases[] = {{128, 128, true, true}, {800, 480, false, true}, {400, 300, true, true}, {64, 64, true, false},
                  {127, 127, true, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        HBITMAP b = c.cleared ? CreateCompatibleBitmap(nullptr, c.w, c.h) : CreateCompatibleBitmapUncleared(c.w, c.h);
        ASSERT_NE(b, nullptr);
        const std::size_t bytes = static_cast<std::size_t>(b->stride) * static_cast<std::size_t>(b->height);
        // A small picture stays in the heap; where the heap itself lies is the allocator's (a
        // sanitizer's allocator may hand out a block at the start of a page), so only the large
        // ones are asked where they lie: at the start of a page, their mapping's.
        if (c.own) {
            EXPECT_TRUE(PageAligned(b->bits));
            EXPECT_TRUE(Mapped(b->bits, bytes));
        }
        if (c.cleared) {
            EXPECT_EQ(std::vector<std::uint8_t>(b->bits, b->bits + bytes), std::vector<std::uint8_t>(bytes, 0));
        }
        std::memset(b->bits, 0x5A, bytes); // every byte is the picture's
        const void* at = b->bits;
        DeleteObject(b);
        if (c.own) {
            EXPECT_FALSE(Mapped(at, 1)) << "given back";
        }
    }
}

TEST(GdiDib, EightBitUsesThePalette)
{
    Info info = Header(3, -1, 8);
    RGBQUAD* pal = reinterpret_cast<RGBQUAD*>(info.colors);
    pal[0] = RGBQUAD{0, 0, 0, 0};
    pal[7] = RGBQUAD{30, 20, 10, 0};
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bmp, nullptr);
    static_cast<BYTE*>(bits)[2] = 7;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(10, 20, 30));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
}

TEST(GdiDib, RejectsBadHeaders)
{
    const Info bad[] = {
        Header(0, 4, 24), Header(4, 0, 24), Header(-4, 4, 24), Header(4, 4, 4), Header(4, 4, 1),
        Header(100000, 4, 32), Header(30000, 30000, 32), Header(4, 4, 24, 1 /* RLE8 */),
    };
    for (Info i : bad) {
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, i.get(), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
        EXPECT_EQ(bits, nullptr);
    }
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
}

TEST(GdiDib, SelectionRulesAndObjectLifetime)
{
    HBITMAP a = CreateCompatibleBitmap(nullptr, 4, 4);
    HBITMAP b = CreateCompatibleBitmap(nullptr, 4, 4);
    HDC dc1 = CreateCompatibleDC(nullptr);
    HDC dc2 = CreateCompatibleDC(nullptr);
    HGDIOBJ stock = SelectObject(dc1, a);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(SelectObject(dc2, a), nullptr) << "a bitmap is in one DC at a time";
    EXPECT_FALSE(DeleteObject(a)) << "a selected bitmap is not deleted";
    EXPECT_EQ(SelectObject(dc1, b), a);
    EXPECT_TRUE(DeleteObject(a));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HGDIOBJ oldPen = SelectObject(dc1, pen);
    EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc1, oldPen), pen);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH))) << "stock objects survive";
    EXPECT_NE(GetStockObject(WHITE_BRUSH), nullptr);
    SelectObject(dc1, stock);
    DeleteDC(dc1);
    DeleteDC(dc2);
    EXPECT_TRUE(DeleteObject(b));
}

} // namespace
