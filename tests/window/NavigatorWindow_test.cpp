// The navigator in its real SDL2 window on an X server, used as a driver uses it: Escape on the map
// asks the exit question over the map, the box answers taps while the map does not see them, and
// its "아니오" gives the map back, which follows a drag again; Escape again answers 아니오; SIGTERM or the window manager's close
// while the box is up ends the program through its own shutdown with exit code 0. The window is
// drawn without a GL driver. Taps, keys and a long press made while the program is held keep the
// times they were made.
#include "support/BuildPaths.h"
#include "support/DeviceTree.h"
#include "support/MapStartSettings.h"
#include "support/TempDir.h"
#include "window/WindowTest.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::string kPeLu = std::string(NAV_BINARY_DIR) + "/bin/PeLu";

// ui/MENU_COMMON_CONTROL.ui: the message box's question icon (object 6 of group 4) and its right
// ("아니오") button; ui/MapMenu.ui: the zoom-in button and the scale label.
constexpr std::uint32_t kQuestionIcon = 0x30A0E0;
constexpr int kIconX = 187, kIconY = 206;
constexpr int kNoX = 480, kNoY = 318;
constexpr int kZoomInX = 764, kZoomInY = 262;
// The voice engine logs every sound cue: the message box's opening and closing, the zoom button's
// click.
constexpr const char* kBoxOpens = "{Voice} 효과음: 223";
constexpr const char* kBoxCloses = "{Voice} 효과음: 222";
constexpr const char* kZoomClick = "{Voice} 효과음: 227";
constexpr const char* kPressDropped = "{Pointer} press ";
constexpr const char* kTapPopup = "{MapMenu} point popup title ";
// The settings' Function byte that opens the point popup on a tap on the map.
constexpr DWORD kFunctionPopupOnTap = 7;
// The map area below the top bar, left of the side buttons.
constexpr PixelRect kMapArea{0, 60, 720, 420};

// The files a process has mapped, from /proc.
std::vector<std::string> MappedLibraries(pid_t pid)
{
    std::vector<std::string> files;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);)
        if (const auto slash = line.find('/'); slash != std::string::npos)
            files.push_back(line.substr(slash));
    return files;
}

bool ShowsQuestion(const RgbImage& shot)
{
    return !shot.empty() && shot.At(kIconX, kIconY) == kQuestionIcon;
}

class NavigatorWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (IsSkipped())
            return;
        // Straight to the map when the start notice closes.
        StartOnTheMap(m_tree, [this](CProfile& profile) {
            if (m_popupOnTap)
                profile.Byte(PS_FUNCTION, kFunctionPopupOnTap) = 1;
        });
        std::filesystem::create_directories(m_tmp / "run");
        const std::vector<std::string> env = {"NAV_RUNTIME_DIR=" + (m_tmp / "run").string(), "NAV_AUDIO=null",
                                              "NAV_DEBUG_STDERR=1"};
        // The debug log (standard error) is read with the program's output.
        m_program = std::make_unique<WindowProgram>(
            Screen(), "/bin/sh", std::vector<std::string>{"-c", "exec \"$0\" --root \"$1\" 2>&1", kPeLu, m_tree.Root()},
            env);
        ASSERT_TRUE(m_program->process().running());
        WaitForWindow();
        // The GPS reader starts when the start notice has closed: the map takes input from then on.
        ASSERT_TRUE(LogLine("[GPS] port", 240s)) << "the start notice never closed";
    }

    // Reads the program's lines up to one holding text; the lines before it are added to before.
    std::optional<std::string> LogLine(const std::string& text, std::chrono::milliseconds timeout = kReact,
                                       std::vector<std::string>* before = nullptr)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            const std::optional<std::string> line = m_program->process().ReadLine(1s);
            if (line && line->find(text) != std::string::npos)
                return line;
            if (line && before)
                before->push_back(*line);
        }
        return std::nullopt;
    }

    void AskToEnd()
    {
        ASSERT_TRUE(m_program->Keys({"Escape"}));
        ExpectScreen("the exit question", ShowsQuestion);
    }

    // Files of UserData written since when.
    int WrittenSince(std::filesystem::file_time_type when) const
    {
        int n = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_tree.UserData()))
            n += entry.is_regular_file() && entry.last_write_time() >= when;
        return n;
    }

    // Reads the program's lines up to the first one holding one of texts.
    std::optional<std::string> FirstOf(const std::vector<std::string>& texts, std::chrono::milliseconds timeout = kReact)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            const std::optional<std::string> line = m_program->process().ReadLine(1s);
            for (const std::string& text : texts)
                if (line && line->find(text) != std::string::npos)
                    return line;
        }
        return std::nullopt;
    }

    // Stops the program (as slow work holds its window's thread) and waits until the kernel has
    // stopped it; the input made meanwhile waits at the X server.
    void Hold()
    {
        m_program->process().Signal(SIGSTOP);
        const std::string stat = "/proc/" + std::to_string(m_program->process().pid()) + "/stat";
        for (;;) {
            std::ifstream in(stat);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Stopped, or gone (no file, a zombie): nothing of it runs.
            const auto state = text.rfind(") ");
            if (state == std::string::npos || text.find_first_of("TtZX", state + 2) == state + 2)
                return;
            std::this_thread::sleep_for(5ms);
        }
    }
    void LetGo() { m_program->process().Signal(SIGCONT); }

    bool m_popupOnTap = false; // the point popup opens on a tap on the map (set before SetUp)
    TempDir m_tmp;
    DeviceTree m_tree;
};

