// The guidance step of the navigation thread (RGExec) and the operations around it: for one
// handled position the route-guidance engine describes the guidance state, which is published as
// the next snapshot; changes of that state become commands for the main window (panes, highway
// mode, guidance picture, lanes, traffic summary, on-route traffic, re-route), the map cursor
// follows the next waypoint, area changes are broadcast, the voice items of the snapshot are
// played and three records go to programs that asked for them.
//
// The guidance state is written by the step on the navigation thread and reset by preparation
// (UI or route-search thread) and ResetGuidance (UI thread); all three hold m_csGuide, so a reset
// never interleaves with a step. The step only posts to the main window and pushes records
// through a sender thread, so holding the lock never waits for the UI thread.
#include "nav/NavMessages.h"
#include "base/ByteOrder.h"
#include "base/DebugLog.h"
#include "base/Profile.h"
#include "modules/CModules.h"
#include "nav/CNavi.h"
#include "nav/GuideRoute.h"
#include "nav/INavHost.h"
#include "nav/IRouteHost.h"
#include "modules/RouteRecords.h"

#include <cstring>

namespace {

// The re-route request of WM_USER_ROUTE_SEARCH (the selected route's own options).
constexpr WPARAM kRouteReqReroute = 23;
// The other requests that plan the same trip again (the main window selects their first route at
// once): 25 and the periodic traffic re-route 26.
constexpr int kRouteReqRerouteAgain = 25, kRouteReqTrafficResearch = 26;
// The event kind of the arrival at the goal (the route is cleared on it).
constexpr int kArrivalKind = 6;

// Snapshot offsets read here (the CRGData block).
enum : std::size_t {
    P_KIND = 2,
    P_ADMIN = 31,
    P_LANE_LON = 128,
    P_LANE_LAT = 132,
    P_LANE_VALUE = 164,
    P_PHRASE_LEN = 211,
    P_SEQUENCE_LEN = 468,
    P_SEQUENCE_EXTRA_LEN = 725,
    P_LANE_VOICE_LEN = 982,
    P_PANE_KIND = 1268,
    P_PICTURE_A = 1272,
    P_PICTURE_B = 1280,
    P_TURN_DISTANCE = 1296,
    P_TURN_NAME = 1302,
    P_DIRECTION2 = 1398,
    P_DIRECTION1 = 1494,
    P_TURN_CODE = 1590,
    P_SECOND_TURN = 1591,
    P_SECOND_DISTANCE = 1612,
    P_ALERT_CODE = 1617,
    P_ALERT_BYTE = 1618,
    P_ALERT_DISTANCE = 1620,
    P_JUNCTION_VIEW = 1720,
    P_HIGHWAY_FLAG = 2260,
    P_HIGHWAY_MODE = 2387,
    P_POI_AUDIO = 2408,
    P_TOURIST = 2412,
    P_GUIDE_IMAGE = 2420,
    P_GUIDE_ITEM = 2440,
    P_SUMMARY = 2640,
    P_RTM_TYPE = 2642,
    P_RTM_LON = 2648,
    P_RTM_LAT = 2652,
    P_SAFETY_LEN = 2656,
};

DWORD U32(const BYTE* p, std::size_t at) { return GetLE32(p + at); }
std::int32_t I32(const BYTE* p, std::size_t at) { return static_cast<std::int32_t>(GetLE32(p + at)); }
WORD U16(const BYTE* p, std::size_t at) { return GetLE16(p + at); }

void Post(WORD code, LPARAM lParam) { NavHost::PostCommand(code, lParam); }

// The guide set in force and its settings.
struct GuideSettings {
    bool junctionDetail, alwaysRealPicture, alwaysHighway, tbtMode, touristMode;
    BYTE voiceType;
};
GuideSettings ReadGuideSettings()
{
    const int mode = static_cast<int>(g_Profile.GetU32(PS_GUIDE, GUIDE_MODE));
    const BYTE* items = g_Profile.ItemBlock(mode);
    const BYTE* voice = g_Profile.VoiceBlock(mode);
    return {items[0] != 0, items[8] != 0, items[9] != 0, voice[VOICE_TBT_MODE] != 0, voice[VOICE_TOURIST_MODE] != 0,
            voice[VOICE_TYPE]};
}

// A zero-terminated text of at most units units from a prefixed part of the block.
void CopyText(char16_t* dest, std::size_t units, const BYTE* src, std::size_t roomBytes)
{
    std::memset(dest, 0, units * sizeof(char16_t));
    for (std::size_t i = 0; i + 1 < units && 2 * i + 1 < roomBytes; ++i) {
        char16_t c = static_cast<char16_t>(src[2 * i] | (src[2 * i + 1] << 8));
        if (c == 0)
            break;
        dest[i] = c;
    }
}

} // namespace

