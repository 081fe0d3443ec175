// A data file cut while the navigator runs (another program truncating it, a card going bad), end
// to end: the address menu opened over Korea.gad cut to half shows no levels, the log names the
// file, and the navigator goes on to end normally. Tel/09.tel cut is read as missing by the keyword
// search and the telephone keypad, which take another province's numbers.
#include "SearchScreens.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

namespace cut_data_files {

using namespace navrun;
namespace fs = std::filesystem;

// The address menu's id (the menu table).
constexpr int kAddressMenu = 6;

class CutDataFilesRun : public NavigatorRun {};

TEST_F(CutDataFilesRun, TheAddressMenuOverKoreaGadCutWhileRunningReadsItAsMissing)
{
    StartOnTheMap(m_tree);
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    // The tree's own copy (a small file), never the build's.
    const fs::path gad = m_tree.Data("Korea.gad");
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(gad)));
    const std::uintmax_t size = fs::file_size(gad);
    fs::resize_file(gad, size / 2);

    EXPECT_EQ(Peer({"cmd", "menu-address"}), "result=1\n");
    const std::string line = LogLine(*navigator, "DemoFile: ", 60s);
    EXPECT_NE(line.find("Korea.gad was cut to " + std::to_string(size / 2) + " of its " + std::to_string(size) +
                        " bytes while open: it is read as missing"),
              std::string::npos)
        << line;
    EXPECT_TRUE(MenuDrawn(*navigator, kAddressMenu)) << "the address menu";
    Exit(*navigator);
}

// Tel/09.tel, 서울's numbers, cut once the navigator runs: to half, to nothing, or by its last 7
// bytes.
struct TelCut {
    const char* name;
    int kind; // 0 half, 1 nothing, 2 seven bytes shorter
    friend void PrintTo(const TelCut& cut, std::ostream* out) { *out << cut.name; }
};

class TelephoneFileCut : public NavigatorRun, public ::testing::WithParamInterface<TelCut> {};

// The keyword search counts only the places of "용산역" (the telephone tab finds none of the cut
// file's two), the keypad takes the next province with numbers (경기, Tel/02.tel) and offers its
// first digits, not 서울's, and the log names the cut file.
TEST_P(TelephoneFileCut, IsReadAsMissingByTheKeywordSearchAndTheKeypad)
{
    using search_screens::HangulKey;
    using search_screens::kHubTelephone;
    using search_screens::TelKeysAfter;
    using search_screens::TelNumbers;
    StartOnTheMap(m_tree);
    // The tree's own copy (a small file), never the build's.
    const fs::path tel = m_tree.Data("Tel/09.tel");
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(tel)));
    const std::uintmax_t size = fs::file_size(tel);
    const std::string seoulKeys = TelKeysAfter(TelNumbers(tel), "");
    const std::string gyeonggiKeys = TelKeysAfter(TelNumbers(m_tree.Data("Tel/02.tel")), "");
    ASSERT_FALSE(gyeonggiKeys.empty());
    ASSERT_NE(seoulKeys, gyeonggiKeys);
    const std::uintmax_t to = GetParam().kind == 0 ? size / 2 : GetParam().kind == 1 ? 0 : size - 7;
    const std::string said = "Tel/09.tel was cut to " +
                             (to == 0 ? std::string("0 bytes, short of its header")
                                      : std::to_string(to) + " of its " + std::to_string(size) + " bytes") +
                             ": it is read as missing";

    auto navigator = Start();
    ASSERT_TRUE(TapTheNoticeAway(*navigator)) << "the start notice never showed";
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    fs::resize_file(tel, to);

    // The keyword screen opens the telephone numbers: the cut file is said.
    Key(-29);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 13", 60s));
    const std::string line = LogLine(*navigator, "DemoFile: ", 60s);
    EXPECT_NE(line.find(said), std::string::npos) << line;
    // "용산역" on the two-set layout: ㅇ ㅛ ㅇ ㅅ ㅏ ㄴ ㅇ ㅕ ㄱ. Two places of Korea.gpi, whose two
    // numbers in Tel/09.tel are not found.
    std::vector<std::pair<int, int>> keys;
    for (int k : {11, 19 + 5, 11, 9, 19 + 0, 2, 11, 19 + 3, 0})
        keys.push_back(HangulKey(k));
    ASSERT_TRUE(TypeKeys(*navigator, keys));
    const std::string count = KeywordCountLine(*navigator, "용산역");
    EXPECT_NE(count.find("count 2 of \"용산역\""), std::string::npos) << count;
    Tap(search_screens::kSearch.first, search_screens::kSearch.second);
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 14", 60s));
    const std::string phoneTab = LogLine(*navigator, "{MenuSearchUnity} tab 1 count ", 60s);
    EXPECT_NE(phoneTab.find("tab 1 count 0"), std::string::npos) << phoneTab;

    // The keypad: 서울 has no numbers, the next province's are offered.
    EXPECT_EQ(Peer({"cmd", "menu-search"}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "{Menu} enter 1 MENUID_SEARCH_MAIN", 60s));
    ASSERT_FALSE(TapForLine(*navigator, kHubTelephone.x, kHubTelephone.y, "{Menu} enter 9").empty());
    const std::string province = LogLine(*navigator, "{MenuSearchTelNum} province 0 has no numbers, ", 60s);
    EXPECT_FALSE(province.empty()) << "서울 was offered";
    const std::string probed = LogLine(*navigator, "{MenuSearchTelNum} count ", 60s);
    EXPECT_NE(probed.find("{MenuSearchTelNum} count -1 keys " + gyeonggiKeys), std::string::npos) << probed;
    Exit(*navigator);
}

INSTANTIATE_TEST_SUITE_P(Tel09, TelephoneFileCut,
                         ::testing::Values(TelCut{"ToHalf", 0}, TelCut{"ToNothing", 1}, TelCut{"SevenBytesShorter", 2}),
                         [](const ::testing::TestParamInfo<TelCut>& info) { return std::string(info.param.name); });

} // namespace cut_data_files
