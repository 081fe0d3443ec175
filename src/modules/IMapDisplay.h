#pragma once
// The map-display engine ("DispLU.so"): draws the map of up to three views (0 the map screen,
// 1 and 2 previews) with the car mark, routes, marks and colour themes, through the drawing
// engine. Views are numbered from 0.
//
// Callers and what they rely on:
// - CModules::CreateDisplay: CreateDisplay(DisplayInitRecord), then SetDrawOption, InitView,
//   SetViewAngle, SetFontSize, SetCarIcon, SetPalette; CModules::SetThemeStyle: SetNightMode,
//   LoadThemeStyle.
// - Start-up: GetLevel(0) (the level and the four view values after it), GetCarPosition.
// - Map screen and commands: SetCenter (1 = centred; the car never moves with it),
//   GetCursorPos/SetCursorPos, MapToScreen (1 = on the screen), GetMapArea, GetViewRect/
//   SetViewRect, DrawMap, SetRotation, SetCarOffset, IsOverview, GetDragState, SetDrawOption,
//   SetCarIcon, SetFontSize, SetViewAngle, SetPalette, ApplyFonts/ReloadFonts, RefreshTraffic,
//   ClearDispParcel(0) and DestroyInstant when a menu covers the map, SetMugOverlay (icons).
// - Search and route menus: GetCarPosition and GetCarAngle (view 0) for searches around the car.
// - Navigation thread: SetCarPosition, ClearMark; simulated driving: SetSimulationSpeed,
//   SetTurnMark/SetTurnMarkAlt/SetTurnMarkIndexed (65535 clears).
// - Route control: SetRoute (non-zero success), ShowRoute, ShowRoutes, RemoveRoute, SetRouteShape,
//   SetRoutePointMark (position 0,0 removes the mark).
// Draw options (SetDrawOption's option): 3 one-way arrows, 4 U-turn marks, 7 traffic, 8 3D
// buildings, 11 car-follow drawing, 14 trail, 20 road names, 21 lane guidance, 24 route colour,
// 25 label colour.

#include <cstdint>

#include "base/Geometry.h"
#include "modules/ModuleIfPair.h"
#include "platform/Gdi.h"
#include "platform/Types.h"

// Handed to CreateDisplay; zeroed, then filled. Exchanged only with our own engine: field order
// as the device had it, native pointers.
struct DisplayInitRecord {
    DWORD dwSize;                   // sizeof(DisplayInitRecord)
    int (*pfnCallback)(void*);      // the system's callback: returns 0 whatever it is given
    DWORD dwReserved1;              // 0
    DWORD dwWidth;                  // 800
    DWORD dwHeight;                 // 480
    DWORD dwValue20;                // 102
    DWORD dwValue24;                // 61
    DWORD dwFlags;                  // 5, | 0x80 when traffic is shown (mode not 99)
    HWND hWnd;                      // the main window, null when there is none
    WORD wLevelCount;               // 10 map levels
    WORD wReserved;
    const BYTE* pLevelBytes;        // 10 bytes, one per level 1..10
    const DWORD* pLevelScales;      // 10 scale values, one per level 1..10
    const char16_t* pThemePath;     // the colour theme file (CModules::SetThemeStyle)
    ModuleIfPair* pMapData;
    ModuleIfPair* pRouteManager;
    ModuleIfPair* pGraphics;
    ModuleIfPair* pTpeg;            // null in traffic mode 99
    DWORD dwReserved68;
};

// The output of GetLevel: the level first, then four view values at offsets 8..23 that the
// guidance pane takes over.
struct MapLevelRecord {
    SHORT nLevel;       // 0
    BYTE reserved2[6];
    DWORD dwView[4];    // 8
};
static_assert(sizeof(MapLevelRecord) == 24);

class IMapDisplay {
public:
    virtual DWORD GetModuleVersion() = 0;

    // Creates the display from the record. Non-zero success.
    virtual DWORD CreateDisplay(const DisplayInitRecord* record) = 0;
    virtual void Close() = 0;

