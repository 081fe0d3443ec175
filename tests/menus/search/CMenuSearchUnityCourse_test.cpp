// The theme and course views of the unified results over the built scene, with the search engine's
// fake: a row's badge cells open the view with its header row, a course point becomes the goal,
// the map screen's questions, closing by the header or by back, a failed load, the tour-mode audio.
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/search/CMenuSearchUnity.h"
#include "menus/search/CMenuSearchUnityInput.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/MugObject.h"
#include "support/KeyboardKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_search_unity_course_test {

namespace {

constexpr const char16_t* kScene = CMenuSearchUnity::kScene;
constexpr DWORD kPoiDb = 101;
using U = CMenuSearchUnity;

PoiSearchRecord Place(const char16_t* name, const char16_t* address, LONG lon)
{
    PoiSearchRecord r{};
    u16cpy(r.szName, std::size(r.szName), name);
    u16cpy(r.szAddr, std::size(r.szAddr), address);
    r.lon = lon;
    r.lat = 13510000;
    r.dwCategory = 40301;
    r.byAddrKind = 2;
    return r;
}

class CourseViewTest : public SettingsMenuTest {
protected:
    CourseViewTest()
    {
        g_Modules.LoadModules(MODULE_MS | MODULE_DISP | MODULE_VOICE);
        g_Modules.m_hPoiDb = kPoiDb;
        m_box = MsgBoxCreate(m_owner.hwnd, 1248);
        m_was = g_pMsgBox;
        g_pMsgBox = m_box;
        input.SetOwner(m_owner.hwnd);
        results.SetOwner(m_owner.hwnd);
        m_frame.m_pMenuTable[MENUID_SEARCH_UNITY_INPUT] = &input;
        m_frame.m_pMenuTable[MENUID_SEARCH_UNITY] = &results;
        // A park with a course of three points, a restaurant with two theme places.
        PoiSearchRecord park = Place(u"한강공원", u"이촌동 1", 45700000);
        park.byAttr140 = 3;
        PoiSearchRecord food = Place(u"용산식당", u"한강로 2", 45701000);
        food.byAttr139 = 2;
        fakes.ms.rows = {park, food};
        fakes.ms.coursePoints = {Place(u"코스 지점 1", u"", 45702000), Place(u"코스 지점 2", u"", 45703000),
                                 Place(u"코스 지점 3", u"", 45704000)};
        fakes.ms.themePlaces = {Place(u"효창공원", u"효창동 3", 45705000), Place(u"남산공원", u"회현동 4", 45706000)};
    }
    ~CourseViewTest() override
    {
        m_frame.m_pMenuTable[MENUID_SEARCH_UNITY_INPUT] = nullptr;
        m_frame.m_pMenuTable[MENUID_SEARCH_UNITY] = nullptr;
        g_pMsgBox = m_was;
        MsgBoxDestroy(m_box);
        g_Modules.m_hPoiDb = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    void EnterResults()
    {
        fakes.ms.Script("PoiSearchKeyword", 2);
        fakes.ms.Script("PoiGetCount", 2);
        m_frame.m_nMenuDepth = 2;
        input.Enter(0);
        for (const keyboard::Key& k : keyboard::Keys(u"ㄱㅗㅇㅇㅜㅓㄴ"))
            input.WidgetEvent(k.index, 0, k.type);
        input.WidgetEvent(0, 0, CMenuSearchUnityInput::EV_SEARCH);
        results.Enter(reinterpret_cast<LPARAM>(&input));
        Commands();
    }
    std::u16string Row(int row, bool second = false)
    {
        MugObject* o = g_MugStage.GetObject(kScene, U::kCourseGroup, row * 3);
        char16_t text[80] = {};
        if (o)
            second ? o->GetSubText(text, 80) : o->GetText(text, 80);
        return text;
    }

    FakeEngineSet fakes{g_Modules};
    CMenuSearchUnityInput input;
    CMenuSearchUnity results;
    CMsgBoxWnd* m_box = nullptr;
    CMsgBoxWnd* m_was = nullptr;
};

// The course badge opens the course view: the result on the header row, its points one line each;
// a point's destination cell sends that point; the map screen reads the points and the course's
// name; the header row closes the view, the result again the current place and the tab's focus.
TEST_F(CourseViewTest, CourseViewListsPointsAndSendsAPointAsTheGoal)
{
    ASSERT_TRUE(m_stageOk);
    EnterResults();
    ASSERT_EQ(results.m_anCount[0], 2);
    results.WidgetEvent(0, U::kBadgeCourse, U::EV_ROW);
    EXPECT_EQ(results.m_nViewState, 7);
    EXPECT_TRUE(results.IsCourseDetailShown());
    EXPECT_EQ(fakes.ms.CallsOf("PoiLoadCourse"), std::vector<std::string>{"Ms.PoiLoadCourse(101,3,0,0)"});
    EXPECT_EQ(Row(0), u"한강공원");
    EXPECT_EQ(Row(0, true), u"[이촌동 1]");
    EXPECT_EQ(Row(2), u"코스 지점 2");
    EXPECT_EQ(Row(2, true), u"") << "course points take one line";
    EXPECT_EQ(m_frame.m_nCourseCount, 3);
    results.ShowTabs(0, 1);
    char16_t caption[24] = {};
    g_MugStage.GetObjectText(kScene, U::kTabGroup, 0, caption, 24);
    EXPECT_EQ(std::u16string(caption), u"명칭\n(3)");
    ASSERT_NE(results.GetCoursePlaces(), nullptr);
    EXPECT_EQ(std::u16string(results.GetCoursePlaces()[2].szName), u"코스 지점 3");
    EXPECT_EQ(std::u16string(results.GetSelectedItemName()), u"한강공원");

    results.WidgetEvent(2, 0, U::EV_COURSE_ROW);
    EXPECT_EQ(std::u16string(results.m_Place.szName), u"코스 지점 3");
    EXPECT_EQ(m_frame.m_nCourseIndex, 2);
    Commands();
    results.WidgetEvent(1, U::EV_DESTINATION, U::EV_COURSE_ROW);
    const std::vector<Posted> posted = Commands();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].first, CMD_NOP_190);
    EXPECT_EQ(posted[1], (Posted{CMD_SET_DESTINATION, reinterpret_cast<LPARAM>(&results.m_Destination)}));
    EXPECT_EQ(std::u16string(results.m_Destination.szName), u"코스 지점 2") << "the point, not the course";

