#pragma once
// CMenuOptionRoute: the route options (menu 40, scene "MENU_OPTION_ROUTE"): the route types of the
// alternatives (three combos, outside the item table), result confirmation, traffic re-search,
// learned routes and the avoid-or-prefer weights, over the RouteOpt section. Only the traffic
// re-search item posts a command (CMD_OPTION_ROUTE_CHANGED 0).

#include "menus/settings/MenuOptionBase2.h"
#include "menus/settings/OptionDropList.h"

class OptionRangeTable;

class CMenuOptionRoute : public MenuOptionBase2 {
public:
    int OwnTextGroup() const override { return 17; }
    static constexpr int kItemCount = 20;
    static constexpr int kMaxTypes = 8;

    CMenuOptionRoute();
    void Enter(LPARAM param) override;
    void OnReturn(LPARAM param) override;
    void Leave() override;
    // Closes the combos, then the base's lists.
    void Release() override;
    int WidgetEvent(int group, int param, int object) override;
    int PlayClickSound(int object, int group) override;
    int OnOptionSelect(int type, int order, int sel) override;
    const char16_t* SelectLogTag() const override { return u"경로설정:"; }
    // The level buttons of a level row (an item) as its current level shows them.
    void ShowLevelRow(int item);
    int PageCount(int tab) override;
    void ShowPage(int tab, int page) override;
    // Variant 0 without traffic, 2 for traffic mode 1, else 1 (neither traffic messages nor news)
    // or 3: the traffic rows the first page leaves out.
    void AdjustLayout() override;

    // The option bytes of its items and the values each may hold (OptionRanges.h).
    static void AddOptionRanges(OptionRangeTable& table);
    void AddItems();
    // The route-type table for the traffic mode: 8 entries, 7 without traffic.
    void BuildRouteTypes(int trafficMode);
    // Recomputes what each combo offers from the three chosen codes (the "추천2" rule).
    void UpdateRouteTypeChoices();
    // The entries combo c (0..2) lists, in table order.
    int ComboEntries(int combo, int* entries) const;
    // Chooses row `row` of combo c's list.
    void ChooseComboRow(int combo, int row);

    struct RouteType {
        const char16_t* name;
        BYTE code;
    };
    RouteType m_aTypes[kMaxTypes] = {};
    int m_nTypes = 0;
    int m_anState[3][kMaxTypes] = {}; // -2 never offered, -1 taken, 0 offered, 1 chosen
    BYTE m_anChosen[3] = {};
    BYTE m_anAtEntry[3] = {};
    BYTE m_bLearned = 0;
    int m_nVariant = 0;
    // How far the traffic-weight row (group 6) is moved now: up 71 pixels in variant 2.
    int m_nWeightRowShift = 0;
    // The three combos (groups 8, 10, 12).
    OptionDropList m_Combos[3]{OptionDropList{4}, OptionDropList{4}, OptionDropList{4}};
    // Lays combo c's offered entries into its list, the chosen one selected.
    void FillCombo(int combo);

private:
    void CloseCombos(int except);
    void Prepare(int tab);
    int EntryOf(BYTE code) const;
};
