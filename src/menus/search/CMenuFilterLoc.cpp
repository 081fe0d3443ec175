#include "menus/search/CMenuFilterLoc.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "base/AddressRecords.h"
#include "base/DebugLog.h"
#include "menus/search/AddressProvinces.h"
#include "menus/search/CMenuSearchTheme.h"
#include "menus/search/CMenuSearchUnity.h"
#include "menus/search/OwnSceneText.h"
#include "menus/settings/CMenuOptionEtc.h"
#include "modules/CModules.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr DWORD kFilterLocProvinceUnit = 1000000;
// The smallest value Enter takes as the address of the calling screen.
constexpr LPARAM kFilterLocSmallestPointer = 0x10000;
constexpr int kUnityPhoneTab = 1;

DWORD ProvinceNumber(DWORD code) { return code / kFilterLocProvinceUnit; }
DWORD DistrictNumber(DWORD code) { return code / 1000 % 1000; }

// The texts the screen draws over its faces.
constexpr COLORREF kFilterLocDark = 0x313131, kFilterLocKeyText = 0x1B1B1B, kFilterLocWhite = 0xFFFFFF,
                   kFilterLocGrey = 0xAEAEAE;
constexpr OwnTextLook kFilterLocTextLooks[] = {
    {0, 1, 1, kFilterLocDark, kFilterLocDark, kFilterLocDark, 26, 16},   // the guide line
    {0, 20, 20, kFilterLocWhite, 0, kFilterLocGrey, 23, 17},             // the whole country
    {0, 3, 19, kFilterLocDark, kFilterLocDark, kFilterLocGrey, 28, 17},  // the provinces
    {1, 17, 17, kFilterLocWhite, 0, kFilterLocGrey, 23, 17},             // the whole country
    {1, 1, 16, kFilterLocKeyText, 0, kFilterLocGrey, 28, 17},            // the initial filters
    {4, 0, 5, kFilterLocWhite, kFilterLocWhite, kFilterLocGrey, 22, 17}, // the breadcrumb
    {2, 0, 11, kFilterLocDark, kFilterLocDark, kFilterLocGrey, 24, 36},  // the list's rows: one line, from the left
};
constexpr int kRowInset = 15;

} // namespace

CMenuFilterLoc::CMenuFilterLoc()
{
    m_nMenuId = MENUID_FILTER_LOC;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = GROUP_TITLE;
    m_List.SetRowsPerPage(kRows);
}

ISearch* CMenuFilterLoc::Engine() const { return g_Modules.Search(); }
DWORD CMenuFilterLoc::Db() const { return g_Modules.m_hAddressDb; }

CMenuSearchTheme* CMenuFilterLoc::Theme() const
{
    return m_dwCallerId == MENUID_SEARCH_THEME ? dynamic_cast<CMenuSearchTheme*>(m_pCaller) : nullptr;
}

bool CMenuFilterLoc::IsSejongDong(DWORD code, const char16_t* name)
{
    if (!name || !name[0] || ProvinceNumber(code) != kSejongProvince)
        return false;
    return name[u16len(name) - 1] == u'동';
}

// ---- Entry ----

void CMenuFilterLoc::CreateWidgets()
{
    m_nProvinces = 0;
    for (Province& p : m_aProvince)
        p = Province{};
    const std::vector<AdminLevelRecord> records = ReadProvinces(Engine(), Db());
    if (!records.empty()) {
        m_nProvinces = std::min(static_cast<int>(records.size()), kProvinces);
        for (int i = 0; i < m_nProvinces; ++i) {
            const AdminLevelRecord& r = records[static_cast<std::size_t>(i)];
            m_aProvince[i].code = RegionCode(r.dwUpper, r.dwLower);
            u16cpy(m_aProvince[i].szName, std::size(m_aProvince[i].szName), r.szName);
        }
    }
    for (int i = 0; i < kProvinces; ++i) {
        g_MugStage.SetObjectText(m_szScene, GROUP_PROVINCES, 3 + i, m_aProvince[i].szName);
        g_MugStage.SetObjectEnable(m_szScene, GROUP_PROVINCES, 3 + i, i < m_nProvinces ? TRUE : FALSE);
    }
}

