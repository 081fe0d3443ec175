#include "app/CShutdownPainter.h"

#include "platform/Display.h"
#include "platform/Gdi.h"
#include "platform/Sync.h"
#include "platform/Thread.h"
#include "support/RecordingWindow.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// A picture of one colour, 800 x 480.
HBITMAP Picture(COLORREF colour)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 800, 480);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT all{0, 0, 800, 480};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
    return bmp;
}

// Polls for the painter's frame count (its thread paints); the time limit only ends a hang.
bool WaitForFrames(const CShutdownPainter& painter, int frames, std::chrono::milliseconds limit = std::chrono::minutes(2))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (painter.Frames() < frames && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return painter.Frames() >= frames;
}

// Advances the virtual clock a second at a time until the painter has painted `frames` frames: a
// second advanced before its thread began to wait (it is slow on a loaded machine) is not one it
// waits for, so another is advanced after a while. Returns the seconds advanced.
int AdvanceUntilFrames(VirtualClock& clock, const CShutdownPainter& painter, int frames)
{
    int seconds = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (painter.Frames() < frames && std::chrono::steady_clock::now() < end) {
        clock.Advance(1000);
        ++seconds;
        WaitForFrames(painter, frames, std::chrono::milliseconds(500));
    }
    return seconds;
}

// Virtual time: the painter repaints only when a second has been advanced, and a stop that did not
// wake it from its wait would never return.
TEST(CShutdownPainter, PaintsEverySecondUntilStoppedAndThenLetsGoOfThePicture)
{
    VirtualClock clock;
    auto display = Display::CreateHeadless();
    RecordingWindow main;
    display->SetMainWindow(main.hwnd);
    HBITMAP picture = Picture(RGB(0, 0, 255));

    CShutdownPainter painter;
    ASSERT_TRUE(painter.Start(main.hwnd, picture));
    EXPECT_FALSE(painter.Start(main.hwnd, picture)) << "one painter at a time";
    ASSERT_TRUE(WaitForFrames(painter, 1));
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetPixel(screen, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(screen, 799, 479), RGB(0, 0, 255));

    // Something else draws over it; the next second paints the picture again.
    RECT all{0, 0, 800, 480};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(screen, &all, red);
    DeleteObject(red);
    const int seconds = AdvanceUntilFrames(clock, painter, 2);
    ASSERT_GE(painter.Frames(), 2);
    EXPECT_EQ(GetPixel(screen, 400, 240), RGB(0, 0, 255));
    ReleaseDC(nullptr, screen);

    EXPECT_TRUE(painter.Stop(INFINITE)); // wakes the painter at once
    EXPECT_EQ(painter.Thread(), nullptr);
    EXPECT_LE(painter.Frames(), 1 + seconds) << "a frame a second, none without one";
    EXPECT_TRUE(DeleteObject(picture)) << "the picture is no longer selected anywhere";
    EXPECT_TRUE(painter.Stop(0)) << "stopping again is harmless";
}

TEST(CShutdownPainter, AStopRightAfterTheStartEndsThePainterCleanly)
{
    VirtualClock clock;
    auto display = Display::CreateHeadless();
    RecordingWindow main;
    display->SetMainWindow(main.hwnd);
    HBITMAP picture = Picture(RGB(0, 255, 0));
    for (int i = 0; i < 20; ++i) {
        CShutdownPainter painter;
        ASSERT_TRUE(painter.Start(main.hwnd, picture));
        EXPECT_TRUE(painter.Stop(INFINITE));
        EXPECT_LE(painter.Frames(), 1);
    }
    EXPECT_TRUE(DeleteObject(picture));
}

