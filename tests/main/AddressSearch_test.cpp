// The address search end to end through the real navigator: the address key opens it; taps choose
// a province, a district and a 동 of the demo data, the keypad types a lot number, the search
// lists the nearest lots and a row's destination cell makes it the goal; in the road-name scheme a
// road typed by its initials is listed, a building number gives its row and a missing one the
// nearest numbers.
#include "SearchScreens.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

namespace {

using namespace navrun;

// ui/MENU_SEARCH_ADDR.ui: the province buttons five to a row of 156 px from (16, 104), rows 72 px
// apart; the level rows two columns of six from (8, 150), 46 px apart; the keypad's digits three to
// a row of 130 px from (20, 208), rows 66 px apart (0 below 2), the dash right of 0, the search key;
// the tools row.
std::pair<int, int> Province(int i) { return {16 + 156 * (i % 5) + 74, 104 + 72 * (i / 5) + 32}; }
std::pair<int, int> LevelRow(int row) { return {8 + 396 * (row / 6) + 194, 150 + 46 * (row % 6) + 22}; }
// The names on the first two level rows.
constexpr PixelRect kLevelRows{8, 150, 200, 240};
// The preview beside the results below the breadcrumb (ui/MENU_COMMON_CONTROL.ui group 3) and
// its 바로안내.
constexpr PixelRect kPreview{440, 150, 800, 480};
constexpr std::pair<int, int> kPreviewGo{530, 450};
// The similarity caption of the results (group 9 object 1).
constexpr PixelRect kCaption{8, 52, 432, 98};
std::pair<int, int> Digit(int d)
{
    return d == 0 ? std::pair{212, 436} : std::pair{20 + 130 * ((d - 1) % 3) + 62, 208 + 66 * ((d - 1) / 3) + 30};
}
constexpr std::pair<int, int> kDash{342, 436}, kClear{508, 238}, kSearch{692, 336};
std::pair<int, int> NameRow(int row) { return {400, 150 + 46 * row + 22}; }
constexpr std::pair<int, int> kScheme{108, 440}, kByName{492, 440}, kBack{448, 24};
// The name entry's Hangul keys (as the unified search's) and its search key.
using search_screens::HangulKey;
constexpr std::pair<int, int> kNameSearch{712, 446};

class AddressSearch : public NavigatorRun {
protected:
    AddressSearch() { StartOnTheMap(m_tree); }
    // Types on the screen's keypad or keyboard, key by key as the screen takes them.
    void Taps(ChildProcess& navigator, const std::vector<std::pair<int, int>>& keys)
    {
        EXPECT_TRUE(TypeKeys(navigator, keys));
    }
};

TEST_F(AddressSearch, LotNumberToGoal)
{
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    Key(-30);
    ASSERT_TRUE(MenuDrawn(*navigator, 6));
    // The provinces, each name whole on its button, and the tools row below them.
    search_screens::ExpectScreen(*navigator, "address-provinces", RECT{0, 48, 800, 480});
    ASSERT_FALSE(TapForLine(*navigator, Province(0).first, Province(0).second, "{MenuSearchAddr} step 1 서울특별시").empty());
    // The districts of 서울 (마포구, 용산구) are on their rows as soon as they are listed.
    const RgbImage districts = ScreenshotWhen(*navigator, [](const RgbImage& shot) {
        return CompareWithReference(shot, "address-districts", kLevelRows.left, kLevelRows.top, kLevelRows.right,
                                    kLevelRows.bottom)
            .empty();
    });
    EXPECT_EQ(CompareWithReference(districts, "address-districts", kLevelRows.left, kLevelRows.top, kLevelRows.right,
                                   kLevelRows.bottom),
              "");
    ASSERT_FALSE(TapForLine(*navigator, LevelRow(1).first, LevelRow(1).second, "{MenuSearchAddr} step 2 용산구").empty());
    ASSERT_FALSE(TapForLine(*navigator, LevelRow(3).first, LevelRow(3).second, "{MenuSearchAddr} step 4 한강로동").empty());
    // The lot-number pad: every digit, the dash and the search key with its caption.
    search_screens::ExpectScreen(*navigator, "address-lot-pad", RECT{0, 48, 800, 480});

    // 123-4 typed; no lot of that number exists, so the nearest general lots come.
    Taps(*navigator, {Digit(1), Digit(2), Digit(3), kDash, Digit(4)});
    HandPace();
    Tap(kSearch.first, kSearch.second);
    const std::string row = LogLine(*navigator, "{MenuSearchAddr} row 0 [일반] 4", 60s);
    ASSERT_FALSE(row.empty()) << "the nearest lots of 123-4";
    ASSERT_FALSE(LogLine(*navigator, "{MenuSearchAddr} caption 유사지번", 60s).empty());
    ASSERT_FALSE(LogLine(*navigator, "{MenuSearchAddr} step 5 123-4", 60s).empty());
    // The screen says so: the caption's light letters on the dark band above the breadcrumb (it
    // was written under the breadcrumb, where nothing of it showed).
    const auto captionShown = [](const RgbImage& shot) {
        return CountIf(shot, kCaption.left, kCaption.top, kCaption.right, kCaption.bottom, [](std::uint32_t c) {
                   return Channel(c, 16) > 200 && Channel(c, 8) > 200 && Channel(c, 0) > 200;
               }) > 60;
    };
    EXPECT_TRUE(captionShown(ScreenshotWhen(*navigator, captionShown))) << "no 유사지번 on the screen";
    // The rows, and beside them the map at the first row's lot with its pin.
    const auto previewMatches = [](const RgbImage& shot) {
        return CompareWithReference(shot, "address-results-preview", kPreview.left, kPreview.top, kPreview.right,
                                    kPreview.bottom);
    };
    // The first row focused (the selection's light green), the second a plain light row.
    const auto focusedRow = [](const RgbImage& shot, int row) {
        return CountNear(shot, 0, 150 + 46 * row, 384, 194 + 46 * row, 0xC4, 0xDA, 0xD5) > 2000;
    };
    const auto plainRow = [](const RgbImage& shot, int row) {
        return CountNear(shot, 0, 150 + 46 * row, 384, 194 + 46 * row, 0xEE, 0xF2, 0xF6) > 2000;
    };
    const RgbImage results = ScreenshotWhen(*navigator, [&](const RgbImage& shot) {
        return focusedRow(shot, 0) && plainRow(shot, 1) && previewMatches(shot).empty();
    });
    EXPECT_TRUE(focusedRow(results, 0)) << "the first row is drawn focused";
    EXPECT_TRUE(plainRow(results, 1)) << "the second row is drawn";
    EXPECT_EQ(previewMatches(results), "");
    search_screens::ExpectScreen(*navigator, "address-results", RECT{0, 148, 440, 380});
    // The caption, the breadcrumb below it (the four names chosen, no blank fifth button) and, at
    // the row's right end, the preview's zoom-in button and the scale below it, uncovered.
    search_screens::ExpectScreen(*navigator, "address-results-crumbs", RECT{0, 48, 800, 148});

    // The second row tapped takes the focus and the preview: the map beside it moves to its lot
    // (it stayed, and no row was drawn focused).
    HandPace();
    const std::string tapped = TapForLine(*navigator, 192, 218, "{MenuSearchAddr} row 1 서울특별시");
    ASSERT_FALSE(tapped.empty());
    const std::string lot = tapped.substr(tapped.rfind(' ') + 1);
    const auto followed = [&](const RgbImage& shot) {
        return focusedRow(shot, 1) && plainRow(shot, 0) && results.DifferencesInside(shot, kPreview) > 500;
    };
    const RgbImage chosen = ScreenshotWhen(*navigator, followed);
    EXPECT_TRUE(focusedRow(chosen, 1)) << "the tapped row focused";
    EXPECT_TRUE(plainRow(chosen, 0)) << "the first row no longer";
    EXPECT_GT(results.DifferencesInside(chosen, kPreview), 500) << "the preview follows";

    // The preview's 바로안내 drives to that lot (it used to take the place selected before the
    // search, or none: a route of a metre from the car, or a refusal as too far).
    ASSERT_FALSE(TapForLine(*navigator, kPreviewGo.first, kPreviewGo.second, "{Menu} leave 6").empty());
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s));
    EXPECT_NE(Peer({"query", "goal-name"}).find("한강로동 " + lot), std::string::npos) << lot;
    Exit(*navigator);
}

