// The navigator starting and stopping for real: the executable, headless on a temporary device tree
// with the engine stand-ins and the demo data, watched by navpeer for its broadcasts and by its own
// debug log (standard error) for the steps of the start-up and the shutdown.
#include "support/BuildPaths.h"
#include "DemoFile.h"
#include "DemoRecords.h"
#include "base/ProfileLayout.h"
#include "support/ChildProcess.h"
#include "support/NavigatorRun.h"
#include "support/DeviceTree.h"
#include "support/MapStartSettings.h"
#include "support/TempDir.h"
#include "window/RgbImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <map>
#include <optional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace startup_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using navrun::Screenshot;
using navrun::ShowsTheMap;
using navrun::VerticalRoads;

const std::string kPeLu = std::string(NAV_BINARY_DIR) + "/bin/PeLu";
const std::string kNavpeer = std::string(NAV_BINARY_DIR) + "/tools/navpeer/navpeer";
const std::string kReplay = std::string(NAV_BINARY_DIR) + "/tools/nmea-replay/nmea-replay";

// The start-up's broadcasts in the order they must come.
const std::vector<int> kStartupOrder = {1014, 1032, 1013, 1052, 1059};
// What else may come during the start-up: the day or night theme, the volume, the guide voice,
// the voice engine speaking, the window's activation.
const std::set<int> kStartupOthers = {1001, 1002, 1003, 1004, 1009, 1023, 1050};

struct Drive;

class StartupTest : public ::testing::Test {
protected:
    // The drive on which a route is learned (defined with the drives below).
    Drive LearningDrive(int standing);
    StartupTest()
    {
        fs::create_directories(m_tmp / "run");
        m_env = {"NAV_RUNTIME_DIR=" + (m_tmp / "run").string(), "NAV_DISPLAY=headless", "NAV_AUDIO=null",
                 "NAV_DEBUG_STDERR=1"};
    }
    // The navigator with its debug log on the pipe.
    std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& extra = {})
    {
        std::string command = "exec \"$0\" --root \"$1\"";
        for (const std::string& arg : extra)
            command += " '" + arg + "'";
        return std::make_unique<ChildProcess>("/bin/sh", std::vector<std::string>{"-c", command + " 2>&1", kPeLu,
                                                                                  m_tree.Root()},
                                              m_env);
    }
    // Every line the child writes until it ends, with the log's memory prefix "[p... v...]" taken
    // off; *exitCode is its exit code (-1 when it did not end: the timeout only bounds a hang).
    static std::vector<std::string> ReadAll(ChildProcess& child, int* exitCode, std::chrono::milliseconds timeout = 5min)
    {
        std::vector<std::string> lines;
        *exitCode = -1;
        const auto end = std::chrono::steady_clock::now() + timeout;
        const auto keep = [&lines](std::string text) {
            if (text.rfind("[p", 0) == 0 && text.find(']') != std::string::npos)
                text = text.substr(text.find(']') + 1);
            lines.push_back(std::move(text));
        };
        while (std::chrono::steady_clock::now() < end) {
            auto line = child.ReadLine(1s);
            if (line) {
                keep(std::move(*line));
                continue;
            }
            if ((*exitCode = child.Wait(0ms)) == -1)
                continue;
            // The program has ended, perhaps just after the read above gave up: what it wrote
            // before its end is read to the end of its output.
            while ((line = child.ReadLine(10s)))
                keep(std::move(*line));
            break;
        }
        return lines;
    }
    // Reads broadcast lines of the listener until one has this event code; the codes in order.
    static bool WaitForBroadcast(ChildProcess& listener, int code, std::vector<int>& codes,
                                 std::chrono::milliseconds timeout = 2min)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            auto line = listener.ReadLine(500ms);
            if (!line)
                continue;
            const auto at = line->find("wparam=");
            if (at == std::string::npos)
                continue;
            codes.push_back(std::stoi(line->substr(at + 7)));
            if (codes.back() == code)
                return true;
        }
        return false;
    }
    // Index of each wanted line in lines, in order; -1 where one is missing or out of order.
    static std::vector<int> InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted)
    {
        std::vector<int> at;
        std::size_t from = 0;
        for (const std::string& w : wanted) {
            auto it = std::find(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), w);
            at.push_back(it == lines.end() ? -1 : static_cast<int>(it - lines.begin()));
            if (it != lines.end())
                from = static_cast<std::size_t>(it - lines.begin()) + 1;
        }
        return at;
    }

    TempDir m_tmp;
    DeviceTree m_tree;
    std::vector<std::string> m_env;
};

