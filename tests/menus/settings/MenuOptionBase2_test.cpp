// The option-menu base: items bound to settings bytes, choices kept apart from the settings image
// until the title bar applies them (bytes written and commands posted in item order, one section
// saved), and the binding of radio groups and toggles to a scene's groups in order.
#include "menus/settings/MenuOptionBase2.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"

#include <gtest/gtest.h>

namespace {

class TestOptionMenu : public MenuOptionBase2 {
public:
    TestOptionMenu() { m_nMenuId = 38; }
};

// Bytes of a scratch block stand in for settings bytes.
class OptionBaseTest : public SettingsMenuTest {
protected:
    OptionBaseTest() { m_menu.SetOwner(m_owner.hwnd); }
    // Item 0: byte 0, choices 0/1/2, command 111/5. Item 1: byte 1, choices 10/20, command 0.
    // Item 2: dual over bytes 2 and 3, choices 0/1, command 110/7.
    void Build(BYTE* screen)
    {
        int i = m_menu.AddOptionItem(9, u"a", CMD_OPTION_DISPLAY_CHANGED, 5, screen + 0);
        for (DWORD v : {0u, 1u, 2u})
            m_menu.AddOptionValue(i, v, u"v");
        i = m_menu.AddOptionItem(9, u"b", 0, 0, screen + 1);
        for (DWORD v : {10u, 20u})
            m_menu.AddOptionValue(i, v, u"v");
        i = m_menu.AddDualOptionItem(4, u"c", CMD_OPTION_GUIDE_CHANGED, 7, screen + 2, screen + 3);
        for (DWORD v : {0u, 1u})
            m_menu.AddOptionValue(i, v, u"v");
    }
    TestOptionMenu m_menu;
};

TEST_F(OptionBaseTest, ApplyWritesChangedBytesPostsInItemOrderAndSavesTheSection)
{
    struct Choice {
        int set;
        int item;
        int sel;
    };
    struct Case {
        const char* name;
        std::vector<BYTE> stored; // bytes 0..3 (Screen bytes 100..103)
        std::vector<Choice> choices;
        BOOL force;
        std::vector<BYTE> bytes;
        std::vector<std::pair<int, LPARAM>> posted;
        int result;
    };
    const Case cases[] = {
        {"nothing chosen", {1, 10, 0, 0}, {}, FALSE, {1, 10, 0, 0}, {}, 0},
        {"forced without change saves", {1, 10, 0, 0}, {}, TRUE, {1, 10, 0, 0}, {}, 1},
        {"a single item", {1, 10, 0, 0}, {{0, 0, 2}}, FALSE, {2, 10, 0, 0}, {{111, 5}}, 1},
        {"command 0 saves without posting", {1, 10, 0, 0}, {{0, 1, 1}}, FALSE, {1, 20, 0, 0}, {}, 1},
        {"item order, not choice order", {1, 10, 0, 0}, {{0, 2, 1}, {0, 0, 0}}, FALSE, {0, 10, 1, 0},
         {{111, 5}, {110, 7}}, 1},
        {"a dual item changed in both sets posts twice", {1, 10, 0, 0}, {{0, 2, 1}, {1, 2, 1}}, FALSE, {1, 10, 1, 1},
         {{110, 7}, {110, 7}}, 1},
        {"chosen back to the stored value", {1, 10, 0, 0}, {{0, 0, 2}, {0, 0, 1}}, FALSE, {1, 10, 0, 0}, {}, 0},
        {"an unmatched byte left alone", {7, 10, 0, 0}, {}, FALSE, {7, 10, 0, 0}, {}, 0},
        {"an unmatched byte the user chose", {7, 10, 0, 0}, {{0, 0, 0}}, FALSE, {0, 10, 0, 0}, {{111, 5}}, 1},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(UserData("Pelu_config2.bin"));
        BYTE* screen = g_Profile.Section(PS_SCREEN) + 100;
        for (std::size_t i = 0; i < c.stored.size(); ++i)
            screen[i] = c.stored[i];
        m_menu.Enter(0);
        Build(screen);
        for (const Choice& ch : c.choices) {
            m_menu.m_nSet = static_cast<BYTE>(ch.set);
            m_menu.OnOptionSelect(0, ch.item, ch.sel);
        }
        Commands();
        EXPECT_EQ(m_menu.IsOptionChanged(), c.bytes != c.stored ? 1 : 0) << c.name;
        EXPECT_EQ(m_menu.ApplyOptions(PROFILE_SAVE_SCREEN, c.force), c.result) << c.name;
        EXPECT_EQ(std::vector<BYTE>(screen, screen + 4), c.bytes) << c.name;
        EXPECT_EQ(Commands(), c.posted) << c.name;
        const auto file = SavedFile();
        EXPECT_EQ(!file.empty(), c.result == 1) << c.name;
        if (!file.empty()) {
            EXPECT_EQ(std::vector<BYTE>(file.begin() + 136, file.begin() + 140), c.bytes) << c.name;
        }
        EXPECT_EQ(m_menu.IsOptionChanged(), 0) << c.name << ": a second apply finds nothing";
        m_menu.Leave();
    }
}

TEST_F(OptionBaseTest, OnlyTheScreenSectionIsSaved)
{
    // The file holds the defaults; the image's Guide byte changes but only Screen is written.
    ASSERT_EQ(ProfileSave(g_Profile, PROFILE_SAVE_ALL), 1);
    BYTE* screen = g_Profile.Section(PS_SCREEN) + 100;
    m_menu.Enter(0);
    Build(screen);
    m_menu.OnOptionSelect(0, 0, 2);
    g_Profile.Byte(PS_GUIDE, 0) ^= 0xFF;
    ASSERT_EQ(m_menu.ApplyOptions(PROFILE_SAVE_SCREEN, FALSE), 1);
    const auto file = SavedFile();
    ASSERT_EQ(file.size(), kProfileFileSize);
    EXPECT_EQ(file[136], 2);
    EXPECT_NE(file[164], g_Profile.Byte(PS_GUIDE, 0));
}

TEST_F(OptionBaseTest, FailedSaveIsReportedAndKeepsTheNewValues)
{
    BYTE* screen = g_Profile.Section(PS_SCREEN) + 100;
    m_menu.Enter(0);
    Build(screen);
    m_menu.OnOptionSelect(0, 0, 2);
    std::filesystem::remove_all(UserData());
    std::ofstream(UserData().parent_path() / "UserData") << "a file where the folder was";
    EXPECT_EQ(m_menu.ApplyOptions(PROFILE_SAVE_SCREEN, FALSE), -1);
    EXPECT_EQ(screen[0], 2);
    std::filesystem::remove(UserData().parent_path() / "UserData");
}

TEST_F(OptionBaseTest, ItemsAndChoicesAreBounded)
{
    BYTE b[2] = {};
    m_menu.Enter(0);
    for (int i = 0; i < MenuOptionBase2::kMaxItems; ++i)
        ASSERT_EQ(m_menu.AddOptionItem(0, u"x", 0, 0, b), i);
    EXPECT_EQ(m_menu.AddOptionItem(0, u"x", 0, 0, b), -1);
    m_menu.AddOptionValue(-1, 1, u"to item -1"); // refused, as the value a caller adds after -1
    m_menu.AddOptionValue(82, 1, u"beyond");
    b[0] = 7;
    for (DWORD v = 0; v < 8; ++v)
        m_menu.AddOptionValue(0, v, u"a label much longer than sixteen units");
    const OptionItem* item = m_menu.Item(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->nChoices, 7u) << "the eighth choice is refused";
    EXPECT_EQ(item->anCurrent[0], 0) << "7 was refused, the first choice shows";
    EXPECT_EQ(u16len(item->aszChoice[6]), 15u) << "labels are cut to their slot";
    m_menu.Leave();
    EXPECT_EQ(m_menu.m_nCount, 0);
}

TEST_F(OptionBaseTest, SelectStoresByTheShownSetAndItemFifteenInBoth)
{
    BYTE b[40] = {};
    m_menu.Enter(0);
    for (int i = 0; i < 16; ++i) {
        const int item = m_menu.AddDualOptionItem(9, u"d", 0, 0, b + 2 * i, b + 2 * i + 1);
        for (DWORD v : {0u, 1u, 2u})
            m_menu.AddOptionValue(item, v, u"v");
    }
    struct Case {
        int set, type, order, sel;
        int result;
        BYTE current0, current1;
    };
    const Case cases[] = {
        {1, 0, 3, 2, 1, 0, 2},     // the shown set only
        {0, 0, 3, 1, 1, 1, 0},
        {0, 0, 15, 2, 1, 2, 2},    // item 15: both sets
        {1, 0, 15, 1, 1, 1, 1},
        {0, 2, 3, 1, 0, 0, 0},     // type 2 stores nothing
        {0, 0, 3, 3, 0, 0, 0},     // a choice the item does not have
        {0, 0, 16, 0, 0, 0, 0},    // an item that does not exist
        {0, 0, -1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        m_menu.m_nSet = static_cast<BYTE>(c.set);
        const int probe = c.order >= 0 && c.order < 16 ? c.order : 3;
        m_menu.m_apItems[probe]->anCurrent[0] = m_menu.m_apItems[probe]->anCurrent[1] = 0;
        EXPECT_EQ(m_menu.OnOptionSelect(c.type, c.order, c.sel), c.result) << c.order << "/" << c.sel;
        EXPECT_EQ(m_menu.m_apItems[probe]->anCurrent[0], c.current0) << c.order << "/" << c.sel;
        EXPECT_EQ(m_menu.m_apItems[probe]->anCurrent[1], c.current1) << c.order << "/" << c.sel;
    }
    m_menu.Leave();
}

// A scene of radio groups (kind 9) and toggle groups (kind 4) between plain groups: each radio item
// takes the next radio group, each toggle item the next toggle object (the last objects of the
// toggle groups, in group then object order).
TEST_F(OptionBaseTest, RadioAndToggleItemsBindToTheScenesGroupsInOrder)
{
    g_MugStage.ReleaseAll();
    auto plain = [](BYTE n) {
        MugObjectDesc text = MugImage(u"t", 0, 0, 0, 10, 10);
        text.behavior = 5;
        return std::vector<MugObjectDesc>{text};
    };
    auto choices = [&](BYTE n, int count) {
        std::vector<MugObjectDesc> objects = plain(n);
        for (int i = 0; i < count; ++i)
            objects.push_back(MugImage(u"c", static_cast<BYTE>(1 + i), 0, 0, 10, 10));
        return objects;
    };
    MugFileDesc desc;
    MugSceneDesc scene{u"MENU_OPTION_DISPLAY", 0, {}};
    scene.groups.push_back(MugGroupOf(u"g0", 0, plain(0)));
    scene.groups.push_back(MugGroupOf(u"r1", 1, choices(1, 2), 9));
    scene.groups.push_back(MugGroupOf(u"t2", 2, choices(2, 2), 4));
    scene.groups.push_back(MugGroupOf(u"p3", 3, plain(3)));
    scene.groups.push_back(MugGroupOf(u"r4", 4, choices(4, 3), 9));
    scene.groups.push_back(MugGroupOf(u"t5", 5, choices(5, 1), 4));
    desc.scenes.push_back(scene);
    MugTestFile file;
    ASSERT_EQ(g_MugStage.LoadMug(file.Open(desc)), 1);
    ASSERT_EQ(g_MugStage.ShowScene(u"MENU_OPTION_DISPLAY"), 1);

    TestOptionMenu menu;
    u16cpy(menu.m_szScene, 32, u"MENU_OPTION_DISPLAY");
    BYTE b[8] = {1, 1, 0, 2, 0, 1, 0, 0};
    // Items: radio(b0: 0/1), toggle(b1), level row (no widget), radio(b3: 0/1/2), toggle(b4), toggle(b5).
    const BYTE widgets[6] = {9, 4, 5, 9, 4, 4};
    for (int i = 0; i < 6; ++i) {
        const int item = menu.AddOptionItem(widgets[i], u"x", 0, 0, b + i);
        for (DWORD v : {0u, 1u, 2u})
            menu.AddOptionValue(item, v, u"v");
    }
    menu.BindItems();
    auto selected = [](int g, int o) {
        MugObject* obj = g_MugStage.GetObject(u"MENU_OPTION_DISPLAY", g, o);
        return obj && (obj->GetFlags() & MUG_FLAG_SELECTED) != 0;
    };
    auto values = [](int g, int o) {
        return std::vector<int>{g_MugStage.GetObjectValue(u"MENU_OPTION_DISPLAY", g, o, 0),
                                g_MugStage.GetObjectValue(u"MENU_OPTION_DISPLAY", g, o, 1),
                                g_MugStage.GetObjectValue(u"MENU_OPTION_DISPLAY", g, o, 2)};
    };
    // Radio item 0 on group 1 (choice 1), radio item 3 on group 4 (choice 2).
    EXPECT_TRUE(selected(1, 2));
    EXPECT_FALSE(selected(1, 1));
    EXPECT_TRUE(selected(4, 3));
    EXPECT_EQ(values(1, 1), (std::vector<int>{20, 0, 0}));
    EXPECT_EQ(values(4, 2), (std::vector<int>{20, 3, 1}));
    // Toggle items 1, 4, 5 on group 2's objects 1 and 2 and group 5's object 1.
    EXPECT_EQ(g_MugStage.GetObjectCheck(u"MENU_OPTION_DISPLAY", 2, 1), 1);
    EXPECT_EQ(g_MugStage.GetObjectCheck(u"MENU_OPTION_DISPLAY", 2, 2), 0);
    EXPECT_EQ(g_MugStage.GetObjectCheck(u"MENU_OPTION_DISPLAY", 5, 1), 1);
    EXPECT_EQ(values(2, 1), (std::vector<int>{21, 1, 1}));
    EXPECT_EQ(values(2, 2), (std::vector<int>{21, 4, 0}));
    EXPECT_EQ(values(5, 1), (std::vector<int>{21, 5, 1}));
    g_MugStage.ReleaseAll();
}

} // namespace
