#include "mapscreen/ActiveMenu.h"

#include "app/CMainFrame.h"
#include "app/FrameRouteView.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

constexpr const char16_t* kMap = u"MapMenu";
constexpr int kGroup = 14;
constexpr int kBarFirst = 3, kBarLast = 11;
constexpr int kPanelFrame = 12, kModeButton = 14, kTabFirst = 15;
constexpr int kPanelFirst = 19, kPanelLast = 33;
constexpr int kClosedFirst = 34, kClosedLast = 40;
constexpr DWORD kMiscSlots = 4, kMiscMode = MISC_SHORTCUT_MODE;
constexpr DWORD kScreenMiniMap = 57;
constexpr int kAnimationStep = 30;
constexpr WPARAM ROUTE_REQ_NEW = 100, ROUTE_REQ_AGAIN = 101;

// The built-in command list, in panel order: page 0 starts at 13, page 1 at 23, page 3 at 1002.
constexpr std::uint16_t kBuiltIn[] = {13,   3,    16,   4,    1008, 1006, 7,  6,  9,  12, 33, 23, 22, 1009, 1004,
                                      1010, 1005, 25,   24,   1011, 1002, 1003, 1007, 39, 38, 40, 41, 43, 42, 53};
constexpr const char16_t* kBarFull = u"하단 메뉴를 클릭하여 \n제거한 후 등록하십시오.";
constexpr const char16_t* kOnBar = u"이미 등록되어 있는\n메뉴기능입니다.";
constexpr const char16_t* kNoRouteMessage = u"경로가 존재하지\n않습니다.";

bool NoTrafficFeatures(int mode) { return mode == kTrafficModeNone || mode == 90 || mode == 91; }

bool HasRoute() { return RouteView().selectedRoute != 255; }

} // namespace

ActiveMenu::ActiveMenu()
{
    std::fill(std::begin(m_anSlot), std::end(m_anSlot), -1);
}

ActiveMenu::~ActiveMenu() = default;

RECT ActiveMenu::ObjectRect(int object) const
{
    RECT r{};
    g_MugStage.GetObjectRect(kMap, kGroup, object, &r);
    return r;
}

void ActiveMenu::BuildCommands()
{
    m_nCommandCount = 0;
    for (std::uint16_t id : kBuiltIn)
        m_anCommands[m_nCommandCount++] = id;
    const int mode = m_pFrame ? m_pFrame->m_nTrafficMode : kTrafficModeNone;
    m_anPageCount[2] = 0;
    if (NoTrafficFeatures(mode))
        return;
    std::uint16_t extra[kMaxCommands];
    int n = 0;
    for (std::uint16_t id : {290, 291, 292, 294, 293, 295})
        extra[n++] = id;
    if (mode != 1) {
        if (g_Modules.m_nRtmState)
            extra[n++] = 300;
        if (g_Modules.m_nNwsState)
            extra[n++] = 301;
        const BYTE type = g_Modules.m_byBSType;
        if (type == 0 || type == 1) {
            extra[n++] = 311;
            extra[n++] = 310;
            if (type == 0)
                extra[n++] = 312;
            extra[n++] = 313;
        }
        if (g_Modules.m_nOilState)
            extra[n++] = 28;
    }
    if (m_nCommandCount + n > kMaxCommands) {
        DebugLog(u"{ActiveMenu} SetTpegMenuID MenuBtnCount is Wrong _%d+%d\n", static_cast<int>(m_nCommandCount), n);
        return;
    }
    for (int i = 0; i < n; ++i)
        m_anCommands[m_nCommandCount++] = extra[i];
    m_anPageCount[2] = n;
}

// The stored positions; one outside the list (a traffic command of another traffic mode) is left
// out, and the filled positions stay together at the front.
void ActiveMenu::LoadFromProfile()
{
    std::fill(std::begin(m_anSlot), std::end(m_anSlot), -1);
    int filled = 0;
    for (int i = 0; i < kSlots; ++i) {
        const std::int32_t v = g_Profile.GetI32(PS_MISC, kMiscSlots + 4 * i);
        if (v >= 0 && v < m_nCommandCount)
            m_anSlot[filled++] = v;
    }
    m_nSlotCount = static_cast<BYTE>(filled);
    m_bUseMode = g_Profile.Byte(PS_MISC, kMiscMode) ? 1 : 0;
}