    results.WidgetEvent(0, U::kCourseKind, U::EV_COURSE_HEADER);
    EXPECT_EQ(results.m_nViewState, 0);
    EXPECT_FALSE(results.IsCourseDetailShown());
    EXPECT_EQ(std::u16string(results.m_Place.szName), u"한강공원");
    EXPECT_EQ(results.m_anFocus[0], 0);
    EXPECT_EQ(results.GetCoursePlaces(), nullptr);
    results.Leave();
    EXPECT_EQ(m_frame.m_nCourseCount, 0);
    input.Leave();
}

// The theme badge opens the theme view (two lines a place), which is no course for the map; back
// closes it without leaving the results; a failed load lists nothing; another tab closes the view.
TEST_F(CourseViewTest, ThemeViewBackAndFailedLoad)
{
    ASSERT_TRUE(m_stageOk);
    EnterResults();
    results.WidgetEvent(1, U::kBadgeTheme, U::EV_ROW);
    EXPECT_EQ(results.m_nViewState, 7);
    EXPECT_EQ(results.m_nCourseKind, U::kThemeKind);
    EXPECT_FALSE(results.IsCourseDetailShown());
    EXPECT_EQ(Row(1), u"효창공원");
    EXPECT_EQ(Row(1, true), u"[효창동 3]");
    EXPECT_EQ(Row(3), u"") << "two places, the rest cleared";
    EXPECT_EQ(fakes.ms.CallsOf("PoiLoadThemePlaces"), std::vector<std::string>{"Ms.PoiLoadThemePlaces(101,2,1,0)"});

    Commands();
    results.WidgetEvent(0, 0, U::EV_FRAME);
    EXPECT_EQ(results.m_nViewState, 0);
    for (const Posted& p : Commands())
        EXPECT_NE(p.first, CMD_MENU_BACK) << "back closes the view only";

    fakes.ms.Script("PoiLoadThemePlaces", 0);
    results.WidgetEvent(1, U::kBadgeTheme, U::EV_ROW);
    EXPECT_EQ(results.m_nViewState, 7);
    EXPECT_TRUE(results.m_CourseItems.empty()) << "no blank places from a failed load";
    EXPECT_EQ(Row(1), u"");
    results.WidgetEvent(0, U::EV_DESTINATION, U::EV_COURSE_ROW);
    for (const Posted& p : Commands())
        EXPECT_NE(p.first, CMD_SET_DESTINATION);

    results.WidgetEvent(2, 0, U::EV_TAB);
    EXPECT_NE(results.m_nViewState, 7);
    EXPECT_EQ(results.m_nCurTab, 2);
    results.Leave();
    input.Leave();
}

// On the theme tab the view's first row is the audio guide: refused with a message outside the
// tour mode, else played and, pressed again, stopped.
TEST_F(CourseViewTest, TourModeAudio)
{
    ASSERT_TRUE(m_stageOk);
    EnterResults();
    results.WidgetEvent(1, U::kBadgeTheme, U::EV_ROW);
    results.m_nCurTab = 3;
    results.m_dwAudioId = 3101;
    const int mode = static_cast<int>(g_Profile.GetU32(PS_GUIDE, GUIDE_MODE));
    g_Profile.VoiceBlock(mode)[VOICE_TOURIST_MODE] = 0;
    static const int ok[] = {MSGBOX_BTN_CONFIRM};
    MsgBoxScriptAnswers(ok, 1);
    results.WidgetEvent(0, 0, U::EV_COURSE_ROW);
    EXPECT_EQ(m_box->m_strText, std::u16string(U::kTourModeOnly));
    EXPECT_TRUE(fakes.voice.CallsOf("PlayPoiAudio").empty());

    g_Profile.VoiceBlock(mode)[VOICE_TOURIST_MODE] = 1;
    results.WidgetEvent(0, 0, U::EV_COURSE_ROW);
    EXPECT_EQ(fakes.voice.CallsOf("PlayPoiAudio"), std::vector<std::string>{"Voice.PlayPoiAudio(3101,1,0)"});
    results.WidgetEvent(0, 0, U::EV_COURSE_ROW);
    EXPECT_EQ(fakes.voice.CallsOf("StopPoiAudio").back(), "Voice.StopPoiAudio(0,0)");
    results.Leave();
    input.Leave();
}

