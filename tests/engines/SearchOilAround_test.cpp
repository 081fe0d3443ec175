// The search stand-in's fuel stations around a position over the demo data: within the radius,
// nearest first, by brand codes, with counts by fuel kind that match the stations read, and the
// cursor's ends; every priced station is a place the around search finds, under a name of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "modules/CModules.h"
#include "modules/ITpeg.h"
#include "platform/Text.h"
#include "support/StandInModules.h"

namespace {

constexpr LONG kOilCentreLon = 45703412, kOilCentreLat = 13510565; // the demo city's centre

// A row's or station's name (a packed record's field).
template <class Record>
std::u16string NameOf(const Record& r)
{
    char16_t name[sizeof r.szName / sizeof(char16_t) + 1] = {};
    std::memcpy(name, r.szName, sizeof r.szName);
    return name;
}

class SearchOilAround : public StandInModules {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        s = m.Search();
        ASSERT_NE(s, nullptr);
        const char16_t* path = m.Tpeg()->GetDataPath(21);
        ASSERT_NE(path, nullptr);
        oil = s->OpenOilPriceDb(path, 0);
        ASSERT_NE(oil, 0u);
    }
    void TearDown() override
    {
        if (s && oil)
            s->CloseOilPriceDb(oil);
    }
    // Every station of the result through the cursor.
    std::vector<OilStationRecord> ReadAll()
    {
        std::vector<OilStationRecord> out;
        if (!s->OilMoveFirst(oil))
            return out;
        do {
            OilStationRecord r{};
            if (!s->OilGetItem(oil, &r))
                break;
            out.push_back(r);
        } while (s->OilNext(oil));
        return out;
    }

    ISearch* s = nullptr;
    DWORD oil = 0;
};

TEST_F(SearchOilAround, StationsLieWithinTheRadiusNearestFirstWithTheirCounts)
{
    std::size_t previous = 0;
    for (const WORD radius : {WORD{3000}, WORD{5000}, WORD{10000}}) {
        const int n = s->OilSearch(oil, nullptr, kOilCentreLon, kOilCentreLat, radius, 1);
        const std::vector<OilStationRecord> all = ReadAll();
        ASSERT_EQ(static_cast<int>(all.size()), n) << radius;
        ASSERT_GT(n, 0) << radius;
        EXPECT_GE(all.size(), previous) << "a wider circle holds the narrower one's stations";
        previous = all.size();
        std::array<WORD, kOilKinds> sold{};
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_LE(+all[i].dwDistance, radius);
            if (i > 0) {
                EXPECT_LE(+all[i - 1].dwDistance, +all[i].dwDistance) << "nearest first";
            }
            EXPECT_GE(+all[i].dwBrand, 50301u);
            EXPECT_LE(+all[i].dwBrand, 50345u);
            for (int k = 0; k < kOilKinds; ++k)
                sold[k] = static_cast<WORD>(sold[k] + (all[i].wPrice[k] != 0));
        }
        std::array<WORD, kOilKinds> counts{};
        ASSERT_EQ(s->OilGetFuelCounts(oil, counts.data()), 1);
        EXPECT_EQ(counts, sold) << radius;
        EXPECT_GT(counts[1], 0) << "gasoline";
        EXPECT_GT(counts[2], 0) << "diesel";
    }
    // The whole demo city lies within 10 km of its centre: some station sells LPG, and the
    // services of the price file reach the records.
    std::array<WORD, kOilKinds> counts{};
    s->OilGetFuelCounts(oil, counts.data());
    EXPECT_GT(counts[4], 0);
    bool services = false;
    for (const OilStationRecord& r : ReadAll())
        services = services || r.byServices != 0;
    EXPECT_TRUE(services);
}

