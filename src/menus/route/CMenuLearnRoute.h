#pragma once
// CMenuLearnRoute: the learned routes (menu 26, on the saved routes' scene "MENU_MAN_ROUTE"): the
// routes route control learned from the user's trips (Korea.gsr), one row each with the addresses
// of their start and goal and their date. Ticked routes are first only taken out of the list; the
// file is written again without them when the user leaves with the back or map buttons.
//
// Events arrive as the scene's user values: WidgetEvent(index, param, code).

#include "menus/base/MenuBase.h"
#include "modules/RouteRecords.h"

#include <string>
#include <vector>

class CMenuLearnRoute : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_MAN_ROUTE";
    static constexpr int kHeadGroup = 0, kListGroup = 1, kScrollGroup = 2, kTitleGroup = 3;
    static constexpr int kThumbObject = 4;
    static constexpr int kRowsPerPage = 6;
    static constexpr int kMaxMarks = 256;
    static constexpr int kRouteTextWidth = 350, kRouteTextSize = 13;
    static constexpr int kMessageTimeout = 10000;
    enum : int { CODE_FRAME = 0, CODE_LIST = 1, CODE_HEAD = 2 };
    enum : int { CELL_CHECK = 9 };
    enum : int { MSG_DELETE = 0, MSG_NOTHING_TICKED = 2 };
    static constexpr const char16_t* kCaption = u"학습경로 목록입니다.";
    static constexpr const char16_t* kDeleteQuestion = u"선택된 경로를\n삭제 하시겠습니까?";
    static constexpr const char16_t* kNothingTicked = u"선택된 리스트가 없습니다.";

    // One learned route as listed: its two texts and its record's index in the table.
    // A marked route as the table held it: its time word, start and goal. Route control may change
    // the table while the screen is shown (a trip's learning drops the oldest record of a full
    // table): the marks are found again by these when they are written, not by their indexes.
    struct MarkedRoute {
        DWORD time;
        LONG startLon, startLat, goalLon, goalLat;
        bool operator==(const MarkedRoute&) const = default;
    };
    static MarkedRoute KeyOf(const LearnedRouteRecord& r);

    struct RouteItem {
        std::u16string route, date;
        int record = 0;
        MarkedRoute key{};
    };

    CMenuLearnRoute();
    void Release() override;
    void Enter(LPARAM param) override;
    void OnReturn(LPARAM) override {}
    void Leave() override;
    // The shown list, bound to list group 1 with its scroll bar.
    void CreateWidgets() override;
    int WidgetEvent(int index, int param, int code) override;
    void ShowMessage(int kind, int reserved, int button1, int button2, const char16_t* text, int timeout) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;

    void LoadList();
    void FillPage();
    // The routes not marked for deletion, shown from item top on.
    void RebuildList(int top);
    // Writes Korea.gsr again without the marked routes and reads it back; nothing without marks.
    void CommitDeletions();
    // "%02d/%02d/%02d" (year - 2000, month, day) of a learned route's time word.
    static std::u16string DateText(DWORD timeWord);

    std::vector<int> m_Marks;
    std::vector<MarkedRoute> m_MarkedRoutes;
    std::vector<RouteItem> m_All;
    // The routes not marked for deletion, as the user pages them: item texts route and date, item
    // data the record's index, the check word the tick (null before the screen is entered).
    CCtrlList* ShownList() const;
    int ShownCount() const;
    int m_nTicked = 0;
    int m_bSelectAll = 0;

private:
    void Post(int command, LPARAM lParam);
    void OnRow(int row);
    void SelectAll();
    void Delete();
    void SetSelectAllLook();
    CCtrlList* m_pShown = nullptr;
};
