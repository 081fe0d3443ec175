// The turn-list mode switch in its least form: the map screen's callers (the shortcut-bar panel)
// reach it; the switch itself comes with the turn list's own work.
#include "guidance/RGDataViewer.h"

void RGDataViewer::ToggleTbtMode()
{
}
