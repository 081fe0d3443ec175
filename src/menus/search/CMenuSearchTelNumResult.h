#pragma once
// CMenuSearchTelNumResult: the places whose number matches the digits typed on the telephone
// search (menu 10), on that screen's scene "MENU_SEARCH_TELNUM". The search was run by the entry
// screen, whose pointer comes with CMD_MENU_ENTER; this screen walks the engine's telephone cursor
// six rows a page, previews the tapped row and sets a row's place as the destination. The sort
// button orders the result by name or by number; back leaves the engine ordered by name while the
// entry screen keeps its order value.
//
// The list control (the first panel) holds the page's telephone records, owned by the screen and
// freed with FreeListItems<TelRecord> before every refill and when the screen is left.

#include "base/PlaceRecord.h"
#include "base/SearchRows.h"
#include "menus/base/MenuBase.h"

#include <cstddef>

class CMenuSearchTelNum;

class CMenuSearchTelNumResult : public MenuBase {
public:
    static constexpr int kRowsPerPage = 6;
    static constexpr int EV_FRAME = 0, EV_ROW = 1, EV_SORT = 6, EV_KEYPAD = 7;
    static constexpr int EV_PAGE_UP = 10000, EV_PAGE_DOWN = 10001, EV_PAGE_NUMBER = 10002, EV_DESTINATION = 10005;
    // Objects of the results' head: the typed number, the sort button.
    static constexpr int O_TYPED = 1, O_SORT = 2;
    static constexpr DWORD kCueDestination = 205;
    static constexpr BYTE kRecentKindTel = 5;
    static constexpr DWORD kRecentMask = 0x20;
    // Pending preview work: open the panel, hand it the selected row's place, show its information.
    static constexpr BYTE kOpenPreview = 1, kSelectedPlace = 2, kShowInfo = 4; // as PREVIEW_*
    static constexpr int kRowTextUnits = 64, kDistanceTextUnits = 50;

    CMenuSearchTelNumResult();
    ~CMenuSearchTelNumResult() override;
    void Release() override { FreeListItems<TelRecord>(); }
    void Enter(LPARAM entry) override;
    void OnReturn(LPARAM result) override;
    void Leave() override;
    void UpdateView() override;
    void CreateWidgets() override;
    int WidgetEvent(int index, int param, int group) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;
    void DrawGetvars() override;

    // The rows of the page from the engine's cursor (already on the page's first row).
    void FillTelRows();
    // A page from its first row: the new top index, -1 (nothing changes) outside the result.
    int GoToTop(int top);
    // The row of the page selected: its place in the preview, its number remembered.
    void SelectTelRow(int row);
    void ToggleSort();
    CCtrlList* List() const;
    const TelRecord* RowRecord(int row) const;

    // A row's two texts: "02) 123-0045 : name" (no area code before a number of an unknown
    // province) and "[999m] address" / "[1.00km] address".
    static void RowTexts(const TelRecord& record, const char16_t* areaCode, const char16_t* address, char16_t* first,
                         std::size_t firstUnits, char16_t* second, std::size_t secondUnits);
    // The place of a row as the preview shows it (recent-entry kind 5, the number after the area
    // code) and as it becomes the goal.
    static PlaceRecord PreviewPlace(const TelRecord& record, const char16_t* areaCode);
    static PlaceRecord GoalPlace(const TelRecord& record, const char16_t* areaCode);

    CMenuSearchTelNum* m_pEntry = nullptr;
    DWORD m_nSelect = 0;
    WORD m_wExchange = 0, m_wLine = 0;
    char16_t m_szAreaCode[5] = {};
    PlaceRecord m_Place{}; // the selected row's place in the preview
    PlaceRecord m_Goal{};  // the record CMD_SET_DESTINATION hands over
    BYTE m_bResort = 0;
    BYTE m_byPreview = 0;
    DWORD m_dwReady = 0, m_dwPreviewShown = 0;

private:
    void ShowTelPreview();
    void MarkFocus();
    int Count() const;
    void WriteSortCaption();
};
