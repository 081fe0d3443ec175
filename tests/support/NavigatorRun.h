#pragma once
// What the end-to-end tests of the real navigator share: the programs of the build (the navigator,
// navpeer playing the other programs, nmea-replay playing the GPS), NMEA sentences for the replay,
// counts and checks of screenshot pixels, reading the debug log (a line, or a whole drive with
// screenshots on the way), and a fixture that starts the navigator headless on a temporary device
// tree, talks to it as the other programs do and reads its debug log and its screenshots.
//
// Header only: the screenshots are read with tests/window/RgbImage, which only the end-to-end test
// program links.

#include "support/BuildPaths.h"
#include "support/ChildProcess.h"
#include "support/DeviceTree.h"
#include "support/TempDir.h"
#include "window/RgbImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace navrun {

inline const std::string kPeLu = std::string(NAV_BINARY_DIR) + "/bin/PeLu";
inline const std::string kNavpeer = std::string(NAV_BINARY_DIR) + "/tools/navpeer/navpeer";
inline const std::string kReplay = std::string(NAV_BINARY_DIR) + "/tools/nmea-replay/nmea-replay";

// navpeer's arguments for a request to the navigator (send, cmd, query) with a time-out of a minute
// when they name none: the time the navigator may take to answer on a loaded machine.
inline std::vector<std::string> PatientRequest(std::vector<std::string> args)
{
    const bool request = !args.empty() && (args[0] == "send" || args[0] == "cmd" || args[0] == "query");
    if (request && std::find(args.begin(), args.end(), "--timeout") == args.end()) {
        args.push_back("--timeout");
        args.push_back("60000");
    }
    return args;
}

// "$" body "*" checksum: the checksum is the XOR of the body's bytes.
inline std::string NmeaSentence(const std::string& body)
{
    unsigned sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X", sum);
    return "$" + body + tail;
}

// Degrees as NMEA writes them: "DDMM.MMMM" (width 2) or "DDDMM.MMMM" (width 3).
inline std::string NmeaAngle(double degrees, int width)
{
    const int whole = static_cast<int>(degrees);
    char text[32];
    std::snprintf(text, sizeof text, "%0*d%07.4f", width, whole, (degrees - whole) * 60.0);
    return text;
}

// A car standing still at a WGS84 place, heading east, one fix a second from 03:00 UTC: GGA and RMC.
inline std::string StandingStillAt(double latitude, double longitude, int seconds)
{
    const std::string la = NmeaAngle(latitude, 2), lo = NmeaAngle(longitude, 3);
    std::string log;
    for (int s = 0; s < seconds; ++s) {
        char time[32];
        std::snprintf(time, sizeof time, "03%02d%02d.000", s / 60, s % 60);
        log += NmeaSentence("GPGGA," + std::string(time) + "," + la + ",N," + lo + ",E,1,08,1.0,30.0,M,20.0,M,,0000") +
               "\n";
        log += NmeaSentence("GPRMC," + std::string(time) + ",A," + la + ",N," + lo + ",E,0.0,90.0,150326,,,A") +
               "\n";
    }
    return log;
}

// A car standing on the street through the demo crossing (WGS84 37.530779, 126.947), one fix a
// second from 03:00 UTC: GGA, GSA and RMC.
inline std::string StandingLog(int seconds)
{
    std::string log;
    for (int s = 0; s < seconds; ++s) {
        char time[32];
        std::snprintf(time, sizeof time, "03%02d%02d.000", s / 60, s % 60);
        const std::string la = "3731.8467", lo = "12656.8200";
        log += NmeaSentence("GPGGA," + std::string(time) + "," + la + ",N," + lo + ",E,1,08,1.0,30.0,M,20.0,M,,0000") +
               "\n";
        log += NmeaSentence("GPGSA,A,3,01,02,03,04,05,06,07,08,,,,,1.8,1.0,1.5") + "\n";
        log += NmeaSentence("GPRMC," + std::string(time) + ",A," + la + ",N," + lo + ",E,0.0,90.0,150326,,,A") + "\n";
    }
    return log;
}

