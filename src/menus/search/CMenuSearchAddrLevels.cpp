// The walk of the address search: the levels and their lists, the initial filters, the
// breadcrumb and the re-descent along it, the back keys, the address history popup and the remote
// controller's tables.
#include "menus/search/CMenuSearchAddr.h"

#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "base/TextUtil.h"
#include "modules/CModules.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {
constexpr int kAddrLevelsCrumbGroup = 20, kInitialGroup = 3;
} // namespace

void CMenuSearchAddr::WriteRow(int list, int row, const char16_t* text)
{
    MugListRowDesc desc;
    desc.textCount = 1;
    desc.group = ListGroup(list);
    u16cpy(desc.scene, std::size(desc.scene), m_szScene);
    const char16_t* texts[1] = {text};
    MugListRowRecord record;
    record.row = row;
    if (list == LIST_RESULT || list == LIST_HISTORY) {
        record.buttonsShown = 1;
        record.buttons[0] = list == LIST_RESULT ? EV_LIST_ROW : 2;
    }
    SetListRow(&desc, texts, &record, 0);
    DebugLog(u"{MenuSearchAddr} row %d %s\n", m_aList[list].top + row, text);
}

void CMenuSearchAddr::FreeListData()
{
    for (int list : {LIST_LEVEL, LIST_RESULT, LIST_ROAD, LIST_NAME, LIST_SPARE}) {
        m_aList[list].items.clear();
        m_aList[list].texts.clear();
    }
    m_Apartments.clear();
}

void CMenuSearchAddr::FreeRecentItems()
{
    m_History.clear();
    m_aList[LIST_HISTORY].items.clear();
    m_aList[LIST_HISTORY].texts.clear();
}

// ---- Choosing an item ----

void CMenuSearchAddr::MoveNextAdmin(DWORD value)
{
    m_nRecentKey = -1;
    m_dwRecentCode = 0;
    if (m_nStep == STEP_PROVINCE) {
        std::fill(std::begin(m_adwFilter) + 1, std::end(m_adwFilter), 0);
        GoRoot();
        EnterByIndex(0);
        const WORD button = static_cast<WORD>(value & 0xFFFF);
        if (button >= kProvinces || !EnterByNumber((value >> 16) / 1000)) {
            Notice(5, u"해당 지역의 데이터가\n존재하지 않습니다.");
            return;
        }
        m_adwUpper[0] = value >> 16;
        m_adwLower[0] = 0;
        u16cpy(m_aszName[0], 40, m_aszProvince[button]);
        m_nStep = 1;
        if (!m_dwRemote || m_dwRemote == ADDR_REMOTE_LIST)
            PushStep(1, m_aszName[0], true);
        UpdateView();
        UpdateInitialButtons();
        FillText();
        LogStep();
        return;
    }
    if (m_nStep < 1 || m_nStep > 3)
        return;
    const int list = LevelList();
    ListState& l = m_aList[list];
    const int row = static_cast<int>(value);
    if (row < 0 || row >= static_cast<int>(l.items.size())) {
        DebugLog(u"{MoveNextAdmin} pItemData is NULL\n");
        return;
    }
    const AdminListItem& item = l.items[static_cast<std::size_t>(row)];
    const int s = m_nStep;
    m_adwUpper[s] = item.b;
    m_adwLower[s] = item.c;
    m_adwSavedRoadList[s] = m_bRoadList;
    u16cpy(m_aszName[s], 40, l.texts[static_cast<std::size_t>(row)].c_str());
    const DWORD absolute = static_cast<DWORD>(item.row + l.top);
    if (s == 2 && list == LIST_ROAD)
        m_dwRoadIndex = absolute;
    DescendFrom(s, absolute);
}

// Descends into the item chosen at step s (its absolute index): the number entry when it has no
// lower level, else its level's list. Both schemes descend by the full 16-bit index: an 8-bit one
// would take item 257 for item 1.
void CMenuSearchAddr::DescendFrom(int s, DWORD absolute)
{
    if (!EnterByIndex(absolute)) {
        m_wChosenItem = static_cast<WORD>(absolute);
        m_bNoLowerLevel = s == 2 ? 1 : 0;
        if (m_bNoLowerLevel)
            m_aszName[3][0] = 0;
        m_nStep = 4;
        PushStep(4, m_aszName[s], true);
        ResetNumber();
        UpdateView();
        ShowNumber();
    } else {
        m_nStep = s + 1;
        PushStep(m_nStep, m_aszName[s], true);
        UpdateView();
        UpdateInitialButtons();
        FillText();
    }
    LogStep();
}

