// The recent searches' entries: loading the file into the tabs, the rows of a page, checking and
// deleting, the used order and its writing back.
#include "menus/search/CMenuSearchRecent.h"

#include "app/CMainFrame.h"
#include "base/CResImage.h"
#include "base/DebugLog.h"
#include "base/KstTime.h"
#include "base/PoiFormat.h"
#include "base/SearchRows.h"
#include "modules/CModules.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "mug/controls/CCtrlList.h"
#include "nav/CGps.h"
#include "platform/Text.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

constexpr BYTE kRecentEntriesAddressTextOnly = 2;
constexpr int kRecentEntriesObjectsPerRow = 4;
// Within a row: the mark of a kind (4-7) and the smaller category icon.
constexpr RECT kKindMark = {10, 6, 54, 50};
constexpr RECT kCategoryMark = {20, 15, 46, 41};
constexpr int kAddressUnits = 64;

ISearch* RecentEntriesEngine() { return g_Modules.Search(); }
DWORD RecentDb() { return g_Modules.m_hRecentDb; }

} // namespace

int CMenuSearchRecent::TabOfKind(BYTE kind)
{
    switch (kind) {
    case 2: return 1;
    case 3: return 2;
    case 1: return 3;
    default: return 0;
    }
}

const PlaceRecord* CMenuSearchRecent::ItemPlace(int tab, int index) const
{
    CCtrlList* list = tab >= 0 && tab < kTabs ? TabList(tab) : nullptr;
    if (!list || index < 0 || index >= list->GetItemCount())
        return nullptr;
    return reinterpret_cast<const PlaceRecord*>(list->GetItemData(index));
}

void CMenuSearchRecent::FreeRecentItems()
{
    for (int tab = 0; tab < kTabs; ++tab) {
        CCtrlList* list = TabList(tab);
        if (!list)
            return;
        for (int i = 0; i < list->GetItemCount(); ++i)
            delete reinterpret_cast<PlaceRecord*>(list->GetItemData(i));
        list->ResetContent();
    }
}

// ---- Loading ----

void CMenuSearchRecent::LoadRecent()
{
    FreeRecentItems();
    std::fill(std::begin(m_anCount), std::end(m_anCount), 0);
    std::fill(std::begin(m_abAllChecked), std::end(m_abAllChecked), 0);
    std::fill(std::begin(m_anChecked), std::end(m_anChecked), 0);
    m_nLoaded = 0;
    ISearch* s = RecentEntriesEngine();
    m_nTotal = s && RecentDb() ? static_cast<DWORD>(s->RecentGetCount(RecentDb()) & 0xFFFF) : 0;
    UpdateView();
    if (m_nTotal == 0) {
        ClearListRows(m_szScene, G_ROWS, 0);
        SetFocusListObject(m_szScene, G_ROWS, -1);
        for (int tab = 0; tab < kTabs; ++tab)
            if (CCtrlList* list = TabList(tab))
                list->SetPagingCount(0);
        return;
    }
    s->RecentMoveFirst(RecentDb());
    // The walk ends after as many entries as the file counts, also when some of them could not be
    // read: a cursor that kept answering would not hold the screen.
    for (DWORD visited = 0; visited < m_nTotal && m_nLoaded < kMaxLoaded; ++visited) {
        PoiSearchRecord poi{};
        poi.byAddrKind = kRecentEntriesAddressTextOnly;
        if (s->RecentGetItem(RecentDb(), &poi)) {
            auto* place = new PlaceRecord{};
            FormatPoiRecord(place, &poi);
            place->byRecentEntryKind = poi.byAttr147;
            char16_t row[PlaceRecord::NAME_UNITS + PlaceRecord::ADDR_UNITS + 4] = {};
            if (place->dwAddrCode != 0) {
                char16_t address[kAddressUnits] = {};
                if (!g_Modules.GetAddressText(place->dwAddrCode, address, std::size(address)))
                    g_Modules.GetAddressOfPos(LonLat{place->lon, place->lat}, address, std::size(address));
                u16cpy(place->szAddr, PlaceRecord::ADDR_UNITS, place->byRecentEntryKind == 4 ? place->szName : address);
                u16snprintf(row, std::size(row), u"%s [%s]", place->szName, place->szAddr);
            } else {
                u16snprintf(row, std::size(row), u"%s", place->szName);
            }
            const int tab = TabOfKind(place->byRecentEntryKind);
            CCtrlList* list = TabList(tab);
            if (!list) {
                delete place;
                break;
            }
            list->AddItem(row, reinterpret_cast<DWORD_PTR>(place));
            m_LoadOrder[static_cast<std::size_t>(m_nLoaded++)] = LoadPair{tab, static_cast<int>(m_anCount[tab])};
            ++m_anCount[tab];
        }
        if (!s->RecentMoveNext(RecentDb()))
            break;
    }
    if (m_nTotal > static_cast<DWORD>(kMaxLoaded))
        DebugLog(u"{MenuSearchRecent} %u entries, the first %d listed\n", m_nTotal, kMaxLoaded);
    // Paging counts only: ShowRecentTabs binds the current tab's list to the rows.
    for (int tab = 0; tab < kTabs; ++tab)
        if (CCtrlList* list = TabList(tab))
            list->SetPagingCount(static_cast<int>(m_anCount[tab]));
    SetSelectAllButton();
    FillRecentRows();
    // The selection is focused once the tab's list is bound to the rows (ShowRecentTabs).
    m_nSelection = 0;
}

