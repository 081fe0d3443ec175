// The places the search screens look for, added after the city's own: names sharing initials,
// stations with restaurants beside them, apartments, bus stops, the CCTV and VMS of the demo drive
// and a fuel or charging station of every brand code. Then the details of every place, the
// keyword tags and the category tree with its initial-consonant index.
#include "SearchPlaces.h"

#include <algorithm>
#include <map>

#include "UserData.h"

namespace {

constexpr std::uint32_t kPlacesNone = 0xFFFFFFFF;

// The node of the grid at column i, row j (16 x 16 nodes from the south-west).
const DemoNode& GridNode(const City& c, int i, int j)
{
    return c.nodes[static_cast<std::size_t>(j * 16 + i)];
}

std::uint32_t AdminOf(const City& c, std::int32_t lon, std::int32_t lat)
{
    for (const DemoAdmin& a : c.districts)
        if (lon >= a.left && lon < a.right && lat >= a.bottom && lat < a.top)
            return a.code;
    return c.districts.front().code;
}

std::u16string DongOf(const City& c, std::uint32_t code)
{
    for (const DemoAdmin& a : c.districts)
        if (a.code == code)
            return a.dong;
    return u"";
}

struct NewPlace {
    const char16_t* name;
    std::uint32_t category;
    std::int32_t lon;
    std::int32_t lat;
};

void AddPlace(City& c, const NewPlace& n, std::initializer_list<const char16_t*> words)
{
    const std::uint32_t index = static_cast<std::uint32_t>(c.pois.size());
    DemoPoi p{};
    SetText(p.name, n.name);
    p.category = n.category;
    p.lon = n.lon;
    p.lat = n.lat;
    p.adminCode = AdminOf(c, n.lon, n.lat);
    const bool mountain = index % 7 == 3; // some lots are mountain lots (산)
    SetText(p.address, DongOf(c, p.adminCode) + (mountain ? u" 산" : u" ") + Utf16Number(10 + index % 90) + u"-" +
                           Utf16Number(1 + index % 6));
    p.telArea = 2;
    p.telExchange = static_cast<std::uint16_t>(820 + index % 170);
    p.telLine = static_cast<std::uint16_t>(1000 + (index * 53) % 9000);
    c.pois.push_back(p);
    for (const char16_t* w : words) {
        DemoKeyword k{};
        SetText(k.word, w);
        k.poi = index;
        c.keywords.push_back(k);
    }
}

void AddCategory(City& c, std::uint32_t code, const char16_t* name)
{
    for (const DemoCategory& d : c.categories)
        if (d.code == code)
            return;
    DemoCategory d{};
    d.code = code;
    SetText(d.name, name);
    c.categories.push_back(d);
}

} // namespace

