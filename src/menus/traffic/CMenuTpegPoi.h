#pragma once
// CMenuTpegPoi: the places the traffic broadcast carries (menu 31, scene "MENU_TPEG_POI"):
// recommended restaurants (tab 1), travel places (2), the expert column (3, entries without a
// position) and MyBox (4), the user's own box of such entries (UTPEGPOI.bin). The list on the left;
// on the right the chosen entry's detail page (texts) or the map-preview panel; an entry's full
// information (texts and picture) on the overlay's detail page, from which it is kept in MyBox.
// MyBox entries are ticked, all at once or one by one, and deleted.
//
// While the screen is shown the traffic engine holds its POI file still (SetPoiAccess 1 on Enter,
// 0 on Leave; the holds are counted, so the main menu's own hold below stays).
//
// Scene groups (ui/MENU_TPEG_POI.ui): 0 the title bar's buttons; 1-3 the places' list (rows in 2,
// the scroll bar 3 with its thumb object 4); 4 the detail page (1, 3, 4 its place buttons, 5 the
// title, 6-12 the text rows, 13-14 the text's pages, 16 the page number); 5-7 MyBox's list (5 the
// bar with select all at 2 and delete at 3, rows in 6, the scroll bar 7); 8 MyBox's detail page
// (as 4 with rows 6-10, pages 11-12, page number 14); 9 the title path.

#include "base/PlaceRecord.h"
#include "menus/base/MenuBase.h"
#include "menus/search/PlacePictureSlots.h"
#include "modules/ISearch.h"
#include "mug/controls/CCtrlList.h"

#include <string>
#include <vector>

