// The point groups over the built scenes of the point list and registration: the folder scan and
// its order, the popup by mode, choosing (the camera group refused from registration), adding
// (the limit, reserved and existing names, a refusal), renaming, deleting (the current group
// falls back to "기본"), the file-name keys, and the group menu left while stacked.
#include "menus/point/CMenuManPoint.h"
#include "menus/point/CMenuPointGroup.h"
#include "menus/point/PointGroupFixture.h"
#include "menus/base/ListOnStage.h"

#include "app/MenuTable.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Names sort by code units, a prefix first; directories, other files and names longer than a
// slot's 31 units are not groups.
TEST_F(PointGroupTest, TheFolderScanSortsByCodeUnitsAndLeavesOutWhatIsNoGroup)
{
    ASSERT_TRUE(m_stageOk);
    for (const char* name : {"abc", "a", "B", "ab"})
        MakeGroup(name);
    const std::string fits(31, 'x'), tooLong(32, 'y');
    MakeGroup(fits);
    MakeGroup(tooLong);
    std::filesystem::create_directories(Folder() / "폴더.mgf");
    std::ofstream(Folder() / "메모.txt") << "";
    const std::u16string f(fits.begin(), fits.end());
    EXPECT_EQ(CMenuPointGroup::ScanGroupFolder(Folder().u16string().c_str()),
              (std::vector<std::u16string>{u"B", u"a", u"ab", u"abc", f, u"기본", u"사용자카메라", u"여행"}));
    EXPECT_TRUE(CMenuPointGroup::ScanGroupFolder((Folder() / "none").u16string().c_str()).empty());
}

// The popup lies over the scene of the opener: the point list's groups 12-14 in mode 2,
// registration's 10-12 in modes 3 and 18; its rows are the folder's groups.
TEST_F(PointGroupTest, ThePopupLiesOverTheOpenersScene)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        LPARAM mode;
        const char16_t* scene;
        int first, last;
    };
    for (const Case& c : {Case{2, u"MENU_MAN_POINT", 12, 14}, Case{3, u"MENU_REG_POINT", 10, 12},
                          Case{18, u"MENU_REG_POINT", 10, 12}}) {
        SCOPED_TRACE(c.mode);
        Enter(c.mode);
        EXPECT_EQ(std::u16string(m_menu.m_szScene), c.scene);
        for (int g = c.first; g <= c.last; ++g)
            EXPECT_TRUE(GroupVisible(c.scene, g)) << g;
        EXPECT_EQ(Listed(), (std::vector<std::u16string>{u"기본", u"사용자카메라", u"여행"}));
        m_menu.WidgetEvent(0, 0, 12); // close
        EXPECT_FALSE(GroupVisible(c.scene, c.first));
        EXPECT_EQ(Codes(), std::vector<int>{CMD_MENU_GOTO_LEVEL});
        m_menu.Leave();
    }
}

// Eight groups are two pages of the popup: down and up again shows the first page, and a row
// chosen there is the group it shows.
TEST_F(PointGroupTest, PagingDownAndUpChoosesFromTheFirstPageAgain)
{
    using namespace listonstage;
    ASSERT_TRUE(m_stageOk);
    for (const char* name : {"가", "나", "다", "라", "마"})
        MakeGroup(name);
    Enter(2);
    const char16_t* scene = u"MENU_MAN_POINT";
    const int list = 13;
    ASSERT_EQ(BoundList(scene, list), &m_menu.m_List);
    ASSERT_EQ(Listed().size(), 8u);
    const std::string first = Utf16ToUtf8(Listed()[0].c_str()), seventh = Utf16ToUtf8(Listed()[6].c_str());
    EXPECT_EQ(RowText(scene, list, 0), first);
    m_menu.WidgetEvent(10001, 0, 10);
    EXPECT_EQ(RowText(scene, list, 0), seventh);
    m_menu.WidgetEvent(10000, 0, 10);
    EXPECT_EQ(RowText(scene, list, 0), first);
    EXPECT_EQ(m_menu.m_List.GetTopIndex(), 0u);
    m_menu.WidgetEvent(0, 0, 10);
    EXPECT_EQ(Current(), Listed()[0]);
    m_menu.Leave();
}

