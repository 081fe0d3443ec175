// Every frame the program shows on a scene object lies in the object's picture, in the built day
// file and the night one: the image indexes the code sets (its frame functions walked over their
// inputs where it has them), with every state offset the object adds to them (pressed, disabled,
// selected), and every object's own start frame with its state offsets. A frame beyond the
// picture draws nothing: the key or mark is simply gone from the screen.
#include "app/CMainFrame.h"
#include "guidance/HighwayList.h"
#include "support/MugFrameFaces.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace scene_frames_test {

namespace {

// What the code sets: on objects first..last of a group, the frames listed, on the object's own
// picture or on the resource strip it gives the object first.
struct FrameSetting {
    const char16_t* scene;
    int group, first, last;
    std::vector<int> frames;
    const char* where;
    const char16_t* resource = nullptr;
};

std::string Text(const std::set<int>& frames)
{
    std::string out;
    for (int f : frames)
        out += (out.empty() ? "" : ", ") + std::to_string(f);
    return out;
}

std::vector<int> Range(int first, int last)
{
    std::vector<int> v;
    for (int f = first; f <= last; ++f)
        v.push_back(f);
    return v;
}

std::vector<int> CompassFrames()
{
    std::vector<int> v{0, 32};
    for (int a = 0; a < 360; ++a)
        v.push_back(CMainFrame::CompassFrame(a));
    return v;
}

// The GPS key over every level the program gives it (0-6: 5 no fix, 6 no receiver) and its
// dead-reckoning status.
std::vector<int> GpsKeyFrames()
{
    std::vector<int> v;
    for (int level = 0; level <= 6; ++level)
        for (bool statusIcon : {false, true})
            for (bool deadReckoning : {false, true})
                v.push_back(CMainFrame::GpsIconFrame(level, statusIcon, deadReckoning));
    return v;
}

std::vector<int> MarkerFrames()
{
    std::vector<int> v;
    for (int kind = 0; kind <= 4; ++kind)
        for (DWORD code : {0u, 50301u, 50307u, 50322u, 50340u, 30301u, 40101u, 40103u, 40301u, 40603u, 40614u,
                           40707u, 12345u})
            v.push_back(CMainFrame::MarkerIconFrame(kind, code));
    return v;
}

std::vector<int> HighwayIconFrames(int times)
{
    std::vector<int> v;
    for (int kind = 0; kind < 256; ++kind)
        v.push_back(HighwayList::IconFrame(static_cast<BYTE>(kind)) * times);
    return v;
}

std::vector<int> CongestionFrames()
{
    std::vector<int> v{0};
    for (int road = 0; road < 256; road += 1)
        for (int speed = 0; speed < 256; speed += 5)
            v.push_back(HighwayList::CongestionFrame(static_cast<BYTE>(road), static_cast<BYTE>(speed)));
    return v;
}

std::vector<int> MapLevelLabels()
{
    std::vector<int> v;
    for (int level = 1; level <= 10; ++level)
        v.push_back(10 - level);
    return v;
}

const std::vector<FrameSetting>& Settings()
{
    static const std::vector<FrameSetting> settings = {
        // The map screen.
        {u"MapMenu", 4, 4, 4, GpsKeyFrames(), "GPS key: its level, or its dead-reckoning status"},
        {u"MapMenu", 4, 1, 1, CompassFrames(), "compass of the view key: the map's angle, 32 north up"},
        {u"MapMenu", 4, 12, 12, {2}, "function key's picture caption"},
        {u"MapMenu", 0, 33, 33, MapLevelLabels(), "scale label: 10 - the map level"},
        {u"MapMenu", 7, 34, 34, MapLevelLabels(), "whole-route view's scale label: 10 - the map level"},
        {u"MapMenu", 0, 1, 1, MarkerFrames(), "search marker icon"},
        {u"MapMenu", 0, 3, 3, Range(0, 29), "user point stamps: the point's icon, 19 from icon 30 on"},
        {u"MapMenu", 0, 4, 4, {0, 1, 2, 3}, "user point flags, stepped"},
        {u"MapMenu", 0, 23, 23, {0, 1, 2, 3}, "traffic message marks"},
        {u"MapMenu", 7, 2, 2, {0, 1, 2}, "chosen route's mark"},
        {u"MapMenu", 9, 10, 11, {0, 1}, "bottom bar's place and target marks"},
        {u"MapMenu", 9, 12, 12, {0, 1, 2}, "bottom bar's time mark"},
        {u"MapMenu", 9, 13, 13, {0, 1}, "arrival's AM/PM"},
        {u"MapMenu", 10, 3, 3, {0, 3}, "simulation pause"},
        {u"MapMenu", 10, 7, 7, {0, 2}, "simulation repeat option"},
        {u"MapMenu", 14, 14, 14, {0, 2}, "shortcut bar's mode key"},
        {u"MapMenu", 14, 17, 17, {0, 12}, "shortcut panel's traffic tab, 12 in traffic mode 1"},
        {u"MapMenu", 14, 39, 39, {0, 3}, "quick toggle: guidance mode"},
        {u"MapMenu", 14, 40, 40, {6, 9}, "quick toggle: turn list"},
        {u"MapMenu", 16, 2, 2, {0, 2}, "mini-map's racing key", u"btn_racing_mini"},
        {u"MapMenu", 17, 1, 4, Range(0, 9), "clock: month and day digits"},
        {u"MapMenu", 17, 5, 5, Range(0, 6), "clock: weekday"},
        {u"MapMenu", 17, 6, 6, {0, 1}, "clock: AM/PM"},
        {u"MapMenu", 17, 7, 8, Range(0, 9), "clock: hour digits"},
        {u"MapMenu", 17, 9, 9, {0}, "clock: separator"},
        {u"MapMenu", 17, 10, 11, Range(0, 9), "clock: minute digits"},
        {u"MapMenu", 18, 21, 24, Range(0, 7), "fuel popup's brand marks, 2j or 2j + 1"},
        {u"MapMenu", 18, 25, 25, Range(0, 4), "fuel popup's price rows: the fuel"},
        {u"MapMenu", 18, 28, 28, Range(0, 4), "fuel popup's price rows: the fuel"},
        {u"MapMenu", 18, 31, 31, Range(0, 4), "fuel popup's price rows: the fuel"},
        {u"MapMenu", 18, 34, 34, Range(0, 4), "fuel popup's price rows: the fuel"},
        {u"MapMenu", 18, 37, 37, Range(0, 4), "fuel popup's price rows: the fuel"},
        {u"MapMenu", 21, 10, 10, {0, 2}, "traffic calendar's AM/PM"},
        {u"MapMenu", 24, 6, 6, {0, 3}, "ticker source"},
        {u"MapMenu", 24, 7, 7, {0, 2, 4}, "ticker style"},
        {u"MapMenu", 27, 1, 1, Range(0, 4), "driving information: waypoint count - 1"},
        {u"MapMenu", 27, 22, 25, Range(0, 9), "driving information: odometer digits"},
        // The guidance panes over the map.
        {u"MapMenu", 1, 17, 18, {0, 3}, "highway pane's view and rest keys"},
        {u"MapMenu", 2, 37, 37, {0}, "highway pane's small key"},
        {u"MapMenu", 1, 28, 30, Range(3, 15), "rest area facilities (row 1)"},
        {u"MapMenu", 1, 36, 38, Range(3, 15), "rest area facilities (row 2)"},
        {u"MapMenu", 1, 44, 46, Range(3, 15), "rest area facilities (row 3)"},
        {u"MapMenu", 1, 52, 54, Range(3, 15), "rest area facilities (row 4)"},
        {u"MapMenu", 1, 68, 72, HighwayIconFrames(1), "small list's item icons"},
        {u"MapMenu", 2, 8, 8, HighwayIconFrames(1), "rows beside the large list: icons"},
        {u"MapMenu", 2, 11, 11, HighwayIconFrames(1), "rows beside the large list: icons"},
        {u"MapMenu", 2, 14, 14, HighwayIconFrames(1), "rows beside the large list: icons"},
        {u"MapMenu", 2, 17, 17, HighwayIconFrames(1), "rows beside the large list: icons"},
        {u"MapMenu", 1, 63, 67, CongestionFrames(), "small list's section colours"},
        {u"MapMenu", 2, 2, 6, CongestionFrames(), "rows beside the large list: section colours"},
        {u"MapMenu", 2, 39, 39, CongestionFrames(), "large list's section colour"},
        {u"MapMenu", 2, 43, 47, CongestionFrames(), "large list's section colours"},
        {u"MapMenu", 2, 51, 51, HighwayIconFrames(2), "large list's page icons"},
        {u"MapMenu", 2, 55, 55, HighwayIconFrames(2), "large list's page icons"},
        {u"MapMenu", 2, 59, 59, HighwayIconFrames(2), "large list's page icons"},
        {u"MapMenu", 2, 63, 63, HighwayIconFrames(2), "large list's page icons"},
        {u"MapMenu", 2, 84, 84, {2}, "large list's pass mark"},
        {u"MapMenu", 2, 87, 87, HighwayIconFrames(1), "large list's final item"},
        {u"MapMenu", 11, 2, 2, Range(0, 22), "turn panel's small turn icon", u"rg_image_s_0"},
        {u"MapMenu", 11, 3, 3, Range(0, 32), "turn panel's small turn icon", u"rg_image_s_1"},
        {u"MapMenu", 11, 10, 10, Range(0, 22), "turn panel's second turn icon", u"rg_image_s_0"},
        {u"MapMenu", 11, 11, 11, Range(0, 32), "turn panel's second turn icon", u"rg_image_s_1"},
        // The menus.
        {u"MENU_COMMON_CONTROL", 0, 4, 4, {0, 3}, "detail page's audio key"},
        {u"MENU_COMMON_CONTROL", 4, 2, 4, {0, 2, 4, 6}, "message box keys: (type - 1) x 2"},
        {u"MENU_ROUTE_SUMMARY", 1, 3, 3, {0, 3}, "show every section"},
        {u"MENU_MAN_ROUTE", 0, 2, 2, {0, 3}, "select all"},
        {u"MENU_SEARCH_ADDR", 1, 22, 22, {0, 3}, "address scheme"},
        {u"MENU_SEARCH_ADDR", 12, 2, 2, {0, 3}, "address scheme"},
        {u"MENU_SEARCH_UNITY", 8, 2, 2, {0, 3}, "keyword search's alternative key"},
        {u"MENU_SEARCH_RECENT", 2, 1, 1, Range(0, 7), "recent searches: the kind's mark"},
        {u"MENU_ROUTE_SUMMARY", 2, 1, 2, Range(0, 13), "section rows: the kind's icon, 13 the minor-road mark"},
        {u"MENU_ROUTE_SUMMARY", 2, 6, 7, Range(0, 13), "section rows: the kind's icon, 13 the minor-road mark"},
        {u"MENU_ROUTE_SUMMARY", 2, 11, 12, Range(0, 13), "section rows: the kind's icon, 13 the minor-road mark"},
        {u"MENU_ROUTE_SUMMARY", 2, 16, 17, Range(0, 13), "section rows: the kind's icon, 13 the minor-road mark"},
        {u"MENU_ROUTE_SUMMARY", 2, 21, 22, Range(0, 13), "section rows: the kind's icon, 13 the minor-road mark"},
        {u"MENU_DIDAZAZ", 0, 1, 8, {0, 1}, "photo slots"},
        {u"MENU_DIDAZAZ", 0, 17, 24, {0, 1}, "photo check boxes"},
        {u"MENU_TPEG_SUM", 4, 10, 10, {0, 2}, "traffic summary's AM/PM"},
        {u"MENU_TPEG_SUM", 5, 1, 1, {0, 3, 6}, "traffic summary's favourite key: state x 3"},
    };
    return settings;
}

class SceneFrames : public BuiltMugTest {
protected:
    // The frames the picture holds: its pixels' width by the frame width.
    int PictureFrames(MugImageObject* o, const MugResource* strip)
    {
        const DWORD at = strip ? m_stage.GetResourceDataBase() + strip->dataOffset
                               : m_stage.GetObjectImageBase() + o->GetDataOffset();
        const DWORD size = strip ? strip->dataSize : o->GetDataSize();
        int width = 0, height = 0;
        if (size == 0 || !MugBmp::PictureSize(m_file, at, size, &width, &height))
            return 0;
        const int frames = strip ? std::max<int>(1, strip->frameCount) : std::max<int>(1, o->GetFrameCount());
        const int fw = strip ? width / frames : (o->GetFrameWidth() ? o->GetFrameWidth() : width / frames);
        return fw > 0 ? width / fw : 0;
    }
    // The frames the object can draw while f is its index: f, and f plus the offset of each state
    // asked for (1 pressed, 2 disabled, 3 selected) that the object has.
    static std::vector<int> Drawn(MugImageObject* o, int f, std::initializer_list<int> states)
    {
        MugObjectInfo info{};
        o->GetInfo(&info);
        std::vector<int> v{f};
        for (int s : states)
            if (info.stateFrames[s] != 255)
                v.push_back(f + info.stateFrames[s]);
        return v;
    }

