// The search stand-in over data files cut while the navigator runs (another program truncating
// Korea.gpi, Korea.gad or a telephone file, a card going bad): the searches and the address walk
// read nothing past the cut, the log names the file, and the file is read as missing from then on.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/DebugLog.h"
#include "base/Profile.h"
#include "platform/Text.h"
#include "support/StandInModules.h"

namespace search_cut_files_test {

namespace fs = std::filesystem;

class SearchCutFiles : public StandInModules {
protected:
    // Set before the engines are loaded: each reads it at its first line.
    SearchCutFiles() : StandInModules(true) { ::setenv("NAV_DEBUG_STDERR", "1", 1); }
    ~SearchCutFiles() override
    {
        ::unsetenv("NAV_DEBUG_STDERR");
        DebugLogConfig::ReloadEnvironment();
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        s = m.Search();
        ASSERT_NE(s, nullptr);
    }
    // Cuts the data file to half its size (the test root's own copy, not a link); the log line
    // the engine is to write for it.
    std::string CutToHalf(const char* name)
    {
        const fs::path path = root.Data(name);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << name;
        const std::uintmax_t size = fs::file_size(path);
        fs::resize_file(path, size / 2);
        return "DemoFile: " + path.string() + " was cut to " + std::to_string(size / 2) + " of its " +
               std::to_string(size) + " bytes while open: it is read as missing";
    }
    static void ExpectLoggedOnce(const std::string& log, const std::string& line)
    {
        EXPECT_NE(log.find(line), std::string::npos) << log;
        EXPECT_EQ(log.find(line), log.rfind(line)) << log;
    }
    // The names of set 0's rows, read through its cursor.
    std::vector<std::string> Names(DWORD poi)
    {
        std::vector<std::string> names;
        if (s->PoiSeek(poi, 0, 0) == 0)
            return names;
        do {
            PoiSearchRecord row{};
            row.byAddrKind = 2;
            if (!s->PoiGetItem(poi, &row, 0))
                break;
            names.push_back(Utf16ToUtf8(row.szName));
        } while (s->PoiMoveNext(poi, 0));
        return names;
    }

