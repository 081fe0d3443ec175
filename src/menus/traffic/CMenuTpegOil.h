#pragma once
// CMenuTpegOil: the fuel prices (menu 28) on the scene "MENU_TPEG_OIL": the stations around the
// car within 3, 5 or 10 km, one tab per fuel (gasoline, diesel, LPG) with its count, sorted by
// distance or by the tab's price, of every brand or of one chosen in the brand popup. A touched
// station goes to the map preview; the detail page under it shows the station's phone, services
// and five prices and drives there or shows it on the map.
//
// Scene groups (ui/MENU_TPEG_OIL.ui): 0 the ground beside the list, 1 the options (1 the brand's
// name, 2 sort, 3 brands, 4-6 the radii), 2 the fuel tabs, 3 the rows (row, brand icon,
// destination cell), 4 the pages, 5 the detail page, 6 the title bar, 7-9 the brand popup (frame,
// rows, pages). Events arrive as the scene's user values (see the .ui file).

#include "base/PlaceRecord.h"
#include "base/SearchRows.h"
#include "menus/base/MenuBase.h"
#include "menus/traffic/OilStations.h"
#include "mug/controls/CCtrlList.h"

#include <string>

class CMenuTpegOil : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_TPEG_OIL";
    static constexpr int kRowsPerPage = 5;
    static constexpr int kGroundGroup = 0, kOptionGroup = 1, kTabGroup = 2, kRowGroup = 3, kPageGroup = 4,
                         kDetailGroup = 5, kTitleGroup = 6, kPopupGroup = 7, kBrandRowGroup = 8, kBrandPageGroup = 9;
    // Event groups of the scene (the stage's first user value).
    enum : int { EV_FRAME = 0, EV_FUEL_TAB = 1, EV_OPTION = 3, EV_ROW = 4, EV_BRAND = 5, EV_POPUP_CLOSE = 6, EV_DETAIL = 7 };
    enum : int { OPT_SORT = 3, OPT_BRANDS = 4 };
    static constexpr int EV_PAGE_UP = 10000, EV_PAGE_DOWN = 10001, EV_PAGE_AT = 10002, EV_DESTINATION = 10005;
    // The current tab while the brand popup is open.
    static constexpr int kBrandTab = 3;
    static constexpr DWORD kCueDestination = 205;
    static constexpr DWORD kUserData = 0x4020; // the fuel prices and the recent places
    // Preview flags: open the preview on the next DrawGetvars, select the first station; done.
    enum : BYTE { PREVIEW_OPEN = 1, PREVIEW_FIRST = 2, PREVIEW_DONE = 2 };

    CMenuTpegOil();
    ~CMenuTpegOil() override { UnbindLists(); }
    void Release() override;
    void Enter(LPARAM param) override;
    void OnReturn(LPARAM result) override;
    void Leave() override;
    void UpdateView() override;
    int WidgetEvent(int index, int param, int group) override;
    void DrawGetvars() override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;
    // The map preview's detail button while this screen is current.
    void SetDetailMode(int on) override { m_bDetailMode = on ? 1 : 0; }
    void DrawDetailInfo() override { DrawStationDetail(); }

    // Searches the stations of the brand around the search position within the radius, fills
    // the tabs and sorts them by the sort order; with show the view and buttons first.
    void LoadStations(bool show);
    // The rows of the tab's page; with counts the other tabs' rows cleared and the tab captions
    // with their counts. The log line names the page's stations and prices.
    void FillOilRows(int tab, bool withCounts);
    void FillBrandRows();
    void ShowTabs();
    void RefreshSelection();
    void DrawStationDetail();
    void SetSortButton();
    void SetRadiusButtons();

    // State (the names of the screen's fields).
    OilStations m_Stations;
    int m_nTab = 0;
    int m_nSavedTab = 0;
    int m_anTop[OilStations::kTabs] = {};
    int m_nRadius = 0;  // index of OilStations::kRadius
    int m_nSort = 0;    // 0 by distance, 1 by price
    int m_nBrand = 0;   // index of the brand table
    int m_nBrandTop = 0;
    char16_t m_szBrand[20] = {};
    DWORD m_bDetailMode = 0;
    int m_nSelected = 0; // absolute index of the touched station in the current tab
    BYTE m_byPreviewFlags = 0;
    LONG m_lSearchLon = 0, m_lSearchLat = 0;
    OilStationRecord m_Touched{};
    PlaceRecord m_Place{};
    // The rows of the page shown and the brands, bound to their groups so that the stage can mark
    // the focused row (row pitch 47, gap 4).
    CCtrlList m_RowList{47, 4, nullptr};
    CCtrlList m_BrandList{47, 4, nullptr};
    // List 4: the fuel tabs' captions with their counts, its cursor on the current tab.
    CCtrlList m_TabList{47, 4, nullptr};

private:
    void FreeRows();
    // Binds the two lists to their groups; Unbind takes them off again.
    void BindLists();
    void UnbindLists();
    // The station's name, position, brand and phone into the place.
    void PlaceFromStation(const OilStationRecord& station);
    // The station of a row on the page becomes the selection and the place; null without one.
    const OilStationRecord* SelectRow(int row);
    void TouchStation(int row);
    void DriveToRow(int row);
    // Moves the tab's page to the top index; false when it does not move.
    bool MoveTop(int top);
    void CloseBrandPopup();
    void RecordRecent(const PlaceRecord& place);
    void ChooseBrand(int brand);
};
