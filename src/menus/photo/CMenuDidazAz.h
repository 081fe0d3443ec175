#pragma once
// CMenuDidazAz: the photo menu (menu id 33).

#include "menus/base/MenuBase.h"

class CMenuDidazAz : public MenuBase {
public:
    CMenuDidazAz() { m_nMenuId = 33; }
    // Takes the result of the photo scan.
    void OnScanDone(LPARAM result) override;
};
