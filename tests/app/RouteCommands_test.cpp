// A destination set while the route has a waypoint: the route search asks whether to keep it, and
// the box's own loop dispatches what was queued meanwhile. A message that leaves the menus under
// the box leaves the frame with no current menu when the box answers: the goal is still set and
// routed, and nothing acts on the menu that is gone.
#include "app/FrameFixture.h"

#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "menus/base/CMsgBoxWnd.h"
#include "nav/CRouteSearch.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace route_commands_test {

namespace {

// The frame's route search runs its waypoint question, as the real one does before it searches.
class AskingFrame : public RecordingFrame {
public:
    AskingFrame() : RecordingFrame(false) {}
    void RequestRouteSearch(WPARAM kind, bool) override
    {
        ++searches;
        SettleRouteWaypoints(static_cast<int>(kind), ROUTE_TYPE_RECOMMENDED);
    }
    int searches = 0;
};

std::vector<std::string>* g_calls = nullptr;
std::vector<RecordingMenu*>* g_menus = nullptr;

class SetDestinationUnderBox : public ::testing::Test {
protected:
    SetDestinationUnderBox()
    {
        g_Profile.Init();
        ProfileDefaults(g_Profile);
        g_calls = &calls;
        g_menus = &menus;
        frame.m_nTrafficMode = 2;
        frame.CreateMenus([](int id) -> IMenuScreen* {
            g_menus->push_back(new RecordingMenu(id, g_calls));
            return g_menus->back();
        });
        frame.m_hWnd = window.hwnd;
        window.SetHook([this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            return frame.WindowProc(message, wParam, lParam);
        });
        g_pFrame = &frame;
        box = MsgBoxCreate(window.hwnd, 1248);
        was = g_pMsgBox;
        g_pMsgBox = box;
        g_RP.ClearAll(0);
    }
    ~SetDestinationUnderBox() override
    {
        MsgBoxScriptAnswers(nullptr, 0);
        g_pMsgBox = was;
        MsgBoxDestroy(box);
        window.SetHook(nullptr);
        frame.m_hWnd = nullptr;
        frame.m_pCurMenu = nullptr;
        g_RP.ClearAll(0);
        g_pFrame = nullptr;
        for (RecordingMenu* menu : menus)
            delete menu;
        g_calls = nullptr;
        g_menus = nullptr;
    }

    IsolatedRuntime runtime;
    LoadedFakeEngines engines;
    std::vector<std::string> calls;
    std::vector<RecordingMenu*> menus;
    AskingFrame frame;
    RecordingWindow window;
    CMsgBoxWnd* box = nullptr;
    CMsgBoxWnd* was = nullptr;
};

TEST_F(SetDestinationUnderBox, AMenuLeftWhileTheWaypointQuestionIsUpIsNotTouchedAfterIt)
{
    const LonLat waypoint{45705000, 13512000};
    ASSERT_EQ(g_RP.AddWaypointPos(&waypoint, 0, 0, 0), 1);
    frame.OnUserCommand(MakeCommand(CMD_MENU_ENTER, MENUID_MAN_POINT), 0);
    ASSERT_NE(frame.m_pCurMenu, nullptr);
    calls.clear();

    // The message that leaves the point list is queued before the box answers "keep them".
    PostMessage(window.hwnd, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0);
    const int keep = MSGBOX_BTN_YES;
    MsgBoxScriptAnswers(&keep, 1);
    MsgBoxScriptDispatchFirst(true);
    static PlaceRecord goal{};
    goal.lon = 45710000;
    goal.lat = 13515000;
    frame.OnUserCommand(MakeCommand(CMD_SET_DESTINATION), reinterpret_cast<LPARAM>(&goal));

    EXPECT_EQ(box->m_strText, u"경유지를 포함하시겠습니까?");
    EXPECT_EQ(frame.searches, 1);
    EXPECT_EQ(frame.m_pCurMenu, nullptr);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Leave 16"), 1) << "left once, by the queued message";
    EXPECT_TRUE(g_RP.GetGoal()->byValid);
    EXPECT_EQ(g_RP.m_nWaypointCount, 1) << "the answer kept the waypoint";
}

} // namespace

} // namespace route_commands_test
