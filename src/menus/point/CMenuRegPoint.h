#pragma once
// CMenuRegPoint: point registration (menu id 20). It takes over the search item the main window
// hands it; the edit flag is cleared by the main window before it opens the menu directly.

#include "menus/base/MenuBase.h"

class CMenuRegPoint : public MenuBase {
public:
    CMenuRegPoint() { m_nMenuId = 20; }

    DWORD m_bEdit = 0;
};
