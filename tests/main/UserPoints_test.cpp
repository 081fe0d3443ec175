// The user's own places end to end through the real navigator: a place registered from the map is
// listed in its group and becomes the goal of a route; another program reads the listed names; a
// name typed with blanks around it is the name that shows.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace user_points_test {

using namespace std::chrono_literals;

namespace {

using navrun::NavigatorRun;

// ui/MENU_REG_POINT.ui: the save button; ui/MENU_MAN_POINT.ui: the first row's name and its
// destination button.
constexpr POINT kSave{710, 444};
constexpr RECT kFirstRow{4, 108, 340, 156};
constexpr POINT kFirstGoal{368, 132};
// ui/MENU_MAN_POINT.ui: the list's page-down key.
constexpr POINT kPageDown{416, 396};
// The map preview right of the list (below the title bar, above its buttons).
constexpr RECT kPreview{440, 56, 800, 420};

// Pixels of the rectangle that differ between two pictures.
int Differing(const RgbImage& a, const RgbImage& b, RECT r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += a.At(x, y) != b.At(x, y) ? 1 : 0;
    return n;
}

// ui/MENU_MAN_POINT.ui: the fourth row's edit button (an ordinary point of the demo's "기본");
// ui/MENU_REG_POINT.ui: the group choice, the group popup's add button, the keys ㅇ ㅕ ㅎ ㅐ and the
// name form's confirm; ui/MENU_COMMON_CONTROL.ui: the message box's yes.
constexpr POINT kFourthEdit{316, 288};
constexpr POINT kGroupChoice{710, 86};
constexpr POINT kAddGroup{476, 36};
constexpr POINT kKeyIeung{754, 126}, kKeyYeo{690, 182}, kKeyHieut{434, 182}, kKeyAe{242, 238};
constexpr POINT kFormConfirm{748, 24};
constexpr POINT kYes{320, 318}, kNo{480, 318};
// ui/MENU_REG_POINT.ui: the edited point's delete button.
constexpr POINT kDelete{90, 444};
// ui/MENU_MAN_POINT.ui: the first row's edit button.
constexpr POINT kFirstEdit{316, 132};
// ui/MENU_REG_POINT.ui: the group popup's first row (기본, the first group by its name).
constexpr POINT kFirstGroup{292, 96};

class UserPointsTest : public NavigatorRun {
protected:
    // The message box on the screen: its 예 drawn (ui/DESIGN.md role popup).
    static bool BoxShown(ChildProcess& navigator)
    {
        const auto asking = [](const RgbImage& shot) {
            return !shot.empty() && navrun::CountNear(shot, 250, 290, 390, 346, 0x26, 0x63, 0xA6) > 3000;
        };
        return asking(navrun::ScreenshotWhen(navigator, asking, 60s));
    }
    // The demo's points listed: the point list of 기본 on the screen.
    std::unique_ptr<ChildProcess> StartOnThePointList()
    {
        StartOnTheMap(m_tree);
        m_tree.LayDemoUserData();
        auto navigator = Start();
        if (!navrun::LogShows(*navigator, "[GPS] port", 60s)) {
            ADD_FAILURE() << "the start notice never closed";
            return navigator;
        }
        Key(-15);
        EXPECT_TRUE(navrun::LogShows(*navigator, "{MenuManPoint} group 기본 points 7", 60s));
        EXPECT_TRUE(navrun::MenuDrawn(*navigator, 16));
        return navigator;
    }
    // The navigator on the map with no point stored, its start notice closed.
    std::unique_ptr<ChildProcess> StartWithoutPoints()
    {
        StartOnTheMap(m_tree);
        std::filesystem::create_directories(m_tree.UserData("MyPoint"));
        auto navigator = Start();
        EXPECT_TRUE(navrun::LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
        return navigator;
    }
    // The map's cursor registered (by another program): the registration form drawn.
    bool RegisterTheCursor(ChildProcess& navigator)
    {
        Peer({"cmd", "register-cursor-point"});
        return navrun::LogShows(navigator, "{Menu} enter 20", 60s) && navrun::MenuDrawn(navigator, 20);
    }
    void PacedTap(POINT p)
    {
        HandPace();
        Tap(p.x, p.y);
    }
    static std::string Bytes(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::string Utf16Bytes(const std::string& utf8)
    {
        std::string out;
        for (char16_t c : Utf8ToUtf16(utf8)) {
            out.push_back(static_cast<char>(c & 0xFF));
            out.push_back(static_cast<char>(c >> 8));
        }
        return out;
    }
};

TEST_F(UserPointsTest, ARegisteredPlaceBecomesTheGoal)
{
    auto navigator = StartWithoutPoints();
    // The map's cursor registered: the form proposes a name, which is saved into "기본".
    ASSERT_TRUE(RegisterTheCursor(*navigator));
    Tap(kSave.x, kSave.y);
    const std::string stored = navrun::LogLine(*navigator, "{MenuRegPoint} stored ", 60s);
    ASSERT_NE(stored.find(" in 기본"), std::string::npos) << stored;
    const std::string name = stored.substr(stored.find("stored ") + 7, stored.find(" in 기본") - stored.find("stored ") - 7);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} leave 20", 60s));

    // The point list names it.
    Key(-15);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MenuManPoint} group 기본 points 1", 60s));
    const RgbImage list = navrun::ScreenshotWhen(*navigator, [](const RgbImage& shot) {
        // The focused row's light face (ui/DESIGN.md, role key, selected frame).
        return !shot.empty() && navrun::CountNear(shot, 4, 108, 340, 156, 0x9F, 0xD8, 0xB8) > 1000;
    }, 60s);
    ASSERT_FALSE(list.empty()) << "the row of " << name << " is drawn";
    // The name's letters between the symbol and the row's buttons.
    EXPECT_GT(navrun::CountIf(list, kFirstRow.left + 48, kFirstRow.top, kFirstRow.left + 230, kFirstRow.bottom,
                              [](std::uint32_t c) { return navrun::Near(c, 0x31, 0x31, 0x31); }),
              100)
        << "its name is written on the row";

