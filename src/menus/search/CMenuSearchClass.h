#pragma once
// CMenuSearchClass: the category search (menu 7, "업종검색", scene "MENU_SEARCH_CLASS"). The user
// walks the engine's category tree (top buttons, sub-categories, detail categories) or picks a
// category from the index by initial consonant, then narrows the area (province, city or district,
// town, or "전체" for the whole of the parent); the places are listed by CMenuSearchClassResult
// (menu 8), which shares the scene and keeps this screen's breadcrumb above its rows. Entered with
// parameter 7 it chooses one of the user's around-search categories: the category chosen is added
// to that list and the screen goes back.
//
// Levels: 0 top buttons, 1 sub-categories, 2 detail categories (or the name index), 3 provinces,
// 4 cities and districts, 5 towns, 6 area complete, 7 results shown. The code of a level is the data
// of the item chosen to reach it (3 the category, 4-6 the 8-digit area codes: a province item
// carries its upper code x 1000, a district the same, a town upper x 1000 + lower / 100).
//
// Scene groups (ui/MENU_SEARCH_CLASS.ui): 0 the preview ground of the results, 1 the top page,
// 2 the tree's ground, 3/4 the two-text rows and their pages, 5 the initial consonants, 6/7 the
// one-line rows and their pages, 8 the provinces, 9-11 the results (CMenuSearchClassResult),
// 12 the breadcrumb, 13 the title bar.

#include "menus/base/MenuBase.h"

#include <string>
#include <vector>

class CMenuSearchClass : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_SEARCH_CLASS";
    static constexpr int kTopButtons = 8, kRowsPerPage = 12, kCrumbs = 8, kCrumbSlots = 6, kProvinces = 17;
    static constexpr int kNameUnits = 64;
    static constexpr LPARAM kAroundChoice = 7;
    enum : int {
        G_GROUND = 0, G_TOPS = 1, G_TREE = 2, G_ROWS = 3, G_PAGES = 4, G_INITIALS = 5, G_LINES = 6,
        G_LINE_PAGES = 7, G_PROVINCES = 8, G_RESULT_SIDE = 9, G_RESULTS = 10, G_RESULT_PAGES = 11,
        G_CRUMBS = 12, G_TITLE = 13
    };
    enum : int {
        EV_FRAME = 0, EV_INDEX = 1, EV_TOP = 2, EV_CRUMB = 3, EV_ROW = 4, EV_INITIAL = 5, EV_LINE = 6,
        EV_RESULTS = 7, EV_PROVINCE = 10
    };
    static constexpr int EV_PAGE_UP = 10000, EV_PAGE_DOWN = 10001, EV_PAGE_NUMBER = 10002;
    enum : int { LV_TOP = 0, LV_SUB = 1, LV_DETAIL = 2, LV_PROVINCE = 3, LV_DISTRICT = 4, LV_TOWN = 5,
                 LV_AREA = 6, LV_RESULTS = 7 };
    static constexpr const char16_t* kWhole = u"전체";
    static constexpr const char16_t* kAlreadyRegistered = u"이미 등록된 업종입니다.";

    CMenuSearchClass();
    void Enter(LPARAM parameter) override;
    void OnReturn(LPARAM parameter) override;
    void Leave() override;
    void UpdateView() override;
    int WidgetEvent(int index, int param, int group) override;
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;

    // ---- What the result screen reads and calls ----
    DWORD ChosenCategory() const { return m_adwCode[LV_PROVINCE]; }
    // By the level of the top breadcrumb entry: 4 the province, 5 the district, 6 the town, else 0.
    DWORD AreaCode() const;
    void PushCrumb(int level, const char16_t* name);
    // Kinds 0 and 2: the breadcrumb and the initial consonants; 1, 3 and 4: the breadcrumb only.
    void RefreshCrumbs(int kind);
    DWORD m_bReturnJump = 0; // set by the result screen: jump to a breadcrumb entry on return

    // ---- Steps (public for the tests) ----
    void LoadTopCategories();
    void FillLevelList();
    void ShowLevelRows();
    void ShowInitials();
    void FillCrumbList();
    void PopCrumb();
    void GoToCrumb(int index);
    void ChooseTop(int button);
    void ChooseItem(int row);
    void Back();
    void TurnPage(int top);
    void ShowResults();
    // "1,200,000" of 1200000, wrapped as "(%s)".
    static std::u16string CountText(DWORD count);

    struct Crumb {
        char16_t szName[kNameUnits];
        int level;
    };
    struct TopEntry {
        char16_t szName[128];
        DWORD dwCode;
    };
    struct Item {
        DWORD dwData;
        std::u16string name;
        std::u16string count; // the place count of a tree row
    };

    int m_nLevel = LV_TOP;
    int m_nMode = 0; // 0 tree, 1 name index
    DWORD m_bAround = 0;
    DWORD m_adwCode[7] = {};
    DWORD m_adwFilter[7] = {};
    DWORD m_dwLastData = 0xFFFFFFFF;
    char16_t m_szChosen[kNameUnits] = {};
    Crumb m_Crumbs[kCrumbs] = {};
    int m_nDepth = -1;
    TopEntry m_Tops[kTopButtons] = {};
    int m_nIndexCount = 0;
    DWORD m_bListRefreshed = 0;
    // The current level's list (the name index: its shown page only) and its top index.
    std::vector<Item> m_Items;
    int m_nTop = 0;
    int m_nItemCount = 0;
    // The provinces of level 3 by button.
    std::vector<Item> m_Provinces;
    // Levels 4 and 5: the address cursor stands in the area chosen above. A province or district
    // the address data holds no lower level of is not entered; its level lists "전체" alone.
    bool m_bAreaEntered = true;

private:
    void SetTitle();
    bool OnLines() const { return !(m_nLevel == LV_SUB || (m_nLevel == LV_DETAIL && m_nMode == 0)); }
    void FillProvinces();
    void FillAreaLevel();
    // The address cursor down to the current level's area (from the root).
    void DescendAddress();
    // The address cursor into the child area of that number; false (logged) when it holds none.
    bool EnterArea(DWORD number);
};
