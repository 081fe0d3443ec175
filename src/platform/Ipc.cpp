#include "platform/Ipc.h"

#include "platform/HostFile.h"
#include "platform/IpcFrame.h"
#include "platform/IpcFrameReader.h"
#include "platform/IpcMessageNames.h"
#include "platform/Text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include <dirent.h>
#include <malloc.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Each registered window is two files in the runtime folder:
//   w<pid>-<window id in hex>.sock   the listening Unix domain socket (stream)
//   w<pid>-<window id in hex>.win    a Window frame (IpcFrame.h) holding class and title in UTF-16
// The description sits beside the socket because a socket path is limited to 107 bytes, too short
// for a class and a Korean title.
//
// A connection carries any number of frames, one after another: a Post frame, or a CopyData frame
// answered by one Result frame before the next frame is written. A sending process keeps two
// connections open per window it talks to: one for posts (shared by all its threads, so its posts
// arrive in posting order) and one for copy data (a thread that finds it busy with another
// thread's copy data uses a connection of its own for that one message). A failed or timed-out
// exchange closes the connection (or hands it to LateAnswers, for copy data delivered late), so a
// late answer is never taken for the next one.
//
// The receiver's listener thread waits on all its connections at once (epoll) and reads whatever
// each has without blocking into a buffer of its own (IpcFrameReader), handing each whole frame to
// the handler: a sender that stalls in the middle of a frame delays only itself, and is dropped
// when its frame is not whole within kReadRequestMs. No connection is ever refused: at the limit
// the one idle the longest is closed, and idle ones are closed after a while (ListenerLimits). An
// idle connection is closed without losing a frame on its way: reading is shut first (the sender's
// next write fails with EPIPE, and it reconnects), then what had already arrived is served.

namespace ipc {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kReadRequestMs = 2000; // a sender must deliver a frame it has begun within this
// Copy data that wait behind one whose answer is late, per window: beyond either bound the oldest
// is dropped (logged).
constexpr std::size_t kMaxLateFrames = 256;
constexpr std::size_t kMaxLateBytes = 1u << 20;
// A sender reads each result before it sends its next frame, so a result always finds room in
// the connection at once; one that finds it full comes from a peer that sends without reading
// (it would make the listener wait): the result is not waited for and the connection is closed.
constexpr int kWriteResultMs = 0;
// Bytes one listener holds for frames still arriving, over all its connections: beyond this the
// connection whose frame started first is dropped. A large request that would take the bytes of
// those frames and of the requests handed to the window and not yet served past it is refused
// (answered 0). So many senders of large frames, slow or quick, cannot take the receiver's memory.
constexpr std::size_t kMaxHeldBytes = 32u << 20;
// A request this large is refused when it would pass kMaxHeldBytes; smaller ones (every ordinary
// request) are always served.
constexpr std::size_t kLargeRequestBytes = 64u << 10;

std::mutex g_limitsMutex;
ListenerLimits g_limits;

ListenerLimits CurrentLimits() {
    std::lock_guard<std::mutex> lock(g_limitsMutex);
    return g_limits;
}
// Send buffer asked for a connection that carries posts: room for thousands of posts to a window
// whose listener is busy (the kernel may grant less), as many as a backlog of one connection per
// post used to hold.
constexpr int kPostBufferBytes = 2 << 20;

void Log(const char* fmt, ...) {
    char line[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(line, sizeof line, fmt, args);
    va_end(args);
    std::fprintf(stderr, "ipc: %s\n", line);
}

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : m_fd(other.release()) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    int get() const { return m_fd; }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

int RemainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

// Waits for fd to become ready for events before the deadline.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, RemainingMs(deadline));
        if (r > 0) return true;
        if (r == 0) return false;
        if (errno != EINTR) return false;
    }
}

// On failure *error (when given) holds the reason (ETIMEDOUT when out of time) and *written how
// much went out before it.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, Clock::time_point deadline,
              int* error = nullptr, std::size_t* written = nullptr) {
    if (written) *written = 0;
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            data += n;
            size -= static_cast<std::size_t>(n);
            if (written) *written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitFor(fd, POLLOUT, deadline)) {
                if (error) *error = ETIMEDOUT;
                return false;
            }
            continue;
        }
        if (error) *error = n < 0 ? errno : EIO;
        return false;
    }
    return true;
}

// Reads exactly size bytes. Returns the number read (less than size on end, error or time-out).
std::size_t ReadAll(int fd, std::uint8_t* data, std::size_t size, Clock::time_point deadline,
                    bool* timedOut = nullptr, int* error = nullptr) {
    std::size_t got = 0;
    if (timedOut) *timedOut = false;
    if (error) *error = 0;
    while (got < size) {
        const ssize_t n = ::recv(fd, data + got, size - got, MSG_DONTWAIT);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
            continue;
        }
        if (n == 0) break;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitFor(fd, POLLIN, deadline)) {
                if (timedOut) *timedOut = true;
                break;
            }
            continue;
        }
        if (error) *error = errno;
        break;
    }
    return got;
}

