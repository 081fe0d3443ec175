#pragma once
// The route-store engine stand-in (RManU.so). Operations that later screens give their real work
// answer "nothing" (0, null) until then.

#include <vector>

#include "DemoRecords.h"
#include "EngineModule.h"
#include "modules/IRouteManager.h"

class RouteManagerEngine final : public IRouteManager {
public:
    DWORD GetModuleVersion() override { return 0x00070100; }
    DWORD Open(const RouteManagerOpenRecord* record, DWORD reserved) override;
    void Close() override;
    int RegisterRoute(DWORD routeId, RouteMgrPoint* points, int pointCount, RouteRecord* record, const void* linkData,
                      WORD linkCount, void** linkList, DWORD* linkBufferSize, void* boundingBox,
                      BYTE* hipass) override {
        return 0;
    }
    void DeleteRoute(DWORD routeId) override {}
    void SetActiveRoute(DWORD routeId) override {}
    const void* GetShapeFrame(DWORD routeId) override { return nullptr; }
    DWORD GetLinkInfo(RouteLinkInfo* record) override { return 0; }
    int GetLinkShape(RouteLinkInfo* record, void* points, int maxPoints, void* heights, int selector) override {
        return 0;
    }

private:
    bool m_bOpen = false;
    std::vector<DemoShape> m_shapes;
    std::vector<DemoNode> m_points;
};
