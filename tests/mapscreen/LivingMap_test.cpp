// The living map: the automatic level's bands, level steps and view modes, the read-outs (compass,
// cursor distance, scale labels), the view layouts, day and night by the sun table, the trail, the
// one-second tick's count-downs and the redraw's pixels (the flash frame, the map strip).
#include "app/Broadcast.h"
#include "app/CMainFrame.h"
#include "app/CopyDataTable.h"
#include "app/FrameFixture.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "base/RegConfig.h"
#include "mapscreen/CTrailRing.h"
#include "mapscreen/SunTable.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/CRouteSearch.h"
#include "modules/GpsTypes.h"
#include "platform/DevicePath.h"
#include "platform/Display.h"
#include "platform/Gdi.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/Window.h"
#include "support/IsolatedRuntime.h"
#include "support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The bytes of the settings a test changes, restored afterwards.
class ScreenBytes {
public:
    ScreenBytes() { std::memcpy(m_saved, g_Profile.Section(PS_SCREEN), sizeof m_saved); }
    ~ScreenBytes() { std::memcpy(g_Profile.Section(PS_SCREEN), m_saved, sizeof m_saved); }

private:
    BYTE m_saved[128];
};

// A guidance snapshot that is current and valid, with bytes of the block set.
class CurrentSnapshot {
public:
    CurrentSnapshot()
    {
        BYTE record[CRGData::kRecordSize] = {};
        std::memcpy(record + 1, "RG DATA", 7);
        g_Navi.RGData(0).Parse(record);
        g_Navi.m_nCurRGData = 0;
    }
    ~CurrentSnapshot()
    {
        g_Navi.RGData(0).Reset();
        g_Navi.m_nCurRGData = -1;
    }
    void Set(std::size_t offset, const void* bytes, std::size_t n) { g_Navi.RGData(0).Write(offset, bytes, n); }
    void Flag(std::size_t offset, BYTE value) { Set(offset, &value, 1); }
};

class LivingMapTest : public ::testing::Test {
protected:
    LivingMapTest()
    {
        g_Profile.Init();
        g_Modules.LoadModules(MODULE_DAL | MODULE_DISP | MODULE_RG | MODULE_VOICE);
        fakes.disp.keepViews = true;
    }
    ~LivingMapTest() override { g_Modules.UnloadModules(MODULE_ALL); }

    int Calls(const std::string& op) const { return static_cast<int>(fakes.disp.CallsOf(op).size()); }

    ProfileSandbox sandbox;
    ScreenBytes screen;
    FakeEngineSet fakes{g_Modules};
    CMainFrame frame;
};

// ---- Automatic level ----

TEST_F(LivingMapTest, SpeedLevelChangesOnTheEleventhTickOutsideItsBand)
{
    g_Profile.Byte(PS_FUNCTION, 2) = 1; // by speed
    frame.m_nCarSpeed = 115;
    frame.MapLevelForSpeed();
    ASSERT_EQ(fakes.disp.level, 6);
    EXPECT_EQ(frame.m_nSpeedBandLow, 110);
    EXPECT_EQ(frame.m_nSpeedBandHigh, 149);
    frame.m_nCarSpeed = 105;
    for (int tick = 1; tick <= 10; ++tick)
        EXPECT_EQ(frame.AutoZoom(), 0) << tick;
    EXPECT_EQ(fakes.disp.level, 6);
    // One tick back inside starts the count again.
    frame.m_nCarSpeed = 120;
    frame.AutoZoom();
    frame.m_nCarSpeed = 105;
    for (int tick = 1; tick <= 10; ++tick)
        frame.AutoZoom();
    EXPECT_EQ(fakes.disp.level, 6);
    EXPECT_EQ(frame.AutoZoom(), 1) << "the eleventh";
    EXPECT_EQ(fakes.disp.level, 7);
    // Refused while the map is free of the car.
    frame.m_bCarSync = 0;
    frame.m_nCarSpeed = 30;
    for (int tick = 0; tick < 20; ++tick)
        EXPECT_EQ(frame.AutoZoom(), 0);
}

TEST(LivingMapBands, SpeedAndDistanceRows)
{
    struct Row {
        int value, level, low, high;
    };
    const Row speed[] = {{0, 9, 0, 9},       {9, 9, 0, 9},       {10, 9, 10, 39},     {69, 8, 40, 69},
                         {70, 7, 70, 109},   {149, 6, 110, 149}, {150, 5, 150, 199},  {250, 5, 200, 300}};
    for (const Row& r : speed) {
        std::uint16_t low = 0, high = 0;
        EXPECT_EQ(CMainFrame::SpeedBandLevel(r.value, &low, &high), r.level) << r.value;
        EXPECT_EQ(low, r.low) << r.value;
        EXPECT_EQ(high, r.high) << r.value;
    }
    const Row distance[] = {{0, 10, 0, 79},    {79, 10, 0, 79},    {80, 9, 80, 149},
                            {299, 8, 150, 299}, {300, 7, 300, 399}, {5000, 8, 150, 299}};
    for (const Row& r : distance) {
        std::uint16_t low = 0, high = 0;
        EXPECT_EQ(CMainFrame::DistanceBandLevel(r.value, &low, &high), r.level) << r.value;
        EXPECT_EQ(low, r.low) << r.value;
        EXPECT_EQ(high, r.high) << r.value;
    }
}

// ---- Level steps and view modes ----

TEST_F(LivingMapTest, ZoomStepIsRefusedAtTheEndsWithoutTouchingAnything)
{
    for (const auto& [level, dir] : {std::pair{10, 1}, std::pair{1, -1}}) {
        fakes.disp.level = level;
        frame.m_nSpeedOutTicks = 5;
        frame.m_nTurnOutTicks = 2;
        fakes.disp.ClearCalls();
        frame.ZoomStep(dir, 0);
        EXPECT_EQ(Calls("ZoomStep"), 0);
        EXPECT_EQ(frame.m_nSpeedOutTicks, 5);
        EXPECT_EQ(frame.m_nTurnOutTicks, 2);
        EXPECT_EQ(frame.m_bBusy, 0u);
    }
}

