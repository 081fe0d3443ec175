// The route summary's departure-time table over the built scene with the traffic and
// route-guidance fakes: the five departures told to the traffic engine, the travel and arrival
// texts, the fastest departure marked, the slices, the kept texts on reopening and the table's
// absence without traffic data.
#include "fakes/FakeEngineSet.h"
#include "menus/route/CMenuRouteSummary.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/MugObject.h"
#include "nav/CGps.h"
#include "nav/CRouteSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace departure_table_test {

namespace {

constexpr const char16_t* kScene = u"MENU_ROUTE_SUMMARY";
constexpr int kTable = CMenuRouteSummary::kDepartureGroup;

class DepartureTableTest : public SettingsMenuTest {
protected:
    DepartureTableTest()
    {
        g_Modules.LoadModules(MODULE_RG | MODULE_TPEG);
        g_RP.ClearAll(0);
        g_RP.ClearStart();
        const LonLat start{45700000, 13510000}, goal{45800000, 13520000};
        g_RP.SetStartPos(&start, 1);
        g_RP.SetGoalPos(&goal, 0, 0);
        g_RP.m_nRouteCount = 1;
        g_RP.m_nActiveRoute = 0;
        g_RP.m_RouteRecord[0].dwType = 7;
        g_RP.m_RouteRecord[0].dwValue8440 = 2;
        g_RP.m_TrafficTime = SYSTEMTIME{2024, 3, 5, 15, 8, 0, 0, 0};
        g_RP.m_bUserTrafficTime = 0;
        m_menu.SetOwner(m_owner.hwnd);
    }
    ~DepartureTableTest() override
    {
        g_RP.m_TrafficTime = SYSTEMTIME{};
        g_RP.m_bUserTrafficTime = 0;
        g_RP.ClearAll(0);
        g_RP.ClearStart();
        g_RP.m_nRouteCount = 0;
        g_RP.m_nActiveRoute = kNoRoute;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    void Minutes(const std::vector<int>& minutes)
    {
        for (int m : minutes)
            fakes.rg.Queue("GetTravelTime", m);
    }
    // Row k of the table as "departure travel arrival".
    static std::string RowText(int k)
    {
        std::string out;
        for (int c = 0; c < 3; ++c) {
            char16_t text[16] = {};
            g_MugStage.GetObjectText(kScene, kTable, 12 + 3 * k + c, text, 16);
            out += (c ? " " : "") + Utf16ToUtf8(text);
        }
        return out;
    }
    static std::string Selected()
    {
        std::string out;
        for (int object = 12; object <= 26; ++object)
            if (g_MugStage.GetObject(kScene, kTable, object)->GetFlags() & MUG_FLAG_SELECTED)
                out += std::to_string(object) + " ";
        return out;
    }
    static bool Enabled(int object) { return g_MugStage.GetObject(kScene, kTable, object)->IsEnabled(); }

    FakeEngineSet fakes{g_Modules};
    CMenuRouteSummary m_menu;
};

TEST_F(DepartureTableTest, FiveDeparturesAreToldToTheTrafficEngineAndTheFastestIsMarked)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    Minutes({30, 20, 20, 95, 120});
    m_menu.WidgetEvent(0, 0, CMenuRouteSummary::CODE_DEPARTURES);
    EXPECT_EQ(g_MugStage.IsGroupVisible(kScene, kTable), 1);
    EXPECT_EQ(fakes.tpeg.CallsOf("SetTrafficTime"),
              (std::vector<std::string>{"Tpeg.SetTrafficTime(0,202403150800,45700000,13510000)",
                                        "Tpeg.SetTrafficTime(0,202403150815,45700000,13510000)",
                                        "Tpeg.SetTrafficTime(0,202403150830,45700000,13510000)",
                                        "Tpeg.SetTrafficTime(0,202403150845,45700000,13510000)",
                                        "Tpeg.SetTrafficTime(0,202403150900,45700000,13510000)"}));
    EXPECT_EQ(fakes.rg.CallsOf("GetTravelTime"), std::vector<std::string>(5, "Rg.GetTravelTime(7,2)"));
    const char* rows[] = {"08:00 30분 08:30", "08:15 20분 08:35", "08:30 20분 08:50", "08:45 1시간35분 10:20",
                          "09:00 2시간 11:00"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(RowText(k), rows[k]) << k;
    EXPECT_EQ(Selected(), "15 16 17 ") << "the first of the two fastest";
    // The current slice's button is the one disabled.
    EXPECT_FALSE(Enabled(5));
    EXPECT_TRUE(Enabled(6) && Enabled(7) && Enabled(8));
    m_menu.Leave();
}

TEST_F(DepartureTableTest, TravelTextsByMinutes)
{
    struct Case {
        DWORD minutes;
        std::u16string text;
    };
    const Case cases[] = {
        {0, u""}, {45, u"45분"}, {60, u"1시간"}, {90, u"1시간30분"}, {120, u"2시간"},
        {4000000000u, u"66666666시"}, // an absurd engine value is cut to the field, never past it
    };
    for (const Case& c : cases) {
        char16_t field[10];
        std::fill(std::begin(field), std::end(field), u'#');
        CMenuRouteSummary::TravelText(c.minutes, field, std::size(field));
        EXPECT_EQ(std::u16string(field), c.text) << c.minutes;
    }
}

TEST_F(DepartureTableTest, ReopeningShowsTheKeptTextsAndASliceComputesAgain)
{
    ASSERT_TRUE(m_stageOk);
    fakes.rg.Script("GetTravelTime", 40);
    m_menu.Enter(0);
    m_menu.WidgetEvent(0, 0, CMenuRouteSummary::CODE_DEPARTURES);
    m_menu.WidgetEvent(0, 0, CMenuRouteSummary::CODE_CLOSE);
    EXPECT_EQ(g_MugStage.IsGroupVisible(kScene, kTable), 0);
    EXPECT_EQ(RowText(0), "  ") << "hidden, the cells are cleared";
    m_menu.WidgetEvent(0, 0, CMenuRouteSummary::CODE_DEPARTURES);
    EXPECT_EQ(fakes.rg.CallsOf("GetTravelTime").size(), 5u) << "no engine call on reopening";
    EXPECT_EQ(RowText(4), "09:00 40분 09:40");
    // The hour slice: computed again from the same base.
    m_menu.WidgetEvent(2, 0, CMenuRouteSummary::CODE_SLICE);
    EXPECT_EQ(fakes.rg.CallsOf("GetTravelTime").size(), 10u);
    EXPECT_EQ(RowText(4), "12:00 40분 12:40");
    EXPECT_FALSE(Enabled(7));
    EXPECT_TRUE(Enabled(5));
    m_menu.Leave();
    // The slice stays for the next visit, which computes the table anew.
    m_menu.Enter(0);
    m_menu.WidgetEvent(0, 0, CMenuRouteSummary::CODE_DEPARTURES);
    EXPECT_EQ(fakes.rg.CallsOf("GetTravelTime").size(), 15u);
    EXPECT_EQ(RowText(1), "09:00 40분 09:40");
    m_menu.Leave();
}

TEST_F(DepartureTableTest, TheBaseIsTheTrafficTimeElseTheGpsTimeElseNewYear2007)
{
    ASSERT_TRUE(m_stageOk);
    fakes.rg.Script("GetTravelTime", 10);
    // No traffic time and no GPS time: 1 January 2007 at the (empty) record's time of day.
    g_RP.m_TrafficTime = SYSTEMTIME{};
    g_Gps.InvalidateLocalTime();
    m_menu.Enter(0);
    m_menu.WidgetEvent(0, 0, CMenuRouteSummary::CODE_DEPARTURES);
    EXPECT_EQ(fakes.tpeg.CallsOf("SetTrafficTime").front(), "Tpeg.SetTrafficTime(0,200701010000,45700000,13510000)");
    EXPECT_EQ(RowText(0), "00:00 10분 00:10");
    m_menu.Leave();
    // A traffic time before 2000 counts from 2000.
    fakes.tpeg.ClearCalls();
    g_RP.m_TrafficTime = SYSTEMTIME{1999, 12, 5, 31, 23, 50, 0, 0};
    m_menu.Enter(0);
    m_menu.WidgetEvent(0, 0, CMenuRouteSummary::CODE_DEPARTURES);
    EXPECT_EQ(fakes.tpeg.CallsOf("SetTrafficTime").front(), "Tpeg.SetTrafficTime(0,200012312350,45700000,13510000)");
    EXPECT_EQ(RowText(1), "00:05 10분 00:15");
    m_menu.Leave();
}

TEST_F(DepartureTableTest, TheFirstRowTakesTheRoutesOwnTimeWhenTheDepartureWasApplied)
{
    ASSERT_TRUE(m_stageOk);
    g_RP.m_bUserTrafficTime = 1;
    g_RP.m_RouteRecord[0].dwTime = 55;
    fakes.rg.Script("GetTravelTime", 70);
    struct Case {
        int mode;
        const char* first;
        size_t engineCalls;
    };
    for (const Case& c : {Case{2, "08:00 55분 08:55", 4}, Case{3, "08:00 55분 08:55", 4}, Case{1, "08:00 1시간10분 09:10", 5}}) {
        m_frame.m_nTrafficMode = c.mode;
        fakes.rg.ClearCalls();
        m_menu.Enter(0);
        m_menu.WidgetEvent(0, 0, CMenuRouteSummary::CODE_DEPARTURES);
        EXPECT_EQ(RowText(0), c.first) << c.mode;
        EXPECT_EQ(fakes.rg.CallsOf("GetTravelTime").size(), c.engineCalls) << c.mode;
        m_menu.Leave();
    }
}

TEST_F(DepartureTableTest, WithoutTrafficDataThereIsNoTable)
{
    ASSERT_TRUE(m_stageOk);
    m_frame.m_nTrafficMode = 99;
    m_menu.Enter(0);
    m_menu.WidgetEvent(0, 0, CMenuRouteSummary::CODE_DEPARTURES);
    m_menu.WidgetEvent(1, 0, CMenuRouteSummary::CODE_SLICE);
    EXPECT_EQ(g_MugStage.IsGroupVisible(kScene, kTable), 0);
    EXPECT_TRUE(fakes.tpeg.CallsOf("SetTrafficTime").empty());
    EXPECT_TRUE(fakes.rg.CallsOf("GetTravelTime").empty());
    m_menu.Leave();
}

} // namespace

} // namespace departure_table_test
