#include "TrafficInfoEngine.h"

#include "DemoTables.h"

NAV_ENGINE_EXPORTS(ITrafficInfo, TrafficInfoEngine)

// Opens on the Data folder, with the TPEG engine when traffic is received.
DWORD TrafficInfoEngine::Open(ITpeg* tpeg, const char16_t* dataFolder, SHORT version)
{
    if (!EngineFolderExists(dataFolder))
        return 0;
    m_pTpeg = tpeg;
    m_bOpen = true;
    return 1;
}

// Without TPEG the traffic links come from Trafficinfo.gtt.
int TrafficInfoEngine::OpenLinkTable(const char16_t* path)
{
    DemoFile file;
    if (EngineLoad(file, path, "GTT1") != DEMO_OK)
        return 0;
    m_links = DemoTable<DemoTrafficLink>(file, "TLNK");
    return m_links.empty() ? 0 : 1;
}
