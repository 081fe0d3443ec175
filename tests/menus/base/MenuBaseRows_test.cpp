// The photo menu's thumbnails: a photo file becomes the picture of its object with its caption,
// an unreadable file logs "Jpeg Resizing Fail!", a second photo for the same object replaces the
// first, and freeing gives the objects their pictures back empty.
#include "app/FrameFixture.h"
#include "base/JpegGlue.h"
#include "menus/base/MenuBase.h"
#include "mug/MugImageObject.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "platform/Text.h"
#include "support/FakeDebugConsole.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

MugFileDesc PhotoScenes()
{
    std::vector<MugObjectDesc> objects;
    for (BYTE o = 0; o <= 4; ++o)
        objects.push_back(MugImage(u"photo", o, static_cast<WORD>(100 * o), 0, static_cast<WORD>(100 * o + 90), 90));
    MugFileDesc desc;
    desc.scenes.push_back(MugSceneDesc{u"MENU_DIDAZAZ", 0, {MugGroupOf(u"g", 0, objects)}});
    return desc;
}

// A small JPEG of w x h pixels written to path.
void WriteJpeg(const std::filesystem::path& path, int w, int h)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>((w * 3 + 3) & ~3) * h, 0x80);
    std::size_t size = 0;
    std::uint8_t* jpeg = JpegEncodeDib(&header, bits.data(), &size, 80);
    ASSERT_NE(jpeg, nullptr);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg), static_cast<std::streamsize>(size));
    std::free(jpeg);
}

class PhotoMenu : public MenuBase {
public:
    PhotoMenu() { m_nMenuId = 33; }
};

TEST(MenuBaseRows, PhotoThumbsAreShownReplacedAndFreed)
{
    TempDir dir;
    FakeDebugConsole console;
    MugTestFile file;
    ASSERT_EQ(g_MugStage.LoadMug(file.Open(PhotoScenes())), 1);
    ASSERT_EQ(g_MugStage.ShowScene(u"MENU_DIDAZAZ"), 1);
    WriteJpeg(dir / "a.jpg", 64, 48);
    WriteJpeg(dir / "b.jpg", 32, 32);
    const std::u16string a = Utf8ToUtf16((dir / "a.jpg").string()), b = Utf8ToUtf16((dir / "b.jpg").string());
    auto picture = [](int object) {
        return dynamic_cast<MugImageObject*>(g_MugStage.GetObject(u"MENU_DIDAZAZ", 0, object))->GetBitmap();
    };
    {
        PhotoMenu menu;
        EXPECT_EQ(menu.LoadPhotoThumb(a.c_str(), u"2026.03.15", 1), 1);
        HBITMAP first = picture(2);
        EXPECT_NE(first, nullptr);
        char16_t caption[32] = {};
        g_MugStage.GetObjectText(u"MENU_DIDAZAZ", 0, 2, caption, 32);
        EXPECT_EQ(std::u16string(caption), u"2026.03.15");
        EXPECT_EQ(menu.LoadPhotoThumb(b.c_str(), u"b", 1), 1) << "the same object again";
        EXPECT_NE(picture(2), first);
        EXPECT_EQ(menu.m_photoThumbs.size(), 1u) << "the first picture was freed";

        EXPECT_EQ(menu.LoadPhotoThumb(Utf8ToUtf16((dir / "none.jpg").string()).c_str(), u"x", 2), 0);
        EXPECT_TRUE(console.Has(u"Jpeg Resizing Fail!\n"));
        std::ofstream(dir / "bad.jpg") << "not a picture";
        EXPECT_EQ(menu.LoadPhotoThumb(Utf8ToUtf16((dir / "bad.jpg").string()).c_str(), u"x", 2), 0);
        EXPECT_EQ(menu.LoadPhotoThumb(a.c_str(), u"x", 9), 0) << "no object 10";
        EXPECT_EQ(picture(3), nullptr);

        menu.FreeCommonThumbs();
        EXPECT_EQ(picture(2), nullptr);
        EXPECT_TRUE(menu.m_photoThumbs.empty());
        EXPECT_EQ(menu.LoadPhotoThumb(a.c_str(), u"c", 0), 1);
    } // the menu frees what it still holds
    EXPECT_EQ(picture(1), nullptr);
    g_MugStage.ReleaseAll();
}

} // namespace
