// What the press, the release and the click routing call of screens that come with their own
// work: each keeps the frame consistent and does the least those screens' callers rely on.
#include "app/CMainFrame.h"
#include "mug/MugStage.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "nav/CRouteSearch.h"

#include <algorithm>
#include <cstring>

// No re-route from the car's position is sent yet.

// Over a full-screen menu the stage's objects take the press.
int CMainFrame::StagePressInMenu(int x, int y)
{
    return m_nScreenState == 1 && g_MugStage.OnLButtonDown(x, y) != -1 ? 1 : 0;
}

// In the split layouts every release goes back to the full map; over a menu the stage takes it.
int CMainFrame::StageReleaseInMenu(int x, int y)
{
    if (m_nScreenState == 3 || m_nScreenState == 4) {
        PostCommand(CMD_PIP_MODE, 2);
        m_bMapPress = 0;
        return 1;
    }
    return m_nScreenState == 1 && g_MugStage.OnLButtonUp(x, y) != -1 ? 1 : 0;
}

