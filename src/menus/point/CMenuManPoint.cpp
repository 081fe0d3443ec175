#include "menus/point/CMenuManPoint.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/TextUtil.h"
#include "menus/point/CMenuPointGroup.h"
#include "menus/point/UserPointCopy.h"
#include "modules/CModules.h"
#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

namespace {

constexpr const char16_t* kManPointDefaultGroup = u"기본";
constexpr const char16_t* kManPointCameraGroup = u"사용자카메라";
constexpr int kGroupBar = 1, kGroupName = 4, kManPointTitleText = 11;
constexpr int kManPointThumbObject = 4;
constexpr int kEditColumn = 3, kDetailColumn = 4;
constexpr int kManPointLastSymbol = 18, kOtherSymbolIcon = 19;
constexpr int kManPointPictureObject = 10, kPictureCopy = 9;
constexpr DWORD kManPointNotice = 3, kManPointYes = 1, kManPointNo = 2;

bool IsReservedGroup(const char16_t* name)
{
    return u16cmp(name, kManPointDefaultGroup) == 0 || u16cmp(name, kManPointCameraGroup) == 0;
}

using userpoint::Search;
using userpoint::UserDb;

} // namespace

CMenuManPoint::CMenuManPoint()
{
    m_nMenuId = MENUID_MAN_POINT;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = 11;
    // The frame centres the preview on the place this panel holds (CMD_PREVIEW_PLACE).
    m_pMapPreview = &m_MapPreview;
}

CMenuManPoint::~CMenuManPoint()
{
    FreePointItems();
    FreePicture();
}

void CMenuManPoint::Post(int command, LPARAM lParam, WORD arg)
{
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(static_cast<WORD>(command), arg), lParam);
}

std::u16string CMenuManPoint::PhoneText(const SearchItemRecord& record)
{
    char16_t text[32] = {};
    FormatPhoneNumber(record.bytes, text, std::size(text));
    return text;
}

SearchItemRecord* CMenuManPoint::ItemRecord(int index)
{
    if (index < 0 || index >= m_List.GetItemCount())
        return nullptr;
    return reinterpret_cast<SearchItemRecord*>(m_List.GetItemData(index));
}

void CMenuManPoint::FreePointItems(bool release)
{
    if (release)
        m_Points.Release(m_List);
    else
        m_Points.Clear(m_List);
    m_pCurPoint = nullptr;
}

void CMenuManPoint::Release()
{
    FreePicture();
    FreePointItems(true);
}

void CMenuManPoint::CreateWidgets()
{
    m_List.SetRowsPerPage(kRowsPerPage);
    m_DetailList.SetRowsPerPage(11);
}

void CMenuManPoint::BindPointList()
{
    MenuBase::BindList(&m_List, kListGroup, kScrollGroup, kManPointThumbObject, -1, kScene);
}

void CMenuManPoint::Enter(LPARAM param)
{
    OpenUserData(USERDATA_RESERVED);
    CreateWidgets();
    MenuBase::Enter(param);
    m_pMapPreview = &m_MapPreview;
    m_dwExternal = param == kExternalParam ? kExternalParam : 0;
    m_bPointsChanged = m_bDetailShown = m_bGroupMenuStacked = 0;
    m_pCurPoint = nullptr;
    SetListHeader(u"검색", u"등록지점", u"", u"");
    char16_t title[kFieldUnits] = {};
    u16snprintf(title, std::size(title), u"그룹명: %s", g_Profile.PointGroup());
    u16cpy(m_szInput, std::size(m_szInput), title);
    m_ShownGroup = g_Profile.PointGroup();
    UpdateView();
    EnableGroupButtons();
    ShowGroupName();
    g_MugStage.SetGroupVisible(kScene, 0, TRUE);
    m_MapPreview.Show(kScene, 0, 0);
    m_MapPreview.SetInfoMode(0);
    FillPointList();
    FocusFirstOrNone();
    DrawGetvars();
}

