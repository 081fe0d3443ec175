#include "mug/MugButtonObject.h"

#include "platform/Window.h"

#include "base/mFile.h"
#include "mug/IMugOwner.h"
#include "mug/MugBmp.h"
#include "mug/MugDesc.h"
#include "mug/MugGroup.h"
#include "mug/MugReader.h"
#include "mug/MugResource.h"
#include "mug/MugScene.h"
#include "mug/MugSceneLife.h"
#include "mug/MugWindowDC.h"
#include "mug/MugStage.h"
#include "mug/controls/CCtrlList.h"
#include "platform/Clock.h"
#include "platform/Gdi.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <cstdlib>

MugButtonObject::MugButtonObject()
{
    m_nType = 1;
    m_nBehavior = MUG_BEHAVIOR_PUSH;
}

MugButtonObject::~MugButtonObject() { StopTimer(); }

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
    // Unsigned arithmetic keeps the guard right across the tick count's wrap. The press counts from
    // when it was made, not from when the program got to it: two taps that waited behind slow work
    // are both taken.
    const DWORD now = GetMessageTime();
    if (now - m_dwLastPress < 100)
        return 0;
    m_dwFlags |= MUG_FLAG_PRESSED;
    m_dwLastPress = now;
    SetSelect(0);
    if (HasPressLook())
        ShowNow();
    if (m_pStage) {
        // The press callback may replace the screen, and this object with it.
        const MugSceneLife life(m_pScene);
        m_pStage->ReportPress(this);
        if (!life.Alive())
            return 0;
    }
    if (m_bDraggable) {
        m_rcDragStart = m_rcObject;
        m_rcDrag = m_rcObject;
        m_ptLast = POINT{x, y};
        m_bDragging = 1;
    }
    return 0;
}

namespace {

bool ListLikeGroup(const MugGroup* g)
{
    return g && (g->m_nKind == MUG_GROUP_SLIDER || g->m_nKind == MUG_GROUP_DROPDOWN || g->m_nKind == MUG_GROUP_LIST ||
                 g->m_nKind == MUG_GROUP_COMPANION);
}

bool ClickOnly(BYTE behavior)
{
    switch (behavior) {
    case 0: case 5: case 6: case 7: case 10: case 11: case 12: return true;
    default: return false;
    }
}

} // namespace

bool MugButtonObject::HasPressLook() const
{
    switch (m_nBehavior) {
    case 0: case 4: case 6: case 7: return false;
    default: return m_StateFrames[1] < MUG_NONE;
    }
}

void MugButtonObject::OnMouseMove(int x, int y)
{
    if (!m_bDragging)
        return;
    if (ListLikeGroup(m_pGroup)) {
        if (m_pStage)
            m_pStage->ReportDragMove(this, x, y);
        return;
    }
    HWND hwnd = m_pWnd ? m_pWnd->GetMugWindow() : nullptr;
    HDC hdc = GetDC(hwnd);
    if (m_bFocusRectShown)
        DrawFocusRect(hdc, &m_rcDrag);
    const int dx = x - m_ptLast.x, dy = y - m_ptLast.y;
    m_rcDrag.left += dx;
    m_rcDrag.right += dx;
    m_rcDrag.top += dy;
    m_rcDrag.bottom += dy;
    m_bFocusRectShown = 0;
    if (std::abs(m_rcDrag.left - m_rcObject.left) >= 11 || std::abs(m_rcDrag.top - m_rcObject.top) >= 11) {
        DrawFocusRect(hdc, &m_rcDrag);
        m_bFocusRectShown = 1;
    }
    m_ptLast = POINT{x, y};
    ReleaseDC(hwnd, hdc);
}

