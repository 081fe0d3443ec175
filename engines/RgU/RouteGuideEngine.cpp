#include "RouteGuideEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "DemoTables.h"
#include "RgDataWriter.h"
#include "base/DebugLog.h"
#include "base/Geometry.h"
#include "modules/IRouteManager.h"
#include "modules/GpsTypes.h"
#include "platform/Text.h"

NAV_ENGINE_EXPORTS(IRouteGuide, RouteGuideEngine)

namespace {

// Announcement distances (metres) of a manoeuvre: far notice, near notice, at the turn.
struct Stages {
    double far, near, at;
};
constexpr Stages kCityStages{700, 300, 50};
constexpr Stages kHighwayStages{2000, 1000, 200};
constexpr Stages kGoalStages{1000, 300, 0};
// Turn mode (event kind 1) within these distances of the manoeuvre.
constexpr double kTurnModeCity = 300, kTurnModeHighway = 1000;
// Arrival within this distance of the goal; off the route beyond this distance three times running.
// A position that far from the route says nothing of the progress along it: it neither moves the
// car along the route nor arrives.
constexpr double kArrival = 15;
// A car within this many metres of where its guidance began has not moved along the route.
constexpr double kStandingStill = 20;
constexpr double kOffRoute = 50;
// A car driving against the route (its heading more than kAgainst degrees from the route's way,
// at kMovingKmh tenths of km/h or more) for more than kWrongWay metres back along it is off the
// route, as a far one is.
constexpr double kWrongWay = 50, kAgainst = 120;
constexpr int kMovingKmh = 50;
// A stage of a manoeuvre announced is announced again once the car is this many metres farther
// from the manoeuvre than the stage's distance (it has driven back and comes again).
constexpr double kAnnounceAgain = 100;
// A waypoint passed by at most this many metres is announced as reached.
constexpr double kWaypointReached = 100;
// Speed cameras are shown from this distance and announced once.
constexpr double kCameraAhead = 1000, kCameraVoice = 500;
// A road-traffic message within this distance of the route is on it; the car is at it (0 m) from
// there until it is this far past the end of the message's link, so that a step of the fastest
// simulated drive (100 m) still finds the car off that link and at the event.
constexpr double kIncidentOnRoute = 20, kIncidentPast = 150;
// The traffic summary of the route (its picture 1) is shown from this distance before a message
// on the route until the car is at it.
constexpr double kSummaryAhead = 1000;
constexpr std::uint32_t kRouteSummaryPicture = 1;
// The hold value the navigator hands with a route that follows a learned route.
constexpr DWORD kLearnedRouteHold = 900;
// Lanes are shown before a turn from this distance.
constexpr double kLaneAhead = 300;

// Event kinds of the guidance record.
enum : int { KIND_DRIVING = 0, KIND_TURN = 1, KIND_HIGHWAY = 2, KIND_OFF_ROUTE = 5, KIND_ARRIVED = 6 };
// The state after the off-route event while the car stays off the route, with the top bit that
// marks it off the route.
constexpr int KIND_NOT_ON_ROUTE = 11 | 0x80;

const char16_t* TurnWord(std::uint8_t code)
{
    switch (code) {
    case TURN_STRAIGHT: return u"직진";
    case TURN_SLIGHT_RIGHT: return u"오른쪽 방향";
    case TURN_RIGHT: return u"우회전";
    case TURN_SHARP_RIGHT: return u"오른쪽 급회전";
    case TURN_UTURN: return u"유턴";
    case TURN_SHARP_LEFT: return u"왼쪽 급회전";
    case TURN_LEFT: return u"좌회전";
    case TURN_SLIGHT_LEFT: return u"왼쪽 방향";
    case TURN_HIGHWAY_ENTRY: return u"고속도로 입구";
    case TURN_HIGHWAY_EXIT: return u"고속도로 출구";
    case TURN_JUNCTION: return u"분기점";
    case TURN_TOLLGATE: return u"요금소";
    case TURN_WAYPOINT: return u"경유지";
    case TURN_GOAL: return u"목적지";
    default: return u"";
    }
}

std::u16string Distance(double metres)
{
    char buf[32];
    if (metres >= 1000)
        std::snprintf(buf, sizeof buf, "%d킬로미터", static_cast<int>(metres / 1000));
    else
        std::snprintf(buf, sizeof buf, "%d미터", std::max(100, static_cast<int>(std::lround(metres / 100)) * 100));
    return Utf8ToUtf16(buf);
}

Stages StagesOf(const PlanTurn& t)
{
    if (t.code == TURN_GOAL || t.code == TURN_WAYPOINT)
        return kGoalStages;
    return t.highway ? kHighwayStages : kCityStages;
}

// The speed-camera alert code: fixed cameras 200..214 by the limit in steps of 10 km/h from 30.
std::uint8_t CameraCode(int limit)
{
    return static_cast<std::uint8_t>(200 + std::clamp(limit / 10 - 3, 0, 14));
}

}  // namespace

