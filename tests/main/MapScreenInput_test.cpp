// What a user sees of the message box on the map screen, end to end: another program asks the
// navigator to end (CMD_EXIT_PROGRAM with lParam 0), the question box is drawn over the map with its
// two buttons and its question icon, the box's broadcasts and sounds go out, and a tap on the
// negative button closes it while the navigator runs on.
#include "support/ChildProcess.h"
#include "support/DeviceTree.h"
#include "support/MapStartSettings.h"
#include "support/TempDir.h"
#include "window/RgbImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string kPeLu = std::string(NAV_BINARY_DIR) + "/bin/PeLu";
const std::string kNavpeer = std::string(NAV_BINARY_DIR) + "/tools/navpeer/navpeer";
const std::string kReplay = std::string(NAV_BINARY_DIR) + "/tools/nmea-replay/nmea-replay";

class MapScreenInputTest : public ::testing::Test {
protected:
    MapScreenInputTest()
    {
        fs::create_directories(m_tmp / "run");
        m_env = {"NAV_RUNTIME_DIR=" + (m_tmp / "run").string(), "NAV_DISPLAY=headless", "NAV_AUDIO=null",
                 "NAV_DEBUG_STDERR=1"};
    }
    // The map is the first screen, so no start panel covers it after the start notice.
    std::unique_ptr<ChildProcess> Start()
    {
        StartOnTheMap(m_tree);
        return std::make_unique<ChildProcess>(
            "/bin/sh",
            std::vector<std::string>{"-c", "exec \"$0\" --root \"$1\" --screenshots \"$2\" 2>&1", kPeLu, m_tree.Root(),
                                     (m_tmp / "shot").string()},
            m_env);
    }
    std::string Post(int message, long long wParam, long long lParam)
    {
        return RunProgram(kNavpeer,
                          {"post", "--title", "PeLu", "--msg", std::to_string(message), "--wparam",
                           std::to_string(wParam), "--lparam", std::to_string(lParam)},
                          m_env)
            .out;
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
    // Reads the listener until a broadcast with this event code arrives.
    static bool WaitForBroadcast(ChildProcess& listener, int code, std::chrono::milliseconds timeout = 30s)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            const auto line = listener.ReadLine(500ms);
            if (line && line->find("wparam=" + std::to_string(code) + " ") != std::string::npos)
                return true;
        }
        return false;
    }
    // The navigator's log up to a line holding text.
    static bool LogShows(ChildProcess& navigator, const std::string& text, std::chrono::milliseconds timeout = 20s)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            const auto line = navigator.ReadLine(1s);
            if (line && line->find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    static int Channel(std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }
    static bool Near(std::uint32_t c, int r, int g, int b)
    {
        return std::abs(Channel(c, 16) - r) < 12 && std::abs(Channel(c, 8) - g) < 12 && std::abs(Channel(c, 0) - b) < 12;
    }

    TempDir m_tmp;
    DeviceTree m_tree;
    std::vector<std::string> m_env;
};

TEST_F(MapScreenInputTest, ExitQuestionIsShownOverTheMapAndTheNegativeButtonClosesIt)
{
    ChildProcess listener(kNavpeer, {"broadcast-listen", "--name", "VKD_MSG_BROADCAST"}, m_env);
    ASSERT_TRUE(listener.WaitForLine("ready"));
    auto navigator = Start();
    ASSERT_TRUE(WaitForBroadcast(listener, 1052)) << "the start-up never finished";
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port")) << "the start notice never closed";
    std::this_thread::sleep_for(1s);
    const RgbImage map = Screenshot(*navigator);
    ASSERT_FALSE(map.empty());

    EXPECT_EQ(Post(0x401, 122, 0), "posted\n"); // CMD_EXIT_PROGRAM, ask first
    ASSERT_TRUE(WaitForBroadcast(listener, 1035)) << "the box never opened";
    EXPECT_TRUE(LogShows(*navigator, "{Voice} 효과음: 223"));
    std::this_thread::sleep_for(500ms);
    const RgbImage box = Screenshot(*navigator);
    ASSERT_EQ(box.width(), 800);
    // The box (160..640 x 120..360) over the map: its panel, the two answer faces and the question
    // icon; outside it the map is unchanged.
    EXPECT_TRUE(Near(box.At(620, 340), 0x2A, 0x3A, 0x4E)) << std::hex << box.At(620, 340);
    EXPECT_TRUE(Near(box.At(256, 296), 0x3C, 0x6E, 0x9E)) << "left button " << std::hex << box.At(256, 296);
    EXPECT_TRUE(Near(box.At(416, 296), 0x3C, 0x6E, 0x9E)) << "right button " << std::hex << box.At(416, 296);
    EXPECT_TRUE(Near(box.At(200, 206), 0x30, 0xA0, 0xE0)) << "question icon " << std::hex << box.At(200, 206);
    long text = 0;
    for (int y = 150; y < 280; ++y)
        for (int x = 236; x < 624; ++x)
            text += Channel(box.At(x, y), 16) > 0xD0 && Channel(box.At(x, y), 8) > 0xD0 && Channel(box.At(x, y), 0) > 0xD0;
    EXPECT_GT(text, 200) << "the question's light text on the dark box";
    long same = 0;
    for (int y = 0; y < 100; y += 2)
        for (int x = 0; x < 800; x += 2)
            same += box.At(x, y) == map.At(x, y);
    EXPECT_GT(same, 400 * 50 * 8 / 10) << "the map around the box";

    // A tap on the negative (right) button.
    EXPECT_EQ(Post(0x201, 1, (318 << 16) | 480), "posted\n");
    EXPECT_EQ(Post(0x202, 0, (318 << 16) | 480), "posted\n");
    EXPECT_TRUE(WaitForBroadcast(listener, 1036)) << "the box never closed";
    EXPECT_TRUE(LogShows(*navigator, "{Voice} 효과음: 222"));
    std::this_thread::sleep_for(500ms);
    const RgbImage after = Screenshot(*navigator);
    EXPECT_FALSE(Near(after.At(256, 296), 0x3C, 0x6E, 0x9E)) << "the box is gone";
    EXPECT_EQ(navigator->Wait(0ms), -1) << "the navigator runs on";

    RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", "0x401", "--wparam", "122", "--lparam", "101"}, m_env);
    EXPECT_EQ(navigator->Wait(20s), 0);
}