TEST_F(LivingMapTest, ZoomStepAppliesTheViewOfTheLevelItLeaves)
{
    struct Case {
        int level, dir, setting;
        int rotation;   // SetRotation's on before the step; -1 none
        int view3d;     // Set3DView's on; -1 none
        int buildingsOff; // SetDrawOption(0,8,0) sent
    };
    const Case cases[] = {
        {3, 1, 2, -1, -1, 0}, // north-up setting stays north-up
        {3, 1, 0, 1, 0, 0},   // heading-up starts turning
        {4, -1, 0, 0, 0, 0},  // down to 3: north-up
        {6, 1, 1, 1, 1, 0},   // 3D from level 7
        {6, 1, 0, -1, -1, 0}, // heading-up: nothing changes
        {7, -1, 3, 1, 0, 0},  // bird view back to flat heading-up
        {8, 1, 2, -1, -1, 1}, // north-up: buildings off only
    };
    for (const Case& c : cases) {
        g_Profile.Byte(PS_SCREEN, 44) = static_cast<BYTE>(c.setting);
        fakes.disp.level = c.level;
        fakes.disp.ClearCalls();
        frame.ZoomStep(c.dir, 0);
        const auto rotation = fakes.disp.CallsOf("SetRotation");
        const auto view3d = fakes.disp.CallsOf("Set3DView");
        const std::string where = std::to_string(c.level) + " " + std::to_string(c.dir) + " " + std::to_string(c.setting);
        if (c.rotation < 0)
            EXPECT_TRUE(rotation.empty()) << where;
        else
            EXPECT_EQ(rotation, std::vector<std::string>{"Disp.SetRotation(0," + std::to_string(c.rotation) + ",0)"})
                << where;
        if (c.view3d < 0)
            EXPECT_TRUE(view3d.empty()) << where;
        else
            EXPECT_EQ(view3d, std::vector<std::string>{"Disp.Set3DView(" + std::to_string(c.view3d) + ",0)"}) << where;
        const auto options = fakes.disp.CallsOf("SetDrawOption");
        EXPECT_EQ(std::count(options.begin(), options.end(), "Disp.SetDrawOption(0,8,0)"), c.buildingsOff) << where;
        EXPECT_EQ(frame.m_nMapLevel, c.level + c.dir) << where;
        EXPECT_EQ(frame.m_bBusy, 0u) << where;
    }
}

TEST(LivingMapViews, ViewModeForLevel)
{
    struct Row {
        int level, setting, view;
    };
    const Row rows[] = {{0, 0, 2}, {3, 1, 2},  {4, 2, 2},  {5, 3, 0}, {6, 0, 0}, {7, 3, 1},
                        {8, 3, 1}, {8, 1, 1},  {10, 0, 0}, {9, 2, 2}, {11, 3, 3}, {-2, 1, 1}};
    for (const Row& r : rows)
        EXPECT_EQ(CMainFrame::ViewModeForLevel(r.level, r.setting), r.view) << r.level << " " << r.setting;
}

TEST_F(LivingMapTest, ApplyViewSettingsByLevel)
{
    struct Case {
        int level, buildings, mode;
        bool modeApplied, buildingsApplied;
    };
    const Case cases[] = {
        {2, 1, 0, false, false}, {5, 1, 1, false, false}, {5, 1, 2, true, true}, {7, 1, 0, true, false},
        {7, 1, 3, false, false}, {7, 0, 1, true, true},   {9, 1, 3, true, true},
    };
    for (const Case& c : cases) {
        g_Profile.Byte(PS_SCREEN, 44) = 2;
        g_Profile.Byte(PS_SCREEN, 46) = 9; // neither 0 nor 1: shows whether the buildings were set
        fakes.disp.level = c.level;
        fakes.disp.ClearCalls();
        frame.ApplyViewSettings(0, c.buildings, c.mode);
        EXPECT_EQ(Calls("SetRotation") == 1, c.modeApplied) << c.level << " " << c.mode;
        EXPECT_EQ(g_Profile.Byte(PS_SCREEN, 46) != 9, c.buildingsApplied) << c.level << " " << c.mode;
    }
}

TEST_F(LivingMapTest, CycleViewMode)
{
    struct Case {
        int setting, level, buildings;
        int newSetting, newBuildings;
    };
    const Case cases[] = {
        {2, 5, 0, 0, 0}, {0, 5, 0, 2, 0}, {0, 8, 0, 1, 0}, {0, 9, 0, 0, 1}, {0, 9, 1, 1, 0},
        {1, 8, 1, 2, 1}, {1, 9, 0, 1, 1}, {1, 9, 1, 2, 0}, {3, 9, 1, 3, 1}, {0, 3, 1, 0, 1},
    };
    for (const Case& c : cases) {
        g_Profile.Byte(PS_SCREEN, 44) = static_cast<BYTE>(c.setting);
        g_Profile.Byte(PS_SCREEN, 46) = static_cast<BYTE>(c.buildings);
        fakes.disp.level = c.level;
        frame.CycleViewMode();
        EXPECT_EQ(g_Profile.Byte(PS_SCREEN, 44), c.newSetting) << c.setting << " " << c.level << " " << c.buildings;
        EXPECT_EQ(g_Profile.Byte(PS_SCREEN, 46), c.newBuildings) << c.setting << " " << c.level << " " << c.buildings;
        EXPECT_EQ(frame.m_bBusy, 0u);
    }
}

TEST_F(LivingMapTest, SetMapLevelToTheCurrentLevelDoesNothing)
{
    fakes.disp.level = 6;
    frame.m_nMapLevel = 3;
    fakes.disp.ClearCalls();
    frame.SetMapLevel(6, 0);
    EXPECT_EQ(Calls("SetLevel"), 0);
    EXPECT_EQ(Calls("SetRotation"), 0);
    EXPECT_EQ(frame.m_nMapLevel, 3);
    frame.SetMapLevel(8, 1);
    EXPECT_EQ(fakes.disp.CallsOf("SetLevel"), std::vector<std::string>{"Disp.SetLevel(0,8,1)"});
    EXPECT_EQ(frame.m_nMapLevel, 8);
}

// ---- Read-outs ----

TEST(LivingMapReadouts, CompassFrames)
{
    const std::pair<int, int> rows[] = {{0, 0},  {11, 0},  {12, 1},  {34, 2},  {35, 3},  {68, 5},
                                        {69, 6}, {79, 6},  {80, 7},  {89, 7},  {90, 8},  {180, 16},
                                        {270, 24}, {359, 31}};
    for (const auto& [degrees, frame] : rows)
        EXPECT_EQ(CMainFrame::CompassFrame(degrees), frame) << degrees;
}

TEST(LivingMapReadouts, CursorDistanceText)
{
    struct Row {
        std::int32_t metres;
        int box;
        std::u16string text;
    };
    const Row rows[] = {{0, 0, u""},          {1, 1, u" 1m"},        {999, 1, u" 999m"}, {1000, 1, u"1.0km"},
                        {9999, 1, u"10.0km"}, {10000, 2, u"10.0km"}, {100000, 2, u"100km"}};
    for (const Row& r : rows) {
        char16_t text[32] = {};
        EXPECT_EQ(CMainFrame::CursorDistanceText(r.metres, text, 32), r.box) << r.metres;
        EXPECT_EQ(std::u16string(text), r.text) << r.metres;
    }
}

TEST(LivingMapReadouts, ScaleLabels)
{
    const char16_t* labels[] = {u"100km", u"12.8km", u"6.4km", u"1.6km", u"800m",
                                u"400m",  u"200m",   u"100m",  u"50m",   u"25m"};
    for (int level = 1; level <= 10; ++level) {
        char16_t text[10] = {};
        CMainFrame::GetScaleLabel(level, text);
        EXPECT_EQ(std::u16string(text), labels[level - 1]);
    }
    for (int level : {0, 11}) {
        char16_t text[10] = u"keep";
        CMainFrame::GetScaleLabel(level, text);
        EXPECT_EQ(std::u16string(text), u"keep") << level;
    }
}

