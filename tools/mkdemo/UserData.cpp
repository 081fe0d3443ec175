// The demo user data: what a user of the demo city has kept (points, photos, histories, received
// entries, favourite traffic sections), written into a UserData folder.
#include "UserData.h"

#include <cstring>
#include <iterator>

#include "DemoFile.h"
#include "DemoUserRecords.h"
#include "RouteFile.h"
#include "modules/RouteRecords.h"
#include "platform/Text.h"

namespace {

// Seconds since 1970 of 2014-12-31 09:00 KST, the morning of the demo receiver's day (its drive
// starts at 12:07): the demo world has the one clock, the receiver's; histories count back from it.
constexpr std::uint32_t kDemoSeconds = 1419984000;

DemoPointRecord Point(std::uint32_t id, std::int32_t lon, std::int32_t lat, std::uint8_t symbol, const char16_t* name)
{
    DemoPointRecord p{};
    p.id = id;
    p.lon = lon;
    p.lat = lat;
    p.symbol = symbol;
    p.initial = 255;
    p.telArea = 0xFFFF;
    SetText(p.name, name);
    return p;
}

DemoPointRecord PointAt(std::uint32_t id, const DemoPoi& poi, std::uint8_t symbol)
{
    DemoPointRecord p = Point(id, poi.lon, poi.lat, symbol, poi.name);
    p.telArea = poi.telArea;
    p.telPrefix = poi.telExchange;
    p.telNumber = poi.telLine;
    return p;
}

std::vector<std::uint8_t> GroupFile(const std::vector<DemoPointRecord>& points)
{
    DemoWriter w("UPG1", kDemoDataVersion);
    w.Add("UPNT", points);
    return w.Finish();
}

// The groups: "기본" with the three registered places and ordinary points, the user cameras, and
// one group of the user's.
void PointGroups(const City& c, NamedFiles& out)
{
    std::vector<DemoPointRecord> basic = {
        Point(1, kCityLon - 2400, kCityLat - 1900, 0, u"우리집"),
        Point(2, kCityLon + 3700, kCityLat + 2900, 1, u"회사"),
        Point(3, kCityLon + 1200, kCityLat + 2000, 2, u"관심지"),
    };
    basic.push_back(PointAt(4, c.pois[31], 5));  // a restaurant
    basic.push_back(PointAt(5, c.pois[40], 8));  // a café
    basic.push_back(PointAt(6, c.pois[1], 3));   // a fuel station
    basic.push_back(Point(7, kCityLon - 600, kCityLat + 700, 12, u"강변 산책로 입구"));
    out.push_back({"MyPoint/기본.mgf", GroupFile(basic)});

    std::vector<DemoPointRecord> cameras = {
        Point(1, kCityLon + 2448, kCityLat - 973 * 2, 38, u"단속카메라 1"),
        Point(2, kCityLon - 3672, kCityLat + 973, 38, u"단속카메라 2"),
    };
    cameras[0].heading = 45; // heading 90 degrees
    cameras[0].limit = 60;
    cameras[1].heading = 0;
    cameras[1].limit = 50;
    out.push_back({"MyPoint/사용자카메라.mgf", GroupFile(cameras)});

    const std::vector<DemoPointRecord> friends = {
        Point(1, kCityLon + 5000, kCityLat - 1200, 6, u"민수네 집"),
        Point(2, kCityLon - 4800, kCityLat + 3400, 7, u"동창회 식당"),
    };
    out.push_back({"MyPoint/친구.mgf", GroupFile(friends)});
}

// A theme file and a driver-course file of the user's, in the container of the around database:
// "THEM" one theme and "ITEM" its places (POI indexes of Korea.gpi).
void ThemeFiles(const City& c, NamedFiles& out)
{
    const struct {
        const char* file;
        std::uint32_t id;
        const char16_t* name;
        std::uint32_t category;
        std::uint32_t places;
    } kFiles[] = {
        {"Theme/용산맛집.bin", 990001, u"용산 맛집 모음", 40101, 5},
        {"DriverCourse/한강드라이브.bin", 60201, u"한강 드라이브", 40301, 4},
    };
    for (const auto& f : kFiles) {
        DemoTheme theme{};
        theme.id = f.id;
        SetText(theme.name, f.name);
        std::vector<DemoThemeItem> items;
        for (std::uint32_t i = 0; i < c.pois.size() && items.size() < f.places; ++i)
            if (c.pois[i].category == f.category)
                items.push_back({f.id, i});
        DemoWriter w("GTH1", kDemoDataVersion);
        w.Add("THEM", std::vector<DemoTheme>{theme});
        w.Add("ITEM", items);
        out.push_back({f.file, w.Finish()});
    }
}

// ---- Photos ----

// An APP1 segment holding a TIFF structure (little-endian) with IFD0 pointing to a GPS IFD of
// latitude (tag 2) and longitude (tag 4), each three RATIONALs. identifier: "Exif" or "Pelu".
std::vector<std::uint8_t> PositionSegment(const char* identifier, const std::uint32_t lat[6], const std::uint32_t lon[6])
{
    std::vector<std::uint8_t> tiff = {'I', 'I', 42, 0};
    PutU32(tiff, 8);                // IFD0
    PutU16(tiff, 1);                // one entry: the GPS IFD pointer
    PutU16(tiff, 0x8825);
    PutU16(tiff, 4);                // LONG
    PutU32(tiff, 1);
    PutU32(tiff, 26);
    PutU32(tiff, 0);                // no next IFD
    const std::uint32_t values = 26 + 2 + 4 * 12 + 4;
    PutU16(tiff, 4);                // GPS IFD at 26: four entries
    const struct {
        std::uint16_t tag, type;
        std::uint32_t count, value;
    } kEntries[] = {{1, 2, 2, 'N'}, {2, 5, 3, values}, {3, 2, 2, 'E'}, {4, 5, 3, values + 24}};
    for (const auto& e : kEntries) {
        PutU16(tiff, e.tag);
        PutU16(tiff, e.type);
        PutU32(tiff, e.count);
        PutU32(tiff, e.value);
    }
    PutU32(tiff, 0);
    for (int i = 0; i < 6; ++i)
        PutU32(tiff, lat[i]);
    for (int i = 0; i < 6; ++i)
        PutU32(tiff, lon[i]);
    std::vector<std::uint8_t> segment = {0xFF, 0xE1, 0, 0};
    for (int i = 0; i < 4; ++i)
        segment.push_back(static_cast<std::uint8_t>(identifier[i]));
    segment.push_back(0);
    segment.push_back(0);
    for (std::uint8_t b : tiff)
        segment.push_back(b);
    const std::size_t length = segment.size() - 2;
    segment[2] = static_cast<std::uint8_t>(length >> 8);
    segment[3] = static_cast<std::uint8_t>(length);
    return segment;
}

// The standard form: WGS 84 degrees, minutes and seconds (seconds in hundredths). The demo city
// lies at a fixed offset from its WGS 84 position (the system's datum is Bessel).
std::vector<std::uint8_t> ExifSegment(std::int32_t lon, std::int32_t lat)
{
    auto dms = [](double degrees, std::uint32_t out[6]) {
        const auto d = static_cast<std::uint32_t>(degrees);
        const double minutes = (degrees - d) * 60;
        const auto m = static_cast<std::uint32_t>(minutes);
        const auto s = static_cast<std::uint32_t>((minutes - m) * 60 * 100 + 0.5);
        const std::uint32_t words[6] = {d, 1, m, 1, s, 100};
        std::memcpy(out, words, sizeof words);
    };
    std::uint32_t wgsLat[6], wgsLon[6];
    dms(lat / 360000.0 + kWgsLatShift, wgsLat);
    dms(lon / 360000.0 + kWgsLonShift, wgsLon);
    return PositionSegment("Exif", wgsLat, wgsLon);
}

// The system's own block: degrees, minutes and hundredths of a second of the system's position,
// each in the low three bytes of the first word of an 8-byte item.
std::vector<std::uint8_t> PeluSegment(std::int32_t lon, std::int32_t lat)
{
    auto split = [](std::int32_t v, std::uint32_t out[6]) {
        const auto u = static_cast<std::uint32_t>(v);
        const std::uint32_t words[6] = {u / 360000, 1, u % 360000 / 6000, 1, u % 6000, 1};
        std::memcpy(out, words, sizeof words);
    };
    std::uint32_t pLat[6], pLon[6];
    split(lat, pLat);
    split(lon, pLon);
    return PositionSegment("Pelu", pLat, pLon);
}

void Photos(const City& c, NamedFiles& out)
{
    enum Form { EXIF, PELU, NONE };
    const struct {
        const char* file;
        Form form;
        std::uint32_t poi;
        std::uint8_t sky[3];
    } kPhotos[] = {
        {"MyPhoto/한강공원.jpg", EXIF, 100, {120, 170, 230}},
        {"MyPhoto/효창공원.jpg", EXIF, 95, {200, 150, 110}},
        {"MyPhoto/용산역앞.jpg", PELU, 30, {90, 110, 160}},
        {"MyPhoto/남산산책.jpg", PELU, 60, {230, 200, 120}},
        {"MyPhoto/가족사진.jpg", NONE, 0, {160, 200, 160}},
    };
    for (const auto& p : kPhotos) {
        std::vector<std::uint8_t> jpeg = PaintJpeg(320, 240, [&](int x, int y, std::uint8_t rgb[3]) {
            const bool ground = y > 150 + (x % 40) / 4;
            for (int k = 0; k < 3; ++k)
                rgb[k] = ground ? static_cast<std::uint8_t>(60 + k * 30 + (x * 50) / 320) : p.sky[k];
        });
        if (jpeg.size() > 20 && p.form != NONE) {
            const DemoPoi& poi = c.pois[p.poi];
            const auto segment = p.form == EXIF ? ExifSegment(poi.lon, poi.lat) : PeluSegment(poi.lon, poi.lat);
            jpeg.insert(jpeg.begin() + 20, segment.begin(), segment.end()); // after the JFIF APP0
        }
        out.push_back({p.file, jpeg});
    }
}

// ---- Histories and kept entries ----

std::vector<std::uint8_t> SoiFile()
{
    // Sections of the traffic stand-in's lists (100000 + the index of the section's first link),
    // under the names it lists them by, so that the favourites' tab shows their traffic.
    const DemoSoiRecord sections[] = {{100080, u"한강대로 백범로→효창원로"}, {100482, u"강변북로고속도로 마포IC→원효IC"}};
    std::vector<std::uint8_t> out;
    PutU32(out, 1);
    PutU32(out, 261201);
    PutU32(out, std::size(sections));
    PutU32(out, 0);
    for (const DemoSoiRecord& s : sections) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&s);
        out.insert(out.end(), p, p + sizeof s);
    }
    return out;
}

