// The small highway list of the guidance pane over a test scene (group 1 of 80 objects, each at its
// own place) and the recording guidance fake: what the rows show in their third and fourth
// columns, the facility icons of a rest area and the section colours.
#include "guidance/RGPaneViewer.h"
#include "guidance/HighwayTestItems.h"

#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "modules/CModules.h"
#include "nav/CRouteSearch.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "platform/Text.h"
#include "support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace rg_pane_small_list_test {

namespace {

using hwtest::Item;
using hwtest::PaneScene;

constexpr const char16_t* kScene = u"MapMenu";

bool Shown(int object) { return g_MugStage.IsObjectVisible(kScene, 1, object) != 0; }
int FrameOf(int object) { return g_MugStage.GetObject(kScene, 1, object)->GetImageIndex(); }
std::string Text(int object)
{
    char16_t text[128] = {};
    g_MugStage.GetObjectText(kScene, 1, object, text, std::size(text));
    return Utf16ToUtf8(text);
}

class SmallListTest : public ::testing::Test {
protected:
    SmallListTest()
    {
        ok = g_MugStage.LoadMug(file.Open(PaneScene())) == 1 && g_MugStage.ShowScene(kScene) == 1;
        g_Modules.LoadModules(MODULE_RG);
        for (int mode : {0, 1})
            g_Profile.VoiceBlock(mode)[VOICE_DISTANCE_SHOWN] = 0;
    }
    ~SmallListTest() override
    {
        g_Modules.UnloadModules(MODULE_ALL);
        g_MugStage.ReleaseAll();
    }
    void DrawAs(bool highwayMode)
    {
        if (highwayMode)
            pane.DrawHighwayMode(nullptr);
        else
            pane.DrawHighwayInfo();
    }
    // The items as rows from the first one on, drawn as the information picture draws them (a new
    // list: the rows are built again).
    void Draw(std::vector<HighwayItem> items)
    {
        fakes.rg.highwayItems = std::move(items);
        pane.m_RGBlock[HighwayList::kCountAt] = static_cast<BYTE>(fakes.rg.highwayItems.size());
        pane.m_RGBlock[HighwayList::kCurrentAt] = 0;
        pane.m_nHwSelectedRow = -1;
        pane.DrawHighwayInfo();
    }

