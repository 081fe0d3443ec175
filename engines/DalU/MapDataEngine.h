#pragma once
// The map-data engine stand-in (DalU.so). Operations that later screens give their real work
// answer "nothing" (0, null) until then. It reads Korea.gma (nodes, links, road names, districts,
// features) and, when it lies beside it, Trafficinfo.gtt (the traffic link ids of GetLinkInfo);
// it answers district codes and names and the links near a position.

#include <mutex>
#include <memory>
#include <vector>

#include "DemoRecords.h"
#include "MapPlaces.h"
#include "EngineModule.h"
#include "modules/IMapData.h"

class MapDataEngine final : public IMapData {
public:
    DWORD GetModuleVersion() override { return 0x00070100; }
    int Open(const char16_t* path, DWORD flags) override;
    void Close() override;
    DWORD GetDataVersion() override;
    void SetCacheLimit(DWORD limit1, DWORD limit2) override;
    void ClearCacheAll(int mode) override;
    DWORD GetCacheUsage() override;
    void SetSearchLock(int locked) override;
    int GetParcelKey(int level, const LonLat* position, MapArea* area, MapParcelKey* key) override { return 0; }
    void* LoadNearParcels(const MapParcelKey* key, const MapArea* area) override { return nullptr; }
    void ReleaseNearParcels(void* handle) override {}
    DWORD GetAdminCode(const LonLat* position) override;
    int GetAdminName(DWORD code, char16_t* name) override;
    int FindNearestLink(int kind, const LonLat* position, DWORD radius, MapLink* link, DWORD flags) override;
    int FindNearLinks(int kind, const LonLat* position, DWORD radius, MapLink* links, int maxLinks, int option1,
                      int option2, int option3) override;
    int GetLinkAttributes(MapLinkAttributes* record) override;
    DWORD GetLinkInfo(const MapLinkKey* key, int direction) override;
    const char* GetMapNoticeText() override;
    // The box around every node, shape point, district and area of the map.
    int GetCoordinateInfo(MapCoordinateInfo* info) override;

    // Junction views (MapDataJunction.cpp).
    const MapScaleRecord* GetScaleRecord(int level, const LonLat* position) override;
    int GetMapUnits(int level, int* unitX, int* unitY) override;
    int GetLink(const MapLinkKey* key, MapLinkRecord* record) override;
    int GetLinkShape(const MapLinkKey* key, LonLat* points, int maxPoints, int* needed) override;
    int GetNextLink(const MapLinkKey* key, int* forward, MapLinkKey* next) override;
    void* BeginAreaQuery(int level, const LonLat* position, DWORD radius, int kind) override;
    int NextAreaFeature(void* query, MapAreaFeature* feature) override;
    void ReleaseAreaFeature(void* query, MapAreaFeature* feature) override;
    void FreeEdgeFlags(MapAreaFeature* feature) override;
    void EndAreaQuery(void* query) override;
    int GetPoisInRadius(int level, const LonLat* position, DWORD radius, MapPoiRecord* records, int maxRecords,
                        int kind) override;

private:
    const DemoLink* Link(const MapLinkKey* key) const;
    // The map's bounds from what it holds (Open; the map has nodes).
    MapCoordinateInfo Bounds() const;
    // Millimetres from the position to the link, and the nearest point of the link.
    std::int32_t Distance(const LonLat& position, const DemoLink& link, LonLat* nearest) const;
    // The link's shape from its start to its end (its two nodes when Korea.grl has none).
    std::vector<LonLat> Shape(std::uint32_t link) const;
    // Loads Korea.grl, the areas of Korea.gma and Korea.gpi for the junction views.
    void LoadJunctionData(const DemoFile& map, const std::u16string& folder);

    std::mutex m_lock;
    bool m_bOpen = false;
    DWORD m_dwDataVersion = 0;
    std::vector<DemoNode> m_nodes;
    std::vector<DemoLink> m_links;
    std::vector<DemoName> m_names;
    std::vector<DemoAdmin> m_districts;
    std::vector<DemoTrafficLink> m_trafficLinks; // sorted by link
    std::vector<DemoShape> m_shapes;     // indexed by link when complete, else empty
    std::vector<DemoNode> m_shapePoints;
    std::vector<DemoLand> m_lands;
    std::shared_ptr<const std::vector<MapPlace>> m_pois; // shared with the display (SharedMapPlaces)
    std::vector<std::uint32_t> m_categories; // category codes in file order (icon kind = index + 1)
    std::vector<std::vector<std::uint32_t>> m_nodeLinks;
    MapScaleRecord m_scale{};
    MapCoordinateInfo m_bounds{};
    DWORD m_dwCacheLimit[2] = {};
    int m_nSearchLock = 0;
};