TEST_F(StartupTest, StartsOnTheDemoDataBroadcastsItsStepsAndEndsOnTheExitCommand)
{
    ChildProcess listener(kNavpeer, {"broadcast-listen", "--name", "VKD_MSG_BROADCAST"}, m_env);
    ASSERT_TRUE(listener.WaitForLine("ready"));
    // Saves killed before their rename left their temporary files (of a process that is gone).
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    fs::create_directories(m_tree.UserData("Route"));
    const fs::path stale[] = {m_tree.UserData("Route") / ("출근.rp.tmp-" + std::to_string(gone) + "-0"),
                              m_tree.UserData("RecentData.bin.tmp-" + std::to_string(gone) + "-2")};
    for (const fs::path& file : stale)
        std::ofstream(file) << "half";
    const std::string shot = (m_tmp / "map.png").string();
    auto navigator = Start({"--screenshot", shot});

    std::vector<int> codes;
    ASSERT_TRUE(WaitForBroadcast(listener, 1059, codes)) << "the start-up never finished";
    std::vector<int> listed;
    for (int code : codes) {
        if (std::find(kStartupOrder.begin(), kStartupOrder.end(), code) != kStartupOrder.end())
            listed.push_back(code);
        else
            EXPECT_TRUE(kStartupOthers.count(code)) << "unexpected broadcast " << code;
    }
    EXPECT_EQ(listed, kStartupOrder);

    // The screenshot is taken once the start-up has finished.
    for (const auto until = std::chrono::steady_clock::now() + 60s;
         !fs::exists(shot) && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(10ms); // polls for the screenshot's file (the bound ends a hang)
    EXPECT_TRUE(fs::exists(shot)) << "the screenshot after the start-up";

    // The exit command (after the route search: none runs, so the program ends with 0).
    const RunResult exit = RunProgram(
        kNavpeer, {"post", "--title", "PeLu", "--msg", "0x401", "--wparam", "122", "--lparam", "101"}, m_env);
    EXPECT_EQ(exit.exitCode, 0) << exit.out;
    int code = -1;
    const std::vector<std::string> log = ReadAll(*navigator, &code);
    EXPECT_EQ(code, 0);

    codes.clear();
    EXPECT_TRUE(WaitForBroadcast(listener, 1027, codes));
    EXPECT_NE(std::find(codes.begin(), codes.end(), 1005), codes.end()) << "the shutdown's first broadcast";

    for (const fs::path& file : stale)
        EXPECT_FALSE(fs::exists(file)) << file;
    const std::vector<std::string> steps = {
        "MUG Splash Init Success", "{Startup} 2 stale temporary files removed", "Module Init", " Dal Init Time", "Module Init Success", "MUG Init Success",
        "DalCacheLimit", "InitMenuInstance", "WidgetInit", "RPThread Start", "NaviThread Start",
        "MonitoringforDisk Thread Start", "Search Create", "Load MyPoint", "GetModule Version", "SetUserEnv",
        "RGPaneViewer Init", "LaneInfoViewer Init",
        // the shutdown
        "g_Gps.Stop", "g_Navi.Stop", "g_RP.Stop", "In Destory", "m_dcDBuf", "KillTimer", "ClearMyPoint",
        "m_hRouteOnThread", "m_Search.Destroy", "MainFrm Destroy End", "OnDestroy m_bDestroy 1"};
    // Time lines carry their milliseconds: compare those by their start.
    std::vector<std::string> normalised = log;
    for (std::string& line : normalised)
        if (line.rfind(" Dal Init Time", 0) == 0)
            line = " Dal Init Time";
        else if (line.rfind("{Startup} 2 stale temporary files removed", 0) == 0)
            line = "{Startup} 2 stale temporary files removed"; // from the user data folder
    const std::vector<int> at = InOrder(normalised, steps);
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_NE(at[i], -1) << "missing or out of order: \"" << steps[i] << "\"";

    EXPECT_TRUE(fs::exists(m_tree.UserData("Pelu_config2.bin"))) << "the profile is saved at the end";
}

// Each engine that cannot be loaded or opened: the module manager's text is shown, the start-up
// stops before any menu exists, and the program shuts down cleanly (no thread keeps it alive), the
// log saying why, with exit code 1: it did not start.
struct EngineFailure {
    const char* name;
    const char* removed; // below the device tree
    const char* text;    // the start of the text shown
    int trafficMode = 0; // the device's traffic mode setting; 0 leaves the default (99, no TPEG)
    bool damaged = false; // the file is cut to half its size instead of removed
};

class EngineFailureTest : public StartupTest, public ::testing::WithParamInterface<EngineFailure> {};

TEST_P(EngineFailureTest, IsShownAndTheProgramShutsDown)
{
    const EngineFailure& f = GetParam();
    const fs::path file = fs::path(m_tree.Root()) / f.removed;
    if (f.damaged) {
        if (fs::is_symlink(file)) { // never cut the build's own file
            const fs::path target = fs::read_symlink(file);
            fs::remove(file);
            fs::copy_file(target, file);
        }
        fs::resize_file(file, fs::file_size(file) / 2);
    }
    else
        fs::remove_all(file);
    if (f.trafficMode != 0) {
        char value[16];
        std::snprintf(value, sizeof value, "%08x", f.trafficMode);
        std::ofstream(m_tree.Program("registry.txt")) << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n"
                                                      << "\"TRAFFIC_MODE\"=dword:" << value << "\n";
    }
    auto navigator = Start();
    int code = -1;
    const std::vector<std::string> log = ReadAll(*navigator, &code);
    EXPECT_EQ(code, 1);
    bool shown = false, menus = false, ended = false, why = false;
    for (const std::string& line : log) {
        shown |= line.rfind(f.text, 0) == 0;
        menus |= line == "InitMenuInstance";
        ended |= line == "MainFrm Destroy End";
        why |= line.rfind(std::string("{Startup} start-up failed (") + f.text, 0) == 0 &&
               line.find("): the program ends with exit code 1") != std::string::npos;
    }
    EXPECT_TRUE(shown) << f.text;
    EXPECT_TRUE(why) << "the log says why the program ends";
    EXPECT_FALSE(menus) << "no menu is made after a failed start-up";
    EXPECT_TRUE(ended);
    EXPECT_TRUE(fs::exists(m_tree.UserData("Pelu_config2.bin"))) << "shutdown 0 saves the profile";
}

INSTANTIATE_TEST_SUITE_P(
    Engines, EngineFailureTest,
    ::testing::Values(EngineFailure{"MapDataLibrary", "Quorvanel_PeLu/DalU.so", "Dal Load Failed"},
                      EngineFailure{"DisplayLibrary", "Quorvanel_PeLu/DispLU.so", "Disp Load Failed"},
                      EngineFailure{"TrafficLibrary", "Quorvanel_PeLu/mTrafficU.so", "mTraffic Load Failed"},
                      EngineFailure{"MapData", "Data/Korea.gma", "DAL 지도를 여는데 실패하였습니다.["},
                      EngineFailure{"RouteStore", "Data/Korea.grl", "RMan Init에 실패하였습니다.!"},
                      EngineFailure{"Graphics", "Data/font", "mGdi 초기화에 실패하였습니다.!"},
                      EngineFailure{"RoutePlanner", "Data/Korea.gnw", "RP Init에 실패하였습니다.!"},
                      EngineFailure{"HighwayData", "Data/Korea.ghw", "HwDal Init에 실패 하였습니다.!"},
                      EngineFailure{"Search", "Data/Korea.gpi", "검색 Init에 실패하였습니다."},
                      EngineFailure{"SearchDamaged", "Data/Korea.gpi", "검색 Init에 실패하였습니다.", 0, true},
                      EngineFailure{"TrafficInfo", "Data/Trafficinfo.gtt", "mTraffic : trafficInfo.gtt 파일 에러"},
                      EngineFailure{"Tpeg", "Data/Korea.ggi", "TPEG를 초기화하는데 실패하였습니다.", 2},
                      EngineFailure{"TpegLinkData", "Data/Trafficinfo.gtt",
                                    "TPEG 교통정보링크 데이터를 open하는데 실패하였습니다.", 2}),
    [](const ::testing::TestParamInfo<EngineFailure>& info) { return std::string(info.param.name); });

// Damaged guidance data (cut to a few bytes) is said at the start-up, which then ends with exit code
// 1, instead of a navigator whose every route search fails as if the car were off the road.
TEST_F(StartupTest, DamagedGuidanceDataIsSaidAtTheStartUp)
{
    for (const char* name : {"Korea.gea", "Korea.ggi", "Korea.gsb", "Korea.gtg"}) {
        SCOPED_TRACE(name);
        const fs::path file = m_tree.Data(name);
        std::string whole;
        {
            std::ifstream in(file, std::ios::binary);
            whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, 10);
        auto navigator = Start();
        int code = -1;
        const std::vector<std::string> log = ReadAll(*navigator, &code);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << whole;
        EXPECT_EQ(code, 1);
        bool said = false, menus = false;
        for (const std::string& line : log) {
            said |= line.find("지도 데이터가 손상되었습니다") != std::string::npos;
            menus |= line == "InitMenuInstance";
        }
        EXPECT_TRUE(said);
        EXPECT_FALSE(menus) << "no menu is made after a failed start-up";
    }
}

// A missing basic6.mug, and one too damaged to give the start-up scene, end the program at once
// with the same message (a damaged one would otherwise start a navigator without any screen), with
// exit code 1 as any other start that fails, and the log says why.
TEST_F(StartupTest, WithoutAUsableBasic6MugTheProgramEndsAtOnceWithItsMessage)
{
    const fs::path mug = m_tree.Data("basic6.mug");
    std::string whole;
    {
        std::ifstream in(mug, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(whole.size(), 4096u);
    struct Case {
        const char* name;
        std::optional<std::string> contents; // none: no file
    };
    std::string zeroedHead = whole;
    std::fill(zeroedHead.begin(), zeroedHead.begin() + 68, '\0');
    const Case cases[] = {
        {"missing", std::nullopt},
        {"empty", std::string()},
        {"1 byte", whole.substr(0, 1)},
        {"31 bytes", whole.substr(0, 31)},
        {"zeroed head", zeroedHead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(mug);
        if (c.contents)
            std::ofstream(mug, std::ios::binary) << *c.contents;
        auto navigator = Start();
        int code = -1;
        const std::vector<std::string> log = ReadAll(*navigator, &code);
        EXPECT_EQ(code, 1) << "a start that did not happen";
        EXPECT_NE(std::find(log.begin(), log.end(), "MUG파일을 찾을 수 없습니다"), log.end());
        EXPECT_NE(std::find(log.begin(), log.end(),
                            "{Startup} start-up failed (MUG파일을 찾을 수 없습니다 프로그램을 종료합니다): the program "
                            "ends with exit code 1"),
                  log.end());
        EXPECT_EQ(std::find(log.begin(), log.end(), "MainFrm Destroy End"), log.end()) << "no shutdown sequence";
    }
}

// The three ways the navigator ends after its start-up: the exit command that keeps the user's
// data (0), the restart that writes nothing to the card (200: the navigator starts again and is
// then ended by the exit code 301, which writes nothing either), and the window closed from
// outside, which runs the shutdown once from the window's destruction (100).
struct Ending {
    const char* name;
    std::vector<std::string> post; // navpeer post arguments after the title
    int exitCode;
    bool profileWritten;
    const char* onDestroy; // the window's destruction sees the shutdown done (1) or not yet (0)
    bool restarts = false; // the navigator starts again and is then ended by the exit code 301
};

void PrintTo(const Ending& e, std::ostream* os)
{
    *os << e.name;
}

class EndingTest : public StartupTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndingTest, WritesTheProfileOnlyWhenAskedAndShutsDownOnce)
{
    const Ending& e = GetParam();
    // The profile of an earlier run.
    const fs::path profile = m_tree.UserData("Pelu_config2.bin");
    {
        int first = -1;
        ReadAll(*Start({"--exit-after", "0"}), &first);
        ASSERT_EQ(first, 0);
        ASSERT_TRUE(fs::exists(profile));
    }
    ChildProcess listener(kNavpeer, {"broadcast-listen", "--name", "VKD_MSG_BROADCAST"}, m_env);
    ASSERT_TRUE(listener.WaitForLine("ready"));
    auto navigator = Start();
    std::vector<int> codes;
    ASSERT_TRUE(WaitForBroadcast(listener, 1059, codes)) << "the start-up never finished";
    // The profile's time is set an hour back: a write from now on gives it another, however soon
    // it comes and however coarse the file system's clock.
    const auto before = fs::last_write_time(profile) - std::chrono::hours(1);
    fs::last_write_time(profile, before);

    std::vector<std::string> post = {"post", "--title", "PeLu"};
    post.insert(post.end(), e.post.begin(), e.post.end());
    EXPECT_EQ(RunProgram(kNavpeer, post, m_env).exitCode, 0);
    if (e.restarts) {
        ASSERT_TRUE(WaitForBroadcast(listener, 1059, codes)) << "the navigator did not start again";
        EXPECT_EQ(RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", "0x401", "--wparam", "122", "--lparam", "301"},
                             m_env)
                      .exitCode,
                  0);
    }
    int code = -1;
    const std::vector<std::string> log = ReadAll(*navigator, &code);
    EXPECT_EQ(code, e.exitCode);
    // The restarted instance's own start-up stores the settings again: only the plain endings tell.
    if (!e.restarts) {
        EXPECT_EQ(fs::last_write_time(profile) != before, e.profileWritten);
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "MainFrm Destroy End"), e.restarts ? 2 : 1);
    EXPECT_NE(std::find(log.begin(), log.end(), std::string("OnDestroy m_bDestroy ") + e.onDestroy), log.end());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndingTest,
    ::testing::Values(Ending{"ExitKeepingTheData", {"--msg", "0x401", "--wparam", "122", "--lparam", "101"}, 0, true, "1"},
                      Ending{"RestartWritingNothing", {"--msg", "0x401", "--wparam", "122", "--lparam", "200"},
                             301 & 0xFF, false, "1", true},
                      Ending{"WindowClosedFromOutside", {"--msg", "0x10"}, 0, true, "0"}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// A receiver's log played into the running navigator through a pseudo-terminal mapped to its GPS
// port, moved onto a crossing of the demo city: once the start notice has closed, the reader
// decodes the fixes and the navigation thread puts the car on the demo roads.
TEST_F(StartupTest, ReplayedGpsLogIsDecodedAndMatchedToTheDemoRoads)
{
    // WGS84 of the demo crossing at 45702800, 13510079 (1/360000 degree, Bessel).
    ChildProcess replay(kReplay, {"--rate", "4", "--loop", "--to", "37.530779,126.950094", "--registry",
                                  m_tree.Program("registry.txt").string(), "--port", "COM5:",
                                  std::string(NAV_TEST_DATA_DIR) + "/nmea/bu353s4.log"},
                        m_env);
    ASSERT_TRUE(replay.ReadLine(60s).has_value()) << "the pseudo-terminal's path";
    auto navigator = Start();

    std::vector<std::string> log;
    int matched = 0;
    bool started = false;
    const auto end = std::chrono::steady_clock::now() + 40s;
    while (matched < 3 && std::chrono::steady_clock::now() < end) {
        auto line = navigator->ReadLine(1s);
        if (!line)
            continue;
        log.push_back(*line);
        started |= line->find("[GPS] port[COM5:]") != std::string::npos;
        if (line->find("{Navi} fix ") == std::string::npos)
            continue;
        int fixLon = 0, fixLat = 0, lon = 0, lat = 0;
        const char* at = std::strstr(line->c_str(), "{Navi} fix ");
        if (std::sscanf(at, "{Navi} fix %d,%d matched %d,%d", &fixLon, &fixLat, &lon, &lat) == 4) {
            // On the crossing, a few metres from the shifted fix.
            EXPECT_NEAR(lon, 45702800, 40) << *line;
            EXPECT_NEAR(lat, 13510079, 40) << *line;
            ++matched;
        }
    }
    EXPECT_TRUE(started) << "the GPS reader opened its port";
    EXPECT_EQ(matched, 3) << "fixes decoded and matched to the demo roads";

    const RunResult exit = RunProgram(
        kNavpeer, {"post", "--title", "PeLu", "--msg", "0x401", "--wparam", "122", "--lparam", "101"}, m_env);
    EXPECT_EQ(exit.exitCode, 0) << exit.out;
    int code = -1;
    ReadAll(*navigator, &code);
    EXPECT_EQ(code, 0);
}

TEST_F(StartupTest, EndsByItselfAfterTheGivenSeconds)
{
    auto navigator = Start({"--exit-after", "1"});
    int code = -1;
    const std::vector<std::string> log = ReadAll(*navigator, &code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(std::find(log.begin(), log.end(), "MainFrm Destroy End"), log.end());
}

// A demo route from junction (2, 2) to junction (12, 12) of the demo grid: the start and the goal are
// announced, one search runs on the route-search thread between its begin and end broadcasts, and
// the route chosen has the grid's length (ten blocks east and ten north, about 300 m each).
TEST_F(StartupTest, PlansTheDemoRouteAndSelectsIt)
{
    ChildProcess listener(kNavpeer, {"broadcast-listen", "--name", "VKD_MSG_BROADCAST"}, m_env);
    ASSERT_TRUE(listener.WaitForLine("ready"));
    auto navigator = Start({"--route", "45696680,13505214,45708920,13514944", "--exit-after", "6"});
    std::vector<int> codes;
    EXPECT_TRUE(WaitForBroadcast(listener, 1007, codes, 60s));
    int code = -1;
    const std::vector<std::string> log = ReadAll(*navigator, &code);
    EXPECT_EQ(code, 0);
    for (int event : {1016, 1017, 1006, 1007})
        EXPECT_NE(std::find(codes.begin(), codes.end(), event), codes.end()) << event;
    const std::vector<int> search = InOrder(log, {"RPExecSync", "RP- Search"});
    EXPECT_NE(search[0], -1);
    EXPECT_NE(search[1], -1);
    auto line = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("RouteSelect type ", 0) == 0; });
    ASSERT_NE(line, log.end());
    int type = 0, length = 0, time = 0, links = 0;
    ASSERT_EQ(std::sscanf(line->c_str(), "RouteSelect type %d length %d time %d links %d", &type, &length, &time, &links), 4);
    EXPECT_EQ(type, 1);
    EXPECT_GE(length, 5500);
    EXPECT_LE(length, 6600);
    EXPECT_GT(time, 0);
    EXPECT_GE(links, 20);
    EXPECT_NE(std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("### 경로탐색 시간 체크(", 0) == 0; }),
              log.end());
}

