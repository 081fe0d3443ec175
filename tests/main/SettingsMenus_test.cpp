// The settings menus end to end: another program opens the settings hub (copy data 1054), taps
// choose north-up in the display options and leave to the map by the title bar; the settings file
// then holds the view mode and the map is drawn flat. The GPS status (copy data 1056) follows the
// replayed satellites, and system information shows the version string.
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "support/ChildProcess.h"
#include "support/DeviceTree.h"
#include "support/MapStartSettings.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"
#include "window/RgbImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string kPeLu = std::string(NAV_BINARY_DIR) + "/bin/PeLu";
const std::string kNavpeer = std::string(NAV_BINARY_DIR) + "/tools/navpeer/navpeer";
const std::string kReplay = std::string(NAV_BINARY_DIR) + "/tools/nmea-replay/nmea-replay";
constexpr int kScreenViewModeFileByte = 80;

class SettingsMenusTest : public ::testing::Test {
protected:
    SettingsMenusTest()
    {
        fs::create_directories(m_tmp / "run");
        m_env = {"NAV_RUNTIME_DIR=" + (m_tmp / "run").string(), "NAV_DISPLAY=headless", "NAV_AUDIO=null",
                 "NAV_DEBUG_STDERR=1"};
    }
    // The map first, in the 3D view.
    std::unique_ptr<ChildProcess> Start()
    {
        StartOnTheMap(m_tree);
        {
            ProgramFolderScope scope(m_tree.Program());
            CProfile profile;
            profile.Init();
            ProfileLoad(profile);
            profile.Byte(PS_SCREEN, 44) = 1;
            ProfileSave(profile, PROFILE_SAVE_ALL);
        }
        return std::make_unique<ChildProcess>(
            "/bin/sh",
            std::vector<std::string>{"-c", "exec \"$0\" --root \"$1\" --screenshots \"$2\" 2>&1", kPeLu, m_tree.Root(),
                                     (m_tmp / "shot").string()},
            m_env);
    }
    std::string Cmd(const std::string& name)
    {
        return RunProgram(kNavpeer, {"cmd", name}, m_env).out;
    }
    void Tap(int x, int y)
    {
        const std::string at = std::to_string((y << 16) | x);
        RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", "0x201", "--wparam", "1", "--lparam", at}, m_env);
        RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", "0x202", "--wparam", "0", "--lparam", at}, m_env);
        std::this_thread::sleep_for(400ms);
    }
    static RgbImage Screenshot(ChildProcess& navigator)
    {
        navigator.Signal(SIGUSR1);
        RgbImage image;
        std::string error;
        if (const auto line = navigator.WaitForLine("screenshot: ", 10s))
            image.ReadPng(line->substr(12), &error);
        return image;
    }
    // The navigator's log up to a line holding text; the line, or empty.
    static std::string LogLine(ChildProcess& navigator, const std::string& text, std::chrono::milliseconds timeout = 20s)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            const auto line = navigator.ReadLine(1s);
            if (line && line->find(text) != std::string::npos)
                return *line;
        }
        return {};
    }
    static long Near(const RgbImage& image, int x0, int y0, int x1, int y1, int r, int g, int b)
    {
        long n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t c = image.At(x, y);
                n += std::abs(static_cast<int>(c >> 16 & 0xFF) - r) < 12 && std::abs(static_cast<int>(c >> 8 & 0xFF) - g) < 12 &&
                     std::abs(static_cast<int>(c & 0xFF) - b) < 12;
            }
        return n;
    }
    int FileViewMode()
    {
        std::ifstream in(m_tree.UserData("Pelu_config2.bin"), std::ios::binary);
        in.seekg(kScreenViewModeFileByte);
        return in.get();
    }
    void Quit(ChildProcess& navigator)
    {
        RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", "0x401", "--wparam", "122", "--lparam", "101"}, m_env);
        EXPECT_EQ(navigator.Wait(20s), 0);
    }

    TempDir m_tmp;
    DeviceTree m_tree;
    std::vector<std::string> m_env;
};

