// Option-change and route commands: the byte of the current guidance mode reaches the guidance
// engine, display options reach the map display, a direct search checks its area and waits for
// the start notice, and a route file name from another window cannot leave the route folder.
#include "app/CMainFrame.h"
#include "app/CopyDataRecords.h"
#include "app/FrameFixture.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "nav/CRouteSearch.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class OptionCommandsTest : public ::testing::Test {
protected:
    ~OptionCommandsTest() override
    {
        std::memcpy(g_Profile.Image(), saved.data(), saved.size());
        g_Modules.UnloadModules(MODULE_ALL);
    }
    std::vector<BYTE> saved{g_Profile.Image(), g_Profile.Image() + kProfileFileSize};
    LoadedFakeEngines fakes;
    CMainFrame frame;
};

struct GuideCase {
    int id;
    int mode;
    DWORD offset; // the byte the option must read
    BYTE value;
    std::vector<std::string> calls;
};

TEST_F(OptionCommandsTest, GuideOptionReadsTheByteOfTheCurrentMode)
{
    const GuideCase cases[] = {
        {6, 0, 447, 1, {"Rg.SetGuideOption(6,1)"}},
        {6, 1, 487, 1, {"Rg.SetGuideOption(6,1)"}},
        {20, 1, 333, 2, {"Rg.SetGuideOption(20,2)"}},   // per-mode record of 100 bytes
        {78, 1, 746, 1, {"Rg.SetGuideOption(78,1)"}},   // one byte for both modes
        {10, 0, 369, 2, {"Rg.SetGuideOption(10,1)"}},   // mobile camera: always
        {10, 0, 369, 0, {"Rg.SetGuideOption(10,0)"}},
        {12, 1, 570, 7, {"Rg.SetGuideOption(12,7)"}},   // child zone: the day byte by day
        {4, 0, 447, 1, {}},                               // ids without a row do nothing
        {1000, 0, 447, 1, {}},
        {-5, 0, 447, 1, {}},
    };
    for (const GuideCase& c : cases) {
        SCOPED_TRACE(c.id);
        std::memcpy(g_Profile.Image(), saved.data(), saved.size());
        g_Profile.FileByte(684) = static_cast<BYTE>(c.mode);
        g_Profile.FileByte(c.offset) = c.value;
        // The same offset in the other mode holds a different value, so a wrong mode shows.
        fakes.rg.ClearCalls();
        frame.OnCmdOptionGuideChanged(0, c.id);
        EXPECT_EQ(fakes.rg.CallsOf("SetGuideOption"), c.calls);
    }
}

TEST_F(OptionCommandsTest, AlertDistanceIsSentInMetresFollowedByTheCountOfDistancesOn)
{
    g_Profile.FileByte(684) = 1;
    for (DWORD off : {364u, 365u, 366u, 367u})
        g_Profile.FileByte(off + 40) = 0;
    g_Profile.FileByte(364 + 40) = 3; // near
    g_Profile.FileByte(365 + 40) = 5; // middle
    g_Profile.FileByte(367 + 40) = 9; // far, highway (far unset still counts the far pair)
    frame.OnCmdOptionGuideChanged(0, 68);
    EXPECT_EQ(fakes.rg.CallsOf("SetGuideOption"),
              (std::vector<std::string>{"Rg.SetGuideOption(68,900)", "Rg.SetGuideOption(26,3)"}));
}

TEST_F(OptionCommandsTest, DisplayOptionsReachTheMapDisplay)
{
    g_Profile.FileByte(85) = 4;
    g_Profile.FileByte(95) = 1;
    g_Profile.FileByte(87) = 2;
    frame.OnCmdOptionDisplayChanged(0, 4);
    frame.m_nGpsLevel = 5;
    frame.OnCmdOptionDisplayChanged(0, 8);
    frame.m_nGpsLevel = 2;
    frame.OnCmdOptionDisplayChanged(0, 8);
    frame.OnCmdOptionDisplayChanged(0, 10);
    frame.OnCmdOptionDisplayChanged(0, 6);   // no row
    frame.OnCmdOptionDisplayChanged(0, 999); // no row
    EXPECT_EQ(fakes.disp.CallsOf("SetDrawOption"), (std::vector<std::string>{"Disp.SetDrawOption(0,4,1)"}));
    EXPECT_EQ(fakes.disp.CallsOf("SetCarIcon"),
              (std::vector<std::string>{"Disp.SetCarIcon(0,2)", "Disp.SetCarIcon(0,3)"}));
    EXPECT_EQ(fakes.disp.CallsOf("SetFontSize"), (std::vector<std::string>{"Disp.SetFontSize(0,3)"}));
}

