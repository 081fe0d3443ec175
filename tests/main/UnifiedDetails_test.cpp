// What a unified result shows beyond its row, end to end through the real navigator over the demo
// data: the place information of a theme place with its four photos, the large picture and the
// audio guide (tour mode on), and a course badge whose course point becomes the goal.
#include "base/ProfileLayout.h"
#include "SearchScreens.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace unified_details_test {

using namespace std::chrono_literals;

namespace {

using namespace navrun;
// The Hangul keys (consonants 0-18, then the vowels from ㅏ) and the search button.
using search_screens::HangulKey;
using search_screens::kSearch;

// ui/MENU_SEARCH_UNITY.ui: the theme tab (group 9 object 3); the first row's cells (group 10: the
// first cell after the destination at 288-336).
constexpr std::pair<int, int> kThemeTab{257, 132};
constexpr std::pair<int, int> kFirstRowCell{312, 189};
// ui/MENU_COMMON_CONTROL.ui group 0: the audio button (4) and back (6); the large picture (9) and
// the four slots (10-13).
constexpr std::pair<int, int> kAudioButton{710, 216};
constexpr std::pair<int, int> kPageBack{710, 444};
// The course list (group 16): the destination cell of its first point (row 1).
constexpr std::pair<int, int> kFirstPointGoal{412, 241};

constexpr int kV = 19; // the first vowel key
// "남산식당": the demo's one place of that name, a restaurant of the food theme with four photos.
const std::vector<int> kThemePlace = {2, kV + 0, 6, 9, kV + 0, 2, 9, kV + 13, 0, 3, kV + 0, 11};
// "한강공원": the demo's park with a driving course of six points.
const std::vector<int> kCoursePark = {18, kV + 0, 2, 0, kV + 0, 11, 0, kV + 4, 11, 11, kV + 6, kV + 2, 2};

class UnifiedDetails : public NavigatorRun {
protected:
    UnifiedDetails()
    {
        StartOnTheMap(m_tree, [](CProfile& profile) {
            const int mode = static_cast<int>(profile.GetU32(PS_GUIDE, GUIDE_MODE));
            profile.VoiceBlock(mode)[VOICE_TOURIST_MODE] = 1;
        });
    }
    // The search key, the keyword typed key by key, the search: the results listed.
    void Search(ChildProcess& navigator, const std::vector<int>& keys)
    {
        Key(-29);
        ASSERT_TRUE(LogShows(navigator, "{Menu} enter 13", 60s));
        std::vector<std::pair<int, int>> taps;
        for (int k : keys)
            taps.push_back(HangulKey(k));
        ASSERT_TRUE(TypeKeys(navigator, taps));
        ASSERT_FALSE(LogLine(navigator, "{MenuSearchUnityInput} count ", 60s).empty());
        Tap(kSearch.first, kSearch.second);
        ASSERT_TRUE(LogShows(navigator, "{Menu} enter 14", 60s));
        ASSERT_TRUE(LogShows(navigator, ">> DrawGetvars!", 60s));
    }
};

TEST_F(UnifiedDetails, ThemePlaceInformationAndAudio)
{
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    ASSERT_NO_FATAL_FAILURE(Search(*navigator, kThemePlace));
    ASSERT_FALSE(TapForLine(*navigator, kThemeTab.first, kThemeTab.second, "{MenuSearchUnity} view 3").empty());

    ASSERT_FALSE(
        TapForLine(*navigator, kFirstRowCell.first, kFirstRowCell.second, "{MenuSearchUnity} view 6").empty());
    ASSERT_TRUE(LogShows(*navigator, "{MenuSearchUnity} photos 4", 60s));
    // The demo's photos: a sky of one colour over the ground, (220 - 40k, 180, 120 + 40k) for photo
    // k in its 24-bit pixel order, which is blue first: photo k in slot k and photo 0 large.
    auto sky = [](const RgbImage& shot, int x, int y, int w, int h, int k) {
        return CountNear(shot, x, y, x + w, y + h, 120 + 40 * k, 180, 220 - 40 * k) +
               CountNear(shot, x, y, x + w, y + h, 220 - 40 * k, 180, 120 + 40 * k);
    };
    const RgbImage page = ScreenshotWhen(*navigator, [&sky](const RgbImage& shot) {
        return sky(shot, 20, 60, 240, 50, 0) > 4000;
    });
    EXPECT_GT(sky(page, 20, 60, 240, 50, 0), 4000) << "the large picture";
    const int slots[4][2] = {{272, 60}, {384, 60}, {272, 148}, {384, 148}};
    for (int k = 0; k < 4; ++k)
        EXPECT_GT(sky(page, slots[k][0], slots[k][1], 104, 36, k), 800) << "slot " << k;

    ASSERT_FALSE(TapForLine(*navigator, kAudioButton.first, kAudioButton.second, "{Voice} poi audio play").empty());
    HandPace();
    Tap(kAudioButton.first, kAudioButton.second);
    ASSERT_TRUE(LogShows(*navigator, "{Voice} poi audio stop", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kPageBack.first, kPageBack.second, "{MenuSearchUnity} view 3").empty());
}

TEST_F(UnifiedDetails, CourseBadgeToGoal)
{
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    ASSERT_NO_FATAL_FAILURE(Search(*navigator, kCoursePark));
    // The park's row carries the course badge alone, in the first cell after the destination.
    ASSERT_FALSE(
        TapForLine(*navigator, kFirstRowCell.first, kFirstRowCell.second, "{MenuSearchUnity} view 7").empty());
    ASSERT_TRUE(LogShows(*navigator, "{MenuSearchUnity} course row 0 코스 지점 1", 60s));
    HandPace();
    Tap(kFirstPointGoal.first, kFirstPointGoal.second);
    ASSERT_TRUE(LogShows(*navigator, "CMD_SET_DESTINATION : goal set", 60s));
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s)) << "the route to the course point";
}

} // namespace

} // namespace unified_details_test
