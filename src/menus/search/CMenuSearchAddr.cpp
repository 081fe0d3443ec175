#include "menus/search/CMenuSearchAddr.h"

#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/SortRecords.h"
#include "menus/search/OwnSceneText.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr int kFirstHiddenGroup = 1, kAddrLastGroup = 24, kAddrTitleGroup = 21;
constexpr int kAddrCrumbGroup = 20, kAddrKeypadGroup = 8, kAddrNumberText = 1;
constexpr int kAddrInputFontSize = 32, kAddrInputColour = 21, kAddrInputMargin = 15;
constexpr DWORD kUserDataOpen = 0xCF0, kUserDataClose = 0x7CFF;
// The smallest value Enter takes as the address of an AddressKeyword: smaller values are codes.
constexpr LPARAM kAddrSmallestPointer = 0x10000;

} // namespace

CMenuSearchAddr::CMenuSearchAddr()
{
    m_nMenuId = MENUID_SEARCH_ADDR;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = kAddrTitleGroup;
    // The frame reads the previewed place through this (the map beside the results, the preview's
    // 바로안내): without it the goal was whatever place was selected before, even none.
    m_pMapPreview = &m_MapPreview;
    m_ResultList.SetRowsPerPage(kRows);
}

CMenuSearchAddr::~CMenuSearchAddr() = default;

ISearch* CMenuSearchAddr::Engine() const { return g_Modules.Search(); }
DWORD CMenuSearchAddr::AddressDb() const { return m_nScheme == 1 ? g_Modules.m_hRoadAddressDb : g_Modules.m_hAddressDb; }
DWORD CMenuSearchAddr::IndexDb() const
{
    return m_nScheme == 1 ? g_Modules.m_hRoadAddressIndexDb : g_Modules.m_hAddressIndexDb;
}

int CMenuSearchAddr::ListGroup(int list) const
{
    static constexpr int kGroups[kLists] = {4, 10, 23, 6, 18, -1, kAddrCrumbGroup};
    return list >= 0 && list < kLists ? kGroups[list] : -1;
}

void CMenuSearchAddr::Release()
{
    EndNumberSearch();
    FreeListData();
}

void CMenuSearchAddr::Enter(LPARAM param)
{
    for (auto& name : m_aszProvince)
        name[0] = 0;
    OpenUserData(kUserDataOpen);
    m_Entry = AddressKeyword{};
    m_dwRemote = 0;
    // A code below 0x10000 is never the address of a record.
    if (param == static_cast<LPARAM>(ADDR_REMOTE_LIST) || param == static_cast<LPARAM>(ADDR_REMOTE))
        m_dwRemote = static_cast<DWORD>(param);
    else if (param >= kAddrSmallestPointer)
        std::memcpy(&m_Entry, reinterpret_cast<const void*>(param), sizeof m_Entry);
    m_nScheme = 0;
    m_adwFilter[0] = 0;
    m_bApartment = m_bMountain = m_bSubFlag = 0;
    CreateWidgets();
    CMenuInputBase::Enter(param);
    ShowProvinceNames();
    SetListHeader(u"검색", u"주소검색", u"", u"");
    std::memset(m_adwUpper, 0, sizeof m_adwUpper);
    std::memset(m_adwLower, 0, sizeof m_adwLower);
    std::memset(m_aszName, 0, sizeof m_aszName);
    std::fill(std::begin(m_adwFilter) + 1, std::end(m_adwFilter), 0);
    m_wChosenItem = 0;
    m_bPopupFilled = 0;
    m_nRecentKey = -1;
    m_dwRecentCode = 0;
    m_dwResultCount = m_dwResultHandle = 0;
    m_bNoLowerLevel = 1;
    m_nStep = STEP_PROVINCE;
    m_nMain = m_nSub = -1;
    m_Similar.clear();
    m_nAddrMode = MODE_NONE;
    m_dwLevelKey = m_dwAreaCode = 0;
    m_bRoadList = 0;
    std::fill(std::begin(m_adwSavedRoadList), std::end(m_adwSavedRoadList), 0);
    for (Crumb& c : m_aCrumb)
        c = Crumb{};
    m_nDepth = -1;
    g_MugStage.SetGroupVisible(m_szScene, 0, TRUE);
    m_MapPreview.Show(m_szScene, 0, 1);
    m_MapPreview.SetInfoMode(0);
    m_aList[LIST_RESULT].count = -1;
    if (m_Entry.dwValid) {
        m_nRecentKey = -1;
        m_dwLevelKey = m_Entry.dwLevelKey;
        m_nAddrMode = MODE_LEVEL;
        m_nStep = STEP_RESULTS;
        SearchAddress(1);
    } else {
        UpdateView();
        PushStep(0, u"", true);
    }
    g_MugStage.SetGroupVisible(m_szScene, kAddrCrumbGroup, FALSE);
    m_dwFocusRow = 0;
    SetFocusListObject(m_szScene, ListGroup(LIST_RESULT), 0);
}