void ActiveMenu::Init()
{
    BuildCommands();
    LoadFromProfile();
    m_nBarTop = ObjectRect(kBarFirst).top;
    for (int i = 0; i < kSlots; ++i)
        m_rcSlotHome[i] = ObjectRect(kBarFirst + i);
    KeepPanelPlaces();
    DrawBar();
    MarkPanel();
}

void ActiveMenu::KeepPanelPlaces()
{
    m_rcPanel = ObjectRect(kPanelFrame);
    for (int i = 0; i < kPanelButtons; ++i)
        m_rcPanelHome[i] = ObjectRect(kPanelFirst + i);
}

int ActiveMenu::FindCommand(int id) const
{
    for (int i = 0; i < m_nCommandCount; ++i)
        if (m_anCommands[i] == id)
            return i;
    return -1;
}

int ActiveMenu::GetCommandAt(int position) const
{
    return position >= 0 && position < m_nCommandCount ? m_anCommands[position] : -1;
}

int ActiveMenu::PageStart(int page) const
{
    static constexpr int kStart[kPages] = {13, 23, 290, 1002};
    return page >= 0 && page < kPages ? FindCommand(kStart[page]) : -1;
}

// The page a list position is offered on and its panel index there; -1 when none.
int ActiveMenu::PageOf(int position, int* index) const
{
    struct Range {
        int first, last; // command ids; last 0: to the end of the list
    };
    static constexpr Range kRange[kPages] = {{13, 33}, {23, 1011}, {290, 0}, {1002, 42}};
    for (int page = 0; page < kPages; ++page) {
        const int first = FindCommand(kRange[page].first);
        const int last = kRange[page].last ? FindCommand(kRange[page].last) : m_nCommandCount - 1;
        if (first < 0 || last < 0)
            continue;
        if (position >= first && position <= last) {
            if (index)
                *index = position - first;
            return page;
        }
    }
    return -1;
}

void ActiveMenu::DrawBar()
{
    MugStage& s = g_MugStage;
    int count = 0;
    for (int i = 0; i < kSlots; ++i) {
        const RECT& home = m_rcSlotHome[i];
        s.SetObjectRect(kMap, kGroup, kBarFirst + i, home.left, home.top, home.right, home.bottom);
        const int id = GetCommandAt(m_anSlot[i]);
        if (id >= 0) {
            ++count;
            char16_t name[40];
            u16snprintf(name, 40, u"btn_active_menu%d", id);
            s.SetObjectResBitmap(kMap, kGroup, kBarFirst + i, name);
            s.SetObjectVisible(kMap, kGroup, kBarFirst + i, TRUE);
        } else {
            s.SetObjectVisible(kMap, kGroup, kBarFirst + i, FALSE);
        }
    }
    m_nSlotCount = static_cast<BYTE>(count);
    m_bChanged = 1;
}

void ActiveMenu::MarkPanel()
{
    MugStage& s = g_MugStage;
    s.SetObjectImageIndex(kMap, kGroup, kModeButton, m_bUseMode ? 2 : 0);
    s.SetObjectRangeCheck(kMap, kGroup, kPanelFirst, kPanelLast, FALSE);
    if (m_bUseMode)
        return;
    for (int i = 0; i < kSlots; ++i) {
        int index = 0;
        if (m_anSlot[i] >= 0 && PageOf(m_anSlot[i], &index) == static_cast<int>(m_nPage) && index < kPanelButtons)
            s.SetObjectCheck(kMap, kGroup, kPanelFirst + index, TRUE);
    }
}

