#pragma once
// A recording fake of the route-store engine (IRouteManager): every call is recorded with its arguments
// and returns its scripted result (FakeEngine.h).

#include "fakes/FakeEngine.h"
#include "modules/IRouteManager.h"

class FakeRouteManager : public IRouteManager, public FakeEngine {
public:
    FakeRouteManager() : FakeEngine("RMan") {}

    DWORD version = 0x10000;

    DWORD GetModuleVersion() override { return version; }
    DWORD Open(const RouteManagerOpenRecord* record, DWORD reserved) override {
        return Call<DWORD>("Open", 1, record, reserved);
    }
    void Close() override { Call("Close", 0); }
    int RegisterRoute(DWORD routeId, RouteMgrPoint* points, int pointCount, RouteRecord* record, const void* linkData,
                      WORD linkCount, void** linkList, DWORD* linkBufferSize, void* boundingBox,
                      BYTE* hipass) override {
        return Call<int>("RegisterRoute", 0, routeId, points, pointCount, record, linkData, linkCount, linkList,
                         linkBufferSize, boundingBox, hipass);
    }
    void DeleteRoute(DWORD routeId) override { Call("DeleteRoute", 0, routeId); }
    void SetActiveRoute(DWORD routeId) override { Call("SetActiveRoute", 0, routeId); }
    // The frame GetShapeFrame hands out (null: none).
    const void* shapeFrame = nullptr;
    const void* GetShapeFrame(DWORD routeId) override {
        Call("GetShapeFrame", 0, routeId);
        return shapeFrame;
    }
    DWORD GetLinkInfo(RouteLinkInfo* record) override { return Call<DWORD>("GetLinkInfo", 0, record); }
    int GetLinkShape(RouteLinkInfo* record, void* points, int maxPoints, void* heights, int selector) override {
        return Call<int>("GetLinkShape", 0, record, points, maxPoints, heights, selector);
    }
};
