#include "menus/point/CMenuRegPoint.h"

#include <algorithm>
#include <cstring>

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/TextUtil.h"
#include "menus/point/CMenuPointGroup.h"
#include "menus/point/UserPointCopy.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

namespace {

constexpr const char16_t* kRegPointDefaultGroup = u"기본";
constexpr const char16_t* kRegPointCameraGroup = u"사용자카메라";
constexpr const char16_t* kSpecialNames[3] = {u"우리집", u"회사", u"관심지"};
constexpr int kSymbolObject = 5, kRegPointLastSymbol = 18, kShownAs13 = 53;
constexpr int kDeleteObject = 2, kNameObject = 3, kGroupObject = 4;
constexpr int kNameBar = 3, kNameTitle = 1;
constexpr int kRegPointYes = 1, kRegPointNo = 2, kRegPointNotice = 3;

using userpoint::Search;
using userpoint::UserDb;

bool IsGroup(const char16_t* name)
{
    return u16cmp(g_Profile.PointGroup(), name) == 0;
}

} // namespace

CMenuRegPoint::CMenuRegPoint()
{
    m_nMenuId = MENUID_REG_POINT;
    m_nMaxChars = kMaxNameChars;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = 9;
}

CMenuRegPoint::~CMenuRegPoint()
{
    FreeNewRecord();
}

int CMenuRegPoint::SpecialSymbol(const std::u16string& name)
{
    for (int i = 0; i < 3; ++i)
        if (name == kSpecialNames[i])
            return i;
    return -1;
}

void CMenuRegPoint::Post(int command, LPARAM lParam, WORD arg)
{
    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(static_cast<WORD>(command), arg), lParam);
}

DWORD CMenuRegPoint::PointId() const
{
    return m_pRecord ? GetLE32(m_pRecord->bytes) : 0;
}

// Only a record made for a new place is this screen's; a point being edited (the edit flag) is a
// record of the point list, which frees it.
void CMenuRegPoint::FreeNewRecord()
{
    if (m_pRecord && !m_bEdit && PointId() == 0) {
        ClearSearchItem(m_pRecord);
        delete m_pRecord;
        m_pRecord = nullptr;
    }
}

void CMenuRegPoint::Enter(LPARAM param)
{
    OpenUserData(USERDATA_RESERVED);
    CMenuInputBase::Enter(param);
    m_nMaxChars = kMaxNameChars;
    m_bSpecialLocked = 0;
    m_nFormState = 0;
    m_pRecord = reinterpret_cast<SearchItemRecord*>(param);
    m_Name = m_pRecord ? userpoint::NameOf(*m_pRecord) : std::u16string();
    SetInputText(m_Name.c_str());
    m_nPrevSymbol = 0;
    m_nSymbol = m_pRecord ? m_pRecord->bytes[12] : 3;
    if (m_nSymbol == kShownAs13)
        m_nSymbol = 13;
    m_bNameEditable = 1;
    if (m_bEdit && m_nSymbol < 3) {
        m_bSpecialLocked = 1;
        m_bNameEditable = 0;
    }
    m_bGroupChanged = 0;
    m_bGroupMenuStacked = 0;
    m_FormerGroup.clear();
    // The point list lists the current group: a stored point it opens lies there.
    m_nPointId = m_bEdit ? PointId() : 0;
    m_PointGroup = m_nPointId ? std::u16string(g_Profile.PointGroup()) : std::u16string();
    m_bPointGone = 0;
    SetListHeader(u"검색", u"지점등록", u"", u"");
    UpdateView();
    ShowForm();
}

void CMenuRegPoint::ShowLine()
{
    char16_t line[kFieldUnits] = {};
    u16snprintf(line, std::size(line), u"(%s)%s", g_Profile.PointGroup(), m_Name.c_str());
    char16_t shown[kFieldUnits] = {};
    JamoToCompat(line, shown, std::size(shown));
    g_MugStage.SetObjectText(kScene, kLineGroup, 0, shown);
    SetCursor(-1, FALSE);
}

void CMenuRegPoint::Highlight()
{
    g_MugStage.SetObjectRangeSelect(kScene, kFormGroup, kSymbolObject, kSymbolObject + kRegPointLastSymbol, FALSE);
    g_MugStage.SetObjectSelect(kScene, kFormGroup, kSymbolObject + m_nSymbol, TRUE);
}

