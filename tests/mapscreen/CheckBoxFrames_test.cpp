// Every check box of the built screens, day and night, shows what is ticked: frame 0 (an unticked
// box) and frame 2 (the box disabled, as a slot without an entry shows it) an empty box; frame 1
// (the frame a screen sets on a ticked box) and frame 3 (a box the stage shows checked) a ticked
// one. The check boxes are the scenes' image objects named as such ("…check…"), whichever picture
// they show; a tick is the icon's colour over the middle of the box, where an empty box shows its
// face.
#include "support/MugFrameFaces.h"
#include "mug/MugScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace check_box_frames_test {

namespace {

// One frame of a picture: the share of the middle fifth (each way) whose colour lies far from the
// frame's commonest colour (its face), and the frame's pixels to tell frames apart.
struct FrameLook {
    double middleMarked = 0;
    std::vector<COLORREF> pixels;
};

bool Far(COLORREF a, COLORREF b)
{
    return std::abs(int(GetRValue(a)) - int(GetRValue(b))) + std::abs(int(GetGValue(a)) - int(GetGValue(b))) +
               std::abs(int(GetBValue(a)) - int(GetBValue(b))) >
           96;
}

// The frames of the object's own picture as the built file holds them; empty without one.
std::vector<FrameLook> Frames(mFile* file, const MugStage& stage, MugImageObject* o)
{
    std::vector<FrameLook> looks;
    if (o->GetDataSize() == 0)
        return looks;
    HBITMAP bitmap = MugBmp::Load(file, stage.GetObjectImageBase() + o->GetDataOffset(), o->GetDataSize());
    BITMAP bm{};
    if (!bitmap || !GetObject(bitmap, sizeof bm, &bm)) {
        if (bitmap)
            DeleteObject(bitmap);
        return looks;
    }
    const int frames = std::max<int>(1, o->GetFrameCount());
    const int w = o->GetFrameWidth() ? o->GetFrameWidth() : bm.bmWidth / frames;
    const int h = std::abs(bm.bmHeight);
    const std::vector<COLORREF> faces = MugFrameFaces(file, stage, o);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int f = 0; f < frames && f < static_cast<int>(faces.size()); ++f) {
        FrameLook look;
        int marked = 0, middle = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const COLORREF c = GetPixel(dc, f * w + x, y);
                look.pixels.push_back(c);
                if (x >= 2 * w / 5 && x < 3 * w / 5 && y >= 2 * h / 5 && y < 3 * h / 5) {
                    ++middle;
                    marked += Far(c, faces[static_cast<std::size_t>(f)]) ? 1 : 0;
                }
            }
        look.middleMarked = middle ? double(marked) / middle : 0;
        looks.push_back(std::move(look));
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return looks;
}

using CheckBoxFrames = BuiltMugTest;

TEST_P(CheckBoxFrames, AnEmptyBoxUntilTickedAndATickOnceTicked)
{
    // A tick covers a good part of the box's middle; an empty box leaves it bare.
    constexpr double kTicked = 0.25, kEmpty = 0.02;
    std::vector<std::string> seen;
    for (int i = 0; i < m_stage.GetSceneCount(); ++i) {
        const std::u16string scene = m_stage.GetSceneAt(i)->m_szName;
        ASSERT_EQ(m_stage.ShowScene(scene.c_str()), 1);
        for (int g = 0; g < MUG_MAX_GROUPS; ++g) {
            if (!m_stage.GetGroup(scene.c_str(), g))
                continue;
            for (int obj = 0; obj < m_stage.GetObjectCount(scene.c_str(), g); ++obj) {
                auto* o = dynamic_cast<MugImageObject*>(m_stage.GetObject(scene.c_str(), g, obj));
                if (!o || std::u16string(o->GetName()).find(u"check") == std::u16string::npos)
                    continue;
                const std::string at = Utf16ToUtf8(scene.c_str()) + " " + std::to_string(g) + ":" +
                                       std::to_string(obj) + " " + Utf16ToUtf8(o->GetName());
                seen.push_back(at);
                const std::vector<FrameLook> frames = Frames(m_file, m_stage, o);
                ASSERT_EQ(frames.size(), 4u) << at;
                EXPECT_LT(frames[0].middleMarked, kEmpty) << at << ": frame 0, unticked, shows a tick";
                EXPECT_LT(frames[2].middleMarked, kEmpty) << at << ": frame 2, disabled, shows a tick";
                EXPECT_GT(frames[1].middleMarked, kTicked) << at << ": frame 1, ticked, shows none";
                EXPECT_GT(frames[3].middleMarked, kTicked) << at << ": frame 3, checked, shows none";
                EXPECT_NE(frames[0].pixels, frames[1].pixels) << at << ": ticked and unticked alike";
            }
        }
    }
    // The screens with check boxes: the photo grid, MyBox, the recent searches, the saved routes
    // and the route summary's sections.
    for (const char* screen :
         {"MENU_DIDAZAZ ", "MENU_TPEG_POI ", "MENU_SEARCH_RECENT ", "MENU_MAN_ROUTE ", "MENU_ROUTE_SUMMARY "})
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const std::string& s) { return s.rfind(screen, 0) == 0; }))
            << screen << "has no check box";
}

INSTANTIATE_TEST_SUITE_P(DayAndNight, CheckBoxFrames, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "night" : "day"; });

} // namespace

} // namespace check_box_frames_test
