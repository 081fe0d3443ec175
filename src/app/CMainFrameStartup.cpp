// The start-up: the start-up command on the UI thread (message box and wait popup, basic6.mug into
// the stage, the start-up screen), the start-up screen's painting and progress bar, and the
// start-up thread's sequence from the settings to the map screen.
//
// Order the rest of the program relies on: the menus exist only after the engines are open, the
// worker threads start only after the menus, and the broadcast that start-up is done comes last.
// A start-up that fails is reported and taken down on the UI thread: the start-up thread posts
// CMD_STARTUP with STARTUP_FAILED and ends, so no window is ever destroyed from a foreign thread.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/FrameNavHost.h"
#include "app/CWybApp.h"
#include "app/PopupWindows.h"
#include "base/CResImage.h"
#include "base/CStorageMonitor.h"
#include "base/DebugHold.h"
#include "base/DebugLog.h"
#include "base/ReplacingFile.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/mFile.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 480;
constexpr const char16_t* kInitScene = u"INITMUG";
constexpr const char16_t* kStartupScene = u"MapMenu";
constexpr UINT kMsgBoxId = 1248;
constexpr UINT kWaitPopupId = 1250;
constexpr int kProgressSteps = 23;
constexpr COLORREF kLoadingTextColour = RGB(0x70, 0x70, 0x70);
constexpr COLORREF kInitBarColour = RGB(0xD2, 0xA7, 0x00);

// Settings read by the start-up, by section offset.
constexpr DWORD kStartupScreenDayNight = 42;    // "주/야간모드"
constexpr DWORD kStartupScreenView = 44;        // "화면시점": 0 heading-up, 1 3D, 2 north-up, 3 bird view
constexpr DWORD kStartupScreenTrail = 50;       // "궤적표시"
constexpr DWORD kStartupScreenGuideLayout = 53; // "안내화면배치": 1 right
constexpr DWORD kScreenTypeface = 62;           // "글꼴변경"
constexpr DWORD kScreenAroundDb = 68;
constexpr DWORD kFunctionStartScreen = 0; // "초기모드"

const char16_t kComponentBroken[] = u"프로그램 구성요소 중 일부가 손상되어 실행할 수 없습니다.";

// The log line of a start-up that failed, its text on one line (without the line ends the message
// box shows): whoever started the program is told by the exit code, the log says why.
void LogStartupFailed(std::u16string why, int exitCode)
{
    std::replace(why.begin(), why.end(), u'\n', u' ');
    while (!why.empty() && why.back() == u' ')
        why.pop_back();
    DebugLog(u"{Startup} start-up failed (%s): the program ends with exit code %d\n", why.c_str(), exitCode);
}

BYTE* VoiceBlockInForce()
{
    return g_Profile.VoiceBlock(static_cast<int>(g_Profile.GetU32(PS_GUIDE, GUIDE_MODE)));
}

// The view the map starts in, from the map level and the view setting.
int StartView(int level, int setting)
{
    if (level >= 0 && level <= 3)
        return 2;
    if (level >= 4 && level <= 6)
        return setting == 2 ? 2 : 0;
    if (level >= 7 && level <= 10)
        return setting == 3 ? 1 : setting;
    return setting;
}

} // namespace

// ---- The start-up command (UI thread) ----

