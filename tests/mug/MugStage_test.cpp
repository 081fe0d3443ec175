// The stage: loading, scene slots and unloading, resource lookup, the addressed operations with
// their results and the stage lock, object timers.
#include "mug/MugStage.h"

#include <gtest/gtest.h>

#include <functional>

#include "mug/MugGroup.h"
#include "mug/MugObject.h"
#include "mug/MugScene.h"
#include "mug/MugTestFile.h"

namespace {

MugResourceDesc Resource(const char16_t* name, std::vector<std::uint8_t> data = {1, 2, 3})
{
    MugResourceDesc r;
    r.name = name;
    r.data = std::move(data);
    return r;
}

// Scenes: "MapMenu", "MENU_MAIN", "Other" (each: group 0 with objects 0..3, group 1, group 2),
// "INITMUG", "MENU_COMMON_CONTROL"; resources sorted.
MugFileDesc FixtureFile()
{
    MugFileDesc desc;
    for (const char16_t* name : {u"MapMenu", u"MENU_MAIN", u"Other", u"INITMUG", u"MENU_COMMON_CONTROL"}) {
        MugSceneDesc s{name, 0, {}};
        MugObjectDesc animated = MugImage(u"icon_anim", 3, 0, 0, 10, 10);
        animated.behavior = 6;
        animated.fps = 4;
        s.groups.push_back(MugGroupOf(u"g0", 0,
                                      {MugButton(u"btn_a", 0, 100, 100, 200, 150),
                                       MugImage(u"btn_b", 1, 300, 100, 400, 150),
                                       MugButton(u"btn_c", 2, 0, 0, 50, 50), animated}));
        s.groups.push_back(MugGroupOf(u"g1", 1, {MugButton(u"x", 0, 0, 0, 1, 1)}));
        s.groups.push_back(MugGroupOf(u"g2", 2, {MugButton(u"y", 0, 0, 0, 1, 1)}));
        desc.scenes.push_back(s);
    }
    // Distinct data each: the writer stores equal data once.
    desc.resources = {Resource(u"bg_a"), Resource(u"btn_ok", {4, 5, 6}), Resource(u"icon_z", {7, 8, 9})};
    return desc;
}

class MugStageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage.SetOwner(&owner);
        ASSERT_EQ(stage.LoadMug(file.Open(FixtureFile())), 1);
        ASSERT_EQ(stage.ShowScene(u"MENU_MAIN"), 1);
    }
    MugObject* Obj(int g, int o) { return stage.GetObject(u"MENU_MAIN", g, o); }

    FakeMugOwner owner;
    MugTestFile file;
    MugStage stage;
};

TEST_F(MugStageTest, LoadReadsHeaderScenesAndResources)
{
    EXPECT_EQ(stage.GetSceneCount(), 5);
    EXPECT_EQ(stage.GetScreenWidth(), 800);
    EXPECT_EQ(stage.GetScreenHeight(), 480);
    EXPECT_EQ(stage.GetResources().size(), 3u);
    const MugResource* r = stage.FindResource(u"btn_ok");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->dataOffset, 3u);
    EXPECT_EQ(r->dataSize, 3u);
    EXPECT_EQ(stage.FindResource(u"BTN_OK"), nullptr);
    EXPECT_EQ(stage.FindResource(u""), nullptr);
}

TEST(MugStageLoad, UnsortedTableMissesNamesAndAnOversizedCountIsBounded)
{
    MugFileDesc desc;
    desc.resources = {Resource(u"zz"), Resource(u"aa"), Resource(u"mm"), Resource(u"")};
    MugTestFile file;
    MugStage stage;
    ASSERT_EQ(stage.LoadMug(file.Open(desc)), 1);
    EXPECT_EQ(stage.GetResources().size(), 4u);
    EXPECT_NE(stage.FindResource(u"mm"), nullptr); // the middle is found
    EXPECT_EQ(stage.FindResource(u"zz"), nullptr); // passed by the search
    EXPECT_EQ(stage.GetResources()[3].name, u"");

    // A resource count far beyond the file reads only what the file can hold.
    std::vector<std::uint8_t> bytes = MugWriter::Build(desc);
    bytes[28] = 0xFF;
    bytes[29] = 0xFF;
    bytes[30] = 0xFF;
    bytes[31] = 0x0F;
    ASSERT_EQ(stage.LoadMug(file.OpenBytes(bytes)), 1);
    EXPECT_LE(stage.GetResources().size(), bytes.size() / 15);
}

