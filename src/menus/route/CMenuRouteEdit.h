#pragma once
// CMenuRouteEdit: the points of the route being planned (menu 22, scene "MENU_ROUTE_EDIT"): the
// start, five waypoints and the goal, one row each, edited in g_RP at once. The user adds a
// waypoint at the map cursor, moves points up and down, deletes waypoints, brings back the points
// the screen was entered with, and starts the route search. The map-preview panel beside the list
// shows the point last chosen.
//
// Scene groups: 0 the ground under the preview's information, 1 the buttons (1 the heading, 2 add
// at the map cursor, 3 restore, 4 search the route), 2 the seven rows (each a row, the mark of its
// kind, then the row buttons: 2 delete, 14 up, 15 down), 3 the title bar.

#include "menus/base/MenuBase.h"
#include "modules/RouteRecords.h"

class CMenuRouteEdit : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_ROUTE_EDIT";
    static constexpr int kRows = 7;
    static constexpr int kGoalRow = 6;
    static constexpr int kListGroup = 2, kButtonsGroup = 1, kGroundGroup = 0, kTitleGroup = 3;
    static constexpr int kNoScrollGroup = 255;
    static constexpr int kSnapshotWaypoints = 20;
    enum : int { CELL_SELECT = 0, CELL_DELETE = 2, CELL_UP = 14, CELL_DOWN = 15 };
    // The kinds of row, each the frame of the row's mark: the start, a waypoint that is set, one
    // that is not, the goal.
    enum : int { KIND_START = 0, KIND_WAYPOINT = 1, KIND_WAYPOINT_UNSET = 2, KIND_GOAL = 3 };
    static constexpr const char16_t* kUnset = u"설정하여 주십시오";

    CMenuRouteEdit();
    void Enter(LPARAM param) override;
    void OnReturn(LPARAM result) override;
    void Leave() override;
    void UpdateView() override;
    // The list of the seven rows, bound to the rows group (one page, no scroll bar).
    void CreateWidgets() override;
    int WidgetEvent(int index, int param, int group) override;
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    // The base drawing, then the texts of the buttons group in their looks.
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;

    void FillPointList();
    // The row's point and its search position; null when the row's point is not set.
    RoutePoint* RowPoint(int row);
    // The text of a row: the point's name, else its address, else the word of its kind.
    static const char16_t* RowText(int row, const RoutePoint* point);
    // The kind of a row by its place and whether its point is set.
    static int RowKind(int row, bool set);
    void MoveUp(int row);
    void MoveDown(int row);
    void AddAtCursor();
    void Restore();
    void SearchRoute();

    int m_nSelected = 0;
    CCtrlList* m_pList = nullptr;
    // The points the screen was entered with; every used waypoint (a drive course has up to 20).
    RoutePoint m_SnapStart{};
    RoutePoint m_SnapWaypoints[kSnapshotWaypoints] = {};
    RoutePoint m_SnapGoal{};
    DWORD m_nSnapCount = 0;

private:
    // Trades the points of two rows (start, waypoint 1..5 or goal).
    void Trade(int a, int b);
    void SetRow(int row, const RoutePoint& point);
    void Preview(LONG lon, LONG lat, const char16_t* name);
    void PreviewRow(int row, bool searchPosition);
};
