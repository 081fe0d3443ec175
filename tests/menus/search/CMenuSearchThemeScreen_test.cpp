// The theme search over the built scene with the search engine's fake: entry by mode, the theme
// categories and their featured three, the choice of a row (a deeper list, a search, nothing
// found), back through the levels, the sub-category popup, the theme and driver-course files
// (order, names, dates, the limit of 30, refused files), the places of a result, the drive course
// and the goal.
#include "menus/search/ThemeScreenFixture.h"
#include "mug/MugImageObject.h"
#include "support/MugFrameFaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_search_theme_screen_test {

namespace {

using namespace themescreen;
using themescreen::kScene; // before the kScene of the other files compiled with this one

TEST_F(CMenuSearchThemeTest, EntryShowsTheFeaturedThemesAndTheOtherCategories)
{
    ASSERT_TRUE(m_stageOk);
    menu.Enter(0);
    EXPECT_EQ(menu.m_dwListState, 0u);
    EXPECT_EQ(Categories(), (std::vector<std::u16string>{u"음식점", u"축제", u"공유테마"}));
    // Names of four characters or more lose their last four for " !"; shorter names stay whole.
    EXPECT_EQ(std::u16string(menu.m_aFeatured[0].szName), u"멋있 !");
    EXPECT_EQ(std::u16string(menu.m_aFeatured[1].szName), u"즐거 !");
    EXPECT_EQ(std::u16string(menu.m_aFeatured[2].szName), u"쉼");
    EXPECT_EQ(Text(1, 1), u"멋있G !");

    // Exactly three categories: the featured buttons and an empty list.
    menu.Leave();
    fakes.ms.themeList.resize(3);
    menu.Enter(0);
    EXPECT_TRUE(menu.m_aCategories.empty());
    EXPECT_EQ(menu.m_aFeatured[2].dwCode, 3u);
}

TEST_F(CMenuSearchThemeTest, LevelsByTheChosenRow)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.rows = {Row(u"용산 한식당", 500), Row(u"원효 중식당", 1500)};
    const struct {
        const char* name;
        int group, index;       // the press
        DWORD state;            // the list state after it
        int pathTop;            // the path stack's top after it
        const char* engineCall; // a call the press must make ("" none)
    } kCases[] = {
        {"featured theme 1", 1, 1, Theme::ST_FESTIVALS, 1, "AroundGetFestivalCount(102,1)"},
        {"restaurants", 2, 0, Theme::ST_RESULTS, 1, "AroundGetTheme(102,40000,0,0)"},
        {"festivals of the month", 2, 1, Theme::ST_RESULTS, 1, "AroundGetTheme(102,"},
    };
    for (const auto& c : kCases) {
        menu.Enter(0);
        fakes.ms.ClearCalls();
        Press(c.group, c.index);
        EXPECT_EQ(menu.m_dwListState, c.state) << c.name;
        EXPECT_EQ(menu.m_nPathTop, c.pathTop) << c.name;
        const std::vector<std::string> calls = fakes.ms.calls();
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                                [&](const std::string& s) { return s.find(c.engineCall) != std::string::npos; }))
            << c.name;
        menu.Leave();
    }
}

TEST_F(CMenuSearchThemeTest, NothingFoundKeepsTheLevelAndSays)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.rows.clear();
    menu.Enter(0);
    Choose(40000);
    EXPECT_EQ(menu.m_dwListState, 0u);
    EXPECT_EQ(menu.m_strLastMessage, u"검색 결과가 존재하지 않습니다.");
    EXPECT_EQ(Categories().size(), 3u) << "the categories stay listed";
    Choose(990000); // no Theme folder
    EXPECT_EQ(menu.m_dwListState, 0u);
    EXPECT_EQ(menu.m_strLastMessage, u"공유테마 파일이 없습니다.");

    // Mode 6 without restaurants: the empty result list, no selection.
    menu.Leave();
    menu.Enter(6);
    EXPECT_EQ(menu.m_dwListState, 7u);
    EXPECT_EQ(menu.m_dwResultCount, 0u);
    EXPECT_EQ(menu.m_nSelected, -1);
}

TEST_F(CMenuSearchThemeTest, BackWalksTheLevelsDown)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.rows = {Row(u"용산 한식당", 500)};
    menu.Enter(0);
    Press(1, 1); // featured theme 1: its sub-list
    ASSERT_EQ(menu.m_dwListState, 1u);
    Press(5, 0); // its only row: a search
    ASSERT_EQ(menu.m_dwListState, 7u);
    Commands();
    Press(0, 0);
    EXPECT_EQ(menu.m_dwListState, 1u) << "back to the sub-list, not to the categories";
    EXPECT_EQ(menu.m_aCategories.size(), 1u);
    Press(0, 0);
    EXPECT_EQ(menu.m_dwListState, 0u);
    auto leaves = [this] {
        const auto posted = Commands();
        return std::any_of(posted.begin(), posted.end(), [](const Posted& p) { return p.first == CMD_MENU_BACK; });
    };
    EXPECT_FALSE(leaves()) << "back to the categories stays on the screen";
    Press(0, 0);
    EXPECT_TRUE(leaves()) << "back at the categories leaves the screen";
}

