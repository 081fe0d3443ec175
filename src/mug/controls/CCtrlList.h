#pragma once
// CCtrlList: a panel that holds the items of a list (texts, data, check and mark words) and the
// paging state of a page of rows, with two page buttons, a grid of row cells and a scroll track
// with a thumb. The stage binds it to a list group and a scroll-bar group and draws the list
// itself; then the control stays hidden and only its items and paging fields work.

#include <vector>

#include "mug/controls/CCtrlListItem.h"
#include "mug/controls/CCtrlPanel.h"

class CCtrlButton;

// Commands the list sends to its listener (id, argument, cookie).
constexpr DWORD CTRL_CMD_PAGE_UP = 10000;
constexpr DWORD CTRL_CMD_PAGE_DOWN = 10001;
constexpr DWORD CTRL_CMD_GO_TO_PAGE = 10002;

class CCtrlList : public CCtrlPanel {
public:
    CCtrlList(DWORD rowPitch, DWORD gap, const POINT* origin);
    ~CCtrlList() override;

    // The list draws no cells through its listener.
    int OnCtrlDraw(CCtrlBase* control, HDC hdc, DWORD cookie) override;
    // Clicks of the page buttons and row cells.
    int OnCtrlClick(CCtrlBase* control, DWORD cookie) override { return OnCellClick(control, cookie); }
    int OnCtrlCommand(DWORD id, DWORD_PTR argument, DWORD cookie) override;
    virtual int OnCellClick(CCtrlBase* control, DWORD cookie);

    void Draw(HDC hdc) override;
    int OnLButtonDown(const POINT* pt) override;
    int OnLButtonUp(const POINT* pt) override;
    virtual int OnKeyDown(UINT key) { return key == 37 || key == 39 ? 1 : -1; }

    // ---- Items ----
    // The data is pointer-sized: a record's address is kept whole.
    virtual int AddItem(const char16_t* text, DWORD_PTR data);
    // Copies the text into out (cap units, terminated); 0 outside the items.
    virtual int GetItemText(int index, char16_t* out, std::size_t cap);
    // The item's data; all ones outside the items.
    virtual DWORD_PTR GetItemData(int index);
    virtual int GetItemCount() { return static_cast<int>(m_Items.size()); }
    virtual void RemoveItem(int index);
    virtual void ResetContent();
    virtual int GetCurSel();
    virtual int SetCurSel(int index);
    virtual int GetItemTexts(int index, const char16_t** text, const char16_t** secondText);
    virtual int AddItem2(const char16_t* text, const char16_t* secondText, DWORD_PTR data);
    virtual void RemoveLastItem();
    // For a long list filled again and again: room for count items at once, and emptying the list
    // as ResetContent does while keeping that room for the next filling.
    void ReserveItems(std::size_t count) { m_Items.reserve(count); }
    void ResetContentKeepingRoom();
    virtual void FreeItems() { m_Items.clear(); }
    virtual void SetClickedColumn(int column) { m_nClickedColumn = column; }
    virtual int GetClickedColumn() { return m_nClickedColumn; }
    virtual void RedrawToScreen();
    virtual void ResetPosition();
    virtual void GoToPage(int page, BOOL silent);
    virtual void ModifyListStyle(DWORD mask, DWORD bits) { m_nListStyle = (m_nListStyle & ~mask) | bits; }
    virtual DWORD GetListStyle() { return m_nListStyle; }
    virtual void SetMode(DWORD mode) { m_nMode = mode; }
    virtual void ClearCellHighlights();
    virtual void AnimateRows(int mode);
    virtual void ResetPageButtons();
    virtual void EnableThumbDrag() { m_bThumbDrag = 1; }
    void Create(int x0, int y, int x, int rows, int columns, DWORD mode);

    // Item words; an index outside the items reads 0 and writes nothing.
    void SetItemMark(int index, DWORD mark);
    DWORD GetItemMark(int index);
    void SetItemCheck(int index, DWORD check);
    DWORD GetItemCheck(int index);
    DWORD IsItemEnabled(int index);
    const CCtrlListItem* GetItem(int index) const;

    // ---- Paging ----
    void SetPagingCount(int count);
    int PageUp();
    int PageDown();
    int SetTopIndex(int index);
    void SetPage(int pageIndex, BOOL redraw);
    void LineUp() { --m_nTopIndex; }
    void LineDown() { ++m_nTopIndex; }
    void SetRowsPerPage(DWORD rows) { m_nRowsPerPage = rows; }

    DWORD GetRowsPerPage() const { return m_nRowsPerPage; }
    DWORD GetPageIndex() const { return m_nPageIndex; }
    DWORD GetPageNumber() const { return m_nPageNumber; }
    DWORD GetTopIndex() const { return m_nTopIndex; }
    int GetPagingCount() const { return m_nPagingCount; }
    DWORD GetPageCount() const { return m_nPageCount; }
    int GetSelRow() const { return m_nSelRow; }
    int GetSelPage() const { return m_nSelPage; }
    const RECT& GetTrackRect() const { return m_rcTrack; }
    CCtrlButton* GetPageButton(int which) const;

    // ---- Binding to the stage's list and scroll groups ----
    BYTE m_nThumbObject = 0;
    BYTE m_nScrollGroup = 0;
    BYTE m_nListGroup = 0;
    BYTE m_nThumbLength = 0;
    double m_dTrackLength = 0;
    DWORD m_nThumbOffset = 0;
    RECT m_rcThumbHome = {};
    DWORD m_nOrientation = 0;
    // The stage's cursor: the current item of drop-down and line lists.
    int m_nCursor = 0;

private:
    void NextPageByItems();
    // Pages the track stands for (0 without rows), the length one page takes on the track, and
    // the page (from 1) at a y of the track.
    int PagesOnTrack() const;
    double PageStep(int pages) const;
    int PageAtTrackY(int y) const;

    RECT m_rcTrack = {};
    int m_nRowLeft = 0, m_nRowTop = 0, m_nRowRight = 0, m_nRowBottom = 0;
    int m_nTrackTiles = 0;
    DWORD m_nRowsPerPage = 0;
    DWORD m_nPageIndex = 0;
    int m_nSelRow = -1;
    int m_nSelPage = -1;
    DWORD m_nCellColumns = 0;
    DWORD m_nRowPitch = 0;
    DWORD m_nGap = 0;
    POINT m_ptOrigin = {};
    std::vector<CCtrlListItem> m_Items;
    DWORD m_nPageNumber = 0;
    DWORD m_nTopIndex = 0;
    int m_nPagingCount = -1;
    DWORD m_nPageCount = 0;
    double m_dPageScale = 1.0;
    DWORD m_bTrackPressed = 0;
    DWORD m_nListStyle = 0;
    int m_nClickedColumn = -1;
    DWORD m_nMode = 0;
    RECT m_rcPageUp = {}, m_rcPageDown = {};
    DWORD m_bEnlargeUpOnce = 0, m_bEnlargeDownOnce = 0;
    POINT m_ptDragStart = {};
    RECT m_rcThumb = {};
    DWORD m_nDragProgress = 0;
    int m_nDragLast = -1;
    DWORD m_nThumbLines = 0;
    DWORD m_bThumbDrag = 0;
    DWORD m_bDragging = 0;
};
