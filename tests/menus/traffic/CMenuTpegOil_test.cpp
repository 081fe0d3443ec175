// The fuel prices over the built scene with the engines' fakes: the tabs filled by the fuel
// prices (an engine whose counts disagree with its prices), the brand popup's codes, the radii,
// the sort flips, the row and detail texts (distances, dates, prices, phones), a search that finds
// nothing, the destination and map buttons with the recent places, and the traffic engine's calls.
#include "app/MenuTable.h"
#include "fakes/FakeEngineSet.h"
#include "mapscreen/OwnerDrawFixture.h"
#include "menus/settings/SettingsFixture.h"
#include "menus/traffic/CMenuTpegOil.h"
#include "modules/CModules.h"
#include "mug/MugGroup.h"
#include "mug/MugImageObject.h"
#include "support/MugFrameFaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using Oil = CMenuTpegOil;
constexpr const char16_t* kOilScene = u"MENU_TPEG_OIL";
constexpr DWORD kOilDb = 107, kOilRecentDb = 109;
constexpr LONG kCarLon = 45700000, kCarLat = 13510000;
// The tab group is a line list: its rows (the tabs) are objects 2 to 4.
constexpr int kFirstTab = 2;

// A station: name, distance, premium/gasoline/diesel/kerosene/LPG prices.
OilStationRecord OilStation(const char16_t* name, DWORD metres, WORD gasoline, WORD diesel, WORD lpg,
                            DWORD brand = 50301)
{
    OilStationRecord s{};
    u16cpy(s.szName, std::size(s.szName), name);
    s.dwDistance = metres;
    s.wPrice[1] = gasoline;
    s.wPrice[2] = diesel;
    s.wPrice[4] = lpg;
    s.lon = kCarLon + static_cast<LONG>(metres);
    s.lat = kCarLat;
    s.dwBrand = brand;
    return s;
}

