#pragma once
// CMenuFilterGenre: the business-category filter of the unified results (menu 52, scene
// "MENU_FILTER_GENRE"). Entered with the results' GenreFilterRecord of the current tab, it lets
// the user choose a top category (eight buttons), a sub-category and a detail category (lists of
// twelve rows a page) from the search engine's category tables, and returns the finished record
// with CMD_MENU_BACK; clearing returns a zeroed record, backing out of the top level returns 0.
//
// Scene groups: 0 the top-category page (1 the heading, 2-9 the top buttons, 10 clear), 1 the
// list side (1 clear), 2 the list rows (two columns of six), 3 its page buttons (1 previous, 2
// next, 3 track, 4 thumb), 4 the breadcrumb (six places), 5 the title bar.

#include "menus/base/MenuBase.h"
#include "mug/controls/CCtrlList.h"
#include "menus/search/SearchFilterRecords.h"

#include <string>
#include <vector>

class CMenuFilterGenre : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_FILTER_GENRE";
    static constexpr int kTopButtons = 8, kRowsPerPage = 12, kPathEntries = 4, kCrumbs = 6;
    static constexpr int kTopGroup = 0, kListSideGroup = 1, kListGroup = 2, kScrollGroup = 3, kCrumbGroup = 4,
                         kTitleGroup = 5;
    static constexpr int kFirstTopButton = 2, kClearButton = 10;
    enum : int { EV_FRAME = 0, EV_TOP = 1, EV_CLEAR = 2, EV_ROW = 3, EV_CRUMB = 4 };
    static constexpr int EV_PAGE_UP = 10000, EV_PAGE_DOWN = 10001, EV_PAGE_NUMBER = 10002;
    // The category a fresh filter starts from.
    static constexpr DWORD kPresetCode = 10000;
    static constexpr const char16_t* kPresetName = u"식사";
    static constexpr int kNameUnits = 40;

    CMenuFilterGenre();
    void Enter(LPARAM record) override;
    void UpdateView() override;
    int WidgetEvent(int index, int param, int group) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;

    // The top-category buttons from the engine's top records (all but the last; at most eight).
    void LoadTopCategories();
    // The current level's list read again (level 0: the top categories) and its page written.
    void FillGenreList();
    // The visible page of the current level's list onto the rows.
    void FillGenreRows();
    // Back to a level: the path popped to it, the view, the breadcrumb and its list.
    void GoToGenreLevel(int level);
    void ShowGenrePath();
    void ChooseTop(int button);
    void ChooseRow(int row);
    void ClearFilter();
    void BackLevel();
    // A page event of the rows (previous, next, a page by number): the page shown, when there is one.
    void TurnPage(int index, int param);

    struct PathEntry {
        char16_t szName[64];
        int level;
    };
    struct TopEntry {
        char16_t szName[128];
        DWORD dwCode;
    };
    struct Item {
        DWORD dwCode;
        std::u16string name;
    };
    // Level 0 top categories, 1 sub-categories, 2 detail categories; kept between entries.
    int m_nLevel = 0;
    GenreFilterRecord m_Record{};
    PathEntry m_Path[kPathEntries] = {};
    int m_nPathDepth = -1;
    TopEntry m_Tops[kTopButtons] = {};
    // The lists of levels 1 and 2 and their top indexes.
    std::vector<Item> m_Items[2];
    int m_anTop[2] = {};
    // The list of the current level and its top index.
    std::vector<Item>& Items() { return m_Items[m_nLevel == 2 ? 1 : 0]; }
    int& Top() { return m_anTop[m_nLevel == 2 ? 1 : 0]; }
    // The rows of the current level as the stage pages them, bound to the rows and their pages.
    CCtrlList m_List{47, 4, nullptr};

private:
    void PushPath(int level, const char16_t* name);
    void PopPathTo(int level);
    // The result posted to the screen that entered the filter.
    void PostResult(bool withRecord);
};
