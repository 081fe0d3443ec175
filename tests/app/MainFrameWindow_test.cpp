// The main window as a window: creation, the storage-change counter, the coalescing map refresh,
// the activation broadcast and the traffic-antenna signal.
#include "app/Broadcast.h"
#include "app/FrameFixture.h"
#include "app/FrameMessages.h"
#include "app/PopupWindows.h"
#include "mapscreen/MapWidgets.h"
#include "menus/base/CWaitPopupWnd.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "support/FakeDebugConsole.h"
#include "support/IsolatedRuntime.h"
#include "support/RecordingWindow.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MainFrameWindowTest : public ::testing::Test {
protected:
    MainFrameWindowTest()
    {
        m_frame = new RecordingFrame(false);
        EXPECT_TRUE(m_frame->CreateEx(0, WS_POPUP | WS_CLIPCHILDREN, RECT{0, 0, 800, 480}, nullptr));
        m_hwnd = m_frame->m_hWnd;
        ShowWindow(m_hwnd, SW_SHOW);
        // The start-up command is taken off the queue, not run: here it would end the test
        // process at its first missing file (basic6.mug), and every check after it would be
        // skipped unseen. The program's own tests (tests/main) run it. What the checks here rely
        // on of it, the frame registered as the main window, is done by hand.
        m_postedAtCreation = TakePostedCommands();
        g_pFrame = m_frame;
    }
    ~MainFrameWindowTest() override
    {
        if (IsWindow(m_hwnd))
            DestroyWindow(m_hwnd); // deletes the frame
        g_bLongPress = 0;
    }
    // Commands posted to the window and not handled yet, in order (taken off the queue).
    std::vector<WORD> TakePostedCommands()
    {
        std::vector<WORD> codes;
        MSG msg;
        while (PeekMessage(&msg, m_hwnd, WM_USER_COMMAND, WM_USER_COMMAND, PM_REMOVE))
            codes.push_back(CommandCode(msg.wParam));
        return codes;
    }
    void Settle()
    {
        WindowTesting::PumpUntilIdle();
        m_frame->m_messages.clear();
    }

    IsolatedRuntime m_runtime;
    VirtualClock m_clock;
    RecordingFrame* m_frame = nullptr;
    HWND m_hwnd = nullptr;
    std::vector<WORD> m_postedAtCreation;
};

// What the start-up command then does (the frame and the module manager's host registered, the
// start-up thread, the end without basic6.mug) is seen through the real program in
// tests/main/Startup_test.cpp.
TEST_F(MainFrameWindowTest, CreationOnlyPostsTheStartupCommand)
{
    EXPECT_EQ(m_postedAtCreation, std::vector<WORD>{CMD_STARTUP});
    EXPECT_EQ(m_frame->m_nStartupPhase, 0);
    EXPECT_EQ(FindWindow(nullptr, u"PeLu"), m_hwnd);
    EXPECT_EQ(m_frame->GetMugWindow(), m_hwnd);
}

TEST_F(MainFrameWindowTest, DeletingTheFrameClearsTheGlobals)
{
    g_Modules.SetHost(m_frame);
    WindowTesting::PumpUntilIdle();
    ASSERT_EQ(g_pFrame, m_frame);
    DestroyWindow(m_hwnd);
    EXPECT_EQ(g_pFrame, nullptr);
    EXPECT_EQ(g_Modules.Host(), nullptr);
}

TEST_F(MainFrameWindowTest, StorageChangesAreCounted)
{
    constexpr WPARAM kArrival = 0x8000, kRemoval = 0x8004, kOther = 0x8001;
    struct Case {
        std::vector<WPARAM> events;
        std::vector<WORD> posted;
    };
    const Case cases[] = {
        {{kRemoval, kRemoval, kRemoval}, {CMD_DEVICEREMOVAL}},
        {{kRemoval, kRemoval, kRemoval, kRemoval}, {CMD_DEVICEREMOVAL}},
        {{kRemoval, kRemoval}, {}},
        {{kRemoval, kArrival}, {CMD_DEVICEARRIVAL}},
        {{kArrival}, {}},
        {{kRemoval, kRemoval, kRemoval, kArrival, kArrival, kArrival}, {CMD_DEVICEREMOVAL, CMD_DEVICEARRIVAL}},
        {{kOther, kOther, kOther}, {}},
    };
    Settle();
    for (const Case& c : cases) {
        m_frame->m_nDeviceRemoval = 0;
        for (WPARAM event : c.events)
            WindowInput::DeviceChange(m_hwnd, event, 0);
        EXPECT_EQ(TakePostedCommands(), c.posted) << "case of " << c.events.size() << " events";
    }
}