// ---- Car follow and the turn-panel tap ----

TEST_F(LivingMapTest, TheTurnPanelTapCentresTheNextPointAndFreesTheMapOnlyWhenItMoved)
{
    g_Profile.Byte(PS_FUNCTION, 1) = 3; // back to the car after 30 s
    frame.m_nGpsLevel = 2;              // the car's place is known from a fix
    CurrentSnapshot snapshot;
    const std::int32_t next[2] = {45701000, 13509000};
    snapshot.Set(1604, next, sizeof next);
    struct Case {
        int object;
        int centred; // SetCenter's answer
        bool freed;
    };
    for (const Case& c : {Case{17, 1, false}, Case{18, 0, false}, Case{19, 1, true}, Case{20, 1, true}}) {
        frame.m_bCarSync = 1;
        frame.m_nMapReturnCount = -1;
        fakes.disp.ClearCalls();
        fakes.disp.Script("SetCenter", c.centred);
        frame.OnTurnPanelButton(c.object);
        const auto centre = fakes.disp.CallsOf("SetCenter");
        if (c.object == 17) {
            EXPECT_TRUE(centre.empty());
        } else {
            EXPECT_EQ(centre, std::vector<std::string>{"Disp.SetCenter(0,45701000,13509000,0)"}) << c.object;
            EXPECT_EQ(frame.m_ptMapCursor.x, 45701000);
        }
        EXPECT_EQ(frame.m_bCarSync, c.freed ? 0u : 1u) << c.object;
        EXPECT_EQ(frame.m_nMapReturnCount, c.freed ? 30 : -1) << c.object;
    }
}

// The tap says the next guidance again only while no voice prompt plays; a sound that is not a
// prompt does not hold it back.
TEST_F(LivingMapTest, TheTurnPanelTapSpeaksOnlyWhileNoPromptPlays)
{
    struct Case {
        int prompt, anySound;
        bool spoken;
    };
    for (const Case& c : {Case{0, 0, true}, Case{0, 1, true}, Case{1, 1, false}}) {
        fakes.voice.ClearCalls();
        fakes.rg.ClearCalls();
        fakes.voice.Script("IsPromptPlaying", c.prompt);
        fakes.voice.Script("IsPlaying", c.anySound);
        fakes.rg.Script("GetGuideVoice", 2);
        frame.OnTurnPanelButton(19);
        EXPECT_EQ(fakes.voice.CallsOf("PlayGuideSequence").size(), c.spoken ? 1u : 0u) << c.prompt << c.anySound;
    }
}

TEST_F(LivingMapTest, FreeingTheMapShowsTheButtonsExceptInTheHalfSplitScreen)
{
    for (const auto& [state, buttons] : {std::pair{0, 1u}, std::pair{3, 0u}}) {
        frame.m_nScreenState = static_cast<BYTE>(state);
        frame.m_bMapButtons = 0;
        frame.m_bCarSync = 1;
        frame.m_nMapButtonsCount = -1;
        frame.SetCarSync(0);
        EXPECT_EQ(frame.m_bMapButtons, buttons) << state;
        EXPECT_EQ(frame.m_nMapButtonsCount, 20) << state;
        EXPECT_EQ(frame.m_bCarSync, 0u);
    }
    frame.m_nScreenState = 0;
    frame.m_bHighwayView = 0;
    fakes.disp.carPos = LonLat{45702000, 13510000};
    frame.SetCarSync(1);
    EXPECT_EQ(frame.m_ptMapCursor.x, 45702000) << "the cursor where the car is";
    EXPECT_EQ(fakes.disp.CallsOf("SetCarSync").back(), "Disp.SetCarSync(0,1)");
    EXPECT_EQ(g_Navi.m_bPaneRecheck.load(), 1) << "the guidance pane is decided again";
    g_Navi.m_bPaneRecheck = 0;
}

// ---- Layout and car placement ----

TEST_F(LivingMapTest, LayoutsSendOnlyChangedRectanglesAndPlaceTheCar)
{
    frame.m_rcLayoutPane = RECT{0, 0, 330, 480};
    frame.m_nGuideSide = 0;
    frame.SetMapViewLayout(0);
    EXPECT_EQ(Calls("SetViewRect"), 0) << "the full screen is the display's rectangle already";
    EXPECT_EQ(Calls("SetCarAnchor"), 0);
    frame.SetMapViewLayout(3);
    EXPECT_EQ(fakes.disp.CallsOf("SetViewRect"), std::vector<std::string>{"Disp.SetViewRect(0,330,0,470,480)"});
    EXPECT_EQ(fakes.disp.CallsOf("SetCarAnchor"), std::vector<std::string>{"Disp.SetCarAnchor(10,400,0)"});
    frame.SetMapViewLayout(3);
    EXPECT_EQ(Calls("SetViewRect"), 1) << "the same rectangle again";
    EXPECT_EQ(frame.m_nViewLayout, 3);
    frame.m_nGuideSide = 1;
    frame.SetMapViewLayout(1);
    EXPECT_EQ(fakes.disp.CallsOf("SetCarAnchor").back(), "Disp.SetCarAnchor(390,400,1)");
    // Single precision, toward zero (the product in double precision would give 399 and 299).
    EXPECT_EQ(CMainFrame::CarAnchorY(0, 480), 400);
    EXPECT_EQ(CMainFrame::CarAnchorY(50, 300), 300);
    EXPECT_EQ(CMainFrame::CarAnchorY(0, 100), 83);
}

TEST_F(LivingMapTest, CarOffset)
{
    g_Profile.Byte(PS_SCREEN, 44) = 0;
    frame.m_nGpsLevel = 2;
    frame.ApplyCarOffset(1);
    frame.ApplyCarOffset(0);
    g_Profile.Byte(PS_SCREEN, 44) = 2;
    frame.ApplyCarOffset(1);
    g_Profile.Byte(PS_SCREEN, 44) = 0;
    frame.m_nGpsLevel = 6; // no route, no fix
    frame.ApplyCarOffset(1);
    EXPECT_EQ(fakes.disp.CallsOf("SetCarOffset"),
              (std::vector<std::string>{"Disp.SetCarOffset(0,96)", "Disp.SetCarOffset(0,0)", "Disp.SetCarOffset(0,0)",
                                        "Disp.SetCarOffset(0,0)"}));
}

// ---- Day and night ----

