// What the map screen and the guidance display read of the guidance stand-in. Every record is
// filled whole (zeroed first); the highway items the demo data do not have are empty.
#include "RouteGuideEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kReadersArrival = 30.0; // metres within which a waypoint counts as reached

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
    const double target = plan.NextStopAfter(m_progress + kReadersArrival);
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
    // The average over the driven part at the plan's speeds; the maximum is the highest speed the
    // positions reported, never below the average.
    const double seconds = plan.SecondsAt(m_progress);
    const int average = seconds > 0 ? static_cast<int>(std::lround(std::max(0.0, m_progress) / seconds * 3.6)) : 0;
    if (averageKmh)
        *averageKmh = static_cast<BYTE>(std::min(average, 255));
    if (maximumKmh)
        *maximumKmh = static_cast<BYTE>(std::min(std::max(m_nMaxKmh, average), 255));
    return 1;
}

namespace {

// The fare of the demo tollgate (서울요금소 on the highway), won.
constexpr DWORD kDemoTollFare = 1100;

void PutText(BYTE* at, std::size_t units, const std::u16string& text)
{
    for (std::size_t i = 0; i + 1 < units && i < text.size(); ++i) {
        at[2 * i] = static_cast<BYTE>(text[i] & 0xFF);
        at[2 * i + 1] = static_cast<BYTE>(text[i] >> 8);
    }
}

// A voice item: a byte-order mark, then the text as UTF-16LE; the count covers both and the end,
// so the item reads the same from its first byte and from its third.
int PutVoice(BYTE* codes, const std::u16string& text)
{
    if (!codes || text.empty())
        return 0;
    const std::size_t units = std::min<std::size_t>(text.size(), (kGuideVoiceBufferSize - 4) / 2);
    codes[0] = 0xFF;
    codes[1] = 0xFE;
    PutText(codes + 2, units + 1, text);
    return static_cast<int>(2 * units + 3);
}

} // namespace

const GuidePlan* RouteGuideEngine::Guided() const
{
    auto it = m_prepared.find(m_nGuided);
    return it == m_prepared.end() || it->second.plan.Empty() ? nullptr : &it->second.plan;
}

std::u16string RouteGuideEngine::PhraseNow(std::size_t index) const
{
    const GuidePlan* plan = Guided();
    if (!plan || index >= plan->Turns().size())
        return {};
    const std::vector<PlanTurn>& turns = plan->Turns();
    const PlanTurn& t = turns[index];
    const double distance = std::max(0.0, t.at - m_progress);
    const PlanTurn* following = index + 1 < turns.size() ? &turns[index + 1] : nullptr;
    const int stage = distance <= 50 ? 2 : distance <= 300 ? 1 : 0;
    return TurnPhrase(t, stage, distance, following);
}

// The phrase of the next manoeuvre as it would be announced from the car's place now.
int RouteGuideEngine::GetGuideVoice(BYTE* codes, BYTE* parameters)
{
    if (codes)
        std::memset(codes, 0, kGuideVoiceBufferSize);
    if (parameters)
        std::memset(parameters, 0, kGuideVoiceBufferSize);
    std::lock_guard lock(m_lock);
    const GuidePlan* plan = Guided();
    if (!plan)
        return 0;
    std::size_t next = plan->Turns().size() - 1;
    for (std::size_t i = 0; i < plan->Turns().size(); ++i)
        if (plan->Turns()[i].at > m_progress + 1) {
            next = i;
            break;
        }
    return PutVoice(codes, PhraseNow(next));
}

// The phrase of a turn-list item (the first of the two named).
int RouteGuideEngine::GetGuideVoiceEx(BYTE* codes, BYTE* parameters, int firstItem, int, int)
{
    if (codes)
        std::memset(codes, 0, kGuideVoiceBufferSize);
    if (parameters)
        std::memset(parameters, 0, kGuideVoiceBufferSize);
    std::lock_guard lock(m_lock);
    return firstItem < 0 ? 0 : PutVoice(codes, PhraseNow(static_cast<std::size_t>(firstItem)));
}

