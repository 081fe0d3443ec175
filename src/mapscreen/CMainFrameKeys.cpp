// The head unit's hardware keys. Front-panel and remote keys arrive as WM_KEYDOWN with the unit's
// own codes: -1 .. -30 for the function keys, the cursor keys and Enter. A key counts only while
// the program runs, nothing modal is up and 200 ms passed since the last accepted key; a
// full-screen menu takes it first, otherwise the key table below runs on the map screen.
#include "app/CMainFrame.h"
#include "app/CopyDataRecords.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "base/RunProgram.h"
#include "mapscreen/ActiveMenu.h"
#include "modules/CModules.h"
#include "platform/Clock.h"
#include "platform/Window.h"

namespace {

constexpr int kEnter = 13;
constexpr DWORD kKeyGuardMs = 200;
constexpr int kScrollStep = 160;
constexpr const char16_t* kMediaPlayer = u"\\UserFlash\\nd100\\TubePlayer\\TubePlayer.exe";

// The refusals of the search keys in the whole-route view.
constexpr const char16_t* kNoSearchInOverview = u"전체 경로 보기 상태에서는\n검색 기능을 지원하지 않습니다.";
constexpr const char16_t* kNoRecentInOverview = u"전체 경로 보기 상태에서는\n최근검색을 지원하지 않습니다.";
constexpr const char16_t* kNoUnityInOverview = u"전체 경로 보기 상태에서는\n통합검색을 지원하지 않습니다.";
constexpr const char16_t* kNoAddressInOverview = u"전체 경로 보기 상태에서는\n주소검색을 지원하지 않습니다.";

// How a key opens its menu.
enum class Open {
    None,      // no menu: the action runs as it is
    Plain,     // ShowMenu(id, 0, 0)
    Leave,     // the menus are left first, then ShowMenu(id, 0, 0)
    OverMain,  // the menus are left, the main menu shown, then the menu at depth 1 with parameter 3
};

struct KeyRow {
    int key;
    Open open;
    int menu;
    const char16_t* overviewRefusal; // shown instead in the whole-route view
    void (*action)(CMainFrame&);
};

void VolumeStep(CMainFrame& f, int delta)
{
    BYTE& stored = g_Profile.Byte(PS_FUNCTION, FUNCTION_VOLUME_LEVEL);
    const int level = stored + delta;
    if (level < 0 || level > 5)
        return;
    if (f.SetVolume(level, 1))
        stored = static_cast<BYTE>(level);
}

void SendSelf(CMainFrame& f, DWORD code)
{
    COPYDATASTRUCT cds{code, 0, nullptr};
    SendMessage(f.m_hWnd, WM_COPYDATA, reinterpret_cast<WPARAM>(f.m_hWnd), reinterpret_cast<LPARAM>(&cds));
}

void ScrollMap(CMainFrame& f, int dx, int dy)
{
    IMapDisplay* display = g_Modules.Display();
    if (!display || !display->ScrollBy(0, dx, dy, 0))
        return;
    f.m_ptSelected = PlaceRecord{};
    f.SetCarSync(0);
    f.StartMapReturnCountdown();
    if (f.m_bRgPane)
        f.HideRgPane(0);
    if (f.m_bTbtList)
        f.HideTbtList(1);
    f.RedrawScreen(FALSE);
}

//   key, how it opens a menu, the menu, its whole-route refusal, the action
const KeyRow kKeys[] = {
    {-1, Open::None, 0, nullptr, [](CMainFrame& f) { f.ZoomStep(1, 0); }},
    {-2, Open::None, 0, nullptr, [](CMainFrame& f) { f.ZoomStep(-1, 0); }},
    // Back: with the shortcut bar's panel open, the panel's own back (its 닫기: the panel and the
    // bar close); otherwise the question to end the program, over whatever other panel is open
    // (the map search's pages and the favourites' editor close with their own 닫기).
    {-3, Open::None, 0, nullptr,
     [](CMainFrame& f) {
         if (f.m_pActiveMenu && f.m_pActiveMenu->m_bPanelOpen)
             f.m_pActiveMenu->OnCommand(1, 0, ActiveMenu::CODE_PANEL);
         else
             f.OnUserCommand(MakeCommand(CMD_EXIT_PROGRAM), 0);
     }},
    {-4, Open::None, 0, nullptr, [](CMainFrame& f) { f.ShowPointPopup(0); }},
    {-5, Open::None, 0, nullptr, [](CMainFrame& f) { f.RegisterUserCamera(0); }},
    {-6, Open::None, 0, nullptr, [](CMainFrame& f) { VolumeStep(f, 1); }},
    {-7, Open::None, 0, nullptr, [](CMainFrame& f) { VolumeStep(f, -1); }},
    {-12, Open::None, 0, nullptr, [](CMainFrame& f) { f.RouteToRegisteredPlace(0, 0); }},
    {-16, Open::None, 0, nullptr, [](CMainFrame& f) { f.RouteToRegisteredPlace(0, 0); }},
    {-17, Open::None, 0, nullptr, [](CMainFrame& f) { f.RouteToRegisteredPlace(1, 0); }},
    {-18, Open::None, 0, nullptr, [](CMainFrame& f) { f.RouteToRegisteredPlace(2, 0); }},
    {-13, Open::OverMain, MENUID_SEARCH_MAIN, kNoSearchInOverview, nullptr},
    {-14, Open::None, 0, nullptr, [](CMainFrame& f) { f.ShowMainMenu(); }},
    {-15, Open::Leave, MENUID_MAN_POINT, nullptr, nullptr},
    {-20, Open::None, 0, nullptr, [](CMainFrame&) { RunProgram(kMediaPlayer); }},
    {-21, Open::Leave, MENUID_SEARCH_RECENT, kNoRecentInOverview, nullptr},
    {-23, Open::None, 0, nullptr, [](CMainFrame& f) { f.CaptureScreen(); }},
    {-24, Open::None, 0, nullptr, [](CMainFrame& f) { SendSelf(f, WM_USER_1048); }},
    {-25, Open::None, 0, nullptr, [](CMainFrame& f) { SendSelf(f, WM_USER_DIRECT_SEARCH_CURSOR); }},
    {-26, Open::None, 0, nullptr, [](CMainFrame& f) { SendSelf(f, WM_USER_MENU_AROUND); }},
    {-27, Open::OverMain, MENUID_ROUTE_MAIN, nullptr, nullptr},
    {-28, Open::OverMain, MENUID_SETUP_MAIN, nullptr, nullptr},
    {-29, Open::Leave, MENUID_SEARCH_UNITY_INPUT, kNoUnityInOverview, nullptr},
    {-30, Open::Leave, MENUID_SEARCH_ADDR, kNoAddressInOverview, nullptr},
    {37, Open::None, 0, nullptr, [](CMainFrame& f) { ScrollMap(f, -kScrollStep, 0); }},
    {38, Open::None, 0, nullptr, [](CMainFrame& f) { ScrollMap(f, 0, -kScrollStep); }},
    {39, Open::None, 0, nullptr, [](CMainFrame& f) { ScrollMap(f, kScrollStep, 0); }},
    {40, Open::None, 0, nullptr, [](CMainFrame& f) { ScrollMap(f, 0, kScrollStep); }},
};

} // namespace

