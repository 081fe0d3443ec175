#pragma once
// MenuOptionBase2: the base of the option menus. A menu builds its option items on every entry,
// each bound to bytes of the settings image; the user moves the current choices without touching
// the image, and a title-bar press writes the changed bytes back in item order, posts their
// commands and saves one section of the settings file (ApplyOptions).
//
// Events of an option scene (object code, group, param):
//   0  title bar: group 0 back, 1 to the map, 2 main menu, 3 settings hub
//   1  tab list: group = tab
//   2  page scroller: group 10000 previous, 10001 next, 10002/10003 page param
//   20, 21  a choice on a radio group or toggle: group = item, param = choice index
// other codes are the menu's own controls.

#include "menus/base/MenuBase.h"
#include "menus/settings/OptionItem.h"
#include "mug/controls/CCtrlList.h"

#include <initializer_list>
#include <span>

// One choice of an item as the menus' item tables write it.
struct OptionChoice {
    DWORD value;
    const char16_t* label;
};

// One page of a tab: the groups first..last it shows and the three header texts (objects 2..4 of
// group 0) it sets.
struct OptionPage {
    int tab;
    int page;
    int first;
    int last;
    const char16_t* headers[3];
};

class MenuOptionBase2 : public MenuBase {
public:
    static constexpr int kMaxItems = 82;
    static constexpr int kDualBothSetsItem = 15; // a choice on this item is stored for both guide sets
    static constexpr int kSavedCue = 225;

    MenuOptionBase2() = default;
    ~MenuOptionBase2() override;

    // ---- Items ----
    // A single item at the next index; -1 when 82 exist.
    int AddOptionItem(BYTE widget, const char16_t* label, DWORD command, DWORD param, BYTE* field);
    // A dual item: the byte of guide set 0 and of guide set 1.
    int AddDualOptionItem(BYTE widget, const char16_t* label, DWORD command, DWORD param, BYTE* field0, BYTE* field1);
    // Appends a choice; an eighth choice or a wrong item is refused with a log line.
    void AddOptionValue(int nItem, DWORD value, const char16_t* label);
    // Appends the choices in order.
    void AddOptionValues(int nItem, std::initializer_list<OptionChoice> choices);
    // The choice of that value becomes current (entry m_nSet of a dual item); nItem + 1.
    int SelectOptionByValue(int nItem, DWORD value);
    // Stores the choice index as current (the index-15 rule of OnOptionSelect).
    void SetOptionChoice(int nItem, int index);
    // Writes the changed bytes in item order, posts each changed byte's command, and saves the
    // section when anything changed or force is set. 1 saved, 0 nothing to save, -1 the save failed.
    int ApplyOptions(DWORD mask, BOOL force);
    // 1 when a bound byte differs from its current choice's value.
    int IsOptionChanged() const;
    void FreeOptionItems();
    OptionItem* Item(int nItem) const { return nItem >= 0 && nItem < m_nCount ? m_apItems[nItem] : nullptr; }
    // The current choice's index and value of an item as shown (entry m_nSet of a dual item).
    int CurrentIndex(int nItem) const;
    DWORD CurrentValue(int nItem) const;

    // ---- Virtual operations of option menus ----
    // Plays the choice's sound, then stores sel as item order's current choice (type 2 stores
    // nothing and returns 0). An order outside the items or a sel outside its choices is ignored.
    // Each call is logged behind the menu's SelectLogTag.
    virtual int OnOptionSelect(int type, int order, int sel);
    // The default click; nothing for an order past the items.
    virtual void PlayOptionSound(int order, int sel);
    // What the choice log line starts with ("안내설정:" and the like).
    virtual const char16_t* SelectLogTag() const { return u""; }
    virtual void AdjustLayout() {}

    // ---- The screen pattern ----
    void Enter(LPARAM param) override;
    // Closes the tab list and the page scroller, then leaves (items freed, nothing written).
    void Leave() override;
    // Closes the tab list and the page scroller.
    void Release() override { CloseOptionLists(); }
    int WidgetEvent(int group, int param, int object) override;
    // Radio items take the scene's radio groups in order, toggle items its toggle objects.
    void BindItems();
    // The title bar's action by group.
    void TitleBarAction(int group) { SettingsTitleBar(*this, group); }
    // The title bar every settings screen shares: group 0 back, 1 to the map, 2 main menu, 3 the
    // settings hub.
    static void SettingsTitleBar(MenuBase& menu, int group);
    // Saves before a title-bar press: ApplyOptions with the save code, cue 225 when saved, else the
    // plain click. force adds the menu's own pending change.
    int SaveAndClick(int object, int group, DWORD mask, BOOL force);
    // Choices on radio groups and toggles play their option sound instead of the click.
    int PlayClickSound(int object, int group) override;
    // The default painter, then the texts it leaves: the menu's own text group (objects that are
    // not images) and the plain groups of the scene (labels, drop-down rows and boxes).
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;
    // The group whose texts the menu paints itself and their size (0: none).
    virtual int OwnTextGroup() const { return -1; }
    virtual int OwnTextSize() const { return 22; }
    // A text in black when pressed or checked, light grey when disabled, else dark grey; format 17.
    static void DrawStateText(const char16_t* text, const RECT& box, DWORD state, int size);
    void DrawFrameText(const char16_t* text, const RECT& box, DWORD state);
    // A release a widget answers with -2 (its look changed) redraws the screen and counts as taken.
    int OnPointerUp(const POINT* pt) override;

    // Binds the tab list to group 1 (its rows are the tabs) and the page scroller to group 2 (its
    // previous and next buttons, objects 1 and 2); each entry and return binds them anew.
    void CreateWidgets() override;
    // The scene's groups forget the tab list and the page scroller, which lose their entries.
    void CloseOptionLists();
    // The tab list's entries: the tabs' names.
    void FillTabList(const char16_t* t1, const char16_t* t2, const char16_t* t3);

    // Pages: each menu names its tabs' page count and shows a page.
    virtual int PageCount(int tab) { return 1; }
    virtual void ShowPage(int tab, int page) {}
    void GoPage(int tab, int page);
    // Marks the shown tab and lays the shown tab's pages into the page scroller, its top on the
    // shown page; the stage enables the scroller's buttons only where a page lies that way.
    void ShowTabsAndPager();
    void SetHeaderTexts(const char16_t* t1, const char16_t* t2, const char16_t* t3);
    // Shows groups 0..2 and hides 3..lastGroup, then shows the groups of the row of (tab, page)
    // and sets its header texts; the row, or nullptr when the table has none.
    const OptionPage* ShowPageRow(std::span<const OptionPage> pages, int lastGroup, int tab, int page);

    // The tab list (one entry per tab, the cursor on the shown tab) and the page scroller of the
    // shown tab (one entry per page, one page per row, the top index on the shown page), both
    // bound to the scene as list controls.
    CCtrlList m_TabList{47, 4, nullptr};
    CCtrlList m_PageScroller{47, 4, nullptr};

    OptionItem* m_apItems[kMaxItems] = {};
    int m_nCount = 0;
    BYTE m_nSet = 0;
    int m_nTab = 0;
    int m_nPage = 1;

protected:
    // The guide set in use (Guide byte 520), or 0 when it is not 0 or 1.
    static BYTE GuideSetInUse();

private:
    int AddItem(BYTE widget, const char16_t* label, DWORD command, DWORD param, BYTE nBound, BYTE* field0,
                BYTE* field1);
    bool Differs(const OptionItem& item, int j) const;
};