TEST(MugStageLoad, ResourcesWhoseDataLiesOutsideTheFileAreLeftOut)
{
    MugFileDesc desc;
    desc.resources = {Resource(u"aa"), Resource(u"bb"), Resource(u"cc")};
    std::vector<std::uint8_t> bytes = MugWriter::Build(desc);
    MugTestFile file;
    MugStage stage;
    ASSERT_EQ(stage.LoadMug(file.OpenBytes(bytes)), 1);
    ASSERT_EQ(stage.GetResources().size(), 3u);

    // A data base of 2^32 - 2: "aa" (offset 0) lies past the end, "bb" and "cc" (offsets 3 and 6)
    // would wrap round to the file's first bytes.
    bytes[32] = 0xFE;
    bytes[33] = bytes[34] = bytes[35] = 0xFF;
    ASSERT_EQ(stage.LoadMug(file.OpenBytes(bytes)), 1);
    EXPECT_TRUE(stage.GetResources().empty());
    EXPECT_EQ(stage.FindResource(u"bb"), nullptr);
    EXPECT_EQ(stage.LoadResTexture(u"cc", nullptr), kNoTexture);
}

TEST_F(MugStageTest, ShowSceneUnloadsTheOldMainSceneExceptMapMenu)
{
    // Another current scene shown again is only made visible; "MENU_MAIN" again reloads it.
    ASSERT_EQ(stage.SetObjectText(u"MENU_MAIN", 0, 0, u"run-time"), 1);
    ASSERT_EQ(stage.ShowScene(u"MENU_MAIN"), 1);
    EXPECT_EQ(Obj(0, 0)->TextPtr(), nullptr);

    ASSERT_EQ(stage.ShowScene(u"Other"), 1);
    EXPECT_EQ(stage.FindScene(u"MENU_MAIN")->m_bLoaded, 0);
    ASSERT_EQ(stage.SetObjectText(u"Other", 0, 0, u"kept"), 1);
    stage.SetSceneVisible(u"Other", 0);
    ASSERT_EQ(stage.ShowScene(u"Other"), 1);
    EXPECT_EQ(stage.GetMainScene()->m_bVisible, 1);
    EXPECT_EQ(std::u16string(stage.GetObject(u"Other", 0, 0)->TextPtr()), u"kept");

    ASSERT_EQ(stage.ShowScene(u"MapMenu"), 1);
    ASSERT_EQ(stage.SetObjectText(u"MapMenu", 0, 0, u"map"), 1);
    ASSERT_EQ(stage.ShowScene(u"Other"), 1);
    EXPECT_EQ(stage.FindScene(u"MapMenu")->m_bLoaded, 1);
    ASSERT_EQ(stage.ShowScene(u"MapMenu"), 1);
    EXPECT_EQ(std::u16string(stage.GetObject(u"MapMenu", 0, 0)->TextPtr()), u"map");

    // An unknown name leaves no main scene.
    EXPECT_EQ(stage.ShowScene(u"Nope"), 0);
    EXPECT_EQ(stage.GetMainScene(), nullptr);
}

TEST_F(MugStageTest, OverlayAndTopSlots)
{
    ASSERT_EQ(stage.SetOverlayScene(u"MENU_COMMON_CONTROL"), 1);
    EXPECT_EQ(stage.GetOverlayScene()->m_bVisible, 0);
    stage.SetSceneVisible(u"MENU_COMMON_CONTROL", 1);
    ASSERT_EQ(stage.SetOverlayScene(u"MENU_COMMON_CONTROL"), 1);
    EXPECT_EQ(stage.GetOverlayScene()->m_bVisible, 1); // the same name changes nothing
    ASSERT_EQ(stage.SetTopScene(u"INITMUG"), 1);
    EXPECT_EQ(stage.GetTopScene()->m_bVisible, 1);
    EXPECT_EQ(stage.SetTopScene(u"initmug"), 0);
}