// A course result is no goal: the information panel's destination button (10/1) and the preview's
// goal buttons refuse it, while a plain place is sent; a point of the open course is one again.
TEST_F(CourseViewTest, ACourseResultIsNoGoal)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.rows[0].dwCategory = U::kCourseCategory;
    EnterResults();
    struct Case {
        int row;
        bool sent;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.row);
        results.WidgetEvent(c.row, 0, U::EV_ROW);
        Commands();
        EXPECT_EQ(results.RefusesPreviewGoal(), !c.sent);
        results.WidgetEvent(1, 0, U::EV_INFO);
        bool sent = false;
        for (const Posted& p : Commands())
            sent = sent || p.first == CMD_SET_DESTINATION;
        EXPECT_EQ(sent, c.sent);
    }
    results.WidgetEvent(0, U::kBadgeCourse, U::EV_ROW);
    ASSERT_EQ(results.m_nViewState, 7);
    EXPECT_FALSE(results.RefusesPreviewGoal()) << "the course's points can be goals";
    results.Leave();
    input.Leave();
}

// The place's audio guide stops when the user leaves: by the map, main menu and hub buttons, and
// whenever the screen is left; each title button also closes the shared detail page.
TEST_F(CourseViewTest, LeavingStopsThePlacesAudio)
{
    ASSERT_TRUE(m_stageOk);
    const char16_t* common = u"MENU_COMMON_CONTROL";
    for (int button : {1, 2, 3, -1}) {
        SCOPED_TRACE(button);
        EnterResults();
        results.m_bPoiAudioOn = 1;
        g_MugStage.SetGroupVisible(common, 0, TRUE);
        fakes.voice.ClearCalls();
        if (button >= 0) {
            results.WidgetEvent(button, 0, U::EV_FRAME);
            EXPECT_EQ(fakes.voice.CallsOf("StopPoiAudio"), std::vector<std::string>{"Voice.StopPoiAudio(1,0)"});
            EXPECT_FALSE(g_MugStage.IsGroupVisible(common, 0));
            Commands();
        }
        results.Leave();
        EXPECT_FALSE(fakes.voice.CallsOf("StopPoiAudio").empty());
        EXPECT_EQ(results.m_bPoiAudioOn, 0u);
        input.Leave();
    }
}

// What the map screen reads of a course chosen in the tab list: the row's course count, its points
// loaded when the place goes to the map, none for a picture's mark or a failed load.
TEST_F(CourseViewTest, CoursePointsForTheMapScreen)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.rows[1].byAttr140 = 255; // the restaurant has a picture, no course
    EnterResults();
    results.WidgetEvent(0, 0, U::EV_ROW);
    EXPECT_EQ(m_frame.m_nCourseCount, 3);
    results.PrepareCourseView();
    ASSERT_NE(results.GetCoursePlaces(), nullptr);
    EXPECT_EQ(std::u16string(results.GetCoursePlaces()[0].szName), u"코스 지점 1");
    EXPECT_EQ(m_frame.m_nCourseIndex, -1) << "no point chosen outside an open course";
    EXPECT_EQ(fakes.ms.CallsOf("PoiLoadCourse").back(), "Ms.PoiLoadCourse(101,3,0,0)");
    EXPECT_FALSE(results.IsCourseDetailShown());

    results.OnReturn(0);
    EXPECT_EQ(results.GetCoursePlaces(), nullptr) << "a return drops the points";

    const std::size_t loads = fakes.ms.CallsOf("PoiLoadCourse").size();
    results.WidgetEvent(1, 0, U::EV_ROW);
    EXPECT_EQ(m_frame.m_nCourseCount, 0) << "a picture's mark is no course";
    results.PrepareCourseView();
    EXPECT_EQ(fakes.ms.CallsOf("PoiLoadCourse").size(), loads);
    EXPECT_EQ(results.GetCoursePlaces(), nullptr);

    fakes.ms.Script("PoiLoadCourse", 0);
    results.WidgetEvent(0, 0, U::EV_ROW);
    results.PrepareCourseView();
    EXPECT_EQ(results.GetCoursePlaces(), nullptr) << "a failed load gives no points";
    results.Leave();
    input.Leave();
}

} // namespace

} // namespace cmenu_search_unity_course_test
