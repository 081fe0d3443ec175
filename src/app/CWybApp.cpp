#include "app/CWybApp.h"

#include "app/CMainFrame.h"
#include "app/CommandTable.h"
#include "base/DebugLog.h"
#include "base/mFile.h"
#include "platform/Clock.h"
#include "platform/DevicePath.h"
#include "platform/Display.h"
#include "platform/FileSystem.h"
#include "platform/InstanceLock.h"
#include "platform/MessagePump.h"
#include "platform/Text.h"

#include <cstdio>
#include <cstring>

CWybApp theApp;

namespace {

constexpr int kProbeFiles = 5;
// The first start's window, looked for by a second start: 100 looks 50 ms apart (its window comes
// early in its start; a first start that never makes one does not hold the second for long).
constexpr int kFirstWindowLooks = 100;
constexpr DWORD kFirstWindowGapMs = 50;
// How often a display window is served while the program waits for messages (about 100 pictures
// a second at most).
constexpr unsigned kDisplayServeMs = 10;

// "%s\\CheckWrite%d.bin" in the program folder.
void ProbePath(const char16_t* folder, int n, char16_t* out, std::size_t cap)
{
    u16snprintf(out, cap, u"%s\\CheckWrite%d.bin", folder, n);
}

} // namespace

int AfxMessageBox(const char16_t* text, UINT)
{
    std::fprintf(stderr, "%s\n", Utf16ToUtf8(text).c_str());
    DebugLog(u"%s\n", text);
    return IDOK;
}

int CheckWriteStorage(CWybApp*)
{
    char16_t path[mFile::kPathUnits] = {};
    if (GetModuleFileName(nullptr, path, mFile::kPathUnits) == 0)
        return 0;
    char16_t* cut = nullptr;
    for (char16_t* p = path; *p; ++p)
        if (*p == u'\\')
            cut = p;
    if (!cut)
        return 0;
    *cut = 0; // the program folder
    char16_t probe[mFile::kPathUnits] = {};
    // Left-overs of an earlier start go first.
    for (int n = 0; n < kProbeFiles; ++n) {
        ProbePath(path, n, probe, mFile::kPathUnits);
        DeleteFile(probe);
    }
    for (int n = 0; n < kProbeFiles; ++n) {
        ProbePath(path, n, probe, mFile::kPathUnits);
        if (mFile* f = mFile::Create(probe, MFILE_CREATE_ALWAYS)) {
            mFile::Close(f);
            DeleteFile(probe);
            DebugLog(u"Check HW Write Success!\n");
            return 1;
        }
        DebugLog(u"Check HW Write Failed(%d)!\n", n);
    }
    return 0;
}

BOOL CWybApp::ClaimSingleInstance()
{
    if (TakeInstanceLock("PeLu"))
        return TRUE;
    for (int look = 0; look < kFirstWindowLooks; ++look) {
        if (HWND running = FindWindow(nullptr, CMainFrame::kWindowTitle)) {
            SetForegroundWindow(running);
            break;
        }
        Sleep(kFirstWindowGapMs);
    }
    m_nExitCode = APP_EXIT_SECOND_INSTANCE;
    return FALSE;
}

BOOL CWybApp::InitInstance()
{
    // The socket layer of the host needs no start.
    SetRegistryKey(u"VKD");
    // Other processes may post to the main window, but never hand it an address.
    SetForeignPostFilter(AcceptForeignPost);

    if (HWND running = FindWindow(nullptr, CMainFrame::kWindowTitle)) {
        SetForegroundWindow(running);
        m_nExitCode = APP_EXIT_SECOND_INSTANCE;
        return FALSE;
    }
    if (!CheckWriteStorage(this)) {
        AfxMessageBox(u"메모리 카드에 쓰기가 실패했습니다.\r\n쓰기방지(Lock) 설정이 되어 있다면, 해제하시고 다시 "
                      u"실행하시길 바랍니다",
                      MB_ICONINFORMATION);
        m_nExitCode = APP_EXIT_START_FAILED;
        return FALSE;
    }

    CMainFrame* frame = new CMainFrame();
    m_pMainWnd = frame;
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const RECT rect{0, 0, width, height};
    if (!frame->CreateEx(0, WS_POPUP | WS_CLIPCHILDREN, rect, nullptr)) {
        // Without a window the start-up command never arrives: end instead of staying windowless.
        DebugLog(u"CMainFrame::CreateEx failed\n");
        std::fprintf(stderr, "the main window could not be created\n");
        delete frame;
        m_pMainWnd = nullptr;
        m_nExitCode = APP_EXIT_START_FAILED;
        return FALSE;
    }
    if (m_pDisplay)
        m_pDisplay->SetMainWindow(frame->m_hWnd);
    ShowWindow(frame->m_hWnd, SW_SHOW);
    UpdateWindow(frame->m_hWnd);
    return TRUE;
}

BOOL CWybApp::PreTranslateMessage(MSG*)
{
    return FALSE;
}

int CWybApp::Run()
{
    // A display window: every wait for a message, here and in each nested modal loop (message box,
    // wait popup), turns the host's input into window messages and shows what was drawn.
    const bool window = m_pDisplay && std::strcmp(m_pDisplay->Name(), "headless") != 0;
    if (window) {
        Display* display = m_pDisplay;
        SetMessagePump([display] { display->Serve(); }, kDisplayServeMs);
    }
    MSG msg{};
    int code = 0;
    for (;;) {
        const BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got == 0) {
            code = static_cast<int>(msg.wParam);
            break;
        }
        if (got == -1) {
            code = -1;
            break;
        }
        if (!PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    if (window) {
        m_pDisplay->Present(); // the last picture drawn stays up while the program ends
        SetMessagePump({}, 0);
    }
    if (code == -1)
        return -1;
    m_nQuitCode = code;
    return m_nQuitCode;
}

int CWybApp::ExitInstance()
{
    Sleep(1000);
    return m_nQuitCode;
}