// ---- Small guards for the guidance lock ----
namespace {
class GuideLock {
public:
    explicit GuideLock(CRITICAL_SECTION* cs) : m_cs(cs) { EnterCriticalSection(m_cs); }
    ~GuideLock() { LeaveCriticalSection(m_cs); }
    GuideLock(const GuideLock&) = delete;
    GuideLock& operator=(const GuideLock&) = delete;

private:
    CRITICAL_SECTION* m_cs;
};
} // namespace

void CNavi::LowerStartGate()
{
    int gate = m_nStartGate.load();
    while (gate > 0 && !m_nStartGate.compare_exchange_weak(gate, gate - 1)) {
    }
}

void CNavi::ResetPaneCursors()
{
    for (std::atomic<int>& c : m_nPaneCursor)
        c = -1;
}

void CNavi::RGExec()
{
    INavHost* host = NavHost::Get();
    const GuideHostState hs = host ? host->GuideState() : GuideHostState{};

    // 1. Gates.
    if (m_nStartGate.load() != 0 && !hs.simulating)
        return;
    if (hs.camConvertBusy) {
        DebugLog(u"g_pFrame->GetCamCoveterStatus() : %d", 1);
        return;
    }
    GuideLock lock(&m_csGuide);
    IGuideRoute* route = GuideRoute::Get();
    const bool selected = route && route->SelectedRoute() != 255;
    // 2. The turn-by-turn flag of the selected route.
    const bool tbt = selected && route->SelectedTurnByTurn();

    // 3. The engine's record.
    BYTE record[CRGData::kRecordSize] = {};
    WORD pictureA = 65535, pictureB = 65535;
    if (IRouteGuide* rg = g_Modules.RouteGuide()) {
        CModules::CallGuard call(g_Modules);
        rg->ComputeGuidance(&m_CurPos, &m_PrevPos, 0, record, &pictureA, &pictureB);
    }
    // 4. Published as the next snapshot.
    CRGData& element = PublishRGData(record);
    if (!element.IsValid()) {
        Post(CMD_RG_UPDATE, 0);
        return;
    }
    const LPARAM el = reinterpret_cast<LPARAM>(&element);
    // 5. One step skipped on the main window's request.
    if (!hs.simulating && host && host->TakeSkipOneStep())
        return;
    // 6. Simulated positions.
    if (m_CurPos.simMark == 'd') {
        const BYTE one = 1;
        element.Write(CRGData::RG_SIMULATED, &one, 1);
        if (!hs.simulating) {
            DebugLog(u"<RGExec>g_pFrame->m_bSimulationStart(FALSE)");
            return;
        }
    }
    // 7. The car position into the snapshot; the engine's view values into the Map section.
    {
        std::int32_t pos[2];
        if (tbt) {
            pos[0] = m_PrevPos.lon;
            pos[1] = m_PrevPos.lat;
        } else {
            pos[0] = m_CurPos.lon;
            pos[1] = m_CurPos.lat;
            // The Map section's view values change under the profile's lock, which a save of the
            // settings (window's thread) and a route's preparation (route-search thread) read them
            // under.
            CProfile::Guard profileLock(g_Profile);
            BYTE* map = g_Profile.Section(PS_MAP);
            const WORD old0 = GetLE16(map + MAP_VIEW), old1 = GetLE16(map + MAP_VIEW + 2);
            WORD n0 = old0, n1 = old1;
            if (pictureA == 65535) {
                n0 = n1 = 65535;
            } else if (pictureA != old0) {
                n0 = pictureA;
                n1 = pictureB;
            }
            if (n0 != old0 || n1 != old1) {
                PutLE16(map + MAP_VIEW, n0);
                PutLE16(map + MAP_VIEW + 2, n1);
                g_Profile.SaveLastPos();
            }
        }
        BYTE bytes[8];
        PutLE32(bytes, static_cast<DWORD>(pos[0]));
        PutLE32(bytes + 4, static_cast<DWORD>(pos[1]));
        element.Write(CRGData::RG_CAR_POS, bytes, 8);
    }
    const BYTE* p = element.Data();
    const GuideSettings gs = ReadGuideSettings();

    // 8. The map cursor on the next waypoint.
    UpdateNextWaypoint();

    // 9. By the event kind.
    const int k = p[P_KIND];
    bool offRouteSimulated = false;
    switch (k) {
    case 1:
        if (gs.junctionDetail)
            JunctionPanes(p, el, k, hs);
        break;
    case 2:
        if (!(m_nLastEventKind == 2 || p[P_HIGHWAY_FLAG] == 0 || gs.tbtMode || hs.overView))
            Post(CMD_GUIDE_ENTER_HIGHWAY_PANE_MODE, el);
        break;
    case 5:
        DebugLog(u"[Navi] 경로이탈");
        if (hs.simulating) {
            DebugLog(u"!!!!!!!!!모의주행중 이탈!!!!!!!!!!");
            offRouteSimulated = true;
        } else if (g_Profile.Byte(PS_ROUTEOPT, 5) != 0) {
            if (!host || host->CanAutoReroute()) {
                NavHost::PostFrame(WM_USER_ROUTE_SEARCH, kRouteReqReroute,
                                   static_cast<LPARAM>(selected ? route->SelectedRouteType() : 0));
            } else {
                m_bRerouteReserved = 1;
                DebugLog(u"[Navi] 경로이탈 이지만 우회경로 탐색중이므로.. 무효다...!!!");
            }
        }
        break;
    case 6:
        Post(CMD_ROUTE_CLEAR, 0);
        break;
    case 7:
        if (m_bRerouteReserved && (!host || host->CanAutoReroute())) {
            NavHost::PostFrame(WM_USER_ROUTE_SEARCH, kRouteReqReroute,
                               static_cast<LPARAM>(selected ? route->SelectedRouteType() : 0));
            m_bRerouteReserved = 0;
        }
        break;
    default:
        break;
    }

    // 10. The guidance picture.
    const WORD image = U16(p, P_GUIDE_IMAGE);
    if (image != m_wGuideImage) {
        if (m_wGuideImage == 0) {
            m_wGuideImage = image;
            Post(CMD_SHOW_GUIDE_IMAGE, el);
        } else if (image == 0) {
            m_wGuideImage = 0;
            Post(CMD_HIDE_GUIDE_IMAGE, el);
        }
    }

    // 11. Panes while no route is guided.
    FreeRoadPanes(p, el, hs, selected);
    // 12. Traffic.
    TrafficSteps(p, el);

    // 13. Tourist information.
    if (g_Modules.m_hAroundDb != 0 && gs.touristMode && hs.mapScreen) {
        const DWORD tourist = U32(p, P_TOURIST);
        if (tourist == 0 && m_dwTouristItem != 0)
            Post(CMD_CLEAR_SEARCH_MARKERS, 1);
        else if (tourist != 0 && m_dwTouristItem == 0)
            Post(CMD_167, 0);
        else if (tourist != 0 && tourist != m_dwTouristItem)
            Post(CMD_169, 0);
        m_dwTouristItem = tourist;
    }

    // 14. A reserved re-route is cancelled by any other event.
    if (k != 5 && k != 7 && m_bRerouteReserved) {
        DebugLog(u"예약이 취소되었다 %d", k);
        m_bRerouteReserved = 0;
    }

    // 15. Panes that close.
    ClosingPanes(p, k, hs, selected);

    // 16. The new snapshot.
    Post(CMD_RG_UPDATE, el);
    if (m_nLastEventKind == 9 && k != 9)
        Post(CMD_FIT_MAP_TO_ROUTE, 0);

    // 17. Lanes.
    const std::int32_t laneLon = I32(p, P_LANE_LON), laneLat = I32(p, P_LANE_LAT);
    const DWORD laneValue = U32(p, P_LANE_VALUE);
    if (laneLon != m_nLanePoint[0] || laneLat != m_nLanePoint[1] || (laneValue & 0xFFFF) != (m_dwLaneValue & 0xFFFF)) {
        if (laneLon == 0 && laneLat == 0) {
            Post(CMD_LANE_INFO_CLEAR, el);
        } else {
            if (IMapDisplay* disp = g_Modules.Display())
                disp->ClearMark(0, 2, laneLon, laneLat);
            Post(CMD_LANE_INFO_UPDATE, el);
        }
        m_nLanePoint[0] = laneLon;
        m_nLanePoint[1] = laneLat;
        m_dwLaneValue = laneValue;
    }

    // 18, 19.
    NotifyAdminChange();
    m_nLastEventKind = k;

    // 20. Voice.
    if (gs.voiceType != 0 && !offRouteSimulated) {
        if (p[P_ALERT_CODE] == 'i' && route && route->LearnedInUse()) {
            SendRgInfo();
            SendNaviInfo();
            SendPosRecord();
            return;
        }
        VoiceSteps(p, offRouteSimulated, hs);
    }
    // 21. Records for other programs.
    SendRgInfo();
    SendNaviInfo();
    SendPosRecord();
}

