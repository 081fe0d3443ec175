// How the writer stores pictures: each distinct picture once, in 8 bits where its colours fit, the
// same pixels whichever form it took; and the day and night sets written together keep one layout,
// so that the stage takes the night file's pictures in place of the day's.
#include "mug/MugPicturePool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/BmpFile.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "mug/TestBmp.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every pixel of both pictures, decoded as the stage decodes them, is the same.
void ExpectSamePixels(const Bytes& a, const Bytes& b, int width, int height)
{
    HBITMAP x = BmpDecode(a.data(), a.size());
    HBITMAP y = BmpDecode(b.data(), b.size());
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    int differ = 0;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            differ += PixelOf(x, col, row) != PixelOf(y, col, row);
    EXPECT_EQ(differ, 0);
    DeleteObject(x);
    DeleteObject(y);
}

// The pixel (x, y) of a picture's bytes, decoded as the stage decodes them.
COLORREF DecodedPixel(const Bytes& bmp, int x, int y)
{
    HBITMAP decoded = BmpDecode(bmp.data(), bmp.size());
    const COLORREF pixel = decoded ? PixelOf(decoded, x, y) : CLR_INVALID;
    DeleteObject(decoded);
    return pixel;
}

// A picture of n colours (n >= 1) over width x height pixels.
Bytes Colours(int width, int height, int n)
{
    return MakeBmp24(width, height, [=](int x, int y) {
        const int i = (y * width + x) % n;
        return RGB(i & 0xFF, (i >> 8) * 40, 7);
    });
}

TEST(MugPicturePool, EightBitFormKeepsEveryPixelWhereTheColoursFit)
{
    struct Case {
        const char* name;
        Bytes picture;
        int width, height;
        bool eightBit;
    } cases[] = {
        {"two colours, odd width", Colours(7, 5, 2), 7, 5, true},
        {"256 colours", Colours(64, 16, 256), 64, 16, true},
        {"257 colours", Colours(32, 16, 257), 32, 16, false},
        {"one colour", SolidBmp(9, 3, RGB(255, 0, 153)), 9, 3, true},
    };
    Bytes topDown = Colours(6, 4, 3);
    PutU32(topDown, 22, static_cast<std::uint32_t>(-4));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes eight = MugPicturePool::ToEightBit(c.picture);
        ASSERT_EQ(!eight.empty(), c.eightBit);
        if (!c.eightBit)
            continue;
        EXPECT_EQ(eight[28], 8);
        EXPECT_LT(eight.size(), c.picture.size());
        ExpectSamePixels(c.picture, eight, c.width, c.height);
    }
    const Bytes eight = MugPicturePool::ToEightBit(topDown);
    ASSERT_FALSE(eight.empty());
    ExpectSamePixels(topDown, eight, 6, 4);
    // Padded to a longer table, the pixels stay.
    const Bytes padded = MugPicturePool::ToEightBit(Colours(7, 5, 2), 40);
    EXPECT_EQ(padded.size(), MugPicturePool::ToEightBit(Colours(7, 5, 2)).size() + 38 * 4);
    ExpectSamePixels(Colours(7, 5, 2), padded, 7, 5);
    // Already 8 bits: not a plain 24-bit picture, left as it is.
    EXPECT_TRUE(MugPicturePool::ToEightBit(eight).empty());
}

MugObjectDesc ImageWith(const char16_t* name, BYTE number, const Bytes& picture)
{
    MugObjectDesc d = MugButton(name, number, 0, 0, 20, 10);
    d.type = 0;
    d.fileName = name;
    d.frameWidth = 20;
    d.frameHeight = 10;
    d.image = picture;
    return d;
}

// Two scenes' objects and a resource show one picture, a third object another.
MugFileDesc Shared(const Bytes& common, const Bytes& other)
{
    MugFileDesc desc;
    for (const char16_t* scene : {u"ONE", u"TWO"}) {
        MugSceneDesc s;
        s.name = scene;
        MugGroupDesc g;
        g.objects = {ImageWith(u"bg_a", 0, common), ImageWith(u"bg_b", 1, other)};
        s.groups.push_back(g);
        desc.scenes.push_back(s);
    }
    MugResourceDesc r;
    r.name = u"res_a";
    r.data = common;
    desc.resources.push_back(r);
    return desc;
}

