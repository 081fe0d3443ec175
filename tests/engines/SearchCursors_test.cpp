// The conventions of the search stand-in's results, through ISearch over the demo data: one
// cursor per handle (the POI handle's result sets 0 and 2 apart), seek -> get -> next beside the
// map screen's reads by index, a new search replacing the result, the category filter applied
// when a search runs and when its result is counted, and failure as a count of 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "DemoFile.h"
#include "DemoRecords.h"
#include "DemoTables.h"
#include "support/StandInModules.h"

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace search_cursors_test {

namespace {

constexpr LONG kLon = 45703412, kLat = 13510565; // the demo city's centre
const RECT kCity{kLon - 30000, kLat - 30000, kLon + 30000, kLat + 30000};

class SearchCursors : public StandInModules {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        s = m.Search();
        ASSERT_NE(s, nullptr);
    }
    // Rows 0..count-1 by index.
    std::vector<std::u16string> ByIndex(DWORD db, int count, bool around = false)
    {
        std::vector<std::u16string> names;
        for (int i = 0; i < count; ++i) {
            PoiSearchRecord r{};
            EXPECT_EQ(around ? s->AroundGetItem(db, i, &r) : s->PoiGetItem(db, i, &r), 1);
            names.push_back(Name(r));
        }
        return names;
    }
    static std::u16string Name(const PoiSearchRecord& r)
    {
        return std::u16string(r.szName, u16nlen(r.szName, std::size(r.szName)));
    }

    ISearch* s = nullptr;
};

TEST_F(SearchCursors, PoiCursorSeeksGetsAndStopsAtTheEndOfItsSet)
{
    const DWORD db = m.m_hPoiDb;
    s->PoiClearCategories(db);
    const int n = s->PoiSearchInRect(db, &kCity);
    ASSERT_GT(n, 3);
    EXPECT_EQ(s->PoiGetCount(db, 0), n);
    const std::vector<std::u16string> rows = ByIndex(db, n);

    // A page of two from row 1: seek, get, next.
    PoiSearchRecord r{};
    ASSERT_EQ(s->PoiSeek(db, 1, 0), 1);
    ASSERT_EQ(s->PoiGetItem(db, &r, 0), 1);
    EXPECT_EQ(Name(r), rows[1]);
    ASSERT_EQ(s->PoiMoveNext(db, 0), 1);
    ASSERT_EQ(s->PoiGetItem(db, &r, 0), 1);
    EXPECT_EQ(Name(r), rows[2]);
    // The last row: next answers 0 there and after it, and nothing is left to get.
    ASSERT_EQ(s->PoiSeek(db, n - 1, 0), 1);
    EXPECT_EQ(s->PoiMoveNext(db, 0), 0);
    EXPECT_EQ(s->PoiMoveNext(db, 0), 0);
    EXPECT_EQ(s->PoiGetItem(db, &r, 0), 0);
    // A seek past the end answers 0 and leaves nothing to get.
    EXPECT_EQ(s->PoiSeek(db, n, 0), 0);
    EXPECT_EQ(s->PoiGetItem(db, &r, 0), 0);
    EXPECT_EQ(s->PoiSeek(db, -1, 0), 0);

    // Set 2 is a result of its own: empty here, and moving it moves nothing of set 0. The map
    // screen's set numbers other than 2 name set 0.
    ASSERT_EQ(s->PoiSeek(db, 1, 0), 1);
    EXPECT_EQ(s->PoiGetCount(db, 2), 0);
    EXPECT_EQ(s->PoiSeek(db, 0, 2), 0);
    EXPECT_EQ(s->PoiMoveNext(db, 2), 0);
    EXPECT_EQ(s->PoiGetItem(db, &r, 2), 0);
    ASSERT_EQ(s->PoiGetItem(db, &r, 0), 1);
    EXPECT_EQ(Name(r), rows[1]);
    EXPECT_EQ(s->PoiMoveNext(db, 1), 1);
    ASSERT_EQ(s->PoiGetItem(db, &r, 0), 1);
    EXPECT_EQ(Name(r), rows[2]);
    // Reads by index never move the cursor.
    ASSERT_EQ(s->PoiGetItem(db, 0, &r), 1);
    ASSERT_EQ(s->PoiGetItem(db, &r, 0), 1);
    EXPECT_EQ(Name(r), rows[2]);

    // A new search replaces the result, the cursor on its first row.
    const int near = s->PoiSearchAround(db, kLon, kLat, 3000, 1, 1);
    ASSERT_GT(near, 0);
    ASSERT_LT(near, n);
    ASSERT_EQ(s->PoiGetItem(db, &r, 0), 1);
    EXPECT_EQ(Name(r), ByIndex(db, 1)[0]);
    EXPECT_EQ(s->PoiSeek(db, near, 0), 0);
    EXPECT_EQ(s->PoiGetCount(db, 0), near);

    // Failure is a count of 0: a closed result, no handle, another database's handle.
    s->PoiCloseResult(db);
    EXPECT_EQ(s->PoiGetCount(db, 0), 0);
    EXPECT_EQ(s->PoiSeek(db, 0, 0), 0);
    EXPECT_EQ(s->PoiSearchInRect(0, &kCity), 0);
    EXPECT_EQ(s->PoiSearchInRect(m.m_hAroundDb, &kCity), 0);
    EXPECT_EQ(s->PoiSeek(0, 0, 0), 0);
    EXPECT_EQ(s->PoiGetItem(0, &r, 0), 0);
}

// One search along the route serves every category tab: the filter set after the search applies
// when the result is counted, and setting it alone leaves the result held as it was.
TEST_F(SearchCursors, TheCategoryFilterAppliesWhenTheResultIsCounted)
{
    const DWORD db = m.m_hPoiDb;
    const LonLat shape[2] = {{kLon - 20000, kLat}, {kLon + 20000, kLat}};
    s->PoiResetFilter(db);
    const int all = s->PoiSearchOnRoute(db, shape[0].lon, shape[0].lat, shape, 2, 40000);
    ASSERT_GT(all, 0);
    std::set<DWORD> categories;
    for (int i = 0; i < all; ++i) {
        PoiSearchRecord r{};
        s->PoiGetItem(db, i, &r);
        categories.insert(r.dwCategory);
    }
    ASSERT_GE(categories.size(), 2u);
    for (DWORD category : categories) {
        s->PoiClearCategories(db);
        s->PoiAddCategory(db, category);
        const int n = s->PoiGetCount(db, 0);
        EXPECT_GT(n, 0);
        EXPECT_LT(n, all);
        for (int i = 0; i < n; ++i) {
            PoiSearchRecord r{};
            ASSERT_EQ(s->PoiGetItem(db, i, &r), 1);
            EXPECT_EQ(r.dwCategory, category);
        }
    }
    // Set without a count, the filter changes nothing held; PoiResetFilter drops it.
    s->PoiClearCategories(db);
    const int again = s->PoiGetCount(db, 0);
    EXPECT_EQ(again, all);
    s->PoiAddCategory(db, *categories.begin());
    PoiSearchRecord r{};
    EXPECT_EQ(s->PoiGetItem(db, all - 1, &r), 1);
    s->PoiResetFilter(db);
    EXPECT_EQ(s->PoiGetCount(db, 0), all);
    // A code of no place leaves nothing.
    s->PoiAddCategory(db, 1);
    EXPECT_EQ(s->PoiGetCount(db, 0), 0);
}

// The around handle: AroundSetCategory keeps the places of a theme (or category), AroundReset
// drops the filter, AroundBegin puts the cursor on the first row, and the cursor stops at the end.
TEST_F(SearchCursors, AroundResultFollowsItsCategoryAndCursor)
{
    const DWORD db = m.m_hAroundDb;
    s->AroundReset(db);
    const int n = s->AroundSearchInRect(db, &kCity, 0);
    ASSERT_GT(n, 1);
    EXPECT_EQ(s->AroundSetPageSize(db, 0), n);
    const std::vector<std::u16string> rows = ByIndex(db, n, true);

    DemoFile gth;
    ASSERT_EQ(gth.Load(root.Data("Korea.gth").string(), "GTH1"), DEMO_OK);
    const std::vector<DemoThemeItem> items = DemoTable<DemoThemeItem>(gth, "ITEM");
    ASSERT_FALSE(items.empty());
    const DWORD theme = items.front().theme;
    std::set<std::uint32_t> inTheme;
    for (const DemoThemeItem& item : items)
        if (item.theme == theme)
            inTheme.insert(item.poi);
    // Around a position (rows carry their place, index + 1): the theme's places alone, then all
    // again once the filter is dropped and the result counted.
    s->AroundReset(db);
    const int around = s->AroundSearch(db, kLon, kLat, 50000, 1, 1, 0);
    ASSERT_GT(around, 0);
    s->AroundSetCategory(db, theme);
    const int themed = s->AroundSearch(db, kLon, kLat, 50000, 1, 1, 0);
    EXPECT_GT(themed, 0);
    EXPECT_LE(themed, around);
    for (int i = 0; i < themed; ++i) {
        PoiSearchRecord r{};
        ASSERT_EQ(s->AroundGetItem(db, i, &r), 1);
        EXPECT_TRUE(inTheme.count(r.dwDetailIndex - 1) == 1 || r.dwCategory == theme) << i;
    }
    s->AroundReset(db);
    EXPECT_EQ(s->AroundSetPageSize(db, 0), around);
    // Search along the route, then the filter, then the count (the on-route search's order).
    const LonLat shape[2] = {{kLon - 20000, kLat}, {kLon + 20000, kLat}};
    s->AroundSearchOnRoute(db, shape[0].lon, shape[0].lat, shape, 2, 40000);
    s->AroundReset(db);
    const int route = s->AroundSetPageSize(db, 0);
    s->AroundSetCategory(db, theme);
    EXPECT_LE(s->AroundSetPageSize(db, 0), route);
    s->AroundSetCategory(db, 0);
    EXPECT_EQ(s->AroundSetPageSize(db, 0), route);

    s->AroundReset(db);
    ASSERT_EQ(s->AroundSearchInRect(db, &kCity, 0), n);
    PoiSearchRecord r{};
    ASSERT_EQ(s->AroundSeek(db, n - 1, 0), 1);
    ASSERT_EQ(s->AroundGetItem(db, &r, 0), 1);
    EXPECT_EQ(Name(r), rows[static_cast<std::size_t>(n - 1)]);
    EXPECT_EQ(s->AroundMoveNext(db, 0), 0);
    EXPECT_EQ(s->AroundGetItem(db, &r, 0), 0);
    s->AroundBegin(db);
    ASSERT_EQ(s->AroundGetItem(db, &r, 0), 1);
    EXPECT_EQ(Name(r), rows[0]);
    EXPECT_EQ(s->AroundMoveNext(db, 0), 1);
    ASSERT_EQ(s->AroundGetItem(db, &r, 0), 1);
    EXPECT_EQ(Name(r), rows[1]);
}

} // namespace

} // namespace search_cursors_test
