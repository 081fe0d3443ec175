#pragma once
// A recording fake of the TPEG engine (ITpeg): every call is recorded with its arguments
// and returns its scripted result (FakeEngine.h).

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "fakes/FakeEngine.h"
#include "modules/ITpeg.h"
#include "platform/Gdi.h"

class FakeTpeg : public ITpeg, public FakeEngine {
public:
    FakeTpeg() : FakeEngine("Tpeg") {}

    DWORD version = 0x10000;
    // The arrays the fetches hand out (null: none).
    const RtmRecord* rtm = nullptr;
    int rtmCount = 0;
    const NwsRecord* nws = nullptr;
    int nwsCount = 0;
    std::u16string dataPath; // what GetDataPath answers (empty: null)

    DWORD GetModuleVersion() override { return version; }
    DWORD Open(DWORD reserved1, DWORD reserved2, DWORD reserved3, TpegEventSink* sink, const char16_t* tpegFolder,
               const char16_t* ggiPath, const char* appText, DWORD mode) override {
        return Call<DWORD>("Open", 1, reserved1, reserved2, reserved3, sink, tpegFolder, ggiPath, appText, mode);
    }
    void Close() override { Call("Close", 0); }
    void SetMode(int trafficMode) override { Call("SetMode", 0, trafficMode); }
    BYTE GetBroadcastType() override { return Call<BYTE>("GetBroadcastType", 0); }
    int GetServiceState(int service) override { return Call<int>("GetServiceState", 0, service); }
    int OpenTrafficLinkData(const char16_t* path) override { return Call<int>("OpenTrafficLinkData", 1, path); }
    int SetParseStatus(int parse) override { return Call<int>("SetParseStatus", 0, parse); }
    int SetRtmAccess(BOOL access, const SYSTEMTIME* clock) override {
        return Call<int>("SetRtmAccess", 0, access, clock);
    }
    int SetNwsAccess(BOOL access) override { return Call<int>("SetNwsAccess", 0, access); }
    const RtmRecord* GetRtmData(int* count) override {
        Call("GetRtmData", 0, count);
        if (count && rtm)
            *count = rtmCount;
        return rtm;
    }
    const NwsRecord* GetNwsData(int* count) override {
        Call("GetNwsData", 0, count);
        if (count && nws)
            *count = nwsCount;
        return nws;
    }
    int SetOnRouteTraffic(int on) override { return Call<int>("SetOnRouteTraffic", 0, on); }
    int HasData(int kind) override { return Call<int>("HasData", 0, kind); }
    const char16_t* GetDataPath(int kind) override {
        Call("GetDataPath", 0, kind);
        return dataPath.empty() ? nullptr : dataPath.c_str();
    }
    const void* GetCameraData(int kind, DWORD* count, const char16_t* tpegBinPath) override {
        Call("GetCameraData", 0, kind, count, tpegBinPath);
        return nullptr;
    }
    void SetTrafficTime(DWORD trafficLink, const char* timeText, LONG lon, LONG lat) override {
        Call("SetTrafficTime", 0, trafficLink, timeText, lon, lat);
    }
    void GetTrafficTime(DWORD trafficLink, const char* timeText, int kind, LONG lon, LONG lat) override {
        Call("GetTrafficTime", 0, trafficLink, timeText, kind, lon, lat);
    }
    int Refresh() override { return Call<int>("Refresh", 0); }
    void SetPoiAccess(int access) override { Call("SetPoiAccess", 0, access); }
    int HasSmtData() override { return Call<int>("HasSmtData", 1); }
    int GetSummaryImage(int id, HDC) override { return Call<int>("GetSummaryImage", 1, id); }

    // The traffic summary: LoadSectionList answers 1 (unless scripted) and links the entries of
    // sectionLists[key] (section id, name in CP949) for GetSectionList; a key not listed builds none.
    std::map<int, std::vector<std::pair<std::int32_t, std::string>>> sectionLists;
    // The size DrawSummaryImage reports; the picture it selects into the memory DC is filled with
    // imageColour (made compatible with the window DC, or the memory DC without one).
    int imageWidth = 240, imageHeight = 120;
    COLORREF imageColour = RGB(0x30, 0xC0, 0x50);
    int LoadSectionList(int key) override {
        m_nodes.clear();
        const auto it = sectionLists.find(key);
        const int r = Call<int>("LoadSectionList", it != sectionLists.end() ? 1 : 0, key);
        if (r && it != sectionLists.end()) {
            m_nodes.resize(it->second.size());
            for (std::size_t i = 0; i < m_nodes.size(); ++i) {
                m_nodes[i].dwSectionId = static_cast<DWORD>(it->second[i].first);
                std::snprintf(m_nodes[i].szName, sizeof m_nodes[i].szName, "%s", it->second[i].second.c_str());
                m_nodes[i].pNext = i + 1 < m_nodes.size() ? &m_nodes[i + 1] : nullptr;
            }
        }
        return r;
    }
    const TrafficRegionNode* GetSectionList() override {
        Call("GetSectionList", 0);
        return m_nodes.empty() ? nullptr : m_nodes.data();
    }
    int DrawSummaryImage(int sectionId, HDC windowDc, HDC memoryDc, const char* timeText, int* width,
                         int* height) override {
        const int r = Call<int>("DrawSummaryImage", 1, sectionId, windowDc, memoryDc, timeText);
        if (width)
            *width = r ? imageWidth : 0;
        if (height)
            *height = r ? imageHeight : 0;
        if (r && memoryDc && !m_picture) {
            m_picture = CreateCompatibleBitmap(windowDc ? windowDc : memoryDc, imageWidth, imageHeight);
            m_pictureDc = memoryDc;
            m_pictureOld = SelectObject(memoryDc, m_picture);
            RECT all{0, 0, imageWidth, imageHeight};
            HBRUSH brush = CreateSolidBrush(imageColour);
            FillRect(memoryDc, &all, brush);
            DeleteObject(brush);
        }
        return r;
    }
    int ReleaseSummaryImage(int sectionId, HDC windowDc, HDC memoryDc, int reserved) override {
        if (m_picture) {
            SelectObject(m_pictureDc, m_pictureOld);
            DeleteObject(m_picture);
            m_picture = nullptr;
        }
        return Call<int>("ReleaseSummaryImage", 1, sectionId, windowDc, memoryDc, reserved);
    }

private:
    std::vector<TrafficRegionNode> m_nodes;
    HBITMAP m_picture = nullptr;
    HDC m_pictureDc = nullptr;
    HGDIOBJ m_pictureOld = nullptr;
    void PushData(ULONG_PTR dwData, DWORD cbData, const void* lpData) override {
        Call("PushData", 0, dwData, cbData, lpData);
    }
};
