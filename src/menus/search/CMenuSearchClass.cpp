#include "menus/search/CMenuSearchClass.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "menus/search/AddressProvinces.h"
#include "menus/search/CMenuFilterLoc.h"
#include "modules/CModules.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr DWORD kClassUserDataMask = 0x7CFF;
constexpr int kClassHeading = 1, kIndexButton = 10, kFirstTop = 2;
constexpr int kFirstInitial = 1, kIndexHeading = 17, kSearchButton = 18;
constexpr int kFirstProvince = 2, kNationButton = 19;
constexpr int kClassPrevPage = 1, kClassNextPage = 2;

ISearch* ClassEngine() { return g_Modules.Search(); }
DWORD ClassPoi() { return g_Modules.m_hPoiDb; }
DWORD Lots() { return g_Modules.m_hAddressDb; }

std::u16string NameOf(const char16_t* name, std::size_t units) { return {name, u16nlen(name, units)}; }

} // namespace

CMenuSearchClass::CMenuSearchClass()
{
    m_nMenuId = MENUID_SEARCH_CLASS;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = G_TITLE;
}

std::u16string CMenuSearchClass::CountText(DWORD count)
{
    const std::string digits = std::to_string(count);
    std::u16string text = u"(";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += u',';
        text += static_cast<char16_t>(digits[i]);
    }
    return text + u")";
}

void CMenuSearchClass::SetTitle() { SetListHeader(u"검색", m_bAround ? u"주변검색" : u"업종검색", u"", u""); }

DWORD CMenuSearchClass::AreaCode() const
{
    const int level = m_nDepth >= 0 ? m_Crumbs[m_nDepth].level : 0;
    return level >= LV_DISTRICT && level <= LV_AREA ? m_adwCode[level] : 0;
}

// ---- Breadcrumb ----

void CMenuSearchClass::PushCrumb(int level, const char16_t* name)
{
    if (m_nDepth + 1 >= kCrumbs) {
        DebugLog(u"{MenuSearchClass} breadcrumb full at level %d\n", level);
        return;
    }
    ++m_nDepth;
    u16cpy(m_Crumbs[m_nDepth].szName, kNameUnits, name ? name : u"");
    m_Crumbs[m_nDepth].level = level;
}

void CMenuSearchClass::PopCrumb()
{
    if (m_nDepth >= 0)
        m_Crumbs[m_nDepth--] = Crumb{};
    m_nLevel = m_nDepth >= 0 ? m_Crumbs[m_nDepth].level : 0;
}

void CMenuSearchClass::FillCrumbList()
{
    std::vector<int> shown;
    const int first = m_nMode == 1 ? 2 : 1;
    for (int e = first; e <= m_nDepth && e < kCrumbs && m_Crumbs[e].szName[0]; ++e)
        if (u16cmp(m_Crumbs[e].szName, kWhole) != 0)
            shown.push_back(e);
    // Scrolled to its end: the last names when there are more than the slots.
    const std::size_t skip = shown.size() > kCrumbSlots ? shown.size() - kCrumbSlots : 0;
    for (int slot = 0; slot < kCrumbSlots; ++slot) {
        const std::size_t i = skip + static_cast<std::size_t>(slot);
        g_MugStage.SetObjectText(m_szScene, G_CRUMBS, slot, i < shown.size() ? m_Crumbs[shown[i]].szName : u"");
        g_MugStage.SetObjectVisible(m_szScene, G_CRUMBS, slot, i < shown.size() ? TRUE : FALSE);
    }
    g_MugStage.SetGroupVisible(m_szScene, G_CRUMBS, shown.empty() ? FALSE : TRUE);
}

void CMenuSearchClass::RefreshCrumbs(int kind)
{
    FillCrumbList();
    if (kind == 0 || kind == 2)
        ShowInitials();
}

