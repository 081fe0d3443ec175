// Point registration over its built scene: the symbol choice by group and special places, the
// saves of new and stored points (a failing store keeps the screen), the group change, the
// deletion and the edit flag that the point list sets and the main window clears.
#include "menus/point/CMenuManPoint.h"
#include "menus/point/CMenuPointGroup.h"
#include "menus/point/CMenuRegPoint.h"
#include "menus/point/PointFixture.h"
#include "menus/point/UserPointCopy.h"

#include "app/MenuTable.h"
#include "mapscreen/OwnerDrawFixture.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class PointRegistrationTest : public PointMenuTest {
protected:
    PointRegistrationTest()
    {
        m_menu.SetOwner(m_owner.hwnd);
        m_frame.m_pMenuTable[MENUID_REG_POINT] = &m_menu;
    }
    ~PointRegistrationTest() override
    {
        if (m_menu.m_bEntered)
            m_menu.Leave();
        m_frame.m_pMenuTable[MENUID_REG_POINT] = nullptr;
        m_frame.m_pMenuTable[MENUID_MAN_POINT] = nullptr;
    }
    // Enters with a new place (owned by the screen from then on).
    void EnterNew(const std::u16string& name, BYTE symbol = 3)
    {
        auto* record = new SearchItemRecord(Point(0, symbol, name));
        m_menu.SetPointEditFlag(0);
        m_menu.Enter(reinterpret_cast<LPARAM>(record));
        Commands();
    }
    void EnterStored(SearchItemRecord* record)
    {
        m_menu.SetPointEditFlag(1);
        m_menu.Enter(reinterpret_cast<LPARAM>(record));
        Commands();
    }
    void Save() { m_menu.WidgetEvent(2, 0, 8); }
    std::vector<int> Codes()
    {
        std::vector<int> out;
        for (const Posted& p : Commands())
            out.push_back(p.first);
        return out;
    }
    CMenuRegPoint m_menu;
};

// A symbol chosen: the special places only in "기본" and once each; no symbol in the camera group.
TEST_F(PointRegistrationTest, SymbolChoiceByGroupAndSpecialPlaces)
{
    ASSERT_TRUE(m_stageOk);
    const struct {
        const char16_t* group;
        int symbol;
        bool homeExists;
        const char16_t* message; // empty: none
        int symbolAfter;
        const char16_t* nameAfter;
    } kCases[] = {
        {u"여행", 1, false, u"[우리집/회사/관심지]는\n'기본' 그룹에서만 저장이 가능합니다.", 3, u"카페"},
        {u"기본", 0, true, u"이미 우리집이(가)\n등록되어 있습니다.", 3, u"카페"},
        {u"기본", 2, false, u"", 2, u"관심지"},
        {u"기본", 0, false, u"", 0, u"우리집"},
        {u"사용자카메라", 7, false, u"[사용자카메라] 등록지는\n심볼을 변경할 수 없습니다.", 3, u"카페"},
        {u"기본", 7, false, u"", 7, u"카페"},
        {u"기본", 19, false, u"", 3, u"카페"},
    };
    for (const auto& c : kCases) {
        fakes.ms.userPoints.clear();
        if (c.homeExists)
            Add(u"우리집", Point(4, 0, u"우리집")); // what the fake lists for the special name
        SetGroup(c.group);
        m_box->m_strText.clear();
        EnterNew(u"카페");
        Answer(3);
        m_menu.WidgetEvent(c.symbol, 0, 6);
        EXPECT_EQ(BoxText(), c.message) << c.symbol << " in " << Utf16ToUtf8(c.group);
        EXPECT_EQ(m_menu.m_nSymbol, c.symbolAfter) << c.symbol << " in " << Utf16ToUtf8(c.group);
        EXPECT_EQ(m_menu.m_Name, c.nameAfter) << c.symbol << " in " << Utf16ToUtf8(c.group);
        EXPECT_EQ(m_menu.m_bNameEditable, c.symbolAfter >= 3 ? 1u : 0u);
        m_menu.Leave();
    }
}

