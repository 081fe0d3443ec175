#pragma once
// HubMenu: the base of the hubs on the shared scene "MENU_MAIN" (search, route, traffic): entering
// and returning show the hub's page and lay out its tab column, the title bar's back and map
// buttons, menus pushed over the hub, and the switch to another hub by a tab.
//
// Events arrive as the scene's user values: WidgetEvent(index, param, code).

#include "menus/base/MenuBase.h"

class HubMenu : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_MAIN";
    static constexpr int kTabBarGroup = 3;
    // Event codes of the scene: the title bar, the hub's buttons, its rows, the tab column.
    enum : int { CODE_FRAME = 0, CODE_BUTTON = 1, CODE_ROW = 2, CODE_TAB = 5 };
    static constexpr DWORD kCueEnter = 211, kCueButton = 210, kCueRow = 212;

    explicit HubMenu(int menuId);
    // The page shown (UpdateView), the tab column laid out, then the hub's cue.
    void Enter(LPARAM param) override;
    // The page shown and the tab column laid out again.
    void OnReturn(LPARAM param) override;
    // Pushes the menu over the hub (CMD_MENU_ENTER, the parameter as lParam) without leaving it.
    void GoMenu(int id, LPARAM param) override;
    // Places the tabs of the column below the hub's own (HubTabs).
    virtual void LayoutTabs() {}

protected:
    // The title bar's back (0) and map (1) buttons; false for the other indexes.
    bool FrameEvent(int index);
    // Goes to the hub of a tab (none when target is negative), logging a refusal with the tag.
    void SwitchTab(int target, const char16_t* logTag);
    // The entry of a table of menu ids by index; -1 outside the table.
    template <std::size_t N>
    static int MenuOf(const int (&table)[N], int index)
    {
        return index >= 0 && index < static_cast<int>(N) ? table[index] : -1;
    }
};
