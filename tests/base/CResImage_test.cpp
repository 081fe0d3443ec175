#include "support/BuildPaths.h"
#include "base/CResImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "base/JpegGlue.h"
#include "platform/DevicePath.h"
#include "platform/Text.h"
#include "base/mFile.h"
#include "support/BmpBuilder.h"
#include "support/FakeDebugConsole.h"
#include "support/ProgramFolderScope.h"
#include "support/ResContainerWriter.h"
#include "support/TempDir.h"

namespace {

struct FreeDeleter {
    void operator()(std::uint8_t* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<std::uint8_t, FreeDeleter>;
using Bytes = std::vector<std::uint8_t>;

Bytes SmallJpeg(int width, int height)
{
    BITMAPINFOHEADER h{40, width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const Bytes bits(static_cast<std::size_t>(((width * 3 + 3) & ~3) * height), 0x80);
    std::size_t size = 0;
    Buffer jpeg(JpegEncodeDib(&h, bits.data(), &size, 75));
    return Bytes(jpeg.get(), jpeg.get() + size);
}

class ResImageFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // The Data folder as the system names it, mapped to the temporary folder.
        SetProgramFolder(m_dir.str());
        m_images.SetDataFolder(kDeviceProgramFolder);
        WriteBytes((m_dir / "Korea6.gsa").string(),
                   MakeResContainer(false, {{12, 0, Bytes{1, 2, 3}}, {3, 0, SmallJpeg(16, 8)}, {7, 0, Bytes{9, 9}}}));
        WriteBytes((m_dir / "Korea6.gib").string(),
                   MakeResContainer(true, {{0, 100, Bytes{10}}, {1, 101, Bytes{11, 11}}, {2, 102, Bytes{12, 12, 12}}}));
    }
    TempDir m_dir;
    CResImage m_images;
};

}  // namespace

// The table the demo data build lays beside the program: the known codes and every category of
// the demo places.
TEST(CResImage, CategoryIcons)
{
    ProgramFolderScope scope(std::string(NAV_BINARY_DIR) + "/bin");
    CResImage images;
    ASSERT_EQ(images.CategoryTable().size(), 18u);
    const struct {
        int code, second, icon;
    } cases[] = {
        {10100, 0, 1},   {10102, 0, 29}, {20600, 0, 36},  {50102, 0, 10004}, {50301, 0, 68},
        {50301, 1, 230}, {60306, 0, 64}, {93100, 0, 100}, {10100, 1, -1},    {99999, 0, -1},
        {5, 0, -1},      {50000, 0, -1}, {50321, 0, 69},  {40301, 0, 78},    {50205, 0, 80},
        {50205, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(images.GetCategoryIcon(c.code, c.second), c.icon) << c.code << " " << c.second;

    // Rows out of order are still found; short lines are passed over.
    const char text[] = "93100\t100\r\nxx\r\n10100\t1\t5";
    images.ParseCategoryTable(text, sizeof text - 1);
    EXPECT_EQ(images.GetCategoryIcon(10100, 1), 5);
    EXPECT_EQ(images.GetCategoryIcon(93100, 0), 100);
}

TEST_F(ResImageFiles, GsaLookups)
{
    const struct {
        std::uint32_t id;
        std::size_t size;  // 0: not found
    } cases[] = {{7, 2}, {12, 3}, {2, 0}, {5, 0}, {13, 0}};
    for (const auto& c : cases) {
        std::uint32_t size = 0;
        Buffer data(m_images.LoadGsaImage(c.id, &size));
        EXPECT_EQ(data != nullptr, c.size != 0) << c.id;
        if (data) {
            EXPECT_EQ(size, c.size);
        }
    }
    std::uint32_t size = 0;
    Buffer data(m_images.LoadGsaImage(12, &size));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Bytes(data.get(), data.get() + size), (Bytes{1, 2, 3}));
}

TEST_F(ResImageFiles, GibIndexWrapsAndGivesCountAndExtra)
{
    const struct {
        int index, wantIndex;
        std::uint32_t wantSize, wantExtra;
    } cases[] = {{1, 1, 2, 101}, {2, 2, 3, 102}, {3, 0, 1, 100}, {-4, 0, 1, 100}};
    for (const auto& c : cases) {
        int index = c.index;
        std::uint32_t size = 0, count = 0, extra = 0;
        Buffer data(m_images.LoadGibImage(&index, &size, &count, &extra));
        ASSERT_NE(data, nullptr) << c.index;
        EXPECT_EQ(index, c.wantIndex);
        EXPECT_EQ(count, 3u);
        EXPECT_EQ(size, c.wantSize);
        EXPECT_EQ(extra, c.wantExtra);
        EXPECT_EQ(data.get()[0], 10 + c.wantIndex);
    }
}

// Counts, offsets and sizes from the file are checked against the file before anything is read
// or allocated.
TEST_F(ResImageFiles, HostileContainers)
{
    const auto patch = [&](Bytes bytes, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
        WriteBytes((m_dir / "Korea6.gsa").string(), bytes);
    };
    const Bytes good = MakeResContainer(false, {{1, 0, Bytes{5, 6}}, {2, 0, Bytes{7}}});
    const struct {
        std::size_t at;
        std::uint32_t value;
    } cases[] = {
        {4, 0xFFFFFFFF},   // a count far beyond the file
        {4, 0},            // no entries
        {20 + 8, 0x7FFFFFFF},  // entry 1: a size far beyond the file
        {20 + 8, 40},      // entry 1: a size a little beyond the file
        {20 + 4, 0xFFFFFFF0},  // entry 1: an offset beyond the file
    };
    for (const auto& c : cases) {
        patch(good, c.at, c.value);
        std::uint32_t size = 0;
        EXPECT_EQ(Buffer(m_images.LoadGsaImage(1, &size)), nullptr) << c.at << " " << c.value;
    }
    WriteBytes((m_dir / "Korea6.gsa").string(), Bytes(good.begin(), good.begin() + 26));  // cut index
    std::uint32_t size = 0;
    EXPECT_EQ(Buffer(m_images.LoadGsaImage(2, &size)), nullptr);
    std::filesystem::remove(m_dir / "Korea6.gsa");
    EXPECT_EQ(Buffer(m_images.LoadGsaImage(1, &size)), nullptr);
}

TEST_F(ResImageFiles, ReadGtiData)
{
    WriteBytes((m_dir / "Korea.gti").string(), Bytes{0, 1, 2, 3, 4, 5, 6, 7});
    Buffer data(m_images.ReadGtiData(2, 3, nullptr));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Bytes(data.get(), data.get() + 3), (Bytes{2, 3, 4}));
    EXPECT_EQ(Buffer(m_images.ReadGtiData(2, 0, nullptr)), nullptr);
    EXPECT_EQ(Buffer(m_images.ReadGtiData(6, 4, nullptr)), nullptr);  // past the end
    EXPECT_EQ(Buffer(m_images.ReadGtiData(0, 1, u"/no/such/file.gti")), nullptr);
    const std::u16string other = Utf8ToUtf16((m_dir / "Korea.gti").string());
    data.reset(m_images.ReadGtiData(7, 1, other.c_str()));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data.get()[0], 7);
}