// Pixels of b that equal those of a shifted by (dx, dy), out of those compared, in the middle band.
double Moved(const RgbImage& a, const RgbImage& b, int dx, int dy)
{
    long same = 0, total = 0;
    // A part of the map that no panel of the map screen covers, before and after the drag.
    for (int y = 250; y < 420; y += 2)
        for (int x = 420; x < 700; x += 2) {
            if (y + dy < 0 || y + dy >= b.height() || x + dx < 0 || x + dx >= b.width())
                continue;
            ++total;
            same += b.At(x + dx, y + dy) == a.At(x, y);
        }
    return static_cast<double>(same) / static_cast<double>(total);
}

// The user drags the map away from the car while fixes come in: the map follows the finger and
// stays there, free of the car, with the map cursor at its centre; after the return delay of the
// settings (30 s) it is back on the car.
TEST_F(MapScreenInputTest, DragFreesTheMapFromTheCarUntilTheReturnDelay)
{
#if defined(__SANITIZE_ADDRESS__)
    // The drag is posted between replayed fixes; the sanitized program is too slow for the
    // screenshots to catch the map where the finger left it.
    GTEST_SKIP() << "needs the program's own speed";
#endif
    ChildProcess replay(kReplay, {"--rate", "4", "--loop", "--to", "37.530779,126.950094", "--registry",
                                  m_tree.Program("registry.txt").string(), "--port", "COM5:",
                                  std::string(NAV_TEST_DATA_DIR) + "/nmea/bu353s4.log"},
                        m_env);
    ASSERT_TRUE(replay.ReadLine(5s).has_value()) << "the pseudo-terminal's path";
    auto navigator = Start();
    ASSERT_TRUE(LogShows(*navigator, "{Navi} fix ", 40s)) << "no fix reached the navigator";
    std::this_thread::sleep_for(2s);
    const RgbImage onCar = Screenshot(*navigator);
    ASSERT_FALSE(onCar.empty());

    // Press beside the car, drag 120 px left and 60 px up, lift.
    Post(0x201, 1, (300 << 16) | 500);
    for (int step = 1; step <= 4; ++step)
        Post(0x200, 1, ((300 - 15 * step) << 16) | (500 - 30 * step));
    Post(0x202, 0, (240 << 16) | 380);
    std::this_thread::sleep_for(2s);
    const RgbImage dragged = Screenshot(*navigator);
    // Freed from the car, the view also drops the car's forward offset (96 px up the screen).
    const double followed = std::max(Moved(onCar, dragged, -120, -60), Moved(onCar, dragged, -120, -60 - 96));
    EXPECT_GT(followed, 0.8) << "the map followed the finger";
    // Much of the map is bare land, which matches anywhere: the unmoved picture matches clearly worse.
    EXPECT_LT(Moved(onCar, dragged, 0, 0), followed - 0.05) << "and it is no longer on the car";
    std::this_thread::sleep_for(5s);
    const RgbImage stays = Screenshot(*navigator);
    EXPECT_GT(Moved(dragged, stays, 0, 0), 0.8) << "the fixes do not pull it back at once";

    std::this_thread::sleep_for(30s);
    const RgbImage back = Screenshot(*navigator);
    EXPECT_GT(Moved(onCar, back, 0, 0), 0.8) << "back on the car after the return delay";

    RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", "0x401", "--wparam", "122", "--lparam", "101"}, m_env);
    EXPECT_EQ(navigator->Wait(20s), 0);
}

} // namespace
