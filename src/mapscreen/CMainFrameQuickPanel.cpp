// The quick panel (MapMenu group 15): its four pages (categories and route-point jumps, map
// levels, colours, favourite categories along the route with fuel prices) and what each object
// does, with the along-route operations it uses.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "base/ByteOrder.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "modules/IMapDisplay.h"
#include "modules/IRouteGuide.h"
#include "modules/ISearch.h"
#include "mug/MugStage.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"

#include <cstring>

namespace {

constexpr int kPanel = 15;
constexpr DWORD kScreenColour = 41;   // 지도색상: 0 Basic, 1 Mono, 2 Special
constexpr DWORD kScreenDayNight = 42; // 주/야간모드: 0 automatic, 1 day, 2 night
// Display-option codes of CMD_OPTION_DISPLAY_CHANGED.
constexpr LPARAM kDoptMapColour = 1;
constexpr LPARAM kDoptDayNight = 2;

bool TrafficModeOff(int mode)
{
    return mode == 99 || mode == 90 || mode == 91;
}

} // namespace

void CMainFrame::SetPoiDisplayMode(int on, int page)
{
    if ((m_bSearchOnMap != 0) == (on != 0))
        return;
    m_bSearchOnMap = on ? 1 : 0;
    if (on) {
        if (m_bRgPane)
            HideRgPane(0);
        m_nQuickPanelPage = page;
        UpdateMapMenu(10);
        static constexpr int kPageSteps[] = {53, 57, 58, 59};
        if (page >= 0 && page < 4)
            UpdateMapMenu(kPageSteps[page]);
        return;
    }
    ResetSearchState();
    UpdateMapMenu(54);
    m_nQuickPanelPage = -1;
}

namespace {

// The palette index of the colour page: the night colours while a colour theme is applied.
int PaletteIndex(const CMainFrame& f)
{
    return f.m_bThemeNight != 0 ? 3 : g_Profile.Byte(PS_SCREEN, kScreenColour) % 4;
}

void ShowPaletteTexts(int p)
{
    char16_t text[16] = {};
    u16snprintf(text, std::size(text), u"채도%2d", g_Profile.GetI32(PS_SCREEN, 24 + 4 * p));
    g_MugStage.SetObjectText(kMapMenu, kPanel, 36, text);
    u16snprintf(text, std::size(text), u"명도%2d", g_Profile.GetI32(PS_SCREEN, 8 + 4 * p));
    g_MugStage.SetObjectText(kMapMenu, kPanel, 39, text);
}

void ApplyPalette(int p)
{
    if (IMapDisplay* display = g_Modules.Display())
        display->SetPalette(static_cast<DWORD>(g_Profile.GetI32(PS_SCREEN, 8 + 4 * p)),
                            static_cast<DWORD>(g_Profile.GetI32(PS_SCREEN, 24 + 4 * p)));
    ShowPaletteTexts(p);
}

} // namespace

