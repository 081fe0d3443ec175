#pragma once
// The traffic-information engine stand-in (mTrafficU.so). Operations that later screens give their real work
// answer "nothing" (0, null) until then.

#include <vector>

#include "DemoRecords.h"
#include "EngineModule.h"
#include "modules/ITrafficInfo.h"

class TrafficInfoEngine final : public ITrafficInfo {
public:
    DWORD GetModuleVersion() override { return 0x00070100; }
    DWORD Open(ITpeg* tpeg, const char16_t* dataFolder, SHORT version) override;
    int OpenLinkTable(const char16_t* path) override;
    void Update(LONG lon, LONG lat, DWORD headingSpeed, DWORD seconds) override {}
    void UpdateMatched(const DWORD record[18], DWORD linkValue, DWORD seconds) override {}

private:
    bool m_bOpen = false;
    ITpeg* m_pTpeg = nullptr;
    std::vector<DemoTrafficLink> m_links;
};
