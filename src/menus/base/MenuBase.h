#pragma once
// MenuBase: the base of every menu screen of the main window's menu table. The main window calls
// the operations of IMenuScreen in a fixed order; a menu changes screens only through the menu
// commands it posts or sends to the main window (GoMenu, the wait popup).
//
// A menu shows one scene of its own (m_szScene), holds up to 22 panels (list controls and the
// like) that take the pointer before the scene, and answers the head unit's keys.

#include "app/IMenuScreen.h"
#include "menus/base/CMenuMapPreview.h"
#include "platform/Gdi.h"
#include "platform/Types.h"

#include <string>
#include <utility>
#include <vector>

class CCtrlList;
class CCtrlPanel;
struct MugListRowDesc;
struct MugListRowRecord;

class MenuBase : public IMenuScreen {
public:
    static constexpr int kMaxWidgets = 22;
    // The head unit's media player, started by its key.
    static constexpr const char16_t* kMediaPlayerPath = u"\\UserFlash\\nd100\\TubePlayer\\TubePlayer.exe";

    MenuBase();
    // Deletes the panels the menu owns.
    ~MenuBase() override;
    MenuBase(const MenuBase&) = delete;
    MenuBase& operator=(const MenuBase&) = delete;

    void SetOwner(HWND owner) override;
    void Release() override {}
    // Marks the menu entered, clears the per-entry texts and words, switches the map's traffic
    // layer panel off, sets the main window's screen state (1, or 5 for a stacked menu), shows
    // the menu's scene and ends the main window's wait.
    void Enter(LPARAM param) override;
    // Shows the menu's scene again and sets the screen state as Enter does.
    void OnReturn(LPARAM result) override;
    // Drops the menu's panels.
    void Leave() override;
    virtual int GetPageConstant() { return -1; }
    // Draws the shown scenes into hdc. Never invalidates: a paint must not schedule another.
    void Paint(HDC hdc) override;
    // Invalidates the whole main window, so that its paint draws the menu again.
    void Redraw() override;
    virtual void UpdateView() {}
    // The point goes to the enabled panels from the last added to the first; the first answer
    // other than -1 is returned (-1 when none took it).
    virtual int OnPointerDown(const POINT* pt);
    virtual int OnPointerUp(const POINT* pt);
    virtual int OnPointerMove(const POINT* pt);
    // Keys -14 (to the map at depth 0), -22 (back), -23 (capture), -20 (media player). -1 always.
    int OnKeyDown(int key) override;
    int OnKeyUp(int) override { return -1; }
    int OnChar(int) override { return -1; }
    // The place audio ended: the common page's button 4 back to its resting state.
    void OnPoiAudioStopped() override { SetCommonButtonState(0); }
    void OnGpsUpdate(const void*) override {}
    // Sends CMD_SHOW_WAIT_POPUP with 1 and with 0.
    virtual void ShowWaitPopup();
    virtual void HideWaitPopup();
    virtual void BeginFrameWait();
    virtual void EndFrameWait();
    virtual void CreateWidgets() {}
    // Deletes the owned panels (a shared one is only emptied and kept).
    virtual void DestroyWidgets();
    int GetMenuId() override { return m_nMenuId; }
    // Leaves the menus without a redraw, then enters the menu id: with the parameter as a new
    // stack entry when it is non-zero, else in place of the top.
    virtual void GoMenu(int id, LPARAM parameter);
    // A stage event on an object of the menu's scene: plays the click sound. -1.
    virtual int WidgetEvent(int index, int param, int kind);
    // The click cue; indexes of 10002 and above play nothing and answer 0.
    virtual int PlayClickSound(int kind, int index);
    // The menu's own 800x480 back buffer.
    virtual void CreateBackBuffer();
    virtual void DeleteBackBuffer();
    // Slides from the main window's back buffer (old) to the menu's back buffer (new) on the main
    // window: directions 0/1 horizontal (10 steps of width/10 over rows y..extent, new from the
    // left/right), 2/3 vertical (8 steps of extent/8 over the band x, y, width, extent rows, new
    // from the top/bottom; a final copy of the whole band when extent is not a multiple of 8).
    virtual void SlideTransition(int direction, int x, int y, int width, int extent);
    // Decodes size bytes at offset of the file as a JPEG and stretches it over the rectangle
    // (of the main window's DC when hdc is null). 1 drawn, 0 on any failure.
    virtual int DrawJpegFile(HDC hdc, DWORD offset, DWORD size, const RECT& rect, const char16_t* path);
    // Asks the user something; the base shows nothing.
    virtual void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) {}
    virtual int SetFocusRow(int row);
    virtual void SetFocusListObject(const char16_t* scene, int group, int row);
    virtual int ShowDetailButtons(int) { return 0; }
    virtual void DrawGetvars() {}

    // The default painter of the items of the menu's scene (MenuBaseItemPaint.cpp): the look by
    // the object's stage type, then by its group's kind (list rows and the search title included).
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;
    // A list row (group kind 2) of DrawListItem.
    void DrawListRow(const char16_t* scene, int group, int object, const RECT& item, const char16_t* text,
                     const char16_t* subText);
    // Routes a stage event of the menu's scene: its user values 1, 2 and 0.
    LRESULT OnWidgetEvent(int group, LPARAM values, int object) override;
    // The map-preview panel of the menus that show one (m_pMapPreview set).
    const PlaceRecord* PreviewPlace() override { return m_pMapPreview ? &m_pMapPreview->m_Place : nullptr; }
    void HidePreview() override
    {
        if (m_pMapPreview)
            m_pMapPreview->Hide();
    }
    bool IsPreviewInfoShown() override { return m_pMapPreview && m_pMapPreview->IsInfoShown(); }
    // The live map of the preview: from the free area's top-left corner to the screen's corner,
    // while the panel has laid out its map; empty otherwise.
    RECT MapRect() override
    {
        if (!m_pMapPreview || !m_pMapPreview->m_bViewSet)
            return RECT{};
        return RECT{m_pMapPreview->m_rcFree.left, m_pMapPreview->m_rcFree.top, 800, 480};
    }
    void PreviewGoToPlace(int go) override
    {
        if (m_pMapPreview)
            m_pMapPreview->GoToPlace(go);
    }
    void SetPreviewLevel(int level) override
    {
        if (m_pMapPreview)
            m_pMapPreview->m_nPreviewLevel = level;
    }

    // Appends a panel (taken over unless it is shared); its index, or -1 with 22 held.
    int AddWidget(CCtrlPanel* widget);
    // The heap records behind the items of the menu's first list control (its first panel, when
    // that is a CCtrlList): each item's data is deleted as a Record, then the control is emptied
    // (items and paging) when it had items. A menu without such a control is left alone. The
    // menu names the type its list holds, so that every record is deleted as what it is.
    template <class Record>
    void FreeListItems()
    {
        FreeFirstListItems([](DWORD_PTR data) { delete reinterpret_cast<Record*>(data); });
    }
    // FreeListItems with the deleter of the records' type.
    void FreeFirstListItems(void (*deleteRecord)(DWORD_PTR data));
    // ---- Bound lists (MenuBaseListControl.cpp) ----
    // A list is the toolkit's list control bound to a list group (its rows), a scroll group (the
    // page buttons, the track and the thumb) and a thumb: the stage pages it, marks its focused
    // row and draws it. The menu remembers every binding it makes and lets go of all of them
    // when it leaves, so that no group of a scene another menu shows reads a freed list.
    // A list control among the menu's panels: row pitch 47, gap 4, `rows` rows of `columns`
    // columns a page. Null when the menu's 22 panels are taken.
    CCtrlList* CreateListControl(int rows, int columns = 1);
    // Binds the list to the group of the scene (the menu's own when null), its scroll group (255
    // none), thumb object and orientation (2 vertical), and sets its item count: its pages, the
    // thumb and the page buttons follow the count; a negative count keeps the list's paging and
    // page (binding again after a return). The stage's answer.
    int BindList(CCtrlList* list, int listGroup, int scrollGroup, int thumb, int count, const char16_t* scene = nullptr);
    // Binds a list whose items are only the rows of the page shown (the screen or the engine keeps
    // the rest): `count` rows in all, the page from row `top`, `rows` the texts of that page.
    void BindListPage(CCtrlList* list, int listGroup, int scrollGroup, int thumb, int count, int top,
                      const std::vector<const char16_t*>& rows, const char16_t* scene = nullptr);
    // The list bound to the group, or null.
    CCtrlList* BoundList(int listGroup, const char16_t* scene = nullptr) const;
    // The list events that page: 10000 previous, 10001 next, 10002 and 10003 the page in the
    // parameter (from 1).
    static bool IsPageEvent(int index);
    // Pages the list bound to the group by a page event. The new top index, or -1 when the event
    // does not page, no list is bound or there is no such page (then nothing changes).
    int PageBoundList(int listGroup, int index, int param, const char16_t* scene = nullptr);
    // Focuses the row that shows the item of the list bound to the group; no row when the item is
    // not on the page shown (or no list is bound).
    void FocusListItem(int listGroup, int item, const char16_t* scene = nullptr);
    // The page of the bound list as the user sees it, once its rows are written: the thumb at the
    // page, the page buttons enabled where there is a page to go to, the page text "%d/%d" in
    // object `pageText` of the scroll group (none when -1) and the list drawn on the window.
    void ShowBoundListPage(int listGroup, int pageText = -1, const char16_t* scene = nullptr);
    // The page text of a list: "page/pages", "0/0" for an empty list.
    static void ListPageText(CCtrlList* list, char16_t* out, std::size_t cap);
    // Every list the menu bound, and every list among its panels, lets go of its groups.
    void UnbindLists();

    // ---- Lists and the common detail page (MenuBaseLists.cpp) ----
    static constexpr const char16_t* kCommonScene = u"MENU_COMMON_CONTROL";
    static constexpr int kTitlePathUnits = 10;
    // Copies the four texts into m_szTitlePath in order up to the first empty one (the later
    // entries keep what they held); a longer text is cut to 9 characters.
    void StoreTabTexts(const char16_t* t1, const char16_t* t2, const char16_t* t3, const char16_t* t4);
    // Splits text at blanks (mode 0) or colons (mode 1) into at most `most` parts of `cap` units
    // each (zeroed by the caller); one separator at the start is skipped. The number of parts, or
    // 0 for an empty text, a text ending in a separator, more parts than `most`, a part that does
    // not fit its buffer (it is cut) or another mode.
    static int SplitText(char16_t* const* parts, std::size_t cap, const char16_t* text, int mode, int most);
    // Rows 14..24 of the common page show the list's items from its top index on.
    void FillCommonListPage(CCtrlList* list);
    // The previous / next page, or page n (from 1): -1 when there is none (nothing changes);
    // else the page is filled again and the screen redrawn.
    int ListPageUp(CCtrlList* list);
    int ListPageDown(CCtrlList* list);
    int ListGoToPage(CCtrlList* list, int page);
    // Cuts the text into list items that fit width at the font size: lines at line breaks, then
    // pieces as wide as "가" allows, each extended while it still fits.
    void WrapTextToList(CCtrlList* list, const char16_t* text, int fontSize, int width);
    // The button row of the common page: kind 3 button 2 alone; else 1, 5, 6 (and 4 for kind
    // 1, 3 for kind 2).
    void ShowCommonButtons(int kind);
    // The shared detail page: the menu's scene hidden, groups 0..2 of the common page shown with
    // the title path and the title, the lines "first\nsecond\nthird\nfourth" (without a second
    // line "first\nthird\nfourth\n") wrapped into the list at size 21 over the width of row 14,
    // bound to the page with its scroll bar, and the first page filled.
    void ShowDetailText(CCtrlList* list, const char16_t* title, const char16_t* second, const char16_t* first,
                        const char16_t* third, const char16_t* fourth, int buttonKind);
    // Optionally empties the list, binds it to the group, adds one item "name\n(count)" per name
    // up to the first empty one, fills the group's rows and puts the cursor on the row.
    void SetTabCounts(const char16_t* scene, int group, CCtrlList* list, int cursorRow, const int counts[8], BOOL clear,
                      const char16_t* const names[8]);
    // The title path of the four texts on the menu's list group, shown.
    void SetListHeader(const char16_t* t1, const char16_t* t2, const char16_t* t3, const char16_t* t4);
    // Button 4 of the common page on (image frame 3) or off (frame 0).
    void SetCommonButtonState(BOOL on);
    // The object's checked state, then a redraw.
    void SetObjectPressed(const char16_t* scene, int group, int object, BOOL on);
    // The item checked in the group's bound list and the row that shows it (item - top index).
    void SetListRowPressed(const char16_t* scene, int group, int item, BOOL on);
    // Closes the detail page: scrolling texts stopped, the main scene shown again, groups 0..2 of
    // the common page hidden, the caption "바로안내" back on button 5.
    void ResetCommonList();
    // Rows of a list group: one text and its second text (kinds of at most two texts; with
    // per-character highlight attributes in the Ex form), or up to four column texts.
    int SetListRowTexts(const MugListRowDesc* desc, const char16_t* const* texts, MugListRowRecord* row, int flag);
    int SetListRowEx(const MugListRowDesc* desc, const char16_t* const* texts, MugListRowRecord* row,
                     const BYTE* highlight, int flag);
    int SetListRow(const MugListRowDesc* desc, const char16_t* const* texts, MugListRowRecord* row, int flag);
    // The row's state word to -1, then SetListRow. 1.
    int ResetListRow(const MugListRowDesc* desc, const char16_t* const* texts, MugListRowRecord* row, int flag);
    // Clears the group's rows from row to the last.
    void ClearListRows(const char16_t* scene, int group, int row);
    // Sets the item count of a list bound to a group of the scene (the menu's own scene when null).
    void SetListItemCount(CCtrlList* list, int count, const char16_t* scene);
    // Draws one group straight onto the main window: on the common page its objects 7 and 14..24
    // (the area of object 7), else the menu scene's group (the area of object 0).
    void BlitGroupToScreen(const char16_t* scene, int group);
    // The photo at path as the picture of object index + 1 of MENU_DIDAZAZ group 0 with the
    // caption: 1 shown; 0 when the file cannot be read ("Jpeg Resizing Fail!"), the object is
    // missing or the picture does not decode within 0x300000 bytes.
    int LoadPhotoThumb(const char16_t* path, const char16_t* caption, int index);
    // Frees the pictures LoadPhotoThumb made and the pictures of objects 10..13 of the common
    // page; clears the picture of object 9.
    void FreeCommonThumbs();
    // The title row of the search menus: the first text in the stage's input box, the second
    // (grey) after it when it fits, the keyword menu's suffix after that, then the input text.
    // Nothing while the message box or the wait popup is shown.
    void DrawSearchTitle(const char16_t* text, const char16_t* second, COLORREF color);
    // The keyword menu (13) only: the suffix (MENU_SEARCH_UNITY 2:2) shown when x is not 0, and
    // for a positive x moved to start at x + 2 (kept inside 2:0) and drawn onto the window.
    void PlaceSearchSuffix(int x);
    // The painter of the input box every menu installs as the stage's second text-drawing hook:
    // the field's visible text in the given colour, its hint in light grey after it when it fits,
    // then the stage's text cursor.
    static void DrawInputBoxText(COLORREF color);
    // Draws one object of a scene, with the texts the owner draw writes on it, onto the owner
    // window at once (no redraw of the screen).
    void DrawObjectOnWindow(const char16_t* scene, int group, int object);

    // Opens the around-search database "%s\\Korea.gth" of the Data folder when it is not open
    // yet; an open handle is left open. Uses no member of a menu.
    static void OpenAroundSearchData();

    // ---- User-data databases and around-category lists (MenuBaseUserData.cpp) ----
    // The search engine's databases of the user's own data and the secondary search files, by bit
    // (USERDATA_*), in the module manager's handles (0 closed). An open does nothing while the
    // handle is open; a path that does not fit 260 units is refused with a log line. The traffic
    // bits open and close nothing without a traffic service; bit 0x4 is never closed by mask.
    enum : DWORD {
        USERDATA_TEL = 0x1, USERDATA_AROUND = 0x4, USERDATA_RESERVED = 0x8, USERDATA_ADDRESS_INDEX = 0x10,
        USERDATA_RECENT = 0x20, USERDATA_ADMIN_HISTORY = 0x40, USERDATA_INPUT_HISTORY = 0x200,
        USERDATA_ROAD_ADDRESS = 0x400, USERDATA_ROAD_ADDRESS_INDEX = 0x800, USERDATA_TPEG_POI = 0x1000,
        USERDATA_USER_TPEG_POI = 0x2000, USERDATA_OIL_PRICE = 0x4000,
    };
    static constexpr std::size_t kUserDataPathUnits = 260;
    virtual void OpenUserData(DWORD mask);
    virtual void CloseUserData(DWORD mask);
    virtual void OpenTelData();
    virtual void OpenAddressIndex();
    virtual void OpenRecentData();
    virtual void OpenAdminHistory();
    virtual void OpenInputHistory();
    virtual void OpenRoadAddressData();
    virtual void OpenRoadAddressIndex();
    virtual void OpenTpegPoiData();
    virtual void OpenUserTpegPoi();
    virtual void OpenOilPriceData();
    virtual void OpenAddressData();
    virtual void CloseTelData();
    virtual void CloseAroundSearchData();
    virtual void CloseAddressIndex();
    virtual void CloseRecentData();
    virtual void CloseAdminHistory();
    virtual void CloseInputHistory();
    virtual void CloseRoadAddressData();
    virtual void CloseRoadAddressIndex();
    virtual void CloseTpegPoiData();
    virtual void CloseUserTpegPoi();
    virtual void CloseOilPriceData();
    virtual void CloseAddressData();
    // The three favourite-category lists of the around search in the SearchAround section (u32
    // codes, 0xFFFFFFFF free): 6 user categories, then the 3 of the around tabs and the 3 of the
    // on-route tabs. Has: 1 listed. Add: 1
    // stored and saved, 0 already listed, -1 the list is full, -2 the save failed (kept in
    // memory). Remove: 1 freed and saved. Compact closes the gaps.
    static constexpr DWORD kFreeCategory = 0xFFFFFFFF;
    virtual int HasUserAroundCategory(DWORD code);
    virtual int AddUserAroundCategory(DWORD code);
    virtual int RemoveUserAroundCategory(DWORD code);
    virtual void CompactUserAroundCategories();
    virtual int HasAroundCategory(DWORD code);
    virtual int AddAroundCategory(DWORD code);
    virtual int RemoveAroundCategory(DWORD code);
    virtual void CompactAroundCategories();
    virtual int HasOnRouteCategory(DWORD code);
    virtual int AddOnRouteCategory(DWORD code);
    virtual int RemoveOnRouteCategory(DWORD code);
    virtual void CompactOnRouteCategories();

    // 1 from Enter to Leave: a screen left while its message box was up (the box's loop dispatched
    // the message that left it) finds it 0 when the box returns, and acts on nothing.
    DWORD m_bEntered = 0;
    CMenuMapPreview m_MapPreview;
    char16_t m_szScene[32] = {};
    HWND m_hOwner = nullptr;
    CCtrlPanel* m_pWidgets[kMaxWidgets] = {};
    int m_nWidgets = 0;
    int m_nMenuId = -1;
    int m_nMode = 0; // 0 full-screen menu (screen state 1), 1 drawn over its parent (5), else left alone
    HDC m_hBackDC = nullptr;
    HBITMAP m_hBackBmp = nullptr;
    HGDIOBJ m_hOldBmp = nullptr;
    POINT m_ptLast = {};
    CCtrlPanel* m_pCurList = nullptr;
    char16_t m_szCaption[70] = {};
    char16_t m_szTitlePath[4][10] = {};
    DWORD m_anFlags[8] = {};
    DWORD m_anEntryState[3] = {};
    BYTE m_nListGroup = 0;
    WORD m_wFocusGroup = 0; // the scene group of the list that has the focus now, 0 none; cleared on entry
    CMenuMapPreview* m_pMapPreview = nullptr; // the panel commands reach, when the menu shows one
    std::vector<std::pair<int, HBITMAP>> m_photoThumbs;
    std::vector<const CCtrlList*> m_boundLists; // the lists BindList bound, let go of on leaving
    // The page-text objects ShowBoundListPage writes (scene, group, object), painted by the base.
    struct PageTextObject {
        std::u16string scene;
        int group, object;
    };
    std::vector<PageTextObject> m_pageTexts;
    // The page text of a bound list when the object is one: drawn centred, true.
    bool PaintPageText(const char16_t* scene, int group, int object, const char16_t* text, const RECT& box); // MENU_DIDAZAZ 0:object and the picture LoadPhotoThumb made

private:
    void SetScreenStateFromMode();
    void NotifyTrafficMenu(int value);
};
