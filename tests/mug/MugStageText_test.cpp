// Text layout operations of the stage (title path, two-line split, input caret) and line lists.
#include <string>
#include <vector>

#include "mug/MugStageListFixture.h"

namespace {

TEST_F(StageListTest, TitlePathPlacesTextsAndSeparators)
{
    Load(0);
    struct Case {
        const char16_t* t[4];
        std::vector<int> shown;
    };
    const Case cases[] = {
        {{u"", u"B", u"C", u"D"}, {}},
        {{u"A", u"", u"C", u""}, {3}},               // a later text needs every earlier one
        {{u"AB", u"C", nullptr, nullptr}, {3, 4, 5}},
        {{u"AB", u"C", u"DEF", u"G"}, {3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        stage.SetTitlePath(kListScene, 3, c.t[0], c.t[1], c.t[2], c.t[3]);
        std::vector<int> shown;
        for (int i = 3; i <= 9; ++i)
            if (Visible(3, i))
                shown.push_back(i);
        EXPECT_EQ(shown, c.shown);
    }
    // Texts 20, 10, 30 and 10 pixels wide; separators 10 wide; 8 pixels between neighbours.
    const std::vector<std::pair<LONG, LONG>> spans = {{130, 150}, {158, 168}, {176, 186}, {194, 204},
                                                      {212, 242}, {250, 260}, {268, 278}};
    for (int i = 3; i <= 9; ++i) {
        const RECT rc = Rect(3, i);
        EXPECT_EQ(std::make_pair(rc.left, rc.right), spans[static_cast<std::size_t>(i - 3)]) << "object " << i;
    }
    EXPECT_EQ(std::u16string(Obj(3, 7)->TextPtr()), u"DEF");
    EXPECT_EQ(graphics.fontSize, 24);
}

TEST_F(StageListTest, TwoLineSplitByWeights)
{
    Load(0);
    struct Case {
        int w1, w2;
        LONG textBottom, subTop;
    };
    // The object spans y 100 to 160.
    const Case cases[] = {{2, 1, 140, 145}, {1, 1, 130, 135}, {1, 2, 120, 125}, {0, 0, 160, -1}};
    for (const auto& c : cases) {
        stage.GetObject(kListScene, 5, 0)->SetSubTextRect(0, -1, 0, -1);
        ASSERT_EQ(stage.SetObjectTwoLineText(0, kListScene, 5, 0, u"top", u"bottom", c.w1, c.w2), 1);
        RECT text, sub;
        Obj(5, 0)->GetTextRect(&text);
        Obj(5, 0)->GetSubTextRect(&sub);
        EXPECT_EQ(text.top, 100);
        EXPECT_EQ(text.bottom, c.textBottom) << c.w1 << ":" << c.w2;
        EXPECT_EQ(sub.top, c.subTop) << c.w1 << ":" << c.w2;
    }
    EXPECT_EQ(std::u16string(Obj(5, 0)->SubTextPtr()), u"bottom");
    EXPECT_EQ(stage.SetObjectTwoLineText(0, kListScene, 5, 9, u"a", u"b", 1, 1), 0);
}

TEST_F(StageListTest, InputCaretAndUnderline)
{
    Load(0);
    stage.InitInputBox(kListScene, 5, 0, 20, 0, 10); // text area (10, 100, 290, 160)
    struct Case {
        int cursor;
        bool bar;
        std::string fill;
    };
    const std::u16string text(256, u'x'); // a full buffer is measured whole
    const Case cases[] = {
        {0, true, "FillRect(10,120,11,140,1)"},      // at the first shown character: the left edge
        {3, true, "FillRect(40,120,41,140,1)"},
        {3, false, "FillRect(40,141,50,141,1)"},     // the character being composed is underlined
        {256, true, "FillRect(2570,120,2571,140,1)"},
    };
    for (const auto& c : cases) {
        stage.SetInputBoxText(nullptr, nullptr, c.cursor, c.bar);
        graphics.ClearCalls();
        stage.DrawInputText(text.c_str());
        EXPECT_EQ(graphics.CallsOf("FillRect"), (std::vector<std::string>{c.fill})) << c.cursor;
    }
    stage.SetInputCursor(-1);
    stage.SetInputBoxText(nullptr, nullptr, -1, 1);
    graphics.ClearCalls();
    stage.DrawInputText(u"abc");
    EXPECT_TRUE(graphics.calls().empty());
}

TEST_F(StageListTest, TheEmptyInputFieldDrawsTheCaret)
{
    Load(0);
    stage.InitInputBox(kListScene, 6, 0, 20, 0, 10); // text area (410, 300, 690, 340)
    struct Case {
        const char16_t* text;
        BOOL visible;
        std::vector<std::string> fills;
    };
    const Case cases[] = {
        {nullptr, 1, {"FillRect(410,310,411,330,1)"}},
        {u"abc", 1, {}}, // a field with text is drawn by its owner, caret included
        {nullptr, 0, {}},
    };
    for (const auto& c : cases) {
        stage.SetGroupVisible(kListScene, 6, c.visible);
        stage.SetInputBoxText(c.text, nullptr, 0, 1);
        graphics.ClearCalls();
        stage.RedrawInputBox();
        EXPECT_EQ(graphics.CallsOf("FillRect"), c.fills) << c.visible;
    }
}

TEST_F(StageListTest, LineListsShowTheirEndWhenExpanded)
{
    Load(0);
    list.Create(0, 0, 0, 5, 0, 0);
    stage.GetGroup(kListScene, 4)->m_pList = &list;
    for (int i = 1; i <= 3; ++i)
        list.AddItem(std::u16string(1, char16_t(u'0' + i)).c_str(), 0);
    stage.FillList(kListScene, 4, 1);
    EXPECT_FALSE(Visible(4, 0) || Visible(4, 1)); // everything fits: no arrows

    for (int i = 4; i <= 8; ++i)
        list.AddItem(std::u16string(1, char16_t(u'0' + i)).c_str(), 0);
    list.ResetPosition();
    stage.FillList(kListScene, 4, 1);
    EXPECT_EQ(list.GetTopIndex(), 3u);
    std::u16string shown;
    for (int k = 2; k < 7; ++k)
        shown += Obj(4, k)->TextPtr();
    EXPECT_EQ(shown, u"45678");
    EXPECT_EQ(Obj(4, 6)->GetImageIndex(), 2); // the last item is the cursor
    EXPECT_TRUE(Visible(4, 0) && Visible(4, 1));
    EXPECT_TRUE(Enabled(4, 0));
    EXPECT_FALSE(Enabled(4, 1));

    stage.ScrollListLineUp(kListScene, 4, 1);
    EXPECT_EQ(list.GetTopIndex(), 2u);
    EXPECT_TRUE(Enabled(4, 1));
    for (int i = 0; i < 5; ++i)
        stage.ScrollListLineUp(kListScene, 4, 1); // stops at the top
    EXPECT_EQ(list.GetTopIndex(), 0u);
    EXPECT_FALSE(Enabled(4, 0));
}

} // namespace