void CNavi::JunctionPanes(const BYTE* p, LPARAM el, int, const GuideHostState&)
{
    const DWORD pictureA = U32(p, P_PICTURE_A), pictureB = U32(p, P_PICTURE_B);
    const DWORD view = U32(p, P_JUNCTION_VIEW);
    if (pictureA == 0 && view != 0 && static_cast<int>(view) != m_nPaneCursor[0]) {
        if (m_nPaneCursor[3] != -1)
            Post(CMD_GUIDE_EXIT_RGPANE_MODE, 2);
        Post(CMD_GUIDE_ENTER_RGPANE_MODE, el);
        m_nPaneCursor[3] = 0;
        m_nPaneCursor[0] = static_cast<int>(view);
        m_nPaneCursor[4] = 0;
        return;
    }
    if ((pictureA != 0 && static_cast<int>(pictureA) != m_nPaneCursor[1]) ||
        (pictureB != 0 && static_cast<int>(pictureB) != m_nPaneCursor[2])) {
        INavHost* host = NavHost::Get();
        if (m_nPaneCursor[3] != -1 &&
            !(host && host->CheckJctPictures(static_cast<int>(pictureA), m_nPaneCursor[1], static_cast<int>(pictureB),
                                             m_nPaneCursor[2])))
            Post(CMD_GUIDE_EXIT_RGPANE_MODE, 2);
        IRouteGuide* rg = g_Modules.RouteGuide();
        if (!(rg && rg->IsGuideEvent())) {
            m_nPaneCursor[3] = p[P_PANE_KIND];
            m_nPaneCursor[1] = static_cast<int>(pictureA);
            m_nPaneCursor[2] = static_cast<int>(pictureB);
            m_nPaneCursor[4] = 1;
            Post(CMD_GUIDE_ENTER_RGPANE_MODE, el);
        }
    }
}

