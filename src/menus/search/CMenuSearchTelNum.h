#pragma once
// CMenuSearchTelNum: the telephone-number search (menu 9) on the scene "MENU_SEARCH_TELNUM", which
// it shares with its results (CMenuSearchTelNumResult, menu 10). The user picks one of the 17
// provinces and types the local number on the screen's own keypad; after every key the search
// engine counts the numbers that match and tells which digits may follow, and only those keys stay
// enabled. A unique match from the fourth digit on opens the results by itself.
//
// The results screen reads the match count, the province number, the sort order and the number
// display of this screen (it is handed a pointer to it) and writes the display.

#include "base/SearchRows.h"
#include "menus/base/MenuBase.h"

class CMenuSearchTelNum : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_SEARCH_TELNUM";
    static constexpr int kProvinces = 17, kMaxDigits = 8, kKeys = 12, kMinSearchDigits = 4, kShortDigits = 6;
    static constexpr int KEY_BACK = 10, KEY_CLEAR = 11;
    // Scene groups: the ground under the results' map preview, the keypad page, the results' head,
    // rows and pages, the title bar.
    static constexpr int G_GROUND = 0, G_ENTRY = 1, G_RESULT_HEAD = 2, G_ROWS = 3, G_ROW_PAGES = 4, G_TITLE = 5;
    // Objects of the keypad page.
    static constexpr int O_NUMBER = 1, O_SEARCH = 2, O_FIRST_PROVINCE = 3, O_FIRST_DIGIT = 20, O_BACK = 30,
                         O_CLEAR = 31, O_COUNT = 32;
    // Event groups of the keypad page.
    static constexpr int EV_FRAME = 0, EV_KEY = 1, EV_PROVINCE = 2, EV_SAVED_PROVINCE = 3, EV_SEARCH = 4,
                         EV_SEARCH_AGAIN = 8;
    static constexpr DWORD kRecentMask = 0x21; // the telephone data and the recent places
    static constexpr DWORD kCloseMask = 0x7CFF;
    static constexpr int kNoticeTimeout = 5000;
    static constexpr const char16_t* kPrompt = u"전화번호를 입력하세요 (4글자 이상)";
    static constexpr const char16_t* kTooShort = u"네 글자 이상\n입력하셔야 합니다.";

    struct KeyState {
        WORD code;
        DWORD enabled;
    };
    struct ProvinceButton {
        WORD position;
        DWORD hasData;
    };

    CMenuSearchTelNum();
    ~CMenuSearchTelNum() override;
    void Release() override;
    void Enter(LPARAM param) override;
    void OnReturn(LPARAM result) override;
    void Leave() override;
    void UpdateView() override;
    void CreateWidgets() override;
    int WidgetEvent(int index, int param, int group) override;
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;

    // A key of the keypad: 0-9 a digit, 10 backspace, 11 clear; -1 counts the digits again.
    void OnTelKey(int key);
    // The province at a list position: saved when it changed, set on the engine, the digits
    // counted again there.
    void SelectProvince(int position);
    // The saved province (the first with data when it has none) set on the engine, the first
    // digits probed, the sort order applied.
    void SelectSavedProvince();
    // Each province button enabled while the engine holds numbers of it.
    void UpdateProvinceButtons();
    // The search of the typed digits and the results screen (four digits at least).
    void StartTelSearch();
    // The number display, the count label and the search button.
    void ShowNumber();

    // The display text of the digits: "123", "123-4", "123-4567", "1234-5678".
    static void FormatDigits(const int* digits, int count, char16_t* out, std::size_t units);
    // The digit keys the engine's next-digit record enables (byte 0 bit 1 key 0, bit 0 key 1;
    // byte 1 bits 7..0 keys 2..9).
    static void KeysFromNextDigits(const BYTE* record, KeyState* keys);
    // The area-code text of a province number ("0%d" of the area code modulo 100); empty for a
    // number not in the table.
    static void AreaCodeText(DWORD provinceNumber, char16_t* out, std::size_t units);
    // The enabled digit keys, as they are logged ("0123456789" with all of them).
    std::u16string EnabledDigits() const;

    DWORD m_nProvince = 9;
    DWORD m_nPosition = 0;
    BYTE m_byPosition = 0;
    int m_nCount = -1;
    int m_anDigits[kMaxDigits + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    DWORD m_nDigits = 0;
    KeyState m_Keys[kKeys] = {};
    ProvinceButton m_Provinces[kProvinces] = {};
    DWORD m_nSortOrder = 1; // 1 by name, 0 by number
    char16_t m_szNumber[kMaxDigits + 2] = {};
    LONG m_lRefLon = 0, m_lRefLat = 0;
    BYTE m_bSearchEnabled = 0;
    BYTE m_bReturned = 0;

private:
    // The typed digits as the engine takes them ("4402").
    std::u16string DigitText() const;
    // The count of the typed digits (short form below six digits unless told otherwise) with the
    // key states it gives; -1 without digits.
    int CountDigits(bool anyLength);
    // Each digit key enabled when some number of the province begins with it.
    void ProbeFirstDigits();
    // The key states on the keypad's objects, logged.
    void ShowDigitKeys();
    void ApplySortOrder();
    void HighlightProvince();
    void ResetDigits();
};