void CMenuSearchClass::ShowInitials()
{
    ISearch* s = ClassEngine();
    DWORD table[kAddrInitials] = {};
    if (m_nLevel == LV_DETAIL && m_nMode == 1) {
        if (!s || !s->PoiGetCategoryInitialTable(ClassPoi(), table))
            return;
    } else if (m_nLevel == LV_DISTRICT || m_nLevel == LV_TOWN) {
        // An area not entered has no names below it: "전체" alone.
        if (m_bAreaEntered && (!s || !s->AddrGetInitialTable(Lots(), table)))
            return;
    } else {
        return;
    }
    for (int k = 0; k < kAddrInitials; ++k) {
        const BOOL on = k == 0 || (table[k] >> 16) != 0;
        g_MugStage.SetObjectEnable(m_szScene, G_INITIALS, kFirstInitial + k, on);
        g_MugStage.SetObjectCheck(m_szScene, G_INITIALS, kFirstInitial + k,
                                  static_cast<DWORD>(k) == m_adwFilter[m_nLevel] ? TRUE : FALSE);
    }
}

// ---- Lists ----

void CMenuSearchClass::LoadTopCategories()
{
    ISearch* s = ClassEngine();
    const int n = s ? s->PoiGetTopCategoryCount(ClassPoi()) : 0;
    if (n > 1) {
        std::vector<PoiCategoryEntry> records(static_cast<std::size_t>(n));
        const int got = std::min(n, s->PoiGetTopCategories(ClassPoi(), records.data(), n));
        // The last record closes the engine's list; the table holds eight of the others.
        int take = got - 1;
        if (take > kTopButtons) {
            DebugLog(u"{MenuSearchClass} %d top categories, %d kept\n", take, kTopButtons);
            take = kTopButtons;
        }
        for (int i = 0; i < take; ++i) {
            const PoiCategoryEntry& r = records[static_cast<std::size_t>(i)];
            if (!r.byShown)
                continue;
            u16cpy(m_Tops[i].szName, std::size(m_Tops[i].szName), NameOf(r.szName, std::size(r.szName)).c_str());
            m_Tops[i].dwCode = r.dwCode;
        }
    }
    for (int i = 0; i < kTopButtons; ++i) {
        g_MugStage.SetObjectText(m_szScene, G_TOPS, kFirstTop + i, m_Tops[i].szName);
        g_MugStage.SetObjectVisible(m_szScene, G_TOPS, kFirstTop + i, m_Tops[i].dwCode ? TRUE : FALSE);
    }
}

void CMenuSearchClass::FillProvinces()
{
    m_Provinces.clear();
    for (const AdminLevelRecord& r : ReadProvinces(ClassEngine(), Lots())) {
        const char16_t* name = m_nMode == 0 && r.szSecondName[0] ? r.szSecondName : r.szName;
        m_Provinces.push_back({r.dwUpper * 1000, NameOf(name, std::size(r.szName)), u""});
    }
    if (m_Provinces.size() > static_cast<std::size_t>(kProvinces)) {
        DebugLog(u"{MenuSearchClass} %d provinces, %d shown\n", static_cast<int>(m_Provinces.size()), kProvinces);
        m_Provinces.resize(kProvinces);
    }
    for (int i = 0; i < kProvinces; ++i) {
        const bool present = i < static_cast<int>(m_Provinces.size());
        g_MugStage.SetObjectText(m_szScene, G_PROVINCES, kFirstProvince + i,
                                 present ? m_Provinces[static_cast<std::size_t>(i)].name.c_str() : u"");
        g_MugStage.SetObjectVisible(m_szScene, G_PROVINCES, kFirstProvince + i, present ? TRUE : FALSE);
    }
}