void CNavi::FreeRoadPanes(const BYTE* p, LPARAM el, const GuideHostState& hs, bool selected)
{
    if (selected || hs.interacting) {
        m_bFreeRoadPane = 0;
        return;
    }
    INavHost* host = NavHost::Get();
    const GuideSettings gs = ReadGuideSettings();
    const WORD image = U16(p, P_GUIDE_IMAGE);
    const DWORD pictureA = U32(p, P_PICTURE_A);
    const int paneKind = p[P_PANE_KIND];
    if (!m_CurPos.onLink || image != 0) {
        if (!(image == 0 && m_CurPos.onLink)) {
            Post(CMD_GUIDE_EXIT_RGPANE_MODE, 2);
            m_nPaneCursor[1] = -1;
            m_nPaneCursor[3] = -1;
        }
        m_bFreeRoadPane = 0;
        return;
    }
    if (pictureA != 0) {
        // A real-picture junction on a free road.
        if (gs.alwaysRealPicture && static_cast<int>(pictureA) != m_nPaneCursor[1] && hs.carSync) {
            if ((m_nPaneCursor[3] == 1 && paneKind != 1) ||
                (m_nPaneCursor[3] != 1 && m_nPaneCursor[3] != -1 && paneKind == 1))
                Post(CMD_GUIDE_EXIT_RGPANE_MODE, 2);
            if (m_bFreeRoadPane) {
                if (!hs.highwayMode)
                    Post(CMD_GUIDE_EXIT_HIGHWAY_MODE, 0);
                Post(CMD_GUIDE_EXIT_RGPANE_MODE, 2);
                m_bFreeRoadPane = 0;
            }
            m_nPaneCursor[3] = paneKind;
            m_nPaneCursor[1] = static_cast<int>(pictureA);
            m_nPaneCursor[4] = 1;
            Post(CMD_GUIDE_ENTER_RGPANE_MODE, el);
            return;
        }
        if (gs.alwaysRealPicture && (!hs.rgPaneRequested || hs.carSync))
            return;
        if (m_nPaneCursor[1] != -1 && m_nPaneCursor[3] != -1) {
            m_nPaneCursor[1] = -1;
            m_nPaneCursor[3] = -1;
        }
        if (hs.highwayMode || !hs.highwayPaneMode)
            return;
        Post(CMD_GUIDE_EXIT_HIGHWAY_MODE, 0);
        m_bFreeRoadPane = 0;
        return;
    }
    // No real-picture junction.
    if (m_nPaneCursor[1] != -1 && m_nPaneCursor[3] != -1) {
        Post(CMD_GUIDE_EXIT_RGPANE_MODE, 2);
        m_nPaneCursor[1] = -1;
        m_nPaneCursor[3] = -1;
        m_bFreeRoadPane = 0;
    }
    if (gs.alwaysHighway) {
        if (p[P_KIND] != 11 || p[P_HIGHWAY_MODE] == 0) {
            if (!hs.highwayMode)
                Post(CMD_GUIDE_EXIT_HIGHWAY_MODE, 0);
            if (hs.highwayPaneMode && host)
                host->ClearHighwayPaneMode();
            Post(CMD_GUIDE_EXIT_RGPANE_MODE, 2);
            m_bFreeRoadPane = 0;
            return;
        }
        if (p[P_HIGHWAY_FLAG] != 0) {
            if (hs.highwayMode && hs.carSync && !m_bFreeRoadPane) {
                Post(CMD_GUIDE_ENTER_HIGHWAY_PANE_MODE, el);
                m_bFreeRoadPane = 1;
            }
            if (!hs.highwayMode || !hs.carSync)
                m_bFreeRoadPane = 0;
            if (hs.carSync && !m_bFreeRoadPane) {
                Post(CMD_GUIDE_ENTER_HIGHWAY_PANE_MODE, el);
                m_bFreeRoadPane = 1;
            }
            return;
        }
    }
    if (m_bFreeRoadPane) {
        Post(CMD_GUIDE_EXIT_HIGHWAY_MODE, 0);
        m_bFreeRoadPane = 0;
    }
}

