#include "menus/traffic/CMenuTpegOil.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "app/MenuTable.h"
#include "base/CResImage.h"
#include "base/DebugLog.h"
#include "base/Geometry.h"
#include "base/KstTime.h"
#include "menus/base/MenuTrafficEngine.h"
#include "menus/search/AroundMenuParts.h"
#include "modules/CModules.h"
#include "modules/IMapDisplay.h"
#include "modules/ISearch.h"
#include "modules/ITpeg.h"
#include "mug/MugGroup.h"
#include "mug/MugListRow.h"
#include "mug/MugStage.h"
#include "nav/CGps.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kTpegOilObjectsPerRow = 3; // row, brand icon, destination cell
constexpr int kTpegOilGoalCell = 2;
constexpr int kBrandRowsPerPage = 7;
constexpr int kTpegOilNoIcon = 100;
// The tab captions in list 4's order, an empty name ending them.
constexpr const char16_t* kTpegOilTabNames[8] = {u"휘발유", u"경유", u"LPG", u"", u"", u"", u"", u""};

// A station's name, terminated (the record's 32 units need not be).
struct StationName {
    explicit StationName(const OilStationRecord& s) { std::copy(std::begin(s.szName), std::end(s.szName), text); }
    char16_t text[33] = {};
};

int BrandIcon(DWORD code)
{
    const int icon = g_pResImage ? g_pResImage->GetCategoryIcon(static_cast<int>(code), 0) : 0;
    return icon > 0 ? icon : kTpegOilNoIcon;
}

} // namespace

CMenuTpegOil::CMenuTpegOil()
{
    m_nMenuId = MENUID_TPEG_OIL;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = kTitleGroup;
    m_pMapPreview = &m_MapPreview;
    m_TabList.SetRowsPerPage(OilStations::kTabs);
}

void CMenuTpegOil::Release()
{
    UnbindLists();
    m_Stations.Clear();
    CloseUserData(kUserData);
}

// ---- Life ----

void CMenuTpegOil::Enter(LPARAM param)
{
    if (ITpeg* tpeg = MenuTrafficEngine())
        tpeg->SetOnRouteTraffic(1);
    OpenUserData(kUserData);
    MenuBase::Enter(param);
    BindLists();
    m_bDetailMode = 1;
    m_byPreviewFlags = PREVIEW_OPEN | PREVIEW_FIRST;
    m_nTab = m_nSavedTab = 0;
    m_nRadius = m_nSort = m_nBrand = m_nBrandTop = 0;
    m_nSelected = 0;
    std::fill(std::begin(m_anTop), std::end(m_anTop), 0);
    m_Touched = OilStationRecord{};
    LonLat car{};
    if (IMapDisplay* display = g_Modules.Display())
        display->GetCarPosition(0, &car);
    m_lSearchLon = car.lon;
    m_lSearchLat = car.lat;
    SetListHeader(u"TPEG", u"유가정보", u"", u"");
    LoadStations(true);
    DrawGetvars();
}

void CMenuTpegOil::OnReturn(LPARAM result)
{
    MenuBase::OnReturn(result);
    BindLists();
    SetListHeader(u"TPEG", u"유가정보", u"", u"");
    if (g_pFrame)
        g_pFrame->ClearSearchMarkers();
    if (m_nTab == kBrandTab)
        m_nTab = m_nSavedTab;
    m_byPreviewFlags = 4;
    UpdateView();
    SetSortButton();
    SetRadiusButtons();
    FillOilRows(m_nTab, true);
    DrawGetvars();
}

void CMenuTpegOil::Leave()
{
    if (ITpeg* tpeg = MenuTrafficEngine())
        tpeg->SetOnRouteTraffic(0);
    FreeRows();
    UnbindLists();
    m_Stations.Clear();
    m_MapPreview.Hide();
    MenuBase::Leave();
    CloseUserData(kUserData);
}

void CMenuTpegOil::FreeRows()
{
    ClearListRows(m_szScene, kRowGroup, 0);
    ClearListRows(m_szScene, kBrandRowGroup, 0);
}

