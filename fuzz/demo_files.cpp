// Feeds arbitrary bytes to the engine stand-ins' readers of the demo data, as the file each one
// opens. Byte 0 picks the reader; when bit 0 of byte 1 is set the container's header is made
// consistent (magic, kind, size and check sum) so that the section table and the records behind
// it are reached; the rest is the file (the search reader also walks the address data: Korea.gad,
// Korea.gadn, the number indexes and AdminHistory.bin, and RecentData.bin). Also the traffic
// engine's section lists over such a map, and the departure time the traffic engine publishes for
// the guidance engine's travel times.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "DemoFile.h"
#include "DemoTraffic.h"
#include "EngineModule.h"
#include "DispLU/MapDisplayEngine.h"
#include "DalU/MapDataEngine.h"
#include "HwDalU/HighwayDataEngine.h"
#include "MsU/SearchEngine.h"
#include "RManU/RouteManagerEngine.h"
#include "RgU/RouteGuideEngine.h"
#include "RpU/RoutePlannerEngine.h"
#include "TPEGU/TpegEngine.h"
#include "TPEGU/TrafficSections.h"
#include "VkdVoiceU/VoiceEngine.h"
#include "base/ByteOrder.h"
#include "mTrafficU/TrafficInfoEngine.h"
#include "platform/Text.h"

