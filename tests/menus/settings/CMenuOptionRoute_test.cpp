// The route options: the route-type combos and their "추천2" rule, the table by traffic mode, and
// what a press saves.
#include "fakes/FakeEngineSet.h"
#include "menus/settings/CMenuOptionRoute.h"
#include "menus/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class OptionRouteTest : public SettingsMenuTest {
protected:
    OptionRouteTest() { m_menu.SetOwner(m_owner.hwnd); }
    // The codes combo c offers, in table order.
    std::vector<int> Offered(int combo)
    {
        int entries[CMenuOptionRoute::kMaxTypes];
        std::vector<int> codes;
        const int n = m_menu.ComboEntries(combo, entries);
        for (int i = 0; i < n; ++i)
            codes.push_back(m_menu.m_aTypes[entries[i]].code);
        return codes;
    }
    void Choose(BYTE c1, BYTE c2, BYTE c3)
    {
        m_menu.m_anChosen[0] = c1;
        m_menu.m_anChosen[1] = c2;
        m_menu.m_anChosen[2] = c3;
        m_menu.UpdateRouteTypeChoices();
    }
    CMenuOptionRoute m_menu;
};

TEST_F(OptionRouteTest, RecommendedTwoIsOfferedOnlyBehindRecommended)
{
    m_menu.BuildRouteTypes(2);
    ASSERT_EQ(m_menu.m_nTypes, 8);
    struct Case {
        const char* name;
        BYTE chosen[3];
        BYTE after[3];
        std::vector<int> combo[3];
    };
    const Case cases[] = {
        {"combo 1 on 추천", {1, 2, 0}, {1, 2, 0}, {{1, 3, 4, 5, 7}, {6, 2, 3, 4, 5, 7, 0}, {6, 3, 4, 5, 7, 0}}},
        {"추천2 in combo 2 is taken in combo 3", {1, 6, 0}, {1, 6, 0}, {{1, 2, 3, 4, 5, 7}, {6, 2, 3, 4, 5, 7, 0}, {2, 3, 4, 5, 7, 0}}},
        {"away from 추천 switches 추천2 to 없음", {2, 6, 3}, {2, 0, 3}, {{1, 2, 4, 5, 7}, {1, 4, 5, 7, 0}, {1, 3, 4, 5, 7, 0}}},
        {"combo 2 on 추천 offers it in combo 3", {2, 1, 0}, {2, 1, 0}, {{2, 3, 4, 5, 7}, {1, 6, 3, 4, 5, 7, 0}, {6, 3, 4, 5, 7, 0}}},
    };
    for (const Case& c : cases) {
        Choose(c.chosen[0], c.chosen[1], c.chosen[2]);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(m_menu.m_anChosen[k], c.after[k]) << c.name << " combo " << k + 1;
            EXPECT_EQ(Offered(k), c.combo[k]) << c.name << " combo " << k + 1;
        }
    }
}

TEST_F(OptionRouteTest, WithoutTrafficTheTableHasSevenEntries)
{
    m_menu.BuildRouteTypes(kTrafficModeNone);
    ASSERT_EQ(m_menu.m_nTypes, 7);
    EXPECT_EQ(m_menu.m_aTypes[6].code, 0);
    EXPECT_EQ(std::u16string(m_menu.m_aTypes[6].name), u"없음");
}

TEST_F(OptionRouteTest, PressesOtherThanTabsAndPagesSaveAndOnlyTrafficResearchPosts)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        const char* name;
        std::vector<std::array<int, 3>> choices; // object, group, param before the press
        int pressObject;
        int pressGroup;
        bool saved;
        std::vector<std::pair<int, LPARAM>> posted;
    };
    const Case cases[] = {
        {"traffic re-search by the title bar", {{20, 1, 2}}, 0, 0, true, {{113, 0}, {103, 0}}},
        {"the tab list does not save", {{20, 1, 2}}, 1, 1, false, {}},
        {"a page turn does not save", {{20, 1, 2}}, 2, 10001, false, {}},
        {"another radio choice saves both", {{20, 1, 2}}, 20, 0, true, {{113, 0}}},
        {"confirmation time alone posts nothing", {{20, 0, 3}}, 0, 1, true, {{105, 0}}},
        {"a route type forces the save", {{10010, 10000, 0}, {10010, 4, 0}, {10010, 0, 0}}, 0, 0, true, {{103, 0}}},
    };
    for (const Case& c : cases) {
        ProfileDefaults(g_Profile);
        std::filesystem::remove(UserData("Pelu_config2.bin"));
        m_menu.Enter(0);
        for (const auto& ch : c.choices)
            m_menu.WidgetEvent(ch[1], ch[2], ch[0]);
        std::filesystem::remove(UserData("Pelu_config2.bin"));
        Commands();
        m_menu.WidgetEvent(c.pressGroup, 0, c.pressObject);
        EXPECT_EQ(!SavedFile().empty(), c.saved) << c.name;
        EXPECT_EQ(Commands(), c.posted) << c.name;
        m_menu.Leave();
    }
    EXPECT_EQ(g_Profile.Byte(PS_ROUTEOPT, 2), 6) << "combo 2's first row behind 추천 is 추천2";
}