// The display's own picture lent as the screen (the window's shared image) while the painter paints
// it: a painter that has not ended (as one that outlived its stop's wait) can still draw in it, so
// the display may not take its picture back and free it then; once the painter has let go, the loan
// ends and the screen keeps the picture in a picture of its own. Run under the sanitizers too: a
// draw into the freed pixels is reported there.
TEST(CShutdownPainter, TheDisplaysPictureIsTakenBackOnlyOnceThePainterHasLetGo)
{
    VirtualClock clock;
    auto display = Display::CreateHeadless();
    RecordingWindow main;
    display->SetMainWindow(main.hwnd);
    constexpr int kStride = 800 * 4;
    auto lent = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(kStride) * 480);
    ASSERT_TRUE(GdiLendScreenPixels(lent.get(), kStride, 800, 480));
    HBITMAP picture = Picture(RGB(0, 0, 255));

    CShutdownPainter painter;
    ASSERT_TRUE(painter.Start(main.hwnd, picture));
    ASSERT_TRUE(WaitForFrames(painter, 1));
    EXPECT_EQ(lent[0], 0xFF) << "the painter paints in the lent picture (blue)";

    // What the display's end does: the picture is freed only when the loan ended.
    const bool ended = GdiEndScreenLoan();
    EXPECT_FALSE(ended) << "the loan ended while the painter can still draw in the picture";
    if (ended)
        lent.reset();
    AdvanceUntilFrames(clock, painter, 2); // the painter draws again

    ASSERT_TRUE(painter.Stop(INFINITE));
    if (lent) {
        ASSERT_TRUE(GdiEndScreenLoan()) << "nothing draws in it any more";
        lent.reset();
    }
    EXPECT_FALSE(GdiScreenInLentPixels());
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetPixel(screen, 400, 240), RGB(0, 0, 255)) << "the screen keeps what it showed";
    ReleaseDC(nullptr, screen);
    EXPECT_TRUE(DeleteObject(picture));
    display->SetMainWindow(nullptr);
}

} // namespace

namespace shutdown_painter_stuck_test {

// A painter stuck in its frame (here held after its first one) does not hold up the object's end,
// which an exit runs: the object goes after its bounded wait, and the thread, let go later, ends by
// itself with its own state.
TEST(CShutdownPainter, ItsEndDoesNotWaitForAPainterStuckInAFrame)
{
    auto display = Display::CreateHeadless();
    RecordingWindow main;
    display->SetMainWindow(main.hwnd);
    HBITMAP picture = Picture(RGB(0, 0, 255));
    struct Gate {
        std::mutex lock;
        std::condition_variable changed;
        bool held = false, open = false, ended = false;
    };
    auto gate = std::make_shared<Gate>();
    const int threadsBefore = ThreadControl::Running();
    // Says, under the gate's lock, that the thread let go of the closure it ran: its last use of
    // the picture came before.
    struct Leaving {
        std::shared_ptr<Gate> gate;
        ~Leaving()
        {
            std::lock_guard lock(gate->lock);
            gate->ended = true;
            gate->changed.notify_all();
        }
    };
    {
        CShutdownPainter painter;
        std::shared_ptr<Leaving> leaving(new Leaving{gate});
        ASSERT_TRUE(painter.Start(main.hwnd, picture, [gate, leaving] {
            std::unique_lock lock(gate->lock);
            gate->held = true;
            gate->changed.notify_all();
            gate->changed.wait(lock, [&] { return gate->open; });
        }));
        std::unique_lock lock(gate->lock);
        gate->changed.wait(lock, [&] { return gate->held; });
    } // the painter's end: returns although its thread is held
    {
        std::lock_guard lock(gate->lock);
        gate->open = true;
    }
    gate->changed.notify_all();
    // The thread ends by itself once let go, and lets go of the closure it ran.
    {
        std::unique_lock lock(gate->lock);
        EXPECT_TRUE(gate->changed.wait_for(lock, std::chrono::minutes(2), [&] { return gate->ended; }))
            << "the left thread ended and let go of its state";
    }
    // It lets go of the closure just before its function returns: the test ends once it has
    // returned, so that no thread of its own outlives it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (ThreadControl::Running() > threadsBefore && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(ThreadControl::Running(), threadsBefore) << "the left thread returned";
    EXPECT_TRUE(DeleteObject(picture)) << "no longer selected anywhere";
}

} // namespace shutdown_painter_stuck_test
