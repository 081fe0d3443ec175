#include "mug/controls/CCtrlList.h"

#include <algorithm>

#include "mug/controls/CCtrlButton.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/Window.h"

namespace {
constexpr int kTrackTile = 43;
constexpr int kTrackTileId = 1037;
constexpr int kThumbId = 1039;
// The thumb picture is 22 rows tall: each cap is the whole picture, and the one-pixel body lines
// repeat row 12, between the border rows, so that no read leaves the picture.
constexpr int kThumbCap = 22;
constexpr int kThumbBodyRow = 12;
constexpr COLORREF kKey = 0xFF0099;
constexpr int kPageButtonHeight = 43;

int DrawRes(int id, HDC hdc, int x, int y, int width, int height, int xSrc, int ySrc)
{
    return g_pfnCtrlResBitmap ? g_pfnCtrlResBitmap(id, hdc, x, y, width, height, xSrc, ySrc, kKey) : 0;
}
} // namespace

CCtrlList::CCtrlList(DWORD rowPitch, DWORD gap, const POINT* origin)
    : CCtrlPanel(0), m_nRowPitch(rowPitch), m_nGap(gap)
{
    if (origin)
        m_ptOrigin = *origin;
    m_bHidden = 1;
    m_nFlag = 1;
}

CCtrlList::~CCtrlList() { m_Items.clear(); }

int CCtrlList::OnCtrlDraw(CCtrlBase*, HDC, DWORD) { return 0; }

int CCtrlList::OnCtrlCommand(DWORD, DWORD_PTR, DWORD) { return -1; }

CCtrlButton* CCtrlList::GetPageButton(int which) const
{
    return which == 0 || which == 1 ? dynamic_cast<CCtrlButton*>(GetChild(which)) : nullptr;
}

// ---- Items ----

int CCtrlList::AddItem(const char16_t* text, DWORD_PTR data) { return AddItem2(text, nullptr, data); }

int CCtrlList::AddItem2(const char16_t* text, const char16_t* secondText, DWORD_PTR data)
{
    m_Items.emplace_back(text, secondText, data);
    return static_cast<int>(m_Items.size()) - 1;
}

