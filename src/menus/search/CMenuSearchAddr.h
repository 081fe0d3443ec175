#pragma once
// CMenuSearchAddr: the address search (menu 6) on the scene "MENU_SEARCH_ADDR". The driver finds a
// place by its address in the lot-number scheme (scheme 0) or the road-name scheme (scheme 1):
// - level mode: a province from 17 buttons, then the lower levels from lists, then a lot or
//   building number on the keypad; or the centre of the chosen area, or its apartments;
// - name mode: a town or road name typed on the keyboard, its matches, then the number;
// - the address history, which resumes at the number entry;
// - a direct entry: the unified results hand over an AddressKeyword and the number is searched at
//   once.
// Result rows go to the map-preview panel; a row's destination cell makes it the goal.
//
// The walk drives the search engine's address cursor, which other screens share: the screen
// descends again along its breadcrumb when it comes back (GoToStep).
//
// Scene groups (ui/MENU_SEARCH_ADDR.ui): 0 the ground beside the results, 1 the province page with
// the scheme toggle and history button, 2 the level header, 3 the 16 initial filters, 4/5 a level
// list and its pages, 6/7 the road list, 8 the keypad with the number text, 9-11 the result list,
// 12-14 the name entry (field, keyboard), 15 its control row, 17-19 the name results, 20 the
// breadcrumb, 21 the title bar, 22-24 the history popup.

#include "base/AddressRecords.h"
#include "base/PlaceRecord.h"
#include "menus/base/CMenuInputBase.h"
#include "menus/search/UnityKeyword.h"
#include "mug/controls/CCtrlList.h"
#include "modules/ISearch.h"

#include <string>
#include <vector>

class CMenuSearchAddr : public CMenuInputBase {
public:
    static constexpr const char16_t* kScene = u"MENU_SEARCH_ADDR";
    static constexpr int kProvinces = 17;
    static constexpr int kSteps = 4;
    static constexpr int kCrumbs = 6;
    static constexpr int kLevelRows = 12, kRows = 6;
    static constexpr DWORD ADDR_REMOTE_LIST = 1078, ADDR_REMOTE = 2030, ADDR_REMOTE_TABLE = 2028,
                           ADDR_REMOTE_SELECT = 2029;
    static constexpr int kRemoteTextUnits = 64;
    // Steps.
    enum : int { STEP_PROVINCE = 0, STEP_RESULTS = 5, STEP_HISTORY = 10 };
    // Modes.
    enum : int { MODE_NONE = 0, MODE_LEVEL = 1, MODE_NAME = 2 };
    // Event groups of the scene.
    enum : int {
        EV_FRAME = 0, EV_PROVINCE = 5, EV_LEVEL = 6, EV_KEYPAD = 7, EV_RESULT = 8, EV_TOOLS = 9, EV_HISTORY = 10,
        EV_HISTORY_BUTTONS = 11, EV_ROAD = 12, EV_CRUMB = 13, EV_NAME_KEYS = 14, EV_NAME_RESULT = 15,
        EV_INITIAL = 16, EV_CURSOR = 18
    };
    static constexpr int EV_PAGE_UP = 10000, EV_PAGE_DOWN = 10001, EV_PAGE = 10002, EV_LIST_ROW = 10005;
    // Keypad indexes (event group 7).
    enum : int { KEY_BACKSPACE = 10, KEY_MOUNTAIN = 11, KEY_DASH = 12, KEY_CLEAR = 13, KEY_SEARCH = 14,
                 KEY_CENTRE = 15, KEY_APARTMENTS = 16 };
    // Lists.
    enum : int { LIST_LEVEL = 0, LIST_RESULT = 1, LIST_HISTORY = 2, LIST_ROAD = 3, LIST_NAME = 4, LIST_SPARE = 5,
                 LIST_CRUMB = 6, kLists = 7 };
    static constexpr DWORD kCueDestination = 205;
    static constexpr const char16_t* kCentreRow = u"행정계 중심";

    // Item data of the lists (AdminListItem: a row index and four words).
    struct AdminListItem {
        WORD row = 0;
        DWORD a = 0, b = 0, c = 0, d = 0;
    };
    struct ListState {
        std::vector<AdminListItem> items; // the visible page
        std::vector<std::u16string> texts;
        int top = 0;
        int count = -1; // -1: none
    };
    struct Crumb {
        char16_t szName[32] = {};
        DWORD step = 0;
    };

    CMenuSearchAddr();
    ~CMenuSearchAddr() override;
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
    bool UsesDistrictCodes() override { return true; }
    void ShowPreviewInfo();

    // ---- Remote controller (nothing in the program calls these) ----
    int FindRemoteItem(const char16_t* text, DWORD request);
    int GetStep() const { return m_nStep; }
    void SetRemoteInputText(const char16_t* text, int length);

    // ---- Levels, breadcrumb, history (CMenuSearchAddrLevels.cpp) ----
    void MoveNextAdmin(DWORD value);
    void FillText();
    void FillAdminPage();
    void ChangeAdminPage(int value, bool byIndex);
    void UpdateInitialButtons();
    bool GetAdminItemPos(int index, LONG& lon, LONG& lat);
    void PushStep(int step, const char16_t* name, bool reset);
    void PopStep();
    const Crumb* TruncateSteps(int depth);
    void GoToStep(int index, bool noRefill);
    void BackStep();
    void BackNameMode();
    void LeaveResults();
    void FillRecentAddresses();
    void FillRecentPage();
    void TakeRecentAddress(int index);
    void AppendStepNames(std::u16string& text) const;
    void FreeListData();
    void FreeRecentItems();
    void FillAllAdminData();
    void MoveNextAdminEx(int value);

