// The search and user data of the demo set: every section the search screens read is there with
// its record size and enough records, the sections agree with each other (codes resolve, parents
// exist, every brand is priced, the roadside devices lie on the demo drive, photos lie inside
// Korea.gti), a second run writes the same bytes, and the user data opens through the stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/BuildPaths.h"
#include "DemoFile.h"
#include "DemoRecords.h"
#include "DemoSearchRecords.h"
#include "DemoUserRecords.h"
#include "base/JpegGlue.h"
#include "base/Profile.h"
#include "base/ProfileSideFiles.h"
#include "modules/CModules.h"
#include "modules/IMapData.h"
#include "modules/IRoutePlanner.h"
#include "modules/RouteRecords.h"
#include "platform/Text.h"
#include "support/StandInModules.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::uint8_t> kApp1 = {0xFF, 0xE1};

template <typename T>
std::vector<T> Records(const DemoFile& f, const char* id)
{
    std::vector<T> out(f.Count(id, sizeof(T)));
    for (std::uint32_t i = 0; i < out.size(); ++i)
        std::memcpy(&out[i], f.Record(id, i), sizeof(T));
    return out;
}

std::vector<std::uint8_t> ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Metres between two positions of the city (flat earth at its latitude).
double Metres(std::int32_t lon1, std::int32_t lat1, std::int32_t lon2, std::int32_t lat2)
{
    const double dx = (lon1 - lon2) * 0.2451, dy = (lat1 - lat2) * 0.3087;
    return std::sqrt(dx * dx + dy * dy);
}

class DemoData : public StandInModules {
protected:
    DemoData() : StandInModules(true) {}
    DemoFile Load(const fs::path& p, const char* kind)
    {
        DemoFile f;
        EXPECT_EQ(f.Load(p.string(), kind), DEMO_OK) << p;
        return f;
    }
};

// Each section: present, its record size, at least so many records.
TEST_F(DemoData, EverySectionIsThereWithItsRecords)
{
    const struct {
        const char* file;
        bool user;
        const char* kind;
        const char* section;
        std::uint32_t size;
        std::uint32_t atLeast;
    } kSections[] = {
        {"Korea.gpi", false, "GPI1", "PDET", sizeof(DemoPlaceDetail), 150},
        {"Korea.gpi", false, "GPI1", "CTRE", sizeof(DemoCategoryNode), 30},
        {"Korea.gpi", false, "GPI1", "CINI", sizeof(DemoCategoryInitial), 30},
        {"Korea.gkw", false, "GKW1", "TAGS", sizeof(DemoKeyword), 50},
        {"Korea.gad", false, "GAD1", "ALVL", sizeof(DemoAddressItem), 17 + 2 + 8 + 3 + 6},
        {"Korea.gadn", false, "GADN", "RLVL", sizeof(DemoAddressItem), 17 + 2 + 8},
        {"Address/Lot01.idx", false, "AIX1", "NUMS", sizeof(DemoAddressNumber), 96},
        {"Address/Lot09.idx", false, "AIX1", "NUMS", sizeof(DemoAddressNumber), 36},
        {"Address/Road01.idx", false, "RIX1", "NUMS", sizeof(DemoAddressNumber), 100},
        {"Address/Road09.idx", false, "RIX1", "NUMS", sizeof(DemoAddressNumber), 9},
        {"Tel/09.tel", false, "TEL1", "TELR", sizeof(DemoTelRow), 150},
        {"Tel/09.tel", false, "TEL1", "NEXT", sizeof(DemoTelNext), 150},
        {"Tel/02.tel", false, "TEL1", "TELR", sizeof(DemoTelRow), 3},
        {"Tel/08.tel", false, "TEL1", "TELR", sizeof(DemoTelRow), 3},
        {"Tel/15.tel", false, "TEL1", "TELR", sizeof(DemoTelRow), 3},
        {"Korea.gth", false, "GTH1", "APLC", sizeof(DemoAroundPlace), 9},
        {"Korea.gth", false, "GTH1", "AINF", sizeof(DemoAroundInfo), 9},
        {"Korea.gth", false, "GTH1", "CPNT", sizeof(DemoCoursePoint), 2},
        {"Korea.gth", false, "GTH1", "ALNK", sizeof(DemoAroundLink), 9},
        {"TPEG/TPEGPOI.bin", false, "TPP1", "TPOI", sizeof(DemoTpegPoi), 7},
        {"MyPoint/기본.mgf", true, "UPG1", "UPNT", 108, 4},
        {"MyPoint/사용자카메라.mgf", true, "UPG1", "UPNT", 108, 1},
        {"MyPoint/친구.mgf", true, "UPG1", "UPNT", 108, 1},
        {"Theme/용산맛집.bin", true, "GTH1", "ITEM", sizeof(DemoThemeItem), 1},
        {"DriverCourse/한강드라이브.bin", true, "GTH1", "ITEM", sizeof(DemoThemeItem), 1},
        {"InputHistory.bin", true, "INH1", "INPH", sizeof(DemoInputHistory), 3},
        {"AdminHistory.bin", true, "ADH1", "ADMH", sizeof(DemoAdminHistory), 2},
        {"RecentData.bin", true, "RCN1", "RECN", sizeof(DemoRecent), 4},
        {"UTPEGPOI.bin", true, "UTP1", "TPOI", sizeof(DemoTpegPoi), 1},
    };
    for (const auto& s : kSections) {
        const DemoFile f = Load(s.user ? root.UserData(s.file) : root.Data(s.file), s.kind);
        const DemoFile::Section* section = f.Find(s.section);
        ASSERT_NE(section, nullptr) << s.file << " " << s.section;
        EXPECT_EQ(section->recordSize, s.size) << s.file << " " << s.section;
        EXPECT_GE(section->count, s.atLeast) << s.file << " " << s.section;
    }
    // Details, the tree's index and the around pages have one record per record they describe.
    const DemoFile poi = Load(root.Data("Korea.gpi"), "GPI1");
    EXPECT_EQ(poi.Find("PDET")->count, poi.Find("POI_")->count);
    EXPECT_EQ(poi.Find("CINI")->count, poi.Find("CTRE")->count);
    const DemoFile gth = Load(root.Data("Korea.gth"), "GTH1");
    EXPECT_EQ(gth.Find("AINF")->count, gth.Find("APLC")->count);
}

