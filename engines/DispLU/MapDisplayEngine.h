#pragma once
// The map-display engine stand-in (DispLU.so): keeps three views over the demo map and draws view
// 0 (the map screen) or view 2 (the preview) with Cairo into the 24-bit back buffer. The last drawn picture is kept and drawn again only when something it
// shows has changed. Operations that later screens give their real work answer "nothing" (0, null)
// until then.

#include <cairo.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "BandDrawer.h"
#include "DemoMap.h"
#include "DemoRecords.h"
#include "EngineModule.h"
#include "MapPainter.h"
#include "modules/IGraphics.h"
#include "modules/IMapDisplay.h"
#include "modules/IRouteManager.h"

class MapDisplayEngine final : public IMapDisplay {
public:
    MapDisplayEngine();
    ~MapDisplayEngine();

    DWORD GetModuleVersion() override { return 0x00070100; }
    DWORD CreateDisplay(const DisplayInitRecord* record) override;
    void Close() override;
    void InitView(int view, int origin, int width, int height, LONG lon, LONG lat, SHORT level) override;
    void SetDrawOption(int view, int option, int value) override;
    void SetViewAngle(int view, int angle) override {}
    // The labels' size: 0 small, 3 large, others normal.
    void SetFontSize(int view, int size) override;
    // The car picture: the settings' picture (0, 100, 110, 120) + 1 without a fix, + 2 with one;
    // the stand-in draws the car of each picture in its own colour, with or without a fix.
    void SetCarIcon(int view, WORD icon) override;
    void SetPalette(DWORD brightness, DWORD saturation) override;
    void SetNightMode(int view, int night) override;
    void LoadThemeStyle(const char16_t* path) override;
    int GetLevel(int view, MapLevelRecord* record) override;
    int SetCenter(int view, LONG lon, LONG lat, int mode) override;
    void SetLevel(int view, int level, int flag) override;
    void SetCarSync(int view, int on) override;
    // The stand-in keeps no extra value with the cursor: 0.
    int GetCursorPos(int view, LonLat* position, DWORD* extra = nullptr) override;
    void SetCursorPos(LONG lon, LONG lat) override;
    int MapToScreen(int view, const LonLat* position, POINT* point) override;
    int GetMapArea(int view, RECT* area) override;
    int GetViewRect(int view, RECT* rect) override;
    void SetViewRect(int view, int left, int top, int width, int height) override;
    int DrawMap(int mode, void* dibBits) override;
    void SetRotation(int view, int on, int mode) override;
    void SetCarOffset(int view, int offset) override;
    int IsOverview(int view) override;
    int GetDragState(int view, int* dx, int* dy) override;
    void ApplyFonts(int view) override {}
    // The labels take the typeface the graphics engine was last given (IGraphics::ReloadFonts).
    void ReloadFonts(int view) override;
    // The traffic layer takes the speeds of the time the traffic engine was last told (live, or
    // predicted for a chosen time); also read whenever option 7 is set.
    void RefreshTraffic(int view) override;
    void ClearDispParcel(int view) override {}
    void DestroyInstant() override {}
    HBITMAP SetMugOverlay(int iconSet, int icon, int size) override { return nullptr; }
    int GetCarPosition(int view, LonLat* position) override;
    WORD GetCarAngle(int view) override;
    void SetCarPosition(int view, LONG lon, LONG lat, int heading, int reserved, int value, int kind) override;
    void SetSimulationSpeed(int view, int value, int reserved) override {}
    void ClearMark(int view, int mark, LONG lon, LONG lat) override;
    void SetTurnMark(int index, WORD value) override;
    void SetTurnMarkAlt(int index, WORD value) override;
    void SetTurnMarkIndexed(int index, WORD value) override;
    void SetRoutePointMark(int mark, LONG lon, LONG lat, int state, int reserved) override;
    // The map screen's queries and the state it sets (MapDisplayQueries.cpp).
    int NeedRedraw(int view) override;
    int GetDrawOption(int view, int option, int* value) override;
    int IsOptionOn(int view) override;
    int IsAnimating(int view) override { return 0; }
    void SetGuideSide(int side) override;
    int ScrollBy(int view, int dx, int dy, int reserved) override;
    int FitArea(int view, int mode, const RECT* area, int flag, int width, int height) override;
    void ZoomStep(int view, int step, int animate) override;
    int GetScaleBarLength(int level, int* metres, int* pixels) override;
    void Set3DView(int on, int reserved) override;
    void SetPoiLevel(int view, int angle) override;
    int GetPoiLevel(int view) override;
    int IsLayerShown(int view) override;
    int GetMapAngle(int view, int* degrees) override;
    void SetCarAnchor(int x, int y, int side) override;
    void SetCoveredAreas(int view, const RECT* areas, int count) override;
    int ScreenToMap(int view, int x, int y, LonLat* position) override;
    int HitTest(int view, RECT* carMark, int press) override;
    void SetTurnMark(int view, LONG lon, LONG lat, int on) override;
    void SetTurnMarkAlt(int view, LONG lon, LONG lat, int on) override;
    void SetTurnMarkIndexed(int view, LONG lon, LONG lat, int on, int index) override;
    int SetRoute(DWORD routeId) override;
    void ShowRoute(DWORD routeId, int show) override;
    void ShowRoutes(int show, int reserved) override;
    void RemoveRoute(DWORD routeId) override;
    void SetRouteShape(DWORD routeId) override;

private:
    static constexpr int kViews = 3;
    struct View {
        LonLat centre{};
        int level = 8;
        RECT rect{0, 0, 800, 480};
        int angle = 0;        // fixed map angle (north up = 0)
        bool headingUp = false;
        int carOffset = 0;    // pixels the centre sits below the middle of the view
        bool followCar = true;
        bool dragging = false;
        LonLat dragOrigin{};
        int birdAngle = 0;            // 0..4
        std::map<int, int> options;   // draw options as set
        std::vector<MapFrame::Box> covered; // what the program draws over the view (SetCoveredAreas)
    };
    struct Route {
        std::vector<DemoNode> points;
        bool shown = true;
    };
    bool ValidView(int view) const { return view >= 0 && view < kViews; }
    // The preview (view 2) is drawn at the main view's level: the preview panel sets and restores
    // that level around its showing and zooms the preview through view 2.
    static int LevelView(int view) { return view == 2 ? 0 : view; }
    int ScaleMetres(int level) const;
    // The frame a view shows now; without the routes' points when only its other fields are needed.
    MapFrame FrameOf(int view, bool withRoutes = true) const;
    // The picture of everything but the car and the cursor is drawn with a margin of kBaseMargin
    // pixels around the view. While only the view's centre moves (the car driving on, a drag)
    // and by less than the margin, the frame is a copy out of it with the car and the cursor drawn
    // over: the map is drawn afresh only when it shows something else or has moved too far.
    static constexpr int kBaseMargin = 200;
    bool BaseFits(const MapFrame& f, int view, int& dx, int& dy) const;
    // A base picture is drawn first in the rows the view shows, and the rest when the view first
    // moves off that place (CompleteBase).
    void DrawBase(int view);
    void ApplyEffects(int view);
    void CompleteBase();
    // Lets the base picture go (a picture of the other view is no use to the next frame).
    void DropBase();
    MapProjection ProjectionOf(int view) const;
    // Sets whether the view follows the car (under the lock).
    void FollowCar(int view, bool on);
    // The main view's cursor centred, scrolled, fitted or dragged there (under the lock).
    void PlaceCursor(LonLat at);
    void Changed() { ++m_nGeneration; }
    void RoutesChanged() { ++m_nRouteGeneration, Changed(); }

