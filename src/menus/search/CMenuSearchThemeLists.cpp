// The theme screen's lists: the list control of the level shown, bound to its list and scroll
// groups with the rows the screen holds and the level's page, so that the stage marks the
// focused row and knows the page.
#include "menus/search/CMenuSearchTheme.h"

#include "mug/MugStage.h"

#include <algorithm>

#include <string>
#include <vector>

namespace {

constexpr int kThemeListsThumb = 4;

// Where a level's list is bound, and how it pages.
struct LevelList {
    CCtrlList* list;
    int group, scroll, rows;
    int count, top;
};

} // namespace

void CMenuSearchTheme::BindLevelList()
{
    std::vector<std::u16string> names;
    LevelList level{};
    switch (m_dwListState) {
    case ST_CATEGORIES:
    case ST_FESTIVALS:
    case ST_COURSES: {
        const bool sub = m_dwListState != ST_CATEGORIES;
        for (const ThemeListRecord& r : m_aCategories)
            names.emplace_back(r.szName);
        level = {&m_CategoryList, sub ? 5 : 2, sub ? 6 : 3, kCategoryRows, static_cast<int>(names.size()),
                 m_nCategoryTop};
        break;
    }
    case ST_RESULTS:
        for (const PlaceRecord& r : m_aResults)
            names.emplace_back(r.szName);
        level = {&m_ResultList, 8, 9, kResultRows, static_cast<int>(m_dwResultCount), m_nResultTop};
        break;
    case ST_PLACES:
        for (const PlaceRecord& r : m_aPlaces)
            names.emplace_back(r.szName);
        level = {&m_PlaceList, 10, 11, kPlaceRows, static_cast<int>(m_aPlaces.size()), m_nPlaceTop};
        break;
    default:
        return;
    }
    level.list->ResetContent();
    level.list->SetRowsPerPage(static_cast<DWORD>(level.rows));
    for (const std::u16string& name : names)
        level.list->AddItem(name.c_str(), 0);
    BindList(level.list, level.group, level.scroll, kThemeListsThumb, std::max(level.count, static_cast<int>(names.size())));
    if (level.top > 0)
        g_MugStage.SetListTopIndex(m_szScene, level.group, level.top);
}
