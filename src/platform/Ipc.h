#pragma once
// Inter-process transport behind FindWindow, PostMessage, HWND_BROADCAST and
// SendMessage(WM_COPYDATA) for windows of other processes.
//
// Every window another process may find is registered, by class and title, in a per-user runtime
// folder (mode 0700) as a Unix domain socket. The folder is $NAV_RUNTIME_DIR when set (tests and
// several instances isolate themselves this way), else $XDG_RUNTIME_DIR/navigator, else
// /tmp/navigator-<uid>. The window layer (Window.h) uses this; other code does not.

#include "platform/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ipc {

// Created with mode 0700 when missing; empty (logged) when it belongs to another user or others may
// write to it.
std::string RuntimeDir();

// A stamp that stays the same while no window has been registered in the runtime folder since the
// stamp was last taken (a window's description is renamed into the folder as its last step): a
// look-up of the folder that found nothing still holds while the stamp does. Every call gives a
// new stamp where the folder cannot be watched.
std::uint64_t RegistrationStamp();

// A window registered by some process.
struct Endpoint {
    std::string socketPath;
    std::u16string className;
    std::u16string title;
    std::uint32_t pid = 0;
    std::uint64_t windowId = 0; // the registering process's own handle value
};

// What arrives at a registered window from another process.
struct Incoming {
    enum class Kind { Post, CopyData } kind = Kind::Post;
    UINT message = 0;
    WPARAM wParam = 0; // for CopyData: the sender's window id (its HWND in that process)
    LPARAM lParam = 0;
    ULONG_PTR dwData = 0;        // CopyData only
    std::vector<std::uint8_t> data; // CopyData only
    std::uint32_t senderPid = 0;
    // CopyData only: sends a result to the waiting sender at once, from any thread, so that it
    // need not wait for the handler to return. Only the first result counts (the handler's return
    // value is then not sent). Without answerLater a call after the handler returned does nothing.
    std::function<void(LRESULT)> answer;
    // CopyData only, set by the handler: the request was handed on and answer is called later
    // (from any thread); the listener goes on serving the other connections meanwhile. Should the
    // sender give up first (its connection closes before the answer), senderGone is called on the
    // listener's thread: a request not yet started is then withdrawn, never carried out after the
    // sender was told nothing was done.
    bool answerLater = false;
    std::function<void()> senderGone;
};

// Called on the listener's own thread, which has no further use for what arrived (the handler may
// take the payload). For CopyData the returned value is the result the sender receives unless the
// handler answered earlier or answers later (answerLater); for Post it is ignored. The window layer
// hands a CopyData to the window's UI thread and answers as soon as the window procedure returns,
// without holding up the requests of other senders meanwhile (a message box the window shows in
// one request's handler serves the others in its own loop).
using Handler = std::function<LRESULT(Incoming&)>;

// What one window's listener keeps open. Connections are never refused: when maxConnections are
// open, the one idle the longest is closed for a new one; one idle (no frame in progress) for
// idleMs is closed. A sender whose kept connection was closed reconnects by itself.
struct ListenerLimits {
    std::size_t maxConnections = 256;
    int idleMs = 30000;
};
ListenerLimits GetListenerLimits();
// For tests; applies to every listener from its next look at its connections.
void SetListenerLimits(const ListenerLimits& limits);

// One listening socket and its thread; calls to the handler come one at a time (a request answered
// later leaves the handler at once).
class Listener {
public:
    // Removes the window's files, then waits for a handler call in progress to return: a handler
    // that waits for the destroying thread must bound that wait.
    virtual ~Listener() = default;
};

// Registers a window under class and title; null on failure (logged to standard error).
std::unique_ptr<Listener> Register(const std::u16string& className, const std::u16string& title,
                                   std::uint64_t windowId, Handler handler);

// Every live registered window of every process; sockets of dead processes are removed.
std::vector<Endpoint> List();
// The first window matching class and/or title (an empty optional argument matches any) that
// answers (Answers).
std::optional<Endpoint> Find(const std::u16string* className, const std::u16string* title);
// True when the window's socket accepts a connection from its own registering process; a socket
// nobody listens on has its files removed. A live but unrelated process under a stale entry's
// pid thus never hides the real window.
bool Answers(const Endpoint& ep);

// Never waits on the receiver: false at once when its connection has no room (a window that does
// not read its posts), as on the device.
bool Post(const Endpoint& to, UINT message, WPARAM wParam, LPARAM lParam);
// Copies the payload, waits for the receiver's result at most timeoutMs; 0 when the peer is dead,
// refuses or does not answer in time (ok, when given, tells which). Given up, a message not yet
// taken by the receiver is withdrawn there. With lateMs, one not answered in time is still
// delivered instead: its answer is awaited apart, and the copy data with lateMs sent to that window
// meanwhile wait behind it (0 at once; they go out in order as the answers come). A window that
// leaves one unanswered for lateMs (at least timeoutMs) is stalled: what waited is dropped and every
// copy data to it gives 0 at once until its late answer comes or its connection closes.
LRESULT SendCopyData(const Endpoint& to, std::uint64_t senderWindowId, ULONG_PTR dwData,
                     const void* data, DWORD size, DWORD timeoutMs, bool* ok = nullptr,
                     DWORD lateMs = 0);
// True while a copy data to the window waits for its late answer (SendCopyData with lateMs then
// gives 0 at once); *stalled (when given) tells whether the window stalled.
bool AwaitsLateAnswer(const Endpoint& to, bool* stalled = nullptr);

// The same name gives the same number (0xC000..0xFFFF) in every process of the user.
UINT RegisterMessageName(const std::u16string& name);

} // namespace ipc