TEST_F(MugStageTest, AddressedOperationsSeeOnlyLoadedScenes)
{
    // "Other" is in the file but not opened; names differ in case.
    EXPECT_NE(stage.FindScene(u"Other"), nullptr);
    EXPECT_EQ(stage.FindLoadedScene(u"Other"), nullptr);
    const std::pair<const char16_t*, int> cases[][1] = {{{u"Other", 0}}, {{u"menu_main", 0}}, {{u"MENU_MAIN", 9}}};
    for (const auto& c : cases) {
        const char16_t* s = c[0].first;
        int g = c[0].second;
        EXPECT_EQ(stage.SetObjectVisible(s, g, 0, 0), 0);
        EXPECT_EQ(stage.SetGroupVisible(s, g, 1), 0);
        EXPECT_EQ(stage.SetObjectText(s, g, 0, u"x"), 0);
        EXPECT_EQ(stage.GetObjectValue(s, g, 0, 0), 0xFFFF);
        EXPECT_EQ(stage.GetObjectCount(s, g), 0);
        RECT rc = stage.SetObjectRect(s, g, 0, 1, 2, 3, 4);
        EXPECT_EQ(rc.left | rc.top | rc.right | rc.bottom, 0);
        rc = stage.MoveObjectEdgeTo(s, g, 0, 0, 5);
        EXPECT_EQ(rc.left & rc.top & rc.right & rc.bottom, -1);
    }
    EXPECT_EQ(stage.SetObjectVisible(u"MENU_MAIN", 0, 4, 0), 0); // beyond the object count
}

TEST_F(MugStageTest, SettersChangeStateAndAnswerOne)
{
    const char16_t* s = u"MENU_MAIN";
    struct Case {
        const char* what;
        std::function<int()> call;
        std::function<bool()> check;
    };
    const Case cases[] = {
        {"hide", [&] { return stage.SetObjectVisible(s, 0, 0, 0); }, [&] { return !stage.IsObjectVisible(s, 0, 0); }},
        {"disable", [&] { return stage.SetObjectEnable(s, 0, 0, 0); }, [&] { return !Obj(0, 0)->IsEnabled(); }},
        {"mask", [&] { return stage.SetObjectMask(s, 0, 0, 1); }, [&] { return (Obj(0, 0)->GetFlags() & 128) != 0; }},
        {"select", [&] { return stage.SetObjectSelect(s, 0, 0, 1); }, [&] { return (Obj(0, 0)->GetFlags() & 64) != 0; }},
        {"check", [&] { return stage.SetObjectCheck(s, 0, 1, 1); }, [&] { return stage.GetObjectCheck(s, 0, 1) == 1; }},
        // Checking goes through the object's own SetCheck: buttons stay unchecked.
        {"check a button", [&] { return stage.SetObjectCheck(s, 0, 0, 1); }, [&] { return stage.GetObjectCheck(s, 0, 0) == 0; }},
        {"range check", [&] { return stage.SetObjectRangeCheck(s, 0, 0, 2, 1); },
         [&] { return !Obj(0, 0)->IsChecked() && Obj(0, 1)->IsChecked() && !Obj(0, 2)->IsChecked(); }},
        {"flags", [&] { return stage.SetObjectFlags(s, 0, 0, 0xFF, 0x21); }, [&] { return Obj(0, 0)->GetFlags() == 0x21; }},
        {"values", [&] { return stage.SetObjectValues(s, 0, 0, 5, 0xFFFF); },
         [&] { return stage.GetObjectValue(s, 0, 0, 0) == 5 && stage.GetObjectValue(s, 0, 0, 1) == 0xFFFF; }},
        {"values both", [&] { return stage.SetObjectValues(s, 0, 0, 5, 6); },
         [&] { return stage.GetObjectValue(s, 0, 0, 1) == 6; }},
        {"value2", [&] { return stage.SetObjectValue2(s, 0, 0, 9); }, [&] { return stage.GetObjectValue(s, 0, 0, 2) == 9; }},
        {"centre y only", [&] { return stage.SetObjectCenter(s, 0, 0, -1, 100); },
         [&] {
             RECT rc;
             stage.GetObjectRect(s, 0, 0, &rc);
             return rc.left == 100 && rc.right == 200 && rc.top == 75 && rc.bottom == 125;
         }},
        {"move", [&] { return stage.MoveObjectPos(s, 0, 1, 10, -10); },
         [&] {
             RECT rc;
             stage.GetObjectRect(s, 0, 1, &rc);
             return rc.left == 310 && rc.top == 90;
         }},
        {"frame", [&] { return stage.SetObjectImageIndex(s, 0, 1, 3); }, [&] { return Obj(0, 1)->GetImageIndex() == 3; }},
        {"resource", [&] { return stage.SetObjectResBitmap(s, 0, 0, u"btn_ok"); },
         [&] { return std::u16string(Obj(0, 0)->GetResourceName()) == u"btn_ok"; }},
        {"text", [&] { return stage.SetObjectText(s, 0, 0, u"가나다"); },
         [&] {
             char16_t out[3];
             stage.GetObjectText(s, 0, 0, out, 3);
             return std::u16string(out) == u"가나";
         }},
        {"range visible", [&] { return stage.SetObjectRangeVisible(s, 0, 1, 2, 0); },
         [&] { return !stage.IsObjectVisible(s, 0, 1) && !stage.IsObjectVisible(s, 0, 2) && stage.IsObjectVisible(s, 0, 3); }},
        {"range reversed", [&] { return stage.SetObjectRangeEnable(s, 0, 2, 1, 0); },
         [&] { return Obj(0, 1)->IsEnabled() && Obj(0, 2)->IsEnabled(); }},
        {"group all", [&] { return stage.SetGroupAllVisible(s, 0, 1); },
         [&] { return stage.IsGroupVisible(s, 0) && stage.IsObjectVisible(s, 0, 0); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), 1) << c.what;
        EXPECT_TRUE(c.check()) << c.what;
    }
}

