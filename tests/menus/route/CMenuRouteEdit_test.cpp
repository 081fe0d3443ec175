// Route edit over the built scene and the route control g_RP: the rows it writes, the move table
// by row and by the points that are set, deleting, restoring the points it was entered with
// (hidden course waypoints included), and the route search it starts.
#include "app/MenuTable.h"
#include "menus/base/ListOnStage.h"
#include "menus/route/CMenuRouteEdit.h"
#include "menus/settings/SettingsFixture.h"
#include "nav/CRouteSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_route_edit_test {

namespace {

constexpr const char16_t* kScene = u"MENU_ROUTE_EDIT";

class RouteEditTest : public SettingsMenuTest {
protected:
    RouteEditTest()
    {
        g_RP.ClearAll(0);
        g_RP.ClearStart();
        menu.SetOwner(m_owner.hwnd);
    }
    ~RouteEditTest() override
    {
        g_RP.ClearAll(0);
        g_RP.ClearStart();
    }
    // Sets the points named by the letters: S start, G goal, 1..5 waypoints (named "W1" ...).
    static void Arrange(const std::string& points)
    {
        LONG x = 45700000;
        for (char c : points) {
            const LonLat p{x += 1000, 13510000};
            if (c == 'S') {
                g_RP.SetStartPos(&p, 1);
                u16cpy(g_RP.GetStart()->szName, 50, u"S");
            } else if (c == 'G') {
                g_RP.SetGoalPos(&p, 0, 0);
                u16cpy(g_RP.GetGoal()->szName, 50, u"G");
            } else {
                g_RP.AddWaypointPos(&p, 0, 0, 0);
                const std::u16string name = u"W" + std::u16string(1, static_cast<char16_t>(c));
                u16cpy(g_RP.GetWaypoint(g_RP.m_nWaypointCount - 1)->szName, 50, name.c_str());
            }
        }
    }
    // The rows' texts, as "S|W1|-|-|-|-|G" with "-" for a row that is not set.
    std::string Rows()
    {
        std::string out;
        for (int row = 0; row < CMenuRouteEdit::kRows; ++row) {
            const RoutePoint* p = menu.RowPoint(row);
            out += (row ? "|" : "") + (p ? Utf16ToUtf8(CMenuRouteEdit::RowText(row, p)) : std::string("-"));
        }
        return out;
    }
    std::u16string StageRow(int row) const
    {
        char16_t text[64] = {};
        g_MugStage.GetObjectText(kScene, CMenuRouteEdit::kListGroup, row * 4, text, 64);
        return text;
    }

    CMenuRouteEdit menu;
};

TEST_F(RouteEditTest, MovesFollowTheTableOfRowsAndSetPoints)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        const char* points;
        int row, cell;
        const char* rows; // after the move
    };
    const Case cases[] = {
        {"SG", 0, 15, "G|-|-|-|-|-|S"},       // start down without waypoints: the goal
        {"SG", 0, 14, "G|-|-|-|-|-|S"},       // start up with a goal
        {"S", 0, 14, "S|-|-|-|-|-|-"},        // start up without a goal: nothing
        {"S", 0, 15, "-|-|-|-|-|-|S"},        // start down with nothing: the goal takes it
        {"S12G", 0, 15, "W1|S|W2|-|-|-|G"},   // start down: waypoint 1
        {"S12G", 1, 14, "W1|S|W2|-|-|-|G"},   // waypoint 1 up: the start
        {"S12G", 2, 14, "S|W2|W1|-|-|-|G"},   // waypoint 2 up: waypoint 1
        {"S12G", 1, 15, "S|W2|W1|-|-|-|G"},   // waypoint 1 down: waypoint 2
        {"S12G", 2, 15, "S|W1|G|-|-|-|W2"},   // the last waypoint down: the goal
        {"S12345G", 5, 15, "S|W1|W2|W3|W4|G|W5"}, // waypoint 5 down: the goal
        {"S12G", 6, 14, "S|W1|G|-|-|-|W2"},   // goal up: the last waypoint
        {"SG", 6, 14, "G|-|-|-|-|-|S"},       // goal up without waypoints: the start
        {"SG", 6, 15, "G|-|-|-|-|-|S"},       // goal down with a start
        {"1G", 6, 15, "-|W1|-|-|-|-|G"},      // goal down without a start: nothing
        {"S1G", 3, 15, "S|W1|-|-|-|-|G"},     // a row that is not set: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.points) + " row " + std::to_string(c.row) + " cell " + std::to_string(c.cell));
        g_RP.ClearAll(0);
        g_RP.ClearStart();
        Arrange(c.points);
        menu.Enter(0);
        menu.WidgetEvent(c.row, c.cell, CMenuRouteEdit::kListGroup);
        EXPECT_EQ(Rows(), c.rows);
        menu.Leave();
    }
}

