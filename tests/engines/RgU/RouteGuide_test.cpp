// The route-guidance stand-in over the demo city: routes handed over as the route manager's link
// lists are driven point by point, and every guidance record it writes is decoded through the
// navigation thread's snapshot (CRGData) to read the manoeuvres, distances and voice items a
// driver would get.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <ostream>

#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/SearchRecords.h"
#include "modules/CModules.h"
#include "modules/IRouteManager.h"
#include "modules/IRoutePlanner.h"
#include "modules/RouteAvoidLink.h"
#include "modules/ISearch.h"
#include "modules/ITpeg.h"
#include "nav/CRGData.h"
#include "modules/GpsTypes.h"
#include "platform/Text.h"
#include "support/DemoRoot.h"

namespace {

// Demo link indexes (tools/mkdemo): 16 x 16 grid, 15 row links per row, then 15 column links
// per column, then the eight highway links and the three ramps.
constexpr std::uint32_t Row(int i, int j) { return static_cast<std::uint32_t>(j * 15 + i); }
constexpr std::uint32_t Column(int i, int j) { return static_cast<std::uint32_t>(240 + i * 15 + j); }
constexpr std::uint32_t Highway(int k) { return static_cast<std::uint32_t>(480 + k); }
constexpr std::uint32_t Ramp(int r) { return static_cast<std::uint32_t>(488 + r); }

struct Leg {
    std::uint32_t link;
    bool forward;
};

struct Step {
    int kind;
    int code;
    DWORD toTurn;
    DWORD remaining;
    std::u16string phrase;
    std::u16string safety;
    int alert = 0;          // tag 38: code, metres, limit, seconds, first section point
    DWORD alertMetres = 0, alertLimit = 0, alertSeconds = 0;
    LonLat sectionPoint{};
    int offRoute = 0;    // the state item's top bit
    DWORD target = 0;    // tag 61: metres to the route POI of interest, -1 passed
    DWORD trafficLink = 0;  // tag 3: the traffic link id of the road driven on
    int event = 0;          // tag 57: kind, metres, traffic link id of the message's road
    DWORD eventMetres = 0, eventLink = 0;
    int summary = 0;        // tag 52: the traffic summary's picture
    DWORD junctionBack = 0; // tag 39: the route link before the junction (0: no junction model)
    int approach = 0;       // tag 39: the approach heading and the car's heading, whole degrees
    int carHeading = 0;
    DWORD laneWord = 0;       // tag 23: the lane word (0: no lanes), the lane directions
    BYTE laneDirs[12] = {};
    WORD primaryMask = 0, primaryKind = 0;
    std::vector<std::pair<WORD, WORD>> laneEntries; // the further arrows: mask, kind
    int laneMarker = 0;
    std::u16string laneVoice; // tag 53
};

class RouteGuide : public testing::Test {
protected:
    // The map data and the guidance engine, which reads the map's files itself.
    static constexpr DWORD kEngines = MODULE_DAL | MODULE_RG;
    void SetUp() override
    {
        ASSERT_TRUE(root.made);
        ASSERT_EQ(m.LoadModules(kEngines), 1u);
        ASSERT_EQ(m.InitModules(kEngines, 0), 1u) << Utf16ToUtf8(m.ErrorText());
        rg = m.RouteGuide();
        dal = m.MapData();
    }
    void TearDown() override
    {
        m.CloseModules(kEngines);
        m.UnloadModules(MODULE_ALL);
    }

    DWORD hold = 0;                // the hold value Prepare hands over (900: a learned route)
    std::vector<LonLat> waypoints; // the waypoints Prepare hands over
    std::int16_t speed = 0;   // tenths of km/h the positions of At report
    std::int16_t heading = 0; // tenths of a degree, as the positions of At report it

    // The driven ends of a link.
    std::pair<LonLat, LonLat> Ends(const Leg& leg)
    {
        MapLinkAttributes a{};
        a.key = {0, leg.link, 0};
        EXPECT_EQ(dal->GetLinkAttributes(&a), 1);
        return leg.forward ? std::make_pair(a.start, a.end) : std::make_pair(a.end, a.start);
    }
    static LonLat Between(const LonLat& a, const LonLat& b, double f)
    {
        return {static_cast<std::int32_t>(a.lon + (b.lon - a.lon) * f), static_cast<std::int32_t>(a.lat + (b.lat - a.lat) * f)};
    }

    // Prepares the route from a tenth into its first link to a tenth before the end of its last
    // and guides it; returns the corners of the drive (its start, the link ends, its goal).
    std::vector<LonLat> Prepare(const std::vector<Leg>& legs)
    {
        std::vector<RouteLinkEntry> entries(legs.size());
        std::vector<LonLat> corners;
        for (std::size_t i = 0; i < legs.size(); ++i) {
            std::uint32_t link = legs[i].link;
            std::memcpy(entries[i].key + 4, &link, 4);
            entries[i].byDirection = legs[i].forward ? 1 : 0;
            auto [a, b] = Ends(legs[i]);
            entries[i].dwLength = static_cast<DWORD>(UtilGetDistance(&a, &b) / 1000);
            if (corners.empty())
                corners.push_back(a);
            corners.push_back(b);
        }
        const LonLat start = Between(corners[0], corners[1], 0.1);
        const LonLat goal = Between(corners[corners.size() - 2], corners.back(), 0.9);
        corners.front() = start;
        corners.back() = goal;
        const DWORD view[2] = {65535, 65535};
        const int handle = rg->PrepareRouteEx(&start, &goal, nullptr, entries.data(),
                                              static_cast<DWORD>(entries.size()), hold, view, 0);
        EXPECT_NE(handle, -1);
        for (const LonLat& w : waypoints)
            rg->PrepareWaypoints(w.lon, w.lat, nullptr, u"(경유지)");
        rg->BeginPrepare(handle);
        return corners;
    }

    // Prepares and guides the route, and drives it in about 20 m steps; returns every step's
    // snapshot.
    std::vector<Step> Drive(const std::vector<Leg>& legs)
    {
        const std::vector<LonLat> corners = Prepare(legs);
        std::vector<Step> steps;
        for (std::size_t c = 0; c + 1 < corners.size(); ++c) {
            const int n = std::max(1, UtilGetDistance(&corners[c], &corners[c + 1]) / 20000);
            for (int s = 0; s <= n; ++s)
                steps.push_back(At(Between(corners[c], corners[c + 1], static_cast<double>(s) / n)));
        }
        return steps;
    }

