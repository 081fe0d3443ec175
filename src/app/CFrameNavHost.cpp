#include "app/CFrameNavHost.h"

#include "app/CMainFrame.h"
#include "app/CWybApp.h"
#include "app/PopupWindows.h"
#include "modules/CModules.h"
#include "nav/CNavi.h"

HWND CFrameNavHost::MainWindow()
{
    return m_frame.m_hWnd;
}

void CFrameNavHost::SetGpsTime(const SYSTEMTIME& local)
{
    std::lock_guard lock(m_lock);
    m_gpsTime = local;
    m_bGpsTime = true;
}

bool CFrameNavHost::GpsTime(SYSTEMTIME* local)
{
    std::lock_guard lock(m_lock);
    if (m_bGpsTime && local)
        *local = m_gpsTime;
    return m_bGpsTime;
}

void CFrameNavHost::GetRouteEndNames(std::u16string* start, std::u16string* goal)
{
    if (start)
        start->clear();
    if (goal)
        goal->clear();
}

bool CFrameNavHost::GetAdminLastName(std::u16string* name)
{
    IMapData* dal = g_Modules.MapData();
    if (!dal || !name)
        return false;
    LonLat car{g_Navi.m_nCarLon, g_Navi.m_nCarLat};
    const DWORD code = dal->GetAdminCode(&car);
    char16_t text[kAdminNameUnits] = {};
    if (code == 0 || dal->GetAdminName(code, text) <= 0)
        return false;
    std::u16string full(text);
    while (!full.empty() && full.back() == u' ')
        full.pop_back();
    const std::size_t space = full.rfind(u' ');
    *name = space == std::u16string::npos ? full : full.substr(space + 1);
    return !name->empty();
}

void CFrameNavHost::ShowMessage(const char16_t* text)
{
    if (g_pMsgBox) {
        MsgBoxSetText(g_pMsgBox, text, nullptr);
        MsgBoxDoModal(g_pMsgBox, 3, 0);
    } else {
        AfxMessageBox(text);
    }
}

void CFrameNavHost::SetCarSync(int on)
{
    m_frame.SetCarSync(on);
}
