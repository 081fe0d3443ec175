// Avoiding sections over the real stand-ins: a route planned over the demo map is handed to the
// guidance engine as route control hands it, a section of its summary is turned into the links it
// covers (BuildAvoidSections, AllocErLinks), and those go back to the planner as the request's
// first link list, as the main window passes them for the avoid search.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "modules/IRouteGuide.h"
#include "modules/IRouteManager.h"
#include "modules/IRoutePlanner.h"
#include "modules/RouteAvoidLink.h"
#include "modules/RouteRecords.h"
#include "support/PlannedRoute.h"
#include "support/StandInModules.h"

namespace {

// A demo grid link (tools/mkdemo): column c's link from row r to row r + 1.
constexpr DWORD AvoidColumnLink(DWORD c, DWORD r) { return 240 + c * 15 + r; }

class AvoidedSectionsOverStandIns : public StandInModules {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandInModules::SetUp());
        rp = m.RoutePlanner();
        rg = m.RouteGuide();
        dal = m.MapData();
        ASSERT_TRUE(rp && rg && dal);
    }

    MapLinkAttributes LinkAttr(DWORD link) const
    {
        MapLinkAttributes a{};
        a.key = {0, link, 0};
        EXPECT_EQ(dal->GetLinkAttributes(&a), 1) << link;
        return a;
    }
    LonLat Middle(DWORD link) const
    {
        const MapLinkAttributes a = LinkAttr(link);
        return {(a.start.lon + a.end.lon) / 2, (a.start.lat + a.end.lat) / 2};
    }

    // The recommended route from a to b, keeping off the links of the list when one is given.
    PlannedRoute Plan(const LonLat& a, const LonLat& b, const RouteLinkList& keepOff = {})
    {
        RoutePlanPoint P[2];
        P[0].InitAt(a.lon, a.lat);
        P[1].InitAt(b.lon, b.lat);
        P[0].option.dwWord2 = P[1].option.dwWord2 = 0x10C;
        PlannedRoute r;
        r.record->Empty();
        RouteSearchCall call{};
        call.pPoints = P;
        call.dwPointCount = 2;
        call.route[0] = {r.record.get(), r.record->linkData, &r.record->dwLinkCount, &r.table, &r.value};
        call.firstList = keepOff;
        r.result = rp->SearchLocalRoute(&call);
        return r;
    }

    // Hands the planned route to the guidance engine as its guided route.
    void Guide(const PlannedRoute& r, const LonLat& start, const LonLat& goal)
    {
        const std::vector<MapLinkKey> steps = r.Steps();
        std::vector<RouteLinkEntry> entries(steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            std::memcpy(entries[i].key, &steps[i], sizeof steps[i]);
            entries[i].byDirection = steps[i].dwExtra & 1 ? 0 : 1;
            entries[i].dwLength = LinkAttr(steps[i].dwLink).dwLength;
        }
        const DWORD view[2] = {65535, 65535};
        const int handle = rg->PrepareRouteEx(&start, &goal, nullptr, entries.data(),
                                              static_cast<DWORD>(entries.size()), 0, view, 0);
        ASSERT_NE(handle, -1);
        rg->BeginPrepare(handle);
    }

    IRoutePlanner* rp = nullptr;
    IRouteGuide* rg = nullptr;
    IMapData* dal = nullptr;
};

TEST_F(AvoidedSectionsOverStandIns, ARoutePlannedAgainKeepsOffTheAvoidedSection)
{
    // From a street below the national road of row 5 to one above it further east: the route runs
    // along the national road.
    const LonLat start = Middle(AvoidColumnLink(2, 4)), goal = Middle(AvoidColumnLink(9, 5));
    const PlannedRoute first = Plan(start, goal);
    ASSERT_EQ(first.result, 1);
    ASSERT_NO_FATAL_FAILURE(Guide(first, start, goal));

    const int n = rg->GetSectionCount();
    std::vector<RouteSectionRecord> records(static_cast<std::size_t>(n));
    int ends[kRouteLegSlots] = {};
    BYTE legs = 0, minor = 0;
    ASSERT_EQ(rg->GetSectionInfo(records.data(), static_cast<WORD>(n), u"출발", u"도착", ends, &legs, &minor), n);
    DWORD national = 0;
    while (national < records.size() && (records[national].byKind & 0x1F) != SECTION_NATIONAL)
        ++national;
    ASSERT_LT(national, records.size()) << "the route runs along a national road";

    const int count = rg->BuildAvoidSections(&national, 1);
    ASSERT_GT(count, 1);
    const void* links = rg->AllocErLinks(count);
    ASSERT_NE(links, nullptr);
    std::set<DWORD> avoided;
    for (int i = 0; i < count; ++i) {
        RouteAvoidLink e;
        std::memcpy(&e, static_cast<const BYTE*>(links) + i * sizeof e, sizeof e);
        avoided.insert(static_cast<DWORD>(e.key.dwLink)); // a copy: the field is packed
    }
    std::set<DWORD> before;
    for (const MapLinkKey& s : first.Steps())
        before.insert(s.dwLink);
    for (DWORD link : avoided)
        EXPECT_TRUE(before.count(link)) << "link " << link << " was on the route";

    const PlannedRoute again =
        Plan(start, goal, {links, static_cast<DWORD>(count), static_cast<DWORD>(ROUTE_REQ_AVOID_SECTIONS)});
    ASSERT_EQ(again.result, 1);
    for (const MapLinkKey& s : again.Steps())
        EXPECT_FALSE(avoided.count(s.dwLink)) << "link " << s.dwLink << " of the avoided section";
    EXPECT_GT(again.record->dwHead[1], first.record->dwHead[1]) << "the way around takes longer";
}

// A link of the list is still taken where no other way exists: the start's own link.
TEST_F(AvoidedSectionsOverStandIns, AnAvoidedLinkIsKeptWhereNoOtherWayExists)
{
    const DWORD link = AvoidColumnLink(2, 4);
    const MapLinkAttributes a = LinkAttr(link);
    const LonLat from{a.start.lon + (a.end.lon - a.start.lon) / 4, a.start.lat + (a.end.lat - a.start.lat) / 4};
    const LonLat to{a.start.lon + (a.end.lon - a.start.lon) * 3 / 4, a.start.lat + (a.end.lat - a.start.lat) * 3 / 4};
    RouteAvoidLink e{};
    e.key = {0, link, 0};
    const PlannedRoute r = Plan(from, to, {&e, 1, static_cast<DWORD>(ROUTE_REQ_AVOID_SECTIONS)});
    ASSERT_EQ(r.result, 1);
    ASSERT_EQ(r.Steps().size(), 1u);
    EXPECT_EQ(r.Steps()[0].dwLink, link);
}

} // namespace
