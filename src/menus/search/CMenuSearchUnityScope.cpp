// CMenuSearchUnity: what changes how the tabs are searched after the first search: the scope
// (nationwide, my zone, region filter), the per-tab region and business-category filters with
// their propagation, the alternative search and the return from the filter menus.
#include "menus/search/CMenuSearchUnity.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "menus/search/CMenuSearchUnityInput.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr DWORD kNoCode = 0xFFFFFFFFu;
constexpr DWORD kUnityScopeProvinceUnit = 1000000;

ISearch* UnityScopeEngine() { return g_Modules.Search(); }

bool Named(const char16_t* name) { return name[0] && u16cmp(name, CMenuSearchUnity::kWholeLevel) != 0; }

DWORD TelPosition() { return g_Profile.Byte(PS_SEARCH, 0); }

} // namespace

bool CMenuSearchUnity::ReadMyZone(RegionRecord records[kMyZoneRecords])
{
    bool defined = false;
    for (int i = 0; i < kMyZoneRecords; ++i) {
        std::memcpy(&records[i], g_Profile.Section(PS_FUNCTION) + FUNCTION_RECORDS + i * kFunctionRecordSize,
                    sizeof(RegionRecord));
        if (records[i].dwCode[0] == 0)
            return false;
        defined = defined || records[i].dwCode[0] != kNoCode;
    }
    return defined;
}

int CMenuSearchUnity::DeepestLevel(const RegionRecord& record)
{
    if (record.dwCode[0] == kNoCode)
        return -1;
    for (int level = 2; level >= 0; --level)
        if (Named(record.szName[level]))
            return level;
    return -1;
}

void CMenuSearchUnity::SetScopeMode(int on, int copy)
{
    m_bFilterMode = m_bRegionFilter = on ? 1 : 0;
    if (m_pInput)
        m_pInput->m_bRegionFilter = m_bRegionFilter;
    if (!on) {
        std::fill(std::begin(m_aRegion), std::end(m_aRegion), RegionRecord{});
        std::fill(std::begin(m_adwRegionCode), std::end(m_adwRegionCode), 0);
        m_dwTelCode = CModules::GetTelAreaAdminCode(TelPosition(), m_szTelProvince, std::size(m_szTelProvince));
    } else if (copy && m_pInput) {
        for (int tab = 0; tab < kTabs; ++tab) {
            m_adwRegionCode[tab] = m_pInput->m_dwRegionCode;
            m_aRegion[tab] = m_pInput->m_RegionFilter;
            u16cpy(m_aszRegionName[tab], kNameUnits, m_pInput->m_szScopeName);
        }
        m_bFirstSearch = 1;
    }
}

int CMenuSearchUnity::ApplyMyZoneRegions(int tab)
{
    const DWORD* parse = m_pInput ? m_pInput->m_anParse : nullptr;
    RegionRecord records[kMyZoneRecords];
    if (!m_bMyZone || (parse && parse[CMenuSearchUnityInput::PARSE_AREA]) || !ReadMyZone(records))
        return 0;
    std::copy(std::begin(records), std::end(records), m_aMyZone[tab]);
    for (int i = 0; i < kMyZoneRecords; ++i) {
        const int level = DeepestLevel(records[i]);
        if (level < 0 || records[i].dwCode[level] == m_adwMyZoneCode[tab][i])
            continue;
        m_adwMyZoneCode[tab][i] = records[i].dwCode[level];
        if (tab == 1) {
            u16cpy(m_szTelProvince, kNameUnits, records[i].szName[level]);
            break;
        }
    }
    if (tab != 1)
        std::sort(std::begin(m_adwMyZoneCode[tab]), std::end(m_adwMyZoneCode[tab]));
    return 1;
}

void CMenuSearchUnity::ApplyRegionFilter(int tab)
{
    ISearch* s = UnityScopeEngine();
    if (!s)
        return;
    const DWORD* zone = m_adwMyZoneCode[tab];
    switch (tab) {
    case 0:
    case 2:
        if (!m_bMyZone) {
            if (m_adwRegionCode[tab])
                s->PoiSetRegion(g_Modules.m_hPoiDb, m_adwRegionCode[tab]);
        } else {
            for (int i = 0; i < kMyZoneRecords; ++i)
                if (zone[i] != 0 && zone[i] != kNoCode)
                    s->PoiAddRegion(g_Modules.m_hPoiDb, zone[i], 1);
        }
        break;
    case 1:
        if (!m_bMyZone) {
            if (m_dwTelCode % kUnityScopeProvinceUnit != 0)
                s->TelSetRegion(g_Modules.m_hTelDb, m_dwTelCode);
        } else {
            for (int i = 0; i < kMyZoneRecords; ++i)
                if (zone[i] != 0 && zone[i] != kNoCode && zone[i] % kUnityScopeProvinceUnit != 0) {
                    s->TelAddRegion(g_Modules.m_hTelDb, zone[i], 1);
                    break;
                }
        }
        break;
    case 3: {
        const DWORD around = g_Modules.m_hAroundDb;
        if (!around)
            break;
        // The handle's region of an earlier search goes first (the my-zone codes are added).
        s->AroundSetRegion(around, m_bMyZone ? 0 : m_adwRegionCode[3]);
        if (m_bMyZone)
            for (int i = 0; i < kMyZoneRecords; ++i)
                if (zone[i] != 0 && zone[i] != kNoCode)
                    s->AroundAddRegion(around, zone[i], 1);
        break;
    }
    default:
        break;
    }
}

