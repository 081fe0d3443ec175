// The large highway list of the guidance pane over a test scene (group 2 of 101 objects, each at
// its own place) and the recording guidance fake: pages, the bottom-up layout after paging back,
// passed and ahead styles, the two-line names, passing times and distances of the column, the
// blinking passed-position marker, the open-list rows, and the panel states of the pictures.
#include "guidance/RGPaneViewer.h"
#include "guidance/HighwayTestItems.h"

#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "modules/CModules.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "platform/Text.h"
#include "support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace rg_pane_large_list_test {

namespace {

using hwtest::Item;
using hwtest::PaneScene;

constexpr const char16_t* kScene = u"MapMenu";

MugObject* Obj(int group, int object) { return g_MugStage.GetObject(kScene, group, object); }
bool Shown(int object, int group = 2) { return g_MugStage.IsObjectVisible(kScene, group, object) != 0; }
bool Enabled(int object) { return Obj(2, object)->IsEnabled() != 0; }
int FrameOf(int object) { return Obj(2, object)->GetImageIndex(); }
std::string Text(int object)
{
    char16_t text[128] = {};
    g_MugStage.GetObjectText(kScene, 2, object, text, std::size(text));
    return Utf16ToUtf8(text);
}

class LargeListTest : public ::testing::Test {
protected:
    LargeListTest()
    {
        ok = g_MugStage.LoadMug(file.Open(PaneScene())) == 1 && g_MugStage.ShowScene(kScene) == 1;
        g_Modules.LoadModules(MODULE_RG);
        for (int mode : {0, 1})
            g_Profile.VoiceBlock(mode)[VOICE_DISTANCE_SHOWN] = 0;  // distances from the vehicle
        pane.m_bLargeHighway = 1;
        pane.m_fnCanDrawGuidePane = [this] { return speedsAllowed; };
        // Twelve entries: interchanges, a toll gate, rest areas; the exit last.
        fakes.rg.highwayItems = {Item(u"서울", 1, 10, 100),          Item(u"판교IC", 1, 30, 101),
                                 Item(u"서울요금소", 3, 60, 102),   Item(u"기흥휴게소", 2, 120, 103),
                                 Item(u"수원신갈IC", 1, 180, 104),  Item(u"오산IC", 1, 260, 105),
                                 Item(u"안성휴게소", 2, 390, 106),  Item(u"안성IC", 1, 520, 107),
                                 Item(u"천안삼거리휴게소입구", 2, 800, 108), Item(u"천안IC", 1, 999, 109),
                                 Item(u"목천IC", 1, 1000, 110),     Item(u"청주IC", 4, 1450, 111)};
        fakes.rg.Script("GetTbtItem", 80);  // free flow on the highway
        SetList(0);
        pane.m_hw.Refresh(&fakes.rg, pane.m_RGBlock, true);
    }
    ~LargeListTest() override
    {
        g_Modules.UnloadModules(MODULE_ALL);
        g_MugStage.ReleaseAll();
    }
    void SetList(int current)
    {
        pane.m_RGBlock[HighwayList::kCountAt] = static_cast<BYTE>(fakes.rg.highwayItems.size());
        pane.m_RGBlock[HighwayList::kCurrentAt] = static_cast<BYTE>(current);
    }
    // The vehicle reaches entry `current` at hh:mm (the entry before it is passed then).
    void Reach(int current, BYTE hour, BYTE minute)
    {
        SetList(current);
        HighwayList::Clock clock;
        clock.hour = hour;
        clock.minute = minute;
        pane.m_hw.UpdateSummary(&fakes.rg, pane.m_RGBlock, clock, u"청주");
    }

