#include "platform/MessagePump.h"
#include "platform/Window.h"

#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

constexpr UINT kInput = WM_USER + 1;     // what the pump posts, as host input would arrive
constexpr UINT kOpenModal = WM_USER + 2; // the window answers it with a nested message loop
constexpr UINT kBusy = WM_USER + 3;      // reposts itself: the queue is never empty

// The pump of a display: every call may turn host input into a posted message.
struct FakeDisplay {
    HWND target = nullptr;
    int calls = 0;
    int inputOnCall = 0; // the call that posts kInput (0: never)
    int insideItself = 0;
    bool running = false;

    void Pump()
    {
        insideItself += running;
        running = true;
        ++calls;
        if (calls == inputOnCall)
            PostMessage(target, kInput, 0, 0);
        running = false;
    }
};

class MessagePumpTest : public ::testing::Test {
protected:
    IsolatedRuntime runtime;
};

// Each case runs on a thread of its own: the pump belongs to the thread that sets it.
template <class Body>
void OnOwnThread(Body body)
{
    std::thread t(body);
    t.join();
}

TEST_F(MessagePumpTest, AWaitingLoopIsServedUntilTheInputArrives)
{
    OnOwnThread([] {
        RecordingWindow w;
        FakeDisplay display{w.hwnd, 0, 5};
        SetMessagePump([&] { display.Pump(); }, 1);
        MSG msg{};
        // Nothing but the window's first paint is queued: without the pump this would wait for ever.
        while (GetMessage(&msg, nullptr, 0, 0) > 0 && msg.message != kInput)
            DispatchMessage(&msg);
        EXPECT_EQ(msg.message, kInput);
        EXPECT_GE(display.calls, 5);
        SetMessagePump({}, 0);
    });
}

TEST_F(MessagePumpTest, ANestedModalLoopIsServedAsTheOuterOne)
{
    OnOwnThread([] {
        FakeDisplay display;
        UINT modalGot = 0;
        RecordingWindow w(WS_VISIBLE, nullptr, u"test", [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m != kOpenModal)
                return std::nullopt;
            // A message box's own loop: it ends on the input the display brings.
            MSG inner{};
            while (GetMessage(&inner, nullptr, 0, 0) > 0 && inner.message != kInput)
                DispatchMessage(&inner);
            modalGot = inner.message;
            PostQuitMessage(0);
            return 0;
        });
        display.target = w.hwnd;
        display.inputOnCall = 3;
        SetMessagePump([&] { display.Pump(); }, 1);
        PostMessage(w.hwnd, kOpenModal, 0, 0);
        MSG msg{};
        while (GetMessage(&msg, nullptr, 0, 0) > 0)
            DispatchMessage(&msg);
        EXPECT_EQ(modalGot, kInput);
        EXPECT_EQ(display.insideItself, 0);
        SetMessagePump({}, 0);
    });
}

TEST_F(MessagePumpTest, ABusyQueueIsStillServedBetweenMessages)
{
    OnOwnThread([] {
        int handled = 0;
        RecordingWindow w(WS_VISIBLE, nullptr, u"test", [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == kBusy) {
                ++handled;
                PostMessage(h, kBusy, 0, 0);
            }
            return std::nullopt;
        });
        FakeDisplay display{w.hwnd, 0, 2};
        SetMessagePump([&] { display.Pump(); }, 1);
        PostMessage(w.hwnd, kBusy, 0, 0);
        MSG msg{};
        // The loop ends on the input only if the pump runs although a message is always waiting.
        while (GetMessage(&msg, nullptr, 0, 0) > 0 && msg.message != kInput)
            DispatchMessage(&msg);
        EXPECT_EQ(msg.message, kInput);
        EXPECT_GT(handled, 0);
        SetMessagePump({}, 0);
    });
}

TEST_F(MessagePumpTest, WithoutAPumpNothingIsCalled)
{
    OnOwnThread([] {
        RecordingWindow w;
        FakeDisplay display{w.hwnd, 0, 1};
        SetMessagePump([&] { display.Pump(); }, 1);
        SetMessagePump({}, 0);
        PostMessage(w.hwnd, WM_NULL, 0, 0);
        MSG msg{};
        ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
        EXPECT_EQ(display.calls, 0);
    });
}

} // namespace
