// The GPS status: the sky plot's geometry, the log-file limit and the read-outs of a fix.
#include "menus/settings/CMenuOptionGps.h"
#include "menus/settings/SettingsFixture.h"

#include "nav/CGps.h"
#include "platform/DevicePath.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class OptionGpsTest : public SettingsMenuTest {
protected:
    OptionGpsTest() { m_menu.SetOwner(m_owner.hwnd); }
    static std::u16string Text(int object)
    {
        char16_t text[64] = {};
        g_MugStage.GetObjectText(u"MENU_OPTION_GPS", 0, object, text, 64);
        return text;
    }
    CMenuOptionGps m_menu;
};

TEST_F(OptionGpsTest, SkyPlotPlacesSatellitesByElevationAndAzimuth)
{
    struct Case {
        int elevation, azimuth;
        POINT corner;
    };
    const Case cases[] = {
        {90, 0, {525, 274}},   // the zenith: the centre
        {90, 200, {525, 274}},
        {0, 0, {525, 138}},    // north on the horizon: 136 up
        {0, 90, {661, 274}},   // east
        {0, 180, {525, 410}},  // south
        {0, 270, {389, 274}},  // west
        {45, 45, {573, 226}},  // 68 * 0.7071 = 48.08, truncated to 48
    };
    for (const Case& c : cases) {
        const POINT p = CMenuOptionGps::SkyPlotPosition(c.elevation, c.azimuth);
        EXPECT_EQ(p.x, c.corner.x) << c.elevation << "/" << c.azimuth;
        EXPECT_EQ(p.y, c.corner.y) << c.elevation << "/" << c.azimuth;
    }
}

TEST_F(OptionGpsTest, LoggingStartsWithAHundredLogFilesAndIsRefusedWithMore)
{
    std::filesystem::create_directories(UserData("MyLog/folder.txt"));
    for (int i = 0; i < 100; ++i)
        std::ofstream(UserData("MyLog") / ("gps" + std::to_string(i) + ".txt")) << "x";
    std::ofstream(UserData("MyLog") / "other.log") << "x";
    int files = CMenuOptionGps::CountGpsLogFiles(g_Profile.UserDataFolder());
    EXPECT_EQ(files, 100);
    EXPECT_TRUE(CMenuOptionGps::MayStartLog(files));
    std::ofstream(UserData("MyLog") / "gps100.txt") << "x";
    files = CMenuOptionGps::CountGpsLogFiles(g_Profile.UserDataFolder());
    EXPECT_EQ(files, 101);
    EXPECT_FALSE(CMenuOptionGps::MayStartLog(files));
}

TEST_F(OptionGpsTest, FixReadOutsAndTheSkyPlotFollowTheSatellites)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    EXPECT_EQ(Text(2), u"2006.01.01");
    GpsFix fix{};
    fix.speed = 634;
    fix.hdop = 13;
    fix.satUsed = 7;
    fix.satInView = 200; // more than the receiver keeps
    GpsSatellite sats[kGpsSatellites] = {};
    sats[0] = {5, 90, 0, 40};
    sats[1] = {9, 0, 90, 30};
    const SYSTEMTIME local{2026, 12, 6, 12, 17, 5, 9, 0};
    m_menu.ShowFix(fix, sats, local);
    EXPECT_EQ(Text(2), u"2026.12.12");
    EXPECT_EQ(Text(3), u"17:05:09");
    EXPECT_EQ(Text(5), u"63km/h");
    EXPECT_EQ(Text(6), u"1.3");
    EXPECT_EQ(Text(7), u"7");
    EXPECT_EQ(m_menu.m_nInView, kGpsSatellites) << "clamped to the 32 entries kept";
    EXPECT_EQ(g_MugStage.IsGroupVisible(u"MENU_OPTION_GPS", 1), 1);
    RECT rc{};
    g_MugStage.GetObjectRect(u"MENU_OPTION_GPS", 1, 1, &rc);
    EXPECT_EQ(rc.left, 661);
    EXPECT_EQ(rc.top, 274);
    fix.satUsed = 0;
    fix.satInView = 0;
    m_menu.ShowFix(fix, sats, local);
    EXPECT_EQ(g_MugStage.IsGroupVisible(u"MENU_OPTION_GPS", 1), 0) << "no satellites: no sky plot";
    m_menu.Leave();
    EXPECT_EQ(m_menu.m_bActive, 0);
}

// The log button started a log on a full disk: the first block the log cannot write stops it, and
// the next fix the menu shows tells so on the button instead of claiming the log still runs.
TEST_F(OptionGpsTest, ALogStoppedByAFailedWriteShowsStoppedAtTheNextFix)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    ASSERT_EQ(Text(9), u"GPS 로그기록 시작");
    m_menu.WidgetEvent(0, 0, 9);
    ASSERT_EQ(g_Gps.m_dwLogging.load(), 1u);
    EXPECT_EQ(Text(9), u"GPS 로그기록 종료");
    const std::filesystem::path log = ToHostPath(g_Gps.GpsLogPath());
    std::filesystem::create_directories(log.parent_path());
    std::filesystem::create_symlink("/dev/full", log);
    const std::vector<BYTE> bytes(1000, 'x');
    for (int i = 0; i < 70 && g_Gps.m_dwLogging.load(); ++i)
        g_Gps.WriteGpsLog(bytes.data(), static_cast<DWORD>(bytes.size()));
    ASSERT_EQ(g_Gps.m_dwLogging.load(), 0u) << "the failed block stops the log";
    GpsFix fix{};
    m_menu.OnGpsUpdate(&fix);
    EXPECT_EQ(Text(9), u"GPS 로그기록 시작");
    m_menu.Leave();
}

} // namespace
