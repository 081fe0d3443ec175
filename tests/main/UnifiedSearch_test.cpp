// The unified search end to end through the real navigator: the search key opens the keyword
// screen, the keyboard types a demo name key by key, the count follows the pause, the
// search lists the place, a row tap moves the map cursor to it and its destination cell makes it
// the goal of a new route. The results' scope narrows them to the driver's zone and back. A keyword
// nothing matches says so beside the empty tabs.
#include "base/ProfileLayout.h"
#include "SearchScreens.h"
#include "menus/search/SearchFilterRecords.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace unified_search_test {

using namespace std::chrono_literals;

namespace {

using namespace navrun;
using search_screens::HangulKey;
using search_screens::kSearch;

// ui/MENU_SEARCH_UNITY.ui: the result rows (group 10) and their destination cells.
std::pair<int, int> ResultRow(int row) { return {190, 189 + 52 * row}; }
std::pair<int, int> DestinationCell(int row) { return {412, 189 + 52 * row}; }
// The head of the results' scope drop-down and its entries (nationwide, my zone).
constexpr std::pair<int, int> kScopeHead{142, 74};
std::pair<int, int> ScopeRow(int entry) { return {162, 188 + 50 * entry}; }
// The telephone tab (group 9 object 1).
constexpr std::pair<int, int> kPhoneTab{111, 132};
// The recent-input list (groups 1 and 22-24): its button over the field, each row's text and
// delete cell; the title bar's back button; the message box's yes.
constexpr std::pair<int, int> kRecentButton{80, 74};
std::pair<int, int> RecentRow(int row) { return {320, 182 + 50 * row}; }
std::pair<int, int> RecentDelete(int row) { return {632, 182 + 50 * row}; }
constexpr std::pair<int, int> kBack{448, 24};
constexpr std::pair<int, int> kYes{320, 318};

// The keyword field with the count beside it; the preview beside the results (its map, zoom keys
// and action buttons).
constexpr PixelRect kField{20, 104, 780, 160};
constexpr PixelRect kPreview{440, 48, 800, 480};
// The message box's text (ui/MENU_COMMON_CONTROL.ui group 4 object 5).
constexpr PixelRect kBox{236, 150, 624, 250};

// "용산역" on the two-set layout: ㅇ ㅛ ㅇ ㅅ ㅏ ㄴ ㅇ ㅕ ㄱ.
const std::vector<int> kKeys = {11, 19 + 5, 11, 9, 19 + 0, 2, 11, 19 + 3, 0};
// What the demo data holds for it: two places (the station and a restaurant named after it), each
// in Korea.gpi and in the Seoul telephone file.
constexpr int kDemoCount = 4;

class UnifiedSearch : public NavigatorRun {
protected:
    UnifiedSearch() { StartOnTheMap(m_tree); }
    std::string Cursor() { return Peer({"query", "cursor-position"}); }
    // Types the demo name key by key, each once the one before has clicked.
    void TypeDemoName(ChildProcess& navigator)
    {
        std::vector<std::pair<int, int>> keys;
        for (int k : kKeys)
            keys.push_back(HangulKey(k));
        EXPECT_TRUE(TypeKeys(navigator, keys));
    }
    // The search key, the demo name typed key by key, the search: the results listed.
    void SearchDemoName(ChildProcess& navigator)
    {
        Key(-29);
        ASSERT_TRUE(LogShows(navigator, "{Menu} enter 13", 60s));
        TypeDemoName(navigator);
        ASSERT_FALSE(LogLine(navigator, "{MenuSearchUnityInput} count ", 60s).empty());
        Tap(kSearch.first, kSearch.second);
        ASSERT_TRUE(LogShows(navigator, "{Menu} enter 14", 60s));
        ASSERT_TRUE(LogShows(navigator, ">> DrawGetvars!", 60s));
    }
    // The scope entry chosen through the drop-down (the settings saved); the line with the count of
    // the tab shown.
    std::string ChooseScope(ChildProcess& navigator, int entry)
    {
        if (TapForLine(navigator, kScopeHead.first, kScopeHead.second, "{MenuSearchUnity} scope list 1").empty())
            return "the drop-down did not open";
        const std::pair<int, int> row = ScopeRow(entry);
        const std::string line =
            TapForLine(navigator, row.first, row.second, "{MenuSearchUnity} scope " + std::to_string(entry) + " ");
        return line.empty() ? "the entry was not chosen" : line;
    }
    // The scope the settings file keeps (Misc byte 70).
    int SavedScope() const
    {
        std::ifstream in(m_tree.UserData("Pelu_config2.bin"), std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        constexpr std::size_t kMiscScope = 1664 + 70;
        return bytes.size() > kMiscScope ? static_cast<unsigned char>(bytes[kMiscScope]) : -1;
    }
    // Taps until the log shows text (a press the window refused, coming too soon after the last
    // one or while it still paints the screen, is tapped again); false after five taps.
    bool TapUntil(ChildProcess& navigator, std::pair<int, int> at, const std::string& text)
    {
        for (int i = 0; i < 5; ++i) {
            Tap(at.first, at.second);
            if (!LogLine(navigator, text, 3s).empty())
                return true;
        }
        return false;
    }
};

TEST_F(UnifiedSearch, TypeFindPreviewDrive)
{
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";

    const std::string onTheMap = Cursor();
    Key(-29);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 13", 60s));
    // "용산" first: the field shows the syllables typed and, after the pause, their count.
    std::vector<std::pair<int, int>> keys;
    for (int k : kKeys)
        keys.push_back(HangulKey(k));
    ASSERT_TRUE(TypeKeys(*navigator, {keys.begin(), keys.begin() + 6}));
    ASSERT_FALSE(KeywordCountLine(*navigator, "용산").empty());
    const RgbImage field = ScreenshotWhen(*navigator, [](const RgbImage& shot) {
        return CompareWithReference(shot, "keyword-field", kField.left, kField.top, kField.right, kField.bottom).empty();
    });
    EXPECT_EQ(CompareWithReference(field, "keyword-field", kField.left, kField.top, kField.right, kField.bottom), "");
    ASSERT_TRUE(TypeKeys(*navigator, {keys.begin() + 6, keys.end()}));
    const std::string count = KeywordCountLine(*navigator, "용산역");
    ASSERT_FALSE(count.empty()) << "the count after the pause";
    EXPECT_NE(count.find("count " + std::to_string(kDemoCount)), std::string::npos) << count;

    Tap(kSearch.first, kSearch.second);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 14", 60s));
    ASSERT_FALSE(LogLine(*navigator, "{MenuSearchUnity} row 0 용산역", 60s).empty());
    ASSERT_TRUE(LogShows(*navigator, ">> DrawGetvars!", 60s));
    // The rows, and beside them the map at the first row's place with its pin.
    const auto previewMatches = [](const RgbImage& shot) {
        return CompareWithReference(shot, "search-results-preview", kPreview.left, kPreview.top, kPreview.right,
                                    kPreview.bottom);
    };
    const RgbImage results = ScreenshotWhen(*navigator, [&](const RgbImage& shot) {
        // The rows' light faces fill the list.
        return CountNear(shot, 0, 164, 384, 214, 0xEE, 0xF2, 0xF6) > 2000 && previewMatches(shot).empty();
    });
    EXPECT_GT(CountNear(results, 0, 164, 384, 214, 0xEE, 0xF2, 0xF6), 2000) << "the first row is drawn";
    EXPECT_EQ(previewMatches(results), "");

    // The first row is previewed on entry: the map cursor stands on it; a tap on the second row
    // moves it there (the selection logs the row once the entry's drawing has finished).
    const std::string first = Cursor();
    EXPECT_NE(first, onTheMap);
    ASSERT_TRUE(TapUntil(*navigator, ResultRow(1), "{MenuSearchUnity} row 1 용산역 국수집"));
    const std::string second = Cursor();
    EXPECT_NE(second, first);
    EXPECT_EQ(second.rfind("cursor-position lon=", 0), 0u) << second;

    // Its destination cell.
    ASSERT_TRUE(TapUntil(*navigator, DestinationCell(1), "CMD_SET_DESTINATION : goal set"));
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s));
    EXPECT_NE(Peer({"query", "goal-name"}).find("용산역 국수집"), std::string::npos);
    Exit(*navigator);
}

