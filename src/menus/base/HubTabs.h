#pragma once
// The side tabs of the hub pages on "MENU_MAIN" (search, route, settings, traffic): their column
// and the switch from one hub to another, shared by the hubs.

#include <initializer_list>

#include "platform/Types.h"

namespace hubtabs {

constexpr int kGroup = 3;          // the tab bar's group
constexpr int kColumnObject = 4;   // the tab that gives the column's edges and the tabs' height
constexpr int kTrafficTab = 6;     // left out without traffic data
constexpr LPARAM kHubParam = 1005; // the parameter a hub is entered with from another hub's tab

// Places tabs 5, 6 and 7 (6 only with trafficTab) in order at the tops given, with the left and
// right edges and the height of tab 4. Nothing moves when the scene has no tab 4.
void Place(const char16_t* scene, std::initializer_list<int> tops, bool trafficTab);

// Goes from the hub on top of the menu stack to hub `target`: the top menu leaves (alone on the
// stack, the frame is asked to go back with lParam 1), then the target is entered with kHubParam.
// A hub that is not part of the program is refused before anything leaves, with a log line of the
// caller's tag. false when refused.
bool SwitchTo(HWND owner, int target, const char16_t* logTag);

} // namespace hubtabs
