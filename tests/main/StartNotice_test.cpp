// The start notice as the driver sees it after start-up, through the real executable on the demo
// data: with the notice-picture switch set, the right half of the notice shows a picture of
// Korea6.gib, the next one on each run, and the settings file keeps which comes next.
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "support/ChildProcess.h"
#include "support/DeviceTree.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"
#include "window/RgbImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string kPeLu = std::string(NAV_BINARY_DIR) + "/bin/PeLu";
const std::string kNavpeer = std::string(NAV_BINARY_DIR) + "/tools/navpeer/navpeer";

// The colours of the demo data's three notice pictures (mkdemo), 0xRRGGBB.
constexpr std::uint32_t kPictureColours[3] = {0xC83C28, 0x28A046, 0x3C50C8};

bool Near(std::uint32_t a, std::uint32_t b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 12)
            return false;
    return true;
}

class StartNoticeTest : public ::testing::Test {
protected:
    StartNoticeTest()
    {
        fs::create_directories(m_tmp / "run");
        m_env = {"NAV_RUNTIME_DIR=" + (m_tmp / "run").string(), "NAV_DISPLAY=headless", "NAV_AUDIO=null"};
        // The settings file with the notice-picture switch on, as the settings menu would save it.
        ProgramFolderScope scope(m_tree.Program());
        CProfile profile;
        profile.Init();
        ProfileDefaults(profile);
        profile.Byte(PS_FUNCTION, 15) = 1;
        ProfileSave(profile, PROFILE_SAVE_ALL);
    }
    std::vector<std::uint8_t> Settings() const
    {
        std::ifstream in(m_tree.UserData("Pelu_config2.bin"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Runs the navigator until its notice shows a picture in the right half; the index of the
    // picture (-1 none), with the screen's column left of it checked to be the notice's own.
    int ShownPicture()
    {
        // The screenshot lines come on standard error, taken into the pipe.
        ChildProcess navigator("/bin/sh",
                               {"-c", "exec \"$0\" --root \"$1\" --screenshots \"$2\" 2>&1", kPeLu, m_tree.Root(),
                                (m_tmp / "shot").string()},
                               m_env);
        int shown = -1;
        for (int i = 0; i < 30 && shown < 0; ++i) {
            std::this_thread::sleep_for(500ms);
            navigator.Signal(SIGUSR1);
            const auto line = navigator.WaitForLine("screenshot: ", 10s);
            RgbImage image;
            std::string error;
            if (!line || !image.ReadPng(line->substr(12), &error) || image.width() != 800)
                continue;
            for (int k = 0; k < 3; ++k)
                if (Near(image.At(400, 100), kPictureColours[k]) && Near(image.At(799, 470), kPictureColours[k]) &&
                    !Near(image.At(399, 100), kPictureColours[k]))
                    shown = k;
        }
        RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", "0x401", "--wparam", "122", "--lparam", "101"},
                   m_env);
        EXPECT_EQ(navigator.Wait(20s), 0);
        return shown;
    }

    TempDir m_tmp;
    DeviceTree m_tree;
    std::vector<std::string> m_env;
};

TEST_F(StartNoticeTest, EachRunShowsTheNextPictureAndKeepsTheTurn)
{
    constexpr std::size_t kRotation = kProfileSections[PS_MISC].fileOffset + 69;
    EXPECT_EQ(ShownPicture(), 0) << "the first picture right of x = 400";
    std::vector<std::uint8_t> settings = Settings();
    ASSERT_GT(settings.size(), kRotation);
    EXPECT_EQ(settings[kRotation], 1);

    EXPECT_EQ(ShownPicture(), 1) << "the second run shows the next picture";
    settings = Settings();
    ASSERT_GT(settings.size(), kRotation);
    EXPECT_EQ(settings[kRotation], 2);
}

} // namespace
