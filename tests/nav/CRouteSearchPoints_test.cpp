// Route points and the options of a search: the waypoint limits, deleting a waypoint with its flag,
// the goal's highway question and category, invalid sources, and the option words of each route
// type from the route settings.
#include "nav/RouteControlFixture.h"

#include <chrono>
#include <cstring>
#include <future>

namespace {

std::vector<std::string> Marks(const FakeEngineSet& engines)
{
    std::vector<std::string> out;
    for (const std::string& c : engines.disp.calls())
        if (c.rfind("Disp.SetRoutePointMark", 0) == 0 || c.rfind("Disp.SetCursorPos", 0) == 0)
            out.push_back(c);
    return out;
}

TEST_F(RouteControlTest, TheSixthUserWaypointIsRefusedAndAUserWaypointDropsLearnedOnes)
{
    for (LONG i = 0; i < 5; ++i) {
        const LonLat p{45700000 + i * 100, 13500000};
        EXPECT_EQ(g_RP.AddWaypointPos(&p, 0, 0, 0), 1);
    }
    const LonLat sixth{45701000, 13500000};
    EXPECT_EQ(g_RP.AddWaypointPos(&sixth, 0, 0, 0), 0);
    EXPECT_EQ(g_RP.m_nWaypointCount, 5);
    EXPECT_EQ(host.boxes, std::vector<std::string>{"경유지는 5개까지\n지정하실 수 있습니다."});

    // Waypoints of a learned route: up to 20, without flags; a user waypoint replaces them.
    g_RP.ClearWaypoints();
    g_RP.m_bLearnedInUse = 1;
    engines.disp.ClearCalls();
    for (LONG i = 0; i < 21; ++i) {
        const LonLat p{45700000 + i * 100, 13500000};
        EXPECT_EQ(g_RP.AddWaypointPos(&p, 0, 0, 1), i < 20 ? 1 : 0) << i;
    }
    EXPECT_EQ(g_RP.m_nWaypointCount, 20);
    EXPECT_TRUE(engines.disp.CallsOf("SetRoutePointMark").empty());
    EXPECT_EQ(host.boxes.size(), 1u);
    const LonLat user{45702000, 13500000};
    EXPECT_EQ(g_RP.AddWaypointPos(&user, 0, 0, 0), 1);
    EXPECT_EQ(g_RP.m_nWaypointCount, 1);
    EXPECT_EQ(g_RP.m_bLearnedInUse, 0u);
    EXPECT_EQ(g_RP.GetWaypoint(0)->markLon, user.lon);
    EXPECT_EQ(g_RP.GetWaypoint(0)->byAutomatic, 0);
}

// The refusal's box runs a message loop; the navigation thread reads the waypoints under the point
// lock at each step meanwhile. With the lock held through the box that read would wait until the
// driver answers, and a route search dispatched inside the box (waiting for the guidance lock the
// navigation thread holds) would never end: the read must get through while the box is up. Each
// wait is bounded only so that the old order fails rather than hangs.
TEST_F(RouteControlTest, TheWaypointRefusalAndTheHighwayQuestionLetThePointLockGo)
{
    for (LONG i = 0; i < 5; ++i) {
        const LonLat p{45700000 + i * 100, 13500000};
        ASSERT_EQ(g_RP.AddWaypointPos(&p, 0, 0, 0), 1);
    }
    std::vector<int> readsDuringBox;
    // Kept until the box has returned: a read still waiting for the lock ends then.
    std::vector<std::future<int>> reads;
    host.whileShown = [&] {
        reads.push_back(std::async(std::launch::async, [] {
            CRouteSearch::PointGuard guard(g_RP);
            return static_cast<int>(g_RP.m_nWaypointCount);
        }));
        std::future<int>& read = reads.back();
        const bool through = read.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        readsDuringBox.push_back(through ? read.get() : -1);
    };
    const LonLat sixth{45701000, 13500000};
    EXPECT_EQ(g_RP.AddWaypointPos(&sixth, 1, 0, 0), 0);
    PlaceRecord place{};
    place.lon = 45702000;
    place.lat = 13500000;
    EXPECT_EQ(g_RP.AddWaypointFromPlace(&place), 0);
    EXPECT_EQ(g_RP.m_nWaypointCount, 5);
    EXPECT_EQ(readsDuringBox, (std::vector<int>{5, 5}));

    // The highway question of an accepted waypoint is asked without the lock as well.
    g_RP.DeleteWaypoint(4);
    readsDuringBox.clear();
    engines.dal.Script("FindNearestLink", 1);
    engines.dal.Script("GetLinkAttributes", 1);
    host.answers = {1};
    EXPECT_EQ(g_RP.AddWaypointFromPlace(&place), 1);
    EXPECT_EQ(readsDuringBox, std::vector<int>{5});
    EXPECT_EQ(g_RP.GetWaypoint(4)->byHighway, 1);
    host.whileShown = nullptr;
}

// A waypoint by the highway asks whether it is to be the highway: an answer is stored, a box that
// closed by itself counts as "not the highway", as ever. A question nobody could answer (another
// box was up, or the program that asked stopped waiting) makes no choice for the driver: the
// waypoint is refused and taken back, and a learned route's waypoints it would have replaced stay.
TEST_F(RouteControlTest, AWaypointWhoseHighwayQuestionNobodyAnsweredIsNotAdded)
{
    struct Case {
        const char* name;
        int answer;
        bool learnedBefore; // three waypoints of a learned route in use
        int added;
        int count;
        BYTE highway; // of the new waypoint, when added
    };
    const Case cases[] = {
        {"yes", 1, false, 1, 1, 1},
        {"no", 2, false, 1, 1, 0},
        {"closed by itself", -1, false, 1, 1, 0},
        {"not asked", IRouteHost::kNotAsked, false, 0, 0, 0},
        {"yes over a learned route", 1, true, 1, 1, 1},
        {"not asked over a learned route", IRouteHost::kNotAsked, true, 0, 3, 0},
    };
    const LonLat user{45703000, 13500349};
    for (bool fromPlace : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (fromPlace ? ", from a place" : ", at a position"));
            g_RP.ClearWaypoints();
            g_RP.m_bLearnedInUse = 0;
            if (c.learnedBefore) {
                g_RP.m_bLearnedInUse = 1;
                for (LONG i = 0; i < 3; ++i) {
                    const LonLat p{45700000 + i * 100, 13500000};
                    ASSERT_EQ(g_RP.AddWaypointPos(&p, 0, 0, 1), 1);
                }
            }
            engines.dal.Script("FindNearestLink", 1);
            engines.dal.Script("GetLinkAttributes", 1);
            engines.disp.ClearCalls();
            host.boxes.clear();
            host.answers = {c.answer};
            PlaceRecord place{};
            place.lon = user.lon;
            place.lat = user.lat;
            const int added = fromPlace ? g_RP.AddWaypointFromPlace(&place) : g_RP.AddWaypointPos(&user, 1, 0, 0);
            EXPECT_EQ(host.boxes, std::vector<std::string>{"경유지를 (도시)고속도로로\n하시겠습니까?"});
            EXPECT_EQ(added, c.added);
            EXPECT_EQ(g_RP.m_nWaypointCount, c.count);
            if (c.added) {
                EXPECT_EQ(g_RP.GetWaypoint(0)->markLon, user.lon);
                EXPECT_EQ(g_RP.GetWaypoint(0)->byHighway, c.highway);
                EXPECT_EQ(g_RP.m_bLearnedInUse, 0u);
            } else {
                EXPECT_EQ(g_RP.m_bLearnedInUse, c.learnedBefore ? 1u : 0u);
                for (int k = 0; k < c.count; ++k) {
                    EXPECT_EQ(g_RP.GetWaypoint(k)->markLon, 45700000 + k * 100) << k;
                    EXPECT_EQ(g_RP.GetWaypoint(k)->byAutomatic, 1) << k;
                }
                const std::vector<std::string> marks = engines.disp.CallsOf("SetRoutePointMark");
                ASSERT_FALSE(marks.empty());
                EXPECT_EQ(marks.back(), "Disp.SetRoutePointMark(2,0,0,0,0)") << "the refused one's flag is gone";
            }
        }
    }
    g_RP.ClearWaypoints();
    g_RP.m_bLearnedInUse = 0;
}

