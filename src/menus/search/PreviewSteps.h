#pragma once
// The deferred first drawing of the result screens beside the map preview: the steps due (open the
// panel on the screen's scene over its ground group, hand it a place, show the place's information
// with the ground hidden), run once after the rows are read.

#include "base/PlaceRecord.h"
#include "menus/base/MenuBase.h"

enum : BYTE { PREVIEW_OPEN = 1, PREVIEW_PLACE = 2, PREVIEW_INFO = 4 };

// Runs the steps; the place step only with a place.
void RunPreviewSteps(MenuBase& menu, BYTE steps, int groundGroup, const PlaceRecord* place);
// DrawGetvars of such a screen: whether the steps are still to run (logged); when they are not
// the screen is only redrawn.
bool PreviewStepsDue(MenuBase& menu, BYTE steps, DWORD done);
