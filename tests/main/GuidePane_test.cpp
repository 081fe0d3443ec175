// The guidance pane end to end: the real navigator, headless on a temporary device tree. A drive
// by a receiver the test feeds itself passes a crossing with a junction model: the left half shows
// the junction view with the route in its line colour while the map is narrowed to the right half;
// at the goal the pane closes and the arrival panel shows (the goal ends guidance only outside
// simulated driving, which keeps its route). Simulated drives pass the crossing of Reviv6.ovo's
// first picture: the left half shows the photograph with its green arrow; with a truncated
// Reviv6.ovo the drive shows no picture and ends normally.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"
#include "support/PtyPair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace guide_pane_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using namespace navrun;

constexpr std::uint32_t kRoute = 0xFF4000;   // the route band in route-line colour 0
constexpr std::uint32_t kArrow = 0x20E040;   // the demo arrows
constexpr std::uint32_t kPanel = 0x16324E;   // the arrival panel's face (bg_drive_info)
constexpr std::uint32_t kPartnerSky = 0x79B4DC; // the sky of the demo's place photos

struct DriveResult {
    RgbImage pane;    // shortly after the pane was asked for
    RgbImage arrival; // once guidance has ended at the goal (receiver drive)
    bool paneAsked = false;
    bool ended = false;
    int exitCode = -1;
    std::string log;
};

// Two guidance updates after the pane was asked for, the screenshot is asked for; the screenshot
// named on standard error is read into the pane picture, or the arrival one once arrived is set.
struct PaneShots {
    int updatesAfterPane = -1;
    bool arrived = false;

    void See(ChildProcess& navigator, const std::string& line, DriveResult& r)
    {
        r.log += line + "\n";
        if (line.find("CMD_GUIDE_ENTER_RGPANE_MODE") != std::string::npos && !r.paneAsked) {
            r.paneAsked = true;
            updatesAfterPane = 0;
        }
        if (updatesAfterPane >= 0 && line.find("{RGDataViewer} 안내 상태") != std::string::npos &&
            ++updatesAfterPane == 2)
            navigator.Signal(SIGUSR1);
        if (const auto at = line.find("screenshot: "); at != std::string::npos) {
            std::string error;
            RgbImage& target = arrived ? r.arrival : r.pane;
            EXPECT_TRUE(target.ReadPng(line.substr(at + 12), &error)) << error;
        }
    }
};

// Positions of the demo city (1/360000 degree, Bessel).
struct LonLatPoint {
    double lon, lat;
};

// The navigator's drives past the pane (defined below).
class GuidePaneRun : public NavigatorRun {
protected:
    DriveResult Drive(const std::string& route, bool toTheGoal = true);
    DriveResult ReceiverDrive(const std::string& route, const std::vector<LonLatPoint>& path);
};

// Drives from the start to the goal (lon,lat,lon,lat) in simulation; the screenshot of the pane is
// taken two guidance updates after the pane was asked for. Unless toTheGoal, the program is told to
// end once that screenshot is in (ended is then set as well).
DriveResult GuidePaneRun::Drive(const std::string& route, bool toTheGoal)
{
    // The map at once after the start notice: no quick-start panel for the drive to wait for.
    StartOnTheMap(m_tree);
    auto started = Start({"--drive", route, "--exit-after-drive"});
    ChildProcess& navigator = *started;
    DriveResult r;
    if (!navigator.running())
        return r;
    PaneShots shots;
    const auto deadline = std::chrono::steady_clock::now() + 5min; // bounds a hang only
    while (!r.ended && std::chrono::steady_clock::now() < deadline) {
        const std::optional<std::string> line = navigator.ReadLine(60s);
        if (!line)
            break;
        shots.See(navigator, *line, r);
        r.ended = line->find("drive: the drive has ended") != std::string::npos;
        if (!toTheGoal && !r.pane.empty()) {
            Post(0x401, 122, 101);
            r.ended = true;
        }
    }
    r.exitCode = navigator.Wait(60s);
    return r;
}

// The receiver's sentences of one fix at a demo position: the receiver speaks WGS84, which lies
// this far from the demo city's Bessel positions (the demo crossing 45702800, 13510079 is WGS84
// 37.530779, 126.950094).
std::string Fix(int second, LonLatPoint p, double knots, double course)
{
    const double lon = p.lon / 360000.0 + (126.950094 - 45702800 / 360000.0);
    const double lat = p.lat / 360000.0 + (37.530779 - 13510079 / 360000.0);
    char time[16], motion[32];
    std::snprintf(time, sizeof time, "03%02d%02d.000", second / 60 % 60, second % 60);
    std::snprintf(motion, sizeof motion, "%.1f,%.1f", knots, course);
    const std::string la = NmeaAngle(lat, 2), lo = NmeaAngle(lon, 3);
    return NmeaSentence("GPGGA," + std::string(time) + "," + la + ",N," + lo + ",E,1,08,1.0,30.0,M,20.0,M,,0000") +
           "\r\n" + NmeaSentence("GPGSA,A,3,01,02,03,04,05,06,07,08,,,,,1.8,1.0,1.5") + "\r\n" +
           NmeaSentence("GPRMC," + std::string(time) + ",A," + la + ",N," + lo + ",E," + motion + ",150326,,,A") +
           "\r\n";
}