int MugButtonObject::OnLongPress(int, int)
{
    if (!(m_dwFlags & MUG_FLAG_PRESSED))
        return -1;
    if (!m_pGroup)
        return 0;
    const int group = m_pGroup->m_nGroupId;
    const int object = m_nIndex;
    if (m_pGroup->m_nKind != MUG_GROUP_LIST) {
        const bool mapMenu = m_pScene && u16cmp(m_pScene->m_szName, u"MapMenu") == 0;
        const bool accepted = (mapMenu && group == 12) || (group == 4 && (object == 5 || object == 6)) ||
                              (group == 6 && (object == 28 || object == 29)) ||
                              (group == 7 && (object == 26 || object == 27 || object == 32 || object == 33));
        if (!accepted)
            return -1;
        if (m_pStage) {
            const MugSceneLife life(m_pScene);
            m_pStage->ReportObjectEvent(this, m_wUserValue[1], m_wUserValue[2]);
            if (!life.Alive())
                return 0;
        }
        m_dwFlags |= MUG_FLAG_LONG_PRESSED;
        return 0;
    }
    for (int row = 0; row < m_pGroup->GetRowCount(); ++row) {
        const int first = m_pGroup->GetRowFirstObject(row);
        if (first > object)
            break;
        if (first == object) {
            if (m_pStage)
                m_pStage->ReportObjectEvent(this, MUG_EVENT_LIST_ROW, m_wUserValue[1]);
            break;
        }
    }
    return 0;
}

int MugButtonObject::OnLButtonUp(int x, int y)
{
    if (m_dwFlags & MUG_FLAG_PRESSED) {
        m_dwFlags &= ~MUG_FLAG_PRESSED;
        if (m_pStage)
            m_pStage->ReleaseCapture();
        const BOOL inside = HitTest(x, y);
        // A tap on a scrolling text of a kind-6 group (past its first two objects) stops it.
        if (m_pGroup && m_pGroup->m_nKind == MUG_GROUP_LIST_VARIANT && inside && m_nIndex >= 2 &&
            m_nMarqueeSlot != MUG_NONE && m_pStage)
            m_pStage->StopMarquee(m_nMarqueeSlot);
        if (m_nBehavior == MUG_BEHAVIOR_LIST_THUMB) {
            PageAtRelease(x, y);
        } else if (HasPressLook()) {
            FollowListFocus(inside);
            ShowNow(); // the released look
        }
    }
    if (m_bDragging)
        return EndDrag();
    if (m_dwFlags & MUG_FLAG_LONG_PRESSED) {
        m_dwFlags &= ~MUG_FLAG_LONG_PRESSED;
        return 0;
    }
    if (!HitTest(x, y))
        return -1;
    const BYTE kind = m_pGroup ? m_pGroup->m_nKind : 0;
    if (kind == MUG_GROUP_INPUT_BOX && m_pStage)
        m_wUserValue[1] = static_cast<WORD>(m_pStage->InputCharAt(x));
    if (ClickOnly(m_nBehavior)) {
        if (m_pStage)
            m_pStage->ReportClick(this);
        return 1;
    }
    if (kind == MUG_GROUP_RADIO) {
        m_pGroup->ForRange(0, m_pGroup->m_nObjectCount - 1, [this](MugObject* o) {
            if (o == this)
                return;
            o->SetFlags(MUG_FLAG_SELECTED, 0);
            DrawNow(o);
        });
        m_dwFlags |= MUG_FLAG_SELECTED;
        ShowNow();
    } else if (kind == MUG_GROUP_TOGGLE) {
        const BOOL checked = (m_dwFlags & MUG_FLAG_CHECKED) ? 0 : 1;
        SetFlagBit(MUG_FLAG_CHECKED, checked);
        m_wUserValue[2] = checked ? 1 : 0;
        DrawNow(this);
    }
    ReportSoundAndClick();
    return 0;
}

bool MugButtonObject::ReportSoundAndClick()
{
    MugStage* stage = m_pStage;
    if (!stage)
        return true;
    // Either callback may replace the screen and delete this object: once it is gone, neither this
    // object nor its group is touched again and a gone object reports no click.
    const MugSceneLife life(m_pScene);
    stage->ReportSound(this);
    if (!life.Alive())
        return false;
    stage->ReportClick(this);
    return life.Alive();
}

