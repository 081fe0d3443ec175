#include "app/CShutdownPainter.h"

#include <memory>

#include "base/DebugLog.h"
#include "platform/Sync.h"
#include "platform/Thread.h"
#include "platform/Window.h"

namespace {
constexpr int kShutdownWidth = 800;
constexpr int kShutdownHeight = 480;
constexpr DWORD kRepaintMs = 1000;
} // namespace

// What the thread uses: shared by the object and its thread, so that a thread left running when the
// object goes (stuck in a drawing call) still has it, and frees it when it ends.
struct CShutdownPainter::State {
    HWND window = nullptr;
    HBITMAP picture = nullptr;
    HANDLE wake = nullptr;
    std::function<void()> afterFrame;
    std::atomic<bool> running{false};
    std::atomic<int> frames{0};
    ~State()
    {
        if (wake)
            CloseHandle(wake);
    }
};

CShutdownPainter::CShutdownPainter() = default;

CShutdownPainter::~CShutdownPainter()
{
    // An exit never waits long for the painter: one that has not ended within the bound is left to
    // end by itself with its own state (the picture it draws is its owner's, who frees it only once
    // Stop has reported the thread ended).
    if (m_hThread && !Stop(kDestroyWaitMs)) {
        DebugLog(u"CShutdownPainter: the painter did not end within %d ms: left to end by itself\n",
                 static_cast<int>(kDestroyWaitMs));
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
}

bool CShutdownPainter::Start(HWND window, HBITMAP picture, std::function<void()> afterFrame)
{
    if (m_hThread)
        return false;
    auto state = std::make_shared<State>();
    state->wake = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    state->window = window;
    state->picture = picture;
    state->afterFrame = std::move(afterFrame);
    state->running = true; // before the thread exists: no start race
    m_state = state;
    auto* own = new std::shared_ptr<State>(std::move(state));
    m_hThread = CreateThread(nullptr, 0, &CShutdownPainter::ThreadProc, own, 0, nullptr);
    if (!m_hThread) {
        delete own;
        m_state->running = false;
        return false;
    }
    return true;
}

bool CShutdownPainter::Stop(DWORD timeoutMs)
{
    if (!m_hThread)
        return true;
    m_state->running = false;
    if (m_state->wake)
        SetEvent(m_state->wake);
    if (WaitForSingleObject(m_hThread, timeoutMs) != WAIT_OBJECT_0)
        return false;
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    return true;
}

int CShutdownPainter::Frames() const
{
    return m_state ? m_state->frames.load() : 0;
}

DWORD CShutdownPainter::ThreadProc(LPVOID own)
{
    const std::unique_ptr<std::shared_ptr<State>> state(static_cast<std::shared_ptr<State>*>(own));
    Run(**state);
    return 0;
}

void CShutdownPainter::Run(State& s)
{
    HDC window = GetDC(s.window);
    HDC memory = CreateCompatibleDC(window);
    HGDIOBJ old = memory ? SelectObject(memory, s.picture) : nullptr;
    while (s.running) {
        if (window && memory) {
            BitBlt(window, 0, 0, kShutdownWidth, kShutdownHeight, memory, 0, 0, SRCCOPY);
            ++s.frames;
        }
        if (s.afterFrame)
            s.afterFrame();
        WaitForSingleObject(s.wake, kRepaintMs);
    }
    if (memory) {
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    if (window)
        ReleaseDC(s.window, window);
}