inline std::string ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline int Channel(std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// A pixel within 11 of (r, g, b) on every channel.
inline bool Near(std::uint32_t c, int r, int g, int b)
{
    return std::abs(Channel(c, 16) - r) < 12 && std::abs(Channel(c, 8) - g) < 12 && std::abs(Channel(c, 0) - b) < 12;
}

// Pixels inside the rectangle (x0, y0) - (x1 - 1, y1 - 1) for which match holds.
template <class Match>
long CountIf(const RgbImage& image, int x0, int y0, int x1, int y1, Match match)
{
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += match(image.At(x, y));
    return n;
}

// Pixels of exactly this colour (0xRRGGBB) inside the rectangle (x0, y0) - (x1 - 1, y1 - 1).
inline long Count(const RgbImage& image, int x0, int y0, int x1, int y1, std::uint32_t colour)
{
    return CountIf(image, x0, y0, x1, y1, [colour](std::uint32_t c) { return c == colour; });
}

// Pixels within 11 of (r, g, b) on every channel inside the rectangle (x0, y0) - (x1 - 1, y1 - 1).
inline long CountNear(const RgbImage& image, int x0, int y0, int x1, int y1, int r, int g, int b)
{
    return CountIf(image, x0, y0, x1, y1, [=](std::uint32_t c) { return Near(c, r, g, b); });
}

// How many pixels, in rows top to bottom - 1, have the one colour of after that is most common among
// the colours before did not have at all: a line drawn in between, such as the route.
inline long NewColourPixels(const RgbImage& before, const RgbImage& after, int top = 60, int bottom = 420)
{
    std::map<std::uint32_t, long> was, now;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < after.width(); ++x) {
            ++was[before.At(x, y)];
            ++now[after.At(x, y)];
        }
    long most = 0;
    for (const auto& [colour, n] : now)
        if (!was.count(colour) && n > most)
            most = n;
    return most;
}

// The map is up: most of the picture one land colour, with roads (light) and names (dark). The
// start notice's panels (ui/MapMenu.ui: bg_agree, bg_agree_full) are one colour too, with light
// words on them: their colour is no land.
inline bool ShowsTheMap(const RgbImage& image)
{
    constexpr std::uint32_t kNoticePanels[] = {0x1E3048, 0x24405E};
    if (image.empty())
        return false;
    std::map<std::uint32_t, long> counts;
    long light = 0, dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t c = image.At(x, y);
            ++counts[c];
            light += (c & 0xFF) > 0xF4 && ((c >> 8) & 0xFF) > 0xF4 && (c >> 16) > 0xF4;
            dark += (c & 0xFF) < 0x60 && ((c >> 8) & 0xFF) < 0x60 && (c >> 16) < 0x60;
        }
    long land = 0;
    std::uint32_t landColour = 0;
    for (const auto& [colour, n] : counts)
        if (n > land)
            land = n, landColour = colour;
    if (std::find(std::begin(kNoticePanels), std::end(kNoticePanels), landColour) != std::end(kNoticePanels))
        return false;
    return land > 800 * 480 / 3 && light > 3000 && dark > 200;
}

// Vertical roads across the middle band of a north-up picture: runs of columns that are not the
// land colour (the picture's most common one) in nearly all rows. The demo city's grid shows them
// only in a flat north-up picture.
inline int VerticalRoads(const RgbImage& image)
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

// Asks the navigator for a screenshot (SIGUSR1) and reads the PNG whose path it logs; an empty image
// when none came.
inline RgbImage Screenshot(ChildProcess& navigator)
{
    using namespace std::chrono_literals;
    navigator.Signal(SIGUSR1);
    RgbImage image;
    std::string error;
    if (const auto line = navigator.WaitForLine("screenshot: ", 10s))
        image.ReadPng(line->substr(12), &error);
    return image;
}

