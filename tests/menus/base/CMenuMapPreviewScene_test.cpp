// The map-preview panel over the built overlay scene, opened on the screens that list places beside
// it: the free area the live map fills is the whole ground right of the screen's list, below its
// title, and the panel's keys and buttons stand inside that area.
#include "menus/base/CMenuMapPreview.h"
#include "menus/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char16_t* kOverlay = u"MENU_COMMON_CONTROL";

// A screen with the preview, its list ground and the kind it opens the panel with. Group 0 object 0
// of each is the ground beside the list that the screen hides while the panel shows a place; the list
// side's ground is named by its group and object.
struct PreviewScreen {
    const char16_t* scene;
    int listGroup, listObject; // the ground of the list side
    int kind;
};

const PreviewScreen kPreviewScreens[] = {
    {u"MENU_SEARCH_AROUND", 1, 0, 0}, {u"MENU_SEARCH_CLASS", 9, 0, 1}, {u"MENU_SEARCH_THEME", 1, 0, 1},
    {u"MENU_SEARCH_UNITY", 8, 0, 0},  {u"MENU_SEARCH_ADDR", 9, 0, 1},  {u"MENU_SEARCH_ONROUTE", 1, 0, 0},
};

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

class MapPreviewSceneTest : public SettingsMenuTest {
protected:
    RECT Rect(const char16_t* scene, int group, int object)
    {
        RECT r{};
        EXPECT_TRUE(g_MugStage.GetObjectRect(scene, group, object, &r)) << group << ":" << object;
        return r;
    }
};

TEST_F(MapPreviewSceneTest, TheFreeAreaIsTheGroundRightOfEachList)
{
    ASSERT_TRUE(m_stageOk);
    for (const PreviewScreen& s : kPreviewScreens) {
        SCOPED_TRACE(std::string(s.scene, s.scene + std::char_traits<char16_t>::length(s.scene)).c_str());
        ASSERT_EQ(g_MugStage.ShowScene(s.scene), 1); // as the screen's Enter does
        const RECT ground = Rect(s.scene, 0, 0);
        const RECT list = Rect(s.scene, s.listGroup, s.listObject);
        CMenuMapPreview preview;
        preview.Show(s.scene, 0, s.kind);
        EXPECT_EQ(Text(preview.m_rcFree), Text(ground)) << "the map fills the ground beside the list";
        EXPECT_EQ(preview.m_rcFree.left, list.right) << "right of the list";
        EXPECT_EQ(preview.m_rcFree.top, list.top) << "level with the list";
        EXPECT_EQ(preview.m_rcFree.right, 800);
        EXPECT_EQ(preview.m_rcFree.bottom, 480);
        EXPECT_GE(preview.m_rcFree.bottom - preview.m_rcFree.top, 400) << "not a strip";
        preview.Hide();
    }
}

TEST_F(MapPreviewSceneTest, EveryKindFramesTheSameMapArea)
{
    ASSERT_TRUE(m_stageOk);
    const RECT first = Rect(kOverlay, CMenuMapPreview::kGroup, 4);
    for (int kind = 0; kind < 4; ++kind) {
        CMenuMapPreview preview;
        preview.Show(u"MENU_SEARCH_AROUND", 0, kind);
        EXPECT_EQ(Text(preview.m_rcFree), Text(first)) << "kind " << kind;
        // The frame takes no press: presses on the free area reach the map.
        MugObject* frame = g_MugStage.GetObject(kOverlay, CMenuMapPreview::kGroup, 4 + kind);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetBehavior(), 0) << "kind " << kind;
        preview.Hide();
    }
}

TEST_F(MapPreviewSceneTest, KeysAndButtonsOfEveryInfoModeStandInTheFreeArea)
{
    ASSERT_TRUE(m_stageOk);
    CMenuMapPreview preview;
    preview.Show(u"MENU_SEARCH_THEME", 0, 1);
    PlaceRecord place{};
    place.lon = 45700000;
    place.lat = 13510000;
    preview.m_Place = place;
    for (int mode = 0; mode <= 6; ++mode) {
        preview.SetInfoMode(mode);
        ASSERT_TRUE(preview.ShowInfo());
        for (int object = 10; object <= 22; ++object) {
            if (!g_MugStage.IsObjectVisible(kOverlay, CMenuMapPreview::kGroup, object))
                continue;
            EXPECT_TRUE(Inside(Rect(kOverlay, CMenuMapPreview::kGroup, object), preview.m_rcFree))
                << "mode " << mode << " object " << object;
        }
        // Shown buttons do not overlap one another.
        for (int a = 14; a <= 22; ++a)
            for (int b = a + 1; b <= 22; ++b) {
                if (!g_MugStage.IsObjectVisible(kOverlay, CMenuMapPreview::kGroup, a) ||
                    !g_MugStage.IsObjectVisible(kOverlay, CMenuMapPreview::kGroup, b))
                    continue;
                const RECT ra = Rect(kOverlay, CMenuMapPreview::kGroup, a);
                const RECT rb = Rect(kOverlay, CMenuMapPreview::kGroup, b);
                const bool apart = ra.right <= rb.left || rb.right <= ra.left || ra.bottom <= rb.top ||
                                   rb.bottom <= ra.top;
                EXPECT_TRUE(apart) << "mode " << mode << " objects " << a << " and " << b;
            }
    }
    preview.Hide();
}

} // namespace