// A group chosen becomes the current one and the opener is made current again; registration
// cannot register into the camera group (modes 3 and 18), the point list can show it.
TEST_F(PointGroupTest, ChoosingAGroupByMode)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        LPARAM mode;
        const char16_t* chosen;
        const char16_t* current; // after the choice
        bool refused;
    };
    for (const Case& c : {Case{2, u"사용자카메라", u"사용자카메라", false}, Case{3, u"사용자카메라", u"기본", true},
                          Case{18, u"사용자카메라", u"기본", true}, Case{3, u"여행", u"여행", false},
                          Case{7, u"사용자카메라", u"사용자카메라", false}}) {
        SCOPED_TRACE(c.mode);
        SetGroup(u"기본");
        Enter(c.mode);
        m_box->m_strText.clear();
        Answer(3);
        Touch(c.chosen, 0);
        EXPECT_EQ(Current(), c.current);
        EXPECT_EQ(BoxText(), c.refused ? u"[사용자카메라] 그룹에\n등록할 수 없습니다." : u"");
        const std::vector<Posted> posted = Commands();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0], (Posted{CMD_MENU_GOTO_LEVEL, 18}));
        m_menu.Leave();
    }
}

// Adding: refused at 2000 groups, for a name whose file exists (the reserved two with their own
// message) and when the store refuses; a new group becomes the current one and the menu goes back.
TEST_F(PointGroupTest, AddingAGroup)
{
    ASSERT_TRUE(m_stageOk);
    Enter(2);
    m_menu.m_nGroupCount = CMenuPointGroup::kMaxGroups;
    Answer(3);
    m_menu.WidgetEvent(0, 0, 9);
    EXPECT_EQ(BoxText(), u"그룹은 2000개까지 등록할 수 있습니다.\n다른 그룹을 삭제하십시오.");
    EXPECT_EQ(m_menu.m_nEditState, 0u);
    m_menu.m_nGroupCount = 3;

    m_menu.WidgetEvent(0, 0, 9);
    EXPECT_EQ(m_menu.m_nEditState, 1u);
    EXPECT_FALSE(GroupVisible(u"MENU_MAN_POINT", 12)) << "the popup gives way to the form";
    EXPECT_TRUE(GroupVisible(u"MENU_MAN_POINT", 4));
    EXPECT_TRUE(GroupVisible(u"MENU_MAN_POINT", 6));

    struct Refusal {
        const char16_t* name;
        const char16_t* text;
    };
    for (const Refusal& r : {Refusal{u"기본", u"\"기본\", \"사용자카메라\"는\n그룹 명칭으로 등록할 수 없습니다."},
                             Refusal{u"사용자카메라", u"\"기본\", \"사용자카메라\"는\n그룹 명칭으로 등록할 수 없습니다."},
                             Refusal{u"여행", u"이미 등록되어 있는\n그룹입니다."},
                             // Blanks before and after a name are no part of it.
                             Refusal{u"여행 ", u"이미 등록되어 있는\n그룹입니다."},
                             Refusal{u"  기본", u"\"기본\", \"사용자카메라\"는\n그룹 명칭으로 등록할 수 없습니다."},
                             Refusal{u"", u"등록지 그룹 명칭을\n입력해 주세요."},
                             Refusal{u"   ", u"등록지 그룹 명칭을\n입력해 주세요."}}) {
        Answer(3);
        Confirm(r.name);
        EXPECT_EQ(BoxText(), r.text) << Utf16ToUtf8(r.name);
        EXPECT_EQ(m_menu.m_nEditState, 1u) << "the form stays";
    }
    EXPECT_TRUE(fakes.ms.CallsOf("UserPointAddGroup").empty());
    EXPECT_TRUE(Codes().empty());

    fakes.ms.Script("UserPointAddGroup", 0);
    Answer(3);
    Confirm(u"산");
    EXPECT_EQ(BoxText(), u"등록지 그룹 명칭을\n입력해 주세요.");
    EXPECT_EQ(Current(), u"기본");
    EXPECT_EQ(std::u16string(m_menu.GetInputText()), u"");

    fakes.ms.Script("UserPointAddGroup", 1);
    Answer(3);
    Confirm(u" 산  ");
    EXPECT_EQ(BoxText(), u"새로운 등록지 그룹이\n추가되었습니다.");
    EXPECT_EQ(Current(), u"산");
    EXPECT_EQ(fakes.ms.CallsOf("UserPointAddGroup").back(), "Ms.UserPointAddGroup(103,산)");
    EXPECT_EQ(Codes(), std::vector<int>{CMD_MENU_BACK});
}

