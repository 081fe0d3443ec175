// mugview in its real SDL2 window on an X server, used through the server as a person would: taps,
// drags, held presses and keys arrive as the head unit's messages, the window shows the same pixels
// as the headless back-end, and the window manager's close request ends the viewer through
// WM_CLOSE. The scene is tests/window/WINDOWTEST.ui (compiled into the build tree by mugc).
#include "support/BuildPaths.h"
#include "support/IsolatedRuntime.h"
#include "support/TempDir.h"
#include "window/WindowTest.h"

#include <optional>

namespace {

// The picture viewer and the window scene the build makes beside this program.
const std::string kMugview = std::string(NAV_BINARY_DIR) + "/tools/mugview/mugview";
const std::string kWindowMug = std::string(NAV_BINARY_DIR) + "/tests/window/window_test.mug";

using namespace std::chrono_literals;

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

// The scene as the headless back-end draws it (mugview --png), made once for all cases (inside the
// first case's isolated runtime folder).
const RgbImage& Headless()
{
    static const RgbImage picture = [] {
        TempDir dir;
        const std::string png = (dir / "headless.png").string();
        const RunResult r = RunProgram(kMugview, {"--mug", kWindowMug, "--scene", "WINDOWTEST", "--png", png},
                                       {}, std::chrono::seconds(30));
        RgbImage image;
        std::string error;
        if (r.exitCode != 0 || !image.ReadPng(png, &error))
            ADD_FAILURE() << "mugview --png failed: " << r.out << error;
        return image;
    }();
    return picture;
}

class MugviewWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_FALSE(Headless().empty());
        // A long press after 3 s rather than 600 ms: the short press of the first case is held
        // while the screen is read, which can take longer than 600 ms on a loaded machine.
        Start(kMugview, {"--mug", kWindowMug, "--scene", "WINDOWTEST", "--trace", "--long-press-ticks", "15"});
        if (HasFatalFailure())
            return;
        const std::optional<std::string> ready = m_program->WaitForLine("mugview: showing", nullptr, kStart);
        ASSERT_TRUE(ready) << "mugview did not start";
        ASSERT_NE(ready->find("on the sdl display"), std::string::npos) << *ready;
        WaitForWindow();
        if (HasFatalFailure())
            return;
        // Nothing is pressed before the window shows the scene as the headless back-end draws it.
        ExpectScreen("start", Unchanged, &Headless());
    }

    // The headless picture everywhere except inside rect, which differs (a button's other look).
    static std::function<bool(const RgbImage&)> ChangedOnlyIn(const PixelRect& rect)
    {
        return [rect](const RgbImage& shot) {
            return shot.DifferencesOutside(Headless(), rect) == 0 && shot.DifferencesInside(Headless(), rect) > 0;
        };
    }
    static bool Unchanged(const RgbImage& shot) { return shot.Differences(Headless()) == 0; }

    IsolatedRuntime m_runtime; // mugview's window is registered for other processes there
};

TEST_F(MugviewWindowTest, APressAndReleaseAtAPointPressAndClickTheButtonThere)
{
    // Held: the push button under the pointer (window coordinates, whatever the window's place on
    // the screen) shows its pressed look, nothing else changes.
    std::vector<std::string> lines;
    ASSERT_TRUE(m_program->Press(CentreX(kPush), CentreY(kPush)));
    ASSERT_TRUE(m_program->WaitForLine("down " + At(kPush), &lines)) << "no pointer down at the pressed point";
    EXPECT_TRUE(Contains(lines, "press WINDOWTEST group 1 object 0"));
    ExpectScreen("pressed", ChangedOnlyIn(kPush), &Headless());

    lines.clear();
    ASSERT_TRUE(m_program->Release());
    ASSERT_TRUE(m_program->WaitForLine("up " + At(kPush), &lines)) << "no pointer up at the released point";
    EXPECT_TRUE(Contains(lines, "click WINDOWTEST group 1 object 0"));
    EXPECT_FALSE(Contains(lines, "long press")) << "a short press became a long press";
    ExpectScreen("released", Unchanged, &Headless());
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
            ExpectScreen("checked", ChangedOnlyIn(kToggle), &Headless());
        else
            ExpectScreen("unchecked", Unchanged, &Headless());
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
    ExpectScreen("shown again", Unchanged, &Headless());
}

TEST_F(MugviewWindowTest, ClosingTheWindowEndsTheProgramThroughWmClose)
{
    ASSERT_TRUE(m_program->RequestClose());
    EXPECT_TRUE(m_program->WaitForLine("close", nullptr, kReact)) << "the window got no WM_CLOSE";
    EXPECT_EQ(m_program->process().Wait(kReact), 0) << "the program did not end after WM_CLOSE";
}

} // namespace
