// The highway pane end to end: the real navigator, headless on a temporary device tree with the
// large highway list chosen, drives in simulation from the end of the 마포IC ramp onto the demo
// highway. The pane lists the facilities ahead (the interchange, the toll gate, the rest area),
// moves its passing cursor past the interchange and draws the page with the passed entry. Taps on
// the rest area's row, posted by navpeer, make the voice stand-in say its stations and show its
// picture over the map.
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "platform/Text.h"
#include "support/ChildProcess.h"
#include "support/DeviceTree.h"
#include "support/LabelPainter.h"
#include "support/MapStartSettings.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"
#include "window/RgbImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string kPeLu = std::string(NAV_BINARY_DIR) + "/bin/PeLu";
const std::string kNavpeer = std::string(NAV_BINARY_DIR) + "/tools/navpeer/navpeer";

// From the 마포IC ramp, 100 m before it meets the highway, to the highway east of the last
// interchange: the interchange is passed within seconds, the toll gate and the rest area stay ahead.
const std::string kHighwayDrive = "45697904,13501160,45708920,13500349";

// The settings with the map as the first screen (no start panel holds the route back) and the
// large highway list (the Misc word the pane's list-view toggle saves).
void ChooseLargeList(const DeviceTree& tree)
{
    constexpr DWORD kMiscLargeHighway = 40;
    StartOnTheMap(tree);
    ProgramFolderScope scope(tree.Program());
    CProfile profile;
    profile.Init();
    ASSERT_TRUE(ProfileLoad(profile));
    profile.SetU32(PS_MISC, kMiscLargeHighway, 1);
    ProfileSave(profile, PROFILE_SAVE_ALL);
}

// Pixels of the rectangle within `tolerance` of the colour in each channel.
int Near(const RgbImage& image, const RECT& r, std::uint32_t colour, int tolerance = 12)
{
    auto close = [&](std::uint32_t c, int shift) {
        return std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) <= tolerance;
    };
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.top)); y < std::min(image.height(), static_cast<int>(r.bottom)); ++y)
        for (int x = std::max(0, static_cast<int>(r.left)); x < std::min(image.width(), static_cast<int>(r.right)); ++x) {
            const std::uint32_t c = image.At(x, y);
            n += close(c, 16) && close(c, 8) && close(c, 0);
        }
    return n;
}

// The rectangle the map scene's source gives an object ("image N name rect=l,t,r,b" in its group).
RECT SceneRect(int group, int object)
{
    std::ifstream ui(std::string(NAV_TEST_DATA_DIR) + "/../../ui/MapMenu.ui");
    std::string line;
    int current = -1;
    while (std::getline(ui, line)) {
        int g = 0, o = 0, l = 0, t = 0, r = 0, b = 0;
        if (std::sscanf(line.c_str(), "group %d", &g) == 1)
            current = g;
        else if (current == group && std::sscanf(line.c_str(), " image %d", &o) == 1 && o == object) {
            const auto at = line.find("rect=");
            if (at != std::string::npos && std::sscanf(line.c_str() + at, "rect=%d,%d,%d,%d", &l, &t, &r, &b) == 4)
                return {l, t, r, b};
        }
    }
    ADD_FAILURE() << "no object " << group << ":" << object << " in MapMenu.ui";
    return {};
}

