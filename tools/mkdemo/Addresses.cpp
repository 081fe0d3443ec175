// The address trees of both schemes and their number indexes: the 17 provinces with their
// government codes; in 서울 the city's two districts with their 동 (lots, some mountain lots) and
// roads (numbered buildings); 세종's 동 that complete an area at the second level; in 경기 one
// county with a town and a township and their villages (리).
#include "Addresses.h"

#include <cstdio>
#include <map>

#include "DemoFile.h"
#include "SearchIndexes.h"
#include "UserData.h"

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFF;

struct Province {
    std::uint32_t code;
    const char16_t* name;
    const char16_t* shortName; // the record's second name: the province's short Korean name
    double lon, lat; // degrees
};
const Province kProvinces[17] = {
    {11, u"서울특별시", u"서울", 126.978, 37.566}, {26, u"부산광역시", u"부산", 129.075, 35.180},
    {27, u"대구광역시", u"대구", 128.601, 35.871}, {28, u"인천광역시", u"인천", 126.705, 37.456},
    {29, u"광주광역시", u"광주", 126.851, 35.160}, {30, u"대전광역시", u"대전", 127.384, 36.350},
    {31, u"울산광역시", u"울산", 129.311, 35.539}, {36, u"세종특별자치시", u"세종", 127.289, 36.480},
    {41, u"경기도", u"경기", 127.010, 37.275}, {42, u"강원도", u"강원", 127.730, 37.885},
    {43, u"충청북도", u"충북", 127.491, 36.635}, {44, u"충청남도", u"충남", 126.672, 36.659},
    {45, u"전라북도", u"전북", 127.108, 35.820}, {46, u"전라남도", u"전남", 126.463, 34.816},
    {47, u"경상북도", u"경북", 128.505, 36.576}, {48, u"경상남도", u"경남", 128.692, 35.238},
    {50, u"제주특별자치도", u"제주", 126.498, 33.489},
};

std::int32_t Units(double degrees)
{
    return static_cast<std::int32_t>(degrees * 360000.0 + 0.5);
}

// The index file number of a province: its place in the table, from 1.
std::uint32_t FileOf(std::uint32_t provinceCode)
{
    for (std::uint32_t i = 0; i < 17; ++i)
        if (kProvinces[i].code == provinceCode)
            return i + 1;
    return 0;
}

class TreeBuilder {
public:
    std::uint32_t Add(std::uint32_t upper, std::uint32_t lower, std::uint32_t parent, std::uint8_t level,
                      std::uint8_t area, std::uint16_t number, std::int32_t lon, std::int32_t lat,
                      const std::u16string& name, const std::u16string& roman)
    {
        DemoAddressItem a{};
        a.upper = upper;
        a.lower = lower;
        a.parent = parent;
        a.level = level;
        a.area = area;
        a.number = number;
        a.lon = lon;
        a.lat = lat;
        SetText(a.name, name);
        SetText(a.secondName, roman);
        items.push_back(a);
        return static_cast<std::uint32_t>(items.size() - 1);
    }
    // Gives the item a level key in the file of its province: file << shift | item index.
    std::uint32_t Key(std::uint32_t item, unsigned shift)
    {
        items[item].levelKey = FileOf(items[item].upper / 1000) << shift | item;
        return items[item].levelKey;
    }
    std::vector<DemoAddressItem> items;
};

DemoAddressNumber Number(std::uint32_t key, std::uint16_t main, std::uint16_t sub, std::uint8_t kind,
                         std::int32_t lon, std::int32_t lat, const std::u16string& building = u"")
{
    DemoAddressNumber n{};
    n.levelKey = key;
    n.main = main;
    n.sub = sub;
    n.kind = kind;
    n.lon = lon;
    n.lat = lat;
    SetText(n.building, building);
    return n;
}

// Twelve lots of an area: main numbers 1..12 across it, a sub number on every third, mountain lots
// (산) at 9 and above.
void Lots(std::uint32_t key, std::int32_t left, std::int32_t bottom, std::int32_t right, std::int32_t top,
          std::vector<DemoAddressNumber>& out)
{
    for (std::uint16_t m = 1; m <= 12; ++m) {
        const std::int32_t lon = left + (right - left) * ((m - 1) % 4 * 2 + 1) / 8;
        const std::int32_t lat = bottom + (top - bottom) * ((m - 1) / 4 * 2 + 1) / 6;
        out.push_back(Number(key, m, m % 3 == 0 ? static_cast<std::uint16_t>(m / 3) : 0, m >= 9 ? 2 : 1, lon, lat));
    }
}

struct District {
    std::uint32_t upper;
    const char16_t* name;
    const char16_t* roman;
};
const District kCityDistricts[] = {{11440, u"마포구", u"Mapo-gu"}, {11170, u"용산구", u"Yongsan-gu"}};

