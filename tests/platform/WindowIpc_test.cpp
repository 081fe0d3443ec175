#include "platform/Ipc.h"
#include "platform/MessageQueue.h"
#include "platform/Window.h"
#include "platform/WindowTable.h"

#include "platform/IpcFrame.h"
#include "support/HeapInUse.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <future>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

class WindowIpcTest : public ::testing::Test {
protected:
    IsolatedRuntime runtime;
};

std::uint64_t IdOf(HWND h)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(h));
}

TEST_F(WindowIpcTest, TopLevelWindowsAreReachableFromOtherProcesses)
{
    RecordingWindow w(WS_VISIBLE, nullptr, u"수신 창");
    RecordingWindow child(WS_CHILD, w.hwnd, u"child");
    std::string received;
    w.SetHook([&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (m != WM_COPYDATA)
            return std::nullopt;
        auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(l);
        received.assign(static_cast<const char*>(cds->lpData), cds->cbData);
        return static_cast<LRESULT>(cds->dwData + 1);
    });
    auto found = ipc::Find(nullptr, nullptr);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->windowId, IdOf(w.hwnd));
    EXPECT_EQ(found->title, u"수신 창");
    EXPECT_EQ(ipc::List().size(), 1u); // the child is not registered

    // What the transport delivers is handled on the window's own thread.
    auto reply = std::async(std::launch::async, [&] {
        ipc::Post(*found, WM_USER + 3, 4, 5);
        bool ok = false;
        LRESULT r = ipc::SendCopyData(*found, 0, 41, "hello", 5, 3000, &ok);
        return ok ? r : -1;
    });
    MSG msg;
    while (reply.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    EXPECT_EQ(reply.get(), 42);
    EXPECT_EQ(received, "hello");
    WindowTesting::PumpUntilIdle();
    auto posts = w.Of(WM_USER + 3);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].wParam, 4u);
    EXPECT_EQ(posts[0].lParam, 5);
    EXPECT_EQ(posts[0].threadId, GetCurrentThreadId());

    DestroyWindow(w.hwnd);
    EXPECT_TRUE(ipc::List().empty());
}

