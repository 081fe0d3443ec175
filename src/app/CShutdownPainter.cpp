#include "app/CShutdownPainter.h"

#include "platform/Sync.h"
#include "platform/Thread.h"
#include "platform/Window.h"

namespace {
constexpr int kShutdownWidth = 800;
constexpr int kShutdownHeight = 480;
constexpr DWORD kRepaintMs = 1000;
} // namespace

CShutdownPainter::~CShutdownPainter()
{
    // A painter still running would outlive its object.
    if (m_hThread && Stop(INFINITE))
        m_hThread = nullptr;
    if (m_hWake)
        CloseHandle(m_hWake);
}

bool CShutdownPainter::Start(HWND window, HBITMAP picture)
{
    if (m_hThread)
        return false;
    if (!m_hWake)
        m_hWake = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    m_hWnd = window;
    m_hPicture = picture;
    m_nFrames = 0;
    m_bRunning = true; // before the thread exists: no start race
    m_hThread = CreateThread(nullptr, 0, &CShutdownPainter::ThreadProc, this, 0, nullptr);
    if (!m_hThread) {
        m_bRunning = false;
        return false;
    }
    return true;
}

bool CShutdownPainter::Stop(DWORD timeoutMs)
{
    if (!m_hThread)
        return true;
    m_bRunning = false;
    if (m_hWake)
        SetEvent(m_hWake);
    if (WaitForSingleObject(m_hThread, timeoutMs) != WAIT_OBJECT_0)
        return false;
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    return true;
}

DWORD CShutdownPainter::ThreadProc(LPVOID self)
{
    static_cast<CShutdownPainter*>(self)->Run();
    return 0;
}

void CShutdownPainter::Run()
{
    HDC window = GetDC(m_hWnd);
    HDC memory = CreateCompatibleDC(window);
    HGDIOBJ old = memory ? SelectObject(memory, m_hPicture) : nullptr;
    while (m_bRunning) {
        if (window && memory) {
            BitBlt(window, 0, 0, kShutdownWidth, kShutdownHeight, memory, 0, 0, SRCCOPY);
            ++m_nFrames;
        }
        WaitForSingleObject(m_hWake, kRepaintMs);
    }
    if (memory) {
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    if (window)
        ReleaseDC(m_hWnd, window);
}
