// Group slide transitions (strips rising from the bottom, objects sliding across or down, rows
// opening downwards) and the mirroring of a scene.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "support/BuildPaths.h"
#include "modules/IGraphics.h"
#include "mug/MugGroup.h"
#include "mug/MugObject.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "mug/TestBmp.h"

namespace {

constexpr char16_t kScene[] = u"MENU_MAIN";
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kWhite = RGB(255, 255, 255);

MugObjectDesc Solid(const char16_t* name, BYTE n, WORD l, WORD t, WORD r, WORD b, COLORREF c)
{
    MugObjectDesc d = MugImage(name, n, l, t, r, b);
    d.image = SolidBmp(r - l, b - t, c);
    d.transparent = 0;
    return d;
}

// Group 0: a red strip (0,100)-(800,140) and a green block (0,200)-(800,250). Group 1: three
// objects in a row at y 300. Group 2 (kind 10): the companion of group 1. Group 3: fixed, one
// object at x 0..100; group 4 free, one object at x 0..100.
MugFileDesc AnimateFile()
{
    MugGroupDesc strips = MugGroupOf(u"strips", 0, {Solid(u"red", 0, 0, 100, 800, 140, kRed),
                                                    Solid(u"green", 1, 0, 200, 800, 250, kGreen)});
    std::vector<MugObjectDesc> row;
    for (int i = 0; i < 3; ++i)
        row.push_back(MugButton(u"cell", static_cast<BYTE>(i), static_cast<WORD>(100 * i), 300,
                                static_cast<WORD>(100 * i + 80), 340));
    MugGroupDesc companion = MugGroupOf(u"bar", 2, {MugButton(u"thumb", 0, 700, 300, 720, 340)}, MUG_GROUP_COMPANION);
    MugGroupDesc fixed = MugGroupOf(u"fixed", 3, {MugButton(u"f", 0, 0, 0, 100, 50)});
    fixed.fixed = 1;
    MugFileDesc desc;
    desc.scenes.push_back(MugSceneDesc{kScene, 0,
                                       {strips, MugGroupOf(u"row", 1, row), companion, fixed,
                                        MugGroupOf(u"free", 4, {MugButton(u"m", 0, 0, 0, 100, 50)})}});
    return desc;
}

class GroupAnimateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = dlopen((std::string(NAV_PROGRAM_DIR) + "/MGDIU.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        auto create = reinterpret_cast<void* (*)(void*)>(dlsym(library, "ModuleCreate"));
        release = reinterpret_cast<void (*)(void*)>(dlsym(library, "ModuleRelease"));
        ASSERT_TRUE(create && release);
        graphics = static_cast<IGraphics*>(create(library));
        MugStage::SetDrawInterface(graphics);
        stage.SetOwner(&owner);
        ASSERT_EQ(stage.LoadMug(file.Open(AnimateFile())), 1);
        ASSERT_EQ(stage.ShowScene(kScene), 1);
        screen = CreateCompatibleDC(nullptr);
        target = CreateCompatibleBitmap(screen, 800, 480);
        old = SelectObject(screen, target);
        RECT all{0, 0, 800, 480};
        HBRUSH white = CreateSolidBrush(kWhite);
        FillRect(screen, &all, white);
        DeleteObject(white);
    }
    void TearDown() override
    {
        SelectObject(screen, old);
        DeleteObject(target);
        DeleteDC(screen);
        MugStage::SetDrawInterface(nullptr);
        if (release && graphics)
            release(graphics);
    }
    RECT Rect(int g, int o)
    {
        RECT rc{};
        stage.GetObject(kScene, g, o)->GetRect(&rc);
        return rc;
    }

    void* library = nullptr;
    IGraphics* graphics = nullptr;
    void (*release)(void*) = nullptr;
    FakeMugOwner owner;
    MugTestFile file;
    MugStage stage;
    HDC screen = nullptr;
    HBITMAP target = nullptr;
    HGDIOBJ old = nullptr;
};

// Modes 0 and 5: the strip at the source rectangle rises from the bottom of the screen and ends
// there whole; mode 5 brings the target rectangle down from the top at the same time.
TEST_F(GroupAnimateTest, StripsRiseFromTheBottom)
{
    const RECT from{0, 100, 800, 140}, to{0, 200, 800, 250};
    ASSERT_EQ(stage.AnimateGroup(screen, 0, kScene, 0, from, to, 0, 2, 0, 0, 0), 1);
    EXPECT_TRUE(stage.IsGroupVisible(kScene, 0));
    for (int y : {440, 460, 479})
        EXPECT_EQ(GetPixel(screen, 400, y), kRed) << y;
    EXPECT_EQ(GetPixel(screen, 400, 10), kWhite) << "mode 0 brings nothing from the top";

    ASSERT_EQ(stage.AnimateGroup(screen, 5, kScene, 0, from, to, 0, 2, 0, 0, 0), 1);
    for (int y : {0, 25, 49})
        EXPECT_EQ(GetPixel(screen, 400, y), kGreen) << y;
    EXPECT_EQ(GetPixel(screen, 400, 60), kWhite);
    EXPECT_EQ(GetPixel(screen, 400, 470), kRed);
}

// Modes 2 and 3 move the objects of the range across or down by the whole offset; mode 4 opens
// rows downwards: they end where they were, shown, and the companion group moves with them.
TEST_F(GroupAnimateTest, ObjectsSlideByTheOffsetAndRowsOpenInPlace)
{
    ASSERT_EQ(stage.AnimateGroup(screen, 2, kScene, 1, RECT{}, RECT{}, 0, 1, 0, 0, 53), 1);
    EXPECT_EQ(Rect(1, 0).left, 53);
    EXPECT_EQ(Rect(1, 1).left, 153);
    EXPECT_EQ(Rect(1, 2).left, 200) << "outside the range";
    ASSERT_EQ(stage.AnimateGroup(screen, 3, kScene, 1, RECT{}, RECT{}, 2, 2, 0, 0, -20), 1);
    EXPECT_EQ(Rect(1, 2).top, 280);
    EXPECT_EQ(Rect(1, 0).top, 300);

    for (int o = 0; o < 3; ++o)
        stage.SetObjectVisible(kScene, 1, o, 0);
    const RECT first = Rect(1, 0), last = Rect(1, 2);
    ASSERT_EQ(stage.AnimateGroup(screen, 4, kScene, 1, first, last, 0, 3, 0, 0, 0), 1);
    for (int o = 0; o < 3; ++o) {
        EXPECT_TRUE(stage.IsObjectVisible(kScene, 1, o)) << o;
        EXPECT_EQ(Rect(1, o).top, o == 2 ? 280 : 300) << o;
    }
    EXPECT_EQ(Rect(2, 0).top, 300) << "the companion moved with the rows and came back";
}

// Mirroring a scene flips every group that is not fixed and toggles the scene's mirror state.
TEST_F(GroupAnimateTest, MirrorSceneSkipsFixedGroups)
{
    MugScene* scene = stage.FindLoadedScene(kScene);
    const BYTE before = scene->m_bMirrorToggle;
    ASSERT_EQ(stage.MirrorScene(kScene), 1);
    EXPECT_EQ(Rect(3, 0).left, 0) << "fixed";
    EXPECT_EQ(Rect(4, 0).left, 700);
    EXPECT_EQ(Rect(4, 0).right, 800);
    EXPECT_NE(scene->m_bMirrorToggle, before);
    ASSERT_EQ(stage.MirrorScene(kScene), 1);
    EXPECT_EQ(Rect(4, 0).left, 0);
    EXPECT_EQ(scene->m_bMirrorToggle, before);
    EXPECT_EQ(stage.MirrorScene(u"NOWHERE"), 0);
}

} // namespace