    // Its destination button makes it the goal and the route search starts.
    PacedTap(kFirstGoal);
    ASSERT_TRUE(navrun::LogShows(*navigator, "CMD_SET_DESTINATION : goal set", 60s));
    EXPECT_TRUE(navrun::LogShows(*navigator, "RouteSelect type 1", 60s));
    Exit(*navigator);
}

// A point's name is what shows of it: blanks alone typed for it give the proposed name back, and
// that name with a blank after it is asked about as the same name (no: nothing stored); the
// group's file holds the one point.
TEST_F(UserPointsTest, BlanksAroundAPointsNameMakeNoOtherName)
{
    // ui/MENU_REG_POINT.ui: the name entry's button, the Hangul layout's space key, the control
    // row's clear key.
    constexpr POINT kNameEntry{240, 444}, kSpace{530, 294}, kClear{720, 428};
    auto navigator = StartWithoutPoints();
    ASSERT_TRUE(RegisterTheCursor(*navigator));
    for (POINT key : {kNameEntry, kClear, kSpace, kSpace, kFormConfirm, kSave})
        PacedTap(key);
    const std::string stored = navrun::LogLine(*navigator, "{MenuRegPoint} stored ", 60s);
    const auto from = stored.find("stored ") + 7, to = stored.find(" in 기본");
    ASSERT_NE(to, std::string::npos) << stored;
    std::string name = stored.substr(from, to - from);
    EXPECT_FALSE(name.empty() || name.find_first_not_of(' ') == std::string::npos) << "stored as blanks";
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} leave 20", 60s));