// New places: an ordinary one is added to the current group, a special one to "기본" or, when it
// exists, moves the stored one; each store is followed by the reload and the way back to the map.
TEST_F(PointRegistrationTest, NewPlacesAreStored)
{
    ASSERT_TRUE(m_stageOk);
    SetGroup(u"여행");
    EnterNew(u"해변");
    Save();
    EXPECT_EQ(fakes.ms.CallsOf("UserPointAdd"), (std::vector<std::string>{"Ms.UserPointAdd(103,여행,ptr)"}));
    EXPECT_EQ(Codes(), (std::vector<int>{CMD_RELOAD_USER_POINTS, CMD_MENU_EXIT}));
    EXPECT_EQ(m_menu.m_pRecord, nullptr) << "the new record was freed";
    ASSERT_EQ(fakes.ms.userPoints.size(), 1u);
    EXPECT_EQ(userpoint::NameOf(fakes.ms.userPoints[0].item), u"해변");
    m_menu.Leave();

    SetGroup(u"기본");
    EnterNew(u"사무실");
    m_menu.WidgetEvent(1, 0, 6);
    Save();
    ASSERT_EQ(fakes.ms.userPoints.size(), 2u);
    EXPECT_EQ(userpoint::NameOf(fakes.ms.userPoints[1].item), u"회사");
    EXPECT_EQ(fakes.ms.userPoints[1].item.bytes[12], 1);
    m_menu.Leave();

    // The company exists: it moves to the new place under its own id.
    fakes.ms.userPoints[1].item.bytes[0] = 9;
    fakes.ms.ClearCalls();
    auto* moved = new SearchItemRecord(Point(0, 3, u"새회사", 45900000, 13700000));
    m_menu.Enter(reinterpret_cast<LPARAM>(moved));
    m_menu.m_nSymbol = 1; // chosen before the company was stored elsewhere
    m_menu.m_Name = u"회사";
    Save();
    EXPECT_TRUE(fakes.ms.CallsOf("UserPointAdd").empty());
    EXPECT_EQ(fakes.ms.CallsOf("UserPointUpdatePoint"), (std::vector<std::string>{"Ms.UserPointUpdatePoint(103,기본,9,ptr)"}));
    EXPECT_EQ(GetLE32(fakes.ms.userPoints[1].item.bytes + 4), 45900000u);
}

// The 2000th point is refused before any other check; a special name cannot name an ordinary
// point; the camera group takes no point from here; a store the engine refuses keeps the screen
// with a message.
TEST_F(PointRegistrationTest, RefusedSaves)
{
    ASSERT_TRUE(m_stageOk);
    for (int i = 0; i < 2000; ++i)
        Add(u"친구", Point(static_cast<DWORD>(i + 1), 3, u"점"));
    EnterNew(u"우리집");
    Answer(3);
    Save();
    EXPECT_EQ(BoxText(), u"등록지점은 2000개까지 등록할 수 있습니다.\n다른 등록지점을 삭제하십시오.");
    fakes.ms.userPoints.clear();
    Answer(3);
    Save();
    EXPECT_EQ(BoxText(), u"[우리집/회사/관심지]는 \n등록지 명칭으로 등록 할 수 없습니다.");
    m_menu.Leave();

    SetGroup(u"사용자카메라");
    EnterNew(u"카메라");
    Answer(3);
    Save();
    EXPECT_EQ(BoxText(), u"[사용자카메라]그룹에\n등록할 수 없습니다. \n그룹을 변경해주세요.");
    m_menu.Leave();

    SetGroup(u"기본");
    EnterNew(u"식당");
    fakes.ms.Script("UserPointAdd", 0);
    Answer(3);
    Save();
    EXPECT_EQ(BoxText(), CMenuRegPoint::kSaveFailed);
    EXPECT_TRUE(Codes().empty()) << "the screen stays";
    ASSERT_NE(m_menu.m_pRecord, nullptr) << "the record stays for another try";
    EXPECT_TRUE(fakes.ms.userPoints.empty());
}

