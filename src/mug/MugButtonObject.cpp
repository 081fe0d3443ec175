#include "mug/MugButtonObject.h"

#include "mug/IMugOwner.h"
#include "mug/MugGroup.h"
#include "mug/MugReader.h"
#include "mug/MugResource.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "platform/Clock.h"
#include "platform/Window.h"

MugButtonObject::MugButtonObject()
{
    m_nType = 1;
    m_nBehavior = MUG_BEHAVIOR_PUSH;
}

void MugButtonObject::Draw(HDC hdc, HDC memdc, int direct, int present)
{
    if (m_dwFlags & (MUG_FLAG_HIDDEN | MUG_FLAG_MASKED))
        return;
    switch (m_nBehavior) {
    case MUG_BEHAVIOR_RECTANGLE:
        DrawRectangle(hdc, memdc, direct);
        break;
    case MUG_BEHAVIOR_ANIMATED:
        if (m_pResource && m_pResource->type == 0)
            DrawBitmapFrame(hdc, memdc, direct);
        else if (m_pResource)
            DrawTextureFrame(hdc, memdc, direct);
        break;
    case MUG_BEHAVIOR_DIGITS:
        if (m_pResource && m_pResource->type == 0)
            DrawBitmapDigits(hdc, memdc);
        else
            DrawTextureDigits();
        break;
    case 5: case 10: case 11: case 12:
        if (m_pStage)
            m_pStage->OwnerDrawObject(this, 0);
        break;
    default:
        // Drawn by the application itself, or an invisible hit area.
        break;
    }
}

BOOL MugButtonObject::HitTest(int x, int y)
{
    if (m_dwFlags & (MUG_FLAG_HIDDEN | MUG_FLAG_MASKED))
        return 0;
    if (m_nBehavior == MUG_BEHAVIOR_DIGITS || m_nBehavior == MUG_BEHAVIOR_NO_HIT ||
        m_nBehavior == MUG_BEHAVIOR_NO_HIT2)
        return 0;
    int m = m_nHitMargin;
    return x > m_rcObject.left - ((m_nHitEdges & 1) ? m : 0) && x < m_rcObject.right + ((m_nHitEdges & 4) ? m : 0) &&
           y > m_rcObject.top - ((m_nHitEdges & 2) ? m : 0) && y < m_rcObject.bottom + ((m_nHitEdges & 8) ? m : 0);
}

int MugButtonObject::OnLButtonDown(int x, int y)
{
    if (!HitTest(x, y))
        return -1;
    if (m_dwFlags & MUG_FLAG_DISABLED)
        return 0;
    DWORD now = GetTickCount();
    if (now - m_dwLastPress < 100)
        return 0;
    m_dwFlags |= MUG_FLAG_PRESSED;
    m_dwLastPress = now;
    SetSelect(0);
    if (m_pStage)
        m_pStage->ReportPress(this);
    if (m_bDraggable) {
        m_rcDragStart = m_rcObject;
        m_rcDrag = m_rcObject;
        m_ptLast = POINT{x, y};
        m_bDragging = 1;
    }
    return 0;
}

int MugButtonObject::OnLButtonUp(int x, int y)
{
    // The click, toggle, radio, list and drag-end rules belong to the input layer; this is the
    // part that keeps the pressed state right.
    if (m_dwFlags & MUG_FLAG_PRESSED) {
        m_dwFlags &= ~MUG_FLAG_PRESSED;
        if (m_pStage)
            m_pStage->ReleaseCapture();
    }
    if (m_bDragging) {
        m_bDragging = 0;
        return 0;
    }
    if (m_dwFlags & MUG_FLAG_LONG_PRESSED) {
        m_dwFlags &= ~MUG_FLAG_LONG_PRESSED;
        return 0;
    }
    if (!HitTest(x, y))
        return -1;
    switch (m_nBehavior) {
    case 0: case 5: case 6: case 7: case 10: case 11: case 12:
        return 1;
    default:
        return 0;
    }
}

BOOL MugButtonObject::IsInRect(int l, int t, int r, int b, BOOL whole)
{
    if (!whole)
        return m_rcObject.left < r && l < m_rcObject.right && m_rcObject.top < b && t < m_rcObject.bottom &&
               m_rcObject.left < m_rcObject.right && m_rcObject.top < m_rcObject.bottom && l < r && t < b;
    return m_rcObject.left >= l && m_rcObject.top >= t && m_rcObject.right <= r && m_rcObject.bottom <= b;
}

void MugButtonObject::MoveBy(int dx, int dy)
{
    m_rcObject.left += dx;
    m_rcObject.right += dx;
    m_rcObject.top += dy;
    m_rcObject.bottom += dy;
}

void MugButtonObject::MoveDir(int direction, int distance)
{
    switch (direction) {
    case 0: MoveBy(-distance, 0); break;
    case 1: MoveBy(0, -distance); break;
    case 2: MoveBy(distance, 0); break;
    case 3: MoveBy(0, distance); break;
    default: break;
    }
}

static BYTE FlipHitEdges(BYTE edges)
{
    // Exactly one of left (1) and right (4): both flip.
    if (((edges & 1) != 0) != ((edges & 4) != 0))
        edges ^= 5;
    return edges;
}

