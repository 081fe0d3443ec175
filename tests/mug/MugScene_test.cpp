// Loading a scene's groups and objects from basic6.mug, and the scene's hit tests.
#include "mug/MugScene.h"

#include <gtest/gtest.h>

#include <optional>

#include "mug/MugButtonObject.h"
#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "mug/MugPolygonObject.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "platform/Clock.h"
#include "support/VirtualClock.h"

namespace {

class MugSceneLoad : public ::testing::Test {
protected:
    // Loads a file of one scene "S" with the given groups and shows it as the main scene.
    MugScene* Load(std::vector<MugGroupDesc> groups)
    {
        MugFileDesc desc;
        desc.scenes.push_back(MugSceneDesc{u"S", 0, std::move(groups)});
        return LoadFile(desc);
    }
    MugScene* LoadFile(const MugFileDesc& desc)
    {
        mFile* f = file.Open(desc);
        EXPECT_NE(f, nullptr);
        EXPECT_EQ(stage.LoadMug(f), 1);
        EXPECT_EQ(stage.ShowScene(u"S"), 1);
        return stage.GetMainScene();
    }

    MugTestFile file;
    MugStage stage;
};

TEST_F(MugSceneLoad, RoundTripKeepsEveryFieldOfTheThreeRecordTypes)
{
    MugObjectDesc image = MugImage(u"btn_info", 0, 10, 20, 110, 70);
    image.text = u"안내";
    image.transparent = 0;
    image.opacity = 60;
    image.userValue[0] = 7;
    image.userValue[1] = 8;
    image.userValue[2] = 9;
    image.behavior = 6;
    for (int i = 0; i < 32; ++i)
        image.stateTable[i] = static_cast<BYTE>(i + 1);
    image.fps = 12;
    image.mirrorable = 0;
    image.hitEdges = 5;
    image.hitMargin = 9;
    image.tag = 0x42;
    image.frameCount = 4;
    image.stateFrames[0] = 2;
    image.stateFrames[1] = 1;
    image.fileName = u"info_icon";
    image.image = {1, 2, 3, 4, 5};
    image.imageKind = 1;
    image.noMirror = 0;
    image.textOffsetX = 11;
    image.textOffsetY = 3;

    MugObjectDesc button = MugButton(u"btn_fold", 1, 1, 2, 3, 4);
    button.borderWidth = 3;
    button.borderColor = 0x112233;
    button.fillColor = 0x445566;
    button.filled = 1;
    button.behavior = 4;

    MugObjectDesc polygon;
    polygon.type = 3;
    polygon.name = u"poly";
    polygon.number = 2;
    polygon.points = {{10, 10}, {50, 10}, {30, 40}};
    polygon.borderWidth = 2;

    MugGroupDesc g = MugGroupOf(u"grp", 0, {image, button, polygon});
    g.fixed = 1;
    MugScene* scene = Load({g});
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->m_nGroupCount, 1);
    MugGroup* group = scene->GetGroup(0);
    EXPECT_EQ(std::u16string(group->m_szName), u"grp");
    EXPECT_EQ(group->m_bFixed, 1);
    ASSERT_EQ(group->m_nObjectCount, 3);

