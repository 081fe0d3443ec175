#include "platform/LastError.h"
#include "platform/Sync.h"
#include "platform/Thread.h"
#include "platform/Waitable.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

struct Body {
    HANDLE release = nullptr;       // the body waits for it (ignoring stop requests) when set
    bool cooperative = false;       // the body polls ThreadStopRequested
    DWORD result = 0;
    std::atomic<DWORD> seenId{0};
    std::atomic<bool> finished{false};
};

DWORD RunBody(LPVOID p) {
    auto* body = static_cast<Body*>(p);
    body->seenId = GetCurrentThreadId();
    if (body->release != nullptr) {
        WaitForSingleObject(body->release, INFINITE);
    }
    while (body->cooperative && !ThreadStopRequested()) {
        std::this_thread::sleep_for(1ms);
    }
    // The test's Body may be gone as soon as finished is seen: nothing of it is read after.
    const DWORD result = body->result;
    body->finished = true;
    return result;
}

// Ends the moment it is asked to stop, with its own exit code, and says that it saw the request.
DWORD StopAtOnce(LPVOID p) {
    while (!ThreadStopRequested()) {
        std::this_thread::yield();
    }
    static_cast<std::atomic<bool>*>(p)->store(true);
    return 3;
}

TEST(Thread, HandleIsSignalledWithTheExitCodeWhenTheThreadEnds) {
    Body body;
    body.release = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    body.result = 42;
    const int running = ThreadControl::Running();
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, RunBody, &body, 0, &id);
    ASSERT_NE(thread, nullptr);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
    EXPECT_EQ(ThreadControl::Running(), running + 1);

    SetEvent(body.release);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(ThreadControl::Running(), running) << "no longer counted once waited for";
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0); // stays signalled
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 42u);

    // The id given out is the thread's own, distinct from ours and stable in each thread.
    EXPECT_NE(id, 0u);
    EXPECT_EQ(body.seenId.load(), id);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_EQ(GetCurrentThreadId(), GetCurrentThreadId());
    EXPECT_TRUE(CloseHandle(thread));
    CloseHandle(body.release);
}

TEST(Thread, HandleMayBeClosedWhileTheThreadRuns) {
    Body body;
    body.release = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, RunBody, &body, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(CloseHandle(thread));
    SetEvent(body.release);
    while (!body.finished.load()) {
        std::this_thread::sleep_for(1ms);
    }
    CloseHandle(body.release);
}

TEST(Thread, TerminateReportsTheGivenExitCode) {
    struct Case {
        const char* name;
        bool cooperative;
        bool stuck;
        bool endedBefore;
        DWORD expectedCode;
        int detached;  // threads left running
        DWORD waitMs;  // bound of the terminate wait: generous where the thread is to end
    };
    const Case cases[] = {
        {"cooperative thread stops", true, false, false, 7, 0, 30000},
        {"stuck thread is detached", false, true, false, 7, 1, 50},
        {"ended thread keeps its own code", false, false, true, 3, 0, 30000},
    };
    const DWORD savedWait = ThreadControl::TerminateWait();
    for (const Case& c : cases) {
        ThreadControl::SetTerminateWait(c.waitMs);
        Body body;
        body.cooperative = c.cooperative;
        body.result = 3;
        if (c.stuck) {
            body.release = CreateEvent(nullptr, TRUE, FALSE, nullptr);
        }
        const int detachedBefore = ThreadControl::DetachedRunning();
        HANDLE thread = CreateThread(nullptr, 0, RunBody, &body, 0, nullptr);
        ASSERT_NE(thread, nullptr) << c.name;
        if (c.endedBefore) {
            WaitForSingleObject(thread, INFINITE);
        }
        EXPECT_TRUE(TerminateThread(thread, 7)) << c.name;
        EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << c.name;
        DWORD code = 0;
        ASSERT_TRUE(GetExitCodeThread(thread, &code));
        EXPECT_EQ(code, c.expectedCode) << c.name;
        EXPECT_EQ(ThreadControl::DetachedRunning() - detachedBefore, c.detached) << c.name;
        EXPECT_TRUE(CloseHandle(thread));

        if (c.stuck) {
            // Let the detached thread finish, so that nothing outlives the test.
            SetEvent(body.release);
            while (ThreadControl::DetachedRunning() != detachedBefore || !body.finished.load()) {
                std::this_thread::sleep_for(1ms);
            }
            CloseHandle(body.release);
        }
    }
    ThreadControl::SetTerminateWait(savedWait);
}