// One request's handler runs a nested loop (a message box waiting for the driver): another
// sender's request reaches the window meanwhile and that loop answers it, as it handles any message
// sent to the window; the first is answered with what its handler returned once it ends. A request
// whose sender gave up while the window's thread was busy elsewhere is withdrawn, never carried out
// once the thread is free. Each wait is bounded only so that the old order fails rather than hangs.
TEST_F(WindowIpcTest, ANestedLoopServesOtherSendersAndAGivenUpRequestIsNotCarriedOut)
{
    RecordingWindow w(WS_VISIBLE, nullptr, u"수신 창");
    std::vector<ULONG_PTR> served;
    std::future<LRESULT> other;
    auto found = ipc::Find(nullptr, nullptr);
    ASSERT_TRUE(found.has_value());
    const auto send = [&found](ULONG_PTR code, DWORD timeoutMs) {
        return std::async(std::launch::async, [endpoint = *found, code, timeoutMs] {
            bool ok = false;
            const LRESULT r = ipc::SendCopyData(endpoint, 0, code, "x", 1, timeoutMs, &ok);
            return ok ? r : -1;
        });
    };
    w.SetHook([&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (m != WM_COPYDATA)
            return std::nullopt;
        const ULONG_PTR code = reinterpret_cast<const COPYDATASTRUCT*>(l)->dwData;
        served.push_back(code);
        if (code == 1) {
            // The box: its loop runs until the other sender has its answer.
            other = send(2, 5000);
            MSG msg;
            while (other.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
                if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                    DispatchMessage(&msg);
        }
        return static_cast<LRESULT>(code * 11);
    });
    auto first = send(1, 60000);
    MSG msg;
    while (first.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    EXPECT_EQ(other.get(), 22) << "answered inside the first request's loop";
    EXPECT_EQ(first.get(), 11) << "the first request's own answer";

    // The window's thread busy (not taking messages) until the sender has given up, and until the
    // listener, which notices the closed connection on its own thread, has withdrawn the request.
    const auto queue = win::MessageQueue::Current();
    const std::size_t withdrawn = queue->SentWithdrawn();
    EXPECT_EQ(send(3, 200).get(), -1);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (queue->SentWithdrawn() == withdrawn && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(queue->SentWithdrawn(), withdrawn + 1) << "the request given up is withdrawn";
    auto last = send(4, 60000);
    while (last.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    EXPECT_EQ(last.get(), 44);
    EXPECT_EQ(served, (std::vector<ULONG_PTR>{1, 2, 4})) << "the request given up is never carried out";
    DestroyWindow(w.hwnd);
}

// A post from another process carries no memory along: messages whose lParam would be a pointer
// here are dropped, not handed to the window with an address from elsewhere.
TEST_F(WindowIpcTest, PostsWhoseParametersArePointersAreRefused)
{
    RecordingWindow w(WS_VISIBLE, nullptr, u"target");
    auto found = ipc::Find(nullptr, nullptr);
    ASSERT_TRUE(found.has_value());
    const UINT refused[] = {WM_CREATE, WM_SETTEXT, WM_SETTINGCHANGE, WM_COPYDATA, WM_TIMER, WM_DEVICECHANGE};
    for (UINT m : refused)
        EXPECT_TRUE(ipc::Post(*found, m, 1, 0x1234));
    EXPECT_TRUE(ipc::Post(*found, WM_USER + 9, 1, 0x1234)); // sent last: once it is here, all are
    for (int i = 0; i < 500 && w.Of(WM_USER + 9).empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        WindowTesting::PumpUntilIdle();
    }
    ASSERT_EQ(w.Of(WM_USER + 9).size(), 1u);
    for (UINT m : refused)
        for (const auto& r : w.Of(m)) // WM_CREATE came at creation, with its own lParam
            EXPECT_NE(r.lParam, 0x1234) << "message 0x" << std::hex << m;
}

TEST_F(WindowIpcTest, RegisteredMessageNamesAreStable)
{
    UINT a = RegisterWindowMessage(u"NAV_BROADCAST_TEST");
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessage(u"NAV_BROADCAST_TEST"), a);
    EXPECT_NE(RegisterWindowMessage(u"NAV_OTHER_TEST"), a);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

// A peer process with one registered window. It reports each post and answers WM_COPYDATA with
// twice the payload size; for dwData 99 it never answers in time.
class Peer {
public:
    Peer()
    {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            int out = fds[1];
            auto listener = ipc::Register(u"PeerClass", u"peer", 77, [out](const ipc::Incoming& in) -> LRESULT {
                if (in.kind == ipc::Incoming::Kind::Post) {
                    UINT m = in.message;
                    [[maybe_unused]] auto n = write(out, &m, sizeof m);
                    return 0;
                }
                if (in.dwData == 99)
                    std::this_thread::sleep_for(std::chrono::seconds(5));
                return static_cast<LRESULT>(in.data.size() * 2);
            });
            UINT ready = listener ? 1 : 0;
            [[maybe_unused]] auto n = write(out, &ready, sizeof ready);
            for (;;)
                pause();
        }
        close(fds[1]);
        m_in = fds[0];
        UINT ready = 0;
        EXPECT_EQ(read(m_in, &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
        EXPECT_EQ(ready, 1u);
    }
    ~Peer()
    {
        Kill();
        close(m_in);
    }
    void Kill()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }
    UINT NextPost()
    {
        UINT m = 0;
        return read(m_in, &m, sizeof m) == static_cast<ssize_t>(sizeof m) ? m : 0;
    }
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_in = -1;
};

TEST_F(WindowIpcTest, ForeignWindowsThroughTheWindowFunctions)
{
    Peer peer;
    RecordingWindow local(WS_VISIBLE, nullptr, u"local");
    HWND h = FindWindow(u"PeerClass", nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(FindWindow(nullptr, u"PEER"), h); // same window, same handle
    EXPECT_TRUE(IsWindow(h));
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    EXPECT_EQ(pid, static_cast<DWORD>(peer.pid()));

    EXPECT_TRUE(PostMessage(h, WM_USER + 7, 0, 0));
    EXPECT_EQ(peer.NextPost(), WM_USER + 7);

    UINT broadcast = RegisterWindowMessage(u"NAV_TEST_BROADCAST");
    EXPECT_TRUE(PostMessage(HWND_BROADCAST, broadcast, 1, 2));
    EXPECT_EQ(peer.NextPost(), broadcast);
    WindowTesting::PumpUntilIdle();
    EXPECT_EQ(local.Of(broadcast).size(), 1u); // only once, though registered too

    char payload[] = "abc";
    COPYDATASTRUCT cds{1, 3, payload};
    EXPECT_EQ(SendMessage(h, WM_COPYDATA, reinterpret_cast<WPARAM>(local.hwnd),
                          reinterpret_cast<LPARAM>(&cds)),
              6);
    EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 0); // only WM_COPYDATA crosses by SendMessage

    cds.dwData = 99; // the peer does not answer
    DWORD_PTR result = 5;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(SendMessageTimeout(h, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), 0, 100, &result));
    EXPECT_EQ(result, 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));

    peer.Kill();
    cds.dwData = 1;
    EXPECT_EQ(SendMessage(h, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), 0);
    EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0));
    EXPECT_EQ(FindWindow(u"PeerClass", nullptr), nullptr);
}