void CMenuSearchUnity::SelectPhoneRegion(int tab)
{
    RegionRecord records[kMyZoneRecords];
    int number = 0;
    if (!m_bFilterMode && !m_bMyZone) {
        number = g_Modules.SelectTelAreaByIndex(TelPosition());
    } else if (ReadMyZone(records)) {
        if (m_bFilterMode) {
            number = static_cast<int>(g_Modules.SelectTelAreaByAdminCode(m_adwRegionCode[tab], 0));
        } else {
            int first = 0;
            while (first < kMyZoneRecords && records[first].dwCode[0] == kNoCode)
                ++first;
            number = static_cast<int>(g_Modules.SelectTelAreaByAdminCode(m_adwMyZoneCode[tab][first], 0));
        }
    } else {
        number = static_cast<int>(g_Modules.SelectTelAreaByAdminCode(m_adwRegionCode[tab], 1));
    }
    m_nTelProvince = number;
}

void CMenuSearchUnity::RerunNameSearch(int tab, int variant)
{
    ISearch* s = UnityScopeEngine();
    const DWORD poi = g_Modules.m_hPoiDb;
    m_aRows[tab].clear();
    m_anTop[tab] = 0;
    if (tab != 0 || !s || !m_pInput)
        return;
    using In = CMenuSearchUnityInput;
    DWORD* parse = m_pInput->m_anParse;
    s->PoiCancelSearch(poi);
    s->PoiClearCategories(poi);
    ApplyRegionFilter(0);
    if (m_adwGenreCode[0])
        s->PoiAddCategory(poi, m_adwGenreCode[0]);
    m_bAltFlag = 0;
    int r = 0;
    if (variant == 2) {
        parse[In::PARSE_REGION_USED] = 1;
        r = s->PoiUnitySetRegion(poi, 1, m_szKeyword);
    } else if (parse[In::PARSE_STATION]) {
        r = s->PoiUnityNext(poi, m_szKeyword);
        if (r == 0)
            parse[In::PARSE_STATION] = 0;
    } else {
        parse[In::PARSE_ALT_USED] = 1;
        r = s->PoiUnitySetFilter(poi, 1, m_szKeyword);
    }
    int count = r;
    if (!parse[In::PARSE_LOT]) {
        SortTab(0);
        count = s->PoiGetCount(poi, 0);
    }
    if (count == 0 && m_bCombinedPending && !m_bFilterMode)
        count = PlainNameSearch();
    m_anCount[0] = count;
    m_abSearched[0] = 1;
    DebugLog(u"{MenuSearchUnity} tab %d count %d\n", 0, count);
    FillTabPage(0, m_nCurTab == 0);
}

