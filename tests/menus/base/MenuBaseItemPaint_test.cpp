// The default item painter: the text's colour, size and flags by the kind of the item's group and
// its state, as the drawing engine receives them.
#include "app/FrameFixture.h"
#include "mapscreen/OwnerDrawFixture.h"
#include "menus/base/MenuBase.h"
#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "MENU_TEST": group g of kind g (0..9), objects 0..3 each.
MugFileDesc KindScenes()
{
    MugSceneDesc scene{u"MENU_TEST", 0, {}};
    for (int g = 0; g <= 9; ++g) {
        std::vector<MugObjectDesc> objects;
        for (int o = 0; o <= 3; ++o)
            objects.push_back(MugImage(u"o", static_cast<BYTE>(o), 0, 0, 100, 30));
        scene.groups.push_back(MugGroupOf(u"g", static_cast<BYTE>(g), objects, static_cast<BYTE>(g)));
    }
    MugFileDesc desc;
    desc.scenes.push_back(scene);
    return desc;
}

class ItemMenu : public MenuBase {
public:
    ItemMenu()
    {
        u16cpy(m_szScene, 32, u"MENU_TEST");
        m_nMenuId = 4;
        m_nListGroup = 8;
    }
};

TEST(MenuBaseItemPaint, LookByGroupKindAndState)
{
    MugTestFile file;
    ASSERT_EQ(g_MugStage.LoadMug(file.Open(KindScenes())), 1);
    ASSERT_EQ(g_MugStage.ShowScene(u"MENU_TEST"), 1);
    FakeEngineSet engines(g_Modules);
    g_Modules.LoadModules(MODULE_MGDI);
    RecordingFrame frame{false};
    g_pFrame = &frame;
    ItemMenu menu;
    struct Case {
        int group;
        DWORD state;
        COLORREF color; // the colour argument
        std::string drawn; // empty: nothing drawn
        bool rightMargin = false; // the group keeps a right margin
    };
    const Case cases[] = {
        {3, 0, 0, "313131/313131/22/0/10/0 가@15,0,100,30"},
        {3, 1, 0, "0/0/22/0/10/0 가@15,0,100,30"},
        {3, 16, 0, "DBDBDB/DBDBDB/22/0/10/0 가@15,0,100,30"},
        {4, 16, 0, "929292/929292/20/0/110/0 가@0,0,100,30"},
        {5, 64, 0, "0/0/30/0/11/0 가@0,0,100,30"},
        {6, 64, 0xABCDEF, "ABCDEF/ABCDEF/24/0/111/0 가@0,0,100,30"},
        {6, 0, 0xABCDEF, "313131/313131/24/0/111/0 가@0,0,100,30"},
        {6, 0, 0xABCDEF, "313131/313131/24/0/111/0 가@0,0,80,30", true}, // 20 pixels in from the right
        {8, 1, 0, "3EC6AB/3EC6AB/24/0/10/0 가@0,0,100,30"}, // the menu's list group
        {1, 1, 0, ""},                                     // another group of another kind
        {2, 0, 0, "313131/313131/24/0/10/0 가@0,0,100,30"}, // a one-line list row in its item
    };
    for (const Case& c : cases) {
        engines.mgdi.ClearCalls();
        g_MugStage.GetGroup(u"MENU_TEST", c.group)->m_bFillToEnd = c.rightMargin ? 1 : 0;
        menu.DrawListItem(u"MENU_TEST", c.group, 1, 0, 0, 100, 30, u"가", nullptr, c.color, c.state, 0);
        const auto drawn = DrawnTexts(engines.mgdi.calls());
        if (c.drawn.empty())
            EXPECT_TRUE(drawn.empty()) << c.group;
        else
            EXPECT_EQ(drawn, std::vector<std::string>{c.drawn}) << c.group << " state " << c.state << " margin "
                                                                 << c.rightMargin;
    }
    g_pFrame = nullptr;
    g_Modules.UnloadModules(MODULE_ALL);
    g_MugStage.ReleaseAll();
}

