// The highway pane end to end: the real navigator, headless on a temporary device tree with the
// large highway list chosen, is given a route from the 마포IC ramp onto the demo highway while a
// GPS receiver (nmea-replay) drives the car down the ramp and along the highway. The pane lists the
// facilities ahead (the interchange, the toll gate with its fee, the rest area), moves its passing
// cursor past the interchange and shows the time, from the receiver's clock, at which the car
// passed it; the summary strip above the list shows another line five seconds later. Taps on the
// rest area's row, posted by navpeer, make the voice stand-in say its stations and show its
// picture over the map. The list-view toggle then shows the small list with the toll gate's fee
// and the rest area's station icons, and the list opened from the pane names the items beside the
// map.
#include "support/BuildPaths.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "platform/Text.h"
#include "support/LabelPainter.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"
#include "support/ProgramFolderScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace highway_pane_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// From the 마포IC ramp, 250 m before it meets the highway, to the highway east of the last
// interchange (1/360000 degree, the map's datum).
const std::string kHighwayRoute = "45697904,13501160,45708920,13500349";
constexpr double kRampLon = 45697904, kRampTop = 13501160, kHighwayLat = 13500349;

// The receiver's log, one fix a second from 03:00:00 UTC (12:00 in Korea): the car stands at the
// ramp's top for three seconds, goes down the ramp at 100 km/h (8 s), past the interchange and 300 m
// east along the highway at 135 km/h (8 s), and stands there, the toll gate and the rest area ahead.
std::string HighwayDriveLog()
{
    // WGS84 (what receivers send) from the map's datum, near the demo city.
    constexpr double kLonShift = -0.0021278, kLatShift = 0.0027816;
    std::string log;
    const auto fix = [&](int second, double lon, double lat, double knots, double course) {
        char time[32], rest[64];
        std::snprintf(time, sizeof time, "03%02d%02d.000", second / 60, second % 60);
        const std::string la = navrun::NmeaAngle(lat / 360000.0 + kLatShift, 2);
        const std::string lo = navrun::NmeaAngle(lon / 360000.0 + kLonShift, 3);
        log += navrun::NmeaSentence("GPGGA," + std::string(time) + "," + la + ",N," + lo +
                                    ",E,1,08,1.0,30.0,M,20.0,M,,0000") + "\n";
        log += navrun::NmeaSentence("GPGSA,A,3,01,02,03,04,05,06,07,08,,,,,1.8,1.0,1.5") + "\n";
        std::snprintf(rest, sizeof rest, ",E,%.1f,%.1f,150326,,,A", knots, course);
        log += navrun::NmeaSentence("GPRMC," + std::string(time) + ",A," + la + ",N," + lo + rest) + "\n";
    };
    int s = 0;
    for (; s < 3; ++s)
        fix(s, kRampLon, kRampTop, 0, 180);
    for (int k = 1; k <= 8; ++k, ++s)
        fix(s, kRampLon, kRampTop - (kRampTop - kHighwayLat) * k / 8, 54.7, 180);
    for (int k = 1; k <= 8; ++k, ++s)
        fix(s, kRampLon + 153.0 * k, kHighwayLat, 72.9, 90);
    for (const int end = s + 120; s < end; ++s)
        fix(s, kRampLon + 1224, kHighwayLat, 0, 90);
    return log;
}

// Pixels of the rectangle within `tolerance` of the colour in each channel.
int Near(const RgbImage& image, const RECT& r, std::uint32_t colour, int tolerance = 12)
{
    auto close = [&](std::uint32_t c, int shift) {
        return std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) <= tolerance;
    };
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.top)); y < std::min(image.height(), static_cast<int>(r.bottom)); ++y)
        for (int x = std::max(0, static_cast<int>(r.left)); x < std::min(image.width(), static_cast<int>(r.right)); ++x) {
            const std::uint32_t c = image.At(x, y);
            n += close(c, 16) && close(c, 8) && close(c, 0);
        }
    return n;
}

