// The display options over the real scene: a settings fixture, entry, choices as the scene reports
// them, the title bar, then the Screen bytes, the commands in order and the saved file.
#include "menus/settings/CMenuOptionDisplay.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/MugGroup.h"

#include <gtest/gtest.h>

namespace {

class OptionDisplayTest : public SettingsMenuTest {
protected:
    OptionDisplayTest() { m_menu.SetOwner(m_owner.hwnd); }
    CMenuOptionDisplay m_menu;
};

TEST_F(OptionDisplayTest, ChoicesAreSavedByTheTitleBarWithTheirCommandsInItemOrder)
{
    ASSERT_TRUE(m_stageOk);
    struct Event {
        int object, group, param;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<DWORD, BYTE>> stored; // Screen offset, value
        std::vector<Event> events;                  // before the title bar
        int titleGroup;
        std::vector<std::pair<DWORD, BYTE>> expected;
        std::vector<std::pair<int, LPARAM>> posted;
        bool saved;
    };
    const Case cases[] = {
        {"north-up from 3D turns the buildings off", {{44, 1}, {46, 1}}, {{20, 13, 0}}, 1, {{44, 2}, {46, 0}},
         {{111, 0}, {111, 9}, {105, 0}}, true},
        {"a toggle and a radio item", {{55, 0}, {41, 0}}, {{20, 22, 2}, {21, 3, 1}}, 0, {{55, 1}, {41, 2}},
         {{111, 17}, {111, 1}, {103, 0}}, true},
        {"an item without a command", {{60, 0}}, {{20, 1, 1}}, 0, {{60, 1}}, {{103, 0}}, true},
        {"car icons keep their values", {{59, 0}}, {{20, 7, 3}}, 0, {{59, 120}}, {{111, 8}, {103, 0}}, true},
        {"a bird-view mode is not lost by a visit", {{44, 3}}, {}, 0, {{44, 3}}, {{103, 0}}, false},
        {"nothing changed", {}, {{1, 1, 0}}, 0, {}, {{103, 0}}, false},
    };
    for (const Case& c : cases) {
        ProfileDefaults(g_Profile);
        std::filesystem::remove(UserData("Pelu_config2.bin"));
        for (const auto& [offset, value] : c.stored)
            g_Profile.Byte(PS_SCREEN, offset) = value;
        m_menu.Enter(0);
        for (const Event& e : c.events)
            m_menu.WidgetEvent(e.group, e.param, e.object);
        Commands();
        m_menu.WidgetEvent(c.titleGroup, 0, 0);
        for (const auto& [offset, value] : c.expected)
            EXPECT_EQ(g_Profile.Byte(PS_SCREEN, offset), value) << c.name << " byte " << offset;
        EXPECT_EQ(Commands(), c.posted) << c.name;
        const auto file = SavedFile();
        EXPECT_EQ(!file.empty(), c.saved) << c.name;
        for (const auto& [offset, value] : c.expected) {
            if (!file.empty()) {
                EXPECT_EQ(file[36 + offset], value) << c.name << " saved byte " << offset;
            }
        }
        m_menu.Leave();
    }
}

TEST_F(OptionDisplayTest, ViewModeEnablesTheAngleAndBuildingControls)
{
    ASSERT_TRUE(m_stageOk);
    auto enabled = [](int g, int o) {
        MugObject* obj = g_MugStage.GetObject(u"MENU_OPTION_DISPLAY", g, o);
        return obj && (obj->GetFlags() & MUG_FLAG_DISABLED) == 0;
    };
    g_Profile.Byte(PS_SCREEN, 44) = 2;
    g_Profile.Byte(PS_SCREEN, 57) = 2; // a racing map stored as 2 shows as 1
    m_menu.Enter(0);
    EXPECT_EQ(g_Profile.Byte(PS_SCREEN, 57), 1);
    EXPECT_FALSE(enabled(11, 1)) << "north-up: no view angle";
    EXPECT_FALSE(enabled(13, 8)) << "north-up: no 3D buildings";
    m_menu.WidgetEvent(13, 2, 20); // "3D"
    EXPECT_TRUE(enabled(11, 1));
    EXPECT_TRUE(enabled(13, 8));
    m_menu.WidgetEvent(13, 1, 20); // "헤딩업"
    EXPECT_FALSE(enabled(11, 1));
    EXPECT_TRUE(enabled(13, 8));
    EXPECT_EQ(m_menu.CurrentValue(CMenuOptionDisplay::kViewModeItem), 0u);
    m_menu.Leave();
}

TEST_F(OptionDisplayTest, PagesShowTheirGroupsAndHeaders)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    auto shown = [](int g) { return g_MugStage.IsGroupVisible(u"MENU_OPTION_DISPLAY", g) == 1; };
    EXPECT_TRUE(shown(3) && shown(7) && !shown(8) && !shown(11));
    m_menu.WidgetEvent(10001, 0, 2); // next page
    EXPECT_TRUE(shown(8) && !shown(3));
    EXPECT_EQ(shown(10), m_menu.m_nVariant == 2);
    m_menu.WidgetEvent(1, 0, 1); // tab "지도표시"
    EXPECT_TRUE(shown(11) && shown(14) && !shown(8));
    char16_t header[32] = {};
    g_MugStage.GetObjectText(u"MENU_OPTION_DISPLAY", 0, 3, header, 32);
    EXPECT_EQ(std::u16string(header), u"지도표시 (1/1)");
    m_menu.Leave();
}

} // namespace