// My zone (마포구 in the settings) narrows the names found around 용산역 to none; nationwide brings
// them back; the settings file keeps the scope chosen last.
TEST_F(UnifiedSearch, ScopeMyZoneAndBack)
{
    StartOnTheMap(m_tree, [](CProfile& profile) {
        RegionRecord zone[3] = {};
        zone[0].dwCode[0] = 11000000;
        zone[0].dwCode[1] = 11440000;
        std::memcpy(zone[0].szName[0], u"서울", sizeof(u"서울"));
        std::memcpy(zone[0].szName[1], u"마포구", sizeof(u"마포구"));
        std::memcpy(zone[0].szName[2], u"전체", sizeof(u"전체"));
        zone[1].dwCode[0] = zone[2].dwCode[0] = 0xFFFFFFFF;
        for (int i = 0; i < 3; ++i)
            std::memcpy(profile.Section(PS_FUNCTION) + FUNCTION_RECORDS + i * kFunctionRecordSize, &zone[i],
                        sizeof zone[i]);
        profile.Byte(PS_MISC, MISC_SEARCH_AREA_FILTER) = 1;
    });
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    ASSERT_NO_FATAL_FAILURE(SearchDemoName(*navigator));

    const std::string zone = ChooseScope(*navigator, 1);
    EXPECT_NE(zone.find("tab 0 count 0"), std::string::npos) << zone;
    EXPECT_EQ(SavedScope(), 2);
    const std::string nation = ChooseScope(*navigator, 0);
    EXPECT_NE(nation.find("tab 0 count 2"), std::string::npos) << nation;
    EXPECT_EQ(SavedScope(), 1);

    // The telephone tab lists the Seoul telephone file's rows of the name.
    const std::string phones = TapForLine(*navigator, kPhoneTab.first, kPhoneTab.second, "{MenuSearchUnity} tab 1 count ");
    EXPECT_NE(phones.find("tab 1 count 2"), std::string::npos) << phones;
    EXPECT_FALSE(LogLine(*navigator, "{MenuSearchUnity} row 0 용산역", 60s).empty());
    const RgbImage shot = ScreenshotWhen(*navigator, [](const RgbImage& s) {
        return CountNear(s, 0, 164, 384, 214, 0xEE, 0xF2, 0xF6) > 2000;
    });
    EXPECT_GT(CountNear(shot, 0, 164, 384, 214, 0xEE, 0xF2, 0xF6), 2000) << "the first telephone row is drawn";
    Exit(*navigator);
}