void ActiveMenu::SetPanelPage(int page)
{
    MugStage& s = g_MugStage;
    if (page < 0 || page >= kPages)
        return;
    s.SetObjectRangeVisible(kMap, kGroup, kPanelFirst, kPanelLast, TRUE);
    s.SetObjectRangeEnable(kMap, kGroup, kPanelFirst, kPanelLast, TRUE);
    s.SetObjectRangeVisible(kMap, kGroup, kPanelFrame, kModeButton, TRUE);
    s.SetObjectRangeVisible(kMap, kGroup, kTabFirst, kTabFirst + kPages - 1, TRUE);
    s.SetObjectRangeSelect(kMap, kGroup, kTabFirst, kTabFirst + kPages - 1, FALSE);
    s.SetObjectSelect(kMap, kGroup, kTabFirst + page, TRUE);
    m_nPage = static_cast<DWORD>(page);
    MarkPanel();
    const int start = PageStart(page);
    for (int i = 0; i < kPanelButtons; ++i) {
        const int object = kPanelFirst + i;
        const RECT& home = m_rcPanelHome[i];
        s.SetObjectRect(kMap, kGroup, object, home.left, home.top, home.right, home.bottom);
        const int position = start + i;
        const bool offered = start >= 0 && (page == 2 ? position < m_nCommandCount : i < m_anPageCount[page]);
        // A position at or past the end of the list is never read.
        if (offered && position >= m_nCommandCount) {
            if (page == 2)
                DebugLog(u"{ActiveMenu} SetPanelPage i is Wrong _%d\n", i);
            else
                DebugLog(u"{ActiveMenu} SetPanelPage nMenuIdx is Wrong _%d\n", position);
        }
        if (offered && position < m_nCommandCount) {
            char16_t name[40];
            u16snprintf(name, 40, u"btn_active_popup%d", m_anCommands[position]);
            s.SetObjectResBitmap(kMap, kGroup, object, name);
        } else {
            s.SetObjectResBitmap(kMap, kGroup, object, u"btn_active_popup_blank");
            s.SetObjectEnable(kMap, kGroup, object, FALSE);
        }
    }
    Repaint();
}

void ActiveMenu::SetDraggable()
{
    const BOOL on = !m_bUseMode && m_bPanelOpen ? TRUE : FALSE;
    g_MugStage.SetObjectRangeDraggable(kMap, kGroup, kBarFirst, kBarLast, on);
    g_MugStage.SetObjectRangeDraggable(kMap, kGroup, kPanelFirst, kPanelLast, on);
}

void ActiveMenu::OpenPanel()
{
    MugStage& s = g_MugStage;
    if (m_pFrame) {
        m_pFrame->ClearSearchResultList();
        m_pFrame->m_bViewPopup = 0;
        s.SetObjectRangeVisible(kMap, 4, 17, 22, FALSE);
        m_pFrame->SetQuickButtons(0);
        m_pFrame->YieldTpegSumToShortcutPanel(1);
    }
    s.SetGroupExclusive(kMap, kGroup, TRUE);
    m_bPanelOpen = 1;
    SetDraggable();
    s.SetObjectRangeVisible(kMap, kGroup, kClosedFirst, kClosedLast, FALSE);
    SetPanelPage(0);
}

void ActiveMenu::ClosePanel(bool hideButtons)
{
    MugStage& s = g_MugStage;
    m_bPanelOpen = 0;
    if (hideButtons) {
        m_nPage = 0;
        s.SetObjectRangeVisible(kMap, kGroup, kPanelFrame, kPanelLast, FALSE);
        s.SetObjectRangeVisible(kMap, kGroup, kClosedFirst, kClosedLast, TRUE);
    }
    s.SetGroupExclusive(kMap, kGroup, FALSE);
    SetDraggable();
    if (m_pFrame)
        m_pFrame->YieldTpegSumToShortcutPanel(0);
}

void ActiveMenu::Message(const char16_t* text)
{
    if (m_pFrame)
        m_pFrame->AskMsgBox(text, MSGBOX_BTN_CONFIRM, 0);
    Repaint();
}

void ActiveMenu::Repaint()
{
    if (m_pFrame)
        m_pFrame->RedrawScreen(FALSE);
}