TEST(LivingMapSun, TableRowsAndClamping)
{
    auto unpack = [](std::uint32_t t) {
        return std::array<int, 4>{int(t & 0xFF), int((t >> 8) & 0xFF), int((t >> 16) & 0xFF), int(t >> 24)};
    };
    EXPECT_EQ(unpack(GetSunTimes(1, 1)), (std::array<int, 4>{7, 47, 17, 24}));
    EXPECT_EQ(unpack(GetSunTimes(6, 15)), (std::array<int, 4>{5, 10, 19, 55}));
    EXPECT_EQ(unpack(GetSunTimes(12, 30)), (std::array<int, 4>{7, 46, 17, 22}));
    EXPECT_EQ(GetSunTimes(2, 31), GetSunTimes(2, 30)) << "the last row of February";
    EXPECT_EQ(GetSunTimes(13, 5), GetSunTimes(12, 5));
    EXPECT_EQ(GetSunTimes(0, 0), GetSunTimes(1, 1));
    // Every row inside the year's range.
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 30; ++d) {
            const auto t = unpack(GetSunTimes(m, d));
            const int rise = t[0] * 60 + t[1], set = t[2] * 60 + t[3];
            EXPECT_GE(rise, 5 * 60 + 10);
            EXPECT_LE(rise, 7 * 60 + 47);
            EXPECT_GE(set, 17 * 60 + 13);
            EXPECT_LE(set, 19 * 60 + 57);
        }
}

TEST(LivingMapSun, BothEndsCountAsNight)
{
    // 15 March: 6:44 .. 18:39.
    EXPECT_EQ(CMainFrame::IsNightAt(3, 15, 6 * 60 + 44), 1);
    EXPECT_EQ(CMainFrame::IsNightAt(3, 15, 6 * 60 + 45), 0);
    EXPECT_EQ(CMainFrame::IsNightAt(3, 15, 18 * 60 + 38), 0);
    EXPECT_EQ(CMainFrame::IsNightAt(3, 15, 18 * 60 + 39), 1);
}

// ---- Trail ----

TEST(LivingMapTrail, SpacingWrapAndReenable)
{
    CTrailRing ring;
    ring.AddPoint(45000000, 13000000);
    EXPECT_EQ(ring.m_nWrite, 0u) << "disabled";
    ring.Enable(1);
    ring.AddPoint(45000000, 13000000);
    ring.AddPoint(45000000, 13000300); // 900 units
    EXPECT_EQ(ring.m_nWrite, 1u);
    ring.AddPoint(45000000, 13000334); // 1002 from the first
    EXPECT_EQ(ring.m_nWrite, 2u);
    EXPECT_EQ(CTrailRing::WeightedDistance(0, 0, 0, 300), 900);
    EXPECT_EQ(CTrailRing::WeightedDistance(0, 0, 1000, 0), 2439);
    for (int i = 2; i < 100; ++i)
        ring.AddPoint(45000000, 13000334 + 400 * (i - 1));
    EXPECT_EQ(ring.m_nWrite, 0u);
    ring.AddPoint(46000000, 13000000); // the 101st
    EXPECT_EQ(ring.m_aPoints[0].lon, 46000000);
    EXPECT_EQ(ring.m_nWrite, 1u);
    ring.Enable(0);
    ring.Enable(1);
    EXPECT_EQ(ring.m_aPoints[0].lon, 0) << "an empty trail";
    ring.AddPoint(45100000, 13000000);
    EXPECT_EQ(ring.m_aPoints[1].lon, 45100000) << "written at the old index";
}

TEST_F(LivingMapTest, FixesFeedTheTrailWhileItsSettingIsOnAndNoSimulationRuns)
{
    if (!frame.m_pTrailRing)
        frame.CreateScreenMembers();
    frame.m_pTrailRing->Enable(1);
    GpsFix fix{};
    fix.valid = 1;
    fix.speed = 500;
    fix.lon = 45700000;
    fix.lat = 13510000;
    auto post = [&](std::int32_t dlat) {
        fix.lat += dlat;
        frame.OnCmdNaviPosUpdate(0, reinterpret_cast<LPARAM>(&fix));
        return frame.m_pTrailRing->m_nWrite;
    };
    g_Profile.Byte(PS_SCREEN, 50) = 0;
    EXPECT_EQ(post(0), 0u) << "the trail setting is off";
    g_Profile.Byte(PS_SCREEN, 50) = 1;
    EXPECT_EQ(post(0), 1u);
    EXPECT_EQ(post(400), 2u) << "1200 units on";
    frame.m_bSimulationStart = 1;
    EXPECT_EQ(post(400), 2u) << "simulated positions are not kept";
    frame.m_bSimulationStart = 0;
}

// ---- The one-second tick ----

class LivingMapTickTest : public LivingMapTest {
protected:
    LivingMapTickTest()
    {
        frame.m_nStartupPhase = 2;
        frame.m_nStartupCount = -1;
        frame.m_bDisclaimer = 0;
    }
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            frame.OnTimer(1, 0);
    }
};

TEST_F(LivingMapTickTest, CountDownsAndTheirActions)
{
    g_Profile.Byte(PS_SCREEN, 61) = 1; // hide the map buttons
    frame.m_bMapButtons = 1;
    frame.m_nMapButtonsCount = 2;
    frame.m_nMapReturnCount = 2;
    frame.m_bCarSync = 0;
    frame.m_nDayNightCount = 1;
    frame.m_nDriveInfoCount = 2;
    frame.m_bDriveInfoPanel = 1;
    frame.m_nBirdViewSaveCount = 1;
    // A held button freezes the two button count-downs.
    frame.m_bButtonRepeat = 1;
    Tick(3);
    EXPECT_EQ(frame.m_nMapButtonsCount, 2);
    EXPECT_EQ(frame.m_nMapReturnCount, 2);
    EXPECT_EQ(frame.m_nDayNightCount, 58) << "checked and re-armed with 60 at the first tick";
    EXPECT_EQ(frame.m_nDriveInfoCount, -1);
    EXPECT_EQ(frame.m_bDriveInfoPanel, 0u);
    EXPECT_EQ(frame.m_nBirdViewSaveCount, -1);
    frame.m_bButtonRepeat = 0;
    Tick(2);
    EXPECT_EQ(frame.m_nMapReturnCount, -1) << "the map returned to the car";
    EXPECT_EQ(frame.m_bCarSync, 1u);
    Tick();
    EXPECT_EQ(frame.m_bMapButtons, 0u) << "hidden once the map follows the car";
    EXPECT_EQ(frame.m_nAnimPhase, 6);
    EXPECT_EQ(frame.m_bTimerTicked, 1u);
}

