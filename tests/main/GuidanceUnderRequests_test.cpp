// Other programs at work while the navigator guides: a receiver plays a car standing before a turn,
// so that the navigation thread runs a guidance step for every fix, while one program plans a
// route, adds waypoints to it and cancels it again and again, others ask for the car's angle, the
// route's state, distance and points all the while, and one takes the pushed guidance records.
// Every request is answered, each route is planned and cancelled as asked, and the navigator ends
// well. Under ThreadSanitizer (scripts/test runs this test with the navigator of that build) the
// navigator's whole run shows no race: a report ends it with the sanitizer's exit code, and its
// lines are shown.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace guidance_under_requests_test {

using namespace navrun;

constexpr const char* kRow = "13509106"; // the latitude of the demo city's row 6

class GuidanceUnderRequests : public NavigatorRun {
protected:
    GuidanceUnderRequests() { StartOnTheMap(m_tree); }
};

TEST_F(GuidanceUnderRequests, RoutesPlannedAndCancelledWhileOtherProgramsAskLeaveTheNavigatorSound)
{
    // The car (Bessel 45699536, 13509106) on 용산로6길 facing east, before its turn, again and again.
    auto replay = Replay(StandingStillAt(37.528076, 126.941028, 60), 10, {"--loop"});
    auto navigator = Start();
    ASSERT_TRUE(TapTheNoticeAway(*navigator)) << "the start notice never showed";
    ASSERT_TRUE(LogShows(*navigator, "CMD_NAVI_POS_UPDATE : first fix", 60s)) << "the receiver's first fix";

    // The navigator's lines are read all along (its log would otherwise fill the pipe and hold it).
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done)
            navigator->ReadLine(200ms);
    });
    ChildProcess watch(kNavpeer, {"watch", "--register", "rg,navi,pos"}, m_env);
    std::thread watchReader([&] {
        while (!done)
            watch.ReadLine(200ms);
    });

    // The planner: a route, two waypoints on it, a cancel, round after round. A cancel is refused
    // while the route's search still runs; it is asked again until it is taken, so that no
    // waypoint is left for the next route's request to ask about.
    constexpr int kRounds = 5;
    std::future<std::vector<std::string>> planner = std::async(std::launch::async, [&] {
        std::vector<std::string> faults;
        for (int r = 0; r < kRounds; ++r) {
            const std::string round = "round " + std::to_string(r) + ": ";
            if (Peer({"cmd", "set-destination", "--lon", "45700352", "--lat", "13510566"}) != "result=1\n")
                faults.push_back(round + "the route was refused");
            if (PeerUntil({"query", "route-state"}, "route-state routes=1\n") != "route-state routes=1\n")
                faults.push_back(round + "no route");
            for (const char* lon : {"45697600", "45698000"})
                if (Peer({"cmd", "add-waypoint", "--lon", lon, "--lat", kRow}) != "result=1\n")
                    faults.push_back(round + "the waypoint at " + lon + " was refused");
            if (PeerUntil({"cmd", "cancel-route"}, "result=1\n") != "result=1\n")
                faults.push_back(round + "the cancel was never taken");
            if (Peer({"query", "route-state"}) != "route-state routes=0\n")
                faults.push_back(round + "a route after the cancel");
        }
        return faults;
    });
    // The askers, each its requests in turn until the planner is done; every answer is a reply of
    // its kind (none lost), refused only where the request asks about a route and none is guided.
    const std::vector<std::vector<std::string>> asks = {
        {"query", "car-angle"}, {"query", "route-state"}, {"query", "route-distance-time"},
        {"query", "goal-name"}, {"query", "point-names"}, {"query", "cursor-position"},
    };
    std::atomic<bool> planned{false};
    std::vector<std::future<std::vector<std::string>>> askers;
    for (int a = 0; a < 3; ++a)
        askers.push_back(std::async(std::launch::async, [&, a] {
            std::vector<std::string> faults;
            for (std::size_t i = a; !planned; ++i) {
                const std::vector<std::string>& ask = asks[i % asks.size()];
                const std::string answer = Peer(ask);
                const bool noRoute = ask[1] == "route-distance-time" && answer == "refused\n";
                if (answer.rfind(ask[1] + " ", 0) != 0 && !noRoute)
                    faults.push_back(ask[1] + " answered \"" + answer + "\"");
            }
            return faults;
        }));
    const std::vector<std::string> planFaults = planner.get();
    planned = true;
    for (const std::string& f : planFaults)
        ADD_FAILURE() << "planner: " << f;
    for (auto& asker : askers)
        for (const std::string& f : asker.get())
            ADD_FAILURE() << "asker: " << f;
    done = true;
    reader.join();
    watchReader.join();

    Exit(*navigator);
    // The navigator's whole output, start-up included, from the transcript its end leaves.
    navigator.reset();
    std::istringstream transcript(ReadAll(m_tmp / ("navigator" + std::to_string(m_starts) + ".log")));
    std::vector<std::string> all;
    for (std::string line; std::getline(transcript, line);)
        all.push_back(line);
    std::string reports;
    int count = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].find("WARNING: ThreadSanitizer") != std::string::npos) {
            ++count;
            for (std::size_t k = i; k < all.size() && k < i + 24; ++k)
                reports += all[k] + "\n";
            reports += "...\n";
        }
    EXPECT_EQ(count, 0) << "ThreadSanitizer's reports:\n" << reports;
}

} // namespace guidance_under_requests_test
