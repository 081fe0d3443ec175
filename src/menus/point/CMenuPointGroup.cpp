#include "menus/point/CMenuPointGroup.h"

#include <algorithm>
#include <memory>

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/Profile.h"
#include "base/TextUtil.h"
#include "menus/point/UserPointCopy.h"
#include "modules/CModules.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "platform/Window.h"

// The groups of the two scenes the menu lays itself over.
struct CMenuPointGroup::Layout {
    const char16_t* scene;
    int popupFirst, popupList, popupLast; // the popup: panel, list, scroll bar
    BYTE listLayer;
    int formBar, addBox, renameBox, keyboard; // the name form
    int hideFirst, hideLast;                  // what the form covers
};

namespace {

constexpr CMenuPointGroup::Layout kPointList{u"MENU_MAN_POINT", 12, 13, 14, 11, 4, 6, 7, 8, 1, 7};
constexpr CMenuPointGroup::Layout kRegistration{u"MENU_REG_POINT", 10, 11, 12, 9, 2, 4, 4, 6, 0, 5};
constexpr int kPointGroupThumbObject = 4;
constexpr int kPointGroupYes = 1, kPointGroupNo = 2, kPointGroupNotice = 3;
constexpr int kColumnChoose = 0, kColumnRename = 1, kColumnDelete = 2;

using userpoint::Search;
using userpoint::UserDb;

bool IsCurrent(const char16_t* name)
{
    return u16cmp(g_Profile.PointGroup(), name) == 0;
}

void SetCurrent(const char16_t* name)
{
    u16cpy(g_Profile.PointGroup(), kProfilePathUnits, name);
}

bool IsReserved(const char16_t* name)
{
    return u16cmp(name, CMenuPointGroup::kDefaultGroup) == 0 || u16cmp(name, CMenuPointGroup::kCameraGroup) == 0;
}

std::u16string GroupFilePath(const std::u16string& name)
{
    char16_t path[kProfilePathUnits] = {};
    u16snprintf(path, std::size(path), u"%s\\MyPoint\\%s.mgf", g_Profile.UserDataFolder(), name.c_str());
    return path;
}

template <typename Fn>
void ForEachGroupFile(const char16_t* folder, Fn fn)
{
    char16_t pattern[kProfilePathUnits] = {};
    u16snprintf(pattern, std::size(pattern), u"%s\\*.mgf", folder);
    WIN32_FIND_DATA data{};
    HANDLE find = FindFirstFile(pattern, &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !fn(data.cFileName))
            break;
    } while (FindNextFile(find, &data));
    FindClose(find);
}

// Owner-drawn texts (size 0: the keyboard's control row, by key): scene, group, objects, colours (normal, pressed, disabled), size, format.
struct TextLook {
    const char16_t* scene;
    int group, first, last;
    COLORREF normal, pressed, disabled;
    int size;
    UINT format;
};

constexpr TextLook kPointGroupTextLooks[] = {
    {u"MENU_MAN_POINT", 1, 1, 1, 0x313131, 0x313131, 0x313131, 23, 17},
    {u"MENU_MAN_POINT", 1, 2, 4, 0xFFFFFF, 0x000000, 0xAEAEAE, 23, 17},
    {u"MENU_MAN_POINT", 4, 1, 1, 0xFFFFFF, 0x000000, 0xAEAEAE, 23, 17},
    {u"MENU_MAN_POINT", 8, 0, 255, 0x1B1B1B, 0x1B1B1B, 0x1B1B1B, 36, 17},
    {u"MENU_MAN_POINT", 9, 0, 255, 0x1B1B1B, 0x1B1B1B, 0x1B1B1B, 36, 17},
    {u"MENU_MAN_POINT", 10, 0, 255, 0xFFFFFF, 0x000000, 0x000000, 0, 273},
    {u"MENU_MAN_POINT", 12, 1, 1, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 28, 0},
    {u"MENU_MAN_POINT", 12, 4, 4, 0xB5B5B5, 0xB5B5B5, 0xB5B5B5, 22, 16},
    {u"MENU_REG_POINT", 0, 1, 4, 0xFFFFFF, 0x000000, 0xAEAEAE, 23, 17},
    {u"MENU_REG_POINT", 2, 1, 1, 0xF4E8CC, 0x000000, 0xAEAEAE, 23, 17},
    {u"MENU_REG_POINT", 6, 0, 255, 0x1B1B1B, 0x1B1B1B, 0x1B1B1B, 36, 17},
    {u"MENU_REG_POINT", 7, 0, 255, 0x1B1B1B, 0x1B1B1B, 0x1B1B1B, 36, 17},
    {u"MENU_REG_POINT", 8, 0, 255, 0xFFFFFF, 0x000000, 0x000000, 0, 273},
    {u"MENU_REG_POINT", 10, 1, 1, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 28, 0},
    {u"MENU_REG_POINT", 10, 4, 4, 0xB5B5B5, 0xB5B5B5, 0xB5B5B5, 22, 16},
};