void CMenuTpegOil::BindLists()
{
    g_MugStage.BindListControl(&m_RowList, m_szScene, kRowGroup, kPageGroup, 4, 2);
    g_MugStage.BindListControl(&m_BrandList, m_szScene, kBrandRowGroup, kBrandPageGroup, 4, 2);
}

void CMenuTpegOil::UnbindLists()
{
    m_RowList.ResetContent();
    m_BrandList.ResetContent();
    m_TabList.ResetContent();
    for (int group : {kTabGroup, kRowGroup, kPageGroup, kBrandRowGroup, kBrandPageGroup})
        if (MugGroup* g = g_MugStage.GetGroup(m_szScene, group))
            if (g->m_pList == &m_RowList || g->m_pList == &m_BrandList || g->m_pList == &m_TabList)
                g->m_pList = nullptr;
}

// ---- Stations ----

void CMenuTpegOil::LoadStations(bool show)
{
    BeginFrameWait();
    const OilBrand& brand = OilStations::kBrandTable[std::clamp(m_nBrand, 0, OilStations::kBrands - 1)];
    u16cpy(m_szBrand, std::size(m_szBrand), brand.szName);
    g_MugStage.SetObjectText(m_szScene, kOptionGroup, 1, m_szBrand);
    ISearch* s = g_Modules.Search();
    if (s && g_Modules.m_hOilPriceDb)
        m_Stations.Load(*s, g_Modules.m_hOilPriceDb, brand, m_lSearchLon, m_lSearchLat,
                        OilStations::kRadius[std::clamp(m_nRadius, 0, 2)]);
    else
        m_Stations.Clear();
    std::fill(std::begin(m_anTop), std::end(m_anTop), 0);
    if (show) {
        UpdateView();
        SetSortButton();
        SetRadiusButtons();
    }
    m_Stations.Sort(m_nSort == 1);
    FillOilRows(m_nTab, true);
    EndFrameWait();
}

void CMenuTpegOil::FillOilRows(int tab, bool withCounts)
{
    if (tab < 0 || tab >= OilStations::kTabs)
        return;
    const int top = m_anTop[tab];
    const int rows = std::clamp(m_Stations.Count(tab) - top, 0, kRowsPerPage);
    // The list holds the page's rows (its top stays 0: the page's first row is the tab's top).
    m_RowList.ResetContent();
    std::u16string logged;
    for (int i = 0; i < rows; ++i) {
        const OilStationRecord& station = *m_Stations.At(tab, top + i);
        const StationName name(station);
        const std::u16string distance = OilStations::DistanceText(station.dwDistance);
        const std::u16string date = OilStations::DateText(station);
        const std::u16string price = OilStations::PriceText(station, tab);
        MugListRowDesc desc;
        desc.group = kRowGroup;
        u16cpy(desc.scene, std::size(desc.scene), m_szScene);
        desc.imageColumnCount = 1;
        desc.columnImage[0] = BrandIcon(station.dwBrand);
        desc.columnImageIsIcon[0] = 1;
        desc.textCount = 4;
        desc.columnLayout[0] = 0;
        const char16_t* texts[4] = {name.text, distance.c_str(), date.c_str(), price.c_str()};
        MugListRowRecord record;
        record.row = i;
        record.buttonsShown = 1;
        record.buttons[0] = EV_DESTINATION;
        m_RowList.AddItem(name.text, 0);
        SetListRow(&desc, texts, &record, 0);
        // The column layout hides the row's cells: the destination cell stays.
        g_MugStage.SetObjectVisible(m_szScene, kRowGroup, i * kTpegOilObjectsPerRow + kTpegOilGoalCell, TRUE);
        char16_t brand[16] = {};
        u16snprintf(brand, std::size(brand), u" #%u", static_cast<unsigned>(station.dwBrand));
        logged += (i ? u", " : u"") + std::u16string(name.text) + u" " + distance + u" " + price + brand;
    }
    ClearListRows(m_szScene, kRowGroup, rows);
    char16_t page[16] = {};
    const int pages = (m_Stations.Count(tab) + kRowsPerPage - 1) / kRowsPerPage;
    u16snprintf(page, std::size(page), u"%d/%d", pages ? top / kRowsPerPage + 1 : 0, pages);
    g_MugStage.SetObjectText(m_szScene, kPageGroup, 2, page);
    if (withCounts)
        ShowTabs();
    DebugLog(u"{MenuTpegOil} stations %s %dm %s %s %d: %s\n", kTpegOilTabNames[tab],
             static_cast<int>(OilStations::kRadius[std::clamp(m_nRadius, 0, 2)]), m_nSort ? u"가격순" : u"거리순",
             m_szBrand, m_Stations.Count(tab), logged.c_str());
}

