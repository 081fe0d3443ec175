#pragma once
// CMenuSearchUnityInput: the keyword screen of the unified search (menu 13) on the scene
// "MENU_SEARCH_UNITY", which the results screen (menu 14) shares. The driver types a place name, a
// telephone number, an address with a lot number or a "near" keyword; about a second after the
// last key (five ticks of menu timer 11) the screen shows how many places match. Search stores the
// keyword in the input history and enters the results screen with a pointer to this screen, which
// it reads the keyword and its parsed parts from; a "near" keyword that found nothing goes to the
// around search (menu 4) instead.
//
// Scene groups: 1 the buttons over the field (1 recent inputs, 2 back to the results, 3 the
// scope), 2 the input field (0 the input box, 1 the count label, 2 the completion suffix), 3-5 the
// keyboard (Hangul, alphanumeric, control row with the search button; the Hangul and alphanumeric
// layouts each hold a banner cell), 6 the large banner, 7 the scope drop-down, 20 the title bar,
// 22-24 the recent-input list (its box with the delete-all and close buttons, six rows with their
// delete cells, the page buttons).
// Events are the scene's user values (event group, index, parameter).

#include "menus/base/CMenuInputBase.h"
#include "menus/search/SearchFilterRecords.h"
#include "menus/search/UnityKeyword.h"
#include "mug/controls/CCtrlList.h"

#include <cstdint>
#include <string>
#include "modules/ISearch.h"

class CMenuSearchUnity;

class CMenuSearchUnityInput : public CMenuInputBase {
public:
    static constexpr const char16_t* kScene = u"MENU_SEARCH_UNITY";
    static constexpr int kMaxKeyword = 20;
    static constexpr int kTimerId = 11;
    static constexpr int kTicksToCount = 5;
    static constexpr int kHistoryRows = 20;
    static constexpr int kKeyboardGroup = 3;
    static constexpr int kFieldGroup = 2, kCountObject = 1, kCompletionObject = 2;
    static constexpr COLORREF kHintColour = 0x969696;
    // Event groups of the scene.
    enum : int {
        EV_FRAME = 0, EV_SEARCH = 5, EV_RECENT = 6, EV_RESULTS = 9, EV_COMPLETION = 13, EV_SEARCH2 = 16,
        EV_CURSOR = 17, EV_BACK_TO_RESULTS = 14, EV_RECENT_LIST = 7, EV_RECENT_CMD = 8, EV_SCOPE = 11, EV_SCOPE_ITEM = 12, EV_BANNER = 15
    };
    // Parse flags (m_anParse).
    enum : int { PARSE_ADDRESS = 0, PARSE_AREA = 1, PARSE_STATION = 2, PARSE_LOT = 3, PARSE_ALT_USED = 4,
                 PARSE_REGION_USED = 5 };
    static constexpr const char16_t* kMsgEmpty = u"검색 문자열을 입력하세요.";
    static constexpr const char16_t* kMsgShort = u"두 글자 이상을 입력하세요.";
    static constexpr const char16_t* kMsgInitials = u"★검색 시 초성은 두글자\n이상 입력하십시오.";
    static constexpr const char16_t* kMsgNearEmpty = u"주변 업종명을\n입력해 주십시오.";
    static constexpr const char16_t* kMsgNearUnknown = u"업종분류에 해당하는\n명칭이 아닙니다.";
    static constexpr const char16_t* kMsgNearBroad = u"분류명칭의 범위가\n너무 광범위합니다.";
    static constexpr const char16_t* kMsgGreetingHappy = u"반갑습니다!\n즐거운 드라이브 되세요.";
    static constexpr const char16_t* kMsgGreetingSad = u"힘내세요!\n안전운전 하세요.";
    static constexpr const char16_t* kMsgDeleteEntry = u"[%s]을(를)\n삭제하시겠습니까?";
    static constexpr const char16_t* kMsgDeleteAll = u"최근 입력어 목록 전체를\n 삭제하시겠습니까?";
    // The recent-input list: six rows a page; a row's text cell and delete cell report these.
    static constexpr int kHistoryPageRows = 6;
    static constexpr int kCellText = 0, kCellDelete = 2;
    static constexpr int kRecentBox = 22, kRecentRows = 23, kRecentPages = 24, kRecentThumb = 4;
    // The scope drop-down: group 7, two rows; the items by mask bit.
    static constexpr int kScopeGroup = 7, kScopeRows = 2;
    static constexpr const char16_t* kScopeNationwide = u"전국";
    static constexpr const char16_t* kScopeMyZone = u"마이존";
    static constexpr const char16_t* kScopeRegion = u"지역필터";
    // The banners: the small picture in the keyboards' banner cells, the large one in group 6.
    static constexpr int kBannerSmall = 1, kBannerLarge = 2;
    static constexpr int kBannerGroup = 6;
    static constexpr std::int64_t kBannerDecodeLimit = 0x300000;
    // The banner statistics record (category 2 of the advertising statistics): banner id, large
    // view shown, search from the banner, one spare byte.
    static constexpr int kBannerStatsBytes = 7;

    CMenuSearchUnityInput();
    ~CMenuSearchUnityInput() override;
    void Release() override;
    void Enter(LPARAM mode) override;
    void OnReturn(LPARAM result) override;
    void Leave() override;
    void UpdateView() override;
    int WidgetEvent(int index, int param, int group) override;
    int PlayClickSound(int group, int index) override;
    void OnCharInput(char16_t) override { OnInputChanged(); }
    void OnJamoInput(int) override { OnInputChanged(); }
    void OnCompositionChanged(int) override { OnInputChanged(); }
    void DrawInputText(int commit) override;
    // Lays the completion's object over the completion drawn behind the keyword (hidden without one).
    void PlaceCompletionTarget();
    // The base's drawing, then the texts of the keys, the control row and the count label.
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;
    // One tick of timer 11 (the frame calls it, current or not): the fifth after the last key
    // counts; a tick while the screen does not wait for one stops the timer.
    void OnInputTimer() override;

