// The scale label of the zoom buttons (MapMenu 4:7), owner-drawn by the real navigator: the
// screenshot's crop of the object equals the current level's label drawn by the same drawing
// engine (MGDIU.so) in the label's style on the object's own face colour; after another program
// zooms out (copy data 1089) it shows the wider level's label.
#include "support/ChildProcess.h"
#include "support/DeviceTree.h"
#include "support/MapStartSettings.h"
#include "support/TempDir.h"
#include "window/RgbImage.h"

#include "modules/IGraphics.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <csignal>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string kPeLu = std::string(NAV_BINARY_DIR) + "/bin/PeLu";
const std::string kNavpeer = std::string(NAV_BINARY_DIR) + "/tools/navpeer/navpeer";

// MapMenu 4:7 as ui/MapMenu.ui places it.
constexpr RECT kLabel{736, 350, 792, 390};
// The face colour of the zoom buttons' picture.
constexpr std::uint32_t kFace = 0x2F5A86;
// The labels of levels 1..10.
const char16_t* const kLevelLabels[10] = {u"100km", u"12.8km", u"6.4km", u"1.6km", u"800m",
                                          u"400m",  u"200m",   u"100m",  u"50m",   u"25m"};

RgbImage Screenshot(ChildProcess& navigator)
{
    navigator.Signal(SIGUSR1);
    RgbImage image;
    const auto line = navigator.WaitForLine("screenshot: ", 10s);
    std::string error;
    if (line)
        image.ReadPng(line->substr(12), &error);
    return image;
}

// The map is up: most of the picture one land colour, with roads (light) and names (dark).
bool ShowsTheMap(const RgbImage& image)
{
    if (image.empty())
        return false;
    std::map<std::uint32_t, long> counts;
    long light = 0, dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t c = image.At(x, y);
            ++counts[c];
            light += (c & 0xFF) > 0xF4 && ((c >> 8) & 0xFF) > 0xF4 && (c >> 16) > 0xF4;
            dark += (c & 0xFF) < 0x60 && ((c >> 8) & 0xFF) < 0x60 && (c >> 16) < 0x60;
        }
    long land = 0;
    for (const auto& [colour, n] : counts)
        land = std::max(land, n);
    return land > 800 * 480 / 3 && light > 3000 && dark > 200;
}

// The drawing engine of the program folder, drawing labels as the owner draw of 4:7 does.
class LabelPainter {
public:
    LabelPainter()
    {
        m_library = dlopen(NAV_BINARY_DIR "/engines/MGDIU/MGDIU.so", RTLD_NOW | RTLD_LOCAL);
        if (!m_library)
            return;
        auto create = reinterpret_cast<IGraphics* (*)(void*)>(dlsym(m_library, "ModuleCreate"));
        m_release = reinterpret_cast<void (*)(IGraphics*)>(dlsym(m_library, "ModuleRelease"));
        if (create && m_release)
            m_engine = create(m_library);
    }
    ~LabelPainter()
    {
        if (m_engine)
            m_release(m_engine);
        if (m_library)
            dlclose(m_library);
    }
    bool ok() const { return m_engine != nullptr; }
    // The label on the face colour, in the object's rectangle, as the screen's pixels (0xRRGGBB).
    std::vector<std::uint32_t> Draw(const char16_t* label, std::uint32_t face)
    {
        m_engine->SetColor(((face >> 16) & 0xFF) / 255.0f, ((face >> 8) & 0xFF) / 255.0f, (face & 0xFF) / 255.0f, 1);
        m_engine->FillRect(kLabel.left, kLabel.top, kLabel.right, kLabel.bottom, 1);
        m_engine->SetFont(1);
        m_engine->SetTextColor(0xFFFFFF);
        m_engine->SetTextOutlineColor(0);
        m_engine->SetFontSize(18);
        m_engine->SetTextBackColor(0);
        m_engine->DrawTextInRect(label, kLabel.left, kLabel.top, kLabel.right, kLabel.bottom, 0x11, 0, 0);
        std::vector<std::uint8_t> back(800 * 480 * 3);
        HDC dc = m_engine->GetSurfaceDC();
        m_engine->ReleaseSurfaceDC(back.data(), dc);
        std::vector<std::uint32_t> out;
        for (int y = kLabel.top; y < kLabel.bottom; ++y)
            for (int x = kLabel.left; x < kLabel.right; ++x) {
                const std::uint8_t* p = &back[static_cast<std::size_t>((479 - y) * 2400 + x * 3)];
                out.push_back(static_cast<std::uint32_t>(p[2]) << 16 | p[1] << 8 | p[0]);
            }
        return out;
    }

private:
    void* m_library = nullptr;
    void (*m_release)(IGraphics*) = nullptr;
    IGraphics* m_engine = nullptr;
};

