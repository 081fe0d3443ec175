#include "platform/LastError.h"
#include "platform/Sync.h"
#include "platform/Window.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads) {
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    EnterCriticalSection(&cs);
    EXPECT_TRUE(TryEnterCriticalSection(&cs)); // the owner enters again
    auto otherEnters = [&cs] {
        BOOL entered = FALSE;
        std::thread([&] {
            entered = TryEnterCriticalSection(&cs);
            if (entered) {
                LeaveCriticalSection(&cs);
            }
        }).join();
        return entered;
    };
    EXPECT_FALSE(otherEnters());
    LeaveCriticalSection(&cs);
    EXPECT_FALSE(otherEnters()); // still held once
    LeaveCriticalSection(&cs);
    EXPECT_TRUE(otherEnters());
    DeleteCriticalSection(&cs);
}

// The lock check: how many critical sections the calling thread holds, counted per entry (a
// section entered again counts again), per thread, and back to none once each entry is left.
TEST(LockCheck, CountsTheSectionsThisThreadHolds) {
    CRITICAL_SECTION a, b;
    InitializeCriticalSection(&a);
    InitializeCriticalSection(&b);
    struct Row {
        const char* what;
        std::vector<CRITICAL_SECTION*> enter;
        bool tryEnter;
        int held;
    };
    const Row rows[] = {
        {"none", {}, false, 0},
        {"one", {&a}, false, 1},
        {"one entered twice", {&a, &a}, false, 2},
        {"two", {&a, &b}, false, 2},
        {"one taken by a try", {&a}, true, 1},
    };
    for (const Row& row : rows) {
        for (CRITICAL_SECTION* cs : row.enter) {
            if (row.tryEnter) {
                ASSERT_TRUE(TryEnterCriticalSection(cs)) << row.what;
            } else {
                EnterCriticalSection(cs);
            }
        }
        EXPECT_EQ(CriticalSectionsHeld(), row.held) << row.what;
        // Another thread holds none of them.
        int other = -1;
        std::thread([&] { other = CriticalSectionsHeld(); }).join();
        EXPECT_EQ(other, 0) << row.what;
        // A loop may run only where none is held: the check passes exactly then.
        if (row.held == 0) {
            const int before = LoopsUnderLock();
            EXPECT_TRUE(CheckNoLockHeldForLoop("a loop under no lock")) << row.what;
            EXPECT_EQ(LoopsUnderLock(), before) << row.what;
        }
        for (auto it = row.enter.rbegin(); it != row.enter.rend(); ++it) {
            LeaveCriticalSection(*it);
        }
        EXPECT_EQ(CriticalSectionsHeld(), 0) << row.what << ": left";
    }
    // A try that finds the section taken by another thread counts nothing.
    EnterCriticalSection(&a);
    int counted = -1;
    std::thread([&] {
        EXPECT_FALSE(TryEnterCriticalSection(&a));
        counted = CriticalSectionsHeld();
    }).join();
    EXPECT_EQ(counted, 0);
    LeaveCriticalSection(&a);
    DeleteCriticalSection(&a);
    DeleteCriticalSection(&b);
}

// A message loop started while its thread holds a section is reported: a line naming the loop and
// the count, and LoopsUnderLock grows by one (which fails the test it happens in, in every test
// program). In a process of its own for that reason. The loops: the window's GetMessage and the
// check a message box runs before its own loop.
TEST(LockCheckDeathTest, ALoopStartedUnderALockIsReported) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Row {
        const char* where;
        int entries;
        bool getMessage;
    };
    const Row rows[] = {
        {"GetMessage", 1, true},
        {"GetMessage", 2, true},
        {"the message box", 1, false},
    };
    for (const Row& row : rows) {
        const std::string line = std::string("lock: ") + row.where + " runs a message loop while its thread holds " +
                                 std::to_string(row.entries) + " critical section";
        EXPECT_EXIT(
            {
                CRITICAL_SECTION cs;
                InitializeCriticalSection(&cs);
                for (int i = 0; i < row.entries; ++i) {
                    EnterCriticalSection(&cs);
                }
                const int before = LoopsUnderLock();
                bool passed = true;
                if (row.getMessage) {
                    PostQuitMessage(0); // the loop ends at once
                    MSG msg{};
                    GetMessage(&msg, nullptr, 0, 0);
                } else {
                    passed = CheckNoLockHeldForLoop(row.where);
                }
                std::_Exit(!passed || row.getMessage ? (LoopsUnderLock() == before + 1 ? 0 : 2) : 1);
            },
            ::testing::ExitedWithCode(0), line)
            << row.where << " under " << row.entries;
    }
}

enum Op { Set, Reset, Signalled, NotSignalled };

TEST(Event, ResetSemantics) {
    struct Case {
        const char* name;
        BOOL manual;
        BOOL initial;
        std::vector<Op> ops;
    };
    const Case cases[] = {
        {"auto: sets before a wait collapse into one", FALSE, FALSE,
         {Set, Set, Set, Signalled, NotSignalled}},
        {"auto: initially set releases one wait", FALSE, TRUE, {Signalled, NotSignalled}},
        {"auto: reset cancels a set", FALSE, FALSE, {Set, Reset, NotSignalled}},
        {"auto: set again after a wait", FALSE, FALSE, {Set, Signalled, Set, Signalled, NotSignalled}},
        {"manual: stays set for every wait", TRUE, FALSE,
         {NotSignalled, Set, Signalled, Signalled, Reset, NotSignalled}},
        {"manual: initially set", TRUE, TRUE, {Signalled, Signalled}},
    };
    for (const Case& c : cases) {
        HANDLE event = CreateEvent(nullptr, c.manual, c.initial, nullptr);
        ASSERT_NE(event, nullptr);
        int step = 0;
        for (Op op : c.ops) {
            switch (op) {
            case Set: EXPECT_TRUE(SetEvent(event)); break;
            case Reset: EXPECT_TRUE(ResetEvent(event)); break;
            case Signalled:
                EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0) << c.name << " step " << step;
                break;
            case NotSignalled:
                EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT) << c.name << " step " << step;
                break;
            }
            ++step;
        }
        EXPECT_TRUE(CloseHandle(event));
    }
}

