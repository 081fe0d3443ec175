#include "City.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

namespace {

constexpr int kGrid = 16;            // nodes per side
constexpr std::int32_t kStepLon = 1224;  // about 300 m at 37.5 degrees north
constexpr std::int32_t kStepLat = 973;   // about 300 m
constexpr std::int32_t kOriginLon = kCityLon - kStepLon * (kGrid - 1) / 2;
constexpr std::int32_t kOriginLat = kCityLat - kStepLat * (kGrid - 1) / 2;
// 2014-12-31 00:00 in Korean time (UTC+9), seconds since 1970: the day of the demo receiver's log
// (tests/data/nmea/bu353s4.log), on which the received traffic messages start and end.
constexpr std::uint32_t kDemoDayKst = 1419984000u - 9u * 3600u;

// Metres between two positions (flat earth at the city's latitude).
std::uint32_t Metres(const DemoNode& a, const DemoNode& b)
{
    const double dx = (a.lon - b.lon) * 0.2451;
    const double dy = (a.lat - b.lat) * 0.3087;
    return static_cast<std::uint32_t>(std::lround(std::sqrt(dx * dx + dy * dy)));
}

// A fixed pseudo-random sequence (the same on every build).
struct Sequence {
    std::uint32_t state = 12345;
    std::uint32_t Next(std::uint32_t below)
    {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % below;
    }
};

const char16_t* const kRowNames[] = {u"서빙고로", u"한강대로", u"이태원로", u"녹사평대로"};
const char16_t* const kColumnNames[] = {u"원효로", u"백범로", u"효창원로", u"청파로"};

struct CityDistrict {
    std::uint32_t code;
    const char16_t* district;
    const char16_t* dong;
};
// West half 마포구, east half 용산구; each half four 동 in a 2 x 2 layout (south row first).
const CityDistrict kDistricts[8] = {
    {1144051000, u"마포구", u"공덕동"},   {1144052000, u"마포구", u"도화동"},
    {1144053000, u"마포구", u"용강동"},   {1144054000, u"마포구", u"대흥동"},
    {1117051000, u"용산구", u"원효로동"}, {1117052000, u"용산구", u"효창동"},
    {1117053000, u"용산구", u"용문동"},   {1117054000, u"용산구", u"한강로동"},
};

// code, name, place-name suffix, then the icon and second icon (0: none) of the result lists.
struct Category {
    std::uint32_t code;
    const char16_t* name;
    const char16_t* suffix;
    int icon;
    int second;
};
// The codes are the search database's: fuel stations by brand (50301-50320), charging stations
// (50321-50340), parking (504xx), hospitals (603xx) and the codes of the themes and the nearby
// facilities. The fuel stations' codes cycle through kFuelBrands; the first brand names the row.
const Category kCategories[] = {
    {50301, u"주유소", u"주유소", 68, 230}, {50321, u"충전소", u"충전소", 69, 0},
    {50401, u"주차장", u"주차장", 70, 0},   {40101, u"음식점", u"식당", 71, 0},
    {40103, u"카페", u"카페", 72, 0},       {60301, u"병원", u"병원", 73, 0},
    {60306, u"약국", u"약국", 64, 0},       {70104, u"은행", u"은행", 75, 0},
    {60323, u"편의점", u"편의점", 76, 0},   {30301, u"호텔", u"호텔", 77, 0},
    {40301, u"관광지", u"공원", 78, 0},     {50601, u"세차장", u"세차장", 79, 0},
    {50205, u"정비소", u"정비소", 80, 0},
};
// Brand codes of the demo fuel stations in turn (two of the first brand group, then the second
// and third groups), each a category named "주유소".
const std::uint32_t kFuelBrands[] = {50301, 50302, 50303, 50305};
// Rows of the category table for codes the demo data does not use but the program knows.
const Category kOtherCategoryIcons[] = {
    {10100, nullptr, nullptr, 1, 0},       {10102, nullptr, nullptr, 29, 0}, {20600, nullptr, nullptr, 36, 0},
    {50102, nullptr, nullptr, 10004, 0},   {93100, nullptr, nullptr, 100, 0},
};
const char16_t* const kPrefixes[] = {u"한강", u"용산", u"남산", u"효창", u"마포", u"원효", u"청파", u"서빙고",
                                     u"이촌", u"삼각지"};
// The sixth to tenth fuel and charging stations' names (the first five take every other prefix).
const char16_t* const kStationPrefixes[] = {u"원효", u"서빙고", u"삼각지", u"효창", u"용산"};

std::uint32_t NodeAt(int i, int j)
{
    return static_cast<std::uint32_t>(j * kGrid + i);
}

}  // namespace

