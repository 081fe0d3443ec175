// The menu table and stack: which screens exist, and the calls the frame makes on them for
// sequences of menu commands.
#include "app/FrameFixture.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "support/IsolatedRuntime.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace menu_stack_test {

namespace {

std::vector<std::string>* g_log = nullptr;
std::map<int, RecordingMenu*>* g_made = nullptr;

IMenuScreen* MakeRecordingMenu(int id)
{
    auto* menu = new RecordingMenu(id, g_log);
    (*g_made)[id] = menu;
    return menu;
}

class MenuStackTest : public ::testing::Test {
protected:
    MenuStackTest()
    {
        g_log = &m_log;
        g_made = &m_made;
        m_frame.m_nTrafficMode = 2;
        m_frame.CreateMenus(MakeRecordingMenu);
        g_pFrame = &m_frame;
    }
    ~MenuStackTest() override
    {
        for (auto& [id, menu] : m_made)
            delete menu;
        g_pFrame = nullptr;
        g_log = nullptr;
        g_made = nullptr;
    }
    void Run(WORD code, WORD arg, LPARAM lParam) { m_frame.OnUserCommand(MakeCommand(code, arg), lParam); }
    std::vector<int> Stack() const
    {
        return std::vector<int>(m_frame.m_nMenuStack, m_frame.m_nMenuStack + m_frame.m_nMenuDepth + 1);
    }
    int Current() const { return m_frame.m_pCurMenu ? m_frame.m_pCurMenu->GetMenuId() : -1; }

