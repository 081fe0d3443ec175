// The route summary over the built scene and the route-guidance fake's sections: which sections
// the fold flags, the leg boundaries and show-all list, their texts by kind, the sections handed
// to the main window for avoiding (folded ones included), the summary's layout by the traffic
// service and by the interchanges.
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/route/CMenuRouteSummary.h"
#include "menus/settings/SettingsFixture.h"
#include "nav/CRouteSearch.h"
#include "app/PopupWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_route_summary_test {

namespace {

constexpr const char16_t* kScene = u"MENU_ROUTE_SUMMARY";

RouteSectionRecord Section(int kind, const char16_t* name, DWORD metres = 0, const char16_t* from = u"",
                           const char16_t* to = u"", int waypoint = 0, const char16_t* other = u"")
{
    RouteSectionRecord r{};
    u16cpy(r.szName, 50, name);
    u16cpy(r.szFrom, 50, from);
    u16cpy(r.szTo, 50, to);
    u16cpy(r.szOther, 50, other);
    r.byFromFlag = from[0] ? 1 : 0;
    r.byToFlag = to[0] ? 1 : 0;
    r.dwLength = metres;
    r.byKind = static_cast<BYTE>(kind | waypoint << 5);
    r.lon = 45700000 + kind;
    r.lat = 13510000;
    return r;
}

class RouteSummaryTest : public SettingsMenuTest {
protected:
    RouteSummaryTest()
    {
        g_Modules.LoadModules(MODULE_RG | MODULE_TPEG | MODULE_HWDAL | MODULE_DISP);
        g_RP.ClearAll(0);
        g_RP.ClearStart();
        const LonLat start{45700000, 13510000}, goal{45800000, 13520000};
        g_RP.SetStartPos(&start, 1);
        g_RP.SetGoalPos(&goal, 0, 0);
        g_RP.m_nRouteCount = 1;
        g_RP.m_nActiveRoute = 0;
        g_RP.m_RouteRecord[0].wEntryIc = g_RP.m_RouteRecord[0].wExitIc = 65535;
        m_was = g_pMsgBox;
        g_pMsgBox = MsgBoxCreate(m_owner.hwnd, 1248);
        // Start, a highway, a minor road, waypoint 1, a national road, a minor road, the goal.
        fakes.rg.sections = {
            Section(SECTION_START, u"출발"),
            Section(SECTION_HIGHWAY, u"경부고속도로", 12340, u"서울TG", u"판교IC"),
            Section(SECTION_CITY_ROAD, u"", 500, u"", u"", 0, u"골목길"),
            Section(SECTION_WAYPOINT, u"경유", 0, u"", u"", 0),
            Section(SECTION_NATIONAL, u"국도1호선", 20000),
            Section(SECTION_LOCAL_ROAD, u"", 300, u"", u"", 0, u"이면도로"),
            Section(SECTION_GOAL, u"도착"),
        };
        fakes.rg.legEnds[0] = 3;
        fakes.rg.legEnds[1] = 6;
        fakes.rg.legCount = 2;
        m_menu.SetOwner(m_owner.hwnd);
    }
    ~RouteSummaryTest() override
    {
        MsgBoxScriptAnswers(nullptr, 0);
        MsgBoxDestroy(g_pMsgBox);
        g_pMsgBox = m_was;
        if (m_frame.m_pRouteIds)
            m_frame.FreeRouteIdList();
        g_RP.ClearAll(0);
        g_RP.ClearStart();
        g_RP.m_nRouteCount = 0;
        g_RP.m_nActiveRoute = kNoRoute;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    // The listed sections' first texts, "|"-joined.
    std::string Listed() const
    {
        std::string out;
        for (const auto& item : m_menu.m_Items)
            out += (out.empty() ? "" : "|") + Utf16ToUtf8(item.first.c_str());
        return out;
    }
    // The row of the listed section with that first text (-1 when not listed); the list is on its
    // first page.
    int Row(const std::u16string& name) const
    {
        for (std::size_t i = 0; i < m_menu.m_Items.size(); ++i)
            if (m_menu.m_Items[i].first == name)
                return static_cast<int>(i) - m_menu.m_nTop;
        return -1;
    }
    static bool Visible(int group, int object) { return g_MugStage.IsObjectVisible(kScene, group, object) != 0; }
    static std::u16string Text(int group, int object)
    {
        char16_t text[160] = {};
        g_MugStage.GetObjectText(kScene, group, object, text, 160);
        return text;
    }
    static RECT Rect(int group, int object)
    {
        RECT rc{};
        g_MugStage.GetObjectRect(kScene, group, object, &rc);
        return rc;
    }

    FakeEngineSet fakes{g_Modules};
    CMsgBoxWnd* m_was = nullptr;
    CMenuRouteSummary m_menu;
};

TEST_F(RouteSummaryTest, FoldFlagsLegBoundariesAndShowAllChooseTheListedSections)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    EXPECT_EQ(Listed(), "출발|경유|도착") << "both legs open folded";
    struct Case {
        BYTE f0, f1;
        bool showAll;
        int legCount;
        const char* listed;
    };
    const Case cases[] = {
        {0, 1, false, 2, "출발|경부고속도로|경유|도착"},
        {0, 1, true, 2, "출발|경부고속도로|골목길|경유|도착"},
        {0, 0, true, 2, "출발|경부고속도로|골목길|경유|국도1호선|이면도로|도착"},
        {1, 0, false, 2, "출발|경유|국도1호선|도착"},
        {0, 0, false, 2, "출발|경부고속도로|경유|국도1호선|도착"},
        // One leg: the boundaries after the first stand for nothing.
        {0, 1, false, 1, "출발|경부고속도로|경유|국도1호선|도착"},
    };
    for (const Case& c : cases) {
        m_menu.m_abFold[0] = c.f0;
        m_menu.m_abFold[1] = c.f1;
        m_menu.m_nLegCount = static_cast<BYTE>(c.legCount);
        m_menu.BuildSectionList(c.showAll);
        EXPECT_EQ(Listed(), c.listed) << int(c.f0) << int(c.f1) << c.showAll << c.legCount;
    }
    EXPECT_EQ(fakes.rg.CallsOf("GetSectionInfo").size(), 1u) << "the records are taken once per entry";
    m_menu.Leave();
}

TEST_F(RouteSummaryTest, FoldButtonsAndShowAllWorkFromTheirEvents)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    m_menu.WidgetEvent(Row(u"출발"), CMenuRouteSummary::CELL_FOLDED, CMenuRouteSummary::CODE_LIST);
    EXPECT_EQ(Listed(), "출발|경부고속도로|경유|도착");
    m_menu.WidgetEvent(Row(u"경유"), CMenuRouteSummary::CELL_FOLDED, CMenuRouteSummary::CODE_LIST);
    EXPECT_EQ(Listed(), "출발|경부고속도로|경유|국도1호선|도착");
    m_menu.WidgetEvent(0, 0, CMenuRouteSummary::CODE_BUTTON);
    EXPECT_EQ(Listed(), "출발|경부고속도로|골목길|경유|국도1호선|이면도로|도착");
    EXPECT_EQ(g_MugStage.GetObject(kScene, 1, 3)->GetImageIndex(), 3);
    // A row's fold flag outside the six legs changes nothing.
    EXPECT_EQ(CMenuRouteSummary::FoldIndex(SECTION_WAYPOINT, 5), -1);
    EXPECT_EQ(CMenuRouteSummary::FoldIndex(SECTION_WAYPOINT, 4), 5);
    EXPECT_EQ(CMenuRouteSummary::FoldIndex(SECTION_START, 0), 0);
    EXPECT_EQ(CMenuRouteSummary::FoldIndex(SECTION_HIGHWAY, 0), -1);
    m_menu.Leave();
}