    auto* img = dynamic_cast<MugImageObject*>(group->GetObject(0));
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(std::u16string(img->GetName()), u"btn_info");
    EXPECT_EQ(std::u16string(img->TextPtr()), u"안내");
    EXPECT_EQ(img->GetTransparent(), 0);
    EXPECT_EQ(img->GetOpacity(), 60);
    EXPECT_EQ(img->GetUserValue(0), 7);
    EXPECT_EQ(img->GetUserValue(1), 8);
    EXPECT_EQ(img->GetUserValue(2), 9);
    EXPECT_EQ(img->GetBehavior(), 6);
    EXPECT_EQ(img->GetStateTable()[31], 32);
    EXPECT_EQ(img->GetFps(), 12);
    EXPECT_EQ(img->IsMirrorable(), 0);
    EXPECT_EQ(img->GetHitEdges(), 5);
    EXPECT_EQ(img->GetHitMargin(), 9);
    EXPECT_EQ(img->GetTag(), 0x42);
    RECT rc;
    img->GetRect(&rc);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.bottom, 70);
    EXPECT_EQ(img->GetFrameWidth(), 100);
    EXPECT_EQ(img->GetFrameHeight(), 50);
    EXPECT_EQ(img->GetFrameCount(), 4);
    EXPECT_EQ(img->GetImageIndex(), 2);
    EXPECT_EQ(img->GetStateFrames()[1], 1);
    EXPECT_EQ(std::u16string(img->GetFileName()), u"info_icon");
    EXPECT_EQ(img->GetDataSize(), 5u);
    EXPECT_EQ(img->GetImageKind(), 1);
    EXPECT_EQ(img->IsNoMirror(), 0);
    EXPECT_EQ(img->GetTextOffsetX(), 11);
    EXPECT_EQ(img->GetTextOffsetY(), 3);
    // The image bytes lie at object image base + data offset.
    mFile* f = stage.GetFile();
    BYTE bytes[5] = {};
    ASSERT_EQ(mFile::Seek(f, stage.GetObjectImageBase() + img->GetDataOffset()), 1);
    ASSERT_EQ(mFile::Read(f, bytes, 5), 5u);
    EXPECT_EQ(bytes[4], 5);

    auto* btn = dynamic_cast<MugButtonObject*>(group->GetObject(1));
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->GetType(), 1u);
    EXPECT_EQ(btn->GetBorderWidth(), 3);
    EXPECT_EQ(btn->GetBorderColor(), 0x112233u);
    EXPECT_EQ(btn->GetFillColor(), 0x445566u);
    EXPECT_EQ(btn->IsFilled(), 1);
    EXPECT_EQ(btn->GetBehavior(), 4);
    btn->GetRect(&rc);
    EXPECT_EQ(rc.right, 3);

    auto* poly = dynamic_cast<MugPolygonObject*>(group->GetObject(2));
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->IsEditMode(), 0);
    EXPECT_EQ(poly->GetPointCount(), 3);
    GPoint16 pts[32];
    poly->GetPoints(pts);
    EXPECT_EQ(pts[2].y, 40);
    EXPECT_EQ(poly->GetScene(), scene);
    EXPECT_EQ(poly->GetGroup(), group);

    // The group's bounds hold every object.
    EXPECT_EQ(group->m_rcBounds.left, 0);
    EXPECT_EQ(group->m_rcBounds.right, 110);
    EXPECT_EQ(group->m_rcBounds.bottom, 70);
}

TEST_F(MugSceneLoad, SkippedEntryTypeBetweenTwoImagesCreatesNoObject)
{
    MugObjectDesc skipped;
    skipped.type = 2;
    MugScene* scene = Load({MugGroupOf(u"g", 0, {MugImage(u"a", 0, 0, 0, 10, 10), skipped,
                                                 MugImage(u"b", 1, 20, 0, 30, 10)}),
                            MugGroupOf(u"after", 1, {MugButton(u"c", 0, 1, 1, 2, 2)})});
    ASSERT_EQ(scene->m_nGroupCount, 2);
    ASSERT_EQ(scene->GetGroup(0)->m_nObjectCount, 2);
    EXPECT_EQ(std::u16string(scene->GetGroup(0)->GetObject(1)->GetName()), u"b");
    EXPECT_EQ(std::u16string(scene->GetGroup(1)->GetObject(0)->GetName()), u"c");
}

TEST_F(MugSceneLoad, SceneWithoutGroupsIsLoadedAndEmpty)
{
    MugScene* scene = Load({});
    EXPECT_EQ(scene->m_bLoaded, 1);
    EXPECT_EQ(scene->m_nGroupCount, 0);
    EXPECT_EQ(scene->GetGroup(0), nullptr);
}