// The length of the route the log reports as selected; -1 when none was.
int SelectedLength(const std::vector<std::string>& log)
{
    for (const std::string& l : log) {
        int type = 0, length = 0, time = 0, links = 0;
        if (std::sscanf(l.c_str(), "RouteSelect type %d length %d time %d links %d", &type, &length, &time, &links) == 4)
            return length;
    }
    return -1;
}

// A selected route is kept as the recent route file; after a restart that file opens on the
// route-file reader and gives the same route again.
TEST_F(StartupTest, RecentRouteFileOpensTheSameRouteAfterARestart)
{
    const std::string route = "45696680,13505214,45708920,13514944";
    int code = -1;
    auto first = Start({"--route", route, "--exit-after", "6"});
    const int length = SelectedLength(ReadAll(*first, &code));
    EXPECT_EQ(code, 0);
    ASSERT_GT(length, 0);
    const fs::path file = m_tree.UserData("Route") / "최근경로.rp";
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes.substr(0, 8), "KNVDKRP1");
    // Kept under a name of the user's, then opened after a restart.
    const fs::path named = m_tree.UserData("Route") / "집.rp";
    fs::copy_file(file, named);
    auto second = Start({"--open-route", named.string(), "--exit-after", "8"});
    const std::vector<std::string> log = ReadAll(*second, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(SelectedLength(log), length);
    // A file that is not a route file is refused without a search.
    fs::copy_file(file, m_tree.UserData("Route") / "집.tbt");
    auto third = Start({"--open-route", (m_tree.UserData("Route") / "집.tbt").string(), "--exit-after", "4"});
    EXPECT_EQ(SelectedLength(ReadAll(*third, &code)), -1);
    EXPECT_EQ(code, 0);
}

