// Operations the map-menu steps and the paint call whose own screens (route panels, quick panel,
// fuel prices, information-panel layout, the living map) fill them in: until then each does the
// least.
#include "app/CMainFrame.h"