// A name the group holds already is asked about: no stores nothing and stays, yes stores it.
TEST_F(PointRegistrationTest, TheSameNameIsAskedAbout)
{
    ASSERT_TRUE(m_stageOk);
    Add(u"기본", Point(1, 3, u"식당"));
    EnterNew(u"식당");
    Answer(2);
    Save();
    EXPECT_EQ(BoxText(), u"동일 명칭의 등록지가\n존재합니다. \n등록하시겠습니까?");
    EXPECT_TRUE(fakes.ms.CallsOf("UserPointAdd").empty());
    EXPECT_TRUE(Codes().empty());
    Answer(1);
    Save();
    EXPECT_EQ(fakes.ms.CallsOf("UserPointAdd").size(), 1u);
    EXPECT_EQ(Codes(), (std::vector<int>{CMD_RELOAD_USER_POINTS, CMD_MENU_EXIT}));
}

// A stored point: unchanged it is updated under its id and the screen goes back; after another
// group was chosen it asks, and yes moves it to the new group in one change of the store; a move
// that fails leaves it where it was and says so.
TEST_F(PointRegistrationTest, StoredPointsAreUpdatedOrMoved)
{
    ASSERT_TRUE(m_stageOk);
    SearchItemRecord stored = Point(5, 6, u"도서관");
    Add(u"기본", stored);
    EnterStored(&stored);
    Save();
    EXPECT_EQ(fakes.ms.CallsOf("UserPointUpdatePoint"), (std::vector<std::string>{"Ms.UserPointUpdatePoint(103,기본,5,ptr)"}));
    EXPECT_EQ(Codes(), (std::vector<int>{CMD_RELOAD_USER_POINTS, CMD_MENU_BACK}));
    m_menu.Leave();

    EnterStored(&stored);
    m_menu.WidgetEvent(0, 0, 7); // group choice
    EXPECT_EQ(Codes(), (std::vector<int>{CMD_MENU_ENTER}));
    SetGroup(u"여행");
    m_menu.OnReturn(0);
    fakes.ms.ClearCalls();
    Answer(2);
    Save();
    EXPECT_EQ(BoxText(), u"그룹을 변경하셨습니다.\n변경하시겠습니까?");
    EXPECT_TRUE(fakes.ms.CallsOf("UserPointAdd").empty());
    EXPECT_TRUE(fakes.ms.CallsOf("UserPointDeletePoint").empty());

    fakes.ms.Queue("UserPointMovePoint", 0);
    const int answers[] = {1, 3}; // yes, then the failure's notice
    MsgBoxScriptAnswers(answers, 2);
    Save();
    EXPECT_EQ(BoxText(), std::u16string(CMenuRegPoint::kSaveFailed)) << "a failed move keeps the point in 기본";
    EXPECT_EQ(Codes(), std::vector<int>{});

    fakes.ms.ClearCalls();
    Answer(1);
    Save();
    EXPECT_EQ(fakes.ms.calls(), (std::vector<std::string>{
                                    "Ms.UserPointOpenList(103,0)",
                                    "Ms.UserPointListCount(103)",
                                    "Ms.UserPointListClose(103)",
                                    "Ms.UserPointMovePoint(103,기본,5,여행,ptr)",
                                }));
    EXPECT_EQ(Codes(), (std::vector<int>{CMD_RELOAD_USER_POINTS, CMD_MENU_BACK}));
}

// Deleting a stored point: guidance hears of its camera and the point list of the change.
TEST_F(PointRegistrationTest, DeletingAStoredPoint)
{
    ASSERT_TRUE(m_stageOk);
    CMenuManPoint list;
    m_frame.m_pMenuTable[MENUID_MAN_POINT] = &list;
    SearchItemRecord stored = Point(0x20003, 6, u"도서관", 45710000, 13520000);
    EnterStored(&stored);
    Answer(1);
    m_menu.WidgetEvent(0, 0, 8);
    EXPECT_EQ(BoxText(), u"[도서관]을(를)\n삭제하시겠습니까?");
    EXPECT_EQ(fakes.ms.CallsOf("UserPointDeletePoint"), (std::vector<std::string>{"Ms.UserPointDeletePoint(103,기본,131075)"}));
    EXPECT_EQ(fakes.rg.CallsOf("SetUserCameras"), (std::vector<std::string>{"Rg.SetUserCameras(3,45710000,13520000)"}));
    EXPECT_EQ(list.m_bPointsChanged, 1u);
    EXPECT_EQ(Codes(), (std::vector<int>{CMD_MENU_BACK, CMD_RELOAD_USER_POINTS}));
}