void CMenuFilterLoc::Enter(LPARAM param)
{
    // The scene is loaded when it is shown: the province buttons are written after.
    MenuBase::Enter(param);
    CreateWidgets();
    SetListHeader(u"지역선택", u"", u"", u"");
    m_pCaller = nullptr;
    m_dwCallerId = 0;
    std::fill(std::begin(m_adwFilter), std::end(m_adwFilter), 0);
    m_Items.clear();
    m_nTop = 0;
    m_Region = RegionRecord{};
    // A small value is never the address of a screen.
    if (param >= kFilterLocSmallestPointer) {
        m_pCaller = reinterpret_cast<MenuBase*>(param);
        m_dwCallerId = static_cast<DWORD>(m_pCaller->GetMenuId());
    }
    CMenuSearchTheme* theme = Theme();
    if (auto* unity = m_dwCallerId == MENUID_SEARCH_UNITY ? dynamic_cast<CMenuSearchUnity*>(m_pCaller) : nullptr) {
        if (unity->m_nCurTab >= 0 && unity->m_nCurTab < CMenuSearchUnity::kTabs)
            m_Region = unity->m_aRegion[unity->m_nCurTab];
    } else if (theme) {
        m_Region = theme->m_Region;
        SetListHeader(u"검색", u"테마검색", u"지역선택", u"");
        // The theme's levels end at its mark; the region levels follow it.
        if (theme->m_nMark < 0)
            theme->m_nMark = theme->m_nPathTop;
        ResetOwnPath();
    } else if (auto* etc = m_dwCallerId == MENUID_OPTION_ETC ? dynamic_cast<CMenuOptionEtc*>(m_pCaller) : nullptr) {
        m_Region = etc->m_Editing;
        if (static_cast<std::int32_t>(m_Region.dwCode[0]) == -1)
            m_Region.dwCode[0] = 0;
        ResetOwnPath();
        PushRegionPath(0, u"");
        for (int level = 0; level < RegionRecord::kLevels && m_Region.dwCode[level] != 0; ++level)
            PushRegionPath(static_cast<DWORD>(level + 1), m_Region.szName[level]);
    }
    if (m_Region.dwCode[0] != 0) {
        // A record without a district (none chosen, or "전체") opens at the district list.
        m_dwLevel = m_Region.szName[1][0] == 0 || u16cmp(m_Region.szName[1], kWhole) == 0 ? 1 : 2;
        if (m_nDepth < 0) {
            if (theme) {
                theme->UnwindPathToMark();
                theme->m_nMark = theme->m_nPathTop;
            }
            PushRegionPath(0, u"");
            PushRegionPath(1, m_Region.szName[0]);
            if (m_dwLevel == 2)
                PushRegionPath(2, m_Region.szName[1]);
        }
        for (DWORD level = m_dwLevel; level < static_cast<DWORD>(RegionRecord::kLevels); ++level)
            SetLevelField(static_cast<int>(level), 0, u"");
        GoToRegionLevel(static_cast<int>(m_dwLevel));
        UpdateInitialButtons();
    } else {
        m_dwLevel = 0;
        UpdateView();
        ClearRegionPath();
        if (theme) {
            theme->m_nMark = theme->m_nPathTop;
        }
        PushRegionPath(0, u"");
        ShowRegionPath();
        m_Region = RegionRecord{};
    }
    DebugLog(u"{MenuFilterLoc} enter caller %u level %u\n", m_dwCallerId, m_dwLevel);
}

// ---- The view ----

void CMenuFilterLoc::UpdateView()
{
    for (int g = GROUP_PROVINCES; g <= GROUP_PAGES; ++g)
        g_MugStage.SetGroupVisible(m_szScene, g, FALSE);
    if (m_dwLevel == 0) {
        g_MugStage.SetGroupVisible(m_szScene, GROUP_PROVINCES, TRUE);
        g_MugStage.SetObjectVisible(m_szScene, GROUP_PROVINCES, 1, Theme() ? FALSE : TRUE);
    } else {
        for (int g = GROUP_INITIALS; g <= GROUP_PAGES; ++g)
            g_MugStage.SetGroupVisible(m_szScene, g, TRUE);
    }
    Redraw();
}

