#include "platform/Thread.h"

#include <gtest/gtest.h>

namespace {

// Every thread a test starts (CreateThread) ends before the test does: one left running goes on
// using what the next test's fixture loads and unloads (the engines, the settings). The check runs
// once the fixture is gone, and fails the test that left it.
class ThreadsEndWithTheirTest : public ::testing::EmptyTestEventListener {
    int m_before = 0;

    void OnTestStart(const ::testing::TestInfo&) override { m_before = ThreadControl::Running(); }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const int after = ThreadControl::Running();
        if (after > m_before)
            ADD_FAILURE() << after - m_before << " thread(s) the test started still run after it";
    }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ThreadsEndWithTheirTest);
    return RUN_ALL_TESTS();
}
