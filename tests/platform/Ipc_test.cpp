#include "platform/Ipc.h"

#include "platform/IpcFrame.h"
#include "platform/IpcMessageNames.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Points the transport at a fresh runtime folder for one test.
class IpcTest : public ::testing::Test {
protected:
    IpcTest() {
        const char* old = std::getenv("NAV_RUNTIME_DIR");
        if (old) m_old = old;
        m_had = old != nullptr;
        ::setenv("NAV_RUNTIME_DIR", (m_tmp / "run").c_str(), 1);
    }
    ~IpcTest() override {
        if (m_had)
            ::setenv("NAV_RUNTIME_DIR", m_old.c_str(), 1);
        else
            ::unsetenv("NAV_RUNTIME_DIR");
    }
    fs::path Dir() const { return m_tmp / "run"; }

    TempDir m_tmp;
    std::string m_old;
    bool m_had = false;
};

// Records what a window receives and lets a test wait for it.
struct Inbox {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<ipc::Incoming> items;

    ipc::Handler handler(LRESULT result = 0) {
        return [this, result](const ipc::Incoming& in) {
            std::lock_guard<std::mutex> lock(mutex);
            items.push_back(in);
            cv.notify_all();
            return result;
        };
    }
    bool WaitFor(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex);
        return cv.wait_for(lock, std::chrono::seconds(5), [&] { return items.size() >= count; });
    }
};

