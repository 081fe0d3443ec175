// Camera updates: the received cameras replace the speed cameras of Korea.ggi in a new file; the
// traffic lights stay. The program puts the new file in the place of the old one and then asks the
// engine to read it again.
#include "RouteGuideEngine.h"

#include <cstdio>
#include <cstring>

#include "DemoTables.h"
#include "base/ReplacingFile.h"
#include "base/SearchRecords.h"
#include "modules/IMapData.h"
#include "modules/ISearch.h"

namespace {

constexpr const char16_t* kUserCameraGroup = u"사용자카메라";
constexpr DWORD kUserCameraReachMm = 30000;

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

// The user's cameras: the points of the group "사용자카메라" in the user-point store the engine was
// opened with, each on the road link within 30 m of it (a point off every road is no camera on a
// route). The limit is the point's byte 15; a point without one warns at the road's own limit.
std::vector<GuideUserCamera> RouteGuideEngine::ReadUserCameras(ISearch* search, DWORD userPointDb, IMapData* map)
{
    std::vector<GuideUserCamera> cameras;
    if (!search || !userPointDb || !map)
        return cameras;
    const int count = search->UserPointOpenSpecial(userPointDb, kUserCameraGroup, 1, 0);
    for (int i = 0; i < count; ++i) {
        SearchItemRecord item{};
        if (!search->UserPointListGetItem(userPointDb, &item))
            break;
        search->UserPointListNext(userPointDb);
        GuideUserCamera u{};
        std::uint32_t id = 0;
        std::memcpy(&id, item.bytes + 0, 4);
        u.id = static_cast<std::uint16_t>(id & 0xFFFF);
        std::memcpy(&u.camera.lon, item.bytes + 4, 4);
        std::memcpy(&u.camera.lat, item.bytes + 8, 4);
        const LonLat pos{u.camera.lon, u.camera.lat};
        MapLink link{};
        if (!map->FindNearestLink(7, &pos, kUserCameraReachMm, &link, 0x8001))
            continue;
        u.camera.link = link.key.dwLink;
        u.camera.kind = FEATURE_CAMERA;
        u.camera.speed = item.bytes[15];
        if (u.camera.speed == 0 && link.key.dwLink < m_map.links.size())
            u.camera.speed = m_map.links[link.key.dwLink].speedLimit;
        cameras.push_back(u);
    }
    search->UserPointListClose(userPointDb);
    return cameras;
}

// A user camera was deleted: it is neither shown nor announced any more, on routes prepared from
// now on and on those prepared before.
void RouteGuideEngine::SetUserCameras(DWORD pointId, LONG lon, LONG lat)
{
    std::lock_guard lock(m_lock);
    const auto id = static_cast<std::uint16_t>(pointId & 0xFFFF);
    std::erase_if(m_map.userCameras, [&](const GuideUserCamera& u) {
        return u.id == id && u.camera.lon == lon && u.camera.lat == lat;
    });
    for (auto& [handle, prepared] : m_prepared) {
        const int index = prepared.plan.DropUserCamera(id, {lon, lat});
        if (handle == m_nGuided && index >= 0 && static_cast<std::size_t>(index) < m_cameraDone.size())
            m_cameraDone.erase(m_cameraDone.begin() + index);
    }
}