TEST_F(AddressSearch, RoadNameAndSimilarNumber)
{
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    Key(-30);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 6", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kScheme.first, kScheme.second, "{MenuSearchAddr} scheme 1").empty());
    ASSERT_FALSE(TapForLine(*navigator, kByName.first, kByName.second, "{MenuSearchAddr} step 1").empty());
    // 한강대로 by its initials ㅎ ㄱ ㄷ ㄹ.
    Taps(*navigator, {HangulKey(18), HangulKey(0), HangulKey(3), HangulKey(5)});
    HandPace();
    Tap(kNameSearch.first, kNameSearch.second);
    const std::string road = LogLine(*navigator, "{MenuSearchAddr} row 0 ", 60s);
    ASSERT_NE(road.find("한강대로"), std::string::npos) << road;
    search_screens::ExpectScreen(*navigator, "address-name-results", RECT{0, 96, 800, 420});
    ASSERT_FALSE(TapForLine(*navigator, NameRow(0).first, NameRow(0).second, "{MenuSearchAddr} step 3").empty());
    // Building 2 exists (even numbers from 2).
    Taps(*navigator, {Digit(2)});
    HandPace();
    Tap(kSearch.first, kSearch.second);
    ASSERT_FALSE(LogLine(*navigator, "{MenuSearchAddr} row 0 2", 60s).empty());
    // The title bar's back key returns to the keypad; 3 is missing: the nearest numbers.
    ASSERT_FALSE(TapForLine(*navigator, kBack.first, kBack.second, "{MenuSearchAddr} step 3").empty());
    Taps(*navigator, {kClear, Digit(3)});
    HandPace();
    Tap(kSearch.first, kSearch.second);
    ASSERT_FALSE(LogLine(*navigator, "{MenuSearchAddr} caption 유사번호", 60s).empty());
    Exit(*navigator);
}

} // namespace