bool ProcessAlive(std::uint32_t pid) {
    if (pid == 0 || pid > 0x7FFFFFFF) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::string BaseName(std::uint32_t pid, std::uint64_t windowId) {
    char name[64];
    std::snprintf(name, sizeof name, "w%u-%llx", pid, static_cast<unsigned long long>(windowId));
    return name;
}

// Parses "w<pid>-<hex>" (the name without extension).
bool ParseBaseName(const std::string& base, std::uint32_t& pid, std::uint64_t& windowId) {
    unsigned pidValue = 0;
    unsigned long long id = 0;
    int used = 0;
    if (std::sscanf(base.c_str(), "w%u-%llx%n", &pidValue, &id, &used) != 2) return false;
    if (static_cast<std::size_t>(used) != base.size()) return false;
    pid = pidValue;
    windowId = id;
    return true;
}

bool EndsWith(const std::string& s, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

std::string InfoPathOf(const std::string& socketPath) {
    if (EndsWith(socketPath, ".sock")) return socketPath.substr(0, socketPath.size() - 5) + ".win";
    return socketPath + ".win";
}

void RemoveWindowFiles(const std::string& socketPath) {
    ::unlink(InfoPathOf(socketPath).c_str());
    ::unlink(socketPath.c_str());
}

bool FillAddress(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Class names, titles and message names compare without regard to the case of ASCII letters, as
// the device compared them (u16iequal); this folds a message name for the lookup cache.
char16_t FoldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

// ---- Listener ----

class SocketListener final : public Listener {
public:
    // Takes ownership of the three descriptors.
    SocketListener(int listenFd, int wakeRead, int wakeWrite, std::string socketPath, Handler handler)
        : m_listen(listenFd), m_wakeRead(wakeRead), m_wakeWrite(wakeWrite),
          m_socketPath(std::move(socketPath)), m_handler(std::move(handler)) {
        m_thread = std::thread([this] { Run(); });
    }

    ~SocketListener() override {
        RemoveWindowFiles(m_socketPath);
        const char b = 1;
        while (::write(m_wakeWrite.get(), &b, 1) < 0 && errno == EINTR) {
        }
        if (m_thread.joinable()) m_thread.join();
    }

private:
    class Reply;
    struct Connection {
        Fd fd;
        std::uint32_t peerPid = 0;
        // A request handed on and not answered yet (answerLater), its size, and what to call
        // should its sender give up first.
        std::shared_ptr<Reply> pending;
        std::size_t pendingBytes = 0;
        std::function<void()> senderGone;
        // The sender wrote a request before it had the answer to its last one: nothing more is
        // read, and the connection closes once that answer is written.
        bool refused = false;
        IpcFrameReader reader;
        Clock::time_point lastActivity; // accepted, or the last frame taken whole
        Clock::time_point frameStart;   // the first byte of the frame in progress arrived
    };
    using Connections = std::map<int, Connection>; // by descriptor

    void Run() {
        Fd ep(::epoll_create1(EPOLL_CLOEXEC));
        if (ep.get() < 0) {
            Log("listener epoll failed: %s", std::strerror(errno));
            return;
        }
        m_epoll = ep.get();
        Watch(m_wakeRead.get(), EPOLL_CTL_ADD, EPOLLIN);
        Watch(m_listen.get(), EPOLL_CTL_ADD, EPOLLIN);
        Connections conns;
        m_conns = &conns;
        bool acceptPaused = false;
        Clock::time_point acceptAgain;
        epoll_event events[64];
        for (;;) {
            const int n = ::epoll_wait(m_epoll, events, 64, NextDeadlineMs(conns, acceptPaused, acceptAgain));
            if (n < 0 && errno != EINTR) {
                Log("listener epoll failed: %s", std::strerror(errno));
                return;
            }
            for (int i = 0; i < n; ++i) {
                const int fd = events[i].data.fd;
                if (fd == m_wakeRead.get()) return;
                if (fd == m_listen.get()) {
                    if (!AcceptAll(conns)) {
                        // Out of descriptors with nothing to drop: try again shortly rather than spin.
                        Watch(m_listen.get(), EPOLL_CTL_MOD, 0);
                        acceptPaused = true;
                        acceptAgain = Clock::now() + std::chrono::milliseconds(100);
                    }
                    continue;
                }
                auto it = conns.find(fd);
                if (it != conns.end() && !ReadAndServe(it->second)) Close(conns, it);
            }
            LimitHeldBytes(conns);
            const auto now = Clock::now();
            if (m_trimPending && now >= m_trimAt) {
                // A while after the last large frame: the pages their blocks took go back.
                ::malloc_trim(0);
                m_trimPending = false;
            }
            if (acceptPaused && now >= acceptAgain) {
                Watch(m_listen.get(), EPOLL_CTL_MOD, EPOLLIN);
                acceptPaused = false;
            }
            Expire(conns, now);
        }
    }

    void Watch(int fd, int op, std::uint32_t events) {
        epoll_event ev{};
        ev.events = events;
        ev.data.fd = fd;
        ::epoll_ctl(m_epoll, op, fd, &ev);
    }

    void Close(Connections& conns, Connections::iterator it) {
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, it->first, nullptr);
        ForgetPending(it->second);
        conns.erase(it);
    }

    // A connection closed (its sender gone, or closed here) while its request waits for its answer:
    // the request is withdrawn when it has not started, and its answer, should it come, goes
    // nowhere. An answered one is only forgotten.
    static void ForgetPending(Connection& c) {
        if (!c.pending) return;
        if (!c.pending->Sent() && c.senderGone) c.senderGone();
        c.pending->Abandon();
        c.pending.reset();
        c.pendingBytes = 0;
        c.senderGone = nullptr;
    }

    // True while the connection's request waits for its answer: it is neither idle nor dropped.
    static bool Awaiting(const Connection& c) { return c.pending && !c.pending->Sent(); }

    // Milliseconds until the next connection must be looked at (a frame or idle time running out).
    int NextDeadlineMs(const Connections& conns, bool acceptPaused, Clock::time_point acceptAgain) const {
        const ListenerLimits limits = CurrentLimits();
        Clock::time_point next = Clock::time_point::max();
        if (acceptPaused) next = acceptAgain;
        if (m_trimPending) next = std::min(next, m_trimAt);
        for (const auto& [fd, c] : conns) {
            if (!c.reader.Partial() && Awaiting(c)) continue;
            const auto due = c.reader.Partial() ? c.frameStart + std::chrono::milliseconds(kReadRequestMs)
                                                : c.lastActivity + std::chrono::milliseconds(limits.idleMs);
            next = std::min(next, due);
        }
        if (next == Clock::time_point::max()) return -1;
        return RemainingMs(next) + 1;
    }

    // Accepts every waiting connection; when the limit is reached the connection idle the longest
    // makes room. False when no descriptor can be had and none can be freed.
    bool AcceptAll(Connections& conns) {
        for (;;) {
            if (conns.size() >= CurrentLimits().maxConnections && !DropOldest(conns, "limit reached")) return false;
            Fd fd(::accept4(m_listen.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
            if (fd.get() < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                if (errno == EMFILE || errno == ENFILE) {
                    if (DropOldest(conns, "out of descriptors")) continue;
                    Log("cannot accept on %s: %s", m_socketPath.c_str(), std::strerror(errno));
                    return false;
                }
                return true; // EAGAIN: all taken
            }
            Connection c;
            ucred cred{};
            socklen_t credLen = sizeof cred;
            if (::getsockopt(fd.get(), SOL_SOCKET, SO_PEERCRED, &cred, &credLen) == 0)
                c.peerPid = static_cast<std::uint32_t>(cred.pid);
            c.lastActivity = Clock::now();
            const int key = fd.get();
            c.fd = std::move(fd);
            conns.emplace(key, std::move(c));
            Watch(key, EPOLL_CTL_ADD, EPOLLIN);
        }
    }

    // Closes the connection idle the longest (else the one whose frame started first, which is
    // about to time out anyway). False when there is none.
    bool DropOldest(Connections& conns, const char* why) {
        auto victim = conns.end();
        for (auto it = conns.begin(); it != conns.end(); ++it) {
            if (Awaiting(it->second)) continue; // its sender waits for an answer on it
            if (victim == conns.end()) {
                victim = it;
                continue;
            }
            const Connection& a = it->second;
            const Connection& b = victim->second;
            const bool aIdle = !a.reader.Partial(), bIdle = !b.reader.Partial();
            if (aIdle != bIdle ? aIdle : (aIdle ? a.lastActivity < b.lastActivity : a.frameStart < b.frameStart))
                victim = it;
        }
        if (victim == conns.end()) return false;
        if (!m_warnedLimit) Log("%zu connections open to %s (%s); closing the oldest idle ones", conns.size(),
                                m_socketPath.c_str(), why);
        m_warnedLimit = true;
        if (!victim->second.reader.Partial()) {
            CloseIdle(conns, victim);
        } else {
            Close(conns, victim);
        }
        return true;
    }

    // Bytes held for frames still arriving and for requests handed on and not yet served.
    std::size_t HeldBytes() const {
        std::size_t held = 0;
        for (const auto& [fd, c] : *m_conns) held += c.reader.Held() + (Awaiting(c) ? c.pendingBytes : 0);
        return held;
    }

    // Frames still arriving are held to the cap by themselves: a large request handed on meanwhile
    // is refused when it would pass it (Serve), so that the whole stays within twice the cap.
    void LimitHeldBytes(Connections& conns) {
        std::size_t held = 0;
        for (const auto& [fd, c] : conns) held += c.reader.Held();
        while (held > kMaxHeldBytes) {
            auto oldest = conns.end();
            for (auto it = conns.begin(); it != conns.end(); ++it)
                if (it->second.reader.Partial() && (oldest == conns.end() || it->second.frameStart < oldest->second.frameStart))
                    oldest = it;
            if (oldest == conns.end()) return;
            Log("refused a frame from pid %u: %zu bytes held for frames still arriving", oldest->second.peerPid, held);
            held -= oldest->second.reader.Held();
            Close(conns, oldest);
        }
    }

    // Drops connections whose frame has not come whole in time, and closes idle ones.
    void Expire(Connections& conns, Clock::time_point now) {
        const ListenerLimits limits = CurrentLimits();
        for (auto it = conns.begin(); it != conns.end();) {
            auto next = std::next(it);
            Connection& c = it->second;
            if (c.reader.Partial() && now - c.frameStart >= std::chrono::milliseconds(kReadRequestMs)) {
                Log("refused a frame from pid %u: %s (not complete within %d ms)", c.peerPid,
                    IpcFrame::StatusText(IpcFrame::Status::Short), kReadRequestMs);
                Close(conns, it);
            } else if (!c.reader.Partial() && !Awaiting(c) &&
                       now - c.lastActivity >= std::chrono::milliseconds(limits.idleMs)) {
                CloseIdle(conns, it);
            }
            it = next;
        }
    }

    // Closes a connection on which no frame is in progress without losing one on its way: reading
    // is shut first (the sender's next write then fails, and it reconnects), what had already
    // arrived is still served, then the connection is closed.
    void CloseIdle(Connections& conns, Connections::iterator it) {
        Connection& c = it->second;
        ::shutdown(c.fd.get(), SHUT_RD);
        while (ReadAndServe(c, /*drain=*/true)) {
        }
        Close(conns, it);
    }

    // Reads what the connection has (one chunk, so that a busy sender does not starve the others)
    // and serves each whole frame. False when the connection is to be closed: the sender closed
    // it, sent something that is not a request, or gave up waiting for an answer. With drain,
    // also false once nothing more is there.
    bool ReadAndServe(Connection& c, bool drain = false) {
        if (c.refused) return false; // woken by the hang-up after the last answer
        ssize_t n;
        do {
            n = ::recv(c.fd.get(), m_chunk.data(), m_chunk.size(), MSG_DONTWAIT);
        } while (n < 0 && errno == EINTR);
        if (n < 0) return !drain && (errno == EAGAIN || errno == EWOULDBLOCK);
        if (n == 0) {
            if (c.reader.Partial())
                Log("refused a frame from pid %u: %s (closed in the middle of it)", c.peerPid,
                    IpcFrame::StatusText(IpcFrame::Status::Short));
            return false;
        }
        if (!c.reader.Partial()) c.frameStart = Clock::now();
        c.reader.Feed(m_chunk.data(), static_cast<std::size_t>(n));
        for (;;) {
            IpcFrame frame;
            switch (c.reader.Next(frame)) {
            case IpcFrameReader::Result::NeedMore:
                return true;
            case IpcFrameReader::Result::Refused:
                Log("refused a frame from pid %u: %s", c.peerPid, c.reader.Reason().c_str());
                return false;
            case IpcFrameReader::Result::Frame:
                c.lastActivity = Clock::now();
                if (frame.payload.size() >= kLargeFrameBytes) {
                    m_trimPending = true;
                    m_trimAt = c.lastActivity + std::chrono::milliseconds(kTrimAfterMs);
                }
                if (c.reader.Partial()) c.frameStart = c.lastActivity; // the next one has begun
                // A sender reads each answer before it writes its next request: a second one now
                // would make the first one's answer ambiguous, or lose it. It is refused, and the
                // connection closes once the first is answered (its answer is written first).
                if (frame.kind == IpcFrame::Kind::CopyData && c.pending && c.pending->CloseAfterAnswer()) {
                    Log("refused a request from pid %u: sent before the answer to its last one; "
                        "closing the connection once that is answered", c.peerPid);
                    c.refused = true;
                    c.reader = IpcFrameReader(); // nothing more of it is kept
                    Watch(c.fd.get(), EPOLL_CTL_MOD, 0); // only its hang-up wakes the listener
                    return true;
                }
                if (!Serve(c, frame)) return false;
                break;
            }
        }
    }

    // Hands one request to the handler; for CopyData writes the result, or keeps the reply for a
    // request answered later. False when the sender has gone (it gave up waiting for the answer).
    bool Serve(Connection& c, IpcFrame& frame) {
        Incoming in;
        in.kind = frame.kind == IpcFrame::Kind::CopyData ? Incoming::Kind::CopyData : Incoming::Kind::Post;
        in.message = frame.message;
        in.wParam = static_cast<WPARAM>(frame.wParam);
        in.lParam = static_cast<LPARAM>(frame.lParam);
        in.dwData = static_cast<ULONG_PTR>(frame.dwData);
        in.data = std::move(frame.payload);
        in.senderPid = c.peerPid;
        if (in.kind != Incoming::Kind::CopyData) {
            if (m_handler) m_handler(in);
            return true;
        }
        ForgetPending(c); // answered: a sender sends its next request only once it has had the last answer
        auto reply = std::make_shared<Reply>(c.fd.get(), in.message);
        const std::size_t bytes = in.data.size();
        if (bytes >= kLargeRequestBytes && HeldBytes() + bytes > kMaxHeldBytes) {
            Log("refused a request of %zu bytes from pid %u: %zu bytes held for requests not yet served", bytes,
                c.peerPid, HeldBytes());
            reply->Send(0);
            return reply->Delivered();
        }
        in.answer = [reply](LRESULT result) { reply->Send(result); };
        const LRESULT result = m_handler ? m_handler(in) : 0;
        if (in.answerLater) {
            if (reply->Open()) {
                c.pending = reply;
                c.pendingBytes = bytes;
                c.senderGone = std::move(in.senderGone);
                return true;
            }
            // No descriptor to answer on later: the request is withdrawn, and refused.
            if (in.senderGone) in.senderGone();
        }
        // Also closes the answer to later calls: after this the connection may be closed.
        reply->Send(result);
        // A sender that gave up has closed its end; nothing more will come from it.
        return reply->Delivered();
    }

    // The one Result frame of a CopyData exchange, written by whichever thread has the result
    // first: the listener waits (on the mutex) for a write in progress before it goes on. It keeps a
    // descriptor of its own, so that an answer given after the connection was closed here goes
    // nowhere rather than to whatever connection took the number since.
    class Reply {
    public:
        Reply(int fd, UINT message) : m_fd(::fcntl(fd, F_DUPFD_CLOEXEC, 0)), m_message(message) {}
        void Send(LRESULT result) {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_sent) return;
            m_sent = true;
            if (m_fd.get() < 0) return;
            IpcFrame frame;
            frame.kind = IpcFrame::Kind::Result;
            frame.message = m_message;
            frame.lParam = static_cast<std::int64_t>(result);
            const std::vector<std::uint8_t> bytes = frame.Encode();
            m_delivered = WriteAll(m_fd.get(), bytes.data(), bytes.size(),
                                   Clock::now() + std::chrono::milliseconds(kWriteResultMs));
            // The sender is told no more; the hang-up wakes the listener to close its side.
            if (m_closeAfter) ::shutdown(m_fd.get(), SHUT_RDWR);
            m_fd.reset(); // the connection is the listener's again (closing it closes it)
        }
        // The connection is to close once this is written; false when it already was (the next
        // request may then be served).
        bool CloseAfterAnswer() {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_sent) return false;
            m_closeAfter = true;
            return true;
        }
        // The connection went before the answer: any answer given later goes nowhere.
        void Abandon() {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_sent = true;
            m_fd.reset();
        }
        bool Delivered() {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_delivered;
        }
        bool Sent() {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_sent;
        }
        // The reply can still be written (its own descriptor was had).
        bool Open() {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_fd.get() >= 0;
        }

    private:
        std::mutex m_mutex;
        Fd m_fd;
        const UINT m_message;
        bool m_sent = false;
        bool m_delivered = false;
        bool m_closeAfter = false;
    };

    Fd m_listen;
    Fd m_wakeRead;
    Fd m_wakeWrite;
    std::string m_socketPath;
    Handler m_handler;
    int m_epoll = -1; // the listener thread's own
    Connections* m_conns = nullptr; // the listener thread's own
    std::vector<std::uint8_t> m_chunk = std::vector<std::uint8_t>(64 << 10); // one read of one connection
    // Large copy data comes in blocks of up to 1 MiB that live only while a request is served; the
    // C library keeps the pages of such blocks in this thread's heap once they are freed, so that a
    // storm of them would leave the process that much larger for good. A second after the last
    // large frame the heaps are trimmed (a quiet listener never trims).
    static constexpr std::size_t kLargeFrameBytes = 128u << 10;
    static constexpr int kTrimAfterMs = 1000;
    bool m_trimPending = false;
    Clock::time_point m_trimAt{};
    bool m_warnedLimit = false;
    std::thread m_thread;
};

// Connects to a registered window; removes its files when nobody listens there any more. With
// timeoutMs 0 it does not wait: a window whose process has not taken the connections already
// waiting (a full backlog) fails at once, without a log line (*busy is set).
int Connect(const Endpoint& to, int timeoutMs, bool* busy = nullptr) {
    if (busy) *busy = false;
    sockaddr_un addr;
    if (!FillAddress(to.socketPath, addr)) return -1;
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (timeoutMs == 0 ? SOCK_NONBLOCK : 0), 0));
    if (fd.get() < 0) return -1;
    // A Unix stream connect waits (for a full backlog) at most the send time-out.
    timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    if (timeoutMs > 0) ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    int r;
    do {
        r = ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    } while (r < 0 && errno == EINTR);
    if (r < 0) {
        const int err = errno;
        if (err == ECONNREFUSED || err == ENOENT) {
            Log("window %s is gone; removing it", to.socketPath.c_str());
            RemoveWindowFiles(to.socketPath);
        } else if (timeoutMs == 0 && err == EAGAIN) {
            if (busy) *busy = true;
        } else {
            Log("cannot reach %s: %s", to.socketPath.c_str(), std::strerror(err));
        }
        return -1;
    }
    return fd.release();
}