void CMenuFilterLoc::UpdateInitialButtons()
{
    if (m_dwLevel < 1 || m_dwLevel > 2 || !Engine())
        return;
    DWORD table[kAddrInitials] = {};
    Engine()->AddrGetInitialTable(Db(), table);
    g_MugStage.SetObjectRangeEnable(m_szScene, GROUP_INITIALS, 1, kAddrInitials, FALSE);
    for (int k = 0; k < kAddrInitials; ++k)
        if (k == 0 || (table[k] >> 16) != 0)
            g_MugStage.SetObjectEnable(m_szScene, GROUP_INITIALS, k + 1, TRUE);
}

// ---- The list ----

void CMenuFilterLoc::FillRegionList()
{
    m_Items.clear();
    m_nTop = 0;
    ISearch* s = Engine();
    if (s) {
        const BYTE filter = static_cast<BYTE>(m_adwFilter[m_dwLevel]);
        s->AddrSetInitialFilter(Db(), filter);
        const int count = static_cast<int>(s->AddrGetLevelCount(Db()) & 0xFFFF);
        if (filter == 0)
            m_Items.push_back({kWhole, 0});
        s->AddrMoveFirst(Db());
        for (int i = 0; i < count; ++i) {
            AdminLevelRecord r{};
            r.byArea = 1;
            if (!s->AddrReadItem(Db(), &r))
                break;
            m_Items.push_back({r.szName, RegionCode(r.dwUpper, r.dwLower)});
            s->AddrMoveNext(Db());
        }
    }
    DebugLog(u"{MenuFilterLoc} list %u count %d\n", m_dwLevel, static_cast<int>(m_Items.size()));
    FillRegionRows();
}

void CMenuFilterLoc::FillRegionRows()
{
    const int count = static_cast<int>(m_Items.size());
    m_List.ResetContent();
    for (const Item& item : m_Items)
        m_List.AddItem(item.text.c_str(), item.code);
    BindList(&m_List, GROUP_LIST, GROUP_PAGES, kThumbObject, count);
    if (m_nTop > 0)
        g_MugStage.SetListTopIndex(m_szScene, GROUP_LIST, m_nTop);
    const int rows = std::max(0, std::min(kRows, count - m_nTop));
    MugListRowDesc desc;
    desc.textCount = 1;
    desc.group = GROUP_LIST;
    u16cpy(desc.scene, std::size(desc.scene), m_szScene);
    for (int r = 0; r < rows; ++r) {
        const char16_t* texts[1] = {m_Items[static_cast<std::size_t>(m_nTop + r)].text.c_str()};
        MugListRowRecord record;
        record.row = r;
        SetListRow(&desc, texts, &record, 0);
    }
    ClearListRows(m_szScene, GROUP_LIST, rows);
    ShowBoundListPage(GROUP_LIST, kPageTextObject);
    Redraw();
}

// ---- The engine's cursor ----

bool CMenuFilterLoc::SelectRegion(DWORD code, bool refill)
{
    ISearch* s = Engine();
    if (!s)
        return false;
    bool ok = false;
    if (m_dwLevel == 1) {
        s->AddrGoRoot(Db());
        s->AddrEnterByIndex(Db(), 0);
        ok = s->AddrEnterByNumber(Db(), ProvinceNumber(code)) != 0;
    } else if (m_dwLevel == 2) {
        ok = s->AddrEnterByNumber(Db(), DistrictNumber(code)) != 0;
    }
    if (ok && refill)
        FillRegionList();
    return ok;
}

void CMenuFilterLoc::GoToRegionLevel(int depth)
{
    m_dwLevel = PopRegionPathTo(depth);
    ISearch* s = Engine();
    if (s) {
        s->AddrGoRoot(Db());
        s->AddrEnterByIndex(Db(), 0);
        if (m_dwLevel >= 1)
            s->AddrEnterByNumber(Db(), ProvinceNumber(m_Region.dwCode[0]));
        if (m_dwLevel == 2)
            s->AddrEnterByNumber(Db(), DistrictNumber(m_Region.dwCode[1]));
    }
    UpdateView();
    ShowRegionPath();
    if (m_dwLevel >= 1)
        UpdateInitialButtons();
    std::fill(std::begin(m_adwFilter), std::end(m_adwFilter), 0);
    if (m_dwLevel >= 1)
        FillRegionList();
}

// ---- The path ----

