// The navigator's executable end to end: started headless on a temporary device tree, found by
// another program through FindWindow("PeLu"), ended by the exit command; a second start while it
// runs, and a start on a program folder that cannot be written; another program of the head unit
// (navpeer) driving it through the copy-data protocol, and a voice that program muted coming back as
// the driver set it after a restart.
#include "support/BuildPaths.h"
#include "platform/Ipc.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace navrun;

class PeLuTest : public NavigatorRun {
protected:
    PeLuTest()
    {
        // The test itself looks for the navigator's window (ipc::Find) in the runtime folder.
        ::setenv("NAV_RUNTIME_DIR", (m_tmp / "run").c_str(), 1);
        fs::create_directories(Program(m_root));
        fs::create_directories(Program(m_root2));
        for (const std::string& e : m_env)
            if (e != "NAV_DEBUG_STDERR=1")
                m_quiet.push_back(e);
    }
    ~PeLuTest() override { ::unsetenv("NAV_RUNTIME_DIR"); }

    static fs::path Program(const TempDir& root) { return root / "Quorvanel_PeLu"; }

    // Waits until a window titled "PeLu" is registered (the navigator's main window exists).
    static bool WaitForNavigator(bool present = true)
    {
        const std::u16string title = u"PeLu";
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60); // bounds a hang
        while (std::chrono::steady_clock::now() < end) {
            if (ipc::Find(nullptr, &title).has_value() == present)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10)); // polls for the window's registration
        }
        return false;
    }

    TempDir m_root;
    TempDir m_root2;
    // The environment without the debug log, for the starts that check what the navigator writes
    // of its own (nothing from a second start, the memory-card message) or leave its standard error
    // to the test's.
    std::vector<std::string> m_quiet;
};

TEST_F(PeLuTest, StartsHeadlessAnswersFindWindowAndEndsOnTheExitCommand)
{
    ChildProcess navigator(kPeLu, {"--root", m_tree.Root()}, m_quiet);
    ASSERT_TRUE(navigator.running());
    ASSERT_TRUE(WaitForNavigator());
    // The shutdown's code, as the host keeps it (low 8 bits), after the one-second pause.
    Exit(navigator, 301);
    EXPECT_TRUE(WaitForNavigator(false));
    for (int n = 0; n < 5; ++n)
        EXPECT_FALSE(fs::exists(m_tree.Program("CheckWrite" + std::to_string(n) + ".bin")))
            << "the write test leaves nothing behind";
}

TEST_F(PeLuTest, AddressesPostedByOtherProcessesAreRefused)
{
    ChildProcess navigator("/bin/sh", {"-c", "exec \"$0\" --root \"$1\" 2>&1", kPeLu, m_tree.Root()}, m_quiet);
    ASSERT_TRUE(WaitForNavigator());
    EXPECT_EQ(Post(0x401, 204, 0x1234), "posted\n");
    EXPECT_TRUE(navigator.WaitForLine("ipc: refused a post of message 0x401"));
    Exit(navigator, 301);
}

TEST_F(PeLuTest, SecondInstanceEndsSilentlyWhileTheFirstKeepsRunning)
{
    ChildProcess first(kPeLu, {"--root", m_tree.Root()}, m_quiet);
    ASSERT_TRUE(WaitForNavigator());
    // The second start ends before it touches any file: a probe left-over stays.
    std::ofstream(Program(m_root2) / "CheckWrite0.bin") << "left";
    const RunResult second = RunProgram(kPeLu, {"--root", m_root2.str()}, m_quiet);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.out, "");
    EXPECT_TRUE(fs::exists(Program(m_root2) / "CheckWrite0.bin"));
    EXPECT_TRUE(WaitForNavigator());
    Exit(first, 301);
}

