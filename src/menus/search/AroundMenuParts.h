#pragma once
// What the two around menus (around a point, menu 4; along the route, menu 11) do alike: read
// their entry record, post a row's place as the destination, show their notices, and leave.

#include "base/PlaceRecord.h"
#include "menus/search/UnityKeyword.h"
#include "platform/Types.h"

class MenuBase;

namespace aroundmenu {

// The entry record as the around menus read it: a record with a mode other than -1 is single-
// category mode with that mode (0 and single clear without one); its centre counts only with both
// values at least 1, else the centre is the map cursor while the map follows the car, the car
// otherwise.
struct Entry {
    int mode = 0;
    DWORD single = 0;
    LONG lon = 0, lat = 0;
};
Entry ReadEntry(const AroundKeywordRequest* request);

// A row's destination cell: command 190, the place kept in *destination (which outlives the
// command), the cue, then CMD_SET_DESTINATION; the log line "{<tag>} goal <name>".
void PostDestination(HWND owner, PlaceRecord* destination, const PlaceRecord& place, const char16_t* tag);

// The shared message box, modal, for the kinds up to maxKind (others only return).
void ShowNotice(int kind, int maxKind, int button, const char16_t* text, int timeout);

// The around search stopped and the place search ended, the categories kept (the screen's release).
void EndSearches();
// One tab of the column: shown while present, its caption "caption\n(count)" written with
// `rebuild`, checked when current.
void ShowTab(const char16_t* scene, int group, int tab, bool present, bool rebuild, const char16_t* caption,
             int count, bool current);
// How far below a tab's top its two-line caption starts (the tab is 56 px, the lines about 46).
constexpr int kTabCaptionInset = 4;
// The tab column of the tabs (each with szCaption and nCount): those below `count` shown.
template <class Tab>
void ShowTabs(const char16_t* scene, int group, const Tab* tabs, int maxTabs, int count, int current, bool rebuild)
{
    for (int t = 0; t < maxTabs; ++t)
        ShowTab(scene, group, t, t < count, rebuild, tabs[t].szCaption, static_cast<int>(tabs[t].nCount), t == current);
}
// Leave's engine and data work: the result lists' engine state dropped, the page's pictures and
// the user data closed.
void ReleaseSearches();

} // namespace aroundmenu
