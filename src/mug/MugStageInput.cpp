// MugStage: pointer input dispatch (press, move, long press, release) and the application
// callbacks the objects report through.
#include "base/DebugLog.h"
#include "mug/MugGroup.h"
#include "mug/MugObject.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "platform/Text.h"

namespace {

bool Shown(const MugScene* scene) { return scene && scene->m_bVisible; }

// The callbacks name an element by its scene, group and object and pass its user values.
struct Element {
    const char16_t* scene = nullptr;
    int group = 0;
    int object = 0;
    WORD v[3] = {};
};

bool ElementOf(MugObject* o, Element* e)
{
    MugGroup* g = o ? o->GetGroup() : nullptr;
    if (!g || !g->m_pScene)
        return false;
    e->scene = g->m_pScene->m_szName;
    e->group = g->m_nGroupId;
    e->object = o->GetIndex();
    for (int i = 0; i < 3; ++i)
        e->v[i] = o->GetUserValue(i);
    return true;
}

} // namespace

// The (scene, group) pairs of the draw order from the last to the first: the first answer other
// than -1 is the result.
template <typename Fn>
int MugStage::AskInDrawOrder(Fn ask)
{
    if (m_GroupDrawOrder.empty()) {
        DebugLog(u"m_GroupDrawOrder is NULL\n");
        return -1;
    }
    for (std::size_t i = m_GroupDrawOrder.size() / 2; i-- > 0;) {
        MugScene* scene = m_GroupDrawOrder[2 * i] == 1 ? m_pOverlayScene : m_pMainScene;
        if (!Shown(scene))
            continue;
        const int r = ask(scene, m_GroupDrawOrder[2 * i + 1]);
        if (r != -1)
            return r;
    }
    return -1;
}

int MugStage::OnLButtonDown(int x, int y)
{
    if (m_bUseDrawOrder)
        return AskInDrawOrder([&](MugScene* scene, int group) {
            const int r = scene->HitTestPressGroup(x, y, group);
            return r == -1 ? -1 : r == -3 ? -3 : 0;
        });
    if (Shown(m_pOverlayScene)) {
        const int r = m_pOverlayScene->HitTestPress(x, y);
        if (r != -1)
            return r == -3 ? -3 : 0;
    }
    if (Shown(m_pMainScene))
        return m_pMainScene->HitTestPress(x, y) == -1 ? -1 : 0;
    return -1;
}

void MugStage::OnMouseMove(int x, int y)
{
    if (Shown(m_pOverlayScene))
        m_pOverlayScene->MouseMove(x, y);
    if (Shown(m_pMainScene))
        m_pMainScene->MouseMove(x, y);
}

int MugStage::OnLongPress(int x, int y)
{
    if (Shown(m_pOverlayScene) && m_pOverlayScene->HitTestLongPress(x, y) == 0)
        return 0;
    if (Shown(m_pMainScene) && m_pMainScene->HitTestLongPress(x, y) == 0)
        return 0;
    return -1;
}

int MugStage::OnLButtonUp(int x, int y)
{
    if (m_bUseDrawOrder)
        return AskInDrawOrder([&](MugScene* scene, int group) {
            const int r = scene->HitTestReleaseGroup(x, y, group);
            return r == -2 ? -1 : r;
        });
    if (Shown(m_pOverlayScene)) {
        const int r = m_pOverlayScene->HitTestRelease(x, y);
        if (r != -1)
            return r;
    }
    if (Shown(m_pMainScene))
        return m_pMainScene->HitTestRelease(x, y);
    return -1;
}

void MugStage::ReportClick(MugObject* o)
{
    Element e;
    if (m_pfnClick && ElementOf(o, &e)) {
        u16cpy(m_szEventScene, MugFormat::kNameUnits, e.scene);
        m_pfnClick(e.scene, e.group, e.object, e.v[0], e.v[1], e.v[2]);
    }
}

void MugStage::ReportSound(MugObject* o)
{
    Element e;
    if (m_pfnSound && ElementOf(o, &e))
        m_pfnSound(e.scene, e.group, e.object, e.v[0], e.v[1], e.v[2]);
}

int MugStage::ReportDragMove(MugObject* o, int x, int y)
{
    Element e;
    if (m_pfnDragMove && ElementOf(o, &e))
        return m_pfnDragMove(e.scene, e.group, e.object, e.v[0], e.v[1], e.v[2], x, y);
    return 0;
}

void MugStage::ReportDragEnd(MugObject* o, const RECT& rc)
{
    Element e;
    if (m_pfnDragEnd && ElementOf(o, &e))
        m_pfnDragEnd(e.scene, e.group, e.object, e.v[0], e.v[1], e.v[2], rc.left, rc.top, rc.right, rc.bottom);
}

void MugStage::ReportObjectEvent(MugObject* o, WORD value1, WORD value2)
{
    Element e;
    if (m_pfnObjectEvent && ElementOf(o, &e))
        m_pfnObjectEvent(e.scene, e.group, e.object, e.v[0], value1, value2);
}

int MugStage::InputCharAt(int x)
{
    MugObject* o = GetObject(m_szInputScene, m_nInputGroup, 0);
    const char16_t* text = o ? o->TextPtr() : nullptr;
    RECT rc = {};
    if (!text || !text[0] || !g_pMugDraw || !GetObjectRect(m_szInputScene, m_nInputGroup, 0, &rc))
        return 0;
    g_pMugDraw->SetFont(1);
    g_pMugDraw->SetFontSize(m_nInputFontSize);
    // Whole prefixes of the text, measured from the field's own left edge: the first prefix whose
    // width reaches x ends on the character under x.
    int i = 0;
    for (; text[i]; ++i)
        if (g_pMugDraw->GetTextWidth(text, i + 1) >= x - rc.left)
            return m_nInputFirstVisible + i;
    return i;
}
