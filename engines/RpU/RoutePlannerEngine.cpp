#include "RoutePlannerEngine.h"

#include "DemoTables.h"

NAV_ENGINE_EXPORTS(IRoutePlanner, RoutePlannerEngine)

// Opens the road network Korea.gnw; the map-data engine must be given.
DWORD RoutePlannerEngine::Open(const char16_t* path, ModuleIfPair* mapData, DWORD reserved1, DWORD reserved2,
                               DWORD reserved3)
{
    if (!mapData || !mapData->pIf)
        return 0;
    DemoFile file;
    if (EngineLoad(file, path, "GNW1") != DEMO_OK)
        return 0;
    std::vector<DemoArc> arcs = DemoTable<DemoArc>(file, "ARC_");
    std::vector<DemoNode> nodes = DemoTable<DemoNode>(file, "NODE");
    if (arcs.empty())
        return 0;
    for (const DemoArc& a : arcs)
        if (a.from >= nodes.size() || a.to >= nodes.size())
            return 0;
    m_arcs = std::move(arcs);
    m_nodes = std::move(nodes);
    m_dwDataVersion = file.DataVersion();
    m_bOpen = true;
    return 1;
}

void RoutePlannerEngine::Close()
{
    m_bOpen = false;
    m_arcs.clear();
    m_nodes.clear();
}

DWORD RoutePlannerEngine::GetDataVersion()
{
    return m_dwDataVersion;
}