class TpegOilTest : public SettingsMenuTest {
protected:
    TpegOilTest()
    {
        g_Modules.LoadModules(MODULE_MS | MODULE_DISP | MODULE_TPEG);
        g_Modules.m_hOilPriceDb = kOilDb;
        g_Modules.m_hRecentDb = kOilRecentDb;
        g_Modules.m_nTpegMode = 2;
        menu.SetOwner(m_owner.hwnd);
        m_frame.m_pMenuTable[MENUID_TPEG_OIL] = &menu;
        fakes.disp.carPos = {kCarLon, kCarLat};
    }
    ~TpegOilTest() override
    {
        m_frame.m_pMenuTable[MENUID_TPEG_OIL] = nullptr;
        g_Modules.m_hOilPriceDb = g_Modules.m_hRecentDb = 0;
        g_Modules.m_nTpegMode = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    // The engine's stations and its counts by fuel kind, as an engine that agrees with itself
    // answers them.
    void Stations(const std::vector<OilStationRecord>& stations)
    {
        fakes.ms.oilStations = stations;
        fakes.ms.oilCounts = {};
        for (const OilStationRecord& s : stations)
            for (int k = 0; k < kOilKinds; ++k)
                fakes.ms.oilCounts[static_cast<std::size_t>(k)] += s.wPrice[k] != 0;
    }
    std::u16string Text(int group, int object) const
    {
        char16_t text[96] = {};
        g_MugStage.GetObjectText(kOilScene, group, object, text, std::size(text));
        return text;
    }
    // The texts of a station row on the page (empty for a cleared row).
    std::vector<std::u16string> RowTexts(int row) const
    {
        auto* o = static_cast<MugImageObject*>(g_MugStage.GetObject(kOilScene, Oil::kRowGroup, row * 3));
        std::vector<std::u16string> out;
        if (o)
            for (int i = 0; i < o->GetRowData().count; ++i)
                out.push_back(o->GetRowData().texts[i]);
        return out;
    }
    // The names the current tab lists, in order.
    std::vector<std::u16string> Names(int tab) const
    {
        std::vector<std::u16string> out;
        for (int i = 0; i < menu.m_Stations.Count(tab); ++i)
            out.push_back(menu.m_Stations.At(tab, i)->szName);
        return out;
    }
    bool Visible(int group) const { return g_MugStage.IsGroupVisible(kOilScene, group) != 0; }
    // The station row the stage marks as focused on the page, -1 none.
    static int FocusedRow()
    {
        for (int row = 0; row < Oil::kRowsPerPage; ++row)
            if (MugObject* o = g_MugStage.GetObject(kOilScene, Oil::kRowGroup, row * 3); o && (o->GetFlags() & MUG_FLAG_SELECTED))
                return row;
        return -1;
    }

    FakeEngineSet fakes{g_Modules};
    Oil menu;
};

TEST_F(TpegOilTest, TabsHoldTheStationsThatSellTheirFuel)
{
    ASSERT_TRUE(m_stageOk);
    Stations({OilStation(u"가", 300, 1650, 1500, 0), OilStation(u"나", 700, 1600, 0, 0),
              OilStation(u"다", 900, 0, 0, 980), OilStation(u"라", 1200, 1700, 1550, 990)});
    menu.Enter(0);
    EXPECT_EQ(fakes.tpeg.CallsOf("SetOnRouteTraffic"), std::vector<std::string>{"Tpeg.SetOnRouteTraffic(1)"});
    EXPECT_EQ(fakes.ms.CallsOf("OilSearch"),
              std::vector<std::string>{"Ms.OilSearch(107,null," + std::to_string(kCarLon) + "," + std::to_string(kCarLat) +
                                       ",3000,1)"})
        << "every brand around the car within 3 km";
    EXPECT_EQ(Names(0), (std::vector<std::u16string>{u"가", u"나", u"라"}));
    EXPECT_EQ(Names(1), (std::vector<std::u16string>{u"가", u"라"})) << "나 sells no diesel";
    EXPECT_EQ(Names(2), (std::vector<std::u16string>{u"다", u"라"}));
    EXPECT_EQ(Text(Oil::kTabGroup, kFirstTab + 0), u"휘발유\n(3)");
    EXPECT_EQ(Text(Oil::kTabGroup, kFirstTab + 1), u"경유\n(2)");
    EXPECT_EQ(Text(Oil::kTabGroup, kFirstTab + 2), u"LPG\n(2)");
    EXPECT_EQ(RowTexts(0), (std::vector<std::u16string>{u"가", u"[300m]", u"[   --   ]", u"1,650"}));
    EXPECT_TRUE(RowTexts(3).empty());
    // The first station is chosen and its detail page shown beside the preview.
    EXPECT_EQ(std::u16string(menu.m_Place.szName), u"가");
    EXPECT_TRUE(Visible(Oil::kDetailGroup));

    // The diesel tab's rows show the diesel price.
    menu.WidgetEvent(1, 0, Oil::EV_FUEL_TAB);
    EXPECT_EQ(RowTexts(1), (std::vector<std::u16string>{u"라", u"[1.2Km]", u"[   --   ]", u"1,550"}));
    EXPECT_TRUE(RowTexts(2).empty());
    menu.Leave();
    EXPECT_EQ(fakes.tpeg.CallsOf("SetOnRouteTraffic").back(), "Tpeg.SetOnRouteTraffic(0)");
    EXPECT_EQ(menu.m_Stations.Count(0), 0);
}

// The fuel tabs are list 4 bound to the tab group: one item per fuel with its count, written on the
// group's rows; the list's cursor marks the current tab, from the entry on and as a tab is chosen
// (and back from another screen). The chosen tab shows the selected face under its white caption,
// by day and by night, at 4.5:1.
TEST_F(TpegOilTest, TheFuelTabsAreAListWhoseCursorIsTheChosenTab)
{
    ASSERT_TRUE(m_stageOk);
    g_Modules.LoadModules(MODULE_MGDI);
    Stations({OilStation(u"가", 300, 1650, 1500, 0), OilStation(u"나", 700, 1600, 0, 980)});
    mFile* night = mFile::Open(Utf8ToUtf16(BuiltMugPath(true)).c_str(), MFILE_READONLY);
    ASSERT_NE(night, nullptr) << BuiltMugPath(true);
    menu.Enter(0);
    MugGroup* tabs = g_MugStage.GetGroup(kOilScene, Oil::kTabGroup);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->m_pList, &menu.m_TabList);
    ASSERT_EQ(menu.m_TabList.GetItemCount(), 3);
    const std::u16string items[3] = {u"휘발유\n(2)", u"경유\n(1)", u"LPG\n(1)"};
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(menu.m_TabList.GetItem(t)->text, items[t]);
        EXPECT_EQ(Text(Oil::kTabGroup, kFirstTab + t), items[t]);
    }
    const auto chosen = [&](int tab, const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(menu.m_nTab, tab);
        EXPECT_EQ(menu.m_TabList.m_nCursor, tab);
        for (int t = 0; t < 3; ++t) {
            auto* o = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kOilScene, Oil::kTabGroup, kFirstTab + t));
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->IsEnabled() == 0, t == tab) << "tab " << t;
            RECT r{};
            o->GetRect(&r);
            const std::u16string text = Text(Oil::kTabGroup, kFirstTab + t);
            fakes.mgdi.ClearCalls();
            menu.DrawListItem(kOilScene, Oil::kTabGroup, kFirstTab + t, r.left, r.top, r.right, r.bottom, text.c_str(),
                              nullptr, 0, o->GetFlags(), 0);
            const std::vector<std::string> drawn = DrawnTexts(fakes.mgdi.calls());
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn[0].rfind("FFFFFF/", 0), 0u) << drawn[0];
            if (t != tab)
                continue;
            EXPECT_EQ(o->CurrentFrame(), 3) << "the chosen tab shows the selected face";
            for (mFile* file : {m_mug, night}) {
                const std::vector<COLORREF> faces = MugFrameFaces(file, g_MugStage, o);
                ASSERT_EQ(faces.size(), 4u);
                EXPECT_GE(WcagContrast(RGB(0xFF, 0xFF, 0xFF), faces[3]), 4.5) << (file == night ? "night" : "day");
                EXPECT_NE(faces[3], faces[0]) << (file == night ? "night" : "day");
            }
        }
    };
    chosen(0, "entry");
    menu.WidgetEvent(2, 0, Oil::EV_FUEL_TAB);
    chosen(2, "LPG chosen");
    menu.WidgetEvent(1, 0, Oil::EV_FUEL_TAB);
    chosen(1, "diesel chosen");
    menu.WidgetEvent(3, 0, Oil::EV_OPTION); // the sort writes the tabs again
    chosen(1, "sorted");
    menu.OnReturn(0);
    chosen(1, "back from another screen");
    menu.Leave();
    EXPECT_EQ(tabs->m_pList, nullptr) << "list 4 is unbound on leaving";
    mFile::Close(night);
}