TEST_F(CMenuSearchThemeTest, SubCategoriesSearchAgain)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.rows = {Row(u"용산 한식당", 500)};
    menu.Enter(0);
    Choose(40000);
    ASSERT_EQ(menu.m_dwListState, 7u);
    EXPECT_EQ(Text(7, 3), u"전체맛집");
    Press(9, 2);
    EXPECT_TRUE(menu.m_bPopupOpen) << "group 9 object 2 keeps the popup open";
    EXPECT_EQ(Text(15, 1), u"업종 선택");
    // The popup claims every point of its picture, its right part and lower margin too, and
    // nothing beside it: a press there never reaches the map under it.
    RECT box{};
    ASSERT_TRUE(g_MugStage.GetObjectRect(kScene, 15, 0, &box));
    const struct {
        int x, y;
        bool claimed;
    } kPoints[] = {
        {box.left, box.top, true},          {box.right - 1, box.top, true},     {box.left, box.bottom - 1, true},
        {box.right - 1, box.bottom - 1, true}, {650, 300, true},                {500, box.bottom - 10, true},
        {box.left - 1, 200, false},         {box.right, 200, false},            {500, box.bottom, false},
        {500, box.top - 1, false},
    };
    for (const auto& p : kPoints)
        EXPECT_EQ(menu.HitTestInfoPanel(p.x, p.y), p.claimed) << p.x << "," << p.y;
    fakes.ms.ClearCalls();
    Press(10, 2); // 중식
    EXPECT_FALSE(menu.m_bPopupOpen);
    EXPECT_EQ(fakes.ms.CallsOf("AroundGetTheme").front(), "Ms.AroundGetTheme(102,40200,0,0)");
    EXPECT_EQ(Text(7, 3), u"중식");
    EXPECT_EQ(menu.m_nSelected, 0);

    // Festivals: a month without festivals says so and shows an empty list.
    menu.Leave();
    menu.Enter(0);
    Choose(10200);
    Press(9, 2);
    EXPECT_EQ(Text(15, 1), u"축제 기간 선택");
    fakes.ms.rows.clear();
    Press(10, 1); // January
    EXPECT_EQ(menu.m_strLastMessage, u"축제 정보가 존재하지 않습니다.");
    EXPECT_EQ(fakes.ms.CallsOf("AroundGetTheme").back(), "Ms.AroundGetTheme(102,10201,0,1)");
    EXPECT_TRUE(menu.m_aResults.empty());
}

TEST_F(CMenuSearchThemeTest, FileNamesDatesAndOrder)
{
    const struct {
        const char16_t* a;
        const char16_t* b;
        int order;
    } kOrder[] = {{u"A.bin", u"a.bin", -1}, {u"a.bin", u"b.bin", -1}, {u"ab.bin", u"a.bin", 1}, {u"a", u"ab", -1},
                  {u"x", u"x", 0}};
    for (const auto& c : kOrder)
        EXPECT_EQ(Theme::CompareThemeFileNames(c.a, c.b), c.order) << Utf16ToUtf8(c.a);
    const struct {
        const char16_t* file;
        const char16_t* shown;
    } kNames[] = {{u"x.y.bin", u"x.y"}, {u".bin", u".bin"}, {u"plain", u"plain"}, {u"a.bin", u"a"}};
    for (const auto& c : kNames)
        EXPECT_EQ(Theme::DisplayedFileName(c.file), c.shown);
    // 3 March 2011, 23:30 UTC.
    const std::uint64_t ticks = (1299195000ull + 11644473600ull) * 10000000ull;
    const FILETIME t{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    EXPECT_EQ(Theme::FileDateText(t), u"[2011년 3월 3일 생성]");
}

TEST_F(CMenuSearchThemeTest, TheFolderListsItsFilesSortedAndLimited)
{
    ASSERT_TRUE(m_stageOk);
    const std::filesystem::path folder = Folder("Theme");
    for (const char* name : {"b.bin", "A.bin", "a.bin"})
        std::ofstream(folder / name) << "x";
    std::filesystem::create_directories(folder / "x.bin"); // a folder is not listed
    // A name that does not fit the 50-unit field with its terminator is not listed.
    std::ofstream(folder / (std::string(46, 'n') + ".bin")) << "x";
    menu.Enter(0);
    Choose(990000);
    ASSERT_EQ(menu.m_dwListState, 7u);
    std::vector<std::u16string> names;
    for (const PlaceRecord& r : menu.m_aResults)
        names.push_back(r.szName);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"A.bin", u"a.bin", u"b.bin"}));
    EXPECT_EQ(menu.m_bySortEnabled, 0);
    menu.Leave();

    // Thirty-one files: thirty listed.
    for (int i = 0; i < 28; ++i)
        std::ofstream(folder / ("f" + std::to_string(100 + i) + ".bin")) << "x";
    menu.Enter(0);
    Choose(990000);
    EXPECT_EQ(menu.m_dwResultCount, 30u);
    EXPECT_TRUE(std::is_sorted(menu.m_aResults.begin(), menu.m_aResults.end(), [](auto& x, auto& y) {
        return Theme::CompareThemeFileNames(x.szName, y.szName) < 0;
    }));
}