void CMenuRegPoint::ShowForm()
{
    ShowLine();
    g_MugStage.SetObjectEnable(kScene, kFormGroup, kDeleteObject, m_bEdit ? TRUE : FALSE);
    g_MugStage.SetObjectEnable(kScene, kFormGroup, kNameObject, m_bNameEditable ? TRUE : FALSE);
    Highlight();
    Redraw();
}

void CMenuRegPoint::OnPointGroupRenamed(const char16_t* from, const char16_t* to)
{
    if (!from || !to)
        return;
    if (!m_PointGroup.empty() && m_PointGroup == from)
        m_PointGroup = to;
    if (m_FormerGroup == from)
        m_FormerGroup = to;
}

void CMenuRegPoint::OnPointGroupDeleted(const char16_t* name)
{
    if (!name || m_PointGroup.empty() || m_PointGroup != name)
        return;
    DebugLog(u"{MenuRegPoint} %s went with its group %s\n", m_Name.c_str(), name);
    m_bPointGone = 1;
}

void CMenuRegPoint::OnReturn(LPARAM param)
{
    MenuBase::OnReturn(param);
    // A stored point's group is changed while it is not the current group (a point gone with its
    // group is changed to whichever group it is saved to).
    if (!m_bPointGone && IsGroup((m_PointGroup.empty() ? m_FormerGroup : m_PointGroup).c_str()))
        m_bGroupChanged = 0;
    if (param == 18) {
        m_bGroupMenuStacked = 1;
    } else {
        SetListHeader(u"검색", u"지점등록", u"", u"");
        UpdateView();
        m_bGroupMenuStacked = 0;
    }
    ShowForm();
}

void CMenuRegPoint::Leave()
{
    CMenuInputBase::Leave();
    FreeNewRecord();
    m_pRecord = nullptr;
    if (DWORD db = UserDb())
        Search()->UserPointCloseGroup(db, m_FormerGroup.c_str());
    CloseUserData(31999);
    m_bNameEditable = 1;
}

void CMenuRegPoint::UpdateView()
{
    g_MugStage.SetGroupRangeVisible(kScene, 0, 5, FALSE);
    if (m_nFormState == 0) {
        g_MugStage.SetGroupRangeVisible(kScene, 0, 1, TRUE);
        g_MugStage.InitInputBox(kScene, kLineGroup, 0, 32, 21, 15);
        HideKeyboard();
    } else {
        g_MugStage.SetGroupVisible(kScene, kNameBar, TRUE);
        g_MugStage.SetGroupVisible(kScene, kNameGroup, TRUE);
        g_MugStage.InitInputBox(kScene, kNameGroup, 0, 32, 21, 15);
        ShowKeyboard(kScene, kKeyboardGroup, 0, 0);
    }
    Redraw();
}

void CMenuRegPoint::Notice(int kind, const char16_t* text)
{
    ShowMessage(kind, 0, kRegPointNotice, 0, text, 0);
}

// Shows a notice or asks; the follow-up of each kind runs on the answer.
void CMenuRegPoint::ShowMessage(int kind, int, int button1, int button2, const char16_t* text, int timeout)
{
    const int answer = userpoint::AskBox(text, button1, button2, timeout);
    // Left while the box was up (a message its loop dispatched): the record is gone, and the
    // answer has nothing to act on.
    if (!m_bEntered || !m_pRecord)
        return;
    switch (kind) {
    case MSG_SPECIAL_AS_NAME:
    case MSG_SPECIAL_ONLY_DEFAULT:
    case MSG_SPECIAL_EXISTS:
        // A stored special place keeps its symbol: the one before it was never chosen here (0,
        // the home, after entry), and taking it would file the place as a second home.
        if (!m_bSpecialLocked)
            m_nSymbol = m_nPrevSymbol;
        Highlight();
        break;
    case MSG_GROUP_CHANGED:
        if (answer == kRegPointYes)
            MoveToCurrentGroup();
        break;
    case MSG_SAME_NAME:
        if (answer == kRegPointYes && AddToCurrentGroup()) {
            Stored();
            FreeNewRecord();
            Post(CMD_RELOAD_USER_POINTS, 0);
            Post(CMD_MENU_EXIT, 0);
        } else if (answer == kRegPointYes) {
            Failed();
        }
        break;
    case MSG_DELETE:
        if (answer == kRegPointYes)
            DeletePoint();
        break;
    default:
        break;
    }
    Redraw();
}