// The connections this process keeps open to other processes' windows, by socket path.
class Channels {
public:
    enum Use { ForPosts, ForCopyData };
    struct Channel {
        std::mutex mutex; // held for a whole exchange; guards fd and refused
        Fd fd;
        std::size_t refused = 0; // posts refused since the last one that went through
    };

    static Channels& Instance() {
        static std::once_flag once;
        std::call_once(once, [] {
            s_current.store(new Channels);
            // A child process must not write into its parent's connections: it starts with none
            // (the parent's stay open in the child until it exits or executes another program).
            ::pthread_atfork(nullptr, nullptr, [] { s_current.store(new Channels); });
        });
        return *s_current.load();
    }

    std::shared_ptr<Channel> Get(const std::string& socketPath, Use use) {
        const std::string key = (use == ForPosts ? "p" : "c") + socketPath;
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_channels.find(key);
        if (it != m_channels.end()) return it->second;
        DropClosed();
        return m_channels.emplace(key, std::make_shared<Channel>()).first->second;
    }

private:
    // Forgets connections whose window has gone (its listener closed them), so that windows that
    // come and go do not leave descriptors behind. Only channels nobody holds are looked at (a
    // reference is taken only under m_mutex): two connections in use at once for one window's
    // posts could reorder them.
    void DropClosed() {
        for (auto it = m_channels.begin(); it != m_channels.end();) {
            bool gone = false;
            // The channel's own lock, not only its count: the thread that last used it wrote its
            // descriptor under that lock, and is seen to have done so only through it.
            std::unique_lock<std::mutex> held(it->second->mutex, std::try_to_lock);
            if (held.owns_lock() && it->second.use_count() == 1) {
                pollfd p{it->second->fd.get(), POLLIN, 0};
                gone = p.fd < 0 || (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLIN)));
            }
            if (held.owns_lock()) held.unlock(); // before the channel (and its lock) may go
            it = gone ? m_channels.erase(it) : std::next(it);
        }
    }

    static inline std::atomic<Channels*> s_current{nullptr};
    std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<Channel>> m_channels;
};

