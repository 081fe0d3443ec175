// The search stand-in's result tabs of the unified search over the demo data: the telephone
// result read through its cursor in each order, the theme tab's name search, the stations of a
// station keyword, the combined search of an area and a name, the single-list search, the
// banners of Korea6.gav and the registered points found by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/ByteOrder.h"
#include "base/Profile.h"
#include "base/TextUtil.h"
#include "platform/Text.h"
#include "support/StandInModules.h"

namespace {

namespace fs = std::filesystem;

class SearchUnityTabs : public StandInModules {
protected:
    SearchUnityTabs() : StandInModules(true) {}
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        s = m.Search();
        ASSERT_NE(s, nullptr);
        poi = m.m_hPoiDb;
        ASSERT_NE(m.m_hAroundDb, 0u);
        ASSERT_NE(m.m_hAddressDb, 0u);
    }
    void TearDown() override
    {
        if (tel)
            s->CloseTelDb(tel);
        StandInModules::TearDown();
    }
    void OpenTel()
    {
        tel = s->OpenTelDb((std::u16string(g_Profile.DataFolder()) + u"\\Tel").c_str());
        ASSERT_NE(tel, 0u);
        s->TelSetCategory(tel, 9);
    }
    // The telephone result from its first row through the cursor.
    std::vector<TelRecord> TelResult(int from = 0)
    {
        std::vector<TelRecord> out;
        if (!s->TelSeek(tel, from))
            return out;
        do {
            TelRecord r{};
            if (!s->TelGetRecord(tel, &r))
                break;
            out.push_back(r);
        } while (s->TelMoveNext(tel));
        return out;
    }
    static std::string TelName(const TelRecord& r)
    {
        char16_t name[33] = {};
        std::memcpy(name, reinterpret_cast<const std::uint8_t*>(&r), 64);
        return Utf16ToUtf8(name);
    }
    static std::pair<WORD, WORD> TelNumber(const TelRecord& r)
    {
        const auto* b = reinterpret_cast<const std::uint8_t*>(&r);
        return {GetLE16(b + offsetof(TelRecord, wExchange)), GetLE16(b + offsetof(TelRecord, wLine))};
    }
    static DWORD TelDistance(const TelRecord& r)
    {
        return GetLE32(reinterpret_cast<const std::uint8_t*>(&r) + offsetof(TelRecord, dwDistance));
    }
    // The rows of a POI set or of the around result through the cursor.
    std::vector<PoiSearchRecord> Rows(DWORD db, int set, bool around)
    {
        std::vector<PoiSearchRecord> out;
        if (!(around ? s->AroundSeek(db, 0, 0) : s->PoiSeek(db, 0, set)))
            return out;
        do {
            PoiSearchRecord r{};
            r.byAddrKind = 2;
            if (!(around ? s->AroundGetItem(db, &r, 0) : s->PoiGetItem(db, &r, set)))
                break;
            out.push_back(r);
        } while (around ? s->AroundMoveNext(db, 0) : s->PoiMoveNext(db, set));
        return out;
    }
    static std::string Name(const PoiSearchRecord& r) { return Utf16ToUtf8(std::u16string(r.szName, u16nlen(r.szName, 32))); }
    std::string AddressOf(DWORD code)
    {
        AddressTextRecord a{};
        s->AddrGetNameByPos(m.m_hAddressDb, &a, code, 0);
        return Utf16ToUtf8(a.szText);
    }

    ISearch* s = nullptr;
    DWORD poi = 0;
    DWORD tel = 0;
};

