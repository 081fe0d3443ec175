#pragma once
// The map-matching engine stand-in (MmU.so). Operations that later screens give their real work
// answer "nothing" (0, null) until then.

#include "EngineModule.h"
#include "modules/IMapMatcher.h"
#include <map>

class MapMatcherEngine final : public IMapMatcher {
public:
    DWORD GetModuleVersion() override { return 0x00070100; }
    DWORD Open(ModuleIfPair* mapData, ModuleIfPair* routeManager, DWORD gpsDataType, DWORD reserved) override;
    void Close() override;
    void SetOption(int id, int value) override;
    int MatchPosition(NaviPosRecord* current, void* fix, DWORD elapsedMs) override { return 0; }
    DWORD GetRoadInfo(const void* fix, int reserved, NaviPosRecord* current, NaviPosRecord* previous) override {
        return 0;
    }
    void SetRoute(DWORD linkCount, const void* links, int turnByTurn) override {}

private:
    bool m_bOpen = false;
    std::map<int, int> m_options;
};