// The chosen radius is the disabled one of the three buttons, its caption written black (the others
// white), each on the face of the frame its state shows, by day and by night, at 4.5:1: the chosen
// radius read 2.91:1 by day and 2.06:1 by night on the dark disabled face.
TEST_F(TpegOilTest, TheChosenRadiusReadsBlackOnItsFrame)
{
    ASSERT_TRUE(m_stageOk);
    g_Modules.LoadModules(MODULE_MGDI);
    Stations({OilStation(u"가", 300, 1650, 1500, 0)});
    mFile* night = mFile::Open(Utf8ToUtf16(BuiltMugPath(true)).c_str(), MFILE_READONLY);
    ASSERT_NE(night, nullptr) << BuiltMugPath(true);
    menu.Enter(0);
    for (int radius : {0, 2, 1}) {
        if (radius != menu.m_nRadius)
            menu.WidgetEvent(radius, 0, Oil::EV_OPTION);
        for (int object = 4; object <= 6; ++object) {
            const bool chosen = object - 4 == radius;
            SCOPED_TRACE("radius " + std::to_string(radius) + ", button " + std::to_string(object));
            auto* o = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kOilScene, Oil::kOptionGroup, object));
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->IsEnabled() == 0, chosen);
            RECT r{};
            o->GetRect(&r);
            const std::u16string text = Text(Oil::kOptionGroup, object);
            fakes.mgdi.ClearCalls();
            menu.DrawListItem(kOilScene, Oil::kOptionGroup, object, r.left, r.top, r.right, r.bottom, text.c_str(),
                              nullptr, 0, o->GetFlags(), 0);
            const std::vector<std::string> drawn = DrawnTexts(fakes.mgdi.calls());
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn[0].rfind(chosen ? "0/0/" : "FFFFFF/FFFFFF/", 0), 0u) << drawn[0];
            for (mFile* file : {m_mug, night}) {
                const std::vector<COLORREF> faces = MugFrameFaces(file, g_MugStage, o);
                ASSERT_GT(faces.size(), o->CurrentFrame());
                EXPECT_GE(WcagContrast(chosen ? RGB(0, 0, 0) : RGB(0xFF, 0xFF, 0xFF), faces[o->CurrentFrame()]), 4.5)
                    << (file == night ? "night" : "day");
                if (chosen) {
                    EXPECT_NE(faces[o->CurrentFrame()], faces[0]) << "the chosen radius looks like the others";
                }
            }
        }
    }
    menu.Leave();
    mFile::Close(night);
}