// A second run of mkdemo writes the same bytes, user data included. Both runs go to folders of
// their own: the fixture's root is the engines' device, where the traffic engine rewrites the
// received places with each batch.
TEST_F(DemoData, ASecondRunWritesTheSameBytes)
{
    TempDir once, again;
    for (const TempDir* dir : {&once, &again}) {
        const std::string command = std::string(NAV_MKDEMO) + " '" + (*dir / "Data").string() + "' --user-data '" +
                                    (*dir / "UserData").string() + "' > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    std::size_t files = 0;
    for (const auto& [first, second] :
         {std::pair{once / "Data", again / "Data"}, {once / "UserData", again / "UserData"}})
        for (const auto& e : fs::recursive_directory_iterator(second))
            if (e.is_regular_file()) {
                ++files;
                EXPECT_EQ(ReadAll(e.path()), ReadAll(first / fs::relative(e.path(), second))) << e.path();
            }
    EXPECT_GT(files, 50u);
}

// Address codes resolve to their levels in both schemes: 17 provinces with their government codes,
// parents above their children, every district and place code an item of the tree, 세종's 동 at the
// second level, and every number of an index file keyed to an item with that key in that file.
TEST_F(DemoData, AddressCodesResolveToTheirLevels)
{
    const std::set<std::uint32_t> kGovernment = {11, 26, 27, 28, 29, 30, 31, 36, 41, 42, 43, 44, 45, 46, 47, 48, 50};
    const DemoFile gad = Load(root.Data("Korea.gad"), "GAD1");
    const DemoFile gadn = Load(root.Data("Korea.gadn"), "GADN");
    for (const auto& [items, shift, scheme] :
         {std::tuple{Records<DemoAddressItem>(gad, "ALVL"), 24u, "Lot"}, {Records<DemoAddressItem>(gadn, "RLVL"), 27u, "Road"}}) {
        std::set<std::uint32_t> provinces;
        std::set<std::uint32_t> keys;
        for (std::uint32_t i = 0; i < items.size(); ++i) {
            const DemoAddressItem& a = items[i];
            if (a.level == 1) {
                EXPECT_EQ(a.parent, 0xFFFFFFFFu);
                EXPECT_EQ(a.upper % 1000, 0u);
                provinces.insert(a.upper / 1000);
            } else {
                ASSERT_LT(a.parent, items.size()) << scheme << " " << i;
                EXPECT_LT(items[a.parent].level, a.level) << scheme << " " << i;
                EXPECT_EQ(items[a.parent].upper / 1000, a.upper / 1000) << "a child stays in its province";
            }
            if (a.levelKey) {
                EXPECT_EQ(a.levelKey & ((1u << shift) - 1), i) << scheme;
                keys.insert(a.levelKey);
            }
        }
        EXPECT_EQ(provinces, kGovernment) << scheme;
        for (const auto& e : fs::directory_iterator(root.Data("Address"))) {
            const std::string name = e.path().filename().string();
            if (name.rfind(scheme, 0) != 0)
                continue;
            const std::uint32_t file = static_cast<std::uint32_t>(std::stoul(name.substr(std::strlen(scheme), 2)));
            const DemoFile idx = Load(e.path(), shift == 24 ? "AIX1" : "RIX1");
            for (const DemoAddressNumber& n : Records<DemoAddressNumber>(idx, "NUMS")) {
                EXPECT_TRUE(keys.count(n.levelKey)) << name;
                EXPECT_EQ(n.levelKey >> shift, file) << name;
                EXPECT_GT(n.main, 0);
            }
        }
    }
    const std::vector<DemoAddressItem> lot = Records<DemoAddressItem>(gad, "ALVL");
    auto resolves = [&lot](std::uint32_t code) {
        return std::any_of(lot.begin(), lot.end(), [code](const DemoAddressItem& a) {
            return a.upper * 100000ull + a.lower == code && a.level >= 2;
        });
    };
    for (const DemoAdmin& d : Records<DemoAdmin>(gad, "ADMN"))
        EXPECT_TRUE(resolves(d.code)) << d.code;
    for (const DemoPoi& p : Records<DemoPoi>(Load(root.Data("Korea.gpi"), "GPI1"), "POI_"))
        EXPECT_TRUE(resolves(p.adminCode)) << p.adminCode;
    EXPECT_TRUE(std::any_of(lot.begin(), lot.end(), [](const DemoAddressItem& a) {
        return a.upper / 1000 == 36 && a.level == 2 && a.lower != 0;
    })) << "a 동 of 세종 completes an area at the second level";
    EXPECT_TRUE(std::any_of(lot.begin(), lot.end(), [](const DemoAddressItem& a) { return a.level == 4; })) << "리";
    const auto numbers = Records<DemoAddressNumber>(Load(root.Data("Address/Lot01.idx"), "AIX1"), "NUMS");
    EXPECT_TRUE(std::any_of(numbers.begin(), numbers.end(), [](const DemoAddressNumber& n) { return n.kind == 2; }))
        << "mountain lots";
}

// Telephone files exist only for province numbers of the telephone search's table; the city's
// province holds every place's number, and the next-digit records branch as the numbers do.
TEST_F(DemoData, TelephoneNumbersByProvince)
{
    const std::set<int> kProvinceNumbers = {9, 2, 12, 1, 16, 7, 17, 10, 8, 11, 6, 4, 3, 13, 5, 14, 15};
    int files = 0;
    for (const auto& e : fs::directory_iterator(root.Data("Tel"))) {
        // Each telephone file has its index beside it.
        if (e.path().extension() == ".tlx") {
            EXPECT_TRUE(fs::exists(fs::path(e.path()).replace_extension(".tel"))) << e.path();
            continue;
        }
        ++files;
        EXPECT_TRUE(kProvinceNumbers.count(std::stoi(e.path().stem().string()))) << e.path();
        EXPECT_TRUE(fs::exists(fs::path(e.path()).replace_extension(".tlx"))) << e.path();
    }
    EXPECT_EQ(files, 4);
    const DemoFile tel = Load(root.Data("Tel/09.tel"), "TEL1");
    const auto rows = Records<DemoTelRow>(tel, "TELR");
    const auto pois = Records<DemoPoi>(Load(root.Data("Korea.gpi"), "GPI1"), "POI_");
    ASSERT_EQ(rows.size(), pois.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows are 135 bytes: their fields are copied out before they are compared.
        const std::uint16_t exchange = rows[i].exchange, line = rows[i].line;
        EXPECT_EQ(exchange, pois[i].telExchange);
        EXPECT_EQ(line, pois[i].telLine);
    }
    std::map<std::u16string, DemoTelNext> next;
    for (const DemoTelNext& n : Records<DemoTelNext>(tel, "NEXT"))
        next[n.digits] = n;
    int branching = 0;
    for (const auto& [digits, n] : next) {
        int keys = 0;
        for (int d = 0; d <= 9; ++d) {
            const bool set = d <= 1 ? (n.keys[0] & (d == 0 ? 2 : 1)) : (n.keys[1] & (0x80 >> (d - 2)));
            keys += set ? 1 : 0;
            if (set && digits.size() < 7) {
                EXPECT_TRUE(next.count(digits + static_cast<char16_t>(u'0' + d))) << Utf16ToUtf8(digits) << d;
            }
        }
        branching += keys > 1 ? 1 : 0;
    }
    EXPECT_GT(branching, 5);
}

// The category tree: parents exist above their children, at most nine tops, every place's
// category in the tree, and the initial index sorted over every node.
TEST_F(DemoData, CategoryTreeHoldsEveryPlace)
{
    const DemoFile poi = Load(root.Data("Korea.gpi"), "GPI1");
    const auto nodes = Records<DemoCategoryNode>(poi, "CTRE");
    std::map<std::uint32_t, DemoCategoryNode> byCode;
    for (const DemoCategoryNode& n : nodes)
        byCode[n.code] = n;
    int tops = 0;
    for (const DemoCategoryNode& n : nodes) {
        if (n.level == 1) {
            ++tops;
            EXPECT_EQ(n.parent, 0u);
            continue;
        }
        ASSERT_TRUE(byCode.count(n.parent)) << n.code;
        EXPECT_EQ(byCode[n.parent].level + 1, n.level) << n.code;
        EXPECT_LE(n.count, byCode[n.parent].count) << n.code;
    }
    EXPECT_GE(tops, 2);
    EXPECT_LE(tops, 9);
    for (const DemoPoi& p : Records<DemoPoi>(poi, "POI_"))
        EXPECT_TRUE(byCode.count(p.category)) << p.category;
    const auto initials = Records<DemoCategoryInitial>(poi, "CINI");
    std::set<std::uint32_t> covered;
    for (std::size_t i = 0; i < initials.size(); ++i) {
        ASSERT_LT(initials[i].node, nodes.size());
        covered.insert(initials[i].node);
        const char16_t first = nodes[initials[i].node].name[0];
        if (first >= 0xAC00 && first <= 0xD7A3) {
            EXPECT_NE(initials[i].initial, 0);
        }
        if (i > 0) {
            EXPECT_LE(initials[i - 1].initial, initials[i].initial);
        }
    }
    EXPECT_EQ(covered.size(), nodes.size());
}

// Every brand code that the fuel screens and the around search's station groups share has a
// station, and every station a price of its fuel.
TEST_F(DemoData, EveryBrandIsPriced)
{
    const auto pois = Records<DemoPoi>(Load(root.Data("Korea.gpi"), "GPI1"), "POI_");
    const auto prices = Records<DemoOilPrice>(Load(root.Data("TPEG/OIL.BIN"), "OIL1"), "OIL_");
    for (std::uint32_t code : {50301u, 50302u, 50303u, 50304u, 50305u, 50306u, 50307u, 50308u, 50319u, 50320u, 50321u,
                               50322u, 50323u, 50324u, 50325u, 50340u}) {
        bool priced = false;
        for (const DemoOilPrice& o : prices)
            if (o.poi < pois.size() && pois[o.poi].category == code)
                priced = priced || (code <= 50320 ? o.price[1] != 0 : o.price[4] != 0);
        EXPECT_TRUE(priced) << code;
    }
}

// No two places of a category share a name: a list of one kind (a theme's places, a category's
// results) never shows one name twice at two places. (용산 관광 once listed 서빙고공원 twice.)
TEST_F(DemoData, NoTwoPlacesOfACategoryShareAName)
{
    std::map<std::uint32_t, std::set<std::u16string>> names;
    for (const DemoPoi& p : Records<DemoPoi>(Load(root.Data("Korea.gpi"), "GPI1"), "POI_")) {
        const std::u16string name(p.name, std::find(std::begin(p.name), std::end(p.name), u'\0'));
        EXPECT_TRUE(names[p.category].insert(name).second) << Utf16ToUtf8(name) << " twice in " << p.category;
    }
}

// The demo world has one clock, its receiver's: every date the data gives a driver to read (fuel
// prices, learned routes, recent searches, the received traffic messages) lies in the days up to
// the morning of the demo receiver's day, never in another year. (The fuel prices and learned
// routes once read 26/12/01 and 26/03/09 beside a clock reading 2014-12-31.)
TEST_F(DemoData, EveryDateIsOfTheReceiversDays)
{
    // The receiver's day: the date of the demo log's first RMC sentence (ddmmyy), in seconds
    // since 1970 at its midnight, Korean time.
    std::ifstream log(fs::path(NAV_TEST_DATA_DIR) / "nmea/bu353s4.log");
    std::string line, ddmmyy;
    while (ddmmyy.empty() && std::getline(log, line))
        if (line.rfind("$GPRMC,", 0) == 0) {
            std::vector<std::string> fields;
            std::stringstream in(line);
            for (std::string f; std::getline(in, f, ',');)
                fields.push_back(f);
            ASSERT_GT(fields.size(), 9u);
            ddmmyy = fields[9];
        }
    ASSERT_EQ(ddmmyy.size(), 6u);
    const int day = std::stoi(ddmmyy.substr(0, 2)), month = std::stoi(ddmmyy.substr(2, 2)),
              year = std::stoi(ddmmyy.substr(4, 2));
    // Days since 1970 of a civil date.
    const auto daysOf = [](int y, int m, int d) {
        y -= m <= 2;
        const int era = y / 400, yoe = y - era * 400;
        const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
    };
    const long long midnight = static_cast<long long>(daysOf(2000 + year, month, day)) * 86400 - 9 * 3600;
    const long long noon = midnight + 12 * 3600, aMonthBefore = midnight - 31LL * 86400;
    const auto within = [&](long long seconds) { return seconds > aMonthBefore && seconds <= noon; };
    const auto dateWithin = [&](int y, int m, int d, int hour) {
        return within(static_cast<long long>(daysOf(2000 + y, m, d)) * 86400 - 9 * 3600 + hour * 3600LL);
    };

    for (const DemoOilPrice& o : Records<DemoOilPrice>(Load(root.Data("TPEG/OIL.BIN"), "OIL1"), "OIL_"))
        ASSERT_TRUE(dateWithin(o.date[0], o.date[1], o.date[2], o.date[3]))
            << "a fuel price of " << int(o.date[0]) << "/" << int(o.date[1]) << "/" << int(o.date[2]);
    for (const DemoRecent& r : Records<DemoRecent>(Load(root.UserData("RecentData.bin"), "RCN1"), "RECN"))
        EXPECT_TRUE(within(r.seconds)) << "a recent search at " << r.seconds;
    for (const DemoRtm& m : Records<DemoRtm>(Load(root.Data("TPEG/TPEG.BIN"), "TPG1"), "RTM_"))
        EXPECT_TRUE(within(m.start) || (m.start >= midnight && m.start < midnight + 86400)) << "a message from " << m.start;
    // The learned routes' time words: hour bits 3-7, day 8-12, month 13-16, year - 2000 from bit 17.
    const std::vector<std::uint8_t> learned = ReadAll(root.UserData("Korea.gsr"));
    ASSERT_GE(learned.size(), 12u);
    std::uint32_t count = 0;
    std::memcpy(&count, learned.data() + 8, 4);
    ASSERT_GT(count, 0u);
    ASSERT_GE(learned.size(), 12u + count * 260u);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t word = 0;
        std::memcpy(&word, learned.data() + 12 + i * 260u, 4);
        EXPECT_TRUE(dateWithin(static_cast<int>(word >> 17 & 0x3FF), static_cast<int>(word >> 13 & 0xF),
                               static_cast<int>(word >> 8 & 0x1F), static_cast<int>(word >> 3 & 0x1F)))
            << "learned route " << i << ": " << (word >> 17 & 0x3FF) << "/" << (word >> 13 & 0xF) << "/"
            << (word >> 8 & 0x1F);
    }
}

