#include "menus/search/ResultPageList.h"

namespace {
constexpr int kPageListRowPitch = 47, kPageListRowGap = 4, kRowsPerPage = 6;
} // namespace

CCtrlList* ResultPageList(const MenuBase& menu)
{
    return menu.m_nWidgets > 0 ? dynamic_cast<CCtrlList*>(menu.m_pWidgets[0]) : nullptr;
}

void AddResultPageList(MenuBase& menu)
{
    if (menu.m_nWidgets > 0)
        return;
    static constexpr POINT kOrigin = {0, 0};
    auto* list = new CCtrlList(kPageListRowPitch, kPageListRowGap, &kOrigin);
    list->SetRowsPerPage(kRowsPerPage);
    list->SetMode(0);
    if (menu.AddWidget(list) < 0)
        delete list;
}
