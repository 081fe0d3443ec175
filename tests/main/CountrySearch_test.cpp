// The searches over a country's places, end to end through the real navigator: mkdemo makes a
// set of that many places (--scale) for the test's own device tree. A keyword typed on the keyword
// screen gives the count of the names and telephone names that hold it, its search lists the
// places that hold it; then on the telephone keypad three digits give the count of the province's
// numbers beginning with them and the keys that may follow, as the set's files predict.
#include "SearchScreens.h"
#include "DemoRecords.h"
#include "platform/Text.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace country_search_test {

using namespace std::chrono_literals;

namespace {

using namespace navrun;
using search_screens::HangulKey;
using search_screens::KeypadShows;
using search_screens::kHubTelephone;
using search_screens::kSearch;
using search_screens::kTelSeoul;
using search_screens::TelKey;
using search_screens::TelKeysAfter;
using search_screens::TelNumbers;
using search_screens::TelNumbersBeginning;

// Places of the set: a country's scale, small enough that making it and the drive stay well within
// the time of an end-to-end test on a loaded machine (the million-place set is the benches').
constexpr int kPlaces = 100000;

// "산역" on the two-set layout: ㅅ ㅏ ㄴ ㅇ ㅕ ㄱ. The set names a station "<two syllables>역", so
// about one in two thousand places holds it, in every province.
const std::vector<int> kKeys = {9, 19 + 0, 2, 11, 19 + 3, 0};
constexpr char16_t kKeyword[] = u"산역";
// The rows of a results page.
constexpr int kPageRows = 5;

// A name without its blanks holds the keyword (blanks are no part of a match; the keyword is whole
// syllables, which match only themselves).
bool Holds(const char16_t* name, std::size_t units)
{
    std::u16string folded(name, u16nlen(name, units));
    folded.erase(std::remove(folded.begin(), folded.end(), u' '), folded.end());
    return folded.find(kKeyword) != std::u16string::npos;
}

// The names of a file's records (DemoPoi or DemoTelRow) that hold the keyword, in UTF-8.
template <typename Record>
std::vector<std::string> NamesHolding(const std::filesystem::path& file, const char* kind, const char* section)
{
    DemoFile data;
    std::vector<std::string> names;
    if (data.Load(file.string(), kind) != DEMO_OK)
        return names;
    for (const Record& r : DemoTable<Record>(data, section))
        if (Holds(r.name, std::size(r.name)))
            names.push_back(Utf16ToUtf8(std::u16string(r.name, u16nlen(r.name, std::size(r.name)))));
    return names;
}

class CountrySearch : public NavigatorRun {
protected:
    CountrySearch() { StartOnTheMap(m_tree); }
    void SetUp() override
    {
        const std::filesystem::path set = m_tmp / "scaled";
        const RunResult made =
            RunProgram(NAV_MKDEMO, {set.string(), "--scale", std::to_string(kPlaces)}, {}, std::chrono::minutes(2));
        ASSERT_EQ(made.exitCode, 0) << made.out;
        ASSERT_TRUE(m_tree.MoveDataIn(set));
    }
};

TEST_F(CountrySearch, KeywordCountRowsAndNextDigits)
{
    const std::vector<std::string> places = NamesHolding<DemoPoi>(m_tree.Data("Korea.gpi"), "GPI1", "POI_");
    const std::vector<std::string> phones = NamesHolding<DemoTelRow>(m_tree.Data("Tel/09.tel"), "TEL1", "TELR");
    ASSERT_GT(places.size(), static_cast<std::size_t>(kPageRows)) << "the set holds pages of the keyword";
    const std::set<std::string> placeNames(places.begin(), places.end());

    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    Key(-29);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 13", 60s));
    ASSERT_TRUE(MenuDrawn(*navigator, 13));
    std::vector<std::pair<int, int>> keys;
    for (int k : kKeys)
        keys.push_back(HangulKey(k));
    ASSERT_TRUE(TypeKeys(*navigator, keys));
    // The count after the pause: the places of Korea.gpi and the names of the chosen telephone
    // province (서울) that hold the keyword.
    const std::string count = LogLine(*navigator, "{MenuSearchUnityInput} count ", 60s);
    EXPECT_NE(count.find("count " + std::to_string(places.size() + phones.size())), std::string::npos)
        << count << ": " << places.size() << " places, " << phones.size() << " telephone names";

    // The search: the name tab's count, and a page of rows, each a place that holds the keyword.
    ASSERT_FALSE(TapForLine(*navigator, kSearch.first, kSearch.second, "{Menu} enter 14").empty());
    const std::string tab = LogLine(*navigator, "{MenuSearchUnity} tab 0 count ", 60s);
    EXPECT_NE(tab.find("tab 0 count " + std::to_string(places.size())), std::string::npos) << tab;
    for (int row = 0; row < kPageRows; ++row) {
        const std::string prefix = "{MenuSearchUnity} row " + std::to_string(row) + " ";
        const std::string line = LogLine(*navigator, prefix, 60s);
        ASSERT_FALSE(line.empty()) << "row " << row;
        const std::string name = line.substr(line.find(prefix) + prefix.size());
        EXPECT_TRUE(placeNames.count(name)) << "row " << row << " is no place holding the keyword: " << name;
    }
    const RgbImage results = ScreenshotWhen(*navigator, [](const RgbImage& shot) {
        // The rows' light faces fill the list.
        return CountNear(shot, 0, 164, 384, 424, 0xEE, 0xF2, 0xF6) > 2000 * kPageRows;
    });
    EXPECT_GT(CountNear(results, 0, 164, 384, 424, 0xEE, 0xF2, 0xF6), 2000 * kPageRows) << "the page's rows drawn";

    // Back to the map, then the search key's hub and its telephone keypad on 서울.
    Key(-22);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} return 13", 60s));
    HandPace();
    Key(-14);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} leave 13", 60s));
    HandPace();
    Key(-13);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 1 MENUID_SEARCH_MAIN", 60s));
    ASSERT_TRUE(MenuDrawn(*navigator, 1));
    ASSERT_FALSE(TapForLine(*navigator, kHubTelephone.x, kHubTelephone.y, "{Menu} enter 9").empty());
    ASSERT_TRUE(MenuDrawn(*navigator, 9));
    ASSERT_FALSE(TapForLine(*navigator, kTelSeoul.x, kTelSeoul.y, "{MenuSearchTelNum} province 0 number 9").empty());

    // Of the three digits that begin numbers of the province's file, those after which the fewest
    // keys may follow (the keypad greys the others out), of those the ones that begin the most.
    const std::vector<std::string> numbers = TelNumbers(m_tree.Data("Tel/09.tel"));
    std::map<std::string, std::pair<std::set<char>, int>> begun; // keys after, numbers
    for (const std::string& n : numbers) {
        auto& [next, count] = begun[n.substr(0, 3)];
        next.insert(n[3]);
        ++count;
    }
    const std::string three = std::min_element(begun.begin(), begun.end(), [](const auto& a, const auto& b) {
                                  return std::pair(a.second.first.size(), -a.second.second) <
                                         std::pair(b.second.first.size(), -b.second.second);
                              })->first;
    const std::string probed = LogLine(*navigator, "{MenuSearchTelNum} count ", 60s);
    EXPECT_NE(probed.find("count -1 keys " + TelKeysAfter(numbers, "")), std::string::npos) << probed;
    std::string line;
    for (std::size_t d = 0; d < three.size(); ++d) {
        const POINT at = TelKey(three[d] - '0');
        line = TapForLine(*navigator, at.x, at.y, "{MenuSearchTelNum} count ", 1, 60s);
        const std::string digits = three.substr(0, d + 1);
        EXPECT_NE(line.find("count " + std::to_string(TelNumbersBeginning(numbers, digits)) + " keys " +
                            TelKeysAfter(numbers, digits)),
                  std::string::npos)
            << digits << ": " << line;
    }
    const std::string after = TelKeysAfter(numbers, three);
    const RgbImage keypad = ScreenshotWhen(*navigator, [&](const RgbImage& s) { return KeypadShows(s, after); });
    EXPECT_TRUE(KeypadShows(keypad, after)) << "enabled keys " << after;
    Exit(*navigator);
}

} // namespace

} // namespace country_search_test