    ProfileSandbox sandbox;
    FakeEngineSet fakes{g_Modules};
    MugTestFile file;
    bool ok = false;
    RGPaneViewer pane;
};

// Codes of facility index 1 (5632), 4-7 (16513-16516), 9 (17920), 14 (42624) and none (1234).
TEST_F(SmallListTest, ARestAreaShowsUpToThreeFacilityIconsInPlaceOfItsFeeText)
{
    ASSERT_TRUE(ok);
    struct Case {
        std::vector<WORD> codes;
        std::vector<int> frames; // of the shown icons b + 5, b + 6, b + 7
    } cases[] = {
        {{5632, 16513, 16514, 16515, 16516}, {4, 5, 6}},
        {{1234, 17920, 0, 16513}, {9}},                 // the codes end at the first 0
        {{42624, 5632, 16516}, {14, 7}},
        {{}, {}},
        {{5632, 5632, 5632, 5632, 5632, 5632, 5632, 5632, 5632, 16513}, {4}}, // the tenth code counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.codes));
        // Row 1 (objects from b = 31) is the rest area, after a toll gate in row 0.
        Draw({Item(u"서울요금소", 3, 13, 1, {}, 900), Item(u"한강휴게소", 2, 19, 2, c.codes), Item(u"청주IC", 4, 40, 3)});
        for (int k = 0; k < 3; ++k) {
            const bool expected = k < static_cast<int>(c.frames.size());
            EXPECT_EQ(Shown(31 + 5 + k), expected) << "icon " << k;
            if (expected) {
                EXPECT_EQ(FrameOf(31 + 5 + k), c.frames[k]) << "icon " << k;
            }
        }
        EXPECT_FALSE(Shown(31 + 4)) << "the rest area's fee text";
    }
}

TEST_F(SmallListTest, RowsShowTheirFeesDistancesAndTimes)
{
    ASSERT_TRUE(ok);
    HighwayItem toll = Item(u"서울요금소", 3, 13, 1, {16513}, 12000);
    toll.dwMinutes = 65;
    HighwayItem second = Item(u"동서울요금소", 3, 1000, 2, {}, 1050);
    Draw({toll, second, Item(u"청주IC", 4, 1450, 3)});
    // Row 0: the driving time, not the fee, and the fee text; a toll gate has no facility icons.
    EXPECT_EQ(Text(23 + 2), "1:05분");
    EXPECT_EQ(Text(23 + 3), "1.3km");
    EXPECT_TRUE(Shown(23 + 4));
    EXPECT_EQ(Text(23 + 4), "12,000원");
    EXPECT_FALSE(Shown(23 + 5));
    // Row 1: the fee in the third column, the distance in whole kilometres from 100 km.
    EXPECT_EQ(Text(31 + 2), "1,050원");
    EXPECT_EQ(Text(31 + 3), "100km");
    EXPECT_EQ(Text(31 + 4), "1,050원");
}

bool ShownTwo(int object) { return g_MugStage.IsObjectVisible(kScene, 2, object) != 0; }
int FrameOfTwo(int object) { return g_MugStage.GetObject(kScene, 2, object)->GetImageIndex(); }
std::string TextTwo(int object)
{
    char16_t text[128] = {};
    g_MugStage.GetObjectText(kScene, 2, object, text, std::size(text));
    return Utf16ToUtf8(text);
}

// The rows beside the large list (group 2) show by the row count: the five sections always, three
// objects and a name a row; each row's kind icon on 3k + 8. Every row's detail record is fetched.
TEST_F(SmallListTest, GroupTwoRowsShowByTheRowCountWithTheirKindIcons)
{
    ASSERT_TRUE(ok);
    const std::vector<HighwayItem> all = {Item(u"서울요금소", 3, 13, 1, {}, 900), Item(u"한강휴게소", 2, 19, 2),
                                          Item(u"청주IC", 4, 40, 3), Item(u"대전JC", 7, 60, 4),
                                          Item(u"부산TG", 3, 90, 5, {}, 1500)};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        fakes.rg.ClearCalls();
        Draw(std::vector<HighwayItem>(all.begin(), all.begin() + n + (n == 4 ? 1 : 0)));
        ASSERT_EQ(pane.m_nHwRowCount, n);
        for (int o = 2; o <= 6; ++o)
            EXPECT_TRUE(ShownTwo(o)) << o;
        for (int o = 7; o <= 18; ++o)
            EXPECT_EQ(ShownTwo(o), o <= 6 + 3 * n) << o;
        for (int o = 24; o <= 27; ++o)
            EXPECT_EQ(ShownTwo(o), o <= 23 + n) << o;
        for (int k = 0; k < n; ++k)
            EXPECT_EQ(FrameOfTwo(3 * k + 8), HighwayList::IconFrame(all[static_cast<std::size_t>(k)].byKind)) << k;
        EXPECT_GE(fakes.rg.CallsOf("GetHighwayItemDetail").size(), static_cast<std::size_t>(n));
    }
}

// With the large list open the rows of group 1 give way (objects 9-50 hidden) and the narrow rows
// of group 2 carry the names and distances.
TEST_F(SmallListTest, WithTheListOpenTheNarrowRowsSpeak)
{
    ASSERT_TRUE(ok);
    pane.m_bHighwayListOpen = 1;
    Draw({Item(u"서울요금소", 3, 13, 1, {}, 900), Item(u"한강휴게소", 2, 19, 2), Item(u"청주IC", 4, 40, 3)});
    for (int o = 9; o <= 50; ++o)
        EXPECT_FALSE(Shown(o)) << o;
    EXPECT_EQ(TextTwo(24), "서울요금소");
    EXPECT_EQ(TextTwo(25), "한강휴게소");
    EXPECT_EQ(TextTwo(9), "1.3km");
    EXPECT_EQ(TextTwo(12), "1.9km");
    EXPECT_EQ(Text(23 + 1), "") << "group 1's rows are not written";
}