TEST_F(IpcTest, RuntimeFolderIsPrivate) {
    EXPECT_EQ(ipc::RuntimeDir(), Dir().string());
    struct stat st {};
    ASSERT_EQ(::stat(Dir().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ::chmod(Dir().c_str(), 0755);
    ipc::RuntimeDir();
    ASSERT_EQ(::stat(Dir().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "a loosened folder is tightened again";

    // A folder others may write to is never used (nor changed).
    ::chmod(Dir().c_str(), 01777);
    EXPECT_EQ(ipc::RuntimeDir(), "");
    EXPECT_FALSE(ipc::Register(u"A", u"A", 1, nullptr));
    ASSERT_EQ(::stat(Dir().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 01777u);
    ::chmod(Dir().c_str(), 0700);

    // Missing parents are created.
    ::setenv("NAV_RUNTIME_DIR", (m_tmp / "a" / "b").c_str(), 1);
    EXPECT_EQ(ipc::RuntimeDir(), (m_tmp / "a" / "b").string());
    EXPECT_TRUE(fs::is_directory(m_tmp / "a" / "b"));
}

TEST_F(IpcTest, FindsRegisteredWindowsByClassAndTitle) {
    Inbox a, b;
    auto la = ipc::Register(u"NaviClass", u"길 안내", 0x10, a.handler());
    auto lb = ipc::Register(u"_DEBUG_CONSOLE_CLASS", u"Debug Console", 0x20, b.handler());
    ASSERT_TRUE(la && lb);

    const std::vector<ipc::Endpoint> all = ipc::List();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].className, u"NaviClass");
    EXPECT_EQ(all[0].title, u"길 안내");
    EXPECT_EQ(all[0].windowId, 0x10u);
    EXPECT_EQ(all[0].pid, static_cast<std::uint32_t>(::getpid()));

    const std::u16string navi = u"NaviClass", console = u"_debug_console_class", title = u"길 안내",
                         debugTitle = u"DEBUG CONSOLE", none = u"None";
    struct Case {
        const std::u16string* cls;
        const std::u16string* title;
        std::uint64_t expected; // 0: not found
    } cases[] = {
        {&navi, nullptr, 0x10},     {nullptr, &title, 0x10},      {&navi, &title, 0x10},
        {&console, nullptr, 0x20},  {nullptr, &debugTitle, 0x20}, {&navi, &debugTitle, 0},
        {&none, nullptr, 0},        {nullptr, nullptr, 0x10},
    };
    for (const Case& c : cases) {
        const auto found = ipc::Find(c.cls, c.title);
        EXPECT_EQ(found ? found->windowId : 0, c.expected);
    }

    la.reset();
    EXPECT_EQ(ipc::List().size(), 1u) << "a destroyed window is unregistered";
    EXPECT_FALSE(ipc::Find(&navi, nullptr));
}

TEST_F(IpcTest, PostsArriveInOrder) {
    Inbox a;
    auto la = ipc::Register(u"A", u"A", 1, a.handler());
    ASSERT_TRUE(la);
    const ipc::Endpoint to = ipc::List().at(0);
    constexpr int kPosts = 50;
    for (int i = 0; i < kPosts; ++i) ASSERT_TRUE(ipc::Post(to, 0x8000 + i, i, -i));
    ASSERT_TRUE(a.WaitFor(kPosts));
    for (int i = 0; i < kPosts; ++i) {
        const ipc::Incoming& in = a.items[i];
        EXPECT_EQ(in.kind, ipc::Incoming::Kind::Post);
        EXPECT_EQ(in.message, 0x8000u + i);
        EXPECT_EQ(in.wParam, static_cast<WPARAM>(i));
        EXPECT_EQ(in.lParam, -i);
        EXPECT_EQ(in.senderPid, static_cast<std::uint32_t>(::getpid()));
    }
}

// Kept connections left idle are closed by the listener; the sender notices at its next write
// and reconnects by itself, and no post or copy data is lost or delivered twice on the way.
TEST_F(IpcTest, IdleConnectionsAreClosedAndSendersReconnect) {
    const ipc::ListenerLimits saved = ipc::GetListenerLimits();
    ipc::SetListenerLimits({saved.maxConnections, 100});
    Inbox a;
    auto la = ipc::Register(u"A", u"A", 1, a.handler(4));
    ASSERT_TRUE(la);
    const ipc::Endpoint to = ipc::List().at(0);
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(ipc::Post(to, 0x8000 + round, 0, 0));
        bool ok = false;
        EXPECT_EQ(ipc::SendCopyData(to, 0, 0, "x", 1, 2000, &ok), 4) << round;
        EXPECT_TRUE(ok) << round;
        std::this_thread::sleep_for(std::chrono::milliseconds(250)); // both kept connections are closed
    }
    ASSERT_TRUE(a.WaitFor(8));
    std::lock_guard<std::mutex> lock(a.mutex);
    ASSERT_EQ(a.items.size(), 8u);
    for (int round = 0; round < 4; ++round) {
        EXPECT_EQ(a.items[2 * round].message, 0x8000u + round);
        EXPECT_EQ(a.items[2 * round + 1].kind, ipc::Incoming::Kind::CopyData);
    }
    ipc::SetListenerLimits(saved);
}

// A peer that sends copy data after copy data without ever reading a result fills its own
// connection; the listener drops it rather than wait on it, and serves everyone else in time.
TEST_F(IpcTest, APeerThatNeverReadsItsResultsDelaysNobody) {
    std::atomic<int> served{0};
    auto la = ipc::Register(u"A", u"A", 1, [&](const ipc::Incoming&) -> LRESULT {
        ++served;
        return 5;
    });
    ASSERT_TRUE(la);
    const ipc::Endpoint to = ipc::List().at(0);
    IpcFrame frame;
    frame.kind = IpcFrame::Kind::CopyData;
    std::vector<std::uint8_t> flood;
    for (int i = 0; i < 4000; ++i) {
        const auto one = frame.Encode();
        flood.insert(flood.end(), one.begin(), one.end());
    }
    std::vector<int> hostile;
    for (int c = 0; c < 4; ++c) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", to.socketPath.c_str());
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        const int small = 4096; // results pile up at once
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        ASSERT_GT(::send(fd, flood.data(), flood.size(), MSG_DONTWAIT), 0);
        hostile.push_back(fd);
    }
    while (served < 200) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    bool ok = false;
    EXPECT_EQ(ipc::SendCopyData(to, 1, 0, "ok", 2, 1500, &ok), 5);
    EXPECT_TRUE(ok) << "answered within its time-out";
    for (int fd : hostile) ::close(fd);
}

TEST_F(IpcTest, CopyDataReturnsTheReceiversResult) {
    Inbox a;
    auto la = ipc::Register(u"A", u"A", 1, a.handler(0x7654321));
    ASSERT_TRUE(la);
    const ipc::Endpoint to = ipc::List().at(0);
    struct Case {
        std::size_t size;
        LRESULT expected;
        bool ok;
    } cases[] = {{0, 0x7654321, true}, {5, 0x7654321, true}, {IpcFrame::kMaxPayload, 0x7654321, true},
                 {IpcFrame::kMaxPayload + 1, 0, false}};
    std::size_t delivered = 0;
    for (const Case& c : cases) {
        std::vector<std::uint8_t> data(c.size);
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
        bool ok = !c.ok;
        EXPECT_EQ(ipc::SendCopyData(to, 0xABC, 42, data.data(), static_cast<DWORD>(data.size()), 2000, &ok),
                  c.expected)
            << c.size;
        EXPECT_EQ(ok, c.ok) << c.size;
        if (!c.ok) continue;
        ++delivered;
        ASSERT_TRUE(a.WaitFor(delivered));
        const ipc::Incoming& in = a.items.back();
        EXPECT_EQ(in.kind, ipc::Incoming::Kind::CopyData);
        EXPECT_EQ(in.message, 0x4Au);
        EXPECT_EQ(in.wParam, 0xABCu);
        EXPECT_EQ(in.dwData, 42u);
        EXPECT_EQ(in.data, data);
    }
    EXPECT_EQ(a.items.size(), delivered) << "a refused payload never reaches the receiver";
}

TEST_F(IpcTest, SilentPeerTimesOutAndListenerSurvives) {
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    auto la = ipc::Register(u"Slow", u"Slow", 1, [&](const ipc::Incoming& in) -> LRESULT {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return release; });
        return in.data.empty() ? 0 : in.data[0];
    });
    ASSERT_TRUE(la);
    const ipc::Endpoint to = ipc::List().at(0);
    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    EXPECT_EQ(ipc::SendCopyData(to, 1, 0, "x", 1, 100, &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    {
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
    EXPECT_EQ(ipc::SendCopyData(to, 1, 0, "y", 1, 2000, &ok), 'y') << "the late answer to x is never taken for y's";
    EXPECT_TRUE(ok);
}

// Waits (at most 30 s, so that a fault fails rather than hangs) until the condition holds.
template <typename Condition>
bool Eventually(Condition condition) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A window whose socket listens but whose process never takes a connection nor reads: posts fill
// the connection, then each one fails at once, as a post to a full queue does on the device, and
// none waits on the window. Once it reads again, posts go through.
TEST_F(IpcTest, APostToAWindowThatDoesNotReadFailsAtOnce) {
    auto la = ipc::Register(u"Deaf", u"Deaf", 1, nullptr);
    ASSERT_TRUE(la);
    ipc::Endpoint to = ipc::List().at(0);
    la.reset(); // the files go; a socket of the test's own takes the place
    const int listenFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", to.socketPath.c_str());
    ASSERT_EQ(::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listenFd, 4), 0);
    IpcFrame info;
    info.kind = IpcFrame::Kind::Window;
    info.wParam = to.windowId;
    info.dwData = to.pid;
    info.payload = IpcFrame::EncodeWindowInfo(u"Deaf", u"Deaf");
    const auto infoBytes = info.Encode();
    std::ofstream(fs::path(to.socketPath).replace_extension(".win"), std::ios::binary)
        .write(reinterpret_cast<const char*>(infoBytes.data()), static_cast<std::streamsize>(infoBytes.size()));
    ASSERT_EQ(ipc::List().size(), 1u);

    int accepted = 0;
    while (accepted < 1000000 && ipc::Post(to, 0x8000, 0, 0)) ++accepted;
    ASSERT_GT(accepted, 0) << "posts wait in the connection until it is full";
    ASSERT_LT(accepted, 1000000);
    // One such wait of the old kind took a second; these are not allowed one between them.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(ipc::Post(to, 0x8001, i, 0));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));

    // It reads again: everything that went out arrives whole, and posting works once more.
    const int conn = ::accept(listenFd, nullptr, nullptr);
    ASSERT_GE(conn, 0);
    const std::size_t frameSize = IpcFrame{}.Encode().size();
    std::vector<std::uint8_t> buffer(1 << 16);
    std::size_t got = 0;
    while (got < static_cast<std::size_t>(accepted) * frameSize) {
        const ssize_t n = ::recv(conn, buffer.data(), buffer.size(), 0);
        ASSERT_GT(n, 0);
        got += static_cast<std::size_t>(n);
    }
    EXPECT_EQ(got, static_cast<std::size_t>(accepted) * frameSize) << "no refused post left a part behind";
    EXPECT_TRUE(ipc::Post(to, 0x8002, 0, 0));
    ::close(conn);
    ::close(listenFd);
    ::unlink(to.socketPath.c_str());
    fs::remove(fs::path(to.socketPath).replace_extension(".win"));
}

// Copy data sent to be delivered late (replies, pushed records, log lines) to a window that reads
// but does not answer: the sender waits its own time once; what follows waits behind the late
// answer; once the window stalls (past the late limit) every message to it fails at once, whatever
// its time-out, and what waited is dropped. When the late answer comes, the window is served again.
TEST_F(IpcTest, AWindowThatLetsAnAnswerGoLateIsWaitedOnOnce) {
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::vector<ULONG_PTR> handled;
    auto la = ipc::Register(u"Hung", u"Hung", 1, [&](const ipc::Incoming& in) -> LRESULT {
        std::unique_lock<std::mutex> lock(m);
        handled.push_back(in.dwData);
        if (in.dwData == 1) cv.wait(lock, [&] { return release; });
        return static_cast<LRESULT>(in.dwData * 10);
    });
    ASSERT_TRUE(la);
    const ipc::Endpoint to = ipc::List().at(0);
    bool ok = true;
    EXPECT_EQ(ipc::SendCopyData(to, 0, 1, "a", 1, 50, &ok, 400), 0);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(ipc::AwaitsLateAnswer(to));
    EXPECT_EQ(ipc::SendCopyData(to, 0, 2, "b", 1, 60000, &ok, 400), 0) << "waits behind the late answer";
    bool stalled = false;
    ASSERT_TRUE(Eventually([&] { return ipc::AwaitsLateAnswer(to, &stalled) && stalled; }));
    // Each would wait a minute were the window waited on again.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ipc::SendCopyData(to, 0, 3, "c", 1, 60000, &ok, 400), 0);
    EXPECT_EQ(ipc::SendCopyData(to, 0, 3, "c", 1, 60000, &ok), 0) << "a sender that waits for its answer too";
    EXPECT_FALSE(ok);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    {
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
    ASSERT_TRUE(Eventually([&] { return !ipc::AwaitsLateAnswer(to); })) << "its late answer was read";
    EXPECT_EQ(ipc::SendCopyData(to, 0, 4, "d", 1, 60000, &ok, 400), 40);
    EXPECT_TRUE(ok);
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(handled, (std::vector<ULONG_PTR>{1, 4})) << "what waited for a stalled window is dropped, never sent";
}

// A window that answers late but within the limit loses nothing: the late one and those sent
// behind it reach it in order, each once, and the sender never waited past its own time.
TEST_F(IpcTest, AWindowThatAnswersSlowlyGetsEveryMessageInOrder) {
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::vector<ULONG_PTR> handled;
    auto la = ipc::Register(u"Slow", u"Slow", 1, [&](const ipc::Incoming& in) -> LRESULT {
        std::unique_lock<std::mutex> lock(m);
        handled.push_back(in.dwData);
        if (in.dwData == 1) cv.wait(lock, [&] { return release; });
        return static_cast<LRESULT>(in.dwData);
    });
    ASSERT_TRUE(la);
    const ipc::Endpoint to = ipc::List().at(0);
    for (ULONG_PTR code = 1; code <= 4; ++code)
        EXPECT_EQ(ipc::SendCopyData(to, 0, code, "x", 1, 20, nullptr, 600000), 0) << code;
    {
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
    ASSERT_TRUE(Eventually([&] { return !ipc::AwaitsLateAnswer(to); }));
    bool ok = false;
    EXPECT_EQ(ipc::SendCopyData(to, 0, 5, "x", 1, 60000, &ok, 600000), 5) << "answered directly again";
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(handled, (std::vector<ULONG_PTR>{1, 2, 3, 4, 5}));
}

TEST_F(IpcTest, AnswersGoToTheirOwnSenders) {
    // Threads send at once (one of them finds the kept connection busy); each gets the answer to
    // its own payload. A handler may answer before it returns; the earlier answer counts.
    auto la = ipc::Register(u"A", u"A", 1, [](const ipc::Incoming& in) -> LRESULT {
        const LRESULT value = in.data.size() == 2 ? in.data[0] * 256 + in.data[1] : -1;
        if (in.dwData == 1) {
            in.answer(value);
            return -2;
        }
        return value;
    });
    ASSERT_TRUE(la);
    const ipc::Endpoint to = ipc::List().at(0);
    std::atomic<int> wrong{0};
    std::vector<std::thread> senders;
    for (int t = 0; t < 3; ++t)
        senders.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                const std::uint8_t data[2] = {static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(i)};
                bool ok = false;
                if (ipc::SendCopyData(to, 0, static_cast<ULONG_PTR>(i % 2), data, 2, 2000, &ok) != t * 256 + i || !ok)
                    ++wrong;
            }
        });
    for (std::thread& s : senders) s.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(IpcTest, PostsReachARestartedWindowAndComeFromTheirOwnProcess) {
    Inbox a;
    auto la = ipc::Register(u"A", u"A", 1, a.handler(3));
    ASSERT_TRUE(la);
    const ipc::Endpoint to = ipc::List().at(0);
    ASSERT_TRUE(ipc::Post(to, 0x8001, 0, 0));
    ASSERT_EQ(ipc::SendCopyData(to, 0, 0, "a", 1, 2000), 3);

    // A child process writes on connections of its own, not on its parent's.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool sent = ipc::Post(to, 0x8002, 0, 0) && ipc::SendCopyData(to, 0, 0, "b", 1, 2000) == 3;
        ::_exit(sent ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(ipc::Post(to, 0x8003, 0, 0));
    ASSERT_TRUE(a.WaitFor(5));
    const std::uint32_t self = static_cast<std::uint32_t>(::getpid());
    const std::uint32_t expectedPids[] = {self, self, static_cast<std::uint32_t>(child), static_cast<std::uint32_t>(child), self};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(a.items[i].senderPid, expectedPids[i]) << i;
    EXPECT_EQ(a.items[4].message, 0x8003u);

    // The same window registered again (same process, same id) is reached through a new
    // connection; the one kept to its predecessor is found closed.
    la.reset();
    la = ipc::Register(u"A", u"A", 1, a.handler(4));
    ASSERT_TRUE(la);
    EXPECT_TRUE(ipc::Post(to, 0x8004, 0, 0));
    EXPECT_EQ(ipc::SendCopyData(to, 0, 0, "c", 1, 2000), 4);
    ASSERT_TRUE(a.WaitFor(7));
    EXPECT_EQ(a.items[5].message, 0x8004u);

    // Gone for good: both fail and the window's files are removed.
    la.reset();
    EXPECT_FALSE(ipc::Post(to, 0x8005, 0, 0));
    EXPECT_EQ(ipc::SendCopyData(to, 0, 0, "d", 1, 200), 0);
    EXPECT_TRUE(ipc::List().empty());
}

TEST_F(IpcTest, GarbageFromAPeerIsRefused) {
    Inbox a;
    auto la = ipc::Register(u"A", u"A", 1, a.handler(9));
    ASSERT_TRUE(la);
    const ipc::Endpoint to = ipc::List().at(0);
    IpcFrame lying;
    lying.kind = IpcFrame::Kind::CopyData;
    std::vector<std::uint8_t> lyingBytes = lying.Encode();
    lyingBytes[12] = 100; // announces 100 bytes, sends none, then closes
    IpcFrame result;
    result.kind = IpcFrame::Kind::Result;
    const std::vector<std::vector<std::uint8_t>> junk = {
        std::vector<std::uint8_t>(100, 0xEE), {'N', 'V', 'I', 'P', 1}, lyingBytes, result.Encode()};
    for (const auto& bytes : junk) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", to.socketPath.c_str());
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::shutdown(fd, SHUT_WR);
        char c;
        EXPECT_LE(::read(fd, &c, 1), 0) << "closed without an answer";
        ::close(fd);
    }
    EXPECT_TRUE(a.items.empty());
    EXPECT_EQ(ipc::SendCopyData(to, 1, 0, "ok", 2, 2000), 9) << "the listener still serves";
}

// A connection of the test's own to a window, for frames no well-behaved sender writes.
int RawConnect(const ipc::Endpoint& to) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", to.socketPath.c_str());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    timeval tv{10, 0}; // bounds a hang
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    return fd;
}