    // The same place again, its proposed name and a blank after it. The proposed name holds the
    // minute it was proposed in: when the clock passed into the next minute between the two, the
    // point is stored under its new name, and the next try (within that minute) asks.
    int points = 1;
    bool asked = false;
    for (int attempt = 0; attempt < 3 && !asked; ++attempt) {
        ASSERT_TRUE(RegisterTheCursor(*navigator));
        for (POINT key : {kNameEntry, kSpace, kFormConfirm, kSave})
            PacedTap(key);
        std::string line;
        for (const auto end = std::chrono::steady_clock::now() + 60s; line.empty() && std::chrono::steady_clock::now() < end;) {
            const auto read = navigator->ReadLine(1s);
            if (read && (read->find("{MsgBox} 동일 명칭의 등록지가") != std::string::npos ||
                         read->find("{MenuRegPoint} stored ") != std::string::npos))
                line = *read;
        }
        ASSERT_FALSE(line.empty()) << "no same-name question";
        asked = line.find("{MsgBox}") != std::string::npos;
        if (!asked) {
            // Stored under the next minute's name: that name, without a blank after it.
            const auto at = line.find("stored ") + 7, in = line.find(" in 기본");
            ASSERT_NE(in, std::string::npos) << line;
            const std::string next = line.substr(at, in - at);
            // A blank kept around the name would be the fault itself, not the next minute.
            ASSERT_TRUE(!next.empty() && next.front() != ' ' && next.back() != ' ' && next != name)
                << "stored as \"" << next << "\" beside \"" << name << "\"";
            name = next;
            ++points;
            ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} leave 20", 60s));
        }
    }
    ASSERT_TRUE(asked) << "no same-name question";
    ASSERT_TRUE(BoxShown(*navigator));
    // A request that raises a screen is refused while a box is up, and the box's loop takes it
    // as soon as it comes: the list is asked for once 아니오 has closed the box (its broadcast).
    const auto listener = Listen();
    PacedTap(kNo);
    bool closed = false;
    for (const auto end = std::chrono::steady_clock::now() + 60s; !closed && std::chrono::steady_clock::now() < end;) {
        const auto line = listener->ReadLine(500ms);
        closed = line && line->find("wparam=1036 ") != std::string::npos;
    }
    ASSERT_TRUE(closed) << "아니오 left the box up";
    EXPECT_EQ(Peer({"cmd", "menu-points"}), "result=1\n") << "the point list refused";
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MenuManPoint} group 기본 points " + std::to_string(points), 60s))
        << "a point stored under a name with a blank";
    const std::string file = Bytes(m_tree.UserData("MyPoint") / "기본.mgf");
    EXPECT_NE(file.find(Utf16Bytes(name)), std::string::npos);
    EXPECT_EQ(file.find(Utf16Bytes(name + " ")), std::string::npos);
    Exit(*navigator);
}

// Another program asks for the point list: the names of the current group's points reach it as a
// table after the map's own table of every point.
TEST_F(UserPointsTest, AnotherProgramReadsTheNamesOfTheListedGroup)
{
    StartOnTheMap(m_tree);
    m_tree.LayDemoUserData();
    auto navigator = Start();
    ASSERT_TRUE(navrun::LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    ChildProcess watch(navrun::kNavpeer, {"watch", "--register", "names"}, m_env);
    const auto all = watch.WaitForLine("point-names ", 60s);
    ASSERT_TRUE(all.has_value());
    EXPECT_NE(all->find("count=11 "), std::string::npos) << *all;

    Peer({"cmd", "menu-points"});
    const std::string listed = navrun::LogLine(*navigator, "{MenuManPoint} group 기본 points ", 60s);
    ASSERT_FALSE(listed.empty());
    const std::string count = listed.substr(listed.rfind(' ') + 1);
    const auto names = watch.WaitForLine("point-names ", 60s);
    ASSERT_TRUE(names.has_value());
    EXPECT_NE(names->find("units=32 count=" + count + " "), std::string::npos) << *names;
    EXPECT_NE(names->find("\"우리집\""), std::string::npos) << *names;
    EXPECT_EQ(names->find("\"민수네 집\""), std::string::npos) << "another group's point: " << *names;

    // The list's page down: the second page's row is on the screen at once (the demo's 기본 holds
    // seven points, six to a page).
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 16));
    PacedTap(kPageDown);
    const auto pageMatches = [](const RgbImage& shot) {
        return navrun::CompareWithReference(shot, "user-points-second-page", kFirstRow.left, kFirstRow.top,
                                            kFirstRow.right, kFirstRow.bottom);
    };
    EXPECT_EQ(pageMatches(navrun::ScreenshotWhen(*navigator, [&](const RgbImage& shot) { return pageMatches(shot).empty(); })),
              "");
    Exit(*navigator);
}