namespace {

std::filesystem::path g_root;
std::vector<std::uint8_t> g_body;
bool g_fix = false;

// Writes the input as a file of the kind, with its header made consistent when asked.
std::u16string Put(const char* name, const char* kind)
{
    std::vector<std::uint8_t> b = g_body;
    if (g_fix && b.size() >= kDemoHeaderSize) {
        std::copy_n("KNVD", 4, b.begin());
        std::copy_n(kind, 4, b.begin() + 4);
        PutLE32(b.data() + 20, static_cast<std::uint32_t>(b.size()));
        PutLE32(b.data() + 24, DemoCrc32(b.data() + kDemoHeaderSize, b.size() - kDemoHeaderSize));
    }
    const std::filesystem::path path = g_root / name;
    std::filesystem::create_directories(path.parent_path());
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (!b.empty())
            std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
    return Utf8ToUtf16(path.string());
}

std::u16string Folder(const char* name)
{
    std::filesystem::create_directories(g_root / name);
    return Utf8ToUtf16((g_root / name).string());
}

ModuleIfPair g_pair{reinterpret_cast<void*>(&g_root), nullptr};

void MapData()
{
    MapDataEngine e;
    if (e.Open(Put("Korea.gma", "GMA1").c_str(), 0) != 1)
        return;
    const LonLat p{45703412, 13510565};
    char16_t name[kAdminNameUnits];
    e.GetAdminName(e.GetAdminCode(&p), name);
    MapLink link{};
    if (e.FindNearestLink(7, &p, 500000, &link, 0x8001)) {
        MapLinkAttributes a{};
        a.key = link.key;
        e.GetLinkAttributes(&a);
        e.GetLinkInfo(&link.key, 1);
    }
}

// The address trees of both schemes walked down their first items with every filter, their
// name search, the number indexes and the address history.
void Addresses(SearchEngine& e)
{
    const DWORD lot = e.OpenAddressDb(Put("Korea.gad", "GAD1").c_str());
    const DWORD road = e.OpenRoadAddressDb(Put("Korea.gadn", "GADN").c_str());
    for (const DWORD db : {lot, road}) {
        const bool isRoad = db == road;
        isRoad ? e.RoadAddrGoRoot(db) : e.AddrGoRoot(db);
        for (int depth = 0; depth < 5; ++depth) {
            DWORD table[kAddrInitials];
            isRoad ? e.RoadAddrGetInitialTable(db, table) : e.AddrGetInitialTable(db, table);
            for (BYTE f = 0; f < kAddrInitials; ++f) {
                isRoad ? e.RoadAddrSetInitialFilter(db, f) : e.AddrSetInitialFilter(db, f);
                AdminLevelRecord r{};
                do
                    isRoad ? e.RoadAddrReadItem(db, &r) : e.AddrReadItem(db, &r);
                while (isRoad ? e.RoadAddrMoveNext(db) : e.AddrMoveNext(db));
            }
            isRoad ? e.RoadAddrSetInitialFilter(db, 0) : e.AddrSetInitialFilter(db, 0);
            if (!(isRoad ? e.RoadAddrEnterByIndex(db, 0) : e.AddrEnterByIndex(db, 0)))
                break;
        }
        isRoad ? e.RoadAddrSearchName(db, u"ㄱ") : e.AddrSearchName(db, u"ㄱ");
        AddressNameRecord name{};
        isRoad ? e.RoadAddrGetNameResult(db, &name) : e.AddrGetNameResult(db, &name);
    }
    Put("Address/Lot01.idx", "AIX1");
    Put("Address/Road01.idx", "RIX1");
    const std::u16string folder = Utf8ToUtf16(g_root.string()) + u"\\Address";
    const DWORD lotIndex = e.OpenAddressIndexDb(folder.c_str());
    const DWORD roadIndex = e.OpenRoadAddressIndexDb(folder.c_str());
    BYTE status = 0;
    AddressNumberRecord number{};
    if (e.AddrOpenIndexFile(lotIndex, 1)) {
        e.AddrSearchNumber(lotIndex, 1u << 24 | 17, 1, 3, 0xFFFF, &status);
        e.AddrGetNumberResult(lotIndex, &number);
    }
    if (e.RoadAddrOpenIndexFile(roadIndex, 1)) {
        e.RoadAddrSearchNumber(roadIndex, 1u << 27 | 40, 1, 7, 0xFFFF, &status);
        e.RoadAddrGetNumberResult(roadIndex, &number);
    }
    const DWORD history = e.OpenAdminHistoryDb(Put("AdminHistory.bin", "ADH1").c_str());
    AddressHistoryRecord h{};
    e.AdminHistoryRewind(history);
    while (e.AdminHistoryGetItem(history, &h) && e.AdminHistoryNext(history)) {
    }
}

// The theme search over an around database and a theme file made of the input: the theme lists,
// the places of each theme code with their details, linked places and course points, the drive
// course, and the file's header, items, seek and details.
void ThemeSearch()
{
    SearchEngine e;
    const DWORD poi = e.OpenPoiDb(Put("Korea.gpi", "GPI1").c_str());
    const DWORD around = e.OpenAroundDb(Put("Korea.gth", "GTH1").c_str());
    const int themes = std::min(e.AroundGetThemeList(around), 64);
    std::vector<ThemeListRecord> list(static_cast<std::size_t>(std::max(themes, 0)));
    e.AroundGetThemeItem(around, list.data());
    for (DWORD code : {DWORD{1}, DWORD{101}, DWORD{10200}, DWORD{40000}, DWORD{60100}}) {
        const int sub = std::min(e.AroundGetFestivalCount(around, code), 64);
        std::vector<ThemeListRecord> subs(static_cast<std::size_t>(std::max(sub, 0)));
        e.AroundGetFestivalItem(around, subs.data(), code);
        const int n = e.AroundGetTheme(around, code, 0, code == 10200);
        for (int row = 0; row < std::min(n, 4); ++row) {
            PlaceInfoRecord info{};
            InitSearchRequest(&info);
            PlacePhotoBlock a{}, b{};
            e.GetPlaceInfo(around, &info, static_cast<DWORD>(row), &a, &b, 0);
            FreeSearchRequest(&info);
            PoiSearchRecord places[4]{};
            e.AroundGetLinkedPlaces(around, places, 4, static_cast<DWORD>(row));
            e.AroundGetCoursePlaces(around, places, 4, static_cast<DWORD>(row));
            DriveCourseRecord course{};
            e.AroundStartCourse(around, &course, static_cast<DWORD>(row));
        }
    }
    const DWORD theme = e.OpenThemeDb(Put("Theme/file.bin", "GTH1").c_str(), poi);
    ThemeDetailRecord header{};
    e.ThemeReadHeader(theme, &header);
    e.ThemeReset(theme);
    const int items = e.ThemeGetItemCount(theme);
    e.ThemeMoveFirst(theme);
    for (int i = 0; i < std::min(items, 64); ++i) {
        ThemeItemRecord item{};
        e.ThemeGetRecord(theme, &item);
        if (!e.ThemeMoveNext(theme))
            break;
    }
    e.ThemeSeek(theme, 2);
    DWORD sizes[4], offsets[4];
    e.ThemeGetItem(theme, &header, 1, sizes, offsets);
    DriveCourseRecord course{};
    e.ThemeStartCourse(theme, &course);
}

// RecentData.bin: read through the cursor, then an entry deleted by mark and one by list (each
// rewrites the file), then one added.
void Recent(SearchEngine& e)
{
    const DWORD recent = e.OpenRecentDb(Put("RecentData.bin", "RCN1").c_str());
    PoiSearchRecord place{};
    for (bool on = e.RecentMoveFirst(recent); on && e.RecentGetItem(recent, &place); on = e.RecentMoveNext(recent)) {
    }
    e.RecentDeleteAt(recent, 0);
    e.RecentEndDelete(recent);
    const WORD gone[] = {1, 0, 70};
    e.RecentDeleteList(recent, gone, 3);
    e.RecentAdd(recent, u"", 1, 2, 3, 4, 5, u"곳", 6, 7);
    e.CloseRecentDb(recent);
}

void Search()
{
    SearchEngine e;
    const DWORD poi = e.OpenPoiDb(Put("Korea.gpi", "GPI1").c_str());
    PoiCategoryRecord c{};
    e.PoiGetCategoryName(poi, &c, kPoiCategoryNameUnits, 50301);
    e.PoiOpenKeywordIndex(poi, Put("Korea.gkw", "GKW1").c_str());
    e.OpenThemeDb(Put("Theme.gth", "GTH1").c_str(), poi);
    // The unified search over the places, the tags, the telephone file and the input history.
    e.PoiUnitySearch(poi, 1, u"ㄱ 역");
    e.PoiUnityGetTotal(poi, u"맛집");
    e.PoiMatchCategoryName(poi, u"주유소");
    // The category levels, the rows' details, the theme places and the course of the first row.
    PoiCategoryEntry levels[12]{};
    const int tops = std::min(e.PoiGetTopCategories(poi, levels, 12), 12);
    for (int i = 0; i < tops; ++i) {
        PoiCategoryEntry below[12]{};
        const int subs = std::min(e.PoiGetSubCategories(poi, below, 12, levels[i].dwCode), 12);
        for (int k = 0; k < subs; ++k) {
            PoiCategoryEntry details[12]{};
            e.PoiGetDetailCategories(poi, details, 12, below[k].dwCode);
        }
    }
    // The category name index: every filter's count, the initial table and a page.
    DWORD initials[kAddrInitials];
    e.PoiGetCategoryInitialTable(poi, initials);
    for (BYTE f = 0; f <= kAddrInitials; f += 5) {
        PoiCategoryEntry indexed{};
        const int n = e.PoiSetCategoryInitialFilter(poi, f);
        for (int i = 0; i < std::min(n, 12) && e.PoiSeekIndexedCategory(poi, i) && e.PoiReadIndexedCategory(poi, &indexed);
             ++i) {
        }
    }
    PoiSearchRecord attached[8]{};
    e.PoiSeek(poi, 0, 0);
    e.PoiLoadThemePlaces(poi, attached, 8, 0, 0);
    e.PoiLoadCourse(poi, attached, 8, 0, 0);
    // The row's texts (cut to a short buffer, which must stay terminated) and its picture id.
    for (DWORD r : {0u, 1u, 0xFFFFFFFFu}) {
        char16_t text[6];
        text[5] = u'#';
        if ((e.PoiGetBusinessInfo(poi, text, 5, r, 0) || e.PoiGetParkingInfo(poi, text, 5, r, 0) ||
             e.PoiGetBusNumbers(poi, text, 5, r, 0)) &&
            (text[5] != u'#' || u16nlen(text, 5) == 5))
            std::abort();
        DWORD id = 0;
        e.PoiGetPictureId(poi, &id, r, 0);
    }
    char16_t alt[8];
    e.PoiGetAltKeyword(poi, u"가나다라마", alt, 8);
    Put("Tel/09.tel", "TEL1");
    const DWORD tel = e.OpenTelDb((Folder("Tel")).c_str());
    e.TelSearchKeyword(tel, u"가");
    e.TelCountNumber(tel, u"123456", nullptr);
    char16_t nextKeys[64] = {};
    e.TelCountShortNumber(tel, u"12", nextKeys);
    e.TelHasProvince(tel, 9);
    // The telephone result through its cursor in each order, the stations, the combined search over
    // the districts and the theme tab, the banner file read raw.
    e.TelUnityGetCount(tel, u"가 나");
    e.TelSortByNumber(tel, 0);
    e.TelSetPosition(tel, 1, 2);
    e.TelSortByNameAt(tel, 3, 4);
    e.TelAddCategory(tel, 40101);
    e.TelBeginSearch(tel);
    TelRecord row{};
    for (int n = e.TelRunSearch(tel); n > 0 && e.TelGetRecord(tel, &row) && e.TelMoveNext(tel); --n) {
    }
    e.PoiUnityNext(poi, u"용산역 맛집");
    const DWORD address = e.OpenAddressDb(Put("Korea.gad", "GAD1").c_str());
    const DWORD around = e.OpenAroundDb(Put("Korea.gth", "GTH1").c_str());
    e.PoiSearchAll(poi, address, around, u"용산구 역");
    e.AroundUnityGetTotal(around, 1, u"축제");
    e.AroundSetRegion(around, 11000000);
    e.AroundAddRegion(around, 11170000, 1);
    e.AroundSetPageSize(around, 0);
    e.AroundSortByNameAt(around, 0, 0);
    // The place information of the first rows and identifiers in both forms (the photo tables of
    // Korea.gth's PHOT records).
    PlaceInfoRecord info{};
    InitSearchRequest(&info);
    for (DWORD r : {0u, 1u, 2u, 0xFFFFu}) {
        DWORD sizes[4] = {}, offsets[4] = {};
        PlacePhotoBlock first{}, second{};
        e.GetPlaceInfo(around, &info, r, sizes, offsets, 0);
        e.GetPlaceInfo(around, &info, r + 1, sizes, offsets, 1);
        e.GetPlaceInfo(around, &info, r + 1, &first, &second, 1);
        ResetSearchRequest(&info);
    }
    FreeSearchRequest(&info);
    const int banners = e.OpenBannerImages(poi, Put("Korea6.gav", "----").c_str());
    for (int i = 0; i < banners; ++i) {
        std::vector<BYTE> jpeg(static_cast<std::size_t>(e.GetBannerImageSize(poi, i, 1)));
        DWORD id = 0;
        if (!jpeg.empty() && !e.GetBannerImage(poi, i, 1, jpeg.data(), &id))
            std::abort();
    }
    const DWORD history = e.OpenInputHistoryDb(Put("InputHistory.bin", "INH1").c_str());
    InputHistoryEntry entry{};
    e.InputHistoryMoveFirst(history);
    while (e.InputHistoryGetItem(history, &entry) && e.InputHistoryMoveNext(history)) {
    }
    Addresses(e);
    Recent(e);
}

void Voice()
{
    VoiceEngine e;
    Put("Wav/prompts.bin", "PRM1");
    e.Open((Folder("Wav") + u"/").c_str(), 0, 0);
    e.PlayPrompt(u"CT00035CT00067");
}

void Tpeg()
{
    TpegEngine e;
    Put("tpeg/TPEG.BIN", "TPG1");
    e.Open(0, 0, 0, nullptr, Folder("tpeg").c_str(), Put("Korea.ggi", "GGI1").c_str(), "", 1);
    e.GetServiceState(15);
    e.OpenTrafficLinkData(Put("Trafficinfo.gtt", "GTT1").c_str());
}

// The section lists and the picture rows of every kind of key and id, over the input as the map and
// as the highway file beside it.
void TrafficSectionLists()
{
    DemoFile map, highway;
    if (EngineLoad(map, Put("Korea.gma", "GMA1").c_str(), "GMA1") != DEMO_OK)
        return;
    const bool interchanges = EngineLoad(highway, Put("Korea.ghw", "GHW1").c_str(), "GHW1") == DEMO_OK;
    TrafficSections sections;
    if (!sections.Load(map, interchanges ? &highway : nullptr))
        return;
    std::vector<TrafficRegionNode> nodes, sub;
    for (int key : {101, 103, 104, 201, 402, 404, 505, -1000, -1001, -1002, -60000, -60035, 0x7FFFFFFF,
                    -0x7FFFFFFF - 1}) {
        sections.Build(key, nodes);
        for (const TrafficRegionNode& n : nodes)
            if (static_cast<std::int32_t>(n.dwSectionId) < 0)
                sections.Build(static_cast<std::int32_t>(n.dwSectionId), sub);
    }
    for (int id : {401, 8324, -1000, -60000, 100000, 100001, 200000, 203499, 0x7FFFFFFF})
        sections.Describe(id, 5);
}

// The published departure as the guidance engine reads it (whatever bytes the file holds).
void DepartureTime()
{
    const std::filesystem::path path = g_root / "tpeg" / "SMTTIME.TXT";
    std::filesystem::create_directories(path.parent_path());
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (!g_body.empty())
            std::fwrite(g_body.data(), 1, g_body.size(), f);
        std::fclose(f);
    }
    const int minute = DemoPublishedTrafficMinute(Folder("tpeg"));
    if (minute < -1 || minute > 1439)
        std::abort();
    DemoTrafficMinute(std::string(g_body.begin(), g_body.end()));
}

