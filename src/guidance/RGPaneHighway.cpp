// The pane's highway pictures (the facility list, the highway-mode screen, the summary strip and
// their pages) come with the highway pane. Until then these entry points keep the pane's state
// consistent and draw nothing; the junction pictures use only the panel states 0, 2 and 3.
#include "guidance/RGPaneViewer.h"
#include "mug/MugStage.h"

namespace {
constexpr const char16_t* kScene = u"MapMenu";
constexpr int kPaneObjects = 9; // group 1 objects 0-8: the frame and the junction picture
}  // namespace

void RGPaneViewer::SetPanelState(int state)
{
    if (state == 0 || state == 2 || state == 3) {
        const int count = g_MugStage.GetObjectCount(kScene, 1);
        g_MugStage.SetObjectRangeVisible(kScene, 1, 0, kPaneObjects - 1, TRUE);
        if (count > kPaneObjects)
            g_MugStage.SetObjectRangeVisible(kScene, 1, kPaneObjects, count - 1, FALSE);
    }
}

void RGPaneViewer::UpdateHighwaySummary(const CRGData*) {}
bool RGPaneViewer::HasHighwayItemsAhead() { return false; }
void RGPaneViewer::ClearHighwayItems() {}
void RGPaneViewer::ResetHighwayView() { m_bHighwayListOpen = 0; }
void RGPaneViewer::PrepareHighwayInfo() {}
void RGPaneViewer::DrawHighwayInfoMode() {}
void RGPaneViewer::PrepareHighwayMode() {}
void RGPaneViewer::DrawHighwayMode(const CRGData*) {}
void RGPaneViewer::DrawHighwayPage() {}
void RGPaneViewer::DrawHighwayInfo() {}
void RGPaneViewer::LayoutHighwayRows() {}
void RGPaneViewer::ToggleHighwayListView() {}
void RGPaneViewer::HighwayListCommand(int) {}
void RGPaneViewer::SelectHighwayItem(int) {}
void RGPaneViewer::OpenHighwayPanel(int large) { m_bLargeHighway = large; }
void RGPaneViewer::HighwayPageDown() {}
void RGPaneViewer::HighwayPageUp() {}
void RGPaneViewer::HighwayPageToCurrent() {}