    // ---- Views ----
    // Sets up a view: (view, 0, width, height, centre, level); the start-up passes
    // (0, 0, 800, 480, Map-section centre, Map-section level).
    virtual void InitView(int view, int origin, int width, int height, LONG lon, LONG lat, SHORT level) = 0;
    virtual void SetDrawOption(int view, int option, int value) = 0;
    virtual void SetViewAngle(int view, int angle) = 0;
    // 0 small, 1 normal, 3 large.
    virtual void SetFontSize(int view, int size) = 0;
    virtual void SetCarIcon(int view, WORD icon) = 0;
    // The two palette values of the colour style in force (brightness, saturation).
    virtual void SetPalette(DWORD brightness, DWORD saturation) = 0;
    virtual void SetNightMode(int view, int night) = 0;
    virtual void LoadThemeStyle(const char16_t* path) = 0;
    // The map level of the view, also as the first field of record (may be null).
    virtual int GetLevel(int view, MapLevelRecord* record) = 0;
    // Centres the view (mode 0 plain, 2 preview, 16 a jump to a place); the car stays where the
    // navigation side put it. 1 when the view moved, else 0.
    virtual int SetCenter(int view, LONG lon, LONG lat, int mode) = 0;
    // Map level 1 (widest) to 10 (closest); others are clamped. flag: 0.
    virtual void SetLevel(int view, int level, int flag) = 0;
    // on 1: the view follows the car (its centre moves with SetCarPosition); 0: the map is free
    // and the cursor is drawn at its centre.
    virtual void SetCarSync(int view, int on) = 0;
    // The map cursor (view 0) or a view's centre, and the display's extra value kept with it (the
    // profile's second map view word; null: not wanted).
    virtual int GetCursorPos(int view, LonLat* position, DWORD* extra = nullptr) = 0;
    // The map cursor of view 0.
    virtual void SetCursorPos(LONG lon, LONG lat) = 0;
    // Screen point of a map position. 1 when it lies on the view's screen, else 0.
    virtual int MapToScreen(int view, const LonLat* position, POINT* point) = 0;
    // The view's area in map coordinates: the box around its four corners, left/top the least
    // longitude/latitude and right/bottom the greatest (so PtInRect tests a position).
    virtual int GetMapArea(int view, RECT* area) = 0;
    virtual int GetViewRect(int view, RECT* rect) = 0;
    virtual void SetViewRect(int view, int left, int top, int width, int height) = 0;
    // Draws the map into an 800x480 24-bit bottom-up DIB (mode 0 the map screen, 1 the preview).
    virtual int DrawMap(int mode, void* dibBits) = 0;
    // on 1: heading up (the map turns with the car's heading); 0: north up.
    virtual void SetRotation(int view, int on, int mode) = 0;
    virtual void SetCarOffset(int view, int offset) = 0;
    virtual int IsOverview(int view) = 0;
    // Follows a map drag: dx, dy hold the pointer's shift since the press; the view's centre moves
    // so that the map follows the finger (from where it was when the drag began; the map no longer
    // follows the car). The drag ends with the next DrawMap. 1 while dragged; 0 for a null shift.
    virtual int GetDragState(int view, int* dx, int* dy) = 0;
    virtual void ApplyFonts(int view) = 0;
    virtual void ReloadFonts(int view) = 0;
    virtual void RefreshTraffic(int view) = 0;
    virtual void ClearDispParcel(int view) = 0;
    virtual void DestroyInstant() = 0;
    // Icon strip of the given icon set (0 or 1) and icon number; null when none. The bitmap
    // belongs to the engine.
    virtual HBITMAP SetMugOverlay(int iconSet, int icon, int size) = 0;

    // ---- Car and marks ----
    virtual int GetCarPosition(int view, LonLat* position) = 0;
    // The car's heading as last set by SetCarPosition, whole degrees 0..359 clockwise from north
    // (0 for a view that does not exist).
    virtual WORD GetCarAngle(int view) = 0;
    // heading in whole degrees; value and kind as the navigation thread has them (kind 9 at
    // start-up, 11 for an unmatched car).
    virtual void SetCarPosition(int view, LONG lon, LONG lat, int heading, int reserved, int value, int kind) = 0;
    virtual void SetSimulationSpeed(int view, int value, int reserved) = 0;
    // Mark 1 with a position places the next-turn mark; (0, 0) removes mark 1 or 2.
    virtual void ClearMark(int view, int mark, LONG lon, LONG lat) = 0;
    // Turn marks by index 0..9; value 65535 removes the mark of that index.
    virtual void SetTurnMark(int index, WORD value) = 0;
    virtual void SetTurnMarkAlt(int index, WORD value) = 0;
    virtual void SetTurnMarkIndexed(int index, WORD value) = 0;
    // Route point mark (kind 0 start, 1 goal, 2 + n waypoint n) at a position; state 0 normal,
    // 1 selected (with its delete badge), 2 removed. Position (0, 0) removes it.
    virtual void SetRoutePointMark(int mark, LONG lon, LONG lat, int state, int reserved) = 0;

