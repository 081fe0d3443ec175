#include "menus/traffic/CMenuTpegPoi.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "base/DebugLog.h"
#include "base/KstTime.h"
#include "menus/traffic/TpegPoiText.h"
#include "modules/CModules.h"
#include "modules/ITpeg.h"
#include "mug/MugGroup.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "platform/Gdi.h"
#include "platform/Text.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kTpegPoiVertical = 2;
constexpr int kTpegPoiDetailFontSize = 18;
// The preview kinds: MyBox, the places with a position.
constexpr int kPreviewMyBox = 1, kPreviewPlaces = 2;
// Tick states of a MyBox row's check cell (the stage shows -9 ticked).
constexpr int kTicked = -9, kUnticked = 9;

ISearch* TpegPoiEngine() { return g_Modules.Search(); }
DWORD PoiDb() { return g_Modules.m_hTpegPoiDb; }
DWORD BoxDb() { return g_Modules.m_hUserTpegPoiDb; }

void SetPoiAccess(int access)
{
    if (g_Modules.m_nTpegMode == TRAFFIC_MODE_NORMAL)
        return;
    if (ITpeg* tpeg = g_Modules.Tpeg())
        tpeg->SetPoiAccess(access);
}

} // namespace

CMenuTpegPoi::CMenuTpegPoi()
{
    m_nMenuId = MENUID_TPEG_POI;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = G_TITLE;
    m_pMapPreview = &m_MapPreview;
}

CMenuTpegPoi::~CMenuTpegPoi() { Release(); }

void CMenuTpegPoi::Release()
{
    FreeEntries();
    ClearDetail();
    FreePicture();
}

void CMenuTpegPoi::CreateWidgets()
{
    m_List.SetRowsPerPage(static_cast<DWORD>(PageRows()));
    m_DetailList.SetRowsPerPage(static_cast<DWORD>(IsMyBox() ? kBoxDetailRows : kDetailRows));
    m_CommonList.SetRowsPerPage(kCommonRows);
}

int CMenuTpegPoi::TabOf(LPARAM param)
{
    return param >= 0 && param <= 3 ? static_cast<int>(param) + 1 : TAB_TRAVEL;
}

void CMenuTpegPoi::FreeEntries()
{
    for (int i = 0; i < m_List.GetItemCount(); ++i)
        delete reinterpret_cast<PlaceRecord*>(m_List.GetItemData(i));
    m_List.ResetContent();
}

void CMenuTpegPoi::FreePicture() { m_Pictures.Free(); }

void CMenuTpegPoi::ClearDetail()
{
    FreeTpegPoiDetail(&m_Detail);
    m_strDetailText.clear();
    m_dwPictureSize = 0;
    m_pPicture = nullptr;
}

const PlaceRecord* CMenuTpegPoi::EntryPlace(int entry)
{
    if (entry < 0 || entry >= m_List.GetItemCount())
        return nullptr;
    return reinterpret_cast<const PlaceRecord*>(m_List.GetItemData(entry));
}

bool CMenuTpegPoi::ChooseEntry(int entry)
{
    const PlaceRecord* place = EntryPlace(entry);
    if (!place)
        return false;
    m_Place = *place;
    m_nCursor = entry;
    return true;
}

void CMenuTpegPoi::ShowTitle() { SetListHeader(u"TPEG", m_szTabNames[m_nTab - 1], u"", u""); }

// ---- Life ----

