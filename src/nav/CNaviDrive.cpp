// Simulated driving on the navigation side: the virtual car on the active route's links. It
// starts at the start projection, follows the shapes of the route's links in order (each loaded
// from the route manager when the car reaches it) and stops at the goal projection. Each position
// becomes a NaviPosRecord marked 'd' that the navigation thread guides like a matched fix.
//
// The state is written on the UI thread (start, step, seek) and by guidance preparation; the
// navigation thread only receives copies of the record in its queue.
//
// Decisions where the route manager's data leave room:
// - A shape joined at its front with the end of the link before it keeps at most 1024 points:
//   a full shape drops its last point to make room.
// - When every entry after the current link has length 0, the drive ends (0) instead of looking
//   past the end of the list.
// - The segment that holds a projection is the shape segment nearest to the projected position.
#include "base/DebugLog.h"
#include "modules/CModules.h"
#include "nav/CNavi.h"
#include "nav/GuideRoute.h"
#include "nav/INavHost.h"

#include <algorithm>
#include <cstring>

namespace {

const RouteLinkEntry* Entry(const GuideRouteView& v, int index)
{
    return reinterpret_cast<const RouteLinkEntry*>(v.links) + index;
}

// The segment of the shape nearest to pos.
int NearestSegment(const LonLat* points, int count, const LonLat& pos)
{
    int best = 0;
    std::int32_t bestMm = -1;
    for (int i = 0; i + 1 < count; ++i) {
        const std::int32_t mm = UtilGetDistance3(&pos, &points[i], &points[i + 1], nullptr);
        if (bestMm < 0 || mm < bestMm) {
            bestMm = mm;
            best = i;
        }
    }
    return best;
}

} // namespace

bool CNavi::LoadDriveLink(int index, bool join)
{
    IRouteManager* rman = g_Modules.RouteManager();
    IGuideRoute* route = GuideRoute::Get();
    GuideRouteView view;
    if (!rman || !route || !route->GetActiveRoute(&view) || index < 0 || static_cast<DWORD>(index) >= view.linkCount)
        return false;
    const RouteLinkEntry* e = Entry(view, index);
    DriveState& d = m_Drive;
    const bool hadShape = d.pointCount > 0;
    const LonLat previousEnd = hadShape ? d.points[d.pointCount - 1] : LonLat{0, 0};

    RouteLinkInfo info{};
    std::memcpy(info.key, e->key, sizeof info.key);
    rman->GetLinkInfo(&info);
    const bool shapeIndices = info.wShape[0] != 65535;
    if (shapeIndices) {
        // The selector and speed value of the driving direction.
        info.wPointCount = e->byDirection ? info.wShape[0] : info.wShape[1];
        info.wSpeed = e->byDirection ? info.wShape[2] : info.wShape[3];
    }
    const int selector = info.wPointCount != 0 ? 1 : 0;
    const WORD speed = info.wSpeed;
    if (!rman->GetLinkShape(&info, d.points, kDriveMaxPoints, d.heights, selector))
        return false;
    d.pointCount = std::min<int>(info.wPointCount, kDriveMaxPoints);
    if (d.pointCount < 2)
        return false;
    if (e->byDirection == 0 && !shapeIndices) {
        std::reverse(d.points, d.points + d.pointCount);
        std::reverse(d.heights, d.heights + d.pointCount);
    }
    d.shifted = false;
    if (shapeIndices && hadShape && join) {
        // Joined at its front with the end of the link before it, within the buffer.
        const int keep = std::min(d.pointCount, kDriveMaxPoints - 1);
        std::memmove(d.points + 1, d.points, keep * sizeof(LonLat));
        std::memmove(d.heights + 1, d.heights, keep * sizeof(std::int16_t));
        d.points[0] = previousEnd;
        d.heights[0] = d.heights[1];
        d.pointCount = keep + 1;
        d.shifted = true;
    }
    std::memcpy(d.key, e->key, sizeof d.key);
    d.direction = e->byDirection;
    d.roadKind = info.byRoadKind;
    d.linkAttr = static_cast<BYTE>(info.byAttr40 >> 4);
    d.linkIndex = index;
    d.linkSpeed = static_cast<DWORD>(speed) * 1000;
    if (d.linkSpeed == 0)
        d.linkSpeed = e->dwLength * 1000;
    // On the goal's link the drive ends at the goal projection.
    d.onGoalSeg = false;
    if (index == d.goalLink) {
        d.goalShape = NearestSegment(d.points, d.pointCount, d.goalPos);
    }
    return true;
}