// The objects of group 14 as commands: the bar buttons (code 4), the panel's close (13: code 0,
// index 1), the mode (6), the page tabs (2), the panel buttons (1) and the panel's opener (34: code 0,
// index 0).
int ActiveMenu::OnObjectClick(int object)
{
    struct Row {
        int first, last, code, index;
    };
    static constexpr Row kRows[] = {
        {kBarFirst, kBarLast, CODE_BAR_BUTTON, 0}, {13, 13, CODE_PANEL, 1},
        {kModeButton, kModeButton, CODE_MODE, 0},  {kTabFirst, kTabFirst + kPages - 1, CODE_PAGE, 0},
        {kPanelFirst, kPanelLast, CODE_PANEL_BUTTON, 0}, {34, 34, CODE_PANEL, 0},
    };
    for (const Row& r : kRows)
        if (object >= r.first && object <= r.last)
            return OnCommand(r.index + object - r.first, 0, r.code);
    return 0;
}

// A bar button's command as a tap on the bar runs it (the quick-start panel's shortcuts).
void ActiveMenu::OnMenuBtnClicked(int index, int)
{
    if (index >= 0 && index < kSlots && m_anSlot[index] >= 0)
        RunCommand(m_anSlot[index]);
}

int ActiveMenu::OnCommand(int index, int, int code)
{
    switch (code) {
    case CODE_PANEL:
        if (index == 0) {
            if (!m_bPanelOpen) {
                OpenPanel();
            } else {
                ClosePanel(true);
                Repaint();
            }
        } else if (index == 1) {
            ClosePanel(false);
            if (m_pFrame)
                m_pFrame->CloseActiveMenu(1, 0);
            Repaint();
            return 2;
        }
        return 0;
    case CODE_PANEL_BUTTON: {
        const int start = PageStart(static_cast<int>(m_nPage));
        if (start < 0 || index < 0 || index >= kPanelButtons || start + index >= m_nCommandCount)
            return 0;
        if (m_bUseMode) {
            m_bRunFromPanel = 1;
            RunCommand(start + index);
            m_bRunFromPanel = 0;
        } else {
            AddToBar(start + index, -1);
        }
        return 0;
    }
    case CODE_PAGE:
        SetPanelPage(index);
        return 0;
    case CODE_BAR_BUTTON:
        if (m_bPanelOpen && !m_bUseMode) {
            if (index < 0 || index >= m_nSlotCount) {
                DebugLog(u"{ActiveMenu} OnMenuBtnClicked Value is Error. ID _%d, ValidBtnCount _%d\n", index,
                         static_cast<int>(m_nSlotCount));
                return 0;
            }
            RemoveFromBar(index);
        } else if (index >= 0 && index < kSlots && m_anSlot[index] >= 0) {
            RunCommand(m_anSlot[index]);
        }
        return 0;
    case CODE_MODE:
        m_bUseMode = m_bUseMode ? 0 : 1;
        m_bChanged = 1;
        MarkPanel();
        SetDraggable();
        Repaint();
        return 0;
    default:
        return 0;
    }
}

// Adds a list position to the bar at slot at (-1: after the filled ones); 1 when added.
int ActiveMenu::AddToBar(int position, int at)
{
    if (m_nSlotCount >= kSlots) {
        Message(kBarFull);
        return 0;
    }
    for (int i = 0; i < kSlots; ++i)
        if (m_anSlot[i] == position) {
            Message(kOnBar);
            return 0;
        }
    const int count = m_nSlotCount;
    if (at < 0 || at > count)
        at = count;
    for (int i = count; i > at; --i)
        m_anSlot[i] = m_anSlot[i - 1];
    m_anSlot[at] = position;
    int index = 0;
    const bool onPage = PageOf(position, &index) == static_cast<int>(m_nPage) && index < kPanelButtons;
    if (onPage)
        g_MugStage.SetObjectCheck(kMap, kGroup, kPanelFirst + index, TRUE);
    if (m_pFrame && onPage)
        m_pFrame->ZoomRectAnimation(m_rcPanelHome[index], m_rcSlotHome[at], kAnimationStep);
    DrawBar();
    m_bEditChanged = 1;
    return 1;
}

