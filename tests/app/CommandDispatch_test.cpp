// The command dispatcher: the table's rows and the entry rules, over a frame that records which
// handler the dispatcher reached.
#include "app/CommandTable.h"
#include "app/FrameMessages.h"
#include "app/FrameFixture.h"
#include "support/IsolatedRuntime.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The codes without an action.
const std::set<int> kIgnored = {112, 116, 117, 127, 129, 132, 158, 159, 160, 161, 162, 163,
                                164, 165, 172, 175, 176, 177, 179, 180, 181, 182, 185, 186,
                                189, 190, 191, 192, 193, 196, 197, 199, 202, 209, 210};

TEST(CommandTableTest, EveryCodeHasItsRowAndOnlyTheListedCodesAreIgnored)
{
    ASSERT_EQ(kIgnored.size(), 35u);
    int handled = 0;
    for (int code = CMD_FIRST; code <= CMD_LAST; ++code) {
        const CommandEntry* row = CMainFrame::FindCommand(static_cast<WORD>(code));
        ASSERT_NE(row, nullptr) << code;
        EXPECT_EQ(row->code, code);
        const bool ignored = kIgnored.count(code) != 0;
        EXPECT_EQ(row->rule == CommandRule::Ignored, ignored) << code;
        EXPECT_EQ(row->handler == nullptr, ignored) << code;
        if (!ignored) {
            EXPECT_STRNE(row->name, "") << code;
            ++handled;
        }
    }
    EXPECT_EQ(handled, 78);
    EXPECT_STREQ(CMainFrame::FindCommand(129)->name, "CMD_DEVICEARRIVAL");
    EXPECT_STREQ(CMainFrame::FindCommand(190)->name, "CMD_NOP_190");
    // Only the menu and level commands take the high word.
    std::set<int> withArg;
    for (int code = CMD_FIRST; code <= CMD_LAST; ++code)
        if (CMainFrame::FindCommand(static_cast<WORD>(code))->takesArg)
            withArg.insert(code);
    EXPECT_EQ(withArg, (std::set<int>{CMD_MENU_ENTER, CMD_MENU_BACK, CMD_MENU_ENTER_EX, CMD_MENU_GOTO_LEVEL,
                                      CMD_MENU_RETURN_TO_LEVEL}));
}

struct DispatchCase {
    const char* what;
    WPARAM wParam;
    LPARAM lParam;
    int trafficMode;
    bool withMenu;
    bool destroying;
    bool runs;
    WORD arg; // the argument the handler gets
};

void PrintTo(const DispatchCase& c, std::ostream* os)
{
    *os << c.what;
}

class EntryRulesTest : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(EntryRulesTest, DispatcherLetsThroughWhatItsRulesAllow)
{
    const DispatchCase& c = GetParam();
    IsolatedRuntime runtime;
    RecordingFrame frame;
    RecordingMenu menu(3, nullptr);
    frame.m_nTrafficMode = c.trafficMode;
    frame.m_pCurMenu = c.withMenu ? &menu : nullptr;
    frame.m_bDestroy = c.destroying;
    EXPECT_EQ(frame.OnUserCommand(c.wParam, c.lParam), 0);
    if (c.runs) {
        ASSERT_EQ(frame.m_ran.size(), 1u);
        EXPECT_EQ(frame.m_ran[0], (RanCommand{CommandCode(c.wParam), c.arg, c.lParam}));
    } else {
        EXPECT_TRUE(frame.m_ran.empty());
    }
}

constexpr int kNoTraffic = 99;
INSTANTIATE_TEST_SUITE_P(
    Rules, EntryRulesTest,
    ::testing::Values(
        DispatchCase{"code 100", 100, 0, 2, true, false, false, 0},
        DispatchCase{"code 214", 214, 0, 2, true, false, false, 0},
        DispatchCase{"code 0x1234", 0x1234, 0, 2, true, false, false, 0},
        DispatchCase{"code 0", 0, 0, 2, true, false, false, 0},
        DispatchCase{"arrival is dropped", MakeCommand(CMD_DEVICEARRIVAL), 0, 2, true, false, false, 0},
        DispatchCase{"190 is dropped", MakeCommand(CMD_NOP_190), 0, 2, true, false, false, 0},
        DispatchCase{"after shutdown a menu entry is dropped", MakeCommand(CMD_MENU_ENTER, 3), 7, 2, true, true, false,
                     0},
        DispatchCase{"menu entry passes its id", MakeCommand(CMD_MENU_ENTER, 3), 7, 2, false, false, true, 3},
        DispatchCase{"a high word on a command without argument", MakeCommand(CMD_SHOW_WAIT_POPUP, 9), 1, 2, false,
                     false, true, 0},
        DispatchCase{"level jump passes its level", MakeCommand(CMD_MENU_GOTO_LEVEL, 2), 4, 2, false, false, true, 2},
        DispatchCase{"destination needs a menu", MakeCommand(CMD_SET_DESTINATION), 0x1000, 2, false, false, false, 0},
        DispatchCase{"destination with a menu", MakeCommand(CMD_SET_DESTINATION), 0x1000, 2, true, false, true, 0},
        DispatchCase{"preview needs a menu", MakeCommand(CMD_PREVIEW_PLACE), 0, 2, false, false, false, 0},
        DispatchCase{"traffic messages without traffic", MakeCommand(CMD_TPEG_RTM_UPDATED), 5, kNoTraffic, false,
                     false, false, 0},
        DispatchCase{"traffic messages with traffic", MakeCommand(CMD_TPEG_RTM_UPDATED), 5, 2, false, false, true, 0},
        DispatchCase{"time label in every mode", MakeCommand(CMD_TPEG_TIME_REFRESH), 5, kNoTraffic, false, false,
                     true, 0},
        DispatchCase{"summary in every mode", MakeCommand(CMD_TPEG_CTTSUM_UPDATED), 5, kNoTraffic, false, false, true,
                     0},
        DispatchCase{"disk full without traffic", MakeCommand(CMD_DISK_FULL), 0, kNoTraffic, false, false, false, 0},
        DispatchCase{"parse status in mode 1", MakeCommand(CMD_TPEG_SET_PARSE_STATUS), 1, 1, false, false, false, 0},
        DispatchCase{"parse status without traffic", MakeCommand(CMD_TPEG_SET_PARSE_STATUS), 1, kNoTraffic, false,
                     false, false, 0},
        DispatchCase{"parse status in mode 2", MakeCommand(CMD_TPEG_SET_PARSE_STATUS), 1, 2, false, false, true, 0},
        DispatchCase{"exit command", MakeCommand(CMD_EXIT_PROGRAM), 301, kNoTraffic, false, false, true, 0}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return "case" + std::to_string(info.index); });