// Row index of the turn list: the index-th guidance point of the route (the goal last): its code,
// name, metres from the car, direction and the next road, the toll at a tollgate and the key of
// the route link it lies on (the demo link + 1, so that 0 stays "the start").
int RouteGuideEngine::GetTbtList(TbtListRow* row, int index)
{
    if (!row)
        return 0;
    *row = TbtListRow{};
    std::lock_guard lock(m_lock);
    const GuidePlan* plan = Guided();
    if (!plan || index < 0 || static_cast<std::size_t>(index) >= plan->Turns().size())
        return 0;
    const std::vector<PlanTurn>& turns = plan->Turns();
    const PlanTurn& t = turns[static_cast<std::size_t>(index)];
    BYTE* b = row->bytes;
    b[0] = t.code;
    PutText(b + 2, 21, t.name);
    const DWORD metres = static_cast<DWORD>(std::max(0.0, t.at - m_progress));
    std::memcpy(b + 44, &metres, 4);
    PutText(b + 50, 20, t.direction);
    if (static_cast<std::size_t>(index) + 1 < turns.size() && turns[static_cast<std::size_t>(index) + 1].code != TURN_GOAL)
        PutText(b + 90, 21, turns[static_cast<std::size_t>(index) + 1].name);
    const DWORD toll = t.code == TURN_TOLLGATE ? kDemoTollFare : 0;
    std::memcpy(b + 132, &toll, 4);
    const PlanLink* link = plan->LinkAt(std::max(0.0, t.at - 1));
    const DWORD key = link ? link->link + 1 : 0;
    std::memcpy(b + 144, &key, 4);
    return 1;
}

// The speed of the stretch ending on a route link (its key: demo link + 1), km/h, from the demo
// traffic: the link's limit, slowed on every second national road and every third city road.
BYTE RouteGuideEngine::GetTbtItem(DWORD, DWORD item, BYTE* roadClass)
{
    if (roadClass)
        *roadClass = 0;
    std::lock_guard lock(m_lock);
    if (item == 0 || item == 0xFFFFFFFFu || item > m_map.links.size())
        return 0;
    const DemoLink& l = m_map.links[item - 1];
    if (roadClass)
        *roadClass = l.roadClass;
    const unsigned slow = l.roadClass == ROAD_NATIONAL ? (item % 2 ? 3 : 1) : (item % 3 == 0 ? 2 : 1);
    return static_cast<BYTE>(l.speedLimit / slow);
}

// The toll of the route ahead: the demo tollgate's fare while it lies ahead, else none.
DWORD RouteGuideEngine::GetTollInfo()
{
    std::lock_guard lock(m_lock);
    const GuidePlan* plan = Guided();
    if (!plan)
        return 0;
    for (const PlanTurn& t : plan->Turns())
        if (t.code == TURN_TOLLGATE && t.at > m_progress)
            return kDemoTollFare;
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

// The detail record of a facility of the guided route, by its id: its position, its name with
// itself as the one entry of the first list, the name of its road with the two ends of its link as
// the second list. Byte positions as the pane reads them (160 bytes).
int RouteGuideEngine::GetHighwayItemDetail(DWORD id, HighwayItemDetail* detail)
{
    if (!detail)
        return 0;
    *detail = HighwayItemDetail{};
    std::lock_guard lock(m_lock);
    auto it = m_prepared.find(m_nGuided);
    if (it == m_prepared.end())
        return 0;
    const DemoFacility* f = nullptr;
    for (const PlanFacility& p : it->second.plan.Facilities())
        if (p.facility.id == id)
            f = &p.facility;
    if (!f)
        return 0;
    BYTE* b = detail->bytes;
    const auto put = [b](std::size_t at, std::uint32_t v) { std::memcpy(b + at, &v, 4); };
    const auto name = [b](std::size_t at, const char16_t* text, std::size_t units) {
        std::size_t n = 0;
        while (n < units && n < 19 && text[n])
            ++n;
        std::memcpy(b + at, text, n * sizeof(char16_t));
    };
    put(0, static_cast<std::uint32_t>(f->lon));
    put(4, static_cast<std::uint32_t>(f->lat));
    name(8, f->name, std::size(f->name));
    put(48, static_cast<std::uint32_t>(f->lon));
    put(64, static_cast<std::uint32_t>(f->lat));
    b[80] = 1;
    if (f->link < m_map.links.size()) {
        const std::u16string road = m_map.RoadName(f->link);
        name(82, road.c_str(), road.size());
        const DemoLink& l = m_map.links[f->link];
        BYTE ends = 0;
        for (std::uint32_t node : {l.from, l.to})
            if (node < m_map.nodes.size()) {
                put(124 + 4 * ends, static_cast<std::uint32_t>(m_map.nodes[node].lon));
                put(140 + 4 * ends, static_cast<std::uint32_t>(m_map.nodes[node].lat));
                ++ends;
            }
        b[156] = ends;
    }
    return 1;
}

namespace {
constexpr std::size_t kAvoidEntrySize = 20;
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
    // The room asked for the links BuildAvoidSections found holds them.
    if (m_built.size() == static_cast<std::size_t>(entries))
        std::memcpy(m_avoid.data(), m_built.data(), m_avoid.size());
    m_built.clear();
    return m_avoid.data();
}
