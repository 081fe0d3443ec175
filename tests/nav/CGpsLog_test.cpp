#include "nav/CGps.h"

#include "base/Profile.h"
#include "nav/CNavi.h"
#include "nav/FakeNavHost.h"
#include "platform/Text.h"
#include "support/FakeDebugConsole.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class GpsLogTest : public ::testing::Test {
protected:
    GpsLogTest() : scope(dir / "App")
    {
        fs::create_directories(dir / "App");
        g_Profile.Init();
    }
    // The log of 2024-03-15 (the GPS local time) under the given name part.
    fs::path LogFile(const std::string& name) const { return dir / "UserData" / "MyLog" / ("[20240315]" + name + ".txt"); }
    void SetGpsDate()
    {
        // A fix dated 15 March 2024 gives the local time the file name uses.
        std::string rmc = "$GPRMC,031500.000,V,,,,,0.0,,150324,,*";
        unsigned char sum = 0;
        for (char c : rmc.substr(1, rmc.size() - 2))
            sum ^= static_cast<unsigned char>(c);
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", sum);
        rmc += hex;
        rmc += "\r\n";
        gps.FeedGpsData(reinterpret_cast<const BYTE*>(rmc.data()), static_cast<DWORD>(rmc.size()));
        g_Navi.m_NaviThread.queue.RemoveAll();
    }

    TempDir dir;
    ProgramFolderScope scope;
    FakeNavHost host;
    CGps gps;
};

TEST_F(GpsLogTest, TheNameComesFromTheRouteOrTheDistrictWithoutPathCharacters)
{
    struct Case {
        std::u16string start, goal, admin, name;
    };
    const std::vector<Case> cases = {
        {u"A", u"B", u"", u"A~B"},
        {u"A", u"", u"", u"A"},
        {u"", u"B", u"역삼동", u"역삼동"}, // an unnamed start: the district, whatever the goal
        {u"", u"B", u"", u"행정계"},
        {u"", u"", u"역삼동", u"역삼동"},
        {u"", u"", u"", u"행정계"},
        {u"서울 역/1:2", u"부산*항?", u"", u"서울역12~부산항"},
    };
    for (const Case& c : cases) {
        host.routeStart = c.start;
        host.routeGoal = c.goal;
        host.adminName = c.admin;
        ASSERT_EQ(gps.StartGpsLog(), 1);
        EXPECT_NE(std::u16string(gps.GpsLogPath()).find(c.name + u".txt"), std::u16string::npos)
            << Utf16ToUtf8(gps.GpsLogPath());
        gps.StopGpsLog();
    }
}

TEST_F(GpsLogTest, BlocksAreWrittenWhenTheBufferFillsAndNamesAreNumbered)
{
    SetGpsDate();
    host.routeStart = u"A";
    host.routeGoal = u"B";
    ASSERT_EQ(gps.StartGpsLog(), 1);
    gps.m_dwLogging = 1;
    std::vector<BYTE> bytes(1000, 'x');
    for (int i = 0; i < 61; ++i)
        gps.WriteGpsLog(bytes.data(), 1000);
    EXPECT_FALSE(fs::exists(LogFile("A~B"))); // 61000 bytes buffered
    std::vector<BYTE> more(500, 'y');
    gps.WriteGpsLog(more.data(), 500);
    ASSERT_TRUE(fs::exists(LogFile("A~B")));
    EXPECT_EQ(fs::file_size(LogFile("A~B")), 61000u);
    gps.StopGpsLog();
    EXPECT_EQ(fs::file_size(LogFile("A~B")), 61500u);
    EXPECT_EQ(gps.m_dwLogging.load(), 0u);

    // The day's file exists: the next log takes 001; stopping an empty log creates no file.
    ASSERT_EQ(gps.StartGpsLog(), 1);
    EXPECT_NE(std::u16string(gps.GpsLogPath()).find(u"A~B_001.txt"), std::u16string::npos);
    gps.StopGpsLog();
    EXPECT_FALSE(fs::exists(LogFile("A~B_001")));
}

// A log on a full disk (the file is the device that is always full) stops at its first failed
// block with a line saying so, instead of recording nothing while it claims to run.
TEST_F(GpsLogTest, AFailedWriteStopsTheLogAndSaysSo)
{
    UsePrivateRuntimeDir();
    FakeDebugConsole console;
    SetGpsDate();
    host.routeStart = u"A";
    ASSERT_EQ(gps.StartGpsLog(), 1);
    fs::create_directories(LogFile("A").parent_path());
    fs::create_symlink("/dev/full", LogFile("A"));
    std::vector<BYTE> bytes(1000, 'x');
    for (int i = 0; i < 62; ++i)
        gps.WriteGpsLog(bytes.data(), 1000);
    EXPECT_EQ(gps.m_dwLogging.load(), 0u);
    EXPECT_EQ(gps.GpsLogPath()[0], 0);
    EXPECT_TRUE(console.WaitFor(u"GPS log stopped: writing ", 2000));
    EXPECT_FALSE(console.Has(u"GPS WriteLog Size:0"));
    // Later bytes are not buffered for a log that is gone, and stopping it again writes nothing.
    gps.WriteGpsLog(bytes.data(), 1000);
    gps.StopGpsLog();
}

TEST_F(GpsLogTest, AHundredAndOneLogsOfOneDayAreRefused)
{
    SetGpsDate();
    host.routeStart = u"A";
    std::ofstream(LogFile("A"));
    for (int k = 1; k <= 100; ++k) {
        char n[8];
        std::snprintf(n, sizeof n, "_%03d", k);
        std::ofstream(LogFile(std::string("A") + n));
    }
    EXPECT_EQ(gps.StartGpsLog(), 0);
    EXPECT_EQ(gps.GpsLogPath()[0], 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], u"로그파일은 100개까지만 저장이 가능합니다");
}

} // namespace
