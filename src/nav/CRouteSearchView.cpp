// The heading-rotated view of the overview widget, drawn with the current guidance snapshot and the
// selected route's shape (the geometry itself is CViewArea's).
#include "nav/CRouteSearch.h"

#include "base/Profile.h"
#include "modules/CModules.h"
#include "nav/CNavi.h"

void CRouteSearch::ProjectPointsToView(const RECT* rect, int inset)
{
    if (!rect)
        return;
    BYTE snapshot[CRGData::kBlockSize];
    const int current = g_Navi.CurRGIndex();
    const bool valid = current >= 0 && g_Navi.RGData(current).CopyOut(snapshot) == 1;
    m_View.ProjectPointsToView(g_Modules.Graphics(), *rect, inset, valid ? snapshot : nullptr,
                               reinterpret_cast<const LonLat*>(m_pRouteShape), m_nRouteShapeCount,
                               g_Profile.Byte(PS_SCREEN, 43));
}