void CMenuSearchClass::FillAreaLevel()
{
    ISearch* s = ClassEngine();
    if (!s)
        return;
    const BYTE filter = static_cast<BYTE>(m_adwFilter[m_nLevel]);
    if (!m_bAreaEntered) {
        // The cursor still lists the level above: the whole of the chosen area is all there is.
        if (filter == 0)
            m_Items.push_back({0, kWhole, u""});
        return;
    }
    s->AddrSetInitialFilter(Lots(), filter);
    // Counted in 16 bits: a level of more than 255 items is listed whole.
    const int n = static_cast<int>(s->AddrGetLevelCount(Lots()) & 0xFFFF);
    if (filter == 0)
        m_Items.push_back({0, kWhole, u""});
    s->AddrMoveFirst(Lots());
    for (int i = 0; i < n; ++i) {
        AdminLevelRecord r{};
        r.byArea = 1;
        if (!s->AddrReadItem(Lots(), &r))
            break;
        const DWORD data = m_nLevel == LV_DISTRICT ? r.dwUpper * 1000 : r.dwUpper * 1000 + r.dwLower / 100;
        m_Items.push_back({data, NameOf(r.szName, std::size(r.szName)), u""});
        s->AddrMoveNext(Lots());
    }
}

void CMenuSearchClass::FillLevelList()
{
    if (m_nLevel == LV_TOP) {
        LoadTopCategories();
        return;
    }
    m_Items.clear();
    m_nTop = 0;
    m_nItemCount = 0;
    SetFocusListObject(m_szScene, OnLines() ? G_LINES : G_ROWS, -1);
    ISearch* s = ClassEngine();
    if (m_nLevel == LV_PROVINCE) {
        FillProvinces();
        m_nItemCount = static_cast<int>(m_Provinces.size());
    } else if (m_nLevel == LV_DETAIL && m_nMode == 1) {
        m_nIndexCount =
            s ? s->PoiSetCategoryInitialFilter(ClassPoi(), static_cast<BYTE>(m_adwFilter[LV_DETAIL])) & 0xFFFF : 0;
        m_nItemCount = m_nIndexCount;
    } else if (m_nLevel == LV_SUB || m_nLevel == LV_DETAIL) {
        const DWORD parent = m_adwCode[m_nLevel];
        const int n = !s ? 0 : m_nLevel == LV_SUB ? s->PoiGetSubCategoryCount(ClassPoi(), parent)
                                                  : s->PoiGetDetailCategoryCount(ClassPoi(), parent);
        if (n > 0) {
            std::vector<PoiCategoryEntry> records(static_cast<std::size_t>(n));
            const int got = m_nLevel == LV_SUB ? s->PoiGetSubCategories(ClassPoi(), records.data(), n, parent)
                                               : s->PoiGetDetailCategories(ClassPoi(), records.data(), n, parent);
            for (int i = 0; i < std::min(got, n); ++i) {
                const PoiCategoryEntry& r = records[static_cast<std::size_t>(i)];
                if (r.byShown)
                    m_Items.push_back({r.dwCode, NameOf(r.szName, std::size(r.szName)), CountText(r.dwPlaces)});
            }
        }
        m_nItemCount = static_cast<int>(m_Items.size());
    } else if (m_nLevel == LV_DISTRICT || m_nLevel == LV_TOWN) {
        FillAreaLevel();
        m_nItemCount = static_cast<int>(m_Items.size());
    }
    DebugLog(u"{MenuSearchClass} level %d mode %d count %d\n", m_nLevel, m_nMode, m_nItemCount);
    ShowLevelRows();
}