TEST_F(MugSceneLoad, LimitsKeepTheFilePositionForWhatFollows)
{
    // 120 objects in a group: 110 are kept and the group after it still reads right.
    std::vector<MugObjectDesc> many;
    for (int i = 0; i < 120; ++i)
        many.push_back(MugButton(u"o", static_cast<BYTE>(i), 0, 0, 1, 1));
    // A polygon of 40 points keeps 32 and the object after it still reads right.
    MugObjectDesc poly;
    poly.type = 3;
    poly.name = u"poly";
    for (int i = 0; i < 40; ++i)
        poly.points.push_back({static_cast<WORD>(i), static_cast<WORD>(2 * i)});
    MugScene* scene = Load({MugGroupOf(u"big", 0, many),
                            MugGroupOf(u"p", 1, {poly, MugButton(u"next", 1, 5, 6, 7, 8)})});
    ASSERT_EQ(scene->m_nGroupCount, 2);
    EXPECT_EQ(scene->GetGroup(0)->m_nObjectCount, MUG_MAX_OBJECTS);
    MugGroup* p = scene->GetGroup(1);
    ASSERT_EQ(p->m_nObjectCount, 2);
    auto* polygon = dynamic_cast<MugPolygonObject*>(p->GetObject(0));
    EXPECT_EQ(polygon->GetPointCount(), 32);
    EXPECT_EQ(std::u16string(p->GetObject(1)->GetName()), u"next");
}

TEST_F(MugSceneLoad, ZeroLengthTextLeavesNoText)
{
    MugScene* scene = Load({MugGroupOf(u"g", 0, {MugButton(u"a", 0, 0, 0, 1, 1)})});
    MugObject* o = scene->GetGroup(0)->GetObject(0);
    EXPECT_EQ(o->TextPtr(), nullptr);
    char16_t out[4] = {u'x', 0};
    EXPECT_EQ(o->GetText(out, 4), 0);
    EXPECT_EQ(out[0], u'x');
}

TEST_F(MugSceneLoad, ShortFileKeepsWhatLoadedCompletely)
{
    MugFileDesc desc;
    desc.scenes.push_back(MugSceneDesc{u"S", 0,
                                       {MugGroupOf(u"g0", 0, {MugButton(u"a", 0, 0, 0, 1, 1)}),
                                        MugGroupOf(u"g1", 1, {MugButton(u"b", 0, 0, 0, 1, 1),
                                                              MugButton(u"c", 1, 0, 0, 1, 1)})}});
    std::vector<std::uint8_t> bytes = MugWriter::Build(desc);
    // Cut inside the last object record: the resource table offset then lies beyond the end.
    bytes.resize(bytes.size() - 40);
    EXPECT_EQ(stage.LoadMug(nullptr), 0);
    mFile* f = file.OpenBytes(bytes);
    ASSERT_EQ(stage.LoadMug(f), 1);
    ASSERT_EQ(stage.ShowScene(u"S"), 1);
    MugScene* scene = stage.GetMainScene();
    EXPECT_EQ(scene->m_bLoaded, 1);
    ASSERT_EQ(scene->m_nGroupCount, 2);
    EXPECT_EQ(scene->GetGroup(1)->m_nObjectCount, 1);
    EXPECT_EQ(std::u16string(scene->GetGroup(1)->GetObject(0)->GetName()), u"b");
}

TEST_F(MugSceneLoad, PicturesOutsideTheFileAreLeftOutAtLoad)
{
    MugObjectDesc image = MugImage(u"pic", 0, 0, 0, 10, 10);
    image.image = {1, 2, 3, 4, 5};
    MugFileDesc desc;
    desc.scenes.push_back(MugSceneDesc{u"S", 0, {MugGroupOf(u"g", 0, {image})}});
    const std::vector<std::uint8_t> built = MugWriter::Build(desc);
    const DWORD base = DWORD(built[16]) | DWORD(built[17]) << 8 | DWORD(built[18]) << 16 | DWORD(built[19]) << 24;

    // The object image base as written, one that puts the picture's end one byte past the file,
    // and one whose sum with the data offset wraps round to the file's first bytes.
    const struct {
        DWORD base;
        DWORD keptSize;
    } cases[] = {{base, 5u}, {DWORD(built.size() - 4), 0u}, {0xFFFFFFFEu, 0u}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = built;
        for (int i = 0; i < 4; ++i)
            bytes[16 + i] = static_cast<std::uint8_t>(c.base >> (8 * i));
        ASSERT_EQ(stage.LoadMug(file.OpenBytes(bytes)), 1);
        ASSERT_EQ(stage.ShowScene(u"S"), 1);
        MugScene* scene = stage.GetMainScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->GetGroup(0)->m_nObjectCount, 1);
        auto* img = dynamic_cast<MugImageObject*>(scene->GetGroup(0)->GetObject(0));
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->GetDataSize(), c.keptSize) << "base " << c.base;
        if (c.keptSize == 0) {
            EXPECT_EQ(img->GetBitmap(), nullptr) << "base " << c.base;
        }
        stage.ReleaseAll();
    }
}

