// Camera updates: the received cameras replace the speed cameras of Korea.ggi in a new file; the
// traffic lights stay. The program puts the new file in the place of the old one and then asks the
// engine to read it again.
#include "RouteGuideEngine.h"

#include <cstdio>

#include "DemoTables.h"
#include "base/ReplacingFile.h"

namespace {

// A received camera is usable when it is a camera with a speed limit inside the country's box.
bool ValidCamera(const DemoFeature& f)
{
    return f.kind == FEATURE_CAMERA && f.speed >= 10 && f.speed <= 200 && f.lon >= 124 * 360000 &&
           f.lon <= 132 * 360000 && f.lat >= 33 * 360000 && f.lat <= 39 * 360000;
}

}  // namespace

// 1 built; 2 a received record is not a usable camera; 5 nothing received; 0 Korea.ggi unreadable
// or the new file could not be written (then no file is left).
int RouteGuideEngine::BuildCameraFile(const char16_t* sourcePath, const char16_t* tpegPath, const char16_t* ggiPath,
                                      const void* cameraData, DWORD count, const char16_t* outPath)
{
    if (!cameraData || count == 0 || !outPath)
        return CAMERA_FILE_NOTHING;
    const auto* received = static_cast<const DemoFeature*>(cameraData);
    std::vector<DemoFeature> merged;
    for (DWORD i = 0; i < count; ++i) {
        if (!ValidCamera(received[i]))
            return CAMERA_FILE_INVALID;
    }
    DemoFile ggi;
    if (EngineLoad(ggi, ggiPath, "GGI1") != DEMO_OK)
        return 0;
    for (const DemoFeature& f : DemoTable<DemoFeature>(ggi, "CAM_"))
        if (f.kind != FEATURE_CAMERA)
            merged.push_back(f);
    merged.insert(merged.end(), received, received + count);
    DemoWriter writer("GGI1", ggi.DataVersion());
    writer.Add("CAM_", merged);
    const std::vector<std::uint8_t> bytes = writer.Finish();
    if (!ReplacingFile::WriteWhole(outPath, bytes.data(), bytes.size())) {
        std::remove(EngineHostPath(outPath).c_str());
        return 0;
    }
    return CAMERA_FILE_BUILT;
}

void RouteGuideEngine::ReloadCameras()
{
    std::lock_guard lock(m_lock);
    DemoFile ggi;
    if (m_strGgiPath.empty() || EngineLoad(ggi, m_strGgiPath.c_str(), "GGI1") != DEMO_OK)
        return;
    m_map.cameras = DemoTable<DemoFeature>(ggi, "CAM_");
}