void CMenuFilterLoc::PushRegionPath(DWORD level, const char16_t* name)
{
    if (m_nDepth + 1 >= kPathEntries) {
        DebugLog(u"{MenuFilterLoc} path full at %d\n", m_nDepth);
        return;
    }
    ++m_nDepth;
    u16cpy(m_aPath[m_nDepth].szName, kPathUnits, name ? name : u"");
    m_aPath[m_nDepth].level = level;
    if (CMenuSearchTheme* theme = Theme(); theme && level != 0)
        theme->PushPath(level, name ? name : u"");
}

void CMenuFilterLoc::PopRegionPath()
{
    if (m_nDepth < 0)
        return;
    m_aPath[m_nDepth] = PathEntry{};
    --m_nDepth;
    m_dwLevel = m_nDepth >= 0 ? m_aPath[m_nDepth].level : 0;
    if (CMenuSearchTheme* theme = Theme())
        theme->PopPath();
}

DWORD CMenuFilterLoc::PopRegionPathTo(int depth)
{
    while (m_nDepth > depth && m_nDepth >= 0) {
        m_aPath[m_nDepth] = PathEntry{};
        --m_nDepth;
    }
    return m_nDepth >= 0 ? m_aPath[m_nDepth].level : 0;
}

void CMenuFilterLoc::ResetOwnPath()
{
    for (PathEntry& e : m_aPath)
        e = PathEntry{};
    m_nDepth = -1;
}

void CMenuFilterLoc::ClearRegionPath()
{
    ResetOwnPath();
    if (CMenuSearchTheme* theme = Theme())
        theme->UnwindPathToMark();
}

std::vector<std::u16string> CMenuFilterLoc::CrumbTexts() const
{
    std::vector<std::u16string> out;
    if (const CMenuSearchTheme* theme = Theme()) {
        for (int i = 1; i <= theme->m_nPathTop; ++i)
            if (theme->m_aPath[i].szLabel[0])
                out.emplace_back(theme->m_aPath[i].szLabel);
    } else if (m_nDepth >= 1) {
        for (int i = 1; i <= m_nDepth; ++i)
            if (m_aPath[i].szName[0])
                out.emplace_back(m_aPath[i].szName);
    }
    return out;
}

void CMenuFilterLoc::ShowRegionPath()
{
    const std::vector<std::u16string> texts = CrumbTexts();
    for (int i = 0; i < kCrumbs; ++i) {
        const bool shown = i < static_cast<int>(texts.size());
        g_MugStage.SetObjectText(m_szScene, GROUP_CRUMBS, i, shown ? texts[static_cast<std::size_t>(i)].c_str() : u"");
        g_MugStage.SetObjectVisible(m_szScene, GROUP_CRUMBS, i, shown ? TRUE : FALSE);
    }
    g_MugStage.SetGroupVisible(m_szScene, GROUP_CRUMBS, texts.empty() ? FALSE : TRUE);
}

// ---- Choices ----

void CMenuFilterLoc::SetLevelField(int level, DWORD code, const char16_t* name)
{
    m_Region.dwCode[level] = code;
    u16cpy(m_Region.szName[level], RegionRecord::kNameUnits, name);
}

void CMenuFilterLoc::ChooseProvince(int k)
{
    if (k < 0 || k >= m_nProvinces)
        return;
    SetLevelField(0, m_aProvince[k].code, m_aProvince[k].szName);
    m_dwLevel = 1;
    PushRegionPath(1, m_aProvince[k].szName);
    SelectRegion(m_aProvince[k].code, false);
    ShowRegionPath();
    UpdateInitialButtons();
    UpdateView();
    SelectRegion(m_aProvince[k].code, true);
}

void CMenuFilterLoc::ChooseRow(int row)
{
    const int index = m_nTop + row;
    if (row < 0 || row >= kRows || index >= static_cast<int>(m_Items.size()) || m_dwLevel < 1 || m_dwLevel > 2)
        return;
    const Item item = m_Items[static_cast<std::size_t>(index)];
    const bool whole = item.text == kWhole;
    SetLevelField(static_cast<int>(m_dwLevel), item.code, item.text.c_str());
    if (m_dwLevel == 1 && !whole && !IsSejongDong(item.code, item.text.c_str())) {
        m_dwLevel = 2;
        PushRegionPath(2, item.text.c_str());
        UpdateView();
        SelectRegion(item.code, true);
        ShowRegionPath();
        UpdateInitialButtons();
        return;
    }
    if (!whole)
        PushRegionPath(m_dwLevel + 1, item.text.c_str());
    if (m_dwLevel == 1)
        SetLevelField(2, item.code, item.text.c_str());
    PostResult(&m_Region);
}

