// CMainFrame's core: construction and destruction of its members, the window, the window
// procedure with its pre-filter and message map, modal state and the storage-change counter.
#include "app/CMainFrame.h"
#include "app/FrameRouteHost.h"
#include "app/FrameNavHost.h"

#include "app/Broadcast.h"
#include "app/CWybApp.h"
#include "app/PopupWindows.h"
#include "base/CResImage.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/RegConfig.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Clock.h"

CMainFrame* g_pFrame = nullptr;
CMsgBoxWnd* g_pMsgBox = nullptr;
CWaitPopupWnd* g_pWaitPopup = nullptr;
CResImage* g_pResImage = nullptr;
std::atomic<UINT> g_uVkdMsgBroadcast{0};
DWORD g_bLongPress = 0;
BYTE g_nLongPressTicks = 0;
POINT g_ptPressDown{};
POINT g_ptPointer{};
DWORD g_dwLastMapRefreshTick = 0;

namespace {

// Storage notifications (wParam of WM_DEVICECHANGE).
constexpr WPARAM DBT_DEVICEARRIVAL = 0x8000;
constexpr WPARAM DBT_DEVICEREMOVECOMPLETE = 0x8004;

// The message map: entries in table order; unlisted messages go to DefWindowProc.
struct MessageMapEntry {
    UINT message;
    LRESULT (CMainFrame::*handler)(WPARAM, LPARAM);
};

constexpr MessageMapEntry kMessageMap[] = {
    {WM_CREATE, &CMainFrame::OnCreate},
    {WM_DESTROY, &CMainFrame::OnDestroy},
    {WM_PAINT, &CMainFrame::OnPaint},
    {WM_LBUTTONDOWN, &CMainFrame::OnLButtonDown},
    {WM_LBUTTONUP, &CMainFrame::OnLButtonUp},
    {WM_KEYDOWN, &CMainFrame::OnKeyDown},
    {WM_KEYUP, &CMainFrame::OnKeyUp},
    {WM_CHAR, &CMainFrame::OnChar},
    {WM_TIMER, &CMainFrame::OnTimer},
    {WM_COPYDATA, &CMainFrame::OnCopyData},
    {WM_MOUSEMOVE, &CMainFrame::OnMouseMove},
    {WM_WINDOWPOSCHANGED, &CMainFrame::OnWindowPosChanged},
    {WM_USER_COMMAND, &CMainFrame::OnUserCommand},
    {WM_USER_ROUTE_SEARCH, &CMainFrame::OnRouteSearchRequest},
    {WM_USER_ROUTE_CANCEL, &CMainFrame::OnRouteCancel},
    {WM_USER_WORKER_RESULT, &CMainFrame::OnRouteSearchResult},
    {WM_USER_MAP_REFRESH, &CMainFrame::OnMapRefresh},
    {WM_USER_ROUTE_BYPASS, &CMainFrame::OnReturnOne},
    {WM_USER_RESERVED_407, &CMainFrame::OnReturnOne},
    {WM_DEVICECHANGE, &CMainFrame::OnDeviceChange},
    {WM_USER_RESERVED_40A, &CMainFrame::OnReturnZero},
    {WM_MUG_PRESS, &CMainFrame::OnReturnZero},
    {WM_MUG_MAP_CLICK, &CMainFrame::OnMugNotify},
    {WM_MUG_PANEL_CLICK, &CMainFrame::OnMugPanelClick},
    {WM_MUG_MENU_EVENT, &CMainFrame::OnMugMenuNotify},
    {WM_MUG_MENU_CLICK, &CMainFrame::OnMugMenuNotify},
    {WM_MUG_LIST_EVENT, &CMainFrame::OnMugMenuNotify},
    {WM_USER_MAP_AUTOSCROLL, &CMainFrame::OnMapAutoScroll},
    {WM_MUG_REPEAT, &CMainFrame::OnMugRepeat},
    {WM_TTS_PLAY_DONE, &CMainFrame::OnTTSPlayDone},
};

} // namespace

CMainFrame::CMainFrame()
{
    // The widgets and viewers are made in their places of the member order by the map screen.
    CreateScreenMembers();
    InitSearchRequest(&m_SearchRequest);
    InitFrameMembers();
    m_dwMenuTick = 0;
    m_pRouteHost = std::make_unique<FrameRouteHost>(*this);
}

CMainFrame::~CMainFrame()
{
    FreeSearchRequest(&m_SearchRequest);
    delete[] m_pRtmMarks;
    delete[] m_pNearbyResults;
    delete[] m_pSearchResults;
    FreePlacePhoto();
    DeleteScreenMembers();
    // Police markers still held when no shutdown ran (the shutdown frees them first).
    delete[] m_pPoliceMarkers;
    m_pPoliceMarkers = nullptr;
    // The list's nodes go; the items were freed by ClearMyPoint.
    m_lstUserPoint.clear();
    if (g_MugStage.GetOwner() == this)
        g_MugStage.SetOwner(nullptr);
    if (&RouteHost::Get() == m_pRouteHost.get())
        RouteHost::Set(nullptr);
    if (g_Modules.Host() == this)
        g_Modules.SetHost(nullptr);
    FrameNavHost::Remove(*this);
    // Nobody may reach a deleted frame through the global.
    if (g_pFrame == this)
        g_pFrame = nullptr;
    if (theApp.m_pMainWnd == this)
        theApp.m_pMainWnd = nullptr;
}