std::vector<std::uint8_t> InputHistoryFile()
{
    const struct {
        const char16_t* word;
        std::uint8_t found;
    } kWords[] = {{u"용산역", 1}, {u"주유소", 1}, {u"ㅎㄱ", 1}, {u"한강공원", 1}, {u"없는곳이름", 0}};
    std::vector<DemoInputHistory> words;
    std::uint32_t seconds = kDemoSeconds;
    for (const auto& k : kWords) {
        DemoInputHistory h{};
        SetText(h.keyword, k.word);
        h.found = k.found;
        h.seconds = seconds;
        seconds -= 3600;
        words.push_back(h);
    }
    DemoWriter w("INH1", kDemoDataVersion);
    w.Add("INPH", words);
    return w.Finish();
}

std::vector<std::uint8_t> AdminHistoryFile(const City& c)
{
    std::vector<DemoAdminHistory> entries;
    std::uint32_t seconds = kDemoSeconds;
    for (int d : {7, 1, 5}) {
        const DemoAdmin& a = c.districts[static_cast<std::size_t>(d)];
        DemoAdminHistory h{};
        SetText(h.name, std::u16string(a.city) + u" " + a.district + u" " + a.dong);
        h.lon = (a.left + a.right) / 2;
        h.lat = (a.bottom + a.top) / 2;
        h.upper = a.code / 100000;
        h.lower = a.code % 100000;
        h.levelKey = h.upper * 1000 + h.lower / 100;
        h.seconds = seconds;
        seconds -= 86400;
        entries.push_back(h);
    }
    DemoWriter w("ADH1", kDemoDataVersion);
    w.Add("ADMH", entries);
    return w.Finish();
}

