#include "platform/MessageQueue.h"

#include "platform/Clock.h"
#include "platform/HeapTrim.h"
#include "platform/WindowTable.h"

#include <algorithm>
#include <chrono>
#include <map>

namespace win {

namespace {

// A wait at least this long (or without end) has nothing due soon.
constexpr long kCalmWaitMs = 50;
// The longest one look spends on sent messages before the input, paint and timers due get their
// turn: a frame. Requests that each redraw a map on a slow device would otherwise, a hundred at a
// time, hold a tap for seconds at each look.
constexpr auto kLookServingBudget = std::chrono::milliseconds(30);

struct Registry {
    std::mutex mutex;
    std::map<DWORD, std::weak_ptr<MessageQueue>> queues;
};

Registry& Queues()
{
    static auto* registry = new Registry; // never destroyed: used by thread-exit clean-up
    return *registry;
}

// Virtual time moved: every waiting thread re-checks its timers.
void OnClockChanged(void*)
{
    std::vector<std::shared_ptr<MessageQueue>> all;
    {
        auto& r = Queues();
        std::lock_guard lock(r.mutex);
        for (auto& [id, weak] : r.queues)
            if (auto q = weak.lock())
                all.push_back(std::move(q));
    }
    for (auto& q : all)
        q->Wake();
}

struct Holder {
    std::shared_ptr<MessageQueue> queue;
    ~Holder()
    {
        if (queue)
            queue->Shutdown();
    }
};
thread_local Holder t_holder;

bool InRange(UINT message, UINT min, UINT max)
{
    return (min == 0 && max == 0) || (message >= min && message <= max);
}

long TicksUntil(DWORD due, DWORD now)
{
    return static_cast<std::int32_t>(due - now);
}

} // namespace

std::shared_ptr<MessageQueue> MessageQueue::Current()
{
    if (!t_holder.queue) {
        static std::once_flag clockHook;
        std::call_once(clockHook, [] { Clock::AddListener(&OnClockChanged, nullptr); });
        auto q = std::make_shared<MessageQueue>(GetCurrentThreadId());
        auto& r = Queues();
        std::lock_guard lock(r.mutex);
        r.queues[q->ThreadId()] = q;
        t_holder.queue = std::move(q);
    }
    return t_holder.queue;
}

std::shared_ptr<MessageQueue> MessageQueue::ForThread(DWORD threadId)
{
    auto& r = Queues();
    std::lock_guard lock(r.mutex);
    auto it = r.queues.find(threadId);
    return it == r.queues.end() ? nullptr : it->second.lock();
}

MessageQueue::MessageQueue(DWORD threadId) : m_threadId(threadId) {}

bool MessageQueue::Post(const MSG& msg, WindowObject* window)
{
    {
        std::lock_guard lock(mutex);
        if (m_dead || (window && window->destroyed))
            return false;
        m_posted.push_back(msg);
        Changed();
    }
    Notify();
    return true;
}

void MessageQueue::PostQuit(int exitCode)
{
    {
        std::lock_guard lock(mutex);
        m_quit = true;
        m_quitCode = exitCode;
        Changed();
    }
    Notify();
}

bool MessageQueue::EnqueueSent(const std::shared_ptr<SentMessage>& sent, WindowObject* window)
{
    {
        std::lock_guard lock(mutex);
        if (m_dead || (window && window->destroyed))
            return false;
        m_sent.push_back(sent);
        Changed();
    }
    Notify();
    return true;
}

bool MessageQueue::WithdrawSent(const std::shared_ptr<SentMessage>& sent)
{
    std::lock_guard lock(mutex);
    if (sent->started)
        return false;
    auto it = std::find(m_sent.begin(), m_sent.end(), sent);
    if (it != m_sent.end()) {
        m_sent.erase(it);
        ++m_withdrawn;
    }
    return true;
}

bool MessageQueue::AbandonSent(const std::shared_ptr<SentMessage>& sent)
{
    if (WithdrawSent(sent))
        return true;
    if (sent->procReturned.load())
        return false;
    sent->senderGone.store(true);
    PostMessage(sent->hwnd, WM_NULL, 0, 0);
    return false;
}

namespace {
thread_local std::shared_ptr<SentMessage> t_serving;
} // namespace

std::shared_ptr<SentMessage> ServingSent()
{
    return t_serving;
}

ServingScope::ServingScope(std::shared_ptr<SentMessage> sent) : m_outer(std::move(t_serving))
{
    t_serving = std::move(sent);
}

ServingScope::~ServingScope()
{
    t_serving = std::move(m_outer);
}

std::size_t MessageQueue::SentWithdrawn()
{
    std::lock_guard lock(mutex);
    return m_withdrawn;
}

void MessageQueue::Complete(const std::shared_ptr<SentMessage>& sent, LRESULT result, bool handled)
{
    auto& sender = *sent->sender;
    {
        std::lock_guard lock(sender.mutex);
        sent->result = result;
        sent->handled = handled;
        sent->done = true;
        sender.Changed();
    }
    sender.Notify();
}

bool MessageQueue::ServeOneSent()
{
    std::shared_ptr<SentMessage> sent;
    {
        std::lock_guard lock(mutex);
        if (m_sent.empty())
            return false;
        sent = std::move(m_sent.front());
        m_sent.pop_front();
        sent->started = true;
    }
    auto window = WindowTable::Instance().Get(sent->hwnd);
    LRESULT result = 0;
    bool handled = false;
    if (window && window->queue.get() == this && window->proc) {
        const ServingScope serving(sent);
        result = window->proc(sent->hwnd, sent->message, sent->wParam, sent->lParam);
        sent->procReturned.store(true);
        handled = true;
        if (sent->onHandled)
            sent->onHandled(result);
    }
    Complete(sent, result, handled);
    return true;
}

bool MessageQueue::ServeWaitingSent()
{
    std::size_t waiting;
    {
        std::lock_guard lock(mutex);
        waiting = m_sent.size();
    }
    std::size_t served = 0;
    const auto begun = std::chrono::steady_clock::now();
    while (served < waiting && ServeOneSent()) {
        ++served;
        if (std::chrono::steady_clock::now() - begun >= kLookServingBudget)
            break;
    }
    return served > 0;
}

bool MessageQueue::WaitReply(const std::shared_ptr<SentMessage>& sent, long timeoutMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Those waiting now, then a look at the answer: a flood sent to this thread while it waits
        // never hides the answer that came.
        ServeWaitingSent();
        std::unique_lock lock(mutex);
        if (sent->done)
            return true;
        if (!m_sent.empty())
            continue;
        auto ready = [&] { return sent->done || !m_sent.empty(); };
        if (timeoutMs < 0)
            m_cv.wait(lock, ready);
        else if (!m_cv.wait_until(lock, deadline, ready))
            return false;
    }
}

