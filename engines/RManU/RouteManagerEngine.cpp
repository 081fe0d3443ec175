#include "RouteManagerEngine.h"

#include "DemoTables.h"

NAV_ENGINE_EXPORTS(IRouteManager, RouteManagerEngine)

// Opens the link shapes of Korea.grl; the map-data engine must be given.
DWORD RouteManagerEngine::Open(const RouteManagerOpenRecord* record, DWORD reserved)
{
    if (!record || !record->pMapData || !record->pszPath)
        return 0;
    DemoFile file;
    if (EngineLoad(file, record->pszPath, "GRL1") != DEMO_OK)
        return 0;
    std::vector<DemoShape> shapes = DemoTable<DemoShape>(file, "SHAP");
    std::vector<DemoNode> points = DemoTable<DemoNode>(file, "PNTS");
    for (const DemoShape& s : shapes)
        if (s.first > points.size() || s.count > points.size() - s.first)
            return 0;
    m_shapes = std::move(shapes);
    m_points = std::move(points);
    m_bOpen = true;
    return 1;
}

void RouteManagerEngine::Close()
{
    m_bOpen = false;
    m_shapes.clear();
    m_points.clear();
}
