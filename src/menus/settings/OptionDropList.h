#pragma once
// OptionDropList: a drop-down list of an option scene. The list group holds the open rows
// (objects 0 .. rows-1, user values code, row, 0) and the closed box (object `rows`, values code,
// 10000, 0); its scroll group pages the open list (codes 4 and 5, 6 and 7 a page number). Closed,
// the box shows the selected row; open, the rows show one page of the entries.

#include "mug/controls/CCtrlList.h"

#include <string>
#include <vector>

class OptionDropList {
public:
    static constexpr int kToggle = 10000;
    static constexpr int kPageUp = 4;
    static constexpr int kPageDown = 5;
    static constexpr int kGoToPage = 6;
    static constexpr int kGoToPage2 = 7;

    explicit OptionDropList(int rowsPerPage);
    // The stage's group forgets the list.
    ~OptionDropList();
    OptionDropList(const OptionDropList&) = delete;
    OptionDropList& operator=(const OptionDropList&) = delete;

    // Binds the list to its group and scroll group of the scene; the list stays closed.
    void Bind(const char16_t* scene, int group, int scrollGroup);
    // New entries with the selected one (-1 none); the box shows it, the list closes.
    void SetRows(const std::vector<std::u16string>& rows, int selected);
    void Open();
    void Close();
    bool IsOpen() const { return m_bOpen; }
    // Page of the open list; false (nothing changes) when there is no such page.
    bool PageUp();
    bool PageDown();
    bool GoToPage(int page);
    // The entry shown on a row of the open page; -1 when the row shows none.
    int EntryAtRow(int row) const;
    // Selects an entry and closes the list.
    void Select(int entry);
    int Selected() const { return m_nSelected; }
    int Count() const { return static_cast<int>(m_Rows.size()); }
    const std::u16string& Text(int entry) const;
    int TopIndex() const { return static_cast<int>(m_List.GetTopIndex()); }
    int Group() const { return m_nGroup; }
    CCtrlList& List() { return m_List; }

private:
    void ShowRows();
    void ShowClosed();

    CCtrlList m_List;
    std::u16string m_Scene;
    int m_nGroup = -1;
    int m_nScrollGroup = -1;
    int m_nRows;
    std::vector<std::u16string> m_Rows;
    int m_nSelected = -1;
    bool m_bOpen = false;
};
