#pragma once
// The TPEG traffic engine ("TPEGU.so"): reception and decoding of road-traffic messages, news,
// fuel prices, congestion and camera data. It reports new data through the event sink it was
// opened with, on its own thread. Used only when the traffic mode is not 99.
//
// Callers and what they rely on:
// - Module initialisation: Open(0, 0, 0, sink, "<Data>\\tpeg", "<Data>\\Korea.ggi", application
//   text (30 bytes, ANSI), 1) non-zero success (its low byte is kept); SetMode(traffic mode);
//   GetBroadcastType; GetServiceState(15 road-traffic messages, 24 news, 21 fuel prices);
//   OpenTrafficLinkData("<Data>\\Trafficinfo.gtt") non-zero success.
// - Traffic commands: SetParseStatus, SetRtmAccess/GetRtmData, SetNwsAccess/GetNwsData,
//   SetOnRouteTraffic (returns the new state), HasData(0 road-traffic, 1 news, 2 fuel prices).
// - Camera data: GetDataPath(11), GetCameraData(1, count out, TPEG.bin path).
// - Route search: SetTrafficTime(0, time text, lon, lat), GetTrafficTime(link, time text, kind,
//   lon, lat).
// - Menus: GetDataPath(20 traffic POI, 21 fuel prices); SetPoiAccess on entering and leaving the
//   main menu. Map buttons: HasSmtData before the traffic time machine.
// - Copy-data protocol: PushData(dwData, cbData, lpData) hands received traffic data on.
// - Turn panel overlay: GetSummaryImage(picture id, memory DC) selects the traffic-summary picture
//   into the DC (1, or 0 when there is none); GetSummaryImage(-1, the same DC) selects back what
//   the DC held.
// - Traffic calendar: HasSmtData (the time machine is offered only with it), SetTrafficTime with the
//   chosen time as twelve digits ("" for live traffic).
// - Traffic summary: LoadSectionList(road-class key, or the negative id of a section with
//   sub-sections), then GetSectionList walked to its end; DrawSummaryImage(section id, window DC,
//   memory DC, time text, width out, height out), the screen copies the picture out of the memory
//   DC, then ReleaseSummaryImage(-1, window DC, memory DC, 0).
// RtmRecord and NwsRecord: modules/TrafficRecords.h.

#include "modules/TrafficRecords.h"
#include "platform/Types.h"

class TpegEventSink;

// One entry of a section list (LoadSectionList / GetSectionList): a road class's section, linked
// to the next. Kept in the device's field order; the link is a native pointer, so the record is
// not the device's 80 bytes.
struct TrafficRegionNode {
    DWORD dwReserved;               // 0
    DWORD dwSectionId;              // 4: a signed id; negative: the section has sub-sections
    char szName[68];                // 8: in the device code page (CP949), zero-terminated
    const TrafficRegionNode* pNext; // null ends the list
};
// Road-class keys of LoadSectionList (tabs of the traffic summary): 101-106 서울, 201 수도권,
// 301-304 부산, 401-404 고속도로, 501-505 기타광역시.

class ITpeg {
public:
    virtual DWORD GetModuleVersion() = 0;

    virtual DWORD Open(DWORD reserved1, DWORD reserved2, DWORD reserved3, TpegEventSink* sink,
                       const char16_t* tpegFolder, const char16_t* ggiPath, const char* appText, DWORD mode) = 0;
    virtual void Close() = 0;
    virtual void SetMode(int trafficMode) = 0;
    virtual BYTE GetBroadcastType() = 0;
    // Availability of a service (15, 21, 24); 0 = not available.
    virtual int GetServiceState(int service) = 0;
    virtual int OpenTrafficLinkData(const char16_t* path) = 0;

    virtual int SetParseStatus(int parse) = 0;
    virtual int SetRtmAccess(BOOL access, const SYSTEMTIME* clock) = 0;
    virtual int SetNwsAccess(BOOL access) = 0;
    // The records held now and their number; null when none. The records belong to the engine.
    virtual const RtmRecord* GetRtmData(int* count) = 0;
    virtual const NwsRecord* GetNwsData(int* count) = 0;
    virtual int SetOnRouteTraffic(int on) = 0;
    // Non-zero when data of the kind (0 road-traffic, 1 news, 2 fuel prices) is held.
    virtual int HasData(int kind) = 0;
    // A path the engine keeps (11: the camera source file); null when none.
    virtual const char16_t* GetDataPath(int kind) = 0;
    // Camera records and their number (count out); null when none. They belong to the engine.
    virtual const void* GetCameraData(int kind, DWORD* count, const char16_t* tpegBinPath) = 0;
    virtual void SetTrafficTime(DWORD trafficLink, const char* timeText, LONG lon, LONG lat) = 0;
    virtual void GetTrafficTime(DWORD trafficLink, const char* timeText, int kind, LONG lon, LONG lat) = 0;
    virtual void PushData(ULONG_PTR dwData, DWORD cbData, const void* lpData) = 0;
    // Asks the engine to bring its data up to date (with the on-route traffic state in force);
    // returns the on-route traffic state.
    virtual int Refresh() = 0;
    // The main menu holds the traffic POI data open for the menus (1 on entry, 0 on leaving).
    virtual void SetPoiAccess(int access) = 0;
    // Non-zero when the engine holds the statistical traffic data of the time-machine view.
    virtual int HasSmtData() = 0;
    virtual int GetSummaryImage(int id, HDC dc) = 0;

    // ---- Traffic summary ----
    // Builds the section list of a road-class key, or the sub-sections of a section (its
    // negative id). Non-zero when the list was built (it may then be walked); 0 leaves none.
    virtual int LoadSectionList(int key) = 0;
    // The first entry of the list LoadSectionList built last; null when none. The entries stay the
    // engine's until the next LoadSectionList.
    virtual const TrafficRegionNode* GetSectionList() = 0;
    // Draws the summary picture of a section (for the time text "YYYYMMDDhhmm", or live traffic
    // when it is empty) into a bitmap that it selects into the caller's memory DC (made
    // compatible with the window DC); width and height receive its size. Non-zero when drawn.
    virtual int DrawSummaryImage(int sectionId, HDC windowDc, HDC memoryDc, const char* timeText, int* width,
                                 int* height) = 0;
    // Selects back what the memory DC held before DrawSummaryImage and frees the picture
    // (sectionId -1: whatever was drawn). Non-zero when a picture was released.
    virtual int ReleaseSummaryImage(int sectionId, HDC windowDc, HDC memoryDc, int reserved) = 0;

protected:
    ~ITpeg() = default;
};
