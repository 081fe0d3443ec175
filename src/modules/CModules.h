#pragma once
// CModules: the one door to the engine libraries. g_Modules, the one instance, loads the
// libraries chosen by a module mask from the program folder, keeps each engine's ModuleIfPair
// and interface, opens the engines with their data files in a fixed order (InitModules), and
// closes and releases them at shutdown. It also keeps the search-database handles, the
// text-to-speech engine, the traffic (TPEG) mode and service states, the data versions the
// engines report, the module-call lock and the text of the step that failed.
//
// Life: constructed (nothing loaded) -> LoadModules -> InitModules (open) -> CloseModules ->
// UnloadModules. CloseModules and UnloadModules skip engines that were never loaded, so both may
// run after a failed start-up. The interface pointers change only during start-up and shutdown,
// while no other thread calls the engines.
//
// Module mask bits (LoadModules, InitModules, CloseModules, UnloadModules):
//   0x1 map data     DalU      0x2 display   DispLU     0x8 route planner RpU
//   0x10 guidance    RgU       0x20 highway  HwDalU     0x40 search       MsU
//   0x80 voice       VkdVoiceU 0x100 matcher MmU        0x200 route store RManU
//   0x2000 TPEG      TPEGU     0x4000 graphics MGDIU    0x8000 traffic    mTrafficU
//   0x10000 GAM      GAMU
// The start-up passes 0xFFFF (every library but GAM); shutdown unloads 0x1FFFF.

#include <cstddef>
#include <cstdint>

#include "base/Geometry.h"
#include "modules/IGam.h"
#include "modules/IGraphics.h"
#include "modules/IHighwayData.h"
#include "modules/IMapData.h"
#include "modules/IMapDisplay.h"
#include "modules/IMapMatcher.h"
#include "modules/IModulesHost.h"
#include "modules/IRouteGuide.h"
#include "modules/IRouteManager.h"
#include "modules/IRoutePlanner.h"
#include "modules/ISearch.h"
#include "modules/ITpeg.h"
#include "modules/ITrafficInfo.h"
#include "modules/IVoiceGuide.h"
#include "modules/ModuleIfPair.h"
#include "platform/Sync.h"
#include "platform/Types.h"

class CPowerTTSCE;
class TpegEventSink;

// Module mask bits.
enum : DWORD {
    MODULE_DAL = 0x1,
    MODULE_DISP = 0x2,
    MODULE_RP = 0x8,
    MODULE_RG = 0x10,
    MODULE_HWDAL = 0x20,
    MODULE_MS = 0x40,
    MODULE_VOICE = 0x80,
    MODULE_MM = 0x100,
    MODULE_RMAN = 0x200,
    MODULE_TPEG = 0x2000,
    MODULE_MGDI = 0x4000,
    MODULE_TRAFFIC = 0x8000,
    MODULE_GAM = 0x10000,
    MODULE_STARTUP = 0xFFFF,
    MODULE_ALL = 0x1FFFF,
};

// The engines, in the order of the module manager's pair table.
enum ModuleId : int {
    MID_DAL = 0,
    MID_DISP,
    MID_RP,
    MID_RG,
    MID_HWDAL,
    MID_MS,
    MID_VOICE,
    MID_MM,
    MID_RMAN,
    MID_MGDI,
    MID_GAM,
    MID_TPEG,
    MID_TRAFFIC,
    MID_COUNT
};

// Traffic modes: 1..4 with TPEG, 99 without, 0 when the registry held an unknown value.
inline constexpr int TRAFFIC_MODE_NORMAL = 99;
// The module manager loads and opens the TPEG engine unless the mode is 99.
constexpr bool TrafficModeUsesTpeg(int mode) { return mode != TRAFFIC_MODE_NORMAL; }
// Route options and the traffic displays treat 0 and 99 as "no traffic".
constexpr bool TrafficModeHasTraffic(int mode) { return mode != 0 && mode != TRAFFIC_MODE_NORMAL; }

// The message the text-to-speech engine posts to the main window when speech ends.
inline constexpr UINT WM_TTS_DONE = 0x1B70;
// Broadcast events of this class.
inline constexpr int BM_NOTIFY_NIGHT_MODE = 1003;
inline constexpr int BM_NOTIFY_DAY_MODE = 1004;

