#pragma once
// CMenuRegPoint: point registration (menu 20) on the scene "MENU_REG_POINT". It registers a place
// as a user point or edits a registered one: its name (at most 19 characters typed), its symbol,
// its group (chosen through the group menu, 18) and, for a stored point, its deletion.
//
// It is entered with a user-point record as lParam: a record with point id 0 comes from the main
// window (a new place) and is owned here; a record with another id belongs to the point list,
// which sets the edit flag before it opens this screen (the main window clears it).
//
// A stored point is known by its own group and id, taken on entry and followed through every move
// and every rename or deletion of its group in the group menu stacked above: delete, save and move
// act on that point, whatever group is current. A point whose group was deleted under the screen
// went with it: saving it makes it a new point of the current group.
//
// The three special symbols 0-2 ("우리집", "회사", "관심지") are stored only in "기본", one of each.
//
// Scene groups: 0 the form (2 delete, 3 name entry, 4 group choice, 5-23 the symbols 0-18, 24 save,
// 25-28 the title bar), 1 the "(group)name" line, 3 the name entry's bar (back, confirm), 5 its
// field, 6-8 the keyboard. Events: 0 title bar, 5 confirm the name, 6 symbol (index = symbol),
// 7 group choice, 8 delete / name entry / save (index 0 / 1 / 2).

#include <string>

#include "base/SearchRecords.h"
#include "menus/base/CMenuInputBase.h"

class CMenuRegPoint : public CMenuInputBase {
public:
    static constexpr const char16_t* kScene = u"MENU_REG_POINT";
    static constexpr int kFormGroup = 0, kLineGroup = 1, kNameGroup = 5, kKeyboardGroup = 6;
    static constexpr int kMaxNameChars = 19;
    static constexpr int kMaxPoints = 2000;
    static constexpr DWORD kCueStored = 225;
    static constexpr const char16_t* kSaveFailed = u"등록지점 저장에 실패하였습니다.";
    static constexpr const char16_t* kDeleteFailed = u"[%s] 등록지 삭제를 실패하였습니다.";
    // Message kinds.
    enum : int { MSG_SPECIAL_AS_NAME = 0, MSG_SPECIAL_ONLY_DEFAULT = 1, MSG_CAMERA_SYMBOL = 2, MSG_CAMERA_GROUP = 3,
                 MSG_GROUP_CHANGED = 4, MSG_SAME_NAME = 5, MSG_DELETE = 6, MSG_FULL = 7, MSG_SPECIAL_EXISTS = 8,
                 MSG_FAILED = 9 };

    CMenuRegPoint();
    ~CMenuRegPoint() override;

    void Enter(LPARAM param) override;
    void OnReturn(LPARAM param) override;
    void Leave() override;
    void UpdateView() override;
    int WidgetEvent(int index, int param, int group) override;
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    void SetPointEditFlag(DWORD on) override { m_bEdit = on; }
    void OnPointGroupRenamed(const char16_t* from, const char16_t* to) override;
    void OnPointGroupDeleted(const char16_t* name) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;

    // Whether the current group holds a point named like the entered name.
    bool NameExistsInGroup();
    // The symbol of a special name (0-2), -1 for any other.
    static int SpecialSymbol(const std::u16string& name);

    DWORD m_nFormState = 0;
    SearchItemRecord* m_pRecord = nullptr;
    int m_nSymbol = 3;
    int m_nPrevSymbol = 0;
    std::u16string m_Name;
    std::u16string m_FormerGroup;
    DWORD m_bGroupChanged = 0;
    DWORD m_bNameEditable = 1;
    DWORD m_bGroupMenuStacked = 0;
    DWORD m_bEdit = 0;
    DWORD m_bSpecialLocked = 0;
    // The stored point shown: its group and id (empty and 0 for a new place); gone when its group
    // was deleted.
    std::u16string m_PointGroup;
    DWORD m_nPointId = 0;
    DWORD m_bPointGone = 0;

private:
    void Post(int command, LPARAM lParam, WORD arg = 0);
    void ShowForm();
    void ShowLine();
    void Highlight();
    void OnSymbol(int symbol);
    void OnGroupChoice();
    void OnNameEntry();
    void OnNameConfirm();
    void OnSave();
    void SaveNew();
    void SaveExisting();
    void MoveToCurrentGroup();
    // A stored point whose group was deleted: stored as a new point of the current group.
    void SaveGonePoint();
    // The highest id of the current group: the id the last add gave (ids count up per group).
    DWORD NewestIdOfCurrentGroup();
    // The shown point now lies in the current group under that id.
    void NowInCurrentGroup(DWORD id);
    void DeletePoint();
    bool AddToCurrentGroup();
    // After a store: the cue, the log line, the reload.
    void Stored();
    void Failed();
    // The point could not be taken out of the group (its file not written): a notice naming it.
    void DeleteFailed(const char16_t* group);
    void FreeNewRecord();
    void RemoveStackedGroupMenu();
    void Notice(int kind, const char16_t* text);
    DWORD PointId() const;
};
