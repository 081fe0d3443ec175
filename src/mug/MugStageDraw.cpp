// MugStage: the redraw of every visible scene in draw order and the direct resource drawing.
#include <cstdlib>

#include "base/DebugLog.h"
#include "mug/IMugOwner.h"
#include "mug/MugButtonObject.h"
#include "mug/MugGroup.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "mug/MugWindowDC.h"
#include "platform/Gdi.h"
#include "platform/Window.h"

namespace {
constexpr int kUnderlayGroup = 3; // the overlay scene's group that lies under the main scene
}

void MugStage::SetGroupDrawOrder(const BYTE* pairs, int count)
{
    m_GroupDrawOrder.clear();
    if (pairs && count > 0)
        m_GroupDrawOrder.assign(pairs, pairs + 2 * count);
}

void MugStage::Draw(HDC hdc, HDC memdc)
{
    if (m_pTopScene) {
        m_pTopScene->Draw(hdc, memdc);
        return;
    }
    if (m_bUseDrawOrder) {
        if (m_GroupDrawOrder.empty()) {
            DebugLog(u"m_GroupDrawOrder is NULL\n");
            return;
        }
        for (std::size_t i = 0; i + 1 < m_GroupDrawOrder.size(); i += 2) {
            MugScene* scene = m_GroupDrawOrder[i] == 1 ? m_pOverlayScene : m_pMainScene;
            if (!scene || !scene->m_bVisible)
                continue;
            if (MugGroup* g = scene->GetGroup(m_GroupDrawOrder[i + 1]))
                g->Draw(hdc, memdc, 0, 0);
        }
        return;
    }
    MugScene* overlay = m_pOverlayScene;
    if (overlay)
        if (MugGroup* g = overlay->GetGroup(kUnderlayGroup))
            g->Draw(hdc, memdc, 0, 0);
    if (m_pMainScene)
        m_pMainScene->Draw(hdc, memdc);
    if (overlay)
        for (int i = 0; i < overlay->m_nGroupCount; ++i)
            if (i != kUnderlayGroup)
                if (MugGroup* g = overlay->GetGroup(i))
                    g->Draw(hdc, memdc, 0, 0);
}

int MugStage::DrawResBitmap(BOOL useGraphics, HDC hdc, const char16_t* name, int x, int y, int width, int height,
                            int xSrc, int ySrc, int frameWidth)
{
    const MugResource* r = FindResource(name);
    if (!r || r->type > 1)
        return 0;
    const DWORD position = GetResourceDataBase() + r->dataOffset;
    // A picture that cannot be loaded or drawn answers 0, as an absent resource does.
    if (r->type == 0) {
        HBITMAP bitmap = GetCachedBitmap(r->name.c_str(), position, r->dataSize);
        BITMAP bm{};
        if (!bitmap || !::GetObject(bitmap, sizeof bm, &bm))
            return 0;
        if (useGraphics && !g_pMugDraw)
            return 0;
        HDC memdc = CreateCompatibleDC(hdc);
        HGDIOBJ old = SelectObject(memdc, bitmap);
        const int h = std::abs(bm.bmHeight);
        BOOL drawn = 1;
        if (useGraphics)
            g_pMugDraw->BlitImageRop(x, y, bm.bmWidth, h, memdc, xSrc, ySrc, SRCCOPY);
        else
            drawn = BitBlt(hdc, x, y, bm.bmWidth, h, memdc, xSrc, ySrc, SRCCOPY);
        SelectObject(memdc, old);
        DeleteDC(memdc);
        return drawn ? 1 : 0;
    }
    const TextureId texture = GetCachedTexture(r->name.c_str(), position, r->dataSize);
    if (texture == kNoTexture || !g_pMugDraw)
        return 0;
    g_pMugDraw->DrawTexture(texture, x, y, xSrc, ySrc, frameWidth, height);
    if (!useGraphics)
        g_pMugDraw->StretchImage(hdc, x, y, width, height, SRCCOPY);
    return 1;
}

void MugStage::DrawObjectRowNow(MugObject* o)
{
    if (!o)
        return;
    MugWindowDC dc(m_pWnd);
    auto* button = dynamic_cast<MugButtonObject*>(o);
    if (button && o->GetRowFirst() != MUG_NONE)
        button->DrawRow(dc.Dc(), dc.MemDc(), 0, 1);
    else
        o->Draw(dc.Dc(), dc.MemDc(), 0, 1);
}
