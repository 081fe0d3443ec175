// The traffic-summary popup (MapMenu group 26) on the scene the build compiles from ui/
// (basic6.mug): it opens by itself while the driver is guided, over whatever else the map shows, so
// it lies clear of the keys the driver may want then: the traffic-message popup's keys (회피 first),
// the shortcut bar's row with its ▦ opener, the turn panel's arrow and distance in either mode, the
// lane strip, the alert and event plates, the right column and the bottom bar. Its picture holds
// the traffic engine's summary picture whole.
#include "mapscreen/MapSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace traffic_summary_layout_test {

namespace {

using Scene = MapSceneOnStage;

bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

TEST(TrafficSummaryLayout, ThePopupLeavesTheKeysAndPanelsOfTheGuidedMapClear)
{
    Scene scene{MapSceneSource::Basic6};
    ASSERT_TRUE(scene.Loaded());
    g_MugStage.ShowScene(u"MapMenu");
    const RECT panel = Scene::Rect(26, 0), picture = Scene::Rect(26, 1), toggle = Scene::Rect(26, 2);
    ASSERT_GT(panel.right - panel.left, 1) << "the popup's panel has its place";
    EXPECT_TRUE(Inside(picture, panel)) << "the picture in the panel";
    EXPECT_TRUE(Inside(toggle, panel)) << "the switch in the panel";
    EXPECT_FALSE(Overlap(picture, toggle));

    const struct {
        const char* what;
        int group, first, last;
    } clear[] = {
        {"the traffic-message popup's keys (닫기, 회피, 상세)", 19, 0, 2},
        {"the shortcut bar's ▦ and the keys beside it", 14, 34, 40},
        {"the shortcut bar's commands", 12, 0, 19},
        {"the turn panel", 11, 0, 0},
        {"the turn arrow and its distance in turn mode", 11, 18, 21},
        {"the lane strip", 4, 24, 24},
        {"the right column", 4, 0, 8},
        {"the camera, summary and turn-list buttons", 4, 41, 43},
        {"the alert and traffic-event plates", 0, 10, 22},
        {"the bottom bar", 9, 0, 0},
    };
    for (const auto& c : clear)
        for (int o = c.first; o <= c.last; ++o) {
            const RECT r = Scene::Rect(c.group, o);
            if (r.right - r.left <= 1 && r.bottom - r.top <= 1)
                continue; // a placeholder without a place
            EXPECT_FALSE(Overlap(panel, r)) << c.what << " (" << c.group << ":" << o << " at " << r.left << ","
                                            << r.top << "-" << r.right << "," << r.bottom << ")";
        }
}

// The traffic-event plate (0:19-22: the kind's card, its distance and unit, the label at the event)
// lies clear of the guided map's keys above it, the camera, summary and turn-list buttons (4:41-43):
// no corner of the card under a key. (The "공사 240 m" card once lay with its corner under 📄.)
TEST(TrafficSummaryLayout, TheTrafficEventPlateLiesClearOfTheKeysAboveIt)
{
    Scene scene{MapSceneSource::Basic6};
    ASSERT_TRUE(scene.Loaded());
    g_MugStage.ShowScene(u"MapMenu");
    for (int plate = 19; plate <= 22; ++plate) {
        const RECT p = Scene::Rect(0, plate);
        ASSERT_GT(p.right - p.left, 1) << plate;
        for (int key = 41; key <= 43; ++key) {
            const RECT k = Scene::Rect(4, key);
            EXPECT_FALSE(Overlap(p, k)) << "0:" << plate << " at " << p.left << "," << p.top << "-" << p.right << ","
                                        << p.bottom << " under 4:" << key;
        }
    }
}

} // namespace

} // namespace traffic_summary_layout_test
