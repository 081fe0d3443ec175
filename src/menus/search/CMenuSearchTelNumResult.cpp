#include "menus/search/CMenuSearchTelNumResult.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "base/DebugLog.h"
#include "base/PoiFormat.h"
#include "menus/search/CMenuSearchTelNum.h"
#include "menus/search/OwnSceneText.h"
#include "menus/search/PreviewSteps.h"
#include "menus/search/ResultPageList.h"
#include "modules/CModules.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "mug/controls/CCtrlList.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

using TelResultEntry = CMenuSearchTelNum;
constexpr int kTelResultThumb = 4, kTelResultPageText = 5;
constexpr int kOtherIcon = 3;
constexpr DWORD kKilometre = 1000;
constexpr COLORREF kTelResultDark = 0x313131, kTelResultWhite = 0xFFFFFF, kTelResultBlack = 0,
                   kTelResultDisabledGrey = 0xAEAEAE;
constexpr OwnTextLook kHeadLooks[] = {
    {TelResultEntry::G_RESULT_HEAD, CMenuSearchTelNumResult::O_TYPED, CMenuSearchTelNumResult::O_TYPED, kTelResultDark,
     kTelResultDark, kTelResultDark, 26, DT_VCENTER | DT_SINGLELINE},
    {TelResultEntry::G_RESULT_HEAD, CMenuSearchTelNumResult::O_SORT, CMenuSearchTelNumResult::O_SORT, kTelResultWhite,
     kTelResultBlack, kTelResultDisabledGrey, 26, 17},
};

ISearch* TelResultEngine() { return g_Modules.Search(); }
DWORD TelResultDb() { return g_Modules.m_hTelDb; }

// The record's icon kind: its digit '0'..'2', anything else the fourth picture.
int IconKind(const TelRecord& record)
{
    const int kind = record.byRecord - '0';
    return kind >= 0 && kind <= 2 ? kind : kOtherIcon;
}

} // namespace

CMenuSearchTelNumResult::CMenuSearchTelNumResult()
{
    m_nMenuId = MENUID_SEARCH_TELNUM_RESULT;
    u16cpy(m_szScene, std::size(m_szScene), TelResultEntry::kScene);
    m_nListGroup = TelResultEntry::G_TITLE;
    m_pMapPreview = &m_MapPreview;
}

CMenuSearchTelNumResult::~CMenuSearchTelNumResult() { FreeListItems<TelRecord>(); }

CCtrlList* CMenuSearchTelNumResult::List() const { return ResultPageList(*this); }

const TelRecord* CMenuSearchTelNumResult::RowRecord(int row) const { return ResultPageRecord<TelRecord>(*this, row); }

int CMenuSearchTelNumResult::Count() const { return m_pEntry ? std::max(m_pEntry->m_nCount, 0) : 0; }

void CMenuSearchTelNumResult::CreateWidgets() { AddResultPageList(*this); }

// ---- Rows ----

void CMenuSearchTelNumResult::RowTexts(const TelRecord& record, const char16_t* areaCode, const char16_t* address,
                                       char16_t* first, std::size_t firstUnits, char16_t* second,
                                       std::size_t secondUnits)
{
    // The record is byte-packed: its fields are copied out before they are read.
    char16_t name[std::size(TelRecord{}.szName) + 1] = {};
    std::memcpy(name, reinterpret_cast<const BYTE*>(&record) + offsetof(TelRecord, szName), sizeof record.szName);
    const WORD exchange = record.wExchange, line = record.wLine;
    const DWORD distance = record.dwDistance;
    char16_t subscriber[8] = {};
    u16snprintf(subscriber, std::size(subscriber), u"%04d", static_cast<int>(line));
    if (areaCode && areaCode[0])
        u16snprintf(first, firstUnits, u"%s) %d-%s : %s", areaCode, static_cast<int>(exchange), subscriber, name);
    else
        u16snprintf(first, firstUnits, u"%d-%s : %s", static_cast<int>(exchange), subscriber, name);
    const std::size_t units = std::min<std::size_t>(secondUnits, kDistanceTextUnits + 1);
    if (distance >= kKilometre)
        u16snprintf(second, units, u"[%.2fkm] %s", distance * 0.001, address ? address : u"");
    else
        u16snprintf(second, units, u"[%dm] %s", static_cast<int>(distance), address ? address : u"");
}