// Copy data whose answer did not come within its sender's time, by window. The exchange is not
// closed (a request closed before the receiver took it would be withdrawn there): it stays open
// here, so the message still arrives, and a thread of this process reads the late answer. Copy data
// sent to that window meanwhile wait behind it and go out one at a time as the answers come, so a
// window that answers slowly loses nothing and gets its messages in order. A window that leaves
// one unanswered past its limit is stalled: what waits for it is dropped, and every copy data to it
// fails at once until its late answer comes (or its connection closes). No thread waits twice on
// the same stalled program.
class LateAnswers {
public:
    enum class Verdict { Free, Queued, Skipped };

    static LateAnswers& Instance() {
        static std::once_flag once;
        std::call_once(once, [] {
            s_current.store(new LateAnswers);
            // The thread does not live on in a child process; the child starts with nothing late.
            ::pthread_atfork(nullptr, nullptr, [] { s_current.store(new LateAnswers); });
        });
        return *s_current.load();
    }

    // Before a copy data is sent to the window: Free when nothing to it is late (the caller sends
    // it), Queued when it waits behind a late one (a copy is taken), Skipped when the window stalled.
    // With queue false the caller waits for its own answer (on a connection of its own) unless the
    // window stalled.
    Verdict Admit(const Endpoint& to, const std::vector<std::uint8_t>& bytes, int stallMs, bool queue) {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_late.find(to.socketPath);
        if (it == m_late.end()) return Verdict::Free;
        Late& late = it->second;
        if (late.stalled) {
            ++late.skipped;
            return Verdict::Skipped;
        }
        if (!queue) return Verdict::Free;
        while (!late.waiting.empty() &&
               (late.waiting.size() >= kMaxLateFrames || late.waitingBytes + bytes.size() > kMaxLateBytes)) {
            late.waitingBytes -= late.waiting.front().bytes.size();
            late.waiting.pop_front();
            if (late.dropped++ == 0) Log("copy data waiting for %s dropped: too many behind a late answer", to.socketPath.c_str());
        }
        late.waitingBytes += bytes.size();
        late.waiting.push_back({bytes, stallMs});
        return Verdict::Queued;
    }