void CMenuSearchUnity::RecountTab(int tab, int keep)
{
    ISearch* s = UnityScopeEngine();
    if (!s || !m_pInput || tab < 0 || tab > 4)
        return;
    using In = CMenuSearchUnityInput;
    const DWORD* parse = m_pInput->m_anParse;
    const DWORD poi = g_Modules.m_hPoiDb, tel = g_Modules.m_hTelDb, around = g_Modules.m_hAroundDb;
    int count = m_anCount[tab];
    if (tab == 1) {
        if (!tel)
            return;
        if (!keep)
            s->TelUnityFirst(tel);
        s->TelUnityNext(tel);
        if (m_bNumeric) {
            count = SearchPhoneNumber();
        } else {
            SelectPhoneRegion(1);
            if (!keep) {
                // A new telephone count: the engine's earlier region goes first.
                s->TelSetRegion(tel, 0);
                ApplyRegionFilter(1);
            }
            s->TelUnityGetCount(tel, m_szKeyword);
            if (m_adwGenreCode[1])
                s->TelAddCategory(tel, m_adwGenreCode[1]);
            // Counted again, the rows are read in the screen's order (their distances measured).
            count = OrderPhoneResult(tel);
        }
    } else if (tab == 3) {
        if (!around)
            return;
        if (!keep)
            s->AroundBegin(around);
        s->AroundReset(around);
        if (!keep)
            ApplyRegionFilter(3);
        if (m_adwGenreCode[3])
            s->AroundSetCategory(around, m_adwGenreCode[3]);
        count = s->AroundSetPageSize(around, 0);
    } else {
        if (!poi || (tab == 4 && !parse[In::PARSE_ADDRESS]))
            return;
        if (!keep)
            s->PoiCancelSearch(poi);
        if (tab != 0 || !parse[In::PARSE_STATION])
            s->PoiClearCategories(poi);
        if (!keep && tab != 4)
            ApplyRegionFilter(tab);
        if (m_adwGenreCode[tab])
            s->PoiAddCategory(poi, m_adwGenreCode[tab]);
        // The address tab keeps its count: its rows are the address search's.
        if (tab != 4)
            count = s->PoiGetCount(poi, tab == 2 ? 2 : 0);
    }
    m_anCount[tab] = count;
    m_aRows[tab].clear();
    m_anTop[tab] = 0;
    DebugLog(u"{MenuSearchUnity} tab %d count %d\n", tab, count);
    FillTabPage(tab, tab == m_nCurTab);
    if (tab == m_nCurTab && count <= 0)
        ClearListRows(m_szScene, tab == 1 ? 14 : 10, 0);
}

void CMenuSearchUnity::RecountAfterScope(int myZone)
{
    if (m_pInput && m_pInput->m_anParse[CMenuSearchUnityInput::PARSE_REGION_USED]) {
        ApplyMyZoneRegions(0);
        RecountTab(0, 0);
        return;
    }
    for (int tab = 0; tab <= 2; ++tab) {
        if (tab == m_nCurTab)
            continue;
        if (myZone)
            ApplyMyZoneRegions(tab);
        RecountTab(tab, 0);
    }
    if (m_nCurTab == 4) {
        // The address rows are read from the first again.
        if (ISearch* s = UnityScopeEngine(); s && g_Modules.m_hAddressDb)
            s->AddrSeekNameResult(g_Modules.m_hAddressDb, 0);
        const bool keep = m_bMyZone || (m_pInput && m_pInput->m_anParse[CMenuSearchUnityInput::PARSE_AREA]);
        RecountTab(4, keep ? 1 : 0);
        return;
    }
    if (myZone)
        ApplyMyZoneRegions(m_nCurTab);
    RecountTab(m_nCurTab, 0);
}

void CMenuSearchUnity::PropagateFilter(int kind)
{
    if (!m_pInput || m_pInput->m_anParse[CMenuSearchUnityInput::PARSE_REGION_USED])
        return;
    using In = CMenuSearchUnityInput;
    const DWORD* parse = m_pInput->m_anParse;
    const bool special = parse[In::PARSE_ADDRESS] || parse[In::PARSE_STATION] || parse[In::PARSE_LOT] ||
                         parse[In::PARSE_AREA];
    const int from = m_nCurTab;
    for (int tab = 0; tab <= 3; ++tab) {
        if (tab == from || (tab >= 1 && special) || (kind == 1 && tab >= 2))
            continue;
        if (kind == 1) {
            u16cpy(m_aszGenreName[tab], kNameUnits, m_aszGenreName[from]);
            m_adwGenreCode[tab] = m_adwGenreCode[from];
        } else if (tab == 1) {
            u16cpy(m_szTelProvince, kNameUnits, m_aszRegionName[from]);
            m_dwTelCode = m_adwRegionCode[from];
            if (m_dwTelCode == 0)
                m_dwTelCode = CModules::GetTelAreaAdminCode(TelPosition(), m_szTelProvince, kNameUnits);
        } else {
            u16cpy(m_aszRegionName[tab], kNameUnits, m_aszRegionName[from]);
            m_adwRegionCode[tab] = m_adwRegionCode[from];
        }
        RecountTab(tab, 0);
    }
}

// ---- The scope drop-down ----

void CMenuSearchUnity::FillScopeList()
{
    for (int entry = 0; entry < 3; ++entry) {
        const int object = kFirstScopeEntry + entry;
        const bool listed = m_bDropOpen && (m_nScopeFlags & (1 << entry)) != 0;
        g_MugStage.SetObjectVisible(m_szScene, kScopeGroup, object, listed ? TRUE : FALSE);
        g_MugStage.SetObjectText(m_szScene, kScopeGroup, object, kScopeNames[entry]);
        g_MugStage.SetObjectCheck(m_szScene, kScopeGroup, object, entry == m_nScope ? TRUE : FALSE);
    }
    g_MugStage.SetObjectText(m_szScene, kScopeGroup, kScopeHead, kScopeNames[std::min<int>(m_nScope, 2)]);
}