// Deleting a point after its group was chosen again: the group menu, still stacked above this
// screen, is left first, so that going back lands on the point list below and not on this screen.
TEST_F(PointRegistrationTest, DeletingLeavesAStackedGroupMenuFirst)
{
    ASSERT_TRUE(m_stageOk);
    CMenuManPoint list;
    CMenuPointGroup groups;
    groups.SetOwner(m_owner.hwnd);
    m_frame.m_pMenuTable[MENUID_MAN_POINT] = &list;
    m_frame.m_pMenuTable[MENUID_POINT_GROUP] = &groups;
    SearchItemRecord stored = Point(4, 6, u"강변 산책로 입구");
    Add(u"기본", stored);
    m_frame.m_nMenuStack[1] = MENUID_MAN_POINT;
    m_frame.m_nMenuStack[2] = MENUID_REG_POINT;
    m_frame.m_nMenuDepth = 2;
    m_frame.m_pCurMenu = &m_menu;
    EnterStored(&stored);
    m_menu.WidgetEvent(0, 0, 7); // group choice
    EXPECT_EQ(Codes(), (std::vector<int>{CMD_MENU_ENTER}));
    m_frame.m_nMenuStack[++m_frame.m_nMenuDepth] = MENUID_POINT_GROUP;
    groups.Enter(3);
    ASSERT_TRUE(g_MugStage.IsGroupVisible(CMenuRegPoint::kScene, 10)) << "the group popup over registration";
    m_menu.OnReturn(18); // 기본 chosen again: the group menu returns and stays stacked
    Commands();

    Answer(1);
    m_menu.WidgetEvent(0, 0, 8);
    EXPECT_EQ(fakes.ms.CallsOf("UserPointDeletePoint"), (std::vector<std::string>{"Ms.UserPointDeletePoint(103,기본,4)"}));
    EXPECT_EQ(m_frame.m_nMenuDepth, 2) << "the group menu is off the stack";
    EXPECT_EQ(m_frame.m_nMenuStack[m_frame.m_nMenuDepth - 1], MENUID_MAN_POINT) << "back lands on the point list";
    EXPECT_EQ(m_frame.m_pCurMenu, &m_menu);
    EXPECT_FALSE(g_MugStage.IsGroupVisible(CMenuRegPoint::kScene, 10)) << "the group menu left";
    EXPECT_EQ(Codes(), (std::vector<int>{CMD_MENU_BACK, CMD_RELOAD_USER_POINTS}));
    m_frame.m_nMenuDepth = 0;
    m_frame.m_pCurMenu = nullptr;
    m_frame.m_pMenuTable[MENUID_POINT_GROUP] = nullptr;
}

// The point list sets the edit flag when it opens a stored point; the main window clears it when
// it opens a new place.
TEST_F(PointRegistrationTest, TheEditFlagComesFromThePointListAndIsClearedByTheMainWindow)
{
    ASSERT_TRUE(m_stageOk);
    CMenuManPoint list;
    list.SetOwner(m_owner.hwnd);
    Add(u"기본", Point(1, 3, u"식당"));
    list.Enter(0);
    list.WidgetEvent(0, 3, CMenuManPoint::kEventList);
    EXPECT_EQ(m_menu.m_bEdit, 1u);
    const std::vector<Posted> posted = Commands();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().first, CMD_MENU_ENTER);
    list.Leave();

    const HWND frameWindow = m_frame.m_hWnd;
    m_frame.m_hWnd = m_owner.hwnd;
    m_frame.OpenRegPoint(0, nullptr);
    EXPECT_EQ(m_menu.m_bEdit, 0u);
    for (const Posted& p : Commands())
        if (p.first == CMD_MENU_ENTER)
            delete reinterpret_cast<SearchItemRecord*>(p.second);
    m_frame.m_hWnd = frameWindow;
}

