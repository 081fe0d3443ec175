#include "menus/search/CMenuSearchTheme.h"

#include "app/MenuTable.h"
#include "base/DebugLog.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstring>
#include <iterator>

CMenuSearchTheme::CMenuSearchTheme()
{
    m_nMenuId = MENUID_SEARCH_THEME;
    u16cpy(m_szScene, std::size(m_szScene), kScene);
    m_nListGroup = 14;
    m_pMapPreview = &m_MapPreview;
    InitSearchRequest(&m_PlaceInfo);
}

void CMenuSearchTheme::ResetPath(DWORD firstState)
{
    for (PathStackEntry& e : m_aPath)
        e = PathStackEntry{};
    m_nPathTop = m_nMark = m_nSavedMark = -1;
    m_dwSavedRegionCode = 0;
    std::memset(m_szSavedRegionName, 0, sizeof m_szSavedRegionName);
    m_SavedRegion = RegionRecord{};
    PushPath(firstState, u"");
}

int CMenuSearchTheme::PushPath(DWORD state, const char16_t* label)
{
    if (m_nPathTop + 1 >= kPathEntries) {
        DebugLog(u"{MenuSearchTheme} PushPath full (%d): %s not kept\n", m_nPathTop + 1, label ? label : u"");
        return 0;
    }
    ++m_nPathTop;
    PathStackEntry& e = m_aPath[m_nPathTop];
    e = PathStackEntry{};
    e.dwState = state;
    u16cpy(e.szLabel, kLabelUnits, label ? label : u"");
    return 1;
}

void CMenuSearchTheme::ClearTop()
{
    m_aPath[m_nPathTop] = PathStackEntry{};
    --m_nPathTop;
}

void CMenuSearchTheme::PopPath()
{
    if (m_nPathTop < 0)
        return;
    ClearTop();
    if (m_nMark >= 0 && m_nMark < kPathEntries)
        m_dwListState = m_aPath[m_nMark].dwState;
    else
        m_dwListState = m_nPathTop >= 0 ? m_aPath[m_nPathTop].dwState : m_dwRootState;
}

DWORD CMenuSearchTheme::PopPathTo(int level)
{
    if (m_nPathTop < 0)
        return 0;
    while (m_nPathTop != level) {
        ClearTop();
        if (m_nPathTop < 0)
            return 0;
    }
    return m_aPath[level].dwState;
}

void CMenuSearchTheme::UnwindPathToMark()
{
    while (m_nPathTop >= 0 && m_nPathTop > m_nMark)
        ClearTop();
    m_nMark = -1;
}

DWORD CMenuSearchTheme::PopToListLevel()
{
    if (m_nPathTop < 0)
        return 0;
    PopPath();
    while (m_nPathTop > 0) {
        const DWORD state = m_aPath[m_nPathTop].dwState;
        if (state < 3 && (m_nMark < 0 || m_nMark >= m_nPathTop))
            break;
        ClearTop();
    }
    const DWORD state = m_nPathTop > 0 ? m_aPath[m_nPathTop].dwState : 0;
    SaveFilterState();
    return state;
}

// The filter state moves as one unit (region code, mark, name, record); the place it left is
// cleared (no mark).
void CMenuSearchTheme::MoveFilterState(FilterStateRef from, FilterStateRef to)
{
    to.code = from.code;
    to.mark = from.mark;
    std::memcpy(to.name, from.name, sizeof(char16_t) * kRegionNameUnits);
    to.record = from.record;
    from.code = 0;
    from.mark = -1;
    std::memset(from.name, 0, sizeof(char16_t) * kRegionNameUnits);
    from.record = RegionRecord{};
}

void CMenuSearchTheme::SaveFilterState()
{
    MoveFilterState({m_dwRegionCode, m_nMark, m_szRegionName, m_Region},
                    {m_dwSavedRegionCode, m_nSavedMark, m_szSavedRegionName, m_SavedRegion});
}

void CMenuSearchTheme::RestoreFilterState()
{
    MoveFilterState({m_dwSavedRegionCode, m_nSavedMark, m_szSavedRegionName, m_SavedRegion},
                    {m_dwRegionCode, m_nMark, m_szRegionName, m_Region});
}

int CMenuSearchTheme::PathBarLabels(const char16_t* labels[kPathEntries]) const
{
    int n = 0;
    for (int i = 1; i <= m_nPathTop && i < kPathEntries && m_aPath[i].szLabel[0]; ++i)
        labels[n++] = m_aPath[i].szLabel;
    return n;
}

void CMenuSearchTheme::LayoutPathBar(DWORD code)
{
    const bool beside = code == kKindRestaurants || code == kKindFestivals;
    m_nPathPlaces = beside ? 3 : kPathBarObjects;
    // The layout's two templates give the first place and the step to the next.
    const int from = beside ? 0 : 2;
    RECT first{}, second{};
    if (!g_MugStage.GetObjectRect(m_szScene, kPathLayoutGroup, from, &first) ||
        !g_MugStage.GetObjectRect(m_szScene, kPathLayoutGroup, from + 1, &second))
        return;
    const int step = second.left - first.left;
    for (int k = 0; k < m_nPathPlaces; ++k)
        g_MugStage.SetObjectRect(m_szScene, kPathBarGroup, k, first.left + k * step, first.top, first.right + k * step,
                                 first.bottom);
}

bool CMenuSearchTheme::ShowPathBar()
{
    g_MugStage.SetGroupVisible(m_szScene, kPathBarGroup, FALSE);
    const char16_t* labels[kPathEntries] = {};
    const int n = PathBarLabels(labels);
    if (n == 0)
        return false;
    // The bar's places show the deepest levels (scrolled to the end).
    m_nPathFirst = n > m_nPathPlaces ? n - m_nPathPlaces : 0;
    DrawPathBar();
    g_MugStage.SetGroupVisible(m_szScene, kPathBarGroup, TRUE);
    return true;
}

void CMenuSearchTheme::DrawPathBar()
{
    const char16_t* labels[kPathEntries] = {};
    const int n = PathBarLabels(labels);
    const int places = m_nPathPlaces;
    for (int i = 0; i < kPathBarObjects; ++i) {
        const int at = m_nPathFirst + i;
        g_MugStage.SetObjectText(m_szScene, kPathBarGroup, i, i < places && at < n ? labels[at] : u"");
        // A place without a level shows no face.
        g_MugStage.SetObjectVisible(m_szScene, kPathBarGroup, i, i < places && at < n ? TRUE : FALSE);
    }
    g_MugStage.SetObjectEnable(m_szScene, kPathBarGroup, kPathToStart, m_nPathFirst > 0 ? TRUE : FALSE);
    g_MugStage.SetObjectEnable(m_szScene, kPathBarGroup, kPathToEnd, m_nPathFirst + places < n ? TRUE : FALSE);
}

void CMenuSearchTheme::ScrollPathBar(int delta)
{
    const char16_t* labels[kPathEntries] = {};
    const int n = PathBarLabels(labels);
    const int next = m_nPathFirst + delta;
    if (next < 0 || next + m_nPathPlaces > std::max(n, m_nPathPlaces))
        return;
    m_nPathFirst = next;
    DrawPathBar();
    Redraw();
}