// Compares the screenshot inside rect (x0, y0) - (x1 - 1, y1 - 1) with the reference picture
// tests/data/screens/NAME.png of the same size, so that a change of look is a reviewed change of
// that file. A pixel counts as different when a channel differs by more than 48; up to one in a
// hundred may (the edges of anti-aliased text). With NAV_UPDATE_SCREENS=1 the reference is written
// from the screenshot instead. An empty string when they match, else what differs; then, when keep
// is set, the picture taken (NAME.actual.png) and the difference (NAME.diff.png: differing pixels
// red over the reference dimmed) are written into the working folder, beside the test's log.
inline std::string CompareWithReference(const RgbImage& shot, const std::string& name, int x0, int y0, int x1, int y1,
                                        bool keep = true)
{
    const std::string path = std::string(NAV_TEST_DATA_DIR) + "/screens/" + name + ".png";
    if (shot.width() < x1 || shot.height() < y1 || x0 >= x1 || y0 >= y1)
        return "no screenshot of the rectangle";
    RgbImage part(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            part.Set(x - x0, y - y0, shot.At(x, y));
    if (const char* update = std::getenv("NAV_UPDATE_SCREENS"); update && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        return part.WritePng(path) ? "" : "cannot write " + path;
    }
    RgbImage reference;
    std::string error;
    if (!reference.ReadPng(path, &error))
        return "no reference " + path + " (" + error + "; NAV_UPDATE_SCREENS=1 writes it)";
    if (reference.width() != part.width() || reference.height() != part.height())
        return "the reference " + path + " has another size";
    long differing = 0;
    RgbImage diff(part.width(), part.height());
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) {
            const std::uint32_t a = part.At(x, y), b = reference.At(x, y);
            bool differs = false;
            for (int shift : {16, 8, 0})
                differs = differs || std::abs(Channel(a, shift) - Channel(b, shift)) > 48;
            differing += differs;
            diff.Set(x, y, differs ? 0xFF0000u : (b >> 2) & 0x3F3F3Fu);
        }
    const long allowed = static_cast<long>(part.width()) * part.height() / 100;
    if (differing <= allowed)
        return "";
    std::string kept;
    if (keep) {
        const std::filesystem::path here = std::filesystem::current_path();
        const bool written = part.WritePng((here / (name + ".actual.png")).string()) &&
                             diff.WritePng((here / (name + ".diff.png")).string());
        kept = written ? "; the picture and the difference are in " + here.string() + "/" + name + ".{actual,diff}.png"
                       : "; the picture could not be written beside the log";
    }
    return std::to_string(differing) + " pixels differ from " + path + " (at most " + std::to_string(allowed) + ")" +
           kept;
}

// A picture's test for ScreenshotWhen: the whole screen matches the reference NAME.
inline auto MatchesReference(const std::string& name)
{
    return [name](const RgbImage& shot) { return CompareWithReference(shot, name, 0, 0, 800, 480, false).empty(); };
}

// Waits until the window of the navigator started with env answers (a null message posted to it);
// by then it takes screenshot requests (a request before would end it). False when it did not
// within the time.
inline bool WaitForWindow(const std::vector<std::string>& env, std::chrono::milliseconds timeout = std::chrono::seconds(60))
{
    using namespace std::chrono_literals;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", "0"}, env).exitCode == 0)
            return true;
        std::this_thread::sleep_for(200ms); // polls for the window
    }
    return false;
}

// Takes screenshots until one shows what is awaited (shows(picture) holds): the screen has followed
// a key, a tap or a message, however long the program took. The last picture taken; the timeout only
// bounds a hang.
template <class Shows>
RgbImage ScreenshotWhen(ChildProcess& navigator, Shows shows, std::chrono::milliseconds timeout = std::chrono::seconds(60))
{
    using namespace std::chrono_literals;
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        RgbImage shot = Screenshot(navigator);
        if ((!shot.empty() && shows(shot)) || std::chrono::steady_clock::now() >= end)
            return shot;
        std::this_thread::sleep_for(200ms); // polls the screen for the picture awaited
    }
}

// Reads navpeer's listener until a broadcast with this event code arrives.
inline bool WaitForBroadcast(ChildProcess& listener, int code,
                             std::chrono::milliseconds timeout = std::chrono::seconds(30))
{
    using namespace std::chrono_literals;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        const auto line = listener.ReadLine(500ms);
        if (!line)
            continue;
        const auto at = line->find("wparam=");
        if (at != std::string::npos && std::atoi(line->c_str() + at + 7) == code)
            return true;
    }
    return false;
}

