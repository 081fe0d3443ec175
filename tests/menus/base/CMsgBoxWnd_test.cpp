// The shared message box and wait popup over a test stage: the answers by button, the time-outs,
// the nested loop that keeps the thread's timers and commands going, the hidden sibling, the cues
// and broadcasts, and the text fitting of the deletion question.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/base/CWaitPopupWnd.h"
#include "menus/base/MenuBase.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "support/FakeDebugConsole.h"
#include "support/IsolatedRuntime.h"
#include "support/RecordingWindow.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmsg_box_wnd_test {

namespace {

constexpr const char16_t* kScene = u"MENU_COMMON_CONTROL";
constexpr UINT kStep = WM_APP + 7;

// Group 4 (box) and group 5 (wait popup) with the places the box's objects have on the screen.
MugFileDesc CommonControl()
{
    std::vector<MugObjectDesc> box = {
        MugImage(u"dim", 0, 0, 0, 800, 480),        MugImage(u"panel", 1, 160, 120, 640, 360),
        MugImage(u"one", 2, 330, 290, 470, 346),    MugImage(u"left", 3, 250, 290, 390, 346),
        MugImage(u"right", 4, 410, 290, 550, 346),  MugImage(u"text", 5, 236, 150, 624, 280),
        MugImage(u"icon", 6, 176, 182, 224, 230),
    };
    for (auto& o : box)
        o.behavior = o.number >= 2 && o.number <= 4 ? 1 : 0;
    std::vector<MugObjectDesc> wait = {MugImage(u"wdim", 0, 0, 0, 800, 480), MugImage(u"wpanel", 1, 160, 120, 640, 360),
                                       MugImage(u"anim", 2, 376, 160, 424, 208), MugImage(u"wtext", 3, 180, 230, 620, 340)};
    for (auto& o : wait)
        o.behavior = 0;
    MugSceneDesc scene;
    scene.name = kScene;
    scene.groups = {MugGroupOf(u"g0", 0, {}), MugGroupOf(u"g1", 1, {}), MugGroupOf(u"g2", 2, {}),
                    MugGroupOf(u"g3", 3, {}), MugGroupOf(u"msgbox", 4, box), MugGroupOf(u"wait", 5, wait)};
    // A menu's own scene with a button where the box's left button lies.
    MugSceneDesc menu;
    menu.name = u"MENU_ASK";
    menu.groups = {MugGroupOf(u"rows", 0, {MugImage(u"delete", 0, 200, 280, 600, 360)})};
    MugFileDesc file;
    file.scenes = {scene, menu};
    return file;
}

// A menu that asks before it deletes: its question runs the shared box's loop and acts on the
// answer by kind.
class AskingMenu : public MenuBase {
public:
    static constexpr int kDeleteQuestion = 1;
    AskingMenu()
    {
        m_nMenuId = 16;
        u16cpy(m_szScene, 32, u"MENU_ASK");
    }
    void ShowMessage(int kind, int, int first, int second, const char16_t* text, int timeout) override
    {
        answer = MsgBoxDoModal(g_pMsgBox, text, nullptr, first, second, static_cast<DWORD>(timeout));
        if (kind == kDeleteQuestion && answer == 1)
            ++deleted;
        Redraw();
    }
    int OnKeyDown(int key) override
    {
        keys.push_back(key);
        return MenuBase::OnKeyDown(key);
    }
    int answer = 0;
    int deleted = 0;
    std::vector<int> keys;
};

class MsgBoxTest : public ::testing::Test {
protected:
    MsgBoxTest() : fakes(g_Modules)
    {
        g_Modules.LoadModules(MODULE_VOICE | MODULE_MGDI);
        EXPECT_TRUE(frame.CreateEx(0, WS_POPUP, RECT{0, 0, 800, 480}, nullptr));
        MSG msg;
        while (PeekMessage(&msg, frame.m_hWnd, WM_USER_COMMAND, WM_USER_COMMAND, PM_REMOVE)) {
        }
        g_pFrame = &frame;
        MugStage::SetDrawInterface(&fakes.mgdi);
        EXPECT_EQ(g_MugStage.LoadMug(mug.Open(CommonControl())), 1);
        g_MugStage.SetOwner(&frame);
        g_MugStage.SetOverlayScene(kScene);
        g_MugStage.SetSceneVisible(kScene, TRUE);
        MsgBoxScriptAnswers(nullptr, 0); // answers another test left queued are not this box's
        box = MsgBoxCreate(frame.m_hWnd, 1248);
        popup = WaitPopupCreate(frame.m_hWnd, 1250);
        driver.SetHook([this](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
            if (m == kStep && w < steps.size())
                steps[w]();
            return std::nullopt;
        });
        listener.SetHook([this](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
            if (m == GetBroadcastMessage())
                events.push_back(static_cast<int>(w));
            return std::nullopt;
        });
    }
    ~MsgBoxTest() override
    {
        MsgBoxScriptAnswers(nullptr, 0);
        MsgBoxDestroy(box);
        WaitPopupDestroy(popup);
        g_MugStage.ReleaseAll();
        g_MugStage.SetOwner(nullptr);
        MugStage::SetDrawInterface(nullptr);
        g_pFrame = nullptr;
        if (IsWindow(frame.m_hWnd))
            DestroyWindow(frame.m_hWnd);
        g_Modules.UnloadModules(MODULE_ALL);
    }
    // Runs when the modal loop meets it: steps are queued in order with the pointer posts.
    void Step(std::function<void()> fn)
    {
        steps.push_back(std::move(fn));
        PostMessage(driver.hwnd, kStep, steps.size() - 1, 0);
    }
    void Tap(int x, int y)
    {
        PostMessage(frame.m_hWnd, WM_LBUTTONDOWN, 1, MAKELPARAM(x, y));
        PostMessage(frame.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    void AdvanceInLoop(DWORD ms)
    {
        Step([this, ms] { clock.Advance(ms); });
    }
    std::vector<std::string> Effects() const { return fakes.voice.CallsOf("PlayEffect"); }
    static int Type(int object) { return g_MugStage.GetObjectValue(kScene, 4, object, 0); }

    IsolatedRuntime runtime;
    VirtualClock clock;
    FakeEngineSet fakes;
    MugTestFile mug;
    CMainFrame& frame = *new CMainFrame(); // deletes itself with its window
    CMsgBoxWnd* box = nullptr;
    CWaitPopupWnd* popup = nullptr;
    RecordingWindow driver{0, nullptr, u"driver"};
    RecordingWindow listener{WS_VISIBLE, nullptr, u"listener"};
    std::vector<std::function<void()>> steps;
    std::vector<int> events;
};

TEST_F(MsgBoxTest, AnswersByButtonAndTimesOut)
{
    struct Case {
        const char* name;
        int first, second;
        DWORD timeout;                 // the box's time-out; 0 its own
        std::vector<std::pair<int, int>> taps;
        DWORD advance;                 // virtual time passed inside the loop after the taps
        int answer;
        int visibleButton;             // 2 single, 3 two buttons
        bool question;
    };
    const Case cases[] = {
        {"left is yes", 1, 2, 0, {{320, 318}}, 0, 1, 3, true},
        {"right is no", 1, 2, 0, {{480, 318}}, 0, 2, 3, true},
        {"second type 4 asks", 3, 4, 0, {{480, 318}}, 0, 4, 3, true},
        {"lone acknowledgement closes after 5 s", 3, 0, 0, {}, 5000, -1, 2, false},
        {"explicit 3 s is kept", 3, 0, 3000, {}, 3000, -1, 2, false},
        {"a tap beside the buttons answers nothing", 3, 0, 0, {{200, 200}}, 5000, -1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.Advance(200); // the stage drops a second press on an object within 100 ms
        fakes.voice.ClearCalls();
        events.clear();
        steps.clear();
        Step([&] {
            EXPECT_TRUE(MsgBoxIsVisible(box));
            EXPECT_TRUE(g_MugStage.IsGroupVisible(kScene, 4));
            EXPECT_EQ(g_MugStage.IsObjectVisible(kScene, 4, 2) == 1, c.visibleButton == 2);
            EXPECT_EQ(g_MugStage.IsObjectVisible(kScene, 4, 3) == 1, c.visibleButton == 3);
            if (c.visibleButton == 2) {
                EXPECT_EQ(Type(2), c.first);
            } else {
                EXPECT_EQ(Type(3), c.first);
                EXPECT_EQ(Type(4), c.second);
            }
        });
        for (auto [x, y] : c.taps)
            Tap(x, y);
        if (c.advance) {
            AdvanceInLoop(c.advance - 1);
            Step([&] { EXPECT_TRUE(MsgBoxIsVisible(box)) << "still open 1 ms before"; });
            AdvanceInLoop(1);
        }
        const int answer = MsgBoxDoModal(box, u"질문", nullptr, c.first, c.second, c.timeout);
        WindowTesting::PumpUntilIdle();
        EXPECT_EQ(answer, c.answer);
        EXPECT_FALSE(MsgBoxIsVisible(box));
        EXPECT_FALSE(g_MugStage.IsGroupVisible(kScene, 4));
        EXPECT_EQ(Effects(), (std::vector<std::string>{"Voice.PlayEffect(223)", "Voice.PlayEffect(222)"}));
        EXPECT_EQ(events, (std::vector<int>{BM_NOTIFY_MSGBOX_SHOW, BM_NOTIFY_MSGBOX_CLOSE}));
    }
}

TEST(MsgBoxIconTest, QuestionOrWarningByTypes)
{
    struct Case {
        int first, second;
        const char16_t* icon;
    };
    const Case cases[] = {{1, 2, u"icon_message_popup_question"},
                          {3, 4, u"icon_message_popup_question"},
                          {3, 0, u"icon_message_popup_warning"},
                          {2, 1, u"icon_message_popup_warning"},
                          {1, 0, u"icon_message_popup_warning"}};
    for (const Case& c : cases)
        EXPECT_EQ(std::u16string(MsgBoxIconFor(c.first, c.second)), c.icon) << c.first << "," << c.second;
}

TEST_F(MsgBoxTest, LoopKeepsTheThreadGoingAndRefusesANestedBox)
{
    int ticks = 0;
    // Each tick lets the next second pass; the second tick answers the box.
    RecordingWindow ticker(0, nullptr, u"ticker", [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_TIMER && ++ticks == 1)
            clock.Advance(1000);
        else if (m == WM_TIMER && ticks == 2)
            Tap(330, 318);
        return std::nullopt;
    });
    SetTimer(ticker.hwnd, 1, 1000, nullptr);
    int nested = 0;
    Step([&] { nested = MsgBoxDoModal(box, u"둘째", nullptr, 1, 2); });
    PostMessage(driver.hwnd, WM_KEYDOWN, 13, 0); // dropped: the box takes no keys
    AdvanceInLoop(1000);
    EXPECT_EQ(MsgBoxDoModal(box, u"첫째", nullptr, 1, 2), 1);
    EXPECT_EQ(nested, MSGBOX_NOT_ASKED);
    EXPECT_EQ(ticks, 2) << "the window's timer ran inside the loop";
    EXPECT_TRUE(driver.Of(WM_KEYDOWN).empty());
    EXPECT_EQ(driver.Of(kStep).size(), 2u) << "posted messages were dispatched";
    KillTimer(ticker.hwnd, 1);
}

// A box asked for while one is up (another program's notice, a refusal, a question, each with or
// without a time-out of its own) shows nothing and changes nothing of the box the driver reads:
// its text and title, its buttons and their answers, and no timer of the other closes it.
TEST_F(MsgBoxTest, ABoxAskedWhileOneIsUpChangesNothingOfIt)
{
    struct Case {
        const char* name;
        const char16_t* text;
        const char16_t* title;
        int first, second;
        DWORD timeout;
    };
    const Case cases[] = {
        {"a notice with its own time-out", u"GPS가 재설정 되었습니다.", u"GPS", 3, 0, 5000},
        {"a lone acknowledgement", u"경유지는 5개까지\n지정하실 수 있습니다.", u"경유지설정", 3, 0, 0},
        {"another question", u"경유지를 (도시)고속도로로\n하시겠습니까?", u"경유지설정", 1, 2, 0},
        {"a short notice", u"캡쳐를 하였습니다.", u"캡쳐하기", 3, 0, 1000},
    };
    const std::u16string exitText = u"프로그램을 종료하시겠습니까?";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDebugConsole console;
        clock.Advance(200);
        steps.clear();
        int nested = 0;
        const auto shownIsTheExitQuestion = [&] {
            char16_t text[64] = {};
            g_MugStage.GetObjectText(kScene, 4, CMsgBoxWnd::kText, text, 64);
            EXPECT_EQ(std::u16string(text), exitText);
            EXPECT_EQ(box->m_strText, exitText);
            EXPECT_EQ(box->m_strTitle, u"PeLu");
            EXPECT_FALSE(g_MugStage.IsObjectVisible(kScene, 4, CMsgBoxWnd::kSingleButton) == 1);
            EXPECT_TRUE(g_MugStage.IsObjectVisible(kScene, 4, CMsgBoxWnd::kLeftButton) == 1);
            EXPECT_EQ(Type(CMsgBoxWnd::kLeftButton), MSGBOX_BTN_YES);
            EXPECT_EQ(Type(CMsgBoxWnd::kRightButton), MSGBOX_BTN_NO);
            EXPECT_TRUE(MsgBoxIsVisible(box));
        };
        Step([&] { nested = MsgBoxDoModal(box, c.text, c.title, c.first, c.second, c.timeout); });
        Step(shownIsTheExitQuestion);
        AdvanceInLoop(6000); // past every time-out the other box could have armed
        Step(shownIsTheExitQuestion);
        Tap(320, 318);
        EXPECT_EQ(MsgBoxDoModal(box, exitText.c_str(), u"PeLu", MSGBOX_BTN_YES, MSGBOX_BTN_NO), MSGBOX_YES)
            << "예 answers the exit question";
        EXPECT_EQ(nested, MSGBOX_NOT_ASKED);
        EXPECT_TRUE(console.WaitFor(u"MsgBox: not shown, another box is up", 2000));
    }
}

// A box raised by a request whose sender stops waiting for the answer closes by itself, answered
// as not asked (the sender was told nothing was done); a sender that waits has the driver's answer.
TEST_F(MsgBoxTest, ABoxWhoseSenderGaveUpClosesUnanswered)
{
    constexpr UINT kAsk = WM_APP + 9;
    int asked = 0;
    bool driverTaps = false;
    RecordingWindow asker(0, nullptr, u"asker", [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != kAsk)
            return std::nullopt;
        if (driverTaps)
            Tap(320, 318); // taken by the box's loop
        asked = MsgBoxDoModal(box, u"경유지를 (도시)고속도로로\n하시겠습니까?", u"경유지설정", 1, 2);
        return asked;
    });
    struct Case {
        const char* name;
        UINT senderWaitsMs;
        bool driverTaps;
        int asked;
        LRESULT senderHears;
    };
    const Case cases[] = {
        {"the sender gives up", 300, false, MSGBOX_NOT_ASKED, 0},
        {"the sender waits for the driver", 60000, true, MSGBOX_YES, MSGBOX_YES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDebugConsole console;
        clock.Advance(200);
        asked = 0;
        std::atomic<bool> done{false};
        DWORD_PTR heard = 99;
        std::thread sender([&] {
            SendMessageTimeout(asker.hwnd, kAsk, 0, 0, 0, c.senderWaitsMs, &heard);
            done = true;
        });
        driverTaps = c.driverTaps;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            MSG msg;
            if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        sender.join();
        WindowTesting::PumpUntilIdle();
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(static_cast<LRESULT>(heard), c.senderHears);
        EXPECT_FALSE(MsgBoxIsVisible(box));
        EXPECT_EQ(console.Has(u"MsgBox: closed, its program stopped waiting: 경유지를 (도시)고속도로로\\n하시겠습니까?\n"),
                  c.asked == MSGBOX_NOT_ASKED);
    }
}

TEST_F(MsgBoxTest, PressOnAButtonReleasedOutsideKeepsTheBoxOpen)
{
    PostMessage(frame.m_hWnd, WM_LBUTTONDOWN, 1, MAKELPARAM(300, 318));
    PostMessage(frame.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(600, 200));
    Step([&] { EXPECT_TRUE(MsgBoxIsVisible(box)); });
    Tap(480, 318);
    EXPECT_EQ(MsgBoxDoModal(box, u"질문", nullptr, 1, 2), 2);
}

TEST_F(MsgBoxTest, FirstVisibleSiblingIsHiddenForTheBoxUnlessItIsTheRasWindow)
{
    WaitPopupShow(popup);
    ASSERT_TRUE(WaitPopupIsVisible(popup));
    Step([&] { EXPECT_FALSE(WaitPopupIsVisible(popup)) << "hidden while the box is open"; });
    Tap(400, 318);
    EXPECT_EQ(MsgBoxDoModal(box, u"알림", nullptr, 3, 0), 3);
    EXPECT_TRUE(WaitPopupIsVisible(popup)) << "shown again";

    // A window titled "WYB_Ras" on top stays; the popup below it is hidden instead.
    RecordingWindow ras(WS_CHILD | WS_VISIBLE, frame.m_hWnd, u"WYB_Ras");
    steps.clear();
    Step([&] {
        EXPECT_TRUE(IsWindowVisible(ras.hwnd));
        EXPECT_FALSE(WaitPopupIsVisible(popup));
    });
    clock.Advance(200);
    Tap(400, 318);
    EXPECT_EQ(MsgBoxDoModal(box, u"알림", nullptr, 3, 0), 3);
    EXPECT_TRUE(WaitPopupIsVisible(popup));
    WaitPopupHide(popup);
}

// A worker drives the wait popup: its calls reach the popup's own thread as posted work, in order,
// and the worker never waits for that thread.
TEST_F(MsgBoxTest, WaitPopupCallsFromAWorkerArePostedToItsThread)
{
    std::thread worker([this] {
        WaitPopupSetText(popup, u"JPG 이미지를 확인 중입니다.");
        WaitPopupShow(popup);
        WaitPopupSetText(popup, u"이미지 파일 생성 중입니다.\n( 1 / 2 )");
    });
    worker.join();
    EXPECT_FALSE(WaitPopupIsVisible(popup)) << "nothing happens before the popup's thread runs";
    WindowTesting::PumpUntilIdle();
    EXPECT_TRUE(WaitPopupIsVisible(popup));
    char16_t text[64] = {};
    g_MugStage.GetObjectText(kScene, CWaitPopupWnd::kGroup, CWaitPopupWnd::kText, text, 64);
    EXPECT_EQ(std::u16string(text), u"이미지 파일 생성 중입니다.\n( 1 / 2 )");
    std::thread hider([this] { WaitPopupHide(popup); });
    hider.join();
    WindowTesting::PumpUntilIdle();
    EXPECT_FALSE(WaitPopupIsVisible(popup));
}

TEST_F(MsgBoxTest, QuitEndsTheLoopAndReachesTheOuterLoop)
{
    PostQuitMessage(3);
    EXPECT_EQ(MsgBoxDoModal(box, u"질문", nullptr, 1, 2), -1);
    EXPECT_FALSE(MsgBoxIsVisible(box));
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
    }
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
}

// A request to end the program while the box shows (the window closed, another program's exit
// command) ends the box unanswered and is left for the loop outside it: carried out inside, it
// destroyed the main window under the handler that opened the box.
TEST_F(MsgBoxTest, EndRequestsEndTheBoxAndReachTheOuterLoop)
{
    const struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } requests[] = {
        {WM_CLOSE, 0, 0},
        {WM_USER_COMMAND, MakeCommand(CMD_EXIT_PROGRAM), 101},
        {WM_USER_COMMAND, MakeCommand(CMD_EXIT_PROGRAM), 301},
    };
    for (const auto& request : requests) {
        SCOPED_TRACE(request.message);
        PostMessage(frame.m_hWnd, request.message, request.wParam, request.lParam);
        EXPECT_EQ(MsgBoxDoModal(box, u"질문", nullptr, 1, 2), -1);
        EXPECT_FALSE(MsgBoxIsVisible(box));
        // The box's broadcasts come first; the request is the first of its kind after them.
        MSG msg{};
        bool found = false;
        while (!found && PeekMessage(&msg, frame.m_hWnd, 0, 0, PM_REMOVE))
            found = msg.message == request.message;
        ASSERT_TRUE(found) << "the request is left for the outer loop";
        EXPECT_EQ(msg.wParam, request.wParam);
        EXPECT_EQ(msg.lParam, request.lParam);
    }
}

