#include "RouteGuideEngine.h"

#include "DemoTables.h"

NAV_ENGINE_EXPORTS(IRouteGuide, RouteGuideEngine)

// Opens the guidance data: cameras and lights (Korea.ggi), signboards (Korea.gsb), phrases
// (Korea.gtg) and areas (Korea.gea). The map-data engine must be given.
DWORD RouteGuideEngine::Open(const char16_t* ggi, const char16_t* gsb, const char16_t* gtg, const char16_t* gea,
                             DWORD reserved1, DWORD mode, DWORD gpsDataType, ModuleIfPair* mapData,
                             ModuleIfPair* search, DWORD userPointDb, ModuleIfPair* highwayData,
                             ModuleIfPair* routeManager, ModuleIfPair* tpeg, DWORD reserved2)
{
    std::lock_guard lock(m_lock);
    if (!mapData || !mapData->pIf)
        return 0;
    DemoFile files[4];
    if (EngineLoad(files[0], ggi, "GGI1") != DEMO_OK || EngineLoad(files[1], gsb, "GSB1") != DEMO_OK ||
        EngineLoad(files[2], gtg, "GTG1") != DEMO_OK || EngineLoad(files[3], gea, "GEA1") != DEMO_OK)
        return 0;
    m_cameras = DemoTable<DemoFeature>(files[0], "CAM_");
    m_signs = DemoTable<DemoSign>(files[1], "SIGN");
    m_phrases = DemoTable<DemoPhrase>(files[2], "PHRS");
    m_areas = DemoTable<DemoAdmin>(files[3], "AREA");
    m_dwDataVersion = files[0].DataVersion();
    m_strGgiPath = ggi;
    m_bOpen = true;
    return 1;
}

void RouteGuideEngine::Close()
{
    std::lock_guard lock(m_lock);
    m_bOpen = false;
}

// Year - 2000, month, and the number of cameras (capped at 255).
void RouteGuideEngine::GetDataVersion(BYTE version[3])
{
    std::lock_guard lock(m_lock);
    const DWORD v = m_dwDataVersion;
    version[0] = static_cast<BYTE>(v / 10000 >= 2000 ? v / 10000 - 2000 : 0);
    version[1] = static_cast<BYTE>(v / 100 % 100);
    std::size_t cameras = 0;
    for (const DemoFeature& f : m_cameras)
        cameras += f.kind == FEATURE_CAMERA;
    version[2] = static_cast<BYTE>(cameras > 255 ? 255 : cameras);
}

void RouteGuideEngine::SetGuideOption(int id, int value)
{
    std::lock_guard lock(m_lock);
    m_options[id] = value;
}