void CMenuSearchClass::ShowLevelRows()
{
    if (m_nLevel == LV_TOP || m_nLevel == LV_PROVINCE || m_nLevel > LV_TOWN)
        return;
    const bool index = m_nLevel == LV_DETAIL && m_nMode == 1;
    if (index) {
        // The name index's page is read from the engine.
        m_Items.clear();
        ISearch* s = ClassEngine();
        if (s &&
            (m_nTop == 0 ? s->PoiRewindIndexedCategory(ClassPoi()) : s->PoiSeekIndexedCategory(ClassPoi(), m_nTop))) {
            for (int row = 0; row < kRowsPerPage; ++row) {
                PoiCategoryEntry e{};
                if (!s->PoiReadIndexedCategory(ClassPoi(), &e))
                    break;
                m_Items.push_back({e.dwCode, NameOf(e.szName, std::size(e.szName)), u""});
                if (!s->PoiNextIndexedCategory(ClassPoi()))
                    break;
            }
        }
    }
    const int group = OnLines() ? G_LINES : G_ROWS;
    const int first = index ? 0 : m_nTop;
    const int rows = std::max(0, std::min(kRowsPerPage, static_cast<int>(m_Items.size()) - first));
    MugListRowDesc desc;
    desc.textCount = OnLines() ? 1 : 2;
    desc.group = group;
    u16cpy(desc.scene, std::size(desc.scene), m_szScene);
    for (int row = 0; row < rows; ++row) {
        const Item& item = m_Items[static_cast<std::size_t>(first + row)];
        const char16_t* texts[2] = {item.name.c_str(), item.count.c_str()};
        MugListRowRecord record;
        record.row = row;
        SetListRow(&desc, texts, &record, 0);
    }
    ClearListRows(m_szScene, group, rows);
    const int pages = OnLines() ? G_LINE_PAGES : G_PAGES;
    g_MugStage.SetObjectEnable(m_szScene, pages, kClassPrevPage, m_nTop > 0 ? TRUE : FALSE);
    g_MugStage.SetObjectEnable(m_szScene, pages, kClassNextPage, m_nTop + kRowsPerPage < m_nItemCount ? TRUE : FALSE);
}

void CMenuSearchClass::TurnPage(int top)
{
    if (top < 0 || top >= m_nItemCount || top == m_nTop)
        return;
    m_nTop = top - top % kRowsPerPage;
    if (m_nLevel == LV_DETAIL && m_nMode == 1 && ClassEngine())
        ClassEngine()->PoiSeekIndexedCategory(ClassPoi(), m_nTop);
    ShowLevelRows();
    Redraw();
}

// ---- Choosing ----

void CMenuSearchClass::ChooseTop(int button)
{
    if (button < 0 || button >= kTopButtons || !m_Tops[button].dwCode)
        return;
    SetTitle();
    m_nLevel = LV_SUB;
    m_adwCode[LV_SUB] = m_Tops[button].dwCode;
    PushCrumb(LV_SUB, m_Tops[button].szName);
    FillCrumbList();
    UpdateView();
    FillLevelList();
}

void CMenuSearchClass::ShowResults()
{
    if (m_bAround) {
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0);
        return;
    }
    DebugLog(u"{MenuSearchClass} results of %u in %u\n", ChosenCategory(), AreaCode());
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, static_cast<WORD>(MENUID_SEARCH_CLASS_RESULT)),
                reinterpret_cast<LPARAM>(this));
}

void CMenuSearchClass::ChooseItem(int row)
{
    if (m_nLevel == LV_TOP || m_nLevel >= LV_RESULTS || row < 0)
        return;
    const bool index = m_nLevel == LV_DETAIL && m_nMode == 1;
    const std::vector<Item>& items = m_nLevel == LV_PROVINCE ? m_Provinces : m_Items;
    const int at = m_nLevel == LV_PROVINCE || index ? row : m_nTop + row;
    if (at >= static_cast<int>(items.size()))
        return;
    const Item item = items[static_cast<std::size_t>(at)];
    if (m_nLevel == LV_SUB) {
        m_adwCode[LV_DETAIL] = item.dwData;
        u16cpy(m_szChosen, kNameUnits, item.name.c_str());
        m_nLevel = LV_DETAIL;
        PushCrumb(LV_DETAIL, m_szChosen);
        FillCrumbList();
        ShowInitials();
        UpdateView();
        FillLevelList();
        Redraw();
        return;
    }
    m_dwLastData = item.dwData;
    if (m_bAround) {
        if (HasUserAroundCategory(item.dwData)) {
            ShowMessage(0, 0, 3, 0, kAlreadyRegistered, 0);
            Redraw();
            return;
        }
        AddUserAroundCategory(item.dwData);
        ShowResults();
        return;
    }
    if ((m_nLevel == LV_DISTRICT || m_nLevel == LV_TOWN) && item.dwData == 0 && item.name == kWhole) {
        ShowResults(); // the whole of the parent area
        return;
    }
    if (m_nLevel >= LV_AREA) {
        ShowResults();
        return;
    }
    const int level = m_nLevel + 1;
    m_adwFilter[level] = 0;
    m_nLevel = level;
    u16cpy(m_szChosen, kNameUnits, item.name.c_str());
    m_adwCode[level] = item.dwData;
    if (level < LV_RESULTS)
        PushCrumb(level, m_szChosen);
    if (CMenuFilterLoc::IsSejongDong(m_adwCode[level], m_szChosen)) {
        ShowResults(); // a town of that province completes the area at once
        return;
    }
    if (level == LV_PROVINCE) {
        FillCrumbList();
        UpdateView();
        m_bListRefreshed = 1;
    } else if (level == LV_DISTRICT) {
        m_bAreaEntered = EnterArea(m_adwCode[level] / 1000000);
        if (m_bAreaEntered) {
            FillCrumbList();
            ShowInitials();
            m_bListRefreshed = 1;
        }
    } else if (level == LV_TOWN) {
        m_bAreaEntered = EnterArea(m_adwCode[level] / 1000 % 1000);
    }
    if (level < LV_AREA) {
        if (m_bListRefreshed)
            m_bListRefreshed = 0;
        else
            RefreshCrumbs(0);
        UpdateView();
        FillLevelList();
        ShowInitials();
        Redraw();
        return;
    }
    ShowResults();
}

