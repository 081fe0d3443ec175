#pragma once
// The route-planner engine stand-in (RpU.so). Operations that later screens give their real work
// answer "nothing" (0, null) until then.

#include <vector>

#include "DemoRecords.h"
#include "EngineModule.h"
#include "modules/IRoutePlanner.h"

class RoutePlannerEngine final : public IRoutePlanner {
public:
    DWORD GetModuleVersion() override { return 0x00070100; }
    DWORD Open(const char16_t* path, ModuleIfPair* mapData, DWORD reserved1, DWORD reserved2, DWORD reserved3) override;
    void Close() override;
    DWORD GetDataVersion() override;
    int SearchRoute(const RouteSearchCall* call) override { return 0; }
    int SearchLocalRoute(const RouteSearchCall* call) override { return 0; }
    int SearchReroute(const RouteSearchCall* call) override { return 0; }
    void SetState(int state) override {}
    // Route files (RouteFile.h): the points are kept; loading asks for a new search (-99).
    int SaveRoute(const char16_t* path, const RoutePlanPoint* points, const void* pointTable, int pointCount,
                  const RouteRecord* record, const void* linkData, DWORD linkCount, const char16_t* startName,
                  const char16_t* goalName, int routeType) override;
    int LoadRoute(const char16_t* path, RoutePlanPoint* points, void* pointTable, int* pointCount, DWORD* value8440,
                  RouteRecord* record, void* linkData, DWORD* linkCount, char16_t* startName, int startNameUnits,
                  char16_t* goalName, int goalNameUnits, BYTE* flag) override;

private:
    bool m_bOpen = false;
    DWORD m_dwDataVersion = 0;
    std::vector<DemoArc> m_arcs;
    std::vector<DemoNode> m_nodes;
};
