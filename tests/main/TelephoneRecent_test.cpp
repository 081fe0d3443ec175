// The telephone search end to end through the real navigator: the search key and the hub's
// telephone button open it, the demo city's province and three digits of one of its numbers give
// the count and the keys the demo data predicts (their faces on the screen), the fourth digit opens
// the results by itself and a row's destination cell makes the place the goal. The recent-searches
// key then lists that goal under 목적지; checked, deleted and confirmed, it is gone from the
// recent-places file the navigator leaves behind. With six destinations in that file, the page key
// shows the sixth alone on the second page; tapped, it is selected and the preview's 바로안내 plans
// to it. Two destinations at one place whose names share the 32 units a row shows (two numbers of
// one office): the one used from the list (its row's destination cell, 바로안내, 지도보기) becomes
// the newest and the other stays as it was.
#include "DemoFile.h"
#include "DemoUserRecords.h"
#include "SearchScreens.h"
#include "support/MapStartSettings.h"
#include "platform/Text.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

using namespace navrun;
using search_screens::KeypadShows;
using search_screens::kHubTelephone;
using search_screens::kTelSeoul;
using search_screens::TelKey;
using search_screens::TelKeysAfter;
using search_screens::TelNumbers;
using search_screens::TelNumbersBeginning;

// ui/MENU_SEARCH_TELNUM.ui: the first result's destination cell.
constexpr POINT kFirstTelGoal{414, 132};
// The recent-searches key; ui/MENU_SEARCH_RECENT.ui: the 목적지 tab, row 0's check box, delete the
// checked rows; the message box's yes.
constexpr int kRecentKey = -21;
constexpr POINT kGoalTab{165, 128}, kFirstCheck{362, 182}, kDeleteChecked{220, 76}, kYesButton{320, 318};
// ui/MENU_SEARCH_RECENT.ui: the page-down key, a page's first row; ui/MENU_COMMON_CONTROL.ui: the
// preview's 바로안내.
constexpr POINT kRecentPageDown{330, 452}, kRecentFirstRow{200, 182}, kRecentPreviewGo{538, 450};
// ui/MENU_SEARCH_RECENT.ui: a row's destination cell (x); ui/MENU_COMMON_CONTROL.ui: the preview's
// 지도보기.
constexpr POINT kRecentRowGoal{414, 0}, kRecentPreviewMap{700, 450};

// A text as UTF-16LE bytes, as the recent-places file keeps names.
std::string RecentNameBytes(const std::string& utf8)
{
    std::string out;
    for (char16_t unit : Utf8ToUtf16(utf8)) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
    return out;
}

// What the demo data predicts for the numbers of 서울 (Tel/09.tel): a number whose first four digits
// stand in no other number, the count of its first three digits and the keys that may follow them,
// and the first digits of all numbers.
struct TelPrediction {
    std::string number;        // its digits
    int countOfThree = 0;
    std::string keysAfterThree; // "0123456789" order
    std::string firstKeys;
};

int TelNumbersHolding(const std::vector<std::string>& numbers, const std::string& digits)
{
    int n = 0;
    for (const std::string& number : numbers)
        n += number.find(digits) != std::string::npos;
    return n;
}

TelPrediction PredictTelNumbers(const std::filesystem::path& telFile)
{
    TelPrediction p;
    const std::vector<std::string> numbers = TelNumbers(telFile);
    p.firstKeys = TelKeysAfter(numbers, "");
    // Of the numbers whose four digits stand in no other number, the first of those whose three
    // digits begin the most numbers.
    for (const std::string& n : numbers) {
        const std::string three = n.substr(0, 3), four = n.substr(0, 4);
        if (n.size() == 7 && TelNumbersHolding(numbers, four) == 1 && TelNumbersBeginning(numbers, three) > p.countOfThree) {
            p.number = n;
            p.countOfThree = TelNumbersBeginning(numbers, three);
            p.keysAfterThree = TelKeysAfter(numbers, three);
        }
    }
    return p;
}

class TelephoneRecent : public NavigatorRun {
protected:
    TelephoneRecent() { StartOnTheMap(m_tree); }