    static bool TakesPresses(MugObject* o)
    {
        const BYTE b = o->GetBehavior();
        return b != MUG_BEHAVIOR_DIGITS && b != MUG_BEHAVIOR_NO_HIT && b != MUG_BEHAVIOR_NO_HIT2;
    }

};

TEST_P(SceneFrames, EveryFrameTheCodeSetsIsInItsPicture)
{
    for (const FrameSetting& s : Settings()) {
        ASSERT_EQ(m_stage.ShowScene(s.scene), 1) << Utf16ToUtf8(s.scene);
        const MugResource* strip = s.resource ? m_stage.FindResource(s.resource) : nullptr;
        if (s.resource) {
            ASSERT_NE(strip, nullptr) << Utf16ToUtf8(s.resource);
        }
        for (int obj = s.first; obj <= s.last; ++obj) {
            const std::string at = Utf16ToUtf8(s.scene) + " " + std::to_string(s.group) + ":" + std::to_string(obj) +
                                   " (" + s.where + ")";
            MugObject* object = m_stage.GetObject(s.scene, s.group, obj);
            ASSERT_NE(object, nullptr) << at;
            // A button shows the resource's frame as it is; an image adds its states' offsets.
            auto* o = dynamic_cast<MugImageObject*>(object);
            ASSERT_TRUE(o || strip) << at;
            const int frames = PictureFrames(o, strip);
            std::set<int> missing;
            for (int f : s.frames)
                for (int drawn : o && TakesPresses(o) ? Drawn(o, f, {1}) : std::vector<int>{f})
                    if (drawn >= frames)
                        missing.insert(drawn);
            EXPECT_TRUE(missing.empty()) << at << ": " << frames << " frames, asked for " << Text(missing);
        }
    }
}

// The frame an object starts with, and that frame in each of its states, lie in its own picture.
TEST_P(SceneFrames, EveryObjectsOwnFramesAreInItsPicture)
{
    for (int i = 0; i < m_stage.GetSceneCount(); ++i) {
        const std::u16string name = m_stage.GetSceneAt(i)->m_szName;
        ASSERT_EQ(m_stage.ShowScene(name.c_str()), 1);
        for (int g = 0; g < MUG_MAX_GROUPS; ++g) {
            MugGroup* group = m_stage.GetGroup(name.c_str(), g);
            for (int obj = 0; group && obj < m_stage.GetObjectCount(name.c_str(), g); ++obj) {
                auto* o = dynamic_cast<MugImageObject*>(m_stage.GetObject(name.c_str(), g, obj));
                if (!o || o->GetDataSize() == 0)
                    continue;
                const int frames = PictureFrames(o, nullptr);
                for (int drawn : Drawn(o, o->GetImageIndex(), {1, 2, 3}))
                    EXPECT_LT(drawn, frames) << Utf16ToUtf8(name.c_str()) << " " << g << ":" << obj;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DayAndNight, SceneFrames, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "night" : "day"; });

} // namespace

} // namespace scene_frames_test