// Reads the navigator's debug log up to a line holding text; the line, or empty when none came
// within the time.
inline std::string LogLine(ChildProcess& navigator, const std::string& text,
                           std::chrono::milliseconds timeout = std::chrono::seconds(60))
{
    using namespace std::chrono_literals;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        const auto line = navigator.ReadLine(1s);
        if (line && line->find(text) != std::string::npos)
            return *line;
    }
    return {};
}

// Reads the debug log up to the keyword screen's count of the whole keyword typed ("{MenuSearchUnityInput}
// count n of "<keyword>""); the line, or empty when none came. The screen counts after a pause in the
// typing: on a slow machine a pause between two keys brings a count of the keyword typed so far
// first, which is not the one awaited.
inline std::string KeywordCountLine(ChildProcess& navigator, const std::string& keyword,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(60))
{
    const std::string whole = "of \"" + keyword + "\"";
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        const std::string line = LogLine(navigator, "{MenuSearchUnityInput} count ", std::chrono::seconds(5));
        if (line.find(whole) != std::string::npos)
            return line;
    }
    return {};
}

// Reads the navigator's debug log up to a line holding text.
inline bool LogShows(ChildProcess& navigator, const std::string& text,
                     std::chrono::milliseconds timeout = std::chrono::seconds(60))
{
    return !LogLine(navigator, text, timeout).empty();
}

// Reads the navigator's debug log up to the first picture of the entered menu id ("{Menu} drawn
// <id>"): the frame takes no press on a full-screen menu before it is on the screen. (A menu of the
// stacked kind, such as the GPS menu, takes presses at once and logs no such line.)
inline bool MenuDrawn(ChildProcess& navigator, int id, std::chrono::milliseconds timeout = std::chrono::seconds(60))
{
    const std::string wanted = "{Menu} drawn " + std::to_string(id);
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        const std::string line = LogLine(navigator, wanted, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                                end - std::chrono::steady_clock::now()));
        if (line.empty())
            return false;
        const std::string rest = line.substr(line.find(wanted) + wanted.size());
        if (rest.empty() || !std::isdigit(static_cast<unsigned char>(rest[0])))
            return true;
    }
    return false;
}

// Reads the navigator's debug log until the navigation thread has taken count more fixes ("{Navi} fix
// ..."): the replayed car has moved on by that many fixes whatever the machine's speed. The lines
// logged before the call (still unread in the pipe) are passed over first. False when the fixes did
// not come within the time, which only bounds a hang.
inline bool WaitForFixes(ChildProcess& navigator, int count,
                         std::chrono::milliseconds timeout = std::chrono::minutes(2))
{
    using namespace std::chrono_literals;
    while (navigator.ReadLine(0ms)) {
    }
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (count > 0 && std::chrono::steady_clock::now() < end) {
        const auto line = navigator.ReadLine(1s);
        count -= line && line->find("{Navi} fix ") != std::string::npos;
    }
    return count <= 0;
}

// What the navigator logged through a drive (FollowDrive): its lines in order, which trigger texts
// came, the screenshots asked for on them in order, and whether the drive ended.
struct DriveLog {
    std::vector<std::string> lines;
    std::vector<bool> fired;
    std::vector<RgbImage> shots;
    bool ended = false;
};

