#pragma once
// CMenuSearchTheme: the theme search (menu 12), begun with its path stack. The levels the user
// walks down (theme categories, a festival or course list, a result list, a place, a detail page)
// are recorded as entries {label, list state}; their labels form the path bar (scene group 13),
// whose press takes the screen back to a level. The region filter (menu 51), opened from the result
// list, pushes its region levels behind a mark through the operations below, and parks and
// restores the screen's filter state (region code, name, RegionRecord) as one unit.

#include "base/RegionRecord.h"
#include "menus/base/MenuBase.h"

class CMenuSearchTheme : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_SEARCH_THEME";
    static constexpr int kPathEntries = 10;
    static constexpr int kLabelUnits = 64;
    static constexpr int kPathBarGroup = 13;
    static constexpr int kRegionNameUnits = 40;

    struct PathStackEntry {
        char16_t szLabel[kLabelUnits];
        DWORD dwState;
    };
    static_assert(sizeof(PathStackEntry) == 132);

    CMenuSearchTheme();

    // A level entered: the entry above the top takes the state and the label (cut to 63
    // characters). A full stack refuses the entry (logged); 1 pushed.
    int PushPath(DWORD state, const char16_t* label);
    // The top entry cleared; the list state becomes the marked entry's (with a mark), else the new
    // top's (0 when the stack is empty). Nothing on an empty stack.
    void PopPath();
    // Clears entries from the top down to the level; its state, or 0 when the stack was empty or
    // the level is not on it (the stack is then empty).
    DWORD PopPathTo(int level);
    // Clears the entries above the mark (every entry without one), then drops the mark.
    void UnwindPathToMark();
    // Back to the nearest list level (state below 3): its state (0 at the root); then parks the
    // filter state.
    DWORD PopToListLevel();
    void SaveFilterState();
    void RestoreFilterState();
    // The labels of entries 1 .. top up to the first empty one, on the path bar scrolled to its end;
    // false (the bar hidden) when entry 1's label is empty.
    bool ShowPathBar();
    // The labels ShowPathBar shows (tests and the bar's drawing).
    int PathBarLabels(const char16_t* labels[kPathEntries]) const;
    // The screen enters in a mode other than 5: the stack emptied and entry 0 pushed.
    void ResetPath(DWORD firstState);

    // The list state of the screen (0, 1, 2, 7, 8, 9, 10).
    DWORD m_dwListState = 0;
    char16_t m_szTitle[kLabelUnits] = {};
    DWORD m_dwRootState = 0;
    PathStackEntry m_aPath[kPathEntries] = {};
    int m_nPathTop = -1;
    int m_nMark = -1;
    int m_nSavedMark = -1;
    int m_nReturnLevel = -1;
    // The filter state.
    DWORD m_dwRegionCode = 0;
    char16_t m_szRegionName[kRegionNameUnits] = {};
    RegionRecord m_Region{};
    DWORD m_dwSavedRegionCode = 0;
    char16_t m_szSavedRegionName[kRegionNameUnits] = {};
    RegionRecord m_SavedRegion{};

private:
    struct FilterStateRef {
        DWORD& code;
        int& mark;
        char16_t* name;
        RegionRecord& record;
    };
    static void MoveFilterState(FilterStateRef from, FilterStateRef to);
    void ClearTop();
};
