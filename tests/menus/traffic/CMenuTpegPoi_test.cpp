// The traffic places screen over the built scene with the search and traffic fakes: the tab each
// parameter opens, keeping an entry in MyBox with the engine's three answers, ticking and deleting
// MyBox entries, places without a position, the expert column without place buttons, the POI
// hold with the main menu below, and the detail texts read by the engine's lengths.
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/main/CMenuMain.h"
#include "menus/settings/SettingsFixture.h"
#include "menus/traffic/CMenuTpegPoi.h"
#include "menus/traffic/TpegPoiText.h"
#include "modules/CModules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char16_t* kPoiScene = CMenuTpegPoi::kScene;

class TpegPoiTest : public SettingsMenuTest {
protected:
    TpegPoiTest()
    {
        g_Modules.LoadModules(MODULE_MS | MODULE_VOICE | MODULE_TPEG);
        g_Modules.m_nTpegMode = 2;
        fakes.tpeg.dataPath = u"\\Storage Card\\Data\\TPEG\\TPEGPOI.bin";
        m_box = MsgBoxCreate(m_owner.hwnd, 1248);
        m_was = g_pMsgBox;
        g_pMsgBox = m_box;
        m_menu.SetOwner(m_owner.hwnd);
        auto& places = fakes.ms.tpegPois;
        places[1] = {Entry(u"국밥집", 45700000, 13510000, 71), Entry(u"칼국수", 45701000, 13511000, 71)};
        places[2] = {Entry(u"공원", 45702000, 13512000, 78)};
        places[3] = {Entry(u"안전운전", 0, 0, 0), Entry(u"연비 운전", 0, 0, 0)};
    }
    ~TpegPoiTest() override
    {
        MsgBoxScriptAnswers(nullptr, 0);
        g_pMsgBox = m_was;
        MsgBoxDestroy(m_box);
        g_Modules.m_nTpegMode = 0;
        g_Modules.m_hTpegPoiDb = g_Modules.m_hUserTpegPoiDb = g_Modules.m_hRecentDb = 0;
    }
    static FakeSearch::TpegPoiEntry Entry(const std::u16string& name, LONG lon, LONG lat, DWORD icon)
    {
        FakeSearch::TpegPoiEntry e = FakeSearch::MakeTpegPoi(name, lon, lat, icon);
        e.line1 = name + u" 소개";
        e.textB = u"긴 설명 " + name;
        return e;
    }
    void Press(int group, int index, int param, int answer = MSGBOX_BTN_CONFIRM)
    {
        const int answers[] = {answer};
        MsgBoxScriptAnswers(answers, 1);
        m_box->m_strText.clear();
        m_menu.WidgetEvent(index, param, group);
        MsgBoxScriptAnswers(nullptr, 0);
    }
    std::u16string Message() const { return m_box->m_strText; }
    // The names of the listed entries.
    std::vector<std::u16string> Names()
    {
        std::vector<std::u16string> out;
        for (int i = 0; i < m_menu.List().GetItemCount(); ++i)
            out.push_back(reinterpret_cast<const PlaceRecord*>(m_menu.List().GetItemData(i))->szName);
        return out;
    }
    static bool Visible(int group, int object) { return g_MugStage.IsObjectVisible(kPoiScene, group, object) != 0; }
    static std::u16string Text(int group, int object)
    {
        char16_t text[128] = {};
        g_MugStage.GetObjectText(kPoiScene, group, object, text, std::size(text));
        return text;
    }
    static std::u16string SubText(int group, int object)
    {
        char16_t text[128] = {};
        if (MugObject* o = g_MugStage.GetObject(kPoiScene, group, object))
            o->GetSubText(text, std::size(text));
        return text;
    }
    // How many of the messages (of the command code, for WM_USER_COMMAND) reached the owner.
    long Count(UINT message, int code = 0)
    {
        const std::vector<int> all = PostedOf(message);
        return message == WM_USER_COMMAND ? std::count(all.begin(), all.end(), code) : static_cast<long>(all.size());
    }
    std::vector<int> PostedOf(UINT message)
    {
        MSG msg;
        while (PeekMessage(&msg, m_owner.hwnd, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        std::vector<int> out;
        for (const Received& r : m_owner.Of(message))
            out.push_back(message == WM_USER_COMMAND ? static_cast<int>(r.wParam & 0xFFFF) : 1);
        return out;
    }

    FakeEngineSet fakes{g_Modules};
    CMsgBoxWnd* m_box = nullptr;
    CMsgBoxWnd* m_was = nullptr;
    CMenuTpegPoi m_menu;
};

TEST_F(TpegPoiTest, TheParameterOpensItsTab)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.myBox = {Entry(u"보관함", 45700000, 13510000, 71)};
    struct Case {
        LPARAM param;
        int tab;
        std::u16string name, first;
    };
    const Case cases[] = {
        {0, 1, u"추천맛집", u"국밥집"}, {1, 2, u"추천여행", u"공원"},     {2, 3, u"전문가칼럼", u"안전운전"},
        {3, 4, u"MyBox", u"보관함"},    {7, 2, u"추천여행", u"공원"},     {-1, 2, u"추천여행", u"공원"},
    };
    for (const Case& c : cases) {
        fakes.ms.ClearCalls();
        m_menu.Enter(c.param);
        EXPECT_EQ(m_menu.m_nTab, c.tab) << c.param;
        EXPECT_EQ(Text(CMenuTpegPoi::G_TITLE, 3), u"TPEG") << c.param;
        EXPECT_EQ(Text(CMenuTpegPoi::G_TITLE, 5), c.name) << c.param;
        ASSERT_FALSE(Names().empty()) << c.param;
        EXPECT_EQ(Names()[0], c.first) << c.param;
        EXPECT_EQ(m_menu.m_Place.szName, c.first) << c.param;
        const bool box = c.tab == CMenuTpegPoi::TAB_MYBOX;
        EXPECT_EQ(fakes.ms.CallsOf("UserTpegPoiGetCount").size(), box ? 1u : 0u) << c.param;
        if (!box) {
            EXPECT_EQ(fakes.ms.CallsOf("TpegPoiGetCount"),
                      std::vector<std::string>{"Ms.TpegPoiGetCount(117," + std::to_string(c.tab) + ")"});
        }
        EXPECT_EQ(g_MugStage.IsGroupVisible(kPoiScene, CMenuTpegPoi::G_ROWS) != 0, !box) << c.param;
        EXPECT_EQ(g_MugStage.IsGroupVisible(kPoiScene, CMenuTpegPoi::G_BOX_ROWS) != 0, box) << c.param;
        // The detail page of the first entry, the page shown on entering.
        EXPECT_TRUE(g_MugStage.IsGroupVisible(kPoiScene, m_menu.DetailGroup())) << c.param;
        m_menu.Leave();
    }
}

TEST_F(TpegPoiTest, AnEntryIsKeptInMyBoxWithTheEnginesThreeAnswers)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        const char* what;
        int boxed; // entries in MyBox before
        bool same; // MyBox holds the entry already
        std::u16string message;
        std::size_t after;
    };
    const Case cases[] = {
        {"added", 0, false, u"MyBox에 등록되었습니다.", 1},
        {"already there", 3, true, u"등록되어 있는 정보입니다.", 3},
        {"full", kUserTpegPoiMax, false, u"50개 이상 등록하실 수 없습니다.", kUserTpegPoiMax},
    };
    for (const Case& c : cases) {
        fakes.ms.myBox.clear();
        for (int i = 0; i < c.boxed; ++i)
            fakes.ms.myBox.push_back(Entry(i == 0 && c.same ? u"칼국수" : u"곳" + std::u16string(1, u'a' + i % 26), 1, 1, 0));
        m_menu.Enter(0);
        // The second row's information: the full page on the overlay with the MyBox button.
        Press(CMenuTpegPoi::EV_ROW, 1, CMenuTpegPoi::P_INFO);
        EXPECT_EQ(m_menu.m_bFullInfo, 1u) << c.what;
        EXPECT_EQ(std::u16string(m_menu.m_Detail.szName), u"칼국수") << c.what;
        EXPECT_TRUE(g_MugStage.IsGroupVisible(MenuBase::kCommonScene, CMenuTpegPoi::kCommonMyBoxGroup)) << c.what;
        Press(CMenuTpegPoi::EV_COMMON_MYBOX, 0, 0);
        EXPECT_EQ(Message(), c.message) << c.what;
        EXPECT_EQ(fakes.ms.myBox.size(), c.after) << c.what;
        // Back leaves the full page, not the screen.
        m_owner.Clear();
        Press(CMenuTpegPoi::EV_FRAME, 0, 0);
        EXPECT_EQ(m_menu.m_bFullInfo, 0u) << c.what;
        EXPECT_FALSE(g_MugStage.IsGroupVisible(MenuBase::kCommonScene, CMenuTpegPoi::kCommonMyBoxGroup)) << c.what;
        EXPECT_EQ(Count(WM_USER_COMMAND, CMD_MENU_BACK), 0) << c.what;
        EXPECT_TRUE(g_MugStage.IsGroupVisible(kPoiScene, CMenuTpegPoi::G_DETAIL)) << c.what;
        m_menu.Leave();
    }
    // A detail the engine could not give leaves nothing to keep: MyBox is not asked.
    fakes.ms.Script("TpegPoiGetDetail", -1);
    m_menu.Enter(0);
    Press(CMenuTpegPoi::EV_ROW, 0, CMenuTpegPoi::P_INFO);
    EXPECT_EQ(+m_menu.m_Detail.pTextB, nullptr);
    const std::size_t asked = fakes.ms.CallsOf("UserTpegPoiAdd").size();
    Press(CMenuTpegPoi::EV_COMMON_MYBOX, 0, 0);
    EXPECT_EQ(fakes.ms.CallsOf("UserTpegPoiAdd").size(), asked);
    EXPECT_EQ(Message(), u"");
    m_menu.Leave();
}