// Opens the guidance data: cameras and lights (Korea.ggi), signboards (Korea.gsb), phrases
// (Korea.gtg) and areas (Korea.gea); the road map and link shapes (Korea.gma, Korea.grl) and the
// highway facilities (Korea.ghw) beside them. The map-data engine must be given.
DWORD RouteGuideEngine::Open(const char16_t* ggi, const char16_t* gsb, const char16_t* gtg, const char16_t* gea,
                             DWORD reserved1, DWORD mode, DWORD gpsDataType, ModuleIfPair* mapData,
                             ModuleIfPair* search, DWORD userPointDb, ModuleIfPair* highwayData,
                             ModuleIfPair* routeManager, ModuleIfPair* tpeg, DWORD reserved2)
{
    std::lock_guard lock(m_lock);
    if (!mapData || !mapData->pIf || !ggi)
        return 0;
    DemoFile files[4];
    if (EngineLoad(files[0], ggi, "GGI1") != DEMO_OK || EngineLoad(files[1], gsb, "GSB1") != DEMO_OK ||
        EngineLoad(files[2], gtg, "GTG1") != DEMO_OK || EngineLoad(files[3], gea, "GEA1") != DEMO_OK)
        return 0;
    std::u16string folder = ggi;
    folder = folder.substr(0, folder.find_last_of(u'\\') + 1);
    DemoFile map, shapes, highway;
    if (EngineLoad(map, (folder + u"Korea.gma").c_str(), "GMA1") != DEMO_OK ||
        EngineLoad(shapes, (folder + u"Korea.grl").c_str(), "GRL1") != DEMO_OK ||
        EngineLoad(highway, (folder + u"Korea.ghw").c_str(), "GHW1") != DEMO_OK)
        return 0;
    m_map.cameras = DemoTable<DemoFeature>(files[0], "CAM_");
    m_map.signs = DemoTable<DemoSign>(files[1], "SIGN");
    m_phrases = DemoTable<DemoPhrase>(files[2], "PHRS");
    m_areas = DemoTable<DemoAdmin>(files[3], "AREA");
    m_map.nodes = DemoTable<DemoNode>(map, "NODE");
    m_map.links = DemoTable<DemoLink>(map, "LINK");
    m_map.names = DemoTable<DemoName>(map, "NAME");
    m_map.shapes = DemoTable<DemoShape>(shapes, "SHAP");
    m_map.points = DemoTable<DemoNode>(shapes, "PNTS");
    m_map.facilities = DemoTable<DemoFacility>(highway, "FACI");
    DemoFile pictures;
    m_map.junctionPictures.clear();
    if (EngineLoad(pictures, (folder + u"Korea.gjp").c_str(), "GJP1") == DEMO_OK)
        m_map.junctionPictures = DemoTable<DemoJunctionPicture>(pictures, "JPIC");
    // The road-traffic messages received before: those on the route are the events ahead (tag 57).
    DemoFile received;
    if (EngineLoad(received, (folder + u"TPEG\\TPEG.BIN").c_str(), "TPG1") == DEMO_OK)
        m_incidents = DemoTable<DemoRtm>(received, "RTM_");
    // The traffic link ids of the roads (Trafficinfo.gtt), which the messages name their roads by.
    DemoFile traffic;
    m_trafficLinks.clear();
    if (EngineLoad(traffic, (folder + u"Trafficinfo.gtt").c_str(), "GTT1") == DEMO_OK)
        for (const DemoTrafficLink& t : DemoTable<DemoTrafficLink>(traffic, "TLNK"))
            m_trafficLinks[t.link] = t;
    for (const DemoLink& l : m_map.links)
        if (l.from >= m_map.nodes.size() || l.to >= m_map.nodes.size())
            return 0;
    m_dwDataVersion = files[0].DataVersion();
    m_strGgiPath = ggi;
    m_strTpegFolder = folder + u"tpeg";
    m_map.userCameras = ReadUserCameras(search ? static_cast<ISearch*>(search->pIf) : nullptr, userPointDb,
                                        static_cast<IMapData*>(mapData->pIf));
    m_bOpen = true;
    return 1;
}

void RouteGuideEngine::Close()
{
    std::lock_guard lock(m_lock);
    m_bOpen = false;
    m_prepared.clear();
    m_nGuided = 0;
}