// Drives a route by a receiver on COM5 that the test feeds itself: the car stands at the first
// point until the route is taken and guidance runs (the first fix has opened it), then moves 20 m a
// fix (72 km/h), four fixes a second, through the points, and stands at the last one. Screenshots:
// the pane as in Drive (the car slows down to half for it), and the screen after the first guidance
// update once guidance has ended at the goal; then the program is told to end.
DriveResult GuidePaneRun::ReceiverDrive(const std::string& route, const std::vector<LonLatPoint>& path)
{
    StartOnTheMap(m_tree);
    PtyPair receiver;
    std::ofstream(m_tree.Program("registry.txt"))
        << "[HKEY_LOCAL_MACHINE\\Platform\\SerialPorts]\n\"COM5\"=\"" << receiver.SlavePath() << "\"\n";
    auto started = Start({"--route", route});
    ChildProcess& navigator = *started;
    DriveResult r;
    if (!navigator.running())
        return r;
    // The points 2 m apart along the path (metres per unit at the demo city's latitude).
    constexpr double kLonMetres = 0.2453, kLatMetres = 0.3083, kStep = 2;
    std::vector<std::pair<LonLatPoint, double>> fixes; // position, course
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const double dx = (path[i + 1].lon - path[i].lon) * kLonMetres;
        const double dy = (path[i + 1].lat - path[i].lat) * kLatMetres;
        const double length = std::hypot(dx, dy);
        const double course = std::fmod(std::atan2(dx, dy) * 180 / 3.141592653589793 + 360, 360);
        for (double d = 0; d < length; d += kStep) {
            const double f = d / length;
            fixes.push_back({{path[i].lon + f * (path[i + 1].lon - path[i].lon),
                              path[i].lat + f * (path[i + 1].lat - path[i].lat)},
                             course});
        }
    }
    fixes.push_back({path.back(), fixes.empty() ? 0 : fixes.back().second});

    PaneShots shots;
    bool portOpen = false, routeTaken = false, firstFix = false, arrival = false;
    // The receiver never outruns the navigator: a fix goes once the navigation thread has taken the
    // one before ("{Navi} fix"), and no sooner than a quarter second after it.
    bool taken = true;
    std::size_t next = 0; // the fix the car is at
    int second = 0;
    auto lastFix = std::chrono::steady_clock::now();
    const auto deadline = std::chrono::steady_clock::now() + 5min; // bounds a hang only
    while (!r.ended && std::chrono::steady_clock::now() < deadline) {
        const auto now = std::chrono::steady_clock::now();
        if (portOpen && taken && now - lastFix >= 250ms) {
            lastFix = now;
            taken = false;
            // 20 m a fix; 10 m from where the pane was asked for until its screenshot is in.
            const std::size_t steps = r.paneAsked && r.pane.empty() ? 5 : 10;
            const bool moving = routeTaken && firstFix && next + 1 < fixes.size();
            if (moving)
                next = std::min(next + steps, fixes.size() - 1);
            const auto& [at, course] = fixes[next];
            receiver.Write(Fix(second++, at, moving ? kStep * steps * 3600 / 1852 : 0, course));
        }
        const std::optional<std::string> line = navigator.ReadLine(50ms);
        if (!line)
            continue;
        shots.See(navigator, *line, r);
        portOpen = portOpen || line->find("[GPS] port[") != std::string::npos;
        taken = taken || line->find("{Navi} fix ") != std::string::npos;
        routeTaken = routeTaken || line->find("RouteSelect type") != std::string::npos;
        firstFix = firstFix || line->find("CMD_NAVI_POS_UPDATE : first fix") != std::string::npos;
        // The arrival screenshot after the next guidance update: the panel outlasts the repaints
        // of the fixes that go on coming in at the goal.
        if (!shots.arrived && line->find("StopGuidance(1, 1)") != std::string::npos)
            arrival = true;
        else if (arrival && !shots.arrived && line->find("{RGDataViewer} 안내 상태") != std::string::npos) {
            shots.arrived = true;
            navigator.Signal(SIGUSR1);
        }
        if (shots.arrived && !r.arrival.empty()) {
            Post(0x401, 122, 101);
            r.ended = true;
        }
    }
    r.exitCode = navigator.Wait(60s);
    return r;
}

// About 530 m east on row 6 of the demo grid, a left turn at column 5 (a junction model), 150 m
// north to the goal.
const std::string kModelDrive = "45698200,13509106,45700352,13509593";
const std::vector<LonLatPoint> kModelPath = {{45698200, 13509106}, {45700352, 13509106}, {45700352, 13509593}};
// The same one row further south: the left turn at column 5, row 5 has Reviv6.ovo's pictures 1-3.
const std::string kPictureDrive = "45698200,13508133,45700352,13508620";