// The rectangle the map scene's source gives an object ("image N name rect=l,t,r,b" or "button N
// ..." in its group).
RECT SceneRect(int group, int object)
{
    std::ifstream ui(std::string(NAV_TEST_DATA_DIR) + "/../../ui/MapMenu.ui");
    std::string line;
    int current = -1;
    while (std::getline(ui, line)) {
        int g = 0, o = 0, l = 0, t = 0, r = 0, b = 0;
        char kind[16] = {};
        if (std::sscanf(line.c_str(), "group %d", &g) == 1)
            current = g;
        else if (current == group && std::sscanf(line.c_str(), " %15s %d", kind, &o) == 2 &&
                 (std::string(kind) == "image" || std::string(kind) == "button") && o == object) {
            const auto at = line.find("rect=");
            if (at != std::string::npos && std::sscanf(line.c_str() + at, "rect=%d,%d,%d,%d", &l, &t, &r, &b) == 4)
                return {l, t, r, b};
        }
    }
    ADD_FAILURE() << "no object " << group << ":" << object << " in MapMenu.ui";
    return {};
}

// Pixels of the rectangle that differ from the text as the map screen paints it in that style on
// the face colour found at the rectangle's lower right (a border of three pixels left out).
long DiffersFromText(const RgbImage& image, const RECT& r, const char16_t* text, LabelPainter::Style style)
{
    LabelPainter painter;
    if (!painter.ok())
        return -1;
    const std::uint32_t face = image.At(r.right - 4, r.bottom - 4);
    const std::vector<std::uint32_t> painted = painter.Draw(text, r, face, style);
    long differ = 0;
    const int width = r.right - r.left;
    for (int y = r.top + 3; y < r.bottom - 3; ++y)
        for (int x = r.left + 3; x < r.right - 3; ++x)
            differ += image.At(x, y) != painted[static_cast<std::size_t>((y - r.top) * width + (x - r.left))];
    return differ;
}

class HighwayPaneRun : public navrun::NavigatorRun {
protected:
    // The settings with the map as the first screen (no start panel holds the route back) and the
    // large highway list (the Misc word the pane's list-view toggle saves).
    HighwayPaneRun()
    {
        constexpr DWORD kMiscLargeHighway = 40;
        StartOnTheMap(m_tree);
        ProgramFolderScope scope(m_tree.Program());
        CProfile profile;
        profile.Init();
        EXPECT_TRUE(ProfileLoad(profile));
        profile.SetU32(PS_MISC, kMiscLargeHighway, 1);
        ProfileSave(profile, PROFILE_SAVE_ALL);
    }

    // Reads the log up to a screenshot's line and the picture; empty when none came in time. The
    // picture is kept where the environment variable `keep` names, when it is set.
    RgbImage NextShot(ChildProcess& navigator, std::string* log, const char* keep)
    {
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < end) {
            const std::optional<std::string> line = navigator.ReadLine(1s);
            if (!line)
                continue;
            *log += *line + "\n";
            if (const auto at = line->find("screenshot: "); at != std::string::npos) {
                RgbImage image;
                std::string error;
                EXPECT_TRUE(image.ReadPng(line->substr(at + 12), &error)) << error;
                if (const char* path = std::getenv(keep))
                    fs::copy_file(line->substr(at + 12), path, fs::copy_options::overwrite_existing);
                return image;
            }
        }
        return {};
    }

    // Taps the middle of the rectangle until the log shows the line (at most four taps, a second of
    // log lines after each: a tap may land on the pane while it is being redrawn); the lines read go
    // to the log.
    bool TapUntil(ChildProcess& navigator, const RECT& r, const char* awaited, std::string* log)
    {
        for (int tap = 0; tap < 4; ++tap) {
            Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            const auto end = std::chrono::steady_clock::now() + 1s;
            while (std::chrono::steady_clock::now() < end)
                if (const std::optional<std::string> line = navigator.ReadLine(200ms)) {
                    *log += *line + "\n";
                    if (line->find(awaited) != std::string::npos)
                        return true;
                }
        }
        return false;
    }
};