PlaceRecord CMenuSearchTelNumResult::PreviewPlace(const TelRecord& record, const char16_t* areaCode)
{
    PlaceRecord place{};
    // The area code in the place's telephone text becomes the prefix of the number ("02) 123-4567").
    if (areaCode)
        u16cpy(place.szTel, std::size(place.szTel), areaCode);
    FormatTelRecord(&place, &record, 1);
    place.byRecentEntryKind = kRecentKindTel;
    return place;
}

PlaceRecord CMenuSearchTelNumResult::GoalPlace(const TelRecord& record, const char16_t* areaCode)
{
    PlaceRecord place{};
    // Without an area code the name is "number : name", not ") number : name".
    if (areaCode && areaCode[0])
        FormatTelRecordEx(&place, &record, 0, areaCode);
    else
        FormatTelRecord(&place, &record, 0);
    return place;
}

void CMenuSearchTelNumResult::FillTelRows()
{
    CCtrlList* list = List();
    ISearch* s = TelResultEngine();
    if (!list || !s || !m_pEntry)
        return;
    const int top = static_cast<int>(list->GetTopIndex());
    TelResultEntry::AreaCodeText(m_pEntry->m_nProvince, m_szAreaCode, std::size(m_szAreaCode));
    int rows = std::min(kRowsPerPage, Count());
    int written = 0;
    while (rows-- > 0) {
        TelRecord record{};
        if (s->TelGetRecord(TelResultDb(), &record)) {
            auto* item = new TelRecord(record);
            const WORD exchange = record.wExchange, line = record.wLine;
            if (m_pEntry->m_nCount == 1)
                u16snprintf(m_pEntry->m_szNumber, std::size(m_pEntry->m_szNumber), u"%d-%04d",
                            static_cast<int>(exchange), static_cast<int>(line));
            const PlaceRecord place = PreviewPlace(record, m_szAreaCode);
            char16_t first[kRowTextUnits] = {}, second[kRowTextUnits] = {};
            RowTexts(record, m_szAreaCode, place.szAddr, first, std::size(first), second, std::size(second));
            list->AddItem2(first, second, reinterpret_cast<DWORD_PTR>(item));
            DebugLog(u"{MenuSearchTelNumResult} row %d %s\n", top + written, first);
            MugListRowDesc desc;
            desc.textCount = 2;
            desc.group = TelResultEntry::G_ROWS;
            u16cpy(desc.scene, std::size(desc.scene), m_szScene);
            desc.imageColumnCount = 1;
            desc.columnImage[0] = IconKind(record);
            const char16_t* texts[2] = {first, second};
            MugListRowRecord row;
            row.row = written++;
            row.buttonsShown = 1;
            row.buttons[0] = EV_DESTINATION;
            SetListRow(&desc, texts, &row, 0);
        }
        if (!s->TelMoveNext(TelResultDb()))
            break;
    }
    ClearListRows(m_szScene, TelResultEntry::G_ROWS, written);
    ShowBoundListPage(TelResultEntry::G_ROWS, kTelResultPageText);
}

void CMenuSearchTelNumResult::MarkFocus()
{
    FocusListItem(TelResultEntry::G_ROWS, static_cast<int>(m_nSelect));
}

int CMenuSearchTelNumResult::GoToTop(int top)
{
    CCtrlList* list = List();
    ISearch* s = TelResultEngine();
    if (!list || !s || top < 0 || top >= Count())
        return -1;
    top -= top % kRowsPerPage;
    FreeListItems<TelRecord>();
    s->TelSeek(TelResultDb(), top);
    list->SetPagingCount(Count());
    list->SetTopIndex(top);
    FillTelRows();
    MarkFocus();
    Redraw();
    return top;
}

void CMenuSearchTelNumResult::SelectTelRow(int row)
{
    m_bResort = 0;
    CCtrlList* list = List();
    const TelRecord* record = RowRecord(row);
    if (!list || !record)
        return;
    m_nSelect = list->GetTopIndex() + static_cast<DWORD>(row);
    list->SetCurSel(row);
    MarkFocus();
    if (m_pEntry)
        TelResultEntry::AreaCodeText(m_pEntry->m_nProvince, m_szAreaCode, std::size(m_szAreaCode));
    m_Place = PreviewPlace(*record, m_szAreaCode);
    m_MapPreview.SetPlace(&m_Place);
    m_wExchange = record->wExchange;
    m_wLine = record->wLine;
    DebugLog(u"{MenuSearchTelNumResult} select %d %s\n", static_cast<int>(m_nSelect), m_Place.szName);
}