TEST_F(CMenuSearchThemeTest, AFileOpensItsItemsOrIsRefused)
{
    ASSERT_TRUE(m_stageOk);
    LayThemeFile("mine.bin", 2);
    menu.Enter(0);
    Choose(990000);
    ASSERT_EQ(menu.m_dwListState, 7u);
    Press(8, 0, 5);
    EXPECT_EQ(menu.m_dwListState, 9u);
    EXPECT_EQ(menu.m_aPlaces.size(), 2u);
    EXPECT_EQ(std::u16string(menu.m_szDetailTitle), u"mine");
    Press(7, 0, 10);
    EXPECT_EQ(menu.m_dwListState, 7u);

    // The engine refuses the file: the version message, the level popped.
    fakes.ms.Script("OpenThemeDb", 0);
    const int top = menu.m_nPathTop;
    Press(8, 0, 5);
    EXPECT_EQ(menu.m_dwListState, 7u);
    EXPECT_EQ(menu.m_nPathTop, top);
    EXPECT_EQ(menu.m_strLastMessage, u"버젼이 맞지 않습니다.\nVelcadia를 통해\n변경 가능합니다.");

    // A file without items: an empty list, the level kept.
    fakes.ms.Script("OpenThemeDb", kThemeDb);
    fakes.ms.themeItems.clear();
    Press(8, 0, 5);
    EXPECT_EQ(menu.m_dwListState, 9u);
    EXPECT_TRUE(menu.m_aPlaces.empty());
}

TEST_F(CMenuSearchThemeTest, PlacesOfAResultAndTheCourseDrive)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.themeList.push_back(Entry(u"드라이브코스", 60100));
    fakes.ms.rows = {Row(u"한강 둘레 드라이브", 800, 2, 3)};
    PoiSearchRecord stop = Row(u"코스 지점 1", 0);
    stop.byAttr188 = 1;
    fakes.ms.courseStops = {stop, stop, stop};
    fakes.ms.linkedPlaces = {Row(u"주차장", 100), Row(u"식당", 200)};
    fakes.ms.driveCourse.countA = 3;
    menu.Enter(0);
    Choose(60100);
    ASSERT_EQ(menu.m_dwListState, 7u);

    const struct {
        int cell;
        std::size_t places;
        bool courseShown;
    } kCases[] = {{5, 2, false}, {6, 3, true}};
    for (const auto& c : kCases) {
        Press(8, 0, c.cell);
        ASSERT_EQ(menu.m_dwListState, 9u) << c.cell;
        EXPECT_EQ(menu.m_aPlaces.size(), c.places);
        EXPECT_EQ(menu.IsCourseDetailShown(), c.courseShown);
        EXPECT_EQ(menu.GetCoursePlaces(), menu.m_aPlaces.data());
        Press(7, 0, 10);
        EXPECT_EQ(menu.m_dwListState, 7u);
    }

    // The route cell of a course row drives the course, with its cue.
    Commands();
    fakes.voice.ClearCalls();
    Press(8, 0, 10005);
    EXPECT_EQ(m_frame.DriveCourse()->countA, 3);
    const auto effects = fakes.voice.CallsOf("PlayEffect");
    EXPECT_TRUE(std::find_if(effects.begin(), effects.end(), [](const std::string& c) {
                    return c.find("(205)") != std::string::npos;
                }) != effects.end());
    EXPECT_EQ(fakes.ms.CallsOf("AroundStartCourse").size(), 1u);
    const auto posted = Commands();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().first, CMD_MENU_EXIT);
    EXPECT_EQ(posted.back().second, 110);
}