TEST_F(PeLuTest, ReadOnlyProgramFolderEndsWithTheMemoryCardMessage)
{
    fs::permissions(m_root.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(Program(m_root), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The superuser writes anywhere: the program then runs as nobody.
    const std::string run = ::geteuid() == 0 ? "exec setpriv --reuid=65534 --regid=65534 --clear-groups \"$0\" "
                                               "--root \"$1\" 2>&1"
                                             : "exec \"$0\" --root \"$1\" 2>&1";
    const RunResult r = RunProgram("/bin/sh", {"-c", run, kPeLu, m_root.str()}, m_quiet);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("메모리 카드에 쓰기가 실패했습니다.\r\n쓰기방지(Lock) 설정이 되어 있다면, 해제하시고 다시 "
                         "실행하시길 바랍니다"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(fs::is_empty(Program(m_root)));
    fs::permissions(Program(m_root), fs::perms::owner_all);
}

// Lines of a watching navpeer until one starts with prefix (others are skipped). The budget only
// bounds a hang: a sanitized navigator on a loaded machine takes many times its usual time.
bool Sees(ChildProcess& watch, const std::string& prefix, std::chrono::seconds timeout = std::chrono::seconds(60))
{
    return watch.WaitForLine(prefix, timeout).has_value();
}

// What a watching navpeer printed, every line kept: awaiting one line loses none of the others.
// The broadcasts a command causes come in order after each other (Next); one the program sends on
// its own clock, such as the start notice's end, may fall anywhere among them on a slow machine
// (Any).
class WatchLines {
public:
    explicit WatchLines(ChildProcess& watch) : m_watch(watch) {}
    // The first line starting with prefix after the one Next found last.
    std::optional<std::string> Next(const std::string& prefix,
                                    std::chrono::seconds timeout = std::chrono::seconds(60))
    {
        const auto at = Find(prefix, m_next, timeout);
        if (!at)
            return std::nullopt;
        m_next = *at + 1;
        return m_lines[*at];
    }
    // Whether a line starting with prefix has come, from the first line on.
    bool Any(const std::string& prefix, std::chrono::seconds timeout = std::chrono::seconds(60))
    {
        return Find(prefix, 0, timeout).has_value();
    }

private:
    std::optional<std::size_t> Find(const std::string& prefix, std::size_t from, std::chrono::seconds timeout)
    {
        const auto until = std::chrono::steady_clock::now() + timeout;
        for (std::size_t i = from;; ++i) {
            if (i == m_lines.size()) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    until - std::chrono::steady_clock::now());
                if (left.count() <= 0)
                    return std::nullopt;
                auto line = m_watch.ReadLine(left);
                if (!line)
                    return std::nullopt;
                m_lines.push_back(std::move(*line));
            }
            if (m_lines[i].rfind(prefix, 0) == 0)
                return i;
        }
    }

    ChildProcess& m_watch;
    std::vector<std::string> m_lines;
    std::size_t m_next = 0;
};

TEST_F(PeLuTest, AnotherProgramDrivesTheNavigatorThroughTheCopyDataProtocol)
{
    // The head unit's identifier in the registry, and a GPS receiver on COM5 played by nmea-replay.
    const fs::path registry = m_tree.Program("registry.txt");
    std::ofstream(registry) << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\DIZERE\\PRODUCT]\n\"DEVICEID\"=\"PL-0042\"\n";
    auto replay = Replay(ReadAll(fs::path(NAV_TEST_DATA_DIR) / "nmea/bu353s4.log"), 1, {"--loop"});
    auto started = Listen();
    ChildProcess navigator(kPeLu, {"--root", m_tree.Root()}, m_quiet);
    ASSERT_TRUE(WaitForNavigator());
    ASSERT_TRUE(WaitForBroadcast(*started, 1052, std::chrono::seconds(60))) << "the start-up never finished";

    // A program that registers for every pushed record: the user-point names come at once.
    ChildProcess watch(kNavpeer, {"watch"}, m_env);
    EXPECT_EQ(watch.ReadLine(std::chrono::seconds(60)), "point-names size=8 units=32 count=0");
    WatchLines seen(watch);
    ASSERT_TRUE(seen.Next("ready hwnd=0x"));

    // While the start notice is up (ten seconds after the start-up), the screen state is not told
    // and the speed waits for a fix (the GPS reader starts as the notice closes). A slow machine may
    // have counted the notice down already: then the screen state is told, and only after the
    // notice's end went out.
    const std::string speed = Peer({"query", "speed"});
    const std::string state = Peer({"query", "screen-state"});
    if (state == "refused\n") {
        EXPECT_EQ(speed, "refused\n") << "no fix while the notice is up";
    } else {
        EXPECT_EQ(state, "screen-state state=0\n");
        EXPECT_TRUE(seen.Any("broadcast 1015 1015 value=0")) << "the screen state was told while the notice was up";
    }
    // Replies by copy data, each of its fixed size, and posted replies.
    EXPECT_EQ(Peer({"query", "device-id"}), "device-id size=512 text=\"PL-0042\"\n");
    EXPECT_EQ(Peer({"query", "start-name"}), "start-name size=100 text=\"\"\n");
    EXPECT_EQ(Peer({"query", "admin-name", "--lon", "45700000", "--lat", "13500000"}),
              "admin-name size=100 text=\"서울특별시 마포구 도화동\"\n");
    EXPECT_EQ(Peer({"query", "total-distance"}), "total-distance km=0\n");
    EXPECT_EQ(Peer({"query", "route-state"}), "route-state routes=0\n");

    // Commands and the broadcasts they cause, in order.
    EXPECT_EQ(Peer({"cmd", "broadcast-1042"}), "result=1\n");
    EXPECT_EQ(Peer({"cmd", "hide-window"}), "result=1\n");
    EXPECT_EQ(Peer({"cmd", "show-window"}), "result=1\n");
    EXPECT_EQ(Peer({"cmd", "set-volume", "--value", "65535"}), "result=1\n");
    EXPECT_TRUE(seen.Next("broadcast 1042 1042 value=0"));
    EXPECT_TRUE(seen.Next("broadcast 1024 WINDOW_HIDDEN value=0"));
    EXPECT_TRUE(seen.Next("broadcast 1025 WINDOW_SHOWN value=0"));
    EXPECT_TRUE(seen.Next("broadcast 1009 VOLUME value=5"));

    // Records shorter than their layout, and a police list longer than allowed, are refused.
    EXPECT_EQ(Peer({"send", "--title", "PeLu", "--data", "1039", "--hex", "FFFF"}), "result=0\n");
    EXPECT_EQ(Peer({"send", "--title", "PeLu", "--data", "1101", "--hex", "0300" + std::string(98, '0')}),
              "result=0\n");
    EXPECT_EQ(Peer({"cmd", "police", "--markers", "7,0,3,45700000,13500000,0,단속"}), "result=1\n");

    // The notice closes by its count-down; the map screen then answers and takes settings.
    EXPECT_TRUE(seen.Any("broadcast 1015 1015 value=0", std::chrono::seconds(180)));
    EXPECT_EQ(Peer({"query", "screen-state"}), "screen-state state=0\n");
    EXPECT_EQ(Peer({"query", "day-night"}), "day-night style=0\n");
    EXPECT_EQ(Peer({"cmd", "set-day-night", "--value", "2"}), "result=1\n");
    EXPECT_TRUE(seen.Next("broadcast 1059 DAYNIGHT_SETTING value=2"));

    // Another program points the GPS reader at COM5: every fix is then pushed as text.
    EXPECT_EQ(Peer({"cmd", "gps-port", "--port", "5", "--baud", "4800", "--timeout", "10000"}), "result=1\n");
    const auto text = seen.Next("gps-text size=255 text=\"");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(std::count(text->begin(), text->end(), ','), 12) << *text;

    // The exit request without a question ends the program with the exit code.
    EXPECT_EQ(Peer({"cmd", "exit", "--value", "7"}), "result=1\n");
    EXPECT_EQ(navigator.Wait(std::chrono::seconds(60)), 301 & 0xFF);
}

