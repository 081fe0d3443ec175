// The theme search's own drawing over the built scene, as the drawing engine receives it: the
// featured buttons' two lines in their text rectangles, the results header's sort button greyed
// while the places of a result are listed, the information panel's fonts, and the path bar's
// layout with and without the sub-category button.
#include "fakes/FakeEngineSet.h"
#include "mapscreen/OwnerDrawFixture.h"
#include "menus/search/CMenuSearchTheme.h"
#include "menus/settings/SettingsFixture.h"
#include "mug/MugImageObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char16_t* kThemeDrawScene = u"MENU_SEARCH_THEME";
constexpr DWORD kPressedState = 1, kDisabledState = 16;

std::string At(const RECT& r)
{
    return "@" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

class ThemeDrawTest : public SettingsMenuTest {
protected:
    ThemeDrawTest()
    {
        g_Modules.LoadModules(MODULE_MS | MODULE_DISP | MODULE_VOICE | MODULE_MGDI);
        menu.SetOwner(m_owner.hwnd);
        g_MugStage.ShowScene(kThemeDrawScene);
    }
    ~ThemeDrawTest() override { g_Modules.UnloadModules(MODULE_ALL); }

    RECT ObjectRect(int group, int object)
    {
        RECT r{};
        EXPECT_TRUE(g_MugStage.GetObjectRect(kThemeDrawScene, group, object, &r)) << group << ":" << object;
        return r;
    }
    // What the screen draws for one object, over the base drawing's calls.
    std::vector<std::string> Draw(int group, int object, const char16_t* text, const char16_t* subText,
                                  DWORD state)
    {
        const RECT r = ObjectRect(group, object);
        fakes.mgdi.ClearCalls();
        menu.DrawListItem(kThemeDrawScene, group, object, r.left, r.top, r.right, r.bottom, text, subText, 0, state, 0);
        return DrawnTexts(fakes.mgdi.calls());
    }
    static bool Has(const std::vector<std::string>& drawn, const std::string& line)
    {
        return std::find(drawn.begin(), drawn.end(), line) != drawn.end();
    }

    FakeEngineSet fakes{g_Modules};
    CMenuSearchTheme menu;
};

TEST_F(ThemeDrawTest, FeaturedButtonsWriteTwoLinesInTheirTextRectangles)
{
    ASSERT_TRUE(m_stageOk);
    const char16_t* lines[][2] = {{u"멋있G !", u"볼만한곳"}, {u"즐겁G !", u"놀만한곳"}, {u"편하G !", u"쉴만한곳"}};
    for (int object = 1; object <= 3; ++object) {
        auto* o = dynamic_cast<MugImageObject*>(g_MugStage.GetObject(kThemeDrawScene, 1, object));
        ASSERT_NE(o, nullptr);
        RECT upper{}, lower{};
        o->GetTextRect(&upper);
        o->GetSubTextRect(&lower);
        const RECT whole = ObjectRect(1, object);
        if (upper.right <= upper.left)
            upper = RECT{whole.left, whole.top, whole.right, (whole.top + whole.bottom) / 2};
        if (lower.right <= lower.left)
            lower = RECT{whole.left, (whole.top + whole.bottom) / 2, whole.right, whole.bottom};
        // Dark grey on the light face, from the top left of each text rectangle: the first line
        // at 30 on one line (format 32), the second at 20 (format 0).
        const auto* t = lines[object - 1];
        const auto drawn = Draw(1, object, t[0], t[1], 0);
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const std::string& d) {
            return d.rfind("313131/313131/30/0/20/0 ", 0) == 0 && d.size() > At(upper).size() &&
                   d.compare(d.size() - At(upper).size(), std::string::npos, At(upper)) == 0;
        })) << "object " << object << ": the first line, 30 px, in the upper rectangle";
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const std::string& d) {
            return d.rfind("313131/313131/20/0/0/0 ", 0) == 0 && d.size() > At(lower).size() &&
                   d.compare(d.size() - At(lower).size(), std::string::npos, At(lower)) == 0;
        })) << "object " << object << ": the second line, 20 px, in the lower rectangle";
    }
    // Without a second text the caption takes the whole button (format 16).
    const auto single = Draw(1, 2, u"가", nullptr, 0);
    EXPECT_TRUE(Has(single, "313131/313131/30/0/10/0 가" + At(ObjectRect(1, 2))));
}

