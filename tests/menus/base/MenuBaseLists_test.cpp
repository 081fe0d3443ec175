// The menu base's list helpers: title-path texts, text splitting, wrapping with fixed font metrics
// (every character 10 pixels wide) and the paging of a list over the common page's eleven rows.
#include "fakes/FakeGraphics.h"
#include "menus/base/MenuBase.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "mug/controls/CCtrlList.h"
#include "mug/controls/CCtrlPanel.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace menu_base_lists_test {

namespace {

constexpr const char16_t* kCommon = u"MENU_COMMON_CONTROL";

class ListMenu : public MenuBase {
public:
    void Redraw() override { ++m_nRedraws; }
    int m_nRedraws = 0;
};

TEST(MenuBaseTabTexts, StopAtTheFirstEmptyAndCutToNineCharacters)
{
    struct Case {
        std::vector<const char16_t*> texts;
        std::vector<std::u16string> stored;
    };
    const Case cases[] = {
        {{u"A", u"", u"C", u"D"}, {u"A", u"old", u"old", u"old"}},
        {{u"A", u"B", u"C", u"D"}, {u"A", u"B", u"C", u"D"}},
        {{nullptr, u"B", u"C", u"D"}, {u"old", u"old", u"old", u"old"}},
        {{u"가나다라마바사아자차카", u"0123456789", u"B", u""}, {u"가나다라마바사아자", u"012345678", u"B", u"old"}},
    };
    for (const Case& c : cases) {
        ListMenu menu;
        for (auto& t : menu.m_szTitlePath)
            std::copy_n(u"old", 4, t);
        menu.StoreTabTexts(c.texts[0], c.texts[1], c.texts[2], c.texts[3]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(std::u16string(menu.m_szTitlePath[i]), c.stored[i]) << i;
    }
}

TEST(MenuBaseSplitText, PartsBySeparatorAndCapacity)
{
    struct Case {
        const char16_t* text;
        int mode;
        int most;
        std::size_t cap;
        int result;
        std::vector<std::u16string> parts; // the first three buffers afterwards
    };
    const Case cases[] = {
        {u"one two three", 0, 2, 16, 0, {u"one", u"two", u""}},
        {u"one two", 0, 2, 16, 2, {u"one", u"two", u""}},
        {u"one two ", 0, 2, 16, 0, {u"one", u"two", u""}},
        {u":ab:cd", 1, 3, 16, 2, {u"ab", u"cd", u""}},
        {u" lead", 0, 3, 16, 1, {u"lead", u"", u""}},
        {u"", 0, 3, 16, 0, {u"", u"", u""}},
        {u" ", 0, 3, 16, 0, {u"", u"", u""}},
        {u"a b", 2, 3, 16, 0, {u"", u"", u""}},
        // A part longer than its buffer is cut there and the split fails.
        {u"abcdef gh", 0, 3, 4, 0, {u"abc", u"", u""}},
        {u"abc gh", 0, 3, 4, 2, {u"abc", u"gh", u""}},
    };
    for (const Case& c : cases) {
        char16_t buffers[3][16] = {};
        char16_t* parts[3] = {buffers[0], buffers[1], buffers[2]};
        EXPECT_EQ(MenuBase::SplitText(parts, c.cap, c.text, c.mode, c.most), c.result) << &c - cases << " " << c.mode;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(std::u16string(buffers[i]), c.parts[i]) << &c - cases << " part " << i;
    }
}

// The common page's group 0 with objects 0..24 and its scroll group.
MugFileDesc CommonPage()
{
    std::vector<MugObjectDesc> objects;
    for (int o = 0; o <= 24; ++o)
        objects.push_back(MugImage(u"o", static_cast<BYTE>(o), 0, static_cast<WORD>(20 * o), 400,
                                    static_cast<WORD>(20 * o + 18)));
    MugSceneDesc common{kCommon, 0, {MugGroupOf(u"g", 0, objects), MugGroupOf(u"g", 1, {}), MugGroupOf(u"g", 2, {})}};
    MugFileDesc desc;
    desc.scenes.push_back(MugSceneDesc{u"MENU_MAIN", 0, {MugGroupOf(u"g", 0, {MugButton(u"o", 0, 0, 0, 10, 10)})}});
    desc.scenes.push_back(common);
    return desc;
}

class CommonPageTest : public ::testing::Test {
protected:
    CommonPageTest()
    {
        m_ok = g_MugStage.LoadMug(m_file.Open(CommonPage())) == 1 && g_MugStage.SetOverlayScene(kCommon) == 1 &&
               g_MugStage.ShowScene(u"MENU_MAIN") == 1;
        MugStage::SetDrawInterface(&m_graphics);
        m_list.SetRowsPerPage(11);
    }
    ~CommonPageTest() override
    {
        MugStage::SetDrawInterface(nullptr);
        g_MugStage.ReleaseAll();
    }
    std::vector<std::u16string> Rows()
    {
        std::vector<std::u16string> out;
        for (int o = 14; o <= 24; ++o) {
            char16_t text[64] = {};
            g_MugStage.GetObjectText(kCommon, 0, o, text, 64);
            out.push_back(text);
        }
        return out;
    }
    void AddItems(int n)
    {
        for (int i = 0; i < n; ++i)
            m_list.AddItem(std::u16string(1, static_cast<char16_t>(u'a' + i % 26)).c_str(), 0);
        m_list.SetPagingCount(n);
    }

    MugTestFile m_file;
    FakeGraphics m_graphics;
    POINT m_origin{0, 0};
    CCtrlList m_list{20, 0, &m_origin};
    ListMenu m_menu;
    bool m_ok = false;
};

TEST_F(CommonPageTest, AShortListFillsItsRowsAndEmptiesTheRest)
{
    ASSERT_TRUE(m_ok);
    g_MugStage.SetObjectText(kCommon, 0, 20, u"stale");
    AddItems(3);
    m_menu.FillCommonListPage(&m_list);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"a", u"b", u"c", u"", u"", u"", u"", u"", u"", u"", u""}));
}