// Each box shown is one log line with its text, line breaks written out; a scripted answer shows
// no box and logs none.
TEST_F(MsgBoxTest, EachShownBoxLogsItsTextOnOneLine)
{
    FakeDebugConsole console;
    Tap(400, 318);
    EXPECT_EQ(MsgBoxDoModal(box, u"경로주변 관심POI가\n설정되었습니다.", nullptr, 3, 0), 3);
    const int answers[] = {1};
    MsgBoxScriptAnswers(answers, 1);
    EXPECT_EQ(MsgBoxDoModal(box, u"스크립트", nullptr, 1, 2), 1);
    clock.Advance(200);
    Tap(320, 318);
    EXPECT_EQ(MsgBoxDoModal(box, u"\u1100 둘째", nullptr, 1, 2), 1);
    ASSERT_TRUE(console.WaitFor(u"{MsgBox} \u3131 둘째", 2000));
    std::vector<std::u16string> boxes;
    for (const std::u16string& m : console.Messages())
        if (m.rfind(u"{MsgBox}", 0) == 0)
            boxes.push_back(m);
    EXPECT_EQ(boxes, (std::vector<std::u16string>{u"{MsgBox} 경로주변 관심POI가\\n설정되었습니다.\n",
                                                  u"{MsgBox} \u3131 둘째\n"}));
}

