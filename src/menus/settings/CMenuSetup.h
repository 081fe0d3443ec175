#pragma once
// CMenuSetup: the settings hub (menu 37) on the scene "MENU_MAIN": six buttons (group 7) that push
// the guidance, display, route, convenience, system-information and GPS screens over the hub,
// and the side tab bar (group 3) shared by the four hub pages of the scene.

#include "menus/base/MenuBase.h"

class CMenuSetup : public MenuBase {
public:
    static constexpr int kTabBarGroup = 3;
    static constexpr int kButtonsGroup = 7;
    static constexpr int kEnterCue = 211;
    static constexpr int kButtonCue = 210;

    CMenuSetup();
    void Enter(LPARAM param) override;
    void OnReturn(LPARAM param) override;
    int GetPageConstant() override { return 15; }
    void UpdateView() override;
    // Pushes the menu over the hub.
    void GoMenu(int id, LPARAM param) override;
    int WidgetEvent(int group, int param, int object) override;
    int PlayClickSound(int object, int group) override;

    // Places objects 5, 6 and 7 of the tab bar (traffic tab 6 left out in mode 99).
    void LayoutTabBar();
    // The menu id that button group opens, -1 for none.
    static int ButtonMenu(int group);
};