void CMenuManPoint::FocusFirstOrNone()
{
    if (m_List.GetItemCount() == 0) {
        m_MapPreview.ClearPlace();
        SetFocusListItemCheck(-1);
    } else {
        SetFocusListItemCheck(0);
    }
}

void CMenuManPoint::OnReturn(LPARAM param)
{
    MenuBase::OnReturn(param);
    SetListHeader(u"검색", u"등록지점", u"", u"");
    m_bGroupMenuStacked = param == 18 ? 1 : 0;
    if (param != 18 && param != 8) {
        if (param != 0 && UserDb())
            DebugLog(u" MenuManPoint OnReturn() : lParam( %d ), g_Modules.m_hUserData( TRUE )\n", static_cast<int>(param));
        UpdateView();
    }
    ShowGroupName();
    if (m_ShownGroup == g_Profile.PointGroup()) {
        if (m_bPointsChanged) {
            FillPointList();
            SetFocusListItemCheck(0);
        } else {
            ReFillFlashList();
            SetFocusListItemCheck(-2);
        }
    } else {
        m_MapPreview.ClearPlace();
        FillPointList();
        m_ShownGroup = g_Profile.PointGroup();
        FocusFirstOrNone();
    }
    EnableGroupButtons();
    DrawGetvars();
}

void CMenuManPoint::Leave()
{
    FreePointItems(true);
    if (MugGroup* g = g_MugStage.GetGroup(kScene, kListGroup))
        if (g->m_pList == &m_List)
            g->m_pList = nullptr;
    MenuBase::Leave();
    FreeCommonThumbs();
    FreePicture();
    m_MapPreview.Hide();
    m_pMapPreview = nullptr;
    CloseUserData(31999);
}

void CMenuManPoint::UpdateView()
{
    g_MugStage.SetGroupVisible(kScene, 0, TRUE);
    g_MugStage.SetGroupRangeVisible(kScene, 1, 7, FALSE);
    g_MugStage.SetGroupRangeVisible(kScene, 12, 14, FALSE);
    g_MugStage.SetGroupRangeExclusive(kScene, 12, 14, FALSE);
    g_MugStage.SetFocusObject(kScene, 255, 255);
    if (m_bDetailShown) {
        ShowPointDetail();
        Redraw();
        return;
    }
    ResetCommonList();
    // The list's groups; 4 is the group menu's name form.
    g_MugStage.SetGroupRangeVisible(kScene, 1, 3, TRUE);
    g_MugStage.SetGroupVisible(kScene, kDestinationGroup, TRUE);
    Redraw();
}

void CMenuManPoint::EnableGroupButtons()
{
    const BOOL on = IsReservedGroup(g_Profile.PointGroup()) ? FALSE : TRUE;
    g_MugStage.SetObjectEnable(kScene, kGroupBar, 2, on);
    g_MugStage.SetObjectEnable(kScene, kGroupBar, 3, on);
}

void CMenuManPoint::ShowGroupName()
{
    char16_t name[kProfilePathUnits] = {};
    JamoToCompat(g_Profile.PointGroup(), name, std::size(name));
    g_MugStage.SetObjectText(kScene, kGroupBar, kGroupName, name);
}

void CMenuManPoint::FillPointList()
{
    FreePointItems();
    BindPointList();
    ISearch* search = Search();
    const DWORD db = UserDb();
    if (!db) {
        SetListItemCount(&m_List, 0, kScene);
        return;
    }
    search->UserPointOpenGroup(db, g_Profile.PointGroup(), 1);
    const int count = search->UserPointListCount(db);
    m_Points.Reserve(m_List, static_cast<std::size_t>(std::max(count, 0)));
    std::u16string names;
    for (int i = 0; i < count; ++i) {
        SearchItemRecord scratch{};
        InitSearchItem(&scratch);
        if (!search->UserPointListGetItem(db, &scratch))
            break;
        // The list's own record, in external mode too; the point's blocks are read when its row
        // is touched, so what the engine handed with the item goes with the scratch.
        const SearchItemRecord* record = m_Points.Add(m_List, scratch);
        ClearSearchItem(&scratch);
        if (m_dwExternal) {
            const std::u16string name = userpoint::NameOf(*record);
            names += name;
            names.resize(names.size() + userpoint::kNameUnits - name.size(), u'\0');
        }
        search->UserPointListNext(db);
    }
    search->UserPointListClose(db);
    SetListItemCount(&m_List, m_List.GetItemCount(), kScene);
    DebugLog(u"{MenuManPoint} group %s points %d\n", g_Profile.PointGroup(), m_List.GetItemCount());
    if (m_dwExternal)
        SendNames(names, m_List.GetItemCount());
    FillPointRows();
}

