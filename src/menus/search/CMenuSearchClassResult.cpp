#include "menus/search/CMenuSearchClassResult.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/CResImage.h"
#include "base/DebugLog.h"
#include "base/PoiFormat.h"
#include "menus/search/CMenuSearchClass.h"
#include "menus/search/PreviewSteps.h"
#include "menus/search/ResultPageList.h"
#include "modules/CModules.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "mug/controls/CCtrlList.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr DWORD kClassResultRecentMask = 0x20;
constexpr int G_GROUND = CMenuSearchClass::G_GROUND, G_RESULTS = CMenuSearchClass::G_RESULTS,
              G_RESULT_SIDE = CMenuSearchClass::G_RESULT_SIDE, G_RESULT_PAGES = CMenuSearchClass::G_RESULT_PAGES;
constexpr int kClassResultThumb = 4, kClassResultPageText = 5;
constexpr BYTE kClassResultAddressTextOnly = 2;

ISearch* ClassResultEngine() { return g_Modules.Search(); }
DWORD ClassResultPoi() { return g_Modules.m_hPoiDb; }

} // namespace

CMenuSearchClassResult::CMenuSearchClassResult()
{
    m_nMenuId = MENUID_SEARCH_CLASS_RESULT;
    u16cpy(m_szScene, std::size(m_szScene), CMenuSearchClass::kScene);
    m_nListGroup = CMenuSearchClass::G_TITLE;
    m_pMapPreview = &m_MapPreview;
}

CMenuSearchClassResult::~CMenuSearchClassResult() { FreeListItems<PlaceRecord>(); }

CCtrlList* CMenuSearchClassResult::List() const { return ResultPageList(*this); }

const PlaceRecord* CMenuSearchClassResult::RowPlace(int row) const { return ResultPageRecord<PlaceRecord>(*this, row); }

void CMenuSearchClassResult::CreateWidgets() { AddResultPageList(*this); }

// ---- Rows ----

void CMenuSearchClassResult::WriteRow(int row, const PlaceRecord& place)
{
    int icon = g_pResImage ? g_pResImage->GetCategoryIcon(static_cast<int>(place.dwCategory),
                                                          (place.dwFlags & PlaceRecord::FLAG_SECOND_ICON) ? 1 : 0)
                           : -1;
    if (icon < 0)
        icon = static_cast<int>(kNoIcon);
    MugListRowDesc desc;
    desc.textCount = 2;
    desc.group = G_RESULTS;
    u16cpy(desc.scene, std::size(desc.scene), m_szScene);
    desc.imageColumnCount = 1;
    desc.columnImage[0] = icon;
    desc.columnImageIsIcon[0] = 1;
    const char16_t* texts[2] = {place.szName, place.szAddr};
    MugListRowRecord record;
    record.row = row;
    record.buttonsShown = 1;
    record.buttons[0] = EV_DESTINATION;
    SetListRow(&desc, texts, &record, 0);
}

void CMenuSearchClassResult::FillResultPage()
{
    CCtrlList* list = List();
    ISearch* s = ClassResultEngine();
    if (!list || !s)
        return;
    const int top = static_cast<int>(list->GetTopIndex());
    const int rows = std::min(static_cast<int>(m_nCount) - top, kRowsPerPage);
    int written = 0;
    for (int row = 0; row < rows; ++row) {
        PoiSearchRecord poi{};
        poi.byAddrKind = kClassResultAddressTextOnly;
        if (s->PoiGetItem(ClassResultPoi(), &poi, 0)) {
            auto* place = new PlaceRecord{};
            FormatPoiRecord(place, &poi);
            list->AddItem2(place->szName, place->szAddr, reinterpret_cast<DWORD_PTR>(place));
            DebugLog(u"{MenuSearchClassResult} row %d %s\n", top + written, place->szName);
            WriteRow(written++, *place);
        }
        if (!s->PoiMoveNext(ClassResultPoi(), 0))
            break;
    }
    ClearListRows(m_szScene, G_RESULTS, written);
    ShowBoundListPage(G_RESULTS, kClassResultPageText);
}

