#pragma once
// A recording fake of the route-guidance engine (IRouteGuide): every call is recorded with its arguments
// and returns its scripted result (FakeEngine.h).

#include <algorithm>
#include <functional>

#include <cstring>
#include <vector>
#include "fakes/FakeEngine.h"
#include "modules/IRouteGuide.h"

class FakeRouteGuide : public IRouteGuide, public FakeEngine {
public:
    FakeRouteGuide() : FakeEngine("Rg") {}

    DWORD version = 0x10000;
    BYTE dataVersion[3] = {26, 12, 3};
    int dataKind = 0; // GetDataVersion's result

    DWORD GetModuleVersion() override { return version; }
    DWORD Open(const char16_t* ggi, const char16_t* gsb, const char16_t* gtg, const char16_t* gea, DWORD reserved1,
               DWORD mode, DWORD gpsDataType, ModuleIfPair* mapData, ModuleIfPair* search, DWORD userPointDb,
               ModuleIfPair* highwayData, ModuleIfPair* routeManager, ModuleIfPair* tpeg, DWORD reserved2) override {
        return Call<DWORD>("Open", 1, ggi, gsb, gtg, gea, reserved1, mode, gpsDataType, mapData, search, userPointDb,
                           highwayData, routeManager, tpeg, reserved2);
    }
    void Close() override { Call("Close", 0); }
    int GetDataVersion(BYTE version[3]) override {
        Call("GetDataVersion", 0);
        version[0] = dataVersion[0];
        version[1] = dataVersion[1];
        version[2] = dataVersion[2];
        return dataKind;
    }
    void SetGuideOption(int id, int value) override { Call("SetGuideOption", 0, id, value); }
    void EnableTraffic() override { Call("EnableTraffic", 0); }
    void Update(int reserved, const SYSTEMTIME* localTime) override { Call("Update", 0, reserved, localTime); }
    int ComputeGuidance(NaviPosRecord* current, NaviPosRecord* previous, int reserved, BYTE* rgData, WORD* pictureA,
                        WORD* pictureB) override {
        const int r = Call<int>("ComputeGuidance", 0, current, previous, reserved, rgData, pictureA, pictureB);
        if (onComputeGuidance)
            onComputeGuidance(rgData, pictureA, pictureB);
        return r;
    }
    // Fills the guidance record (and the picture ids) of ComputeGuidance when set.
    std::function<void(BYTE* record, WORD* pictureA, WORD* pictureB)> onComputeGuidance;
    int IsGuideEvent() override { return Call<int>("IsGuideEvent", 0); }
    int PrepareRoute(const void* startProj, const void* goalProj, const void* startProj2, const void* goalProj2,
                     int mode) override {
        return Call<int>("PrepareRoute", 0, startProj, goalProj, startProj2, goalProj2, mode);
    }
    int PrepareRouteEx(const void* startPoint, const void* goalPoint, const void* projections, const void* links,
                       DWORD linkCount, DWORD holdValue, const DWORD viewValues[2], DWORD plannerValue) override {
        return Call<int>("PrepareRouteEx", 0, startPoint, goalPoint, projections, links, linkCount, holdValue,
                         viewValues, plannerValue);
    }
    void PrepareWaypoints(LONG lon, LONG lat, const void* projection, const char16_t* name) override {
        Call("PrepareWaypoints", 0, lon, lat, projection, name);
    }
    void BeginPrepare(int handle) override { Call("BeginPrepare", 0, handle); }
    void ResetRoute() override { Call("ResetRoute", 0); }
    int IsGuiding(int waypoint) override { return Call<int>("IsGuiding", 0, waypoint); }
    // The waypoint distances SetActiveRoute writes into its record's first five words.
    DWORD activeRouteWaypoints[5] = {};
    void SetActiveRoute(BYTE* record) override {
        Call("SetActiveRoute", 0, static_cast<const void*>(record));
        if (record)
            std::memcpy(record, activeRouteWaypoints, sizeof activeRouteWaypoints);
    }
    void ClearRoute() override { Call("ClearRoute", 0); }
    DWORD GetRouteDistance() override { return Call<DWORD>("GetRouteDistance", 0); }
    DWORD GetRouteTime() override { return Call<DWORD>("GetRouteTime", 0); }
    DWORD GetRouteToll() override { return Call<DWORD>("GetRouteToll", 0); }
    DWORD GetRouteCountA() override { return Call<DWORD>("GetRouteCountA", 0); }
    DWORD GetRouteCountB() override { return Call<DWORD>("GetRouteCountB", 0); }
    void GetRouteEndNames(char16_t* text1, char16_t* text2) override { Call("GetRouteEndNames", 0, text1, text2); }
    DWORD GetRouteValue() override { return Call<DWORD>("GetRouteValue", 0); }
    int GetRouteSummaryText(BYTE* buffer, int value) override {
        return Call<int>("GetRouteSummaryText", 0, buffer, value);
    }
    void StopGuidance(int mode) override { Call("StopGuidance", 0, mode); }
    void StartSimulation(DWORD word1, DWORD word2) override { Call("StartSimulation", 0, word1, word2); }
    int GetNextTurn(NextTurnRecord* record) override {
        if (record)
            *record = nextTurn;
        return Call<int>("GetNextTurn", 0, record);
    }
    void SetRoutePois(const void* options) override { Call("SetRoutePois", 0, options); }
    void SetRTMInfo(int on) override { Call("SetRTMInfo", 0, on); }
    void OnTrafficSummary() override { Call("OnTrafficSummary", 0); }
    void ResetTotalDistance() override { Call("ResetTotalDistance", 0); }