void CMenuManPoint::SendNames(const std::u16string& cells, int rows)
{
    if (g_pFrame)
        g_pFrame->SendTextTable(kNamesCode, userpoint::kNameUnits, static_cast<DWORD>(rows), cells.c_str());
}

void CMenuManPoint::WriteRows(bool external)
{
    const int count = m_List.GetItemCount();
    const int top = static_cast<int>(m_List.GetTopIndex());
    const int rows = std::max(0, std::min(kRowsPerPage, count - top));
    std::u16string cells(static_cast<std::size_t>(count) * userpoint::kNameUnits, u'\0');
    for (int i = 0; i < rows; ++i) {
        const SearchItemRecord* record = ItemRecord(top + i);
        if (!record)
            continue;
        MugListRowDesc desc;
        desc.textCount = 1;
        desc.imageColumnCount = 1;
        const int symbol = record->bytes[12];
        desc.columnImage[0] = symbol > kManPointLastSymbol && !external ? kOtherSymbolIcon : symbol;
        desc.group = kListGroup;
        u16cpy(desc.scene, std::size(desc.scene), kScene);
        MugListRowRecord row;
        row.row = i;
        row.buttonsShown = 1;
        // The edit button beside the row's destination button on every row, and left of it the
        // details button for a point with a memo or a picture: a row without details leaves its
        // room to the name, never a hole between the edit and destination buttons.
        const bool extras = record->bytes[35] != 0 || userpoint::BlockBytes(*record, 1) != 0;
        row.buttons[0] = extras ? kDetailColumn : 0;
        row.buttons[1] = kEditColumn;
        const std::u16string name = userpoint::NameOf(*record);
        const char16_t* texts[1] = {name.c_str()};
        SetListRow(&desc, texts, &row, external ? 0 : 1);
        g_MugStage.SetObjectVisible(kScene, kDestinationGroup, i, TRUE);
        std::copy(name.begin(), name.end(), cells.begin() + static_cast<std::ptrdiff_t>((top + i) * userpoint::kNameUnits));
    }
    ClearListRows(kScene, kListGroup, rows);
    g_MugStage.SetObjectRangeVisible(kScene, kDestinationGroup, rows, kRowsPerPage - 1, FALSE);
    if (external && m_dwExternal)
        SendNames(cells, count);
}

void CMenuManPoint::FillPointRows()
{
    if (!UserDb())
        return;
    WriteRows(m_dwExternal != 0);
}

void CMenuManPoint::ReFillFlashList()
{
    BindPointList();
    WriteRows(false);
}

void CMenuManPoint::SetFocusListItemCheck(int index)
{
    if (m_List.GetItemCount() == 0) {
        m_MapPreview.ClearPlace();
        g_MugStage.SetFocusObject(kScene, 255, 255);
        return;
    }
    const int top = static_cast<int>(m_List.GetTopIndex());
    if (index == -1) {
        g_MugStage.SetFocusObject(kScene, 255, 255);
    } else if (index == 0) {
        m_nSelected = 0;
        g_MugStage.SetFocusListObject(kScene, kListGroup, 0, 0);
        if (SearchItemRecord* r = ItemRecord(0))
            m_MapPreview.SetPlaceFromUserPoint(r->bytes);
    } else if (index == -2 && m_nSelected >= top && m_nSelected < top + kRowsPerPage) {
        g_MugStage.SetFocusListObject(kScene, kListGroup, m_nSelected - top, 0);
        if (SearchItemRecord* r = ItemRecord(m_nSelected))
            m_MapPreview.SetPlaceFromUserPoint(r->bytes);
    }
}

