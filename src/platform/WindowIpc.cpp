// The window layer's side of the inter-process transport: registering top-level windows, and
// FindWindow, PostMessage, HWND_BROADCAST, SendMessage(WM_COPYDATA) and RegisterWindowMessage
// across processes. What arrives from another process is handed to the window's own thread.
#include "platform/Window.h"

#include "platform/Text.h"
#include "platform/WindowInternal.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <cstdio>
#include <unistd.h>

namespace {

// A window of another process that leaves a WM_COPYDATA sent with SMTO_DELIVERLATE unanswered this
// long (or the sender's time-out, when longer) is stalled: messages to it fail at once until it
// answers. A sender with a shorter time-out (the window's own thread waits a frame at most) goes on
// meanwhile, and what it sends to that window waits behind the late answer.
constexpr DWORD kStalledAfterMs = 1000;

std::uint32_t OwnPid()
{
    return static_cast<std::uint32_t>(getpid());
}

// Class names and titles compare without regard to ASCII case; a null one matches any.
bool Matches(const std::u16string& have, LPCTSTR want)
{
    return !want || u16iequal(have, want);
}

// A sender's endpoint is looked up among the registered windows once, then kept: a reply posted
// to every request would otherwise scan the runtime folder each time.
std::optional<ipc::Endpoint> EndpointOf(const win::RemoteWindow& r)
{
    if (r.resolved)
        return r.endpoint;
    {
        std::lock_guard lock(r.lookupMutex);
        if (r.lookedUp)
            return r.lookedUp;
    }
    for (auto& ep : ipc::List())
        if (ep.pid == r.pid && ep.windowId == r.windowId) {
            std::lock_guard lock(r.lookupMutex);
            r.lookedUp = ep;
            return ep;
        }
    return std::nullopt;
}

// A received WM_COPYDATA: the bytes and the record pointing at them, alive until the window's
// thread is done even if the listener stops waiting.
struct CopyData {
    std::vector<std::uint8_t> bytes;
    COPYDATASTRUCT cds{};
};

// Messages whose lParam is a pointer (or a procedure) in the sender's address space: posted from
// another process they would make the window read or call an arbitrary address here.
bool CarriesPointer(UINT msg)
{
    return msg == WM_CREATE || msg == WM_SETTEXT || msg == WM_SETTINGCHANGE || msg == WM_COPYDATA ||
           msg == WM_TIMER || msg == WM_DEVICECHANGE;
}

std::atomic<ForeignPostFilter> g_foreignPostFilter{nullptr};

LRESULT Deliver(HWND hwnd, ipc::Incoming& in)
{
    if (in.kind == ipc::Incoming::Kind::Post) {
        const ForeignPostFilter filter = g_foreignPostFilter.load();
        if (CarriesPointer(in.message) || (filter && !filter(hwnd, in.message, in.wParam, in.lParam))) {
            std::fprintf(stderr, "ipc: refused a post of message 0x%X from pid %u: it carries a pointer\n",
                         in.message, in.senderPid);
            return 0;
        }
        PostMessage(hwnd, in.message, in.wParam, in.lParam);
        return 0;
    }
    auto w = win::Lookup(hwnd);
    if (!w)
        return 0;
    // wParam names the sending window in its own process; make it a handle valid here.
    HWND sender = nullptr;
    if (in.wParam != 0) {
        sender = in.senderPid == OwnPid()
                     ? reinterpret_cast<HWND>(in.wParam)
                     : win::WindowTable::Instance().AddRemote(in.senderPid, in.wParam, nullptr);
    }
    auto payload = std::make_shared<CopyData>();
    payload->bytes = std::move(in.data);
    payload->cds.dwData = in.dwData;
    payload->cds.cbData = static_cast<DWORD>(payload->bytes.size());
    payload->cds.lpData = payload->bytes.empty() ? nullptr : payload->bytes.data();
    // Handed to the window's thread as a sent message, answered the moment its window procedure
    // returns. The listener does not wait for it: while the window's thread is inside one request
    // (a message box waiting for the driver), the requests of other programs reach it as well, and
    // the box's loop serves them, as it serves any message sent to the window. A request whose
    // sender gave up before the window's thread took it is withdrawn, never carried out afterwards.
    auto sent = std::make_shared<win::SentMessage>();
    sent->hwnd = w->hwnd;
    sent->message = WM_COPYDATA;
    sent->wParam = reinterpret_cast<WPARAM>(sender);
    sent->lParam = reinterpret_cast<LPARAM>(&payload->cds);
    sent->sender = win::MessageQueue::Current();
    sent->keepAlive = payload;
    sent->onHandled = in.answer;
    auto queue = w->queue;
    if (!queue->EnqueueSent(sent, w.get()))
        return 0;
    in.answerLater = true;
    // Holds the request only while it waits or is served: its bytes go as soon as it has been
    // answered or withdrawn, though the connection stays open. One already being served is only
    // marked: its handler (a box waiting for the driver) sees that nobody waits for its answer.
    in.senderGone = [queue, weak = std::weak_ptr<win::SentMessage>(sent)] {
        const auto waiting = weak.lock();
        if (waiting && queue->AbandonSent(waiting))
            std::fprintf(stderr, "ipc: a request of message 0x%X withdrawn: its sender gave up before it was served\n",
                         waiting->message);
    };
    return 0;
}

} // namespace

