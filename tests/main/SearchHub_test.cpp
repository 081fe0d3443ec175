// The search hub and the data its screens look for, end to end through the real program.
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

using namespace std::chrono_literals;

namespace {

class SearchHubTest : public navrun::NavigatorRun {
protected:
    // The navigator once its start-up has finished (broadcast 1052).
    std::unique_ptr<ChildProcess> StartReady()
    {
        auto started = Listen();
        auto navigator = Start();
        EXPECT_TRUE(navrun::WaitForBroadcast(*started, 1052, 60s)) << "the start-up never finished";
        return navigator;
    }
};

// The demo user data laid into the device tree is what the navigator opens: another program asking
// for the user-point names gets the points of every group ("기본", the user cameras, "친구").
TEST_F(SearchHubTest, DemoUserDataIsLaidIn)
{
    m_tree.LayDemoUserData();
    auto navigator = StartReady();
    const std::string names = Peer({"query", "point-names"});
    EXPECT_EQ(names.rfind("point-names size=", 0), 0u) << names;
    EXPECT_NE(names.find("count=11 "), std::string::npos) << names;
    for (const char* name : {"\"우리집\"", "\"회사\"", "\"관심지\"", "\"단속카메라 1\"", "\"민수네 집\""})
        EXPECT_NE(names.find(name), std::string::npos) << name << " in " << names;
    Exit(*navigator);
}

} // namespace
