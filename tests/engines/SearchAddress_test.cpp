// The search stand-in's address search over the demo data: the walk of both schemes (country,
// provinces, districts, towns and villages, road lists), the initial filters, the level keys and
// their index files, the number search with its statuses, the name search with initials, the
// address history kept across a reopening, the apartments' area search, and the category search's
// every offered category over its places.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Profile.h"
#include "platform/Text.h"
#include "support/StandInModules.h"

namespace {

class SearchAddress : public StandInModules {
protected:
    SearchAddress() : StandInModules(true) {}
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        s = m.Search();
        ASSERT_NE(s, nullptr);
        lot = m.m_hAddressDb;
        ASSERT_NE(lot, 0u);
        const std::u16string data = g_Profile.DataFolder();
        road = s->OpenRoadAddressDb((data + u"\\Korea.gadn").c_str());
        ASSERT_NE(road, 0u);
        lotIndex = s->OpenAddressIndexDb((data + u"\\Address").c_str());
        roadIndex = s->OpenRoadAddressIndexDb((data + u"\\Address").c_str());
        ASSERT_NE(lotIndex, 0u);
        ASSERT_NE(roadIndex, 0u);
    }
    void TearDown() override
    {
        s->CloseRoadAddressDb(road);
        s->CloseAddressIndexDb(lotIndex);
        s->CloseRoadAddressIndexDb(roadIndex);
        StandInModules::TearDown();
    }
    // The names of the current level of a scheme, read through the cursor.
    std::vector<std::string> Level(bool roadScheme)
    {
        std::vector<std::string> names;
        const DWORD db = roadScheme ? road : lot;
        const DWORD n = roadScheme ? s->RoadAddrGetLevelCount(db) : s->AddrGetLevelCount(db);
        roadScheme ? s->RoadAddrRewind(db) : s->AddrMoveFirst(db);
        for (DWORD i = 0; i < n; ++i) {
            AdminLevelRecord r{};
            if (!(roadScheme ? s->RoadAddrReadItem(db, &r) : s->AddrReadItem(db, &r)))
                break;
            names.push_back(Utf16ToUtf8(r.szName));
            if (!(roadScheme ? s->RoadAddrMoveNext(db) : s->AddrMoveNext(db)))
                break;
        }
        return names;
    }
    int IndexOf(bool roadScheme, const std::string& name)
    {
        const std::vector<std::string> names = Level(roadScheme);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return static_cast<int>(i);
        return -1;
    }
    // Walks the lot scheme to 서울 용산구 and enters the 동 of that name (a leaf): its level key.
    DWORD LotKeyOf(const std::string& dong)
    {
        s->AddrGoRoot(lot);
        s->AddrEnterByIndex(lot, 0);
        s->AddrEnterByNumber(lot, 11);
        s->AddrEnterByNumber(lot, 170);
        const int i = IndexOf(false, dong);
        EXPECT_GE(i, 0) << dong;
        EXPECT_EQ(s->AddrEnterByIndex(lot, static_cast<WORD>(i)), 0) << "a 동 has no lower level";
        return s->AddrGetLevelKey(lot);
    }
    std::vector<std::string> Numbers(bool roadScheme)
    {
        std::vector<std::string> out;
        const DWORD db = roadScheme ? roadIndex : lotIndex;
        if (!(roadScheme ? s->RoadAddrSeekNumberResult(db, 0) : s->AddrSeekNumberResult(db, 0)))
            return out;
        do {
            AddressNumberRecord r{};
            if (!(roadScheme ? s->RoadAddrGetNumberResult(db, &r) : s->AddrGetNumberResult(db, &r)))
                break;
            std::string text = std::to_string(r.wMain);
            if (r.wSub)
                text += "-" + std::to_string(r.wSub);
            if (!roadScheme && r.byKind != 1)
                text = "산" + text;
            if (r.szBuilding[0])
                text += " " + Utf16ToUtf8(r.szBuilding);
            out.push_back(text);
        } while (roadScheme ? s->RoadAddrNextNumberResult(db) : s->AddrNextNumberResult(db));
        return out;
    }

