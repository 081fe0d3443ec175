#pragma once
// A recording fake of the route-planner engine (IRoutePlanner): every call is recorded with its arguments
// and returns its scripted result (FakeEngine.h).

#include <functional>

#include "fakes/FakeEngine.h"
#include "modules/IRoutePlanner.h"

class FakeRoutePlanner : public IRoutePlanner, public FakeEngine {
public:
    FakeRoutePlanner() : FakeEngine("Rp") {}

    DWORD version = 0x10000;

    DWORD GetModuleVersion() override { return version; }
    DWORD Open(const char16_t* path, ModuleIfPair* mapData, DWORD reserved1, DWORD reserved2,
               DWORD reserved3) override {
        return Call<DWORD>("Open", 1, path, mapData, reserved1, reserved2, reserved3);
    }
    void Close() override { Call("Close", 0); }
    DWORD GetDataVersion() override { return Call<DWORD>("GetDataVersion", 0); }
    // Called by each search before it returns its scripted result: a test fills the routes there.
    std::function<void(const RouteSearchCall*)> onSearch;
    int SearchRoute(const RouteSearchCall* call) override { return Search("SearchRoute", call); }
    int SearchLocalRoute(const RouteSearchCall* call) override { return Search("SearchLocalRoute", call); }
    int SearchReroute(const RouteSearchCall* call) override { return Search("SearchReroute", call); }
    void SetState(int state) override { Call("SetState", 0, state); }

private:
    int Search(const char* op, const RouteSearchCall* call)
    {
        const int r = Call<int>(op, 0, call);
        if (onSearch)
            onSearch(call);
        return r;
    }

public:
    int SaveRoute(const char16_t* path, const RoutePlanPoint* points, const void* pointTable, int pointCount,
                  const RouteRecord* record, const void* linkData, DWORD linkCount, const char16_t* startName,
                  const char16_t* goalName, int routeType) override {
        return Call<int>("SaveRoute", 0, path, points, pointTable, pointCount, record, linkData, linkCount, startName,
                         goalName, routeType);
    }
    int LoadRoute(const char16_t* path, RoutePlanPoint* points, void* pointTable, int* pointCount, DWORD* value8440,
                  RouteRecord* record, void* linkData, DWORD* linkCount, char16_t* startName, int startNameUnits,
                  char16_t* goalName, int goalNameUnits, BYTE* flag) override {
        const int answer = Call<int>("LoadRoute", 0, path, points, pointTable, pointCount, value8440, record, linkData,
                                     linkCount, startName, startNameUnits, goalName, goalNameUnits, flag);
        if (pointCount)
            *pointCount = loadedPoints;
        return answer;
    }

    // The number of points a load reads (0: none).
    int loadedPoints = 0;
};
