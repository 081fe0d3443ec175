// mugview in its real SDL2 window on an X server, used through the server as a person would: taps,
// drags, held presses and keys arrive as the head unit's messages, the window shows the same pixels
// as the headless back-end, and the window manager's close request ends the viewer through
// WM_CLOSE. The scene is tests/window/WINDOWTEST.ui (compiled into the build tree by mugc).
#include "support/IsolatedRuntime.h"
#include "support/TempDir.h"
#include "window/RgbImage.h"
#include "window/WindowProgram.h"
#include "window/XScreen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Generous limits: a loaded machine may be slow, and a passing test never waits for them.
constexpr auto kStart = 30s;
constexpr auto kReact = 10s;

constexpr PixelRect kPush{100, 100, 240, 156};
constexpr PixelRect kToggle{300, 100, 440, 156};
constexpr PixelRect kHold{500, 100, 640, 156};

int CentreX(const PixelRect& r) { return (r.left + r.right) / 2; }
int CentreY(const PixelRect& r) { return (r.top + r.bottom) / 2; }

std::string At(const PixelRect& r)
{
    return std::to_string(CentreX(r)) + " " + std::to_string(CentreY(r));
}

bool Contains(const std::vector<std::string>& lines, const std::string& prefix)
{
    for (const std::string& l : lines)
        if (l.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

class MugviewWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_skip.clear();
        s_screen = std::make_unique<XScreen>();
        if (!s_screen->Open(&s_skip) || WindowProgram::Xdotool(&s_skip).empty()) {
            std::printf("window tests skipped: %s\n", s_skip.c_str());
            return;
        }
        // The same scene through the headless back-end, written to PNG.
        IsolatedRuntime runtime;
        TempDir dir;
        const std::string png = (dir / "headless.png").string();
        const RunResult r = RunProgram(NAV_MUGVIEW, {"--mug", NAV_WINDOW_MUG, "--scene", "WINDOWTEST", "--png", png}, {}, kStart);
        std::string error;
        if (r.exitCode != 0 || !s_headless.ReadPng(png, &error))
            s_headlessError = "mugview --png failed: " + r.out + error;
    }

    static void TearDownTestSuite() { s_screen.reset(); }

    void SetUp() override
    {
        if (!s_skip.empty())
            GTEST_SKIP() << s_skip;
        ASSERT_TRUE(s_headlessError.empty()) << s_headlessError;
        m_program = std::make_unique<WindowProgram>(
            *s_screen, NAV_MUGVIEW, std::vector<std::string>{"--mug", NAV_WINDOW_MUG, "--scene", "WINDOWTEST", "--trace"});
        const std::optional<std::string> ready = m_program->WaitForLine("mugview: showing", nullptr, kStart);
        ASSERT_TRUE(ready) << "mugview did not start";
        ASSERT_NE(ready->find("on the sdl display"), std::string::npos) << *ready;
        std::string error;
        ASSERT_TRUE(m_program->WaitForWindow(kStart, &error)) << error;
        // Nothing is pressed before the window shows the scene as the headless back-end draws it.
        ExpectScreen("start", [](const RgbImage& shot) { return shot.Differences(s_headless) == 0; });
    }

    void TearDown() override { m_program.reset(); }

    // Waits until the window shows what match accepts; on failure both pictures are kept beside the
    // test (the working folder) for a look.
    void ExpectScreen(const std::string& what, const std::function<bool(const RgbImage&)>& match)
    {
        const RgbImage shot = m_program->WaitForScreen(match, kReact);
        if (shot.empty() || !match(shot)) {
            const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            shot.WritePng("window-" + name + "-" + what + ".png");
            s_headless.WritePng("window-" + name + "-headless.png");
            ADD_FAILURE() << "the window does not show " << what << " (screenshot: window-" << name << "-" << what
                          << ".png, " << (shot.empty() ? -1 : shot.Differences(s_headless))
                          << " pixels differ from the headless picture)";
        }
    }

    // The headless picture everywhere except inside rect, which differs (a button's other look).
    static std::function<bool(const RgbImage&)> ChangedOnlyIn(const PixelRect& rect)
    {
        return [rect](const RgbImage& shot) {
            return shot.DifferencesOutside(s_headless, rect) == 0 && shot.DifferencesInside(s_headless, rect) > 0;
        };
    }
    static bool Unchanged(const RgbImage& shot) { return shot.Differences(s_headless) == 0; }

    static std::unique_ptr<XScreen> s_screen;
    static std::string s_skip;
    static std::string s_headlessError;
    static RgbImage s_headless;
    std::unique_ptr<WindowProgram> m_program;
};