void CMenuSearchUnity::CloseScopeList()
{
    if (!m_bDropOpen)
        return;
    m_bDropOpen = 0;
    FillScopeList();
    DebugLog(u"{MenuSearchUnity} scope list %d\n", 0);
    Redraw();
}

void CMenuSearchUnity::ToggleScopeList()
{
    if (m_bDropOpen) {
        CloseScopeList();
        return;
    }
    m_bDropOpen = 1;
    FillScopeList();
    DebugLog(u"{MenuSearchUnity} scope list %d\n", 1);
    Redraw();
}

int CMenuSearchUnity::SelectFirstNonEmptyTab()
{
    for (int tab = 0; tab < kTabs; ++tab)
        if (m_anCount[tab] > 0 && (tab != 1 || m_bPhoneAllowed)) {
            m_nCurTab = m_nViewState = tab;
            return tab;
        }
    return -1;
}

void CMenuSearchUnity::ChooseScope(int entry)
{
    CloseScopeList();
    if (entry < 0 || entry > 3 || !m_pInput)
        return;
    m_nScope = static_cast<BYTE>(entry);
    m_pInput->m_nFilterItem = m_nScope;
    FillScopeList();
    const int bit = m_nScopeFlags & (1 << entry);
    if (bit == kScopeNation) {
        m_bMyZone = m_pInput->m_bMyZone = 0;
        SetScopeMode(0, 0);
        RecountAfterScope(0);
        g_Profile.Byte(PS_MISC, MISC_SEARCH_AREA_FILTER) = 1;
        ProfileSave(g_Profile, PROFILE_SAVE_MISC);
        for (int tab = 0; tab < kTabs; ++tab) {
            m_aszRegionName[tab][0] = 0;
            std::fill(std::begin(m_adwMyZoneCode[tab]), std::end(m_adwMyZoneCode[tab]), 0);
            std::fill(std::begin(m_aMyZone[tab]), std::end(m_aMyZone[tab]), RegionRecord{});
        }
        u16cpy(m_pInput->m_szScopeName, std::size(m_pInput->m_szScopeName), m_aszRegionName[m_nCurTab]);
    } else if (bit == kScopeMyZone) {
        m_bMyZone = m_pInput->m_bMyZone = 1;
        SetScopeMode(0, 0);
        RecountAfterScope(1);
        g_Profile.Byte(PS_MISC, MISC_SEARCH_AREA_FILTER) = 2;
        ProfileSave(g_Profile, PROFILE_SAVE_MISC);
    } else if (bit == kScopeRegion) {
        m_bMyZone = m_pInput->m_bMyZone = 0;
        m_bFilterMode = m_bRegionFilter = m_pInput->m_bRegionFilter = 1;
        m_nSubMenu = SUB_REGION;
        g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
        m_MapPreview.GoToPlace(0);
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, MENUID_FILTER_LOC),
                    reinterpret_cast<LPARAM>(this));
        SelectFirstNonEmptyTab();
        DebugLog(u"{MenuSearchUnity} scope %d\n", entry);
        return;
    } else {
        return;
    }
    UpdateView();
    ShowTabs(1, 1);
    if (m_nCurTab != 4 && m_anCount[m_nCurTab] > 0) {
        FocusRow(0);
        g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
        m_MapPreview.ShowInfo();
    }
    Redraw();
    DebugLog(u"{MenuSearchUnity} scope %d tab %d count %d\n", entry, m_nCurTab, m_anCount[m_nCurTab]);
}

// ---- Header options ----

void CMenuSearchUnity::OpenGenreFilter()
{
    m_bFilterMode = 1;
    m_nSubMenu = SUB_GENRE;
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
    m_MapPreview.GoToPlace(0);
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, MENUID_FILTER_GENRE),
                reinterpret_cast<LPARAM>(&m_aGenre[m_nCurTab]));
}