// Count-downs found at 0 run their action once and go idle (or re-arm).
TEST_F(LivingMapTickTest, ExpiredCountDownsRunTheirActions)
{
    // The quick-start panel closes.
    frame.m_nQuickStartCount = 1;
    Tick();
    EXPECT_EQ(frame.m_nQuickStartCount, -1);
    // A failed search is retried only once the car is on another road, tested every 60 s.
    frame.m_nRouteFailRoad.linkId = 77;
    frame.m_nRouteFailRoad.direction = 1;
    g_Navi.m_CurPos.linkId2 = 77;
    g_Navi.m_CurPos.simValue34 = 1;
    g_Navi.PublishCurrentPosition();
    frame.m_nRouteRetryCount = 0;
    Tick();
    EXPECT_EQ(frame.m_nRouteRetryCount, 60) << "the same road";
    EXPECT_TRUE(fakes.voice.CallsOf("PlayPrompt").empty());
    frame.m_nRouteRetryCount = 0;
    g_Navi.m_CurPos.linkId2 = 78;
    g_Navi.PublishCurrentPosition();
    Tick();
    EXPECT_EQ(frame.m_nRouteRetryCount, -1);
    EXPECT_EQ(fakes.voice.CallsOf("PlayPrompt"), std::vector<std::string>{"Voice.PlayPrompt(CT00024)"});
    g_Navi.m_CurPos.linkId2 = 0;
    g_Navi.m_CurPos.simValue34 = 0;
    g_Navi.PublishCurrentPosition();
    // The safety-alert panel's time read-out runs down.
    frame.m_nSafetyTimeValue = 2;
    Tick();
    EXPECT_EQ(frame.m_nSafetyTimeValue, 1);
    // The whole-route view holds the map return.
    frame.m_bOverView = 1;
    frame.m_nMapReturnCount = 1;
    frame.m_bCarSync = 0;
    Tick();
    EXPECT_EQ(frame.m_nMapReturnCount, 0);
    EXPECT_EQ(frame.m_bCarSync, 0u);
    frame.m_bOverView = 0;
}

// Simulated driving stepped by the tick, at the route's end: it stops, or with the repeat setting
// starts again from the route start a second later, the places handed to the guidance engine
// (which stopping the engine dropped) handed over again.
TEST_F(LivingMapTickTest, SimulatedDrivingAtTheRouteEndStopsOrRepeats)
{
    struct Case {
        BYTE repeat;
        DWORD poisRequested;
        std::vector<std::string> pois;
    } const cases[] = {
        {1, 1, {"Rg.SetRoutePois(ptr)"}},
        {1, 0, {}},
        {0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.repeat) << "/" << c.poisRequested);
        const BYTE repeat = c.repeat;
        frame.m_bRoutePoisRequested = c.poisRequested;
        g_Profile.Byte(PS_FUNCTION, 5) = repeat;
        frame.m_bSimulationStart = 1;
        frame.m_nSimulationType = 0;
        frame.m_nSimStepCount = 1;
        fakes.rg.ClearCalls();
        fakes.dal.ClearCalls();
        Tick(); // no drive prepared: the first step finds the end
        if (repeat) {
            EXPECT_EQ(frame.m_nSimStepCount, 1);
            EXPECT_EQ(frame.m_bSimulationStart, 1u);
            EXPECT_EQ(fakes.rg.CallsOf("StopGuidance"), std::vector<std::string>{"Rg.StopGuidance(0)"});
            EXPECT_EQ(fakes.dal.CallsOf("ClearCacheAll"), std::vector<std::string>{"Dal.ClearCacheAll(1)"});
        } else {
            EXPECT_EQ(frame.m_nSimStepCount, -1);
            EXPECT_EQ(frame.m_bSimulationStart, 0u);
        }
        if (repeat) {
            EXPECT_EQ(fakes.rg.CallsOf("SetRoutePois"), c.pois);
        }
    }
    frame.m_bRoutePoisRequested = 0;
}

