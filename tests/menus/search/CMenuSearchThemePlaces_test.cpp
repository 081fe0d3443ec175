// The theme search's places of a result and items of a file over the built scene: the header row
// above them (title, subtitle, icon, its back cell's kind), the results header's region button
// while they are listed; the sub-category popup answering alone while it is drawn; the menu's focus
// group along the paths between the levels.
#include "menus/search/ThemeScreenFixture.h"

#include "menus/base/StageShot.h"

#include "base/CResImage.h"
#include "mug/MugGroup.h"
#include "mug/MugObject.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "mapscreen/StageCallbacks.h"
#include "platform/Text.h"
#include "support/RecordingWindow.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <regex>
#include <string>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_search_theme_places_test {

namespace {

using namespace themescreen;
using themescreen::kScene; // before the kScene of the other files compiled with this one

constexpr DWORD kYongsan = 11170000;
// The category of the fixture's rows: icon 7, its alternate 9.
constexpr const char kCategoryTable[] = "40100\t7\t9\r\n";

class ThemePlacesTest : public CMenuSearchThemeTest {
protected:
    ThemePlacesTest()
    {
        m_res.ParseCategoryTable(kCategoryTable, sizeof kCategoryTable - 1);
        m_resWas = g_pResImage;
        g_pResImage = &m_res;
        fakes.ms.adminNames[kYongsan] = u"서울 용산구";
    }
    ~ThemePlacesTest() override { g_pResImage = m_resWas; }
    DWORD HeaderIcon() const
    {
        MugObject* icon = g_MugStage.GetObject(kScene, 11, Theme::kHeadIcon);
        return icon ? icon->GetUserData() : 0;
    }
    bool Enabled(int group, int object) const
    {
        MugObject* o = g_MugStage.GetObject(kScene, group, object);
        return o && o->IsEnabled();
    }

    CResImage m_res;
    CResImage* m_resWas = nullptr;
};

TEST_F(ThemePlacesTest, TheHeaderRowNamesTheResultOrTheFile)
{
    ASSERT_TRUE(m_stageOk);
    PoiSearchRecord result = Row(u"한강 둘레", 800, 2, 3);
    result.dwAddrCode = kYongsan;
    PoiSearchRecord flagged = Row(u"주차장", 100);
    flagged.dwFlags = PlaceRecord::FLAG_SECOND_ICON;
    const struct {
        const char* name;
        bool alternate; // the first linked place asks for the alternate icon
        int cell;
        DWORD icon;
        int kind; // the back cell's kind
    } kCases[] = {
        {"linked places", false, 5, 7, 10},
        {"linked places, the first with the alternate icon", true, 5, 9, 10},
        {"course points", false, 6, 7, 11},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fakes.ms.rows = {result};
        fakes.ms.linkedPlaces = {c.alternate ? flagged : Row(u"주차장", 100), Row(u"식당", 200)};
        fakes.ms.courseStops = {Row(u"코스 지점 1", 0), Row(u"코스 지점 2", 0), Row(u"코스 지점 3", 0)};
        menu.Enter(0);
        Choose(40000);
        Press(8, 0, c.cell);
        ASSERT_EQ(menu.m_dwListState, 9u);
        EXPECT_NE(g_MugStage.IsGroupVisible(kScene, 11), 0);
        EXPECT_EQ(Text(11, Theme::kHeadTitle), u"한강 둘레");
        EXPECT_EQ(Text(11, Theme::kHeadSubtitle), u"[서울 용산구]");
        EXPECT_EQ(HeaderIcon(), c.icon);
        EXPECT_EQ(g_MugStage.GetObjectValue(kScene, 11, Theme::kHeadBack, 2), c.kind);
        menu.Leave();
    }

    // A theme file's items: the file's name and date, no category icon.
    LayThemeFile("mine.bin", 1);
    menu.Enter(0);
    Choose(990000);
    Press(8, 0, 5);
    ASSERT_EQ(menu.m_dwListState, 9u);
    EXPECT_EQ(Text(11, Theme::kHeadTitle), u"mine");
    const std::string date = Utf16ToUtf8(Text(11, Theme::kHeadSubtitle).c_str());
    EXPECT_TRUE(std::regex_match(date, std::regex(R"(\[\d{4}년 \d{1,2}월 \d{1,2}일 생성\])"))) << date;
    EXPECT_EQ(HeaderIcon(), 100u);
    EXPECT_EQ(g_MugStage.GetObjectValue(kScene, 11, Theme::kHeadBack, 2), 10);
}

// The places of a result are neither sorted nor narrowed to a region: the header's sort and region
// buttons are disabled while they are listed, and enabled again with the results.
TEST_F(ThemePlacesTest, TheRegionButtonIsDisabledWhileThePlacesAreListed)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.rows = {Row(u"한강 둘레", 800, 2)};
    fakes.ms.linkedPlaces = {Row(u"주차장", 100)};
    menu.Enter(0);
    Choose(40000);
    EXPECT_TRUE(Enabled(7, 1));
    EXPECT_TRUE(Enabled(7, 2));
    Press(8, 0, 5);
    ASSERT_EQ(menu.m_dwListState, 9u);
    EXPECT_NE(g_MugStage.IsGroupVisible(kScene, 7), 0);
    EXPECT_FALSE(Enabled(7, 1));
    EXPECT_FALSE(Enabled(7, 2));
    Press(7, 0, 10);
    ASSERT_EQ(menu.m_dwListState, 7u);
    EXPECT_TRUE(Enabled(7, 1));
    EXPECT_TRUE(Enabled(7, 2));
}

