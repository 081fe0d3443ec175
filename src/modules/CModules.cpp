// The module manager: construction, loading, closing and releasing the engine libraries.
#include "modules/CModules.h"

#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/RegConfig.h"
#include "base/mFile.h"
#include "modules/ModuleMeter.h"
#include "modules/TpegEventSink.h"
#include "platform/CPowerTTSCE.h"
#include "platform/Text.h"

CModules g_Modules;

namespace {

// LoadModules takes the libraries in this order; a library whose bit is clear is skipped.
//   bit, library, log tag, failure text, slot
struct LoadRow {
    DWORD bit;
    const char16_t* file;
    const char16_t* tag;
    const char16_t* failure;
    ModuleId id;
};
constexpr LoadRow kLoadOrder[] = {
    {MODULE_DAL, u"DalU.dll", u"Dal", u"Dal Load Failed\n", MID_DAL},
    {MODULE_RMAN, u"RManU.dll", u"RMan", u"RMan Load Failed\n", MID_RMAN},
    {MODULE_TPEG, u"TPEGU.dll", u"TPEG", u"TPEG Load Failed\n", MID_TPEG},
    {MODULE_MGDI, u"MGDIU.dll", u"MGDI", u"MGDI Load Failed\n", MID_MGDI},
    {MODULE_DISP, u"DispLU.dll", u"Disp", u"Disp Load Failed\n", MID_DISP},
    {MODULE_RP, u"RpU.dll", u"Rp", u"Rp Load Failed\n", MID_RP},
    {MODULE_RG, u"RgU.dll", u"Rg", u"Rg Load Failed\n", MID_RG},
    {MODULE_HWDAL, u"HwDalU.dll", u"HwDal", u"HwDal Load Failed\n", MID_HWDAL},
    {MODULE_MS, u"MsU.dll", u"Ms", u"Ms Load Failed\n", MID_MS},
    {MODULE_VOICE, u"VkdVoiceU.dll", u"VkdVoice", u"VkdVoice Load Failed\n", MID_VOICE},
    {MODULE_MM, u"MmU.dll", u"MM", u"Mm Load Failed\n", MID_MM},
    {MODULE_TRAFFIC, u"mTrafficU.dll", u"mTraffic", u"mTraffic Load Failed\n", MID_TRAFFIC},
    {MODULE_GAM, u"GAMU.dll", u"GAUM", u"GAUM Load Failed\n", MID_GAM},
};

// UnloadModules releases in this order (the TPEG library only when TPEG is used).
constexpr struct {
    DWORD bit;
    ModuleId id;
} kUnloadOrder[] = {
    {MODULE_MM, MID_MM},       {MODULE_VOICE, MID_VOICE}, {MODULE_MS, MID_MS},     {MODULE_HWDAL, MID_HWDAL},
    {MODULE_RG, MID_RG},       {MODULE_RP, MID_RP},       {MODULE_DISP, MID_DISP}, {MODULE_MGDI, MID_MGDI},
    {MODULE_TPEG, MID_TPEG},   {MODULE_RMAN, MID_RMAN},   {MODULE_DAL, MID_DAL},   {MODULE_TRAFFIC, MID_TRAFFIC},
    {MODULE_GAM, MID_GAM},
};

// POI category codes of the four shortcut groups; unused entries stay 0.
constexpr DWORD kPoiCodes[kPoiCodeGroups][kPoiCodesPerGroup] = {
    {50301, 50302, 50303, 50304, 50305, 50306, 50307, 50308, 50309, 50310, 50311, 50319, 50320},
    {50321, 50322, 50323, 50324, 50325, 50340},
    {50401, 50402},
    {60301, 60302, 60303},
};

int QueryTrafficMode()
{
    return g_Modules.m_nTpegMode;
}

}  // namespace

CModules::CModules()
{
    InitializeCriticalSection(&m_csCallLock);
    for (int g = 0; g < kPoiCodeGroups; ++g)
        for (int i = 0; i < kPoiCodesPerGroup; ++i)
            m_dwPoiCodeGroup[g][i] = kPoiCodes[g][i];
    ReadTrafficMode();
    // The settings store asks the module manager for the traffic mode.
    if (this == &g_Modules)
        CProfile::SetTrafficModeQuery(QueryTrafficMode);
}