void ActiveMenu::RemoveFromBar(int slot)
{
    const RECT from = m_rcSlotHome[slot];
    for (int i = slot; i < kSlots - 1; ++i)
        m_anSlot[i] = m_anSlot[i + 1];
    m_anSlot[kSlots - 1] = -1;
    MarkPanel();
    const int cx = (m_rcPanel.left + m_rcPanel.right) / 2, cy = (m_rcPanel.top + m_rcPanel.bottom) / 2;
    if (m_pFrame)
        m_pFrame->ZoomRectAnimation(from, RECT{cx - 1, cy - 1, cx + 1, cy + 1}, kAnimationStep);
    DrawBar();
    m_bEditChanged = 1;
}

int ActiveMenu::RunCommand(int position)
{
    CMainFrame* f = m_pFrame;
    const int id = GetCommandAt(position);
    if (!f || id < 0)
        return 0;
    g_MugStage.SetObjectRangeVisible(kMap, kGroup, kClosedFirst, kClosedLast, FALSE);
    f->ClearSearchResultList();
    auto quickPanel = [&](int page) {
        f->CloseActiveMenu(1, 0);
        f->SetPoiDisplayMode(1, page);
        m_nPanelCommand = static_cast<std::int16_t>(id);
        Repaint();
    };
    switch (id) {
    case SHORTCUT_MAP_LEVEL: quickPanel(1); return 1;
    case SHORTCUT_MAP_COLOR: quickPanel(2); return 1;
    case SHORTCUT_MAP_AROUND: quickPanel(0); return 1;
    case SHORTCUT_ONROUTE_AROUND:
        if (HasRoute())
            quickPanel(3);
        else
            Message(kNoRouteMessage);
        return 1;
    case SHORTCUT_ROUTE_SEARCH:
        m_bPanelOpen = 0;
        SendMessage(f->m_hWnd, WM_USER_ROUTE_SEARCH, f->GetNaviState() != -1 ? ROUTE_REQ_AGAIN : ROUTE_REQ_NEW, 0);
        f->CloseActiveMenu(1, 0);
        return 1;
    case SHORTCUT_SIMULATION:
        f->CloseActiveMenu(1, 0);
        if (HasRoute())
            f->SimulationStart(0);
        else
            Message(kNoRouteMessage);
        return 1;
    case SHORTCUT_WHOLE_ROUTE:
    case SHORTCUT_DETOUR:
    case SHORTCUT_ROUTE_CANCEL:
        f->CloseActiveMenu(1, 0);
        f->OnRouteButton(id == SHORTCUT_WHOLE_ROUTE ? 17 : id == SHORTCUT_DETOUR ? 16 : 19, 0);
        return 1;
    case SHORTCUT_RACING_MAP: {
        BYTE& shown = g_Profile.Byte(PS_SCREEN, kScreenMiniMap);
        shown = shown ? 0 : 1;
        f->ShowMiniMap(shown, 0);
        f->CloseActiveMenu(1, 0);
        Repaint();
        return 1;
    }
    default:
        break;
    }
    if ((id == 22 || id == 23 || id == 24) && !HasRoute()) {
        f->CloseActiveMenu(1, 0);
        Message(kNoRouteMessage);
        return 1;
    }
    if (id >= 290 && id <= 473) {
        if (!f->CheckTpegData(id))
            return 0;
        PostMessage(f->m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER_EX, static_cast<WORD>(id / 10)), id % 10);
    } else {
        PostMessage(f->m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER_EX, static_cast<WORD>(id)), 0);
    }
    m_bCommandStarted = 1;
    f->CloseActiveMenu(1, 0);
    m_nPage = 0;
    g_MugStage.SetGroupExclusive(kMap, kGroup, FALSE);
    return 1;
}

