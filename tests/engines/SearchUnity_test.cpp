// The search stand-in's unified keyword search over the demo data: names of one or two words in
// any order and as initials, the fallback through the address, the keyword tab's categories and
// tags, the replacement keyword, category names, telephone counts, and the input history kept
// across a reopening.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Profile.h"
#include "base/TextUtil.h"
#include "platform/Text.h"
#include "support/StandInModules.h"

namespace {

class SearchUnity : public StandInModules {
protected:
    SearchUnity() : StandInModules(true) {}
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        s = m.Search();
        ASSERT_NE(s, nullptr);
        poi = m.m_hPoiDb;
    }
    // The names of a set's result, read through its cursor.
    std::vector<std::string> Names(int set)
    {
        std::vector<std::string> names;
        if (s->PoiSeek(poi, 0, set) == 0)
            return names;
        do {
            PoiSearchRecord row{};
            row.byAddrKind = 2;
            if (!s->PoiGetItem(poi, &row, set))
                break;
            names.push_back(Utf16ToUtf8(row.szName));
        } while (s->PoiMoveNext(poi, set));
        return names;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name)
    {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    std::u16string History() { return std::u16string(g_Profile.UserDataFolder()) + u"\\InputHistory.bin"; }
    std::vector<std::string> HistoryWords(DWORD db)
    {
        std::vector<std::string> words;
        s->InputHistoryMoveFirst(db);
        const int n = s->InputHistoryGetCount(db);
        for (int i = 0; i < n; ++i) {
            InputHistoryEntry e{};
            e.byFlag = 1;
            if (!s->InputHistoryGetItem(db, &e))
                break;
            words.push_back(Utf16ToUtf8(e.szKeyword));
            if (!s->InputHistoryMoveNext(db))
                break;
        }
        return words;
    }

    ISearch* s = nullptr;
    DWORD poi = 0;
};

TEST_F(SearchUnity, NameSearchFindsEveryWordInAnyOrderAndInitials)
{
    struct Case {
        const char16_t* keyword;
        std::vector<std::string> found; // among the result
        std::vector<std::string> notFound;
    };
    const Case cases[] = {
        {u"용산역", {"용산역"}, {"공덕역"}},
        {u"역 공덕", {"공덕역"}, {"용산역"}},
        {u"ㄱㄴ", {"강남식당", "가나다마트", "고내약국"}, {"한강공원"}},
        {u"ㅎㄱ 공원", {"한강공원"}, {"효곡카페"}},
        {u"없는곳이름", {}, {}},
    };
    for (const Case& c : cases) {
        const int preview = s->PoiSearchKeyword(poi, 0, c.keyword, 0);
        const int count = s->PoiUnitySearch(poi, 0, c.keyword);
        EXPECT_EQ(preview, count) << Utf16ToUtf8(c.keyword) << ": the preview counts what the search finds";
        EXPECT_EQ(s->PoiGetCount(poi, 0), count);
        const auto names = Names(0);
        EXPECT_EQ(static_cast<int>(names.size()), count);
        for (const std::string& n : c.found)
            EXPECT_TRUE(Has(names, n)) << n << " for " << Utf16ToUtf8(c.keyword);
        for (const std::string& n : c.notFound)
            EXPECT_FALSE(Has(names, n)) << n << " for " << Utf16ToUtf8(c.keyword);
        if (c.found.empty()) {
            EXPECT_EQ(count, 0);
        }
    }
}

TEST_F(SearchUnity, FallbackLooksAtTheAddressAndTheKeywordTabAtCategoriesAndTags)
{
    // A district word alone is in no name but in many addresses.
    ASSERT_EQ(s->PoiUnitySearch(poi, 0, u"효창동"), 0);
    EXPECT_GT(s->PoiUnityGetCount(poi, u"효창동"), 0);
    // Tags and category names go to set 2 and leave set 0 alone.
    const int set0 = s->PoiUnitySearch(poi, 0, u"용산역");
    ASSERT_GT(set0, 0);
    const int tagged = s->PoiUnityGetTotal(poi, u"맛집");
    EXPECT_GT(tagged, 0);
    EXPECT_EQ(s->PoiGetCount(poi, 2), tagged);
    EXPECT_EQ(s->PoiGetCount(poi, 0), set0);
    EXPECT_GT(s->PoiUnityGetTotal(poi, u"주유소"), 0) << "the category name";
}

TEST_F(SearchUnity, NothingFoundOffersTheLongestPrefixThatFinds)
{
    EXPECT_EQ(s->PoiUnitySearch(poi, 0, u"용산역삼거리"), 0);
    EXPECT_EQ(s->PoiGetState(poi) & 2, 2u);
    char16_t alt[64];
    std::fill(std::begin(alt), std::end(alt), u'x');
    EXPECT_EQ(s->PoiGetAltKeyword(poi, u"용산역삼거리", alt, 64), 3);
    EXPECT_EQ(Utf16ToUtf8(alt), "용산역");
    // A small capacity is kept and terminated.
    EXPECT_EQ(s->PoiGetAltKeyword(poi, u"용산역삼거리", alt, 3), 2);
    EXPECT_EQ(Utf16ToUtf8(alt), "용산");
    EXPECT_GT(s->PoiUnitySearch(poi, 0, u"용산역"), 0);
    EXPECT_EQ(s->PoiGetState(poi) & 2, 0u);
    EXPECT_EQ(s->PoiGetAltKeyword(poi, u"용산역", alt, 64), 0);
    EXPECT_EQ(alt[0], 0);
}

TEST_F(SearchUnity, CategoryNamesAndTopLevels)
{
    EXPECT_EQ(s->PoiMatchCategoryName(poi, u"주유소") / 100, 503) << "a fuel brand's category";
    EXPECT_EQ(s->PoiMatchCategoryName(poi, u"지하철") % 10000, 0) << "a top";
    EXPECT_EQ(s->PoiMatchCategoryName(poi, u"맛집"), -1) << "a tag, not a category";
    EXPECT_EQ(s->PoiMatchCategoryName(poi, u""), -1);
}

TEST_F(SearchUnity, SortsOrderTheResultByNameOrDistance)
{
    ASSERT_GT(s->PoiUnitySearch(poi, 0, u"역"), 2);
    s->PoiSortByNameAt(poi, 0, 0, 0);
    auto names = Names(0);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return CompareWideStrings(Utf8ToUtf16(a).c_str(), Utf8ToUtf16(b).c_str()) < 0;
    }));
    PoiSearchRecord first{};
    ASSERT_EQ(s->PoiSeek(poi, 0, 0), 1);
    ASSERT_EQ(s->PoiGetItem(poi, &first, 0), 1);
    s->PoiSortByDistanceAt(poi, first.lon, first.lat, 0);
    PoiSearchRecord nearest{};
    ASSERT_EQ(s->PoiGetItem(poi, &nearest, 0), 1);
    EXPECT_EQ(nearest.dwDistance, 0u);
    EXPECT_EQ(Utf16ToUtf8(nearest.szName), Utf16ToUtf8(first.szName));
}

