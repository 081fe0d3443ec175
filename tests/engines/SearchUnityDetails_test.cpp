// What the search stand-in tells of a unified result beyond its row, over the demo data: the
// category lists of the business-category filter, the detail bytes of the rows, the theme places
// and the driver-course points of a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/TextUtil.h"
#include "platform/Text.h"
#include "support/StandInModules.h"

namespace {

class SearchUnityDetails : public StandInModules {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        s = m.Search();
        ASSERT_NE(s, nullptr);
        poi = m.m_hPoiDb;
    }
    static std::string Name(const PoiCategoryEntry& e)
    {
        return Utf16ToUtf8(std::u16string(e.szName, u16nlen(e.szName, std::size(e.szName))).c_str());
    }
    // A level's entries through its count and list operations.
    std::vector<PoiCategoryEntry> Level(int level, DWORD parent)
    {
        const int n = level == 0 ? s->PoiGetTopCategoryCount(poi)
                      : level == 1 ? s->PoiGetSubCategoryCount(poi, parent)
                                   : s->PoiGetDetailCategoryCount(poi, parent);
        std::vector<PoiCategoryEntry> out(static_cast<std::size_t>(std::max(n, 0)));
        const int got = level == 0 ? s->PoiGetTopCategories(poi, out.data(), n)
                        : level == 1 ? s->PoiGetSubCategories(poi, out.data(), n, parent)
                                     : s->PoiGetDetailCategories(poi, out.data(), n, parent);
        EXPECT_EQ(got, n);
        return out;
    }
    // The rows of set 0 after a name search.
    std::vector<PoiSearchRecord> Rows(const char16_t* keyword)
    {
        std::vector<PoiSearchRecord> rows;
        const int n = s->PoiUnitySearch(poi, 0, keyword);
        for (int i = 0; i < n; ++i) {
            PoiSearchRecord r{};
            r.byAddrKind = 2;
            if (s->PoiSeek(poi, i, 0) && s->PoiGetItem(poi, &r, 0))
                rows.push_back(r);
        }
        return rows;
    }

    ISearch* s = nullptr;
    DWORD poi = 0;
};

// The tops in file order with a closing record not offered; groups under a top (the roadside
// devices' group not offered); "전체" with the group's code leading a group's categories; nothing
// under an unknown code; a list never writes past its capacity.
TEST_F(SearchUnityDetails, CategoryLevels)
{
    const std::vector<PoiCategoryEntry> tops = Level(0, 0);
    ASSERT_EQ(tops.size(), 7u);
    EXPECT_EQ(Name(tops[0]), "숙박");
    EXPECT_EQ(tops[1].dwCode, 40000u);
    EXPECT_EQ(tops.back().byShown, 0) << "the closing record";
    EXPECT_TRUE(std::all_of(tops.begin(), tops.end() - 1, [](const PoiCategoryEntry& e) { return e.byShown; }));

    const std::vector<PoiCategoryEntry> groups = Level(1, 50000);
    const auto devices = std::find_if(groups.begin(), groups.end(), [](auto& e) { return e.dwCode == 50290; });
    ASSERT_NE(devices, groups.end());
    EXPECT_EQ(devices->byShown, 0);
    EXPECT_NE(Name(groups[0]), "전체") << "a top's groups are not led by the whole top";

    const std::vector<PoiCategoryEntry> food = Level(2, 40100);
    ASSERT_EQ(food.size(), 3u);
    EXPECT_EQ(Name(food[0]), "전체");
    EXPECT_EQ(food[0].dwCode, 40100u);
    EXPECT_EQ(Name(food[1]), "한식");

    EXPECT_EQ(s->PoiGetSubCategoryCount(poi, 12345), 0);
    EXPECT_EQ(s->PoiGetDetailCategoryCount(poi, 40101), 0) << "a category has nothing under it";
    PoiCategoryEntry two[3]{};
    two[2].dwCode = 77;
    EXPECT_EQ(s->PoiGetTopCategories(poi, two, 2), 2);
    EXPECT_EQ(two[2].dwCode, 77u) << "nothing written past the capacity";
    EXPECT_EQ(s->PoiGetTopCategories(0, two, 2), 0) << "a closed handle";
}