TEST_F(ResImageFiles, DecodedPictureAndKeepFlag)
{
    EXPECT_EQ(m_images.DecodeGsaImage(12, 0), 0);  // not a JPEG
    EXPECT_EQ(m_images.PictureBits(), nullptr);
    ASSERT_EQ(m_images.DecodeGsaImage(3, 1), 1);
    EXPECT_EQ(m_images.PictureHeader().biWidth, 16);
    EXPECT_EQ(m_images.PictureHeader().biHeight, 8);
    EXPECT_EQ(m_images.PictureHeader().biBitCount, 24);
    m_images.FreeImage(0);
    EXPECT_NE(m_images.PictureBits(), nullptr);  // kept
    m_images.FreeImage(1);
    EXPECT_EQ(m_images.PictureBits(), nullptr);
    ASSERT_EQ(m_images.DecodeGsaImage(3, 0), 1);
    m_images.FreeImage(0);
    EXPECT_EQ(m_images.PictureBits(), nullptr);
}

// The lookup starts at the file's position and never trusts a count the file cannot hold.
TEST_F(ResImageFiles, GetResImgInfoFromThePosition)
{
    const std::u16string path = Utf8ToUtf16((m_dir / "Korea6.gib").string());
    mFile* file = mFile::Open(path.c_str(), MFILE_READONLY);
    ASSERT_NE(file, nullptr);
    const struct {
        std::uint32_t count, id;
        int found;
        std::uint32_t size, extra;
    } cases[] = {{3, 0, 1, 1, 100}, {3, 2, 1, 3, 102}, {3, 3, 0, 0, 0}, {2, 2, 0, 0, 0},
                 {4, 1, 0, 0, 0},  // four entries of 16 bytes do not fit in the rest of the file
                 {0xFFFFFFFF, 1, 0, 0, 0}, {0, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(mFile::Seek(file, 20));
        std::uint32_t size = 0, offset = 0, extra = 0;
        EXPECT_EQ(GetResImgInfo(file, c.count, c.id, &size, &offset, &extra), c.found) << c.count << " " << c.id;
        if (c.found) {
            EXPECT_EQ(size, c.size);
            EXPECT_EQ(extra, c.extra);
        }
    }
    mFile::Close(file);
}

TEST_F(ResImageFiles, FailuresAreLogged)
{
    FakeDebugConsole console;
    std::uint32_t size = 0;
    EXPECT_EQ(Buffer(m_images.LoadGsaImage(5, &size)), nullptr);
    EXPECT_TRUE(console.Has(u"GetResImgInfo실패(5)\n"));

    Bytes bytes = MakeResContainer(false, {{1, 0, Bytes{5, 6}}});
    bytes[20 + 4] = 200;  // the image's offset beyond the end of the file
    WriteBytes((m_dir / "Korea6.gsa").string(), bytes);
    EXPECT_EQ(Buffer(m_images.LoadGsaImage(1, &size)), nullptr);
    EXPECT_TRUE(console.Has(u"Brs File fseek Filed offset : (200)\n"));

    bytes = MakeResContainer(false, {{1, 0, Bytes{5, 6}}});
    bytes[20 + 8] = 3;  // one byte more than the file holds
    WriteBytes((m_dir / "Korea6.gsa").string(), bytes);
    EXPECT_EQ(Buffer(m_images.LoadGsaImage(1, &size)), nullptr);
    EXPECT_TRUE(console.Has(u"SA Image File fread Filed offset (32) size : (3)\n"));
}

namespace {

// A 2 x 1 bitmap: the key colour the screens pass (COLORREF 0xFF0099), then red.
Bytes KeyedBmp()
{
    return MakeBmp({2, 1, 24, {}, {GetBValue(kResBitmapKey), GetGValue(kResBitmapKey), GetRValue(kResBitmapKey), 0, 0,
                                   255, 0, 0}});
}

struct Canvas {
    Canvas()
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, 8, 4);
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, 8, 4};
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, &all, white);
        DeleteObject(white);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

}  // namespace