void CMenuSearchAddr::OnReturn(LPARAM result)
{
    MenuBase::OnReturn(result);
    SetListHeader(u"검색", u"주소검색", u"", u"");
    if (!m_adwFilter[0]) {
        UpdateView();
        RefillResultRows();
        if (m_nAddrMode == MODE_LEVEL)
            GoToStep(m_nDepth, false);
        else
            RedrawCrumbs();
        m_MapPreview.SetPlace(&m_Place);
        const int shown = static_cast<int>(m_dwFocusRow) - m_aList[LIST_RESULT].top;
        if (shown >= 0 && shown < kRows)
            SetFocusListObject(m_szScene, ListGroup(LIST_RESULT), shown);
        ShowPreviewInfo();
    } else {
        m_adwFilter[0] = 0;
        GoToStep(m_nDepth, true);
    }
}

void CMenuSearchAddr::ShowPreviewInfo()
{
    if (m_MapPreview.ShowInfo())
        g_MugStage.SetGroupVisible(m_szScene, 0, FALSE);
}

void CMenuSearchAddr::Leave()
{
    m_Entry = AddressKeyword{};
    m_adwFilter[0] = 0;
    m_bApartment = 0;
    FreeRecentItems();
    EndNumberSearch();
    FreeListData();
    CloseUserData(kUserDataClose);
    m_MapPreview.Hide();
    MenuBase::Leave();
}

void CMenuSearchAddr::CreateWidgets()
{
    for (ListState& l : m_aList)
        l = ListState{};
    m_nProvinces = 0;
    if (!Engine() || GoRoot() == 0)
        return;
    EnterByIndex(0);
    SetInitialFilter(0);
    const int n = static_cast<int>(GetLevelCount() & 0xFFFF);
    std::vector<AdminLevelRecord> records;
    for (int i = 0; i < n; ++i) {
        AdminLevelRecord r{};
        r.byArea = 1;
        if (!ReadItem(&r))
            break;
        records.push_back(r);
        if (!MoveNext())
            break;
    }
    SortRecordsByKey(records.data(), static_cast<int>(records.size()));
    m_nProvinces = std::min<int>(kProvinces, static_cast<int>(records.size()));
    for (int i = 0; i < m_nProvinces; ++i) {
        m_adwProvince[i] = records[static_cast<std::size_t>(i)].dwUpper;
        u16cpy(m_aszProvince[i], 32, records[static_cast<std::size_t>(i)].szName);
        u16cpy(m_aszProvinceSecond[i], 32, records[static_cast<std::size_t>(i)].szSecondName);
    }
    ShowProvinceNames();
    if (m_dwRemote == ADDR_REMOTE_LIST && g_pFrame) {
        char16_t cells[kProvinces * 32] = {};
        for (int i = 0; i < m_nProvinces; ++i)
            u16cpy(cells + i * 32, 32, m_aszProvinceSecond[i]);
        g_pFrame->SendTextTable(ADDR_REMOTE_TABLE, 32, kProvinces, cells);
    }
    m_nStep = STEP_PROVINCE;
}

