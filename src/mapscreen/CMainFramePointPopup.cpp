// The point popup (MapMenu group 5) and the buttons of the map-preview panel (MENU_COMMON_CONTROL
// group 3): the two surfaces that turn a point of the map into a route point. Both act on the
// selected point m_ptSelected when it lies at the map cursor, else on the bare cursor position.
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "base/KstTime.h"
#include "base/ProfileLayout.h"
#include "base/TextUtil.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/CRouteSearch.h"
#include "platform/Text.h"

#include <cstring>

namespace {

constexpr const char16_t* kPointPopupScene = u"MapMenu";
constexpr const char16_t* kPointPopupCommon = u"MENU_COMMON_CONTROL";
constexpr int kPopupGroup = 5;
constexpr int kPointPopupPreviewGroup = 3;
constexpr int kFuelGroup = 18;
constexpr int kPointPopupPreviewView = 2;
constexpr int kCentreFlag = 16;
constexpr int kLevelClosest = 10;
constexpr int kLevelWidest = 1;
constexpr int kResultModeAnyLevel = 3;
constexpr WPARAM kRequestNew = 100;
constexpr WPARAM kRequestAgain = 101;
constexpr WPARAM kRequestNewGoal = 102;
constexpr DWORD kCueZoomIn = 227;
constexpr DWORD kCueZoomOut = 228;
constexpr DWORD kDefaultCue = 0;

void ShowPopupObjects(int first, int last, bool on)
{
    g_MugStage.SetObjectRangeVisible(kPointPopupScene, kPopupGroup, first, last, on ? TRUE : FALSE);
}

LonLat PositionOf(const POINT& p)
{
    return LonLat{p.x, p.y};
}

} // namespace

// ---- The point popup ----

void CMainFrame::ShowPointPopup(int)
{
    if (m_bPointPopup || m_bSearchOnMap || m_nScreenState != 0 || m_bSimulationStart)
        return;
    if (m_bRgPane)
        HideRgPane(0);
    if (m_bTbtList)
        HideTbtList(0);
    if (m_bMapCovered)
        SetMapCovered(0, 0);
    if (!m_pCurMenu) {
        g_MugStage.SetObjectVisible(kPointPopupScene, kPopupGroup, 11, FALSE);
        ShowPopupObjects(15, 17, false);
        // The spot's title: the selected place's name where the map's cursor stands on it, else
        // the address of the cursor (the spot tapped). The place chosen for the last route stays
        // selected: a tap elsewhere does not carry its name.
        const bool selectedHere = m_ptSelected.szName[0] && m_ptSelected.lon == m_ptMapCursor.x &&
                                  m_ptSelected.lat == m_ptMapCursor.y;
        char16_t title[PlaceRecord::NAME_UNITS] = {};
        if (selectedHere)
            JamoToCompat(m_ptSelected.szName, title, PlaceRecord::NAME_UNITS);
        else
            g_Modules.GetAddressOfPos(PositionOf(m_ptMapCursor), title, PlaceRecord::NAME_UNITS);
        DebugLog(u"{MapMenu} point popup title %s\n", title);
        ShowPopupObjects(7, 10, title[0] != 0);
        g_MugStage.SetObjectText(kPointPopupScene, kPopupGroup, 8, title);
        g_MugStage.SetObjectText(kPointPopupScene, kPopupGroup, 10, selectedHere ? m_ptSelected.szTel : u"");
    } else {
        // Browsing from a menu: the way back to it, and the place's texts when it has a name.
        g_MugStage.SetObjectVisible(kPointPopupScene, kPopupGroup, 11, TRUE);
        if (!m_ptSelected.szName[0]) {
            ShowPopupObjects(7, 10, false);
            ShowPopupObjects(15, 17, false);
        } else {
            ShowPopupObjects(7, 10, true);
            char16_t name[PlaceRecord::NAME_UNITS] = {};
            JamoToCompat(m_ptSelected.szName, name, PlaceRecord::NAME_UNITS);
            g_MugStage.SetObjectText(kPointPopupScene, kPopupGroup, 8, name);
            g_MugStage.SetObjectText(kPointPopupScene, kPopupGroup, 10, m_ptSelected.szTel);
            if (m_nCourseCount == 0) {
                ShowPopupObjects(15, 17, false);
            } else if (m_pCurMenu->GetMenuId() == MENUID_SEARCH_UNITY && m_pCurMenu->IsCourseDetailShown()) {
                ShowPopupObjects(15, 16, true);
                g_MugStage.SetObjectVisible(kPointPopupScene, kPopupGroup, 17, FALSE);
            } else {
                ShowPopupObjects(15, 17, true);
            }
        }
    }
    UpdateMapMenu(11);
    m_bPointPopup = 1;
    RedrawScreen(FALSE);
}

