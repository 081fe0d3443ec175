// The copy-data protocol of other processes.
#include "app/CMainFrame.h"

LRESULT CMainFrame::OnCopyData(WPARAM, LPARAM)
{
    return 0;
}