    // The sender's time ran out before the answer: the connection is kept here. unsent is what of
    // the frame was not written yet; at stallAt the window counts as stalled.
    void HandOver(const Endpoint& to, Fd conn, std::vector<std::uint8_t> unsent, Clock::time_point stallAt) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_late.count(to.socketPath)) return; // another thread's is late already: this one is closed
            Late& late = m_late[to.socketPath];
            late.conn = std::move(conn);
            late.out = std::move(unsent);
            late.stallAt = stallAt;
            if (!m_thread) {
                m_thread = true;
                std::thread([this] { Run(); }).detach();
            }
        }
        Wake();
    }

    // True while a copy data to the window waits for its late answer; *stalled tells whether past
    // its limit.
    bool Pending(const std::string& socketPath, bool* stalled) {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_late.find(socketPath);
        if (stalled) *stalled = it != m_late.end() && it->second.stalled;
        return it != m_late.end();
    }

private:
    struct Waiting {
        std::vector<std::uint8_t> bytes;
        int stallMs;
    };
    struct Late {
        Fd conn;
        std::vector<std::uint8_t> out; // what of the frame in flight is still to be written
        std::uint8_t answer[IpcFrame::kHeaderSize] = {};
        std::size_t got = 0;
        Clock::time_point stallAt;
        bool stalled = false;
        std::deque<Waiting> waiting;
        std::size_t waitingBytes = 0;
        std::size_t dropped = 0;
        std::size_t skipped = 0;
    };

    LateAnswers() {
        int wake[2] = {-1, -1};
        if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0) {
            m_wakeRead.reset(wake[0]);
            m_wakeWrite.reset(wake[1]);
        }
    }

    void Wake() {
        const char b = 1;
        while (::write(m_wakeWrite.get(), &b, 1) < 0 && errno == EINTR) {
        }
    }

    void Run() {
        std::vector<pollfd> fds;
        std::vector<std::string> paths;
        for (;;) {
            fds.assign(1, pollfd{m_wakeRead.get(), POLLIN, 0});
            paths.assign(1, std::string());
            int timeoutMs = -1;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                for (const auto& [path, late] : m_late) {
                    fds.push_back(pollfd{late.conn.get(), static_cast<short>(POLLIN | (late.out.empty() ? 0 : POLLOUT)), 0});
                    paths.push_back(path);
                    if (!late.stalled) {
                        const int left = RemainingMs(late.stallAt) + 1;
                        timeoutMs = timeoutMs < 0 ? left : std::min(timeoutMs, left);
                    }
                }
            }
            if (::poll(fds.data(), fds.size(), timeoutMs) < 0 && errno != EINTR) {
                Log("late answers: poll failed: %s", std::strerror(errno));
                return;
            }
            char drain[64];
            while (::read(m_wakeRead.get(), drain, sizeof drain) > 0) {
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto now = Clock::now();
            for (std::size_t i = 1; i < fds.size(); ++i) {
                const auto it = m_late.find(paths[i]);
                if (it != m_late.end() && !Step(paths[i], it->second, fds[i].revents, now)) m_late.erase(it);
            }
        }
    }

    // Moves one late exchange on. False when it is over: answered with nothing behind it, or the
    // connection closed.
    bool Step(const std::string& path, Late& late, short revents, Clock::time_point now) {
        if (!late.out.empty() && (revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = ::send(late.conn.get(), late.out.data(), late.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                late.out.erase(late.out.begin(), late.out.begin() + n);
            } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                return Over(path, late, "its connection closed");
            }
        }
        if (revents & (POLLIN | POLLERR | POLLHUP)) {
            const ssize_t n = ::recv(late.conn.get(), late.answer + late.got, sizeof late.answer - late.got, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                return Over(path, late, "its connection closed");
            if (n > 0) late.got += static_cast<std::size_t>(n);
            if (late.got == sizeof late.answer) {
                IpcFrame reply;
                std::uint32_t payloadLen = 0;
                if (IpcFrame::DecodeHeader(late.answer, sizeof late.answer, reply, payloadLen) != IpcFrame::Status::Ok ||
                    reply.kind != IpcFrame::Kind::Result || payloadLen != 0)
                    return Over(path, late, "it answered with something else than a result");
                if (late.stalled)
                    Log("%s answers again; %zu copy data to it failed meanwhile", path.c_str(), late.skipped + late.dropped);
                late.stalled = false;
                late.skipped = late.dropped = 0;
                late.got = 0;
                if (late.waiting.empty()) return false;
                // The next one goes out on the same connection, now clear.
                late.out = std::move(late.waiting.front().bytes);
                late.stallAt = now + std::chrono::milliseconds(late.waiting.front().stallMs);
                late.waitingBytes -= late.out.size();
                late.waiting.pop_front();
                const ssize_t sent = ::send(late.conn.get(), late.out.data(), late.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                if (sent > 0) late.out.erase(late.out.begin(), late.out.begin() + sent);
                return true;
            }
        }
        if (!late.stalled && now >= late.stallAt) {
            late.stalled = true;
            late.dropped += late.waiting.size();
            Log("%s has not answered in time: copy data to it fail at once until it answers (%zu waiting dropped)",
                path.c_str(), late.waiting.size());
            late.waiting.clear();
            late.waitingBytes = 0;
        }
        return true;
    }

    static bool Over(const std::string& path, const Late& late, const char* why) {
        if (late.stalled || !late.waiting.empty())
            Log("late answer of %s: %s; %zu copy data to it not delivered", path.c_str(), why,
                late.skipped + late.dropped + late.waiting.size());
        return false;
    }

    static inline std::atomic<LateAnswers*> s_current{nullptr};
    std::mutex m_mutex;
    std::map<std::string, Late> m_late; // by socket path
    bool m_thread = false;
    Fd m_wakeRead;
    Fd m_wakeWrite;
};

// A write that failed because the other end was closed or stopped reading delivered no whole
// frame (a listener never serves part of one): on a connection kept from earlier that means the
// listener closed it (it was idle, or the window has gone), and a fresh connection tells whether
// the window still exists.
bool StaleConnection(bool reused, int error) {
    return reused && (error == EPIPE || error == ECONNRESET);
}

} // namespace

