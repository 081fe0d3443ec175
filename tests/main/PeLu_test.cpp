// The navigator's executable end to end: started headless on a temporary device tree, found by
// another program through FindWindow("PeLu"), ended by the exit command; a second start while it
// runs, and a start on a program folder that cannot be written.
#include "platform/Ipc.h"
#include "support/ChildProcess.h"
#include "support/DeviceTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

const std::string kPeLu = std::string(NAV_BINARY_DIR) + "/bin/PeLu";
const std::string kNavpeer = std::string(NAV_BINARY_DIR) + "/tools/navpeer/navpeer";

class PeLuTest : public ::testing::Test {
protected:
    PeLuTest()
    {
        fs::create_directories(m_tmp / "run");
        ::setenv("NAV_RUNTIME_DIR", (m_tmp / "run").c_str(), 1);
        fs::create_directories(Program(m_root));
        fs::create_directories(Program(m_root2));
    }
    ~PeLuTest() override { ::unsetenv("NAV_RUNTIME_DIR"); }

    static fs::path Program(const TempDir& root) { return root / "Quorvanel_PeLu"; }

    // Waits until a window titled "PeLu" is registered (the navigator's main window exists).
    static bool WaitForNavigator(bool present = true)
    {
        const std::u16string title = u"PeLu";
        for (int i = 0; i < 500; ++i) {
            if (ipc::Find(nullptr, &title).has_value() == present)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    RunResult Exit(LPARAM code)
    {
        return RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", "0x401", "--wparam", "122", "--lparam",
                                     std::to_string(code)},
                          m_env);
    }

    TempDir m_tmp;
    DeviceTree m_tree; // the engines and the demo data: the navigator really starts
    TempDir m_root;
    TempDir m_root2;
    std::vector<std::string> m_env{"NAV_RUNTIME_DIR=" + (m_tmp / "run").string(), "NAV_DISPLAY=headless"};
};

TEST_F(PeLuTest, StartsHeadlessAnswersFindWindowAndEndsOnTheExitCommand)
{
    ChildProcess navigator(kPeLu, {"--root", m_tree.Root()}, m_env);
    ASSERT_TRUE(navigator.running());
    ASSERT_TRUE(WaitForNavigator());
    const RunResult posted = Exit(301);
    EXPECT_EQ(posted.exitCode, 0);
    EXPECT_EQ(posted.out, "posted\n");
    // The shutdown's code, as the host keeps it (low 8 bits), after the one-second pause.
    EXPECT_EQ(navigator.Wait(std::chrono::seconds(10)), 301 & 0xFF);
    EXPECT_TRUE(WaitForNavigator(false));
    for (int n = 0; n < 5; ++n)
        EXPECT_FALSE(fs::exists(m_tree.Program("CheckWrite" + std::to_string(n) + ".bin")))
            << "the write test leaves nothing behind";
}

TEST_F(PeLuTest, AddressesPostedByOtherProcessesAreRefused)
{
    ChildProcess navigator("/bin/sh", {"-c", "exec \"$0\" --root \"$1\" 2>&1", kPeLu, m_tree.Root()}, m_env);
    ASSERT_TRUE(WaitForNavigator());
    const RunResult posted = RunProgram(
        kNavpeer, {"post", "--title", "PeLu", "--msg", "0x401", "--wparam", "204", "--lparam", "0x1234"}, m_env);
    EXPECT_EQ(posted.out, "posted\n");
    EXPECT_TRUE(navigator.WaitForLine("ipc: refused a post of message 0x401"));
    EXPECT_EQ(Exit(301).exitCode, 0);
    EXPECT_EQ(navigator.Wait(std::chrono::seconds(10)), 301 & 0xFF);
}