std::unique_ptr<XScreen> MugviewWindowTest::s_screen;
std::string MugviewWindowTest::s_skip;
std::string MugviewWindowTest::s_headlessError;
RgbImage MugviewWindowTest::s_headless;

TEST_F(MugviewWindowTest, APressAndReleaseAtAPointPressAndClickTheButtonThere)
{
    // Held: the push button under the pointer (window coordinates, whatever the window's place on
    // the screen) shows its pressed look, nothing else changes.
    std::vector<std::string> lines;
    ASSERT_TRUE(m_program->Press(CentreX(kPush), CentreY(kPush)));
    ASSERT_TRUE(m_program->WaitForLine("down " + At(kPush), &lines)) << "no pointer down at the pressed point";
    EXPECT_TRUE(Contains(lines, "press WINDOWTEST group 1 object 0"));
    ExpectScreen("pressed", ChangedOnlyIn(kPush));

    lines.clear();
    ASSERT_TRUE(m_program->Release());
    ASSERT_TRUE(m_program->WaitForLine("up " + At(kPush), &lines)) << "no pointer up at the released point";
    EXPECT_TRUE(Contains(lines, "click WINDOWTEST group 1 object 0"));
    EXPECT_FALSE(Contains(lines, "long press")) << "a short press became a long press";
    ExpectScreen("released", Unchanged);
}

TEST_F(MugviewWindowTest, ATapFlipsTheToggleItLandsOnAndTheWindowKeepsTheNewLook)
{
    const struct {
        const char* click;
        bool checked;
    } taps[] = {
        {"click WINDOWTEST group 2 object 0 values 65535,65535,1", true},
        {"click WINDOWTEST group 2 object 0 values 65535,65535,0", false},
    };
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.click);
        std::vector<std::string> lines;
        ASSERT_TRUE(m_program->Tap(CentreX(kToggle), CentreY(kToggle)));
        ASSERT_TRUE(m_program->WaitForLine("up " + At(kToggle), &lines));
        EXPECT_TRUE(Contains(lines, tap.click));
        if (tap.checked)
            ExpectScreen("checked", ChangedOnlyIn(kToggle));
        else
            ExpectScreen("unchecked", Unchanged);
    }
}

TEST_F(MugviewWindowTest, ADragIsMovesWhileTheButtonIsDownAndNoneWithoutIt)
{
    std::vector<std::string> lines;
    // Hovering is no touch: a touch screen reports no moves without a press.
    ASSERT_TRUE(m_program->MoveTo(60, 300));
    ASSERT_TRUE(m_program->MoveTo(50, 300));
    ASSERT_TRUE(m_program->Press(50, 300));
    ASSERT_TRUE(m_program->WaitForLine("down 50 300", &lines));
    EXPECT_FALSE(Contains(lines, "move")) << "moves without a press";

    lines.clear();
    ASSERT_TRUE(m_program->MoveTo(100, 320));
    ASSERT_TRUE(m_program->MoveTo(150, 340));
    ASSERT_TRUE(m_program->WaitForLine("move 150 340", &lines)) << "the drag's moves did not arrive";
    ASSERT_TRUE(m_program->Release());
    ASSERT_TRUE(m_program->WaitForLine("up 150 340", &lines)) << "the release is not where the drag ended";
    for (const std::string& l : lines)
        EXPECT_TRUE(l.rfind("move ", 0) == 0 || l.rfind("click ", 0) == 0) << "unexpected " << l;
}