TEST_F(SearchUnityTabs, TelephoneResultIsPagedAndOrderedThroughItsCursor)
{
    ASSERT_NO_FATAL_FAILURE(OpenTel());
    const int n = s->TelUnityGetCount(tel, u"역");
    ASSERT_GT(n, 2);
    EXPECT_EQ(s->TelBeginSearch(tel), n);
    EXPECT_EQ(s->TelRunSearch(tel), n);
    std::vector<TelRecord> rows = TelResult();
    ASSERT_EQ(static_cast<int>(rows.size()), n);
    for (const TelRecord& r : rows)
        EXPECT_NE(TelName(r).find("역"), std::string::npos) << TelName(r);
    // A page from a seek; a seek past the end reads nothing.
    EXPECT_EQ(static_cast<int>(TelResult(n - 1).size()), 1);
    EXPECT_EQ(s->TelSeek(tel, n), 0);
    TelRecord none{};
    EXPECT_EQ(s->TelGetRecord(tel, &none), 0);

    s->TelSortByNumber(tel, 0);
    rows = TelResult();
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                               [](const TelRecord& a, const TelRecord& b) { return TelNumber(a) < TelNumber(b); }));
    s->TelSortByNameAt(tel, 0, 0);
    rows = TelResult();
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const TelRecord& a, const TelRecord& b) {
        return CompareWideStrings(Utf8ToUtf16(TelName(a)).c_str(), Utf8ToUtf16(TelName(b)).c_str()) < 0;
    }));
    // Nearest a row's own position first, at distance 0, the rest measured from there.
    const TelRecord last = rows.back();
    LONG lon, lat;
    std::memcpy(&lon, reinterpret_cast<const std::uint8_t*>(&last) + offsetof(TelRecord, lon), 4);
    std::memcpy(&lat, reinterpret_cast<const std::uint8_t*>(&last) + offsetof(TelRecord, lat), 4);
    s->TelSetPosition(tel, lon, lat);
    rows = TelResult();
    EXPECT_EQ(TelName(rows.front()), TelName(last));
    EXPECT_EQ(TelDistance(rows.front()), 0u);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                               [](const TelRecord& a, const TelRecord& b) { return TelDistance(a) < TelDistance(b); }));

    // The number counts leave their rows as the result; the first search drops it.
    const auto [exchange, line] = TelNumber(rows.front());
    char16_t digits[16];
    u16snprintf(digits, std::size(digits), u"%u%04u", exchange, line);
    EXPECT_GE(s->TelCountNumber(tel, digits, nullptr), 1);
    rows = TelResult();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(TelNumber(rows.front()), std::make_pair(exchange, line));
    s->TelUnityFirst(tel);
    EXPECT_TRUE(TelResult().empty());
    EXPECT_EQ(s->TelUnityGetCount(tel, u"없는곳이름"), 0);
    s->TelEndSearch(tel);
    EXPECT_EQ(s->TelBeginSearch(tel), 0);
}

TEST_F(SearchUnityTabs, ThemeTabFindsThemePlacesByNameOrTheirTheme)
{
    const DWORD around = m.m_hAroundDb;
    // Every theme place, as the map's around search lists them.
    ASSERT_GT(s->AroundSearch(around, 45703412, 13510565, 100000, 1, 0, 0), 0);
    const std::vector<PoiSearchRecord> all = Rows(around, 0, true);
    ASSERT_FALSE(all.empty());
    const std::u16string name(all.front().szName, u16nlen(all.front().szName, 32));

    const int byName = s->AroundUnityGetTotal(around, 0, name.c_str());
    ASSERT_GE(byName, 1);
    s->AroundEndSearch(around, 0);
    std::vector<PoiSearchRecord> rows = Rows(around, 0, true);
    ASSERT_EQ(static_cast<int>(rows.size()), byName) << "ending the search keeps its rows";
    EXPECT_NE(rows.front().dwDetailIndex, 0u) << "rows carry their place identifier";
    for (const PoiSearchRecord& r : rows)
        EXPECT_NE(Name(r).find(Utf16ToUtf8(name)), std::string::npos);

    s->AroundSortByDistanceAt(around, all.back().lon, all.back().lat);
    rows = Rows(around, 0, true);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                               [](auto& a, auto& b) { return a.dwDistance < b.dwDistance; }));
    EXPECT_EQ(s->AroundUnityGetTotal(around, 0, u"없는곳이름"), 0);
    ASSERT_GE(s->AroundUnityGetTotal(around, 0, name.c_str()), 1);
    s->AroundCancel(around);
    EXPECT_TRUE(Rows(around, 0, true).empty()) << "cancel drops the rows";
}

