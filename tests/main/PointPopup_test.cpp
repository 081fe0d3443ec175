// The point popup end to end: with the one-click popup of the Function settings, a tap on the bare
// map opens the popup (MapMenu group 5) over the map; its "go" button makes the tapped place the
// goal, and the route to it is searched, selected and drawn.
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "support/ChildProcess.h"
#include "support/DeviceTree.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"
#include "window/RgbImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string kPeLu = std::string(NAV_BINARY_DIR) + "/bin/PeLu";
const std::string kNavpeer = std::string(NAV_BINARY_DIR) + "/tools/navpeer/navpeer";
const std::string kReplay = std::string(NAV_BINARY_DIR) + "/tools/nmea-replay/nmea-replay";

std::string Sentence(const std::string& body)
{
    unsigned sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X", sum);
    return "$" + body + tail;
}

// A car standing on the street through the demo crossing, one fix a second.
std::string StandingLog(int seconds)
{
    std::string log;
    for (int s = 0; s < seconds; ++s) {
        char time[16];
        std::snprintf(time, sizeof time, "03%02d%02d.000", s / 60, s % 60);
        const std::string la = "3731.8467", lo = "12656.8200";
        log += Sentence("GPGGA," + std::string(time) + "," + la + ",N," + lo + ",E,1,08,1.0,30.0,M,20.0,M,,0000") + "\n";
        log += Sentence("GPGSA,A,3,01,02,03,04,05,06,07,08,,,,,1.8,1.0,1.5") + "\n";
        log += Sentence("GPRMC," + std::string(time) + ",A," + la + ",N," + lo + ",E,0.0,90.0,150326,,,A") + "\n";
    }
    return log;
}

int Channel(std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }
bool Near(std::uint32_t c, int r, int g, int b)
{
    return std::abs(Channel(c, 16) - r) < 12 && std::abs(Channel(c, 8) - g) < 12 && std::abs(Channel(c, 0) - b) < 12;
}

// Pixels of the map's middle in a colour the picture before did not have at all: the route line.
long NewColourPixels(const RgbImage& before, const RgbImage& after)
{
    std::map<std::uint32_t, long> was, now;
    for (int y = 240; y < 420; ++y)
        for (int x = 0; x < 800; ++x) {
            ++was[before.At(x, y)];
            ++now[after.At(x, y)];
        }
    long most = 0;
    for (const auto& [colour, n] : now)
        if (!was.count(colour) && n > most)
            most = n;
    return most;
}

class PointPopupRun : public ::testing::Test {
protected:
    PointPopupRun()
    {
        fs::create_directories(m_tmp / "run");
        m_env = {"NAV_RUNTIME_DIR=" + (m_tmp / "run").string(), "NAV_DISPLAY=headless", "NAV_AUDIO=null",
                 "NAV_DEBUG_STDERR=1"};
        // The map as the first screen, and the one-click popup on.
        ProgramFolderScope scope(m_tree.Program());
        CProfile profile;
        profile.Init();
        ProfileDefaults(profile);
        profile.Byte(PS_FUNCTION, 0) = 0;
        profile.Byte(PS_FUNCTION, 7) = 1;
        ProfileSave(profile, PROFILE_SAVE_ALL);
    }
    std::unique_ptr<ChildProcess> Start()
    {
        return std::make_unique<ChildProcess>(
            "/bin/sh",
            std::vector<std::string>{"-c", "exec \"$0\" --root \"$1\" --screenshots \"$2\" 2>&1", kPeLu, m_tree.Root(),
                                     (m_tmp / "shot").string()},
            m_env);
    }
    std::string Peer(const std::vector<std::string>& args) { return RunProgram(kNavpeer, args, m_env).out; }
    void Tap(int x, int y)
    {
        const std::string at = std::to_string((y << 16) | x);
        Peer({"post", "--title", "PeLu", "--msg", "0x201", "--wparam", "1", "--lparam", at});
        Peer({"post", "--title", "PeLu", "--msg", "0x202", "--wparam", "0", "--lparam", at});
    }
    static bool WaitFor(ChildProcess& listener, int code, std::chrono::seconds timeout)
    {
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < timeout) {
            auto line = listener.ReadLine(500ms);
            if (!line)
                continue;
            const auto at = line->find("wparam=");
            if (at != std::string::npos && std::stoi(line->substr(at + 7)) == code)
                return true;
        }
        return false;
    }
    static bool Logged(ChildProcess& navigator, const std::string& text, std::chrono::seconds timeout = 20s)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            const auto line = navigator.ReadLine(1s);
            if (line && line->find(text) != std::string::npos)
                return true;
        }
        return false;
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

    TempDir m_tmp;
    DeviceTree m_tree;
    std::vector<std::string> m_env;
};

