#include "guidance/RGDataViewer.h"

#include "base/DebugLog.h"

void RGDataViewer::Init()
{
}

void RGDataViewer::Reset()
{
}

void RGDataViewer::ClearRGData()
{
    Reset();
}

void RGDataViewer::SetUpdatePending(int value)
{
    m_nUpdatePending = value;
}

void RGDataViewer::SetOverlayImage(int imageId)
{
    m_nOverlayImage = imageId;
}

void RGDataViewer::UpdateTurnPanel(int)
{
}

void RGDataViewer::UpdateTbtList()
{
}

void UpdateRGData(RGDataViewer* viewer, const CRGData*)
{
    if (!viewer)
        return;
    if (viewer->m_bUpdating) {
        DebugLog(u"Previous RG is Updating...");
        return;
    }
}
