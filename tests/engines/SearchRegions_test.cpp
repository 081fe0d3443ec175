// The search stand-in's region filters of the unified search over the demo data: a province, a
// district or a sub-district code narrows the name search and its count; my-zone codes add up;
// cancelling drops them; the telephone counts follow their own filter; the region and alternative
// variants of the name search.
#include <gtest/gtest.h>

#include <string>

#include "base/Profile.h"
#include "platform/Text.h"
#include "support/StandInModules.h"

namespace {

class SearchRegions : public StandInModules {
protected:
    SearchRegions() : StandInModules(true) {}
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        s = m.Search();
        ASSERT_NE(s, nullptr);
        poi = m.m_hPoiDb;
    }
    // The administrative code (8 digits) of every row of set 0, read through the cursor.
    std::vector<DWORD> Codes()
    {
        std::vector<DWORD> codes;
        if (s->PoiSeek(poi, 0, 0) == 0)
            return codes;
        do {
            PoiSearchRecord row{};
            row.byAddrKind = 2;
            if (!s->PoiGetItem(poi, &row, 0))
                break;
            codes.push_back(row.dwAddrCode >= 100000000 ? row.dwAddrCode / 100 : row.dwAddrCode);
        } while (s->PoiMoveNext(poi, 0));
        return codes;
    }
    ISearch* s = nullptr;
    DWORD poi = 0;
};

// The demo city lies in Seoul (11): 마포구 (11440) and 용산구 (11170), four 동 each.
TEST_F(SearchRegions, ACodeCoversWhatLiesUnderIt)
{
    const char16_t* keyword = u"용산";
    s->PoiCancelSearch(poi);
    const int all = s->PoiUnitySearch(poi, 1, keyword);
    ASSERT_GT(all, 1);
    const std::vector<DWORD> codes = Codes();
    ASSERT_EQ(static_cast<int>(codes.size()), all);
    const DWORD place = codes.front(); // a sub-district
    struct Case {
        const char* what;
        std::vector<DWORD> regions; // the first by PoiSetRegion, the others added
        bool (*passes)(DWORD region, DWORD code);
    };
    const auto province = [](DWORD r, DWORD c) { return c / 1000000 == r / 1000000; };
    const auto district = [](DWORD r, DWORD c) { return c / 1000 == r / 1000; };
    const auto exact = [](DWORD r, DWORD c) { return c == r; };
    const Case cases[] = {
        {"province", {11000000}, province},
        {"district", {place / 1000 * 1000}, district},
        {"sub-district", {place}, exact},
        {"another province", {41000000}, province},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s->PoiCancelSearch(poi);
        s->PoiSetRegion(poi, c.regions[0]);
        const int n = s->PoiGetCount(poi, 0);
        int expected = 0;
        for (DWORD code : codes)
            expected += c.passes(c.regions[0], code) ? 1 : 0;
        EXPECT_EQ(n, expected);
        for (DWORD code : Codes())
            EXPECT_TRUE(c.passes(c.regions[0], code)) << code;
    }

    // My zone: two districts add up; 0 and -1 add nothing; cancelling drops the filter.
    s->PoiCancelSearch(poi);
    s->PoiAddRegion(poi, 11170000, 1);
    s->PoiAddRegion(poi, 0, 1);
    s->PoiAddRegion(poi, 0xFFFFFFFF, 1);
    const int yongsan = s->PoiGetCount(poi, 0);
    s->PoiAddRegion(poi, 11440000, 1);
    const int both = s->PoiGetCount(poi, 0);
    EXPECT_EQ(both, all) << "the demo places all lie in the two districts";
    EXPECT_LE(yongsan, both);
    s->PoiCancelSearch(poi);
    EXPECT_EQ(s->PoiGetCount(poi, 0), all);
    // A search under a region finds only there.
    s->PoiSetRegion(poi, 41000000);
    EXPECT_EQ(s->PoiUnitySearch(poi, 1, keyword), 0);
    s->PoiCancelSearch(poi);
}

TEST_F(SearchRegions, TelephoneCountsFollowTheirRegion)
{
    const DWORD tel = s->OpenTelDb((std::u16string(g_Profile.DataFolder()) + u"\\Tel").c_str());
    ASSERT_NE(tel, 0u);
    s->TelSetCategory(tel, 9);
    const int all = s->TelSearchKeyword(tel, u"용산역");
    ASSERT_GT(all, 0);
    s->TelSetRegion(tel, 41000000);
    EXPECT_EQ(s->TelSearchKeyword(tel, u"용산역"), 0);
    s->TelSetRegion(tel, 11000000);
    EXPECT_EQ(s->TelSearchKeyword(tel, u"용산역"), all);
    s->TelSetRegion(tel, 0);
    s->TelAddRegion(tel, 41000000, 1);
    s->TelAddRegion(tel, 11000000, 1);
    EXPECT_EQ(s->TelSearchKeyword(tel, u"용산역"), all);
    s->TelSetRegion(tel, 0);
    EXPECT_EQ(s->TelSearchKeyword(tel, u"용산역"), all);
    s->CloseTelDb(tel);
}

TEST_F(SearchRegions, VariantsOfTheNameSearch)
{
    // The alternative variant finds the words in the address too; the region variant wants one in
    // the name (and takes the others from the address).
    const int name = s->PoiUnitySearch(poi, 0, u"용산역");
    EXPECT_EQ(s->PoiUnitySetFilter(poi, 1, u"용산역"), s->PoiUnitySearch(poi, 1, u"용산역"));
    EXPECT_GE(s->PoiUnitySetRegion(poi, 1, u"용산역"), name);
    EXPECT_EQ(s->PoiUnitySetRegion(poi, 1, u"효창동"), 0) << "no word in a name";
}

} // namespace