// ---- The view of a step ----

// The stage loads the scene when it is shown: Enter writes the names again once it is.
void CMenuSearchAddr::ShowProvinceNames()
{
    for (int i = 0; i < kProvinces; ++i)
        g_MugStage.SetObjectText(m_szScene, 1, 3 + i, i < m_nProvinces ? m_aszProvince[i] : u"");
}

void CMenuSearchAddr::ShowSchemeMark()
{
    const BYTE frame = m_nScheme == 1 ? 3 : 0;
    g_MugStage.SetObjectImageIndex(m_szScene, 1, 22, frame);
    g_MugStage.SetObjectImageIndex(m_szScene, 12, 2, frame);
}

void CMenuSearchAddr::UpdateView()
{
    const char16_t* s = m_szScene;
    g_MugStage.SetGroupRangeVisible(s, kFirstHiddenGroup, 19, FALSE);
    g_MugStage.SetGroupRangeVisible(s, 22, kAddrLastGroup, FALSE);
    g_MugStage.SetGroupRangeExclusive(s, 22, kAddrLastGroup, FALSE);
    g_MugStage.SetGroupVisible(s, kAddrTitleGroup, TRUE);
    g_MugStage.SetFocusObject(nullptr, 0, 0);
    const bool level = m_nAddrMode == MODE_LEVEL;
    const auto show = [s](std::initializer_list<int> groups) {
        for (int g : groups)
            g_MugStage.SetGroupVisible(s, g, TRUE);
    };
    const auto keypad = [&] {
        g_MugStage.SetObjectText(s, kAddrKeypadGroup, kAddrNumberText, u"");
        show({kAddrKeypadGroup});
        g_MugStage.SetObjectVisible(s, kAddrKeypadGroup, 17, m_nScheme == 0 ? TRUE : FALSE);
        g_MugStage.SetObjectText(s, kAddrKeypadGroup, 16, m_nScheme == 0 ? u"동 중심" : u"이동");
    };
    switch (m_nStep) {
    case STEP_PROVINCE:
        HideKeyboard();
        ShowSchemeMark();
        show({1});
        break;
    case 1:
        if (level) {
            show({2, 3, 4, 5});
        } else {
            show({12, 13});
            g_MugStage.InitInputBox(s, 13, 0, kAddrInputFontSize, kAddrInputColour, kAddrInputMargin);
            ShowKeyboard(s, 14, m_nLayout, 0);
            ShowSchemeMark();
        }
        break;
    case 2:
    case 3:
        if (level) {
            const bool road = m_nScheme == 1 && (m_nStep == 2 || m_bRoadList);
            show(road ? std::initializer_list<int>{2, 3, 6, 7} : std::initializer_list<int>{2, 3, 4, 5});
        } else if (m_nStep == 2) {
            HideKeyboard();
            show({17, 18, 19});
        } else {
            keypad();
        }
        break;
    case 4:
        if (level) {
            keypad();
        } else {
            show({9, 10, 11, 0});
        }
        break;
    case STEP_RESULTS:
        show({9, 10, 11, 0});
        break;
    case STEP_HISTORY:
        show({1, 22, 23, 24});
        g_MugStage.SetGroupRangeExclusive(s, 22, 24, TRUE);
        g_MugStage.SetFocusObject(s, 22, 0);
        break;
    default:
        break;
    }
    if (m_nDepth >= 0)
        g_MugStage.SetGroupVisible(s, kAddrCrumbGroup, TRUE);
    Redraw();
}

// ---- Events ----