void CMenuSearchClass::Back()
{
    if (m_nLevel == LV_TOP) {
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0);
        return;
    }
    PopCrumb();
    ISearch* s = ClassEngine();
    if (m_nMode == 1) {
        if (m_nLevel <= LV_SUB) {
            SetTitle();
            m_nMode = 0;
            m_nLevel = LV_TOP;
            FillCrumbList();
            UpdateView();
            FillLevelList();
            return;
        }
    }
    if (m_nLevel == LV_DISTRICT) {
        // Back from a town level: the cursor goes up from the district it entered (it stayed in
        // the province's list when the district had no lower level).
        if (m_bAreaEntered && s)
            s->AddrGoUp(Lots());
        m_bAreaEntered = true;
    } else if (m_nLevel < LV_DISTRICT) {
        m_bAreaEntered = true;
    }
    UpdateView();
    FillCrumbList();
    FillLevelList();
    ShowInitials();
    Redraw();
}

bool CMenuSearchClass::EnterArea(DWORD number)
{
    ISearch* s = ClassEngine();
    if (s && s->AddrEnterByNumber(Lots(), number))
        return true;
    DebugLog(u"{MenuSearchClass} the address data holds no areas below %s (%u): only %s is listed\n", m_szChosen,
             static_cast<unsigned>(number), kWhole);
    return false;
}

void CMenuSearchClass::DescendAddress()
{
    m_bAreaEntered = true;
    ISearch* s = ClassEngine();
    if (!s || m_nLevel < LV_PROVINCE || m_nLevel > LV_TOWN)
        return;
    s->AddrGoRoot(Lots());
    s->AddrEnterByIndex(Lots(), 0);
    const DWORD code = m_adwCode[m_nLevel];
    if (m_nLevel > LV_PROVINCE)
        m_bAreaEntered = EnterArea(code / 1000000);
    if (m_nLevel > LV_DISTRICT && m_bAreaEntered)
        m_bAreaEntered = EnterArea(code / 1000 % 1000);
}

void CMenuSearchClass::GoToCrumb(int index)
{
    // The index counts the names shown (FillCrumbList); it names the entry that shows it.
    const int first = m_nMode == 1 ? 2 : 1;
    int entry = -1;
    for (int e = first, shown = 0; e <= m_nDepth && m_Crumbs[e].szName[0]; ++e) {
        if (u16cmp(m_Crumbs[e].szName, kWhole) == 0)
            continue;
        if (shown++ == index) {
            entry = e;
            break;
        }
    }
    if (entry < 0)
        return;
    if (entry == LV_DETAIL && m_adwCode[LV_DETAIL] == m_adwCode[LV_PROVINCE] && entry + 1 <= m_nDepth)
        entry = LV_PROVINCE;
    while (m_nDepth > entry)
        m_Crumbs[m_nDepth--] = Crumb{};
    m_nLevel = m_Crumbs[m_nDepth].level;
    DescendAddress();
    FillCrumbList();
    ShowInitials();
    UpdateView();
    FillLevelList();
    Redraw();
}

