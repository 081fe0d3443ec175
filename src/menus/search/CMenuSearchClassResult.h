#pragma once
// CMenuSearchClassResult: the places of the category search (menu 8) on the category screen's
// scene "MENU_SEARCH_CLASS", whose breadcrumb stays above the rows. It searches the chosen
// category in the chosen area (PoiSearchCategoryInArea), lists the result six rows a page by
// cursor seeks, previews the tapped row in the map-preview panel and sets a row's place as the
// destination. Without a place it says so and goes back by itself.
//
// The list control (the first panel) holds the page's PlaceRecords, owned by the screen and freed
// with FreeListItems<PlaceRecord> whenever the page changes or the screen is left.

#include "base/PlaceRecord.h"
#include "menus/base/MenuBase.h"

class CMenuSearchClass;

class CMenuSearchClassResult : public MenuBase {
public:
    static constexpr int kRowsPerPage = 6;
    static constexpr DWORD kNoIcon = 100;
    static constexpr DWORD kCueDestination = 205;
    static constexpr int EV_FRAME = 0, EV_CRUMB = 3, EV_ROW = 8;
    static constexpr int EV_PAGE_UP = 10000, EV_PAGE_DOWN = 10001, EV_PAGE_NUMBER = 10002, EV_DESTINATION = 10005;
    static constexpr const char16_t* kNoResult = u"검색 결과가 없습니다.";
    // Pending preview work: open the panel, hand it row 0's place, show the place's information.
    static constexpr BYTE kOpenPreview = 1, kFirstPlace = 2, kShowInfo = 4; // as PREVIEW_*

    CMenuSearchClassResult();
    ~CMenuSearchClassResult() override;
    void Release() override { FreeListItems<PlaceRecord>(); }
    void Enter(LPARAM source) override;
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

    // The page from the list's top index: rows read from the engine's cursor (already there).
    void FillResultPage();
    // A page from its first row: -1 (nothing) outside the result.
    int GoToTop(int top);
    CCtrlList* List() const;
    const PlaceRecord* RowPlace(int row) const;

    CMenuSearchClass* m_pSource = nullptr;
    DWORD m_nCount = 0;
    PlaceRecord m_Place{};
    DWORD m_nFocus = 0;
    BYTE m_byPending = 0;
    DWORD m_dwDeferred = 0, m_dwDone = 0;

private:
    void DoPendingWork();
    void WriteRow(int row, const PlaceRecord& place);
    void MarkFocus();
};
