#pragma once
// A recording fake of the map-display engine (IMapDisplay): every call is recorded with its arguments
// and returns its scripted result (FakeEngine.h).

#include <functional>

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
    void SetDrawOption(int view, int option, int value) override { Call("SetDrawOption", 0, view, option, value); }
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
        return Call<int>("SetCenter", 0, view, lon, lat, mode);
    }
    // The level answered when none is scripted: 8, then what SetLevel set.
    int level = 8;
    void SetLevel(int view, int newLevel, int flag) override {
        Call("SetLevel", 0, view, newLevel, flag);
        level = newLevel;
    }
    void SetCarSync(int view, int on) override { Call("SetCarSync", 0, view, on); }
    int GetCursorPos(int view, LonLat* position) override { return Call<int>("GetCursorPos", 0, view, position); }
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
    int GetViewRect(int view, RECT* rect) override { return Call<int>("GetViewRect", 0, view, rect); }
    void SetViewRect(int view, int left, int top, int width, int height) override {
        Call("SetViewRect", 0, view, left, top, width, height);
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
    int GetCarPosition(int view, LonLat* position) override { return Call<int>("GetCarPosition", 0, view, position); }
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
    void SetRoutePointMark(int mark, LONG lon, LONG lat, int reserved1, int reserved2) override {
        Call("SetRoutePointMark", 0, mark, lon, lat, reserved1, reserved2);
    }
    int SetRoute(DWORD routeId) override { return Call<int>("SetRoute", 0, routeId); }
    void ShowRoute(DWORD routeId, int show) override { Call("ShowRoute", 0, routeId, show); }
    void ShowRoutes(int show, int reserved) override { Call("ShowRoutes", 0, show, reserved); }
    void RemoveRoute(DWORD routeId) override { Call("RemoveRoute", 0, routeId); }
    void SetRouteShape(DWORD routeId) override { Call("SetRouteShape", 0, routeId); }
};
