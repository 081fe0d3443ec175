// The theme search of the search stand-in over the demo data: the theme list with its featured
// themes, festival sub-lists and months, restaurants by kind, courses with their points and drive
// course, linked places, place information with badges and audio ids, and the theme and
// driver-course files of the demo user data opened on the theme handle.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/StandInModules.h"

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace search_theme_test {

namespace {

constexpr LONG kLon = 45703412, kLat = 13510565; // the demo city's centre

std::u16string Text(const char16_t* field, std::size_t units) { return {field, u16nlen(field, units)}; }

class SearchThemeTest : public StandInModules {
protected:
    SearchThemeTest() : StandInModules(true) {}
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        s = m.Search();
        ASSERT_NE(s, nullptr);
        m.OpenAroundSearchData();
        around = m.m_hAroundDb;
        ASSERT_NE(around, 0u);
    }
    std::vector<ThemeListRecord> List(int count, bool festivals = false, DWORD code = 0)
    {
        std::vector<ThemeListRecord> out(static_cast<std::size_t>(std::max(count, 0)));
        EXPECT_EQ(festivals ? s->AroundGetFestivalItem(around, out.data(), code) : s->AroundGetThemeItem(around, out.data()),
                  count);
        return out;
    }
    // The rows of the around result, in order.
    std::vector<PoiSearchRecord> Rows(int count)
    {
        std::vector<PoiSearchRecord> rows;
        EXPECT_EQ(s->AroundSeek(around, 0, 0), count > 0 ? 1 : 0);
        for (int i = 0; i < count; ++i) {
            PoiSearchRecord r{};
            EXPECT_EQ(s->AroundGetItem(around, &r, 0), 1);
            rows.push_back(r);
            EXPECT_EQ(s->AroundMoveNext(around, 0), i + 1 < count ? 1 : 0);
        }
        return rows;
    }
    int Search(DWORD code, int festival = 0, DWORD region = 0)
    {
        s->AroundBegin(around);
        s->AroundReset(around);
        s->AroundGetTheme(around, code, region, festival);
        return s->AroundSetPageSize(around, 0);
    }
    DWORD OpenFile(const char* relative)
    {
        const std::u16string path = Utf8ToUtf16(root.UserData(relative).string());
        return m.OpenThemeSearch(path.c_str());
    }

    ISearch* s = nullptr;
    DWORD around = 0;
};

TEST_F(SearchThemeTest, TheListStartsWithThreeFeaturedThemesThenTheSearchCodes)
{
    const int n = s->AroundGetThemeList(around);
    const std::vector<ThemeListRecord> list = List(n);
    std::vector<DWORD> codes;
    for (const ThemeListRecord& r : list)
        codes.push_back(r.dwCode);
    EXPECT_EQ(codes, (std::vector<DWORD>{1, 2, 3, 40000, 10200, 60100, 990000, 60200}));
    EXPECT_EQ(Text(list[0].szName, 32), u"맛집");

    // Each featured theme has one sub-theme, which has no course list and lists its theme's places.
    ASSERT_EQ(s->AroundGetFestivalCount(around, 1), 1);
    const std::vector<ThemeListRecord> sub = List(1, true, 1);
    EXPECT_EQ(sub[0].dwCode, 101u);
    EXPECT_EQ(s->AroundGetCourseCount(around, 101), 0);
    EXPECT_EQ(s->AroundGetFestivalCount(around, 40000), 0);
    EXPECT_GT(Search(101), 0);
    EXPECT_EQ(Search(101), Search(1));
}

TEST_F(SearchThemeTest, FestivalsByMonthAndRestaurantsByKind)
{
    const struct {
        DWORD code;
        int festival;
        int count;
    } kCases[] = {
        {10200, 1, 4},  // every month
        {10204, 1, 1},  // April
        {10201, 1, 0},  // January: none
        {40000, 0, 4},  // every restaurant
        {40200, 0, 1},  // Chinese
        {40500, 0, 0},  // other kinds: none in the demo data
        {60100, 0, 1},  // the course theme
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Search(c.code, c.festival), c.count) << c.code;

    // Sorted by name from a position, the cursor reads them in that order.
    ASSERT_EQ(Search(40000), 4);
    s->AroundSortByNameAt(around, kLon, kLat);
    const std::vector<PoiSearchRecord> rows = Rows(4);
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(Text(rows[i - 1].szName, 32), Text(rows[i].szName, 32));
}

TEST_F(SearchThemeTest, ACourseHasItsPointsAndDrivesAsACourse)
{
    ASSERT_EQ(Search(60100), 1);
    const PoiSearchRecord course = Rows(1)[0];
    ASSERT_EQ(course.byAttr140, 5);
    std::vector<PoiSearchRecord> points(5);
    EXPECT_EQ(s->AroundGetCoursePlaces(around, points.data(), 5, 0), 5);
    EXPECT_EQ(Text(points[0].szName, 32), u"코스 지점 1");
    EXPECT_EQ(points[4].byAttr188, 1) << "course points are plain points";
    EXPECT_LT(points[0].lon, points[4].lon);
    // A smaller buffer gets no more than its capacity.
    std::vector<PoiSearchRecord> two(2);
    EXPECT_EQ(s->AroundGetCoursePlaces(around, two.data(), 2, 0), 2);

    DriveCourseRecord drive{};
    ASSERT_EQ(s->AroundStartCourse(around, &drive, 0), 1);
    EXPECT_EQ(drive.countA, 5);
    EXPECT_EQ(drive.countB, 0);
    LonLat last{};
    std::memcpy(&last, &drive.pointsA[4], sizeof last);
    EXPECT_EQ(last.lon, points[4].lon);
    EXPECT_EQ(s->AroundStartCourse(around, &drive, 7), 0) << "no such row";
}

TEST_F(SearchThemeTest, PlaceInformationCarriesBadgesAudioAndPhotos)
{
    ASSERT_EQ(Search(10200, 1), 4);
    s->AroundSortByNameAt(around, kLon, kLat);
    const std::vector<PoiSearchRecord> rows = Rows(4);
    int row = -1;
    for (int i = 0; i < 4; ++i)
        if (Text(rows[static_cast<std::size_t>(i)].szName, 32) == u"한강 봄꽃 축제")
            row = i;
    ASSERT_GE(row, 0);
    PlaceInfoRecord info{};
    InitSearchRequest(&info);
    PlacePhotoBlock first{}, second{};
    ASSERT_EQ(s->GetPlaceInfo(around, &info, static_cast<DWORD>(row), &first, &second, 0), 1);
    EXPECT_EQ(Text(info.text0, 64), u"한강 봄꽃 축제");
    EXPECT_EQ(info.flag365, 2) << "recommended festival";
    EXPECT_EQ(info.limit336, 3101u);
    EXPECT_GT(first.dwSize, 0u);
    EXPECT_GT(second.dwSize, 0u);
    EXPECT_NE(first.dwOffset, second.dwOffset);
    EXPECT_EQ(Text(reinterpret_cast<const char16_t*>(info.buffer), 200), u"강변을 따라 벚꽃길이 이어집니다.");
    // The same place by its identifier.
    PlaceInfoRecord again{};
    InitSearchRequest(&again);
    ASSERT_EQ(s->GetPlaceInfo(around, &again, rows[static_cast<std::size_t>(row)].dwDetailIndex, static_cast<PlacePhotoBlock*>(nullptr), nullptr, 1), 1);
    EXPECT_EQ(Text(again.text0, 64), u"한강 봄꽃 축제");
    FreeSearchRequest(&info);
    FreeSearchRequest(&again);

    // A discount member and its linked places.
    ASSERT_EQ(Search(40200), 1);
    const PoiSearchRecord chinese = Rows(1)[0];
    PlaceInfoRecord member{};
    InitSearchRequest(&member);
    ASSERT_EQ(s->GetPlaceInfo(around, &member, 0, static_cast<PlacePhotoBlock*>(nullptr), nullptr, 0), 1);
    EXPECT_EQ(member.flag365, 1);
    EXPECT_EQ(member.flag364, 15);
    EXPECT_EQ(member.limit336, 0xFFFFFFFFu) << "no audio";
    FreeSearchRequest(&member);
    ASSERT_GT(chinese.byAttr139, 0);
    std::vector<PoiSearchRecord> linked(chinese.byAttr139);
    EXPECT_EQ(s->AroundGetLinkedPlaces(around, linked.data(), chinese.byAttr139, 0), chinese.byAttr139);
    EXPECT_GT(linked[0].dwDetailIndex, 0u);
}

TEST_F(SearchThemeTest, ThemeAndDriverCourseFilesReadThroughTheThemeHandle)
{
    ASSERT_NE(OpenFile("Theme/용산맛집.bin"), 0u);
    const DWORD theme = m.m_hThemeDb;
    ThemeDetailRecord header{};
    ASSERT_EQ(s->ThemeReadHeader(theme, &header), 1);
    EXPECT_EQ(Text(header.szSecond, 64), u"용산 맛집 모음");
    s->ThemeReset(theme);
    s->ThemeSetPath(theme, u"");
    const int n = s->ThemeGetItemCount(theme);
    ASSERT_EQ(n, 5);
    ASSERT_EQ(s->ThemeMoveFirst(theme), 1);
    std::vector<std::u16string> names;
    for (int i = 0; i < n; ++i) {
        ThemeItemRecord item{};
        ASSERT_EQ(s->ThemeGetRecord(theme, &item), 1);
        names.push_back(Text(item.szName, 64));
        const LONG lon = item.lon; // the record is packed: no reference to its field
        EXPECT_NE(lon, 0);
        EXPECT_EQ(s->ThemeMoveNext(theme), i + 1 < n ? 1 : 0);
    }
    ThemeItemRecord past{};
    EXPECT_EQ(s->ThemeGetRecord(theme, &past), 0);
    // Seek and detail.
    ASSERT_EQ(s->ThemeSeek(theme, 3), 1);
    ThemeItemRecord third{};
    ASSERT_EQ(s->ThemeGetRecord(theme, &third), 1);
    EXPECT_EQ(Text(third.szName, 64), names[3]);
    EXPECT_EQ(s->ThemeSeek(theme, 5), 0);
    ThemeDetailRecord detail{};
    DWORD sizes[4] = {9, 9, 9, 9}, offsets[4] = {};
    ASSERT_EQ(s->ThemeGetItem(theme, &detail, 3, sizes, offsets), 1);
    EXPECT_EQ(Text(detail.szName, 64), names[3]);
    EXPECT_EQ(sizes[0] + sizes[3], 0u);
    EXPECT_LT(s->ThemeGetItem(theme, &detail, 9, sizes, offsets), 0);

    // The driver course of the other file: its places as one variant.
    ASSERT_NE(OpenFile("DriverCourse/한강드라이브.bin"), 0u);
    DriveCourseRecord drive{};
    ASSERT_EQ(s->ThemeStartCourse(m.m_hThemeDb, &drive), 1);
    EXPECT_EQ(drive.countA, 4);
}

TEST_F(SearchThemeTest, ADamagedThemeFileIsRefused)
{
    const auto path = root.UserData("Theme/damaged.bin");
    std::ofstream(path, std::ios::binary) << "GTH1 not really";
    EXPECT_EQ(OpenFile("Theme/damaged.bin"), 0u);
    EXPECT_EQ(m.m_hThemeDb, 0u);
    EXPECT_EQ(s->ThemeGetItemCount(0), 0);
}

} // namespace

} // namespace search_theme_test
