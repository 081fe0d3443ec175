#pragma once
// CMenuSearchUnity: the results of the unified search (menu 14) on the scene "MENU_SEARCH_UNITY",
// entered by the keyword screen with a pointer to itself. The keyword runs through the search
// engine in six tabs (명칭 names, 전화 telephone, 키워드 keywords, 테마 themes, 주소 addresses, 등록지점
// registered points); each tab lists its result a page of five rows at a time, read through the
// engine's cursor. A tapped row goes to the map-preview panel (the map cursor moves there); its
// destination cell makes it the goal.
//
// Scene groups: 0 the ground under the preview's information, 8 the header (1 search again, 2
// alternative search, 3 sort order, 4 the title), 9 the tab bar, 10/11 the result list and its
// page buttons (tabs 0, 2-4), 12/13 tab 5's, 14/15 tab 1's, 20 the title bar.

#include "base/AddressRecords.h"
#include "base/PlaceRecord.h"
#include "base/SearchRecords.h"
#include "mug/MugListRow.h"
#include "base/Geometry.h"
#include "menus/base/MenuBase.h"
#include "menus/search/PlacePictureSlots.h"
#include "menus/search/SearchFilterRecords.h"
#include "mug/controls/CCtrlList.h"

#include <string>
#include <vector>

class CMenuSearchUnityInput;

