// Pointer input through the stage: press and release sequences (guard time, drag threshold,
// exclusive popups, the overlay asked first, toggles, long presses), callbacks that leave the
// screen in the middle of a dispatch, the draw-order dispatch, the arguments every callback
// receives and the character position of a tap in the input box.
#include "mug/MugStage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "mug/MugStageListFixture.h"
#include "mug/MugTestFile.h"
#include "platform/Text.h"
#include "support/FakeDebugConsole.h"
#include "support/VirtualClock.h"

namespace {

std::vector<std::string> g_calls;
// The callback named here leaves the screen once, as a menu does: it shows "MENU_MAIN" again,
// which deletes the groups and objects of the current "MENU_MAIN" and loads them afresh.
MugStage* g_stage = nullptr;
const char* g_leaveOn = nullptr;

std::string Element(const char* what, const char16_t* scene, int group, int object, WORD v0, WORD v1, WORD v2)
{
    if (g_leaveOn && std::strcmp(g_leaveOn, what) == 0) {
        g_leaveOn = nullptr;
        g_stage->ShowScene(u"MENU_MAIN");
    }
    return std::string(what) + " " + Utf16ToUtf8(scene) + " " + std::to_string(group) + " " + std::to_string(object) +
           " " + std::to_string(v0) + "," + std::to_string(v1) + "," + std::to_string(v2);
}
void OnPress(const char16_t* s, int g, int o, WORD a, WORD b, WORD c) { g_calls.push_back(Element("press", s, g, o, a, b, c)); }
void OnClick(const char16_t* s, int g, int o, WORD a, WORD b, WORD c) { g_calls.push_back(Element("click", s, g, o, a, b, c)); }
void OnSound(const char16_t* s, int g, int o, WORD a, WORD b, WORD c) { g_calls.push_back(Element("sound", s, g, o, a, b, c)); }
void OnEvent(const char16_t* s, int g, int o, WORD a, WORD b, WORD c) { g_calls.push_back(Element("event", s, g, o, a, b, c)); }
int OnDragMove(const char16_t* s, int g, int o, WORD a, WORD b, WORD c, int x, int y)
{
    const std::string e = Element("move", s, g, o, a, b, c);
    g_calls.push_back(e + " " + std::to_string(x) + "," + std::to_string(y));
    return 0;
}
void OnDragEnd(const char16_t* s, int g, int o, WORD a, WORD b, WORD c, int l, int t, int r, int bt)
{
    const std::string e = Element("dragend", s, g, o, a, b, c);
    g_calls.push_back(e + " " + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," +
                      std::to_string(bt));
}

MugObjectDesc Button(BYTE n, WORD l, WORD t, WORD r, WORD b, WORD v0 = 0xFFFF, WORD v1 = 0xFFFF, WORD v2 = 0)
{
    MugObjectDesc d = MugButton(u"btn", n, l, t, r, b);
    d.userValue[0] = v0;
    d.userValue[1] = v1;
    d.userValue[2] = v2;
    return d;
}

// "MENU_MAIN": group 0 buttons 0 (100,100)-(200,150) with values 7,8,9 and 1 (draggable,
// (300,100)-(400,150)); group 1 a toggle group with button 0 at (100,200)-(200,250); group 2 a
// popup button at (500,300)-(600,350); group 4 buttons 0..7 along y 400..450, 50 wide; group 5 a
// list group (2 rows of 2 objects) at y 0..40, x from 500.
// "MENU_COMMON_CONTROL": group 0 a button over main button 0; groups 1, 2 empty; group 3 buttons
// 0..7 along y 0..40, 50 wide.
MugFileDesc InputFile()
{
    MugFileDesc desc;
    MugSceneDesc main{u"MENU_MAIN", 0, {}};
    main.groups.push_back(MugGroupOf(u"g0", 0, {Button(0, 100, 100, 200, 150, 7, 8, 9), Button(1, 300, 100, 400, 150)}));
    main.groups.push_back(MugGroupOf(u"toggle", 1, {Button(0, 100, 200, 200, 250, 3, 4, 0)}, MUG_GROUP_TOGGLE));
    main.groups.push_back(MugGroupOf(u"popup", 2, {Button(0, 500, 300, 600, 350)}));
    main.groups.push_back(MugGroupOf(u"g3", 3, {}));
    std::vector<MugObjectDesc> row;
    for (BYTE i = 0; i < 8; ++i)
        row.push_back(Button(i, static_cast<WORD>(50 * i), 400, static_cast<WORD>(50 * i + 50), 450));
    main.groups.push_back(MugGroupOf(u"g4", 4, row));
    MugGroupDesc list = MugGroupOf(u"list", 5, {}, MUG_GROUP_LIST);
    list.rows = 2;
    list.columns = 1;
    for (BYTE i = 0; i < 4; ++i)
        list.objects.push_back(Button(i, static_cast<WORD>(500 + 50 * i), 0, static_cast<WORD>(550 + 50 * i), 40, 0, 20 + i));
    main.groups.push_back(list);
    desc.scenes.push_back(main);

    MugSceneDesc overlay{u"MENU_COMMON_CONTROL", 0, {}};
    overlay.groups.push_back(MugGroupOf(u"o0", 0, {Button(0, 100, 100, 200, 150)}));
    overlay.groups.push_back(MugGroupOf(u"o1", 1, {}));
    overlay.groups.push_back(MugGroupOf(u"o2", 2, {}));
    std::vector<MugObjectDesc> bar;
    for (BYTE i = 0; i < 8; ++i)
        bar.push_back(Button(i, static_cast<WORD>(50 * i), 0, static_cast<WORD>(50 * i + 50), 40));
    overlay.groups.push_back(MugGroupOf(u"o3", 3, bar));
    desc.scenes.push_back(overlay);
    return desc;
}

struct Step {
    char op; // d press, u release, m move, l long press
    int x, y;
    int expect = 0; // result of d, u and l
    DWORD after = 0; // virtual milliseconds that pass before the step
};

struct Case {
    const char* name;
    std::function<void(MugStage&)> setup;
    std::vector<Step> steps;
    std::vector<std::string> calls;
};

void ShowOverlay(MugStage& s)
{
    s.SetOverlayScene(u"MENU_COMMON_CONTROL");
    s.SetSceneVisible(u"MENU_COMMON_CONTROL", 1);
}

void RunCase(const Case& c)
{
    SCOPED_TRACE(c.name);
    VirtualClock clock;
    FakeMugOwner owner;
    MugTestFile file;
    MugStage stage;
    g_stage = &stage;
    g_leaveOn = nullptr;
    stage.SetOwner(&owner);
    ASSERT_EQ(stage.LoadMug(file.Open(InputFile())), 1);
    ASSERT_EQ(stage.ShowScene(u"MENU_MAIN"), 1);
    for (int g = 0; g <= 5; ++g)
        stage.SetGroupVisible(u"MENU_MAIN", g, 1);
    stage.SetOverlayScene(u"MENU_COMMON_CONTROL");
    for (int g = 0; g <= 3; ++g)
        stage.SetGroupVisible(u"MENU_COMMON_CONTROL", g, 1);
    stage.m_pfnPress = OnPress;
    stage.m_pfnClick = OnClick;
    stage.m_pfnSound = OnSound;
    stage.m_pfnObjectEvent = OnEvent;
    stage.m_pfnDragMove = OnDragMove;
    stage.m_pfnDragEnd = OnDragEnd;
    if (c.setup)
        c.setup(stage);
    g_calls.clear();
    for (const Step& s : c.steps) {
        clock.Advance(s.after);
        switch (s.op) {
        case 'd': EXPECT_EQ(stage.OnLButtonDown(s.x, s.y), s.expect) << "press " << s.x << "," << s.y; break;
        case 'u': EXPECT_EQ(stage.OnLButtonUp(s.x, s.y), s.expect) << "release " << s.x << "," << s.y; break;
        case 'l': EXPECT_EQ(stage.OnLongPress(s.x, s.y), s.expect) << "long press"; break;
        default: stage.OnMouseMove(s.x, s.y); break;
        }
    }
    EXPECT_EQ(g_calls, c.calls);
    EXPECT_EQ(stage.GetObjectCount(u"MENU_MAIN", 4), 8); // the screen is whole, left or not
    g_stage = nullptr;
}

TEST(MugStageInput, PressAndReleaseSequences)
{
    const std::string b0 = "MENU_MAIN 0 0 7,8,9";
    const Case cases[] = {
        {"click", nullptr, {{'d', 150, 125}, {'u', 150, 125}}, {"press " + b0, "sound " + b0, "click " + b0}},
        {"edge is outside", nullptr, {{'d', 100, 125, -1}, {'u', 100, 125, -1}}, {}},
        {"release outside", nullptr, {{'d', 150, 125}, {'u', 10, 10, -1}}, {"press " + b0}},
        {"second press within 100 ms is swallowed",
         nullptr,
         {{'d', 150, 125}, {'u', 150, 125}, {'d', 150, 125, 0, 99}, {'u', 150, 125, -1}},
         {"press " + b0, "sound " + b0, "click " + b0}},
        {"second press after 100 ms counts",
         nullptr,
         {{'d', 150, 125}, {'u', 150, 125}, {'d', 150, 125, 0, 100}},
         {"press " + b0, "sound " + b0, "click " + b0, "press " + b0}},
        {"disabled takes the press silently",
         [](MugStage& s) { s.SetObjectEnable(u"MENU_MAIN", 0, 0, 0); },
         {{'d', 150, 125}, {'u', 150, 125, -1}},
         {}},
        {"drag of 9 pixels is a click",
         [](MugStage& s) { s.SetObjectDraggable(u"MENU_MAIN", 0, 1, 1); },
         {{'d', 350, 125}, {'m', 359, 125}, {'u', 359, 125}},
         {"press MENU_MAIN 0 1 65535,65535,0", "sound MENU_MAIN 0 1 65535,65535,0", "click MENU_MAIN 0 1 65535,65535,0"}},
        {"drag of 10 pixels ends a drag",
         [](MugStage& s) { s.SetObjectDraggable(u"MENU_MAIN", 0, 1, 1); },
         {{'d', 350, 125}, {'m', 355, 130}, {'m', 360, 135}, {'u', 360, 135}},
         {"press MENU_MAIN 0 1 65535,65535,0", "dragend MENU_MAIN 0 1 65535,65535,0 310,110,410,160"}},
        {"drag in a list group goes to the drag callback",
         [](MugStage& s) { s.SetObjectDraggable(u"MENU_MAIN", 5, 1, 1); },
         {{'d', 575, 20}, {'m', 590, 30}, {'u', 590, 30}},
         {"press MENU_MAIN 5 1 0,21,0", "move MENU_MAIN 5 1 0,21,0 590,30", "sound MENU_MAIN 5 1 0,21,0",
          "click MENU_MAIN 5 1 0,21,0"}},
        {"toggle flips and reports value 2",
         nullptr,
         {{'d', 150, 225}, {'u', 150, 225}, {'d', 150, 225, 0, 200}, {'u', 150, 225}},
         {"press MENU_MAIN 1 0 3,4,0", "sound MENU_MAIN 1 0 3,4,1", "click MENU_MAIN 1 0 3,4,1",
          "press MENU_MAIN 1 0 3,4,1", "sound MENU_MAIN 1 0 3,4,0", "click MENU_MAIN 1 0 3,4,0"}},
        {"exclusive popup swallows presses outside",
         [](MugStage& s) { s.SetGroupExclusive(u"MENU_MAIN", 2, 1); },
         {{'d', 150, 125}, {'u', 150, 125, -2}, {'d', 550, 325}, {'u', 550, 325, 0}},
         {"press MENU_MAIN 2 0 65535,65535,0", "sound MENU_MAIN 2 0 65535,65535,0",
          "click MENU_MAIN 2 0 65535,65535,0"}},
        {"overlay is asked first", ShowOverlay, {{'d', 150, 125}, {'u', 150, 125}},
         {"press MENU_COMMON_CONTROL 0 0 65535,65535,0", "sound MENU_COMMON_CONTROL 0 0 65535,65535,0",
          "click MENU_COMMON_CONTROL 0 0 65535,65535,0"}},
        {"hidden overlay is not asked", nullptr, {{'d', 260, 20, -1}}, {}},
        {"special overlay objects answer -3",
         ShowOverlay,
         {{'d', 260, 20, -3}, {'u', 260, 20, -3}, {'d', 160, 20, 0}},
         {"press MENU_COMMON_CONTROL 3 5 65535,65535,0", "sound MENU_COMMON_CONTROL 3 5 65535,65535,0",
          "click MENU_COMMON_CONTROL 3 5 65535,65535,0", "press MENU_COMMON_CONTROL 3 3 65535,65535,0"}},
        {"long press of a reporting object takes the click",
         nullptr,
         {{'d', 260, 425}, {'l', 260, 425, 0}, {'u', 260, 425, 0}},
         {"press MENU_MAIN 4 5 65535,65535,0", "event MENU_MAIN 4 5 65535,65535,0"}},
        {"long press of another object is refused",
         nullptr,
         {{'d', 360, 425}, {'l', 360, 425, -1}, {'u', 360, 425}},
         {"press MENU_MAIN 4 7 65535,65535,0", "sound MENU_MAIN 4 7 65535,65535,0",
          "click MENU_MAIN 4 7 65535,65535,0"}},
        {"long press of a list row reports the row event",
         nullptr,
         {{'d', 610, 20}, {'l', 610, 20, 0}, {'u', 610, 20}},
         {"press MENU_MAIN 5 2 0,22,0", "event MENU_MAIN 5 2 0,10005,22", "sound MENU_MAIN 5 2 0,22,0",
          "click MENU_MAIN 5 2 0,22,0"}},
        {"draw order asks its groups last to first",
         [](MugStage& s) {
             const BYTE pairs[] = {0, 0, 0, 1};
             s.SetGroupDrawOrder(pairs, 2);
             s.UseGroupDrawOrder(1);
         },
         {{'d', 150, 225}, {'u', 150, 225}, {'d', 550, 325, -1}, {'u', 550, 325, -1}},
         {"press MENU_MAIN 1 0 3,4,0", "sound MENU_MAIN 1 0 3,4,1", "click MENU_MAIN 1 0 3,4,1"}},
    };
    for (const Case& c : cases)
        RunCase(c);
}

// Each callback may leave the screen, deleting the object it reports and its group; the dispatch
// finishes without touching them (the sanitizer build sees any use), a gone object reports no
// click, and the fresh screen's groups start hidden.
TEST(MugStageInput, CallbacksThatLeaveTheScreen)
{
    const auto leaveOn = [](const char* what, std::function<void(MugStage&)> more = nullptr) {
        return [what, more](MugStage& s) {
            g_leaveOn = what;
            if (more)
                more(s);
        };
    };
    const auto draggable = [](int group, int object) {
        return [group, object](MugStage& s) { s.SetObjectDraggable(u"MENU_MAIN", group, object, 1); };
    };
    const std::string b0 = "MENU_MAIN 0 0 7,8,9", b1 = "MENU_MAIN 0 1 65535,65535,0", l1 = "MENU_MAIN 5 1 0,21,0";
    const Case cases[] = {
        {"on the click", leaveOn("click"), {{'d', 150, 125}, {'u', 150, 125, 0}, {'d', 150, 125, -1, 200}},
         {"press " + b0, "sound " + b0, "click " + b0}},
        {"on the sound: no click follows", leaveOn("sound"), {{'d', 150, 125}, {'u', 150, 125, 0}},
         {"press " + b0, "sound " + b0}},
        {"on the press of a draggable object", leaveOn("press", draggable(0, 1)),
         {{'d', 350, 125, 0}, {'m', 370, 125}, {'u', 370, 125, -1}}, {"press " + b1}},
        {"on a drag move in a list", leaveOn("move", draggable(5, 1)),
         {{'d', 575, 20}, {'m', 590, 30}, {'m', 595, 30}, {'u', 590, 30, -1}}, {"press " + l1, "move " + l1 + " 590,30"}},
        {"on the click of a short drag in a list", leaveOn("click", draggable(5, 1)),
         {{'d', 575, 20}, {'u', 575, 20, 0}}, {"press " + l1, "sound " + l1, "click " + l1}},
        {"on the drag end", leaveOn("dragend", draggable(0, 1)),
         {{'d', 350, 125}, {'m', 360, 135}, {'u', 360, 135, 0}}, {"press " + b1, "dragend " + b1 + " 310,110,410,160"}},
        {"on the object event of a long press", leaveOn("event"),
         {{'d', 260, 425}, {'l', 260, 425, 0}, {'u', 260, 425, -1}},
         {"press MENU_MAIN 4 5 65535,65535,0", "event MENU_MAIN 4 5 65535,65535,0"}},
    };
    for (const Case& c : cases)
        RunCase(c);
}

TEST(MugStageInput, GuardTimeSurvivesTheTickWrap)
{
    VirtualClock clock(0xFFFFFF00u);
    FakeMugOwner owner;
    MugTestFile file;
    MugStage stage;
    stage.SetOwner(&owner);
    ASSERT_EQ(stage.LoadMug(file.Open(InputFile())), 1);
    stage.ShowScene(u"MENU_MAIN");
    stage.SetGroupVisible(u"MENU_MAIN", 0, 1);
    stage.m_pfnPress = OnPress;
    g_calls.clear();
    stage.OnLButtonDown(150, 125);
    stage.OnLButtonUp(150, 125);
    clock.Advance(0x50); // wraps past zero, 80 ms later
    stage.OnLButtonDown(150, 125);
    stage.OnLButtonUp(150, 125);
    clock.Advance(0x100);
    stage.OnLButtonDown(150, 125);
    EXPECT_EQ(g_calls.size(), 2u);
}

TEST(MugStageInput, MissingDrawOrderIsLoggedAndTakesNothing)
{
    FakeDebugConsole console;
    FakeMugOwner owner;
    MugTestFile file;
    MugStage stage;
    stage.SetOwner(&owner);
    ASSERT_EQ(stage.LoadMug(file.Open(InputFile())), 1);
    stage.ShowScene(u"MENU_MAIN");
    stage.SetGroupVisible(u"MENU_MAIN", 0, 1);
    stage.UseGroupDrawOrder(1);
    EXPECT_EQ(stage.OnLButtonDown(150, 125), -1);
    EXPECT_EQ(stage.OnLButtonUp(150, 125), -1);
    EXPECT_TRUE(console.WaitFor(u"m_GroupDrawOrder is NULL\n", 2000));
}

// A tap in the input box names the character under it: whole prefixes of the field's text are
// measured (10 pixels a character) from the field's own left edge, the margin aside, and the first
// that reaches the tap ends on that character.
TEST_F(StageListTest, InputTapNamesTheCharacterUnderIt)
{
    Load(0);
    stage.InitInputBox(kListScene, 6, 0, 20, 0, 10); // field (400, 300, 700, 340), text area from 410
    struct Case {
        const char16_t* text;
        int x;
        int expect;
    };
    const Case cases[] = {
        {u"abcde", 300, 0}, {u"abcde", 400, 0}, {u"abcde", 410, 0}, // left of and on the first cell
        {u"abcde", 411, 1}, {u"abcde", 420, 1},                     // a width equal to x - left reaches it
        {u"abcde", 425, 2}, {u"abcde", 450, 4},
        {u"abcde", 451, 5}, {u"abcde", 690, 5}, // past the text: its length
        {u"", 450, 0},      {nullptr, 450, 0},
    };
    for (const Case& c : cases) {
        stage.SetInputBoxText(c.text, nullptr, 0, 1);
        EXPECT_EQ(stage.InputCharAt(c.x), c.expect) << c.x;
    }
    stage.SetInputBoxText(u"abcde", nullptr, 0, 1);
    graphics.ClearCalls();
    stage.InputCharAt(425);
    EXPECT_EQ(graphics.CallsOf("SetFont"), (std::vector<std::string>{"SetFont(1)"}));
    EXPECT_EQ(graphics.CallsOf("SetFontSize"), (std::vector<std::string>{"SetFontSize(20)"}));

    // A release on the field stores the position in user value 1 and reports the click with it.
    std::vector<WORD> clicked;
    static std::vector<WORD>* s_clicked;
    s_clicked = &clicked;
    stage.m_pfnClick = [](const char16_t*, int, int, WORD, WORD v1, WORD) { s_clicked->push_back(v1); };
    VirtualClock clock; // past the guard time of the field's first press
    ASSERT_EQ(stage.OnLButtonDown(435, 320), 0);
    EXPECT_EQ(stage.OnLButtonUp(435, 320), 0);
    EXPECT_EQ(clicked, (std::vector<WORD>{3}));
    EXPECT_EQ(stage.GetObjectValue(kListScene, 6, 0, 1), 3);
}

} // namespace