TEST_F(HighwayPaneRun, TheListOfFacilitiesAheadAndAPassingTime)
{
    auto replay = Replay(HighwayDriveLog());
    auto navigator = Start({"--route", kHighwayRoute});
    ASSERT_TRUE(navigator->running());
    std::string log;
    bool listed = false;
    std::string passedAt; // "HH:MM" of the interchange, from the log
    bool paged = false;
    const auto deadline = std::chrono::steady_clock::now() + 5min; // bounds a hang only
    // The page with the interchange passed: its picture is taken once the next guidance update
    // has been drawn.
    while (!(paged && passedAt.size()) && std::chrono::steady_clock::now() < deadline) {
        const std::optional<std::string> line = navigator->ReadLine(60s);
        if (!line)
            break;
        log += *line + "\n";
        listed = listed || line->find("{RGPaneView} highway list: 3 items") != std::string::npos;
        if (const auto at = line->find("{RGPaneView} highway item 0 passed at "); at != std::string::npos)
            passedAt = line->substr(at + 38, 5);
        paged = paged || line->find("{RGPaneView} highway page 0-7: 3 entries, 1 passed") != std::string::npos;
    }
    ASSERT_TRUE(listed) << log;
    ASSERT_EQ(passedAt.size(), 5u) << "the interchange was never passed with a time\n" << log;
    ASSERT_TRUE(paged) << log;
    ASSERT_TRUE(navrun::LogShows(*navigator, "{RGDataViewer} 안내 상태 2", 60s));
    // The page is logged before the pane draws it, and a screenshot (a timer) comes before a refresh:
    // pictures are taken until one shows the page's icons, the interchange's passed (the bound only
    // ends a hang; the checks below then tell what is missing).
    constexpr std::uint32_t kIcon = 0x7A4FB0;       // the facility icons' face
    constexpr std::uint32_t kPassedIcon = 0x55377B; // its shade for an entry passed
    const auto pageDrawn = [](const RgbImage& image) {
        return Near(image, SceneRect(2, 51), kPassedIcon, 0) > 100 && Near(image, SceneRect(2, 55), kIcon, 0) > 100 &&
               Near(image, SceneRect(2, 59), kIcon, 0) > 100;
    };
    RgbImage list;
    for (const auto until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;) {
        navigator->Signal(SIGUSR1);
        list = NextShot(*navigator, &log, "NAV_KEEP_SHOT");
        if (list.empty() || pageDrawn(list))
            break;
    }
    // The strip turns to its next line on the program's own five-second timer: pictures are taken
    // until it has (the bound only ends a hang).
    RgbImage later;
    const RECT stripRect = SceneRect(2, 29);
    for (const auto until = std::chrono::steady_clock::now() + 60s; !list.empty() && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(500ms); // polls the strip for its next line
        navigator->Signal(SIGUSR1);
        later = NextShot(*navigator, &log, "NAV_KEEP_LATER");
        if (!later.empty() &&
            later.DifferencesInside(list, PixelRect{stripRect.left, stripRect.top, stripRect.right, stripRect.bottom}) > 100)
            break;
    }

    // The rest area's row (slot 2, its icon MapMenu 2:59) is tapped until its stations are said (a
    // tap while something is spoken is not heard); then the picture over the map is taken.
    bool restAreaSpoken = false;
    RgbImage picture;
    const RECT slot = SceneRect(2, 59);
    int taps = 0;
    auto nextTap = std::chrono::steady_clock::now();
    const auto tapsEnd = std::chrono::steady_clock::now() + 20s;
    while (!list.empty() && picture.empty() && std::chrono::steady_clock::now() < tapsEnd) {
        if (!restAreaSpoken && std::chrono::steady_clock::now() >= nextTap && taps++ < 10) {
            Tap((slot.left + slot.right) / 2, (slot.top + slot.bottom) / 2);
            nextTap = std::chrono::steady_clock::now() + 1500ms;
        }
        const std::optional<std::string> line = navigator->ReadLine(500ms);
        if (!line)
            continue;
        log += *line + "\n";
        if (!restAreaSpoken && line->find("{Voice} 음성안내: 이용 가능합니다.") != std::string::npos) {
            restAreaSpoken = true;
            navigator->Signal(SIGUSR1);
        }
        if (const auto at = line->find("screenshot: "); restAreaSpoken && at != std::string::npos) {
            std::string error;
            EXPECT_TRUE(picture.ReadPng(line->substr(at + 12), &error)) << error;
            if (const char* keep = std::getenv("NAV_KEEP_PICTURE"))
                fs::copy_file(line->substr(at + 12), keep, fs::copy_options::overwrite_existing);
        }
    }
    // The list-view toggle (2:37) shows the small list: the first tap takes the picture off the map,
    // the next one toggles.
    RgbImage small;
    if (!picture.empty()) {
        const bool toggled = TapUntil(*navigator, SceneRect(2, 37), "{RGPaneView} highway list small", &log);
        EXPECT_TRUE(toggled) << "the small list was never chosen";
        // Pictures until the small list's ground (1:16) shows (the bound only ends a hang).
        const RECT ground = SceneRect(1, 16);
        for (const auto until = std::chrono::steady_clock::now() + 60s;
             toggled && (small.empty() || Near(small, ground, 0x1C2836, 0) < 20000) && std::chrono::steady_clock::now() < until;) {
            navigator->Signal(SIGUSR1);
            small = NextShot(*navigator, &log, "NAV_KEEP_SMALL");
        }
    }
    // The list opened from the pane (1:60): the rows beside the map carry the items' names on
    // group 2's rows.
    RgbImage opened;
    const RECT firstName = SceneRect(2, 24);
    if (!small.empty()) {
        const bool open = TapUntil(*navigator, SceneRect(1, 60), "{RGPaneView} highway list open 1", &log);
        EXPECT_TRUE(open) << "the list was never opened";
        // Pictures until the small list's fee text (1:27) has given way to the open list and the
        // pane's next drawing, on the next guidance update however late it comes, has written the
        // rows' names (the bound only ends a hang).
        const RECT fee = SceneRect(1, 27);
        const auto shown = [&] {
            return !opened.empty() && Near(opened, fee, 0xAAAAAA, 10) <= 5 && Near(opened, firstName, 0xFFE487, 40) > 20;
        };
        for (const auto until = std::chrono::steady_clock::now() + 40s; open && !shown() && std::chrono::steady_clock::now() < until;) {
            navigator->Signal(SIGUSR1);
            opened = NextShot(*navigator, &log, "NAV_KEEP_OPENED");
        }
    }
    // Done: the program ends through its exit command.
    Post(0x401, 122, 301);
    EXPECT_EQ(navigator->Wait(60s), 301 & 0xFF);
    if (const char* keep = std::getenv("NAV_KEEP_LOG"))
        std::ofstream(keep) << log;
    ASSERT_FALSE(list.empty()) << "no screenshot of the highway pane";
    // The pane below its turning strip (the clock beside it and the strip left out).
    EXPECT_EQ(navrun::CompareWithReference(list, "highway-pane", 0, 60, 360, 430), "");

    // The page as the scene places its objects. Slots 0-2 hold the interchange (passed: the icon's
    // second frame, a shade darker), the toll gate and the rest area; slot 3 has no entry and stays
    // hidden. The passed interchange shows its passing time in its time object, moved onto the
    // row of object 90, in the passed entries' text colour; the toll gate, a name of five
    // characters, its distance on that row 12 pixels lower.
    const RECT row = SceneRect(2, 90);
    const RECT time = SceneRect(2, 53);
    const RECT distance = SceneRect(2, 57);
    EXPECT_GT(Near(list, SceneRect(2, 51), kPassedIcon, 0), 100) << "the passed interchange's icon";
    EXPECT_EQ(Near(list, SceneRect(2, 51), kIcon, 0), 0) << "the passed interchange looks ahead";
    for (int object : {55, 59})
        EXPECT_GT(Near(list, SceneRect(2, object), kIcon, 0), 100) << "slot icon " << object << " not shown";
    EXPECT_EQ(Near(list, SceneRect(2, 63), kIcon, 0), 0) << "the slot without an entry is shown";
    // The passing time reads exactly as the log says, as the map screen draws that object's text
    // for an entry passed (RGB(45, 45, 45)); nothing like the "- : -" of a time not taken.
    const RECT shown{time.left, row.top, time.right, row.bottom};
    constexpr LabelPainter::Style kPassedTime{0x2D2D2D, 0, 17, 0x11, 1};
    const std::u16string passedText = Utf8ToUtf16(passedAt);
    EXPECT_EQ(DiffersFromText(list, shown, passedText.c_str(), kPassedTime), 0) << passedAt;
    EXPECT_GT(DiffersFromText(list, shown, u"- : -", kPassedTime), 0);
    EXPECT_GT(Near(list, {distance.left, row.top + 12, distance.right, row.bottom + 12}, 0x141414, 40), 5)
        << "no distance of the toll gate";
    // The strip shows one summary line in its rectangle, another one five seconds later.
    const RECT strip = SceneRect(2, 29);
    ASSERT_FALSE(later.empty());
    EXPECT_GT(Near(list, strip, 0x000000, 60), 30) << "no line on the strip";
    EXPECT_GT(later.DifferencesInside(list, PixelRect{strip.left, strip.top, strip.right, strip.bottom}), 100)
        << "the strip shows the same line";

    // The rest area's brands, one prompt each, then the closing prompt; its picture (Korea6.gsa: sky
    // over a white building) stretched over MapMenu 22:1 until the next press.
    EXPECT_TRUE(restAreaSpoken) << log;
    EXPECT_NE(log.find("주유소\n"), std::string::npos);
    EXPECT_NE(log.find("{Voice} 음성안내: OilBank충전소\n"), std::string::npos);
    ASSERT_FALSE(picture.empty()) << "no screenshot after the rest area was spoken";
    EXPECT_GT(Near(picture, {410, 58, 470, 150}, 0x96C8F0, 24), 3000) << "sky";
    EXPECT_GT(Near(picture, {520, 220, 680, 300}, 0xEBEBEB, 24), 8000) << "building";

    // The small list: row 0 the toll gate with its fee text (1:27) in the first row's look (its
    // bottom line in the marking colour), row 1 the rest area with the icons of its two stations (a
    // filling station, 1:36, and a gas station, 1:37) and no fee text.
    ASSERT_FALSE(small.empty()) << "no screenshot of the small list";
    const RECT first = SceneRect(1, 23);
    EXPECT_GT(Near(small, {first.left, first.bottom - 1, first.right, first.bottom}, 0xF0B020, 0), 300)
        << "the first row's look";
    constexpr LabelPainter::Style kFeeText{0xAAAAAA, 0, 19, 0x10, 1};
    EXPECT_EQ(DiffersFromText(small, SceneRect(1, 27), u"900원", kFeeText), 0) << "the toll fee";
    EXPECT_GT(Near(small, SceneRect(1, 26), 0xFFFFFF, 40), 30) << "the toll gate's distance";
    EXPECT_GT(Near(small, SceneRect(1, 36), 0x2F8F5A, 0), 200) << "the filling station's icon";
    EXPECT_GT(Near(small, SceneRect(1, 37), 0x2F6FB0, 0), 200) << "the gas station's icon";
    EXPECT_EQ(Near(small, SceneRect(1, 38), 0x2F8F5A, 60), 0) << "a third icon";
    // The open list: the first row's name in its colour beside the map.
    ASSERT_FALSE(opened.empty()) << "no screenshot of the open list";
    EXPECT_LE(Near(opened, SceneRect(1, 27), 0xAAAAAA, 10), 5) << "the small list's fee text is still shown";
    EXPECT_GT(Near(opened, firstName, 0xFFE487, 40), 20) << "no name on the open list's first row";
}

}  // namespace

} // namespace highway_pane_test