// The CCTV (50297) and VMS (50298) lie within 30 m of the route of the tests' demo drive.
TEST_F(DemoData, RoadsideDevicesLieOnTheDemoDrive)
{
    IRoutePlanner* rp = m.RoutePlanner();
    IMapData* dal = m.MapData();
    std::vector<RoutePlanPoint> points(2);
    points[0].InitAt(45697537, 13509106);
    points[1].InitAt(45701576, 13512500);
    for (RoutePlanPoint& p : points)
        p.option.dwWord2 = 0x10C;
    auto record = std::make_unique<RouteRecord>();
    record->Empty();
    RoutePointTable table{};
    DWORD value = 0;
    RouteSearchCall call{};
    call.pPoints = points.data();
    call.dwPointCount = 2;
    call.route[0] = {record.get(), record->linkData, &record->dwLinkCount, &table, &value};
    ASSERT_EQ(rp->SearchLocalRoute(&call), 1);
    std::vector<MapLinkKey> steps(record->dwLinkCount);
    std::memcpy(steps.data(), record->linkData, steps.size() * sizeof(MapLinkKey));
    int found = 0;
    for (const DemoPoi& p : Records<DemoPoi>(Load(root.Data("Korea.gpi"), "GPI1"), "POI_")) {
        if (p.category != 50297 && p.category != 50298)
            continue;
        ++found;
        double nearest = 1e9;
        for (const MapLinkKey& k : steps) {
            MapLinkAttributes a{};
            a.key = k;
            ASSERT_EQ(dal->GetLinkAttributes(&a), 1);
            for (int t = 0; t <= 100; ++t) {
                const std::int32_t lon = a.start.lon + (a.end.lon - a.start.lon) * t / 100;
                const std::int32_t lat = a.start.lat + (a.end.lat - a.start.lat) * t / 100;
                nearest = std::min(nearest, Metres(p.lon, p.lat, lon, lat));
            }
        }
        EXPECT_LT(nearest, 30.0) << Utf16ToUtf8(p.name);
    }
    EXPECT_EQ(found, 2);
}