// The provinces and the districts of the city, shared by both schemes; the city's districts by
// their upper code.
std::map<std::uint32_t, std::uint32_t> AddUpperLevels(const City& c, TreeBuilder& t, std::uint32_t provinces[17])
{
    for (int i = 0; i < 17; ++i) {
        const Province& p = kProvinces[i];
        provinces[i] = t.Add(p.code * 1000, 0, kNone, 1, 1, static_cast<std::uint16_t>(p.code), Units(p.lon),
                             Units(p.lat), p.name, p.shortName);
    }
    std::map<std::uint32_t, std::uint32_t> districts;
    for (const District& d : kCityDistricts) {
        std::int64_t lon = 0, lat = 0, n = 0;
        for (const DemoAdmin& a : c.districts)
            if (a.code / 100000 == d.upper) {
                lon += (a.left + a.right) / 2;
                lat += (a.bottom + a.top) / 2;
                ++n;
            }
        districts[d.upper] = t.Add(d.upper, 0, provinces[0], 2, 1, static_cast<std::uint16_t>(d.upper % 1000),
                                   static_cast<std::int32_t>(lon / n), static_cast<std::int32_t>(lat / n), d.name, d.roman);
    }
    return districts;
}

const struct {
    std::uint32_t lower;
    const char16_t* name;
    const char16_t* roman;
} kSejongDong[] = {{51000, u"한솔동", u"Hansol-dong"}, {52000, u"도담동", u"Dodam-dong"}, {53000, u"아름동", u"Areum-dong"}};

// 경기도 양평군: 양평읍 with two villages, 용문면 with one.
const struct {
    std::uint32_t lower;
    std::uint8_t level;
    const char16_t* name;
    const char16_t* roman;
    double lon, lat;
} kCounty[] = {{25000, 3, u"양평읍", u"Yangpyeong-eup", 127.488, 37.492}, {25021, 4, u"양근리", u"Yanggeun-ri", 127.492, 37.490},
               {25022, 4, u"오빈리", u"Obin-ri", 127.470, 37.500},          {35000, 3, u"용문면", u"Yongmun-myeon", 127.594, 37.484},
               {35021, 4, u"다문리", u"Damun-ri", 127.592, 37.482}};

// The districts and towns of the scaled places' eight-digit codes (2 province, 3 district, 3 town),
// in code order, named from their numbers ("7구", "12동"); each at the position of its first place.
void AddScaledLevels(TreeBuilder& t, const std::uint32_t provinces[17], const std::vector<DemoPoi>& scaled)
{
    std::map<std::uint32_t, const DemoPoi*> towns;
    for (const DemoPoi& p : scaled)
        towns.emplace(p.adminCode, &p);
    std::map<std::uint32_t, std::uint32_t> districts; // upper code -> item
    for (const auto& [code, place] : towns) {
        const std::uint32_t upper = code / 1000, district = upper % 1000, town = code % 1000;
        const std::uint32_t file = FileOf(upper / 1000);
        if (!file)
            continue;
        auto d = districts.find(upper);
        if (d == districts.end())
            d = districts
                    .emplace(upper, t.Add(upper, 0, provinces[file - 1], 2, 1, static_cast<std::uint16_t>(district),
                                          place->lon, place->lat, Utf16Number(district) + u"구",
                                          Utf16Number(district) + u"-gu"))
                    .first;
        t.Add(upper, town * 100, d->second, 3, 1, static_cast<std::uint16_t>(town), place->lon, place->lat,
              Utf16Number(town) + u"동", Utf16Number(town) + u"-dong");
    }
}

} // namespace

