// Route edit over the built scene and the route control g_RP: the rows it writes, the move table
// by row and by the points that are set, deleting, restoring the points it was entered with
// (hidden course waypoints included), and the route search it starts.
#include "app/MenuTable.h"
#include "mapscreen/StageCallbacks.h"
#include "modules/CModules.h"
#include "menus/base/ListOnStage.h"
#include "menus/base/StageShot.h"
#include "menus/route/CMenuRouteEdit.h"
#include "menus/settings/SettingsFixture.h"
#include "nav/CRouteSearch.h"
#include "support/LabelPainter.h"
#include "support/TempDir.h"
#include "window/RgbImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_route_edit_test {

namespace {

constexpr const char16_t* kScene = u"MENU_ROUTE_EDIT";

// The drawing engine handed to the module manager, through which the menus write their texts.
IGraphics* g_drawEngine = nullptr;
ModuleIfPair* LoadDrawEngine(const char16_t* path)
{
    return g_drawEngine && Utf16ToUtf8(path).find("MGDIU") != std::string::npos ? new ModuleIfPair{g_drawEngine, nullptr}
                                                                                 : nullptr;
}
void ReleaseDrawEngine(ModuleIfPair* pair) { delete pair; }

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
        return Utf8ToUtf16(listonstage::RowText(kScene, CMenuRouteEdit::kListGroup, row));
    }

    // How many times the command went to the owner since the last look.
    int Count(int command)
    {
        int n = 0;
        for (const Posted& p : Commands())
            n += p.first == command ? 1 : 0;
        return n;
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
    EXPECT_EQ(Rows(), "S|W1|W2|-|-|-|G");
    EXPECT_EQ(StageRow(3), CMenuRouteEdit::kUnset) << "a hidden waypoint has no row of its own";
    menu.WidgetEvent(0, 15, CMenuRouteEdit::kListGroup);
    menu.WidgetEvent(1, 2, CMenuRouteEdit::kListGroup); // delete the first waypoint (now the start)
    menu.WidgetEvent(6, 14, CMenuRouteEdit::kListGroup);
    m_frame.m_ptMapCursor = POINT{45720000, 13512000};
    menu.WidgetEvent(0, 0, 1); // add at the map cursor
    ASSERT_NE(Rows(), "S|W1|W2|-|-|-|G");
    menu.WidgetEvent(1, 0, 1); // restore
    EXPECT_EQ(Rows(), "S|W1|W2|-|-|-|G");
    EXPECT_EQ(g_RP.m_nWaypointCount, 3);
    const RoutePoint* w = g_RP.GetWaypoint(2);
    EXPECT_EQ(w->markLon, hidden.lon);
    EXPECT_EQ(w->byHighway, 1);
    EXPECT_EQ(w->byAutomatic, 1);
    menu.Leave();
}