ListenerLimits GetListenerLimits() { return CurrentLimits(); }

bool AwaitsLateAnswer(const Endpoint& to, bool* stalled) { return LateAnswers::Instance().Pending(to.socketPath, stalled); }

void SetListenerLimits(const ListenerLimits& limits) {
    std::lock_guard<std::mutex> lock(g_limitsMutex);
    g_limits = limits;
    g_limits.maxConnections = std::max<std::size_t>(g_limits.maxConnections, 1);
    g_limits.idleMs = std::max(g_limits.idleMs, 1);
}

namespace {

// The runtime folder's name, as RuntimeDir makes it, without touching the folder.
std::string RuntimeDirName() {
    if (const char* env = std::getenv("NAV_RUNTIME_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) return std::string(xdg) + "/navigator";
    return "/tmp/navigator-" + std::to_string(::geteuid());
}

// Watches the runtime folder for entries created or renamed into it. One for the process: the
// folder may change name (tests point NAV_RUNTIME_DIR elsewhere), and it is watched anew then.
class RegistrationWatch {
public:
    // Never destroyed: a thread may look for a window (its log's console) while the program ends.
    static RegistrationWatch& Instance() {
        static RegistrationWatch* watch = new RegistrationWatch;
        return *watch;
    }

    std::uint64_t Stamp() {
        const std::string dir = RuntimeDirName();
        std::lock_guard<std::mutex> lock(m_mutex);
        if (dir != m_dir || m_fd < 0) {
            Watch(dir);
            return ++m_stamp;
        }
        alignas(inotify_event) char events[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, events, sizeof events);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno == EAGAIN) return m_stamp;
            if (n <= 0) {
                Stop();
                return ++m_stamp;
            }
            ++m_stamp;
            // The folder itself gone or moved, or events lost: watched anew on the next call.
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(events + at);
                if (e->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_Q_OVERFLOW)) {
                    Stop();
                    return m_stamp;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
    }

private:
    RegistrationWatch() = default;
    ~RegistrationWatch() { Stop(); }

    void Watch(const std::string& dir) {
        Stop();
        m_dir = dir;
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd < 0) return;
        if (::inotify_add_watch(m_fd, dir.c_str(), IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR) < 0)
            Stop();
    }

    void Stop() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

    std::mutex m_mutex;
    std::string m_dir;
    int m_fd = -1;
    std::uint64_t m_stamp = 0;
};

} // namespace

std::uint64_t RegistrationStamp() {
    return RegistrationWatch::Instance().Stamp();
}

std::string RuntimeDir() {
    std::string dir;
    if (const char* env = std::getenv("NAV_RUNTIME_DIR"); env && *env) {
        dir = env;
    } else if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) {
        dir = std::string(xdg) + "/navigator";
    } else {
        dir = "/tmp/navigator-" + std::to_string(::geteuid());
    }
    // Missing parents are created too (a test may point below a fresh temporary folder).
    for (std::size_t slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1))
        ::mkdir(dir.substr(0, slash).c_str(), 0700);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        Log("cannot create the runtime folder %s: %s", dir.c_str(), std::strerror(errno));
        return {};
    }
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        Log("the runtime folder %s is not a folder", dir.c_str());
        return {};
    }
    // Another user's folder (say one planted in /tmp) would let them read every payload.
    if (st.st_uid != ::geteuid()) {
        Log("the runtime folder %s belongs to another user; not using it", dir.c_str());
        return {};
    }
    // Others could plant sockets in a folder they may write to; one they may only read (a loose
    // umask) is tightened.
    if (st.st_mode & (S_IWGRP | S_IWOTH)) {
        Log("the runtime folder %s is writable by others; not using it", dir.c_str());
        return {};
    }
    if ((st.st_mode & 0777) != 0700) ::chmod(dir.c_str(), 0700);
    return dir;
}

std::unique_ptr<Listener> Register(const std::u16string& className, const std::u16string& title,
                                   std::uint64_t windowId, Handler handler) {
    const std::string dir = RuntimeDir();
    if (dir.empty()) return nullptr;
    const std::uint32_t pid = static_cast<std::uint32_t>(::getpid());
    const std::string base = dir + "/" + BaseName(pid, windowId);
    const std::string socketPath = base + ".sock";

    IpcFrame info;
    info.kind = IpcFrame::Kind::Window;
    info.wParam = windowId;
    info.dwData = pid;
    info.payload = IpcFrame::EncodeWindowInfo(className, title);
    if (info.payload.size() > IpcFrame::MaxPayload(IpcFrame::Kind::Window)) {
        Log("class and title too long to register");
        return nullptr;
    }

    sockaddr_un addr;
    if (!FillAddress(socketPath, addr)) {
        Log("socket path too long: %s", socketPath.c_str());
        return nullptr;
    }
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0) {
        Log("socket: %s", std::strerror(errno));
        return nullptr;
    }
    ::unlink(socketPath.c_str()); // left over by an earlier process with the same pid
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd.get(), SOMAXCONN) != 0) {
        Log("cannot listen on %s: %s", socketPath.c_str(), std::strerror(errno));
        ::unlink(socketPath.c_str());
        return nullptr;
    }
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC) != 0) {
        Log("pipe: %s", std::strerror(errno));
        ::unlink(socketPath.c_str());
        return nullptr;
    }
    // The description is written last, so that a window that can be found can be reached.
    const std::vector<std::uint8_t> infoBytes = info.Encode();
    if (const int err = ReplaceRuntimeFile(base + ".win",
                                        std::string_view(reinterpret_cast<const char*>(infoBytes.data()), infoBytes.size()),
                                        0600)) {
        Log("cannot write %s.win: %s", base.c_str(), std::strerror(err));
        ::unlink(socketPath.c_str());
        ::close(wake[0]);
        ::close(wake[1]);
        return nullptr;
    }
    return std::make_unique<SocketListener>(fd.release(), wake[0], wake[1], socketPath, std::move(handler));
}

