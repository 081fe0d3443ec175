#pragma once
// CMenuSearchAroundOnRoute: the places along the active route (menu 11) on the scene
// "MENU_SEARCH_ONROUTE". Up to four tabs from the on-route list of the SearchAround section (or the
// on-route kind of the Misc section in single-category mode): fuel stations (split into a gasoline
// and a diesel tab while fuel prices are on the air, each row with its station's price and price
// date), charging stations, parking, hospitals, theme places of the around database, traffic
// cameras, message signs or any other POI category. The search engine chooses the places along
// the route and their order: there is no radius and no sort.
//
// One POI route search serves every POI tab of a batch (the tabs filter its result by their
// categories); the around-database tab runs its own route search each time. The fuel button jumps
// to the cheapest station of the tab's fuel type (within the brands the fuel-price settings name);
// the POI-of-interest button makes the focused place the one route guidance and the map follow.
//
// Scene groups (ui/MENU_SEARCH_ONROUTE.ui): 0 the ground shown while the preview shows no
// information, 1 the options (1 title, 2 fuel jump, 3 POI of interest, 4 category choice), 2 the
// tabs, 3 the result rows (row, category icon, direction, destination cell, detail cell), 4 the
// page buttons, 5 the fuel panel (2-5 service icons, 6 name, 7 phone, 8-12 fuel names, 13-17 the
// five prices), 6 the title bar.

#include "base/Geometry.h"
#include "base/PlaceRecord.h"
#include "menus/search/AroundListMenu.h"

#include <cstddef>
#include <string>
#include <vector>

#pragma pack(push, 1)
// A row of a fuel-price tab: the place, then its station's prices as the fuel-price database
// answers them. Rows of other tabs leave the station part zero.
struct FuelRouteRow {
    PlaceRecord place;  // 0
    DWORD dwStation;    // 300, 0: no station with prices
    WORD wPrice[5];     // 304: premium gasoline, gasoline, diesel, kerosene, LPG (won)
    BYTE reserved314[2];
    DWORD dwDate;       // 316: day bits 0-7, month 8-15, year 16-31
    BYTE byService;     // 320: service bits (8, 4, 2, 1: the panel's icons 2-5)
    BYTE reserved321[3];
};
#pragma pack(pop)
static_assert(sizeof(FuelRouteRow) == 324);
static_assert(offsetof(FuelRouteRow, dwStation) == 300);
static_assert(offsetof(FuelRouteRow, dwDate) == 316);
static_assert(offsetof(FuelRouteRow, byService) == 320);

class CMenuSearchAroundOnRoute : public AroundListMenu {
public:
    static constexpr const char16_t* kScene = u"MENU_SEARCH_ONROUTE";
    static constexpr int kMaxTabs = 4;
    static constexpr int kGroundGroup = 0, kOptionGroup = 1, kTabGroup = 2, kRowGroup = 3, kPageGroup = 4,
                         kFuelGroup = 5, kTitleGroup = 6;
    // Event groups of the scene (the stage's first user value).
    enum : int { EV_FRAME = 0, EV_TAB = 2, EV_OPTION = 3, EV_ROW = 4, EV_PREVIEW = 7 };
    enum : int { OPT_CLASS = 0, OPT_FUEL_JUMP = 5, OPT_ROUTE_POI = 6 };
    static constexpr int EV_PAGE_UP = 10000, EV_PAGE_DOWN = 10001, EV_DESTINATION = 10005, EV_DETAIL = 4;
    static constexpr DWORD kCueDestination = 205;
    // Tab kinds: POI category groups 0-3, the around database, CCTV, VMS, one POI category.
    enum : int { KIND_AROUND_DB = 4, KIND_CCTV = 6, KIND_VMS = 7, KIND_OTHER = 16 };
    enum : BYTE { FUEL_NONE = 0, FUEL_GASOLINE = 1, FUEL_DIESEL = 2, FUEL_LPG = 4 };
    static constexpr DWORD kCctvCode = 50297, kVmsCode = 50298;
    // Metres either side of the route that count as along it.
    static constexpr DWORD kCorridor = 500;

