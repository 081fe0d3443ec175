#pragma once
// CMenuSearchTheme: the theme search (menu 12), begun with its path stack. The levels the user
// walks down (theme categories, a festival or course list, a result list, a place, a detail page)
// are recorded as entries {label, list state}; their labels form the path bar (scene group 13),
// whose press takes the screen back to a level. The region filter (menu 51), opened from the result
// list, pushes its region levels behind a mark through the operations below, and parks and
// restores the screen's filter state (region code, name, RegionRecord) as one unit.

#include "base/PlaceRecord.h"
#include "base/RegionRecord.h"
#include "base/SearchRecords.h"
#include "base/ThemeRecords.h"
#include "menus/base/MenuBase.h"
#include "mug/controls/CCtrlList.h"
#include "platform/Clock.h"
#include "platform/Gdi.h"

#include <string>
#include <vector>


class CMenuSearchTheme : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_SEARCH_THEME";
    static constexpr int kPathEntries = 10;
    static constexpr int kLabelUnits = 64;
    static constexpr int kPathBarGroup = 13, kPathBarObjects = 4, kPathLayoutGroup = 18;
    // The path bar's scroll buttons: towards its start, towards its end (their events 10001, 10000).
    static constexpr int kPathToStart = 4, kPathToEnd = 5;
    static constexpr int kRegionNameUnits = 40;

    struct PathStackEntry {
        char16_t szLabel[kLabelUnits];
        DWORD dwState;
    };
    static_assert(sizeof(PathStackEntry) == 132);

    CMenuSearchTheme();
    ~CMenuSearchTheme() override;

    // ---- The screen (CMenuSearchThemeLevels.cpp) ----
    // Search kinds of the theme list.
    static constexpr DWORD kKindSharedThemes = 990000, kKindDriverCourses = 60200, kKindCourseTheme = 60100,
                           kKindRestaurants = 40000, kKindFestivals = 10200;
    // List states.
    enum : int { ST_CATEGORIES = 0, ST_FESTIVALS = 1, ST_COURSES = 2, ST_RESULTS = 7, ST_DETAIL = 8, ST_PLACES = 9,
                 ST_PLACE_DETAIL = 10 };
    // Entry modes (Enter's low word).
    enum : int { MODE_NORMAL = 0, MODE_AROUND = 1, MODE_MAP_PLACE = 5, MODE_RESTAURANTS = 6 };
    static constexpr int kCategoryRows = 6, kResultRows = 5, kPlaceRows = 5, kPopupRows = 6;
    static constexpr int kMaxFiles = 30;

    void Release() override;
    void Enter(LPARAM param) override;
    void OnReturn(LPARAM result) override;
    void Leave() override;
    void UpdateView() override;
    int WidgetEvent(int index, int param, int kind) override;
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;
    void CloseUserData(DWORD mask) override;
    void ResetLevel();

    // What the map screen asks (IMenuScreen).
    const PlaceRecord* GetCoursePlaces() override;
    void ShowItemDetail(int row) override;
    const char16_t* GetSelectedItemName() override;
    bool IsCourseDetailShown() override { return m_dwListState == ST_PLACES && m_dwDetailKind == 11; }
    void StartDriveCourse() override;
    void SetMapShown(int on) override { m_bMapShown = on ? 1 : 0; }
    // The sub-category popup (open, 449-608 x 122-390) covers the point.
    bool HitTestInfoPanel(int x, int y) override;

    // Levels and searches.
    int LoadThemeLevel(DWORD code, bool push);
    int RunSearch(bool detail);
    void SetSubCategory(int index);
    void LoadCategoryList(bool keepLabel);
    void ChooseSubCategory(int index);
    // The sub-category popup (groups 15-17) shown and answering alone, or closed with the chosen
    // label on the sub-category button.
    void ShowCategoryPopup(bool on);
    void GoToPathLevel(int level);
    void SortResults(bool refill);
    void FillResultRows();
    void FillThemeRows();
    void FillPlaceRows();
    void RefillRows();
    void GoBack();
    void ChooseCategoryRow(int row);
    void ChooseResultRow(int object, int cell);
    void TurnPage(int how, int page);
    void FreeCurrentList();

    // ---- Theme and driver-course files (CMenuSearchThemeFiles.cpp) ----
    // A listed file: its name (with extension), date text and creation time.
    struct ThemeFile {
        std::u16string name;
        std::u16string date;
        FILETIME created{};
    };
    static int CompareThemeFileNames(const char16_t* a, const char16_t* b);
    // The name a file is listed under: the extension after the last '.' (at position 1 or later)
    // cut off.
    static std::u16string DisplayedFileName(const std::u16string& file);
    // "[%d년 %d월 %d일 생성]" of the UTC date of the time.
    static std::u16string FileDateText(const FILETIME& time);
    int ListThemeFiles();
    void FillFileRows();
    bool OpenThemeFile(int row);
    bool OpenSelectedFile();
    void FillThemeItemList(const char16_t* title, const char16_t* subtitle);
    void FillThemeItemRows();
    void ClearDetailRecord();
    std::u16string ThemeFilePath(const std::u16string& name) const;

    // ---- Details, places and hand-off (CMenuSearchThemeDetail.cpp) ----
    // What a row's detail fetch found: no row, a plain point (nothing asked of the engine), or the
    // place's information (or the theme detail) read.
    enum FetchResult { FETCH_NONE = -1, FETCH_PLAIN = 0, FETCH_DONE = 1 };
    FetchResult FetchRowDetail(int row);
    void PreviewRow(int row);
    // The row's detail read now and shown later, when the screen has been drawn (DrawGetvars):
    // on the preview (flags 10 for a plain point, 18 for a fetched place) ...
    void PrepareRowPreview(int row);
    // ... or in the information panel at once, the preview only taking the place (flags 2); a plain
    // point goes to the preview (10). -1: the panel for the place already fetched.
    void PrepareRowDetail(int row);
    // The remembered row (focus row in state 7, focus detail row in state 9) fetched again after a
    // return from the map: shown in the panel, or prepared for the preview.
    void ShowCurrentDetail();
    void PrepareCurrentDetail();
    // No row to show: the place information and theme detail cleared, the panel and the preview
    // closed over the ground.
    void ClearRowDetail();
    // Runs the deferred preview steps (PF_* bits below).
    void ApplyPreviewFlags();
    // The screen has been drawn: the deferred steps run once ("applied").
    void DrawGetvars() override;
    // The steps run at once after a back or a search, whatever DrawGetvars did before.
    void ApplyOnActivate();
    // Focus of the current list (group 8 in state 7, 10 in state 9; none in state 0): -1 none, 0
    // the first row (the remembered rows reset), other values the remembered row when it lies on
    // the page shown, else none.
    void SetFocusListItem(int n);
    // The menu's focus group follows the list shown: the result rows' group in state 7, the places'
    // in state 9, none elsewhere.
    void UpdateFocusGroup();
    // Back from the map (the map-shown flag set): the detail page again in states 8 and 10 and mode
    // 5, else the list's view with its path bar, the preview steps to run again.
    void ReturnToDetail();
    // Back from the places of a result by the list header's back cell (event group 7).
    void CloseLevelItem();
    // OnReturn's two other cases: a region chosen in the region filter, a place shown on the map.
    void ReturnWithRegion(const RegionRecord& region);
    void ReturnFromMap();
    // After a sort or a sub-category: row 0 focused, in the panel when it is shown, else previewed.
    void ShowFirstRow();
    // The index in the current list's rows of the remembered row (-1 when not held).
    int RememberedIndex() const;
    int SelectedIndex() const { return m_dwListState == ST_PLACES ? m_nSelectedPlace : m_nSelected; }
    void ShowDetail();
    // The places' header (scene group 11): back cell 2, title 3, icon 4, subtitle 5.
    static constexpr int kHeadBack = 2, kHeadTitle = 3, kHeadIcon = 4, kHeadSubtitle = 5;
    void ShowDetailHeader();
    void WireDetailPage();
    void ShowInfoPanel(const char16_t* title, const char16_t* badge, const char16_t* second, const char16_t* third,
                       const char16_t* text);
    void HideInfoPanel();
    void TurnInfoPage(int delta);
    void UpdateInfoPageButtons();
    void LoadPhotos();
    void ShowLargePhoto(int k);
    void FreePhotos();
    int LoadItemPlaces(DWORD resultIndex, int kind, const PlaceRecord& result);
    void SetButtonState(int n);
    void RouteToSelected(int from);
    void ShowSelectedOnMap(int from);
    std::u16string BadgeText() const;
    bool IsFileKind() const { return m_dwSearchKind == kKindSharedThemes || m_dwSearchKind == kKindDriverCourses; }
    bool IsCourseKind() const { return m_dwSearchKind == kKindCourseTheme || m_dwSearchKind == kKindDriverCourses; }
    // The list of the state: 2 (results and files), 3 (places and file items), else 0.
    std::vector<PlaceRecord>* CurrentRows();
    int CurrentTop() const;
    const PlaceRecord* SelectedRow();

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
    // The bar's places from its first shown label, its two scroll buttons enabled where it can move.
    void DrawPathBar();
    // One label towards the bar's end (+1) or its start (-1); nothing at either end.
    void ScrollPathBar(int delta);
    // A press on place n of the bar selects level n + the first shown label's index among the
    // bar's labels, the level in which that label was chosen: a theme level is gone back to; with
    // region levels behind the mark, a theme level below them parks the filter state, the mark's
    // level or a region level opens the region filter at it. The bar's own presses (not those of
    // the common control's copy) also name the menu "검색,테마검색" when no mark is set.
    void PressPathLevel(int place, bool ownBar);
    // The region filter entered at a level at or above the mark: the filter state parked whole (a
    // return without a choice restores it), the stack popped to the level, the record cut below the
    // level's region level, and menu 51 entered over this screen with the result list as its list (a
    // deeper level, places or a detail page, closed: the filter gives back the results).
    void OpenRegionFilterAt(int level);
    // The results header's region button: the filter at the deepest chosen region level.
    void OpenRegionFilter();
    // The labels ShowPathBar shows (tests and the bar's drawing).
    int PathBarLabels(const char16_t* labels[kPathEntries]) const;
    // The path bar's layout for a searched code: three places beside the sub-category button
    // (restaurants, festivals: the rectangles of layout objects 0 and 1), else four (objects 2, 3).
    void LayoutPathBar(DWORD code);
    // The screen enters in a mode other than 5: the stack emptied and entry 0 pushed.
    void ResetPath(DWORD firstState);

    // The list state of the screen (0, 1, 2, 7, 8, 9, 10).
    DWORD m_dwListState = 0;
    char16_t m_szTitle[kLabelUnits] = {};
    DWORD m_dwRootState = 0;
    PathStackEntry m_aPath[kPathEntries] = {};
    int m_nPathTop = -1;
    int m_nPathPlaces = 4; // places on the path bar
    int m_nPathFirst = 0;  // index among the bar's labels of the label on its first place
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

    // The screen's state.
    DWORD m_dwMode = 0;
    DWORD m_dwParam = 0;
    DWORD m_bBackReload = 0;
    DWORD m_dwResultCount = 0;
    DWORD m_dwSearchKind = 0;
    DWORD m_adwLevelParam[11] = {};
    ThemeListRecord m_aFeatured[3] = {};
    // List 1 (theme categories and sub-lists): names and codes; its top row.
    std::vector<ThemeListRecord> m_aCategories;
    int m_nCategoryTop = 0;
    // List 2 (results of the page shown; all files), list 3 (places or the file items' page).
    std::vector<PlaceRecord> m_aResults;
    std::vector<PlaceRecord> m_aPlaces;
    std::vector<ThemeFile> m_aFiles;
    int m_nResultTop = 0, m_nPlaceTop = 0;
    int m_nSelected = -1, m_nSelectedPlace = -1;
    int m_nFocusRow = -1, m_nFocusDetailRow = 0;
    BYTE m_bySortOrder = 1, m_bySortEnabled = 1;
    DWORD m_bPopupOpen = 0;
    int m_nSubCategory = 0, m_nPopupTop = 0;
    char16_t m_szSubLabel[30] = {};
    DWORD m_dwFestivalMonth = 0;
    DWORD m_dwThemeCode = kKindRestaurants;
    DWORD m_bRestaurants = 0, m_bMode5 = 0, m_bMapShown = 0, m_bDetailShown = 0, m_bAudio = 0;
    DWORD m_dwDetailSource = 0;
    DWORD m_dwCategorySearched = 0;
    DWORD m_bFromFilter = 0;
    LONG m_lMapLon = 0, m_lMapLat = 0;
    PlaceRecord m_SelectedPlace{};
    PlaceRecord m_MapPlace{};
    PlaceRecord m_LevelItem{};
    PlaceInfoRecord m_PlaceInfo{};
    ThemeDetailRecord m_ThemeDetail{};
    DWORD m_adwPhotoSize[4] = {}, m_adwPhotoOffset[4] = {};
    DWORD m_dwPhotoIndex = 0;
    std::vector<HBITMAP> m_aPhotos;
    char16_t m_szFilePath[260] = {};
    // The state-9 list header: icon, title, subtitle, detail kind (10 places or file items, 11
    // course points).
    DWORD m_dwDetailIcon = 100;
    char16_t m_szDetailTitle[50] = {}, m_szDetailSubtitle[50] = {};
    DWORD m_dwDetailKind = 10;
    // Deferred preview steps: 1 open the preview over the ground (info mode 0), 2 hand it the
    // selected row, 4 show its information, 8 the same in info mode 0 (5 for a course row), 16 in
    // info mode 1 (5 for a course row). DrawGetvars runs them once the screen is drawn.
    enum : BYTE { PF_OPEN = 1, PF_PLACE = 2, PF_INFO = 4, PF_INFO_PLAIN = 8, PF_INFO_FETCHED = 16 };
    BYTE m_byPreviewFlags = 0;
    DWORD m_bDrawCalled = 0, m_bApplied = 0;
    // The path bar was drawn by the step before (the next one need not draw it again).
    DWORD m_bPathBarDrawn = 0;
    // The information panel's wrapped lines and page.
    std::vector<std::u16string> m_aInfoLines;
    int m_nInfoPage = 0;
    // The last message shown (the log and the tests read it).
    std::u16string m_strLastMessage;
    CCtrlList m_DetailList{47, 4, nullptr};
    CCtrlList* m_pDetailList = &m_DetailList;
    // The lists of the levels, bound by the state (CMenuSearchThemeLists.cpp): the theme list
    // (categories, festivals and courses), the results and a result's places. Their items are the
    // rows the screen holds, their paging the level's, so that the stage marks the focused row.
    CCtrlList m_CategoryList{47, 4, nullptr}, m_ResultList{47, 4, nullptr}, m_PlaceList{47, 4, nullptr};
    void BindLevelList();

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