TEST_F(MugStageTest, ResBitmapIndexWithTheCurrentNameChangesOnlyTheFrame)
{
    // An image object reports its file name; no resource of that name exists.
    EXPECT_EQ(Obj(0, 1)->GetResourceName(), nullptr);
    EXPECT_EQ(stage.SetObjectResBitmapIndex(u"MENU_MAIN", 0, 1, u"missing", 2), 0);
    EXPECT_EQ(stage.SetObjectResBitmapIndex(u"MENU_MAIN", 0, 0, u"icon_z", 2), 1);
    EXPECT_EQ(stage.SetObjectResBitmapIndex(u"MENU_MAIN", 0, 0, u"icon_z", 4), 1);
    EXPECT_EQ(Obj(0, 0)->GetImageIndex(), 4);
    EXPECT_EQ(stage.SetObjectResBitmapEx(u"MENU_MAIN", 7, 0, 1, u"icon_z"), 0);
    EXPECT_EQ(stage.SetObjectResBitmapEx(u"MENU_MAIN", 0, 0, 1, u"nope"), 0);
    EXPECT_EQ(stage.ClearObjectResBitmap(u"MENU_MAIN", 0, 0), 1);
    EXPECT_EQ(Obj(0, 0)->GetResourceName(), nullptr);
}

TEST_F(MugStageTest, ExclusiveCountChangesOnlyOnAChange)
{
    EXPECT_EQ(stage.SetGroupExclusive(u"MENU_MAIN", 1, 1), 1);
    EXPECT_EQ(stage.SetGroupExclusive(u"MENU_MAIN", 1, 1), 0);
    EXPECT_EQ(stage.GetMainScene()->m_nExclusiveCount, 1);
    EXPECT_EQ(stage.HasExclusiveGroup(u"MENU_MAIN"), 1);
    EXPECT_EQ(stage.SetGroupRangeExclusive(u"MENU_MAIN", 0, 2, 1), 1);
    EXPECT_EQ(stage.GetMainScene()->m_nExclusiveCount, 3);
}