void CMenuSearchClassResult::MarkFocus()
{
    FocusListItem(G_RESULTS, static_cast<int>(m_nFocus));
}

int CMenuSearchClassResult::GoToTop(int top)
{
    CCtrlList* list = List();
    ISearch* s = ClassResultEngine();
    if (!list || !s || top < 0 || top >= static_cast<int>(m_nCount))
        return -1;
    top -= top % kRowsPerPage;
    FreeListItems<PlaceRecord>();
    s->PoiSeek(ClassResultPoi(), top, 0);
    list->SetPagingCount(static_cast<int>(m_nCount));
    list->SetTopIndex(top);
    FillResultPage();
    MarkFocus();
    Redraw();
    return top;
}

// ---- Preview ----

void CMenuSearchClassResult::DoPendingWork()
{
    const PlaceRecord* first = (m_byPending & kFirstPlace) ? RowPlace(0) : nullptr;
    if (first)
        m_Place = *first;
    RunPreviewSteps(*this, m_byPending, G_GROUND, first ? &m_Place : nullptr);
    m_dwDone = 1;
}

void CMenuSearchClassResult::DrawGetvars()
{
    m_dwDeferred = 1;
    if (PreviewStepsDue(*this, m_byPending, m_dwDone))
        DoPendingWork();
}

// ---- Screen ----

void CMenuSearchClassResult::Enter(LPARAM source)
{
    OpenUserData(kClassResultRecentMask);
    CreateWidgets();
    MenuBase::Enter(source);
    m_pSource = reinterpret_cast<CMenuSearchClass*>(source);
    m_nCount = 0;
    ISearch* s = ClassResultEngine();
    if (s) {
        s->PoiClearCategories(ClassResultPoi());
        s->PoiCancelSearch(ClassResultPoi());
    }
    m_byPending = 0;
    m_nFocus = 0;
    m_dwDeferred = m_dwDone = 0;
    if (s && m_pSource) {
        s->PoiSearchCategoryInArea(ClassResultPoi(), m_pSource->ChosenCategory(), m_pSource->AreaCode());
        m_nCount = static_cast<DWORD>(s->PoiGetCount(ClassResultPoi(), 0) & 0xFFFF);
    }
    SetListHeader(u"검색", u"업종검색", u"", u"");
    if (m_pSource)
        m_pSource->RefreshCrumbs(3);
    DebugLog(u"{MenuSearchClassResult} count %u\n", m_nCount);
    if (m_nCount == 0) {
        UpdateView();
        SetFocusListObject(m_szScene, G_RESULTS, -1);
        ClearListRows(m_szScene, G_RESULTS, 0);
        ShowMessage(0, 0, 3, 0, kNoResult, 0);
        return;
    }
    if (CCtrlList* list = List()) {
        SetListItemCount(list, static_cast<int>(m_nCount), m_szScene);
        list->SetPagingCount(static_cast<int>(m_nCount));
    }
    UpdateView();
    FillResultPage();
    if (m_pSource) {
        m_pSource->PushCrumb(CMenuSearchClass::LV_RESULTS, u"");
        m_pSource->m_nLevel = CMenuSearchClass::LV_RESULTS;
    }
    m_byPending = kOpenPreview | kFirstPlace | kShowInfo;
    m_dwDeferred = 1;
    if (!m_dwDone)
        DoPendingWork();
    m_nFocus = 0;
    SetFocusListObject(m_szScene, G_RESULTS, 0);
    Redraw();
}

void CMenuSearchClassResult::OnReturn(LPARAM result)
{
    MenuBase::OnReturn(result);
    SetListHeader(u"검색", u"업종검색", u"", u"");
    m_byPending = kShowInfo;
    m_dwDeferred = m_dwDone = 0;
    UpdateView();
    if (m_pSource)
        m_pSource->RefreshCrumbs(3);
    if (CCtrlList* list = List())
        for (int row = 0; row < list->GetItemCount(); ++row)
            WriteRow(row, *reinterpret_cast<const PlaceRecord*>(list->GetItemData(row)));
    DrawGetvars();
    MarkFocus();
}

