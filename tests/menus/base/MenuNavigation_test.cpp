// Navigation as the menus see it: what they post to the main window (GoMenu, the keys) carried to
// the frame's menu table and stack, and the order of Enter, Leave and OnReturn that comes back.
#include "app/Broadcast.h"
#include "app/FrameFixture.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "support/FakeDebugConsole.h"
#include "support/RecordingWindow.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

std::vector<std::string>* g_log = nullptr;
std::map<int, RecordingMenu*>* g_made = nullptr;

IMenuScreen* MakeMenu(int id)
{
    auto* menu = new RecordingMenu(id, g_log);
    (*g_made)[id] = menu;
    return menu;
}

// One step: a command posted by hand, a GoMenu of the current menu, or a key on it.
struct Step {
    enum Kind { Command, Go, Key } kind;
    int a;      // command code, target id or key
    WORD arg;   // command high word
    LPARAM lParam;
};

Step Cmd(int code, WORD arg, LPARAM lParam) { return {Step::Command, code, arg, lParam}; }
Step Go(int id, LPARAM param) { return {Step::Go, id, 0, param}; }
Step Key(int key) { return {Step::Key, key, 0, 0}; }

// The frame's log line of a recorded call: "Enter 1 0" is "{Menu} enter 1 MENUID_SEARCH_MAIN".
std::string MenuLogLine(const std::string& call)
{
    const std::size_t blank = call.find(' ');
    std::string kind = call.substr(0, blank);
    kind = kind == "Enter" ? "enter" : kind == "Leave" ? "leave" : "return";
    const int id = std::stoi(call.substr(blank + 1));
    const MenuTableRow* row = FindMenuTableRow(id);
    return "{Menu} " + kind + " " + std::to_string(id) + " " + (row ? row->name : "?");
}

// The "{Menu}" lines the console got, without their line ends.
std::vector<std::string> MenuLogLines(const FakeDebugConsole& console)
{
    std::vector<std::string> lines;
    for (const std::u16string& m : console.Messages())
        if (m.rfind(u"{Menu} ", 0) == 0)
            lines.push_back(Utf16ToUtf8(m.substr(0, m.find(u'\n'))));
    return lines;
}

struct Case {
    const char* name;
    std::vector<Step> steps; // after ShowMenu(root) from the map
    int root;
    std::vector<std::string> calls;
    std::vector<int> stack;
    int current;
    int screenState;
};