// A stored special place keeps its symbol when the group choice is refused: 회사 (symbol 1) was
// filed as a second home (symbol 0, the symbol "before" it) when saved after that refusal.
TEST_F(PointRegistrationTest, AStoredSpecialPlaceKeepsItsSymbolAfterTheRefusedGroupChoice)
{
    ASSERT_TRUE(m_stageOk);
    for (BYTE symbol : {BYTE{1}, BYTE{2}}) {
        SCOPED_TRACE(symbol);
        SearchItemRecord stored = Point(7, symbol, symbol == 1 ? u"회사" : u"관심지");
        EnterStored(&stored);
        Answer(3);
        m_menu.WidgetEvent(0, 0, 7); // the group choice, refused in 기본
        EXPECT_EQ(BoxText(), u"[우리집/회사/관심지]는\n기본 그룹에서만 저장이 가능합니다.");
        EXPECT_EQ(Codes(), std::vector<int>{}) << "no group menu";
        EXPECT_TRUE(g_MugStage.GetObject(CMenuRegPoint::kScene, 0, 5 + symbol)->GetFlags() & MUG_FLAG_SELECTED);
        fakes.ms.ClearCalls();
        Save();
        EXPECT_EQ(fakes.ms.CallsOf("UserPointUpdatePoint"),
                  (std::vector<std::string>{"Ms.UserPointUpdatePoint(103,기본,7,ptr)"}));
        EXPECT_EQ(stored.bytes[12], symbol) << "the symbol byte the store writes";
        m_menu.Leave();
    }
}

// A point whose group file cannot be written (a full card) is not deleted: the user is told in a
// notice naming it, no cue of success plays, the cameras stay and the screen stays.
TEST_F(PointRegistrationTest, ADeleteTheCardRefusesIsToldAndChangesNothing)
{
    ASSERT_TRUE(m_stageOk);
    g_Modules.LoadModules(MODULE_VOICE);
    // The cue of a stored change among the effects played (the clicks play theirs).
    auto storedCue = [&] {
        const std::vector<std::string> played = fakes.voice.CallsOf("PlayEffect");
        return std::count(played.begin(), played.end(), "Voice.PlayEffect(225)");
    };
    CMenuManPoint list;
    m_frame.m_pMenuTable[MENUID_MAN_POINT] = &list;
    SearchItemRecord stored = Point(0x20003, 6, u"도서관", 45710000, 13520000);
    EnterStored(&stored);
    fakes.ms.Queue("UserPointDeletePoint", 0);
    const int answers[] = {1, 3}; // yes, then the notice
    MsgBoxScriptAnswers(answers, 2);
    m_menu.WidgetEvent(0, 0, 8);
    EXPECT_EQ(BoxText(), u"[도서관] 등록지 삭제를 실패하였습니다.");
    EXPECT_TRUE(fakes.rg.CallsOf("SetUserCameras").empty());
    EXPECT_EQ(storedCue(), 0);
    EXPECT_EQ(list.m_bPointsChanged, 0u);
    EXPECT_EQ(Codes(), std::vector<int>{});
}

