// Point registration and the group menu stacked above it over the real user-point store: the
// screen acts on the point it shows, whatever group is current, and follows its group through a
// rename or a deletion in the group menu; the map hears of a deleted group however the menus are
// left. Every check reads the group files back through a store opened anew.
#include "menus/point/PointStoreFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using PointList = std::vector<StoredPoint>;

// 기본 and 여행 both hold a point of id 3: the point shown is deleted, not the one of the group
// chosen in the group menu before the delete.
TEST_F(PointStoreTest, DeleteTakesThePointShownNotTheChosenGroupsPointOfTheSameId)
{
    ASSERT_TRUE(m_storeOk);
    Group(u"기본", {u"우리집", u"카페", u"서점"});
    Group(u"여행", {u"남산", u"해변", u"산사"});
    SetGroup(u"기본");
    SearchItemRecord shown = Point(3, 4, u"서점");
    Edit(&shown);
    OpenGroups();
    TouchGroup(u"여행", 0);
    reg.OnReturn(18);
    ASSERT_EQ(Current(), u"여행");
    Answers({1, 3});
    Delete();
    EXPECT_EQ(BoxText(), u"[서점]을(를)\n삭제하시겠습니까?");
    EXPECT_EQ(Points(u"기본"), (PointList{{1, u"우리집"}, {2, u"카페"}}));
    EXPECT_EQ(Points(u"여행"), (PointList{{1, u"남산"}, {2, u"해변"}, {3, u"산사"}}));
}

// The point's own group deleted in the group menu above it (the point went with it): saving asks
// about the change of its group like any other; no stores nothing and the form stays, yes makes it
// a new point of the group the form shows, once, however often 저장 is pressed; 기본's point of the
// same id stays as it was.
TEST_F(PointStoreTest, APointWhoseGroupWasDeletedIsAskedAboutThenSavedAsANewPointOfTheShownGroup)
{
    ASSERT_TRUE(m_storeOk);
    Group(u"기본", {u"우리집", u"카페"});
    Group(u"친구", {u"민수네 집", u"동창회 식당"});
    SetGroup(u"친구");
    SearchItemRecord shown = Point(1, 5, u"민수네 집");
    Edit(&shown);
    OpenGroups();
    Answers({1});
    TouchGroup(u"친구", 2);
    EXPECT_EQ(BoxText(), u"현재 선택되어 있는\n그룹입니다.\n삭제하시겠습니까?");
    CloseGroups();
    EXPECT_EQ(Current(), u"기본");
    EXPECT_FALSE(std::filesystem::exists(GroupFile("친구")));
    Commands();

    m_box->m_strText.clear();
    Answers({2});
    Save();
    EXPECT_EQ(BoxText(), u"그룹을 변경하셨습니다.\n변경하시겠습니까?");
    EXPECT_EQ(Points(u"기본"), (PointList{{1, u"우리집"}, {2, u"카페"}})) << "no: nothing stored";
    EXPECT_TRUE(Codes().empty()) << "no: the form stays";

    m_box->m_strText.clear();
    Answers({1, 3, 1, 3});
    Save();
    EXPECT_EQ(Points(u"기본"), (PointList{{1, u"우리집"}, {2, u"카페"}, {3, u"민수네 집"}}));
    EXPECT_NE(BoxText(), u"[민수네 집] 등록지 삭제를 실패하였습니다.");
    const std::vector<int> codes = Codes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), CMD_MENU_BACK), codes.end()) << "saved, the screen goes back";
    Save(); // pressed again before the screen went
    EXPECT_EQ(Points(u"기본"), (PointList{{1, u"우리집"}, {2, u"카페"}, {3, u"민수네 집"}}));
}

