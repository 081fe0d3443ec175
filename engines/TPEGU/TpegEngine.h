#pragma once
// The TPEG traffic engine stand-in (TPEGU.so). Once open with an event sink it "receives" traffic
// on its own thread: a first batch a few seconds after opening, then one every interval (60 s, or
// NAV_TPEG_INTERVAL seconds from the environment), and one at once whenever data is pushed to it
// (PushData). Each batch is announced through the sink: the data time (0x10002), road-traffic
// messages (0x10003), news (0x10006) and the congestion summary (0x10001, sub-code 1), with the
// batch number as data; a camera update found complete in the tpeg folder ("CAMERA.BIN", newer than
// the last one announced) is announced as the camera event (0x10005) with its data version. A fetch
// (GetRtmData, GetNwsData) takes the newest batch; the records it returns stay valid until the next
// fetch of their kind. Operations that later screens give their
// real work answer "nothing" (0, null) until then.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/Gdi.h"
#include <string>
#include <vector>

#include "DemoRecords.h"
#include "EngineModule.h"
#include "PoiBroadcast.h"
#include "TrafficFeed.h"
#include "TrafficSections.h"
#include "modules/ITpeg.h"

class TpegEngine final : public ITpeg {
public:
    ~TpegEngine();
    DWORD GetModuleVersion() override { return 0x00070100; }
    DWORD Open(DWORD reserved1, DWORD reserved2, DWORD reserved3, TpegEventSink* sink, const char16_t* tpegFolder,
               const char16_t* ggiPath, const char* appText, DWORD mode) override;
    void Close() override;
    void SetMode(int trafficMode) override;
    BYTE GetBroadcastType() override;
    int GetServiceState(int service) override;
    int OpenTrafficLinkData(const char16_t* path) override;
    int SetParseStatus(int parse) override { return 1; }
    int SetRtmAccess(BOOL access, const SYSTEMTIME* clock) override { return 1; }
    int SetNwsAccess(BOOL access) override { return 1; }
    const RtmRecord* GetRtmData(int* count) override;
    const NwsRecord* GetNwsData(int* count) override;
    int SetOnRouteTraffic(int on) override { return on; }
    int HasData(int kind) override;
    // 11: the camera update file "<tpeg folder>\\CAMERA.BIN" (TpegCameras.cpp).
    const char16_t* GetDataPath(int kind) override;
    const void* GetCameraData(int kind, DWORD* count, const char16_t* tpegBinPath) override;
    // The chosen time of the traffic calendar (twelve digits, empty for live traffic) is kept and
    // published to the display, which colours the roads with the speeds predicted for it
    // (DemoTraffic.h).
    void SetTrafficTime(DWORD trafficLink, const char* timeText, LONG lon, LONG lat) override;
    void GetTrafficTime(DWORD trafficLink, const char* timeText, int kind, LONG lon, LONG lat) override {}
    void PushData(ULONG_PTR dwData, DWORD cbData, const void* lpData) override;
    // The stand-in's data arrive by PushData: nothing to fetch.
    int Refresh() override { return 0; }
    // POI access 1 holds the traffic POI file still while a screen lists it (PoiBroadcast.h).
    void SetPoiAccess(int access) override;
    // The traffic-summary picture: one drawn picture (a 154 x 100 panel) for every id.
    int GetSummaryImage(int id, HDC dc) override;
    // The demo's statistical traffic is there as soon as the engine is open.
    int HasSmtData() override;
    // The traffic summary (TpegSummary.cpp): section lists of the road network (TrafficSections.h)
    // and a picture of a section's roads coloured by their traffic.
    int LoadSectionList(int key) override;
    const TrafficRegionNode* GetSectionList() override;
    int DrawSummaryImage(int sectionId, HDC windowDc, HDC memoryDc, const char* timeText, int* width,
                         int* height) override;
    int ReleaseSummaryImage(int sectionId, HDC windowDc, HDC memoryDc, int reserved) override;

private:
    void Receive();
    void Run();
    void StopThread();

    std::mutex m_lock;
    HBITMAP m_hSummary = nullptr;      // the summary picture, made on first use
    HGDIOBJ m_hSummaryOld = nullptr;   // what the DC held before it
    HDC m_hSummaryDc = nullptr;
    std::condition_variable m_wake;
    bool m_bOpen = false;
    bool m_bStop = false;
    bool m_bPushed = false;
    std::thread m_thread;
    TpegEventSink* m_pSink = nullptr;
    int m_nMode = 0;
    std::vector<DemoRtm> m_rtm;
    std::vector<DemoNews> m_news;
    std::vector<DemoTrafficLink> m_links;
    TrafficFeed m_feed;
    std::uint32_t m_nBatches = 0;
    std::shared_ptr<TrafficBatch> m_pNewest;      // the last batch received
    std::shared_ptr<TrafficBatch> m_pRtmFetched;  // what the last road-traffic fetch returned
    std::shared_ptr<TrafficBatch> m_pNwsFetched;  // what the last news fetch returned
    // Camera update (TpegCameras.cpp): the file's path and the cameras last read from it.
    std::u16string m_strCameraPath;
    std::u16string m_strPoiPath; // the traffic POI file (path 20)
    PoiBroadcast m_poi; // the received traffic POIs, written to m_strPoiPath
    std::string m_strTrafficTime;
    std::u16string m_strTpegFolder;
    std::vector<DemoFeature> m_cameraUpdate;
    std::int32_t m_nCameraAnnounced = 0;
    bool CameraUpdateArrived(std::int32_t* version);
    // Fuel prices (TPEG\OIL.BIN in the tpeg folder): its path (GetDataPath(21)) and whether it is there.
    std::u16string m_strOilPath;
    bool m_bOilFile = false;
    // The traffic summary: the road network's sections, the list built last, the picture drawn
    // into a caller's DC and what that DC held before.
    TrafficSections m_sections;
    std::vector<TrafficRegionNode> m_sectionList;
    HBITMAP m_hSectionImage = nullptr;
    HGDIOBJ m_hSectionImageOld = nullptr;
    HDC m_hSectionImageDc = nullptr;
    void ReleaseSectionImage();
};