// Renaming the current group (mode 4): the same or an empty name only goes back; a new name is
// the current group's after the store renamed it; a refusal says so and goes back.
TEST_F(PointGroupTest, RenamingTheCurrentGroup)
{
    ASSERT_TRUE(m_stageOk);
    SetGroup(u"여행");
    struct Case {
        const char16_t* typed;
        int result;
        const char16_t* current;
        const char16_t* text;
        std::size_t renames;
    };
    for (const Case& c : {Case{u"여행", 1, u"여행", u"", 0}, Case{u"", 1, u"여행", u"", 0},
                          Case{u"출장", 0, u"여행", u"그룹을 다시 선택해 주세요.", 1},
                          Case{u"출장", 1, u"출장", u"그룹 이름이 변경되었습니다.", 1}}) {
        SCOPED_TRACE(std::string(c.typed[0] ? "named" : "empty"));
        SetGroup(u"여행");
        fakes.ms.ClearCalls();
        fakes.ms.Script("UserPointRenameGroup", c.result);
        Enter(4);
        EXPECT_EQ(std::u16string(m_menu.GetInputText()), u"여행");
        EXPECT_TRUE(GroupVisible(u"MENU_MAN_POINT", 7));
        m_box->m_strText.clear();
        Answer(3);
        Confirm(c.typed);
        EXPECT_EQ(Current(), c.current);
        EXPECT_EQ(BoxText(), c.text);
        EXPECT_EQ(fakes.ms.CallsOf("UserPointRenameGroup").size(), c.renames);
        EXPECT_EQ(Codes(), std::vector<int>{CMD_MENU_BACK});
        m_menu.Leave();
    }
    EXPECT_EQ(fakes.ms.CallsOf("UserPointRenameGroup").back(), "Ms.UserPointRenameGroup(103,여행,출장)");
}

// The menus left while the refused rename's notice is up (a message queued before it closes, which
// the box's loop dispatches): the notice's back is not posted, as it would take back whatever
// menu is current by then.
TEST_F(PointGroupTest, ARefusedRenameLeftUnderItsNoticeGoesBackFromNothing)
{
    ASSERT_TRUE(m_stageOk);
    SetGroup(u"여행");
    fakes.ms.Script("UserPointRenameGroup", 0);
    Enter(4);
    m_owner.SetHook([this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER_COMMAND && m_menu.m_bEntered)
            m_menu.Leave();
        return std::nullopt;
    });
    PostMessage(m_owner.hwnd, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0);
    Answer(3);
    MsgBoxScriptDispatchFirst(true);
    Confirm(u"출장");
    m_owner.SetHook(nullptr);
    EXPECT_EQ(BoxText(), u"그룹을 다시 선택해 주세요.");
    EXPECT_FALSE(m_menu.m_bEntered);
    EXPECT_EQ(Codes(), std::vector<int>{CMD_MENU_EXIT}) << "only the message that left the menus";
    EXPECT_EQ(Current(), u"여행");
}

