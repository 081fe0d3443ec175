// Texts over the map read at a glance: the real navigator drives the demo route (east along
// 용산로6길 past the road works, left onto 백범로 and its speed camera) in simulation over the light
// day map. Screenshots while the camera is announced and when the left turn's image is loaded
// show the camera's distance, the speedometer and the turn mode's direction text, each on its dark
// plate (ui/DESIGN.md): the contrast of the text's colour against the commonest other colour of
// the box the text spans is at least 4.5:1 (WCAG 2). The direction band and the speedometer are the
// reviewed pictures.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace map_text_contrast_test {

using namespace std::chrono_literals;

namespace {

using namespace navrun;

// WCAG 2: the relative luminance of a colour 0xRRGGBB and the contrast of two.
double Luminance(std::uint32_t c)
{
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(Channel(c, 16)) + 0.7152 * linear(Channel(c, 8)) + 0.0722 * linear(Channel(c, 0));
}

double Contrast(std::uint32_t a, std::uint32_t b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a text of colour `text` inside the rectangle lies on: the commonest other colour of the box
// its pixels span (an outline or anti-aliased edge is a thin line beside the ground behind it); no
// ground when the rectangle holds none of the text's pixels.
struct Ground {
    long textPixels = 0;
    std::uint32_t colour = 0;
    double contrast = 0;
};

Ground GroundOf(const RgbImage& shot, const RECT& r, std::uint32_t text)
{
    Ground g;
    RECT ink{r.right, r.bottom, r.left, r.top};
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (shot.At(x, y) == text) {
                ++g.textPixels;
                ink.left = std::min<LONG>(ink.left, x);
                ink.right = std::max<LONG>(ink.right, x + 1);
                ink.top = std::min<LONG>(ink.top, y);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
    std::map<std::uint32_t, long> behind;
    for (int y = ink.top; y < ink.bottom; ++y)
        for (int x = ink.left; x < ink.right; ++x)
            if (shot.At(x, y) != text)
                ++behind[shot.At(x, y)];
    long most = 0;
    for (const auto& [colour, n] : behind)
        if (n > most)
            most = n, g.colour = colour;
    if (g.textPixels > 0 && most > 0)
        g.contrast = Contrast(text, g.colour);
    return g;
}

// The box of the pixels of one colour within rows top - bottom - 1 across the screen; empty when none.
RECT BoxOf(const RgbImage& shot, int top, int bottom, std::uint32_t colour)
{
    RECT box{800, bottom, 0, top};
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.At(x, y) == colour) {
                box.left = std::min<LONG>(box.left, x);
                box.right = std::max<LONG>(box.right, x + 1);
                box.top = std::min<LONG>(box.top, y);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box.right > box.left ? box : RECT{};
}

constexpr std::uint32_t kWhite = 0xFFFFFF, kSpeedYellow = 0xF0C020;
// MapMenu 0:14 (the alert's distance digits) and 11:22 with the direction icon 11:17 and its band
// (ui/MapMenu.ui).
constexpr RECT kAlertDistance{584, 124, 660, 146};
constexpr RECT kDirectionLine{0, 266, 300, 304};

class MapTextContrastRun : public NavigatorRun {};

TEST_F(MapTextContrastRun, TextsOverTheLightMapLieOnTheirPlates)
{
    // The map first (day, the light map), with traffic information: the camera is announced.
    StartOnTheMap(m_tree);
    std::ofstream(m_tree.Program("registry.txt"))
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
    // About 650 m east, a left turn onto 백범로 past its speed camera, to the goal.
    auto navigator = Start({"--drive", "45697537,13509106,45700352,13510566", "--exit-after-drive"});
    ASSERT_TRUE(navigator->running());
    const auto cameraShown = [](const RgbImage& s) {
        return CountIf(s, 597, 56, 661, 120, [](std::uint32_t c) { return Channel(c, 16) > 150 && Channel(c, 8) < 90; }) >
                   1500 &&
               Count(s, kAlertDistance.left, kAlertDistance.top, kAlertDistance.right, kAlertDistance.bottom, kWhite) > 30;
    };
    const auto directionShown = [](const RgbImage& s) {
        return Count(s, kDirectionLine.left, kDirectionLine.top, kDirectionLine.right, kDirectionLine.bottom, kWhite) > 200;
    };
    const DriveLog d = FollowDrive(*navigator, {"음성안내: 전방에 과속 단속 카메라가 있습니다", "{RGDataViewer} SetMugTurnIcon : r6"},
                                   5min, 60s, {}, {cameraShown, directionShown});
    ASSERT_TRUE(d.fired[0] && d.fired[1]) << "the camera's announcement and the left turn";
    ASSERT_EQ(d.shots.size(), 2u);
    EXPECT_EQ(navigator->Wait(60s), 0);

    // The camera's distance, white digits.
    const RgbImage& camera = d.shots[0];
    ASSERT_TRUE(cameraShown(camera)) << "the camera's alert with its distance";
    const Ground distance = GroundOf(camera, kAlertDistance, kWhite);
    std::printf("camera distance: %ld text pixels on %06X, contrast %.2f\n", distance.textPixels,
                static_cast<unsigned>(distance.colour), distance.contrast);
    EXPECT_GE(distance.contrast, 4.5) << "the camera's distance";

    // The speedometer's yellow digits, wherever the layout put them (left of the car).
    const RECT speed = BoxOf(camera, 300, 420, kSpeedYellow);
    ASSERT_GT(speed.right, speed.left) << "the speedometer";
    const Ground speedGround = GroundOf(camera, speed, kSpeedYellow);
    std::printf("speedometer: %ld text pixels on %06X, contrast %.2f\n", speedGround.textPixels,
                static_cast<unsigned>(speedGround.colour), speedGround.contrast);
    EXPECT_GE(speedGround.contrast, 4.5) << "the speedometer";
    // The simulated drive's speed (200 km/h) on its plate, as reviewed.
    EXPECT_EQ(CompareWithReference(camera, "map-speedometer", speed.left - 2, speed.top - 2, speed.right + 2,
                                   speed.bottom + 2),
              "");

    // In turn mode the direction text ("백범로 방면, 용산로8길 ..") on its band below the panel.
    const RgbImage& turn = d.shots[1];
    ASSERT_TRUE(directionShown(turn)) << "the direction text";
    const Ground direction = GroundOf(turn, kDirectionLine, kWhite);
    std::printf("direction text: %ld text pixels on %06X, contrast %.2f\n", direction.textPixels,
                static_cast<unsigned>(direction.colour), direction.contrast);
    EXPECT_GE(direction.contrast, 4.5) << "the direction text";
    EXPECT_EQ(CompareWithReference(turn, "turn-direction", kDirectionLine.left, kDirectionLine.top,
                                   kDirectionLine.right, kDirectionLine.bottom),
              "");
}

} // namespace

} // namespace map_text_contrast_test
