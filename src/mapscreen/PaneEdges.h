#pragma once
// The map view beside a guidance pane: the few map-screen objects on its boundary (the speed
// read-out 0:8 and the map buttons 4:16, 4:43, 4:25) placed inside the map's edge, then the
// information objects laid out again. Shared by the view layouts and the highway panel's fit.

class CMainFrame;

// width: of the map view beside the pane (x = 800 - width on side 0, 0 on side 1).
void PlacePaneEdgeObjects(CMainFrame& frame, int width);