    std::mutex m_lock;
    bool m_bCreated = false;
    View m_views[kViews];
    LonLat m_cursor{};
    // The cursor was placed (PlaceCursor) since the main view last began to follow the car: it is
    // kept when the view stops following.
    bool m_bCursorPlaced = false;
    LonLat m_car{};
    int m_nCarHeading = 0;
    bool m_bCarSet = false;
    int m_nNight = 0;
    std::uint32_t m_colours[ME_COUNT] = {};
    std::uint32_t m_scales[10] = {100000, 12800, 6400, 1600, 800, 400, 200, 100, 50, 25};
    bool m_bOneWay = true;
    bool m_bRoadNames = true;
    int m_nRouteColour = 1; // option 24: the route line 0 crimson, 1 sky blue, 2 magenta
    int m_nLabelColour = 0; // option 25: the labels 0 the theme's, 1 maroon, 2 midnight blue (by day)
    double m_dLabelScale = 1.0;
    int m_nCarPicture = 0;
    // Option 14: the places the car passed, kept while the option is on (at most kTrailPoints).
    static constexpr std::size_t kTrailPoints = 2000;
    static constexpr int kTrailStep = 40; // map units (about 10 m) between kept places
    std::vector<DemoNode> m_trail;
    std::u16string m_strTpegFolder; // where the traffic engine publishes the chosen time
    int m_nTrafficHour = -1;        // the hour the traffic layer shows; -1 live
    std::map<DWORD, Route> m_routes;
    DWORD m_dwActiveRoute = 0;
    bool m_bHaveActive = false;
    std::vector<DemoNode> m_marks;
    std::vector<int> m_markStates;        // 0 normal, 1 selected, 2 removed
    DemoNode m_nextTurn{};                // the next-turn mark (0, 0 none)
    DemoNode m_alerts[2]{};               // the alert marks (0, 0 none)
    DemoNode m_sections[10]{};            // the section points (0, 0 none)
    bool m_b3D = false;
    int m_nGuideSide = 0;
    POINT m_ptCarAnchor{400, 240};
    bool m_bCarAnchorSet = false;
    int m_nCarAnchorSide = 0;
    int m_nBrightness = 0, m_nSaturation = 0; // palette -5..5
    IRouteManager* m_pRouteManager = nullptr;
    IGraphics* m_pGraphics = nullptr;
    DemoMap m_map;
    MapPainter m_painter;
    // The base picture is drawn in bands on several threads (the picture is the same).
    BandDrawer m_bands{BandCount()};
    static int BandCount();
    cairo_surface_t* m_pSurface = nullptr;
    unsigned m_nGeneration = 1;
    unsigned m_nDrawnGeneration = 0;
    unsigned m_nRouteGeneration = 1; // the routes shown, their shapes and the active one
    unsigned m_nDataGeneration = 1;  // the map data and the label typeface
    // The base picture's pixels: one block the size of the screen's picture with its margin, taken
    // for the first base picture and kept to the end. A view of another size (the map beside the
    // guidance pane, the preview) draws into the same block, so changing the view's size takes and
    // frees no picture: pictures of megabytes made again for each size were left as holes in the
    // heap that the small blocks made meanwhile kept from going back to the system.
    struct FreePixels {
        void operator()(unsigned char* pixels) const { std::free(pixels); }
    };
    std::unique_ptr<unsigned char, FreePixels> m_pBasePixels;
    struct Base {
        cairo_surface_t* surface = nullptr; // over m_pBasePixels
        MapFrame frame;              // as drawn, with its projection; the routes only until complete
        bool complete = false;       // the margin is drawn too
        int view = -1;
        unsigned routeGeneration = 0;
        unsigned dataGeneration = 0;
    } m_base; // the base picture of the view drawn last
    int m_nDrawnView = -1;
};