TEST_F(RouteControlTest, DeletingAWaypointMovesTheLaterOnesAndTheirFlags)
{
    const LonLat goal{45709000, 13509000};
    g_RP.SetGoalPos(&goal, 0, 0);
    const LonLat p[3] = {{45701000, 13501000}, {45702000, 13502000}, {45703000, 13503000}};
    for (const LonLat& w : p)
        g_RP.AddWaypointPos(&w, 0, 0, 0);
    engines.disp.ClearCalls();
    ASSERT_EQ(g_RP.DeleteWaypoint(0), 1);
    EXPECT_EQ(Marks(engines), (std::vector<std::string>{
                                  "Disp.SetRoutePointMark(2,0,0,0,0)",
                                  "Disp.SetRoutePointMark(3,0,0,0,0)",
                                  "Disp.SetRoutePointMark(2,45702000,13502000,0,0)",
                                  "Disp.SetRoutePointMark(4,0,0,0,0)",
                                  "Disp.SetRoutePointMark(3,45703000,13503000,0,0)",
                                  "Disp.SetCursorPos(45702000,13502000)",
                              }));
    EXPECT_EQ(g_RP.m_nWaypointCount, 2);
    EXPECT_EQ(g_RP.GetWaypoint(1)->markLon, p[2].lon);
    EXPECT_EQ(g_RP.GetWaypoint(2)->byValid, 0);
    EXPECT_EQ(g_RP.DeleteWaypoint(2), 0);
    g_RP.DeleteWaypoint(1);
    engines.disp.ClearCalls();
    g_RP.DeleteWaypoint(0);
    EXPECT_EQ(engines.disp.CallsOf("SetCursorPos"), std::vector<std::string>{"Disp.SetCursorPos(45709000,13509000)"});

    // A slot outside the table and a missing point are refused.
    RoutePoint src{};
    src.byValid = 1;
    EXPECT_EQ(g_RP.SetWaypointFromPoint(20, &src), 0);
    EXPECT_EQ(g_RP.SetWaypointFromPoint(3, nullptr), 0);
    EXPECT_EQ(g_RP.SetWaypointFromPoint(19, &src), 1);
}