bool MessageQueue::FindLocked(MSG* msg, HWND filter, UINT min, UINT max, UINT flags, DWORD now,
                              long* waitMs)
{
    bool remove = (flags & PM_REMOVE) != 0;
    *waitMs = -1;
    for (auto it = m_posted.begin(); it != m_posted.end(); ++it) {
        if ((filter == nullptr || it->hwnd == filter) && InRange(it->message, min, max)) {
            *msg = *it;
            if (remove)
                m_posted.erase(it);
            return true;
        }
    }
    if (m_quit && filter == nullptr && InRange(WM_QUIT, min, max)) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(m_quitCode), 0, now, {}};
        if (remove)
            m_quit = false;
        return true;
    }
    if (InRange(WM_PAINT, min, max)) {
        for (auto& w : m_windows) {
            if (!w->destroyed && w->invalid && (w->style & WS_VISIBLE) &&
                (filter == nullptr || filter == w->hwnd)) {
                *msg = MSG{w->hwnd, WM_PAINT, 0, 0, now, {}};
                return true;
            }
        }
    }
    if (InRange(WM_TIMER, min, max)) {
        Timer* best = nullptr;
        for (auto& t : m_timers) {
            if (filter != nullptr && filter != t.hwnd)
                continue;
            if (!best || TicksUntil(t.due, now) < TicksUntil(best->due, now))
                best = &t;
        }
        if (best) {
            long left = TicksUntil(best->due, now);
            if (left > 0) {
                *waitMs = left;
            } else {
                *msg = MSG{best->hwnd, WM_TIMER, best->id,
                           reinterpret_cast<LPARAM>(best->proc), now, {}};
                if (remove) {
                    // One WM_TIMER however many periods went by; the next one a period later.
                    best->due += best->period;
                    if (TicksUntil(best->due, now) <= 0)
                        best->due = now + best->period;
                }
                return true;
            }
        }
    }
    return false;
}