// The name entry is a screen of its own: a ground over the whole screen hides the form under it
// (its title, back button and symbols), and every key of the keyboard shown, the control row
// included, has its caption written on it (in both layouts).
TEST_F(PointRegistrationTest, TheNameEntryCoversTheFormAndWritesEveryKey)
{
    ASSERT_TRUE(m_stageOk);
    g_Modules.LoadModules(MODULE_MGDI);
    constexpr const char16_t* kScene = u"MENU_REG_POINT";
    EnterNew(u"해변");
    m_menu.WidgetEvent(1, 0, 8); // 이름입력
    EXPECT_FALSE(g_MugStage.IsGroupVisible(kScene, 0)) << "the form";
    ASSERT_TRUE(g_MugStage.IsGroupVisible(kScene, 3));
    ASSERT_TRUE(g_MugStage.IsObjectVisible(kScene, 3, 0));
    RECT ground{};
    ASSERT_TRUE(g_MugStage.GetObjectRect(kScene, 3, 0, &ground));
    EXPECT_EQ(ground.left, 0);
    EXPECT_EQ(ground.top, 0);
    EXPECT_EQ(ground.right, 800);
    EXPECT_EQ(ground.bottom, 480);
    for (int layout : {0, 1}) {
        SCOPED_TRACE(layout);
        if (layout == 1)
            m_menu.ShowKeyboard(kScene, 6, 1, 0);
        int written = 0;
        for (int group : {6, 7, 8}) {
            if (!g_MugStage.IsGroupVisible(kScene, group))
                continue;
            for (int object = 0; object < g_MugStage.GetObjectCount(kScene, group); ++object) {
                char16_t text[32] = {};
                if (!g_MugStage.IsObjectVisible(kScene, group, object) ||
                    !g_MugStage.GetObjectText(kScene, group, object, text, std::size(text)) || !text[0])
                    continue;
                RECT r{};
                ASSERT_TRUE(g_MugStage.GetObjectRect(kScene, group, object, &r));
                fakes.mgdi.ClearCalls();
                m_menu.DrawListItem(kScene, group, object, r.left, r.top, r.right, r.bottom, text, nullptr, 0, 0, 0);
                const std::vector<std::string> drawn = DrawnTexts(fakes.mgdi.calls());
                const std::string caption = " " + Utf16ToUtf8(text) + "@";
                EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                                        [&](const std::string& d) { return d.find(caption) != std::string::npos; }))
                    << group << ":" << object << " " << Utf16ToUtf8(text);
                ++written;
            }
        }
        EXPECT_GT(written, 30) << "the keys of the layout";
    }
}

// The name keyboard's captions as the screen's painter gives them: keys 0x1B1B1B at 36 with format
// 17, the control row white (selected and checked too), black on the light frames its keys show
// while pressed or disabled, at 28, 26 or 22 with format 273; the keys of the real scene, in both
// layouts.
TEST_F(PointRegistrationTest, TheNameKeyboardsCaptionsTakeTheirColoursSizesAndFormats)
{
    ASSERT_TRUE(m_stageOk);
    g_Modules.LoadModules(MODULE_MGDI);
    constexpr const char16_t* kScene = u"MENU_REG_POINT";
    EnterNew(u"해변");
    m_menu.WidgetEvent(1, 0, 8); // 이름입력
    struct Case {
        int layout, group, object;
        DWORD state;
        CaptionLook look;
    };
    const Case cases[] = {
        {0, 6, 0, 0, {0x1B1B1B, 36, 17}},  {0, 6, 20, 1, {0x1B1B1B, 36, 17}}, {1, 7, 0, 0, {0x1B1B1B, 36, 17}},
        {1, 7, 26, 0, {0x1B1B1B, 36, 17}}, {0, 8, 0, 0, {0xFFFFFF, 28, 273}}, {0, 8, 1, 1, {0x000000, 28, 273}},
        {0, 8, 2, 0, {0xFFFFFF, 22, 273}}, {0, 8, 4, 16, {0x000000, 26, 273}}, {0, 8, 5, 0, {0xFFFFFF, 22, 273}},
        {0, 8, 3, 64, {0xFFFFFF, 22, 273}}, {0, 8, 4, 4, {0xFFFFFF, 26, 273}}, {0, 8, 5, 2, {0xFFFFFF, 22, 273}},
    };
    for (const Case& c : cases) {
        m_menu.ShowKeyboard(kScene, 6, c.layout, 0);
        char16_t text[32] = {};
        RECT r{};
        ASSERT_TRUE(g_MugStage.GetObjectText(kScene, c.group, c.object, text, std::size(text)) && text[0]);
        ASSERT_TRUE(g_MugStage.GetObjectRect(kScene, c.group, c.object, &r));
        fakes.mgdi.ClearCalls();
        m_menu.DrawListItem(kScene, c.group, c.object, r.left, r.top, r.right, r.bottom, text, nullptr, 0, c.state, 0);
        EXPECT_EQ(FirstCaptionLook(fakes.mgdi.calls()), c.look) << c.group << ":" << c.object;
    }
}

} // namespace