// Vertical roads across the middle band: runs of columns that are not the land colour in nearly
// all rows. The demo city's grid shows them only in a flat north-up picture.
int VerticalRoads(const RgbImage& image)
{
    std::map<std::uint32_t, long> counts;
    for (int y = 120; y < 360; ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.At(x, y)];
    std::uint32_t land = 0;
    long most = 0;
    for (const auto& [colour, n] : counts)
        if (n > most)
            most = n, land = colour;
    int roads = 0;
    bool inRoad = false;
    for (int x = 0; x < image.width(); ++x) {
        int covered = 0;
        for (int y = 120; y < 360; ++y)
            covered += image.At(x, y) != land;
        const bool road = covered > 225;
        roads += road && !inRoad;
        inRoad = road;
    }
    return roads;
}

TEST_F(SettingsMenusTest, DisplayOptionsChooseNorthUpThroughTheSettingsHub)
{
    auto navigator = Start();
    ASSERT_FALSE(LogLine(*navigator, "[GPS] port", 60s).empty()) << "the start notice never closed";
    std::this_thread::sleep_for(1s);
    const RgbImage before = Screenshot(*navigator);
    ASSERT_EQ(FileViewMode(), 1);

    EXPECT_EQ(Cmd("menu-setup"), "result=1\n");
    std::this_thread::sleep_for(800ms);
    const RgbImage hub = Screenshot(*navigator);
    ASSERT_EQ(hub.width(), 800);
    // The six settings buttons in the button face's colour.
    for (const auto& [x, y] : {std::pair{285, 170}, {495, 170}, {700, 170}, {285, 330}, {495, 330}, {700, 330}})
        EXPECT_GT(Near(hub, x - 10, y - 5, x + 10, y + 5, 0x3C, 0x6E, 0x9E), 20) << x << "," << y;

    Tap(495, 140); // "화면설정"
    Tap(80, 152);  // the tab "지도표시"
    Tap(384, 140); // "화면시점": "북고정"
    EXPECT_FALSE(LogLine(*navigator, "Type(0), Order(13), Sel(0)", 10s).empty()) << "the choice never arrived";
    Tap(548, 24);  // the title bar: to the map
    EXPECT_FALSE(LogLine(*navigator, "CMD_OPTION_DISPLAY_CHANGED(0)", 10s).empty());
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(FileViewMode(), 2);
    const RgbImage after = Screenshot(*navigator);
    ASSERT_EQ(after.width(), 800);
    EXPECT_GE(VerticalRoads(after), 2) << "north-up: the grid's roads run straight down";
    EXPECT_GT(VerticalRoads(after), VerticalRoads(before)) << "the 3D view before it";
    Quit(*navigator);
}

TEST_F(SettingsMenusTest, GpsStatusFollowsTheReplayedSatellitesAndSystemInformationShowsTheVersion)
{
    ChildProcess replay(kReplay, {"--rate", "4", "--loop", "--registry", m_tree.Program("registry.txt").string(),
                                  "--port", "COM5:", std::string(NAV_TEST_DATA_DIR) + "/nmea/bu353s4.log"},
                        m_env);
    ASSERT_TRUE(replay.ReadLine(5s).has_value()) << "the pseudo-terminal's path";
    auto navigator = Start();
    ASSERT_FALSE(LogLine(*navigator, "{Navi} fix ", 60s).empty()) << "no fix reached the navigator";

    EXPECT_EQ(Cmd("menu-gps"), "result=1\n");
    // The read-outs of a fix of the log: eight (or seven) of twelve satellites used, precision 1.1,
    // about 60 m high, on 31 December 2014 (the fix is in the early afternoon, local time).
    // (The first fixes may come before the satellites in view.)
    std::string readOuts;
    for (int i = 0; i < 40 && readOuts.find(" in view 12") == std::string::npos; ++i)
        readOuts = LogLine(*navigator, "{MenuOptionGps} read-outs ", 10s);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(readOuts, m,
                                  std::regex(R"(read-outs (\d{4}\.\d\d\.\d\d) \d\d:\d\d:\d\d (\d+)m \d+km/h )"
                                             R"((\d+\.\d) used (\d+) in view (\d+))")))
        << readOuts;
    EXPECT_TRUE(m[1] == "2014.12.31" || m[1] == "2015.01.01") << readOuts;
    EXPECT_TRUE(m[2] == "59" || m[2] == "60") << readOuts;
    EXPECT_EQ(m[3].str(), "1.1");
    EXPECT_TRUE(m[4] == "7" || m[4] == "8") << readOuts;
    EXPECT_EQ(m[5].str(), "12");
    std::this_thread::sleep_for(3s);
    const RgbImage gps = Screenshot(*navigator);
    ASSERT_EQ(gps.width(), 800);
    // Satellite icons in the sky plot around (536, 285); satellite 28 (elevation 59, azimuth 95)
    // sits 46 pixels east and 4 south of the centre.
    EXPECT_GT(Near(gps, 400, 149, 672, 421, 0x30, 0xC0, 0x50), 30) << "no satellite in the sky plot";
    EXPECT_GT(Near(gps, 571, 278, 593, 300, 0x30, 0xC0, 0x50), 30) << "satellite 28 not in its place";
    std::this_thread::sleep_for(2s);
    const RgbImage later = Screenshot(*navigator);
    EXPECT_GT(Near(later, 400, 149, 672, 421, 0x30, 0xC0, 0x50), 30);

    Tap(748, 24); // the title bar: settings hub
    std::this_thread::sleep_for(500ms);
    Tap(495, 330); // "제품정보"
    const std::string version = LogLine(*navigator, "{MenuSysInfo} version ", 10s);
    ASSERT_FALSE(version.empty());
    EXPECT_NE(version.find("PELU2D V06.170609.1961.T0"), std::string::npos) << version;
    // The demo data of 1 December 2026, each line in its own form.
    EXPECT_FALSE(LogLine(*navigator, "{MenuSysInfo} data 표시지도 버전: 26.12.1", 5s).empty());
    EXPECT_FALSE(LogLine(*navigator, "{MenuSysInfo} data 검색데이터 버전: 2026.12.1", 5s).empty());
    EXPECT_FALSE(LogLine(*navigator, "{MenuSysInfo} data 경로검색데이터 버전: 26.12.1", 5s).empty());
    Quit(*navigator);
}


