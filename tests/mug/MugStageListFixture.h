#pragma once
// A screen with a bound list for the stage's list tests: group 0 a list group of three rows (row
// object with its row number as user value 1, one column image, one row button each), group 1 its
// vertical scroll bar of kind 10 (page buttons 1 and 2, track 3 from y 100 to 300, thumb 4 of 40
// pixels, both of the thumb behaviour), group 2 a kind-6 group of three objects along y 300..340,
// group 3 a title path, group 4 a line list of five rows, group 5 a two-line object, group 6 an
// input box with its field (400, 300, 700, 340).

#include <gtest/gtest.h>

#include "fakes/FakeGraphics.h"
#include "mug/MugGroup.h"
#include "mug/MugObject.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "mug/controls/CCtrlList.h"

inline constexpr char16_t kListScene[] = u"MENU_MAIN";

inline MugFileDesc ListFixtureFile(BYTE listType)
{
    MugGroupDesc list = MugGroupOf(u"list", 0, {}, MUG_GROUP_LIST);
    list.listType = listType;
    list.rows = 3;
    list.columns = 1;
    list.gapObjects = 1;
    for (int r = 0; r < 3; ++r) {
        const WORD y = static_cast<WORD>(100 + 60 * r);
        MugObjectDesc rowObject = MugImage(u"row", static_cast<BYTE>(3 * r), 0, y, 400, static_cast<WORD>(y + 60));
        rowObject.userValue[1] = static_cast<WORD>(r); // the row number, as the screens give it
        rowObject.stateFrames[1] = 1;                  // a pressed look
        list.objects.push_back(rowObject);
        list.objects.push_back(MugImage(u"col", static_cast<BYTE>(3 * r + 1), 10, y, 60, static_cast<WORD>(y + 50)));
        list.objects.push_back(MugImage(u"gap", static_cast<BYTE>(3 * r + 2), 350, y, 390, static_cast<WORD>(y + 40)));
    }
    MugObjectDesc thumb = MugImage(u"thumb", 4, 760, 120, 780, 160);
    thumb.fileName = u"bar_thumb_0";
    thumb.behavior = MUG_BEHAVIOR_LIST_THUMB;
    MugObjectDesc track = MugImage(u"track", 3, 760, 100, 780, 300);
    track.behavior = MUG_BEHAVIOR_LIST_THUMB;
    MugGroupDesc scroll = MugGroupOf(u"scroll", 1,
                                     {MugButton(u"none", 0, 0, 0, 1, 1), MugImage(u"up", 1, 760, 40, 800, 80),
                                      MugImage(u"down", 2, 760, 400, 800, 440), track, thumb},
                                     MUG_GROUP_COMPANION);
    MugGroupDesc kind6 = MugGroupOf(u"k6", 2,
                                    {MugButton(u"x", 0, 0, 300, 100, 340), MugButton(u"x", 1, 100, 300, 200, 340),
                                     MugButton(u"x", 2, 200, 300, 300, 340)},
                                    MUG_GROUP_LIST_VARIANT);
    std::vector<MugObjectDesc> title;
    for (int i = 0; i < 10; ++i)
        title.push_back(MugButton(u"t", static_cast<BYTE>(i), static_cast<WORD>(100 + 10 * i), 20,
                                  static_cast<WORD>(110 + 10 * i), 50));
    std::vector<MugObjectDesc> line;
    for (int i = 0; i < 7; ++i)
        line.push_back(MugImage(u"ln", static_cast<BYTE>(i), 500, static_cast<WORD>(40 * i), 700,
                                static_cast<WORD>(40 * i + 40)));
    MugGroupDesc lines = MugGroupOf(u"line", 4, line);
    lines.rows = 5;
    MugFileDesc desc;
    MugSceneDesc s{kListScene, 0, {list, scroll, kind6, MugGroupOf(u"title", 3, title), lines,
                                    MugGroupOf(u"two", 5, {MugButton(u"two", 0, 0, 100, 300, 160)}),
                                    MugGroupOf(u"input", 6, {MugImage(u"field", 0, 400, 300, 700, 340)},
                                               MUG_GROUP_INPUT_BOX)}};
    desc.scenes.push_back(s);
    desc.scenes.push_back(MugSceneDesc{u"MENU_COMMON_CONTROL", 0, {}});
    return desc;
}

class StageListTest : public ::testing::Test {
protected:
    void Load(BYTE listType)
    {
        stage.SetOwner(&owner);
        ASSERT_EQ(stage.LoadMug(file.Open(ListFixtureFile(listType))), 1);
        ASSERT_EQ(stage.ShowScene(kListScene), 1);
        MugStage::SetDrawInterface(&graphics);
        for (int g = 0; g < 7; ++g)
            stage.SetGroupVisible(kListScene, g, 1);
    }
    void TearDown() override
    {
        stage.StopAllMarquees();
        MugStage::SetDrawInterface(nullptr);
    }
    // A list of n items with three rows a page, bound to groups 0 and 1.
    int Bind(int n)
    {
        list.Create(0, 0, 0, 3, 0, 0);
        for (int i = 0; i < n; ++i)
            list.AddItem(u"item", static_cast<DWORD>(i));
        list.SetPagingCount(n);
        return stage.BindListControl(&list, kListScene, 0, 1, 4, 2);
    }
    MugObject* Obj(int g, int o) { return stage.GetObject(kListScene, g, o); }
    RECT Rect(int g, int o)
    {
        RECT rc = {};
        Obj(g, o)->GetRect(&rc);
        return rc;
    }
    bool Enabled(int g, int o) { return Obj(g, o)->IsEnabled(); }
    bool Visible(int g, int o) { return Obj(g, o)->IsVisible(); }

    FakeMugOwner owner;
    FakeGraphics graphics;
    MugTestFile file;
    MugStage stage;
    CCtrlList list{47, 4, nullptr};
};