// A look-up that found nothing is remembered only until a window is registered: each peer that
// comes after a miss (the debug log's console starting after the navigator) is found at once.
TEST_F(WindowIpcTest, AWindowRegisteredAfterAMissIsFound)
{
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(FindWindow(u"PeerClass", nullptr), nullptr) << round;
        EXPECT_EQ(FindWindow(u"PeerClass", nullptr), nullptr) << round;
        Peer peer;
        EXPECT_NE(FindWindow(u"PeerClass", nullptr), nullptr) << round;
        EXPECT_NE(FindWindow(nullptr, u"peer"), nullptr) << round;
        peer.Kill();
    }
}

// Pumps the test thread's messages until the child process ends; its exit status.
int PumpUntilExit(pid_t child)
{
    int status = -1;
    while (waitpid(child, &status, WNOHANG) == 0) {
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&m);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return status;
}

// Another process sends one copy data from each of count new sender windows (ids from firstId on),
// while the test thread serves them; true when each was answered 1.
bool SendFromNewSenders(const ipc::Endpoint& to, int count, std::uint64_t firstId)
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        int answered = 0;
        for (int i = 0; i < count; ++i)
            answered += ipc::SendCopyData(to, firstId + static_cast<std::uint64_t>(i), 0, "x", 1, 5000) == 1;
        _exit(answered == count ? 0 : 1);
    }
    const int status = PumpUntilExit(child);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A peer process that names a new sender window in every WM_COPYDATA neither grows the window
// table without bound nor slows the look-up: only the most recent senders keep their handles.
TEST_F(WindowIpcTest, SenderHandlesOfAnotherProcessStayBounded)
{
    RecordingWindow w(WS_VISIBLE, nullptr, u"many senders");
    HWND lastSender = nullptr;
    w.SetHook([&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_COPYDATA)
            return std::nullopt;
        lastSender = reinterpret_cast<HWND>(wp);
        return 1;
    });
    const std::size_t before = win::WindowTable::Instance().RemoteCount();
    const std::u16string title = u"many senders";
    const auto to = ipc::Find(nullptr, &title);
    ASSERT_TRUE(to);
    constexpr int kSenders = static_cast<int>(win::WindowTable::kMaxSenderHandles) + 500;
    EXPECT_TRUE(SendFromNewSenders(*to, kSenders, 0x100001)) << "every copy data answered";
    EXPECT_LE(win::WindowTable::Instance().RemoteCount(), before + win::WindowTable::kMaxSenderHandles);
    EXPECT_TRUE(IsWindow(lastSender)) << "the latest sender keeps its handle";
}