void CMainFrame::ShowNotice(const char16_t* text)
{
    MsgBoxDoModal(g_pMsgBox, text, u"알림", MSGBOX_BTN_CONFIRM, 0);
}

void CMainFrame::LeaveMenusForKey()
{
    if (m_pCurMenu)
        OnUserCommand(MakeCommand(CMD_MENU_EXIT), MAPACT_NO_REDRAW);
}

LRESULT CMainFrame::OnKeyDown(WPARAM wParam, LPARAM lParam)
{
    if (m_nStartupPhase != 2 || m_bDestroy)
        return 0;
    const int key = static_cast<int>(static_cast<LONG_PTR>(wParam));
    if (m_bDisclaimer && key == kEnter) {
        m_bDisclaimerAccepted = 1;
        m_bDisclaimer = 0;
        m_nStartupCount = 0;
        return 0;
    }
    if (!m_bDisclaimerAccepted && m_nStartupCount != -1)
        return 0;
    if (IsMsgBoxVisible() || IsWaitPopupVisible())
        return 0;
    // Two keys closer than the guard are one held key, judged by when each was pressed: a key that
    // waited in the queue behind slow work is still the driver's next key.
    const DWORD now = GetMessageTime();
    if (now - m_dwLastKeyTick < kKeyGuardMs)
        return 0;
    m_dwLastKeyTick = now;
    if (m_nScreenState == 1) {
        if (m_pCurMenu)
            m_pCurMenu->OnKeyDown(key);
        return 0;
    }
    for (const KeyRow& row : kKeys) {
        if (row.key != key)
            continue;
        if (row.open == Open::None) {
            row.action(*this);
            break;
        }
        if (!PrepareExternalCommand())
            break;
        if (row.overviewRefusal && m_bOverView) {
            ShowNotice(row.overviewRefusal);
            break;
        }
        LeaveMenusForKey();
        if (!GetMenu(row.menu)) {
            DebugLog(u"OnKeyDown: no menu screen %d for key %d\n", row.menu, key);
            break;
        }
        if (row.open == Open::OverMain) {
            ShowMenu(MENUID_MAIN, 0, 0);
            ShowMenuAtDepth(row.menu, 1, 3);
        } else {
            ShowMenu(row.menu, 0, 0);
        }
        break;
    }
    return DefWindowProc(WM_KEYDOWN, wParam, lParam);
}