int CMenuSearchAddr::WidgetEvent(int index, int param, int group)
{
    const int handled = CMenuInputBase::WidgetEvent(index, param, group);
    if (handled != -1) {
        DrawInputText(0);
        return handled;
    }
    switch (group) {
    case EV_FRAME:
        if (index == 0) {
            if (m_Entry.dwValid) {
                m_Entry = AddressKeyword{};
                PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0);
            } else if (m_nStep == STEP_PROVINCE) {
                if (m_bPopupFilled) {
                    m_bPopupFilled = 0;
                    FreeRecentItems();
                } else {
                    PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0);
                }
            } else if (m_nStep == STEP_HISTORY) {
                WidgetEvent(1, 0, EV_HISTORY_BUTTONS);
            } else if (m_nAddrMode == MODE_NAME) {
                BackNameMode();
            } else if (m_nRecentKey == -1 || m_nStep == STEP_RESULTS) {
                BackStep();
            } else {
                m_Similar.clear();
                m_nRecentKey = -1;
                m_dwRecentCode = 0;
                PopStep();
                m_nAddrMode = MODE_NONE;
                m_adwFilter[1] = 0;
                UpdateView();
            }
            if (m_dwRemote)
                FillAllAdminData();
            LogStep();
            Redraw();
        } else if (index == 1) {
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0);
        } else if (index == 2) {
            GoMenu(MENUID_MAIN, 0);
        } else if (index == 3) {
            GoMenu(MENUID_SEARCH_MAIN, 1005);
        }
        return 0;
    case EV_PROVINCE:
        if (index >= 0 && index < m_nProvinces) {
            m_nAddrMode = MODE_LEVEL;
            MoveNextAdmin(static_cast<DWORD>(index) | m_adwProvince[index] << 16);
            if (m_dwRemote)
                FillAllAdminData();
        }
        return 0;
    case EV_LEVEL:
    case EV_ROAD: {
        const int list = group == EV_ROAD ? LIST_ROAD : LIST_LEVEL;
        if (index == EV_PAGE_UP || index == EV_PAGE_DOWN) {
            const int top = m_aList[list].top + (index == EV_PAGE_UP ? -1 : 1) * PageSize(list);
            if (top >= 0 && top < static_cast<int>(m_dwLevelCount))
                ChangeAdminPage(top, true);
        } else if (index == EV_PAGE) {
            ChangeAdminPage(param, false);
        } else if (index >= 0 && index < PageSize(list)) {
            if (m_nStep < 4)
                m_adwFilter[m_nStep + 1] = 0;
            if (m_dwRemote && !m_Remote.empty()) {
                MoveNextAdminEx(index);
                FillAllAdminData();
            } else {
                if (group == EV_ROAD && m_nStep == 2)
                    m_dwRoadIndex = static_cast<DWORD>(m_aList[list].top + index);
                MoveNextAdmin(static_cast<DWORD>(index));
            }
        }
        return 0;
    }
    case EV_KEYPAD:
        if (index >= 0 && index <= KEY_CLEAR) {
            KeypadKey(index);
            ShowNumber();
            DebugLog(u"{MenuInput} key %d %d\n", group, index);
        } else if (index == KEY_SEARCH) {
            if (m_nStep != STEP_RESULTS) {
                m_adwFilter[0] = 0;
                StartSearch(m_nAddrMode == MODE_LEVEL ? 0 : 1);
            }
            if (g_pFrame)
                g_pFrame->Broadcast(BM_NOTIFY_ADDR_1047, 0);
        } else if (index == KEY_CENTRE) {
            if (g_pFrame)
                g_pFrame->Broadcast(BM_NOTIFY_ADDR_1048, 0);
            ShowAreaCentre(m_wChosenItem);
        } else if (index == KEY_APARTMENTS) {
            SearchApartments();
        }
        return 0;
    case EV_RESULT:
    case EV_NAME_RESULT:
        ResultListEvent(index, param);
        return 0;
    case EV_TOOLS:
        if (index == 0) {
            m_nScheme = m_nScheme ? 0 : 1;
            ShowSchemeMark();
            g_MugStage.SetObjectEnable(m_szScene, kAddrKeypadGroup, 18, m_nScheme == 0 ? TRUE : FALSE);
            if (g_pFrame)
                g_pFrame->Broadcast(BM_NOTIFY_ADDR_1044, m_nScheme);
            CreateWidgets();
            DebugLog(u"{MenuSearchAddr} scheme %d\n", m_nScheme);
            Redraw();
        } else if (index == 1) {
            m_nAddrMode = MODE_LEVEL;
            m_nStep = STEP_HISTORY;
            FillRecentAddresses();
            if (g_pFrame)
                g_pFrame->Broadcast(BM_NOTIFY_ADDR_1046, 0);
        } else if (index == 2) {
            ClearInput();
            DrawInputText(0);
            m_nAddrMode = MODE_NAME;
            m_nStep = 1;
            m_nLayout = 0;
            UpdateView();
            TruncateSteps(-1);
            PushStep(1, u"", true);
            LogStep();
            if (g_pFrame)
                g_pFrame->Broadcast(BM_NOTIFY_ADDR_1045, 0);
        }
        return 0;
    case EV_HISTORY: {
        ListState& l = m_aList[LIST_HISTORY];
        if (index == EV_PAGE_UP || index == EV_PAGE_DOWN || index == EV_PAGE) {
            int top = index == EV_PAGE ? (param - 1) * kRows : l.top + (index == EV_PAGE_UP ? -kRows : kRows);
            if (top >= 0 && top < static_cast<int>(m_History.size()))
                l.top = top;
            FillRecentPage();
            Redraw();
        } else if (index >= 0 && index < kRows && l.top + index < static_cast<int>(m_History.size())) {
            const int item = l.top + index;
            if (param == 2) {
                char16_t text[96];
                u16snprintf(text, std::size(text), u"[%s]을(를)\n 삭제하시겠습니까?", m_History[static_cast<std::size_t>(item)].record.szName);
                m_nHistoryCurrent = item;
                ShowMessage(3, 0, 1, 2, text, 0);
            } else {
                TakeRecentAddress(item);
                m_nStep = 4;
                m_bPopupFilled = 0;
                PushStep(4, m_History[static_cast<std::size_t>(item)].record.szName, true);
                UpdateView();
                ShowNumber();
                LogStep();
            }
        }
        return 0;
    }
    case EV_HISTORY_BUTTONS:
        if (index == 0) {
            if (!m_History.empty())
                ShowMessage(4, 0, 1, 2, u"최근 주소목록 전체를\n삭제하시겠습니까?", 0);
        } else if (index == 1) {
            m_bPopupFilled = 0;
            m_nAddrMode = MODE_NONE;
            m_nStep = STEP_PROVINCE;
            UpdateView();
        }
        return 0;
    case EV_CRUMB:
        if (index >= 0 && index < kCrumbs && index < m_nDepth) {
            GoToStep(index, false);
            LogStep();
        }
        return 0;
    case EV_NAME_KEYS:
        if (index == 0) {
            CommitComposition();
            StartSearch(0);
        } else if (index == 1) {
            m_nScheme = m_nScheme ? 0 : 1;
            ShowSchemeMark();
            Redraw();
        }
        return 0;
    case EV_INITIAL:
        if (index >= 0 && index < kAddrInitials && m_nStep >= 1 && m_nStep <= 4) {
            m_adwFilter[m_nStep] = static_cast<DWORD>(index);
            m_bKeepFlag = 1;
            FillText();
            Redraw();
            m_bKeepFlag = 0;
        }
        return 0;
    case EV_CURSOR:
        SetCursor(index, TRUE);
        DrawInputText(0);
        return 0;
    default:
        return 0;
    }
}