void CMenuTpegPoi::Enter(LPARAM param)
{
    SetPoiAccess(1);
    DebugLog(u"SetPoiAccess(TRUE)__TPEG모듈 POI접근 제한\n");
    OpenUserData(kUserDataMask);
    MenuBase::Enter(param);
    m_pMapPreview = &m_MapPreview;
    m_nTab = TabOf(param);
    CreateWidgets();
    ShowTitle();
    FreePicture();
    ClearDetail();
    FreeEntries();
    m_nCount = 0;
    m_nTicked = 0;
    m_bAllTicked = 0;
    m_bFullInfo = 0;
    m_bNoPosition = 0;
    m_nCursor = -1;
    m_Place = PlaceRecord{};
    m_bDetailMode = 1;
    m_byFirstDraw = kFirstEnter;
    UpdateView(1);
    if (IsMyBox())
        LoadMyBoxList();
    else
        LoadPoiList(m_nTab);
    DebugLog(u"{MenuTpegPoi} tab %d count %d\n", m_nTab, m_nCount);
    g_MugStage.BindListControl(&m_List, kScene, ListGroup(), ScrollGroup(), kThumbObject, kTpegPoiVertical);
    SetListItemCount(&m_List, m_nCount, kScene);
    m_List.SetPagingCount(m_nCount);
    m_List.SetTopIndex(0);
    DrawRows();
    SetFocusListObject(kScene, ListGroup(), m_nCount > 0 ? 0 : -1);
    DrawGetvars();
}

void CMenuTpegPoi::OnReturn(LPARAM result)
{
    MenuBase::OnReturn(result);
    ShowTitle();
    UpdateView(1);
    if (m_bFullInfo) {
        DrawDetailInfo();
        return;
    }
    m_byFirstDraw = kFirstReturn;
    DrawRows();
    const int row = m_nCursor - static_cast<int>(m_List.GetTopIndex());
    SetFocusListObject(kScene, ListGroup(), row >= 0 && row < PageRows() ? row : -1);
    if (m_nCount == 0)
        return;
    if (m_bDetailMode) {
        DrawDetailInfo();
    } else {
        g_MugStage.SetGroupVisible(kScene, DetailGroup(), FALSE);
        m_MapPreview.ShowInfo();
    }
}

void CMenuTpegPoi::Leave()
{
    ResetCommonList();
    g_MugStage.SetGroupVisible(kCommonScene, kCommonMyBoxGroup, FALSE);
    m_MapPreview.Hide();
    ClearDetail();
    FreeEntries();
    MenuBase::Leave();
    FreePicture();
    FreeCommonThumbs();
    CloseUserData(kUserDataMask);
    SetPoiAccess(0);
    DebugLog(u"SetPoiAccess(FALSE)__TPEG모듈 POI접근 해제\n");
    m_strDetailText.clear();
    m_bFullInfo = 0;
}

void CMenuTpegPoi::UpdateView(int full)
{
    if (full) {
        const bool box = IsMyBox();
        g_MugStage.SetGroupRangeVisible(kScene, G_LIST, G_SCROLL, box ? FALSE : TRUE);
        g_MugStage.SetGroupRangeVisible(kScene, G_BOX_BAR, G_BOX_SCROLL, box ? TRUE : FALSE);
        g_MugStage.SetGroupVisible(kScene, box ? G_DETAIL : G_BOX_DETAIL, FALSE);
        g_MugStage.SetObjectDraggable(kScene, ScrollGroup(), kThumbObject, TRUE);
        g_MugStage.SetGroupVisible(kScene, G_TITLE_BUTTONS, TRUE);
        g_MugStage.SetGroupVisible(kScene, G_TITLE, TRUE);
    }
    if (m_bFullInfo) {
        m_MapPreview.GoToPlace(0);
        DecodeDetailPicture();
        DrawDetailInfo();
    }
    Redraw();
}

// ---- Listings ----

void CMenuTpegPoi::LoadPoiList(int category) { LoadEntries(category); }
void CMenuTpegPoi::LoadMyBoxList() { LoadEntries(0); }

void CMenuTpegPoi::LoadEntries(int category)
{
    ISearch* s = TpegPoiEngine();
    const bool box = category == 0;
    const DWORD db = box ? BoxDb() : PoiDb();
    FreeEntries();
    m_nCount = 0;
    if (!s || !db)
        return;
    const int count = box ? s->UserTpegPoiGetCount(db, 0) : s->TpegPoiGetCount(db, category);
    m_List.ReserveItems(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        TpegPoiRecord entry{};
        if (box ? s->UserTpegPoiGetItem(db, &entry) : s->TpegPoiGetInfo(db, &entry)) {
            // The expert column has no addresses; MyBox entries only with both coordinates.
            char16_t address[128] = {};
            if (box ? entry.lon != 0 && entry.lat != 0 : category != TAB_COLUMN)
                g_Modules.GetAddressOfPos(LonLat{entry.lon, entry.lat}, address, std::size(address));
            auto* place = new PlaceRecord(tpegpoi::PlaceOf(entry, address));
            m_List.AddItem2(place->szName, place->szAddr, reinterpret_cast<DWORD_PTR>(place));
        }
        if (!(box ? s->UserTpegPoiNext(db) : s->TpegPoiNext(db)))
            break;
    }
    if (!box && count != 0)
        s->TpegPoiEndQuery(db);
    m_nCount = m_List.GetItemCount();
}

