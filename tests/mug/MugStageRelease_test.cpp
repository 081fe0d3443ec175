// Releasing the stage stops the animation timers and gives the cache's textures back; dragging an
// object shows its frame only once it has moved 11 pixels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fakes/FakeGraphics.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "mug/TestBmp.h"
#include "platform/Display.h"
#include "platform/Window.h"
#include "support/RecordingWindow.h"

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace mug_stage_release_test {

namespace {

constexpr char16_t kScene[] = u"MENU_MAIN";

// MENU_MAIN group 0: four animated objects and a draggable button (100,100)-(200,150).
MugFileDesc ReleaseFile()
{
    std::vector<MugObjectDesc> objects;
    for (int i = 0; i < 4; ++i) {
        MugObjectDesc a = MugImage(u"icon_anim", static_cast<BYTE>(i), static_cast<WORD>(20 * i), 0,
                                   static_cast<WORD>(20 * i + 10), 10);
        a.behavior = 6;
        a.fps = 4;
        objects.push_back(a);
    }
    objects.push_back(MugButton(u"btn_drag", 4, 100, 100, 200, 150));
    MugFileDesc desc;
    desc.scenes.push_back(MugSceneDesc{kScene, 0, {MugGroupOf(u"g0", 0, objects)}});
    MugResourceDesc tex;
    tex.name = u"tex";
    tex.type = 1;
    tex.data = SolidBmp(4, 4, RGB(1, 2, 3));
    desc.resources = {tex};
    return desc;
}

class StageReleaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        display->SetMainWindow(window.hwnd);
        owner.hwnd = window.hwnd;
        MugStage::SetDrawInterface(&graphics);
        stage.SetOwner(&owner);
        ASSERT_EQ(stage.LoadMug(file.Open(ReleaseFile())), 1);
        ASSERT_EQ(stage.ShowScene(kScene), 1);
        stage.SetGroupVisible(kScene, 0, 1);
    }
    void TearDown() override
    {
        stage.ReleaseAll();
        MugStage::SetDrawInterface(nullptr);
    }
    COLORREF At(int x, int y)
    {
        HDC dc = GetDC(nullptr);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(nullptr, dc);
        return c;
    }

    std::unique_ptr<Display> display = Display::CreateHeadless();
    RecordingWindow window;
    FakeMugOwner owner;
    FakeGraphics graphics;
    MugTestFile file;
    MugStage stage;
};

TEST_F(StageReleaseTest, ReleaseAllStopsTheTimersAndReleasesTextures)
{
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(stage.SetObjectVisible(kScene, 0, i, 1), 1);
    for (int slot = 0; slot < 4; ++slot)
        ASSERT_NE(stage.GetTimerObject(slot), nullptr) << slot;
    const MugResource* tex = stage.FindResource(u"tex");
    ASSERT_NE(tex, nullptr);
    const TextureId id = stage.GetCachedTexture(tex->name.c_str(), stage.GetResourceDataBase() + tex->dataOffset,
                                                tex->dataSize);
    ASSERT_NE(id, kNoTexture);

    stage.ReleaseAll();
    // KillTimer answers FALSE for a timer that no longer runs.
    for (UINT_PTR slot = 0; slot < 4; ++slot)
        EXPECT_FALSE(KillTimer(window.hwnd, 700001 + slot)) << slot;
    EXPECT_EQ(graphics.releasedTextures.count(id), 1u);
    EXPECT_EQ(stage.GetSceneCount(), 0);
    // (A running timer would still be there to kill.)
    SetTimer(window.hwnd, 700009, 1000, nullptr);
    EXPECT_TRUE(KillTimer(window.hwnd, 700009));
}

// The drag frame is an XOR focus rectangle drawn on the window: nothing while the object is less
// than 11 pixels from where it was, then at its new place, taken away as it moves on.
TEST_F(StageReleaseTest, NoDragFrameUnderElevenPixels)
{
    MugObject* button = stage.GetObject(kScene, 0, 4);
    button->SetDraggable(1);
    HDC dc = GetDC(window.hwnd);
    RECT all{0, 0, 800, 480};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);
    DeleteObject(white);
    ReleaseDC(window.hwnd, dc);
    auto frameAt = [&](int left, int top) {
        // The focus rectangle's dotted top edge: some pixel of it is no longer white.
        for (int x = left; x < left + 8; ++x)
            if (At(x, top) != RGB(255, 255, 255))
                return true;
        return false;
    };

    ASSERT_EQ(button->OnLButtonDown(150, 120), 0);
    button->OnMouseMove(160, 120); // 10 pixels
    EXPECT_FALSE(frameAt(110, 100));
    button->OnMouseMove(150, 130);
    EXPECT_FALSE(frameAt(100, 110));
    button->OnMouseMove(161, 120); // 11 pixels
    EXPECT_TRUE(frameAt(111, 100));
    button->OnMouseMove(140, 160);
    EXPECT_FALSE(frameAt(111, 100)) << "the old frame is taken away";
    EXPECT_TRUE(frameAt(90, 140));
}

} // namespace

} // namespace mug_stage_release_test