TEST_F(OptionCommandsTest, PaletteFollowsTheDayIndexOrTheNightEntry)
{
    g_Profile.FileByte(77) = 1;
    g_Profile.SetFileU32(44 + 4, 11);
    g_Profile.SetFileU32(60 + 4, 22);
    g_Profile.SetFileU32(44 + 12, 33);
    g_Profile.SetFileU32(60 + 12, 44);
    g_Profile.FileByte(78) = 2;
    frame.OnCmdOptionDisplayChanged(0, 2); // night
    g_Profile.FileByte(78) = 1;
    frame.OnCmdOptionDisplayChanged(0, 2); // day
    EXPECT_EQ(fakes.disp.CallsOf("SetPalette"),
              (std::vector<std::string>{"Disp.SetPalette(33,44)", "Disp.SetPalette(11,22)"}));
}

// The options page posts the map colour before the day/night mode. A colour chosen at night
// switches the map to day, except when the same visit set 자동 or 야간: the driver's own day/night
// choice is kept in the settings and applied.
TEST_F(OptionCommandsTest, AColourChosenWithADayNightModeKeepsThatMode)
{
    const struct {
        BYTE mode;
        BYTE stored;   // the day/night byte afterwards
        DWORD night;   // the map's style afterwards (자동 follows the clock: day here)
    } cases[] = {{0, 0, 0}, {2, 2, 1}, {1, 1, 0}};
    frame.m_bDayNightOverride = 1; // the clock says day
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        frame.SetMapStyle(1, 1);
        ASSERT_EQ(frame.m_bThemeNight, 1u);
        g_Profile.FileByte(78) = c.mode;
        frame.OnCmdOptionDisplayChanged(0, 1); // 지도색상
        frame.OnCmdOptionDisplayChanged(0, 2); // 주/야간모드
        EXPECT_EQ(g_Profile.FileByte(78), c.stored);
        EXPECT_EQ(frame.m_bThemeNight, c.night);
    }
}

TEST(RouteCommandsTest, DirectSearchAreaIncludesItsEdgesOnly)
{
    const struct {
        POINT p;
        bool in;
    } cases[] = {
        {{47520000, 14000000}, true},  {{47520001, 14000000}, false}, {{44640000, 11880000}, true},
        {{44639999, 14000000}, false}, {{46000000, 15720000}, true},  {{46000000, 15720001}, false},
        {{46000000, 11879999}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMainFrame::IsDirectSearchAreaPos(c.p), c.in) << c.p.x << "," << c.p.y;
}

TEST(RouteCommandsTest, RouteFileNameMustNameAFileOfTheRouteFolder)
{
    const struct {
        const char16_t* name;
        bool ok;
    } cases[] = {
        {u"집.rte", true}, {u"a..b", true},       {u"..", false},    {u"..\\Pelu_config2.bin", false},
        {u".", false},      {u"A..B.rp", true},
        {u"x/y", false},    {u"C:evil", false},    {u"", false},      {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMainFrame::IsSafeRouteFileName(c.name), c.ok);
}

TEST(RouteCommandsTest, DirectSearchDuringTheStartNoticeSetsTheGoalAndWaits)
{
    CMainFrame frame;
    frame.m_bDisclaimer = 1;
    frame.m_ptDirectSearch = POINT{45000000, 13000000};
    frame.m_DirectSearch = DirectSearchRequest{WM_USER_DIRECT_SEARCH_POS, 8, &frame.m_ptDirectSearch};
    g_RP.ClearGoal();
    frame.OnCmdDirectRouteSearch(0, reinterpret_cast<LPARAM>(&frame.m_DirectSearch));
    LonLat goal{};
    ASSERT_TRUE(g_RP.GetGoalPos(&goal));
    EXPECT_EQ(goal.lon, 45000000);
    EXPECT_EQ(goal.lat, 13000000);
    EXPECT_EQ(frame.m_bPendingDirectSearch, 1u);
    EXPECT_EQ(frame.m_DirectSearch.code, 0u); // the request is used up
    g_RP.ClearGoal();
}

} // namespace

namespace {

TEST_F(OptionCommandsTest, SamePlaceTwiceIsCentredOnce)
{
    PlaceRecord place{};
    place.lon = 45700000;
    place.lat = 13500000;
    fakes.disp.Script("SetCenter", 1);
    frame.OnCmdMapGotoPoint(0, reinterpret_cast<LPARAM>(&place));
    frame.OnCmdMapGotoPoint(0, reinterpret_cast<LPARAM>(&place));
    EXPECT_EQ(fakes.disp.CallsOf("SetCenter"), (std::vector<std::string>{"Disp.SetCenter(0,45700000,13500000,0)"}));
    EXPECT_EQ(frame.m_ptSelected.lon, 45700000);
    EXPECT_EQ(frame.m_bPointShown, 1u);
}

TEST(DriveCourseTest, NearerFirstVariantIsTakenWithoutAQuestion)
{
    EXPECT_EQ(CMainFrame::ChooseDriveCourse(0, 0, 5, 5), 0);
    EXPECT_EQ(CMainFrame::ChooseDriveCourse(3, 0, 5, 0), 1);  // only the first variant: no question
    EXPECT_EQ(CMainFrame::ChooseDriveCourse(3, 4, 5, 9), 1);  // the second is farther
}

} // namespace