void CMainFrame::ClosePointPopup(int leaveMenus)
{
    UpdateMapMenu(12);
    if (!IsActiveMenuOpen() && !m_bSearchOnMap)
        UpdateMapMenu(9);
    m_bPointPopup = 0;
    m_ptSelected = PlaceRecord{};
    m_nCourseCount = 0;
    if (m_nMapBrowseMode == 1) {
        RefreshModeWidgets();
        m_nMapBrowseMode = 0;
        if (GetRouteCount() > 0)
            g_MugStage.SetObjectVisible(kPointPopupScene, 4, 10, TRUE);
    }
    // The guidance pane may show again: the navigation thread hands its items afresh.
    const bool carKnown = m_nGpsLevel <= 4 || m_bSimulationStart;
    if (GetRouteCount() > 0 && carKnown && !m_bRgPane && (m_bHighwayPaneMode || m_bRgPaneRequested))
        g_Navi.ResetPaneCursors();
    if (m_pCurMenu && leaveMenus) {
        OnUserCommand(MakeCommand(CMD_MENU_EXIT), 0);
        if ((m_bSearchOnMap || m_pSearchResults) && m_nSearchMode != kResultModeAnyLevel) {
            ClearSearchResultList();
            ResetSearchState();
        }
    }
    if (m_nTrafficMode != kTrafficModeNone) {
        if (m_bFuelMarkerShown) {
            m_bFuelMarkerShown = 0;
            g_MugStage.SetGroupVisible(kPointPopupScene, kFuelGroup, FALSE);
        }
        if (!m_pCurMenu) {
            if (g_Modules.m_nRtmState)
                m_bRtmMenuOpened = 0;
            if (g_Modules.m_nNwsState)
                m_bNwsMenuOpened = 0;
        }
    }
}

void CMainFrame::OnPointPopupCommand(int object)
{
    IMapDisplay* display = g_Modules.Display();
    ReadMapCentre();
    // The selected point is the target only where the map's cursor is.
    const bool selectedHere = m_ptSelected.lon != 0 && m_ptSelected.lat != 0 && m_ptSelected.lon == m_ptMapCursor.x &&
                              m_ptSelected.lat == m_ptMapCursor.y;
    const LonLat cursor = PositionOf(m_ptMapCursor);
    auto setGoal = [&] {
        if (selectedHere)
            g_RP.SetGoalFromPlace(&m_ptSelected, 1, 0);
        else
            g_RP.SetGoalPos(&cursor, 1, 0);
    };
    auto goalSet = [] { return g_RP.GetGoalPos(nullptr) != 0; };
    // After a route point: the map covered for the route's start and the route strip shown.
    auto coverForRoute = [&] {
        SetMapCovered(1, 1);
        if (!IsActiveMenuOpen() && !m_bSearchOnMap)
            UpdateMapMenu(9);
    };
    switch (object) {
    case 1: // go
        if (m_nTrafficMode != kTrafficModeNone)
            CloseRtmPopup();
        DebugLog(u"{MapMenu} point popup: go to %d,%d\n", static_cast<int>(selectedHere ? m_ptSelected.lon : cursor.lon),
                 static_cast<int>(selectedHere ? m_ptSelected.lat : cursor.lat));
        setGoal();
        ClosePointPopup(1);
        SendMessage(m_hWnd, WM_USER_ROUTE_SEARCH, kRequestNewGoal, 0);
        RedrawScreen(FALSE);
        break;
    case 2: // goal
        m_bPopupActed = 1;
        setGoal();
        if (m_nMapBrowseMode != 1) {
            SetMapCovered(1, 1);
            ClosePointPopup(1);
            if (!IsActiveMenuOpen() && !m_bSearchOnMap)
                UpdateMapMenu(9);
            RedrawScreen(FALSE);
        } else {
            // Browsing for the route editor: the goal goes back into it.
            ClosePointPopup(0);
            m_nScreenState = 1;
            PostMessage(m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK, 1), 1);
            RedrawScreen(FALSE);
        }
        break;
    case 3: // waypoint
        m_bPopupActed = 1;
        if (selectedHere)
            g_RP.AddWaypointFromPlace(&m_ptSelected);
        else
            g_RP.AddWaypointPos(&cursor, 1, 0, 0);
        ClosePointPopup(1);
        if (goalSet())
            coverForRoute();
        RedrawScreen(FALSE);
        break;
    case 4: // start
        m_bPopupActed = 1;
        if (selectedHere)
            g_RP.SetStartFromPlace(&m_ptSelected, 1);
        else
            g_RP.SetStartPos(&cursor, 1);
        ClosePointPopup(1);
        if (goalSet())
            coverForRoute();
        RedrawScreen(FALSE);
        break;
    case 5: { // register
        m_bPopupActed = 1;
        PlaceRecord place{};
        if (selectedHere) {
            place = m_ptSelected;
        } else {
            place.lon = cursor.lon;
            place.lat = cursor.lat;
        }
        ClosePointPopup(1);
        OpenRegPoint(1, &place);
        break;
    }
    case 6: // user camera
        RegisterUserCamera(0);
        break;
    case 8: // centre on the selected point
        if (display && m_ptSelected.lon != 0 && m_ptSelected.lat != 0) {
            display->SetCenter(0, m_ptSelected.lon, m_ptSelected.lat, kCentreFlag);
            ReadMapCentre();
            RedrawMap(0);
        }
        break;
    case 11: // back to the menu
        ClosePointPopup(0);
        DestroyInstant();
        m_nScreenState = 1;
        Broadcast(BM_NOTIFY_MENU_SHOW, 0);
        PostMessage(m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK, 1), m_nMapBrowseMode == 2 ? 2 : 0);
        if (m_nSearchMode == kResultModeAnyLevel) {
            ClearSearchResultList();
            ResetSearchState();
        }
        break;
    case 12: // close
        m_bPopupActed = 1;
        ClosePointPopup(1);
        m_nCourseCount = 0;
        RedrawScreen(FALSE);
        break;
    case 15:
    case 16:
    case 17: StepCoursePoint(object); break;
    default: break;
    }
}

