#pragma once
// CMenuTpegRtm: traffic incidents and news (menu 30) on the scene "MENU_TPEG_RTM". Two pages,
// "유 고" (the incidents the frame holds) and "뉴 스" (its news items), each split into category
// tabs with their counts; the chosen record shows its detail page or, for an incident, the map
// preview centred on it. While the screen is shown the frame's incident-menu and news-menu flags
// are 1, so the frame keeps its arrays (the lists point into them) still.
//
// Scene groups (ui/MENU_TPEG_RTM.ui): 0 the ground under the preview, 1 the list side's ground,
// 2 the tab column, 3-5 the incident page (scroll bar with the place buttons, rows, detail page),
// 6-8 the news page (scroll bar, rows, detail page), 9 the title bar, 10 the empty-tab notice.
// Events arrive as the scene's user values: WidgetEvent(index, param, event group).

#include "base/PlaceRecord.h"
#include "menus/base/MenuBase.h"
#include "modules/TrafficRecords.h"
#include "mug/controls/CCtrlList.h"

#include <vector>

struct MapCoordinateInfo;

class CMenuTpegRtm : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_TPEG_RTM";
    enum : int { PAGE_INCIDENTS = 0, PAGE_NEWS = 1 };
    static constexpr int kRowsPerPage = 6, kTabRows = 5;
    static constexpr int kIncidentDetailRows = 5, kNewsDetailRows = 7;
    static constexpr int kGroundGroup = 0, kBothGroup = 1, kTabGroup = 2, kIncidentScroll = 3, kIncidentRows = 4,
                         kIncidentDetail = 5, kNewsScroll = 6, kNewsRows = 7, kNewsDetail = 8, kTitleGroup = 9,
                         kEmptyGroup = 10;
    // Event groups (the scene's first user value).
    enum : int { EV_FRAME = 0, EV_TAB_LIST = 1, EV_INCIDENT_ROW = 2, EV_PLACE = 3, EV_TAB = 4, EV_NEWS_ROW = 5,
                 EV_DETAIL_PAGE = 6, EV_REDRAW = 7 };
    // lParam of Enter: 1 and 5 open the news page; 4 the ticker's incident, 5 the ticker's news
    // item, 6 the incident chosen on the map are preselected.
    enum : int { ENTER_NEWS = 1, ENTER_TICKER_INCIDENT = 4, ENTER_TICKER_NEWS = 5, ENTER_MAP_INCIDENT = 6 };
    static constexpr const char16_t* kNoPositionText = u"좌표값이 존재하지 않습니다.";
    static constexpr const char16_t* kOutOfRangeText = u"범위를 벗어난\n경위도 좌표입니다.";

    // One record of the page in list order: the tab it is filed under and its number in that tab.
    struct KindEntry {
        DWORD tab;
        DWORD index;
    };

    CMenuTpegRtm();
    void Enter(LPARAM param) override;
    void OnReturn(LPARAM result) override;
    void Leave() override;
    void CreateWidgets() override;
    int WidgetEvent(int index, int param, int group) override;
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;
    void DrawGetvars() override;
    // The map preview's detail button brings the detail page back.
    void SetDetailMode(int on) override { m_bDetailMode = on ? 1 : 0; }
    void DrawDetailInfo() override { DrawDetailPage(); }

    void LoadRtmList();
    void LoadNwsList();
    // The position of the first record filed as number n of the tab; -1 when none.
    int FindKindEntry(int tab, int n) const;
    // The rows of the tab from the list's top; with bind the list is bound to its groups first.
    void DrawIncidentRows(int tab, bool bind);
    void DrawNewsRows(int tab, bool bind);
    void ShowSelection();
    void DrawDetailPage();
    void DrawIncidentDetail();
    void DrawNewsDetail();
    // The tab column of the page, with the current tab marked.
    void FillTabs();
    // The records of the page's tab (its count; for tab 0 every record).
    int TabCount(int tab) const;
    // lon and lat within the map data's bounds, inclusive, compared as unsigned numbers.
    static bool WithinBounds(LONG lon, LONG lat, const MapCoordinateInfo& bounds);

    // State (the names of the screen's fields).
    int m_nPage = PAGE_INCIDENTS;
    int m_nTab = 0;
    int m_nTabTop = 0;
    int m_anIncidentCounts[5] = {};
    int m_anNewsCounts[8] = {};
    int m_nRecordCount = 0;
    std::vector<KindEntry> m_Kinds;
    DWORD m_bDetailMode = 1;
    DWORD m_nFirstDraw = 3;
    RtmRecord m_CurRtm{};
    NwsRecord m_CurNws{};
    PlaceRecord m_Place{};
    CCtrlList m_RtmList{47, 4, nullptr};
    CCtrlList m_NwsList{47, 4, nullptr};
    CCtrlList m_TabList{47, 4, nullptr};
    CCtrlList m_DetailList{47, 4, nullptr};

private:
    CCtrlList& PageList() { return m_nPage == PAGE_NEWS ? m_NwsList : m_RtmList; }
    int RowsGroup() const { return m_nPage == PAGE_NEWS ? kNewsRows : kIncidentRows; }
    int ScrollGroup() const { return m_nPage == PAGE_NEWS ? kNewsScroll : kIncidentScroll; }
    int DetailGroup() const { return m_nPage == PAGE_NEWS ? kNewsDetail : kIncidentDetail; }
    void SetMenuFlags(DWORD on);
    void ShowPageGroups();
    void DrawRows(int tab, bool bind);
    // The page indicator of the page's list at the list's page.
    void MovePageIndicator();
    void OnRow(int index, int param);
    void OnTabList(int index);
    void OnTab(int tab, int top);
    void OnPlace(int index);
    void OnDetailPage(int index);
    void LeaveTo(int event);
    // The rows of the detail list's current page on the detail group.
    void WriteDetailRows();
    void Preselect(LPARAM param);
};
