// What the map screen draws over the map in place: the alert and event panels, the speed read-out,
// the scale bar, the map keys, the bottom bar, the simulation panel, the turn panel, the shortcut
// bar, the mini-map, the clock and the ticker. Before each map drawing the rectangles of those shown
// now go to the map display, which lays the map's names clear of them (a road's name moves along
// its road). Popups, markers and the panes that narrow the map's view are not among them: a popup
// comes and goes with a tap, and a marker stands on the map itself.
#include "app/CMainFrame.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"

#include <vector>

namespace {

struct CoveringObjects {
    int group;
    int first;
    int last; // -1: to the group's last object
};

constexpr CoveringObjects kCovering[] = {
    {0, 8, 22},  // the speed read-out, the safety-alert panel, the traffic event's label
    {0, 29, 33}, // the scale bar
    // The map keys, the traffic keys, the lane strip. 4:23 stays shown on the map screen but lays
    // nothing over the map there: the names under it are read.
    {4, 0, 22},
    {4, 24, -1},
    {9, 0, -1},  // the bottom bar
    {10, 0, -1}, // the simulated-driving panel
    {11, 0, -1}, // the turn panel
    {12, 0, -1}, // the shortcut bar
    {16, 0, 5},  // the mini-map
    {17, 0, -1}, // the clock
    {24, 0, -1}, // the ticker
};

} // namespace

void CMainFrame::TellCoveredAreas()
{
    IMapDisplay* display = g_Modules.Display();
    if (!display)
        return;
    // The scale bar is laid out for the view's level and side before the map is drawn, so that
    // the map knows where it will stand (the overlays' drawing lays it out again, the same).
    UpdateScaleBar();
    std::vector<RECT> covered;
    // A menu over the map, or one showing the map in its own rectangle, hides the map screen's
    // objects: nothing of theirs covers the map then.
    const bool mapScreen = m_nScreenState != 1 && !m_bMenuMapView;
    for (const CoveringObjects& c : kCovering) {
        if (!mapScreen || !g_MugStage.IsGroupVisible(kMapMenu, c.group))
            continue;
        const int last = c.last >= 0 ? c.last : g_MugStage.GetObjectCount(kMapMenu, c.group) - 1;
        for (int object = c.first; object <= last; ++object) {
            RECT r{};
            // Placeholders of a pixel or two hold no picture.
            if (g_MugStage.IsObjectVisible(kMapMenu, c.group, object) &&
                g_MugStage.GetObjectRect(kMapMenu, c.group, object, &r) && r.right - r.left > 2 && r.bottom - r.top > 2)
                covered.push_back(r);
        }
    }
    display->SetCoveredAreas(0, covered.data(), static_cast<int>(covered.size()));
}