void CMenuSearchUnity::AltSearch()
{
    const DWORD* parse = m_pInput ? m_pInput->m_anParse : nullptr;
    m_bResearch = 1;
    m_bAltFlag = m_bAltFlag ? 0 : 1;
    if (m_nAltButton == 2)
        m_nAltButton = 1;
    else if (m_nAltButton == 1)
        m_nAltButton = 2;
    const int current = m_nCurTab;
    for (int tab : {0, 2, 3}) {
        m_nCurTab = tab;
        SearchTabAgain(tab);
    }
    m_nCurTab = current;
    if (m_anCount[m_nCurTab] <= 0)
        for (int tab : {0, 2, 3})
            if (m_anCount[tab] > 0) {
                m_nCurTab = m_nViewState = tab;
                break;
            }
    RecountTab(m_nCurTab, m_bMyZone || (parse && parse[CMenuSearchUnityInput::PARSE_AREA]) ? 1 : 0);
    UpdateHeaderFlags();
    UpdateHeaderButtons();
    Redraw();
    if (!m_bBusy)
        ShowTabs(1, 1);
    if (m_anCount[m_nCurTab] > 0) {
        FocusRow(0);
        g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
        m_MapPreview.ShowInfo();
    }
    m_bResearch = 0;
}

// ---- Results of the filter menus ----

void CMenuSearchUnity::SearchTabAgain(int tab)
{
    BeginFrameWait();
    if (!m_bRegionFilter)
        ApplyMyZoneRegions(tab);
    if (m_nViewState != 3 || m_bResearch)
        m_aRows[tab].clear();
    RunTabSearch(tab);
    EndFrameWait();
}

void CMenuSearchUnity::TakeRegionFilter(const RegionRecord& record)
{
    const int tab = m_nCurTab;
    m_aRegion[tab] = record;
    m_anFocus[tab] = 0;
    char16_t* name = tab == 1 ? m_szTelProvince : m_aszRegionName[tab];
    DWORD& code = tab == 1 ? m_dwTelCode : m_adwRegionCode[tab];
    if (!m_bFilterMode && tab == 1 && record.dwCode[1] == 0 && record.dwCode[2] == 0) {
        // A province alone for the telephone tab: the telephone province of the profile.
        m_nSubMenu = SUB_NONE;
        char16_t province[kNameUnits] = {};
        const DWORD base = CModules::GetTelAreaAdminCode(TelPosition(), province, kNameUnits);
        if (base == code && !m_bMyZone) {
            m_aRegion[tab] = RegionRecord{};
        } else {
            m_bMyZone = 0;
            code = base;
            u16cpy(name, kNameUnits, province);
            m_aRegion[tab] = RegionRecord{};
            SearchTabAgain(tab);
        }
        m_aszRegionName[0][0] = 0;
        m_adwRegionCode[0] = 0;
        RecountTab(0, 0);
        using In = CMenuSearchUnityInput;
        const DWORD* parse = m_pInput ? m_pInput->m_anParse : nullptr;
        if (parse && !parse[In::PARSE_ADDRESS] && !parse[In::PARSE_STATION] && !parse[In::PARSE_LOT] &&
            !parse[In::PARSE_AREA]) {
            m_aszRegionName[3][0] = 0;
            m_adwRegionCode[3] = 0;
            RecountTab(3, 0);
        }
        return;
    }
    m_bMyZone = 0;
    if (m_pInput)
        m_pInput->m_bMyZone = 0;
    if (record.dwCode[0] == 0) {
        u16cpy(name, kNameUnits, record.szName[0]);
        code = 0;
        SearchTabAgain(tab);
    } else {
        const int level = DeepestLevel(record);
        if (level >= 0 && record.dwCode[level] != code) {
            u16cpy(name, kNameUnits, record.szName[level]);
            code = record.dwCode[level];
            SearchTabAgain(tab);
        }
    }
    BeginFrameWait();
    PropagateFilter(0);
    EndFrameWait();
}

void CMenuSearchUnity::TakeGenreFilter(const GenreFilterRecord& record)
{
    const int tab = m_nCurTab;
    m_aGenre[tab] = record;
    m_anFocus[tab] = 0;
    int level = 2;
    while (level >= 0 && !record.szName[level][0])
        --level;
    if (level >= 0) {
        // "전체" under a level means that level; at the top it means no genre at all.
        const bool whole = u16cmp(record.szName[level], kWholeLevel) == 0;
        const int chosen = whole ? level - 1 : level;
        const DWORD code = chosen >= 0 ? record.dwCode[chosen] : 0;
        if (code != m_adwGenreCode[tab]) {
            u16cpy(m_aszGenreName[tab], kNameUnits, chosen >= 0 ? record.szName[chosen] : kAllGenres);
            m_adwGenreCode[tab] = code;
        }
    } else if (m_adwGenreCode[tab]) {
        m_adwGenreCode[tab] = 0;
        u16cpy(m_aszGenreName[tab], kNameUnits, kAllGenres);
    }
    SearchTabAgain(tab);
    BeginFrameWait();
    PropagateFilter(1);
    EndFrameWait();
}
