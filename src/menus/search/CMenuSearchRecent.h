#pragma once
// CMenuSearchRecent: the recent searches (menu 3, scene "MENU_SEARCH_RECENT"): the places of the
// recent-places file (RecentData.bin, newest first) in four tabs by the kind of their use
// (검색지: searched and any other kind, 목적지 2, 경유지 3, 출발지 1), at most 40 of them, with the
// selected row in the map preview. Rows are checked and deleted, or all entries deleted at once; a
// row's destination cell makes it the goal.
//
// The screen keeps the order in which the user used its places (set as start, waypoint or goal from
// the preview or a row's destination cell, through TouchRecentOrder) and stores those places again
// on leaving, oldest first, so that the place used last is the newest of the file.
//
// Lists 0-3 (the first four panels) hold each tab's entries, every item owning its PlaceRecord;
// list 4 carries the tabs' captions. Scene groups: 0 the ground beside the list while the preview
// is closed, 1 the buttons (2 select all, 3 delete checked, 4 delete all), 2 five rows (row, mark,
// check box, destination cell), 3 the pages, 4 the tabs, 5 the title bar.

#include "base/PlaceRecord.h"
#include "menus/base/MenuBase.h"

#include <array>

class CCtrlList;

class CMenuSearchRecent : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_SEARCH_RECENT";
    static constexpr int kTabs = 4, kRowsPerPage = 5, kMaxLoaded = 40, kMaxUsed = 40;
    static constexpr int G_GROUND = 0, G_BUTTONS = 1, G_ROWS = 2, G_PAGES = 3, G_TABS = 4, G_TITLE = 5;
    static constexpr int kSelectAllObject = 2;
    // Event groups of the scene's user values, and the list events of the rows.
    enum : int { EV_FRAME = 0, EV_BUTTONS = 1, EV_TAB = 2, EV_ROW = 3 };
    static constexpr int EV_PAGE_UP = 10000, EV_PAGE_DOWN = 10001, EV_PAGE_NUMBER = 10002, EV_PAGE_JUMP = 10003,
                         EV_DESTINATION = 10005;
    static constexpr int CELL_CHECK = 9;
    static constexpr DWORD kCueDestination = 205;
    static constexpr DWORD kNoIcon = 100;
    // The mark frame of a place shown by its category (kinds 4-7 show frame kind - 1).
    static constexpr int kCategoryFrame = 7;
    // Preview work for DrawGetvars: open the panel; start from the first row.
    static constexpr BYTE kOpenPreview = 1, kFromFirstRow = 2, kAfterReturn = 4;
    static constexpr const char16_t* kNoResult = u"검색 결과가 없습니다.";
    static constexpr const char16_t* kDeleteChecked = u"선택된 데이터를\n삭제하시겠습니까?";
    static constexpr const char16_t* kNothingChecked = u"선택된 데이터가 없습니다.";
    static constexpr const char16_t* kDeleteAll = u"최근검색 [전체] 리스트를\n삭제하시겠습니까?";

    // An entry of the load order (file order): its tab and its index in the tab's list.
    struct LoadPair {
        int tab;
        int row;
    };
    // An entry of the used order (oldest first): the row index in its tab's list and the tab.
    struct UsedPair {
        int row;
        int tab;
        bool operator==(const UsedPair&) const = default;
    };

    CMenuSearchRecent();
    ~CMenuSearchRecent() override;
    void Release() override { FreeRecentItems(); }
    void Enter(LPARAM param) override;
    void OnReturn(LPARAM result) override;
    void Leave() override;
    void UpdateView() override;
    void CreateWidgets() override;
    int WidgetEvent(int index, int param, int group) override;
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;
    void DrawGetvars() override;
    // The place shown in the preview was used: the selected row of the current tab moves to the
    // newest end of the used order.
    void TouchRecentOrder() override;

    // The tab of an entry kind.
    static int TabOfKind(BYTE kind);
    // The file's entries into the tabs' lists (at most 40), the load order with them.
    void LoadRecent();
    // The rows of the current tab's page.
    void FillRecentRows();
    // The tabs' captions with their counts, the current one marked and its list bound to the rows.
    void ShowRecentTabs();
    void SelectAll();
    void DeleteChecked();
    void DeleteAll();
    // A row of the page (relative to the top): selected, its place in the preview.
    void SelectRow(int row);
    void ToggleCheck(int row);
    void SwitchTab(int tab);
    // The used order's places stored again with RecentAdd, oldest first.
    void WriteBackUsedOrder();
    // Lists 0-3 of the tabs, 4 of the captions (null before the screen made them).
    CCtrlList* TabList(int tab) const;
    const PlaceRecord* ItemPlace(int tab, int index) const;
    void FreeRecentItems();

    DWORD m_nTab = 0;
    DWORD m_nTotal = 0;
    DWORD m_anCount[kTabs] = {};
    DWORD m_abAllChecked[kTabs] = {};
    DWORD m_anChecked[kTabs] = {};
    DWORD m_nSelection = 0;
    PlaceRecord m_Place{};
    BYTE m_byPreview = 0;
    std::array<LoadPair, kMaxLoaded> m_LoadOrder{};
    int m_nLoaded = 0;
    std::array<UsedPair, kMaxUsed> m_UsedOrder{};
    DWORD m_nUsed = 0;
    // The answer of the last question asked (MSGBOX_BTN_*).
    int m_nAnswer = 0;

private:
    bool Ask(const char16_t* question);
    void Notify(const char16_t* text);
    void WriteRow(int row, const PlaceRecord& place, bool checked);
    void FocusSelection();
    // "{MenuSearchRecent} tab %d row %d %s": the selected row and its text.
    void LogSelection() const;
    void ClosePreview();
    void ShowFirstPlace();
    void SetSelectAllButton();
    // The used order without the deleted rows (checked in their lists), the others' rows moved up.
    void ForgetDeletedRows();
    void PageTo(int top);
};