// The keyboard's control row: its layout keys larger, backspace a little.
int ControlKeySize(int object)
{
    return object <= 1 ? 28 : object == 4 ? 26 : 22;
}

} // namespace

CMenuPointGroup::CMenuPointGroup()
{
    m_nMenuId = MENUID_POINT_GROUP;
    m_nMode = MODE_FROM_LIST;
    u16cpy(m_szScene, std::size(m_szScene), kPointList.scene);
}

bool CMenuPointGroup::LeaveStacked()
{
    if (!g_pFrame || g_pFrame->m_nMenuDepth <= 0 ||
        g_pFrame->m_nMenuStack[g_pFrame->m_nMenuDepth] != MENUID_POINT_GROUP ||
        g_pFrame->GetMenu(MENUID_POINT_GROUP) == g_pFrame->m_pCurMenu)
        return false;
    return g_pFrame->LeaveTopMenu();
}

bool CMenuPointGroup::FromPointList() const
{
    return m_nMode == MODE_FROM_LIST || m_nMode == MODE_RENAME;
}

const CMenuPointGroup::Layout& CMenuPointGroup::Groups() const
{
    return FromPointList() ? kPointList : kRegistration;
}

void CMenuPointGroup::Post(int command, LPARAM lParam, WORD arg)
{
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(static_cast<WORD>(command), arg), lParam);
}

// The opener below becomes current again; this menu stays on the stack.
void CMenuPointGroup::PostReturn()
{
    const int depth = g_pFrame ? g_pFrame->m_nMenuDepth : 1;
    Post(CMD_MENU_GOTO_LEVEL, 18, static_cast<WORD>(std::max(0, depth - 1)));
}

void CMenuPointGroup::Notice(int kind, const char16_t* text)
{
    ShowMessage(kind, 0, kPointGroupNotice, 0, text, 0);
}

int CMenuPointGroup::CompareGroupNames(const char16_t* a, const char16_t* b)
{
    return CompareWideStrings(a, b);
}

std::vector<std::u16string> CMenuPointGroup::ScanGroupFolder(const char16_t* folder)
{
    int count = 0;
    ForEachGroupFile(folder, [&](const char16_t*) {
        ++count;
        return true;
    });
    std::vector<std::u16string> names;
    if (count == 0)
        return names;
    auto slots = std::make_unique<char16_t[]>(static_cast<std::size_t>(count) * kSlotUnits);
    int stored = 0, seen = 0;
    ForEachGroupFile(folder, [&](const char16_t* file) {
        // A file added since the count finds no slot: the scan ends there.
        if (seen++ >= count)
            return false;
        const std::size_t len = std::char_traits<char16_t>::length(file);
        if (len <= 4 || len - 4 >= kSlotUnits)
            return true;
        char16_t* slot = slots.get() + static_cast<std::size_t>(stored) * kSlotUnits;
        std::copy(file, file + len - 4, slot);
        slot[len - 4] = 0;
        ++stored;
        return true;
    });
    names.reserve(static_cast<std::size_t>(stored));
    for (int i = 0; i < stored; ++i)
        names.emplace_back(slots.get() + static_cast<std::size_t>(i) * kSlotUnits);
    std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
        return CompareGroupNames(a.c_str(), b.c_str()) < 0;
    });
    return names;
}

void CMenuPointGroup::CreateWidgets()
{
    m_List.SetRowsPerPage(kRowsPerPage);
}

void CMenuPointGroup::ClearGroupList()
{
    if (m_List.GetItemCount() > 0)
        m_List.ResetContent();
    SetListItemCount(&m_List, -1, m_szScene);
}