void CMenuSearchAddr::ResetNumber()
{
    m_nMain = m_nSub = -1;
    m_bMountain = m_bSubFlag = 0;
    m_Similar.clear();
}

void CMenuSearchAddr::FillText()
{
    if (m_nStep < 1 || m_nStep > 4) {
        DebugLog(u"{MenuSearchAddr} FillText m_nStep is Error _%d\n", m_nStep);
        return;
    }
    FreeListData();
    SetInitialFilter(static_cast<BYTE>(m_adwFilter[m_nStep]));
    m_dwLevelCount = GetLevelCount() & 0xFFFF;
    if (m_dwLevelCount == 0)
        return;
    if (m_nScheme == 0 || m_nStep < 2) {
        m_bRoadList = 0;
    } else if (!m_bKeepFlag) {
        if (m_bRestoreFlag) {
            m_bRoadList = m_adwSavedRoadList[m_nStep < kSteps ? m_nStep : 3];
        } else {
            AdminLevelRecord first{};
            first.byArea = 1;
            if (ISearch* s = Engine()) {
                s->RoadAddrRewind(AddressDb());
                s->RoadAddrReadItem(AddressDb(), &first);
            }
            m_bRoadList = m_nStep == 2 || first.byArea == 0 ? 1 : 0;
        }
    }
    ListState& l = m_aList[LevelList()];
    l.top = 0;
    l.count = static_cast<int>(m_dwLevelCount);
    SetInitialFilter(static_cast<BYTE>(m_adwFilter[m_nStep]));
    FillAdminPage();
}

void CMenuSearchAddr::FillAdminPage()
{
    const int list = LevelList();
    ListState& l = m_aList[list];
    const int rows = std::min(static_cast<int>(m_dwLevelCount) - l.top, PageSize(list));
    l.items.clear();
    l.texts.clear();
    for (int r = 0; r < rows; ++r) {
        AdminLevelRecord record{};
        record.byArea = 1;
        if (!ReadItem(&record))
            break;
        AdminListItem item;
        item.row = static_cast<WORD>(r);
        item.b = record.dwUpper;
        item.c = record.dwLower;
        l.items.push_back(item);
        l.texts.emplace_back(record.szName);
        WriteRow(list, r, record.szName);
        if (!MoveNext())
            break;
    }
    if (m_nAddrMode == MODE_LEVEL)
        ClearListRows(m_szScene, ListGroup(list), static_cast<int>(l.items.size()));
}

void CMenuSearchAddr::ChangeAdminPage(int value, bool byIndex)
{
    const int list = LevelList();
    if (!byIndex)
        value = (value - 1) * PageSize(list);
    if (value < 0 || value >= static_cast<int>(m_dwLevelCount))
        return;
    FreeListData();
    SeekItem(static_cast<WORD>(value));
    m_aList[list].top = value;
    FillAdminPage();
    Redraw();
}

void CMenuSearchAddr::UpdateInitialButtons()
{
    DWORD table[kAddrInitials] = {};
    GetInitialTable(table);
    g_MugStage.SetObjectRangeEnable(m_szScene, kInitialGroup, 0, kAddrInitials - 1, FALSE);
    for (int i = 0; i < kAddrInitials; ++i)
        if (i == 0 || (table[i] >> 16) != 0)
            g_MugStage.SetObjectEnable(m_szScene, kInitialGroup, i, TRUE);
}

bool CMenuSearchAddr::GetAdminItemPos(int index, LONG& lon, LONG& lat)
{
    AdminLevelRecord record{};
    record.byArea = 1;
    if (!SeekItem(static_cast<WORD>(index)) || !ReadItem(&record))
        return false;
    lon = record.lon10 * 10;
    lat = record.lat10 * 10;
    return true;
}

// ---- The breadcrumb ----