TEST_F(SearchUnityTabs, StationsCombinedAndSingleListSearches)
{
    // Stations: only the station itself, not the restaurant named after it.
    ASSERT_EQ(s->PoiUnityNext(poi, u"용산역 맛집"), 1);
    EXPECT_EQ(Name(Rows(poi, 0, false).front()), "용산역");
    EXPECT_EQ(s->PoiUnityNext(poi, u"용산 맛집"), 0) << "no station word";

    // Combined: places of the area's districts whose name holds the rest.
    const int plain = s->PoiUnitySearch(poi, 0, u"역");
    const int inArea = s->PoiSearchAll(poi, m.m_hAddressDb, m.m_hAroundDb, u"용산구 역");
    ASSERT_GT(inArea, 0);
    EXPECT_LT(inArea, plain);
    for (const PoiSearchRecord& r : Rows(poi, 0, false)) {
        EXPECT_NE(Name(r).find("역"), std::string::npos);
        EXPECT_NE(AddressOf(r.dwAddrCode).find("용산구"), std::string::npos) << Name(r);
    }
    struct Case {
        const char16_t* keyword;
        int answer;
    };
    for (const Case& c : {Case{u"효창동 123-45", -1}, Case{u"효창동 산12", -1}, Case{u"효창동 12", -1},
                          Case{u"없는구 역", 0}, Case{u"용산구", 0}})
        EXPECT_EQ(s->PoiSearchAll(poi, m.m_hAddressDb, m.m_hAroundDb, c.keyword), c.answer) << Utf16ToUtf8(c.keyword);

    // Single list: kind 0 is the name search; another kind keeps its top category.
    EXPECT_EQ(s->PoiSearchByName(poi, 0, 0, u"역"), plain);
    const int stations = s->PoiSearchByName(poi, 2, 0, u"역");
    ASSERT_GT(stations, 0);
    EXPECT_LT(stations, plain);
    for (const PoiSearchRecord& r : Rows(poi, 0, false))
        EXPECT_EQ(r.dwCategory / 10000, 2u) << Name(r);
}

TEST_F(SearchUnityTabs, CombinedSearchFillsTheThemeTabInsideTheArea)
{
    const DWORD around = m.m_hAroundDb;
    ASSERT_GT(s->AroundSearch(around, 45703412, 13510565, 100000, 1, 0, 0), 0);
    const PoiSearchRecord place = Rows(around, 0, true).front();
    const std::string address = AddressOf(place.dwAddrCode);
    const std::string district = address.substr(address.find(' ') + 1, address.rfind(' ') - address.find(' ') - 1);
    const std::u16string keyword = Utf8ToUtf16(district) + u" " + std::u16string(place.szName, u16nlen(place.szName, 32));
    s->PoiSearchAll(poi, m.m_hAddressDb, around, keyword.c_str());
    const std::vector<PoiSearchRecord> rows = Rows(around, 0, true);
    ASSERT_FALSE(rows.empty()) << Utf16ToUtf8(keyword);
    EXPECT_EQ(s->AroundSetPageSize(around, 0), static_cast<int>(rows.size()));
    for (const PoiSearchRecord& r : rows)
        EXPECT_NE(AddressOf(r.dwAddrCode).find(district), std::string::npos);
}

