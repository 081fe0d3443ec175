#pragma once
// A recording fake of the map-matching engine (IMapMatcher): every call is recorded with its arguments
// and returns its scripted result (FakeEngine.h).

#include "fakes/FakeEngine.h"
#include "modules/IMapMatcher.h"

class FakeMapMatcher : public IMapMatcher, public FakeEngine {
public:
    FakeMapMatcher() : FakeEngine("Mm") {}

    DWORD version = 0x10000;

    DWORD GetModuleVersion() override { return version; }
    DWORD Open(ModuleIfPair* mapData, ModuleIfPair* routeManager, DWORD gpsDataType, DWORD reserved) override {
        return Call<DWORD>("Open", 1, mapData, routeManager, gpsDataType, reserved);
    }
    void Close() override { Call("Close", 0); }
    void SetOption(int id, int value) override { Call("SetOption", 0, id, value); }
    int MatchPosition(NaviPosRecord* current, void* fix, DWORD elapsedMs) override {
        return Call<int>("MatchPosition", 0, current, fix, elapsedMs);
    }
    DWORD GetRoadInfo(const void* fix, int reserved, NaviPosRecord* current, NaviPosRecord* previous) override {
        return Call<DWORD>("GetRoadInfo", 0, fix, reserved, current, previous);
    }
    void SetRoute(DWORD linkCount, const void* links, int turnByTurn) override {
        Call("SetRoute", 0, linkCount, links, turnByTurn);
    }
};