// Reads the navigator's debug log through a drive (started with --drive and --exit-after-drive)
// until "drive: the drive has ended", a pause of lineWait without a line, or the deadline (both only
// bound a hang: the drive goes at the program's own pace). The first
// time each trigger text is logged a screenshot is asked for. A trigger whose shows[i] is given
// wants a picture that shows it: the screen may still be drawn as it was before the logged change
// (the map screen puts its refresh off behind a due timer), so pictures are taken again, each
// replacing the last, until one shows it or the drive ends. Pictures are asked for one at a time,
// in the order of their triggers. onLine, when given, sees each line
// after that and the log so far; the reading stops early once it returns false. The navigator is
// left to end (or be ended) by the caller.
inline DriveLog FollowDrive(ChildProcess& navigator, const std::vector<std::string>& triggers,
                            std::chrono::milliseconds deadline, std::chrono::milliseconds lineWait,
                            const std::function<bool(const std::string&, const DriveLog&)>& onLine = {},
                            const std::vector<std::function<bool(const RgbImage&)>>& shows = {})
{
    DriveLog d;
    d.fired.assign(triggers.size(), false);
    std::deque<std::size_t> asked;                // the trigger of each picture asked for, in order
    std::vector<int> slot(triggers.size(), -1);   // where each trigger's picture is in d.shots
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!d.ended && std::chrono::steady_clock::now() < end) {
        const std::optional<std::string> line = navigator.ReadLine(lineWait);
        if (!line)
            break;
        d.lines.push_back(*line);
        for (std::size_t i = 0; i < triggers.size(); ++i)
            if (!d.fired[i] && line->find(triggers[i]) != std::string::npos) {
                d.fired[i] = true;
                asked.push_back(i);
                // One request at a time: two signals sent before the program takes the first are
                // one signal, and a picture would be lost.
                if (asked.size() == 1)
                    navigator.Signal(SIGUSR1);
            }
        if (const auto at = line->find("screenshot: "); at != std::string::npos) {
            RgbImage shot;
            std::string error;
            EXPECT_TRUE(shot.ReadPng(line->substr(at + 12), &error)) << error;
            const std::size_t i = asked.empty() ? triggers.size() : asked.front();
            if (!asked.empty())
                asked.pop_front();
            if (!shot.empty() && i < triggers.size()) {
                if (slot[i] < 0) {
                    slot[i] = static_cast<int>(d.shots.size());
                    d.shots.push_back(std::move(shot));
                } else {
                    d.shots[static_cast<std::size_t>(slot[i])] = std::move(shot);
                }
                if (i < shows.size() && shows[i] && !shows[i](d.shots[static_cast<std::size_t>(slot[i])]))
                    asked.push_back(i);
            } else if (!shot.empty()) {
                d.shots.push_back(std::move(shot));
            }
            if (!asked.empty())
                navigator.Signal(SIGUSR1);
        }
        d.ended = line->find("drive: the drive has ended") != std::string::npos;
        if (onLine && !onLine(*line, d))
            break;
    }
    return d;
}

// The navigator's own device tree in a temporary folder, its runtime folder, and the programs that
// talk to it. The environment runs it headless, silent, with its debug log on standard error.
class NavigatorRun : public ::testing::Test {
protected:
    NavigatorRun()
    {
        std::filesystem::create_directories(m_tmp / "run");
        m_env = {"NAV_RUNTIME_DIR=" + (m_tmp / "run").string(), "NAV_DISPLAY=headless", "NAV_AUDIO=null",
                 "NAV_DEBUG_STDERR=1"};
        // Under the address sanitizer the programs of a drive run without the leak check at exit:
        // its tracer thread crashed now and then while the navigator's sound thread was still
        // finishing (about one sanitized drive in six), which ended the program by a signal. The
        // unit tests keep the leak check. A later option overrides an earlier one.
        if (const char* asan = std::getenv("ASAN_OPTIONS"))
            m_env.push_back(std::string("ASAN_OPTIONS=") + asan + ":detect_leaks=0");
    }

