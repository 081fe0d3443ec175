#pragma once
// CMenuRouteSummary: the route information screen (menu 23, scene "MENU_ROUTE_SUMMARY"): the
// summary of the selected route (departure, distance, time, toll, roads, interchanges), the list
// of its sections as the route-guidance engine describes them, with the legs between waypoints
// folded and unfolded and the minor roads on demand, the sections ticked to be avoided (the menus
// close and the main window searches around them), and the popup of travel times by departure
// time (CMenuRouteSummaryDepartures.cpp). A tapped section is shown in the map preview.
//
// Scene groups: 0 the ground under the preview's information, 1 the summary and the buttons, 2 the
// five section rows, 3 their scroll bar, 4 the title bar, 5 the departure-time table.
//
// Events arrive as the scene's user values: WidgetEvent(index, param, code).

#include "base/PlaceRecord.h"
#include "menus/base/MenuBase.h"
#include "modules/IRouteGuide.h"

#include <string>
#include <vector>

class CMenuRouteSummary : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_ROUTE_SUMMARY";
    static constexpr int kGroundGroup = 0, kSummaryGroup = 1, kListGroup = 2, kScrollGroup = 3, kTitleGroup = 4,
                         kDepartureGroup = 5;
    static constexpr int kRowsPerPage = 5;
    static constexpr int kLegs = 6;
    static constexpr int kDepartures = 5;
    // Event codes of the scene.
    enum : int { CODE_FRAME = 0, CODE_LIST = 1, CODE_DEPARTURES = 2, CODE_CLOSE = 3, CODE_SLICE = 4, CODE_BUTTON = 5 };
    // Row cells: the avoid box and the fold button (folded, open).
    enum : int { CELL_SELECT = 0, CELL_AVOID = 9, CELL_FOLDED = 12, CELL_OPEN = 13 };
    static constexpr const char16_t* kNothingTickedText = u"하나 이상의 지점을\n체크하시기 바랍니다.";
    static constexpr LPARAM kActAvoidSections = 108;

    // One listed section: its texts and the place the preview shows (name = first text, address
    // text = second, +212 the section index, +220 its kind, +224 the waypoint number of kind 9).
    struct SectionItem {
        std::u16string first, second;
        PlaceRecord place{};
        int section = 0;
        int kind = 0;
        int waypoint = 0;
    };

    CMenuRouteSummary();
    void Release() override;
    void Enter(LPARAM param) override;
    void OnReturn(LPARAM param) override;
    void Leave() override;
    void UpdateView() override;
    int WidgetEvent(int index, int param, int code) override;
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;

    void LayoutByTrafficMode();
    void FillSummary();
    // Takes the records from the engine once per entry, then lists those the fold flags and
    // show-all let through.
    void BuildSectionList(bool showAll);
    void FillSectionRows(bool bind);
    // Row-button state: bit 4 from each item's avoid mark, bit 16 when the item is disabled.
    void UpdateRowButtons();
    // The ticked sections (over all records) go to the main window, which searches around them.
    void AvoidSections();
    // Shows (1) or hides (0) the departure-time table; nothing in traffic mode 99.
    void ShowDepartureTable(int show);
    // Fold flag of the leg a kind-1 (leg 0) or kind-9 (waypoint n: leg n + 1) item opens; -1 for
    // other kinds.
    static int FoldIndex(int kind, int waypoint);
    // Whether record k is listed under the fold flags, the leg boundaries and show-all.
    bool IsListed(int k) const;
    // The two texts of a record by its kind.
    static void SectionTexts(const RouteSectionRecord& r, std::u16string& first, std::u16string& second);
    // "%d분", "%d시간" or "%d시간%02d분" of minutes into out (units, always terminated; empty for 0).
    static void TravelText(DWORD minutes, char16_t* out, std::size_t units);
    // The departure table's base: g_RP's traffic time, else the GPS local time, in seconds.
    static std::int64_t DepartureBase();

    // ---- State ----
    DWORD m_bDepartureSet = 0;
    DWORD m_bTrafficModeFlag = 0;
    DWORD m_nSlice = 900;
    DWORD m_bRecompute = 1;
    char16_t m_szDepart[kDepartures][6] = {};
    char16_t m_szTravel[kDepartures][10] = {};
    char16_t m_szArrive[kDepartures][6] = {};
    DWORD m_adwTravel[kDepartures] = {};
    DWORD m_bShowAll = 0;
    int m_nAvoidCount = 0;
    BYTE m_abFold[kLegs] = {};
    int m_anLegEnds[kLegs] = {-1, -1, -1, -1, -1, -1};
    BYTE m_nLegCount = 0;
    int m_nSelected = 0;
    DWORD m_bFirstBuild = 1;
    bool m_bRecordsTaken = false;
    std::vector<RouteSectionRecord> m_Records;
    std::vector<SectionItem> m_Items;
    int m_nTop = 0;

private:
    void ClearSections();
    void Post(int command, LPARAM lParam);
    void OnRow(int row, int cell);
    void OnPage(int index, int param);
    void ComputeDepartures();
    void SetDepartureRow(int k);
    void PreviewItem(int item);
};
