#include "main/MenuFactory.h"

#include "app/MenuTable.h"

// One row per menu id with a screen in the program: id, maker. Ids of the menu table without a row
// here have no screen yet, and CreateMenus leaves their entries empty.
namespace {

struct FactoryRow {
    int id;
    IMenuScreen* (*make)();
};

constexpr FactoryRow kFactory[] = {
    {-1, nullptr}, // no menu screen is part of the program yet
};

} // namespace

IMenuScreen* CreateMenuScreen(int id)
{
    for (const FactoryRow& row : kFactory)
        if (row.id == id && row.make)
            return row.make();
    return nullptr;
}