// A demo point is edited, filed into a group added on the way ("여행") and saved: the store moves
// it there, and another program asking for the point list receives 여행's names.
TEST_F(UserPointsTest, APointMovesToANewGroupAndAnotherProgramReadsTheNames)
{
    StartOnTheMap(m_tree);
    m_tree.LayDemoUserData();
    auto navigator = Start();
    ASSERT_TRUE(navrun::LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";

    Key(-15);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MenuManPoint} group 기본 points ", 60s));
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 16));
    PacedTap(kFourthEdit);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 20", 60s));
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 20));
    // The edited point's 삭제 asks first; 아니오 keeps it.
    PacedTap(kDelete);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MsgBox} [이촌식당]을(를)\\n삭제하시겠습니까?", 60s));
    const auto asking = [](const RgbImage& shot) { // the box's 예 drawn (ui/DESIGN.md role popup)
        return !shot.empty() && navrun::CountNear(shot, 250, 290, 390, 346, 0x26, 0x63, 0xA6) > 3000 &&
               navrun::CompareWithReference(shot, "point-delete", 0, 0, 800, 480, false).empty();
    };
    const RgbImage box = navrun::ScreenshotWhen(*navigator, asking);
    EXPECT_EQ(navrun::CompareWithReference(box, "point-delete", 0, 0, 800, 480), "");
    PacedTap(kNo);
    const auto closed = [&](const RgbImage& shot) { return !shot.empty() && Differing(box, shot, RECT{0, 0, 800, 480}) > 20000; };
    ASSERT_TRUE(closed(navrun::ScreenshotWhen(*navigator, closed))) << "the box stayed";
    PacedTap(kGroupChoice);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 18", 60s));
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 18));
    EXPECT_EQ(navrun::CompareWithReference(navrun::ScreenshotWhen(*navigator, navrun::MatchesReference("point-groups")),
                                           "point-groups", 0, 0, 800, 480),
              "");
    PacedTap(kAddGroup);
    for (POINT key : {kKeyIeung, kKeyYeo, kKeyHieut, kKeyAe, kKeyIeung})
        PacedTap(key);
    PacedTap(kFormConfirm);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MsgBox} 새로운 등록지 그룹이\\n추가되었습니다.", 60s));
    // The notice closes by itself; the group menu goes back to registration.
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} return 20", 60s));

    PacedTap(kSave);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MsgBox} 그룹을 변경하셨습니다.", 60s));
    PacedTap(kYes);
    const std::string stored = navrun::LogLine(*navigator, "{MenuRegPoint} stored ", 60s);
    ASSERT_NE(stored.find(" in 여행"), std::string::npos) << stored;
    const std::string name = stored.substr(stored.find("stored ") + 7, stored.find(" in 여행") - stored.find("stored ") - 7);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} leave 20", 60s));
    const std::filesystem::path folder = m_tree.UserData("MyPoint");
    ASSERT_TRUE(std::filesystem::exists(folder / "여행.mgf"));
    EXPECT_NE(Bytes(folder / "여행.mgf").find(Utf16Bytes(name)), std::string::npos) << name << " in 여행";
    EXPECT_EQ(Bytes(folder / "기본.mgf").find(Utf16Bytes(name)), std::string::npos) << name << " left 기본";

    ChildProcess watch(navrun::kNavpeer, {"watch", "--register", "names"}, m_env);
    ASSERT_TRUE(watch.WaitForLine("point-names ", 60s).has_value()) << "the map's table of every point";
    Peer({"cmd", "menu-points"});
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MenuManPoint} group 여행 points 1", 60s));
    const auto names = watch.WaitForLine("point-names ", 60s);
    ASSERT_TRUE(names.has_value());
    EXPECT_NE(names->find("units=32 count=1 "), std::string::npos) << *names;
    EXPECT_NE(names->find("\"" + name + "\""), std::string::npos) << *names;
    Exit(*navigator);
}

// The list beside its preview: a tapped row moves the preview to its point, the title bar is whole
// over the preview (no map between its buttons), and a page with fewer points than rows shows no
// destination button on its empty rows.
TEST_F(UserPointsTest, ATappedRowMovesThePreviewUnderAWholeTitleBar)
{
    StartOnTheMap(m_tree);
    m_tree.LayDemoUserData();
    auto navigator = Start();
    ASSERT_TRUE(navrun::LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    Peer({"cmd", "menu-points"});
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MenuManPoint} group 기본 points 7", 60s));
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 16));
    const RgbImage first = navrun::ScreenshotWhen(*navigator, [](const RgbImage& shot) { return !shot.empty(); });
    ASSERT_FALSE(first.empty());

    // The fourth row (이촌식당, a street away from 우리집 of the first row).
    PacedTap(POINT{100, 288});
    const auto moved = [&](const RgbImage& shot) { return !shot.empty() && Differing(first, shot, kPreview) > 2000; };
    const RgbImage tapped = navrun::ScreenshotWhen(*navigator, moved, 60s);
    ASSERT_TRUE(moved(tapped)) << "the preview stayed where it was";
    // The map's light ground nowhere between the title's buttons over the preview.
    for (int gap : {496, 596, 696, 796})
        EXPECT_EQ(navrun::CountNear(tapped, gap, 0, gap + 4, 48, 0xEC, 0xEC, 0xEC), 0) << "the map beside x " << gap;
    EXPECT_EQ(navrun::CompareWithReference(tapped, "user-points-title", 400, 0, 800, 48), "");

    // The second page holds one point: its five empty rows have no destination button (the
    // buttons' blue face, ui/DESIGN.md role popup).
    PacedTap(kPageDown);
    const auto noEmptyFlags = [](const RgbImage& shot) {
        return !shot.empty() && navrun::CountNear(shot, 344, 160, 392, 416, 0x26, 0x63, 0xA6) == 0 &&
               navrun::CountNear(shot, 344, 108, 392, 156, 0x26, 0x63, 0xA6) > 200;
    };
    EXPECT_TRUE(noEmptyFlags(navrun::ScreenshotWhen(*navigator, noEmptyFlags, 60s)))
        << "destination buttons on the empty rows";
    Exit(*navigator);
}

