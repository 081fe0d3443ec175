// The traffic hub over the built scene: which buttons can be pressed for the data the program
// holds, what each button and tab posts, the favourite sections without a favourite, the tab column
// and the click cues.
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/settings/CMenuSetup.h"
#include "menus/settings/SettingsFixture.h"
#include "menus/traffic/CMenuTraffic.h"
#include "modules/CModules.h"

#include <gtest/gtest.h>

#include <memory>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_traffic_test {

namespace {

constexpr const char16_t* kScene = u"MENU_MAIN";

class TrafficHubTest : public SettingsMenuTest {
protected:
    TrafficHubTest()
    {
        g_Modules.LoadModules(MODULE_VOICE | MODULE_TPEG);
        g_Modules.m_nTpegMode = 2;
        m_menu.SetOwner(m_owner.hwnd);
    }
    ~TrafficHubTest() override
    {
        g_Modules.m_nTpegMode = 0;
        g_Modules.m_byBSType = 0;
        g_Modules.m_nRtmState = g_Modules.m_nNwsState = g_Modules.m_nOilState = 0;
        m_frame.m_nRtmCount = m_frame.m_nNwsCount = 0;
        m_frame.m_bFuelPriceService = 0;
        m_frame.m_pMenuTable[MENUID_SETUP_MAIN] = nullptr;
        m_frame.m_pCurMenu = nullptr;
        m_frame.m_nMenuDepth = 0;
    }
    // Bit n set: object n of the hub's buttons can be pressed.
    static unsigned EnabledOnScene()
    {
        unsigned on = 0;
        for (int object = 0; object < CMenuTraffic::kButtonCount; ++object) {
            MugObject* o = g_MugStage.GetObject(kScene, CMenuTraffic::kButtonGroup, object);
            if (o && o->IsEnabled())
                on |= 1u << object;
        }
        return on;
    }
    static bool Visible(int group, int object) { return g_MugStage.IsObjectVisible(kScene, group, object) != 0; }
    // The effects the frame played since the last call.
    std::vector<std::string> Effects()
    {
        std::vector<std::string> out = fakes.voice.CallsOf("PlayEffect");
        fakes.voice.ClearCalls();
        return out;
    }