AddressData MakeAddresses(const City& c, const std::vector<DemoPoi>& scaled)
{
    AddressData out;
    std::uint32_t provinces[17];

    // ---- The lot-number scheme ----
    TreeBuilder lot;
    const auto districts = AddUpperLevels(c, lot, provinces);
    for (const DemoAdmin& a : c.districts) {
        const std::uint32_t item = lot.Add(a.code / 100000, a.code % 100000, districts.at(a.code / 100000), 3, 1,
                                           static_cast<std::uint16_t>(a.code % 100000 / 100), (a.left + a.right) / 2,
                                           (a.bottom + a.top) / 2, a.dong, u"");
        Lots(lot.Key(item, 24), a.left, a.bottom, a.right, a.top, out.lotNumbers[FileOf(11)]);
    }
    for (const auto& d : kSejongDong) {
        const std::uint32_t item = lot.Add(36110, d.lower, provinces[7], 2, 1, static_cast<std::uint16_t>(d.lower / 100),
                                           Units(127.26 + d.lower % 10000 / 100000.0), Units(36.48), d.name, d.roman);
        lot.Key(item, 24); // its index file is not installed
    }
    const std::uint32_t county = lot.Add(41830, 0, provinces[8], 2, 1, 830, Units(127.488), Units(37.492), u"양평군",
                                         u"Yangpyeong-gun");
    std::uint32_t town = county;
    for (const auto& v : kCounty) {
        const std::uint32_t parent = v.level == 3 ? county : town;
        const auto number = static_cast<std::uint16_t>(v.level == 3 ? v.lower / 100 : v.lower % 100);
        const std::uint32_t item =
            lot.Add(41830, v.lower, parent, v.level, 1, number, Units(v.lon), Units(v.lat), v.name, v.roman);
        if (v.level == 3)
            town = item;
        else
            Lots(lot.Key(item, 24), Units(v.lon - 0.01), Units(v.lat - 0.008), Units(v.lon + 0.01), Units(v.lat + 0.008),
                 out.lotNumbers[FileOf(41)]);
    }
    AddScaledLevels(lot, provinces, scaled);
    out.lotItems = lot.items;

    // ---- The road-name scheme: the districts' roads with their buildings ----
    TreeBuilder road;
    const auto roadDistricts = AddUpperLevels(c, road, provinces);
    std::map<std::uint32_t, std::vector<std::uint32_t>> roadLinks; // name index -> links, in order
    for (std::uint32_t i = 0; i < c.links.size(); ++i)
        if (c.links[i].name != kNone && c.links[i].roadClass != ROAD_HIGHWAY)
            roadLinks[c.links[i].name].push_back(i);
    for (const auto& [name, links] : roadLinks) {
        const DemoLink& first = c.links[links.front()];
        const std::uint32_t upper = first.adminCode / 100000;
        if (!roadDistricts.count(upper))
            continue;
        const DemoNode& a = c.nodes[first.from];
        const std::uint32_t item = road.Add(upper, 0, roadDistricts.at(upper), 4, 0,
                                            static_cast<std::uint16_t>(road.items.size()), a.lon, a.lat,
                                            c.names[name].text, u"");
        const std::uint32_t key = road.Key(item, 27);
        std::uint16_t number = 2;
        for (std::uint32_t l : links) {
            const DemoNode& from = c.nodes[c.links[l].from];
            const DemoNode& to = c.nodes[c.links[l].to];
            for (int side = 0; side < 2; ++side, number = static_cast<std::uint16_t>(number + 2)) {
                const std::int32_t lon = from.lon + (to.lon - from.lon) * (1 + side * 2) / 4 + 60;
                const std::int32_t lat = from.lat + (to.lat - from.lat) * (1 + side * 2) / 4 + 60;
                const std::u16string building = number % 10 == 0 ? std::u16string(c.names[name].text) + u" " +
                                                                       Utf16Number(number) + u" 빌딩"
                                                                 : u"";
                out.roadNumbers[FileOf(11)].push_back(
                    Number(key, number, number % 6 == 0 ? 1 : 0, 1, lon, lat, building));
            }
        }
    }
    const std::uint32_t roadCounty = road.Add(41830, 0, provinces[8], 2, 1, 830, Units(127.488), Units(37.492),
                                              u"양평군", u"Yangpyeong-gun");
    const std::uint32_t county_road = road.Add(41830, 0, roadCounty, 4, 0, 1, Units(127.48), Units(37.49), u"양평로", u"");
    const std::uint32_t countyKey = road.Key(county_road, 27);
    for (std::uint16_t n = 1; n <= 9; ++n)
        out.roadNumbers[FileOf(41)].push_back(
            Number(countyKey, n, 0, 1, Units(127.48 + n * 0.001), Units(37.49), n == 5 ? u"양평군청" : u""));
    out.roadItems = road.items;
    return out;
}

NamedFiles AddressFiles(const City& c, const std::vector<DemoPoi>& scaled)
{
    const AddressData a = MakeAddresses(c, scaled);
    NamedFiles out;
    DemoWriter lot("GAD1", kDemoDataVersion);
    lot.Add("ADMN", c.districts);
    lot.Add("ALVL", a.lotItems);
    out.push_back({"Korea.gad", lot.Finish()});
    out.push_back({"Korea.gax", AddressIndexFile(a.lotItems, out.back().bytes)});
    DemoWriter road("GADN", kDemoDataVersion);
    road.Add("RLVL", a.roadItems);
    out.push_back({"Korea.gadn", road.Finish()});
    const auto name = [](const char* scheme, std::uint32_t file) {
        char text[32];
        std::snprintf(text, sizeof text, "Address/%s%02u.idx", scheme, file);
        return std::string(text);
    };
    for (const auto& [file, numbers] : a.lotNumbers) {
        DemoWriter w("AIX1", kDemoDataVersion);
        w.Add("NUMS", numbers);
        out.push_back({name("Lot", file), w.Finish()});
    }
    for (const auto& [file, numbers] : a.roadNumbers) {
        DemoWriter w("RIX1", kDemoDataVersion);
        w.Add("NUMS", numbers);
        out.push_back({name("Road", file), w.Finish()});
    }
    return out;
}