// Rows carry their place's details: bus numbers at the bus stops, a theme on the parks and the
// restaurants; a park with a course lists its points east of it, a short array only as many.
TEST_F(SearchUnityDetails, RowDetailsThemePlacesAndCourses)
{
    const std::vector<PoiSearchRecord> parks = Rows(u"공원");
    ASSERT_FALSE(parks.empty());
    int course = -1;
    for (std::size_t i = 0; i < parks.size(); ++i)
        if (parks[i].dwCategory == 40301 && parks[i].byAttr140 >= 1 && parks[i].byAttr140 < 255) {
            course = static_cast<int>(i);
            break;
        }
    ASSERT_GE(course, 0) << "a park with a driving course";
    const PoiSearchRecord park = parks[static_cast<std::size_t>(course)];
    EXPECT_EQ(park.byAttr139, 1) << "parks belong to one theme";
    const int n = park.byAttr140;
    std::vector<PoiSearchRecord> points(static_cast<std::size_t>(n) + 1);
    points.back().lon = 99;
    ASSERT_NE(s->PoiLoadCourse(poi, points.data(), n, static_cast<DWORD>(course), 0), 0);
    EXPECT_EQ(Utf16ToUtf8(points[0].szName), "코스 지점 1");
    EXPECT_EQ(points[0].lon, park.lon);
    EXPECT_GT(points[static_cast<std::size_t>(n) - 1].lon, points[0].lon);
    EXPECT_EQ(points.back().lon, 99) << "nothing past the capacity";
    std::vector<PoiSearchRecord> one(2);
    ASSERT_NE(s->PoiLoadCourse(poi, one.data(), 1, static_cast<DWORD>(course), 0), 0);
    EXPECT_EQ(one[1].lon, 0);
    EXPECT_EQ(s->PoiLoadCourse(poi, one.data(), 1, static_cast<DWORD>(parks.size()), 0), 0) << "no such row";

    PoiSearchRecord theme{};
    ASSERT_NE(s->PoiLoadThemePlaces(poi, &theme, 1, static_cast<DWORD>(course), 0), 0);
    EXPECT_EQ(theme.dwCategory, 40301u) << "another place of the parks' theme";
    EXPECT_NE(Utf16ToUtf8(theme.szName), Utf16ToUtf8(park.szName));

    const std::vector<PoiSearchRecord> stops = Rows(u"정류장");
    const auto stop = std::find_if(stops.begin(), stops.end(), [](auto& r) { return r.dwCategory == 50108; });
    ASSERT_NE(stop, stops.end());
    EXPECT_EQ(stop->byAttr145, 1) << "bus numbers present";
    EXPECT_EQ(s->PoiLoadCourse(poi, one.data(), 1, static_cast<DWORD>(stop - stops.begin()), 0), 0)
        << "a bus stop has no course";
}

// A group's or a top's code as the category filter finds the places of every category under it.
TEST_F(SearchUnityDetails, FilterOfAGroupCoversItsCategories)
{
    auto count = [&](std::vector<DWORD> codes) {
        s->PoiClearCategories(poi);
        for (DWORD c : codes)
            s->PoiAddCategory(poi, c);
        return s->PoiUnitySearch(poi, 1, u"용산");
    };
    const int korean = count({40101}), cafes = count({40103});
    ASSERT_GT(korean + cafes, 0);
    EXPECT_EQ(count({40100}), korean + cafes);
    EXPECT_GE(count({40000}), korean + cafes);
    EXPECT_EQ(count({40101, 40103}), korean + cafes);
    EXPECT_EQ(count({40200}), 0) << "a group without places";
    s->PoiClearCategories(poi);
}

} // namespace

// The texts of a row follow its detail bytes: hours and parking fees where bytes 286 and 287 are
// set, bus numbers at the bus stops, a picture id on the rows marked 255; a text is cut to the
// capacity and always terminated; a row past the result and a row without the text leave the
// buffer untouched.
TEST_F(SearchUnityDetails, RowTextsAndPictureIds)
{
    struct Case {
        const char16_t* keyword;
        const char* what;
    } cases[] = {{u"식당", "restaurants"}, {u"주차장", "car parks"}, {u"정류장", "bus stops"}, {u"공원", "parks"}};
    int hours = 0, fees = 0, buses = 0, pictures = 0;
    for (const Case& c : cases) {
        const std::vector<PoiSearchRecord> rows = Rows(c.keyword);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const PoiSearchRecord& r = rows[i];
            const DWORD row = static_cast<DWORD>(i);
            char16_t text[64] = {u'x'};
            EXPECT_EQ(s->PoiGetBusinessInfo(poi, text, 64, row, 0) != 0, r.byAttr143 != 0) << c.what << " " << i;
            EXPECT_EQ(s->PoiGetParkingInfo(poi, text, 64, row, 0) != 0, r.byAttr144 != 0) << c.what << " " << i;
            EXPECT_EQ(s->PoiGetBusNumbers(poi, text, 64, row, 0) != 0, r.byAttr145 != 0) << c.what << " " << i;
            hours += r.byAttr143 != 0;
            fees += r.byAttr144 != 0;
            if (r.byAttr145) {
                ++buses;
                EXPECT_NE(std::u16string(text).find(u", "), std::u16string::npos) << "a list of buses";
                char16_t cut[5] = {u'x', u'x', u'x', u'x', u'x'};
                ASSERT_NE(s->PoiGetBusNumbers(poi, cut, 4, row, 0), 0);
                EXPECT_EQ(cut[3], 0) << "cut to three units and terminated";
                EXPECT_EQ(cut[4], u'x') << "nothing past the capacity";
            }
            DWORD id = 7;
            ASSERT_NE(s->PoiGetPictureId(poi, &id, row, 0), 0);
            if (r.byAttr140 == 255) {
                ++pictures;
                EXPECT_LT(id, 4u) << "one of the pictures of Korea6.gsa";
            } else {
                EXPECT_EQ(id, 0xFFFFFFFFu);
            }
        }
        char16_t untouched[4] = {u'k', 0};
        EXPECT_EQ(s->PoiGetBusinessInfo(poi, untouched, 4, static_cast<DWORD>(rows.size()), 0), 0);
        EXPECT_EQ(untouched[0], u'k');
        DWORD id = 7;
        EXPECT_EQ(s->PoiGetPictureId(poi, &id, static_cast<DWORD>(rows.size()), 0), 0);
    }
    EXPECT_GT(hours, 0);
    EXPECT_GT(fees, 0);
    EXPECT_GT(buses, 0);
    EXPECT_GT(pictures, 0);
}