    Step At(const LonLat& pos)
    {
        NaviPosRecord cur{};
        cur.lon = pos.lon;
        cur.lat = pos.lat;
        cur.onLink = 1;
        cur.speed = speed;
        cur.heading = heading;
        NaviPosRecord prev = cur;
        BYTE record[CRGData::kRecordSize] = {};
        WORD a = 0, b = 0;
        EXPECT_EQ(rg->ComputeGuidance(&cur, &prev, 0, record, &a, &b), 1);
        CRGData snapshot;
        EXPECT_EQ(snapshot.Parse(record), 1);
        BYTE block[CRGData::kBlockSize];
        EXPECT_EQ(snapshot.CopyOut(block), 1);
        Step s{block[2], block[1590], GetLE32(block + 20), GetLE32(block + 2280), {}};
        for (int i = 0; i + 1 < block[211] - 1; i += 2)
            s.phrase += static_cast<char16_t>(block[212 + i] | (block[213 + i] << 8));
        for (int i = 0; i + 1 < block[2656] - 1; i += 2)
            s.safety += static_cast<char16_t>(block[2657 + i] | (block[2658 + i] << 8));
        s.alert = block[1617];
        s.alertMetres = block[1620] | block[1621] << 8;
        s.alertLimit = GetLE32(block + 1632);
        s.alertSeconds = block[1636] | block[1637] << 8;
        s.sectionPoint = {static_cast<std::int32_t>(GetLE32(block + 1640)), static_cast<std::int32_t>(GetLE32(block + 1644))};
        s.offRoute = block[CRGData::RG_OFF_ROUTE];
        s.target = GetLE32(block + CRGData::RG_TARGET_DISTANCE);
        s.trafficLink = GetLE32(block + 2264);
        s.event = block[2642];
        s.eventMetres = GetLE32(block + 2644);
        s.eventLink = GetLE32(block + 2388);
        s.summary = block[2640] | block[2641] << 8;
        s.junctionBack = GetLE32(block + 1720);
        s.approach = block[1728] | block[1729] << 8;
        s.carHeading = block[1730] | block[1731] << 8;
        s.laneWord = GetLE32(block + 144);
        std::memcpy(s.laneDirs, block + 148, 12);
        s.primaryMask = static_cast<WORD>(block[164] | block[165] << 8);
        s.primaryKind = static_cast<WORD>(block[166] | block[167] << 8);
        for (int e = 0; e < block[168] && e < 10; ++e)
            s.laneEntries.emplace_back(static_cast<WORD>(block[170 + 4 * e] | block[171 + 4 * e] << 8),
                                       static_cast<WORD>(block[172 + 4 * e] | block[173 + 4 * e] << 8));
        s.laneMarker = block[210];
        for (int i = 0; i + 1 < block[982] - 1; i += 2)
            s.laneVoice += static_cast<char16_t>(block[983 + i] | (block[984 + i] << 8));
        return s;
    }

