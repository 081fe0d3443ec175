#pragma once
// CMenuPointGroup: the point groups (menu 18). It has no scene of its own: it lays a group-list
// popup or a name form over the scene of the screen that opened it, the point list
// ("MENU_MAN_POINT", modes 2 and 4) or point registration ("MENU_REG_POINT", mode 3, and 18 when
// registration makes it current again while it stays stacked). Every group is one file
// "<user data>\MyPoint\<group>.mgf"; "기본" and "사용자카메라" always exist and are never renamed
// or deleted.
//
// Modes: 2 list from the point list, 3 and 18 list from registration (the camera group cannot be
// chosen), 4 rename the current group; any other value is as 3 but lets the camera group be chosen.
//
// Scene groups, by scene (point list / registration): popup 12-14 / 10-12 (panel with the title,
// add and close; the list; its scroll bar), name-form bar 4 / 2, input box 6 (add) and 7
// (rename) / 4, keyboard 8 / 6. Events: 0 title bar, 1-4 keys, 5 confirm, 9 add, 10 and 11 list
// rows (param = column: 0 choose, 1 rename, 2 delete) and paging, 12 close.

#include <string>
#include <vector>

#include "menus/base/CMenuInputBase.h"
#include "mug/controls/CCtrlList.h"

class CMenuPointGroup : public CMenuInputBase {
public:
    static constexpr int kMaxGroups = 2000;
    static constexpr int kRowsPerPage = 6;
    static constexpr int kSlotUnits = 32;
    static constexpr DWORD kCueRenamed = 225;
    static constexpr const char16_t* kDefaultGroup = u"기본";
    static constexpr const char16_t* kCameraGroup = u"사용자카메라";
    // Modes.
    enum : DWORD { MODE_FROM_LIST = 2, MODE_FROM_REG = 3, MODE_RENAME = 4, MODE_REG_AGAIN = 18 };
    // Edit states.
    enum : DWORD { EDIT_NONE = 0, EDIT_ADD = 1, EDIT_RENAME_ROW = 2 };
    // Message kinds.
    enum : int { MSG_NOT_DELETABLE = 0, MSG_DELETE_CURRENT = 1, MSG_DELETE = 2, MSG_DELETE_FAILED = 3,
                 MSG_EXISTS = 4, MSG_DONE = 5, MSG_REFUSED = 6, MSG_CAMERA = 7, MSG_DEFAULT_FIXED = 8,
                 MSG_CAMERA_FIXED = 9, MSG_FILE_NAME_KEY = 10, MSG_FULL = 11 };

    CMenuPointGroup();
    ~CMenuPointGroup() override = default;

    void Enter(LPARAM param) override;
    void OnReturn(LPARAM param) override;
    void Leave() override;
    void UpdateView() override;
    void CreateWidgets() override;
    int WidgetEvent(int index, int param, int group) override;
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;

    void FillGroupList();
    void ClearGroupList();
    void FillGroupRows();
    void ShowGroupList(bool show);

    // Ascending by unsigned code units; a name that begins another comes first.
    static int CompareGroupNames(const char16_t* a, const char16_t* b);
    // The group names of a MyPoint folder ("<folder>\*.mgf", directories skipped), sorted. The
    // folder is scanned twice, counting and then copying; the second pass stops at the slots the
    // first counted, and names that do not fit a slot are left out.
    static std::vector<std::u16string> ScanGroupFolder(const char16_t* folder);

    // Removes this menu when it lies stacked above the screen that is current (made current again
    // by CMD_MENU_GOTO_LEVEL): it leaves, the stack drops by one, that screen stays current.
    static bool LeaveStacked();

    bool FromPointList() const;
    const char16_t* CurrentScene() const { return m_szScene; }

    DWORD m_nMode = MODE_FROM_LIST;
    DWORD m_nEditState = EDIT_NONE;
    char16_t m_szSelected[260] = {};
    CCtrlList* m_pAwaiting = nullptr;
    DWORD m_bPointsChanged = 0;
    int m_nGroupCount = 0;
    BYTE m_nListLayer = 11;
    CCtrlList m_List{47, 4, nullptr};

    // The groups of the scene the menu lies over.
    struct Layout;
    const Layout& Groups() const;

private:
    void Post(int command, LPARAM lParam, WORD arg = 0);
    void PostReturn();
    void ShowByMode();
    void SetTitleByMode();
    void OnAdd();
    void OnConfirm();
    void ConfirmAdd(const std::u16string& name);
    void ConfirmRename(const std::u16string& name);
    void OnRow(int row, int column);
    void OnPage(int index, int param);
    void DeleteSelected();
    void Notice(int kind, const char16_t* text);
};