void CMenuTpegPoi::DrawPoiRows() { DrawEntryRows(); }
void CMenuTpegPoi::DrawMyBoxRows() { DrawEntryRows(); }

void CMenuTpegPoi::DrawEntryRows()
{
    const bool box = IsMyBox();
    const int group = ListGroup(), rows = PageRows();
    const int top = static_cast<int>(m_List.GetTopIndex());
    int row = 0;
    for (; row < rows && top + row < m_nCount; ++row) {
        const PlaceRecord* place = EntryPlace(top + row);
        MugListRowDesc desc;
        // The expert column lists names only; MyBox shows an address where there is one.
        desc.textCount = m_nTab == TAB_COLUMN || (box && !place->szAddr[0]) ? 1 : 2;
        desc.group = group;
        u16cpy(desc.scene, std::size(desc.scene), kScene);
        desc.imageColumnCount = 1;
        desc.columnImage[0] = static_cast<int>(place->nDirection);
        desc.columnImageIsIcon[0] = 1;
        const char16_t* texts[2] = {place->szName, place->szAddr};
        MugListRowRecord record;
        record.row = row;
        record.buttonsShown = 1;
        int cell = 0;
        if (box)
            record.buttons[cell++] = m_List.GetItemCheck(top + row) ? kTicked : kUnticked;
        // Every row keeps its destination cell; a place without a position answers that it has
        // no coordinates when it is tapped.
        record.buttons[cell++] = EV_HELD;
        record.buttons[cell] = P_INFO;
        SetListRow(&desc, texts, &record, 0);
    }
    ClearListRows(kScene, group, row);
    const int cursor = m_nCursor - top;
    if (cursor >= 0 && cursor < rows)
        SetFocusListObject(kScene, group, cursor);
    g_MugStage.UpdateListThumb(kScene, group);
}

int CMenuTpegPoi::GoToTop(int top)
{
    ISearch* s = TpegPoiEngine();
    if (top < 0 || top >= m_nCount)
        return -1;
    top -= top % PageRows();
    if (s)
        IsMyBox() ? s->UserTpegPoiSeek(BoxDb(), top) : s->TpegPoiSeek(PoiDb(), top);
    m_List.SetTopIndex(top);
    DrawRows();
    Redraw();
    return top;
}

int CMenuTpegPoi::PageUp() { return GoToTop(static_cast<int>(m_List.GetTopIndex()) - PageRows()); }
int CMenuTpegPoi::PageDown() { return GoToTop(static_cast<int>(m_List.GetTopIndex()) + PageRows()); }

// ---- Details ----

void CMenuTpegPoi::LoadPoiDetail(int index) { LoadDetailOf(false, index); }
void CMenuTpegPoi::LoadMyBoxDetail(int index) { LoadDetailOf(true, index); }

void CMenuTpegPoi::LoadDetailOf(bool box, int index)
{
    ISearch* s = TpegPoiEngine();
    const DWORD db = box ? BoxDb() : PoiDb();
    BeginFrameWait();
    ClearDetail();
    const int found = s && db ? (box ? s->UserTpegPoiGetDetail(db, &m_Detail, index)
                                     : s->TpegPoiGetDetail(db, &m_Detail, index))
                              : -1;
    if (found >= 0) {
        m_strDetailText = tpegpoi::DetailText(m_Detail);
        m_dwPictureSize = m_Detail.pPicture ? m_Detail.dwPictureSize : 0;
        m_pPicture = m_Detail.pPicture;
    } else {
        ClearDetail(); // a failed query leaves nothing of what it may have filled
    }
    EndFrameWait();
}