TEST_F(RouteControlTest, TheGoalAsksAboutHighwaysOnlyNearOneAndKnowsHighwayPlaces)
{
    // Far from a highway (no link found): no question, answer 0.
    const LonLat goal{45709000, 13509000};
    g_RP.SetGoalPos(&goal, 1, 0);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(g_RP.GetGoal()->byHighway, 0);
    // Near one (the fake's link attributes say road class 0): the answer is kept.
    engines.dal.Script("FindNearestLink", 1);
    engines.dal.Script("GetLinkAttributes", 1);
    host.answers = {1};
    g_RP.SetGoalPos(&goal, 1, 0);
    EXPECT_EQ(host.boxes, std::vector<std::string>{"목적지를 (도시)고속도로로\n하시겠습니까?"});
    EXPECT_EQ(g_RP.GetGoal()->byHighway, 1);

    PlaceRecord place{};
    place.lon = goal.lon;
    place.lat = goal.lat;
    u16cpy(place.szName, PlaceRecord::NAME_UNITS, u"서울요금소");
    for (DWORD category : {PlaceRecord::CATEGORY_HIGHWAY_POINT, 50301u}) {
        place.dwCategory = category;
        g_RP.SetGoalFromPlace(&place, 0, 0);
        EXPECT_EQ(g_RP.m_bHighwayGoal, category == PlaceRecord::CATEGORY_HIGHWAY_POINT ? 1u : 0u);
        EXPECT_EQ(Utf16ToUtf8(g_RP.GetGoal()->szName), "서울요금소");
    }
}

