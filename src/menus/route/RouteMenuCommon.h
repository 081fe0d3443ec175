#pragma once
// What the route screens share: the title bar's four buttons, the shared message box run for a
// screen's ShowMessage, and the files of the Route folder in the user data.

#include "platform/Types.h"

#include <functional>

class CCtrlList;
class MenuBase;

namespace routemenu {

// The title bar's event (0, index): 0 back, 1 to the map, 2 the main menu, 3 the hub given (as
// the new root of the menu stack). False for other indexes.
bool TitleEvent(MenuBase& menu, HWND owner, int index, int hub);
// Sets the shared message box's text (and its time-out when not 0); with run, shows it and
// answers the button released (-1 timed out), else 0.
int Message(const char16_t* text, int timeout, int button1, int button2, bool run = true);
// The two files of the recent route, which the Route folder keeps beside the saved ones.
bool IsRecentRouteFile(const char16_t* name);
// Calls each with the name of every file (not folder) of "<UserData>\\Route\\<pattern>" in the
// order found, until it answers false. False when the folder cannot be listed.
bool ForEachRouteFile(const char16_t* pattern, const std::function<bool(const char16_t* name)>& each);

// The rows of a page of routes with a tick box (object 2 × row + 1 of the list group, cell 9):
// from the list's top item on, its text (and second text with two texts) and its tick; the rows
// after the last item are cleared.
void WriteTickRows(MenuBase& menu, CCtrlList* list, int group, int textCount);

} // namespace routemenu