void AddSearchPlaces(City& c)
{
    // Names sharing initials ("ㄱㄴ" finds 강남, 가나, 고내; "ㅎㄱ" 한강, 효곡).
    const NewPlace kInitials[] = {
        {u"강남식당", 40101, GridNode(c, 2, 3).lon + 300, GridNode(c, 2, 3).lat + 80},
        {u"가나다마트", 60323, GridNode(c, 3, 3).lon + 300, GridNode(c, 3, 3).lat + 80},
        {u"고내약국", 60306, GridNode(c, 4, 3).lon + 300, GridNode(c, 4, 3).lat + 80},
        {u"한강공원", 40301, GridNode(c, 6, 1).lon + 400, GridNode(c, 6, 1).lat + 100},
        {u"효곡카페", 40103, GridNode(c, 7, 3).lon + 300, GridNode(c, 7, 3).lat + 80},
    };
    for (const NewPlace& n : kInitials)
        AddPlace(c, n, {n.name});

    // The categories of the settings' defaults that no place of the demo has: the user's own
    // around-search categories (터미널, 휴게소, 약국) and the third along-route tab (휴게소) go by
    // these names.
    AddCategory(c, 20600, u"터미널");
    AddCategory(c, 50102, u"휴게소");

    // Stations of the capital region's lines (지하철역 > 수도권), each with a restaurant about 40 m
    // beside it.
    AddCategory(c, 20101, u"지하철역");
    const struct {
        const char16_t* station;
        const char16_t* restaurant;
        int i, j;
    } kStations[] = {{u"용산역", u"용산역 국수집", 9, 4},
                     {u"삼각지역", u"삼각지역 대구탕", 11, 9},
                     {u"효창공원앞역", u"효창공원앞역 분식", 5, 11},
                     {u"공덕역", u"공덕역 족발", 2, 8}};
    for (const auto& s : kStations) {
        const DemoNode& n = GridNode(c, s.i, s.j);
        AddPlace(c, {s.station, 20101, n.lon + 150, n.lat + 120}, {s.station});
        AddPlace(c, {s.restaurant, 40101, n.lon + 310, n.lat + 120}, {s.station, u"식당"});
    }

    // Apartments, one in each 동 of the east half and two in the west.
    AddCategory(c, 60501, u"아파트");
    const struct {
        const char16_t* name;
        int i, j;
    } kApartments[] = {{u"한강 아파트", 10, 2}, {u"용산 파크타워 아파트", 13, 5}, {u"효창 래미안 아파트", 10, 12},
                       {u"용문 센트럴 아파트", 13, 13}, {u"공덕 자이 아파트", 3, 5}, {u"도화 현대 아파트", 5, 13}};
    for (const auto& a : kApartments) {
        const DemoNode& n = GridNode(c, a.i, a.j);
        AddPlace(c, {a.name, 60501, n.lon + 600, n.lat + 480}, {a.name, u"아파트"});
    }

    // Bus stops beside national roads.
    AddCategory(c, 50108, u"버스정류장");
    const struct {
        const char16_t* name;
        int i, j;
    } kStops[] = {{u"용산구청 정류장", 10, 5}, {u"원효로 정류장", 0, 7}, {u"백범로 정류장", 5, 8}, {u"한강대로 정류장", 8, 5}};
    for (const auto& s : kStops) {
        const DemoNode& n = GridNode(c, s.i, s.j);
        AddPlace(c, {s.name, 50108, n.lon + 200, n.lat + 40}, {s.name, u"정류장"});
    }

    // The CCTV on 용산로6길 (link 93) and the VMS on 백범로 (link 321), both on the demo drive.
    AddCategory(c, 50297, u"CCTV");
    AddCategory(c, 50298, u"VMS");
    const struct {
        const char16_t* name;
        std::uint32_t category;
        std::uint32_t link;
        int part; // of four along the link
    } kRoadside[] = {{u"용산로6길 CCTV", 50297, 93, 1}, {u"백범로 VMS", 50298, 321, 3}};
    for (const auto& r : kRoadside) {
        const DemoNode& a = c.nodes[c.links[r.link].from];
        const DemoNode& b = c.nodes[c.links[r.link].to];
        AddPlace(c, {r.name, r.category, a.lon + (b.lon - a.lon) * r.part / 4, a.lat + (b.lat - a.lat) * r.part / 4},
                 {r.name});
    }

    // A station of every brand code the fuel screens and the around search's station groups share
    // that the city has none of, along the grid's second and fifteenth rows: named by their
    // neighbourhoods as the city's stations are (the brand is the icon's, not the name's), none
    // twice. Two more charging stations of the "기타" brand (50340) stand where the codes 50341 and
    // 50345 would: the around search's 충전소 does not ask for those codes, and a priced station is
    // one a driver finds there too.
    const struct {
        std::uint32_t code;
        const char16_t* name;
    } kBrands[] = {{50304, u"후암주유소"},   {50306, u"갈월주유소"},   {50307, u"동자주유소"},   {50308, u"도원주유소"},
                   {50319, u"신계주유소"},   {50320, u"문배주유소"},   {50322, u"용산충전소"},   {50323, u"공덕충전소"},
                   {50324, u"도화충전소"},   {50325, u"청암충전소"},   {50340, u"보광충전소"},   {50340, u"한남충전소"},
                   {50340, u"동빙고충전소"}};
    int k = 0;
    for (const auto& b : kBrands) {
        const DemoNode& n = GridNode(c, 1 + (k % 7) * 2, k < 7 ? 1 : 14);
        AddCategory(c, b.code, b.code < 50321 ? u"주유소" : u"충전소");
        AddPlace(c, {b.name, b.code, n.lon + 500, n.lat - 90}, {b.name, b.code < 50321 ? u"주유소" : u"충전소"});
        c.pois.back().brand = static_cast<std::uint8_t>(1 + k % 4);
        ++k;
    }
}