// The captions of the options (the brand, the sort key, the three radii) and of the fuel tabs
// (name and count) stand in the middle of their keys, not at the top against the frame: the lines
// drawn, as the painter lays them, have the key's middle as theirs.
TEST_F(TpegOilTest, TheKeysCaptionsStandInTheirMiddle)
{
    ASSERT_TRUE(m_stageOk);
    g_Modules.LoadModules(MODULE_MGDI);
    Stations({OilStation(u"가", 300, 1650, 1500, 0)});
    menu.Enter(0);
    const std::pair<int, int> kKeys[] = {{Oil::kOptionGroup, 1}, {Oil::kOptionGroup, 2}, {Oil::kOptionGroup, 4},
                                         {Oil::kOptionGroup, 5}, {Oil::kOptionGroup, 6}, {Oil::kTabGroup, kFirstTab},
                                         {Oil::kTabGroup, kFirstTab + 2}};
    for (const auto& [group, object] : kKeys) {
        auto* o = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kOilScene, group, object));
        ASSERT_NE(o, nullptr);
        RECT r{};
        o->GetRect(&r);
        const std::u16string text = Text(group, object);
        ASSERT_FALSE(text.empty()) << group << ":" << object;
        fakes.mgdi.ClearCalls();
        menu.DrawListItem(kOilScene, group, object, r.left, r.top, r.right, r.bottom, text.c_str(), nullptr, 0,
                          o->GetFlags(), 0);
        const std::vector<std::string> calls = fakes.mgdi.CallsOf("DrawTextInRect");
        ASSERT_EQ(calls.size(), 1u) << group << ":" << object;
        // DrawTextInRect(text,left,top,right,bottom,format): the numbers after the text.
        const std::string& call = calls[0];
        std::size_t at = call.size();
        for (int commas = 0; commas < 5; ++commas)
            at = call.rfind(',', at - 1);
        int left = 0, top = 0, right = 0, bottom = 0;
        ASSERT_EQ(std::sscanf(call.c_str() + at, ",%d,%d,%d,%d", &left, &top, &right, &bottom), 4) << call;
        const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), u'\n'));
        const int middle = top + lines * FakeGraphics::kTextHeight / 2;
        EXPECT_NEAR(middle, (r.top + r.bottom) / 2, 1) << group << ":" << object << " " << call;
    }
    menu.Leave();
}

