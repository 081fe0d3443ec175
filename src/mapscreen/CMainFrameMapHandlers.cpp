// The main window's message handlers that belong to the map screen. Input, timer and stage-event
// handlers do nothing before the start-up sequence has finished (start-up phase 2).
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "base/Geometry.h"
#include "base/ProfileLayout.h"
#include "mapscreen/LivingMapConst.h"
#include "modules/CModules.h"
#include "modules/IMapDisplay.h"
#include "mug/MugStage.h"

LRESULT CMainFrame::OnMugMenuNotify(WPARAM wParam, LPARAM lParam)
{
    const int object = static_cast<int>(wParam & 0xFFFF);
    const int group = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (m_pCurMenu)
        m_pCurMenu->OnWidgetEvent(group, lParam, object);
    else
        ReturnsZero();
    return 0;
}

// One step of the long-press pan: the map moves by the held point's offset from the screen's
// centre, so the farther out the finger is held, the faster the map runs that way.
LRESULT CMainFrame::OnMapAutoScroll(WPARAM, LPARAM)
{
    const POINT at = g_ptPointer;
    if (g_MugStage.OnLongPress(at.x, at.y) != -1 || !m_bMapPress)
        return 0;
    if (m_bCarSync) {
        SetCarSync(0);
        StartMapReturnCountdown();
        RedrawMap(1);
    }
    m_bAutoScrolling = 1;
    if (m_bRgPane) {
        HideRgPane(0);
        if ((m_bHighwayPaneMode && m_bHighwayView) || m_bHighwayByUser)
            LeaveHighwayView(); // the button 4:16 brings it back
    }
    if (m_bTbtList)
        HideTbtList(1);
    if (IMapDisplay* display = g_Modules.Display())
        display->ScrollBy(0, at.x - 400, at.y - 240, 0);
    const POINT centre{400, 240};
    ShowScrollArrow(UtilGetScreenAngle(&centre, &at) / 10);
    RedrawMap(1);
    return 0;
}

// The speech engine finished a text: the voice engine is told.
LRESULT CMainFrame::OnTTSPlayDone(WPARAM wParam, LPARAM lParam)
{
    if (IVoiceGuide* voice = g_Modules.Voice())
        voice->OnTtsPlayDone(wParam, lParam);
    DebugLog(u"TTSPlayDone\n");
    return 0;
}

