// Frame services that the map screen, the guidance display, the menus and the copy-data protocol
// call often: blits, the busy state, text arrays and styled text, the text tables sent to another
// program, the automatic zoom rules, the level after a route search, the route choice's
// auto-select, the nearby-facility panel and the point registration.
#include "app/CMainFrame.h"
#include "app/FrameRouteView.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "base/SearchRecords.h"
#include "modules/CModules.h"
#include "modules/RouteRecords.h"
#include "mug/MugStage.h"
#include "nav/CNavi.h"
#include "platform/Clock.h"
#include "platform/Text.h"

#include <cstring>
#include <string>

namespace {

constexpr const char16_t* kServicesScene = u"MapMenu";
constexpr int kServicesScreenWidth = 800;
constexpr int kServicesScreenHeight = 480;
constexpr DWORD kScreenViewAngle = 45;   // "표시각도"
constexpr DWORD kScreenBuildings = 43;   // "건물입체"
constexpr DWORD kScreenView = 44;        // "화면시점": 2 north-up
constexpr DWORD kRouteOptConfirm = 4;    // "탐색결과확인": 1 off, 0 keep open, 30, 60 seconds
constexpr DWORD kFunctionLevelAfterSearch = 6; // "탐색 후 주행 레벨": 0 off, else a level
constexpr int kNearbyGroup = 28;
constexpr int kRegPointNameUnits = 32;  // the name field of the registration record
constexpr int kRegPointNameChars = 20;

// Upper bounds (metres, exclusive) of the distance car -> route start, and the level for each.
struct RouteLevel {
    std::int32_t below;
    int level;
};
constexpr RouteLevel kRouteLevels[] = {{449, 9},   {937, 8},    {1526, 7},   {1826, 6},
                                       {1976, 5},  {2786, 4},   {17396, 3},  {36870, 2}};

// The guidance snapshot's kind byte and the distance to the next guidance point.
bool CurrentSnapshot(BYTE* block)
{
    const int index = g_Navi.CurRGIndex();
    return index >= 0 && index < kRGDataRing && g_Navi.RGData(index).CopyOut(block) == 1;
}

// The last word of the district name of a position ("서울특별시 용산구 한강로동" -> "한강로동").
std::u16string DistrictNameOf(LonLat position)
{
    char16_t name[kAdminNameUnits] = {};
    return g_Modules.GetAdminLastName(position, name, kAdminNameUnits) ? std::u16string(name) : std::u16string();
}

} // namespace

void CMainFrame::BlitRect(HWND window, HDC source, const RECT& rect)
{
    HDC dc = GetDC(window);
    BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, source, rect.left, rect.top,
           SRCCOPY);
    ReleaseDC(window, dc);
}

// The graphics engine's surface goes into the back buffer, then the rows of the rectangle to the
// window (the DIB is bottom-up: its row 0 is the screen's last).
void CMainFrame::DrawMapRect(const RECT& rect, int)
{
    IGraphics* g = g_Modules.Graphics();
    if (!g || !m_pDibBits)
        return;
    HDC surface = g->GetSurfaceDC();
    g->ReleaseSurfaceDC(m_pDibBits, surface);
    const int top = std::max<int>(0, rect.top);
    const int bottom = std::min<int>(kServicesScreenHeight, rect.bottom);
    if (bottom <= top)
        return;
    BITMAPINFO info{};
    info.bmiHeader = m_bmiDBuf;
    HDC dc = GetDC(m_hWnd);
    SetDIBitsToDevice(dc, 0, top, kServicesScreenWidth, bottom - top, 0, kServicesScreenHeight - bottom, 0,
                      kServicesScreenHeight, m_pDibBits, &info, DIB_RGB_COLORS);
    ReleaseDC(m_hWnd, dc);
}

void CMainFrame::BeginBusy()
{
    if (m_bBusy)
        return;
    m_bBusy = 1;
    BeginModalState();
}

void CMainFrame::EndBusy()
{
    if (!m_bBusy)
        return;
    m_bBusy = 0;
    EndModalState();
}

char16_t** CMainFrame::AllocTextArray(int n, int m)
{
    if (n <= 0 || m <= 0)
        return nullptr;
    auto** array = new char16_t*[n];
    for (int i = 0; i < n; ++i)
        array[i] = new char16_t[m]();
    return array;
}

int CMainFrame::FreeTextArray(char16_t** array, int n)
{
    if (array) {
        for (int i = 0; i < n; ++i)
            delete[] array[i];
        delete[] array;
    }
    return 1;
}