int CMenuManPoint::FindPointByName(const char16_t* text)
{
    if (!text)
        return -1;
    for (int i = 0; i < m_List.GetItemCount(); ++i)
        if (const SearchItemRecord* r = ItemRecord(i))
            if (userpoint::NameOf(*r) == text)
                return i;
    return -1;
}

void CMenuManPoint::LoadPointExtras(SearchItemRecord* record)
{
    if (!userpoint::AllocateBlocks(record))
        DebugLog(u"CMenuManPoint : no memory for the blocks of a point\n");
    if (DWORD db = UserDb())
        Search()->UserPointLoadExtras(db, g_Profile.PointGroup(), record);
}

void CMenuManPoint::OnRow(int row, int column)
{
    m_List.SetClickedColumn(column);
    const int index = static_cast<int>(m_List.GetTopIndex()) + row;
    if (index >= m_List.GetItemCount())
        return;
    m_List.SetCurSel(index);
    m_pCurPoint = ItemRecord(index);
    if (!m_pCurPoint)
        return;
    LoadPointExtras(m_pCurPoint);
    switch (column) {
    case 0:
        m_nSelected = index;
        m_MapPreview.SetPlaceFromUserPoint(m_pCurPoint->bytes);
        DrawGetvars();
        break;
    case kEditColumn:
        g_MugStage.SetGroupVisible(kScene, 0, TRUE);
        m_MapPreview.GoToPlace(0);
        if (g_pFrame)
            if (IMenuScreen* reg = g_pFrame->GetMenu(MENUID_REG_POINT))
                reg->SetPointEditFlag(1);
        m_nSelected = index;
        RemoveStackedGroupMenu();
        Post(CMD_MENU_ENTER, reinterpret_cast<LPARAM>(m_pCurPoint), MENUID_REG_POINT);
        break;
    case kDetailColumn:
        m_bDetailShown = 1;
        m_nSelected = index;
        g_MugStage.SetGroupVisible(kScene, 0, TRUE);
        m_MapPreview.GoToPlace(0);
        UpdateView();
        break;
    default:
        break;
    }
}

void CMenuManPoint::OnDestination(int row)
{
    const int index = static_cast<int>(m_List.GetTopIndex()) + row;
    const SearchItemRecord* record = ItemRecord(index);
    if (!record)
        return;
    m_List.SetCurSel(index);
    Post(CMD_NOP_190, 0);
    std::memset(&m_Place, 0, sizeof m_Place);
    u16cpy(m_Place.szName, PlaceRecord::NAME_UNITS, userpoint::NameOf(*record).c_str());
    m_Place.lon = static_cast<LONG>(GetLE32(record->bytes + 4));
    m_Place.lat = static_cast<LONG>(GetLE32(record->bytes + 8));
    if (g_pFrame)
        g_pFrame->PlaySoundCue(kCueDestination);
    Post(CMD_SET_DESTINATION, reinterpret_cast<LPARAM>(&m_Place));
}

void CMenuManPoint::OnPage(int index, int param)
{
    // The stage answers the new top index, 0 for the first page; -1 when the list did not move.
    if (PageBoundList(kListGroup, index, param, kScene) < 0)
        return;
    FillPointRows();
    SetFocusListItemCheck(-2);
    ShowBoundListPage(kListGroup, -1, kScene);
    // The whole screen again: the destination buttons of rows left empty are hidden, and a redraw
    // of the list's rows alone would leave them on the screen.
    Redraw();
}