void CMenuSearchAddr::RedrawCrumbs()
{
    int shown = 0;
    for (int i = 0; i <= m_nDepth && i < kCrumbs; ++i) {
        if (!m_aCrumb[i].szName[0])
            continue;
        char16_t compat[32] = {};
        JamoToCompat(m_aCrumb[i].szName, compat, std::size(compat));
        if (shown < 5)
            g_MugStage.SetObjectText(m_szScene, kAddrLevelsCrumbGroup, shown, compat);
        ++shown;
    }
    // Only the crumbs named show: a blank one would lie over the results' preview, whose zoom
    // buttons and scale stand at the right end of the breadcrumb's row.
    for (int i = 0; i < 5; ++i) {
        if (i >= shown)
            g_MugStage.SetObjectText(m_szScene, kAddrLevelsCrumbGroup, i, u"");
        g_MugStage.SetObjectVisible(m_szScene, kAddrLevelsCrumbGroup, i, i < shown ? TRUE : FALSE);
    }
    g_MugStage.SetGroupVisible(m_szScene, kAddrLevelsCrumbGroup, shown > 0 ? TRUE : FALSE);
}

void CMenuSearchAddr::PushStep(int step, const char16_t* name, bool reset)
{
    if (reset && step == 1)
        m_aList[LIST_CRUMB].texts.clear();
    if (m_nDepth + 1 >= kCrumbs)
        return;
    ++m_nDepth;
    m_aCrumb[m_nDepth].step = static_cast<DWORD>(step);
    u16cpy(m_aCrumb[m_nDepth].szName, 32, name ? name : u"");
    RedrawCrumbs();
}

void CMenuSearchAddr::PopStep()
{
    if (m_nDepth < 0)
        return;
    m_aCrumb[m_nDepth] = Crumb{};
    --m_nDepth;
    m_nStep = m_nDepth >= 0 ? static_cast<int>(m_aCrumb[m_nDepth].step) : 0;
    RedrawCrumbs();
}

const CMenuSearchAddr::Crumb* CMenuSearchAddr::TruncateSteps(int depth)
{
    while (m_nDepth > depth && m_nDepth >= 0) {
        m_aCrumb[m_nDepth] = Crumb{};
        --m_nDepth;
    }
    RedrawCrumbs();
    return m_nDepth >= 0 ? &m_aCrumb[m_nDepth] : nullptr;
}

void CMenuSearchAddr::AppendStepNames(std::u16string& text) const
{
    for (const auto& name : m_aszName)
        if (name[0]) {
            text += name;
            text += u" ";
        }
}

// Back to a breadcrumb entry: the engine's cursor, which other screens share, is walked down again
// along the codes of the chosen items.
void CMenuSearchAddr::GoToStep(int index, bool noRefill)
{
    if (index < 0)
        return;
    for (int s = std::max(index, 0); s < kSteps && s < m_nDepth; ++s)
        if (s >= 1)
            m_aszName[s][0] = 0;
    const Crumb* entry = TruncateSteps(index);
    if (!entry)
        return;
    m_nStep = static_cast<int>(entry->step);
    UpdateView();
    if (m_nStep != STEP_RESULTS)
        m_bApartment = 0;
    for (int s = m_nStep + 1; s <= 4; ++s)
        m_adwFilter[s] = 0;
    g_MugStage.SetGroupVisible(m_szScene, 0, TRUE);
    m_MapPreview.GoToPlace(0);
    if ((m_nAddrMode == MODE_NAME && m_nStep == 3) || (m_nAddrMode == MODE_LEVEL && m_nStep == 4))
        ShowNumber();
    if (m_nAddrMode == MODE_LEVEL) {
        if (!(m_nScheme == 1 && m_nStep >= 4)) {
            GoRoot();
            EnterByIndex(0);
            if (m_nStep >= 1)
                EnterByNumber((m_adwUpper[0] / 1000) % 1000);
            // The district is the one chosen at step 1 (step 2's codes are cleared by back).
            if (m_nStep >= 2)
                EnterByNumber(m_adwUpper[1] % 1000);
            if (m_nStep >= 3) {
                if (m_nScheme == 1)
                    EnterByIndex(m_dwRoadIndex);
                else
                    EnterByNumber(m_adwLower[2] / 100);
            }
            if (m_nStep >= 4 && m_nScheme == 0 && !m_bNoLowerLevel)
                EnterByNumber(m_adwLower[3] % 100);
            if (m_nStep >= 1 && m_nStep <= 3)
                UpdateInitialButtons();
        }
    } else if (m_nAddrMode == MODE_NAME) {
        if (m_nStep == 1) {
            DrawInputText(0);
        } else if (m_nStep >= 2) {
            int count = RunNameSearch(m_szInput, true);
            if (m_nStep >= 3)
                count = RunNameSearch(m_aszName[2], false);
            m_dwResultCount = static_cast<DWORD>(count);
            m_dwResultHandle = AddressDb();
        }
    }
    if (!noRefill) {
        if (m_nAddrMode == MODE_LEVEL && m_nStep >= 1 && m_nStep <= 3)
            FillText();
        else if (m_nAddrMode == MODE_NAME && m_nStep == 2)
            FillNameResultPage();
    }
}