void CNavi::TrafficSteps(const BYTE* p, LPARAM el)
{
    if (g_Modules.TrafficMode() == kTrafficModeNone)
        return;
    INavHost* host = NavHost::Get();
    const GuideHostState hs = host ? host->GuideState() : GuideHostState{};
    const DWORD summary = U16(p, P_SUMMARY);
    if (summary != m_dwTrafficSummary) {
        if (m_dwTrafficSummary == 0 && hs.tpegSummaryAllowed) {
            DebugLog(u"{RGExec} CMD_GUIDE_ENTER_TPEG_SUM");
            m_dwTrafficSummary = summary;
            Post(CMD_GUIDE_ENTER_TPEG_SUM, static_cast<LPARAM>(summary));
        } else if (summary == 0) {
            DebugLog(u"{RGExec} CMD_GUIDE_EXIT_TPEG_SUM");
            m_dwTrafficSummary = 0;
            Post(CMD_GUIDE_EXIT_TPEG_SUM, el);
        }
    }
    const std::int32_t lon = I32(p, P_RTM_LON), lat = I32(p, P_RTM_LAT);
    if (g_Modules.m_nRtmState != 0 && (lon != m_nRtmPos[0] || lat != m_nRtmPos[1])) {
        const int type = p[P_RTM_TYPE];
        DebugLog(u"(Navi)PreLon:%d, PreLat:%d, Lon:%d, Lat:%d, Type:%d", m_nRtmPos[0], m_nRtmPos[1], lon, lat, type);
        m_nRtmPos[0] = lon;
        m_nRtmPos[1] = lat;
        if (type != 0 && lon != 0 && lat != 0)
            Post(CMD_GET_GUIDE_RTM_ON_ROUTE, type);
        else if (type == 0)
            Post(CMD_CLEAR_RTM_GUIDE_ON_ROUTE, 0);
    }
}

void CNavi::ClosingPanes(const BYTE* p, int k, const GuideHostState& hs, bool selected)
{
    const DWORD view = U32(p, P_JUNCTION_VIEW);
    const DWORD pictureA = U32(p, P_PICTURE_A);
    if (m_nLastEventKind != 1) {
        if (!(k == 2 && p[P_HIGHWAY_FLAG] != 0)) {
            IGuideRoute* route = GuideRoute::Get();
            const bool searching = route && route->IsSearching();
            if ((hs.highwayPaneMode && selected) || searching || U16(p, P_GUIDE_IMAGE) != 0)
                Post(CMD_GUIDE_EXIT_HIGHWAY_MODE, 0);
        }
        return;
    }
    if (m_nPaneCursor[0] != -1 && !(k == 1 && view != 0) && pictureA == 0) {
        Post(CMD_GUIDE_EXIT_RGPANE_MODE, k == 2 ? 2 : 1);
        m_nPaneCursor[0] = -1;
    }
    if (m_nPaneCursor[1] != -1 && m_nPaneCursor[0] == -1 && !(k == 1 && pictureA != 0)) {
        Post(CMD_GUIDE_EXIT_RGPANE_MODE, k == 2 ? 2 : 1);
        m_nPaneCursor[3] = -1;
        m_nPaneCursor[2] = -1;
        m_nPaneCursor[1] = -1;
    }
}