void CMenuRegPoint::OnSymbol(int symbol)
{
    if (IsGroup(kRegPointCameraGroup)) {
        Notice(MSG_CAMERA_SYMBOL, u"[사용자카메라] 등록지는\n심볼을 변경할 수 없습니다.");
        return;
    }
    if (symbol < 0 || symbol > kRegPointLastSymbol || m_bSpecialLocked)
        return;
    if (symbol < 3 && m_nSymbol >= 3 && m_pRecord)
        m_Name = userpoint::NameOf(*m_pRecord);
    m_nPrevSymbol = m_nSymbol;
    m_nSymbol = symbol;
    Highlight();
    if (symbol >= 3) {
        if (!m_bNameEditable && m_pRecord)
            m_Name = userpoint::NameOf(*m_pRecord);
        m_bNameEditable = 1;
        ShowForm();
        return;
    }
    int existing = 0;
    if (DWORD db = UserDb()) {
        Search()->UserPointOpenSpecial(db, kSpecialNames[symbol], 1, 255);
        existing = Search()->UserPointListCount(db);
        Search()->UserPointListClose(db);
    }
    if (!IsGroup(kRegPointDefaultGroup)) {
        Notice(MSG_SPECIAL_ONLY_DEFAULT, u"[우리집/회사/관심지]는\n'기본' 그룹에서만 저장이 가능합니다.");
        return;
    }
    if (existing > 0) {
        char16_t text[96] = {};
        u16snprintf(text, std::size(text), u"이미 %s이(가)\n등록되어 있습니다.", kSpecialNames[symbol]);
        ShowMessage(MSG_SPECIAL_EXISTS, 0, kRegPointNotice, kRegPointNotice, text, 0);
        return;
    }
    m_Name = kSpecialNames[symbol];
    m_bNameEditable = 0;
    ShowForm();
}

void CMenuRegPoint::OnGroupChoice()
{
    if (IsGroup(kRegPointDefaultGroup) && SpecialSymbol(m_Name) >= 0) {
        Notice(MSG_SPECIAL_ONLY_DEFAULT, u"[우리집/회사/관심지]는\n기본 그룹에서만 저장이 가능합니다.");
        g_MugStage.SetObjectRangeSelect(kScene, kFormGroup, kSymbolObject, kSymbolObject + kRegPointLastSymbol, FALSE);
        if (m_bSpecialLocked)
            Highlight();
        return;
    }
    if (!m_bGroupChanged && m_FormerGroup.empty()) {
        m_FormerGroup = g_Profile.PointGroup();
        m_bGroupChanged = 1;
    } else {
        m_bGroupChanged = 1;
    }
    if (m_bGroupMenuStacked && g_pFrame)
        Post(CMD_MENU_GOTO_LEVEL, 18, static_cast<WORD>(g_pFrame->m_nMenuDepth));
    else
        Post(CMD_MENU_ENTER, 3, MENUID_POINT_GROUP);
}

void CMenuRegPoint::OnNameEntry()
{
    if (m_nSymbol < 3)
        return;
    SetInputText(m_Name.c_str());
    m_nFormState = 1;
    SetListHeader(u"검색", u"지점등록", u"", u"");
    m_nLayout = 0;
    UpdateView();
    DrawInputText(0);
}

void CMenuRegPoint::OnNameConfirm()
{
    CommitComposition();
    char16_t text[kFieldUnits] = {};
    WholeText(text, kFieldUnits);
    // A name is what shows of it, as a group's is: blanks around it never make another point, and
    // blanks alone give the old name back.
    const std::u16string name = TrimBlanks(text);
    if (!name.empty())
        m_Name = name;
    m_nFormState = 0;
    UpdateView();
    ShowForm();
}

bool CMenuRegPoint::NameExistsInGroup()
{
    const DWORD db = UserDb();
    if (!db)
        return false;
    ISearch* s = Search();
    s->UserPointOpenGroup(db, g_Profile.PointGroup(), 1);
    const int count = s->UserPointListCount(db);
    bool found = false;
    for (int i = 0; i < count && !found; ++i) {
        SearchItemRecord r{};
        InitSearchItem(&r);
        if (!s->UserPointListGetItem(db, &r))
            break;
        found = userpoint::NameOf(r) == m_Name;
        s->UserPointListNext(db);
    }
    s->UserPointListClose(db);
    return found;
}

