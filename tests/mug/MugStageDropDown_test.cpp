// Drop-down lists, line lists and radio groups: opening and closing with the current item, row
// texts of the visible page, the cursor of a collapsed line list, rows cleared from a point, the
// focus row's highlight, the thumb picture chosen by the page count, and the radio selection.
#include <gtest/gtest.h>

#include <string>

#include "fakes/FakeGraphics.h"
#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "mug/TestBmp.h"
#include "mug/controls/CCtrlList.h"

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace mug_stage_drop_down_test {

namespace {

constexpr char16_t kScene[] = u"MENU_MAIN";

// Group 0: a drop-down of three open rows (objects 0-2), the closed field (3) and its arrow (4).
// Group 1: its scroll bar (kind 10): page buttons 1 and 2, track 3 (y 100..300), thumb 4 whose
// picture family is "bar_thumb_<n>". Group 2: a radio group (kind 9) of a title button and three
// choices. Group 3: a line list of five rows (arrows 0 and 1, rows 2-6). Group 4: a list group of
// three rows of one object each.
MugFileDesc DropDownFile()
{
    std::vector<MugObjectDesc> drop;
    for (int r = 0; r < 3; ++r)
        drop.push_back(MugImage(u"open", static_cast<BYTE>(r), 0, static_cast<WORD>(100 + 40 * r), 300,
                                static_cast<WORD>(140 + 40 * r)));
    drop.push_back(MugImage(u"closed", 3, 0, 60, 300, 100));
    drop.push_back(MugImage(u"arrow", 4, 300, 60, 340, 100));
    MugGroupDesc dropDown = MugGroupOf(u"drop", 0, drop, MUG_GROUP_DROPDOWN);
    dropDown.rows = 3;

    MugObjectDesc track = MugImage(u"track", 3, 760, 100, 780, 300);
    track.behavior = MUG_BEHAVIOR_LIST_THUMB;
    MugObjectDesc thumb = MugImage(u"thumb", 4, 760, 100, 780, 140);
    thumb.behavior = MUG_BEHAVIOR_LIST_THUMB;
    thumb.fileName = u"bar_thumb_0";
    MugGroupDesc scroll = MugGroupOf(u"scroll", 1,
                                     {MugButton(u"none", 0, 0, 0, 1, 1), MugImage(u"up", 1, 760, 40, 800, 80),
                                      MugImage(u"down", 2, 760, 400, 800, 440), track, thumb},
                                     MUG_GROUP_COMPANION);

    std::vector<MugObjectDesc> radio = {MugButton(u"title", 0, 0, 400, 100, 440)};
    for (int i = 1; i <= 3; ++i)
        radio.push_back(MugImage(u"choice", static_cast<BYTE>(i), static_cast<WORD>(100 * i), 400,
                                 static_cast<WORD>(100 * i + 90), 440));

    std::vector<MugObjectDesc> line;
    for (int i = 0; i < 7; ++i)
        line.push_back(MugImage(u"ln", static_cast<BYTE>(i), 500, static_cast<WORD>(40 * i), 700,
                                static_cast<WORD>(40 * i + 40)));
    MugGroupDesc lines = MugGroupOf(u"line", 3, line);
    lines.rows = 5;

    MugGroupDesc list = MugGroupOf(u"list", 4, {}, MUG_GROUP_LIST);
    list.rows = 3;
    for (int r = 0; r < 3; ++r) {
        MugObjectDesc o = MugImage(u"row", static_cast<BYTE>(r), 0, static_cast<WORD>(200 + 50 * r), 400,
                                   static_cast<WORD>(250 + 50 * r));
        o.userValue[1] = static_cast<WORD>(r);
        list.objects.push_back(o);
    }

    MugFileDesc desc;
    desc.scenes.push_back(MugSceneDesc{
        kScene, 0, {dropDown, scroll, MugGroupOf(u"radio", 2, radio, MUG_GROUP_RADIO), lines, list}});
    // Thumb pictures of 20 pixels wide and 30, 60 and 90 high: the fewer pages, the longer.
    for (int n = 1; n <= 3; ++n) {
        MugResourceDesc r;
        r.name = u"bar_thumb_" + std::u16string(1, char16_t(u'0' + n));
        r.type = 1;
        r.data = SolidBmp(20, 30 * n, RGB(0, 0, 200));
        desc.resources.push_back(r);
    }
    return desc;
}

class DropDownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MugStage::SetDrawInterface(&graphics);
        stage.SetOwner(&owner);
        ASSERT_EQ(stage.LoadMug(file.Open(DropDownFile())), 1);
        ASSERT_EQ(stage.ShowScene(kScene), 1);
        for (int g = 0; g < 5; ++g)
            stage.SetGroupVisible(kScene, g, 1);
    }
    void TearDown() override
    {
        stage.StopAllMarquees();
        MugStage::SetDrawInterface(nullptr);
    }
    void Fill(CCtrlList& l, int n, int rows)
    {
        l.Create(0, 0, 0, rows, 0, 0);
        for (int i = 0; i < n; ++i)
            l.AddItem(Item(i).c_str(), static_cast<DWORD>(i));
        l.SetPagingCount(n);
    }
    static std::u16string Item(int i)
    {
        std::u16string s = u"item";
        for (char c : std::to_string(i))
            s += static_cast<char16_t>(c);
        return s;
    }
    MugObject* Obj(int g, int o) { return stage.GetObject(kScene, g, o); }
    std::u16string Text(int g, int o)
    {
        const char16_t* t = Obj(g, o)->TextPtr();
        return t ? t : u"";
    }
    bool Selected(int g, int o) { return (Obj(g, o)->GetFlags() & MUG_FLAG_SELECTED) != 0; }

    FakeGraphics graphics;
    FakeMugOwner owner;
    MugTestFile file;
    MugStage stage;
    CCtrlList list{47, 4, nullptr};
};

