#pragma once
// The records of the demo data files (tools/mkdemo/README.md describes each file). Records are
// byte-packed and little-endian; the stand-ins copy a record out of the file with memcpy, which is
// why the build requires a little-endian host. Texts are zero-terminated UTF-16 of fixed size.

#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the demo files are read by copying records");

#pragma pack(push, 1)

// ---- Korea.gma ("GMA1"): the map ----
// "NODE": a road junction or end.
struct DemoNode {
    std::int32_t lon;
    std::int32_t lat;
};
static_assert(sizeof(DemoNode) == 8);

// Positions are in 1/360000 degree. One on the earth lies within ±180° of longitude and ±90° of
// latitude, so that the difference or the sum of two (what a reader computes in 32 bits) stays far
// inside the range of an int32; a table with a position beyond is damaged (DemoTable).
inline constexpr std::int32_t kDemoMaxLon = 180 * 360000;
inline constexpr std::int32_t kDemoMaxLat = 90 * 360000;
inline constexpr bool DemoOnEarth(std::int32_t lon, std::int32_t lat)
{
    return lon >= -kDemoMaxLon && lon <= kDemoMaxLon && lat >= -kDemoMaxLat && lat <= kDemoMaxLat;
}

// Road classes of "LINK", as GetLinkAttributes reports them.
enum : std::uint8_t {
    ROAD_HIGHWAY = 0,
    ROAD_CITY_HIGHWAY = 1,
    ROAD_NATIONAL = 2,
    ROAD_PROVINCIAL = 3,
    ROAD_CITY = 4,
    ROAD_LOCAL = 5,
};
// Facilities on a link.
enum : std::uint8_t {
    FACILITY_NONE = 0,
    FACILITY_INTERCHANGE = 1,
    FACILITY_REST_AREA = 2,
    FACILITY_TOLLGATE = 3,
    FACILITY_JUNCTION = 4,
};
// "LINK": a road between two nodes. A one-way link may be driven from `from` to `to` only.
struct DemoLink {
    std::uint32_t from;       // node index
    std::uint32_t to;         // node index
    std::uint32_t name;       // index in "NAME", 0xFFFFFFFF none
    std::uint32_t length;     // metres
    std::uint32_t adminCode;  // district of its middle
    std::uint8_t roadClass;
    std::uint8_t oneWay;      // 1: from -> to only
    std::uint8_t lanes;
    std::uint8_t speedLimit;  // km/h
    std::uint8_t facility;
    std::uint8_t reserved[3];
};
static_assert(sizeof(DemoLink) == 28);

// "NAME": a road name.
struct DemoName {
    char16_t text[24];
};
static_assert(sizeof(DemoName) == 48);

// "ADMN": an administrative district (동) with its area and its full name ("시 구 동").
struct DemoAdmin {
    std::uint32_t code;     // ten-digit district code
    std::int32_t left;      // area: longitudes left..right, latitudes bottom..top
    std::int32_t bottom;
    std::int32_t right;
    std::int32_t top;
    char16_t city[8];       // 시
    char16_t district[8];   // 구
    char16_t dong[8];       // 동
};
static_assert(sizeof(DemoAdmin) == 68);

// "FEAT" (also in Korea.ggi as "CAM_"): a traffic light or speed camera on a link, or the start
// and end of a section speed enforcement (the limit in speed on both).
enum : std::uint8_t { FEATURE_LIGHT = 1, FEATURE_CAMERA = 2, FEATURE_SECTION_START = 3, FEATURE_SECTION_END = 4 };
struct DemoFeature {
    std::int32_t lon;
    std::int32_t lat;
    std::uint32_t link;
    std::uint8_t kind;
    std::uint8_t speed;     // camera limit, km/h
    std::uint8_t reserved[2];
};
static_assert(sizeof(DemoFeature) == 16);

// "LAND": an area of water or park drawn under the roads: a polygon of up to eight points.
enum : std::uint8_t { LAND_WATER = 1, LAND_PARK = 2 };
struct DemoLand {
    std::uint8_t kind;       // LAND_*
    std::uint8_t count;      // points used, 3..8
    std::uint8_t reserved[2];
    DemoNode points[8];
    char16_t name[16];
};
static_assert(sizeof(DemoLand) == 100);