void CNavi::SegmentValues()
{
    DriveState& d = m_Drive;
    const int i = std::min(d.shapeIndex, d.pointCount - 2);
    const LonLat& a = d.points[i];
    const LonLat& b = (d.linkIndex == d.goalLink && i == d.goalShape) ? d.goalPos : d.points[i + 1];
    d.onGoalSeg = d.linkIndex == d.goalLink && i == d.goalShape;
    d.bearing = UtilGetBearing(&a, &b);
    d.segLength = static_cast<DWORD>(std::max(0, UtilGetDistance(&a, &b)));
    d.height = d.heights[i] * 0.1;
    const int dh = d.heights[i + 1] - d.heights[i];
    const std::int32_t metres = static_cast<std::int32_t>(d.segLength / 1000);
    d.slope = (metres == 0 || dh == 0) ? 0 : static_cast<std::int16_t>(UtilAtan2Deg(dh / 10, metres));
}

int CNavi::DriveInit()
{
    ResetPaneCursors();
    IGuideRoute* route = GuideRoute::Get();
    GuideRouteView view;
    if (!route || !route->GetActiveRoute(&view) || view.linkCount == 0) {
        DebugLog(u"{Navi} DriveInit disp_count is %d", static_cast<int>(view.linkCount));
        return 0;
    }
    if (!view.haveStartProj) {
        DebugLog(u"{Navi} DriveInit StartProj is NULL");
        return 0;
    }
    DriveState& d = m_Drive;
    d.pointCount = 0;
    d.goalLink = view.haveGoalProj && view.goalProj.linkIndex >= 0 && static_cast<DWORD>(view.goalProj.linkIndex) < view.linkCount
                     ? view.goalProj.linkIndex
                     : static_cast<int>(view.linkCount) - 1;
    d.goalPos = view.haveGoalProj ? view.goalProj.pos : LonLat{0, 0};
    int first = std::max(0, view.startProj.linkIndex);
    if (static_cast<DWORD>(first) >= view.linkCount)
        first = 0;
    if (!LoadDriveLink(first, false))
        return 0;
    if (!view.haveGoalProj && d.linkIndex == d.goalLink) {
        d.goalPos = d.points[d.pointCount - 1];
        d.goalShape = d.pointCount - 2;
    }
    d.pos = view.startProj.pos;
    d.startPos[0] = d.pos.lon;
    d.startPos[1] = d.pos.lat;
    d.shapeIndex = NearestSegment(d.points, d.pointCount, d.pos);
    if (d.linkIndex == d.goalLink && d.shapeIndex > d.goalShape)
        d.shapeIndex = d.goalShape;
    SegmentValues();
    d.segDriven = static_cast<DWORD>(std::max(0, UtilGetDistance(&d.points[d.shapeIndex], &d.pos)));
    if (d.segDriven > d.segLength)
        d.segDriven = d.segLength;
    // Distances on the link up to the start.
    DWORD before = 0, total = 0;
    for (int i = 0; i + 1 < d.pointCount; ++i) {
        const DWORD mm = static_cast<DWORD>(std::max(0, UtilGetDistance(&d.points[i], &d.points[i + 1])));
        if (i < d.shapeIndex)
            before += mm;
        total += mm;
    }
    d.linkDriven = before + d.segDriven;
    const DWORD linkMm = std::max(total, d.linkSpeed);
    d.firstLinkRest = linkMm > d.linkDriven ? (linkMm - d.linkDriven) / 1000 : 0;
    d.routeDriven = 0;
    d.seek = 0;
    return 1;
}

// Advances inside the current link by d (mm, the rest is left in d). 1 moved inside the link,
// 0 at the end of the link (d holds what is left) or at the goal.
int CNavi::DriveInLink(DWORD& rest, bool onGoalLink)
{
    DriveState& d = m_Drive;
    for (;;) {
        const LonLat& a = d.points[d.shapeIndex];
        const LonLat b = d.onGoalSeg ? d.goalPos : d.points[d.shapeIndex + 1];
        if (d.segDriven + rest < d.segLength) {
            d.segDriven += rest;
            d.linkDriven += rest;
            d.routeDriven += rest;
            rest = 0;
            const std::int64_t f = static_cast<std::int64_t>(d.segDriven) * 1000 / std::max<DWORD>(d.segLength, 1);
            d.pos.lon = static_cast<std::int32_t>(a.lon + (static_cast<std::int64_t>(b.lon) - a.lon) * f / 1000);
            d.pos.lat = static_cast<std::int32_t>(a.lat + (static_cast<std::int64_t>(b.lat) - a.lat) * f / 1000);
            return 1;
        }
        // The segment's end is reached.
        const DWORD used = d.segLength - std::min(d.segDriven, d.segLength);
        rest -= std::min(rest, used);
        d.linkDriven += used;
        d.routeDriven += used;
        if (onGoalLink && d.onGoalSeg) {
            const bool moved = d.pos.lon != d.goalPos.lon || d.pos.lat != d.goalPos.lat;
            d.pos = d.goalPos;
            d.segDriven = d.segLength;
            rest = 0;
            return moved ? 1 : 0;
        }
        if (d.shapeIndex + 2 >= d.pointCount) {
            d.pos = d.points[d.pointCount - 1];
            d.segDriven = d.segLength;
            return 0;
        }
        ++d.shapeIndex;
        d.segDriven = 0;
        SegmentValues();
        if (rest == 0) {
            d.pos = d.points[d.shapeIndex];
            return 1;
        }
    }
}