bool CMenuRegPoint::AddToCurrentGroup()
{
    const DWORD db = UserDb();
    return db && m_pRecord && Search()->UserPointAdd(db, g_Profile.PointGroup(), m_pRecord) != 0;
}

void CMenuRegPoint::Stored()
{
    DebugLog(u"{MenuRegPoint} stored %s in %s\n", m_Name.c_str(), g_Profile.PointGroup());
    if (g_pFrame)
        g_pFrame->PlaySoundCueDirect(kCueStored);
}

void CMenuRegPoint::Failed()
{
    DebugLog(u"{MenuRegPoint} %s could not be stored in %s\n", m_Name.c_str(), g_Profile.PointGroup());
    ShowMessage(MSG_FAILED, 0, kRegPointNotice, 0, kSaveFailed, 0);
}

void CMenuRegPoint::OnSave()
{
    if (DWORD db = UserDb()) {
        const int all = Search()->UserPointOpenList(db, 0) ? Search()->UserPointListCount(db) : 0;
        Search()->UserPointListClose(db);
        if (all >= kMaxPoints) {
            char16_t text[128] = {};
            u16snprintf(text, std::size(text), u"등록지점은 %d개까지 등록할 수 있습니다.\n다른 등록지점을 삭제하십시오.", kMaxPoints);
            ShowMessage(MSG_FULL, 0, kRegPointNotice, 0, text, 0);
            return;
        }
    }
    if (m_nSymbol >= 3 && SpecialSymbol(m_Name) >= 0) {
        ShowMessage(MSG_SPECIAL_AS_NAME, 0, kRegPointNotice, 0, u"[우리집/회사/관심지]는 \n등록지 명칭으로 등록 할 수 없습니다.", 0);
        return;
    }
    if (!m_pRecord)
        return;
    if (PointId() == 0)
        SaveNew();
    else
        SaveExisting();
}

void CMenuRegPoint::SaveNew()
{
    userpoint::SetName(m_pRecord, m_Name.c_str());
    m_pRecord->bytes[12] = static_cast<BYTE>(m_nSymbol);
    const DWORD db = UserDb();
    ISearch* s = Search();
    bool ok = false;
    if (m_nSymbol < 3) {
        if (db) {
            s->UserPointOpenListByKind(db, m_nSymbol, 0);
            if (s->UserPointListCount(db) == 0) {
                s->UserPointListClose(db);
                ok = AddToCurrentGroup();
            } else {
                // The special place exists: it moves to the new position.
                SearchItemRecord scratch{};
                InitSearchItem(&scratch);
                s->UserPointListGetItem(db, &scratch);
                s->UserPointListClose(db);
                userpoint::AllocateBlocks(&scratch);
                s->UserPointLoadExtras(db, kRegPointDefaultGroup, &scratch);
                std::memcpy(scratch.bytes + 4, m_pRecord->bytes + 4, 8);
                ClearSearchItem(m_pRecord);
                userpoint::CopyUserPointRecord(m_pRecord, &scratch);
                ClearSearchItem(&scratch);
                ok = s->UserPointUpdatePoint(db, g_Profile.PointGroup(), GetLE32(m_pRecord->bytes), m_pRecord) &&
                     s->UserPointSaveGroup(db, g_Profile.PointGroup());
                // The record now carries the stored id: it is freed here, not by Leave's rule.
                PutLE32(m_pRecord->bytes, 0);
            }
        }
    } else {
        if (IsGroup(kRegPointCameraGroup)) {
            ShowMessage(MSG_CAMERA_GROUP, 0, kRegPointNotice, 0, u"[사용자카메라]그룹에\n등록할 수 없습니다. \n그룹을 변경해주세요.", 0);
            return;
        }
        if (NameExistsInGroup()) {
            ShowMessage(MSG_SAME_NAME, 0, kRegPointYes, kRegPointNo, u"동일 명칭의 등록지가\n존재합니다. \n등록하시겠습니까?", 0);
            return;
        }
        ok = AddToCurrentGroup();
    }
    if (!ok) {
        Failed();
        return;
    }
    Stored();
    FreeNewRecord();
    Post(CMD_RELOAD_USER_POINTS, 0);
    Post(CMD_MENU_EXIT, 0);
}