void CMainFrame::ComposeCourseName(const char16_t* item, const char16_t* place, char16_t* out)
{
    constexpr std::size_t kUnits = PlaceRecord::NAME_UNITS;
    const std::size_t itemLen = u16len(item);
    char16_t kept[kUnits] = {};
    u16cpy(kept, kUnits, place);
    if (itemLen + 3 >= kUnits) {
        u16cpy(out, kUnits, item);
        return;
    }
    if (itemLen + 3 + u16len(kept) >= kUnits)
        kept[kUnits - 4 - itemLen] = 0; // 46 - item length characters of the place name
    u16snprintf(out, kUnits, u"%s [%s]", item, kept);
}

void CMainFrame::StepCoursePoint(int command)
{
    if (!m_pCurMenu)
        return;
    const PlaceRecord* places = m_pCurMenu->GetCoursePlaces();
    IMapDisplay* display = g_Modules.Display();
    if (command == 17) {
        g_RP.SetCoursePoints(places, m_nCourseCount);
        m_nCourseCount = 0;
        const LonLat cursor = PositionOf(m_ptMapCursor);
        g_RP.SetGoalPos(&cursor, 1, 0);
        ClosePointPopup(1);
        RedrawScreen(FALSE);
        SendMessage(m_hWnd, WM_USER_ROUTE_SEARCH, kRequestNewGoal, 0);
        return;
    }
    if (command != 15 && command != 16)
        return;
    const int count = m_nCourseCount;
    if (count <= 0 || !places)
        return;
    int index = m_nCourseIndex;
    if (count == 1)
        index = 0;
    else if (command == 15)
        index = index <= 0 ? count - 1 : index - 1;
    else
        index = index >= count - 1 ? 0 : index + 1;
    m_nCourseIndex = index;
    // The course record of the menu stays as it is: the name is composed from copies.
    const PlaceRecord place = places[index];
    const char16_t* item = m_pCurMenu->GetSelectedItemName();
    if (!item || place.lon <= 0 || place.lat <= 0)
        return;
    char16_t name[PlaceRecord::NAME_UNITS] = {};
    ComposeCourseName(item, place.szName, name);
    u16cpy(m_ptSelected.szName, PlaceRecord::NAME_UNITS, name);
    m_ptSelected.lon = place.lon;
    m_ptSelected.lat = place.lat;
    g_MugStage.SetObjectText(kPointPopupScene, kPopupGroup, 8, name);
    g_MugStage.SetObjectText(kPointPopupScene, kPopupGroup, 10, place.szTel);
    if (display && display->SetCenter(0, place.lon, place.lat, kCentreFlag) == 1) {
        m_ptMapCursor = POINT{place.lon, place.lat};
        StartMapReturnCountdown();
    }
    RedrawScreen(FALSE);
}