void CMainFrame::OnCmdStartup(WORD, LPARAM lParam)
{
    if (lParam == STARTUP_FAILED) {
        OnStartupFailed();
        return;
    }
    g_pFrame = this;
    FrameNavHost::Install(*this);
    GetBroadcastMessage();

    g_pMsgBox = MsgBoxCreate(m_hWnd, kMsgBoxId);
    if (!g_pMsgBox) {
        AfxMessageBox(kComponentBroken);
        DestroyFrame(0);
        return;
    }
    g_pWaitPopup = WaitPopupCreate(m_hWnd, kWaitPopupId);
    if (!g_pWaitPopup) {
        AfxMessageBox(kComponentBroken);
        MsgBoxDestroy(g_pMsgBox);
        g_pMsgBox = nullptr;
        DestroyFrame(0);
        return;
    }

    InitMug();
    DebugLog(u"MUG Splash Init Success\n");

    char16_t path[mFile::kPathUnits];
    u16snprintf(path, mFile::kPathUnits, u"%s\\splash.bmp", g_Profile.UserDataFolder());
    WIN32_FIND_DATA found{};
    HANDLE find = FindFirstFile(path, &found);
    if (find == INVALID_HANDLE_VALUE) {
        g_MugStage.SetGroupVisible(kInitScene, 0, TRUE);
        InvalidateRect(m_hWnd, nullptr, FALSE);
        SendMessage(m_hWnd, WM_PAINT, 0, 0);
    } else {
        FindClose(find);
        CResImage::LoadBitmapFile(&m_bmpSplash, path);
        if (m_bmpSplash)
            GetObject(m_bmpSplash, sizeof m_bmSplash, &m_bmSplash);
        m_bSplashLoaded = 1;
        m_bSplash = 0;
        InvalidateRect(m_hWnd, nullptr, FALSE);
    }

    m_hInitThread = CreateThread(nullptr, 0, &CMainFrame::InitThreadProc, this, 0, nullptr);
    if (!m_hInitThread) {
        DestroyFrame(0);
        return;
    }
    // The UI thread stays free to paint the progress.
    SetThreadPriority(m_hInitThread, THREAD_PRIORITY_BELOW_NORMAL);
}

void CMainFrame::InitMug()
{
    char16_t path[mFile::kPathUnits];
    u16snprintf(path, mFile::kPathUnits, u"%s\\basic6.mug", g_Profile.DataFolder());
    m_pMugFile = mFile::Open(path, MFILE_READONLY);
    // A file whose head cannot be read or that holds no start-up scene (cut short, zeroed) would
    // give a navigator without buttons, panels or menus: it ends the program as a missing one does.
    if (!m_pMugFile || !g_MugStage.LoadMug(m_pMugFile) || !g_MugStage.FindScene(kInitScene)) {
        if (m_pMugFile)
            DebugLog(u"{MainFrame} basic6.mug damaged: no start-up scene\n");
        const char16_t* const text = u"MUG파일을 찾을 수 없습니다\n프로그램을 종료합니다";
        AfxMessageBox(text);
        // At once, without the shutdown sequence: nothing has been started yet. The program did not
        // start, and says so as every other failed start does.
        LogStartupFailed(text, APP_EXIT_START_FAILED);
        std::fflush(nullptr);
        std::_Exit(APP_EXIT_START_FAILED);
    }
    // The night pictures are optional: without them the screens keep the day set at night.
    u16snprintf(path, mFile::kPathUnits, u"%s\\basic6_night.mug", g_Profile.DataFolder());
    m_pNightMugFile = mFile::Open(path, MFILE_READONLY);
    if (!m_pNightMugFile)
        DebugLog(u"{MainFrame} no basic6_night.mug: the day pictures stay at night\n");
    if (theApp.m_pfnStageCallbacks)
        theApp.m_pfnStageCallbacks(g_MugStage);
    g_MugStage.SetTopScene(kInitScene);
    g_MugStage.SetObjectVisible(kInitScene, 0, 1, FALSE);
    g_MugStage.SetObjectVisible(kInitScene, 0, 0, TRUE);
}

void CMainFrame::OnStartupFailed()
{
    // The module manager's text of the step that failed.
    AfxMessageBox(g_Modules.ErrorText());
    DestroyFrame(0);
    // The shutdown ran as for a normal end (the settings saved), but the program did not start:
    // whoever started it is told so by the exit code, and the log says why.
    theApp.m_nExitCode = APP_EXIT_START_FAILED;
    LogStartupFailed(g_Modules.ErrorText(), theApp.m_nExitCode);
}

// ---- The start-up screen ----