TEST_F(TpegOilTest, AnEngineWhoseCountsDisagreeWithItsPricesFillsNoMoreThanItCounted)
{
    ASSERT_TRUE(m_stageOk);
    const std::vector<OilStationRecord> stations = {OilStation(u"A", 100, 1600, 1500, 0),
                                                    OilStation(u"B", 200, 1610, 1510, 0),
                                                    OilStation(u"C", 300, 1620, 0, 950),
                                                    OilStation(u"D", 400, 1630, 1530, 960)};
    const struct {
        const char* what;
        std::array<WORD, kOilKinds> counts;
        int gasoline, diesel, lpg;
    } cases[] = {
        {"as priced", {0, 4, 3, 0, 2}, 4, 3, 2},
        {"under-counted", {0, 2, 1, 0, 0}, 2, 1, 0},
        {"over-counted: only what is priced", {0, 9, 9, 0, 9}, 4, 3, 2},
        {"no counts at all", {}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        fakes.ms.oilStations = stations;
        fakes.ms.oilCounts = c.counts;
        g_Modules.m_hOilPriceDb = kOilDb; // Leave closes it
        menu.Enter(0);
        EXPECT_EQ(menu.m_Stations.Count(0), c.gasoline) << c.what;
        EXPECT_EQ(menu.m_Stations.Count(1), c.diesel) << c.what;
        EXPECT_EQ(menu.m_Stations.Count(2), c.lpg) << c.what;
        // Every tab pages through what it holds without reading past it.
        for (int tab = 0; tab < 3; ++tab) {
            menu.WidgetEvent(tab, 0, Oil::EV_FUEL_TAB);
            menu.WidgetEvent(Oil::EV_PAGE_DOWN, 0, Oil::EV_ROW);
            for (int row = 0; row < Oil::kRowsPerPage; ++row)
                menu.WidgetEvent(row, 0, Oil::EV_ROW);
        }
        menu.Leave();
    }
}

TEST_F(TpegOilTest, TheBrandPopupSearchesWithTheBrandsCodes)
{
    ASSERT_TRUE(m_stageOk);
    Stations({OilStation(u"가", 300, 1650, 1500, 0)});
    menu.Enter(0);
    const struct {
        int row;
        const char16_t* name;
        std::vector<DWORD> codes; // empty: no codes, a count of 1
    } cases[] = {
        {5, u"E1", {50322}},
        {1, u"SK", {50301, 50302, 50321}},
        {2, u"GS", {50303, 50304, 50325}},
        {3, u"현대오일뱅크", {50307, 50308, 50324}},
        {4, u"S-OIL", {50305, 50306, 50323}},
        {6, u"기타", {50319, 50320, 50340}},
        {0, u"전체", {}},
    };
    for (const auto& c : cases) {
        menu.WidgetEvent(Oil::OPT_BRANDS, 0, Oil::EV_OPTION);
        EXPECT_EQ(menu.m_nTab, Oil::kBrandTab);
        EXPECT_TRUE(Visible(Oil::kBrandRowGroup));
        fakes.ms.ClearCalls();
        menu.WidgetEvent(c.row, 0, Oil::EV_BRAND);
        const std::vector<std::string> searches = fakes.ms.CallsOf("OilSearch");
        ASSERT_EQ(searches.size(), 1u) << c.row;
        const std::string tail = c.codes.empty() ? ",3000,1)" : ",3000," + std::to_string(c.codes.size()) + ")";
        EXPECT_NE(searches[0].find(c.codes.empty() ? "(107,null," : "(107,ptr,"), std::string::npos) << searches[0];
        EXPECT_EQ(searches[0].substr(searches[0].size() - tail.size()), tail) << searches[0];
        EXPECT_EQ(fakes.ms.oilCodes, c.codes) << c.row;
        EXPECT_EQ(Text(Oil::kOptionGroup, 1), c.name);
        EXPECT_EQ(menu.m_nTab, 0) << "back on the tab the popup was opened from";
        EXPECT_FALSE(Visible(Oil::kBrandRowGroup));
    }
    // The popup closed without a choice searches nothing.
    menu.WidgetEvent(Oil::OPT_BRANDS, 0, Oil::EV_OPTION);
    fakes.ms.ClearCalls();
    menu.WidgetEvent(0, 0, Oil::EV_POPUP_CLOSE);
    EXPECT_TRUE(fakes.ms.CallsOf("OilSearch").empty());
    EXPECT_EQ(menu.m_nTab, 0);
    menu.Leave();
}

TEST_F(TpegOilTest, RadiiSearchAgainAndTheSortFlipsBackToDistance)
{
    ASSERT_TRUE(m_stageOk);
    Stations({OilStation(u"가", 300, 1700, 1500, 0), OilStation(u"나", 700, 1600, 1550, 0),
              OilStation(u"다", 900, 1650, 1450, 0)});
    menu.Enter(0);
    EXPECT_EQ(Text(Oil::kOptionGroup, 2), u"가격순");
    for (const auto& [index, radius] : {std::pair{1, 5000}, std::pair{2, 10000}, std::pair{0, 3000}}) {
        fakes.ms.ClearCalls();
        menu.WidgetEvent(index, 0, Oil::EV_OPTION);
        const std::vector<std::string> searches = fakes.ms.CallsOf("OilSearch");
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_NE(searches[0].find("," + std::to_string(radius) + ",1)"), std::string::npos) << searches[0];
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(g_MugStage.GetObject(kOilScene, Oil::kOptionGroup, 4 + i)->IsEnabled(), i != index ? TRUE : FALSE);
    }
    fakes.ms.ClearCalls();
    menu.WidgetEvent(0, 0, Oil::EV_OPTION);
    EXPECT_TRUE(fakes.ms.CallsOf("OilSearch").empty()) << "the radius shown already";

    const struct {
        const char16_t* button;
        std::vector<std::u16string> gasoline, diesel;
    } flips[] = {
        {u"거리순", {u"나", u"다", u"가"}, {u"다", u"가", u"나"}},
        {u"가격순", {u"가", u"나", u"다"}, {u"가", u"나", u"다"}},
        {u"거리순", {u"나", u"다", u"가"}, {u"다", u"가", u"나"}},
    };
    for (const auto& f : flips) {
        menu.WidgetEvent(Oil::OPT_SORT, 0, Oil::EV_OPTION);
        EXPECT_EQ(Text(Oil::kOptionGroup, 2), f.button);
        EXPECT_EQ(Names(0), f.gasoline);
        EXPECT_EQ(Names(1), f.diesel);
        EXPECT_EQ(RowTexts(0).at(0), f.gasoline[0]) << "the rows follow the order";
    }
    menu.Leave();
}

TEST_F(TpegOilTest, RowAndDetailTexts)
{
    const struct {
        DWORD metres;
        const char16_t* text;
    } distances[] = {{0, u"[0m]"}, {999, u"[999m]"}, {1000, u"[1.0Km]"}, {3000, u"[3.0Km]"}, {9940, u"[9.9Km]"}};
    for (const auto& d : distances)
        EXPECT_EQ(OilStations::DistanceText(d.metres), d.text) << d.metres;

    const struct {
        BYTE date[4];
        const char16_t* text;
    } dates[] = {{{0, 0, 0, 0}, u"[   --   ]"},
                 {{7, 3, 2009 & 0xFF, 2009 >> 8}, u"[09/03/07]"},
                 {{1, 12, 2026 & 0xFF, 2026 >> 8}, u"[26/12/01]"},
                 {{31, 1, 99, 0}, u"[99/01/31]"}};
    for (const auto& d : dates) {
        OilStationRecord s{};
        std::copy(std::begin(d.date), std::end(d.date), s.byDate);
        EXPECT_EQ(OilStations::DateText(s), d.text);
    }

    const struct {
        WORD price;
        const char16_t* text;
    } prices[] = {{0, u"0 원"}, {980, u"980 원"}, {1650, u"1,650 원"}, {65535, u"65,535 원"}};
    for (const auto& p : prices)
        EXPECT_EQ(OilStations::DetailPriceText(p.price), p.text);

    const struct {
        std::int16_t area;
        WORD prefix, number;
        const char16_t* text;
    } phones[] = {{2, 712, 3456, u"02) 712-3456"}, {31, 45, 7, u"031) 045-0007"}, {0, 1588, 5656, u"1588-5656"},
                  {0, 0, 1234, u""}};
    for (const auto& p : phones) {
        OilStationRecord s{};
        s.nTelArea = p.area;
        s.wTelExchange = p.prefix;
        s.wTelLine = p.number;
        EXPECT_EQ(OilStations::PhoneText(s), p.text);
    }
}

TEST_F(TpegOilTest, TheDetailPageShowsTheTouchedStation)
{
    ASSERT_TRUE(m_stageOk);
    OilStationRecord full = OilStation(u"한강주유소", 999, 1650, 1500, 0);
    full.wPrice[0] = 1890;
    full.nTelArea = 2;
    full.wTelExchange = 712;
    full.wTelLine = 3456;
    full.byServices = 8 | 1;
    // A name of the record's full 32 units, without a terminator.
    OilStationRecord longName = OilStation(u"", 1000, 1600, 0, 0);
    for (char16_t& c : longName.szName)
        c = u'가';
    Stations({full, longName});
    menu.Enter(0);
    EXPECT_EQ(Text(Oil::kDetailGroup, 6), u"한강주유소");
    EXPECT_EQ(Text(Oil::kDetailGroup, 7), u"02) 712-3456");
    const char16_t* expected[5] = {u"1,890 원", u"1,650 원", u"1,500 원", u"0 원", u"0 원"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Text(Oil::kDetailGroup, 13 + i), expected[i]) << i;
    const BOOL services[4] = {TRUE, FALSE, FALSE, TRUE};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g_MugStage.GetObject(kOilScene, Oil::kDetailGroup, 2 + i)->IsEnabled(), services[i]) << i;

    menu.WidgetEvent(1, 0, Oil::EV_ROW);
    EXPECT_EQ(Text(Oil::kDetailGroup, 6), std::u16string(32, u'가'));
    EXPECT_EQ(std::u16string(menu.m_Place.szName), std::u16string(32, u'가'));
    EXPECT_EQ(Text(Oil::kDetailGroup, 14), u"1,600 원");
    EXPECT_EQ(Text(Oil::kDetailGroup, 15), u"0 원");
    EXPECT_EQ(menu.m_nSelected, 1);

    // Closed, the page stays away when another station is touched.
    menu.WidgetEvent(0, 0, Oil::EV_DETAIL);
    EXPECT_FALSE(Visible(Oil::kDetailGroup));
    menu.WidgetEvent(0, 0, Oil::EV_ROW);
    EXPECT_FALSE(Visible(Oil::kDetailGroup));
    // The map's detail button brings it back.
    menu.SetDetailMode(1);
    menu.DrawDetailInfo();
    EXPECT_TRUE(Visible(Oil::kDetailGroup));
    EXPECT_EQ(Text(Oil::kDetailGroup, 6), u"한강주유소");
    menu.Leave();
}

