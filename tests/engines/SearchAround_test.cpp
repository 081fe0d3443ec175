// The around search's answers over the demo data: a result re-ordered by name or by distance from
// its centre without a new search (POI and around databases alike), the category filter applied
// again with the cursor on the first row, and the user points within a radius with their distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "DemoFile.h"
#include "DemoRecords.h"
#include "base/ByteOrder.h"
#include "base/SearchRows.h"
#include "base/TextUtil.h"
#include "modules/CModules.h"
#include "platform/Text.h"
#include "support/StandInModules.h"

namespace {

constexpr LONG kLon = 45703412, kLat = 13510565; // the demo city's centre

class SearchAround : public StandInModules {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        s = m.Search();
        ASSERT_NE(s, nullptr);
    }
    // The result read through the cursor from its first row, as a screen pages it.
    std::vector<PoiSearchRecord> ReadAll(DWORD db, bool around, int n)
    {
        std::vector<PoiSearchRecord> rows;
        if (around ? !s->AroundSeek(db, 0, 0) : !s->PoiSeek(db, 0, 0))
            return rows;
        for (int i = 0; i < n; ++i) {
            PoiSearchRecord r{};
            if ((around ? s->AroundGetItem(db, &r, 0) : s->PoiGetItem(db, &r, 0)) != 1)
                break;
            rows.push_back(r);
            if ((around ? s->AroundMoveNext(db, 0) : s->PoiMoveNext(db, 0)) != 1)
                break;
        }
        return rows;
    }
    static std::u16string Name(const PoiSearchRecord& r)
    {
        return std::u16string(r.szName, u16nlen(r.szName, std::size(r.szName)));
    }

    ISearch* s = nullptr;
};

TEST_F(SearchAround, SortingReordersTheSameRowsWithoutSearchingAgain)
{
    for (const bool around : {false, true}) {
        SCOPED_TRACE(around ? "around database" : "POI database");
        int n = 0;
        DWORD db = 0;
        if (around) {
            m.OpenAroundSearchData();
            ASSERT_NE(m.m_hAroundDb, 0u);
            db = m.m_hAroundDb;
            s->AroundBegin(db);
            s->AroundReset(db);
            s->AroundSetCategory(db, 0);
            n = s->AroundSearch(db, kLon, kLat, 3000, 1, 1, 0);
        } else {
            db = m.m_hPoiDb;
            s->PoiResetFilter(db);
            s->PoiClearCategories(db);
            n = s->PoiSearchAround(db, kLon, kLat, 3000, 1, 1);
        }
        ASSERT_GT(n, 2);
        const auto byDistance = ReadAll(db, around, n);
        ASSERT_EQ(static_cast<int>(byDistance.size()), n);

        around ? s->AroundSortByName(db) : s->PoiSortByName(db);
        const auto byName = ReadAll(db, around, n);
        ASSERT_EQ(byName.size(), byDistance.size()) << "no row gained or lost";
        for (std::size_t i = 1; i < byName.size(); ++i)
            EXPECT_LE(CompareWideStrings(Name(byName[i - 1]).c_str(), Name(byName[i]).c_str()), 0) << i;
        for (const auto& r : byName)
            EXPECT_LE(r.dwDistance, 3000u) << "distances stay those from the search's centre";

        around ? s->AroundSortByDistance(db) : s->PoiSortByDistance(db);
        const auto again = ReadAll(db, around, n);
        ASSERT_EQ(again.size(), byDistance.size());
        for (std::size_t i = 0; i < again.size(); ++i)
            EXPECT_EQ(again[i].dwDistance, byDistance[i].dwDistance) << i;
    }
}

TEST_F(SearchAround, TheFilterAppliedAgainLeavesTheCursorOnTheFirstRow)
{
    const DWORD db = m.m_hPoiDb;
    DWORD codes[kPoiCodesPerGroup] = {};
    BYTE count = 0;
    m.GetPoiCodeGroup(0, codes, &count);
    s->PoiClearCategories(db);
    for (int i = 0; i < count; ++i)
        s->PoiAddCategory(db, codes[i]);
    const int n = s->PoiSearchAround(db, kLon, kLat, 3000, 1, 1);
    ASSERT_GT(n, 1);
    s->PoiSortByName(db);
    s->PoiSeek(db, n - 1, 0); // the cursor left on the last row, as a paged list leaves it
    EXPECT_EQ(s->PoiSetFilter(db, 0), n);
    PoiSearchRecord first{}, expected{};
    ASSERT_EQ(s->PoiGetItem(db, &first, 0), 1);
    ASSERT_EQ(s->PoiGetItem(db, 0, &expected), 1);
    EXPECT_EQ(Name(first), Name(expected));
    // No handle, no rows.
    EXPECT_EQ(s->PoiSetFilter(0, 0), 0);
}

TEST_F(SearchAround, UserPointsWithinTheRadiusNearestFirstWithTheirDistance)
{
    // Points 900 m, 100 m and 2 km north of the centre (a latitude unit is 0.3 m here).
    struct Place {
        const char16_t* name;
        LONG dLat;
    } kPlaces[] = {{u"멀리", 3000}, {u"가까이", 333}, {u"아주멀리", 6667}};
    DemoWriter w("UPT1", kDemoDataVersion);
    std::vector<DemoUserPoint> points(std::size(kPlaces));
    for (std::size_t i = 0; i < points.size(); ++i) {
        std::memcpy(points[i].group, u"친구", 4);
        points[i].lon = kLon;
        points[i].lat = kLat + kPlaces[i].dLat;
        std::memcpy(points[i].name, kPlaces[i].name, u16len(kPlaces[i].name) * 2);
    }
    w.Add("UPNT", points);
    const auto bytes = w.Finish();
    std::ofstream(root.UserData("MyPoint/MyPoint.dat"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    const struct {
        DWORD radius;
        std::vector<std::u16string> names;
    } kCases[] = {{50, {}}, {1000, {u"가까이", u"멀리"}}, {3000, {u"가까이", u"멀리", u"아주멀리"}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.radius);
        const DWORD list = s->UserPointSearchAround(m.m_hUserData, kLon, kLat, c.radius, 1);
        ASSERT_EQ(list, m.m_hUserData);
        ASSERT_EQ(s->UserPointListCount(list), static_cast<int>(c.names.size()));
        DWORD last = 0;
        for (const auto& name : c.names) {
            SearchItemRecord item{};
            ASSERT_EQ(s->UserPointListGetItem(list, &item), 1);
            const auto* n = reinterpret_cast<const char16_t*>(item.bytes + 44);
            EXPECT_EQ(std::u16string(n, u16nlen(n, 32)), name);
            const DWORD metres = GetLE32(item.bytes + 14);
            EXPECT_LE(metres, c.radius);
            EXPECT_GE(metres, last) << "nearest first";
            last = metres;
            s->UserPointListNext(list);
        }
        s->UserPointListClose(list);
    }
    EXPECT_EQ(s->UserPointSearchAround(0, kLon, kLat, 1000, 1), 0u) << "no handle";
}

} // namespace