    // What the screens read: the records are filled from these fields (zero by default).
    NextTurnRecord nextTurn{};
    RemainingRecord remaining{};
    TripStatsRecord tripStats{};
    BYTE tripAverage = 0, tripMaximum = 0;
    DWORD tripMetres = 0;
    std::vector<TbtListRow> tbtRows;
    std::vector<HighwayItem> highwayItems;
    // GetHighwayItemDetail: the records by item identifier (an identifier not listed has none).
    // A vector like the members above: its layout does not depend on the packing in force where
    // this header is first read.
    std::vector<std::pair<DWORD, HighwayItemDetail>> highwayDetails;
    void SetHighwayDetail(DWORD id, const HighwayItemDetail& d)
    {
        for (auto& e : highwayDetails)
            if (e.first == id) {
                e.second = d;
                return;
            }
        highwayDetails.emplace_back(id, d);
    }
    int GetGuideOption(int id) override { return Call<int>("GetGuideOption", 0, id); }
    int GetRemaining(RemainingRecord* record) override {
        if (record)
            *record = remaining;
        return Call<int>("GetRemaining", 1, static_cast<const void*>(record));
    }
    DWORD GetTollInfo() override { return Call<DWORD>("GetTollInfo", 0); }
    int GetTripStats(TripStatsRecord* record, BYTE* average, BYTE* maximum, DWORD* metres, int reserved) override {
        if (record)
            *record = tripStats;
        if (average)
            *average = tripAverage;
        if (maximum)
            *maximum = tripMaximum;
        if (metres)
            *metres = tripMetres;
        return Call<int>("GetTripStats", 1, static_cast<const void*>(record), reserved);
    }
    int GetGuideVoice(BYTE* codes, BYTE* parameters) override {
        return Call<int>("GetGuideVoice", 0, static_cast<const void*>(codes), static_cast<const void*>(parameters));
    }
    int GetGuideVoiceEx(BYTE* codes, BYTE* parameters, int first, int second, int row) override {
        return Call<int>("GetGuideVoiceEx", 0, static_cast<const void*>(codes), static_cast<const void*>(parameters),
                         first, second, row);
    }
    int GetTbtList(TbtListRow* row, int index) override {
        const bool have = index >= 0 && index < static_cast<int>(tbtRows.size());
        if (row)
            *row = have ? tbtRows[index] : TbtListRow{};
        return Call<int>("GetTbtList", have ? 1 : 0, static_cast<const void*>(row), index);
    }
    BYTE GetTbtItem(DWORD previous, DWORD item, BYTE* roadClass) override {
        if (roadClass)
            *roadClass = 0;
        return Call<BYTE>("GetTbtItem", 0, previous, item);
    }
    int GetHighwayItem(HighwayItem* item, BYTE index) override {
        const bool have = index < highwayItems.size();
        if (item)
            *item = have ? highwayItems[index] : HighwayItem{};
        return Call<int>("GetHighwayItem", have ? 1 : 0, static_cast<const void*>(item), int(index));
    }
    int GetHighwayItemDetail(DWORD id, HighwayItemDetail* detail) override {
        const HighwayItemDetail* found = nullptr;
        for (const auto& e : highwayDetails)
            if (e.first == id)
                found = &e.second;
        if (detail)
            *detail = found ? *found : HighwayItemDetail{};
        return Call<int>("GetHighwayItemDetail", found ? 1 : 0, id, static_cast<const void*>(detail));
    }
    void SetRouteRequest(int on) override { Call("SetRouteRequest", 0, on); }
    int GetAvoidCount(int a, int b) override { return Call<int>("GetAvoidCount", 0, a, b); }
    void SetAvoid(const void* entries, int reserved) override { Call("SetAvoid", 0, entries, reserved); }
    int BuildAvoidSections(void* list, int choice) override {
        return Call<int>("BuildAvoidSections", 0, static_cast<const void*>(list), choice);
    }
    void* AllocErLinks(int entries) override {
        Call("AllocErLinks", 0, entries);
        return nullptr;
    }
    void SetViewMode(int mode) override { Call("SetViewMode", 0, mode); }
    void ClearRtmMarks() override { Call("ClearRtmMarks", 0); }
    void HalfHourTick() override { Call("HalfHourTick", 0); }
    int BuildCameraFile(const char16_t* sourcePath, const char16_t* tpegPath, const char16_t* ggiPath,
                        const void* cameraData, DWORD count, const char16_t* outPath) override {
        const int r = Call<int>("BuildCameraFile", 0, sourcePath, tpegPath, ggiPath, cameraData, count, outPath);
        if (onBuildCameraFile)
            onBuildCameraFile(r);
        return r;
    }
    // Runs inside BuildCameraFile with its result (a test writes the new file here).
    std::function<void(int)> onBuildCameraFile;
    void ReloadCameras() override { Call("ReloadCameras", 0); }
    void SetUserCameras(DWORD pointId, LONG lon, LONG lat) override { Call("SetUserCameras", 0, pointId, lon, lat); }