void CMenuFilterLoc::PostResult(const RegionRecord* record)
{
    if (record)
        DebugLog(u"{MenuFilterLoc} result %u %u %u\n", record->dwCode[0], record->dwCode[1], record->dwCode[2]);
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), reinterpret_cast<LPARAM>(record));
}

void CMenuFilterLoc::Back()
{
    if (m_dwLevel == 0) {
        ClearRegionPath();
        PostResult(nullptr);
        return;
    }
    PopRegionPath();
    UpdateView();
    ISearch* s = Engine();
    if (m_dwLevel == 0) {
        if (s)
            s->AddrGoUp(Db());
        SetLevelField(0, 0, u"");
        std::fill(std::begin(m_adwFilter), std::end(m_adwFilter), 0);
        ShowRegionPath();
    } else {
        SetLevelField(1, 0, u"");
        if (s)
            s->AddrGoUp(Db());
        ShowRegionPath();
        UpdateInitialButtons();
        FillRegionList();
    }
}

void CMenuFilterLoc::Clear()
{
    m_dwLevel = 0;
    ClearRegionPath();
    auto* unity = m_dwCallerId == MENUID_SEARCH_UNITY ? dynamic_cast<CMenuSearchUnity*>(m_pCaller) : nullptr;
    if (unity && unity->m_nCurTab == kUnityPhoneTab) {
        // The telephone tab keeps its province; its results go back to the telephone province.
        SetLevelField(1, 0, u"");
        SetLevelField(2, 0, u"");
        unity->m_bFilterMode = 0;
    } else {
        m_Region = RegionRecord{};
    }
    PostResult(&m_Region);
}

void CMenuFilterLoc::Crumb(int item)
{
    CMenuSearchTheme* theme = Theme();
    if (!theme) {
        GoToRegionLevel(item);
        return;
    }
    const int mark = theme->m_nMark;
    if (item < mark) {
        theme->m_nReturnLevel = item;
        PostResult(nullptr);
        return;
    }
    theme->PopPathTo(item);
    GoToRegionLevel(item - mark);
}

int CMenuFilterLoc::WidgetEvent(int index, int param, int group)
{
    MenuBase::WidgetEvent(index, param, group);
    switch (group) {
    case EV_FRAME:
        if (index == 0)
            Back();
        else if (index == 1)
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0);
        else if (index == 2)
            GoMenu(MENUID_MAIN, 0);
        else if (index == 3)
            GoMenu(MENUID_SEARCH_MAIN, 0);
        return 0;
    case EV_PROVINCE:
        ChooseProvince(index);
        return 0;
    case EV_LIST:
        if (!IsPageEvent(index)) {
            ChooseRow(index);
        } else if (const int top = PageBoundList(GROUP_LIST, index, param); top >= 0) {
            m_nTop = top;
            FillRegionRows();
        }
        return 0;
    case EV_CLEAR:
        Clear();
        return 0;
    case EV_INITIAL:
        if (m_dwLevel >= 1 && m_dwLevel <= 2 && index >= 0 && index < kAddrInitials) {
            m_adwFilter[m_dwLevel] = static_cast<DWORD>(index);
            UpdateInitialButtons();
            FillRegionList();
        }
        return 0;
    case EV_CRUMB:
        Crumb(index);
        return 0;
    default:
        return 0;
    }
}

void CMenuFilterLoc::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                  int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                  DWORD state, int reserved)
{
    const OwnTextLook* look = IsOwnSceneText(scene, m_szScene, text)
                                  ? FindOwnTextLook(kFilterLocTextLooks, std::size(kFilterLocTextLooks), group, object)
                                  : nullptr;
    // The list's rows are the screen's own to draw; the base painter draws every other item first.
    if (group != GROUP_LIST || !scene || u16cmp(scene, m_szScene) != 0)
        MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    const int inset = group == GROUP_LIST ? kRowInset : 0;
    if (look)
        DrawOwnText(*look, look->size, text, RECT{left + inset, top, right, bottom}, state);
}