// A searched keyword is kept as a recent input: back on the keyword screen the list shows it, its
// row makes it the keyword again (counted at once), and its delete cell, once confirmed, removes it.
TEST_F(UnifiedSearch, RecentInputTakenAgainAndDeleted)
{
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    Key(-29);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 13", 60s));
    TypeDemoName(*navigator);
    ASSERT_FALSE(LogLine(*navigator, "{MenuSearchUnityInput} count ", 60s).empty());
    ASSERT_FALSE(TapForLine(*navigator, kSearch.first, kSearch.second, "{Menu} enter 14").empty());
    ASSERT_FALSE(LogLine(*navigator, "{MenuSearchUnity} row 0 용산역", 60s).empty());
    ASSERT_FALSE(TapForLine(*navigator, kBack.first, kBack.second, "{Menu} return 13").empty());

    const std::string opened = "{MenuSearchUnityInput} recent 1 from 0";
    ASSERT_FALSE(TapForLine(*navigator, kRecentButton.first, kRecentButton.second, opened).empty());
    const RgbImage list = ScreenshotWhen(*navigator, [](const RgbImage& shot) {
        return CountNear(shot, 40, 158, 600, 206, 0xEE, 0xF2, 0xF6) > 2000;
    });
    EXPECT_GT(CountNear(list, 40, 158, 600, 206, 0xEE, 0xF2, 0xF6), 2000) << "the row of the kept keyword";
    const std::string count =
        TapForLine(*navigator, RecentRow(0).first, RecentRow(0).second, "{MenuSearchUnityInput} count ", 3, 5s);
    EXPECT_NE(count.find("count " + std::to_string(kDemoCount)), std::string::npos) << "the row's keyword: " << count;

    ASSERT_FALSE(TapForLine(*navigator, kRecentButton.first, kRecentButton.second, opened).empty());
    const std::string asked = "{MsgBox} [용산역]을(를)\\n삭제하시겠습니까?";
    ASSERT_FALSE(TapForLine(*navigator, RecentDelete(0).first, RecentDelete(0).second, asked, 1).empty());
    // The question over the menu, each line of its text drawn once.
    const auto boxMatches = [](const RgbImage& shot) {
        return CompareWithReference(shot, "message-box-text", kBox.left, kBox.top, kBox.right, kBox.bottom);
    };
    EXPECT_EQ(boxMatches(ScreenshotWhen(*navigator, [&](const RgbImage& shot) { return boxMatches(shot).empty(); })),
              "");
    // The back key answers 아니오: the row stays. Asked again, 예 deletes it.
    Key(-3);
    ASSERT_TRUE(LogShows(*navigator, "{Voice} 효과음: 222", 60s)) << "the back key closes the box";
    ASSERT_FALSE(TapForLine(*navigator, RecentDelete(0).first, RecentDelete(0).second, asked, 1).empty())
        << "the row is still there to delete";
    ASSERT_FALSE(TapForLine(*navigator, kYes.first, kYes.second, "{MenuSearchUnityInput} recent 0 from 0", 1).empty());
    Exit(*navigator);
}