// The capture key (-23) writes the screen of the running navigator, with the map on it, as the next
// capture file: an 800x480 16-bit bitmap whose pixels are the screen's reduced to five bits a channel.
TEST_F(PeLuTest, CaptureKeyWritesTheScreenAsA16BitBitmap)
{
    fs::create_directories(m_tree.UserData("Capture"));
    auto started = Start();
    ChildProcess& navigator = *started;
    ASSERT_TRUE(WaitForNavigator());
    // The map is drawn once the start notice has closed, which also starts the GPS reader (whose
    // first log line tells it); before that the screen shows the start-up picture or nothing.
    ASSERT_TRUE(LogShows(navigator, "[GPS] port", std::chrono::seconds(60)));
    // Wait for the map (after the start notice): most of the screen is no longer black.
    RgbImage shown;
    for (int i = 0; i < 40; ++i) {
        std::this_thread::sleep_for(std::chrono::seconds(1)); // polls the screen for the map (the first request after the signal's handler is set)
        shown = Screenshot(navigator);
        long lit = 0;
        for (int y = 0; !shown.empty() && y < shown.height(); y += 4)
            for (int x = 0; x < shown.width(); x += 4)
                lit += shown.At(x, y) != 0;
        if (lit > 800 * 480 / 16 / 2)
            break;
    }
    ASSERT_FALSE(shown.empty());

    // The key as the head unit sends it: a negative key code in wParam.
    EXPECT_EQ(Post(0x100, -23, 0), "posted\n");
    const fs::path bmp = m_tree.UserData("Capture") / "capture0.bmp";
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         !(fs::exists(bmp) && fs::file_size(bmp) == 768054) && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // polls for the written capture
    ASSERT_TRUE(fs::exists(bmp));
    std::ifstream in(bmp, std::ios::binary);
    const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(file.size(), 768054u);
    auto le = [&](std::size_t at, int bytes) {
        unsigned v = 0;
        for (int b = bytes - 1; b >= 0; --b)
            v = v << 8 | file[at + b];
        return v;
    };
    EXPECT_EQ(le(0, 2), 0x4D42u);
    EXPECT_EQ(le(10, 4), 54u);
    EXPECT_EQ(le(18, 4), 800u);
    EXPECT_EQ(le(22, 4), 480u);
    EXPECT_EQ(le(28, 2), 16u);
    EXPECT_EQ(le(30, 4), 0u); // BI_RGB: 5-5-5
    // The notice "캡쳐를 하였습니다." stands over the map for a second: the screen is compared once it
    // has gone, the first picture that equals the capture.
    const auto differs = [&](const RgbImage& image) {
        long n = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x) {
                const std::uint32_t c = image.At(x, y);
                n += le(54 + ((479 - y) * 800 + x) * 2, 2) !=
                     (((c >> 16) & 0xFF) >> 3 << 10 | ((c >> 8) & 0xFF) >> 3 << 5 | (c & 0xFF) >> 3);
            }
        return n;
    };
    const RgbImage after = navrun::ScreenshotWhen(navigator, [&](const RgbImage& i) {
        return i.width() == 800 && i.height() == 480 && differs(i) == 0;
    });
    ASSERT_EQ(after.width(), 800);
    ASSERT_EQ(after.height(), 480);
    long differing = 0, lit = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 800; ++x) {
            const std::uint32_t c = after.At(x, y);
            const unsigned expected = ((c >> 16) & 0xFF) >> 3 << 10 | ((c >> 8) & 0xFF) >> 3 << 5 | (c & 0xFF) >> 3;
            const unsigned got = le(54 + ((479 - y) * 800 + x) * 2, 2);
            differing += got != expected;
            lit += got != 0;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(lit, 800 * 480 / 2); // the map, not an empty screen
    Exit(navigator, 301);
}