    DemoRoot root;
    CModules m;
    IRouteGuide* rg = nullptr;
    IMapData* dal = nullptr;
};

// The manoeuvres in the order they come up as the next one.
std::vector<int> Codes(const std::vector<Step>& steps)
{
    std::vector<int> codes;
    for (const Step& s : steps)
        if (codes.empty() || codes.back() != s.code)
            codes.push_back(s.code);
    return codes;
}

std::vector<std::string> Phrases(const std::vector<Step>& steps)
{
    std::vector<std::string> out;
    for (const Step& s : steps)
        if (!s.phrase.empty())
            out.push_back(Utf16ToUtf8(s.phrase));
    return out;
}

TEST_F(RouteGuide, ManoeuvresOfDemoRoutes)
{
    const struct {
        const char* name;
        std::vector<Leg> legs;
        std::vector<int> codes;
    } kRoutes[] = {
        {"straight", {{Row(2, 2), true}, {Row(3, 2), true}, {Row(4, 2), true}}, {104}},
        {"right", {{Row(2, 2), true}, {Row(3, 2), true}, {Column(4, 1), false}}, {2, 104}},
        {"left", {{Row(2, 2), true}, {Row(3, 2), true}, {Column(4, 2), true}}, {6, 104}},
        {"u-turn", {{Row(2, 2), true}, {Row(3, 2), true}, {Row(3, 2), false}}, {4, 104}},
        {"highway entry and exit",
         {{Row(1, 0), true}, {Row(2, 0), true}, {Ramp(0), true}, {Highway(2), true}, {Highway(3), true},
          {Ramp(1), false}, {Row(7, 0), true}},
         {26, 27, 2, 104}},
    };
    for (const auto& route : kRoutes) {
        SCOPED_TRACE(route.name);
        const std::vector<Step> steps = Drive(route.legs);
        EXPECT_EQ(Codes(steps), route.codes);
        // The distance left falls along the way and the drive ends at the goal.
        for (std::size_t i = 1; i < steps.size(); ++i)
            EXPECT_LE(steps[i].remaining, steps[i - 1].remaining + 1) << i;
        EXPECT_EQ(steps.back().kind, 6) << "arrival";
        EXPECT_EQ(Phrases(steps).back(), "목적지에 도착했습니다. 경로 안내를 종료합니다");
    }
}

TEST_F(RouteGuide, VoiceItemsComeOnceAtTheirDistancesAndTheCameraIsAnnounced)
{
    // 1.5 km east on a national road past its speed camera, a right turn, then 600 m south.
    const std::vector<Step> steps = Drive({{Row(1, 5), true}, {Row(2, 5), true}, {Row(3, 5), true}, {Row(4, 5), true},
                                           {Row(5, 5), true}, {Column(6, 4), false}, {Column(6, 3), false}});
    const std::vector<std::string> expected = {"700미터 앞에서 우회전입니다", "300미터 앞에서 우회전입니다",
                                               "우회전입니다",
                                               "600미터 앞에 목적지가 있습니다",
                                               "300미터 앞에 목적지가 있습니다",
                                               "목적지에 도착했습니다. 경로 안내를 종료합니다"};
    EXPECT_EQ(Phrases(steps), expected);
    int cameras = 0;
    for (const Step& s : steps)
        if (!s.safety.empty()) {
            ++cameras;
            EXPECT_EQ(Utf16ToUtf8(s.safety), "전방에 과속 단속 카메라가 있습니다. 제한 속도는 60킬로미터입니다");
        }
    EXPECT_EQ(cameras, 1);
    // The turn mode comes within 300 m of the turn and carries the distance to it.
    bool turnMode = false;
    for (const Step& s : steps)
        if (s.kind == 1 && s.code == 2) {
            turnMode = true;
            EXPECT_LE(s.toTurn, 300u);
        }
    EXPECT_TRUE(turnMode);
}

// Before a turn on a road of several lanes every lane shows its arrow: the lane the voice names
// (the leftmost for a left turn, the rightmost for a right one) as the primary arrow pointing the
// way of the turn, with the marker under it; the others as further arrows straight on.
TEST_F(RouteGuide, LanesBeforeATurnShowEveryLaneAndMarkTheOneToUse)
{
    const struct {
        const char* name;
        std::vector<Leg> legs;
        int direction; // of the lane to use
        bool rightmost;
    } kRoutes[] = {
        {"right", {{Row(3, 5), true}, {Row(4, 5), true}, {Row(5, 5), true}, {Column(6, 4), false}}, 3, true},
        {"left", {{Row(3, 5), true}, {Row(4, 5), true}, {Row(5, 5), true}, {Column(6, 5), true}}, 9, false},
    };
    for (const auto& route : kRoutes) {
        SCOPED_TRACE(route.name);
        int laneSteps = 0;
        for (const Step& s : Drive(route.legs)) {
            const int lanes = static_cast<int>((s.laneWord >> 8) & 0x1F);
            if (lanes == 0)
                continue;
            ++laneSteps;
            ASSERT_GE(lanes, 2);
            const int use = route.rightmost ? lanes - 1 : 0;
            const WORD bit = static_cast<WORD>(1u << (11 - use));
            EXPECT_EQ(s.primaryMask, bit) << "the lane to use";
            EXPECT_EQ(s.primaryKind, 1);
            EXPECT_EQ(s.laneDirs[use], route.direction);
            EXPECT_EQ(s.laneMarker, 1) << "the marker under the primary arrows";
            ASSERT_EQ(s.laneEntries.size(), 1u) << "the other lanes' arrows";
            WORD others = 0;
            for (int i = 0; i < lanes; ++i)
                if (i != use) {
                    others = static_cast<WORD>(others | 1u << (11 - i));
                    EXPECT_EQ(s.laneDirs[i], 0) << "lane " << i << " straight on";
                }
            EXPECT_EQ(s.laneEntries[0], std::make_pair(others, WORD{1}));
            if (!s.laneVoice.empty()) {
                EXPECT_EQ(Utf16ToUtf8(s.laneVoice), std::to_string(use + 1) + "차로를 이용하세요");
            }
        }
        EXPECT_GT(laneSteps, 0) << "lanes before the turn";
    }
}

TEST_F(RouteGuide, TurnListRowsSpeedsAndVoiceItems)
{
    // Onto the highway and off again: entry, exit, right, goal.
    const std::vector<Leg> legs = {{Row(1, 0), true},  {Row(2, 0), true},    {Ramp(0), true}, {Highway(2), true},
                                   {Highway(3), true}, {Ramp(1), false},     {Row(7, 0), true}};
    const std::vector<Step> steps = Drive(legs);
    ASSERT_FALSE(steps.empty());
    // Back at the start of the route: every guidance point is a row, the goal last.
    rg->ResetRoute();
    std::vector<int> codes;
    std::vector<DWORD> tolls;
    DWORD previous = 0;
    for (int i = 0;; ++i) {
        TbtListRow row{};
        if (rg->GetTbtList(&row, i) != 1)
            break;
        codes.push_back(row.bytes[0] | row.bytes[1] << 8);
        tolls.push_back(GetLE32(row.bytes + 132));
        const DWORD metres = GetLE32(row.bytes + 44);
        EXPECT_GE(metres, previous) << i;
        previous = metres;
        // The stretch's speed from the row's link key, with its road class.
        BYTE roadClass = 255;
        const DWORD key = GetLE32(row.bytes + 144);
        EXPECT_NE(key, 0u) << i;
        EXPECT_GT(rg->GetTbtItem(0, key, &roadClass), 0) << i;
        EXPECT_LT(roadClass, 6) << i;
    }
    EXPECT_EQ(codes, (std::vector<int>{26, 27, 2, 104}));
    EXPECT_EQ(tolls, (std::vector<DWORD>{0, 0, 0, 0})) << "no tollgate on the way";
    EXPECT_EQ(rg->GetTollInfo(), 0u);
    TbtListRow none{};
    EXPECT_EQ(rg->GetTbtList(&none, 4), 0);
    EXPECT_EQ(rg->GetTbtItem(0, 0xFFFFFFFFu, nullptr), 0);
    // The voice item of the next manoeuvre reads the same from its first and from its third byte.
    BYTE items[kGuideVoiceBufferSize], parameters[kGuideVoiceBufferSize];
    const int count = rg->GetGuideVoice(items, parameters);
    ASSERT_GT(count, 3);
    std::u16string text;
    for (int i = 2; i + 1 < count - 1 + 2 && items[i] | items[i + 1]; i += 2)
        text += static_cast<char16_t>(items[i] | items[i + 1] << 8);
    EXPECT_EQ(items[0] | items[1] << 8, 0xFEFF);
    EXPECT_NE(Utf16ToUtf8(text).find("고속도로 입구"), std::string::npos) << Utf16ToUtf8(text);
}

TEST_F(RouteGuide, SectionEnforcementAheadAndThrough)
{
    // Along the highway from 원효IC's ramp to 한강로IC's, through the section on its fifth and sixth
    // links (100 km/h: alert code 172, shown with the icon of 207).
    const std::vector<Step> steps = Drive({{Row(5, 0), true}, {Row(6, 0), true}, {Ramp(1), true}, {Highway(4), true},
                                           {Highway(5), true}, {Ramp(2), false}, {Row(11, 0), true}});
    int ahead = 0, inside = 0;
    DWORD lastMetres = 0xFFFFFFFF;
    for (const Step& s : steps) {
        if (s.alert != 172)
            continue;
        EXPECT_EQ(s.alertLimit, 100u);
        EXPECT_NE(s.sectionPoint.lon, 0) << "the section's end is its first section point";
        EXPECT_GT(s.alertSeconds, 0u);
        if (s.alertMetres < lastMetres)
            ++ahead;
        else
            ++inside; // past the start the distance counts to the end
        lastMetres = s.alertMetres;
    }
    EXPECT_GT(ahead, 0);
}

// Guidance stopped and begun again where the car stands (a simulated drive started at the car)
// does not repeat the prompt just made there; stopped after the car has driven on, the drive
// from the start hears its prompts again.
TEST_F(RouteGuide, AGuidanceStoppedWhereItBeganDoesNotRepeatItsPrompt)
{
    // Two blocks east, the right turn within 700 m of the start.
    const std::vector<Leg> legs = {{Row(2, 2), true}, {Row(3, 2), true}, {Column(4, 1), false}};
    const std::vector<LonLat> corners = Prepare(legs);
    EXPECT_EQ(Utf16ToUtf8(At(corners[0]).phrase), "600미터 앞에서 우회전입니다") << "the first prompt";
    rg->StopGuidance(0);
    EXPECT_TRUE(At(corners[0]).phrase.empty()) << "said again at the same place";
    At(corners[1]);
    At(corners[2]);
    rg->StopGuidance(0);
    EXPECT_EQ(Utf16ToUtf8(At(corners[0]).phrase), "600미터 앞에서 우회전입니다") << "a drive from the start";
}

// A waypoint is a manoeuvre: announced ahead and once passed, and the next guidance point until then.
// The waypoints of a learned route (prepared with the hold value 900) are the places where the
// driver once left the planned route, which the navigator's screens do not show as waypoints: the
// route passes them, the engine reports them passed, but nothing announces or shows them.
TEST_F(RouteGuide, ALearnedRoutesWaypointsArePassedUnannounced)
{
    const std::vector<Leg> legs = {{Row(1, 5), true}, {Row(2, 5), true}, {Row(3, 5), true}, {Row(4, 5), true}};
    const struct {
        DWORD hold;
        bool announced;
    } kRows[] = {{0, true}, {900, false}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.hold);
        hold = row.hold;
        waypoints = {Between(Ends(legs[2]).first, Ends(legs[2]).second, 0.5)};
        const std::vector<LonLat> corners = Prepare(legs);
        EXPECT_EQ(rg->IsGuiding(0), 0) << "ahead";
        std::vector<Step> steps;
        for (std::size_t c = 0; c + 1 < corners.size(); ++c)
            for (int s = 0; s <= 10; ++s)
                steps.push_back(At(Between(corners[c], corners[c + 1], s / 10.0)));
        EXPECT_EQ(rg->IsGuiding(0), 1) << "passed";
        const std::vector<int> codes = Codes(steps);
        constexpr int kWaypoint = 102; // the engine's code of a waypoint as the next guidance point
        EXPECT_EQ(std::count(codes.begin(), codes.end(), kWaypoint), row.announced ? 1 : 0);
        const std::vector<std::string> phrases = Phrases(steps);
        EXPECT_EQ(std::count_if(phrases.begin(), phrases.end(),
                                [](const std::string& p) { return p.find("경유지") != std::string::npos; }) > 0,
                  row.announced);
        EXPECT_FALSE(phrases.empty()) << "the goal is announced either way";
        // The waypoint is reached once, on the step past it (no step lands on it), before the goal.
        const auto reached = std::find(phrases.begin(), phrases.end(), "경유지에 도착했습니다");
        EXPECT_EQ(std::count(phrases.begin(), phrases.end(), "경유지에 도착했습니다"), row.announced ? 1 : 0);
        if (row.announced && reached != phrases.end()) {
            EXPECT_LT(reached - phrases.begin(), std::find(phrases.begin(), phrases.end(),
                                                           "목적지에 도착했습니다. 경로 안내를 종료합니다") - phrases.begin());
        }
    }
    hold = 0;
    waypoints.clear();
}