void CMenuManPoint::RemoveStackedGroupMenu()
{
    if (m_bGroupMenuStacked)
        CMenuPointGroup::LeaveStacked();
    m_bGroupMenuStacked = 0;
}

void CMenuManPoint::GoGroupMenu(LPARAM mode)
{
    m_MapPreview.GoToPlace(0);
    if (m_bGroupMenuStacked && g_pFrame)
        Post(CMD_MENU_GOTO_LEVEL, mode, static_cast<WORD>(g_pFrame->m_nMenuDepth));
    else
        Post(CMD_MENU_ENTER, mode, MENUID_POINT_GROUP);
}

void CMenuManPoint::CloseDetail()
{
    m_bDetailShown = 0;
    FreeCommonThumbs();
    FreePicture();
    UpdateView();
    ShowGroupName();
    EnableGroupButtons();
    FillPointRows();
    SetFocusListItemCheck(-2);
    DrawGetvars();
}

void CMenuManPoint::OnBack()
{
    if (m_bDetailShown) {
        CloseDetail();
        return;
    }
    if (m_bPointsChanged)
        Post(CMD_RELOAD_USER_POINTS, 0);
    RemoveStackedGroupMenu();
    Post(CMD_MENU_BACK, 0);
}

int CMenuManPoint::WidgetEvent(int index, int param, int group)
{
    MenuBase::WidgetEvent(index, param, group);
    switch (group) {
    case 0:
        if (index == 0) {
            OnBack();
        } else if (index == 1) {
            ResetCommonList();
            Post(CMD_MENU_EXIT, 0);
        } else if (index == 2 || index == 3) {
            ResetCommonList();
            GoMenu(index == 2 ? 0 : 1, index == 2 ? 0 : 1005);
        }
        return 0;
    case 6:
        m_ShownGroup = g_Profile.PointGroup();
        GoGroupMenu(2);
        return 0;
    case 7:
        if (u16cmp(g_Profile.PointGroup(), kManPointDefaultGroup) == 0) {
            ShowMessage(MSG_CANNOT_RENAME_DEFAULT, 0, kManPointNotice, 0, u"[기본] 그룹은\n수정하실 수 없습니다.", 5000);
        } else if (u16cmp(g_Profile.PointGroup(), kManPointCameraGroup) == 0) {
            ShowMessage(MSG_CANNOT_RENAME_CAMERA, 0, kManPointNotice, 0, u"[사용자카메라] 그룹은\n수정하실 수 없습니다.", 5000);
        } else {
            ClearInput();
            g_MugStage.SetGroupVisible(kScene, 0, TRUE);
            GoGroupMenu(4);
        }
        return 0;
    case 8:
        AskDeleteGroup();
        Redraw();
        Post(CMD_RELOAD_USER_POINTS, 0);
        return 0;
    case kEventList:
        if (index == kDestination)
            OnDestination(param);
        else if (IsPageEvent(index))
            OnPage(index, param);
        else if (index >= 0 && index < kRowsPerPage)
            OnRow(index, param);
        return 0;
    case 101:
        ResetCommonList();
        if (m_pCurPoint)
            m_MapPreview.SetPlaceFromUserPoint(m_pCurPoint->bytes);
        m_MapPreview.GoToPlace(1);
        return 0;
    case 102:
        ResetCommonList();
        m_MapPreview.Hide();
        if (m_pCurPoint) {
            std::memset(&m_Place, 0, sizeof m_Place);
            u16cpy(m_Place.szName, PlaceRecord::NAME_UNITS, userpoint::NameOf(*m_pCurPoint).c_str());
            m_Place.lon = static_cast<LONG>(GetLE32(m_pCurPoint->bytes + 4));
            m_Place.lat = static_cast<LONG>(GetLE32(m_pCurPoint->bytes + 8));
            Post(CMD_SET_DESTINATION, reinterpret_cast<LPARAM>(&m_Place));
        }
        return 0;
    case 106:
        if (index == CTRL_CMD_PAGE_UP)
            ListPageUp(&m_DetailList);
        else if (index == CTRL_CMD_PAGE_DOWN)
            ListPageDown(&m_DetailList);
        else if (index == CTRL_CMD_GO_TO_PAGE)
            ListGoToPage(&m_DetailList, param);
        return 0;
    default:
        return -1;
    }
}

