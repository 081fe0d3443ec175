#include "mapscreen/MapWidgets.h"

void CTrailRing::Enable(int on)
{
    m_bEnabled = on;
    if (!on) {
        m_nCount = 0;
        m_nNext = 0;
    }
}

void CTrailRing::AddPoint(const POINT& position)
{
    if (!m_bEnabled)
        return;
    m_aPoints[m_nNext] = position;
    m_nNext = (m_nNext + 1) % kCapacity;
    if (m_nCount < kCapacity)
        ++m_nCount;
}

void CKoreaMapWidget::LoadOutline()
{
}

void CKoreaMapWidget::SetRoute(const POINT*, int)
{
}
