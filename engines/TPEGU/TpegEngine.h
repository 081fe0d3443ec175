#pragma once
// The TPEG traffic engine stand-in (TPEGU.so). Operations that later screens give their real work
// answer "nothing" (0, null) until then.

#include <mutex>
#include <string>
#include <vector>

#include "DemoRecords.h"
#include "EngineModule.h"
#include "modules/ITpeg.h"

class TpegEngine final : public ITpeg {
public:
    DWORD GetModuleVersion() override { return 0x00070100; }
    DWORD Open(DWORD reserved1, DWORD reserved2, DWORD reserved3, TpegEventSink* sink, const char16_t* tpegFolder,
               const char16_t* ggiPath, const char* appText, DWORD mode) override;
    void Close() override;
    void SetMode(int trafficMode) override;
    BYTE GetBroadcastType() override;
    int GetServiceState(int service) override;
    int OpenTrafficLinkData(const char16_t* path) override;
    int SetParseStatus(int parse) override { return 0; }
    int SetRtmAccess(BOOL access, const SYSTEMTIME* clock) override { return 0; }
    int SetNwsAccess(BOOL access) override { return 0; }
    const RtmRecord* GetRtmData(int* count) override { return nullptr; }
    const NwsRecord* GetNwsData(int* count) override { return nullptr; }
    int SetOnRouteTraffic(int on) override { return 0; }
    int HasData(int kind) override;
    // 11: the camera update file "<tpeg folder>\\CAMERA.BIN" (TpegCameras.cpp).
    const char16_t* GetDataPath(int kind) override;
    const void* GetCameraData(int kind, DWORD* count, const char16_t* tpegBinPath) override;
    void SetTrafficTime(DWORD trafficLink, const char* timeText, LONG lon, LONG lat) override {}
    void GetTrafficTime(DWORD trafficLink, const char* timeText, int kind, LONG lon, LONG lat) override {}
    void PushData(ULONG_PTR dwData, DWORD cbData, const void* lpData) override {}

private:
    std::mutex m_lock;
    bool m_bOpen = false;
    TpegEventSink* m_pSink = nullptr;
    int m_nMode = 0;
    std::vector<DemoRtm> m_rtm;
    std::vector<DemoNews> m_news;
    std::vector<DemoTrafficLink> m_links;
    // Camera update (TpegCameras.cpp): the file's path and the cameras last read from it.
    std::u16string m_strCameraPath;
    std::vector<DemoFeature> m_cameraUpdate;
    std::int32_t m_nCameraAnnounced = 0;
    bool CameraUpdateArrived(std::int32_t* version);
};