class MenuNavigationTest : public ::testing::Test {
protected:
    MenuNavigationTest()
    {
        g_log = &m_log;
        g_made = &m_made;
        m_frame.m_nTrafficMode = 2;
        m_frame.CreateMenus(MakeMenu);
        for (auto& [id, menu] : m_made)
            menu->SetOwner(m_owner.hwnd); // what the menus post lands here first
        g_pFrame = &m_frame;
    }
    ~MenuNavigationTest() override
    {
        for (auto& [id, menu] : m_made)
            delete menu;
        g_pFrame = nullptr;
    }
    // Hands what the menus posted to the frame in order, as its window would.
    void Deliver()
    {
        MSG msg;
        while (PeekMessage(&msg, m_owner.hwnd, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        for (const Received& r : m_owner.Of(WM_USER_COMMAND))
            m_frame.OnUserCommand(r.wParam, r.lParam);
        m_owner.Clear();
    }
    void Run(const Step& s)
    {
        auto* current = static_cast<RecordingMenu*>(m_frame.m_pCurMenu);
        switch (s.kind) {
        case Step::Command:
            m_frame.OnUserCommand(MakeCommand(static_cast<WORD>(s.a), s.arg), s.lParam);
            break;
        case Step::Go:
            ASSERT_NE(current, nullptr);
            current->GoMenu(s.a, s.lParam);
            break;
        case Step::Key:
            ASSERT_NE(current, nullptr);
            current->OnKeyDown(s.a);
            break;
        }
        Deliver();
    }
    std::vector<int> Stack() const
    {
        return std::vector<int>(m_frame.m_nMenuStack, m_frame.m_nMenuStack + m_frame.m_nMenuDepth + 1);
    }

    IsolatedRuntime m_runtime;
    RecordingWindow m_owner;
    std::vector<std::string> m_log;
    std::map<int, RecordingMenu*> m_made;
    RecordingFrame m_frame{false};
};

TEST_F(MenuNavigationTest, SequencesCallTheMenusInOrder)
{
    const Case cases[] = {
        {"a hub's jump with 1005 over the main menu stacks the target above it", {Cmd(CMD_MENU_ENTER, 1, 0), Go(21, 1005)},
         0, {"Enter 1 0", "Leave 1", "Leave 0", "Enter 21 1005"}, {0, 21}, 21, 1},
        {"and back from there returns to the main menu",
         {Cmd(CMD_MENU_ENTER, 1, 0), Go(21, 1005), Cmd(CMD_MENU_BACK, 0, 6)}, 0,
         {"Enter 1 0", "Leave 1", "Leave 0", "Enter 21 1005", "Leave 21", "OnReturn 0 6"}, {0}, 0, 1},
        {"a jump with 1005 from another root makes the target the root", {Go(37, 1005)}, 3,
         {"Leave 3", "Enter 37 1005"}, {37}, 37, 1},
        {"a jump without a parameter enters in place of the top", {Cmd(CMD_MENU_ENTER, 1, 0), Go(4, 0)}, 0,
         {"Enter 1 0", "Leave 1", "Leave 0", "Enter 4 0"}, {4}, 4, 1},
        {"back with high word 1 only returns", {Cmd(CMD_MENU_ENTER, 1, 0), Cmd(CMD_MENU_BACK, 1, 3)}, 0,
         {"Enter 1 0", "OnReturn 1 3"}, {0, 1}, 1, 1},
        {"back with high word 2 shows the map, a later exit leaves them all",
         {Cmd(CMD_MENU_ENTER, 1, 0), Cmd(CMD_MENU_ENTER, 3, 0), Cmd(CMD_MENU_BACK, 2, 0),
          Cmd(CMD_MENU_EXIT, 0, MAPACT_NO_REDRAW)},
         0, {"Enter 1 0", "Enter 3 0", "Leave 3", "Leave 1", "Leave 0"}, {0}, -1, 0},
        {"a page of the shortcut bar arrives as its number", {Cmd(CMD_MENU_ENTER_EX, 3, 292)}, 0, {"Enter 3 2"}, {3}, 3,
         1},
        {"key -14 at the root goes to the map", {Key(-14)}, 0, {"Leave 0"}, {0}, -1, 0},
        {"key -14 over a stacked menu does nothing", {Cmd(CMD_MENU_ENTER, 1, 0), Key(-14)}, 0, {"Enter 1 0"}, {0, 1}, 1,
         1},
        {"key -22 goes back", {Cmd(CMD_MENU_ENTER, 1, 0), Key(-22)}, 0, {"Enter 1 0", "Leave 1", "OnReturn 0 0"}, {0},
         0, 1},
        {"a level jump and the return to it", {Cmd(CMD_MENU_ENTER, 1, 0), Cmd(CMD_MENU_ENTER, 3, 0),
                                               Cmd(CMD_MENU_GOTO_LEVEL, 0, 7), Cmd(CMD_MENU_RETURN_TO_LEVEL, 0, 8)},
         0, {"Enter 1 0", "Enter 3 0", "OnReturn 0 7", "Leave 0", "OnReturn 0 8"}, {0, 1}, 0, 1},
    };
    FakeDebugConsole console;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_frame.OnUserCommand(MakeCommand(CMD_MENU_EXIT), MAPACT_NO_REDRAW);
        m_frame.m_nMenuStack[0] = 0;
        m_frame.ShowMenu(c.root, 0, 0);
        m_log.clear();
        console.Clear();
        for (const Step& s : c.steps)
            Run(s);
        EXPECT_EQ(m_log, c.calls);
        // The frame logs each of these calls, in their order, with the menu's id and name.
        std::vector<std::string> expected;
        for (const std::string& call : c.calls)
            expected.push_back(MenuLogLine(call));
        if (!expected.empty()) {
            EXPECT_TRUE(console.WaitFor(Utf8ToUtf16(expected.back()), 2000));
        }
        EXPECT_EQ(MenuLogLines(console), expected);
        EXPECT_EQ(Stack(), c.stack);
        EXPECT_EQ(m_frame.m_pCurMenu ? m_frame.m_pCurMenu->GetMenuId() : -1, c.current);
        EXPECT_EQ(m_frame.m_nScreenState, c.screenState);
    }
}

TEST_F(MenuNavigationTest, TheMainWindowHandsHardwareKeysToTheShownMenu)
{
    VirtualClock clock;
    m_frame.m_nStartupPhase = 2;
    m_frame.ShowMenu(0, 0, 0);
    Run(Cmd(CMD_MENU_ENTER, 1, 0));
    m_log.clear();
    m_frame.OnKeyDown(static_cast<WPARAM>(-22), 0);
    Deliver();
    EXPECT_EQ(m_log, (std::vector<std::string>{"Leave 1", "OnReturn 0 0"}));
    clock.Advance(200); // keys closer than 200 ms are one key held down
    m_frame.OnKeyDown(static_cast<WPARAM>(-14), 0);
    Deliver();
    EXPECT_EQ(m_log, (std::vector<std::string>{"Leave 1", "OnReturn 0 0", "Leave 0"}));
    EXPECT_EQ(m_frame.m_nScreenState, 0);
}

TEST_F(MenuNavigationTest, EnteringFromTheMapLeavesTheSplitScreenAndAnnouncesTheMenus)
{
    LoadedFakeEngines engines;
    for (int state : {0, 3, 1}) {
        m_frame.OnUserCommand(MakeCommand(CMD_MENU_EXIT), MAPACT_NO_REDRAW);
        m_frame.m_nMenuStack[0] = 0;
        m_frame.m_nScreenState = static_cast<BYTE>(state);
        engines.log.clear();
        m_owner.Clear();
        m_frame.m_ran.clear();
        m_frame.OnUserCommand(MakeCommand(CMD_MENU_ENTER, 1), 0);
        Sleep(10);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        int shows = 0;
        for (const Received& r : m_owner.Of(GetBroadcastMessage()))
            shows += r.wParam == BM_NOTIFY_MENU_SHOW;
        EXPECT_EQ(shows, state == 1 ? 0 : 1) << state;
        const auto calls = engines.Without({"Load:"});
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[0], "Disp.ClearDispParcel(0)");
        EXPECT_EQ(calls[1], "Dal.ClearCacheAll(1)");
        bool pip = false;
        for (const RanCommand& r : m_frame.m_ran)
            pip |= r.code == CMD_PIP_MODE && r.lParam == 2;
        EXPECT_EQ(pip, state == 3) << state;
        EXPECT_EQ(m_frame.m_nScreenState, 1);
    }
}

} // namespace