std::vector<DemoPlaceDetail> PlaceDetails(const City& c)
{
    std::vector<DemoPlaceDetail> out;
    std::map<std::uint32_t, std::uint8_t> themePlaces;
    for (const DemoThemeItem& t : c.themeItems)
        ++themePlaces[t.poi];
    for (std::uint32_t i = 0; i < c.pois.size(); ++i) {
        const std::uint32_t code = c.pois[i].category;
        DemoPlaceDetail d{};
        d.poi = i;
        d.pictureId = kPlacesNone;
        const bool food = code == 40101 || code == 40103;
        const bool shop = food || code == 60323 || code == 60306 || code == 70104 || code == 60301;
        if (shop && i % 2 == 0)
            SetText(d.hours, code == 70104 ? u"평일 09:00~16:00" : u"매일 10:00~22:00 (일요일 휴무)");
        if (code == 50401 || code == 30301 || (food && i % 3 == 0))
            SetText(d.parkingFee, code == 50401 ? u"10분당 500원, 1일 최대 20,000원" : u"2시간 무료, 이후 30분당 1,000원");
        if (code == 50108)
            SetText(d.busNumbers, i % 2 ? u"400, 421, 7016" : u"100, 150, 502, 6001");
        // Pictures of Korea6.gsa on every fifth place of the restaurants, parks and hotels.
        if ((food || code == 40301 || code == 30301) && i % 5 == 0)
            d.pictureId = i % 4;
        d.attr[0] = themePlaces.count(i) ? themePlaces[i] : 0;
        d.attr[1] = d.pictureId != kPlacesNone ? 255 : (code == 40301 && i % 3 == 0 ? static_cast<std::uint8_t>(3 + i % 4) : 0);
        d.attr[2] = d.hours[0] ? 1 : 0;
        d.attr[3] = d.parkingFee[0] ? 1 : 0;
        d.attr[5] = d.busNumbers[0] ? 1 : 0;
        out.push_back(d);
    }
    return out;
}

std::vector<DemoKeyword> KeywordTags(const City& c)
{
    const struct {
        std::uint32_t category;
        const char16_t* tags[3];
    } kTags[] = {
        {40101, {u"맛집", u"한식", u"점심"}},   {40103, {u"커피", u"디저트", u"와이파이"}},
        {50401, {u"주차", u"공영", nullptr}},    {60301, {u"진료", u"응급", nullptr}},
        {40301, {u"산책", u"나들이", u"관광"}},  {60501, {u"주거", u"단지", nullptr}},
        {20101, {u"전철", u"지하철", nullptr}}, {50108, {u"버스", nullptr, nullptr}},
    };
    std::vector<DemoKeyword> out;
    for (std::uint32_t i = 0; i < c.pois.size(); ++i)
        for (const auto& t : kTags)
            if (t.category == c.pois[i].category)
                for (const char16_t* tag : t.tags)
                    if (tag) {
                        DemoKeyword k{};
                        SetText(k.word, tag);
                        k.poi = i;
                        out.push_back(k);
                    }
    return out;
}

// ---- The category tree ----