TEST_F(TpegPoiTest, TicksSelectAllAndDeleteTheTickedEntries)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.myBox = {Entry(u"하나", 1, 1, 0), Entry(u"둘", 2, 2, 0), Entry(u"셋", 0, 0, 0)};
    m_menu.Enter(3);
    const auto selectAll = [] { return g_MugStage.GetObjectCheck(kPoiScene, CMenuTpegPoi::G_BOX_BAR, 2) != 0; };
    // Nothing ticked: the delete button says so.
    Press(CMenuTpegPoi::EV_BOX_EDIT, 1, 0);
    EXPECT_EQ(Message(), u"선택된 리스트가 없습니다.");
    // Ticked one by one, select all comes on with the last; unticking one turns it off.
    for (int row : {0, 1, 2})
        Press(CMenuTpegPoi::EV_BOX_ROW, row, CMenuTpegPoi::P_TICK);
    EXPECT_EQ(m_menu.m_nTicked, 3);
    EXPECT_TRUE(selectAll());
    Press(CMenuTpegPoi::EV_BOX_ROW, 1, CMenuTpegPoi::P_TICK);
    EXPECT_EQ(m_menu.m_nTicked, 2);
    EXPECT_FALSE(selectAll());
    EXPECT_EQ(m_menu.m_nCursor, 0); // ticks leave the cursor where it was
    // Refused, nothing goes; agreed, the ticked ones go in ascending order.
    Press(CMenuTpegPoi::EV_BOX_EDIT, 1, 0, MSGBOX_BTN_NO);
    EXPECT_EQ(Message(), u"선택된 리스트를\n삭제하시겠습니까?");
    EXPECT_TRUE(fakes.ms.CallsOf("UserTpegPoiDelete").empty());
    Press(CMenuTpegPoi::EV_BOX_EDIT, 1, 0, MSGBOX_BTN_YES);
    EXPECT_EQ(fakes.ms.CallsOf("UserTpegPoiDelete"), std::vector<std::string>{"Ms.UserTpegPoiDelete(118,0 2,2)"});
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"둘"});
    EXPECT_EQ(m_menu.m_nTicked, 0);
    EXPECT_EQ(std::u16string(m_menu.m_Place.szName), u"둘");
    EXPECT_EQ(m_menu.List().GetItemCheck(0), 0u);
    // Select all, then delete: the box is empty, nothing chosen, the page put away.
    Press(CMenuTpegPoi::EV_BOX_EDIT, 0, 0);
    EXPECT_TRUE(selectAll());
    Press(CMenuTpegPoi::EV_BOX_EDIT, 1, 0, MSGBOX_BTN_YES);
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(m_menu.m_nCursor, -1);
    EXPECT_FALSE(selectAll());
    EXPECT_FALSE(g_MugStage.IsGroupVisible(kPoiScene, CMenuTpegPoi::G_BOX_DETAIL));
    // An empty box answers select all with its message and stays released.
    Press(CMenuTpegPoi::EV_BOX_EDIT, 0, 0);
    EXPECT_EQ(Message(), u"등록된 리스트가 없습니다.");
    EXPECT_FALSE(selectAll());
    m_menu.Leave();
}

