#include "HighwayDataEngine.h"

#include "DemoTables.h"
#include "platform/Text.h"

NAV_ENGINE_EXPORTS(IHighwayData, HighwayDataEngine)

// Opens the facilities (Korea.ghw) and their details (Korea.ghd); both must be readable.
DWORD HighwayDataEngine::Open(const char16_t* ghwPath, const char16_t* ghdPath)
{
    std::lock_guard lock(m_lock);
    DemoFile ghw;
    DemoFile ghd;
    if (EngineLoad(ghw, ghwPath, "GHW1") != DEMO_OK || EngineLoad(ghd, ghdPath, "GHD1") != DEMO_OK)
        return 0;
    m_facilities = DemoTable<DemoFacility>(ghw, "FACI");
    for (DemoFacility& f : m_facilities)
        f.name[15] = 0;
    m_tolls = DemoTable<DemoToll>(ghd, "TOLL");
    m_rests = DemoTable<DemoRest>(ghd, "REST");
    return 1;
}

void HighwayDataEngine::Close()
{
    std::lock_guard lock(m_lock);
    m_facilities.clear();
    m_tolls.clear();
    m_rests.clear();
}

int HighwayDataEngine::GetIcName(DWORD id, char16_t* name)
{
    std::lock_guard lock(m_lock);
    for (const DemoFacility& f : m_facilities) {
        if (f.id == id && name) {
            u16cpy(name, kIcNameUnits, f.name);
            return 1;
        }
    }
    return 0;
}