    ProfileSandbox sandbox;
    FakeEngineSet fakes{g_Modules};
    MugTestFile file;
    bool ok = false;
    bool speedsAllowed = true;
    RGPaneViewer pane;
};

TEST_F(LargeListTest, APageOfEightWithPassedAndAheadStyles)
{
    ASSERT_TRUE(ok);
    Reach(1, 9, 5);   // entry 0 passed at 09:05
    Reach(2, 9, 7);   // entry 1 passed at 09:07
    pane.DrawHighwayPage();
    pane.DrawPassingTimes();

    for (int s = 0; s < 8; ++s) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(Shown(51 + 4 * s));
        EXPECT_TRUE(Shown(52 + 4 * s));
        EXPECT_EQ(FrameOf(51 + 4 * s), HighwayList::IconFrame(fakes.rg.highwayItems[s].byKind) * 2);
        const bool passed = s < 2;
        EXPECT_EQ(Enabled(52 + 4 * s), !passed);
        EXPECT_EQ(Obj(2, 52 + 4 * s)->GetTextColor(), passed ? RGB(45, 45, 45) : RGB(20, 20, 20));
        // Section colours only ahead: free flow is frame 3.
        EXPECT_EQ(FrameOf(47 - s), passed ? 0 : 3);
    }
    // Passing times of the passed entries, distances of those ahead.
    EXPECT_EQ(Text(53), "09:05");
    EXPECT_EQ(Text(57), "09:07");
    EXPECT_EQ(Text(61), "6.0km");
    EXPECT_EQ(Text(65), "12.0km");
    // The four distances ahead, then the final item after the page: 청주IC at 145 km.
    EXPECT_EQ(Text(9), "6.0km");
    EXPECT_EQ(Text(18), "26.0km");
    EXPECT_TRUE(Shown(87) && Shown(88) && Shown(89) && Shown(39));
    EXPECT_EQ(Text(88), "청주IC");
    EXPECT_EQ(Text(89), "145km");
    // Paging: down possible, up not, back to the current one not (it is on the page).
    EXPECT_TRUE(Enabled(48));
    EXPECT_FALSE(Enabled(49));
    EXPECT_FALSE(Enabled(50));
    // The exit's kind mark: none on this page (kinds below 4).
    EXPECT_FALSE(Shown(93));
}

TEST_F(LargeListTest, NamesOnTwoLinesAndTheDistanceRowBelowThem)
{
    ASSERT_TRUE(ok);
    const struct {
        const char16_t* name;
        const char* text;
    } cases[] = {
        {u"서울", "서울"},
        {u"판교IC", "판교IC"},
        {u"수원신갈IC", "수원신갈\nIC"},
        {u"천안삼거리휴게소입구", "천안삼거\n리휴게..."},  // ten characters
        {u"동 서울 요금소", "동 서울\n요금소"},                // spaces dropped from the second line
    };
    for (const auto& c : cases) {
        char16_t out[64];
        HighwayList::PageName(Item(c.name, 1, 0, 0), out, std::size(out));
        EXPECT_EQ(Utf16ToUtf8(out), c.text) << Utf16ToUtf8(c.name);
    }
    // In the page: 수원신갈IC (slot 4) has two lines, its distance sits 12 px below the row of
    // object 91; 판교IC (slot 1) stays on the row of object 90.
    Reach(1, 9, 0);
    pane.DrawHighwayPage();
    pane.DrawPassingTimes();
    EXPECT_EQ(Text(52 + 4 * 4), "수원신갈\nIC");
    RECT row{}, d4{}, d1{};
    g_MugStage.GetObjectRect(kScene, 2, 91, &row);
    g_MugStage.GetObjectRect(kScene, 2, 53 + 4 * 4, &d4);
    EXPECT_EQ(d4.top, row.top + 12);
    g_MugStage.GetObjectRect(kScene, 2, 90, &row);
    g_MugStage.GetObjectRect(kScene, 2, 53 + 4 * 1, &d1);
    EXPECT_EQ(d1.top, row.top);
}

