#include "platform/Window.h"

#include "support/RecordingWindow.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

class TimersTest : public ::testing::Test {
protected:
    IsolatedRuntime runtime;
    VirtualClock clock;
    RecordingWindow w;

    void SetUp() override { ValidateRect(w.hwnd, nullptr); }

    // WM_TIMER ids the window received since the last call.
    std::vector<WPARAM> Fired()
    {
        WindowTesting::PumpUntilIdle();
        std::vector<WPARAM> ids;
        for (auto& r : w.Of(WM_TIMER))
            ids.push_back(r.wParam);
        w.Clear();
        return ids;
    }
};

struct CallRecord {
    HWND hwnd;
    UINT_PTR id;
};
std::vector<CallRecord> g_calls;
void RecordCall(HWND hwnd, UINT, UINT_PTR id, DWORD) { g_calls.push_back({hwnd, id}); }

TEST_F(TimersTest, TimerFiresWhenDueAndNeverPilesUp)
{
    EXPECT_EQ(SetTimer(w.hwnd, 7, 1000 / 30, nullptr), 7u);
    struct Step {
        DWORD advance;
        std::size_t fired;
    };
    const Step steps[] = {
        {32, 0}, {1, 1},  // due at 33 ms, the period as given
        {32, 0}, {1, 1},  // and again 33 ms later
        {500, 1},         // late by many periods: still a single WM_TIMER
        {32, 0}, {1, 1},  // then a period after it was handled
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        clock.Advance(steps[i].advance);
        EXPECT_EQ(Fired().size(), steps[i].fired) << "step " << i;
    }
}

TEST_F(TimersTest, PostedMessagesComeBeforeADueTimer)
{
    w.Clear();
    SetTimer(w.hwnd, 1, 10, nullptr);
    clock.Advance(10);
    PostMessage(w.hwnd, WM_USER, 0, 0);
    WindowTesting::PumpUntilIdle();
    EXPECT_EQ(w.Messages(), (std::vector<UINT>{WM_USER, WM_TIMER}));
}

TEST_F(TimersTest, KillResetAndUnknownIds)
{
    EXPECT_FALSE(KillTimer(w.hwnd, 42)); // unknown: harmless
    EXPECT_FALSE(KillTimer(nullptr, 42));
    SetTimer(w.hwnd, 1, 100, nullptr);
    SetTimer(w.hwnd, 2, 100, nullptr);
    SetTimer(w.hwnd, 2, 50, nullptr); // re-setting replaces the period
    clock.Advance(50);
    EXPECT_EQ(Fired(), std::vector<WPARAM>{2});
    EXPECT_TRUE(KillTimer(w.hwnd, 2));
    clock.Advance(50);
    EXPECT_EQ(Fired(), std::vector<WPARAM>{1});
    EXPECT_TRUE(KillTimer(w.hwnd, 1));
    clock.Advance(1000);
    EXPECT_TRUE(Fired().empty());

    // A due timer killed before its WM_TIMER was taken produces nothing.
    SetTimer(w.hwnd, 3, 10, nullptr);
    clock.Advance(10);
    KillTimer(w.hwnd, 3);
    EXPECT_TRUE(Fired().empty());

    // A destroyed window takes its timers along.
    HWND h = w.hwnd;
    SetTimer(h, 4, 10, nullptr);
    DestroyWindow(h);
    EXPECT_FALSE(KillTimer(h, 4));
    EXPECT_EQ(SetTimer(h, 4, 10, nullptr), 0u);
}

TEST_F(TimersTest, TimerProceduresAreCalledInsteadOfTheWindow)
{
    g_calls.clear();
    SetTimer(w.hwnd, 5, 20, &RecordCall);
    UINT_PTR threadTimer = SetTimer(nullptr, 0, 30, &RecordCall);
    EXPECT_NE(threadTimer, 0u);
    clock.Advance(30);
    EXPECT_TRUE(Fired().empty()); // the window procedure saw no WM_TIMER
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].hwnd, w.hwnd);
    EXPECT_EQ(g_calls[0].id, 5u);
    EXPECT_EQ(g_calls[1].hwnd, nullptr);
    EXPECT_EQ(g_calls[1].id, threadTimer);
    EXPECT_TRUE(KillTimer(nullptr, threadTimer));

    // A WM_TIMER made up by someone else never jumps to its lParam.
    g_calls.clear();
    PostMessage(w.hwnd, WM_TIMER, 99, reinterpret_cast<LPARAM>(&RecordCall));
    WindowTesting::PumpUntilIdle();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(TimersTest, TimerSetFromAnotherThreadWakesAWaitingLoop)
{
    std::promise<HWND> created;
    std::atomic<int> ticks{0};
    std::thread ui([&] {
        RecordingWindow uiw(WS_VISIBLE, nullptr, u"ui",
                            [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                if (m == WM_TIMER && ++ticks == 2)
                                    PostQuitMessage(0);
                                return std::nullopt;
                            });
        ValidateRect(uiw.hwnd, nullptr);
        created.set_value(uiw.hwnd);
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0) > 0)
            DispatchMessage(&msg);
    });
    HWND h = created.get_future().get();
    std::thread([h] { SetTimer(h, 1, 100, nullptr); }).join();
    clock.Advance(100); // the loop, asleep in GetMessage, wakes for the due timer
    for (int i = 0; i < 2000 && ticks < 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(ticks.load(), 1);
    clock.Advance(100);
    ui.join();
    EXPECT_EQ(ticks.load(), 2);
}

} // namespace
