#pragma once
// CMenuOptionGuide: the guidance option menu (menu id 39).

#include "menus/base/MenuBase.h"

class CMenuOptionGuide : public MenuBase {
public:
    CMenuOptionGuide() { m_nMenuId = 39; }
    // Lists the voice folders into the menu's choices (start-up, voice type 1).
    void LoadVoiceFolders();
};