// ---- Screen ----

void CMenuSearchClass::Enter(LPARAM parameter)
{
    OpenUserData(kClassUserDataMask);
    CreateWidgets();
    MenuBase::Enter(parameter);
    std::fill(std::begin(m_adwFilter), std::end(m_adwFilter), 0);
    std::fill(std::begin(m_adwCode), std::end(m_adwCode), 0);
    std::fill(std::begin(m_Crumbs), std::end(m_Crumbs), Crumb{});
    m_nMode = 0;
    m_dwLastData = 0xFFFFFFFF;
    m_nLevel = LV_TOP;
    m_nDepth = -1;
    m_bReturnJump = 0;
    m_bAreaEntered = true;
    m_bAround = parameter == kAroundChoice ? 1 : 0;
    SetTitle();
    PushCrumb(LV_TOP, u"");
    UpdateView();
    FillLevelList();
    FillCrumbList();
}

void CMenuSearchClass::OnReturn(LPARAM parameter)
{
    MenuBase::OnReturn(parameter);
    SetTitle();
    if (m_bReturnJump) {
        m_bReturnJump = 0;
        GoToCrumb(static_cast<int>(parameter));
    }
    if (m_nLevel > LV_TOP) {
        if (m_nLevel == LV_RESULTS)
            PopCrumb();
        if (m_nLevel == LV_AREA)
            PopCrumb();
        if (m_nLevel == LV_TOWN && CMenuFilterLoc::IsSejongDong(m_adwCode[LV_TOWN], m_szChosen))
            PopCrumb();
        DescendAddress();
        FillCrumbList();
        FillLevelList();
        ShowInitials();
    }
    UpdateView();
    Redraw();
}

void CMenuSearchClass::Leave()
{
    m_Items.clear();
    m_Provinces.clear();
    MenuBase::Leave();
    CloseUserData(kClassUserDataMask);
}

void CMenuSearchClass::UpdateView()
{
    g_MugStage.SetGroupRangeVisible(m_szScene, G_GROUND, G_RESULT_PAGES, FALSE);
    if (m_nLevel == LV_TOP) {
        g_MugStage.SetGroupVisible(m_szScene, G_TOPS, TRUE);
        g_MugStage.SetGroupVisible(m_szScene, G_CRUMBS, FALSE);
    } else if (m_nLevel == LV_SUB || m_nLevel == LV_DETAIL) {
        const int from = m_nMode == 0 ? G_TREE : G_INITIALS;
        g_MugStage.SetGroupRangeVisible(m_szScene, from, from + 2, TRUE);
        g_MugStage.SetObjectVisible(m_szScene, G_INITIALS, kIndexHeading, m_nMode == 1 ? TRUE : FALSE);
        g_MugStage.SetObjectVisible(m_szScene, G_INITIALS, kSearchButton, m_nMode == 0 ? TRUE : FALSE);
    } else if (m_nLevel == LV_PROVINCE) {
        g_MugStage.SetGroupVisible(m_szScene, G_PROVINCES, TRUE);
    } else if (m_nLevel == LV_DISTRICT || m_nLevel == LV_TOWN) {
        g_MugStage.SetGroupRangeVisible(m_szScene, G_INITIALS, G_LINE_PAGES, TRUE);
        g_MugStage.SetObjectVisible(m_szScene, G_INITIALS, kIndexHeading, FALSE);
        g_MugStage.SetObjectVisible(m_szScene, G_INITIALS, kSearchButton, TRUE);
    }
    g_MugStage.SetGroupVisible(m_szScene, G_TITLE, TRUE);
    Redraw();
}

