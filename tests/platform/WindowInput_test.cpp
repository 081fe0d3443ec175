#include "platform/Window.h"

#include "support/RecordingWindow.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

class WindowInputTest : public ::testing::Test {
protected:
    IsolatedRuntime runtime;
    RecordingWindow w{0};
};

TEST_F(WindowInputTest, MouseAndKeysArePostedAsTheDevicePacksThem)
{
    WindowInput::Mouse(w.hwnd, WM_LBUTTONDOWN, 799, 479);
    WindowInput::Mouse(w.hwnd, WM_MOUSEMOVE, 10, 20);
    WindowInput::Mouse(w.hwnd, WM_LBUTTONUP, 11, 21);
    WindowInput::Mouse(w.hwnd, WM_MOUSEMOVE, 12, 22);
    WindowInput::Key(w.hwnd, WM_KEYDOWN, 0x0D);
    WindowInput::Key(w.hwnd, WM_CHAR, u'가');
    w.Clear();
    EXPECT_EQ(WindowTesting::PumpUntilIdle(), 6);
    struct Expect {
        UINT message;
        WPARAM wParam;
        int x, y;
    };
    const Expect expect[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON, 799, 479},
        {WM_MOUSEMOVE, MK_LBUTTON, 10, 20}, // dragging
        {WM_LBUTTONUP, 0, 11, 21},
        {WM_MOUSEMOVE, 0, 12, 22},
    };
    auto log = w.Log();
    ASSERT_EQ(log.size(), 6u);
    for (std::size_t i = 0; i < std::size(expect); ++i) {
        EXPECT_EQ(log[i].message, expect[i].message) << i;
        EXPECT_EQ(log[i].wParam, expect[i].wParam) << i;
        EXPECT_EQ(LOWORD(log[i].lParam), expect[i].x) << i;
        EXPECT_EQ(HIWORD(log[i].lParam), expect[i].y) << i;
    }
    EXPECT_EQ(log[4].message, WM_KEYDOWN);
    EXPECT_EQ(log[4].wParam, 0x0Du);
    EXPECT_EQ(log[5].wParam, static_cast<WPARAM>(u'가'));
}

// A handler that runs late knows when its input was made: inside a dispatch GetMessageTime gives
// the time the message was posted (or, for the display back-end's input read late, the time given
// by its age), outside one the time now; a nested dispatch gives its own and then the outer one's,
// and a message a loop inside the handler takes from the queue itself (as the message box's loop
// does) gives its own.
TEST_F(WindowInputTest, MessagesKeepTheTimeTheyWereMade)
{
    VirtualClock clock(50000);
    std::vector<DWORD> seen;
    w.SetHook([&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        seen.push_back(GetMessageTime());
        if (m == WM_LBUTTONDOWN) {
            MSG nested{w.hwnd, WM_USER, 0, 0, 42, {}};
            DispatchMessage(&nested);
            seen.push_back(GetMessageTime());
            MSG taken{};
            if (PeekMessage(&taken, w.hwnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE))
                seen.push_back(GetMessageTime());
        }
        return std::nullopt;
    });
    WindowInput::Mouse(w.hwnd, WM_LBUTTONDOWN, 5, 5);
    clock.Advance(410);
    WindowInput::Mouse(w.hwnd, WM_LBUTTONUP, 5, 5, 160); // read 160 ms after it was made
    clock.Advance(300);
    EXPECT_EQ(WindowTesting::PumpUntilIdle(), 1) << "the release taken inside the press's handler";
    EXPECT_EQ(seen, (std::vector<DWORD>{50000, 42, 50000, 50250}));
    EXPECT_EQ(GetMessageTime(), 50710u) << "outside a dispatch: now";
}

TEST_F(WindowInputTest, AKeyReadLateKeepsTheTimeItWasMade)
{
    VirtualClock clock(50000);
    std::vector<DWORD> seen;
    w.SetHook([&](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
        seen.push_back(GetMessageTime());
        return std::nullopt;
    });
    WindowInput::Key(w.hwnd, WM_KEYDOWN, 0x0D, 0, 410); // read 410 ms after it was made
    WindowInput::Key(w.hwnd, WM_KEYUP, 0x0D, 0, 0);     // read at once
    EXPECT_EQ(WindowTesting::PumpUntilIdle(), 2);
    EXPECT_EQ(seen, (std::vector<DWORD>{49590, 50000}));
}

TEST_F(WindowInputTest, DisabledWindowsGetNoInput)
{
    EnableWindow(w.hwnd, FALSE);
    WindowInput::Mouse(w.hwnd, WM_LBUTTONDOWN, 1, 1);
    WindowInput::Key(w.hwnd, WM_KEYDOWN, 0x0D);
    w.Clear();
    EXPECT_EQ(WindowTesting::PumpUntilIdle(), 0);
}

TEST_F(WindowInputTest, ActivationAndDeviceChange)
{
    WindowInput::Activate(w.hwnd, WA_ACTIVE);
    EXPECT_EQ(GetForegroundWindow(), w.hwnd);
    int record = 5;
    WindowInput::DeviceChange(w.hwnd, 0x8000, reinterpret_cast<LPARAM>(&record)); // delivered now
    ASSERT_EQ(w.Of(WM_DEVICECHANGE).size(), 1u);
    EXPECT_EQ(w.Of(WM_DEVICECHANGE)[0].lParam, reinterpret_cast<LPARAM>(&record));
    WindowTesting::PumpUntilIdle();
    ASSERT_EQ(w.Of(WM_ACTIVATE).size(), 1u);
    EXPECT_EQ(LOWORD(w.Of(WM_ACTIVATE)[0].wParam), WA_ACTIVE);
}

TEST_F(WindowInputTest, PumpUntilIdleLeavesTheQuitToTheLoop)
{
    PostMessage(w.hwnd, WM_USER, 0, 0);
    PostQuitMessage(9);
    PostMessage(w.hwnd, WM_USER, 1, 0);
    EXPECT_EQ(WindowTesting::PumpUntilIdle(), 2);
    MSG msg;
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.wParam, 9u);
}

} // namespace
