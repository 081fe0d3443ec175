#include "mug/controls/CCtrlBase.h"

#include <cstring>

#include "mug/controls/ICtrlListener.h"
#include "platform/Text.h"

CCtrlBase::~CCtrlBase() { delete[] m_pText; }

void CCtrlBase::SetRect(const RECT* rc)
{
    if (rc)
        m_rc = *rc;
}

void CCtrlBase::SetText(const char16_t* text)
{
    const std::size_t n = text ? u16len(text) : 0;
    if (n == 0) {
        delete[] m_pText;
        m_pText = nullptr;
        return;
    }
    if (m_pText && u16len(m_pText) == n) {
        std::memcpy(m_pText, text, n * sizeof(char16_t));
        return;
    }
    delete[] m_pText;
    m_pText = new char16_t[n + 1];
    std::memcpy(m_pText, text, n * sizeof(char16_t));
    m_pText[n] = 0;
}

void CCtrlBase::SetImages(HIMAGELIST list0, DWORD index0, HIMAGELIST list1, DWORD index1, HIMAGELIST list2,
                          DWORD index2)
{
    m_hImages[0] = list0;
    m_nImages[0] = index0;
    m_hImages[1] = list1;
    m_nImages[1] = index1;
    m_hImages[2] = list2;
    m_nImages[2] = index2;
}

void CCtrlBase::SetImage(HIMAGELIST list, DWORD index) { SetImages(list, index, nullptr, 0, nullptr, 0); }

void CCtrlBase::SetListener(ICtrlListener* listener, DWORD cookie)
{
    m_pListener = listener;
    m_nCookie = cookie;
}

void CCtrlBase::GetRect(RECT* out)
{
    if (out)
        *out = m_rc;
}

void CCtrlBase::GetImage(int i, HIMAGELIST* list, DWORD* index)
{
    const bool in = i >= 0 && i < 3;
    if (list)
        *list = in ? m_hImages[i] : nullptr;
    if (index)
        *index = in ? m_nImages[i] : 0;
}

UINT CCtrlBase::TextFlags() const
{
    UINT flags = DT_SINGLELINE;
    if (m_nStyle & CTRL_STYLE_CENTER)
        flags |= DT_CENTER;
    else if (m_nStyle & CTRL_STYLE_RIGHT)
        flags |= DT_RIGHT;
    if (m_nStyle & CTRL_STYLE_VCENTER)
        flags |= DT_VCENTER;
    else if (m_nStyle & CTRL_STYLE_BOTTOM)
        flags |= DT_BOTTOM;
    return flags;
}

void CCtrlBase::DrawImage(HDC hdc, HIMAGELIST list, DWORD index)
{
    ImageList_Draw(list, static_cast<int>(index), hdc, m_rc.left, m_rc.top, ILD_TRANSPARENT);
}

void CCtrlBase::Draw(HDC hdc)
{
    if (IsHidden())
        return;
    if (m_nStyle & CTRL_STYLE_OWNERDRAW) {
        if (m_pListener)
            m_pListener->OnCtrlDraw(this, hdc, m_nCookie);
        return;
    }
    if (m_nStyle & CTRL_STYLE_IMAGE) {
        if ((m_nState & CTRL_STATE_IMAGE3) && m_hImages[2])
            DrawImage(hdc, m_hImages[2], m_nImages[2]);
        else if ((m_nState & (CTRL_STATE_DISABLED | CTRL_STATE_IMAGE2)) && m_hImages[1])
            DrawImage(hdc, m_hImages[1], m_nImages[1]);
        else
            DrawImage(hdc, m_hImages[0], m_nImages[0]);
        return;
    }
    Rectangle(hdc, m_rc.left, m_rc.top, m_rc.right, m_rc.bottom);
    if (m_pText) {
        RECT rc = m_rc;
        DrawText(hdc, m_pText, -1, &rc, TextFlags());
    }
}

int CCtrlBase::HitTest(const POINT* pt)
{
    if (!pt)
        return -1;
    return pt->x >= m_rc.left && pt->x < m_rc.right && pt->y >= m_rc.top && pt->y < m_rc.bottom ? 0 : -1;
}

int CCtrlBase::OnLButtonDown(const POINT* pt, HDC) { return HitTest(pt); }

int CCtrlBase::OnLButtonUp(const POINT*, HDC) { return 0; }
