#pragma once
// CMenuTraffic: the traffic hub (menu 27) on the shared scene "MENU_MAIN": group 6 holds the
// buttons that open the traffic screens (summary 29, incidents and news 30, broadcast places 31,
// fuel prices 28), greyed out while their data is missing; group 3 the hub tab column.
//
// Events arrive as the scene's user values: WidgetEvent(index, param, code) and
// PlayClickSound(code, index). Group 6 reports (code 1, screen event, the screen's first tab).

#include "menus/base/HubMenu.h"

class CMenuTraffic : public HubMenu {
public:
    static constexpr int kTabGroup = kTabBarGroup;
    static constexpr int kButtonGroup = 6;
    static constexpr int kButtonCount = 13;
    enum : int { CODE_SCREEN = CODE_BUTTON };
    // The screen events of code 1: the event index opens the screen.
    enum : int { EVENT_SUMMARY = 0, EVENT_INCIDENTS = 1, EVENT_PLACES = 2, EVENT_FUEL = 3 };
    static constexpr int kFavouritesTab = 5;
    static constexpr DWORD kCueScreen = kCueButton;
    static constexpr const char16_t* kNoFavouritesText = u"등록된 관심구간이 없습니다. ";

    // What decides which buttons can be pressed.
    struct DataState {
        int trafficMode = 0;    // 1 smart traffic, 2 and 3 broadcast, 99 none
        int broadcastType = 0;  // the broadcast's type byte
        bool incidentsService = false, newsService = false, fuelService = false;
        int incidentCount = 0, newsCount = 0; // the records the frame holds
        bool fuelPriceData = false;           // fuel prices arrived
        bool restaurants = false, travel = false, column = false; // the traffic engine's places
    };

    CMenuTraffic();
    int GetPageConstant() override { return 12; }
    void UpdateView() override;
    int WidgetEvent(int index, int param, int code) override;
    int PlayClickSound(int code, int index) override;
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;

    // Gives the route and settings tabs (and the traffic tab between them) the column of tab 4.
    void LayoutTabs() override;
    // Enables the buttons of group 6 for the data the program holds now.
    void UpdateButtonStates();
    // Bit n set: button n can be pressed.
    static unsigned EnabledButtons(const DataState& state);
    // The program's data state as the hub reads it.
    static DataState ReadDataState();
    // The screen an event of code 1 opens, -1 for none.
    static int ScreenMenu(int event);
};