    ISearch* s = nullptr;
};

// Korea.gpi cut to half: a keyword search (its count, the search) finds nothing, and the rows of a
// search made before the cut are read without a fault (their details as missing).
TEST_F(SearchCutFiles, PlacesCutWhileOpenAreReadAsMissingByTheKeywordSearch)
{
    const DWORD poi = m.m_hPoiDb;
    const int before = s->PoiUnitySearch(poi, 0, u"역");
    ASSERT_GT(before, 2);
    ASSERT_EQ(static_cast<int>(Names(poi).size()), before);
    const std::string line = CutToHalf("Korea.gpi");
    ::testing::internal::CaptureStderr();
    // The rows kept from before the cut are still read, their details are not.
    EXPECT_EQ(static_cast<int>(Names(poi).size()), before);
    char16_t text[40] = {};
    EXPECT_EQ(s->PoiGetBusinessInfo(poi, text, 40, 0, 0), 0);
    EXPECT_EQ(s->PoiSearchKeyword(poi, 0, u"역", 0), 0);
    EXPECT_EQ(s->PoiUnitySearch(poi, 0, u"용산역"), 0);
    ExpectLoggedOnce(::testing::internal::GetCapturedStderr(), line);
}

// Korea.gad cut to half: the address menu's walk has no levels (the root, a province, a district
// entered by number) and the district names are not read.
TEST_F(SearchCutFiles, AddressesCutWhileOpenHaveNoLevels)
{
    const DWORD lot = m.m_hAddressDb;
    ASSERT_EQ(s->AddrGoRoot(lot), 1);
    ASSERT_EQ(s->AddrEnterByIndex(lot, 0), 1);
    ASSERT_GT(s->AddrGetLevelCount(lot), 1u);
    s->AddrGoRoot(lot);
    const std::string line = CutToHalf("Korea.gad");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(s->AddrGoRoot(lot), 0);
    EXPECT_EQ(s->AddrEnterByIndex(lot, 0), 0);
    EXPECT_EQ(s->AddrEnterByNumber(lot, 11), 0);
    EXPECT_EQ(s->AddrGetLevelCount(lot), 0u);
    AdminLevelRecord r{};
    EXPECT_EQ(s->AddrReadItem(lot, &r), 0);
    AddressTextRecord text{};
    EXPECT_EQ(s->AddrGetNameByPos(lot, &text, 1117010100, 0), 0);
    ExpectLoggedOnce(::testing::internal::GetCapturedStderr(), line);
}

// Tel/09.tel (서울's numbers) cut while the navigator runs, before the telephone search opens it or
// while it is open: cut to half, to nothing or by 7 bytes, it is read as missing. The province has
// no numbers, the keypad counts nothing and offers no digit, the keyword search's telephone tab
// finds nothing, and the log names the file; another province's numbers are still found.
TEST_F(SearchCutFiles, ACutTelephoneFileIsReadAsMissingAndNamedInTheLog)
{
    const fs::path path = root.Data("Tel/09.tel");
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    const std::uintmax_t size = fs::file_size(path);
    const std::string whole = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    const std::u16string folder = std::u16string(g_Profile.DataFolder()) + u"\\Tel";
    // The keys the keypad offers next, from the two bytes of its scratch record.
    const auto keys = [](const char16_t* scratch) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(scratch);
        std::string digits;
        for (int key = 0; key <= 9; ++key)
            if (key <= 1 ? (b[0] & (key == 0 ? 2 : 1)) != 0 : (b[1] & (0x80 >> (key - 2))) != 0)
                digits += static_cast<char>('0' + key);
        return digits;
    };
    struct Seen {
        int province = 0;  // 서울 has numbers
        int sevens = 0;    // numbers that start with 7
        std::string next;  // the keys offered after 7
        int named = 0;     // the telephone tab's rows for "역"
    };
    // 서울's numbers as the keypad and the keyword search see them.
    const auto search = [&](DWORD tel) {
        Seen seen;
        seen.province = s->TelHasProvince(tel, 9);
        s->TelSetProvince(tel, 9);
        char16_t scratch[64] = {};
        seen.sevens = s->TelCountShortNumber(tel, u"7", scratch);
        seen.next = keys(scratch);
        seen.named = s->TelSearchKeyword(tel, u"역");
        return seen;
    };
    DWORD tel = s->OpenTelDb(folder.c_str());
    ASSERT_NE(tel, 0u);
    const Seen before = search(tel);
    ASSERT_EQ(before.province, 1);
    ASSERT_GT(before.sevens, 1);
    ASSERT_FALSE(before.next.empty());
    ASSERT_GT(before.named, 0);
    s->CloseTelDb(tel);

    const struct {
        const char* what;
        std::uintmax_t to;
        bool whileOpen; // cut while the search has the file open, or before it opens it
    } kCuts[] = {
        {"half, while open", size / 2, true},
        {"half, before the search", size / 2, false},
        {"to nothing, while open", 0, true},
        {"to nothing, before the search", 0, false},
        {"7 bytes shorter, while open", size - 7, true},
        {"7 bytes shorter, before the search", size - 7, false},
    };
    for (const auto& cut : kCuts) {
        SCOPED_TRACE(cut.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << whole;
        if (cut.whileOpen) {
            tel = s->OpenTelDb(folder.c_str());
            ASSERT_EQ(search(tel).sevens, before.sevens);
        }
        fs::resize_file(path, cut.to);
        ::testing::internal::CaptureStderr();
        if (!cut.whileOpen)
            tel = s->OpenTelDb(folder.c_str());
        ASSERT_NE(tel, 0u) << "the folder is there";
        const Seen seen = search(tel);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(seen.province, 0);
        EXPECT_EQ(seen.sevens, 0);
        EXPECT_EQ(seen.next, "");
        EXPECT_EQ(seen.named, 0);
        EXPECT_NE(log.find("DemoFile: " + path.string() + " was cut to "), std::string::npos) << log;
        EXPECT_NE(log.find("it is read as missing"), std::string::npos) << log;
        // Another province's book is still read (경기: 수원역 안내센터, 031-228-1234).
        EXPECT_EQ(s->TelHasProvince(tel, 2), 1);
        s->TelSetProvince(tel, 2);
        EXPECT_EQ(s->TelSearchKeyword(tel, u"역"), 1);
        char16_t scratch[64] = {};
        EXPECT_EQ(s->TelCountShortNumber(tel, u"22", scratch), 1);
        EXPECT_EQ(keys(scratch), "8");
        s->CloseTelDb(tel);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << whole;
}

} // namespace search_cut_files_test
