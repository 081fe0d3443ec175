// The scroll arrow of a long-press scroll and the information objects (MapMenu 0:10..0:22) placed
// for the side of the split screen.
#include "app/CMainFrame.h"
#include "fakes/FakeEngineSet.h"
#include "mapscreen/OwnerDrawFixture.h"
#include "mug/MugObject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ScrollArrow, SectorLimits)
{
    const std::pair<int, int> cases[] = {{0, 0},   {21, 0},  {22, 1},  {66, 1},  {67, 2},  {111, 2}, {112, 3},
                                         {201, 4}, {202, 5}, {291, 6}, {292, 7}, {336, 7}, {337, 0}, {359, 0}};
    for (const auto& [degrees, sector] : cases)
        EXPECT_EQ(CMainFrame::ScrollArrowSector(degrees), sector) << degrees;
}

class InfoLayoutTest : public ::testing::Test {
protected:
    InfoLayoutTest()
    {
        g_Modules.LoadModules(MODULE_DISP);
        fakes.disp.keepViews = true;
    }
    ~InfoLayoutTest() override { g_Modules.UnloadModules(MODULE_ALL); }
    RECT Rect(int object)
    {
        RECT rc{};
        g_MugStage.GetObjectRect(u"MapMenu", 0, object, &rc);
        return rc;
    }

    FakeEngineSet fakes{g_Modules};
    OwnerDrawStage stage;
    CMainFrame frame;
};

TEST_F(InfoLayoutTest, ArrowOfTheDirectionIsTheOnlyOneSelected)
{
    frame.ShowScrollArrow(90);
    fakes.disp.Script("IsAnimating", 1);
    frame.ShowScrollArrow(200);
    for (int o = 0; o < 16; ++o)
        EXPECT_EQ((g_MugStage.GetObject(u"MapMenu", 13, o)->GetFlags() & MUG_FLAG_SELECTED) != 0, o == 12) << o;
}

TEST_F(InfoLayoutTest, MapLeftMirrorsTheObjectsAndKeepsTheTable)
{
    // Home places as loaded: object o at x = 8 o, 40 wide.
    frame.m_nGuideSide = 1;
    frame.LayoutInfoObjects();
    EXPECT_EQ(Rect(10).left, 80);
    EXPECT_EQ(Rect(11).left, 88);
    EXPECT_EQ(Rect(12).left, 800 - (96 + 40));
    EXPECT_EQ(Rect(17).left, 80 + 50);
    EXPECT_EQ(Rect(18).left, 80 + 50);
    EXPECT_EQ(Rect(22).right - Rect(22).left, 40);
    // The table holds every object as placed, before 14, 15 and 20..22 follow 13 and 19.
    for (int i = 0; i < 13; ++i) {
        if (i == 4 || i == 5 || i >= 10)
            continue;
        const RECT r = Rect(10 + i);
        EXPECT_EQ(frame.m_rcInfoRight[i].left, r.left) << i;
        EXPECT_EQ(frame.m_rcInfoRight[i].right, r.right) << i;
    }
    EXPECT_EQ(frame.m_rcInfoRight[12].left, 800 - (176 + 40)) << "object 22 mirrored in the table";
    // A narrower view shifts them all by the difference, but never into the map buttons' column,
    // mirrored on the left (x 8-64, kept 4 px clear): object 10 (at 80) stops at 68 and the others
    // keep their distance to it.
    frame.m_bTurnPanelHomeKept = 1;
    fakes.disp.views[0] = RECT{0, 0, 790, 480};
    frame.LayoutInfoObjects();
    EXPECT_EQ(Rect(10).left, 80 - 10);
    EXPECT_EQ(Rect(12).left, 800 - (96 + 40) - 10);
    fakes.disp.views[0] = RECT{0, 0, 600, 480};
    frame.LayoutInfoObjects();
    EXPECT_EQ(Rect(10).left, 68);
    EXPECT_EQ(Rect(12).left, 800 - (96 + 40) - 12);
    for (int o = 10; o <= 22; ++o)
        EXPECT_GE(Rect(o).left, 68) << o;
    frame.m_nGuideSide = 0;
    fakes.disp.views[0] = RECT{200, 0, 800, 480};
    frame.LayoutInfoObjects();
    EXPECT_EQ(Rect(12).left, 96 + 200);
    EXPECT_EQ(Rect(10).left, 80 + 200);
    // A wide pane on the left: the objects follow the map's left edge only until the rightmost
    // (ending at 216 at home) meets the map buttons' column (x 736, kept 4 px clear).
    fakes.disp.views[0] = RECT{600, 0, 800, 480};
    frame.LayoutInfoObjects();
    EXPECT_EQ(Rect(10).left, 80 + 516);
    LONG right = 0;
    for (int o = 10; o <= 22; ++o)
        right = std::max(right, Rect(o).right);
    EXPECT_LE(right, 732);
}

} // namespace
