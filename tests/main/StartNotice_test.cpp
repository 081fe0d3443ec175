// The start notice as the driver sees it after start-up, through the real executable on the demo
// data: with the notice-picture switch set, the right half of the notice shows a picture of
// Korea6.gib, the next one on each run, and the settings file keeps which comes next. A menu that
// another program opens while the notice shows is the first screen once it closes, and takes taps.
#include "base/ProfileLayout.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using navrun::NavigatorRun;

// The colours of the demo data's three notice pictures (mkdemo), 0xRRGGBB.
constexpr std::uint32_t kPictureColours[3] = {0xC83C28, 0x28A046, 0x3C50C8};

bool Near(std::uint32_t a, std::uint32_t b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 12)
            return false;
    return true;
}

class StartNoticeTest : public NavigatorRun {
protected:
    StartNoticeTest()
    {
        // The settings file with the notice-picture switch on, as the settings menu would save it.
        WriteSettings(m_tree, [](CProfile& profile) { profile.Byte(PS_FUNCTION, 15) = 1; });
    }
    std::vector<std::uint8_t> Settings() const
    {
        std::ifstream in(m_tree.UserData("Pelu_config2.bin"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Runs the navigator until its notice shows a picture in the right half; the index of the
    // picture (-1 none), with the screen's column left of it checked to be the notice's own.
    int ShownPicture()
    {
        // The screenshot lines come on standard error, taken into the pipe.
        auto started = Start();
        ChildProcess& navigator = *started;
        // A screenshot request before the program has installed its handler would end it.
        EXPECT_TRUE(WaitForWindow()) << "the navigator's window never answered";
        int shown = -1;
        for (const auto until = std::chrono::steady_clock::now() + 2min; shown < 0 && std::chrono::steady_clock::now() < until;) {
            std::this_thread::sleep_for(500ms); // polls the notice for its picture
            navigator.Signal(SIGUSR1);
            const auto line = navigator.WaitForLine("screenshot: ", 10s);
            RgbImage image;
            std::string error;
            if (!line || !image.ReadPng(line->substr(12), &error) || image.width() != 800)
                continue;
            for (int k = 0; k < 3; ++k)
                if (Near(image.At(400, 100), kPictureColours[k]) && Near(image.At(799, 470), kPictureColours[k]) &&
                    !Near(image.At(399, 100), kPictureColours[k]))
                    shown = k;
        }
        Exit(navigator);
        return shown;
    }
};

TEST_F(StartNoticeTest, EachRunShowsTheNextPictureAndKeepsTheTurn)
{
    constexpr std::size_t kRotation = kProfileSections[PS_MISC].fileOffset + 69;
    EXPECT_EQ(ShownPicture(), 0) << "the first picture right of x = 400";
    std::vector<std::uint8_t> settings = Settings();
    ASSERT_GT(settings.size(), kRotation);
    EXPECT_EQ(settings[kRotation], 1);

    EXPECT_EQ(ShownPicture(), 1) << "the second run shows the next picture";
    settings = Settings();
    ASSERT_GT(settings.size(), kRotation);
    EXPECT_EQ(settings[kRotation], 2);
}

// The notice tells the driver what it is for and how it closes, in words the picture carries: over
// the whole screen by default, in the left half when a picture of the data set fills the right (a
// safety pictogram, not a bare block of colour).
class StartNoticeWordsTest : public NavigatorRun {};

TEST_F(StartNoticeWordsTest, TheNoticeCarriesItsWordsWithAndWithoutAPicture)
{
    const struct {
        BYTE pictureSwitch;
        const char* reference;
        int right;             // of the rectangle compared: the words' part of the screen
        std::uint32_t ground;  // the notice's own ground, bg_agree_full or bg_agree (ui/MapMenu.ui)
        const char* picture;   // the data set's first picture in the right half (a safety pictogram)
    } kCases[] = {{0, "start-notice", 800, 0x24405E, nullptr},
                  {1, "start-notice-picture", 400, 0x1E3048, "start-notice-picture-right"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.reference);
        WriteSettings(m_tree, [&](CProfile& profile) { profile.Byte(PS_FUNCTION, 15) = c.pictureSwitch; });
        auto listener = Listen();
        auto navigator = Start();
        ASSERT_TRUE(navrun::WaitForBroadcast(*listener, 1052, 60s)) << "the start-up's end, the notice up";
        // The notice's ground below its words, and white words on it.
        const auto notice = [&](const RgbImage& shot) {
            return shot.At(200, 470) == c.ground && navrun::Count(shot, 0, 40, c.right, 480, 0xFFFFFF) > 2000;
        };
        const RgbImage shot = navrun::ScreenshotWhen(*navigator, notice, 60s);
        ASSERT_TRUE(notice(shot)) << "no notice with words on the screen";
        EXPECT_EQ(navrun::CompareWithReference(shot, c.reference, 0, 0, c.right, 480), "");
        if (c.picture) {
            EXPECT_EQ(navrun::CompareWithReference(shot, c.picture, 400, 0, 800, 480), "");
        }
        Exit(*navigator);
    }
}

// The traffic hub, opened by another program's menu command while the notice shows, is there when
// the notice closes: its first tap (the settings tab, ui/MENU_MAIN.ui) opens the settings hub.
using StartNoticeMenuTest = NavigatorRun; // the notice as it comes by default (no picture)

TEST_F(StartNoticeMenuTest, AMenuOpenedDuringTheNoticeTakesItsFirstTapOnceItCloses)
{
    StartOnTheMap(m_tree);
    std::ofstream(m_tree.Program("registry.txt"))
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
    auto listener = Listen();
    auto navigator = Start();
    ASSERT_TRUE(navrun::WaitForBroadcast(*listener, 1052, 60s)) << "the start-up's end, the notice up";
    EXPECT_EQ(Peer({"cmd", "menu-traffic"}), "result=1\n");
    ASSERT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 27 MENUID_TRAFFIC_MAIN", 60s));
    ASSERT_TRUE(navrun::WaitForBroadcast(*listener, 1015, 180s)) << "the notice closed";
    ASSERT_TRUE(navrun::MenuDrawn(*navigator, 27)) << "the hub on the screen";
    HandPace();
    Tap(80, 430);
    EXPECT_TRUE(navrun::LogShows(*navigator, "{Menu} enter 37 MENUID_SETUP_MAIN", 60s)) << "the first tap on the hub";
    Exit(*navigator);
}

} // namespace
