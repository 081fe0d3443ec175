#pragma once
// CMenuSearchAroundClass ("업종선택", menu 5): which categories the around searches show as tabs.
// It edits the three category lists of the SearchAround section through MenuBase's list
// operations, which save the section at once:
// - mode 0, "MENU_SEARCH_AROUNDCLASS": the around tabs (three of the six fixed categories and the
//   six user categories), entered by the around search;
// - mode 1, "MENU_SEARCH_ONROUTECLASS": the along-route tabs (three of the 20 on-route categories);
// - mode 2, the same scene as mode 0: the user categories only ("지도주변").
// Confirming keeps the lists as edited; back, exit, the main menu and the search hub put back the
// lists as they were on entry, and save them, so that the file and memory agree.
//
// Scene group 0 (ui/MENU_SEARCH_AROUNDCLASS.ui): 1 the heading, 2 confirm (event 1, 0), 3-8 the fixed
// categories (event 2, 0..5), 9-14 the user categories (2, 6..11; the program writes their names),
// 15-20 the free user entries' places (2, 6..11), 21-26 the used user entries' delete marks
// (2, 6..11, parameter 1); group 1 the title bar (0, 0..3).

#include "menus/base/MenuBase.h"

class CMenuSearchAroundClass : public MenuBase {
public:
    static constexpr const char16_t* kAroundScene = u"MENU_SEARCH_AROUNDCLASS";
    static constexpr const char16_t* kOnRouteScene = u"MENU_SEARCH_ONROUTECLASS";
    enum : int { MODE_AROUND = 0, MODE_ON_ROUTE = 1, MODE_USER = 2 };
    enum : int { EV_FRAME = 0, EV_CONFIRM = 1, EV_AROUND = 2, EV_ON_ROUTE = 3 };
    static constexpr int kFixed = 6, kUser = 6, kTabs = 3, kOnRouteCodes = 20;
    static constexpr DWORD kFixedCodes[kFixed] = {0, 1, 2, 3, 5, 4};
    static constexpr DWORD kOnRouteTable[kOnRouteCodes] = {0,     1,     50351, 50600, 50205, 50102, 70200,
                                                           60900, 20100, 20200, 20600, 20800, 60306, 10200,
                                                           10500, 10300, 4,     50108, 6,     7};
    static constexpr const char16_t* kNoneChosen = u"등록된 업종이 없습니다.";

    CMenuSearchAroundClass();
    void Enter(LPARAM mode) override;
    void OnReturn(LPARAM result) override;
    void UpdateView() override { UpdateView(1); }
    void UpdateView(int full);
    int WidgetEvent(int index, int param, int group) override;
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;

    // The three lists back as they were on entry, saved.
    void RestoreLists();
    // The index of the code in the on-route table, kOnRouteCodes when absent.
    static int FindOnRouteCategory(DWORD code);

    int m_nChoiceMode = MODE_AROUND;
    int m_nChosen = -1;
    DWORD m_adwAround[kTabs] = {};
    DWORD m_adwOnRoute[kTabs] = {};
    DWORD m_adwUser[kUser] = {};

private:
    void SetHeader();
    // Back, exit, the main menu or the search hub: the lists put back first.
    void LeaveRestoring(int index);
    void ToggleAround(DWORD code);
};
