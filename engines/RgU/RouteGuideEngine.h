#pragma once
// The route-guidance engine stand-in (RgU.so). Operations that later screens give their real work
// answer "nothing" (0, null) until then.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "DemoRecords.h"
#include "EngineModule.h"
#include "modules/IRouteGuide.h"

class RouteGuideEngine final : public IRouteGuide {
public:
    DWORD GetModuleVersion() override { return 0x00070100; }
    DWORD Open(const char16_t* ggi, const char16_t* gsb, const char16_t* gtg, const char16_t* gea, DWORD reserved1,
               DWORD mode, DWORD gpsDataType, ModuleIfPair* mapData, ModuleIfPair* search, DWORD userPointDb,
               ModuleIfPair* highwayData, ModuleIfPair* routeManager, ModuleIfPair* tpeg, DWORD reserved2) override;
    void Close() override;
    void GetDataVersion(BYTE version[3]) override;
    void SetGuideOption(int id, int value) override;
    void EnableTraffic() override {}
    void Update(int reserved, const SYSTEMTIME* localTime) override {}
    int ComputeGuidance(NaviPosRecord* current, NaviPosRecord* previous, int reserved, BYTE* rgData, WORD* pictureA,
                        WORD* pictureB) override {
        return 0;
    }
    int IsGuideEvent() override { return 0; }
    int PrepareRoute(const void* startProj, const void* goalProj, const void* startProj2, const void* goalProj2,
                     int mode) override {
        return 0;
    }
    int PrepareRouteEx(const void* startPoint, const void* goalPoint, const void* projections, const void* links,
                       DWORD linkCount, DWORD holdValue, const DWORD viewValues[2], DWORD plannerValue) override {
        return 0;
    }
    void PrepareWaypoints(LONG lon, LONG lat, const void* projection, const char16_t* name) override {}
    void BeginPrepare(int handle) override {}
    void ResetRoute() override {}
    int IsGuiding(int waypoint) override { return 0; }
    void SetActiveRoute(const BYTE startRecord[20]) override {}
    void ClearRoute() override {}
    DWORD GetRouteDistance() override { return 0; }
    DWORD GetRouteTime() override { return 0; }
    DWORD GetRouteToll() override { return 0; }
    DWORD GetRouteCountA() override { return 0; }
    DWORD GetRouteCountB() override { return 0; }
    void GetRouteEndNames(char16_t* text1, char16_t* text2) override {}
    DWORD GetRouteValue() override { return 0; }
    int GetRouteSummaryText(BYTE* buffer, int value) override { return 0; }
    void StopGuidance(int mode) override {}
    void StartSimulation(DWORD word1, DWORD word2) override {}
    int GetNextTurn(NextTurnRecord* record) override { return 0; }
    void SetRoutePois(const void* options) override {}
    void SetRTMInfo(int on) override {}
    void OnTrafficSummary() override {}
    void ResetTotalDistance() override {}
    // Camera updates (RouteGuideCameras.cpp).
    int BuildCameraFile(const char16_t* sourcePath, const char16_t* tpegPath, const char16_t* ggiPath,
                        const void* cameraData, DWORD count, const char16_t* outPath) override;
    void ReloadCameras() override;
    void ApplyCameras() override {}

private:
    std::mutex m_lock;
    bool m_bOpen = false;
    DWORD m_dwDataVersion = 0;
    std::vector<DemoFeature> m_cameras;
    std::u16string m_strGgiPath; // Korea.ggi as opened, read again by ReloadCameras
    std::vector<DemoSign> m_signs;
    std::vector<DemoPhrase> m_phrases;
    std::vector<DemoAdmin> m_areas;
    std::map<int, int> m_options;
};