TEST_F(PeLuTest, SecondInstanceEndsSilentlyWhileTheFirstKeepsRunning)
{
    ChildProcess first(kPeLu, {"--root", m_tree.Root()}, m_env);
    ASSERT_TRUE(WaitForNavigator());
    // The second start ends before it touches any file: a probe left-over stays.
    std::ofstream(Program(m_root2) / "CheckWrite0.bin") << "left";
    const RunResult second = RunProgram(kPeLu, {"--root", m_root2.str()}, m_env);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.out, "");
    EXPECT_TRUE(fs::exists(Program(m_root2) / "CheckWrite0.bin"));
    EXPECT_TRUE(WaitForNavigator());
    EXPECT_EQ(Exit(200).exitCode, 0);
    EXPECT_EQ(first.Wait(std::chrono::seconds(10)), 200);
}

TEST_F(PeLuTest, ReadOnlyProgramFolderEndsWithTheMemoryCardMessage)
{
    fs::permissions(m_root.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(Program(m_root), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The superuser writes anywhere: the program then runs as nobody.
    const std::string run = ::geteuid() == 0 ? "exec setpriv --reuid=65534 --regid=65534 --clear-groups \"$0\" "
                                               "--root \"$1\" 2>&1"
                                             : "exec \"$0\" --root \"$1\" 2>&1";
    const RunResult r = RunProgram("/bin/sh", {"-c", run, kPeLu, m_root.str()}, m_env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("메모리 카드에 쓰기가 실패했습니다.\r\n쓰기방지(Lock) 설정이 되어 있다면, 해제하시고 다시 "
                         "실행하시길 바랍니다"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(fs::is_empty(Program(m_root)));
    fs::permissions(Program(m_root), fs::perms::owner_all);
}

// The capture key (-23) writes the screen of the running navigator as the next capture file: an
// 800x480 16-bit bitmap whose pixels are the screen's (the screenshot taken after start-up)
// reduced to five bits a channel.
TEST_F(PeLuTest, CaptureKeyWritesTheScreenAsA16BitBitmap)
{
    const fs::path shot = m_tmp / "screen.png";
    fs::create_directories(m_tree.UserData("Capture"));
    ChildProcess navigator(kPeLu, {"--root", m_tree.Root(), "--screenshot", shot.string()}, m_env);
    ASSERT_TRUE(WaitForNavigator());
    for (int i = 0; i < 1000 && !fs::exists(shot); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(shot));
    // The key as the head unit sends it: a negative key code in wParam.
    const RunResult key = RunProgram(
        kNavpeer, {"post", "--title", "PeLu", "--msg", "0x100", "--wparam", "0xFFFFFFFFFFFFFFE9"}, m_env);
    EXPECT_EQ(key.out, "posted\n");
    const fs::path bmp = m_tree.UserData("Capture") / "capture0.bmp";
    for (int i = 0; i < 500 && !(fs::exists(bmp) && fs::file_size(bmp) == 768054); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(bmp));
    std::ifstream in(bmp, std::ios::binary);
    const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(file.size(), 768054u);
    auto le = [&](std::size_t at, int bytes) {
        unsigned v = 0;
        for (int b = bytes - 1; b >= 0; --b)
            v = v << 8 | file[at + b];
        return v;
    };
    EXPECT_EQ(le(0, 2), 0x4D42u);
    EXPECT_EQ(le(10, 4), 54u);
    EXPECT_EQ(le(18, 4), 800u);
    EXPECT_EQ(le(22, 4), 480u);
    EXPECT_EQ(le(28, 2), 16u);
    EXPECT_EQ(le(30, 4), 0u); // BI_RGB: 5-5-5

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, shot.c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    ASSERT_EQ(image.width, 800u);
    ASSERT_EQ(image.height, 480u);
    int differing = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 800; ++x) {
            const png_byte* c = &rgb[(y * 800 + x) * 3];
            const unsigned expected = (c[0] >> 3) << 10 | (c[1] >> 3) << 5 | c[2] >> 3;
            const unsigned got = le(54 + ((479 - y) * 800 + x) * 2, 2);
            differing += got != expected;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(Exit(301).exitCode, 0);
    EXPECT_EQ(navigator.Wait(std::chrono::seconds(10)), 301 & 0xFF);
}

} // namespace
