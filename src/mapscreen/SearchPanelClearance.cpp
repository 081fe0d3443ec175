// The map under the map search's category page: the panel's rectangle, the offset that draws the
// map's centre in the band below it, and the test that keeps a found place whose marker shows.
#include "mapscreen/SearchPanelClearance.h"

#include "app/CMainFrame.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "modules/IMapDisplay.h"
#include "mug/MugStage.h"

#include <algorithm>

namespace {

constexpr int kClearancePanelGroup = 15;
constexpr int kClearancePanelObject = 0;
// MapMenu 0:1 the marker, 0:2 the selection frame drawn behind the selected one.
constexpr int kClearanceMarkers[] = {1, 2};

RECT ClearanceRect(int group, int object)
{
    RECT r{};
    g_MugStage.GetObjectRect(kMapMenu, group, object, &r);
    return r;
}

} // namespace

RECT SearchPanelClearance::CoveringPanel()
{
    if (!g_MugStage.IsGroupVisible(kMapMenu, kClearancePanelGroup) ||
        !g_MugStage.IsObjectVisible(kMapMenu, kClearancePanelGroup, kClearancePanelObject))
        return RECT{};
    return ClearanceRect(kClearancePanelGroup, kClearancePanelObject);
}

int SearchPanelClearance::MarkerReachUp()
{
    int reach = kIconRaise;
    for (int o : kClearanceMarkers) {
        const RECT r = ClearanceRect(0, o);
        reach = std::max<int>(reach, kIconRaise + (r.bottom - r.top + 1) / 2);
    }
    return reach;
}

int SearchPanelClearance::CentreOffset()
{
    const RECT panel = CoveringPanel();
    if (panel.bottom <= panel.top)
        return 0;
    const int top = static_cast<int>(panel.bottom) + MarkerReachUp();
    return std::max(0, (top + kMarkerLimit) / 2 - kScreenMiddle);
}

bool SearchPanelClearance::MarkerClear(const RECT& panel, POINT pt)
{
    if (pt.x < 1 || pt.x > 799 || pt.y < 1 || pt.y >= kMarkerLimit)
        return false;
    if (panel.bottom <= panel.top)
        return true;
    // The strips either side of the panel hold the map's button columns: the free part is the band
    // below it, which the marker's top (its selection frame's) must not rise above.
    return static_cast<int>(pt.y) - MarkerReachUp() >= static_cast<int>(panel.bottom);
}

void SearchPanelClearance::PlaceMap(CMainFrame& frame)
{
    IMapDisplay* display = g_Modules.Display();
    if (!display)
        return;
    // As when the map takes the car again: a map that turns with the car keeps its forward
    // offset rule (which gives way to the panel), any other map the panel's offset or none.
    if (frame.m_bCarSync && frame.m_bRotateMap)
        frame.ApplyCarOffset(1);
    else
        display->SetCarOffset(0, CentreOffset());
}
