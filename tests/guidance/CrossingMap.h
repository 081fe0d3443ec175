#pragma once
// A map of one crossing for the junction renderer: the junction C with four straight links of
// about 300 m (0 from the south into C, 1 C to the north, 2 C to the east, 3 C to the west), one
// park square north-east of C, places the test gives, and the scale of the demo map (0.245 m per
// longitude unit, 0.308 m per latitude unit).

#include <vector>

#include "modules/IMapData.h"

class CrossingMap final : public IMapData {
public:
    static constexpr LonLat kC{45700000, 13510000};
    static constexpr std::int32_t kLon = 1224, kLat = 973;

    std::vector<MapPoiRecord> pois;
    BYTE roadClass = 2, lanes = 3;

    static LonLat End(int link)
    {
        switch (link) {
        case 0: return {kC.lon, kC.lat - kLat};
        case 1: return {kC.lon, kC.lat + kLat};
        case 2: return {kC.lon + kLon, kC.lat};
        default: return {kC.lon - kLon, kC.lat};
        }
    }
    // Link 0 runs towards C; the others away from it.
    static LonLat Start(int link) { return link == 0 ? End(0) : kC; }
    static LonLat Finish(int link) { return link == 0 ? kC : End(link); }

    DWORD GetModuleVersion() override { return 1; }
    int Open(const char16_t*, DWORD) override { return 1; }
    void Close() override {}
    DWORD GetDataVersion() override { return 0; }
    void SetCacheLimit(DWORD, DWORD) override {}
    void ClearCacheAll(int) override {}
    DWORD GetCacheUsage() override { return 0; }
    void SetSearchLock(int) override {}
    int GetParcelKey(int, const LonLat*, MapArea*, MapParcelKey*) override { return 0; }
    void* LoadNearParcels(const MapParcelKey*, const MapArea*) override { return nullptr; }
    void ReleaseNearParcels(void*) override { ++released; }
    DWORD GetAdminCode(const LonLat*) override { return 0; }
    int GetAdminName(DWORD, char16_t*) override { return 0; }
    int FindNearestLink(int, const LonLat*, DWORD, MapLink*, DWORD) override { return 0; }
    int FindNearLinks(int, const LonLat* p, DWORD, MapLink* links, int maxLinks, int, int, int) override
    {
        if (!p || p->lon != kC.lon || p->lat != kC.lat)
            return 0;
        int n = 0;
        for (DWORD i = 0; i < 4 && n < maxLinks; ++i)
            links[n++] = MapLink{{0, i, 0}, kC, 0};
        return n;
    }
    int GetLinkAttributes(MapLinkAttributes* r) override
    {
        if (!r || r->key.dwLink > 3)
            return 0;
        r->byRoadClass = roadClass;
        r->byLanes = lanes;
        return 1;
    }
    DWORD GetLinkInfo(const MapLinkKey*, int) override { return 0; }
    const MapScaleRecord* GetScaleRecord(int level, const LonLat*) override { return level == 7 ? &scale : nullptr; }
    int GetMapUnits(int, int* x, int* y) override
    {
        *x = unit;
        *y = unit;
        return 1;
    }
    int GetLink(const MapLinkKey* key, MapLinkRecord* r) override
    {
        if (!key || key->dwLink > 3)
            return 0;
        const int l = static_cast<int>(key->dwLink);
        const LonLat s = Start(l), e = Finish(l);
        *r = MapLinkRecord{*key, s, e, static_cast<BYTE>(UtilGetBearing(&s, &e) / 20),
                           static_cast<BYTE>(UtilGetBearing(&e, &s) / 20), roadClass, 0};
        return 1;
    }
    int GetLinkShape(const MapLinkKey* key, LonLat* points, int maxPoints, int* needed) override
    {
        if (!key || key->dwLink > 3)
            return 0;
        if (needed)
            *needed = 2;
        if (maxPoints < 2)
            return 0;
        points[0] = Start(static_cast<int>(key->dwLink));
        points[1] = Finish(static_cast<int>(key->dwLink));
        return 2;
    }
    int GetNextLink(const MapLinkKey*, int*, MapLinkKey*) override { return 0; }
    void* BeginAreaQuery(int, const LonLat*, DWORD, int kind) override { return kind == 0x24 ? &areaCursor : nullptr; }
    int NextAreaFeature(void* q, MapAreaFeature* f) override
    {
        if (q != &areaCursor || areaCursor > 0)
            return 0;
        ++areaCursor;
        *f = MapAreaFeature{2, 5, park, nullptr};
        return 1;
    }
    void ReleaseAreaFeature(void*, MapAreaFeature*) override {}
    const char* GetMapNoticeText() override { return nullptr; }
    int GetCoordinateInfo(MapCoordinateInfo* info) override
    {
        if (info)
            *info = MapCoordinateInfo{};
        return 0;
    }
    void FreeEdgeFlags(MapAreaFeature*) override {}
    void EndAreaQuery(void*) override { areaCursor = 0; }
    int GetPoisInRadius(int, const LonLat*, DWORD, MapPoiRecord* out, int maxRecords, int) override
    {
        const int n = std::min(static_cast<int>(pois.size()), maxRecords);
        for (int i = 0; i < n; ++i)
            out[i] = pois[static_cast<std::size_t>(i)];
        return n;
    }

    MapScaleRecord scale{0x400, {0x8000 | 245, 0x8000 | 308}};
    int unit = 1000;
    int released = 0;
    int areaCursor = 0;
    LonLat park[5] = {{kC.lon + 200, kC.lat + 200},
                      {kC.lon + 600, kC.lat + 200},
                      {kC.lon + 600, kC.lat + 600},
                      {kC.lon + 200, kC.lat + 600},
                      {kC.lon + 200, kC.lat + 200}};
};