// The reserved groups are neither renamed nor deleted from their rows; a listed group is renamed
// through the name form.
TEST_F(PointGroupTest, TheReservedGroupsStay)
{
    ASSERT_TRUE(m_stageOk);
    Enter(2);
    struct Case {
        const char16_t* name;
        int column;
        const char16_t* text;
    };
    for (const Case& c : {Case{u"기본", 1, u"[기본] 그룹은\n수정하실 수 없습니다."},
                          Case{u"사용자카메라", 1, u"[사용자카메라] 그룹은\n수정하실 수 없습니다."},
                          Case{u"기본", 2, u"[기본] 그룹은\n삭제하실 수 없습니다."},
                          Case{u"사용자카메라", 2, u"[사용자카메라] 그룹은\n삭제하실 수 없습니다."}}) {
        Answer(3);
        Touch(c.name, c.column);
        EXPECT_EQ(BoxText(), c.text);
    }
    EXPECT_EQ(m_menu.m_nEditState, 0u);
    EXPECT_TRUE(fakes.ms.CallsOf("UserPointDeleteGroup").empty());

    Touch(u"여행", 1);
    EXPECT_EQ(m_menu.m_nEditState, 2u);
    EXPECT_EQ(std::u16string(m_menu.GetInputText()), u"여행");
    EXPECT_TRUE(GroupVisible(u"MENU_MAN_POINT", 6)) << "the form shows the listed name";
    Answer(3);
    Confirm(u"가족");
    EXPECT_EQ(fakes.ms.CallsOf("UserPointRenameGroup"),
              (std::vector<std::string>{"Ms.UserPointRenameGroup(103,여행,가족)"}));
    EXPECT_EQ(Current(), u"기본") << "another group was renamed";
}

// Deleting: no keeps it; the current group asks its own question and falls back to "기본" after
// yes, whether or not the store deleted it; only a deletion makes back reload the points.
TEST_F(PointGroupTest, DeletingGroups)
{
    ASSERT_TRUE(m_stageOk);
    MakeGroup("출장");
    SetGroup(u"여행");
    Enter(2);
    Answer(2);
    Touch(u"출장", 2);
    EXPECT_EQ(BoxText(), u"[출장] 그룹을\n삭제하시겠습니까?");
    EXPECT_TRUE(fakes.ms.CallsOf("UserPointDeleteGroup").empty());
    EXPECT_EQ(m_menu.m_pAwaiting, nullptr);

    fakes.ms.Script("UserPointDeleteGroup", 0);
    const int answers[] = {1, 3};
    MsgBoxScriptAnswers(answers, 2);
    Touch(u"여행", 2);
    EXPECT_EQ(BoxText(), u"[여행] 그룹 삭제를 실패하였습니다.");
    EXPECT_EQ(Current(), u"기본") << "whatever the result";
    EXPECT_EQ(RowOf(u"여행"), 2) << "a failed deletion keeps the row";
    m_menu.WidgetEvent(0, 0, 0);
    EXPECT_EQ(Codes(), std::vector<int>{CMD_MENU_BACK}) << "nothing changed: no reload";

    m_menu.OnReturn(2);
    SetGroup(u"출장");
    fakes.ms.Script("UserPointDeleteGroup", 1);
    Answer(1);
    Touch(u"출장", 2);
    EXPECT_EQ(BoxText(), u"현재 선택되어 있는\n그룹입니다.\n삭제하시겠습니까?");
    EXPECT_EQ(fakes.ms.CallsOf("UserPointDeleteGroup").back(), "Ms.UserPointDeleteGroup(103,출장)");
    EXPECT_EQ(Current(), u"기본");
    EXPECT_EQ(RowOf(u"출장"), -1) << "the row leaves at once";
    EXPECT_EQ(Codes(), std::vector<int>{CMD_RELOAD_USER_POINTS}) << "the map loses the group's points at once";
    m_menu.WidgetEvent(0, 0, 0);
    EXPECT_EQ(Codes(), (std::vector<int>{CMD_MENU_BACK, CMD_RELOAD_USER_POINTS}));
}