void CMenuSearchAddr::LogStep()
{
    const char16_t* name = m_nDepth >= 0 ? m_aCrumb[m_nDepth].szName : u"";
    DebugLog(u"{MenuSearchAddr} step %d %s\n", m_nStep, name);
}

// ---- Messages ----

void CMenuSearchAddr::Notice(int kind, const char16_t* text) { ShowMessage(kind, 0, 3, 0, text, 0); }

void CMenuSearchAddr::ShowMessage(int kind, int, int button1, int button2, const char16_t* text, int timeout)
{
    DebugLog(u"{MenuSearchAddr} message %d %s\n", kind, text ? text : u"");
    // A search's wait holds the window: the message that ends the search is answered outside it.
    EndFrameWait();
    if (!g_pMsgBox) {
        return;
    }
    const int answer = MsgBoxDoModal(g_pMsgBox, text, u"", button1, button2, timeout > 0 ? static_cast<DWORD>(timeout) : 0);
    // A screen left while the box was up: the history row it asked about is no longer its own.
    if (!m_bEntered)
        return;
    if (kind == 3 && answer == 1) {
        ISearch* s = Engine();
        if (s)
            s->AdminHistoryDelete(g_Modules.m_hAdminHistoryDb, m_nHistoryCurrent);
        FillRecentAddresses();
    } else if (kind == 4 && answer == 1) {
        if (ISearch* s = Engine())
            s->AdminHistoryDeleteAll(g_Modules.m_hAdminHistoryDb);
        FillRecentAddresses();
    } else if (kind == 15 && m_Entry.dwValid) {
        m_Entry = AddressKeyword{};
        PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0);
    }
    Redraw();
}

