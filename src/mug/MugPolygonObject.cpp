#include "mug/MugPolygonObject.h"

#include <algorithm>
#include <cstdlib>

#include "base/DebugLog.h"
#include "mug/IMugOwner.h"
#include "mug/MugDesc.h"
#include "mug/MugGroup.h"
#include "mug/MugReader.h"
#include "mug/MugScene.h"
#include "mug/MugStage.h"
#include "platform/Gdi.h"
#include "platform/Window.h"

MugNoticeProc g_pfnMugNotice = nullptr;

namespace {
constexpr COLORREF kHandleColor = 0x0000FF;
constexpr COLORREF kEditHandleColor = 0x11E6FD;
constexpr COLORREF kRubberBandColor = 0x323232;

void FillSquare(HDC hdc, int x, int y, int half, COLORREF color)
{
    RECT rc = {x - half, y - half, x + half + 1, y + half + 1};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &rc, brush);
    DeleteObject(brush);
}
} // namespace

MugPolygonObject::MugPolygonObject() { m_nType = 3; }

void MugPolygonObject::Draw(HDC hdc, HDC, int, int present)
{
    if ((m_dwFlags & (MUG_FLAG_HIDDEN | MUG_FLAG_MASKED)) || m_nPointCount < 3)
        return;
    if (m_bEditMode) {
        POINT points[MUG_MAX_POLYGON_POINTS];
        for (int i = 0; i < m_nPointCount; ++i)
            points[i] = POINT{m_Points[i].x, m_Points[i].y};
        Polyline(hdc, points, m_nPointCount);
        DrawEditHandles(hdc, m_Points, m_nPointCount);
        return;
    }
    IGraphics* g = g_pMugDraw;
    if (g) {
        const float alpha = (m_dwFlags & MUG_FLAG_PRESSED) ? 1.0f : m_nOpacity / 100.0f;
        auto setColor = [&](COLORREF c) {
            g->SetTextureAlpha(GetRValue(c) / 255.0f, GetGValue(c) / 255.0f, GetBValue(c) / 255.0f, alpha);
        };
        setColor(m_crFill);
        g->DrawPolyline(m_Points, m_nPointCount);
        if (m_bFill == 0) {
            setColor(m_crBorder);
            if (m_nBorderWidth < 2) {
                g->FillPolygon(m_Points, m_nPointCount);
            } else {
                g->SetLineWidth(m_nBorderWidth * 0.3f);
                g->DrawPolygon(m_Points, m_nPointCount);
            }
        }
    }
    if (!m_Text.empty() && m_pStage && m_pStage->m_pfnOwnerDraw && m_pGroup && m_pGroup->m_pScene)
        m_pStage->m_pfnOwnerDraw(m_pGroup->m_pScene->m_szName, m_pGroup->m_nGroupId, m_nIndex, m_rcObject.left,
                                 m_rcObject.top, m_rcObject.right, m_rcObject.bottom, TextPtr(), SubTextPtr(),
                                 m_crText, 0, 0);
    if (present && g)
        g->StretchImage(hdc, m_rcObject.left, m_rcObject.top, m_rcObject.right - m_rcObject.left,
                        m_rcObject.bottom - m_rcObject.top, SRCCOPY);
}

void MugPolygonObject::DrawEditHandles(HDC hdc, const GPoint16* points, int count)
{
    if (!points)
        return;
    count = std::clamp(count, 0, MUG_MAX_POLYGON_POINTS);
    for (int i = 0; i < count; ++i)
        FillSquare(hdc, points[i].x, points[i].y, 2, kHandleColor);
    if (m_nEditPointIndex >= 0 && m_nEditPointIndex < count)
        FillSquare(hdc, points[m_nEditPointIndex].x, points[m_nEditPointIndex].y, 3, kEditHandleColor);
}

int MugPolygonObject::HitTestPoint(POINT pt)
{
    int found = -1;
    for (int i = 0; i < m_nPointCount; ++i)
        if (std::abs(pt.x - m_Points[i].x) <= 3 && std::abs(pt.y - m_Points[i].y) <= 3)
            found = i;
    return found;
}

