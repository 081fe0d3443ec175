#pragma once
// CMenuRoute: the route hub (menu 21) on the scene "MENU_MAIN": nine buttons (group 5, code 1)
// that open the route summary, route edit, saved routes and save-route screens or close the menus
// with an action for the map (whole route, search, detour, simulated driving, cancel), and the
// side tab bar (group 3, code 5) that switches to the search, settings and traffic hubs. Buttons
// that make no sense in the present route state are disabled.
//
// Events arrive as the scene's user values: WidgetEvent(index, param, code) and
// PlayClickSound(code, index).

#include "menus/base/HubMenu.h"

class CMenuRoute : public HubMenu {
public:
    static constexpr int kButtonsGroup = 5;
    static constexpr int kButtons = 9;
    // The buttons, in the order of their events.
    enum : int {
        BTN_SUMMARY,
        BTN_EDIT,
        BTN_WHOLE,
        BTN_SEARCH,
        BTN_DETOUR,
        BTN_SIMULATION,
        BTN_SAVED,
        BTN_SAVE,
        BTN_CANCEL,
    };
    static constexpr DWORD kCueTabBar = 212;
    static constexpr int kPageConstant = 13;

    CMenuRoute();
    int GetPageConstant() override { return kPageConstant; }
    void UpdateView() override;
    int WidgetEvent(int index, int param, int code) override;
    int PlayClickSound(int code, int index) override;

    // Places the tab bar's objects 5, 6 and 7 below the route tab (6 stays where it is without
    // traffic data).
    void LayoutTabs() override;
    // Enables the buttons that the route state allows; the saved-routes button follows the Route
    // folder.
    void UpdateRouteButtons();
    // True when the Route folder of the user data holds a file other than the recent route.
    static bool HasSavedRouteFile();
    // The map action a button closes the menus with, 0 for none.
    static LPARAM ButtonAction(int index);
    // The menu a button pushes, -1 for none.
    static int ButtonMenu(int index);
    // The hub a tab switches to, -1 for none.
    static int TabMenu(int index);
};