// ---- Drawing: the base painter, then the texts the screen writes on its light faces ----

namespace {

// The texts the screen writes on its faces: group, objects, colour (normal, pressed, disabled),
// font size and alignment flags.
constexpr COLORREF kDarkText = 0x313131, kAddrKeyText = 0x1B1B1B, kAddrWhite = 0xFFFFFF, kAddrGrey = 0xAEAEAE;
constexpr OwnTextLook kAddrTextLooks[] = {
    {1, 3, 19, kDarkText, kDarkText, kAddrGrey, 28, 17},   // the provinces
    {3, 0, 15, kAddrKeyText, 0, kAddrGrey, 28, 17},        // the initial filters
    {4, 0, 23, kAddrKeyText, 0, kAddrGrey, 20, 36},        // the level rows (the base paints none)
    {23, 0, 11, kDarkText, 0, kDarkText, 22, 36},          // the recent addresses' rows (likewise)
    {8, 1, 1, kDarkText, kDarkText, kDarkText, 36, 16}, // the number
    {8, 2, 11, kDarkText, kDarkText, kAddrGrey, 36, 17},          // the digits
    {8, 16, 16, kDarkText, 0, kAddrGrey, 28, 17},                 // the area centre
    {9, 1, 1, kAddrWhite, kAddrWhite, kAddrWhite, 22, 16},        // the similarity caption
    {14, 0, 46, kAddrKeyText, kAddrKeyText, kAddrGrey, 36, 17},   // the keyboard
    {15, 0, 43, kAddrKeyText, kAddrKeyText, kAddrGrey, 36, 17},
    {16, 0, 5, kAddrWhite, 0, 0, 22, 273},                         // the keyboard's control row
    {20, 0, 4, kAddrWhite, kAddrWhite, kAddrGrey, 22, 17},         // the breadcrumb
    {22, 1, 1, kAddrWhite, kAddrWhite, kAddrWhite, 28, 0},         // the history's title
};

} // namespace

void CMenuSearchAddr::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                   int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                   DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!IsOwnSceneText(scene, m_szScene, text))
        return;
    const OwnTextLook* look = FindOwnTextLook(kAddrTextLooks, std::size(kAddrTextLooks), group, object);
    if (!look)
        return;
    // The keyboard's control row: its keys' texts in three sizes.
    const int size = group == 16 ? (object <= 1 ? 28 : object == 4 ? 26 : 22) : look->size;
    DrawOwnText(*look, size, text, RECT{left, top, right, bottom}, state);
}