// The learned routes of Korea.gsr are read at every start; a file whose count lies is read as far
// as it holds, and kept aside as Korea_err.gsr before anything could overwrite it.
TEST_F(StartupTest, LearnedRoutesAreReadAtEveryStartAndADamagedFileIsKept)
{
    auto file = [](std::uint32_t count, int records) {
        std::string b(12 + 260 * records, '\0');
        auto put = [&b](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                b[at + i] = static_cast<char>(v >> (8 * i));
        };
        put(0, 42);
        put(8, count);
        for (int r = 0; r < records; ++r) {
            const std::size_t at = 12 + 260 * r;
            b[at + 4] = 3;                 // three points
            put(at + 8, 45696680 + r);     // start
            put(at + 12, 13505214);
            put(at + 20, 45708920);        // goal
            put(at + 24, 13514944);
            b[at + 248] = 1;               // saved
        }
        return b;
    };
    const fs::path gsr = m_tree.UserData("Korea.gsr");
    auto write = [&gsr](const std::string& b) { std::ofstream(gsr, std::ios::binary) << b; };
    auto has = [](const std::vector<std::string>& log, const std::string& line) {
        return std::find(log.begin(), log.end(), line) != log.end();
    };
    int code = -1;
    write(file(2, 2));
    for (int run = 0; run < 2; ++run) {
        auto navigator = Start({"--exit-after", "3"});
        const std::vector<std::string> log = ReadAll(*navigator, &code);
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(has(log, "학습경로 저장개수  2")) << run;
        EXPECT_TRUE(has(log, "[ 2: 3: 0][ 45696681 : 13505214 ][ 45708920 : 13514944 ]")) << run;
    }
    EXPECT_FALSE(fs::exists(m_tree.UserData("Korea_err.gsr")));

    const std::string lying = file(1000, 1);
    write(lying);
    auto navigator = Start({"--exit-after", "3"});
    const std::vector<std::string> log = ReadAll(*navigator, &code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(has(log, "{RouteSearch} Korea.gsr states 1000 records, holds 1: 1 read"));
    EXPECT_TRUE(has(log, "학습경로 저장개수  1"));
    std::ifstream aside(m_tree.UserData("Korea_err.gsr"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), std::istreambuf_iterator<char>()), lying);
}

