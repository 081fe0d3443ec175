#include "mug/controls/CCtrlPanel.h"

#include "base/DebugLog.h"
#include "mug/controls/CCtrlBase.h"
#include "platform/Window.h"

CtrlResBitmapProc g_pfnCtrlResBitmap = nullptr;

CCtrlPanel::CCtrlPanel(DWORD creationValue) : m_nCreationValue(creationValue) {}

CCtrlPanel::~CCtrlPanel() { DeleteChildren(); }

int CCtrlPanel::OnCtrlDraw(CCtrlBase* control, HDC hdc, DWORD)
{
    return m_pListener ? m_pListener->OnCtrlDraw(control, hdc, m_nCookie) : 0;
}

int CCtrlPanel::OnCtrlPress(CCtrlBase* control, DWORD)
{
    return m_pListener ? m_pListener->OnCtrlPress(control, m_nCookie) : 0;
}

int CCtrlPanel::OnCtrlClick(CCtrlBase* control, DWORD)
{
    if (!m_pListener)
        return 1;
    if (m_pListener->OnCtrlClick(control, m_nCookie) != 0)
        return 1;
    return m_pListener->OnCtrlCommand(control ? control->GetId() : 0, control ? control->GetCookie() : 0,
                                      m_nCookie);
}

int CCtrlPanel::OnCtrlCommand(DWORD, DWORD_PTR, DWORD) { return -1; }

int CCtrlPanel::OnCtrlNotify(DWORD value, DWORD)
{
    return m_pListener ? m_pListener->OnCtrlNotify(value, m_nCookie) : 0;
}

void CCtrlPanel::SetListener(ICtrlListener* listener, DWORD cookie)
{
    m_pListener = listener;
    m_nCookie = cookie;
}

void CCtrlPanel::Draw(HDC hdc)
{
    if (m_bHidden)
        return;
    if (m_nBackground != -1)
        DrawBackground(hdc);
    for (int i = 0; i < m_nChildCount; ++i)
        m_pChildren[i]->Draw(hdc);
}

void CCtrlPanel::Redraw()
{
    if (!m_hWnd)
        return;
    HDC hdc = GetDC(m_hWnd);
    if (!hdc)
        return;
    Draw(hdc);
    ReleaseDC(m_hWnd, hdc);
}

int CCtrlPanel::OnLButtonDown(const POINT* pt)
{
    if (m_bHidden || !m_bEnabled)
        return -1;
    HDC hdc = m_hWnd ? GetDC(m_hWnd) : nullptr;
    int result = -1;
    for (int i = 0; i < m_nChildCount; ++i)
        if (m_pChildren[i]->OnLButtonDown(pt, hdc) != -1) {
            result = i;
            break;
        }
    if (hdc)
        ReleaseDC(m_hWnd, hdc);
    return result;
}

int CCtrlPanel::OnLButtonUp(const POINT* pt)
{
    if (m_bHidden || !m_bEnabled)
        return -1;
    for (int i = 0; i < m_nChildCount; ++i) {
        if (!(m_pChildren[i]->GetState() & CTRL_STATE_PRESSED))
            continue;
        HDC hdc = m_hWnd ? GetDC(m_hWnd) : nullptr;
        const int result = m_pChildren[i]->OnLButtonUp(pt, hdc);
        if (hdc)
            ReleaseDC(m_hWnd, hdc);
        return result;
    }
    return -1;
}

void CCtrlPanel::SetChildText(int index, const char16_t* text)
{
    if (CCtrlBase* child = GetChild(index))
        child->SetText(text);
}

void CCtrlPanel::SetBackground(int resourceId, int x, int y, int width, int height)
{
    m_nBackground = resourceId;
    m_nBackgroundX = x;
    m_nBackgroundY = y;
    m_nBackgroundWidth = width;
    m_nBackgroundHeight = height;
}

void CCtrlPanel::DrawBackground(HDC hdc)
{
    if (m_nBackground == -1 || !g_pfnCtrlResBitmap)
        return;
    g_pfnCtrlResBitmap(m_nBackground, hdc, m_nBackgroundX, m_nBackgroundY, m_nBackgroundWidth, m_nBackgroundHeight,
                       0, 0, 0xFF0099);
}

bool CCtrlPanel::AddChild(CCtrlBase* control)
{
    if (!control)
        return false;
    if (m_nChildCount >= CTRL_PANEL_MAX_CHILDREN) {
        DebugLog(u"{CCtrlPanel} AddChild full, %d children\n", m_nChildCount);
        return false;
    }
    m_pChildren[m_nChildCount++] = control;
    return true;
}

void CCtrlPanel::DeleteChildren()
{
    for (int i = 0; i < m_nChildCount; ++i) {
        delete m_pChildren[i];
        m_pChildren[i] = nullptr;
    }
    m_nChildCount = 0;
}