void ActiveMenu::SaveToProfile()
{
    m_bPanelOpen = 0;
    m_bActiveMenuOpen = 0;
    if (m_bChanged) {
        for (int i = 0; i < kSlots; ++i)
            g_Profile.SetU32(PS_MISC, kMiscSlots + 4 * i, static_cast<std::uint32_t>(m_anSlot[i]));
        g_Profile.Byte(PS_MISC, kMiscMode) = static_cast<BYTE>(m_bUseMode ? 1 : 0);
        ProfileSave(g_Profile, PROFILE_SAVE_MISC);
        m_bChanged = 0;
    }
    m_bEditChanged = 0;
}

// The bar is shown: the home, company and favourite-point buttons only when their user-point
// groups hold points.
void ActiveMenu::SetPanelOpen(int open)
{
    m_bActiveMenuOpen = open ? 1 : 0;
    if (!open || !m_pFrame)
        return;
    for (int place = 0; place < 3; ++place)
        g_MugStage.SetObjectEnable(kMap, kGroup, 36 + place, CMainFrame::CountQuickPlacePoints(place) != 0 ? TRUE : FALSE);
}

int ActiveMenu::SlotUnder(const RECT& drop) const
{
    const int dl = drop.left, dr = drop.right, c = (drop.left + drop.right) / 2;
    for (int i = 0; i < kSlots; ++i) {
        if (m_anSlot[i] < 0)
            return i;
        const RECT& b = m_rcSlotHome[i];
        const int L = b.left - 8, R = b.right + 8;
        if (i == 0) {
            if (dr < b.right || c < R)
                return 0;
        } else if (i < kSlots - 1) {
            if (dl >= b.left) {
                if (c < R || (dl == b.left && c > L))
                    return i;
            } else if (c > L) {
                return i;
            }
        } else if (!(dl <= b.left && c <= L)) {
            return i;
        }
    }
    return m_nSlotCount;
}

void ActiveMenu::InsertNewMenuBtn(int to, int from)
{
    if (to >= kSlots || from >= kSlots || to < 0) {
        DebugLog(u"{ActiveMenu} InsertNewMenuBtn Param is Error. Insert _%d, ID _%d\n", to, from);
        return;
    }
    if (from < 0) {
        if (m_anSlot[to] < 0)
            DebugLog(u"{ActiveMenu} InsertNewMenuBtn nInsertIndex Count is Error. _%d\n", to);
        DrawBar();
        return;
    }
    if (to < from || (to > from && m_anSlot[to] >= 0)) {
        std::swap(m_anSlot[to], m_anSlot[from]);
    } else if (to > from) {
        // To an empty position: the button goes after the filled ones, the others close up.
        const int moved = m_anSlot[from];
        int i = from;
        for (; i + 1 < kSlots && m_anSlot[i + 1] >= 0; ++i)
            m_anSlot[i] = m_anSlot[i + 1];
        m_anSlot[i] = moved;
    }
    DrawBar();
    m_bEditChanged = 1;
}

void ActiveMenu::OnBarButtonDrop(int slot, const RECT& drop)
{
    if (slot < 0 || slot >= kSlots)
        return;
    const int height = drop.bottom - drop.top;
    if (drop.bottom <= m_nBarTop) {
        DrawBar();
        OnCommand(slot, 0, CODE_BAR_BUTTON);
    } else if (drop.top + height / 8 >= m_nBarTop) {
        InsertNewMenuBtn(SlotUnder(drop), slot);
    } else {
        DrawBar();
    }
    Repaint();
}

void ActiveMenu::OnPanelButtonDrop(int index, const RECT& drop)
{
    if (index < 0 || index >= kPanelButtons)
        return;
    const RECT& home = m_rcPanelHome[index];
    g_MugStage.SetObjectRect(kMap, kGroup, kPanelFirst + index, home.left, home.top, home.right, home.bottom);
    const int start = PageStart(static_cast<int>(m_nPage));
    const int height = drop.bottom - drop.top;
    if (start >= 0 && start + index < m_nCommandCount && drop.top + height / 3 >= m_nBarTop)
        AddToBar(start + index, SlotUnder(drop));
    Repaint();
}
