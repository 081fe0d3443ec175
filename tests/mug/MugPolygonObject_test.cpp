// Polygon objects: bounds, point hit tests, and the edit operations with their limits.
#include "mug/MugPolygonObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fakes/FakeGraphics.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "platform/Display.h"
#include "platform/Window.h"
#include "support/RecordingWindow.h"

namespace {

std::vector<GPoint16> Square(int n)
{
    std::vector<GPoint16> p;
    for (int i = 0; i < n; ++i)
        p.push_back(GPoint16{static_cast<std::int16_t>(10 * i), static_cast<std::int16_t>(100 + i)});
    return p;
}

std::vector<int> Xs(MugPolygonObject& o)
{
    GPoint16 out[MUG_MAX_POLYGON_POINTS];
    const int n = o.GetPoints(out);
    std::vector<int> xs;
    for (int i = 0; i < n; ++i)
        xs.push_back(out[i].x);
    return xs;
}

RECT Bounds(MugPolygonObject& o)
{
    RECT rc;
    o.GetRect(&rc);
    return rc;
}

TEST(MugPolygonObject, BoundsOfPointsLinesAndShapes)
{
    MugPolygonObject o;
    const GPoint16 line[] = {{5, 7}, {20, 7}, {40, 7}};
    o.SetPoints(line, 3);
    EXPECT_EQ(Bounds(o).top, 7);
    EXPECT_EQ(Bounds(o).bottom, 8); // one pixel high
    const GPoint16 point[] = {{5, 7}};
    o.SetPoints(point, 1);
    EXPECT_EQ(Bounds(o).right, 6);
    // Never more than 32 points.
    const auto many = Square(40);
    o.SetPoints(many.data(), 40);
    EXPECT_EQ(o.GetPointCount(), 32);
    EXPECT_EQ(Bounds(o).right, 310);
    o.SetPoint(32, POINT{999, 999}); // beyond the table: ignored
    o.SetPoint(-1, POINT{999, 999});
    EXPECT_EQ(Bounds(o).right, 310);
    o.SetPoint(0, POINT{-20, 100});
    EXPECT_EQ(Bounds(o).left, -20);
}

TEST(MugPolygonObject, HitTestPointTakesTheLastPointWithinThreePixels)
{
    MugPolygonObject o;
    const GPoint16 p[] = {{10, 10}, {12, 11}, {50, 50}};
    o.SetPoints(p, 3);
    EXPECT_EQ(o.HitTestPoint(POINT{11, 10}), 1);
    EXPECT_EQ(o.HitTestPoint(POINT{7, 7}), 0);
    EXPECT_EQ(o.HitTestPoint(POINT{54, 50}), -1);
    o.SetPoints(nullptr, 0);
    EXPECT_EQ(o.HitTestPoint(POINT{0, 0}), -1);
}

TEST(MugPolygonObject, DeleteEditPointRefusesTheFirstAndLastSlots)
{
    struct Case {
        int points, edit;
        std::vector<int> xs;
    };
    const Case cases[] = {
        {4, 1, {0, 20, 30}},
        {4, 3, {0, 10, 20}},
        {4, 0, {0, 10, 20, 30}},  // point 0 cannot be deleted
        {4, -1, {0, 10, 20, 30}},
        {4, 4, {0, 10, 20, 30}},  // beyond the points in use
        {32, 31, {}},             // point 31 cannot be deleted: all 32 stay
        {32, 30, {}},             // 31 stay
    };
    for (const auto& c : cases) {
        MugPolygonObject o;
        const auto pts = Square(c.points);
        o.SetPoints(pts.data(), c.points);
        o.SetEditPoint(c.edit);
        o.DeleteEditPoint();
        EXPECT_EQ(o.GetEditPoint(), c.edit);
        if (c.points == 32)
            EXPECT_EQ(o.GetPointCount(), c.edit == 31 ? 32 : 31);
        else
            EXPECT_EQ(Xs(o), c.xs) << "edit " << c.edit;
    }
}

TEST(MugPolygonObject, InsertPointAfterAnIndexUpToThirtyTwo)
{
    static std::vector<std::u16string> notices;
    g_pfnMugNotice = [](HWND, const char16_t* text) { notices.push_back(text); };
    MugPolygonObject o;
    const auto pts = Square(3);
    o.SetPoints(pts.data(), 3);
    EXPECT_EQ(o.InsertPoint(3, POINT{99, 0}, nullptr), 0);
    EXPECT_EQ(o.InsertPoint(-1, POINT{99, 0}, nullptr), 0);
    EXPECT_EQ(o.InsertPoint(2, POINT{99, 0}, nullptr), 1); // appends
    EXPECT_EQ(o.InsertPoint(0, POINT{5, 0}, nullptr), 1);
    EXPECT_EQ(Xs(o), (std::vector<int>{0, 5, 10, 20, 99}));
    EXPECT_TRUE(notices.empty());

    const auto full = Square(32);
    o.SetPoints(full.data(), 32);
    EXPECT_EQ(o.InsertPoint(5, POINT{1, 1}, nullptr), 0);
    EXPECT_EQ(o.GetPointCount(), 32);
    EXPECT_EQ(notices, (std::vector<std::u16string>{u"보간점을 더 이상 추가할 수 없습니다"}));
    g_pfnMugNotice = nullptr;
}

TEST(MugPolygonObject, EditPointNavigationAndMoves)
{
    MugPolygonObject o;
    const auto pts = Square(3);
    o.SetPoints(pts.data(), 3);
    struct Step {
        void (MugPolygonObject::*op)();
        int expected;
    };
    const Step steps[] = {{&MugPolygonObject::NextEditPoint, 0}, {&MugPolygonObject::NextEditPoint, 1},
                          {&MugPolygonObject::NextEditPoint, 2}, {&MugPolygonObject::NextEditPoint, 0},
                          {&MugPolygonObject::PrevEditPoint, 2}, {&MugPolygonObject::PrevEditPoint, 1}};
    for (const auto& s : steps) {
        (o.*s.op)();
        EXPECT_EQ(o.GetEditPoint(), s.expected);
    }
    o.SetEditPoint(-1);
    o.PrevEditPoint();
    EXPECT_EQ(o.GetEditPoint(), 0);

    o.SetEditPoint(1);
    o.MoveEditPoint(0, 4); // left
    o.MoveEditPoint(3, 6); // down
    GPoint16 out[MUG_MAX_POLYGON_POINTS];
    o.GetPoints(out);
    EXPECT_EQ(out[1].x, 6);
    EXPECT_EQ(out[1].y, 107);
    o.SetEditPointPos(500, 1);
    EXPECT_EQ(Bounds(o).right, 500);
    EXPECT_EQ(Bounds(o).top, 1);
    o.SetEditPoint(3); // not a point in use: nothing moves
    o.MoveEditPoint(2, 50);
    o.SetEditPointPos(0, 0);
    EXPECT_EQ(Bounds(o).right, 500);
}

TEST(MugPolygonObject, DisplayModeDrawsAreaThenOutline)
{
    MugStage stage;
    FakeGraphics g;
    MugStage::SetDrawInterface(&g);
    MugPolygonObject o;
    o.SetEditMode(0);
    const auto pts = Square(2);
    o.SetPoints(pts.data(), 2);
    o.Draw(nullptr, nullptr, 0, 0);
    EXPECT_TRUE(g.calls().empty()); // fewer than 3 points
    const auto tri = Square(3);
    o.SetPoints(tri.data(), 3);
    o.SetBorderWidth(1);
    o.Draw(nullptr, nullptr, 0, 0);
    EXPECT_EQ(g.CallsOf("DrawPolyline").size(), 1u);
    EXPECT_EQ(g.CallsOf("FillPolygon").size(), 1u);
    g.ClearCalls();
    o.SetBorderWidth(4);
    o.SetFilled(1);
    o.Draw(nullptr, nullptr, 0, 0);
    EXPECT_EQ(g.CallsOf("DrawPolygon").size(), 0u); // filled: no outline
    o.SetFilled(0);
    o.Draw(nullptr, nullptr, 0, 0);
    EXPECT_EQ(g.CallsOf("DrawPolygon").size(), 1u);
    MugStage::SetDrawInterface(nullptr);
}

} // namespace

