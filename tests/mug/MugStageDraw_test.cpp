// The stage's redraw through the drawing engine and the headless display: draw order of the
// overlay and main scenes, keyed copies, the pressed look drawn straight to the window, mirrored
// pictures, the top scene drawn alone; digit strips laid out through a recording engine.
#include "support/BuildPaths.h"
#include "mug/MugStage.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "fakes/FakeGraphics.h"
#include "mug/MugTestFile.h"
#include "mug/TestBmp.h"
#include "platform/Display.h"
#include "platform/Window.h"
#include "support/RecordingWindow.h"
#include "support/VirtualClock.h"

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace mug_stage_draw_test {

namespace {

constexpr COLORREF kKey = MUG_KEY_COLOR;
constexpr COLORREF kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0), kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0), kWhite = RGB(255, 255, 255), kGrey = RGB(90, 90, 90);

MugObjectDesc Picture(const char16_t* name, BYTE n, WORD l, WORD t, WORD r, WORD b, std::vector<std::uint8_t> bmp,
                      BYTE frames = 1)
{
    MugObjectDesc d = MugImage(name, n, l, t, r, b);
    d.fileName = name;
    d.image = std::move(bmp);
    d.frameCount = frames;
    return d;
}

// MENU_MAIN group 0: "pic" (10,10)-(30,30), two 20x20 frames, blue then green, its top-left 5x5
// corner keyed, pressed frame offset 1; "half" (100,100)-(120,110), red left half, blue right
// half, mirrored pictures allowed. MENU_COMMON_CONTROL group 3: yellow 100x100 at the origin
// (under the main scene); group 0: white (25,25)-(35,35) (above it). INITMUG: grey full screen.
// picture gives pic's frame 0 (the night set of the same scenes differs in it).
MugFileDesc DrawFile(COLORREF picture = kBlue)
{
    MugFileDesc desc;
    MugObjectDesc pic = Picture(u"pic", 0, 10, 10, 30, 30, MakeBmp24(40, 20, [picture](int x, int y) {
        if (x < 5 && y < 5)
            return kKey;
        return x < 20 ? picture : kGreen;
    }), 2);
    pic.stateFrames[1] = 1;
    MugObjectDesc half = Picture(u"half", 1, 100, 100, 120, 110,
                                 MakeBmp24(20, 10, [](int x, int) { return x < 10 ? kRed : kBlue; }));
    half.noMirror = 0;
    MugSceneDesc main{u"MENU_MAIN", 0, {MugGroupOf(u"g0", 0, {pic, half})}};
    MugSceneDesc overlay{u"MENU_COMMON_CONTROL", 0, {}};
    MugObjectDesc white = Picture(u"white", 0, 25, 25, 35, 35, SolidBmp(10, 10, kWhite));
    overlay.groups.push_back(MugGroupOf(u"o0", 0, {white}));
    overlay.groups.push_back(MugGroupOf(u"o1", 1, {}));
    overlay.groups.push_back(MugGroupOf(u"o2", 2, {}));
    MugObjectDesc under = Picture(u"under", 0, 0, 0, 100, 100, SolidBmp(100, 100, kYellow));
    under.transparent = 0;
    overlay.groups.push_back(MugGroupOf(u"o3", 3, {under}));
    MugObjectDesc bg = Picture(u"bg", 0, 0, 0, 800, 480, SolidBmp(8, 8, kGrey)); // one frame scaled up
    bg.frameWidth = bg.frameHeight = 8;
    MugSceneDesc init{u"INITMUG", 0, {MugGroupOf(u"i0", 0, {bg})}};
    desc.scenes = {main, overlay, init};
    MugResourceDesc splash;
    splash.name = u"splash";
    splash.data = MakeBmp24(4, 2, [](int x, int) { return x < 2 ? kRed : kGreen; });
    MugResourceDesc texture = splash;
    texture.name = u"tex";
    texture.type = 1;
    MugResourceDesc broken = splash; // a picture that does not decode
    broken.name = u"broken";
    broken.data.resize(20);
    desc.resources = {broken, splash, texture};
    return desc;
}

class MugStageDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = dlopen((std::string(NAV_PROGRAM_DIR) + "/MGDIU.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        auto create = reinterpret_cast<void* (*)(void*)>(dlsym(library, "ModuleCreate"));
        release = reinterpret_cast<void (*)(void*)>(dlsym(library, "ModuleRelease"));
        ASSERT_TRUE(create && release);
        engine = static_cast<IGraphics*>(create(library));
        ASSERT_NE(engine, nullptr);
        display->SetMainWindow(window.hwnd);
        owner.hwnd = window.hwnd;
        stage.SetOwner(&owner);
        MugStage::SetDrawInterface(engine);
        ASSERT_EQ(stage.LoadMug(file.Open(DrawFile())), 1);
        ASSERT_EQ(stage.ShowScene(u"MENU_MAIN"), 1);
        stage.SetGroupVisible(u"MENU_MAIN", 0, 1);
        ASSERT_EQ(stage.SetOverlayScene(u"MENU_COMMON_CONTROL"), 1);
        stage.SetGroupVisible(u"MENU_COMMON_CONTROL", 0, 1);
        stage.SetGroupVisible(u"MENU_COMMON_CONTROL", 3, 1);
    }
    void TearDown() override
    {
        stage.ReleaseAll();
        MugStage::SetDrawInterface(nullptr);
        if (engine)
            release(engine);
        if (library)
            dlclose(library);
    }
    // The main window's paint: clear, draw the stage on the engine surface, copy it to the window.
    void Paint()
    {
        engine->SetColor(0, 0, 0, 1);
        engine->FillRect(0, 0, 800, 480, 1);
        HDC hdc = GetDC(window.hwnd);
        HDC memdc = CreateCompatibleDC(hdc);
        stage.Draw(hdc, memdc);
        engine->StretchImage(hdc, 0, 0, 800, 480, SRCCOPY);
        DeleteDC(memdc);
        ReleaseDC(window.hwnd, hdc);
    }
    COLORREF Screen(int x, int y)
    {
        HDC dc = GetDC(nullptr);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(nullptr, dc);
        return c;
    }

    void* library = nullptr;
    void (*release)(void*) = nullptr;
    IGraphics* engine = nullptr;
    std::unique_ptr<Display> display = Display::CreateHeadless();
    RecordingWindow window;
    FakeMugOwner owner;
    MugTestFile file;
    MugStage stage;
};