// The symbol keys that a file name cannot hold are refused with a message; others are typed.
TEST_F(PointGroupTest, FileNameKeysAreRefused)
{
    ASSERT_TRUE(m_stageOk);
    Enter(2);
    m_menu.WidgetEvent(0, 0, 9);
    const std::u16string symbols = CMenuInputBase::kSymbols;
    for (char16_t refused : {u'/', u'?', u'*', u':'}) {
        Answer(3);
        m_menu.WidgetEvent(static_cast<int>(symbols.find(refused)), 0, CMenuInputBase::KEY_SYMBOL);
        EXPECT_EQ(BoxText(), u"파일 이름에 다음 문자를\n사용할 수 없습니다 :\n /  :  *  ?  ");
    }
    m_menu.WidgetEvent(static_cast<int>(symbols.find(u'1')), 0, CMenuInputBase::KEY_SYMBOL);
    char16_t text[CMenuInputBase::kFieldUnits] = {};
    m_menu.WholeText(text, CMenuInputBase::kFieldUnits);
    EXPECT_EQ(std::u16string(text), u"1");
}

// A point screen made current again below the stacked group menu removes it: the group menu
// leaves, the stack drops by one and the point screen stays current.
TEST_F(PointGroupTest, AStackedGroupMenuIsLeftFromBelow)
{
    ASSERT_TRUE(m_stageOk);
    CMenuManPoint list;
    m_frame.m_pMenuTable[MENUID_MAN_POINT] = &list;
    m_frame.m_nMenuStack[1] = MENUID_MAN_POINT;
    m_frame.m_nMenuStack[2] = MENUID_POINT_GROUP;
    m_frame.m_nMenuDepth = 2;
    Enter(2);
    m_frame.m_pCurMenu = &m_menu;
    EXPECT_FALSE(CMenuPointGroup::LeaveStacked()) << "the group menu is current itself";
    m_frame.m_pCurMenu = &list;
    EXPECT_TRUE(CMenuPointGroup::LeaveStacked());
    EXPECT_EQ(m_frame.m_nMenuDepth, 1);
    EXPECT_EQ(m_frame.m_pCurMenu, &list);
    EXPECT_FALSE(GroupVisible(u"MENU_MAN_POINT", 12)) << "the group menu left";
    EXPECT_FALSE(CMenuPointGroup::LeaveStacked()) << "nothing stacked any more";
    m_frame.m_nMenuDepth = 0;
    m_frame.m_pCurMenu = nullptr;
}

// The group name keyboard's captions as the screen's painter gives them: keys 0x1B1B1B at 36 with
// format 17, the control row white (black pressed or disabled) at 28, 26 or 22 with format 273.
TEST_F(PointGroupTest, TheGroupNameKeyboardsCaptionsTakeTheirColoursSizesAndFormats)
{
    ASSERT_TRUE(m_stageOk);
    g_Modules.LoadModules(MODULE_MGDI);
    constexpr const char16_t* kScene = u"MENU_MAN_POINT";
    Enter(2);
    m_menu.WidgetEvent(0, 0, 9); // add a group: the name form
    struct Case {
        int layout, group, object;
        DWORD state;
        CaptionLook look;
    };
    const Case cases[] = {
        {0, 8, 0, 0, {0x1B1B1B, 36, 17}},   {1, 9, 0, 0, {0x1B1B1B, 36, 17}}, {0, 10, 0, 0, {0xFFFFFF, 28, 273}},
        {0, 10, 1, 1, {0x000000, 28, 273}}, {0, 10, 3, 0, {0xFFFFFF, 22, 273}}, {0, 10, 4, 0, {0xFFFFFF, 26, 273}},
    };
    for (const Case& c : cases) {
        m_menu.ShowKeyboard(kScene, 8, c.layout, 0);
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
