// Image object: file names and kinds, an outside picture file, frame counts, texture resources
// that resize their group, engine icons, and bitmaps of the program's own resources.
#include "support/BuildPaths.h"
#include "mug/MugImageObject.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/BmpFile.h"
#include "base/ResourceBitmap.h"
#include "fakes/FakeGraphics.h"
#include "mug/MugGroup.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "mug/TestBmp.h"
#include "platform/Text.h"
#include "base/DebugLog.h"
#include "support/FakeDebugConsole.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace mug_image_object_test {

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr COLORREF kKey = 0xFF0099;

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(MugImageObject, FileNamesAndKinds)
{
    const struct {
        const char16_t* path;
        const char16_t* name;
    } names[] = {
        {u"\\Storage Card\\PeLu\\a.bmp", u"a"},
        {u"a.bmp", u"a.bmp"}, // no backslash: kept whole
        {u"dir\\photo.tga", u"photo"},
        {u"dir\\ab", u""},
    };
    for (const auto& c : names) {
        MugImageObject o;
        o.SetFileName(c.path);
        const char16_t* got = o.GetFileName();
        EXPECT_EQ(std::u16string(got ? got : u""), c.name) << Utf16ToUtf8(c.path);
    }

    MugImageObject o;
    const struct {
        const char16_t* ext;
        BYTE kind;
    } kinds[] = {{u"tga", 1}, {u"BMP", 1}, {u"bmp", 0}, {u"TGA", 0}, {u"png", 0}, {u"tga", 1}, {u"Tga", 1}};
    for (const auto& c : kinds) {
        o.SetKindFromExt(c.ext);
        EXPECT_EQ(o.GetImageKind(), c.kind) << Utf16ToUtf8(c.ext);
    }
}

// "pic" (10,10)-(50,30) with an own image 40 x 20 of four 10-pixel frames: red, green, blue, red.
// "companion" group: the same picture; "tex" is a texture strip of two 30 x 20 frames.
class ImageStageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MugStage::SetDrawInterface(&graphics);
        MugFileDesc desc;
        MugObjectDesc pic = MugImage(u"pic", 0, 10, 10, 50, 30);
        pic.fileName = u"pic";
        pic.image = MakeBmp24(40, 20, [](int x, int) { return x < 10 ? kRed : x < 20 ? kGreen : x < 30 ? kBlue : kRed; });
        MugObjectDesc other = MugButton(u"other", 1, 100, 100, 150, 120);
        MugObjectDesc lone = pic;
        lone.number = 0;
        MugObjectDesc fellow = other;
        desc.scenes.push_back(MugSceneDesc{u"MENU_MAIN", 0,
                                           {MugGroupOf(u"g0", 0, {pic, other}),
                                            MugGroupOf(u"g1", 1, {lone, fellow}, MUG_GROUP_COMPANION)}});
        MugResourceDesc tex;
        tex.name = u"tex";
        tex.type = 1;
        tex.frameCount = 2;
        tex.data = SolidBmp(60, 20, kGreen);
        desc.resources = {tex};
        stage.SetOwner(&owner);
        ASSERT_EQ(stage.LoadMug(file.Open(desc)), 1);
        ASSERT_EQ(stage.ShowScene(u"MENU_MAIN"), 1);
    }
    void TearDown() override { MugStage::SetDrawInterface(nullptr); }
    MugImageObject* Image(int g) { return dynamic_cast<MugImageObject*>(stage.GetObject(u"MENU_MAIN", g, 0)); }
    RECT Rect(int g, int o)
    {
        RECT rc{};
        stage.GetObject(u"MENU_MAIN", g, o)->GetRect(&rc);
        return rc;
    }

    FakeGraphics graphics;
    FakeMugOwner owner;
    MugTestFile file;
    MugStage stage;
};

// A picture file of the object's name in the folder replaces its own image; none changes nothing.
TEST_F(ImageStageTest, AnOutsidePictureFileDropsTheOwnImage)
{
    MugImageObject* pic = Image(0);
    ASSERT_NE(pic, nullptr);
    ASSERT_NE(pic->GetDataSize(), 0u);
    TempDir root;
    ProgramFolderScope scope(root / "App");
    const std::filesystem::path folder = root / "App";
    const std::u16string device = GetProgramFolder();
    pic->LoadImageFile(device.c_str());
    EXPECT_NE(pic->GetDataSize(), 0u) << "no pic.bmp yet";
    WriteFile(folder / "pic.tga", SolidBmp(2, 2, kRed));
    pic->LoadImageFile(device.c_str());
    EXPECT_NE(pic->GetDataSize(), 0u) << "a .tga is looked for only for kind 1";
    WriteFile(folder / "pic.bmp", SolidBmp(2, 2, kRed));
    pic->LoadImageFile(device.c_str());
    EXPECT_EQ(pic->GetDataSize(), 0u);
    EXPECT_EQ(pic->GetDataOffset(), 0u);
}