void CMenuTpegPoi::DecodeDetailPicture()
{
    BeginFrameWait();
    FreeCommonThumbs();
    FreePicture();
    if (m_pPicture && m_dwPictureSize && m_Pictures.LoadJpeg(0, m_pPicture, m_dwPictureSize))
        m_Pictures.ShowLarge(0);
    EndFrameWait();
}

void CMenuTpegPoi::SetButtonState(int state)
{
    const int g = DetailGroup();
    MugGroup* group = g_MugStage.GetGroup(kScene, g);
    if (state < 0) {
        g_MugStage.SetGroupVisible(kScene, g, FALSE);
        if (group)
            for (int o = 5; o < group->m_nObjectCount; ++o)
                g_MugStage.SetObjectText(kScene, g, o, u"");
        return;
    }
    g_MugStage.SetGroupVisible(kScene, g, TRUE);
    const BOOL places = state == 2 ? FALSE : TRUE;
    for (int o : {1, 3, 4})
        g_MugStage.SetObjectVisible(kScene, g, o, places);
    if (IsMyBox())
        return;
    // The title ends 5 px before the map button, or reaches its right edge without it.
    RECT title{}, button{};
    if (g_MugStage.GetObjectRect(kScene, g, 5, &title) && g_MugStage.GetObjectRect(kScene, g, 1, &button))
        g_MugStage.SetObjectRect(kScene, g, 5, title.left, title.top, places ? button.left - 5 : button.right,
                                 title.bottom);
}

void CMenuTpegPoi::SetDetailMode(int on)
{
    m_bDetailMode = on ? 1 : 0;
    SetButtonState(m_nCount == 0 ? -1 : m_nTab == TAB_COLUMN ? 2 : 0);
}

void CMenuTpegPoi::DrawDetailInfo()
{
    if (m_bFullInfo) {
        StoreTabTexts(u"TPEG", m_szTabNames[m_nTab - 1], u"", u"");
        ShowDetailText(&m_CommonList, m_Detail.szName, nullptr, m_Detail.szLine1, m_Detail.szLine2,
                       m_strDetailText.c_str(), 2);
        g_MugStage.SetGroupVisible(kCommonScene, kCommonMyBoxGroup, TRUE);
        Redraw();
        return;
    }
    DrawDetailPage(m_Detail.szName);
}

void CMenuTpegPoi::DrawDetailPage(const char16_t* title)
{
    m_MapPreview.GoToPlace(0);
    const int g = DetailGroup();
    g_MugStage.SetGroupVisible(kScene, g, TRUE);
    const int first = 6, rows = IsMyBox() ? kBoxDetailRows : kDetailRows;
    const int pageText = IsMyBox() ? 14 : 16;
    for (int o = first; o < first + rows; ++o)
        g_MugStage.SetObjectText(kScene, g, o, u"");
    g_MugStage.SetObjectText(kScene, g, pageText, u"");
    g_MugStage.SetObjectText(kScene, g, 5, title ? title : u"");
    m_DetailList.ResetContent();
    const std::u16string page = tpegpoi::PageText(m_Detail, m_strDetailText);
    if (page.empty()) {
        UpdateDetailPaging();
        Redraw();
        return;
    }
    RECT row{};
    g_MugStage.GetObjectRect(kScene, g, first, &row);
    WrapTextToList(&m_DetailList, page.c_str(), kTpegPoiDetailFontSize, row.right - row.left);
    m_DetailList.SetTopIndex(0);
    UpdateDetailPaging();
    Redraw();
}

