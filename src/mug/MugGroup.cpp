#include "mug/MugGroup.h"

#include "mug/IMugOwner.h"
#include "mug/MugObject.h"
#include "mug/MugScene.h"
#include "mug/MugSceneLife.h"
#include "mug/MugStage.h"
#include "platform/Clock.h"
#include "platform/Gdi.h"
#include "platform/Text.h"

#include <algorithm>

MugGroup::MugGroup() = default;

MugGroup::~MugGroup()
{
    for (int i = 0; i < m_nObjectCount; ++i) {
        delete m_pObjects[i];
        m_pObjects[i] = nullptr;
    }
    m_nObjectCount = 0;
}

MugObject* MugGroup::GetObject(int index) const
{
    return index >= 0 && index < m_nObjectCount ? m_pObjects[index] : nullptr;
}

bool MugGroup::AddObject(MugObject* object)
{
    if (m_nObjectCount >= MUG_MAX_OBJECTS)
        return false;
    m_pObjects[m_nObjectCount++] = object;
    return true;
}

void MugGroup::Draw(HDC hdc, HDC memdc, int direct, int pressedLook)
{
    if (!m_bVisible || m_nKind == MUG_GROUP_HIDDEN)
        return;
    ForRange(0, m_nObjectCount - 1, [&](MugObject* o) { o->Draw(hdc, memdc, direct, pressedLook); });
}

void MugGroup::DrawRange(HDC hdc, HDC memdc, int first, int last)
{
    ForRange(first, last, [&](MugObject* o) { o->Draw(hdc, memdc, 0, 0); });
}

void MugGroup::DrawAllDirect(HDC hdc, HDC memdc)
{
    if (!m_bVisible)
        return;
    ForRange(0, m_nObjectCount - 1, [&](MugObject* o) { o->Draw(hdc, memdc, 1, 0); });
}

void MugGroup::SetVisible(BOOL on)
{
    m_bVisible = on ? 1 : 0;
    if (on)
        return;
    StopTimers();
    if (m_bHasPressed && m_pStage && !(m_pWnd && m_pWnd->GetScreenState() == 1))
        m_pStage->ReleaseCapture();
}

void MugGroup::StopTimers()
{
    if (!m_bHasTimers)
        return;
    ForRange(0, m_nObjectCount - 1, [](MugObject* o) { o->StopTimer(); });
    m_bHasTimers = 0;
}

void MugGroup::MoveBy(int dx, int dy) { MoveRangeBy(0, m_nObjectCount - 1, dx, dy); }

void MugGroup::MoveRangeBy(int first, int last, int dx, int dy)
{
    ForRange(first, last, [&](MugObject* o) { o->MoveBy(dx, dy); });
}

void MugGroup::SetRangeEnable(int first, int last, BOOL on)
{
    ForRange(first, last, [&](MugObject* o) { o->SetEnable(on); });
}

int MugGroup::SetEnable(int index, BOOL on)
{
    MugObject* o = GetObject(index);
    if (!o)
        return 0;
    o->SetEnable(on);
    return 1;
}

void MugGroup::SetRangeVisible(int first, int last, BOOL on)
{
    ForRange(first, last, [&](MugObject* o) { o->SetVisible(on); });
}

void MugGroup::SetAllVisible(BOOL on) { SetRangeVisible(0, m_nObjectCount - 1, on); }

void MugGroup::SetRangeSelect(int first, int last, BOOL on)
{
    ForRange(first, last, [&](MugObject* o) { o->SetSelect(on); });
}

int MugGroup::SetSelect(int index, BOOL on)
{
    MugObject* o = GetObject(index);
    if (!o)
        return 0;
    o->SetSelect(on);
    return 1;
}

void MugGroup::DragRangeTo(int first, int last, int x, int y)
{
    ForRange(first, last, [&](MugObject* o) { o->DragTo(x, y); });
}

void MugGroup::SetRangeResource(int first, int last, const MugResource* resource)
{
    ForRange(first, last, [&](MugObject* o) { o->SetResource(resource); });
}

bool MugGroup::InCommonControl() const
{
    return m_pScene && u16cmp(m_pScene->m_szName, u"MENU_COMMON_CONTROL") == 0;
}

int MugGroup::PressFilter(int groupId, bool commonControl, int i, bool press)
{
    if (press && groupId == 0 && i >= 34 && i <= 36)
        return -1;
    if (groupId == 3 && i >= 4 && i <= 7 && commonControl)
        return -3;
    return i;
}

// The objects call the application back on a press, a move and a release; a callback may replace
// the screen and delete this group. So the loops below take what they need afterwards beforehand
// and stop once the scene's groups are gone.

int MugGroup::HitTestPress(int x, int y)
{
    if (!m_bVisible || m_nKind == MUG_GROUP_HIDDEN)
        return -1;
    const int id = m_nGroupId;
    const bool commonControl = InCommonControl();
    for (int i = m_nObjectCount - 1; i >= 0; --i)
        if (m_pObjects[i] && m_pObjects[i]->OnLButtonDown(x, y) != -1)
            return PressFilter(id, commonControl, i, true);
    return -1;
}

int MugGroup::HitTestLongPress(int x, int y)
{
    if (!m_bVisible || m_nKind == MUG_GROUP_HIDDEN)
        return -1;
    for (int i = m_nObjectCount - 1; i >= 0; --i)
        if (m_pObjects[i] && m_pObjects[i]->OnLongPress(x, y) != -1)
            return i;
    return -1;
}