// ---- Korea.gnw ("GNW1"): the road network ----
// "ARC_": one drivable direction of a link with its travel time.
struct DemoArc {
    std::uint32_t link;
    std::uint32_t from;
    std::uint32_t to;
    std::uint32_t seconds;
};
static_assert(sizeof(DemoArc) == 16);

// ---- Korea.grl ("GRL1"): link shapes ----
// "SHAP": the shape of a link: count points from index first of "PNTS".
struct DemoShape {
    std::uint32_t link;
    std::uint32_t first;
    std::uint32_t count;
};
static_assert(sizeof(DemoShape) == 12);
// "PNTS": DemoNode records.

// ---- Korea.ghw ("GHW1") and Korea.ghd ("GHD1"): highway facilities ----
// "FACI": an interchange, junction, rest area or tollgate.
struct DemoFacility {
    std::uint32_t id;
    std::int32_t lon;
    std::int32_t lat;
    std::uint32_t link;
    std::uint8_t kind;       // FACILITY_*
    std::uint8_t reserved[3];
    char16_t name[16];
};
static_assert(sizeof(DemoFacility) == 52);
// "TOLL" of Korea.ghd: the fare between two interchanges.
struct DemoToll {
    std::uint32_t from;
    std::uint32_t to;
    std::uint32_t fare;      // won
};
static_assert(sizeof(DemoToll) == 12);
// "REST" of Korea.ghd: services of a rest area (bits: 1 fuel, 2 food, 4 toilets, 8 charging).
struct DemoRest {
    std::uint32_t facility;
    std::uint32_t services;
};
static_assert(sizeof(DemoRest) == 8);

// ---- Korea.gpi ("GPI1"): points of interest ----
// "POI_": a place. Telephone 0<area>-<exchange>-<line>.
struct DemoPoi {
    char16_t name[32];
    std::uint32_t category;
    std::int32_t lon;
    std::int32_t lat;
    std::uint32_t adminCode;
    char16_t address[32];    // "이촌동 123-4"
    std::uint16_t telArea;
    std::uint16_t telExchange;
    std::uint16_t telLine;
    std::uint8_t brand;      // fuel brand, 0 none
    std::uint8_t reserved;
};
static_assert(sizeof(DemoPoi) == 152);
// "CATE": a category and its name.
struct DemoCategory {
    std::uint32_t code;
    char16_t name[16];
};
static_assert(sizeof(DemoCategory) == 36);

// ---- Korea.gkw ("GKW1"): keyword index ----
// "WORD": a word of a POI name and the POI's index.
struct DemoKeyword {
    char16_t word[16];
    std::uint32_t poi;
};
static_assert(sizeof(DemoKeyword) == 36);

// ---- Korea.gad ("GAD1"): addresses: "ADMN" DemoAdmin records ----

// ---- Korea.gth ("GTH1"): themes ----
// "THEM": a theme; "ITEM": a POI of a theme.
struct DemoTheme {
    std::uint32_t id;
    char16_t name[16];
};
static_assert(sizeof(DemoTheme) == 36);
struct DemoThemeItem {
    std::uint32_t theme;
    std::uint32_t poi;
};
static_assert(sizeof(DemoThemeItem) == 8);
// "PHOT": the photo of a place in Korea.gti (a JPEG picture of size bytes at offset).
struct DemoPhoto {
    std::uint32_t poi;
    std::uint32_t offset;
    std::uint32_t size;
    std::uint16_t width;
    std::uint16_t height;
};
static_assert(sizeof(DemoPhoto) == 16);
// ---- Korea.gpu ("GPU1"): partner places ----
// "PART": a partner entry of a place (POI index): its statistics id and audio notice.
struct DemoPartner {
    std::uint32_t id;
    std::uint32_t poi;
    char16_t audio[128];
};
static_assert(sizeof(DemoPartner) == 264);