void MugButtonObject::PageAtRelease(int x, int y)
{
    CCtrlList* list = m_pGroup ? m_pGroup->m_pList : nullptr;
    if (!list || !m_pStage || !m_pScene)
        return;
    // A slider pages along x on its bound list group; a vertical bar along y on its own group.
    if (m_pGroup->m_nKind == MUG_GROUP_SLIDER)
        m_pStage->SetListPage(m_pScene->m_szName, list->m_nListGroup, x - m_rcObject.left, -1);
    else if (m_pGroup->m_nKind == MUG_GROUP_DROPDOWN || m_pGroup->m_nKind == MUG_GROUP_COMPANION)
        m_pStage->SetListPage(m_pScene->m_szName, m_pGroup->m_nGroupId, y - m_rcObject.top, -1);
}

void MugButtonObject::FollowListFocus(BOOL inside)
{
    MugGroup* g = m_pGroup;
    if (!g || g->m_nKind != MUG_GROUP_LIST || !m_pStage || !m_pScene)
        return;
    const int perRow = g->m_nColumns + g->m_nGapObjects + 1;
    if (m_nIndex / perRow >= g->m_nRows)
        return; // not part of a row
    if (m_nIndex % perRow > g->m_nColumns) {
        // A row button keeps the focus where it is; the check button flips its checked state.
        if (inside && m_wUserValue[2] == 9)
            SetFlagBit(MUG_FLAG_CHECKED, (m_dwFlags & MUG_FLAG_CHECKED) ? 0 : 1);
        return;
    }
    // The row number is user value 1 of a row's first object.
    if (inside) {
        if (MugObject* first = g->GetObject(m_nIndex - m_nIndex % perRow))
            m_pStage->SetFocusListObject(m_pScene->m_szName, g->m_nGroupId, first->GetUserValue(1), 1);
    } else if (g->m_nFocusRow != -1) {
        if (MugObject* focus = g->GetObject(g->GetRowFirstObject(g->m_nFocusRow)))
            m_pStage->SetFocusListObject(m_pScene->m_szName, g->m_nGroupId, focus->GetUserValue(1), 0);
    }
}

