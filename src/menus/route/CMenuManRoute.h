#pragma once
// CMenuManRoute: the saved routes (menu 25, scene "MENU_MAN_ROUTE"): the route files of the Route
// folder in the user data (the recent route left out), one row each; a row opens its file as the
// new route (the main window reads it), ticked rows are deleted after a question.
//
// Scene groups (shared with the learned routes): 0 the heading with select all (event 2,0) and
// delete (2,1), 1 six rows (event 1, row; the check box reports 9), 2 their scroll bar, 3 the
// title bar.

#include "menus/base/MenuBase.h"

#include <string>
#include <vector>

class CCtrlList;

class CMenuManRoute : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_MAN_ROUTE";
    static constexpr int kHeadGroup = 0, kListGroup = 1, kScrollGroup = 2, kTitleGroup = 3;
    static constexpr int kRowsPerPage = 6;
    static constexpr int kMaxFiles = 500;
    static constexpr int kThumbObject = 4, kVertical = 2;
    static constexpr int kFileUnits = 256;
    enum : int { CODE_FRAME = 0, CODE_LIST = 1, CODE_HEAD = 2 };
    enum : int { CELL_CHECK = 9 };
    static constexpr const char16_t* kCaption = u"사용자가 저장한 경로입니다.";
    static constexpr const char16_t* kDeleteQuestion = u"선택된 경로를\n삭제 하시겠습니까?";

    CMenuManRoute();
    void Release() override;
    void Enter(LPARAM param) override;
    void OnReturn(LPARAM) override {}
    void Leave() override;
    void UpdateView() override;
    void CreateWidgets() override;
    int WidgetEvent(int index, int param, int code) override;
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;

    // The Route folder's files (not the recent route, not folders, names that fit the field), the
    // first 500 found, in code-unit order; item text = the name cut at its last '.' past the
    // first unit, item data = a heap copy of the whole name.
    void LoadRouteFiles();
    void FillRows();
    // The list control of the rows (null before the screen is entered).
    CCtrlList* List() const;
    // The shown text of a file name.
    static std::u16string ItemText(const std::u16string& name);

    // The file being opened: CMD_OPEN_ROUTE_FILE carries its address, so it outlives the post.
    char16_t m_szOpenFile[kFileUnits] = {};
    BYTE m_bSelectAll = 0;
    WORD m_nTicked = 0;

private:
    void Post(int command, LPARAM lParam);
    void OnRow(int row, int cell);
    void SelectAll();
    void DeleteTicked();
};
