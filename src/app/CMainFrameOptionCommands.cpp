// Option-change commands: a setting the option menus changed reaches the engines and the map.
// Each handler runs behind the dispatcher's entry rules (CommandTable.cpp) and reads the value the
// menu stored in the profile image; an option id without a row does nothing (an id from another
// process can thus never index past the tables nor write a setting).
#include "app/CMainFrame.h"
#include "app/Broadcast.h"
#include "base/AdCheckFile.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "base/RegConfig.h"
#include "modules/CModules.h"
#include "modules/IGraphics.h"
#include "modules/IMapDisplay.h"
#include "modules/IRouteGuide.h"
#include "mug/MugStage.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>

namespace {

constexpr DWORD kGuideModeByte = 684;     // file offset of the guidance mode index (0 or 1)
constexpr DWORD kDayNightByte = 78;       // 0 automatic, 1 day, 2 night
constexpr DWORD kDayPaletteByte = 77;     // 0..2
constexpr DWORD kBrightness = 44, kSaturation = 60; // four u32 each: three day entries, the night
constexpr DWORD kCaptureByte = 736;       // the capture program is wanted
constexpr const char16_t* kOptionScene = u"MapMenu";

int GuideMode()
{
    return g_Profile.FileByte(kGuideModeByte) ? 1 : 0;
}

BYTE ScreenByte(DWORD fileOffset)
{
    return g_Profile.FileByte(fileOffset);
}

// A guidance option passed to the engine as the byte stands: its file offset for mode 0 and the
// size of the per-mode record (100 or 40; 0 for a byte that is the same in both modes).
struct GuidePassRow {
    int id;
    DWORD offset;
    DWORD stride;
};

constexpr GuidePassRow kGuidePass[] = {
    {5, 456, 40},  {6, 447, 40},  {8, 445, 40},  {11, 524, 40},  {13, 526, 40},  {14, 527, 40},
    {16, 529, 40}, {17, 525, 40}, {18, 532, 40}, {19, 528, 40},  {20, 233, 100}, {22, 374, 40},
    {25, 448, 40}, {31, 368, 40}, {33, 446, 40}, {34, 450, 40},  {35, 376, 40},  {36, 375, 40},
    {37, 377, 40}, {38, 378, 40}, {40, 534, 40}, {41, 535, 40},  {42, 379, 40},  {43, 533, 40},
    {44, 380, 40}, {49, 238, 100}, {50, 370, 40}, {51, 371, 40}, {52, 536, 40}, {53, 451, 40},
    {57, 537, 40}, {58, 452, 40}, {59, 453, 40}, {60, 454, 40},  {61, 235, 100}, {62, 381, 40},
    {63, 382, 40}, {65, 455, 40}, {66, 538, 40}, {69, 239, 100}, {70, 372, 40},  {71, 373, 40},
    {72, 458, 40}, {73, 383, 40}, {74, 384, 40}, {75, 457, 40},  {76, 385, 40},  {78, 746, 0},
};

// Alert distances: the option id and its byte (x 100 metres) for mode 0.
struct AlertDistRow {
    int id;
    DWORD offset;
};
constexpr AlertDistRow kAlertDist[] = {{45, 366}, {46, 365}, {47, 364}, {68, 367}};

constexpr int kOptionAlertCount = 26;
constexpr int kOptionMobileCamera = 10;
constexpr int kOptionChildZone = 12;

void SetGuide(int id, int value)
{
    if (IRouteGuide* guide = g_Modules.RouteGuide())
        guide->SetGuideOption(id, value);
}

void SetDraw(int option, int value)
{
    if (IMapDisplay* display = g_Modules.Display())
        display->SetDrawOption(0, option, value);
}

} // namespace

void CMainFrame::AddOptionStatistics(int category, BYTE value)
{
    WORD counters[4] = {};
    if (value == 1)
        counters[0] = 1;
    else if (value == 0)
        counters[1] = 1;
    BYTE record[8];
    for (int i = 0; i < 4; ++i) {
        record[2 * i] = static_cast<BYTE>(counters[i]);
        record[2 * i + 1] = static_cast<BYTE>(counters[i] >> 8);
    }
    g_AdCheck.AddRecord(category, record);
}

void CMainFrame::ApplyMapPalette()
{
    IMapDisplay* display = g_Modules.Display();
    if (!display)
        return;
    // A day palette out of range takes the default, 0.
    const BYTE day = ScreenByte(kDayPaletteByte);
    const DWORD i = m_bDisplayNight ? 3 : day <= 2 ? day : 0;
    display->SetPalette(g_Profile.GetFileU32(kBrightness + 4 * i), g_Profile.GetFileU32(kSaturation + 4 * i));
}