void CMenuTpegPoi::UpdateDetailPaging()
{
    const int g = DetailGroup();
    const int first = 6, rows = IsMyBox() ? kBoxDetailRows : kDetailRows;
    const int prev = IsMyBox() ? 11 : 13, pageText = IsMyBox() ? 14 : 16;
    const int count = m_DetailList.GetItemCount();
    const int top = static_cast<int>(m_DetailList.GetTopIndex());
    for (int i = 0; i < rows; ++i) {
        const char16_t* text = nullptr;
        const char16_t* second = nullptr;
        if (top + i < count)
            m_DetailList.GetItemTexts(top + i, &text, &second);
        g_MugStage.SetObjectText(kScene, g, first + i, text ? text : u"");
    }
    const int pages = std::max(1, (count + rows - 1) / rows);
    const int page = top / rows + 1;
    char16_t number[16];
    u16snprintf(number, std::size(number), u"%d/%d", page, pages);
    g_MugStage.SetObjectText(kScene, g, pageText, count > 0 ? number : u"");
    g_MugStage.SetObjectEnable(kScene, g, prev, page > 1 ? TRUE : FALSE);
    g_MugStage.SetObjectEnable(kScene, g, prev + 1, page < pages ? TRUE : FALSE);
}

// ---- The selection and the map preview ----

void CMenuTpegPoi::DrawGetvars()
{
    g_MugStage.SetGroupVisible(kScene, G_TITLE_BUTTONS, TRUE);
    if (m_byFirstDraw == kFirstEnter && m_nTab != TAB_COLUMN)
        m_MapPreview.Show(kScene, 0, IsMyBox() ? kPreviewMyBox : kPreviewPlaces);
    ShowSelection();
}

void CMenuTpegPoi::ShowSelection()
{
    if (m_nCount > 0) {
        if (m_byFirstDraw == kFirstEnter) {
            ChooseEntry(0);
            m_MapPreview.SetPlace(&m_Place);
            SetFocusListObject(kScene, ListGroup(), 0);
        } else {
            const int row = m_nCursor - static_cast<int>(m_List.GetTopIndex());
            SetFocusListObject(kScene, ListGroup(), row >= 0 && row < PageRows() ? row : -1);
        }
        LoadDetail(m_nCursor);
        m_MapPreview.SetInfoMode(1);
        SetButtonState(m_nTab == TAB_COLUMN ? 2 : 0);
        if (m_bDetailMode) {
            DrawDetailInfo();
        } else {
            g_MugStage.SetGroupVisible(kScene, DetailGroup(), FALSE);
            m_MapPreview.ShowInfo();
        }
    } else {
        m_nCursor = -1;
        SetFocusListObject(kScene, ListGroup(), -1);
        SetButtonState(-1);
        m_MapPreview.GoToPlace(0);
        m_MapPreview.ClearPlace();
    }
    m_byFirstDraw = kFirstShown;
    Redraw();
}

void CMenuTpegPoi::RecordRecent()
{
    ISearch* s = TpegPoiEngine();
    if (!s || !g_Modules.m_hRecentDb)
        return;
    SYSTEMTIME clock{};
    g_Gps.GetLocalTime(&clock);
    s->RecentAdd(g_Modules.m_hRecentDb, m_Place.szTel, m_Place.lon, m_Place.lat, m_Place.dwCategory, m_Place.dwAddrCode, 0,
                 m_Place.szName, static_cast<DWORD>(SystemTimeToSeconds(clock)), m_Place.dwFlags);
}

// ---- Drawing ----

void CMenuTpegPoi::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                                const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                                int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!g_pFrame || !scene || u16cmp(scene, kScene) != 0 || !text || !text[0])
        return;
    const bool detail = group == G_DETAIL || group == G_BOX_DETAIL;
    const int pageText = group == G_DETAIL ? 16 : 14;
    const int lastRow = group == G_DETAIL ? 12 : 10;
    if (detail && object == 5)
        g_pFrame->DrawTextBoxFit(text, left, top, right, bottom, 0x2E5E39, 0x2E5E39, 24, 0, 17, 0);
    else if (detail && object >= 6 && object <= lastRow)
        g_pFrame->DrawTextBox(text, left, top, right, bottom, 0x2E5E39, 0x2E5E39, 19, 0, 256, 0);
    else if (detail && object == pageText)
        g_pFrame->DrawTextBox(text, left, top, right, bottom, 0x313131, 0x313131, 20, 0, 17, 0);
    else if (group == G_BOX_BAR && object == 1)
        g_pFrame->DrawTextBox(text, left, top, right, bottom, 0x313131, 0x313131, 26, 0, 17, 0);
}
