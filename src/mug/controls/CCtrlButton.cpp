#include "mug/controls/CCtrlButton.h"

#include "mug/controls/ICtrlListener.h"
#include "platform/Clock.h"

namespace {
constexpr DWORD kPressGuardMs = 100;
}

CCtrlButton::CCtrlButton(DWORD id, const RECT* rc, const char16_t* text, DWORD style)
{
    SetId(id);
    SetRect(rc);
    SetText(text);
    SetStyle(style);
    m_rcHit = m_rc;
}

void CCtrlButton::GetImage(int i, HIMAGELIST* list, DWORD* index)
{
    if (i == 3 || i == 4) {
        if (list)
            *list = m_hImagesEx[i - 3];
        if (index)
            *index = m_nImagesEx[i - 3];
        return;
    }
    CCtrlBase::GetImage(i, list, index);
}

void CCtrlButton::Draw(HDC hdc)
{
    if (IsHidden())
        return;
    if ((m_nStyle & CTRL_STYLE_OWNERDRAW) && m_pListener && m_pListener->OnCtrlDraw(this, hdc, m_nCookie))
        return;
    const bool pressed = (m_nState & CTRL_STATE_PRESSED) != 0;
    if (!(m_nStyle & CTRL_STYLE_IMAGE)) {
        Rectangle(hdc, m_rc.left, m_rc.top, m_rc.right, m_rc.bottom);
        RECT edge = m_rc;
        DrawEdge(hdc, &edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        if (m_pText) {
            RECT rc = m_rc;
            if (pressed)
                OffsetRect(&rc, 2, 2);
            DrawText(hdc, m_pText, -1, &rc, TextFlags());
        }
        return;
    }
    if (pressed) {
        if (m_hImagesEx[0])
            DrawImage(hdc, m_hImagesEx[0], m_nImagesEx[0]);
        else
            DrawImage(hdc, m_hImages[0], m_nImages[0]);
        return;
    }
    CCtrlBase::Draw(hdc);
}

int CCtrlButton::HitTest(const POINT* pt)
{
    if (IsHidden() || !pt)
        return -1;
    return pt->x >= m_rcHit.left && pt->x < m_rcHit.right && pt->y >= m_rcHit.top && pt->y < m_rcHit.bottom ? 0
                                                                                                            : -1;
}

int CCtrlButton::OnLButtonDown(const POINT* pt, HDC hdc)
{
    if (HitTest(pt) == -1)
        return -1;
    if (IsDisabled())
        return 0;
    const DWORD now = GetTickCount();
    if (now - m_dwLastPress < kPressGuardMs)
        return 0;
    m_dwLastPress = now;
    m_nState |= CTRL_STATE_PRESSED;
    if (hdc)
        Draw(hdc);
    return m_pListener ? m_pListener->OnCtrlPress(this, m_nCookie) : 0;
}

int CCtrlButton::OnLButtonUp(const POINT* pt, HDC hdc)
{
    const bool latch = (m_nState & CTRL_STATE_LATCH) != 0;
    const bool inside = pt && pt->x >= m_rcHit.left && pt->x < m_rcHit.right && pt->y >= m_rcHit.top &&
                        pt->y < m_rcHit.bottom;
    if (!latch || !inside)
        m_nState &= ~CTRL_STATE_PRESSED;
    if (IsDisabled()) {
        m_nState &= ~CTRL_STATE_PRESSED;
        return 1;
    }
    if (hdc)
        Draw(hdc);
    // A latching button was drawn pressed once more; it lets go before the listener hears of the
    // click, since the listener may delete the button (a list rebuilding its cells).
    m_nState &= ~CTRL_STATE_PRESSED;
    if (!inside)
        return latch ? -2 : 0;
    return m_pListener ? m_pListener->OnCtrlClick(this, m_nCookie) : 1;
}

void CCtrlButton::SetHitRect(const RECT* rc)
{
    if (rc)
        m_rcHit = *rc;
    m_dwLastPress = 0;
}

void CCtrlButton::SetImagesEx(HIMAGELIST list0, DWORD index0, HIMAGELIST list1, DWORD index1, HIMAGELIST list2,
                              DWORD index2, HIMAGELIST list3, DWORD index3, HIMAGELIST list4, DWORD index4)
{
    SetImages(list0, index0, list1, index1, list2, index2);
    m_hImagesEx[0] = list3;
    m_nImagesEx[0] = index3;
    m_hImagesEx[1] = list4;
    m_nImagesEx[1] = index4;
}