CModules::~CModules()
{
    if (this == &g_Modules)
        CProfile::SetTrafficModeQuery(nullptr);
    // What shutdown left loaded (the TPEG library in traffic mode 99, or everything after a
    // start-up that never reached shutdown) goes with the object.
    for (ModuleId id = MID_DAL; id < MID_COUNT; id = static_cast<ModuleId>(id + 1))
        Release(id);
    if (m_pTts) {
        m_pTts->UnLoadEngine();
        delete m_pTts;
        m_pTts = nullptr;
    }
    delete m_pTpegSink;
    m_pTpegSink = nullptr;
    DeleteCriticalSection(&m_csCallLock);
}

void CModules::ReadTrafficMode()
{
    switch (g_RegConfig.TRAFFIC_MODE) {
    case 0:
    case 2: m_nTpegMode = 2; break;
    case 1: m_nTpegMode = 1; break;
    case 3: m_nTpegMode = 3; break;
    case 4: m_nTpegMode = 4; break;
    case TRAFFIC_MODE_NORMAL: m_nTpegMode = TRAFFIC_MODE_NORMAL; return;
    default: m_nTpegMode = 0; break;
    }
    char16_t path[kProfilePathUnits];
    u16snprintf(path, kProfilePathUnits, u"%s\\TPEG\\TPEG.BIN", g_Profile.DataFolder());
    if (!mFile::Exists(path)) {
        DebugLog(u"__Change TPEG(%d) Mode is TRAFFIC_MODE_NORMAL \n", m_nTpegMode);
        m_nTpegMode = TRAFFIC_MODE_NORMAL;
    }
}

void CModules::SetLibraryFunctions(LoadFn load, ReleaseFn release)
{
    m_pfnLoad = load ? load : LoadModuleIf;
    m_pfnRelease = release ? release : ReleaseModuleIf;
}

void CModules::SetTtsFactory(TtsFactory factory)
{
    m_pfnTts = factory;
}

void CModules::SetError(const char16_t* text)
{
    u16cpy(m_szError, kModuleErrorUnits, text);
}

DWORD CModules::LoadModules(DWORD mask)
{
    for (const LoadRow& row : kLoadOrder) {
        if (!(mask & row.bit))
            continue;
        ModuleMeter meter;
        DebugLog(u"Before:%s Load\n", row.tag);
        char16_t path[kProfilePathUnits];
        u16snprintf(path, kProfilePathUnits, u"%s\\%s", g_Profile.ProgramFolder(), row.file);
        if (row.id == MID_TRAFFIC)
            DebugLog(u"%s \n", path);
        ModuleIfPair* pair = m_pfnLoad(path);
        if (!pair) {
            SetError(row.failure);
            return 0;
        }
        // A library loaded twice keeps the newer engine; the older one is released first.
        Release(row.id);
        m_pPair[row.id] = pair;
        m_pIf[row.id] = pair->pIf;
        m_dwModuleVersion[row.id] = VersionOf(row.id);
        DebugLog(u"After:%s Load\n", row.tag);
        meter.LogMemory();
    }
    return 1;
}

DWORD CModules::VersionOf(ModuleId id) const
{
    switch (id) {
    case MID_DAL: return MapData()->GetModuleVersion();
    case MID_DISP: return Display()->GetModuleVersion();
    case MID_RP: return RoutePlanner()->GetModuleVersion();
    case MID_RG: return RouteGuide()->GetModuleVersion();
    case MID_HWDAL: return HighwayData()->GetModuleVersion();
    case MID_MS: return Search()->GetModuleVersion();
    case MID_VOICE: return Voice()->GetModuleVersion();
    case MID_MM: return MapMatcher()->GetModuleVersion();
    case MID_RMAN: return RouteManager()->GetModuleVersion();
    case MID_MGDI: return Graphics()->GetModuleVersion();
    case MID_GAM: return Gam()->GetModuleVersion();
    case MID_TPEG: return Tpeg()->GetModuleVersion();
    case MID_TRAFFIC: return TrafficInfo()->GetModuleVersion();
    default: return 0;
    }
}

