// Taking the program down, and the window's destruction.
//
// DestroyFrame(argument) stops the storage monitor, lets go of the screen state that refers to
// engine data (a partner place still on the arrival panel is counted in the statistics first),
// stops the GPS reader and the navigation and route-search threads, deletes the menus and shared
// windows, saves the settings and last of all closes and releases the engines. While
// the engines close, the shutdown painter keeps the "end" picture on the screen. The argument
// tells why: 0 end (exit command, failed start-up), 100 the window is being destroyed, 200 restart
// or the program's storage was removed (nothing is written to the storage).
//
// No step can stop the sequence: each release works on what exists and clears what it released,
// so a second call repeats nothing harmful.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/CWybApp.h"
#include "app/PopupWindows.h"
#include "base/CResImage.h"
#include "base/CStorageMonitor.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/mFile.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Clock.h"
#include "platform/SoundPlayer.h"
#include "platform/Sync.h"
#include "platform/Thread.h"

namespace {

constexpr DWORD kPainterStopMs = 3000;

// Serves the messages the start-up thread may send to this thread until that thread has ended,
// so the engines are never closed under a start-up that is still opening them.
void WaitForStartupThread(HANDLE thread)
{
    if (!thread)
        return;
    MSG msg{};
    while (WaitForSingleObject(thread, 10) == WAIT_TIMEOUT)
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
}

} // namespace

int CMainFrame::DestroyFrame(int argument)
{
    // Runs on the UI thread only (a failed start-up posts its command): the start-up thread is
    // waited for, so the engines are never closed under a start-up still opening them.
    WaitForStartupThread(m_hInitThread);

    g_StorageMonitor.CloseThread();

    // A partner place still on the arrival panel was shown: it is counted as the panel's closing
    // would count it (not for a restart, which writes nothing), and its entry is released while the
    // search engine is there.
    if (argument != 200)
        CloseDriveInfoPartner();
    else
        ReleaseDriveInfoPartner();
    ResetSearchState();
    ClearSearchMarkers();

    if (!m_hShutdownScreen)
        m_hShutdownScreen = g_MugStage.CreateResBitmap(u"end");
    if (m_pMugFile) {
        mFile::Close(m_pMugFile);
        m_pMugFile = nullptr;
        FreeGuidePaneIcons();
        g_MugStage.ReleaseAll();
    }
    if (m_pNightMugFile) {
        mFile::Close(m_pNightMugFile);
        m_pNightMugFile = nullptr;
    }

    delete[] m_pRtmMarks;
    m_pRtmMarks = nullptr;
    delete[] m_pNearbyResults;
    m_pNearbyResults = nullptr;
    delete[] m_pPoliceMarkers;
    m_pPoliceMarkers = nullptr;
    m_nPoliceMarkers = 0;
    m_nSelPoliceMarker = -1;
    FreeRouteLinkList();
    FreeRouteIdList();

    if (argument != 200) {
        // The navigation thread writes the Map section too: the whole change under the lock.
        CProfile::Guard guard(g_Profile);
        SaveLastPosition();
    }
    PostBroadcast(BM_NOTIFY_EXIT_BEGIN, 0);
    if (HWND capture = FindWindow(nullptr, u"PeLuCap"))
        PostMessage(capture, WM_CLOSE, 0, 0);

    // From here on commands and copy-data requests are ignored.
    m_bDestroy = 1;
    m_bExtScreen = 0;

    StopGps();
    if (argument != 200 && !m_ShutdownPainter.Thread()) {
        InvalidateRect(m_hWnd, nullptr, TRUE);
        UpdateWindow(m_hWnd);
        if (m_hShutdownScreen && m_ShutdownPainter.Start(m_hWnd, m_hShutdownScreen))
            m_hPainterThread = m_ShutdownPainter.Thread();
    }
    Sleep(1500);
    StopNaviThread(argument);
    StopRouteSearchThread(argument);

    if (argument == 0)
        if (IVoiceGuide* voice = g_Modules.Voice())
            voice->PlayPrompt(u"CT00105"); // good-bye

    DebugLog(u"In Destory\n");
    DebugLog(u"m_dcDBuf\n");
    if (m_dcDBuf) {
        if (m_hOldBitmap)
            SelectObject(m_dcDBuf, m_hOldBitmap);
        DeleteObject(m_hDibBitmap);
        DeleteDC(m_dcDBuf);
        m_dcDBuf = nullptr;
        m_hDibBitmap = nullptr;
        m_hOldBitmap = nullptr;
        m_pDibBits = nullptr;
    }
    DebugLog(u"KillTimer\n");
    KillTimer(m_hWnd, 1);
    DebugLog(u"ClearMyPoint\n");
    ClearMyPoint();
    DebugLog(u"m_hRouteOnThread\n");
    if (m_hRouteOnThread) {
        CloseHandle(m_hRouteOnThread);
        m_hRouteOnThread = nullptr;
    }
    DebugLog(u"m_Search.Destroy\n");
    m_Search.Destroy();

    m_pCurMenu = nullptr;
    for (IMenuScreen*& menu : m_pMenuTable) {
        if (!menu)
            continue;
        menu->Release();
        delete menu;
        menu = nullptr;
    }
    WaitPopupDestroy(g_pWaitPopup);
    g_pWaitPopup = nullptr;
    MsgBoxDestroy(g_pMsgBox);
    g_pMsgBox = nullptr;
    delete g_pResImage;
    g_pResImage = nullptr;

    if (argument != 200) {
        ProfileSave(g_Profile, PROFILE_SAVE_ALL);
        if (m_nTrafficMode != kTrafficModeNone)
            g_Profile.FreeSOI();
    }
    g_Modules.CloseModules(g_Modules.m_bMapOpen ? MODULE_STARTUP : MODULE_DAL);
    PlaySoundW(nullptr, nullptr, SND_NOWAIT);
    // The stage draws its texts and pictures through the drawing engine: it lets go of it before
    // the engine is unloaded, so that nothing drawn later (a last box) reaches an unloaded library.
    MugStage::SetDrawInterface(nullptr);
    g_Modules.UnloadModules(MODULE_ALL);

    // The painter is asked to stop, never killed; the picture is freed only once it has let go.
    bool pictureFree = true;
    if (m_ShutdownPainter.Thread()) {
        pictureFree = m_ShutdownPainter.Stop(kPainterStopMs);
        if (!pictureFree)
            DebugLog(u"Painter Thread Stop Timeout\n");
        else
            m_hPainterThread = nullptr;
    }
    if (m_hShutdownScreen && pictureFree)
        DeleteObject(m_hShutdownScreen);

    PostBroadcast(BM_NOTIFY_EXIT_DONE, 0);
    if (argument != 100) {
        // With 100 the window is already going away.
        theApp.m_nExitCode = argument;
        PostMessage(m_hWnd, WM_CLOSE, 0, 0);
    }
    if (m_hInitThread) {
        CloseHandle(m_hInitThread);
        m_hInitThread = nullptr;
    }
    m_hShutdownScreen = nullptr;
    DebugLog(u"MainFrm Destroy End\n");
    return 1;
}

LRESULT CMainFrame::OnDestroy(WPARAM, LPARAM)
{
    DebugLog(u"OnDestroy m_bDestroy %d\n", m_bDestroy);
    if (!m_bDestroy)
        DestroyFrame(100);
    // The main window's end ends the message loop with the stored exit code.
    if (theApp.m_pMainWnd == this)
        PostQuitMessage(theApp.m_nExitCode);
    return 0;
}
