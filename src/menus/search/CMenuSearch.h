#pragma once
// CMenuSearch: the search hub (menu 1) on the scene "MENU_MAIN": the page of search buttons
// (group 4, code 1) that each push one search screen over the hub or leave for the map's browse
// mode, and the side tab bar (group 3, code 5) that switches to the route, settings and traffic
// hubs.
//
// Events arrive as the scene's user values: WidgetEvent(index, param, code) and
// PlayClickSound(code, index).

#include "menus/base/HubMenu.h"

class CMenuSearch : public HubMenu {
public:
    static constexpr int kButtonsGroup = 4;
    static constexpr int kAlongRouteButton = 5;
    static constexpr const char16_t* kNoRouteText = u"경로가 존재하지 않습니다.";
    static constexpr const char16_t* kNoRouteCaption = u"알림";

    CMenuSearch();
    void UpdateView() override;
    int WidgetEvent(int index, int param, int code) override;
    int PlayClickSound(int code, int index) override;

    // Places the tab bar's objects 5, 6 and 7 below the search tab (the traffic tab 6 left out
    // without traffic data).
    void LayoutTabs() override;
    // The menu a search button opens, -1 for none (the map browse and the along-route search are
    // handled by WidgetEvent).
    static int ButtonMenu(int index);
    // The hub a tab switches to, -1 for none.
    static int TabMenu(int index);

};