// Programs that send large requests and keep their connections open once answered: the window
// keeps none of their bytes after it has answered.
TEST_F(WindowIpcTest, AnAnsweredRequestKeepsNoBytesWhileItsConnectionStaysOpen)
{
    RecordingWindow w(WS_VISIBLE, nullptr, u"large requests");
    w.SetHook([&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return m == WM_COPYDATA ? std::optional<LRESULT>(1) : std::nullopt;
    });
    const std::u16string title = u"large requests";
    const auto to = ipc::Find(nullptr, &title);
    ASSERT_TRUE(to);
    IpcFrame frame;
    frame.kind = IpcFrame::Kind::CopyData;
    const std::vector<std::uint8_t> payload(IpcFrame::kMaxPayload, 0x5A);
    const std::vector<std::uint8_t> bytes = frame.Encode(payload.data(), payload.size());
    constexpr int kSenders = 24;
    const std::size_t before = navtest::HeapInUse();
    std::vector<int> open;
    auto sending = std::async(std::launch::async, [&] {
        int answered = 0;
        for (int i = 0; i < kSenders; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", to->socketPath.c_str());
            timeval tv{10, 0}; // bounds a hang
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
                ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
                break;
            std::uint8_t result[IpcFrame::kHeaderSize];
            answered += ::recv(fd, result, sizeof result, MSG_WAITALL) == static_cast<ssize_t>(sizeof result);
            open.push_back(fd);
        }
        return answered;
    });
    MSG msg;
    while (sending.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    EXPECT_EQ(sending.get(), kSenders);
    const std::size_t after = navtest::HeapInUse();
    EXPECT_LT(after, before + (4u << 20)) << kSenders << " connections held " << (after - before) << " bytes";
    for (int fd : open)
        ::close(fd);
}


// A window of another program that registered to receive records (its handle held) keeps its
// handle however many programs send after it; one not held goes like any sender not heard from
// for long; the held one goes once its program has gone and a message to it finds that out.
TEST_F(WindowIpcTest, AHeldSenderHandleOutlastsNewerSendersUntilItsWindowIsGone)
{
    RecordingWindow w(WS_VISIBLE, nullptr, u"records");
    std::vector<HWND> senders;
    w.SetHook([&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_COPYDATA)
            return std::nullopt;
        senders.push_back(reinterpret_cast<HWND>(wp));
        return 1;
    });
    const std::u16string title = u"records";
    const auto to = ipc::Find(nullptr, &title);
    ASSERT_TRUE(to);
    // A program with two windows of its own, each sending once, then waiting to be stopped.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        auto a = ipc::Register(u"Receiver", u"a", 0xA1, nullptr);
        auto b = ipc::Register(u"Receiver", u"b", 0xB2, nullptr);
        const bool sent = a && b && ipc::SendCopyData(*to, 0xA1, 0, "a", 1, 5000) == 1 &&
                          ipc::SendCopyData(*to, 0xB2, 0, "b", 1, 5000) == 1;
        const char c = sent ? 1 : 0;
        if (::write(ready[1], &c, 1) != 1 || !sent)
            _exit(1);
        ::pause();
        _exit(0);
    }
    ::close(ready[1]);
    for (int waited = 0; senders.size() < 2 && waited < 50000; ++waited) {
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&m);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(c, 1);
    ASSERT_EQ(senders.size(), 2u);
    const HWND held = senders[0], other = senders[1];
    EXPECT_TRUE(HoldSenderWindow(held, TRUE));

    constexpr int kSenders = static_cast<int>(win::WindowTable::kMaxSenderHandles) + 76;
    EXPECT_TRUE(SendFromNewSenders(*to, kSenders, 0x200001)) << "every copy data answered";
    EXPECT_TRUE(IsWindow(held)) << "the held handle was dropped for newer senders";
    EXPECT_TRUE(PostMessage(held, WM_USER + 1, 0, 0)) << "the held window is reached";
    EXPECT_FALSE(IsWindow(other)) << "a sender not held is one of many";

    ::kill(program, SIGKILL);
    PumpUntilExit(program);
    EXPECT_FALSE(PostMessage(held, WM_USER + 1, 0, 0));
    EXPECT_FALSE(IsWindow(held)) << "the handle of a window gone stays";
    EXPECT_FALSE(HoldSenderWindow(held, FALSE));
}

} // namespace
