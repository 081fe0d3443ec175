#pragma once
// CJctCore: the schematic junction view of the guidance pane. It reads the roads, areas and places
// around the next guidance point from the map data, turns them so that the approach points up and
// draws them through the drawing engine; on every snapshot it lays the route band with its
// arrowhead, the signal and no-entry icons and the car marker over that picture. It has no thread
// of its own: the pane serialises its calls.

#include "base/Geometry.h"
#include "guidance/mArray.h"
#include "modules/IGraphics.h"
#include "modules/IMapData.h"
#include "platform/Gdi.h"
#include "platform/Types.h"

struct ModuleIfPair;

// Draw flags (SetDrawFlags).
enum : DWORD {
    JCT_NO_ROUTE = 0x10,       // no route band or arrowhead
    JCT_NO_CAR = 0x20,         // no car marker
    JCT_NO_ROUTE_BORDER = 0x100,
    JCT_NO_OUTLINES = 0x200,   // no area outlines
};

// Colours and text settings of the view (COLORREF, red in the low byte).
struct JctStyle {
    COLORREF base = 0xFFFFFFFF; // none
    // 0 area fill, 1 background, 2, 3, 4 route, 5, 6 route arrowhead
    COLORREF road[7] = {0xE1FFFF, 0x808080, 0xFF8080, 0x50B850, 0x2D2DFF, 0xC00000, 0x3796FF};
    COLORREF outline = 0;
    // The engine colours of the road slots, rebuilt by ResetDrawObjects after a colour change.
    float rgb[7][3] = {};
    bool built[7] = {};
    int fontSize = 10;
    int fontWeight = 700;
    int fontFlags = 0;
    COLORREF text[2] = {0, 0xFFFFFF}; // text, outline
    int renderMode = 3;
};

struct JctBitmap {
    HBITMAP bitmap = nullptr;
    WORD width = 0;
    WORD height = 0;
    COLORREF key = 0;
};

struct JctIcon {
    WORD width = 0;
    WORD height = 0;
    TextureId texture = kNoTexture;
};

class CJctCore {
public:
    static constexpr int kWorkBytes = 12288;
    static constexpr int kMaxLabels = 50;

    // The renderer over the map-data engine of the pair; null without it or without memory.
    static CJctCore* Create(const ModuleIfPair* mapData, int reserved);
    // The same over an interface (tests).
    static CJctCore* Create(IMapData* mapData);
    static void Destroy(CJctCore* core);
    virtual ~CJctCore();

    // ---- Set-up ----
    void SetLabelFont(int size, int weight, int flags);
    void SetViewRect(int left, int top, int right, int bottom, int flag);
    void SetArrowBitmap(HBITMAP bitmap, int width, int height, int r, int g, int b);
    void SetMarkBitmap(HBITMAP bitmap, int width, int height, int r, int g, int b);
    void SetNoEntryIcon(TextureId texture, int width, int height);
    void SetSignalIcon(TextureId texture, int width, int height);
    void SetBaseColor(int r, int g, int b);
    void SetViewRange(int farExtent, int nearExtent, int viewType);

    // ---- Per view ----
    void SetRenderMode(int mode) { m_Style.renderMode = mode; }
    void SetRoadColor(int slot, int r, int g, int b);
    void SetTextColor(int slot, int r, int g, int b);
    // Rebuilds the engine colours from the colours set last.
    void ResetDrawObjects();
    void DeleteDrawObjects();
    // The junction the view is centred on, the approach heading (tenths of a degree, compass) and
    // an optional second point.
    void SetCarPosition(int lon, int lat, int heading, const LonLat* second);
    // The route around the junction from the route's 112-byte link records. 1 built, 0 refused
    // (indexes outside the links, a failing map call): no route is drawn then.
    int SetRouteShape(const void* links, int linkCount, int backIndex, int forwardIndex);
    void SetJunctionLinks(DWORD exitKeyLow, DWORD exitKeyHigh, DWORD exitWord, DWORD entryKeyLow, DWORD entryKeyHigh,
                          DWORD entryWord, int direction);
    void SetDrawFlags(DWORD flags) { m_dwDrawFlags = flags; }
    // The junction layer: background, areas, places and the caution point. 1 drawn, 0 refused.
    int DrawImage(HDC dc, IGraphics* graphics);