bool MessageQueue::Peek(MSG* msg, HWND filter, UINT min, UINT max, UINT flags)
{
    // One look, as a wait's: the messages sent before it are served, those sent meanwhile wait for
    // the next. A handler that peeks (a button's release looks for the moves behind it) would
    // otherwise serve other programs' requests for as long as they keep coming, and the tap it
    // handles would never end.
    ServeWaitingSent();
    DWORD now = GetTickCount();
    std::lock_guard lock(mutex);
    long waitMs;
    return FindLocked(msg, filter, min, max, flags, now, &waitMs);
}

void MessageQueue::WaitLocked(std::unique_lock<std::mutex>& lock, std::uint64_t serial, long waitMs)
{
    auto changed = [&] { return m_serial != serial; };
    if (waitMs < 0)
        m_cv.wait(lock, changed);
    else
        m_cv.wait_for(lock, std::chrono::milliseconds(waitMs / Clock::Rate()), changed);
}

void MessageQueue::Get(MSG* msg, HWND filter, UINT min, UINT max)
{
    WaitUntilFound(msg, filter, min, max, PM_REMOVE);
}

void MessageQueue::WaitForInput()
{
    MSG msg;
    WaitUntilFound(&msg, nullptr, 0, 0, PM_NOREMOVE);
}

void MessageQueue::SetPump(std::function<void()> pump, unsigned periodMs)
{
    m_pump = std::move(pump);
    m_pumpPeriod = std::max(periodMs, 1u);
    m_lastPump = {};
}

void MessageQueue::RunPumpIfDue()
{
    // The pump only turns host input into posted messages and shows the screen: it never runs
    // inside itself.
    if (!m_pump || m_inPump)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastPump < std::chrono::milliseconds(m_pumpPeriod))
        return;
    m_lastPump = now;
    m_inPump = true;
    m_pump();
    m_inPump = false;
}

void MessageQueue::WaitUntilFound(MSG* msg, HWND filter, UINT min, UINT max, UINT flags)
{
    for (;;) {
        // Also between messages: a queue that is never empty still sees the host's input and shows
        // what was drawn.
        RunPumpIfDue();
        // Only what waits now: messages sent while these are served wait for the next look, after
        // the posted input, paint and due timers found now. Other programs sending request after
        // request would otherwise hold every timer and every tap back for as long as they go on.
        ServeWaitingSent();
        std::uint64_t serial;
        {
            std::lock_guard lock(mutex);
            serial = m_serial;
        }
        // Read before the lock: a change of virtual time after this bumps the serial.
        bool virtualTime = Clock::IsVirtual();
        DWORD now = GetTickCount();
        std::unique_lock lock(mutex);
        long waitMs;
        if (FindLocked(msg, filter, min, max, flags, now, &waitMs))
            return;
        if (!m_sent.empty())
            continue;
        // Nothing due soon: a calm moment to give the heap's free pages back.
        if ((waitMs < 0 || waitMs >= kCalmWaitMs) && HeapTrim::Due()) {
            lock.unlock();
            HeapTrim::AtCalmMoment();
            continue;
        }
        long wait = virtualTime ? -1 : waitMs;
        if (m_pump && !m_inPump && (wait < 0 || wait > static_cast<long>(m_pumpPeriod)))
            wait = static_cast<long>(m_pumpPeriod);
        WaitLocked(lock, serial, wait);
    }
}