    IsolatedRuntime m_runtime; // the menu broadcasts stay among this test's windows
    std::vector<std::string> m_log;
    std::map<int, RecordingMenu*> m_made;
    RecordingFrame m_frame{false};
};

TEST(MenuTableTest, ScreensExistByTrafficMode)
{
    struct Case {
        int mode;
        std::set<int> trafficMenus; // of 28..31
    };
    for (const Case& c : {Case{99, {}}, Case{90, {}}, Case{91, {}}, Case{4, {28}}, Case{2, {28, 29, 30, 31}}, Case{1, {28, 29, 30, 31}}}) {
        for (int id = 28; id <= 31; ++id)
            EXPECT_EQ(MenuExistsInTrafficMode(id, c.mode), c.trafficMenus.count(id) != 0) << c.mode << " " << id;
    }
    for (int id : {2, 17, 19, 32, 34, 35, 36, 44, 50, 53, 59, 60, -1})
        EXPECT_FALSE(MenuExistsInTrafficMode(id, 2)) << id;
    EXPECT_EQ(kMenuTableRowCount, 39);
}

TEST_F(MenuStackTest, CreateMenusFillsTheTableForTheModeAndHandsEachTheWindow)
{
    EXPECT_EQ(m_made.size(), 39u);
    for (auto& [id, menu] : m_made) {
        EXPECT_EQ(m_frame.GetMenu(id), menu);
        EXPECT_EQ(menu->m_nOwnerCalls, 1) << id;
    }
    RecordingFrame noTraffic;
    std::map<int, RecordingMenu*> made;
    g_made = &made;
    noTraffic.m_nTrafficMode = 99;
    EXPECT_EQ(noTraffic.CreateMenus(MakeRecordingMenu), 35);
    EXPECT_EQ(noTraffic.GetMenu(MENUID_TPEG_OIL), nullptr);
    for (auto& [id, menu] : made)
        delete menu;
    g_made = &m_made;
}

struct Step {
    WORD code;
    WORD arg;
    LPARAM lParam;
};

struct Sequence {
    const char* name;
    int root; // ShowMenu(root, 0, 0) first; -1 none
    std::vector<Step> steps;
    std::vector<std::string> calls; // after the root's entry
    std::vector<int> stack;
    int current;
    int screenState;
};

void PrintTo(const Sequence& s, std::ostream* os)
{
    *os << s.name;
}

class MenuSequenceTest : public MenuStackTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(MenuSequenceTest, FrameCallsTheScreensInOrder)
{
    const Sequence& s = GetParam();
    if (s.root >= 0) {
        m_frame.ShowMenu(s.root, 0, 0);
        ASSERT_EQ(m_log, (std::vector<std::string>{"Enter " + std::to_string(s.root) + " 0"}));
        m_log.clear();
    }
    for (const Step& step : s.steps)
        Run(step.code, step.arg, step.lParam);
    EXPECT_EQ(m_log, s.calls);
    EXPECT_EQ(Stack(), s.stack);
    EXPECT_EQ(Current(), s.current);
    EXPECT_EQ(m_frame.m_nScreenState, s.screenState);
}

const Sequence kSequences[] = {
    {"enter then back returns to the screen below", 0,
     {{CMD_MENU_ENTER, 1, 5}, {CMD_MENU_ENTER, 3, 6}, {CMD_MENU_BACK, 0, 9}},
     {"Enter 1 5", "Enter 3 6", "Leave 3", "OnReturn 1 9"}, {0, 1}, 1, 1},
    {"a new root over root 0 pushes", 0, {{CMD_MENU_ENTER, 16, MENU_PARAM_NEW_ROOT}}, {"Enter 16 1005"}, {0, 16}, 16,
     1},
    {"a new root over another root replaces it", 21, {{CMD_MENU_ENTER, 16, MENU_PARAM_NEW_ROOT}},
     {"Enter 16 1005"}, {16}, 16, 1},
    {"back mode 2 shows the map and keeps the menus below", 0,
     {{CMD_MENU_ENTER, 1, 0}, {CMD_MENU_ENTER, 3, 0}, {CMD_MENU_BACK, 2, 0}},
     {"Enter 1 0", "Enter 3 0", "Leave 3"}, {0, 1}, 1, 0},
    {"back after mode 2 returns without entering", 0,
     {{CMD_MENU_ENTER, 1, 0}, {CMD_MENU_ENTER, 3, 0}, {CMD_MENU_BACK, 2, 0}, {CMD_MENU_BACK, 0, 4}},
     {"Enter 1 0", "Enter 3 0", "Leave 3", "Leave 1", "OnReturn 0 4"}, {0}, 0, 0},
    {"back mode 1 at the root only returns", 0, {{CMD_MENU_BACK, 1, 3}}, {"OnReturn 0 3"}, {0}, 0, 1},
    {"back at the root closes the menu screen", 0, {{CMD_MENU_BACK, 0, 0}}, {"Leave 0"}, {0}, -1, 0},
    {"exit leaves every menu", 0,
     {{CMD_MENU_ENTER, 1, 0}, {CMD_MENU_ENTER, 3, 0}, {CMD_MENU_EXIT, 0, MAPACT_NO_REDRAW}},
     {"Enter 1 0", "Enter 3 0", "Leave 3", "Leave 1", "Leave 0"}, {0}, -1, 0},
    {"close all keeps the root", 0, {{CMD_MENU_ENTER, 1, 0}, {CMD_MENU_ENTER, 3, 0}, {CMD_MENU_CLOSE_ALL, 0, 0}},
     {"Enter 1 0", "Enter 3 0", "Leave 3", "Leave 1"}, {0}, 0, 1},
    {"enter in place of the top takes a page", 0, {{CMD_MENU_ENTER, 1, 0}, {CMD_MENU_ENTER_EX, 3, 293}},
     {"Enter 1 0", "Enter 3 3"}, {0, 3}, 3, 1},
    {"enter in place of the top passes other parameters", 0, {{CMD_MENU_ENTER_EX, 3, 295}}, {"Enter 3 295"}, {3},
     3, 1},
    {"a level above the depth is ignored", 0, {{CMD_MENU_ENTER, 1, 0}, {CMD_MENU_GOTO_LEVEL, 5, 1}},
     {"Enter 1 0"}, {0, 1}, 1, 1},
    {"a level jump at the root is ignored", 0, {{CMD_MENU_GOTO_LEVEL, 0, 1}}, {}, {0}, 0, 1},
    {"jump to a level, then return to it", 0,
     {{CMD_MENU_ENTER, 1, 0}, {CMD_MENU_ENTER, 3, 0}, {CMD_MENU_ENTER, 4, 0}, {CMD_MENU_GOTO_LEVEL, 1, 8},
      {CMD_MENU_RETURN_TO_LEVEL, 0, 2}},
     {"Enter 1 0", "Enter 3 0", "Enter 4 0", "OnReturn 1 8", "Leave 1", "OnReturn 1 2"}, {0, 1, 3}, 1, 1},
    {"return to a level keeping the top", 0,
     {{CMD_MENU_ENTER, 1, 0}, {CMD_MENU_ENTER, 3, 0}, {CMD_MENU_RETURN_TO_LEVEL, 1, 6}},
     {"Enter 1 0", "Enter 3 0", "OnReturn 3 6"}, {0, 1, 3}, 3, 1},
    {"a jump level above what is left takes the top", 0,
     {{CMD_MENU_ENTER, 1, 0}, {CMD_MENU_ENTER, 3, 0}, {CMD_MENU_ENTER, 4, 0}, {CMD_MENU_GOTO_LEVEL, 3, 0},
      {CMD_MENU_BACK, 0, 0}, {CMD_MENU_BACK, 0, 0}, {CMD_MENU_RETURN_TO_LEVEL, 0, 7}},
     {"Enter 1 0", "Enter 3 0", "Enter 4 0", "OnReturn 4 0", "Leave 4", "OnReturn 3 0", "Leave 3", "OnReturn 1 0",
      "Leave 1", "OnReturn 0 7"},
     {0}, 0, 1},
    {"an id without a screen is refused", 0, {{CMD_MENU_ENTER, 2, 0}, {CMD_MENU_ENTER_EX, 59, 0}}, {}, {0}, 0, 1},
    {"ids beyond the table are refused", 0, {{CMD_MENU_ENTER, 60, 0}, {CMD_MENU_ENTER, 0xFFFF, 0}}, {}, {0}, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Sequences, MenuSequenceTest, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<Sequence>& info) {
                             return "seq" + std::to_string(info.index);
                         });

TEST_F(MenuStackTest, PushesBeyondSixtyEntriesAreRefused)
{
    m_frame.ShowMenu(0, 0, 0);
    for (int i = 0; i < 70; ++i)
        Run(CMD_MENU_ENTER, static_cast<WORD>(1 + (i % 2) * 2), i);
    EXPECT_EQ(m_frame.m_nMenuDepth, MENU_TABLE_SIZE - 1);
    EXPECT_EQ(m_log.size(), static_cast<std::size_t>(MENU_TABLE_SIZE)) << "the root and 59 pushes were entered";
    m_frame.ShowMenu(1, 0, 1);
    EXPECT_EQ(m_frame.m_nMenuDepth, MENU_TABLE_SIZE - 1);
    // Back down to the root works from the full stack.
    Run(CMD_MENU_CLOSE_ALL, 0, 0);
    EXPECT_EQ(m_frame.m_nMenuDepth, 0);
    EXPECT_EQ(Current(), 0);
}

TEST_F(MenuStackTest, TrafficScreensAbsentInTheModeAreRefused)
{
    RecordingFrame frame(false);
    std::map<int, RecordingMenu*> made;
    g_made = &made;
    frame.m_nTrafficMode = 4;
    frame.CreateMenus(MakeRecordingMenu);
    g_pFrame = &frame;
    m_log.clear();
    frame.ShowMenu(MENUID_TPEG_RTM, 0, 0);
    frame.OnUserCommand(MakeCommand(CMD_MENU_ENTER, MENUID_TPEG_SUM), 0);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(frame.m_pCurMenu, nullptr);
    frame.OnUserCommand(MakeCommand(CMD_MENU_ENTER, MENUID_TPEG_OIL), 0);
    EXPECT_EQ(m_log, (std::vector<std::string>{"Enter 28 0"}));
    for (auto& [id, menu] : made)
        delete menu;
    g_made = &m_made;
    g_pFrame = &m_frame;
}

TEST_F(MenuStackTest, OpeningMenusDropsTheMapCachesAndTheInstantMapOnlyFromTheMap)
{
    LoadedFakeEngines engines;
    m_frame.ShowMenu(0, 0, 0);
    Run(CMD_MENU_ENTER, 1, 0);
    Run(CMD_MENU_ENTER_EX, 3, 0);
    EXPECT_EQ(engines.Without({"Load:"}),
              (std::vector<std::string>{"Disp.ClearDispParcel(0)", "Dal.ClearCacheAll(1)", "Disp.DestroyInstant()",
                                        "Disp.ClearDispParcel(0)", "Dal.ClearCacheAll(1)", "Disp.ClearDispParcel(0)",
                                        "Dal.ClearCacheAll(1)"}));
    engines.log.clear();
    Run(CMD_MENU_EXIT, 0, MAPACT_NO_REDRAW);
    engines.log.clear(); // the return to the map sets the view again
    Run(CMD_MENU_ENTER, 1, 0); // from the map again
    EXPECT_EQ(engines.Without({"Load:"}),
              (std::vector<std::string>{"Disp.ClearDispParcel(0)", "Dal.ClearCacheAll(1)", "Disp.DestroyInstant()"}));
}

TEST_F(MenuStackTest, StackedMenusSetScreenStateFive)
{
    m_frame.ShowMenu(0, 0, 0);
    m_made[1]->m_nMode = 1;
    Run(CMD_MENU_ENTER, 1, 0);
    EXPECT_EQ(m_frame.m_nScreenState, 5);
    Run(CMD_MENU_BACK, 1, 0); // not the root: only returns, the state stays
    EXPECT_EQ(m_frame.m_nScreenState, 5);
}

} // namespace

} // namespace menu_stack_test