TEST_F(ImageStageTest, FrameCountSharesThePictureWidth)
{
    MugImageObject* pic = Image(0);
    pic->SetFrameCount(0); // ignored
    EXPECT_EQ(pic->GetFrameCount(), 1);
    pic->SetFrameCount(4);
    EXPECT_EQ(pic->GetFrameCount(), 4);
    EXPECT_EQ(pic->GetFrameWidth(), 10);
    EXPECT_EQ(Rect(0, 0).right, 20);
}

// A frame the picture lacks draws nothing: asking for it is logged, and so is drawing it, once for
// as long as the object keeps drawing that frame. Frames the picture holds say nothing.
TEST_F(ImageStageTest, AFrameThePictureLacksIsLogged)
{
    FakeDebugConsole console;
    Image(0)->SetFrameCount(4);
    ASSERT_EQ(Image(0)->PictureFrames(), 4);
    const auto count = [&](const std::u16string& part) {
        DebugLog(u"-- mark --\n");
        EXPECT_TRUE(console.WaitFor(u"-- mark --", 2000));
        int n = 0;
        for (const std::u16string& m : console.Messages())
            n += m.find(part) != std::u16string::npos;
        console.Clear();
        return n;
    };
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateCompatibleBitmap(dc, 100, 100);
    HGDIOBJ old = SelectObject(dc, target);
    stage.SetGroupVisible(u"MENU_MAIN", 0, 1);
    stage.SetObjectVisible(u"MENU_MAIN", 0, 0, 1);
    stage.SetObjectImageIndex(u"MENU_MAIN", 0, 0, 3);
    stage.DrawObject(dc, nullptr, u"MENU_MAIN", 0, 0);
    EXPECT_EQ(count(u"{MugImageObject} frame"), 0);

    stage.SetObjectImageIndex(u"MENU_MAIN", 0, 0, 5);
    EXPECT_EQ(count(u"{MugImageObject} frame 5 asked of \"pic\" whose picture \"pic\" has 4 frames"), 1);
    stage.DrawObject(dc, nullptr, u"MENU_MAIN", 0, 0);
    stage.DrawObject(dc, nullptr, u"MENU_MAIN", 0, 0);
    EXPECT_EQ(count(u"{MugImageObject} frame 5 of \"pic\" drawn, its picture holds 4 frames"), 1);

    // The pressed look past the last frame: index 3 and the pressed offset 1.
    stage.SetObjectImageIndex(u"MENU_MAIN", 0, 0, 3);
    Image(0)->SetStateFrame(1, 1);
    stage.SetObjectImageIndex(u"MENU_MAIN", 0, 0, 3);
    Image(0)->SetFlags(MUG_FLAG_PRESSED, MUG_FLAG_PRESSED);
    stage.DrawObject(dc, nullptr, u"MENU_MAIN", 0, 0);
    EXPECT_EQ(count(u"{MugImageObject} frame 4 of \"pic\" drawn"), 1);
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
}

// A texture resource of another frame size resizes the object, and every other object of its
// group by the same amount, except in a companion group.
TEST_F(ImageStageTest, TextureResourceResizesItsGroup)
{
    const MugResource* tex = stage.FindResource(u"tex");
    ASSERT_NE(tex, nullptr);
    ASSERT_EQ(Image(0)->SetTextureResource(tex), 1);
    EXPECT_EQ(Image(0)->GetFrameWidth(), 30);
    EXPECT_EQ(Image(0)->GetFrameHeight(), 20);
    RECT rc = Rect(0, 0);
    EXPECT_EQ(rc.right - rc.left, 30);
    EXPECT_EQ(rc.bottom - rc.top, 20);
    rc = Rect(0, 1);
    EXPECT_EQ(rc.right - rc.left, 40); // the frame went from 40 to 30 wide
    EXPECT_EQ(rc.bottom - rc.top, 20); // and kept its height

    ASSERT_EQ(Image(1)->SetTextureResource(tex), 1);
    rc = Rect(1, 1);
    EXPECT_EQ(rc.right - rc.left, 50) << "a companion group keeps its other objects";
    EXPECT_EQ(Image(0)->SetTextureResource(nullptr), 0);
}

