// The main window's message handlers that belong to the map screen. Input, timer and stage-event
// handlers do nothing before the start-up sequence has finished (start-up phase 2).
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "base/DebugLog.h"
#include "base/ProfileLayout.h"
#include "modules/CModules.h"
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

LRESULT CMainFrame::OnMapAutoScroll(WPARAM, LPARAM)
{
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

