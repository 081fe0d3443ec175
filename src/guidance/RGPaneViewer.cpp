#include "guidance/RGPaneViewer.h"

void RGPaneViewer::Init(HDC)
{
}

void RGPaneViewer::UpdatePane(const CRGData*)
{
}

void RGPaneViewer::UpdateHighwaySummary(const CRGData*)
{
}

bool RGPaneViewer::HasHighwayItemsAhead()
{
    return false;
}

void RGPaneViewer::ClearHighwayItems()
{
}

void RGPaneViewer::ResetHighwayView()
{
}

void RGPaneViewer::Reset()
{
    m_nState = 0;
    m_nMode = RGPANE_NONE;
}

void RGPaneViewer::CloseThreadHandle()
{
    m_bBusy = 0;
}

void RGPaneViewer::FreeIcons()
{
}

int RGPaneViewer::CheckJctPictures(int, int, int, int)
{
    return 0;
}

int PrepareRGPane(RGPaneViewer* pane, const CRGData*)
{
    return pane ? pane->m_nMode : RGPANE_NONE;
}

void Jct3d_Prepare(RGPaneViewer*)
{
}

void Jct2DrawRoute(RGPaneViewer*, int)
{
}