namespace {

// A headless screen and a window on it that the polygon's owner names.
struct EditScreen {
    EditScreen()
    {
        display->SetMainWindow(window.hwnd);
        owner.hwnd = window.hwnd;
        HDC dc = GetDC(window.hwnd);
        RECT all{0, 0, 800, 480};
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, &all, white);
        DeleteObject(white);
        ReleaseDC(window.hwnd, dc);
    }
    COLORREF At(int x, int y)
    {
        HDC dc = GetDC(nullptr);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(nullptr, dc);
        return c;
    }
    std::unique_ptr<Display> display = Display::CreateHeadless();
    RecordingWindow window;
    FakeMugOwner owner;
};

// In edit mode the outline is drawn on the given DC with a square handle on every point, a larger
// one of another colour on the point being edited.
TEST(MugPolygonObject, EditModeDrawsTheOutlineAndHandles)
{
    EditScreen screen;
    MugPolygonObject o;
    const GPoint16 pts[3] = {{100, 100}, {200, 100}, {150, 200}};
    o.SetPoints(pts, 3);
    o.SetEditPoint(1);
    HDC dc = GetDC(screen.window.hwnd);
    o.Draw(dc, nullptr, 1, 0);
    ReleaseDC(screen.window.hwnd, dc);
    const COLORREF handle = RGB(255, 0, 0), edit = RGB(0xFD, 0xE6, 0x11), white = RGB(255, 255, 255);
    EXPECT_EQ(screen.At(100, 100), handle);
    EXPECT_EQ(screen.At(102, 102), handle);
    EXPECT_EQ(screen.At(103, 103), white) << "handles are 5 pixels square";
    EXPECT_EQ(screen.At(200, 100), edit);
    EXPECT_EQ(screen.At(203, 103), edit) << "the edited point's handle is 7 pixels square";
    EXPECT_EQ(screen.At(130, 100), RGB(0, 0, 0)) << "the outline between the first two points";
    EXPECT_EQ(screen.At(150, 150), white) << "edit mode paints no area";
}

