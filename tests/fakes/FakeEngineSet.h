#pragma once
// All thirteen engine fakes behind one module manager: while a set exists, the module manager it
// is given loads "<name>.dll" as the matching fake (no library) and releases it without
// destroying it. Loads, releases and every engine call go to one shared log, in order:
// "Load:DalU.dll", "Dal.Open(...)", "Release:DalU.dll". A file listed in missing fails to load;
// a file listed in real loads the engine library of the program folder instead of its fake (a
// screen over the real store of its data; the test copies the built library there).
// Header only: it needs the module manager, which only the programs that use it link.

#include <set>
#include <string>
#include <vector>

#include "fakes/FakeGam.h"
#include "fakes/FakeGraphics.h"
#include "fakes/FakeHighwayData.h"
#include "fakes/FakeMapData.h"
#include "fakes/FakeMapDisplay.h"
#include "fakes/FakeMapMatcher.h"
#include "fakes/FakeRouteGuide.h"
#include "fakes/FakeRouteManager.h"
#include "fakes/FakeRoutePlanner.h"
#include "fakes/FakeSearch.h"
#include "fakes/FakeTpeg.h"
#include "fakes/FakeTrafficInfo.h"
#include "fakes/FakeTts.h"
#include "fakes/FakeVoiceGuide.h"
#include "modules/CModules.h"
#include "modules/ModuleIfPair.h"
#include "platform/Text.h"

class FakeEngineSet {
public:
    explicit FakeEngineSet(CModules& modules);
    ~FakeEngineSet();
    FakeEngineSet(const FakeEngineSet&) = delete;
    FakeEngineSet& operator=(const FakeEngineSet&) = delete;

    FakeMapData dal;
    FakeMapDisplay disp;
    FakeRoutePlanner rp;
    FakeRouteGuide rg;
    FakeHighwayData hwdal;
    FakeSearch ms;
    FakeVoiceGuide voice;
    FakeMapMatcher mm;
    FakeRouteManager rman;
    FakeGraphics mgdi;
    FakeGam gam;
    FakeTpeg tpeg;
    FakeTrafficInfo traffic;

    // Every load, release and engine call in order.
    std::vector<std::string> log;
    // Library file names ("DispLU.dll") that fail to load.
    std::set<std::string> missing;
    // Library file names ("MsU.dll") loaded as the built engines.
    std::set<std::string> real;

    // The lines of log that start with prefix, in order.
    std::vector<std::string> LinesOf(const std::string& prefix) const;
    // The log without the lines that start with any of the prefixes.
    std::vector<std::string> Without(const std::vector<std::string>& prefixes) const;

private:
    static ModuleIfPair* Load(const char16_t* path);
    static void Release(ModuleIfPair* pair);
    static inline FakeEngineSet* s_current = nullptr;
    std::set<ModuleIfPair*> m_realPairs;
    CModules& m_modules;
};

inline FakeEngineSet::FakeEngineSet(CModules& modules) : m_modules(modules)
{
    s_current = this;
    for (FakeEngine* e : std::initializer_list<FakeEngine*>{&dal, &disp, &rp, &rg, &hwdal, &ms, &voice, &mm, &rman,
                                                             &gam, &tpeg, &traffic})
        e->sharedLog = &log;
    mgdi.sharedLog = &log;
    FakeTts::log = &log;
    FakeTts::loadResult = 0;
    m_modules.SetLibraryFunctions(Load, Release);
    m_modules.SetTtsFactory(FakeTts::Create);
}