// Recent places of every kind 1 to 4, newest first.
std::vector<std::uint8_t> RecentFile(const City& c)
{
    const struct {
        std::uint32_t poi;
        std::uint8_t kind;
    } kRecent[] = {{27, 2}, {3, 4}, {64, 3}, {100, 1}, {45, 2}, {12, 4}};
    std::vector<DemoRecent> entries;
    std::uint32_t seconds = kDemoSeconds;
    for (const auto& r : kRecent) {
        const DemoPoi& p = c.pois[r.poi];
        DemoRecent e{};
        e.lon = p.lon;
        e.lat = p.lat;
        e.category = p.category;
        e.adminCode = p.adminCode;
        e.kind = r.kind;
        e.seconds = seconds;
        seconds -= 5400;
        SetText(e.phone, u"0" + std::u16string(1, static_cast<char16_t>(u'0' + p.telArea)) + u"-" +
                             Utf16Number(p.telExchange) + u"-" + Utf16Number(p.telLine));
        SetText(e.name, p.name);
        entries.push_back(e);
    }
    DemoWriter w("RCN1", 1);
    w.Add("RECN", entries);
    return w.Finish();
}

// The learned routes (Korea.gsr, route control's file): trips between the registered places on
// which the driver left the planned route once, each kept (saved bit set), so that the route
// options' learned-route button and the learned-route list have something to show.
std::vector<std::uint8_t> LearnedRoutesFile()
{
    struct Trip {
        std::int32_t fromLon, fromLat, toLon, toLat, viaLon, viaLat;
        int day, hour;
    };
    const Trip trips[] = {
        {kCityLon - 2400, kCityLat - 1900, kCityLon + 3700, kCityLat + 2900, kCityLon - 2400, kCityLat + 2900, 29, 8},
        {kCityLon + 3700, kCityLat + 2900, kCityLon - 2400, kCityLat - 1900, kCityLon + 3700, kCityLat - 1900, 29, 18},
        {kCityLon - 2400, kCityLat - 1900, kCityLon + 1200, kCityLat + 2000, kCityLon + 1200, kCityLat - 1900, 30, 14},
    };
    constexpr std::uint32_t kMagic = 42, kRecordBytes = 260, kPoints = 20, kRouteWord2 = 0x10C;
    std::vector<std::uint8_t> out;
    PutU32(out, kMagic);
    PutU32(out, 0);
    PutU32(out, static_cast<std::uint32_t>(std::size(trips)));
    for (const Trip& t : trips) {
        std::vector<std::uint8_t> r;
        // Time word: day of the week (1 Monday .. 5 Friday), hour, day, month, year - 2000: the
        // days before the demo receiver's (2014-12-29 a Monday, 12-30 a Tuesday).
        const std::uint32_t weekday = static_cast<std::uint32_t>(t.day - 28);
        PutU32(r, weekday | static_cast<std::uint32_t>(t.hour) << 3 | static_cast<std::uint32_t>(t.day) << 8 |
                      12u << 13 | 14u << 17);
        r.push_back(3); // three points: start, goal, the place where the driver left the route
        r.insert(r.end(), 3, 0);
        const std::int32_t points[3][2] = {{t.fromLon, t.fromLat}, {t.toLon, t.toLat}, {t.viaLon, t.viaLat}};
        for (std::uint32_t i = 0; i < kPoints; ++i) {
            PutU32(r, i < 3 ? static_cast<std::uint32_t>(points[i][0]) : 0);
            PutU32(r, i < 3 ? static_cast<std::uint32_t>(points[i][1]) : 0);
            PutU32(r, i == 2 ? 1 : 0); // left by choice
        }
        r.push_back(1); // kept
        r.insert(r.end(), 3, 0);
        PutU32(r, 0);
        PutU32(r, kRouteWord2);
        r.resize(kRecordBytes);
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}


// A saved route (Route\<start> ~ <goal>.rp, the planner's route file): the recommended route from
// one place to another without waypoints, planned again when it is opened.
std::vector<std::uint8_t> SavedRouteFile(std::int32_t fromLon, std::int32_t fromLat, const char16_t* from,
                                         std::int32_t toLon, std::int32_t toLat, const char16_t* to)
{
    constexpr std::uint32_t kRecommended = 1;
    RouteFileData data;
    data.routeType = kRecommended;
    RoutePlanPoint points[2];
    points[0].InitAt(fromLon, fromLat);
    points[1].InitAt(toLon, toLat);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(points);
    data.points.assign(bytes, bytes + sizeof points);
    SetText(data.startName, from);
    SetText(data.goalName, to);
    return WriteRouteFile(data);
}

} // namespace