// Commands another program posts: a guidance option reaches the engine, the lost receiver is shown,
// and the exit after a route search ends at once with code 0 when no search runs.
TEST_F(PeLuTest, PostedOptionGpsAndExitCommandsTakeEffect)
{
    auto started = Listen();
    auto running = Start();
    ChildProcess& navigator = *running;
    ASSERT_TRUE(WaitForNavigator());
    ASSERT_TRUE(WaitForBroadcast(*started, 1052, std::chrono::seconds(60))) << "the start-up never finished";
    const auto post = [&](int code, LPARAM lParam) { return Post(0x401, code, lParam); };
    EXPECT_EQ(post(110, 6), "posted\n");
    EXPECT_TRUE(LogShows(navigator, "CMD_OPTION_GUIDE_CHANGED(6)"));
    EXPECT_EQ(post(138, 0), "posted\n");
    EXPECT_TRUE(LogShows(navigator, "CMD_GPS_NO_SIGNAL"));
    EXPECT_EQ(post(122, 101), "posted\n");
    EXPECT_EQ(navigator.Wait(std::chrono::seconds(60)), 0);
}

// The GPS receiver on COM5, played by nmea-replay, is unplugged while the navigator follows it (the
// pseudo-terminal's writer ends) and plugged back (a new one under the same device name): the
// reader reports the lost port, the map screen the lost signal, and once the head unit asks for a
// restart of the reader, fixes flow again. On the way another program splits the screen and
// gives it back.
TEST_F(PeLuTest, GpsReceiverUnpluggedAndPluggedBackDuringReplay)
{
    const fs::path device = m_tmp / "gps0"; // the name the head unit gives the receiver
    std::ofstream(m_tree.Program("registry.txt"))
        << "[HKEY_LOCAL_MACHINE\\Platform\\SerialPorts]\n\"COM5\"=\"" << device.string() << "\"\n";
    const std::string log = std::string(NAV_TEST_DATA_DIR) + "/nmea/bu353s4.log";
    // Plugging the receiver in: a new pseudo-terminal, given the device name in one step.
    auto plug = [&](std::unique_ptr<ChildProcess>& receiver) {
        receiver = std::make_unique<ChildProcess>(kReplay, std::vector<std::string>{"--loop", "--to", "37.5400,126.9440", log}, m_env);
        const auto pty = receiver->WaitForLine("/dev/");
        if (!pty)
            return false;
        const fs::path link = m_tmp / "gps0.new";
        fs::remove(link);
        fs::create_symlink(*pty, link);
        fs::rename(link, device);
        return true;
    };
    std::unique_ptr<ChildProcess> receiver;
    ASSERT_TRUE(plug(receiver)) << "the pseudo-terminal";

    auto started = Start();
    ChildProcess& navigator = *started;
    ASSERT_TRUE(WaitForNavigator());
    ChildProcess watch(kNavpeer, {"watch", "--register", "gps,pos"}, m_env);
    ASSERT_TRUE(Sees(watch, "ready hwnd=0x"));

    // The start notice closes and starts the reader; the first fixes make the map follow the car.
    EXPECT_TRUE(Sees(watch, "broadcast 1015 ", std::chrono::seconds(180)));
    EXPECT_TRUE(Sees(watch, "broadcast 1000 ", std::chrono::seconds(60))) << "the first-fix event";
    EXPECT_TRUE(LogShows(navigator, "CMD_NAVI_POS_UPDATE : first fix", std::chrono::seconds(60)));
    ASSERT_TRUE(Sees(watch, "gps-text size=255 text=\""));
    ASSERT_TRUE(Sees(watch, "position lon=")) << "the matched car position";

    // Another program splits the screen and gives it back to the map.
    EXPECT_EQ(Peer({"cmd", "pip-mode-1"}), "result=1\n");
    auto pip = watch.WaitForLine("broadcast 1010 ", std::chrono::seconds(60));
    ASSERT_TRUE(pip.has_value());
    EXPECT_NE(pip->find("value=0"), std::string::npos) << *pip;
    EXPECT_EQ(Peer({"query", "screen-state"}), "screen-state state=3\n");
    EXPECT_EQ(Peer({"cmd", "pip-mode-off"}), "result=1\n");
    pip = watch.WaitForLine("broadcast 1010 ", std::chrono::seconds(60));
    ASSERT_TRUE(pip.has_value());
    EXPECT_NE(pip->find("value=2"), std::string::npos) << *pip;
    EXPECT_EQ(Peer({"query", "screen-state"}), "screen-state state=0\n");

    // Unplugged: the reader finds its port gone and the signal is shown as lost.
    receiver->Signal(SIGTERM);
    receiver->Wait(std::chrono::seconds(5));
    EXPECT_TRUE(LogShows(navigator, "[GPS] port closed"));
    EXPECT_TRUE(LogShows(navigator, "CMD_GPS_NO_SIGNAL"));
    // What the receiver sent before is read away (at most ten seconds of it).
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         std::chrono::steady_clock::now() < end && watch.ReadLine(std::chrono::seconds(2));) {
    }

    // Plugged back, and the head unit asks the navigator to restart the reader.
    ASSERT_TRUE(plug(receiver));
    EXPECT_EQ(Post(0x401, 212, 0), "posted\n");
    EXPECT_TRUE(LogShows(navigator, "CMD_GPS_RESTART : g_Gps.Stop"));
    EXPECT_TRUE(LogShows(navigator, "CMD_GPS_RESTART : g_Gps.Start"));
    EXPECT_TRUE(LogShows(navigator, "[GPS] port[COM5:]"));
    EXPECT_TRUE(Sees(watch, "gps-text size=255 text=\"")) << "fixes flow again";
    EXPECT_TRUE(Sees(watch, "position lon="));

    Exit(navigator, 301);
}

