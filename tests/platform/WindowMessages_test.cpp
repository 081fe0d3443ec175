#include "platform/MessageQueue.h"
#include "platform/Window.h"

#include "support/RecordingWindow.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Runs a message loop on a thread of its own with one window, until WM_QUIT.
class UiThread {
public:
    explicit UiThread(RecordingWindow::Hook hook = nullptr)
    {
        std::promise<HWND> ready;
        auto f = ready.get_future();
        m_thread = std::thread([this, &ready, hook] {
            RecordingWindow w(WS_VISIBLE, nullptr, u"ui", hook);
            window = &w;
            threadId = GetCurrentThreadId();
            ready.set_value(w.hwnd);
            MSG msg;
            while (GetMessage(&msg, nullptr, 0, 0) > 0)
                DispatchMessage(&msg);
            window = nullptr;
        });
        hwnd = f.get();
    }
    ~UiThread() { Stop(); }
    void Stop()
    {
        if (m_thread.joinable()) {
            PostThreadMessage(threadId, WM_QUIT, 0, 0);
            // WM_QUIT posted as a thread message ends GetMessage as well.
            m_thread.join();
        }
    }

    HWND hwnd = nullptr;
    std::atomic<RecordingWindow*> window{nullptr};
    DWORD threadId = 0;

private:
    std::thread m_thread;
};

class MessagesTest : public ::testing::Test {
protected:
    IsolatedRuntime runtime;
};

TEST_F(MessagesTest, PostIsFifoPerThreadFromAnyThread)
{
    RecordingWindow a(0);
    RecordingWindow b(0);
    auto poster = [](HWND h, UINT base) {
        for (UINT i = 0; i < 200; ++i)
            ASSERT_TRUE(PostMessage(h, base, i, 0));
    };
    std::thread t1(poster, a.hwnd, WM_USER + 1);
    std::thread t2(poster, b.hwnd, WM_USER + 2);
    t1.join();
    t2.join();
    PostMessage(a.hwnd, WM_APP, 0, 0);
    WindowTesting::PumpUntilIdle();
    for (auto* w : {&a, &b}) {
        WPARAM expect = 0;
        for (auto& r : w->Log())
            if (r.message == WM_USER + 1 || r.message == WM_USER + 2) {
                EXPECT_EQ(r.wParam, expect++);
            }
        EXPECT_EQ(expect, 200u);
    }
    EXPECT_EQ(a.Messages().back(), WM_APP); // posted last, handled last
}

TEST_F(MessagesTest, PostToNullDestroyedOrOrphanedWindowIsHarmless)
{
    EXPECT_FALSE(PostMessage(nullptr, WM_USER, 0, 0));

    RecordingWindow w;
    HWND h = w.hwnd;
    PostMessage(h, WM_USER, 1, 0);
    PostMessage(h, WM_USER, 2, 0);
    DestroyWindow(h);
    EXPECT_FALSE(PostMessage(h, WM_USER, 3, 0));
    EXPECT_EQ(WindowTesting::PumpUntilIdle(), 0); // queued messages went with the window
    EXPECT_TRUE(w.Of(WM_USER).empty());

    HWND orphan = nullptr;
    std::thread([&] { orphan = CreateWindowEx(0, RecordingWindow::kClass, u"o", 0, 0, 0, 1, 1,
                                              nullptr, nullptr, nullptr, nullptr); })
        .join();
    EXPECT_FALSE(IsWindow(orphan)); // its thread ended
    EXPECT_FALSE(PostMessage(orphan, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(orphan, WM_USER, 0, 0), 0);
}

TEST_F(MessagesTest, PeekFiltersByRangeAndWindow)
{
    RecordingWindow a;
    RecordingWindow b;
    ValidateRect(a.hwnd, nullptr);
    ValidateRect(b.hwnd, nullptr);
    PostMessage(a.hwnd, WM_USER + 1, 0, 0);
    PostMessage(b.hwnd, WM_USER + 5, 0, 0);
    PostMessage(a.hwnd, WM_APP, 0, 0);

    struct Case {
        HWND hwnd;
        UINT min, max, flags;
        UINT expect; // WM_NULL: nothing
    };
    const Case cases[] = {
        {nullptr, WM_USER + 2, WM_USER + 9, PM_NOREMOVE, WM_USER + 5},
        {nullptr, WM_USER + 2, WM_USER + 9, PM_NOREMOVE, WM_USER + 5}, // still there
        {a.hwnd, WM_USER + 2, WM_APP, PM_NOREMOVE, WM_APP},
        {nullptr, WM_USER + 6, WM_USER + 9, PM_REMOVE, WM_NULL},
        {nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE, WM_USER + 5},
        {nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE, WM_NULL}, // removed
        {b.hwnd, 0, 0, PM_REMOVE, WM_NULL},
        {nullptr, 0, 0, PM_REMOVE, WM_USER + 1},
        {nullptr, 0, 0, PM_REMOVE, WM_APP},
        {nullptr, 0, 0, PM_REMOVE, WM_NULL},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        MSG msg{};
        BOOL got = PeekMessage(&msg, c.hwnd, c.min, c.max, c.flags);
        EXPECT_EQ(got != FALSE, c.expect != WM_NULL) << "case " << i;
        if (got) {
            EXPECT_EQ(msg.message, c.expect) << "case " << i;
        }
    }
}

TEST_F(MessagesTest, QuitComesAfterPostedMessagesWithItsCode)
{
    RecordingWindow w;
    ValidateRect(w.hwnd, nullptr);
    PostMessage(w.hwnd, WM_USER, 0, 0);
    PostQuitMessage(3);
    MSG msg;
    ASSERT_GT(GetMessage(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessagesTest, SendOnOwnThreadIsADirectReentrantCall)
{
    RecordingWindow w;
    w.SetHook([&](HWND h, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER && wp < 3)
            return SendMessage(h, WM_USER, wp + 1, 0) + 10;
        if (m == WM_USER)
            return 100;
        return std::nullopt;
    });
    w.Clear();
    EXPECT_EQ(SendMessage(w.hwnd, WM_USER, 0, 0), 130);
    EXPECT_EQ(w.Of(WM_USER).size(), 4u);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE)); // nothing queued
}

