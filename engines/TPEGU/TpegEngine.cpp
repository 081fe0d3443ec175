#include "TpegEngine.h"

#include "DemoTables.h"

NAV_ENGINE_EXPORTS(ITpeg, TpegEngine)

// The TPEG folder must exist and Korea.ggi be readable; what was received before (TPEG.BIN in the
// folder) is taken up when present.
DWORD TpegEngine::Open(DWORD reserved1, DWORD reserved2, DWORD reserved3, TpegEventSink* sink,
                       const char16_t* tpegFolder, const char16_t* ggiPath, const char* appText, DWORD mode)
{
    std::lock_guard lock(m_lock);
    if (!EngineFolderExists(tpegFolder))
        return 0;
    DemoFile ggi;
    if (EngineLoad(ggi, ggiPath, "GGI1") != DEMO_OK)
        return 0;
    std::u16string bin = tpegFolder;
    bin += u"\\TPEG.BIN";
    DemoFile received;
    if (EngineLoad(received, bin.c_str(), "TPG1") == DEMO_OK) {
        m_rtm = DemoTable<DemoRtm>(received, "RTM_");
        m_news = DemoTable<DemoNews>(received, "NWS_");
    }
    m_strCameraPath = tpegFolder;
    m_strCameraPath += u"\\CAMERA.BIN";
    m_pSink = sink;
    m_bOpen = true;
    return 1;
}

void TpegEngine::Close()
{
    std::lock_guard lock(m_lock);
    m_bOpen = false;
    m_pSink = nullptr;
}

void TpegEngine::SetMode(int trafficMode)
{
    std::lock_guard lock(m_lock);
    m_nMode = trafficMode;
}

// The demo receives over one broadcast system (1).
BYTE TpegEngine::GetBroadcastType()
{
    return 1;
}

// 15 road-traffic messages, 24 news, 21 fuel prices: available when data of the kind is held.
int TpegEngine::GetServiceState(int service)
{
    std::lock_guard lock(m_lock);
    switch (service) {
    case 15: return m_rtm.empty() ? 0 : 1;
    case 24: return m_news.empty() ? 0 : 1;
    default: return 0;
    }
}

int TpegEngine::OpenTrafficLinkData(const char16_t* path)
{
    std::lock_guard lock(m_lock);
    DemoFile file;
    if (EngineLoad(file, path, "GTT1") != DEMO_OK)
        return 0;
    m_links = DemoTable<DemoTrafficLink>(file, "TLNK");
    return m_links.empty() ? 0 : 1;
}

int TpegEngine::HasData(int kind)
{
    std::lock_guard lock(m_lock);
    switch (kind) {
    case 0: return m_rtm.empty() ? 0 : 1;
    case 1: return m_news.empty() ? 0 : 1;
    default: return 0;
    }
}