namespace {

TEST_F(OptionDisplayTest, TheShownTabIsMarkedAndThePageButtonsOnlyLeadToPages)
{
    ASSERT_TRUE(m_stageOk);
    const char16_t* scene = u"MENU_OPTION_DISPLAY";
    auto marked = [&](int object) {
        MugObject* o = g_MugStage.GetObject(scene, 0, object);
        return o && (o->GetFlags() & MUG_FLAG_SELECTED) != 0;
    };
    auto enabled = [&](int object) {
        MugObject* o = g_MugStage.GetObject(scene, 2, object);
        return o && o->IsEnabled();
    };
    struct Step {
        int object, group; // the event
        int tab;
        bool previous, next;
    };
    const Step steps[] = {
        {1, 0, 0, false, true},      // entered: page 1 of 2
        {2, 10001, 0, true, false},  // page 2 of 2
        {2, 10001, 0, true, false},  // no page 3: unchanged
        {2, 10000, 0, false, true},  // back to page 1
        {2, 10002, 0, true, false},  // straight to page 2
        {1, 2, 2, false, false},     // a tab of one page
    };
    m_menu.Enter(0);
    // The tab list and the page scroller are the stage's lists of groups 1 and 2.
    EXPECT_EQ(g_MugStage.GetGroup(scene, 1)->m_pList, &m_menu.m_TabList);
    EXPECT_EQ(g_MugStage.GetGroup(scene, 2)->m_pList, &m_menu.m_PageScroller);
    EXPECT_EQ(m_menu.m_TabList.GetItemCount(), 3);
    for (const Step& s : steps) {
        m_menu.WidgetEvent(s.group, s.group == 10002 ? 2 : 0, s.object);
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ(marked(2 + t), t == s.tab) << "tab " << t << " after " << s.object << "/" << s.group;
        EXPECT_EQ(enabled(1), s.previous) << s.object << "/" << s.group;
        EXPECT_EQ(enabled(2), s.next) << s.object << "/" << s.group;
        EXPECT_EQ(m_menu.m_TabList.m_nCursor, s.tab);
        EXPECT_EQ(static_cast<int>(m_menu.m_PageScroller.GetTopIndex()) + 1, m_menu.m_nPage);
    }
    m_menu.Leave();
    EXPECT_EQ(g_MugStage.GetGroup(scene, 1)->m_pList, nullptr) << "left: the lists are closed";
    EXPECT_EQ(g_MugStage.GetGroup(scene, 2)->m_pList, nullptr);
}

} // namespace