int CMainFrame::CountAlertDistances(int guideMode)
{
    const BYTE* block = g_Profile.Section(PS_GUIDE) + GUIDE_ALERT + 40 * (guideMode ? 1 : 0);
    return (block[0] != 0) + (block[1] != 0) + (block[2] != 0 || block[3] != 0);
}

void CMainFrame::DrawStyledText(const char16_t* text, int x, int y, int width, int height, COLORREF textColor,
                                COLORREF outlineColor, int fontSize, COLORREF backColor, UINT flags, int fontKind)
{
    IGraphics* g = g_Modules.Graphics();
    if (!text || !text[0] || !g)
        return;
    g->SetFont(fontKind);
    g->SetTextColor(textColor);
    g->SetTextOutlineColor(outlineColor);
    g->SetFontSize(fontSize);
    g->SetTextBackColor(backColor);
    g->DrawTextInRect(text, x, y, width, height, flags, 0, 0);
}

void CMainFrame::ArmRouteAutoSelect()
{
    const bool choiceUp = m_bOverView == 2 || m_bRouteChoicePending || m_nRouteRequest == ROUTE_REQ_AVOID_SECTIONS;
    const BYTE seconds = g_Profile.Byte(PS_ROUTEOPT, kRouteOptConfirm);
    if (choiceUp && seconds > 1)
        m_nRouteAutoSelectCount = seconds;
}

int CMainFrame::CanAutoReroute()
{
    if (m_bSimulationStart || m_bOverView != 0 || IsMapMoving() || m_bPointPopup || m_bRouteBusy ||
        m_bMenuTransition || m_bPhotoBusy)
        return 0;
    return 1;
}

int CMainFrame::CanDrawGuidePane()
{
    if (m_nTrafficMode == kTrafficModeNone)
        return 0;
    if (g_MugStage.IsGroupVisible(kServicesScene, 21) == 1)
        return 1;
    return m_nTrafficMode != 1 && m_bTrafficNow && m_bGuidanceOn ? 1 : 0;
}

void CMainFrame::SaveBirdViewAngle()
{
    const BYTE angle = g_Profile.Byte(PS_SCREEN, kScreenViewAngle);
    if (m_nKeptBirdViewAngle == angle)
        return;
    DebugLog(u"{Con} 버드뷰 각도 저장\n");
    m_nKeptBirdViewAngle = angle;
    ApplyViewSettings(1, g_Profile.Byte(PS_SCREEN, kScreenBuildings), g_Profile.Byte(PS_SCREEN, kScreenView));
}

int CMainFrame::RouteLevelForDistance(std::int32_t metres)
{
    for (const RouteLevel& r : kRouteLevels)
        if (metres < r.below)
            return r.level;
    return 1;
}

void CMainFrame::FitMapLevelToRoute()
{
    IMapDisplay* display = g_Modules.Display();
    const BYTE levelAfter = g_Profile.Byte(PS_FUNCTION, kFunctionLevelAfterSearch);
    if (m_bFitMapToRoute) {
        if (display)
            display->SetCarOffset(0, 0);
        const FrameRouteView route = RouteView();
        LonLat start = route.start;
        if ((!route.startValid || (start.lon == 0 && start.lat == 0)) && route.startImplicit)
            start = route.startProjection;
        if (start.lon != 0 || start.lat != 0) {
            const LonLat cursor{m_ptMapCursor.x, m_ptMapCursor.y};
            int level = RouteLevelForDistance(UtilGetDistance(&cursor, &start) / 1000);
            if (levelAfter)
                level = std::min<int>(level, levelAfter);
            SetMapLevel(level, 0);
            RedrawScreen(FALSE);
        }
        return;
    }
    const bool rotating = g_Profile.Byte(PS_SCREEN, kScreenView) != 2;
    const bool placed = RouteView().selectedRoute != 255 || (m_nGpsLevel >= 0 && m_nGpsLevel <= 4) || m_bManualPosition;
    if (display)
        display->SetCarOffset(0, !m_nSimulationType && rotating && placed ? 96 : 0);
    if (levelAfter)
        SetMapLevel(levelAfter, 0);
}