void CMainFrame::OnQuickPanelButton(int object)
{
    auto dropResults = [this] {
        if (m_bSearchOnMap) {
            m_bSearchOnMap = 0;
            ResetSearchState();
            UpdateMapMenu(54);
            m_nQuickPanelPage = -1;
        }
    };
    auto repaint = [this] {
        if (m_nScreenState != 1 || m_bMenuMapView) {
            InvalidateRect(m_hWnd, nullptr, FALSE);
            UpdateWindow(m_hWnd);
        }
    };
    if (object == 1) {
        dropResults();
        ShowMenu(MENUID_SEARCH_AROUND_CLASS, 2, 0);
    } else if (object >= 2 && object <= 8) {
        LonLat p{};
        int set = 0;
        if (object == 2)
            set = g_RP.GetStartPos(&p);
        else if (object == 8)
            set = g_RP.GetGoalPos(&p);
        else
            set = g_RP.GetWaypointPos(object - 3, &p);
        IMapDisplay* display = g_Modules.Display();
        if (set && display && display->SetCenter(0, p.lon, p.lat, 16)) {
            SetCarSync(0);
            StartMapReturnCountdown();
        }
        if (m_nSearchMode == 0 && m_nSearchKind >= 0)
            ReselectSearchResult();
        m_ptMapCursor = POINT{0, 0};
        repaint();
    } else if (object == 10 || object == 44 || object == 57) {
        if (m_pCurMenu)
            PostCommand(CMD_MENU_EXIT, 0);
        dropResults();
        if (!IsActiveMenuOpen())
            UpdateMapMenu(9);
        repaint();
    } else if (object >= 11 && object <= 21) {
        if (m_nQuickPanelPage == 0)
            ResetSearchState();
        char16_t text[32] = {};
        g_MugStage.GetObjectText(kMapMenu, kPanel, object, text, std::size(text));
        if (text[0]) {
            SetSearchKind(object - 11, text);
            SearchPoisInView();
        }
        ShowStatusIcon(m_nQuickPanelPage);
        repaint();
    } else if (object >= 23 && object <= 33) {
        SetMapLevel(object - 22, 1);
        g_MugStage.SetObjectRangeSelect(kMapMenu, kPanel, 23, 33, FALSE);
        g_MugStage.SetObjectSelect(kMapMenu, kPanel, GetMapLevel() + 22, TRUE);
        RedrawScreen(FALSE);
    } else if (object >= 34 && object <= 38 && object != 36) {
        const int p = PaletteIndex(*this);
        const DWORD word = object <= 35 ? 24 + 4 * p : 8 + 4 * p;
        const int step = object == 34 || object == 37 ? 1 : -1;
        const int value = g_Profile.GetI32(PS_SCREEN, word) + step;
        if (value >= -5 && value <= 5)
            g_Profile.SetU32(PS_SCREEN, word, static_cast<std::uint32_t>(value));
        ApplyPalette(p);
        SendMessage(m_hWnd, WM_PAINT, 0, 0);
    } else if (object >= 40 && object <= 42) {
        const bool night = IsNightTime() != 0;
        const BYTE dayNight = g_Profile.Byte(PS_SCREEN, kScreenDayNight);
        // Automatic day/night at night and the night setting become the day setting; in daytime
        // automatic stays automatic.
        const bool toDay = (dayNight == 0 && night) || dayNight == 2;
        if (dayNight == 0 && night)
            AskMsgBox(u"주/야간 자동모드입니다.\n주간모드로 변경합니다.", MSGBOX_BTN_CONFIRM, 0);
        if (toDay) {
            g_Profile.Byte(PS_SCREEN, kScreenDayNight) = 1;
            PostBroadcast(BM_NOTIFY_DAYNIGHT_SETTING, 1);
            SendCommand(CMD_OPTION_DISPLAY_CHANGED, kDoptDayNight);
        }
        g_Profile.Byte(PS_SCREEN, kScreenColour) = static_cast<BYTE>(object - 40);
        ApplyPalette(object - 40);
        SendCommand(CMD_OPTION_DISPLAY_CHANGED, kDoptMapColour);
        ProfileSave(g_Profile, PROFILE_SAVE_SCREEN);
        ShowStatusIcon(2);
        RedrawScreen(FALSE);
    } else if (object == 43) {
        const BYTE dayNight = g_Profile.Byte(PS_SCREEN, kScreenDayNight);
        const bool night = IsNightTime() != 0;
        if (dayNight == 2 || (dayNight == 0 && night))
            return;
        if (dayNight == 0)
            AskMsgBox(u"주/야간 자동모드입니다.\n야간모드로 변경합니다.", MSGBOX_BTN_CONFIRM, 0);
        ApplyPalette(3);
        g_Profile.Byte(PS_SCREEN, kScreenDayNight) = 2;
        PostBroadcast(BM_NOTIFY_DAYNIGHT_SETTING, 2);
        SendCommand(CMD_OPTION_DISPLAY_CHANGED, kDoptDayNight);
        ProfileSave(g_Profile, PROFILE_SAVE_SCREEN);
        ShowStatusIcon(2);
        RedrawScreen(FALSE);
    } else if (object == 46) {
        CloseRtmPopup();
        g_MugStage.SetGroupVisible(kMapMenu, 30, TRUE);
        g_MugStage.SetGroupExclusive(kMapMenu, 30, TRUE);
        g_MugStage.SetObjectRangeSelect(kMapMenu, 30, 2, 19, FALSE);
        for (int i = 0; i < 3; ++i) {
            m_anFavCategory[i] = g_Profile.GetI32(PS_SEARCHAROUND, 36 + 4 * i);
            const BYTE button = GetPoiCategoryButton(m_anFavCategory[i]);
            if (button != 255)
                g_MugStage.SetObjectSelect(kMapMenu, 30, button, TRUE);
        }
        SendMessage(m_hWnd, WM_PAINT, 0, 0);
    } else if (object == 47) {
        dropResults();
        ShowMenu(MENUID_SEARCH_ONROUTE, 0, 0);
    } else if (object >= 48 && object <= 50) {
        const int code = g_Profile.GetI32(PS_SEARCHAROUND, 36 + 4 * (object - 48));
        if (code == -1) {
            repaint();
            return;
        }
        ShowWaitPopup(1, 0);
        ClearSearchResultList();
        ResetSearchState();
        m_nAlongRouteCategory = code;
        SearchPoisAlongRoute();
        m_nSearchButton = object - 48;
        g_MugStage.SetObjectRangeVisible(kMapMenu, kPanel, 58, 59, FALSE);
        if (m_bFuelPriceService && m_bOilOnMap) {
            GetOilPricesOnRoute(1, nullptr, 0);
            if (code == 0) {
                g_MugStage.SetObjectText(kMapMenu, kPanel, 58, u" 휘발유");
                g_MugStage.SetObjectText(kMapMenu, kPanel, 59, u" 경유");
                g_MugStage.SetObjectRangeVisible(kMapMenu, kPanel, 58, 59, TRUE);
            } else if (code == 1) {
                g_MugStage.SetObjectText(kMapMenu, kPanel, 58, u" LPG");
                g_MugStage.SetObjectVisible(kMapMenu, kPanel, 58, TRUE);
            }
        }
        ShowStatusIcon(m_nQuickPanelPage);
        ShowWaitPopup(0, 0);
        RedrawScreen(FALSE);
    } else if (object >= 51 && object <= 54) {
        StepRouteResult(object);
    } else if (object == 55) {
        SetRoutePoi(1);
    } else if (object == 58) {
        GotoCheapestStation(m_nAlongRouteCategory == 1 ? 4 : 1);
    } else if (object == 59) {
        GotoCheapestStation(2);
    }
}