void CModules::Release(ModuleId id)
{
    if (!m_pPair[id])
        return;
    m_pfnRelease(m_pPair[id]);
    m_pPair[id] = nullptr;
    m_pIf[id] = nullptr;
}

void CModules::CloseModules(DWORD mask)
{
    if ((mask & MODULE_MM) && MapMatcher())
        MapMatcher()->Close();
    if ((mask & MODULE_VOICE) && Voice()) {
        Voice()->Close();
        if (m_pTts) {
            m_pTts->UnLoadEngine();
            delete m_pTts;
            m_pTts = nullptr;
        }
    }
    if ((mask & MODULE_RG) && RouteGuide())
        RouteGuide()->Close();
    if ((mask & MODULE_MS) && Search()) {
        ISearch* s = Search();
        // Every open database is closed, the user's own lists too, so that nothing they hold is
        // lost at shutdown.
        const struct {
            DWORD* handle;
            void (ISearch::*close)(DWORD);
        } kHandles[] = {
            {&m_hPoiDb, &ISearch::ClosePoiDb},
            {&m_hInputHistoryDb, &ISearch::CloseInputHistoryDb},
            {&m_hAddressDb, &ISearch::CloseAddressDb},
            {&m_hRecentDb, &ISearch::CloseRecentDb},
            {&m_hUserData, &ISearch::CloseUserPointDb},
            {&m_hAdminHistoryDb, &ISearch::CloseAdminHistoryDb},
            {&m_hAddressIndexDb, &ISearch::CloseAddressIndexDb},
            {&m_hTelDb, &ISearch::CloseTelDb},
            {&m_hAroundDb, &ISearch::CloseAroundDb},
            {TrafficModeUsesTpeg(m_nTpegMode) ? &m_hTpegPoiDb : nullptr, &ISearch::CloseTpegPoiDb},
            {&m_hThemeDb, &ISearch::CloseThemeDb},
            {&m_hRoadAddressDb, &ISearch::CloseRoadAddressDb},
            {&m_hRoadAddressIndexDb, &ISearch::CloseRoadAddressIndexDb},
            {&m_hUserTpegPoiDb, &ISearch::CloseUserTpegPoiDb},
            {&m_hOilPriceDb, &ISearch::CloseOilPriceDb},
        };
        for (const auto& h : kHandles) {
            if (h.handle && *h.handle) {
                (s->*h.close)(*h.handle);
                *h.handle = 0;
            }
        }
    }
    if ((mask & MODULE_HWDAL) && HighwayData())
        HighwayData()->Close();
    if ((mask & MODULE_RP) && RoutePlanner())
        RoutePlanner()->Close();
    if ((mask & MODULE_DISP) && Display())
        Display()->Close();
    if ((mask & MODULE_MGDI) && Graphics())
        Graphics()->Close();
    if ((mask & MODULE_TPEG) && Tpeg() && TrafficModeUsesTpeg(m_nTpegMode))
        Tpeg()->Close();
    if ((mask & MODULE_RMAN) && RouteManager())
        RouteManager()->Close();
    if ((mask & MODULE_DAL) && MapData())
        MapData()->Close();
}

void CModules::UnloadModules(DWORD mask)
{
    for (const auto& row : kUnloadOrder) {
        if (!(mask & row.bit) || !m_pPair[row.id])
            continue;
        if (row.id == MID_TPEG) {
            // In traffic mode 99 the TPEG library stays loaded until the object goes.
            if (!TrafficModeUsesTpeg(m_nTpegMode))
                continue;
            Release(row.id);
            delete m_pTpegSink;
            m_pTpegSink = nullptr;
            continue;
        }
        Release(row.id);
    }
}

int NormalizedTypeface(BYTE value)
{
    // Only 1 names the second typeface; 2 and every value no item offers read as the basic one, so
    // that no settings byte leaves the graphics engine without a font and the program unstarted.
    return value == 1 ? 1 : 0;
}

const char16_t* TypefaceFontFile(BYTE value)
{
    return NormalizedTypeface(value) == 1 ? u"font\\Fesf.gft" : u"font\\Fmdf.gft";
}
