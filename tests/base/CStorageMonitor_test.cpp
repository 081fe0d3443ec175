#include "base/CStorageMonitor.h"

#include "platform/Window.h"
#include "support/FakeDebugConsole.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace {

// The main window the monitor looks for by its title.
class FakeMainWindow {
public:
    FakeMainWindow()
    {
        static std::once_flag registered;
        std::call_once(registered, [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = DefWindowProc;
            wc.lpszClassName = u"StorageMonitorTestMain";
            RegisterClass(&wc);
        });
        m_hwnd = CreateWindowEx(0, u"StorageMonitorTestMain", u"PeLu", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    }
    ~FakeMainWindow() { DestroyWindow(m_hwnd); }

private:
    HWND m_hwnd = nullptr;
};

class StorageMonitorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir / "card" / "Quorvanel_PeLu");
        WriteTable(true);
        monitor.SetSourceForTest(table(), (dir / "card" / "Quorvanel_PeLu").string());
        monitor.SetTerminator([this](DWORD pid, DWORD code) {
            std::lock_guard lock(mutex);
            endedPid = pid;
            endedCode = code;
            ended = true;
            changed.notify_all();
        });
    }
    void TearDown() override { monitor.CloseThread(); }

    std::string table() const { return (dir / "mountinfo").string(); }
    void WriteTable(bool withCard)
    {
        std::ofstream out(table(), std::ios::trunc);
        out << "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n";
        out << "5 1 8:33 / /media/other rw - vfat /dev/sdc1 rw\n";
        if (withCard)
            out << "7 1 8:17 / " << (dir / "card").string() << " rw - vfat /dev/sdb1 rw\n";
    }
    bool WaitEnded(int ms)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return ended; });
    }

    TempDir dir;
    FakeDebugConsole console;
    FakeMainWindow mainWindow;
    CStorageMonitor monitor;
    std::mutex mutex;
    std::condition_variable changed;
    bool ended = false;
    DWORD endedPid = 0;
    DWORD endedCode = 0;
};

TEST_F(StorageMonitorTest, RemovalOfTheProgramsVolumeEndsTheProcess)
{
    monitor.StartMfDiskThread();
    ASSERT_TRUE(console.WaitFor(u"sdcard root = /dev/sdb1", 5000));
    // Another volume going away changes nothing.
    std::ofstream(table(), std::ios::trunc) << "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                            << "7 1 8:17 / " << (dir / "card").string()
                                            << " rw - vfat /dev/sdb1 rw\n";
    monitor.Poke();
    EXPECT_FALSE(WaitEnded(200));

    WriteTable(false);
    monitor.Poke();
    ASSERT_TRUE(WaitEnded(5000));
    EXPECT_EQ(endedPid, static_cast<DWORD>(::getpid()));
    EXPECT_EQ(endedCode, 259u);
    EXPECT_TRUE(console.Has(u"/dev/sdb1 SD카드가 제거되어 프로세스를 종료시킵니다."));
}

TEST_F(StorageMonitorTest, StopsCleanlyWhenAsked)
{
    monitor.StartMfDiskThread();
    ASSERT_TRUE(console.WaitFor(u"sdcard root = /dev/sdb1", 5000));
    console.Clear();
    monitor.CloseThread();
    EXPECT_EQ(monitor.m_MfDiskThread.m_hThread, nullptr);
    EXPECT_EQ(console.Messages(), (std::vector<std::u16string>{u"m_MfDiskThread.CloseThread", u"___Thread 정상종료"}));
    EXPECT_FALSE(ended);
    // Closing again, with no thread, does nothing and logs nothing.
    console.Clear();
    monitor.CloseThread();
    EXPECT_TRUE(console.Lines().empty());
}

TEST_F(StorageMonitorTest, EndsItsThreadWhenTheSourceCannotBeSetUp)
{
    monitor.SetSourceForTest((dir / "no-such-table").string(), (dir / "card").string());
    monitor.StartMfDiskThread();
    ASSERT_TRUE(console.WaitFor(u"storage monitor ends", 5000));
    console.Clear();
    monitor.CloseThread();
    EXPECT_EQ(console.Messages(), (std::vector<std::u16string>{u"m_MfDiskThread.CloseThread", u"___Thread 정상종료"}));
}

TEST_F(StorageMonitorTest, WatchesTheHostMountTable)
{
    monitor.SetSourceForTest("", dir.str());
    monitor.StartMfDiskThread();
    ASSERT_TRUE(console.WaitFor(u"sdcard root = ", 5000));
    monitor.CloseThread();
    EXPECT_TRUE(console.Has(u"___Thread 정상종료"));
    EXPECT_FALSE(ended);
}

} // namespace
