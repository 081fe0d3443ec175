#pragma once
// CMenuSearch: the search hub (menu 1) on the scene "MENU_MAIN": the page of search buttons
// (group 4, code 1) that each push one search screen over the hub or leave for the map's browse
// mode, and the side tab bar (group 3, code 5) that switches to the route, settings and traffic
// hubs.
//
// Events arrive as the scene's user values: WidgetEvent(index, param, code) and
// PlayClickSound(code, index).

#include "menus/base/MenuBase.h"

class CMenuSearch : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_MAIN";
    static constexpr int kTabBarGroup = 3;
    static constexpr int kButtonsGroup = 4;
    // Event codes of the scene: the frame, the search buttons, the hub's own rows, the tab bar.
    enum : int { CODE_FRAME = 0, CODE_BUTTON = 1, CODE_ROW = 2, CODE_TAB = 5 };
    static constexpr int kAlongRouteButton = 5;
    static constexpr DWORD kCueEnter = 211, kCueButton = 210, kCueRow = 212;
    static constexpr const char16_t* kNoRouteText = u"경로가 존재하지 않습니다.";
    static constexpr const char16_t* kNoRouteCaption = u"알림";

    CMenuSearch();
    void Enter(LPARAM param) override;
    void OnReturn(LPARAM param) override;
    void UpdateView() override;
    // Pushes the menu over the hub (CMD_MENU_ENTER, the parameter as lParam).
    void GoMenu(int id, LPARAM param) override;
    int WidgetEvent(int index, int param, int code) override;
    int PlayClickSound(int code, int index) override;

    // Places the tab bar's objects 5, 6 and 7 below the search tab (the traffic tab 6 left out
    // without traffic data).
    void LayoutTabBar();
    // The menu a search button opens, -1 for none (the map browse and the along-route search are
    // handled by WidgetEvent).
    static int ButtonMenu(int index);
    // The hub a tab switches to, -1 for none.
    static int TabMenu(int index);

private:
    void OnTab(int index);
};