void CMainFrame::DrawSplash(HDC hdc)
{
    if (!m_bSplash) {
        // The splash picture, stretched over the screen once; later paints only renew the bar.
        if (m_bmpSplash) {
            HDC memory = CreateCompatibleDC(hdc);
            HGDIOBJ old = SelectObject(memory, m_bmpSplash);
            StretchBlt(hdc, 0, 0, kScreenWidth, kScreenHeight, memory, 0, 0, m_bmSplash.bmWidth,
                       m_bmSplash.bmHeight, SRCCOPY);
            SelectObject(memory, old);
            DeleteDC(memory);
            DeleteObject(m_bmpSplash);
            m_bmpSplash = nullptr;
        }
        std::unique_lock bar(m_csProgress);
        TRIVERTEX vertices[2] = {m_vtxProgress[0], m_vtxProgress[1]};
        GRADIENT_RECT rect = m_gradProgress;
        bar.unlock();
        GradientFill(hdc, vertices, 2, &rect, 1, GRADIENT_FILL_RECT_H);
        return;
    }
    HDC memory = CreateCompatibleDC(hdc);
    // Under the stage's lock: the start-up thread sets the stage's drawing engine and builds the
    // map screen's scenes meanwhile (InitAfterSplash), under the same lock.
    g_MugStage.Lock();
    const int drawn = g_MugStage.DrawObject(hdc, memory, kInitScene, 0, 0);
    g_MugStage.Unlock();
    if (drawn) {
        RECT text{260, 308, 541, 323};
        SetTextColor(hdc, kLoadingTextColour);
        SetBkMode(hdc, TRANSPARENT);
        DrawText(hdc, u"LOADING...", -1, &text, DT_CENTER | DT_VCENTER);
    }
    DeleteDC(memory);
    HBRUSH bar = CreateSolidBrush(kInitBarColour);
    RECT progress;
    {
        std::lock_guard lock(m_csProgress);
        progress = m_rcProgress;
    }
    FillRect(hdc, &progress, bar);
    DeleteObject(bar);
}

RECT CMainFrame::InitSceneProgressRect(const RECT& bar, int step)
{
    const int stepWidth = (bar.right - bar.left) / kProgressSteps + 1;
    const int right = bar.left + stepWidth * step;
    return RECT{bar.left, bar.top, right < bar.right ? right : bar.right, bar.top + 3};
}

int CMainFrame::ShowInitProgress(int step)
{
    Sleep(10);
    RECT bar{};
    std::unique_lock lock(m_csProgress);
    if (m_bSplash && g_MugStage.GetObjectRect(kInitScene, 0, 3, &bar)) {
        m_rcProgress = InitSceneProgressRect(bar, step);
    } else {
        m_vtxProgress[0] = TRIVERTEX{5, 460, 0, 0, 0, 0};
        m_vtxProgress[1] = TRIVERTEX{37 + 33 * step, 475, 0, 0xFF00, 0, 0};
        m_gradProgress = GRADIENT_RECT{0, 1};
        m_rcProgress = RECT{5, 460, 37 + 33 * step, 475};
    }
    m_nProgressStep = step;
    const RECT invalid = m_rcProgress;
    lock.unlock();
    InvalidateRect(m_hWnd, &invalid, FALSE);
    return step + 1;
}

// ---- The start-up thread ----

bool CMainFrame::HoldUntilModulesReady(BYTE& pending)
{
    std::lock_guard lock(m_csModulesReady);
    if (m_bModulesReady)
        return false;
    pending = 1;
    return true;
}

DWORD CMainFrame::InitThreadProc(LPVOID parameter)
{
    auto* frame = static_cast<CMainFrame*>(parameter);
    if (frame->InitAfterSplash(1) != 1)
        PostMessage(frame->m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_STARTUP), STARTUP_FAILED);
    return 0;
}

