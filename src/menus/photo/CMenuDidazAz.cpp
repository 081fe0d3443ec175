#include "menus/photo/CMenuDidazAz.h"

void CMenuDidazAz::OnScanDone(LPARAM)
{
}
