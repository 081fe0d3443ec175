#pragma once
// A recording fake of the map-display engine (IMapDisplay): every call is recorded with its arguments
// and returns its scripted result (FakeEngine.h).

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "fakes/FakeEngine.h"
#include "modules/IMapDisplay.h"

class FakeMapDisplay : public IMapDisplay, public FakeEngine {
public:
    FakeMapDisplay() : FakeEngine("Disp") {}

    DWORD version = 0x10000;
    // What the map answers: the screen point of a position (with MapToScreen's result), the map
    // area, and the colour (0x00BBGGRR) DrawMap paints the whole back buffer with (none: untouched).
    std::function<int(const LonLat&, POINT*)> project;
    RECT area{};
    std::uint32_t fillDib = 0xFFFFFFFFu;
    // The record CreateDisplay was given, and the theme path it pointed at.
    DisplayInitRecord created{};
    std::u16string createdTheme;

    DWORD GetModuleVersion() override { return version; }
    DWORD CreateDisplay(const DisplayInitRecord* record) override {
        if (record) {
            created = *record;
            createdTheme = record->pThemePath ? record->pThemePath : u"";
        }
        return Call<DWORD>("CreateDisplay", 1, record);
    }
    void Close() override { Call("Close", 0); }
    void InitView(int view, int origin, int width, int height, LONG lon, LONG lat, SHORT level) override {
        Call("InitView", 0, view, origin, width, height, lon, lat, level);
    }
    void SetDrawOption(int view, int option, int value) override {
        Call("SetDrawOption", 0, view, option, value);
        drawOptions[option] = value;
    }
    void SetViewAngle(int view, int angle) override { Call("SetViewAngle", 0, view, angle); }
    void SetFontSize(int view, int size) override { Call("SetFontSize", 0, view, size); }
    void SetCarIcon(int view, WORD icon) override { Call("SetCarIcon", 0, view, icon); }
    void SetPalette(DWORD brightness, DWORD saturation) override { Call("SetPalette", 0, brightness, saturation); }
    void SetNightMode(int view, int night) override { Call("SetNightMode", 0, view, night); }
    void LoadThemeStyle(const char16_t* path) override { Call("LoadThemeStyle", 0, path); }
    int GetLevel(int view, MapLevelRecord* record) override {
        const int r = Call<int>("GetLevel", level, view);
        if (record)
            record->nLevel = static_cast<SHORT>(r);
        return r;
    }
    int SetCenter(int view, LONG lon, LONG lat, int mode) override {
        centred = LonLat{lon, lat};
        return Call<int>("SetCenter", 0, view, lon, lat, mode);
    }
    // The position SetCenter last put in the middle of the map.
    LonLat centred{};
    // The level answered when none is scripted: 8, then what SetLevel set.
    int level = 8;
    void SetLevel(int view, int newLevel, int flag) override {
        Call("SetLevel", 0, view, newLevel, flag);
        level = newLevel;
    }
    void SetCarSync(int view, int on) override { Call("SetCarSync", 0, view, on); }
    int GetCursorPos(int view, LonLat* position, DWORD* extra = nullptr) override {
        const int r = Call<int>("GetCursorPos", 0, view, position);
        return cursorAt ? cursorAt(view, position, extra) : r;
    }
    void SetCursorPos(LONG lon, LONG lat) override { Call("SetCursorPos", 0, lon, lat); }
    int MapToScreen(int view, const LonLat* position, POINT* point) override {
        const int r = Call<int>("MapToScreen", 0, view, position, point);
        if (project && position)
            return project(*position, point);
        return r;
    }
    int GetMapArea(int view, RECT* out) override {
        const int r = Call<int>("GetMapArea", 0, view, out);
        if (out)
            *out = area;
        return r;
    }
    int GetViewRect(int view, RECT* rect) override {
        const int r = Call<int>("GetViewRect", 0, view, rect);
        if (keepViews && rect && view >= 0 && view < 3)
            *rect = views[view];
        return r;
    }
    void SetViewRect(int view, int left, int top, int width, int height) override {
        Call("SetViewRect", 0, view, left, top, width, height);
        if (keepViews && view >= 0 && view < 3)
            views[view] = RECT{left, top, left + width, top + height};
    }
    int DrawMap(int mode, void* dibBits) override {
        if (fillDib != 0xFFFFFFFFu && dibBits)
            for (int i = 0; i < 800 * 480; ++i) {
                auto* p = static_cast<std::uint8_t*>(dibBits) + i * 3;
                p[0] = static_cast<std::uint8_t>(fillDib >> 16); // blue
                p[1] = static_cast<std::uint8_t>(fillDib >> 8);
                p[2] = static_cast<std::uint8_t>(fillDib);       // red
            }
        return Call<int>("DrawMap", 0, mode, dibBits);
    }
    void SetRotation(int view, int on, int mode) override { Call("SetRotation", 0, view, on, mode); }
    void SetCarOffset(int view, int offset) override { Call("SetCarOffset", 0, view, offset); }
    int IsOverview(int view) override { return Call<int>("IsOverview", 0, view); }
    int GetDragState(int view, int* dx, int* dy) override { return Call<int>("GetDragState", 0, view, dx, dy); }
    void ApplyFonts(int view) override { Call("ApplyFonts", 0, view); }
    void ReloadFonts(int view) override { Call("ReloadFonts", 0, view); }
    void RefreshTraffic(int view) override { Call("RefreshTraffic", 0, view); }
    void ClearDispParcel(int view) override { Call("ClearDispParcel", 0, view); }
    void DestroyInstant() override { Call("DestroyInstant", 0); }
    HBITMAP SetMugOverlay(int iconSet, int icon, int size) override {
        Call("SetMugOverlay", 0, iconSet, icon, size);
        return nullptr;
    }
    // The heading GetCarAngle answers (recorded as "Disp.GetCarAngle(view)").
    WORD carAngle = 0;
    WORD GetCarAngle(int view) override
    {
        Call("GetCarAngle", 0, view);
        return carAngle;
    }
    int GetCarPosition(int view, LonLat* position) override {
        const int r = Call<int>("GetCarPosition", 0, view, position);
        if (position)
            *position = carPos;
        return r;
    }
    void SetCarPosition(int view, LONG lon, LONG lat, int heading, int reserved, int value, int kind) override {
        Call("SetCarPosition", 0, view, lon, lat, heading, reserved, value, kind);
    }
    void SetSimulationSpeed(int view, int value, int reserved) override {
        Call("SetSimulationSpeed", 0, view, value, reserved);
    }
    void ClearMark(int view, int mark, LONG lon, LONG lat) override { Call("ClearMark", 0, view, mark, lon, lat); }
    void SetTurnMark(int index, WORD value) override { Call("SetTurnMark", 0, index, value); }
    void SetTurnMarkAlt(int index, WORD value) override { Call("SetTurnMarkAlt", 0, index, value); }
    void SetTurnMarkIndexed(int index, WORD value) override { Call("SetTurnMarkIndexed", 0, index, value); }
    void SetRoutePointMark(int mark, LONG lon, LONG lat, int state, int reserved) override {
        Call("SetRoutePointMark", 0, mark, lon, lat, state, reserved);
    }

