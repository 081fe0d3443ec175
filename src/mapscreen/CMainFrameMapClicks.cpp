// Stage events of the map screen: clicks on stage objects arrive as WM_MUG_MAP_CLICK (map screen)
// and WM_MUG_PANEL_CLICK (the map-preview panel over menus), wParam = object | group << 16 and
// lParam = value1 | value0 << 16. They are routed by scene and group to the handler of that popup
// or panel; the popups of the map-screen spine are handled here.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/PopupWindows.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "base/ProfileFile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "nav/CRouteSearch.h"
#include "platform/Clock.h"
#include "platform/Text.h"

#include <cstring>

namespace {

constexpr WPARAM kMapClicksRouteReqNewGoal = 102;
constexpr int kPoiLevelMax = 4;
constexpr DWORD kTrafficTickerPlace = 8;     // Traffic byte: where the ticker sits, 1..3
constexpr DWORD kSearchAroundCodes = 36;     // SearchAround: three u32 favourite codes
constexpr DWORD kGuideSearchMarkers = 74;    // active guide block: search results kept on the map
constexpr int kSaveGuide = 8;
constexpr int kSaveSearchAround = 512;
constexpr int kSaveMisc = 4096;
constexpr std::uint32_t kCancelRouteBelow = 701; // metres left: a car-mark tap asks to cancel

bool MapClicksTrafficOff(int mode)
{
    return mode == 99 || mode == 90 || mode == 91;
}

// One routed group: its handler gets (object, value0, value1).
struct GroupRoute {
    int group;
    void (*handler)(CMainFrame&, int object, int value0, int value1);
};

// "MapMenu" groups and their handlers; groups not listed (12, 13, 17, 22, 23, 29, ...) are
// ignored.
constexpr GroupRoute kMapMenuRoutes[] = {
    {0, [](CMainFrame& f, int o, int v0, int v1) { f.OnMapOverlayClick(o, v0, v1); }},
    {1, [](CMainFrame& f, int o, int, int) { f.OnHighwayPaneButton(o); }},
    {2, [](CMainFrame& f, int o, int, int) { f.OnRgPaneButton(o); }},
    {3, [](CMainFrame& f, int o, int, int) { f.SpeakTbtRow(o); }},
    {4, [](CMainFrame& f, int o, int, int) { f.OnMapButton(o); }},
    {5, [](CMainFrame& f, int o, int, int) { f.OnPointPopupCommand(o); }},
    {6, [](CMainFrame& f, int o, int v0, int) { f.OnRouteButton(o, v0); }},
    {7, [](CMainFrame& f, int o, int v0, int) { f.OnRoutePanelButton(o, v0); }},
    {8, [](CMainFrame& f, int o, int, int) { f.OnRouteChoiceButton(o); }},
    {9, [](CMainFrame& f, int o, int, int) { f.OnBottomBarButton(o); }},
    {10, [](CMainFrame& f, int o, int, int) { f.OnSimulationPanel(o); }},
    {11, [](CMainFrame& f, int o, int, int) { f.OnTurnPanelButton(o); }},
    {14, [](CMainFrame& f, int o, int, int) { f.OnActivePanelButton(o); }},
    {15, [](CMainFrame& f, int o, int, int) { f.OnQuickPanelButton(o); }},
    {16, [](CMainFrame& f, int o, int, int) { f.OnMiniMapButton(o); }},
    {18, [](CMainFrame& f, int o, int v0, int v1) { f.OnSearchResultBar(o, v0, v1); }},
    {19, [](CMainFrame& f, int o, int v0, int v1) { f.OnRtmPopupCommand(o, v0, v1); }},
    {20, [](CMainFrame& f, int o, int, int) { f.OnPlacePopupButton(o); }},
    {21, [](CMainFrame& f, int o, int, int) { f.OnTrafficCalendar(o); }},
    {24, [](CMainFrame& f, int o, int v0, int v1) { f.OnTickerClick(o, v0, v1); }},
    {25, [](CMainFrame& f, int o, int v0, int v1) { f.OnUserCameraPopup(o, v0, v1); }},
    {26, [](CMainFrame& f, int o, int, int) { f.OnTrafficSumPopup(o); }},
    {27, [](CMainFrame& f, int o, int v0, int v1) { f.OnDriveInfoPanelClick(o, v0, v1); }},
    {28, [](CMainFrame& f, int o, int v0, int v1) { f.OnNearbyPoiClick(o, v0, v1); }},
    {30, [](CMainFrame& f, int o, int v0, int v1) { f.OnUserPointPopup(o, v0, v1); }},
};

} // namespace

