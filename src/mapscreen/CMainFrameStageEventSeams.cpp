// The press and the release over a full-screen menu and in the split layouts: the stage's objects
// take them, or the release brings the full map back.
#include "app/CMainFrame.h"
#include "mug/MugStage.h"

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