TEST_F(RouteGuide, ACarOffTheRouteGetsTheEventOnceAndThenTheNotOnRouteState)
{
    const std::vector<Leg> legs = {{Row(2, 5), true}, {Row(3, 5), true}, {Row(4, 5), true}};
    Drive(legs);
    rg->StopGuidance(0); // back to the start of the route
    const LonLat on = Between(Ends(legs[0]).first, Ends(legs[0]).second, 0.3);
    EXPECT_EQ(At(on).offRoute, 0);
    // Three blocks north of the route, five steps running.
    const LonLat off = Between(Ends({Row(3, 8), true}).first, Ends({Row(3, 8), true}).second, 0.5);
    std::vector<Step> steps;
    for (int i = 0; i < 5; ++i)
        steps.push_back(At(off));
    EXPECT_NE(steps[1].kind, 5);
    EXPECT_EQ(steps[2].kind, 5) << "the off-route event on the third step";
    EXPECT_EQ(steps[2].offRoute, 0);
    for (int i = 3; i < 5; ++i) {
        EXPECT_EQ(steps[i].kind, 11) << i;
        EXPECT_EQ(steps[i].offRoute, 1) << i;
        EXPECT_TRUE(steps[i].phrase.empty()) << i;
    }
    // Back on the route: guidance as before.
    const Step back = At(Between(Ends(legs[1]).first, Ends(legs[1]).second, 0.5));
    EXPECT_EQ(back.offRoute, 0);
    EXPECT_NE(back.kind, 11);
}

// A position far from the route (a receiver's stray fix, or a car that is elsewhere than the route
// was planned from) says nothing of the progress along it: whatever point of the route lies
// nearest, the car is not moved along the route, nothing is announced and nobody arrives; three
// such steps running are the off-route event.
TEST_F(RouteGuide, AFarPositionNeitherArrivesNorMovesTheCarAlong)
{
    const std::vector<Leg> legs = {{Row(2, 5), true}, {Row(3, 5), true}, {Row(4, 5), true}};
    const struct {
        const char* what;
        double fraction; // where the car is on the route before the far fix
    } kRows[] = {{"guided along the route", 0.5}, {"far from the first position on (a route planned elsewhere)", -1}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        const std::vector<LonLat> corners = Prepare(legs);
        Step before{};
        before.remaining = rg->GetRouteDistance();
        if (row.fraction >= 0)
            before = At(Between(corners[1], corners[2], row.fraction));
        // 3 km east of the goal: the goal is the route's nearest point.
        const LonLat far{corners.back().lon + 12240, corners.back().lat};
        std::vector<Step> steps;
        for (int i = 0; i < 3; ++i)
            steps.push_back(At(far));
        for (int i = 0; i < 2; ++i) {
            EXPECT_NE(steps[i].kind, 6) << i << ": no arrival";
            EXPECT_NEAR(steps[i].remaining, before.remaining, 1.0) << i;
            EXPECT_TRUE(steps[i].phrase.empty()) << i << ": " << Utf16ToUtf8(steps[i].phrase);
        }
        EXPECT_EQ(steps[2].kind, 5) << "off the route on the third far step";
    }
}

// Driving back along the route against its way is being off the route (after 50 m), and a turn
// approached again is announced again at each of its distances.
TEST_F(RouteGuide, TheWrongWayIsOffTheRouteAndATurnComeAgainIsAnnouncedAgain)
{
    // 1.5 km east, a right turn, 600 m south.
    const std::vector<Leg> legs = {{Row(1, 5), true}, {Row(2, 5), true}, {Row(3, 5), true}, {Row(4, 5), true},
                                   {Row(5, 5), true}, {Column(6, 4), false}, {Column(6, 3), false}};
    const std::vector<LonLat> corners = Prepare(legs);
    const LonLat turn = corners[5];
    speed = 500; // 50 km/h
    // East to 200 m before the turn, in 20 m steps (a block is about 300 m).
    auto along = [&](double metresBeforeTurn) {
        const double blocks = metresBeforeTurn / 300.0;
        return Between(turn, corners[0], blocks / (5 - 0.1));
    };
    auto driveTo = [&](double from, double to, std::int16_t way) {
        heading = way;
        std::vector<Step> steps;
        const int n = static_cast<int>(std::fabs(to - from) / 20);
        for (int i = 0; i <= n; ++i)
            steps.push_back(At(along(from + (to - from) * i / n)));
        return steps;
    };
    const std::vector<Step> first = driveTo(1300, 200, 900);
    const std::vector<std::string> approach = {"700미터 앞에서 우회전입니다", "300미터 앞에서 우회전입니다"};
    EXPECT_EQ(Phrases(first), approach);
    // Turned round, 1 km back along the route.
    const std::vector<Step> back = driveTo(200, 1200, 2700);
    std::size_t offAt = back.size();
    for (std::size_t i = 0; i < back.size() && offAt == back.size(); ++i)
        if (back[i].kind == 5)
            offAt = i;
    ASSERT_LT(offAt, back.size()) << "no off-route event driving the wrong way";
    EXPECT_LE(offAt, 6u) << "off the route within about 100 m";
    EXPECT_TRUE(Phrases(back).empty());
    // Turned round again: the turn's notices come again.
    const std::vector<Step> again = driveTo(1200, 100, 900);
    EXPECT_EQ(Phrases(again), approach);
    speed = 0;
    heading = 0;
}

// The navigator resets the route (ResetRoute) right after it began guidance on it (BeginPrepare),
// and a guidance step of the navigation thread may come in between: what that step announced is
// not announced again, as long as the car has not moved along the route.
TEST_F(RouteGuide, AResetRightAfterTheStartDoesNotRepeatItsPrompt)
{
    const std::vector<Leg> legs = {{Row(2, 2), true}, {Row(3, 2), true}, {Column(4, 1), false}};
    const std::vector<LonLat> corners = Prepare(legs);
    EXPECT_EQ(Utf16ToUtf8(At(corners[0]).phrase), "600미터 앞에서 우회전입니다");
    rg->ResetRoute();
    EXPECT_TRUE(At(corners[0]).phrase.empty()) << "said twice";
}