void CMainFrame::InitFrameMembers()
{
    m_nVolumeType = g_RegConfig.VolumeType;
    m_nVolumeLevel = g_RegConfig.VolumeLevel & 0xFF;
    m_nMenuType = g_RegConfig.MenuType;
    m_nMenuImage = g_RegConfig.MenuImage;
    m_bSplashSound = g_RegConfig.SplashSound;
    m_nTrafficMode = g_Modules.TrafficMode();
    m_nKeptBirdViewAngle = g_Profile.Byte(PS_SCREEN, 45); // "표시각도"
    GetLocalTime(&m_stStartTime);
    g_bLongPress = 0;
    if (!g_pResImage)
        g_pResImage = new CResImage();
    g_MugStage.SetOwner(this);
    m_nDisplayType = static_cast<int>(g_RegConfig.DisplayType);
    DebugLog(u"InitTimerRefreshRtmNws()\n");
    InitTimerRefreshRtmOnRoute();
}

BOOL CMainFrame::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, HWND parent)
{
    static const ATOM atom = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = &CMainFrame::StaticWndProc;
        wc.lpszClassName = kWindowClass;
        return RegisterClass(&wc);
    }();
    (void)atom;
    CREATESTRUCT cs{};
    cs.lpCreateParams = this;
    cs.hwndParent = parent;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = kWindowTitle;
    cs.lpszClass = kWindowClass;
    cs.dwExStyle = exStyle;
    if (!PreCreateWindow(cs))
        return FALSE;
    HWND hwnd = CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                               cs.cx, cs.cy, cs.hwndParent, nullptr, nullptr, this);
    return hwnd != nullptr;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return cs.lpszClass != nullptr ? TRUE : FALSE;
}

void CMainFrame::BeginModalState()
{
    EnableWindow(m_hWnd, FALSE);
}

void CMainFrame::EndModalState()
{
    EnableWindow(m_hWnd, TRUE);
}

LRESULT CMainFrame::StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CMainFrame* frame = nullptr;
    if (message == WM_CREATE) {
        frame = static_cast<CMainFrame*>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams);
        SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(frame));
        frame->m_hWnd = hwnd;
    } else {
        frame = reinterpret_cast<CMainFrame*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    }
    if (!frame)
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    const LRESULT result = frame->WindowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
        frame->m_hWnd = nullptr;
        frame->PostNcDestroy(); // deletes the frame
    }
    return result;
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ACTIVATE) {
        PostBroadcast(BM_NOTIFY_ACTIVATE, static_cast<LPARAM>(wParam));
        // A press held while the window loses the focus ends here.
        if (wParam == 0 && g_bLongPress)
            SendMessage(m_hWnd, WM_LBUTTONUP, 0, 0);
    } else if (m_uAntennaMessage != 0 && message == m_uAntennaMessage) {
        OnAntennaSignal(wParam);
    }
    for (const MessageMapEntry& entry : kMessageMap)
        if (entry.message == message)
            return (this->*entry.handler)(wParam, lParam);
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CMainFrame::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

void CMainFrame::PostNcDestroy()
{
    delete this;
}

LRESULT CMainFrame::OnCreate(WPARAM, LPARAM)
{
    // The antenna's message has the number the device's table of registered names gives it:
    // looked up as the window is made.
    m_uAntennaMessage = RegisterWindowMessage(kAntennaMessageName);
    // Everything else starts from the start-up command.
    PostMessage(m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_STARTUP), 0);
    return 0;
}

LRESULT CMainFrame::OnDeviceChange(WPARAM wParam, LPARAM)
{
    if (wParam == DBT_DEVICEARRIVAL) {
        if (m_nDeviceRemoval-- == 1)
            PostMessage(m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_DEVICEARRIVAL), 0);
    } else if (wParam == DBT_DEVICEREMOVECOMPLETE) {
        if (++m_nDeviceRemoval == 3)
            PostMessage(m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_DEVICEREMOVAL), 0);
    }
    return 0;
}

void CMainFrame::SendCommand(WORD code, LPARAM lParam)
{
    if (m_hWnd)
        SendMessage(m_hWnd, WM_USER_COMMAND, MakeCommand(code), lParam);
    else
        OnUserCommand(MakeCommand(code), lParam);
}

void CMainFrame::RedrawScreen(BOOL erase)
{
    if (m_nScreenState == 1 && !m_bMenuMapView)
        return;
    InvalidateRect(m_hWnd, nullptr, erase);
    UpdateWindow(m_hWnd);
}

BOOL CMainFrame::IsWaitPopupVisible()
{
    return WaitPopupIsVisible(g_pWaitPopup);
}

BOOL CMainFrame::IsMsgBoxVisible()
{
    return MsgBoxIsVisible(g_pMsgBox);
}

void CMainFrame::SetMapLevel(int level)
{
    m_nMapLevel = static_cast<std::int16_t>(level);
}