TEST_F(MugSceneLoad, ListGroupSplitsTextAreasAndSetsRowRanges)
{
    std::vector<MugObjectDesc> objects;
    // Two columns, one gap object: rows of four objects; row 2 would start at 8, beyond the 6 held.
    for (int i = 0; i < 6; ++i)
        objects.push_back(MugImage(i % 4 == 0 ? u"LISTCONTROL_row" : u"col", static_cast<BYTE>(i), 0,
                                   static_cast<WORD>(100 + 10 * i), 300, static_cast<WORD>(160 + 10 * i)));
    MugGroupDesc g = MugGroupOf(u"list", 0, objects, MUG_GROUP_LIST);
    g.rows = 3;
    g.columns = 2;
    g.gapObjects = 1;
    MugScene* scene = Load({g});
    MugGroup* list = scene->GetGroup(0);
    ASSERT_EQ(list->m_nObjectCount, 6);
    struct Case {
        int object;
        int first;
        int last;
    } cases[] = {{0, 0, 3}, {3, 0, 3}, {4, 4, 7}, {5, 4, 7}};
    for (const Case& c : cases) {
        MugObject* o = list->GetObject(c.object);
        EXPECT_EQ(o->GetRowFirst(), c.first) << c.object;
        EXPECT_EQ(o->GetRowLast(), c.last) << c.object;
    }
    // h = 60: the text area ends at top + 2 * 20 - 5.
    RECT text, sub;
    list->GetObject(0)->GetTextRect(&text);
    list->GetObject(0)->GetSubTextRect(&sub);
    EXPECT_EQ(text.top, 100);
    EXPECT_EQ(text.bottom, 135);
    EXPECT_EQ(sub.top, 135);
    EXPECT_EQ(sub.bottom, 160);
    list->GetObject(1)->GetTextRect(&text);
    EXPECT_EQ(text.bottom, 0); // not a "LISTCONTROL" or "LINE" object
}

TEST_F(MugSceneLoad, RadioObjectsAreCountedInToggleAndRadioGroups)
{
    MugObjectDesc plain = MugImage(u"r", 0, 0, 0, 1, 1);
    MugObjectDesc other = plain;
    other.behavior = 0;
    MugScene* scene = Load({MugGroupOf(u"radio", 0, {plain, plain, other}, MUG_GROUP_RADIO),
                            MugGroupOf(u"plain", 1, {plain}, 0)});
    EXPECT_EQ(scene->GetGroup(0)->m_nRadioCount, 2);
    EXPECT_EQ(scene->GetGroup(1)->m_nRadioCount, 0);
}

// ---- Hit tests ----

class MugSceneHit : public MugSceneLoad {
protected:
    void SetUp() override
    {
        clock.emplace();
        // Group 0: a full-screen background button; group 1: a popup with one button; group 2 of
        // number 0 with objects up to 35 (the map screen's filtered objects).
        std::vector<MugObjectDesc> filtered;
        for (int i = 0; i < 36; ++i)
            filtered.push_back(MugButton(u"f", static_cast<BYTE>(i), 600, 0, 700, 50));
        scene = Load({MugGroupOf(u"bg", 0, {MugButton(u"bg", 0, 0, 0, 800, 480)}),
                      MugGroupOf(u"popup", 1, {MugButton(u"ok", 0, 300, 200, 500, 300)}),
                      MugGroupOf(u"filtered", 0, filtered)});
        for (int g = 0; g < 3; ++g)
            scene->GetGroup(g)->SetVisible(1);
        Clock::Advance(1000);
    }
    MugObject* Obj(int g, int o) { return scene->GetGroup(g)->GetObject(o); }

    std::optional<VirtualClock> clock;
    MugScene* scene = nullptr;
};