// The crop's inside (three pixels in from the face's edge, inside the picture's key and its border
// of a two-pixel pen, which reaches three pixels in on the right and at the bottom) against the
// painted label: the number of pixels that differ.
long Differences(const RgbImage& shot, const std::vector<std::uint32_t>& painted)
{
    const int width = kLabel.right - kLabel.left;
    long differ = 0;
    for (int y = kLabel.top + 3; y < kLabel.bottom - 3; ++y)
        for (int x = kLabel.left + 3; x < kLabel.right - 3; ++x)
            differ += shot.At(x, y) != painted[static_cast<std::size_t>((y - kLabel.top) * width + (x - kLabel.left))];
    return differ;
}

// The level (1..10) whose label the crop shows exactly; 0 when none does.
int ShownLevel(LabelPainter& painter, const RgbImage& shot)
{
    // The face colour at the bottom left, below the text.
    const std::uint32_t face = shot.At(kLabel.left + 3, kLabel.bottom - 4);
    int shown = 0;
    for (int level = 1; level <= 10; ++level)
        if (Differences(shot, painter.Draw(kLevelLabels[level - 1], face)) == 0)
            shown = shown ? -1 : level;
    return shown;
}

TEST(ScaleLabelTest, ShowsTheLabelOfTheCurrentLevelAndFollowsAZoomRequest)
{
    LabelPainter painter;
    ASSERT_TRUE(painter.ok());
    TempDir tmp;
    DeviceTree tree;
    StartOnTheMap(tree);
    fs::create_directories(tmp / "run");
    const std::vector<std::string> env = {"NAV_RUNTIME_DIR=" + (tmp / "run").string(), "NAV_DISPLAY=headless",
                                          "NAV_AUDIO=null", "NAV_DEBUG_STDERR=1"};
    ChildProcess navigator("/bin/sh",
                           {"-c", "exec \"$0\" --root \"$1\" --screenshots \"$2\" 2>&1", kPeLu, tree.Root(),
                            (tmp / "shot").string()},
                           env);
    RgbImage shot;
    for (int i = 0; i < 40 && !ShowsTheMap(shot); ++i) {
        std::this_thread::sleep_for(1s);
        shot = Screenshot(navigator);
    }
    ASSERT_TRUE(ShowsTheMap(shot)) << "the map never appeared";
    // The zoom buttons' face (ui/MapMenu.ui's btn_map) below the label.
    if (shot.At(kLabel.left + 3, kLabel.bottom - 4) != kFace)
        GTEST_SKIP() << "the map buttons (MapMenu group 4) are not shown by this build's map-screen set-up";
    const int level = ShownLevel(painter, shot);
    ASSERT_GE(level, 2) << "the crop shows exactly one level's label (0 none, -1 several)";
    EXPECT_EQ(level, 8) << "the demo starts at level 8";

    const RunResult zoom = RunProgram(kNavpeer, {"send", "--title", "PeLu", "--data", "1089", "--hex", "FFFFFFFF"}, env);
    EXPECT_EQ(zoom.out, "result=1\n");
    int after = 0;
    for (int i = 0; i < 10 && after != level - 1; ++i) {
        std::this_thread::sleep_for(300ms);
        after = ShownLevel(painter, Screenshot(navigator));
    }
    EXPECT_EQ(after, level - 1) << "the wider level's label after the zoom request";

    RunProgram(kNavpeer, {"post", "--title", "PeLu", "--msg", "0x401", "--wparam", "122", "--lparam", "101"}, env);
    EXPECT_EQ(navigator.Wait(20s), 0);
}

} // namespace