void CMenuManPoint::ShowPointDetail()
{
    FreeCommonThumbs();
    FreePicture();
    StoreTabTexts(u"검색", u"등록지점", u"", u"");
    if (!m_pCurPoint) {
        ShowDetailText(&m_DetailList, u"등록지점", u"", u"", u"", u"", 3);
        return;
    }
    const std::u16string name = userpoint::NameOf(*m_pCurPoint);
    const std::u16string phone = PhoneText(*m_pCurPoint);
    const auto* memo = static_cast<const char16_t*>(GetSearchItemBuffer(m_pCurPoint, 0));
    ShowDetailText(&m_DetailList, name.c_str(), phone.c_str(), name.c_str(), memo ? memo : u"", u"", 3);
    ShowPicture();
}

void CMenuManPoint::ShowPicture()
{
    const auto* picture = static_cast<const std::uint8_t*>(GetSearchItemBuffer(m_pCurPoint, 1));
    const std::size_t size = userpoint::BlockBytes(*m_pCurPoint, 1);
    auto* slot = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kCommonScene, 0, kManPointPictureObject));
    if (!picture || !size || !slot)
        return;
    const std::vector<std::uint8_t> image = userpoint::MakeBitmapFromJpeg(picture, size);
    if (image.size() <= 54)
        return;
    BITMAPINFO info{};
    std::memcpy(&info.bmiHeader, image.data() + 14, 40);
    void* pixels = nullptr;
    m_hPicture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!m_hPicture || !pixels) {
        FreePicture();
        return;
    }
    std::memcpy(pixels, image.data() + 54, image.size() - 54);
    slot->SetBitmap(m_hPicture);
    if (auto* copy = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kCommonScene, 0, kPictureCopy)))
        copy->SetBitmap(m_hPicture);
}

void CMenuManPoint::FreePicture()
{
    if (!m_hPicture)
        return;
    for (int o : {kManPointPictureObject, kPictureCopy})
        if (auto* image = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kCommonScene, 0, o)))
            if (image->GetBitmap() == m_hPicture)
                image->SetBitmap(nullptr);
    DeleteObject(reinterpret_cast<HGDIOBJ>(m_hPicture));
    m_hPicture = nullptr;
}

void CMenuManPoint::DrawGetvars()
{
    if (!m_bDetailShown && m_MapPreview.ShowInfo()) {
        g_MugStage.SetGroupVisible(kScene, 0, FALSE);
    } else {
        if (m_MapPreview.IsInfoShown())
            m_MapPreview.GoToPlace(0);
        g_MugStage.SetGroupVisible(kScene, 0, TRUE);
    }
    Redraw();
}

void CMenuManPoint::AskDeleteGroup()
{
    const char16_t* group = g_Profile.PointGroup();
    char16_t text[160] = {};
    if (IsReservedGroup(group)) {
        u16snprintf(text, std::size(text), u"[%s] 그룹은\n삭제하실 수 없습니다.", group);
        ShowMessage(MSG_CANNOT_DELETE_GROUP, 0, kManPointNotice, 0, text, 5000);
        return;
    }
    std::u16string shown = group;
    if (shown.size() > 7)
        shown = shown.substr(0, 7) + u"..";
    u16snprintf(text, std::size(text), u"[%s] 그룹을\n삭제하시겠습니까?\n그룹의 등록지가 모두 삭제 됩니다.", shown.c_str());
    ShowMessage(MSG_DELETE_GROUP, 0, kManPointYes, kManPointNo, text, 0);
}

