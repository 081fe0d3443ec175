#pragma once
// CWybApp: the application object. It refuses to run a second instance (a top-level window titled
// "PeLu" exists in any process), makes sure the program folder can be written, creates the main
// window full-screen and shows it, runs the message loop and, at the end, waits one second before
// the process ends. Everything else starts from the main window's start-up command.

#include "app/MenuTable.h"
#include "platform/Types.h"
#include "platform/Window.h"

class CMainFrame;
class CProfile;
class MugStage;
class Display;

// Exit codes of a start that fails (before the message loop, or when the engines cannot start).
enum : int {
    APP_EXIT_SECOND_INSTANCE = 0, // another instance runs: it came to the front, this one ends
    APP_EXIT_START_FAILED = 1,    // the write test, the window creation, basic6.mug or the engines' start failed
};

class CWybApp {
public:
    CWybApp() = default;
    virtual ~CWybApp() = default;
    CWybApp(const CWybApp&) = delete;
    CWybApp& operator=(const CWybApp&) = delete;

    // The one navigator of the device, taken first of all (before any file of the device tree is
    // touched): TRUE when this start is it. Otherwise another start holds the instance lock, however
    // close together the two were: its window is brought to the front once it exists (waited for a
    // few seconds at most), m_nExitCode is APP_EXIT_SECOND_INSTANCE and this start ends silently.
    BOOL ClaimSingleInstance();
    // TRUE when the main window was created and shown; FALSE ends the process at once with
    // m_nExitCode.
    virtual BOOL InitInstance();
    // Passes every message on unchanged: FALSE, the message is dispatched.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Sleep(1000), then the message loop's result (the exit code the shutdown stored).
    virtual int ExitInstance();
    // The message loop; ends at WM_QUIT and returns its code. With a display window the host's
    // input is pumped and the screen presented between messages.
    int Run();

    void SetRegistryKey(const char16_t* key) { m_pszRegistryKey = key; }
    // The screen the main window is shown on (none: nothing is presented).
    void SetDisplay(Display* display) { m_pDisplay = display; }

    CMainFrame* m_pMainWnd = nullptr;
    const char16_t* m_pszRegistryKey = nullptr;
    // The exit code of the process: set by a failed start, or by the shutdown (posted with
    // WM_QUIT when the main window is destroyed).
    int m_nExitCode = 0;
    int m_nQuitCode = 0; // wParam of the WM_QUIT that ended the loop
    // Makes the menu screens (the program's entry knows their classes).
    MenuScreenFactory m_pfnMenuFactory = nullptr;
    // Installs the stage's eight application callbacks (the map screen's handlers).
    void (*m_pfnStageCallbacks)(MugStage& stage) = nullptr;
    // Gives every option byte of the loaded settings that none of its item's choices holds its
    // default; returns how many it changed (the option menus know the choices).
    int (*m_pfnRepairSettings)(CProfile& profile) = nullptr;

private:
    Display* m_pDisplay = nullptr;
};

extern CWybApp theApp;

// 1 when a probe file "CheckWrite<n>.bin" (n 0..4) could be created in the program folder.
int CheckWriteStorage(CWybApp* app);

// A message box before (or without) the main window's own: the text goes to standard error and
// the debug log. Returns IDOK.
int AfxMessageBox(const char16_t* text, UINT type = 0);
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