TEST_F(RouteSummaryTest, SectionTextsFollowTheirKind)
{
    struct Case {
        RouteSectionRecord record;
        const char16_t *first, *second;
    };
    RouteSectionRecord fromOnly = Section(SECTION_HIGHWAY, u"A", 1500, u"F", u"T");
    fromOnly.byToFlag = 0;
    RouteSectionRecord toOnly = Section(SECTION_CITY_HIGHWAY, u"A", 1500, u"F", u"T");
    toOnly.byFromFlag = 0;
    const Case cases[] = {
        {Section(SECTION_POINT, u"요금소"), u"요금소", u""},
        {Section(SECTION_START, u"집"), u"집", u""},
        {Section(SECTION_GOAL, u"회사"), u"회사", u""},
        {Section(SECTION_WAYPOINT, u"경유", 0, u"", u"", 2), u"경유", u""},
        {Section(SECTION_HIGHWAY, u"A", 12345, u"F", u"T"), u"A", u"(F-T) [12.35 km]"},
        {fromOnly, u"A", u"(F-) [1.50 km]"},
        {toOnly, u"A", u"(-T) [1.50 km]"},
        {Section(SECTION_NATIONAL, u"N", 20000), u"N", u"[20.00 km]"},
        {Section(SECTION_PROVINCIAL, u"P", 10), u"P", u"[0.01 km]"},
        {Section(SECTION_ENTRY, u"판교IC", 0, u"국도", u"고속도로"), u"판교IC", u"(국도->고속도로)"},
        {Section(SECTION_EXIT, u"신갈IC", 0, u"고속도로", u"국도"), u"신갈IC", u"(고속도로->국도)"},
        {Section(SECTION_CITY_ROAD, u"무시", 750, u"", u"", 0, u"골목"), u"골목", u"[0.75 km]"},
    };
    for (const Case& c : cases) {
        std::u16string first, second;
        CMenuRouteSummary::SectionTexts(c.record, first, second);
        EXPECT_EQ(first, c.first) << Utf16ToUtf8(c.first);
        EXPECT_EQ(second, c.second) << Utf16ToUtf8(c.first);
    }
}