void CNavi::VoiceSteps(const BYTE* p, bool, const GuideHostState& hs)
{
    IVoiceGuide* voice = g_Modules.Voice();
    if (!voice)
        return;
    INavHost* host = NavHost::Get();
    const GuideSettings gs = ReadGuideSettings();
    const DWORD poiAudio = U32(p, P_POI_AUDIO);
    if (g_Modules.m_hAroundDb != 0 && gs.touristMode && hs.mapScreen && poiAudio != 0 && !hs.popupVisible) {
        voice->PlayPoiAudio(poiAudio, 0);
        // The tourist statistics count one place description played (their third counter).
        BYTE counters[8] = {};
        counters[4] = 1;
        if (host)
            host->CountStatistic(4, counters, sizeof counters);
    } else if (!voice->IsPlaying()) {
        // The step's items; those of a step that comes while a prompt still plays are dropped.
        if (p[P_PHRASE_LEN] != 0)
            voice->PlayGuidePhrase(p + P_PHRASE_LEN + 1, p[P_PHRASE_LEN]);
        if (p[P_SEQUENCE_LEN] != 0)
            voice->PlayGuideSequence(p + P_SEQUENCE_LEN + 1, p[P_SEQUENCE_LEN], p + P_SEQUENCE_EXTRA_LEN + 1,
                                     p[P_SEQUENCE_EXTRA_LEN]);
        if (p[P_LANE_VOICE_LEN] != 0)
            voice->PlayLaneGuide(p + P_LANE_VOICE_LEN + 1, p[P_LANE_VOICE_LEN]);
        const DWORD item = U32(p, P_GUIDE_ITEM);
        if (item != 0) {
            const bool allowed = voice->IsGuideAllowed(item, 0) != 0;
            // Four u16 counters added to the month's record: the third counts items allowed, the
            // fourth items refused.
            BYTE counters[8] = {};
            counters[allowed ? 4 : 6] = 1;
            if (host)
                host->CountStatistic(3, counters, sizeof counters);
        }
    } else if (p[P_KIND] == kArrivalKind && p[P_PHRASE_LEN] != 0) {
        // The arrival ends the route at once (no later step could say it): its phrase follows
        // whatever still plays.
        voice->PlayGuidePhrase(p + P_PHRASE_LEN + 1, p[P_PHRASE_LEN]);
    }
    const int traffic = g_Modules.TrafficMode();
    if (traffic != 1 && traffic != kTrafficModeNone && p[P_SAFETY_LEN] != 0)
        voice->PlaySafetyGuide(p + P_SAFETY_LEN + 1, p[P_SAFETY_LEN]);
}

void CNavi::UpdateNextWaypoint()
{
    IGuideRoute* route = GuideRoute::Get();
    if (!route || route->WaypointCount() == 0) {
        m_nNextWaypoint = -1;
        return;
    }
    if (route->SelectedRoute() == 255)
        return;
    IRouteGuide* rg = g_Modules.RouteGuide();
    IMapDisplay* disp = g_Modules.Display();
    const int n = route->WaypointCount();
    for (int i = 0; i < n; ++i) {
        GuideWaypoint w;
        if (!route->GetWaypoint(i, &w))
            continue;
        if (rg && rg->IsGuiding(i) == 0) {
            m_nNextWaypoint = i;
            if (!route->LearnedInUse() && disp)
                disp->SetCursorPos(w.pos.lon, w.pos.lat);
            return;
        }
    }
    m_nNextWaypoint = -1;
    LonLat goal{0, 0};
    if (!route->GetGoalPos(&goal))
        goal = {0, 0};
    if (disp)
        disp->SetCursorPos(goal.lon, goal.lat);
}

