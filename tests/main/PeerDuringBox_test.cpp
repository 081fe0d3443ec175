// Two other programs at once: one program's request raises a box that waits for the driver (a
// waypoint by the highway asks whether it is to be the highway). While that box is up, a second
// program is answered within its own time, by its request's guard (no zoom under a box), and the
// first program's answer, once the driver has said 예, says that the waypoint was added.
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

using namespace std::chrono_literals;

namespace peer_during_box_test {

using namespace navrun;

class PeerDuringBox : public NavigatorRun {
protected:
    PeerDuringBox() { StartOnTheMap(m_tree); }
};

TEST_F(PeerDuringBox, AnotherProgramIsAnsweredWhileOneProgramsRequestWaitsForTheDriver)
{
    auto navigator = Start();
    ASSERT_TRUE(TapTheNoticeAway(*navigator)) << "the start notice never showed";
    ASSERT_TRUE(LogShows(*navigator, "[GPS] port", 60s)) << "the start notice never closed";
    // On the highway east of the ramp (the demo city's highway runs along this latitude).
    std::future<std::string> first = std::async(std::launch::async, [this] {
        return Peer({"cmd", "add-waypoint", "--lon", "45703000", "--lat", "13500349"});
    });
    ASSERT_TRUE(LogShows(*navigator, "{MsgBox} 경유지를 (도시)고속도로로\\n하시겠습니까?", 60s))
        << "the waypoint's highway question";
    // The second program asks with navpeer's own time-out: answered, and refused since a box is up.
    const RunResult zoom = RunProgram(kNavpeer, {"cmd", "zoom-in", "--timeout", "5000"}, m_env, 30s);
    EXPECT_EQ(zoom.out, "result=0\n") << "exit " << zoom.exitCode;
    Tap(320, 317); // 예
    ASSERT_EQ(first.wait_for(90s), std::future_status::ready);
    EXPECT_EQ(first.get(), "result=1\n") << "the first program is told the waypoint was added";
    Exit(*navigator);
}

} // namespace peer_during_box_test