TEST_F(SearchUnityTabs, BannersOfTheDemoFileAndOfADamagedOne)
{
    const std::u16string path = std::u16string(g_Profile.DataFolder()) + u"\\Korea6.gav";
    ASSERT_EQ(s->OpenBannerImages(poi, path.c_str()), 3);
    for (int i = 0; i < 3; ++i)
        for (int variant : {1, 2}) {
            const int size = s->GetBannerImageSize(poi, i, variant);
            ASSERT_GT(size, 2);
            std::vector<BYTE> jpeg(static_cast<std::size_t>(size));
            DWORD id = 99;
            ASSERT_EQ(s->GetBannerImage(poi, i, variant, jpeg.data(), &id), 1);
            EXPECT_EQ(id, static_cast<DWORD>(i));
            EXPECT_EQ(jpeg[0], 0xFF);
            EXPECT_EQ(jpeg[1], 0xD8) << "a JPEG picture";
        }
    EXPECT_EQ(s->GetBannerImageSize(poi, 3, 1), 0);
    EXPECT_EQ(s->GetBannerImageSize(poi, 0, 3), 0);
    EXPECT_EQ(s->GetBannerImageSize(poi, -1, 1), 0);

    // Entries: one inside the file, one past its end, one empty; then a count the file cannot hold.
    std::vector<std::uint8_t> file(20 + 3 * 12 + 4, 0);
    PutLE32(file.data() + 4, 3);
    const std::uint32_t entries[3][3] = {{7, 56, 4}, {8, 58, 100}, {9, 56, 0}};
    for (int i = 0; i < 3; ++i)
        for (int f = 0; f < 3; ++f)
            PutLE32(file.data() + 20 + 12 * i + 4 * f, entries[i][f]);
    const fs::path damaged = root.UserData("Banner.gav");
    std::ofstream(damaged, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                   static_cast<std::streamsize>(file.size()));
    const std::u16string damagedPath = std::u16string(g_Profile.UserDataFolder()) + u"\\Banner.gav";
    ASSERT_EQ(s->OpenBannerImages(poi, damagedPath.c_str()), 1);
    DWORD id = 0;
    BYTE four[4];
    EXPECT_EQ(s->GetBannerImage(poi, 0, 1, four, &id), 1);
    EXPECT_EQ(id, 7u);
    PutLE32(file.data() + 4, 1000);
    std::ofstream(damaged, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                   static_cast<std::streamsize>(file.size()));
    EXPECT_EQ(s->OpenBannerImages(poi, damagedPath.c_str()), 0);
    EXPECT_EQ(s->OpenBannerImages(poi, u"\\nowhere\\Korea6.gav"), 0);
}

TEST_F(SearchUnityTabs, RegisteredPointsByNameAcrossGroupsInEitherOrder)
{
    const DWORD db = m.m_hUserData;
    ASSERT_NE(db, 0u);
    auto point = [](const std::u16string& name, LONG lon) {
        SearchItemRecord r{};
        InitSearchItem(&r);
        const LONG lat = 13510565;
        std::memcpy(r.bytes + 4, &lon, 4);
        std::memcpy(r.bytes + 8, &lat, 4);
        r.bytes[12] = 5;
        std::memcpy(r.bytes + 44, name.data(), name.size() * 2);
        return r;
    };
    ASSERT_EQ(s->UserPointAddGroup(db, u"여행"), 1);
    const SearchItemRecord a = point(u"한강 나루터", 45703412 + 1000), b = point(u"나루 식당", 45703412 + 3000),
                           c = point(u"다른곳", 45703412);
    ASSERT_EQ(s->UserPointAdd(db, u"기본", &a), 1);
    ASSERT_EQ(s->UserPointAdd(db, u"여행", &b), 1);
    ASSERT_EQ(s->UserPointAdd(db, u"여행", &c), 1);
    auto list = [&]() {
        std::vector<std::pair<std::string, DWORD>> out;
        const int n = s->UserPointListCount(db);
        for (int i = 0; i < n; ++i) {
            SearchItemRecord r{};
            if (!s->UserPointListGetItem(db, &r))
                break;
            char16_t name[33] = {};
            std::memcpy(name, r.bytes + 44, 64);
            out.push_back({Utf16ToUtf8(name), GetLE32(r.bytes + 14)});
            s->UserPointListNext(db);
        }
        s->UserPointListClose(db);
        return out;
    };
    s->UserPointSetPosition(db, 45703412, 13510565);
    ASSERT_NE(s->UserPointSearchName(db, u"나루", 1), 0);
    using Found = std::vector<std::pair<std::string, DWORD>>;
    const auto nearest = list();
    ASSERT_EQ(nearest.size(), 2u);
    EXPECT_EQ(nearest[0].first, "한강 나루터");
    EXPECT_EQ(nearest[1].first, "나루 식당");
    EXPECT_LT(nearest[0].second, nearest[1].second) << "distances at 14, nearest first";
    EXPECT_GT(nearest[0].second, 0u);
    ASSERT_NE(s->UserPointSearchName(db, u"나루", 3), 0);
    const auto byName = list();
    ASSERT_EQ(byName.size(), 2u);
    EXPECT_EQ(byName[0].first, "나루 식당");
    EXPECT_EQ(byName[1].first, "한강 나루터");
    ASSERT_NE(s->UserPointSearchName(db, u"터 한강", 3), 0);
    EXPECT_EQ(list().size(), 1u) << "every word, in any order";
    ASSERT_NE(s->UserPointSearchName(db, u"없는곳이름", 1), 0);
    EXPECT_EQ(list(), Found{});
}

} // namespace