// Each received traffic message lies on the road its text names (its first word): the midpoint of
// a link of that road, where the map and the incident screen's pin put it.
TEST_F(DemoData, TrafficMessagesLieOnTheRoadsTheyName)
{
    const DemoFile map = Load(root.Data("Korea.gma"), "GMA1");
    const auto nodes = Records<DemoNode>(map, "NODE");
    const auto links = Records<DemoLink>(map, "LINK");
    const auto names = Records<DemoName>(map, "NAME");
    const auto messages = Records<DemoRtm>(Load(root.Data("TPEG/TPEG.BIN"), "TPG1"), "RTM_");
    ASSERT_GE(messages.size(), 4u);
    for (const DemoRtm& m : messages) {
        const std::u16string text(m.text, std::find(std::begin(m.text), std::end(m.text), u'\0'));
        const std::u16string road = text.substr(0, text.find(u' '));
        SCOPED_TRACE(Utf16ToUtf8(text));
        std::vector<std::string> at;
        for (const DemoLink& l : links)
            if ((nodes[l.from].lon + nodes[l.to].lon) / 2 == m.lon && (nodes[l.from].lat + nodes[l.to].lat) / 2 == m.lat)
                at.push_back(l.name < names.size() ? Utf16ToUtf8(names[l.name].text) : "");
        ASSERT_EQ(at.size(), 1u) << "the message lies on one link's middle";
        EXPECT_EQ(at[0].rfind(Utf16ToUtf8(road), 0), 0u) << "it lies on " << at[0];
    }
}

