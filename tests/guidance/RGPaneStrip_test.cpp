// The pane's summary strip on a uniform map scene: the six strip objects laid out and hidden at a
// restart, the current and next lines written to objects O and O+1 of the list group with the
// spare objects hidden, the scroll moving both, and the ticks that do not count (pane not shown,
// list open, animation suspended).
#include "guidance/RGPaneViewer.h"

#include "app/CMainFrame.h"

#include "mapscreen/MapSceneFixture.h"
#include "support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const RECT kHomeA{0, 100, 300, 140};
const RECT kHomeB{0, 140, 300, 180};  // 40 px below: the scroll brings B to A

class StripTest : public ::testing::Test {
protected:
    StripTest()
    {
        g_Modules.LoadModules(MODULE_RG);
        g_MugStage.ShowScene(u"MapMenu");
        HighwayItem exit{};
        std::memcpy(exit.szName, u"한강로IC", 12);
        exit.byKind = 4;
        fakes.rg.highwayItems = {exit};
        pane.m_RGBlock[HighwayList::kCountAt] = 1;
        const std::u16string tag20 = u"강변북로고속도로";
        std::memcpy(pane.m_RGBlock + HighwayList::kTextAt, tag20.data(), tag20.size() * 2);
        pane.m_hw.Refresh(&fakes.rg, pane.m_RGBlock, true);  // lines 0 and 1
        pane.m_rcRows[0] = kHomeA;
        pane.m_rcRows[1] = kHomeB;
        pane.m_fnAnimationSuspended = [this] { return suspended; };
        pane.m_nPaneState = PANE_STATE_SHOWN;
    }
    ~StripTest() override { g_Modules.UnloadModules(MODULE_ALL); }

    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            pane.RefreshHighwayPanel();
    }

    ProfileSandbox sandbox;
    FakeEngineSet fakes{g_Modules};
    MapSceneOnStage scene{MapSceneSource::Uniform};
    RGPaneViewer pane;
    bool suspended = false;
};

TEST_F(StripTest, LinesAreWrittenToTheStripObjectsAndScrollUp)
{
    ASSERT_TRUE(scene.Loaded());
    pane.LayoutHighwayRows();
    EXPECT_EQ(pane.m_nHwListGroup, 1);
    EXPECT_EQ(pane.m_nHwListObject, 10);
    for (int o = 10; o <= 15; ++o) {
        EXPECT_FALSE(MapSceneOnStage::Visible(1, o)) << o;
        const RECT home = (o == 10 || o == 12 || o == 13) ? kHomeA : kHomeB;
        EXPECT_EQ(MapSceneOnStage::Rect(1, o).top, home.top) << o;
    }
    Ticks(1);
    EXPECT_EQ(MapSceneOnStage::Text(1, 10), u"강변북로고속도로");
    EXPECT_EQ(MapSceneOnStage::Text(1, 11), u"진출 : 한강로IC");
    EXPECT_TRUE(MapSceneOnStage::Visible(1, 10));
    EXPECT_TRUE(MapSceneOnStage::Visible(1, 11));
    for (int o = 12; o <= 15; ++o)
        EXPECT_FALSE(MapSceneOnStage::Visible(1, o)) << o;
    Ticks(40);  // tick 41: the first scroll step
    EXPECT_EQ(MapSceneOnStage::Rect(1, 10).top, kHomeA.top - 8);
    EXPECT_EQ(MapSceneOnStage::Rect(1, 11).top, kHomeB.top - 8);
    Ticks(5);  // tick 46: line 1 is current, the objects stay where the scroll left them
    EXPECT_EQ(pane.m_vms.m_nVmsLine, 1);
    EXPECT_EQ(MapSceneOnStage::Rect(1, 11).top, kHomeA.top);
    Ticks(1);
    EXPECT_EQ(MapSceneOnStage::Text(1, 10), u"진출 : 한강로IC");
    EXPECT_EQ(MapSceneOnStage::Text(1, 11), u"강변북로고속도로");
    EXPECT_EQ(MapSceneOnStage::Rect(1, 10).top, kHomeA.top);
    // Restarting the timer restarts at line 0.
    pane.LayoutHighwayRows();
    Ticks(1);
    EXPECT_EQ(MapSceneOnStage::Text(1, 10), u"강변북로고속도로");
}

TEST_F(StripTest, TicksThatDoNotCount)
{
    ASSERT_TRUE(scene.Loaded());
    pane.LayoutHighwayRows();
    const struct {
        const char* name;
        int state;
        int open;
        bool suspended;
    } kCases[] = {
        {"pane ready, not shown", PANE_STATE_READY, 0, false},
        {"list open", PANE_STATE_SHOWN, 1, false},
        {"animation suspended", PANE_STATE_SHOWN, 0, true},
    };
    for (const auto& c : kCases) {
        pane.m_nPaneState = c.state;
        pane.m_bHighwayListOpen = c.open;
        suspended = c.suspended;
        Ticks(3);
        EXPECT_EQ(pane.m_vms.m_nVmsTick, 0) << c.name;
        EXPECT_FALSE(MapSceneOnStage::Visible(1, 10)) << c.name;
    }
}

TEST_F(StripTest, TheLargeLayoutUsesItsOwnObjectsOnTheSameHomes)
{
    ASSERT_TRUE(scene.Loaded());
    pane.m_bLargeHighway = 1;
    pane.LayoutHighwayRows();
    EXPECT_EQ(pane.m_nHwListGroup, 2);
    EXPECT_EQ(pane.m_nHwListObject, 30);
    EXPECT_EQ(MapSceneOnStage::Rect(2, 33).top, kHomeA.top);
    EXPECT_EQ(MapSceneOnStage::Rect(2, 35).top, kHomeB.top);
    Ticks(1);
    EXPECT_EQ(MapSceneOnStage::Text(2, 30), u"강변북로고속도로");
    EXPECT_EQ(MapSceneOnStage::Text(2, 31), u"진출 : 한강로IC");
}

// Leaving the large layout draws the small list and puts the strip's line A back on its home,
// wherever the scroll had left it; the panel state of the highway list tells the main window that
// the pane lays out its list; showing the pane asks for the summary lines anew.
TEST_F(StripTest, LeavingTheLargeLayoutPutsLineAHomeAndThePanelTellsTheFrame)
{
    ASSERT_TRUE(scene.Loaded());
    CMainFrame frame;
    g_pFrame = &frame;
    pane.LayoutHighwayRows();
    g_MugStage.SetObjectRect(u"MapMenu", 1, 10, 0, 60, 300, 100); // scrolled up and away
    pane.m_bLargeHighway = 1;
    pane.ToggleHighwayListView();
    ASSERT_EQ(pane.m_bLargeHighway, 0);
    EXPECT_EQ(pane.m_nHwListGroup, 1);
    EXPECT_EQ(pane.m_nHwListObject, 10);
    EXPECT_EQ(MapSceneOnStage::Rect(1, 10).top, kHomeA.top);
    EXPECT_EQ(frame.m_bHighwayListLayout, 1u) << "panel state 1 sets the main window's layout flag";

    Ticks(1);
    pane.m_hw.UpdateSummary(&fakes.rg, pane.m_RGBlock, HighwayList::Clock{}, u"");
    ASSERT_FALSE(pane.m_hw.RefreshPending());
    pane.ShowPane();
    EXPECT_TRUE(pane.m_hw.RefreshPending()) << "showing the pane asks for the summary lines anew";
    g_pFrame = nullptr;
}

}  // namespace
