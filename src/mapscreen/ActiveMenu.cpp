#include "mapscreen/ActiveMenu.h"

void ActiveMenu::Init()
{
}

void ActiveMenu::SaveToProfile()
{
}

// The bar's commands come with the shortcut bar's own work; until then they do nothing.
int ActiveMenu::OnCommand(int, int, int)
{
    return 0;
}

void ActiveMenu::OnMenuBtnClicked(int, int)
{
}