// ---- Remote controller ----

int CMenuSearchAddr::FindRemoteItem(const char16_t* text, DWORD request)
{
    if (request != ADDR_REMOTE_SELECT || !text)
        return -1;
    if (m_nStep == STEP_PROVINCE) {
        for (int i = 0; i < m_nProvinces; ++i)
            if (u16cmp(text, m_aszProvinceSecond[i]) == 0)
                return i;
        return -1;
    }
    if (m_nScheme == 0 || !m_bRoadList) {
        const int n = std::min<int>(static_cast<int>(m_dwLevelCount), static_cast<int>(m_Remote.size()));
        for (int i = 0; i < n; ++i)
            if (u16cmp(text, m_Remote[static_cast<std::size_t>(i)].szName) == 0)
                return i;
        return -1;
    }
    const ListState& l = m_aList[LIST_ROAD];
    for (std::size_t i = 0; i < l.texts.size(); ++i)
        if (l.texts[i] == text)
            return static_cast<int>(i);
    return -1;
}

// Another program's text: at most kRemoteTextUnits characters, always terminated.
void CMenuSearchAddr::SetRemoteInputText(const char16_t* text, int length)
{
    if (!text || length < 0 || length > kRemoteTextUnits + 1)
        return;
    const int n = std::min(length, kRemoteTextUnits);
    for (int i = 0; i < n; ++i)
        m_szInput[i] = text[i];
    m_szInput[n] = 0;
    DrawInputText(0);
}

// ---- The engine calls of the current scheme ----