void CMenuPointGroup::FillGroupList()
{
    ClearGroupList();
    char16_t folder[kProfilePathUnits] = {};
    u16snprintf(folder, std::size(folder), u"%s\\MyPoint", g_Profile.UserDataFolder());
    const std::vector<std::u16string> names = ScanGroupFolder(folder);
    m_nGroupCount = static_cast<int>(names.size());
    for (const std::u16string& name : names)
        m_List.AddItem(name.c_str(), 0);
    SetListItemCount(&m_List, m_nGroupCount, m_szScene);
    FillGroupRows();
}

void CMenuPointGroup::FillGroupRows()
{
    const Layout& l = Groups();
    const int count = m_List.GetItemCount();
    const int top = static_cast<int>(m_List.GetTopIndex());
    const int rows = std::max(0, std::min(kRowsPerPage, count - top));
    for (int i = 0; i < rows; ++i) {
        char16_t name[kSlotUnits] = {};
        m_List.GetItemText(top + i, name, std::size(name));
        MugListRowDesc desc;
        desc.textCount = 1;
        desc.group = l.popupList;
        u16cpy(desc.scene, std::size(desc.scene), l.scene);
        MugListRowRecord row;
        row.row = i;
        row.buttonsShown = 1;
        row.buttons[0] = kColumnRename;
        row.buttons[1] = kColumnDelete;
        const char16_t* texts[1] = {name};
        SetListRow(&desc, texts, &row, 1);
    }
    ClearListRows(l.scene, l.popupList, rows);
}

void CMenuPointGroup::ShowGroupList(bool show)
{
    const Layout& l = Groups();
    if (show) {
        BindList(&m_List, l.popupList, l.popupLast, kPointGroupThumbObject, -1, l.scene);
        g_MugStage.SetFocusObject(l.scene, l.popupFirst, 0);
    } else {
        g_MugStage.SetFocusObject(l.scene, 255, 255);
    }
    g_MugStage.SetGroupRangeVisible(l.scene, l.popupFirst, l.popupLast, show ? TRUE : FALSE);
    g_MugStage.SetGroupRangeExclusive(l.scene, l.popupFirst, l.popupLast, show ? TRUE : FALSE);
    Redraw();
}

void CMenuPointGroup::SetTitleByMode()
{
    if (m_nMode == MODE_RENAME)
        SetListHeader(u"검색", u"등록지점", u"그룹리스트", u"");
    else if (m_nMode == MODE_FROM_LIST)
        SetListHeader(u"검색", u"등록지점", u"", u"");
    else
        SetListHeader(u"검색", u"지점등록", u"", u"");
}

// The rename form of the current group, or the popup with the folder's groups.
void CMenuPointGroup::ShowByMode()
{
    SetTitleByMode();
    if (m_nMode == MODE_RENAME) {
        SetInputText(g_Profile.PointGroup());
        u16cpy(m_szSelected, std::size(m_szSelected), g_Profile.PointGroup());
        UpdateView();
        SetCursor(Used(), FALSE);
        DrawInputText(0);
        return;
    }
    UpdateView();
    ShowGroupList(true);
    Redraw();
    FillGroupList();
}

void CMenuPointGroup::Enter(LPARAM param)
{
    OpenUserData(8);
    CreateWidgets();
    m_nEditState = EDIT_NONE;
    m_pAwaiting = nullptr;
    m_nMode = static_cast<DWORD>(param);
    u16cpy(m_szScene, std::size(m_szScene), Groups().scene);
    m_nListLayer = Groups().listLayer;
    m_nListGroup = m_nListLayer;
    CMenuInputBase::Enter(param);
    m_bPointsChanged = 0;
    ShowByMode();
}

void CMenuPointGroup::OnReturn(LPARAM param)
{
    m_nMode = static_cast<DWORD>(param);
    m_nEditState = EDIT_NONE;
    u16cpy(m_szScene, std::size(m_szScene), Groups().scene);
    m_nListLayer = Groups().listLayer;
    m_nListGroup = m_nListLayer;
    MenuBase::OnReturn(param);
    ShowByMode();
}

void CMenuPointGroup::Leave()
{
    const Layout& l = Groups();
    g_MugStage.SetGroupRangeVisible(l.scene, l.popupFirst, l.popupLast, FALSE);
    g_MugStage.SetGroupRangeExclusive(l.scene, l.popupFirst, l.popupLast, FALSE);
    g_MugStage.SetGroupVisible(l.scene, l.formBar, FALSE);
    g_MugStage.SetGroupRangeVisible(l.scene, std::min(l.addBox, l.renameBox), std::max(l.addBox, l.renameBox), FALSE);
    CMenuInputBase::Leave();
    ClearGroupList();
    m_pAwaiting = nullptr;
    CloseUserData(0x7CFF);
}

