#include "support/BuildPaths.h"
#include "base/DebugLog.h"

#include "platform/LastError.h"
#include "platform/SystemStatus.h"
#include "platform/Window.h"
#include "support/ChildProcess.h"
#include "support/FakeDebugConsole.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <string>

namespace {

class DebugLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UsePrivateRuntimeDir();
        MEMORYSTATUS fixed{};
        fixed.dwAvailPhys = 100 * 1048576 + 524288; // 100.5 MB
        fixed.dwAvailVirtual = 30 * 1048576 + 1049; // 30.001 MB
        SystemStatus::SetMemoryStatus(&fixed);
    }
    void TearDown() override
    {
        SystemStatus::SetMemoryStatus(nullptr);
        ::unsetenv("NAV_DEBUG_STDERR");
        DebugLogConfig::ReloadEnvironment();
    }
};

TEST_F(DebugLogTest, WithoutConsoleNothingIsFormatted)
{
    // An argument that would crash if it were formatted.
    const auto* poison = reinterpret_cast<const char16_t*>(std::uintptr_t{16});
    EXPECT_EQ(DebugLog(u"%s", poison), 0);
    UtilDebugLog(u"%s", poison);
}

TEST_F(DebugLogTest, LinesCarryTheMemoryPrefix)
{
    FakeDebugConsole console;
    struct Case {
        bool util;
        const char16_t* message;
        std::u16string line;
    };
    const Case cases[] = {
        {false, u"abc", u"[p100.500M v30.001M]abc"},
        {true, u"abc", u"[p100.500M v30.001M] abc"},
        {false, u"", u"[p100.500M v30.001M]"},
        {true, u"", u"[p100.500M v30.001M] "},
        {false, u"{Navi} 한글 %d\n", u"[p100.500M v30.001M]{Navi} 한글 7\n"},
    };
    for (const Case& c : cases) {
        console.Clear();
        if (c.util) {
            UtilDebugLog(c.message, 7);
        } else {
            EXPECT_EQ(DebugLog(c.message, 7), FakeDebugConsole::kResult);
        }
        auto lines = console.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, c.line);
        EXPECT_TRUE(lines[0].terminated);
        EXPECT_EQ(lines[0].cbData, (c.line.size() + 1) * 2);
        EXPECT_EQ(lines[0].dwData, 0u);
    }
}

TEST_F(DebugLogTest, LongMessagesNeverOverrunTheirBuffers)
{
    FakeDebugConsole console;
    std::u16string huge(5000, u'가');
    DebugLog(u"%s", huge.c_str());
    UtilDebugLog(u"%s%s", huge.c_str(), huge.c_str());
    auto lines = console.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text.size(), 1023u);
    EXPECT_EQ(lines[0].text.substr(0, 21), u"[p100.500M v30.001M]가");
    // The message is cut at 1023 units; the wider line buffer holds it whole after the prefix.
    EXPECT_EQ(lines[1].text.size(), 21u + 1023u);
    for (const auto& l : lines) {
        EXPECT_TRUE(l.terminated);
        EXPECT_EQ(l.cbData, (l.text.size() + 1) * 2);
    }
}

TEST_F(DebugLogTest, KeepsTheCallersLastError)
{
    FakeDebugConsole console;
    SetLastError(1234);
    DebugLog(u"x");
    UtilDebugLog(u"y");
    EXPECT_EQ(GetLastError(), 1234u);
}

TEST_F(DebugLogTest, StandardErrorCopyIsOffByDefault)
{
    ::unsetenv("NAV_DEBUG_STDERR");
    DebugLogConfig::ReloadEnvironment();
    ::testing::internal::CaptureStderr();
    DebugLog(u"quiet\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    ::setenv("NAV_DEBUG_STDERR", "1", 1);
    DebugLogConfig::ReloadEnvironment();
    ::testing::internal::CaptureStderr();
    DebugLog(u"loud %d\n", 5);
    UtilDebugLog(u"louder");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[p100.500M v30.001M]loud 5\n[p100.500M v30.001M] louder\n");
}

TEST_F(DebugLogTest, ReachesTheDebugConsoleOfAnotherProcess)
{
    const std::string tool = std::string(NAV_BINARY_DIR) + "/tools/debug-console/debug-console";
    ASSERT_TRUE(std::filesystem::exists(tool)) << "debug-console is not built";
    ChildProcess consoleProcess(tool, {});
    ASSERT_TRUE(consoleProcess.running());
    HWND console = nullptr;
    for (int i = 0; i < 500 && !console; ++i) {
        console = FindWindow(u"_DEBUG_CONSOLE_CLASS", u"Debug Console");
        if (!console)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(console, nullptr);
    // The console's answer may come after the frame a line waits for it (a loaded machine): the
    // line then reaches it late, and the next one after it, in their order.
    DebugLog(u"{Navi} 시작 %d\n", 42);
    UtilDebugLog(u"mFile %s", u"x");
    EXPECT_EQ(consoleProcess.ReadLine(), "[p100.500M v30.001M]{Navi} 시작 42");
    EXPECT_EQ(consoleProcess.ReadLine(), "[p100.500M v30.001M] mFile x");
}

} // namespace
