// Screen capture: the file's name, its exact layout read back field by field, its pixels against the
// screen's reduced to 5-5-5, and the cases that write nothing; the status icons of the map scene.
#include "app/FrameFixture.h"
#include "base/ByteOrder.h"
#include "base/Profile.h"
#include "mug/MugStage.h"
#include "platform/Gdi.h"
#include "support/IsolatedRuntime.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace screen_capture_test {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScreenCapture : public testing::Test {
protected:
    void SetUp() override
    {
        g_Profile.Init();
        fs::create_directories(Capture());
        GdiInstallWindowDcProvider();
        frame = new RecordingFrame(true); // deleted with its window
        ASSERT_TRUE(frame->CreateEx(0, WS_POPUP, RECT{0, 0, 800, 480}, nullptr));
        GdiSetMainWindow(frame->m_hWnd);
    }
    void TearDown() override
    {
        GdiSetMainWindow(nullptr);
        DestroyWindow(frame->m_hWnd);
    }
    fs::path Capture(const std::string& name = "") const { return dir.path() / "UserData" / "Capture" / name; }
    static std::string Name(int n) { return "capture" + std::to_string(n) + ".bmp"; }
    // A pattern on the screen whose channels differ in their low bits too.
    void PaintScreen()
    {
        HDC screen = GetDC(nullptr);
        for (int y = 0; y < 480; y += 3)
            for (int x = 0; x < 800; x += 7)
                SetPixel(screen, x, y, RGB((x * 5) & 0xFF, (y * 3) & 0xFF, (x + y) & 0xFF));
        ReleaseDC(nullptr, screen);
    }

    IsolatedRuntime runtime;
    TempDir dir;
    ProgramFolderScope scope{dir.path() / "App"};
    RecordingFrame* frame = nullptr;
};

TEST_F(ScreenCapture, FileIsA16BitBitmapOfTheScreen)
{
    PaintScreen();
    ASSERT_EQ(frame->CaptureScreen(), 1);
    const Bytes f = Slurp(Capture(Name(0)));
    ASSERT_EQ(f.size(), 768054u);
    // File header, then BITMAPINFOHEADER, read field by field.
    EXPECT_EQ(GetLE16(f.data() + 0), 0x4D42);
    EXPECT_EQ(GetLE32(f.data() + 2), 768054u);
    EXPECT_EQ(GetLE32(f.data() + 6), 0u);
    EXPECT_EQ(GetLE32(f.data() + 10), 54u);
    EXPECT_EQ(GetLE32(f.data() + 14), 40u);
    EXPECT_EQ(GetLE32(f.data() + 18), 800u);
    EXPECT_EQ(GetLE32(f.data() + 22), 480u);
    EXPECT_EQ(GetLE16(f.data() + 26), 1);
    EXPECT_EQ(GetLE16(f.data() + 28), 16);
    for (int at = 30; at < 54; ++at)
        ASSERT_EQ(f[at], 0) << at;
    // Rows bottom-up; each pixel the screen's colour with five bits a channel.
    HDC screen = GetDC(nullptr);
    int mismatches = 0, painted = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 800; ++x) {
            const COLORREF c = GetPixel(screen, x, y);
            const int expected = ((GetRValue(c) >> 3) << 10) | ((GetGValue(c) >> 3) << 5) | (GetBValue(c) >> 3);
            const int got = GetLE16(f.data() + 54 + ((479 - y) * 800 + x) * 2);
            mismatches += got != expected;
            painted += got != 0;
        }
    }
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(painted, 10000);
}

TEST_F(ScreenCapture, NextFreeNumberIsTaken)
{
    std::ofstream(Capture(Name(0))) << "x";
    std::ofstream(Capture(Name(1))) << "x";
    ASSERT_EQ(frame->CaptureScreen(), 1);
    EXPECT_EQ(fs::file_size(Capture(Name(2))), 768054u);
    fs::remove(Capture(Name(1)));
    ASSERT_EQ(frame->CaptureScreen(), 1);
    EXPECT_EQ(fs::file_size(Capture(Name(1))), 768054u);
    // All 3000 taken: the last one is written again.
    for (int n = 0; n < CMainFrame::kCaptureFileCount; ++n)
        if (!fs::exists(Capture(Name(n))))
            std::ofstream(Capture(Name(n))) << "x";
    ASSERT_EQ(frame->CaptureScreen(), 1);
    EXPECT_EQ(fs::file_size(Capture(Name(2999))), 768054u);
    EXPECT_EQ(fs::file_size(Capture(Name(2998))), 1u);
}

TEST_F(ScreenCapture, WithoutTheCaptureFolderNothingIsWritten)
{
    fs::remove_all(Capture());
    EXPECT_EQ(frame->CaptureScreen(), 0);
    EXPECT_FALSE(fs::exists(Capture()));
}

// The companion capture program starts when its file is in the program folder, and nothing starts
// without it.
TEST_F(ScreenCapture, CaptureProgramStartsOnlyWhenPresent)
{
    const fs::path marker = dir.path() / "started";
    frame->RunCaptureProgram(); // absent: nothing happens
    const fs::path program = dir.path() / "App" / "PeLuCap.exe";
    std::ofstream(program) << "#!/bin/sh\ntouch '" << marker.string() << "'\n";
    fs::permissions(program, fs::perms::owner_all);
    frame->RunCaptureProgram();
    for (int i = 0; i < 200 && !fs::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(marker));
}

}  // namespace

} // namespace screen_capture_test