void CMenuTpegOil::ShowTabs()
{
    int counts[8] = {};
    for (int t = 0; t < OilStations::kTabs; ++t)
        counts[t] = m_Stations.Count(t);
    // List 4 on the tab group: one "caption\n(count)" item per fuel, the cursor on the current tab
    // (the list disables its row, which shows the selected face).
    const int tab = m_nTab == kBrandTab ? m_nSavedTab : m_nTab;
    SetTabCounts(m_szScene, kTabGroup, &m_TabList, tab, counts, TRUE, kTpegOilTabNames);
}

void CMenuTpegOil::FillBrandRows()
{
    const int rows = std::clamp(OilStations::kBrands - m_nBrandTop, 0, kBrandRowsPerPage);
    m_BrandList.ResetContent();
    for (int i = 0; i < rows; ++i) {
        const OilBrand& brand = OilStations::kBrandTable[m_nBrandTop + i];
        m_BrandList.AddItem(brand.szName, 0);
        MugListRowDesc desc;
        desc.group = kBrandRowGroup;
        u16cpy(desc.scene, std::size(desc.scene), m_szScene);
        desc.imageColumnCount = brand.nIcon < 0 ? 0 : 1;
        desc.columnImage[0] = brand.nIcon < 0 ? kTpegOilNoIcon : brand.nIcon;
        desc.columnImageIsIcon[0] = 1;
        desc.textCount = 1;
        const char16_t* texts[1] = {brand.szName};
        MugListRowRecord record;
        record.row = i;
        SetListRow(&desc, texts, &record, 0);
    }
    ClearListRows(m_szScene, kBrandRowGroup, rows);
    SetFocusListObject(m_szScene, kBrandRowGroup, m_nBrand - m_nBrandTop);
}

// ---- Selection, preview and detail page ----

void CMenuTpegOil::PlaceFromStation(const OilStationRecord& station)
{
    m_Place = PlaceRecord{};
    const StationName name(station);
    u16snprintf(m_Place.szName, std::size(m_Place.szName), u"%s", name.text);
    m_Place.lon = station.lon;
    m_Place.lat = station.lat;
    m_Place.dwCategory = station.dwBrand;
    u16cpy(m_Place.szTel, std::size(m_Place.szTel), OilStations::PhoneText(station).c_str());
}

void CMenuTpegOil::RefreshSelection()
{
    const int tab = m_nTab;
    if (m_Stations.Count(tab) == 0) {
        m_nSelected = -1;
        SetFocusListObject(m_szScene, kRowGroup, -1);
        g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
        m_MapPreview.GoToPlace(0);
        m_MapPreview.ClearPlace();
        g_MugStage.SetGroupVisible(m_szScene, kDetailGroup, FALSE);
        m_byPreviewFlags = PREVIEW_DONE;
        return;
    }
    if (m_byPreviewFlags & PREVIEW_FIRST) {
        m_nSelected = 0;
        m_Touched = *m_Stations.At(tab, 0);
        PlaceFromStation(m_Touched);
        m_MapPreview.SetPlace(&m_Place);
    }
    const int row = m_nSelected - m_anTop[tab];
    SetFocusListObject(m_szScene, kRowGroup, row >= 0 && row < kRowsPerPage ? row : -1);
    m_MapPreview.SetInfoMode(1);
    if (m_bDetailMode) {
        DrawStationDetail();
    } else {
        g_MugStage.SetGroupVisible(m_szScene, kDetailGroup, FALSE);
        g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
        m_MapPreview.ShowInfo();
    }
    m_byPreviewFlags = PREVIEW_DONE;
}

void CMenuTpegOil::DrawGetvars()
{
    g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
    if (m_byPreviewFlags & PREVIEW_OPEN)
        m_MapPreview.Show(m_szScene, 0, 0);
    RefreshSelection();
}

