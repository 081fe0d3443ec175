#include "mug/MugPolygonObject.h"

#include <algorithm>

#include "base/DebugLog.h"
#include "mug/MugReader.h"

MugPolygonObject::MugPolygonObject() { m_nType = 3; }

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