// ---- Rows ----

void CMenuSearchRecent::WriteRow(int row, const PlaceRecord& place, bool checked)
{
    const int kind = place.byRecentEntryKind;
    const bool kindMark = kind >= 4 && kind <= 7;
    const int mark = row * kRecentEntriesObjectsPerRow + 1;
    RECT rowRect{};
    g_MugStage.GetObjectRect(m_szScene, G_ROWS, row * kRecentEntriesObjectsPerRow, &rowRect);
    const RECT& at = kindMark ? kKindMark : kCategoryMark;
    g_MugStage.SetObjectRect(m_szScene, G_ROWS, mark, rowRect.left + at.left, rowRect.top + at.top,
                             rowRect.left + at.right, rowRect.top + at.bottom);
    MugListRowDesc desc;
    desc.group = G_ROWS;
    u16cpy(desc.scene, std::size(desc.scene), m_szScene);
    desc.imageColumnCount = 1;
    if (kindMark) {
        desc.columnImage[0] = kind - 1;
    } else {
        // A category's place: the category's icon, over the plain place mark.
        g_MugStage.SetObjectImageIndex(m_szScene, G_ROWS, mark, kCategoryFrame);
        int icon = g_pResImage ? g_pResImage->GetCategoryIcon(static_cast<int>(place.dwCategory),
                                                              (place.dwFlags & PlaceRecord::FLAG_SECOND_ICON) ? 1 : 0)
                               : -1;
        desc.columnImage[0] = icon < 0 ? static_cast<int>(kNoIcon) : icon;
        desc.columnImageIsIcon[0] = 1;
    }
    const bool twoLines = place.szAddr[0] != 0;
    desc.textCount = twoLines ? 2 : 1;
    const char16_t* texts[2] = {place.szName, place.szAddr};
    MugListRowRecord record;
    record.row = row;
    record.buttonsShown = 1;
    record.buttons[0] = checked ? -CELL_CHECK : CELL_CHECK;
    record.buttons[1] = EV_DESTINATION;
    SetListRow(&desc, texts, &record, 0);
}

void CMenuSearchRecent::FillRecentRows()
{
    CCtrlList* list = TabList(static_cast<int>(m_nTab));
    if (!list) {
        ClearListRows(m_szScene, G_ROWS, 0);
        return;
    }
    const int top = static_cast<int>(list->GetTopIndex());
    const int rows = std::min(kRowsPerPage, static_cast<int>(m_anCount[m_nTab]) - top);
    int written = 0;
    for (int row = 0; row < rows; ++row) {
        const PlaceRecord* place = ItemPlace(static_cast<int>(m_nTab), top + row);
        if (!place)
            break;
        WriteRow(row, *place, list->GetItemCheck(top + row) != 0);
        ++written;
    }
    ClearListRows(m_szScene, G_ROWS, written);
}

// ---- Selecting and checking ----