void CMainFrame::OnCmdOptionGuideChanged(WORD, LPARAM lParam)
{
    const int id = static_cast<int>(lParam);
    const int mode = GuideMode();
    DebugLog(u"CMD_OPTION_GUIDE_CHANGED(%d)\n", id);
    for (const GuidePassRow& row : kGuidePass)
        if (row.id == id) {
            const BYTE value = g_Profile.FileByte(row.offset + row.stride * mode);
            SetGuide(id, value);
            // The tour mode and the advertising entry are counted in the monthly statistics.
            if (id == 49 || id == 72)
                AddOptionStatistics(id == 49 ? 4 : 3, value);
            return;
        }
    for (const AlertDistRow& row : kAlertDist)
        if (row.id == id) {
            SetGuide(id, g_Profile.FileByte(row.offset + 40 * mode) * 100);
            SetGuide(kOptionAlertCount, CountAlertDistances(mode));
            return;
        }
    switch (id) {
    case 1:
        // The traffic-summary popup names how it is switched.
        if (m_nTrafficMode != kTrafficModeNone && m_bNowDrawTpegSum)
            g_MugStage.SetObjectText(kOptionScene, 26, 2,
                                     g_Profile.FileByte(236 + 100 * mode) ? u"수동전환" : u"자동전환");
        break;
    case 2:
        SetSoftVolume();
        break;
    case 3: {
        const BYTE on = g_Profile.FileByte(449 + 40 * mode);
        if (!on)
            g_MugStage.SetObjectVisible(kOptionScene, 4, 24, FALSE);
        SetDraw(21, on);
        break;
    }
    case kOptionMobileCamera: {
        // 0 off, 2 day and night, 1 by day only; a value the page never offers sends nothing (as
        // the whole set handed over at start-up).
        const BYTE b = g_Profile.FileByte(369 + 40 * mode);
        if (b <= 2)
            SetGuide(id, b == 0 ? 0 : b == 2 ? 1 : (IsNightTime() ? 0 : 1));
        break;
    }
    case kOptionChildZone:
        SetGuide(id, g_Profile.FileByte((IsNightTime() ? 531 : 530) + 40 * mode));
        break;
    case 48:
        ApplyTurnListSetting(1);
        break;
    case 54:
        ApplyGuideOptions();
        if (g_Profile.FileByte(237) != g_Profile.FileByte(337))
            ApplyTurnListSetting(1);
        break;
    case 55:
        if (m_nTrafficMode != kTrafficModeNone)
            InitTimerRefreshRtmOnRoute();
        break;
    default:
        break;
    }
}