TEST_F(OptionRouteTest, ResultConfirmationOffIsStoredAsOneAndContinuousAsZero)
{
    ASSERT_TRUE(m_stageOk);
    for (const auto& [sel, value] : {std::pair{0, 1}, {3, 0}, {1, 30}}) {
        m_menu.Enter(0);
        m_menu.WidgetEvent(0, sel, 20);
        m_menu.WidgetEvent(0, 0, 0);
        EXPECT_EQ(g_Profile.Byte(PS_ROUTEOPT, 4), value) << sel;
        m_menu.Leave();
    }
}

} // namespace

namespace {

TEST_F(OptionRouteTest, TheFirstPageLeavesOutTheTrafficRowsByVariant)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        int mode;
        std::vector<int> shown;
        std::vector<int> hidden;
    };
    const Case cases[] = {
        {99, {3, 4, 8}, {5, 6, 7}},
        {1, {3, 6}, {5, 7}},
        {2, {3, 5, 6}, {7}}, // neither traffic messages nor news in the fixture
    };
    for (const Case& c : cases) {
        m_frame.m_nTrafficMode = c.mode;
        m_menu.Enter(0);
        for (int g : c.shown)
            EXPECT_EQ(g_MugStage.IsGroupVisible(u"MENU_OPTION_ROUTE", g), 1) << c.mode << " " << g;
        for (int g : c.hidden)
            EXPECT_EQ(g_MugStage.IsGroupVisible(u"MENU_OPTION_ROUTE", g), 0) << c.mode << " " << g;
        m_menu.Leave();
    }
}

} // namespace

namespace {

TEST_F(OptionRouteTest, CombosOpenOneAtATimeAndARowTakesItsEntry)
{
    ASSERT_TRUE(m_stageOk);
    const char16_t* scene = u"MENU_OPTION_ROUTE";
    auto text = [&](int group, int object) {
        char16_t t[40] = {};
        g_MugStage.GetObjectText(scene, group, object, t, 40);
        return std::u16string(t);
    };
    g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_TYPE1) = 1; // 추천
    g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_TYPE1 + 1) = 2;
    g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_TYPE1 + 2) = 0;
    m_menu.Enter(0);
    ASSERT_EQ(m_menu.m_Combos[1].Count(), static_cast<int>(Offered(1).size()));
    EXPECT_EQ(text(10, 4), m_menu.m_Combos[1].Text(m_menu.m_Combos[1].Selected())) << "the box shows combo 2's type";

    m_menu.WidgetEvent(10000, 0, 10008);
    m_menu.WidgetEvent(10000, 0, 10010);
    EXPECT_FALSE(m_menu.m_Combos[0].IsOpen());
    ASSERT_TRUE(m_menu.m_Combos[1].IsOpen());
    EXPECT_EQ(g_MugStage.IsObjectVisible(scene, 10, 0), 1);
    EXPECT_EQ(text(10, 0), u"추천2") << "behind 추천, combo 2 offers 추천2 first";

    m_menu.WidgetEvent(0, 0, 10010);
    EXPECT_FALSE(m_menu.m_Combos[1].IsOpen());
    EXPECT_EQ(m_menu.m_anChosen[1], 6);
    EXPECT_EQ(text(10, 4), u"추천2");
    EXPECT_EQ(g_MugStage.IsObjectVisible(scene, 10, 0), 0);

    // Combo 1 away from 추천: combo 2 falls back to 없음 and shows it.
    m_menu.WidgetEvent(10000, 0, 10008);
    int entries[CMenuOptionRoute::kMaxTypes];
    const int n = m_menu.ComboEntries(0, entries);
    int row = -1;
    for (int i = 0; i < n; ++i)
        if (m_menu.m_aTypes[entries[i]].code == 3)
            row = i;
    ASSERT_GE(row, 0);
    if (row >= 4) {
        m_menu.WidgetEvent(5, 0, 10008);
        row -= 4;
    }
    m_menu.WidgetEvent(row, 0, 10008);
    EXPECT_EQ(m_menu.m_anChosen[0], 3);
    EXPECT_EQ(m_menu.m_anChosen[1], 0);
    EXPECT_EQ(text(10, 4), u"없음");
    m_menu.Leave();
}