// Every row keeps its destination cell, the column's too; a place without a position answers its
// tap (and its held row) with the message and a pointer release, and never becomes the goal.
TEST_F(TpegPoiTest, PlacesWithoutPositionNeverBecomeGoalsAndTheColumnHasNoPlaceButtons)
{
    ASSERT_TRUE(m_stageOk);
    // The shown destination cells of the list's rows (user value 2 = 10005), in object order.
    const auto destinationCells = [] {
        std::vector<int> out;
        for (int object = 0; object < 64; ++object)
            if (Visible(CMenuTpegPoi::G_ROWS, object) &&
                g_MugStage.GetObjectValue(kPoiScene, CMenuTpegPoi::G_ROWS, object, 2) == CMenuTpegPoi::EV_HELD)
                out.push_back(object);
        return out;
    };
    struct Case {
        LPARAM param;
        bool placeButtons;
        bool goal; // holding the first row sets it as the destination
    };
    for (const Case& c : {Case{0, true, true}, Case{1, true, true}, Case{2, false, false}}) {
        m_menu.Enter(c.param);
        for (int object : {1, 3, 4})
            EXPECT_EQ(Visible(CMenuTpegPoi::G_DETAIL, object), c.placeButtons) << c.param << " object " << object;
        // The column's rows carry its names alone.
        EXPECT_EQ(SubText(CMenuTpegPoi::G_ROWS, 0).empty(),
                  c.param == 2)
            << c.param;
        const std::vector<int> cells = destinationCells();
        EXPECT_EQ(cells.size(), static_cast<std::size_t>(m_menu.List().GetItemCount())) << c.param;
        PostedOf(WM_USER_COMMAND);
        m_owner.Clear();
        ASSERT_FALSE(cells.empty()) << c.param;
        // The first row's destination cell, as the stage reports its tap.
        Press(g_MugStage.GetObjectValue(kPoiScene, CMenuTpegPoi::G_ROWS, cells[0], 0),
              g_MugStage.GetObjectValue(kPoiScene, CMenuTpegPoi::G_ROWS, cells[0], 1),
              g_MugStage.GetObjectValue(kPoiScene, CMenuTpegPoi::G_ROWS, cells[0], 2));
        EXPECT_EQ(Count(WM_LBUTTONUP), c.goal ? 0 : 1) << c.param << " the cell";
        EXPECT_EQ(Count(WM_USER_COMMAND, CMD_SET_DESTINATION), c.goal ? 1 : 0) << c.param << " the cell";
        EXPECT_EQ(Message(), c.goal ? u"" : u"좌표값이 존재하지 않습니다.") << c.param << " the cell";
        m_owner.Clear();
        m_owner.Clear();
        fakes.voice.ClearCalls();
        Press(CMenuTpegPoi::EV_ROW, CMenuTpegPoi::EV_HELD, 0);
        EXPECT_EQ(Count(WM_LBUTTONUP), c.goal ? 0 : 1) << c.param;
        EXPECT_EQ(Count(WM_USER_COMMAND, CMD_SET_DESTINATION), c.goal ? 1 : 0) << c.param;
        EXPECT_EQ(Message(), c.goal ? u"" : u"좌표값이 존재하지 않습니다.") << c.param;
        EXPECT_EQ(fakes.voice.CallsOf("PlayEffect").empty(), !c.goal) << c.param;
        m_owner.Clear();
        // The detail page's destination and go-to buttons refuse the same way.
        Press(CMenuTpegPoi::EV_DETAIL, 1, 0);
        EXPECT_EQ(Count(WM_USER_COMMAND, CMD_SET_DESTINATION), c.goal ? 1 : 0) << c.param;
        Press(CMenuTpegPoi::EV_DETAIL, 2, 0);
        EXPECT_EQ(Message(), c.goal ? u"" : u"좌표값이 존재하지 않습니다.") << c.param;
        m_owner.Clear();
        m_menu.Leave();
    }
}

