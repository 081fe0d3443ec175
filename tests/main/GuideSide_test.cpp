// The guidance panels on the right ("안내화면배치" 우) end to end: the real navigator, headless on a
// temporary device tree, starts with the setting saved and drives a demo route in simulation with
// guidance. The turn panel stands on the right with its arrow and distance on its own ground (the
// distance before its unit), clear of the speed camera's box and the map keys on the left; in turn
// mode the turn's arrow and distance likewise; the simulation panel along the bottom keeps its keys
// in their order and the driven part on its track, as with the panels on the left.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace std::chrono_literals;

namespace {

using namespace navrun;

constexpr std::uint32_t kPanel = 0x16324E, kWhite = 0xFFFFFF;
constexpr DWORD kScreenGuideLayout = 53; // "안내화면배치": 1 the panels on the right

// The driven part of the simulation's progress bar (orange) and its track.
bool DrivenFromTheTrackStart(const RgbImage& s)
{
    return CountNear(s, 240, 450, 250, 462, 0xFF, 0x98, 0x00) + CountNear(s, 240, 450, 250, 462, 0xFF, 0x90, 0x00) > 20;
}

class GuideSideRun : public NavigatorRun {};

TEST_F(GuideSideRun, PanelsOnTheRightReadInOrder)
{
    StartOnTheMap(m_tree, [](CProfile& profile) { profile.Byte(PS_SCREEN, kScreenGuideLayout) = 1; });
    // About 650 m east, a left turn, about 450 m north to the goal.
    auto navigator = Start({"--drive", "45697537,13509106,45700352,13510566", "--exit-after-drive"});
    ASSERT_TRUE(navigator->running());
    // The full panel on the right: its ground, the distance's white digits left of the unit, the
    // small arrow at the panel's right end.
    const auto fullPanel = [](const RgbImage& s) {
        return Count(s, 500, 48, 800, 150, kPanel) > 15000 && Count(s, 612, 64, 692, 94, kWhite) > 60;
    };
    // Turn mode on the right: the turn's ground, its arrow and the distance's digits under it.
    const auto turnMode = [](const RgbImage& s) {
        return Count(s, 590, 48, 800, 266, kPanel) > 20000 && Count(s, 608, 194, 738, 234, kWhite) > 60;
    };
    const DriveLog d = FollowDrive(
        *navigator, {"안내 상태 0, 다음 안내 6 (5", "{RGDataViewer} SetMugTurnIcon : r6"}, 3min, 60s,
        [](const std::string&, const DriveLog& sofar) { return sofar.shots.size() < 2; }, {fullPanel, turnMode});
    ASSERT_EQ(d.shots.size(), 2u) << "screenshots of the full panel and of turn mode";
    Exit(*navigator);

    const RgbImage& full = d.shots[0];
    ASSERT_TRUE(fullPanel(full)) << "the full panel on the right with its distance";
    // Nothing of the panel on the left half, over the map keys and the speed camera's box.
    EXPECT_EQ(Count(full, 0, 48, 400, 300, kPanel), 0) << "the panel's colour on the map's side";
    // The unit's box right after the figures, the arrow at the panel's right end, the road's name
    // below them (the figures, which follow the car, left out of the picture).
    EXPECT_EQ(CompareWithReference(full, "guide-right-panel", 692, 48, 800, 150), "");
    EXPECT_EQ(CompareWithReference(full, "guide-right-name", 500, 100, 800, 150), "");

    const RgbImage& turn = d.shots[1];
    ASSERT_TRUE(turnMode(turn)) << "turn mode on the right with its distance";
    EXPECT_EQ(Count(turn, 0, 48, 400, 300, kPanel), 0) << "the panel's colour on the map's side";
    // The turn's ground and arrow (the digits below left out), as on the left but on the right.
    EXPECT_EQ(CompareWithReference(turn, "guide-right-turn", 590, 48, 800, 192), "");
    // The unit after the figures: the unit's box right of the digits' box, on the panel's ground.
    const auto light = [](std::uint32_t c) { return Channel(c, 16) > 0xB0 && Channel(c, 8) > 0xB0 && Channel(c, 0) > 0xB0; };
    EXPECT_GT(CountIf(turn, 740, 200, 780, 226, light), 10) << "the unit after the figures";
    EXPECT_EQ(CountIf(turn, 592, 194, 606, 234, light), 0) << "nothing before the figures";
    // The simulation panel as with the panels on the left: slower, stop, pause, faster from the
    // left, the option and fold on the right, the driven part from the track's start.
    EXPECT_EQ(CompareWithReference(turn, "own-simulation-controls", 0, 432, 240, 480), "");
    EXPECT_EQ(CompareWithReference(turn, "own-simulation-buttons", 676, 432, 800, 480), "");
    EXPECT_TRUE(DrivenFromTheTrackStart(turn)) << "the driven part on its track";
}

} // namespace
