// The search stand-in over data files cut while the navigator runs (another program truncating
// Korea.gpi or Korea.gad, a card going bad): the searches and the address walk read nothing past
// the cut, the log names the file once, and the file is read as missing from then on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/DebugLog.h"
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

} // namespace search_cut_files_test