LRESULT CMainFrame::OnMugNotify(WPARAM wParam, LPARAM lParam)
{
    char16_t scene[32] = {};
    u16cpy(scene, 32, g_MugStage.GetEventScene());
    RouteMapClick(scene, static_cast<int>((wParam >> 16) & 0xFFFF), static_cast<int>(wParam & 0xFFFF),
                  static_cast<int>((lParam >> 16) & 0xFFFF), static_cast<int>(lParam & 0xFFFF));
    return 0;
}

LRESULT CMainFrame::OnMugPanelClick(WPARAM wParam, LPARAM lParam)
{
    const int group = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (u16cmp(g_MugStage.GetEventScene(), kCommonControl) == 0 && group == 3)
        OnMapPreviewCommand(static_cast<int>(wParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF),
                            static_cast<int>(lParam & 0xFFFF));
    return 0;
}

void CMainFrame::RouteMapClick(const char16_t* scene, int group, int object, int value0, int value1)
{
    if (u16cmp(scene, kCommonControl) == 0) {
        if (group == 3)
            OnMapPreviewCommand(object, value0, value1);
        return;
    }
    if (u16cmp(scene, kMapMenu) != 0)
        return;
    for (const GroupRoute& route : kMapMenuRoutes)
        if (route.group == group) {
            route.handler(*this, object, value0, value1);
            return;
        }
}

// ---- Map overlay objects (group 0) ----

void CMainFrame::OnMapOverlayClick(int object, int, int)
{
    IMapDisplay* display = g_Modules.Display();
    if (!display)
        return;
    if (object == 6 || object == 7) {
        const int level = display->GetPoiLevel(0) + (object == 6 ? 1 : -1);
        if (level >= 0 && level <= kPoiLevelMax)
            display->SetPoiLevel(0, level);
        RedrawScreen(FALSE);
    } else if (object == 19) {
        if (m_nTrafficMode != kTrafficModeNone)
            OnRtmGuideIconClick();
    } else if (object == 26 || object == 27) {
        if (display->SetCenter(0, m_ptMiniMapPick.x, m_ptMiniMapPick.y, 16) == 1) {
            m_ptMapCursor = m_ptMiniMapPick;
            SetCarSync(0);
            if (m_bRgPane) {
                HideRgPane(0);
                if ((m_bHighwayPaneMode && m_bHighwayView) || m_bHighwayByUser)
                    LeaveHighwayView();
            }
            if (m_bTbtList)
                HideTbtList(1);
        }
        RedrawScreen(FALSE);
    }
}

void CMainFrame::OnRtmGuideIconClick()
{
    if (m_nTrafficMode == kTrafficModeNone)
        return;
    const RtmRecord& rtm = m_rtmOnRoute;
    if (rtm.lon == 0 && rtm.lat == 0) {
        AskMsgBox(u"좌표값이 존재하지 않습니다.", MSGBOX_BTN_CONFIRM, 0);
        return;
    }
    m_nCurSearchDetailByRtm = 1;
    if (m_bPoiAudioPlaying && m_nScreenState == 0)
        if (IVoiceGuide* voice = g_Modules.Voice())
            voice->StopPoiAudio(0);
    UpdateMapMenu(33);
    if (IMapDisplay* display = g_Modules.Display())
        display->SetCenter(0, rtm.lon, rtm.lat, 0);
    SetCarSync(0);
    StartMapReturnCountdown();
    HideRgPane(0);
    HideTbtList(1);
    DebugLog(u">>Click RtmGuideIcon: Type(%d), 구간(%s)\n", static_cast<int>(rtm.kind), m_rtmOnRouteText[1].c_str());
    RedrawMap(0);
}

// ---- Taps passed on by the release ----

int CMainFrame::OnRtmIconClick(int x, int y)
{
    if (m_bPoiAudioPlaying && m_nScreenState == 0)
        if (IVoiceGuide* voice = g_Modules.Voice())
            voice->StopPoiAudio(0);
    if (!PtInRtmInMapSelected(x, y))
        return 0;
    PlaySoundCue(0);
    UpdateMapMenu(33);
    m_bMapPress = 0;
    RedrawMap(0);
    return 1;
}

