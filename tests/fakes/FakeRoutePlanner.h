#pragma once
// A recording fake of the route-planner engine (IRoutePlanner): every call is recorded with its arguments
// and returns its scripted result (FakeEngine.h).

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
    int SearchRoute(const RouteSearchCall* call) override { return Call<int>("SearchRoute", 0, call); }
    int SearchLocalRoute(const RouteSearchCall* call) override { return Call<int>("SearchLocalRoute", 0, call); }
    int SearchReroute(const RouteSearchCall* call) override { return Call<int>("SearchReroute", 0, call); }
    void SetState(int state) override { Call("SetState", 0, state); }
    int SaveRoute(const char16_t* path, const RoutePlanPoint* points, const void* pointTable, int pointCount,
                  const RouteRecord* record, const void* linkData, DWORD linkCount, const char16_t* startName,
                  const char16_t* goalName, int routeType) override {
        return Call<int>("SaveRoute", 0, path, points, pointTable, pointCount, record, linkData, linkCount, startName,
                         goalName, routeType);
    }
    int LoadRoute(const char16_t* path, RoutePlanPoint* points, void* pointTable, int* pointCount, DWORD* value8440,
                  RouteRecord* record, void* linkData, DWORD* linkCount, char16_t* startName, int startNameUnits,
                  char16_t* goalName, int goalNameUnits, BYTE* flag) override {
        return Call<int>("LoadRoute", 0, path, points, pointTable, pointCount, value8440, record, linkData, linkCount,
                         startName, startNameUnits, goalName, goalNameUnits, flag);
    }
};
