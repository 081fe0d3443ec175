// The partner file (Korea.gpu, "GPU1"): entries tying a place of the around database to an id
// counted in the advertising statistics and an audio notice. An entry is opened by place and
// released with AroundCameraOp.
#include "SearchEngine.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "DemoTables.h"
#include "EngineModule.h"

std::vector<std::uint32_t> SearchEngine::PartnerPlaces(const std::u16string& aroundPath)
{
    std::vector<std::uint32_t> out;
    const std::size_t slash = aroundPath.find_last_of(u"\\/");
    const std::u16string path = (slash == std::u16string::npos ? u"" : aroundPath.substr(0, slash + 1)) + u"Korea.gpu";
    DemoFile file;
    if (EngineLoad(file, path.c_str(), "GPU1") != DEMO_OK)
        return out;
    for (const DemoPartner& p : DemoTable<DemoPartner>(file, "PART"))
        out.push_back(p.poi);
    return out;
}

int SearchEngine::AroundFindCamera(DWORD db, PartnerEntryRecord* entry, const char16_t* path, DWORD placeId)
{
    if (entry)
        *entry = PartnerEntryRecord{};
    std::lock_guard lock(m_lock);
    if (!entry || !path || placeId == 0 || !Get(db, "GTH1"))
        return 0;
    DemoFile file;
    if (EngineLoad(file, path, "GPU1") != DEMO_OK)
        return 0;
    for (const DemoPartner& p : DemoTable<DemoPartner>(file, "PART")) {
        if (p.poi + 1 != placeId)
            continue;
        entry->hEntry = m_dwNextPartner++;
        entry->dwId = p.id;
        // The notice as zero-terminated UTF-16LE within 259 bytes: at most 129 units.
        for (std::size_t i = 0; i < 129 && i < std::size(p.audio) && p.audio[i]; ++i) {
            entry->audio[2 * i] = static_cast<BYTE>(p.audio[i] & 0xFF);
            entry->audio[2 * i + 1] = static_cast<BYTE>(p.audio[i] >> 8);
        }
        m_partners[entry->hEntry] = p.id;
        return 1;
    }
    return 0;
}

// Releases a partner entry (its handle given as the items); other items hold nothing to release.
void SearchEngine::AroundCameraOp(DWORD, void* items)
{
    std::lock_guard lock(m_lock);
    m_partners.erase(static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(items)));
}