// A thread that ends as soon as it sees the stop request still reports the exit code given to
// TerminateThread: the request and the check whether the thread had already ended are one step.
// The test holds the lock of the waitable objects while TerminateThread runs, so that a thread
// that could see the request before that check would get to end first.
TEST(Thread, TerminateWinsOverAThreadEndingOnTheRequest) {
    const DWORD savedWait = ThreadControl::TerminateWait();
    ThreadControl::SetTerminateWait(30000);
    int wrong = 0;
    for (int round = 0; round < 20; ++round) {
        std::atomic<bool> sawStop{false};
        HANDLE thread = CreateThread(nullptr, 0, StopAtOnce, &sawStop, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        std::unique_lock lock(Waitable::Lock());
        std::thread terminator([&] { TerminateThread(thread, 7); });
        for (int i = 0; i < 20 && !sawStop; ++i) {
            std::this_thread::sleep_for(1ms);
        }
        lock.unlock();
        terminator.join();
        DWORD code = 0;
        ASSERT_TRUE(GetExitCodeThread(thread, &code));
        wrong += code != 7;
        CloseHandle(thread);
    }
    EXPECT_EQ(wrong, 0) << "rounds in which the thread's own exit code won";
    ThreadControl::SetTerminateWait(savedWait);
}

TEST(Thread, PrioritiesAreRecorded) {
    Body body;
    body.release = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, RunBody, &body, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_NORMAL);
    struct Case {
        bool ce;
        int value;
        BOOL ok;
        int priority;
        int cePriority;
    };
    const Case cases[] = {
        {false, THREAD_PRIORITY_BELOW_NORMAL, TRUE, 4, 252},
        {false, THREAD_PRIORITY_IDLE, TRUE, 7, 255},
        {false, 8, FALSE, 7, 255},
        {false, -1, FALSE, 7, 255},
        {true, 251, TRUE, 3, 251},
        {true, 100, TRUE, THREAD_PRIORITY_TIME_CRITICAL, 100},
        {true, 256, FALSE, THREAD_PRIORITY_TIME_CRITICAL, 100},
    };
    for (const Case& c : cases) {
        const BOOL ok = c.ce ? CeSetThreadPriority(thread, c.value) : SetThreadPriority(thread, c.value);
        EXPECT_EQ(ok, c.ok) << c.value;
        EXPECT_EQ(GetThreadPriority(thread), c.priority) << c.value;
        EXPECT_EQ(CeGetThreadPriority(thread), c.cePriority) << c.value;
    }
    SetEvent(body.release);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(body.release);
}

TEST(Thread, RefusesBadArguments) {
    Body body;
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(CreateThread(nullptr, 0, RunBody, &body, CREATE_SUSPENDED, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);

    HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    DWORD code = 0;
    for (HANDLE h : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE, event}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(GetExitCodeThread(h, &code));
        EXPECT_FALSE(TerminateThread(h, 0));
        EXPECT_FALSE(SetThreadPriority(h, THREAD_PRIORITY_NORMAL));
        EXPECT_EQ(GetThreadPriority(h), THREAD_PRIORITY_ERROR_RETURN);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
    CloseHandle(event);
    EXPECT_FALSE(ThreadStopRequested()); // not a thread anyone asked to stop
}

} // namespace