namespace {

struct TreeNode {
    std::uint32_t code, parent;
    std::uint8_t level, shown;
    const char16_t* name;
};
// Five tops; groups by the hundreds; the categories of Korea.gpi under their groups.
const TreeNode kTree[] = {
    {30000, 0, 1, 1, u"숙박"},        {30300, 30000, 2, 1, u"호텔"},          {30301, 30300, 3, 1, u"관광호텔"},
    {40000, 0, 1, 1, u"음식/관광"},   {40100, 40000, 2, 1, u"음식점"},        {40101, 40100, 3, 1, u"한식"},
    {40103, 40100, 3, 1, u"카페"},    {40300, 40000, 2, 1, u"관광명소"},      {40301, 40300, 3, 1, u"공원"},
    {50000, 0, 1, 1, u"교통/자동차"}, {50100, 50000, 2, 1, u"대중교통"},      {50108, 50100, 3, 1, u"버스정류장"},
    {50200, 50000, 2, 1, u"자동차정비"}, {50205, 50200, 3, 1, u"정비소"},     {50290, 50000, 2, 0, u"도로시설"},
    {50297, 50290, 3, 0, u"CCTV"},    {50298, 50290, 3, 0, u"VMS"},           {50300, 50000, 2, 1, u"주유소/충전소"},
    {50400, 50000, 2, 1, u"주차장"},  {50401, 50400, 3, 1, u"공영주차장"},    {50600, 50000, 2, 1, u"세차장"},
    {50601, 50600, 3, 1, u"손세차"},  {20000, 0, 1, 1, u"지하철"},            {20100, 20000, 2, 1, u"지하철역"},
    {20101, 20100, 3, 1, u"수도권"},  {60000, 0, 1, 1, u"생활/의료"},         {60300, 60000, 2, 1, u"의료"},
    {60301, 60300, 3, 1, u"병원"},    {60306, 60300, 3, 1, u"약국"},          {60320, 60000, 2, 1, u"쇼핑"},
    {60323, 60320, 3, 1, u"편의점"},  {60500, 60000, 2, 1, u"주거"},          {60501, 60500, 3, 1, u"아파트"},
    {70000, 0, 1, 1, u"금융"},        {70100, 70000, 2, 1, u"은행"},          {70104, 70100, 3, 1, u"시중은행"},
};

// The compatibility jamo of a name's first initial consonant (0 when it does not begin with a
// syllable).
char16_t InitialOf(const char16_t* name)
{
    static constexpr char16_t kCompat[19] = {u'ㄱ', u'ㄲ', u'ㄴ', u'ㄷ', u'ㄸ', u'ㄹ', u'ㅁ', u'ㅂ', u'ㅃ', u'ㅅ',
                                             u'ㅆ', u'ㅇ', u'ㅈ', u'ㅉ', u'ㅊ', u'ㅋ', u'ㅌ', u'ㅍ', u'ㅎ'};
    const char16_t s = name[0];
    return s >= 0xAC00 && s <= 0xD7A3 ? kCompat[(s - 0xAC00) / 588] : 0;
}

} // namespace

CategoryTree MakeCategoryTree(const City& c)
{
    CategoryTree out;
    for (const TreeNode& t : kTree) {
        DemoCategoryNode n{};
        n.code = t.code;
        n.parent = t.parent;
        n.level = t.level;
        n.shown = t.shown;
        SetText(n.name, t.name);
        out.nodes.push_back(n);
    }
    // The fuel brands are categories of the fuel group.
    for (const DemoCategory& d : c.categories)
        if (d.code >= 50301 && d.code <= 50345) {
            DemoCategoryNode n{};
            n.code = d.code;
            n.parent = 50300;
            n.level = 3;
            n.shown = 1;
            SetText(n.name, std::u16string(d.name) + u" " + Utf16Number(d.code % 100));
            out.nodes.push_back(n);
        }
    // Counts: each place under its category and the category's ancestors.
    auto find = [&out](std::uint32_t code) -> DemoCategoryNode* {
        for (DemoCategoryNode& n : out.nodes)
            if (n.code == code)
                return &n;
        return nullptr;
    };
    for (const DemoPoi& p : c.pois)
        for (DemoCategoryNode* n = find(p.category); n; n = n->parent ? find(n->parent) : nullptr)
            ++n->count;
    for (std::uint32_t i = 0; i < out.nodes.size(); ++i)
        out.initials.push_back({InitialOf(out.nodes[i].name), out.nodes[i].level, i});
    std::stable_sort(out.initials.begin(), out.initials.end(),
                     [&out](const DemoCategoryInitial& a, const DemoCategoryInitial& b) {
                         if (a.initial != b.initial)
                             return a.initial < b.initial;
                         return std::u16string(out.nodes[a.node].name) < std::u16string(out.nodes[b.node].name);
                     });
    return out;
}
