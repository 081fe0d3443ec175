// The message layer across processes, driven through the built tools: navpeer plays the other
// programs of the head unit, debug-console the log window.
#include "platform/Ipc.h"
#include "platform/Window.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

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