void MugGroup::MouseMove(int x, int y)
{
    if (!m_bVisible || m_nKind == MUG_GROUP_HIDDEN)
        return;
    const MugSceneLife life(m_pScene);
    for (int i = m_nObjectCount - 1; i >= 0; --i) {
        if (m_pObjects[i])
            m_pObjects[i]->OnMouseMove(x, y);
        if (!life.Alive())
            return;
    }
}

int MugGroup::HitTestRelease(int x, int y)
{
    if (!m_bVisible || m_nKind == MUG_GROUP_HIDDEN)
        return -1;
    const int id = m_nGroupId;
    const bool commonControl = InCommonControl();
    const MugSceneLife life(m_pScene);
    for (int i = m_nObjectCount - 1; i >= 0; --i) {
        MugObject* o = m_pObjects[i];
        if (o && (o->GetFlags() & MUG_FLAG_PRESSED) && o->OnLButtonUp(x, y) != -1)
            return PressFilter(id, commonControl, i, false);
        if (!life.Alive())
            return -1;
    }
    return -1;
}

// ---- Slide animation ----

namespace {

RECT UnionOf(const RECT& a, const RECT& b)
{
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

} // namespace

void MugGroup::Animate(HDC hdc, int mode, int width, int height, const RECT& fromRect, const RECT& toRect, int first,
                       int last, int offset)
{
    HDC memdc = CreateCompatibleDC(hdc);
    HBITMAP bitmap = CreateCompatibleBitmapUncleared(width, height); // filled whole below
    HGDIOBJ oldBitmap = SelectObject(memdc, bitmap);
    RECT screen = {0, 0, width, height};
    HBRUSH key = CreateSolidBrush(MUG_KEY_COLOR);
    FillRect(memdc, &screen, key);
    DeleteObject(key);
    // The objects select their pictures into a DC of their own: selecting them into the scratch's
    // DC would take the scratch out of it, and the group would never reach the image.
    HDC pictures = CreateCompatibleDC(hdc);
    DrawAllDirect(memdc, pictures);
    DeleteDC(pictures);

    const bool popupUp = m_pWnd && (m_pWnd->IsWaitPopupVisible() || m_pWnd->IsMsgBoxVisible());
    MugGroup* companion = nullptr;
    if (m_pScene)
        if (MugGroup* next = m_pScene->GetGroup(m_nGroupId + 1); next && next->m_nKind == MUG_GROUP_COMPANION)
            companion = next;

    if (mode == 0 || mode == 5) {
        const int d = fromRect.bottom - fromRect.top;
        int step = d / (mode == 0 ? 10 : 5);
        // A strip lower than the step count would divide by zero: it slides in one step.
        if (step <= 0)
            step = d > 0 ? d : 0;
        const int steps = step > 0 ? d / step : 0;
        const int toHeight = toRect.bottom - toRect.top;
        for (int k = 1; k <= steps; ++k) {
            TransparentImage(hdc, 0, height - step * k, width, d, memdc, 0, fromRect.top, width, d, MUG_KEY_COLOR);
            if (mode == 5) {
                int rows = toHeight / steps * k;
                if (rows > 0)
                    TransparentImage(hdc, 0, 0, width, rows, memdc, 0, toRect.bottom - rows, width, rows,
                                     MUG_KEY_COLOR);
            }
            Sleep(5);
        }
        if (d > 0 && steps * step != d)
            TransparentImage(hdc, 0, height - d, width, d, memdc, 0, fromRect.top, width, d, MUG_KEY_COLOR);
    } else if (mode == 4) {
        const int d = toRect.bottom - fromRect.top;
        auto moving = [&](auto fn) {
            ForRange(first, last - 1, [&](MugObject* o) {
                if (o->GetIndex() != 5)
                    fn(o);
            });
            if (companion)
                companion->ForRange(0, companion->m_nObjectCount - 1, fn);
        };
        moving([&](MugObject* o) { o->MoveBy(0, -d); });
        int moved = 0;
        for (int k = 0; k < 5; ++k) {
            int dy = k < 4 ? d / 5 : d - moved;
            moved += dy;
            moving([&](MugObject* o) {
                o->MoveBy(0, dy);
                RECT rc;
                o->GetRect(&rc);
                if (rc.bottom >= fromRect.top)
                    o->SetVisible(1);
            });
            if (!popupUp) {
                Draw(memdc, memdc, 0, 0);
                if (companion)
                    companion->Draw(memdc, memdc, 0, 0);
                if (g_pMugDraw)
                    g_pMugDraw->StretchImage(hdc, fromRect.left, fromRect.top,
                                             fromRect.right - fromRect.left + 70, d + 70, SRCCOPY);
            }
        }
    } else if (mode == 2 || mode == 3) {
        int moved = 0;
        for (int k = 0; k < 5; ++k) {
            int delta = k < 4 ? offset / 5 : offset - moved;
            moved += delta;
            RECT area = {100000, 100000, -100000, -100000};
            ForRange(first, last, [&](MugObject* o) {
                RECT before, after;
                o->GetRect(&before);
                o->MoveBy(mode == 2 ? delta : 0, mode == 3 ? delta : 0);
                o->GetRect(&after);
                area = UnionOf(area, UnionOf(before, after));
            });
            if (!popupUp && area.left < area.right) {
                Draw(memdc, memdc, 0, 0);
                if (g_pMugDraw)
                    g_pMugDraw->StretchImage(hdc, area.left, area.top, area.right - area.left,
                                             area.bottom - area.top, SRCCOPY);
            }
        }
    }

    SelectObject(memdc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memdc);
}
