#pragma once
// AroundListMenu: what the search around a point (menu 4) and the search along the route (menu 11)
// do alike as screens: entering with an entry record, coming back from the category choice, the
// detail page or another menu, leaving, the title bar's buttons, choosing a tab, paging, and going
// back from the detail page to the list. Each screen keeps its own tabs and rows and answers the
// hooks below (its tabs, searches, page, tab column, shown place and view).

#include "base/PlaceRecord.h"
#include "menus/base/MenuBase.h"
#include "menus/search/AroundDetailPage.h"
#include "menus/search/UnityKeyword.h"
#include "mug/MugListRow.h"
#include "mug/controls/CCtrlList.h"

#include <vector>

class AroundListMenu : public MenuBase {
public:
    static constexpr int kRowsPerPage = 5;
    // The preview's flags: opened on the next DrawGetvars, the first row of the page shown next.
    static constexpr BYTE kPreviewOpen = 1, kPreviewFirstRow = 2, kPreviewKept = 4;

    // The searches ended and the rows let go of (at shut-down).
    void Release() override;
    void OnReturn(LPARAM result) override;
    void UpdateView() override { UpdateView(1); }
    virtual void UpdateView(int full) = 0;
    // The ground shown, the preview opened when asked, the current place shown.
    void DrawGetvars() override;

    // The screen's tabs, searches, page and shown place.
    virtual void BuildTabs(int single) = 0;
    virtual void StartPreSearch() = 0;
    virtual void StartSearch() = 0;
    virtual void ShowListPage(int tab, int pageFlag, int redraw) = 0;
    virtual void ShowTabs(int rebuild) = 0;
    virtual void ShowCurrentPlace() = 0;
    virtual void GoToIndex(int index) = 0;
    void BackToList();

    // State (the names of the screens' fields).
    int m_nTabCount = 0;
    int m_nCurTab = 0;
    int m_nView = 0; // 0 list, 1 detail page, 2 away in the category choice
    int m_nEntryMode = 0;
    DWORD m_bSingle = 0;
    const AroundKeywordRequest* m_pRequest = nullptr;
    LONG m_lCenterLon = 0, m_lCenterLat = 0;
    short m_nHeading = 0;
    BYTE m_nPreviewFlags = kPreviewOpen | kPreviewFirstRow;
    DWORD m_bDetailMode = 0;
    // Packed records held on a boundary of their texts' units: their texts are handed on as strings.
    alignas(4) PlaceRecord m_Place{};
    alignas(4) PlaceRecord m_Destination{};
    AroundDetailPage m_Detail;
    // The rows of the page shown, bound to the rows and the pages (their page text object 5).
    CCtrlList m_List{47, 4, nullptr};
    static constexpr int kPageThumb = 4, kPageText = 5;

protected:
    AroundListMenu(int menuId, const char16_t* scene, const char16_t* title, int titleGroup, int groundGroup,
                   int rowGroup, int pageGroup);

    // Entering: the menu's own state reset (ResetEntry), the entry record read, the tabs built and
    // searched, the first page, the tab column and the preview shown.
    void EnterList(LPARAM param);
    virtual void ResetEntry() = 0;
    // Leaving: the rows, the searches, pictures and user data of mask let go of.
    void LeaveList(DWORD closeMask);
    // The screen's rows of every tab let go of.
    virtual void ClearRows() = 0;
    // The title bar's buttons (back, map, main menu, search hub); back from the detail page is
    // back to the list, else Back().
    void FrameEvent(int index);
    virtual void Back();
    // A tab chosen: searched, its first page and the preview of its first row shown.
    void ChooseTab(int tab);
    // The page buttons and the thumb of the rows: true when it was one of them.
    bool PageEvent(int index, int param);
    // The map preview's detail mode stays on while this tab is current (and, for the first tab,
    // when the tabs are built again).
    virtual bool KeepsDetailMode(int tab) const
    {
        (void)tab;
        return false;
    }
    // Back on the detail page from another menu: anything the view leaves to draw.
    virtual void ShowDetailAgain() {}

    // A page of rows: bound with the names of its rows (count in all, from top) and the focused
    // place's row marked; then, once the rows are written, the rows from `written` on cleared and
    // the page shown (page text, buttons, thumb), drawn when asked.
    void BeginListPage(int count, int top, const std::vector<const char16_t*>& names, int focus);
    void EndListPage(int written, int redraw);
    // The description of a row of places: two image columns, the place's category icon (noIcon
    // without one) and the direction sector.
    MugListRowDesc PlaceRowDesc(const PlaceRecord& place, int noIcon, int sector) const;

    const char16_t* m_pszTitle;
    int m_nGroundGroup, m_nRowGroup, m_nPageGroup;
};