inline FakeEngineSet::~FakeEngineSet()
{
    // Whatever is still loaded goes before the fakes do (the TPEG library too, which traffic mode
    // 99 keeps loaded).
    const int mode = m_modules.m_nTpegMode;
    m_modules.m_nTpegMode = 1;
    m_modules.UnloadModules(MODULE_ALL);
    m_modules.m_nTpegMode = mode;
    // The databases the fake search opened go with it: a handle left behind would make the next
    // test's search look as if it had them open (and never open them).
    for (DWORD CModules::*handle :
         {&CModules::m_hPoiDb, &CModules::m_hAddressDb, &CModules::m_hRecentDb, &CModules::m_hUserData,
          &CModules::m_hAdminHistoryDb, &CModules::m_hAddressIndexDb, &CModules::m_hTelDb, &CModules::m_hAroundDb,
          &CModules::m_hThemeDb, &CModules::m_hInputHistoryDb, &CModules::m_hRoadAddressDb,
          &CModules::m_hRoadAddressIndexDb, &CModules::m_hTpegPoiDb, &CModules::m_hUserTpegPoiDb,
          &CModules::m_hOilPriceDb})
        m_modules.*handle = 0;
    m_modules.SetLibraryFunctions(nullptr, nullptr);
    m_modules.SetTtsFactory(nullptr);
    FakeTts::log = nullptr;
    s_current = nullptr;
}

inline std::vector<std::string> FakeEngineSet::LinesOf(const std::string& prefix) const
{
    std::vector<std::string> out;
    for (const std::string& line : log)
        if (line.compare(0, prefix.size(), prefix) == 0)
            out.push_back(line);
    return out;
}

inline std::vector<std::string> FakeEngineSet::Without(const std::vector<std::string>& prefixes) const
{
    std::vector<std::string> out;
    for (const std::string& line : log) {
        bool drop = false;
        for (const std::string& p : prefixes)
            drop = drop || line.compare(0, p.size(), p) == 0;
        if (!drop)
            out.push_back(line);
    }
    return out;
}

inline ModuleIfPair* FakeEngineSet::Load(const char16_t* path)
{
    FakeEngineSet* s = s_current;
    std::string file = Utf16ToUtf8(path);
    file = file.substr(file.rfind('\\') + 1);
    s->log.push_back("Load:" + file);
    if (s->missing.count(file))
        return nullptr;
    if (s->real.count(file)) {
        ModuleIfPair* pair = LoadModuleIf(path);
        if (pair)
            s->m_realPairs.insert(pair);
        return pair;
    }
    const struct {
        const char* file;
        void* engine;
    } kFiles[] = {
        {"DalU.dll", static_cast<IMapData*>(&s->dal)},
        {"DispLU.dll", static_cast<IMapDisplay*>(&s->disp)},
        {"RpU.dll", static_cast<IRoutePlanner*>(&s->rp)},
        {"RgU.dll", static_cast<IRouteGuide*>(&s->rg)},
        {"HwDalU.dll", static_cast<IHighwayData*>(&s->hwdal)},
        {"MsU.dll", static_cast<ISearch*>(&s->ms)},
        {"VkdVoiceU.dll", static_cast<IVoiceGuide*>(&s->voice)},
        {"MmU.dll", static_cast<IMapMatcher*>(&s->mm)},
        {"RManU.dll", static_cast<IRouteManager*>(&s->rman)},
        {"MGDIU.dll", static_cast<IGraphics*>(&s->mgdi)},
        {"GAMU.dll", static_cast<IGam*>(&s->gam)},
        {"TPEGU.dll", static_cast<ITpeg*>(&s->tpeg)},
        {"mTrafficU.dll", static_cast<ITrafficInfo*>(&s->traffic)},
    };
    for (const auto& f : kFiles)
        if (file == f.file)
            return new ModuleIfPair{f.engine, reinterpret_cast<void*>(new std::string(f.file))};
    return nullptr;
}

inline void FakeEngineSet::Release(ModuleIfPair* pair)
{
    if (s_current && s_current->m_realPairs.erase(pair)) {
        ReleaseModuleIf(pair);
        return;
    }
    // The library handle of a fake pair is its file name.
    auto* file = static_cast<std::string*>(pair->hModule);
    if (s_current)
        s_current->log.push_back("Release:" + *file);
    delete file;
    delete pair;
}