TEST_F(LivingMapTickTest, FlashAlternatesWhileTheOverSpeedWarningHolds)
{
    CurrentSnapshot snapshot;
    Tick();
    EXPECT_EQ(frame.m_nFlashPhase, 1);
    snapshot.Flag(2436, 1);
    std::vector<int> phases;
    for (int i = 0; i < 4; ++i) {
        Tick();
        phases.push_back(frame.m_nFlashPhase);
    }
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(LivingMapTickTest, TrafficRerouteRepeatsByItsSetting)
{
    frame.m_nTrafficMode = 0;
    frame.m_bCttl3 = 1;
    g_Profile.Byte(PS_ROUTEOPT, 6) = 3;
    frame.m_nTrafficResearchCount = 1;
    Tick();
    EXPECT_EQ(frame.m_nTrafficResearchCount, 150);
    EXPECT_EQ(fakes.voice.CallsOf("PlayPrompt"), std::vector<std::string>{"Voice.PlayPrompt(CT00024)"});
    MSG msg;
    ASSERT_FALSE(PeekMessage(&msg, nullptr, WM_USER_ROUTE_SEARCH, WM_USER_ROUTE_SEARCH, PM_REMOVE))
        << "no window: nothing is posted to it";
    g_Profile.Byte(PS_ROUTEOPT, 6) = 0;
    frame.m_nTrafficResearchCount = 1;
    Tick();
    EXPECT_EQ(frame.m_nTrafficResearchCount, -1) << "runs once and stops";
}

// The traffic-summary menu as the tick sees it: the image kind it shows and what it is asked.
class SummaryMenu : public MenuBase {
public:
    SummaryMenu() { m_nMenuId = MENUID_TPEG_SUM; }
    int GetSummaryImageKind() override { return kind; }
    int UpdateTrafficTimeLabel(int immediate) override
    {
        calls.push_back("label " + std::to_string(immediate));
        return 0;
    }
    void Redraw() override { calls.push_back("redraw"); }
    int kind = 0;
    std::vector<std::string> calls;
};

// While the traffic summary is current, its count-down runs out once a minute (re-armed with 60);
// only a summary image of the live traffic then has its time label and the menu drawn again.
TEST_F(LivingMapTickTest, TrafficSummaryLabelIsRefreshedOnceAMinuteForTheLiveImage)
{
    g_Modules.LoadModules(MODULE_TPEG);
    frame.m_nTrafficMode = 2;
    struct Case {
        int kind;
        DWORD live;
        std::vector<std::string> calls; // after 62 ticks from a count-down of 1
    };
    const Case cases[] = {
        {2, 1, {"label 0", "redraw", "label 0", "redraw"}},
        {0, 1, {}}, // no image shown
        {2, 0, {}}, // the traffic of a chosen time: the label does not move on
    };
    for (const Case& c : cases) {
        SummaryMenu menu;
        menu.kind = c.kind;
        frame.m_pCurMenu = &menu;
        frame.m_bTrafficNow = c.live;
        frame.m_nTpegSumRefreshCount = 1;
        Tick();
        EXPECT_EQ(frame.m_nTpegSumRefreshCount, 0) << c.kind << " " << c.live;
        EXPECT_TRUE(menu.calls.empty());
        Tick();
        EXPECT_EQ(frame.m_nTpegSumRefreshCount, 60) << "re-armed whatever is shown";
        Tick(60);
        EXPECT_EQ(frame.m_nTpegSumRefreshCount, 0);
        Tick();
        EXPECT_EQ(menu.calls, c.calls) << c.kind << " " << c.live;
        frame.m_pCurMenu = nullptr;
    }
    // Another menu leaves the count-down alone.
    MenuBase other;
    frame.m_pCurMenu = &other;
    frame.m_nTpegSumRefreshCount = 5;
    Tick(3);
    EXPECT_EQ(frame.m_nTpegSumRefreshCount, 5);
    frame.m_pCurMenu = nullptr;
}

// The traffic layer's count-down at 0: without a menu the layer goes off; the summary showing the
// live traffic's picture stops the count-down; the summary of a chosen time or without a picture,
// and any other menu, hold it at 0 to be tested again when they are left.
TEST_F(LivingMapTickTest, TrafficLayerCountDownStopsOnlyForTheLiveSummary)
{
    g_Modules.LoadModules(MODULE_TPEG);
    frame.m_nTrafficMode = 2;
    SummaryMenu summary;
    MenuBase other;
    struct Case {
        const char* what;
        IMenuScreen* menu;
        int kind;
        DWORD live;
        int count; // after the tick
    };
    const Case cases[] = {
        {"the live summary picture", &summary, 2, 1, -1},
        {"the summary of a chosen time", &summary, 2, 0, 0},
        {"the summary without a picture", &summary, 0, 1, 0},
        {"another menu", &other, 0, 1, 0},
        {"no menu: the layer goes off", nullptr, 0, 1, -1},
    };
    for (const Case& c : cases) {
        summary.kind = c.kind;
        frame.m_pCurMenu = c.menu;
        frame.m_bTrafficNow = c.live;
        frame.m_bTrafficButton = 1;
        frame.m_nTrafficLayerCount = 0;
        Tick();
        EXPECT_EQ(frame.m_nTrafficLayerCount, c.count) << c.what;
        EXPECT_EQ(frame.m_bTrafficButton, c.menu ? 1u : 0u) << c.what;
    }
    frame.m_pCurMenu = nullptr;
}

TEST_F(LivingMapTickTest, HalfHourCountsOnlyInItsHoursDuringGuidance)
{
    frame.m_nHalfHourCount = 2;
    Tick();
    EXPECT_EQ(frame.m_nHalfHourCount, 1800) << "no guidance: re-armed";
    CurrentSnapshot snapshot;
    frame.m_nHalfHourCount = 1;
    // The GPS clock is all zero (hour 0): counted.
    Tick();
    EXPECT_EQ(fakes.rg.CallsOf("HalfHourTick").size(), 1u);
    EXPECT_EQ(frame.m_nHalfHourCount, 1800);
}

// The end of the start notice: the recent-route file decides between loading the last route and
// the start screen; in both the GPS reader starts and 1015 is broadcast.
class StartupEndTest : public LivingMapTickTest {
protected:
    // A recent route is read on route control's reader thread: it ends before the engines of the
    // fixture are unloaded (route control's stop waits for it).
    ~StartupEndTest() override { g_RP.Stop(); }
    std::filesystem::path RouteFile() const
    {
        return std::filesystem::path(ToHostPath(g_Profile.UserDataFolder())) / "Route" / "최근경로.rp";
    }
};

TEST_F(StartupEndTest, WithoutARecentRouteTheStartScreenShows)
{
    frame.m_nStartupCount = 1;
    frame.m_bDisclaimer = 1;
    frame.m_bDisclaimerImageDrawn = 1;
    frame.m_bDisclaimerAccepted = 0;
    frame.m_nStartScreen = 1; // the map with the quick-start panel
    frame.m_nMapButtonsCount = 5;
    frame.m_bFuelPriceService = 1;
    g_Modules.LoadModules(MODULE_TPEG);
    Tick();
    EXPECT_EQ(fakes.tpeg.calls(), (std::vector<std::string>{"Tpeg.SetOnRouteTraffic(1)", "Tpeg.Refresh()",
                                                             "Tpeg.SetOnRouteTraffic(0)"}))
        << "the on-route traffic asked for once";
    EXPECT_EQ(frame.m_nStartupCount, -1);
    EXPECT_EQ(frame.m_bDisclaimer, 0u);
    EXPECT_EQ(frame.m_bNoticeDone, 1u);
    EXPECT_EQ(frame.m_bDisclaimerImageDrawn, 0u) << "the notice's picture is painted again next time";
    EXPECT_EQ(frame.m_bDisclaimerAccepted, 1u);
    EXPECT_EQ(frame.m_nQuickStartCount, 10);
    EXPECT_EQ(frame.m_nMapButtonsCount, 4) << "the count-downs ran before the end";
    EXPECT_EQ(frame.m_nAnimPhase, 1);
    g_Gps.Stop();
}

// A menu that another program opened while the notice showed stays the first screen, whatever the
// start screen: the frame keeps the menu's screen state (the map's state 0 would hand the menu's
// taps to the map) and arms no quick-start panel over it.
TEST_F(StartupEndTest, AMenuOpenedDuringTheNoticeStaysTheFirstScreen)
{
    struct Case {
        int startScreen;
        BYTE state; // the menu's: 1 full screen, 5 over the map
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{3, 1}, Case{1, 5}}) {
        SCOPED_TRACE(c.startScreen);
        MenuBase menu;
        frame.m_pCurMenu = &menu;
        frame.m_nScreenState = c.state;
        frame.m_nStartupCount = 1;
        frame.m_bDisclaimer = 1;
        frame.m_nStartScreen = c.startScreen;
        frame.m_nQuickStartCount = -1;
        Tick();
        EXPECT_EQ(frame.m_bDisclaimer, 0u);
        EXPECT_EQ(frame.m_pCurMenu, &menu);
        EXPECT_EQ(frame.m_nScreenState, c.state);
        EXPECT_EQ(frame.m_nQuickStartCount, -1);
        g_Gps.Stop();
        frame.m_pCurMenu = nullptr;
        frame.m_nScreenState = 0;
    }
    // Without a menu the start screen shows on the map.
    frame.m_nStartupCount = 1;
    frame.m_bDisclaimer = 1;
    frame.m_nStartScreen = 1;
    frame.m_nScreenState = 1;
    Tick();
    EXPECT_EQ(frame.m_nScreenState, 0);
    EXPECT_EQ(frame.m_nQuickStartCount, 10);
    g_Gps.Stop();
}

// The last route loaded again, or a direct search asked for during the notice, brings up the map:
// a menu opened during the notice is left first instead of staying current under the map.
TEST_F(StartupEndTest, AMenuOpenedDuringTheNoticeIsLeftForTheRoute)
{
    for (const bool recentRoute : {true, false}) {
        SCOPED_TRACE(recentRoute ? "the recent route" : "the direct search");
        if (recentRoute) {
            std::filesystem::create_directories(RouteFile().parent_path());
            std::ofstream(RouteFile()) << "x";
        }
        frame.m_bPendingDirectSearch = recentRoute ? 0 : 1;
        MenuBase menu;
        frame.m_pCurMenu = &menu;
        frame.m_nScreenState = 1;
        frame.m_nStartupCount = 1;
        frame.m_bDisclaimer = 1;
        Tick();
        EXPECT_EQ(frame.m_pCurMenu, nullptr);
        EXPECT_EQ(frame.m_nScreenState, 0);
        EXPECT_EQ(frame.m_bNoticeDone, 1u);
        g_Gps.Stop();
        frame.m_pCurMenu = nullptr;
        std::filesystem::remove(RouteFile());
    }
}