TEST_F(GuidePaneRun, JunctionViewBesideTheNarrowedMapThenTheArrivalPanel)
{
    const DriveResult r = ReceiverDrive(kModelDrive, kModelPath);
    ASSERT_TRUE(r.paneAsked) << "the navigation thread never asked for the pane";
    ASSERT_TRUE(r.ended) << r.log;
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_FALSE(r.pane.empty()) << "no screenshot of the pane";
    // The route band of the junction view in the left half only; the map's own route line, drawn
    // over the roads, takes the same colour blended with them, never the band's exact one.
    // The turn panel stays over the junction view (only the highway pictures hide it) and covers
    // the upper part of the band, down to the direction text's and the point name's plates
    // (rows 266 to 336): the band shows below them.
    EXPECT_GT(Count(r.pane, 0, 0, 400, 480, kRoute), 40);
    EXPECT_EQ(Count(r.pane, 400, 0, 800, 480, kRoute), 0);
    // The junction view is drawn from the map: its road surfaces run into the pane's edges.
    const std::uint32_t road = r.pane.At(200, 20);
    EXPECT_GT(Count(r.pane, 0, 0, 400, 480, road), 2000);
    ASSERT_FALSE(r.arrival.empty()) << "no screenshot at the arrival";
    EXPECT_EQ(Count(r.arrival, 0, 0, 800, 480, kRoute), 0) << "the pane closed at the goal";
    // The arrival panel (MapMenu group 27 with its partner area, -7..680 x 60..330) over the map,
    // right of where the turn panel (of the same face colour) was.
    EXPECT_GT(Count(r.arrival, 310, 110, 670, 320, kPanel), 50000) << "the arrival panel";
    EXPECT_EQ(Count(r.pane, 310, 110, 670, 320, kPanel), 0) << "not before the goal";
    // The demo's partner place lies near the goal: the panel moves left for its area, which shows
    // the place's photo (its sky) over the name, and its notice is spoken.
    EXPECT_GT(Count(r.arrival, 40, 110, 120, 320, kPanel), 10000) << "the panel shifted left";
    EXPECT_GT(Count(r.arrival, 558, 68, 676, 156, kPartnerSky), 3000) << "the partner's photo";
    EXPECT_EQ(Count(r.pane, 558, 68, 676, 156, kPartnerSky), 0);
    // The panel's goal address and its partner area as the driver sees them at the goal (reviewed
    // pictures; the times, speeds and distances between them follow the receiver's clock).
    EXPECT_EQ(CompareWithReference(r.arrival, "arrival-goal", 0, 60, 440, 106), "");
    EXPECT_EQ(CompareWithReference(r.arrival, "arrival-partner", 552, 60, 680, 240), "");
    EXPECT_NE(r.log.find("[driveinfo] partner 7001"), std::string::npos);
    EXPECT_NE(r.log.find("{Voice} 음성안내: 가까운 곳에 제휴 매장이 있습니다"), std::string::npos);
    // Its showing is counted in the month's statistics file (of the receiver's date) when the
    // program ends with the panel up: one record of category 5 (used count at 100, records from
    // 6468) with the partner's id.
    std::ifstream in(m_tree.UserData("BrelvoCheck/202603.bin"), std::ios::binary);
    const std::string stats{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(stats.size(), 6468u + 6) << "the statistics file with one partner record";
    EXPECT_EQ(stats.substr(100, 4), std::string("\x01\0\0\0", 4));
    EXPECT_EQ(stats.substr(6468), std::string("\x59\x1B\0\0\0\0", 6)) << "7001";
}

TEST_F(GuidePaneRun, JunctionPhotographWithItsArrow)
{
    const DriveResult r = Drive(kPictureDrive, false);
    ASSERT_TRUE(r.paneAsked);
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_FALSE(r.pane.empty());
    // The arrow over the photograph in the pane, none on the map beside it. The turn panel's
    // plates (the direction text's and the point name's, rows 266 to 336) cover its upper part.
    EXPECT_GT(Count(r.pane, 0, 0, 400, 480, kArrow), 400);
    EXPECT_EQ(Count(r.pane, 400, 0, 800, 480, kArrow), 0);
}

TEST_F(GuidePaneRun, ATruncatedPictureFileShowsNoPicture)
{
    // The index stays, the pictures are cut off.
    fs::resize_file(m_tree.Data("Reviv6.ovo"), 200);
    const DriveResult r = Drive(kPictureDrive);
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.log.find("junction picture 1 cannot be read"), std::string::npos);
    if (!r.pane.empty()) {
        EXPECT_EQ(Count(r.pane, 0, 0, 800, 480, kArrow), 0);
    }
}

} // namespace

} // namespace guide_pane_test