TEST_F(RouteGuide, TheRoutePoiOfInterestIsCountedDownUntilPassed)
{
    const std::vector<Leg> legs = {{Row(2, 5), true}, {Row(3, 5), true}, {Row(4, 5), true}};
    BYTE record[192] = {};
    const LonLat poi = Between(Ends(legs[1]).first, Ends(legs[1]).second, 0.5);
    std::memcpy(record + 72, &poi.lon, 4);
    std::memcpy(record + 76, &poi.lat, 4);
    rg->SetRoutePois(record);
    const std::vector<Step> steps = Drive(legs);
    std::size_t passed = 0;
    while (passed < steps.size() && steps[passed].target != 0xFFFFFFFFu)
        ++passed;
    ASSERT_GT(passed, 2u) << "the POI lies ahead at the start";
    ASSERT_LT(passed, steps.size()) << "and is passed before the goal";
    for (std::size_t i = 1; i < passed; ++i) // a corner point is driven twice
        EXPECT_LE(steps[i].target, steps[i - 1].target) << i;
    EXPECT_GT(steps[0].target, steps[passed - 1].target + 200);
    for (std::size_t i = passed; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].target, 0xFFFFFFFFu) << i;
    // Cleared: the item is left out and the field stays 0.
    rg->SetRoutePois(nullptr);
    EXPECT_EQ(At(Between(Ends(legs[2]).first, Ends(legs[2]).second, 0.5)).target, 0u);
}

// The trip's figures: metres and minutes driven, the average at the plan's speeds and the highest
// reported speed a car drives (never below the average); a new guidance starts them afresh.
TEST_F(RouteGuide, TripStatsReportTheDrivenSpeeds)
{
    const std::vector<Leg> legs = {{Row(2, 5), true}, {Row(3, 5), true}, {Row(4, 5), true}};
    speed = 1234; // 123.4 km/h
    Drive(legs);
    TripStatsRecord stats{};
    BYTE average = 0, maximum = 0;
    DWORD metres = 0;
    ASSERT_EQ(rg->GetTripStats(&stats, &average, &maximum, &metres, 0), 1);
    EXPECT_GT(metres, 200u);
    EXPECT_GT(average, 0);
    EXPECT_LT(average, 123);
    EXPECT_EQ(maximum, 123);
    // Slow positions leave the maximum at least the average.
    rg->StopGuidance(0);
    speed = 0;
    Drive(legs);
    ASSERT_EQ(rg->GetTripStats(&stats, &average, &maximum, &metres, 0), 1);
    EXPECT_GT(average, 0);
    EXPECT_EQ(maximum, average);
    // A speed no car drives (a receiver's 9999 knots read as 3276.7 km/h) is no speed of the trip.
    rg->StopGuidance(0);
    speed = 32767;
    Drive(legs);
    ASSERT_EQ(rg->GetTripStats(&stats, &average, &maximum, &metres, 0), 1);
    EXPECT_EQ(maximum, average);
}

TEST_F(RouteGuide, RoadWorksOnTheRouteAreReportedByTheTrafficLinkOfTheirRoad)
{
    // East along 용산로6길 through the demo road works at the middle of its link from column 3 to 4
    // (traffic link ids 100186 east, 100187 west).
    const std::vector<Step> steps = Drive({{Row(2, 6), true}, {Row(3, 6), true}, {Row(4, 6), true}, {Row(5, 6), true}});
    constexpr DWORD kWorksLink = 100186;
    int before = 0, atOnTheirRoad = 0, atPastTheirRoad = 0, after = 0;
    DWORD lastMetres = 0xFFFFFFFF;
    for (const Step& s : steps) {
        if (s.event == 0) {
            after += before > 0;
            continue;
        }
        EXPECT_EQ(after, 0) << "reported again after it was dropped";
        EXPECT_EQ(s.event, 2) << "road works";
        EXPECT_EQ(s.eventLink, kWorksLink);
        EXPECT_LE(s.eventMetres, lastMetres);
        lastMetres = s.eventMetres;
        // The traffic summary of the route while the car nears the works.
        EXPECT_EQ(s.summary, s.eventMetres > 0 && s.eventMetres <= 1000 ? 1 : 0) << s.eventMetres;
        if (s.eventMetres > 0)
            ++before;
        else if (s.trafficLink == kWorksLink)
            ++atOnTheirRoad;
        else
            ++atPastTheirRoad;
    }
    EXPECT_GT(before, 0);
    EXPECT_GT(atOnTheirRoad, 0) << "at the works while still on their road";
    // Steps of 20 m: the 150 m after the road's end hold several.
    EXPECT_GT(atPastTheirRoad, 3) << "at the works after their road";
    EXPECT_GT(after, 0) << "dropped once well past their road";
}

TEST_F(RouteGuide, FixedCamerasSwitchedOffAreNeitherShownNorAnnounced)
{
    rg->SetGuideOption(22, 0);
    const std::vector<Step> steps = Drive({{Row(1, 5), true}, {Row(2, 5), true}, {Row(3, 5), true}, {Row(4, 5), true},
                                           {Row(5, 5), true}, {Column(6, 4), false}, {Column(6, 3), false}});
    for (const Step& s : steps) {
        EXPECT_EQ(s.alert, 0);
        EXPECT_TRUE(s.safety.empty());
    }
    EXPECT_EQ(Phrases(steps).front(), "700미터 앞에서 우회전입니다");
}

// The speed camera is announced at the farthest alert distance in use (the step that first finds
// it within that distance), and not at all with every distance off.
TEST_F(RouteGuide, TheCameraIsAnnouncedAtTheFarthestAlertDistanceInUse)
{
    const struct {
        int nearM, midM, farM; // options 47, 46, 45 in metres (-1: never given)
        DWORD from, to;        // the metres to the camera at the announcement
    } cases[] = {
        {-1, -1, -1, 480, 500}, // before any is given: 500 m
        {100, 300, 800, 780, 800},
        {200, 0, 0, 180, 200},
        {0, 400, 0, 380, 400},
        {0, 0, 0, 0, 0}, // all off: no announcement
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nearM << "/" << c.midM << "/" << c.farM);
        const int ids[3] = {47, 46, 45};
        const int values[3] = {c.nearM, c.midM, c.farM};
        for (int i = 0; i < 3; ++i)
            if (values[i] >= 0)
                rg->SetGuideOption(ids[i], values[i]);
        int announced = 0;
        for (const Step& s : Drive({{Row(1, 5), true}, {Row(2, 5), true}, {Row(3, 5), true}, {Row(4, 5), true},
                                    {Row(5, 5), true}, {Column(6, 4), false}})) {
            if (s.safety.empty())
                continue;
            ++announced;
            EXPECT_GE(s.alertMetres, c.from);
            EXPECT_LE(s.alertMetres, c.to);
        }
        EXPECT_EQ(announced, c.to ? 1 : 0);
    }
}