TEST_F(StartupEndTest, WithARecentRouteTheStartScreenIsIgnored)
{
    std::filesystem::create_directories(RouteFile().parent_path());
    std::ofstream(RouteFile()) << "x";
    frame.m_nStartupCount = 1;
    frame.m_bDisclaimer = 1;
    frame.m_nStartScreen = 1;
    frame.m_nQuickStartCount = 7;
    Tick();
    EXPECT_EQ(frame.m_nQuickStartCount, -1) << "no quick-start panel";
    EXPECT_EQ(frame.m_nScreenState, 0);
    EXPECT_EQ(frame.m_bNoticeDone, 1u);
    g_Gps.Stop();
}

// ---- The redraw's pixels on the headless screen ----

// A frame with its window on the headless display and the 24-bit back buffer of the start-up;
// the fake display leaves the back buffer as the test fills it.
class LivingMapPixelsTest : public ::testing::Test {
protected:
    LivingMapPixelsTest() : fakes(g_Modules)
    {
        g_Profile.Init();
        g_Modules.LoadModules(MODULE_DISP | MODULE_RG);
        display = Display::CreateHeadless();
        EXPECT_TRUE(frame->CreateEx(0, WS_POPUP, RECT{0, 0, 800, 480}, nullptr));
        display->SetMainWindow(frame->m_hWnd);
        ShowWindow(frame->m_hWnd, SW_SHOW);
        HDC windowDc = GetDC(frame->m_hWnd);
        frame->m_dcDBuf = CreateCompatibleDC(windowDc);
        frame->m_bmiDBuf = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 800, 480, 1, 24, BI_RGB, 800 * 480 * 3};
        BITMAPINFO info{};
        info.bmiHeader = frame->m_bmiDBuf;
        frame->m_hDibBitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &frame->m_pDibBits, nullptr, 0);
        frame->m_hOldBitmap = static_cast<HBITMAP>(SelectObject(frame->m_dcDBuf, frame->m_hDibBitmap));
        ReleaseDC(frame->m_hWnd, windowDc);
        frame->m_nStartupPhase = 2;
        frame->m_bSplash = 0;
        frame->m_bDisclaimer = 0;
        frame->m_nScreenState = 0;
        g_Profile.Byte(PS_SCREEN, 58) = 1; // the over-speed warning option
    }
    ~LivingMapPixelsTest() override
    {
        SelectObject(frame->m_dcDBuf, frame->m_hOldBitmap);
        DeleteObject(frame->m_hDibBitmap);
        DeleteDC(frame->m_dcDBuf);
        frame->m_dcDBuf = nullptr;
        frame->m_pDibBits = nullptr;
        if (IsWindow(frame->m_hWnd))
            DestroyWindow(frame->m_hWnd);
        g_Modules.UnloadModules(MODULE_ALL);
    }
    // A picture in the back buffer where no two neighbours are alike.
    void FillBack(int seed)
    {
        auto* bits = static_cast<std::uint8_t*>(frame->m_pDibBits);
        for (int i = 0; i < 800 * 480 * 3; ++i)
            bits[i] = static_cast<std::uint8_t>(i * 7 + seed * 31 + i / 2400);
    }
    // The screen as 0x00BBGGRR, row by row.
    static std::vector<COLORREF> Screen()
    {
        std::vector<COLORREF> out;
        HDC dc = GetDC(nullptr);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x)
                out.push_back(GetPixel(dc, x, y));
        ReleaseDC(nullptr, dc);
        return out;
    }

    IsolatedRuntime runtime;
    ProfileSandbox sandbox;
    ScreenBytes screen;
    FakeEngineSet fakes;
    std::unique_ptr<Display> display;
    CMainFrame* frame = new CMainFrame(); // deleted with its window
};

TEST_F(LivingMapPixelsTest, TheFlashFrameIsTheExactInverseOfThePlainOne)
{
    for (const DWORD direct : {0u, 1u}) {
        g_RegConfig.MenuAniTypePresent = direct; // the direct blit and the compatible-bitmap path
        FillBack(static_cast<int>(direct));
        frame->RedrawMap(1);
        const std::vector<COLORREF> plain = Screen();
        CurrentSnapshot snapshot;
        snapshot.Flag(2436, 1); // over speed
        frame->m_nFlashPhase = 1;
        frame->RedrawMap(1);
        const std::vector<COLORREF> flash = Screen();
        long wrong = 0;
        for (std::size_t i = 0; i < plain.size(); ++i)
            wrong += flash[i] != (~plain[i] & 0xFFFFFF);
        EXPECT_EQ(wrong, 0) << direct;
        // Phase 0 of the alternation: the plain frame again.
        frame->m_nFlashPhase = 0;
        frame->RedrawMap(1);
        EXPECT_EQ(Screen(), plain) << direct;
    }
    g_RegConfig.MenuAniTypePresent = 0;
}

// A present puts the back buffer on the window without a picture in between: once the first frame
// has made the window's surface, no frame maps a picture of its own (a screen-sized one mapped,
// faulted in and dropped on every frame cost many times the rest of the frame), whichever way the
// back buffer goes (the direct blit or not, the flash's inverted copy, the map strip of a split
// screen).
TEST_F(LivingMapPixelsTest, PresentsMakeNoPictureOnceTheFirstFrameIsDrawn)
{
    FillBack(1);
    frame->RedrawMap(1);
    const unsigned long first = Gdi::PictureMappings();
    for (const DWORD direct : {0u, 1u}) {
        g_RegConfig.MenuAniTypePresent = direct;
        for (int i = 0; i < 3; ++i) {
            FillBack(i);
            frame->RedrawMap(1);
        }
        {
            CurrentSnapshot snapshot;
            snapshot.Flag(2436, 1); // over speed: the inverted frame
            frame->m_nFlashPhase = 1;
            frame->RedrawMap(1);
            frame->m_nFlashPhase = 0;
        }
        frame->m_nScreenState = 3;
        frame->RedrawMapPane();
        frame->m_nScreenState = 0;
        EXPECT_EQ(Gdi::PictureMappings(), first) << direct;
    }
    g_RegConfig.MenuAniTypePresent = 0;
}

TEST_F(LivingMapPixelsTest, TheMapStripLeavesTheRestOfTheScreenAlone)
{
    for (const auto& [state, width] : {std::pair{3, 400}, std::pair{4, 200}}) {
        frame->m_nScreenState = 0;
        FillBack(1);
        frame->RedrawMap(1);
        const std::vector<COLORREF> before = Screen();
        FillBack(2);
        const std::vector<COLORREF> back = [&] {
            frame->m_nScreenState = 0;
            frame->RedrawMap(1);
            return Screen();
        }();
        // The whole first picture again, then the strip of the second over it.
        FillBack(1);
        frame->RedrawMap(1);
        FillBack(2);
        frame->m_nScreenState = static_cast<BYTE>(state);
        frame->RedrawMapPane();
        const std::vector<COLORREF> after = Screen();
        long strip = 0, rest = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * 800 + x;
                if (x < width)
                    strip += after[i] != back[i];
                else
                    rest += after[i] != before[i];
            }
        EXPECT_EQ(strip, 0) << state;
        EXPECT_EQ(rest, 0) << state;
        EXPECT_EQ(fakes.disp.CallsOf("SetDrawOption").back(), "Disp.SetDrawOption(0,11,0)");
    }
}