City MakeCity()
{
    City c;
    // ---- Districts: eight 동 over the grid's area ----
    const std::int32_t west = kOriginLon - kStepLon;
    const std::int32_t east = kOriginLon + kStepLon * kGrid;
    const std::int32_t south = kOriginLat - kStepLat * 4;
    const std::int32_t north = kOriginLat + kStepLat * kGrid;
    const std::int32_t midLon = (west + east) / 2;
    const std::int32_t midLat = (south + north) / 2;
    for (int d = 0; d < 8; ++d) {
        const bool eastHalf = d >= 4;
        const int q = d % 4;
        DemoAdmin a{};
        a.code = kDistricts[d].code;
        const std::int32_t halfLeft = eastHalf ? midLon : west;
        const std::int32_t halfRight = eastHalf ? east : midLon;
        const std::int32_t halfMid = (halfLeft + halfRight) / 2;
        a.left = (q % 2) ? halfMid : halfLeft;
        a.right = (q % 2) ? halfRight : halfMid;
        a.bottom = (q / 2) ? midLat : south;
        a.top = (q / 2) ? north : midLat;
        SetText(a.city, u"서울특별시");
        SetText(a.district, kDistricts[d].district);
        SetText(a.dong, kDistricts[d].dong);
        c.districts.push_back(a);
    }
    auto adminOf = [&](std::int32_t lon, std::int32_t lat) -> std::uint32_t {
        for (const DemoAdmin& a : c.districts)
            if (lon >= a.left && lon < a.right && lat >= a.bottom && lat < a.top)
                return a.code;
        return 0;
    };

    // ---- Names ----
    auto addName = [&](const std::u16string& text) {
        DemoName n{};
        SetText(n.text, text);
        c.names.push_back(n);
        return static_cast<std::uint32_t>(c.names.size() - 1);
    };

    // ---- Grid nodes and links ----
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i)
            c.nodes.push_back({kOriginLon + i * kStepLon, kOriginLat + j * kStepLat});
    auto addLink = [&](std::uint32_t from, std::uint32_t to, std::uint32_t name, std::uint8_t roadClass,
                       std::uint8_t oneWay, std::uint8_t facility) {
        DemoLink l{};
        l.from = from;
        l.to = to;
        l.name = name;
        l.length = Metres(c.nodes[from], c.nodes[to]);
        l.adminCode = adminOf((c.nodes[from].lon + c.nodes[to].lon) / 2, (c.nodes[from].lat + c.nodes[to].lat) / 2);
        l.roadClass = roadClass;
        l.oneWay = oneWay;
        static const std::uint8_t kLanes[] = {4, 3, 3, 2, 2, 1};
        static const std::uint8_t kSpeed[] = {100, 80, 60, 60, 50, 30};
        l.lanes = kLanes[roadClass];
        l.speedLimit = kSpeed[roadClass];
        l.facility = facility;
        c.links.push_back(l);
        return static_cast<std::uint32_t>(c.links.size() - 1);
    };
    auto classOf = [](int index) -> std::uint8_t { return index % 5 == 0 ? ROAD_NATIONAL : index % 2 ? ROAD_LOCAL : ROAD_CITY; };
    for (int j = 0; j < kGrid; ++j) {
        const std::uint8_t rc = classOf(j);
        const std::uint32_t name = rc == ROAD_NATIONAL ? addName(kRowNames[(j / 5) % 4])
                                                       : addName(u"용산로" + std::u16string(1, u'0' + j % 10) + u"길");
        // Local rows alternate one-way east (j % 4 == 1) and one-way west (j % 4 == 3).
        const bool oneWay = rc == ROAD_LOCAL;
        const bool westward = j % 4 == 3;
        for (int i = 0; i + 1 < kGrid; ++i) {
            if (oneWay && westward)
                addLink(NodeAt(i + 1, j), NodeAt(i, j), name, rc, 1, FACILITY_NONE);
            else
                addLink(NodeAt(i, j), NodeAt(i + 1, j), name, rc, oneWay ? 1 : 0, FACILITY_NONE);
        }
    }
    for (int i = 0; i < kGrid; ++i) {
        const std::uint8_t rc = classOf(i) == ROAD_LOCAL ? std::uint8_t{ROAD_CITY} : classOf(i);
        const std::uint32_t name = rc == ROAD_NATIONAL ? addName(kColumnNames[(i / 5) % 4])
                                                       : addName(u"효창로" + std::u16string(1, u'0' + i % 10) + u"길");
        for (int j = 0; j + 1 < kGrid; ++j)
            addLink(NodeAt(i, j), NodeAt(i, j + 1), name, rc, 0, FACILITY_NONE);
    }

    // ---- Highway: along the south, three kilometres below the grid, with interchanges ----
    const std::uint32_t highwayName = addName(u"강변북로고속도로");
    const std::uint32_t rampName = addName(u"강변북로 진출입로");
    const std::uint32_t firstHighwayNode = static_cast<std::uint32_t>(c.nodes.size());
    const int highwayNodes = kGrid / 2 + 1;
    for (int k = 0; k < highwayNodes; ++k)
        c.nodes.push_back({kOriginLon - kStepLon + k * 2 * kStepLon, kOriginLat - kStepLat * 3});
    std::vector<std::uint32_t> highwayLinks;
    for (int k = 0; k + 1 < highwayNodes; ++k) {
        std::uint8_t facility = FACILITY_NONE;
        if (k == 4)
            facility = FACILITY_TOLLGATE;
        else if (k == 5)
            facility = FACILITY_REST_AREA;
        highwayLinks.push_back(addLink(firstHighwayNode + k, firstHighwayNode + k + 1, highwayName, ROAD_HIGHWAY, 0, facility));
    }
    // Interchanges: ramps from grid columns 3, 7 and 11 of the bottom row to the highway.
    const int rampColumns[] = {3, 7, 11};
    const char16_t* const icNames[] = {u"마포IC", u"원효IC", u"한강로IC"};
    std::uint32_t facilityId = 1;
    for (int r = 0; r < 3; ++r) {
        const int column = rampColumns[r];
        const std::uint32_t highwayNode = firstHighwayNode + static_cast<std::uint32_t>((column + 1) / 2);
        const std::uint32_t ramp = addLink(NodeAt(column, 0), highwayNode, rampName, ROAD_HIGHWAY, 0, FACILITY_INTERCHANGE);
        DemoFacility f{};
        f.id = facilityId++;
        f.lon = c.nodes[highwayNode].lon;
        f.lat = c.nodes[highwayNode].lat;
        f.link = ramp;
        f.kind = FACILITY_INTERCHANGE;
        SetText(f.name, icNames[r]);
        c.facilities.push_back(f);
        DemoSign s{};
        s.link = ramp;
        SetText(s.text, std::u16string(icNames[r]) + u" 방면");
        c.signs.push_back(s);
    }
    auto addFacility = [&](std::uint32_t link, std::uint8_t kind, const char16_t* name) {
        const DemoLink& l = c.links[link];
        DemoFacility f{};
        f.id = facilityId++;
        f.lon = (c.nodes[l.from].lon + c.nodes[l.to].lon) / 2;
        f.lat = (c.nodes[l.from].lat + c.nodes[l.to].lat) / 2;
        f.link = link;
        f.kind = kind;
        SetText(f.name, name);
        c.facilities.push_back(f);
        return f.id;
    };
    addFacility(highwayLinks[4], FACILITY_TOLLGATE, u"서울요금소");
    const std::uint32_t rest = addFacility(highwayLinks[5], FACILITY_REST_AREA, u"한강휴게소");
    c.rests.push_back({rest, 1 | 2 | 4 | 8});
    c.tolls = {{1, 2, 1100}, {1, 3, 1500}, {2, 3, 900}};

    // ---- Traffic lights at the crossings of major roads, five speed cameras ----
    for (int j = 0; j < kGrid; j += 5)
        for (int i = 0; i < kGrid; ++i) {
            if (i % 5 != 0 && i % 2)
                continue;
            const DemoNode& n = c.nodes[NodeAt(i, j)];
            const std::uint32_t link = static_cast<std::uint32_t>(j * (kGrid - 1) + (i < kGrid - 1 ? i : i - 1));
            c.features.push_back({n.lon, n.lat, link, FEATURE_LIGHT, 0, {}});
        }
    // Link 321 is 백범로 northwards between rows 6 and 7, on the demo drive after its left turn.
    const std::uint32_t cameraLinks[] = {5, 80, 321, highwayLinks[2], highwayLinks[6]};
    for (std::uint32_t link : cameraLinks) {
        const DemoLink& l = c.links[link];
        c.features.push_back({(c.nodes[l.from].lon + c.nodes[l.to].lon) / 2, (c.nodes[l.from].lat + c.nodes[l.to].lat) / 2,
                              link, FEATURE_CAMERA, l.speedLimit, {}});
    }

    // One section speed enforcement on the highway: from 원효IC (the start of its fifth link) to
    // 한강로IC (the end of its sixth).
    {
        const DemoLink& first = c.links[highwayLinks[4]];
        const DemoLink& last = c.links[highwayLinks[5]];
        c.features.push_back({c.nodes[first.from].lon, c.nodes[first.from].lat, highwayLinks[4], FEATURE_SECTION_START,
                              first.speedLimit, {}});
        c.features.push_back({c.nodes[last.to].lon, c.nodes[last.to].lat, highwayLinks[5], FEATURE_SECTION_END,
                              last.speedLimit, {}});
    }

    // ---- Traffic link ids of the national roads and the highway ----
    for (std::uint32_t i = 0; i < c.links.size(); ++i)
        if (c.links[i].roadClass <= ROAD_NATIONAL)
            c.trafficLinks.push_back({i, 100000 + i * 2, c.links[i].oneWay ? 0 : 100001 + i * 2});

    // ---- Categories and places ----
    for (const Category& cat : kCategories) {
        DemoCategory d{};
        d.code = cat.code;
        SetText(d.name, cat.name);
        c.categories.push_back(d);
    }
    for (std::uint32_t brand : kFuelBrands)
        if (brand != kCategories[0].code) {
            DemoCategory d{};
            d.code = brand;
            SetText(d.name, kCategories[0].name);
            c.categories.push_back(d);
        }
    Sequence seq;
    const std::uint8_t kBrands = 4;
    int index = 0;
    for (const Category& cat : kCategories) {
        const bool fuel = cat.code == kCategories[0].code;
        const int count = fuel ? 12 : 9;
        for (int k = 0; k < count; ++k, ++index) {
            DemoPoi p{};
            // The prefixes come round every fifth place of a category: a station's name is its
            // own, so the stations past the fifth take the next names in turn; another place past
            // the fifth is its namesake's second ("제2"), so that no two places of a category
            // share a name.
            const bool station = fuel || cat.code == kCategories[1].code;
            const std::u16string prefix = station && k >= 5 && k < 10 ? kStationPrefixes[k - 5]
                                                                       : kPrefixes[(index * 7 + k) % 10];
            SetText(p.name, prefix + (!station && k >= 5 ? u"제2" : u"") + cat.suffix + (k >= 10 ? u"2호점" : u""));
            p.category = fuel ? kFuelBrands[k % std::size(kFuelBrands)] : cat.code;
            const int i = static_cast<int>(seq.Next(kGrid));
            const int j = static_cast<int>(seq.Next(kGrid));
            p.lon = kOriginLon + i * kStepLon + static_cast<std::int32_t>(seq.Next(200)) - 100;
            p.lat = kOriginLat + j * kStepLat + 60;
            p.adminCode = adminOf(p.lon, p.lat);
            std::u16string dong;
            for (const DemoAdmin& a : c.districts)
                if (a.code == p.adminCode)
                    dong = a.dong;
            const std::u16string lot = std::u16string(dong) + u" " + std::u16string(1, u'1' + (index % 9)) +
                                       std::u16string(1, u'0' + (k % 10)) + u"-" + std::u16string(1, u'1' + (k % 5));
            SetText(p.address, lot);
            p.telArea = 2;
            p.telExchange = static_cast<std::uint16_t>(700 + index);
            p.telLine = static_cast<std::uint16_t>(1000 + (index * 37) % 9000);
            p.brand = fuel ? static_cast<std::uint8_t>(1 + k % kBrands) : 0;
            c.pois.push_back(p);
            const std::uint32_t poi = static_cast<std::uint32_t>(c.pois.size() - 1);
            DemoKeyword w1{};
            SetText(w1.word, prefix);
            w1.poi = poi;
            DemoKeyword w2{};
            SetText(w2.word, cat.suffix);
            w2.poi = poi;
            c.keywords.push_back(w1);
            c.keywords.push_back(w2);
        }
    }
    const struct {
        std::uint32_t id;
        const char16_t* name;
        std::uint32_t category;
    } kThemes[] = {{1, u"맛집", 40101}, {2, u"관광", 40301}, {3, u"주차", 50401}};
    for (const auto& t : kThemes) {
        DemoTheme theme{};
        theme.id = t.id;
        SetText(theme.name, t.name);
        c.themes.push_back(theme);
        for (std::uint32_t p = 0; p < c.pois.size(); ++p)
            if (c.pois[p].category == t.category)
                c.themeItems.push_back({t.id, p});
    }
    // The theme search's list after the three featured themes: its categories (restaurants,
    // festivals, the course theme, shared theme files, driver-course files), then one sub-theme of
    // each featured theme (id = theme * 100 + 1), which lists the places of its theme.
    const struct {
        std::uint32_t id;
        const char16_t* name;
    } kThemeList[] = {{40000, u"음식점"},         {10200, u"축제"},          {60100, u"드라이브코스"},
                      {990000, u"공유테마"},      {60200, u"드라이버코스"},  {101, u"용산 맛집"},
                      {201, u"용산 관광"},        {301, u"용산 주차"}};
    for (const auto& t : kThemeList) {
        DemoTheme theme{};
        theme.id = t.id;
        SetText(theme.name, t.name);
        c.themes.push_back(theme);
    }

    // ---- Received traffic data ----
    // Each message lies on the road its text names: the link of that road nearest to the place
    // given (a link's middle).
    // Each has its one start and end, on the day of the demo receiver's log (2014-12-31, whose
    // drive starts at 12:07 Korean time): hours and minutes in Korean time.
    const struct {
        std::uint32_t near;
        std::uint8_t kind;
        const char16_t* text;
        int from, to; // hhmm
    } kRtm[] = {{highwayLinks[3], 1, u"강변북로 원효IC 부근 사고", 1148, 1320},
                {40, 2, u"한강대로 도로공사 중", 900, 1800},
                {120, 3, u"이태원로 정체", 1130, 1330},
                // On the demo drive of the tests: 용산로6길 east of its start.
                {93, 2, u"용산로6길 도로공사 중", 1000, 1600}};
    const auto onDemoDay = [](int hhmm) {
        return kDemoDayKst + static_cast<std::uint32_t>((hhmm / 100) * 3600 + (hhmm % 100) * 60);
    };
    const auto middle = [&](const DemoLink& l) {
        return DemoNode{(c.nodes[l.from].lon + c.nodes[l.to].lon) / 2, (c.nodes[l.from].lat + c.nodes[l.to].lat) / 2};
    };
    const auto linkOfRoad = [&](std::uint32_t near, std::u16string_view text) {
        const std::u16string_view road = text.substr(0, text.find(u' '));
        const DemoNode at = middle(c.links[near]);
        std::uint32_t best = near;
        double bestDistance = -1;
        for (std::uint32_t i = 0; i < c.links.size(); ++i) {
            const DemoLink& l = c.links[i];
            if (l.name >= c.names.size() || std::u16string_view(c.names[l.name].text).substr(0, road.size()) != road)
                continue;
            const DemoNode m = middle(l);
            const double d = std::hypot(static_cast<double>(m.lon - at.lon), static_cast<double>(m.lat - at.lat));
            if (bestDistance < 0 || d < bestDistance)
                best = i, bestDistance = d;
        }
        return best;
    };
    std::uint32_t rtmId = 1;
    for (const auto& r : kRtm) {
        const std::uint32_t link = linkOfRoad(r.near, r.text);
        const DemoLink& l = c.links[link];
        DemoRtm m{};
        m.id = rtmId++;
        m.lon = (c.nodes[l.from].lon + c.nodes[l.to].lon) / 2;
        m.lat = (c.nodes[l.from].lat + c.nodes[l.to].lat) / 2;
        m.kind = r.kind;
        SetText(m.text, r.text);
        m.start = onDemoDay(r.from);
        m.end = onDemoDay(r.to);
        c.rtm.push_back(m);
        // A message names its road by traffic link ids: a road without them is given its own.
        const bool named = std::any_of(c.trafficLinks.begin(), c.trafficLinks.end(),
                                       [&](const DemoTrafficLink& t) { return t.link == link; });
        if (!named)
            c.trafficLinks.push_back({link, 100000 + link * 2, l.oneWay ? 0 : 100001 + link * 2});
    }
    const struct {
        const char16_t* text;
        int reported; // hhmm
    } kNews[] = {{u"오늘 오후 한강대로 일대 교통 혼잡 예상", 1120}, {u"용산구 일부 도로 야간 통제 안내", 1045}};
    for (const auto& item : kNews) {
        DemoNews n{};
        SetText(n.text, item.text);
        n.reported = onDemoDay(item.reported);
        c.news.push_back(n);
    }
    // ---- Land: the river south of the highway and two parks inside blocks ----
    auto gridPoint = [](double i, double j) {
        return DemoNode{kOriginLon + static_cast<std::int32_t>(i * kStepLon), kOriginLat + static_cast<std::int32_t>(j * kStepLat)};
    };
    {
        DemoLand river{};
        river.kind = LAND_WATER;
        const double bank[][2] = {{-6, -4.4}, {4, -4.8}, {12, -4.3}, {21, -4.9}, {21, -8.5}, {12, -7.8}, {4, -8.4}, {-6, -8.0}};
        river.count = 8;
        for (int k = 0; k < 8; ++k)
            river.points[k] = gridPoint(bank[k][0], bank[k][1]);
        SetText(river.name, u"한강");
        c.land.push_back(river);
    }
    const struct {
        double left, bottom, right, top;
        const char16_t* name;
    } kParks[] = {{5.15, 10.15, 6.85, 11.85, u"효창공원"}, {11.15, 2.15, 13.85, 4.85, u"용산가족공원"}};
    for (const auto& p : kParks) {
        DemoLand park{};
        park.kind = LAND_PARK;
        park.count = 4;
        park.points[0] = gridPoint(p.left, p.bottom);
        park.points[1] = gridPoint(p.right, p.bottom);
        park.points[2] = gridPoint(p.right, p.top);
        park.points[3] = gridPoint(p.left, p.top);
        SetText(park.name, p.name);
        c.land.push_back(park);
    }
    return c;
}

std::string CategoryIconTable()
{
    std::vector<const Category*> rows;
    for (const Category& c : kCategories)
        rows.push_back(&c);
    for (const Category& c : kOtherCategoryIcons)
        rows.push_back(&c);
    std::sort(rows.begin(), rows.end(), [](const Category* a, const Category* b) { return a->code < b->code; });
    std::string text;
    for (const Category* c : rows) {
        if (!text.empty())
            text += "\r\n";
        text += std::to_string(c->code) + "\t" + std::to_string(c->icon);
        if (c->second)
            text += "\t" + std::to_string(c->second);
    }
    return text;
}