    ISearch* s = nullptr;
    DWORD lot = 0, road = 0, lotIndex = 0, roadIndex = 0;
};

TEST_F(SearchAddress, WalksBothSchemesDownToTheirLeaves)
{
    // The root holds the country, the country the 17 provinces.
    for (bool roadScheme : {false, true}) {
        SCOPED_TRACE(roadScheme ? "road names" : "lot numbers");
        const DWORD db = roadScheme ? road : lot;
        roadScheme ? s->RoadAddrGoRoot(db) : s->AddrGoRoot(db);
        EXPECT_EQ(Level(roadScheme), std::vector<std::string>{"대한민국"});
        EXPECT_EQ(roadScheme ? s->RoadAddrEnterByIndex(db, 0) : s->AddrEnterByIndex(db, 0), 1);
        EXPECT_EQ(Level(roadScheme).size(), 17u);
        EXPECT_EQ(roadScheme ? s->RoadAddrEnterByNumber(db, 11) : s->AddrEnterByNumber(db, 11), 1);
        EXPECT_EQ(Level(roadScheme), (std::vector<std::string>{"마포구", "용산구"}));
        EXPECT_EQ(roadScheme ? s->RoadAddrEnterByNumber(db, 999) : s->AddrEnterByNumber(db, 999), 0) << "no such child";
        EXPECT_EQ(roadScheme ? s->RoadAddrEnterByNumber(db, 170) : s->AddrEnterByNumber(db, 170), 1);
        const std::vector<std::string> level = Level(roadScheme);
        ASSERT_FALSE(level.empty());
        AdminLevelRecord first{};
        roadScheme ? s->RoadAddrRewind(db) : s->AddrMoveFirst(db);
        roadScheme ? s->RoadAddrReadItem(db, &first) : s->AddrReadItem(db, &first);
        EXPECT_EQ(first.byArea, roadScheme ? 0 : 1) << "road-list items below a district";
        EXPECT_EQ(first.dwUpper, 11170u);
        // A leaf: entering answers 0, the level stays and the leaf's key names its index file.
        EXPECT_EQ(roadScheme ? s->RoadAddrEnterByIndex(db, 0) : s->AddrEnterByIndex(db, 0), 0);
        EXPECT_EQ(Level(roadScheme), level);
        const DWORD key = roadScheme ? s->RoadAddrGetLevelKey(db) : s->AddrGetLevelKey(db);
        EXPECT_EQ(roadScheme ? key >> 27 : key >> 24, 1u) << "서울's index file";
        EXPECT_EQ(roadScheme ? s->RoadAddrGoUp(db) : s->AddrGoUp(db), 1);
        EXPECT_EQ(Level(roadScheme), (std::vector<std::string>{"마포구", "용산구"}));
    }
    // Four levels in 경기: 양평군 → 양평읍 → its villages.
    s->AddrGoRoot(lot);
    s->AddrEnterByIndex(lot, 0);
    ASSERT_EQ(s->AddrEnterByNumber(lot, 41), 1);
    ASSERT_EQ(s->AddrEnterByNumber(lot, 830), 1);
    ASSERT_EQ(s->AddrEnterByNumber(lot, 250), 1);
    EXPECT_EQ(Level(false), (std::vector<std::string>{"양근리", "오빈리"}));
    EXPECT_EQ(s->AddrEnterByNumber(lot, 22), 0);
    EXPECT_EQ(s->AddrGetLevelKey(lot) >> 24, 9u) << "경기's index file";
    // An operation on a handle of the other scheme does nothing.
    EXPECT_EQ(s->AddrGoRoot(road), 0);
    EXPECT_EQ(s->RoadAddrGetLevelCount(lot), 0u);
}