TEST_F(TpegOilTest, NothingFoundLeavesEmptyTabsWithoutAPreview)
{
    ASSERT_TRUE(m_stageOk);
    Stations({});
    menu.Enter(0);
    EXPECT_EQ(Text(Oil::kTabGroup, kFirstTab + 0), u"휘발유\n(0)");
    EXPECT_TRUE(RowTexts(0).empty());
    EXPECT_FALSE(Visible(Oil::kDetailGroup));
    EXPECT_TRUE(Visible(Oil::kGroundGroup));
    EXPECT_EQ(menu.m_nSelected, -1);
    // Rows, pages and the destination cell of an empty tab do nothing.
    Commands();
    menu.WidgetEvent(0, 0, Oil::EV_ROW);
    menu.WidgetEvent(0, Oil::EV_DESTINATION, Oil::EV_ROW);
    menu.WidgetEvent(Oil::EV_PAGE_DOWN, 0, Oil::EV_ROW);
    menu.WidgetEvent(Oil::EV_PAGE_AT, 3, Oil::EV_ROW);
    EXPECT_TRUE(Commands().empty());
    menu.Leave();
}

TEST_F(TpegOilTest, PagesOfFiveKeepTheSelectedStationFocused)
{
    ASSERT_TRUE(m_stageOk);
    std::vector<OilStationRecord> many;
    for (int i = 0; i < 12; ++i)
        many.push_back(OilStation(std::u16string(1, static_cast<char16_t>(u'A' + i)).c_str(), 100u * (i + 1), 1600, 0, 0));
    Stations(many);
    menu.Enter(0);
    EXPECT_EQ(Text(Oil::kPageGroup, 2), u"1/3");
    EXPECT_EQ(FocusedRow(), 0) << "the first station";
    menu.WidgetEvent(Oil::EV_PAGE_DOWN, 0, Oil::EV_ROW);
    EXPECT_EQ(Text(Oil::kPageGroup, 2), u"2/3");
    EXPECT_EQ(RowTexts(0).at(0), u"F");
    menu.WidgetEvent(Oil::EV_PAGE_AT, 3, Oil::EV_ROW);
    EXPECT_EQ(RowTexts(0).at(0), u"K");
    EXPECT_EQ(RowTexts(1).at(0), u"L");
    EXPECT_TRUE(RowTexts(2).empty());
    menu.WidgetEvent(Oil::EV_PAGE_DOWN, 0, Oil::EV_ROW);
    EXPECT_EQ(Text(Oil::kPageGroup, 2), u"3/3") << "no page after the last";
    menu.WidgetEvent(1, 0, Oil::EV_ROW);
    EXPECT_EQ(menu.m_nSelected, 11);
    EXPECT_EQ(std::u16string(menu.m_Place.szName), u"L");
    EXPECT_EQ(FocusedRow(), 1);
    menu.WidgetEvent(Oil::EV_PAGE_UP, 0, Oil::EV_ROW);
    EXPECT_EQ(RowTexts(0).at(0), u"F");
    EXPECT_EQ(FocusedRow(), -1) << "the selected station is not on this page";
    menu.Leave();
}

