// The search stand-in's fuel stations around a position over the demo data: within the radius,
// nearest first, by brand codes, with counts by fuel kind that match the stations read, and the
// cursor's ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "modules/CModules.h"
#include "modules/ITpeg.h"
#include "support/StandInModules.h"

namespace {

constexpr LONG kOilCentreLon = 45703412, kOilCentreLat = 13510565; // the demo city's centre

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
