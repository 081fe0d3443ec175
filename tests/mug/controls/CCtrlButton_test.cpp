// Control base, button and panel: hit tests, the press guard, latching releases, owner drawing,
// texts and the routing of pointer events and listener calls through a panel.
#include "mug/controls/CCtrlButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mug/controls/CCtrlPanel.h"
#include "mug/controls/ICtrlListener.h"
#include "support/VirtualClock.h"

namespace {

// Records every call as a line and answers with the configured values.
class Listener : public ICtrlListener {
public:
    int OnCtrlDraw(CCtrlBase* c, HDC, DWORD cookie) override { return Log("draw", c ? c->GetId() : 0, cookie, draw); }
    int OnCtrlPress(CCtrlBase* c, DWORD cookie) override { return Log("press", c ? c->GetId() : 0, cookie, press); }
    int OnCtrlClick(CCtrlBase* c, DWORD cookie) override { return Log("click", c ? c->GetId() : 0, cookie, click); }
    int OnCtrlCommand(DWORD id, DWORD_PTR arg, DWORD cookie) override
    {
        calls.push_back("command " + std::to_string(id) + " " + std::to_string(arg) + " " + std::to_string(cookie));
        return command;
    }
    int OnCtrlNotify(DWORD value, DWORD cookie) override { return Log("notify", value, cookie, 0); }