// A tap on the map opens the point popup, which shows what a tap is taken for.
class NavigatorHeldWindowTest : public NavigatorWindowTest {
protected:
    NavigatorHeldWindowTest() { m_popupOnTap = true; }
};

TEST_F(NavigatorWindowTest, TheExitQuestionTakesTheTapsAndGivesTheMapBack)
{
    const RgbImage map = m_program->WaitForScreen([](const RgbImage& s) { return !s.empty(); }, kReact);
    ASSERT_FALSE(map.empty());
    // The window is drawn without a GL driver (tens of megabytes the head unit has not got).
    for (const std::string& library : MappedLibraries(m_program->process().pid()))
        for (const char* driver : {"libGL", "libEGL", "_dri.so", "libvulkan", "libLLVM"})
            EXPECT_EQ(library.find(driver), std::string::npos) << library;
    AskToEnd();
    ASSERT_TRUE(LogLine(kBoxOpens)) << "the box's opening sound";

    // A tap on the map's zoom-in button while the box is up belongs to the box: the map never gets
    // it, neither now nor once the box has closed (its click sound would be logged before the box
    // opens again).
    ASSERT_TRUE(m_program->Tap(kZoomInX, kZoomInY));
    ASSERT_TRUE(m_program->Tap(kNoX, kNoY));
    std::vector<std::string> lines;
    ASSERT_TRUE(LogLine(kBoxCloses, kReact, &lines)) << "아니오 closes the box";
    ExpectScreen("the map again", [](const RgbImage& s) { return !s.empty() && !ShowsQuestion(s); });
    AskToEnd();
    ASSERT_TRUE(LogLine(kBoxOpens, kReact, &lines));
    for (const std::string& line : lines)
        EXPECT_EQ(line.find(kZoomClick), std::string::npos) << "the map took a tap made under the box: " << line;
    ASSERT_TRUE(m_program->Tap(kNoX, kNoY));
    ExpectScreen("the map again", [](const RgbImage& s) { return !s.empty() && !ShowsQuestion(s); });
    EXPECT_EQ(m_program->process().Wait(0ms), -1) << "아니오 keeps it running";

    // The map follows a drag again.
    ASSERT_TRUE(m_program->Press(400, 300));
    for (int x = 380; x >= 200; x -= 30)
        ASSERT_TRUE(m_program->MoveTo(x, 300 - (400 - x) / 3));
    ASSERT_TRUE(m_program->Release());
    ExpectScreen("the map dragged",
                 [&map](const RgbImage& s) { return s.DifferencesInside(map, kMapArea) > kMapArea.right * 40; });
}

// The back key answers the question as its 아니오: Escape twice on the map asks once and closes
// the question again (the second press never waits behind it for a question of its own).
TEST_F(NavigatorWindowTest, EscapeAgainAnswersTheExitQuestionNo)
{
    ASSERT_TRUE(m_program->WaitForScreen([](const RgbImage& s) { return !s.empty(); }, kReact).width() > 0);
    ASSERT_TRUE(m_program->Keys({"Escape", "Escape"}));
    std::vector<std::string> lines;
    ASSERT_TRUE(LogLine(kBoxOpens, kReact, &lines)) << "the first Escape asks";
    ASSERT_TRUE(LogLine(kBoxCloses, kReact, &lines)) << "the second Escape answers";
    ExpectScreen("the map again", [](const RgbImage& s) { return !s.empty() && !ShowsQuestion(s); });
    EXPECT_EQ(m_program->process().Wait(0ms), -1) << "아니오 keeps it running";
}

