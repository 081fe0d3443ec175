// Posting, sending, retrieving and dispatching messages.
#include "platform/MessagePump.h"
#include "platform/Window.h"

#include "platform/Clock.h"
#include "platform/Sync.h"
#include "platform/WindowInternal.h"

#include <vector>

namespace {

// A SendMessage to a window of another process waits this long for the answer, then gives 0.
constexpr long kRemoteSendTimeoutMs = 3000;

MSG MakeMsg(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return MSG{hwnd, msg, wParam, lParam, GetTickCount(), {}};
}

// The time of the message this thread handles now: set by DispatchMessage for its window
// procedure, and by a message taken from the queue inside one (a nested loop that handles its
// messages itself, as the message box does). Outside every dispatch the tick count now is given.
thread_local int t_dispatchDepth = 0;
thread_local DWORD t_messageTime = 0;

struct DispatchScope {
    explicit DispatchScope(DWORD time) : m_outer(t_messageTime)
    {
        ++t_dispatchDepth;
        t_messageTime = time;
    }
    ~DispatchScope()
    {
        --t_dispatchDepth;
        t_messageTime = m_outer;
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    DWORD m_outer;
};

void Taken(const MSG& msg)
{
    if (t_dispatchDepth > 0)
        t_messageTime = msg.time;
}

std::vector<std::shared_ptr<win::WindowObject>> LocalTopLevel()
{
    std::vector<std::shared_ptr<win::WindowObject>> out;
    for (auto& w : win::WindowTable::Instance().Windows())
        if (w->IsTopLevel())
            out.push_back(w);
    return out;
}

} // namespace

namespace win {

LRESULT SendLocal(const std::shared_ptr<WindowObject>& w, UINT msg, WPARAM wParam, LPARAM lParam,
                  long timeoutMs, std::shared_ptr<void> keepAlive, bool* ok,
                  std::function<void(LRESULT)> onHandled)
{
    bool dummy;
    bool& done = ok ? *ok : dummy;
    done = false;
    if (!w)
        return 0;
    auto self = MessageQueue::Current();
    if (w->queue == self) {
        done = true;
        const ServingScope serving(nullptr);
        LRESULT result = w->proc(w->hwnd, msg, wParam, lParam);
        if (onHandled)
            onHandled(result);
        return result;
    }
    auto sent = std::make_shared<SentMessage>();
    sent->hwnd = w->hwnd;
    sent->message = msg;
    sent->wParam = wParam;
    sent->lParam = lParam;
    sent->sender = self;
    sent->keepAlive = std::move(keepAlive);
    sent->onHandled = std::move(onHandled);
    if (!w->queue->EnqueueSent(sent, w.get()))
        return 0;
    if (!self->WaitReply(sent, timeoutMs)) {
        w->queue->AbandonSent(sent);
        return 0;
    }
    done = sent->handled;
    return sent->result;
}

} // namespace win

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == HWND_BROADCAST) {
        for (auto& w : LocalTopLevel())
            w->queue->Post(MakeMsg(w->hwnd, msg, wParam, lParam), w.get());
        win::PostToOtherProcesses(msg, wParam, lParam);
        return TRUE;
    }
    if (auto w = win::Lookup(hwnd))
        return w->queue->Post(MakeMsg(hwnd, msg, wParam, lParam), w.get()) ? TRUE : FALSE;
    if (auto r = win::WindowTable::Instance().GetRemote(hwnd))
        return win::PostRemote(*r, msg, wParam, lParam);
    return FALSE;
}

BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto q = win::MessageQueue::ForThread(threadId);
    return q && q->Post(MakeMsg(nullptr, msg, wParam, lParam), nullptr) ? TRUE : FALSE;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    SendMessageTimeout(hwnd, msg, wParam, lParam, 0, 0xFFFFFFFFu, &result);
    return static_cast<LRESULT>(result);
}

LRESULT SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags,
                           UINT timeoutMs, DWORD_PTR* result)
{
    long timeout = timeoutMs == 0xFFFFFFFFu ? -1 : static_cast<long>(timeoutMs);
    bool ok = false;
    LRESULT r = 0;
    if (hwnd == HWND_BROADCAST) {
        for (auto& w : LocalTopLevel())
            win::SendLocal(w, msg, wParam, lParam, timeout, nullptr, nullptr);
        ok = true;
    } else if (auto w = win::Lookup(hwnd)) {
        r = win::SendLocal(w, msg, wParam, lParam, timeout, nullptr, &ok);
    } else if (auto remote = win::WindowTable::Instance().GetRemote(hwnd)) {
        // Never wait for another process without limit.
        long limit = timeout < 0 ? kRemoteSendTimeoutMs : timeout;
        r = win::SendRemote(*remote, msg, wParam, lParam, limit, &ok, (flags & SMTO_DELIVERLATE) != 0);
    }
    if (result)
        *result = static_cast<DWORD_PTR>(ok ? r : 0);
    return ok ? TRUE : FALSE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!msg)
        return FALSE;
    if (!win::MessageQueue::Current()->Peek(msg, hwnd, filterMin, filterMax, removeFlags))
        return FALSE;
    if (removeFlags & PM_REMOVE)
        Taken(*msg);
    return TRUE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (!msg || (hwnd && !win::Lookup(hwnd)))
        return -1;
    CheckNoLockHeldForLoop("GetMessage");
    win::MessageQueue::Current()->Get(msg, hwnd, filterMin, filterMax);
    Taken(*msg);
    return msg->message == WM_QUIT ? 0 : 1;
}

BOOL TranslateMessage(const MSG*)
{
    // The display back-ends post WM_CHAR themselves; there is nothing to translate.
    return FALSE;
}

DWORD GetMessageTime()
{
    return t_dispatchDepth > 0 ? t_messageTime : GetTickCount();
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        // Only a live timer's own procedure is called; a forged lParam is never jumped to.
        auto w = win::Lookup(msg->hwnd);
        auto queue = w ? w->queue : (msg->hwnd ? nullptr : win::MessageQueue::Current());
        TIMERPROC proc = queue ? queue->TimerProc(msg->hwnd, msg->wParam) : nullptr;
        if (proc && reinterpret_cast<LPARAM>(proc) == msg->lParam)
            proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    auto w = win::Lookup(msg->hwnd);
    if (!w)
        return 0;
    const DispatchScope scope(msg->time);
    const win::ServingScope serving(nullptr);
    return w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode)
{
    win::MessageQueue::Current()->PostQuit(exitCode);
}

void SetMessagePump(std::function<void()> pump, unsigned periodMs)
{
    win::MessageQueue::Current()->SetPump(std::move(pump), periodMs);
}

BOOL WaitMessage()
{
    CheckNoLockHeldForLoop("WaitMessage");
    win::MessageQueue::Current()->WaitForInput();
    return TRUE;
}