TEST_F(MsgBoxTest, TextIsBoundedAndJamoBecomeCompatibilityLetters)
{
    const int answers[] = {3, 3};
    MsgBoxScriptAnswers(answers, 2);
    MsgBoxDoModal(box, u"\u1100\u1112 끝", nullptr, 3, 0);
    char16_t text[300] = {};
    g_MugStage.GetObjectText(kScene, 4, CMsgBoxWnd::kText, text, 300);
    EXPECT_EQ(std::u16string(text), u"\u3131\u314E 끝");
    const std::u16string longText(400, u'가');
    MsgBoxDoModal(box, longText.c_str(), nullptr, 3, 0);
    g_MugStage.GetObjectText(kScene, 4, CMsgBoxWnd::kText, text, 300);
    EXPECT_EQ(std::u16string(text), std::u16string(CMsgBoxWnd::kTextUnits - 1, u'가'));
}

// Every character measures 10 px; the box is 100 px wide (three lines hold 300 px).
TEST(MsgBoxFitTextTest, DeletionTailKeptAndShortestFormWhenNothingFits)
{
    const auto width = [](const std::u16string& s) { return static_cast<int>(s.size()) * 10; };
    const std::u16string tail = u"]을(를) 삭제하시겠습니까?";
    struct Case {
        std::u16string text;
        int boxWidth;
        std::u16string drawn;
    };
    const Case cases[] = {
        {u"", 100, u""},
        {std::u16string(30, u'a'), 100, std::u16string(30, u'a')},            // three lines exactly
        {std::u16string(31, u'a'), 100, std::u16string(27, u'a') + u".."},      // cut by 4 a step
        {u"[" + std::u16string(10, u'n') + tail, 100, u"[" + std::u16string(10, u'n') + tail}, // 260 <= 3w - 2m
        {u"[" + std::u16string(20, u'n') + tail, 100, u"[" + std::u16string(5, u'n') + u".." + tail}, // 15 a step
        {u"[" + std::u16string(40, u'n') + tail, 110, u"[" + std::u16string(10, u'n') + u".." + tail},
        {u"[" + std::u16string(40, u'n') + tail, 10, u".." + tail},              // never fits: shortest form
    };
    for (const Case& c : cases)
        EXPECT_EQ(MsgBoxFitText(c.text, c.boxWidth, width), c.drawn);
}

} // namespace