    // The preview count of the whole keyword (committed, composing and tail text).
    void CountMatches();
    // The telephone count of an all-digit keyword; false when the keyword is not one, or its area
    // code is unknown.
    bool CountPhoneNumber();
    void ApplyTelSearchArea();
    // True when the keyword was handled here (a message shown or the around search entered).
    bool ParseUnityKeyword();
    void StartSearch();
    // The count label: "[전국]" and "[count]", or "[★]" for a keyword with a blank.
    void ShowResultCount(int count, bool deferred);
    void LoadInputHistory();
    // The completion from the recent inputs for the whole keyword (index -1 none).
    void FindCompletion();
    void AcceptCompletion();
    // The whole keyword as the engine gets it.
    std::u16string Keyword() const;

    // The recent-input list (view 1): opened by event group 6, paged and chosen in group 7, deleted
    // or closed by group 8.
    void OpenHistoryList();
    void FillHistoryRows();
    // The scope drop-down: the items of the mask (bit 0 "전국", bit 1 "마이존", bit 2 the region
    // filter) into the list (this screen's own, bound to group 7, when none is given; the results
    // screen's, bound to group 18), the current item selected and its caption kept.
    void FillFilterList(BYTE mask, CCtrlList* list);
    // The filter choice of the Misc profile byte (1 nationwide, 2 my zone).
    void LoadFilterChoice();
    // The banner: the image of the current index in a variant (small or large) decoded, when the
    // banner setting is on; freed; drawn stretched into a rectangle.
    void LoadBannerImage(int variant);
    void FreeBannerImage();
    void DrawBannerImage(int left, int top, int right, int bottom);
    bool BannerOn() const;

    // What the results screen reads and writes.
    DWORD m_nEntryMode = 0;
    DWORD m_bUntouched = 1;
    DWORD m_anCounts[3] = {}; // POI, telephone, total
    DWORD m_bChanged = 0;
    DWORD m_bTimerRunning = 0;
    DWORD m_nTicks = 0;
    DWORD m_bNoProvince = 0;
    DWORD m_nSavedProvince = 0;
    DWORD m_anParse[6] = {};
    PhoneDigits m_Phone;
    BYTE m_nSearchOrigin = 0;
    InputHistoryEntry m_aHistory[kHistoryRows] = {};
    WORD m_nHistory = 0;
    std::u16string m_Completion;
    int m_nCompletion = -1;
    AroundKeywordRequest m_Around{};
    AddressKeyword m_Address{};
    BYTE m_nHintShown = 0;
    std::u16string m_Hint;
    DWORD m_bMyZone = 0;
    BYTE m_nFilterItem = 0;
    DWORD m_bResultsBelow = 0;
    char16_t m_szSavedKeyword[kFieldUnits] = {};
    // The results' scope (menu 14 reads and writes it): the region filter in force (flag, record,
    // code) and the name of the scope shown.
    DWORD m_bRegionFilter = 0;
    RegionRecord m_RegionFilter{};
    DWORD m_dwRegionCode = 0;
    char16_t m_szScopeName[40] = {};
    void SetRegionFilter(const RegionRecord* record, DWORD code)
    {
        m_RegionFilter = record ? *record : RegionRecord{};
        m_dwRegionCode = code;
    }
    DWORD m_nView = 0; // 0 keyboard, 1 recent-input list
    // The recent inputs' list control: its top index is the first row shown.
    CCtrlList m_HistoryList{47, 4, nullptr};
    int HistoryTop() const;
    // The scope drop-down.
    BYTE m_nFilterMask = 3;
    DWORD m_bDropDownOpen = 0;
    std::u16string m_RegionCaption = kScopeRegion;
    char16_t m_szFilterCaption[32] = {};
    CCtrlList m_FilterList{47, 4, nullptr};
    // The banner.
    DWORD m_nBannerImages = 0;
    BYTE m_nBannerIndex = 255;
    DWORD m_bBannerMode = 0;
    std::uint8_t* m_pBannerBits = nullptr;
    BITMAPINFOHEADER m_BannerHeader{};
    BYTE m_abBannerStats[kBannerStatsBytes] = {};

private:
    void OnInputChanged();
    void StopTimer();
    bool CheckInputLength();
    // A single-button message that closes by itself after 5 s; then the screen is redrawn.
    void Notice(const char16_t* text);
    void ShowHintText();
    void DropResultsBelow();
    // The button back to the kept results (event 14): shown only while they are kept below.
    void ShowKeptResultsButton();
    // No region filter: a new search is nationwide or in my zone.
    void ClearRegionFilter();
    // A tap in the field at character index (event 17).
    void MoveCursorTo(int index);
    // Event 14: the results kept below shown again for the keyword they were searched with.
    void BackToKeptResults();
    void ClearCounts();
    // A yes/no question; true for yes.
    bool Ask(const char16_t* text);
    void HistoryListEvent(int index, int param);
    // The list control filled with the recent inputs and bound to the rows and page buttons.
    void RebuildHistoryList();
    // The page from the top index: the page buttons' state and the rows.
    void ShowHistoryPage(int top);
    void DeleteHistoryEntry(int item);
    void ClearHistory();
    void CloseHistoryList();
    void CollapseDropDown();
    void ChooseFilterItem(int item);
    void ShowBanner();
    void LeaveBannerMode();
    void WriteBannerStats();
};