// Year - 2000, month, and the number of cameras (capped at 255).
int RouteGuideEngine::GetDataVersion(BYTE version[3])
{
    std::lock_guard lock(m_lock);
    const DWORD v = m_dwDataVersion;
    version[0] = static_cast<BYTE>(v / 10000 >= 2000 ? v / 10000 - 2000 : 0);
    version[1] = static_cast<BYTE>(v / 100 % 100);
    std::size_t cameras = 0;
    for (const DemoFeature& f : m_map.cameras)
        cameras += f.kind == FEATURE_CAMERA;
    version[2] = static_cast<BYTE>(cameras > 255 ? 255 : cameras);
    return 0; // the demo's camera data count their updates
}

void RouteGuideEngine::SetGuideOption(int id, int value)
{
    std::lock_guard lock(m_lock);
    m_options[id] = value;
}

int RouteGuideEngine::Option(int id, int fallback) const
{
    const auto it = m_options.find(id);
    return it == m_options.end() ? fallback : it->second;
}

// Options 47 near, 46 middle, 45 far and 68 far on the highway, in metres.
double RouteGuideEngine::CameraAlertDistance(bool highway) const
{
    const int far = highway && Option(68, 0) > 0 ? 68 : 45;
    const int given[3] = {Option(47, -1), Option(46, -1), Option(far, -1)};
    if (given[0] < 0 && given[1] < 0 && given[2] < 0)
        return kCameraVoice;
    return std::max({given[0], given[1], given[2], 0});
}

// A planned route: the route manager's link list (the demo link index is the key's second word),
// the start and goal points (their first eight bytes: the mark position). Returns the handle that
// BeginPrepare later guides, -1 when the route cannot be followed on the map.
int RouteGuideEngine::PrepareRouteEx(const void* startPoint, const void* goalPoint, const void*, const void* links,
                                     DWORD linkCount, DWORD hold, const DWORD*, DWORD)
{
    std::lock_guard lock(m_lock);
    if (!m_bOpen || !links || linkCount == 0 || !startPoint || !goalPoint)
        return -1;
    Prepared p;
    const auto* entries = static_cast<const RouteLinkEntry*>(links);
    for (DWORD i = 0; i < linkCount; ++i) {
        if (entries[i].dwLength == 0)
            continue;
        std::uint32_t link;
        std::memcpy(&link, entries[i].key + 4, 4);
        p.links.push_back({link, entries[i].byDirection != 0});
        p.entries.push_back(i);
    }
    std::memcpy(&p.start, startPoint, sizeof p.start);
    std::memcpy(&p.goal, goalPoint, sizeof p.goal);
    p.learned = hold == kLearnedRouteHold;
    if (!p.plan.Build(m_map, p.links, p.start, p.goal, {}))
        return -1;
    const int handle = m_nNextHandle++;
    m_prepared[handle] = std::move(p);
    // The newest prepared route is the one its waypoints belong to.
    m_nLastPrepared = handle;
    return handle;
}

void RouteGuideEngine::PrepareWaypoints(LONG lon, LONG lat, const void*, const char16_t* name)
{
    std::lock_guard lock(m_lock);
    auto it = m_prepared.find(m_nLastPrepared);
    if (it == m_prepared.end())
        return;
    Prepared& p = it->second;
    p.waypoints.push_back({lon, lat});
    p.waypointNames.push_back(name ? name : u"");
    p.plan.Build(m_map, p.links, p.start, p.goal, p.waypoints, p.learned);
}

// Guidance starts on a prepared route.
void RouteGuideEngine::BeginPrepare(int handle)
{
    std::lock_guard lock(m_lock);
    if (!m_prepared.count(handle))
        return;
    m_nGuided = handle;
    ResetProgress();
}

// As StopGuidance: the prompts made where guidance began stay made. The navigator resets the route
// right after it began guidance on it, and a guidance step may come in between.
void RouteGuideEngine::ResetRoute()
{
    StopGuidance(0);
}

void RouteGuideEngine::ClearRoute()
{
    std::lock_guard lock(m_lock);
    m_prepared.clear();
    m_nGuided = 0;
    ResetProgress();
}

// The route POI of interest: its position from the search record handed over (lon at byte 72, lat
// at 76); none after a null record. Logged "{Rg} SetRoutePois <lon> <lat>" or "... none".
void RouteGuideEngine::SetRoutePois(const void* options)
{
    std::lock_guard lock(m_lock);
    m_bRoutePoi = options != nullptr;
    if (!options) {
        DebugLog(u"{Rg} SetRoutePois none\n");
        return;
    }
    const auto* record = static_cast<const std::uint8_t*>(options);
    std::memcpy(&m_routePoi.lon, record + 72, 4);
    std::memcpy(&m_routePoi.lat, record + 76, 4);
    DebugLog(u"{Rg} SetRoutePois %d %d\n", static_cast<int>(m_routePoi.lon), static_cast<int>(m_routePoi.lat));
}