int CMainFrame::OnSearchMarkerClick(int x, int y)
{
    if (m_bPoiAudioPlaying && m_nScreenState == 0)
        if (IVoiceGuide* voice = g_Modules.Voice())
            voice->StopPoiAudio(0);
    if (!HitSearchMarker(x, y))
        return 0;
    PlaySoundCue(0);
    if (!MapClicksTrafficOff(m_nTrafficMode))
        GetSelectedResultOilPrice();
    UpdateMapMenu(32);
    if (m_nSearchMode != 1) {
        RECT to{};
        g_MugStage.GetObjectRect(kMapMenu, 18, m_nSearchKind == 4 ? 0 : 8, &to);
        ZoomRectAnimation(RECT{x - 1, y - 1, x + 1, y + 1}, to, 20);
    }
    if (IsRtmSelected())
        CloseRtmPopup();
    if (m_nSearchKind == 4)
        LookupPlaceInfo(m_nSearchMode == 2 ? 1 : 0);
    m_bMapPress = 0;
    RedrawMap(0);
    return 1;
}

int CMainFrame::OnCarMarkClick(int, int)
{
    if (m_bOverView != 0)
        return 1;
    if (m_nGpsLevel > 4) {
        if (m_bSimulationStart) {
            AskMsgBox(u"모의주행 중에는\n지원되지 않는 기능입니다.", MSGBOX_BTN_CONFIRM, 0);
            RedrawScreen(TRUE);
        } else {
            ShowMenu(MENUID_OPTION_GPS, 0, 0);
        }
        return 1;
    }
    auto toggleDriveInfo = [this] {
        m_bDriveInfoPanel = (!m_bDriveInfoPanel && !m_bSimulationStart) ? 1 : 0;
        UpdateDriveInfoPanel(static_cast<int>(m_bDriveInfoPanel), 1, 0);
        RedrawScreen(FALSE);
    };
    if (g_RP.m_nActiveRoute == kNoRoute) {
        HideRgPane(0);
        toggleDriveInfo();
        return 1;
    }
    if (RerouteFromPosition())
        return 1;
    BYTE block[CRGData::kBlockSize];
    const int index = g_Navi.CurRGIndex();
    if (index < 0 || index >= kRGDataRing || g_Navi.RGData(index).CopyOut(block) != 1)
        return 1;
    std::uint32_t remain = 0;
    std::memcpy(&remain, block + CRGData::RG_REMAIN_DISTANCE, sizeof remain);
    if (remain == 0)
        return 1;
    if (remain < kCancelRouteBelow) {
        if (AskMsgBox(u"경로를 취소하시겠습니까?", MSGBOX_BTN_YES, MSGBOX_BTN_NO) == MSGBOX_YES) {
            StopGuidance(1, 0);
            g_RP.ClearRerouteWord();
        }
        return 1;
    }
    HideRgPane(0);
    HideTbtList(1);
    toggleDriveInfo();
    return 1;
}

// ---- Search results on the map (group 18) ----

// The result the popup stands for: the one selected in the along-route list, else the highlighted
// marker; -1 when neither is a row.
int CMainFrame::PopupResultRow() const
{
    const int row = m_nSearchMode == 1 && m_nSearchListSel >= 0 ? m_nSearchListSel : m_nSearchMarkerSel;
    return m_pSearchResults && row >= 0 && row < m_nSearchCount ? row : -1;
}

