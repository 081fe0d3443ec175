#pragma once
// A recording fake of the map-data engine (IMapData): every call is recorded with its arguments
// and returns its scripted result (FakeEngine.h).

#include "fakes/FakeEngine.h"
#include "modules/IMapData.h"

class FakeMapData : public IMapData, public FakeEngine {
public:
    FakeMapData() : FakeEngine("Dal") {}

    DWORD version = 0x10000;
    std::u16string adminName = u"서울특별시 중구 명동";

    DWORD GetModuleVersion() override { return version; }
    int Open(const char16_t* path, DWORD flags) override { return Call<int>("Open", 1, path, flags); }
    void Close() override { Call("Close", 0); }
    DWORD GetDataVersion() override { return Call<DWORD>("GetDataVersion", 0); }
    void SetCacheLimit(DWORD limit1, DWORD limit2) override { Call("SetCacheLimit", 0, limit1, limit2); }
    void ClearCacheAll(int mode) override { Call("ClearCacheAll", 0, mode); }
    DWORD GetCacheUsage() override { return Call<DWORD>("GetCacheUsage", 0); }
    void SetSearchLock(int locked) override { Call("SetSearchLock", 0, locked); }
    int GetParcelKey(int level, const LonLat* position, MapArea* area, MapParcelKey* key) override {
        return Call<int>("GetParcelKey", 0, level, position, area, key);
    }
    void* LoadNearParcels(const MapParcelKey* key, const MapArea* area) override {
        Call("LoadNearParcels", 0, key, area);
        return nullptr;
    }
    void ReleaseNearParcels(void* handle) override { Call("ReleaseNearParcels", 0, handle); }
    DWORD GetAdminCode(const LonLat* position) override { return Call<DWORD>("GetAdminCode", 0, position); }
    int GetAdminName(DWORD code, char16_t* name) override {
        const int r = Call<int>("GetAdminName", 1, code);
        u16cpy(name, kAdminNameUnits, r ? adminName.c_str() : u"");
        return r;
    }
    int FindNearestLink(int kind, const LonLat* position, DWORD radius, MapLink* link, DWORD flags) override {
        return Call<int>("FindNearestLink", 0, kind, position, radius, link, flags);
    }
    int FindNearLinks(int kind, const LonLat* position, DWORD radius, MapLink* links, int maxLinks, int option1,
                      int option2, int option3) override {
        return Call<int>("FindNearLinks", 0, kind, position, radius, links, maxLinks, option1, option2, option3);
    }
    int GetLinkAttributes(MapLinkAttributes* record) override { return Call<int>("GetLinkAttributes", 0, record); }
    DWORD GetLinkInfo(const MapLinkKey* key, int direction) override {
        return Call<DWORD>("GetLinkInfo", 0, key, direction);
    }
    // Junction-view queries answer "nothing" here; tests/guidance has a map of one crossing.
    const MapScaleRecord* GetScaleRecord(int level, const LonLat* position) override {
        Call("GetScaleRecord", 0, level, position);
        return nullptr;
    }
    int GetMapUnits(int level, int* unitX, int* unitY) override { return Call<int>("GetMapUnits", 0, level); }
    int GetLink(const MapLinkKey* key, MapLinkRecord* record) override { return Call<int>("GetLink", 0, key); }
    int GetLinkShape(const MapLinkKey* key, LonLat* points, int maxPoints, int* needed) override {
        return Call<int>("GetLinkShape", 0, key, maxPoints);
    }
    int GetNextLink(const MapLinkKey* key, int* forward, MapLinkKey* next) override {
        return Call<int>("GetNextLink", 0, key);
    }
    void* BeginAreaQuery(int level, const LonLat* position, DWORD radius, int kind) override {
        Call("BeginAreaQuery", 0, level, position, radius, kind);
        return nullptr;
    }
    int NextAreaFeature(void* query, MapAreaFeature* feature) override { return Call<int>("NextAreaFeature", 0, query); }
    void ReleaseAreaFeature(void* query, MapAreaFeature* feature) override { Call("ReleaseAreaFeature", 0, query); }
    void FreeEdgeFlags(MapAreaFeature* feature) override { Call("FreeEdgeFlags", 0); }
    void EndAreaQuery(void* query) override { Call("EndAreaQuery", 0, query); }
    int GetPoisInRadius(int level, const LonLat* position, DWORD radius, MapPoiRecord* records, int maxRecords,
                        int kind) override {
        return Call<int>("GetPoisInRadius", 0, level, position, radius, maxRecords, kind);
    }
    const char* GetMapNoticeText() override
    {
        Call("GetMapNoticeText", 0);
        return noticeText;
    }
    const char* noticeText = nullptr;
    // The bounds GetCoordinateInfo answers with (result 1 unless scripted).
    MapCoordinateInfo bounds{};
    int GetCoordinateInfo(MapCoordinateInfo* info) override
    {
        const int r = Call<int>("GetCoordinateInfo", 1, info);
        if (info)
            *info = r ? bounds : MapCoordinateInfo{};
        return r;
    }
};
