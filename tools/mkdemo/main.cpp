// mkdemo: writes the demo data set of a small Korean city into a Data folder, under the file names
// the engines are opened with, and on request the demo user data into a UserData folder. Usage:
// mkdemo <Data folder> [font folder] [--user-data <UserData folder>]. The output depends on
// nothing but this program (and the two fonts it copies), so every build makes the same files.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../ToolCommandLine.h"
#include "City.h"
#include "Addresses.h"
#include "AroundData.h"
#include "JunctionPictures.h"
#include "NoticePictures.h"
#include "TelData.h"
#include "ScalePlaces.h"
#include "SearchIndexes.h"
#include "SearchPlaces.h"
#include "TpegPois.h"
#include "UserData.h"
#include "DemoSettings.h"
#include "DemoFile.h"
#include "base/JpegGlue.h"

namespace fs = std::filesystem;

namespace {

bool Write(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<std::uint8_t> MapFile(const City& c)
{
    DemoWriter w("GMA1", kDemoDataVersion);
    w.Add("NODE", c.nodes);
    w.Add("LINK", c.links);
    w.Add("NAME", c.names);
    w.Add("ADMN", c.districts);
    w.Add("FEAT", c.features);
    w.Add("LAND", c.land);
    return w.Finish();
}

std::vector<std::uint8_t> NetworkFile(const City& c)
{
    std::vector<DemoArc> arcs;
    for (std::uint32_t i = 0; i < c.links.size(); ++i) {
        const DemoLink& l = c.links[i];
        const std::uint32_t seconds = l.length * 36 / (l.speedLimit * 10) + 1;
        arcs.push_back({i, l.from, l.to, seconds});
        if (!l.oneWay)
            arcs.push_back({i, l.to, l.from, seconds});
    }
    DemoWriter w("GNW1", kDemoDataVersion);
    w.Add("ARC_", arcs);
    w.Add("NODE", c.nodes);
    return w.Finish();
}

std::vector<std::uint8_t> ShapeFile(const City& c)
{
    std::vector<DemoShape> shapes;
    std::vector<DemoNode> points;
    for (std::uint32_t i = 0; i < c.links.size(); ++i) {
        const DemoLink& l = c.links[i];
        shapes.push_back({i, static_cast<std::uint32_t>(points.size()), 3});
        const DemoNode& a = c.nodes[l.from];
        const DemoNode& b = c.nodes[l.to];
        points.push_back(a);
        points.push_back({(a.lon + b.lon) / 2, (a.lat + b.lat) / 2});
        points.push_back(b);
    }
    DemoWriter w("GRL1", kDemoDataVersion);
    w.Add("SHAP", shapes);
    w.Add("PNTS", points);
    return w.Finish();
}

template <typename T>
std::vector<std::uint8_t> OneSection(const char* kind, const char* id, const std::vector<T>& records)
{
    DemoWriter w(kind, kDemoDataVersion);
    w.Add(id, records);
    return w.Finish();
}

// A colour theme of the map display. Elements: 0 land, 1 highway, 2 national road, 3 city road,
// 4 local road, 5 water, 6 park, 7 labels, 8 road casing, 9 route line, 10 label halo.
struct Theme {
    std::uint32_t colour[11]; // 0x00BBGGRR
};

std::vector<std::uint8_t> ThemeFile(const Theme& theme)
{
    std::vector<DemoColour> colours;
    for (std::uint32_t e = 0; e < 11; ++e)
        colours.push_back({e, theme.colour[e]});
    return OneSection("THM1", "COLR", colours);
}

// Day themes: warm land, orange highways, yellow national roads, white streets; night: dark land
// with muted roads and light labels.
constexpr Theme kBasic = {{0xE6EEF2, 0x3C9CF0, 0x7CDCFA, 0xFFFFFF, 0xFCFCFC, 0xE8C8A8, 0xB8DCB0, 0x303030,
                           0x8C9AA4, 0xE04818, 0xFFFFFF}};
constexpr Theme kMono = {{0xECECEC, 0x909090, 0xB8B8B8, 0xFFFFFF, 0xFAFAFA, 0xCCCCCC, 0xD8D8D8, 0x202020,
                          0x808080, 0xD06020, 0xFFFFFF}}; // the route keeps a colour
constexpr Theme kSpecial = {{0xF0E8DC, 0x2878E8, 0x60C8F0, 0xFFF8F0, 0xF8F0E8, 0xE0B890, 0xA0D0A0, 0x402010,
                             0x887060, 0xC03C90, 0xFFFFFF}};
constexpr Theme kNight = {{0x302620, 0x2868B0, 0x3C7C90, 0x605850, 0x504840, 0x5C3820, 0x305830, 0xE0E0E0,
                           0x181410, 0xF0A040, 0x202020}};

std::vector<std::uint8_t> PromptFile()
{
    const struct {
        const char16_t* id;
        const char16_t* text;
    } kPrompts[] = {
        {u"CT00006", u"경로를 탐색합니다."},        {u"CT00024", u"하이패스 차로로 안내합니다."},
        {u"CT00035", u"GPS가 수신되었습니다."},      {u"CT00038", u"안전 운전 하십시오."},
        {u"CT00064", u"전방에 사고가 있습니다."},    {u"CT00065", u"전방에 공사 구간이 있습니다."},
        {u"CT00066", u"전방에 정체 구간이 있습니다."}, {u"CT00067", u"교통 정보를 반영합니다."},
        {u"CT00070", u"전방에 돌발 상황이 있습니다."}, {u"CT00091", u"경로 탐색을 완료했습니다."},
        {u"CT00092", u"코스를 안내합니다."},         {u"CT00105", u"안녕히 가십시오."},
        {u"GD00540", u"휴게소가 있습니다."},
        // A tapped highway row: a rest area's stations, a toll gate's fee, a facility's place.
        {u"EC00300", u"주유소"},                     {u"EC00301", u"SK주유소"},
        {u"EC00302", u"GS주유소"},                   {u"EC00303", u"SOIL주유소"},
        {u"EC00304", u"OilBank주유소"},              {u"EC00306", u"SK충전소"},
        {u"EC00307", u"GS충전소"},                   {u"EC00308", u"SOIL충전소"},
        {u"EC00309", u"OilBank충전소"},              {u"EC00323", u"이용 가능합니다."},
        {u"EC00120", u"요금은"},                     {u"EC00115", u"원입니다."},
        {u"EC00225", u"안내한 위치에"},              {u"EC00227", u"있습니다."},
    };
    std::vector<DemoPrompt> prompts;
    for (const auto& p : kPrompts) {
        DemoPrompt d{};
        SetText(d.id, p.id);
        SetText(d.text, p.text);
        prompts.push_back(d);
    }
    return OneSection("PRM1", "PRMT", prompts);
}

std::vector<std::uint8_t> TpegFile(const City& c)
{
    DemoWriter w("TPG1", kDemoDataVersion);
    w.Add("RTM_", c.rtm);
    w.Add("NWS_", c.news);
    return w.Finish();
}

// Fuel prices received over the air, TPEG\OIL.BIN: the prices of every fuel station (gasoline,
// diesel and premium, kerosene at every third; codes 50301-50320) and of every charging station
// (LPG; codes 50321-50345), with the services each offers.
std::vector<std::uint8_t> OilFile(const City& c)
{
    std::vector<DemoOilPrice> prices;
    for (std::uint32_t i = 0; i < c.pois.size(); ++i) {
        const std::uint32_t code = c.pois[i].category;
        DemoOilPrice o{};
        o.poi = i;
        // Surveyed on the morning of the demo receiver's day (2014-12-31, whose drive starts at
        // 12:07): the demo world has the one clock, the receiver's.
        o.date[0] = 14;
        o.date[1] = 12;
        o.date[2] = 31;
        o.date[3] = 9;
        // Services: a different mix at every station of a row of sixteen.
        o.services = static_cast<std::uint8_t>((i * 7) % 16);
        const auto vary = static_cast<std::uint16_t>((i * 37) % 90);
        if (code >= 50301 && code <= 50320) {
            o.price[0] = static_cast<std::uint16_t>(1890 + vary);
            o.price[1] = static_cast<std::uint16_t>(1650 + vary);
            o.price[2] = static_cast<std::uint16_t>(1520 + (i * 53) % 80);
            o.price[3] = i % 3 == 0 ? static_cast<std::uint16_t>(1300 + vary / 3) : 0;
        } else if (code >= 50321 && code <= 50345) {
            o.price[4] = static_cast<std::uint16_t>(960 + vary);
        } else {
            continue;
        }
        prices.push_back(o);
    }
    return OneSection("OIL1", "OIL_", prices);
}

// Photos of the places of the first two themes (every second place; of those every second one has
// four photos, the others one): Korea.gti holds their JPEG pictures one after another behind an
// 8-byte head ("KGTI", count); "PHOT" of Korea.gth says where, a place's photos in order.
struct PlacePhotos {
    std::vector<std::uint8_t> gti;
    std::vector<DemoPhoto> index;
};

PlacePhotos MakePlacePhotos(const City& c)
{
    constexpr int kW = 160, kH = 120;
    PlacePhotos out;
    out.gti = {'K', 'G', 'T', 'I', 0, 0, 0, 0};
    int n = 0, photographed = 0;
    for (const DemoThemeItem& item : c.themeItems) {
        if (item.theme > 2 || n++ % 2 != 0)
            continue;
        const int count = photographed++ % 2 == 0 ? 4 : 1;
        for (int k = 0; k < count; ++k) {
            std::vector<std::uint8_t> bits(static_cast<std::size_t>(kW) * kH * 3);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    std::uint8_t* p = &bits[(static_cast<std::size_t>(y) * kW + x) * 3];
                    const bool sky = y < kH / 2;
                    p[0] = static_cast<std::uint8_t>(sky ? 220 - k * 40 : 40 + (item.poi * 29) % 120);
                    p[1] = static_cast<std::uint8_t>(sky ? 180 : 120 + (x * 60) / kW);
                    p[2] = static_cast<std::uint8_t>(sky ? 120 + k * 40 : 60 + (item.poi * 17) % 150);
                }
            BITMAPINFOHEADER header{40, kW, -kH, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
            std::size_t size = 0;
            std::uint8_t* jpeg = JpegEncodeDib(&header, bits.data(), &size, 85);
            if (!jpeg)
                continue;
            out.index.push_back({item.poi, static_cast<std::uint32_t>(out.gti.size()),
                                 static_cast<std::uint32_t>(size), static_cast<std::uint16_t>(kW),
                                 static_cast<std::uint16_t>(kH)});
            out.gti.insert(out.gti.end(), jpeg, jpeg + size);
            std::free(jpeg);
        }
    }
    const auto count = static_cast<std::uint32_t>(out.index.size());
    for (int i = 0; i < 4; ++i)
        out.gti[4 + i] = static_cast<std::uint8_t>(count >> (8 * i));
    return out;
}

// The partner places: one entry, for the place with a photo nearest the city centre.
std::vector<DemoPartner> Partners(const City& c, const PlacePhotos& photos)
{
    std::vector<DemoPartner> out;
    if (photos.index.empty())
        return out;
    auto metres = [&](std::uint32_t poi) {
        const double dLon = static_cast<double>(c.pois[poi].lon) - kCityLon;
        const double dLat = static_cast<double>(c.pois[poi].lat) - kCityLat;
        return 9.0 * dLat * dLat + 6.0 * dLon * dLon;
    };
    std::uint32_t nearest = photos.index.front().poi;
    for (const DemoPhoto& photo : photos.index)
        if (metres(photo.poi) < metres(nearest))
            nearest = photo.poi;
    DemoPartner p{};
    p.id = 7001;
    p.poi = nearest;
    SetText(p.audio, u"가까운 곳에 제휴 매장이 있습니다");
    out.push_back(p);
    return out;
}

std::vector<std::uint8_t> PhraseFile()
{
    const struct {
        std::uint32_t code;
        const char16_t* text;
    } kPhrases[] = {{1, u"직진입니다"}, {2, u"오른쪽 방향입니다"}, {3, u"왼쪽 방향입니다"}, {4, u"유턴입니다"},
                    {5, u"고속도로 입구입니다"}, {6, u"고속도로 출구입니다"}, {7, u"목적지 부근입니다"}};
    std::vector<DemoPhrase> phrases;
    for (const auto& p : kPhrases) {
        DemoPhrase d{};
        d.code = p.code;
        SetText(d.text, p.text);
        phrases.push_back(d);
    }
    return OneSection("GTG1", "PHRS", phrases);
}

// Korea6.gsa: the rest areas' pictures, shown over the map when a rest area of the highway list is
// tapped: ids 0 to 3 (the guidance stand-in gives a rest area the picture of its id mod 4), 400 x 382
// JPEG pictures (rows of whole 32-bit words, as the encoder reads them) of a service building under the sky, each roof of its own colour. The container:
// u32 count at 4 of a 20-byte head, then entries {u32 id, u32 offset, u32 size} sorted by id, then
// the pictures.
std::vector<std::uint8_t> RestAreaPictureFile()
{
    static constexpr std::uint8_t kRoofs[4][3] = {{200, 60, 40}, {40, 150, 70}, {50, 80, 200}, {210, 160, 30}};
    constexpr int kW = 400, kH = 382;
    std::vector<std::vector<std::uint8_t>> pictures;
    for (const auto& roof : kRoofs) {
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(kW) * kH * 3);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                std::uint8_t rgb[3] = {150, 200, 240};  // sky
                if (y >= 260)
                    rgb[0] = rgb[1] = rgb[2] = 90;  // car park
                else if (x >= 80 && x < 318 && y >= 120 && y < 150)
                    std::copy(roof, roof + 3, rgb);
                else if (x >= 100 && x < 298 && y >= 150)
                    rgb[0] = rgb[1] = rgb[2] = 235;  // building
                std::uint8_t* p = &bits[(static_cast<std::size_t>(y) * kW + x) * 3];
                p[0] = rgb[2]; // blue, green, red
                p[1] = rgb[1];
                p[2] = rgb[0];
            }
        BITMAPINFOHEADER header{40, kW, -kH, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        std::size_t size = 0;
        std::uint8_t* jpeg = JpegEncodeDib(&header, bits.data(), &size, 85);
        if (!jpeg)
            return {};
        pictures.emplace_back(jpeg, jpeg + size);
        std::free(jpeg);
    }
    std::vector<std::uint8_t> out(20 + 12 * pictures.size());
    const auto put = [&out](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put(4, static_cast<std::uint32_t>(pictures.size()));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        put(20 + 12 * i, static_cast<std::uint32_t>(i));
        put(20 + 12 * i + 4, static_cast<std::uint32_t>(out.size()));
        put(20 + 12 * i + 8, static_cast<std::uint32_t>(pictures[i].size()));
        out.insert(out.end(), pictures[i].begin(), pictures[i].end());
    }
    return out;
}

// korea.gim: the country outline of the overview mini-map. The points are on the widget's own
// grids: the mainland grid is 956 x 1412 over lon 45150000..46479190 and lat 12280309..13876460 (the
// file's x starts 145 grid units east of the projection's, y runs south from the top of a widget
// 136 px tall), the Jeju grid 1018 x 579 over lon 45414771..45710690 and lat 11949500..12082813.
// Layout: five u32 header words, 16 bytes, the mainland header (6 x u16), 140 points of 8 bytes
// (u16 x, u16 y, 4 bytes unused), the Jeju header (5 x u16), 129 points of 8 bytes.
std::vector<std::uint8_t> KoreaOutlineFile()
{
    struct Deg {
        double lon, lat;
    };
    static constexpr Deg kMainland[] = {
        {126.10, 37.75}, {126.65, 37.95}, {127.10, 38.30}, {127.60, 38.33}, {128.10, 38.33}, {128.36, 38.60},
        {128.65, 38.10}, {129.00, 37.70}, {129.35, 37.25}, {129.45, 36.70}, {129.42, 36.00}, {129.57, 36.05},
        {129.45, 35.50}, {129.25, 35.30}, {129.10, 35.10}, {128.70, 35.00}, {128.40, 34.85}, {128.00, 34.90},
        {127.70, 34.70}, {127.40, 34.45}, {126.90, 34.40}, {126.50, 34.30}, {126.30, 34.55}, {126.40, 34.90},
        {126.30, 35.10}, {126.45, 35.55}, {126.70, 35.95}, {126.55, 36.30}, {126.20, 36.60}, {126.40, 36.95},
        {126.75, 37.00}, {126.60, 37.40}, {126.45, 37.55},
    };
    constexpr int kMainlandPoints = 140, kJejuPoints = 129;
    std::vector<std::uint8_t> out;
    auto u16 = [&out](unsigned v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](unsigned v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto clampGrid = [](double v, double hi) { return static_cast<unsigned>(std::lround(std::min(std::max(v, 0.0), hi))); };
    u32(0x4D49474B); // "KGIM"
    u32(1);
    u32(2);
    u32(kMainlandPoints);
    u32(kJejuPoints);
    out.resize(out.size() + 16, 0);
    for (unsigned v : {1u, kMainlandPoints * 1u, 956u, 1412u, 0u, 0u})
        u16(v);
    // The mainland polygon walked evenly by its corners.
    constexpr int kCorners = sizeof kMainland / sizeof kMainland[0];
    for (int i = 0; i < kMainlandPoints; ++i) {
        const double t = static_cast<double>(i) * kCorners / kMainlandPoints;
        const int a = static_cast<int>(t) % kCorners, b = (a + 1) % kCorners;
        const double f = t - static_cast<int>(t);
        const double lon = (kMainland[a].lon + (kMainland[b].lon - kMainland[a].lon) * f) * 360000.0;
        const double lat = (kMainland[a].lat + (kMainland[b].lat - kMainland[a].lat) * f) * 360000.0;
        const double gx = (lon - 45150000.0) * 956.0 / 1329190.0;
        const double gy = (lat - 12280309.0) * 1412.0 / 1596151.0;
        u16(clampGrid(gx - 145.0, 956.0));
        u16(clampGrid(136.0 * 1412.0 / 128.0 - gy, 1500.0));
        u32(0);
    }
    for (unsigned v : {2u, kJejuPoints * 1u, 1018u, 579u, 0u})
        u16(v);
    // Jeju: an ellipse around the island.
    for (int i = 0; i < kJejuPoints; ++i) {
        const double angle = 2.0 * 3.14159265358979 * i / kJejuPoints;
        const double lon = (126.55 + 0.37 * std::cos(angle)) * 360000.0;
        const double lat = (33.38 + 0.16 * std::sin(angle)) * 360000.0;
        const double gx = (lon - 45414771.0) * 1018.0 / 295919.0;
        const double gy = (lat - 11949500.0) * 579.0 / 133313.0;
        u16(clampGrid(gx, 1018.0));
        u16(clampGrid((136.0 - 62.0) * 579.0 / 64.0 - gy, 1018.0));
        u32(0);
    }
    return out;
}

bool WriteAll(const fs::path& folder, const NamedFiles& files)
{
    for (const NamedFile& f : files)
        if (!Write(folder / fs::u8path(f.name), f.bytes)) {
            std::fprintf(stderr, "mkdemo: cannot write %s\n", (folder / fs::u8path(f.name)).c_str());
            return false;
        }
    return true;
}

}  // namespace

const char kUsage[] = "usage: mkdemo <Data folder> [font folder] [--user-data <UserData folder>] "
                      "[--settings <settings file>] [--scale <places, at most 20000000>]\n";

int main(int argc, char** argv)
{
    if (const auto answered = AnswerHelpOrRefuse("mkdemo", kUsage, 2, argc, argv, 1,
                                                 {{"--user-data", true}, {"--settings", true}, {"--scale", true}}))
        return *answered;
    std::vector<std::string> args;
    fs::path userData;
    fs::path settings;
    std::size_t scale = 0;
    bool bad = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--user-data" && i + 1 < argc) {
            userData = argv[++i];
        } else if (std::string(argv[i]) == "--settings" && i + 1 < argc) {
            settings = argv[++i];
        } else if (std::string(argv[i]) == "--scale" && i + 1 < argc) {
            char* end = nullptr;
            const unsigned long long n = std::strtoull(argv[++i], &end, 10);
            bad = bad || !end || *end || n == 0 || n > 20000000;
            scale = static_cast<std::size_t>(n);
        } else {
            args.push_back(argv[i]);
        }
    }
    if (bad || args.empty() || args.size() > 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const fs::path data = args[0];
    const fs::path fonts = args.size() > 1 ? args[1] : "/usr/share/fonts/truetype/nanum";
    City c = MakeCity();
    AddSearchPlaces(c);
    const TpegPoiData tpegPois = MakeTpegPois(c);

    // --scale: the places of the search files (Korea.gpi, its index, the telephone files) grow
    // to that many; every other file stays the demo's.
    const std::vector<DemoPoi> more = ScalePlaces(c.pois.size(), scale);
    std::vector<DemoPoi> places = c.pois;
    places.insert(places.end(), more.begin(), more.end());
    DemoWriter poi("GPI1", kDemoDataVersion);
    poi.Add("POI_", places);
    poi.Add("CATE", c.categories);
    poi.Add("PDET", PlaceDetails(c));
    const CategoryTree tree = MakeCategoryTree(c);
    poi.Add("CTRE", tree.nodes);
    poi.Add("CINI", tree.initials);
    DemoWriter keywords("GKW1", kDemoDataVersion);
    keywords.Add("WORD", c.keywords);
    keywords.Add("TAGS", KeywordTags(c));
    DemoWriter highway("GHW1", kDemoDataVersion);
    highway.Add("FACI", c.facilities);
    DemoWriter highwayDetail("GHD1", kDemoDataVersion);
    highwayDetail.Add("TOLL", c.tolls);
    highwayDetail.Add("REST", c.rests);
    DemoWriter theme("GTH1", kDemoDataVersion);
    theme.Add("THEM", c.themes);
    theme.Add("ITEM", c.themeItems);
    const PlacePhotos photos = MakePlacePhotos(c);
    theme.Add("PHOT", photos.index);
    std::vector<std::uint8_t> gti = photos.gti;
    const AroundData around = MakeAroundData(c, gti);
    theme.Add("APLC", around.places);
    theme.Add("AINF", around.infos);
    theme.Add("CPNT", around.course);
    theme.Add("ALNK", around.links);

    const std::vector<std::uint8_t> gpi = poi.Finish();
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } kFiles[] = {
        {"Korea.gma", MapFile(c)},
        {"Korea.gnw", NetworkFile(c)},
        {"Korea.grl", ShapeFile(c)},
        {"Korea.ghw", highway.Finish()},
        {"Korea.ghd", highwayDetail.Finish()},
        {"Korea.gpi", gpi},
        {"Korea.gpx", PlaceIndexFile(places, gpi)},
        {"Korea.gkw", keywords.Finish()},
        {"Korea.gth", theme.Finish()},
        {"Korea.ggi", OneSection("GGI1", "CAM_", c.features)},
        {"Korea.gsb", OneSection("GSB1", "SIGN", c.signs)},
        {"Korea.gjp", OneSection("GJP1", "JPIC", JunctionPictures(c))},
        {"Reviv6.ovo", JunctionPictureFile()},
        {"Korea.gtg", PhraseFile()},
        {"Korea.gea", OneSection("GEA1", "AREA", c.districts)},
        {"Trafficinfo.gtt", OneSection("GTT1", "TLNK", c.trafficLinks)},
        {"TPEG/TPEG.BIN", TpegFile(c)},
        {"TPEG/OIL.BIN", OilFile(c)},
        {"Korea.gti", gti},
        {"Korea.gpu", OneSection("GPU1", "PART", Partners(c, photos))},
        {"ThemeStyle_basic.bin", ThemeFile(kBasic)},
        {"ThemeStyle_mono.bin", ThemeFile(kMono)},
        {"ThemeStyle_special.bin", ThemeFile(kSpecial)},
        {"ThemeStyle_night.bin", ThemeFile(kNight)},
        {"ThemeStyle_normal.bin", ThemeFile(kBasic)},
        {"Wav/prompts.bin", PromptFile()},
        // Two recorded voices the guidance options offer beside the standard one.
        {"Wav/부드러운/prompts.bin", PromptFile()},
        {"Wav/또렷한/prompts.bin", PromptFile()},
        {"Korea6.gib", NoticePictureFile()},
        {"Korea6.gsa", RestAreaPictureFile()},
        {"korea.gim", KoreaOutlineFile()},
        {"TPEG/TPEGPOI.bin", TpegPoiFile(tpegPois)},
        {"Korea6.gav", BannerFile()},
    };
    for (const auto& f : kFiles) {
        if (!Write(data / f.name, f.bytes)) {
            std::fprintf(stderr, "mkdemo: cannot write %s\n", (data / f.name).c_str());
            return 1;
        }
    }
    if (!WriteAll(data, AddressFiles(c, more)) || !WriteAll(data, TelFiles(c, more)))
        return 1;
    if (!userData.empty() && !WriteAll(userData, UserDataFiles(c, tpegPois.entries)))
        return 1;
    if (!settings.empty() && !Write(settings, DemoSettingsFile())) {
        std::fprintf(stderr, "mkdemo: cannot write %s\n", settings.c_str());
        return 1;
    }
    // The category table of the result lists; the build lays it beside the program.
    {
        const std::string table = CategoryIconTable();
        if (!Write(data / "CategoryIcons.txt", std::vector<std::uint8_t>(table.begin(), table.end()))) {
            std::fprintf(stderr, "mkdemo: cannot write %s\n", (data / "CategoryIcons.txt").c_str());
            return 1;
        }
    }
    // The text-to-speech engine's folder names its voice.
    fs::create_directories(data / "TTS");
    std::ofstream(data / "TTS" / "voice.txt") << "ko\n";
    // The junction-picture folder of the device stays empty (the pictures are in Reviv6.ovo).
    fs::create_directories(data / "Jct");
    // The two typefaces of the map labels.
    const struct {
        const char* from;
        const char* to;
    } kFonts[] = {{"NanumGothic.ttf", "font/Fmdf.gft"}, {"NanumGothicBold.ttf", "font/Fesf.gft"}};
    for (const auto& f : kFonts) {
        std::error_code error;
        fs::create_directories((data / f.to).parent_path());
        fs::copy_file(fonts / f.from, data / f.to, fs::copy_options::overwrite_existing, error);
        if (error) {
            std::fprintf(stderr, "mkdemo: font %s: %s\n", (fonts / f.from).c_str(), error.message().c_str());
            return 1;
        }
    }
    std::printf("mkdemo: %zu nodes, %zu links, %zu districts, %zu places written to %s\n", c.nodes.size(),
                c.links.size(), c.districts.size(), places.size(), data.c_str());
    return 0;
}
