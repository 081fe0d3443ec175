#pragma once
// The highway-data engine stand-in (HwDalU.so). Operations that later screens give their real work
// answer "nothing" (0, null) until then.

#include <mutex>
#include <vector>

#include "DemoRecords.h"
#include "EngineModule.h"
#include "modules/IHighwayData.h"

class HighwayDataEngine final : public IHighwayData {
public:
    DWORD GetModuleVersion() override { return 0x00070100; }
    DWORD Open(const char16_t* ghwPath, const char16_t* ghdPath) override;
    void Close() override;
    int GetIcName(DWORD id, char16_t* name) override;

private:
    std::mutex m_lock;
    std::vector<DemoFacility> m_facilities;
    std::vector<DemoToll> m_tolls;
    std::vector<DemoRest> m_rests;
};
