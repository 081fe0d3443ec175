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
// keyboard (Hangul, alphanumeric, control row with the search button), 20 the title bar.
// Events are the scene's user values (event group, index, parameter).

#include "menus/base/CMenuInputBase.h"
#include "menus/search/SearchFilterRecords.h"
#include "menus/search/UnityKeyword.h"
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
    static constexpr int kFieldGroup = 2, kCountObject = 1;
    static constexpr COLORREF kHintColour = 0x969696;
    // Event groups of the scene.
    enum : int {
        EV_FRAME = 0, EV_SEARCH = 5, EV_RECENT = 6, EV_RESULTS = 9, EV_COMPLETION = 13, EV_SEARCH2 = 16,
        EV_CURSOR = 17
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

    CMenuSearchUnityInput();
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

private:
    void OnInputChanged();
    void StopTimer();
    bool CheckInputLength();
    // A single-button message that closes by itself after 5 s; then the screen is redrawn.
    void Notice(const char16_t* text);
    void ShowHintText();
    void DropResultsBelow();
    void ClearCounts();
};
