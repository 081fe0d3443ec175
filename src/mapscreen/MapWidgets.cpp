#include "mapscreen/MapWidgets.h"

void CKoreaMapWidget::LoadOutline()
{
}

void CKoreaMapWidget::SetRoute(const POINT*, int)
{
}

// The outline's projection comes with the widget's drawing; until then no pixel is inside.
int CKoreaMapWidget::ScreenToMap(const POINT&, LonLat*) const
{
    return 0;
}
