// The GPS log through the real navigator: started from the GPS menu while a receiver plays, and
// the program ended with it on: the exit is clean and the log's last buffered block is on disk.
#include "support/BuildPaths.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace navrun;

class GpsLogRun : public NavigatorRun {};

TEST_F(GpsLogRun, EndingTheProgramWhileTheLogRecordsWritesItsLastBlockAndExitsCleanly)
{
    auto replay = Replay(ReadAll(fs::path(NAV_TEST_DATA_DIR) / "nmea/bu353s4.log"), 4, {"--loop"});
    StartOnTheMap(m_tree);
    auto navigator = NavigatorRun::Start();
    ASSERT_TRUE(LogShows(*navigator, "{Navi} fix ", 60s)) << "no fix reached the navigator";
    EXPECT_EQ(Peer({"cmd", "menu-gps"}), "result=1\n");
    ASSERT_TRUE(LogShows(*navigator, "{MenuOptionGps} read-outs ", 60s)) << "the GPS menu is not up";
    Tap(195, 445); // "GPS 로그기록 시작"
    ASSERT_TRUE(LogShows(*navigator, "GPS Write ", 60s)) << "the log did not start";
    // A few more fixes: their sentences are in the log's buffer, not yet in its file.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(LogShows(*navigator, "{MenuOptionGps} read-outs ", 60s));

    EXPECT_EQ(Post(0x401, 122, 101), "posted\n") << "the exit command";
    long long logged = 0;
    bool stopped = false;
    while (const auto line = navigator->ReadLine(60s)) {
        for (const char* key : {"GPS WriteLog Size:", "GPS StopLog Size:"}) {
            const auto at = line->find(key);
            if (at != std::string::npos) {
                logged += std::atoll(line->c_str() + at + std::string(key).size());
                stopped |= std::string(key) == "GPS StopLog Size:";
            }
        }
    }
    EXPECT_EQ(navigator->Wait(60s), 0) << "the navigator's exit";
    EXPECT_TRUE(stopped) << "the shutdown wrote the last block";

    std::vector<fs::path> logs;
    for (const auto& e : fs::directory_iterator(m_tree.UserData("MyLog")))
        if (e.path().extension() == ".txt")
            logs.push_back(e.path());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_GT(logged, 0);
    EXPECT_EQ(static_cast<long long>(fs::file_size(logs[0])), logged);
    const std::string text = ReadAll(logs[0]);
    EXPECT_NE(text.find("$GPRMC,"), std::string::npos);
}

} // namespace