// Photo blocks lie inside Korea.gti and are JPEG pictures: the theme photos and every around
// place's photos (one to four, as many as it says).
TEST_F(DemoData, PhotoBlocksLieInsideTheGti)
{
    const auto gti = ReadAll(root.Data("Korea.gti"));
    const DemoFile gth = Load(root.Data("Korea.gth"), "GTH1");
    auto inside = [&gti](std::uint32_t offset, std::uint32_t size) {
        return size > 2 && offset >= 8 && offset + static_cast<std::uint64_t>(size) <= gti.size() &&
               gti[offset] == 0xFF && gti[offset + 1] == 0xD8;
    };
    std::uint32_t blocks = 0;
    for (const DemoPhoto& p : Records<DemoPhoto>(gth, "PHOT")) {
        EXPECT_TRUE(inside(p.offset, p.size));
        ++blocks;
    }
    for (const DemoAroundInfo& info : Records<DemoAroundInfo>(gth, "AINF")) {
        EXPECT_GE(info.photoCount, 1);
        EXPECT_LE(info.photoCount, 4);
        for (int k = 0; k < info.photoCount; ++k) {
            EXPECT_TRUE(inside(info.photoOffset[k], info.photoSize[k])) << info.place << " photo " << k;
            ++blocks;
        }
    }
    std::uint32_t count = 0;
    std::memcpy(&count, gti.data() + 4, 4);
    EXPECT_EQ(count, blocks);
}