void MugPolygonObject::DrawRubberBand(POINT pt)
{
    if (m_nEditPointIndex == -1 || !EditPointValid() || m_nPointCount <= 2)
        return;
    const int last = m_nPointCount - 1;
    const int prev = m_nEditPointIndex == 0 ? last : m_nEditPointIndex - 1;
    const int next = m_nEditPointIndex == last ? 0 : m_nEditPointIndex + 1;
    HWND hwnd = m_pWnd ? m_pWnd->GetMugWindow() : nullptr;
    HDC hdc = GetDC(hwnd);
    if (!hdc)
        return;
    HPEN pen = CreatePen(PS_SOLID, 1, kRubberBandColor);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    const int oldMode = SetROP2(hdc, R2_XORPEN);
    const POINT line[3] = {{m_Points[prev].x, m_Points[prev].y}, pt, {m_Points[next].x, m_Points[next].y}};
    Polyline(hdc, line, 3);
    SetROP2(hdc, oldMode);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
    ReleaseDC(hwnd, hdc);
}

void MugPolygonObject::SetPoint(int i, POINT pt)
{
    if (i < 0 || i >= MUG_MAX_POLYGON_POINTS)
        return;
    m_Points[i] = GPoint16{static_cast<std::int16_t>(pt.x), static_cast<std::int16_t>(pt.y)};
    UpdateBounds();
}

void MugPolygonObject::NextEditPoint()
{
    if (m_nEditPointIndex == -1 || m_nEditPointIndex >= m_nPointCount - 1)
        m_nEditPointIndex = 0;
    else
        ++m_nEditPointIndex;
}

void MugPolygonObject::PrevEditPoint()
{
    if (m_nEditPointIndex == -1)
        m_nEditPointIndex = 0;
    else if (m_nEditPointIndex == 0)
        m_nEditPointIndex = m_nPointCount - 1;
    else
        --m_nEditPointIndex;
}

void MugPolygonObject::DeleteEditPoint()
{
    if (m_nEditPointIndex < 1 || m_nEditPointIndex > 30) {
        DebugLog(u"{MugPolygonObject} DeleteEditPoint m_nEditPointIndex Count error _%d\n", m_nEditPointIndex);
        return;
    }
    if (m_nPointCount <= m_nEditPointIndex) {
        DebugLog(u"{MugPolygonObject} DeleteEditPoint m_nPointCount Count error _%d\n", m_nPointCount);
        UpdateBounds();
        return;
    }
    std::copy(m_Points + m_nEditPointIndex + 1, m_Points + m_nPointCount, m_Points + m_nEditPointIndex);
    --m_nPointCount;
    m_Points[m_nPointCount] = GPoint16{};
    UpdateBounds();
}

void MugPolygonObject::MoveEditPoint(int direction, int distance)
{
    if (!EditPointValid())
        return;
    GPoint16& p = m_Points[m_nEditPointIndex];
    switch (direction) {
    case 0: p.x = static_cast<std::int16_t>(p.x - distance); break;
    case 1: p.y = static_cast<std::int16_t>(p.y - distance); break;
    case 2: p.x = static_cast<std::int16_t>(p.x + distance); break;
    case 3: p.y = static_cast<std::int16_t>(p.y + distance); break;
    default: break;
    }
    UpdateBounds();
}

int MugPolygonObject::InsertPoint(int i, POINT pt, HWND owner)
{
    if (i < 0 || i >= m_nPointCount)
        return 0;
    if (m_nPointCount >= MUG_MAX_POLYGON_POINTS) {
        static constexpr char16_t kFull[] = u"보간점을 더 이상 추가할 수 없습니다";
        DebugLog(u"{MugPolygonObject} InsertPoint %d points, refused\n", m_nPointCount);
        if (g_pfnMugNotice)
            g_pfnMugNotice(owner, kFull);
        return 0;
    }
    std::copy_backward(m_Points + i + 1, m_Points + m_nPointCount, m_Points + m_nPointCount + 1);
    m_Points[i + 1] = GPoint16{static_cast<std::int16_t>(pt.x), static_cast<std::int16_t>(pt.y)};
    ++m_nPointCount;
    UpdateBounds();
    return 1;
}