std::vector<Endpoint> List() {
    std::vector<Endpoint> out;
    const std::string dir = RuntimeDir();
    if (dir.empty()) return out;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return out;
    std::vector<std::string> bases;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (EndsWith(name, ".win")) bases.push_back(name.substr(0, name.size() - 4));
    }
    ::closedir(d);

    for (const std::string& base : bases) {
        std::uint32_t pid = 0;
        std::uint64_t windowId = 0;
        if (!ParseBaseName(base, pid, windowId)) continue;
        const std::string socketPath = dir + "/" + base + ".sock";
        if (!ProcessAlive(pid)) {
            RemoveWindowFiles(socketPath);
            continue;
        }
        std::string bytes;
        // Read without blocking, and only the user's own regular file: a FIFO under the name would
        // otherwise hang every FindWindow and broadcast.
        if (const int err = ReadOwnRegularFile(dir + "/" + base + ".win", bytes,
                                               IpcFrame::kHeaderSize + IpcFrame::MaxPayload(IpcFrame::Kind::Window))) {
            if (err != ENOENT) Log("ignoring %s.win: %s", base.c_str(),
                                   err == EINVAL ? "not a regular file" : err == EPERM ? "another user's file" : std::strerror(err));
            continue;
        }
        IpcFrame frame;
        const IpcFrame::Status st =
            IpcFrame::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), frame);
        Endpoint ep;
        if (st != IpcFrame::Status::Ok || frame.kind != IpcFrame::Kind::Window || frame.wParam != windowId ||
            frame.dwData != pid || !IpcFrame::DecodeWindowInfo(frame.payload, ep.className, ep.title)) {
            Log("ignoring %s.win: %s", base.c_str(),
                st != IpcFrame::Status::Ok ? IpcFrame::StatusText(st) : "not a window description");
            continue;
        }
        ep.socketPath = socketPath;
        ep.pid = pid;
        ep.windowId = windowId;
        out.push_back(std::move(ep));
    }
    std::sort(out.begin(), out.end(), [](const Endpoint& a, const Endpoint& b) {
        return a.pid != b.pid ? a.pid < b.pid : a.windowId < b.windowId;
    });
    return out;
}

std::optional<Endpoint> Find(const std::u16string* className, const std::u16string* title) {
    for (Endpoint& ep : List()) {
        if (className && !u16iequal(*className, ep.className)) continue;
        if (title && !u16iequal(*title, ep.title)) continue;
        if (!Answers(ep)) continue; // a stale or foreign entry: the next match may be the real one
        return std::move(ep);
    }
    return std::nullopt;
}

bool Answers(const Endpoint& ep) {
    // Without waiting: a window whose process leaves its connections untaken is not answering (the
    // debug log looks for its console at every line).
    Fd fd(Connect(ep, 0)); // removes the files when nobody listens there
    if (fd.get() < 0) return false;
    ucred cred{};
    socklen_t credLen = sizeof cred;
    if (::getsockopt(fd.get(), SOL_SOCKET, SO_PEERCRED, &cred, &credLen) != 0 ||
        static_cast<std::uint32_t>(cred.pid) != ep.pid) {
        Log("%s is served by another process; skipped", ep.socketPath.c_str());
        return false;
    }
    return true; // closed without a word: the listener takes it for a probe
}

bool Post(const Endpoint& to, UINT message, WPARAM wParam, LPARAM lParam) {
    IpcFrame frame;
    frame.kind = IpcFrame::Kind::Post;
    frame.message = message;
    frame.wParam = wParam;
    frame.lParam = lParam;
    const std::vector<std::uint8_t> bytes = frame.Encode();

    const auto channel = Channels::Instance().Get(to.socketPath, Channels::ForPosts);
    std::lock_guard<std::mutex> lock(channel->mutex);
    // A post never waits on the receiver: one that finds no room (a window that stopped reading,
    // or one so far behind that thousands of posts wait for it) fails at once, as on the device. A
    // program that stops reading thus costs the poster nothing, however often it posts.
    const auto refuse = [&](const char* why) {
        if (channel->refused++ == 0) Log("posts to %s fail: %s", to.socketPath.c_str(), why);
        return false;
    };
    for (bool reused = channel->fd.get() >= 0;; reused = false) {
        if (!reused) {
            bool busy = false;
            channel->fd.reset(Connect(to, 0, &busy));
            if (channel->fd.get() < 0) return busy ? refuse("it takes no connection") : false;
            ::setsockopt(channel->fd.get(), SOL_SOCKET, SO_SNDBUF, &kPostBufferBytes, sizeof kPostBufferBytes);
        }
        int error = 0;
        std::size_t written = 0;
        if (WriteAll(channel->fd.get(), bytes.data(), bytes.size(), Clock::now(), &error, &written)) {
            if (channel->refused > 0)
                Log("posts to %s go through again (%zu refused)", to.socketPath.c_str(), channel->refused);
            channel->refused = 0;
            return true;
        }
        // No room for the frame: the connection is kept (nothing of the frame went out), so that
        // the posts already on their way stay ahead of the next ones.
        const bool clean = error == ETIMEDOUT && written == 0;
        if (clean) return refuse("it does not read them");
        channel->fd.reset();
        if (StaleConnection(reused, error)) continue;
        Log("post of message 0x%X to %s failed", message, to.socketPath.c_str());
        return false;
    }
}