// The traffic POI file and MyBox as the search stand-in reads them: every category listed and
// sought, each listing's last detail kept in MyBox, the box listed, detailed and thinned.
void TrafficPois()
{
    SearchEngine e;
    Put("tpoi/TPEGPOI.bin", "TPP1");
    Put("tpoi/UTPEGPOI.bin", "UTP1");
    const std::u16string folder = Utf8ToUtf16(g_root.string()) + u"\\tpoi";
    const DWORD poi = e.OpenTpegPoiDb((folder + u"\\TPEGPOI.bin").c_str(), 1);
    const DWORD box = e.OpenUserTpegPoiDb((folder + u"\\UTPEGPOI.bin").c_str());
    for (int category = 0; category <= 4; ++category) {
        const int n = e.TpegPoiGetCount(poi, category);
        TpegPoiRecord r{};
        for (int i = 0; i < n && e.TpegPoiGetInfo(poi, &r); ++i)
            e.TpegPoiNext(poi);
        e.TpegPoiEndQuery(poi);
        e.TpegPoiSeek(poi, n - 1);
        TpegPoiDetail d{};
        if (e.TpegPoiGetDetail(poi, &d, n - 1) >= 0)
            e.UserTpegPoiAdd(box, &d);
        FreeTpegPoiDetail(&d);
    }
    const int kept = e.UserTpegPoiGetCount(box, 0);
    TpegPoiRecord r{};
    for (int i = 0; i < kept && e.UserTpegPoiGetItem(box, &r); ++i)
        e.UserTpegPoiNext(box);
    TpegPoiDetail d{};
    if (e.UserTpegPoiGetDetail(box, &d, 0) >= 0)
        e.UserTpegPoiAdd(box, &d);
    FreeTpegPoiDetail(&d);
    const WORD gone[] = {0, 2, 1, 60};
    e.UserTpegPoiDelete(box, gone, 4);
    e.CloseTpegPoiDb(poi);
    e.CloseUserTpegPoiDb(box);
}