class CMenuSearchUnity : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_SEARCH_UNITY";
    static constexpr int kTabs = 6;
    static constexpr int kRowsPerPage = 5;
    static constexpr int kHeaderGroup = 8, kTabGroup = 9, kGroundGroup = 0, kTitleGroup = 20;
    // The ground's note "검색 결과가 없습니다." (group 0).
    static constexpr int kNoResultNote = 1;
    static constexpr int kTabCaptionUnits = 24;
    // Event groups of the scene.
    enum : int { EV_FRAME = 0, EV_AGAIN = 3, EV_HEADER = 4, EV_TAB = 5, EV_ROW = 6, EV_PREVIEW = 9, EV_INFO = 10 };
    // Row events: page up, page down, page n (the parameter), the destination cell.
    static constexpr int EV_PAGE_UP = 10000, EV_PAGE_DOWN = 10001, EV_PAGE_N = 10002, EV_DESTINATION = 10005;
    static constexpr DWORD kCueDestination = 205, kCueFallback = 214;
    static constexpr const char16_t* kPhoneTooShort = u"전화번호 검색은 4자 이상\n입력하셔야 가능합니다.";
    static constexpr const char16_t* kTabNames[kTabs] = {u"명칭", u"전화", u"키워드", u"테마", u"주소", u"등록지점"};

    CMenuSearchUnity();
    void Release() override;
    void Enter(LPARAM input) override;
    void OnReturn(LPARAM result) override;
    void Leave() override;
    void UpdateView() override;
    int WidgetEvent(int index, int param, int group) override;
    void DrawGetvars() override;
    // The base's drawing, then the header's and the tabs' texts.
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;

    void ResetSearchState();
    // Runs one tab's search and fills its first page.
    void RunTabSearch(int tab);
    // Reads the visible page of a tab from the engine's cursor (from the top index) into its rows;
    // with draw set the rows are written to the scene.
    void FillTabPage(int tab, bool draw);
    // Writes the held rows of the current tab again, without the keyword's highlight.
    void RedrawPage();
    // Orders the current tab's result (all: every database) from the map cursor.
    void SortResults(int all);
    void GoToRow(int index);
    int PageUp();
    int PageDown();
    // The current row of the tab list (or -1) becomes the current place and goes to the preview.
    void SelectRow(int kind);
    void FocusRow(int row);
    void ShowTabs(int select, int rebuild);
    void ShowTitle();
    void ShowTab(int tab);
    void UpdateHeaderFlags();
    void UpdateHeaderButtons();
    bool CheckPhoneTabAllowed();
    void SetDestinationFromRow(int row);
    // One character mask of a row name: 1 where it belongs to an occurrence of one of the words
    // (initial consonants match syllables with that initial; parentheses are skipped, unmarked).
    static std::vector<BYTE> MarkKeywordMatches(const char16_t* name, const std::u16string& first,
                                                const std::u16string& second);
    // "[%dm] %s" below 1000 m, "[%.2fkm] %s" from 1000 m.
    static std::u16string DistanceLine(DWORD metres, const char16_t* address);

    // State (the names of the screen's fields).
    CMenuSearchUnityInput* m_pInput = nullptr;
    int m_nViewState = 0;
    int m_nCurTab = 0;
    int m_anCount[kTabs] = {};
    int m_abSearched[kTabs] = {};
    int m_anTop[kTabs] = {};
    int m_anFocus[kTabs] = {};
    std::vector<PlaceRecord> m_aRows[kTabs]; // the visible page of each tab
    char16_t m_szKeyword[64] = {};
    std::u16string m_Path;
    BYTE m_nSortOrder = 1;
    BYTE m_nAltButton = 2;
    DWORD m_bAltFlag = 0;
    DWORD m_bResearch = 0;
    DWORD m_bEasyRoute = 0;
    DWORD m_bFilterMode = 0;
    DWORD m_bPhoneAllowed = 1;
    DWORD m_bNumeric = 0;
    DWORD m_bExtendedDone = 0;
    int m_nSubMenu = 0;
    DWORD m_bBusy = 0;
    BYTE m_nPendingDraw = 0;
    DWORD m_bDrawn = 0, m_bReady = 0;
    DWORD m_bDetailFlag = 0;
    // The current row is a course (its category and a course count): the goal is refused for it.
    static constexpr DWORD kCourseCategory = 50210;
    DWORD m_bCourseFlag = 0;
    bool RefusesPreviewGoal() override { return m_bCourseFlag != 0 && m_nViewState != 7; }
    // What the easy-route road hands back: 1 the goal was chosen on the preview, 2 back to the
    // results.
    static constexpr LPARAM kEasyGoalChosen = 1, kEasyBack = 2;
    void EasyRouteReturn(LPARAM result);
    // Stops the place's audio guide (off: its button shows it off too).
    void StopPlaceAudio(bool off);
    PlaceRecord m_Place{};
    PlaceRecord m_Destination{};
    std::u16string m_Words[2];
    BYTE m_bReSearchEnabled = 1;

    // The badges of a row of tabs 0 and 2 (the row's cells after the destination): theme places
    // (5), then a course (6) or a picture (7); 0 none.
    static constexpr int kBadgeTheme = 5, kBadgeCourse = 6, kBadgePicture = 7;
    static void RowBadges(const PlaceRecord& place, int badges[2]);
    // The current row to the map: kept as a recent place, the preview panel and the map go to it
    // (in easy-route mode the map screen's point view instead). Nothing without a current row.
    void ShowOnMap();
    // The recent entry's name of a place: a point of an open course reads "course [point]" in at
    // most 50 characters (a course name of 47 or more alone, else the point's name shortened).
    static std::u16string RecentEntryName(const char16_t* place, const char16_t* course, bool coursePoint);
    // An open course view (its points; set by the course views).
    BYTE m_nCourseMode = 0;
    int m_nCourseCount = 0;

    // ---- Scope and filters (CMenuSearchUnityScope.cpp) ----
    // The scope drop-down (group 18): its head (object 0, the scope's name, event group 1) opens
    // the entries (objects 1-3: nationwide, my zone, region filter; event group 2 with the entry);
    // entry bits of the scope flags: 1, 2, 4.
    static constexpr int kScopeGroup = 18, kScopeHead = 0, kFirstScopeEntry = 1;
    enum : int { EV_SCOPE = 1, EV_SCOPE_ROW = 2 };
    static constexpr BYTE kScopeNation = 1, kScopeMyZone = 2, kScopeRegion = 4;
    static constexpr const char16_t* kScopeNames[3] = {u"전국", u"마이존", u"지역필터"};
    static constexpr const char16_t* kAllGenres = u"전업종";
    static constexpr const char16_t* kWholeLevel = u"전체";
    static constexpr int kNameUnits = 40, kMyZoneRecords = 3;
    // The sub-menu opened last (OnReturn takes its result).
    enum : int { SUB_NONE = 0, SUB_REGION = 1, SUB_GENRE = 2, SUB_KEYWORD = 3 };

    void SetScopeMode(int on, int copy);
    // Takes the profile's my-zone regions for a tab (1), or nothing (0: not in my zone, an area
    // keyword, or records that cannot be used).
    int ApplyMyZoneRegions(int tab);
    void ApplyRegionFilter(int tab);
    void SelectPhoneRegion(int tab);
    void RerunNameSearch(int tab, int variant);
    // Reads a tab's count again under its filters (keep: the engine's filter state stays).
    void RecountTab(int tab, int keep);
    void RecountAfterScope(int myZone);
    // Copies the current tab's region (kind 0) or genre (kind 1) filter to the other tabs.
    void PropagateFilter(int kind);
    void ToggleScopeList();
    void ChooseScope(int entry);
    void CloseScopeList();
    void FillScopeList();
    void AltSearch();
    void OpenGenreFilter();
    int SelectFirstNonEmptyTab();
    // The ground's note shown while the tab listed has no results (never over a view or a page).
    void ShowNoResultNote();
    // The results of the filter menus (OnReturn): the current tab takes the record and is searched
    // again; the other tabs follow.
    void TakeRegionFilter(const RegionRecord& record);
    void TakeGenreFilter(const GenreFilterRecord& record);
    // BeginFrameWait, the tab's my-zone regions (not under the region filter), its search.
    void SearchTabAgain(int tab);
    // The profile's my-zone records, when they can be used (no level-0 code 0, not all undefined).
    static bool ReadMyZone(RegionRecord records[kMyZoneRecords]);
    // The code of a region record's deepest level not named "전체" (or 0 and -1 when none is).
    static int DeepestLevel(const RegionRecord& record);

    char16_t m_aszRegionName[kTabs][kNameUnits] = {};
    DWORD m_adwRegionCode[kTabs] = {};
    DWORD m_adwMyZoneCode[kTabs][kMyZoneRecords] = {};
    RegionRecord m_aRegion[kTabs] = {};
    RegionRecord m_aMyZone[kTabs][kMyZoneRecords] = {};
    char16_t m_aszGenreName[kTabs][kNameUnits] = {};
    DWORD m_adwGenreCode[kTabs] = {};
    GenreFilterRecord m_aGenre[kTabs] = {};
    DWORD m_bRegionFilter = 0;
    DWORD m_bMyZone = 0;
    DWORD m_bFirstSearch = 0;
    DWORD m_bCombinedPending = 0;
    DWORD m_bDropOpen = 0;
    BYTE m_nScope = 0;
    BYTE m_nScopeFlags = kScopeNation | kScopeMyZone | kScopeRegion;
    int m_nTelProvince = 0;
    DWORD m_dwTelCode = 0;
    char16_t m_szTelProvince[kNameUnits] = {};

    // ---- The telephone, theme, address and registered-point tabs (CMenuSearchUnityTabs.cpp) ----
    // Each answers the tab's count; the engine's cursor then holds the tab's result.
    int SearchPhoneTab();
    // A keyword of digits: the local number (after an area code, whose province it chooses).
    int SearchPhoneNumber();
    // The telephone handle's region (set afresh) and genre; the result ordered, counted under them
    // and its cursor put on the first row (the count).
    void SetPhoneFilters(DWORD tel);
    int OrderPhoneResult(DWORD tel);
    int SearchThemeTab();
    int SearchAddressTab();
    // The registered points whose name holds the keyword, all read at once (mode 3 by name for sort
    // order 2, else 1 nearest first); the list is closed again.
    int SearchPointTab();
    // The plain name search that follows a combined search which found nothing (tab 0's count).
    int PlainNameSearch();
    // Orders one tab's database from the reference position (the map cursor, ReadReference).
    void SortTab(int tab);
    void ReadReference();
    // Reads the visible page of tabs 1, 3, 4 and 5 into their rows.
    void ReadOtherPage(int tab);
    // A tapped row handed on: a station to the around search (menu 4), an area of a lot-number
    // keyword to the address search (menu 6), the preview panel hidden first when asked (a row of
    // the list; the information panel's button leaves it). False when the row is only selected.
    bool HandOnRow(int row, bool hidePanel);
    void HidePanel(bool hide);
    // The row's icon and its cells after the destination (badges, the information cell).
    void RowLook(int tab, const PlaceRecord& place, int row, MugListRowDesc& desc, MugListRowRecord& record) const;
    static constexpr int kInfoCell = 4, kAddressIcon = 100, kOtherTelKind = 3;
    LonLat m_Ref{};
    // Tab 4's rows as the address search reads them (the codes handed to menu 6) and tab 5's
    // points, all of them, copied without their owned blocks.
    std::vector<AddressNameRecord> m_AddrRows;
    std::vector<UserPointRecord> m_Points;
    // ---- Theme and course views (CMenuSearchUnityCourse.cpp) ----
    // View state 7: the theme places (badge cell 5) or the course points (badge cell 6) of a row
    // replace the tab list on group 16, under a header row showing the row itself (event group 7
    // closes the view); group 17 turns its pages. Event group 8: a row, its destination cell
    // (parameter 10005) and the pages.
    enum : int { EV_COURSE_HEADER = 7, EV_COURSE_ROW = 8 };
    static constexpr int kCourseGroup = 16, kCoursePageGroup = 17, kCourseRowsPerPage = 4;
    static constexpr int kThemeKind = 10, kCourseKind = 11;
    static constexpr int EV_PAGE_NUMBER = 10002;
    static constexpr BYTE kCourseModeOpen = 6, kCourseModeDetail = 4;
    static constexpr int kMaxCoursePoints = 254;
    static constexpr const char16_t* kTourModeOnly =
        u"관광모드에서만 청취 가능합니다.\n(안내설정에서 변경 가능합니다.)";

    // Opens the view of row (of the current tab's page) for badge cell 5 or 6.
    void OpenCourseFromRow(int row, int cell);
    void OpenCourseView(int index, int kind, const PlaceRecord& record);
    void FillCoursePage(int courseKind);
    void CloseCourseView();
    // Event group 7: the header row closes the view and the tab list comes back as it was.
    void CloseCourseFromHeader();
    void FreeCourseItems();
    void CourseEvent(int index, int param);
    // The course points of a course result for the map (count 1..254), when the view lists none.
    void LoadCoursePoints(const PlaceRecord& result);
    void ToggleTourAudio();
    // Back (event (0, 0)) from the view: the tab list comes back, the place stays the last shown.
    void BackFromCourseView();
    // Release, Leave and OnReturn: the view's places (not on return) and the course points go,
    // and the main window forgets the course.
    void DropCourseData(bool items);
    // The view's places dropped, view state 0, the header again, the audio guide stopped.
    void EndCourseView(bool updateView);
    // The tab list's focused row (on its page), or null.
    const PlaceRecord* FocusedTabRow() const;

    // The map screen's questions (IMenuScreen).
    const PlaceRecord* GetCoursePlaces() override;
    const char16_t* GetSelectedItemName() override;
    bool IsCourseDetailShown() override;
    void MarkCourseView() override;
    void PrepareCourseView() override;

    int m_nCourseKind = 0;
    int m_nCourseIcon = 100;
    std::vector<PlaceRecord> m_CourseItems;  // list 6: the view's places or points
    std::vector<PlaceRecord> m_CoursePoints; // the course points loaded for the map
    int m_nCourseTop = 0, m_nCourseFocus = 0;
    PlaceRecord m_SavedPlace{};
    PlaceRecord m_CourseHeader{};
    DWORD m_dwAudioId = 0xFFFFFFFF;
    DWORD m_bPoiAudioOn = 0;

    // ---- Detail pages (CMenuSearchUnityDetail.cpp) ----
    // The detail popup (group 19) of a row's business hours and parking fees (a bus stop's buses),
    // the place-information page of a theme row and the page of a registered point (the shared
    // detail page, view state 6), and the picture popup (group 21). Events: 10/3 and 10/4 the
    // popup's pages, 11 closes the picture popup, 100/n shows picture n large, 101 the map, 102 the
    // destination, 103 the audio guide.
    static constexpr int kDetailGroup = 19, kPictureGroup = 21, kDetailRows = 4, kDetailWrapWidth = 300;
    static constexpr int kDetailFontSize = 18, kDetailRowUnits = 30;
    // The shared detail page's eleven text rows (its list's page); event 106 turns its pages.
    static constexpr int kInfoRows = 11, EV_INFO_PAGE = 106;
    static constexpr int kBusStopCategory = 50108;
    static constexpr int kPlaceInfoCell = 4;
    enum : int { EV_PICTURE_CLOSE = 11, EV_LARGE_PICTURE = 100, EV_DETAIL_MAP = 101, EV_DETAIL_GOAL = 102,
                 EV_DETAIL_AUDIO = 103 };
    static constexpr const char16_t* kNoInfo = u"-정보없음";
    static constexpr const char16_t* kBusHeading = u"▶ 버스번호";
    static constexpr DWORD kNoPicture = 0xFFFFFFFF, kNoPictureByte = 255;

    // The information of the current row (the course list's in view state 7) on the popup.
    void ShowItemDetail(int row) override;
    void ShowDetailPage(const class UnityDetailInfo& info);
    void UpdateDetailPager();
    // Event (10, 3) or (10, 4): the popup's previous or next page.
    void TurnDetailPage(bool down);
    void HideDetailPopup();
    // Tab 3's information cell: the row's place information as the detail page.
    void OpenPlaceInfo(int row);
    void ShowPlaceInfoPage();
    void LoadPlacePictures();
    void ShowLargePicture(int n);
    // Tab 5's information cell: the point's page.
    void OpenPointDetail(int row);
    void LoadPointDetail();
    void ShowPointDetailPage();
    void FreePointDetail();
    // The picture badge of row (cell 7).
    void OpenPicturePopup(int row);
    void ShowPicturePopup(int on);
    void FreePopupPicture();
    // Back (event (0, 0)) from the detail page of view state 6 to the list of tab 3 or 5.
    void BackFromDetailPage();
    void DetailToMap();
    void DetailToGoal();
    void ToggleDetailAudio();
    // The events of the detail pages; false when the event is none of theirs.
    bool DetailEvent(int index, int param, int group);
    // The badge line of a place information: "★ 할인가맹점(%d %% 할인)" for kind 1, "★ 추천! 축제정보" for
    // kind 2, empty otherwise.
    static std::u16string BadgeLine(BYTE kind, BYTE value);
    // The phone text of a point's packed number (area, prefix with the kind in bits 14-15, number).
    static std::u16string PointPhoneText(WORD area, WORD prefix, WORD number);
    // The owner drawing of the popups' objects (c: the state colour of a button's text).
    void DrawDetailItem(int group, int object, const RECT& box, const char16_t* text, COLORREF c);

    CCtrlList m_DetailList{47, 4, nullptr};   // the popup's wrapped rows (list 10)
    CCtrlList m_InfoList{47, 4, nullptr};     // the shared page's rows (list 9)
    DWORD m_bDetailShown = 0;
    PlaceInfoRecord m_PlaceInfo{};
    DWORD m_adwPhotoSize[PlacePictureSlots::kSlots] = {};
    DWORD m_adwPhotoOffset[PlacePictureSlots::kSlots] = {};
    char16_t m_szAdminText[151] = {};
    int m_nLargePicture = 0;
    int m_nInfoRow = -1, m_nInfoCell = 0;
    PlacePictureSlots m_Pictures;
    UserPointRecord m_PointDetail{};
    DWORD m_dwPictureId = kNoPicture;
    std::uint8_t* m_pPopupBits = nullptr;
    BITMAPINFOHEADER m_PopupHeader{};
    ~CMenuSearchUnity() override;

private:
    int ListGroup(int tab) const { return tab == 5 ? 12 : tab == 1 ? 14 : 10; }
    void DrawRow(int tab, int row, bool highlight);
    void EmptyTab();
};