    // ---- Map-screen queries and state (the map screen's calls; view 0 the map, 2 the preview) ----
    // The mode DrawMap is to be called with to draw the view (0 the map screen, 1 the preview).
    virtual int NeedRedraw(int view) = 0;
    // The value of a draw option set by SetDrawOption (3, 4, 7, 8, 11, 21, 27 ...); 1 when known.
    virtual int GetDrawOption(int view, int option, int* value) = 0;
    // Non-zero while the 3D view is on.
    virtual int IsOptionOn(int view) = 0;
    // Non-zero while a zoom or scroll animation runs (the stand-in does not animate: 0).
    virtual int IsAnimating(int view) = 0;
    // The side of the guidance pane in the split screen (0 pane left, 1 pane right).
    virtual void SetGuideSide(int side) = 0;
    // Moves the view's centre by a screen shift (the map follows dx, dy); 1 when it moved.
    virtual int ScrollBy(int view, int dx, int dy, int reserved) = 0;
    // Picks the closest level at which the map area (map units, as GetMapArea) fits width x height
    // pixels, and centres the view on it. 1 done, 0 refused (empty area).
    virtual int FitArea(int view, int mode, const RECT* area, int flag, int width, int height) = 0;
    // One level closer (+1) or wider (-1), within 1..10.
    virtual void ZoomStep(int view, int step, int animate) = 0;
    // The scale bar of a level: its length in metres and in pixels. 1 for levels 1..10.
    virtual int GetScaleBarLength(int level, int* metres, int* pixels) = 0;
    // The 3D (perspective) view of the map screen on or off.
    virtual void Set3DView(int on, int reserved) = 0;
    // Bird-view angle 0..4 of a view (others are clamped) and its read-back.
    virtual void SetPoiLevel(int view, int angle) = 0;
    virtual int GetPoiLevel(int view) = 0;
    // Non-zero while the map is rotated (heading up).
    virtual int IsLayerShown(int view) = 0;
    // The angle the map is turned by, whole degrees 0..359 clockwise; 1 when known.
    virtual int GetMapAngle(int view, int* degrees) = 0;
    // Where the car is drawn on the map screen: its pixel and the side of the split screen.
    virtual void SetCarAnchor(int x, int y, int side) = 0;
    // What the program draws over the view (its panels, keys and bars): screen rectangles, count of
    // them (up to 64 are kept). The display puts no label or place under them and moves a road's
    // name along its road to clear them. A change draws the map again; 0 rectangles: none.
    virtual void SetCoveredAreas(int view, const RECT* areas, int count) = 0;
    // Map position of a screen point; non-zero when the point lies inside the view.
    virtual int ScreenToMap(int view, int x, int y, LonLat* position) = 0;
    // The car mark's rectangle on the screen, in the order left, lower edge (the larger y), right,
    // upper edge; non-zero when the car is shown in the view. press: 1 when a press is being
    // tested (the stand-in answers the same).
    virtual int HitTest(int view, RECT* carMark, int press) = 0;
    // Alert marks at a position (index 0) and section points (index 0..9); lon 0xFFFF removes.
    virtual void SetTurnMark(int view, LONG lon, LONG lat, int on) = 0;
    virtual void SetTurnMarkAlt(int view, LONG lon, LONG lat, int on) = 0;
    virtual void SetTurnMarkIndexed(int view, LONG lon, LONG lat, int on, int index) = 0;

    // ---- Routes ----
    // Takes the registered route of the route store. Non-zero success.
    virtual int SetRoute(DWORD routeId) = 0;
    virtual void ShowRoute(DWORD routeId, int show) = 0;
    virtual void ShowRoutes(int show, int reserved) = 0;
    virtual void RemoveRoute(DWORD routeId) = 0;
    virtual void SetRouteShape(DWORD routeId) = 0;

protected:
    ~IMapDisplay() = default;
};
