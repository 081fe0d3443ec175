#pragma once
// CMenuManPoint: the point list (menu 16) on the scene "MENU_MAN_POINT". It lists the points of
// the current group (g_Profile.PointGroup()) from the search engine's user-point store, shows the
// touched point in the map-preview panel, opens a detail page (phone, memo, picture), sends a
// point to route guidance, opens registration to edit one and leads to the group menu (18).
//
// Scene groups: 0 the title bar (back, map, main menu, search hub), 1 the group bar (1 its label,
// 2 rename, 3 delete, 4 the group name), 2 the list (6 rows: row, symbol icon, edit and details
// buttons), 3 its scroll bar, 4 the destination buttons of the rows, 5 the group-list button.
// Events arrive as (index, param, event group): 0 title bar, 6 group list, 7 rename, 8 delete
// group, 9 the list (rows: index = row, param = column 0/3/4; 10005 destination with the row as
// param; 10000/10001/10002 paging), 101/102 the preview panel, 106 the detail page's list.
//
// Entered with 1064 (another program asked for the list) the names of the listed points go back
// to it as text tables (2026, 32 units per name).

#include <string>

#include "base/PlaceRecord.h"
#include "base/SearchRecords.h"
#include "menus/base/CMenuInputBase.h"
#include "menus/point/PointListItems.h"
#include "mug/controls/CCtrlList.h"

class CMenuManPoint : public CMenuInputBase {
public:
    static constexpr const char16_t* kScene = u"MENU_MAN_POINT";
    static constexpr int kListGroup = 2, kScrollGroup = 3, kDestinationGroup = 5;
    static constexpr int kRowsPerPage = 6;
    static constexpr int kExternalParam = 1064;
    static constexpr DWORD kNamesCode = 2026;
    static constexpr int kEventList = 9, kDestination = 10005;
    static constexpr DWORD kCueDestination = 205, kCueDeleted = 225;
    // Message kinds.
    enum : int { MSG_DELETE_POINT = 0, MSG_CANNOT_DELETE_GROUP = 2, MSG_DELETE_GROUP = 3, MSG_DELETE_FAILED = 4,
                 MSG_CANNOT_RENAME_DEFAULT = 5, MSG_CANNOT_RENAME_CAMERA = 6 };

    CMenuManPoint();
    ~CMenuManPoint() override;

    void Release() override;
    void Enter(LPARAM param) override;
    void OnReturn(LPARAM param) override;
    void Leave() override;
    void UpdateView() override;
    void CreateWidgets() override;
    int WidgetEvent(int index, int param, int group) override;
    int PlayClickSound(int kind, int index) override { return MenuBase::PlayClickSound(kind, index); }
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;
    void DrawGetvars() override;
    void SetPointsChanged(DWORD on) override { m_bPointsChanged = on; }

    // The index of the first item whose point is named text; -1 when there is none or no list.
    int FindPointByName(const char16_t* text);
    void FillPointList();
    void FillPointRows();
    void ReFillFlashList();
    // -1 no focus; 0 the first row focused and previewed; -2 the selected row when it is on the
    // current page.
    void SetFocusListItemCheck(int index);
    void ShowPointDetail();
    void AskDeleteGroup();
    void EnableGroupButtons();
    void ShowGroupName();
    // The point's phone: area 0xFFFF none; area 0 "%d-%04d" when the prefix is not 0; other areas
    // "0%d) %03d-%04d" or, for format kind 3 (the prefix's top two bits), "0%d) %04d-%04d".
    static std::u16string PhoneText(const SearchItemRecord& record);
    // The record of item index, or null.
    SearchItemRecord* ItemRecord(int index);

    PlaceRecord m_Place{};
    DWORD m_bPointsChanged = 0;
    SearchItemRecord* m_pCurPoint = nullptr;
    DWORD m_dwExternal = 0;
    DWORD m_bDetailShown = 0;
    int m_nSelected = 0;
    std::u16string m_ShownGroup;
    DWORD m_bGroupMenuStacked = 0;
    CCtrlList m_List{47, 4, nullptr};
    CCtrlList m_DetailList{47, 4, nullptr};
    PointListItems m_Points; // the records behind m_List's items
    HBITMAP m_hPicture = nullptr; // the detail page's picture (common page objects 10 and 9)

private:
    // Empties the list and frees its records' blocks; `release` gives their storage back too.
    void FreePointItems(bool release = false);
    void BindPointList();
    // Writes the rows of the current page; external: names unconverted, symbols unlimited, and
    // the shown names sent to the asking program.
    void WriteRows(bool external);
    void SendNames(const std::u16string& cells, int rows);
    void OnRow(int row, int column);
    void OnDestination(int row);
    void OnPage(int index, int param);
    void OnBack();
    void GoGroupMenu(LPARAM mode);
    void RemoveStackedGroupMenu();
    void LoadPointExtras(SearchItemRecord* record);
    void DeleteSelectedPoint();
    void DeleteCurrentGroup();
    void CloseDetail();
    void ShowPicture();
    void FreePicture();
    void FocusFirstOrNone();
    void Post(int command, LPARAM lParam, WORD arg = 0);
};
