// What the map screen and the guidance display read of the guidance stand-in. Every record is
// filled whole (zeroed first); lists the demo data do not have (turn-list rows, highway items,
// voice items) are empty.
#include "RouteGuideEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kArrival = 30.0; // metres within which a waypoint counts as reached

} // namespace

// The waypoints' distances along the guided route (or the route prepared last), metres, into the
// first five words.
void RouteGuideEngine::SetActiveRoute(BYTE* record)
{
    if (!record)
        return;
    std::lock_guard lock(m_lock);
    DWORD words[5] = {};
    auto it = m_prepared.find(m_nGuided ? m_nGuided : m_nLastPrepared);
    if (it != m_prepared.end()) {
        const auto& at = it->second.plan.WaypointsAt();
        for (std::size_t i = 0; i < at.size() && i < 5; ++i)
            words[i] = static_cast<DWORD>(std::max(0.0, at[i]));
    }
    std::memcpy(record, words, sizeof words);
}

int RouteGuideEngine::GetGuideOption(int id)
{
    std::lock_guard lock(m_lock);
    const auto it = m_options.find(id);
    return it == m_options.end() ? 0 : it->second;
}

// Minutes from the vehicle to the next waypoint ahead, or to the goal.
int RouteGuideEngine::GetRemaining(RemainingRecord* record)
{
    if (!record)
        return 0;
    std::lock_guard lock(m_lock);
    *record = RemainingRecord{};
    auto it = m_prepared.find(m_nGuided);
    if (it == m_prepared.end())
        return 0;
    const GuidePlan& plan = it->second.plan;
    double target = plan.Length();
    for (double w : plan.WaypointsAt())
        if (w > m_progress + kArrival) {
            target = w;
            break;
        }
    record->dwMinutes =
        static_cast<DWORD>(std::ceil(std::max(0.0, plan.SecondsAt(target) - plan.SecondsAt(m_progress)) / 60.0));
    return 1;
}

int RouteGuideEngine::GetTripStats(TripStatsRecord* record, BYTE* averageKmh, BYTE* maximumKmh, DWORD* metres, int)
{
    std::lock_guard lock(m_lock);
    if (record)
        *record = TripStatsRecord{};
    if (averageKmh)
        *averageKmh = 0;
    if (maximumKmh)
        *maximumKmh = 0;
    if (metres)
        *metres = 0;
    auto it = m_prepared.find(m_nGuided);
    if (it == m_prepared.end())
        return 0;
    const GuidePlan& plan = it->second.plan;
    if (record) {
        const auto& at = plan.WaypointsAt();
        record->dwPointCount = static_cast<DWORD>(2 + at.size());
        for (std::size_t i = 0; i < at.size() && i < 5; ++i)
            record->dwWaypointMetres[i] = static_cast<DWORD>(std::max(0.0, at[i]));
        record->dwMinutes = static_cast<DWORD>(plan.SecondsAt(m_progress) / 60.0);
    }
    if (metres)
        *metres = static_cast<DWORD>(std::max(0.0, m_progress));
    return 1;
}

int RouteGuideEngine::GetGuideVoice(BYTE* codes, BYTE* parameters)
{
    if (codes)
        std::memset(codes, 0, kGuideVoiceBufferSize);
    if (parameters)
        std::memset(parameters, 0, kGuideVoiceBufferSize);
    return 0;
}

int RouteGuideEngine::GetGuideVoiceEx(BYTE* codes, BYTE* parameters, int, int, int)
{
    return GetGuideVoice(codes, parameters);
}

int RouteGuideEngine::GetTbtList(TbtListRow* row, int)
{
    if (row)
        *row = TbtListRow{};
    return 0;
}

BYTE RouteGuideEngine::GetTbtItem(DWORD, DWORD, BYTE* roadClass)
{
    if (roadClass)
        *roadClass = 0;
    return 0;
}

// The facilities of the guided route in driving order, as the pane lists them: distances from the
// vehicle, minutes at 100 km/h, the last one the exit; toll gates charge 50 won a kilometre from the
// route start (at least 900 won); rest areas carry a fuel brand and a charging brand.
int RouteGuideEngine::GetHighwayItem(HighwayItem* item, BYTE index)
{
    if (!item)
        return 0;
    *item = HighwayItem{};
    item->wPicture = 0xFFFF;
    std::lock_guard lock(m_lock);
    auto it = m_prepared.find(m_nGuided);
    if (it == m_prepared.end())
        return 0;
    const std::vector<PlanFacility>& all = it->second.plan.Facilities();
    if (index >= all.size())
        return 0;
    const PlanFacility& f = all[index];
    std::memcpy(item->szName, f.facility.name, sizeof f.facility.name);
    const double ahead = std::max(0.0, f.at - m_progress);
    item->wDistance = static_cast<WORD>(std::min(65535.0, ahead / 100.0));
    item->dwMinutes = static_cast<DWORD>(std::ceil(ahead / (100000.0 / 60.0)));
    item->dwId = f.facility.id;
    item->bySpeed = 100;
    const bool last = index + 1u == all.size();
    switch (f.facility.kind) {
    case FACILITY_REST_AREA:
        item->byKind = 2;
        item->wFacility[0] = static_cast<WORD>(16513 + f.facility.id % 4);
        item->wFacility[1] = 17924;
        item->wPicture = static_cast<WORD>(f.facility.id % 4);
        break;
    case FACILITY_TOLLGATE:
        item->byKind = 3;
        item->dwToll = std::max<DWORD>(900, static_cast<DWORD>(f.at / 1000.0) * 50);
        break;
    default:
        item->byKind = last ? 4 : f.facility.kind == FACILITY_JUNCTION ? 7 : 1;
        break;
    }
    if (last && item->byKind == 1)
        item->byKind = 4;
    return 1;
}

int RouteGuideEngine::GetHighwayItemDetail(DWORD, HighwayItemDetail* detail)
{
    if (detail)
        *detail = HighwayItemDetail{};
    return 0;
}

namespace {
constexpr std::size_t kAvoidEntrySize = 20;
constexpr int kMaxAvoidEntries = 1000;
} // namespace

int RouteGuideEngine::GetAvoidCount(int, int)
{
    std::lock_guard lock(m_lock);
    return static_cast<int>(m_avoid.size() / kAvoidEntrySize);
}

void RouteGuideEngine::SetAvoid(const void* entries, int)
{
    std::lock_guard lock(m_lock);
    if (entries && !m_avoid.empty())
        std::memcpy(m_avoid.data(), entries, m_avoid.size());
}

void* RouteGuideEngine::AllocErLinks(int entries)
{
    std::lock_guard lock(m_lock);
    if (entries <= 0 || entries > kMaxAvoidEntries)
        return nullptr;
    m_avoid.assign(static_cast<std::size_t>(entries) * kAvoidEntrySize, 0);
    return m_avoid.data();
}