TEST_F(TpegOilTest, DestinationAndMapButtonsHandOnTheStation)
{
    ASSERT_TRUE(m_stageOk);
    OilStationRecord s = OilStation(u"용산주유소", 500, 1650, 1500, 0, 50322);
    s.nTelArea = 2;
    s.wTelExchange = 712;
    s.wTelLine = 1;
    Stations({OilStation(u"가", 300, 1600, 0, 0), s});
    menu.Enter(0);
    Commands();

    // The row's destination cell.
    menu.WidgetEvent(1, Oil::EV_DESTINATION, Oil::EV_ROW);
    std::vector<Posted> posted = Commands();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].first, CMD_NOP_190);
    EXPECT_EQ(posted[1].first, CMD_SET_DESTINATION);
    const auto* place = reinterpret_cast<const PlaceRecord*>(posted[1].second);
    ASSERT_EQ(place, &menu.m_Place) << "a record that outlives the command";
    EXPECT_EQ(std::u16string(place->szName), u"용산주유소");
    EXPECT_EQ(+place->lon, +s.lon);
    EXPECT_EQ(+place->dwCategory, 50322u);
    EXPECT_EQ(std::u16string(place->szTel), u"02) 712-0001");

    // The detail page's drive button: a recent place, then the destination.
    menu.WidgetEvent(1, 0, Oil::EV_ROW);
    fakes.ms.ClearCalls();
    Commands();
    menu.WidgetEvent(1, 0, Oil::EV_DETAIL);
    const std::vector<std::string> recent = fakes.ms.CallsOf("RecentAdd");
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].rfind("Ms.RecentAdd(109,02) 712-0001," + std::to_string(s.lon) + "," + std::to_string(s.lat) +
                                  ",50322,",
                              0),
              0u)
        << recent[0];
    posted = Commands();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().first, CMD_SET_DESTINATION);

    // Show on the map: a recent place of the preview's own place, the map takes it.
    fakes.ms.ClearCalls();
    menu.WidgetEvent(2, 0, Oil::EV_DETAIL);
    EXPECT_EQ(fakes.ms.CallsOf("RecentAdd").size(), 1u);
    bool shown = false;
    for (const Posted& p : Commands())
        shown = shown || p.first == CMD_MAP_SHOW_PLACE;
    EXPECT_TRUE(shown);
    menu.Leave();
}