TEST_F(MessagesTest, CrossThreadSendBlocksUntilTheOwnerHandlesIt)
{
    RecordingWindow w;
    w.SetHook([](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER)
            return static_cast<LRESULT>(wp * 2);
        return std::nullopt;
    });
    std::atomic<bool> returned{false};
    LRESULT result = 0;
    std::thread sender([&] {
        result = SendMessage(w.hwnd, WM_USER, 21, 0);
        returned = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(returned); // this thread has not looked at its queue yet
    MSG msg;
    while (!returned)
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    sender.join();
    EXPECT_EQ(result, 42);
    ASSERT_EQ(w.Of(WM_USER).size(), 1u);
    EXPECT_EQ(w.Of(WM_USER)[0].threadId, GetCurrentThreadId());
}

TEST_F(MessagesTest, TwoThreadsSendingToEachOtherDoNotDeadlock)
{
    // Each handler answers by sending back to the other thread before returning.
    std::atomic<HWND> other[2] = {nullptr, nullptr};
    auto hook = [&](int self) {
        return [&, self](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_USER)
                return wp == 0 ? 1 : SendMessage(other[self], WM_USER, wp - 1, 0) + 1;
            return std::nullopt;
        };
    };
    UiThread a(hook(0));
    UiThread b(hook(1));
    other[0] = b.hwnd;
    other[1] = a.hwnd;
    LRESULT ra = 0;
    LRESULT rb = 0;
    // Two more threads start the ping-pong at once, each on its own window.
    std::thread ta([&] { ra = SendMessage(a.hwnd, WM_USER, 20, 0); });
    std::thread tb([&] { rb = SendMessage(b.hwnd, WM_USER, 20, 0); });
    ta.join();
    tb.join();
    EXPECT_EQ(ra, 21);
    EXPECT_EQ(rb, 21);

}

TEST_F(MessagesTest, OwnersSendingToEachOtherAtOnceBothGetAnswers)
{
    std::atomic<HWND> other[2] = {nullptr, nullptr};
    std::atomic<int> arrived{0};
    std::atomic<LRESULT> results[2] = {0, 0};
    auto hook = [&](int self) {
        return [&, self](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_USER + 1) { // both owners reach this point, then send at the same time
                ++arrived;
                while (arrived < 2)
                    std::this_thread::yield();
                results[self] = SendMessage(other[self], WM_USER + 2, 0, 0);
                return 0;
            }
            if (m == WM_USER + 2)
                return 10 + self;
            return std::nullopt;
        };
    };
    UiThread a(hook(0));
    UiThread b(hook(1));
    other[0] = b.hwnd;
    other[1] = a.hwnd;
    PostMessage(a.hwnd, WM_USER + 1, 0, 0);
    PostMessage(b.hwnd, WM_USER + 1, 0, 0);
    a.Stop(); // the quit is handled after the posted message
    b.Stop();
    EXPECT_EQ(results[0].load(), 11);
    EXPECT_EQ(results[1].load(), 10);
}