// Reset forgets the rows; route control's hold keeps the highway-mode picture from being drawn.
TEST_F(SmallListTest, ResetForgetsTheRowsAndTheHoldKeepsHighwayModeBlank)
{
    ASSERT_TRUE(ok);
    Draw({Item(u"서울요금소", 3, 13, 1, {}, 900), Item(u"한강휴게소", 2, 19, 2), Item(u"청주IC", 4, 40, 3)});
    ASSERT_EQ(pane.m_nHwRowCount, 3);
    u16cpy(pane.m_szHwRestName, std::size(pane.m_szHwRestName), u"한강휴게소");
    pane.Reset();
    EXPECT_EQ(pane.m_nHwRowCount, 0);
    EXPECT_EQ(pane.m_szHwRestName[0], 0);
    for (int r : pane.m_anHwRowIndex)
        EXPECT_EQ(r, -1);

    pane.m_RGBlock[HighwayList::kCountAt] = 3;
    fakes.rg.ClearCalls();
    g_RP.m_nHighwayModeHold = 1;
    pane.DrawHighwayMode(nullptr);
    EXPECT_TRUE(fakes.rg.CallsOf("GetHighwayItem").empty());
    g_RP.m_nHighwayModeHold = 0;
    pane.DrawHighwayMode(nullptr);
    EXPECT_FALSE(fakes.rg.CallsOf("GetHighwayItem").empty());
}

// The section into each row is asked from the row before (the vehicle for row 0) while the main
// window lets the pane show traffic; a free-flowing highway (80 km/h) is frame 3 on the small
// list's road and on the rows beside the large list alike; the row missing and the final item's
// section (the final item is a row here) stay uncoloured.
TEST_F(SmallListTest, SectionsTakeTheCongestionOfTheRoadBeforeEachRow)
{
    ASSERT_TRUE(ok);
    bool allowed = true;
    pane.m_fnCanDrawGuidePane = [&] { return allowed; };
    fakes.rg.Script("GetTbtItem", 80);
    const std::vector<HighwayItem> items = {Item(u"서울요금소", 3, 13, 11, {}, 900), Item(u"한강휴게소", 2, 19, 12),
                                            Item(u"청주IC", 4, 40, 13)};
    Draw(items);
    const auto frameOf = [](int group, int object) { return g_MugStage.GetObject(kScene, group, object)->GetImageIndex(); };
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(frameOf(1, 63 + k), k < 3 ? 3 : 0) << "section " << k;
        EXPECT_EQ(frameOf(2, 2 + k), k < 3 ? 3 : 0) << "section " << k;
    }
    EXPECT_EQ(fakes.rg.CallsOf("GetTbtItem").size(), 3u);

    allowed = false;
    fakes.rg.ClearCalls();
    Draw(items);
    EXPECT_TRUE(fakes.rg.CallsOf("GetTbtItem").empty());
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(frameOf(1, 63 + k), 0) << "section " << k;
}


// Eight items ahead: rows 0-3 and four more to scroll to.
std::vector<HighwayItem> EightItems()
{
    std::vector<HighwayItem> items;
    const char16_t* names[] = {u"가IC", u"나휴게소", u"다IC", u"라요금소", u"마IC", u"바휴게소", u"사IC", u"청주IC"};
    const BYTE kinds[] = {1, 2, 1, 3, 1, 2, 1, 4};
    for (int i = 0; i < 8; ++i)
        items.push_back(Item(names[i], kinds[i], static_cast<WORD>(10 * (i + 1)), static_cast<DWORD>(21 + i)));
    return items;
}

HighwayItemDetail DetailNamed(const std::u16string& first, const std::u16string& second)
{
    HighwayItemDetail d{};
    std::memcpy(d.bytes + 8, first.data(), std::min<std::size_t>(first.size(), 20) * 2);
    std::memcpy(d.bytes + 82, second.data(), std::min<std::size_t>(second.size(), 20) * 2);
    return d;
}