TEST_F(MugStageTest, GroupRanges)
{
    struct Case {
        int first, last, result;
        bool visible[3];
    } cases[] = {
        {0, 1, 1, {true, true, false}},
        {1, 4, 0, {false, true, true}},  // stops at the first absent group
        {1, 1, 0, {false, true, false}}, // one group, logged
        {2, 0, 0, {false, false, false}}, // empty, logged
    };
    for (const Case& c : cases) {
        stage.SetGroupRangeVisible(u"MENU_MAIN", 0, 2, 0);
        long leaves = stage.LockLeaves();
        EXPECT_EQ(stage.SetGroupRangeVisible(u"MENU_MAIN", c.first, c.last, 1), c.result) << c.first << c.last;
        EXPECT_EQ(stage.LockLeaves(), leaves + 1);
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(stage.IsGroupVisible(u"MENU_MAIN", g) != 0, c.visible[g]) << c.first << c.last << g;
    }
}

TEST_F(MugStageTest, LockedOperationsLeaveTheLockOnceOnEveryPath)
{
    RECT rc;
    const std::function<void(const char16_t*, int)> locked[] = {
        [&](const char16_t* s, int g) { stage.SetGroupVisible(s, g, 1); },
        [&](const char16_t* s, int g) { stage.SetGroupAllVisible(s, g, 1); },
        [&](const char16_t* s, int g) { stage.SetGroupRangeExclusive(s, g, g + 1, 0); },
        [&](const char16_t* s, int g) { stage.SetObjectVisible(s, g, 0, 1); },
        [&](const char16_t* s, int g) { stage.SetObjectRangeVisible(s, g, 0, 0, 1); },
        [&](const char16_t* s, int g) { stage.SetObjectEnable(s, g, 0, 1); },
        [&](const char16_t* s, int g) { stage.SetObjectCenter(s, g, 0, 10, 10); },
        [&](const char16_t* s, int g) { stage.MoveObjectPosEx2(s, g, 0, 0, 1, 1); },
        [&](const char16_t* s, int g) { stage.SetObjectImageIndex(s, g, 0, 1); },
        [&](const char16_t* s, int g) { stage.SetObjectResBitmap(s, g, 0, u"btn_ok"); },
        [&](const char16_t* s, int g) { stage.SetObjectResBitmapIndex(s, g, 0, u"bg_a", 1); },
        [&](const char16_t* s, int g) { stage.ClearObjectResBitmap(s, g, 0); },
        [&](const char16_t* s, int g) { stage.SetObjectText(s, g, 0, u"t"); },
        [&](const char16_t* s, int g) { stage.SetObjectSubText(s, g, 0, u"t"); },
        [&](const char16_t* s, int g) { stage.SetObjectTextColor(s, g, 0, 1); },
        [&](const char16_t* s, int g) { stage.GetObjectRect(s, g, 0, &rc); },
    };
    const std::pair<const char16_t*, int> paths[] = {{u"MENU_MAIN", 0}, {u"MENU_MAIN", 9}, {u"Nope", 0}};
    for (std::size_t i = 0; i < std::size(locked); ++i)
        for (const auto& [scene, group] : paths) {
            long enters = stage.LockEnters();
            long leaves = stage.LockLeaves();
            locked[i](scene, group);
            EXPECT_EQ(stage.LockEnters(), enters + 1) << i;
            EXPECT_EQ(stage.LockLeaves(), leaves + 1) << i;
        }
}