// The name form: for the rename of the current group (mode 4), an added group, or a listed group
// renamed from its row (shown as the add form, with the listed name).
void CMenuPointGroup::UpdateView()
{
    const Layout& l = Groups();
    if (m_nMode != MODE_RENAME && m_nEditState == EDIT_NONE)
        return;
    const int box = m_nMode == MODE_RENAME ? l.renameBox : l.addBox;
    g_MugStage.SetGroupRangeVisible(l.scene, l.hideFirst, l.hideLast, FALSE);
    g_MugStage.SetGroupVisible(l.scene, l.formBar, TRUE);
    g_MugStage.SetGroupVisible(l.scene, box, TRUE);
    g_MugStage.InitInputBox(l.scene, box, 0, 32, 21, 15);
    ShowKeyboard(l.scene, l.keyboard, 0, 0);
    Redraw();
}

void CMenuPointGroup::OnAdd()
{
    if (m_nGroupCount >= kMaxGroups) {
        char16_t text[128] = {};
        u16snprintf(text, std::size(text), u"그룹은 %d개까지 등록할 수 있습니다.\n다른 그룹을 삭제하십시오.", kMaxGroups);
        Notice(MSG_FULL, text);
        return;
    }
    m_nEditState = EDIT_ADD;
    ClearInput();
    ShowGroupList(false);
    SetListHeader(u"검색", u"등록지점", u"그룹리스트", u"");
    UpdateView();
    SetCursor(0, FALSE);
    DrawInputText(0);
}

void CMenuPointGroup::OnConfirm()
{
    CommitComposition();
    char16_t text[kFieldUnits] = {};
    WholeText(text, kFieldUnits);
    // A name is what shows of it: blanks before and after it never make another group.
    const std::u16string name = TrimBlanks(text);
    if (m_nEditState == EDIT_ADD)
        ConfirmAdd(name);
    else
        ConfirmRename(name);
}

void CMenuPointGroup::ConfirmAdd(const std::u16string& name)
{
    if (name.empty()) {
        Notice(MSG_REFUSED, u"등록지 그룹 명칭을\n입력해 주세요.");
        ClearInput();
        DrawInputText(0);
        return;
    }
    if (GetFileAttributes(GroupFilePath(name).c_str()) != INVALID_FILE_ATTRIBUTES) {
        Notice(MSG_EXISTS, IsReserved(name.c_str()) ? u"\"기본\", \"사용자카메라\"는\n그룹 명칭으로 등록할 수 없습니다."
                                                    : u"이미 등록되어 있는\n그룹입니다.");
        return;
    }
    const DWORD db = UserDb();
    if (!db || Search()->UserPointAddGroup(db, name.c_str()) != 1) {
        Notice(MSG_REFUSED, u"등록지 그룹 명칭을\n입력해 주세요.");
        ClearInput();
        DrawInputText(0);
        return;
    }
    SetCurrent(name.c_str());
    Notice(MSG_DONE, u"새로운 등록지 그룹이\n추가되었습니다.");
    u16cpy(m_szSelected, std::size(m_szSelected), name.c_str());
    m_nEditState = EDIT_NONE;
    ClearInput();
}

void CMenuPointGroup::ConfirmRename(const std::u16string& name)
{
    if (name.empty() || name == m_szSelected) {
        Post(CMD_MENU_BACK, 0);
        m_nEditState = EDIT_NONE;
        ClearInput();
        return;
    }
    const DWORD db = UserDb();
    if (!db || Search()->UserPointRenameGroup(db, m_szSelected, name.c_str()) != 1) {
        Notice(MSG_REFUSED, u"그룹을 다시 선택해 주세요.");
        // Back only from this menu: one left while the notice was up must not take the next one back.
        if (m_bEntered)
            Post(CMD_MENU_BACK, 0);
        return;
    }
    if (IsCurrent(m_szSelected))
        SetCurrent(name.c_str());
    if (g_pFrame) {
        if (IMenuScreen* reg = g_pFrame->GetMenu(MENUID_REG_POINT))
            reg->OnPointGroupRenamed(m_szSelected, name.c_str());
        g_pFrame->PlaySoundCueDirect(kCueRenamed);
    }
    Notice(MSG_DONE, u"그룹 이름이 변경되었습니다.");
    u16cpy(m_szSelected, std::size(m_szSelected), name.c_str());
    FillGroupRows();
}

