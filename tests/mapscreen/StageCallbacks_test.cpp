// The stage callbacks of the main window: which message each event becomes (sent or posted), the
// unified search's panel flags, the click sounds, a list thumb dragged along its track with the
// page counter beside it, and a press held on the map becoming a long press on the virtual clock.
#include "app/CMainFrame.h"
#include "fakes/FakeEngineSet.h"
#include "mapscreen/StageCallbacks.h"
#include "mug/MugGroup.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "mug/controls/CCtrlList.h"
#include "platform/Text.h"
#include "support/RecordingWindow.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char16_t kMenuScene[] = u"MENU_MAIN";

// A menu screen that only records its widget events.
class EventMenu : public IMenuScreen {
public:
    void SetOwner(HWND) override {}
    void Release() override {}
    void Enter(LPARAM) override {}
    void OnReturn(LPARAM) override {}
    void Leave() override {}
    void Paint(HDC) override {}
    int GetMenuId() override { return 7; }
    LRESULT OnWidgetEvent(int group, LPARAM values, int object) override
    {
        events.push_back({group, static_cast<long>(values), object});
        return 0;
    }
    void Redraw() override {}
    struct Event {
        int group;
        long values;
        int object;
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> events;
};

// The scenes the callbacks look at: a menu scene with a list group (0, kind 2) and its vertical
// scroll bar (group 1: track 3 from y 100 to 300, thumb 4 of 40 px), MapMenu with a plain group 12,
// a drag group 14 and the sixteen scroll arrows of group 13, and MENU_COMMON_CONTROL with the
// page counter 6:0.
MugFileDesc CallbackScenes()
{
    MugGroupDesc list = MugGroupOf(u"list", 0, {}, MUG_GROUP_LIST);
    list.rows = 3;
    list.columns = 1;
    for (int r = 0; r < 3; ++r) {
        const WORD y = static_cast<WORD>(100 + 60 * r);
        list.objects.push_back(MugImage(u"row", static_cast<BYTE>(2 * r), 0, y, 400, static_cast<WORD>(y + 60)));
        list.objects.push_back(MugImage(u"col", static_cast<BYTE>(2 * r + 1), 10, y, 60, static_cast<WORD>(y + 50)));
    }
    MugObjectDesc track = MugImage(u"track", 3, 760, 100, 780, 300);
    track.behavior = MUG_BEHAVIOR_LIST_THUMB;
    MugObjectDesc thumb = MugImage(u"thumb", 4, 760, 100, 780, 140);
    thumb.behavior = MUG_BEHAVIOR_LIST_THUMB;
    thumb.fileName = u"bar_thumb_0";
    thumb.userValue[0] = 21;
    thumb.userValue[1] = 4;
    MugGroupDesc scroll = MugGroupOf(u"scroll", 1,
                                     {MugButton(u"none", 0, 0, 0, 1, 1), MugImage(u"up", 1, 760, 40, 800, 80),
                                      MugImage(u"down", 2, 760, 400, 800, 440), track, thumb},
                                     MUG_GROUP_COMPANION);
    std::vector<MugGroupDesc> map;
    for (int g = 0; g <= 14; ++g) {
        std::vector<MugObjectDesc> objects;
        const int n = g == 13 ? 16 : 15;
        for (int o = 0; o < n; ++o)
            objects.push_back(MugImage(u"o", static_cast<BYTE>(o), static_cast<WORD>(40 * o),
                                       static_cast<WORD>(20 * g), static_cast<WORD>(40 * o + 30),
                                       static_cast<WORD>(20 * g + 18)));
        map.push_back(MugGroupOf(u"g", static_cast<BYTE>(g), objects, g == 14 ? 5 : 0));
    }
    std::vector<MugGroupDesc> common;
    for (int g = 0; g <= 6; ++g)
        common.push_back(MugGroupOf(u"c", static_cast<BYTE>(g), {MugImage(u"counter", 0, 600, 0, 660, 30)}));
    MugFileDesc desc;
    desc.scenes.push_back(MugSceneDesc{kMenuScene, 0, {list, scroll}});
    desc.scenes.push_back(MugSceneDesc{u"MapMenu", 0, map});
    desc.scenes.push_back(MugSceneDesc{u"MENU_COMMON_CONTROL", 0, common});
    return desc;
}

struct Message {
    UINT id;
    WPARAM wParam;
    LPARAM lParam;
    bool posted;
    bool operator==(const Message&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Message& m)
{
    return out << std::hex << "{0x" << m.id << ", 0x" << m.wParam << ", 0x" << m.lParam << (m.posted ? ", posted}" : ", sent}");
}

class StageCallbacksTest : public ::testing::Test {
protected:
    StageCallbacksTest()
    {
        g_Modules.LoadModules(MODULE_DISP | MODULE_MGDI);
        frame.m_hWnd = window.hwnd;
        g_pFrame = &frame;
        g_MugStage.SetOwner(&frame);
        EXPECT_EQ(g_MugStage.LoadMug(file.Open(CallbackScenes())), 1);
        g_MugStage.ShowScene(kMenuScene);
        g_MugStage.SetOverlayScene(u"MENU_COMMON_CONTROL");
        g_MugStage.ShowScene(u"MapMenu");
        g_MugStage.ShowScene(kMenuScene);
        MugStage::SetDrawInterface(&fakes.mgdi);
        g_bLongPress = 0;
        g_nLongPressTicks = 0;
    }
    ~StageCallbacksTest() override
    {
        MugStage::SetDrawInterface(nullptr);
        g_MugStage.ReleaseAll();
        g_MugStage.SetOwner(nullptr);
        g_pFrame = nullptr;
        frame.m_hWnd = nullptr;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    // The messages the window got: those already there when the call returned were sent, those
    // that came on pumping were posted.
    template <typename Call>
    std::vector<Message> Run(Call call)
    {
        WindowTesting::PumpUntilIdle();
        window.Clear();
        call();
        std::vector<Message> out;
        for (const Received& r : window.Log())
            out.push_back({r.message, r.wParam, r.lParam, false});
        const std::size_t sent = out.size();
        WindowTesting::PumpUntilIdle();
        const auto all = window.Log();
        for (std::size_t i = sent; i < all.size(); ++i)
            out.push_back({all[i].message, all[i].wParam, all[i].lParam, true});
        return out;
    }

    IsolatedRuntime runtime;
    FakeEngineSet fakes{g_Modules};
    RecordingWindow window;
    MugTestFile file;
    CMainFrame frame;
    EventMenu menu;
};

// Each event, in each screen state, with and without a current menu.
TEST_F(StageCallbacksTest, EventsBecomeTheWindowsMessages)
{
    enum Callback { Press, Click, Held };
    constexpr UINT PRESS = 0x1789, MAP = 0x178A, REPEAT = 0x178C, MENU = 0x178D, PANEL = 0x178E, LIST = 0x178F;
    struct Case {
        const char* what;
        Callback callback;
        const char16_t* scene;
        int group, object;
        WORD v0, v1, v2;
        BYTE screen;
        bool withMenu;
        DWORD open7, open18;                 // the unified search's panel flags before
        std::vector<Message> messages;
        DWORD after7, after18;
    };
    const Case cases[] = {
        {"press", Press, u"MapMenu", 4, 5, 0x11, 0x22, 0x33, 0, false, 0, 0,
         {{PRESS, 0x40005, 0x110022, false}}, 0, 0},
        {"a press keeps the object's low byte", Press, u"MapMenu", 2, 0x1FF, 1, 2, 3, 0, false, 0, 0,
         {{PRESS, 0x200FF, 0x10002, false}}, 0, 0},
        {"press outside the open group 7", Press, u"MENU_SEARCH_UNITY", 3, 1, 5, 6, 7, 1, true, 1, 0,
         {{MENU, 11, 0, false}, {PRESS, 0x30001, 0x50006, false}}, 0, 0},
        {"press inside group 7 keeps it open", Press, u"MENU_SEARCH_UNITY", 7, 1, 5, 6, 7, 1, true, 1, 0,
         {{PRESS, 0x70001, 0x50006, false}}, 1, 0},
        {"press on another scene keeps it open", Press, u"MENU_MAIN", 3, 1, 5, 6, 7, 1, true, 1, 0,
         {{PRESS, 0x30001, 0x50006, false}}, 1, 0},
        {"press inside group 18 keeps it open", Press, u"MENU_SEARCH_UNITY", 18, 2, 0, 0, 0, 1, true, 0, 1,
         {{PRESS, 0x120002, 0, false}}, 0, 1},
        {"press on the preview panel closes group 18", Press, u"MENU_COMMON_CONTROL", 3, 2, 0, 0, 0, 1, false, 0, 1,
         {{MENU, 1, 0, false}, {PRESS, 0x30002, 0, false}}, 0, 0},
        {"press outside both closes both", Press, u"MENU_SEARCH_UNITY", 2, 0, 0, 0, 0, 1, true, 1, 1,
         {{MENU, 11, 0, false}, {MENU, 1, 0, false}, {PRESS, 0x20000, 0, false}}, 0, 0},
        {"click on the map screen", Click, u"MapMenu", 4, 6, 0x11, 0x22, 0x33, 0, false, 0, 0,
         {{MAP, 0x40006, 0x110022, false}}, 0, 0},
        {"click with a menu but screen state 0", Click, u"MENU_MAIN", 1, 2, 0x11, 0x22, 0x33, 0, true, 0, 0,
         {{MAP, 0x10002, 0x110022, false}}, 0, 0},
        {"click on the preview panel without a menu", Click, u"MENU_COMMON_CONTROL", 3, 4, 1, 2, 3, 1, false, 0, 0,
         {{MAP, 0x30004, 0x10002, false}}, 0, 0},
        {"click on the preview panel over a menu", Click, u"MENU_COMMON_CONTROL", 3, 4, 1, 2, 3, 1, true, 0, 0,
         {{PANEL, 0x30004, 0x10002, false}}, 0, 0},
        {"click in a menu gives the values", Click, u"MENU_MAIN", 1, 2, 0x11, 0x22, 0x33, 1, true, 0, 0,
         {{MENU, 0x220011, 0x33, false}}, 0, 0},
        {"click on the message box text", Click, u"MENU_COMMON_CONTROL", 4, 1, 1, 2, 3, 0, false, 0, 0, {}, 0, 0},
        {"click on the wait popup text", Click, u"MENU_COMMON_CONTROL", 5, 1, 1, 2, 3, 1, true, 0, 0, {}, 0, 0},
        {"click on group 7 opens its panel", Click, u"MENU_SEARCH_UNITY", 7, 0, 9, 0, 0, 1, true, 0, 0,
         {{MENU, 9, 0, false}}, 1, 0},
        {"click on group 18 closes its panel", Click, u"MENU_SEARCH_UNITY", 18, 0, 9, 0, 0, 1, true, 0, 1,
         {{MENU, 9, 0, false}}, 0, 0},
        {"held list row", Held, u"MENU_MAIN", 0, 0, 3, 10005, 2, 1, true, 0, 0,
         {{LIST, 3 | 10005 << 16, 2, false}}, 0, 0},
        {"held button repeats, posted", Held, u"MapMenu", 12, 4, 0x11, 0x22, 0, 0, false, 0, 0,
         {{REPEAT, 0xC0004, 0x110022, true}}, 0, 0},
    };
    for (const Case& c : cases) {
        frame.m_nScreenState = c.screen;
        frame.m_pCurMenu = c.withMenu ? &menu : nullptr;
        frame.m_bUnityGroup7Open = c.open7;
        frame.m_bUnityGroup18Open = c.open18;
        const auto got = Run([&] {
            switch (c.callback) {
            case Press: MugPressProc(c.scene, c.group, c.object, c.v0, c.v1, c.v2); break;
            case Click: MugClickProc(c.scene, c.group, c.object, c.v0, c.v1, c.v2); break;
            case Held: MugObjectEventProc(c.scene, c.group, c.object, c.v0, c.v1, c.v2); break;
            }
        });
        EXPECT_EQ(got, c.messages) << c.what;
        EXPECT_EQ(frame.m_bUnityGroup7Open, c.after7) << c.what;
        EXPECT_EQ(frame.m_bUnityGroup18Open, c.after18) << c.what;
    }
    frame.m_pCurMenu = nullptr;
}

// The forwarder hands a menu message to the current menu as (HIWORD, lParam, LOWORD), and drops it
// without a menu.
TEST_F(StageCallbacksTest, MenuMessagesReachTheCurrentMenu)
{
    frame.m_pCurMenu = &menu;
    frame.WindowProc(0x178F, 3 | 10005 << 16, 2);
    frame.WindowProc(0x178D, 0x220011, 0x33);
    EXPECT_EQ(menu.events, (std::vector<EventMenu::Event>{{10005, 2, 3}, {0x22, 0x33, 0x11}}));
    frame.m_pCurMenu = nullptr;
    frame.WindowProc(0x178D, 0x220011, 0x33);
    EXPECT_EQ(menu.events.size(), 2u);
}

TEST(StageCallbackSounds, CueByGroupAndObject)
{
    struct Case {
        int group, object;
        bool simulation;
        int cue;
    };
    const Case cases[] = {{9, 2, false, -1}, {9, 3, false, 221}, {9, 4, false, 226}, {9, 14, false, 226},
                          {9, 4, true, -1},  {9, 14, true, -1},  {9, 3, true, 221},  {9, 5, false, 0},
                          {4, 5, false, 227}, {4, 6, false, 228}, {4, 7, false, 0},  {12, 5, false, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CMainFrame::ClickSoundCue(c.group, c.object, c.simulation), c.cue)
            << c.group << ":" << c.object << " simulation " << c.simulation;
}

TEST_F(StageCallbacksTest, InstallFillsTheEightCallbackWords)
{
    MugStage stage;
    InstallStageCallbacks(stage);
    EXPECT_EQ(stage.m_pfnPress, &MugPressProc);
    EXPECT_EQ(stage.m_pfnClick, &MugClickProc);
    EXPECT_EQ(stage.m_pfnDragMove, &MugDragMoveProc);
    EXPECT_EQ(stage.m_pfnSound, &MugSoundProc);
    EXPECT_EQ(stage.m_pfnDragEnd, &MugDragEndProc);
    EXPECT_EQ(stage.m_pfnOwnerDraw, &OwnerDrawProc);
    EXPECT_EQ(stage.m_pfnMapDraw, &MugMapDrawProc);
    EXPECT_EQ(stage.m_pfnObjectEvent, &MugObjectEventProc);
}

class ThumbDragTest : public StageCallbacksTest {
protected:
    void Bind(int items)
    {
        holder = std::make_unique<CCtrlList>(47, 4, nullptr);
        CCtrlList& list = *holder;
        list.Create(0, 0, 0, 3, 0, 0);
        for (int i = 0; i < items; ++i)
            list.AddItem(u"item", static_cast<DWORD>(i));
        list.SetPagingCount(items);
        g_MugStage.BindListControl(&list, kMenuScene, 0, 1, 4, 2);
        g_MugStage.SetGroupVisible(kMenuScene, 0, TRUE);
        g_MugStage.SetGroupVisible(kMenuScene, 1, TRUE);
        frame.m_pCurMenu = &menu;
        frame.m_nScreenState = 1;
    }
    ~ThumbDragTest() override { frame.m_pCurMenu = nullptr; }
    RECT Rect(const char16_t* scene, int g, int o)
    {
        RECT rc{};
        g_MugStage.GetObjectRect(scene, g, o, &rc);
        return rc;
    }
    std::u16string CounterText()
    {
        char16_t text[64] = {};
        g_MugStage.GetObjectText(u"MENU_COMMON_CONTROL", 6, 0, text, 64);
        return text;
    }
    std::vector<Message> Drag(int y)
    {
        return Run([&] { MugDragMoveProc(kMenuScene, 1, 4, 21, 4, 0, 770, y); });
    }
    std::unique_ptr<CCtrlList> holder;
};

TEST_F(ThumbDragTest, ThumbStaysOnItsTrackAndShowsThePageCounter)
{
    Bind(30); // ten pages
    ASSERT_EQ(Rect(kMenuScene, 1, 4).top, 100);
    frame.m_ptDragLast = POINT{770, 200};
    // Already at the top of the track: pulled further up it stays, and the last point is kept.
    EXPECT_TRUE(Drag(150).empty());
    EXPECT_EQ(Rect(kMenuScene, 1, 4).top, 100);
    EXPECT_EQ(frame.m_ptDragLast.y, 200);

    // Ten pixels down: the same page; the list and bar are drawn again at once with the counter
    // left of the thumb, and the band up to the track's right edge goes to the window.
    fakes.mgdi.ClearCalls();
    EXPECT_TRUE(Drag(210).empty());
    EXPECT_EQ(Rect(kMenuScene, 1, 4).top, 110);
    EXPECT_EQ(holder->m_nThumbOffset, 10u);
    EXPECT_EQ(frame.m_ptDragLast.y, 210);
    EXPECT_EQ(CounterText(), u"1/10");
    const RECT counter = Rect(u"MENU_COMMON_CONTROL", 6, 0);
    EXPECT_EQ(counter.right, 760 - 2);
    EXPECT_EQ(counter.top, 110 + 5);
    EXPECT_EQ(counter.right - counter.left, 60);
    EXPECT_EQ(fakes.mgdi.CallsOf("StretchImage"), std::vector<std::string>{"StretchImage(0,100,780,200,0xCC0020)"});

    // Far down: stopped at the track's end, on the last page, which the menu is told by a post.
    const auto page = Drag(900);
    EXPECT_EQ(Rect(kMenuScene, 1, 4).bottom, 300);
    EXPECT_EQ(page, (std::vector<Message>{{0x178D, 21 | 4 << 16, 10, true}}));
}

TEST_F(ThumbDragTest, CounterTakesTwoLinesFromAThousandPages)
{
    for (const auto& [items, text] : {std::pair{2997, u"1/999"}, std::pair{3000, u"1\n/ 1000"}}) {
        Bind(items);
        frame.m_ptDragLast = POINT{770, 100};
        Drag(101);
        EXPECT_EQ(CounterText(), text) << items;
        g_MugStage.GetObject(kMenuScene, 1, 4)->MoveBy(0, -1);
    }
}

// A press held on the bare map: nothing for two ticks, the arrows at the third (600 ms), then one
// auto-scroll post each tick; over a menu after ten ticks (2 s); never while a map popup is open.
TEST_F(StageCallbacksTest, LongPressOnTheVirtualClock)
{
    VirtualClock clock;
    constexpr UINT AUTOSCROLL = 0x4A2;
    auto tick = [&] {
        return Run([&] {
            clock.Advance(200);
            WindowTesting::PumpUntilIdle();
        });
    };
    auto scrolls = [](const std::vector<Message>& m) {
        int n = 0;
        for (const Message& x : m)
            n += x.id == AUTOSCROLL;
        return n;
    };
    struct Case {
        const char* what;
        BYTE screen;
        bool popup;
        int ticksToLongPress; // 0: never
    };
    const Case cases[] = {{"map", 0, false, 3}, {"menu over the map", 1, false, 10}, {"map popup", 0, true, 0},
                          {"other screen", 3, false, 0}};
    for (const Case& c : cases) {
        g_bLongPress = 0;
        g_nLongPressTicks = 0;
        frame.m_nScreenState = c.screen;
        frame.m_bMapPress = 1;
        g_MugStage.SetGroupVisible(u"MapMenu", 13, FALSE);
        g_MugStage.SetGroupExclusive(u"MapMenu", 12, c.popup ? TRUE : FALSE);
        SetTimer(window.hwnd, CMainFrame::TIMER_MAP_AUTOSCROLL, CMainFrame::kLongPressPeriod, &LongPressTimerProc);
        for (int t = 1; t <= 12; ++t) {
            const int posts = scrolls(tick());
            const bool held = c.ticksToLongPress && t >= c.ticksToLongPress;
            EXPECT_EQ(g_bLongPress != 0, held) << c.what << " tick " << t;
            EXPECT_EQ(posts, held && t > c.ticksToLongPress ? 1 : 0) << c.what << " tick " << t;
        }
        KillTimer(window.hwnd, CMainFrame::TIMER_MAP_AUTOSCROLL);
        if (c.ticksToLongPress) {
            EXPECT_EQ(g_MugStage.IsGroupVisible(u"MapMenu", 13), 1) << c.what;
            EXPECT_EQ(g_MugStage.IsObjectVisible(u"MapMenu", 13, 0), 1) << c.what;
            EXPECT_EQ(g_MugStage.IsObjectVisible(u"MapMenu", 13, 8), 0) << c.what;
        }
    }
    g_MugStage.SetGroupExclusive(u"MapMenu", 12, FALSE);
    // While the display animates, the second set of arrows shows.
    g_bLongPress = 0;
    g_nLongPressTicks = 2;
    frame.m_nScreenState = 0;
    fakes.disp.Script("IsAnimating", 1);
    frame.OnLongPressTick();
    EXPECT_EQ(g_MugStage.IsObjectVisible(u"MapMenu", 13, 0), 0);
    EXPECT_EQ(g_MugStage.IsObjectVisible(u"MapMenu", 13, 15), 1);
}

} // namespace
