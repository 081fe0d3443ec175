#include "platform/Window.h"

#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class PaintingTest : public ::testing::Test {
protected:
    IsolatedRuntime runtime;
};

TEST_F(PaintingTest, InvalidRegionsUniteAndBeginPaintValidates)
{
    PAINTSTRUCT seen{};
    RecordingWindow w(WS_VISIBLE, nullptr, u"p", [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT)
            return std::nullopt;
        BeginPaint(h, &seen);
        EndPaint(h, &seen);
        return 0;
    });
    WindowTesting::PumpUntilIdle(); // the first paint of a visible window
    w.Clear();
    RECT r1{10, 10, 20, 20};
    RECT r2{30, 5, 40, 15};
    InvalidateRect(w.hwnd, &r1, FALSE);
    InvalidateRect(w.hwnd, &r2, TRUE);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(w.hwnd, &update, FALSE));
    EXPECT_TRUE((update == RECT{10, 5, 40, 20}));
    EXPECT_EQ(WindowTesting::PumpUntilIdle(), 1); // one WM_PAINT for both
    EXPECT_EQ(w.Messages(), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    EXPECT_TRUE((seen.rcPaint == RECT{10, 5, 40, 20}));
    EXPECT_TRUE(seen.fErase); // nobody erased the background
    EXPECT_FALSE(GetUpdateRect(w.hwnd, &update, FALSE));
    EXPECT_EQ(WindowTesting::PumpUntilIdle(), 0);

    // Without the erase flag, no WM_ERASEBKGND; outside the client area, nothing at all.
    w.Clear();
    InvalidateRect(w.hwnd, &r1, FALSE);
    RECT outside{900, 0, 950, 10};
    InvalidateRect(w.hwnd, &outside, TRUE);
    WindowTesting::PumpUntilIdle();
    EXPECT_EQ(w.Messages(), std::vector<UINT>{WM_PAINT});
    EXPECT_FALSE(seen.fErase);
}

TEST_F(PaintingTest, PaintComesAfterPostedMessagesAndOnlyForVisibleWindows)
{
    RecordingWindow w(WS_VISIBLE);
    RecordingWindow hidden(0);
    InvalidateRect(hidden.hwnd, nullptr, TRUE);
    PostMessage(w.hwnd, WM_USER, 0, 0);
    WindowTesting::PumpUntilIdle();
    EXPECT_EQ(w.Messages(), (std::vector<UINT>{WM_CREATE, WM_USER, WM_PAINT, WM_ERASEBKGND}));
    EXPECT_TRUE(hidden.Of(WM_PAINT).empty());
    ShowWindow(hidden.hwnd, SW_SHOW);
    WindowTesting::PumpUntilIdle();
    EXPECT_EQ(hidden.Of(WM_PAINT).size(), 1u);
}

TEST_F(PaintingTest, UpdateWindowPaintsAtOnceOnlyWhenSomethingIsInvalid)
{
    RecordingWindow w(WS_VISIBLE);
    UpdateWindow(w.hwnd); // the creation left it invalid
    EXPECT_EQ(w.Of(WM_PAINT).size(), 1u);
    UpdateWindow(w.hwnd);
    EXPECT_EQ(w.Of(WM_PAINT).size(), 1u);
    // From another thread it waits until the owner painted.
    InvalidateRect(w.hwnd, nullptr, FALSE);
    std::thread other([&] { UpdateWindow(w.hwnd); });
    MSG msg;
    while (w.Of(WM_PAINT).size() < 2)
        PeekMessage(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE); // serves the sent paint only
    other.join();
    EXPECT_EQ(WindowTesting::PumpUntilIdle(), 0);
}

TEST_F(PaintingTest, ValidateRectRemovesWhatItCovers)
{
    RecordingWindow w(0);
    struct Case {
        RECT invalid;
        RECT validate;
        bool stillInvalid;
        RECT left;
    };
    const Case cases[] = {
        {{0, 0, 100, 100}, {0, 0, 100, 100}, false, {}},
        {{0, 0, 100, 100}, {-5, -5, 200, 200}, false, {}},
        {{0, 0, 100, 100}, {0, 0, 100, 40}, true, {0, 40, 100, 100}},
        {{0, 0, 100, 100}, {60, 0, 100, 100}, true, {0, 0, 60, 100}},
        {{0, 0, 100, 100}, {20, 20, 30, 30}, true, {0, 0, 100, 100}}, // a hole: kept whole
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        ValidateRect(w.hwnd, nullptr);
        InvalidateRect(w.hwnd, &c.invalid, FALSE);
        ValidateRect(w.hwnd, &c.validate);
        RECT update;
        EXPECT_EQ(GetUpdateRect(w.hwnd, &update, FALSE) != FALSE, c.stillInvalid) << "case " << i;
        if (c.stillInvalid) {
            EXPECT_TRUE(update == c.left) << "case " << i;
        }
    }
}

HDC g_dc = reinterpret_cast<HDC>(0x1234);
int g_released = 0;
HDC FakeGet(HWND) { return g_dc; }
void FakeRelease(HWND, HDC dc)
{
    if (dc == g_dc)
        ++g_released;
}

TEST_F(PaintingTest, DeviceContextsComeFromTheProvider)
{
    g_released = 0;
    SetWindowDcProvider(nullptr, nullptr); // as before the drawing layer installs its provider
    RecordingWindow w(WS_VISIBLE);
    PAINTSTRUCT ps;
    EXPECT_EQ(BeginPaint(w.hwnd, &ps), nullptr);
    EndPaint(w.hwnd, &ps);
    SetWindowDcProvider(&FakeGet, &FakeRelease);
    InvalidateRect(w.hwnd, nullptr, TRUE);
    EXPECT_EQ(BeginPaint(w.hwnd, &ps), g_dc);
    EXPECT_EQ(w.Of(WM_ERASEBKGND).back().wParam, reinterpret_cast<WPARAM>(g_dc));
    EndPaint(w.hwnd, &ps);
    EXPECT_EQ(g_released, 1);
    SetWindowDcProvider(nullptr, nullptr);
}

} // namespace
