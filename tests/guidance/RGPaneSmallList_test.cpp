// The small highway list of the guidance pane over a test scene (group 1 of 80 objects, each at its
// own place) and the recording guidance fake: what the rows show in their third and fourth
// columns, the facility icons of a rest area and the section colours.
#include "guidance/RGPaneViewer.h"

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
#include <vector>

namespace {

constexpr const char16_t* kScene = u"MapMenu";

MugFileDesc PaneScene()
{
    MugSceneDesc s{kScene, 0, {}};
    const int objects[] = {1, 80, 101};
    for (int g = 0; g < 3; ++g) {
        std::vector<MugObjectDesc> list;
        for (int o = 0; o < objects[g]; ++o)
            list.push_back(MugImage(u"o", static_cast<BYTE>(o), static_cast<WORD>(4 * o), static_cast<WORD>(30 * g),
                                    static_cast<WORD>(4 * o + 30), static_cast<WORD>(30 * g + 20)));
        s.groups.push_back(MugGroupOf(u"g", static_cast<BYTE>(g), list));
    }
    MugFileDesc desc;
    desc.scenes.push_back(s);
    return desc;
}

HighwayItem Item(const char16_t* name, BYTE kind, WORD distance, DWORD id, std::vector<WORD> codes = {},
                 DWORD toll = 0)
{
    HighwayItem it{};
    const std::u16string n(name);
    std::memcpy(it.szName, n.data(), std::min<std::size_t>(n.size(), 20) * 2);
    it.byKind = kind;
    it.wDistance = distance;
    it.dwId = id;
    it.dwToll = toll;
    it.wPicture = 0xFFFF;
    for (std::size_t i = 0; i < codes.size() && i < std::size(it.wFacility); ++i)
        it.wFacility[i] = codes[i];
    return it;
}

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
    // The items as rows from the first one on, drawn as the information picture draws them.
    void Draw(std::vector<HighwayItem> items)
    {
        fakes.rg.highwayItems = std::move(items);
        pane.m_RGBlock[HighwayList::kCountAt] = static_cast<BYTE>(fakes.rg.highwayItems.size());
        pane.m_RGBlock[HighwayList::kCurrentAt] = 0;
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
    EXPECT_EQ(Text(23 + 4), "[요금] 12,000원");
    EXPECT_FALSE(Shown(23 + 5));
    // Row 1: the fee in the third column, the distance in whole kilometres from 100 km.
    EXPECT_EQ(Text(31 + 2), "1,050원");
    EXPECT_EQ(Text(31 + 3), "100km");
    EXPECT_EQ(Text(31 + 4), "[요금] 1,050원");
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

}  // namespace