// One world: from wherever a driver asks, every station the fuel prices list within a radius is a
// place the around search lists within that radius (주유소 or 충전소, the category groups of the
// module manager), at the same position and under the same name; and no two stations share a name
// or carry a brand word in it.
TEST_F(SearchOilAround, EveryPricedStationIsFoundByTheAroundSearch)
{
    const struct {
        LONG lon, lat;
        WORD radius;
    } kCases[] = {
        {45697537, 13509106, 3000}, // the demo drive's start
        {45697537, 13509106, 1000},  {kOilCentreLon, kOilCentreLat, 3000}, {kOilCentreLon, kOilCentreLat, 2000},
        {45708196, 13516800, 3000}, // the north-east of the city
        {45695956, 13504151, 3000}, // the south-west
        {kOilCentreLon, kOilCentreLat, 10000}, // the whole city
    };
    const DWORD poi = m.m_hPoiDb;
    ASSERT_NE(poi, 0u);
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.lon) + "," + std::to_string(c.lat) + " " + std::to_string(c.radius) + " m");
        const int stations = s->OilSearch(oil, nullptr, c.lon, c.lat, c.radius, 1);
        const std::vector<OilStationRecord> priced = ReadAll();
        ASSERT_EQ(static_cast<int>(priced.size()), stations);
        ASSERT_GT(stations, 0);
        // The around search's rows of both station kinds: each code of the kind's group up to its
        // first 0, as the around screen asks.
        std::vector<PoiSearchRecord> places;
        for (const DWORD group : {DWORD{0}, DWORD{1}}) {
            DWORD codes[kPoiCodesPerGroup] = {};
            BYTE count = 0;
            m.GetPoiCodeGroup(group, codes, &count);
            s->PoiResetFilter(poi);
            s->PoiClearCategories(poi);
            for (int i = 0; i < kPoiCodesPerGroup && codes[i] != 0; ++i)
                s->PoiAddCategory(poi, codes[i]);
            const int n = s->PoiSearchAround(poi, c.lon, c.lat, c.radius, 1, 1);
            for (int i = 0; i < n; ++i) {
                PoiSearchRecord row{};
                if (s->PoiGetItem(poi, i, &row))
                    places.push_back(row);
            }
        }
        for (const OilStationRecord& station : priced) {
            const std::u16string name = NameOf(station);
            const bool found = std::any_of(places.begin(), places.end(), [&](const PoiSearchRecord& row) {
                return row.lon == station.lon && row.lat == station.lat && NameOf(row) == name;
            });
            EXPECT_TRUE(found) << Utf16ToUtf8(name.c_str()) << " at " << station.dwDistance << " m is no place of the around search";
        }
    }
    // Over the whole city: names a driver can tell apart, none with a brand table's word in it.
    s->OilSearch(oil, nullptr, kOilCentreLon, kOilCentreLat, 30000, 1);
    std::map<std::u16string, int> names;
    for (const OilStationRecord& station : ReadAll()) {
        const std::u16string name = NameOf(station);
        EXPECT_EQ(++names[name], 1) << Utf16ToUtf8(name.c_str()) << " names two stations";
        for (const char16_t* brand : {u"기타", u"전체"})
            EXPECT_EQ(name.find(brand), std::u16string::npos) << Utf16ToUtf8(name.c_str());
    }
    EXPECT_GT(names.size(), 20u);
}

TEST_F(SearchOilAround, BrandCodesLimitTheStations)
{
    const struct {
        std::vector<DWORD> codes;
    } kCases[] = {{{50301, 50302, 50321}}, {{50322}}, {{50303, 50304, 50325}}, {{50319, 50320, 50340}}};
    for (const auto& c : kCases) {
        const int n = s->OilSearch(oil, c.codes.data(), kOilCentreLon, kOilCentreLat, 10000,
                                   static_cast<int>(c.codes.size()));
        const std::vector<OilStationRecord> all = ReadAll();
        EXPECT_GT(n, 0) << c.codes[0];
        EXPECT_EQ(static_cast<int>(all.size()), n);
        for (const OilStationRecord& r : all)
            EXPECT_NE(std::find(c.codes.begin(), c.codes.end(), +r.dwBrand), c.codes.end()) << r.dwBrand;
    }
}

TEST_F(SearchOilAround, TheCursorEndsAndAnEmptyResultReadsNothing)
{
    const int n = s->OilSearch(oil, nullptr, kOilCentreLon, kOilCentreLat, 3000, 1);
    ASSERT_GT(n, 1);
    ASSERT_EQ(s->OilMoveFirst(oil), 1);
    for (int i = 1; i < n; ++i)
        ASSERT_EQ(s->OilNext(oil), 1) << i;
    OilStationRecord last{};
    EXPECT_EQ(s->OilGetItem(oil, &last), 1) << "the last station";
    EXPECT_EQ(s->OilNext(oil), 0) << "next answers 0 on the last station";
    EXPECT_EQ(s->OilGetItem(oil, &last), 0) << "and past it";

    // Far out at sea, with a brand of no station, and on a closed handle: nothing.
    EXPECT_EQ(s->OilSearch(oil, nullptr, 0, 0, 10000, 1), 0);
    EXPECT_EQ(s->OilMoveFirst(oil), 0);
    std::array<WORD, kOilKinds> counts{1, 1, 1, 1, 1};
    EXPECT_EQ(s->OilGetFuelCounts(oil, counts.data()), 1);
    EXPECT_EQ(counts, (std::array<WORD, kOilKinds>{}));
    const DWORD none[] = {12345};
    EXPECT_EQ(s->OilSearch(oil, none, kOilCentreLon, kOilCentreLat, 10000, 1), 0);
    EXPECT_EQ(s->OilSearch(0, nullptr, kOilCentreLon, kOilCentreLat, 10000, 1), 0);
    EXPECT_EQ(s->OilGetItem(0, &last), 0);
}

} // namespace