int CMenuSearchClass::WidgetEvent(int index, int param, int group)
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
            GoMenu(MENUID_SEARCH_MAIN, 1005);
        break;
    case EV_INDEX:
        m_nMode = 1;
        m_nLevel = LV_DETAIL;
        m_adwCode[LV_DETAIL] = 0;
        PushCrumb(LV_DETAIL, u"");
        SetTitle();
        std::fill(std::begin(m_adwFilter), std::end(m_adwFilter), 0);
        FillCrumbList();
        ShowInitials();
        FillLevelList();
        UpdateView();
        break;
    case EV_TOP:
        ChooseTop(index);
        break;
    case EV_CRUMB:
        GoToCrumb(index);
        break;
    case EV_ROW:
    case EV_LINE:
    case EV_PROVINCE:
        if (index == EV_PAGE_UP)
            TurnPage(m_nTop - kRowsPerPage);
        else if (index == EV_PAGE_DOWN)
            TurnPage(m_nTop + kRowsPerPage);
        else if (index == EV_PAGE_NUMBER)
            TurnPage((param - 1) * kRowsPerPage);
        else
            ChooseItem(index);
        break;
    case EV_INITIAL:
        if (index >= 0 && index < kAddrInitials && m_nLevel > LV_TOP && m_nLevel < LV_AREA) {
            m_adwFilter[m_nLevel] = static_cast<DWORD>(index);
            ShowInitials();
            FillLevelList();
            Redraw();
        }
        break;
    case EV_RESULTS:
        if (m_nLevel >= LV_PROVINCE)
            ShowResults();
        break;
    default:
        break;
    }
    return -1;
}

void CMenuSearchClass::ShowMessage(int, int, int button1, int button2, const char16_t* text, int timeout)
{
    MsgBoxDoModal(g_pMsgBox, text, nullptr, button1, button2, timeout ? static_cast<DWORD>(timeout) : 0);
    Redraw();
}

void CMenuSearchClass::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                    int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                    DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!g_pFrame || !scene || u16cmp(scene, m_szScene) != 0 || !text || !text[0])
        return;
    constexpr DWORD kPressed = 1, kDisabled = 16;
    struct Face {
        int group, first, last;
        COLORREF normal, pressed, disabled;
        int size, flags;
    };
    // The headings keep their dark grey in every state: they lie on the light page.
    static constexpr Face kFaces[] = {
        {G_TOPS, kClassHeading, kClassHeading, 0x313131, 0x313131, 0x313131, 26, 16},
        {G_TOPS, kFirstTop, kIndexButton - 1, 0xFFFFFF, 0xFFFFFF, 0xAEAEAE, 23, 17}, // category keys: dark while pressed too
        {G_TOPS, kIndexButton, kIndexButton, 0xFFFFFF, 0, 0xAEAEAE, 23, 17},
        {G_INITIALS, kSearchButton, kSearchButton, 0xFFFFFF, 0, 0xAEAEAE, 23, 17},
        {G_INITIALS, kFirstInitial, kFirstInitial + 15, 0x1B1B1B, 0, 0xAEAEAE, 30, 17},
        {G_INITIALS, kIndexHeading, kIndexHeading, 0x313131, 0x313131, 0x313131, 26, 16},
        {G_PROVINCES, kClassHeading, kClassHeading, 0x313131, 0x313131, 0x313131, 26, 16},
        {G_PROVINCES, kFirstProvince, kFirstProvince + kProvinces - 1, 0x313131, 0x313131, 0xAEAEAE, 28, 17},
        {G_PROVINCES, kNationButton, kNationButton, 0xFFFFFF, 0, 0xAEAEAE, 23, 17},
        {G_CRUMBS, 0, kCrumbSlots - 1, 0xFFFFFF, 0xFFFFFF, 0xAEAEAE, 20, 17},
    };
    for (const Face& f : kFaces)
        if (f.group == group && object >= f.first && object <= f.last) {
            const COLORREF c = (state & kDisabled) ? f.disabled : (state & kPressed) ? f.pressed : f.normal;
            g_pFrame->DrawTextBox(text, left, top, right, bottom, c, c, f.size, 0, f.flags, 0);
            return;
        }
}