    int Log(const char* what, DWORD id, DWORD cookie, int answer)
    {
        calls.push_back(std::string(what) + " " + std::to_string(id) + " " + std::to_string(cookie));
        return answer;
    }
    std::vector<std::string> calls;
    int draw = 0, press = 7, click = 0, command = 5;
};

const RECT kRect = {10, 10, 50, 30};
const POINT kIn = {20, 20}, kOut = {60, 20}, kEdge = {50, 20};

TEST(CCtrlButton, HitTestsFollowTheHitRectangleAndVisibility)
{
    CCtrlButton b(3, &kRect, u"OK", 0);
    EXPECT_EQ(b.HitTest(&kIn), 0);
    EXPECT_EQ(b.HitTest(&kEdge), -1); // right edge excluded
    const RECT hit = {40, 10, 70, 30};
    b.SetHitRect(&hit);
    EXPECT_EQ(b.HitTest(&kOut), 0);
    EXPECT_EQ(b.HitTest(&kIn), -1);
    b.Show(0);
    EXPECT_EQ(b.HitTest(&kOut), -1);
}

TEST(CCtrlButton, PressGuardDisabledButtonsAndListenerAnswers)
{
    VirtualClock clock;
    Listener l;
    CCtrlButton b(3, &kRect, nullptr, 0);
    b.SetListener(&l, 9);
    EXPECT_EQ(b.OnLButtonDown(&kOut, nullptr), -1);
    EXPECT_EQ(b.OnLButtonDown(&kIn, nullptr), 7);
    EXPECT_TRUE(b.GetState() & CTRL_STATE_PRESSED);
    b.ModifyState(CTRL_STATE_PRESSED, 0);
    clock.Advance(50);
    EXPECT_EQ(b.OnLButtonDown(&kIn, nullptr), 0); // within 100 ms of the last press
    EXPECT_FALSE(b.GetState() & CTRL_STATE_PRESSED);
    clock.Advance(50);
    EXPECT_EQ(b.OnLButtonDown(&kIn, nullptr), 7);
    EXPECT_EQ(l.calls, (std::vector<std::string>{"press 3 9", "press 3 9"}));

    l.calls.clear();
    b.Enable(0);
    clock.Advance(500);
    EXPECT_EQ(b.OnLButtonDown(&kIn, nullptr), 0);
    EXPECT_EQ(b.OnLButtonUp(&kIn, nullptr), 1);
    EXPECT_TRUE(l.calls.empty());
}

TEST(CCtrlButton, ReleasesInsideOutsideAndLatching)
{
    struct Case {
        DWORD state;
        POINT at;
        bool listener;
        int answer;
    };
    const Case cases[] = {
        {0, kIn, true, 0},                   // the listener's click answer
        {0, kIn, false, 1},                  // no listener: handled
        {0, kOut, true, 0},                  // outside
        {CTRL_STATE_LATCH, kOut, true, -2},  // a latching button released outside
        {CTRL_STATE_LATCH, kIn, false, 1},
    };
    for (const auto& c : cases) {
        Listener l;
        l.click = 0;
        CCtrlButton b(4, &kRect, nullptr, 0);
        if (c.listener)
            b.SetListener(&l, 2);
        b.ModifyState(~0u, c.state | CTRL_STATE_PRESSED);
        EXPECT_EQ(b.OnLButtonUp(&c.at, nullptr), c.answer) << c.state << " " << c.at.x;
        EXPECT_FALSE(b.GetState() & CTRL_STATE_PRESSED);
    }
}

// Deletes the clicked button, as a list does when its listener rebuilds the cells.
class DeletingListener : public Listener {
public:
    int OnCtrlClick(CCtrlBase* c, DWORD cookie) override
    {
        delete c;
        return Log("click", 0, cookie, 3);
    }
};

TEST(CCtrlButton, AButtonDeletedByItsClickListenerIsNotTouchedAfterwards)
{
    for (DWORD state : {DWORD(0), CTRL_STATE_LATCH}) {
        DeletingListener l;
        auto* b = new CCtrlButton(4, &kRect, nullptr, 0);
        b->SetListener(&l, 2);
        b->ModifyState(~0u, state | CTRL_STATE_PRESSED);
        EXPECT_EQ(b->OnLButtonUp(&kIn, nullptr), 3) << state;
        EXPECT_EQ(l.calls, (std::vector<std::string>{"click 0 2"})) << state;
    }
}

TEST(CCtrlBase, TextsImagesAndOwnerDrawing)
{
    CCtrlBase base;
    base.SetText(u"abc");
    const char16_t* first = base.GetText();
    base.SetText(u"xyz"); // same length: copied in place
    EXPECT_EQ(base.GetText(), first);
    EXPECT_EQ(std::u16string(base.GetText()), u"xyz");
    base.SetText(u"");
    EXPECT_EQ(base.GetText(), nullptr);

    HIMAGELIST list = reinterpret_cast<HIMAGELIST>(0x10);
    base.SetImage(list, 4);
    HIMAGELIST out = list;
    DWORD index = 99;
    base.GetImage(3, &out, &index); // out of range: no list
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(index, 0u);
    CCtrlButton button(1, &kRect, nullptr, 0);
    button.SetImagesEx(nullptr, 0, nullptr, 0, nullptr, 0, list, 6, nullptr, 0);
    button.GetImage(3, &out, &index);
    EXPECT_EQ(out, list);
    EXPECT_EQ(index, 6u);
    button.GetImage(5, &out, &index);
    EXPECT_EQ(out, nullptr);

    // An owner-drawn base control asks its listener whatever it answers; without one nothing runs.
    Listener l;
    base.SetStyle(CTRL_STYLE_OWNERDRAW);
    base.Draw(nullptr);
    base.SetListener(&l, 1);
    base.Draw(nullptr);
    base.Show(0);
    base.Draw(nullptr);
    EXPECT_EQ(l.calls, (std::vector<std::string>{"draw 0 1"}));
}

TEST(CCtrlPanel, RoutesPointerEventsAndForwardsListenerCalls)
{
    VirtualClock clock;
    Listener owner;
    owner.click = 0;
    CCtrlPanel panel;
    panel.SetListener(&owner, 42);
    const RECT r0 = {0, 0, 10, 10}, r1 = {20, 0, 30, 10};
    auto* b0 = new CCtrlButton(100, &r0, nullptr, 0);
    auto* b1 = new CCtrlButton(101, &r1, nullptr, 0);
    b0->SetListener(&panel, 7);
    b1->SetListener(&panel, 8);
    ASSERT_TRUE(panel.AddChild(b0));
    ASSERT_TRUE(panel.AddChild(b1));

    const POINT on1 = {25, 5}, nowhere = {100, 100};
    EXPECT_EQ(panel.OnLButtonDown(&nowhere), -1);
    EXPECT_EQ(panel.OnLButtonDown(&on1), 1);
    // The release goes to the pressed child; a click answered 0 becomes a command.
    EXPECT_EQ(panel.OnLButtonUp(&on1), 5);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"press 101 42", "click 101 42", "command 101 8 42"}));
    EXPECT_EQ(panel.OnLButtonUp(&on1), -1); // nothing pressed any more

    owner.calls.clear();
    owner.click = 3;
    clock.Advance(200);
    panel.OnLButtonDown(&on1);
    EXPECT_EQ(panel.OnLButtonUp(&on1), 1);
    EXPECT_EQ(owner.calls.back(), "click 101 42");
    EXPECT_EQ(panel.OnCtrlCommand(1, 2, 3), -1);

    panel.SetEnabled(0);
    EXPECT_EQ(panel.OnLButtonDown(&on1), -1);
}

TEST(CCtrlPanel, RefusesChildrenBeyondItsCapacity)
{
    CCtrlPanel panel;
    for (int i = 0; i < CTRL_PANEL_MAX_CHILDREN; ++i)
        ASSERT_TRUE(panel.AddChild(new CCtrlBase));
    CCtrlBase extra;
    EXPECT_FALSE(panel.AddChild(&extra));
    EXPECT_EQ(panel.GetChildCount(), CTRL_PANEL_MAX_CHILDREN);
    panel.SetChildText(CTRL_PANEL_MAX_CHILDREN, u"x"); // out of range: nothing
    panel.SetChildText(0, u"x");
    EXPECT_EQ(std::u16string(panel.GetChild(0)->GetText()), u"x");
}

} // namespace