TEST_F(MugviewWindowTest, AHeldPressBecomesALongPressAndItsReleaseIsNoClick)
{
    std::vector<std::string> lines;
    ASSERT_TRUE(m_program->Press(CentreX(kHold), CentreY(kHold)));
    ASSERT_TRUE(m_program->WaitForLine("long press " + At(kHold) + " taken", &lines, kReact)) << "no long press";
    EXPECT_TRUE(Contains(lines, "held WINDOWTEST group 4 object 5"));

    lines.clear();
    ASSERT_TRUE(m_program->Release());
    ASSERT_TRUE(m_program->WaitForLine("up " + At(kHold), &lines));
    EXPECT_FALSE(Contains(lines, "click")) << "the release after a long press clicked";

    // A short tap of the same button is a click again.
    lines.clear();
    ASSERT_TRUE(m_program->Tap(CentreX(kHold), CentreY(kHold)));
    ASSERT_TRUE(m_program->WaitForLine("up " + At(kHold), &lines));
    EXPECT_TRUE(Contains(lines, "click WINDOWTEST group 4 object 5"));
    EXPECT_FALSE(Contains(lines, "held"));
}

TEST_F(MugviewWindowTest, TheKeysOfTheKeyMapReachTheProgramWithTheHeadUnitsCodes)
{
    const struct {
        const char* key; // xdotool's name
        long code;
    } keys[] = {
        {"F1", -1},          {"F12", -12},      {"shift+F1", -13}, {"shift+F12", -24}, {"ctrl+F1", -25},
        {"ctrl+F6", -30},    {"KP_Add", -1},    {"Prior", -1},     {"KP_Subtract", -2}, {"Next", -2},
        {"Escape", -3},      {"Left", 37},      {"Up", 38},        {"Right", 39},      {"Down", 40},
        {"Return", 13},      {"BackSpace", 8},  {"a", 'A'},        {"7", '7'},
    };
    std::vector<std::string> names;
    for (const auto& k : keys)
        names.push_back(k.key);
    ASSERT_TRUE(m_program->Keys(names));
    std::vector<std::string> chars;
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        // Every key's release carries its press's code, even when its modifier was let go first.
        const std::string down = "key down " + std::to_string(k.code), up = "key up " + std::to_string(k.code);
        std::vector<std::string> before;
        const std::optional<std::string> d = m_program->WaitForLine("key ", &before);
        ASSERT_TRUE(d) << "no key arrived";
        EXPECT_EQ(*d, down);
        const std::optional<std::string> u = m_program->WaitForLine("key ", &chars);
        ASSERT_TRUE(u);
        EXPECT_EQ(*u, up);
    }
    // Typed text arrives as characters too.
    EXPECT_TRUE(Contains(chars, "char U+0061"));
    EXPECT_TRUE(Contains(chars, "char U+0037"));
}

TEST_F(MugviewWindowTest, AWindowShownAgainShowsTheSceneAgain)
{
    // The X server keeps no pixels of a hidden window: the program must draw them again.
    ASSERT_TRUE(m_program->Hide());
    ASSERT_TRUE(m_program->Show());
    ExpectScreen("shown again", Unchanged);
}

TEST_F(MugviewWindowTest, ClosingTheWindowEndsTheProgramThroughWmClose)
{
    ASSERT_TRUE(m_program->RequestClose());
    EXPECT_TRUE(m_program->WaitForLine("close", nullptr, kReact)) << "the window got no WM_CLOSE";
    EXPECT_EQ(m_program->process().Wait(kReact), 0) << "the program did not end after WM_CLOSE";
}

} // namespace
