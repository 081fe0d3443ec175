// Address texts of district codes and the region of the unified search.
#include "SearchEngine.h"

#include <cstring>

#include "DemoTables.h"
#include "platform/Text.h"

int SearchEngine::AddrGetNameByPos(DWORD db, AddressTextRecord* record, DWORD adminCode, int reserved)
{
    std::lock_guard lock(m_lock);
    Db* d = Get(db, "GAD1");
    if (!d || !record)
        return 0;
    for (const DemoAdmin& a : DemoTable<DemoAdmin>(d->file, "ADMN")) {
        if (a.code != adminCode)
            continue;
        char16_t city[9] = {}, district[9] = {}, dong[9] = {};
        std::memcpy(city, a.city, sizeof a.city);
        std::memcpy(district, a.district, sizeof a.district);
        std::memcpy(dong, a.dong, sizeof a.dong);
        u16snprintf(record->szText, 64, u"%s %s %s", city, district, dong);
        return 1;
    }
    return 0;
}

// The demo's places all lie in one region; the filter is kept for the searches that read it.
void SearchEngine::TelSetCategory(DWORD db, BYTE region)
{
    std::lock_guard lock(m_lock);
    m_byTelRegion = region;
}