    // Taps a digit once its key may be taken and waits for the count it gives; the line.
    std::string TapDigit(ChildProcess& navigator, char digit, const std::string& expected)
    {
        const POINT at = TelKey(digit - '0');
        return TapForLine(navigator, at.x, at.y, expected, 1, 60s);
    }
    std::string RecentFile() const
    {
        std::ifstream in(m_tree.UserData("RecentData.bin"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(TelephoneRecent, NumberToGoalThenRecentDelete)
{
    const TelPrediction p = PredictTelNumbers(m_tree.Data("Tel/09.tel"));
    ASSERT_EQ(p.number.size(), 7u) << "a number of the demo city whose four digits no other number holds";

    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    Key(-13);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 1 MENUID_SEARCH_MAIN", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kHubTelephone.x, kHubTelephone.y, "{Menu} enter 9").empty());
    ASSERT_FALSE(TapForLine(*navigator, kTelSeoul.x, kTelSeoul.y, "{MenuSearchTelNum} province 0 number 9").empty());
    const std::string probed = LogLine(*navigator, "{MenuSearchTelNum} count ", 60s);
    EXPECT_NE(probed.find("{MenuSearchTelNum} count -1 keys " + p.firstKeys), std::string::npos)
        << "the first digits of the province's numbers: " << probed;
    ASSERT_FALSE(TapDigit(*navigator, p.number[0], "{MenuSearchTelNum} count ").empty());
    ASSERT_FALSE(TapDigit(*navigator, p.number[1], "{MenuSearchTelNum} count ").empty());
    const std::string three = TapDigit(*navigator, p.number[2], "{MenuSearchTelNum} count ");
    EXPECT_NE(three.find("{MenuSearchTelNum} count " + std::to_string(p.countOfThree) + " keys " + p.keysAfterThree),
              std::string::npos)
        << three;

    // The keys' faces: the digits that may follow in dark grey, the others greyed out.
    const auto shows = [&](const RgbImage& s) { return KeypadShows(s, p.keysAfterThree); };
    const RgbImage keypad = ScreenshotWhen(*navigator, shows, 60s);
    EXPECT_TRUE(shows(keypad)) << "enabled keys " << p.keysAfterThree;

    ASSERT_FALSE(TapDigit(*navigator, p.number[3], "{Menu} enter 10").empty()) << "a unique match opens the results";
    const std::string row = LogLine(*navigator, "{MenuSearchTelNumResult} row 0 ", 60s);
    char expected[32];
    std::snprintf(expected, sizeof expected, "02) %s-%s : ", p.number.substr(0, 3).c_str(), p.number.substr(3).c_str());
    EXPECT_NE(row.find(expected), std::string::npos) << row;
    search_screens::ExpectScreen(*navigator, "telephone-result", RECT{0, 100, 440, 420});
    ASSERT_FALSE(TapForLine(*navigator, kFirstTelGoal.x, kFirstTelGoal.y, "{MenuSearchTelNumResult} goal").empty());
    ASSERT_TRUE(LogShows(*navigator, "CMD_SET_DESTINATION : goal set", 60s));
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type 1", 60s));

    // The recent-searches key; the 목적지 tab lists the goal first.
    HandPace();
    Key(kRecentKey);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 3", 60s));
    const std::string recent = TapForLine(*navigator, kGoalTab.x, kGoalTab.y, "{MenuSearchRecent} tab 1 row 0 ");
    ASSERT_FALSE(recent.empty()) << "no destination listed";
    std::string name = recent.substr(recent.find("row 0 ") + 6);
    name = name.substr(0, name.find(" ["));
    ASSERT_FALSE(name.empty());
    EXPECT_NE(RecentFile().find(RecentNameBytes(name)), std::string::npos) << name << " in the recent-places file";
    // The row (light face) with the program's dark text on it: the row is logged as the tab changes,
    // before the list is drawn, so pictures are taken until it shows (the bound only ends a hang).
    const auto nameShown = [](const RgbImage& image) {
        return CountIf(image, 70, 160, 330, 205, [](std::uint32_t c) { return Channel(c, 16) < 100 && Channel(c, 8) < 100; });
    };
    const RgbImage listed = ScreenshotWhen(*navigator, [&](const RgbImage& image) { return nameShown(image) > 40; });
    ASSERT_FALSE(listed.empty());
    EXPECT_GT(nameShown(listed), 40) << "the goal's row shows its name";
    // Below the focused row's name, which scrolls.
    search_screens::ExpectScreen(*navigator, "recent-searches", RECT{0, 186, 440, 420});

    // Checked, deleted, confirmed: gone from the file the navigator leaves behind.
    ASSERT_FALSE(TapForLine(*navigator, kFirstCheck.x, kFirstCheck.y, "{MenuSearchRecent} check tab 1 row 0 1").empty());
    ASSERT_FALSE(
        TapForLine(*navigator, kDeleteChecked.x, kDeleteChecked.y, "{MsgBox} 선택된 데이터를\\n삭제하시겠습니까?").empty());
    ASSERT_FALSE(TapForLine(*navigator, kYesButton.x, kYesButton.y, "{MenuSearchRecent} delete 1").empty());
    Exit(*navigator);
    EXPECT_EQ(RecentFile().find(RecentNameBytes(name)), std::string::npos) << name << " still in the recent-places file";
}

// Six destinations in the recent-places file: the page key shows the sixth alone on the second page
// (the selection stays on the first page's row); the sixth tapped is selected, and the preview's
// 바로안내 plans to it.
TEST_F(TelephoneRecent, TheSecondPageOfDestinationsToGoal)
{
    const char16_t* names[] = {u"한강식당", u"효창카페", u"마포병원", u"원효주차장", u"청파약국", u"용산카페"};
    std::vector<DemoRecent> entries;
    for (int i = 0; i < 6; ++i) {
        DemoRecent e{};
        e.lon = 45700000 + 1500 * i;
        e.lat = 13511000 + 900 * (i % 3);
        e.category = 40103;
        e.kind = 2;
        e.seconds = 1797000000u - 3600u * static_cast<std::uint32_t>(i);
        u16cpy(e.name, std::size(e.name), names[i]);
        entries.push_back(e);
    }
    DemoWriter recent("RCN1", 1);
    recent.Add("RECN", entries);
    const std::vector<std::uint8_t> bytes = recent.Finish();
    std::ofstream(m_tree.UserData("RecentData.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    HandPace();
    Key(kRecentKey);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 3", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kGoalTab.x, kGoalTab.y, "{MenuSearchRecent} tab 1 row 0 ").empty());
    ASSERT_FALSE(
        TapForLine(*navigator, kRecentPageDown.x, kRecentPageDown.y, "{MenuSearchRecent} tab 1 page from row 5").empty())
        << "the second page shown";
    const std::string sixth = TapForLine(*navigator, kRecentFirstRow.x, kRecentFirstRow.y, "{MenuSearchRecent} tab 1 row 5 ");
    ASSERT_FALSE(sixth.empty()) << "the second page's row selected";
    std::string name = sixth.substr(sixth.find("row 5 ") + 6);
    name = name.substr(0, name.find(" ["));
    EXPECT_EQ(name, "용산카페") << "the oldest destination alone on the second page";
    ASSERT_FALSE(TapForLine(*navigator, kRecentPreviewGo.x, kRecentPreviewGo.y, "{Menu} leave 3").empty());
    ASSERT_TRUE(LogShows(*navigator, "RouteSelect type", 60s));
    EXPECT_NE(Peer({"query", "goal-name"}).find(name), std::string::npos) << name;
    Exit(*navigator);
}

// The ways an entry is used from the recent list: its row's destination cell, or its row selected
// and then the preview's 바로안내 or 지도보기 (and back to the map: the used order is written back
// alone, no route follows). Each names the entry used, never another one whose name begins the same.
struct RecentUse {
    const char* name;
    int row;             // of the two entries: 0 the newer, 1 the older
    bool flag;           // the row's destination cell, else the row selected
    bool map;            // 지도보기 in the preview
    bool go;             // 바로안내 (the route follows)
};

void PrintTo(const RecentUse& use, std::ostream* os) { *os << use.name; }

class RecentUseOfTwoSharingTheirRowName : public TelephoneRecent, public ::testing::WithParamInterface<RecentUse> {};

// A telephone result is kept as "name : number", and two numbers of one office differ only past the
// units a row hands out: using either of them from the list raises that entry alone, and the other
// stays in the file byte for byte.
TEST_P(RecentUseOfTwoSharingTheirRowName, RaisesTheEntryUsedAndKeepsTheOther)
{
    const RecentUse use = GetParam();
    const std::u16string shared = u"한강로종합사무소 민원안내센터 대표전화번호 안내 : 02) 7";
    ASSERT_GE(shared.size(), 32u);
    std::vector<DemoRecent> entries(2);
    for (int i = 0; i < 2; ++i) {
        DemoRecent& e = entries[static_cast<std::size_t>(i)];
        e.lon = 45703000;
        e.lat = 13511000;
        e.category = 40103;
        e.kind = 2;
        e.seconds = 1797000000u - 3600u * static_cast<std::uint32_t>(i);
        u16cpy(e.phone, std::size(e.phone), i == 0 ? u"02) 798-1234" : u"02) 798-5678");
        u16cpy(e.name, std::size(e.name), (shared + (i == 0 ? u"98-1234" : u"98-5678")).c_str());
    }
    DemoWriter recent("RCN1", 1);
    recent.Add("RECN", entries);
    const std::vector<std::uint8_t> bytes = recent.Finish();
    std::ofstream(m_tree.UserData("RecentData.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    HandPace();
    Key(kRecentKey);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 3", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kGoalTab.x, kGoalTab.y, "{MenuSearchRecent} tab 1 row 0 ").empty());
    const std::string used = "{MenuSearchRecent} used tab 1 row " + std::to_string(use.row) + " ";
    const int rowY = kRecentFirstRow.y + 54 * use.row;
    if (use.flag) {
        ASSERT_FALSE(TapForLine(*navigator, kRecentRowGoal.x, rowY, "{Menu} leave 3").empty())
            << "the row's destination cell";
    } else {
        ASSERT_FALSE(TapForLine(*navigator, kRecentFirstRow.x, rowY,
                                "{MenuSearchRecent} tab 1 row " + std::to_string(use.row) + " ")
                         .empty())
            << "the row selected";
        if (use.map) {
            ASSERT_FALSE(TapForLine(*navigator, kRecentPreviewMap.x, kRecentPreviewMap.y, used).empty()) << "지도보기";
        }
        if (use.go) {
            ASSERT_FALSE(TapForLine(*navigator, kRecentPreviewGo.x, kRecentPreviewGo.y, "{Menu} leave 3").empty());
        } else {
            EXPECT_EQ(Peer({"cmd", "return-to-map"}), "result=1\n");
        }
    }
    if (!use.go && !use.flag) {
        ASSERT_TRUE(LogShows(*navigator, "{Menu} leave 3", 60s));
    }
    if (use.flag || use.go) {
        ASSERT_TRUE(LogShows(*navigator, "RouteSelect type", 60s));
    }
    Exit(*navigator);

    // A route's start is stored as well; of the office's entries, the one used comes first with
    // its own name and number, and the other is as it was.
    const DemoRecent& usedEntry = entries[static_cast<std::size_t>(use.row)];
    const DemoRecent& otherEntry = entries[static_cast<std::size_t>(1 - use.row)];
    DemoFile file;
    ASSERT_EQ(file.Load(m_tree.UserData("RecentData.bin").string(), "RCN1"), DEMO_OK);
    int usedAt = -1, otherAt = -1, office = 0;
    for (std::uint32_t i = 0; i < file.Count("RECN", sizeof(DemoRecent)); ++i) {
        DemoRecent e{};
        std::memcpy(&e, file.Record("RECN", i), sizeof e);
        if (e.lon != usedEntry.lon || e.lat != usedEntry.lat || std::u16string(e.name).rfind(shared, 0) != 0)
            continue;
        ++office;
        if (std::memcmp(e.name, usedEntry.name, sizeof e.name) == 0 &&
            std::memcmp(e.phone, usedEntry.phone, sizeof e.phone) == 0)
            usedAt = static_cast<int>(i);
        if (std::memcmp(&e, &otherEntry, sizeof e) == 0)
            otherAt = static_cast<int>(i);
    }
    EXPECT_EQ(office, 2) << "both entries of the office kept, no third";
    ASSERT_GE(usedAt, 0) << "the entry used keeps its own name and number";
    ASSERT_GE(otherAt, 0) << "the other entry byte for byte";
    EXPECT_LT(usedAt, otherAt) << "the entry used is the newer";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RecentUseOfTwoSharingTheirRowName,
    ::testing::Values(RecentUse{"OlderByItsDestinationCell", 1, true, false, false},
                      RecentUse{"NewerByItsDestinationCell", 0, true, false, false},
                      RecentUse{"OlderByTheDirectGuidance", 1, false, false, true},
                      RecentUse{"OlderShownOnTheMapThenBackToTheMap", 1, false, true, false}),
    [](const ::testing::TestParamInfo<RecentUse>& info) { return std::string(info.param.name); });

} // namespace