    struct OnRouteTab {
        char16_t szCaption[32];
        int nKind;
        int nCategory;
        WORD nCount;
        BYTE byFuelType;
    };

    CMenuSearchAroundOnRoute();
    void Enter(LPARAM param) override;
    void Leave() override;
    using AroundListMenu::UpdateView;
    void UpdateView(int full) override;
    int WidgetEvent(int index, int param, int group) override;
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;
    // The map screen: a new route was set while this menu is current.
    void ResearchOnRoute(int again) override;
    // The map preview's detail button: the fuel panel (or the detail page) follows the focus.
    void SetDetailMode(int on) override;
    void DrawDetailInfo() override;

    // The tabs of the on-route list (or of the Misc on-route kind in single-category mode).
    void BuildTabs(int single) override;
    // Appends the tabs of one code (code 0 gives two while fuel prices are on the air).
    void AddTabs(int code);
    // Fuel prices apply to tabs of this kind now.
    bool IsFuelPriceTab(int kind) const;
    void StartPreSearch() override;
    void StartSearch() override;
    void SearchTab(int tab, bool pre);
    void SearchPoiOnRoute(int tab, bool pre);
    void SearchAroundDbOnRoute(int tab, bool pre);
    // The rows of the current page of a tab from the engine's cursor (seeked to the page's first
    // row): fuel rows, POI rows or around-database rows.
    void FillTabPage(int tab);
    void FillPage(int tab);
    void GetNextSearchW(int tab, int first);
    void ShowListPage(int tab, int pageFlag, int redraw) override;
    void ShowTabs(int rebuild) override;
    void ShowCurrentPlace() override;
    void GoToIndex(int index) override;
    // The row (index in the tab's result) of the cheapest station of the fuel type, -1 none.
    int FindFuelTypeRow(BYTE fuelType);
    void FuelJump();
    void DrawFuelDetail();
    void SetRoutePoi();

    // Texts of a fuel row: its price date and the price of a fuel type.
    static std::u16string FuelDateText(DWORD date);
    static std::u16string FuelPriceText(const FuelRouteRow& row, BYTE fuelType);
    // The brand codes of the fuel-price settings, in the order the jump passes them.
    static int CollectBrands(DWORD* codes, int capacity);

    // State (the names of the screen's fields; the shared ones are AroundListMenu's).
    OnRouteTab m_aTabs[kMaxTabs] = {};
    int m_nFocus = 0;
    DWORD m_bResearch = 1;
    BYTE m_byFuelSearchMode = 1;
    // A packed record held on a boundary of its texts' units: its texts are handed on as strings.
    alignas(4) FuelRouteRow m_FuelRow{};
    // The rows of each tab's visible page, with the index of its first row.
    std::vector<FuelRouteRow> m_aRows[kMaxTabs];
    int m_anTop[kMaxTabs] = {};

protected:
    void ResetEntry() override;
    void ClearRows() override;
    // Back in single-category mode 6 (from the map's POI display) restores that display.
    void Back() override;
    // A fuel-price tab keeps the preview's fuel panel.
    bool KeepsDetailMode(int tab) const override { return IsFuelPriceTab(m_aTabs[tab].nKind); }
    void ShowDetailAgain() override { DrawDetailInfo(); }

private:
    // Where the route searches start from; false (after the message) while the car is off the
    // route during guidance.
    bool RouteStart(LonLat* from);
    // Every tab (the current one last) or the current one only, its first page read.
    void RunSearches(bool all);
    void ChooseFuelRow(const FuelRouteRow& row);
    // After a fuel row is chosen: the detail page when the detail mode is on, else the fuel panel
    // of the list view, drawn for that row.
    void FollowFuelRow();
    void ShowPlaceOrFuelRow(int row);
    // A row's detail mark: the page of its place of the around database.
    void OpenDetail(int row);
    const OnRouteTab* CurrentTab() const { return m_nCurTab < m_nTabCount ? &m_aTabs[m_nCurTab] : nullptr; }
};