std::vector<std::uint8_t> CopyDataFrame(std::size_t size, std::uint64_t dwData = 7) {
    IpcFrame frame;
    frame.kind = IpcFrame::Kind::CopyData;
    frame.dwData = dwData;
    const std::vector<std::uint8_t> payload(size, 0x5A);
    return frame.Encode(payload.data(), payload.size());
}

// The next Result frame's value on a raw connection; nothing when it closed (or after 10 s).
std::optional<std::int64_t> ReadResult(int fd) {
    std::uint8_t header[IpcFrame::kHeaderSize];
    std::size_t got = 0;
    while (got < sizeof header) {
        const ssize_t n = ::recv(fd, header + got, sizeof header - got, 0);
        if (n <= 0) return std::nullopt;
        got += static_cast<std::size_t>(n);
    }
    IpcFrame frame;
    std::uint32_t length = 0;
    if (IpcFrame::DecodeHeader(header, sizeof header, frame, length) != IpcFrame::Status::Ok) return std::nullopt;
    return frame.lParam;
}

// A window whose requests are answered later, by the test: what the window layer does with every
// copy data (the window's thread answers).
struct LaterInbox {
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<std::function<void(LRESULT)>> answers;
    std::vector<bool> withdrawn; // by the request's place among those handed on

    ipc::Handler handler() {
        return [this](ipc::Incoming& in) -> LRESULT {
            std::lock_guard<std::mutex> lock(mutex);
            const std::size_t at = answers.size();
            answers.push_back(in.answer);
            withdrawn.push_back(false);
            in.answerLater = true;
            in.senderGone = [this, at] {
                std::lock_guard<std::mutex> goneLock(mutex);
                withdrawn[at] = true;
            };
            cv.notify_all();
            return 0;
        };
    }
    bool WaitFor(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex);
        return cv.wait_for(lock, std::chrono::seconds(10), [&] { return answers.size() >= count; });
    }
    std::size_t Count() {
        std::lock_guard<std::mutex> lock(mutex);
        return answers.size();
    }
    bool Withdrawn(std::size_t at) {
        std::lock_guard<std::mutex> lock(mutex);
        return withdrawn.at(at);
    }
};