// 61 the route POI of interest: the metres to it along the route, -1 once it is passed.
void RouteGuideEngine::WriteRoutePoi(RgDataWriter& w, const GuidePlan& plan, double along) const
{
    if (!m_bRoutePoi)
        return;
    double off = 0;
    const double at = plan.Project(m_routePoi, along, &off);
    const std::uint32_t metres = at > along ? static_cast<std::uint32_t>(at - along) : 0xFFFFFFFFu;
    w.Item(61, RgDataWriter::Value().U8(1).U32(metres).I32(m_routePoi.lon).I32(m_routePoi.lat));
}

// Guidance starts again from the start of the route. When it stops where it began (the car has
// not moved along the route, as when a simulated drive starts where the car stands), what was
// announced there is not announced again at the same place: the prompts made are kept.
void RouteGuideEngine::StopGuidance(int)
{
    std::lock_guard lock(m_lock);
    const bool moved = m_progress > kStandingStill;
    std::vector<std::uint8_t> done = std::move(m_done);
    std::vector<bool> cameraDone = std::move(m_cameraDone);
    ResetProgress();
    if (!moved && done.size() == m_done.size() && cameraDone.size() == m_cameraDone.size()) {
        m_done = std::move(done);
        m_cameraDone = std::move(cameraDone);
    }
}

void RouteGuideEngine::ResetProgress()
{
    m_progress = 0;
    m_nOffCount = 0;
    m_backMetres = 0;
    m_nMaxKmh = 0;
    auto it = m_prepared.find(m_nGuided);
    m_done.assign(it == m_prepared.end() ? 0 : it->second.plan.Turns().size(), 0);
    m_cameraDone.assign(it == m_prepared.end() ? 0 : it->second.plan.Cameras().size(), false);
}

// 0 while the waypoint lies ahead, 1 once it is passed.
int RouteGuideEngine::IsGuiding(int waypoint)
{
    std::lock_guard lock(m_lock);
    auto it = m_prepared.find(m_nGuided);
    if (it == m_prepared.end() || waypoint < 0 ||
        static_cast<std::size_t>(waypoint) >= it->second.plan.WaypointsAt().size())
        return 1;
    return it->second.plan.WaypointsAt()[waypoint] > m_progress + kArrival ? 0 : 1;
}

DWORD RouteGuideEngine::GetRouteDistance()
{
    std::lock_guard lock(m_lock);
    auto it = m_prepared.find(m_nLastPrepared);
    return it == m_prepared.end() ? 0 : static_cast<DWORD>(std::lround(it->second.plan.Length()));
}

// Minutes.
DWORD RouteGuideEngine::GetRouteTime()
{
    std::lock_guard lock(m_lock);
    auto it = m_prepared.find(m_nLastPrepared);
    return it == m_prepared.end() ? 0 : static_cast<DWORD>(std::ceil(it->second.plan.Seconds() / 60.0));
}

// Words: metres to the next waypoint (or the goal), the next turn code, metres to it, metres and
// minutes to the goal.
int RouteGuideEngine::GetNextTurn(NextTurnRecord* record)
{
    std::lock_guard lock(m_lock);
    if (!record)
        return 0;
    *record = NextTurnRecord{};
    auto it = m_prepared.find(m_nGuided);
    if (it == m_prepared.end())
        return 0;
    const GuidePlan& plan = it->second.plan;
    const double target = plan.NextStopAfter(m_progress + kArrival);
    record->dwWord[0] = static_cast<DWORD>(std::max(0.0, target - m_progress));
    record->dwWord[1] = TURN_NONE;
    for (const PlanTurn& t : plan.Turns())
        if (t.at > m_progress + 1) {
            record->dwWord[1] = t.code;
            record->dwWord[2] = static_cast<DWORD>(t.at - m_progress);
            break;
        }
    record->dwWord[3] = static_cast<DWORD>(std::max(0.0, plan.Length() - m_progress));
    record->dwWord[4] = static_cast<DWORD>(std::ceil((plan.Seconds() - plan.SecondsAt(m_progress)) / 60.0));
    return 1;
}

// The traffic link id of a route link in the way it is driven (0: the road has none).
std::uint32_t RouteGuideEngine::TrafficLinkOf(const PlanLink* link) const
{
    if (!link)
        return 0;
    const auto it = m_trafficLinks.find(link->link);
    if (it == m_trafficLinks.end())
        return 0;
    return link->forward || it->second.backward == 0 ? it->second.forward : it->second.backward;
}

int RouteGuideEngine::AreaOf(const LonLat& pos) const
{
    for (std::size_t i = 0; i < m_areas.size(); ++i) {
        const DemoAdmin& a = m_areas[i];
        if (pos.lon >= a.left && pos.lon < a.right && pos.lat >= a.bottom && pos.lat < a.top)
            return static_cast<int>(i);
    }
    return -1;
}

