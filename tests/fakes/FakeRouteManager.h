#pragma once
// A recording fake of the route-store engine (IRouteManager): every call is recorded with its arguments
// and returns its scripted result (FakeEngine.h).

#include <functional>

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
    int GetRouteArea(DWORD routeId, int leg, RECT* area) override
    {
        if (area)
            *area = routeArea;
        return Call<int>("GetRouteArea", 1, routeId, leg);
    }
    RECT routeArea{};
    void SetActiveRoute(DWORD routeId) override { Call("SetActiveRoute", 0, routeId); }
    // The frame GetShapeFrame hands out (null: none).
    const void* shapeFrame = nullptr;
    const void* GetShapeFrame(DWORD routeId) override {
        Call("GetShapeFrame", 0, routeId);
        return shapeFrame;
    }
    DWORD GetLinkInfo(RouteLinkInfo* record) override {
        const DWORD r = Call<DWORD>("GetLinkInfo", 0, record);
        if (onLinkInfo)
            onLinkInfo(record);
        return r;
    }
    int GetLinkShape(RouteLinkInfo* record, void* points, int maxPoints, void* heights, int selector) override {
        const int r = Call<int>("GetLinkShape", 0, record, points, maxPoints, heights, selector);
        return onLinkShape ? onLinkShape(record, points, maxPoints, heights) : r;
    }
    // Fill the link information and the shape when set (the shape's result replaces the scripted one).
    std::function<void(RouteLinkInfo*)> onLinkInfo;
    std::function<int(RouteLinkInfo*, void* points, int maxPoints, void* heights)> onLinkShape;
};
