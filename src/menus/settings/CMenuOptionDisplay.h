#pragma once
// CMenuOptionDisplay: the display options (menu 38, scene "MENU_OPTION_DISPLAY"): view mode and
// angle, colours, day and night, overlays, fonts and the car icon, all single items over the
// Screen section. A title-bar press with a change saves the Screen section and posts
// CMD_OPTION_DISPLAY_CHANGED with each changed item's sub-code.

#include "menus/settings/MenuOptionBase2.h"

class OptionRangeTable;

class CMenuOptionDisplay : public MenuOptionBase2 {
public:
    static constexpr int kItemCount = 26;
    static constexpr int kViewModeItem = 13;
    static constexpr int kBuildingsItem = 14;
    static constexpr int kDayNightItem = 23;

    CMenuOptionDisplay();
    void Enter(LPARAM param) override;
    int WidgetEvent(int group, int param, int object) override;
    int PlayClickSound(int object, int group) override;
    void AdjustLayout() override;
    int PageCount(int tab) override;
    void ShowPage(int tab, int page) override;

    // Adds the 26 items over the Screen section, in their fixed order.
    // The option bytes of its items and the values each may hold (OptionRanges.h).
    static void AddOptionRanges(OptionRangeTable& table);
    void AddItems();

    int m_nVariant = 0; // 0 no traffic service, 1 neither traffic messages nor news, 2 both

private:
    void EnableViewAngle(BOOL on);
    void EnableBuildings(BOOL on);
    void EnableColours(int dayNightIndex);
};