void CMenuSearchClassResult::Leave()
{
    FreeListItems<PlaceRecord>();
    MenuBase::Leave();
    m_MapPreview.Hide();
    m_pSource = nullptr;
    if (ISearch* s = ClassResultEngine()) {
        s->PoiClearCategories(ClassResultPoi());
        s->PoiCancelSearch(ClassResultPoi());
        s->PoiEndSearch(ClassResultPoi());
    }
    CloseUserData(kClassResultRecentMask);
}

void CMenuSearchClassResult::UpdateView()
{
    g_MugStage.SetGroupRangeVisible(m_szScene, 1, G_RESULT_PAGES, FALSE);
    g_MugStage.SetGroupRangeVisible(m_szScene, G_RESULT_SIDE, G_RESULT_PAGES, TRUE);
    g_MugStage.SetGroupVisible(m_szScene, G_GROUND, TRUE);
    g_MugStage.SetGroupVisible(m_szScene, CMenuSearchClass::G_TITLE, TRUE);
    // The rows and their page buttons are the list's; its paging is kept (a return keeps the page).
    if (CCtrlList* list = List())
        BindList(list, G_RESULTS, G_RESULT_PAGES, kClassResultThumb, -1);
    Redraw();
}

int CMenuSearchClassResult::WidgetEvent(int index, int param, int group)
{
    MenuBase::WidgetEvent(index, param, group);
    CCtrlList* list = List();
    switch (group) {
    case EV_FRAME:
        if (index == 0) {
            if (m_pSource)
                m_pSource->m_bReturnJump = 0;
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0);
        } else if (index == 1) {
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0);
        } else if (index == 2) {
            GoMenu(MENUID_MAIN, 0);
        } else if (index == 3) {
            GoMenu(MENUID_SEARCH_MAIN, 1005);
        }
        break;
    case EV_CRUMB:
        if (m_pSource)
            m_pSource->m_bReturnJump = 1;
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), index);
        break;
    case EV_ROW: {
        const int top = list ? static_cast<int>(list->GetTopIndex()) : 0;
        if (IsPageEvent(index)) {
            if (const int to = PageBoundList(G_RESULTS, index, param); to >= 0)
                GoToTop(to);
        } else if (index == EV_DESTINATION || param == EV_DESTINATION) {
            // The row's destination cell: the stage hands the cell's code as the parameter of the
            // row's event; a list event names the row in its parameter.
            const int row = index == EV_DESTINATION ? param : index;
            const PlaceRecord* place = RowPlace(row);
            if (!place)
                break;
            m_nFocus = static_cast<DWORD>(top + row);
            MarkFocus();
            m_Place = *place;
            if (g_pFrame)
                g_pFrame->PlaySoundCue(kCueDestination);
            DebugLog(u"{MenuSearchClassResult} goal %s\n", m_Place.szName);
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SET_DESTINATION), reinterpret_cast<LPARAM>(&m_Place));
        } else if (const PlaceRecord* place = RowPlace(index)) {
            m_nFocus = static_cast<DWORD>(top + index);
            MarkFocus();
            m_Place = *place;
            m_MapPreview.SetPlace(&m_Place);
            DebugLog(u"{MenuSearchClassResult} row %d %s\n", static_cast<int>(m_nFocus), m_Place.szName);
        }
        break;
    }
    default:
        break;
    }
    Redraw();
    return -1;
}

void CMenuSearchClassResult::ShowMessage(int kind, int, int button1, int button2, const char16_t* text, int timeout)
{
    MsgBoxDoModal(g_pMsgBox, text, nullptr, button1, button2, timeout ? static_cast<DWORD>(timeout) : 0);
    // Back only from this screen: one left while the box was up must not take the next one back.
    if (kind == 0 && m_bEntered)
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0);
    Redraw();
}

void CMenuSearchClassResult::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                          int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                          DWORD state, int reserved)
{
    // The breadcrumb above the rows is the category screen's; the rows are the base's.
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (g_pFrame && scene && u16cmp(scene, m_szScene) == 0 && text && text[0] && group == CMenuSearchClass::G_CRUMBS)
        g_pFrame->DrawTextBox(text, left, top, right, bottom, 0xFFFFFF, 0xFFFFFF, 20, 0, 17, 0);
}