std::u16string Utf16Number(std::uint32_t v)
{
    std::u16string s;
    do {
        s.insert(s.begin(), static_cast<char16_t>(u'0' + v % 10));
        v /= 10;
    } while (v);
    return s;
}

NamedFiles UserDataFiles(const City& c, const std::vector<DemoTpegPoi>& tpegPois)
{
    NamedFiles out;
    PointGroups(c, out);
    ThemeFiles(c, out);
    Photos(c, out);
    out.push_back({"SOI.bin", SoiFile()});
    out.push_back({"InputHistory.bin", InputHistoryFile()});
    out.push_back({"AdminHistory.bin", AdminHistoryFile(c)});
    out.push_back({"RecentData.bin", RecentFile(c)});
    out.push_back({"Korea.gsr", LearnedRoutesFile()});
    // Two saved routes: home to the office, and from the office to a restaurant of the city.
    out.push_back({"Route/우리집 ~ 회사.rp",
                   SavedRouteFile(kCityLon - 2400, kCityLat - 1900, u"우리집", kCityLon + 3700, kCityLat + 2900, u"회사")});
    const DemoPoi& restaurant = c.pois[31];
    out.push_back({"Route/회사 ~ " + Utf16ToUtf8(restaurant.name) + ".rp",
                   SavedRouteFile(kCityLon + 3700, kCityLat + 2900, u"회사", restaurant.lon, restaurant.lat,
                                  restaurant.name)});
    // The user's box of received entries: the first restaurant and the first column kept.
    std::vector<DemoTpegPoi> box;
    for (std::uint8_t category : {1, 3})
        for (const DemoTpegPoi& p : tpegPois)
            if (p.category == category) {
                DemoTpegPoi kept = p;
                kept.pictureOffset = 0;
                kept.pictureSize = 0;
                box.push_back(kept);
                break;
            }
    DemoWriter w("UTP1", kDemoDataVersion);
    w.Add("TPOI", box);
    out.push_back({"UTPEGPOI.bin", w.Finish()});
    return out;
}
