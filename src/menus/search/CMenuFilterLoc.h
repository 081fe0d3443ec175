#pragma once
// CMenuFilterLoc: the region filter (menu 51) on the scene "MENU_FILTER_LOC", titled "지역선택".
// The screen that enters it passes itself as the parameter; the filter copies that screen's
// RegionRecord, lets the driver walk province → city or district → town through the search
// engine's address data, and hands the record back with CMD_MENU_BACK (0 when left without a
// choice). Callers, told apart by their menu id: the unified results (14, the record of the
// current tab), the theme search (12, whose path stack receives the region levels behind a mark)
// and the convenience options (41, the my-zone slot being edited).
//
// Scene groups (ui/MENU_FILTER_LOC.ui): 0 the province page, 1 the initial filters, 2 the list
// (12 rows), 3 its pages, 4 the breadcrumb, 5 the title bar.

#include "base/RegionRecord.h"
#include "menus/base/MenuBase.h"
#include "mug/controls/CCtrlList.h"

#include <string>
#include <vector>

class CMenuSearchTheme;
class ISearch;

class CMenuFilterLoc : public MenuBase {
public:
    static constexpr const char16_t* kScene = u"MENU_FILTER_LOC";
    static constexpr const char16_t* kWhole = u"전체";
    static constexpr int kProvinces = 17;
    static constexpr int kRows = 12;
    static constexpr int kPathEntries = 8;
    static constexpr int kPathUnits = 64;
    static constexpr int kCrumbs = 6;
    static constexpr DWORD kSejongProvince = 36;
    // Event groups of the scene.
    enum : int { EV_FRAME = 0, EV_PROVINCE = 1, EV_LIST = 2, EV_CLEAR = 3, EV_INITIAL = 4, EV_CRUMB = 5 };
    static constexpr int EV_PAGE_UP = 10000, EV_PAGE_DOWN = 10001, EV_PAGE = 10002;
    // The pages group: 1 previous, 2 next, 4 the thumb, 5 the page text.
    static constexpr int kThumbObject = 4, kPageTextObject = 5;
    // Scene groups.
    enum : int { GROUP_PROVINCES = 0, GROUP_INITIALS = 1, GROUP_LIST = 2, GROUP_PAGES = 3, GROUP_CRUMBS = 4,
                 GROUP_TITLE = 5 };

    struct PathEntry {
        char16_t szName[kPathUnits] = {};
        DWORD level = 0;
    };
    struct Province {
        DWORD code = 0; // 8 digits
        char16_t szName[32] = {};
    };
    struct Item {
        std::u16string text;
        DWORD code = 0; // 8 digits; 0 for "전체"
    };

    CMenuFilterLoc();
    void Enter(LPARAM param) override;
    void UpdateView() override;
    void CreateWidgets() override;
    int WidgetEvent(int index, int param, int group) override;
    void DrawListItem(const char16_t* scene, int group, int object, int left, int top, int right, int bottom,
                      const char16_t* text, const char16_t* subText, COLORREF color, DWORD state,
                      int reserved) override;

    // A town of the province numbered 36 whose name ends in '동' stands for a district.
    static bool IsSejongDong(DWORD code, const char16_t* name);
    // The 8-digit code of an engine record's ten-digit code (first half x 1000 + second half / 100).
    static DWORD RegionCode(DWORD upper, DWORD lower) { return upper * 1000 + lower / 100; }

    void FillRegionList();
    void FillRegionRows();
    bool SelectRegion(DWORD code, bool refill);
    void GoToRegionLevel(int depth);
    void PushRegionPath(DWORD level, const char16_t* name);
    void PopRegionPath();
    DWORD PopRegionPathTo(int depth);
    void ClearRegionPath();
    void ChooseProvince(int k);
    void ChooseRow(int row);
    void UpdateInitialButtons();
    void ShowRegionPath();
    // The breadcrumb's texts (those ShowRegionPath writes).
    std::vector<std::u16string> CrumbTexts() const;

    MenuBase* m_pCaller = nullptr;
    DWORD m_dwCallerId = 0;
    RegionRecord m_Region{};
    DWORD m_dwLevel = 0; // 0 provinces, 1 districts, 2 towns
    PathEntry m_aPath[kPathEntries];
    int m_nDepth = -1;
    DWORD m_adwFilter[3] = {};
    Province m_aProvince[kProvinces];
    int m_nProvinces = 0;
    std::vector<Item> m_Items;
    int m_nTop = 0;
    // The rows as the stage pages them, bound to the rows and their pages.
    CCtrlList m_List{47, 4, nullptr};

private:
    ISearch* Engine() const;
    DWORD Db() const;
    CMenuSearchTheme* Theme() const;
    void ResetOwnPath();
    void Back();
    void Clear();
    void Crumb(int item);
    void PostResult(const RegionRecord* record);
    void SetLevelField(int level, DWORD code, const char16_t* name);
};