// ---- Back keys ----

// Back from the results (or, in name mode, the number entry) to the number entry.
void CMenuSearchAddr::LeaveResults()
{
    m_aList[LIST_RESULT].count = -1;
    PopStep();
    m_bApartment = 0;
    m_Similar.clear();
    UpdateView();
    ShowNumber();
}

void CMenuSearchAddr::BackStep()
{
    if (m_nStep == 1) {
        PopStep();
        GoUp();
        m_adwUpper[m_nStep] = m_adwLower[m_nStep] = 0;
        m_aszName[m_nStep][0] = 0;
        UpdateView();
        return;
    }
    if (m_nStep == STEP_RESULTS) {
        LeaveResults();
        g_MugStage.SetGroupVisible(m_szScene, 0, TRUE);
        // Hidden by the user: the frame no longer draws the preview map behind the keypad.
        m_MapPreview.GoToPlace(0);
        return;
    }
    if (m_nStep == 4)
        ResetNumber();
    else if (m_nStep == 2 || m_nStep == 3)
        GoUp();
    PopStep();
    if (m_nStep >= 0 && m_nStep < kSteps) {
        m_adwUpper[m_nStep] = m_adwLower[m_nStep] = 0;
        m_aszName[m_nStep][0] = 0;
    }
    if (m_nStep == 3 && m_bNoLowerLevel) {
        m_nStep = 2;
        m_adwUpper[2] = m_adwLower[2] = 0;
        m_aszName[2][0] = 0;
    }
    UpdateView();
    m_bRestoreFlag = 1;
    UpdateInitialButtons();
    FillText();
    m_bRestoreFlag = 0;
}

void CMenuSearchAddr::BackNameMode()
{
    if (m_nStep == 1) {
        PopStep();
        m_aszName[0][0] = 0;
        m_nAddrMode = MODE_NONE;
        UpdateView();
        PushStep(0, u"", true);
        return;
    }
    if (m_nStep == 4 || m_nStep == STEP_RESULTS) {
        LeaveResults();
        Redraw();
        g_MugStage.SetGroupVisible(m_szScene, 0, TRUE);
        m_MapPreview.GoToPlace(0);
        return;
    }
    PopStep();
    if (m_nStep == 2) {
        ResetNumber();
        UpdateView();
        SearchAddress(0);
    } else if (m_nStep == 1) {
        UpdateView();
        DrawInputText(0);
    }
    if (m_nStep >= 0 && m_nStep < kSteps)
        m_aszName[m_nStep][0] = 0;
}

// ---- The address history ----

void CMenuSearchAddr::FillRecentAddresses()
{
    FreeRecentItems();
    ListState& l = m_aList[LIST_HISTORY];
    l.top = 0;
    ISearch* s = Engine();
    const DWORD db = g_Modules.m_hAdminHistoryDb;
    const int n = s ? s->AdminHistoryGetCount(db) & 0xFFFF : 0;
    if (s)
        s->AdminHistoryRewind(db);
    for (int i = 0; i < n; ++i) {
        AddressHistoryRecord record{};
        if (s->AdminHistoryGetItem(db, &record)) {
            record.szName[31] = 0;
            m_History.push_back({record});
        }
        if (!s->AdminHistoryNext(db))
            break;
    }
    l.count = static_cast<int>(m_History.size());
    UpdateView();
    FillRecentPage();
    m_bPopupFilled = 1;
}