inline constexpr int kModuleErrorUnits = 128;
inline constexpr int kThemeFileUnits = 32;
inline constexpr int kPoiCodeGroups = 4;
inline constexpr int kPoiCodesPerGroup = 13;

class CModules {
public:
    CModules();
    ~CModules();
    CModules(const CModules&) = delete;
    CModules& operator=(const CModules&) = delete;

    // The main window's side; null for none.
    void SetHost(IModulesHost* host) { m_pHost = host; }
    IModulesHost* Host() const { return m_pHost; }

    // Sets the traffic mode from the registry value TRAFFIC_MODE of g_RegConfig and the presence
    // of "<Data>\\TPEG\\TPEG.BIN", as the constructor does (the program calls it again once the
    // registry and the folders are read).
    void ReadTrafficMode();

    // ---- Loading, opening, closing ----
    // 1 when every selected library was loaded; 0 at the first failure, with m_szError set.
    // Libraries loaded before a failure stay loaded.
    DWORD LoadModules(DWORD mask);
    // Opens the loaded engines in order (see CModules.cpp). progress non-zero advances the host's
    // progress bar from step 4. 1 when every selected step succeeded, 0 at the first failure.
    DWORD InitModules(DWORD mask, DWORD progress);
    // Closes the selected engines and the search databases (also the theme, road-address,
    // user traffic POI and fuel-price handles, so no user list is lost).
    void CloseModules(DWORD mask);
    // Releases the selected libraries.
    void UnloadModules(DWORD mask);

    // ---- Display set-up, themes, voice folder ----
    DWORD InitGraphics();
    DWORD CreateDisplay();
    // Chooses the theme file for night or the day style, broadcasts the change, applies it to the
    // display when apply is non-zero and copies the full path into path (kGraphicsPathUnits
    // units) when given.
    void SetThemeStyle(DWORD night, DWORD dayStyle, DWORD apply, char16_t* path);
    // The prompt folder of the guide voice in force; the number of prompts found (0 = failure),
    // or 1 when the voice type needs no folder.
    DWORD ChangeGuideWav();
    void SetDalCacheLimit();
    // Opens "<Data>\\Korea.gth" into m_hAroundDb unless it is open.
    void OpenAroundSearchData();

    // ---- Traffic services (CModulesTraffic.cpp) ----
    // Data of a traffic service is held: kinds 1, 2, 3 ask the TPEG engine for its kinds 0, 1, 2.
    // 0 in traffic mode 99 (no call) and for other kinds.
    DWORD HasTpegData(DWORD kind);
    // Congestion level of a traffic speed (km/h) on a road class: 0 no information (speed 0 or
    // 254 and above), 1 the slowest band, 2, 3 the fastest.
    static DWORD SpeedToCongestion(DWORD roadClass, DWORD speed);
    // ---- Address and place-name look-ups (CModulesLookups.cpp); no state, caller's thread ----
    // Texts go into caller buffers of outUnits units and are always terminated. District names
    // come from the map-data engine as "시 구 동"; a name without a blank is used whole.
    DWORD GetAdminCode(LonLat position);
    // 1 and the district name without its first word; 0 and "행정계" when no district holds it.
    DWORD GetAdminName(LonLat position, char16_t* out, std::size_t outUnits = kAdminNameUnits);
    // 1 and the last word of the district name; 0 with out untouched.
    DWORD GetAdminLastName(LonLat position, char16_t* out, std::size_t outUnits = kAdminNameUnits);
    // 1 and "<short province> <rest>"; 0 and "행정계".
    DWORD GetAddressOfPos(LonLat position, char16_t* out, std::size_t outUnits = kAdminNameUnits);
    // The short form of a province's full name, in place; an unknown name stays as it is.
    static void GetShortProvinceName(char16_t* name);
    // 1 and the address text of an administrative code (at most 63 characters); 0, out untouched.
    DWORD GetAddressText(DWORD addressCode, char16_t* out, std::size_t outUnits = 64);
    // 1 when the nearest link is a highway or a city highway.
    DWORD IsNearHighway(LonLat position);
    // The name of a POI kind (0..5 fixed, others from the search engine); nothing for -1.
    void GetPoiKindName(char16_t* out, int kind, std::size_t outUnits = 32);