// A point of the list's second page edited: its group chosen again (the group menu stays stacked
// under registration) and the point deleted. After 예 the list is back without it; registration,
// and the group menu with it, is left and not shown again.
TEST_F(UserPointsTest, APointDeletedFromTheSecondPageLeavesForTheList)
{
    StartOnTheMap(m_tree);
    m_tree.LayDemoUserData();
    auto navigator = Start();
    ASSERT_TRUE(navrun::LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    Peer({"cmd", "menu-points"});
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MenuManPoint} group 기본 points 7", 60s));
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 16));
    PacedTap(kPageDown);
    // The second page: one row, the destination button of its first row only.
    const auto secondPage = [](const RgbImage& shot) {
        return !shot.empty() && navrun::CountNear(shot, 344, 160, 392, 416, 0x26, 0x63, 0xA6) == 0 &&
               navrun::CountNear(shot, 344, 108, 392, 156, 0x26, 0x63, 0xA6) > 200;
    };
    ASSERT_TRUE(secondPage(navrun::ScreenshotWhen(*navigator, secondPage, 60s))) << "the list never turned its page";

    PacedTap(kFirstEdit);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 20", 60s));
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 20));
    PacedTap(kGroupChoice);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 18", 60s));
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 18));
    PacedTap(kFirstGroup);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} return 20", 60s));

    PacedTap(kDelete);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MsgBox} [강변 산책로 입구]을(를)\\n삭제하시겠습니까?", 60s));
    const auto asking = [](const RgbImage& shot) { // the box's 예 drawn (ui/DESIGN.md role popup)
        return !shot.empty() && navrun::CountNear(shot, 250, 290, 390, 346, 0x26, 0x63, 0xA6) > 3000;
    };
    ASSERT_TRUE(asking(navrun::ScreenshotWhen(*navigator, asking, 60s))) << "the box never showed";
    PacedTap(kYes);

    // Registration is left and the list comes back, listing one point fewer.
    std::vector<std::string> menus;
    for (std::string line; (line = navrun::LogLine(*navigator, "{Menu} ", 60s)).find("return 16") == std::string::npos;) {
        ASSERT_FALSE(line.empty()) << "the list never came back";
        menus.push_back(line.substr(line.find("{Menu} ")));
        EXPECT_EQ(line.find("return 20"), std::string::npos) << "registration again";
    }
    EXPECT_NE(std::find(menus.begin(), menus.end(), "{Menu} leave 18 MENUID_POINT_GROUP"), menus.end())
        << "the group menu stays stacked";
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MenuManPoint} group 기본 points 6", 60s));
    // The list on the screen: its first row focused (ui/DESIGN.md, role key, selected frame) and a
    // destination button on each of its six rows.
    const auto listShown = [](const RgbImage& shot) {
        return !shot.empty() && navrun::CountNear(shot, 4, 108, 340, 156, 0x9F, 0xD8, 0xB8) > 1000 &&
               navrun::CountNear(shot, 344, 108, 392, 416, 0x26, 0x63, 0xA6) > 6 * 200;
    };
    EXPECT_TRUE(listShown(navrun::ScreenshotWhen(*navigator, listShown, 60s))) << "the list is not on the screen";
    Exit(*navigator);
}