// ---- Sort order ----

void CMenuSearchTelNumResult::WriteSortCaption()
{
    const bool byName = !m_pEntry || m_pEntry->m_nSortOrder == 1;
    g_MugStage.SetObjectText(m_szScene, TelResultEntry::G_RESULT_HEAD, O_SORT, byName ? u"명칭순" : u"번호순");
}

void CMenuSearchTelNumResult::ToggleSort()
{
    ISearch* s = TelResultEngine();
    CCtrlList* list = List();
    if (!m_pEntry || !s || !list)
        return;
    if (m_pEntry->m_nSortOrder == 1) {
        m_pEntry->m_nSortOrder = 0;
        s->TelSortByNumber(TelResultDb(), 0);
    } else {
        m_pEntry->m_nSortOrder = 1;
        s->TelSortByName(TelResultDb(), 0);
    }
    m_bResort = 1;
    FreeListItems<TelRecord>();
    s->TelBeginSearch(TelResultDb());
    s->TelRunSearch(TelResultDb());
    WriteSortCaption();
    SetListItemCount(list, Count(), m_szScene);
    list->SetPagingCount(Count());
    list->SetTopIndex(0);
    FillTelRows();
    m_nSelect = 0;
    SelectTelRow(0);
    DebugLog(u"{MenuSearchTelNumResult} order %d\n", static_cast<int>(m_pEntry->m_nSortOrder));
    Redraw();
}

// ---- Preview ----

void CMenuSearchTelNumResult::ShowTelPreview()
{
    const TelRecord* record = nullptr;
    if (CCtrlList* list = List(); list && (m_byPreview & kSelectedPlace))
        record = RowRecord(static_cast<int>(m_nSelect) - static_cast<int>(list->GetTopIndex()));
    if (record)
        m_Place = PreviewPlace(*record, m_szAreaCode);
    RunPreviewSteps(*this, m_byPreview, TelResultEntry::G_GROUND, record ? &m_Place : nullptr);
    m_dwPreviewShown = 1;
    SelectTelRow(0);
}

void CMenuSearchTelNumResult::DrawGetvars()
{
    m_dwReady = 1;
    if (PreviewStepsDue(*this, m_byPreview, m_dwPreviewShown))
        ShowTelPreview();
}

// ---- Screen ----

void CMenuSearchTelNumResult::Enter(LPARAM entry)
{
    OpenUserData(kRecentMask);
    CreateWidgets();
    MenuBase::Enter(entry);
    m_nSelect = 0;
    m_wExchange = m_wLine = 0;
    m_bResort = 0;
    SetListHeader(u"검색", u"전화번호", u"", u"");
    // Values below 0x10000 are no screen.
    m_pEntry = static_cast<unsigned long long>(entry) >= 0x10000 ? reinterpret_cast<CMenuSearchTelNum*>(entry) : nullptr;
    m_byPreview = 0;
    m_dwReady = m_dwPreviewShown = 0;
    if (CCtrlList* list = List()) {
        SetListItemCount(list, Count(), m_szScene);
        list->SetPagingCount(Count());
        list->SetTopIndex(0);
    }
    UpdateView();
    SetFocusListObject(m_szScene, TelResultEntry::G_ROWS, -1);
    g_MugStage.SetGroupVisible(m_szScene, TelResultEntry::G_GROUND, TRUE);
    FillTelRows();
    DebugLog(u"{MenuSearchTelNumResult} count %d\n", Count());
    m_nSelect = 0;
    SetFocusListObject(m_szScene, TelResultEntry::G_ROWS, 0);
    m_byPreview = kOpenPreview | kSelectedPlace | kShowInfo;
    // The frame does not call DrawGetvars: the panel opens with the first row here.
    DrawGetvars();
    UpdateView();
}