TEST_F(MugStageTest, AnimatedObjectsTakeTimerSlotsWhileShown)
{
    // Four scenes' animated objects fill the four slots; a fifth gets none.
    ASSERT_EQ(stage.SetOverlayScene(u"MENU_COMMON_CONTROL"), 1);
    ASSERT_EQ(stage.SetTopScene(u"INITMUG"), 1);
    MugObject* a = Obj(0, 3);
    ASSERT_EQ(stage.SetObjectVisible(u"MENU_MAIN", 0, 3, 1), 1);
    EXPECT_EQ(a->GetTimerSlot(), 0);
    EXPECT_EQ(stage.GetTimerObject(0), a);
    EXPECT_EQ(a->GetGroup()->m_bHasTimers, 1);

    // Hiding stops it; showing again takes a free slot again.
    stage.SetObjectVisible(u"MENU_MAIN", 0, 3, 0);
    EXPECT_EQ(a->GetTimerSlot(), MUG_NONE);
    EXPECT_EQ(stage.GetTimerObject(0), nullptr);
    stage.SetObjectVisible(u"MENU_MAIN", 0, 3, 1);
    EXPECT_EQ(a->GetTimerSlot(), 0);

    // Replacing the scene deletes the object, and its slot with it (no tick reaches it later).
    ASSERT_EQ(stage.ShowScene(u"MENU_MAIN"), 1);
    EXPECT_EQ(stage.GetTimerObject(0), nullptr);
    a = Obj(0, 3);
    stage.SetObjectVisible(u"MENU_MAIN", 0, 3, 1);
    EXPECT_EQ(a->GetTimerSlot(), 0);

    // Frame rate 0 never starts a timer.
    MugObject* b = stage.GetObject(u"INITMUG", 0, 3);
    b->SetFps(0);
    b->SetVisible(1);
    EXPECT_EQ(b->GetTimerSlot(), MUG_NONE);

    // Fill the rest, then one more.
    b->SetFps(4);
    b->SetVisible(1);
    MugObject* c = stage.GetObject(u"MENU_COMMON_CONTROL", 0, 3);
    c->SetVisible(1);
    EXPECT_EQ(stage.StartObjectTimer(Obj(0, 0), 5), 3);
    MugObject* extra = Obj(1, 0);
    EXPECT_EQ(stage.StartObjectTimer(extra, 5), MUG_NONE);

    // Hiding the group stops its objects' timers.
    stage.SetGroupVisible(u"MENU_MAIN", 0, 1);
    stage.SetGroupVisible(u"MENU_MAIN", 0, 0);
    EXPECT_EQ(a->GetTimerSlot(), MUG_NONE);
    EXPECT_EQ(a->GetGroup()->m_bHasTimers, 0);
}

TEST_F(MugStageTest, FocusObjectAndGeometryHelpers)
{
    stage.SetFocusObject(u"MENU_MAIN", 0, 1);
    EXPECT_EQ(stage.GetFocusObject(), Obj(0, 1));
    stage.SetFocusObject(u"MENU_MAIN", 255, 0);
    EXPECT_EQ(stage.GetFocusObject(), Obj(0, 1));
    stage.SetFocusObject(nullptr, 0, 0);
    EXPECT_EQ(stage.GetFocusObject(), nullptr);

    RECT old = stage.MoveObjectEdgeTo(u"MENU_MAIN", 0, 0, 2, 500);
    EXPECT_EQ(old.right, 200);
    RECT rc;
    stage.GetObjectRect(u"MENU_MAIN", 0, 0, &rc);
    EXPECT_EQ(rc.left, 400);
    EXPECT_EQ(rc.right, 500);

    ASSERT_EQ(stage.MirrorObject(u"MENU_MAIN", 0, 0), 1);
    stage.GetObjectRect(u"MENU_MAIN", 0, 0, &rc);
    EXPECT_EQ(rc.left, 300);
    EXPECT_EQ(rc.right, 400);

    // Objects 1 and 2 follow object 0 with their offsets from its old position.
    stage.SetObjectRangeDragOrigin(u"MENU_MAIN", 0, 1, 2, 300, 100);
    stage.MoveObjectPos(u"MENU_MAIN", 0, 0, 7, 8);
    ASSERT_EQ(stage.DragObjectRangeWith(u"MENU_MAIN", 0, 0, 1, 2), 1);
    stage.GetObjectRect(u"MENU_MAIN", 0, 1, &rc);
    EXPECT_EQ(rc.left, 307);
    EXPECT_EQ(rc.top, 108);
}

} // namespace
