#include "platform/Serial.h"

#include "platform/LastError.h"
#include "platform/Registry.h"
#include "platform/Sync.h"
#include "platform/Text.h"
#include "platform/Thread.h"
#include "support/PtyPair.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

class SerialTest : public ::testing::Test {
protected:
    SerialTest()
    {
        RegistryUseMemory();
        EXPECT_EQ(SerialPorts::Map(u"COM5:", pty.SlavePath()), ERROR_SUCCESS);
    }
    ~SerialTest() override
    {
        if (port != INVALID_HANDLE_VALUE)
            CloseHandle(port);
    }
    HANDLE Open(const char16_t* name = u"COM5:", DWORD access = GENERIC_READ | GENERIC_WRITE)
    {
        return CreateFileW(name, access, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    void SetFirstByteTimeouts(DWORD constant)
    {
        COMMTIMEOUTS t{MAXDWORD, MAXDWORD, constant, 0, 0};
        ASSERT_TRUE(SetCommTimeouts(port, &t));
    }

    PtyPair pty;
    HANDLE port = INVALID_HANDLE_VALUE;
};

TEST(SerialPortNames, EachFormNamesOneRegistryValue)
{
    struct Case {
        const char16_t* name;
        const char16_t* value;
    };
    const Case cases[] = {
        {u"COM5:", u"COM5"},   {u"com5:", u"COM5"},      {u"COM05:", u"COM5"},   {u"\\\\.\\COM12", u"COM12"},
        {u"VSP3:", u"VSP3"},   {u"COM5", u""},           {u"COM:", u""},         {u"LPT1:", u""},
        {u"\\\\.\\COMx", u""}, {u"COM1234:", u""},       {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SerialPorts::ValueName(c.name), std::u16string(c.value)) << Utf16ToUtf8(c.name);
}

TEST_F(SerialTest, UnmappedAndSharedPortsAreRefusedAsOnTheDevice)
{
    EXPECT_EQ(Open(u"COM6:"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(Open(u"readme.txt"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    port = Open(u"\\\\.\\COM5");
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Open(u"COM5:"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(SerialTest, SettingsBecomeARawTerminalAndBadOnesChangeNothing)
{
    port = Open();
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    dcb.BaudRate = 4800;
    dcb.fBinary = 1;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    ASSERT_TRUE(SetCommState(port, &dcb));

    int fd = ::open(pty.SlavePath().c_str(), O_RDONLY | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios t{};
    ASSERT_EQ(::tcgetattr(fd, &t), 0);
    ::close(fd);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(::cfgetispeed(&t), static_cast<speed_t>(B4800));

    using Spoil = void (*)(DCB&);
    const Spoil spoils[] = {[](DCB& d) { d.BaudRate = 12345; }, [](DCB& d) { d.Parity = MARKPARITY; },
                            [](DCB& d) { d.ByteSize = 9; }, [](DCB& d) { d.StopBits = ONE5STOPBITS; }};
    for (Spoil bad : spoils) {
        DCB wrong = dcb;
        bad(wrong);
        EXPECT_FALSE(SetCommState(port, &wrong));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    DCB back{};
    ASSERT_TRUE(GetCommState(port, &back));
    EXPECT_EQ(back.BaudRate, 4800u);
}

TEST_F(SerialTest, FirstByteTimeoutsReturnWhatIsBufferedOrWaitForTheFirstByte)
{
    port = Open();
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    DCB dcb{};
    dcb.BaudRate = 9600;
    dcb.fBinary = 1;
    dcb.ByteSize = 8;
    ASSERT_TRUE(SetCommState(port, &dcb)); // a raw terminal: nothing to read is no hang-up
    SetFirstByteTimeouts(100);
    char buf[64] = {};
    DWORD n = 99;

    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(ReadFile(port, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(n, 0u);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 90ms);

    // From here the wait is a minute, which only a hang reaches: on a loaded machine the terminal
    // passed the written line on, or the writing thread ran, later than a short wait allowed.
    SetFirstByteTimeouts(60000);
    ASSERT_TRUE(pty.Write("$GPGGA,1*00\r\n"));
    ASSERT_TRUE(ReadFile(port, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(std::string(buf, n), "$GPGGA,1*00\r\n");

    // The first byte arriving during the wait ends it.
    std::thread late([&] {
        std::this_thread::sleep_for(30ms); // the byte comes while the read waits
        pty.Write("$");
    });
    start = std::chrono::steady_clock::now();
    ASSERT_TRUE(ReadFile(port, buf, sizeof buf, &n, nullptr));
    late.join();
    EXPECT_EQ(std::string(buf, n), "$");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s) << "ended by the byte, not by the wait";

    COMMTIMEOUTS immediate{MAXDWORD, 0, 0, 0, 0};
    ASSERT_TRUE(SetCommTimeouts(port, &immediate));
    start = std::chrono::steady_clock::now();
    ASSERT_TRUE(ReadFile(port, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(n, 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s) << "no longer the minute's wait";
}

TEST_F(SerialTest, WaitCommEventReportsInputAndEndsWhenTheMaskChanges)
{
    port = Open();
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(SetCommMask(port, EV_RXCHAR | EV_BREAK | EV_ERR));
    std::thread writer([&] {
        std::this_thread::sleep_for(30ms);
        pty.Write("$GP");
    });
    DWORD ev = 0;
    ASSERT_TRUE(WaitCommEvent(port, &ev, nullptr));
    writer.join();
    EXPECT_EQ(ev, EV_RXCHAR);

    SetFirstByteTimeouts(100);
    char buf[8];
    DWORD n = 0;
    ASSERT_TRUE(ReadFile(port, buf, sizeof buf, &n, nullptr));

    // A mask set while no wait is pending ends none: the changer sets it again until the wait ended
    // (on a loaded machine its first change may come before the wait began).
    std::atomic<bool> ended{false};
    std::thread changer([&] {
        while (!ended) {
            std::this_thread::sleep_for(30ms); // a change while the wait is pending
            SetCommMask(port, EV_RXCHAR);
        }
    });
    ev = 99;
    EXPECT_TRUE(WaitCommEvent(port, &ev, nullptr));
    ended = true;
    changer.join();
    EXPECT_EQ(ev, 0u);
}

TEST_F(SerialTest, AVanishedDeviceShowsAsInputThatFailsWithAccessDenied)
{
    port = Open();
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(SetCommMask(port, EV_RXCHAR | EV_ERR));
    SetFirstByteTimeouts(100);
    pty.Close();
    DWORD ev = 0;
    ASSERT_TRUE(WaitCommEvent(port, &ev, nullptr));
    EXPECT_TRUE(ev & EV_RXCHAR);
    char buf[16];
    DWORD n = 5;
    EXPECT_FALSE(ReadFile(port, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(n, 0u);
}

TEST_F(SerialTest, AWaitingThreadEndsWhenTerminated)
{
    port = Open();
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(SetCommMask(port, EV_RXCHAR));
    static HANDLE s_port;
    static DWORD s_error;
    s_port = port;
    s_error = 0;
    HANDLE thread = CreateThread(nullptr, 0, [](LPVOID) -> DWORD {
        DWORD ev = 0;
        BOOL ok = WaitCommEvent(s_port, &ev, nullptr);
        s_error = ok ? 0 : GetLastError();
        return 7;
    }, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    std::this_thread::sleep_for(30ms);
    int detachedBefore = ThreadControl::DetachedRunning();
    EXPECT_TRUE(TerminateThread(thread, 3));
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
    EXPECT_EQ(ThreadControl::DetachedRunning(), detachedBefore); // it ended, it was not left behind
    EXPECT_EQ(s_error, static_cast<DWORD>(ERROR_OPERATION_ABORTED));
    CloseHandle(thread);
}

TEST_F(SerialTest, WritesReachTheDevice)
{
    port = Open();
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(port, "$PSRF,1*00\r\n", 12, &n, nullptr));
    EXPECT_EQ(n, 12u);
    EXPECT_EQ(pty.Read(500), "$PSRF,1*00\r\n");
}

} // namespace
