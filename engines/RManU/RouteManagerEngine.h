#pragma once
// The route-store engine stand-in (RManU.so): the registered routes (three slots) with their link
// lists and shapes built from the link shapes of Korea.grl, the projections of the route points on
// them, and link information and shapes for simulated driving and the traffic feed.

#include <array>
#include <mutex>
#include <vector>

#include "DemoRecords.h"
#include "EngineModule.h"
#include "modules/IMapData.h"
#include "modules/IRouteManager.h"
#include "modules/RouteRecords.h"

class RouteManagerEngine final : public IRouteManager {
public:
    // Bytes of the shape frame GetShapeFrame hands out: u32 point count at 6, the address of the
    // (lon, lat) points at 48.
    static constexpr std::size_t kFrameSize = 64;

    DWORD GetModuleVersion() override { return 0x00070100; }
    DWORD Open(const RouteManagerOpenRecord* record, DWORD reserved) override;
    void Close() override;
    int RegisterRoute(DWORD routeId, RouteMgrPoint* points, int pointCount, RouteRecord* record, const void* linkData,
                      WORD linkCount, void** linkList, DWORD* linkBufferSize, void* boundingBox,
                      BYTE* hipass) override;
    void DeleteRoute(DWORD routeId) override;
    int GetRouteArea(DWORD routeId, int leg, RECT* area) override;
    void SetActiveRoute(DWORD routeId) override;
    const void* GetShapeFrame(DWORD routeId) override;
    DWORD GetLinkInfo(RouteLinkInfo* record) override;
    int GetLinkShape(RouteLinkInfo* record, void* points, int maxPoints, void* heights, int selector) override;

private:
    struct Route {
        bool used = false;
        std::vector<MapLinkKey> links;
        std::vector<RouteLinkEntry> list; // the link list handed out (key, length, direction)
        std::vector<LONG> shape;          // lon, lat pairs
        std::vector<std::uint32_t> owner; // per shape point: index of its link in links
        std::vector<std::uint32_t> within; // per shape point: its index inside that link's shape
        std::vector<std::size_t> pointAt;  // per route point: the shape segment it lies on
        std::array<BYTE, kFrameSize> frame{};
    };
    // The shape points of a link in driving order.
    bool LinkPoints(const MapLinkKey& key, std::vector<DemoNode>* out) const;

    std::mutex m_lock;
    bool m_bOpen = false;
    IMapData* m_pMapData = nullptr;
    std::vector<DemoShape> m_shapes;
    std::vector<DemoNode> m_points;
    Route m_routes[3];
    DWORD m_dwActive = 255;
};