// A tap on a row that asks for a point does nothing but redraw, whatever part of the row was pressed:
// a row without a point and a drive course's hidden waypoint alike keep the selection, the preview,
// the focus and the points.
TEST_F(RouteEditTest, ARowAskingForAPointAnswersNoTap)
{
    using namespace listonstage;
    ASSERT_TRUE(m_stageOk);
    const LonLat hidden{45710000, 13511000};
    const int rows = CMenuRouteEdit::kListGroup;
    for (int row : {2, 3}) {
        for (int cell : {0, int{CMenuRouteEdit::CELL_DELETE}, int{CMenuRouteEdit::CELL_UP}, int{CMenuRouteEdit::CELL_DOWN}}) {
            SCOPED_TRACE("row " + std::to_string(row) + " cell " + std::to_string(cell));
            g_RP.ClearAll(0);
            g_RP.ClearStart();
            Arrange("S1G");
            g_RP.AddWaypointPos(&hidden, 0, 0, 1); // row 2
            menu.Enter(0);
            ASSERT_EQ(StageRow(row), CMenuRouteEdit::kUnset);
            const PlaceRecord shown = menu.m_MapPreview.m_Place;
            Commands();
            menu.WidgetEvent(row, cell, rows);
            EXPECT_EQ(menu.m_nSelected, 0);
            EXPECT_EQ(FocusedRow(kScene, rows), 0);
            EXPECT_EQ(menu.m_MapPreview.m_Place.lon, shown.lon);
            EXPECT_EQ(menu.m_MapPreview.m_Place.lat, shown.lat);
            EXPECT_EQ(Count(CMD_PREVIEW_PLACE), 0) << "nothing previewed";
            EXPECT_EQ(g_RP.m_nWaypointCount, 2);
            EXPECT_EQ(g_RP.GetWaypoint(1)->markLon, hidden.lon);
            EXPECT_EQ(Rows(), "S|W1|-|-|-|-|G");
            menu.Leave();
        }
    }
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

// Each row shows the mark of its kind left of its text: the start, a waypoint that is set, one
// that is not, the goal. Read from the stage (the mark object's frame and where the row's text
// begins) and from the screen the stage draws with the real drawing engine: the marks' discs,
// the grey mark of a waypoint that is not set, the dark texts right of the marks.
TEST_F(RouteEditTest, RowsShowTheMarkOfTheirKind)
{
    ASSERT_TRUE(m_stageOk);
    LabelPainter painter;
    ASSERT_TRUE(painter.ok());
    // The stage again, drawing with the engine, its owner draw reaching this menu; let go of
    // both whatever the test ends with.
    struct Restore {
        RecordingFrame& frame;
        ~Restore()
        {
            frame.m_pCurMenu = nullptr;
            g_MugStage.ReleaseAll();
            g_MugStage.m_pfnOwnerDraw = nullptr;
            g_MugStage.m_pfnPress = g_MugStage.m_pfnClick = g_MugStage.m_pfnSound = nullptr;
            g_MugStage.m_pfnObjectEvent = nullptr;
            g_MugStage.m_pfnDragMove = nullptr;
            g_MugStage.m_pfnDragEnd = nullptr;
            g_MugStage.m_pfnMapDraw = nullptr;
            MugStage::SetDrawInterface(nullptr);
            g_Modules.UnloadModules(MODULE_ALL);
            g_Modules.SetLibraryFunctions(nullptr, nullptr);
            g_drawEngine = nullptr;
        }
    } restore{m_frame};
    g_drawEngine = painter.engine();
    g_Modules.SetLibraryFunctions(&LoadDrawEngine, &ReleaseDrawEngine);
    g_Modules.LoadModules(MODULE_MGDI);
    g_MugStage.ReleaseAll();
    MugStage::SetDrawInterface(painter.engine());
    ASSERT_EQ(g_MugStage.LoadMug(m_mug), 1);
    InstallStageCallbacks(g_MugStage);
    ASSERT_EQ(g_MugStage.SetOverlayScene(u"MENU_COMMON_CONTROL"), 1);
    m_frame.m_pCurMenu = &menu;
    Arrange("S1G");
    // The third waypoint a drive course's hidden one: a row that is not set.
    const LonLat hidden{45710000, 13511000};
    g_RP.AddWaypointPos(&hidden, 0, 0, 0);
    g_RP.AddWaypointPos(&hidden, 0, 0, 1);
    menu.Enter(0);

    const int rows = CMenuRouteEdit::kListGroup;
    MugGroup* group = g_MugStage.GetGroup(kScene, rows);
    ASSERT_NE(group, nullptr);
    struct Case {
        int row, kind;
        const char* text;
    };
    const Case cases[] = {
        {0, CMenuRouteEdit::KIND_START, "S"},
        {1, CMenuRouteEdit::KIND_WAYPOINT, "W1"},
        {2, CMenuRouteEdit::KIND_WAYPOINT, "행정계"},
        {3, CMenuRouteEdit::KIND_WAYPOINT_UNSET, "설정하여 주십시오"},
        {4, CMenuRouteEdit::KIND_WAYPOINT_UNSET, "설정하여 주십시오"},
        {6, CMenuRouteEdit::KIND_GOAL, "G"},
    };

    // The screen as the stage draws it.
    HDC surface = painter.engine()->GetSurfaceDC();
    HDC memdc = CreateCompatibleDC(surface);
    g_MugStage.Draw(nullptr, memdc);
    DeleteDC(memdc);
    std::vector<BYTE> back(800 * 480 * 3);
    painter.engine()->ReleaseSurfaceDC(back.data(), surface);
    RgbImage shot(800, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x) {
            const BYTE* p = &back[static_cast<std::size_t>((479 - y) * 2400 + x * 3)];
            shot.Set(x, y, static_cast<std::uint32_t>(p[2]) << 16 | p[1] << 8 | p[0]);
        }
    if (const char* keep = std::getenv("NAV_KEEP_SHOTS"))
        shot.WritePng(std::string(keep) + "/route-edit-rows.png");
    // Pixels of a rectangle that pass a test.
    const auto count = [&shot](const RECT& r, auto test) {
        long n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += test(shot.At(x, y)) ? 1 : 0;
        return n;
    };
    const auto white = [](std::uint32_t c) { return (c >> 16 & 0xFF) > 0xF8 && (c >> 8 & 0xFF) > 0xF8 && (c & 0xFF) > 0xF8; };
    const auto grey = [](std::uint32_t c) {
        const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
        return r > 0x70 && r < 0xA8 && std::abs(r - g) < 16 && b > g && b - r < 32;
    };
    const auto disc = [](std::uint32_t c) { return c == 0x2663A6; };
    const auto dark = [](std::uint32_t c) { return (c >> 16 & 0xFF) < 0x60 && (c >> 8 & 0xFF) < 0x60 && (c & 0xFF) < 0x60; };

    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        const int first = group->GetRowFirstObject(c.row);
        MugObject* mark = g_MugStage.GetObject(kScene, rows, first + 1);
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->IsVisible());
        EXPECT_EQ(mark->GetImageIndex(), c.kind);
        EXPECT_EQ(listonstage::RowText(kScene, rows, c.row), c.text);
        RECT markRect{}, rowRect{};
        g_MugStage.GetObjectRect(kScene, rows, first + 1, &markRect);
        g_MugStage.GetObjectRect(kScene, rows, first, &rowRect);
        EXPECT_GT(count(markRect, disc), 100) << "the mark's disc";
        const long light = count(markRect, white), dim = count(markRect, grey);
        if (c.kind == CMenuRouteEdit::KIND_WAYPOINT_UNSET) {
            EXPECT_GT(dim, 20) << "a grey mark";
            EXPECT_LT(light, 5);
        } else {
            EXPECT_GT(light, 20) << "a white mark";
            EXPECT_LT(dim, 5);
        }
        const RECT textSide{markRect.right + 2, rowRect.top, rowRect.right, rowRect.bottom};
        const RECT underMark{rowRect.left, rowRect.top, markRect.right, rowRect.bottom};
        EXPECT_GT(count(textSide, dark), 20) << "the text right of the mark";
        EXPECT_EQ(count(underMark, dark), 0) << "no text under the mark";
    }
    // The marks' frames differ from one another, so each kind has its own look.
    const auto markPixels = [&](int row) {
        RECT r{};
        g_MugStage.GetObjectRect(kScene, rows, group->GetRowFirstObject(row) + 1, &r);
        std::vector<std::uint32_t> px;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                px.push_back(shot.At(x, y));
        return px;
    };
    EXPECT_NE(markPixels(0), markPixels(1));
    EXPECT_NE(markPixels(1), markPixels(3));
    EXPECT_NE(markPixels(1), markPixels(6));
    EXPECT_NE(markPixels(0), markPixels(6));
    EXPECT_EQ(markPixels(1), markPixels(2)) << "set waypoints alike";
    menu.Leave();
}

// The focused row is seen on the screen: its face differs plainly from its neighbours', which look
// alike; on entry the start's row, after a deletion the row above it.
TEST_F(RouteEditTest, TheFocusedRowStandsOutOnTheScreen)
{
    ASSERT_TRUE(m_stageOk);
    StageShot stage(m_mug);
    ASSERT_TRUE(stage.ok());
    Arrange("S123G");
    menu.Enter(0);
    const int rows = CMenuRouteEdit::kListGroup;
    const struct {
        const char* step;
        std::function<void()> act;
        int focused, above, below;
    } kSteps[] = {
        {"entered", [] {}, 0, -1, 1},
        {"the third waypoint deleted", [&] { menu.WidgetEvent(3, CMenuRouteEdit::CELL_DELETE, rows); }, 2, 1, 3},
    };
    for (const auto& s : kSteps) {
        SCOPED_TRACE(s.step);
        s.act();
        ASSERT_EQ(listonstage::FocusedRow(kScene, rows), s.focused);
        StageShot::ExpectFocusedRowStandsOut(stage.Draw("route-edit-focus"), kScene, rows, s.focused, s.above, s.below);
    }
    menu.Leave();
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