    // ---- Search databases on demand and the unified-search region filter (CModulesSearchDb.cpp) ----
    void OpenRecentData();
    void CloseRecentData();
    // Opens a theme or driver-course file (closing the one open); 1 when the engine took it.
    DWORD OpenThemeSearch(const char16_t* path);
    void CloseThemeSearch();
    // Copies the 13 codes of group 0..3 and its count in use; another group: count 0, nothing copied.
    // Group 0 (fuel stations) holds 13 codes but counts 5, the map screen's shortcut: the search
    // screens walk its 13 codes up to the first 0 instead of using the count.
    void GetPoiCodeGroup(DWORD group, DWORD codes[kPoiCodesPerGroup], BYTE* count);
    // The region of a button id: stored in the Search section byte 0 and set in the engine; its
    // engine region number, or -1 for an id not in the table (nothing changes).
    int SelectUnityCategoryByButton(DWORD buttonId);
    // Sets the region of a list position in the engine; its engine region number. A position past
    // the table counts as the first region ("서울").
    int SelectUnityCategoryByIndex(DWORD position);
    // The region of a POI or address code (0: the stored region, then no filter).
    DWORD SelectUnityCategoryByPoiCode(DWORD code, DWORD store);
    // The base code of a list position and its name; 11000000 and no name past the table.
    static DWORD GetUnityCategoryPoiCode(DWORD position, char16_t* name, std::size_t nameUnits = 8);
    // The button id of an engine region number 1..17; -1 for another number.
    static int UnityCategoryToButton(DWORD regionNumber);
    // The same table under the telephone search's names: its regions are the provinces of the
    // telephone search, each button id the province's area code (2 for 02, 31 for 031, ...) and
    // each engine region number the province number; the telephone handle takes the province
    // (ISearch::TelSetProvince). SelectTelAreaByAreaCode answers the province number, -1 for an
    // area code not in the table.
    int SelectTelAreaByAreaCode(DWORD areaCode) { return SelectUnityCategoryByButton(areaCode); }
    int SelectTelAreaByIndex(DWORD position) { return SelectUnityCategoryByIndex(position); }
    DWORD SelectTelAreaByAdminCode(DWORD code, DWORD store) { return SelectUnityCategoryByPoiCode(code, store); }
    static DWORD GetTelAreaAdminCode(DWORD position, char16_t* name, std::size_t nameUnits = 8)
    {
        return GetUnityCategoryPoiCode(position, name, nameUnits);
    }
    // The area code number of a province number (shown "0%d"); -1 for another number.
    static int GetProvinceAreaCode(DWORD provinceNumber) { return UnityCategoryToButton(provinceNumber); }

    // ---- Engines ----
    ModuleIfPair* Pair(ModuleId id) const { return m_pPair[id]; }
    IMapData* MapData() const { return static_cast<IMapData*>(If(MID_DAL)); }
    IMapDisplay* Display() const { return static_cast<IMapDisplay*>(If(MID_DISP)); }
    IRoutePlanner* RoutePlanner() const { return static_cast<IRoutePlanner*>(If(MID_RP)); }
    IRouteGuide* RouteGuide() const { return static_cast<IRouteGuide*>(If(MID_RG)); }
    IHighwayData* HighwayData() const { return static_cast<IHighwayData*>(If(MID_HWDAL)); }
    ISearch* Search() const { return static_cast<ISearch*>(If(MID_MS)); }
    IVoiceGuide* Voice() const { return static_cast<IVoiceGuide*>(If(MID_VOICE)); }
    IMapMatcher* MapMatcher() const { return static_cast<IMapMatcher*>(If(MID_MM)); }
    IRouteManager* RouteManager() const { return static_cast<IRouteManager*>(If(MID_RMAN)); }
    IGraphics* Graphics() const { return static_cast<IGraphics*>(If(MID_MGDI)); }
    IGam* Gam() const { return static_cast<IGam*>(If(MID_GAM)); }
    ITpeg* Tpeg() const { return static_cast<ITpeg*>(If(MID_TPEG)); }
    ITrafficInfo* TrafficInfo() const { return static_cast<ITrafficInfo*>(If(MID_TRAFFIC)); }
    void* If(ModuleId id) const { return m_pIf[id]; }
    DWORD ModuleVersion(ModuleId id) const { return m_dwModuleVersion[id]; }