TEST_F(CMenuSearchThemeTest, ARowBecomesTheGoalAndAPlainPointCallsNoEngine)
{
    ASSERT_TRUE(m_stageOk);
    PoiSearchRecord plain = Row(u"쉼터", 300);
    plain.byAttr188 = 1;
    fakes.ms.rows = {Row(u"용산 한식당", 500), plain};
    menu.Enter(0);
    Choose(40000);
    ASSERT_EQ(menu.m_aResults.size(), 2u);
    fakes.ms.ClearCalls();
    Press(8, 1, 0);
    EXPECT_TRUE(fakes.ms.CallsOf("GetPlaceInfo4").empty()) << "a plain point has no detail";
    Press(8, 0, 0);
    EXPECT_EQ(fakes.ms.CallsOf("GetPlaceInfo4").size(), 1u);
    Commands();
    Press(8, 0, 10005);
    const auto posted = Commands();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().first, CMD_SET_DESTINATION);
    const auto* goal = reinterpret_cast<const PlaceRecord*>(posted.back().second);
    EXPECT_EQ(std::u16string(goal->szName), u"용산 한식당");
}

} // namespace

namespace {

// 상세 of a result opens the common detail page with the texts the engine gave for the place (the
// information panel shows the same): its address on the page's first row.
TEST_F(CMenuSearchThemeTest, TheDetailPageShowsThePlacesTexts)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.rows = {Row(u"서빙고공원", 500)};
    GivePlaceInformation();
    menu.Enter(0);
    Choose(40000);
    ASSERT_EQ(menu.m_aResults.size(), 1u);
    Press(8, 0, 4);
    char16_t title[64] = {}, first[64] = {};
    g_MugStage.GetObjectText(u"MENU_COMMON_CONTROL", 0, 1, title, 64);
    g_MugStage.GetObjectText(u"MENU_COMMON_CONTROL", 0, 14, first, 64);
    EXPECT_EQ(std::u16string(title), u"용산 한식당");
    EXPECT_EQ(std::u16string(first), u"서울 용산구 한강대로 1");
    menu.Leave();
}

// The common detail page's sheet under its dark grey texts is dimmer by night than by day (no
// bright white sheet in the dark), and its texts read on it at 4.5:1 in both.
TEST_F(CMenuSearchThemeTest, TheDetailPagesSheetIsDimmerByNight)
{
    ASSERT_TRUE(m_stageOk);
    auto* sheet = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(u"MENU_COMMON_CONTROL", 0, 7));
    ASSERT_NE(sheet, nullptr);
    mFile* night = mFile::Open(Utf8ToUtf16(BuiltMugPath(true)).c_str(), MFILE_READONLY);
    ASSERT_NE(night, nullptr) << BuiltMugPath(true);
    const std::vector<COLORREF> day = MugFrameFaces(m_mug, g_MugStage, sheet);
    const std::vector<COLORREF> dark = MugFrameFaces(night, g_MugStage, sheet);
    mFile::Close(night);
    ASSERT_FALSE(day.empty());
    ASSERT_FALSE(dark.empty());
    const auto light = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    EXPECT_LT(light(dark[0]), light(day[0]));
    for (COLORREF face : {day[0], dark[0]})
        EXPECT_GE(WcagContrast(RGB(0x31, 0x31, 0x31), face), 4.5);
}

// The detail page of a theme place: each photo the engine found enables its button on the common
// detail page (MENU_COMMON_CONTROL group 0, objects 10-13); the others stay disabled.
TEST_F(CMenuSearchThemeTest, TheDetailPageEnablesAButtonPerPhoto)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.rows = {Row(u"용산 한식당", 500)};
    fakes.ms.placeInfo4 = [](PlaceInfoRecord* r) { u16cpy(r->text0, std::size(r->text0), u"영업정보"); };
    fakes.ms.photoOffsets = {10, 20, 30, 40};
    const struct {
        std::array<DWORD, 4> sizes;
        std::array<bool, 4> enabled;
    } kCases[] = {
        {{1000, 2000, 3000, 4000}, {true, true, true, true}},
        {{1000, 2000, 0, 0}, {true, true, false, false}},
        {{1000, 0, 3000, 0}, {true, false, true, false}},
        {{0, 0, 0, 0}, {false, false, false, false}},
    };
    for (const auto& c : kCases) {
        fakes.ms.photoSizes = c.sizes;
        menu.Enter(0);
        Choose(40000);
        ASSERT_EQ(menu.m_aResults.size(), 1u);
        Press(8, 0, 4);
        for (int k = 0; k < 4; ++k) {
            MugObject* o = g_MugStage.GetObject(u"MENU_COMMON_CONTROL", 0, 10 + k);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->IsEnabled() != 0, c.enabled[k]) << "photo " << k << " of " << c.sizes[0] << " " << c.sizes[1]
                                                         << " " << c.sizes[2] << " " << c.sizes[3];
        }
        menu.Leave();
    }
}

} // namespace

} // namespace cmenu_search_theme_screen_test