int CMainFrame::InitAfterSplash(int showProgress)
{
    int step = 0;
    auto progress = [&] {
        if (showProgress)
            step = ShowInitProgress(step);
    };

    m_nStartupPhase = 1;
    GetBroadcastMessage();
    m_ptMapCursor = POINT{};
    m_ptMenuMapCursor = POINT{};
    progress();

    // A save that was killed left its temporary file: nothing else would ever remove it.
    for (const char16_t* folder : {g_Profile.UserDataFolder(), g_Profile.DataFolder(), g_Profile.ProgramFolder()})
        if (const int removed = ReplacingFile::RemoveStaleTemporaries(folder))
            DebugLog(u"{Startup} %d stale temporary files removed from %s\n", removed, folder);
    // A first load may have rebuilt a damaged file: the second reads what it wrote.
    if (!ProfileLoad(g_Profile))
        ProfileLoad(g_Profile);
    // An option byte outside its item's choices takes its default, and the file holds it from now
    // on: the option pages and the program read the same setting, and no byte keeps the program
    // from starting. Only the sections of option bytes are written (the Function save writes the
    // Guide section too).
    if (theApp.m_pfnRepairSettings && theApp.m_pfnRepairSettings(g_Profile) > 0)
        for (const DWORD code : {PROFILE_SAVE_SCREEN, PROFILE_SAVE_ROUTEOPT, PROFILE_SAVE_FUNCTION})
            ProfileSave(g_Profile, code);
    // The image containers (Korea6.gib, Korea6.gsa, Korea.gti) lie in the Data folder.
    if (g_pResImage)
        g_pResImage->SetDataFolder(g_Profile.DataFolder());
    if (g_Profile.Byte(PS_SCREEN, kScreenTypeface) == 2) {
        g_Profile.Byte(PS_SCREEN, kScreenTypeface) = 0;
        ProfileSave(g_Profile, PROFILE_SAVE_ALL);
    }
    char16_t path[mFile::kPathUnits];
    u16snprintf(path, mFile::kPathUnits, u"%s\\Korea.gth", g_Profile.DataFolder());
    if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) {
        m_bAroundDbPresent = 0;
        g_Profile.Byte(PS_SCREEN, kScreenAroundDb) = 0;
    }
    PostBroadcast(BM_NOTIFY_STARTUP_BEGIN, 0);
    m_nVoiceType = VoiceBlockInForce()[VOICE_TYPE];
    m_nStartScreen = g_Profile.Byte(PS_FUNCTION, kFunctionStartScreen);
    progress();
    if (g_Profile.PointGroup()[0] == 0)
        u16cpy(g_Profile.PointGroup(), kProfilePathUnits, u"기본");
    if (showProgress)
        ShowInitProgress(step); // shown, not counted

    g_Modules.SetHost(this);
    if (!g_Modules.LoadModules(MODULE_STARTUP))
        return -1;
    DebugLog(u"Module Init\n");
    if (!g_Modules.InitModules(MODULE_STARTUP, static_cast<DWORD>(showProgress)))
        return -1;
    BYTE heldSoftVolume = 0;
    BYTE heldGuideWav = 0;
    {
        std::lock_guard lock(m_csModulesReady);
        m_bModulesReady = 1;
        heldSoftVolume = std::exchange(m_bPendingSoftVolume, BYTE{0});
        heldGuideWav = std::exchange(m_bPendingGuideWav, BYTE{0});
    }
    DebugLog(u"Module Init Success\n");

    if (heldSoftVolume == 1) {
        DebugLog(u"***SetSoftVolume(Not Success Module Init)\n");
        SetSoftVolume();
    }
    if (heldGuideWav == 1) {
        DebugLog(u"***ChangeGuideWav(Not Success Module Init)\n");
        g_Modules.ChangeGuideWav();
        PostBroadcast(BM_NOTIFY_GUIDE_VOICE, 0);
    }
    InitMapMenu();
    DebugLog(u"MUG Init Success\n");

    IMapDisplay* display = g_Modules.Display();
    if (m_nTrafficMode != kTrafficModeNone) {
        m_nTrafficLayerCount = -1;
        ResetGuideTrafficState();
        if (m_nTrafficMode == 1) {
            g_Profile.Byte(PS_SCREEN, SCREEN_TRAFFIC_ON_MAP) = 0;
            if (display)
                display->SetDrawOption(0, 7, 0);
        }
    }
    DebugLog(u"DalCacheLimit\n");
    g_Modules.SetDalCacheLimit();
    step = 12;
    progress();
    // The start-up screen stays up for a screenshot when a test asks for it.
    DebugHold("startup");
    // The rectangles every layout places its objects from, as loaded, before the first layout.
    StoreLayoutRects();
    SetMapViewLayout(0);
    progress();

    MapLevelRecord level{};
    if (display)
        display->GetLevel(0, &level);
    SetMapViewMode(StartView(level.nLevel, g_Profile.Byte(PS_SCREEN, kStartupScreenView)), 0, 1);
    progress();
    progress();

    DebugLog(u"InitMenuInstance\n");
    CreateMenus(theApp.m_pfnMenuFactory);
    progress();
    DebugLog(u"WidgetInit\n");
    InitShortcutBar();
    progress();

    StartRouteSearchThread();
    StartNaviThread();
    DebugLog(u"MonitoringforDisk Thread Start\n");
    g_StorageMonitor.StartMfDiskThread();

    if (IVoiceGuide* voice = g_Modules.Voice())
        voice->SetPlayCallbacks(&OnVoicePlayStart, &OnVoicePlayEnd, nullptr, nullptr);
    progress();
    DebugLog(u"Search Create\n");
    m_Search.Create();
    progress();
    DebugLog(u"Load MyPoint\n");
    LoadMyPoint();
    DebugLog(u"GetModule Version\n");
    m_nVerMajor = 6;
    m_nVerMinor = 2;
    m_nVerBuild = 23;
    progress();
    DebugLog(u"SetUserEnv\n");
    ApplyStartupVolume();
    LoadKoreaOutline();

    // The back buffer: an 800 x 480, 24-bit, bottom-up DIB section shared with the engines.
    HDC windowDc = GetDC(m_hWnd);
    m_dcDBuf = CreateCompatibleDC(windowDc);
    m_bmiDBuf = BITMAPINFOHEADER{};
    m_bmiDBuf.biSize = sizeof(BITMAPINFOHEADER);
    m_bmiDBuf.biWidth = kScreenWidth;
    m_bmiDBuf.biHeight = kScreenHeight;
    m_bmiDBuf.biPlanes = 1;
    m_bmiDBuf.biBitCount = 24;
    m_bmiDBuf.biCompression = BI_RGB;
    m_bmiDBuf.biSizeImage = kScreenWidth * kScreenHeight * 3;
    BITMAPINFO info{};
    info.bmiHeader = m_bmiDBuf;
    m_hDibBitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &m_pDibBits, nullptr, 0);
    m_hOldBitmap = static_cast<HBITMAP>(SelectObject(m_dcDBuf, m_hDibBitmap));

    DebugLog(u"RGPaneViewer Init\n");
    InitGuidePane(windowDc, level.dwView);
    progress();
    InitGuideViewers(windowDc);
    ReleaseDC(m_hWnd, windowDc);
    EnableTrail(g_Profile.Byte(PS_SCREEN, kStartupScreenTrail));
    progress();
    progress();

    UpdateFunctionButton();
    const BYTE guideLayout = g_Profile.Byte(PS_SCREEN, kStartupScreenGuideLayout);
    if (guideLayout == 1) {
        ApplyGuidePanelLayout();
    } else {
        static constexpr int kTurnPanelObjects[8] = {2, 3, 4, 5, 12, 13, 20, 21};
        for (int i = 0; i < 8; ++i)
            g_MugStage.GetObjectRect(kStartupScene, 11, kTurnPanelObjects[i], &m_rcTurnPanel[i]);
    }
    SetCarAnchor(m_nSplitSide & 0xFF);
    PostBroadcast(BM_NOTIFY_GUIDE_LAYOUT, guideLayout);
    if (VoiceBlockInForce()[VOICE_TBT_MODE])
        LayoutInfoObjects(2);

    // In this order: the window's thread paints whatever these say the moment each is set. The
    // count and the notice's flag before the notice; the notice before the splash goes (a paint
    // between the two would draw the map screen the start-up is still building); the phase last
    // but the splash picture's flag, whose notice waits for the phase.
    m_nStartupCount = 10;
    m_bNoticeDone = 0;
    m_bDisclaimer = 1;
    m_bSplash = 0;
    ReleaseGuidanceHold();
    m_nStartupPhase = 2;
    m_bSplashLoaded = 0;
    SetTimer(m_hWnd, 1, 1000, nullptr);
    g_MugStage.ClearTopScene();
    if (!(m_nScreenState == 1 && !m_bMenuMapView)) {
        InvalidateRect(m_hWnd, nullptr, TRUE);
        UpdateWindow(m_hWnd);
    }
    if (m_bSplashSound == 1)
        PlaySplashSound();
    if (VoiceBlockInForce()[VOICE_TYPE] == 1) {
        LoadGuideVoiceFolders();
        g_Modules.ChangeGuideWav();
    }
    PostBroadcast(BM_NOTIFY_STARTUP_DONE, 0);
    PostBroadcast(BM_NOTIFY_STARTUP_DONE2, 0);
    PostBroadcast(BM_NOTIFY_DAYNIGHT_SETTING, g_Profile.Byte(PS_SCREEN, kStartupScreenDayNight));
    return 1;
}