// The path a driver takes most: a point of 기본 edited, filed into 친구 and saved; the list then
// shows 친구, where the same point is edited again and deleted. The files hold each point once in
// its group (기본's points of the same ids untouched), and another program's table of every point
// loses the deleted one.
TEST_F(UserPointsTest, APointMovedToAnotherGroupAndDeletedThere)
{
    // ui/MENU_REG_POINT.ui: the group popup's third row (친구, after 기본 and 사용자카메라);
    // ui/MENU_MAN_POINT.ui: the third row's edit button.
    constexpr POINT kThirdGroup{292, 200};
    constexpr POINT kThirdEdit{316, 236};
    auto navigator = StartOnThePointList();
    ASSERT_FALSE(HasFailure());
    PacedTap(kFourthEdit);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 20", 60s));
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 20));
    PacedTap(kGroupChoice);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 18", 60s));
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 18));
    PacedTap(kThirdGroup);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} return 20", 60s));
    PacedTap(kSave);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MsgBox} 그룹을 변경하셨습니다.", 60s));
    PacedTap(kYes);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MenuRegPoint} stored 이촌식당 in 친구", 60s));
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MenuManPoint} group 친구 points 3", 60s));
    // The list of 친구 on the screen: a destination button on its third row (ui/DESIGN.md role
    // popup), none on the fourth.
    const auto threeRows = [](const RgbImage& shot) {
        return !shot.empty() && navrun::CountNear(shot, 344, 212, 392, 260, 0x26, 0x63, 0xA6) > 200 &&
               navrun::CountNear(shot, 344, 264, 392, 312, 0x26, 0x63, 0xA6) == 0;
    };
    ASSERT_TRUE(threeRows(navrun::ScreenshotWhen(*navigator, threeRows, 60s))) << "the list of 친구 is not shown";
    PacedTap(kThirdEdit);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 20", 60s));
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 20));
    PacedTap(kDelete);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MsgBox} [이촌식당]을(를)\\n삭제하시겠습니까?", 60s));
    ASSERT_TRUE(BoxShown(*navigator)) << "the box never showed";
    PacedTap(kYes);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MenuManPoint} group 친구 points 2", 60s));

    const std::filesystem::path folder = m_tree.UserData("MyPoint");
    for (const char* kept : {"민수네 집", "동창회 식당"})
        EXPECT_NE(Bytes(folder / "친구.mgf").find(Utf16Bytes(kept)), std::string::npos) << kept;
    EXPECT_EQ(Bytes(folder / "친구.mgf").find(Utf16Bytes("이촌식당")), std::string::npos);
    EXPECT_EQ(Bytes(folder / "기본.mgf").find(Utf16Bytes("이촌식당")), std::string::npos);
    EXPECT_NE(Bytes(folder / "기본.mgf").find(Utf16Bytes("우리집")), std::string::npos);
    // The map's table of every point, asked for after the delete (whose reload was posted before
    // the list came back): ten of the demo's eleven points, the deleted one not among them.
    ChildProcess watch(navrun::kNavpeer, {"watch", "--register", "names"}, m_env);
    const auto names = watch.WaitForLine("point-names ", 60s);
    ASSERT_TRUE(names.has_value());
    EXPECT_NE(names->find("count=10 "), std::string::npos) << *names;
    EXPECT_EQ(names->find("\"이촌식당\""), std::string::npos) << *names;
    Exit(*navigator);
}

// A group deleted in the point list's group popup, the popup closed and the list left by back:
// another program asking for the map's points no longer gets the group's points.
TEST_F(UserPointsTest, ADeletedGroupLeavesTheNamesOtherProgramsGet)
{
    // ui/MENU_MAN_POINT.ui: the group list button, the popup's third row's delete (친구, after 기본
    // and 사용자카메라), the popup's close, the title's back.
    constexpr POINT kGroupList{72, 448}, kThirdDelete{540, 200}, kClose{616, 36}, kBack{448, 24};
    auto navigator = StartOnThePointList();
    ASSERT_FALSE(HasFailure());
    PacedTap(kGroupList);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 18", 60s));
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 18));
    PacedTap(kThirdDelete);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{MsgBox} [친구] 그룹을\\n삭제하시겠습니까?", 60s));
    ASSERT_TRUE(BoxShown(*navigator)) << "the box never showed";
    PacedTap(kYes);
    PacedTap(kClose);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} return 16", 60s));
    PacedTap(kBack);
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} leave 16", 60s));
    EXPECT_FALSE(std::filesystem::exists(m_tree.UserData("MyPoint") / "친구.mgf"));

    ChildProcess watch(navrun::kNavpeer, {"watch", "--register", "names"}, m_env);
    const auto names = watch.WaitForLine("point-names ", 60s);
    ASSERT_TRUE(names.has_value());
    EXPECT_NE(names->find("count=9 "), std::string::npos) << *names;
    for (const char* gone : {"\"민수네 집\"", "\"동창회 식당\""})
        EXPECT_EQ(names->find(gone), std::string::npos) << *names;
    Exit(*navigator);
}

} // namespace

} // namespace user_points_test