// Zooms in before a turn and back out after it; the level stays while the distance keeps inside the
// band the last zoom set, and changes on the fourth tick outside it.
int CMainFrame::AutoZoomNearTurn()
{
    BYTE block[CRGData::kBlockSize];
    if (!CurrentSnapshot(block))
        return 0;
    const BYTE kind = block[CRGData::RG_EVENT_KIND];
    if (kind >= 29 && kind <= 48)
        return 0;
    if (!m_bTurnZoom)
        m_nTurnSavedLevel = GetMapLevel();
    const std::uint32_t d = GetLE32(block + CRGData::RG_NEXT_DISTANCE);
    if (d >= 1 && d <= 399) {
        m_bTurnZoom = 1;
        if (d >= m_nTurnBandLow && d <= m_nTurnBandHigh) {
            m_nTurnOutTicks = 0;
            return 0;
        }
        if (m_nTurnOutTicks >= 3) {
            m_nTurnOutTicks = 0;
            AutoZoomByDistance(static_cast<int>(d));
            return 1;
        }
        ++m_nTurnOutTicks;
        return 0;
    }
    if (m_bTurnZoom) {
        m_bTurnZoom = 0;
        SetMapLevel(m_nTurnSavedLevel, 0);
    }
    return 0;
}

int CMainFrame::AutoZoomBySpeed()
{
    const DWORD v = m_nCarSpeed;
    if (v >= m_nSpeedBandLow && v <= m_nSpeedBandHigh) {
        m_nSpeedOutTicks = 0;
        return 0;
    }
    if (m_nSpeedOutTicks >= 10) {
        m_nSpeedOutTicks = 0;
        MapLevelForSpeed();
        return 1;
    }
    ++m_nSpeedOutTicks;
    return 0;
}

void CMainFrame::ShowNearbyPoiPanel(int show)
{
    if (show) {
        g_MugStage.SetGroupVisible(kServicesScene, kNearbyGroup, TRUE);
        g_MugStage.SetGroupExclusive(kServicesScene, kNearbyGroup, TRUE);
        FindNearestFacilities();
        return;
    }
    g_MugStage.SetGroupVisible(kServicesScene, kNearbyGroup, FALSE);
    g_MugStage.SetGroupExclusive(kServicesScene, kNearbyGroup, FALSE);
    delete[] m_pNearbyResults;
    m_pNearbyResults = nullptr;
    // The search engine keeps no cursor between two around-searches: nothing to release there.
    for (int object = 2; object <= 7; ++object)
        g_MugStage.SetObjectText(kServicesScene, kNearbyGroup, object, u"");
}

// The registration record: i32 lon at 4, i32 lat at 8, kind byte 3 at 12, byte 35 0, the name at
// 44 (UTF-16, 32 units with its terminator), the first owned pointer 0.
void CMainFrame::OpenRegPoint(int viaMenuCall, const PlaceRecord* place)
{
    // The record goes to the registration menu, which keeps it; without that menu nobody would, and
    // each request (another program may send them) would lose it.
    if (!GetMenu(MENUID_REG_POINT)) {
        DebugLog(u"OpenRegPoint: no registration menu\n");
        return;
    }
    auto* item = new SearchItemRecord;
    InitSearchItem(item);
    std::u16string name;
    LonLat position{};
    if (place && place->lon != 0 && place->lat != 0 && place->szName[0]) {
        for (int i = 0; i < PlaceRecord::NAME_UNITS && place->szName[i]; ++i)
            if (place->szName[i] != u' ')
                name += place->szName[i];
        name = name.substr(0, kRegPointNameChars);
        position = {place->lon, place->lat};
    } else {
        position = {m_ptMapCursor.x, m_ptMapCursor.y};
        std::u16string district = DistrictNameOf(position);
        if (district.empty())
            district = u"등록지점";
        SYSTEMTIME now{};
        GetLocalTime(&now);
        char16_t text[kRegPointNameUnits] = {};
        u16snprintf(text, kRegPointNameUnits, u"%s%02d%02d%02d%02d", district.c_str(), now.wMonth, now.wDay, now.wHour,
                    now.wMinute);
        name = text;
    }
    PutLE32(item->bytes + 4, static_cast<std::uint32_t>(position.lon));
    PutLE32(item->bytes + 8, static_cast<std::uint32_t>(position.lat));
    item->bytes[12] = 3;
    item->bytes[35] = 0;
    std::memset(item->bytes + 44, 0, kRegPointNameUnits * sizeof(char16_t));
    const std::size_t units = std::min<std::size_t>(name.size(), kRegPointNameUnits - 1);
    std::memcpy(item->bytes + 44, name.data(), units * sizeof(char16_t));
    SetSearchItemBuffer(item, 0, nullptr);
    // A new place: registration's edit flag (a stored point of the point list) is cleared.
    GetMenu(MENUID_REG_POINT)->SetPointEditFlag(0);
    if (viaMenuCall) {
        ShowMenu(MENUID_REG_POINT, reinterpret_cast<LPARAM>(item), 0);
    } else {
        PostMessage(m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_MENU_ENTER, MENUID_REG_POINT),
                    reinterpret_cast<LPARAM>(item));
    }
}