// The detail page's map button gives way to the map preview; the preview's own detail button (the
// frame's SetDetailMode and DrawDetailInfo) brings the page back with the tab's buttons.
TEST_F(TpegPoiTest, TheMapPreviewAndBackToTheDetailPage)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    Press(CMenuTpegPoi::EV_ROW, 1, 0);
    EXPECT_EQ(std::u16string(m_menu.m_Place.szName), u"칼국수");
    Press(CMenuTpegPoi::EV_DETAIL, 0, 0);
    EXPECT_EQ(m_menu.m_bDetailMode, 0u);
    EXPECT_FALSE(g_MugStage.IsGroupVisible(kPoiScene, CMenuTpegPoi::G_DETAIL));
    EXPECT_TRUE(g_MugStage.IsGroupVisible(kPoiScene, CMenuTpegPoi::G_TITLE_BUTTONS));
    // A row chosen on the map shows its place there, not the page.
    Press(CMenuTpegPoi::EV_ROW, 0, 0);
    EXPECT_EQ(std::u16string(m_menu.m_Place.szName), u"국밥집");
    EXPECT_FALSE(g_MugStage.IsGroupVisible(kPoiScene, CMenuTpegPoi::G_DETAIL));
    m_menu.SetDetailMode(1);
    m_menu.DrawDetailInfo();
    EXPECT_EQ(m_menu.m_bDetailMode, 1u);
    EXPECT_TRUE(g_MugStage.IsGroupVisible(kPoiScene, CMenuTpegPoi::G_DETAIL));
    EXPECT_EQ(Text(CMenuTpegPoi::G_DETAIL, 5), u"국밥집");
    EXPECT_EQ(Text(CMenuTpegPoi::G_DETAIL, 6), u"국밥집 소개");
    for (int object : {1, 3, 4})
        EXPECT_TRUE(Visible(CMenuTpegPoi::G_DETAIL, object)) << object;
    m_menu.Leave();
}