    // ---- Numbers, searches, results (CMenuSearchAddrNumbers.cpp) ----
    // A keypad key (0-9 digits, 10 backspace, 11 mountain, 12 dash, 13 clear).
    void KeypadKey(int key);
    static std::u16string FormatLotNumber(int main, int sub, bool subFlag, bool mountain);
    void ShowNumber();
    void StartSearch(int kind);
    bool SearchNumber();
    bool SearchAddress(int kind);
    bool SearchAddressInWait(int kind);
    void ShowAreaCentre(int index);
    void SearchApartments();
    void MakeResultPlace(int row, bool show);
    void MakeApartmentPlace(int row);
    // The place name of a result row (the naming table).
    std::u16string ResultName(const std::u16string& rowText) const;
    void FillNumberResultPage();
    void FillNameResultPage();
    void FillApartmentPage();
    void GoToResultPage(int page, int kind);
    void PrevResultPage(int kind);
    void NextResultPage(int kind);
    void TakeNameResult(int index);
    void RefillResultRows();
    void ResultListEvent(int index, int param);

    // ---- State ----
    int m_nStep = 0;
    int m_nAddrMode = 0; // MODE_* (MenuBase::m_nMode is the screen's drawing mode)
    int m_nScheme = 0;
    DWORD m_adwUpper[kSteps] = {}, m_adwLower[kSteps] = {};
    char16_t m_aszName[kSteps][40] = {};
    DWORD m_adwFilter[5] = {}; // [0] the centre flag, [1..4] the initial filter of each step
    DWORD m_bRoadList = 0;
    DWORD m_adwSavedRoadList[kSteps] = {};
    DWORD m_bKeepFlag = 0, m_bRestoreFlag = 0;
    char16_t m_aszProvince[kProvinces][32] = {};
    DWORD m_adwProvince[kProvinces] = {};
    char16_t m_aszProvinceSecond[kProvinces][32] = {};
    int m_nProvinces = 0;
    DWORD m_dwLevelCount = 0;
    WORD m_wChosenItem = 0;
    DWORD m_bNoLowerLevel = 1;
    int m_nMain = -1, m_nSub = -1;
    DWORD m_bMountain = 0, m_bSubFlag = 0;
    DWORD m_dwLevelKey = 0, m_dwAreaCode = 0, m_dwResultCount = 0, m_dwResultHandle = 0;
    std::u16string m_Similar;
    DWORD m_bApartment = 0;
    int m_nRecentKey = -1;
    DWORD m_dwRecentCode = 0;
    char16_t m_szRecentName[64] = {};
    LONG m_nRecentLon = 0, m_nRecentLat = 0;
    DWORD m_bPopupFilled = 0;
    LONG m_nNameLon = 0, m_nNameLat = 0;
    DWORD m_dwRoadIndex = 0;
    PlaceRecord m_Place{};
    AddressKeyword m_Entry{};
    DWORD m_dwRemote = 0;
    std::vector<AdminLevelRecord> m_Remote;
    Crumb m_aCrumb[kCrumbs];
    int m_nDepth = -1;
    DWORD m_dwFocusRow = 0;
    ListState m_aList[kLists];
    // The history's records, each on an aligned place (the record is 85 bytes: packed one after
    // another their texts would lie at odd addresses).
    struct HistoryEntry {
        alignas(4) AddressHistoryRecord record;
    };
    std::vector<HistoryEntry> m_History;
    int m_nHistoryCurrent = -1; // the history entry a delete question is about
    std::vector<PlaceRecord> m_Apartments;
    // The result list's control (list 1), bound to the result rows (group 10) with the page shown:
    // the stage marks the focused row through it.
    CCtrlList m_ResultList{47, 4, nullptr};

private:
    ISearch* Engine() const;
    DWORD AddressDb() const;
    DWORD IndexDb() const;
    int ListGroup(int list) const;
    int LevelList() const { return m_nScheme == 1 && m_bRoadList ? LIST_ROAD : LIST_LEVEL; }
    int PageSize(int list) const { return list == LIST_LEVEL ? kLevelRows : list == LIST_CRUMB ? 5 : kRows; }
    void WriteRow(int list, int row, const char16_t* text);
    // Binds the result list to the result rows with the page of m_aList[LIST_RESULT] as its items.
    void BindResultList();
    // An apartment row: its category's icon, the name and the address.
    void WriteApartmentRow(int row, const PlaceRecord& place);
    void RedrawCrumbs();
    void ShowSchemeMark();
    void ShowProvinceNames();
    void ResetNumber();
    void DescendFrom(int step, DWORD absolute);
    void Notice(int kind, const char16_t* text);
    void LogStep();
    // Scheme-dispatched engine calls (the short names of the walk).
    int GoRoot();
    int EnterByIndex(DWORD index);
    int EnterByNumber(DWORD number);
    int GoUp();
    int SetInitialFilter(BYTE filter);
    DWORD GetLevelCount();
    int ReadItem(AdminLevelRecord* record);
    int MoveNext();
    int SeekItem(WORD index);
    int GetInitialTable(DWORD* table);
    DWORD GetLevelKey();
    void EndNumberSearch();
    int NumberSearch(DWORD key, int kind, WORD main, WORD sub, BYTE* status);
    int OpenIndexFile(DWORD file);
    bool OpenIndexFor(DWORD key, int messageKind, DWORD& file);
    int ReadNumber(AddressNumberRecord* record);
    int NextNumber();
    int SeekNumber(WORD index);
    int RunNameSearch(const char16_t* text, bool end);
    int ReadName(AddressNameRecord* record);
    int NextName();
    int SeekName(WORD index);
    // The address history entry of a search (named after the steps, or the name given).
    void WriteHistory(LONG lon, LONG lat, DWORD upper, DWORD lower, const char16_t* name = nullptr);
    void ShowResults(DWORD count);
};