TEST_F(MugStageDrawTest, OverlayGroupThreeLiesUnderTheMainSceneAndTheRestAbove)
{
    Paint();
    struct Probe {
        int x, y;
        COLORREF color;
        const char* what;
    } probes[] = {
        {20, 20, kBlue, "frame 0 of the picture"},
        {12, 12, kYellow, "keyed corner shows the overlay group below"},
        {80, 80, kYellow, "overlay group 3"},
        {28, 28, kWhite, "overlay group 0 above the picture"},
        {105, 105, kRed, "left half"},
        {115, 105, kBlue, "right half"},
        {300, 300, RGB(0, 0, 0), "nothing"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(Screen(p.x, p.y), p.color) << p.what;
    EXPECT_GE(stage.GetCache().Count(), 4);
}

// The night set is the same scenes compiled with other pixels: switching to it and back redraws
// with its pictures at once; a file of another layout is refused and the pictures stay.
TEST_F(MugStageDrawTest, PicturesComeFromTheNightSetWhileItIsChosen)
{
    MugTestFile nightFile, otherFile;
    mFile* night = nightFile.Open(DrawFile(kRed));
    MugFileDesc other = DrawFile(kRed);
    other.resources.pop_back(); // one resource fewer: other positions
    mFile* different = otherFile.Open(other);
    ASSERT_TRUE(night && different);

    Paint();
    ASSERT_EQ(Screen(20, 20), kBlue);
    const struct {
        mFile* file;
        int answer;
        COLORREF shown;
        const char* what;
    } steps[] = {
        {night, 1, kRed, "the night set"},
        {different, 0, kRed, "a file of another layout leaves the night set"},
        {nullptr, 1, kBlue, "back to the day set of the own file"},
        {different, 0, kBlue, "refused by day too"},
        {night, 1, kRed, "night again"},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(stage.SetPictureFile(step.file), step.answer) << step.what;
        Paint();
        EXPECT_EQ(Screen(20, 20), step.shown) << step.what;
        EXPECT_EQ(Screen(28, 28), kWhite) << step.what;
    }
    stage.ReleaseAll();
    EXPECT_EQ(stage.GetPictureFile(), nullptr);
}

TEST_F(MugStageDrawTest, PressShowsThePressedFrameAtOnceAndReleaseRestoresIt)
{
    VirtualClock clock;
    Paint();
    ASSERT_EQ(Screen(20, 20), kBlue);
    EXPECT_EQ(stage.OnLButtonDown(20, 20), 0);
    EXPECT_EQ(Screen(20, 20), kGreen) << "drawn straight to the window, without a repaint";
    EXPECT_EQ(stage.OnLButtonUp(20, 20), 0);
    EXPECT_EQ(Screen(20, 20), kBlue);
}

TEST_F(MugStageDrawTest, MirroredPictureIsFlippedAndTopSceneDrawsAlone)
{
    ASSERT_EQ(stage.MirrorObject(u"MENU_MAIN", 0, 1), 1);
    Paint();
    EXPECT_EQ(Screen(682, 105), kBlue);
    EXPECT_EQ(Screen(698, 105), kRed);
    ASSERT_EQ(stage.SetTopScene(u"INITMUG"), 1);
    stage.SetGroupVisible(u"INITMUG", 0, 1);
    Paint();
    for (POINT p : {POINT{20, 20}, POINT{80, 80}, POINT{690, 105}, POINT{400, 400}})
        EXPECT_EQ(Screen(p.x, p.y), kGrey);
}

TEST_F(MugStageDrawTest, ResourcesDrawnDirectlyAndLoadedUncached)
{
    HDC hdc = GetDC(window.hwnd);
    EXPECT_EQ(stage.DrawResBitmap(0, hdc, u"splash", 400, 300, 4, 2, 0, 0, 4), 1);
    EXPECT_EQ(stage.DrawResBitmap(0, hdc, u"none", 400, 300, 4, 2, 0, 0, 4), 0);
    EXPECT_EQ(stage.DrawResBitmap(0, hdc, u"broken", 400, 300, 4, 2, 0, 0, 4), 0) << "a failure is no success";
    ReleaseDC(window.hwnd, hdc);
    EXPECT_EQ(Screen(400, 300), kRed);
    EXPECT_EQ(Screen(403, 301), kGreen);

    HBITMAP own = stage.CreateResBitmap(u"splash");
    ASSERT_NE(own, nullptr) << "a section the caller owns";
    DeleteObject(own);
    EXPECT_EQ(stage.CreateResBitmap(u"tex"), nullptr) << "not a bitmap resource";
    BYTE frames = 0;
    const TextureId id = stage.LoadResTexture(u"tex", &frames);
    EXPECT_NE(id, kNoTexture);
    EXPECT_EQ(frames, 1);
    stage.ReleaseTexture(id);
    EXPECT_EQ(stage.LoadResTexture(u"none", &frames), kNoTexture);
    EXPECT_EQ(stage.LockEnters(), stage.LockLeaves());
}

// Digit strips through a recording engine: 11 frames of 16 pixels; "12.5" in areas five and three
// frames wide.
TEST(MugDigits, CentredWithTheDotShiftOrFromTheLeftEdge)
{
    MugFileDesc desc;
    MugResourceDesc digits;
    digits.name = u"digits";
    digits.frameCount = 11;
    digits.data = SolidBmp(176, 24, kWhite);
    desc.resources = {digits};
    MugObjectDesc wide = MugButton(u"wide", 0, 100, 0, 180, 24);
    MugObjectDesc narrow = MugButton(u"narrow", 1, 300, 0, 348, 24);
    wide.behavior = narrow.behavior = MUG_BEHAVIOR_DIGITS;
    wide.text = narrow.text = u"12.5";
    desc.scenes = {MugSceneDesc{u"MENU_MAIN", 0, {MugGroupOf(u"g", 0, {wide, narrow})}}};
    FakeGraphics graphics;
    FakeMugOwner owner;
    MugTestFile file;
    MugStage stage;
    stage.SetOwner(&owner);
    MugStage::SetDrawInterface(&graphics);
    ASSERT_EQ(stage.LoadMug(file.Open(desc)), 1);
    ASSERT_EQ(stage.ShowScene(u"MENU_MAIN"), 1);
    stage.SetObjectResBitmapEx(u"MENU_MAIN", 0, 0, 1, u"digits");
    stage.SetGroupVisible(u"MENU_MAIN", 0, 1);
    stage.Draw(nullptr, nullptr);
    const std::vector<std::string> expected = {
        "BlitImage(120,0,16,24,16,0,16,24,0xFF0099,0)", "BlitImage(136,0,16,24,32,0,16,24,0xFF0099,0)",
        "BlitImage(148,0,16,24,160,0,16,24,0xFF0099,0)", "BlitImage(164,0,16,24,80,0,16,24,0xFF0099,0)",
        "BlitImage(300,0,16,24,16,0,16,24,0xFF0099,0)", "BlitImage(316,0,16,24,32,0,16,24,0xFF0099,0)",
        "BlitImage(328,0,16,24,160,0,16,24,0xFF0099,0)", "BlitImage(344,0,16,24,80,0,16,24,0xFF0099,0)",
    };
    EXPECT_EQ(graphics.CallsOf("BlitImage"), expected);
    stage.ReleaseAll();
    MugStage::SetDrawInterface(nullptr);
}

} // namespace

} // namespace mug_stage_draw_test