TEST_F(TpegPoiTest, ThePoiHoldIsTakenAndGivenBackWithTheMainMenuBelow)
{
    ASSERT_TRUE(m_stageOk);
    CMenuMain main;
    main.SetOwner(m_owner.hwnd);
    main.Enter(0);
    m_menu.Enter(1);
    m_menu.Leave();
    const std::vector<std::string> calls = fakes.tpeg.CallsOf("SetPoiAccess");
    EXPECT_EQ(calls, (std::vector<std::string>{"Tpeg.SetPoiAccess(1)", "Tpeg.SetPoiAccess(1)", "Tpeg.SetPoiAccess(0)"}));
    // The screen's files are opened and closed with it; the main menu's hold stays until it leaves.
    EXPECT_EQ(g_Modules.m_hTpegPoiDb, 0u);
    EXPECT_EQ(g_Modules.m_hUserTpegPoiDb, 0u);
    main.Leave();
    EXPECT_EQ(fakes.tpeg.CallsOf("SetPoiAccess").back(), "Tpeg.SetPoiAccess(0)");
    // Without traffic data the engine is not asked.
    fakes.tpeg.ClearCalls();
    g_Modules.m_nTpegMode = TRAFFIC_MODE_NORMAL;
    m_menu.Enter(1);
    m_menu.Leave();
    EXPECT_TRUE(fakes.tpeg.CallsOf("SetPoiAccess").empty());
}

