#include "guidance/LaneInfoViewer.h"

void LaneInfoViewer::Init(HDC, int x, int y, int width, int height, int)
{
    m_rcStrip = RECT{x, y, x + width, y + height};
}

void LaneInfoViewer::Update(const CRGData*)
{
}

void LaneInfoViewer::Clear()
{
}