TEST_F(MessagesTest, SenderGetsZeroWhenTheWindowOrItsThreadGoesAway)
{
    for (bool destroyWindow : {true, false}) {
        std::promise<HWND> created;
        std::promise<void> release;
        auto releaseFuture = release.get_future();
        std::thread owner([&] {
            RecordingWindow w(WS_VISIBLE, nullptr, u"owner",
                              [](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> { return 5; });
            created.set_value(w.hwnd);
            releaseFuture.wait(); // never looks at its queue
            if (destroyWindow)
                DestroyWindow(w.hwnd);
            else
                w.hwnd = nullptr; // leave it to the end of the thread
        });
        HWND h = created.get_future().get();
        auto sent = std::async(std::launch::async, [h] { return SendMessage(h, WM_USER, 0, 0); });
        EXPECT_EQ(sent.wait_for(30ms), std::future_status::timeout);
        release.set_value();
        EXPECT_EQ(sent.get(), 0) << (destroyWindow ? "destroyed" : "thread ended");
        owner.join();
        EXPECT_FALSE(IsWindow(h));
    }
}

TEST_F(MessagesTest, SendMessageTimeoutGivesUpAndWithdraws)
{
    RecordingWindow w;
    DWORD_PTR result = 99;
    BOOL ok = TRUE;
    std::thread([&] { ok = static_cast<BOOL>(SendMessageTimeout(w.hwnd, WM_USER, 0, 0, 0, 20, &result)); })
        .join();
    EXPECT_FALSE(ok);
    EXPECT_EQ(result, 0u);
    WindowTesting::PumpUntilIdle();
    EXPECT_TRUE(w.Of(WM_USER).empty()); // the withdrawn message is never handled
}

TEST_F(MessagesTest, NestedModalLoopKeepsServingPostsSendsAndTimers)
{
    VirtualClock clock;
    RecordingWindow w;
    std::atomic<bool> inModal{false};
    std::atomic<bool> timerInModal{false};
    w.SetHook([&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER) { // opens a "modal box" with its own loop
            inModal = true;
            MSG msg;
            while (GetMessage(&msg, nullptr, 0, 0) > 0) {
                if (msg.message == WM_USER + 9)
                    break;
                DispatchMessage(&msg);
            }
            inModal = false;
            return 0;
        }
        if (m == WM_TIMER) {
            timerInModal = inModal.load();
            KillTimer(h, 1);
            return 0;
        }
        if (m == WM_USER + 1) {
            PostMessage(h, WM_USER + 9, 0, 0); // closes the box
            return 7;
        }
        return std::nullopt;
    });
    SetTimer(w.hwnd, 1, 50, nullptr);
    PostMessage(w.hwnd, WM_USER, 0, 0);
    LRESULT fromWorker = 0;
    std::thread worker([&] {
        while (!inModal)
            std::this_thread::yield();
        PostMessage(w.hwnd, WM_USER + 2, 0, 0);
        clock.Advance(50);
        while (!timerInModal)
            std::this_thread::yield();
        fromWorker = SendMessage(w.hwnd, WM_USER + 1, 0, 0);
    });
    MSG msg;
    ASSERT_GT(GetMessage(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, WM_USER);
    DispatchMessage(&msg); // returns when the box closes
    worker.join();
    EXPECT_FALSE(inModal);
    EXPECT_TRUE(timerInModal);
    EXPECT_EQ(fromWorker, 7);
    EXPECT_EQ(w.Of(WM_USER + 2).size(), 1u);
}

TEST_F(MessagesTest, WaitMessageServesSendsUntilSomethingIsPosted)
{
    RecordingWindow w(0);
    w.SetHook([](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return m == WM_USER ? std::optional<LRESULT>(3) : std::nullopt;
    });
    LRESULT result = 0;
    std::thread sender([&] {
        result = SendMessage(w.hwnd, WM_USER, 0, 0); // handled inside WaitMessage
        PostMessage(w.hwnd, WM_USER + 1, 0, 0);      // ends the wait
    });
    WaitMessage();
    sender.join();
    EXPECT_EQ(result, 3);
    MSG msg;
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1);
}

// Another program's requests, as the window layer hands them to this thread's queue: each one
// served sends the next, until `count` were served.
struct SentFlood {
    static constexpr UINT kRequest = WM_USER + 7;
    SentFlood(RecordingWindow& window, long count) : w(window), queue(win::MessageQueue::Current())
    {
        w.SetHook([this, count](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m != kRequest)
                return std::nullopt;
            if (++served < count)
                Send();
            return 1;
        });
    }
    void Send()
    {
        auto sent = std::make_shared<win::SentMessage>();
        sent->hwnd = w.hwnd;
        sent->message = kRequest;
        sent->sender = senders;
        ASSERT_TRUE(queue->EnqueueSent(sent, nullptr));
    }
    RecordingWindow& w;
    const std::shared_ptr<win::MessageQueue> queue;
    const std::shared_ptr<win::MessageQueue> senders = std::make_shared<win::MessageQueue>(0); // the results
    long served = 0;
};

