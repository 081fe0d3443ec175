#pragma once
// CMenuEasyMode: easy route finding (menu 15, scene "MENU_EASYMODE"): one button opens the keyword
// search, four start a route search of a fixed route type to the destination already set.

#include "menus/base/MenuBase.h"

class CMenuEasyMode : public MenuBase {
public:
    CMenuEasyMode();
    void Enter(LPARAM param) override;
    void OnReturn(LPARAM param) override;
    void Leave() override;
    void UpdateView() override;
    int WidgetEvent(int group, int param, int object) override;
    // The default painter; the menu's own texts are painted by the menu.
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;

    // The route-type code of a route button: 0 -> 1, 1 -> 4, 2 -> 2, 3 -> 3, other -> 0.
    static int RouteTypeOfButton(int group);

    int m_nPage = 0; // 0 the first page (group 0), 1 the second (group 1)
};