TEST_F(LivingMapPixelsTest, RefusedRedrawsLeaveTheScreenAndTheSpeedometerColourIsEdgeTriggered)
{
    FillBack(1);
    frame->RedrawMap(1);
    const std::vector<COLORREF> shown = Screen();
    FillBack(2);
    frame->m_bMapPress = 1;
    frame->RedrawMap(0); // a press on the map is pending
    frame->m_bMapPress = 0;
    frame->m_bDisclaimer = 1;
    frame->RedrawMap(1); // the start notice is up
    frame->m_bDisclaimer = 0;
    EXPECT_EQ(Screen(), shown);
    // 187 goes out once when the warning starts and once when it ends.
    MSG msg;
    while (PeekMessage(&msg, frame->m_hWnd, WM_USER_COMMAND, WM_USER_COMMAND, PM_REMOVE)) {
    }
    std::vector<LPARAM> posted;
    auto collect = [&] {
        while (PeekMessage(&msg, frame->m_hWnd, WM_USER_COMMAND, WM_USER_COMMAND, PM_REMOVE))
            if (LOWORD(msg.wParam) == 187)
                posted.push_back(msg.lParam);
    };
    {
        CurrentSnapshot snapshot;
        snapshot.Flag(2436, 1);
        frame->RedrawMap(1);
        frame->RedrawMap(1);
        collect();
        g_Profile.Byte(PS_SCREEN, 58) = 0; // flag A alone no longer counts, flag B does
        snapshot.Flag(2437, 1);
        frame->RedrawMap(1);
        collect();
        snapshot.Flag(2437, 0);
        frame->RedrawMap(1);
        collect();
    }
    EXPECT_EQ(posted, (std::vector<LPARAM>{1, 0}));
}

// ---- Scale bar and scale label on the stage ----

// A map scene with the scale bar (group 0 objects 29-33 as loaded: caps 4 wide) and the zoom
// column (group 4 objects 0-7).
MugFileDesc ScaleScene()
{
    std::vector<MugObjectDesc> overlay;
    for (BYTE n = 0; n <= 36; ++n)
        overlay.push_back(MugImage(u"o", n, 0, 0, 10, 10));
    overlay[29] = MugImage(u"cap", 29, 370, 90, 374, 106);
    overlay[30] = MugImage(u"cap", 30, 400, 92, 404, 104);
    overlay[31] = MugImage(u"body", 31, 430, 100, 530, 106);
    overlay[32] = MugImage(u"line", 32, 460, 106, 562, 108);
    overlay[33] = MugImage(u"label", 33, 490, 86, 550, 96);
    std::vector<MugObjectDesc> buttons;
    for (BYTE n = 0; n <= 7; ++n)
        buttons.push_back(MugButton(u"b", n, 736, 40 * n, 792, 40 * n + 38));
    MugSceneDesc scene;
    scene.name = u"MapMenu";
    scene.groups = {MugGroupOf(u"g0", 0, overlay), MugGroupOf(u"g4", 1, {}), MugGroupOf(u"g2", 2, {}),
                    MugGroupOf(u"g3", 3, {}), MugGroupOf(u"g4", 4, buttons)};
    MugFileDesc file;
    file.scenes = {scene};
    return file;
}

class LivingMapStageTest : public LivingMapTest {
protected:
    LivingMapStageTest()
    {
        EXPECT_EQ(g_MugStage.LoadMug(mug.Open(ScaleScene())), 1);
        EXPECT_EQ(g_MugStage.ShowScene(u"MapMenu"), 1);
    }
    ~LivingMapStageTest() override { g_MugStage.ReleaseAll(); }
    // left, top, right, bottom of an object
    static std::array<LONG, 4> Rect(int group, int object)
    {
        RECT r{};
        g_MugStage.GetObjectRect(u"MapMenu", group, object, &r);
        return {r.left, r.top, r.right, r.bottom};
    }
    static std::u16string Label()
    {
        char16_t text[16] = {};
        g_MugStage.GetObjectText(u"MapMenu", 4, 7, text, 16);
        return text;
    }
    MugTestFile mug;
};

TEST_F(LivingMapStageTest, ScaleBarGeometryOnBothGuideSides)
{
    struct Case {
        int side;
        RECT view;
        int level; // bar length: the fake's pixels of the level
        int left;  // the left cap's left edge
    };
    const Case cases[] = {
        {0, {0, 0, 800, 480}, 8, 30},          // 30 inside the map's left edge
        {1, {0, 0, 400, 480}, 8, 400 - 45 - 90}, // 45 + length before the map's right edge
        {0, {330, 0, 800, 480}, 5, 360},
    };
    for (const Case& c : cases) {
        frame.m_nGuideSide = c.side;
        fakes.disp.views[0] = c.view;
        frame.m_nMapLevel = static_cast<std::int16_t>(c.level);
        frame.UpdateScaleBar();
        const int length = fakes.disp.scalePixels[c.level];
        const int R = c.left + 4;
        EXPECT_EQ(Rect(0, 29), (std::array<LONG, 4>{c.left, 90, R, 106})) << c.side;
        EXPECT_EQ(Rect(0, 31), (std::array<LONG, 4>{R, 100, R + length, 106})) << c.side;
        EXPECT_EQ(Rect(0, 30), (std::array<LONG, 4>{R + length, 90, R + length + 4, 106})) << "the left cap's top and bottom";
        EXPECT_EQ(Rect(0, 32), (std::array<LONG, 4>{R - 1, 106, R + length + 1, 108})) << c.side;
        const auto label = Rect(0, 33);
        EXPECT_EQ(label[2] - label[0], 60) << "its width kept";
        EXPECT_LE(std::abs((label[0] + label[2]) - (2 * R + length)), 1) << "centred over the bar";
    }
}

TEST_F(LivingMapStageTest, AZoomRequestMovesTheLevelTheScaleLabelAndTheBar)
{
    fakes.disp.level = 8;
    frame.m_nMapLevel = 8;
    frame.UpdateZoomControls();
    frame.UpdateScaleBar();
    EXPECT_EQ(Label(), u"100m");
    const BYTE step[4] = {1, 0, 0, 0};
    frame.OnCdZoomBy(CopyDataRequest{nullptr, 1089, step, 4});
    EXPECT_EQ(fakes.disp.level, 9);
    EXPECT_EQ(frame.m_nMapLevel, 9);
    EXPECT_EQ(Label(), u"50m");
    frame.UpdateScaleBar();
    EXPECT_EQ(Rect(0, 31)[2] - Rect(0, 31)[0], fakes.disp.scalePixels[9]);
    const BYTE back[4] = {0xFE, 0xFF, 0xFF, 0xFF}; // -2
    frame.OnCdZoomBy(CopyDataRequest{nullptr, 1089, back, 4});
    EXPECT_EQ(frame.m_nMapLevel, 7);
    EXPECT_EQ(Label(), u"200m");
}

} // namespace
