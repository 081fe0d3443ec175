// The scale label of the zoom buttons (MapMenu 4:7), owner-drawn by the real navigator: the
// screenshot's crop of the object equals the current level's label drawn by the same drawing
// engine (MGDIU.so) in the label's style on the object's own face colour; after another program
// zooms out (copy data 1089) it shows the wider level's label.
#include "support/LabelPainter.h"
#include "support/MapStartSettings.h"
#include "support/NavigatorRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using namespace navrun;

// MapMenu 4:7 as ui/MapMenu.ui places it.
constexpr RECT kLabel{736, 338, 792, 378};
// The label's style: white on the face, 14 px on one line, centred both ways, font 1.
constexpr LabelPainter::Style kLabelStyle{0xFFFFFF, 0, 14, 0x25, 1};
// The face colour of the label's picture (a flat map cell, ui/DESIGN.md).
constexpr std::uint32_t kFace = 0x1A2230;
// The labels of levels 1..10.
const char16_t* const kLevelLabels[10] = {u"100km", u"12.8km", u"6.4km", u"1.6km", u"800m",
                                          u"400m",  u"200m",   u"100m",  u"50m",   u"25m"};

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
        if (Differences(shot, painter.Draw(kLevelLabels[level - 1], kLabel, face, kLabelStyle)) == 0)
            shown = shown ? -1 : level;
    return shown;
}

class ScaleLabelTest : public NavigatorRun {};

// Every level's label stands on one line inside the label's face, clear of its border (three
// pixels each side), in the owner draw's style: "12.8km" at 18 px broke into two lines.
TEST(ScaleLabelFit, EveryLevelsLabelFitsOnOneLine)
{
    LabelPainter painter;
    ASSERT_TRUE(painter.ok());
    IGraphics* g = painter.engine();
    g->SetFont(kLabelStyle.font);
    g->SetFontSize(kLabelStyle.size);
    EXPECT_NE(kLabelStyle.flags & DT_SINGLELINE, 0u) << "never broken into lines";
    for (const char16_t* label : kLevelLabels)
        EXPECT_LE(g->GetTextWidth(label), kLabel.right - kLabel.left - 6) << Utf16ToUtf8(label);
}

TEST_F(ScaleLabelTest, ShowsTheLabelOfTheCurrentLevelAndFollowsAZoomRequest)
{
    LabelPainter painter;
    ASSERT_TRUE(painter.ok());
    StartOnTheMap(m_tree);
    auto started = Start();
    ChildProcess& navigator = *started;
    ASSERT_TRUE(WaitForWindow()) << "the window never answered"; // a screenshot request before would end it
    // The map with its buttons: the label's face (ui/MapMenu.ui's map_btn_text) where the label is.
    const auto labelShown = [](const RgbImage& i) { return i.At(kLabel.left + 3, kLabel.bottom - 4) == kFace; };
    const RgbImage shot = ScreenshotWhen(navigator, [&](const RgbImage& i) { return ShowsTheMap(i) && labelShown(i); }, 2min);
    ASSERT_TRUE(ShowsTheMap(shot)) << "the map never appeared";
    ASSERT_TRUE(labelShown(shot)) << "no scale label's face at the label's place";
    const int level = ShownLevel(painter, shot);
    ASSERT_GE(level, 2) << "the crop shows exactly one level's label (0 none, -1 several)";
    EXPECT_EQ(level, 8) << "the demo starts at level 8";

    EXPECT_EQ(Peer({"send", "--title", "PeLu", "--data", "1089", "--hex", "FFFFFFFF"}), "result=1\n");
    const int after =
        ShownLevel(painter, ScreenshotWhen(navigator, [&](const RgbImage& i) { return ShownLevel(painter, i) == level - 1; }));
    EXPECT_EQ(after, level - 1) << "the wider level's label after the zoom request";

    Exit(navigator);
}

} // namespace