TEST_F(NavigatorWindowTest, SigtermWithTheQuestionUpEndsCleanly)
{
    AskToEnd();
    const auto asked = std::filesystem::file_time_type::clock::now();
    m_program->process().Signal(SIGTERM);
    EXPECT_TRUE(LogLine("MainFrm Destroy End")) << "the program's own shutdown";
    EXPECT_EQ(m_program->process().Wait(kReact), 0);
    EXPECT_GT(WrittenSince(asked), 0) << "the settings are saved";
}

TEST_F(NavigatorWindowTest, ClosingTheWindowWithTheQuestionUpEndsCleanly)
{
    AskToEnd();
    const auto asked = std::filesystem::file_time_type::clock::now();
    ASSERT_TRUE(m_program->RequestClose());
    EXPECT_TRUE(LogLine("MainFrm Destroy End")) << "the program's own shutdown";
    EXPECT_EQ(m_program->process().Wait(kReact), 0);
    EXPECT_GT(WrittenSince(asked), 0) << "the settings are saved";
}

} // namespace

namespace {

// Input made while the program is held (stopped here; slow work on the window's thread holds it the
// same way) keeps the time the driver made it, not the one at which the program read it: two taps
// on the zoom-in button a hand's pace apart are two clicks, not a click and a bounce; two keys as
// far apart are two keys; a press held 1.5 s on the bare map is a long press, which opens nothing;
// a short tap is still a tap, whose point popup opens.
TEST_F(NavigatorHeldWindowTest, InputMadeWhileTheProgramIsHeldKeepsItsOwnTimes)
{
    ASSERT_FALSE(m_program->WaitForScreen([](const RgbImage& s) { return !s.empty(); }, kReact).empty());
    // The pointer rests on the map first: the server's clock is learnt from events read at once.
    ASSERT_TRUE(m_program->MoveTo(250, 330));

    Hold();
    ASSERT_TRUE(m_program->Tap(kZoomInX, kZoomInY));
    std::this_thread::sleep_for(450ms); // the driver's pace: the bounce guard spans 300 ms
    ASSERT_TRUE(m_program->Tap(kZoomInX, kZoomInY));
    LetGo();
    for (int click = 1; click <= 2; ++click) {
        const std::optional<std::string> line = FirstOf({kZoomClick, kPressDropped});
        ASSERT_TRUE(line) << "click " << click;
        ASSERT_NE(line->find(kZoomClick), std::string::npos) << "tap " << click << ": " << *line;
    }

    // Two keys 300 ms apart, past the keys' 200 ms guard: the map scrolls right, then Escape asks.
    Hold();
    ASSERT_TRUE(m_program->Keys({"Right"}));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(m_program->Keys({"Escape"}));
    LetGo();
    ASSERT_TRUE(LogLine(kBoxOpens)) << "the second key was taken for the first one held";
    ASSERT_TRUE(m_program->Keys({"Escape"}));
    ASSERT_TRUE(LogLine(kBoxCloses)) << "Escape answers the question";
    ExpectScreen("the map again", [](const RgbImage& s) { return !s.empty() && !ShowsQuestion(s); });

    Hold();
    ASSERT_TRUE(m_program->Press(250, 330));
    std::this_thread::sleep_for(1500ms); // the driver holds the finger down
    ASSERT_TRUE(m_program->Release());
    LetGo();
    // The exit question is asked after the release has been handled: a tap's popup comes first.
    ASSERT_TRUE(m_program->Keys({"Escape"}));
    std::optional<std::string> line = FirstOf({kBoxOpens, kTapPopup, kPressDropped});
    ASSERT_TRUE(line);
    ASSERT_NE(line->find(kBoxOpens), std::string::npos) << "the long press was taken for a tap: " << *line;
    ASSERT_TRUE(m_program->Keys({"Escape"}));
    ASSERT_TRUE(LogLine(kBoxCloses)) << "Escape answers the question";
    ExpectScreen("the map again", [](const RgbImage& s) { return !s.empty() && !ShowsQuestion(s); });

    Hold();
    ASSERT_TRUE(m_program->Tap(300, 330));
    LetGo();
    line = FirstOf({kTapPopup, kPressDropped});
    ASSERT_TRUE(line) << "the tap opens the point popup";
    EXPECT_NE(line->find(kTapPopup), std::string::npos) << *line;
}

} // namespace