void CMenuRegPoint::SaveExisting()
{
    // A point whose group was deleted meanwhile is asked about like any change of its group; yes
    // saves it once, as a point of the current group.
    if (m_bGroupChanged || m_bPointGone) {
        ShowMessage(MSG_GROUP_CHANGED, 0, kRegPointYes, kRegPointNo, u"그룹을 변경하셨습니다.\n변경하시겠습니까?", 0);
        return;
    }
    const bool unchanged = m_Name == userpoint::NameOf(*m_pRecord) && m_nSymbol == m_pRecord->bytes[12];
    userpoint::SetName(m_pRecord, m_Name.c_str());
    m_pRecord->bytes[12] = static_cast<BYTE>(m_nSymbol);
    const DWORD db = UserDb();
    const bool ok = db && Search()->UserPointUpdatePoint(db, m_PointGroup.c_str(), m_nPointId, m_pRecord) &&
                    Search()->UserPointSaveGroup(db, m_PointGroup.c_str());
    if (!ok) {
        Failed();
        return;
    }
    Post(CMD_RELOAD_USER_POINTS, 0);
    if (!unchanged)
        Stored();
    RemoveStackedGroupMenu();
    Post(CMD_MENU_BACK, 0);
}

DWORD CMenuRegPoint::NewestIdOfCurrentGroup()
{
    const DWORD db = UserDb();
    if (!db)
        return 0;
    ISearch* s = Search();
    s->UserPointOpenGroup(db, g_Profile.PointGroup(), 1);
    const int count = s->UserPointListCount(db);
    DWORD newest = 0;
    for (int i = 0; i < count; ++i) {
        SearchItemRecord r{};
        InitSearchItem(&r);
        if (!s->UserPointListGetItem(db, &r))
            break;
        newest = std::max<DWORD>(newest, GetLE32(r.bytes));
        s->UserPointListNext(db);
    }
    s->UserPointListClose(db);
    return newest;
}

void CMenuRegPoint::NowInCurrentGroup(DWORD id)
{
    m_PointGroup = g_Profile.PointGroup();
    m_nPointId = id;
    m_bPointGone = 0;
    m_bGroupChanged = 0;
    m_FormerGroup.clear();
}

void CMenuRegPoint::SaveGonePoint()
{
    userpoint::SetName(m_pRecord, m_Name.c_str());
    m_pRecord->bytes[12] = static_cast<BYTE>(m_nSymbol);
    if (!AddToCurrentGroup()) {
        Failed();
        return;
    }
    NowInCurrentGroup(NewestIdOfCurrentGroup());
    Post(CMD_RELOAD_USER_POINTS, 0);
    Stored();
    RemoveStackedGroupMenu();
    Post(CMD_MENU_BACK, 0);
}

// The point leaves its own group and goes to the current one in one change of the store: both
// groups are written or neither (also across a power cut), so that a failure loses nothing and
// the point is never in both. From then on it is the point of the current group.
void CMenuRegPoint::MoveToCurrentGroup()
{
    if (m_bPointGone) {
        SaveGonePoint();
        return;
    }
    userpoint::SetName(m_pRecord, m_Name.c_str());
    m_pRecord->bytes[12] = static_cast<BYTE>(m_nSymbol);
    const DWORD db = UserDb();
    const DWORD id = db && m_pRecord ? Search()->UserPointMovePoint(db, m_PointGroup.c_str(), m_nPointId,
                                                                    g_Profile.PointGroup(), m_pRecord)
                                     : 0;
    if (id == 0) {
        Failed();
        return;
    }
    NowInCurrentGroup(id);
    Post(CMD_RELOAD_USER_POINTS, 0);
    Stored();
    RemoveStackedGroupMenu();
    Post(CMD_MENU_BACK, 0);
}

void CMenuRegPoint::DeleteFailed(const char16_t* group)
{
    DebugLog(u"{MenuRegPoint} %s could not be deleted from %s\n", m_Name.c_str(), group);
    char16_t text[160] = {};
    u16snprintf(text, std::size(text), kDeleteFailed, m_pRecord ? userpoint::NameOf(*m_pRecord).c_str() : u"");
    ShowMessage(MSG_FAILED, 0, kRegPointNotice, 0, text, 0);
}