void CMainFrame::OnCmdOptionDisplayChanged(WORD, LPARAM lParam)
{
    const int id = static_cast<int>(lParam);
    IMapDisplay* display = g_Modules.Display();
    DebugLog(u"CMD_OPTION_DISPLAY_CHANGED(%d)\n", id);
    switch (id) {
    case 0:
        ApplyViewSettings(0, ScreenByte(82), ScreenByte(80));
        break;
    case 1:
        // A day colour only shows by day: at night the display is switched to day first, unless
        // the driver set 자동 or 야간 in the same visit of the options page (the colour choices are
        // offered at night only once 주간 is chosen): that choice, applied next, stands and the
        // colour waits for the day.
        if (!m_bThemeNight) {
            g_Modules.SetThemeStyle(0, 1, 1, nullptr);
        } else if (ScreenByte(kDayNightByte) == 1) {
            g_Profile.FileByte(kDayNightByte) = 1;
            Broadcast(BM_NOTIFY_DAYNIGHT_SETTING, 1);
            ProfileSave(g_Profile, PROFILE_SAVE_SCREEN);
            SetMapStyle(0, 0);
            RedrawScreen(FALSE);
            if (m_pCurMenu)
                m_pCurMenu->Redraw();
        }
        ApplyMapPalette();
        break;
    case 2: {
        Broadcast(BM_NOTIFY_DAYNIGHT_SETTING, ScreenByte(kDayNightByte));
        const BYTE b = ScreenByte(kDayNightByte);
        if (b == 0) {
            if (!g_RegConfig.AutoDayNight) {
                const int n = IsNightTime();
                SetMapStyle(n, n);
            }
        } else if (b == 1) {
            SetMapStyle(0, 0);
        } else if (b == 2) {
            SetMapStyle(1, 1);
        }
        ApplyMapPalette();
        InvalidateRect(m_hWnd, nullptr, FALSE);
        break;
    }
    case 3:
        EnableTrail(ScreenByte(86));
        SetDraw(14, ScreenByte(86));
        break;
    case 4:
        SetDraw(4, ScreenByte(85) != 0);
        break;
    case 5:
        SetDraw(3, ScreenByte(84) != 0);
        break;
    case 7:
        if (m_nTrafficMode != kTrafficModeNone)
            SetDraw(7, ScreenByte(100) != 0);
        break;
    case 8:
        if (display)
            display->SetCarIcon(0, static_cast<WORD>(ScreenByte(95) + (m_nGpsLevel < 5 ? 2 : 1)));
        InvalidateRect(m_hWnd, nullptr, FALSE);
        break;
    case 9:
        SetBuilding3D(ScreenByte(82));
        InvalidateRect(m_hWnd, nullptr, FALSE);
        break;
    case 10: {
        const BYTE b = ScreenByte(87);
        if (display)
            display->SetFontSize(0, b == 0 ? 0 : b == 2 ? 3 : 1);
        InvalidateRect(m_hWnd, nullptr, FALSE);
        break;
    }
    case 11:
        // The clock widget: hidden when the option is off; shown only while the receiver's time
        // is known (the system clock set once says nothing of it after the signal was lost).
        if (ScreenByte(92) == 0)
            ShowClockWidget(0, 0);
        else if (IsGpsClockKnown())
            ShowClockWidget(1, 1);
        InvalidateRect(m_hWnd, nullptr, FALSE);
        break;
    case 12:
        ShowMiniMap(ScreenByte(93), 0);
        break;
    case 13:
        if (display)
            display->SetViewAngle(0, ScreenByte(81));
        if (ScreenByte(80) == 1)
            InvalidateRect(m_hWnd, nullptr, FALSE);
        break;
    case 14:
        ApplyGuidePanelLayout();
        Broadcast(BM_NOTIFY_GUIDE_LAYOUT, ScreenByte(89));
        SetCarAnchor(static_cast<int>(m_nSplitSide & 0xFF));
        break;
    case 15: {
        char16_t path[MAX_PATH];
        u16snprintf(path, MAX_PATH, u"%s\\%s", g_Profile.DataFolder(),
                    ScreenByte(98) == 1 ? u"font\\Fesf.gft" : u"font\\Fmdf.gft");
        if (IGraphics* graphics = g_Modules.Graphics())
            graphics->ReloadFonts(path);
        if (display) {
            display->ApplyFonts(0);
            display->ReloadFonts(0);
        }
        InvalidateRect(m_hWnd, nullptr, FALSE);
        break;
    }
    case 16:
        if (m_nTrafficMode == kTrafficModeNone)
            break;
        if (!ScreenByte(101)) {
            if (g_Modules.m_nRtmState || g_Modules.m_nNwsState)
                g_MugStage.SetGroupVisible(kOptionScene, 24, FALSE);
        } else if (m_nRtmCount > 0) {
            m_nTickerSource = 1;
            ShowTicker(1);
        } else if (m_nNwsCount > 0) {
            m_nTickerSource = 2;
            ShowTicker(1);
        }
        break;
    case 17:
        g_MugStage.SetObjectVisible(kOptionScene, 0, 8, ScreenByte(91) != 0);
        break;
    case 18:
        SetDraw(24, ScreenByte(79));
        if (m_bRgPaneMode && m_bRgPane)
            RedrawJunctionView();
        break;
    case 19:
        SetDraw(20, ScreenByte(88));
        break;
    case 21:
        SetDraw(25, ScreenByte(103));
        break;
    default:
        break;
    }
}

void CMainFrame::OnCmdOptionRouteChanged(WORD, LPARAM lParam)
{
    if (lParam == 0)
        PostCommand(CMD_ARM_PERIODIC_RESEARCH, 0);
}

void CMainFrame::OnCmdOptionEtcChanged(WORD, LPARAM lParam)
{
    if (lParam == 0)
        StartMapReturnCountdown();
    else if (lParam == 1)
        SendCommand(CMD_TOGGLE_CAPTURE_PROGRAM, 0);
}

void CMainFrame::OnCmdArmPeriodicResearch(WORD, LPARAM)
{
    ArmPeriodicResearch();
}

void CMainFrame::OnCmdUpdateDayNight(WORD, LPARAM)
{
    if (ScreenByte(kDayNightByte) != 0 || g_RegConfig.AutoDayNight)
        return;
    const int n = IsNightTime();
    // The timer asks every second: only a change of day and night is applied.
    if (static_cast<DWORD>(n) == m_bDisplayNight && static_cast<DWORD>(n) == m_bThemeNight)
        return;
    SetMapStyle(n, n);
    const int mode = GuideMode();
    if (g_Profile.FileByte(369 + 40 * mode) == 1)
        SetGuide(kOptionMobileCamera, n ? 0 : 1);
    SetGuide(kOptionChildZone, g_Profile.FileByte((n ? 531 : 530) + 40 * mode));
    ApplyMapPalette();
}

// The capture program follows its setting; its window is only ever posted to, so another program
// can never hold the navigator up.
void CMainFrame::OnCmdToggleCaptureProgram(WORD, LPARAM)
{
    HWND capture = FindWindow(nullptr, u"PeLuCap");
    const bool wanted = g_Profile.FileByte(kCaptureByte) != 0;
    if (!wanted && capture)
        PostMessage(capture, WM_CLOSE, 0, 0);
    else if (wanted && !capture)
        RunCaptureProgram();
}