void CMenuManPoint::DeleteSelectedPoint()
{
    const int index = m_List.GetCurSel();
    SearchItemRecord* record = ItemRecord(index);
    if (!record)
        return;
    const DWORD id = GetLE32(record->bytes);
    // The listed points are those of the group last listed.
    if (DWORD db = UserDb()) {
        Search()->UserPointDeletePoint(db, m_ShownGroup.c_str(), id);
        Search()->UserPointSaveGroup(db, m_ShownGroup.c_str());
        if (IRouteGuide* guide = g_Modules.RouteGuide())
            guide->SetUserCameras(id & 0xFFFF, static_cast<LONG>(GetLE32(record->bytes + 4)),
                                  static_cast<LONG>(GetLE32(record->bytes + 8)));
    }
    // The record's storage stays with the list's records until the next listing.
    ClearSearchItem(record);
    if (m_pCurPoint == record)
        m_pCurPoint = nullptr;
    m_List.RemoveItem(index);
    m_bPointsChanged = 1;
    // The map loses the point now, however the menus are left.
    Post(CMD_RELOAD_USER_POINTS, 0);
    if (g_pFrame)
        g_pFrame->PlaySoundCueDirect(kCueDeleted);
    m_List.SetPage(0, FALSE);
    m_List.SetCurSel(-1);
    SetListItemCount(&m_List, m_List.GetItemCount(), kScene);
    ReFillFlashList();
    UpdateView();
}

void CMenuManPoint::DeleteCurrentGroup()
{
    const std::u16string group = g_Profile.PointGroup();
    const DWORD db = UserDb();
    if (!db || !Search()->UserPointDeleteGroup(db, group.c_str())) {
        char16_t text[160] = {};
        u16snprintf(text, std::size(text), u"[%s] 그룹 삭제를 실패하였습니다.", group.c_str());
        ShowMessage(MSG_DELETE_FAILED, 0, kManPointNotice, 0, text, 5000);
        return;
    }
    u16cpy(g_Profile.PointGroup(), kProfilePathUnits, kManPointDefaultGroup);
    m_ShownGroup = kManPointDefaultGroup;
    ShowGroupName();
    EnableGroupButtons();
    FillPointList();
    m_bPointsChanged = 1;
    UpdateView();
    SetFocusListItemCheck(0);
    DrawGetvars();
}

void CMenuManPoint::ShowMessage(int kind, int, int button1, int button2, const char16_t* text, int timeout)
{
    if (!g_pMsgBox)
        return;
    const int answer = MsgBoxDoModal(g_pMsgBox, text, u"", button1, button2, timeout > 0 && button2 != 0 ? static_cast<DWORD>(timeout) : 0);
    // Left while the box was up: its points are freed, the answer has nothing to act on.
    if (!m_bEntered)
        return;
    if (answer == static_cast<int>(kManPointYes)) {
        if (kind == MSG_DELETE_POINT)
            DeleteSelectedPoint();
        else if (kind == MSG_DELETE_GROUP)
            DeleteCurrentGroup();
    }
    Redraw();
}

// The group bar's label in dark grey on its light cell, the group's name white on its dark cell
// (black pressed, grey disabled), the title in white; the rest as the base draws it.
void CMenuManPoint::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                 int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                 DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!g_pFrame || !text || u16cmp(scene, kScene) != 0 || group != kGroupBar)
        return;
    constexpr DWORD kPressed = 1, kDisabled = 16;
    const COLORREF name = (state & kDisabled) ? COLORREF{0xAEAEAE} : (state & kPressed) ? COLORREF{0} : COLORREF{0xFFFFFF};
    if (object == 1)
        g_pFrame->DrawTextBox(text, left, top, right, bottom, 0x313131, 0x313131, 23, 0, 37, 0);
    else if (object == kGroupName)
        g_pFrame->DrawTextBox(text, left, top, right, bottom, name, name, 23, 0, 37, 0);
    else if (object == kManPointTitleText)
        g_pFrame->DrawTextBox(text, left + 12, top, right, bottom, 0xFFFFFF, 0xFFFFFF, 22, 0, 16, 0);
}
