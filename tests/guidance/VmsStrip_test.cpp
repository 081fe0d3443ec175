// The strip's schedule tick by tick: four seconds still, five scroll steps of 8 px, the next line
// holding text at tick 46, empty lines skipped, a restart at line 0.
#include "guidance/VmsStrip.h"

#include <gtest/gtest.h>

#include <initializer_list>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace vms_strip_test {

namespace {

const RECT kHomeA{0, 100, 400, 130};
const RECT kHomeB{0, 130, 400, 160};

struct Lines {
    bool filled[VmsStrip::kLines] = {};
    Lines(std::initializer_list<int> with)
    {
        for (int n : with)
            filled[n] = true;
    }
};

RECT Up(const RECT& r, int px)
{
    return RECT{r.left, r.top - px, r.right, r.bottom - px};
}

void ExpectRect(const RECT& got, const RECT& want, int tick)
{
    EXPECT_EQ(got.top, want.top) << "tick " << tick;
    EXPECT_EQ(got.bottom, want.bottom) << "tick " << tick;
    EXPECT_EQ(got.left, want.left) << "tick " << tick;
}

TEST(VmsStrip, StillForFortyTicksThenAHalfSecondScrollThenTheNextLine)
{
    const Lines lines{0, 3, 7};
    VmsStrip s;
    s.Restart(kHomeA, kHomeB);
    for (int tick = 1; tick <= 46; ++tick) {
        const VmsStrip::Frame f = s.Tick(lines.filled);
        if (tick <= 45) {
            EXPECT_EQ(f.line, 0) << tick;
            EXPECT_EQ(f.next, 3) << tick;
            const int up = tick <= 40 ? 0 : 8 * (tick - 40);
            ExpectRect(f.a, Up(kHomeA, up), tick);
            ExpectRect(f.b, Up(kHomeB, up), tick);
            EXPECT_TRUE(f.place) << tick;
            EXPECT_EQ(f.paint, tick > 40) << tick;
        } else {
            // Tick 46: the next line is current, both lines home, tick 0; nothing placed or painted.
            EXPECT_EQ(s.m_nVmsLine, 3);
            EXPECT_EQ(s.m_nVmsTick, 0);
            ExpectRect(f.a, kHomeA, tick);
            ExpectRect(f.b, kHomeB, tick);
            EXPECT_FALSE(f.place);
            EXPECT_FALSE(f.paint);
        }
    }
    // The next cycles: 3 shows with 7 next, then 7 with 0 next (the ring wraps).
    VmsStrip::Frame f = s.Tick(lines.filled);
    EXPECT_EQ(f.line, 3);
    EXPECT_EQ(f.next, 7);
    for (int tick = 2; tick <= 46; ++tick)
        s.Tick(lines.filled);
    f = s.Tick(lines.filled);
    EXPECT_EQ(f.line, 7);
    EXPECT_EQ(f.next, 0);
    // A restart shows line 0 again, still.
    s.Restart(kHomeA, kHomeB);
    f = s.Tick(lines.filled);
    EXPECT_EQ(f.line, 0);
    EXPECT_EQ(s.m_nVmsTick, 1);
    ExpectRect(f.a, kHomeA, 1);
}

TEST(VmsStrip, ALoneLineIsCurrentAndNextAfterTheFirstTicks)
{
    const Lines lines{11};
    VmsStrip s;
    s.Restart(kHomeA, kHomeB);
    // The first cycle steps off the empty lines one a tick.
    VmsStrip::Frame f{};
    for (int tick = 1; tick <= 11; ++tick) {
        f = s.Tick(lines.filled);
        EXPECT_EQ(f.line, tick) << tick;
        EXPECT_EQ(f.next, 11) << tick;
    }
    for (int tick = 12; tick <= 46 + 46; ++tick) {
        f = s.Tick(lines.filled);
        EXPECT_EQ(f.line, 11) << tick;
        EXPECT_EQ(f.next, 11) << tick;
    }
    EXPECT_EQ(s.m_nVmsLine, 11);
    // From line 11 the search goes round the ring once and comes back to 11.
    EXPECT_EQ(s.NextLine(lines.filled), 11);
}

TEST(VmsStrip, NoLineWithTextKeepsTheIndexForTheNextLine)
{
    const Lines none{};
    VmsStrip s;
    s.Restart(kHomeA, kHomeB);
    s.m_nVmsLine = 5;
    EXPECT_EQ(s.NextLine(none.filled), 5);
    for (int tick = 0; tick < 100; ++tick) {
        const VmsStrip::Frame f = s.Tick(none.filled);
        EXPECT_GE(f.line, 0);
        EXPECT_LT(f.line, VmsStrip::kLines);
        EXPECT_EQ(f.next, f.line);
    }
}

}  // namespace

} // namespace vms_strip_test
