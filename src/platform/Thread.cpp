#include "platform/Thread.h"

#include "platform/LastError.h"
#include "platform/Waitable.h"
#include "platform/Window.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <system_error>
#include <thread>

namespace {

std::atomic<DWORD> g_nextThreadId{1};
std::atomic<DWORD> g_terminateWaitMs{500};
std::atomic<int> g_detachedRunning{0};
std::atomic<int> g_running{0}; // started and not returned from their function

thread_local DWORD t_threadId = 0;

// Shared by the handle and the running thread, so either may go first.
struct ThreadState {
    DWORD id = 0;
    LPTHREAD_START_ROUTINE start = nullptr;
    LPVOID parameter = nullptr;
    std::atomic<bool> stopRequested{false};
    // Guarded by Waitable::Lock().
    bool ended = false;      // the handle is signalled
    bool terminated = false; // TerminateThread set the exit code
    bool detached = false;   // left running by TerminateThread
    DWORD exitCode = STILL_ACTIVE;
};

thread_local ThreadState* t_current = nullptr;

class ThreadObject : public Waitable {
public:
    explicit ThreadObject(std::shared_ptr<ThreadState> state) : m_state(std::move(state)) {}
    ~ThreadObject() override {
        if (!m_thread.joinable()) {
            return;
        }
        bool ended;
        {
            std::lock_guard lock(Lock());
            ended = m_state->ended;
        }
        // A thread that has ended is only returning: join it. A thread still running (or one
        // closing its own handle) goes on by itself.
        if (ended && m_thread.get_id() != std::this_thread::get_id()) {
            m_thread.join();
        } else {
            m_thread.detach();
        }
    }

    bool Signalled() const override { return m_state->ended; }

    static void Run(std::shared_ptr<ThreadState> state) {
        t_threadId = state->id;
        t_current = state.get();
        const DWORD code = state->start(state->parameter);
        std::lock_guard lock(Lock());
        --g_running; // before the handle is signalled: a thread waited for no longer counts
        if (!state->terminated) {
            state->exitCode = code;
            state->ended = true;
        }
        if (state->detached) {
            --g_detachedRunning;
        }
        WakeAll();
    }

    bool Start() {
        try {
            m_thread = std::thread(&ThreadObject::Run, m_state);
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }

    DWORD ExitCode() const {
        std::lock_guard lock(Lock());
        return m_state->exitCode;
    }

    void Terminate(DWORD exitCode) {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(g_terminateWaitMs.load());
        const bool self = m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id();
        std::unique_lock lock(Lock());
        if (m_state->ended) {
            return; // ended (or terminated) before: the exit code stays
        }
        // Asked under the lock that Run takes to record its end: a thread that sees the request
        // can only end after this point, and then the given exit code replaces its own.
        m_state->stopRequested = true;
        if (!self) {
            Condition().wait_until(lock, deadline, [this] { return m_state->ended; });
        }
        const bool ended = m_state->ended;
        m_state->terminated = true;
        m_state->exitCode = exitCode;
        m_state->ended = true;
        if (!ended && m_thread.joinable()) {
            m_state->detached = true;
            ++g_detachedRunning;
        }
        WakeAll();
        lock.unlock();
        if (!m_thread.joinable()) {
            return;
        }
        if (ended && !self) {
            m_thread.join();
        } else {
            m_thread.detach();
        }
    }

    // Recorded hints only; atomic because any thread may set or read them.
    std::atomic<int> priority{THREAD_PRIORITY_NORMAL};
    std::atomic<int> cePriority{248 + THREAD_PRIORITY_NORMAL};

private:
    std::shared_ptr<ThreadState> m_state;
    std::thread m_thread;
};

ThreadObject* AsThread(HANDLE h) {
    ThreadObject* thread = h != nullptr && h != INVALID_HANDLE_VALUE
                               ? dynamic_cast<ThreadObject*>(h)
                               : nullptr;
    if (thread == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return thread;
}

} // namespace

DWORD GetCurrentThreadId() {
    if (t_threadId == 0) {
        t_threadId = g_nextThreadId++;
    }
    return t_threadId;
}

HANDLE CreateThread(LPVOID, DWORD, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD creationFlags, DWORD* threadId) {
    if (start == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if ((creationFlags & CREATE_SUSPENDED) != 0) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    auto state = std::make_shared<ThreadState>();
    state->id = g_nextThreadId++;
    state->start = start;
    state->parameter = parameter;
    auto* thread = new ThreadObject(state);
    if (threadId != nullptr) {
        *threadId = state->id;
    }
    ++g_running;
    if (!thread->Start()) {
        --g_running;
        delete thread;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return thread;
}

BOOL GetExitCodeThread(HANDLE h, DWORD* exitCode) {
    ThreadObject* thread = AsThread(h);
    if (thread == nullptr || exitCode == nullptr) {
        if (thread != nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
        }
        return FALSE;
    }
    *exitCode = thread->ExitCode();
    return TRUE;
}

BOOL TerminateThread(HANDLE h, DWORD exitCode) {
    ThreadObject* thread = AsThread(h);
    if (thread == nullptr) {
        return FALSE;
    }
    thread->Terminate(exitCode);
    return TRUE;
}

BOOL SetThreadPriority(HANDLE h, int priority) {
    ThreadObject* thread = AsThread(h);
    if (thread == nullptr) {
        return FALSE;
    }
    if (priority < THREAD_PRIORITY_TIME_CRITICAL || priority > THREAD_PRIORITY_IDLE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    thread->priority = priority;
    thread->cePriority = 248 + priority;
    return TRUE;
}

int GetThreadPriority(HANDLE h) {
    ThreadObject* thread = AsThread(h);
    return thread != nullptr ? thread->priority.load() : THREAD_PRIORITY_ERROR_RETURN;
}

BOOL CeSetThreadPriority(HANDLE h, int priority) {
    ThreadObject* thread = AsThread(h);
    if (thread == nullptr) {
        return FALSE;
    }
    if (priority < 0 || priority > 255) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    thread->cePriority = priority;
    // Below 248 lie the real-time levels, above every named priority.
    thread->priority = priority >= 248 ? priority - 248 : THREAD_PRIORITY_TIME_CRITICAL;
    return TRUE;
}

int CeGetThreadPriority(HANDLE h) {
    ThreadObject* thread = AsThread(h);
    return thread != nullptr ? thread->cePriority.load() : THREAD_PRIORITY_ERROR_RETURN;
}

bool ThreadStopRequested() { return t_current != nullptr && t_current->stopRequested.load(); }

namespace ThreadControl {

void SetTerminateWait(DWORD ms) { g_terminateWaitMs = ms; }

DWORD TerminateWait() { return g_terminateWaitMs; }

int DetachedRunning() { return g_detachedRunning; }

int Running() { return g_running; }

} // namespace ThreadControl