// An engine icon image draws icon n of the frame width at the object; SetImageRect ends it.
TEST(MugImageObject, IconFramesAndTheirEnd)
{
    MugImageObject o;
    o.SetRect(5, 5, 15, 15);
    o.SetImageRect(5, 5, 15, 15);
    EXPECT_EQ(o.GetFrameWidth(), 10);
    EXPECT_EQ(o.GetFrameHeight(), 10);
    const auto icons = MakeBmp24(30, 10, [](int x, int y) {
        if (x % 10 == 0 && y == 0)
            return kKey;
        return x < 10 ? kRed : x < 20 ? kGreen : kBlue;
    });
    HBITMAP strip = BmpDecode(icons.data(), icons.size());
    ASSERT_NE(strip, nullptr);

    HDC screen = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateCompatibleBitmap(screen, 40, 40);
    HGDIOBJ old = SelectObject(screen, target);
    RECT all{0, 0, 40, 40};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(screen, &all, white);

    o.SetIconImage(strip, 1);
    o.DrawImageBitmap(screen, nullptr, 1);
    EXPECT_EQ(GetPixel(screen, 8, 8), kGreen);
    EXPECT_EQ(GetPixel(screen, 5, 5), RGB(255, 255, 255)) << "the key colour is not drawn";
    EXPECT_EQ(GetPixel(screen, 15, 8), RGB(255, 255, 255));

    // SetImageRect ends the icon: the object has no picture of its own, so nothing is drawn.
    o.SetImageRect(20, 20, 30, 30);
    FillRect(screen, &all, white);
    o.DrawImageBitmap(screen, nullptr, 1);
    EXPECT_EQ(GetPixel(screen, 25, 25), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(screen, 8, 8), RGB(255, 255, 255));

    SelectObject(screen, old);
    DeleteObject(white);
    DeleteObject(target);
    DeleteDC(screen);
    DeleteObject(strip);
}

// A bitmap of the program's own resources: the frame as wide as the object, the object as high as
// the picture, 242 frames; an id that is not there changes nothing.
TEST(MugImageObject, ProgramBitmapResources)
{
    TempDir root;
    ProgramFolderScope scope(root / "App");
    WriteFile(root / "App" / "Bitmaps" / "1037.bmp", SolidBmp(43, 43, kBlue));
    MugImageObject o;
    o.SetRect(10, 20, 60, 30);
    EXPECT_EQ(o.LoadExeBitmap(4242), 0);
    EXPECT_EQ(o.GetFrameCount(), 1);
    RECT rc;
    o.GetRect(&rc);
    EXPECT_EQ(rc.bottom, 30);

    ASSERT_EQ(o.LoadExeBitmap(1037), 1);
    EXPECT_EQ(o.GetFrameWidth(), 50);
    EXPECT_EQ(o.GetFrameHeight(), 43);
    EXPECT_EQ(o.GetFrameCount(), 242);
    o.GetRect(&rc);
    EXPECT_EQ(rc.top, 20);
    EXPECT_EQ(rc.bottom, 63);
}

// The build draws the program's bitmaps into its program folder: the list track tile and thumb.
TEST(MugImageObject, TheBuildLaysOutTheProgramBitmaps)
{
    ProgramFolderScope scope(std::string(NAV_BINARY_DIR) + "/bin");
    const struct {
        int id, width, height;
    } cases[] = {{1037, 43, 43}, {1039, 37, 22}};
    for (const auto& c : cases) {
        MugImageObject o;
        o.SetRect(0, 0, c.width, 1);
        ASSERT_EQ(o.LoadExeBitmap(c.id), 1) << c.id;
        EXPECT_EQ(o.GetFrameHeight(), c.height) << c.id;
        BITMAP bm{};
        HBITMAP b = LoadResourceBitmap(static_cast<UINT>(c.id));
        ASSERT_NE(b, nullptr);
        GetObject(b, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, c.width) << c.id;
        DeleteObject(b);
    }
}

} // namespace

} // namespace mug_image_object_test