TEST(MenuBaseItemPaint, ListRowsPaintTheirTextsOrTheirOwnAndTheSearchTitle)
{
    MugTestFile file;
    ASSERT_EQ(g_MugStage.LoadMug(file.Open(KindScenes())), 1);
    ASSERT_EQ(g_MugStage.ShowScene(u"MENU_TEST"), 1);
    FakeEngineSet engines(g_Modules);
    g_Modules.LoadModules(MODULE_MGDI);
    MugStage::SetDrawInterface(&engines.mgdi);
    RecordingFrame frame{false};
    g_pFrame = &frame;
    ItemMenu menu;
    auto* row = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(u"MENU_TEST", 2, 1));
    ASSERT_NE(row, nullptr);
    row->SetTextRect(10, 0, 90, 20);
    row->SetSubTextRect(10, 20, 90, 40);
    auto draw = [&](const char16_t* text, const char16_t* second) {
        engines.mgdi.ClearCalls();
        menu.DrawListItem(u"MENU_TEST", 2, 1, 0, 0, 100, 40, text, second, 0, 0, 0);
        return DrawnTexts(engines.mgdi.calls());
    };
    // The texts given: the title at 24 in its area, the second at 15 in the sub-text area.
    EXPECT_EQ(draw(u"서울역", u"중구 봉래동"),
              (std::vector<std::string>{"313131/313131/24/0/10/0 서울역@10,0,90,20",
                                        "313131/313131/15/0/10/0 중구 봉래동@10,20,90,40"}));
    // Without texts the row's own: the title and a right-hand text, each in its area.
    MugRowData& data = row->GetRowData();
    data.texts[0] = u"시청";
    data.texts[3] = u"1.2km";
    data.textRects[3] = RECT{50, 0, 100, 30};
    data.count = 4;
    EXPECT_EQ(draw(nullptr, nullptr), (std::vector<std::string>{"313131/313131/24/0/10/0 시청@10,0,90,20",
                                                                 "313131/313131/17/0/10/0 1.2km@50,0,100,30"}));
    // The search title (kind 7) on object 0 only, in the colour given.
    g_MugStage.InitInputBox(u"MENU_TEST", 7, 0, 22, 0, 0);
    engines.mgdi.ClearCalls();
    menu.DrawListItem(u"MENU_TEST", 7, 1, 0, 0, 100, 30, u"주유소", nullptr, 0x123456, 0, 0);
    EXPECT_TRUE(engines.mgdi.CallsOf("DrawTextAt").empty());
    menu.DrawListItem(u"MENU_TEST", 7, 0, 0, 0, 100, 30, u"주유소", nullptr, 0x123456, 0, 0);
    const auto title = engines.mgdi.CallsOf("DrawTextAt");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_NE(title[0].find("주유소"), std::string::npos);
    EXPECT_EQ(engines.mgdi.CallsOf("SetTextColor").back(), "SetTextColor(0x123456)");
    MugStage::SetDrawInterface(nullptr);
    g_pFrame = nullptr;
    g_Modules.UnloadModules(MODULE_ALL);
    g_MugStage.ReleaseAll();
}

// Every menu installs the stage's two text-drawing hooks; the second paints the input box: the
// visible text in the colour given, the hint in light grey after it only when it fits, then the
// stage's cursor.
TEST(MenuBaseItemPaint, TheInputBoxPainterDrawsTextThenHintThenCursor)
{
    MugTestFile file;
    ASSERT_EQ(g_MugStage.LoadMug(file.Open(KindScenes())), 1);
    ASSERT_EQ(g_MugStage.ShowScene(u"MENU_TEST"), 1);
    FakeEngineSet engines(g_Modules);
    g_Modules.LoadModules(MODULE_MGDI);
    MugStage::SetDrawInterface(&engines.mgdi);
    g_MugStage.m_pfnTextDraw1 = nullptr;
    g_MugStage.m_pfnTextDraw2 = nullptr;
    ItemMenu menu;
    ASSERT_NE(g_MugStage.m_pfnTextDraw1, nullptr);
    ASSERT_EQ(g_MugStage.m_pfnTextDraw2, &MenuBase::DrawInputBoxText);
    g_MugStage.InitInputBox(u"MENU_TEST", 7, 0, 22, 0, 0); // the field is 100 pixels wide
    struct Case {
        const char16_t* text;
        const char16_t* hint;
        std::vector<std::string> colours; // SetTextColor calls in order
        int texts;                        // DrawTextAt calls
    };
    const Case cases[] = {
        {u"강남", u"역", {"SetTextColor(0x102030)", "SetTextColor(0xC0C0C0)"}, 2},
        {u"강남", nullptr, {"SetTextColor(0x102030)"}, 1},
        // A hint that does not fit after the text is left out.
        {u"강남", u"아주 긴 안내 문구가 여기에 들어갑니다", {"SetTextColor(0x102030)"}, 1},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(g_MugStage.SetInputBoxText(c.text, c.hint, 2, TRUE), 1);
        engines.mgdi.ClearCalls();
        g_MugStage.m_pfnTextDraw1(0x102030); // the pre-draw hook draws nothing
        EXPECT_TRUE(engines.mgdi.calls().empty());
        g_MugStage.m_pfnTextDraw2(0x102030);
        EXPECT_EQ(engines.mgdi.CallsOf("SetTextColor"), c.colours);
        EXPECT_EQ(engines.mgdi.CallsOf("DrawTextAt").size(), static_cast<std::size_t>(c.texts));
        // The cursor comes last: the stage's caret is a filled rectangle after the texts.
        const auto& calls = engines.mgdi.calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().rfind("FillRect", 0), 0u) << calls.back();
    }
    MugStage::SetDrawInterface(nullptr);
    g_Modules.UnloadModules(MODULE_ALL);
    g_MugStage.ReleaseAll();
}

} // namespace