    // Starts the navigator on the tree with its screenshots in the temporary folder; its standard
    // output and error are the child's lines.
    std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& extra = {})
    {
        std::string command = "exec " + m_launcher + "\"$0\" --root \"$1\" --screenshots \"$2\"";
        for (const std::string& a : extra)
            command += " " + a;
        auto navigator = std::make_unique<ChildProcess>(
            "/bin/sh",
            std::vector<std::string>{"-c", command + " 2>&1", kPeLu, m_tree.Root(), (m_tmp / "shot").string()},
            m_env);
        navigator->KeepTranscript((m_tmp / ("navigator" + std::to_string(++m_starts) + ".log")).string());
        return navigator;
    }
    // A failed run shows the end of each navigator's log (the programs have ended by now: they
    // belonged to the test's body).
    void TearDown() override
    {
        if (!HasFailure())
            return;
        for (int k = 1; k <= m_starts; ++k) {
            std::ifstream in(m_tmp / ("navigator" + std::to_string(k) + ".log"));
            std::vector<std::string> lines;
            for (std::string line; std::getline(in, line);)
                if (line.rfind("screenshot: ", 0) != 0) // the test's own requests
                    lines.push_back(line);
            constexpr std::size_t kShown = 120;
            const std::size_t from = lines.size() > kShown ? lines.size() - kShown : 0;
            std::printf("---- the last %zu of %zu lines of navigator %d\n", lines.size() - from, lines.size(), k);
            for (std::size_t i = from; i < lines.size(); ++i)
                std::printf("%s\n", lines[i].c_str());
        }
        std::fflush(stdout);
    }
    // navpeer with these arguments; its standard output. A request (send, cmd, query) that names no
    // time-out of its own waits up to a minute for the navigator's answer instead of navpeer's three
    // seconds: on a loaded machine an answer waited longer than that behind the navigator's drawing.
    // The minute only bounds a hang.
    std::string Peer(std::vector<std::string> args)
    {
        return RunProgram(kNavpeer, navrun::PatientRequest(std::move(args)), m_env, std::chrono::seconds(90)).out;
    }
    // navpeer with these arguments, run again until its answer is expected (the navigator has
    // caught up, e.g. with a route search's end); the last answer. The timeout only bounds a hang.
    std::string PeerUntil(const std::vector<std::string>& args, const std::string& expected,
                          std::chrono::milliseconds timeout = std::chrono::seconds(60))
    {
        using namespace std::chrono_literals;
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            std::string answer = Peer(args);
            if (answer == expected || std::chrono::steady_clock::now() >= end)
                return answer;
            std::this_thread::sleep_for(200ms); // polls for the answer awaited
        }
    }
    // Posts a message to the navigator's window. wParam goes as its bit pattern: the head unit's
    // keys are negative.
    std::string Post(int message, long long wParam, long long lParam)
    {
        return Peer({"post", "--title", "PeLu", "--msg", std::to_string(message), "--wparam",
                     std::to_string(static_cast<unsigned long long>(wParam)), "--lparam", std::to_string(lParam)});
    }
    bool WaitForWindow(std::chrono::milliseconds timeout = std::chrono::seconds(30))
    {
        return navrun::WaitForWindow(m_env, timeout);
    }
    // navpeer listening to the navigator's broadcasts, once it is ready.
    std::unique_ptr<ChildProcess> Listen()
    {
        auto listener =
            std::make_unique<ChildProcess>(kNavpeer, std::vector<std::string>{"broadcast-listen", "--name", "VKD_MSG_BROADCAST"}, m_env);
        EXPECT_TRUE(listener->WaitForLine("ready")) << "navpeer's listener";
        return listener;
    }
    // nmea-replay playing these sentences into the GPS port of the tree's registry, rate times as
    // fast as they were taken, once it has opened its pseudo-terminal. extra are more of its
    // options, such as "--loop" to play them over and over, or "--paced": then each fix waits for a
    // line the test writes to the replay (WriteLine).
    std::unique_ptr<ChildProcess> Replay(const std::string& sentences, int rate = 1,
                                         const std::vector<std::string>& extra = {})
    {
        using namespace std::chrono_literals;
        const std::filesystem::path log = m_tmp / "gps.log";
        std::ofstream(log) << sentences;
        std::vector<std::string> args = {"--rate", std::to_string(rate), "--registry",
                                         m_tree.Program("registry.txt").string(), "--port", "COM5:"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(log.string());
        const bool paced = std::find(extra.begin(), extra.end(), "--paced") != extra.end();
        auto replay = std::make_unique<ChildProcess>(kReplay, args, m_env, paced);
        EXPECT_TRUE(replay->WaitForLine("/dev/", 60s).has_value()) << "the pseudo-terminal's path";
        return replay;
    }
    // Asks the navigator to end as the other programs do (command 122 with this code) and expects
    // the post to go and the navigator to end well: with 101 it ends with 0 (once a running route
    // search is over), with a shutdown code such as 301 with the code's low byte, as the host keeps
    // it.
    void Exit(ChildProcess& navigator, long long code = 101)
    {
        using namespace std::chrono_literals;
        EXPECT_EQ(Post(0x401, 122, code), "posted\n") << "the exit command";
        EXPECT_EQ(navigator.Wait(60s), code == 101 ? 0 : static_cast<int>(code & 0xFF)) << "the navigator's exit";
    }
    // A finger down and up at (x, y), posted back to back by one navpeer run (two runs can land
    // far enough apart on a loaded machine to be taken for a held press).
    void Tap(int x, int y) { EXPECT_EQ(Peer({"tap", std::to_string(x), std::to_string(y)}), "tapped\n"); }
    // Taps at each point in turn by one navpeer run, a quarter second apart (navpeer's gap).
    void Tap(const std::vector<std::pair<int, int>>& points)
    {
        std::vector<std::string> args = {"tap"};
        for (const auto& [x, y] : points) {
            args.push_back(std::to_string(x));
            args.push_back(std::to_string(y));
        }
        EXPECT_EQ(Peer(args), points.size() == 1 ? "tapped\n" : "tapped taps=" + std::to_string(points.size()) + "\n");
    }
    // The frame takes no press made within 300 ms of the one it took before near the same place (a
    // finger's bounce), judged by when each was made, however late the machine ran them. A test
    // that has seen what its last tap did keeps a hand's pace before the next press. Not a wait for
    // the program: its events are awaited before.
    static void HandPace() { std::this_thread::sleep_for(std::chrono::milliseconds(350)); }
    // The driver taps the start notice away as soon as it shows, instead of waiting out its ten
    // seconds: once its prompt is spoken ("안전 운전 하십시오", made when the notice is up), a tap
    // in the middle of the screen (not the top-left corner, which counts taps for the capture
    // program) accepts it, and the next tick of the one-second timer closes it. The lines read up to
    // the prompt are passed over (nothing but the start-up comes before it), or kept in read, the
    // prompt's last, when it is given. False when the prompt never came. A tap the program took too
    // early only leaves the notice to its count-down.
    bool TapTheNoticeAway(ChildProcess& navigator, std::vector<std::string>* read = nullptr)
    {
        const std::string prompt = "{Voice} 음성안내: 안전 운전 하십시오.";
        bool shown = false;
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
             !shown && std::chrono::steady_clock::now() < end;) {
            const std::optional<std::string> line = navigator.ReadLine(std::chrono::seconds(1));
            if (line && read)
                read->push_back(*line);
            shown = line && line->find(prompt) != std::string::npos;
        }
        if (!shown)
            return false;
        Tap(400, 240);
        return true;
    }
    // Taps at a hand's pace until the log shows a line holding text (a tap lands within the guard
    // of a press the program took late, or while a menu is being entered); the line, empty when
    // none came. Only for taps that do the same when repeated.
    std::string TapForLine(ChildProcess& navigator, int x, int y, const std::string& text, int tries = 3,
                           std::chrono::milliseconds each = std::chrono::seconds(15))
    {
        for (int t = 0; t < tries; ++t) {
            HandPace();
            Tap(x, y);
            if (std::string line = navrun::LogLine(navigator, text, each); !line.empty())
                return line;
        }
        return {};
    }
    // Types on a keyboard or keypad: each key tapped at a hand's pace once the screen has logged
    // the key before ("{MenuInput} key"), so that no key falls within the frame's guard of the
    // press before however late the machine took it. False when a key was never taken.
    bool TypeKeys(ChildProcess& navigator, const std::vector<std::pair<int, int>>& keys,
                  const std::string& taken = "{MenuInput} key ")
    {
        for (const auto& [x, y] : keys)
            if (TapForLine(navigator, x, y, taken, 3, std::chrono::seconds(10)).empty())
                return false;
        return true;
    }
    // Taps at a hand's pace until a picture of the screen shows what is wanted; the last picture.
    // Only for taps that do the same when repeated.
    template <class Shows>
    RgbImage TapUntilShows(ChildProcess& navigator, int x, int y, Shows shows, int tries = 3,
                           std::chrono::milliseconds each = std::chrono::seconds(15))
    {
        RgbImage shot;
        for (int t = 0; t < tries && (shot.empty() || !shows(shot)); ++t) {
            HandPace();
            Tap(x, y);
            shot = navrun::ScreenshotWhen(navigator, shows, each);
        }
        return shot;
    }
    // A key of the head unit (the negative codes of the hardware buttons) pressed once: WM_KEYDOWN
    // posted to the navigator's window. Two keys closer than 200 ms count as one held key: a test
    // awaits what the first did before it presses the next.
    void Key(int code) { EXPECT_EQ(Post(0x100, code, 0), "posted\n") << "key " << code; }
    // A finger pressed at (x1, y1), moved in steps evenly to (x2, y2) and lifted there, by one
    // navpeer run with short gaps between the messages.
    void Drag(int x1, int y1, int x2, int y2, int steps = 4)
    {
        EXPECT_EQ(Peer({"drag", std::to_string(x1), std::to_string(y1), std::to_string(x2), std::to_string(y2),
                        "--steps", std::to_string(steps)}),
                  "dragged moves=" + std::to_string(steps) + "\n");
    }

    TempDir m_tmp;
    // Words put before the navigator's path in its command line (ending in a space): a program
    // that sets up its world and then runs the rest of its arguments (SmallCard.h).
    std::string m_launcher;
    int m_starts = 0; // navigators started, each with its transcript
    DeviceTree m_tree;
    std::vector<std::string> m_env;
};