TEST_F(RouteSummaryTest, NamesOfFiftyUnitsAndAnOverstatedCountStayInTheirFields)
{
    ASSERT_TRUE(m_stageOk);
    const std::u16string fifty(50, u'가');
    RouteSectionRecord longName = Section(SECTION_NATIONAL, u"", 1000);
    for (int i = 0; i < 50; ++i)
        longName.szName[i] = u'가'; // no terminator inside the field
    fakes.rg.sections = {Section(SECTION_START, u"출발"), longName, Section(SECTION_GOAL, u"도착")};
    fakes.rg.legCount = 1;
    fakes.rg.legEnds[0] = 2;
    fakes.rg.legEnds[1] = -1;
    fakes.rg.Script("GetSectionInfo", 99); // more than the three records it was given room for
    m_menu.Enter(0);
    ASSERT_EQ(m_menu.m_Records.size(), 3u);
    ASSERT_EQ(m_menu.m_Items.size(), 3u);
    EXPECT_EQ(m_menu.m_Items[1].first, fifty);
    EXPECT_EQ(std::u16string(m_menu.m_Items[1].place.szName), fifty.substr(0, 49));
    EXPECT_EQ(m_menu.m_Items[1].place.dwAddrCode, 1u);
    EXPECT_EQ(m_menu.m_Items[1].place.dwCategory, static_cast<DWORD>(SECTION_NATIONAL));
    // The last section is placed at the goal.
    LonLat goal{};
    g_RP.GetGoalPos(&goal);
    EXPECT_EQ(m_menu.m_Items[2].place.lon, goal.lon);
    m_menu.Leave();
}

TEST_F(RouteSummaryTest, AvoidHandsEveryTickedSectionFoldedOrNotToTheMainWindow)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    Commands();
    // Open both legs, tick the highway and the national road, fold both again.
    m_menu.WidgetEvent(Row(u"출발"), CMenuRouteSummary::CELL_FOLDED, CMenuRouteSummary::CODE_LIST);
    m_menu.WidgetEvent(Row(u"경유"), CMenuRouteSummary::CELL_FOLDED, CMenuRouteSummary::CODE_LIST);
    m_menu.WidgetEvent(Row(u"경부고속도로"), CMenuRouteSummary::CELL_AVOID, CMenuRouteSummary::CODE_LIST);
    m_menu.WidgetEvent(Row(u"국도1호선"), CMenuRouteSummary::CELL_AVOID, CMenuRouteSummary::CODE_LIST);
    m_menu.WidgetEvent(Row(u"출발"), CMenuRouteSummary::CELL_OPEN, CMenuRouteSummary::CODE_LIST);
    m_menu.WidgetEvent(Row(u"경유"), CMenuRouteSummary::CELL_OPEN, CMenuRouteSummary::CODE_LIST);
    ASSERT_EQ(Listed(), "출발|경유|도착");
    m_menu.WidgetEvent(1, 0, CMenuRouteSummary::CODE_BUTTON);
    std::vector<Posted> posted;
    for (const Posted& p : Commands())
        if (p.first != CMD_PREVIEW_PLACE) // the previews of the rows tapped
            posted.push_back(p);
    EXPECT_EQ(posted, (std::vector<Posted>{{CMD_MENU_EXIT, CMenuRouteSummary::kActAvoidSections}}));
    ASSERT_EQ(m_frame.m_nRouteIdCount, 2);
    const auto* ids = static_cast<const DWORD*>(m_frame.m_pRouteIds);
    EXPECT_EQ(ids[0], 1u);
    EXPECT_EQ(ids[1], 4u);
    EXPECT_EQ(m_menu.m_nAvoidCount, 2);
    m_menu.Leave();
}

TEST_F(RouteSummaryTest, AvoidWithNothingTickedTellsSoAndStays)
{
    ASSERT_TRUE(m_stageOk);
    const int timedOut = -1;
    MsgBoxScriptAnswers(&timedOut, 1);
    m_menu.Enter(0);
    Commands();
    m_menu.WidgetEvent(1, 0, CMenuRouteSummary::CODE_BUTTON);
    EXPECT_EQ(g_pMsgBox->m_strText, CMenuRouteSummary::kNothingTickedText);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(m_frame.m_pRouteIds, nullptr);
    EXPECT_EQ(Listed(), "출발|경유|도착") << "the list stays";
    m_menu.Leave();
}