TEST(MugPicturePool, EachDistinctPictureIsStoredOnceAndEveryOneReadsItsOwnPixels)
{
    const Bytes common = Colours(20, 10, 300); // 24 bits: 300 colours
    const Bytes other = SolidBmp(20, 10, RGB(0, 128, 255));
    const Bytes file = MugWriter::Build(Shared(common, other));
    ASSERT_FALSE(file.empty());
    MugTestFile tf;
    mFile* f = tf.OpenBytes(file);
    ASSERT_NE(f, nullptr);
    MugStage stage;
    ASSERT_EQ(stage.LoadMug(f), 1);
    ASSERT_EQ(stage.SetTopScene(u"ONE"), 1);
    ASSERT_EQ(stage.SetOverlayScene(u"TWO"), 1);
    // The pool holds the 300-colour picture once and the solid one in 8 bits.
    EXPECT_EQ(file.size() - stage.GetObjectImageBase(), common.size() + MugPicturePool::ToEightBit(other).size());
    EXPECT_EQ(stage.GetResourceDataBase(), stage.GetObjectImageBase());
    for (const char16_t* scene : {u"ONE", u"TWO"}) {
        auto* a = dynamic_cast<MugImageObject*>(stage.GetObject(scene, 0, 0));
        auto* b = dynamic_cast<MugImageObject*>(stage.GetObject(scene, 0, 1));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(PixelOf(a->GetBitmap(), 3, 2), DecodedPixel(common, 3, 2));
        EXPECT_EQ(PixelOf(b->GetBitmap(), 19, 9), RGB(0, 128, 255));
    }
    const MugResource* r = stage.FindResource(u"res_a");
    ASSERT_NE(r, nullptr);
    HBITMAP res = stage.CreateResBitmap(u"res_a");
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(PixelOf(res, 3, 2), DecodedPixel(common, 3, 2));
    DeleteObject(res);
    stage.ReleaseAll();
}

TEST(MugPicturePool, DayAndNightSetsKeepOneLayoutThatTheStageTakesAsItsPictureFile)
{
    // By day both objects show the same picture; at night the second differs: they share nothing.
    // The night picture has more colours than the day one: the tables are padded to one size.
    const Bytes day = SolidBmp(20, 10, RGB(200, 200, 200));
    const Bytes nightA = Colours(20, 10, 5);
    const Bytes nightB = Colours(20, 10, 9);
    const MugFileDesc dayDesc = Shared(day, day);
    const MugFileDesc nightDesc = Shared(nightA, nightB);
    std::string error;
    const std::vector<Bytes> files = MugWriter::BuildSet({&dayDesc, &nightDesc}, &error);
    ASSERT_EQ(files.size(), 2u) << error;
    ASSERT_EQ(files[0].size(), files[1].size());

    MugTestFile dayFile, nightFile;
    mFile* d = dayFile.OpenBytes(files[0]);
    mFile* n = nightFile.OpenBytes(files[1]);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(n, nullptr);
    MugStage stage;
    ASSERT_EQ(stage.LoadMug(d), 1);
    ASSERT_EQ(stage.ShowScene(u"ONE"), 1);
    auto* b = dynamic_cast<MugImageObject*>(stage.GetObject(u"ONE", 0, 1));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(PixelOf(b->GetBitmap(), 4, 0), RGB(200, 200, 200));
    ASSERT_EQ(stage.SetPictureFile(n), 1);
    auto* a = dynamic_cast<MugImageObject*>(stage.GetObject(u"ONE", 0, 0));
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(PixelOf(a->GetBitmap(), x, 0), DecodedPixel(nightA, x, 0)) << x;
        EXPECT_EQ(PixelOf(b->GetBitmap(), x, 0), DecodedPixel(nightB, x, 0)) << x;
    }
    stage.ReleaseAll();

    // Compilations that differ in more than their pictures are refused.
    MugFileDesc other = nightDesc;
    other.scenes[1].name = u"THREE";
    EXPECT_TRUE(MugWriter::BuildSet({&dayDesc, &other}, &error).empty());
    EXPECT_FALSE(error.empty());
    other = nightDesc;
    other.resources.clear();
    EXPECT_TRUE(MugWriter::BuildSet({&dayDesc, &other}, &error).empty());
}

} // namespace
