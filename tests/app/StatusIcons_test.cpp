// The status icons of the map scene: one object of the kind's range of group 15 selected, the rest
// of the range unselected.
#include "app/FrameFixture.h"
#include "modules/CModules.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"

#include <gtest/gtest.h>

namespace {

class StatusIcons : public testing::Test {
protected:
    void SetUp() override
    {
        MugSceneDesc scene;
        scene.name = u"MapMenu";
        for (BYTE g = 0; g <= 15; ++g) {
            std::vector<MugObjectDesc> objects;
            if (g == 15)
                for (BYTE o = 0; o < 60; ++o)
                    objects.push_back(MugButton(u"icon_status", o, 0, 0, 10, 10));
            scene.groups.push_back(MugGroupOf(u"group", g, objects));
        }
        MugFileDesc desc;
        desc.scenes.push_back(scene);
        ASSERT_EQ(g_MugStage.LoadMug(file.Open(desc)), 1);
        g_MugStage.SetOwner(&owner);
        ASSERT_EQ(g_MugStage.ShowScene(u"MapMenu"), 1); // shown from the start-up on
    }
    void TearDown() override
    {
        g_MugStage.ReleaseAll();
        g_MugStage.SetOwner(nullptr);
        g_Modules.m_szThemeFile[0] = 0;
    }
    // The selected objects of group 15 among 0..59.
    static std::vector<int> Selected()
    {
        std::vector<int> out;
        for (int o = 0; o < 60; ++o)
            if (MugObject* obj = g_MugStage.GetObject(u"MapMenu", 15, o); obj && (obj->GetFlags() & MUG_FLAG_SELECTED))
                out.push_back(o);
        return out;
    }

    FakeMugOwner owner;
    MugTestFile file;
    RecordingFrame frame{true};
};

TEST_F(StatusIcons, OneIconOfEachKindsRange)
{
    const struct {
        const char* what;
        int kind;
        int searchKind, level, button;
        const char16_t* theme;
        std::vector<int> before; // selected before the call
        std::vector<int> after;
    } kRows[] = {
        {"map level 10", 1, 0, 10, 0, u"", {23, 25, 33}, {32}},
        {"search kind 3", 0, 3, 1, 0, u"", {11, 21}, {14}},
        {"night theme", 2, 0, 1, 0, u"ThemeStyle_night.bin", {40}, {43}},
        {"another theme shows the basic icon", 2, 0, 1, 0, u"ThemeStyle_normal.bin", {42}, {40}},
        {"search button 2", 3, 0, 1, 2, u"", {48}, {50}},
        {"another kind selects object 0 only", 7, 0, 1, 0, u"", {5}, {0, 5}},
        {"icons of other kinds stay", 1, 0, 3, 0, u"", {11, 40}, {11, 25, 40}},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        g_MugStage.SetObjectRangeSelect(u"MapMenu", 15, 0, 59, FALSE);
        for (int o : row.before)
            g_MugStage.SetObjectSelect(u"MapMenu", 15, o, TRUE);
        frame.m_nSearchKind = row.searchKind;
        frame.m_nMapLevel = static_cast<std::int16_t>(row.level);
        frame.m_nSearchButton = row.button;
        u16cpy(g_Modules.m_szThemeFile, kThemeFileUnits, row.theme);
        frame.ShowStatusIcon(row.kind);
        EXPECT_EQ(Selected(), row.after);
    }
}

}  // namespace