TEST_F(RouteControlTest, AnInvalidSourceClearsTheStartOrGoalWithoutABroadcast)
{
    SetTrip();
    hostLog.clear();
    RoutePoint invalid{};
    g_RP.SetStartFromPoint(&invalid, 1);
    g_RP.RPSetGoalFromStruct(&invalid);
    EXPECT_EQ(g_RP.GetStartPos(nullptr), 0);
    EXPECT_EQ(g_RP.GetGoalPos(nullptr), 0);
    EXPECT_TRUE(hostLog.empty());
    // A valid one is copied with the origin asked and announced.
    RoutePoint src{};
    src.markLon = src.searchLon = 45705000;
    src.markLat = src.searchLat = 13505000;
    src.byValid = 1;
    g_RP.SetStartFromPoint(&src, 1);
    EXPECT_EQ(g_RP.GetStart()->byOrigin, 1);
    EXPECT_EQ(hostLog, std::vector<std::string>{"Host.Broadcast(1016,0)"});
    // Two points are equal field by field.
    RoutePoint copy = *g_RP.GetStart();
    EXPECT_TRUE(copy == *g_RP.GetStart());
    copy.szName[0] = u'x';
    EXPECT_FALSE(copy == *g_RP.GetStart());
}

// A point set by its position carries the district's address with the short province name, and
// "행정계" where there is no district, as the recent places and the waypoint names show it.
TEST_F(RouteControlTest, APointWithoutANameCarriesItsShortAddress)
{
    const struct {
        const char16_t* district;
        int named;
        const char16_t* address;
    } kRows[] = {
        {u"서울특별시 중구 명동", 1, u"서울 중구 명동"},
        {u"세종시 조치원읍", 1, u"세종시 조치원읍"}, // not a province of the table: unchanged
        {u"", 0, u"행정계"},
    };
    for (const auto& row : kRows) {
        engines.dal.adminName = row.district;
        engines.dal.Script("GetAdminName", row.named);
        const LonLat p{45705000, 13505000};
        g_RP.SetStartPos(&p, 1);
        ASSERT_EQ(g_RP.AddWaypointPos(&p, 0, 0, 0), 1);
        EXPECT_EQ(std::u16string(g_RP.GetStart()->szAddr), row.address);
        EXPECT_EQ(std::u16string(g_RP.m_ptWaypoint[g_RP.m_nWaypointCount - 1].szAddr), row.address);
    }
}