// The restart command ends the navigator and starts it again in the same process, with the same
// arguments: its window goes away, comes back, and the new instance ends on the exit command.
TEST_F(PeLuTest, RestartCommandRunsTheNavigatorAgain)
{
    ChildProcess navigator(kPeLu, {"--root", m_tree.Root()}, m_quiet);
    ASSERT_TRUE(WaitForNavigator());
    EXPECT_EQ(Post(0x401, 122, 200), "posted\n");
    ASSERT_TRUE(WaitForNavigator(false));
    ASSERT_TRUE(WaitForNavigator()) << "the navigator did not come back";
    Exit(navigator, 301);
}


// Another program mutes the guidance voice for a while (guide-voice-off), and the navigator is
// ended before it restores it: the mute belongs to that run. Started again on the same device tree,
// the other program restores the voice (guide-voice-restore), and the voice is the driver's (on),
// as it is at the start after (with no restore asked). The mute once went into the settings file
// as the driver's choice, and the restore after the restart kept the voice off.
TEST_F(PeLuTest, AVoiceMutedByAnotherProgramComesBackAsTheDriverSetItAfterARestart)
{
    using namespace std::chrono_literals;
    StartOnTheMap(m_tree);
    const auto started = [this] {
        auto navigator = Start();
        EXPECT_TRUE(TapTheNoticeAway(*navigator)) << "the start notice never showed";
        EXPECT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
        return navigator;
    };
    const std::string on = "broadcast 1050 GUIDE_VOICE value=1\n";
    auto first = started();
    ASSERT_EQ(Peer({"query", "guide-voice"}), on) << "the driver's voice";
    EXPECT_EQ(Peer({"cmd", "guide-voice-off"}), "result=1\n");
    EXPECT_EQ(Peer({"query", "guide-voice"}), "broadcast 1050 GUIDE_VOICE value=0\n") << "muted";
    Exit(*first);

    auto second = started();
    Peer({"cmd", "guide-voice-restore"}); // 1 when it was still muted, 0 when there was nothing to restore
    EXPECT_EQ(Peer({"query", "guide-voice"}), on) << "restored after the restart";
    Exit(*second);

    auto third = started();
    EXPECT_EQ(Peer({"query", "guide-voice"}), on) << "the settings file's voice";
    Exit(*third);
}

