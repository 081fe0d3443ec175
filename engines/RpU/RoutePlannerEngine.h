#pragma once
// The route-planner engine stand-in (RpU.so): shortest-time and shortest-distance routes over the
// demo road network (Korea.gnw), with the link attributes the map-data engine reports. README.md
// gives the costs, the options it honours and its failure codes. Route files: RouteFile.h.

#include <vector>

#include "DemoRecords.h"
#include "EngineModule.h"
#include "modules/IMapData.h"
#include "modules/IRoutePlanner.h"
#include "modules/RouteAvoidLink.h"
#include "modules/RouteRecords.h"

class RoutePlannerEngine final : public IRoutePlanner {
public:
    // Failure codes of a search.
    static constexpr int kStartOffNetwork = -101;
    static constexpr int kPointOffNetwork = -102;
    static constexpr int kNoWay = -103;
    static constexpr int kNotOpen = -104;
    // The straight chain start - waypoints - goal is longer than the planner plans (700 km).
    static constexpr int kTooLong = -10000001;
    static constexpr double kLongestChainMm = 700000000.0;

    DWORD GetModuleVersion() override { return 0x00070100; }
    DWORD Open(const char16_t* path, ModuleIfPair* mapData, DWORD reserved1, DWORD reserved2, DWORD reserved3) override;
    void Close() override;
    DWORD GetDataVersion() override;
    int SearchRoute(const RouteSearchCall* call) override;
    int SearchLocalRoute(const RouteSearchCall* call) override;
    int SearchReroute(const RouteSearchCall* call) override;
    void SetState(int state) override {}
    // Route files (RouteFile.h): the points are kept; loading asks for a new search (-99).
    int SaveRoute(const char16_t* path, const RoutePlanPoint* points, const void* pointTable, int pointCount,
                  const RouteRecord* record, const void* linkData, DWORD linkCount, const char16_t* startName,
                  const char16_t* goalName, int routeType) override;
    int LoadRoute(const char16_t* path, RoutePlanPoint* points, void* pointTable, int* pointCount, DWORD* value8440,
                  RouteRecord* record, void* linkData, DWORD* linkCount, char16_t* startName, int startNameUnits,
                  char16_t* goalName, int goalNameUnits, BYTE* flag) override;

    // One link of the network with what the costs need.
    struct Link {
        std::uint32_t from = 0;
        std::uint32_t to = 0;
        std::uint32_t length = 0;   // metres
        std::uint32_t seconds = 0;  // travel time in either drivable direction
        std::uint8_t roadClass = 0;
        std::uint8_t facility = 0;
        bool forward = false;       // drivable from -> to
        bool backward = false;      // drivable to -> from
    };
    // One driven link of a route: the link and whether it is driven against its drawn direction.
    struct Step {
        std::uint32_t link;
        bool reverse;
    };
    // A point snapped to the network: its link and its fraction from the link's start.
    struct Snap {
        std::uint32_t link;
        double t;
        LonLat pos;
    };
    // What a search weighs, from the option words.
    struct Costs {
        bool byDistance = false;     // kind 0: shortest
        bool preferHighway = false;  // road field 0
        bool avoidToll = false;      // toll field 1 or word 2 bit 15
        bool avoidMotorway = false;  // word 2 bit 14
        bool myRoute = false;        // kind 3: road preferences of word 1
        DWORD preferences = 0;
        std::vector<std::uint8_t> keptOff; // by link: 1 when the call's first link list names it
    };
    static Costs CostsOf(const RouteOption& option);
    const std::vector<Link>& Links() const { return m_links; }

private:
    int Search(const RouteSearchCall* call, int routes);
    // Marks the links of the call's first link list (RouteAvoidLink entries) in the costs.
    void KeepOff(const RouteLinkList& list, Costs* costs) const;
    std::vector<std::uint8_t> DetourAvoided(const RouteSearchCall& call, DWORD kind, std::uint32_t startLink) const;
    static bool LeavesAnyOf(const std::vector<Step>& steps, const std::vector<std::uint8_t>& avoid,
                            std::uint32_t startLink, std::uint32_t goalLink);
    bool SnapPoint(const LonLat& p, Snap* out) const;
    double ArcCost(std::uint32_t link, const Costs& c, const std::vector<std::uint8_t>& avoid, double avoidFactor) const;
    // The cheapest way between two snapped points; false when there is none.
    bool Leg(const Snap& a, const Snap& b, const Costs& c, const std::vector<std::uint8_t>& avoid, double avoidFactor,
             std::vector<Step>* steps, double* metres, double* seconds) const;
    int Fill(const RouteSearchTarget& target, const std::vector<Step>& steps, double metres, double seconds,
             const std::vector<std::uint32_t>& pointSteps, DWORD legs) const;

    bool m_bOpen = false;
    DWORD m_dwDataVersion = 0;
    IMapData* m_pMapData = nullptr;
    std::vector<DemoNode> m_nodes;
    std::vector<Link> m_links;
    // Outgoing arcs of each node: (link, reverse).
    std::vector<std::vector<Step>> m_out;
};
