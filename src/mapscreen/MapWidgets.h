#pragma once
// The overlay widgets the main window owns: the base CMapWidget, the traffic-signal widget, the
// overview mini-map, the driving trail and the ticker.

#include "mapscreen/CKoreaMapWidget.h"
#include "mapscreen/CMapTicker.h"
#include "mapscreen/CMapWidget.h"
#include "mapscreen/CTpegSignalWidget.h"
#include "mapscreen/CTrailRing.h"