void CMenuSearchRecent::SelectRow(int row)
{
    CCtrlList* list = TabList(static_cast<int>(m_nTab));
    if (!list || row < 0)
        return;
    const int index = static_cast<int>(list->GetTopIndex()) + row;
    const PlaceRecord* place = ItemPlace(static_cast<int>(m_nTab), index);
    if (!place)
        return;
    m_nSelection = static_cast<DWORD>(index);
    FocusSelection();
    m_Place = *place;
    LogSelection();
    m_MapPreview.SetPlace(&m_Place);
    if (!m_MapPreview.IsInfoShown()) {
        g_MugStage.SetGroupVisible(m_szScene, G_GROUND, FALSE);
        m_MapPreview.ShowInfo();
    }
}

void CMenuSearchRecent::LogSelection() const
{
    CCtrlList* list = TabList(static_cast<int>(m_nTab));
    char16_t text[PlaceRecord::NAME_UNITS + PlaceRecord::ADDR_UNITS + 4] = {};
    if (list)
        list->GetItemText(static_cast<int>(m_nSelection), text, std::size(text));
    DebugLog(u"{MenuSearchRecent} tab %d row %d %s\n", static_cast<int>(m_nTab), static_cast<int>(m_nSelection), text);
}

void CMenuSearchRecent::ToggleCheck(int row)
{
    CCtrlList* list = TabList(static_cast<int>(m_nTab));
    if (!list || row < 0)
        return;
    const int index = static_cast<int>(list->GetTopIndex()) + row;
    if (index >= static_cast<int>(m_anCount[m_nTab]))
        return;
    const bool was = list->GetItemCheck(index) != 0;
    list->SetItemCheck(index, was ? 0 : 1);
    if (was) {
        if (m_anChecked[m_nTab])
            --m_anChecked[m_nTab];
        m_abAllChecked[m_nTab] = 0;
    } else {
        ++m_anChecked[m_nTab];
        if (m_anChecked[m_nTab] == m_anCount[m_nTab])
            m_abAllChecked[m_nTab] = 1;
    }
    DebugLog(u"{MenuSearchRecent} check tab %d row %d %d\n", static_cast<int>(m_nTab), index, was ? 0 : 1);
    SetSelectAllButton();
    FillRecentRows();
}

void CMenuSearchRecent::SelectAll()
{
    CCtrlList* list = TabList(static_cast<int>(m_nTab));
    if (!list || m_anCount[m_nTab] == 0) {
        Notify(kNoResult);
        m_abAllChecked[m_nTab] = 0;
        SetSelectAllButton();
        return;
    }
    m_abAllChecked[m_nTab] = m_abAllChecked[m_nTab] ? 0 : 1;
    for (int i = 0; i < list->GetItemCount(); ++i)
        list->SetItemCheck(i, m_abAllChecked[m_nTab]);
    m_anChecked[m_nTab] = m_abAllChecked[m_nTab] ? m_anCount[m_nTab] : 0;
    SetSelectAllButton();
    FillRecentRows();
}

// ---- Deleting ----

void CMenuSearchRecent::ForgetDeletedRows()
{
    DWORD kept = 0;
    for (DWORD i = 0; i < m_nUsed; ++i) {
        UsedPair pair = m_UsedOrder[i];
        CCtrlList* list = TabList(pair.tab);
        if (!list || pair.row >= list->GetItemCount())
            continue;
        if (list->GetItemCheck(pair.row))
            continue;
        int below = 0;
        for (int r = 0; r < pair.row; ++r)
            below += list->GetItemCheck(r) ? 1 : 0;
        pair.row -= below;
        m_UsedOrder[kept++] = pair;
    }
    m_nUsed = kept;
}

void CMenuSearchRecent::DeleteChecked()
{
    if (m_nTotal == 0)
        return;
    const bool anyChecked = std::any_of(std::begin(m_anChecked), std::end(m_anChecked), [](DWORD n) { return n > 0; });
    if (!anyChecked) {
        Notify(kNothingChecked);
        return;
    }
    if (!Ask(kDeleteChecked))
        return;
    ForgetDeletedRows();
    WORD indexes[kMaxLoaded] = {};
    int count = 0;
    for (int tab = 0; tab < kTabs; ++tab) {
        CCtrlList* list = TabList(tab);
        for (int row = 0; list && row < list->GetItemCount(); ++row) {
            if (!list->GetItemCheck(row))
                continue;
            list->SetItemCheck(row, 0);
            for (int i = 0; i < m_nLoaded && count < kMaxLoaded; ++i)
                if (m_LoadOrder[static_cast<std::size_t>(i)].tab == tab &&
                    m_LoadOrder[static_cast<std::size_t>(i)].row == row)
                    indexes[count++] = static_cast<WORD>(i);
        }
    }
    DebugLog(u"{MenuSearchRecent} delete %d\n", count);
    if (ISearch* s = RecentEntriesEngine(); s && RecentDb() && count > 0)
        s->RecentDeleteList(RecentDb(), indexes, count);
    LoadRecent();
    ShowRecentTabs();
    SetSelectAllButton();
    if (m_anCount[m_nTab] == 0) {
        ClosePreview();
    } else {
        ShowFirstPlace();
    }
}

