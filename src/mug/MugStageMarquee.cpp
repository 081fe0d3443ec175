// Scrolling texts: five slots, each with its window timer 900001 + slot on the owner window.
#include "base/DebugLog.h"
#include "mug/IMugOwner.h"
#include "mug/MugGroup.h"
#include "mug/MugObject.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "mug/MugWindowDC.h"
#include "platform/Gdi.h"
#include "platform/Window.h"

namespace {
constexpr char16_t kMarqueeCommonControl[] = u"MENU_COMMON_CONTROL";
constexpr int kMarqueePopupGroup = 6;
} // namespace

int MugStage::StartMarquee(MugObject* object, int start, BYTE step, BYTE fps, int fontSize, COLORREF textColor,
                           COLORREF shadeColor, int param, int font, COLORREF backColor)
{
    if (!object)
        return -1;
    if (object->GetMarqueeSlot() != MUG_NONE)
        return object->GetMarqueeSlot();
    if (fps == 0) {
        DebugLog(u"{MugStage} StartMarquee frame rate 0 refused\n");
        return -1;
    }
    int slot = 0;
    while (slot < MUG_MARQUEE_SLOTS && m_pMarqueeObjects[slot])
        ++slot;
    if (slot == MUG_MARQUEE_SLOTS)
        return -1;
    object->PrepareMarquee(start, step, fontSize, textColor, shadeColor, param, font, backColor);
    object->SetMarqueeSlot(static_cast<BYTE>(slot));
    m_pMarqueeObjects[slot] = object;
    SetTimer(m_pWnd ? m_pWnd->GetMugWindow() : nullptr, MUG_MARQUEE_TIMER_BASE + slot, 1000 / fps,
             MugMarqueeTimerProc);
    return slot;
}

void MugStage::StopMarquee(int slot)
{
    if (slot < 0 || slot >= MUG_MARQUEE_SLOTS || !m_pMarqueeObjects[slot])
        return;
    MugObject* o = m_pMarqueeObjects[slot];
    KillTimer(m_pWnd ? m_pWnd->GetMugWindow() : nullptr, MUG_MARQUEE_TIMER_BASE + slot);
    o->SetSelect(0);
    o->SetMarqueeActive(0);
    o->SetMarqueeSlot(MUG_NONE);
    o->ReleaseMarqueeTextures();
    m_pMarqueeObjects[slot] = nullptr;
}

MugObject* MugStage::GetMarqueeObject(int slot) const
{
    return slot >= 0 && slot < MUG_MARQUEE_SLOTS ? m_pMarqueeObjects[slot] : nullptr;
}

void MugStage::OnMarqueeTimer(UINT_PTR id)
{
    if (id < MUG_MARQUEE_TIMER_BASE || id >= MUG_MARQUEE_TIMER_BASE + MUG_MARQUEE_SLOTS)
        return;
    const int k = static_cast<int>(id - MUG_MARQUEE_TIMER_BASE);
    if (m_bPainting || (m_pWnd && m_pWnd->IsWaitPopupVisible()))
        return;
    if ((m_pMainScene && m_pMainScene->m_nExclusiveCount) || (m_pOverlayScene && m_pOverlayScene->m_nExclusiveCount))
        return;
    for (int slot = 0; slot < MUG_MARQUEE_SLOTS; ++slot) {
        MugObject* o = m_pMarqueeObjects[slot];
        if (!o)
            continue;
        MugGroup* g = o->GetGroup();
        MugScene* s = g ? g->m_pScene : nullptr;
        if (!g || !g->m_bVisible || !s || !s->m_bVisible || !o->IsVisible()) {
            StopMarquee(slot);
            continue;
        }
        const bool listRow = g->m_nKind == MUG_GROUP_LIST;
        if (listRow && (g->m_nFocusRow == -1 || g->GetObject(g->GetRowFirstObject(g->m_nFocusRow)) != o)) {
            StopMarquee(slot);
            return;
        }
        if (slot != k)
            continue;
        // List rows draw through their row range, which adds the page popup and the copy itself.
        if (listRow) {
            DrawObjectRowNow(o);
            continue;
        }
        MugWindowDC dc(m_pWnd);
        HDC hdc = dc.Dc(), memdc = dc.MemDc();
        o->Draw(hdc, memdc, 0, 0);
        MugScene* common = FindLoadedScene(kMarqueeCommonControl);
        MugGroup* pg = common ? common->GetGroup(kMarqueePopupGroup) : nullptr;
        MugObject* popup = pg ? pg->GetObject(0) : nullptr;
        if (popup && pg->m_bVisible && popup->IsVisible())
            popup->Draw(hdc, memdc, 0, 0);
        RECT rc = {};
        o->GetRect(&rc);
        if (g_pMugDraw)
            g_pMugDraw->StretchImage(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SRCCOPY);
    }
}

void MugMarqueeTimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    if (g_pMugStage)
        g_pMugStage->OnMarqueeTimer(id);
}