// A receiver's log of a drive over the demo grid, written as the receiver would: one GGA, GSA and
// RMC a second. The car stands at the first junction for standing seconds (while the navigator
// starts and its start notice is up), then drives from junction to junction at step metres a second
// and stands at the last one. Junctions are (column, row) of the grid.
std::string DriveLog(const std::vector<std::pair<int, int>>& junctions, int standing, double step)
{
    // The grid in 1/360000 degree (Bessel) and the datum shift to WGS84 near the demo city.
    constexpr double kOriginLon = 45694232, kOriginLat = 13503268, kStepLon = 1224, kStepLat = 973;
    constexpr double kShiftLat = 0.00278178, kShiftLon = -0.00212822;
    constexpr double kMetresLon = 0.2451, kMetresLat = 0.3087; // metres per unit
    std::vector<std::pair<double, double>> points; // lon, lat in units
    auto at = [&](std::pair<int, int> j) {
        return std::pair<double, double>{kOriginLon + kStepLon * j.first, kOriginLat + kStepLat * j.second};
    };
    points.assign(static_cast<std::size_t>(standing), at(junctions.front()));
    for (std::size_t i = 1; i < junctions.size(); ++i) {
        const auto a = at(junctions[i - 1]), b = at(junctions[i]);
        const double metres = std::hypot((b.first - a.first) * kMetresLon, (b.second - a.second) * kMetresLat);
        const int n = std::max(1, static_cast<int>(std::lround(metres / step)));
        for (int k = 1; k <= n; ++k)
            points.emplace_back(a.first + (b.first - a.first) * k / n, a.second + (b.second - a.second) * k / n);
    }
    points.insert(points.end(), 10, points.back());

    auto sentence = [](const std::string& body) { return navrun::NmeaSentence(body) + "\n"; };
    auto angle = [](double degrees, int width) { return navrun::NmeaAngle(degrees, width); };
    std::string log;
    auto previous = points.front();
    int second = 3 * 3600;
    for (const auto& p : points) {
        const double dx = (p.first - previous.first) * kMetresLon, dy = (p.second - previous.second) * kMetresLat;
        const double metres = std::hypot(dx, dy);
        const double course = metres > 0 ? std::fmod(std::atan2(dx, dy) * 180 / M_PI + 360, 360) : 0;
        char time[16], rest[64];
        std::snprintf(time, sizeof time, "%02d%02d%02d.000", second / 3600, second / 60 % 60, second % 60);
        const std::string lat = angle(p.second / 360000 + kShiftLat, 2), lon = angle(p.first / 360000 + kShiftLon, 3);
        log += sentence(std::string("GPGGA,") + time + "," + lat + ",N," + lon + ",E,1,08,1.0,30.0,M,20.0,M,,");
        log += sentence("GPGSA,A,3,01,02,03,04,05,06,07,08,,,,,1.8,1.0,1.5");
        std::snprintf(rest, sizeof rest, ",E,%.2f,%.1f,150526,,,A", metres / 0.514444, course);
        log += sentence(std::string("GPRMC,") + time + ",A," + lat + ",N," + lon + rest);
        previous = p;
        ++second;
    }
    return log;
}

// What a drive along a receiver's log left: the navigator's lines (without the memory prefix), the
// length of the route first planned (-1 none) and whether the car arrived.
struct Drive {
    std::vector<std::string> lines;
    int planned = -1;
    bool arrived = false;
    bool learned = false; // the notice of a trip learned came after the arrival
    int sent = 0;
    std::string Tail() const
    {
        std::string t;
        for (std::size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i)
            t += lines[i] + "\n";
        return t;
    }
};

