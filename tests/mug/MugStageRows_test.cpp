// Rows of list groups from row descriptions, the focus row, and the scrolling texts with their
// slots, phases and timers.
#include <string>
#include <vector>

#include "mug/MugImageObject.h"
#include "mug/MugListRow.h"
#include "mug/MugStageListFixture.h"
#include "platform/Gdi.h"
#include "platform/Window.h"
#include "support/RecordingWindow.h"
#include "support/VirtualClock.h"

namespace {

MugListRowDesc RowDesc(int textCount, int imageColumns, BYTE layout)
{
    MugListRowDesc d;
    d.textCount = textCount;
    d.imageColumnCount = imageColumns;
    d.columnImage[0] = 3;
    d.columnLayout[0] = layout;
    d.group = 0;
    u16cpy(d.scene, 32, kListScene);
    return d;
}

MugImageObject* Image(MugObject* o) { return dynamic_cast<MugImageObject*>(o); }

const char16_t kLong[] = u"a text far too long to fit into its row at all";

TEST_F(StageListTest, ColumnsOfAHeaderListRowFromItsDescription)
{
    Load(2); // header list: row 0 of the caller is the second row of objects
    struct Case {
        int imageColumns;
        BYTE layout;
        LONG text0Left, text1Left;
        bool columnShown;
    };
    const Case cases[] = {
        {1, 0, 70, 70, true},    // layout 0 pushes both texts right of the column
        {1, 1, 0, 70, true},     // other layouts push the second text only
        {1, 255, 0, 0, true},    // 255 leaves the rectangles alone
        {0, 0, 0, 0, false},     // no image column: hidden, nothing pushed
    };
    for (const auto& c : cases) {
        MugListRowDesc d = RowDesc(2, c.imageColumns, c.layout);
        const char16_t* texts[] = {u"Name", u"\u1100\u1161"};
        MugListRowRecord row;
        ASSERT_EQ(stage.SetListRowColumns(&d, texts, &row, nullptr, 1), 1);
        EXPECT_EQ(row.row, 1);
        MugRowData& rd = Image(Obj(0, 3))->GetRowData();
        EXPECT_EQ(rd.count, 2);
        EXPECT_EQ(rd.texts[0], u"Name");
        EXPECT_EQ(rd.texts[1], u"\u3131\u1161"); // converted to compatibility letters
        // Row (0, 160, 400, 220): thirds of 20 pixels, the texts' split just above 200, and both
        // lines clear of the focus ring's 3 pixels at the top and the bottom.
        EXPECT_EQ(rd.textRects[0].left, c.text0Left);
        EXPECT_EQ(rd.textRects[0].right, 303);
        EXPECT_EQ(rd.textRects[0].top, 163);
        EXPECT_EQ(rd.textRects[0].bottom, 199);
        EXPECT_EQ(rd.textRects[1].left, c.text1Left);
        EXPECT_EQ(rd.textRects[1].top, 199);
        EXPECT_EQ(rd.textRects[1].bottom, 217);
        EXPECT_EQ(rd.textRects[3].left, 309);
        EXPECT_EQ(rd.textRects[3].right, 395);
        EXPECT_EQ(Visible(0, 4), c.columnShown);
        if (c.columnShown) {
            EXPECT_EQ(Obj(0, 4)->GetImageIndex(), 3);
        }
        EXPECT_FALSE(Visible(0, 5)); // row buttons hidden
    }
    MugListRowDesc d = RowDesc(1, 1, 0);
    d.disabled = 1;
    const char16_t* texts[] = {u"x"};
    MugListRowRecord row;
    row.row = 1;
    ASSERT_EQ(stage.SetListRowColumns(&d, texts, &row, nullptr, 0), 1);
    EXPECT_FALSE(Enabled(0, 6));
}

TEST_F(StageListTest, TextRowsWithTheirRowButtons)
{
    Load(0);
    struct Case {
        int shown, code;
        bool visible;
        WORD value2;
        bool checked;
    };
    const Case cases[] = {
        {1, 2, true, 2, false}, {1, -9, true, 9, true}, {1, 9, true, 9, false}, {1, 0, false, 0, false},
        {0, 4, false, 0, false},
    };
    for (const auto& c : cases) {
        MugListRowDesc d = RowDesc(2, 1, 0);
        const char16_t* texts[] = {u"Hello", u"World"};
        MugListRowRecord row;
        row.buttonsShown = c.shown;
        row.buttons[0] = c.code;
        ASSERT_EQ(stage.SetListRowText(&d, texts, &row, nullptr, 0), 1);
        EXPECT_EQ(std::u16string(Obj(0, 0)->TextPtr()), u"Hello");
        EXPECT_EQ(std::u16string(Obj(0, 0)->SubTextPtr()), u"World");
        EXPECT_EQ(Obj(0, 0)->GetTextOffsetX(), 70); // the column ends at 60
        EXPECT_EQ(Visible(0, 2), c.visible) << c.code;
        if (c.visible) {
            EXPECT_EQ(Obj(0, 2)->GetUserValue(2), c.value2) << c.code;
            EXPECT_EQ(Obj(0, 2)->GetUserData(), DWORD(c.code));
            EXPECT_EQ((Obj(0, 2)->GetFlags() & MUG_FLAG_CHECKED) != 0, c.checked);
        }
    }
    // One text: the second is emptied; no image column: the text starts 10 pixels in.
    MugListRowDesc d = RowDesc(1, 0, 0);
    const char16_t* texts[] = {u"Only"};
    MugListRowRecord row;
    ASSERT_EQ(stage.SetListRowText(&d, texts, &row, nullptr, 0), 1);
    EXPECT_EQ(Obj(0, 0)->SubTextPtr(), nullptr);
    EXPECT_EQ(Obj(0, 0)->GetTextOffsetX(), 10);
    EXPECT_FALSE(Visible(0, 1));
}

TEST_F(StageListTest, FocusRowHighlightsAndScrollsOnlyRowsWithText)
{
    Load(0);
    ASSERT_EQ(Bind(10), 1);
    MugListRowDesc d = RowDesc(1, 0, 0);
    const char16_t* texts[] = {kLong};
    MugListRowRecord row;
    ASSERT_EQ(stage.SetListRowText(&d, texts, &row, nullptr, 0), 1);

    EXPECT_EQ(stage.SetFocusListObject(kListScene, 0, 0, 0), 1);
    MugObject* focus = Obj(0, 0);
    EXPECT_TRUE(focus->GetFlags() & MUG_FLAG_SELECTED);
    EXPECT_EQ(focus->GetMarqueeSlot(), 0);
    EXPECT_EQ(stage.GetMarqueeObject(0), focus);
    EXPECT_EQ(focus->IsMarqueeActive(), 1);

    // An empty row cannot take the focus, yet the old focus row loses its highlight and scrolling.
    EXPECT_EQ(stage.SetFocusListObject(kListScene, 0, 2, 0), 0);
    EXPECT_FALSE(focus->GetFlags() & MUG_FLAG_SELECTED);
    EXPECT_EQ(focus->GetMarqueeSlot(), MUG_NONE);
    EXPECT_EQ(stage.GetMarqueeObject(0), nullptr);
    EXPECT_EQ(stage.GetGroup(kListScene, 0)->m_nFocusRow, 0);

    EXPECT_EQ(stage.SetFocusListObject(kListScene, 0, 0, 0), 1);
    EXPECT_EQ(stage.PageDown(kListScene, 0), 3);
    EXPECT_FALSE(focus->GetFlags() & MUG_FLAG_SELECTED);
    EXPECT_EQ(stage.GetMarqueeObject(0), nullptr);
    stage.ResetListSelection(kListScene, 0);
    EXPECT_EQ(stage.GetGroup(kListScene, 0)->m_nFocusRow, -1);
}

TEST_F(StageListTest, AFocusRowDoesNotScrollWhileTheScrollBarThumbIsDragged)
{
    Load(0);
    ASSERT_EQ(Bind(10), 1);
    MugListRowDesc d = RowDesc(1, 0, 0);
    const char16_t* texts[] = {kLong};
    MugListRowRecord row;
    ASSERT_EQ(stage.SetListRowText(&d, texts, &row, nullptr, 0), 1);

    // The thumb is object 4 of the scroll group (group 1), not of the list group.
    VirtualClock clock;
    clock.Advance(200);
    const RECT t = Rect(1, 4);
    ASSERT_EQ(stage.OnLButtonDown((t.left + t.right) / 2, (t.top + t.bottom) / 2), 0);
    ASSERT_TRUE(Obj(1, 4)->IsDragging());
    EXPECT_EQ(stage.SetFocusListObject(kListScene, 0, 0, 0), 1);
    EXPECT_EQ(Obj(0, 0)->GetMarqueeSlot(), MUG_NONE);
    EXPECT_EQ(stage.GetMarqueeObject(0), nullptr);
}

TEST_F(StageListTest, FiveScrollingTextSlots)
{
    Load(0);
    std::vector<MugObject*> objects;
    for (int i = 0; i < 7; ++i) {
        objects.push_back(Obj(3, i));
        objects.back()->SetText(kLong);
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(stage.StartMarquee(objects[i], 0, 1, 30, 24, 0, 0, 16, 1, 0), i);
    EXPECT_EQ(stage.StartMarquee(objects[5], 0, 1, 30, 24, 0, 0, 16, 1, 0), -1);
    EXPECT_EQ(stage.StartMarquee(objects[3], 0, 1, 30, 24, 0, 0, 16, 1, 0), 3); // already running
    stage.StopMarquee(2);
    EXPECT_EQ(objects[2]->GetMarqueeSlot(), MUG_NONE);
    EXPECT_EQ(stage.StartMarquee(objects[5], 0, 1, 30, 24, 0, 0, 16, 1, 0), 2);
    stage.StopAllMarquees();
    // A frame rate of 0 is refused.
    EXPECT_EQ(stage.StartMarquee(objects[6], 0, 1, 0, 24, 0, 0, 16, 1, 0), -1);
    EXPECT_EQ(objects[6]->GetMarqueeSlot(), MUG_NONE);
    EXPECT_EQ(graphics.releasedTextures.size(), 12u); // two textures for each of the six stopped
}

TEST_F(StageListTest, ScrollingTextPhases)
{
    Load(0);
    MugObject* o = Obj(5, 0); // (0, 100, 300, 160): text area (0, 100, 295, 160)
    o->SetText(u"0123456789012345678901234567890123456789"); // 400 pixels
    ASSERT_EQ(stage.StartMarquee(o, 150, 50, 30, 24, 0, 0x3EC6AB, 16, 1, 0), 0);
    graphics.ClearCalls();
    std::vector<DWORD> phases;
    for (int i = 0; i < 13; ++i) {
        o->MarqueeStep(0, 0);
        phases.push_back(o->GetMarqueePhase());
    }
    // The whole text from the start position, sliding left by a step until it passes the left
    // edge, then the texture window slides right until its start reaches the texture's width.
    EXPECT_EQ(phases, (std::vector<DWORD>{1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 0, 1}));
    const auto texts = graphics.CallsOf("DrawTextInRect");
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_NE(texts[0].find(",150,100,295,160,0x24)"), std::string::npos);
    EXPECT_NE(texts[3].find(",0,100,295,160,0x24)"), std::string::npos);
    const auto windows = graphics.CallsOf("UpdateTextureRect");
    ASSERT_EQ(windows.size(), 8u);
    EXPECT_EQ(windows.front(), "UpdateTextureRect(1,0,295,0,100,295,160)");
    EXPECT_EQ(windows.back(), "UpdateTextureRect(1,350,400,0,100,295,160)");
}

TEST_F(StageListTest, ScrollingTextTimerTicksAtItsFrameRate)
{
    IsolatedRuntime runtime;
    VirtualClock clock;
    RecordingWindow window;
    owner.hwnd = window.hwnd;
    Load(0);
    MugObject* o = Obj(5, 0);
    o->SetText(kLong);
    ASSERT_EQ(stage.StartMarquee(o, 150, 5, 10, 24, 0, 0, 16, 1, 0), 0);
    auto ticks = [&](DWORD ms) {
        graphics.ClearCalls();
        clock.Advance(ms);
        WindowTesting::PumpUntilIdle();
        return graphics.CallsOf("StretchImage").size();
    };
    EXPECT_EQ(ticks(99), 0u);
    EXPECT_EQ(ticks(1), 1u); // every 100 ms, each tick copies the object to the window
    EXPECT_EQ(ticks(100), 1u);
    stage.m_bPainting = 1; // the map screen is painting: no step
    EXPECT_EQ(ticks(100), 0u);
    stage.m_bPainting = 0;
    o->SetVisible(0); // hidden: the scrolling text stops
    EXPECT_EQ(ticks(100), 0u);
    EXPECT_EQ(stage.GetMarqueeObject(0), nullptr);
    EXPECT_EQ(ticks(100), 0u);
}

TEST_F(StageListTest, ReleasesOnRowsMoveTheFocusRow)
{
    VirtualClock clock;
    Load(0);
    ASSERT_EQ(Bind(10), 1);
    MugListRowDesc d = RowDesc(1, 0, 0);
    for (int r = 0; r < 2; ++r) {
        const char16_t* texts[] = {r == 0 ? u"first" : u"second"};
        MugListRowRecord row;
        row.row = r;
        row.buttonsShown = 1;
        row.buttons[0] = 9; // a check button
        ASSERT_EQ(stage.SetListRowText(&d, texts, &row, nullptr, 0), 1);
    }
    Image(Obj(0, 2))->SetStateFrame(1, 1); // the check button of row 0 has a pressed look
    MugGroup* g = stage.GetGroup(kListScene, 0);
    // Row 0 is tapped right of the two-line object of group 5, which lies over its left part.
    auto selected = [&](int o) { return (Obj(0, o)->GetFlags() & MUG_FLAG_SELECTED) != 0; };
    struct Step {
        const char* what;
        int pressX, pressY, releaseX, releaseY;
        int focusRow;
        bool row0Selected, row1Selected, checked;
    };
    const Step steps[] = {
        {"tap on row 1", 200, 190, 200, 190, 1, false, true, false},
        {"tap on row 0 moves the focus", 320, 150, 320, 150, 0, true, false, false},
        // The pressed focus row loses its look; sliding off puts the highlight back.
        {"press the focus row, release outside", 320, 150, 320, 470, 0, true, false, false},
        {"the row button leaves the focus and flips its check", 370, 120, 370, 120, 0, true, false, true},
        {"and flips it back", 370, 120, 370, 120, 0, true, false, false},
        {"a row without text takes no focus", 200, 250, 200, 250, 0, false, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        clock.Advance(200);
        ASSERT_EQ(stage.OnLButtonDown(s.pressX, s.pressY), 0);
        stage.OnLButtonUp(s.releaseX, s.releaseY);
        EXPECT_EQ(g->m_nFocusRow, s.focusRow);
        EXPECT_EQ(selected(0), s.row0Selected);
        EXPECT_EQ(selected(3), s.row1Selected);
        EXPECT_EQ((Obj(0, 2)->GetFlags() & MUG_FLAG_CHECKED) != 0, s.checked);
    }
}

TEST_F(StageListTest, TapsStopScrollingTextsOfKindSixGroupsPastTheirFirstTwo)
{
    VirtualClock clock;
    Load(0);
    for (int o = 0; o < 3; ++o) {
        Obj(2, o)->SetText(kLong);
        ASSERT_EQ(stage.StartMarquee(Obj(2, o), 50, 1, 30, 24, 0, 0, 16, 1, 0), o);
    }
    struct Case {
        int object, x;
        BYTE slotAfter;
    };
    for (const Case& c : {Case{0, 50, 0}, Case{1, 150, 1}, Case{2, 250, MUG_NONE}}) {
        clock.Advance(200);
        ASSERT_EQ(stage.OnLButtonDown(c.x, 320), 0);
        stage.OnLButtonUp(c.x, 320);
        EXPECT_EQ(Obj(2, c.object)->GetMarqueeSlot(), c.slotAfter) << c.object;
    }
    EXPECT_EQ(stage.GetMarqueeObject(2), nullptr);
}

// Window device contexts for the test's life: memory contexts, so that copies to the window happen.
struct WindowDcs {
    WindowDcs()
    {
        SetWindowDcProvider([](HWND) { return CreateCompatibleDC(nullptr); }, [](HWND, HDC dc) { DeleteDC(dc); });
    }
    ~WindowDcs() { SetWindowDcProvider(nullptr, nullptr); }
    WindowDcs(const WindowDcs&) = delete;
    WindowDcs& operator=(const WindowDcs&) = delete;
};

TEST_F(StageListTest, ScrollingTextsAdvanceThroughTheirObjectsDrawing)
{
    IsolatedRuntime runtime;
    WindowDcs dcs;
    VirtualClock clock;
    RecordingWindow window;
    owner.hwnd = window.hwnd;
    Load(0);
    ASSERT_EQ(Bind(10), 1);
    auto tick = [&](DWORD ms) {
        clock.Advance(ms);
        WindowTesting::PumpUntilIdle();
    };

    // The focus row of a list scrolls one pixel a tick from its middle (30 ticks a second); each
    // step is drawn through the row and copied to the window.
    MugListRowDesc d = RowDesc(1, 0, 0);
    const char16_t* texts[] = {kLong};
    MugListRowRecord row;
    ASSERT_EQ(stage.SetListRowText(&d, texts, &row, nullptr, 0), 1);
    ASSERT_EQ(stage.SetFocusListObject(kListScene, 0, 0, 0), 1);
    graphics.ClearCalls();
    for (int i = 0; i < 3; ++i)
        tick(34);
    const auto steps = graphics.CallsOf("DrawTextInRect");
    ASSERT_EQ(steps.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(steps[i].find("," + std::to_string(200 - i) + ",100,400,160,"), std::string::npos) << steps[i];
    EXPECT_EQ(Obj(0, 0)->GetMarqueePhase(), 1u);
    EXPECT_EQ(graphics.CallsOf("StretchImage"), std::vector<std::string>(3, "StretchImage(0,100,400,60,0xCC0020)"));
    stage.StopAllMarquees();

    // A line of a line list with a text of 400 pixels, 50 pixels a tick at 10 ticks a second: the
    // whole text, the slide off the left edge, the texture window, and round again.
    MugObject* line = Obj(4, 2); // (500, 80, 700, 120)
    line->SetText(u"0123456789012345678901234567890123456789");
    ASSERT_EQ(stage.StartMarquee(line, 600, 50, 10, 24, 0, 0x3EC6AB, 16, 1, 0), 0);
    std::vector<DWORD> phases;
    for (int i = 0; i < 12; ++i) {
        tick(100);
        phases.push_back(line->GetMarqueePhase());
    }
    EXPECT_EQ(phases, (std::vector<DWORD>{1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 0, 1}));
}

// Each texture is the text's whole line as high as its box (an object outside a list: five columns
// short of its right edge), over the part of the object's picture under the box, repeated along a
// line wider than the box; normal, then pressed.
TEST_F(StageListTest, ScrollingTextTexturesAreTheWholeLineOverThePictureUnderIt)
{
    Load(0);
    MugImageObject* line = Image(Obj(4, 2)); // (500, 80, 700, 120), frames of 200 x 40
    HBITMAP picture = CreateCompatibleBitmap(nullptr, 400, 40);
    line->SetBitmap(picture);
    line->SetStateFrame(1, 1); // pressed: the second frame
    struct Case {
        const char16_t* text;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {u"a long line",
         {"BlitImage(0,0,195,40,0,0,195,40,0xFF0099,0)", "CreateTextureFromBitmap(a long line,0,0,195,40,195,40,16)=1",
          "BlitImage(0,0,195,40,200,0,195,40,0xFF0099,0)", "CreateTextureFromBitmap(a long line,0,0,195,40,195,40,16)=2"}},
        {u"a line that runs on past the row",
         {"BlitImage(0,0,195,40,0,0,195,40,0xFF0099,0)", "BlitImage(195,0,125,40,0,0,125,40,0xFF0099,0)",
          "CreateTextureFromBitmap(a line that runs on past the row,0,0,320,40,320,40,16)=3",
          "BlitImage(0,0,195,40,200,0,195,40,0xFF0099,0)", "BlitImage(195,0,125,40,200,0,125,40,0xFF0099,0)",
          "CreateTextureFromBitmap(a line that runs on past the row,0,0,320,40,320,40,16)=4"}},
    };
    for (const Case& c : cases) {
        line->SetText(c.text);
        graphics.ClearCalls();
        ASSERT_EQ(stage.StartMarquee(line, 600, 5, 10, 24, 0, 0, 16, 1, 0), 0);
        std::vector<std::string> calls;
        for (const std::string& call : graphics.calls())
            if (call.rfind("BlitImage", 0) == 0 || call.rfind("CreateTextureFromBitmap", 0) == 0)
                calls.push_back(call);
        EXPECT_EQ(calls, c.calls) << &c - cases;
        EXPECT_EQ(Rect(4, 2).left, 500); // in its place
        EXPECT_EQ(Rect(4, 2).bottom, 120);
        EXPECT_FALSE(line->GetFlags() & MUG_FLAG_PRESSED);
        stage.StopAllMarquees();
    }
    line->FreeImage();
}

} // namespace