TEST_F(ThemeDrawTest, SortButtonIsGreyWhileThePlacesOfAResultAreListed)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        const char* name;
        DWORD state;
        DWORD kind;
        bool sortEnabled; // the sort button (group 7 object 1)
    } cases[] = {
        {"results by distance", CMenuSearchTheme::ST_RESULTS, 60100, true},
        {"places of a result", CMenuSearchTheme::ST_PLACES, 60100, false},
        {"files", CMenuSearchTheme::ST_RESULTS, CMenuSearchTheme::kKindSharedThemes, false},
    };
    for (const Case& c : cases) {
        menu.m_dwListState = c.state;
        menu.m_dwSearchKind = c.kind;
        menu.m_bySortOrder = 1;
        menu.m_bySortEnabled = 1;
        menu.UpdateView();
        MugObject* sort = g_MugStage.GetObject(kThemeDrawScene, 7, 1);
        ASSERT_NE(sort, nullptr);
        const bool enabled = sort->IsEnabled() != 0;
        EXPECT_EQ(enabled, c.sortEnabled) << c.name;
        const auto drawn = Draw(7, 1, u"거리순", nullptr, enabled ? 0 : kDisabledState);
        const std::string colour = enabled ? "FFFFFF/FFFFFF" : "AEAEAE/AEAEAE";
        EXPECT_TRUE(Has(drawn, colour + "/23/0/11/0 거리순" + At(ObjectRect(7, 1)))) << c.name;
    }
    EXPECT_TRUE(Has(Draw(7, 2, u"지역", nullptr, kPressedState), "0/0/23/0/11/0 지역" + At(ObjectRect(7, 2))));
}

TEST_F(ThemeDrawTest, InformationPanelFonts)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        int object;
        DWORD state;
        const char* style; // colour/outline/size/back/flags/font
    } cases[] = {
        {6, 0, "2E5D38/2E5D38/24/0/10/1"},        // the title
        {7, 0, "313131/313131/18/0/10/1"},        // the first text line
        {11, 0, "313131/313131/18/0/10/1"},       // the last text line
        {15, 0, "313131/313131/20/0/11/1"},       // the page text, dark on the light face
        {1, 0, "FFFFFF/FFFFFF/20/0/11/0"},        // the map and route area
        {1, kPressedState, "0/0/20/0/11/0"},      // pressed
        {1, kDisabledState, "AEAEAE/AEAEAE/20/0/11/0"},
    };
    for (const Case& c : cases) {
        const auto drawn = Draw(12, c.object, u"가", nullptr, c.state);
        EXPECT_TRUE(Has(drawn, std::string(c.style) + " 가" + At(ObjectRect(12, c.object))))
            << "object " << c.object << " state " << c.state << ": " << (drawn.empty() ? "" : drawn.back());
    }
}

TEST_F(ThemeDrawTest, PathBarHasThreePlacesBesideTheSubCategoryButton)
{
    ASSERT_TRUE(m_stageOk);
    g_Modules.m_hAroundDb = 102;
    PoiSearchRecord row{};
    u16cpy(row.szName, std::size(row.szName), u"용산 한식당");
    row.lon = 45700000;
    row.lat = 13510000;
    fakes.ms.rows = {row};
    struct Case {
        DWORD code;
        int places;
        int layoutFrom; // the layout objects whose rectangles the bar's first two places take
    } cases[] = {
        {CMenuSearchTheme::kKindRestaurants, 3, 0},
        {CMenuSearchTheme::kKindFestivals, 3, 0},
        {60100, 4, 2},
        {1, 4, 2},
    };
    for (const Case& c : cases) {
        menu.Enter(0);
        menu.m_dwSearchKind = c.code;
        // Levels enough to fill every place, the chosen category's label last.
        for (const char16_t* label : {u"테마", u"축제", u"봄"})
            menu.PushPath(CMenuSearchTheme::ST_FESTIVALS, label);
        u16cpy(menu.m_szTitle, CMenuSearchTheme::kLabelUnits, u"음식점");
        ASSERT_GT(menu.RunSearch(false), 0) << c.code;
        EXPECT_NE(g_MugStage.IsGroupVisible(kThemeDrawScene, CMenuSearchTheme::kPathBarGroup), 0) << c.code;
        EXPECT_EQ(menu.m_nPathPlaces, c.places) << c.code;
        const bool subButton = g_MugStage.IsObjectVisible(kThemeDrawScene, 7, 3) != 0;
        EXPECT_EQ(subButton, c.places == 3) << c.code << ": the sub-category button beside the bar";
        for (int place = 0; place < CMenuSearchTheme::kPathBarObjects; ++place)
            EXPECT_EQ(g_MugStage.IsObjectVisible(kThemeDrawScene, CMenuSearchTheme::kPathBarGroup, place) != 0,
                      place < c.places)
                << c.code << " place " << place;
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(At(ObjectRect(CMenuSearchTheme::kPathBarGroup, k)),
                      At(ObjectRect(CMenuSearchTheme::kPathLayoutGroup, c.layoutFrom + k)))
                << c.code << " place " << k;
        menu.Leave();
    }
    g_Modules.m_hAroundDb = 0;
}

} // namespace