TEST_F(SearchUnity, TelephoneCountsOfTheProvince)
{
    const DWORD tel = s->OpenTelDb((std::u16string(g_Profile.DataFolder()) + u"\\Tel").c_str());
    ASSERT_NE(tel, 0u);
    s->TelSetCategory(tel, 9);
    EXPECT_GT(s->TelSearchKeyword(tel, u"용산역"), 0);
    EXPECT_EQ(s->TelSearchKeyword(tel, u"없는곳이름"), 0);
    s->CloseTelDb(tel);
}

TEST_F(SearchUnity, InputHistoryKeepsOrderDropsDuplicatesAndSurvivesReopening)
{
    DWORD db = s->OpenInputHistoryDb(History().c_str());
    ASSERT_NE(db, 0u);
    const std::vector<std::string> demo = {"용산역", "주유소", "ㅎㄱ", "한강공원", "없는곳이름"};
    EXPECT_EQ(HistoryWords(db), demo);
    EXPECT_EQ(s->InputHistoryAdd(db, 0, 0, u"한강공원", 1, 100), 1);
    EXPECT_EQ(s->InputHistoryAdd(db, 0, 0, u"공덕역", 1, 200), 1);
    EXPECT_EQ(s->InputHistoryAdd(db, 0, 0, u"", 1, 200), 0);
    EXPECT_EQ(s->InputHistoryDelete(db, 3), 1); // 주유소
    EXPECT_EQ(s->InputHistoryDelete(db, 9), 0);
    const std::vector<std::string> edited = {"공덕역", "한강공원", "용산역", "ㅎㄱ", "없는곳이름"};
    EXPECT_EQ(HistoryWords(db), edited);
    s->CloseInputHistoryDb(db);
    db = s->OpenInputHistoryDb(History().c_str());
    EXPECT_EQ(HistoryWords(db), edited) << "written at each change";
    EXPECT_EQ(s->InputHistoryClear(db), 1);
    s->CloseInputHistoryDb(db);
    db = s->OpenInputHistoryDb(History().c_str());
    EXPECT_EQ(s->InputHistoryGetCount(db), 0);
    InputHistoryEntry e{};
    EXPECT_EQ(s->InputHistoryGetItem(db, &e), 0);
    s->CloseInputHistoryDb(db);
}

} // namespace