// Three threads that each wait once for the event and count themselves when it releases them.
std::vector<std::thread> ThreeWaiters(HANDLE event, std::atomic<int>& woken) {
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([event, &woken] {
            if (WaitForSingleObject(event, INFINITE) == WAIT_OBJECT_0) {
                ++woken;
            }
        });
    }
    return waiters;
}

TEST(Event, AutoResetReleasesOneWaiterPerSet) {
    HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters = ThreeWaiters(event, woken);
    for (int expected = 1; expected <= 3; ++expected) {
        SetEvent(event);
        while (woken.load() < expected) {
            std::this_thread::sleep_for(1ms);
        }
        std::this_thread::sleep_for(20ms); // a second waiter would wake in this time
        EXPECT_EQ(woken.load(), expected);
    }
    for (std::thread& t : waiters) {
        t.join();
    }
    CloseHandle(event);
}

TEST(Event, ManualResetReleasesEveryWaiter) {
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters = ThreeWaiters(event, woken);
    SetEvent(event);
    for (std::thread& t : waiters) {
        t.join();
    }
    EXPECT_EQ(woken.load(), 3);
    CloseHandle(event);
}

TEST(Wait, TimeoutCountsVirtualTime) {
    VirtualClock clock;
    HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    std::atomic<bool> done{false};
    DWORD result = 0;
    std::uint64_t waited = 0;
    const auto realStart = std::chrono::steady_clock::now();
    std::thread waiter([&] {
        const std::uint64_t start = Clock::MonotonicMillis();
        result = WaitForSingleObject(event, 5000);
        waited = Clock::MonotonicMillis() - start;
        done = true;
    });
    // Virtual time moves in steps of 100 ms until the wait gives up.
    while (!done.load()) {
        clock.Advance(100);
        std::this_thread::sleep_for(1ms);
    }
    waiter.join();
    EXPECT_EQ(result, WAIT_TIMEOUT);
    // Never ends early in virtual time; how far past the deadline the waiter woke depends on how
    // soon a loaded machine scheduled it, so only the real-time bound shows that virtual time, not
    // the host clock, ended the wait.
    EXPECT_GE(waited, 5000u);
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, 4s);
    CloseHandle(event);
}

TEST(Wait, InfiniteIgnoresVirtualTime) {
    VirtualClock clock;
    HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    std::atomic<bool> done{false};
    DWORD result = 0;
    std::thread waiter([&] {
        result = WaitForSingleObject(event, INFINITE);
        done = true;
    });
    clock.Advance(0xFFFFFFF0u);
    clock.Advance(0xFFFFFFF0u);
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(done.load());
    SetEvent(event);
    waiter.join();
    EXPECT_EQ(result, WAIT_OBJECT_0);
    CloseHandle(event);
}

TEST(Wait, TimeoutOnHostClock) {
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForSingleObject(event, 30), WAIT_TIMEOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 29ms);
    CloseHandle(event);
}

TEST(Wait, MultipleObjectsReturnsLowestSignalledIndex) {
    HANDLE events[3] = {CreateEvent(nullptr, FALSE, FALSE, nullptr),
                        CreateEvent(nullptr, FALSE, FALSE, nullptr),
                        CreateEvent(nullptr, TRUE, FALSE, nullptr)};
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_TIMEOUT);
    SetEvent(events[2]);
    SetEvent(events[1]);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 1);
    // Only the returned auto-reset event was consumed; the manual one stays set.
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 2);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 2);
    ResetEvent(events[2]);

    std::thread setter([&] {
        std::this_thread::sleep_for(10ms);
        SetEvent(events[0]);
    });
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, INFINITE), WAIT_OBJECT_0);
    setter.join();
    for (HANDLE e : events) {
        CloseHandle(e);
    }
}

TEST(Wait, RefusesWhatCannotBeWaitedFor) {
    HANDLE event = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    HANDLE withNull[2] = {event, nullptr};
    HANDLE many[MAXIMUM_WAIT_OBJECTS + 1];
    for (HANDLE& h : many) {
        h = event;
    }
    struct Case {
        const char* name;
        DWORD count;
        const HANDLE* handles;
        BOOL waitAll;
        DWORD error;
    };
    const HANDLE invalid = INVALID_HANDLE_VALUE;
    const Case cases[] = {
        {"null handle", 1, &withNull[1], FALSE, ERROR_INVALID_HANDLE},
        {"invalid handle value", 1, &invalid, FALSE, ERROR_INVALID_HANDLE},
        {"one bad among good", 2, withNull, FALSE, ERROR_INVALID_HANDLE},
        {"wait for all", 1, &event, TRUE, ERROR_NOT_SUPPORTED},
        {"no objects", 0, &event, FALSE, ERROR_INVALID_PARAMETER},
        {"too many objects", MAXIMUM_WAIT_OBJECTS + 1, many, FALSE, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(WaitForMultipleObjects(c.count, c.handles, c.waitAll, INFINITE), WAIT_FAILED)
            << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    // None of the refused waits consumed the event.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_FALSE(SetEvent(nullptr));
    EXPECT_FALSE(ResetEvent(INVALID_HANDLE_VALUE));
    EXPECT_FALSE(CloseHandle(nullptr));
    EXPECT_TRUE(CloseHandle(event));
}

} // namespace