void SetForeignPostFilter(ForeignPostFilter filter)
{
    g_foreignPostFilter.store(filter);
}

namespace win {

void RegisterWithOtherProcesses(WindowObject& w)
{
    if (w.className.empty())
        return;
    HWND hwnd = w.hwnd;
    w.listener = ipc::Register(w.className, w.title,
                               static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(hwnd)),
                               [hwnd](ipc::Incoming& in) { return Deliver(hwnd, in); });
}

// A message to another program's window failed: when the window is gone (not registered, or its
// files removed as nobody listens there any more) its handle goes stale, held or not.
void ForgetIfGone(const RemoteWindow& r, const std::optional<ipc::Endpoint>& ep)
{
    if (ep && ::access(ep->socketPath.c_str(), F_OK) == 0)
        return; // there, only slow to answer
    if (WindowTable::Instance().RemoveRemote(r.pid, r.windowId))
        std::fprintf(stderr, "ipc: window %llx of pid %u is gone; its handle is released\n",
                     static_cast<unsigned long long>(r.windowId), r.pid);
}

BOOL PostRemote(const RemoteWindow& r, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto ep = EndpointOf(r);
    if (ep && ipc::Post(*ep, msg, wParam, lParam))
        return TRUE;
    ForgetIfGone(r, ep);
    return FALSE;
}

LRESULT SendRemote(const RemoteWindow& r, UINT msg, WPARAM wParam, LPARAM lParam, long timeoutMs,
                   bool* ok, bool deliverLate)
{
    *ok = false;
    auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (msg != WM_COPYDATA || !cds)
        return 0;
    auto ep = EndpointOf(r);
    const LRESULT result = ep ? ipc::SendCopyData(*ep, static_cast<std::uint64_t>(wParam), cds->dwData, cds->lpData,
                                                  cds->cbData, static_cast<DWORD>(timeoutMs), ok,
                                                  deliverLate ? kStalledAfterMs : 0)
                              : 0;
    if (!*ok)
        ForgetIfGone(r, ep);
    return result;
}

void PostToOtherProcesses(UINT msg, WPARAM wParam, LPARAM lParam)
{
    for (auto& ep : ipc::List())
        if (ep.pid != OwnPid())
            ipc::Post(ep, msg, wParam, lParam);
}

HWND FindInOtherProcesses(LPCTSTR className, LPCTSTR title)
{
    // A look-up that found nothing holds until a window is registered in the runtime folder: the
    // debug log looks for its console at every line, and listing the folder costs a few dozen
    // system calls. The stamp is taken before the folder is read, so a window registered meanwhile
    // moves it on. Never destroyed: a thread may log while the program ends.
    static std::mutex& missesMutex = *new std::mutex;
    static std::map<std::u16string, std::uint64_t>& misses = *new std::map<std::u16string, std::uint64_t>;
    std::u16string key;
    key += className ? u'c' : u'-';
    key += className ? className : u"";
    key += u'\0';
    key += title ? u't' : u'-';
    key += title ? title : u"";
    const std::uint64_t stamp = ipc::RegistrationStamp();
    {
        std::lock_guard<std::mutex> lock(missesMutex);
        const auto miss = misses.find(key);
        if (miss != misses.end() && miss->second == stamp)
            return nullptr;
    }
    for (auto& ep : ipc::List())
        if (ep.pid != OwnPid() && Matches(ep.className, className) && Matches(ep.title, title) &&
            ipc::Answers(ep))
            return WindowTable::Instance().AddRemote(ep.pid, ep.windowId, &ep);
    std::lock_guard<std::mutex> lock(missesMutex);
    if (misses.size() > 64)
        misses.clear();
    misses[key] = stamp;
    return nullptr;
}

} // namespace win

BOOL HoldSenderWindow(HWND hwnd, BOOL hold)
{
    return win::WindowTable::Instance().Hold(hwnd, hold != FALSE) ? TRUE : FALSE;
}

BOOL IsWindowRegisteredForOtherProcesses(HWND hwnd)
{
    auto w = win::Lookup(hwnd);
    return w && w->listener ? TRUE : FALSE;
}

UINT RegisterWindowMessage(LPCTSTR name)
{
    if (!name || !*name)
        return 0;
    return ipc::RegisterMessageName(name);
}