void CMainFrame::StepRouteResult(int object)
{
    if (!m_pSearchResults || m_nSearchCount <= 0) {
        AskMsgBox(u"경로상 검색결과가 없습니다.", MSGBOX_BTN_CONFIRM, 0);
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return;
    }
    int index = m_nSearchListSel;
    switch (object) {
    case 51: index = 0; break;
    case 52: index = index - 1 < 0 ? m_nSearchCount - 1 : index - 1; break;
    case 53: index = index + 1 >= m_nSearchCount ? 0 : index + 1; break;
    default: index = m_nSearchCount - 1; break;
    }
    m_nSearchListSel = index;
    if (!TrafficModeOff(m_nTrafficMode))
        GetSelectedResultOilPrice();
    UpdateMapMenu(32);
    if (m_nTrafficMode != 99 && IsRtmSelected())
        CloseRtmPopup();
    if (m_nSearchKind == 4) {
        m_nSearchMarkerSel = index;
        LookupPlaceInfo(0);
    }
    const PoiSearchRecord& r = m_pSearchResults[index];
    if (IMapDisplay* display = g_Modules.Display())
        display->SetCenter(0, r.lon, r.lat, 16);
    SetCarSync(0);
    StartMapReturnCountdown();
    RedrawMap(0);
}

void CMainFrame::SetRoutePoi(int on)
{
    if (!on) {
        g_MugStage.SetObjectRangeVisible(kMapMenu, 0, 26, 27, FALSE);
        m_aOnRouteSearch.set = 0;
        return;
    }
    const int row = m_nSearchListSel;
    if (!m_pSearchResults || row < 0 || row >= m_nSearchCount) {
        AskMsgBox(u"경로주변 POI를\n먼저 선택하십시요.", MSGBOX_BTN_CONFIRM, 0);
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return;
    }
    PoiSearchRecord full{};
    if (ISearch* search = g_Modules.Search()) {
        if (m_nSearchKind == 4)
            search->AroundGetRouteItem(g_Modules.m_hAroundDb, row, &full);
        else
            search->PoiGetRouteItem(g_Modules.m_hPoiDb, row, &full);
    }
    m_RoutePoi = full;
    m_bRoutePoisRequested = 1;
    if (IRouteGuide* rg = g_Modules.RouteGuide())
        rg->SetRoutePois(&m_RoutePoi);
    const PoiSearchRecord& r = m_pSearchResults[row];
    const auto* head = reinterpret_cast<const BYTE*>(&full);
    SetOnRouteSearchParams(1, static_cast<DWORD>(m_nAlongRouteCategory), r.dwCategory, r.lon, r.lat, GetLE32(head),
                           GetLE32(head + 4), GetLE32(head + 8), GetLE32(head + 12));
    AskMsgBox(u"경로주변 관심POI가\n설정되었습니다.", MSGBOX_BTN_CONFIRM, 0);
    if (m_bSearchOnMap) {
        m_bSearchOnMap = 0;
        ResetSearchState();
        UpdateMapMenu(54);
        m_nQuickPanelPage = -1;
    }
    if (!IsActiveMenuOpen())
        UpdateMapMenu(9);
    SetCarSync(1);
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CMainFrame::SetOnRouteSearchParams(DWORD set, DWORD kind, DWORD category, std::int32_t lon, std::int32_t lat,
                                        DWORD w0, DWORD w1, DWORD w2, DWORD w3)
{
    m_aOnRouteSearch.set = set;
    m_aOnRouteSearch.kind = kind;
    m_aOnRouteSearch.category = category;
    m_aOnRouteSearch.lon = lon;
    m_aOnRouteSearch.lat = lat;
    const DWORD words[4] = {w0, w1, w2, w3};
    for (int i = 0; i < 4; ++i)
        PutLE32(m_aOnRouteSearch.head + 4 * i, words[i]);
    if (set)
        g_MugStage.SetObjectVisible(kMapMenu, 0, 27, TRUE);
}

void CMainFrame::GotoCheapestStation(int kind)
{
    const int mode = m_nTrafficMode;
    if (mode == 1 || TrafficModeOff(mode) || !m_bOilOnMap || !m_bFuelPriceService || m_nSearchMode != 1 || kind < 0 ||
        kind > 4)
        return;
    int index = m_anCheapestOil[kind];
    if (index == -1) {
        GetOilPricesOnRoute(m_bOilKeepOpen, m_anCheapestOilAll, 1);
        index = m_anCheapestOilAll[kind];
    }
    if (!ShowFuelStationRow(kind, index)) {
        AskMsgBox(u"가격정보가 있는 검색결과가\n없습니다.", MSGBOX_BTN_CONFIRM, 0);
        RedrawScreen(FALSE);
    }
}