// Drives the navigator along the replay's log to the goal. The receiver never outruns the
// navigator: a fix goes once the navigation thread has taken the one before ("{Navi} fix"), the
// first once the GPS port is open. The car stands at the start until the route is selected, and
// where it leaves the route ("[Navi] 경로이탈") it waits for the new route before it drives on.
Drive DriveToTheGoal(ChildProcess& driving, ChildProcess& replay)
{
    Drive d;
    bool portOpen = false, taken = false, rerouting = false;
    // The budget only bounds a hang.
    const auto end = std::chrono::steady_clock::now() + 5min;
    while (!d.arrived && std::chrono::steady_clock::now() < end) {
        const auto line = driving.ReadLine(1s);
        if (line) {
            d.lines.push_back(line->substr(line->rfind("[p", 0) == 0 ? line->find(']') + 1 : 0));
            const std::string& l = d.lines.back();
            if (d.planned < 0)
                d.planned = SelectedLength(d.lines);
            // The reader empties the port when it opens it: the first fix goes after that.
            portOpen |= l.find("[GPS] port[COM5:]") != std::string::npos;
            taken |= l.find("{Navi} fix ") != std::string::npos;
            if (l.find("[Navi] 경로이탈") != std::string::npos && l.find("무효") == std::string::npos)
                rerouting = true;
            if (l.rfind("RouteSelect type", 0) == 0)
                rerouting = false;
            d.arrived = l.find("목적지에 도착했습니다") != std::string::npos;
        }
        const bool standing = d.planned < 0 && d.sent >= 10; // the first ten of the standing fixes
        if (portOpen && (d.sent == 0 || taken) && !standing && !rerouting) {
            replay.WriteLine("next"); // after the last fix the replay has ended: the car stands
            ++d.sent;
            taken = false;
        }
    }
    return d;
}

constexpr const char* kLearnedTrip = "45697904,13509106,45697904,13512998"; // junction (3, 6) to (3, 10)

// A first run leaves the profile, whose learning setting is then made automatic; the route runs
// straight north along a street, the driver goes north two blocks on it, then east off it, north on
// the next street and west to the goal, standing `standing` fixes at the start first. The drive
// ends with the notice of the trip learned (the bound only ends a hang) and the program's exit.
Drive StartupTest::LearningDrive(int standing)
{
    Drive drive;
    int code = -1;
    auto first = Start({"--exit-after", "1"});
    ReadAll(*first, &code);
    std::fstream profile(m_tree.UserData("Pelu_config2.bin"), std::ios::binary | std::ios::in | std::ios::out);
    EXPECT_TRUE(code == 0 && profile.is_open()) << "no profile from the first run";
    profile.seekp(SectionOffset(PS_ROUTEOPT) + ROUTEOPT_LEARNING);
    profile.put(1);
    profile.close();

    const fs::path log = m_tmp / "drive.log";
    std::ofstream(log) << DriveLog({{3, 6}, {3, 8}, {4, 8}, {4, 10}, {3, 10}}, standing, 20);
    ChildProcess replay(kReplay, {"--paced", "--rate", "8", "--registry", m_tree.Program("registry.txt").string(),
                                  "--port", "COM5:", log.string()},
                        m_env, true);
    if (!replay.ReadLine(60s).has_value()) {
        ADD_FAILURE() << "no pseudo-terminal's path";
        return drive;
    }
    auto driving = Start({"--route", kLearnedTrip});
    drive = DriveToTheGoal(*driving, replay);
    for (const auto until = std::chrono::steady_clock::now() + 60s;
         drive.arrived && !drive.learned && std::chrono::steady_clock::now() < until;)
        if (const auto line = driving->ReadLine(1s)) {
            drive.lines.push_back(*line);
            drive.learned = line->find("{MsgBox} 현재 경로를 학습하였습니다.") != std::string::npos;
        }
    EXPECT_EQ(RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", "0x401", "--wparam", "122", "--lparam", "101"},
                         m_env)
                  .exitCode,
              0);
    ReadAll(*driving, &code);
    EXPECT_EQ(code, 0);
    return drive;
}

// A route learned on the road: the route runs straight north along a street; the driver turns off
// it, keeps going his own way (the navigator plans again from where the car is) and arrives. With
// automatic learning the trip is kept in Korea.gsr with the places where he left the route; after a
// restart, planning the same trip follows his way.
TEST_F(StartupTest, ARouteLearnedOnTheRoadIsFollowedAfterARestart)
{
    const Drive drive = LearningDrive(200);
    const std::vector<std::string>& lines = drive.lines;
    const int planned = drive.planned;
    ASSERT_TRUE(drive.arrived) << "the drive did not reach the goal; " << drive.sent << " fixes sent; the log ended:\n"
                               << drive.Tail();
    EXPECT_TRUE(drive.learned) << "the trip was not learned; the log ended:\n" << drive.Tail();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("[Navi] 경로이탈") != std::string::npos; }),
              lines.end());
    const fs::path gsr = m_tree.UserData("Korea.gsr");
    int code = -1;

    // One saved record: the trip's start and goal and the car's places where the route was left,
    // east of the planned street.
    std::ifstream in(gsr, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), 12u + 260u);
    auto word = [&bytes](std::size_t at) {
        std::int32_t v;
        std::memcpy(&v, bytes.data() + at, sizeof v);
        return v;
    };
    EXPECT_EQ(word(0), 42);
    EXPECT_EQ(word(8), 1);
    const std::size_t record = 12;
    const int points = bytes[record + 4] & 0x1F;
    EXPECT_GE(points, 3);
    EXPECT_EQ(bytes[record + 248] & 1, 1) << "saved";
    EXPECT_EQ(word(record + 8), 45697904);
    EXPECT_EQ(word(record + 12), 13509106);
    EXPECT_EQ(word(record + 20), 45697904);
    EXPECT_EQ(word(record + 24), 13512998);
    for (int i = 2; i < points; ++i) {
        EXPECT_GT(word(record + 8 + 12 * i), 45697904 + 100) << "deviation point " << i;
        EXPECT_LT(word(record + 8 + 12 * i), 45699128 + 100) << "deviation point " << i;
        EXPECT_GT(word(record + 12 + 12 * i), 13511052 - 100) << "deviation point " << i;
        EXPECT_LT(word(record + 12 + 12 * i), 13512998) << "deviation point " << i;
    }

    // After a restart the same trip is planned through those places: longer than the street itself.
    auto again = Start({"--route", kLearnedTrip, "--exit-after", "6"});
    const std::vector<std::string> after = ReadAll(*again, &code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(std::find(after.begin(), after.end(), "학습경로 저장개수  1"), after.end());
    EXPECT_NE(std::find_if(after.begin(), after.end(),
                           [](const std::string& l) { return l.find("학습경로로 탐색됩니다.") != std::string::npos; }),
              after.end());
    ASSERT_GT(planned, 0);
    EXPECT_GT(SelectedLength(after), planned + 300);
}