void CMainFrame::OnSearchResultBar(int object, int, int)
{
    auto stopAudio = [this] {
        if (m_bPoiAudioPlaying && m_nScreenState == 0)
            if (IVoiceGuide* voice = g_Modules.Voice())
                voice->StopPoiAudio(0);
    };
    if (object >= 0 && object <= 3) {
        stopAudio();
        ClearSearchMarkers();
        RedrawMap(0);
    } else if (object == 4) {
        if (m_nSearchMode == 2)
            ClearSearchMarkers();
        if (m_bSearchOnMap)
            m_bSearchResume = 1;
        ShowMenu(MENUID_SEARCH_THEME, 5 | (static_cast<LPARAM>(m_nThemeMenuParam) << 16), 0);
        m_nThemeReturn = 4;
    } else if (object == 5) {
        g_Profile.VoiceBlock(static_cast<int>(g_Profile.GetU32(PS_GUIDE, GUIDE_MODE)))[kGuideSearchMarkers] = 0;
        ProfileSave(g_Profile, kSaveGuide);
        stopAudio();
        ClearSearchMarkers();
        RedrawMap(0);
    } else if (object == 6 || object == 7 || object == 40 || object == 41) {
        const bool goal = object == 6 || object == 40;
        // The fuel station of the popup stands for the result while a fuel search shows prices.
        const bool station = (object == 40 || object == 41) && !MapClicksTrafficOff(m_nTrafficMode) && m_bOilOnMap;
        const int row = PopupResultRow();
        if (station ? m_bOilShown != 0 : row >= 0) {
            m_ptSelected = PlaceRecord{};
            if (station) {
                m_ptSelected.lon = m_SelectedOil.lon;
                m_ptSelected.lat = m_SelectedOil.lat;
                u16ncpy(m_ptSelected.szName, PlaceRecord::NAME_UNITS, m_SelectedOil.name, 32);
                m_ptSelected.dwCategory = row >= 0 ? m_pSearchResults[row].dwCategory : 0;
            } else {
                const PoiSearchRecord& r = m_pSearchResults[row];
                m_ptSelected.lon = r.lon;
                m_ptSelected.lat = r.lat;
                u16ncpy(m_ptSelected.szName, PlaceRecord::NAME_UNITS, r.szName, 32);
                u16ncpy(m_ptSelected.szAddr, PlaceRecord::ADDR_UNITS, r.szAddr, 20);
                m_ptSelected.dwAddrCode = r.dwAddrCode;
                m_ptSelected.dwCategory = r.dwCategory;
            }
            if (goal)
                g_RP.SetGoalFromPlace(&m_ptSelected, 1, 0);
            else
                g_RP.AddWaypointFromPlace(&m_ptSelected);
            SendMessage(m_hWnd, WM_USER_ROUTE_SEARCH, kMapClicksRouteReqNewGoal, 0);
            if (station && m_pCurMenu)
                OnUserCommand(MakeCommand(CMD_MENU_EXIT), 0);
        }
        m_ptSelected = PlaceRecord{};
        ClearSearchMarkers();
        CloseActiveMenu(1, 1);
        if (m_bPointPopup)
            ClosePointPopup(0);
        RedrawScreen(FALSE);
    } else if ((object >= 25 && object <= 39) || (object >= 42 && object <= 46)) {
        if (MapClicksTrafficOff(m_nTrafficMode))
            return;
        if (m_nSearchMode == 1) {
            PlaySoundCue(0);
            const int n = object >= 42 ? object - 42 : (object - 25) / 3;
            if (m_nSearchListSel >= 0 || m_nSearchMarkerSel >= 0 || m_bOilShown)
                SelectSearchCategory(n);
        } else {
            ClearSearchMarkers();
        }
        RedrawScreen(FALSE);
    } else if (object >= 8 && object <= 24) {
        ClearSearchMarkers();
        RedrawMap(0);
    }
}

// ---- Traffic-message popup (group 19), ticker (group 24) ----

void CMainFrame::OnRtmPopupCommand(int object, int, int)
{
    if (m_nTrafficMode == kTrafficModeNone)
        return;
    switch (object) {
    case 1:
        ResetRtmSelection();
        PlayRtmAheadCue();
        break;
    case 2:
        ClosePointPopup(0);
        SetMapCovered(0, 0);
        m_bRtmMenuOpened = m_bNwsMenuOpened = 1;
        m_dwMenuShowTick = GetTickCount();
        UpdateMapMenu(54);
        ShowMenu(MENUID_TPEG_RTM, 6, 0);
        break;
    case 0:
    case 3:
    case 4:
    case 5:
        CloseRtmPopup();
        RedrawMap(0);
        break;
    default:
        break;
    }
}

void CMainFrame::OnTickerClick(int object, int, int)
{
    if (object == 7) {
        BYTE& place = g_Profile.Byte(PS_TRAFFIC, kTrafficTickerPlace);
        place = place == 1 ? 2 : place == 2 ? 3 : 1;
        SetTickerStyle();
        RedrawScreen(FALSE);
    } else if ((object == 2 || object == 5) && !m_bSimulationStart) {
        ClosePointPopup(0);
        SetMapCovered(0, 0);
        if (m_nTickerSource == 1) {
            m_bRtmMenuOpened = 1;
            ShowMenu(MENUID_TPEG_RTM, 4, 0);
        } else if (m_nTickerSource == 2) {
            m_bNwsMenuOpened = 1;
            ShowMenu(MENUID_TPEG_RTM, 5, 0);
        }
        DebugLog(u"OnLButtonUp: GetStreamShowedType() %d", m_nTickerSource);
    } else if (object == 6) {
        m_nTickerSource = m_nTickerSource == 1 ? 2 : 1;
        g_MugStage.SetObjectImageIndex(kMapMenu, 24, 6, m_nTickerSource == 1 ? 3 : 0);
        UpdateTickerText(0);
        RedrawScreen(FALSE);
    } else if (object == 8) {
        // The current record again from its start (m_nTickerIndex counts from 1).
        UpdateTickerText(m_nTickerIndex > 0 ? m_nTickerIndex - 1 : 0);
        RedrawScreen(FALSE);
    }
}