// With the lane prompt off the lanes are still shown but "n차로를 이용하세요" is not said.
TEST_F(RouteGuide, TheLanePromptSwitchedOffIsNotSpoken)
{
    const std::vector<Leg> legs = {{Row(3, 5), true}, {Row(4, 5), true}, {Row(5, 5), true}, {Column(6, 4), false}};
    for (const int on : {1, 0}) {
        SCOPED_TRACE(on);
        rg->SetGuideOption(34, on);
        int lanesShown = 0, spoken = 0;
        for (const Step& s : Drive(legs)) {
            lanesShown += ((s.laneWord >> 8) & 0x1F) != 0;
            spoken += !s.laneVoice.empty();
        }
        EXPECT_GT(lanesShown, 0);
        EXPECT_EQ(spoken, on);
    }
}

TEST_F(RouteGuide, WithoutARouteTheRecordSaysFreeDriving)
{
    const Step s = At({45703412, 13510565});
    EXPECT_EQ(s.kind, 0);
    EXPECT_EQ(s.code, 255);
}

// The route summary's sections: the start, the runs of one road, the interchanges passed (entry
// and exit, from the road left to the road taken), the highway's run between them, the waypoints
// after their link, the goal; the leg boundaries and the minor-road flag come with them.
struct SectionRow {
    int kind;
    std::string name;
    std::string from, to; // of highway runs and interchanges
};

std::vector<SectionRow> Rows(const std::vector<RouteSectionRecord>& records)
{
    std::vector<SectionRow> rows;
    for (const RouteSectionRecord& r : records) {
        SectionRow row{r.byKind & 0x1F, Utf16ToUtf8(r.szName), {}, {}};
        if (r.byFromFlag)
            row.from = Utf16ToUtf8(r.szFrom);
        if (r.byToFlag)
            row.to = Utf16ToUtf8(r.szTo);
        rows.push_back(row);
    }
    return rows;
}

bool operator==(const SectionRow& a, const SectionRow& b)
{
    return a.kind == b.kind && a.name == b.name && a.from == b.from && a.to == b.to;
}

void PrintTo(const SectionRow& r, std::ostream* os)
{
    *os << r.kind << " " << r.name << " (" << r.from << "-" << r.to << ")";
}

TEST_F(RouteGuide, SectionsOfTheDemoRoutes)
{
    EXPECT_EQ(rg->GetSectionCount(), 0) << "no route";
    const struct {
        const char* name;
        std::vector<Leg> legs;
        std::vector<SectionRow> rows;
        BYTE minor;
    } kRoutes[] = {
        {"over the highway",
         {{Row(1, 0), true}, {Row(2, 0), true}, {Ramp(0), true}, {Highway(2), true}, {Highway(3), true},
          {Ramp(1), false}, {Row(7, 0), true}},
         {{1, "출발"},
          {5, "서빙고로"},
          {7, "마포IC", "서빙고로", "강변북로고속도로"},
          {3, "강변북로고속도로", "마포IC", "원효IC"},
          {8, "원효IC", "강변북로고속도로", "서빙고로"},
          {5, "서빙고로"},
          {2, "도착"}},
         0},
        {"city streets", {{Row(2, 2), true}, {Row(3, 2), true}, {Column(4, 1), false}},
         {{1, "출발"}, {10, "용산로2길"}, {10, "효창로4길"}, {2, "도착"}}, 1},
    };
    for (const auto& route : kRoutes) {
        SCOPED_TRACE(route.name);
        Prepare(route.legs);
        const int n = rg->GetSectionCount();
        ASSERT_EQ(n, static_cast<int>(route.rows.size()));
        std::vector<RouteSectionRecord> records(static_cast<std::size_t>(n) + 2);
        int ends[kRouteLegSlots] = {};
        BYTE legs = 0, minor = 9;
        ASSERT_EQ(rg->GetSectionInfo(records.data(), static_cast<WORD>(records.size()), u"출발", u"도착", ends, &legs,
                                     &minor),
                  n);
        records.resize(static_cast<std::size_t>(n));
        EXPECT_EQ(Rows(records), route.rows);
        EXPECT_EQ(legs, 1);
        EXPECT_EQ(ends[0], n - 1) << "the one leg ends at the goal";
        for (int i = 1; i < kRouteLegSlots; ++i)
            EXPECT_EQ(ends[i], -1);
        EXPECT_EQ(minor, route.minor);
        // Minor roads are listed by their other name; lengths add up to the route's.
        DWORD metres = 0;
        for (const RouteSectionRecord& r : records) {
            metres += r.dwLength;
            if ((r.byKind & 0x1F) >= 10) {
                EXPECT_EQ(Utf16ToUtf8(r.szOther), Utf16ToUtf8(r.szName));
            }
        }
        EXPECT_NEAR(metres, rg->GetRouteDistance(), 5.0);
        EXPECT_NE(records.front().lon, 0) << "the start's position";
        EXPECT_NE(records.back().lon, 0) << "the goal's position";
    }
    // A waypoint on the last link: its record (number 0) ends the first leg, the goal the second;
    // a short buffer gets the first records only.
    const std::vector<Leg> legs = {{Row(2, 2), true}, {Row(3, 2), true}, {Row(4, 2), true}};
    Prepare(legs);
    const LonLat via = Between(Ends(legs[2]).first, Ends(legs[2]).second, 0.5);
    rg->PrepareWaypoints(via.lon, via.lat, nullptr, u"경유지 하나");
    ASSERT_EQ(rg->GetSectionCount(), 4);
    std::vector<RouteSectionRecord> records(4);
    int ends[kRouteLegSlots] = {};
    BYTE count = 0, minor = 0;
    ASSERT_EQ(rg->GetSectionInfo(records.data(), 4, u"출발", u"도착", ends, &count, &minor), 4);
    EXPECT_EQ(Rows(records), (std::vector<SectionRow>{{1, "출발"}, {10, "용산로2길"}, {9, "경유지 하나"}, {2, "도착"}}));
    EXPECT_EQ(records[2].byKind >> 5, 0);
    EXPECT_EQ(records[2].lon, via.lon);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ends[0], 2);
    EXPECT_EQ(ends[1], 3);
    EXPECT_EQ(ends[2], -1);
    RouteSectionRecord two[2] = {};
    EXPECT_EQ(rg->GetSectionInfo(two, 2, u"출발", u"도착", ends, &count, &minor), 2);
    EXPECT_EQ(Utf16ToUtf8(two[1].szName), "용산로2길");
}

// A drive with a waypoint that passes every kind of section the route summary draws in its own
// way: a minor street to the national road, onto the highway at one interchange and off at the
// next, the national road to the waypoint, a minor street to the goal.
const std::vector<Leg> kEveryKindDrive = {{Column(2, 0), false}, {Row(2, 0), true},    {Ramp(0), true},
                                          {Highway(2), true},    {Highway(3), true},   {Ramp(1), false},
                                          {Row(7, 0), true},     {Column(8, 0), true}};