TEST_F(PointPopupRun, ATapOnTheMapOpensThePopupAndGoRoutesThere)
{
    ChildProcess listener(kNavpeer, {"broadcast-listen", "--name", "VKD_MSG_BROADCAST"}, m_env);
    ASSERT_TRUE(listener.WaitForLine("ready"));
    const fs::path log = m_tmp / "standing.log";
    std::ofstream(log) << StandingLog(300);
    ChildProcess replay(kReplay,
                        {"--rate", "1", "--registry", m_tree.Program("registry.txt").string(), "--port", "COM5:",
                         log.string()},
                        m_env);
    ASSERT_TRUE(replay.ReadLine(5s).has_value()) << "the pseudo-terminal's path";
    auto navigator = Start();
    ASSERT_TRUE(WaitFor(listener, 1015, 40s)) << "the start notice never closed";
    ASSERT_TRUE(Logged(*navigator, "{Navi} fix ", 30s)) << "no fix reached the navigator";
    std::this_thread::sleep_for(1s);
    const RgbImage before = Screenshot(*navigator);
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(Near(before.At(319, 133), 0x3C, 0x6E, 0x9E)) << "no popup yet";

    // A tap on the bare map beside the car.
    Tap(560, 330);
    ASSERT_TRUE(Logged(*navigator, "DrawShowUp")) << "the point popup never opened";
    std::this_thread::sleep_for(700ms);
    const RgbImage popup = Screenshot(*navigator);
    ASSERT_EQ(popup.width(), 800);
    // Group 5's buttons over the map: "go" (object 1) and its neighbours on the first row.
    for (int x : {239, 319, 399, 479})
        EXPECT_TRUE(Near(popup.At(x, 133), 0x3C, 0x6E, 0x9E)) << x << " " << std::hex << popup.At(x, 133);

    // "go": the tapped place becomes the goal and the route is searched, selected and drawn.
    Tap(319, 133);
    EXPECT_TRUE(Logged(*navigator, "{MapMenu} point popup: go")) << "the popup's go";
    EXPECT_TRUE(WaitFor(listener, 1006, 20s)) << "the search start";
    EXPECT_TRUE(WaitFor(listener, 1007, 20s)) << "the search end";
    EXPECT_TRUE(Logged(*navigator, "RouteSelect type")) << "the route selected";
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(Peer({"query", "route-state"}), "route-state routes=1\n");
    EXPECT_NE(Peer({"query", "goal-name"}).find("goal-name size="), std::string::npos);
    const RgbImage routed = Screenshot(*navigator);
    ASSERT_FALSE(routed.empty());
    EXPECT_FALSE(Near(routed.At(319, 133), 0x3C, 0x6E, 0x9E)) << "the popup closed";
    EXPECT_GT(NewColourPixels(before, routed), 300) << "the route line";

    Peer({"post", "--title", "PeLu", "--msg", "0x401", "--wparam", "122", "--lparam", "101"});
    EXPECT_EQ(navigator->Wait(20s), 0);
}

} // namespace