// The point's own group renamed in the group menu: the point goes with its group, and saving
// stores it under its id there, with no question about a group change.
TEST_F(PointStoreTest, ARenameOfThePointsGroupFollowsThePoint)
{
    ASSERT_TRUE(m_storeOk);
    Group(u"친구", {u"민수네 집", u"동창회 식당"});
    SetGroup(u"친구");
    SearchItemRecord shown = Point(1, 5, u"민수네 집");
    Edit(&shown);
    OpenGroups();
    TouchGroup(u"친구", 1);
    groups.SetInputText(u"친구들");
    Answers({3});
    groups.WidgetEvent(0, 0, 5);
    EXPECT_EQ(BoxText(), u"그룹 이름이 변경되었습니다.");
    EXPECT_EQ(Current(), u"친구들");
    groups.Leave();
    reg.OnReturn(0);
    Commands();

    Answers({1, 3});
    Save();
    EXPECT_NE(BoxText(), u"그룹을 변경하셨습니다.\n변경하시겠습니까?");
    EXPECT_EQ(Points(u"친구들"), (PointList{{1, u"민수네 집"}, {2, u"동창회 식당"}}));
    EXPECT_FALSE(std::filesystem::exists(GroupFile("친구")));
    const std::vector<int> codes = Codes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), CMD_MENU_BACK), codes.end());
}

// A group deleted in the popup and the popup closed: the map's points (and the names other
// programs read) are reloaded at once, not only when the menu is left by back.
TEST_F(PointStoreTest, ADeletedGroupReloadsTheMapsPointsHoweverThePopupIsLeft)
{
    ASSERT_TRUE(m_storeOk);
    Group(u"친구", {u"민수네 집", u"동창회 식당"});
    SetGroup(u"기본");
    groups.Enter(2);
    Commands();
    Answers({1});
    TouchGroup(u"친구", 2);
    EXPECT_EQ(BoxText(), u"[친구] 그룹을\n삭제하시겠습니까?");
    groups.WidgetEvent(0, 0, 12);
    const std::vector<int> codes = Codes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), CMD_RELOAD_USER_POINTS), codes.end());
    EXPECT_TRUE(Points(u"친구").empty());
}

// A name typed for a new point is what shows of it, as a group's is: blanks alone give the name
// back that the form had, blanks around a name are dropped (so a name the group holds is asked
// about, and a special place's name refused), blanks inside it stay. Each row registers into a group holding "민수네 집"; the group's
// file read back.
TEST_F(PointStoreTest, APointsTypedNameIsWhatShowsOfIt)
{
    ASSERT_TRUE(m_storeOk);
    const struct {
        const char16_t* group;
        const char16_t* typed;
        int answer; // to the same-name question, 0 when none is asked
        PointList stored;
        const char16_t* refused = u""; // the notice refusing the name
    } kCases[] = {
        {u"친구1", u"  ", 0, {{1, u"민수네 집"}, {2, u"카페"}}},
        {u"친구2", u"\u3000\t ", 0, {{1, u"민수네 집"}, {2, u"카페"}}},
        {u"친구3", u"민수네 집 ", 2, {{1, u"민수네 집"}}},
        {u"친구4", u" 민수네 집", 1, {{1, u"민수네 집"}, {2, u"민수네 집"}}},
        {u"친구5", u" 남산 타워  ", 0, {{1, u"민수네 집"}, {2, u"남산 타워"}}},
        {u"친구6", u"서점", 0, {{1, u"민수네 집"}, {2, u"서점"}}},
        // A special place's name is refused for an ordinary point, blanks around it or not.
        {u"친구7", u"우리집 ", 0, {{1, u"민수네 집"}}, u"[우리집/회사/관심지]는 \n등록지 명칭으로 등록 할 수 없습니다."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(c.typed) + "|");
        Group(c.group, {u"민수네 집"});
        SetGroup(c.group);
        m_box->m_strText.clear();
        reg.SetPointEditFlag(0);
        reg.Enter(reinterpret_cast<LPARAM>(new SearchItemRecord(Point(0, 5, u"카페"))));
        reg.WidgetEvent(1, 0, 8); // 이름입력
        reg.SetInputText(c.typed);
        reg.WidgetEvent(0, 0, 5); // 확인
        if (c.answer)
            Answers({c.answer, 3});
        else
            Answers({3});
        Save();
        EXPECT_EQ(BoxText(), c.answer ? u"동일 명칭의 등록지가\n존재합니다. \n등록하시겠습니까?" : c.refused);
        EXPECT_EQ(Points(c.group), c.stored);
        Commands();
        if (reg.m_bEntered)
            reg.Leave();
    }
}

} // namespace