TEST_F(SearchAddress, InitialFiltersNarrowTheLevelAndCountEachConsonant)
{
    s->AddrGoRoot(lot);
    s->AddrEnterByIndex(lot, 0);
    s->AddrEnterByNumber(lot, 11);
    s->AddrEnterByNumber(lot, 170);
    DWORD table[kAddrInitials] = {};
    ASSERT_EQ(s->AddrGetInitialTable(lot, table), 1);
    EXPECT_EQ(table[0] >> 16, 4u) << "every 동";
    EXPECT_EQ(table[8] >> 16, 2u) << "ㅇ: 원효로동, 용문동";
    EXPECT_EQ(table[8] & 0xFFFF, 0x3147u);
    EXPECT_EQ(table[14] >> 16, 2u) << "ㅎ: 효창동, 한강로동";
    s->AddrSetInitialFilter(lot, 14);
    EXPECT_EQ(Level(false), (std::vector<std::string>{"효창동", "한강로동"}));
    // An index counts in the filtered level.
    EXPECT_EQ(s->AddrEnterByIndex(lot, 1), 0);
    DWORD key = s->AddrGetLevelKey(lot);
    s->AddrSetInitialFilter(lot, 0);
    EXPECT_EQ(Level(false).size(), 4u);
    EXPECT_EQ(key, LotKeyOf("한강로동"));
}

