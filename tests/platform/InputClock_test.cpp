// The display server's stamps on input mapped to ages on the host's clock: input read at once is
// made now; input read after a hold keeps its own age; the clocks' origins, their wrap, a server
// clock that runs ahead, one set back, one slower than the host's.
#include "platform/display/InputClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Read {
    std::uint32_t server, host; // the server's stamp, the host's time it was read at
    double age;                 // the age expected
};

TEST(InputClock, AnInputKeepsTheAgeItWasMadeAt)
{
    struct Case {
        const char* what;
        std::vector<Read> reads;
    };
    const Case cases[] = {
        {"read at once: made now", {{1000, 50000, 0}, {1100, 50100, 0}, {5000, 54000, 0}}},
        {"two taps 410 ms apart read together after a 0.7 s hold",
         {{1000, 50000, 0}, {2000, 51700, 700}, {2410, 51700, 290}, {2800, 51800, 0}}},
        {"the server's clock wraps", {{0xFFFFFF00u, 1000, 0}, {0x100, 1512, 0}, {0x100, 2012, 500}}},
        {"the host's clock wraps", {{1000, 0xFFFFFF00u, 0}, {1400, 0x100, 112}, {1612, 0x164, 0}}},
        {"the first event was read late: a sooner one sets the clocks", {{1000, 5000, 0}, {2000, 5990, 0}, {2100, 6290, 200}}},
        {"the server's clock set back: a new origin", {{100000, 5000, 0}, {10, 6000, 0}, {20, 6010, 0}, {30, 6520, 500}}},
        {"a hold of over a minute: made now", {{1000, 5000, 0}, {2000, 67000, 0}}},
        {"an hour without input, then a hold", {{0, 0, 0}, {3600000, 3600700, 699}}},
    };
    for (const Case& c : cases) {
        InputClock clock;
        for (const Read& r : c.reads)
            // Within the millisecond a second by which the clocks may drift apart.
            EXPECT_NEAR(clock.Age(r.server, r.host), r.age, 1.0) << c.what << ": read at " << r.host;
    }
}

// A server clock slower than the host's by 0.05 % is followed: prompt input stays made now; a hold
// still counts whole.
TEST(InputClock, FollowsAServerClockSlowerThanTheHosts)
{
    InputClock clock;
    std::uint32_t server = 1000, host = 50000;
    for (int second = 0; second < 3600; ++second) {
        EXPECT_LE(clock.Age(server, host), 1u) << second;
        server += 2000;
        host += 2001;
    }
    EXPECT_GE(clock.Age(server, host + 700), 698u);
}

} // namespace