void CMenuPointGroup::OnRow(int row, int column)
{
    m_List.SetClickedColumn(column);
    const int item = static_cast<int>(m_List.GetTopIndex()) + row;
    if (row < 0 || item >= m_List.GetItemCount())
        return;
    m_List.SetCurSel(item);
    m_szSelected[0] = 0;
    m_List.GetItemText(item, m_szSelected, std::size(m_szSelected));
    char16_t text[320] = {};
    switch (column) {
    case kColumnChoose:
        if ((m_nMode == MODE_FROM_REG || m_nMode == MODE_REG_AGAIN) && u16cmp(m_szSelected, kCameraGroup) == 0) {
            Notice(MSG_CAMERA, u"[사용자카메라] 그룹에\n등록할 수 없습니다.");
            return;
        }
        SetCurrent(m_szSelected);
        PostReturn();
        ShowGroupList(false);
        return;
    case kColumnRename:
        if (u16cmp(m_szSelected, kDefaultGroup) == 0) {
            Notice(MSG_DEFAULT_FIXED, u"[기본] 그룹은\n수정하실 수 없습니다.");
        } else if (u16cmp(m_szSelected, kCameraGroup) == 0) {
            Notice(MSG_CAMERA_FIXED, u"[사용자카메라] 그룹은\n수정하실 수 없습니다.");
        } else {
            SetInputText(m_szSelected);
            m_nEditState = EDIT_RENAME_ROW;
            ShowGroupList(false);
            UpdateView();
            DrawInputText(0);
        }
        return;
    case kColumnDelete:
        if (IsReserved(m_szSelected)) {
            u16snprintf(text, std::size(text), u"[%s] 그룹은\n삭제하실 수 없습니다.", m_szSelected);
            Notice(MSG_NOT_DELETABLE, text);
            return;
        }
        m_pAwaiting = &m_List;
        if (IsCurrent(m_szSelected)) {
            ShowMessage(MSG_DELETE_CURRENT, 0, kPointGroupYes, kPointGroupNo, u"현재 선택되어 있는\n그룹입니다.\n삭제하시겠습니까?", 0);
        } else {
            u16snprintf(text, std::size(text), u"[%s] 그룹을\n삭제하시겠습니까?", m_szSelected);
            ShowMessage(MSG_DELETE, 0, kPointGroupYes, kPointGroupNo, text, 0);
        }
        return;
    default:
        return;
    }
}

// The current group falls back to "기본" when it was the one deleted, whatever the store answers.
void CMenuPointGroup::DeleteSelected()
{
    const DWORD db = UserDb();
    const int result = db ? Search()->UserPointDeleteGroup(db, m_szSelected) : 0;
    if (IsCurrent(m_szSelected))
        SetCurrent(kDefaultGroup);
    if (result != 1) {
        char16_t text[320] = {};
        u16snprintf(text, std::size(text), u"[%s] 그룹 삭제를 실패하였습니다.", m_szSelected);
        Notice(MSG_DELETE_FAILED, text);
        return;
    }
    // The deleted group's row leaves the list at once.
    for (int i = 0; i < m_List.GetItemCount(); ++i) {
        char16_t name[kSlotUnits] = {};
        m_List.GetItemText(i, name, std::size(name));
        if (u16cmp(name, m_szSelected) == 0) {
            m_List.RemoveItem(i);
            break;
        }
    }
    m_nGroupCount = m_List.GetItemCount();
    SetListItemCount(&m_List, m_nGroupCount, m_szScene);
    FillGroupRows();
    m_bPointsChanged = 1;
    if (g_pFrame)
        if (IMenuScreen* reg = g_pFrame->GetMenu(MENUID_REG_POINT))
            reg->OnPointGroupDeleted(m_szSelected);
    // The map and the programs that read the points' names lose the group's points now, however
    // the menus are left (closing the popup and going back from below posts no reload).
    Post(CMD_RELOAD_USER_POINTS, 0);
}

