// The holds of screens for their screenshots: a point holds only when NAV_DEBUG_HOLD names it,
// once a run, and goes on when a screenshot has been written.
#include "base/DebugHold.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace debug_hold_test {

using namespace std::chrono_literals;

namespace {

class DebugHoldTest : public ::testing::Test {
protected:
    void Hold(const char* names)
    {
        ::setenv("NAV_DEBUG_HOLD", names, 1);
        DebugHoldConfig::ReloadEnvironment();
    }
    void TearDown() override
    {
        ::unsetenv("NAV_DEBUG_HOLD");
        DebugHoldConfig::ReloadEnvironment();
    }
    // Releases until the holding thread has gone on (a release before it began waiting does not
    // count for it); true when it held.
    static bool ReleasedHold(std::future<bool>& held)
    {
        while (held.wait_for(10ms) != std::future_status::ready)
            DebugHoldRelease();
        return held.get();
    }
};

TEST_F(DebugHoldTest, OnlyANamedPointHoldsAndOnlyOnce)
{
    struct Case {
        const char* names;
        const char* point;
        bool holds;
    };
    const Case cases[] = {
        {"startup,route-search", "route-search", true},
        {"startup,route-search", "startup", true},
        {"startup", "route-search", false},
        {"", "startup", false},
        {",startup,", "startup", true},
        {"startups", "startup", false},
    };
    for (const Case& c : cases) {
        Hold(c.names);
        auto held = std::async(std::launch::async, [&c] { return DebugHold(c.point); });
        EXPECT_EQ(ReleasedHold(held), c.holds) << c.names << " / " << c.point;
        EXPECT_FALSE(DebugHold(c.point)) << "a point holds once a run: " << c.point;
    }
}

TEST_F(DebugHoldTest, WithoutTheVariableNothingHolds)
{
    ::unsetenv("NAV_DEBUG_HOLD");
    DebugHoldConfig::ReloadEnvironment();
    EXPECT_FALSE(DebugHold("startup"));
}

} // namespace

} // namespace debug_hold_test