// The sub-category popup answers alone while it is drawn: a press beside it reaches nothing under
// it; an event from elsewhere (a photo of the common control) closes it rather than leave it drawn
// with its area given back to the map; a choice and its close button close it.
TEST_F(ThemePlacesTest, TheSubCategoryPopupAnswersAlone)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.rows = {Row(u"용산 한식당", 500)};
    menu.Enter(0);
    Choose(40000);
    MugScene* scene = g_MugStage.FindScene(kScene);
    ASSERT_NE(scene, nullptr);
    auto open = [&] {
        Press(9, 2);
        EXPECT_NE(g_MugStage.IsGroupVisible(kScene, 15), 0);
        EXPECT_NE(g_MugStage.HasExclusiveGroup(kScene), 0);
        EXPECT_TRUE(menu.HitTestInfoPanel(500, 200));
    };
    auto closed = [&](const char* how) {
        EXPECT_EQ(g_MugStage.IsGroupVisible(kScene, 15), 0) << how;
        EXPECT_EQ(g_MugStage.IsGroupVisible(kScene, 16), 0) << how;
        EXPECT_EQ(g_MugStage.HasExclusiveGroup(kScene), 0) << how;
        EXPECT_FALSE(menu.HitTestInfoPanel(500, 200)) << how;
    };
    open();
    ASSERT_TRUE(scene->m_bVisible);
    EXPECT_EQ(scene->HitTestPress(54, 118), -2) << "the sort button under the popup answers not";
    Press(100, 0);
    closed("a photo of the common control");
    open();
    Press(10, 1);
    closed("a choice");
    EXPECT_EQ(Text(7, 3), u"한식");
    open();
    Press(9, 3);
    closed("its close button");
    EXPECT_NE(scene->HitTestPress(54, 118), -2) << "the sort button answers again";
}