UINT_PTR MessageQueue::SetTimer(HWND hwnd, WindowObject* window, UINT_PTR id, UINT elapseMs,
                                TIMERPROC proc, DWORD now)
{
    {
        std::lock_guard lock(mutex);
        if (m_dead || (window && window->destroyed))
            return 0;
        UINT period = std::max<UINT>(elapseMs, 1);
        auto it = std::find_if(m_timers.begin(), m_timers.end(),
                               [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
        if (hwnd == nullptr && it == m_timers.end())
            id = m_nextThreadTimer++; // a thread timer gets an id of its own
        if (it != m_timers.end()) {
            it->period = period;
            it->proc = proc;
            it->due = now + period;
        } else {
            m_timers.push_back(Timer{hwnd, id, period, proc, now + period});
        }
        Changed();
    }
    Notify();
    return id != 0 ? id : 1;
}

bool MessageQueue::KillTimer(HWND hwnd, UINT_PTR id)
{
    std::lock_guard lock(mutex);
    auto it = std::find_if(m_timers.begin(), m_timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == m_timers.end())
        return false;
    m_timers.erase(it);
    return true;
}

TIMERPROC MessageQueue::TimerProc(HWND hwnd, UINT_PTR id)
{
    std::lock_guard lock(mutex);
    for (auto& t : m_timers)
        if (t.hwnd == hwnd && t.id == id)
            return t.proc;
    return nullptr;
}

int MessageQueue::TimerCount()
{
    std::lock_guard lock(mutex);
    return static_cast<int>(m_timers.size());
}

std::vector<UINT_PTR> MessageQueue::ThreadTimerIds()
{
    std::lock_guard lock(mutex);
    std::vector<UINT_PTR> ids;
    for (const Timer& t : m_timers)
        if (t.hwnd == nullptr)
            ids.push_back(t.id);
    return ids;
}

void MessageQueue::AddWindow(std::shared_ptr<WindowObject> window)
{
    std::lock_guard lock(mutex);
    m_windows.push_back(std::move(window));
}

void MessageQueue::RemoveWindow(WindowObject* window)
{
    std::vector<std::shared_ptr<SentMessage>> failed;
    {
        std::lock_guard lock(mutex);
        window->destroyed = true;
        HWND h = window->hwnd;
        std::erase_if(m_posted, [h](const MSG& m) { return m.hwnd == h; });
        std::erase_if(m_timers, [h](const Timer& t) { return t.hwnd == h; });
        for (auto it = m_sent.begin(); it != m_sent.end();) {
            if ((*it)->hwnd == h) {
                failed.push_back(std::move(*it));
                it = m_sent.erase(it);
            } else {
                ++it;
            }
        }
        std::erase_if(m_windows, [window](const auto& w) { return w.get() == window; });
    }
    for (auto& s : failed)
        Complete(s, 0, false);
}

void MessageQueue::Wake()
{
    {
        std::lock_guard lock(mutex);
        Changed();
    }
    Notify();
}

void MessageQueue::Shutdown()
{
    std::deque<std::shared_ptr<SentMessage>> failed;
    std::vector<std::shared_ptr<WindowObject>> windows;
    {
        std::lock_guard lock(mutex);
        m_dead = true;
        failed.swap(m_sent);
        windows.swap(m_windows);
        m_timers.clear();
        m_posted.clear();
        for (auto& w : windows)
            w->destroyed = true;
    }
    for (auto& s : failed)
        Complete(s, 0, false);
    for (auto& w : windows) {
        WindowTable::Instance().Remove(w->hwnd);
        w->listener.reset();
    }
    auto& r = Queues();
    std::lock_guard lock(r.mutex);
    auto it = r.queues.find(m_threadId);
    if (it != r.queues.end() && it->second.lock().get() == this)
        r.queues.erase(it);
}

} // namespace win

std::shared_ptr<const std::atomic<bool>> WatchSenderOfCurrentMessage()
{
    auto sent = win::ServingSent();
    if (!sent)
        return nullptr;
    return std::shared_ptr<const std::atomic<bool>>(sent, &sent->senderGone);
}
