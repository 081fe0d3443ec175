#include "MapMatcherEngine.h"

NAV_ENGINE_EXPORTS(IMapMatcher, MapMatcherEngine)

// Matching works on the map-data engine's links; without it there is nothing to match on.
DWORD MapMatcherEngine::Open(ModuleIfPair* mapData, ModuleIfPair* routeManager, DWORD gpsDataType, DWORD reserved)
{
    m_bOpen = mapData && mapData->pIf;
    return m_bOpen ? 1 : 0;
}

void MapMatcherEngine::Close()
{
    m_bOpen = false;
}

void MapMatcherEngine::SetOption(int id, int value)
{
    m_options[id] = value;
}