    // The functions that load and release one library (LoadModuleIf and ReleaseModuleIf); tests
    // put fakes in their place. Null restores the real ones.
    using LoadFn = ModuleIfPair* (*)(const char16_t* path);
    using ReleaseFn = void (*)(ModuleIfPair* pair);
    void SetLibraryFunctions(LoadFn load, ReleaseFn release);
    // Makes the text-to-speech engine (new CPowerTTSCE(window, message)); tests put a fake in its
    // place. Null restores the real one.
    using TtsFactory = CPowerTTSCE* (*)(HWND window, UINT message);
    void SetTtsFactory(TtsFactory factory);

    // ---- The module-call lock (held by the navigation thread around its guidance calls) ----
    void EnterCallLock() { EnterCriticalSection(&m_csCallLock); }
    void LeaveCallLock() { LeaveCriticalSection(&m_csCallLock); }
    class CallGuard {
    public:
        explicit CallGuard(CModules& m) : m_m(m) { m_m.EnterCallLock(); }
        ~CallGuard() { m_m.LeaveCallLock(); }
        CallGuard(const CallGuard&) = delete;
        CallGuard& operator=(const CallGuard&) = delete;

    private:
        CModules& m_m;
    };

    const char16_t* ErrorText() const { return m_szError; }
    int TrafficMode() const { return m_nTpegMode; }
    // The start-up progress step after InitModules (4 before it ran).
    int ProgressStep() const { return m_nProgressStep; }

    // ---- Search databases (0 = closed) ----
    DWORD m_hPoiDb = 0;
    DWORD m_hAddressDb = 0;
    DWORD m_hRecentDb = 0;
    DWORD m_hUserData = 0;
    DWORD m_hAdminHistoryDb = 0;
    DWORD m_hAddressIndexDb = 0;
    DWORD m_hTelDb = 0;
    DWORD m_hAroundDb = 0;
    DWORD m_hThemeDb = 0;
    DWORD m_hInputHistoryDb = 0;
    DWORD m_hRoadAddressDb = 0;
    DWORD m_hRoadAddressIndexDb = 0;
    DWORD m_hTpegPoiDb = 0;
    DWORD m_hUserTpegPoiDb = 0;
    DWORD m_hOilPriceDb = 0;

    // POI category codes of the map-screen shortcut groups; unused entries 0.
    DWORD m_dwPoiCodeGroup[kPoiCodeGroups][kPoiCodesPerGroup] = {};
    DWORD m_bMapOpen = 0;
    // File name of the colour theme in force.
    char16_t m_szThemeFile[kThemeFileUnits] = {};
    DWORD m_dwMapDataVersion = 0;
    DWORD m_dwRoadDataVersion = 0;
    DWORD m_dwPoiDataVersion = 0;
    BYTE m_byGuideDataVersion[3] = {};

    CPowerTTSCE* m_pTts = nullptr;
    BYTE m_bTpegOpen = 0;
    TpegEventSink* m_pTpegSink = nullptr;
    int m_nTpegMode = 0;
    BYTE m_byBSType = 0;
    int m_nRtmState = 0;
    int m_nNwsState = 0;
    int m_nOilState = 0;

    char16_t m_szError[kModuleErrorUnits] = {};

private:
    void SetError(const char16_t* text);
    DWORD VersionOf(ModuleId id) const;
    void Release(ModuleId id);
    int Progress(DWORD progress);
    DWORD InitTpeg();
    DWORD InitSearch();
    int InitGuidance(DWORD progress);
    void InitVoice();
    DWORD InitTrafficInfo();
    void InitTts(const char16_t* promptFolder);

    ModuleIfPair* m_pPair[MID_COUNT] = {};
    void* m_pIf[MID_COUNT] = {};
    DWORD m_dwModuleVersion[MID_COUNT] = {};
    CRITICAL_SECTION m_csCallLock;
    IModulesHost* m_pHost = nullptr;
    int m_nProgressStep = 4;
    LoadFn m_pfnLoad = LoadModuleIf;
    ReleaseFn m_pfnRelease = ReleaseModuleIf;
    TtsFactory m_pfnTts = nullptr;
};

extern CModules g_Modules;

// The typeface setting "글꼴변경" (Screen byte 62) with 2 read as 0, as start-up rewrites it:
// 0 the first face, 1 the second, any other value none.
int NormalizedTypeface(BYTE value);
// The font file of a typeface setting, relative to the Data folder: "font\\Fmdf.gft" for 0 (and 2),
// "font\\Fesf.gft" for 1, empty for any other value.
const char16_t* TypefaceFontFile(BYTE value);