// A press on the popup's own title or ground, through the stage and the main window as a finger
// gives it, leaves the popup open and its rows live: a row chosen after it is taken and closes it.
// (The title's tap once closed the popup without drawing it away: its rows stayed drawn, dead.)
TEST_F(ThemePlacesTest, ThePopupStaysLiveAfterATapOnItsTitle)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.rows = {Row(u"용산 한식당", 500)};
    // The stage's events reach the menu by the main window's own handlers.
    RecordingWindow window(WS_VISIBLE, nullptr, u"frame", [this](HWND, UINT message, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        if (message == WM_MUG_MENU_CLICK)
            return m_frame.OnMugMenuNotify(w, l);
        return std::nullopt;
    });
    struct Restore {
        RecordingFrame& frame;
        ~Restore()
        {
            frame.m_hWnd = nullptr;
            frame.m_pCurMenu = nullptr;
            frame.m_nScreenState = 0;
            g_MugStage.m_pfnPress = g_MugStage.m_pfnClick = g_MugStage.m_pfnSound = nullptr;
            g_MugStage.m_pfnObjectEvent = nullptr;
            g_MugStage.m_pfnDragMove = nullptr;
            g_MugStage.m_pfnDragEnd = nullptr;
            g_MugStage.m_pfnOwnerDraw = nullptr;
            g_MugStage.m_pfnMapDraw = nullptr;
        }
    } restore{m_frame};
    InstallStageCallbacks(g_MugStage);
    m_frame.m_hWnd = window.hwnd;
    m_frame.m_pCurMenu = &menu;
    m_frame.m_nScreenState = 1;
    menu.Enter(0);
    Choose(40000);
    ASSERT_EQ(menu.m_dwListState, 7u);
    // A finger's taps, each a second after the last (a key takes no second press within 100 ms).
    VirtualClock clock;
    const auto tap = [&clock](int x, int y) {
        clock.Advance(1000);
        g_MugStage.OnLButtonDown(x, y);
        g_MugStage.OnLButtonUp(x, y);
    };
    const auto tapObject = [&](int group, int object) {
        RECT r{};
        ASSERT_TRUE(g_MugStage.GetObjectRect(kScene, group, object, &r));
        tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    RECT title{}, ground{}, firstRow{};
    ASSERT_TRUE(g_MugStage.GetObjectRect(kScene, 15, 1, &title));
    ASSERT_TRUE(g_MugStage.GetObjectRect(kScene, 15, 0, &ground));
    ASSERT_TRUE(g_MugStage.GetObjectRect(kScene, 16, 0, &firstRow));
    const struct {
        const char* where;
        int x, y;
        int row; // the popup's row chosen after it
        const char* label;
    } kCases[] = {
        {"the title's right part", title.right - 4, (title.top + title.bottom) / 2, 1, "한식"},
        {"the title's left part", title.left + 4, (title.top + title.bottom) / 2, 2, "중식"},
        {"the ground beside the rows", static_cast<int>(ground.right - 2), 300, 0, "전체맛집"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.where);
        tapObject(7, 3); // the sub-category key: the popup opens
        ASSERT_TRUE(menu.m_bPopupOpen);
        ASSERT_NE(g_MugStage.IsGroupVisible(kScene, 16), 0);
        tap(c.x, c.y);
        EXPECT_TRUE(menu.m_bPopupOpen) << "the popup stays open";
        EXPECT_NE(g_MugStage.IsGroupVisible(kScene, 15), 0);
        EXPECT_NE(g_MugStage.IsGroupVisible(kScene, 16), 0) << "its rows stay shown";
        EXPECT_NE(g_MugStage.HasExclusiveGroup(kScene), 0);
        EXPECT_TRUE(menu.HitTestInfoPanel(c.x, c.y));
        tapObject(16, g_MugStage.GetGroup(kScene, 16)->GetRowFirstObject(c.row));
        EXPECT_FALSE(menu.m_bPopupOpen) << "the row is taken";
        EXPECT_EQ(g_MugStage.IsGroupVisible(kScene, 16), 0);
        EXPECT_EQ(Text(7, 3), Utf8ToUtf16(c.label));
    }
    // Its close key after a title tap closes it too.
    tapObject(7, 3);
    tap(title.right - 4, (title.top + title.bottom) / 2);
    tapObject(15, 2);
    EXPECT_FALSE(menu.m_bPopupOpen);
    EXPECT_EQ(g_MugStage.IsGroupVisible(kScene, 15), 0);
    menu.Leave();
}

// The menu's focus group follows the list on screen along the paths across the levels: the result
// rows' group (6) while results or files are listed, the places' (8) while a result's places, a
// course or a file's items are, none (0) on the theme levels, whichever way the screen got there.
TEST_F(ThemePlacesTest, TheFocusGroupFollowsTheListShown)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.rows = {Row(u"한강 둘레", 800, 2, 3)};
    fakes.ms.linkedPlaces = {Row(u"주차장", 100), Row(u"식당", 200)};
    fakes.ms.courseStops = {Row(u"코스 지점 1", 0), Row(u"코스 지점 2", 0)};
    LayThemeFile("mine.bin", 2);
    const struct {
        const char* step;
        std::function<void()> press;
        DWORD state;
        WORD group;
    } kPath[] = {
        {"the categories", [] {}, 0, 0},
        {"restaurants: the results", [&] { Choose(40000); }, 7, 6},
        {"a result's linked places", [&] { Press(8, 0, 5); }, 9, 8},
        {"the header's back cell", [&] { Press(7, 0, 10); }, 7, 6},
        {"a result's course", [&] { Press(8, 0, 6); }, 9, 8},
        {"back from the course", [&] { Press(0, 0); }, 7, 6},
        {"back to the categories", [&] { Press(0, 0); }, 0, 0},
        {"the shared theme files", [&] { Choose(990000); }, 7, 6},
        {"a theme file opened", [&] { Press(8, 0, 5); }, 9, 8},
        {"back to the files", [&] { Press(0, 0); }, 7, 6},
        {"a theme file opened again", [&] { Press(8, 0, 5); }, 9, 8},
        {"the path bar's first level", [&] { Press(3, 0); }, 0, 0},
    };
    menu.Enter(0);
    for (const auto& s : kPath) {
        SCOPED_TRACE(s.step);
        s.press();
        ASSERT_EQ(menu.m_dwListState, s.state);
        EXPECT_EQ(menu.m_wFocusGroup, s.group);
    }
    // Entered again, the menu starts with no focus group, whatever it had when it was left.
    Choose(40000);
    ASSERT_EQ(menu.m_wFocusGroup, 6);
    menu.Leave();
    menu.Enter(0);
    EXPECT_EQ(menu.m_wFocusGroup, 0);
}