TEST_F(RouteControlTest, EachRouteTypeGivesItsOptionWords)
{
    for (DWORD b : {ROUTEOPT_TRAFFIC_WEIGHT, ROUTEOPT_INCIDENTS, ROUTEOPT_TIMED_RESTRICTIONS, ROUTEOPT_AVOID_TOLLGATES,
                    ROUTEOPT_AVOID_MOTORWAYS, ROUTEOPT_LEAVE_BY_CHOICE, ROUTEOPT_VEHICLE_HEADING})
        g_Profile.Byte(PS_ROUTEOPT, b) = 0;
    const struct {
        DWORD type;
        DWORD word2;
        DWORD routeType; // what GetOptionRouteType reads back
    } cases[] = {
        {ROUTE_TYPE_RECOMMENDED, 0x10C, 1}, {ROUTE_TYPE_HIGHWAY, 0x00C, 2}, {ROUTE_TYPE_FREE, 0x14C, 3},
        {ROUTE_TYPE_SHORTEST, 0x104, 4},    {ROUTE_TYPE_MY, 0x11C, 5},      {ROUTE_TYPE_TRAFFIC, 0x114, 7},
        {ROUTE_TYPE_RECOMMENDED2, 0x10C, 1},
    };
    for (const auto& c : cases) {
        RouteOption o{kRouteOptionWord1, kRouteOptionWord2};
        g_RP.FillRouteOption(c.type, &o);
        EXPECT_EQ(o.dwWord2, c.word2) << c.type;
        EXPECT_EQ(CRouteSearch::GetOptionRouteType(o), c.routeType) << c.type;
        // The incidents setting makes every type use the traffic engine.
        g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_INCIDENTS) = 1;
        RouteOption t{kRouteOptionWord1, kRouteOptionWord2};
        g_RP.FillRouteOption(c.type, &t);
        EXPECT_NE(t.dwWord1 & (1u << 28), 0u) << c.type;
        g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_INCIDENTS) = 0;
    }
    // MY route: the eight preferences by bytes 14..21 = 1..7, 0, from bit 0 in the order highway,
    // city highway, national, local, straight on, left, right, U-turn.
    const BYTE prefs[8] = {1, 2, 3, 4, 5, 6, 7, 0};
    for (DWORD i = 0; i < 8; ++i)
        g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_PREF_HIGHWAY + i) = prefs[i];
    RouteOption my{kRouteOptionWord1, kRouteOptionWord2};
    g_RP.FillRouteOption(ROUTE_TYPE_MY, &my);
    const DWORD expected[8] = {1, 2, 3, 4, 7, 5, 6, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ((my.dwWord1 >> (3 * i)) & 7, expected[i]) << i;
    // A re-route keeps the selected route's words; a recommended one leaves the route by choice.
    g_RP.m_CurOption = {kRouteOptionWord1, 0x10C};
    g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_LEAVE_BY_CHOICE) = 1;
    RouteOption re{0, 0};
    g_RP.FillRouteOption(ROUTE_TYPE_REROUTE, &re);
    EXPECT_EQ(re.dwWord2, 0x110Cu);
    // Reordering needs the user's consent and two waypoints.
    host.reorder = 1;
    const LonLat a{45701000, 13501000}, b{45702000, 13502000};
    g_RP.AddWaypointPos(&a, 0, 0, 0);
    RouteOption one{kRouteOptionWord1, kRouteOptionWord2};
    g_RP.FillRouteOption(ROUTE_TYPE_RECOMMENDED, &one);
    EXPECT_EQ(one.dwWord2 & 2u, 0u);
    g_RP.AddWaypointPos(&b, 0, 0, 0);
    RouteOption two{kRouteOptionWord1, kRouteOptionWord2};
    g_RP.FillRouteOption(ROUTE_TYPE_RECOMMENDED, &two);
    EXPECT_EQ(two.dwWord2 & 2u, 2u);
}

TEST_F(RouteControlTest, PlannerPointsCarryTheWaypointsTheGoalAndTheCourse)
{
    SetTrip();
    const LonLat w{45705000, 13505000};
    g_RP.AddWaypointPos(&w, 0, 1, 0);
    PlaceRecord course[20]{};
    for (int i = 0; i < 20; ++i) {
        course[i].lon = 45700000 + i;
        course[i].lat = 13500000 + i;
    }
    g_RP.SetCoursePoints(course, 20);
    EXPECT_EQ(g_RP.m_nCourseCount, 15);
    g_RP.m_bDirectToGoal = 0;
    RoutePlanPoint P[kPlanPoints];
    for (RoutePlanPoint& p : P)
        p.InitAt(0, 0);
    ASSERT_EQ(g_RP.BuildRoutePoints(P, kRouteOptionWord1, 0x10C, ROUTE_TYPE_RECOMMENDED), 3);
    EXPECT_EQ(P[0].lon, 45700000);
    EXPECT_EQ(P[1].lon, w.lon);
    EXPECT_EQ(P[1].dwFlags & 0xC00000u, 0xC00000u) << "the waypoint was said to be on a highway";
    EXPECT_EQ(P[2].lon, 45710000);
    EXPECT_EQ(P[2].dwFlags & 0xC00000u, 0u);
    EXPECT_EQ((P[2].dwFlags >> 18) & 0xF, 1u) << "not straight to the goal";
    EXPECT_EQ(P[2].byCourseCount, 15);
    EXPECT_EQ(P[2].course[14][0], 45700014);
    EXPECT_EQ(P[0].option.dwWord2, 0x10Cu);
    // A null course keeps no course points.
    g_RP.SetCoursePoints(nullptr, 3);
    EXPECT_EQ(g_RP.m_nCourseCount, 0);
}

} // namespace