void CMenuTpegOil::DrawStationDetail()
{
    const int tab = m_nTab == kBrandTab ? m_nSavedTab : m_nTab;
    if (m_Stations.Count(tab) == 0) {
        g_MugStage.SetGroupVisible(m_szScene, kDetailGroup, FALSE);
        return;
    }
    const OilStationRecord& s = m_Touched;
    g_MugStage.SetGroupVisible(m_szScene, kDetailGroup, TRUE);
    const StationName name(s);
    g_MugStage.SetObjectText(m_szScene, kDetailGroup, 6, name.text);
    g_MugStage.SetObjectText(m_szScene, kDetailGroup, 7, OilStations::PhoneText(s).c_str());
    static constexpr BYTE kServiceBits[4] = {8, 4, 2, 1};
    for (int i = 0; i < 4; ++i)
        g_MugStage.SetObjectEnable(m_szScene, kDetailGroup, 2 + i, (s.byServices & kServiceBits[i]) ? TRUE : FALSE);
    for (int i = 0; i < kOilKinds; ++i)
        g_MugStage.SetObjectText(m_szScene, kDetailGroup, 13 + i, OilStations::DetailPriceText(s.wPrice[i]).c_str());
}

const OilStationRecord* CMenuTpegOil::SelectRow(int row)
{
    const OilStationRecord* station = m_Stations.At(m_nTab, m_anTop[m_nTab] + row);
    if (!station)
        return nullptr;
    SetFocusListObject(m_szScene, kRowGroup, row);
    m_nSelected = m_anTop[m_nTab] + row;
    PlaceFromStation(*station);
    return station;
}

void CMenuTpegOil::TouchStation(int row)
{
    const OilStationRecord* station = SelectRow(row);
    if (!station)
        return;
    m_MapPreview.SetPlace(&m_Place);
    m_Touched = *station;
    if (m_bDetailMode)
        DrawStationDetail();
    else
        g_MugStage.SetGroupVisible(m_szScene, kDetailGroup, FALSE);
    DebugLog(u"{MenuTpegOil} chosen %d %s\n", m_nSelected, m_Place.szName);
}

void CMenuTpegOil::DriveToRow(int row)
{
    if (!SelectRow(row))
        return;
    const PlaceRecord place = m_Place;
    aroundmenu::PostDestination(m_hOwner, &m_Place, place, u"MenuTpegOil");
}

void CMenuTpegOil::RecordRecent(const PlaceRecord& place)
{
    ISearch* s = g_Modules.Search();
    if (!s || !g_Modules.m_hRecentDb)
        return;
    SYSTEMTIME clock{};
    g_Gps.GetLocalTime(&clock);
    s->RecentAdd(g_Modules.m_hRecentDb, place.szTel, place.lon, place.lat, place.dwCategory, place.dwAddrCode, 0,
                 place.szName, static_cast<DWORD>(SystemTimeToSeconds(clock)), place.dwFlags);
}

// ---- Paging ----

bool CMenuTpegOil::MoveTop(int top)
{
    const int tab = m_nTab;
    if (tab < 0 || tab >= OilStations::kTabs || top < 0 || top >= m_Stations.Count(tab) || top == m_anTop[tab])
        return false;
    m_anTop[tab] = top - top % kRowsPerPage;
    FillOilRows(tab, false);
    const int row = m_nSelected - m_anTop[tab];
    SetFocusListObject(m_szScene, kRowGroup, row >= 0 && row < kRowsPerPage ? row : -1);
    return true;
}

// ---- Brand popup ----

void CMenuTpegOil::ChooseBrand(int brand)
{
    m_nTab = m_nSavedTab;
    m_nBrand = brand;
    LoadStations(false);
    ClearListRows(m_szScene, kBrandRowGroup, 0);
    m_BrandList.ResetContent();
    UpdateView();
    RefreshSelection();
}

void CMenuTpegOil::CloseBrandPopup()
{
    m_nTab = m_nSavedTab;
    ClearListRows(m_szScene, kBrandRowGroup, 0);
    m_BrandList.ResetContent();
    if (!m_bDetailMode) {
        g_MugStage.SetGroupVisible(m_szScene, kDetailGroup, FALSE);
        if (m_MapPreview.ShowInfo())
            g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
    } else if (m_Stations.Count(m_nTab) > 0) {
        DrawStationDetail();
        g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
    }
    UpdateView();
}