TEST_F(TpegOilTest, BackFromAnotherScreenKeepsTheTouchedStationWithoutSearching)
{
    ASSERT_TRUE(m_stageOk);
    Stations({OilStation(u"가", 300, 1650, 1500, 0), OilStation(u"나", 700, 1600, 1450, 0)});
    menu.Enter(0);
    menu.WidgetEvent(1, 0, Oil::EV_FUEL_TAB);
    menu.WidgetEvent(1, 0, Oil::EV_ROW);
    ASSERT_EQ(std::u16string(menu.m_Place.szName), u"나");
    fakes.ms.ClearCalls();
    menu.OnReturn(0);
    EXPECT_TRUE(fakes.ms.CallsOf("OilSearch").empty());
    EXPECT_EQ(menu.m_nTab, 1);
    EXPECT_EQ(menu.m_nSelected, 1);
    EXPECT_EQ(std::u16string(menu.m_Place.szName), u"나");
    EXPECT_EQ(Text(Oil::kDetailGroup, 6), u"나");
    EXPECT_EQ(Text(Oil::kTabGroup, kFirstTab + 1), u"경유\n(2)");
    menu.Leave();
}

// The title path names the broadcast and the screen, on entering and on returning.
TEST_F(TpegOilTest, TheTitleNamesTheBroadcastAndTheScreen)
{
    ASSERT_TRUE(m_stageOk);
    Stations({});
    menu.Enter(0);
    EXPECT_EQ(Text(Oil::kTitleGroup, 3), u"TPEG");
    EXPECT_EQ(Text(Oil::kTitleGroup, 5), u"유가정보");
    g_MugStage.SetObjectText(kOilScene, Oil::kTitleGroup, 3, u"");
    menu.OnReturn(0);
    EXPECT_EQ(Text(Oil::kTitleGroup, 3), u"TPEG");
    menu.Leave();
}

TEST_F(TpegOilTest, HeaderButtonsLeaveForTheirScreens)
{
    ASSERT_TRUE(m_stageOk);
    Stations({});
    menu.Enter(0);
    const struct {
        int index, command;
        LPARAM param;
    } cases[] = {{0, CMD_MENU_BACK, 0}, {1, CMD_MENU_EXIT, 0}};
    for (const auto& c : cases) {
        Commands();
        menu.WidgetEvent(c.index, 0, Oil::EV_FRAME);
        const std::vector<Posted> posted = Commands();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0], (Posted{c.command, c.param}));
    }
    Commands();
    menu.WidgetEvent(3, 0, Oil::EV_FRAME);
    bool hub = false;
    for (const Posted& p : Commands())
        hub = hub || (p.first == CMD_MENU_ENTER && p.second == 1005);
    EXPECT_TRUE(hub) << "the traffic hub";
    menu.Leave();
}

} // namespace