// The detail texts are handed with their lengths and no terminators: they are read by those lengths.
TEST(TpegPoiText, DetailTextsAreReadByTheirLengths)
{
    struct Case {
        std::u16string a;
        std::size_t lengthA;
        std::u16string b;
        std::size_t lengthB;
        std::u16string joined;
    };
    const Case cases[] = {
        {u"", 0, u"설명", 2, u"설명"},
        {u"머리", 2, u"설명", 2, u"머리\n설명"},
        {u"머리말", 2, u"설명입니다", 3, u"머리\n설명입"}, // lengths shorter than the buffers
        {std::u16string(u"머\0리", 3), 3, u"끝", 1, u"머\n끝"}, // a terminator inside the length
        {u"머리", 2, u"", 0, u"머리\n"},
    };
    for (const Case& c : cases) {
        // Buffers exactly as long as the texts, as the engine allocates them.
        std::unique_ptr<char16_t[]> a(c.a.empty() ? nullptr : new char16_t[c.a.size()]);
        std::unique_ptr<char16_t[]> b(c.b.empty() ? nullptr : new char16_t[c.b.size()]);
        std::copy(c.a.begin(), c.a.end(), a.get());
        std::copy(c.b.begin(), c.b.end(), b.get());
        TpegPoiDetail d{};
        d.pTextA = a.get();
        d.wTextALength = static_cast<WORD>(c.lengthA);
        d.pTextB = b.get();
        d.dwTextBLength = static_cast<DWORD>(c.lengthB);
        EXPECT_EQ(tpegpoi::DetailText(d), c.joined);
    }
    // Fixed fields without terminators stay inside the record; a long name is cut for the place.
    TpegPoiDetail full{};
    std::fill(std::begin(full.szLine1), std::end(full.szLine1), u'가');
    std::fill(std::begin(full.szLine2), std::end(full.szLine2), u'나');
    const std::u16string page = tpegpoi::PageText(full, u"본문");
    EXPECT_EQ(page, std::u16string(64, u'가') + u"\n" + std::u16string(30, u'나') + u"\n본문");
    EXPECT_TRUE(tpegpoi::PageText(TpegPoiDetail{}, u"").empty());
    TpegPoiRecord entry{};
    std::fill(std::begin(entry.szName), std::end(entry.szName), u'다');
    entry.dwIcon = 78;
    const PlaceRecord place = tpegpoi::PlaceOf(entry, u"서울 용산구");
    EXPECT_EQ(std::u16string(place.szName), std::u16string(PlaceRecord::NAME_UNITS - 1, u'다'));
    EXPECT_EQ(std::u16string(place.szAddr), u"서울 용산구");
    EXPECT_EQ(place.nDirection, 78);
}

} // namespace