TEST_F(SettingsMenusTest, GuidanceOptionsOpenTheVoiceListThenAnAlertDistanceListAndChooseARow)
{
    auto navigator = Start();
    ASSERT_FALSE(LogLine(*navigator, "[GPS] port", 60s).empty()) << "the start notice never closed";
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(Cmd("menu-setup"), "result=1\n");
    std::this_thread::sleep_for(800ms);
    Tap(285, 140); // "안내설정"
    // The voice list of the demo's two voices: five rows, of which the open first page shows four;
    // rows 1 and 2 take the middle row's strip.
    Tap(560, 136);
    EXPECT_FALSE(LogLine(*navigator, "Type(2), Order(0), Sel(100)", 10s).empty()) << "the voice list never opened";
    std::this_thread::sleep_for(300ms);
    const RgbImage voices = Screenshot(*navigator);
    ASSERT_EQ(voices.width(), 800);
    for (const int top : {207, 254})
        EXPECT_GT(Near(voices, 336, top, 740, top + 43, 0x22, 0x32, 0x44), 4000) << "row at " << top;
    Tap(560, 136); // closed again
    Tap(80, 152);  // the tab "안전운행"
    std::this_thread::sleep_for(500ms);
    const RgbImage closed = Screenshot(*navigator);
    Tap(560, 196); // the box of "원거리(일반)"
    EXPECT_FALSE(LogLine(*navigator, "Type(2), Order(0), Sel(100)", 10s).empty()) << "the list never opened";
    std::this_thread::sleep_for(500ms);
    const RgbImage open = Screenshot(*navigator);
    ASSERT_EQ(open.width(), 800);
    // Five distances on four rows: the open list's page buttons stand right of its rows.
    EXPECT_LT(Near(closed, 750, 225, 785, 260, 0x3C, 0x6E, 0x9E), 50);
    EXPECT_GT(Near(open, 750, 225, 785, 260, 0x3C, 0x6E, 0x9E), 200);
    Tap(540, 335); // the third row: "600m"
    EXPECT_FALSE(LogLine(*navigator, "Type(0), Order(15), Sel(2)", 10s).empty()) << "the row never chosen";
    Tap(548, 24); // the title bar: to the map
    EXPECT_FALSE(LogLine(*navigator, "CMD_OPTION_GUIDE_CHANGED", 10s).empty());
    std::this_thread::sleep_for(1s);
    Quit(*navigator);
    ProgramFolderScope scope(m_tree.Program());
    CProfile profile;
    profile.Init();
    ProfileLoad(profile);
    EXPECT_EQ(profile.AlertBlock(0)[2], 6) << "the far distance of both guide sets";
    EXPECT_EQ(profile.AlertBlock(1)[2], 6);
}

} // namespace
