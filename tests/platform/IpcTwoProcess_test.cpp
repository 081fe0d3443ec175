// The message layer across processes, driven through the built tools: navpeer plays the other
// programs of the head unit, debug-console the log window.
#include "support/BuildPaths.h"
#include "platform/Ipc.h"
#include "platform/IpcFrame.h"
#include "platform/Window.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A connection to a registered window that the test drives by hand (an idle or stalled client).
int ConnectTo(const std::string& socketPath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socketPath.c_str());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True when the listener has closed the connection (end of stream or a reset).
bool ClosedByPeer(int fd) {
    char c;
    const ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

const std::string kNavpeer = std::string(NAV_BINARY_DIR) + "/tools/navpeer/navpeer";
const std::string kConsole = std::string(NAV_BINARY_DIR) + "/tools/debug-console/debug-console";

class IpcTwoProcessTest : public ::testing::Test {
protected:
    IpcTwoProcessTest() : m_env{"NAV_RUNTIME_DIR=" + (m_tmp / "run").string()} {
        ::setenv("NAV_RUNTIME_DIR", (m_tmp / "run").c_str(), 1);
    }
    ~IpcTwoProcessTest() override { ::unsetenv("NAV_RUNTIME_DIR"); }

    RunResult Peer(const std::vector<std::string>& args) { return RunProgram(kNavpeer, args, m_env); }

    // Waits until a window of that class is registered (the tool's window exists).
    static bool WaitForWindow(const std::u16string& cls) {
        for (int i = 0; i < 500; ++i) {
            if (ipc::Find(&cls, nullptr)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    TempDir m_tmp;
    std::vector<std::string> m_env;
};

TEST_F(IpcTwoProcessTest, FindCopyDataPostBroadcastAndDeadPeer) {
    ChildProcess listener(kNavpeer, {"listen", "--title", "경로 수신", "--class", "PeerClass", "--result", "1234"},
                          m_env);
    ASSERT_TRUE(listener.running());
    ASSERT_TRUE(listener.WaitForLine("ready hwnd=0x"));
    EXPECT_NE(FindWindow(u"PeerClass", u"경로 수신"), nullptr);
    EXPECT_EQ(FindWindow(u"PeerClass", u"다른 창"), nullptr);

    RunResult r = Peer({"send", "--title", "경로 수신", "--data", "7", "--text", "안녕"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "result=1234\n");
    EXPECT_EQ(listener.ReadLine(), "copydata from=0x0 dwdata=7 size=6 hex=48C555B10000 text=안녕");

    r = Peer({"send", "--title", "경로 수신", "--class", "PeerClass", "--data", "0x10", "--hex", "4100ff"});
    EXPECT_EQ(r.out, "result=1234\n");
    EXPECT_EQ(listener.ReadLine(), "copydata from=0x0 dwdata=16 size=3 hex=4100FF text=A");

    r = Peer({"post", "--title", "경로 수신", "--msg", "0x8001", "--wparam", "5", "--lparam", "-3"});
    EXPECT_EQ(r.out, "posted\n");
    EXPECT_EQ(listener.ReadLine(), "post msg=0x8001 wparam=5 lparam=-3");

    ChildProcess bcast(kNavpeer, {"broadcast-listen", "--name", "NAV_TEST_BROADCAST"}, m_env);
    ASSERT_TRUE(bcast.WaitForLine("ready hwnd=0x"));
    const UINT number = RegisterWindowMessage(u"NAV_TEST_BROADCAST");
    ASSERT_GE(number, 0xC000u);
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", number);
    r = Peer({"broadcast", "--name", "NAV_TEST_BROADCAST", "--wparam", "1", "--lparam", "2"});
    EXPECT_EQ(r.out, std::string("broadcast msg=0x") + hex + "\n");
    EXPECT_EQ(bcast.ReadLine(), std::string("broadcast name=NAV_TEST_BROADCAST msg=0x") + hex + " wparam=1 lparam=2");
    EXPECT_EQ(listener.ReadLine(), std::string("post msg=0x") + hex + " wparam=1 lparam=2")
        << "a broadcast reaches every registered window";

    // A stopped peer never answers: the sender gives up after its time-out.
    listener.Signal(SIGSTOP);
    const auto start = std::chrono::steady_clock::now();
    r = Peer({"send", "--title", "경로 수신", "--data", "1", "--text", "x", "--timeout", "300"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.out, "timeout\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // A dead peer is gone from the folder.
    listener.Signal(SIGKILL);
    listener.Wait();
    r = Peer({"send", "--title", "경로 수신", "--data", "1", "--text", "x", "--timeout", "300"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(FindWindow(u"PeerClass", nullptr), nullptr);

    bcast.Signal(SIGTERM);
    EXPECT_EQ(bcast.Wait(), 0) << "SIGTERM ends the listener cleanly";
}

// A gesture comes from one run of navpeer: its messages arrive in order, the points packed x low
// and y high, the moves of a drag evenly along the line and the given gap apart.
TEST_F(IpcTwoProcessTest, GesturesArriveWholeFromOneRun) {
    ChildProcess listener(kNavpeer, {"listen", "--title", "finger"}, m_env);
    ASSERT_TRUE(listener.WaitForLine("ready hwnd=0x"));

    RunResult r = Peer({"tap", "318", "480", "--title", "finger"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "tapped\n");
    EXPECT_EQ(listener.ReadLine(), "post msg=0x0201 wparam=1 lparam=" + std::to_string((480 << 16) | 318));
    EXPECT_EQ(listener.ReadLine(), "post msg=0x0202 wparam=0 lparam=" + std::to_string((480 << 16) | 318));

    const auto start = std::chrono::steady_clock::now();
    r = Peer({"drag", "500", "300", "380", "241", "--steps", "3", "--gap", "100", "--title", "finger"});
    EXPECT_GE(std::chrono::steady_clock::now() - start, 400ms) << "four gaps between five messages";
    EXPECT_EQ(r.out, "dragged moves=3\n");
    const auto post = [](const char* msg, int wParam, int x, int y) {
        return std::string("post msg=") + msg + " wparam=" + std::to_string(wParam) +
               " lparam=" + std::to_string((y << 16) | x);
    };
    EXPECT_EQ(listener.ReadLine(), post("0x0201", 1, 500, 300));
    EXPECT_EQ(listener.ReadLine(), post("0x0200", 1, 460, 281));
    EXPECT_EQ(listener.ReadLine(), post("0x0200", 1, 420, 261));
    EXPECT_EQ(listener.ReadLine(), post("0x0200", 1, 380, 241)) << "the last move on the end point";
    EXPECT_EQ(listener.ReadLine(), post("0x0202", 0, 380, 241));

    // Bad arguments post nothing; a missing window is told apart.
    const std::vector<std::vector<std::string>> bad{
        {"tap", "318"},
        {"tap", "-1", "480", "--title", "finger"},
        {"tap", "32768", "480", "--title", "finger"},
        {"tap", "x", "480", "--title", "finger"},
        {"drag", "1", "2", "3", "--title", "finger"},
        {"drag", "1", "2", "3", "4", "--steps", "0", "--title", "finger"},
        {"drag", "1", "2", "3", "4", "--gap", "-5", "--title", "finger"},
    };
    for (const auto& args : bad)
        EXPECT_EQ(Peer(args).exitCode, 64) << args[0] << " " << args[1];
    EXPECT_EQ(Peer({"tap", "1", "2", "--title", "nobody"}).exitCode, 2);
    EXPECT_EQ(Peer({"post", "--title", "finger", "--msg", "0x8001"}).exitCode, 0);
    EXPECT_EQ(listener.ReadLine(), "post msg=0x8001 wparam=0 lparam=0") << "nothing came before it";

    listener.Signal(SIGTERM);
    EXPECT_EQ(listener.Wait(), 0);
}

TEST_F(IpcTwoProcessTest, DebugConsolePrintsEveryLine) {
    ChildProcess console(kConsole, {}, m_env);
    ASSERT_TRUE(console.running());
    ASSERT_TRUE(WaitForWindow(u"_DEBUG_CONSOLE_CLASS"));
    for (const char* text : {"첫 줄", "[GPS] fix 37.5665 126.9780\r\n"})
        EXPECT_EQ(Peer({"send", "--title", "Debug Console", "--data", "0", "--text", text}).exitCode, 0);
    EXPECT_EQ(console.ReadLine(), "첫 줄");
    EXPECT_EQ(console.ReadLine(), "[GPS] fix 37.5665 126.9780");
    console.Signal(SIGINT);
    EXPECT_EQ(console.Wait(), 0);
}

// Clients that connect and send nothing (idle ones, and the two connections every sending process
// keeps for its whole life) never shut other peers out: the oldest idle one makes room.
TEST_F(IpcTwoProcessTest, IdleClientsNeverShutOthersOut) {
    ChildProcess listener(kNavpeer, {"listen", "--title", "busy", "--result", "5"}, m_env);
    ASSERT_TRUE(listener.WaitForLine("ready hwnd=0x"));
    const std::u16string title = u"busy";
    const auto ep = ipc::Find(nullptr, &title);
    ASSERT_TRUE(ep);
    std::vector<int> idle;
    for (std::size_t i = 0; i < ipc::GetListenerLimits().maxConnections + 44; ++i) {
        const int fd = ConnectTo(ep->socketPath);
        ASSERT_GE(fd, 0) << i;
        idle.push_back(fd);
    }
    for (int round = 0; round < 3; ++round) {
        const RunResult r = Peer({"send", "--title", "busy", "--data", "1", "--text", "x", "--timeout", "5000"});
        EXPECT_EQ(r.out, "result=5\n") << "round " << round;
    }
    // The oldest idle connections were the ones closed.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(ClosedByPeer(idle.front()));
    EXPECT_FALSE(ClosedByPeer(idle.back()));
    for (int fd : idle) ::close(fd);
}

// Clients that stop in the middle of a frame delay only themselves: a send goes through at once,
// and each stalled client is dropped after its own frame time.
TEST_F(IpcTwoProcessTest, StalledHalfFramesDelayOnlyTheirSenders) {
    ChildProcess listener(kNavpeer, {"listen", "--title", "stalled", "--result", "6"}, m_env);
    ASSERT_TRUE(listener.WaitForLine("ready hwnd=0x"));
    const std::u16string title = u"stalled";
    const auto ep = ipc::Find(nullptr, &title);
    ASSERT_TRUE(ep);
    IpcFrame frame;
    frame.kind = IpcFrame::Kind::CopyData;
    const std::vector<std::uint8_t> bytes = frame.Encode(reinterpret_cast<const std::uint8_t*>("abcdef"), 6);
    std::vector<int> stalled;
    for (int i = 0; i < 10; ++i) {
        const int fd = ConnectTo(ep->socketPath);
        ASSERT_GE(fd, 0);
        const std::size_t part = i % 2 ? 20 : IpcFrame::kHeaderSize + 3; // inside the header or the payload
        ASSERT_EQ(::write(fd, bytes.data(), part), static_cast<ssize_t>(part));
        stalled.push_back(fd);
    }
    std::this_thread::sleep_for(50ms);
    // Well within the time that a single stalled frame is given.
    bool ok = false;
    EXPECT_EQ(ipc::SendCopyData(*ep, 0, 1, "x\0", 2, 1500, &ok), 6);
    EXPECT_TRUE(ok);
    EXPECT_EQ(listener.ReadLine(), "copydata from=0x0 dwdata=1 size=2 hex=7800 text=x");
    // Their frames never came whole: each is dropped, nothing of it is delivered.
    for (int fd : stalled) {
        pollfd p{fd, POLLIN, 0};
        EXPECT_EQ(::poll(&p, 1, 5000), 1);
        EXPECT_TRUE(ClosedByPeer(fd));
        ::close(fd);
    }
    EXPECT_EQ(listener.ReadLine(200ms), std::nullopt);
}

// A side file left under the pid of a live but unrelated process (pid 1 here) matches first but
// does not answer: the search goes on to the real window.
TEST_F(IpcTwoProcessTest, AStaleEntryOfALiveProcessDoesNotHideTheWindow) {
    ChildProcess listener(kNavpeer, {"listen", "--title", "real", "--result", "7"}, m_env);
    ASSERT_TRUE(listener.WaitForLine("ready hwnd=0x"));
    IpcFrame info;
    info.kind = IpcFrame::Kind::Window;
    info.wParam = 0x10;
    info.dwData = 1;
    info.payload = IpcFrame::EncodeWindowInfo(u"NavPeer", u"real");
    const auto bytes = info.Encode();
    std::ofstream((m_tmp / "run" / "w1-10.win").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const RunResult r = Peer({"send", "--title", "real", "--data", "1", "--text", "x", "--timeout", "2000"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "result=7\n");
    EXPECT_NE(FindWindow(u"NavPeer", u"real"), nullptr);
}

// FIFOs planted under the names of a side file and of the message-name table neither hang a
// search, a broadcast nor a name registration.
TEST_F(IpcTwoProcessTest, PlantedFifosNeverBlock) {
    ChildProcess listener(kNavpeer, {"listen", "--title", "fifo", "--result", "8"}, m_env);
    ASSERT_TRUE(listener.WaitForLine("ready hwnd=0x"));
    const std::string run = (m_tmp / "run").string();
    ASSERT_EQ(::mkfifo((run + "/w" + std::to_string(listener.pid()) + "-ff.win").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((run + "/messages").c_str(), 0600), 0);
    RunResult r = RunProgram(kNavpeer, {"send", "--title", "fifo", "--data", "1", "--text", "x"}, m_env, 5s);
    EXPECT_EQ(r.out, "result=8\n");
    r = RunProgram(kNavpeer, {"send", "--title", "nobody", "--data", "1", "--text", "x"}, m_env, 5s);
    EXPECT_EQ(r.exitCode, 2);
    r = RunProgram(kNavpeer, {"broadcast", "--name", "NAV_FIFO", "--wparam", "1"}, m_env, 5s);
    EXPECT_NE(r.exitCode, -1) << "finished within its time";
    EXPECT_EQ(RegisterWindowMessage(u"NAV_FIFO_HERE"), 0u) << "the table cannot be used";
}

// A listener whose window nobody can reach says so and fails instead of announcing itself ready.
TEST_F(IpcTwoProcessTest, ListenFailsWhenTheRuntimeFolderIsRefused) {
    const std::string open = (m_tmp / "open").string();
    ASSERT_EQ(::mkdir(open.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0); // others could plant sockets: refused
    const RunResult r = RunProgram(kNavpeer, {"listen", "--title", "x"}, {"NAV_RUNTIME_DIR=" + open}, 5s);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out.find("ready"), std::string::npos);
}

TEST_F(IpcTwoProcessTest, RefusesBadArguments) {
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"frobnicate"},
        {"send", "--title", "x", "--data", "zz", "--text", "a"},
        {"send", "--title", "x", "--data", "1", "--hex", "abc"},
        {"send", "--title", "x", "--data", "1"},
        {"post", "--title", "x"},
    };
    for (const auto& args : bad) EXPECT_EQ(Peer(args).exitCode, 64) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(Peer({"send", "--title", "nobody", "--data", "1", "--text", "a"}).exitCode, 2);

    // A file over the copy-data cap is refused before any window is looked for.
    const std::string big = (m_tmp / "big.bin").string();
    std::ofstream(big, std::ios::binary) << std::string((1u << 20) + 1, 'x');
    EXPECT_EQ(Peer({"send", "--title", "nobody", "--data", "1", "--file", big}).exitCode, 1);
}

} // namespace