// Its sections list the start, the two legs split at the waypoint (number 0, after the link it
// lies on) and the goal; the minor streets carry kind 10 or 11. Its travel time differs between a
// night departure and one in the morning rush.
TEST_F(RouteGuide, ARouteWithAWaypointHasEveryKindOfSectionAndItsTimeFollowsTheHour)
{
    ASSERT_EQ(m.LoadModules(MODULE_TPEG), 1u);
    ASSERT_EQ(m.InitModules(MODULE_TPEG, 0), 1u) << Utf16ToUtf8(m.ErrorText());
    ITpeg* tpeg = m.Tpeg();
    Prepare(kEveryKindDrive);
    const LonLat via = Between(Ends(kEveryKindDrive[6]).first, Ends(kEveryKindDrive[6]).second, 0.5);
    rg->PrepareWaypoints(via.lon, via.lat, nullptr, u"경유지 하나");
    const int n = rg->GetSectionCount();
    ASSERT_GT(n, 0);
    std::vector<RouteSectionRecord> records(static_cast<std::size_t>(n));
    int ends[kRouteLegSlots] = {};
    BYTE legs = 0, minor = 0;
    ASSERT_EQ(rg->GetSectionInfo(records.data(), static_cast<WORD>(n), u"출발", u"도착", ends, &legs, &minor), n);
    std::vector<SectionRow> rows = Rows(records);
    // The minor streets' kinds depend on their class (city 10, local 11): read as "minor".
    for (SectionRow& r : rows)
        if (r.kind >= 10)
            r.kind = 10;
    EXPECT_EQ(rows, (std::vector<SectionRow>{{1, "출발"},
                                             {10, "효창로2길"},
                                             {5, "서빙고로"},
                                             {7, "마포IC", "서빙고로", "강변북로고속도로"},
                                             {3, "강변북로고속도로", "마포IC", "원효IC"},
                                             {8, "원효IC", "강변북로고속도로", "서빙고로"},
                                             {5, "서빙고로"},
                                             {9, "경유지 하나"},
                                             {10, "효창로8길"},
                                             {2, "도착"}}));
    ASSERT_EQ(n, 10);
    EXPECT_EQ(records[7].byKind >> 5, 0) << "waypoint number 0";
    EXPECT_EQ(legs, 2);
    EXPECT_EQ(ends[0], 7);
    EXPECT_EQ(ends[1], 9);
    EXPECT_EQ(ends[2], -1);
    EXPECT_EQ(minor, 1);
    for (int k : {1, 2, 5, 6, 8})
        EXPECT_GT(records[static_cast<std::size_t>(k)].dwLength, 0u) << "section " << k;

    tpeg->SetTrafficTime(0, "202612010300", 0, 0);
    const DWORD night = rg->GetTravelTime(0, 2);
    tpeg->SetTrafficTime(0, "202612010800", 0, 0);
    const DWORD rush = rg->GetTravelTime(0, 2);
    EXPECT_GT(night, 0u);
    EXPECT_GT(rush, night);
    tpeg->SetTrafficTime(0, "", 0, 0);
    m.CloseModules(MODULE_TPEG);
}