TEST_F(MainFrameWindowTest, WaitPopupShowsItsKindUnlessTheSplitScreenIsUp)
{
    g_pWaitPopup = WaitPopupCreate(m_hwnd, 1250);
    ASSERT_NE(g_pWaitPopup, nullptr);
    struct Case {
        BYTE screenState;
        LPARAM kind;
        bool visible;
    };
    const Case cases[] = {
        {0, WAITPOPUP_ROUTE_SEARCH, true},
        {1, WAITPOPUP_DEPARTURE_TIME, true},
        {3, WAITPOPUP_PLEASE_WAIT, true}, // split screen: the request is refused, the popup stays
        {4, WAITPOPUP_HIDE, false},       // hiding works in every state
        {4, WAITPOPUP_RESTART, false},
        {0, WAITPOPUP_LONG_WAIT, true},
        {0, 10, true},                    // no such kind: nothing changes
    };
    for (const Case& c : cases) {
        m_frame->m_nScreenState = c.screenState;
        SendMessage(m_hwnd, WM_USER_COMMAND, MakeCommand(CMD_SHOW_WAIT_POPUP, 7), c.kind);
        EXPECT_EQ(WaitPopupIsVisible(g_pWaitPopup) != 0, c.visible) << c.kind;
        EXPECT_EQ(m_frame->IsWaitPopupVisible() != 0, c.visible) << c.kind;
    }
    WaitPopupDestroy(g_pWaitPopup);
    g_pWaitPopup = nullptr;
}

class MapRefreshTest : public MainFrameWindowTest {
protected:
    LoadedFakeEngines m_engines;

    MapRefreshTest()
    {
        Settle();
        g_dwLastMapRefreshTick = GetTickCount() - 1000;
    }
    int CentreReads() const { return static_cast<int>(m_engines.disp.CallsOf("GetCarPosition").size()); }
    void PostRefresh(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            PostMessage(m_hwnd, WM_USER_MAP_REFRESH, 0, 0);
    }
};

TEST_F(MapRefreshTest, BurstOfFiftyIsOneRefreshAndOneRedraw)
{
    PostRefresh(50);
    WindowTesting::PumpUntilIdle();
    EXPECT_EQ(m_frame->Count(WM_USER_MAP_REFRESH), 1);
    EXPECT_EQ(CentreReads(), 1);
    EXPECT_EQ(m_frame->Count(WM_PAINT), 1);
    EXPECT_EQ(g_dwLastMapRefreshTick, GetTickCount());
}

TEST_F(MapRefreshTest, QueuedInputGoesFirst)
{
    const DWORD before = g_dwLastMapRefreshTick;
    for (UINT input : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_KEYUP}) {
        PostRefresh();
        PostMessage(m_hwnd, input, 0, 0);
        WindowTesting::PumpUntilIdle();
        EXPECT_EQ(m_frame->Count(WM_PAINT), 0) << input;
        EXPECT_EQ(g_dwLastMapRefreshTick, before) << input;
    }
    EXPECT_EQ(CentreReads(), 0);
    // A later refresh redraws.
    PostRefresh();
    WindowTesting::PumpUntilIdle();
    EXPECT_EQ(m_frame->Count(WM_PAINT), 1);
}

TEST_F(MapRefreshTest, RedrawsAtMostEvery400Milliseconds)
{
    PostRefresh();
    WindowTesting::PumpUntilIdle();
    m_clock.Advance(300);
    PostRefresh();
    WindowTesting::PumpUntilIdle();
    EXPECT_EQ(m_frame->Count(WM_USER_MAP_REFRESH), 2);
    EXPECT_EQ(CentreReads(), 2) << "the centre follows every refresh";
    EXPECT_EQ(m_frame->Count(WM_PAINT), 1);
    m_clock.Advance(101);
    PostRefresh();
    WindowTesting::PumpUntilIdle();
    EXPECT_EQ(m_frame->Count(WM_PAINT), 2);
}

// Without a fix nothing else asks for a refresh: one put off (input waiting, or too soon after the
// last redraw) is made once the interval has passed, so that what a tap showed is drawn.
TEST_F(MapRefreshTest, ARefreshPutOffIsMadeOnceTheIntervalHasPassed)
{
    PostRefresh();
    PostMessage(m_hwnd, WM_LBUTTONUP, 0, 0);
    WindowTesting::PumpUntilIdle();
    EXPECT_EQ(m_frame->Count(WM_PAINT), 0);
    m_clock.Advance(400);
    WindowTesting::PumpUntilIdle();
    EXPECT_EQ(m_frame->Count(WM_PAINT), 1) << "put off for the input";
    m_clock.Advance(100);
    PostRefresh();
    WindowTesting::PumpUntilIdle();
    EXPECT_EQ(m_frame->Count(WM_PAINT), 1);
    m_clock.Advance(400);
    WindowTesting::PumpUntilIdle();
    EXPECT_EQ(m_frame->Count(WM_PAINT), 2) << "put off for the interval";
    m_clock.Advance(2000);
    WindowTesting::PumpUntilIdle();
    EXPECT_EQ(m_frame->Count(WM_PAINT), 2) << "nothing more once made";
}

