// Object base and button geometry: bounded text copies, ignored indices, flags per class, hit
// margins, mirroring and the text-overflow measurement through the drawing engine.
#include "mug/MugObject.h"

#include <gtest/gtest.h>

#include "fakes/FakeGraphics.h"
#include "mug/MugButtonObject.h"
#include "mug/MugImageObject.h"
#include "mug/MugPolygonObject.h"
#include "mug/MugStage.h"

namespace {

TEST(MugObject, TextCopiesAreBoundedAndTerminated)
{
    MugObject o;
    o.SetText(u"abcdef");
    o.SetSubText(u"xyz");
    char16_t out[4] = {u'?', u'?', u'?', u'?'};
    EXPECT_EQ(o.GetText(out, 4), 1);
    EXPECT_EQ(std::u16string(out), u"abc");
    EXPECT_EQ(o.GetSubText(out, 2), 1);
    EXPECT_EQ(std::u16string(out), u"x");
    o.SetName(u"a_name_much_longer_than_twenty_nine_units");
    EXPECT_EQ(std::u16string(o.GetName()).size(), 29u);
    o.GetName(out, 4);
    EXPECT_EQ(std::u16string(out), u"a_n");

    // Empty and null texts leave no text; attributes follow only a non-empty text.
    const BYTE attrs[] = {1, 2, 3};
    o.SetTextAttr(u"abc", attrs);
    EXPECT_EQ(o.GetTextAttr()[2], 3);
    o.SetTextAttr(u"", nullptr);
    EXPECT_EQ(o.TextPtr(), nullptr);
    EXPECT_EQ(o.GetTextAttr()[2], 3);
    o.SetSubText(nullptr);
    EXPECT_EQ(o.SubTextPtr(), nullptr);
    o.ClearTexts();
    EXPECT_EQ(o.GetTextAttr(), nullptr);
}

TEST(MugObject, IndicesOutsideTheTablesAreIgnored)
{
    MugObject o;
    EXPECT_EQ(o.GetUserValue(0), 0xFFFF);
    EXPECT_EQ(o.GetUserValue(2), 0);
    o.SetUserValue(3, 7);
    o.SetUserValue(-1, 7);
    EXPECT_EQ(o.GetUserValue(3), 0);
    BYTE table[32] = {};
    table[2] = 0x34;
    table[3] = 0x12;
    o.SetStateTable(table);
    BYTE high = 9, low = 9;
    o.GetStateEntry(1, &high, &low);
    EXPECT_EQ(high, 0x12);
    EXPECT_EQ(low, 0x34);
    o.GetStateEntry(16, &high, &low);
    EXPECT_EQ(high | low, 0);
}

TEST(MugObject, CheckFlagDependsOnTheClass)
{
    MugObject base;
    MugButtonObject button;
    MugPolygonObject polygon;
    MugImageObject image;
    struct Case {
        MugObject* o;
        bool checked;
    } cases[] = {{&base, true}, {&button, false}, {&polygon, false}, {&image, true}};
    for (const Case& c : cases) {
        c.o->SetCheck(1);
        EXPECT_EQ(c.o->IsChecked() != 0, c.checked) << c.o->GetType();
    }
    // The long-press mark is cleared through the flags.
    button.SetFlags(0, MUG_FLAG_LONG_PRESSED);
    button.SetFlags(MUG_FLAG_LONG_PRESSED, 0);
    EXPECT_EQ(button.GetFlags() & MUG_FLAG_LONG_PRESSED, 0u);
}

// A button with the hit edges and margin a record would give it.
struct EdgeButton : MugButtonObject {
    EdgeButton(BYTE edges, BYTE margin)
    {
        m_nHitEdges = edges;
        m_nHitMargin = margin;
        SetRect(100, 100, 200, 150);
    }
};

TEST(MugButtonObject, HitAreaWithMarginsAndMirroredEdges)
{
    struct Case {
        BYTE edges;
        int x, y;
        bool hit;
    } cases[] = {
        {0, 100, 120, false}, {0, 101, 120, true}, {0, 199, 149, true}, {0, 200, 120, false},
        {1, 91, 120, true},   {1, 90, 120, false}, {4, 209, 120, true}, {8, 150, 159, true},
        {2, 150, 91, true},   {2, 150, 159, false},
    };
    for (const Case& c : cases) {
        EdgeButton o(c.edges, 10);
        EXPECT_EQ(o.HitTest(c.x, c.y) != 0, c.hit) << int(c.edges) << " " << c.x << "," << c.y;
    }
    const std::pair<BYTE, BYTE> mirrors[] = {{1, 4}, {4, 1}, {5, 5}, {2, 2}};
    for (auto [before, after] : mirrors) {
        EdgeButton o(before, 0);
        o.Mirror(800);
        EXPECT_EQ(o.GetHitEdges(), after);
        RECT rc;
        o.GetRect(&rc);
        EXPECT_EQ(rc.left, 600);
        EXPECT_EQ(rc.right, 700);
    }
    EdgeButton b(0, 0);
    b.SetBehavior(MUG_BEHAVIOR_NO_HIT);
    EXPECT_FALSE(b.HitTest(150, 120));
    b.SetBehavior(MUG_BEHAVIOR_PUSH);
    b.SetMask(1);
    EXPECT_FALSE(b.HitTest(150, 120));
}

TEST(MugPolygonObject, BoundsOfPointsAndLines)
{
    MugPolygonObject p;
    const GPoint16 line[] = {{10, 20}, {30, 20}, {50, 20}};
    p.SetPoints(line, 3);
    RECT rc;
    p.GetRect(&rc);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.right, 50);
    EXPECT_EQ(rc.bottom - rc.top, 1);
    p.Mirror(800);
    p.GetRect(&rc);
    EXPECT_EQ(rc.left, 750);
    EXPECT_EQ(rc.right, 790);
}

TEST(MugImageObject, StepWrapsAtTheFrameCount)
{
    struct Probe : MugImageObject {
        void Frames(BYTE n) { m_nFrameCount = n; }
    } image;
    image.Frames(3);
    image.SetImageIndex(2);
    image.StepImageIndex(1);
    EXPECT_EQ(image.GetImageIndex(), 0);
    image.SetStateFrame(0, 1);
    EXPECT_EQ(image.GetImageIndex(), 1);
    EXPECT_EQ(image.GetTextLineHeight(), 16);
    image.SetSubText(u"s");
    EXPECT_EQ(image.GetTextLineHeight(), 32);
}

TEST(MugObject, TextOverflowMeasuresThroughTheEngine)
{
    MugStage stage;
    FakeGraphics graphics;
    MugStage::SetDrawInterface(&graphics);
    MugImageObject image;
    image.SetRect(0, 0, 100, 20);
    image.SetTextOffsetX(10);
    EXPECT_EQ(image.IsTextOverflowing(16, 1, 0), 0); // no text
    image.SetText(u"123456789");                     // 90 pixels in a 90-pixel area
    EXPECT_EQ(image.IsTextOverflowing(16, 1, 0x123), 1);
    image.SetText(u"12345678");
    EXPECT_EQ(image.IsTextOverflowing(16, 1, 0x123), 0);
    EXPECT_EQ(graphics.fontSize, 16);
    EXPECT_EQ(graphics.backColor, 0x123u);

    image.SetMarqueeTextures(4, 5);
    image.ReleaseMarqueeTextures();
    EXPECT_EQ(image.GetMarqueeTexture(0), kNoTexture);
    EXPECT_EQ(graphics.CallsOf("SetTextureParam").size(), 2u);
    MugStage::SetDrawInterface(nullptr);
}

} // namespace