// Binding a drop-down (kind 3) closes it on its current item; the thumb takes the picture of its
// page count. Opening shows the page of the current item with it marked; closing hides the rows
// and shows the item chosen since in the closed field.
TEST_F(DropDownTest, OpensOnTheCurrentItemAndClosesOnTheChosenOne)
{
    Fill(list, 8, 3); // three pages
    list.m_nCursor = 4;
    ASSERT_EQ(stage.BindListControl(&list, kScene, 0, 1, 4, 2), 1);
    EXPECT_EQ(Text(0, 3), u"item4");
    for (int r = 0; r < 3; ++r)
        EXPECT_FALSE(Obj(0, r)->IsVisible()) << r;
    auto* thumb = dynamic_cast<MugImageObject*>(Obj(1, 4));
    EXPECT_EQ(thumb->GetFrameHeight(), 60) << "three pages take bar_thumb_2";

    stage.ExpandList(kScene, 0);
    EXPECT_TRUE(stage.IsGroupVisible(kScene, 1));
    EXPECT_EQ(list.GetTopIndex(), 3u);
    EXPECT_EQ(Text(0, 0), u"item3");
    EXPECT_EQ(Text(0, 2), u"item5");
    EXPECT_TRUE(Selected(0, 1)) << "the current item, 4, is row 1 of its page";
    EXPECT_FALSE(Selected(0, 0) || Selected(0, 2));
    EXPECT_EQ(Obj(0, 4)->GetImageIndex(), 1);
    for (int r = 0; r <= 3; ++r)
        EXPECT_TRUE(Obj(0, r)->IsVisible()) << r;

    list.m_nCursor = 5;
    stage.CollapseList(kScene, 0);
    for (int r = 0; r < 3; ++r) {
        EXPECT_FALSE(Obj(0, r)->IsVisible()) << r;
        EXPECT_EQ(Obj(0, r)->TextPtr(), nullptr) << r;
    }
    EXPECT_EQ(Text(0, 3), u"item5");
    EXPECT_EQ(Obj(0, 3)->GetImageIndex(), 0);
    EXPECT_FALSE(stage.IsGroupVisible(kScene, 1));
}

// The thumb's picture family follows the page count: two pages the longest, four and more the
// shortest; a single page keeps the picture it has.
TEST_F(DropDownTest, ThumbPictureFollowsThePageCount)
{
    const struct {
        int items;
        WORD height;
    } cases[] = {{3, 40}, {6, 90}, {9, 60}, {12, 30}, {30, 30}};
    for (const auto& c : cases) {
        CCtrlList l{47, 4, nullptr};
        Fill(l, c.items, 3);
        stage.BindListControl(&l, kScene, 0, 1, 4, 2);
        EXPECT_EQ(dynamic_cast<MugImageObject*>(Obj(1, 4))->GetFrameHeight(), c.height) << c.items;
    }
}

// One item per row: the texts of the page from the top index, the current item marked only when
// it is on the page.
TEST_F(DropDownTest, RefreshShowsThePageAndMarksTheCurrentItem)
{
    Fill(list, 5, 3);
    stage.GetGroup(kScene, 0)->m_pList = &list;
    list.SetTopIndex(3);
    list.m_nCursor = 4;
    Obj(0, 2)->SetText(u"stale");
    stage.RefreshListTexts(kScene, 0);
    EXPECT_EQ(Text(0, 0), u"item3");
    EXPECT_EQ(Text(0, 1), u"item4");
    EXPECT_EQ(Obj(0, 2)->TextPtr(), nullptr) << "no item 5";
    EXPECT_TRUE(Selected(0, 1));
    list.m_nCursor = 0;
    stage.RefreshListTexts(kScene, 0);
    EXPECT_FALSE(Selected(0, 0) || Selected(0, 1) || Selected(0, 2));
}