    // ---- Per snapshot ----
    void SetViewPoint(int lon, int lat, int heading);
    // The route band, icons and car over the surface. 1 drawn, 0 not.
    int DrawRoute(HDC dc, DWORD distance, IGraphics* graphics);
    void ResetFrame() { m_byBusy = 0; }

    // ---- Helpers (public for their tests) ----
    // 1 refused (overlap, same text, list full), 0 added.
    int AddLabelRect(const RECT& rect, const char16_t* text);
    void ClearLabels() { m_nLabelCount = 0; }
    int LabelCount() const { return m_nLabelCount; }
    // The point at distance millimetres along the polyline: 1 found; 0 the polyline ended first
    // (out = its last point, rest = the distance left); -1 a segment without length.
    static int PointAtDistance(const LonLat* points, int count, std::int64_t distance, LonLat* out,
                               std::int64_t* rest);
    // Map point to view point by the factors of the last DrawImage.
    POINT Transform(const LonLat& p) const;
    // Screen position of the turn-caution point (valid after DrawImage when CautionFound()).
    POINT CautionPoint() const { return m_ptCaution; }
    bool CautionFound() const { return m_bCaution; }
    int StartIndex() const { return m_nStartIndex; }
    int RoutePointCount() const { return m_RoutePoints.GetSize(); }
    const LonLat* RoutePoints() const { return m_RoutePoints.GetData(); }
    int ViewType() const { return m_nViewType; }
    BYTE Blink() const { return m_byBlink; }
    double ScaleX() const { return m_dScale[0]; }
    double ScaleY() const { return m_dScale[1]; }

private:
    explicit CJctCore(IMapData* mapData);
    int Init();
    void Release();
    void SetColor(IGraphics* g, int slot);
    void SetColorRef(IGraphics* g, COLORREF c);
    bool SizeOk() const;
    // Scale factors from the map data; false when the record or units are missing or zero.
    bool ComputeScale();
    bool FindApproachLink();
    void DrawAreas(IGraphics* g);
    void DrawPlaces(HDC dc, IGraphics* g);
    void FindCautionPoint();
    static int RoadClassEntry(int index);

    JctStyle m_Style;
    DWORD m_dwDrawFlags = 0;
    IMapData* m_pMapData = nullptr;
    JctBitmap m_Car;
    JctBitmap m_Mark;
    JctIcon m_Signal;
    JctIcon m_NoEntry;
    RECT m_rcView{};
    BYTE m_byBlink = 0;
    int m_nFarExtent = 600;
    int m_nNearExtent = 792;
    int m_nViewType = 0;
    LonLat m_ptCenter{};
    LonLat m_ptSecond{};
    int m_bSecond = 0;
    int m_nHeading = -1;
    double m_dCos = 1.0;
    double m_dSin = 0.0;
    double m_dScale[4] = {};
    int m_nCenterX = 0;
    int m_nCenterY = 0;
    HDC m_hDC = nullptr;
    BYTE m_byBusy = 0;
    BYTE* m_pWork = nullptr;
    LonLat m_ptCar{};
    int m_nCarHeading = 0;
    int m_nHeadingDiff = -1;
    double m_dDiffCos = 1.0;
    double m_dDiffSin = 0.0;
    RECT m_rcLabels[kMaxLabels]{};
    const char16_t* m_pLabelText[kMaxLabels]{};
    char16_t m_szLabelText[kMaxLabels][18]{};
    int m_nLabelCount = 0;
    mArray<LonLat> m_RoutePoints{256, 256};
    int m_nStartIndex = 0;
    LonLat m_ptStart{};
    MapLinkKey m_ExitLink{};
    MapLinkKey m_EntryLink{};
    int m_nLinkDirection = 0;
    bool m_bLinksSet = false;
    POINT m_ptCaution{};
    bool m_bCaution = false;
};
