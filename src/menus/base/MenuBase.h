#pragma once
// MenuBase: the base of every menu screen of the main window's menu table. The main window calls
// the operations of IMenuScreen in a fixed order; a menu changes screens only through the menu
// commands it posts or sends to the main window (GoMenu, the wait popup).

#include "app/IMenuScreen.h"
#include "menus/base/CMenuMapPreview.h"
#include "platform/Types.h"

class MenuBase : public IMenuScreen {
public:
    MenuBase() = default;
    ~MenuBase() override = default;

    void SetOwner(HWND owner) override { m_hOwner = owner; }
    void Release() override {}
    // Sets the main window's screen state (1, or 5 for a menu of the stacked kind) and shows the
    // menu.
    void Enter(LPARAM param) override;
    void OnReturn(LPARAM result) override {}
    void Leave() override {}
    void Paint(HDC hdc) override {}
    int GetMenuId() override { return m_nMenuId; }
    LRESULT OnWidgetEvent(int group, LPARAM values, int object) override { return 0; }
    void Redraw() override {}
    // The map-preview panel of the menus that show one (m_pMapPreview set).
    const PlaceRecord* PreviewPlace() override { return m_pMapPreview ? &m_pMapPreview->m_Place : nullptr; }
    void HidePreview() override
    {
        if (m_pMapPreview)
            m_pMapPreview->Hide();
    }

    // Leaves the menus without a redraw, then enters the menu id: with the parameter as a new
    // stack entry when it is non-zero, else in place of the top.
    void GoMenu(int id, LPARAM parameter);
    // Sends CMD_SHOW_WAIT_POPUP with 1 and with 0.
    void ShowWaitPopup();
    void HideWaitPopup();
    // Opens the around-search database "%s\\Korea.gth" of the Data folder when it is not open
    // yet; an open handle is left open. Uses no member of a menu.
    static void OpenAroundSearchData();

    HWND m_hOwner = nullptr;
    int m_nMenuId = -1;
    int m_nMode = 0; // non-zero: a menu drawn over another menu of the stack (screen state 5)
    CMenuMapPreview* m_pMapPreview = nullptr; // the menu's map-preview panel, when it has one
};