namespace {

// The telephone result under a business category: only its rows stay when it is counted again;
// the first search of the next keyword drops the category. The theme result under a region:
// only the places the code covers; a region of 0 lifts it.
TEST_F(SearchUnityTabs, TelephoneGenreAndThemeRegionNarrowTheirResults)
{
    ASSERT_NO_FATAL_FAILURE(OpenTel());
    const int all = s->TelUnityGetCount(tel, u"역");
    ASSERT_GT(all, 1);
    const std::vector<TelRecord> rows = TelResult();
    DWORD category = 0;
    std::memcpy(&category, reinterpret_cast<const std::uint8_t*>(&rows.front()) + offsetof(TelRecord, dwCategory), 4);
    int ofCategory = 0;
    for (const TelRecord& r : rows) {
        DWORD c = 0;
        std::memcpy(&c, reinterpret_cast<const std::uint8_t*>(&r) + offsetof(TelRecord, dwCategory), 4);
        ofCategory += c == category ? 1 : 0;
    }
    s->TelAddCategory(tel, category);
    EXPECT_EQ(s->TelBeginSearch(tel), ofCategory);
    EXPECT_EQ(static_cast<int>(TelResult().size()), ofCategory);
    s->TelUnityFirst(tel);
    s->TelUnityNext(tel);
    EXPECT_EQ(s->TelUnityGetCount(tel, u"역"), all);
    EXPECT_EQ(s->TelBeginSearch(tel), all) << "the first search dropped the category";

    const DWORD around = m.m_hAroundDb;
    ASSERT_GT(s->AroundSearch(around, 45703412, 13510565, 100000, 1, 0, 0), 0);
    const std::vector<PoiSearchRecord> places = Rows(around, 0, true);
    ASSERT_FALSE(places.empty());
    const std::u16string name(places.front().szName, u16nlen(places.front().szName, 32));
    const DWORD code = places.front().dwAddrCode >= 100000000 ? places.front().dwAddrCode / 100 : places.front().dwAddrCode;
    const int found = s->AroundUnityGetTotal(around, 0, name.c_str());
    ASSERT_GE(found, 1);
    // The demo places all lie in Seoul (11).
    const DWORD province = code / 1000000 * 1000000, district = code / 1000 * 1000, elsewhere = 41000000;
    ASSERT_NE(province, elsewhere);
    s->AroundSetRegion(around, province);
    EXPECT_EQ(s->AroundSetPageSize(around, 0), found);
    s->AroundSetRegion(around, elsewhere);
    EXPECT_EQ(s->AroundSetPageSize(around, 0), 0);
    s->AroundAddRegion(around, district, 1);
    const int inDistrict = s->AroundSetPageSize(around, 0);
    EXPECT_GE(inDistrict, 1);
    EXPECT_LE(inDistrict, found);
    for (const PoiSearchRecord& r : Rows(around, 0, true))
        EXPECT_EQ((r.dwAddrCode >= 100000000 ? r.dwAddrCode / 100 : r.dwAddrCode) / 1000 * 1000, district);
    s->AroundSetRegion(around, 0);
    EXPECT_EQ(s->AroundSetPageSize(around, 0), found) << "a region of 0 lifts it";
    s->AroundCancel(around);
}

} // namespace