// The user data opens through the stand-ins: the point groups, a theme file, the recent places.
TEST_F(DemoData, UserDataOpensThroughTheStandIns)
{
    ISearch* s = m.Search();
    ASSERT_NE(m.m_hUserData, 0u);
    EXPECT_EQ(s->UserPointOpenList(m.m_hUserData, 0), 11);
    s->UserPointListClose(m.m_hUserData);
    for (const char16_t* special : {u"우리집", u"회사", u"관심지"}) {
        EXPECT_EQ(s->UserPointOpenSpecial(m.m_hUserData, special, 1, 255), 1) << Utf16ToUtf8(special);
        s->UserPointListClose(m.m_hUserData);
    }
    const std::u16string user = g_Profile.UserDataFolder();
    for (const char16_t* file : {u"\\Theme\\용산맛집.bin", u"\\DriverCourse\\한강드라이브.bin"}) {
        const DWORD theme = s->OpenThemeDb((user + file).c_str(), m.m_hPoiDb);
        EXPECT_NE(theme, 0u) << Utf16ToUtf8(file);
        s->CloseThemeDb(theme);
    }
    const DWORD recent = s->OpenRecentDb((user + u"\\RecentData.bin").c_str());
    EXPECT_NE(recent, 0u);
    s->CloseRecentDb(recent);
    std::set<int> kinds;
    for (const DemoRecent& r : Records<DemoRecent>(Load(root.UserData("RecentData.bin"), "RCN1"), "RECN"))
        kinds.insert(r.kind);
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4}));

    // Favourite traffic sections through the settings store.
    LoadSOI(g_Profile);
    EXPECT_EQ(g_Profile.SoiCount(), 2u);

    // Photos: two with EXIF GPS tags, two with the system's own block, one without; all decode.
    std::map<std::string, int> forms;
    for (const auto& e : fs::directory_iterator(root.UserData("MyPhoto"))) {
        if (!e.is_regular_file())
            continue; // the thumbnail folder
        const auto bytes = ReadAll(e.path());
        BITMAPINFOHEADER header{};
        std::uint8_t* pixels = JpegDecodeDib(bytes.data(), bytes.size(), &header, 24, 0, 0x300000);
        EXPECT_NE(pixels, nullptr) << e.path();
        std::free(pixels);
        const auto app1 = std::search(bytes.begin(), bytes.end(), kApp1.begin(), kApp1.end());
        ++forms[app1 == bytes.end() ? "none" : std::string(app1 + 4, app1 + 8)];
    }
    EXPECT_EQ(forms, (std::map<std::string, int>{{"Exif", 2}, {"Pelu", 2}, {"none", 1}}));
}

} // namespace