TEST_F(MugSceneHit, PressesAndReleasesWithAndWithoutExclusiveGroups)
{
    // Topmost group wins; strict edges.
    EXPECT_EQ(scene->HitTestPress(400, 250), 0);
    EXPECT_TRUE(Obj(1, 0)->GetFlags() & MUG_FLAG_PRESSED);
    EXPECT_FALSE(Obj(0, 0)->GetFlags() & MUG_FLAG_PRESSED);
    EXPECT_EQ(scene->HitTestRelease(400, 250), 0);
    EXPECT_FALSE(Obj(1, 0)->GetFlags() & MUG_FLAG_PRESSED);
    EXPECT_EQ(scene->HitTestPress(800, 100), -1); // right edge of the background

    // With the popup exclusive, a press outside it is swallowed (-2) and nothing below reacts.
    ASSERT_EQ(stage.SetGroupExclusive(u"S", 1, 1), 1);
    Clock::Advance(1000);
    EXPECT_EQ(scene->HitTestPress(10, 10), -2);
    EXPECT_FALSE(Obj(0, 0)->GetFlags() & MUG_FLAG_PRESSED);
    EXPECT_EQ(scene->HitTestRelease(10, 10), -2);
    EXPECT_EQ(scene->HitTestPressGroup(10, 10, 0), -1);
    EXPECT_EQ(scene->HitTestPress(400, 250), 0);
    // In a scene with exclusive groups the release answers the object's index.
    EXPECT_EQ(scene->HitTestRelease(400, 250), 0);
    EXPECT_EQ(scene->HitTestLongPress(10, 10), -2);
    ASSERT_EQ(stage.SetGroupExclusive(u"S", 1, 0), 1);
    EXPECT_EQ(scene->m_nExclusiveCount, 0);
}

TEST_F(MugSceneHit, ObjectsOfTheFilteredRangeReactButTheGroupReportsNoHit)
{
    // Object 35 of a group numbered 0 takes the press, yet the press goes on to the groups below.
    EXPECT_EQ(scene->GetGroup(2)->HitTestPress(650, 25), -1);
    EXPECT_TRUE(Obj(2, 35)->GetFlags() & MUG_FLAG_PRESSED);
    Clock::Advance(1000);
    EXPECT_EQ(scene->HitTestPress(650, 25), 0); // the background took it
    EXPECT_TRUE(Obj(0, 0)->GetFlags() & MUG_FLAG_PRESSED);
}

TEST_F(MugSceneHit, HiddenMaskedAndHiddenKindGroupsAreNeverHit)
{
    scene->GetGroup(1)->SetVisible(0);
    EXPECT_EQ(scene->GetGroup(1)->HitTestPress(400, 250), -1);
    scene->GetGroup(0)->m_nKind = MUG_GROUP_HIDDEN;
    EXPECT_EQ(scene->HitTestPress(10, 10), -1);
    scene->GetGroup(0)->m_nKind = 0;
    Obj(0, 0)->SetMask(1);
    EXPECT_EQ(scene->HitTestPress(10, 10), -1);
    scene->SetVisible(0);
    EXPECT_EQ(scene->HitTestPress(400, 250), -1);
}

TEST_F(MugSceneHit, PressGuardAndDisabledObjectsTakeThePressWithoutReaction)
{
    int presses = 0;
    static int* counter;
    counter = &presses;
    stage.m_pfnPress = [](const char16_t*, int, int, WORD, WORD, WORD) { ++*counter; };
    MugObject* bg = Obj(0, 0);
    EXPECT_EQ(bg->OnLButtonDown(10, 10), 0);
    EXPECT_EQ(presses, 1);
    Clock::Advance(99);
    EXPECT_EQ(bg->OnLButtonDown(10, 10), 0);
    EXPECT_EQ(presses, 1);
    Clock::Advance(1);
    EXPECT_EQ(bg->OnLButtonDown(10, 10), 0);
    EXPECT_EQ(presses, 2);
    bg->SetEnable(0);
    Clock::Advance(500);
    EXPECT_EQ(bg->OnLButtonDown(10, 10), 0);
    EXPECT_EQ(presses, 2);
}

} // namespace
