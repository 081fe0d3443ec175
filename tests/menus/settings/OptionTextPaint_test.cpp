// The texts the settings menus paint beyond the default painter: the option menus' plain groups
// and own text group, and the GPS status read-outs, as the drawing engine receives them.
#include "app/FrameFixture.h"
#include "mapscreen/OwnerDrawFixture.h"
#include "menus/settings/CMenuOptionGps.h"
#include "menus/settings/MenuOptionBase2.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace option_text_paint_test {

namespace {

// "MENU_TEST": group 0 the list group (kind 0), 1 a plain group (kind 0), 2 a radio group (kind 9),
// 3 the menu's own text group with a button object (not an image) and an image object.
// "MENU_OPTION_GPS": group 0 the read-outs, objects 0..12.
MugFileDesc Scenes()
{
    MugSceneDesc scene{u"MENU_TEST", 0, {}};
    const BYTE kinds[3] = {0, 0, 9};
    for (BYTE g = 0; g < 3; ++g)
        scene.groups.push_back(MugGroupOf(u"g", g, {MugImage(u"o", 0, 0, 0, 100, 30), MugImage(u"o", 1, 0, 0, 100, 30)},
                                          kinds[g]));
    scene.groups.push_back(
        MugGroupOf(u"g", 3, {MugButton(u"b", 0, 0, 0, 100, 30), MugImage(u"o", 1, 0, 0, 100, 30)}, 3));
    MugSceneDesc gps{u"MENU_OPTION_GPS", 0, {}};
    std::vector<MugObjectDesc> readouts;
    for (BYTE o = 0; o <= 12; ++o)
        readouts.push_back(MugImage(u"o", o, 0, 0, 100, 30));
    gps.groups.push_back(MugGroupOf(u"g", 0, readouts));
    MugFileDesc desc;
    desc.scenes.push_back(scene);
    desc.scenes.push_back(gps);
    return desc;
}

class TextMenu : public MenuOptionBase2 {
public:
    TextMenu() { u16cpy(m_szScene, 32, u"MENU_TEST"); }
    int OwnTextGroup() const override { return 3; }
    int OwnTextSize() const override { return 20; }
};

class OptionTextPaint : public ::testing::Test {
protected:
    OptionTextPaint()
    {
        m_ok = g_MugStage.LoadMug(m_file.Open(Scenes())) == 1 && g_MugStage.ShowScene(u"MENU_TEST") == 1;
        g_Modules.LoadModules(MODULE_MGDI);
        g_pFrame = &m_frame;
    }
    ~OptionTextPaint() override
    {
        g_pFrame = nullptr;
        g_Modules.UnloadModules(MODULE_ALL);
        g_MugStage.ReleaseAll();
    }
    MugTestFile m_file;
    FakeEngineSet m_engines{g_Modules};
    RecordingFrame m_frame{false};
    bool m_ok = false;
};

TEST_F(OptionTextPaint, PlainGroupsAndTheOwnTextGroupShowTheirTextsByState)
{
    ASSERT_TRUE(m_ok);
    TextMenu menu;
    struct Case {
        int group;
        int object;
        DWORD state;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {1, 0, 0, {"313131/313131/22/0/11/1 가@0,0,100,30"}},
        {1, 0, 1, {"0/0/22/0/11/1 가@0,0,100,30"}},
        {1, 0, 64, {"0/0/22/0/11/1 가@0,0,100,30"}},
        {1, 0, 16, {"DBDBDB/DBDBDB/22/0/11/1 가@0,0,100,30"}},
        // The frame (the list group of plain objects): the title and tab headers centred, inside a padding.
        {0, 0, 0, {"FFFFFF/FFFFFF/24/0/25/0 가@6,0,94,30"}},
        {0, 1, 1, {"3EC6AB/3EC6AB/24/0/25/0 가@6,0,94,30"}},
        {2, 1, 16, {"929292/929292/20/0/110/0 가@0,0,100,30"}}, // a radio group: the default look alone
        {3, 0, 0, {"313131/313131/22/0/10/0 가@15,0,100,30", "313131/313131/20/0/11/1 가@0,0,100,30"}},
        {3, 1, 0, {"313131/313131/22/0/10/0 가@15,0,100,30"}}, // an image of the own group: not again
    };
    for (const Case& c : cases) {
        m_engines.mgdi.ClearCalls();
        menu.DrawListItem(u"MENU_TEST", c.group, c.object, 0, 0, 100, 30, u"가", nullptr, 0, c.state, 0);
        EXPECT_EQ(DrawnTexts(m_engines.mgdi.calls()), c.drawn) << c.group << "/" << c.object << " state " << c.state;
    }
    m_engines.mgdi.ClearCalls();
    menu.DrawListItem(u"OTHER", 1, 0, 0, 0, 100, 30, u"가", nullptr, 0, 0, 0);
    EXPECT_TRUE(DrawnTexts(m_engines.mgdi.calls()).empty()) << "another scene";
}

TEST_F(OptionTextPaint, GpsReadoutsTakeTheirOwnLookAlone)
{
    ASSERT_TRUE(m_ok);
    CMenuOptionGps menu;
    struct Case {
        int object;
        DWORD state;
        std::string drawn;
    };
    const Case cases[] = {
        {2, 0, "313131/313131/20/0/10/1 가@0,0,100,30"},  {10, 0, "313131/313131/24/0/10/1 가@0,0,100,30"},
        {12, 0, "FFFFFF/FFFFFF/22/0/11/1 가@0,0,100,30"}, {7, 0, "FFFFFF/FFFFFF/22/0/12/1 가@0,0,100,30"},
        {9, 1, "0/0/17/0/10/1 가@0,0,100,30"},             {9, 16, "DBDBDB/DBDBDB/17/0/10/1 가@0,0,100,30"},
    };
    for (const Case& c : cases) {
        m_engines.mgdi.ClearCalls();
        menu.DrawListItem(u"MENU_OPTION_GPS", 0, c.object, 0, 0, 100, 30, u"가", nullptr, 0, c.state, 0);
        EXPECT_EQ(DrawnTexts(m_engines.mgdi.calls()), std::vector<std::string>{c.drawn}) << c.object;
    }
}

} // namespace

} // namespace option_text_paint_test
