#pragma once
// Where the map search's results can be seen while its category page (MapMenu group 15, the page's
// panel object 0) lies over the map. The panel covers the upper middle of the map, where the map's
// centre and the car would stand; while it is open the map's centre is drawn midway down the band
// between the panel and the lowest line a marker may stand on, and a search keeps only the places
// whose markers show in that band (mapscreen/README.md, "The map under the category page").

#include "platform/Types.h"

class CMainFrame;

class SearchPanelClearance {
public:
    // The lowest marker point plus one (markers stand above y 398, the bottom bar's line).
    static constexpr int kMarkerLimit = 398;
    // The screen's middle line, where the display draws the map's centre without an offset.
    static constexpr int kScreenMiddle = 240;
    // The icon of a marker is drawn this far above its point.
    static constexpr int kIconRaise = 25;

    // The category page's panel while it is shown; an empty rectangle otherwise.
    static RECT CoveringPanel();
    // The offset (display units: pixels below the screen's middle) that draws the map's centre
    // midway down the band the panel leaves free; 0 while the page is closed.
    static int CentreOffset();
    // Whether the marker (and its selection frame) of a place at screen point pt stands where
    // markers are drawn (x 1..799, y 1..397) and, with a panel, wholly in the band below it (the
    // strips beside the panel hold the map's button columns).
    static bool MarkerClear(const RECT& panel, POINT pt);
    // Places the map for the page's state: with the page open its centre (the car, when the map
    // follows it) midway down the free band; closed, the offset the map has without it.
    static void PlaceMap(CMainFrame& frame);

private:
    // How far a marker (or its selection frame) reaches up from its point.
    static int MarkerReachUp();
};