// A sender that writes its next request before it has read the answer to the last: the first is
// neither withdrawn nor left unanswered; the second is refused (never handed on) and the
// connection closes once the first has its answer. The window's other senders go on.
TEST_F(IpcTest, ASecondRequestBeforeTheFirstsAnswerIsRefusedAndTheFirstIsAnswered) {
    LaterInbox inbox;
    auto la = ipc::Register(u"A", u"A", 1, inbox.handler());
    ASSERT_TRUE(la);
    const ipc::Endpoint to = ipc::List().at(0);
    const int fd = RawConnect(to);
    ASSERT_GE(fd, 0);
    std::vector<std::uint8_t> two = CopyDataFrame(4);
    const auto second = CopyDataFrame(4);
    two.insert(two.end(), second.begin(), second.end());
    ASSERT_EQ(::send(fd, two.data(), two.size(), MSG_NOSIGNAL), static_cast<ssize_t>(two.size()));
    ASSERT_TRUE(inbox.WaitFor(1));
    // Another sender is served meanwhile.
    std::thread other([&] { ipc::SendCopyData(to, 2, 0, "ok", 2, 60000); });
    ASSERT_TRUE(inbox.WaitFor(2));
    inbox.answers[1](3);
    other.join();
    EXPECT_FALSE(inbox.Withdrawn(0)) << "the first request was withdrawn";
    inbox.answers[0](5);
    EXPECT_EQ(ReadResult(fd), std::optional<std::int64_t>(5)) << "the first request's answer";
    EXPECT_EQ(ReadResult(fd), std::nullopt) << "the connection closes after it";
    EXPECT_EQ(inbox.Count(), 2u) << "the second request was handed on";
    ::close(fd);
}

