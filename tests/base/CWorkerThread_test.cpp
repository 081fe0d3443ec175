#include "base/CWorkerThread.h"

#include "platform/Clock.h"
#include "platform/Sync.h"
#include "platform/Thread.h"
#include "support/FakeDebugConsole.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace {

struct Msg {
    std::uint32_t command;
    std::uint32_t words[17];
    void* pointer;
};
static_assert(sizeof(Msg) == 80);

TEST(CWorkerThread, QueueKeepsRecordsInOrderByValue)
{
    CWorkerThread w;
    EXPECT_EQ(w.m_hThread, nullptr);
    Msg m{};
    EXPECT_FALSE(w.queue.RemoveHead(&m));
    for (std::uint32_t i = 1; i <= 25; ++i) {
        Msg in{};
        in.command = i;
        in.words[16] = i * 100;
        in.pointer = &w;
        w.queue.AddTail(in);
    }
    EXPECT_EQ(w.queue.GetCount(), 25);
    ASSERT_TRUE(w.queue.GetHead(&m));
    EXPECT_EQ(m.command, 1u);
    for (std::uint32_t i = 1; i <= 25; ++i) {
        ASSERT_TRUE(w.queue.RemoveHead(&m));
        EXPECT_EQ(m.command, i);
        EXPECT_EQ(m.words[16], i * 100);
        EXPECT_EQ(m.pointer, &w);
    }
    EXPECT_TRUE(w.queue.IsEmpty());
    w.queue.AddTail(m);
    w.queue.AddTail(m);
    EXPECT_TRUE(w.queue.DropHead());
    w.queue.RemoveAll();
    EXPECT_EQ(w.queue.GetCount(), 0);
    EXPECT_FALSE(w.queue.DropHead());
}

TEST(CWorkerThread, EventIsAutoResetAndStartsClear)
{
    VirtualClock clock;
    CWorkerThread w;
    ASSERT_NE(w.m_hEvent, nullptr);
    EXPECT_EQ(WaitForSingleObject(w.m_hEvent, 0), WAIT_TIMEOUT);
    SetEvent(w.m_hEvent);
    SetEvent(w.m_hEvent); // signals given before the wait collapse into one
    EXPECT_EQ(WaitForSingleObject(w.m_hEvent, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(w.m_hEvent, 0), WAIT_TIMEOUT);
}

DWORD EndsAtOnce(LPVOID)
{
    return 7;
}

DWORD RunsUntilStopped(LPVOID)
{
    while (!ThreadStopRequested())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 0;
}

TEST(StopThread, EndedThreadNeedsOnePoll)
{
    FakeDebugConsole console;
    VirtualClock clock;
    HANDLE h = CreateThread(nullptr, 0, EndsAtOnce, nullptr, 0, nullptr);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(WaitForSingleObject(h, INFINITE), WAIT_OBJECT_0);
    DWORD before = GetTickCount();
    EXPECT_EQ(StopThread(&h), 1);
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(GetTickCount() - before, 0u); // no pause
    EXPECT_EQ(console.Messages(), std::vector<std::u16string>{u"___Thread 정상종료"});
}

TEST(StopThread, ThreadThatNeverEndsIsTerminatedAfterThirtyPolls)
{
    FakeDebugConsole console;
    VirtualClock clock;
    HANDLE h = CreateThread(nullptr, 0, RunsUntilStopped, nullptr, 0, nullptr);
    ASSERT_NE(h, nullptr);
    DWORD before = GetTickCount();
    EXPECT_EQ(StopThread(&h), 0);
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(GetTickCount() - before, 2900u); // 29 pauses of 100 ms
    EXPECT_EQ(console.Messages(), std::vector<std::u16string>{u"___Thread 비정상종료"});
    HANDLE none = nullptr;
    EXPECT_EQ(StopThread(&none), 1);
}

} // namespace