class CMenuTpegPoi : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_TPEG_POI";
    enum : int { TAB_RESTAURANTS = 1, TAB_TRAVEL = 2, TAB_COLUMN = 3, TAB_MYBOX = 4 };
    static constexpr int G_TITLE_BUTTONS = 0, G_LIST = 1, G_ROWS = 2, G_SCROLL = 3, G_DETAIL = 4, G_BOX_BAR = 5,
                         G_BOX_ROWS = 6, G_BOX_SCROLL = 7, G_BOX_DETAIL = 8, G_TITLE = 9;
    static constexpr int kThumbObject = 4;
    static constexpr int kRows = 7, kBoxRows = 6;
    static constexpr int kDetailRows = 7, kBoxDetailRows = 5, kCommonRows = 11;
    // Event groups and items (the stage's user values).
    static constexpr int EV_FRAME = 0, EV_ROW = 1, EV_BOX_EDIT = 2, EV_BOX_ROW = 3, EV_DETAIL = 4, EV_TEXT_PAGE = 5;
    static constexpr int EV_PAGE_UP = 10000, EV_PAGE_DOWN = 10001, EV_PAGE = 10002, EV_PAGE_DRAG = 10003,
                         EV_HELD = 10005;
    static constexpr int P_INFO = 4, P_TICK = 9;
    // The overlay's detail page: a picture slot, the map, the destination, MyBox, its list.
    static constexpr int EV_COMMON_SLOT = 100, EV_COMMON_MAP = 101, EV_COMMON_GOAL = 102, EV_COMMON_MYBOX = 104,
                         EV_COMMON_LIST = 106;
    static constexpr int kCommonMyBoxGroup = 9;
    static constexpr DWORD kUserDataMask = 0x3020;
    static constexpr DWORD kCueDestination = 205;
    static constexpr const char16_t* kNoPosition = u"좌표값이 존재하지 않습니다.";
    static constexpr const char16_t* kBoxFull = u"50개 이상 등록하실 수 없습니다.";
    static constexpr const char16_t* kBoxPresent = u"등록되어 있는 정보입니다.";
    static constexpr const char16_t* kBoxAdded = u"MyBox에 등록되었습니다.";
    // The box could not be written (a full or read-only card): nothing was added or deleted.
    static constexpr const char16_t* kBoxNotSaved = u"MyBox 저장에 실패하였습니다.";
    static constexpr const char16_t* kBoxDeleteFailed = u"MyBox 삭제를 실패하였습니다.";
    static constexpr const char16_t* kBoxEmpty = u"등록된 리스트가 없습니다.";
    static constexpr const char16_t* kNoneTicked = u"선택된 리스트가 없습니다.";
    static constexpr const char16_t* kAskDelete = u"선택된 리스트를\n삭제하시겠습니까?";
    // First draw: after Enter, after OnReturn or leaving the full information, once shown.
    static constexpr BYTE kFirstEnter = 3, kFirstReturn = 4, kFirstShown = 2;

    CMenuTpegPoi();
    ~CMenuTpegPoi() override;
    void Release() override;
    void Enter(LPARAM param) override;
    void OnReturn(LPARAM result) override;
    void Leave() override;
    void UpdateView() override { UpdateView(1); }
    void UpdateView(int full);
    void CreateWidgets() override;
    int WidgetEvent(int index, int param, int group) override;
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;
    void DrawGetvars() override;
    // The map preview's detail button while this menu is current.
    void SetDetailMode(int on) override;
    void DrawDetailInfo() override;
    // -1 no entries (the page hidden), 0 the page with its place buttons, 2 without (expert column).
    void SetButtonState(int state);

    // The tab lParam opens: 0-3 -> 1-4, anything else -> travel.
    static int TabOf(LPARAM param);
    bool IsMyBox() const { return m_nTab == TAB_MYBOX; }

    // Listings: every entry of the tab becomes a list item (a PlaceRecord the list owns).
    void LoadPoiList(int category);
    void LoadMyBoxList();
    // Both: category 0 reads MyBox.
    void LoadEntries(int category);
    void DrawPoiRows();
    void DrawMyBoxRows();
    void DrawRows() { IsMyBox() ? DrawMyBoxRows() : DrawPoiRows(); }
    // The rows of the page at the list's top, of whichever list the tab shows.
    void DrawEntryRows();
    int PageUp();
    int PageDown();
    int GoToTop(int top);
    // Details of an entry by its index in the listing.
    void LoadPoiDetail(int index);
    void LoadMyBoxDetail(int index);
    void LoadDetail(int index) { IsMyBox() ? LoadMyBoxDetail(index) : LoadPoiDetail(index); }
    void LoadDetailOf(bool box, int index);
    void ClearDetail();
    void DrawDetailPage(const char16_t* title);
    void UpdateDetailPaging();
    void DecodeDetailPicture();
    void ShowSelection();
    // Entry index (in the whole listing) -> its place; false beyond the entries.
    bool ChooseEntry(int index);
    bool HasPosition() const { return !(m_Place.lon == 0 && m_Place.lat == 0); }
    // The row events of the two lists (event group 1 or 3).
    void OnRowEvent(int index, int param);
    void OnRowChosen(int entry);
    void ShowNoPosition() { ShowMessage(2, 0, 3, 0, kNoPosition, 0); }
    void RecordRecent();
    void ToggleTick(int entry);
    void ToggleAll();
    void DeleteTicked();
    void LeaveFullInfo();
    void ShowTitle();

    CCtrlList& List() { return m_List; }
    CCtrlList& DetailList() { return m_DetailList; }
    CCtrlList& CommonList() { return m_CommonList; }
    int ListGroup() const { return IsMyBox() ? G_BOX_ROWS : G_ROWS; }
    int ScrollGroup() const { return IsMyBox() ? G_BOX_SCROLL : G_SCROLL; }
    int DetailGroup() const { return IsMyBox() ? G_BOX_DETAIL : G_DETAIL; }
    int PageRows() const { return IsMyBox() ? kBoxRows : kRows; }
    const PlaceRecord* EntryPlace(int entry);

    // State (the names of the screen's fields).
    int m_nTab = TAB_TRAVEL;
    char16_t m_szTabNames[4][7] = {u"추천맛집", u"추천여행", u"전문가칼럼", u"MyBox"};
    int m_nCount = 0;
    DWORD m_bAllTicked = 0;
    int m_nTicked = 0;
    DWORD m_bFullInfo = 0;
    DWORD m_dwPictureSize = 0;
    const BYTE* m_pPicture = nullptr;
    DWORD m_bDetailMode = 1;
    DWORD m_bNoPosition = 0;
    BYTE m_byFirstDraw = kFirstEnter;
    std::u16string m_strDetailText;
    TpegPoiDetail m_Detail{};
    PlaceRecord m_Place{};
    int m_nCursor = -1;
    // The entries (7 rows of one column; MyBox 6 rows of two with the tick), the detail page's text
    // rows and the overlay's detail list.
    CCtrlList m_List{47, 4, nullptr};
    CCtrlList m_DetailList{47, 4, nullptr};
    CCtrlList m_CommonList{47, 4, nullptr};
    // The entry's picture in the overlay's first slot and large.
    PlacePictureSlots m_Pictures;

private:
    void FreeEntries();
    void FreePicture();
};