int MugButtonObject::EndDrag()
{
    HWND hwnd = m_pWnd ? m_pWnd->GetMugWindow() : nullptr;
    if (m_bFocusRectShown) {
        HDC hdc = GetDC(hwnd);
        DrawFocusRect(hdc, &m_rcDrag);
        ReleaseDC(hwnd, hdc);
        m_bFocusRectShown = 0;
    }
    m_bDragging = 0;
    InvalidateRect(hwnd, &m_rcObject, FALSE);
    MugStage* stage = m_pStage;
    if (!stage)
        return 0;
    // What follows the callbacks is taken now: they may delete this object with its scene's groups.
    const bool listLike = ListLikeGroup(m_pGroup);
    const MugSceneLife life(m_pScene);
    if (std::abs(m_rcDrag.left - m_rcObject.left) < 10 && std::abs(m_rcDrag.top - m_rcObject.top) < 10) {
        ReportSoundAndClick();
    } else {
        stage->ReportDragEnd(this, m_rcDrag);
    }
    // The thumb glides to the current page and the page popup of the shared list goes away.
    if (listLike) {
        if (life.Alive() && m_pScene)
            stage->GlideListThumb(m_pScene->m_szName, m_pGroup->m_nGroupId);
        stage->SetObjectVisible(u"MENU_COMMON_CONTROL", 6, 0, 0);
    }
    return 0;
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

void MugButtonObject::Describe(MugObjectDesc& d)
{
    MugObject::Describe(d);
    d.borderWidth = m_nBorderWidth;
    d.borderColor = m_crBorder;
    d.fillColor = m_crFill;
    d.filled = m_bFill;
    d.left = static_cast<WORD>(m_rcObject.left);
    d.top = static_cast<WORD>(m_rcObject.top);
    d.right = static_cast<WORD>(m_rcObject.right);
    d.bottom = static_cast<WORD>(m_rcObject.bottom);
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

// ---- Drawing ----

namespace {

// The memory context given by the caller, or one made for the draw.
class MemDC {
public:
    MemDC(HDC hdc, HDC memdc) : m_dc(memdc ? memdc : CreateCompatibleDC(hdc)), m_own(memdc == nullptr) {}
    ~MemDC()
    {
        if (m_own && m_dc)
            DeleteDC(m_dc);
    }
    MemDC(const MemDC&) = delete;
    MemDC& operator=(const MemDC&) = delete;
    operator HDC() const { return m_dc; }

private:
    HDC m_dc;
    bool m_own;
};

} // namespace

void MugButtonObject::OnTimer(HDC hdc, HDC memdc)
{
    if (m_dwFlags & (MUG_FLAG_HIDDEN | MUG_FLAG_MASKED))
        return;
    if (!m_pResource || m_pResource->dataSize == 0 || m_nTimerSlot == MUG_NONE || m_nFps == 0 ||
        m_pResource->frameCount == 0)
        return;
    if (m_pResource->type == 0)
        DrawBitmapFrame(hdc, memdc, 1);
    else
        DrawTextureFrame(hdc, memdc, 1);
}

void MugButtonObject::DrawOutline(int)
{
    if (!g_pMugDraw)
        return;
    g_pMugDraw->SetLineWidth(2.0f);
    g_pMugDraw->SetColor(1, 0, 0, 1);
    g_pMugDraw->FillRect(m_rcObject.left, m_rcObject.top, m_rcObject.right, m_rcObject.bottom, 0);
}

void MugButtonObject::Invalidate()
{
    RECT rc = {m_rcObject.left - 5, m_rcObject.top - 5, m_rcObject.right + 5, m_rcObject.bottom + 5};
    InvalidateRect(m_pWnd ? m_pWnd->GetMugWindow() : nullptr, &rc, FALSE);
}

void MugButtonObject::DrawRectangle(HDC, HDC, int)
{
    if (!g_pMugDraw)
        return;
    const RECT& r = m_rcObject;
    if (m_bFill) {
        const float alpha = (m_dwFlags & MUG_FLAG_PRESSED) ? 1.0f : m_nOpacity / 100.0f;
        g_pMugDraw->SetTextureAlpha(GetRValue(m_crFill) / 255.0f, GetGValue(m_crFill) / 255.0f,
                                    GetBValue(m_crFill) / 255.0f, alpha);
        g_pMugDraw->FillRect(r.left, r.top, r.right, r.bottom, 1);
    }
    if (m_nBorderWidth > 0) {
        g_pMugDraw->SetLineWidth(m_nBorderWidth);
        g_pMugDraw->SetTextureAlpha(GetRValue(m_crBorder) / 255.0f, GetGValue(m_crBorder) / 255.0f,
                                    GetBValue(m_crBorder) / 255.0f, 1.0f);
        g_pMugDraw->FillRect(r.left, r.top, r.right, r.bottom, 0);
    }
}

HBITMAP MugButtonObject::StripBitmap()
{
    if (!m_pResource || !m_pStage || m_pResource->dataSize == 0)
        return nullptr;
    return m_pStage->GetCachedBitmap(m_pResource->name.c_str(), m_pStage->GetResourceDataBase() + m_pResource->dataOffset,
                                     m_pResource->dataSize);
}

TextureId MugButtonObject::StripTexture()
{
    if (!m_pResource || !m_pStage || m_pResource->dataSize == 0)
        return kNoTexture;
    return m_pStage->GetCachedTexture(m_pResource->name.c_str(),
                                      m_pStage->GetResourceDataBase() + m_pResource->dataOffset, m_pResource->dataSize);
}

void MugButtonObject::StepStripFrame(bool autoStep)
{
    if (m_nTimerSlot == MUG_NONE && !autoStep)
        return;
    const BYTE frames = m_pResource ? m_pResource->frameCount : 1;
    m_nImageIndex = static_cast<BYTE>(m_nImageIndex + 1);
    if (frames == 0 || m_nImageIndex >= frames)
        m_nImageIndex = 0;
}

void MugButtonObject::DrawBitmapFrame(HDC hdc, HDC memdc, int direct)
{
    HBITMAP bitmap = StripBitmap();
    if (!bitmap)
        return;
    MemDC mem(hdc, memdc);
    HGDIOBJ old = SelectObject(mem, bitmap);
    StepStripFrame(m_bAutoStep != 0);
    const int w = m_rcObject.right - m_rcObject.left, h = m_rcObject.bottom - m_rcObject.top;
    const int xSrc = m_nImageIndex * w;
    if (direct) {
        if (m_bTransparent == 1)
            TransparentImage(hdc, m_rcObject.left, m_rcObject.top, w, h, mem, xSrc, 0, w, h, MUG_KEY_COLOR);
        else
            BitBlt(hdc, m_rcObject.left, m_rcObject.top, w, h, mem, xSrc, 0, SRCCOPY);
    } else if (g_pMugDraw) {
        if (m_bTransparent == 1)
            g_pMugDraw->BlitImage(m_rcObject.left, m_rcObject.top, w, h, mem, xSrc, 0, w, h, MUG_KEY_COLOR, 0);
        else
            g_pMugDraw->BlitImageRop(m_rcObject.left, m_rcObject.top, w, h, mem, xSrc, 0, SRCCOPY);
    }
    SelectObject(mem, old);
}

void MugButtonObject::DrawTextureFrame(HDC hdc, HDC, int present)
{
    const TextureId texture = StripTexture();
    if (texture == kNoTexture || !g_pMugDraw)
        return;
    StepStripFrame(false);
    const int w = m_rcObject.right - m_rcObject.left, h = m_rcObject.bottom - m_rcObject.top;
    g_pMugDraw->DrawTexture(texture, m_rcObject.left, m_rcObject.top, m_nImageIndex * w, 0, w, h);
    if (present && hdc)
        g_pMugDraw->StretchImage(hdc, m_rcObject.left, m_rcObject.top, w, h, SRCCOPY);
}

namespace {

// Frame of a digit-strip character: 0..9 for the digits, 10 for the point, -1 otherwise.
int DigitFrame(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    return c == u'.' ? 10 : -1;
}

bool HasDot(const std::u16string& text) { return text.find(u'.') != std::u16string::npos; }

} // namespace

void MugButtonObject::DrawBitmapDigits(HDC hdc, HDC memdc)
{
    HBITMAP bitmap = StripBitmap();
    BITMAP bm{};
    if (!bitmap || !g_pMugDraw || m_Text.empty() || !GetObject(bitmap, sizeof bm, &bm))
        return;
    const int frames = m_pResource->frameCount ? m_pResource->frameCount : 1;
    const int dw = bm.bmWidth / frames;
    const int h = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    const int width = m_rcObject.right - m_rcObject.left;
    const int n = static_cast<int>(m_Text.size());
    int pen = m_rcObject.left;
    if (n * dw < width)
        pen += (width - n * dw) / 2 + (HasDot(m_Text) ? 3 * dw / 4 : 0);
    MemDC mem(hdc, memdc);
    HGDIOBJ old = SelectObject(mem, bitmap);
    for (char16_t c : m_Text) {
        const int f = DigitFrame(c);
        if (f < 0)
            continue;
        if (f == 10) {
            g_pMugDraw->BlitImage(pen - dw / 4, m_rcObject.top, dw, h, mem, f * dw, 0, dw, h, MUG_KEY_COLOR, 0);
            pen += 3 * dw / 4;
        } else {
            g_pMugDraw->BlitImage(pen, m_rcObject.top, dw, h, mem, f * dw, 0, dw, h, MUG_KEY_COLOR, 0);
            pen += dw;
        }
    }
    SelectObject(mem, old);
}

void MugButtonObject::DrawTextureDigits()
{
    const TextureId texture = StripTexture();
    if (texture == kNoTexture || !g_pMugDraw || m_Text.empty())
        return;
    const int frames = m_pResource->frameCount ? m_pResource->frameCount : 1;
    int stripWidth = 0, stripHeight = 0;
    MugBmp::PictureSize(m_pStage->GetFile(), m_pStage->GetResourceDataBase() + m_pResource->dataOffset,
                        m_pResource->dataSize, &stripWidth, &stripHeight);
    const int dw = stripWidth / frames;
    if (dw <= 0)
        return;
    const bool rightAligned = m_pGroup && m_pGroup->m_nGroupId == 3;
    const int advance = rightAligned ? dw - 2 : dw;
    int total = 0;
    for (char16_t c : m_Text)
        total += DigitFrame(c) == 10 ? 3 * dw / 4 : DigitFrame(c) >= 0 ? advance : 0;
    const int shift = HasDot(m_Text) ? dw / 2 : 0;
    const int width = m_rcObject.right - m_rcObject.left;
    int pen = rightAligned ? m_rcObject.right - total + shift : m_rcObject.left + (width - total) / 2 + shift;
    const int h = m_rcObject.bottom - m_rcObject.top;
    for (char16_t c : m_Text) {
        const int f = DigitFrame(c);
        if (f == 10) {
            g_pMugDraw->DrawTexture(texture, pen - dw / 4, m_rcObject.top, f * dw, 0, dw, h);
            pen += 3 * dw / 4;
        } else if (f >= 0) {
            g_pMugDraw->DrawTexture(texture, pen, m_rcObject.top, f * dw, 0, dw, h);
            pen += advance;
        }
    }
}

void MugButtonObject::DrawDragFrame(HDC hdc, const RECT& rc, BOOL keep)
{
    HPEN pen = CreatePen(PS_SOLID, 1, 0x5B2DEF);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    const int oldRop = SetROP2(hdc, R2_NOTXORPEN);
    Rectangle(hdc, rc.left, rc.top, rc.right, rc.bottom);
    if (!keep)
        Rectangle(hdc, rc.left, rc.top, rc.right, rc.bottom);
    SetROP2(hdc, oldRop);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
}

void MugButtonObject::DrawRow(HDC hdc, HDC memdc, int direct, int present)
{
    if (m_nRowFirst == MUG_NONE || !m_pGroup)
        return;
    if (!(m_bMarqueeActive && m_pGroup->m_nKind == MUG_GROUP_LIST)) {
        m_pGroup->ForRange(m_nRowFirst, m_nRowLast, [&](MugObject* o) { o->Draw(hdc, memdc, direct, present); });
        return;
    }
    // A scrolling row is composed on the drawing surface with the page popup above it, then copied.
    m_pGroup->ForRange(m_nRowFirst, m_nRowLast, [&](MugObject* o) { o->Draw(hdc, memdc, 0, 0); });
    if (MugScene* overlay = m_pStage ? m_pStage->GetOverlayScene() : nullptr)
        if (MugGroup* g = overlay->GetGroup(6))
            if (MugObject* popup = g->GetObject(0); popup && popup->IsVisible())
                popup->Draw(hdc, memdc, 0, 0);
    if (g_pMugDraw && hdc)
        g_pMugDraw->StretchImage(hdc, m_rcObject.left, m_rcObject.top, m_rcObject.right - m_rcObject.left,
                                 m_rcObject.bottom - m_rcObject.top, SRCCOPY);
}

void MugButtonObject::DrawNow(MugObject* o)
{
    MugWindowDC dc(o->GetWindow());
    if (o->TextPtr())
        o->Draw(dc.Dc(), dc.MemDc(), 0, 1);
    else
        o->Draw(dc.Dc(), dc.MemDc(), 1, 0);
}

void MugButtonObject::ShowNow()
{
    MugWindowDC dc(m_pWnd);
    HDC hdc = dc.Dc(), memdc = dc.MemDc();
    if (TextPtr())
        Draw(hdc, memdc, 0, 1);
    else
        Draw(hdc, memdc, 1, 0);
    if (m_pGroup && m_pGroup->m_nKind == MUG_GROUP_DROPDOWN && m_pScene && m_pStage)
        if (MugGroup* next = m_pScene->GetGroup(m_pGroup->m_nGroupId + 1); next && next->m_nKind == MUG_GROUP_COMPANION)
            m_pStage->DrawMainSceneGroup(hdc, memdc, 0, m_pGroup->m_nGroupId + 1);
    if (m_pLink1)
        m_pLink1->Draw(hdc, memdc, 1, 0);
    if (m_pLink2)
        m_pLink2->Draw(hdc, memdc, 1, 0);
    DrawRow(hdc, memdc, 0, 1);
}