// A navigator guided by nmea-replay playing a receiver log "--paced": each fix is written once the
// navigation thread has taken the one before (one log line a fix: "{Navi} fix ..." or "{Navi} no
// match ..."), so the car's place is the log's whatever the machine's speed. Holds the lines of the
// navigator's log read so far.
class PacedNavigatorRun : public NavigatorRun {
protected:
    // The programs end first, so that a failed run shows the navigator's whole transcript.
    void TearDown() override
    {
        m_navigator.reset();
        m_replay.reset();
        NavigatorRun::TearDown();
    }

    static bool Has(const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; }
    // Reads one line of the navigator's log into m_lines, counting the fixes the navigation thread
    // took; false when none came before m_deadline, which only bounds a hang: a loaded machine may
    // hold the navigator a long while (a sanitized run beside another build's links), and a fix
    // taken late is still taken.
    bool ReadOne()
    {
        const auto left = m_deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return false;
        const auto line = m_navigator->ReadLine(std::chrono::duration_cast<std::chrono::milliseconds>(left));
        if (!line)
            return false;
        m_lines.push_back(*line);
        if (Has(*line, "{Navi} fix ") || Has(*line, "{Navi} no match")) {
            ++m_taken;
            m_pending = false;
        }
        m_portOpen = m_portOpen || Has(*line, "[GPS] port[COM5:]");
        return true;
    }
    // Writes fixes, each once the one before was taken (the first once the port is open), until
    // `count` were written in all and taken, or until a line holding text comes (when text is
    // given). False when the navigator stopped logging.
    bool Feed(int count, const std::string& text = {})
    {
        for (;;) {
            if (!text.empty() && !m_lines.empty() && Has(m_lines.back(), text))
                return true;
            if (text.empty() && m_written >= count && !m_pending)
                return true;
            if (m_portOpen && !m_pending && m_written < count) {
                if (!m_replay->WriteLine("fix"))
                    return false;
                ++m_written;
                m_pending = true;
            }
            if (!ReadOne())
                return false;
        }
    }
    // Reads the log, writing no fix, until a line holding text; false when none came.
    bool Await(const std::string& text)
    {
        for (;;) {
            if (!ReadOne())
                return false;
            if (Has(m_lines.back(), text))
                return true;
        }
    }
    // The lines from index `from` on that hold text.
    int Count(const std::string& text, std::size_t from = 0) const
    {
        int n = 0;
        for (std::size_t i = from; i < m_lines.size(); ++i)
            n += Has(m_lines[i], text);
        return n;
    }

    std::unique_ptr<ChildProcess> m_replay, m_navigator;
    std::vector<std::string> m_lines;
    // Bounds a hang only: a whole test's reading.
    std::chrono::steady_clock::time_point m_deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    int m_taken = 0, m_written = 0; // fixes the navigation thread took, fixes written
    bool m_pending = false;         // a fix written and not taken yet
    bool m_portOpen = false;
};

} // namespace navrun