// A one-letter keyword is refused ("두 글자 이상을 입력하세요."); the driver goes on typing and the
// letter takes the vowel as it would have without the search: ㅋ, the search, ㅗ gives 코.
TEST_F(UnifiedSearch, TypingGoesOnAfterAOneLetterRefusal)
{
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    Key(-29);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 13", 60s));
    ASSERT_TRUE(TypeKeys(*navigator, {HangulKey(15)})); // ㅋ
    HandPace();
    Tap(kSearch.first, kSearch.second);
    const std::string box = LogLine(*navigator, "{MsgBox} ", 60s);
    ASSERT_NE(box.find("두 글자 이상을 입력하세요."), std::string::npos) << box;
    ASSERT_TRUE(LogShows(*navigator, "{Voice} 효과음: 222", 60s)) << "the box never closed"; // its closing cue
    ASSERT_TRUE(TypeKeys(*navigator, {HangulKey(19 + 4)})); // ㅗ
    // The counts after the pause: the last one is of the keyword with the vowel.
    std::string count;
    for (int k = 0; k < 3 && count.find("ㅗ") == std::string::npos && count.find("오") == std::string::npos &&
                    count.find("코") == std::string::npos;
         ++k)
        count = LogLine(*navigator, "{MenuSearchUnityInput} count ", 60s);
    EXPECT_NE(count.find("of \"코\""), std::string::npos) << count;
    Exit(*navigator);
}


// A keyword nothing matches ("ㅋ역"): the results open with every tab at 0 (the telephone tab named
// by the province it searched, "☎서울"), no row and no preview; the ground beside the empty list
// says "검색 결과가 없습니다.".
TEST_F(UnifiedSearch, AKeywordNothingMatchesSaysSo)
{
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    Key(-29);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 13", 60s));
    ASSERT_TRUE(TypeKeys(*navigator, {HangulKey(15), HangulKey(11), HangulKey(19 + 3), HangulKey(0)})); // ㅋ ㅇ ㅕ ㄱ
    const std::string count = KeywordCountLine(*navigator, "\u110F역"); // the lone initial as the field keeps it
    EXPECT_NE(count.find("count 0 "), std::string::npos) << count;
    HandPace();
    Tap(kSearch.first, kSearch.second);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 14", 60s));
    ASSERT_FALSE(LogLine(*navigator, "{MenuSearchUnity} nothing found for ", 60s).empty());
    // The header, the tabs, the empty list and the note on the ground beside it.
    search_screens::ExpectScreen(*navigator, "search-no-result", RECT{0, 48, 800, 480});
    Exit(*navigator);
}

} // namespace

} // namespace unified_search_test