// ---- TPEG\OIL.BIN ("OIL1"): fuel prices received over the air ----
// "OIL_": the prices of a fuel station (POI index), in won; 0 = not sold.
struct DemoOilPrice {
    std::uint32_t poi;
    std::uint16_t price[5];   // premium gasoline, gasoline, diesel, kerosene, LPG
    std::uint8_t date[4];     // year - 2000, month, day, hour
    std::uint8_t services;    // service flags 8, 4, 2, 1 (the fuel screens' service icons)
    std::uint8_t reserved;
};
static_assert(sizeof(DemoOilPrice) == 20);

// ---- <user data>\MyPoint\MyPoint.dat ("UPT1"): the user's points ----
// "UPNT": a point of a group ("우리집", "회사", "관심지", "사용자카메라" or a group of the user's).
struct DemoUserPoint {
    char16_t group[8];
    std::uint8_t kind;        // 0 home, 1 company, 2 favourite place, others the user's
    std::uint8_t reserved[3];
    std::int32_t lon;
    std::int32_t lat;
    char16_t name[32];
};
static_assert(sizeof(DemoUserPoint) == 92);

// ---- Korea.ggi ("GGI1"): guidance: "CAM_" DemoFeature records (cameras and lights) ----
// ---- Korea.gjp ("GJP1"): real-picture junctions ----
// "JPIC": a junction (a node position) with a photograph in Reviv6.ovo: the day and night
// picture ids, the arrow id (0 none) and the picture kind (1, or 0).
struct DemoJunctionPicture {
    std::int32_t lon;
    std::int32_t lat;
    std::uint32_t day;
    std::uint32_t night;
    std::uint32_t arrow;
    std::uint8_t kind;
    std::uint8_t reserved[3];
};
static_assert(sizeof(DemoJunctionPicture) == 24);

// ---- Korea.gsb ("GSB1"): signboards ----
struct DemoSign {
    std::uint32_t link;
    char16_t text[16];
};
static_assert(sizeof(DemoSign) == 36);
// ---- Korea.gtg ("GTG1"): turn phrases ----
struct DemoPhrase {
    std::uint32_t code;
    char16_t text[24];
};
static_assert(sizeof(DemoPhrase) == 52);
// ---- Korea.gea ("GEA1"): guidance areas: "AREA" DemoAdmin records ----

// ---- Trafficinfo.gtt ("GTT1"): traffic links ----
// "TLNK": the traffic link ids of a map link (0 none).
struct DemoTrafficLink {
    std::uint32_t link;
    std::uint32_t forward;
    std::uint32_t backward;
};
static_assert(sizeof(DemoTrafficLink) == 12);

// ---- TPEG\TPEG.BIN ("TPG1"): received traffic data ----
// "RTM_": a road-traffic message; "NWS_": a news text. Times are seconds since 1970 (UTC): an
// event starts and ends once, whenever it is received.
struct DemoRtm {
    std::uint32_t id;
    std::int32_t lon;
    std::int32_t lat;
    std::uint8_t kind;       // 1 accident, 2 works, 3 congestion, 4 other
    std::uint8_t reserved[3];
    char16_t text[32];
    std::uint32_t start;
    std::uint32_t end;
};
static_assert(sizeof(DemoRtm) == 88);
struct DemoNews {
    char16_t text[48];
    std::uint32_t reported;  // 0: no report time
};
static_assert(sizeof(DemoNews) == 100);

// ---- ThemeStyle_*.bin ("THM1"): map colours ----
// "COLR": the colour of a map element (0x00BBGGRR).
struct DemoColour {
    std::uint32_t element;
    std::uint32_t colour;
};
static_assert(sizeof(DemoColour) == 8);

// ---- Wav\prompts.bin ("PRM1"): voice prompts ----
// "PRMT": a prompt id ("CT00035") and the Korean text spoken for it.
struct DemoPrompt {
    char16_t id[8];
    char16_t text[40];
};
static_assert(sizeof(DemoPrompt) == 96);

#pragma pack(pop)

// Data version of the demo set (yyyymmdd).
inline constexpr std::uint32_t kDemoDataVersion = 20261201;