LRESULT SendCopyData(const Endpoint& to, std::uint64_t senderWindowId, ULONG_PTR dwData, const void* data,
                     DWORD size, DWORD timeoutMs, bool* ok, DWORD lateMs) {
    if (ok) *ok = false;
    if (size > IpcFrame::kMaxPayload) {
        Log("copy data of %u bytes refused: over the cap of %u bytes", size, IpcFrame::kMaxPayload);
        return 0;
    }
    if (size > 0 && data == nullptr) return 0;
    const int timeout = static_cast<int>(std::min<DWORD>(std::max<DWORD>(timeoutMs, 1), 1u << 30));
    const bool deliverLate = lateMs > 0;
    const int stallMs = std::max(timeout, static_cast<int>(std::min<DWORD>(lateMs, 1u << 30)));
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::milliseconds(timeout);

    IpcFrame frame;
    frame.kind = IpcFrame::Kind::CopyData;
    frame.message = 0x004A; // WM_COPYDATA
    frame.wParam = senderWindowId;
    frame.dwData = dwData;
    const std::vector<std::uint8_t> bytes = frame.Encode(static_cast<const std::uint8_t*>(data), size);

    // To a window that stalled, or behind an answer that is late: the caller does not wait.
    if (LateAnswers::Instance().Admit(to, bytes, stallMs, deliverLate) != LateAnswers::Verdict::Free) return 0;
    // Out of time: delivered late (its answer awaited apart), else given up (the connection is
    // closed, so the receiver withdraws it when it has not taken it yet).
    const auto giveUp = [&](Fd& conn, std::size_t written) {
        if (!deliverLate) {
            conn.reset();
            return;
        }
        LateAnswers::Instance().HandOver(to, std::move(conn),
                                         std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(written), bytes.end()),
                                         start + std::chrono::milliseconds(stallMs));
    };

    // The kept connection when no other thread is using it, else one for this message alone.
    const auto channel = Channels::Instance().Get(to.socketPath, Channels::ForCopyData);
    std::unique_lock<std::mutex> lock(channel->mutex, std::try_to_lock);
    Fd own;
    Fd& conn = lock.owns_lock() ? channel->fd : own;
    std::uint8_t header[IpcFrame::kHeaderSize];
    for (bool reused = conn.get() >= 0;; reused = false) {
        // Without waiting: a window whose process leaves its connections untaken does not answer.
        if (!reused) conn.reset(Connect(to, 0));
        if (conn.get() < 0) return 0;
        int error = 0;
        std::size_t written = 0;
        if (!WriteAll(conn.get(), bytes.data(), bytes.size(), deadline, &error, &written)) {
            if (error == ETIMEDOUT) {
                Log("copy data to %s not delivered within %u ms", to.socketPath.c_str(), timeoutMs);
                giveUp(conn, written);
                return 0;
            }
            conn.reset();
            if (StaleConnection(reused, error)) continue;
            Log("copy data to %s not delivered: %s", to.socketPath.c_str(), std::strerror(error));
            return 0;
        }
        bool timedOut = false;
        WaitFor(conn.get(), POLLIN, deadline); // the answer cannot be there yet; spares a futile read
        const std::size_t got = ReadAll(conn.get(), header, sizeof header, deadline, &timedOut, &error);
        if (got == sizeof header) break;
        if (timedOut && got == 0) {
            // A late answer is never read as the next one's.
            Log("no answer from %s within %u ms", to.socketPath.c_str(), timeoutMs);
            giveUp(conn, bytes.size());
            return 0;
        }
        conn.reset(); // a late answer must not be read as the next one's
        // A reset with nothing answered: the listener closed the kept connection with the frame
        // still unread (the frame was never served), so it goes again on a fresh one.
        if (got == 0 && StaleConnection(reused, error)) continue;
        if (timedOut)
            Log("no answer from %s within %u ms", to.socketPath.c_str(), timeoutMs);
        else
            Log("%s closed without an answer", to.socketPath.c_str());
        return 0;
    }
    IpcFrame reply;
    std::uint32_t payloadLen = 0;
    const IpcFrame::Status st = IpcFrame::DecodeHeader(header, sizeof header, reply, payloadLen);
    if (st != IpcFrame::Status::Ok || reply.kind != IpcFrame::Kind::Result) {
        conn.reset();
        Log("refused the answer of %s: %s", to.socketPath.c_str(),
            st != IpcFrame::Status::Ok ? IpcFrame::StatusText(st) : "not a result");
        return 0;
    }
    if (ok) *ok = true;
    return static_cast<LRESULT>(reply.lParam);
}

// ---- Registered message names ----
// The table is the text file "messages" in the runtime folder (IpcMessageNames.h), read and
// extended under an exclusive flock, so that concurrent processes agree.

namespace {

std::string HexUnits(const std::u16string& s) {
    std::string out;
    char buf[8];
    for (char16_t c : s) {
        std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

std::mutex g_namesMutex;
std::map<std::string, UINT> g_names; // runtime folder + '\n' + folded name (hex)

} // namespace

UINT RegisterMessageName(const std::u16string& name) {
    if (name.empty()) return 0;
    if (name.find(u'\0') != std::u16string::npos) return 0;
    const std::string dir = RuntimeDir();
    if (dir.empty()) return 0;
    std::u16string folded = name;
    for (char16_t& c : folded) c = FoldAscii(c);
    const std::string key = dir + "\n" + HexUnits(folded);
    std::lock_guard<std::mutex> lock(g_namesMutex);
    if (auto it = g_names.find(key); it != g_names.end()) return it->second;

    const std::string path = dir + "/messages";
    // Opened without blocking and checked before use: a FIFO or another user's file under the
    // name must not hang or mislead every process that registers a name.
    Fd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600));
    if (fd.get() < 0) {
        Log("cannot open %s: %s", path.c_str(), std::strerror(errno));
        return 0;
    }
    if (const int err = CheckOwnRegularFile(fd.get())) {
        Log("refusing %s: %s", path.c_str(), err == EPERM ? "it belongs to another user" : "not a regular file");
        return 0;
    }
    while (::flock(fd.get(), LOCK_EX) != 0) {
        if (errno != EINTR) {
            Log("cannot lock %s: %s", path.c_str(), std::strerror(errno));
            return 0;
        }
    }
    std::string text;
    if (const int err = ReadOwnRegularFd(fd.get(), text, 4u << 20)) {
        Log("cannot read %s: %s", path.c_str(), std::strerror(err));
        return 0;
    }
    const auto entries = IpcMessageNames::Parse(text, [&](std::size_t line, const char* reason) {
        Log("%s line %zu skipped: %s", path.c_str(), line, reason);
    });
    UINT found = IpcMessageNames::Find(entries, name);
    if (found == 0) {
        found = IpcMessageNames::FirstFree(entries);
        if (found == 0) {
            Log("no message numbers left for a new name");
            return 0;
        }
        const std::string line =
            std::string(text.empty() || text.back() == '\n' ? "" : "\n") + IpcMessageNames::Line(found, name);
        if (::lseek(fd.get(), 0, SEEK_END) < 0 ||
            ::write(fd.get(), line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            Log("cannot extend %s: %s", path.c_str(), std::strerror(errno));
            return 0;
        }
    }
    g_names[key] = found;
    return found; // the lock goes with the descriptor
}

} // namespace ipc
