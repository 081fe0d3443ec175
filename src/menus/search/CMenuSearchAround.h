#pragma once
// CMenuSearchAround: the places around one point (menu 4) on the scene "MENU_SEARCH_AROUND": the
// car, the map cursor while the map follows the car, or a position handed in by the keyword
// search. Up to three tabs, each a category or a group of categories from the around list of the
// SearchAround section (or the one category of an AroundKeywordRequest), searched within one of
// three radii; rows show the distance and the direction from the centre; the focused place goes to
// the map-preview panel and a row's destination cell makes it the goal.
//
// Three sources serve the tabs: the POI database (a page of five rows at a time through the
// engine's cursor), the around database Korea.gth (the same), the user points (every row at once).
// Sorting by name or by distance re-orders the held results without a new search.
//
// Scene groups (ui/MENU_SEARCH_AROUND.ui): 0 the ground shown while the preview shows no
// information, 1 the options (1 title, 2-4 the radii, 5 sort, 6 category choice), 2 the tabs, 3 the
// result rows (row, category icon, direction, destination cell, detail cell), 4 the page buttons,
// 5 the title bar.

#include "base/PlaceRecord.h"
#include "menus/search/AroundListMenu.h"

#include <string>
#include <vector>

class CMenuSearchAround : public AroundListMenu {
public:
    static constexpr const char16_t* kScene = u"MENU_SEARCH_AROUND";
    static constexpr int kMaxTabs = 3;
    static constexpr int kGroundGroup = 0, kOptionGroup = 1, kTabGroup = 2, kRowGroup = 3, kPageGroup = 4,
                         kTitleGroup = 5;
    // Event groups of the scene (the stage's first user value).
    enum : int { EV_FRAME = 0, EV_TAB = 2, EV_OPTION = 3, EV_ROW = 4 };
    static constexpr int EV_PAGE_UP = 10000, EV_PAGE_DOWN = 10001, EV_DESTINATION = 10005, EV_DETAIL = 4;
    static constexpr int EV_PREVIEW = 7;
    static constexpr DWORD kCueDestination = 205;
    // Tab kinds: POI category groups 0-3, the around database, the user points, one POI category.
    enum : int { KIND_AROUND_DB = 4, KIND_USER_POINTS = 5, KIND_POI_CATEGORY = 8, KIND_OTHER = 16 };
    static constexpr int kRestaurantCode = 10000, kLargeRadiusCode = 60500;

    struct AroundTab {
        char16_t szCaption[32];
        int nKind;
        int nCategory;
        int nCount;
        BYTE byFuelType;
    };

    CMenuSearchAround();
    void Enter(LPARAM param) override;
    void Leave() override;
    using AroundListMenu::UpdateView;
    void UpdateView(int full) override;
    int WidgetEvent(int index, int param, int group) override;
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    // The map preview's detail button: the flag only (this menu's own events clear it).
    void SetDetailMode(int on) override { m_bDetailMode = on ? 1 : 0; }
    // The detail page of the place opened from a row's detail mark.
    void DrawDetailInfo() override;
    void OpenDetail(int row);
    // The base's drawing, then the option buttons' texts.
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;

    // Builds the tabs: the single tab of the entry record, or up to three from the profile's
    // around list (the first -1 ends it).
    void BuildTabs(int single) override;
    // The tab a code builds (category: the entry record's POI category for code 8).
    AroundTab MakeTab(int code, int category);
    // The radius in metres of the current tab's code for a radius index.
    int GetRadius(int code, int index) const;
    // Every tab counted, the current one last (the engines then hold its result for paging).
    void StartPreSearch() override;
    // The current tab only.
    void StartSearch() override;
    void SearchTab(int tab, bool pre);
    void SearchPoi(int tab, bool pre);
    void SearchAroundDb(int tab, bool pre);
    void SearchUserPoints(int tab);
    void FillPage(int tab);
    void ShowListPage(int tab, int pageFlag, int redraw) override;
    void ShowTabs(int rebuild) override;
    void ShowCurrentPlace() override;
    void GoToIndex(int index) override;
    // The note on the ground beside an empty tab ("반경 1Km 안에\n주유소가 없습니다."); cleared
    // with false.
    void ShowEmptyNote(bool empty);

    // "[%dm]" below 1000 m, "[%.2fkm]" from 1000 m.
    static std::u16string DistanceText(DWORD metres);
    // The direction from the centre to the place, minus the reference heading, in sectors of 10
    // degrees (0..35).
    int DirectionSector(LONG lon, LONG lat) const;
    // The same from any centre and reference heading (the along-route search's rows).
    static int SectorFrom(LONG centerLon, LONG centerLat, int heading, LONG lon, LONG lat);

    // State (the names of the screen's fields; the shared ones are AroundListMenu's).
    AroundTab m_aTabs[kMaxTabs] = {};
    int m_nRadiusIndex = 0;
    int m_nSortMode = 1; // 1 by name, 0 by distance
    DWORD m_bResort = 0;
    DWORD m_bSmallRadius = 0;
    int m_nFocus = -1;
    // The rows of each tab: the visible page (POI and around database) or every row (user points),
    // with the index of the first visible row.
    std::vector<PlaceRecord> m_aRows[kMaxTabs];
    int m_anTop[kMaxTabs] = {};

protected:
    void ResetEntry() override;
    void ClearRows() override;
};