void CMenuRegPoint::DeletePoint()
{
    // A point gone with its group has nothing left to delete.
    if (DWORD db = UserDb(); db && m_pRecord && !m_bPointGone) {
        // A group file that cannot be written (a full card) keeps the point: the user is told,
        // the cameras stay as they were and the screen stays.
        if (!Search()->UserPointDeletePoint(db, m_PointGroup.c_str(), m_nPointId) ||
            !Search()->UserPointSaveGroup(db, m_PointGroup.c_str())) {
            DeleteFailed(m_PointGroup.c_str());
            return;
        }
        if (IRouteGuide* guide = g_Modules.RouteGuide())
            guide->SetUserCameras(m_nPointId & 0xFFFF, static_cast<LONG>(GetLE32(m_pRecord->bytes + 4)),
                                  static_cast<LONG>(GetLE32(m_pRecord->bytes + 8)));
        if (g_pFrame)
            if (IMenuScreen* list = g_pFrame->GetMenu(MENUID_MAN_POINT))
                list->SetPointsChanged(1);
    }
    if (g_pFrame)
        g_pFrame->PlaySoundCueDirect(kCueStored);
    // A group menu still stacked above this screen goes first: going back leaves this screen, and
    // what lies below it must be the point list, not this screen again.
    RemoveStackedGroupMenu();
    Post(CMD_MENU_BACK, 0);
    Post(CMD_RELOAD_USER_POINTS, 0);
}

void CMenuRegPoint::RemoveStackedGroupMenu()
{
    if (m_bGroupMenuStacked)
        CMenuPointGroup::LeaveStacked();
    m_bGroupMenuStacked = 0;
}

int CMenuRegPoint::WidgetEvent(int index, int param, int group)
{
    if (m_nFormState == 1) {
        const int key = CMenuInputBase::WidgetEvent(index, param, group);
        if (key != -1) {
            DrawInputText(0);
            return key;
        }
    }
    MenuBase::WidgetEvent(index, param, group);
    switch (group) {
    case 0:
        if (index == 0 && m_nFormState == 1) {
            ClearInput();
            m_nFormState = 0;
            UpdateView();
            ShowForm();
            return 0;
        }
        if (index == 0) {
            RemoveStackedGroupMenu();
            Post(CMD_MENU_BACK, 0);
        } else if (index == 1) {
            Post(CMD_MENU_EXIT, 0);
        } else if (index == 2 || index == 3) {
            GoMenu(index == 2 ? 0 : 1, index == 2 ? 0 : 1005);
        }
        return 0;
    case 5:
        OnNameConfirm();
        return 0;
    case 6:
        OnSymbol(index);
        return 0;
    case 7:
        OnGroupChoice();
        return 0;
    case 8:
        if (index == 0) {
            char16_t text[96] = {};
            u16snprintf(text, std::size(text), u"[%s]을(를)\n삭제하시겠습니까?",
                        m_pRecord ? userpoint::NameOf(*m_pRecord).c_str() : u"");
            ShowMessage(MSG_DELETE, 0, kRegPointYes, kRegPointNo, text, 0);
        } else if (index == 1) {
            OnNameEntry();
        } else if (index == 2) {
            OnSave();
        }
        return 0;
    default:
        return -1;
    }
}

// The titles of the form and of the name entry in white, the "(group)name" line in dark grey on
// its light field; the rest as the base draws it.
void CMenuRegPoint::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                 int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                 DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!g_pFrame || !text || u16cmp(scene, kScene) != 0)
        return;
    if (DrawKeyCaption(scene, group, object, RECT{left, top, right, bottom}, text, state))
        return;
    if ((group == kFormGroup && object == 1) || (group == kNameBar && object == kNameTitle))
        g_pFrame->DrawTextBox(text, left + 12, top, right, bottom, 0xFFFFFF, 0xFFFFFF, 22, 0, 16, 0);
    else if (group == kLineGroup && object == 0 && m_nFormState == 0)
        g_pFrame->DrawTextBox(text, left + 15, top, right - 15, bottom, 0x313131, 0x313131, 28, 0, 36, 0);
}