void CMenuPointGroup::ShowMessage(int kind, int, int button1, int button2, const char16_t* text, int timeout)
{
    const int answer = userpoint::AskBox(text, button1, button2, timeout);
    // Left while the box was up (a message its loop dispatched): the answer has nothing to act on.
    if (!m_bEntered)
        return;
    switch (kind) {
    case MSG_DELETE_CURRENT:
    case MSG_DELETE:
        if (answer == kPointGroupYes)
            DeleteSelected();
        else
            m_pAwaiting = nullptr;
        break;
    case MSG_DONE:
        Post(CMD_MENU_BACK, 0);
        break;
    case MSG_CAMERA:
        ShowGroupList(false);
        PostReturn();
        break;
    default:
        break;
    }
    Redraw();
}

void CMenuPointGroup::OnPage(int index, int param)
{
    const Layout& l = Groups();
    // The stage answers the new top index, 0 for the first page; -1 when the list did not move.
    if (PageBoundList(l.popupList, index, param, l.scene) < 0)
        return;
    FillGroupRows();
    ShowBoundListPage(l.popupList, -1, l.scene);
}

int CMenuPointGroup::WidgetEvent(int index, int param, int group)
{
    if (group >= KEY_HANGUL && group <= KEY_CONTROL) {
        if (group == KEY_SYMBOL && !IsFileNameKey(index, group)) {
            Notice(MSG_FILE_NAME_KEY, u"파일 이름에 다음 문자를\n사용할 수 없습니다 :\n /  :  *  ?  ");
            return 0;
        }
        const int key = CMenuInputBase::WidgetEvent(index, param, group);
        if (key != -1)
            DrawInputText(0);
        return key;
    }
    MenuBase::WidgetEvent(index, param, group);
    switch (group) {
    case 0:
        if (index == 0) {
            ShowGroupList(false);
            Post(CMD_MENU_BACK, 0);
            if (m_bPointsChanged)
                Post(CMD_RELOAD_USER_POINTS, 0);
        } else if (index == 1) {
            if (m_bPointsChanged)
                Post(CMD_RELOAD_USER_POINTS, 0);
            Post(CMD_MENU_EXIT, 0);
        } else if (index == 2 || index == 3) {
            GoMenu(index == 2 ? 0 : 1, index == 2 ? 0 : 1005);
        }
        return 0;
    case 5:
        OnConfirm();
        return 0;
    case 9:
        OnAdd();
        return 0;
    case 10:
    case 11:
        if (IsPageEvent(index))
            OnPage(index, param);
        else
            OnRow(index, param);
        return 0;
    case 12:
        ShowGroupList(false);
        PostReturn();
        return 0;
    case 17:
    case 20:
        SetCursor(index, FALSE);
        DrawInputText(0);
        return 0;
    default:
        return group > 20 ? -1 : 0;
    }
}

void CMenuPointGroup::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                   int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                   DWORD state, int reserved)
{
    // The groups' names on their rows: one line, in the middle of the row's height.
    const bool groupRow = scene && ((u16cmp(scene, u"MENU_REG_POINT") == 0 && group == 11) ||
                                    (u16cmp(scene, u"MENU_MAN_POINT") == 0 && group == 13));
    if (g_pFrame && groupRow && text && text[0] && object % 3 == 0) {
        g_pFrame->DrawTextBoxFit(text, left + 10, top, right - 10, bottom, 0x313131, 0x313131, 24, 0,
                                 DT_SINGLELINE | DT_VCENTER, 0);
        return;
    }
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!g_pFrame || !scene || u16cmp(scene, m_szScene) != 0)
        return;
    // The name form's field: the typed name in dark grey on its light face, with the cursor.
    if (object == 0 && g_MugStage.GetInputBoxObject() == g_MugStage.GetObject(scene, group, 0) &&
        (m_nEditState != EDIT_NONE || m_nMode == MODE_RENAME)) {
        DrawInputBoxText(0x313131);
        return;
    }
    if (!text)
        return;
    // The keys of the name form's keyboard, as every keyboard writes them.
    if (DrawKeyCaption(scene, group, object, RECT{left, top, right, bottom}, text, state))
        return;
    for (const TextLook& look : kPointGroupTextLooks) {
        if (u16cmp(look.scene, scene) != 0 || look.group != group || object < look.first || object > look.last)
            continue;
        const COLORREF c = (state & 16) ? look.disabled : (state & 1) ? look.pressed : look.normal;
                const int size = look.size ? look.size : ControlKeySize(object);
        g_pFrame->DrawTextBoxFit(text, left, top, right, bottom, c, c, size, 0, look.format, 0);
        return;
    }
}