void CMenuSearchRecent::DeleteAll()
{
    if (m_nTotal == 0 || !Ask(kDeleteAll))
        return;
    if (ISearch* s = RecentEntriesEngine(); s && RecentDb()) {
        for (DWORD i = 0; i < m_nTotal; ++i)
            s->RecentDeleteAt(RecentDb(), static_cast<int>(i));
        s->RecentEndDelete(RecentDb());
    }
    DebugLog(u"{MenuSearchRecent} delete all %u\n", m_nTotal);
    m_nUsed = 0;
    LoadRecent();
    m_nTab = 0;
    ShowRecentTabs();
    SetSelectAllButton();
    ClosePreview();
}

// ---- The used order ----

void CMenuSearchRecent::TouchRecentOrder()
{
    CCtrlList* list = TabList(static_cast<int>(m_nTab));
    if (!list)
        return;
    const int row = list->GetCurSel();
    if (row < 0)
        return;
    const UsedPair pair{row, static_cast<int>(m_nTab)};
    const auto end = m_UsedOrder.begin() + m_nUsed;
    const auto at = std::find(m_UsedOrder.begin(), end, pair);
    if (at != end) {
        std::rotate(at, at + 1, end);
        *(end - 1) = pair;
    } else if (m_nUsed == static_cast<DWORD>(kMaxUsed)) {
        std::rotate(m_UsedOrder.begin(), m_UsedOrder.begin() + 1, end);
        *(end - 1) = pair;
    } else {
        m_UsedOrder[m_nUsed++] = pair;
    }
    DebugLog(u"{MenuSearchRecent} used tab %d row %d (%u)\n", pair.tab, pair.row, m_nUsed);
}

void CMenuSearchRecent::WriteBackUsedOrder()
{
    ISearch* s = RecentEntriesEngine();
    if (!s || !RecentDb() || m_nUsed == 0)
        return;
    SYSTEMTIME clock{};
    g_Gps.GetLocalTime(&clock);
    const DWORD now = static_cast<DWORD>(SystemTimeToSeconds(clock));
    // A row holds only the first units of its entry's name, which may begin other entries of the
    // same place as well: each entry used is named by its place in the file. The file's entries as
    // they move meanwhile: the one raised goes first, the others keep their order.
    std::vector<int> files(static_cast<std::size_t>(m_nLoaded));
    for (int i = 0; i < m_nLoaded; ++i)
        files[static_cast<std::size_t>(i)] = i;
    bool filesKnown = true;
    for (DWORD i = 0; i < m_nUsed; ++i) {
        const UsedPair& pair = m_UsedOrder[i];
        const PlaceRecord* place = ItemPlace(pair.tab, pair.row);
        if (!place)
            break;
        int file = -1;
        for (int k = 0; k < m_nLoaded && file < 0; ++k)
            if (m_LoadOrder[static_cast<std::size_t>(k)].tab == pair.tab &&
                m_LoadOrder[static_cast<std::size_t>(k)].row == pair.row)
                file = k;
        const auto at = std::find(files.begin(), files.end(), file);
        if (filesKnown && file >= 0 && at != files.end() &&
            s->RecentRaise(RecentDb(), static_cast<int>(at - files.begin()), place->lon, place->lat, place->szName,
                           now) == 1) {
            std::rotate(files.begin(), at, at + 1);
            continue;
        }
        // The file no longer holds the entry where it was listed: stored again by its place and
        // name, after which the listed places of the file are no longer known.
        filesKnown = false;
        s->RecentAdd(RecentDb(), place->szTel, place->lon, place->lat, place->dwCategory, place->dwAddrCode,
                     place->byRecentEntryKind, place->szName, now, place->dwFlags);
    }
    m_nUsed = 0;
}