// Entered from the map's restaurant button (mode 6) the screen starts on the result list with its
// focus group, and back leaves for the map from every level but a result's detail page, which goes
// back to the results.
TEST_F(ThemePlacesTest, RestaurantsOfTheMapGoBackToTheMap)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.rows = {Row(u"한강 둘레", 800, 2, 3)};
    fakes.ms.linkedPlaces = {Row(u"주차장", 100), Row(u"식당", 200)};
    fakes.ms.courseStops = {Row(u"코스 지점 1", 0), Row(u"코스 지점 2", 0)};
    GivePlaceInformation();
    const struct {
        const char* path;
        std::function<void()> press;
        DWORD state; // the state back is pressed in
        bool toMap;  // back leaves for the map, else it shows the results
    } kCases[] = {
        {"the restaurants", [] {}, 7, true},
        {"a restaurant's linked places", [&] { Press(8, 0, 5); }, 9, true},
        {"a restaurant's course", [&] { Press(8, 0, 6); }, 9, true},
        {"a linked place's detail page", [&] {
             Press(8, 0, 5);
             Press(6, 0, 4);
         }, 10, true},
        {"a restaurant's detail page", [&] { Press(8, 0, 4); }, 8, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.path);
        menu.Enter(6);
        ASSERT_EQ(menu.m_dwListState, 7u);
        EXPECT_EQ(menu.m_wFocusGroup, 6) << "the result rows' focus group from the start";
        c.press();
        ASSERT_EQ(menu.m_dwListState, c.state);
        CommandMessages();
        Press(0, 0);
        std::vector<std::pair<WPARAM, LPARAM>> posted;
        for (const Received& r : CommandMessages())
            posted.push_back({r.wParam, r.lParam});
        if (c.toMap) {
            const std::vector<std::pair<WPARAM, LPARAM>> kToMap = {{MakeCommand(CMD_MENU_BACK, 2), 0},
                                                                    {MakeCommand(CMD_SEARCH_MARKER_SELECT), 146}};
            EXPECT_EQ(posted, kToMap);
        } else {
            EXPECT_TRUE(std::none_of(posted.begin(), posted.end(), [](const auto& p) {
                return (p.first & 0xFFFF) == CMD_MENU_BACK || (p.first & 0xFFFF) == CMD_SEARCH_MARKER_SELECT;
            }));
            EXPECT_EQ(menu.m_dwListState, 7u);
            EXPECT_EQ(menu.m_wFocusGroup, 6);
        }
        menu.Leave();
    }
}

// The focused restaurant is seen on the screen: the first on entry, a tapped one after the tap; its
// row's face differs plainly from its neighbours', which look alike.
TEST_F(ThemePlacesTest, TheFocusedRowStandsOutOnTheScreen)
{
    ASSERT_TRUE(m_stageOk);
    StageShot stage(m_mug);
    ASSERT_TRUE(stage.ok());
    fakes.ms.rows = {Row(u"한식당", 100), Row(u"중식당", 200), Row(u"일식당", 300), Row(u"분식집", 400),
                     Row(u"빵집", 500)};
    GivePlaceInformation();
    menu.Enter(6);
    ASSERT_EQ(menu.m_dwListState, 7u);
    const struct {
        const char* step;
        std::function<void()> act;
        int focused, above, below;
    } kSteps[] = {
        {"entered", [] {}, 0, -1, 1},
        {"the third tapped", [&] {
             // The stage marks the row under the finger; the menu hears the row's event.
             MugGroup* rows = g_MugStage.GetGroup(kScene, 8);
             RECT r{};
             ASSERT_TRUE(rows && g_MugStage.GetObjectRect(kScene, 8, rows->GetRowFirstObject(2), &r));
             g_MugStage.OnLButtonDown((r.left + r.right) / 2, (r.top + r.bottom) / 2);
             g_MugStage.OnLButtonUp((r.left + r.right) / 2, (r.top + r.bottom) / 2);
             Press(8, 2);
         },
         2, 1, 3},
    };
    for (const auto& s : kSteps) {
        SCOPED_TRACE(s.step);
        s.act();
        const auto [group, focusedRow] = LastFocus();
        ASSERT_EQ(focusedRow, s.focused);
        StageShot::ExpectFocusedRowStandsOut(stage.Draw("theme-results-focus"), kScene, group, s.focused, s.above, s.below);
    }
    menu.Leave();
}

} // namespace

} // namespace cmenu_search_theme_places_test
