// The search along the route over the built scene with the engines' fakes: the tabs the on-route
// list builds with and without fuel prices, where the route searches start (by the guidance
// snapshot), one POI route search per batch, the fuel rows' prices and dates, the fuel jump onto
// another page, the POI of interest, the traffic engine's calls per traffic mode and the back button
// of entry mode 6.
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/ByteOrder.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/search/CMenuSearchAroundOnRoute.h"
#include "menus/settings/SettingsFixture.h"
#include "nav/CNavi.h"
#include "nav/CRGData.h"
#include "nav/CRouteSearch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_search_around_on_route_test {

namespace {

using OnRoute = CMenuSearchAroundOnRoute;
constexpr const char16_t* kScene = u"MENU_SEARCH_ONROUTE";
constexpr DWORD kPoiDb = 101, kAroundDb = 102, kOilDb = 107;
constexpr DWORD kFree = 0xFFFFFFFF;
constexpr LONG kLon = 45700000, kLat = 13510000;
// The demo route's shape: two points, the first the route's start.
const LONG kShape[4] = {45701000, 13511000, 45709000, 13519000};

PoiSearchRecord Row(const char16_t* name, DWORD metres)
{
    PoiSearchRecord r{};
    u16cpy(r.szName, std::size(r.szName), name);
    r.lon = kLon + static_cast<LONG>(metres);
    r.lat = kLat;
    r.dwDistance = metres;
    r.dwCategory = 50301;
    return r;
}

OilStationRecord Station(WORD gasoline, WORD diesel, DWORD date)
{
    OilStationRecord s{};
    s.wPrice[1] = gasoline;
    s.wPrice[2] = diesel;
    PutLE32(s.byDate, date);
    return s;
}

class OnRouteTest : public SettingsMenuTest {
protected:
    OnRouteTest()
    {
        g_Modules.LoadModules(MODULE_MS | MODULE_DISP | MODULE_RG | MODULE_TPEG);
        g_Modules.m_hPoiDb = kPoiDb;
        g_Modules.m_hAroundDb = kAroundDb;
        g_Modules.m_hOilPriceDb = kOilDb;
        g_Modules.m_nTpegMode = 2;
        m_box = MsgBoxCreate(m_owner.hwnd, 1248);
        m_was = g_pMsgBox;
        g_pMsgBox = m_box;
        // Every message is answered at once (none is left to run a modal loop).
        static const std::vector<int> ok(32, MSGBOX_BTN_CONFIRM);
        MsgBoxScriptAnswers(ok.data(), static_cast<int>(ok.size()));
        menu.SetOwner(m_owner.hwnd);
        m_frame.m_pMenuTable[MENUID_SEARCH_ONROUTE] = &menu;
        fakes.disp.cursorAt = [](int, LonLat* at, DWORD*) {
            *at = {kLon, kLat};
            return 1;
        };
        g_RP.m_pRouteShape = kShape;
        g_RP.m_nRouteShapeCount = 2;
        g_RP.m_nActiveRoute = 0;
        NoSnapshot();
    }
    ~OnRouteTest() override
    {
        NoSnapshot();
        g_RP.m_pRouteShape = nullptr;
        g_RP.m_nRouteShapeCount = 0;
        g_RP.m_nActiveRoute = kNoRoute;
        m_frame.m_pMenuTable[MENUID_SEARCH_ONROUTE] = nullptr;
        MsgBoxScriptAnswers(nullptr, 0);
        g_pMsgBox = m_was;
        MsgBoxDestroy(m_box);
        g_Modules.m_hPoiDb = g_Modules.m_hAroundDb = g_Modules.m_hOilPriceDb = 0;
        g_Modules.m_nOilState = 0;
        g_Modules.m_nTpegMode = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    static void OnRouteList(DWORD a, DWORD b, DWORD c)
    {
        BYTE* list = g_Profile.Section(PS_SEARCHAROUND) + 36;
        PutLE32(list, a);
        PutLE32(list + 4, b);
        PutLE32(list + 8, c);
    }
    // Fuel prices on the air (the service state and the frame's flag, the price database open: a
    // menu's Leave closes it) or not.
    void FuelPrices(bool on)
    {
        g_Modules.m_nOilState = on ? 1 : 0;
        m_frame.m_bOilOnMap = on ? 1 : 0;
        g_Modules.m_hOilPriceDb = on ? kOilDb : 0;
    }
    static void NoSnapshot()
    {
        for (int i = 0; i < kRGDataRing; ++i)
            g_Navi.RGData(i).Reset();
    }
    // A valid guidance snapshot with its state, off-route byte and matched car.
    static void Snapshot(BYTE state, BYTE offRoute, LonLat car)
    {
        BYTE record[CRGData::kRecordSize] = {};
        std::memcpy(record + 1, "RG DATA", 7);
        CRGData& data = g_Navi.PublishRGData(record);
        data.Write(CRGData::RG_EVENT_KIND, &state, 1);
        data.Write(CRGData::RG_OFF_ROUTE, &offRoute, 1);
        data.Write(CRGData::RG_CAR_POS, &car, sizeof car);
    }
    std::vector<std::u16string> Captions() const
    {
        std::vector<std::u16string> out;
        for (int t = 0; t < menu.m_nTabCount; ++t)
            out.push_back(menu.m_aTabs[t].szCaption);
        return out;
    }
    std::u16string Shown() const { return m_box ? m_box->m_strText : u""; }

    FakeEngineSet fakes{g_Modules};
    OnRoute menu;
    CMsgBoxWnd* m_box = nullptr;
    CMsgBoxWnd* m_was = nullptr;
};

TEST_F(OnRouteTest, TabsOfTheOnRouteListWithAndWithoutFuelPrices)
{
    ASSERT_TRUE(m_stageOk);
    fakes.ms.categoryName = u"약국";
    struct Case {
        DWORD list[3];
        bool prices;
        std::vector<std::u16string> captions;
    };
    const Case cases[] = {
        {{0, 6, 7}, true, {u"휘발유", u"경유", u"CCTV", u"VMS"}},
        {{0, 6, 7}, false, {u"주유소", u"CCTV", u"VMS"}},
        {{1, 4, 60306}, false, {u"충전소", u"테마", u"약국"}},
        {{2, kFree, 3}, true, {u"주차장"}}, // the first -1 ends the list
    };
    for (const Case& c : cases) {
        FuelPrices(c.prices);
        OnRouteList(c.list[0], c.list[1], c.list[2]);
        menu.Enter(0);
        EXPECT_EQ(Captions(), c.captions) << c.list[0] << " " << c.prices;
        menu.Leave();
    }
    // A category the data does not name still gets its tab, searched by its code, with the name
    // the engine gives: none.
    fakes.ms.categoryName.clear();
    FuelPrices(false);
    OnRouteList(0, 1, 50102);
    menu.Enter(0);
    EXPECT_EQ(Captions(), (std::vector<std::u16string>{u"주유소", u"충전소", u""}));
    EXPECT_EQ(menu.m_aTabs[2].nCategory, 50102);
    menu.Leave();
    fakes.ms.categoryName = u"약국";
    // The fuel tabs carry their fuel types; CCTV and VMS their categories.
    FuelPrices(true);
    OnRouteList(0, 6, 7);
    menu.Enter(0);
    EXPECT_EQ(menu.m_aTabs[0].byFuelType, OnRoute::FUEL_GASOLINE);
    EXPECT_EQ(menu.m_aTabs[1].byFuelType, OnRoute::FUEL_DIESEL);
    EXPECT_EQ(menu.m_aTabs[2].nCategory, 50297);
    EXPECT_EQ(menu.m_aTabs[3].nCategory, 50298);
    menu.Leave();
    // Single-category mode: the on-route kind of the Misc section.
    PutLE32(g_Profile.Section(PS_MISC) + MISC_ONROUTE_POI_KIND, 7);
    AroundKeywordRequest request{};
    request.dwEntryMode = 6;
    menu.Enter(reinterpret_cast<LPARAM>(&request));
    EXPECT_EQ(Captions(), std::vector<std::u16string>{u"VMS"});
    menu.Leave();
}

TEST_F(OnRouteTest, RouteSearchStartsWhereTheSnapshotSays)
{
    ASSERT_TRUE(m_stageOk);
    OnRouteList(2, 3, kFree);
    const std::string fromRouteStart = "Ms.PoiSearchOnRoute(101,45701000,13511000,ptr,2,500)";
    struct Case {
        const char* what;
        bool snapshot;
        BYTE state, offRoute;
        std::string search; // empty: no search, the message instead
    };
    const Case cases[] = {
        {"a valid snapshot: the matched car", true, 5, 0, "Ms.PoiSearchOnRoute(101,45705000,13515000,ptr,2,500)"},
        {"state 9: the route's start", true, 9, 0, fromRouteStart},
        {"state 11 on the route: the route's start", true, 11, 0, fromRouteStart},
        {"state 11 off the route: refused", true, 11, 1, ""},
        {"no snapshot: the route's start", false, 0, 0, fromRouteStart},
    };
    for (const Case& c : cases) {
        NoSnapshot();
        if (c.snapshot)
            Snapshot(c.state, c.offRoute, LonLat{45705000, 13515000});
        fakes.ms.ClearCalls();
        m_box->m_strText.clear();
        menu.Enter(0);
        const auto searches = fakes.ms.CallsOf("PoiSearchOnRoute");
        if (c.search.empty()) {
            EXPECT_TRUE(searches.empty()) << c.what;
            EXPECT_EQ(Shown(), u"차량이 경로상에 존재하지 않습니다.") << c.what;
        } else {
            ASSERT_EQ(searches.size(), 1u) << c.what << ": one route search for both POI tabs";
            EXPECT_EQ(searches[0], c.search) << c.what;
            EXPECT_EQ(fakes.ms.CallsOf("PoiGetCount").size(), 2u) << c.what << ": each tab filters it";
        }
        menu.Leave();
    }
}

TEST_F(OnRouteTest, OneRouteSearchPerBatchAndNoneWithoutARoute)
{
    ASSERT_TRUE(m_stageOk);
    OnRouteList(0, 4, 2);
    fakes.ms.rows = {Row(u"가", 100), Row(u"나", 200)};
    menu.Enter(0);
    EXPECT_EQ(fakes.ms.CallsOf("PoiSearchOnRoute").size(), 1u);
    EXPECT_EQ(fakes.ms.CallsOf("AroundSearchOnRoute").size(), 1u);
    // A tab change filters the kept result again; the around-database tab searches again.
    menu.WidgetEvent(2, 0, OnRoute::EV_TAB);
    EXPECT_EQ(fakes.ms.CallsOf("PoiSearchOnRoute").size(), 1u);
    menu.WidgetEvent(1, 0, OnRoute::EV_TAB);
    EXPECT_EQ(fakes.ms.CallsOf("AroundSearchOnRoute").size(), 2u);
    // A new route searches the whole batch once more, from the first tab.
    menu.ResearchOnRoute(1);
    EXPECT_EQ(menu.m_nCurTab, 0);
    EXPECT_EQ(fakes.ms.CallsOf("PoiSearchOnRoute").size(), 2u);
    menu.Leave();

    // Without a route shape the POI tabs keep their counts and nothing is searched.
    g_RP.m_pRouteShape = nullptr;
    g_RP.m_nRouteShapeCount = 0;
    OnRouteList(2, kFree, kFree);
    fakes.ms.ClearCalls();
    menu.Enter(0);
    EXPECT_TRUE(fakes.ms.CallsOf("PoiSearchOnRoute").empty());
    EXPECT_TRUE(fakes.ms.CallsOf("PoiGetCount").empty());
    // No route at all: the message, the lists as they were.
    g_RP.m_nActiveRoute = kNoRoute;
    menu.ResearchOnRoute(1);
    EXPECT_EQ(Shown(), u"경로가 존재하지\n않습니다.");
    menu.Leave();
}

TEST_F(OnRouteTest, FuelRowsShowThePriceOfTheirTabAndTheDate)
{
    ASSERT_TRUE(m_stageOk);
    FuelPrices(true);
    OnRouteList(0, kFree, kFree);
    fakes.ms.rows = {Row(u"가주유소", 300), Row(u"나주유소", 1200)};
    fakes.ms.stationKeys = {5};
    struct Case {
        OilStationRecord station;
        std::u16string gasoline, diesel, date;
    };
    const Case cases[] = {
        {Station(0, 1459, 0x07D90307), u" -- ", u"1,459", u"[09/03/07]"}, // no gasoline price
        {Station(1650, 1480, 0), u"1,650", u"1,480", u"[   --   ]"},     // no date
    };
    for (const Case& c : cases) {
        FuelPrices(true);
        fakes.ms.station = c.station;
        menu.Enter(0);
        ASSERT_EQ(menu.m_nTabCount, 2);
        ASSERT_EQ(menu.m_aRows[0].size(), 2u);
        const FuelRouteRow& row = menu.m_aRows[0][0];
        EXPECT_EQ(row.dwStation, 5u);
        EXPECT_EQ(OnRoute::FuelPriceText(row, menu.m_aTabs[0].byFuelType), c.gasoline);
        EXPECT_EQ(OnRoute::FuelPriceText(row, menu.m_aTabs[1].byFuelType), c.diesel);
        EXPECT_EQ(OnRoute::FuelDateText(row.dwDate), c.date);
        // The first row is chosen for the fuel panel.
        EXPECT_EQ(std::u16string(menu.m_FuelRow.place.szName), u"가주유소");
        char16_t price[32] = {};
        g_MugStage.GetObjectText(kScene, OnRoute::kFuelGroup, 14, price, 32);
        EXPECT_EQ(std::u16string(price), c.gasoline == u" -- " ? u"0 원" : c.gasoline + u" 원");
        menu.Leave();
    }
    // A station without prices still gets its row, with no price.
    fakes.ms.stationKeys = {0};
    FuelPrices(true);
    fakes.ms.ClearCalls();
    menu.Enter(0);
    ASSERT_EQ(menu.m_aRows[0].size(), 2u);
    EXPECT_EQ(menu.m_aRows[0][1].dwStation, 0u);
    EXPECT_EQ(OnRoute::FuelPriceText(menu.m_aRows[0][1], OnRoute::FUEL_GASOLINE), u" -- ");
    EXPECT_TRUE(fakes.ms.CallsOf("OilSearchAlongRoute").empty());
    menu.Leave();
    // An empty tab reads no row.
    menu.GetNextSearchW(-1, 0);
    EXPECT_TRUE(menu.m_aRows[0].empty());
}

// On a fuel-price tab the chosen row (tapped, or the fuel jump's) is what the screen offers: the
// fuel panel names it with its telephone, the preview and the destination key of the preview take
// its place.
TEST_F(OnRouteTest, TheFuelPanelAndThePreviewFollowTheChosenRow)
{
    ASSERT_TRUE(m_stageOk);
    FuelPrices(true);
    OnRouteList(1, kFree, kFree);
    fakes.ms.rows = {Row(u"청파충전소", 300), Row(u"E1 용산충전소", 900), Row(u"효창충전소", 1500)};
    for (WORD i = 0; i < 3; ++i) {
        fakes.ms.rows[i].wTelArea = 2;
        fakes.ms.rows[i].wTelExchange = static_cast<WORD>(700 + 11 * i);
        fakes.ms.rows[i].wTelLine = static_cast<WORD>(1000 * (i + 1));
    }
    fakes.ms.stationKeys = {5, 6, 7};
    fakes.ms.station = Station(0, 0, 0);
    menu.Enter(0);
    ASSERT_EQ(Captions(), std::vector<std::u16string>{u"충전소"});
    ASSERT_EQ(menu.m_aRows[0].size(), 3u);
    const auto panel = [](int object) {
        char16_t text[64] = {};
        g_MugStage.GetObjectText(kScene, OnRoute::kFuelGroup, object, text, 64);
        return std::u16string(text);
    };
    EXPECT_EQ(panel(6), u"청파충전소") << "the first row on entry";
    const std::u16string phone0 = panel(7);
    EXPECT_FALSE(phone0.empty());
    menu.WidgetEvent(1, 0, OnRoute::EV_ROW);
    EXPECT_EQ(panel(6), u"E1 용산충전소");
    EXPECT_NE(panel(7), phone0) << "the chosen station's telephone";
    EXPECT_TRUE(g_MugStage.IsGroupVisible(kScene, OnRoute::kFuelGroup));
    EXPECT_EQ(std::u16string(menu.m_MapPreview.m_Place.szName), u"E1 용산충전소") << "the preview";
    Commands();
    menu.WidgetEvent(1, 0, OnRoute::EV_PREVIEW); // the preview's 바로안내
    const std::vector<Posted> posted = Commands();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().first, CMD_SET_DESTINATION);
    EXPECT_EQ(std::u16string(reinterpret_cast<const PlaceRecord*>(posted.back().second)->szName), u"E1 용산충전소");
    // The fuel jump's row takes the panel too.
    const int cheapest[kOilKinds] = {-1, -1, -1, -1, 2};
    std::memcpy(fakes.ms.cheapest, cheapest, sizeof cheapest);
    menu.WidgetEvent(OnRoute::OPT_FUEL_JUMP, 0, OnRoute::EV_OPTION);
    EXPECT_EQ(menu.m_nFocus, 2);
    EXPECT_EQ(panel(6), u"효창충전소");
    menu.Leave();
}

TEST_F(OnRouteTest, FuelJumpLandsOnTheCheapestRowOfAnotherPage)
{
    ASSERT_TRUE(m_stageOk);
    FuelPrices(true);
    OnRouteList(0, kFree, kFree);
    std::vector<std::u16string> names;
    for (int i = 0; i < 12; ++i) {
        names.push_back(std::u16string(1, static_cast<char16_t>(u'가' + 28 * i))); // 가, 개, 갸, ...
        fakes.ms.rows.push_back(Row(names.back().c_str(), 100 * (i + 1)));
    }
    fakes.ms.stationKeys = std::vector<DWORD>(12, 9);
    fakes.ms.station = Station(1600, 1500, 0);
    menu.Enter(0);
    ASSERT_EQ(menu.m_anTop[0], 0);
    // Gasoline is cheapest at row 7, diesel at row 11.
    const int cheapest[kOilKinds] = {-1, 7, 11, -1, -1};
    std::memcpy(fakes.ms.cheapest, cheapest, sizeof cheapest);
    menu.WidgetEvent(OnRoute::OPT_FUEL_JUMP, 0, OnRoute::EV_OPTION);
    EXPECT_EQ(menu.m_anTop[0], 5) << "the page of row 7";
    EXPECT_EQ(menu.m_nFocus, 7);
    EXPECT_EQ(std::u16string(menu.m_FuelRow.place.szName), names[7]);
    EXPECT_EQ(std::u16string(menu.m_Place.szName), names[7]);
    EXPECT_EQ(fakes.ms.CallsOf("OilGetRouteItem").back(), "Ms.OilGetRouteItem(107,ptr,null,0,ptr,12)")
        << "every row of the result, no brand set";
    menu.WidgetEvent(1, 0, OnRoute::EV_TAB);
    menu.WidgetEvent(OnRoute::OPT_FUEL_JUMP, 0, OnRoute::EV_OPTION);
    EXPECT_EQ(menu.m_anTop[1], 10);
    EXPECT_EQ(menu.m_nFocus, 11);
    // Nothing cheaper anywhere: the page stays.
    const int none[kOilKinds] = {-1, -1, -1, -1, -1};
    std::memcpy(fakes.ms.cheapest, none, sizeof none);
    menu.WidgetEvent(OnRoute::OPT_FUEL_JUMP, 0, OnRoute::EV_OPTION);
    EXPECT_EQ(menu.m_anTop[1], 10);
    menu.Leave();
}

TEST_F(OnRouteTest, BrandFlagsGiveTheirCodesInTheJumpsOrder)
{
    struct Case {
        DWORD offset; // Function section byte of the flag
        std::vector<DWORD> codes;
    };
    const Case cases[] = {
        {9, {50301, 50302, 50321}},  {10, {50303, 50304, 50325}}, {11, {50305, 50306, 50323}},
        {12, {50307, 50308, 50324}}, {13, {50322}},               {14, {50340, 50341, 50345}},
    };
    for (const Case& c : cases) {
        for (DWORD b = 9; b <= 14; ++b)
            g_Profile.Section(PS_FUNCTION)[b] = b == c.offset ? 1 : 0;
        DWORD codes[16] = {};
        const int n = OnRoute::CollectBrands(codes, 16);
        EXPECT_EQ(std::vector<DWORD>(codes, codes + n), c.codes) << "flag byte " << c.offset;
    }
    // Flags 3 and 4 together: flag 4's codes come first.
    for (DWORD b = 9; b <= 14; ++b)
        g_Profile.Section(PS_FUNCTION)[b] = b == 11 || b == 12 ? 1 : 0;
    DWORD codes[16] = {};
    ASSERT_EQ(OnRoute::CollectBrands(codes, 16), 6);
    EXPECT_EQ(codes[0], 50307u);
    EXPECT_EQ(codes[3], 50305u);
}

TEST_F(OnRouteTest, PoiOfInterestNeedsAFocusedRow)
{
    ASSERT_TRUE(m_stageOk);
    OnRouteList(2, kFree, kFree);
    menu.Enter(0);
    ASSERT_EQ(menu.m_nTabCount, 1);
    ASSERT_EQ(menu.m_aTabs[0].nCount, 0);
    menu.WidgetEvent(OnRoute::OPT_ROUTE_POI, 0, OnRoute::EV_OPTION);
    EXPECT_EQ(Shown(), u"선택된 리스트가 없습니다.");
    EXPECT_TRUE(fakes.rg.CallsOf("SetRoutePois").empty());
    menu.Leave();

    fakes.ms.rows = {Row(u"가주차장", 100), Row(u"나주차장", 400)};
    fakes.ms.rows[1].dwCategory = 50401;
    menu.Enter(0);
    menu.WidgetEvent(1, 0, OnRoute::EV_ROW);
    menu.WidgetEvent(OnRoute::OPT_ROUTE_POI, 0, OnRoute::EV_OPTION);
    EXPECT_EQ(Shown(), u"경로주변 관심POI가\n설정되었습니다.");
    EXPECT_EQ(fakes.ms.CallsOf("PoiGetRouteItem").back(), "Ms.PoiGetRouteItem(101,1,ptr)");
    ASSERT_EQ(fakes.rg.CallsOf("SetRoutePois").size(), 1u);
    EXPECT_EQ(std::u16string(m_frame.m_RoutePoi.szName), u"나주차장") << "the frame keeps the record it handed";
    EXPECT_EQ(GetLE32(g_Profile.Section(PS_MISC) + MISC_ONROUTE_POI_KIND), 2u);
    EXPECT_EQ(m_frame.m_aOnRouteSearch.set, 1u);
    EXPECT_EQ(m_frame.m_aOnRouteSearch.category, 50401u);
    EXPECT_EQ(m_frame.m_aOnRouteSearch.lon, kLon + 400);
    menu.Leave();
}

TEST_F(OnRouteTest, TrafficEngineOnlyWhileFuelPricesRunAndNeverInMode99)
{
    ASSERT_TRUE(m_stageOk);
    OnRouteList(0, kFree, kFree);
    struct Case {
        int mode;
        bool service;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {1, true, {"Tpeg.SetOnRouteTraffic(1)", "Tpeg.SetOnRouteTraffic(0)"}},
        {2, true, {"Tpeg.SetOnRouteTraffic(1)", "Tpeg.SetOnRouteTraffic(0)"}},
        {2, false, {}},
        {99, true, {}},
    };
    for (const Case& c : cases) {
        g_Modules.m_nTpegMode = c.mode;
        FuelPrices(c.service);
        fakes.tpeg.ClearCalls();
        menu.Enter(0);
        menu.Leave();
        EXPECT_EQ(fakes.tpeg.CallsOf("SetOnRouteTraffic"), c.calls) << c.mode << " " << c.service;
    }
    // Mode 1 has no fuel prices on the rows even with the service on.
    g_Modules.m_nTpegMode = 1;
    EXPECT_FALSE(menu.IsFuelPriceTab(0));
}

TEST_F(OnRouteTest, BackFromEntryModeSixRestoresTheMapsCategoryBar)
{
    ASSERT_TRUE(m_stageOk);
    OnRouteList(2, kFree, kFree);
    AroundKeywordRequest request{};
    request.dwEntryMode = 6;
    const struct {
        const AroundKeywordRequest* entry;
        LPARAM back;
    } cases[] = {{&request, 6}, {nullptr, 0}};
    for (const auto& c : cases) {
        menu.Enter(reinterpret_cast<LPARAM>(c.entry));
        Commands();
        menu.WidgetEvent(0, 0, OnRoute::EV_FRAME);
        const auto posted = Commands();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].first, CMD_MENU_BACK);
        EXPECT_EQ(posted[0].second, c.back);
        menu.Leave();
    }
}

} // namespace

} // namespace cmenu_search_around_on_route_test