// Large requests handed on and not yet answered count against the listener's cap of held bytes:
// past it a large request is refused at once (answered 0), while small ones are still served, and
// every request handed on gets its own answer.
TEST_F(IpcTest, LargeRequestsNotYetAnsweredAreHeldWithinTheCap) {
    LaterInbox inbox;
    auto la = ipc::Register(u"A", u"A", 1, inbox.handler());
    ASSERT_TRUE(la);
    const ipc::Endpoint to = ipc::List().at(0);
    constexpr int kSenders = 48; // MiB, past the cap
    const auto frame = CopyDataFrame(IpcFrame::kMaxPayload);
    std::vector<int> fds;
    std::vector<int> handedAs; // the request's place among those handed on, or -1: refused
    int refused = 0;
    for (int i = 0; i < kSenders; ++i) {
        const int fd = RawConnect(to);
        ASSERT_GE(fd, 0);
        fds.push_back(fd);
        const std::size_t before = inbox.Count();
        ASSERT_EQ(::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
        // Each is either handed on or refused before the next is sent.
        pollfd p{fd, POLLIN, 0};
        for (int waited = 0; inbox.Count() == before && ::poll(&p, 1, 10) == 0 && waited < 1000; ++waited) {
        }
        if (inbox.Count() == before) {
            EXPECT_EQ(ReadResult(fd), std::optional<std::int64_t>(0)) << "sender " << i;
            handedAs.push_back(-1);
            ++refused;
        } else {
            handedAs.push_back(static_cast<int>(before));
        }
    }
    const std::size_t handed = inbox.Count();
    EXPECT_GT(refused, 0) << "every large request was handed on: " << handed << " MiB held";
    EXPECT_LE(handed, 32u);
    // A small request is served beside them.
    std::thread small([&] { ipc::SendCopyData(to, 2, 0, "ok", 2, 60000); });
    ASSERT_TRUE(inbox.WaitFor(handed + 1));
    inbox.answers[handed](9);
    small.join();
    // Each handed on gets its own answer.
    for (std::size_t i = 0; i < fds.size(); ++i) {
        if (handedAs[i] < 0) continue;
        inbox.answers[static_cast<std::size_t>(handedAs[i])](100 + handedAs[i]);
        EXPECT_EQ(ReadResult(fds[i]), std::optional<std::int64_t>(100 + handedAs[i])) << "sender " << i;
    }
    for (int fd : fds) ::close(fd);
}

TEST_F(IpcTest, StaleWindowsAreRemoved) {
    // A process that died without unregistering.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto l = ipc::Register(u"Dead", u"Dead", 7, nullptr);
        const bool registered = l.release() != nullptr; // never unregistered
        ::_exit(registered ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 2);
    EXPECT_TRUE(ipc::List().empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 0);

    // A live process's socket where nobody listens any more.
    auto l = ipc::Register(u"Gone", u"Gone", 8, nullptr);
    ASSERT_TRUE(l);
    const ipc::Endpoint ep = ipc::List().at(0);
    l.reset();
    IpcFrame info;
    info.kind = IpcFrame::Kind::Window;
    info.wParam = ep.windowId;
    info.dwData = ep.pid;
    info.payload = IpcFrame::EncodeWindowInfo(u"Gone", u"Gone");
    const auto bytes = info.Encode();
    std::ofstream(fs::path(ep.socketPath).replace_extension(".win"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", ep.socketPath.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    ASSERT_EQ(ipc::List().size(), 1u);
    EXPECT_FALSE(ipc::Post(ep, 0x0400, 0, 0));
    EXPECT_EQ(ipc::SendCopyData(ep, 0, 0, nullptr, 0, 100), 0);
    EXPECT_TRUE(ipc::List().empty());
    EXPECT_FALSE(fs::exists(ep.socketPath));
}

TEST_F(IpcTest, BrokenWindowDescriptionsAreSkipped) {
    Inbox a;
    auto la = ipc::Register(u"A", u"A", 1, a.handler());
    ASSERT_TRUE(la);
    const std::string pid = std::to_string(::getpid());
    std::ofstream(Dir() / ("w" + pid + "-2.win")) << "garbage";
    std::ofstream(Dir() / ("w" + pid + "-3.win")); // empty
    std::ofstream(Dir() / "notes.win") << "x";
    const auto all = ipc::List();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].windowId, 1u);
}

TEST_F(IpcTest, MessageNamesAreSharedAcrossProcesses) {
    const UINT a = ipc::RegisterMessageName(u"NaviRouteChanged");
    const UINT b = ipc::RegisterMessageName(u"NaviGuideEnd");
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_NE(a, b);
    EXPECT_EQ(ipc::RegisterMessageName(u"NaviRouteChanged"), a);
    EXPECT_EQ(ipc::RegisterMessageName(u"naviroutechanged"), a) << "names ignore ASCII case";
    EXPECT_EQ(ipc::RegisterMessageName(u""), 0u);

    // Another process asks in another order and adds a name; both agree on every number.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const UINT got[3] = {ipc::RegisterMessageName(u"NaviGuideEnd"), ipc::RegisterMessageName(u"경로 변경"),
                             ipc::RegisterMessageName(u"NaviRouteChanged")};
        const bool written = ::write(pipeFds[1], got, sizeof got) == static_cast<ssize_t>(sizeof got);
        ::_exit(written ? 0 : 1);
    }
    UINT got[3] = {};
    ASSERT_EQ(::read(pipeFds[0], got, sizeof got), static_cast<ssize_t>(sizeof got));
    ::waitpid(child, nullptr, 0);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    EXPECT_EQ(got[0], b);
    EXPECT_EQ(got[2], a);
    EXPECT_NE(got[1], a);
    EXPECT_NE(got[1], b);
    EXPECT_EQ(ipc::RegisterMessageName(u"경로 변경"), got[1]);

    // A damaged line is skipped; the names around it keep their numbers.
    std::ofstream(Dir() / "messages", std::ios::app) << "zz\n";
    ::setenv("NAV_RUNTIME_DIR", (m_tmp / "run" / ".").c_str(), 1); // bypasses the in-process cache
    EXPECT_EQ(ipc::RegisterMessageName(u"NaviGuideEnd"), b);
    const UINT fresh = ipc::RegisterMessageName(u"Fresh");
    EXPECT_NE(fresh, 0u);
    for (UINT used : {a, b, got[1]}) EXPECT_NE(fresh, used);
}

