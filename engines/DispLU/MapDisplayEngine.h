#pragma once
// The map-display engine stand-in (DispLU.so). Operations that later screens give their real work
// answer "nothing" (0, null) until then.

#include <mutex>
#include <vector>

#include "DemoRecords.h"
#include "EngineModule.h"
#include "modules/IMapDisplay.h"

class MapDisplayEngine final : public IMapDisplay {
public:
    DWORD GetModuleVersion() override { return 0x00070100; }
    DWORD CreateDisplay(const DisplayInitRecord* record) override;
    void Close() override;
    void InitView(int view, int origin, int width, int height, LONG lon, LONG lat, SHORT level) override;
    void SetDrawOption(int view, int option, int value) override {}
    void SetViewAngle(int view, int angle) override {}
    void SetFontSize(int view, int size) override {}
    void SetCarIcon(int view, WORD icon) override {}
    void SetPalette(DWORD brightness, DWORD saturation) override {}
    void SetNightMode(int view, int night) override;
    void LoadThemeStyle(const char16_t* path) override;
    int GetLevel(int view, MapLevelRecord* record) override;
    int SetCenter(int view, LONG lon, LONG lat, int mode) override;
    int GetCursorPos(int view, LonLat* position) override;
    void SetCursorPos(LONG lon, LONG lat) override;
    int MapToScreen(int view, const LonLat* position, POINT* point) override { return 0; }
    int GetMapArea(int view, RECT* area) override { return 0; }
    int GetViewRect(int view, RECT* rect) override { return 0; }
    void SetViewRect(int view, int left, int top, int width, int height) override {}
    int DrawMap(int mode, void* dibBits) override { return 0; }
    void SetRotation(int view, int angle, int mode) override {}
    void SetCarOffset(int view, int offset) override {}
    int IsOverview(int view) override { return 0; }
    int GetDragState(int view, int* dx, int* dy) override { return 0; }
    void ApplyFonts(int view) override {}
    void ReloadFonts(int view) override {}
    void RefreshTraffic(int view) override {}
    void ClearDispParcel(int view) override {}
    void DestroyInstant() override {}
    HBITMAP SetMugOverlay(int iconSet, int icon, int size) override { return nullptr; }
    int GetCarPosition(int view, LonLat* position) override;
    void SetCarPosition(int view, LONG lon, LONG lat, int heading, int reserved, int value, int kind) override;
    void SetSimulationSpeed(int view, int value, int reserved) override {}
    void ClearMark(int view, int mark, LONG lon, LONG lat) override {}
    void SetTurnMark(int index, WORD value) override {}
    void SetTurnMarkAlt(int index, WORD value) override {}
    void SetTurnMarkIndexed(int index, WORD value) override {}
    void SetRoutePointMark(int mark, LONG lon, LONG lat, int reserved1, int reserved2) override {}
    // The route manager holds the route; the display accepts the three route slots.
    int SetRoute(DWORD routeId) override { return routeId < 3 ? 1 : 0; }
    void ShowRoute(DWORD routeId, int show) override {}
    void ShowRoutes(int show, int reserved) override {}
    void RemoveRoute(DWORD routeId) override {}
    void SetRouteShape(DWORD routeId) override {}

private:
    static constexpr int kViews = 3;
    struct View {
        LonLat centre{};
        int level = 8;
    };
    bool ValidView(int view) const { return view >= 0 && view < kViews; }

    std::mutex m_lock;
    bool m_bCreated = false;
    View m_views[kViews];
    LonLat m_cursor{};
    LonLat m_car{};
    bool m_bCarSet = false;
    int m_nNight = 0;
    std::vector<DemoColour> m_colours;
};