// The fourth column of a row and of the final item: a toll gate's fee, else the names of the
// item's detail record.
TEST_F(SmallListTest, RowsOtherThanRestAreasShowTheirFeeOrTheNamesOfTheirDetails)
{
    ASSERT_TRUE(ok);
    struct Case {
        BYTE kind;
        DWORD toll;
        const char16_t* first;
        const char16_t* second;
        const char* expected;
    } cases[] = {
        {3, 1500, u"서울", u"부산", "1,500원"},
        {3, 800, u"", u"", "800원"},
        {1, 0, u"서울", u"부산", "서울,부산"},
        {4, 0, u"서울방면", u"", "서울방면"},
        {1, 0, u"", u"부산", "부산"},
        {7, 0, u"", u"", ""},
        {1, 0, u"가나다라마바사아자차카타파하가나다라마바", u"부산", "가나다라마바사아자차카타파하가나다라마바,부산"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        fakes.rg.SetHighwayDetail(9, DetailNamed(c.first, c.second));
        char16_t text[128];
        pane.FormatItemFee(Item(u"항목", c.kind, 10, 9, {}, c.toll), text, std::size(text));
        EXPECT_EQ(Utf16ToUtf8(text), c.expected);
    }
    // In the rows (b + 4) and the final-item row (object 59).
    fakes.rg.SetHighwayDetail(1, DetailNamed(u"청주", u"대전"));
    fakes.rg.SetHighwayDetail(8, DetailNamed(u"서울", u""));
    std::vector<HighwayItem> items = EightItems();
    items[0].dwId = 1;
    items[7].dwId = 8;
    Draw(items);
    EXPECT_EQ(Text(23 + 4), "청주,대전");
    EXPECT_TRUE(Shown(23 + 4));
    EXPECT_EQ(Text(59), "서울");
}

// The scroll buttons: 20 on to later rows, 21 and 22 back; highway mode shows them even for one
// row, while the information picture leaves them as they were.
TEST_F(SmallListTest, ScrollButtonsFollowTheOffsetAndTheItemsLeft)
{
    ASSERT_TRUE(ok);
    struct Case {
        bool highwayMode;
        int items;
        int offset;
        bool down, back;
    } cases[] = {
        {false, 8, 0, true, false}, {false, 8, 1, true, true},  {false, 8, 4, false, true},
        {true, 8, 0, true, false},  {true, 8, 1, false, true},  {true, 4, 0, false, false},
        {false, 4, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.highwayMode ? "highway mode" : "information picture") << ", "
                                          << c.items << " items, offset " << c.offset);
        std::vector<HighwayItem> items = EightItems();
        items.resize(static_cast<std::size_t>(c.items));
        Draw(items);
        pane.m_hw.Refresh(g_Modules.RouteGuide(), pane.m_RGBlock, true);
        pane.m_hw.Command(1, nullptr, pane.m_RGBlock, 0);
        for (int i = 0; i < c.offset; ++i)
            pane.m_hw.Command(0, g_Modules.RouteGuide(), pane.m_RGBlock, 4);
        ASSERT_EQ(pane.m_hw.Offset(), c.offset);
        pane.m_nHwSelectedRow = -1;
        DrawAs(c.highwayMode);
        const auto enabled = [](int object) { return g_MugStage.GetObject(kScene, 1, object)->IsEnabled() != 0; };
        EXPECT_EQ(enabled(20), c.down);
        EXPECT_EQ(enabled(21), c.back);
        EXPECT_EQ(enabled(22), c.back);
    }
    for (const bool highwayMode : {false, true}) {
        SCOPED_TRACE(highwayMode ? "highway mode" : "information picture");
        pane.Reset();
        g_MugStage.SetObjectRangeVisible(kScene, 1, 20, 22, FALSE);
        fakes.rg.highwayItems = {Item(u"청주IC", 4, 40, 3)};
        pane.m_RGBlock[HighwayList::kCountAt] = 1;
        pane.m_RGBlock[HighwayList::kCurrentAt] = 0;
        DrawAs(highwayMode);
        EXPECT_EQ(Shown(20), highwayMode);
        EXPECT_EQ(Shown(22), highwayMode);
    }
}