// The table may hold anything: a line with the last number must not block new names, and a
// number already given out is never given to another name.
TEST_F(IpcTest, MessageNameTableIsParsedStrictly) {
    struct Case {
        const char* line;
        bool kept;
    };
    const Case cases[] = {
        {"C000 0041", true},        {"C001 00410042", true},     {"FFFF 0043", true},
        {"C000 0044", false},       // number already given to another name
        {"C002 0061", false},       // the name of C000 again (ASCII case ignored)
        {"BFFF 0045", false},       {"C003 004", false},         {"C003 0000", false},
        {"C003", false},            {"C003  0046", false},       {"C00X 0046", false},
        {"C003 0046\r", false},
    };
    std::string text;
    for (const Case& c : cases) text += std::string(c.line) + "\n";
    std::vector<std::size_t> badLines;
    const auto entries = IpcMessageNames::Parse(text, [&](std::size_t line, const char*) { badLines.push_back(line); });
    std::size_t line = 0, kept = 0;
    for (const Case& c : cases) {
        ++line;
        kept += c.kept;
        EXPECT_EQ(std::count(badLines.begin(), badLines.end(), line), c.kept ? 0 : 1) << c.line;
    }
    EXPECT_EQ(entries.size(), kept);
    EXPECT_EQ(IpcMessageNames::FirstFree(entries), 0xC002u);

    // Through the file: a new name gets a free number despite FFFF being taken.
    ASSERT_EQ(ipc::RuntimeDir(), Dir().string());
    std::ofstream(Dir() / "messages") << text;
    const UINT fresh = ipc::RegisterMessageName(u"AfterTheLast");
    EXPECT_EQ(fresh, 0xC002u);
    EXPECT_EQ(ipc::RegisterMessageName(u"C"), 0xFFFFu);
}

} // namespace