void CMenuSearchAddr::FillRecentPage()
{
    ListState& l = m_aList[LIST_HISTORY];
    const int rows = std::max(0, std::min(static_cast<int>(m_History.size()) - l.top, kRows));
    for (int r = 0; r < rows; ++r)
        WriteRow(LIST_HISTORY, r, m_History[static_cast<std::size_t>(l.top + r)].record.szName);
    ClearListRows(m_szScene, ListGroup(LIST_HISTORY), rows);
}

void CMenuSearchAddr::TakeRecentAddress(int index)
{
    if (index < 0 || index >= static_cast<int>(m_History.size()))
        return;
    const AddressHistoryRecord& r = m_History[static_cast<std::size_t>(index)].record;
    m_nRecentKey = static_cast<int>(r.dwLevelKey);
    u16cpy(m_szRecentName, std::size(m_szRecentName), r.szName);
    m_dwRecentCode = r.dwUpper * 1000 + r.dwLower / 100;
    m_nRecentLon = r.lon;
    m_nRecentLat = r.lat;
    m_bNoLowerLevel = m_nStep == 2 ? 1 : 0;
    if (m_bNoLowerLevel)
        m_aszName[3][0] = 0;
    m_nStep = 4;
    ResetNumber();
    m_bPopupFilled = 0;
    m_nScheme = r.byScheme ? 1 : 0;
}

// ---- Remote controller ----

void CMenuSearchAddr::FillAllAdminData()
{
    if (m_nStep < 1) {
        DebugLog(u"{MenuSearchAddr} FillAllAdminData m_nStep is Wrong _%d\n", m_nStep);
        return;
    }
    const int step = std::min(m_nStep, 4);
    SetInitialFilter(static_cast<BYTE>(m_adwFilter[step]));
    const int count = static_cast<int>(GetLevelCount() & 0xFFFF);
    m_dwLevelCount = static_cast<DWORD>(count);
    if (count == 0) {
        DebugLog(u"{MenuSearchAddr} FillAllAdminData nCnt is 0 \n");
        return;
    }
    m_Remote.assign(static_cast<std::size_t>(count), AdminLevelRecord{});
    SeekItem(0);
    for (int i = 0; i < count; ++i) {
        m_Remote[static_cast<std::size_t>(i)].byArea = 1;
        ReadItem(&m_Remote[static_cast<std::size_t>(i)]);
        if (!MoveNext())
            break;
    }
    std::vector<char16_t> cells(static_cast<std::size_t>(count) * 32, 0);
    for (int i = 0; i < count; ++i)
        u16cpy(cells.data() + i * 32, 32, m_Remote[static_cast<std::size_t>(i)].szName);
    if (g_pFrame)
        g_pFrame->SendTextTable(ADDR_REMOTE_TABLE, 32, m_nStep < 3 ? static_cast<DWORD>(count) : 0, cells.data());
}

void CMenuSearchAddr::MoveNextAdminEx(int value)
{
    if (m_nStep == STEP_PROVINCE) {
        MoveNextAdmin(value >= 0 && value < m_nProvinces ? static_cast<DWORD>(value) | m_adwProvince[value] << 16 : 0xFFFF);
        return;
    }
    if (m_nStep < 1 || m_nStep > 3)
        return;
    std::u16string name;
    DWORD index = 0;
    if (m_nScheme == 1 && m_bRoadList) {
        const ListState& l = m_aList[LIST_ROAD];
        if (value < 0 || value >= static_cast<int>(l.items.size())) {
            DebugLog(u"{MoveNextAdminEx} pItemData is NULL\n");
            return;
        }
        name = l.texts[static_cast<std::size_t>(value)];
        index = static_cast<DWORD>(l.items[static_cast<std::size_t>(value)].row + l.top);
    } else {
        if (value < 0 || value >= static_cast<int>(m_Remote.size()))
            return;
        name = m_Remote[static_cast<std::size_t>(value)].szName;
        index = static_cast<DWORD>(value);
    }
    const int s = m_nStep;
    m_adwUpper[s] = m_adwLower[s] = 0;
    m_adwSavedRoadList[s] = m_bRoadList;
    u16cpy(m_aszName[s], 40, name.c_str());
    DescendFrom(s, index);
}