TEST_F(LargeListTest, PagingBackDrawsThePassedEntriesFromTheBottom)
{
    ASSERT_TRUE(ok);
    Reach(1, 8, 30);
    Reach(2, 8, 31);
    Reach(4, 8, 40);   // entries 0-3 passed, the page window 3-10
    int first = 0, last = 0;
    pane.m_hw.Page(&first, &last);
    ASSERT_EQ(first, 3);
    pane.DrawHighwayPage();
    EXPECT_TRUE(Enabled(49));
    ASSERT_TRUE(pane.m_hw.PageUp());
    pane.m_hw.Page(&first, &last);
    ASSERT_EQ(first, 0);
    ASSERT_EQ(last, 2);
    pane.DrawHighwayPage();
    pane.DrawPassingTimes();
    // Entries 0, 1, 2 in slots 5, 6, 7; the slots above hidden.
    for (int s = 0; s < 5; ++s)
        EXPECT_FALSE(Shown(52 + 4 * s)) << s;
    EXPECT_EQ(Text(52 + 4 * 5), "서울");
    EXPECT_EQ(Text(52 + 4 * 7), "서울요금\n소");
    EXPECT_EQ(Text(53 + 4 * 5), "08:30");
    EXPECT_EQ(Text(53 + 4 * 6), "08:31");
    // Back to the current item is offered: the cursor is not on this page.
    EXPECT_TRUE(Enabled(50));
}

TEST_F(LargeListTest, PassedMarkerBlinksAndAPageAtTheCursorShowsTheOtherOne)
{
    ASSERT_TRUE(ok);
    // One passed entry on the page: marker 84 blinks 2, 3, 2 along the row of that entry.
    Reach(1, 9, 0);
    pane.m_RGBlock[2392] = 50;  // half way to the next entry
    pane.DrawHighwayPage();
    EXPECT_TRUE(Shown(84));
    EXPECT_FALSE(Shown(85));
    EXPECT_EQ(FrameOf(84), 2);
    pane.DrawPassingTimes();
    EXPECT_EQ(FrameOf(84), 3);
    pane.DrawPassingTimes();
    EXPECT_EQ(FrameOf(84), 2);
    RECT track{}, marker{};
    g_MugStage.GetObjectRect(kScene, 2, 54, &track);
    g_MugStage.GetObjectRect(kScene, 2, 84, &marker);
    EXPECT_EQ((marker.left + marker.right) / 2, track.right - (track.right - track.left) / 2);

    // The page that starts at the cursor: marker 85.
    Reach(3, 9, 10);
    pane.m_hw.SetPageForItem(3);
    pane.DrawHighwayPage();
    EXPECT_TRUE(Shown(85));
    EXPECT_FALSE(Shown(84));
    pane.DrawPassingTimes();
    EXPECT_EQ(FrameOf(85), 3);

    // No passed entry and not at the cursor: no marker.
    pane.m_hw.SetPageForItem(9);
    pane.DrawHighwayPage();
    EXPECT_FALSE(Shown(84));
    EXPECT_FALSE(Shown(85));
}

TEST_F(LargeListTest, WithoutTrafficTheSectionsStayUncoloured)
{
    ASSERT_TRUE(ok);
    speedsAllowed = false;
    fakes.rg.ClearCalls();
    Reach(0, 9, 0);
    pane.DrawHighwayPage();
    EXPECT_TRUE(fakes.rg.CallsOf("GetTbtItem").empty());
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ(FrameOf(47 - s), 0) << s;
}

TEST_F(LargeListTest, DistancesFromTheEntryBeforeWithTheRelativeSetting)
{
    ASSERT_TRUE(ok);
    g_Profile.VoiceBlock(0)[VOICE_DISTANCE_SHOWN] = 1;
    Reach(2, 9, 0);
    pane.DrawHighwayPage();
    pane.DrawPassingTimes();
    // Slot 2 is the entry at the cursor: its own distance; slot 3 the distance from slot 2.
    EXPECT_EQ(Text(53 + 4 * 2), "6.0km");
    EXPECT_EQ(Text(53 + 4 * 3), "6.0km");    // 12.0 - 6.0
    EXPECT_EQ(Text(53 + 4 * 5), "8.0km");    // 26.0 - 18.0
    // The final item after the page: from the page's last entry (52 km) to 145 km.
    EXPECT_EQ(Text(89), "93.0km");
}