TEST_F(MapRefreshTest, NothingWhileAMenuCoversTheMapOrShuttingDown)
{
    m_frame->m_nScreenState = 1;
    PostRefresh();
    WindowTesting::PumpUntilIdle();
    m_frame->m_nScreenState = 0;
    m_frame->m_bExtScreen = 1;
    PostRefresh();
    WindowTesting::PumpUntilIdle();
    m_frame->m_bExtScreen = 0;
    m_frame->m_bDestroy = 1;
    PostRefresh();
    WindowTesting::PumpUntilIdle();
    EXPECT_EQ(m_frame->Count(WM_PAINT), 0);
    EXPECT_EQ(CentreReads(), 0);
    m_frame->m_bDestroy = 0;
}

TEST_F(MainFrameWindowTest, ActivationIsBroadcastEvenDuringStartup)
{
    RecordingWindow listener(WS_VISIBLE, nullptr, u"listener");
    Settle();
    ASSERT_EQ(m_frame->m_nStartupPhase, 0);
    SendMessage(m_hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
    g_bLongPress = 1;
    SendMessage(m_hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    WindowTesting::PumpUntilIdle();
    std::vector<std::pair<WPARAM, LPARAM>> events;
    for (const Received& r : listener.Log())
        if (r.message == GetBroadcastMessage())
            events.emplace_back(r.wParam, r.lParam);
    EXPECT_EQ(events, (std::vector<std::pair<WPARAM, LPARAM>>{{BM_NOTIFY_ACTIVATE, WA_ACTIVE},
                                                              {BM_NOTIFY_ACTIVATE, WA_INACTIVE}}));
    EXPECT_EQ(m_frame->Count(WM_LBUTTONUP), 1) << "a held press ends when the window goes inactive";
}

struct AntennaCase {
    const char* what;
    int trafficMode;
    DWORD initScreen;
    DWORD noticeDone;
    int quickStart;
    DWORD trafficNow;
    int optionBefore;
    WPARAM signal;
    int optionAfter;
    bool logged;
    int guideOption; // value given to guidance option 32; -1 none
};

void PrintTo(const AntennaCase& c, std::ostream* os)
{
    *os << c.what;
}

class AntennaTest : public MainFrameWindowTest, public ::testing::WithParamInterface<AntennaCase> {};

TEST_P(AntennaTest, SignalWidgetFollowsTheAntenna)
{
    const AntennaCase& c = GetParam();
    FakeDebugConsole console;
    LoadedFakeEngines engines;
    Settle();
    m_frame->m_nTrafficMode = c.trafficMode;
    m_frame->m_bSplash = c.initScreen;
    m_frame->m_bNoticeDone = c.noticeDone;
    m_frame->m_nQuickStartCount = c.quickStart;
    m_frame->m_bTrafficNow = c.trafficNow;
    m_frame->m_pTpegSignal->SetOptionA(c.optionBefore);
    console.Clear();
    SendMessage(m_hwnd, RegisterWindowMessage(u"WM_DMBANTLV"), c.signal, 0);
    EXPECT_EQ(m_frame->m_pTpegSignal->GetOptionA(), c.optionAfter);
    const std::u16string line = u"WM_DMBANTLV(" + Utf8ToUtf16(std::to_string(c.optionBefore == 2 ? c.signal : 0)) +
                                u")(State:0)";
    EXPECT_EQ(console.WaitFor(u"WM_DMBANTLV(", c.logged ? 2000 : 50), c.logged);
    if (c.logged) {
        EXPECT_TRUE(console.WaitFor(line, 100));
    }
    const std::vector<std::string> expected =
        c.guideOption < 0 ? std::vector<std::string>{}
                          : std::vector<std::string>{"Rg.SetGuideOption(32," + std::to_string(c.guideOption) + ")"};
    EXPECT_EQ(engines.rg.CallsOf("SetGuideOption"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AntennaTest,
    ::testing::Values(AntennaCase{"signal arrives, traffic of now", 2, 0, 1, -1, 0, 2, 1, 1, true, 1},
                      AntennaCase{"signal arrives, traffic of a chosen time", 3, 0, 1, -1, 1, 2, 1, 1, true, 2},
                      AntennaCase{"signal arrives in mode 1", 1, 0, 1, -1, 0, 2, 7, 1, true, 2},
                      AntennaCase{"signal goes", 2, 0, 1, -1, 0, 1, 0, 2, true, 0},
                      AntennaCase{"signal while shown changes nothing", 2, 0, 1, -1, 0, 1, 1, 1, false, -1},
                      AntennaCase{"no signal while none changes nothing", 2, 0, 1, -1, 0, 2, 0, 2, false, -1},
                      AntennaCase{"without traffic", 99, 0, 1, -1, 0, 2, 1, 2, false, -1},
                      AntennaCase{"during the start-up scene", 2, 1, 1, -1, 0, 2, 1, 2, false, -1},
                      AntennaCase{"before the notice is dismissed", 2, 0, 0, -1, 0, 2, 1, 2, false, -1},
                      AntennaCase{"while the quick-start panel counts down", 2, 0, 1, 5, 0, 2, 1, 2, false, -1}),
    [](const ::testing::TestParamInfo<AntennaCase>& info) { return "case" + std::to_string(info.index); });

} // namespace