TEST_F(CommonPageTest, PagingStopsAtBothEnds)
{
    ASSERT_TRUE(m_ok);
    AddItems(25); // pages of 11: a..k, l..v, w..y
    m_menu.FillCommonListPage(&m_list);
    struct Step {
        int op; // -1 up, 1 down, else go to page op - 10
        int result;
        char16_t first;
    };
    const Step steps[] = {{-1, -1, u'a'}, {1, 11, u'l'}, {1, 22, u'w'}, {1, -1, u'w'}, {-1, 11, u'l'}, {12, 11, u'l'},
                          {11, 0, u'a'}, {13, 22, u'w'}};
    for (const Step& s : steps) {
        const int redraws = m_menu.m_nRedraws;
        const int r = s.op == -1 ? m_menu.ListPageUp(&m_list)
                      : s.op == 1 ? m_menu.ListPageDown(&m_list)
                                  : m_menu.ListGoToPage(&m_list, s.op - 10);
        EXPECT_EQ(r, s.result) << s.op;
        EXPECT_EQ(Rows()[0], std::u16string(1, s.first)) << s.op;
        EXPECT_EQ(m_menu.m_nRedraws, redraws + (r == -1 ? 0 : 1)) << "a refused page changes nothing";
    }
    EXPECT_EQ(Rows()[2], u"y");
    EXPECT_EQ(Rows()[3], u"");
}

// Hangul at the width of "가", Latin letters at half of it.
class HalfWidthLatin : public FakeGraphics {
public:
    int GetTextWidth(const char16_t* text, int count) override
    {
        int width = 0;
        for (int n = 0; text && text[n] && (count < 0 || n < count); ++n)
            width += text[n] < 0x80 ? kCharWidth / 2 : kCharWidth;
        return width;
    }
};

TEST_F(CommonPageTest, WrappingByTheWidthOfOneCharacter)
{
    ASSERT_TRUE(m_ok);
    // Width 60: room 50 pixels, pieces of five characters at the width of "가" (10), each grown while
    // it fits; breaks fall between any two characters, words and syllables alike; nothing is lost.
    HalfWidthLatin halfWidth;
    struct Case {
        const char16_t* text;
        bool halfWidthLatin;
        std::vector<std::u16string> items;
    };
    const Case cases[] = {
        {u"abcde", false, {u"abcde"}},
        {u"abcdefghijkl", false, {u"abcde", u"fghij", u"kl"}},
        {u"ab\ncdefgh\n", false, {u"ab", u"cdefg", u"h", u""}},
        {u"", false, {u""}},
        {u"ab cdefg", false, {u"ab cd", u"efg"}},
        {u"ab cd efgh", false, {u"ab cd", u" efgh"}},
        {u"가 나다라마바사", false, {u"가 나다라", u"마바사"}},
        // Narrower letters: a piece of five grows while it fits the room.
        {u"abcdefghijklmn", true, {u"abcdefghij", u"klmn"}},
        {u"가나abcdefgh", true, {u"가나abcdef", u"gh"}},
        {u"가나다라마바", true, {u"가나다라마", u"바"}},
    };
    for (const Case& c : cases) {
        m_graphics.metrics = c.halfWidthLatin ? &halfWidth : nullptr;
        m_list.ResetContent();
        m_menu.WrapTextToList(&m_list, c.text, 21, 60);
        std::vector<std::u16string> items;
        for (int i = 0; i < m_list.GetItemCount(); ++i) {
            const char16_t* text = nullptr;
            const char16_t* second = nullptr;
            m_list.GetItemTexts(i, &text, &second);
            items.push_back(text ? text : u"");
        }
        EXPECT_EQ(items, c.items) << &c - cases;
    }
    m_graphics.metrics = nullptr;
    // A row narrower than two characters still takes one character a piece.
    m_list.ResetContent();
    m_menu.WrapTextToList(&m_list, u"가나다", 21, 15);
    EXPECT_EQ(m_list.GetItemCount(), 3);
}

