// The main menu's small screens end to end through the real navigator: the companion program's
// notice (a one-button notice: the warning icon, the web address on a line of its own), the easy
// route screen and the program's exit question (the question icon). Each is compared with its
// reviewed reference picture (tests/data/screens).
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace main_menu_screens_test {

using namespace std::chrono_literals;

namespace {

// ui/MENU_MAIN.ui: the main menu's 쉬운길찾기, 차계부 and 종료 buttons; ui/MENU_COMMON_CONTROL.ui:
// the message box (group 4), its single button and its icon's box; ui/pictures.ui: the icons'
// discs (question blue, warning amber).
constexpr POINT kEasyRoute{86, 274}, kCompanion{389, 274}, kExit{80, 427};
// ui/MENU_EASYMODE.ui: the title bar's main-menu button.
constexpr POINT kEasyMenuButton{748, 24};
constexpr RECT kBox{160, 120, 640, 360};
constexpr POINT kSingleButton{400, 318};
constexpr RECT kIcon{176, 182, 224, 230};
constexpr int kQuestion[3] = {0x30, 0xA0, 0xE0}, kWarning[3] = {0xE0, 0x90, 0x00};

class MainMenuScreensRun : public navrun::NavigatorRun {
protected:
    long IconPixels(const RgbImage& s, const int (&rgb)[3])
    {
        return s.empty() ? 0 : navrun::CountNear(s, kIcon.left, kIcon.top, kIcon.right, kIcon.bottom, rgb[0], rgb[1], rgb[2]);
    }
};

TEST_F(MainMenuScreensRun, TheCompanionNoticeTheEasyRouteAndTheExitQuestion)
{
    StartOnTheMap(m_tree);
    auto listener = Listen();
    auto navigator = Start();
    ASSERT_TRUE(navrun::WaitForBroadcast(*listener, 1052, 60s)) << "the start-up never finished";
    ASSERT_TRUE(navrun::LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    Key(-14);
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 0)) << "the main menu";

    // A notice with one button shows the warning icon, not the question's, even as the first box.
    ASSERT_FALSE(TapForLine(*navigator, kCompanion.x, kCompanion.y, "{MsgBox} 차계부 프로그램이 없습니다.").empty());
    const RgbImage notice = navrun::ScreenshotWhen(
        *navigator, [&](const RgbImage& s) { return IconPixels(s, kWarning) + IconPixels(s, kQuestion) > 300; });
    EXPECT_GT(IconPixels(notice, kWarning), 300) << "the warning icon";
    EXPECT_EQ(IconPixels(notice, kQuestion), 0) << "no question icon";
    EXPECT_EQ(navrun::CompareWithReference(notice, "notice-companion", kBox.left, kBox.top, kBox.right, kBox.bottom), "");
    HandPace();
    Tap(kSingleButton.x, kSingleButton.y);
    const RgbImage closed = navrun::ScreenshotWhen(*navigator, [&](const RgbImage& s) { return IconPixels(s, kWarning) == 0; });
    ASSERT_EQ(IconPixels(closed, kWarning), 0) << "the notice closed";

    ASSERT_FALSE(TapForLine(*navigator, kEasyRoute.x, kEasyRoute.y, "{Menu} enter 15").empty());
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 15));
    const RgbImage easy = navrun::Screenshot(*navigator);
    EXPECT_EQ(navrun::CompareWithReference(easy, "easy-route", 0, 0, 800, 480), "");
    // Its title bar's menu button: the main menu again.
    ASSERT_FALSE(TapForLine(*navigator, kEasyMenuButton.x, kEasyMenuButton.y, "{Menu} enter 0").empty());
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 0)) << "the main menu again";

    // The exit question: the question icon; its negative button keeps the program running.
    ASSERT_FALSE(TapForLine(*navigator, kExit.x, kExit.y, "{MsgBox} 프로그램을 종료하시겠습니까?").empty());
    const RgbImage question = navrun::ScreenshotWhen(
        *navigator, [&](const RgbImage& s) { return IconPixels(s, kQuestion) > 300; });
    EXPECT_GT(IconPixels(question, kQuestion), 300) << "the question icon";
    EXPECT_EQ(IconPixels(question, kWarning), 0);
    EXPECT_EQ(navrun::CompareWithReference(question, "exit-question", kBox.left, kBox.top, kBox.right, kBox.bottom), "");
    Exit(*navigator);
}

} // namespace

} // namespace main_menu_screens_test
