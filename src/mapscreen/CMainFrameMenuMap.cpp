// The live map a menu shows beside its preview panel: the pin on the menu's place, the hit test
// that lets presses on that map reach the map handling, and the course name put in front of a
// place taken from a course of the unified or theme search.
#include "app/CMainFrame.h"
#include "app/MenuTable.h"
#include "modules/CModules.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

namespace {

constexpr const char16_t* kCommon = u"MENU_COMMON_CONTROL";
constexpr int kPreviewGroup = 3;
constexpr int kPinObject = 9;
constexpr int kPreviewView = 2;

bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

} // namespace

void CMainFrame::DrawMenuMapPin()
{
    if (!m_pCurMenu || !m_bMenuMapView)
        return;
    const int id = m_pCurMenu->GetMenuId();
    if (id == MENUID_ROUTE_SUMMARY || id == MENUID_ROUTE_EDIT)
        return;
    const PlaceRecord* place = m_pCurMenu->PreviewPlace();
    if (!place || place->lon == 0 || place->lat == 0)
        return;
    g_MugStage.SetObjectVisible(kCommon, kPreviewGroup, kPinObject, FALSE);
    IMapDisplay* display = g_Modules.Display();
    const LonLat at{place->lon, place->lat};
    POINT pt{};
    if (!display || display->MapToScreen(kPreviewView, &at, &pt) != 1)
        return;
    RECT pin{};
    g_MugStage.GetObjectRect(kCommon, kPreviewGroup, kPinObject, &pin);
    // The pin's foot stands on the place.
    pt.y -= (pin.bottom - pin.top) / 2;
    const RECT map = m_pCurMenu->MapRect();
    if (pt.x <= map.left || pt.x >= map.right || pt.y <= map.top || pt.y >= map.bottom)
        return;
    g_MugStage.SetObjectCenter(kCommon, kPreviewGroup, kPinObject, pt.x, pt.y);
    g_MugStage.SetObjectVisible(kCommon, kPreviewGroup, kPinObject, TRUE);
}

int CMainFrame::IsMenuMapHit(int x, int y)
{
    if (m_nScreenState != 1 || !m_pCurMenu || !m_pCurMenu->IsPreviewInfoShown())
        return 0;
    // A press that went to the map stays the map's until its release, wherever that lands.
    if (m_nPressTarget == 2)
        return 1;
    if (!Inside(m_pCurMenu->MapRect(), x, y))
        return 0;
    if (m_pCurMenu->GetMenuId() == MENUID_SEARCH_THEME && m_pCurMenu->HitTestInfoPanel(x, y))
        return 0;
    return 1;
}

void CMainFrame::ComposeSearchPointName()
{
    if (!m_pCurMenu)
        return;
    const int id = m_pCurMenu->GetMenuId();
    if ((id != MENUID_SEARCH_UNITY && id != MENUID_SEARCH_THEME) || !m_pCurMenu->IsCourseDetailShown())
        return;
    const char16_t* course = m_pCurMenu->GetSelectedItemName();
    if (!course || !course[0])
        return;
    constexpr std::size_t kUnits = PlaceRecord::NAME_UNITS;
    const std::size_t n = u16len(course);
    char16_t composed[kUnits] = {};
    if (n + 3 >= kUnits) {
        u16cpy(composed, kUnits, course);
    } else {
        char16_t old[kUnits] = {};
        u16cpy(old, kUnits, m_ptSelected.szName);
        // Both with the brackets fit 49 characters: the place's own name gives way.
        if (u16len(old) + n + 3 >= kUnits)
            old[kUnits - 4 - n] = 0;
        u16snprintf(composed, kUnits, u"%s [%s]", course, old);
    }
    u16cpy(m_ptSelected.szName, kUnits, composed);
}