// A collapsed line list starts at its first item, marked by a disabled row; a line down keeps the
// cursor on the page; the cursor can be put on any row.
TEST_F(DropDownTest, CollapsedLineListKeepsItsCursorOnThePage)
{
    Fill(list, 8, 5);
    stage.GetGroup(kScene, 3)->m_pList = &list;
    stage.FillList(kScene, 3, 0);
    EXPECT_EQ(list.m_nCursor, 0);
    EXPECT_EQ(Text(3, 2), u"item0");
    EXPECT_EQ(Text(3, 6), u"item4");
    EXPECT_FALSE(Obj(3, 2)->IsEnabled()) << "the cursor row is marked";
    EXPECT_TRUE(Obj(3, 3)->IsEnabled());
    EXPECT_EQ(Obj(3, 3)->GetTextColor(), 0xFFFFFFu);
    EXPECT_TRUE(Obj(3, 0)->IsVisible() && Obj(3, 1)->IsVisible());
    EXPECT_FALSE(Obj(3, 0)->IsEnabled()) << "collapsed: the up arrow is off";
    EXPECT_TRUE(Obj(3, 1)->IsEnabled());

    stage.ScrollListLineDown(kScene, 3, 0);
    EXPECT_EQ(list.GetTopIndex(), 1u);
    EXPECT_EQ(list.m_nCursor, 1) << "the cursor on the first row moves with the page";
    EXPECT_EQ(Text(3, 2), u"item1");
    EXPECT_FALSE(Obj(3, 2)->IsEnabled());
    EXPECT_TRUE(Obj(3, 0)->IsEnabled());
    stage.ScrollListLineDown(kScene, 3, 0);
    stage.ScrollListLineDown(kScene, 3, 0);
    EXPECT_EQ(list.GetTopIndex(), 3u);
    EXPECT_FALSE(Obj(3, 1)->IsEnabled()) << "the end of the list";
    stage.ScrollListLineDown(kScene, 3, 0);
    EXPECT_EQ(list.GetTopIndex(), 3u) << "no line left below";

    stage.SetListCursor(kScene, 3, 2);
    EXPECT_EQ(list.m_nCursor, 5);
    EXPECT_FALSE(Obj(3, 4)->IsEnabled());
    for (int o : {2, 3, 5, 6})
        EXPECT_TRUE(Obj(3, o)->IsEnabled()) << o;
}

// Rows from a point lose their texts and column data; the focus row's highlight can be taken
// away while the row stays the focus.
TEST_F(DropDownTest, ClearingRowsAndUnselectingTheFocusRow)
{
    Fill(list, 3, 3);
    stage.GetGroup(kScene, 4)->m_pList = &list;
    for (int r = 0; r < 3; ++r) {
        Obj(4, r)->SetText(Item(r).c_str());
        dynamic_cast<MugImageObject*>(Obj(4, r))->GetRowData().texts[0] = u"col";
    }
    ASSERT_EQ(stage.SetFocusListObject(kScene, 4, 2, 0), 1);
    EXPECT_TRUE(Selected(4, 2));
    stage.UnselectListRow(kScene, 4, 0);
    EXPECT_FALSE(Selected(4, 2));
    EXPECT_EQ(stage.GetGroup(kScene, 4)->m_nFocusRow, 2);

    stage.ClearListRowsFrom(kScene, 4, 1);
    EXPECT_EQ(Text(4, 0), u"item0");
    EXPECT_EQ(dynamic_cast<MugImageObject*>(Obj(4, 0))->GetRowData().texts[0], u"col");
    for (int r : {1, 2}) {
        EXPECT_EQ(Obj(4, r)->TextPtr(), nullptr) << r;
        EXPECT_TRUE(dynamic_cast<MugImageObject*>(Obj(4, r))->GetRowData().texts[0].empty()) << r;
    }
}

// Radio groups: the choices are the trailing images; one selection at a time, an index beyond
// them changes nothing; a release on a choice of a kind-9 group selects it.
TEST_F(DropDownTest, RadioSelection)
{
    MugGroup* g = stage.GetGroup(kScene, 2);
    ASSERT_EQ(g->m_nRadioCount, 3);
    stage.SetRadioSelection(kScene, 2, 1);
    EXPECT_TRUE(Selected(2, 2));
    stage.SetRadioSelection(kScene, 2, 2);
    EXPECT_TRUE(Selected(2, 3));
    EXPECT_FALSE(Selected(2, 2) || Selected(2, 1));
    stage.SetRadioSelection(kScene, 2, 3);
    EXPECT_TRUE(Selected(2, 3)) << "beyond the choices: unchanged";
    stage.SetRadioSelection(kScene, 0, 0); // not a radio group
    EXPECT_FALSE(Selected(0, 0));

    stage.OnLButtonDown(150, 420);
    stage.OnLButtonUp(150, 420);
    EXPECT_TRUE(Selected(2, 1)) << "the released choice";
    EXPECT_FALSE(Selected(2, 3));
}

} // namespace

} // namespace mug_stage_drop_down_test