// The spoken text of a manoeuvre at one of its stages (0 far, 1 near, 2 at the turn).
std::u16string RouteGuideEngine::TurnPhrase(const PlanTurn& t, int stage, double distance,
                                            const PlanTurn* following) const
{
    const std::u16string word = TurnWord(t.code);
    std::u16string text;
    if (t.code == TURN_GOAL)
        return Distance(distance) + u" 앞에 목적지가 있습니다";
    if (t.code == TURN_WAYPOINT)
        return stage < 2 ? Distance(distance) + u" 앞에 경유지가 있습니다" : u"경유지에 도착했습니다";
    if (stage < 2)
        text = Distance(distance) + u" 앞에서 " + word + u"입니다";
    else
        text = word + u"입니다";
    if (stage > 0 && following && following->at - t.at < 150 && following->code != TURN_GOAL)
        text += u". 이어서 " + std::u16string(TurnWord(following->code)) + u"입니다";
    return text;
}

// One guidance step: where the car is on the guided route, the next manoeuvre and the one after
// it, lanes before a turn, highway facilities ahead, the next speed camera, what is left to the
// goal, and the voice items whose distance was reached (each once).
int RouteGuideEngine::ComputeGuidance(NaviPosRecord* current, NaviPosRecord*, int, BYTE* rgData, WORD* pictureA,
                                      WORD* pictureB)
{
    std::lock_guard lock(m_lock);
    if (!rgData || !current)
        return 0;
    if (pictureA)
        *pictureA = 65535;
    if (pictureB)
        *pictureB = 65535;
    RgDataWriter w(rgData, kRgDataSize);
    using V = RgDataWriter::Value;
    const LonLat car{current->lon, current->lat};

    // The area the car is in; its change is an event of this step.
    const int area = AreaOf(car);
    const bool areaChanged = area >= 0 && m_nLastArea >= 0 && area != m_nLastArea;
    if (area >= 0)
        m_nLastArea = area;

    auto it = m_prepared.find(m_nGuided);
    if (!m_bOpen || it == m_prepared.end() || it->second.plan.Empty()) {
        w.Item(1, V().U8(KIND_DRIVING));
        w.Item(3, V().I32(car.lon).I32(car.lat).Zero(19));
        if (areaChanged)
            w.Item(7, V().U8(static_cast<std::uint32_t>(area + 1)));
        w.Item(36, V().U8(TURN_NONE).U8(TURN_NONE).Zero(22));
        return 1;
    }
    const GuidePlan& plan = it->second.plan;
    double off = 0;
    const double projected = plan.Project(car, m_progress, &off);
    const bool far = off > kOffRoute;
    const double along = far ? m_progress : projected;
    // Driving back along the route against its way.
    const double routeWay = plan.BearingAt(along);
    double turned = std::fabs(std::fmod(current->heading / 10.0 - routeWay, 360.0));
    turned = turned > 180 ? 360 - turned : turned;
    const bool against = current->speed >= kMovingKmh && turned > kAgainst;
    if (!against)
        m_backMetres = 0;
    else if (!far && along < m_progress)
        m_backMetres += m_progress - along;
    const bool wrongWay = m_backMetres > kWrongWay;
    m_progress = along;
    m_nOffCount = far || wrongWay ? m_nOffCount + 1 : 0;
    // A speed no car drives (a receiver's 9999 knots) is no speed of the trip.
    if (current->speed <= kCarTopSpeed)
        m_nMaxKmh = std::max(m_nMaxKmh, current->speed / 10);
    const double remaining = std::max(0.0, plan.Length() - along);

    // The next manoeuvre and the one after it.
    const std::vector<PlanTurn>& turns = plan.Turns();
    std::size_t next = turns.size() - 1; // the goal
    for (std::size_t i = 0; i < turns.size(); ++i)
        if (turns[i].at > along + 1) {
            next = i;
            break;
        }
    // Stages the car has driven back out of are open again.
    for (std::size_t i = next; i < turns.size() && i < m_done.size(); ++i) {
        const Stages st = StagesOf(turns[i]);
        const double to = turns[i].at - along, stageAt[3] = {st.far, st.near, st.at};
        for (int s = 0; s < 3; ++s)
            if (to > stageAt[s] + kAnnounceAgain)
                m_done[i] &= static_cast<std::uint8_t>(~(1u << s));
    }
    const PlanTurn& turn = turns[next];
    const PlanTurn* following = next + 1 < turns.size() ? &turns[next + 1] : nullptr;
    const double toTurn = std::max(0.0, turn.at - along);
    const PlanLink* link = plan.LinkAt(along);
    const DemoLink* road = link ? &m_map.links[link->link] : nullptr;
    const bool onHighway = road && road->roadClass == ROAD_HIGHWAY && road->facility != FACILITY_INTERCHANGE;

    // Highway facilities ahead (while on the highway or heading for it).
    std::vector<const PlanFacility*> ahead;
    bool highwayAhead = onHighway;
    for (const PlanTurn& t : turns)
        if (t.at > along && t.code == TURN_HIGHWAY_ENTRY && t.at - along < kHighwayStages.far)
            highwayAhead = true;
    if (highwayAhead)
        for (const PlanFacility& f : plan.Facilities())
            if (f.at > along && ahead.size() < 16)
                ahead.push_back(&f);

    int kind = KIND_DRIVING;
    if (m_nOffCount > 3)
        kind = KIND_NOT_ON_ROUTE;
    else if (m_nOffCount == 3)
        kind = KIND_OFF_ROUTE;
    else if (remaining <= kArrival && !far)
        kind = KIND_ARRIVED;
    else if (toTurn <= (turn.highway ? kTurnModeHighway : kTurnModeCity))
        kind = KIND_TURN;
    else if (onHighway && !ahead.empty())
        kind = KIND_HIGHWAY;

    // 1 kind; 3 car position, the traffic link id of the road driven on, mark values, highway-mode flag.
    w.Item(1, V().U8(static_cast<std::uint32_t>(kind)));
    w.Item(3, V().I32(car.lon).I32(car.lat).U32(TrafficLinkOf(link))
                  .U32(0).U32(0).U8(0).U8(onHighway ? 1 : 0).U8(0).U16(0).U8(0).U8(0));
    // 4 metres to the next guidance point and to the goal; 6 progress in percent.
    w.Item(4, V().U32(static_cast<std::uint32_t>(toTurn)).U32(static_cast<std::uint32_t>(remaining)));
    const int percent = plan.Length() > 0 ? static_cast<int>(along * 100 / plan.Length()) : 100;
    w.Item(6, V().U8(static_cast<std::uint32_t>(std::clamp(percent, 1, 100))));
    if (areaChanged)
        w.Item(7, V().U8(static_cast<std::uint32_t>(area + 1)));
    WriteRoutePoi(w, plan, along);

    // 23 lanes before a turn on a road of several lanes.
    const bool sideTurn = turn.code >= TURN_SLIGHT_RIGHT && turn.code <= TURN_SLIGHT_LEFT;
    if (sideTurn && toTurn <= kLaneAhead && turn.lanes >= 2) {
        const int lanes = std::min(turn.lanes, 12);
        const bool right = turn.code <= TURN_SHARP_RIGHT;
        const int use = turn.code == TURN_UTURN ? 0 : right ? lanes - 1 : 0; // the lane the route uses
        V lane;
        lane.I32(turn.pos.lon).I32(turn.pos.lat).U16(0).U32(static_cast<std::uint32_t>(toTurn))
            .U32(static_cast<std::uint32_t>(lanes) << 8);
        // Lane directions (0 straight, 3 right, 9 left): the turning lane points the way of the
        // turn, the others straight on.
        for (int i = 0; i < 12; ++i)
            lane.U8(i == use && turn.code != TURN_UTURN ? (right ? 3u : 9u) : 0u);
        std::uint32_t others = 0; // the lanes the route does not use
        for (int i = 0; i < lanes; ++i)
            if (i != use)
                others |= 1u << (11 - i);
        lane.U16(0).U16(0);                              // secondary arrows
        lane.U16(1u << (11 - use)).U16(1);               // primary: the lane the route uses
        lane.U16(0).U16(0);                              // marker entry
        // One further entry, the other lanes' arrows (drawn beside the primary one), and marker
        // code 1: the marker under the lane to use.
        lane.U8(1).U8(1).U16(others).U16(1);
        w.Item(23, lane);
    }

    // 32 metres to the turn; 34 its name; 35 direction names; 36 turn codes and positions.
    w.Item(32, V().U32(static_cast<std::uint32_t>(toTurn)));
    w.Item(34, V().PrefixedText(turn.name, 48));
    {
        V dirs;
        dirs.PrefixedText(turn.direction, 48);
        dirs.PrefixedText(following ? following->name : std::u16string(), 48);
        w.Item(35, dirs);
    }
    w.Item(36, V().U8(turn.code).U8(following ? following->code : std::uint8_t{TURN_NONE}).I32(turn.pos.lon).I32(turn.pos.lat)
                   .U16(0).I32(following ? following->pos.lon : 0).I32(following ? following->pos.lat : 0)
                   .U32(following ? static_cast<std::uint32_t>(following->at - along) : 0));

    // 39 and 54: the junction model of a city turn in turn mode (the route links around it, the
    // approach heading, the car's heading, the links taken and left); 31 its real picture.
    const bool cityTurn = turn.code >= TURN_SLIGHT_RIGHT && turn.code <= TURN_SLIGHT_LEFT && !turn.highway;
    const std::vector<std::uint32_t>& entryOf = it->second.entries;
    if (kind == KIND_TURN && cityTurn && turn.link > 0 && turn.link < entryOf.size() && entryOf[turn.link - 1] > 0) {
        const std::uint32_t back = entryOf[turn.link - 1], forward = entryOf[turn.link];
        // The approach heading is the opposite of the way the arriving road leaves the junction.
        const int approach = (UtilGetBearing(&turn.pos, &turn.before) + 1800) % 3600;
        const int heading = ((current->heading % 3600) + 3600) % 3600;
        w.Item(39, V().U32(back).U32(forward).U16(static_cast<std::uint32_t>(approach / 10))
                       .U16(static_cast<std::uint32_t>(heading / 10)));
        const PlanLink& out = plan.Links()[turn.link];
        const PlanLink& in = plan.Links()[turn.link - 1];
        w.Item(54, V().U32(0).U32(out.link).U32(0).U8(out.forward ? 1 : 0).U32(0).U32(in.link).U32(0));
        const auto opt = m_options.find(2);
        const bool picturesOn = opt == m_options.end() || opt->second != 0;
        for (const DemoJunctionPicture& j : m_map.junctionPictures)
            if (picturesOn && j.lon == turn.pos.lon && j.lat == turn.pos.lat)
                w.Item(31, V().U32(j.day).U32(j.night).U32(j.arrow).Zero(9).U8(j.kind));
    }

    // 37 highway items ahead, 51 their count and the next one.
    if (!ahead.empty()) {
        V items;
        items.U8(static_cast<std::uint32_t>(ahead.size()));
        for (const PlanFacility* f : ahead)
            items.U16(f->facility.id).U32(static_cast<std::uint32_t>(f->at - along)).U8(f->facility.kind).Zero(3);
        w.Item(37, items);
    }
    // 51: the route's facilities (GetHighwayItem lists them) and the index of the next one.
    if (highwayAhead || onHighway) {
        const std::size_t total = std::min<std::size_t>(plan.Facilities().size(), 255);
        std::size_t next = 0;
        while (next < total && plan.Facilities()[next].at <= along)
            ++next;
        if (total > 0)
            w.Item(51, V().U8(static_cast<std::uint32_t>(total)).U8(static_cast<std::uint32_t>(next)).U8(0));
    }

    // 38 the next speed camera on the route, unless the fixed cameras were switched off (option 22).
    std::size_t camera = plan.Cameras().size();
    const auto fixedCameras = m_options.find(22);
    const bool camerasOn = fixedCameras == m_options.end() || fixedCameras->second != 0;
    for (std::size_t i = 0; camerasOn && i < plan.Cameras().size(); ++i)
        if (plan.Cameras()[i].at > along && plan.Cameras()[i].at - along <= kCameraAhead) {
            camera = i;
            break;
        }
    // A section enforcement ahead (within 1 km of its start) or driven through takes the place
    // of the camera: code 165 + the limit's step, metres to its start (inside: to its end), the
    // limit, the seconds the rest of it takes at the limit, and its end as the first section point.
    const PlanSection* section = nullptr;
    for (const PlanSection& s : plan.Sections())
        if (along < s.end && s.start - along <= kCameraAhead) {
            section = &s;
            break;
        }
    if (section) {
        const bool inside = along >= section->start;
        const double to = inside ? section->end - along : section->start - along;
        const double rest = section->end - std::max(along, section->start);
        const int limit = std::max(section->limit, 10);
        const LonLat& pos = inside ? section->endPos : section->startPos;
        V item;
        item.U8(static_cast<std::uint32_t>(CameraCode(limit) - 35)).U8(0).U16(static_cast<std::uint32_t>(to))
            .I32(pos.lon).I32(pos.lat).U32(static_cast<std::uint32_t>(limit)).U8(0)
            .U16(static_cast<std::uint32_t>(std::lround(rest * 3.6 / limit))).U16(0)
            .I32(section->endPos.lon).I32(section->endPos.lat).Zero(72);
        w.Item(38, item);
    } else if (camera < plan.Cameras().size()) {
        const PlanCamera& c = plan.Cameras()[camera];
        w.Item(38, V().U8(CameraCode(c.camera.speed)).U8(0).U16(static_cast<std::uint32_t>(c.at - along))
                       .I32(c.camera.lon).I32(c.camera.lat).U32(c.camera.speed).U8(0).U16(0).U16(0));
    }

    // 57 the road-traffic message on the route ahead: kind, metres (0 from it until the car is past
    // its link), position and the traffic link id of its road.
    for (const DemoRtm& r : m_incidents) {
        double away = 0;
        const double at = plan.Project({r.lon, r.lat}, along, &away);
        const PlanLink* on = plan.LinkAt(at);
        const double done = on ? std::max(at, on->start + on->length) : at;
        if (away > kIncidentOnRoute || along > done + kIncidentPast)
            continue;
        const double ahead = std::max(0.0, at - along);
        w.Item(57, V().U8(r.kind).U32(static_cast<std::uint32_t>(ahead)).I32(r.lon).I32(r.lat).U32(TrafficLinkOf(on)));
        // 52 the traffic summary of the route (picture 1) while the car nears the message.
        if (ahead > 0 && ahead <= kSummaryAhead)
            w.Item(52, V().U16(kRouteSummaryPicture));
        break;
    }

    // 50 guidance points: total, the next one, progress.
    w.Item(50, V().U16(static_cast<std::uint32_t>(turns.size())).U16(static_cast<std::uint32_t>(next))
                   .U8(static_cast<std::uint32_t>(std::clamp(percent, 0, 100))));
    // 55 minutes and metres left, the road driven on.
    const double seconds = plan.Seconds() - plan.SecondsAt(along);
    w.Item(55, V().U16(static_cast<std::uint32_t>(std::ceil(std::max(0.0, seconds) / 60.0)))
                   .U32(static_cast<std::uint32_t>(remaining)).U16(0)
                   .PrefixedText(link ? m_map.RoadName(link->link) : std::u16string(), 48));

    // Voice: the deepest stage of the next manoeuvre reached and not yet announced; the arrival.
    std::u16string phrase;
    const bool guided = kind != KIND_OFF_ROUTE && kind != KIND_NOT_ON_ROUTE && !far && !wrongWay;
    // A waypoint is reached once the car has passed it (its next manoeuvre is beyond it): said on
    // the first step past it, unless the car is long past it.
    for (std::size_t i = 0; guided && kind != KIND_ARRIVED && i < next && i < m_done.size(); ++i)
        if (turns[i].code == TURN_WAYPOINT && !(m_done[i] & 4)) {
            if (phrase.empty() && along - turns[i].at <= kWaypointReached)
                phrase = TurnPhrase(turns[i], 2, 0, nullptr);
            m_done[i] = 7;
        }
    if (kind == KIND_ARRIVED) {
        std::uint8_t& done = m_done[turns.size() - 1];
        if (!(done & 4))
            phrase = u"목적지에 도착했습니다. 경로 안내를 종료합니다";
        done = 7;
    } else if (guided && phrase.empty()) {
        const Stages st = StagesOf(turn);
        const int stage = toTurn <= st.at ? 2 : toTurn <= st.near ? 1 : toTurn <= st.far ? 0 : -1;
        std::uint8_t& done = m_done[next];
        if (stage >= 0 && !(done & (1 << stage))) {
            // At the goal the arrival's phrase takes the place of the last stage, which stays
            // open for it: a fix that reaches the goal's last stage before the arrival must not
            // silence the arrival.
            const bool goalAt = turn.code == TURN_GOAL && stage == 2;
            if (!goalAt)
                phrase = TurnPhrase(turn, stage, toTurn, following);
            done |= static_cast<std::uint8_t>(goalAt ? 3 : (2 << stage) - 1);
            // Lanes with the near notice of a turn, unless the lane prompt is off (option 34).
            if (stage == 1 && sideTurn && turn.lanes >= 2 && turn.code != TURN_UTURN && Option(34, 1) != 0) {
                const int laneNo = turn.code <= TURN_SHARP_RIGHT ? std::min(turn.lanes, 12) : 1;
                w.Item(53, V().Text(Utf8ToUtf16(std::to_string(laneNo)) + u"차로를 이용하세요", 60));
            }
        }
    }
    if (!phrase.empty())
        w.Item(30, V().Text(phrase, 127));
    // 56 the speed camera announced once, at the farthest alert distance in use (none with every
    // distance off).
    const double alertAt = CameraAlertDistance(onHighway);
    if (camera < plan.Cameras().size() && !m_cameraDone[camera] && alertAt > 0 &&
        plan.Cameras()[camera].at - along <= alertAt) {
        m_cameraDone[camera] = true;
        const int limit = plan.Cameras()[camera].camera.speed;
        w.Item(56, V().Text(u"전방에 과속 단속 카메라가 있습니다. 제한 속도는 " + Utf8ToUtf16(std::to_string(limit)) +
                               u"킬로미터입니다",
                           127));
    }
    return 1;
}