    FakeEngineSet fakes{g_Modules};
    CMenuTraffic m_menu;
};

TEST_F(TrafficHubTest, ButtonsCanBePressedWhereTheirDataIs)
{
    ASSERT_TRUE(m_stageOk);
    constexpr unsigned kSummary = 0x3F; // objects 0-5 always
    struct Case {
        const char* what;
        int mode, type;
        int rtm, nws, oil;        // service states
        int rtmCount, nwsCount;   // records the frame holds
        int fuelData;             // fuel prices arrived
        int restaurants, travel, column; // the engine's places by kind 1, 2, 3
        unsigned enabled;
    };
    const Case cases[] = {
        {"smart traffic: the summary only", 1, 0, 1, 1, 1, 3, 3, 1, 1, 1, 1, kSummary},
        {"nothing there, type 2", 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, kSummary},
        {"type 0: every place and MyBox", 2, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, kSummary | 1u << 8 | 1u << 9 | 1u << 11 | 1u << 12},
        {"type 1: no expert column, though held", 2, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, kSummary | 1u << 8 | 1u << 9 | 1u << 12},
        {"type 0: no expert column held", 2, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, kSummary | 1u << 8 | 1u << 9 | 1u << 12},
        {"type 1: travel alone", 3, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, kSummary | 1u << 8 | 1u << 12},
        {"type 2: no places, no MyBox", 2, 2, 0, 0, 0, 0, 0, 0, 1, 1, 1, kSummary},
        {"incidents and news with records", 2, 2, 1, 1, 0, 1, 1, 0, 0, 0, 0, kSummary | 1u << 6 | 1u << 7},
        {"services on, no records", 2, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, kSummary},
        {"records but the services off", 2, 2, 0, 0, 0, 4, 4, 1, 0, 0, 0, kSummary},
        {"fuel prices arrived", 2, 2, 0, 0, 1, 0, 0, 1, 0, 0, 0, kSummary | 1u << 10},
        {"fuel service without prices", 2, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, kSummary},
        {"no traffic data: the engine is not asked", 99, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1,
         kSummary | 1u << 6 | 1u << 7 | 1u << 10 | 1u << 12},
    };
    for (const Case& c : cases) {
        g_Modules.m_nTpegMode = c.mode;
        g_Modules.m_byBSType = static_cast<BYTE>(c.type);
        g_Modules.m_nRtmState = c.rtm;
        g_Modules.m_nNwsState = c.nws;
        g_Modules.m_nOilState = c.oil;
        m_frame.m_nRtmCount = c.rtmCount;
        m_frame.m_nNwsCount = c.nwsCount;
        m_frame.m_bFuelPriceService = static_cast<DWORD>(c.fuelData);
        // The hub asks for the kinds in order 1, 2, 3 outside smart traffic.
        if (c.mode != 1 && c.mode != TRAFFIC_MODE_NORMAL)
            for (int has : {c.restaurants, c.travel, c.column})
                fakes.tpeg.Queue("HasData", has);
        m_menu.Enter(0);
        EXPECT_EQ(EnabledOnScene(), c.enabled) << c.what;
        EXPECT_TRUE(g_MugStage.IsGroupVisible(kScene, CMenuTraffic::kButtonGroup)) << c.what;
        EXPECT_FALSE(g_MugStage.IsGroupVisible(kScene, 1)) << c.what;
        EXPECT_FALSE(g_MugStage.IsGroupVisible(kScene, 4)) << c.what;
        m_menu.Leave();
        Commands();
    }
    EXPECT_EQ(fakes.tpeg.CallsOf("HasData").size(), 33u); // every queued answer taken
}

TEST_F(TrafficHubTest, ButtonsOpenTheirScreensWithTheirTabs)
{
    ASSERT_TRUE(m_stageOk);
    g_Modules.m_byBSType = 0;
    m_menu.Enter(0);
    Commands();
    // Every button of the scene, pressed as its user values report it.
    struct Expect {
        int menu;
        LPARAM param;
    };
    const Expect buttons[CMenuTraffic::kButtonCount] = {
        {MENUID_TPEG_SUM, 0}, {MENUID_TPEG_SUM, 1}, {MENUID_TPEG_SUM, 2}, {MENUID_TPEG_SUM, 4}, {MENUID_TPEG_SUM, 3},
        {-1, 0}, // the favourite sections without a favourite: a message instead
        {MENUID_TPEG_RTM, 0}, {MENUID_TPEG_RTM, 1}, {MENUID_TPEG_POI, 1}, {MENUID_TPEG_POI, 0},
        {MENUID_TPEG_OIL, 0}, {MENUID_TPEG_POI, 2}, {MENUID_TPEG_POI, 3},
    };
    CMsgBoxWnd* was = g_pMsgBox;
    g_pMsgBox = MsgBoxCreate(m_owner.hwnd, 1248);
    ASSERT_NE(g_pMsgBox, nullptr);
    const int ok[] = {MSGBOX_BTN_CONFIRM};
    for (int object = 0; object < CMenuTraffic::kButtonCount; ++object) {
        const int code = g_MugStage.GetObjectValue(kScene, CMenuTraffic::kButtonGroup, object, 0);
        const int index = g_MugStage.GetObjectValue(kScene, CMenuTraffic::kButtonGroup, object, 1);
        const int param = g_MugStage.GetObjectValue(kScene, CMenuTraffic::kButtonGroup, object, 2);
        g_pMsgBox->m_strText.clear();
        MsgBoxScriptAnswers(ok, 1);
        m_menu.WidgetEvent(index, param, code);
        MSG msg;
        while (PeekMessage(&msg, m_owner.hwnd, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        const auto posted = m_owner.Of(WM_USER_COMMAND);
        const Expect& e = buttons[object];
        if (e.menu < 0) {
            EXPECT_TRUE(posted.empty()) << "object " << object;
            EXPECT_EQ(g_pMsgBox->m_strText, u"등록된 관심구간이 없습니다. ");
        } else {
            // CMD_MENU_ENTER alone: the hub stays under the screen.
            ASSERT_EQ(posted.size(), 1u) << "object " << object;
            EXPECT_EQ(CommandCode(posted[0].wParam), CMD_MENU_ENTER) << "object " << object;
            EXPECT_EQ(CommandArg(posted[0].wParam), e.menu) << "object " << object;
            EXPECT_EQ(posted[0].lParam, e.param) << "object " << object;
        }
        m_owner.Clear();
    }
    // With a favourite section saved, the same button opens the summary on its favourites tab.
    auto record = std::make_unique<SoiRecord>();
    (*record)[0] = 7;
    ASSERT_EQ(g_Profile.AddSOI(record), 1);
    m_menu.WidgetEvent(CMenuTraffic::EVENT_SUMMARY, CMenuTraffic::kFavouritesTab, CMenuTraffic::CODE_SCREEN);
    EXPECT_EQ(Commands(), (std::vector<Posted>{{CMD_MENU_ENTER, 5}}));
    g_Profile.DeleteSOI(7);
    // The frame's buttons.
    m_menu.WidgetEvent(0, 0, CMenuTraffic::CODE_FRAME);
    m_menu.WidgetEvent(1, 0, CMenuTraffic::CODE_FRAME);
    EXPECT_EQ(Commands(), (std::vector<Posted>{{CMD_MENU_BACK, 0}, {CMD_MENU_EXIT, 0}}));
    MsgBoxScriptAnswers(nullptr, 0);
    m_menu.Leave();
    MsgBoxDestroy(g_pMsgBox);
    g_pMsgBox = was;
}

TEST_F(TrafficHubTest, TabColumnMarksTrafficAndSwitchesHubs)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        int mode;
        bool marked; // the marked traffic tab (object 2)
    };
    for (const Case& c : {Case{2, true}, Case{1, true}, Case{99, false}}) {
        g_Modules.m_nTpegMode = c.mode;
        m_menu.Enter(0);
        EXPECT_EQ(Visible(3, 2), c.marked) << c.mode;
        for (int object : {0, 1, 3, 6, 8, 9, 10})
            EXPECT_FALSE(Visible(3, object)) << c.mode << " object " << object;
        for (int object : {4, 5, 7})
            EXPECT_TRUE(Visible(3, object)) << c.mode << " object " << object;
        RECT column{}, rc{};
        g_MugStage.GetObjectRect(kScene, 3, 4, &column);
        const std::pair<int, int> tops[] = {{5, 133}, {6, 212}, {7, 397}};
        for (const auto& [object, top] : tops) {
            g_MugStage.GetObjectRect(kScene, 3, object, &rc);
            EXPECT_EQ(rc.top, top) << object;
            EXPECT_EQ(rc.bottom - rc.top, column.bottom - column.top) << object;
            EXPECT_EQ(rc.left, column.left) << object;
            EXPECT_EQ(rc.right, column.right) << object;
        }
        m_menu.Leave();
    }
    g_Modules.m_nTpegMode = 2;
    CMenuSetup setup;
    m_frame.m_pMenuTable[MENUID_SETUP_MAIN] = &setup;
    m_menu.Enter(0);
    Commands();
    // Alone on the menu stack: back with lParam 1, then the settings hub with 1005.
    m_frame.m_nMenuStack[0] = MENUID_TRAFFIC_MAIN;
    m_frame.m_nMenuDepth = 0;
    m_frame.m_pCurMenu = &m_menu;
    m_menu.WidgetEvent(2, 0, CMenuTraffic::CODE_TAB);
    MSG msg;
    while (PeekMessage(&msg, m_owner.hwnd, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    const auto posted = m_owner.Of(WM_USER_COMMAND);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(CommandCode(posted[0].wParam), CMD_MENU_BACK);
    EXPECT_EQ(posted[0].lParam, 1);
    EXPECT_EQ(CommandCode(posted[1].wParam), CMD_MENU_ENTER);
    EXPECT_EQ(CommandArg(posted[1].wParam), MENUID_SETUP_MAIN);
    EXPECT_EQ(posted[1].lParam, 1005);
    m_owner.Clear();
    // Over the main menu the hub leaves itself first; the traffic tab and tabs past the hubs do
    // nothing.
    m_menu.Enter(0);
    m_frame.m_nMenuStack[0] = MENUID_MAIN;
    m_frame.m_nMenuStack[1] = MENUID_TRAFFIC_MAIN;
    m_frame.m_nMenuDepth = 1;
    m_frame.m_pCurMenu = &m_menu;
    Commands();
    m_menu.WidgetEvent(3, 0, CMenuTraffic::CODE_TAB);
    EXPECT_TRUE(Commands().empty());
    m_menu.WidgetEvent(2, 0, CMenuTraffic::CODE_TAB);
    EXPECT_EQ(m_frame.m_nMenuDepth, 0);
    EXPECT_EQ(Commands(), (std::vector<Posted>{{CMD_MENU_ENTER, 1005}}));
}

TEST_F(TrafficHubTest, CuesByEventGroup)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    const std::vector<std::string> enter = Effects();
    EXPECT_EQ(enter, (std::vector<std::string>{"Voice.PlayEffect(211)"}));
    struct Case {
        int code, index;
        std::vector<std::string> effects;
    };
    const Case cases[] = {
        {1, 0, {"Voice.PlayEffect(210)"}},
        {2, 4, {"Voice.PlayEffect(212)"}},
        {3, 0, {}},
        {5, 1, {}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_menu.PlayClickSound(c.code, c.index), 1) << c.code << ":" << c.index;
        EXPECT_EQ(Effects(), c.effects) << c.code << ":" << c.index;
    }
    // Every other event goes to the base click, which skips the list's items from 10002 on.
    EXPECT_EQ(m_menu.PlayClickSound(0, 1), 1);
    EXPECT_EQ(m_menu.PlayClickSound(4, 10002), 0);
    Effects();
    EXPECT_EQ(m_menu.GetPageConstant(), 12);
    m_menu.Leave();
}

} // namespace

} // namespace cmenu_traffic_test
