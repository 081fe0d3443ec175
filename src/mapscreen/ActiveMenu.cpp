#include "mapscreen/ActiveMenu.h"

void ActiveMenu::Init()
{
}
