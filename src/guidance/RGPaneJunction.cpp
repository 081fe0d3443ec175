// The junction view of the guidance pane: the renderer's set-up, the junction layer rendered once
// into m_dcDraw, and the route and car laid over it into m_dcShow on every snapshot.
#include <cstring>

#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ResourceBitmap.h"
#include "guidance/CJctCore.h"
#include "guidance/RGPaneViewer.h"
#include "modules/CModules.h"
#include "modules/IGraphics.h"
#include "mug/MugStage.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"

namespace {

constexpr const char16_t* kJunctionScene = u"MapMenu";
constexpr COLORREF kKey = RGB(153, 0, 255);
constexpr DWORD kScreenRouteColour = 43; // Screen: "경로선색상" 0 red, 1 blue, 2 green
constexpr UINT kCarBitmap = 1334;
constexpr UINT kMarkBitmap = 1476;

template <typename T>
T Read(const BYTE* b, std::size_t at)
{
    T v;
    std::memcpy(&v, b + at, sizeof v);
    return v;
}

int JunctionWidth(const RECT& r)
{
    return r.right - r.left;
}

int JunctionHeight(const RECT& r)
{
    return r.bottom - r.top;
}

struct JctColours {
    BYTE road0[3], road1[3], text0[3], text1[3];
};

// Colours of the junction view by night theme or theme file (compared whole and exactly).
JctColours ColoursFor(bool night, const char16_t* themeFile)
{
    if (night)
        return {{54, 60, 66}, {168, 168, 168}, {255, 255, 255}, {0, 0, 0}};
    struct Row {
        const char16_t* file;
        JctColours c;
    };
    static const Row kRows[] = {
        {u"ThemeStyle_basic.bin", {{202, 165, 139}, {255, 255, 255}, {0, 0, 0}, {255, 255, 255}}},
        {u"ThemeStyle_mono.bin", {{238, 246, 250}, {153, 153, 154}, {0, 0, 0}, {255, 255, 255}}},
        {u"ThemeStyle_special.bin", {{157, 165, 196}, {255, 254, 244}, {0, 0, 0}, {255, 255, 255}}},
    };
    for (const Row& r : kRows)
        if (themeFile && u16cmp(themeFile, r.file) == 0)
            return r.c;
    return {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}};
}

}  // namespace

void RGPaneViewer::InitJctCore()
{
    m_pJctCore = CJctCore::Create(g_Modules.Pair(MID_DAL), 0);
    if (!m_pJctCore)
        return;
    m_pJctCore->SetLabelFont(14, 700, 0);
    const int w = JunctionWidth(m_rcObj2), h = JunctionHeight(m_rcObj2);
    m_pJctCore->SetViewRect(0, 0, w, h, 1);
    m_rcBackground = {0, 0, w, h};
    m_hCarBitmap = LoadResourceBitmap(kCarBitmap);
    m_hMarkBitmap = LoadResourceBitmap(kMarkBitmap);
    m_pJctCore->SetArrowBitmap(m_hCarBitmap, 34, 34, 153, 0, 255);
    m_pJctCore->SetMarkBitmap(m_hMarkBitmap, 26, 26, 153, 0, 255);
    IGraphics* g = g_Modules.Graphics();
    struct Icon {
        const char16_t* name;
        WORD* id;
        void (CJctCore::*set)(TextureId, int, int);
    };
    const Icon icons[] = {{u"icon_noenter", &m_wNoEntryTexture, &CJctCore::SetNoEntryIcon},
                          {u"icon_jctsignal", &m_wSignalTexture, &CJctCore::SetSignalIcon}};
    for (const Icon& icon : icons) {
        BYTE frames = 0;
        *icon.id = g_MugStage.LoadResTexture(icon.name, &frames);
        int tw = 0, th = 0;
        if (frames >= 1 && *icon.id != kNoTexture && *icon.id != 0 && g && g->GetTextureSize(*icon.id, &tw, &th))
            (m_pJctCore->*icon.set)(*icon.id, tw / frames, th);
    }
    m_pJctCore->SetBaseColor(222, 255, 0);
    m_pJctCore->SetViewRange(600, 792, 0);
    m_bFarView = 1;
}

void RGPaneViewer::SetFarViewRange()
{
    if (Read<DWORD>(m_RGBlock, paneblock::DISTANCE) > 200) {
        m_bFarView = 1;
        if (m_pJctCore)
            m_pJctCore->SetViewRange(600, 792, 0);
    }
}