void CNavi::NotifyAdminChange()
{
    BYTE p[CRGData::kBlockSize];
    const bool current = CopyCurRGData(p);
    INavHost* host = NavHost::Get();
    if (current && p[P_ADMIN] != 0) {
        if (host)
            host->Broadcast(kNotifyChangeAdmin, p[P_ADMIN]);
        DebugLog(u"BM_NOTIFY_CHANGE_ADMIN: %d\n", p[P_ADMIN]);
    }
    IMapData* dal = g_Modules.MapData();
    if (!dal)
        return;
    LonLat car{m_nCarLon, m_nCarLat};
    const DWORD province = dal->GetAdminCode(&car) / 1000000;
    if (province != m_dwProvince) {
        m_dwProvince = province;
        if (host)
            host->Broadcast(kNotifyChangeAdmin2, static_cast<LPARAM>(province));
        DebugLog(u"BM_NOTIFY_CHANGE_ADMIN2: %d\n", static_cast<int>(province));
    }
}

namespace {

// Rebuilds the 1198 record from the snapshot: the fields from 4 on only for event kinds below 5;
// otherwise 4 and 300 are 0, 296 and 297 are 255 and the texts keep what the last record held.
void FillRgInfo(RgInfoRecord& r, const BYTE* p, DWORD speed)
{
    r.speed = speed;
    if (p[P_KIND] < 5) {
        r.turnDistance = U32(p, P_TURN_DISTANCE);
        CopyText(r.turnName, 48, p + P_TURN_NAME, 96);
        CopyText(r.direction2, 48, p + P_DIRECTION2, 96);
        CopyText(r.direction1, 48, p + P_DIRECTION1, 96);
        r.turnCode = p[P_TURN_CODE];
        r.secondTurnCode = p[P_SECOND_TURN];
        r.secondDistance = p[P_SECOND_TURN] < 255 ? U32(p, P_SECOND_DISTANCE) : 0;
    } else {
        r.turnDistance = 0;
        r.turnCode = 255;
        r.secondTurnCode = 255;
        r.secondDistance = 0;
    }
    r.zero298[0] = r.zero298[1] = 0;
    r.alertCode = p[P_ALERT_CODE];
    r.alertByte = p[P_ALERT_BYTE];
    r.alertDistance = U16(p, P_ALERT_DISTANCE);
}

} // namespace

void CNavi::SendRgInfo()
{
    INavHost* host = NavHost::Get();
    HWND to = host ? host->PushReceiver(WM_USER_RG_INFO) : nullptr;
    BYTE p[CRGData::kBlockSize];
    if (!to || !CopyCurRGData(p))
        return;
    FillRgInfo(m_RgInfo, p, host->CarSpeed());
    m_Push.Push(to, nullptr, WM_USER_RG_INFO, &m_RgInfo, sizeof m_RgInfo);
}

void CNavi::SendNaviInfo()
{
    INavHost* host = NavHost::Get();
    HWND to = host ? host->PushReceiver(WM_USER_NAVI_INFO) : nullptr;
    BYTE p[CRGData::kBlockSize];
    if (!to || !CopyCurRGData(p))
        return;
    FillRgInfo(m_NaviInfo.rg, p, host->CarSpeed());
    m_NaviInfo.guideDistance = U32(p, CRGData::RG_NEXT_DISTANCE);
    IGuideRoute* route = GuideRoute::Get();
    m_NaviInfo.routeCount = static_cast<std::uint16_t>(route ? route->RouteCount() : 0);
    m_NaviInfo.value28 = U16(p, 28);
    m_Push.Push(to, nullptr, WM_USER_NAVI_INFO, &m_NaviInfo, sizeof m_NaviInfo);
}

void CNavi::SendPosRecord()
{
    INavHost* host = NavHost::Get();
    HWND to = host ? host->PushReceiver(kPosRecordRegistration) : nullptr;
    if (!to)
        return;
    PosRecord r{m_CurPos.lon, m_CurPos.lat, static_cast<std::int16_t>(m_CurPos.heading / 10),
                static_cast<std::int16_t>(m_CurPos.speed / 10)};
    m_Push.Push(to, nullptr, WM_USER_POS_RECORD, &r, sizeof r);
}

void CNavi::ResetGuidance()
{
    GuideLock lock(&m_csGuide);
    ResetGuidanceLocked();
}

void CNavi::ResetGuidanceLocked()
{
    const int i = m_nCurRGData.load();
    if (i >= 0)
        m_RGData[i].Reset();
    m_nLastEventKind = -1;
    for (int c = 0; c < 4; ++c)
        m_nPaneCursor[c] = -1;
    m_nLanePoint[0] = m_nLanePoint[1] = 0;
    m_dwLaneValue = 0;
    m_bRerouteReserved = 0;
    m_nNextWaypoint = -1;
    m_dwMarkValue[0] = static_cast<DWORD>(-1);
    m_dwMarkValue[1] = 0;
    m_wGuideImage = 0;
    if (INavHost* host = NavHost::Get())
        host->ClearGuidePicture();
    if (m_dwTouristItem != 0) {
        m_dwTouristItem = 0;
        Post(CMD_CLEAR_SEARCH_MARKERS, 1);
    }
}