// ---- The map-preview panel's buttons ----

void CMainFrame::PreparePreviewPoint()
{
    if (m_ptMenuMapCursor.x == m_ptSelected.lon && m_ptMenuMapCursor.y == m_ptSelected.lat) {
        ComposeSearchPointName();
        return;
    }
    m_ptSelected = PlaceRecord{};
    m_ptSelected.lon = m_ptMenuMapCursor.x;
    m_ptSelected.lat = m_ptMenuMapCursor.y;
    g_Modules.GetAddressOfPos(PositionOf(m_ptMenuMapCursor), m_ptSelected.szName, PlaceRecord::NAME_UNITS);
}

void CMainFrame::AddPreviewRecent(const char16_t* text, DWORD addrCode)
{
    if (!m_pCurMenu)
        return;
    if (m_pCurMenu->GetMenuId() == MENUID_SEARCH_RECENT) {
        m_pCurMenu->TouchRecentOrder();
        return;
    }
    ISearch* search = g_Modules.Search();
    if (!search || !g_Modules.m_hRecentDb)
        return;
    SYSTEMTIME clock{};
    g_Gps.GetLocalTime(&clock);
    const PlaceRecord& p = m_ptSelected;
    search->RecentAdd(g_Modules.m_hRecentDb, p.szTel, p.lon, p.lat, p.dwCategory, addrCode, p.byRecentEntryKind, text,
                      static_cast<DWORD>(SystemTimeToSeconds(clock)), p.dwFlags);
}

void CMainFrame::ZoomPreview(int step)
{
    IMapDisplay* display = g_Modules.Display();
    if (!display || !m_pCurMenu)
        return;
    const int level = display->GetLevel(kPointPopupPreviewView, nullptr);
    if ((step > 0 && level >= kLevelClosest) || (step < 0 && level <= kLevelWidest))
        return;
    display->ZoomStep(kPointPopupPreviewView, step, 1);
    const int now = display->GetLevel(kPointPopupPreviewView, nullptr);
    m_pCurMenu->SetPreviewLevel(now);
    char16_t label[32] = {};
    GetScaleLabel(now, label);
    g_MugStage.SetObjectText(kPointPopupCommon, kPointPopupPreviewGroup, 11, label);
    g_MugStage.SetObjectEnable(kPointPopupCommon, kPointPopupPreviewGroup, 10, now != kLevelClosest);
    g_MugStage.SetObjectEnable(kPointPopupCommon, kPointPopupPreviewGroup, 12, now != kLevelWidest);
    RedrawScreen(FALSE);
}