TEST_F(CommonPageTest, DetailPageJoinsTheLinesAndFillsItsFirstPage)
{
    ASSERT_TRUE(m_ok);
    struct Case {
        const char16_t* second;
        std::vector<std::u16string> rows; // the first five rows
    };
    // Row 14 is 400 wide: 39 characters a line.
    const Case cases[] = {
        {u"2nd", {u"1st", u"2nd", u"3rd", u"4th", u""}},
        {nullptr, {u"1st", u"3rd", u"4th", u"", u""}},
    };
    for (const Case& c : cases) {
        u16cpy(m_menu.m_szScene, 32, u"MENU_MAIN");
        m_menu.ShowDetailText(&m_list, u"제목", c.second, u"1st", u"3rd", u"4th", 1);
        EXPECT_EQ(m_list.GetItemCount(), 4);
        const auto rows = Rows();
        EXPECT_EQ(std::vector<std::u16string>(rows.begin(), rows.begin() + 5), c.rows);
        for (int g = 0; g <= 2; ++g)
            EXPECT_EQ(g_MugStage.IsGroupVisible(kCommon, g), 1) << g;
        EXPECT_EQ(g_MugStage.IsObjectVisible(kCommon, 0, 4), 1) << "button kind 1";
    }
    EXPECT_EQ(g_MugStage.GetObject(kCommon, 0, 1)->GetMarqueeSlot(), MUG_NONE) << "a short title stands";
    RECT title{};
    g_MugStage.GetObjectRect(kCommon, 0, 1, &title);
    const std::u16string wide(static_cast<std::size_t>((title.right - title.left) / 10 + 1), u'가');
    m_menu.ShowDetailText(&m_list, wide.c_str(), nullptr, u"1st", u"3rd", u"4th", 1);
    EXPECT_NE(g_MugStage.GetObject(kCommon, 0, 1)->GetMarqueeSlot(), MUG_NONE) << "a title wider than its object scrolls";
    m_menu.ResetCommonList();
    EXPECT_EQ(g_MugStage.GetObject(kCommon, 0, 1)->GetMarqueeSlot(), MUG_NONE);
    for (int g = 0; g <= 2; ++g)
        EXPECT_EQ(g_MugStage.IsGroupVisible(kCommon, g), 0) << g;
    char16_t caption[16] = {};
    g_MugStage.GetObjectText(kCommon, 0, 5, caption, 16);
    EXPECT_EQ(std::u16string(caption), u"바로안내");
}

// A screen's own list as it is declared, with no page size of its own (the theme search's, the
// around searches'): the page is the common page's eleven rows, and its first page shows the texts.
TEST_F(CommonPageTest, ADetailPageOfAFreshListShowsItsTexts)
{
    ASSERT_TRUE(m_ok);
    CCtrlList fresh{47, 4, nullptr};
    u16cpy(m_menu.m_szScene, 32, u"MENU_MAIN");
    m_menu.ShowDetailText(&fresh, u"서빙고공원", nullptr, u"대흥동 62-3", u"전화번호 02-795-4515", u"공원", 2);
    const auto rows = Rows();
    EXPECT_EQ(std::vector<std::u16string>(rows.begin(), rows.begin() + 4),
              (std::vector<std::u16string>{u"대흥동 62-3", u"전화번호 02-795-4515", u"공원", u""}));
    EXPECT_EQ(fresh.GetRowsPerPage(), 11u);
    m_menu.ResetCommonList();
}

TEST_F(CommonPageTest, TabCountsStopAtTheFirstEmptyName)
{
    ASSERT_TRUE(m_ok);
    const int counts[8] = {5, 0, 7};
    const char16_t* names[8] = {u"전체", u"", u"사고"};
    m_list.AddItem(u"old", 0);
    m_menu.SetTabCounts(kCommon, 0, &m_list, 0, counts, TRUE, names);
    ASSERT_EQ(m_list.GetItemCount(), 1);
    const char16_t* text = nullptr;
    const char16_t* second = nullptr;
    m_list.GetItemTexts(0, &text, &second);
    EXPECT_EQ(std::u16string(text), u"전체\n(5)");
}