int CNavi::RGPrepare(int start, int turnByTurn)
{
    IGuideRoute* route = GuideRoute::Get();
    GuideRouteView view;
    if (!route || route->ActiveRoute() == 255 || !route->GetActiveRoute(&view)) {
        DebugLog(u"★★[Critical]★★ RGPrepare::pRoute is not valid anymore");
        return -2;
    }
    IRouteGuide* rg = g_Modules.RouteGuide();
    if (turnByTurn) {
        int ok = 0;
        {
            CModules::CallGuard call(g_Modules);
            ok = rg ? rg->PrepareRoute(&view.startProj, &view.goalProj, &view.startProj, &view.goalProj, 1) : 0;
        }
        if (!ok) {
            route->ClearRoutes(2);
            return -2;
        }
    } else if (start) {
        CModules::CallGuard call(g_Modules);
        if (rg && view.guideHandle)
            rg->BeginPrepare(static_cast<int>(*view.guideHandle));
        if (view.guideHandle)
            *view.guideHandle = 0;
    } else {
        if (route->IsExiting()) {
            DebugLog(u"rp abort 4");
            route->ClearRoutes(2);
            return kRGPrepareAborted;
        }
        INavHost* host = NavHost::Get();
        DWORD viewValues[2];
        {
            // The navigation thread's guidance step writes them under the profile's lock.
            CProfile::Guard profileLock(g_Profile);
            const BYTE* map = g_Profile.Section(PS_MAP);
            viewValues[0] = GetLE16(map + MAP_VIEW);
            viewValues[1] = GetLE16(map + MAP_VIEW + 2);
        }
        const DWORD hold = view.learned ? 900 : (host ? host->RouteHoldValue() : 0);
        CModules::CallGuard call(g_Modules);
        const int handle = rg ? rg->PrepareRouteEx(view.startPoint, view.goalPoint, view.projections, view.links,
                                                   view.linkCount, hold, viewValues, view.plannerValue)
                              : -1;
        if (handle == -1) {
            route->ClearRoutes(2);
            return -2;
        }
        if (view.guideHandle)
            *view.guideHandle = static_cast<DWORD>(handle);
        const int n = route->WaypointCount();
        for (int i = 0; i < n; ++i) {
            GuideWaypoint w;
            if (!route->GetWaypoint(i, &w))
                continue;
            const std::u16string name = w.name.empty() ? u"(경유지)" : w.name;
            if (w.pos.lon != 0 && w.pos.lat != 0)
                rg->PrepareWaypoints(w.pos.lon, w.pos.lat, w.projection, name.c_str());
        }
        return 1;
    }
    if (!start)
        return 1;
    {
        GuideLock lock(&m_csGuide);
        for (int c = 0; c < 4; ++c)
            m_nPaneCursor[c] = -1;
        m_nRtmPos[0] = m_nRtmPos[1] = 0;
        // The traffic summary belongs to the trip it was opened for: a route to a new goal closes
        // it, and its own next step opens the new route's summary when the engine gives one (the
        // same picture too). Kept, the summary of the route before held the new one back, and one
        // the driver had closed never came again. A route planned again for the same trip (off
        // the route, the periodic traffic re-route, the hi-pass answer) keeps it as it is.
        const int kind = RouteHost::Get().RouteRequestKind();
        const bool sameTrip = kind == ROUTE_REQ_REROUTE || kind == kRouteReqRerouteAgain ||
                              kind == kRouteReqTrafficResearch || kind == ROUTE_REQ_HIPASS;
        if (m_dwTrafficSummary != 0 && !sameTrip && g_Modules.TrafficMode() != kTrafficModeNone) {
            m_dwTrafficSummary = 0;
            DebugLog(u"{RGPrepare} CMD_GUIDE_EXIT_TPEG_SUM: the summary of the route before");
            Post(CMD_GUIDE_EXIT_TPEG_SUM, 0);
        }
    }
    {
        CModules::CallGuard call(g_Modules);
        if (rg)
            rg->ResetRoute();
    }
    if (IMapMatcher* mm = g_Modules.MapMatcher())
        mm->SetRoute(view.linkCount, view.links, turnByTurn);
    m_Drive.ready = DriveInit() == 1;
    return 1;
}