void CMainFrame::OnMapPreviewCommand(int object, int, int)
{
    if (!m_pCurMenu)
        return;
    if (m_ptSelected.dwAddrCode == 0)
        DebugLog(u"주소값 0");
    if (object < 4 || object > 6)
        PlaySoundCueDirect(object == 10 ? kCueZoomIn : object == 12 ? kCueZoomOut : kDefaultCue);
    const int menu = m_pCurMenu->GetMenuId();
    // A course result is not a goal: the goal buttons do nothing for it.
    if ((object == 14 || object == 15 || object == 22) && m_pCurMenu->RefusesPreviewGoal()) {
        DebugLog(u"{MapPreview} goal refused for a course\n");
        return;
    }
    // The recent entry's text: the name, else the address; the telephone results add the number.
    auto recent = [&] {
        char16_t text[PlaceRecord::NAME_UNITS + PlaceRecord::TEL_UNITS + 4] = {};
        const char16_t* base = m_ptSelected.szName[0] ? m_ptSelected.szName : m_ptSelected.szAddr;
        if (menu == MENUID_SEARCH_TELNUM_RESULT)
            u16snprintf(text, sizeof text / sizeof text[0], u"%s : %s", base, m_ptSelected.szTel);
        else
            u16cpy(text, sizeof text / sizeof text[0], base);
        AddPreviewRecent(text, m_ptSelected.dwAddrCode);
    };
    auto enableSearch = [] { g_MugStage.SetObjectEnable(kPointPopupCommon, kPointPopupPreviewGroup, 18, TRUE); };
    switch (object) {
    case 14: // go
        if (m_nTrafficMode != kTrafficModeNone)
            CloseRtmPopup();
        PreparePreviewPoint();
        recent();
        g_RP.SetGoalFromPlace(&m_ptSelected, 1, 0);
        SendMessage(m_hWnd, WM_USER_ROUTE_SEARCH, kRequestNewGoal, 0);
        if (m_pCurMenu) {
            m_pCurMenu->HidePreview();
            OnUserCommand(MakeCommand(CMD_MENU_EXIT), 0);
        }
        ClosePointPopup(1);
        RedrawScreen(FALSE);
        break;
    case 15:
    case 22: // goal only
        m_bMenuGoalChosen = 1;
        PreparePreviewPoint();
        g_RP.SetGoalFromPlace(&m_ptSelected, 1, 0);
        recent();
        enableSearch();
        if (object == 22) {
            OnUserCommand(191, 0);
            PostMessage(m_hWnd, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK, 1), 1);
        }
        RedrawScreen(FALSE);
        break;
    case 16:
    case 17: // waypoint, start
        if (g_RP.GetGoalPos(nullptr)) {
            m_bMenuGoalChosen = 1;
            enableSearch();
        }
        PreparePreviewPoint();
        if (object == 16)
            g_RP.AddWaypointFromPlace(&m_ptSelected);
        else
            g_RP.SetStartFromPlace(&m_ptSelected, 1);
        recent();
        RedrawScreen(FALSE);
        break;
    case 18: { // search the route with the points set
        if (menu == MENUID_SEARCH_UNITY)
            m_pCurMenu->MarkCourseView();
        m_bCustomRouteTypes = 0;
        recent();
        const WPARAM kind = GetNaviState() == -1 ? kRequestNew : kRequestAgain;
        if (SendMessage(m_hWnd, WM_USER_ROUTE_SEARCH, kind, 0) != 0 && m_pCurMenu) {
            m_pCurMenu->HidePreview();
            OnUserCommand(MakeCommand(CMD_MENU_EXIT), 0);
        }
        break;
    }
    case 19: { // show on the map
        ComposeSearchPointName();
        const PlaceRecord* shown = m_pCurMenu->PreviewPlace();
        if (!shown || shown->lon == 0 || shown->lat == 0)
            PreparePreviewPoint();
        IMenuScreen* current = m_pCurMenu;
        current->PreviewGoToPlace(1);
        const char16_t* name = m_ptSelected.szName;
        switch (menu) {
        case MENUID_SEARCH_THEME:
            current->SetMapShown(1);
            AddPreviewRecent(name, m_ptSelected.dwAddrCode);
            break;
        case MENUID_SEARCH_TELNUM_RESULT: {
            char16_t text[PlaceRecord::NAME_UNITS + PlaceRecord::TEL_UNITS + 4] = {};
            u16snprintf(text, sizeof text / sizeof text[0], u"%s : %s", name, m_ptSelected.szTel);
            AddPreviewRecent(text, m_ptSelected.dwAddrCode);
            break;
        }
        case MENUID_SEARCH_ADDR:
            AddPreviewRecent(name, current->UsesDistrictCodes() ? m_ptSelected.dwAddrCode / 1000
                                                                 : m_ptSelected.dwAddrCode);
            break;
        case MENUID_SEARCH_RECENT: current->TouchRecentOrder(); break;
        case MENUID_MAN_POINT: break;
        default:
            AddPreviewRecent(name, m_ptSelected.dwAddrCode);
            if (menu == MENUID_SEARCH_UNITY)
                current->PrepareCourseView();
            break;
        }
        break;
    }
    case 20: // back to the details
        m_pCurMenu->PreviewGoToPlace(0);
        switch (menu) {
        case MENUID_SEARCH_UNITY: m_pCurMenu->ShowItemDetail(0); break;
        case MENUID_SEARCH_THEME: m_pCurMenu->ShowItemDetail(-1); break;
        case MENUID_SEARCH_AROUND:
        case MENUID_SEARCH_ONROUTE:
        case MENUID_TPEG_RTM:
        case MENUID_TPEG_POI:
        case MENUID_TPEG_OIL:
            m_pCurMenu->SetDetailMode(1);
            m_pCurMenu->DrawDetailInfo();
            if (menu == MENUID_TPEG_OIL)
                m_pCurMenu->Redraw();
            break;
        default: break;
        }
        break;
    case 21: // the theme's course drive
        if (menu == MENUID_SEARCH_THEME)
            m_pCurMenu->StartDriveCourse();
        break;
    case 10: ZoomPreview(1); break;
    case 12: ZoomPreview(-1); break;
    default: break;
    }
}