void Others()
{
    RouteManagerEngine rman;
    const std::u16string grl = Put("Korea.grl", "GRL1");
    RouteManagerOpenRecord r{&g_pair, grl.c_str()};
    rman.Open(&r, 0);
    RoutePlannerEngine rp;
    rp.Open(Put("Korea.gnw", "GNW1").c_str(), &g_pair, 0, 0, 0);
    HighwayDataEngine hw;
    hw.Open(Put("Korea.ghw", "GHW1").c_str(), Put("Korea.ghd", "GHD1").c_str());
    char16_t name[kIcNameUnits];
    hw.GetIcName(1, name);
    RouteGuideEngine rg;
    rg.Open(Put("a.ggi", "GGI1").c_str(), Put("a.gsb", "GSB1").c_str(), Put("a.gtg", "GTG1").c_str(),
            Put("a.gea", "GEA1").c_str(), 0, 2, 0, &g_pair, nullptr, 0, nullptr, nullptr, nullptr, 0);
    BYTE version[3];
    rg.GetDataVersion(version);
    MapDisplayEngine disp;
    disp.LoadThemeStyle(Put("ThemeStyle_basic.bin", "THM1").c_str());
    TrafficInfoEngine traffic;
    traffic.OpenLinkTable(Put("b.gtt", "GTT1").c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    if (g_root.empty()) {
        char pattern[] = "/tmp/fuzz_demo_XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        g_root = pattern;
    }
    g_fix = data[1] & 1;
    g_body.assign(data + 2, data + size);
    // The traffic POI readers take the selectors from 0xF0 on.
    if (data[0] >= 0xF0) {
        TrafficPois();
        return 0;
    }
    switch (data[0] % 8) {
    case 0: MapData(); break;
    case 1: Search(); break;
    case 2: Voice(); break;
    case 3: Tpeg(); break;
    case 5: TrafficSectionLists(); break;
    case 6: DepartureTime(); break;
    case 7: ThemeSearch(); break;
    default: Others(); break;
    }
    return 0;
}
