#include "main/MenuFactory.h"

#include "app/MenuTable.h"
#include "menus/main/CMenuMain.h"

// One row per menu id with a screen in the program: id, maker. Ids of the menu table without a row
// here have no screen yet, and CreateMenus leaves their entries empty.
namespace {

struct FactoryRow {
    int id;
    IMenuScreen* (*make)();
};

template <typename Menu>
IMenuScreen* Make()
{
    return new Menu();
}

constexpr FactoryRow kFactory[] = {
    {MENUID_MAIN, &Make<CMenuMain>},
};

} // namespace

IMenuScreen* CreateMenuScreen(int id)
{
    for (const FactoryRow& row : kFactory)
        if (row.id == id && row.make)
            return row.make();
    return nullptr;
}