int CMenuSearchAddr::GoRoot()
{
    ISearch* s = Engine();
    return !s ? 0 : m_nScheme ? s->RoadAddrGoRoot(AddressDb()) : s->AddrGoRoot(AddressDb());
}
int CMenuSearchAddr::EnterByIndex(DWORD index)
{
    ISearch* s = Engine();
    const WORD i = static_cast<WORD>(index & 0xFFFF);
    return !s ? 0 : m_nScheme ? s->RoadAddrEnterByIndex(AddressDb(), i) : s->AddrEnterByIndex(AddressDb(), i);
}
int CMenuSearchAddr::EnterByNumber(DWORD number)
{
    ISearch* s = Engine();
    return !s ? 0 : m_nScheme ? s->RoadAddrEnterByNumber(AddressDb(), number) : s->AddrEnterByNumber(AddressDb(), number);
}
int CMenuSearchAddr::GoUp()
{
    ISearch* s = Engine();
    return !s ? 0 : m_nScheme ? s->RoadAddrGoUp(AddressDb()) : s->AddrGoUp(AddressDb());
}
int CMenuSearchAddr::SetInitialFilter(BYTE filter)
{
    ISearch* s = Engine();
    return !s ? 0 : m_nScheme ? s->RoadAddrSetInitialFilter(AddressDb(), filter) : s->AddrSetInitialFilter(AddressDb(), filter);
}
DWORD CMenuSearchAddr::GetLevelCount()
{
    ISearch* s = Engine();
    return !s ? 0 : m_nScheme ? s->RoadAddrGetLevelCount(AddressDb()) : s->AddrGetLevelCount(AddressDb());
}
int CMenuSearchAddr::ReadItem(AdminLevelRecord* record)
{
    ISearch* s = Engine();
    return !s ? 0 : m_nScheme ? s->RoadAddrReadItem(AddressDb(), record) : s->AddrReadItem(AddressDb(), record);
}
int CMenuSearchAddr::MoveNext()
{
    ISearch* s = Engine();
    return !s ? 0 : m_nScheme ? s->RoadAddrMoveNext(AddressDb()) : s->AddrMoveNext(AddressDb());
}
int CMenuSearchAddr::SeekItem(WORD index)
{
    ISearch* s = Engine();
    return !s ? 0 : m_nScheme ? s->RoadAddrSeekItem(AddressDb(), index) : s->AddrSeekItem(AddressDb(), index);
}
int CMenuSearchAddr::GetInitialTable(DWORD* table)
{
    ISearch* s = Engine();
    return !s ? 0 : m_nScheme ? s->RoadAddrGetInitialTable(AddressDb(), table) : s->AddrGetInitialTable(AddressDb(), table);
}
DWORD CMenuSearchAddr::GetLevelKey()
{
    ISearch* s = Engine();
    return !s ? 0 : m_nScheme ? s->RoadAddrGetLevelKey(AddressDb()) : s->AddrGetLevelKey(AddressDb());
}
void CMenuSearchAddr::EndNumberSearch()
{
    if (ISearch* s = Engine())
        m_nScheme ? s->RoadAddrEndNumberSearch(IndexDb()) : s->AddrEndNumberSearch(IndexDb());
}
int CMenuSearchAddr::OpenIndexFile(DWORD file)
{
    ISearch* s = Engine();
    return !s ? 0 : m_nScheme ? s->RoadAddrOpenIndexFile(IndexDb(), file) : s->AddrOpenIndexFile(IndexDb(), file);
}
int CMenuSearchAddr::NumberSearch(DWORD key, int kind, WORD main, WORD sub, BYTE* status)
{
    ISearch* s = Engine();
    return !s ? 0
           : m_nScheme ? s->RoadAddrSearchNumber(IndexDb(), key, kind, main, sub, status)
                       : s->AddrSearchNumber(IndexDb(), key, kind, main, sub, status);
}
int CMenuSearchAddr::ReadNumber(AddressNumberRecord* record)
{
    ISearch* s = Engine();
    return !s ? 0 : m_nScheme ? s->RoadAddrGetNumberResult(IndexDb(), record) : s->AddrGetNumberResult(IndexDb(), record);
}
int CMenuSearchAddr::NextNumber()
{
    ISearch* s = Engine();
    return !s ? 0 : m_nScheme ? s->RoadAddrNextNumberResult(IndexDb()) : s->AddrNextNumberResult(IndexDb());
}
int CMenuSearchAddr::SeekNumber(WORD index)
{
    ISearch* s = Engine();
    return !s ? 0 : m_nScheme ? s->RoadAddrSeekNumberResult(IndexDb(), index) : s->AddrSeekNumberResult(IndexDb(), index);
}
int CMenuSearchAddr::RunNameSearch(const char16_t* text, bool end)
{
    ISearch* s = Engine();
    if (!s)
        return 0;
    const DWORD db = AddressDb();
    int count = 0;
    if (m_nScheme) {
        s->RoadAddrSearchName(db, text);
        count = s->RoadAddrGetNameCount(db, text, 0);
        if (end)
            s->RoadAddrEndNameSearch(db);
    } else {
        s->AddrSearchName(db, text);
        count = s->AddrGetNameCount(db, text, 0);
        if (end)
            s->AddrEndNameSearch(db);
    }
    return count;
}
int CMenuSearchAddr::ReadName(AddressNameRecord* record)
{
    ISearch* s = Engine();
    return !s ? 0 : m_nScheme ? s->RoadAddrGetNameResult(AddressDb(), record) : s->AddrGetNameResult(AddressDb(), record);
}
int CMenuSearchAddr::NextName()
{
    ISearch* s = Engine();
    return !s ? 0 : m_nScheme ? s->RoadAddrNextNameResult(AddressDb()) : s->AddrNextNameResult(AddressDb());
}
int CMenuSearchAddr::SeekName(WORD index)
{
    ISearch* s = Engine();
    return !s ? 0 : m_nScheme ? s->RoadAddrSeekNameResult(AddressDb(), index) : s->AddrSeekNameResult(AddressDb(), index);
}