// A full table of learned routes (256, read from Korea.gsr) learns the trip all the same: the drive
// of the test above, the driver off the route and on to the goal; the file then holds the trip
// last and the 255 newer records before it byte for byte, the oldest record alone gone.
TEST_F(StartupTest, AFullTableOfLearnedRoutesLearnsATripAndLosesOnlyItsOldest)
{
    // 256 saved trips elsewhere, each with one deviation point, told apart by their start.
    std::string table(12 + 260 * 256, '\0');
    auto put = [&table](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            table[at + i] = static_cast<char>(v >> (8 * i));
    };
    put(0, 42);
    put(8, 256);
    for (int r = 0; r < 256; ++r) {
        const std::size_t at = 12 + 260 * static_cast<std::size_t>(r);
        put(at, 0x1DA5B8 + static_cast<std::uint32_t>(r)); // a departure time word
        table[at + 4] = 3;
        put(at + 8, 45600000 + 3000 * static_cast<std::uint32_t>(r)); // start
        put(at + 12, 13400000);
        put(at + 20, 45605000 + 3000 * static_cast<std::uint32_t>(r)); // goal
        put(at + 24, 13405000);
        put(at + 32, 45601000 + 3000 * static_cast<std::uint32_t>(r)); // the deviation point
        put(at + 36, 13401000);
        table[at + 248] = 1; // saved
        put(at + 252, 0x8C924924);
        put(at + 256, 0x10C);
    }
    const fs::path gsr = m_tree.UserData("Korea.gsr");
    std::ofstream(gsr, std::ios::binary) << table;

    // The drive of the test above, standing a shorter while at the start (the drive waits there
    // for the route all the same).
    const Drive drive = LearningDrive(20);
    ASSERT_TRUE(drive.arrived) << "the drive did not reach the goal; " << drive.sent << " fixes sent; the log ended:\n"
                               << drive.Tail();
    EXPECT_NE(std::find(drive.lines.begin(), drive.lines.end(), "학습경로 저장개수 256"), drive.lines.end());
    EXPECT_TRUE(drive.learned) << "the trip was not learned; the log ended:\n" << drive.Tail();

    std::ifstream in(gsr, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), table.size());
    EXPECT_EQ(bytes.compare(0, 12, table, 0, 12), 0) << "the header: 42, 0, 256";
    EXPECT_EQ(bytes.compare(12, 255 * 260, table, 12 + 260, 255 * 260), 0) << "the 255 newer records, in order";
    const std::size_t last = 12 + 255 * 260;
    auto word = [&bytes](std::size_t at) {
        std::int32_t v;
        std::memcpy(&v, bytes.data() + at, sizeof v);
        return v;
    };
    EXPECT_EQ(word(last + 8), 45697904);
    EXPECT_EQ(word(last + 12), 13509106);
    EXPECT_EQ(word(last + 20), 45697904);
    EXPECT_EQ(word(last + 24), 13512998);
    EXPECT_GE(bytes[last + 4] & 0x1F, 3) << "the places where the route was left";
    EXPECT_EQ(bytes[last + 248] & 1, 1) << "saved";
}

// A camera update received by the traffic engine is merged into a new Korea.ggi on the conversion
// thread, which takes the place of the old file; the received file is then removed.
TEST_F(StartupTest, CameraUpdateReplacesTheGuidanceData)
{
    std::ofstream(m_tree.Program("registry.txt"))
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VKD\\PeLu]\n\"TRAFFIC_MODE\"=dword:00000002\n";
    const std::vector<DemoFeature> cameras = {{45705000, 13512000, 7, FEATURE_CAMERA, 30, {}},
                                              {45699000, 13508000, 9, FEATURE_CAMERA, 50, {}}};
    DemoWriter update("TCM1", 20261212);
    update.Add("CAM_", cameras);
    const std::vector<std::uint8_t> bytes = update.Finish();
    std::ofstream(m_tree.Data("TPEG") / "CAMERA.BIN", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    DemoFile before;
    ASSERT_EQ(before.Load(m_tree.Data("Korea.ggi").string(), "GGI1"), DEMO_OK);

    int code = -1;
    auto navigator = Start({"--camera-update", "--exit-after", "6"});
    ReadAll(*navigator, &code);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(fs::exists(m_tree.Data("TPEG") / "CAMERA.BIN"));
    EXPECT_FALSE(fs::exists(m_tree.Data("Korea_TPEG.ggi")));
    DemoFile after;
    ASSERT_EQ(after.Load(m_tree.Data("Korea.ggi").string(), "GGI1"), DEMO_OK);
    int oldCameras = 0, lights = 0, sections = 0, received = 0;
    for (std::uint32_t i = 0; i < before.Count("CAM_", sizeof(DemoFeature)); ++i)
        oldCameras += before.Record("CAM_", i)[12] == FEATURE_CAMERA;
    for (std::uint32_t i = 0; i < after.Count("CAM_", sizeof(DemoFeature)); ++i) {
        DemoFeature f;
        std::memcpy(&f, after.Record("CAM_", i), sizeof f);
        lights += f.kind == FEATURE_LIGHT;
        sections += f.kind == FEATURE_SECTION_START || f.kind == FEATURE_SECTION_END;
        received += f.kind == FEATURE_CAMERA && (f.speed == 30 || f.speed == 50) && (f.link == 7 || f.link == 9);
    }
    EXPECT_GT(oldCameras, 0);
    EXPECT_EQ(received, 2);
    EXPECT_EQ(after.Count("CAM_", sizeof(DemoFeature)), static_cast<std::uint32_t>(lights + sections + 2));
}