// ---- User speed camera (group 25) ----

int CMainFrame::UserCameraHeading(int carHeading)
{
    int heading = carHeading + 180;
    // A heading of exactly 360 is north again: the stored byte stays within 0..179.
    if (heading >= 360)
        heading -= 360;
    return heading;
}

void CMainFrame::OnUserCameraPopup(int object, int, int)
{
    if (object == 3 || object == 4) {
        m_nUserCamKind = object - 3;
        g_MugStage.SetObjectRangeSelect(kMapMenu, 25, 3, 4, FALSE);
        g_MugStage.SetObjectSelect(kMapMenu, 25, object, TRUE);
    } else if (object >= 5 && object <= 16) {
        m_nUserCamSpeed = object == 16 ? 0 : (object - 2) * 10;
        g_MugStage.SetObjectRangeSelect(kMapMenu, 25, 5, 16, FALSE);
        g_MugStage.SetObjectSelect(kMapMenu, 25, object, TRUE);
    } else if (object == 18) {
        g_MugStage.SetGroupVisible(kMapMenu, 25, FALSE);
        RedrawScreen(FALSE);
    } else if (object == 17) {
        g_MugStage.SetGroupVisible(kMapMenu, 25, FALSE);
        if (AskMsgBox(u"사용자 카메라 지점을\n추가하시겠습니까?", MSGBOX_BTN_YES, MSGBOX_BTN_NO) == MSGBOX_YES) {
            if (m_nScreenState == 0)
                ClosePointPopup(0);
            if (!m_bCarSync) {
                AskMsgBox(u"현위치 상태에서만\n입력이 가능합니다.", MSGBOX_BTN_CONFIRM, 0);
            } else if (AddUserCamera(m_nUserCamKind, m_nUserCamSpeed)) {
                if (LoadMyPoint())
                    RedrawScreen(FALSE);
            } else {
                MsgBoxDoModal(g_pMsgBox, u"입력에 실패하였습니다.", u"사용자 카메라", MSGBOX_BTN_CONFIRM, 0);
            }
        }
        if (m_pCurMenu)
            InvalidateRect(m_hWnd, nullptr, FALSE);
        else
            RedrawScreen(FALSE);
    }
}

// ---- Nearby facilities (group 28) ----

void CMainFrame::OnNearbyPoiClick(int object, int, int)
{
    if (object == 1) {
        // Hidden but still exclusive, the panel would keep every tap from the screen.
        g_MugStage.SetGroupVisible(kMapMenu, 28, FALSE);
        g_MugStage.SetGroupExclusive(kMapMenu, 28, FALSE);
        delete[] m_pNearbyResults;
        m_pNearbyResults = nullptr;
        if (ISearch* search = g_Modules.Search())
            search->PoiClearCategories(g_Modules.m_hPoiDb);
        g_MugStage.ClearObjectRangeText(kMapMenu, 28, 2, 7);
    } else if (object >= 2 && object <= 7 && m_pNearbyResults) {
        PoiSearchRecord r{};
        std::memcpy(&r, m_pNearbyResults + (object - 2) * sizeof(PoiSearchRecord), sizeof r);
        char16_t address[64] = {};
        if (g_Modules.GetAddressText(r.dwAddrCode, address, 64)) {
            PlaceRecord place{};
            u16ncpy(place.szName, PlaceRecord::NAME_UNITS, r.szName, 32);
            u16cpy(place.szAddr, PlaceRecord::ADDR_UNITS, address);
            place.dwCategory = r.dwCategory;
            place.lon = r.lon;
            place.lat = r.lat;
            place.dwAddrCode = r.dwAddrCode;
            place.dwDistance = r.dwDistance;
            ShowNearbyPoiPanel(0);
            m_ptSelected = place;
            g_RP.SetGoalFromPlace(&m_ptSelected, 1, 0);
            SendMessage(m_hWnd, WM_USER_ROUTE_SEARCH, kMapClicksRouteReqNewGoal, 0);
            ClosePointPopup(1);
            CloseActiveMenu(1, 1);
        }
    }
    RedrawScreen(FALSE);
}

// ---- Favourite map categories (group 30) ----

