#include "menus/search/PreviewSteps.h"

#include "base/DebugLog.h"
#include "mug/MugStage.h"

void RunPreviewSteps(MenuBase& menu, BYTE steps, int groundGroup, const PlaceRecord* place)
{
    if (steps & PREVIEW_OPEN) {
        g_MugStage.SetGroupVisible(menu.m_szScene, groundGroup, TRUE);
        menu.m_MapPreview.Show(menu.m_szScene, 0, 1);
        menu.m_MapPreview.SetInfoMode(0);
    }
    if ((steps & PREVIEW_PLACE) && place)
        menu.m_MapPreview.SetPlace(place);
    if (steps & PREVIEW_INFO) {
        g_MugStage.SetGroupVisible(menu.m_szScene, groundGroup, FALSE);
        menu.m_MapPreview.ShowInfo();
    }
}

bool PreviewStepsDue(MenuBase& menu, BYTE steps, DWORD done)
{
    if (!steps || done) {
        DebugLog(u">> Not Ready!\n");
        menu.Redraw();
        return false;
    }
    DebugLog(u">> DrawGetvars!\n");
    return true;
}