// A demo route driven in simulation: from a street west of the centre, about 650 m east, a left
// turn, about 450 m north to the goal. The debug log shows each guidance snapshot (the next
// manoeuvre, its distance and the distance left) and the voice stand-in's record of what it spoke.
TEST_F(PeLuTest, DrivesADemoRouteInSimulationWithSpokenGuidanceToTheGoal)
{
    // The map first: no quick-start panel for the drive to wait for.
    StartOnTheMap(m_tree);
    auto started = Start({"--drive", "45697537,13509106,45700352,13510566", "--exit-after-drive"});
    ChildProcess& navigator = *started;
    ASSERT_TRUE(navigator.running());
    // The driver taps the start notice away; the start-up's lines up to its greeting are kept.
    std::vector<std::string> lines;
    ASSERT_TRUE(TapTheNoticeAway(navigator, &lines)) << "the start notice never showed";
    const DriveLog d = FollowDrive(navigator, {}, std::chrono::minutes(5), std::chrono::seconds(60));
    ASSERT_TRUE(d.ended) << "the drive did not end";
    lines.insert(lines.end(), d.lines.begin(), d.lines.end());
    std::vector<std::string> spoken;
    std::vector<int> turns, remaining;
    for (const std::string& line : lines) {
        const std::string voice = "{Voice} 음성안내: ";
        if (const auto at = line.find(voice); at != std::string::npos)
            spoken.push_back(line.substr(at + voice.size()));
        if (const auto at = line.find("{RGDataViewer} 안내 상태"); at != std::string::npos) {
            int state = 0, turn = 0, toTurn = 0, left = 0;
            ASSERT_EQ(std::sscanf(line.c_str() + at, "{RGDataViewer} 안내 상태 %d, 다음 안내 %d (%dm), 남은 거리 %dm",
                                  &state, &turn, &toTurn, &left),
                      4)
                << line;
            if (turns.empty() || turns.back() != turn)
                turns.push_back(turn);
            remaining.push_back(left);
        }
    }
    // The start-up's recorded greeting, then the guidance of the drive.
    const std::vector<std::string> expected = {
        "안전 운전 하십시오.", "700미터 앞에서 좌회전입니다", "300미터 앞에서 좌회전입니다", "1차로를 이용하세요", "좌회전입니다",
        "400미터 앞에 목적지가 있습니다", "300미터 앞에 목적지가 있습니다",
        "목적지에 도착했습니다. 경로 안내를 종료합니다"};
    EXPECT_EQ(spoken, expected);
    EXPECT_EQ(turns, (std::vector<int>{6, 104})) << "a left turn, then the goal";
    ASSERT_GE(remaining.size(), 10u);
    EXPECT_GT(remaining.front(), 1000);
    EXPECT_LT(remaining.back(), 100);
    for (std::size_t i = 1; i < remaining.size(); ++i)
        EXPECT_LE(remaining[i], remaining[i - 1]) << "snapshot " << i;
    EXPECT_EQ(navigator.Wait(std::chrono::seconds(60)), 0);
}

} // namespace