TEST_F(OptionRouteTest, AComboPageButtonWithNoPageThatWayClicksOnceMore)
{
    ASSERT_TRUE(m_stageOk);
    FakeEngineSet fakes(g_Modules);
    g_Modules.LoadModules(MODULE_VOICE);
    g_Profile.Byte(PS_FUNCTION, 3) = 1; // the button sound on
    g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_TYPE1) = 1;
    g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_TYPE1 + 1) = 2;
    g_Profile.Byte(PS_ROUTEOPT, ROUTEOPT_TYPE1 + 2) = 0;
    m_menu.Enter(0);
    ASSERT_GT(m_menu.m_Combos[1].Count(), 4) << "two pages";
    m_menu.WidgetEvent(10000, 0, 10010); // opens on its first page
    auto clicks = [&](int group) {
        const std::size_t before = fakes.voice.CallsOf("PlayEffect").size();
        m_menu.WidgetEvent(group, 0, 10010);
        return fakes.voice.CallsOf("PlayEffect").size() - before;
    };
    // (page button, clicks): the press's click, and one more where no page lies that way.
    for (const auto& [group, expected] : {std::pair{4, 2u}, {5, 1u}, {5, 2u}, {4, 1u}})
        EXPECT_EQ(clicks(group), expected) << group;
    m_menu.Leave();
    g_Modules.UnloadModules(MODULE_VOICE);
}

} // namespace

namespace {

TEST_F(OptionRouteTest, TrafficModeOneLiftsTheTrafficWeightRowOnce)
{
    ASSERT_TRUE(m_stageOk);
    auto top = [] {
        RECT rc{};
        g_MugStage.GetObjectRect(u"MENU_OPTION_ROUTE", 6, 3, &rc);
        return static_cast<int>(rc.top);
    };
    m_frame.m_nTrafficMode = 2;
    m_menu.Enter(0);
    const int home = top();
    m_menu.Leave();
    ASSERT_GT(home, 71);
    const int modes[] = {1, 1, 2, 1, 99};
    const int lifted[] = {71, 71, 0, 71, 0};
    for (int i = 0; i < 5; ++i) {
        m_frame.m_nTrafficMode = modes[i];
        m_menu.Enter(0);
        EXPECT_EQ(home - top(), lifted[i]) << "entry " << i << " mode " << modes[i];
        m_menu.Leave();
    }
}

} // namespace

namespace {

TEST_F(OptionRouteTest, LevelRowButtonsOfTheSceneLowerAndRaise)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    auto press = [&](int group, int object) {
        MugObject* o = g_MugStage.GetObject(u"MENU_OPTION_ROUTE", group, object);
        ASSERT_NE(o, nullptr) << group << "/" << object;
        m_menu.WidgetEvent(o->GetUserValue(1), o->GetUserValue(2), o->GetUserValue(0));
    };
    press(6, 3); // the traffic weight at its first level
    EXPECT_EQ(m_menu.CurrentIndex(2), 0);
    press(6, 10); // lower: stays
    EXPECT_EQ(m_menu.CurrentIndex(2), 0);
    press(6, 11);
    EXPECT_EQ(m_menu.CurrentIndex(2), 1);
    press(24, 8); // a preference row at its last level, then raised: stays
    press(24, 10);
    EXPECT_EQ(m_menu.CurrentIndex(12), 6);
    press(24, 9);
    EXPECT_EQ(m_menu.CurrentIndex(12), 5);
    m_menu.Leave();
}

// A level press on the second page of "My경로" redraws its row only: the page stays, the pressed
// row stays shown with its new level's button off, and the route types kept at entry are kept.
TEST_F(OptionRouteTest, ALevelPressKeepsThePageAndTheRouteTypesAtEntry)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    m_menu.GoPage(2, 2);
    ASSERT_EQ(m_menu.m_nPage, 2);
    int group = -1;
    for (int g : {29, 30, 31, 32})
        if (g_MugStage.IsGroupVisible(u"MENU_OPTION_ROUTE", g))
            group = g;
    ASSERT_NE(group, -1) << "no preference row on the second page";
    m_menu.m_anAtEntry[0] = 77; // as if the entry had another route type than the one chosen
    MugObject* button = g_MugStage.GetObject(u"MENU_OPTION_ROUTE", group, 4);
    ASSERT_NE(button, nullptr);
    m_menu.WidgetEvent(button->GetUserValue(1), button->GetUserValue(2), button->GetUserValue(0));
    EXPECT_EQ(m_menu.m_nPage, 2);
    EXPECT_EQ(m_menu.m_nTab, 2);
    EXPECT_TRUE(g_MugStage.IsGroupVisible(u"MENU_OPTION_ROUTE", group));
    EXPECT_FALSE(button->IsEnabled()) << "the chosen level's button is off";
    EXPECT_TRUE(g_MugStage.GetObject(u"MENU_OPTION_ROUTE", group, 5)->IsEnabled());
    EXPECT_EQ(m_menu.m_anAtEntry[0], 77);
    m_menu.Leave();
}

} // namespace