int CMainFrame::AddFavPoiCategory(int code)
{
    for (int slot : m_anFavCategory)
        if (slot == code) {
            AskMsgBox(u"이미 등록되어 있습니다.", MSGBOX_BTN_CONFIRM, 0);
            return 0;
        }
    for (int& slot : m_anFavCategory)
        if (slot == -1) {
            slot = code;
            CompactFavPoiCategories();
            return 1;
        }
    char16_t text[96] = {};
    u16snprintf(text, std::size(text), u"주변업종은 %d개까지\n등록할 수 있습니다.\n다른 업종을 해제 하십시오.", 3);
    AskMsgBox(text, MSGBOX_BTN_CONFIRM, 0);
    return -1;
}

int CMainFrame::RemoveFavPoiCategory(int code)
{
    for (int& slot : m_anFavCategory)
        if (slot == code) {
            slot = -1;
            CompactFavPoiCategories();
            return 1;
        }
    return 0;
}

// Empty slots go to the end, the codes keeping their order.
void CMainFrame::CompactFavPoiCategories()
{
    for (int i = 0; i < 2; ++i)
        if (m_anFavCategory[i] == -1)
            for (int j = i + 1; j < 3; ++j)
                if (m_anFavCategory[j] != -1) {
                    m_anFavCategory[i] = m_anFavCategory[j];
                    m_anFavCategory[j] = -1;
                    break;
                }
}

void CMainFrame::OnUserPointPopup(int object, int value0, int value1)
{
    if (object == 1) {
        if (m_anFavCategory[0] == -1 && m_anFavCategory[1] == -1 && m_anFavCategory[2] == -1) {
            AskMsgBox(u"등록된 업종이 없습니다.", MSGBOX_BTN_CONFIRM, 0);
        } else {
            for (int i = 0; i < 3; ++i)
                g_Profile.SetU32(PS_SEARCHAROUND, kSearchAroundCodes + 4 * i, static_cast<std::uint32_t>(m_anFavCategory[i]));
            if (ProfileSave(g_Profile, kSaveSearchAround)) {
                g_Profile.SetU32(PS_MISC, MISC_ONROUTE_POI_KIND, static_cast<std::uint32_t>(m_anFavCategory[0]));
                ProfileSave(g_Profile, kSaveMisc);
                g_MugStage.SetGroupExclusive(kMapMenu, 30, FALSE);
                g_MugStage.SetGroupVisible(kMapMenu, 30, FALSE);
                UpdateMapMenu(59);
            }
        }
    } else if (object >= 2 && object <= 19) {
        const int code = value0 * 1000 + value1;
        const bool present = code == m_anFavCategory[0] || code == m_anFavCategory[1] || code == m_anFavCategory[2];
        if (present) {
            if (RemoveFavPoiCategory(code))
                g_MugStage.SetObjectSelect(kMapMenu, 30, object, FALSE);
        } else if (AddFavPoiCategory(code) == 1) {
            g_MugStage.SetObjectSelect(kMapMenu, 30, object, TRUE);
        }
        GetOilPricesOnRoute(m_bOilKeepOpen, nullptr, 0);
    } else if (object == 20) {
        // Close without storing: the stored favourites stay as they were.
        for (int i = 0; i < 3; ++i)
            m_anFavCategory[i] = g_Profile.GetI32(PS_SEARCHAROUND, kSearchAroundCodes + 4 * i);
        g_MugStage.SetGroupExclusive(kMapMenu, 30, FALSE);
        g_MugStage.SetGroupVisible(kMapMenu, 30, FALSE);
    }
    RedrawScreen(FALSE);
}

// ---- Driving-information panel (group 27) ----

void CMainFrame::OnDriveInfoPanelClick(int object, int, int)
{
    if (object == 28) {
        if (m_nSearchMode == 2)
            ClearSearchMarkers();
        if (IsActiveMenuOpen())
            m_bSearchResume = 1;
        ShowMenu(MENUID_SEARCH_THEME, 5 | (static_cast<LPARAM>(m_nThemeMenuParam) << 16), 0);
    } else if (object == 29) {
        const LonLat goal{m_ptMapCursor.x, m_ptMapCursor.y};
        g_RP.SetGoalPos(&goal, 1, 0);
        PostMessage(m_hWnd, WM_USER_ROUTE_SEARCH, kMapClicksRouteReqNewGoal, 0);
    }
    m_bDriveInfoPanel = 0;
    UpdateDriveInfoPanel(0, 0, 0);
    RedrawScreen(FALSE);
}
