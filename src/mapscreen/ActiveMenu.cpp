#include "mapscreen/ActiveMenu.h"

void ActiveMenu::Init()
{
}

void ActiveMenu::SaveToProfile()
{
}