TEST_F(SearchAddress, NumberSearchStatusesAndIndexFiles)
{
    const DWORD key = LotKeyOf("효창동");
    ASSERT_EQ(s->AddrOpenIndexFile(lotIndex, key >> 24), 1);
    struct Case {
        int kind;
        WORD main, sub;
        BYTE status;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {ADDR_NUMBER_GENERAL, 3, 0xFFFF, ADDR_STATUS_EXACT, {"3-1"}},
        {ADDR_NUMBER_GENERAL, 3, 1, ADDR_STATUS_EXACT, {"3-1"}},
        {ADDR_NUMBER_GENERAL, 5, 0xFFFF, ADDR_STATUS_EXACT, {"5"}},
        {ADDR_NUMBER_MOUNTAIN, 9, 0xFFFF, ADDR_STATUS_EXACT, {"산9-3"}},
        {ADDR_NUMBER_MOUNTAIN, 2, 0xFFFF, ADDR_STATUS_NEAREST, {"산9-3", "산10", "산11", "산12-4"}},
        {ADDR_NUMBER_GENERAL, 123, 4, ADDR_STATUS_NEAREST, {"4", "5", "6-2", "7", "8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.main) + "-" + std::to_string(c.sub));
        BYTE status = 99;
        const int n = s->AddrSearchNumber(lotIndex, key, c.kind, c.main, c.sub, &status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(n, static_cast<int>(c.rows.size()));
        EXPECT_EQ(Numbers(false), c.rows);
    }
    // A key of another index file.
    BYTE status = 0;
    EXPECT_EQ(s->AddrSearchNumber(lotIndex, (9u << 24) | 5, 1, 1, 0xFFFF, &status), 0);
    EXPECT_EQ(status, ADDR_STATUS_NO_KEY);
    // 세종's file 08 is not installed; neither is a removed file.
    EXPECT_EQ(s->AddrOpenIndexFile(lotIndex, 8), 0);
    std::filesystem::remove(root.Data("Address/Lot09.idx"));
    EXPECT_EQ(s->AddrOpenIndexFile(lotIndex, 9), 0);

    // Road names: buildings with their names, the nearest numbers of a missing one.
    s->RoadAddrGoRoot(road);
    s->RoadAddrEnterByIndex(road, 0);
    s->RoadAddrEnterByNumber(road, 11);
    s->RoadAddrEnterByNumber(road, 170);
    EXPECT_EQ(s->RoadAddrEnterByIndex(road, 0), 0);
    const DWORD roadKey = s->RoadAddrGetLevelKey(road);
    ASSERT_EQ(s->RoadAddrOpenIndexFile(roadIndex, roadKey >> 27), 1);
    EXPECT_EQ(s->RoadAddrSearchNumber(roadIndex, roadKey, 1, 2, 0xFFFF, &status), 1);
    EXPECT_EQ(status, ADDR_STATUS_EXACT);
    EXPECT_EQ(Numbers(true), std::vector<std::string>{"2"});
    const int near = s->RoadAddrSearchNumber(roadIndex, roadKey, 1, 3, 0xFFFF, &status);
    EXPECT_EQ(status, ADDR_STATUS_NEAREST) << "buildings have even numbers";
    EXPECT_GE(near, 1);
    EXPECT_LE(near, 5);
}

TEST_F(SearchAddress, NameSearchFindsTownsAndRoadsByInitials)
{
    struct Case {
        bool roadScheme;
        const char16_t* text;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {false, u"한강로", {"용산구 한강로동"}},
        {false, u"ㄱㄷ", {"마포구 공덕동", "마포구 용강동"}},
        {false, u"리", {"양평읍 양근리", "양평읍 오빈리", "용문면 다문리"}},
        {true, u"양평로", {"양평군 양평로"}},
        {false, u"없는곳", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        const DWORD db = c.roadScheme ? road : lot;
        c.roadScheme ? s->RoadAddrSearchName(db, c.text) : s->AddrSearchName(db, c.text);
        const int n = c.roadScheme ? s->RoadAddrGetNameCount(db, c.text, 0) : s->AddrGetNameCount(db, c.text, 0);
        c.roadScheme ? s->RoadAddrEndNameSearch(db) : s->AddrEndNameSearch(db);
        ASSERT_EQ(n, static_cast<int>(c.names.size()));
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) {
            AddressNameRecord r{};
            ASSERT_TRUE(c.roadScheme ? s->RoadAddrGetNameResult(db, &r) : s->AddrGetNameResult(db, &r));
            EXPECT_NE(r.dwLevelKey, 0u);
            names.push_back(Utf16ToUtf8(r.szName));
            const int more = c.roadScheme ? s->RoadAddrNextNameResult(db) : s->AddrNextNameResult(db);
            EXPECT_EQ(more, i + 1 < n ? 1 : 0);
        }
        EXPECT_EQ(names, c.names);
    }
    s->AddrSearchName(lot, u"한강로");
    AddressNameRecord r{};
    ASSERT_EQ(s->AddrGetNameResult(lot, &r), 1);
    EXPECT_EQ(r.dwAreaCode, 11170540u) << "the 8-digit code of 1117054000";
}

TEST_F(SearchAddress, HistoryKeepsNewestFirstMovesRepeatsAndSurvivesReopening)
{
    const std::u16string path = std::u16string(g_Profile.UserDataFolder()) + u"\\AdminHistory.bin";
    std::filesystem::remove(root.UserData("AdminHistory.bin"));
    DWORD db = s->OpenAdminHistoryDb(path.c_str());
    ASSERT_NE(db, 0u);
    EXPECT_EQ(s->AdminHistoryGetCount(db), 0);
    const auto names = [&] {
        std::vector<std::string> out;
        s->AdminHistoryRewind(db);
        const int n = s->AdminHistoryGetCount(db);
        for (int i = 0; i < n; ++i) {
            AddressHistoryRecord r{};
            if (!s->AdminHistoryGetItem(db, &r))
                break;
            out.push_back(Utf16ToUtf8(r.szName));
            if (!s->AdminHistoryNext(db))
                break;
        }
        return out;
    };
    EXPECT_EQ(s->AdminHistoryAdd(db, 1, 2, 0x01000010, 11170, 54000, u"서울 용산구 한강로동 ", 0), 1);
    EXPECT_EQ(s->AdminHistoryAdd(db, 3, 4, 0x01000011, 11440, 51000, u"서울 마포구 공덕동 ", 0), 1);
    EXPECT_EQ(s->AdminHistoryAdd(db, 1, 2, 0x01000010, 11170, 54000, u"서울 용산구 한강로동 ", 0), 1);
    EXPECT_EQ(s->AdminHistoryAdd(db, 0, 0, 0, 0, 0, u"", 0), 0) << "an entry without a name";
    EXPECT_EQ(names(), (std::vector<std::string>{"서울 용산구 한강로동 ", "서울 마포구 공덕동 "}));
    s->CloseAdminHistoryDb(db);
    db = s->OpenAdminHistoryDb(path.c_str());
    EXPECT_EQ(names(), (std::vector<std::string>{"서울 용산구 한강로동 ", "서울 마포구 공덕동 "}));
    AddressHistoryRecord r{};
    s->AdminHistoryRewind(db);
    ASSERT_EQ(s->AdminHistoryGetItem(db, &r), 1);
    EXPECT_EQ(r.dwLevelKey, 0x01000010u);
    EXPECT_EQ(r.dwLower, 54000u);
    EXPECT_EQ(s->AdminHistoryDelete(db, 0), 1);
    EXPECT_EQ(s->AdminHistoryDelete(db, 5), 0);
    EXPECT_EQ(names(), std::vector<std::string>{"서울 마포구 공덕동 "});
    EXPECT_EQ(s->AdminHistoryDeleteAll(db), 1);
    s->CloseAdminHistoryDb(db);
    db = s->OpenAdminHistoryDb(path.c_str());
    EXPECT_EQ(s->AdminHistoryGetCount(db), 0);
    s->CloseAdminHistoryDb(db);
}

TEST_F(SearchAddress, CategoryInAreaTakesAWholeDistrictOrProvince)
{
    const DWORD poi = m.m_hPoiDb;
    const int town = s->PoiSearchCategoryInArea(poi, 40101, 11170540);
    const int district = s->PoiSearchCategoryInArea(poi, 40101, 11170000);
    const int province = s->PoiSearchCategoryInArea(poi, 40101, 11000000);
    EXPECT_GT(district, 0);
    EXPECT_LE(town, district);
    EXPECT_LE(district, province);
    EXPECT_EQ(s->PoiSearchCategoryInArea(poi, 40101, 26000000), 0) << "부산 holds no demo place";
    EXPECT_GT(s->PoiSearchCategoryInArea(poi, ADDR_APARTMENT_CATEGORY, 11000000), 0) << "the demo's apartments";
}

// Every group and category the business-category search offers (its "전체" rows included) finds
// as many places in 서울 as its row says, and at least one: a driver never picks an empty one.
TEST_F(SearchAddress, EveryOfferedCategoryFindsThePlacesItsRowCounts)
{
    const DWORD poi = m.m_hPoiDb;
    const auto entries = [&](int level, DWORD parent) {
        const int n = level == 0   ? s->PoiGetTopCategoryCount(poi)
                      : level == 1 ? s->PoiGetSubCategoryCount(poi, parent)
                                   : s->PoiGetDetailCategoryCount(poi, parent);
        std::vector<PoiCategoryEntry> out(static_cast<std::size_t>(std::max(n, 0)));
        const int got = level == 0   ? s->PoiGetTopCategories(poi, out.data(), n)
                        : level == 1 ? s->PoiGetSubCategories(poi, out.data(), n, parent)
                                     : s->PoiGetDetailCategories(poi, out.data(), n, parent);
        out.resize(static_cast<std::size_t>(std::max(got, 0)));
        if (level == 0 && !out.empty())
            out.pop_back(); // the closing record, which no screen offers
        std::erase_if(out, [](const PoiCategoryEntry& e) { return !e.byShown; });
        return out;
    };
    const auto expectFinds = [&](const PoiCategoryEntry& e, const std::string& path) {
        const int found = s->PoiSearchCategoryInArea(poi, e.dwCode, 11000000);
        EXPECT_GT(found, 0) << path << " (" << e.dwCode << ") finds nothing";
        EXPECT_EQ(static_cast<DWORD>(found), e.dwPlaces) << path << " (" << e.dwCode << ")";
    };
    const std::vector<PoiCategoryEntry> tops = entries(0, 0);
    ASSERT_FALSE(tops.empty());
    for (const PoiCategoryEntry& top : tops) {
        const std::string topName = Utf16ToUtf8(top.szName);
        const std::vector<PoiCategoryEntry> groups = entries(1, top.dwCode);
        EXPECT_FALSE(groups.empty()) << topName << " offers no group";
        for (const PoiCategoryEntry& group : groups) {
            const std::string groupPath = topName + " > " + Utf16ToUtf8(group.szName);
            const std::vector<PoiCategoryEntry> details = entries(2, group.dwCode);
            EXPECT_GT(details.size(), 1u) << groupPath << " offers no category beside 전체";
            for (const PoiCategoryEntry& detail : details)
                expectFinds(detail, groupPath + " > " + Utf16ToUtf8(detail.szName));
        }
    }
}

} // namespace