// The rubber band joins the edited point's neighbours through the pointer with an XOR pen, so
// drawing it twice leaves the screen as it was; without an edit point nothing is drawn.
TEST(MugPolygonObject, RubberBandUndoesItself)
{
    EditScreen screen;
    MugPolygonObject o;
    o.SetWindow(&screen.owner);
    const GPoint16 pts[3] = {{100, 100}, {200, 100}, {150, 200}};
    o.SetPoints(pts, 3);
    const RECT area{90, 90, 310, 310};
    auto snapshot = [&] {
        std::vector<COLORREF> v;
        for (int y = area.top; y < area.bottom; y += 3)
            for (int x = area.left; x < area.right; x += 3)
                v.push_back(screen.At(x, y));
        return v;
    };
    const std::vector<COLORREF> before = snapshot();
    o.DrawRubberBand(POINT{300, 300});
    EXPECT_EQ(snapshot(), before) << "no edit point";

    o.SetEditPoint(1);
    o.DrawRubberBand(POINT{300, 300});
    EXPECT_NE(screen.At(200, 200), RGB(255, 255, 255)) << "on the line from (100,100) to (300,300)";
    EXPECT_NE(screen.At(225, 250), RGB(255, 255, 255)) << "on the line from (300,300) to (150,200)";
    o.DrawRubberBand(POINT{300, 300});
    EXPECT_EQ(snapshot(), before);
}

} // namespace