TEST(HighwayPaneRun, TheListOfFacilitiesAheadAndAPassingTime)
{
    TempDir tmp;
    DeviceTree tree;
    ChooseLargeList(tree);
    fs::create_directories(tmp / "run");
    const std::vector<std::string> env = {"NAV_RUNTIME_DIR=" + (tmp / "run").string(), "NAV_DISPLAY=headless",
                                          "NAV_AUDIO=null", "NAV_DEBUG_STDERR=1"};
    ChildProcess navigator("/bin/sh",
                           {"-c", "exec \"$0\" --root \"$1\" --screenshots \"$2\" --drive \"$3\" 2>&1", kPeLu,
                            tree.Root(), (tmp / "shot").string(), kHighwayDrive},
                           env);
    ASSERT_TRUE(navigator.running());
    std::string log;
    bool listed = false;
    bool passed = false;
    bool paged = false;
    bool asked = false;
    RgbImage list;
    const auto deadline = std::chrono::steady_clock::now() + 90s;
    bool ended = false;
    while (list.empty() && !ended && std::chrono::steady_clock::now() < deadline) {
        const std::optional<std::string> line = navigator.ReadLine(15s);
        if (!line)
            break;
        log += *line + "\n";
        listed = listed || line->find("{RGPaneView} highway list: 3 items") != std::string::npos;
        passed = passed || line->find("{RGPaneView} highway item 0 passed (simulated)") != std::string::npos;
        // The page with the interchange passed: its picture is taken once the pane is shown and the
        // next guidance update has been drawn.
        paged = paged || line->find("{RGPaneView} highway page 0-7: 3 entries, 1 passed") != std::string::npos;
        if (paged && !asked && line->find("{RGDataViewer} 안내 상태 2") != std::string::npos) {
            asked = true;
            navigator.Signal(SIGUSR1);
        }
        ended = line->find("drive: the drive has ended") != std::string::npos;
        if (const auto at = line->find("screenshot: "); at != std::string::npos) {
            std::string error;
            EXPECT_TRUE(list.ReadPng(line->substr(at + 12), &error)) << error;
            if (const char* keep = std::getenv("NAV_KEEP_SHOT"))
                fs::copy_file(line->substr(at + 12), keep, fs::copy_options::overwrite_existing);
        }
    }
    // The rest area's row (slot 2, its icon MapMenu 2:59) is tapped until its stations are said (a
    // tap while something is spoken is not heard); then the picture over the map is taken.
    bool restAreaSpoken = false;
    RgbImage picture;
    if (!list.empty()) {
        const RECT slot = SceneRect(2, 59);
        const std::string point = std::to_string(((slot.top + slot.bottom) / 2) << 16 | (slot.left + slot.right) / 2);
        int taps = 0;
        auto nextTap = std::chrono::steady_clock::now();
        const auto tapsEnd = std::chrono::steady_clock::now() + 20s;
        while (picture.empty() && std::chrono::steady_clock::now() < tapsEnd) {
            if (!restAreaSpoken && std::chrono::steady_clock::now() >= nextTap && taps++ < 10) {
                for (const char* message : {"0x201", "0x202"})
                    RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", message, "--lparam", point}, env);
                nextTap = std::chrono::steady_clock::now() + 1500ms;
            }
            const std::optional<std::string> line = navigator.ReadLine(500ms);
            if (!line)
                continue;
            log += *line + "\n";
            if (!restAreaSpoken && line->find("{Voice} 음성안내: 이용 가능합니다.") != std::string::npos) {
                restAreaSpoken = true;
                navigator.Signal(SIGUSR1);
            }
            if (const auto at = line->find("screenshot: "); restAreaSpoken && at != std::string::npos) {
                std::string error;
                EXPECT_TRUE(picture.ReadPng(line->substr(at + 12), &error)) << error;
                if (const char* keep = std::getenv("NAV_KEEP_PICTURE"))
                    fs::copy_file(line->substr(at + 12), keep, fs::copy_options::overwrite_existing);
            }
        }
    }
    // Done: the program ends through its exit command.
    EXPECT_EQ(RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", "0x401", "--wparam", "122", "--lparam", "301"}, env)
                  .exitCode,
              0);
    EXPECT_EQ(navigator.Wait(20s), 301 & 0xFF);
    if (const char* keep = std::getenv("NAV_KEEP_LOG"))
        std::ofstream(keep) << log;
    EXPECT_TRUE(listed) << log;
    // Simulated driving moves the passing cursor but records no time.
    EXPECT_TRUE(passed) << "the passing cursor never moved";
    EXPECT_TRUE(paged) << log;
    ASSERT_FALSE(list.empty()) << "no screenshot of the highway pane";
    // The page as the scene places its objects. Slots 0-2 hold the interchange (passed), the toll
    // gate and the rest area; slot 3 has no entry and stays hidden. The passed interchange shows
    // "- : -" (no time while simulating) in its time object moved onto the row of object 90; the
    // toll gate, a name of five characters, its distance on that row 12 pixels lower.
    constexpr std::uint32_t kIcon = 0x7A4FB0;  // the facility icons' face
    constexpr std::uint32_t kText = 0x000000;
    const RECT row = SceneRect(2, 90);
    const RECT time = SceneRect(2, 53);
    const RECT distance = SceneRect(2, 57);
    for (int object : {51, 55, 59})
        EXPECT_GT(Near(list, SceneRect(2, object), kIcon, 0), 100) << "slot icon " << object << " not shown";
    EXPECT_EQ(Near(list, SceneRect(2, 63), kIcon, 0), 0) << "the slot without an entry is shown";
    EXPECT_GT(Near(list, {time.left, row.top, time.right, row.bottom}, kText, 40), 5) << "no passing time";
    // The passing time reads "- : -" exactly, as the map screen draws that object's text.
    LabelPainter painter;
    ASSERT_TRUE(painter.ok());
    const RECT shown{time.left, row.top, time.right, row.bottom};
    const std::uint32_t face = list.At(shown.left + 3, shown.bottom - 4);
    constexpr LabelPainter::Style kTimeStyle{0, 0, 17, 0x11, 1};
    for (const char16_t* text : {u"- : -", u"12:00"}) {
        const std::vector<std::uint32_t> painted = painter.Draw(text, shown, face, kTimeStyle);
        long differ = 0;
        const int width = shown.right - shown.left;
        for (int y = shown.top + 3; y < shown.bottom - 3; ++y)
            for (int x = shown.left + 3; x < shown.right - 3; ++x)
                differ += list.At(x, y) != painted[static_cast<std::size_t>((y - shown.top) * width + (x - shown.left))];
        EXPECT_EQ(differ == 0, text[0] == u'-') << Utf16ToUtf8(text) << ": " << differ << " pixels differ";
    }
    EXPECT_GT(Near(list, {distance.left, row.top + 12, distance.right, row.bottom + 12}, kText, 40), 5)
        << "no distance of the toll gate";
    // The rest area's brands, one prompt each, then the closing prompt; its picture (Korea6.gsa: sky
    // over a white building) stretched over MapMenu 22:1 until the next press.
    EXPECT_TRUE(restAreaSpoken) << log;
    EXPECT_NE(log.find("주유소\n"), std::string::npos);
    EXPECT_NE(log.find("{Voice} 음성안내: OilBank충전소\n"), std::string::npos);
    ASSERT_FALSE(picture.empty()) << "no screenshot after the rest area was spoken";
    EXPECT_GT(Near(picture, {410, 58, 470, 150}, 0x96C8F0, 24), 3000) << "sky";
    EXPECT_GT(Near(picture, {520, 220, 680, 300}, 0xEBEBEB, 24), 8000) << "building";
}

}  // namespace
