#include "mapscreen/CMapWidget.h"

BYTE CMapWidget::HitTest(int x, int y)
{
    if (!IsVisible())
        return 0;
    m_nLastHit = PtIn(x, y) ? 1 : 0;
    return m_nLastHit;
}

bool CMapWidget::PtIn(int x, int y) const
{
    return x >= m_rc.left && x < m_rc.right && y >= m_rc.top && y < m_rc.bottom;
}

void CMapWidget::SetRect(int left, int top, int right, int bottom)
{
    m_rc = RECT{left, top, right, bottom};
}

void CMapWidget::GetRect(RECT* out) const
{
    if (out)
        *out = m_rc;
}