int CNavi::DriveAdvance(DWORD mm)
{
    IGuideRoute* route = GuideRoute::Get();
    GuideRouteView view;
    if (!route || !route->GetActiveRoute(&view) || m_Drive.pointCount < 2)
        return 0;
    DWORD rest = mm;
    for (;;) {
        const bool onGoalLink = m_Drive.linkIndex == m_Drive.goalLink;
        if (DriveInLink(rest, onGoalLink))
            return 1;
        if (onGoalLink)
            return 0; // the route is driven to its end
        int next = m_Drive.linkIndex + 1;
        while (static_cast<DWORD>(next) < view.linkCount && Entry(view, next)->dwLength == 0)
            ++next;
        if (static_cast<DWORD>(next) >= view.linkCount || next > m_Drive.goalLink)
            return 0;
        if (!LoadDriveLink(next, true))
            return 0;
        m_Drive.shapeIndex = 0;
        m_Drive.segDriven = 0;
        m_Drive.linkDriven = 0;
        SegmentValues();
        m_Drive.pos = m_Drive.points[0];
        if (rest == 0)
            return 1;
    }
}

int CNavi::DriveSetPointByDistance(DWORD metres)
{
    IGuideRoute* route = GuideRoute::Get();
    GuideRouteView view;
    if (!route || !route->GetActiveRoute(&view)) {
        DebugLog(u"★★[Critical]★★ DriveSetPointByDistance::pRoute is not valid anymore");
        return 0;
    }
    if (metres == 0 || metres >= view.length)
        return 0;
    if (DriveInit() != 1)
        return 0;
    // From the start: the first link's rest, then whole links, then into the link that holds it.
    if (!DriveAdvance(metres * 1000))
        return 0;
    m_Drive.routeDriven = metres * 1000;
    return 1;
}

void CNavi::GetDrivePoint(NaviPosRecord* r)
{
    const DriveState& d = m_Drive;
    *r = NaviPosRecord{};
    r->lon = d.pos.lon;
    r->lat = d.pos.lat;
    r->heading = static_cast<std::int16_t>(d.bearing);
    std::memcpy(r->linkId, d.key, sizeof d.key);
    r->simDist1 = static_cast<std::uint16_t>(d.linkSpeed / 1000);
    r->simDist2 = static_cast<std::uint16_t>(d.linkDriven / 1000);
    r->simValue32 = static_cast<std::uint8_t>(d.shapeIndex);
    r->simValue34 = d.direction;
    r->onLink = 1;
    r->simMark = 'd';
    std::memcpy(r->linkData, d.startPos, sizeof d.startPos);
    std::memcpy(r->linkData2, &d.height, sizeof d.height);
    r->linkValue = static_cast<std::uint16_t>(d.slope);
    r->roadKind = d.roadKind;
    r->linkValue2 = d.linkAttr;
}

void CNavi::DriveSeek(DWORD metres, int direct)
{
    DriveSetPointByDistance(metres);
    m_Drive.seek = metres * 1000;
    NaviPosRecord r;
    GetDrivePoint(&r);
    if (!direct) {
        NaviThreadMsg msg{};
        msg.type = THREADMSG_SETPOS;
        std::memcpy(msg.payload, &r, sizeof r);
        PosUpdate(msg, 1);
    } else {
        if (IMapDisplay* disp = g_Modules.Display())
            disp->SetCenter(0, r.lon, r.lat, 16);
        NavHost::Post(NavEvent::MapRefresh);
    }
    ResetPaneCursors();
}

void CNavi::ClearDrivePoint()
{
    m_Drive.pos = LonLat{0, 0};
    m_Drive.routeDriven = 0;
    m_Drive.seek = 0;
}