void RGPaneViewer::FillBackground(HDC dc)
{
    if (!dc)
        return;
    const bool night = m_fnNightTheme && m_fnNightTheme();
    HBRUSH brush = CreateSolidBrush(night ? RGB(113, 117, 175) : RGB(60, 75, 130));
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Rectangle(dc, m_rcBackground.left, m_rcBackground.top, m_rcBackground.right, m_rcBackground.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void RGPaneViewer::SurfaceToDc(IGraphics* g, HDC dc)
{
    const BITMAPINFO* info = g->GetSurfaceBitmapInfo();
    const void* bits = g->GetSurfaceBits();
    if (!info || !bits || !dc)
        return;
    const int w = g->GetSurfaceWidth(), h = g->GetSurfaceHeight();
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0, static_cast<UINT>(h), bits,
                      info, DIB_RGB_COLORS);
}

void Jct3d_Prepare(RGPaneViewer* pane)
{
    if (!pane || !pane->m_pJctCore)
        return;
    const BYTE* b = pane->m_RGBlock;
    const DWORD back = Read<DWORD>(b, paneblock::BACK_INDEX);
    if (back == 0)
        return;
    const int active = g_RP.m_nActiveRoute;
    if (active > 2) {
        DebugLog(u"★★[Critical]★★ Jct3d_Prepare::pRoute is not valid anymore\n");
        return;
    }
    IGraphics* g = g_Modules.Graphics();
    if (!g)
        return;
    CJctCore* core = pane->m_pJctCore;
    HDC dc = pane->m_dcDraw.dc;
    const bool night = pane->m_fnNightTheme && pane->m_fnNightTheme();
    pane->FillBackground(dc);
    core->SetRenderMode(6);
    const JctColours c = ColoursFor(night, g_Modules.m_szThemeFile);
    core->SetRoadColor(0, c.road0[0], c.road0[1], c.road0[2]);
    core->SetRoadColor(1, c.road1[0], c.road1[1], c.road1[2]);
    core->SetTextColor(0, c.text0[0], c.text0[1], c.text0[2]);
    core->SetTextColor(1, c.text1[0], c.text1[1], c.text1[2]);
    switch (g_Profile.Byte(PS_SCREEN, kScreenRouteColour)) {
    case 0:
        core->SetRoadColor(4, 255, 64, 0);
        core->SetRoadColor(6, 255, 149, 113);
        break;
    case 1:
        core->SetRoadColor(4, 14, 85, 250);
        core->SetRoadColor(6, 92, 228, 244);
        break;
    case 2:
        core->SetRoadColor(4, 255, 0, 178);
        core->SetRoadColor(6, 255, 110, 215);
        break;
    default:
        break;
    }
    core->ResetDrawObjects();
    const int lon = Read<int>(b, paneblock::JUNCTION_POS), lat = Read<int>(b, paneblock::JUNCTION_POS + 4);
    core->SetCarPosition(lon, lat, Read<WORD>(b, paneblock::ANGLE) * 10, nullptr);
    {
        CRouteSearch::PointGuard guard(g_RP);
        const RouteRecord& route = g_RP.m_RouteRecord[active];
        core->SetRouteShape(route.LinkList(), route.wLinkBufferSize, static_cast<int>(back),
                            static_cast<int>(Read<DWORD>(b, paneblock::FORWARD_INDEX)));
    }
    core->SetJunctionLinks(Read<DWORD>(b, paneblock::EXIT_KEY), Read<DWORD>(b, paneblock::EXIT_KEY + 4),
                           Read<DWORD>(b, paneblock::EXIT_WORD), Read<DWORD>(b, paneblock::ENTRY_KEY),
                           Read<DWORD>(b, paneblock::ENTRY_KEY + 4), Read<DWORD>(b, paneblock::ENTRY_WORD),
                           b[paneblock::LINK_DIRECTION]);
    core->SetDrawFlags(908);
    const int w = JunctionWidth(pane->m_rcPane), h = JunctionHeight(pane->m_rcPane);
    g->BlitImage(0, 0, w, h, dc, 0, 0, w, h, kKey, 0);
    core->DrawImage(dc, g);
    std::lock_guard lock(pane->m_csPane);
    RGPaneViewer::SurfaceToDc(g, dc);
}

void Jct2DrawRoute(RGPaneViewer* pane, DWORD distance)
{
    if (!pane || !pane->m_pJctCore)
        return;
    const BYTE* b = pane->m_RGBlock;
    const int lon = Read<int>(b, paneblock::CAR_POS), lat = Read<int>(b, paneblock::CAR_POS + 4);
    if (lon < 44640000 || lon > 47520000 || lat < 11880000 || lat > 15720000)
        return;
    if (pane->m_fnScreenState && pane->m_fnScreenState() == 1)
        return;
    IGraphics* g = g_Modules.Graphics();
    if (!g)
        return;
    const int w = JunctionWidth(pane->m_rcPane), h = JunctionHeight(pane->m_rcPane);
    g->BlitImage(0, 0, w, h, pane->m_dcDraw.dc, 0, 0, w, h, kKey, 0);
    pane->m_pJctCore->SetViewPoint(lon, lat, Read<WORD>(b, paneblock::HEADING) * 10);
    if (!pane->m_pJctCore->DrawRoute(pane->m_dcShow.dc, distance, g))
        DebugLog(u"Jct2DrawRoute failed\n");
    std::lock_guard lock(pane->m_csPane);
    RGPaneViewer::SurfaceToDc(g, pane->m_dcShow.dc);
}
