#include "mapscreen/MapWidgets.h"

void CKoreaMapWidget::LoadOutline()
{
}

void CKoreaMapWidget::SetRoute(const POINT*, int)
{
}
