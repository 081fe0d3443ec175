// Two other programs at once while a box waits for the driver (the exit question, or the question
// whether one program's waypoint by the highway is to be the highway). What the second program
// asks for meanwhile is answered within its own time, and a box it would raise shows nothing: the
// box the driver reads keeps its text and buttons, no time-out of the other closes it, and its
// buttons answer its own question. A waypoint whose question cannot be asked now, or whose program
// stopped waiting for the driver's answer, is refused and not added: no choice is made for the
// driver. The neighbours: a box asked for with no box up shows and closes by its own time, and
// requests that raise no box are answered under the question.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

namespace peer_during_box_test {

using namespace navrun;

// A place on the demo city's highway (east of the ramp) and a row of the city off it.
constexpr const char* kHighwayLat = "13500349";
constexpr const char* kRow = "13509106";
// The box's panel: its text, icon and buttons.
constexpr PixelRect kPanel{160, 120, 640, 360};

enum class Box { None, ExitQuestion, HighwayQuestion };
enum class Ends { Yes, No, ItsProgramGaveUp, ByItself };

struct Row {
    const char* name;
    int waypointsBefore;  // waypoints off the highway added first (five make the next one a sixth)
    Box box;
    const char* firstTimeout; // the first program's own time-out for its highway waypoint; null waits
    // The second program's requests while the box is up, with their answers.
    std::vector<std::pair<std::vector<std::string>, std::string>> during;
    std::string logged;   // the line the navigator logs for them
    int quietMs;          // how long the box must then stay up by itself (its close broadcast absent)
    Ends ends;
    std::string firstAnswer;
    int waypointsAfter;   // waypoints off the highway the driver can still add, each answered 1
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

class PeerDuringBox : public NavigatorRun, public ::testing::WithParamInterface<Row> {
protected:
    PeerDuringBox() { StartOnTheMap(m_tree); }

