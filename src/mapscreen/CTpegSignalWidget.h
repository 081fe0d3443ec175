#pragma once
// The traffic-antenna signal widget: option A is 1 while the broadcast antenna reports a signal and
// 2 without one (0 before the first report); it answers a hit only once a report came.

#include "mapscreen/CMapWidget.h"

class CTpegSignalWidget : public CMapWidget {
public:
    CTpegSignalWidget() { m_nOptionA = 0; }
    BYTE HitTest(int x, int y) override { return m_nOptionA != 0 ? CMapWidget::HitTest(x, y) : 0; }

    int m_nLastState = 0; // the state last shown
};