void MugButtonObject::Mirror(int width)
{
    if ((m_dwFlags & MUG_FLAG_MASKED) || !m_bMirrorable)
        return;
    LONG left = width - m_rcObject.right;
    m_rcObject.right = width - m_rcObject.left;
    m_rcObject.left = left;
    m_nHitEdges = FlipHitEdges(m_nHitEdges);
}

void MugButtonObject::StopTimer()
{
    if (m_nTimerSlot == MUG_NONE)
        return;
    if (m_pStage)
        m_pStage->StopObjectTimer(m_nTimerSlot);
    m_nTimerSlot = MUG_NONE;
}

void MugButtonObject::GetRect(RECT* out)
{
    if (out)
        *out = m_rcObject;
}

void MugButtonObject::GetTextRect(RECT* out)
{
    if (!out)
        return;
    *out = m_rcText;
    out->left += GetTextOffsetX();
    out->top += GetTextOffsetY();
}

void MugButtonObject::GetSubTextRect(RECT* out)
{
    if (!out)
        return;
    *out = m_rcSubText;
    out->left += GetTextOffsetX();
    out->top += GetTextOffsetY();
}

RECT MugButtonObject::SetRect(int l, int t, int r, int b)
{
    RECT old = m_rcObject;
    m_rcObject = RECT{l, t, r, b};
    return old;
}

void MugButtonObject::SetCenter(int x, int y)
{
    if (x != -1) {
        LONG w = m_rcObject.right - m_rcObject.left;
        m_rcObject.left = x - w / 2;
        m_rcObject.right = m_rcObject.left + w;
    }
    if (y != -1) {
        LONG h = m_rcObject.bottom - m_rcObject.top;
        m_rcObject.top = y - h / 2;
        m_rcObject.bottom = m_rcObject.top + h;
    }
}

void MugButtonObject::GetInfo(MugObjectInfo* out)
{
    if (!out)
        return;
    MugObject::GetInfo(out);
    out->rect = m_rcObject;
    out->behavior = m_nBehavior;
    out->borderWidth = m_nBorderWidth;
    out->borderColor = m_crBorder;
    out->fillColor = m_crFill;
    out->filled = m_bFill;
    out->opacity = m_nOpacity;
}

RECT MugButtonObject::MoveEdgeTo(int edge, int coordinate)
{
    RECT old = m_rcObject;
    switch (edge) {
    case 0: MoveBy(coordinate - m_rcObject.left, 0); break;
    case 1: MoveBy(0, coordinate - m_rcObject.top); break;
    case 2: MoveBy(coordinate - m_rcObject.right, 0); break;
    case 3: MoveBy(0, coordinate - m_rcObject.bottom); break;
    default: break;
    }
    return old;
}

int MugButtonObject::GetEdge(int edge)
{
    switch (edge) {
    case 0: return m_rcObject.left;
    case 1: return m_rcObject.top;
    case 2: return m_rcObject.right;
    case 3: return m_rcObject.bottom;
    default: return 0;
    }
}

void MugButtonObject::SetVisible(BOOL on)
{
    MugObject::SetVisible(on);
    if (!on) {
        StopTimer();
        return;
    }
    if (m_nBehavior == MUG_BEHAVIOR_ANIMATED && m_nFps > 0 && m_nTimerSlot == MUG_NONE && m_pStage)
        m_nTimerSlot = m_pStage->StartObjectTimer(this, m_nFps);
}

const char16_t* MugButtonObject::GetResourceName()
{
    return m_pResource && !m_pResource->name.empty() ? m_pResource->name.c_str() : nullptr;
}

BOOL MugButtonObject::Overlaps(int l, int t, int r, int b)
{
    auto in = [&](LONG x, LONG y) { return x >= l && x <= r && y >= t && y <= b; };
    const RECT& o = m_rcObject;
    if (in(o.left, o.top) || in(o.right, o.top) || in(o.left, o.bottom) || in(o.right, o.bottom))
        return 1;
    if (o.left > l && r > o.right && t < o.top && b > o.bottom)
        return 1;
    if (l > o.left && o.right > r && o.top < t && o.bottom > b)
        return 1;
    return 0;
}

void MugButtonObject::SetDragOrigin(int x, int y) { m_ptDragOffset = POINT{m_rcObject.left - x, m_rcObject.top - y}; }

void MugButtonObject::DragTo(int x, int y)
{
    MoveBy(x + m_ptDragOffset.x - m_rcObject.left, y + m_ptDragOffset.y - m_rcObject.top);
}

void MugButtonObject::SetPosition(int x, int y)
{
    if (x != -1)
        MoveBy(x - m_rcObject.left, 0);
    if (y != -1)
        MoveBy(0, y - m_rcObject.top);
}

void MugButtonObject::ReadRect(MugReader& in)
{
    m_rcObject.left = in.U16();
    m_rcObject.top = in.U16();
    m_rcObject.right = in.U16();
    m_rcObject.bottom = in.U16();
}

bool MugButtonObject::LoadFromMug(MugReader& in)
{
    MugObject::LoadFromMug(in);
    m_nBorderWidth = in.U8();
    m_crBorder = in.U32();
    m_crFill = in.U32();
    m_bFill = in.U8();
    in.U8();
    ReadRect(in);
    in.Skip(4);
    return in.Ok();
}