    // Map-screen queries. Draw options and the bird-view angle read back what was set (unless a
    // result is scripted); the out values come from the fields below.
    std::map<int, int> drawOptions;
    int poiLevel = 0;
    int mapAngle = 0;
    RECT carMark{};
    std::vector<RECT> covered; // the last SetCoveredAreas of view 0
    std::function<int(int, int, LonLat*)> unproject;
    // When set, GetCursorPos answers from it (view, out position, out extra value or null).
    std::function<int(int, LonLat*, DWORD*)> cursorAt;
    int NeedRedraw(int view) override { return Call<int>("NeedRedraw", view == 2 ? 1 : 0, view); }
    int GetDrawOption(int view, int option, int* value) override {
        const int r = Call<int>("GetDrawOption", 1, view, option, value);
        if (value)
            *value = drawOptions.count(option) ? drawOptions[option] : 0;
        return r;
    }
    int IsOptionOn(int view) override { return Call<int>("IsOptionOn", 0, view); }
    int IsAnimating(int view) override { return Call<int>("IsAnimating", 0, view); }
    void SetGuideSide(int side) override { Call("SetGuideSide", 0, side); }
    int ScrollBy(int view, int dx, int dy, int reserved) override {
        return Call<int>("ScrollBy", dx || dy ? 1 : 0, view, dx, dy, reserved);
    }
    int FitArea(int view, int mode, const RECT* fit, int flag, int width, int height) override {
        return Call<int>("FitArea", 1, view, mode, fit ? fit->left : 0, fit ? fit->top : 0, fit ? fit->right : 0,
                         fit ? fit->bottom : 0, flag, width, height);
    }
    // Like the display, one step closer or wider within levels 1..10.
    void ZoomStep(int view, int step, int animate) override {
        Call("ZoomStep", 0, view, step, animate);
        level = std::clamp(level + step, 1, 10);
    }
    int GetScaleBarLength(int lvl, int* metres, int* pixels) override {
        static constexpr int kMetres[10] = {100000, 12800, 6400, 1600, 800, 400, 200, 100, 50, 25};
        const int r = Call<int>("GetScaleBarLength", lvl >= 1 && lvl <= 10, lvl, metres, pixels);
        if (metres)
            *metres = lvl >= 1 && lvl <= 10 ? kMetres[lvl - 1] : 0;
        if (pixels)
            *pixels = lvl >= 1 && lvl <= 10 ? scalePixels[lvl] : 0;
        return r;
    }
    void Set3DView(int on, int reserved) override { Call("Set3DView", 0, on, reserved); }
    void SetPoiLevel(int view, int angle) override {
        Call("SetPoiLevel", 0, view, angle);
        poiLevel = angle;
    }
    int GetPoiLevel(int view) override { return Call<int>("GetPoiLevel", poiLevel, view); }
    int IsLayerShown(int view) override { return Call<int>("IsLayerShown", 0, view); }
    int GetMapAngle(int view, int* degrees) override {
        const int r = Call<int>("GetMapAngle", 1, view, degrees);
        if (degrees)
            *degrees = mapAngle;
        return r;
    }
    void SetCarAnchor(int x, int y, int side) override { Call("SetCarAnchor", 0, x, y, side); }
    // Kept, not logged: the map screen hands them over before every map drawing.
    void SetCoveredAreas(int view, const RECT* areas, int count) override {
        if (view == 0)
            covered.assign(areas, areas + (areas && count > 0 ? count : 0));
    }
    int ScreenToMap(int view, int x, int y, LonLat* position) override {
        const int r = Call<int>("ScreenToMap", 1, view, x, y, position);
        if (unproject && position)
            return unproject(x, y, position);
        return r;
    }
    int HitTest(int view, RECT* rect, int press) override {
        const int r = Call<int>("HitTest", 1, view, rect, press);
        if (rect)
            *rect = carMark;
        return r;
    }
    void SetTurnMark(int view, LONG lon, LONG lat, int on) override { Call("SetTurnMark", 0, view, lon, lat, on); }
    void SetTurnMarkAlt(int view, LONG lon, LONG lat, int on) override {
        Call("SetTurnMarkAlt", 0, view, lon, lat, on);
    }
    void SetTurnMarkIndexed(int view, LONG lon, LONG lat, int on, int index) override {
        Call("SetTurnMarkIndexed", 0, view, lon, lat, on, index);
    }
    int SetRoute(DWORD routeId) override { return Call<int>("SetRoute", 0, routeId); }
    void ShowRoute(DWORD routeId, int show) override { Call("ShowRoute", 0, routeId, show); }
    void ShowRoutes(int show, int reserved) override { Call("ShowRoutes", 0, show, reserved); }
    void RemoveRoute(DWORD routeId) override { Call("RemoveRoute", 0, routeId); }
    void SetRouteShape(DWORD routeId) override { Call("SetRouteShape", 0, routeId); }

    // What the living map reads back: the scale bar's pixels per level (index 1..10), the map
    // angle, the draw options set, the view rectangles (when keepViews, GetViewRect answers and
    // SetViewRect changes them) and the car position GetCarPosition answers.
    int scalePixels[11] = {0, 80, 90, 100, 110, 60, 70, 80, 90, 100, 110};
    std::map<int, int>& options = drawOptions;
    int& angle = mapAngle;
    bool keepViews = false;
    RECT views[3] = {{0, 0, 800, 480}, {0, 0, 800, 480}, {0, 0, 800, 480}};
    LonLat carPos{};
};