const CCtrlListItem* CCtrlList::GetItem(int index) const
{
    return index >= 0 && index < static_cast<int>(m_Items.size()) ? &m_Items[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

int CCtrlList::GetItemText(int index, char16_t* out, std::size_t cap)
{
    const CCtrlListItem* item = GetItem(index);
    if (!item || !out || cap == 0)
        return 0;
    u16cpy(out, cap, item->text.c_str());
    return 1;
}

DWORD_PTR CCtrlList::GetItemData(int index)
{
    const CCtrlListItem* item = GetItem(index);
    return item ? item->data : static_cast<DWORD_PTR>(-1);
}

int CCtrlList::GetItemTexts(int index, const char16_t** text, const char16_t** secondText)
{
    const CCtrlListItem* item = GetItem(index);
    if (!item)
        return 0;
    if (text)
        *text = item->text.c_str();
    if (secondText)
        *secondText = item->secondText.c_str();
    return 1;
}

void CCtrlList::RemoveItem(int index)
{
    if (GetItem(index))
        m_Items.erase(m_Items.begin() + index);
}

void CCtrlList::RemoveLastItem()
{
    if (!m_Items.empty())
        m_Items.pop_back();
}

void CCtrlList::ResetContent()
{
    ResetContentKeepingRoom();
    m_Items.shrink_to_fit();
}

void CCtrlList::ResetContentKeepingRoom()
{
    m_nTopIndex = 0;
    m_Items.clear();
    m_nSelRow = -1;
    m_nSelPage = -1;
    m_nPageIndex = 0;
}

int CCtrlList::GetCurSel()
{
    if (m_nSelRow == -1 || m_nSelPage == -1)
        return -1;
    return m_nSelRow + m_nSelPage * static_cast<int>(m_nRowsPerPage);
}

int CCtrlList::SetCurSel(int index)
{
    if (index == -1) {
        m_nSelRow = m_nSelPage = -1;
        return 0;
    }
    if (index < 0 || index >= GetItemCount())
        return 0;
    const int rows = static_cast<int>(m_nRowsPerPage);
    m_nSelPage = rows ? index / rows : 0;
    m_nSelRow = rows ? index % rows : index;
    return 1;
}

void CCtrlList::SetItemMark(int index, DWORD mark)
{
    if (GetItem(index))
        m_Items[static_cast<std::size_t>(index)].mark = mark;
}

DWORD CCtrlList::GetItemMark(int index)
{
    const CCtrlListItem* item = GetItem(index);
    return item ? item->mark : 0;
}

void CCtrlList::SetItemCheck(int index, DWORD check)
{
    if (GetItem(index))
        m_Items[static_cast<std::size_t>(index)].check = check;
}

DWORD CCtrlList::GetItemCheck(int index)
{
    const CCtrlListItem* item = GetItem(index);
    return item ? item->check : 0;
}

DWORD CCtrlList::IsItemEnabled(int index)
{
    const CCtrlListItem* item = GetItem(index);
    return item && item->disabled == 0 ? 1 : 0;
}

// ---- Paging ----

void CCtrlList::SetPagingCount(int count)
{
    if (count == -1) {
        m_nPagingCount = -1;
        m_nTopIndex = 0;
        m_nPageCount = 0;
        return;
    }
    m_nPagingCount = count > 0 ? count : 1;
    // Without rows a list is one page.
    m_nPageCount = m_nRowsPerPage ? static_cast<DWORD>(m_nPagingCount - 1) / m_nRowsPerPage + 1 : 1;
    m_nPageNumber = 1;
    m_nTopIndex = 0;
}

int CCtrlList::PageDown()
{
    const int rows = static_cast<int>(m_nRowsPerPage);
    if (rows == 0 || rows > m_nPagingCount || static_cast<int>(m_nTopIndex) >= m_nPagingCount - rows)
        return -1;
    m_nTopIndex += m_nRowsPerPage;
    ++m_nPageNumber;
    return static_cast<int>(m_nTopIndex);
}

int CCtrlList::PageUp()
{
    if (m_nRowsPerPage == 0 || m_nTopIndex < m_nRowsPerPage)
        return -1;
    m_nTopIndex -= m_nRowsPerPage;
    --m_nPageNumber;
    return static_cast<int>(m_nTopIndex);
}

int CCtrlList::SetTopIndex(int index)
{
    if (index < 0 || index > m_nPagingCount)
        return -1;
    m_nTopIndex = static_cast<DWORD>(index);
    m_nPageIndex = m_nRowsPerPage ? m_nTopIndex / m_nRowsPerPage : 0;
    m_nPageNumber = m_nPageIndex + 1;
    return 1;
}

void CCtrlList::SetPage(int pageIndex, BOOL redraw)
{
    m_nPageIndex = static_cast<DWORD>(std::max(pageIndex, 0));
    m_nPageNumber = m_nPageIndex + 1;
    m_nTopIndex = m_nRowsPerPage * m_nPageIndex;
    if (redraw)
        RedrawToScreen();
}

void CCtrlList::ResetPosition()
{
    m_nSelRow = m_nSelPage = -1;
    m_nPageNumber = 1;
    m_nPageIndex = 0;
    m_nTopIndex = 0;
}

void CCtrlList::NextPageByItems()
{
    const int n = GetItemCount();
    const int rows = static_cast<int>(m_nRowsPerPage);
    if (rows == 0)
        return;
    const int pages = n > 0 ? (n - 1) / rows + 1 : 0;
    if (static_cast<int>(m_nPageIndex) + 1 >= pages)
        return;
    ++m_nPageIndex;
    m_nTopIndex += m_nRowsPerPage;
    const int left = n - static_cast<int>(m_nPageIndex) * rows;
    if (m_nSelRow != -1 && m_nSelRow >= left)
        m_nSelRow = left - 1;
}

void CCtrlList::GoToPage(int page, BOOL silent)
{
    if (m_nPagingCount == -1) {
        const int current = static_cast<int>(m_nPageIndex) + 1;
        if (page > current) {
            NextPageByItems();
        } else if (page < current && m_nPageIndex > 0) {
            --m_nPageIndex;
            m_nTopIndex = m_nTopIndex >= m_nRowsPerPage ? m_nTopIndex - m_nRowsPerPage : 0;
        }
        m_nPageNumber = m_nPageIndex + 1;
    } else {
        const int p = std::max(page, 1);
        m_nPageNumber = static_cast<DWORD>(p);
        m_nPageIndex = static_cast<DWORD>(p - 1);
        m_nTopIndex = static_cast<DWORD>(p - 1) * m_nRowsPerPage;
    }
    if (!silent) {
        if (m_pListener)
            m_pListener->OnCtrlCommand(CTRL_CMD_GO_TO_PAGE, m_nTopIndex, m_nCookie);
        RedrawToScreen();
    }
}

// ---- Clicks of the children ----

int CCtrlList::OnCellClick(CCtrlBase* control, DWORD cookie)
{
    if (!control)
        return 0;
    const DWORD id = control->GetId();
    const int rows = static_cast<int>(m_nRowsPerPage);
    const int n = GetItemCount();
    if (id >= 2) {
        const int row = m_nCellColumns ? static_cast<int>((id - 2) / m_nCellColumns) : 0;
        m_nClickedColumn = static_cast<int>(cookie);
        const int left = n - static_cast<int>(m_nPageIndex) * rows;
        if (row >= left)
            return 0;
        m_nSelRow = row;
        m_nSelPage = static_cast<int>(m_nPageIndex);
        if (m_pListener) {
            const int index = static_cast<int>(m_nPageIndex) * rows + row;
            m_pListener->OnCtrlCommand(static_cast<DWORD>(index), GetItemData(index), m_nCookie);
        }
        return 1;
    }
    auto* button = dynamic_cast<CCtrlButton*>(control);
    RECT hit = {};
    if (button)
        button->GetHitRect(&hit);
    if (id == 1) {
        const bool follows = rows > 0 && (static_cast<int>(m_nPageIndex) + 1) * rows < n;
        if (follows) {
            m_nTopIndex += m_nRowsPerPage;
            ++m_nPageNumber;
            ++m_nPageIndex;
            const int left = n - static_cast<int>(m_nPageIndex) * rows;
            if (m_nSelRow != -1 && m_nSelRow >= left)
                m_nSelRow = left - 1;
        }
        if (m_bEnlargeDownOnce && button) {
            hit.top -= (hit.bottom - hit.top) / 2;
            button->SetHitRect(&hit);
            m_bEnlargeDownOnce = 0;
        }
        if (m_pListener)
            m_pListener->OnCtrlCommand(CTRL_CMD_PAGE_DOWN, follows ? 1 : 0, m_nCookie);
        return 1;
    }
    const bool changed = m_nPageIndex > 0;
    if (changed) {
        m_nTopIndex = m_nTopIndex >= m_nRowsPerPage ? m_nTopIndex - m_nRowsPerPage : 0;
        --m_nPageNumber;
        --m_nPageIndex;
    }
    if (m_bEnlargeUpOnce && button) {
        hit.bottom += (hit.bottom - hit.top) / 2;
        button->SetHitRect(&hit);
        m_bEnlargeUpOnce = 0;
    }
    if (m_pListener)
        m_pListener->OnCtrlCommand(CTRL_CMD_PAGE_UP, changed ? 1 : 0, m_nCookie);
    return 1;
}

// ---- Drawing ----

void CCtrlList::Draw(HDC hdc)
{
    if (m_bHidden)
        return;
    if (m_nRowsPerPage == 0) {
        DrawRes(kTrackTileId, hdc, m_rcTrack.left, m_rcTrack.top, kTrackTile, kTrackTile, 0, 0);
        CCtrlPanel::Draw(hdc);
        return;
    }
    for (int i = 0; i <= m_nTrackTiles; ++i)
        DrawRes(kTrackTileId, hdc, m_rcTrack.left, m_rcTrack.top - 22 + i * kTrackTile, kTrackTile, kTrackTile, 0, 0);
    const int trackHeight = m_rcTrack.bottom - m_rcTrack.top;
    const int pages = PagesOnTrack();
    if (pages > 1) {
        int position, length;
        if (m_nPagingCount != -1) {
            // A list bound to the stage measures by the stage's track; on its own it measures by
            // the length one page takes on its own track, and the thumb is one such step long.
            const double step = PageStep(pages);
            position = m_dPageScale != 0 ? static_cast<int>((m_nPageNumber - 1) * step / m_dPageScale) : 0;
            length = m_nThumbLength ? m_nThumbLength : std::max(static_cast<int>(step), 4);
        } else {
            int step = trackHeight / pages;
            if (step < 4)
                step = (trackHeight - 4) / pages;
            length = step < 4 ? 4 : step;
            position = static_cast<int>(m_nPageIndex) * step;
        }
        int top = m_rcTrack.top + std::max(position, 0);
        int bottom = top + length;
        if (bottom > m_rcTrack.bottom) {
            bottom = m_rcTrack.bottom;
            top = std::max<int>(m_rcTrack.top, bottom - length);
        }
        if (static_cast<int>(m_nPageIndex) + 1 >= pages)
            bottom = m_rcTrack.bottom;
        const int left = m_rcTrack.left + 3;
        const int width = m_rcTrack.right - 3 - left;
        DrawRes(kThumbId, hdc, left, top - kThumbCap, width, kThumbCap, 0, 0);
        DrawRes(kThumbId, hdc, left, bottom, width, kThumbCap, 0, 0);
        m_nThumbLines = 0;
        for (int y = top + 1; y < bottom; ++y, ++m_nThumbLines)
            DrawRes(kThumbId, hdc, left, y, width, 1, 0, kThumbBodyRow);
        m_rcThumb = RECT{left, top, left + width, bottom};
    }
    CCtrlPanel::Draw(hdc);
}

void CCtrlList::RedrawToScreen()
{
    // The list draws itself onto its window when it is shown; the stage draws bound lists.
    if (!m_bHidden)
        Redraw();
}

int CCtrlList::PagesOnTrack() const
{
    if (m_nRowsPerPage == 0)
        return 0;
    if (m_nPagingCount != -1)
        return static_cast<int>(m_nPageCount);
    const int items = static_cast<int>(m_Items.size());
    return items > 0 ? (items - 1) / static_cast<int>(m_nRowsPerPage) + 1 : 0;
}

double CCtrlList::PageStep(int pages) const
{
    if (m_dTrackLength > 0)
        return m_dTrackLength;
    return pages > 0 ? static_cast<double>(m_rcTrack.bottom - m_rcTrack.top) / pages : 0;
}

int CCtrlList::PageAtTrackY(int y) const
{
    const double step = PageStep(PagesOnTrack());
    int page = 1;
    if (step > 0) {
        const double at = (static_cast<double>(y - m_rcTrack.top) / step + 1.0) * m_dPageScale;
        page = std::min(static_cast<int>(at), static_cast<int>(m_nPageCount));
    }
    return std::max(page, 1);
}

// ---- Pointer ----

int CCtrlList::OnLButtonDown(const POINT* pt)
{
    if (m_bHidden || !m_bEnabled || !pt)
        return -1;
    const int child = CCtrlPanel::OnLButtonDown(pt);
    if (child != -1)
        return child;
    if (m_nPagingCount == -1 || !PtInRect(&m_rcTrack, *pt))
        return -1;
    m_bTrackPressed = 1;
    if (m_bThumbDrag && m_nPageCount >= 5 && pt->y >= m_rcThumb.top && pt->y < m_rcThumb.bottom) {
        m_ptDragStart = *pt;
        m_nDragProgress = 0;
        m_nDragLast = -1;
        m_bDragging = 1;
    }
    return 0;
}

int CCtrlList::OnLButtonUp(const POINT* pt)
{
    if (m_bDragging) {
        // The thumb was let go: the list moves to the page under it (held inside the track).
        m_bDragging = 0;
        m_bTrackPressed = 0;
        if (pt) {
            const int y = std::clamp<int>(pt->y, m_rcTrack.top, std::max(m_rcTrack.top, m_rcTrack.bottom - 1));
            const int page = PageAtTrackY(y);
            if (page != static_cast<int>(m_nPageNumber)) {
                GoToPage(page, 0);
                return 0;
            }
        }
        RedrawToScreen();
        return 0;
    }
    const int child = CCtrlPanel::OnLButtonUp(pt);
    if (child != -1)
        return child;
    if (m_bTrackPressed && pt && PtInRect(&m_rcTrack, *pt)) {
        m_bTrackPressed = 0;
        GoToPage(PageAtTrackY(pt->y), 0);
        return 0;
    }
    m_bTrackPressed = 0;
    if (!(m_bEnlargeUpOnce && m_bEnlargeDownOnce) && m_hWnd)
        InvalidateRect(m_hWnd, nullptr, 0);
    return -1;
}

// ---- Cells ----

void CCtrlList::ClearCellHighlights()
{
    for (int i = 2; i < m_nChildCount; ++i)
        m_pChildren[i]->ModifyState(CTRL_STATE_IMAGE3, 0);
}

void CCtrlList::AnimateRows(int mode)
{
    if (m_nChildCount <= 2)
        return;
    HDC screen = GetDC(m_hWnd);
    HDC scratch = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmapUncleared(800, 480); // filled whole below
    HGDIOBJ old = SelectObject(scratch, bitmap);
    RECT all = {0, 0, 800, 480};
    HBRUSH key = CreateSolidBrush(kKey);
    FillRect(scratch, &all, key);
    DeleteObject(key);
    auto frame = [&](CCtrlBase* cell) {
        RECT rc;
        cell->GetRect(&rc);
        const int l = rc.left, t = rc.top, b = rc.bottom, w = rc.right - rc.left, h = rc.bottom - rc.top;
        OnCtrlDraw(cell, scratch, cell->GetCookie());
        if (mode == 2) {
            TransparentImage(screen, l, t + 10, w, h - 10, screen, l, t, w, h - 10, kKey);
            TransparentImage(screen, l, t, w, 10, scratch, l, b - 10, w, 10, kKey);
            Sleep(20);
            TransparentImage(screen, l, t + 20, w, h - 20, screen, l, t, w, h - 20, kKey);
            TransparentImage(screen, l, t, w, 20, scratch, l, b - 20, w, 20, kKey);
            Sleep(20);
        } else {
            TransparentImage(screen, l, t, w, 20, screen, l, b - 20, w, 20, kKey);
            TransparentImage(screen, l, t + 20, w, h - 20, scratch, l, t, w, h - 20, kKey);
            Sleep(20);
            TransparentImage(screen, l, t, w, 10, screen, l, b - 10, w, 10, kKey);
            TransparentImage(screen, l, t + 10, w, h - 10, scratch, l, t, w, h - 10, kKey);
            Sleep(20);
        }
        TransparentImage(screen, l, t, w, h, scratch, l, t, w, h, kKey);
        Sleep(20);
    };
    if (mode == 2)
        for (int i = 2; i < m_nChildCount; ++i)
            frame(m_pChildren[i]);
    else if (mode == 3)
        for (int i = m_nChildCount - 1; i >= 2; --i)
            frame(m_pChildren[i]);
    SelectObject(scratch, old);
    DeleteObject(bitmap);
    DeleteDC(scratch);
    ReleaseDC(m_hWnd, screen);
}

void CCtrlList::ResetPageButtons()
{
    if (CCtrlButton* up = GetPageButton(0)) {
        up->SetRect(&m_rcPageUp);
        up->SetHitRect(&m_rcPageUp);
    }
    if (CCtrlButton* down = GetPageButton(1)) {
        down->SetRect(&m_rcPageDown);
        down->SetHitRect(&m_rcPageDown);
    }
    m_bEnlargeUpOnce = m_bEnlargeDownOnce = 1;
}

void CCtrlList::Create(int x0, int y, int x, int rows, int columns, DWORD mode)
{
    DeleteChildren();
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    m_nCellColumns = static_cast<DWORD>(columns + 1);
    SetMode(mode);
    m_nRowsPerPage = static_cast<DWORD>(rows);
    const int pitch = static_cast<int>(m_nRowPitch), gap = static_cast<int>(m_nGap);
    const int bottom = pitch * rows - gap + y;
    m_rcPageUp = RECT{x, y, x, y + kPageButtonHeight};
    m_rcPageDown = RECT{x, bottom - kPageButtonHeight, x, bottom};
    auto add = [this](CCtrlButton* b, DWORD cookie) {
        b->SetListener(this, cookie);
        if (!AddChild(b))
            delete b;
    };
    add(new CCtrlButton(0, &m_rcPageUp, nullptr, CTRL_STYLE_OWNERDRAW), 0);
    add(new CCtrlButton(1, &m_rcPageDown, nullptr, CTRL_STYLE_OWNERDRAW), 1);
    // The track is as wide as its tile picture, at the page buttons' x.
    m_rcTrack = RECT{x, y + 65, x + kTrackTile, bottom - 65};
    m_nTrackTiles = (m_rcTrack.bottom - m_rcTrack.top + 44) / kTrackTile;
    m_nRowLeft = x0;
    m_nRowTop = y;
    m_nRowRight = x0;
    DWORD id = 2;
    int top = y;
    for (int r = 0; r < rows; ++r) {
        int left = x0;
        for (int c = 0; c <= columns; ++c) {
            const int width = 0; // columns have no width of their own
            RECT rc = {left, top, left + width, c == 0 ? top + pitch - gap : y + kPageButtonHeight};
            add(new CCtrlButton(id++, &rc, nullptr, CTRL_STYLE_OWNERDRAW), static_cast<DWORD>(c));
            m_nRowBottom = rc.bottom;
            left += width + gap;
        }
        top += pitch - 1;
    }
    m_bEnlargeUpOnce = m_bEnlargeDownOnce = 1;
    m_nThumbOffset = 0;
    m_nPageCount = 0;
}
