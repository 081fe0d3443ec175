// Camera updates received over the air. The demo receives them as one file in the TPEG folder,
// "CAMERA.BIN": a demo container of kind "TCM1" whose "CAM_" section holds the cameras of the
// update in the form Korea.ggi keeps them (DemoFeature). The guidance engine merges them
// (IRouteGuide::BuildCameraFile); this engine only names the file and hands out its records.
#include "TpegEngine.h"

#include "DemoTables.h"

// Paths the engine names: 11 the camera update, 20 the traffic POI file, 21 the fuel prices (the
// search engine opens the last two; they are named once the engine is open).
const char16_t* TpegEngine::GetDataPath(int kind)
{
    std::lock_guard lock(m_lock);
    if (kind == 21)
        return m_bOilFile ? m_strOilPath.c_str() : nullptr;
    const std::u16string* path = kind == 11 ? &m_strCameraPath : kind == 20 ? &m_strPoiPath : nullptr;
    return path && !path->empty() ? path->c_str() : nullptr;
}

// The cameras of the update file; null with count 0 when the file is missing or refused.
const void* TpegEngine::GetCameraData(int kind, DWORD* count, const char16_t* tpegBinPath)
{
    std::lock_guard lock(m_lock);
    m_cameraUpdate.clear();
    DemoFile file;
    if (kind == 1 && !m_strCameraPath.empty() && EngineLoad(file, m_strCameraPath.c_str(), "TCM1") == DEMO_OK)
        m_cameraUpdate = DemoTable<DemoFeature>(file, "CAM_");
    if (count)
        *count = static_cast<DWORD>(m_cameraUpdate.size());
    return m_cameraUpdate.empty() ? nullptr : m_cameraUpdate.data();
}

// A camera update newer than the last one announced: its data version (the sink forwards the event
// only for a newer value). Called by the reception with the lock held.
bool TpegEngine::CameraUpdateArrived(std::int32_t* version)
{
    DemoFile file;
    if (m_strCameraPath.empty() || EngineLoad(file, m_strCameraPath.c_str(), "TCM1") != DEMO_OK)
        return false;
    const auto v = static_cast<std::int32_t>(file.DataVersion());
    if (v <= m_nCameraAnnounced)
        return false;
    m_nCameraAnnounced = v;
    *version = v;
    return true;
}
