#pragma once
// What the main window calls on a menu screen. The menu framework's base class (MenuBase) derives
// from this; the main window keeps its 60-entry menu table and its current menu through it, so the
// window's core never includes the menus above it.
//
// The operations come in the order of the menu classes' operation table: the deleting destructor,
// SetOwner, Release, Enter, OnReturn, Leave, Paint, GetMenuId; then the two the main window adds
// for input and redraw, and the few that
// commands reach on particular menus.

#include "base/PlaceRecord.h"
#include "platform/Types.h"

struct PlaceRecord;

class IMenuScreen {
public:
    virtual ~IMenuScreen() = default;
    // Once after creation: the main window's handle.
    virtual void SetOwner(HWND owner) = 0;
    // Before deletion at shutdown.
    virtual void Release() = 0;
    // The screen becomes current by entry; sets the screen state (1, or 5 for a stacked menu)
    // and shows the menu.
    virtual void Enter(LPARAM param) = 0;
    // The screen becomes current again because a screen above it went away (or by a level jump).
    virtual void OnReturn(LPARAM result) = 0;
    // The screen is taken off the screen.
    virtual void Leave() = 0;
    // WM_PAINT while the screen is current.
    virtual void Paint(HDC hdc) = 0;
    virtual int GetMenuId() = 0;
    // A stage event of the menu's scene: group, the event's values, object.
    virtual LRESULT OnWidgetEvent(int group, LPARAM values, int object) = 0;
    // Draws the current screen again (after a colour change or new traffic data).
    virtual void Redraw() = 0;
    // A new GPS fix (a GpsFix) while the screen is current.
    virtual void OnGpsUpdate(const void* fix) { (void)fix; }
    // A hardware key (negative codes) while the screen is shown; -1 when not taken.
    virtual int OnKeyDown(int key) { return -1; }
    // Its release, and a character of WM_CHAR; -1 when not taken.
    virtual int OnKeyUp(int key) { return -1; }
    virtual int OnChar(int ch) { return -1; }
    // The spoken place description the screen started has ended (the place menus).
    virtual void OnPoiAudioStopped() {}
    // The rectangle in which the screen shows the live map (view 2); empty when it shows none.
    virtual RECT MapRect() { return RECT{}; }
    // The content of an owner-drawn object of the screen's own scene (the stage's owner-draw
    // arguments: scene, group, object, rectangle, text, second text, text colour, state, 0).
    virtual void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                              const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                              int reserved)
    {
    }

    // What commands reach on the menus that have it; the others keep these answers.
    // The place of the menu's map-preview panel; null without a panel.
    virtual const PlaceRecord* PreviewPlace() { return nullptr; }
    // Hides the menu's map-preview panel.
    virtual void HidePreview() {}
    // The map-preview panel shows its place's information: the live map beside it takes taps.
    virtual bool IsPreviewInfoShown() { return false; }
    // The theme search's information panel, laid over its live map, covers the point.
    virtual bool HitTestInfoPanel(int x, int y)
    {
        (void)x;
        (void)y;
        return false;
    }
    // The photo scan's result (the photo menu).
    virtual void OnScanDone(LPARAM result) {}
    // The list preview ended: the menu clears its own preview flag and its common-control button
    // state (the around, theme and unified searches).
    virtual void ClearListPreview() {}

    // What the map screen asks of the search, route and traffic menus through the current menu.
    // Every screen answers "nothing" until its own family fills the call in.
    // The chosen course's places (theme and unified search), or null.
    virtual const PlaceRecord* GetCoursePlaces() { return nullptr; }
    // Opens the detail page of a result row (theme and unified search).
    virtual void ShowItemDetail(int row) { (void)row; }
    // The map-preview panel switches to its detail page (around, along-route, fuel, traffic POI and
    // traffic-message menus), and the page is drawn.
    virtual void SetDetailMode(int on) { (void)on; }
    virtual void DrawDetailInfo() {}
    // After the route changed, the along-route search repeats its search along the new route.
    virtual void ResearchOnRoute(int again) { (void)again; }
    // The recent-places menu moves the used entry to the front of its list.
    virtual void TouchRecentOrder() {}
    // The traffic-summary menu refreshes its data-time label (argument 0; a non-zero argument
    // answers 1 at once), and the kind of summary image it shows (0 none).
    virtual int UpdateTrafficTimeLabel(int immediate) { return immediate ? 1 : 0; }
    virtual int GetSummaryImageKind() { return 0; }
    // One 200 ms tick of the menu timer while a keyword input runs.
    virtual void OnInputTimer() {}

    // What the point popup and the map-preview panel's buttons ask of the menu underneath.
    // The name of the selected result row (theme and unified search), or null.
    virtual const char16_t* GetSelectedItemName() { return nullptr; }
    // The unified search shows its second course mode (the popup then offers no course drive).
    virtual bool IsCourseDetailShown() { return false; }
    // The row the panel shows is a course result, which cannot be the goal (its points can).
    virtual bool RefusesPreviewGoal() { return false; }
    // The unified search marks its course sub-view (the panel's search button) and prepares the
    // course view after a place was shown on the map.
    virtual void MarkCourseView() {}
    virtual void PrepareCourseView() {}
    // The theme search's course drive and its map-shown word.
    virtual void StartDriveCourse() {}
    virtual void SetMapShown(int on) { (void)on; }
    // The address search keeps district codes in thousands in this mode (recent entries divide).
    virtual bool UsesDistrictCodes() { return false; }
    // The menu's map-preview panel: handed to the full map (1) or hidden by the user (0); the level
    // its map was zoomed to.
    virtual void PreviewGoToPlace(int go) { (void)go; }
    virtual void SetPreviewLevel(int level) { (void)level; }

    // The point screens: registration's edit flag (1: the point list opened it for a stored point,
    // cleared by the main window before it opens registration for a new place) and the point
    // list's points-changed flag (registration deleted a point).
    virtual void SetPointEditFlag(DWORD on) { (void)on; }
    virtual void SetPointsChanged(DWORD on) { (void)on; }
    // The group menu renamed or deleted a point group (registration keeps the group of the point
    // it shows).
    virtual void OnPointGroupRenamed(const char16_t* from, const char16_t* to)
    {
        (void)from;
        (void)to;
    }
    virtual void OnPointGroupDeleted(const char16_t* name) { (void)name; }
};