// ---- View ----

void CMenuTpegOil::UpdateView()
{
    g_MugStage.SetGroupRangeVisible(m_szScene, kOptionGroup, kBrandPageGroup, FALSE);
    for (int g = kPopupGroup; g <= kBrandPageGroup; ++g)
        g_MugStage.SetGroupExclusive(m_szScene, g, FALSE);
    g_MugStage.SetGroupVisible(m_szScene, kTitleGroup, TRUE);
    if (m_nTab != kBrandTab) {
        if (m_bDetailMode && m_Stations.Count(m_nTab) > 0)
            DrawStationDetail();
        g_MugStage.SetGroupRangeVisible(m_szScene, kOptionGroup, kPageGroup, TRUE);
        Redraw();
        return;
    }
    g_MugStage.SetGroupRangeVisible(m_szScene, kOptionGroup, kBrandPageGroup, TRUE);
    for (int g = kPopupGroup; g <= kBrandPageGroup; ++g)
        g_MugStage.SetGroupExclusive(m_szScene, g, TRUE);
    if (!m_bDetailMode || m_Stations.Count(m_nSavedTab) == 0)
        g_MugStage.SetGroupVisible(m_szScene, kDetailGroup, FALSE);
    Redraw();
}

void CMenuTpegOil::SetSortButton()
{
    g_MugStage.SetObjectText(m_szScene, kOptionGroup, 2, m_nSort ? u"거리순" : u"가격순");
}

void CMenuTpegOil::SetRadiusButtons()
{
    for (int i = 0; i < 3; ++i)
        g_MugStage.SetObjectEnable(m_szScene, kOptionGroup, 4 + i, i == m_nRadius ? FALSE : TRUE);
}

void CMenuTpegOil::DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right,
                                int bottom, const char16_t* text, const char16_t* subText, COLORREF color,
                                DWORD state, int reserved)
{
    MenuBase::DrawListItem(scene, group, object, left, top, right, bottom, text, subText, color, state, reserved);
    if (!g_pFrame || !scene || u16cmp(scene, m_szScene) != 0 || !text || !text[0])
        return;
    constexpr DWORD kPressed = 1, kDisabled = 16;
    // The sort key and the radii: white on their dark face, black on the light frames they show
    // while pressed or disabled (the radius in use).
    const COLORREF c = (state & (kPressed | kDisabled)) ? COLORREF{0} : COLORREF{0xFFFFFF};
    const auto box = [&](COLORREF colour, int size, int format) {
        g_pFrame->DrawTextBox(text, left, top, right, bottom, colour, colour, size, 0, format, 0);
    };
    // The detail page lies on a light panel: its texts are dark.
    constexpr COLORREF kDark = 0x313131;
    // The options' and the tabs' captions stand in the middle of their keys (centred both ways).
    constexpr int kMiddle = 17 | DT_VCENTER;
    if (group == kOptionGroup && object == 1)
        box(0xFFFFFF, 20, kMiddle);
    else if (group == kOptionGroup && (object == 2 || object == 3))
        box(c, 23, kMiddle);
    else if (group == kOptionGroup && object >= 4 && object <= 6)
        box(c, 20, kMiddle); // the radii fit their 56 px buttons
    else if (group == kTabGroup)
        // White in every state: the tab faces are dark while pressed, and the chosen tab (the
        // list's cursor, disabled) shows the selected green.
        box(0xFFFFFF, 18, kMiddle);
    else if (group == kPageGroup && object == 2)
        box(0xFFFFFF, 18, 17); // the page number, on the list's dark ground
    else if (group == kPopupGroup)
        box(0xFFFFFF, 28, 16);
    else if (group == kDetailGroup && object == 1)
        box(kDark, 18, 273);
    else if (group == kDetailGroup && object == 6)
        box(0x2E5D38, 24, 16);
    else if (group == kDetailGroup && object == 7)
        box(kDark, 20, 272);
    else if (group == kDetailGroup && object >= 8 && object <= 12)
        box(kDark, 16, 272);
    else if (group == kDetailGroup && object >= 13 && object <= 17)
        box(kDark, 16, 274);
}