TEST_F(LargeListTest, OpenListRowsAndTheFinalItemAsAFifthRow)
{
    ASSERT_TRUE(ok);
    Reach(1, 9, 0);
    pane.OpenHighwayPanel(1);
    pane.DrawHighwayPage();   // open: only the rows
    // Four rows from the cursor on (entries 1-4) with their names, then the final item.
    EXPECT_EQ(pane.m_nOpenRowCount, 5);
    EXPECT_EQ(pane.m_nOpenRow4Index, 4);
    for (int n = 0; n < 4; ++n) {
        EXPECT_TRUE(Shown(3 * n + 9)) << n;
        EXPECT_TRUE(Shown(24 + n)) << n;
        EXPECT_EQ(FrameOf(2 + n), 3) << n;
    }
    EXPECT_EQ(Text(24), "판교IC");
    EXPECT_EQ(Text(9), "3.0km");
    EXPECT_EQ(Text(20), "145km");
    EXPECT_EQ(Text(28), "청주IC");
    EXPECT_TRUE(Shown(19) && Shown(20) && Shown(28));

    // Near the end: two rows, the second of them the final item; the rest hidden.
    Reach(10, 9, 30);
    pane.m_hw.SetPageForItem(10);
    pane.DrawOpenListRows();
    EXPECT_EQ(pane.m_nOpenRowCount, 2);
    EXPECT_FALSE(Shown(13));
    EXPECT_FALSE(Shown(26));
    EXPECT_FALSE(Shown(20));
    EXPECT_EQ(FrameOf(4), 0);
    EXPECT_EQ(FrameOf(5), 0);
}

TEST_F(LargeListTest, ClosingTheListHidesItsNamesAndDrawsThePageOfTheCursor)
{
    ASSERT_TRUE(ok);
    Reach(4, 9, 0);
    pane.OpenHighwayPanel(1);
    pane.DrawPassingTimes();
    pane.m_hw.SetPageForItem(9);
    pane.OpenHighwayPanel(0);
    pane.DrawPassingTimes();
    for (int o = 24; o <= 28; ++o)
        EXPECT_FALSE(Shown(o)) << o;
    int first = 0, last = 0;
    pane.m_hw.Page(&first, &last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(Text(52 + 4 * 1), "수원신갈\nIC");
}

TEST_F(LargeListTest, TheDistanceUnderTheRowsComesFromThePanesOwnCopy)
{
    ASSERT_TRUE(ok);
    Reach(1, 9, 0);
    const DWORD metres[] = {12345, 150000};
    const char* texts[] = {"12.3km", "150km"};
    for (int k = 0; k < 2; ++k) {
        std::memcpy(pane.m_RGBlock + 20, &metres[k], 4);
        pane.DrawPassingTimes();
        EXPECT_EQ(Text(20), texts[k]);
    }
}

// Panel states of the junction pictures: which frame objects of group 1 are up.
TEST_F(LargeListTest, PanelStatesOfThePictures)
{
    ASSERT_TRUE(ok);
    const struct {
        int state;
        bool frame;   // objects 0-2
        bool kind1;   // objects 6-8
    } cases[] = {{0, true, false}, {2, true, false}, {3, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        g_MugStage.SetGroupAllVisible(kScene, 1, TRUE);
        g_MugStage.SetGroupVisible(kScene, 1, FALSE);
        pane.SetPanelState(c.state);
        EXPECT_TRUE(g_MugStage.IsGroupVisible(kScene, 1));
        for (int o = 0; o <= 2; ++o)
            EXPECT_EQ(Shown(o, 1), c.frame) << o;
        for (int o = 6; o <= 8; ++o)
            EXPECT_EQ(Shown(o, 1), c.kind1) << o;
        if (c.state == 3) {
            EXPECT_FALSE(Shown(4, 1));
        }
        EXPECT_FALSE(Shown(9, 1));
        EXPECT_FALSE(Shown(79, 1));
    }
}

}  // namespace

} // namespace rg_pane_large_list_test
