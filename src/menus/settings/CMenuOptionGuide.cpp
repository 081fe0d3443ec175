#include "menus/settings/CMenuOptionGuide.h"

void CMenuOptionGuide::LoadVoiceFolders()
{
}