TEST_F(RouteSummaryTest, TheSummaryIsLaidOutByTheTrafficServiceAndTheInterchanges)
{
    ASSERT_TRUE(m_stageOk);
    struct Layout {
        int mode;
        bool departure; // object 2 and 13 shown, 1 hidden
        int left7, left9, left11;
    };
    m_menu.Enter(0); // the scene's own places
    const RECT home7 = Rect(1, 7), home9 = Rect(1, 9), home11 = Rect(1, 11);
    m_menu.Leave();
    for (const Layout& c : {Layout{2, true, static_cast<int>(home7.left), static_cast<int>(home9.left),
                                   static_cast<int>(home11.left)},
                            Layout{99, false, 29, 203, 378}, Layout{0, false, 29, 203, 378}}) {
        m_frame.m_nTrafficMode = c.mode;
        m_menu.Enter(0);
        EXPECT_EQ(Visible(1, 2), c.departure) << c.mode;
        EXPECT_EQ(Visible(1, 13), c.departure) << c.mode;
        EXPECT_EQ(Visible(1, 1), !c.departure) << c.mode;
        EXPECT_EQ(Rect(1, 7).left, c.left7) << c.mode;
        EXPECT_EQ(Rect(1, 8).left, c.left7) << c.mode;
        EXPECT_EQ(Rect(1, 9).left, c.left9) << c.mode;
        EXPECT_EQ(Rect(1, 11).left, c.left11) << c.mode;
        EXPECT_EQ(Rect(1, 12).left, c.left11) << c.mode;
        // The figures lie on the summary's ground and apart: the panel (0-440, the map beside it)
        // or, without the departure cell, the band that reaches past it for the third figure.
        const RECT ground = c.departure ? Rect(1, 0) : Rect(1, 1);
        EXPECT_EQ(Visible(1, 1), !c.departure);
        for (int object : {7, 8, 9, 10, 11, 12}) {
            EXPECT_GE(Rect(1, object).left, ground.left + 4) << c.mode << " object " << object;
            EXPECT_LE(Rect(1, object).right, ground.right - 4) << c.mode << " object " << object;
            EXPECT_GE(Rect(1, object).top, ground.top + 4) << c.mode << " object " << object;
            EXPECT_LE(Rect(1, object).bottom, ground.bottom) << c.mode << " object " << object;
        }
        EXPECT_LT(Rect(1, 7).right, Rect(1, 9).left) << c.mode;
        EXPECT_LT(Rect(1, 9).right, Rect(1, 11).left) << c.mode;
        m_menu.Leave();
    }
    m_frame.m_nTrafficMode = 2;
    // The departure cell: the traffic time's hour and minute once one is set.
    g_RP.m_TrafficTime = SYSTEMTIME{2024, 3, 5, 15, 8, 5, 0, 0};
    m_menu.Enter(0);
    EXPECT_EQ(Text(1, 13), u"출발\n08:05");
    m_menu.Leave();
    g_RP.m_TrafficTime = SYSTEMTIME{};
    m_menu.Enter(0);
    EXPECT_EQ(Text(1, 13), u"출발\n--:--");
    m_menu.Leave();
    // Roads alone, or the roads and the interchanges.
    u16cpy(g_RP.m_RouteRecord[0].szSummary1, 40, u"경부고속도로");
    u16cpy(g_RP.m_RouteRecord[0].szSummary2, 40, u"국도1호선");
    fakes.hwdal.Script("GetIcName", 1);
    struct Ic {
        WORD entry, exit;
        bool interchanges;
        std::u16string text;
    };
    const Ic ics[] = {
        {65535, 65535, false, u""},
        {3, 65535, true, u"진입:  IC"},
        {65535, 4, true, u"진출:  IC"},
        {3, 4, true, u" IC →  IC"},
    };
    for (const Ic& c : ics) {
        g_RP.m_RouteRecord[0].wEntryIc = c.entry;
        g_RP.m_RouteRecord[0].wExitIc = c.exit;
        m_menu.Enter(0);
        EXPECT_EQ(Visible(1, 16), !c.interchanges) << c.entry << "/" << c.exit;
        EXPECT_EQ(Visible(1, 19), c.interchanges) << c.entry << "/" << c.exit;
        EXPECT_EQ(Visible(1, 22), c.interchanges) << c.entry << "/" << c.exit;
        EXPECT_EQ(Text(1, c.interchanges ? 19 : 16), u"경부고속도로 ~ 국도1호선");
        if (c.interchanges) {
            EXPECT_EQ(Text(1, 22), c.text);
            EXPECT_EQ(Text(1, 21), u"진출입\nIC");
        }
        m_menu.Leave();
    }
}

} // namespace

} // namespace cmenu_route_summary_test