    std::string AddWaypoint(const std::string& lon, const char* lat) { return Peer({"cmd", "add-waypoint", "--lon", lon, "--lat", lat}); }
};

TEST_P(PeerDuringBox, TheShownBoxStaysTheDriversAndNoChoiceIsMadeForHim)
{
    const Row& row = GetParam();
    auto navigator = Start();
    ASSERT_TRUE(TapTheNoticeAway(*navigator)) << "the start notice never showed";
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    for (int k = 0; k < row.waypointsBefore; ++k)
        ASSERT_EQ(AddWaypoint(std::to_string(45697600 + 400 * k), kRow), "result=1\n") << k;
    std::unique_ptr<ChildProcess> listener = row.quietMs > 0 ? Listen() : nullptr;

    std::future<std::string> first;
    RgbImage shown;
    if (row.box == Box::ExitQuestion) {
        ASSERT_EQ(Peer({"cmd", "exit", "--value", "1"}), "result=1\n");
        ASSERT_TRUE(LogShows(*navigator, "{MsgBox} 프로그램을 종료하시겠습니까?", 60s)) << "the exit question";
    } else if (row.box == Box::HighwayQuestion) {
        std::vector<std::string> args = {"cmd", "add-waypoint", "--lon", "45703000", "--lat", kHighwayLat};
        if (row.firstTimeout)
            args.insert(args.end(), {"--timeout", row.firstTimeout});
        first = std::async(std::launch::async, [this, args] { return Peer(args); });
        ASSERT_TRUE(LogShows(*navigator, "{MsgBox} 경유지를 (도시)고속도로로\\n하시겠습니까?", 60s))
            << "the waypoint's highway question";
    }
    if (row.box != Box::None) {
        shown = Screenshot(*navigator);
        ASSERT_FALSE(shown.empty()) << "the box on the screen";
    }

    for (const auto& [request, answer] : row.during) {
        EXPECT_EQ(RunProgram(kNavpeer, PatientRequest(request), m_env, 90s).out, answer) << request[1];
    }
    if (!row.logged.empty()) {
        EXPECT_TRUE(LogShows(*navigator, row.logged, 60s)) << row.logged;
    }
    if (row.box != Box::None && row.ends != Ends::ItsProgramGaveUp) {
        const RgbImage after = Screenshot(*navigator);
        EXPECT_LT(after.DifferencesInside(shown, kPanel), 50)
            << "the box the driver reads changed (text, buttons or icon)";
    }
    if (listener) {
        // No time-out of the box that was not shown closes the driver's question.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(row.quietMs);
        while (std::chrono::steady_clock::now() < end) {
            const auto line = listener->ReadLine(100ms);
            EXPECT_FALSE(line && line->find("wparam=1036 ") != std::string::npos) << "the box closed by itself";
        }
    }

    switch (row.ends) {
    case Ends::Yes: Tap(320, 317); break;
    case Ends::No: Tap(480, 317); break;
    case Ends::ItsProgramGaveUp:
    case Ends::ByItself: break;
    }
    if (first.valid()) {
        ASSERT_EQ(first.wait_for(90s), std::future_status::ready);
        EXPECT_EQ(first.get(), row.firstAnswer) << "the first program's answer";
    }
    if (row.ends == Ends::No) {
        EXPECT_EQ(Peer({"query", "screen-state"}), "screen-state state=0\n") << "아니오 kept the navigator";
    }
    for (int k = 0; k < row.waypointsAfter; ++k) {
        EXPECT_EQ(AddWaypoint(std::to_string(45697600 + 400 * k), kRow), "result=1\n") << "waypoint " << k;
    }
    Exit(*navigator);
}

const Row kRows[] = {
    {"ExitQuestionOverASixthWaypoint", 5, Box::ExitQuestion, nullptr,
     {{{"cmd", "add-waypoint", "--lon", "45699600", "--lat", kRow}, "result=0\n"}},
     "MsgBox: not shown, another box is up: 경유지는 5개까지\\n지정하실 수 있습니다.", 0, Ends::No, "", 0},
    {"HighwayQuestionOverAGpsPort", 0, Box::HighwayQuestion, nullptr,
     {{{"cmd", "gps-port", "--port", "5", "--baud", "9600", "--timeout", "10000"}, "result=1\n"}},
     "MsgBox: not shown, another box is up: GPS가 재설정 되었습니다.", 6000, Ends::Yes, "result=1\n", 0},
    {"SecondProgramsHighwayWaypointRefused", 0, Box::HighwayQuestion, nullptr,
     {{{"cmd", "add-waypoint", "--lon", "45706000", "--lat", kHighwayLat}, "result=0\n"}},
     "{RouteSearch} waypoint refused: nobody answered its highway question", 0, Ends::Yes, "result=1\n", 0},
    // Its question closes once the program has been told nothing was done: the waypoint is not
    // added (five more still fit).
    {"WaypointOfAProgramThatGaveUp", 0, Box::HighwayQuestion, "2000", {},
     "MsgBox: closed, its program stopped waiting: 경유지를 (도시)고속도로로\\n하시겠습니까?", 0,
     Ends::ItsProgramGaveUp, "timeout\n", 5},
    {"NoticeWithNoBoxUpShowsAndClosesByItself", 0, Box::None, nullptr,
     {{{"cmd", "gps-port", "--port", "5", "--baud", "9600", "--timeout", "30000"}, "result=1\n"}},
     "{MsgBox} GPS가 재설정 되었습니다.", 0, Ends::ByItself, "", 0},
    {"RequestsThatRaiseNoBoxAnsweredUnderTheQuestion", 0, Box::HighwayQuestion, nullptr,
     {{{"cmd", "zoom-in", "--timeout", "5000"}, "result=0\n"},
      {{"cmd", "add-waypoint", "--lon", "45697600", "--lat", kRow}, "result=1\n"}},
     "", 0, Ends::Yes, "result=1\n", 0},
};

INSTANTIATE_TEST_SUITE_P(Rows, PeerDuringBox, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

} // namespace peer_during_box_test