// Resource bitmaps are drawn keyed, through the caller's memory DC or one made for the call.
TEST(CResImage, DrawResBitmap)
{
    TempDir dir;
    ProgramFolderScope scope(dir.path());
    std::filesystem::create_directories(dir / "Bitmaps");
    WriteBytes((dir / "Bitmaps" / "7.bmp").string(), KeyedBmp());
    FakeDebugConsole console;
    const COLORREF white = RGB(255, 255, 255), red = RGB(255, 0, 0);
    {
        Canvas c;
        EXPECT_EQ(CResImage::DrawResBitmap(0x10007, c.dc, 2, 1, 2, 1, nullptr, 0, 0, 2, 1, kResBitmapKey, 0), 1);
        EXPECT_EQ(GetPixel(c.dc, 2, 1), white);
        EXPECT_EQ(GetPixel(c.dc, 3, 1), red);
    }
    {
        Canvas c;
        HDC memory = CreateCompatibleDC(nullptr);
        const HGDIOBJ before = GetCurrentObject(memory, OBJ_BITMAP);
        EXPECT_EQ(CResImage::DrawResBitmapRect(7, c.dc, 0, 0, 2, 1, memory, 0, 0, kResBitmapKey, 0), 1);
        EXPECT_EQ(GetCurrentObject(memory, OBJ_BITMAP), before);
        EXPECT_EQ(GetPixel(c.dc, 1, 0), red);
        EXPECT_EQ(GetPixel(c.dc, 0, 0), white);
        DeleteDC(memory);
    }
    {
        Canvas c;
        EXPECT_EQ(CResImage::DrawResBitmap(7, c.dc, 0, 0, 2, 1, nullptr, 0, 0, 2, 1, kResBitmapKey, 1), 0);
        EXPECT_EQ(GetPixel(c.dc, 1, 0), white);
        EXPECT_EQ(CResImage::DrawResBitmap(8, c.dc, 0, 0, 2, 1, nullptr, 0, 0, 2, 1, kResBitmapKey, 0), 0);
        EXPECT_TRUE(console.Has(u"bmp is NULL 8[1814]\n"));
    }
}

TEST(CResImage, LoadBitmapFile)
{
    TempDir dir;
    WriteBytes((dir / "splash.bmp").string(), KeyedBmp());
    WriteBytes((dir / "bad.bmp").string(), Bytes(60, 0));
    HBITMAP bitmap = nullptr;
    EXPECT_EQ(CResImage::LoadBitmapFile(&bitmap, Utf8ToUtf16((dir / "bad.bmp").string()).c_str()), 0);
    EXPECT_EQ(CResImage::LoadBitmapFile(&bitmap, Utf8ToUtf16((dir / "none.bmp").string()).c_str()), 0);
    EXPECT_EQ(bitmap, nullptr);
    ASSERT_EQ(CResImage::LoadBitmapFile(&bitmap, Utf8ToUtf16((dir / "splash.bmp").string()).c_str()), 1);
    BITMAP bm{};
    ASSERT_TRUE(GetObject(bitmap, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmHeight, 1);
    DeleteObject(bitmap);
}