// Whether a drawing rebuilt the rows (the first row limit starts again at 300) or refreshed them
// (the limit counts down), for the two pictures, after a first drawing of eight items.
TEST_F(SmallListTest, RowsAreRebuiltOnlyWhenWhatTheyShowChanged)
{
    ASSERT_TRUE(ok);
    using Step = std::function<void()>;
    const Step none = [] {};
    const Step passItem = [this] { pane.m_RGBlock[HighwayList::kCurrentAt] = 1; };
    const Step scroll = [this] { pane.m_hw.Command(0, g_Modules.RouteGuide(), pane.m_RGBlock, 4); };
    const Step scrollTwice = [&] { scroll(), scroll(); };
    const Step open = [this] { pane.m_bHighwayListOpen = 1; };
    const Step pause = [this] { pane.m_fnSimulationPaused = [] { return true; }; };
    const Step newPicture = [this] { fakes.rg.highwayItems[0].wPicture = 7; };
    struct Case {
        const char* name;
        Step before;  // before the first drawing
        Step change;  // between the two drawings
        bool rebuiltInfo;
        bool rebuiltHighwayMode;
        bool sameFirstRow;
    } cases[] = {
        {"nothing changed", none, none, false, false, true},
        {"next item reached", none, passItem, true, true, false},
        {"scrolled", none, scroll, true, true, false},
        {"list opened", none, open, true, true, true},
        {"simulation paused", none, pause, true, false, true},
        {"item 0 has another picture", none, newPicture, false, true, true},
        // Two rows further on, passing an item takes one off the offset: the first row stays.
        {"item passed while scrolled", scrollTwice, passItem, true, false, true},
    };
    for (const Case& c : cases) {
        for (const bool highwayMode : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (highwayMode ? " (highway mode)" : " (information picture)"));
            pane.Reset();
            pane.m_fnSimulationPaused = [] { return false; };
            fakes.rg.highwayItems = EightItems();
            pane.m_RGBlock[HighwayList::kCountAt] = 8;
            pane.m_RGBlock[HighwayList::kCurrentAt] = 0;
            pane.m_hw.Refresh(g_Modules.RouteGuide(), pane.m_RGBlock, true);
            c.before();
            DrawAs(highwayMode);
            const int key = pane.m_nHwSelectedRow;
            c.change();
            pane.m_nHighwayRowLimit[0] = 100;
            DrawAs(highwayMode);
            EXPECT_EQ(pane.m_nHighwayRowLimit[0], (highwayMode ? c.rebuiltHighwayMode : c.rebuiltInfo) ? 300 : 99);
            EXPECT_EQ(pane.m_nHwSelectedRow == key, c.sameFirstRow);
        }
    }
}

// Section speeds are asked when the rows are rebuilt and then once in 300 refreshes; a refresh
// otherwise reads the rows' items again and writes their distances and times from them.
TEST_F(SmallListTest, ARefreshRewritesTheRowsButAsksSectionSpeedsOnlyNowAndThen)
{
    ASSERT_TRUE(ok);
    pane.m_fnCanDrawGuidePane = [] { return true; };
    fakes.rg.Script("GetTbtItem", 80);
    Draw(EightItems());
    EXPECT_EQ(fakes.rg.CallsOf("GetTbtItem").size(), 5u) << "four rows and the final item";
    for (int cycle = 0; cycle < 2; ++cycle) {
        fakes.rg.ClearCalls();
        for (int i = 0; i < 300; ++i)
            pane.DrawHighwayInfo();
        EXPECT_TRUE(fakes.rg.CallsOf("GetTbtItem").empty()) << "cycle " << cycle;
        EXPECT_FALSE(fakes.rg.CallsOf("GetHighwayItem").empty()) << "cycle " << cycle;
        pane.DrawHighwayInfo();
        EXPECT_EQ(fakes.rg.CallsOf("GetTbtItem").size(), 5u) << "cycle " << cycle;
    }

    // The vehicle drove on: the distances and times shrink. Under the relative setting rows 1 to 3
    // keep the distance of their rebuild but show the time from the row before.
    for (const BYTE relative : {0, 1}) {
        SCOPED_TRACE(relative ? "relative" : "from the vehicle");
        for (int mode : {0, 1})
            g_Profile.VoiceBlock(mode)[VOICE_DISTANCE_SHOWN] = relative;
        std::vector<HighwayItem> items = EightItems();
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i].dwMinutes = static_cast<DWORD>(10 * (i + 1));
        pane.Reset();
        Draw(items);
        for (HighwayItem& it : fakes.rg.highwayItems) {
            it.wDistance = static_cast<WORD>(it.wDistance - 5);
            it.dwMinutes -= 4;
        }
        pane.DrawHighwayInfo();
        EXPECT_EQ(Text(23 + 3), "0.5km");
        EXPECT_EQ(TextTwo(9), "0.5km") << "the information picture's refresh writes group 2 too";
        EXPECT_EQ(Text(23 + 2), "6분");
        EXPECT_EQ(Text(31 + 3), relative ? "1.0km" : "1.5km");
        if (!relative) {
            EXPECT_EQ(TextTwo(12), "1.5km") << "every row's distance from the vehicle";
        }
        EXPECT_EQ(Text(31 + 2), relative ? "10분" : "16분");
        EXPECT_EQ(Text(58), relative ? "4.0km" : "7.5km");
        EXPECT_EQ(Text(57), relative ? "40분" : "1:16분");
    }
}