// Avoided sections become the links they cover (a run's links, an interchange's ramp), each once
// and in the order listed; the start, the waypoint, the goal and indexes beyond the route add
// none. The room asked for as many entries holds them; room of another size is empty.
TEST_F(RouteGuide, AvoidedSectionsBecomeTheLinksTheyCover)
{
    DWORD first[1] = {1};
    EXPECT_EQ(rg->BuildAvoidSections(first, 1), 0) << "no route";
    Prepare(kEveryKindDrive);
    const LonLat via = Between(Ends(kEveryKindDrive[6]).first, Ends(kEveryKindDrive[6]).second, 0.5);
    rg->PrepareWaypoints(via.lon, via.lat, nullptr, u"경유지 하나");
    // Sections as listed above: 0 start, 1 minor street, 2 national road, 3 entry, 4 highway,
    // 5 exit, 6 national road, 7 waypoint, 8 minor street, 9 goal.
    const struct {
        const char* what;
        std::vector<DWORD> indexes;
        std::vector<std::pair<std::uint32_t, WORD>> links; // link, section
    } kCases[] = {
        {"the highway", {4}, {{Highway(2), 4}, {Highway(3), 4}}},
        {"onto and along the highway", {3, 4}, {{Ramp(0), 3}, {Highway(2), 4}, {Highway(3), 4}}},
        {"the national road after the exit", {6}, {{Row(7, 0), 6}}},
        {"a minor street", {1}, {{Column(2, 0), 1}}},
        {"a section twice", {4, 4}, {{Highway(2), 4}, {Highway(3), 4}}},
        {"points and indexes beyond the route", {0, 7, 9, 10, 4000}, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<DWORD> indexes = c.indexes;
        const int n = rg->BuildAvoidSections(indexes.data(), static_cast<int>(indexes.size()));
        ASSERT_EQ(n, static_cast<int>(c.links.size()));
        if (n == 0)
            continue;
        const auto* room = static_cast<const BYTE*>(rg->AllocErLinks(n));
        ASSERT_NE(room, nullptr);
        std::vector<std::pair<std::uint32_t, WORD>> links;
        for (int i = 0; i < n; ++i) {
            RouteAvoidLink e;
            std::memcpy(&e, room + i * sizeof e, sizeof e);
            // Copies: the fields are packed.
            const std::uint32_t link = e.key.dwLink;
            const WORD section = e.wSection;
            const DWORD metres = e.dwLength;
            links.emplace_back(link, section);
            EXPECT_GT(metres, 0u);
        }
        EXPECT_EQ(links, c.links);
    }
    std::vector<DWORD> highway = {4};
    ASSERT_EQ(rg->BuildAvoidSections(highway.data(), 1), 2);
    const auto* other = static_cast<const BYTE*>(rg->AllocErLinks(3));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(std::all_of(other, other + 3 * sizeof(RouteAvoidLink), [](BYTE b) { return b == 0; }));
}

// The travel time is for the departure the traffic engine published last: at night the roads are
// free, in the morning rush mostly jammed; without a published time the live traffic counts.
TEST_F(RouteGuide, TravelTimeFollowsTheDepartureToldToTheTrafficEngine)
{
    ASSERT_EQ(m.LoadModules(MODULE_TPEG), 1u);
    ASSERT_EQ(m.InitModules(MODULE_TPEG, 0), 1u) << Utf16ToUtf8(m.ErrorText());
    ITpeg* tpeg = m.Tpeg();
    EXPECT_EQ(rg->GetTravelTime(0, 1), 0u) << "no route";
    const std::vector<Leg> legs = {{Row(1, 5), true}, {Row(2, 5), true}, {Row(3, 5), true}, {Row(4, 5), true},
                                   {Row(5, 5), true}, {Column(6, 4), false}, {Column(6, 3), false}};
    Prepare(legs);
    const DWORD live = rg->GetTravelTime(0, 1);
    tpeg->SetTrafficTime(0, "202612010300", 0, 0);
    const DWORD night = rg->GetTravelTime(0, 1);
    tpeg->SetTrafficTime(0, "202612010800", 0, 0);
    const DWORD rush = rg->GetTravelTime(0, 1);
    // 2.1 km at 60 and 50 km/h, free: two or three minutes.
    EXPECT_GE(night, 2u);
    EXPECT_LE(night, 3u);
    EXPECT_GT(rush, night);
    tpeg->SetTrafficTime(0, "", 0, 0);
    EXPECT_EQ(rg->GetTravelTime(0, 1), live);
    EXPECT_GE(live, night);
    m.CloseModules(MODULE_TPEG);
}

// A camera the user registered on the route is announced like the map's; once deleted (its point
// id and position), it is not, while another id at that position changes nothing.
TEST_F(RouteGuide, UserCameraIsAnnouncedUntilItIsDropped)
{
    const std::vector<Leg> legs = {{Row(2, 2), true}, {Row(3, 2), true}, {Row(4, 2), true}};
    const LonLat at = Between(Ends(legs[1]).first, Ends(legs[1]).second, 0.5);
    // Guidance is opened again with the search engine and a user camera (limit 40) in its store.
    m.CloseModules(kEngines);
    m.UnloadModules(MODULE_ALL);
    ASSERT_EQ(m.LoadModules(kEngines | MODULE_MS), 1u);
    ASSERT_EQ(m.InitModules(MODULE_DAL | MODULE_MS, 0), 1u) << Utf16ToUtf8(m.ErrorText());
    ISearch* search = m.Search();
    ASSERT_NE(m.m_hUserData, 0u);
    SearchItemRecord camera{};
    InitSearchItem(&camera);
    std::memcpy(camera.bytes + 4, &at.lon, 4);
    std::memcpy(camera.bytes + 8, &at.lat, 4);
    camera.bytes[12] = 34;
    camera.bytes[15] = 40;
    std::memcpy(camera.bytes + 44, u"카메라", 6);
    ASSERT_EQ(search->UserPointAdd(m.m_hUserData, u"사용자카메라", &camera), 1);
    ASSERT_EQ(search->UserPointOpenSpecial(m.m_hUserData, u"사용자카메라", 1, 0), 1);
    SearchItemRecord stored{};
    ASSERT_EQ(search->UserPointListGetItem(m.m_hUserData, &stored), 1);
    search->UserPointListClose(m.m_hUserData);
    DWORD id = 0;
    std::memcpy(&id, stored.bytes, 4);
    ASSERT_EQ(m.InitModules(MODULE_RG, 0), 1u) << Utf16ToUtf8(m.ErrorText());
    rg = m.RouteGuide();
    dal = m.MapData();

    const auto announced = [this, &legs] {
        int n = 0;
        for (const Step& s : Drive(legs))
            n += Utf16ToUtf8(s.safety).find("40킬로미터") != std::string::npos;
        return n;
    };
    EXPECT_EQ(announced(), 1);
    rg->SetUserCameras((id + 1) & 0xFFFF, at.lon, at.lat);
    EXPECT_EQ(announced(), 1) << "another point's id";
    Prepare(legs);
    rg->SetUserCameras(id | 0x10000, at.lon, at.lat); // the id's low 16 bits name the point
    int alerts = 0;
    const std::vector<Step> steps = [&] {
        std::vector<Step> out;
        const LonLat a = Between(Ends(legs[0]).first, Ends(legs[0]).second, 0.1);
        const LonLat b = Between(Ends(legs[2]).first, Ends(legs[2]).second, 0.9);
        for (int k = 0; k <= 40; ++k)
            out.push_back(At(Between(a, b, k / 40.0)));
        return out;
    }();
    for (const Step& s : steps)
        alerts += Utf16ToUtf8(s.safety).find("40킬로미터") != std::string::npos;
    EXPECT_EQ(alerts, 0) << "dropped from the route being guided";
    EXPECT_EQ(announced(), 0) << "and from routes prepared later";
    m.CloseModules(MODULE_MS);
}

// The route POI of interest handed over and taken back, as end-to-end tests see it in the log (read
// from standard error, where NAV_DEBUG_STDERR copies the engine's lines).
TEST(RouteGuideLog, RoutePoiOfInterestIsLogged)
{
    ::setenv("NAV_DEBUG_STDERR", "1", 1); // before the engines, which read it at their first line
    DemoRoot root;
    ASSERT_TRUE(root.made);
    CModules m;
    ASSERT_EQ(m.LoadModules(MODULE_DAL | MODULE_RG), 1u);
    ASSERT_EQ(m.InitModules(MODULE_DAL | MODULE_RG, 0), 1u) << Utf16ToUtf8(m.ErrorText());
    BYTE record[192] = {};
    const LonLat poi{45703412, -13510565};
    std::memcpy(record + 72, &poi.lon, 4);
    std::memcpy(record + 76, &poi.lat, 4);
    ::testing::internal::CaptureStderr();
    m.RouteGuide()->SetRoutePois(record);
    m.RouteGuide()->SetRoutePois(nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();
    ::unsetenv("NAV_DEBUG_STDERR");
    DebugLogConfig::ReloadEnvironment();
    EXPECT_NE(log.find("]{Rg} SetRoutePois 45703412 -13510565\n"), std::string::npos) << log;
    EXPECT_NE(log.find("]{Rg} SetRoutePois none\n"), std::string::npos) << log;
    m.CloseModules(MODULE_DAL | MODULE_RG);
    m.UnloadModules(MODULE_ALL);
}

// The junction view turns its model so that the approach points up, and finds the approach road
// by the map data's link directions: the guidance stand-in gives the approach and the car's heading
// as compass bearings (north 0, clockwise), as the view and the map data take them. A turn reached
// from each of the four directions: a counter-clockwise or east-based angle would swap or shift
// them.
TEST_F(RouteGuide, JunctionHeadingsAreClockwiseCompassBearings)
{
    const struct {
        const char* what;
        std::vector<Leg> legs;
        int bearing; // the direction driven into the junction, roughly (the demo grid is not square)
    } kRoutes[] = {
        {"eastwards, left", {{Row(2, 2), true}, {Row(3, 2), true}, {Column(4, 2), true}}, 90},
        {"westwards, left", {{Row(5, 6), false}, {Row(4, 6), false}, {Column(4, 5), false}}, 270},
        {"northwards, right", {{Column(3, 2), true}, {Column(3, 3), true}, {Row(3, 4), true}}, 0},
        {"southwards, right", {{Column(6, 7), false}, {Column(6, 6), false}, {Row(5, 6), false}}, 180},
    };
    for (const auto& route : kRoutes) {
        SCOPED_TRACE(route.what);
        heading = static_cast<std::int16_t>(route.bearing * 10 + 37);
        const std::vector<Step> steps = Drive(route.legs);
        const Step* model = nullptr;
        for (const Step& s : steps)
            if (s.junctionBack != 0)
                model = &s;
        ASSERT_NE(model, nullptr) << "the junction model before the turn";
        const int off = std::abs((model->approach - route.bearing + 540) % 360 - 180);
        EXPECT_LE(off, 15) << "approach " << model->approach;
        EXPECT_EQ(model->carHeading, route.bearing + 3);
        // The view looks for the link that leaves the junction against the approach: the map
        // data's direction (2-degree units) of the arriving link at its junction end.
        const Leg& in = route.legs[1];
        MapLinkRecord link{};
        const MapLinkKey key{0, in.link, 0};
        ASSERT_EQ(dal->GetLink(&key, &link), 1);
        const int back = in.forward ? link.byEndDir : link.byStartDir;
        EXPECT_EQ(std::abs(back - model->approach * 10 / 20), 90) << "direction byte " << back;
    }
    heading = 0;
}

}  // namespace