namespace {

// The box over a full-screen menu: the menu's scene stays under it, the head unit's keys do not
// reach the menu while the box is open, a tap on the box's button answers (not the menu's object
// under it), and the menu acts on the answer and draws itself again.
TEST_F(MsgBoxTest, OverAMenuTheBoxTakesTheInputAndTheMenuActsOnTheAnswer)
{
    CMsgBoxWnd* was = g_pMsgBox;
    g_pMsgBox = box;
    AskingMenu menu;
    menu.SetOwner(frame.m_hWnd);
    frame.m_nStartupPhase = 2;
    frame.m_pCurMenu = &menu;
    menu.Enter(0);
    ASSERT_EQ(frame.m_nScreenState, 1);
    clock.Advance(200);
    Step([&] {
        EXPECT_TRUE(MsgBoxIsVisible(box));
        EXPECT_TRUE(g_MugStage.IsGroupVisible(kScene, 4)) << "the box's group over the menu";
        EXPECT_EQ(g_MugStage.GetMainScene(), g_MugStage.FindScene(u"MENU_ASK")) << "the menu stays under it";
    });
    PostMessage(frame.m_hWnd, WM_KEYDOWN, static_cast<WPARAM>(-22), 0);
    Step([&] { EXPECT_TRUE(menu.keys.empty()) << "keys are dropped while the box is open"; });
    Tap(320, 318); // the left (affirmative) button, over the menu's own object
    menu.ShowMessage(AskingMenu::kDeleteQuestion, 2, 1, 2, u"[집]을(를) 삭제하시겠습니까?", 0);
    EXPECT_EQ(menu.answer, 1);
    EXPECT_EQ(menu.deleted, 1);
    EXPECT_FALSE(MsgBoxIsVisible(box));
    EXPECT_TRUE(menu.keys.empty());
    // The menu's redraw reaches the main window's paint; keys reach the menu again.
    WindowTesting::PumpUntilIdle();
    PostMessage(frame.m_hWnd, WM_KEYDOWN, static_cast<WPARAM>(-22), 0);
    WindowTesting::PumpUntilIdle();
    EXPECT_EQ(menu.keys, (std::vector<int>{-22}));
    frame.m_pCurMenu = nullptr;
    g_pMsgBox = was;
}

} // namespace

} // namespace cmsg_box_wnd_test