void MugPolygonObject::SetEditPointPos(int x, int y)
{
    if (!EditPointValid())
        return;
    m_Points[m_nEditPointIndex] = GPoint16{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    UpdateBounds();
}

void MugPolygonObject::UpdateBounds()
{
    LONG l = 100000, t = 100000, r = -1, b = -1;
    for (int i = 0; i < m_nPointCount; ++i) {
        l = std::min<LONG>(l, m_Points[i].x);
        t = std::min<LONG>(t, m_Points[i].y);
        r = std::max<LONG>(r, m_Points[i].x);
        b = std::max<LONG>(b, m_Points[i].y);
    }
    if (l == r)
        r = l + 1;
    if (t == b)
        b = t + 1;
    m_rcObject = RECT{l, t, r, b};
}

void MugPolygonObject::MoveBy(int dx, int dy)
{
    for (int i = 0; i < m_nPointCount; ++i) {
        m_Points[i].x = static_cast<std::int16_t>(m_Points[i].x + dx);
        m_Points[i].y = static_cast<std::int16_t>(m_Points[i].y + dy);
    }
    UpdateBounds();
}

void MugPolygonObject::MoveDir(int direction, int distance)
{
    switch (direction) {
    case 0: MoveBy(-distance, 0); break;
    case 1: MoveBy(0, -distance); break;
    case 2: MoveBy(distance, 0); break;
    case 3: MoveBy(0, distance); break;
    default: break;
    }
}

void MugPolygonObject::Mirror(int width)
{
    if ((m_dwFlags & MUG_FLAG_MASKED) || !m_bMirrorable)
        return;
    if (((m_nHitEdges & 1) != 0) != ((m_nHitEdges & 4) != 0))
        m_nHitEdges ^= 5;
    for (int i = 0; i < m_nPointCount; ++i)
        m_Points[i].x = static_cast<std::int16_t>(width - m_Points[i].x);
    UpdateBounds();
}

int MugPolygonObject::GetPoints(GPoint16* out)
{
    if (out)
        std::copy(m_Points, m_Points + m_nPointCount, out);
    return m_nPointCount;
}

void MugPolygonObject::SetPoints(const GPoint16* points, int count)
{
    std::fill(std::begin(m_Points), std::end(m_Points), GPoint16{});
    count = std::clamp(count, 0, MUG_MAX_POLYGON_POINTS);
    if (points)
        std::copy(points, points + count, m_Points);
    m_nPointCount = static_cast<BYTE>(points ? count : 0);
    UpdateBounds();
}

void MugPolygonObject::Describe(MugObjectDesc& d)
{
    MugButtonObject::Describe(d);
    d.points.clear();
    for (int i = 0; i < m_nPointCount; ++i)
        d.points.push_back({static_cast<WORD>(m_Points[i].x), static_cast<WORD>(m_Points[i].y)});
}

bool MugPolygonObject::LoadFromMug(MugReader& in)
{
    MugObject::LoadFromMug(in);
    m_nBorderWidth = in.U8();
    m_crBorder = in.U32();
    m_crFill = in.U32();
    m_bFill = in.U8();
    int count = in.U8();
    int kept = std::min(count, MUG_MAX_POLYGON_POINTS);
    for (int i = 0; i < kept; ++i) {
        m_Points[i].x = static_cast<std::int16_t>(in.U16());
        m_Points[i].y = static_cast<std::int16_t>(in.U16());
    }
    if (count > kept) {
        // The points beyond the table are skipped so the next record is read from its own start.
        DebugLog(u"{MugPolygonObject} LoadFromMug point count %d, kept %d\n", count, kept);
        in.Skip(4 * (count - kept));
    }
    m_nPointCount = static_cast<BYTE>(kept);
    ReadRect(in);
    in.Skip(4);
    return in.Ok();
}
