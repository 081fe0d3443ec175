// The receiver's worst cases as one table: every log of tests/data/nmea (its README says what each
// shows) played by nmea-replay into the real navigator, or sent by navpeer as another program's
// fixes (.fixes), headless on a temporary device tree, and the navigator's whole log held to the
// invariants of its row:
// - no arrival but at the goal, and the route ended once;
// - a position the map matcher estimates moves the car no faster than a car can go from the place
//   before, nor further from the last measured place than the estimate's bound;
// - no distance prompt for a place the car is not near (the goal, the row's turn);
// - a standing car keeps its heading;
// - a fix comes from every real receiver's capture, and its date sets the clock when it can be
//   today's;
// - the clock is never taken outside its window (the month's statistics file names the month);
// - no speed is refused for good (more than two fixes in a row), and a position estimated after
//   two measured fixes in one place (the car stood) is that place; a row may ask that every speed be taken, and
//   that the speed told to other programs (1011) be its fix's own once a given fix was taken.
// The logs written for the guidance tests are paced: each fix is written once the navigation
// thread has taken the one before ("{Navi} fix", "{Navi} no match"), so the car's place is the
// log's whatever the machine's speed. The real captures, recorded far from the demo city, are
// played at their rate until their first fix is taken.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {
namespace receiverlogs {

using namespace navrun;
namespace fs = std::filesystem;

constexpr long kRow = 13509106; // the latitude of the demo city's row 6

bool Has(const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; }

// What the invariants hold the program to: no car goes faster than 300 km/h, and the clock is
// taken from a receiver's date only within these years.
constexpr double kTopSpeedKmh = 300;
constexpr int kFirstYear = 2006, kLastYear = 2079;

// Milliseconds from one fix's time of day (hhmmss * 1000 + ms) to a later one's.
int StepMs(int from, int to)
{
    auto ms = [](int t) { return ((t / 10000000 * 60 + t / 100000 % 100) * 60 + t / 1000 % 100) * 1000 + t % 1000; };
    const int d = ms(to) - ms(from);
    return d >= 0 ? d : d + 86400000;
}

struct Place {
    long lon = 0, lat = 0;
};

// Metres between two positions (1/360000 degree).
double Metres(Place a, Place b)
{
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kMetresPerUnit = 6371000.0 * kPi / 180.0 / 360000.0;
    const double c = std::cos((a.lat + b.lat) / 2.0 / 360000.0 * kPi / 180.0);
    return std::hypot((b.lon - a.lon) * c, static_cast<double>(b.lat - a.lat)) * kMetresPerUnit;
}

// A car that stood at a stop and moves off slowly, turning or creeping on: from the fix of onNew
// (hhmmss), the first whose place and course are the new road's, the mark is on that road (a
// column at road.lon, a row at road.lat), beside the fix and within 45 degrees of the fixes'
// course within two fixes, and stays so; a wrong turn is off the route within 5 s of the first
// fix 50 m from it (offRouteAt), and not before the car moves off (from).
struct MoveOff {
    int from = -1;      // the first fix that moves off (-1: no such row)
    int onNew = -1;     // the first fix on the new road at its course
    Place road{};       // the new road: lon of a column, or lat of a row (the other 0)
    int course = 0;     // degrees: the fixes' course on it
    int offRouteAt = 0; // a wrong turn: the first fix 50 m from the route (0: none)
};

struct Row {
    const char* log;
    Place goal{};        // a route there, chosen at the first fix; lon 0: no route
    Place turn{};        // the route's turn, when it has one
    bool capture = false; // a real receiver's capture: unpaced, a fix must come
    bool jumps = false;   // the receiver's own fixes jump: only estimated positions are held to a car's speed
    int rate = 10;        // times as fast as recorded, at most
    // Fix times (hhmmss) from which to which the car stands, and the heading it keeps there.
    int standFrom = -1, standTo = -1, standHeading = 0;
    int clockYear = 0; // a capture: the year its date sets the clock to (0: none it may set)
    // Speeds.
    bool peer = false;            // another program's fixes (a .fixes file), sent by navpeer one by one
    bool clockStands = false;     // a receiver whose clock stands: each RMC is a fix of its own
    bool everySpeedTaken = false; // no speed of the log is refused
    struct Told {
        int fix = 0; // once the fix of this number (from 1) was taken, the speed told (1011) is
        int kmh = 0; // this one
    } told[2] = {};
    MoveOff moveOff{};
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.log; }

// A row's name: its log's, up to the dot.
std::string RowName(const ::testing::TestParamInfo<Row>& info)
{
    std::string name;
    for (const char* c = info.param.log; *c && *c != '.'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// One position the navigation thread took ("{Navi} fix ..."): the car's place (the matched one,
// else the fix's), its heading when matched, the fix's time of day, and whether it was estimated.
struct Taken {
    Place car;
    bool matched = false;
    int heading = 0;
    int time = 0;
    bool estimated = false;
};

std::optional<Taken> ParseTaken(const std::string& line)
{
    const auto at = line.find("{Navi} fix ");
    if (at == std::string::npos)
        return std::nullopt;
    const char* s = line.c_str() + at;
    Taken t;
    long fixLon = 0, fixLat = 0, lon = 0, lat = 0;
    int link = 0;
    if (std::sscanf(s, "{Navi} fix %ld,%ld matched %ld,%ld link %d heading %d", &fixLon, &fixLat, &lon, &lat, &link,
                    &t.heading) == 6) {
        t.car = {lon, lat};
        t.matched = true;
    } else if (std::sscanf(s, "{Navi} fix %ld,%ld off the roads", &fixLon, &fixLat) == 2) {
        t.car = {fixLon, fixLat};
    } else {
        return std::nullopt;
    }
    const auto time = line.find(" at ", at);
    t.time = time == std::string::npos ? -1 : std::atoi(line.c_str() + time + 4);
    t.estimated = Has(line, " estimated");
    return t;
}

// The fixes of a log: the time of day (hhmmss * 1000 + ms) of each, in order (a new time of RMC or
// GGA sentences starts a fix).
std::vector<int> FixTimes(const std::string& log)
{
    std::vector<int> times;
    std::string last;
    std::size_t from = 0;
    while (from < log.size()) {
        std::size_t end = log.find('\n', from);
        if (end == std::string::npos)
            end = log.size();
        const std::string line = log.substr(from, end - from);
        from = end + 1;
        if (line.rfind("$GPRMC,", 0) != 0 && line.rfind("$GPGGA,", 0) != 0)
            continue;
        const std::string time = line.substr(7, line.find(',', 7) - 7);
        if (time != last)
            times.push_back(static_cast<int>(std::lround(std::atof(time.c_str()) * 1000)));
        last = time;
    }
    return times;
}

void CheckMoveOff(const Row& row, const std::vector<std::string>& lines);

class ReceiverLogs : public PacedNavigatorRun, public ::testing::WithParamInterface<Row> {
protected:
    ReceiverLogs() { StartOnTheMap(m_tree); }

    // The invariants of the row over the lines read; times are the fixes' times of day of the log,
    // for lines that do not give theirs.
    void CheckLines(const Row& row, const std::vector<int>& times)
    {
        const std::string arrival = "{Voice} 음성안내: 목적지에 도착했습니다";
        std::optional<Taken> last;
        std::optional<Taken> measured;
        int arrivals = 0, taken = 0;
        for (const std::string& line : m_lines) {
            const bool took = Has(line, "{Navi} fix ") || Has(line, "{Navi} no match");
            if (auto t = ParseTaken(line)) {
                if (t->time < 0 && taken < static_cast<int>(times.size()))
                    t->time = times[static_cast<std::size_t>(taken)];
                // No faster than a car for the time between the two fixes, a second at least; 5 m
                // for the matching onto a road. An estimate from the place before (estimated or
                // measured), a measured place from the measured one before (the estimates between
                // ran ahead of the clock of the log at the replay's rate).
                auto carLike = [&](const Taken& from, const char* what) {
                    const int ms = std::max(1000, StepMs(from.time, t->time));
                    const double most = kTopSpeedKmh / 3.6 * ms / 1000.0 + 5.0;
                    EXPECT_LE(Metres(from.car, t->car), most) << what << line;
                };
                if (t->estimated && last)
                    carLike(*last, "estimated faster than a car: ");
                if (!t->estimated && measured && !row.jumps)
                    carLike(*measured, "moved faster than a car: ");
                if (t->estimated && measured) {
                    EXPECT_LE(Metres(measured->car, t->car), 1550.0) << "estimated beyond the bound: " << line;
                }
                if (!t->estimated)
                    measured = t;
                const int second = t->time / 1000;
                if (row.standFrom >= 0 && t->matched && second >= row.standFrom && second <= row.standTo) {
                    EXPECT_EQ(t->heading, row.standHeading) << "the standing car turned: " << line;
                }
                last = t;
            }
            taken += took;
            if (Has(line, arrival)) {
                ++arrivals;
                ASSERT_NE(row.goal.lon, 0) << "an arrival without a route: " << line;
                ASSERT_TRUE(last) << "an arrival before any position";
                EXPECT_LE(Metres(last->car, row.goal), 100.0) << "arrived away from the goal: " << line;
            }
            // A distance prompt for the goal or the turn only near it.
            const auto said = line.find("{Voice} 음성안내: ");
            const auto metres = line.find("미터 앞");
            if (said != std::string::npos && metres != std::string::npos && last) {
                const int n = std::atoi(line.c_str() + said + std::string("{Voice} 음성안내: ").size());
                if (Has(line, "미터 앞에 목적지")) {
                    EXPECT_LE(Metres(last->car, row.goal), n + 150.0) << "far from the goal: " << line;
                } else if (row.turn.lon != 0 && Has(line, "미터 앞에서 좌회전")) {
                    EXPECT_LE(Metres(last->car, row.turn), n + 150.0) << "far from the turn: " << line;
                }
            }
            // The clock from the receiver's date.
            const auto clock = line.find("[GPS] time of the receiver taken: ");
            if (clock != std::string::npos) {
                const int year = std::atoi(line.c_str() + clock + 34);
                EXPECT_TRUE(year >= kFirstYear && year <= kLastYear) << line;
            }
        }
        EXPECT_LE(arrivals, 1);
        EXPECT_LE(Count("StopGuidance(1, 1)"), 1) << "the route ended more than once";
        EXPECT_LE(Count("[driveinfo] partner "), 1) << "the partner place presented more than once";
        EXPECT_GT(taken, 0) << "no fix came";
    }

    // The month's statistics files, made for the first GPS time of the run, name a month within
    // the clock's window.
    void CheckStatistics()
    {
        const fs::path folder = m_tree.UserData("BrelvoCheck");
        if (!fs::is_directory(folder))
            return;
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            const int year = std::atoi(name.substr(0, 4).c_str());
            if (name.size() == 10 && name.substr(6) == ".bin") {
                EXPECT_TRUE(year >= kFirstYear && year <= kLastYear) << "statistics of " << name;
            }
        }
    }

    // Speeds: the fixes of the row played, and what the speed rule is held to.

    // All but the last two fixes of a receiver's log (see the test), or every fix of another
    // program's, each once the one before was taken; the speed told is asked for where the row
    // says. False when the navigator stopped taking fixes.
    bool Play(const Row& row, const std::string& log)
    {
        if (row.peer)
            return SendFixes(row, log);
        int count = static_cast<int>(FixTimes(log).size());
        if (row.clockStands)
            count = Occurrences(log, "$GPRMC,");
        for (const Row::Told& told : row.told) {
            if (told.fix > 0) {
                if (!Feed(told.fix))
                    return false;
                ExpectTold(told);
            }
        }
        return Feed(count - 2);
    }
    static int Occurrences(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    // Another program's fixes, a line "lon lat heading speed valid" each, sent as gps-position
    // requests (time 0, as navpeer sends it), each once the navigation thread took the one before.
    bool SendFixes(const Row& row, const std::string& fixes)
    {
        std::istringstream in(fixes);
        std::string line;
        int sent = 0;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream f(line);
            std::string lon, lat, heading, speed, valid;
            if (!(f >> lon >> lat >> heading >> speed >> valid)) {
                ADD_FAILURE() << "not a fix: " << line;
                return false;
            }
            EXPECT_EQ(Peer({"cmd", "gps-position", "--lon", lon, "--lat", lat, "--heading", heading, "--speed", speed,
                            "--valid", valid}),
                      "result=1\n")
                << line;
            ++sent;
            while (m_taken < sent) {
                if (!ReadOne())
                    return false;
            }
            for (const Row::Told& told : row.told) {
                if (told.fix == sent)
                    ExpectTold(told);
            }
        }
        return true;
    }
    // The speed told to other programs once the window has taken the fix (it handles the fix the
    // navigation thread posted before it answers a later request, or soon after).
    void ExpectTold(const Row::Told& told)
    {
        const std::string expected = "broadcast 1011 SPEED value=" + std::to_string(told.kmh) + "\n";
        EXPECT_EQ(PeerUntil({"query", "speed"}, expected), expected) << "the speed told once fix " << told.fix
                                                                     << " was taken";
    }
    void CheckSpeeds(const Row& row)
    {
        int refused = 0, run = 0;
        bool refusedNow = false, forGood = false;
        // Where the last two measured fixes put the car, when they put it in one place: it stood.
        std::optional<Place> measured, stood;
        for (const std::string& line : m_lines) {
            if (Has(line, "{Navi} speed ") && Has(line, " not taken")) {
                ++refused;
                refusedNow = true;
                continue;
            }
            if (!Has(line, "{Navi} fix ") && !Has(line, "{Navi} no match"))
                continue;
            run = refusedNow ? run + 1 : 0;
            refusedNow = false;
            if (run > 2 && !forGood) {
                ADD_FAILURE() << "a speed refused for good: " << run << " fixes in a row up to " << line;
                forGood = true;
            }
            const auto t = ParseTaken(line);
            if (!t)
                continue;
            if (t->estimated && stood) {
                EXPECT_LE(Metres(*stood, t->car), 1.0) << "the standing car was moved: " << line;
            } else if (!t->estimated) {
                stood.reset();
                if (measured && Metres(*measured, t->car) <= 1.0)
                    stood = t->car;
                measured = t->car;
            }
        }
        if (row.everySpeedTaken) {
            EXPECT_EQ(refused, 0) << "speeds refused";
        }
    }
};

TEST_P(ReceiverLogs, KeepsItsInvariants)
{
    const Row& row = GetParam();
    const std::string log = ReadAll(std::string(NAV_TEST_DATA_DIR) + "/nmea/" + row.log);
    ASSERT_FALSE(log.empty()) << row.log;
    if (row.capture) {
        m_replay = Replay(log, row.rate, {"--loop"});
    } else if (row.clockStands) {
        m_replay = Replay(log, row.rate, {"--paced", "--fix-per-rmc"});
    } else if (!row.peer) {
        m_replay = Replay(log, row.rate, {"--paced"});
    }
    m_navigator = Start();
    ASSERT_TRUE(m_navigator->running() && TapTheNoticeAway(*m_navigator));
    if (row.capture) {
        // The capture plays by itself: its first fix taken, whatever it says, and the clock set
        // from its date when that is a date of today.
        for (;;) {
            ASSERT_TRUE(ReadOne()) << "no fix came from the capture";
            if (m_taken > 0)
                break;
        }
        if (row.clockYear != 0) {
            const std::string taken = "[GPS] time of the receiver taken: ";
            if (Count(taken) == 0) {
                ASSERT_TRUE(Await(taken)) << "the clock";
            }
            for (const std::string& line : m_lines) {
                if (Has(line, taken)) {
                    EXPECT_TRUE(Has(line, taken + std::to_string(row.clockYear) + "-")) << line;
                }
            }
        }
    } else {
        if (row.goal.lon != 0) {
            ASSERT_TRUE(Feed(static_cast<int>(FixTimes(log).size()), "CMD_NAVI_POS_UPDATE : first fix"));
            ASSERT_EQ(Peer({"cmd", "set-destination", "--lon", std::to_string(row.goal.lon), "--lat",
                            std::to_string(row.goal.lat)}),
                      "result=1\n");
            ASSERT_TRUE(Await("RouteSelect type")) << "the route";
        }
        // All but the log's last fixes: the replay ends once it has written its last, and what the
        // reader has not read of it by then goes with the terminal. What was read is held to the
        // invariants even when the navigator stopped taking fixes.
        const bool fed = Play(row, log);
        CheckLines(row, FixTimes(log));
        CheckSpeeds(row);
        CheckMoveOff(row, m_lines);
        ASSERT_TRUE(fed) << "the navigator stopped taking fixes: " << m_written << " written, " << m_taken
                         << " taken";
        Exit(*m_navigator);
        CheckStatistics();
        return;
    }
    CheckLines(row, FixTimes(log));
    CheckSpeeds(row);
    Exit(*m_navigator);
    CheckStatistics();
}

constexpr Place kGoalEast{45701739, kRow};

INSTANTIATE_TEST_SUITE_P(
    Nmea, ReceiverLogs,
    ::testing::Values(
        // Logs written for the guidance tests.
        Row{"stray-far-fixes.log", {45701000, kRow}, {}, false, true},
        Row{"stand-then-outage.log", kGoalEast, {}, false, false, 10, 30022, 30041, 90},
        Row{"wrong-way.log", {45698906, kRow}},
        Row{"drive-east-1500m.log", {45700964, kRow}},
        Row{"five-hertz-at-speed.log", {45697455, kRow}},
        Row{"standing-course-guess.log", {}, {}, false, false, 10, 30000, 30057, 90},
        Row{"absurd-speed-outage.log", kGoalEast, {}, false, false, 4},
        Row{"standing-wanderer.log", {45700352, kRow + 2 * 973}, {45700352, kRow}, false, false, 10, 30028, 30300, 90},
        Row{"year-1999.log"},
        Row{"duplicates-at-goal.log", {45697455, kRow}},
        // Real receivers' captures.
        Row{"haicom-305N.log", {}, {}, true, false, 10, -1, -1, 0, 2007},
        Row{"garmin-geko201.log", {}, {}, true}, // dated 2005: no clock of today
        Row{"myguide-3100.log", {}, {}, true, false, 10, -1, -1, 0, 2009},
        Row{"bu353s4.log", {}, {}, true, false, 10, -1, -1, 0, 2014},
        Row{"nmea-fuzzy-cases.log", {}, {}, true, false, 10, -1, -1, 0, 2020},
        // Speeds.
        Row{.log = "peer-time-zero-outage-stop.fixes", .peer = true},
        Row{.log = "peer-45-to-123.fixes", .peer = true, .told = {{7, 123}}},
        Row{.log = "receiver-clock-stands.log", .clockStands = true},
        Row{.log = "brake-and-start.log", .everySpeedTaken = true},
        Row{.log = "receiver-speed-steps.log", .told = {{14, 93}, {24, 1}}}),
    RowName);

// ---- Moving off from a stop ----

// The fixes' time of day (hhmmss) from a log's line, to the second.
int Second(int time) { return time / 1000; }

void CheckMoveOff(const Row& row, const std::vector<std::string>& lines)
{
    const MoveOff& m = row.moveOff;
    if (m.from < 0)
        return;
    int fixes = 0, late = 0, lastTime = -1, offRouteAfter = -1;
    std::string notYet; // the last line whose mark was not on the new road
    for (const std::string& line : lines) {
        if (Has(line, "[Navi] 경로이탈") && !Has(line, "무효") && offRouteAfter < 0) {
            offRouteAfter = lastTime;
            EXPECT_GE(Second(lastTime), m.from) << "off the route before the car moved off";
        }
        const auto at = line.find("{Navi} fix ");
        const auto when = line.find(" at ", at);
        if (at == std::string::npos || when == std::string::npos)
            continue;
        lastTime = std::atoi(line.c_str() + when + 4);
        if (Second(lastTime) < m.onNew)
            continue;
        long fixLon = 0, fixLat = 0, lon = 0, lat = 0;
        int link = 0, heading = 0;
        const bool matched = std::sscanf(line.c_str() + at, "{Navi} fix %ld,%ld matched %ld,%ld link %d heading %d",
                                         &fixLon, &fixLat, &lon, &lat, &link, &heading) == 6;
        const bool onRoad = m.road.lon != 0 ? std::labs(lon - m.road.lon) <= 8 : std::labs(lat - m.road.lat) <= 7;
        const double turned = std::fabs(std::remainder(heading - m.course, 360.0));
        // Beside the fix: its lane, and the 5 m the road it came by is kept.
        const bool beside = Metres({lon, lat}, {fixLon, fixLat}) <= 8.0;
        ++fixes;
        if (!(matched && onRoad && turned <= 45 && beside)) {
            late = fixes;
            notYet = line;
        }
    }
    std::printf("[ move-off ] %s: the mark on the new road, facing its way, %d fixes after the fixes were", row.log, late);
    if (m.offRouteAt != 0 && offRouteAfter >= 0)
        std::printf("; off the route %d ms after the first fix 50 m from it", StepMs(m.offRouteAt * 1000, offRouteAfter));
    std::printf("\n");
    EXPECT_GT(fixes, 10) << "too few fixes on the new road";
    EXPECT_LE(late, 2) << "the mark on the new road, facing its way, " << late << " fixes after the fixes were; the last not: "
                       << notYet;
    if (m.offRouteAt != 0) {
        ASSERT_GE(offRouteAfter, 0) << "no off-route after the wrong turn";
        EXPECT_LE(StepMs(m.offRouteAt * 1000, offRouteAfter), 5000) << "off the route at " << offRouteAfter;
    }
}

constexpr long kColumn5 = 45700352;

INSTANTIATE_TEST_SUITE_P(
    MoveOff, ReceiverLogs,
    ::testing::Values(
        Row{.log = "stop-left-5kmh.log", .moveOff = {30050, 30101, {kColumn5, 0}, 0}},
        Row{.log = "stop-right-5kmh.log", .moveOff = {30050, 30056, {kColumn5, 0}, 180}},
        Row{.log = "stop-round-5kmh.log", .moveOff = {30050, 30101, {0, kRow}, 270}},
        Row{.log = "stop-left-7kmh.log", .moveOff = {30050, 30058, {kColumn5, 0}, 0}},
        Row{.log = "stop-right-7kmh.log", .moveOff = {30050, 30055, {kColumn5, 0}, 180}},
        Row{.log = "stop-round-7kmh.log", .moveOff = {30050, 30058, {0, kRow}, 270}},
        Row{.log = "stop-left-9kmh.log", .moveOff = {30050, 30056, {kColumn5, 0}, 0}},
        Row{.log = "stop-right-9kmh.log", .moveOff = {30050, 30054, {kColumn5, 0}, 180}},
        Row{.log = "stop-round-9kmh.log", .moveOff = {30050, 30056, {0, kRow}, 270}},
        Row{.log = "stop-left-12kmh.log", .moveOff = {30050, 30054, {kColumn5, 0}, 0}},
        Row{.log = "stop-right-12kmh.log", .moveOff = {30050, 30053, {kColumn5, 0}, 180}},
        Row{.log = "stop-round-12kmh.log", .moveOff = {30050, 30055, {0, kRow}, 270}},
        // The route goes straight on; the car turns left.
        Row{.log = "stop-wrong-turn-8kmh.log", .goal = {45701000, kRow}, .moveOff = {30050, 30057, {kColumn5, 0}, 0, 30116}},
        Row{.log = "jam-creep-5kmh.log", .moveOff = {30050, 30050, {0, kRow}, 90}}),
    RowName);

} // namespace receiverlogs
} // namespace