// The vehicle marker runs up object 74 (top 30, bottom 50 in the test scene) and group 2 object 21
// (left 84, top 60, bottom 80); placed by a refresh, never by a rebuild.
TEST_F(SmallListTest, TheVehicleMarkerShowsTheShareOfTheWayDriven)
{
    ASSERT_TRUE(ok);
    const auto markerCentre = [](int group, int object) {
        RECT r{};
        g_MugStage.GetObjectRect(kScene, group, object, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    // All items: the share from tag 51.
    for (const BYTE percent : {0, 50, 100}) {
        SCOPED_TRACE(static_cast<int>(percent));
        pane.Reset();
        pane.m_RGBlock[HighwayList::kSectionPercentAt] = percent;
        pane.m_nHwMarkerY = -1;
        Draw(EightItems());
        EXPECT_EQ(pane.m_nHwMarkerY, -1) << "a rebuild leaves the marker";
        pane.DrawHighwayInfo();
        const int y = 50 - 20 * percent / 100;
        EXPECT_EQ(pane.m_nHwMarkerY, y);
        EXPECT_EQ(markerCentre(1, 73).x, 307) << "the marker keeps its column";
        EXPECT_EQ(markerCentre(1, 73).y, y);
        EXPECT_EQ(markerCentre(2, 23).x, 84);
        EXPECT_EQ(markerCentre(2, 23).y, 80 - 20 * percent / 100);
    }

    // Rest areas only: the share of the way to the first rest area since it became the first row.
    pane.Reset();
    pane.m_RGBlock[HighwayList::kSectionPercentAt] = 0;
    Draw(EightItems());
    pane.m_hw.Refresh(g_Modules.RouteGuide(), pane.m_RGBlock, true);
    pane.m_nHwMarkerY = -1;
    pane.HighwayListCommand(3);
    ASSERT_FALSE(pane.m_hw.AllItemsView());
    EXPECT_EQ(pane.m_nHwMarkerY, -1) << "a rebuild leaves the marker";
    struct Step {
        const char16_t* name;  // of the first rest area (item 1)
        WORD distance;
        int y;
    } steps[] = {
        {u"나휴게소", 20, 50},  // the reference is taken: 20
        {u"나휴게소", 15, 45},  // a quarter of the way
        {u"나휴게소", 5, 35},
        {u"다른휴게소", 8, 50},  // another first rest area: a new reference
        {u"다른휴게소", 4, 40},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(Utf16ToUtf8(s.name) + " " + std::to_string(s.distance));
        HighwayItem& first = fakes.rg.highwayItems[1];
        first = Item(s.name, 2, s.distance, first.dwId);
        pane.DrawHighwayInfo();
        EXPECT_EQ(pane.m_nHwMarkerY, s.y);
    }
    // A reference of 0 counts as 1: the marker stands at the rest area.
    pane.m_nHwRestReference = 0;
    fakes.rg.highwayItems[1] = Item(u"나휴게소", 2, 0, 22);
    pane.DrawHighwayInfo();
    EXPECT_EQ(pane.m_nHwRestReference, 1);
    EXPECT_EQ(pane.m_nHwMarkerY, 30);
}

}  // namespace

} // namespace rg_pane_small_list_test
