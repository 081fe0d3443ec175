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

// Shows a hub page of the scene: the frame with its title mark, the tab column (its marked tabs
// and the places without a traffic tab hidden, the plain tabs 4-7 shown), the page's own button
// group and none of the other hubs' groups; the traffic tabs take the smart-traffic look with
// `smart`. The hub then marks its own tab.
void ShowPage(const char16_t* scene, int buttonGroup, bool smart);

// Marks the hub's own tab: its marked look shown and its plain one hidden; without traffic data
// the traffic tab hidden and the hub's tab for that column (noTraffic) shown in place of the mark.
void MarkTab(const char16_t* scene, int marked, int plain, int noTraffic, bool traffic);

// The hubs' click cues: cueButton for code 1, cueRow for code 2; the tab column (codes 3 and 5)
// and the back button (code 0, index 0) play nothing. false: the event plays the base click.
bool PlayCue(int code, int index, DWORD cueButton, DWORD cueRow);

// Goes from the hub on top of the menu stack to hub `target`: the top menu leaves (alone on the
// stack, the frame is asked to go back with lParam 1), then the target is entered with kHubParam.
// A hub that is not part of the program is refused before anything leaves, with a log line of the
// caller's tag. false when refused.
bool SwitchTo(HWND owner, int target, const char16_t* logTag);

} // namespace hubtabs