void CMenuSearchTelNumResult::OnReturn(LPARAM result)
{
    MenuBase::OnReturn(result);
    SetListHeader(u"검색", u"전화번호", u"", u"");
    FreeListItems<TelRecord>();
    CCtrlList* list = List();
    if (ISearch* s = TelResultEngine(); s && list)
        s->TelSeek(TelResultDb(), static_cast<int>(list->GetTopIndex()));
    UpdateView();
    if (list)
        list->SetPagingCount(Count());
    FillTelRows();
    MarkFocus();
    if (m_byPreview && !m_dwPreviewShown)
        ShowTelPreview();
    g_MugStage.SetGroupVisible(m_szScene, TelResultEntry::G_GROUND, FALSE);
    m_MapPreview.ShowInfo();
    Redraw();
}

void CMenuSearchTelNumResult::Leave()
{
    FreeListItems<TelRecord>();
    MenuBase::Leave();
    m_MapPreview.Hide();
    CloseUserData(kRecentMask);
}

void CMenuSearchTelNumResult::UpdateView()
{
    g_MugStage.SetGroupVisible(m_szScene, TelResultEntry::G_ENTRY, FALSE);
    g_MugStage.SetGroupRangeVisible(m_szScene, TelResultEntry::G_RESULT_HEAD, TelResultEntry::G_ROW_PAGES, TRUE);
    g_MugStage.SetGroupVisible(m_szScene, TelResultEntry::G_TITLE, TRUE);
    // The rows and their page buttons are the list's; its paging is kept (a return keeps the page).
    if (CCtrlList* list = List())
        BindList(list, TelResultEntry::G_ROWS, TelResultEntry::G_ROW_PAGES, kTelResultThumb, -1);
    if (m_pEntry)
        g_MugStage.SetObjectText(m_szScene, TelResultEntry::G_RESULT_HEAD, O_TYPED, m_pEntry->m_szNumber);
    WriteSortCaption();
    Redraw();
}

int CMenuSearchTelNumResult::WidgetEvent(int index, int param, int group)
{
    MenuBase::WidgetEvent(index, param, group);
    ISearch* s = TelResultEngine();
    switch (group) {
    case EV_FRAME:
        if (index == 0) {
            if (s)
                s->TelSortByName(TelResultDb(), 0);
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0);
        } else if (index == 1) {
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0);
        } else if (index == 2 || index == 3) {
            FreeListItems<TelRecord>();
            if (s)
                s->TelSortByName(TelResultDb(), 0);
            if (index == 2)
                GoMenu(MENUID_MAIN, 0);
            else
                GoMenu(MENUID_SEARCH_MAIN, 1005);
        }
        break;
    case EV_ROW: {
        if (IsPageEvent(index)) {
            if (const int top = PageBoundList(TelResultEntry::G_ROWS, index, param); top >= 0)
                GoToTop(top);
        } else if (index == EV_DESTINATION || param == EV_DESTINATION) {
            // The row's destination cell: the stage hands the cell's code as the parameter of the
            // row's event; a list event names the row in its parameter.
            const int row = index == EV_DESTINATION ? param : index;
            SelectTelRow(row);
            const TelRecord* record = RowRecord(row);
            if (!record)
                break;
            m_Goal = GoalPlace(*record, m_szAreaCode);
            if (g_pFrame)
                g_pFrame->PlaySoundCue(kCueDestination);
            DebugLog(u"{MenuSearchTelNumResult} goal %s\n", m_Goal.szName);
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SET_DESTINATION), reinterpret_cast<LPARAM>(&m_Goal));
        } else {
            SelectTelRow(index);
        }
        break;
    }
    case EV_SORT:
        ToggleSort();
        break;
    case EV_KEYPAD:
        if (index == 0) {
            if (m_pEntry)
                m_pEntry->UpdateView();
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 1);
        }
        break;
    default:
        break;
    }
    Redraw();
    return -1;
}

void CMenuSearchTelNumResult::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                           int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                           DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (group != TelResultEntry::G_RESULT_HEAD || !IsOwnSceneText(scene, m_szScene, text))
        return;
    if (const OwnTextLook* look = FindOwnTextLook(kHeadLooks, std::size(kHeadLooks), group, object))
        DrawOwnText(*look, look->size, text, RECT{left + (object == O_TYPED ? 8 : 0), top, right, bottom}, state);
}
