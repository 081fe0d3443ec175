#pragma once
// The list control of the search screens that keep one page of result records: the screen's first
// panel, six rows of 47 px with a gap of 4, each item's data a record the screen owns (freed with
// MenuBase::FreeListItems<Record>).

#include "menus/base/MenuBase.h"
#include "mug/controls/CCtrlList.h"

// The screen's first panel when it is a list control, else null.
CCtrlList* ResultPageList(const MenuBase& menu);
// Adds the list control as the screen's first panel unless the screen has one.
void AddResultPageList(MenuBase& menu);

// The record of an item of the page, null outside the page.
template <class Record>
const Record* ResultPageRecord(const MenuBase& menu, int row)
{
    CCtrlList* list = ResultPageList(menu);
    if (!list || row < 0 || row >= list->GetItemCount())
        return nullptr;
    return reinterpret_cast<const Record*>(list->GetItemData(row));
}
