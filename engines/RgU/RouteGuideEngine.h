#pragma once
// The route-guidance engine stand-in (RgU.so). Operations that later screens give their real work
// answer "nothing" (0, null) until then.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "DemoRecords.h"
#include "EngineModule.h"
#include "GuidePlan.h"
#include "modules/IRouteGuide.h"
#include "modules/RouteAvoidLink.h"

class IMapData;
class ISearch;
class RgDataWriter;

class RouteGuideEngine final : public IRouteGuide {
public:
    DWORD GetModuleVersion() override { return 0x00070100; }
    DWORD Open(const char16_t* ggi, const char16_t* gsb, const char16_t* gtg, const char16_t* gea, DWORD reserved1,
               DWORD mode, DWORD gpsDataType, ModuleIfPair* mapData, ModuleIfPair* search, DWORD userPointDb,
               ModuleIfPair* highwayData, ModuleIfPair* routeManager, ModuleIfPair* tpeg, DWORD reserved2) override;
    void Close() override;
    int GetDataVersion(BYTE version[3]) override;
    void SetGuideOption(int id, int value) override;
    void EnableTraffic() override {}
    void Update(int reserved, const SYSTEMTIME* localTime) override {}
    int ComputeGuidance(NaviPosRecord* current, NaviPosRecord* previous, int reserved, BYTE* rgData, WORD* pictureA,
                        WORD* pictureB) override;
    int IsGuideEvent() override { return 0; }
    // Turn-by-turn route files are not part of the demo data: nothing to prepare from projections.
    int PrepareRoute(const void* startProj, const void* goalProj, const void* startProj2, const void* goalProj2,
                     int mode) override {
        return 0;
    }
    int PrepareRouteEx(const void* startPoint, const void* goalPoint, const void* projections, const void* links,
                       DWORD linkCount, DWORD holdValue, const DWORD viewValues[2], DWORD plannerValue) override;
    void PrepareWaypoints(LONG lon, LONG lat, const void* projection, const char16_t* name) override;
    void BeginPrepare(int handle) override;
    void ResetRoute() override;
    int IsGuiding(int waypoint) override;
    void SetActiveRoute(BYTE* record) override;
    void ClearRoute() override;
    DWORD GetRouteDistance() override;
    DWORD GetRouteTime() override;
    DWORD GetRouteToll() override { return 0; }
    DWORD GetRouteCountA() override { return 65535; }
    DWORD GetRouteCountB() override { return 65535; }
    void GetRouteEndNames(char16_t* text1, char16_t* text2) override {}
    DWORD GetRouteValue() override { return 0; }
    int GetRouteSummaryText(BYTE* buffer, int value) override { return 0; }
    void StopGuidance(int mode) override;
    void StartSimulation(DWORD word1, DWORD word2) override {}
    int GetNextTurn(NextTurnRecord* record) override;
    void SetRoutePois(const void* options) override;
    void SetRTMInfo(int on) override {}
    void OnTrafficSummary() override {}
    void ResetTotalDistance() override {}
    // Camera updates (RouteGuideCameras.cpp).
    int BuildCameraFile(const char16_t* sourcePath, const char16_t* tpegPath, const char16_t* ggiPath,
                        const void* cameraData, DWORD count, const char16_t* outPath) override;
    void ReloadCameras() override;
    void ApplyCameras() override {}
    void SetUserCameras(DWORD pointId, LONG lon, LONG lat) override;
    // The route summary (RouteGuideSummary.cpp): sections of the selected route and its travel
    // time for the departure the traffic engine published.
    int GetSectionCount() override;
    int GetSectionInfo(RouteSectionRecord* records, WORD count, const char16_t* startName, const char16_t* goalName,
                       int legEnds[kRouteLegSlots], BYTE* legCount, BYTE* minorRoads) override;
    DWORD GetTravelTime(DWORD routeValue, DWORD legCount) override;
    // What the screens read (RouteGuideReaders.cpp): well-formed answers, empty lists.
    int GetGuideOption(int id) override;
    int GetRemaining(RemainingRecord* record) override;
    DWORD GetTollInfo() override;
    int GetTripStats(TripStatsRecord* record, BYTE* averageKmh, BYTE* maximumKmh, DWORD* metres,
                     int reserved) override;
    int GetGuideVoice(BYTE* codes, BYTE* parameters) override;
    int GetGuideVoiceEx(BYTE* codes, BYTE* parameters, int firstItem, int secondItem, int row) override;
    int GetTbtList(TbtListRow* row, int index) override;
    BYTE GetTbtItem(DWORD previous, DWORD item, BYTE* roadClass) override;
    int GetHighwayItem(HighwayItem* item, BYTE index) override;
    int GetHighwayItemDetail(DWORD id, HighwayItemDetail* detail) override;
    // Avoid entries (20 bytes each): the room AllocErLinks hands out is kept and counted by
    // GetAvoidCount; SetAvoid keeps the entries of a re-route. BuildAvoidSections
    // (RouteGuideSummary.cpp) turns sections of the selected route into the links they cover,
    // which the next AllocErLinks of as many entries holds.
    void SetRouteRequest(int on) override {}
    int GetAvoidCount(int a, int b) override;
    void SetAvoid(const void* entries, int reserved) override;
    int BuildAvoidSections(void* avoidList, int sectionChoice) override;
    void* AllocErLinks(int entries) override;
    void SetViewMode(int mode) override {}
    void ClearRtmMarks() override {}
    void HalfHourTick() override {}

private:
    // A route prepared for guidance: its links, ends and waypoints, and the plan built from them.
    struct Prepared {
        std::vector<std::pair<std::uint32_t, bool>> links;
        std::vector<std::uint32_t> entries; // index in the route manager's list of each link
        LonLat start{}, goal{};
        std::vector<LonLat> waypoints;
        std::vector<std::u16string> waypointNames;
        // Prepared as a learned route (the hold value 900): its waypoints are the places
        // where the driver once left the planned route, which the route passes again; the driver
        // chose none of them and sees none, so they are no manoeuvres.
        bool learned = false;
        GuidePlan plan;
    };
    // What one guidance step announces and shows; the state of the guided route.
    void ResetProgress();
    int AreaOf(const LonLat& pos) const;
    std::uint32_t TrafficLinkOf(const PlanLink* link) const;
    std::u16string TurnPhrase(const PlanTurn& turn, int stage, double distance, const PlanTurn* following) const;
    // The guided plan, null when none.
    const GuidePlan* Guided() const;
    // The spoken text of the manoeuvre at index for the car's place now (empty when none).
    std::u16string PhraseNow(std::size_t index) const;
    void WriteRoutePoi(RgDataWriter& w, const GuidePlan& plan, double along) const;
    // The user's cameras of the user-point store (RouteGuideCameras.cpp); m_map's links are read.
    std::vector<GuideUserCamera> ReadUserCameras(ISearch* search, DWORD userPointDb, IMapData* map);
    // The selected route: the guided one, else the one prepared last; null when none.
    const Prepared* Selected() const;