TEST_F(CommonPageTest, APressedItemMarksTheRowThatShowsIt)
{
    ASSERT_TRUE(m_ok);
    AddItems(25);
    g_MugStage.BindListControl(&m_list, kCommon, 0, 1, 4, 2);
    ASSERT_EQ(m_menu.ListPageDown(&m_list), 11);
    m_menu.SetListRowPressed(kCommon, 0, 13, TRUE);
    EXPECT_EQ(m_list.GetItemCheck(13), 1u);
    EXPECT_EQ(g_MugStage.GetObjectCheck(kCommon, 0, 2), 1);
    m_menu.SetListRowPressed(kCommon, 0, 13, FALSE);
    EXPECT_EQ(g_MugStage.GetObjectCheck(kCommon, 0, 2), 0);
}

TEST_F(CommonPageTest, ButtonRowsByKind)
{
    ASSERT_TRUE(m_ok);
    struct Case {
        int kind;
        std::vector<int> shown;
    };
    for (const Case& c : {Case{0, {1, 5, 6}}, Case{1, {1, 4, 5, 6}}, Case{2, {1, 3, 5, 6}}, Case{3, {2}}, Case{7, {1, 5, 6}}}) {
        g_MugStage.SetObjectRangeVisible(kCommon, 0, 1, 6, TRUE);
        m_menu.ShowCommonButtons(c.kind);
        std::vector<int> shown;
        for (int o = 1; o <= 6; ++o)
            if (g_MugStage.IsObjectVisible(kCommon, 0, o) == 1)
                shown.push_back(o);
        EXPECT_EQ(shown, c.shown) << c.kind;
    }
}

// FreeListItems over the first panel of a menu: records counted alive, so that a record left
// behind or deleted twice shows (ASan sees the rest).
struct CountedRecord {
    CountedRecord() { ++s_live; }
    ~CountedRecord() { --s_live; }
    CountedRecord(const CountedRecord&) = delete;
    CountedRecord& operator=(const CountedRecord&) = delete;
    static int s_live;
    char bytes[300] = {};
};
int CountedRecord::s_live = 0;

class RecordListMenu : public MenuBase {
public:
    using MenuBase::AddWidget;
    using MenuBase::FreeListItems;
};

CCtrlList* AddRecordList(RecordListMenu& menu, int records)
{
    static constexpr POINT kOrigin = {0, 0};
    auto* list = new CCtrlList(47, 4, &kOrigin);
    list->SetRowsPerPage(6);
    for (int i = 0; i < records; ++i)
        list->AddItem(u"row", reinterpret_cast<DWORD_PTR>(new CountedRecord));
    list->SetPagingCount(records > 0 ? records : 12);
    list->SetTopIndex(6);
    menu.AddWidget(list);
    return list;
}

TEST(MenuBaseFreeListItems, RecordsOfTheFirstListAreFreedAndTheListCleared)
{
    struct Case {
        const char* name;
        int records;
        DWORD topAfter; // an empty list keeps its paging as it was
    };
    for (const Case& c : {Case{"empty", 0, 6}, Case{"one", 1, 0}, Case{"three pages", 13, 0}}) {
        SCOPED_TRACE(c.name);
        CountedRecord::s_live = 0;
        RecordListMenu menu;
        CCtrlList* list = AddRecordList(menu, c.records);
        ASSERT_EQ(CountedRecord::s_live, c.records);
        menu.FreeListItems<CountedRecord>();
        EXPECT_EQ(CountedRecord::s_live, 0);
        EXPECT_EQ(list->GetItemCount(), 0);
        EXPECT_EQ(list->GetTopIndex(), c.topAfter);
        menu.FreeListItems<CountedRecord>(); // a second call finds nothing to free
        EXPECT_EQ(CountedRecord::s_live, 0);
    }
}

TEST(MenuBaseFreeListItems, AMenuWhoseFirstPanelIsNoListIsLeftAlone)
{
    CountedRecord::s_live = 0;
    RecordListMenu bare;
    bare.FreeListItems<CountedRecord>(); // no panels at all

    RecordListMenu menu;
    menu.AddWidget(new CCtrlPanel);
    CCtrlList* second = AddRecordList(menu, 2);
    menu.FreeListItems<CountedRecord>();
    EXPECT_EQ(CountedRecord::s_live, 2);
    EXPECT_EQ(second->GetItemCount(), 2);
    for (int i = 0; i < 2; ++i)
        delete reinterpret_cast<CountedRecord*>(second->GetItemData(i));
    second->ResetContent();
    EXPECT_EQ(CountedRecord::s_live, 0);
}

} // namespace

} // namespace menu_base_lists_test