// ---- Events ----

int CMenuTpegOil::WidgetEvent(int index, int param, int group)
{
    MenuBase::WidgetEvent(index, param, group);
    const int tab = m_nTab;
    switch (group) {
    case EV_FRAME:
        switch (index) {
        case 0: PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_BACK), 0); break;
        case 1: PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_MENU_EXIT), 0); break;
        case 2: GoMenu(MENUID_MAIN, 0); break;
        case 3: GoMenu(MENUID_TRAFFIC_MAIN, 1005); break;
        default: break;
        }
        return -1;
    case EV_FUEL_TAB:
        if (index < 0 || index >= OilStations::kTabs || tab == kBrandTab)
            break;
        m_nTab = index;
        FillOilRows(index, true);
        g_MugStage.SetListCursor(m_szScene, kTabGroup, index);
        RefreshSelection();
        break;
    case EV_OPTION:
        if (tab == kBrandTab)
            break;
        if (index >= 0 && index <= 2) {
            if (index == m_nRadius)
                break;
            m_nRadius = index;
            LoadStations(false);
            RefreshSelection();
            SetRadiusButtons();
        } else if (index == OPT_SORT) {
            m_nSort = m_nSort ? 0 : 1;
            m_Stations.Sort(m_nSort == 1);
            std::fill(std::begin(m_anTop), std::end(m_anTop), 0);
            SetSortButton();
            FillOilRows(tab, true);
            RefreshSelection();
        } else if (index == OPT_BRANDS) {
            m_MapPreview.GoToPlace(0);
            m_nSavedTab = tab;
            m_nTab = kBrandTab;
            UpdateView();
            FillBrandRows();
            DebugLog(u"{MenuTpegOil} brands %s\n", m_szBrand);
        }
        break;
    case EV_ROW:
        if (tab == kBrandTab)
            break;
        if (index == EV_PAGE_UP)
            MoveTop(m_anTop[tab] - kRowsPerPage);
        else if (index == EV_PAGE_DOWN)
            MoveTop(m_anTop[tab] + kRowsPerPage);
        else if (index == EV_PAGE_AT)
            MoveTop((param - 1) * kRowsPerPage);
        else if (param == EV_DESTINATION)
            DriveToRow(index);
        else
            TouchStation(index);
        break;
    case EV_BRAND:
        if (tab != kBrandTab)
            break;
        if (index == EV_PAGE_UP || index == EV_PAGE_DOWN || index == EV_PAGE_AT) {
            const int top = index == EV_PAGE_UP     ? m_nBrandTop - kBrandRowsPerPage
                            : index == EV_PAGE_DOWN ? m_nBrandTop + kBrandRowsPerPage
                                                    : param;
            if (top >= 0 && top < OilStations::kBrands && top != m_nBrandTop) {
                m_nBrandTop = top;
                FillBrandRows();
            }
        } else if (index >= 0 && m_nBrandTop + index < OilStations::kBrands) {
            ChooseBrand(m_nBrandTop + index);
        }
        break;
    case EV_POPUP_CLOSE:
        if (tab == kBrandTab)
            CloseBrandPopup();
        break;
    case EV_DETAIL:
        if (index == 0) {
            m_bDetailMode = 0;
            g_MugStage.SetGroupVisible(m_szScene, kDetailGroup, FALSE);
            g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, FALSE);
            m_MapPreview.ShowInfo();
        } else if (index == 1) {
            RecordRecent(m_Place);
            m_MapPreview.Hide();
            DebugLog(u"{MenuTpegOil} goal %s\n", m_Place.szName);
            PostMessage(m_hOwner, WM_USER_COMMAND, MakeCommand(CMD_SET_DESTINATION), reinterpret_cast<LPARAM>(&m_Place));
        } else if (index == 2) {
            RecordRecent(m_MapPreview.m_Place);
            g_MugStage.SetGroupVisible(m_szScene, kGroundGroup, TRUE);
            m_MapPreview.GoToPlace(1);
        }
        break;
    default: break;
    }
    Redraw();
    return -1;
}