// Other programs' requests reach the window as sent messages. While they keep coming (here each
// one served queues the next, as a flood of senders does), every look at the queue still lets the
// posted input, paint and due timers through: one look serves only what was waiting when it began.
TEST_F(MessagesTest, AFloodOfSentMessagesLetsInputPaintAndTimersThrough)
{
    VirtualClock clock;
    RecordingWindow w;
    SentFlood flood(w, 20000); // ends the flood should nothing else ever come through
    const long& served = flood.served;
    SetTimer(w.hwnd, 1, 1000, nullptr);
    clock.Advance(1000);
    InvalidateRect(w.hwnd, nullptr, FALSE);
    PostMessage(w.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    flood.Send();

    // Each look serves the one request waiting, then hands out what is due, in the usual order.
    const UINT expected[] = {WM_LBUTTONDOWN, WM_PAINT, WM_TIMER};
    for (std::size_t look = 0; look < std::size(expected); ++look) {
        MSG msg;
        ASSERT_GT(GetMessage(&msg, nullptr, 0, 0), 0);
        EXPECT_EQ(msg.message, expected[look]) << look;
        EXPECT_EQ(served, static_cast<long>(look) + 1) << "requests served before look " << look << " gave its message";
        DispatchMessage(&msg);
    }
    KillTimer(w.hwnd, 1);
    // A handler's look (a release looking for the moves behind it) serves the one request waiting
    // and says nothing else is there: it never serves the flood to its end, which may never come.
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(served, static_cast<long>(std::size(expected)) + 1);
    // Each look serves one more; nothing but the flood ever came.
    for (int look = 0; look < 3; ++look)
        EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(served, static_cast<long>(std::size(expected)) + 4);
    w.SetHook({});
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)); // the last one, answered unhandled
}

// A hundred programs' requests waiting at once, each slow to serve (a map redrawn on a slow
// device): one look serves them for a frame's time, not all, before the tap waiting behind them.
TEST_F(MessagesTest, SlowRequestsWaitingTogetherHoldATapNoLongerThanAFrame)
{
    RecordingWindow w;
    constexpr long kPrograms = 100;
    long served = 0;
    w.SetHook([&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != SentFlood::kRequest)
            return std::nullopt;
        ++served;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return 1;
    });
    const auto queue = win::MessageQueue::Current();
    const auto senders = std::make_shared<win::MessageQueue>(0);
    for (long i = 0; i < kPrograms; ++i) {
        auto sent = std::make_shared<win::SentMessage>();
        sent->hwnd = w.hwnd;
        sent->message = SentFlood::kRequest;
        sent->sender = senders;
        ASSERT_TRUE(queue->EnqueueSent(sent, nullptr));
    }
    PostMessage(w.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    MSG msg;
    ASSERT_GT(GetMessage(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_LBUTTONDOWN));
    // Each took 20 ms or more: a frame holds two at most, however loaded the machine.
    EXPECT_GE(served, 1);
    EXPECT_LE(served, 2) << "requests served before the tap";
    // The rest are served at the next looks, in order, none lost.
    while (served < kPrograms)
        PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(served, kPrograms);
    w.SetHook({});
}

TEST_F(MessagesTest, AThreadWaitingForAnAnswerSeesItThoughAFloodIsSentToIt)
{
    RecordingWindow w;
    constexpr long kFlood = 20'000'000; // stands for a flood without end: minutes of serving
    SentFlood flood(w, kFlood);
    const long& served = flood.served;
    const UINT kRequest = SentFlood::kRequest;
    UiThread other([](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER)
            return 42;
        return std::nullopt;
    });
    flood.Send();
    // While it waits, this thread serves what is sent to it, and looks for its answer in between.
    EXPECT_EQ(SendMessage(other.hwnd, WM_USER, 0, 0), 42);
    EXPECT_LT(served, kFlood) << "the answer was seen only once the flood had ended";
    w.SetHook({});
    MSG msg;
    // The last one, answered unhandled.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, kRequest, kRequest, PM_NOREMOVE));
}

TEST_F(MessagesTest, ThreadMessagesReachTheThreadsQueue)
{
    std::promise<DWORD> ready;
    MSG got{};
    std::thread worker([&] {
        MSG msg;
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE); // makes the queue
        ready.set_value(GetCurrentThreadId());
        GetMessage(&got, nullptr, 0, 0);
    });
    DWORD id = ready.get_future().get();
    EXPECT_TRUE(PostThreadMessage(id, WM_APP + 3, 4, 5));
    worker.join();
    EXPECT_EQ(got.hwnd, nullptr);
    EXPECT_EQ(got.message, WM_APP + 3);
    EXPECT_EQ(got.wParam, 4u);
    EXPECT_EQ(got.lParam, 5);
    EXPECT_FALSE(PostThreadMessage(id, WM_USER, 0, 0)); // that thread has ended
}

} // namespace