TEST(CommandDispatchTest, EveryCodeWithAnActionReachesItsHandlerAndNoOtherDoes)
{
    IsolatedRuntime runtime;
    RecordingFrame frame;
    RecordingMenu menu(3, nullptr);
    frame.m_nTrafficMode = 2;
    frame.m_pCurMenu = &menu;
    for (int code = 0; code <= 0xFFFF; ++code)
        frame.OnUserCommand(MakeCommand(static_cast<WORD>(code)), 0);
    std::set<int> reached;
    for (const RanCommand& r : frame.m_ran)
        reached.insert(r.code);
    EXPECT_EQ(frame.m_ran.size(), reached.size()) << "each code dispatched once";
    for (int code = CMD_FIRST; code <= CMD_LAST; ++code)
        EXPECT_EQ(reached.count(code) != 0, kIgnored.count(code) == 0) << code;
    EXPECT_EQ(reached.size(), 78u);
}

TEST(CommandDispatchTest, MapCommandsBringTheMapBackFirst)
{
    IsolatedRuntime runtime;
    for (WORD code : {CMD_MAP_GOTO_POINT, CMD_MAP_SHOW_PLACE, CMD_MAP_GOTO_POINT_EX}) {
        RecordingFrame frame;
        frame.m_nScreenState = 1;
        frame.OnUserCommand(MakeCommand(code), 0);
        EXPECT_EQ(frame.m_nScreenState, 0) << code;
        EXPECT_EQ(frame.m_ran.size(), 1u) << code;
    }
    RecordingFrame frame;
    frame.m_nScreenState = 1;
    frame.OnUserCommand(MakeCommand(CMD_RELOAD_USER_POINTS), 0);
    EXPECT_EQ(frame.m_nScreenState, 1) << "other commands leave the screen as it is";
}

TEST(CommandDispatchTest, OtherProcessesMayNotHandTheWindowAnAddress)
{
    struct Case {
        UINT message;
        WPARAM wParam;
        bool accepted;
    };
    const Case cases[] = {
        {WM_USER_COMMAND, MakeCommand(CMD_EXIT_PROGRAM), true},
        {WM_USER_COMMAND, MakeCommand(CMD_SHOW_WAIT_POPUP), true},
        {WM_USER_COMMAND, MakeCommand(CMD_GPS_RESET), true},
        {WM_USER_COMMAND, MakeCommand(CMD_SET_DESTINATION), false},
        {WM_USER_COMMAND, MakeCommand(CMD_MAP_GOTO_POINT), false},
        {WM_USER_COMMAND, MakeCommand(CMD_MAP_SHOW_PLACE), false},
        {WM_USER_COMMAND, MakeCommand(CMD_MAP_GOTO_POINT_EX), false},
        {WM_USER_COMMAND, MakeCommand(CMD_NAVI_POS_UPDATE), false},
        {WM_USER_COMMAND, MakeCommand(CMD_OPEN_ROUTE_FILE), false},
        {WM_USER_COMMAND, MakeCommand(CMD_SHOW_SEARCH_MARKERS), false},
        {WM_USER_COMMAND, MakeCommand(CMD_DIRECT_ROUTE_SEARCH), false},
        {WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, 3), false},
        {WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), false},
        {WM_USER_COMMAND, MakeCommand(CMD_TOGGLE_TBT_MODE), false}, // the program's own guidance posts it
        {WM_USER_COMMAND, MakeCommand(999), true}, // dropped by the dispatcher anyway
        {WM_USER_WORKER_RESULT, WR_GPS_FIX, false},
        {WM_USER_WORKER_RESULT, WR_ROUTE_SEARCH_DONE, true},
        {WM_USER_MAP_REFRESH, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcceptForeignPost(nullptr, c.message, c.wParam, 0x1234), c.accepted)
            << c.message << " " << CommandCode(c.wParam);
}

} // namespace