    // The route summary: GetSectionCount answers the number of records here, GetSectionInfo copies
    // at most count of them with the leg boundaries and count below.
    std::vector<RouteSectionRecord> sections;
    int legEnds[kRouteLegSlots] = {-1, -1, -1, -1, -1, -1};
    BYTE legCount = 1;
    BYTE minorRoads = 0;
    int GetSectionCount() override { return Call<int>("GetSectionCount", static_cast<std::int64_t>(sections.size())); }
    int GetSectionInfo(RouteSectionRecord* records, WORD count, const char16_t* startName, const char16_t* goalName,
                       int ends[kRouteLegSlots], BYTE* legs, BYTE* minor) override {
        const std::size_t n = std::min<std::size_t>(count, sections.size());
        const int r = Call<int>("GetSectionInfo", static_cast<std::int64_t>(n), static_cast<const void*>(records),
                                int(count), startName, goalName);
        for (std::size_t i = 0; records && i < n; ++i)
            records[i] = sections[i];
        for (int i = 0; ends && i < kRouteLegSlots; ++i)
            ends[i] = legEnds[i];
        if (legs)
            *legs = legCount;
        if (minor)
            *minor = minorRoads;
        return r;
    }
    // Minutes answered by GetTravelTime (script or queue "GetTravelTime" for each departure).
    DWORD GetTravelTime(DWORD routeValue, DWORD legs) override { return Call<DWORD>("GetTravelTime", 0, routeValue, legs); }
    void ApplyCameras() override { Call("ApplyCameras", 0); }
};
