#pragma once
// The message queue of one thread: posted messages (FIFO), messages sent from other threads, the
// quit request, timers and the windows whose paint is pending. Only the owner thread takes
// messages out; any thread may post, send, set timers or invalidate.
//
// Order of retrieval: sent messages are handled first (inside Peek, never returned), then posted
// messages, then WM_QUIT, then WM_PAINT, then WM_TIMER. WM_PAINT and WM_TIMER are made up when the
// queue is checked, so neither is ever queued twice. One look serves the sent messages waiting
// when it starts; those sent meanwhile wait for the next look, so that a flood of them never
// holds back the posted input, paint and timers found in between.
//
// Locking: one mutex per queue. No two queue mutexes are ever held together, no window procedure
// runs under a queue mutex, and the clock is never read under one (the clock calls back into the
// queues when virtual time moves).

#include "platform/Window.h"
#include "platform/WindowObject.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace win {

// A message sent from another thread, waiting for its result.
struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool started = false; // guarded by the target queue's mutex
    bool done = false;    // guarded by the sender queue's mutex
    bool handled = false; // the receiver ran the window procedure
    std::shared_ptr<class MessageQueue> sender;
    std::shared_ptr<void> keepAlive; // data lParam points into, owned until the receiver is done
    // Called on the receiving thread with the result as soon as the window procedure returns,
    // before the sender is woken (lets a sender in another process have it one thread hop sooner).
    std::function<void(LRESULT)> onHandled;
    // The sender stopped waiting while the receiver was handling the message (AbandonSent).
    std::atomic<bool> senderGone{false};
    std::atomic<bool> procReturned{false}; // the receiver's window procedure has returned
};

// The sent message whose window procedure call is the calling thread's innermost one; null when
// that call is a dispatched or a direct one (or there is none).
std::shared_ptr<SentMessage> ServingSent();
// Makes a message the calling thread's innermost one for its lifetime (null: a call that serves
// no sent message), then puts back the one before.
class ServingScope {
public:
    explicit ServingScope(std::shared_ptr<SentMessage> sent);
    ~ServingScope();
    ServingScope(const ServingScope&) = delete;
    ServingScope& operator=(const ServingScope&) = delete;

private:
    std::shared_ptr<SentMessage> m_outer;
};

class MessageQueue {
public:
    // The calling thread's queue, created on first use; shut down when the thread ends.
    static std::shared_ptr<MessageQueue> Current();
    static std::shared_ptr<MessageQueue> ForThread(DWORD threadId);

    explicit MessageQueue(DWORD threadId);
    DWORD ThreadId() const { return m_threadId; }

    // Any thread. False when the owner thread has ended or the window is destroyed.
    bool Post(const MSG& msg, WindowObject* window);
    void PostQuit(int exitCode);
    // Hands a message to the owner thread; false (and nothing queued) when it cannot be handled.
    bool EnqueueSent(const std::shared_ptr<SentMessage>& sent, WindowObject* window);
    // Withdraws a message not yet started; false when the owner already took it.
    bool WithdrawSent(const std::shared_ptr<SentMessage>& sent);
    // Any thread: the sender stopped waiting for the answer. A message not yet started is
    // withdrawn (true); one being handled is marked senderGone and its window is posted WM_NULL,
    // so that a loop inside its handler (a message box) wakes to look at the mark (false); one
    // already handled is left alone (false).
    bool AbandonSent(const std::shared_ptr<SentMessage>& sent);
    // Any thread: how many sent messages were withdrawn before the owner took them, in all.
    std::size_t SentWithdrawn();

    // Owner thread only. Waits for the result of a message this thread sent to another one,
    // handling messages sent to this thread meanwhile. timeoutMs < 0 waits without limit.
    // Returns false when it ran out of time.
    bool WaitReply(const std::shared_ptr<SentMessage>& sent, long timeoutMs);
    bool Peek(MSG* msg, HWND filter, UINT min, UINT max, UINT flags);
    // Blocks until a message is available (GetMessage), or until something new arrives (WaitMessage).
    void Get(MSG* msg, HWND filter, UINT min, UINT max);
    void WaitForInput();
    // The host's service of this thread's waits (SetMessagePump): called at least every periodMs
    // while the owner waits for a message, and between messages when it is due.
    void SetPump(std::function<void()> pump, unsigned periodMs);

    // Timers: any thread.
    // window is null for a thread timer; 0 when the window is already destroyed.
    UINT_PTR SetTimer(HWND hwnd, WindowObject* window, UINT_PTR id, UINT elapseMs, TIMERPROC proc,
                      DWORD now);
    bool KillTimer(HWND hwnd, UINT_PTR id);
    // The procedure of a live timer, or null (guards DispatchMessage against forged WM_TIMER).
    TIMERPROC TimerProc(HWND hwnd, UINT_PTR id);
    // The live timers: those of the queue's windows and its thread timers; the ids of the latter.
    int TimerCount();
    std::vector<UINT_PTR> ThreadTimerIds();

    // Windows owned by this thread.
    void AddWindow(std::shared_ptr<WindowObject> window);
    // Marks the window destroyed, drops its posted messages and timers and fails the messages
    // sent to it that are still waiting.
    void RemoveWindow(WindowObject* window);
    // Something changed (paint, clock): wake the owner if it waits.
    void Wake();
    // The owner thread ends: every waiting sender gets 0, its windows leave the handle table.
    void Shutdown();

    std::mutex mutex; // also guards the state of the queue's windows

private:
    struct Timer {
        HWND hwnd;
        UINT_PTR id;
        UINT period;
        TIMERPROC proc;
        DWORD due;
    };
    static void Complete(const std::shared_ptr<SentMessage>& sent, LRESULT result, bool handled);
    bool ServeOneSent();
    // Serves the sent messages waiting now, not those sent meanwhile, for at most a frame's time
    // (the rest wait for the next look); true when it served any.
    bool ServeWaitingSent();
    // With the lock held: finds a message; sets *waitMs to the time until the next timer is due
    // (or -1 for none).
    bool FindLocked(MSG* msg, HWND filter, UINT min, UINT max, UINT flags, DWORD now, long* waitMs);
    void WaitLocked(std::unique_lock<std::mutex>& lock, std::uint64_t serial, long waitMs);
    // Serves sent messages and waits until FindLocked finds a message (taken with PM_REMOVE).
    void WaitUntilFound(MSG* msg, HWND filter, UINT min, UINT max, UINT flags);
    // Changed() is called with the lock held, Notify() after it is released, so that the woken
    // owner does not at once block on the mutex the notifier still holds. Only the owner thread
    // ever waits on m_cv.
    void Changed() { ++m_serial; }
    void Notify() { m_cv.notify_one(); }

    const DWORD m_threadId;
    std::condition_variable m_cv;
    std::uint64_t m_serial = 0; // bumped on every change; waiters compare it
    std::size_t m_withdrawn = 0;
    bool m_dead = false;
    std::deque<MSG> m_posted;
    std::deque<std::shared_ptr<SentMessage>> m_sent;
    bool m_quit = false;
    int m_quitCode = 0;
    std::vector<Timer> m_timers;
    UINT_PTR m_nextThreadTimer = 0x7000;
    std::vector<std::shared_ptr<WindowObject>> m_windows;
    // Owner thread only.
    void RunPumpIfDue();
    std::function<void()> m_pump;
    unsigned m_pumpPeriod = 0;
    std::chrono::steady_clock::time_point m_lastPump{};
    bool m_inPump = false;
};

} // namespace win
