// tools/nmea-replay: its sentence work, and the real tool driving the GPS reader.

#include "support/BuildPaths.h"
#include "NmeaReplay.h"

#include "nav/CGps.h"
#include "nav/CNavi.h"
#include "nav/FakeNavHost.h"
#include "nav/NmeaTestUtil.h"
#include "platform/Clock.h"
#include "platform/Registry.h"
#include "platform/Serial.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(NmeaReplay, ShiftMovesPositionsAcrossHemispheresAndReChecksums)
{
    struct Case {
        std::string in;
        double dLat, dLon;
        std::string out;
    };
    const Case cases[] = {
        {Nmea("GPRMC,030719.000,A,3747.0873,S,17518.8938,E,0.69,181.39,311214,,,A"), 75.0, -48.0,
         Nmea("GPRMC,030719.000,A,3712.9127,N,12718.8938,E,0.69,181.39,311214,,,A")},
        {Nmea("GPGGA,132820.60,4134.49821229,N,09345.03351845,W,2,09,1.0,278.020,M,-31.442,M,7.6,0133"), -4.0, 220.75,
         Nmea("GPGGA,132820.60,3734.49821229,N,12659.96648155,E,2,09,1.0,278.020,M,-31.442,M,7.6,0133")},
        {Nmea("GPGSV,3,1,12,17,72,207,32"), 1.0, 1.0, Nmea("GPGSV,3,1,12,17,72,207,32")},
        {Nmea("GPRMC,105025.80,V,,,,,,,081009,,W,N"), 1.0, 1.0, Nmea("GPRMC,105025.80,V,,,,,,,081009,,W,N")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NmeaReplay::Shift(c.in, c.dLat, c.dLon), c.out) << c.in;

    EXPECT_EQ(NmeaReplay::TimeOfDay("$GPRMC,030719.250,A*00"), 3L * 3600000 + 7 * 60000 + 19250);
    EXPECT_EQ(NmeaReplay::TimeOfDay("$GPGSA,A,3*00"), std::nullopt);
    EXPECT_EQ(NmeaReplay::ReadLog("# c\r\n$A\r\n\r\n$B\n").size(), 2u);
}

// A looped log's clock runs on: each pass told later by the log's span, its times keeping their
// decimals and the RMC's date passing midnight, a month's and a year's end.
TEST(NmeaReplay, ALaterPassKeepsTheClockRunning)
{
    struct Case {
        std::string in;
        long long millis;
        std::string out;
    };
    const Case cases[] = {
        {Nmea("GPRMC,030719.000,A,3747.0873,S,17518.8938,E,0.69,181.39,311214,,,A"), 25000,
         Nmea("GPRMC,030744.000,A,3747.0873,S,17518.8938,E,0.69,181.39,311214,,,A")},
        {Nmea("GPRMC,235959.50,A,3747.0873,S,17518.8938,E,0.69,181.39,311214,,,A"), 750,
         Nmea("GPRMC,000000.25,A,3747.0873,S,17518.8938,E,0.69,181.39,010115,,,A")},
        {Nmea("GPRMC,120000,A,3747.0873,N,12718.8938,E,0.0,0.0,280224,,,A"), 2LL * 86400000,
         Nmea("GPRMC,120000,A,3747.0873,N,12718.8938,E,0.0,0.0,010324,,,A")},
        {Nmea("GPGGA,235930.000,3731.8467,N,12656.8200,E,1,08,1.0,30.0,M,20.0,M,,0000"), 60000,
         Nmea("GPGGA,000030.000,3731.8467,N,12656.8200,E,1,08,1.0,30.0,M,20.0,M,,0000")},
        {Nmea("GPGLL,3731.8467,N,12656.8200,E,030719.000,A"), 1000, Nmea("GPGLL,3731.8467,N,12656.8200,E,030720.000,A")},
        {Nmea("GPGSA,A,3,01,02,03,04,05,06,07,08,,,,,1.8,1.0,1.5"), 1000,
         Nmea("GPGSA,A,3,01,02,03,04,05,06,07,08,,,,,1.8,1.0,1.5")},
        {Nmea("GPRMC,105025.80,V,,,,,,,081009,,W,N"), 0, Nmea("GPRMC,105025.80,V,,,,,,,081009,,W,N")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NmeaReplay::Later(c.in, c.millis), c.out) << c.in << " + " << c.millis;

    // The demo receiver's log: 25 fixes a second apart, from 03:07:19; played again it goes on at
    // 03:07:44 of the same day, then 03:08:09.
    const auto log = NmeaReplay::ReadLog(FileText(std::string(NAV_TEST_DATA_DIR) + "/nmea/bu353s4.log"));
    const long long span = NmeaReplay::Span(log);
    EXPECT_EQ(span, 25000);
    std::string firstRmc;
    for (const std::string& s : log)
        if (s.rfind("$GPRMC", 0) == 0 && firstRmc.empty())
            firstRmc = s;
    EXPECT_EQ(NmeaReplay::TimeOfDay(NmeaReplay::Later(firstRmc, span)), 3L * 3600000 + 7 * 60000 + 44000);
    EXPECT_EQ(NmeaReplay::TimeOfDay(NmeaReplay::Later(firstRmc, 2 * span)), 3L * 3600000 + 8 * 60000 + 9000);
    EXPECT_EQ(NmeaReplay::Span({"$GPGSA,A,3*00"}), 0);
}

TEST(NmeaReplay, TheToolDrivesTheReaderWithTheLogMovedOntoKorea)
{
    RegistryUseMemory();
    g_Navi.m_NaviThread.queue.RemoveAll();
    FakeNavHost host;
    ChildProcess replay(std::string(NAV_BINARY_DIR) + "/tools/nmea-replay/nmea-replay",
                        {"--rate", "20", "--to", "37.5,127.0", std::string(NAV_TEST_DATA_DIR) + "/nmea/bu353s4.log"});
    ASSERT_TRUE(replay.running());
    auto path = replay.ReadLine();
    ASSERT_TRUE(path.has_value());
    ASSERT_EQ(SerialPorts::Map(u"COM5:", *path), ERROR_SUCCESS);
    {
        CGps gps;
        gps.Start();
        ASSERT_TRUE(host.WaitFor(NavEvent::GpsFix, 5, 5000));
        gps.Stop();
        Clock::ResetSystemTime();
    }
    auto fixes = host.Of(NavEvent::GpsFix);
    // 37.5 N 127.0 E on the Bessel datum, within a few hundred metres of the log's wander.
    const GpsFix& f = fixes.back().fix;
    EXPECT_NEAR(f.lat / 360000.0, 37.5 - 0.0028, 0.005);
    EXPECT_NEAR(f.lon / 360000.0, 127.0 + 0.0021, 0.005);
    EXPECT_EQ(f.valid, 1);
    EXPECT_EQ(f.date, 311214);
    g_Navi.m_NaviThread.queue.RemoveAll();
}

} // namespace