TEST_F(RouteEditTest, RowsShowNamesOrTheirKindAndUnsetRowsAskForAPoint)
{
    ASSERT_TRUE(m_stageOk);
    Arrange("S1G");
    // A waypoint set by position carries its district's address: without either it shows its kind.
    EXPECT_NE(g_RP.GetWaypoint(0)->szAddr[0], 0);
    g_RP.GetWaypoint(0)->szName[0] = 0;
    g_RP.GetWaypoint(0)->szAddr[0] = 0;
    g_RP.GetGoal()->szName[0] = 0;
    u16cpy(g_RP.GetGoal()->szAddr, 50, u"효창동 1");
    menu.Enter(0);
    EXPECT_EQ(StageRow(0), u"S");
    EXPECT_EQ(StageRow(1), u"경유지");
    EXPECT_EQ(StageRow(2), CMenuRouteEdit::kUnset);
    EXPECT_EQ(StageRow(6), u"효창동 1");
    menu.Leave();
    g_RP.GetGoal()->szAddr[0] = 0;
    menu.Enter(0);
    EXPECT_EQ(StageRow(6), u"목적지");
    menu.Leave();
}

// Restore brings back the entry's points after moves, deletions and additions, in their order
// and with their names; a nameless waypoint (shown by its district's address) keeps its highway
// answer and hidden flag.
TEST_F(RouteEditTest, RestoreBringsBackTheEntrysPoints)
{
    ASSERT_TRUE(m_stageOk);
    Arrange("S12G");
    // A course's hidden waypoint without a name.
    const LonLat hidden{45710000, 13511000};
    g_RP.AddWaypointPos(&hidden, 0, 1, 1);
    menu.Enter(0);
    EXPECT_EQ(Rows(), "S|W1|W2|행정계|-|-|G");
    EXPECT_EQ(StageRow(3), CMenuRouteEdit::kUnset) << "a hidden waypoint has no row of its own";
    menu.WidgetEvent(0, 15, CMenuRouteEdit::kListGroup);
    menu.WidgetEvent(1, 2, CMenuRouteEdit::kListGroup); // delete the first waypoint (now the start)
    menu.WidgetEvent(6, 14, CMenuRouteEdit::kListGroup);
    m_frame.m_ptMapCursor = POINT{45720000, 13512000};
    menu.WidgetEvent(0, 0, 1); // add at the map cursor
    ASSERT_NE(Rows(), "S|W1|W2|행정계|-|-|G");
    menu.WidgetEvent(1, 0, 1); // restore
    EXPECT_EQ(Rows(), "S|W1|W2|행정계|-|-|G");
    EXPECT_EQ(g_RP.m_nWaypointCount, 3);
    const RoutePoint* w = g_RP.GetWaypoint(2);
    EXPECT_EQ(w->markLon, hidden.lon);
    EXPECT_EQ(w->byHighway, 1);
    EXPECT_EQ(w->byAutomatic, 1);
    menu.Leave();
}

// The rows are a list bound to their group: the stage marks the focused row, on entry the start,
// after a deletion the row above, after an addition the new waypoint, after a restore the start
// again; leaving lets go of the list.
TEST_F(RouteEditTest, TheFocusedRowIsTheOneTheEditNames)
{
    using namespace listonstage;
    ASSERT_TRUE(m_stageOk);
    Arrange("S12G");
    menu.Enter(0);
    const int rows = CMenuRouteEdit::kListGroup;
    ASSERT_NE(BoundList(kScene, rows), nullptr);
    EXPECT_EQ(FocusedRow(kScene, rows), 0);
    EXPECT_EQ(RowText(kScene, rows, 2), "W2");
    menu.WidgetEvent(2, CMenuRouteEdit::CELL_DELETE, rows);
    EXPECT_EQ(RowText(kScene, rows, 2), "설정하여 주십시오");
    EXPECT_EQ(FocusedRow(kScene, rows), 1);
    menu.WidgetEvent(0, 0, CMenuRouteEdit::kButtonsGroup); // a waypoint at the map cursor
    EXPECT_EQ(FocusedRow(kScene, rows), 2);
    menu.WidgetEvent(1, 0, CMenuRouteEdit::kButtonsGroup); // restore
    EXPECT_EQ(RowText(kScene, rows, 2), "W2");
    EXPECT_EQ(FocusedRow(kScene, rows), 0);
    menu.m_nSelected = 6;
    menu.OnReturn(0);
    EXPECT_EQ(FocusedRow(kScene, rows), 6);
    menu.Leave();
    EXPECT_EQ(BoundList(kScene, rows), nullptr);
}

TEST_F(RouteEditTest, RouteSearchLeavesTheMenusAndAsksANewOrAnotherRoute)
{
    ASSERT_TRUE(m_stageOk);
    Arrange("SG");
    menu.Enter(0);
    Commands();
    menu.WidgetEvent(2, 0, 1);
    MSG msg;
    std::vector<std::pair<UINT, WPARAM>> posted;
    while (PeekMessage(&msg, m_owner.hwnd, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    for (const Received& r : m_owner.Log())
        if (r.message == WM_USER_COMMAND || r.message == WM_USER_ROUTE_SEARCH)
            posted.push_back({r.message, r.message == WM_USER_COMMAND ? r.wParam & 0xFFFF : r.wParam});
    const int state = m_frame.GetNaviState();
    const std::vector<std::pair<UINT, WPARAM>> expected = {{WM_USER_COMMAND, CMD_MENU_EXIT},
                                                            {WM_USER_ROUTE_SEARCH, state == -1 ? 100u : 101u}};
    EXPECT_EQ(posted, expected);
    menu.Leave();
}

} // namespace

} // namespace cmenu_route_edit_test