// The user's view of the map: after the start notice the demo map is drawn; a drag moves it with
// the finger and it stays where it was put.
TEST_F(StartupTest, ShowsTheDemoMapAndTheMapFollowsADrag)
{
    StartOnTheMap(m_tree);
    auto navigator = Start({"--screenshots", (m_tmp / "shot").string()});
    ASSERT_TRUE(navrun::WaitForWindow(m_env)) << "the window never answered";
    const RgbImage map = navrun::ScreenshotWhen(*navigator, ShowsTheMap, 2min);
    ASSERT_TRUE(ShowsTheMap(map)) << "the map never appeared";

    // Press beside the car (a press on the car mark is the car's, not the map's), drag 120 pixels
    // left and 60 up, lift.
    // One gesture (a navpeer run), in four moves of (-30, -15).
    EXPECT_EQ(RunProgram(kNavpeer, {"drag", "500", "300", "380", "240", "--steps", "4"}, m_env).out,
              "dragged moves=4\n");
    // What lay at (x, y) lies at (x - 120, y - 60): the roads and the land match there (labels are
    // placed again and may move).
    long same = 0, total = 0;
    auto moved = [&](const RgbImage& dragged) {
        same = total = 0;
        for (int y = 100; y < 400; y += 2)
            for (int x = 160; x < 760; x += 2) {
                ++total;
                same += dragged.At(x - 120, y - 60) == map.At(x, y);
            }
        return ShowsTheMap(dragged) && same > total * 9 / 10;
    };
    const RgbImage dragged = navrun::ScreenshotWhen(*navigator, moved);
    ASSERT_TRUE(ShowsTheMap(dragged));
    moved(dragged);
    EXPECT_GT(same, total * 9 / 10) << same << " of " << total << " pixels moved with the drag";
    // Not what it was: the map did move.
    long unchanged = 0;
    for (int y = 100; y < 400; y += 2)
        for (int x = 160; x < 760; x += 2)
            unchanged += dragged.At(x, y) == map.At(x, y);
    EXPECT_LT(unchanged, same);

    RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", "0x401", "--wparam", "122", "--lparam", "101"}, m_env);
    EXPECT_EQ(navigator->Wait(60s), 0);
}

// The demo route on the map: without a GPS fix the map goes to the route's start, where the start
// flag stands, and the route is drawn from there eastward along the street (the route colour), not
// westward.
TEST_F(StartupTest, TheSelectedDemoRouteIsDrawnFromItsStart)
{
    StartOnTheMap(m_tree);
    ChildProcess listener(kNavpeer, {"broadcast-listen", "--name", "VKD_MSG_BROADCAST"}, m_env);
    ASSERT_TRUE(listener.WaitForLine("ready"));
    auto navigator = Start({"--route", "45696680,13505214,45708920,13514944", "--screenshots",
                            (m_tmp / "route").string()});
    std::vector<int> codes;
    ASSERT_TRUE(WaitForBroadcast(listener, 1007, codes, 60s));
    auto routeIn = [](const RgbImage& image, int x0, int x1, int y0, int y1) {
        long route = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // The settings' route-line colour, crimson.
                const std::uint32_t c = image.At(x, y);
                const int r = static_cast<int>(c >> 16), g = static_cast<int>((c >> 8) & 0xFF),
                          blue = static_cast<int>(c & 0xFF);
                route += r > 0xC0 && r > g + 80 && r > blue + 80;
            }
        return route;
    };
    const RgbImage map = navrun::ScreenshotWhen(
        *navigator, [&](const RgbImage& m) { return ShowsTheMap(m) && routeIn(m, 420, 780, 236, 246) > 2000; }, 2min);
    ASSERT_TRUE(ShowsTheMap(map)) << "the map never appeared";
    EXPECT_GT(routeIn(map, 420, 780, 236, 246), 2000) << "the route east of the start";
    EXPECT_LT(routeIn(map, 20, 380, 236, 246), 1000) << "nothing west of the start (a label at most)";

    RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", "0x401", "--wparam", "122", "--lparam", "101"}, m_env);
    EXPECT_EQ(navigator->Wait(60s), 0);
}

// Another program zooms the map out one level (copy data 1089 with -1): the blocks get half as
// wide, so about twice the roads cross the screen.
TEST_F(StartupTest, MapZoomsOutOnRequest)
{
    StartOnTheMap(m_tree);
    auto navigator = Start({"--screenshots", (m_tmp / "shot").string()});
    ASSERT_TRUE(navrun::WaitForWindow(m_env)) << "the window never answered";
    const RgbImage before = navrun::ScreenshotWhen(*navigator, ShowsTheMap, 2min);
    ASSERT_TRUE(ShowsTheMap(before)) << "the map never appeared";
    const RunResult zoom = RunProgram(kNavpeer, navrun::PatientRequest({"send", "--title", "PeLu", "--data", "1089", "--hex", "FFFFFFFF"}),
                                     m_env, 90s);
    EXPECT_EQ(zoom.out, "result=1\n");
    const RgbImage after = navrun::ScreenshotWhen(*navigator, [&](const RgbImage& a) {
        return ShowsTheMap(a) && VerticalRoads(a) >= 2 * VerticalRoads(before) - 1;
    });
    ASSERT_TRUE(ShowsTheMap(after));
    const int roadsBefore = VerticalRoads(before);
    const int roadsAfter = VerticalRoads(after);
    EXPECT_GE(roadsBefore, 2);
    EXPECT_GE(roadsAfter, 2 * roadsBefore - 1) << roadsBefore << " roads, then " << roadsAfter;
    RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", "0x401", "--wparam", "122", "--lparam", "101"}, m_env);
    EXPECT_EQ(navigator->Wait(60s), 0);
}

// A route planned across the demo city is drawn over the roads in the route colour, with the car.
TEST_F(StartupTest, PlannedRouteIsDrawnOnTheMap)
{
    auto navigator = Start({"--screenshots", (m_tmp / "shot").string(), "--route", "45696680,13505214,45708920,13514944"});
    ASSERT_TRUE(navrun::WaitForWindow(m_env)) << "the window never answered";
    const auto routePixels = [](const RgbImage& image) {
        long n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const std::uint32_t c = image.At(x, y);
                const int r = static_cast<int>(c >> 16), b = static_cast<int>(c & 0xFF);
                n += b > 0x90 && b > r + 80;
            }
        return n;
    };
    const RgbImage map =
        navrun::ScreenshotWhen(*navigator, [&](const RgbImage& m) { return ShowsTheMap(m) && routePixels(m) > 2000; }, 2min);
    EXPECT_TRUE(ShowsTheMap(map));
    EXPECT_GT(routePixels(map), 2000) << "the route line on the map";
    RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", "0x401", "--wparam", "122", "--lparam", "101"}, m_env);
    EXPECT_EQ(navigator->Wait(60s), 0);
}

} // namespace

} // namespace startup_test