    std::mutex m_lock;
    std::vector<std::uint8_t> m_avoid;  // kept avoid entries, 20 bytes each
    static constexpr int kMaxAvoidEntries = 1000;
    std::vector<RouteAvoidLink> m_built; // the links BuildAvoidSections found, until AllocErLinks
    GuideMap m_map;
    std::map<int, Prepared> m_prepared; // by handle
    int m_nNextHandle = 1;
    int m_nGuided = 0;                  // handle of the guided route; 0 none
    double m_progress = 0;              // metres along the guided route
    int m_nMaxKmh = 0;                  // highest reported speed on the guided route, km/h
    std::vector<std::uint8_t> m_done;   // per manoeuvre: announcements made (1 far, 2 near, 4 at)
    std::vector<bool> m_cameraDone;
    int m_nOffCount = 0;
    double m_backMetres = 0;            // metres driven back along the route, against it, running
    bool m_bRoutePoi = false; // a route POI of interest is set (SetRoutePois)
    LonLat m_routePoi{};
    int m_nLastArea = -1;
    int m_nLastPrepared = 0;
    bool m_bOpen = false;
    DWORD m_dwDataVersion = 0;
    std::u16string m_strGgiPath; // Korea.ggi as opened, read again by ReloadCameras
    std::u16string m_strTpegFolder; // where the traffic engine publishes the departure time
    std::vector<DemoPhrase> m_phrases;
    std::vector<DemoAdmin> m_areas;
    std::map<int, int> m_options;
    // An option as it was given; fallback when it never was.
    int Option(int id, int fallback) const;
    // How far before a speed camera it is announced: the farthest alert distance in use (the
    // highway's far distance on a highway), kCameraVoice before any was given, 0 with all off.
    double CameraAlertDistance(bool highway) const;
    std::vector<DemoRtm> m_incidents; // received road-traffic messages (TPEG\TPEG.BIN beside the data)
    std::map<std::uint32_t, DemoTrafficLink> m_trafficLinks; // traffic link ids by demo link (Trafficinfo.gtt)
};
