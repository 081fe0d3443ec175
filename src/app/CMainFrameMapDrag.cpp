// Map composition and dragging the map.
#include "app/CMainFrame.h"

LRESULT CMainFrame::OnMouseMove(WPARAM, LPARAM)
{
    return 0;
}
